// The outbox of notices owed to partners: entries, claims and marks.
#include "integration/rest/AvisosPendentes.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"

#include <QDateTime>
#include <QSet>
#include <QUuid>

#include <algorithm>

#include <utility>

namespace zelta {

namespace {

// Shared by Falhos and Reivindica, which read the columns back by these names; a column dropped
// here breaks their fieldByName calls.
const char* const kColunas =
    "ID_AVISO_INTEGRACAO, API, RECURSO, CHAVE, OPERACAO, SERVICO, COMPLEMENTO, DOCUMENTO, "
    "TENTATIVAS, DONO, DATA_ENVIO";

// The messages kept on an entry fit their column.
QString cabe(const QString& texto) { return texto.left(4000); }

// The letter stored in SITUACAO for each outcome. The fifth letter, E, marks a claim in progress
// and is no outcome: Reivindica writes it, and Marca and DevolveEntregue replace it.
QString situacao(DesfechoAviso desfecho) {
    switch (desfecho) {
    case DesfechoAviso::Enviado:
        return QStringLiteral("S");
    case DesfechoAviso::Recusado:
        return QStringLiteral("R");
    case DesfechoAviso::Esgotado:
        return QStringLiteral("F");
    case DesfechoAviso::Pendente:
        break;
    }
    return QStringLiteral("P");
}

} // namespace

QByteArray TAvisoPendente::chaveIdempotencia() const {
    // Entry 45 of recurso Reclassificacao with chave 123 gives zelta-reclassificacao-123-45. The
    // id keeps two entries of one key apart. The three values go in with one arg call, so a
    // percent sign inside chave is not taken for a placeholder.
    return QStringLiteral("zelta-%1-%2-%3").arg(recurso.toLower(), chave, QString::number(id)).toUtf8();
}

TAvisosPendentes::TAvisosPendentes(QString base) : base_(base.isEmpty() ? DataBaseName() : std::move(base)) {}

int TAvisosPendentes::LimiteTentativas(const QString& api) const {
    // MAX returns one row even when no API has that name; its null then selects the default. With
    // several rows of one name the largest limit counts, and a limit of 0 or less is raised to 1.
    const QVariant limite = db::Query::scalar(
        QStringLiteral("SELECT MAX(LIMITE_TENTATIVAS) FROM ZELTA_MAT.INTEGRACAO_API WHERE NOME = :API"),
        {{QStringLiteral("API"), api}}, QVariant(), base_);
    if (limite.isNull()) return kLimiteTentativasPadrao;
    return std::max(1, limite.toInt());
}

qlonglong TAvisosPendentes::Registra(const TAvisoPendente& aviso) {
    // The id is drawn before the insert so that it can be returned to the caller. A rollback does
    // not give a sequence number back, so gaps between ids are normal.
    const qlonglong id =
        db::Query::scalar(QStringLiteral("SELECT ZELTA_MAT.SQ_AVISO_INTEGRACAO.NEXTVAL FROM DUAL"), {}, 0, base_)
            .toLongLong();
    // No transaction is opened here, which is what ties the entry to the caller's change. There is
    // no look for an earlier entry of the same chave either; a caller that wants to reuse one goes
    // through DevidoDaChave and Atualiza.
    db::Query q(base_);
    q.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_MAT.AVISO_INTEGRACAO (ID_AVISO_INTEGRACAO, API, RECURSO, CHAVE, OPERACAO, SERVICO, "
        "COMPLEMENTO, DOCUMENTO, SITUACAO, TENTATIVAS, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:ID, :API, :RECURSO, "
        ":CHAVE, :OPERACAO, :SERVICO, :COMPLEMENTO, :DOCUMENTO, 'P', 0, USER, SYSDATE)"));
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.paramByName(QStringLiteral("API")).setAsString(aviso.api);
    q.paramByName(QStringLiteral("RECURSO")).setAsString(aviso.recurso);
    q.paramByName(QStringLiteral("CHAVE")).setAsString(aviso.chave);
    q.paramByName(QStringLiteral("OPERACAO")).setAsString(aviso.operacao);
    q.paramByName(QStringLiteral("SERVICO")).setAsString(aviso.servico);
    q.paramByName(QStringLiteral("COMPLEMENTO")).setAsString(aviso.complemento);
    q.paramByName(QStringLiteral("DOCUMENTO")).setAsMemo(aviso.documento);
    q.execSql();
    return id;
}

