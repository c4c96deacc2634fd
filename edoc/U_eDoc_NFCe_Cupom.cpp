/*
 * Keeps the coupon row in ZELTA_PDV.CUPOM in step with what happens to the sale: its situation
 * letter, protocol, key, TX2 text and two logs. Most situation marks go through executaSetter,
 * which runs a conditional UPDATE, hands the row count to requireWritten and only then commits.
 * The authorisation and the cancellation have statements of their own because they store more than
 * the letter. Log text comes from the pane's HTML when there is one, and either replaces the
 * stored log or is merged behind it. A few reads at the end supply the till's closing state, the
 * server's clock and the lot numbers.
 */
#include "edoc/U_eDoc_NFCe.h"

#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LogPane.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace zelta {

namespace {

const QString kGravar = QStringLiteral("Gravar");

// The manager's lines go after the stored log, which keeps its colours.
QString logAnexado(const QString& guardado, const QString& painel) {
    // The merge goes through a document because toHtml() yields a complete HTML page: joining the
    // two strings would nest one page behind another.
    QTextDocument documento;
    documento.setHtml(guardado);
    QTextCursor cursor(&documento);
    cursor.movePosition(QTextCursor::End);
    // The new block keeps the first appended line off the last stored one; with nothing stored it
    // is left out, so the log does not open with a blank paragraph.
    if (!documento.isEmpty()) cursor.insertBlock();
    cursor.insertFragment(QTextDocumentFragment::fromHtml(painel));
    return documento.toHtml();
}

} // namespace

// The sale's log only grows: the write states the length of the log it
// appended to, and when another session appended meanwhile it reads that log
// and appends again, so neither session's lines are lost.
void TEDocNFCe::anexarLogVenda(const QString& painel, double idCupom) {
    db::Query q(bancoPDV_);
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
    const db::Query::Binds chave{{QStringLiteral("P_ID_CUPOM"), idCupom}};
    constexpr int kTentativas = 5;
    for (int tentativa = 1;; ++tentativa) {
        // Text and length are read in one statement, so both describe the same state of the row.
        // LENGTH of a null log is NULL, which equals nothing, hence the NVL to 0 here and in the
        // UPDATE.
        q.open(QStringLiteral("SELECT LOG_OPERACAO_VENDA, NVL(LENGTH(LOG_OPERACAO_VENDA), 0) TAMANHO"
                              "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
               chave);
        const QString guardado = q.field(0).asString();
        const QVariant tamanho = q.field(1).value();
        q.close();
        // Two sessions both read a log of 1200 characters and the first one stores 1500. The
        // second one's UPDATE still looks for 1200, matches no row, and the next turn reads the
        // 1500 and appends to those.
        q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG"
                                       " WHERE ID_CUPOM = :P_ID_CUPOM"
                                       "   AND NVL(LENGTH(LOG_OPERACAO_VENDA), 0) = :P_TAMANHO_LIDO"));
        q.paramByName(QStringLiteral("P_DESCRICAO_LOG")).setAsMemo(logAnexado(guardado, painel));
        q.paramByName(QStringLiteral("P_ID_CUPOM")).setValue(idCupom);
        q.paramByName(QStringLiteral("P_TAMANHO_LIDO")).setValue(tamanho);
        q.execSql();
        if (q.rowsAffected() > 0) return;
        // A coupon gone is refused at once; one still growing under another
        // session is tried again a few times before it is refused.
        if (tentativa == kTentativas || db::Query::scalar(conta, chave, QVariant(), bancoPDV_).toInt() == 0)
            db::requireWritten(q, conta, chave);
    }
}

// The colour and weight stay in force for every later pane line until the next call, so a caller
// that colours one line has to restore the default afterwards.
void TEDocNFCe::corLog(const QColor& cor, bool negrito) {
    corLog_ = cor;
    negritoLog_ = negrito;
}

