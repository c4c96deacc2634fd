/*
 * Cancels CT-e, records the cancellation in ZELTA_FIS.CTE, exports their XML and mails them to the
 * taker. "Cancela" runs from InstalaCancelamentoCTe through the selection check, the question and
 * the dialog of gerenciaCancelamentoCTe to cancelarCTe for one CT-e at a time. There the order is
 * fixed: refusals, situation set to processing, a rehearsal of the database's part, the request to
 * the manager, then the recording. The dialog's answers are shared through the window's
 * dadosCancelamento, which has to be reset before each run. Export and e-mail accept authorised or
 * cancelled CT-e and leave their situation alone.
 */
#include "edoc/U_eDoc_CTe.h"

#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_SupplierPay.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>

// The CT-e side of "Cancela", "Exporta XML" and "Reenvia Email": the
// selection checks, the recording of a cancelled CT-e, the XML download and
// the e-mail to the taker's billing addresses.

namespace zelta {

namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);

QString caminhoCTe(const QString& operacao) { return TConexaoManagerEdoc::caminho(QStringLiteral("cte"), operacao); }

// A copy of what the routines below need from a selected row, so that their loops do not hang on
// the query's cursor while requests run and lists are reopened.
struct Linha {
    double id = 0;
    QString numero, situacao, chave;
    int forma = 1;
    int papel = 0;
};
QList<Linha> linhas(db::Query& selecao) {
    // A closed selection gives an empty list, which the checks then treat like a selection with
    // nothing in it.
    QList<Linha> l;
    if (!selecao.active()) return l;
    for (int i = 0; i < selecao.rowCount(); ++i)
        l << selecao.atRow(i, [&] {
            return Linha{selecao.fieldByName("ID_CTE").asFloat(),
                         selecao.fieldByName("NUMERO_DOCUMENTO").asString(),
                         selecao.fieldByName("SITUACAO").asString(),
                         selecao.fieldByName("CHAVE_ACESSO").asString().trimmed(),
                         int(selecao.fieldByName("FORMA_EMISSAO").asInteger()),
                         int(selecao.fieldByName("TOMADOR_SERVICO").asInteger())};
        });
    return l;
}

// The numbers of the selected CT-e whose situation does not begin with "A" or "C".
QStringList naoAutorizadasNemCanceladas(const QList<Linha>& l) {
    // Only the first letter counts here, while the cancellation check asks for exactly "A". An
    // empty situation matches neither letter and is listed as refused.
    QStringList numeros;
    for (const Linha& x : l)
        if (!x.situacao.startsWith(u'A') && !x.situacao.startsWith(u'C')) numeros << x.numero;
    return numeros;
}

const QString kSelecione = QStringLiteral("Atenção! Selecione uma CTe para prosseguir! ");

} // namespace

std::pair<double, QString> tomadorCTe(int papel, double idCte) {
    static const char* const colunas[] = {"ID_ENTIDADE_REMETENTE", "ID_ENTIDADE_EXPEDIDOR", "ID_ENTIDADE_RECEBEDOR",
                                          "ID_ENTIDADE_DESTINATARIO", "ID_ENTIDADE_TOMADOR"};
    // The role indexes the array above, so it is checked first: 3 picks ID_ENTIDADE_DESTINATARIO,
    // while -1 or 5 would read outside it. A column name cannot be a bind parameter, hence the
    // text substitution, which takes its names from that fixed array alone.
    if (papel < 0 || papel > 4) return {0, QString()};
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("SELECT E.ID_ENTIDADE, E.NOME FROM ZELTA_FIS.CTE C, ZELTA_VEN.ENTIDADE E"
                                   " WHERE E.ID_ENTIDADE = C.%1 AND C.ID_CTE = :ID_CTE")
                        .arg(QString::fromLatin1(colunas[papel])));
    q.open({{QStringLiteral("ID_CTE"), idCte}});
    if (q.isEmpty()) return {0, QString()};
    return {q.fieldByName("ID_ENTIDADE").asFloat(), q.fieldByName("NOME").asString()};
}

