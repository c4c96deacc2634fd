/*
 * Pins conversion between QString and bytes in UTF-8, UTF-16, Windows-1252 and ISO-8859-1, and the
 * reduction of text to plain letters. Expected bytes are spelled out as numbers in tables, so they
 * do not depend on the conversions under test, and a trace or streamed value names the failing
 * case. Three behaviours recur: an unmappable character becomes one replacement, a byte order mark
 * is dropped from decoded text, and detection falls back to a default encoding when the bytes do
 * not settle it.
 */
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

using namespace zelta::core;
using namespace Qt::StringLiterals;

namespace {

// Takes unsigned values so that bytes above 0x7F and zeros can be listed directly; a string
// literal handed to QByteArray would end at the first zero.
QByteArray bytes(std::initializer_list<unsigned char> list) {
    QByteArray out;
    for (unsigned char b : list)
        out.append(char(b));
    return out;
}

// Spaced hex keeps bytes that are not readable text visible in failure messages: C3 A7 shows as
// "c3 a7".
std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

struct AccentedLetter {
    const char16_t* letter;
    unsigned char byte; // same in Windows-1252 and ISO-8859-1
    char plain;
};

// Every accented letter of Portuguese, both cases, and the ordinal indicators.
const AccentedLetter kPortuguese[] = {
    {u"á", 0xE1, 'a'}, {u"à", 0xE0, 'a'}, {u"â", 0xE2, 'a'}, {u"ã", 0xE3, 'a'},
    {u"é", 0xE9, 'e'}, {u"ê", 0xEA, 'e'}, {u"í", 0xED, 'i'},
    {u"ó", 0xF3, 'o'}, {u"ô", 0xF4, 'o'}, {u"õ", 0xF5, 'o'},
    {u"ú", 0xFA, 'u'}, {u"ü", 0xFC, 'u'}, {u"ç", 0xE7, 'c'},
    {u"Á", 0xC1, 'A'}, {u"À", 0xC0, 'A'}, {u"Â", 0xC2, 'A'}, {u"Ã", 0xC3, 'A'},
    {u"É", 0xC9, 'E'}, {u"Ê", 0xCA, 'E'}, {u"Í", 0xCD, 'I'},
    {u"Ó", 0xD3, 'O'}, {u"Ô", 0xD4, 'O'}, {u"Õ", 0xD5, 'O'},
    {u"Ú", 0xDA, 'U'}, {u"Ü", 0xDC, 'U'}, {u"Ç", 0xC7, 'C'},
    {u"ª", 0xAA, 'a'}, {u"º", 0xBA, 'o'},
};

} // namespace

TEST(TextEncoding, PortugueseLettersConvertBothWaysInBothEightBitEncodings) {
    for (const auto& c : kPortuguese) {
        const QString letter = QString::fromUtf16(c.letter);
        // One byte serves both encodings because they differ just in 0x80 to 0x9F, and the lowest
        // byte in the table is 0xAA.
        const QByteArray expected(1, char(c.byte));
        SCOPED_TRACE(letter.toStdString());
        EXPECT_EQ(toWindows1252(letter), expected);
        EXPECT_EQ(toLatin1(letter), expected);
        EXPECT_EQ(fromWindows1252(expected), letter);
        EXPECT_EQ(fromLatin1(expected), letter);
        EXPECT_EQ(decode(encode(letter, Encoding::Utf8), Encoding::Utf8), letter);
        EXPECT_EQ(removeAccents(letter), QString(QChar(c.plain)));
    }
}

TEST(TextEncoding, Windows1252HighRangeMapsToTypographicCharacters) {
    const struct { unsigned char byte; char16_t cp; } cases[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160},
        {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019},
        {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153},
        {0x9E, 0x017E}, {0x9F, 0x0178},
        // Undefined in the code page: kept as the C1 control of the same number.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        const QByteArray b(1, char(c.byte));
        EXPECT_EQ(fromWindows1252(b), QString(QChar(c.cp)));
        // The way back must work too, also for the five undefined bytes: U+0081 gives 0x81 again,
        // not a replacement.
        EXPECT_EQ(toWindows1252(QString(QChar(c.cp))), b);
    }
    // ISO-8859-1 has C1 controls there and no euro sign.
    EXPECT_EQ(fromLatin1(bytes({0x80})), QString(QChar(0x0080)));
    EXPECT_EQ(toLatin1(u"€"_s), QByteArray("?"));
}

