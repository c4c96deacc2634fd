// Inventory and assessment checks of an incoming note's closing and
// reopening, and the tax authority's word on its key.
#include "incoming/detail/FechamentoNotaEntrada.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace zelta::detalhe_entrada {

namespace {

// Items of the note booked in a closed assessment of its company whose
// period holds the note's entry date, per book.
const char* const kSqlApuracaoFechada = R"(SELECT /*PRG #1754*/
       (SELECT COUNT(*)
          FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_FIS.V_NOTA_ENTRADA_ICMS V, ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIS.APURACAO_ICMS A
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
           AND V.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA
           AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
           AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA
           AND A.DATA_FECHAMENTO IS NOT NULL
           AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL) APURACAO_ICMS_IPI,
       (SELECT COUNT(*)
          FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_FIS.V_NOTA_ENTRADA_PIS_COFINS V, ZELTA_MAT.NOTA_ENTRADA N,
               ZELTA_FIS.APURACAO_PIS_COFINS A
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
           AND V.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA
           AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
           AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA
           AND A.DATA_FECHAMENTO IS NOT NULL
           AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL) APURACAO_PIS_COFINS
  FROM DUAL)";

} // namespace

// Gives the lowest id among the inventories that stand in the way of the operation, or a null
// QVariant when there is none. An inventory counts when it is in situation 2, belongs to a
// warehouse of the note's company, lists a product of one of the note's items and passes the date
// test for the operation.
QVariant InventarioPosterior(const QVariant& nota, const QString& operacao, bool somenteContagemProduto,
                             const QString& banco) {
    const bool fechar = operacao == QLatin1String("Fechar");
    // The match is exact and case-sensitive; another word gives null without a query, which
    // AvisaInventarioPosterior takes as no obstacle.
    if (!fechar && operacao != QLatin1String("Reabrir")) return QVariant();
    // Closing compares with the truncated base date; reopening with the date
    // itself, and a note entered on the day it was created counts until the
    // counting's end.
    const char* const periodo =
        fechar ? "((NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA < TRUNC(I.DATA_BASE_ESTOQUE)) "
                 " OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND N.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM)))"
               : "((NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND N.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE) "
                 " OR (NVL(PP.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND (N.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM) "
                 "     OR (TRUNC(N.DATA_ENTRADA) = TRUNC(N.DATA_CRIACAO) AND N.DATA_CRIACAO <= I.DATA_FIM_CONTAGEM))))";
    const char* const contagem =
        somenteContagemProduto
            ? "   AND EXISTS (SELECT 1 FROM ZELTA_PCP.OPERACAO_INVENTARIO O WHERE O.CODIGO_OPERACAO = "
              "I.CODIGO_OPERACAO "
              "                  AND O.TIPO_OPERACAO = 'C' AND NVL(O.REALIZAR_CONTAGEM_ENDERECO, 0) = 0 "
              "                  AND NVL(O.REALIZAR_CONTAGEM_PALLET, 0) = 0) "
            : " ";
    db::Query q(banco);
    // The joined pieces are constants chosen above, and the note is the one bound value. Each
    // fragment has to keep its surrounding blanks, or two SQL words run together.
    q.open(QStringLiteral(
               "SELECT /*PRG #1754*/ MIN(I.ID_INVENTARIO) "
               "  FROM ZELTA_MAT.NOTA_ENTRADA N "
               "  JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA "
               "  JOIN ZELTA_MAT.ALMOXARIFADO A ON A.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
               "  JOIN ZELTA_PCP.INVENTARIO I ON I.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
               "  LEFT JOIN ZELTA_PCP.PARAMETROS PP ON PP.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
               " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.SITUACAO = 2 AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N' "
               "   AND EXISTS (SELECT 1 FROM ZELTA_MAT.ITEM_ENTRADA IE, ZELTA_VEN.PRODUTO P, "
               "ZELTA_PCP.INVENTARIO_PRODUTO IP "
               "                WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
               "                  AND P.CODIGO_MATERIAL = IE.CODIGO_MATERIAL "
               "                  AND IP.ID_INVENTARIO = I.ID_INVENTARIO AND IP.SEQUENCIAL_PRODUTO = "
               "P.SEQUENCIAL_PRODUTO) ") +
               QString::fromLatin1(contagem) + QStringLiteral(" AND ") + QString::fromLatin1(periodo),
           {{QStringLiteral("NOTA"), nota}});
    // MIN without GROUP BY returns one row even when nothing matches, so the first field can be
    // read without an empty test and its null means no inventory.
    return q.fields().value(0)->value();
}

