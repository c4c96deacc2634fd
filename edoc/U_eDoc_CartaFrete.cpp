/*
 * Turns a selection of CT-es into printed freight letters and, in a separate later call, into
 * incoming invoices. A print run sorts each CT-e into key 5 or key 6, and two queries that differ
 * only in that key feed one report through their own pipelines. The report is laid out once, at
 * construction; its before-print handlers then rewrite the shared items for each letter, so
 * whatever one letter changes must be set again for the next. The run leaves the letters it
 * handled in novas_ and reimpressas_, which the invoice step reads, so that step has to follow a
 * print run.
 */
#include "edoc/U_eDoc_CartaFrete.h"

#include "edoc/U_eDoc.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/Report.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>
#include <QScopeGuard>
#include <memory>
#include <string>

// Freight letters: the letter queries over the selection's keys, the
// three-copy report, the record of each print, second copies and the
// incoming invoice of each letter.

namespace zelta {

namespace {

// One query text over two keys: the selection (key 1) and the letters' key
// (6 for letters never printed, 5 for letters printed before). A letter of a
// subcontractor that is one of the firm's companies never shows.
QString sqlCartaFrete(int chave) {
    // The outer SELECT is there because a WHERE cannot use an alias computed at its own level.
    // SALDO_RECEBER is the total less six deductions: 1000 with INSS 110, advance 200 and toll 50
    // leaves 640. NUMERO_CARTA_FRETE joins series and number, so '1' and '000123' give
    // '0000001000123'. TRANSLATE drops punctuation before tax numbers are compared. A letter with
    // no subcontractor finds no match and stays in the result. Driver name and CPF both come from
    // the lowest ID_CTE_MOTORISTA, so they belong to the same person.
    return QStringLiteral(R"SQL(SELECT * FROM (
SELECT CF.SEQUENCIAL_CARTA_FRETE, C.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO,
       LPAD(TO_CHAR(TO_NUMBER(C.SERIE || C.NUMERO_DOCUMENTO)), 13, '0') NUMERO_CARTA_FRETE,
       C.DATA_EMISSAO, C.ID_CTE_VIAGEM, C.CIOT REGISTRO_CIOT, C.EMITENTE_ID_ENTIDADE,
       NVL(CF.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO, NVL(CF.VALOR_SEGURO, 0) VALOR_SEGURO,
       NVL(CF.VALOR_PEDAGIO, 0) VALOR_PEDAGIO, NVL(CF.VALOR_INSS, 0) VALOR_INSS, NVL(CF.VALOR_SISTSENAT, 0) VALOR_SISTSENAT,
       NVL(CF.VALOR_IRRF, 0) VALOR_IRRF, CF.VALOR_COMBINADO, NVL(CF.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS,
       NVL(CF.SUBCONTRATADO_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,
       NVL(CF.TOTAL_SUBCONTRATACAO, 0) - NVL(CF.VALOR_INSS, 0) - NVL(CF.VALOR_SISTSENAT, 0)
         - NVL(CF.SUBCONTRATADO_ADIANTAMENTO, 0) - NVL(CF.VALOR_PEDAGIO, 0) - NVL(CF.VALOR_IRRF, 0)
         - NVL(CF.VALOR_SEGURO, 0) SALDO_RECEBER,
       (SELECT MIN(F.NOME) FROM ZELTA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)) FUNCINARIO,
       C.EMITENTE_NOME, C.EMITENTE_CNPJ, C.EMITENTE_IE,
       C.EMITENTE_ENDERECO || ' - ' || C.EMITENTE_NUMERO EMITENTE_LOGRADOURO_COMPLETO,
       C.EMITENTE_CEP || ' - ' || C.EMITENTE_MUNICIPIO_NOME || ' - ' || C.EMITENTE_NUMERO EMITENTE_CEP_COMPLETO,
       DECODE(C.TOMADOR_SERVICO, 0, C.REMETENTE_NOME, 1, C.EXPEDIDOR_NOME, 2, C.RECEBEDOR_NOME, 3, C.DESTINATARIO_NOME,
              C.TOMADOR_NOME) TOMADOR_NOME,
       DECODE(C.TOMADOR_SERVICO, 0, NVL(C.REMETENTE_CNPJ, C.REMETENTE_CPF), 1, NVL(C.EXPEDIDOR_CNPJ, C.EXPEDIDOR_CPF),
              2, NVL(C.RECEBEDOR_CNPJ, C.RECEBEDOR_CPF), 3, NVL(C.DESTINATARIO_CNPJ, C.DESTINATARIO_CPF),
              NVL(C.TOMADOR_CNPJ, C.TOMADOR_CPF)) TOMADOR_CNPJ,
       DECODE(C.TOMADOR_SERVICO, 0, C.REMETENTE_MUNICIPIO_NOME, 1, C.EXPEDIDOR_MUNICIPIO_NOME, 2, C.RECEBEDOR_MUNICIPIO_NOME,
              3, C.DESTINATARIO_MUNICIPIO_NOME, C.TOMADOR_MUNICIPIO_NOME) TOMADOR_CIDADE,
       DECODE(C.TOMADOR_SERVICO, 0, C.REMETENTE_UF, 1, C.EXPEDIDOR_UF, 2, C.RECEBEDOR_UF, 3, C.DESTINATARIO_UF,
              C.TOMADOR_UF) TOMADOR_UF,
       (SELECT MIN(M.NOME) FROM ZELTA_FIS.CTE_MOTORISTA M WHERE M.ID_CTE = C.ID_CTE
           AND M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM ZELTA_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)) MOTORISTA_NOME,
       (SELECT MIN(M.CPF) FROM ZELTA_FIS.CTE_MOTORISTA M WHERE M.ID_CTE = C.ID_CTE
           AND M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM ZELTA_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)) MOTORISTA_CPF,
       MOT.RG_INSCRICAO MOTORISTA_RG, MOT.FONE MOTORISTA_FONE, MOT.CIDADE MOTORISTA_CIDADE, MOT.UF MOTORISTA_UF,
       CF.MOTORISTA_CNH, CF.MOTORISTA_CNH_VALIDADE, CF.MOTORISTA_PIS,
       SUB.NOME SUBCONTRATADO_NOME, SUB.ENDERECO || ' ' || SUB.NUMERO SUBCONTRATADO_ENDERECO, SUB.CIDADE SUBCONTRATADO_CIDADE,
       SUB.UF SUBCONTRATADO_UF, SUB.FONE SUBCONTRATADO_FONE, SUB.CPF_CNPJ SUBCONTRATADO_CPF_CNPJ,
       SUB.RG_INSCRICAO SUBCONTRATADO_RG,
       C.REMETENTE_NOME || ' - ' || C.REMETENTE_ENDERECO EXPEDIDOR,
       C.DESTINATARIO_NOME || ' - ' || C.DESTINATARIO_ENDERECO RECEBEDOR,
       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA,
       (SELECT MIN(CC.QUANTIDADE || ' ' || CC.TIPO_MEDIDA) FROM ZELTA_FIS.CTE_CARGA CC WHERE CC.ID_CTE = C.ID_CTE
           AND CC.ID_CTE_CARGA = (SELECT MIN(X.ID_CTE_CARGA) FROM ZELTA_FIS.CTE_CARGA X WHERE X.ID_CTE = C.ID_CTE)) QUANTIDADE_CARGA,
       CF.QUANTIDADE_ENTREGUE, CF.PERCENTUAL_TOLERANCIA, CF.TIPO_TOLERANCIA,
       CF.VEICULO1_PLACA, CF.VEICULO1_UF, CF.VEICULO2_PLACA, CF.VEICULO2_UF,
       CASE WHEN EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA E
                          WHERE TRANSLATE(E.CGC, '0./- ', '0') = TRANSLATE(SUB.CPF_CNPJ, '0./- ', '0'))
            THEN 1 ELSE 0 END SUBCONTRATADO_FROTA_PROPRIA
  FROM ZELTA_FIS.CTE_CARTA_FRETE CF, ZELTA_FIS.CTE C, ZELTA_VEN.ENTIDADE SUB, ZELTA_VEN.ENTIDADE MOT
 WHERE C.ID_CTE = CF.ID_CTE
   AND SUB.ID_ENTIDADE(+) = CF.SUBCONTRATADO_ID_ENTIDADE
   AND MOT.ID_ENTIDADE(+) = CF.MOTORISTA_ID_ENTIDADE
   AND C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)
   AND C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %1)
) WHERE SUBCONTRATADO_FROTA_PROPRIA = 0
 ORDER BY SERIE, NUMERO_DOCUMENTO, SEQUENCIAL_CARTA_FRETE)SQL")
        .arg(chave);
}

