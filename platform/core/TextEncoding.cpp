/*
 * Converts text between UTF-16 strings and byte encodings, guesses the encoding of unknown bytes,
 * and reduces text to unaccented or ASCII form. Text is walked by code point through
 * forEachCodePoint, so surrogate pairs count as one character and lone surrogates arrive as
 * kInvalid. The 8-bit encoders share one loop and differ only in the function that maps a code
 * point to a byte. The two accent strippers share the mark test and the stroke-letter table, but
 * decompose differently: canonical for foldAccents, compatibility for removeAccents.
 */
#include "platform/core/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace zelta::core {

namespace {

// Lies above U+10FFFF, so it can't collide with a real code point.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Code points of the bytes 0x80-0x9F in Windows-1252. The five bytes the code
// page leaves undefined keep the C1 control of the same number.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Calls f(codePoint) for each code point of the text; a lone surrogate is
// passed as kInvalid so the caller can replace it.
template <typename F>
void forEachCodePoint(const QString& text, F&& f) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            f(QChar::surrogateToUcs4(c, text.at(i + 1).unicode()));
            // Steps over the low half just consumed; otherwise it would be reported again as a
            // lone surrogate.
            ++i;
        } else if (QChar::isSurrogate(c)) {
            f(kInvalid);
        } else {
            f(char32_t(c));
        }
    }
}

// Returns -1 when the code page has no byte for the code point. Code points 0x80-0x9F must go
// through the table, since their bytes mostly mean something else: U+20AC gives 0x80, U+0081 gives
// 0x81, but U+0080 gives -1.
int cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp)
            return int(0x80 + i);
    return -1;
}

int latin1Byte(char32_t cp) { return cp <= 0xFF ? int(cp) : -1; }

template <typename ByteOf>
QByteArray encode8Bit(const QString& text, char replacement, ByteOf byteOf) {
    QByteArray out;
    // An upper bound: each UTF-16 unit yields at most one byte, and a surrogate pair yields one
    // for its two units.
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t cp) {
        const int b = cp == kInvalid ? -1 : byteOf(cp);
        out.append(b < 0 ? replacement : char(b));
    });
    return out;
}

// The 8-bit encodings would fall into the UTF-8 default, so callers pass only the three Unicode
// ones.
QStringConverter::Encoding qtEncoding(Encoding e) {
    switch (e) {
    case Encoding::Utf16LE: return QStringConverter::Utf16LE;
    case Encoding::Utf16BE: return QStringConverter::Utf16BE;
    default: return QStringConverter::Utf8;
    }
}

