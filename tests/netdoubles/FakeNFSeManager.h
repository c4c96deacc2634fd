#pragma once
#include "tests/netdoubles/FakeManagerService.h"

#include <QHash>
#include <QStringList>

namespace zelta::netdoubles {

// The NFS-e side of the manager service double: keeps the RPS it received by
// integration id (the note id of each "IDINTEGRACAO=" line) and answers
// nfse/envia, consulta (by handle, integration id or RPS, and the handle
// lookup), resolve, descarta, email and imprime in the service's reply forms.
// Each RPS of a batch is answered with the reply line set for it: its handle
// (the default), the "already exists" line naming its RPS number and series,
// or a line whose handle part is empty.
class FakeNFSeManager {
public:
    // The RPS as the manager holds it; fields of a consultation row.
    struct Estado {
        QString handle;
        QString situacao = QStringLiteral("AUTORIZADA");
        QString motivo = QStringLiteral("NFSe autorizada pela prefeitura");
        QString protocolo = QStringLiteral("NFSE-7788");
        QString dataAutorizacao = QStringLiteral("17/12/2026 10:30:00");
        QString nrps, serie;
    };
    enum class LinhaEnvio { Handle, JaExiste, SemHandle };

    explicit FakeNFSeManager(FakeManagerService& service);

    // The outcome an id takes when it is sent, and the reply line it gets.
    void aoEnviar(qint64 id, Estado estado) { saidas_.insert(id, std::move(estado)); }
    void linhaEnvio(qint64 id, LinhaEnvio linha) { linhas_.insert(id, linha); }
    // What a resolve of the id's handle leaves.
    void aoResolver(qint64 id, Estado estado) { resolucoes_.insert(id, std::move(estado)); }
    // What the manager holds of an id now (as if sent before); `achavelPorId`
    // false hides it from the query by integration id (found by RPS only).
    void define(qint64 id, Estado estado, bool achavelPorId = true);
    bool possui(qint64 id) const { return estados_.contains(id); }
    void esquece(qint64 id) { estados_.remove(id); }

    QString linhaConsulta(qint64 id) const;

    QStringList lotes;          // the "arquivo" of each send
    QStringList filtros;        // every consultation's filter, in order
    QList<FakeManagerService::Call> resolucoes, descartes, emails;

private:
    qint64 porHandle(const QString& handle) const;
    FakeManagerService& service_;
    QHash<qint64, Estado> estados_, saidas_, resolucoes_;
    QHash<qint64, LinhaEnvio> linhas_;
    QList<qint64> ocultos_;
};

} // namespace zelta::netdoubles