TEST(TextEncoding, EveryByteSurvivesAnEightBitRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Fails if any byte decodes to something that cannot be encoded again, or if the zero byte
    // ends the text early.
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    EXPECT_EQ(toLatin1(fromLatin1(all)), all);
}

TEST(TextEncoding, UnrepresentableCharactersBecomeOneReplacementEach) {
    // The literals are split after \xF3 because a hex escape takes in all hex digits that follow,
    // and the d would become part of it. The emoji is two UTF-16 units in a QString but must give
    // one '?', not two.
    const struct { QString text; Encoding encoding; QByteArray expected; } cases[] = {
        {u"Łódź"_s, Encoding::Windows1252, QByteArray("?\xF3" "d?")},
        {u"Łódź"_s, Encoding::Latin1, QByteArray("?\xF3" "d?")},
        {u"R$ 10 – 20 €"_s, Encoding::Latin1, QByteArray("R$ 10 ? 20 ?")},
        {u"R$ 10 – 20 €"_s, Encoding::Windows1252, bytes({'R', '$', ' ', '1', '0', ' ', 0x96, ' ', '2', '0', ' ', 0x80})},
        {u"日本"_s, Encoding::Windows1252, QByteArray("??")},
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), Encoding::Windows1252, QByteArray("a?b")}, // outside the BMP
        {QString(QChar(0x0080)), Encoding::Windows1252, QByteArray("?")},                     // not in the code page
        {u"x"_s + QChar(0xD800) + u"y"_s, Encoding::Latin1, QByteArray("x?y")},           // lone surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(hex(encode(c.text, c.encoding)), hex(c.expected));
        // No input holds a '?' of its own, so a '?' in the expected bytes means something was
        // replaced, and canEncode must then say false.
        EXPECT_FALSE(canEncode(c.text, c.encoding) && c.expected.contains('?'));
    }
    EXPECT_EQ(toWindows1252(u"Łx"_s, '_'), QByteArray("_x"));
}

TEST(TextEncoding, CanEncodeTellsWhetherTextFits) {
    EXPECT_TRUE(canEncode(u"Ação €"_s, Encoding::Windows1252));
    EXPECT_FALSE(canEncode(u"Ação €"_s, Encoding::Latin1));
    EXPECT_TRUE(canEncode(u"Ação"_s, Encoding::Latin1));
    EXPECT_TRUE(canEncode(u"日本"_s, Encoding::Utf8));
    // A lone surrogate is not a character, so even UTF-8 has no valid form for it.
    EXPECT_FALSE(canEncode(QString(QChar(0xDC00)), Encoding::Utf8));
}

TEST(TextEncoding, Utf16EncodingsRoundTrip) {
    const QString text = u"Ação ✓"_s;
    // Exactly two bytes are expected: encode puts no byte order mark in front.
    EXPECT_EQ(encode(u"A"_s, Encoding::Utf16LE), bytes({'A', 0}));
    EXPECT_EQ(encode(u"A"_s, Encoding::Utf16BE), bytes({0, 'A'}));
    EXPECT_EQ(decode(encode(text, Encoding::Utf16LE), Encoding::Utf16LE), text);
    EXPECT_EQ(decode(encode(text, Encoding::Utf16BE), Encoding::Utf16BE), text);
}

TEST(TextEncoding, DecodingDropsALeadingByteOrderMark) {
    EXPECT_EQ(decode(bytes({0xEF, 0xBB, 0xBF, 'A'}), Encoding::Utf8), u"A"_s);
    EXPECT_EQ(decode(bytes({0xFF, 0xFE, 'A', 0}), Encoding::Utf16LE), u"A"_s);
    // 0xC3 announces a two-byte sequence and 'A' cannot continue it, so the broken lead becomes
    // one U+FFFD and the A is kept.
    EXPECT_EQ(decode(bytes({0xC3, 'A'}), Encoding::Utf8), u"\uFFFDA"_s);
}