bool isMark(char32_t cp) {
    switch (QChar::category(cp)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

// Letters with a stroke or bar have no decomposition but read as the plain letter.
char16_t strokeLetterBase(char32_t cp) {
    // Zero means "no entry", which lets callers test the result directly in an if.
    switch (cp) {
    case 0x00D8: return u'O'; case 0x00F8: return u'o';
    case 0x0110: return u'D'; case 0x0111: return u'd';
    case 0x0141: return u'L'; case 0x0142: return u'l';
    case 0x0126: return u'H'; case 0x0127: return u'h';
    case 0x0166: return u'T'; case 0x0167: return u't';
    default: return 0;
    }
}

// ASCII spellings that Unicode decomposition does not give.
const char* asciiSpelling(char32_t cp) {
    // An empty string and nullptr differ: the first drops the character, the second tells
    // appendAscii to keep looking.
    switch (cp) {
    case 0x00AA: return "a";  // ª
    case 0x00BA: return "o";  // º NOLINT(bugprone-branch-clone): two characters, one spelling
    case 0x00B0: return "o";  // ° written for º, as in "N°"
    case 0x00B5: return "u";  // µ
    case 0x00C6: return "AE"; case 0x00E6: return "ae";
    case 0x0152: return "OE"; case 0x0153: return "oe";
    case 0x00DF: return "ss"; case 0x1E9E: return "SS";
    case 0x00D0: return "D";  case 0x00F0: return "d";
    case 0x00DE: return "TH"; case 0x00FE: return "th";
    case 0x0131: return "i";
    case 0x00D7: return "x";
    case 0x00B7: return ".";
    case 0x2022: return "*";
    case 0x2044: return "/";  // fraction slash, from ½ ¼ ¾
    case 0x00B4: case 0x2018: case 0x2019: case 0x201A: case 0x201B:
    case 0x2032: case 0x2039: case 0x203A: return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F:
    case 0x2033: case 0x00AB: case 0x00BB: return "\"";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013:
    case 0x2014: case 0x2015: case 0x2212: return "-";
    // Invisible characters leave nothing behind.
    case 0x00AD: case 0x200B: case 0x200C: case 0x200D: case 0x2060: case 0xFEFF: return "";
    default: return nullptr;
    }
}

QString codePointText(char32_t cp) {
    const char32_t one[1] = {cp};
    return QString::fromUcs4(one, 1);
}

// Tries the cheapest and most specific answers first. The spelling table has to precede
// decomposition: U+00B4 would otherwise decompose to a space plus a combining accent and come out
// as a space, and U+00B5 would become a Greek letter with no ASCII form.
void appendAscii(QString& out, char32_t cp, QChar replacement, bool decompose) {
    if (cp < 0x80) {
        out.append(QChar(char16_t(cp)));
        return;
    }
    if (cp == kInvalid) {
        out.append(replacement);
        return;
    }
    if (const char16_t base = strokeLetterBase(cp)) {
        out.append(QChar(base));
        return;
    }
    if (const char* s = asciiSpelling(cp)) {
        out.append(QLatin1String(s));
        return;
    }
    if (isMark(cp))
        return; // a combining accent of decomposed text
    if (decompose) {
        const QString single = codePointText(cp);
        const QString parts = single.normalized(QString::NormalizationForm_KD);
        if (parts != single) {
            // Each part goes through the same tables, with decompose off so the recursion stops
            // after one level. ½ splits into 1, U+2044 and 2, giving "1/2"; ã splits into a and a
            // combining tilde, which the mark test drops.
            forEachCodePoint(parts, [&](char32_t p) { appendAscii(out, p, replacement, false); });
            return;
        }
    }
    out.append(replacement);
}

} // namespace

QByteArray toWindows1252(const QString& text, char replacement) {
    return encode8Bit(text, replacement, cp1252Byte);
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Outside 0x80-0x9F the byte value is itself the code point.
        out.append(QChar(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : char16_t(b)));
    }
    return out;
}

QByteArray toLatin1(const QString& text, char replacement) {
    return encode8Bit(text, replacement, latin1Byte);
}

QString fromLatin1(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

QByteArray encode(const QString& text, Encoding encoding, char replacement) {
    switch (encoding) {
    case Encoding::Windows1252: return toWindows1252(text, replacement);
    case Encoding::Latin1: return toLatin1(text, replacement);
    case Encoding::Utf8:
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        // The replacement character plays no part for the Unicode encodings, and the encoder
        // writes no byte-order mark; byteOrderMark supplies that separately.
        QStringEncoder encoder(qtEncoding(encoding));
        return encoder.encode(text);
    }
    }
    return {};
}

QString decode(const QByteArray& bytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::Windows1252: return fromWindows1252(bytes);
    case Encoding::Latin1: return fromLatin1(bytes);
    case Encoding::Utf8:
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QStringDecoder decoder(qtEncoding(encoding));
        return decoder.decode(bytes);
    }
    }
    return {};
}

// Applies the same byte mappings as encode, so true means no replacement character would be
// needed. For the Unicode encodings only a lone surrogate fails; empty text passes.
bool canEncode(const QString& text, Encoding encoding) {
    bool ok = true;
    switch (encoding) {
    case Encoding::Windows1252:
        forEachCodePoint(text, [&](char32_t cp) { ok = ok && cp != kInvalid && cp1252Byte(cp) >= 0; });
        break;
    case Encoding::Latin1:
        forEachCodePoint(text, [&](char32_t cp) { ok = ok && cp != kInvalid && latin1Byte(cp) >= 0; });
        break;
    default:
        forEachCodePoint(text, [&](char32_t cp) { ok = ok && cp != kInvalid; });
        break;
    }
    return ok;
}