// Brazilian format with two decimals and no currency sign: 1234.5 becomes "1.234,50". A null
// column converts to 0 and prints "0,00".
QString dinheiro(const QVariant& v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
}

// The NF-e the CT-e carries: their numbers, or the number inside the access key.
QString notasDoCTe(const QVariant& idCte) {
    db::Query q(DataBaseName());
    // Characters 26 to 34 of the access key hold the document number; the trip through TO_NUMBER
    // drops its leading zeros, so '000001234' prints as 1234. The key is used only when
    // NUMERO_DOCUMENTO is null.
    q.open(QStringLiteral("SELECT NVL(D.NUMERO_DOCUMENTO, TO_CHAR(TO_NUMBER(SUBSTR(D.CHAVE_ACESSO, 26, 9)))) NUMERO"
                          "  FROM ZELTA_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE ORDER BY D.ID_CTE_DOCUMENTO"),
           {{QStringLiteral("ID_CTE"), idCte}});
    QStringList numeros;
    for (q.first(); !q.eof(); q.next()) numeros << q.fieldByName("NUMERO").asString();
    return numeros.join(u',');
}

// Kept as plain char arrays and decoded with fromUtf8 where they are used, so this source has to
// stay UTF-8 or the accents break.
const char* const kLinhasCiot[] = {"A T E N Ç Ã O", "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"};

// A one-row line of the letter that must stay left of the money column: the
// font steps down to `menor` points until the text fits, and a text still
// too wide ends in "…" rather than running under the values.
struct LinhaAjustada {
    QString texto;
    QFont fonte;
};