// True means the operation must stop and the clerk has already been told, so the caller need not
// show a second message. The text of operacao both selects the date test and appears in the
// message, so it cannot be translated or reworded on its own.
bool AvisaInventarioPosterior(const QVariant& nota, const QString& operacao, bool somenteContagemProduto,
                              const QString& banco) {
    const QVariant inventario = InventarioPosterior(nota, operacao, somenteContagemProduto, banco);
    if (inventario.isNull()) return false;
    ui::Dialogs::messageDlg(QStringLiteral("Atenção! Não é possível ") + operacao +
                                QStringLiteral(" a Nota pois existe o Inventário ") +
                                QString::number(inventario.toLongLong()) +
                                QStringLiteral(" finalizado com data posterior a data de Entrada da Nota."),
                            ui::mtError, ui::mbOK);
    return true;
}

// The statement selects two counts from DUAL, so it returns one row even for a note without items
// and the fields are read directly. An empty result means neither book blocks the reopening.
QString MotivoApuracaoFechada(const QVariant& nota, const QString& banco) {
    db::Query q(banco);
    q.open(QString::fromUtf8(kSqlApuracaoFechada), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    const bool icms = q.fieldByName("APURACAO_ICMS_IPI").asInteger() > 0;
    const bool pisCofins = q.fieldByName("APURACAO_PIS_COFINS").asInteger() > 0;
    // Both books are tested first, otherwise a note blocked by the two would be reported for
    // ICMS/IPI alone. Counts of 3 and 0 give the ICMS/IPI text, 2 and 5 the joint one.
    if (icms && pisCofins)
        return QStringLiteral(
            "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão "
            "fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da Nota!");
    if (icms)
        return QStringLiteral(
            "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, "
            "reabra a apuração para prosseguir com a reabertura da Nota!");
    if (pisCofins)
        return QStringLiteral(
            "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por "
            "favor, reabra a apuração para prosseguir com a reabertura da Nota!");
    return QString();
}

// Runs the database's own validation of the note and then counts the mandatory divergences still
// open, so whatever the validation records is already in the count. True means refused, with the
// message shown.
bool RecusaDivergenciaObrigatoria(const QVariant& nota, const QString& banco) {
    db::Query q(banco);
    q.sql().setText(QStringLiteral("BEGIN\n ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);\nEND;"));
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA")).setValue(nota);
    q.execSql();
    db::Query obrigatorias(banco);
    // A row with a null SITUACAO is not counted, because the <> comparison with NULL is not true.
    obrigatorias.open(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TIPO = 'O' AND SITUACAO <> 'R'"),
                      {{QStringLiteral("NOTA"), nota}});
    if (obrigatorias.fields().value(0)->asInteger() == 0) return false;
    ui::Dialogs::messageDlg(QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""),
                            ui::mtInformation, ui::mbOK);
    return true;
}

// Stamps the end of processing, with the current time and database user, on the return lots behind
// the note, or clears both columns when fim is false, so a reopening can undo what a closing
// marked.
void MarcaLotesDevolucao(const QVariant& nota, bool fim, const QString& banco) {
    db::Query lotes(banco);
    // The lots are reached from the note's occurrence bulletin, and a lot needs an outgoing note
    // for its order to be found. DISTINCT is there because an order with two outgoing notes would
    // give the same lot twice.
    lotes.open(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT L.ID_LOTE_DEVOLUCAO FROM ZELTA_VEN.LOTE_DEVOLUCAO L, "
                              "ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_MAT.NOTA_SAIDA NS "
                              "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = L.ID_BOLETIM_OCORRENCIA_DEV "
                              "AND NS.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO AND B.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
               {{QStringLiteral("NOTA"), nota}});
    if (lotes.isEmpty()) return;
    // The ids reach the UPDATE through ZELTA.CLAUSULA_IN under key 80. The key is emptied first,
    // since ids left from an earlier use would have their lots stamped too.
    LimpaClausulaIn(80);
    for (lotes.first(); !lotes.eof(); lotes.next()) InsereClausulaIn(80, lotes.fieldByName("ID_LOTE_DEVOLUCAO").asFloat());
    db::Query q(banco);
    q.sql().setText(
        fim ? QStringLiteral("BEGIN\n UPDATE ZELTA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = SYSDATE, "
                             "USUARIO_FIM_PROCESSO = USER WHERE ID_LOTE_DEVOLUCAO IN "
                             "(SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 80);\nEND;")
            : QStringLiteral("BEGIN\n UPDATE ZELTA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL, "
                             "USUARIO_FIM_PROCESSO = NULL WHERE ID_LOTE_DEVOLUCAO IN "
                             "(SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 80);\nEND;"));
    q.execSql();
}

