// The route-planning partner's replies.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"

#include "integration/rest/Integracao.API.Comum.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace zelta::roteirizador {

namespace {

QJsonObject objeto(const QString& texto) { return QJsonDocument::fromJson(texto.toUtf8()).object(); }

// A whole number within [minimo, maximo], from a JSON number or a text of digits.
std::optional<qint64> inteiro(const QJsonValue& v, qint64 minimo, qint64 maximo) {
    qint64 n = 0;
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::floor(d) || d < double(minimo) || d > double(maximo)) return std::nullopt;
        n = qint64(d);
    } else if (v.isString()) {
        bool ok = false;
        n = v.toString().trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (n < minimo || n > maximo) return std::nullopt;
    return n;
}

} // namespace

bool Sucesso(int status, const QString& resposta) {
    if (status != 200) return false;
    const QJsonValue s = objeto(resposta).value(QStringLiteral("success"));
    return s.isBool() ? s.toBool() : s.toString() == u"true";
}

QList<Rota> LeRotas(const QString& resposta) {
    QList<Rota> rotas;
    for (const QJsonValue& valor : objeto(resposta).value(QStringLiteral("data")).toArray()) {
        const QJsonObject o = valor.toObject();
        Rota r;
        r.texto = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        r.id = getCamposJsonString(r.texto, QStringLiteral("id"));
        r.placa = o.value(QStringLiteral("veiculo")).toObject().value(QStringLiteral("Placa")).toString();
        const QJsonValue metros = o.value(QStringLiteral("distanciaAjustadaemMetros"));
        std::optional<core::Decimal> m;
        if (metros.isDouble() && std::isfinite(metros.toDouble()) && std::fabs(metros.toDouble()) < 1e12)
            m = core::Decimal::fromDouble(metros.toDouble());
        else if (metros.isString())
            m = core::Decimal::tryParse(metros.toString().trimmed());
        r.km = m ? m->divided(core::Decimal::fromUnits(1000, 0), 3) : core::Decimal();
        rotas.append(r);
    }
    return rotas;
}

QList<ItemRota> LeItensRota(const QString& resposta) {
    QList<ItemRota> itens;
    for (const QJsonValue& valor : objeto(resposta).value(QStringLiteral("data")).toArray()) {
        const QJsonObject pedido = valor.toObject().value(QStringLiteral("pedido")).toObject();
        ItemRota i;
        i.numero = inteiro(pedido.value(QStringLiteral("numero")), 1, 9999999999LL);
        if (const std::optional<qint64> ordem = inteiro(pedido.value(QStringLiteral("ordemCarregamento")), 0, 99999))
            i.ordemCarregamento = int(*ordem);
        itens.append(i);
    }
    return itens;
}

std::optional<QString> SituacaoViagem(const QString& resposta) {
    const QJsonDocument d = QJsonDocument::fromJson(resposta.toUtf8());
    if (!d.isObject() || !d.object().contains(QStringLiteral("status"))) return std::nullopt;
    return d.object().value(QStringLiteral("status")).toVariant().toString();
}

} // namespace zelta::roteirizador

namespace zelta::gerenciadoraRisco {

namespace {
QJsonValue membroDoTopo(const QString& resposta, const QString& membro) {
    return QJsonDocument::fromJson(resposta.toUtf8()).object().value(membro);
}
} // namespace

bool Objeto(const QString& resposta) { return QJsonDocument::fromJson(resposta.toUtf8()).isObject(); }

QString Codigo(const QString& resposta, const QString& membro) {
    const QJsonValue v = membroDoTopo(resposta, membro);
    if (v.isString()) return v.toString();
    if (!v.isDouble()) return QString();
    // Only a whole number a partner's key can be; 1e300 or 12.5 is no code.
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return QString();
    return QString::number(qint64(d));
}

QString Mensagens(const QString& resposta, const QString& membro) {
    const QJsonValue v = membroDoTopo(resposta, membro);
    if (v.isString()) return v.toString();
    if (v.isArray()) return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject()) return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

} // namespace zelta::gerenciadoraRisco

namespace zelta::monitoramento {

QString LeToken(const QString& resposta, const QString& membro, QString* causa) {
    QString porque, token;
    try {
        const QJsonValue v = net::json::parseObject(resposta, QStringLiteral("JSON da resposta do token")).value(membro);
        token = v.isString() ? v.toString() : QString();
        if (token.isEmpty()) porque = QStringLiteral("A resposta do token não traz %1.").arg(membro);
    } catch (const net::JsonError& e) {
        porque = e.message();
    }
    if (causa) *causa = porque;
    return token;
}

} // namespace zelta::monitoramento
