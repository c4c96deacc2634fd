/*
 * Turns the open collection titles of invoices into bank slips, either through the slip service or
 * through the system's own slip generator. The remittance type of the titles' account picks the
 * path, and any type outside the known ones ends without slips. The steps hand id lists to one
 * another through numbered keys of ZELTA.CLAUSULA_IN, so a key has to be filled before the query
 * that reads it is opened. The work behind both paths sits in a replaceable set of services whose
 * defaults raise an "unavailable" error. The visible tab of the window decides which invoices or
 * titles are taken.
 */
#include "edoc/U_eDoc_Boletos.h"

#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/PageControl.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QScopeGuard>
#include <QThread>

namespace zelta {

namespace {

// Success lines in the log use this green; failures use Qt::red.
const QColor verde(0, 128, 0);

// The title query: one open title of a bank-slip species per row, with every
// column the slip service's field map reads; the outer select adds the
// columns computed from the inner ones.
const char* const kSqlParametrosPlugBoleto = R"(SELECT T.*,
       ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,
       LPAD(TRUNC(T.DATA_VENCIMENTO) - TRUNC(T.DATA_VENCIMENTO, 'YYYY') + 1, 3, '0') ||
         SUBSTR(TO_CHAR(T.DATA_VENCIMENTO, 'YYYY'), 4, 1) VENCIMENTO_JULIANO,
       ZELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE || T.DIGITO_CEDENTE) CODIGO_CEDENTE_FORMATADO
  FROM (SELECT DISTINCT
               TR.SEQUENCIAL_TITULO_RECEBER,
               TR.DATA_EMISSAO,
               NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(P.NUMERO_PEDIDO), 'N', TO_CHAR(NF.NOTA_SAIDA)),
                   TR.NUMERO_TITULO) NUMERO_TITULO,
               TR.NUMERO_TITULO_BANCO,
               DECODE(:OPCAO_VALOR, 2, :DATA_BASE,
                      DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)) DATA_VENCIMENTO,
               TO_CHAR(DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO), 'DDMMYY') DATA_VENCIMENTO_HSBC,
               NVL(DECODE(:OPCAO_VALOR,
                          0, TR.VALOR,
                          1, ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,
                                 DECODE(NVL(TR.CODIGO_INDICE, 1), 1, SYSDATE, :DATA_BASE)),
                          ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)), 0) VALOR,
               TR.DESCONTO,
               TR.DATA_DESCONTO,
               TR.MORA_DIARIA,
               TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL,
               CLI.RAZAO_SOCIAL,
               REPLACE(REPLACE(REPLACE(CLI.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,
               CLI.ENDERECO || ' ' || CLI.NUMERO || ' - ' || CLI.BAIRRO ENDERECO_BAIRRO_CLIENTE,
               'CEP: ' || CLI.CEP_COBRANCA || ' - ' || CLI.CIDADE_COBRANCA CEP_CIDADE_CLIENTE,
               DECODE(TRIM(CLI.ENDERECO_COBRANCA || CLI.NUMERO_COBRANCA), NULL, CLI.ENDERECO || ' ' || CLI.NUMERO,
                      CLI.ENDERECO_COBRANCA || ' ' || CLI.NUMERO_COBRANCA) ENDERECO,
               DECODE(TRIM(CLI.ENDERECO_COBRANCA || CLI.NUMERO_COBRANCA), NULL, CLI.BAIRRO, CLI.BAIRRO_COBRANCA) BAIRRO,
               ZELTA.SO_NUMERO(DECODE(TRIM(CLI.ENDERECO_COBRANCA || CLI.NUMERO_COBRANCA), NULL, CLI.CEP, CLI.CEP_COBRANCA)) CEP,
               CLI.TIPO_PESSOA TIPO_INSCRICAO,
               CLI.RAZAO_SOCIAL NOME_CLIENTE,
               CLI.CODIGO_CLIENTE || '/' || TR.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,
               CID.UF,
               CID.NOME CIDADE,
               DECODE(EMP_CT.CEP, NULL, EMP.CEP || ' - ' || EMP.MUNICIPIO || ' - ' || EMP.UF,
                      EMP_CT.CEP || ' - ' || EMP_CT.MUNICIPIO || ' - ' || EMP_CT.UF) COMPLEMENTO_CEDENTE,
               EMP.CODIGO_EMPRESA,
               EMP.CGC CNPJ,
               EMP.RAZAO_SOCIAL NOME_EMPRESA,
               TR.CODIGO_REPRESENTANTE,
               CLI.CODIGO_CLIENTE,
               E.VALOR_MINIMO VALOR_MINIMO_BOLETO,
               NVL(E.NAO_EMITE_BOLETO_FATURAMENTO, 0) NAO_EMITE_BOLETO_FATURAMENTO,
               E.TAXA_ADICIONAL,
               ' ' INSTRUCAO,
               ' ' OBSERVACAO_ESPECIE,
               DECODE(CLI.UTILIZA_MORA_DIARIA, 1, CLI.PERCENTUAL_MORA_DIARIA, E.PERCENTUAL_MORA_DIARIA) / 100 MORA,
               B.CODIGO_BANCO,
               DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, B.LOCAL_PAGAMENTO,
                      (SELECT B3.LOCAL_PAGAMENTO FROM ZELTA_FIN.AGENCIA AG3, ZELTA_FIN.BANCO B3
                        WHERE AG3.SEQUENCIAL_AGENCIA = CTC.SEQUENCIAL_AGENCIA AND B3.CODIGO_BANCO = AG3.CODIGO_BANCO)) LOCAL_PAGAMENTO,
               E.CODIGO_CARTEIRA CARTEIRA,
               CTR.CARTEIRA_IMPRESSAO,
               CTR.ESPECIE_BOLETO,
               CA.NOME NOME_CEDENTE,
               CA.IMPRIME_ENDERECO_CEDENTE,
               DECODE(CA.IMPRIME_ENDERECO_CEDENTE, 1,
                      CA.ENDERECO || ',' || CA.NUMERO || ' - ' || CA.BAIRRO || ' - ' || CA.CIDADE || ' - ' || CA.UF ||
                        ' - CEP: ' || CA.CEP,
                      DECODE(EMP_CT.LOGRADOURO, NULL, EMP.LOGRADOURO || ', ' || EMP.NUMERO || ' ' || EMP.BAIRRO,
                             EMP_CT.LOGRADOURO || ', ' || EMP_CT.NUMERO || ' ' || EMP_CT.BAIRRO)) ENDERECO_CEDENTE,
               DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, CA.IMPRIME_SACADOR_AVALISTA, CTC.IMPRIME_SACADOR_AVALISTA) IMPRIME_SACADOR_AVALISTA,
               DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, CA.SACADOR_AVALISTA, CTC.SACADOR_AVALISTA) SACADOR_AVALISTA,
               CA.USO_BANCO_COBRANCA,
               CA.IMPRIME_DIGITO_VERIFICADOR,
               CA.NOSSO_NUMERO_REGRA_PADRAO,
               CA.ACEITE_COBRANCA,
               DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.CODIGO_EMPRESA_BANCO, CA.CODIGO_CEDENTE) CODIGO_CEDENTE,
               DECODE(B.TIPO_NUMERACAO_BOLETO, 'B', B.DIGITO_EMPRESA_BANCO, CA.DIGITO_CEDENTE) DIGITO_CEDENTE,
               CA.CODIGO_EMPRESA_BANCO,
               CA.IDENTIFICACAO_EMPRESA_COBRANCA,
               CA.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT,
               CA.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,
               CA.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT,
               CA.ID_TIPO_CONTA TIPO_CONTA,
               NVL(CC.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,
               E.MULTA,
               NF.NOTA_SAIDA,
               TR.SEQUENCIAL_NOTA_SAIDA,
               TR.SEQ_CONTA_CORRESPONDENTE,
               TR.BANCO_CORRESPONDENTE,
               I.COMPLEMENTO,
               'Brasil' SacadoEnderecoPais,
               TR.ID_INTEGRACAO_PLUGBOLETO,
               NVL((SELECT SUM(DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) *
                               TO_NUMBER(NVL(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), '.', ','), '0')))
                      FROM ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC
                     WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
                       AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA
                       AND IC.CAMPO_MODIFICACAO = 'A'
                       AND IC.TIPO_COMPLEMENTO = 'N'
                       AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INSTRUCAO_BANCO IB
                                        WHERE IB.ID_INSTRUCAO_COBRANCA = IC.ID_INSTRUCAO_COBRANCA
                                          AND IB.CODIGO_BANCO = TR.CODIGO_BANCO
                                          AND IB.NAO_ENVIAR = 1)), 0) DESCONTO_ABATIMENTO,
               NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO,
               NVL(E.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,
               DECODE(B.CODIGO_BANCO, 756, '001', ZELTA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER)) PARCELA,
               NVL(CTR.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,
               CA.UTILIZA_COBREBEMX,
               E.ID_ESPECIE_COBRANCA,
               EMP.EMAIL_FINANCEIRO,
               NVL(CA.CIP, '000') CIP,
               NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO,
                          'P', (SELECT TO_CHAR(MIN(P2.NUMERO_PEDIDO))
                                  FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R2, ZELTA_VEN.PEDIDO P2
                                 WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
                                   AND P2.SEQUENCIAL_PEDIDO = R2.SEQUENCIAL_PEDIDO),
                          'N', (SELECT TO_CHAR(MIN(N2.NOTA_SAIDA))
                                  FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R2, ZELTA_MAT.NOTA_SAIDA N2
                                 WHERE R2.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
                                   AND N2.SEQUENCIAL_NOTA_SAIDA = R2.SEQUENCIAL_NOTA_SAIDA)),
                   TR.NUMERO_TITULO) NUMERO_DOCUMENTO,
               ROUND(TR.VALOR * TR.MULTA / 100, 2) VALOR_MULTA,
               NVL(DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, CA.BOLETO_RESPONSABILIDADE, CTC.BOLETO_RESPONSABILIDADE), 'B') BOLETO_RESPONSABILIDADE,
               CTR.DIAS_PROTESTO,
               CT.CODIGO_CONVENIO_PAGAMENTO,
               CA.LINHA_DIGITAVEL_RECIB_PAGADOR
          FROM ZELTA_FIN.TITULO_RECEBER TR,
               (SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO
                  FROM ZELTA_MAT.NOTA_SAIDA NS
                 WHERE 1 = 1
                   /*CRITERIO-01(I)*/ AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/) NF,
               ZELTA_VEN.PEDIDO P,
               ZELTA_FIN.CLIENTE CLI,
               ZELTA_FIN.CEP CEP_CLI,
               ZELTA_FIN.CIDADE CID,
               ZELTA_FIN.ESPECIE_COBRANCA E,
               ZELTA_FIS.EMPRESA EMP,
               ZELTA_FIS.EMPRESA EMP_CT,
               ZELTA_FIN.INSTRUCAO_CLIENTE I,
               ZELTA_FIN.BANCO B,
               ZELTA_FIN.CONTA_CORRENTE CC,
               ZELTA_FIN.CONTA_CORRENTE CT,
               ZELTA_FIN.CONTA_CORRENTE CTC,
               ZELTA_FIN.CONTA_CORRENTE CA,
               ZELTA_FIN.CARTEIRA CTR
         WHERE TR.DATA_BAIXA IS NULL
           AND NF.SEQUENCIAL_NOTA_SAIDA (+) = TR.SEQUENCIAL_NOTA_SAIDA
           AND P.SEQUENCIAL_PEDIDO (+) = NF.SEQUENCIAL_PEDIDO
           AND CLI.CODIGO_CLIENTE = TR.CODIGO_CLIENTE
           AND CEP_CLI.CEP (+) = NVL(CLI.CEP_COBRANCA, CLI.CEP)
           AND CID.CODIGO_CIDADE (+) = CEP_CLI.CODIGO_CIDADE
           AND E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
           AND E.TIPO = 'CO'
           AND EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA
           AND I.CODIGO_CLIENTE (+) = CLI.CODIGO_CLIENTE
           AND B.CODIGO_BANCO (+) = TR.CODIGO_BANCO
           AND CC.SEQUENCIAL_CONTA_CORRENTE (+) = B.SEQUENCIAL_CONTA_CORRENTE
           AND CT.SEQUENCIAL_CONTA_CORRENTE (+) = TR.SEQUENCIAL_CONTA_CORRENTE
           AND CTC.SEQUENCIAL_CONTA_CORRENTE (+) = TR.SEQ_CONTA_CORRESPONDENTE
           AND CA.SEQUENCIAL_CONTA_CORRENTE (+) = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)
           AND EMP_CT.CODIGO_EMPRESA (+) = CA.CODIGO_EMPRESA
           AND CTR.CODIGO_CARTEIRA (+) = E.CODIGO_CARTEIRA
           /*CRITERIO-00(I)*/ AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/
       ) T
 WHERE 1 = 1
   /*CRITERIO-01(I)*/ AND T.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/)";

