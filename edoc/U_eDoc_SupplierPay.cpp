/*
 * Runs the Supplier Pay steps around an NF-e send by calling database package procedures note by
 * note, and installs them on the window. Apart from cancellation, which receives one note id,
 * these steps work on the notes stored under key 1 of ZELTA.CLAUSULA_IN, so that selection must be
 * filled first. Validation and cancellation raise their errors and stop the action; billing and
 * bank-slip requests log them in red and go on with the next note. Helpers for SEFAZ replies, the
 * taxable-unit print mode, the return log and the commitment term sit alongside.
 */
#include "edoc/U_eDoc_SupplierPay.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_ImprimeDocumento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QColor>

namespace zelta {

namespace {

const QColor verde(0, 128, 0);

struct NotaSupplier {
    double id = 0;
    QString documento;
};

// Copies the whole result into a list before returning, so the query is finished before a caller
// runs the first procedure. Pass 0 for the selected Supplier Pay notes in whatever situation, 1
// for the billable ones only.
QList<NotaSupplier> notasSupplierPay(int filtrarAutorizada) {
    db::Query q(DataBaseName(), QStringLiteral("Q_SupplierPayClientes"));
    q.open(sqlSupplierPayClientes(), {{QStringLiteral("filtrarAutorizada"), filtrarAutorizada}});
    QList<NotaSupplier> notas;
    for (q.first(); !q.eof(); q.next())
        notas.append({q.fieldByName("ID_NOTA_FISCAL").asFloat(),
                      q.fieldByName("DOCUMENTO").asString()});
    return notas;
}

// The procedure name is placed into the text because PL/SQL cannot bind an identifier, so pass
// only fixed names; the note id is bound. The block issues no COMMIT of its own.
void executaSupplierPay(const QString& procedimento, double idNota) {
    db::Query bloco(DataBaseName());
    bloco.sql().setText(QStringLiteral("BEGIN ZELTA_VEN.PKG_SUPPLIER_PAY.%1(:p_id_nota_fiscal); END;").arg(procedimento));
    bloco.paramByName(QStringLiteral("p_id_nota_fiscal")).setValue(idNota);
    bloco.execSql();
}

QString traduzido(const std::exception& e) { return TraduzMensagemErro(ui::exceptionMessage(e)); }

} // namespace

// The shared part ends inside its WHERE clause, which is why each branch goes on with AND. The
// customer test, FORMA_ANALISE_CREDITO = 2, therefore holds in all branches.
QString sqlSupplierPayClientes() {
    // The three cases of the billable list share the selection and the customer test.
    static const QString base = QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NS.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO"
        "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.PEDIDO P,"
        "       ZELTA_FIN.CLIENTE C, ZELTA_FIN.TIPO_ANALISE_CREDITO T"
        " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
        "   AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
        "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        "   AND T.FORMA_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO"
        "   AND C.FORMA_ANALISE_CREDITO = 2");
    // The parameter switches branches on and off. With 0 only the first one returns rows, with no
    // test of the situation. With 1, a note in "A" qualifies under each emission form, a null form
    // counting as 1, whereas a note in "P" qualifies only with form 5 and SUPPLIER_ENVIO_NFE_FSDA
    // = 1. So a "P" note of form 5 whose flag is null is left out.
    return QStringLiteral("SELECT DISTINCT ID_NOTA_FISCAL, DOCUMENTO FROM (") + base +
           QStringLiteral("   AND :filtrarAutorizada = 0"
                          " UNION ") +
           base +
           QStringLiteral("   AND :filtrarAutorizada = 1 AND NF.SITUACAO = 'A' AND NVL(NF.FORMA_EMISSAO, 1) <> 5"
                          " UNION ") +
           base +
           QStringLiteral("   AND :filtrarAutorizada = 1 AND NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 5"
                          "   AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0"
                          " UNION ") +
           base +
           QStringLiteral("   AND :filtrarAutorizada = 1 AND NF.SITUACAO IN ('P', 'A') AND NF.FORMA_EMISSAO = 5"
                          "   AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 1"
                          ") ORDER BY ID_NOTA_FISCAL");
}

// The first failure ends the loop: notes before it have been revalidated, notes after it are not
// tried.
void supplierPayValidarPreAutorizacoes(TF_eDoc& janela) {
    for (const NotaSupplier& nota : notasSupplierPay(0)) {
        janela.exibirLog(QStringLiteral("Supplier Pay - Validando Pré-Autorizações...") + nota.documento);
        try {
            executaSupplierPay(QStringLiteral("REVALIDARPREAUTORIZACAO"), nota.id);
        } catch (const std::exception& e) {
            // Raised again with the translated message, so the send that runs this step stops.
            throw Exception(traduzido(e));
        }
        janela.exibirLog(QString(), verde);
        janela.exibirLog(QStringLiteral("Supplier Pay - Pré-Autorizações - Ok"), verde);
    }
}

