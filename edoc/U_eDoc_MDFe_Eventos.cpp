/*
 * Carries out the MDF-e page's actions on manifests that already exist: cancelling, closing,
 * adding a driver, resending e-mail, editing observations and previewing the PDF.
 * InstalaEventosMDFe ties each action to the window, which hands over the ticked rows as a query;
 * these are copied into plain records and the work then runs manifest by manifest. Cancelling and
 * closing share one path: read the row again, mark it 'P', post to the manager, then record the
 * outcome or put the row back to 'A'. The page's checks stop an action by raising Abort after
 * their own warning, so the handlers here pass Abort on without logging it. Other failures of
 * cancelling, closing and e-mail end up as red lines in the progress log.
 */
#include "edoc/U_eDoc_MDFe_Eventos.h"
#include "platform/net/OwedCall.h"

#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDocTX2MDFe.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_EditorObservacao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QDateTime>
#include <cstdlib>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

// The MDF-e page's events (cancel, close, driver), e-mail, observations and
// DAMDFE preview.

namespace zelta {

namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);
// Shown by both the cancellation and the e-mail checks when nothing is ticked; the observations
// and preview checks have texts of their own.
const QString kSelecione = QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! ");

// Keeps the "mdfe" prefix in one place: callers give only the operation, such as "cancela",
// "encerra", "inccond", "email" or "imprime".
QString caminho(const QString& operacao) { return TConexaoManagerEdoc::caminho(QStringLiteral("mdfe"), operacao); }

// A copy of one ticked row, taken when the list is read. It does not follow later changes in the
// database, which is why cancelling and closing use only the id and read the situation again.
struct LinhaMDFe {
    double id = 0;
    QString numero, situacao, chave;
    // 1 is normal emission. previewMDFe tests for "not 1", so a record that kept this default
    // would be printed only on the strength of its situation.
    int forma = 1;
};

// Returns the rows in query order, and an empty list for a closed query, so callers need a single
// isEmpty() test for "nothing ticked". Only the key is trimmed; the situation is compared exactly
// as stored.
QList<LinhaMDFe> linhas(db::Query& selecao) {
    QList<LinhaMDFe> l;
    if (!selecao.active()) return l;
    for (int i = 0; i < selecao.rowCount(); ++i)
        l << selecao.atRow(i, [&] {
            return LinhaMDFe{selecao.fieldByName("ID_MDFE").asFloat(),
                             selecao.fieldByName("NUMERO_MDFE").asString(),
                             selecao.fieldByName("SITUACAO_MDFE").asString(),
                             selecao.fieldByName("CHAVE_ACESSO").asString().trimmed(),
                             int(selecao.fieldByName("FORMA_EMISSAO").asInteger())};
        });
    return l;
}

// The session's offset from UTC as the tax authority reads it ("-03:00").

} // namespace

// Q_CancelamentoMDFe and Q_EncerramentoMDFe.
void abreCancelamento(db::Query& q, double idMdfe) {
    // DATA_HORA_EVENTO is built by the database at the moment of opening: date, "T", time and the
    // bound offset, giving the shape YYYY-MM-DDTHH:MI:SS-03:00. Time spent between this call and
    // the post is not reflected in it, so open the query right before the event.
    q.open(
        QStringLiteral(
            R"SQL(SELECT M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO,
       M.EMITENTE_CNPJ CNPJ, NVL(M.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_MDFE,
       TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || :FUSO DATA_HORA_EVENTO
  FROM ZELTA_FIS.MDFE M
 WHERE M.ID_MDFE = :ID_MDFE)SQL"),
        {{QStringLiteral("FUSO"), fusoHorarioSessao()}, {QStringLiteral("ID_MDFE"), idMdfe}});
}
void abreEncerramento(db::Query& q, double idMdfe) {
    // Serves the driver event as well as the closing, since both need the key, the protocol and
    // the event time. The closing date is the stored one when there is one and otherwise today's,
    // already as YYYY-MM-DD text for the manager.
    q.open(QStringLiteral(
               R"SQL(SELECT M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ,
       TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || :FUSO DATA_HORA_EVENTO,
       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE,
       M.NUMERO_PROTOCOLO, M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO
  FROM ZELTA_FIS.MDFE M
 WHERE M.ID_MDFE = :ID_MDFE)SQL"),
           {{QStringLiteral("FUSO"), fusoHorarioSessao()}, {QStringLiteral("ID_MDFE"), idMdfe}});
}

namespace {

// Reads from the query's current row, so the query must be open and, for a result that matters,
// checked with isEmpty() first.
QString campo(const db::Query& q, const char* nome) { return q.fieldByName(nome).asString(); }

} // namespace

// The way back from the 'P' mark: used when a cancellation is refused, when a closing is refused,
// and when the manager still reports 'A' after a closing was asked for.
void situacaoAutorizadaDeVolta(double idMdfe) {
    // Only from the event's own processing mark: a manifest another clerk
    // closed or cancelled meanwhile keeps what he made of it.
    executaGravacao(QStringLiteral("Problemas ao setar a MDFe para Autorizada\r"), [&](db::Query& q) {
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = :p_id_mdfe AND SITUACAO_MDFE = 'P'"));
        q.paramByName(QStringLiteral("p_id_mdfe")).setValue(idMdfe);
        q.execSql();
        // The count asks by id alone, without the 'P' condition of the update. A manifest that
        // meanwhile became 'C' gives 0 rows updated against a count of 1, which tells it apart
        // from a manifest that no longer exists (0 and 0).
        db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :p_id_mdfe"),
                           {{QStringLiteral("p_id_mdfe"), idMdfe}});
    });
}