// Being noreturn, this lets a default that must yield a value, such as semImpressaoBoleto, end
// without a return statement. The service name fills %1 of the message the clerk sees.
[[noreturn]] void indisponivel(const QString& servico) {
    throw Exception(QStringLiteral("Atenção! %1 não está disponível nesta instalação.").arg(servico));
}

// The defaults are plain routines, so that one still in place can be told
// from an installed service.
std::unique_ptr<TImpressaoBoleto> semImpressaoBoleto(TF_eDoc&) {
    indisponivel(QStringLiteral("A geração de boletos pelo sistema"));
}
void semEnvioBoletos(db::Query&, db::Query&, TF_eDoc&) {
    indisponivel(QStringLiteral("O registro de boletos no PlugBoleto"));
}
void semPdfBoletos(TF_eDoc&, db::Query&, const QString&, const QString&, const QString&) {
    indisponivel(QStringLiteral("O PDF dos boletos do PlugBoleto"));
}
void semImpressaoBoletos(TF_eDoc&, db::Query&, const QString&, const QString&) {
    indisponivel(QStringLiteral("A impressão dos boletos do PlugBoleto"));
}

// Each member gets the plain address of a routine, not a lambda, because substituido compares that
// stored address later. Wrapping a default in a lambda here would make it count as an installed
// service.
TServicosBoleto servicosPadrao() {
    TServicosBoleto s;
    s.criaImpressaoBoleto = &semImpressaoBoleto;
    s.EnviarBoletosLote = &semEnvioBoletos;
    s.GerarPdfBoletoTitulo = &semPdfBoletos;
    s.ImprimirBoletosLote = &semImpressaoBoletos;
    return s;
}