// With a 7 point base and the default minimum it tries 7, 6.5, 6, 5.5 and 5. The small tolerance
// keeps the minimum itself among the sizes tried despite floating-point rounding. The base font
// must be sized in points: one sized in pixels reports -1, skips the loop and goes straight to the
// minimum.
LinhaAjustada ajustaLinha(const QString& texto, const QFont& base, double largura, double menor = 5.0) {
    QFont f = base;
    for (double pontos = base.pointSizeF(); pontos >= menor - 1e-9; pontos -= 0.5) {
        f.setPointSizeF(pontos);
        if (print::pointMetrics(f).horizontalAdvance(texto) <= largura) return {texto, f};
    }
    f.setPointSizeF(menor);
    return {print::pointMetrics(f).elidedText(texto, Qt::ElideRight, largura), f};
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// relatorio_ must therefore be declared before ppCartaFrete, which is bound to the object it owns,
// and both queries before the pipelines built on them.
TCartaFreteEdoc::TCartaFreteEdoc(TF_eDoc& janela)
    : Q_CartaFrete(DataBaseName(), QStringLiteral("Q_CartaFrete")),
      Q_CartaFreteImpressa(DataBaseName(), QStringLiteral("Q_CartaFreteImpressa")),
      qryImpressaocartaFrete(DataBaseName(), QStringLiteral("qryImpressaocartaFrete")),
      relatorio_(std::make_unique<print::Report>()),
      ppCartaFrete(*relatorio_),
      janela_(janela),
      dadosNovas_(std::make_unique<print::DataSetPipeline>(Q_CartaFrete)),
      dadosImpressas_(std::make_unique<print::DataSetPipeline>(Q_CartaFreteImpressa)) {
    montaQueries();
    montaRelatorio();
}

// Defined here, where the included print headers make the types held by the unique_ptr members
// complete, as deleting them requires.
TCartaFreteEdoc::~TCartaFreteEdoc() = default;

// The key is written into each text as a literal, so both letter queries open without parameters;
// what they return depends on the rows of ZELTA.CLAUSULA_IN at the moment they open.
void TCartaFreteEdoc::montaQueries() {
    Q_CartaFrete.sql().setText(sqlCartaFrete(6));
    Q_CartaFreteImpressa.sql().setText(sqlCartaFrete(5));
    qryImpressaocartaFrete.sql().setText(
        QStringLiteral("SELECT ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA"
                       "  FROM ZELTA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = :ID_CTE_CARTA_FRETE"));
}

// --- Printing ------------------------------------------------------------------------------

void TCartaFreteEdoc::imprimeCartaFrete(bool imprimir) {
    // Keys 5 and 6 and both lists start empty, otherwise letters of the previous run would print
    // again or reach geraNotaEntradaCartaFrete. Key 1 is not filled in this method, yet the letter
    // queries also filter by it, so it must hold the selection by the time they open.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    novas_.clear();
    reimpressas_.clear();
    janela_.habilitarBotoes(false);
    // The guard gives the buttons back however the method ends, including by an exception from a
    // query or from the printing.
    auto reabilita = qScopeGuard([this] { janela_.habilitarBotoes(true); });
    db::Query& selecao = *janela_.selecionarCTe();
    if (selecao.rowCount() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        // Runs once per selected row; a return inside the lambda leaves only that row, and the
        // loop goes on with the next one.
        selecao.atRow(linha, [&] {
            const QString situacao = selecao.fieldByName("SITUACAO").asString();
            const int forma = int(selecao.fieldByName("FORMA_EMISSAO").asInteger());
            const double id = selecao.fieldByName("ID_CTE").asFloat();
            // A CT-e in contingency prints its letter before it is authorised.
            if (situacao != QLatin1String("A") && forma == 1) {
                // Only a CT-e with FORMA_EMISSAO 1 must be in situation "A"; with another value it
                // passes in whatever situation it is. A refused CT-e enters neither key 5 nor key
                // 6, so its letters are left out while the rest of the selection still prints.
                ui::Dialogs::messageDlg(QStringLiteral("O CT-e ") + selecao.fieldByName("NUMERO_DOCUMENTO").asString() +
                                            QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                                        ui::mtWarning, ui::mbOK);
                return;
            }
            // MIN makes the query return one row even when nothing matches, so null means that no
            // letter of this CT-e has a recorded print. The decision is per CT-e: if it has
            // letters 10 and 11 and only 10 is recorded, both go under key 5 and are treated as
            // reprints.
            const bool impressa = !db::Query::scalar(QStringLiteral("SELECT MIN(E.ID_CTE_CARTA_FRETE_EMISSAO)"
                                                                    "  FROM ZELTA_FIS.CTE_CARTA_FRETE_EMISSAO E, ZELTA_FIS.CTE_CARTA_FRETE CF"
                                                                    " WHERE E.ID_CTE_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE"
                                                                    "   AND CF.ID_CTE = :ID_CTE"),
                                                     {{QStringLiteral("ID_CTE"), id}}, QVariant(), DataBaseName())
                                       .isNull();
            InsereClausulaIn(impressa ? 5 : 6, id);
        });
    }
    // Closed and opened again because the keys have just changed; a query still open from an
    // earlier run would keep showing that run's letters. Either one may come back empty, for
    // instance when the CT-es have no letter, and its part of the run is then skipped.
    for (db::Query* q : {&Q_CartaFrete, &Q_CartaFreteImpressa}) {
        q->close();
        q->open();
    }
    if (!Q_CartaFrete.isEmpty()) {
        // The mark belongs to the report that both kinds of print share, so a draft reprinted
        // earlier may have left it visible.
        marcaSemValor(false);
        imprimeRelatorio(Q_CartaFrete, imprimir);
        // Recorded once printed: a print that failed leaves the letter as it was.
        for (Q_CartaFrete.first(); !Q_CartaFrete.eof(); Q_CartaFrete.next()) {
            const double carta = Q_CartaFrete.fieldByName("SEQUENCIAL_CARTA_FRETE").asFloat();
            registrarEmissaoCartaFrete(carta);
            // Letter first, CT-e second: the invoice step asks about invoices by letter but calls
            // the package by CT-e.
            novas_ << std::pair{carta, Q_CartaFrete.fieldByName("ID_CTE").asFloat()};
        }
    }
    if (!Q_CartaFreteImpressa.isEmpty()) reimprimirCartaFrete(imprimir);
}

void TCartaFreteEdoc::registrarEmissaoCartaFrete(double sequencialCartaFrete) {
    db::Query& q = qryImpressaocartaFrete;
    if (!q.active()) q.open({{QStringLiteral("ID_CTE_CARTA_FRETE"), sequencialCartaFrete}});
    db::Query insere(DataBaseName());
    // The id, user and date all come from the database, so the record carries the session's user
    // and the server's clock rather than the workstation's.
    insere.sql().setText(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE,"
                                        " USUARIO, DATA) VALUES (ZELTA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO.NEXTVAL, :CARTA, USER, SYSDATE)"));
    insere.paramByName(QStringLiteral("CARTA")).setValue(sequencialCartaFrete);
    insere.execSql();
    // Committed letter by letter, so a failure on a later one does not undo the records before it.
    // The commit takes in whatever else is pending in that database's transaction, so do not call
    // this in the middle of work that may still have to be rolled back.
    if (insere.database().inTransaction()) insere.database().commit();
}