bool TCTeEdoc::verificaSelecaoCancelamentoCTe(db::Query& selecao) {
    const QList<Linha> l = linhas(selecao);
    QStringList naoAutorizadas;
    int scan = 0;
    for (const Linha& x : l) {
        if (x.situacao != QLatin1String("A")) naoAutorizadas << x.numero;
        if (x.forma == 3) ++scan;
    }
    // The refused numbers are tested before emptiness. An empty selection leaves this list empty
    // too, so it passes here and gets the "select one" warning below.
    if (!naoAutorizadas.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + naoAutorizadas.join(u',') +
                                    QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    if (l.isEmpty()) {
        ui::Dialogs::messageDlg(kSelecione, ui::mtWarning, ui::mbOK);
        return false;
    }
    if (janela_.formaEmissaoNFe().codigo != 3 && scan > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                                               "selecionada transmitida em Contigência SCAN "),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

TRetornoCancelamentoCTe lerRetornoCancelamentoCTe(const QString& linha, const QString& delimitador) {
    // The fields are consumed in order, so the calls cannot be swapped. With ";" as delimiter,
    // "881;135;Evento registrado" gives protocol "881", code "135" and text "Evento registrado";
    // the text is taken as the remainder and not as one more field.
    TCortaCampos campos(linha, delimitador);
    TRetornoCancelamentoCTe r;
    r.protocolo = campos.proximo().trimmed();
    r.codigo = campos.proximo().trimmed();
    r.texto = campos.resto();
    return r;
}

QString TCTeEdoc::validaRetornoCancelamentoCTe(const QString& resposta, double idCte, const QString& justificativa) {
    const TRetornoCancelamentoCTe retorno = lerRetornoCancelamentoCTe(resposta, janela_.conexaoManager.delimitador());
    const QString& protocolo = retorno.protocolo;
    const QString& codigo = retorno.codigo;
    // Kept before the code is judged, so the manager's message is still in ultimoRetorno when the
    // exception is raised. In cancelarCTe that exception leaves the transaction's block before its
    // commit.
    ultimoRetorno = retorno.texto;
    if (!retorno.aceito()) throw Exception(ultimoRetorno);
    gravarEventoCancelamentoCTe(idCte, protocolo, justificativa, QString(), QString(), false);
    janela_.exibirLog(QString(), kVerde);
    janela_.exibirLog(ultimoRetorno, kVerde);
    return codigo;
}

void TCTeEdoc::setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double idCte) {
    // Asks the manager twice by the key: once for the CT-e's state, which supplies the
    // cancellation date, and once for the event's XML. With a type other than "R" the database's
    // procedure is not run, because cancelarCTe has already run it in its own transaction.
    const TRetornoManager consultado = consultarCTePorChave(chave, idCte);
    // "R": a cancellation met while applying a reply, whose database side
    // never ran here; the state and that side are committed together.
    gravarCanceladoCTe(idCte, consultarXMLCancelamentoCTe(chave), consultado.dataCancelamento,
                       tipo == QLatin1String("R"));
}

// The authority's cancellation found on a reply: only on a bill in force (or
// one already cancelled, a retry), never over one denied or typed again; a
// reply without the event's XML keeps the one stored.
void TCTeEdoc::gravarCanceladoCTe(double idCte, const QString& xml, const QString& data, bool comBanco) {
    executaGravacaoReplicada(QStringLiteral("Problemas ao setar a CTe Cancelado\r"), [&](db::Query& q) {
        // 'C' must stay in the accepted situations: cancelarCTe has already recorded the CT-e as
        // cancelled when it comes here to add the XML and the date. A null bind makes NVL return
        // the column itself, so a missing XML or date leaves the stored one.
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = NVL(:p_xml, XML_CANCELAMENTO),\n"
            "       DATA_CANCELAMENTO = NVL(TO_DATE(:p_data, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO)\n"
            " WHERE ID_CTE = :p_id_cte AND SITUACAO IN ('P', 'A', 'C')"));
        q.paramByName(QStringLiteral("p_xml")).setValue(xml.isEmpty() ? QVariant() : QVariant(xml));
        q.paramByName(QStringLiteral("p_data"))
            .setValue(data.trimmed().isEmpty() ? QVariant() : QVariant(data.trimmed()));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        q.execSql();
        // The count looks for the id alone, without the situation, so it finds a CT-e that exists
        // even when the update above matched no row because of its situation.
        db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE WHERE ID_CTE = :p_id_cte"),
                           {{QStringLiteral("p_id_cte"), idCte}});
        if (!comBanco) return;
        // Runs in the same write as the update above, with the database's current time as the
        // cancellation date and not the date from the reply.
        q.sql().setText(QStringLiteral("BEGIN ZELTA_FIS.PKG_CTE.CANCELAR_CTE(:p_id_cte, SYSDATE, 'C'); END;"));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        q.execSql();
    });
}

