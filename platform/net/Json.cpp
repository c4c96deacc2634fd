#include "platform/net/Json.h"
#include "platform/net/NetError.h"

#include <QJsonParseError>
#include <QSet>
#include <cmath>

namespace zelta::net::json {

namespace {

QString label(const QString& what) {
    return what.isEmpty() ? QStringLiteral("texto JSON") : what;
}

// One step of a path: a member name or an array index.
struct Step {
    QString member;
    int index = -1;
};

QList<Step> parsePath(const QString& path) {
    QList<Step> steps;
    QString name;
    auto flush = [&] {
        if (!name.isEmpty()) steps.append({name, -1});
        name.clear();
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == u'.') {
            flush();
        } else if (c == u'[') {
            flush();
            const qsizetype close = path.indexOf(u']', i);
            bool ok = false;
            const int index = close > i ? path.mid(i + 1, close - i - 1).toInt(&ok) : -1;
            if (!ok || index < 0) throw JsonError(QStringLiteral("Caminho JSON inválido: %1").arg(path));
            steps.append({QString(), index});
            i = close;
        } else {
            name += c;
        }
    }
    flush();
    return steps;
}

QString numberText(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

void escapeNonAscii(const QByteArray& utf8Json, QByteArray& out) {
    // The JSON writer emits non-ASCII characters as UTF-8 bytes, only inside strings.
    const QString text = QString::fromUtf8(utf8Json);
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u";
            out += QByteArray::number(u, 16).rightJustified(4, '0');
        }
    }
}

QByteArray finish(QByteArray raw, bool asciiOnly) {
    if (!asciiOnly) return raw;
    QByteArray out;
    escapeNonAscii(raw, out);
    return out;
}

QJsonDocument::JsonFormat qtFormat(Format f) {
    return f == Format::Compact ? QJsonDocument::Compact : QJsonDocument::Indented;
}

// Walks the JSON string that opens at text[open] (the quote), leaving `end`
// on its closing quote, and returns its decoded text when `decode` is set.
// Refuses a raw control character, which the JSON grammar forbids and Qt's
// reader lets through.
QString scanString(const QByteArray& text, qsizetype open, qsizetype& end, bool decode, const QString& what) {
    bool escaped = false;
    qsizetype i = open + 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20)
            throw JsonError(QStringLiteral("%1 inválido (posição %2): caractere de controle 0x%3 sem escape num texto")
                                .arg(label(what)).arg(i).arg(uint(c), 2, 16, QLatin1Char(u'0')));
        if (c == '\\') {
            escaped = true;
            ++i;
        }
    }
    end = i;
    if (!decode) return {};
    const QByteArray raw = text.mid(open + 1, i - open - 1);
    if (!escaped) return QString::fromUtf8(raw);
    // The text is already known to be valid JSON: let Qt undo the escapes.
    return QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
}

// What Qt's reader accepts beyond the JSON grammar: raw control characters
// inside strings, and an object naming one member twice (Qt keeps one of
// them, so a reply could say two things and be read as either).
void refuseLaxJson(const QByteArray& text, const QString& what) {
    struct Level {
        bool object;
        bool expectKey;
        QSet<QString> keys;
    };
    QList<Level> stack;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            qsizetype end = i;
            const bool isKey = !stack.isEmpty() && stack.last().object && stack.last().expectKey;
            const QString value = scanString(text, i, end, isKey, what);
            if (isKey) {
                if (stack.last().keys.contains(value))
                    throw JsonError(QStringLiteral("%1 inválido (posição %2): o membro \"%3\" aparece duas vezes no mesmo objeto")
                                        .arg(label(what)).arg(i).arg(value));
                stack.last().keys.insert(value);
                stack.last().expectKey = false;
            }
            i = end;
        } else if (c == '{') {
            stack.append({true, true, {}});
        } else if (c == '[') {
            stack.append({false, false, {}});
        } else if (c == '}' || c == ']') {
            if (!stack.isEmpty()) stack.removeLast();
        } else if (c == ',') {
            if (!stack.isEmpty() && stack.last().object) stack.last().expectKey = true;
        }
    }
}

} // namespace