std::optional<qlonglong> TAvisosPendentes::DevidoDaChave(const QString& api, const QString& recurso,
                                                         const QString& chave) const {
    // MIN picks the oldest when several entries of the key are owed, and yields a null, not an
    // empty result, when there are none.
    const QVariant id = db::Query::scalar(
        QStringLiteral("SELECT MIN(ID_AVISO_INTEGRACAO) FROM ZELTA_MAT.AVISO_INTEGRACAO WHERE API = :API "
                       "AND RECURSO = :RECURSO AND CHAVE = :CHAVE AND SITUACAO = 'P'"),
        {{QStringLiteral("API"), api}, {QStringLiteral("RECURSO"), recurso}, {QStringLiteral("CHAVE"), chave}},
        QVariant(), base_);
    if (id.isNull()) return std::nullopt;
    return id.toLongLong();
}

bool TAvisosPendentes::Atualiza(qlonglong id, const TAvisoPendente& aviso) {
    db::Query q(base_);
    // The test on SITUACAO repeats the one in DevidoDaChave because a sender may claim the entry
    // between the two calls; then no row changes and the caller gets false. TENTATIVAS is left
    // alone, so new content does not earn new attempts.
    q.sql().setText(
        QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET OPERACAO = :OPERACAO, SERVICO = :SERVICO, "
                       "COMPLEMENTO = :COMPLEMENTO, DOCUMENTO = :DOCUMENTO "
                       "WHERE ID_AVISO_INTEGRACAO = :ID AND SITUACAO = 'P'"));
    q.paramByName(QStringLiteral("OPERACAO")).setAsString(aviso.operacao);
    q.paramByName(QStringLiteral("SERVICO")).setAsString(aviso.servico);
    q.paramByName(QStringLiteral("COMPLEMENTO")).setAsString(aviso.complemento);
    q.paramByName(QStringLiteral("DOCUMENTO")).setAsMemo(aviso.documento);
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.execSql();
    return q.rowsAffected() == 1;
}

QList<qlonglong> TAvisosPendentes::Devidos(const QString& api, const QString& recurso) const {
    db::Query q(base_);
    // Old claims are measured against the database clock, the one Reivindica stamps them with, so
    // a workstation's wrong clock does not matter. With 10 minutes allowed, at 14:30 a claim of
    // 14:19 is listed again and one of 14:25 is not. The ids are candidates only: Reivindica tests
    // each again.
    q.open(
        QStringLiteral("SELECT ID_AVISO_INTEGRACAO FROM ZELTA_MAT.AVISO_INTEGRACAO WHERE API = :API "
                       "AND RECURSO = :RECURSO AND (SITUACAO = 'P' OR (SITUACAO = 'E' AND DATA_TENTATIVA < :LIMITE)) "
                       "ORDER BY ID_AVISO_INTEGRACAO"),
        {{QStringLiteral("API"), api},
         {QStringLiteral("RECURSO"), recurso},
         {QStringLiteral("LIMITE"), db::Query::scalar(QStringLiteral("SELECT SYSDATE FROM DUAL"), {}, QVariant(), base_)
                                        .toDateTime()
                                        .addSecs(-60 * kMinutosReivindicacao)}});
    QList<qlonglong> ids;
    for (q.first(); !q.eof(); q.next()) ids << q.fields().value(0)->value().toLongLong();
    return ids;
}