// Writes to two places: the database, for the origins tested below, and the pane. The text
// "Gravar" is a command rather than a message: it forces the database write from whatever origin
// and adds no line to the pane.
void TEDocNFCe::RegistrarLogNFCe(const QString& ocorrencia, ui::LogPane* pane, double idCupom) {
    if (origem_ == oePDV || origem_ == oeThreadEnvio || ocorrencia == kGravar) {
        // The HTML is taken before this call's own line reaches the pane, so the stored log ends
        // at the previous line. A closing call with "Gravar" is what brings the last line into the
        // database.
        QString buffer = pane ? pane->toHtml() : QStringLiteral("   ");
        // Without a coupon id there is no row to write to, and the message goes to the pane alone.
        if (idCupom > 0) {
            try {
                db::Query q(bancoPDV_);
                // Here the pane's text is appended to the log already stored. In the other
                // branches it replaces the column's whole content.
                if (pane && origem_ == oeGerenciadoreDOC && ocorrencia == kGravar) {
                    anexarLogVenda(buffer, idCupom);
                    return;
                }
                if (pane) {
                    q.sql().setText(QStringLiteral(" UPDATE ZELTA_PDV.CUPOM     SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG"
                                                   "   WHERE ZELTA_PDV.CUPOM.ID_CUPOM = :P_ID_CUPOM "));
                    q.paramByName(QStringLiteral("P_DESCRICAO_LOG")).setAsMemo(buffer);
                } else {
                    q.sql().setText(QStringLiteral(" UPDATE ZELTA_PDV.CUPOM     SET LOG_OPERACAO_ENVIO = :P_DESCRICAO_LOG"
                                                   "   WHERE ZELTA_PDV.CUPOM.ID_CUPOM = :P_ID_CUPOM "));
                    // Without a pane only this message is kept, in the sending log instead of the
                    // sale's log, cut to its first 4000 characters.
                    q.paramByName(QStringLiteral("P_DESCRICAO_LOG")).setValue(ocorrencia.left(4000));
                }
                q.paramByName(QStringLiteral("P_ID_CUPOM")).setValue(idCupom);
                q.execSql();
            } catch (const Exception& e) {
                // This leaves the method before the pane line is added, so a failed write also
                // means the message is not shown.
                throw Exception(QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                                e.message());
            }
        }
    }
    if (pane && ocorrencia != kGravar) pane->addLine(QStringLiteral("   ") + ocorrencia, corLog_, negritoLog_);
}

namespace {

// The bind must stay named ID_CUPOM, as the callers of requireWritten pass the id under that name.
const QString kContaCupom = QStringLiteral("SELECT COUNT(*) FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM");
// What the authority closed (authorised, cancelled, denied) a send's own
// marks never take back.
const QString kAindaAberto = QStringLiteral("NVL(SITUACAO, 'D') NOT IN ('A', 'C', 'G')");

} // namespace

// One mark of the coupon's situation, in a transaction of its own (or the
// caller's), landing only on a coupon still in a situation `condicao` allows.
void TEDocNFCe::executaSetter(const QString& situacao, const QString& condicao, double idCupom, const QString& falha) {
    try {
        db::Query q(bancoPDV_);
        // The condition becomes part of the SQL text, so callers pass fixed text and values travel
        // as binds. Those conditions wrap SITUACAO in NVL(..., 'D') because NULL NOT IN (...) is
        // not true in SQL: without it a coupon with no situation yet could not be marked.
        q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :SITUACAO WHERE ID_CUPOM = :ID_CUPOM AND ") +
                        condicao);
        q.paramByName(QStringLiteral("SITUACAO")).setValue(situacao);
        q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom);
        db::Transaction transacao(q.database());
        q.execSql();
        // Checked before the commit, so an update that is refused here does not reach it.
        db::requireWritten(q, kContaCupom, {{QStringLiteral("ID_CUPOM"), idCupom}});
        transacao.commit();
    } catch (const Abort&) {
        // Rethrown as it is, because enviarLote and ResolverNFCe catch Abort apart from other
        // errors; wrapped in an Exception it would lose its type.
        throw;
    } catch (const Exception& e) {
        throw Exception(falha + e.message());
    }
}