// Decides whether approved payable titles forbid the reopening; true means refused and the clerk
// informed. The check applies only when aprovacao_pagamento is 1 and the origin is M, D or R. It
// gathers the note's titles under key 10 and then weighs their approval against the company's two
// parameters.
bool RecusaReaberturaTitulosAprovados(const QVariant& nota, const QVariant& empresa, const QString& origem,
                                      const QString& banco) {
    if (LeConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 1) return false;
    if (origem != QLatin1String("M") && origem != QLatin1String("D") && origem != QLatin1String("R")) return false;
    // Binds NOTA in whatever statement it gets, so each one must mention :NOTA. The two that
    // select by key 10 do so with a bare IS NOT NULL test, which does not change the count for a
    // real note.
    const auto conta = [&banco, &nota](const QString& sql) {
        db::Query q(banco);
        q.open(sql, {{QStringLiteral("NOTA"), nota}});
        return q.fields().value(0)->asInteger();
    };
    // Cleared before the titles are read, so that the later counts on key 10 see this note's
    // titles and not those of a previous call.
    LimpaClausulaIn(10);
    db::Query titulos(banco);
    // Titles come from the note's VENCIMENTOS_NOTA rows; the title's own note column is used only
    // when the note has no such row. Those with approval C or of origin A or T are left out. The
    // NVL on the approval matters: a null compared with C would drop the title.
    titulos.open(
        QStringLiteral(
            "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO "
            "  FROM ZELTA_FIN.TITULO_PAGAR T "
            "  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
            " WHERE (T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM ZELTA_MAT.VENCIMENTOS_NOTA V "
            "                                       WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA) "
            "        OR (T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V "
            "                                       WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA))) "
            "   AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'C' AND NVL(T.ORIGEM, ' ') NOT IN ('A', 'T')"),
        {{QStringLiteral("NOTA"), nota}});
    if (titulos.isEmpty()) return false;
    bool necessitaAprovacao = false;
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        InsereClausulaIn(10, titulos.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat());
        // One title whose kind needs approval is enough to set the flag for the whole note.
        necessitaAprovacao = necessitaAprovacao || titulos.fieldByName("NECESSITA_APROVACAO").asInteger() == 1;
    }
    const bool aprovados =
        conta(QStringLiteral(
            "SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SITUACAO_APROVACAO IN ('V', 'A') "
            "AND SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 10) "
            "AND :NOTA IS NOT NULL")) > 0;
    db::Query parametros(banco);
    parametros.open(
        QStringLiteral("SELECT /*PRG #1754*/ NVL(APROVA_TITULO_FECHAMENTO_NOTA, 0) APROVA_TITULO_FECHAMENTO_NOTA, "
                       "NVL(PERMITE_APROVACAO_CRIADOR, 0) PERMITE_APROVACAO_CRIADOR FROM ZELTA_FIN.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    // A company without a parameters row counts as having both options off.
    const int aprovaNoFechamento =
        parametros.isEmpty() ? 0 : int(parametros.fieldByName("APROVA_TITULO_FECHAMENTO_NOTA").asInteger());
    const int aprovaCriador =
        parametros.isEmpty() ? 0 : int(parametros.fieldByName("PERMITE_APROVACAO_CRIADOR").asInteger());
    bool recusa = false;
    // With approval at closing on, neither test applies and nothing is refused. With both options
    // off and no kind needing approval, one title in V or A is enough to refuse. The combinations
    // not named by the two tests leave recusa false.
    if (aprovaNoFechamento == 0 && aprovaCriador == 0 && !necessitaAprovacao) recusa = aprovados;
    // Here the refusal depends on who is reopening: the count looks for the current database user
    // as a V or A member of the approval hierarchy of the titles' kinds. Zero means the user is no
    // such approver and the reopening is refused; one match lets it go on.
    if (aprovaNoFechamento == 0 && aprovaCriador == 1 && necessitaAprovacao && aprovados)
        recusa = conta(QStringLiteral(
                     "SELECT /*DB#376*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.ESPECIE_TITULO E, "
                     "ZELTA_GER.TIPO_ALCADA TA, ZELTA_GER.ALCADA A, ZELTA_GER.ALCADA_HIERARQUIA H, ZELTA_RH.FUNCIONARIO F "
                     "WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                     "AND TA.ID_TIPO_ALCADA = E.ID_TIPO_ALCADA AND A.ID_TIPO_ALCADA = TA.ID_TIPO_ALCADA "
                     "AND H.ID_ALCADA = A.ID_ALCADA AND F.CODIGO_FUNCIONARIO = H.CODIGO_FUNCIONARIO "
                     "AND F.USERNAME = USER AND H.TIPO IN ('V', 'A') "
                     "AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 10) "
                     "AND :NOTA IS NOT NULL")) == 0;
    if (!recusa) return false;
    ui::Dialogs::messageDlg(
        QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                       "cancelamento da aprovação para depois reabrir a nota!"),
        ui::mtError, ui::mbOK);
    return true;
}

} // namespace zelta::detalhe_entrada