QList<TAvisoPendente> TAvisosPendentes::Falhos(const QString& api, const QString& recurso) const {
    db::Query q(base_);
    // Only the columns copied below are filled; servico, complemento, documento and dono stay
    // empty, so these objects are for reporting and not for sending.
    q.open(QStringLiteral("SELECT %1, MENSAGEM FROM ZELTA_MAT.AVISO_INTEGRACAO WHERE API = :API AND RECURSO = :RECURSO "
                          "AND SITUACAO = 'F' ORDER BY ID_AVISO_INTEGRACAO")
               .arg(QString::fromLatin1(kColunas)),
           {{QStringLiteral("API"), api}, {QStringLiteral("RECURSO"), recurso}});
    QList<TAvisoPendente> falhos;
    for (q.first(); !q.eof(); q.next()) {
        TAvisoPendente a;
        a.id = q.fieldByName("ID_AVISO_INTEGRACAO").asInteger();
        a.api = q.fieldByName("API").asString();
        a.recurso = q.fieldByName("RECURSO").asString();
        a.chave = q.fieldByName("CHAVE").asString();
        a.operacao = q.fieldByName("OPERACAO").asString();
        a.tentativas = int(q.fieldByName("TENTATIVAS").asInteger());
        a.mensagem = q.fieldByName("MENSAGEM").asString();
        falhos << a;
    }
    return falhos;
}

void TAvisosPendentes::EncerraEsgotados(const QString& api, const QString& recurso) {
    const QDateTime agora =
        db::Query::scalar(QStringLiteral("SELECT SYSDATE FROM DUAL"), {}, QVariant(), base_).toDateTime();
    // Runs before Devidos in EnviaDevidos; otherwise an entry at its limit would be claimed for
    // one attempt too many. A waiting entry can be at the limit when the setting was lowered, say
    // 7 attempts made and the limit now 5. DATA_ENVIO IS NULL spares what the partner already
    // took, and NVL keeps the message of an earlier attempt.
    db::Query q(base_);
    q.sql().setText(
        QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET SITUACAO = 'F', DONO = NULL, "
                       "MENSAGEM = NVL(MENSAGEM, 'Sem resposta do parceiro na última tentativa.') "
                       "WHERE API = :API AND RECURSO = :RECURSO AND NVL(TENTATIVAS, 0) >= :LIMITE_TENTATIVAS "
                       "AND DATA_ENVIO IS NULL AND (SITUACAO = 'P' OR (SITUACAO = 'E' AND DATA_TENTATIVA < :LIMITE))"));
    q.paramByName(QStringLiteral("API")).setAsString(api);
    q.paramByName(QStringLiteral("RECURSO")).setAsString(recurso);
    q.paramByName(QStringLiteral("LIMITE_TENTATIVAS")).setValue(LimiteTentativas(api));
    q.paramByName(QStringLiteral("LIMITE")).setValue(agora.addSecs(-60 * kMinutosReivindicacao));
    q.execSql();
}

