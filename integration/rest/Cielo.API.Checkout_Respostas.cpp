// Reading the checkout's replies.
#include "integration/rest/Cielo.API.Checkout_Respostas.h"

#include "integration/rest/Cielo.API.Checkout.h"
#include "platform/core/Exception.h"
#include "platform/net/Json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace zelta::cielo {

namespace {

constexpr int kHorasVigencia = 360;

QDateTime iso(const QJsonValue& v, const QDateTime& padrao) {
    QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(v.toString(), Qt::ISODate);
    return d.isValid() ? d.toLocalTime() : padrao;
}

// A whole number of a reply (a JSON number or its text); fails as a conversion would.
qint64 inteiro(const QJsonValue& v) {
    bool ok = false;
    qint64 n = 0;
    if (v.isDouble()) {
        const double d = v.toDouble();
        ok = std::isfinite(d) && std::fabs(d) < 9.0e15 && std::trunc(d) == d;
        if (ok) n = qint64(d);
    } else if (v.isString()) {
        n = v.toString().trimmed().toLongLong(&ok);
    }
    if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(v.toVariant().toString()));
    return n;
}

QJsonObject objeto(const QString& json) {
    if (json.trimmed().isEmpty()) throw Exception(QStringLiteral("Retorno da API vazio. Por favor verifique."));
    return net::json::parse(json, QStringLiteral("Retorno da API de pagamento")).object();
}

QString texto(const QJsonObject& o, const char* membro) {
    const QJsonValue v = o.value(QString::fromLatin1(membro));
    return v.isUndefined() || v.isNull() ? QString() : v.toVariant().toString();
}

} // namespace

RespostaLink LeRespostaLink(const QString& json) {
    const QJsonObject o = objeto(json);
    RespostaLink r;
    r.id = texto(o, "id");
    r.shortUrl = texto(o, "shortUrl");
    r.preco = inteiro(o.value(QStringLiteral("price")));
    const QDateTime padrao = QDateTime::currentDateTime().addSecs(kHorasVigencia * 3600);
    r.expira = o.contains(QStringLiteral("expirationDate")) ? iso(o.value(QStringLiteral("expirationDate")), padrao) : padrao;
    return r;
}

RespostaPagamento LePagamentoLink(const QString& json) {
    RespostaPagamento r;
    const QJsonArray pedidos = objeto(json).value(QStringLiteral("orders")).toArray();
    if (pedidos.isEmpty()) return r;
    const QJsonObject pedido = pedidos.first().toObject();
    const QJsonObject pagamento = pedido.value(QStringLiteral("payment")).toObject();
    r.existe = true;
    r.orderNumber = texto(pedido, "orderNumber").trimmed();
    r.codigo = TCieloCheckout::CodigoStatus(texto(pagamento, "status"));
    // A status that writes nothing needs no price.
    if (r.codigo >= 2 && r.codigo != 6) r.preco = inteiro(pagamento.value(QStringLiteral("price")));
    r.criado = iso(pagamento.value(QStringLiteral("createdDate")), QDateTime::currentDateTime());
    return r;
}

RespostaPagamento LePagamentoOrderNumber(const QString& json) {
    const QJsonObject o = objeto(json);
    RespostaPagamento r;
    r.existe = true;
    const QJsonArray itens = o.value(QStringLiteral("cart")).toObject().value(QStringLiteral("items")).toArray();
    const QJsonValue unitario = itens.isEmpty() ? QJsonValue() : itens.first().toObject().value(QStringLiteral("unitPrice"));
    r.preco = unitario.isUndefined() || unitario.isNull() ? 0 : inteiro(unitario);
    const QJsonObject pagamento = o.value(QStringLiteral("payment")).toObject();
    r.codigo = TCieloCheckout::CodigoStatus(texto(pagamento, "status"));
    r.criado = iso(pagamento.value(QStringLiteral("createdDate")), QDateTime::currentDateTime());
    r.finalizado = iso(pagamento.value(QStringLiteral("finishedDate")), QDateTime::currentDateTime());
    r.bandeira = texto(pagamento, "brand");
    r.autorizacao = texto(pagamento, "authorizationCode");
    return r;
}

int LeStatusTransacao(const QString& json) {
    const qint64 status = inteiro(objeto(json).value(QStringLiteral("status")));
    return status < 0 || status > 1000 ? 0 : int(status);
}

} // namespace zelta::cielo