// Whether `f` holds something other than the default routine `padrao`.
template <class R, class... A>
bool substituido(const std::function<R(A...)>& f, R (*padrao)(A...)) {
    // Three cases are told apart. An empty function is not a service. If the stored callable is
    // not a plain function pointer, for example a lambda, target gives null and it counts as
    // replaced. If it is a plain pointer, it counts as replaced when its address differs from the
    // default's.
    if (!f) return false;
    auto* const* guardado = f.template target<R (*)(A...)>();
    return !guardado || *guardado != padrao;
}

// A missing tab sheet counts as not visible, so a window built without it is simply not on that
// page. abreTitulos tests this tab before the NF-e one, so the loads page wins if both are
// visible.
bool abaRomaneio(TF_eDoc& janela) { return janela.TabSheetRomaneio && janela.TabSheetRomaneio->tabVisible(); }
bool abaNFe(TF_eDoc& janela) { return janela.TabSheetNFe && janela.TabSheetNFe->tabVisible(); }

// Replaces the whole content of the key with one column of the query. The old numbers go first,
// since leftovers would widen the next IN list. An empty query leaves the key empty, and the IN
// condition that reads it then matches no row, not all rows. The cursor ends past the last row, so
// a caller that wants to read the query again has to call first().
void preencheChave(int chave, db::Query& origem, const QString& campo) {
    LimpaClausulaIn(chave);
    for (origem.first(); !origem.eof(); origem.next()) InsereClausulaIn(chave, origem.fieldByName(campo).asFloat());
}

