#pragma once
// A double of the bank-slip service on 127.0.0.1: it includes slips, lists
// them by integration id, accepts print requests and hands out the rendered
// batch, with replies a test can script and every request kept.
#include "tests/netdoubles/FakeService.h"

#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QStringList>

namespace zelta::test {

class FakeBoletoService {
public:
    FakeBoletoService();

    // Include replies in order; when none is left a slip is accepted with the next of `idsNovos`.
    // A request whose "Idempotency-Key" came before is answered as then, and registers nothing.
    QList<netdoubles::FakeReply> respostasInclusao;
    QStringList idsNovos{QStringLiteral("9101"), QStringLiteral("9102"), QStringLiteral("9103")};
    // Ids the service lists (accepted slips join them); their failure motives.
    QStringList registrados;
    QMap<QString, QString> motivos;
    // Print requests answered as failures.
    bool falhaImpressao = false;
    // Downloads answered "not ready" before the PDF comes.
    int downloadsAtePronto = 0;
    QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n% lote de boletos\n%%EOF\n");

    QString baseUrl() const { return http.baseUrl(); }
    // Requests of one route ("POST /api/v1/boletos/lote"...), in order.
    QList<netdoubles::RecordedRequest> pedidos(const QString& metodo, const QString& caminho) const;
    // The JSON of the print requests received.
    QList<QJsonObject> impressoes() const;
    // The configured integration row pointing at this double.
    QString sqlConfiguracao(int tempoLimite = 5) const;

private:
    netdoubles::FakeReply inclui(const netdoubles::RecordedRequest& r);
    netdoubles::FakeReply consulta(const netdoubles::RecordedRequest& r);
    netdoubles::FakeReply imprime(const netdoubles::RecordedRequest& r);
    netdoubles::FakeReply baixa(const netdoubles::RecordedRequest& r);

    // Replies already given, by the request's "Idempotency-Key": a repeat gets the same one.
    QMap<QByteArray, netdoubles::FakeReply> porChave_;
    mutable QMutex mutex_;
    int protocolos_ = 0;
    int downloads_ = 0;
    netdoubles::FakeService http;
};

} // namespace zelta::test