// A coupon cancelled or denied is never put back in processing.
void TEDocNFCe::MarcarNFCeProcessamento(double idCupom) {
    executaSetter(QStringLiteral("P"), QStringLiteral("NVL(SITUACAO, 'D') NOT IN ('C', 'G')"), idCupom,
                  QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!\r\n"));
}

void TEDocNFCe::MarcarNFCeDigitacao(double idCupom) {
    // With the condition for open coupons, 'P' or a null situation becomes 'D', while an 'A'
    // matches no row and stays.
    executaSetter(QStringLiteral("D"), kAindaAberto, idCupom,
                  QStringLiteral("Problemas ao setar a situação da NFCe para Digitação\r\n"));
}

// The denial follows the authorisation the same answer marked: never on a
// coupon cancelled meanwhile.
void TEDocNFCe::MarcarNFCeDenegada(double idCupom) {
    executaSetter(QStringLiteral("G"), QStringLiteral("NVL(SITUACAO, 'D') <> 'C'"), idCupom,
                  QStringLiteral("Problemas ao setar a situação da NFCe para Denegada!\r\n"));
}

void TEDocNFCe::MarcarNFCeNaoTransmitida(double idCupom) {
    executaSetter(QStringLiteral("B"), kAindaAberto, idCupom,
                  QStringLiteral("Problemas ao setar a situação da NFCe para Não Transmitido\r\n"));
}

// The authorisation lands on a coupon still open, or again on the one already
// marked under that protocol (a retry, or the denial that follows it).
void TEDocNFCe::MarcarNFCeAutorizada(const TRetornoManager& retorno) {
    // Tried with the time first, then as a bare date, which gives midnight. An empty or unreadable
    // text falls through to this machine's current time, so the column gets a value in each case.
    QDateTime autorizacao = QDateTime::fromString(retorno.dataAutorizacao.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!autorizacao.isValid())
        autorizacao = QDateTime::fromString(retorno.dataAutorizacao.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!autorizacao.isValid()) autorizacao = QDateTime::currentDateTime();
    try {
        db::Query q(bancoPDV_);
        // A coupon at 'P' takes the mark. One already at 'A' or 'G' takes it only when the stored
        // protocol equals the new one, so a repeated answer passes and a different protocol does
        // not. NVL to a blank lets two missing protocols count as equal. 'G' is listed because a
        // repeated denial passes through 'A' again before returning to 'G'.
        q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'A', NUMERO_PROTOCOLO = :PROTOCOLO,"
                                       " DATA_AUTORIZACAO = :DATA_AUTORIZACAO, CHAVE_ACESSO = :CHAVE_ACESSO"
                                       " WHERE ID_CUPOM = :ID_CUPOM"
                                       "   AND (NVL(SITUACAO, 'D') NOT IN ('A', 'C', 'G')"
                                       "        OR (SITUACAO IN ('A', 'G') AND NVL(NUMERO_PROTOCOLO, ' ') = NVL(:PROTOCOLO, ' ')))"));
        q.paramByName(QStringLiteral("PROTOCOLO")).setValue(retorno.protocolo);
        q.paramByName(QStringLiteral("DATA_AUTORIZACAO")).setValue(autorizacao);
        q.paramByName(QStringLiteral("CHAVE_ACESSO")).setValue(retorno.chaveAcesso);
        q.paramByName(QStringLiteral("ID_CUPOM")).setValue(retorno.id_documento);
        db::Transaction transacao(q.database());
        q.execSql();
        db::requireWritten(q, kContaCupom, {{QStringLiteral("ID_CUPOM"), retorno.id_documento}});
        transacao.commit();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ") + e.message());
    }
}

void TEDocNFCe::MarcarNFCeCancelada(const QString& dataHora, const QString& motivo, const QString& usuario,
                                    double idCupom) {
    db::Query q(bancoPDV_);
    // One PL/SQL block, so the coupon and its receipts change in a single execution, and an error
    // in either update undoes both. The date arrives as text and must be day first, as the TO_DATE
    // mask reads it. Only receipts whose payment form is active and carries code '05' go back to
    // not sent. No transaction is opened here; a caller that needs more steps kept together brings
    // its own.
    q.sql().setLines({
        QStringLiteral("BEGIN"),
        QStringLiteral("  UPDATE ZELTA_PDV.CUPOM"),
        QStringLiteral("     SET SITUACAO = 'C',"),
        QStringLiteral("         CANCELAMENTO_DATA = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:ss'),"),
        QStringLiteral("         CANCELAMENTO_MOTIVO = :MOTIVO,"),
        QStringLiteral("         CANCELAMENTO_USER = :USUARIO,"),
        QStringLiteral("         SITUACAO_WS_OFFLINE = 'P'"),
        QStringLiteral("   WHERE ID_CUPOM = :ID_CUPOM;"),
        QStringLiteral("  UPDATE ZELTA_PDV.CUPOM_RECEBIMENTO R"),
        QStringLiteral("     SET R.RECEBIMENTO_ENVIADO = 0"),
        QStringLiteral("   WHERE R.ID_CUPOM = :ID_CUPOM"),
        QStringLiteral("     AND EXISTS (SELECT 1 FROM ZELTA_PDV.FORMA_PAGAMENTO F"),
        QStringLiteral("                  WHERE F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"),
        QStringLiteral("                    AND F.ATIVO = 1"),
        QStringLiteral("                    AND F.CODIGO_FORMA_PGTO_SEFAZ = '05');"),
        QStringLiteral("END;"),
    });
    q.paramByName(QStringLiteral("DATA")).setValue(dataHora);
    q.paramByName(QStringLiteral("MOTIVO")).setValue(motivo);
    q.paramByName(QStringLiteral("USUARIO")).setValue(usuario);
    q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom);
    q.execSql();
}