// The cancellation the authority registered (or the database's alone, for a
// bill issued outside the system), on the bill the cancellation marked in
// processing: one another clerk changed meanwhile is refused. Empty values
// keep what is stored.
void TCTeEdoc::gravarEventoCancelamentoCTe(double idCte, const QString& protocolo, const QString& justificativa,
                                           const QString& data, const QString& xml, bool replicada) {
    // One statement and one guard serve both ways of writing; `replicada` chooses just the wrapper
    // that runs them.
    const auto grava = [&](db::Query& q) {
        // The situation must be exactly 'P', so setarSituacaoCTeProcessamento has to have run
        // before. A CT-e that is no longer in processing matches no row. USER is the database
        // session's user, recorded as the one who cancelled.
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_FIS.CTE SET SITUACAO = 'C',\n"
            "       NUMERO_PROTOCOLO_CANCELAMENTO = NVL(:p_protocolo, NUMERO_PROTOCOLO_CANCELAMENTO),\n"
            "       JUSTIFICATIVA_CANCELAMENTO = :p_justificativa, USUARIO_CANCELAMENTO = TRIM(USER),\n"
            "       DATA_CANCELAMENTO = NVL(TO_DATE(:p_data, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO),\n"
            "       XML_CANCELAMENTO = NVL(:p_xml, XML_CANCELAMENTO)\n"
            " WHERE ID_CTE = :p_id_cte AND SITUACAO = 'P'"));
        q.paramByName(QStringLiteral("p_protocolo")).setValue(protocolo.isEmpty() ? QVariant() : QVariant(protocolo));
        q.paramByName(QStringLiteral("p_justificativa")).setValue(justificativa);
        q.paramByName(QStringLiteral("p_data"))
            .setValue(data.trimmed().isEmpty() ? QVariant() : QVariant(data.trimmed()));
        q.paramByName(QStringLiteral("p_xml")).setValue(xml.isEmpty() ? QVariant() : QVariant(xml));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        q.execSql();
        db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE WHERE ID_CTE = :p_id_cte"),
                           {{QStringLiteral("p_id_cte"), idCte}});
    };
    const QString prefixo = QStringLiteral("Problemas ao setar a CTe Cancelado\r");
    if (replicada)
        executaGravacaoReplicada(prefixo, grava);
    else
        executaGravacao(prefixo, grava);
}