// True when the session's user is listed in PARAMETROS_USUARIO_2VIA; for an unlisted user MIN
// yields one null row. It decides between a reprint that is always marked and one where the user
// may choose a clean second copy.
bool TCartaFreteEdoc::usuarioSegundaVia() const {
    return !db::Query::scalar(QStringLiteral("SELECT MIN(USUARIO) FROM ZELTA_FIS.PARAMETROS_USUARIO_2VIA WHERE USUARIO = TRIM(USER)"),
                              {}, QVariant(), DataBaseName())
                .isNull();
}

void TCartaFreteEdoc::reimprimirCartaFrete(bool imprimir) {
    // Called only after printing, so a reprint that is declined or fails does not reach the
    // invoice step. It leaves the query at its end, which is why the loops that come later start
    // with first().
    auto anotaReimpressas = [this] {
        for (Q_CartaFreteImpressa.first(); !Q_CartaFreteImpressa.eof(); Q_CartaFreteImpressa.next())
            reimpressas_ << std::pair{Q_CartaFreteImpressa.fieldByName("SEQUENCIAL_CARTA_FRETE").asFloat(),
                                      Q_CartaFreteImpressa.fieldByName("ID_CTE").asFloat()};
    };
    // A user without the second-copy right is asked nothing: the letters come out marked "SEM
    // VALOR" and no print is recorded, but they are still noted for the invoice step.
    if (!usuarioSegundaVia()) {
        marcaSemValor(true);
        imprimirCartasFreteImpressas(imprimir);
        anotaReimpressas();
        return;
    }
    // The number is shown without its padding: "0000001000123" becomes 1000123. It can have 13
    // digits, more than a 32-bit int holds, hence toLongLong.
    QStringList numeros;
    for (Q_CartaFreteImpressa.first(); !Q_CartaFreteImpressa.eof(); Q_CartaFreteImpressa.next())
        numeros << QString::number(Q_CartaFreteImpressa.fieldByName("NUMERO_CARTA_FRETE").asString().toLongLong());
    ui::DialogRequest pergunta;
    pergunta.caption = QStringLiteral("Reimpressão de Carta frete");
    pergunta.text = QStringLiteral("Carta Frete  Nº [") + numeros.join(QStringLiteral(", ")) + QStringLiteral("] já impressa.") +
                    u'\n' + QStringLiteral("Deseja reimprimir?");
    pergunta.type = ui::mtConfirmation;
    pergunta.buttons = ui::mbYesNo;
    pergunta.checkBoxText = QStringLiteral("Modo Rascunho.");
    // Draft is the preset choice, so a second copy without the mark requires the user to clear the
    // box.
    pergunta.checked = true;
    const ui::DialogAnswer resposta = ui::Dialogs::show(pergunta);
    // Any answer but Yes leaves the printed letters alone: nothing is printed, recorded or noted
    // for an invoice.
    if (resposta.result != ui::mrYes) return;
    const bool rascunho = resposta.checked;
    marcaSemValor(rascunho);
    imprimirCartasFreteImpressas(imprimir);
    anotaReimpressas();
    // A draft carries the mark and does not count as a print; only an unmarked second copy adds a
    // row to the print record of each letter.
    if (rascunho) return;
    for (Q_CartaFreteImpressa.first(); !Q_CartaFreteImpressa.eof(); Q_CartaFreteImpressa.next())
        registrarEmissaoCartaFrete(Q_CartaFreteImpressa.fieldByName("SEQUENCIAL_CARTA_FRETE").asFloat());
}