TEST(TextEncoding, ValidatesUtf8Strictly) {
    // The last case is what tells the encodings apart: 0xE7 is a lead byte that needs two
    // continuation bytes, so a Windows-1252 accent followed by an ASCII letter is not valid UTF-8.
    const struct { QByteArray bytes; bool valid; } cases[] = {
        {QByteArray(), true},
        {QByteArray("plain"), true},
        {bytes({0xC3, 0xA7}), true},             // ç
        {bytes({0xE2, 0x82, 0xAC}), true},       // €
        {bytes({0xF0, 0x9F, 0x98, 0x80}), true}, // emoji
        {bytes({0xC3}), false},                  // cut short
        {bytes({0xE2, 0x82}), false},
        {bytes({0x80}), false},                  // lone continuation byte
        {bytes({0xC0, 0xAF}), false},            // overlong '/'
        {bytes({0xE0, 0x80, 0xAF}), false},      // overlong
        {bytes({0xED, 0xA0, 0x80}), false},      // surrogate
        {bytes({0xF4, 0x90, 0x80, 0x80}), false},// above U+10FFFF
        {bytes({0xE7, 'a'}), false},             // Windows-1252 "ç" followed by ASCII
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << hex(c.bytes);
}

TEST(TextEncoding, DetectsFileEncoding) {
    // A byte order mark decides first. Without one, A C3 A7 C3 A3 o is valid UTF-8 with non-ASCII
    // bytes and is taken as such, while in A E7 E3 o the E3 cannot continue E7, so the fallback
    // applies. Pure ASCII and empty input prove nothing and also report the fallback, Windows-1252
    // by default.
    const struct { QByteArray bytes; Encoding encoding; bool bom; QString text; } cases[] = {
        {bytes({0xEF, 0xBB, 0xBF, 'A', 0xC3, 0xA7}), Encoding::Utf8, true, u"Aç"_s},
        {bytes({0xEF, 0xBB, 0xBF, 'A'}), Encoding::Utf8, true, u"A"_s},
        {bytes({0xFF, 0xFE, 'A', 0, 0xE7, 0}), Encoding::Utf16LE, true, u"Aç"_s},
        {bytes({0xFE, 0xFF, 0, 'A', 0, 0xE7}), Encoding::Utf16BE, true, u"Aç"_s},
        {bytes({'A', 0xC3, 0xA7, 0xC3, 0xA3, 'o'}), Encoding::Utf8, false, u"Ação"_s},
        {bytes({'A', 0xE7, 0xE3, 'o'}), Encoding::Windows1252, false, u"Ação"_s},
        {bytes({'a', 0x93, 'x', 0x94}), Encoding::Windows1252, false, u"a“x”"_s},
        {QByteArray("[NFe]\r\nA=1\r\n"), Encoding::Windows1252, false, u"[NFe]\r\nA=1\r\n"_s},
        {QByteArray(), Encoding::Windows1252, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.bytes));
        const DecodedText d = decodeDetecting(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.hasByteOrderMark, c.bom);
        EXPECT_EQ(d.text, c.text);
    }
    // The second argument replaces that fallback.
    EXPECT_EQ(decodeDetecting(QByteArray("abc"), Encoding::Latin1).encoding, Encoding::Latin1);
}