std::optional<TAvisoPendente> TAvisosPendentes::Reivindica(qlonglong id) {
    // A new value for every claim, not one per sender: once an abandoned claim is taken over, the
    // late mark of its first holder no longer matches DONO and changes nothing.
    const QString dono = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime agora =
        db::Query::scalar(QStringLiteral("SELECT SYSDATE FROM DUAL"), {}, QVariant(), base_).toDateTime();
    // One statement decides: a second sender's update finds the entry claimed.
    db::Query q(base_);
    // The attempt is counted when the claim is made and not when it ends, so a sender that dies
    // during the call has still used one. Without that, an entry that crashes its sender would be
    // retried without limit.
    q.sql().setText(
        QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET SITUACAO = 'E', DONO = :DONO, DATA_TENTATIVA = :AGORA, "
                       "TENTATIVAS = NVL(TENTATIVAS, 0) + 1 WHERE ID_AVISO_INTEGRACAO = :ID "
                       "AND (SITUACAO = 'P' OR (SITUACAO = 'E' AND DATA_TENTATIVA < :LIMITE))"));
    q.paramByName(QStringLiteral("DONO")).setAsString(dono);
    q.paramByName(QStringLiteral("AGORA")).setValue(agora);
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.paramByName(QStringLiteral("LIMITE")).setValue(agora.addSecs(-60 * kMinutosReivindicacao));
    q.execSql();
    if (q.rowsAffected() != 1) return std::nullopt;

    // The update returns no data, so the entry is read afterwards, by DONO as well as id, to make
    // sure that the content belongs to this claim.
    db::Query linha(base_);
    linha.open(
        QStringLiteral("SELECT %1 FROM ZELTA_MAT.AVISO_INTEGRACAO WHERE ID_AVISO_INTEGRACAO = :ID AND DONO = :DONO")
            .arg(QString::fromLatin1(kColunas)),
        {{QStringLiteral("ID"), id}, {QStringLiteral("DONO"), dono}});
    if (linha.isEmpty()) return std::nullopt;
    TAvisoPendente aviso;
    aviso.id = id;
    aviso.api = linha.fieldByName("API").asString();
    aviso.recurso = linha.fieldByName("RECURSO").asString();
    aviso.chave = linha.fieldByName("CHAVE").asString();
    aviso.operacao = linha.fieldByName("OPERACAO").asString();
    aviso.servico = linha.fieldByName("SERVICO").asString();
    aviso.complemento = linha.fieldByName("COMPLEMENTO").asString();
    aviso.documento = linha.fieldByName("DOCUMENTO").asString();
    aviso.tentativas = int(linha.fieldByName("TENTATIVAS").asInteger());
    // DATA_ENVIO on an entry that could still be claimed means that the partner took it before;
    // Marca relies on this flag to leave it out of the attempt limit.
    aviso.entregue = !linha.fieldByName("DATA_ENVIO").isNull();
    aviso.dono = dono;
    return aviso;
}

bool TAvisosPendentes::Marca(const TAvisoPendente& aviso, DesfechoAviso desfecho, const QString& mensagem,
                             const QString& retorno) {
    db::Query q(base_);
    // The row must still be in E under this sender's DONO, or nothing is written and the result is
    // false. DATA_ENVIO is stamped for S and otherwise kept, so an earlier delivery is not
    // forgotten. DONO is cleared only when the entry goes back to P.
    q.sql().setText(QStringLiteral(
        "UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET SITUACAO = :SITUACAO, MENSAGEM = :MENSAGEM, RETORNO = :RETORNO, "
        "DATA_ENVIO = CASE WHEN :SITUACAO2 = 'S' THEN SYSDATE ELSE DATA_ENVIO END, "
        "DONO = CASE WHEN :SITUACAO3 = 'P' THEN NULL ELSE DONO END "
        "WHERE ID_AVISO_INTEGRACAO = :ID AND SITUACAO = 'E' AND DONO = :DONO"));
    // The last attempt allowed, not delivered: failed for good, not owed again by itself.
    // One the partner already has is never given up: its mark is what is owed.
    if (desfecho == DesfechoAviso::Pendente && !aviso.entregue && aviso.tentativas >= LimiteTentativas(aviso.api))
        desfecho = DesfechoAviso::Esgotado;
    // Taken after the outcome may have changed to Esgotado: with a limit of 10, a failed tenth
    // attempt is stored as F and a failed ninth as P.
    const QString s = situacao(desfecho);
    q.paramByName(QStringLiteral("SITUACAO")).setAsString(s);
    q.paramByName(QStringLiteral("SITUACAO2")).setAsString(s);
    q.paramByName(QStringLiteral("SITUACAO3")).setAsString(s);
    q.paramByName(QStringLiteral("MENSAGEM")).setAsString(cabe(mensagem));
    q.paramByName(QStringLiteral("RETORNO")).setAsString(cabe(retorno));
    q.paramByName(QStringLiteral("ID")).setValue(aviso.id);
    q.paramByName(QStringLiteral("DONO")).setAsString(aviso.dono);
    q.execSql();
    return q.rowsAffected() == 1;
}