void TCartaFreteEdoc::imprimirCartasFreteImpressas(bool imprimir) { imprimeRelatorio(Q_CartaFreteImpressa, imprimir); }

void TCartaFreteEdoc::imprimeRelatorio(db::Query& cartas, bool imprimir) {
    // The choice is made by the address of the query, so `cartas` has to be one of the two member
    // queries themselves. A copy of Q_CartaFrete would select the pipeline of the letters already
    // printed.
    dadosAtuais_ = &cartas == &Q_CartaFrete ? dadosNovas_.get() : dadosImpressas_.get();
    ppCartaFrete.data = dadosAtuais_;
    if (imprimir) {
        ppCartaFrete.device = QStringLiteral("Printer");
        ppCartaFrete.showPrintDialog = false;
        ppCartaFrete.print();
    } else {
        TF_Preview(&janela_).Execute(ppCartaFrete);
    }
}

// Switches the mark on all three copies at once. The setting stays until the next call, so each
// print path sets it before printing.
void TCartaFreteEdoc::marcaSemValor(bool visivel) {
    for (print::ReportItem* l : pplblSemValor) l->visible = visivel;
}

// --- Incoming invoices ---------------------------------------------------------------------------

void TCartaFreteEdoc::geraNotaEntradaCartaFrete() {
    // Works from the lists left by the last imprimeCartaFrete and does not empty them; the next
    // print run does.
    auto gera = [](double idCte) {
        db::Query bloco(DataBaseName());
        bloco.sql().setText(QStringLiteral("BEGIN\n  ZELTA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);\nEND;"));
        bloco.paramByName(QStringLiteral("id_cte")).setValue(idCte);
        bloco.execSql();
    };
    QList<double> feitos;
    // Letters 10 and 11 of CT-e 7 appear here as two pairs but lead to a single call, because
    // `feitos` remembers the CT-e.
    for (const auto& [carta, cte] : novas_) {
        // The package pays every letter of the CT-e at once.
        if (feitos.contains(cte)) continue;
        gera(cte);
        feitos << cte;
    }
    // A reprinted letter may have had its invoice since the first print, so the package is called
    // only for a letter without one. If letter 20 has an invoice and letter 21 of the same CT-e
    // has none, 20 is passed over and 21 triggers the call. CT-es already handled as new letters
    // are skipped too.
    for (const auto& [carta, cte] : reimpressas_) {
        if (feitos.contains(cte)) continue;
        const bool existe = !db::Query::scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM ZELTA_MAT.NOTA_ENTRADA"
                                                              " WHERE SEQUENCIAL_CARTA_FRETE = :CARTA"),
                                               {{QStringLiteral("CARTA"), carta}}, QVariant(), DataBaseName())
                                 .isNull();
        if (existe) continue;
        gera(cte);
        feitos << cte;
    }
}

// --- The report ----------------------------------------------------------------------------------

void TCartaFreteEdoc::ppCartaFreteBeforePrint(const print::ReportContext& contexto) {
    // Runs for each letter on items that all letters share, so both branches set every title,
    // subtitle and memo; a text left unset would carry over from the letter before. A CIOT made
    // only of spaces counts as absent.
    const QString ciot = contexto.text(QStringLiteral("REGISTRO_CIOT")).trimmed();
    for (print::ReportItem* m : ppMemo) m->text.clear();
    if (!ciot.isEmpty()) {
        const QString texto = QStringList{QString::fromUtf8(kLinhasCiot[0]), QString::fromUtf8(kLinhasCiot[1]),
                                          QStringLiteral("REGISTRO NO CIOT: ") + ciot}
                                  .join(u'\n');
        for (print::ReportItem* m : ppMemo) m->text = texto;
        for (print::ReportItem* t : titulo) t->text = QStringLiteral("CONTRATO DE TRANSPORTES");
        for (print::ReportItem* t : subtitulo) t->text = QStringLiteral("RODOVIÁRIO DE BENS");
    } else {
        // Without a CIOT each of the three copies carries its own notice, whereas with one they
        // all carry the same text.
        ppMemo3->text = QStringLiteral("A T E N Ç Ã O\nVALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS\nEM ATÉ 10 DIAS DA EMISSÃO");
        ppMemo1->text = QStringLiteral("A T E N Ç Ã O\nNO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,\nPLACA E DADOS DO MOTORISTA");
        ppMemo2->text = QStringLiteral("A T E N Ç Ã O\nNÃO VALE PARA RECEBIMENTO DE FRETE");
        for (print::ReportItem* t : titulo) t->text = QStringLiteral("CARTA FRETE");
        for (print::ReportItem* t : subtitulo) t->text.clear();
    }
    verificaCabecalhoCartaFrete(contexto);
}