// --- The tax authority's word on the key ------------------------------------------------

namespace zelta::detalhe_entrada {

// Reduces the reply's code to the three words VerificaSituacaoSefazFechamento compares literally,
// so their spelling is part of the contract. Another code comes back with its text, for example
// "999" with " Erro " gives "999 - Erro". A code that is not a number converts to 0 and takes that
// same path, so an unreadable reply is not mistaken for an authorisation.
QString SituacaoSefazFechamento(const QString& codigo, const QString& texto) {
    switch (codigo.toInt()) {
    case 100:
    case 150: // authorised out of time is still authorised
        return QStringLiteral("AUTORIZADA");
    case 101:
    case 135:
    case 151:
    case 653:
        return QStringLiteral("CANCELADA");
    case 110:
    case 301:
    case 302:
    case 303:
        return QStringLiteral("DENEGADA");
    default:
        return texto.trimmed().isEmpty() ? codigo : codigo + QStringLiteral(" - ") + texto.trimmed();
    }
}

// Looks for the event 1 that GravaHistoricoManifesto writes, so it turns true for a key once a
// confirmation has been accepted and recorded.
bool ManifestoConfirmado(const QString& chave, const QString& banco) {
    return db::Query::scalar(QStringLiteral("select count(*) from zelta_nfe.historico_manifesto "
                                            " where evento = 1 and chave_acesso = :chave"),
                             {{QStringLiteral("chave"), chave}}, 0, banco)
               .toInt() > 0;
}

// Builds date and time as one text with a T between them, as in ...T14:05:09. CURRENT_DATE follows
// the session's time zone, and the text carries no offset.
QString DataHoraEventoManifesto(const QString& banco) {
    return db::Query::scalar(QStringLiteral("select to_char(current_date, 'RRRR-MM-DD')||'T'||to_char(current_date, "
                                            "'HH24:MI:SS') as data_hora_evento from dual"),
                             {}, QString(), banco)
        .toString();
}

// Keeps the authority's whole reply with the key, the server's time and the database user. It
// belongs after an accepted event: ManifestoConfirmado takes the row's presence as proof of
// confirmation without looking at the reply.
void GravaHistoricoManifesto(const QString& chave, const QString& resposta, const QString& banco) {
    db::Query historico(banco);
    historico.sql().setText(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO ZELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, EVENTO, "
        "JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO)\n"
        "  VALUES (ZELTA_NFE.SQ_HISTORICO_MANIFESTO.NEXTVAL, :pv_chave, SYSDATE, :pv_manifesto_tipo, NULL, USER, "
        ":vv_webservice_retorno);\n"
        "END;"));
    historico.paramByName(QStringLiteral("pv_chave")).setValue(chave);
    historico.paramByName(QStringLiteral("pv_manifesto_tipo")).setValue(QStringLiteral("1"));
    historico.paramByName(QStringLiteral("vv_webservice_retorno")).setValue(resposta);
    historico.execSql();
}