namespace {

// The tax authority answered and refused: what it said, not a lost request.
class RecusaCancelamento : public Exception {
public:
    using Exception::Exception;
};

} // namespace

// --- Cancellation --------------------------------------------------------------------------

void validarSelecaoCancelamentoMDFe(TF_eDoc& janela, db::Query& selecao) {
    // Clears what an earlier cancellation left in the window before any check runs. cancelarMDFe
    // decides by these data after its dialog, so old values must not look like a fresh
    // confirmation.
    janela.dadosCancelamento(QString(), QString(), false, 0, 0, 0);
    const QList<LinhaMDFe> l = linhas(selecao);
    QStringList recusadas;
    for (const LinhaMDFe& x : l)
        if (!x.situacao.startsWith(u'A') && !x.situacao.startsWith(u'E')) recusadas << x.numero;
    // The numbers are collected before the warning, so one message names every refused manifest.
    // An empty selection gives no refusals and falls through to the next check.
    if (!recusadas.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + recusadas.join(u',') +
                                    QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "),
                                ui::mtWarning, ui::mbOK);
        // Raises Abort, so the routine that called this check never reaches its confirmation
        // question or the cancellation itself.
        zelta::abort();
    }
    if (l.isEmpty()) {
        ui::Dialogs::messageDlg(kSelecione, ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
}

void cancelarMDFe(TF_eDoc& janela, db::Query& selecao) {
    {
        // The dialog lives in its own block and is destroyed before any manifest is handled. Its
        // result is read back through the window's cancellation data, not from the dialog.
        TF_eDocCancelamento dialogo(janela, selecao);
        dialogo.MemoJustificativaCancelamento->clear();
        dialogo.showModal();
    }
    if (!janela.dadosCancelamentoAtuais().cancelamento_nota) return;
    TMDFeEdoc mdfe(janela);
    janela.RichProgresso->clear();
    try {
        mdfe.consultarStatusServicoMDFe();
        // The first exception ends the loop. With three ticked manifests and the second refused,
        // the first stays cancelled, the second goes back to 'A' and the third is never sent. A
        // manifest that is not 'A' only gets a warning and the loop goes on.
        for (const LinhaMDFe& x : linhas(selecao)) cancelarMDFeDocumento(janela, x.id);
        mdfe.remarcarSelecaoMDFe(selecao);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The normal path ticks the selection again after the loop; an exception skips that call,
        // so it is repeated here before the error is shown. Abort leaves without it.
        mdfe.remarcarSelecaoMDFe(selecao);
        janela.exibirLog(QString(), kVermelho);
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

void cancelarMDFeDocumento(TF_eDoc& janela, double idMdfe) {
    db::Query q(DataBaseName());
    abreCancelamento(q, idMdfe);
    // The list may be older than the database, so the situation is read again here. The comparison
    // is exact, and a row that has vanished gets the same warning.
    if (q.isEmpty() || campo(q, "SITUACAO_MDFE") != QLatin1String("A")) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // Marked before the post: if the reply is lost, the manifest stays in processing, where
    // "Resolve" can find out what became of it, instead of appearing as still authorised.
    TMDFeEdoc(janela).setarSituacaoMDFeProcessamento(idMdfe);
    const TF_eDoc::TDadosCancelamento dados = janela.dadosCancelamentoAtuais();
    if (!dados.cancelamento_nota) return;
    janela.exibirLog(QStringLiteral("Configurando Cancelamento..."));
    // Only a RecusaCancelamento brings the manifest back to 'A'. Any other exception, from the
    // post, from validaException or from the write, passes through and leaves it in 'P', because
    // the authority's answer is then not known to be a refusal.
    try {
        // Each value is a field of its own: a justification holding "&" or
        // "=" can no longer spill into the other fields of the event.
        const net::FormFields campos{{QStringLiteral("ChaveNota"), campo(q, "CHAVE_ACESSO")},
                                     {QStringLiteral("Justificativa"), dados.justificativa},
                                     {QStringLiteral("DHEvento"), campo(q, "DATA_HORA_EVENTO")}};
        janela.exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        janela.exibirLog(QStringLiteral("Recebendo Retorno..."));
        // The manager is called with no transaction open; what it accepted is written after.
        const QString resposta = janela.conexaoManager.post(caminho(QStringLiteral("cancela")), campos);
        janela.conexaoManager.validaException(resposta);
        QString cStat;
        // Opened only once the manager has answered. When the reply is a refusal, unwinding
        // destroys this object before the catch block runs, so situacaoAutorizadaDeVolta does its
        // update outside this transaction's scope.
        db::Transaction transacao(q.database());
        validaRetornoCancelamentoMDFe(janela, resposta, cStat, idMdfe);
        transacao.commit();
    } catch (const RecusaCancelamento&) {
        // Refused by the tax authority: the manifest is still authorised.
        situacaoAutorizadaDeVolta(idMdfe);
        throw;
    }
}

void validaRetornoCancelamentoMDFe(TF_eDoc& janela, const QString& resposta, QString& cStat, double idMdfe) {
    // The reply is cut in order: protocol, status code, then the rest as message. With "|" as
    // delimiter, "900|135|Registrado" gives protocol "900", code "135" and message "Registrado".
    // The order of the three calls is the format, so they can't be rearranged.
    TCortaCampos corte(resposta.trimmed(), janela.conexaoManager.delimitador());
    const QString protocolo = corte.proximo().trimmed();
    cStat = corte.proximo().trimmed();
    const QString mensagem = corte.resto().trimmed();
    // Any code other than "135", an empty one included, counts as a refusal and is raised before
    // anything is written. When the message is empty the whole reply is used, so the user sees
    // some text whenever the manager sent any. cStat is already filled for the caller by then.
    if (cStat != QLatin1String("135")) throw RecusaCancelamento(mensagem.isEmpty() ? resposta.trimmed() : mensagem);
    TMDFeEdoc(janela).gravarEventoCancelamentoMDFe(idMdfe, protocolo, janela.dadosCancelamentoAtuais().justificativa,
                                                   QString(), QString(), false);
    janela.exibirLog(QString(), kVerde);
    janela.exibirLog(mensagem, kVerde);
}

// --- Closing ---------------------------------------------------------------------------------

void encerrarFacade(TF_eDoc& janela, db::Query& selecao) {
    // The page may have changed by the time the action arrives; on another page nothing is asked
    // and nothing happens.
    if (!janela.abaMDFeAtiva()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    janela.RichProgresso->clear();
    janela.habilitarBotoes(false);
    // Gives the buttons back on every way out, including the rethrown Abort and an exception
    // raised inside the handler below.
    auto reabilita = qScopeGuard([&janela] { janela.habilitarBotoes(true); });
    try {
        encerrarMDFe(janela, selecao);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // encerrarMDFe ticks the selection again only when its loop finishes, so after an error it
        // has to be done here.
        TMDFeEdoc(janela).remarcarSelecaoMDFe(selecao);
        janela.exibirLog(QString(), kVermelho);
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

// Stops at the first closing that raises; the manifests after it are not sent. One that is not 'A'
// is only warned about and skipped.
void encerrarMDFe(TF_eDoc& janela, db::Query& selecao) {
    TMDFeEdoc mdfe(janela);
    mdfe.consultarStatusServicoMDFe();
    for (const LinhaMDFe& x : linhas(selecao)) encerrarMDFeDocumento(janela, x.id);
    mdfe.remarcarSelecaoMDFe(selecao);
}

void encerrarMDFeDocumento(TF_eDoc& janela, double idMdfe) {
    db::Query q(DataBaseName());
    // The row is read before the mark below. The fields sent to the manager come from this
    // reading, while the situation in the database has already moved on to 'P'.
    abreEncerramento(q, idMdfe);
    if (q.isEmpty() || campo(q, "SITUACAO_MDFE") != QLatin1String("A")) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    janela.exibirLog(QStringLiteral("Configurando Encerramento..."));
    // The manifest is marked in processing (committed) before the manager is
    // asked: a closing whose reply is lost leaves it there for "Resolve",
    // which asks the manager, and "Encerra" refuses it, never sending a second
    // closing event. A refusal puts it back as authorised.
    TMDFeEdoc mdfe(janela);
    const QString chave = campo(q, "CHAVE_ACESSO").trimmed();
    // Shared by the steps below: call fills it, record decides by it, and exibirRetornoMDFe shows
    // it at the end. The steps hold references to this and other locals, so passos must not be
    // kept beyond this function.
    TRetornoManager r;
    net::OwedCall passos;
    passos.subject = QStringLiteral("O encerramento da MDFe");
    passos.databaseName = DataBaseName();
    // The reply is read back from the manager by key before it is written.
    passos.asksOnTheWay = true;
    passos.mark = [&] { mdfe.setarSituacaoMDFeProcessamento(idMdfe); };
    passos.unmark = [&] { situacaoAutorizadaDeVolta(idMdfe); };
    // Tells a refusal from a lost request: only the manager's own exception type counts. The cast
    // works on a pointer, so another type, such as a network failure, yields null and false
    // instead of raising, and the manifest is left in 'P'.
    passos.refused = [](const std::exception& e) { return dynamic_cast<const EManagerEdoc*>(&e) != nullptr; };
    passos.call = [&] {
        // The manifest is closed where its issuer is.
        const net::FormFields campos{{QStringLiteral("ChaveNota"), chave},
                                     {QStringLiteral("DHEvento"), campo(q, "DATA_HORA_EVENTO")},
                                     {QStringLiteral("NumProtocolo"), campo(q, "NUMERO_PROTOCOLO")},
                                     {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                                     {QStringLiteral("DataEncerramento"), campo(q, "DATA_ENCERRAMENTO_MDFE")},
                                     {QStringLiteral("CodUfEncerramento"), campo(q, "EMITENTE_UF_CODIGO_IBGE")},
                                     {QStringLiteral("CodMunicipioEncerramento"), campo(q, "EMITENTE_MUNICIPIO_CODIGO")}};
        janela.exibirLog(QStringLiteral("Carregando dados Encerramento..."));
        janela.exibirLog(QStringLiteral("Recebendo Retorno..."));
        const QString resposta = janela.conexaoManager.post(caminho(QStringLiteral("encerra")), campos);
        janela.conexaoManager.validaException(resposta);
        janela.exibirLog(resposta, kVermelho);
        janela.exibirLog(QStringLiteral("Processando retorno..."));
        // The text answered to the closing is only logged. The situation that record acts on comes
        // from this consultation by key, so what gets written is the state the manager holds.
        r = mdfe.consultarMDFePorChave(chave, idMdfe);
    };
    passos.record = [&] {
        // Closed: written; still authorised at the manager: back to "A";
        // anything else stays in processing for "Resolve".
        if (r.situacao == QLatin1String("E"))
            mdfe.setarSituacaoMDFeEncerrado(r);
        else if (r.situacao == QLatin1String("A"))
            situacaoAutorizadaDeVolta(idMdfe);
    };
    try {
        // The reply is shown only when all steps went through; an exception jumps over that line,
        // since r may then still be empty.
        net::callOwed(passos);
        mdfe.exibirRetornoMDFe(r);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
                                               "vermelho no campo \"Progresso\" !"),
                                ui::mtError, ui::mbOK);
        // Raised again on purpose: encerrarFacade ends the loop with it, ticks the selection again
        // and writes the message in red, which is the text the dialog just pointed to.
        throw;
    }
}

// --- Driver ------------------------------------------------------------------------------------

QVariant pesquisarCondutor() {
    // The search wraps the statement, so it orders by the column's title.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // Lists only employees whose function is the driver function set in the configuration. ROWNUM
    // = 1 keeps the subquery to a single row, as "=" requires; if that setting is null or the
    // table is empty, the comparison matches nobody and the search comes up empty.
    return F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT F.CODIGO_FUNCIONARIO \"Código\", E.CPF_CNPJ \"CPF\", E.NOME \"Nome\""
            "  FROM ZELTA_RH.FUNCIONARIO F, ZELTA_VEN.ENTIDADE E"
            " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE"
            "   AND F.CODIGO_FUNCAO = (SELECT C.CODIGO_FUNCAO_MOTORISTA FROM ZELTA.CONFIG_ZELTA C WHERE ROWNUM = 1)"),
        1, 3, 3, pgWordSearch, QStringLiteral("Código"));
}

void btnInserirCondutorClick(TF_eDoc& janela, db::Query& selecao, const TEnviaCondutorMDFe& envia) {
    const QVariant codigo = pesquisarCondutor();
    // An invalid or null value means no driver was chosen, and the action ends without a message.
    if (!codigo.isValid() || codigo.isNull()) return;
    inserirCondutorMDFe(janela, selecao, codigo, envia);
}

void inserirCondutorMDFe(TF_eDoc& janela, db::Query& selecao, const QVariant& codigo, const TEnviaCondutorMDFe& envia) {
    db::Query condutor(DataBaseName(), QStringLiteral("Q_DadosCondutorMDFe"));
    // Read once and reused for every ticked manifest, so all of them receive the same name and
    // CPF.
    condutor.open(QStringLiteral("SELECT E.ID_ENTIDADE, E.CPF_CNPJ, E.NOME"
                                 "  FROM ZELTA_RH.FUNCIONARIO F, ZELTA_VEN.ENTIDADE E"
                                 " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.CODIGO_FUNCIONARIO = :CODIGO"),
                  {{QStringLiteral("CODIGO"), codigo}});
    janela.exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."));
    if (condutor.isEmpty()) {
        janela.exibirLog(QStringLiteral("Condutor ") + codigo.toString() + QStringLiteral("não localizado..."), kVermelho);
        return;
    }
    // The sender used when the caller gives none. A refusal surfaces as the exception of
    // validaException, which keeps the loop below from recording a driver the manager did not
    // accept.
    const TEnviaCondutorMDFe enviaManager = [&janela](db::Query& q, db::Query& c, int sequencia) {
        const net::FormFields campos{{QStringLiteral("ChaveNota"), campo(q, "CHAVE_ACESSO").trimmed()},
                                     {QStringLiteral("DHEvento"), campo(q, "DATA_HORA_EVENTO")},
                                     {QStringLiteral("NumProtocolo"), campo(q, "NUMERO_PROTOCOLO")},
                                     {QStringLiteral("SequenciaEvento"), QString::number(sequencia)},
                                     {QStringLiteral("Documento"), QStringLiteral("ICO")},
                                     {QStringLiteral("NomeCondutor"), c.fieldByName("NOME").asString()},
                                     {QStringLiteral("CPFCondutor"), c.fieldByName("CPF_CNPJ").asString()}};
        janela.conexaoManager.validaException(janela.conexaoManager.post(caminho(QStringLiteral("inccond")), campos));
    };
    // Reopened so that the situations tested below are current; the list may have been loaded well
    // before the driver search was closed.
    selecao.close();
    selecao.open();
    for (const LinhaMDFe& x : linhas(selecao)) {
        // The first manifest not in 'A' ends the whole run. Drivers already accepted for earlier
        // manifests stay recorded, because each one is committed in its own turn.
        if (x.situacao != QLatin1String("A")) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!"),
                ui::mtWarning, ui::mbOK);
            janela.RichProgresso->clear();
            return;
        }
        janela.exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."));
        db::Query q(DataBaseName());
        // Only the key, the protocol and the event time are used from this query; its closing date
        // plays no part in the driver event.
        abreEncerramento(q, x.id);
        janela.exibirLog(QStringLiteral("Carregando dados Condutor..."));
        janela.exibirLog(QStringLiteral("Recebendo Retorno..."));
        // The authority is asked before the write: no transaction waits on it.
        const int sequencia = proximaSequenciaCondutorMDFe(x.id);
        (envia ? envia : enviaManager)(q, condutor, sequencia);
        // The row is written with the same sequence number that was sent.
        // proximaSequenciaCondutorMDFe counts from these rows, so recording another number would
        // throw off the next event.
        db::Transaction transacao(q.database());
        gravarCondutorMDFe(condutor, x.id, sequencia);
        transacao.commit();
    }
}

// The next event number of the manifest: with 1 and 2 stored it gives 3; with no rows MAX is null,
// NVL makes it 0 and the result is 1. The number is taken up only by the insert in
// gravarCondutorMDFe, so two calls before that return the same value.
int proximaSequenciaCondutorMDFe(double idMdfe) {
    return db::Query::scalar(QStringLiteral("SELECT NVL(MAX(SEQUENCIA_EVENTO), 0) + 1 FROM ZELTA_FIS.MDFE_MOTORISTA"
                                            " WHERE ID_MDFE = :ID_MDFE"),
                             {{QStringLiteral("ID_MDFE"), idMdfe}}, 1, DataBaseName())
        .toInt();
}

void gravarCondutorMDFe(db::Query& condutor, double idMdfe, int sequenciaEvento) {
    // A closed or empty driver query writes nothing and raises nothing, so the caller has to check
    // beforehand that the driver exists.
    if (!condutor.active() || condutor.isEmpty()) return;
    db::Query insere(DataBaseName());
    insere.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF,"
        " SEQUENCIA_EVENTO)"
        " VALUES (ZELTA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF, :SEQUENCIA)"));
    insere.paramByName(QStringLiteral("SEQUENCIA")).setValue(sequenciaEvento);
    insere.paramByName(QStringLiteral("ID_MDFE")).setValue(idMdfe);
    // Name and CPF are stored beside the entity's id, so the row keeps what was sent even if the
    // person's registration changes later. Committing is left to the caller.
    insere.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(condutor.fieldByName("ID_ENTIDADE").value());
    insere.paramByName(QStringLiteral("NOME")).setValue(condutor.fieldByName("NOME").value());
    insere.paramByName(QStringLiteral("CPF")).setValue(condutor.fieldByName("CPF_CNPJ").value());
    insere.execSql();
}

