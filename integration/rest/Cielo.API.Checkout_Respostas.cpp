// Reading the checkout's replies.
#include "integration/rest/Cielo.API.Checkout_Respostas.h"

#include "integration/rest/Cielo.API.Checkout.h"
#include "platform/core/Exception.h"
#include "platform/net/Json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

namespace zelta::cielo {

namespace {

constexpr int kHorasVigencia = 360;

QDateTime iso(const QJsonValue& v, const QDateTime& padrao) {
    QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(v.toString(), Qt::ISODate);
    return d.isValid() ? d.toLocalTime() : padrao;
}

// A value of a reply as it is told to the clerk: a text in quotes (cut when
// long, control characters shown as \uXXXX), another kind by its name.
QString mostrado(const QJsonValue& v) {
    if (v.isUndefined()) return QStringLiteral("ausente");
    if (v.isNull()) return QStringLiteral("nulo");
    if (v.isObject()) return QStringLiteral("um objeto");
    if (v.isArray()) return QStringLiteral("uma lista");
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    QString t = v.isString() ? v.toString() : v.toVariant().toString();
    constexpr int kMostrar = 40;
    const bool cortado = t.size() > kMostrar;
    t.truncate(kMostrar);
    QString limpo;
    for (QChar c : t)
        limpo += c.unicode() < 0x20 || c.unicode() == 0x7f ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                                          : QString(c);
    return u'\'' + limpo + (cortado ? QStringLiteral("…") : QString()) + u'\'';
}

// A whole number of a reply (a JSON number or its text); a refusal names the member.
qint64 inteiro(const QJsonValue& v, const char* membro) {
    bool ok = false;
    qint64 n = 0;
    if (v.isDouble()) {
        const double d = v.toDouble();
        ok = std::isfinite(d) && std::fabs(d) < 9.0e15 && std::trunc(d) == d;
        if (ok) n = qint64(d);
    } else if (v.isString()) {
        // Digits only: the conversion alone stops at a NUL and reads "12\0003" as 12.
        const QString t = v.toString().trimmed();
        static const QRegularExpression digitos(QStringLiteral("^[-+]?[0-9]{1,18}$"));
        if (digitos.match(t).hasMatch()) n = t.toLongLong(&ok);
    }
    if (!ok)
        throw Exception(QStringLiteral("Retorno da API de pagamento: o campo %1 não é um número inteiro (%2).")
                            .arg(QString::fromLatin1(membro), mostrado(v)));
    return n;
}

QJsonObject objeto(const QString& json) {
    if (json.trimmed().isEmpty()) throw Exception(QStringLiteral("Retorno da API vazio. Por favor verifique."));
    return net::json::parseObject(json, QStringLiteral("Retorno da API de pagamento"));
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
    r.preco = inteiro(o.value(QStringLiteral("price")), "price");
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
    if (r.codigo >= 2 && r.codigo != 6) r.preco = inteiro(pagamento.value(QStringLiteral("price")), "payment.price");
    r.criado = iso(pagamento.value(QStringLiteral("createdDate")), QDateTime::currentDateTime());
    return r;
}

RespostaPagamento LePagamentoOrderNumber(const QString& json) {
    const QJsonObject o = objeto(json);
    RespostaPagamento r;
    r.existe = true;
    const QJsonArray itens = o.value(QStringLiteral("cart")).toObject().value(QStringLiteral("items")).toArray();
    const QJsonValue unitario = itens.isEmpty() ? QJsonValue() : itens.first().toObject().value(QStringLiteral("unitPrice"));
    r.preco = unitario.isUndefined() || unitario.isNull() ? 0 : inteiro(unitario, "cart.items[0].unitPrice");
    const QJsonObject pagamento = o.value(QStringLiteral("payment")).toObject();
    r.codigo = TCieloCheckout::CodigoStatus(texto(pagamento, "status"));
    r.criado = iso(pagamento.value(QStringLiteral("createdDate")), QDateTime::currentDateTime());
    r.finalizado = iso(pagamento.value(QStringLiteral("finishedDate")), QDateTime::currentDateTime());
    r.bandeira = texto(pagamento, "brand");
    r.autorizacao = texto(pagamento, "authorizationCode");
    return r;
}

int LeStatusTransacao(const QString& json) {
    const qint64 status = inteiro(objeto(json).value(QStringLiteral("status")), "status");
    return status < 0 || status > 1000 ? 0 : int(status);
}

RespostaToken LeRespostaToken(const QString& json) {
    const QJsonObject o = objeto(json);
    RespostaToken r;
    r.acesso = o.value(QStringLiteral("access_token")).toString();
    const QJsonValue expira = o.value(QStringLiteral("expires_in"));
    if (r.acesso.isEmpty() || !o.contains(QStringLiteral("token_type")) || expira.isUndefined() || expira.isNull())
        throw Exception(QStringLiteral("A resposta do token não traz access_token, token_type e expires_in."));
    r.segundos = inteiro(expira, "expires_in");
    if (r.segundos <= 0)
        throw Exception(QStringLiteral("Retorno da API de pagamento: o token já vem vencido (expires_in %1).").arg(r.segundos));
    return r;
}

} // namespace zelta::cielo