// Asks the authority about the key and returns why the note may not be closed, or an empty text
// when it may. It is more than a query: it can mark distributed documents as cancelled and, for an
// authorised NF-e, send the recipient's confirmation. A species other than NFE is queried as a
// CT-e, so the caller has to filter the others out first.
QString VerificaSituacaoSefazFechamento(const TNotaSefazFechamento& nota, const QString& banco) {
    const QString& chave = nota.chave;
    const bool nfe = nota.especie == QLatin1String("NFE");
    // The access key carries the state's code in its first 2 digits, then 4 for year and month,
    // then the issuer's 14-digit CNPJ, hence the offset 6.
    const QString emitente = chave.mid(6, 14);
    const QString uf = db::Query::scalar(QStringLiteral("select uf from zelta_mat.estado where codigo_orgao_sefaz = :codigo"),
                                         {{QStringLiteral("codigo"), chave.left(2).toInt()}}, QString(), banco)
                           .toString();
    QString resposta;
    if (nfe) {
        const std::unique_ptr<IComponenteNFeEntrada> componente = CriarComponenteNFeEntrada(nota.empresa);
        componente->CNPJ = emitente;
        componente->UF = uf;
        resposta = componente->ConsultarNF(chave);
    } else {
        const std::unique_ptr<IComponenteCTeEntrada> componente = CriarComponenteCTeEntrada(nota.empresa);
        componente->CNPJ = emitente;
        componente->UF = uf;
        resposta = componente->ConsultarCT(chave);
    }
    // The reply's own code: a cancelled note still carries its authorisation protocol.
    const TRetornoManager retorno = LerCodigoRetornoSituacao(resposta);
    const QString situacao = SituacaoSefazFechamento(retorno.codigoRetorno, retorno.descricaoRetorno);

    // Read before the situation is judged because both outcomes use it: a cancelled or denied
    // document has these rows marked, an authorised one is confirmed only if there is such a row.
    db::Query distribuidos(banco);
    distribuidos.open(QStringLiteral("SELECT /*PRG #1754*/ ID_MDECONSULTARETORNO FROM ZELTA_FIS.MDE_CONSULTARETORNO "
                                     "WHERE CHAVE = :chave"),
                      {{QStringLiteral("chave"), chave}});
    const QString prefixo = QStringLiteral("Nota de Entrada ") + nota.numero + QStringLiteral(", Chave de Acesso ") + chave;

    if (situacao != QLatin1String("AUTORIZADA")) {
        // The authority's word on a cancelled or denied document is kept; a
        // rejection or an error says nothing about the document itself.
        if (situacao == QLatin1String("CANCELADA") || situacao == QLatin1String("DENEGADA")) {
            // Every distributed row of the key is marked, and a denied document receives the same
            // CANCELADA value. The update uses its own query because the loop is still reading
            // distribuidos.
            for (distribuidos.first(); !distribuidos.eof(); distribuidos.next()) {
                db::Query marca(banco);
                marca.sql().setText(QStringLiteral("UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'CANCELADA' "
                                                   "WHERE ID_MDECONSULTARETORNO = :ID"));
                marca.paramByName(QStringLiteral("ID")).setValue(distribuidos.fieldByName("ID_MDECONSULTARETORNO").value());
                marca.execSql();
            }
        }
        return prefixo + QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de: ") + situacao +
               u'!';
    }
    // A CT-e, or an NF-e with no distributed row, needs no confirmation here and may be closed at
    // once.
    if (!nfe || distribuidos.isEmpty()) return QString();

    // The recipient's confirmation of the operation.
    const bool confirmadaAntes = ManifestoConfirmado(chave, banco);
    const QString dataHora = DataHoraEventoManifesto(banco);
    // The recipient is the company that received the note.
    const QString cnpj = db::Query::scalar(QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                           {{QStringLiteral("EMPRESA"), nota.empresa}}, QString(), banco)
                             .toString();
    // A new component, not the one of the query above: that one had the issuer's CNPJ and state
    // set, while this one keeps what the factory gave it for the company, and its UF decides the
    // time zone.
    const std::unique_ptr<IComponenteNFeEntrada> componente = CriarComponenteNFeEntrada(nota.empresa);
    // An earlier confirmation does not skip the sending; it changes the description and leaves the
    // time zone empty.
    const QString respostaEvento = componente->EnviarManifestacaoDestinatario(
        QStringLiteral("1"), chave, cnpj,
        confirmadaAntes ? QStringLiteral("Confirmação") : QStringLiteral("Confirmação Manifesto"), dataHora, 1,
        confirmadaAntes ? QString() : RetornaFusoHorarioUF(componente->UF), QStringLiteral("91"));
    const TRetornoManager evento = LerRetornoConsultaProtocolo(respostaEvento);
    // Only 135 counts as accepted. Another situation stops the closing with the authority's
    // reason, and no history row is written, so the next attempt still counts as the first
    // confirmation.
    if (evento.situacao != QLatin1String("135"))
        return prefixo + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") + evento.descricaoSituacao + u'!';
    GravaHistoricoManifesto(chave, respostaEvento, banco);
    return QString();
}

} // namespace zelta::detalhe_entrada

