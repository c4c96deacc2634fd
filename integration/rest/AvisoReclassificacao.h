#pragma once
#include "integration/rest/Webhooks.API.Reclassificacao.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace zelta {

// The reclassification notices owed to "QuorvaneWebhooks" (an incoming note
// closed or reopened, a load billed or its billing undone) go through the
// outbox of notices owed: written in the change's own transaction, posted
// once it committed, and owed until the partner takes them.
struct TAvisosReclassificacao {
    static const QString kApi;
    static const QString kRecurso;

    // Inside the change's transaction: the outbox entry of a prepared post.
    static qlonglong Registra(const TReclassificacao::Envio& envio);

    struct Envios {
        int enviados = 0;
        QString falhaDoAviso; // the failure of the notice asked about, else the first one
        bool avisoEnviado = false;
        // The notice asked about spent its last attempt in this run: it is not sent again by itself.
        bool avisoEsgotado = false;
        // The keys of the notices that failed for good and are no longer sent by themselves.
        QStringList falhos;
        // Those this run found out of attempts.
        QStringList falhosAgora;
    };
    // Posts every notice owed, oldest first (never inside a write transaction);
    // `aviso` is the one the caller waits for.
    static Envios EnviaDevidos(std::optional<qlonglong> aviso, int conexaoMs, int totalMs);

    // What became of the notice asked about, when it did not go out: owed and
    // resent `quando` ("no próximo faturamento..."), or failed for good.
    static QString DestinoDoAviso(const Envios& envios, const QString& quando);
    // What the clerk reads about notices that failed for good (empty when none).
    static QString TextoFalhos(const QStringList& chaves);
    // The same, as a paragraph added to a message.
    static QString ParagrafoFalhos(const QStringList& chaves);
};

} // namespace zelta