void TAvisosPendentes::DevolveEntregue(const TAvisoPendente& aviso, const QString& mensagem, const QString& retorno) {
    db::Query q(base_);
    // P together with a DATA_ENVIO is the sign of an entry delivered but not marked. Reivindica
    // reads it as entregue, and EncerraEsgotados passes over it.
    q.sql().setText(
        QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET SITUACAO = 'P', DONO = NULL, DATA_ENVIO = SYSDATE, "
                       "MENSAGEM = :MENSAGEM, RETORNO = :RETORNO WHERE ID_AVISO_INTEGRACAO = :ID AND SITUACAO = 'E' "
                       "AND DONO = :DONO"));
    q.paramByName(QStringLiteral("MENSAGEM")).setAsString(cabe(mensagem));
    q.paramByName(QStringLiteral("RETORNO")).setAsString(cabe(retorno));
    q.paramByName(QStringLiteral("ID")).setValue(aviso.id);
    q.paramByName(QStringLiteral("DONO")).setAsString(aviso.dono);
    q.execSql();
}

TAvisosPendentes::Resultado TAvisosPendentes::EnviaDevidos(const QString& api, const QString& recurso,
                                                           const Envio& envia, const Gravacao& grava) {
    Resultado resultado;
    // With no database found or a transaction open, the caller gets an empty result and no error,
    // so zero sent does not prove that nothing is owed.
    db::Database* base = db::Database::find(base_);
    // A partner is called only once the change it hears of is final.
    if (!base || base->inTransaction()) return resultado;
    // The ids must be noted before EncerraEsgotados runs, so that the entries it closes count as
    // failed in this run.
    QSet<qlonglong> falhosAntes;
    for (const TAvisoPendente& a : Falhos(api, recurso)) falhosAntes << a.id;
    EncerraEsgotados(api, recurso);
    for (const qlonglong id : Devidos(api, recurso)) {
        const std::optional<TAvisoPendente> aviso = Reivindica(id);
        if (!aviso) continue; // another sender has it
        TRespostaAviso resposta;
        try {
            resposta = envia(*aviso);
        } catch (const std::exception& erro) {
            // The attempt was counted by the claim, so on the last one Marca stores this as failed
            // and not as owed.
            Marca(*aviso, DesfechoAviso::Pendente, ui::exceptionMessage(erro));
            throw;
        }
        if (resposta.desfecho == DesfechoAviso::Enviado) {
            try {
                // What grava writes and the mark commit together, so the partner's answer is not
                // recorded without the entry being marked, nor the reverse.
                db::Transaction transacao(*base);
                if (grava) grava(*aviso, resposta.retorno);
                Marca(*aviso, resposta.desfecho, resposta.mensagem, resposta.retorno);
                transacao.commit();
            } catch (const std::exception& erro) {
                // Delivered but not written down: owed again whatever attempts
                // are left, and its resend carries the same identity, which the
                // partner recognises.
                try {
                    DevolveEntregue(*aviso, ui::exceptionMessage(erro), resposta.retorno);
                } catch (const std::exception&) {
                    // Left claimed: owed again once the claim is old.
                }
                // The failure still reaches the caller, and the entries after this one wait for
                // another run.
                throw;
            }
            ++resultado.enviados;
            resultado.enviadosIds << aviso->id;
        } else {
            Marca(*aviso, resposta.desfecho, resposta.mensagem, resposta.retorno);
            // Counts what the sender answered, not what Marca stored: an entry that just spent its
            // last attempt adds to pendentes here and also appears in falhosAgora.
            ++(resposta.desfecho == DesfechoAviso::Recusado ? resultado.recusados : resultado.pendentes);
        }
        // Leaves the loop and not the method, so the failed entries are still gathered for the
        // caller.
        if (resposta.parar) break;
    }
    // What failed for good is told on every run, never dropped in silence.
    resultado.falhos = Falhos(api, recurso);
    // If 3 was failed before the run and 3 and 8 are now, falhos holds both and falhosAgora only
    // 8.
    for (const TAvisoPendente& a : resultado.falhos)
        if (!falhosAntes.contains(a.id)) resultado.falhosAgora << a;
    return resultado;
}

} // namespace zelta