// These names have to match the markers inside the title query. CRITERIO-00 limits the titles by
// key 10. CRITERIO-01 occurs twice, both times on key 9: inside the invoice subquery and in the
// outermost WHERE. The second one is needed because the invoice is outer joined: the inner
// condition alone would just blank the invoice columns of other titles, not drop those titles.
const QStringList blocos{QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")};

// Opens the title query over the current list: on the loads tab the titles of
// the invoices of the selection's notes (key 9), on the NF-e tab those of the
// NF-e at the list's cursor (key 10); on other pages the keys as they stand.
void abreTitulos(TF_eDoc& janela, db::Query& titulos, bool envio) {
    // The text is set afresh on each call, which discards the ORDER BY and the block choices of an
    // earlier opening. That is what lets incluirBoletosPlugBoleto open the same query object
    // twice. The flag envio matters on the loads tab alone.
    titulos.close();
    titulos.sql().setText(sqlParametrosPlugBoleto());
    if (abaRomaneio(janela)) {
        // The slips of a load send cover the notes the clerk selected, not
        // every load the list happens to show.
        db::Query romaneios(DataBaseName());
        // Key 1 has to hold the ids of the selected notes already. A load that belongs to a master
        // load is replaced by its master: load 52 under master 50 gives 50, while load 60 without
        // a master gives 60. DISTINCT keeps one row where several notes share a load.
        romaneios.open(QStringLiteral("SELECT DISTINCT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO"
                                      "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ROMANEIO R"
                                      " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                                      "   AND R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"));
        // Key 13 has to be filled before the next query is opened, as that query compares the same
        // master-or-own load number with it.
        preencheChave(13, romaneios, QStringLiteral("SEQUENCIAL_ROMANEIO"));
        // After a send only the selection's authorised invoices get slips; a
        // trade bill's titles are collected by the bill itself. The documents
        // button asks for the slips of every selected invoice.
        db::Query notas(DataBaseName(), QStringLiteral("Q_NotasPlugBoleto"));
        // With ENVIO = 0 the last condition lets each selected note through. With ENVIO = 1 a note
        // needs situation 'A' and a collection type other than 'CA'. The order's type goes before
        // the invoice's own. If neither exists, the blank from the outer NVL keeps the note, since
        // in SQL a null compared with 'CA' is not true and would lose it.
        notas.open(
            QStringLiteral("SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA"
                           "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ROMANEIO R, ZELTA_NFE.NOTA_FISCAL NF,"
                           "       ZELTA_VEN.PEDIDO P, ZELTA_FIN.ESPECIE_COBRANCA EP, ZELTA_FIN.ESPECIE_COBRANCA EN"
                           " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                           "   AND R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
                           "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) IN"
                           "       (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 13)"
                           "   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
                           "   AND P.SEQUENCIAL_PEDIDO (+) = NS.SEQUENCIAL_PEDIDO"
                           "   AND EP.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA"
                           "   AND EN.ID_ESPECIE_COBRANCA (+) = NS.ID_ESPECIE_COBRANCA"
                           "   AND (:ENVIO = 0 OR (NF.SITUACAO = 'A' AND NVL(NVL(EP.TIPO, EN.TIPO), ' ') <> 'CA'))"),
            {{QStringLiteral("ENVIO"), envio ? 1 : 0}});
        // This overwrites whatever key 9 held, including numbers put there by gerarEnviarBoletos
        // just before it asks for the remittance type.
        preencheChave(9, notas, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        // Both criteria go off before one is switched on, because the query text carries both by
        // default. Left active, CRITERIO-00 would also demand that the title be in key 10, which
        // this branch does not fill.
        AtivaBlocosSQL(titulos, blocos, false);
        AtivaBlocosSQL(titulos, {QStringLiteral("CRITERIO-01")}, true);
    } else if (abaNFe(janela)) {
        // A closed or empty list has no current note to read, so the id falls back to 0 and the
        // query below still gets a bound value.
        const QVariant nota = janela.Q_NFe.active() && !janela.Q_NFe.isEmpty()
                                  ? janela.Q_NFe.fieldByName("ID_NOTA_FISCAL").value()
                                  : QVariant(0);
        db::Query notaSaida(DataBaseName(), QStringLiteral("Q_NotaSaidaPlugBoleto"));
        // This collects the titles of the note whatever their state. The title query narrows them
        // afterwards to those without a settlement date and with a species of type 'CO', so fewer
        // slips than numbers in key 10 is a normal result.
        notaSaida.open(QStringLiteral("SELECT TR.SEQUENCIAL_TITULO_RECEBER"
                                      "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.TITULO_RECEBER TR"
                                      " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"
                                      "   AND TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
                       {{QStringLiteral("ID_NOTA_FISCAL"), nota}});
        preencheChave(10, notaSaida, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        // Here the titles are named directly by key 10, so CRITERIO-01 must be off: key 9 is not
        // filled in this branch and would filter by numbers from elsewhere.
        AtivaBlocosSQL(titulos, blocos, false);
        AtivaBlocosSQL(titulos, {QStringLiteral("CRITERIO-00")}, true);
    }
    // The sort is appended last because the text ends in the outer WHERE and its blocks. It uses
    // the alias T of that outer select, and the title number settles the order among titles of the
    // same invoice.
    titulos.sql().add(QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER "));
    // Option 0 makes the query take the title's face value. Option 1 would take the open amount,
    // and option 2 the updated amount with DATA_BASE as the due date.
    titulos.paramByName(QStringLiteral("OPCAO_VALOR")).setValue(0.0);
    // With option 0 neither the amount nor the due date depends on this date, but the parameter
    // stands in the SQL and needs a value. Today at midnight carries no time of day into the date.
    titulos.paramByName(QStringLiteral("DATA_BASE")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    titulos.open();
}

// The account of one title answers for the whole set. An account with an API registration gives
// "PG" even if its stored type is "PM"; without one, the stored type is used. No titles, no
// matching account or a blank type all lead to "SM", the system's own slips.
QString tipoRemessa(db::Query& titulos) {
    const QVariant conta = titulos.isEmpty() ? QVariant(0) : titulos.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value();
    titulos.first();
    db::Query contaCorrente(DataBaseName());
    contaCorrente.open(QStringLiteral("SELECT TIPO_REMESSA, ID_CONTA_PLUGBOLETO FROM ZELTA_FIN.CONTA_CORRENTE"
                                      " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                       {{QStringLiteral("CONTA"), conta}});
    if (contaCorrente.isEmpty()) return QStringLiteral("SM");
    // An account registered at the bank-slip API sends its slips there, whatever its remittance type says.
    if (!contaCorrente.fieldByName("ID_CONTA_PLUGBOLETO").asString().trimmed().isEmpty()) return QStringLiteral("PG");
    const QString tipo = contaCorrente.fieldByName("TIPO_REMESSA").asString().trimmed();
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

// Reads a column that the dataset may not have: a missing one gives an empty string. Callers
// therefore cannot tell a missing column from an empty value, and both lead to the same choice.
QString textoCampo(db::DataSet& ds, const QString& nome) {
    db::Field* f = ds.findField(nome);
    return f ? f->asString() : QString();
}

} // namespace

// The set is built on first use and handed out by reference, so a change made through it is seen
// by each later caller in the process.
TServicosBoleto& servicosBoleto() {
    static TServicosBoleto servicos = servicosPadrao();
    return servicos;
}

// All four services have to be replaced. A set with three installed and one default still answers
// false, because a run could otherwise stop halfway at the service that is unavailable.
bool servicosBoletoInstalados() {
    const TServicosBoleto& s = servicosBoleto();
    return substituido(s.criaImpressaoBoleto, &semImpressaoBoleto) && substituido(s.EnviarBoletosLote, &semEnvioBoletos) &&
           substituido(s.GerarPdfBoletoTitulo, &semPdfBoletos) && substituido(s.ImprimirBoletosLote, &semImpressaoBoletos);
}

// Swaps the whole set and hands back the previous one, so a caller can put it back later by
// passing the result in again. Members left empty in the new set are stored as they are; the
// defaults are not filled in for them.
TServicosBoleto defineServicosBoleto(TServicosBoleto servicos) {
    TServicosBoleto anterior = std::move(servicosBoleto());
    servicosBoleto() = std::move(servicos);
    return anterior;
}

// The columns computed in the outer select are worked out from the inner ones. VALOR_DESCONTO for
// an amount of 1000 and a discount of 5 is 1000 * 5 / 100 = 50. VENCIMENTO_JULIANO is the day of
// the year on three digits plus the last digit of the year: 15 February 2025 is day 46, so it
// reads 0465.
QString sqlParametrosPlugBoleto() { return QString::fromUtf8(kSqlParametrosPlugBoleto); }

// Opens the full title query just to learn its account, and the query is gone on return. The keys
// are not: on the loads tab keys 13 and 9 stay filled, on the NF-e tab key 10, until a caller
// clears or refills them.
QString tipoRemessaContaPadrao(TF_eDoc& janela, bool envio) {
    db::Query titulos(DataBaseName(), QStringLiteral("Q_ParametrosPlugBoleto"));
    abreTitulos(janela, titulos, envio);
    return tipoRemessa(titulos);
}

// Chooses the path for one send. The selection is closed and opened again first, so that the
// stored line is read as it is now and not as it was when the list was loaded. "PM", "PA" and "PG"
// go to the slip service, "SM" to the system's own slips, and another type returns without doing
// anything.
void gerenciarBoletosDocumentos(TF_eDoc& janela, db::Query& selecao) {
    selecao.close();
    selecao.open();
    const QString tipo = tipoRemessaContaPadrao(janela, true);
    if (tipo == u"PM" || tipo == u"PA" || tipo == u"PG") {
        incluirBoletosPlugBoleto(janela, true);
        return;
    }
    if (tipo != u"SM") return;
    selecao.first();
    // A typeable line already stored means the slips exist and are sent again.
    const bool reenvio = !selecao.isEmpty() && !textoCampo(selecao, QStringLiteral("linha_digitavel")).trimmed().isEmpty();
    // The first row alone sets the operation for the whole selection: 1 when its line is already
    // stored, 0 when it is blank, the column is absent or the selection is empty.
    gerarEnviarBoletos(janela, selecao, reenvio ? 1 : 0);
}

// Makes and sends slips with the system's own generator. Failures end as a red line in the log and
// do not reach the caller, so the steps that follow a send can still run. A caller cannot learn
// from this method whether slips were made.
void gerarEnviarBoletos(TF_eDoc& janela, db::Query& selecao, int operacao) {
    try {
        // Key 7 holds the authorised notes of the selection. The query below and
        // verificarHomologacaoBoletosDocumentos both read it, so it has to stay filled until that
        // check has run.
        LimpaClausulaIn(7);
        for (selecao.first(); !selecao.eof(); selecao.next())
            if (textoCampo(selecao, QStringLiteral("SITUACAO")) == u"A")
                InsereClausulaIn(7, selecao.fieldByName("id_nota_fiscal").asFloat());

        db::Query documentos(DataBaseName(), QStringLiteral("Q_Documentos_Financeiros"));
        documentos.open(QStringLiteral(
            "SELECT NS.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA,"
            "       DECODE(NVL(EP.TIPO, EN.TIPO), 'CA', 'S', 'N') DUPLICATA"
            "  FROM ZELTA_MAT.NOTA_SAIDA NS"
            "  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
            "  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
            "  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA"
            " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 7)"
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"));
        bool algum = false;
        double empresa = 0;
        for (documentos.first(); !documentos.eof(); documentos.next()) {
            // Invoices whose species is 'CA' stay out of key 9. If the selection has no others,
            // algum remains false and no slip is generated.
            if (documentos.fieldByName("DUPLICATA").asString() == u"S") continue;
            InsereClausulaIn(9, documentos.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
            algum = true;
        }
        if (!documentos.isEmpty()) {
            // The rows come in descending order, so the last one is the lowest invoice sequence:
            // of 310, 305 and 301, the company of 301 is used. Rows skipped above as trade bills
            // count here too.
            documentos.last();
            empresa = documentos.fieldByName("CODIGO_EMPRESA").asFloat();
        }

        // The type is asked again because this method is also installed as a step of its own and
        // can be reached without gerenciarBoletosDocumentos. Key 9 is filled before this call,
        // since outside the two known tabs the title query reads it as it stands.
        const QString tipo = tipoRemessaContaPadrao(janela, true);
        if (tipo != u"SM" || !algum) return;

        // From here on both keys are emptied on each way out, including an exception thrown by the
        // generator.
        auto limpa = qScopeGuard([] {
            LimpaClausulaIn(7);
            LimpaClausulaIn(9);
        });
        std::unique_ptr<TImpressaoBoleto> boletos = servicosBoleto().criaImpressaoBoleto(janela);
        boletos->Empresa = empresa;
        boletos->EnviaBoletoApenasSeNaoExistir = true;
        janela.exibirLog(QString());
        // A false answer ends the run before the generator is started. The generator's own result
        // then decides between the green line and the red one.
        if (verificarHomologacaoBoletosDocumentos()) {
            janela.exibirLog(QStringLiteral("Iniciando geração e envio dos Boletos..."));
            if (boletos->GerenciarGeracaoBoleto(operacao, true, false))
                janela.exibirLog(QStringLiteral("Geração dos Boletos Concluída..."), verde);
            else
                janela.exibirLog(QStringLiteral("Falha no Envio dos Boletos!"), Qt::red);
        }
    } catch (const std::exception& e) {
        janela.exibirLog(ui::exceptionMessage(e), Qt::red);
    }
}

// Reads the authorised notes from key 7 and answers whether slips may be issued for all their
// accounts. Grouping gives one check per species, account and authorisation code, not one per
// title. The account is the correspondent one, else the title's, else the bank's default: with the
// first two null and a bank default of 12, account 12 is checked.
bool verificarHomologacaoBoletosDocumentos() {
    db::Query grupos(DataBaseName());
    grupos.open(QStringLiteral(
        "SELECT TR.ID_ESPECIE_COBRANCA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA,"
        "       P.SUPPLIER_CODIGO_AUTORIZACAO"
        "  FROM ZELTA_MAT.NOTA_SAIDA NS"
        "  JOIN ZELTA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
        "  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO"
        "  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE ="
        "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 7)"
        " GROUP BY TR.ID_ESPECIE_COBRANCA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA || '-' || CC.DIGITO,"
        "          P.SUPPLIER_CODIGO_AUTORIZACAO"
        " ORDER BY TR.ID_ESPECIE_COBRANCA, CC.SEQUENCIAL_CONTA_CORRENTE"));
    // Without this line, notes that have no title would pass the loop untouched and count as
    // approved.
    if (grupos.isEmpty()) return false;
    for (grupos.first(); !grupos.eof(); grupos.next()) {
        // A group whose order carries an authorisation code is passed over without a check. For
        // the others the first refusal decides, and the remaining groups are not asked.
        if (!grupos.fieldByName("SUPPLIER_CODIGO_AUTORIZACAO").asString().trimmed().isEmpty()) continue;
        if (!VerificaHomologacaoBoleto(grupos.fieldByName("CONTA").asString(), true,
                                       grupos.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat(),
                                       grupos.fieldByName("ID_ESPECIE_COBRANCA").asFloat()))
            return false;
    }
    return true;
}

// Numbers one title in a transaction of its own, so a failure on one title does not undo the
// numbers already committed for others. The exception stops here, which lets the caller's loop go
// on to the next title.
void gerarNossoNumero(TF_eDoc& janela, double titulo) {
    try {
        db::Query bloco(DataBaseName());
        bloco.sql().setText(QStringLiteral(
            "BEGIN ZELTA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(p_sequencial_titulo_receber => :p_sequencial_titulo_receber); END;"));
        // Ids travel through these methods as double; the cast hands the procedure a whole number.
        bloco.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(qint64(titulo));
        db::Transaction transacao(bloco.database());
        bloco.execSql();
        transacao.commit();
    } catch (const std::exception& e) {
        // The title still goes to the API, without its number; the clerk sees why.
        janela.exibirLog(QStringLiteral("Falha ao gerar o Nosso Número do título %1: ").arg(qint64(titulo)) +
                             ui::exceptionMessage(e),
                         Qt::red);
    }
}

// Registers the current titles with the slip service, then has their PDF made and printed. Unlike
// gerarEnviarBoletos it does not catch exceptions: they reach the caller, after the guard has
// emptied the keys used here.
void incluirBoletosPlugBoleto(TF_eDoc& janela, bool envio) {
    auto limpa = qScopeGuard([] {
        for (int chave : {9, 10, 12, 13}) LimpaClausulaIn(chave);
    });
    db::Query titulos(DataBaseName(), QStringLiteral("Q_ParametrosPlugBoleto"));
    abreTitulos(janela, titulos, envio);
    titulos.first();
    const QString numero = titulos.isEmpty() ? QString() : titulos.fieldByName("NUMERO_TITULO_BANCO").asString();
    // An empty bank number and a lone "." both mean that no number has been given yet. The test
    // looks at the first title, and the numbering is then requested for each title of the set.
    if (!titulos.isEmpty() && (numero.isEmpty() || numero == u".")) {
        QList<double> ids;
        for (titulos.first(); !titulos.eof(); titulos.next())
            ids << titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
        // The ids were copied out first, so the walk over the query is finished before the
        // numbering commits its changes.
        for (double id : ids) gerarNossoNumero(janela, id);
        // The rows in memory still show the old, empty numbers. Opening the query again brings in
        // the ones just generated before the titles go to the service.
        abreTitulos(janela, titulos, envio);
    }
    janela.exibirLog(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."));
    // The slip client binds the bank message to each title by the title's
    // own columns: the title's account and its bank.
    db::Query obsBancos(DataBaseName(), QStringLiteral("Q_Obs_Bancos"));
    // The text is set here but not opened; both parameters are named after columns of the title
    // query. An account flagged to use its own message supplies it, otherwise the bank's message
    // is taken. The LEFT JOIN keeps the bank's row when the account is not found, so its message
    // still applies.
    obsBancos.sql().setText(QStringLiteral(
        "SELECT DECODE(CC.UTILIZA_OBSERVACAO_BOLETO, 1, CC.OBSERVACAO_BOLETO, B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO"
        "  FROM ZELTA_FIN.BANCO B LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE_DEFAULT"
        " WHERE B.CODIGO_BANCO = :CODIGO_BANCO"));
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor even if the service throws. The enclosing braces end its
        // life before the PDF and print steps, which therefore run with the normal cursor.
        auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        servicosBoleto().EnviarBoletosLote(titulos, obsBancos, janela);
        // Holds the calling thread for 150 ms, still under the wait cursor, before the titles are
        // read back.
        QThread::msleep(150);
    }
    // The titles just registered: their PDF and their print.
    LimpaClausulaIn(12);
    // The service was given this same query and may have moved its cursor, so the walk starts
    // again from the first row.
    for (titulos.first(); !titulos.eof(); titulos.next())
        InsereClausulaIn(12, titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
    db::Query solicitados(DataBaseName(), QStringLiteral("Q_SolicitaPlugBoleto"));
    // The titles are read from the table again because the rows of the title query date from
    // before the send and would not show an integration id stored during it. A title without such
    // an id is not filtered out here.
    solicitados.open(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO"
                                    "  FROM ZELTA_FIN.TITULO_RECEBER"
                                    " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 12)"
                                    " ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    if (!solicitados.isEmpty()) {
        // The PDF step comes first, and an exception in it skips the printing. Both steps receive
        // the same query object, so the second one finds the cursor wherever the first left it.
        servicosBoleto().GerarPdfBoletoTitulo(janela, solicitados, QStringLiteral("GESTAO_VENDAS"), QString(),
                                              QStringLiteral("E-DOC"));
        servicosBoleto().ImprimirBoletosLote(janela, solicitados, QStringLiteral("Print"), QString());
    }
}

// Only hooks the two steps into the window; nothing is generated here. The slip service path needs
// no hook of its own, as gerenciarBoletosDocumentos calls it directly.
void InstalaBoletos(TF_eDoc& janela) {
    janela.passosEnvioNFe.gerenciarBoletosDocumentos = gerenciarBoletosDocumentos;
    janela.passosEnvioNFe.gerarEnviarBoletos = gerarEnviarBoletos;
}

} // namespace zelta