// The visibility is reset first because the previous letter may have hidden its header or title.
// The reset also stands as the result when the letter has no issuer id, or when the issuer's
// parameter is missing or other than 1: MAX then gives null or that value, and a null converts to
// 0.
void TCartaFreteEdoc::verificaCabecalhoCartaFrete(const print::ReportContext& contexto) {
    // The header as designed, unless the carrier asks for the CIOT rule.
    for (int via = 0; via < 3; ++via) {
        for (print::ReportItem* i : cabecalho[via]) i->visible = true;
        for (print::ReportItem* i : legendasCiot[via]) i->visible = false;
        titulo[via]->visible = true;
    }
    const QVariant emitente = contexto.value(QStringLiteral("EMITENTE_ID_ENTIDADE"));
    if (emitente.isNull()) return;
    const QVariant retirar = db::Query::scalar(
        QStringLiteral("SELECT MAX(RETIRAR_CABECALHO_CARTA_FRETE) FROM ZELTA_VEN.PARAMETROS WHERE SEQUENCIAL_TRANSPORTADORA = :EMITENTE"),
        {{QStringLiteral("EMITENTE"), emitente}}, QVariant(), DataBaseName());
    if (retirar.toInt() == 1)
        exibirCabecalhoCartaFrete(!contexto.text(QStringLiteral("REGISTRO_CIOT")).trimmed().isEmpty());
}

// Used only for carriers with the parameter set to 1. With a CIOT the issuer header and the CIOT
// captions show together; without one both are hidden, which leaves the space blank. The large
// title is hidden either way, while the subtitle keeps its own visibility.
void TCartaFreteEdoc::exibirCabecalhoCartaFrete(bool exibir) {
    for (int via = 0; via < 3; ++via) {
        for (print::ReportItem* i : cabecalho[via]) i->visible = exibir;
        for (print::ReportItem* i : legendasCiot[via]) i->visible = exibir;
        titulo[via]->visible = false;
    }
}

void TCartaFreteEdoc::ppDetailBand7BeforePrint() {
    // Tag 0 means the logo has not been tried yet. The tags are set before loading, so a logo that
    // cannot be read is tried once and not again for every letter.
    if (!ppLogoEmpresa->visible || ppLogoEmpresa->tag != 0) return;
    for (print::ReportItem* l : ppLogo) l->tag = 1;
    try {
        const QImage logo = LogotipoEmpresa();
        // copy() gives each of the three items image data of its own.
        for (print::ReportItem* l : ppLogo) l->image = logo.copy();
    } catch (const std::exception&) {
        // A company without a readable logo prints its letters without one.
    }
}

void TCartaFreteEdoc::montaRelatorio() {
    ppCartaFrete.title = QStringLiteral("Carta Frete");
    ppCartaFrete.marginsMm = QMarginsF(8, 6, 8, 6);
    ppCartaFrete.printIfEmpty = false;
    // A third of the height left between the top and bottom margins, converted from millimetres to
    // points. On a page 842 points high that is (842 - 34) / 3, about 269 per copy, enough for the
    // frame that ends at 260. The two sixes repeat the margins set above and must change with
    // them.
    const double altura = (ppCartaFrete.pageSize().height() - (6 + 6) * 72.0 / 25.4) / 3.0;
    print::Band& banda = ppCartaFrete.detail;
    // One point less than the three copies together keeps the band within the printable height.
    banda.height = altura * 3 - 1;
    banda.beforePrint = [this](print::Band&, const print::ReportContext& contexto) {
        ppDetailBand7BeforePrint();
        ppCartaFreteBeforePrint(contexto);
    };
    for (int via = 0; via < 3; ++via) montaVia(banda, via, altura * via);
}