namespace zelta::detalhe_entrada {

// Takes a copy of the record in two lists: the stored value of each data field and, for a record
// under edit, the values typed over them. A field stored as 10 and typed as 12 gives 10 in
// valores_ and 12 in digitados_. Outside Edit, an insert included, the current values go to
// valores_ and digitados_ stays empty.
TRegistroGuardado::TRegistroGuardado(const db::DataSet& registro) {
    const bool editando = registro.state() == db::State::Edit;
    for (const db::Field* f : registro.fields()) {
        // Fields of other kinds are skipped, so restaura does not try to write them back.
        if (f->fieldKind() != db::FieldKind::Data) continue;
        const QVariant guardado = editando ? f->oldValue() : f->value();
        valores_.append({f->fieldName(), guardado});
        if (editando && f->value() != guardado) digitados_.append({f->fieldName(), f->value()});
    }
}

// Answers with the stored value, not the typed one. An unknown name gives the same null as a field
// stored empty, so a misspelt name goes unnoticed.
QVariant TRegistroGuardado::valor(const char* campo) const {
    const QString nome = QString::fromLatin1(campo);
    for (const auto& [n, v] : valores_)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return QVariant();
}

// Brings the record back to the copied state, typed changes included, and leaves it in Edit even
// when nothing had been typed. The dataset must have the copied fields, since they are sought by
// name.
void TRegistroGuardado::restaura(db::DataSet& registro) const {
    // Pending changes are dropped first, so that the stored values are compared with and written
    // over the record itself and not over a half-made edit.
    if (registro.state() == db::State::Edit || registro.state() == db::State::Insert) registro.cancel();
    for (const auto& [nome, v] : valores_) {
        const db::Field& f = registro.fieldByName(nome);
        if (f.value() != v) registro.refreshValue(nome, v);
    }
    // The edit opens after the stored values are back and before the typed ones are set, so the
    // latter are again pending changes over the former.
    registro.edit();
    for (const auto& [nome, v] : digitados_) registro.fieldByName(nome).setValue(v);
}

// Posts the record if needed, reads its row back so that values filled in by the database reach
// the screen, and reopens it for editing. Without a row found, nothing is refreshed but the record
// still goes into Edit.
void ReleNotaInserida(db::DataSet& registro, const QString& banco) {
    if (registro.state() == db::State::Edit || registro.state() == db::State::Insert) registro.post();
    db::Query gravada(banco);
    gravada.open(
        QStringLiteral("SELECT /*PRG #1754*/ * FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
        {{QStringLiteral("NOTA"), registro.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    QList<QPair<QString, QVariant>> digitados;
    if (!gravada.isEmpty()) {
        for (const db::Field* coluna : gravada.fields()) {
            db::Field* f = registro.findField(coluna->fieldName());
            // Columns the dataset does not have, fields not of the data kind and read-only ones
            // are passed over.
            if (!f || f->fieldKind() != db::FieldKind::Data || f->readOnly()) continue;
            // Kept before the refresh overwrites it. A screen value of 5 against a stored 7 is
            // refreshed to 7 and set to 5 again after edit(), as a pending change. An empty screen
            // value is not kept, so a stored 3 stays.
            const QVariant digitado = f->value();
            registro.refreshValue(f->fieldName(), coluna->value());
            if (!digitado.isNull() && f->value() != digitado) digitados.append({f->fieldName(), digitado});
        }
    }
    registro.edit();
    for (const auto& [nome, v] : digitados) registro.fieldByName(nome).setValue(v);
}

} // namespace zelta::detalhe_entrada

namespace zelta::detalhe_entrada {

// Tells whether the reception differs from the note of a weight-loss return. It takes a bulletin
// that generates no physical reception, a reason flagged for weight loss and a company limit above
// zero; only then is the database's divergence list consulted.
bool DiferencaRecepcaoBoletim(const QVariant& nota, const QVariant& empresa, const QString& banco) {
    db::Query boletim(banco);
    boletim.open(QStringLiteral("SELECT /*PRG #1754*/ NVL(B.GERA_RECEPCAO_FISICA, 0) GERA_RECEPCAO_FISICA, "
                                "NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                                "JOIN ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M "
                                "ON M.SEQUENCIAL_MOTIVO_DEVOLUCAO = B.SEQUENCIAL_MOTIVO_DEVOLUCAO "
                                "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV"),
                 {{QStringLiteral("NOTA"), nota}});
    // Only the first row is looked at, so with several bulletins on the note the one with the
    // lowest id decides.
    if (boletim.isEmpty() || boletim.fieldByName("GERA_RECEPCAO_FISICA").asInteger() != 0 ||
        boletim.fieldByName("QUEBRA_PESO").asInteger() != 1)
        return false;
    const core::Decimal limite = core::Decimal::fromVariant(
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(LIMITE_QUEBRA_PESO, 0) FROM ZELTA_VEN.PARAMETROS "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), empresa}}, 0, banco));
    // The limit works as a switch here: its size is not compared with the difference. A company
    // without a parameters row gets 0 and the answer is false.
    if (!(limite > core::Decimal(0))) return false;
    // The difference must be at least 1: a value of 0.8 or a negative one does not count.
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM "
                                            "TABLE(ZELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:SEQUENCIAL_NOTA)) R "
                                            "WHERE R.DIFERENCA_AJUSTE_MANUAL >= 1"),
                             {{QStringLiteral("SEQUENCIAL_NOTA"), nota}}, 0, banco)
               .toInt() > 0;
}

// Returns the first reason against the write-off, or an empty text. Unsaved changes are tested
// before the authority is asked, because that call can itself mark documents and send a
// confirmation, which should not happen for a header about to be refused.
QString RecusaBaixaDivergencias(const db::DataSet& cabecalho, const QString& banco) {
    const auto campo = [&cabecalho](const char* nome) -> const db::Field& { return cabecalho.fieldByName(nome); };
    // The write-off stores the header as it stands: what was typed over it has not met the save's checks.
    if (cabecalho.state() == db::State::Edit) {
        QStringList digitados;
        for (const db::Field* f : cabecalho.fields())
            if (f->fieldKind() == db::FieldKind::Data && f->value() != f->oldValue()) digitados << f->fieldName();
        if (!digitados.isEmpty())
            return QStringLiteral("A nota tem alterações não gravadas (%1). Grave a nota, e confira as suas "
                                  "divergências, antes de baixá-las.")
                .arg(digitados.join(QStringLiteral(", ")));
    }
    // A write-off closes the note: the authority's word on its key is asked as the closing asks it.
    const QString especie = campo("ESPECIE").asString().trimmed().toUpper();
    const QString chave = campo("CHAVE_ACESSO_NFE").asString().trimmed();
    // Without a key, for a species other than NFE and CTE, or with the setting off, the authority
    // is not consulted and the write-off is allowed. The species was trimmed and put in capitals
    // above because VerificaSituacaoSefazFechamento compares it exactly.
    if (chave.isEmpty() || (especie != QLatin1String("NFE") && especie != QLatin1String("CTE")) ||
        LeConfiguracao(QStringLiteral("valida_situacao_ne_fechamento")).toInt() != 1)
        return QString();
    // The braces fill the structure by position: number, key, species, company. The first three
    // are texts, so a swap would still compile.
    return VerificaSituacaoSefazFechamento(
        {campo("NOTA_ENTRADA").asString(), chave, especie, int(campo("CODIGO_EMPRESA").asInteger())}, banco);
}

} // namespace zelta::detalhe_entrada