// A failure here does not reach the caller. The note is handed to setarSituacaoNFeProcessamento,
// the error goes to the log, and the remaining notes are still billed.
void supplierPayEnviarFaturamento(TF_eDoc& janela) {
    for (const NotaSupplier& nota : notasSupplierPay(1)) {
        janela.exibirLog(QStringLiteral("Supplier Pay - Enviando Faturamento ...") + nota.documento);
        try {
            executaSupplierPay(QStringLiteral("ENVIARFATURAMENTO"), nota.id);
            janela.exibirLog(QStringLiteral("Supplier Pay - Faturamento OK"), verde);
        } catch (const std::exception& e) {
            // The billing error is kept before the situation is changed. If that change fails too,
            // its message is added on a new line instead of hiding the first one.
            QString texto = traduzido(e);
            try {
                setarSituacaoNFeProcessamento(nota.id);
            } catch (const std::exception& e2) {
                texto += QStringLiteral("\r") + traduzido(e2);
            }
            janela.exibirLog(texto, Qt::red);
        }
    }
}

// Reads the billable list again, so it sees situations that have changed since the billing step. A
// failed request is only logged and leaves the note's situation alone.
void supplierPaySolicitarBoletos(TF_eDoc& janela) {
    for (const NotaSupplier& nota : notasSupplierPay(1)) {
        janela.exibirLog(QStringLiteral("Supplier Pay - Solicitando Boletos ...") + nota.documento);
        try {
            executaSupplierPay(QStringLiteral("SOLICITARBOLETOS"), nota.id);
            janela.exibirLog(QStringLiteral("Supplier Pay - Boletos Ok"), verde);
        } catch (const std::exception& e) {
            janela.exibirLog(traduzido(e), Qt::red);
        }
    }
}

// Acts only on a cancelled note whose order has a Supplier Pay transaction code and whose
// SUPPLIER_PAY_DATA_CANCELADA is still empty. Other notes return without a log line, so a note
// that already has that date is not requested twice.
void supplierPayCancelarNota(TF_eDoc& janela, double idNota) {
    db::Query q(DataBaseName(), QStringLiteral("Q_SupplierNotaCancelamento"));
    q.open(QStringLiteral("SELECT NF.ID_NOTA_FISCAL"
                          "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C"
                          " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal"
                          "   AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
                          "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
                          "   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL"
                          "   AND NF.DATA_CANCELAMENTO IS NOT NULL"
                          "   AND NF.SUPPLIER_PAY_DATA_CANCELADA IS NULL"
                          "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
                          "   AND C.FORMA_ANALISE_CREDITO = 2"),
           {{QStringLiteral("id_nota_fiscal"), idNota}});
    if (q.isEmpty()) return;
    janela.exibirLog(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."));
    try {
        // Declared inside the try so that on an error it is destroyed before the handler runs; the
        // situation change there comes after this transaction has ended.
        db::Transaction transacao(q.database());
        executaSupplierPay(QStringLiteral("CANCELARFATURAMENTO"), idNota);
        transacao.commit();
        q.close();
        janela.exibirLog(QStringLiteral("Supplier Pay - Cancelamento Ok"), verde);
    } catch (const std::exception& e) {
        const QString texto = traduzido(e);
        setarSituacaoNFeProcessamento(idNota);
        // Unlike a billing error, this one is raised after the note's situation is set, so the
        // resolve stops with the translated text.
        throw Exception(texto);
    }
}

// Needs both the word, in upper or lower case, and one of the two codes. The word alone gives
// false and logs nothing; when both codes appear, 108 wins because it is tested first.
bool servicoSefazParalisado(TF_eDoc& janela, const QString& resposta) {
    const bool paralisado = resposta.toUpper().contains(QStringLiteral("PARALISADO"));
    if (paralisado && resposta.contains(QStringLiteral("108"))) {
        janela.exibirLog(QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente"), Qt::red);
        return true;
    }
    if (paralisado && resposta.contains(QStringLiteral("109"))) {
        janela.exibirLog(QStringLiteral("SEFAZ: Serviço paralizado sem Previsão"), Qt::red);
        return true;
    }
    return false;
}

// Drops the first nine characters and keeps the rest up to and including the closing tag. With the
// tag at position 100 of the rest, the result has 100 + 16 = 116 characters. Without the tag it is
// at most the first 15 characters of the rest, and a reply of nine characters or fewer gives an
// empty text.
QString extrairProcEventoCTe(const QString& resposta) {
    static const QString fim = QStringLiteral("</procEventoCTe>");
    const QString resto = resposta.mid(9);
    const int pos = resto.indexOf(fim);
    return pos < 0 ? resto.left(15) : resto.left(pos + fim.size());
}

void configurarImpressaoUnidadeTributada(TF_eDoc& janela) {
    // NVL makes two missing units count as equal, and a missing unit against "KG" as different.
    const int diferentes =
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.ITEM_NOTA I"
                                         " WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                                         "   AND NVL(I.UNIDADE_COMERCIAL, ' ') <> NVL(I.UNIDADE_TRIBUTAVEL, ' ')"),
                          {}, 0, DataBaseName())
            .toInt();
    // One differing item is enough to set the mode for the whole selection. The 0 is sent as well,
    // so a 1 left by an earlier print does not carry over.
    QString flag = diferentes > 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (NomeBancoDados().compare(QStringLiteral("WDXBEEF"), Qt::CaseInsensitive) == 0) flag = QStringLiteral("1");
    const QString resposta =
        janela.conexaoManager.get(QStringLiteral("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=") + flag);
    janela.conexaoManager.validaException(resposta);
}

// Gives 0 for a note that is not found: 0.0 is the default passed, and a null value converts to 0
// too.
double empresaNotaFiscal(double idNota) {
    return db::Query::scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                             {{QStringLiteral("ID"), idNota}}, 0.0, DataBaseName())
        .toDouble();
}