QJsonDocument parse(const QByteArray& text, const QString& what) {
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonError(QStringLiteral("%1 inválido (posição %2): %3")
                            .arg(label(what)).arg(error.offset).arg(error.errorString()));
    refuseLaxJson(text, what);
    return doc;
}

QJsonDocument parse(const QString& text, const QString& what) { return parse(text.toUtf8(), what); }

QJsonObject parseObject(const QByteArray& text, const QString& what) {
    const QJsonDocument doc = parse(text, what);
    if (!doc.isObject())
        throw JsonError(QStringLiteral("%1 inválido: esperava-se um objeto JSON, veio %2")
                            .arg(label(what), doc.isArray() ? QStringLiteral("uma lista") : QStringLiteral("um valor solto")));
    return doc.object();
}

QJsonObject parseObject(const QString& text, const QString& what) { return parseObject(text.toUtf8(), what); }

QJsonValue at(const QJsonValue& root, const QString& path) {
    QJsonValue v = root;
    for (const Step& s : parsePath(path)) {
        if (s.index >= 0) {
            if (!v.isArray() || s.index >= v.toArray().size()) return QJsonValue(QJsonValue::Undefined);
            v = v.toArray().at(s.index);
        } else {
            if (!v.isObject() || !v.toObject().contains(s.member)) return QJsonValue(QJsonValue::Undefined);
            v = v.toObject().value(s.member);
        }
    }
    return v;
}

QJsonValue at(const QJsonDocument& root, const QString& path) {
    const QJsonValue base = root.isArray() ? QJsonValue(root.array()) : QJsonValue(root.object());
    return at(base, path);
}

QString text(const QJsonValue& root, const QString& path) {
    const QJsonValue v = at(root, path);
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: return numberText(v.toDouble());
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return {};
    }
}

QString text(const QJsonDocument& root, const QString& path) {
    return text(root.isArray() ? QJsonValue(root.array()) : QJsonValue(root.object()), path);
}

void set(QJsonObject& root, const QString& path, const QJsonValue& value) {
    const QList<Step> steps = parsePath(path);
    if (steps.isEmpty()) throw JsonError(QStringLiteral("Caminho JSON vazio"));
    for (const Step& s : steps)
        if (s.index >= 0) throw JsonError(QStringLiteral("Caminho JSON com índice não pode ser criado: %1").arg(path));
    // Rebuild the chain of objects from the leaf up: Qt's JSON values are copies.
    QList<QJsonObject> chain{root};
    for (qsizetype i = 0; i + 1 < steps.size(); ++i)
        chain.append(chain.last().value(steps[i].member).toObject());
    chain.last().insert(steps.last().member, value);
    for (qsizetype i = steps.size() - 2; i >= 0; --i)
        chain[i].insert(steps[i].member, chain[i + 1]);
    root = chain.first();
}

core::Money money(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9e14)
            throw JsonError(QStringLiteral("Valor monetário fora do intervalo: %1").arg(numberText(d)));
        return core::Money::fromDouble(d);
    }
    if (value.isString()) {
        try {
            return core::Money::parse(value.toString());
        } catch (const Exception& e) {
            throw JsonError(e.message());
        }
    }
    throw JsonError(QStringLiteral("Valor monetário esperado em JSON"));
}

QJsonValue fromMoney(core::Money value) {
    return QJsonValue(double(value.units()) / double(core::Money::kScale));
}

QByteArray toText(const QJsonDocument& doc, Format format, bool asciiOnly) {
    return finish(doc.toJson(qtFormat(format)), asciiOnly);
}

QByteArray toText(const QJsonObject& object, Format format, bool asciiOnly) {
    return toText(QJsonDocument(object), format, asciiOnly);
}

QByteArray toText(const QJsonArray& array, Format format, bool asciiOnly) {
    return toText(QJsonDocument(array), format, asciiOnly);
}

} // namespace zelta::net::json
