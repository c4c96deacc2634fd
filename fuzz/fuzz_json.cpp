// JSON of the outside services: parsing, reading by path and amounts.
#include "fuzz/FuzzSupport.h"
#include "platform/net/Json.h"

using namespace zelta;

ZELTA_FUZZ_INIT

namespace {

void walk(const QJsonValue& v, int depth) {
    if (depth > 64) return;
    fuzz::tolerateErrors([&] { (void)net::json::money(v); });
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            (void)net::json::text(v, it.key());
            walk(it.value(), depth + 1);
        }
    } else if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) walk(a.at(i), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QByteArray& path = parts.first;
    const QByteArray& body = parts.second;
    fuzz::tolerateErrors([&] {
        const QJsonDocument doc = net::json::parse(body.isNull() ? path : body, QStringLiteral("resposta"));
        (void)net::json::at(doc, QString::fromUtf8(path));
        (void)net::json::text(doc, QString::fromUtf8(path));
        (void)net::json::text(doc, QStringLiteral("_dados._sucesso[0].idintegracao"));
        walk(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), 0);
        (void)net::json::toText(doc, net::json::Format::Compact, true);
        QJsonObject o;
        net::json::set(o, QString::fromUtf8(path), QJsonValue(1));
    });
    return 0;
}