// The COMMIT ends the open transaction of the session it runs on, not just this insert, so call it
// where pending work may be kept. Database errors in the block are swallowed by its own handler,
// other failures by the catch.
void Registra_Log_Retorno(const QString& form, const QString& action, const QString& observacao) {
    try {
        db::Query bloco(DataBaseName());
        bloco.sql().setText(QStringLiteral("BEGIN\n"
                                           "  INSERT INTO ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                                           "  VALUES (USER, SYSDATE, :p_form, :p_action, :p_observacao);\n"
                                           "  COMMIT;\n"
                                           "EXCEPTION WHEN OTHERS THEN NULL;\n"
                                           "END;"));
        bloco.paramByName(QStringLiteral("p_form")).setValue(form);
        bloco.paramByName(QStringLiteral("p_action")).setValue(action);
        bloco.paramByName(QStringLiteral("p_observacao")).setValue(observacao);
        bloco.execSql();
    } catch (const std::exception&) {
        // The return log never stops the work it records.
    }
}

void btnTermoCompromissoClick(TF_eDoc& janela) {
    const QVariant modelo = db::Query::scalar(
        QStringLiteral("SELECT ID_DOCUMENTO_TERMO_COMPROMISSO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), janela.codigoEmpresaJanela()}}, QVariant(), DataBaseName());
    // Checked before the loads are read. The warning has already told the user what to set up, so
    // Abort ends the action without a further message.
    if (modelo.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos "
                                               "Parâmetros Comerciais aba Faturamento. Verifique!"),
                                ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    // The loads of the selection (key 1, filled by the action), one per line.
    db::Query romaneios(DataBaseName());
    romaneios.open(QStringLiteral("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA NS"
                                  " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                                  "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"
                                  " ORDER BY NS.SEQUENCIAL_ROMANEIO"));
    QStringList cargas;
    // The cast to an integer keeps the number in plain digits; QString::number on a double would
    // turn 1234567 into 1.23457e+06.
    for (romaneios.first(); !romaneios.eof(); romaneios.next())
        cargas << QString::number(qint64(romaneios.fieldByName("SEQUENCIAL_ROMANEIO").asFloat()));
    // Selected notes without a load lead to no document and no message.
    if (cargas.isEmpty()) return;
    TF_ImprimeDocumento documento;
    // All loads go into a single parameter of one document: loads 12 and 15 become "12" and "15"
    // on separate lines.
    documento.ImprimeDocumentoSemTela({{QStringLiteral("SEQUENCIAL_ROMANEIO"), cargas.join(QStringLiteral("\r\n"))}},
                                      documento.B_Visualiza, modelo.toDouble());
}

// Until this runs, these steps are empty on the window and are skipped. The term's routine ignores
// the query it is given, because btnTermoCompromissoClick reads the selection from key 1 itself.
void InstalaSupplierPay(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::TermoCompromisso,
                            [](TF_eDoc& j, db::Query&) { btnTermoCompromissoClick(j); });
    TPassosEnvioNFe& passos = janela.passosEnvioNFe;
    passos.supplierPayValidarPreAutorizacoes = supplierPayValidarPreAutorizacoes;
    passos.supplierPayEnviarFaturamento = supplierPayEnviarFaturamento;
    passos.supplierPaySolicitarBoletos = supplierPaySolicitarBoletos;
    passos.supplierPayCancelarNota = supplierPayCancelarNota;
    passos.configurarImpressaoUnidadeTributada = configurarImpressaoUnidadeTributada;
}

} // namespace zelta