// Runs after MarcarNFCeCancelada, since the UPDATE asks for 'C'. With no protocol stored, the NVL
// compares the new one with itself and the row matches; with another one stored it does not. An
// empty protocol matches nothing, because Oracle treats it as NULL.
void TEDocNFCe::GravarProtocoloCancelamentoNFCe(const QString& chave, const QString& protocolo, double idCupom) {
    Q_UNUSED(chave);
    try {
        db::Query q(bancoPDV_);
        // Only on the coupon marked cancelled; a cancellation another session
        // recorded under another protocol keeps its own.
        q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = :PROTOCOLO"
                                       " WHERE ID_CUPOM = :ID_CUPOM AND SITUACAO = 'C'"
                                       "   AND NVL(CANCELAMENTO_PROTOCOLO, :PROTOCOLO) = :PROTOCOLO"));
        q.paramByName(QStringLiteral("PROTOCOLO")).setValue(protocolo);
        q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom);
        db::Transaction transacao(q.database());
        q.execSql();
        db::requireWritten(q, kContaCupom, {{QStringLiteral("ID_CUPOM"), idCupom}});
        transacao.commit();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ") +
                        e.message());
    }
}

// Moves the issue date to today only within the same month and before authorisation: a coupon of
// the 28th sent on the 30th gets the 30th, one from last month keeps its date. No matching row is
// a normal outcome, so the count is not checked.
void TEDocNFCe::AtualizarDataEmissaoNFCe(double idCupom) {
    db::Query q(bancoPDV_);
    q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET DATA_EMISSAO = CURRENT_DATE"
                                   " WHERE ID_CUPOM = :ID_CUPOM"
                                   "   AND TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = TO_CHAR(SYSDATE, 'MM/YYYY')"
                                   "   AND DATA_AUTORIZACAO IS NULL"));
    q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom);
    db::Transaction transacao(q.database());
    q.execSql();
    transacao.commit();
}

// True when the coupon's own till sequence has a closing at or after the coupon was created. An
// unknown id joins to nothing, counts 0 and gives false.
bool TEDocNFCe::CaixaFechadoNFCe(double idCupom) {
    return db::Query::scalar(QStringLiteral("SELECT COUNT(1) FECHAMENTO"
                                            "  FROM ZELTA_PDV.FECHAMENTO F, ZELTA_PDV.CUPOM C"
                                            " WHERE DATA_FECHAMENTO >= C.CRIACAO_DATA"
                                            "   AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV"
                                            "   AND C.ID_CUPOM = :ID_CUPOM"),
                             {{QStringLiteral("ID_CUPOM"), idCupom}}, 0, bancoPDV_)
               .toInt() > 0;
}

QDateTime TEDocNFCe::fDataServidor() {
    try {
        return db::Query::scalar(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), {}, QVariant(), bancoPDV_)
            .toDateTime();
    } catch (const Abort&) {
        throw;
    } catch (const Exception&) {
        // The database's own message is dropped here and replaced by this fixed one.
        throw Exception(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

// Both lots come from sequences: each send takes a number of its own.
double TEDocNFCe::GerarNFCeNumeroLote(TTipoEnvioNFCe tipoEnvio) {
    // A sequence number is spent as soon as it is read and no rollback returns it, so a failed
    // send leaves a gap. The sequence's name goes in as text because SQL cannot bind an
    // identifier.
    const QString sequencia = tipoEnvio == teNFCE ? QStringLiteral("ZELTA_PDV.SQ_NUMERO_LOTE_NFCE")
                                                  : QStringLiteral("ZELTA_PDV.SQ_NUMERO_LOTE_NFE");
    return db::Query::scalar(QStringLiteral("SELECT %1.NEXTVAL  FROM DUAL ").arg(sequencia), {}, QVariant(), bancoPDV_)
        .toDouble();
}

void TEDocNFCe::GravarTX2Cupom(const TNFCe& cupom) {
    try {
        db::Query q(bancoPDV_);
        q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM    SET ZELTA_PDV.CUPOM.TXT2     = :PTXT2"
                                       "  WHERE ZELTA_PDV.CUPOM.ID_CUPOM = :PID_CUPOM "));
        q.paramByName(QStringLiteral("PTXT2")).setAsMemo(cupom.NFCe.join(QStringLiteral("\r\n")));
        q.paramByName(QStringLiteral("PID_CUPOM")).setValue(cupom.id_NFCe);
        q.execSql();
    } catch (const Exception& e) {
        // The failure stops here on purpose of the flow: enviarLote stores the TX2 just before
        // posting, and the send goes on without the stored copy.
        qWarning("Coupon %.0f: TX2 not stored: %s", cupom.id_NFCe, qUtf8Printable(e.message()));
        try {
            // The null pane directs this to the sending log, leaving the sale's log untouched.
            RegistrarLogNFCe(QStringLiteral("Não foi possível gravar o TX2 do cupom: ") + e.message(), nullptr,
                             cupom.id_NFCe);
        } catch (const Exception&) {
            // The warning above already tells.
        }
    }
}

} // namespace zelta