// One copy of the letter, `topo` points down the page.
void TCartaFreteEdoc::montaVia(print::Band& banda, int via, double topo) {
    // The rotulo and campo helpers take positions relative to the copy and add `topo` themselves;
    // the direct calls on the band must add it by hand. Forgetting it there would draw the item of
    // every copy on top of the first.
    const double w = ppCartaFrete.bandWidth();
    const QString n = via == 0 ? QString() : QString::number(via);
    // Names must differ between copies: "ppTomador" in the first becomes "ppTomador_2" and
    // "ppTomador_3". The logo uses `n` instead, giving "ppLogoEmpresa", "ppLogoEmpresa1" and
    // "ppLogoEmpresa2".
    auto nome = [&](const char* base) { return QString::fromLatin1(base) + (via == 0 ? QString() : QStringLiteral("_%1").arg(via + 1)); };
    QFont pequena(QStringLiteral("DejaVu Sans"), 6), normal(QStringLiteral("DejaVu Sans"), 7), forte(QStringLiteral("DejaVu Sans"), 7, QFont::Bold);
    // Returns a reference to the item in the band, and several callers store its address in
    // members. Those items must therefore stay at the same address while more are added.
    auto rotulo = [&](const char* base, QRectF r, const QString& texto, const QFont& f) -> print::ReportItem& {
        print::ReportItem& i = banda.addLabel(nome(base), r.translated(0, topo), texto);
        i.font = f;
        return i;
    };
    auto campo = [&](const char* base, QRectF r, std::function<QString(const print::ReportContext&)> e) -> print::ReportItem& {
        print::ReportItem& i = banda.addExpression(nome(base), r.translated(0, topo), std::move(e));
        i.font = normal;
        return i;
    };
    // The column name is copied into the returned function, which runs at print time, long after
    // this method has ended.
    auto texto = [](const char* f) { return [f = QString::fromLatin1(f)](const print::ReportContext& c) { return c.text(f); }; };
    auto valor = [](const char* f) { return [f = QString::fromLatin1(f)](const print::ReportContext& c) { return dinheiro(c.value(f)); }; };

    banda.addBox(nome("ppMolduraVia"), QRectF(0, topo + 2, w, 258));
    // Issuer header with its captions.
    ppLogo[via] = &banda.addImage(QStringLiteral("ppLogoEmpresa") + n, QRectF(4, topo + 6, 60, 40), QImage());
    // Everything listed here is shown or hidden as one block by the header rule. The issuer name
    // has to stay at index 1, where the bold font is applied below.
    cabecalho[via] = {ppLogo[via],
                      &campo("ppEmitenteNome", QRectF(70, 6, 250, 10), texto("EMITENTE_NOME")),
                      &rotulo("ppLblCnpj", QRectF(70, 17, 30, 9), QStringLiteral("CNPJ:"), pequena),
                      &campo("ppEmitenteCnpj", QRectF(100, 17, 90, 9), texto("EMITENTE_CNPJ")),
                      &rotulo("ppLblIe", QRectF(195, 17, 20, 9), QStringLiteral("I.E.:"), pequena),
                      &campo("ppEmitenteIe", QRectF(215, 17, 90, 9), texto("EMITENTE_IE")),
                      &rotulo("ppLblEndereco", QRectF(70, 27, 40, 9), QStringLiteral("Endereço:"), pequena),
                      &campo("ppEmitenteEndereco", QRectF(110, 27, 210, 9), texto("EMITENTE_LOGRADOURO_COMPLETO")),
                      &rotulo("ppLblCep", QRectF(70, 37, 40, 9), QStringLiteral("CEP:"), pequena),
                      &campo("ppEmitenteCep", QRectF(110, 37, 210, 9), texto("EMITENTE_CEP_COMPLETO"))};
    cabecalho[via][1]->font = forte;
    legendasCiot[via] = {&rotulo("ppLblAdiantamento", QRectF(330, 6, 140, 10), QStringLiteral("ADIANTAMENTO DE FRETE"), forte),
                         &rotulo("ppLblMotoristaCiot", QRectF(330, 17, 140, 10), QStringLiteral("MOTORISTA"), forte),
                         &rotulo("ppLblRodoviario", QRectF(330, 28, 140, 10), QStringLiteral("RODOVIARIO DE BENS"), forte)};
    for (print::ReportItem* i : legendasCiot[via]) i->visible = false;
    QFont grande(QStringLiteral("DejaVu Sans"), 11, QFont::Bold);
    // Title and subtitle start empty; ppCartaFreteBeforePrint writes them for each letter
    // according to its CIOT.
    titulo[via] = &rotulo(via == 0 ? "pplblcontrato" : "pplblcontratoVia", QRectF(w - 200, 6, 195, 14), QString(), grande);
    titulo[via]->alignment = Qt::AlignRight | Qt::AlignTop;
    subtitulo[via] = &rotulo(via == 0 ? "ppLabel278" : "ppLabel278Via", QRectF(w - 200, 21, 195, 10), QString(), forte);
    subtitulo[via]->alignment = Qt::AlignRight | Qt::AlignTop;
    campo("ppNumeroCarta", QRectF(w - 200, 33, 195, 10), [](const print::ReportContext& c) {
        return QStringLiteral("Nº ") + c.text(QStringLiteral("NUMERO_CARTA_FRETE")) + QStringLiteral("   Emissão: ") +
               c.value(QStringLiteral("DATA_EMISSAO")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }).alignment = Qt::AlignRight | Qt::AlignTop;

    // Parties, cargo and vehicles.
    auto linha = [&](const char* base, double y, const QString& legenda, std::function<QString(const print::ReportContext&)> e) {
        rotulo((std::string(base) + "Lbl").c_str(), QRectF(4, y, 86, 9), legenda, pequena);
        // The value starts at 90 and is w - 300 wide, so it ends at w - 210, ten points short of
        // the money column at w - 200. With w = 550 it runs from 90 to 340 and the money starts at
        // 350.
        const double largura = w - 300;
        auto ajustada = std::make_shared<std::function<QString(const print::ReportContext&)>>(std::move(e));
        // Text and font come from two separate calls to ajustaLinha, so both must receive the same
        // font and width or the text could be cut for a size other than the one drawn. The
        // captures are by value because both functions run after this method's locals are gone.
        print::ReportItem& i =
            campo(base, QRectF(90, y, largura, 9), [ajustada, normal, largura](const print::ReportContext& c) {
                return ajustaLinha((*ajustada)(c), normal, largura).texto;
            });
        i.beforePrint = [ajustada, normal, largura](print::ReportItem& item, const print::ReportContext& c) {
            item.font = ajustaLinha((*ajustada)(c), normal, largura).fonte;
        };
    };
    linha("ppTomador", 52, QStringLiteral("Tomador:"), [](const print::ReportContext& c) {
        return c.text(QStringLiteral("TOMADOR_NOME")) + QStringLiteral(" - ") + c.text(QStringLiteral("TOMADOR_CNPJ")) +
               QStringLiteral(" - ") + c.text(QStringLiteral("TOMADOR_CIDADE")) + u'/' + c.text(QStringLiteral("TOMADOR_UF"));
    });
    linha("ppSubcontratado", 63, QStringLiteral("Contratado:"), [](const print::ReportContext& c) {
        return c.text(QStringLiteral("SUBCONTRATADO_NOME")) + QStringLiteral(" - CPF/CNPJ ") +
               c.text(QStringLiteral("SUBCONTRATADO_CPF_CNPJ")) + QStringLiteral(" - ") + c.text(QStringLiteral("SUBCONTRATADO_CIDADE")) +
               u'/' + c.text(QStringLiteral("SUBCONTRATADO_UF"));
    });
    linha("ppMotorista", 74, QStringLiteral("Motorista:"), [](const print::ReportContext& c) {
        return c.text(QStringLiteral("MOTORISTA_NOME")) + QStringLiteral(" - CPF ") + c.text(QStringLiteral("MOTORISTA_CPF")) +
               QStringLiteral(" - RG ") + c.text(QStringLiteral("MOTORISTA_RG")) + QStringLiteral(" - CNH ") +
               c.text(QStringLiteral("MOTORISTA_CNH")) + QStringLiteral(" - Fone ") + c.text(QStringLiteral("MOTORISTA_FONE"));
    });
    linha("ppExpedidor", 85, QStringLiteral("Remetente:"), texto("EXPEDIDOR"));
    linha("ppRecebedor", 96, QStringLiteral("Destinatário:"), texto("RECEBEDOR"));
    linha("ppCarga", 107, QStringLiteral("Carga:"), [](const print::ReportContext& c) {
        return c.text(QStringLiteral("PRODUTO_PREDOMINANTE")) + QStringLiteral(" - ") + c.text(QStringLiteral("QUANTIDADE_CARGA")) +
               QStringLiteral(" - Valor R$ ") + dinheiro(c.value(QStringLiteral("VALOR_TOTAL_CARGA")));
    });
    // This line queries the database whenever it is evaluated, once for the text and again for the
    // font, in each copy.
    linha("ppNotas", 118, QStringLiteral("Notas Fiscais:"),
          [](const print::ReportContext& c) { return notasDoCTe(c.value(QStringLiteral("ID_CTE"))); });
    linha("ppVeiculos", 129, QStringLiteral("Veículos:"), [](const print::ReportContext& c) {
        QStringList placas;
        // A vehicle without a plate is left out together with its state, so a letter with one
        // vehicle prints a single "plate/UF" and no stray separator.
        for (const char* p : {"VEICULO1", "VEICULO2"}) {
            const QString placa = c.text(QString::fromLatin1(p) + QStringLiteral("_PLACA"));
            if (!placa.isEmpty()) placas << placa + u'/' + c.text(QString::fromLatin1(p) + QStringLiteral("_UF"));
        }
        return placas.join(QStringLiteral("   "));
    });
    linha("ppEmitidoPor", 140, QStringLiteral("Emitido por:"), texto("FUNCINARIO"));

    // The money of the letter.
    const double x = w - 200;
    // The rows between the total and the balance are exactly the amounts the query subtracts for
    // SALDO_RECEBER, so the printed column adds up. A deduction added to one has to be added to
    // the other.
    const std::pair<const char*, const char*> valores[] = {
        {"Total do Frete", "TOTAL_SUBCONTRATACAO"}, {"(-) Adiantamento", "SUBCONTRATADO_ADIANTAMENTO"},
        {"(-) Pedágio", "VALOR_PEDAGIO"},           {"(-) INSS", "VALOR_INSS"},
        {"(-) SEST/SENAT", "VALOR_SISTSENAT"},      {"(-) IRRF", "VALOR_IRRF"},
        {"(-) Seguro", "VALOR_SEGURO"},             {"Saldo a Receber", "SALDO_RECEBER"},
    };
    // Starts at the height of the first party line and uses the same 11 point step, so the rows
    // align across the page; the eighth, the balance, falls at 129 beside the vehicles.
    double y = 52;
    for (const auto& [legenda, coluna] : valores) {
        rotulo((std::string("ppLbl") + coluna).c_str(), QRectF(x, y, 100, 9), QString::fromUtf8(legenda), pequena);
        campo(("pp" + std::string(coluna)).c_str(), QRectF(x + 100, y, 95, 9), valor(coluna)).alignment = Qt::AlignRight | Qt::AlignTop;
        y += 11;
    }

    // Attention memo, signature line and the "Sem Valor" mark.
    ppMemo[via] = &banda.addMemo(QStringLiteral("ppMemo%1").arg(via + 1), QRectF(4, topo + 156, 300, 40), QString(), false);
    ppMemo[via]->font = forte;
    ppMemo[via]->wordWrap = true;
    banda.addLine(nome("ppAssinatura"), QPointF(w - 230, topo + 225), QPointF(w - 10, topo + 225));
    rotulo("ppLblAssinatura", QRectF(w - 230, 227, 220, 9), QStringLiteral("Assinatura do Motorista"), pequena).alignment =
        Qt::AlignHCenter | Qt::AlignTop;
    pplblSemValor[via] = &banda.addLabel(QStringLiteral("pplblSemValor%1").arg(via + 1), QRectF(w / 2 - 150, topo + 90, 300, 50),
                                         QStringLiteral("SEM VALOR"));
    pplblSemValor[via]->font = QFont(QStringLiteral("DejaVu Sans"), 36, QFont::Bold);
    // An alpha of 110 out of 255 keeps the mark translucent, so the lines it crosses remain
    // readable.
    pplblSemValor[via]->color = QColor(200, 0, 0, 110);
    pplblSemValor[via]->alignment = Qt::AlignCenter;
    // Hidden until marcaSemValor turns it on for a reprint.
    pplblSemValor[via]->visible = false;
}

} // namespace zelta