// --- E-mail --------------------------------------------------------------------------------------

QString consultaEmailsMDFe() {
    // Gathers the 'FA' addresses of four groups: recipients of the CT-es, recipients of the
    // invoices, recipients typed on lines linked to neither, and the issuer. DISTINCT matters
    // because one recipient often has several documents on the load: five invoices to the same
    // address still give one e-mail.
    return QStringLiteral(R"SQL(SELECT DISTINCT EE.EMAIL
  FROM ZELTA_VEN.ENTIDADE_EMAIL EE
 WHERE EE.TIPO_MAIL = 'FA'
   AND (EE.ID_ENTIDADE IN (SELECT C.ID_ENTIDADE_DESTINATARIO
                             FROM ZELTA_FIS.CTE C, ZELTA_FIS.MDFE_DOCUMENTO D
                            WHERE C.ID_CTE = D.ID_CTE AND D.ID_MDFE = :ID_MDFE)
     OR EE.ID_ENTIDADE IN (SELECT NF.ID_ENTIDADE_DEST
                             FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_FIS.MDFE_DOCUMENTO D
                            WHERE NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL AND D.ID_MDFE = :ID_MDFE)
     OR EE.ID_ENTIDADE IN (SELECT D.DESTINATARIO_ID_ENTIDADE
                             FROM ZELTA_FIS.MDFE_DOCUMENTO D
                            WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL)
     OR EE.ID_ENTIDADE IN (SELECT M.EMITENTE_ID_ENTIDADE FROM ZELTA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE))
)SQL");
}

