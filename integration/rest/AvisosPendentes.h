#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelta {

// A notice owed to a partner (ZELTA_MAT.AVISO_INTEGRACAO): written in the
// transaction of the change it reports, so that it exists exactly when the
// change does, and sent once that transaction has committed.
struct TAvisoPendente {
    qlonglong id = 0;
    QString api, recurso, chave, operacao, servico, complemento, documento;
    int tentativas = 0;
    // The last attempt's account (read with the failed entries).
    QString mensagem;
    // The claim under which this sender holds the entry.
    QString dono;
    // The partner took it on an earlier attempt whose mark failed to write
    // (DATA_ENVIO set while still owed): it is resent until marked, never
    // given up as failed.
    bool entregue = false;

    // The request's identity at the partner: the same on every resend of the
    // entry, so that a partner that already took it recognises the repeat.
    QByteArray chaveIdempotencia() const;
};

// What became of one attempt.
enum class DesfechoAviso {
    Enviado,  // the partner took it: not owed any more
    Recusado, // the partner refused it for good: not owed, the refusal is kept
    Pendente, // not delivered: still owed, sent again by the next run
    Esgotado  // not delivered after the API's last allowed attempt: kept as failed, never resent by itself
};

// A sender's account of one attempt.
struct TRespostaAviso {
    DesfechoAviso desfecho = DesfechoAviso::Pendente;
    QString mensagem, retorno;
    // The partner cannot be reached: the entries after this one wait for the next run.
    bool parar = false;
};

// The outbox of the notices owed to partners. A sender claims an entry before
// it calls the partner (one conditional update: of two senders on one
// database only one wins it) and marks it only on the partner's answer; an
// entry whose sender never came back (a crash between the call and the mark)
// is owed again once its claim is older than the longest call, and goes out
// with its own identity, which the partner knows.
class TAvisosPendentes {
public:
    // On the session's connection unless another database is named.
    explicit TAvisosPendentes(QString base = QString());

    // Minutes after which a claim with no answer counts as abandoned.
    static constexpr int kMinutosReivindicacao = 10;
    // Attempts of an entry before it is kept as failed, unless the API's
    // INTEGRACAO_API.LIMITE_TENTATIVAS says otherwise.
    static constexpr int kLimiteTentativasPadrao = 10;
    // The attempts allowed to the entries of an API (at least one).
    int LimiteTentativas(const QString& api) const;

    // Inside the caller's transaction: the new entry's id.
    qlonglong Registra(const TAvisoPendente& aviso);
    // The entry still owed for that key (not yet claimed), or none.
    std::optional<qlonglong> DevidoDaChave(const QString& api, const QString& recurso, const QString& chave) const;
    // Replaces what an entry still owed and not claimed sends (operation,
    // service, complement, document). False when no such entry is left.
    bool Atualiza(qlonglong id, const TAvisoPendente& aviso);
    // Ids owed, oldest first.
    QList<qlonglong> Devidos(const QString& api, const QString& recurso) const;
    // The entries that failed for good (no attempt left), oldest first: they
    // stay until someone acts on them.
    QList<TAvisoPendente> Falhos(const QString& api, const QString& recurso) const;

    // Takes an owed entry for this sender; none when another sender holds it
    // or it is no longer owed. Never inside a write transaction.
    std::optional<TAvisoPendente> Reivindica(qlonglong id);
    // The claim's outcome (inside the caller's transaction when one is open,
    // so that it commits with what the answer wrote). A claim not delivered
    // that spent the last attempt is kept as failed. False when the claim
    // was no longer this sender's.
    bool Marca(const TAvisoPendente& aviso, DesfechoAviso desfecho, const QString& mensagem,
               const QString& retorno = QString());

    // Claims and sends every owed entry of the resource, oldest first, each
    // through `envia`; an answer that says stop, or a raise, ends the run (a
    // raise gives the entry back as owed and propagates). Nothing is sent
    // inside a write transaction.
    struct Resultado {
        int enviados = 0, recusados = 0, pendentes = 0;
        QList<qlonglong> enviadosIds;
        // The entries this run found or left failed for good.
        QList<TAvisoPendente> falhos;
        // Those of them that this run found out of attempts.
        QList<TAvisoPendente> falhosAgora;
    };
    using Envio = std::function<TRespostaAviso(const TAvisoPendente& aviso)>;
    // What a delivered entry writes of the partner's answer: one transaction with the mark.
    using Gravacao = std::function<void(const TAvisoPendente& aviso, const QString& retorno)>;
    Resultado EnviaDevidos(const QString& api, const QString& recurso, const Envio& envia, const Gravacao& grava = {});

    const QString& base() const { return base_; }

private:
    // Keeps as failed the owed entries that have no attempt left (a sender
    // that died on its last attempt among them).
    void EncerraEsgotados(const QString& api, const QString& recurso);
    // Gives back, still owed, a claimed entry the partner took but whose mark
    // failed to write.
    void DevolveEntregue(const TAvisoPendente& aviso, const QString& mensagem, const QString& retorno);

    QString base_;
};

} // namespace zelta