TEST(TextEncoding, ByteOrderMarksOnlyForUnicodeEncodings) {
    EXPECT_EQ(byteOrderMark(Encoding::Utf8), bytes({0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(byteOrderMark(Encoding::Utf16LE), bytes({0xFF, 0xFE}));
    EXPECT_EQ(byteOrderMark(Encoding::Utf16BE), bytes({0xFE, 0xFF}));
    EXPECT_TRUE(byteOrderMark(Encoding::Windows1252).isEmpty());
    EXPECT_TRUE(byteOrderMark(Encoding::Latin1).isEmpty());
}

TEST(TextEncoding, EncodingNamesFromHeadersAndDeclarations) {
    // Case, hyphens or underscores and outer spaces do not matter, but the whole name must match:
    // ISO-8859-15 begins like ISO-8859-1 and is still unknown. Unknown and empty names give
    // nullopt, not a default.
    const struct { const char* name; std::optional<Encoding> encoding; } cases[] = {
        {"UTF-8", Encoding::Utf8}, {"utf8", Encoding::Utf8},
        {"ISO-8859-1", Encoding::Latin1}, {"iso_8859-1", Encoding::Latin1}, {"latin1", Encoding::Latin1},
        {"windows-1252", Encoding::Windows1252}, {"CP1252", Encoding::Windows1252},
        {"UTF-16LE", Encoding::Utf16LE}, {"utf-16be", Encoding::Utf16BE},
        {" UTF-8 ", Encoding::Utf8},
        {"ISO-8859-15", std::nullopt}, {"", std::nullopt}, {"ebcdic", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodingFromName(QString::fromLatin1(c.name)), c.encoding) << c.name;
    for (const Encoding e : {Encoding::Utf8, Encoding::Windows1252, Encoding::Latin1, Encoding::Utf16LE, Encoding::Utf16BE})
        EXPECT_EQ(encodingFromName(encodingName(e)), e);
}

TEST(TextEncoding, RemoveAccentsGivesPlainAscii) {
    // The output may be longer than the input: ½ becomes 1/2 and the ellipsis three dots.
    // Combining marks and the soft hyphen vanish, ASCII passes unchanged including tab and line
    // ends, and a character without a plain form becomes one replacement, even when it is stored
    // as a surrogate pair.
    const struct { QString text; QString expected; } cases[] = {
        {u"ÁÉÍÓÚÂÊÔÃÕÇÀÜ"_s, u"AEIOUAEOAOCAU"_s},
        {u"áéíóúâêôãõçàü"_s, u"aeiouaeoaocau"_s},
        {u"Ação"_s, u"Acao"_s},
        {u"1º 2ª N° Nº"_s, u"1o 2a No No"_s},
        {u"a\u0301e\u0327"_s, u"ae"_s},                 // decomposed accents
        {u"ÄËÏÖ ñ Ñ ý ÿ Å"_s, u"AEIO n N y y A"_s},
        {u"Æsop œuvre straße"_s, u"AEsop oeuvre strasse"_s},
        {u"Øre Łódź Đ"_s, u"Ore Lodz D"_s},
        {u"“aspas” ‘x’ «y» a–b—c"_s, u"\"aspas\" 'x' \"y\" a-b-c"_s},
        {u"x\u00A0y\u2009z"_s, u"x y z"_s},              // no-break and thin spaces
        {u"fim…"_s, u"fim..."_s},
        {u"m² m³ ½"_s, u"m2 m3 1/2"_s},
        {u"Marca™ 10×20 µm"_s, u"MarcaTM 10x20 um"_s},
        {u"so\u00ADft"_s, u"soft"_s},                    // soft hyphen leaves nothing
        {u"€ 10"_s, u"? 10"_s},
        {u"日本"_s, u"??"_s},
        {QString::fromUtf8("a\xF0\x9F\x98\x80"), u"a?"_s},
        {u"Plain ASCII\t~!@#$%^&*()\r\n"_s, u"Plain ASCII\t~!@#$%^&*()\r\n"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(removeAccents(c.text), c.expected) << c.text.toStdString();
    EXPECT_EQ(removeAccents(u"Ação €"_s, u'_'), u"Acao _"_s);
}

TEST(TextEncoding, FoldAccentsKeepsEverythingButAccents) {
    // Unlike removeAccents, this leaves what it cannot fold as it was: € stays instead of turning
    // into '?', and ß is not spelled out. Ø and Ł have no Unicode decomposition, so splitting off
    // combining marks alone would not give O and L.
    const struct { QString text; QString expected; } cases[] = {
        {u"ÁÉÍÓÚÂÊÔÃÕÇÀÜ áéíóúâêôãõçàü"_s, u"AEIOUAEOAOCAU aeiouaeoaocau"_s},
        {u"Øre Łódź"_s, u"Ore Lodz"_s},
        {u"a\u0301"_s, u"a"_s},
        {u"º ª ß æ € “x” 日本"_s, u"º ª ß æ € “x” 日本"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldAccents(c.text), c.expected) << c.text.toStdString();
}
