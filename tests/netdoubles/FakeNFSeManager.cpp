/*
 * Answers the nfse operations of the manager service double by registering one handler per
 * operation, all working on the same tables of notes kept by id. A send picks the ids out of the
 * posted batch and stores a state for each through define; consultation, resolve, discard and
 * email then find that state by handle, id or RPS. Outcomes prepared by a test wait in separate
 * tables and reach the held state only when a send or a resolve arrives. The handlers capture this
 * object's address, so it must stay alive and in place while the service can still call them.
 */
#include "tests/netdoubles/FakeNFSeManager.h"

#include <QRegularExpression>

namespace zelta::netdoubles {

namespace {

const QString kNenhum = QStringLiteral("NENHUM registro encontrado");

// The filter's terms ("cnpj=1+and+nrps=5"; "+" may arrive decoded as a blank).
QHash<QString, QString> termos(QString filtro) {
    // Both spellings are brought to one form so that a single split serves them: "cnpj=1 and
    // nrps=5" gives cnpj 1 and nrps 5.
    filtro.replace(QStringLiteral(" and "), QStringLiteral("+and+"));
    QHash<QString, QString> t;
    for (const QString& termo : filtro.split(QStringLiteral("+and+"))) {
        const qsizetype igual = termo.indexOf(u'=');
        // Only the first "=" splits, so a value may hold more of them; a term without a name is
        // dropped, and a repeated name keeps its last value.
        if (igual > 0) t.insert(termo.left(igual).trimmed().toLower(), termo.mid(igual + 1).trimmed());
    }
    return t;
}

} // namespace

void FakeNFSeManager::define(qint64 id, Estado estado, bool achavelPorId) {
    // A note without a handle gets one made from its id, so 42 becomes "H42" and porHandle can
    // find it.
    if (estado.handle.isEmpty()) estado.handle = QStringLiteral("H%1").arg(id);
    estados_.insert(id, std::move(estado));
    // Removing first makes a redefined id visible again unless the caller hides it anew, and keeps
    // it from being listed twice.
    ocultos_.removeAll(id);
    if (!achavelPorId) ocultos_ << id;
}

qint64 FakeNFSeManager::porHandle(const QString& handle) const {
    for (auto it = estados_.begin(); it != estados_.end(); ++it)
        if (it->handle == handle) return it.key();
    // Callers test for a negative result, so 0 counts as a found id.
    return -1;
}

FakeNFSeManager::FakeNFSeManager(FakeManagerService& service) : service_(service) {
    const QString k = QStringLiteral("nfse");
    service.on(k, QStringLiteral("envia"), [this](const FakeManagerService::Call& c) {
        const QString arquivo = c.param(QStringLiteral("arquivo"));
        lotes << arquivo;
        static const QRegularExpression id(QStringLiteral("^IDINTEGRACAO=([0-9]+)\\r?$"),
                                           QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression numero(QStringLiteral("^(?:NUMERORPS|NUMERORT)=([0-9]+)\\r?$"),
                                               QRegularExpression::MultilineOption);
        // The lazy group leaves the carriage return of a CRLF line out of the series.
        static const QRegularExpression serie(QStringLiteral("^(?:SERIERPS|CODIGOSERIERT)=(.*?)\\r?$"),
                                              QRegularExpression::MultilineOption);
        const QString& d = service_.delimiter();
        QStringList linhas;
        for (auto it = id.globalMatch(arquivo); it.hasNext();) {
            const auto m = it.next();
            const qint64 nota = m.captured(1).toLongLong();
            // The number and series of this RPS: the last ones written before its id.
            QString nrps, ser;
            // With number 5, id 10, number 6, id 11 in a batch, id 11 scans past 5 and ends on 6;
            // with no number before the id it stays empty.
            for (auto n = numero.globalMatch(arquivo.left(m.capturedStart())); n.hasNext();) nrps = n.next().captured(1);
            for (auto s = serie.globalMatch(arquivo.left(m.capturedStart())); s.hasNext();) ser = s.next().captured(1);
            const LinhaEnvio tipo = linhas_.value(nota, LinhaEnvio::Handle);
            if (tipo == LinhaEnvio::JaExiste) {
                linhas << QStringLiteral("EspdManNFSeJaExiste") + d +
                              QStringLiteral("O RPS rps(%1) série(%2) já existe no Manager").arg(nrps, ser);
                // The held state is left as it was: this reply does not store the note.
                continue;
            }
            Estado e = saidas_.value(nota, Estado{});
            e.nrps = nrps;
            e.serie = ser;
            define(nota, e);
            // The note is already stored at this point, so it can be consulted although its reply
            // carries no handle.
            if (tipo == LinhaEnvio::SemHandle)
                linhas << d + QStringLiteral("RPS recebido sem handle");
            else
                linhas << estados_.value(nota).handle + d + QStringLiteral("RPS recebido");
        }
        return linhas.join(QStringLiteral("\r\n"));
    });
    service.on(k, QStringLiteral("consulta"), [this](const FakeManagerService::Call& c) {
        const QString filtro = c.param(QStringLiteral("Filtro"));
        filtros << filtro;
        const QHash<QString, QString> t = termos(filtro);
        // This lookup does not look at ocultos_, so a hidden id still yields its handle here.
        if (c.param(QStringLiteral("Campos")) == u"handle") {
            const qint64 id = t.value(QStringLiteral("idintegracao")).toLongLong();
            return estados_.contains(id) ? estados_.value(id).handle : kNenhum;
        }
        if (t.contains(QStringLiteral("handle"))) {
            const qint64 id = porHandle(t.value(QStringLiteral("handle")));
            return id >= 0 ? linhaConsulta(id) : kNenhum;
        }
        if (t.contains(QStringLiteral("nrps"))) {
            for (auto it = estados_.begin(); it != estados_.end(); ++it)
                if (it->nrps == t.value(QStringLiteral("nrps")) && it->serie == t.value(QStringLiteral("serie")))
                    return linhaConsulta(it.key());
            return kNenhum;
        }
        // A missing or non-numeric id converts to 0, which finds nothing unless a note 0 was
        // defined.
        const qint64 id = t.value(QStringLiteral("idintegracao")).toLongLong();
        return estados_.contains(id) && !ocultos_.contains(id) ? linhaConsulta(id) : kNenhum;
    });
    service.on(k, QStringLiteral("resolve"), [this](const FakeManagerService::Call& c) {
        resolucoes << c;
        const qint64 id = porHandle(c.param(QStringLiteral("Handle")));
        if (id >= 0 && resolucoes_.contains(id)) {
            // The prepared outcome replaces everything but the handle, number and series, so later
            // queries still find the same note.
            Estado e = resolucoes_.value(id);
            e.handle = estados_.value(id).handle;
            e.nrps = estados_.value(id).nrps;
            e.serie = estados_.value(id).serie;
            estados_.insert(id, e);
        }
        return QStringLiteral("OK");
    });
    service.on(k, QStringLiteral("descarta"), [this](const FakeManagerService::Call& c) {
        descartes << c;
        const qint64 id = porHandle(c.param(QStringLiteral("handle")));
        if (id < 0) return service_.exception(QStringLiteral("EspdManNFSeHandleNotFound"), QStringLiteral("Handle inexistente"));
        estados_.remove(id);
        return QStringLiteral("OK");
    });
    service.on(k, QStringLiteral("email"), [this](const FakeManagerService::Call& c) {
        emails << c;
        if (porHandle(c.param(QStringLiteral("Handle"))) < 0)
            return service_.exception(QStringLiteral("EspdManNFSeHandleNotFound"), QStringLiteral("Handle inexistente"));
        return QStringLiteral("Email enviado com sucesso");
    });
    // The certificate's expiry date, asked when the page opens.
    service.on(k, QStringLiteral("modo"), [](const FakeManagerService::Call&) { return QStringLiteral("31/12/2030 23:59:59"); });
    service.on(k, QStringLiteral("imprime"), [](const FakeManagerService::Call&) { return QStringLiteral("OK"); });
}

QString FakeNFSeManager::linhaConsulta(qint64 id) const {
    // An unknown id would give a row of Estado's default values, so the handlers check that the id
    // exists first.
    const Estado e = estados_.value(id);
    // Fields are read by position: the empty strings hold their places among the eleven.
    return QStringList{e.protocolo, QString::number(id), e.motivo, e.situacao, QStringLiteral("N"), QString(), QString(),
                       e.dataAutorizacao, e.nrps, e.serie, QString()}
        .join(service_.delimiter());
}

} // namespace zelta::netdoubles