bool isAscii(const QByteArray& bytes) {
    for (const char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        // min is the smallest code point that needs this sequence length; a decoded value below it
        // is an overlong form, such as C0 80 for U+0000.
        char32_t cp = 0, min = 0;
        if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; min = 0x10000; }
        else return false;
        // The last continuation byte sits at i + extra, so that index must exist. E2 82 alone has
        // n = 2 and extra = 2, and is rejected as cut short.
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: for C3 A3, cp starts at 3, and (3 << 6) | 0x23
            // gives 0xE3, ã.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The lead-byte patterns also admit F5-F7 and encoded surrogates, so the range is checked
        // on the finished value: ED A0 80 decodes to U+D800 and fails.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QByteArray byteOrderMark(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8: return QByteArray("\xEF\xBB\xBF", 3);
    case Encoding::Utf16LE: return QByteArray("\xFF\xFE", 2);
    case Encoding::Utf16BE: return QByteArray("\xFE\xFF", 2);
    default: return {};
    }
}

DecodedText decodeDetecting(const QByteArray& bytes, Encoding fallback) {
    // Only encodings that have a mark belong in this list. An 8-bit one would give an empty mark,
    // which every input starts with, and end the search there.
    for (const Encoding e : {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE}) {
        const QByteArray bom = byteOrderMark(e);
        if (bytes.startsWith(bom))
            return {decode(bytes.mid(bom.size()), e), e, true};
    }
    // ASCII is excluded so that the reported encoding stays the fallback. Bytes C3 A3 are taken as
    // UTF-8 ã, while a lone E3 is not valid UTF-8 and goes to the fallback, where Windows-1252
    // also reads ã.
    if (!isAscii(bytes) && isValidUtf8(bytes))
        return {decode(bytes, Encoding::Utf8), Encoding::Utf8, false};
    return {decode(bytes, fallback), fallback, false};
}

std::optional<Encoding> encodingFromName(const QString& name) {
    // Case, hyphens, underscores and spaces are removed before comparing, so new spellings below
    // must be written in that reduced form: "x-cp1252" is matched as "xcp1252". A bare "UTF-16"
    // names no byte order and yields nullopt.
    QString key = name.trimmed().toLower();
    key.remove(u'-');
    key.remove(u'_');
    key.remove(u' ');
    if (key == u"utf8")
        return Encoding::Utf8;
    if (key == u"windows1252" || key == u"cp1252" || key == u"win1252" || key == u"xcp1252")
        return Encoding::Windows1252;
    if (key == u"iso88591" || key == u"latin1" || key == u"l1" || key == u"iso885911987")
        return Encoding::Latin1;
    if (key == u"utf16le")
        return Encoding::Utf16LE;
    if (key == u"utf16be")
        return Encoding::Utf16BE;
    return std::nullopt;
}

// Each name returned here is one that encodingFromName maps back to the same encoding.
QString encodingName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Windows1252: return QStringLiteral("windows-1252");
    case Encoding::Latin1: return QStringLiteral("ISO-8859-1");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16BE");
    }
    return {};
}

QString foldAccents(const QString& text) {
    QString out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t cp) {
        if (cp == kInvalid) {
            out.append(QChar(QChar::ReplacementCharacter));
            return;
        }
        if (isMark(cp))
            return; // a combining accent of decomposed text
        // Non-letters are kept before any decomposition; ≠ would otherwise split into = and a
        // combining stroke, and lose its meaning.
        if (cp < 0x80 || !QChar::isLetter(cp)) {
            out.append(codePointText(cp));
            return;
        }
        if (const char16_t base = strokeLetterBase(cp)) {
            out.append(QChar(base));
            return;
        }
        const QString single = codePointText(cp);
        // Canonical decomposition separates accents but leaves compatibility characters whole, so
        // ª stays ª here while removeAccents turns it into a.
        const QString parts = single.normalized(QString::NormalizationForm_D);
        QString kept;
        forEachCodePoint(parts, [&](char32_t p) {
            if (!isMark(p))
                kept.append(codePointText(p));
        });
        // If nothing but marks came out of the decomposition, the original character is kept
        // rather than lost.
        out.append(kept.isEmpty() ? single : kept);
    });
    return out;
}

QString removeAccents(const QString& text, QChar replacement) {
    QString out;
    out.reserve(text.size());
    // Decomposition is allowed at this outer level only; appendAscii turns it off for the parts.
    forEachCodePoint(text, [&](char32_t cp) { appendAscii(out, cp, replacement, true); });
    return out;
}

} // namespace zelta::core
