/*
 * Converts between text and its percent-encoded form, and builds on that to write and read
 * name=value lists and to extend a URL with a query. Encoding and decoding both work on UTF-8
 * bytes, not on characters.
 */
#include "platform/net/UrlEncoding.h"

namespace zelta::net {

namespace {
bool isUnreserved(char c) {
    // Spelled-out ASCII ranges do not depend on the locale, and no byte of a multi-byte UTF-8
    // character falls into them.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

QByteArray percentEncode(const QString& text, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            out += c;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            // Where char is signed, a byte such as 0xC3 would be negative and its shift would
            // index before the table. As unsigned it gives 12 and 3, so "%C3".
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

QString percentDecode(const QByteArray& encoded, bool plusAsSpace) {
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+' && plusAsSpace) {
            bytes += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && hexValue(encoded[i + 1]) >= 0
                   && hexValue(encoded[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter "A"; the two digits are then skipped.
            bytes += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    // Converted only once all bytes are gathered, since one character may span several escapes, as
    // in "%C3%A9".
    return QString::fromUtf8(bytes);
}

QByteArray formEncode(const FormFields& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        // Even a pair with empty name and value writes "=", so the output is empty only before the
        // first pair.
        if (!out.isEmpty()) out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

FormFields parseForm(const QByteArray& encoded) {
    FormFields fields;
    for (const QByteArray& pair : encoded.split('&')) {
        // Skips the gap in "a=1&&b=2" and the single empty piece that splitting an empty input
        // yields.
        if (pair.isEmpty()) continue;
        // Only the first "=" separates: "a=b=c" gives the name "a" and the value "b=c".
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            fields.append({percentDecode(pair), QString()});
        else
            fields.append({percentDecode(pair.left(eq)), percentDecode(pair.mid(eq + 1))});
    }
    return fields;
}

QString withQuery(const QString& url, const FormFields& params) {
    if (params.isEmpty()) return url;
    const QChar joiner = url.contains(u'?') ? u'&' : u'?';
    // With the pair a=1, "/p" becomes "/p?a=1", "/p?x=2" becomes "/p?x=2&a=1", and "/p?" becomes
    // "/p?a=1" without a second mark.
    const bool needsJoiner = !(url.endsWith(u'?') || url.endsWith(u'&'));
    return url + (needsJoiner ? QString(joiner) : QString()) + QString::fromLatin1(formEncode(params));
}

} // namespace zelta::net