QString TCTeEdoc::consultarXMLCancelamentoCTe(const QString& chave) {
    try {
        // Asks for one field of one record, filtered by the access key; extrairProcEventoCTe then
        // takes the event out of the reply.
        const QString resposta = janela_.conexaoManager.get(caminhoCTe(QStringLiteral("consulta")),
                                                            {{QStringLiteral("limite"), QStringLiteral("1")},
                                                             {QStringLiteral("Campos"), QStringLiteral("xmlctecancelamento")},
                                                             {QStringLiteral("Visao"), QStringLiteral("TspdCTe")},
                                                             {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
        janela_.conexaoManager.validaException(resposta);
        return extrairProcEventoCTe(resposta);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // The cancellation is recorded without its XML rather than not at all.
        return {};
    }
}

bool TCTeEdoc::verificaSelecaoExportaXMLCTe(db::Query& selecao) {
    const QList<Linha> l = linhas(selecao);
    // Follows the same order as the cancellation check: refused numbers first, then the empty
    // selection, which has no numbers to refuse.
    const QStringList recusadas = naoAutorizadasNemCanceladas(l);
    if (!recusadas.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("A(s) CTe(s) ") + recusadas.join(u',') +
                                    QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de "
                                                   "CTes Autorizadas ou Canceladas! "),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    if (l.isEmpty()) {
        ui::Dialogs::messageDlg(kSelecione, ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

void TCTeEdoc::exportarXMLCTe(const QString& chave, const QString& pasta) {
    try {
        janela_.exibirLog(QStringLiteral("Recuperando XML"));
        // The manager finds the bill by the company's group and tax id besides the key.
        db::Query& parametros = janela_.Q_Parametros;
        // Closed and reopened so that the group and tax id are read again from the database. If
        // the query is not open it is left so, and both go to the manager empty.
        if (parametros.active()) {
            parametros.close();
            parametros.open();
        }
        const bool comParametros = parametros.active() && !parametros.isEmpty();
        const QString grupo =
            comParametros ? parametros.fieldByName("EDOC_GRUPO").asString() : QString();
        const QString cnpj = comParametros ? parametros.fieldByName("CNPJ").asString() : QString();
        const QString resposta = janela_.conexaoManager.get(
            caminhoCTe(QStringLiteral("xml")),
            {{QStringLiteral("Grupo"), grupo}, {QStringLiteral("CNPJ"), cnpj}, {QStringLiteral("chavenota"), chave}});
        janela_.conexaoManager.validaException(resposta);
        // Written after validaException, so a reply that it raises on does not end up on disk as
        // the CT-e's XML. The file is named by the access key, so exporting the same CT-e again to
        // the same folder uses the same name.
        core::writeFileWhole(pasta + u'/' + chave + QStringLiteral(".xml"), resposta.toUtf8());
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The failure is shown here and then raised with the same text, so the caller learns that
        // this CT-e was not exported and can log it.
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + ui::exceptionMessage(e);
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        janela_.habilitarBotoes(true);
        throw Exception(texto);
    }
}

bool TCTeEdoc::verificaSelecaoReenviarEmailCTe(db::Query& selecao) {
    const QList<Linha> l = linhas(selecao);
    const QStringList recusadas = naoAutorizadasNemCanceladas(l);
    if (!recusadas.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Para a(s) cte(s) ") + recusadas.join(u',') +
                                    QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                                   "e-mail de CTes Autorizadas ou Canceladas! "),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    if (l.isEmpty()) {
        ui::Dialogs::messageDlg(kSelecione, ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

void TCTeEdoc::gerenciaReenvioEmailsCte(db::Query& selecao) {
    // enviarEmailCTe logs ordinary failures without raising them, so a CT-e that cannot be mailed
    // does not stop the next ones; an Abort does. A role outside 0 to 4 gives entity 0 with an
    // empty name.
    for (const Linha& x : linhas(selecao)) {
        const auto [idEntidade, nome] = tomadorCTe(x.papel, x.id);
        enviarEmailCTe(x.chave, nome, x.numero, idEntidade);
    }
}

void TCTeEdoc::enviarEmailCTe(const QString& chave, const QString& entidade, const QString& numero, double idEntidade) {
    try {
        janela_.exibirLog(QStringLiteral("Configurando envio de email..."));
        janela_.exibirLog(QStringLiteral("Carregando parâmetros..."));
        db::Query emails(DataBaseName());
        // The grouping sends one mail per distinct address, and ORDER BY 4 sorts by the lowest id
        // of each. If ids 7 and 12 hold the same address and id 9 another, two mails go out: the
        // one of id 7, then the one of id 9.
        emails.sql().setText(QStringLiteral("SELECT E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL, MIN(E.ID_ENTIDADE_EMAIL) ID_CLIENTE_MAIL\n"
                                            "  FROM ZELTA_VEN.ENTIDADE_EMAIL E\n"
                                            " WHERE E.TIPO_MAIL = 'FA' AND E.ID_ENTIDADE = :ID_ENTIDADE\n"
                                            " GROUP BY E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL\n"
                                            " ORDER BY 4"));
        emails.open({{QStringLiteral("ID_ENTIDADE"), idEntidade}});
        // Nothing is raised when the taker has no address of type 'FA': the red line tells the
        // clerk and the loop below runs zero times.
        if (emails.isEmpty())
            janela_.exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + entidade + QStringLiteral(", cte :") + numero,
                              kVermelho);
        for (emails.first(); !emails.eof(); emails.next()) {
            const net::FormFields campos{
                {QStringLiteral("EmailDestinatario"), emails.fieldByName("EMAIL").asString()},
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero},
                {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico")},
                {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
            };
            janela_.exibirLog(QStringLiteral("Enviando email..."));
            const QString resposta = janela_.conexaoManager.post(caminhoCTe(QStringLiteral("email")), campos);
            janela_.exibirLog(QStringLiteral("Recuperando retorno..."));
            janela_.conexaoManager.validaException(resposta);
            janela_.exibirLog(resposta + QStringLiteral("! CTe: ") + numero + QStringLiteral(" ! Destinatário :") + entidade, kVerde);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The try surrounds the whole loop, so a failure at one address also skips this CT-e's
        // remaining addresses.
        janela_.habilitarBotoes(true);
        janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

// --- Cancellation of one CT-e -------------------------------------------------------------

namespace {

// The outer join keeps a CT-e whose issuer's state has no row in ESTADO, and the time zone then
// falls back to '-03:00'. The stored cancellation date and the one completed with SYSDATE come
// under different names; leCancelamentoCTe reads the completed one.
const char* const kSqlCancelamentoCTe = R"(SELECT C.ID_CTE, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO,
       C.CHAVE_ACESSO, C.EMITENTE_CNPJ CNPJ, C.NUMERO_DOCUMENTO, C.CODIGO_EMPRESA,
       NVL(C.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE,
       NVL(ES.FUSO_HORARIO, '-03:00') FUSO, C.NUMERO_PROTOCOLO PROTOCOLO
  FROM ZELTA_FIS.CTE C, ZELTA_MAT.ESTADO ES
 WHERE ES.UF(+) = C.EMITENTE_UF
   AND C.ID_CTE = :ID_CTE)";

} // namespace

TCTeCancelamento leCancelamentoCTe(double idCte) {
    db::Query Q_CancelamentoCTe(DataBaseName(), QStringLiteral("Q_CancelamentoCTe"));
    Q_CancelamentoCTe.sql().setText(QString::fromUtf8(kSqlCancelamentoCTe));
    Q_CancelamentoCTe.open({{QStringLiteral("ID_CTE"), idCte}});
    TCTeCancelamento c;
    // The empty result has an empty situation, so recusaCancelamentoCTe turns an unknown id away
    // as not authorised, before anything is written.
    if (Q_CancelamentoCTe.isEmpty()) return c;
    auto campo = [&](const char* nome) -> db::Field& { return Q_CancelamentoCTe.fieldByName(nome); };
    c.situacao = campo("SITUACAO").asString();
    c.chave = campo("CHAVE_ACESSO").asString().trimmed();
    c.cnpj = campo("CNPJ").asString();
    c.justificativa = campo("JUSTIFICATIVA_CANCELAMENTO").asString();
    c.fuso = campo("FUSO").asString();
    c.numero = campo("NUMERO_DOCUMENTO").asString();
    c.protocolo = campo("PROTOCOLO").asString().trimmed();
    c.data = campo("DATA_CANCELAMENTO_CTE").asDateTime();
    c.empresa = int(campo("CODIGO_EMPRESA").asInteger());
    return c;
}

namespace {

QString grupoEdoc(int empresa) {
    return db::Query::scalar(QStringLiteral("SELECT EDOC_GRUPO FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                             {{QStringLiteral("E"), empresa}})
        .toString();
}

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

} // namespace


void TCTeEdoc::gerenciaCancelamentoCTe(db::Query& selecao) {
    {
        // The dialog lives in its own block and is gone before the status query and the
        // cancellations start. Its outcome is read from the window's cancellation data.
        TF_eDocCancelamento dialogo(janela_, selecao);
        dialogo.MemoJustificativaCancelamento->clear();
        dialogo.showModal();
    }
    if (!janela_.dadosCancelamentoAtuais().cancelamento_nota) return;
    consultarStatusServicoCTe();
    // The ids are collected before the first cancellation, so the loop does not read the selection
    // again while it works.
    QList<double> ids;
    for (const Linha& x : linhas(selecao)) ids << x.id;
    // The result is not looked at: a refused CT-e does not keep the next ones from being tried. An
    // exception does end the loop, and it skips the ticking below, which InstalaCancelamentoCTe's
    // handler then does.
    for (double id : ids) cancelarCTe(id);
    remarcarSelecaoCTe(selecao);
}

bool TCTeEdoc::recusaCancelamentoCTe(double idCte, const TCTeCancelamento& cte) {
    // The situation comes from the row cancelarCTe has just read and not from the list on screen,
    // so a change made since the list was opened is noticed here.
    if (cte.situacao != QLatin1String("A")) {
        aviso(QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"));
        return true;
    }
    // The call also fills `mdfe` with the situation quoted in the warning, which is why the
    // variable is declared in the condition.
    if (QString mdfe; existeMDFeVigenteDocumento(idCte, 0, &mdfe)) {
        aviso(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"") + mdfe +
              QStringLiteral("\"!"));
        return true;
    }
    if (janela_.cteComTituloRecebido(idCte)) {
        aviso(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a baixa "
                             "do Titulo se quiser continuar o Cancelamento!\""));
        return true;
    }
    return false;
}

void TCTeEdoc::cancelarCTeBanco(double idCte, const QDateTime& dataCancelamento) {
    TF_eDoc::TDadosCancelamento dados = janela_.dadosCancelamentoAtuais();
    // A blank justification is replaced by the CT-e's own or, failing that, by a fixed text. The
    // result is put back in the window's data with the other answers unchanged, so later readers
    // of that data see the same text.
    if (dados.justificativa.trimmed().isEmpty()) {
        const QString propria = leCancelamentoCTe(idCte).justificativa;
        dados.justificativa = propria.isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : propria;
        janela_.dadosCancelamento(dados.justificativa, dados.motivo, dados.cancelamento_nota, dados.sequencial_pedido_destino,
                                  dados.id_recepcao_produto, dados.reimprime);
    }
    // No COMMIT in this block, unlike the undo of billing: the caller decides. cancelarCTe uses it
    // once to roll back and once to commit.
    db::Query bloco(DataBaseName());
    bloco.sql().setText(QStringLiteral("BEGIN\n"
                                       "  ZELTA.PKG_ZELTA.SET_USUARIO(USER);\n"
                                       "  ZELTA_FIS.PKG_CTE.CANCELAR_CTE(:id_cte, :data_cancelamento, 'C');\n"
                                       "END;"));
    bloco.paramByName(QStringLiteral("id_cte")).setValue(idCte);
    bloco.paramByName(QStringLiteral("data_cancelamento")).setValue(dataCancelamento);
    bloco.execSql();
}

bool TCTeEdoc::cancelarCTe(double idCte) {
    // Read once and used to the end, so the rehearsal and the final run get the same cancellation
    // date even when it came from SYSDATE.
    const TCTeCancelamento cte = leCancelamentoCTe(idCte);
    if (recusaCancelamentoCTe(idCte, cte)) return false;
    // Placed after the refusals, so a refused CT-e keeps its situation, and before the recording,
    // which accepts a CT-e in 'P' alone. It commits by itself, so the rollbacks further on do not
    // take it back.
    setarSituacaoCTeProcessamento(idCte);
    resultadoCancelamento.clear();
    if (!janela_.dadosCancelamentoAtuais().cancelamento_nota) return false;
    try {
        janela_.exibirLog(QStringLiteral("Configurando Cancelamento..."));
        db::Query base(DataBaseName());
        const QString justificativa = janela_.dadosCancelamentoAtuais().justificativa;
        if (janela_.cteEmitidoForaSistema(idCte) == 1) {
            // Issued outside the system: the tax authority never heard of it
            // through the manager, so the cancellation is only the database's.
            db::Transaction transacao(base.database());
            cancelarCTeBanco(idCte, cte.data);
            // The protocol, date and XML go empty because no event exists for this bill; the
            // columns keep what they hold.
            gravarEventoCancelamentoCTe(idCte, QString(), justificativa, QString(), QString(), false);
            transacao.commit();
            janela_.exibirLog(QString(), kVerde);
            return true;
        }
        // The database's side is tried first and undone: what it refuses stops
        // before the manager hears of it. The manager is called with no
        // transaction open, and what it accepted is written after, in one unit.
        {
            db::Transaction ensaio(base.database());
            cancelarCTeBanco(idCte, cte.data);
            ensaio.rollback();
        }
        // Each value is a field of its own, so a justification holding "&" or "=" reaches the manager whole.
        const net::FormFields campos{{QStringLiteral("ChaveNota"), cte.chave},
                                     {QStringLiteral("Justificativa"), justificativa},
                                     {QStringLiteral("fuso"), cte.fuso},
                                     {QStringLiteral("CNPJ"), cte.cnpj},
                                     {QStringLiteral("Grupo"), grupoEdoc(cte.empresa)}};
        janela_.exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        janela_.exibirLog(QStringLiteral("Recebendo Retorno..."));
        const QString resposta = janela_.conexaoManager.post(caminhoCTe(QStringLiteral("cancela")), campos);
        janela_.conexaoManager.validaException(resposta);
        // value(0) gives an empty string when the reply has no lines, where at(0) would be out of
        // range. An empty line carries no accepted code and follows the refusal path.
        const QString linha = TConexaoManagerEdoc::linhas(resposta).value(0);
        {
            // A refusal of the authority is a result, not a failure: nothing of the
            // database's side is written, and the log says why in red.
            const TRetornoCancelamentoCTe retorno =
                lerRetornoCancelamentoCTe(linha, janela_.conexaoManager.delimitador());
            if (!retorno.aceito()) {
                ultimoRetorno = retorno.texto;
                resultadoCancelamento = ultimoRetorno;
                janela_.exibirLog(QString(), kVerde);
                janela_.exibirLog(ultimoRetorno, kVermelho);
                // Leaves with the CT-e still in processing and no transaction open, since the
                // rehearsal was already rolled back.
                return false;
            }
        }
        QString codigo;
        {
            // The procedure and the event's record are committed together: if either raises, the
            // block is left without the commit and neither is kept.
            db::Transaction transacao(base.database());
            cancelarCTeBanco(idCte, cte.data);
            codigo = validaRetornoCancelamentoCTe(linha, idCte, justificativa);
            transacao.commit();
        }
        resultadoCancelamento = ultimoRetorno;
        // Completes the record with the XML and the date found at the manager. It comes after the
        // commit, so if this step fails the cancellation already recorded stands.
        setarSituacaoCTeCancelado(cte.chave, QStringLiteral("N"), idCte);
        return codigo == QLatin1String("101") || codigo == QLatin1String("135");
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The dialog points to a red message that is not written here: the exception raised below
        // carries the text, and InstalaCancelamentoCTe's handler logs it. By the time this handler
        // runs, the transactions opened in the try have been destroyed.
        ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
                                               "vermelho no campo \"Progresso\" !"),
                                ui::mtError, ui::mbOK);
        throw Exception(ui::exceptionMessage(e));
    }
}

void InstalaCancelamentoCTe(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Cancela, [](TF_eDoc& j, db::Query& selecao) {
        TCTeEdoc cte(j);
        if (!cte.verificaSelecaoCancelamentoCTe(selecao)) return;
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mtConfirmation, ui::mbYesNo) !=
            ui::mrYes)
            return;
        j.RichProgresso->clear();
        // Wipes the previous run's answers. The confirmation flag has to start as false, because
        // gerenciaCancelamentoCTe reads it after the dialog closes, and a leftover true would
        // cancel CT-e the clerk gave up on.
        j.dadosCancelamento(QString(), QString(), false, 0, 0, 0);
        try {
            cte.gerenciaCancelamentoCTe(selecao);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            // The exception skipped the ticking at the end of gerenciaCancelamentoCTe, so it is
            // done here, ahead of the red lines, which leaves the error as the last thing in the
            // log.
            cte.remarcarSelecaoCTe(selecao);
            j.exibirLog(QString(), kVermelho);
            j.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    });
}

} // namespace zelta