void verificaSelecaoReenviarEmailMDFe(TF_eDoc&, db::Query& selecao) {
    const QList<LinhaMDFe> l = linhas(selecao);
    QStringList recusadas;
    for (const LinhaMDFe& x : l)
        if (x.situacao != QLatin1String("A") && x.situacao != QLatin1String("C")) recusadas << x.numero;
    // One warning lists all refused numbers. The situation must be exactly 'A' or 'C', so a closed
    // manifest ('E') is refused here.
    if (!recusadas.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Para a(s) mdfe(s) ") + recusadas.join(u',') +
                                    QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                                   "e-mail de MDFes Autorizadas ou Canceladas! "),
                                ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    if (l.isEmpty()) {
        ui::Dialogs::messageDlg(kSelecione, ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
}

void gerenciaReenvioEmailsMDFe(TF_eDoc& janela, db::Query& selecao) {
    // enviarEmailMDFe handles its own errors, so a manifest whose e-mail fails does not keep the
    // next ones from being sent. Only Abort stops the loop.
    for (const LinhaMDFe& x : linhas(selecao)) enviarEmailMDFe(janela, x.chave, x.id, x.numero);
}

void enviarEmailMDFe(TF_eDoc& janela, const QString& chave, double idMdfe, const QString& numero) {
    try {
        janela.exibirLog(QStringLiteral("Configurando envio de email..."));
        janela.exibirLog(QStringLiteral("Carregando parâmetros..."));
        db::Query emails(DataBaseName(), QStringLiteral("Q_MDFeEmail"));
        // The order is added here because the shared statement ends without one. With SELECT
        // DISTINCT, Oracle accepts only selected columns in ORDER BY, so sorting by something else
        // would mean selecting it too.
        emails.open(consultaEmailsMDFe() + QStringLiteral(" ORDER BY EE.EMAIL"),
                    {{QStringLiteral("ID_MDFE"), idMdfe}});
        // One post per address, so recipients are not shown to each other. The try block surrounds
        // the loop: if the second of three addresses fails, the first was sent and the third is
        // not tried. A manifest without addresses posts nothing.
        for (emails.first(); !emails.eof(); emails.next()) {
            const QString endereco = emails.fieldByName("EMAIL").asString();
            const net::FormFields campos{
                {QStringLiteral("EmailDestinatario"), endereco},
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais")},
                {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais")},
                {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
            };
            janela.exibirLog(QStringLiteral("Enviando email..."));
            const QString resposta = janela.conexaoManager.post(caminho(QStringLiteral("email")), campos);
            janela.exibirLog(QStringLiteral("Recuperando retorno..."));
            // Checked before the green line below, so an error text from the manager is never
            // logged as a successful delivery.
            janela.conexaoManager.validaException(resposta);
            janela.exibirLog(resposta + QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + endereco, kVerde);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela.habilitarBotoes(true);
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

// --- Observations ---------------------------------------------------------------------------------

void validarSelecaoObservacaoMDFe(db::Query& selecao) {
    const QList<LinhaMDFe> l = linhas(selecao);
    if (l.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione um mdfe para prosseguir!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    // Every ticked manifest must be in typing ('D'), even though btnObservacaoMDFeClick then edits
    // only the first one.
    for (const LinhaMDFe& x : l)
        if (x.situacao != QLatin1String("D")) {
            ui::Dialogs::messageDlg(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"), ui::mtWarning,
                                    ui::mbOK);
            zelta::abort();
        }
}

// The complementary information of the first ticked manifest, in the
// documents' observation editor (registered by the libraries that carry it).
void btnObservacaoMDFeClick(TF_eDoc& janela, db::Query& selecao) {
    validarSelecaoObservacaoMDFe(selecao);
    const TEditorObservacaoEdoc& editor = EditorObservacaoEdoc();
    if (!editor) throw Exception(QStringLiteral("Atenção! A operação \"Observações\" não está disponível para este documento."));
    // The check above has already aborted on an empty list, so first() has an element; it is
    // copied by value because the list itself is a temporary.
    const LinhaMDFe primeira = linhas(selecao).first();
    db::Query Q_Observacoes(DataBaseName(), QStringLiteral("Q_Observacoes"));
    db::UpdateSQL atualiza(QStringLiteral("UPD_Observacoes"));
    // The alias OBSERVACOES gives the editor a neutral column name, and the update below uses the
    // same name as its parameter. Renaming one without the other breaks the saving.
    Q_Observacoes.sql().setText(QStringLiteral(
        "SELECT M.ID_MDFE, M.INFORMACAO_COMPLEMENTAR OBSERVACOES, 'mdf' TIPO FROM ZELTA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"));
    atualiza.modifySQL().setText(
        QStringLiteral("UPDATE ZELTA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :OBSERVACOES WHERE ID_MDFE = :OLD_ID_MDFE"));
    // Edits are held in memory and written through atualiza, whose WHERE uses the id as it was
    // read (OLD_ID_MDFE). Both objects are locals, so the editor has to be finished with them when
    // it returns.
    Q_Observacoes.setCachedUpdates(true);
    Q_Observacoes.setUpdateObject(&atualiza);
    Q_Observacoes.open({{QStringLiteral("ID_MDFE"), primeira.id}});
    editor(&janela, primeira.situacao, QStringLiteral("mdf"), Q_Observacoes, &janela);
}

// --- Preview ------------------------------------------------------------------------------------------

void previewMDFe(TF_eDoc& janela, db::Query& selecao, const TExportaDAMDFE& exporta) {
    janela.habilitarBotoes(false);
    // Also covers the Abort for an empty selection and the exceptions raised while exporting, so
    // the buttons are not left disabled.
    auto reabilita = qScopeGuard([&janela] { janela.habilitarBotoes(true); });
    const QList<LinhaMDFe> l = linhas(selecao);
    if (l.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    QStringList arquivos, ignoradas;
    for (const LinhaMDFe& x : l) {
        // A manifest in 'E', 'A' or 'C' is printed whatever its emission form; in other situations
        // the form decides. One in 'P' with form 2 is printed, one in 'P' with form 1 goes to the
        // list of skipped numbers.
        const bool imprime = x.situacao == QLatin1String("E") || x.situacao == QLatin1String("A") ||
                             x.situacao == QLatin1String("C") || x.forma != 1;
        if (!imprime) {
            ignoradas << x.numero;
            continue;
        }
        const QString pasta = janela.GetNomeDiretorioTemp();
        const QString nome = NomeArquivoValido(x.chave);
        // A key that leaves no usable file name stops the preview with the manifest's number,
        // instead of writing to a file called just ".pdf".
        if (pasta.isEmpty() || nome.isEmpty()) throw Exception(QStringLiteral("Não foi possível gravar o PDF da MDFe ") + x.numero);
        // Folder and name are joined directly, so the folder must come with its trailing
        // separator.
        const QString arquivo = pasta + nome + QStringLiteral(".pdf");
        exporta(x.id, x.chave, arquivo);
        arquivos << arquivo;
    }
    const QString texto = QStringLiteral("Os Documentos ") + ignoradas.join(QStringLiteral(", ")) +
                          QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    // Nothing was exported, so there is no PDF to merge and the message with the skipped numbers
    // is the whole result.
    if (arquivos.isEmpty()) {
        ui::Dialogs::showMessage(texto);
        return;
    }
    if (!ignoradas.isEmpty()) {
        ui::Dialogs::showMessage(texto + u'\r' + QStringLiteral("OS outros Documentos Selecionados foram impressos!"));
        return;
    }
    // The single PDFs are merged in the order of the selection, under a name carrying the current
    // time down to the second.
    const QString pdf = MesclaPDF(arquivos, QStringLiteral("MDFe") +
                                                QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) +
                                                QStringLiteral(".pdf"));
    if (!AbreArquivo(pdf)) throw Exception(QStringLiteral("Não foi possível abrir o arquivo ") + pdf);
}

void previewMDFe(TF_eDoc& janela, db::Query& selecao) {
    // The exporter that works through the manager: it answers with an address, and the PDF is then
    // downloaded into the file previewMDFe has named. The id is not needed, since the manager
    // finds the manifest by its key.
    previewMDFe(janela, selecao, [&janela](double, const QString& chave, const QString& arquivo) {
        const QString resposta =
            janela.conexaoManager.get(caminho(QStringLiteral("imprime")),
                                      {{QStringLiteral("ChaveNota"), chave}, {QStringLiteral("Url"), QStringLiteral("1")}});
        // Must come before the reply is read as an address, or an error text from the manager
        // would be passed to the download.
        janela.conexaoManager.validaException(resposta);
        const QString url = resposta.trimmed();
        if (url.isEmpty()) throw Exception(QStringLiteral("O Gerenciador e-Doc não informou o endereço do documento."));
        // The address is the manager's: the download goes without the installation's cookie.
        net::HttpClient().download(url, arquivo);
    });
}

// --- Installation ---------------------------------------------------------------------------------------

void InstalaEventosMDFe(TF_eDoc& janela) {
    // The routines capture nothing and get window and selection as parameters. The check comes
    // before the question, so the user is not asked to confirm a selection that would be refused.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Cancela, [](TF_eDoc& j, db::Query& selecao) {
        validarSelecaoCancelamentoMDFe(j, selecao);
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mtConfirmation,
                                    ui::mbYesNo) != ui::mrYes)
            return;
        cancelarMDFe(j, selecao);
    });
    // Registered directly because encerrarFacade asks its own question, clears the log and handles
    // the buttons.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Encerra, &encerrarFacade);
    // The lambda is needed for the third parameter: its default is not part of the function's
    // type. Leaving it out means the driver goes to the manager.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::InserirCondutor,
                            [](TF_eDoc& j, db::Query& selecao) { btnInserirCondutorClick(j, selecao); });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::ReenviaEmail, [](TF_eDoc& j, db::Query& selecao) {
        verificaSelecaoReenviarEmailMDFe(j, selecao);
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mtConfirmation,
                                    ui::mbYesNo) != ui::mrYes)
            return;
        j.RichProgresso->clear();
        gerenciaReenvioEmailsMDFe(j, selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Observacoes, &btnObservacaoMDFeClick);
    // previewMDFe has two overloads; the call inside the lambda picks the one that exports through
    // the manager.
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Preview,
                            [](TF_eDoc& j, db::Query& selecao) { previewMDFe(j, selecao); });
}

} // namespace zelta
