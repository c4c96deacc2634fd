#include "platform/core/IniDocument.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace zelta::core;
using namespace Qt::StringLiterals;

namespace {

// A file as people keep them: header comment, spacing around '=', comments
// and blank lines inside sections, a value holding '=', CR LF line ends.
const QString kSample = u"; configuração local\r\n"
                        u"\r\n"
                        u"[NFe]\r\n"
                        u"IntervaloConsulta = 5000\r\n"
                        u"; tentativas depois da primeira\r\n"
                        u"NumeroTentativas=2\r\n"
                        u"\r\n"
                        u"[Servidor]\r\n"
                        u"Url=http://127.0.0.1:8080/api?a=1&b=2\r\n"
                        u"Vazio=\r\n"
                        u"linha sem igual\r\n"_s;

} // namespace

TEST(IniDocument, UnchangedTextRoundTripsExactly) {
    const QString cases[] = {
        kSample,
        QString(kSample).replace(u"\r\n"_s, u"\n"_s),
        u"[A]\nx=1"_s,                // no line end after the last line
        u"[A]\n\n\n"_s,               // trailing blank lines
        u"\u00A0[A]\r\nk\t=\tv \r\n"_s,
        QString(),
    };
    for (const QString& text : cases) {
        IniDocument doc(text);
        EXPECT_EQ(doc.text(), text) << text.toStdString();
        EXPECT_FALSE(doc.isModified());
    }
}

TEST(IniDocument, MixedLineEndsSettleAfterOneWriting) {
    // Found by fuzzing the reader: CR, LF and CR LF in one text. Written text
    // takes one line end throughout; read and written again, it stays as it is.
    const QString mixed = u"]\n[\rkA=1\r\nm=3\r\n\r\n[B]\r\nk=2\r\n"_s;
    const IniDocument doc(mixed);
    EXPECT_EQ(IniDocument(doc.text()).text(), doc.text());
    EXPECT_EQ(doc.readString(u"B"_s, u"k"_s), u"2"_s);
}

TEST(IniDocument, ReadsValuesIgnoringCaseOfNames) {
    const IniDocument doc(kSample);
    EXPECT_EQ(doc.readString(u"NFe"_s, u"IntervaloConsulta"_s), u"5000"_s);
    EXPECT_EQ(doc.readString(u"nfe"_s, u"INTERVALOCONSULTA"_s), u"5000"_s);
    EXPECT_EQ(doc.readInteger(u"NFE"_s, u"numerotentativas"_s), 2);
    EXPECT_EQ(doc.readString(u"servidor"_s, u"url"_s), u"http://127.0.0.1:8080/api?a=1&b=2"_s);
    EXPECT_TRUE(doc.sectionExists(u"SERVIDOR"_s));
    EXPECT_TRUE(doc.valueExists(u"Servidor"_s, u"vazio"_s));
}

TEST(IniDocument, MissingKeysGiveDefaultsAndEmptyValuesStayEmpty) {
    const IniDocument doc(kSample);
    EXPECT_EQ(doc.readString(u"NFe"_s, u"Nada"_s, u"x"_s), u"x"_s);
    EXPECT_EQ(doc.readString(u"Nada"_s, u"IntervaloConsulta"_s, u"x"_s), u"x"_s);
    EXPECT_EQ(doc.readString(u"Servidor"_s, u"Vazio"_s, u"x"_s), QString());
    EXPECT_EQ(doc.readInteger(u"Servidor"_s, u"Vazio"_s, 7), 7);
    EXPECT_EQ(doc.readInteger(u"NFe"_s, u"Nada"_s, -3), -3);
    EXPECT_DOUBLE_EQ(doc.readFloat(u"NFe"_s, u"Nada"_s, 2.5), 2.5);
    EXPECT_TRUE(doc.readBool(u"NFe"_s, u"Nada"_s, true));
    EXPECT_EQ(doc.readDate(u"NFe"_s, u"Nada"_s, QDate(2024, 2, 29)), QDate(2024, 2, 29));
    EXPECT_EQ(doc.readTime(u"NFe"_s, u"Nada"_s, QTime(1, 2)), QTime(1, 2));
    EXPECT_EQ(doc.readDateTime(u"NFe"_s, u"Nada"_s), QDateTime());
    EXPECT_FALSE(doc.valueExists(u"NFe"_s, u"Nada"_s));
    EXPECT_FALSE(doc.valueExists(u"Servidor"_s, u"linha sem igual"_s)); // a line without '=' is no key
    EXPECT_FALSE(doc.sectionExists(u"Nada"_s));
}

TEST(IniDocument, ConvertsTypedValuesOrFallsBackToDefault) {
    const struct { const char16_t* text; int integer; double number; int boolean; } cases[] = {
        // boolean: 1 true, 0 false, -1 default (given as true and as false)
        {u"42", 42, 42.0, 1},
        {u"-7", -7, -7.0, 1},
        {u"0", 0, 0.0, 0},
        {u"0x1F", 31, -99.0, 1},
        {u"$FF", 255, -99.0, 1},
        {u"1,5", -99, 1.5, 1},          // a number that is not an integer is still true
        {u"1.5", -99, -99.0, -1},       // point is not the decimal separator here
        {u"1.234,5", -99, -99.0, -1},
        {u"2147483648", -99, 2147483648.0, 1},
        {u"True", -99, -99.0, 1},
        {u"false", -99, -99.0, 0},
        {u"sim", -99, -99.0, -1},
        {u"12abc", -99, -99.0, -1},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        IniDocument doc;
        doc.writeString(u"S"_s, u"K"_s, text);
        EXPECT_EQ(doc.readInteger(u"S"_s, u"K"_s, -99), c.integer);
        EXPECT_DOUBLE_EQ(doc.readFloat(u"S"_s, u"K"_s, -99.0), c.number);
        if (c.boolean < 0) {
            EXPECT_TRUE(doc.readBool(u"S"_s, u"K"_s, true));
            EXPECT_FALSE(doc.readBool(u"S"_s, u"K"_s, false));
        } else {
            EXPECT_EQ(doc.readBool(u"S"_s, u"K"_s, c.boolean == 0), c.boolean == 1);
        }
    }
}

TEST(IniDocument, WritesTypedValuesAsTheOriginal) {
    IniDocument doc;
    doc.writeBool(u"S"_s, u"Sim"_s, true);
    doc.writeBool(u"S"_s, u"Nao"_s, false);
    doc.writeInteger(u"S"_s, u"Int"_s, -12);
    doc.writeFloat(u"S"_s, u"Float"_s, 1234.5);
    doc.writeFloat(u"S"_s, u"Big"_s, 1e20);
    doc.writeDate(u"S"_s, u"Data"_s, QDate(2024, 2, 29));
    doc.writeDateTime(u"S"_s, u"Meia"_s, QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    doc.writeDateTime(u"S"_s, u"Hora"_s, QDateTime(QDate(2024, 2, 29), QTime(18, 5, 3)));
    doc.writeTime(u"S"_s, u"Tempo"_s, QTime(8, 5, 3));
    doc.writeDate(u"S"_s, u"Nula"_s, QDate());
    EXPECT_EQ(doc.readSectionValues(u"S"_s),
              QStringList({u"Sim=1"_s, u"Nao=0"_s, u"Int=-12"_s, u"Float=1234,5"_s, u"Big=1E20"_s,
                           u"Data=29/02/2024"_s, u"Meia=29/02/2024"_s, u"Hora=29/02/2024 18:05:03"_s,
                           u"Tempo=08:05:03"_s, u"Nula="_s}));

    EXPECT_TRUE(doc.readBool(u"S"_s, u"Sim"_s));
    EXPECT_FALSE(doc.readBool(u"S"_s, u"Nao"_s, true));
    EXPECT_DOUBLE_EQ(doc.readFloat(u"S"_s, u"Float"_s), 1234.5);
    EXPECT_DOUBLE_EQ(doc.readFloat(u"S"_s, u"Big"_s), 1e20);
    EXPECT_EQ(doc.readDate(u"S"_s, u"Data"_s), QDate(2024, 2, 29));
    EXPECT_EQ(doc.readDateTime(u"S"_s, u"Meia"_s), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(doc.readDateTime(u"S"_s, u"Hora"_s), QDateTime(QDate(2024, 2, 29), QTime(18, 5, 3)));
    EXPECT_EQ(doc.readTime(u"S"_s, u"Tempo"_s), QTime(8, 5, 3));
    EXPECT_EQ(doc.readDate(u"S"_s, u"Nula"_s, QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

TEST(IniDocument, BadDatesReadAsDefault) {
    const QDate fallback(1999, 12, 31);
    for (const char16_t* text : {u"31/02/2024", u"2024-02-29", u"29-02-2024", u"ontem", u""}) {
        IniDocument doc;
        doc.writeString(u"S"_s, u"D"_s, QString::fromUtf16(text));
        EXPECT_EQ(doc.readDate(u"S"_s, u"D"_s, fallback), fallback) << QString::fromUtf16(text).toStdString();
    }
}

TEST(IniDocument, WritingKeepsLayoutAndSpellingAndPlacesNewLinesSensibly) {
    IniDocument doc(kSample);
    doc.writeString(u"nfe"_s, u"intervaloconsulta"_s, u"3000"_s);  // existing key, other case
    doc.writeString(u"NFe"_s, u"Novo"_s, u"x=y"_s);                 // new key after the last key
    doc.writeString(u"Impressao"_s, u"Printer"_s, u"Epson LX-300"_s);  // new section at the end
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.text(), u"; configuração local\r\n"
                          u"\r\n"
                          u"[NFe]\r\n"
                          u"IntervaloConsulta=3000\r\n"
                          u"; tentativas depois da primeira\r\n"
                          u"NumeroTentativas=2\r\n"
                          u"Novo=x=y\r\n"
                          u"\r\n"
                          u"[Servidor]\r\n"
                          u"Url=http://127.0.0.1:8080/api?a=1&b=2\r\n"
                          u"Vazio=\r\n"
                          u"linha sem igual\r\n"
                          u"\r\n"
                          u"[Impressao]\r\n"
                          u"Printer=Epson LX-300\r\n"_s);
    EXPECT_EQ(doc.readString(u"NFe"_s, u"Novo"_s), u"x=y"_s);
}

TEST(IniDocument, NewDocumentUsesCrLfAndSeparatesSections) {
    IniDocument doc;
    doc.writeString(u"A"_s, u"k"_s, u"1"_s);
    doc.writeString(u"B"_s, u"k"_s, u"2"_s);
    doc.writeString(u"A"_s, u"m"_s, u"3"_s);
    EXPECT_EQ(doc.text(), u"[A]\r\nk=1\r\nm=3\r\n\r\n[B]\r\nk=2\r\n"_s);

    IniDocument unix(u"[A]\nk=1\n"_s);
    unix.writeString(u"B"_s, u"k"_s, u"2"_s);
    EXPECT_EQ(unix.text(), u"[A]\nk=1\n\n[B]\nk=2\n"_s);
}

TEST(IniDocument, WritingTheSameValueIsNoChange) {
    IniDocument doc(kSample);
    doc.writeInteger(u"NFe"_s, u"NumeroTentativas"_s, 2);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.text(), kSample);
}

TEST(IniDocument, ListsSectionsKeysAndValuesInOrder) {
    const IniDocument doc(u"[B]\nz=1\na=2\nZ=3\n[a]\nk=v\n[b]\ny=4\n"_s);
    EXPECT_EQ(doc.readSections(), QStringList({u"B"_s, u"a"_s}));
    EXPECT_EQ(doc.readSection(u"b"_s), QStringList({u"z"_s, u"a"_s, u"y"_s}));
    EXPECT_EQ(doc.readSectionValues(u"B"_s), QStringList({u"z=1"_s, u"a=2"_s, u"y=4"_s}));
    EXPECT_EQ(doc.readString(u"b"_s, u"y"_s), u"4"_s);  // from the section's second part
    EXPECT_TRUE(doc.readSection(u"nada"_s).isEmpty());
    EXPECT_TRUE(doc.readSectionValues(u"nada"_s).isEmpty());
}

TEST(IniDocument, KeysOutsideSectionsAreIgnored) {
    const IniDocument doc(u"k=solto\n[S]\nk=dentro\n"_s);
    EXPECT_EQ(doc.readSections(), QStringList({u"S"_s}));
    EXPECT_EQ(doc.readString(u"S"_s, u"k"_s), u"dentro"_s);
}

TEST(IniDocument, CommentsWithSeparatorsAreNotKeys) {
    const IniDocument doc(u"[S]\n;k=1\n#j=2\n  ; i=3\n"_s);
    EXPECT_TRUE(doc.readSection(u"S"_s).isEmpty());
}

TEST(IniDocument, EraseSectionAndDeleteKeyRemoveEveryPart) {
    IniDocument doc(u"[A]\nk=1\nK=2\nj=3\n[B]\nx=1\n[a]\nk=4\n"_s);
    doc.deleteKey(u"a"_s, u"K"_s);
    EXPECT_FALSE(doc.valueExists(u"A"_s, u"k"_s));
    EXPECT_EQ(doc.text(), u"[A]\nj=3\n[B]\nx=1\n[a]\n"_s);
    doc.eraseSection(u"A"_s);
    EXPECT_FALSE(doc.sectionExists(u"a"_s));
    EXPECT_EQ(doc.text(), u"[B]\nx=1\n"_s);

    IniDocument untouched(u"[B]\nx=1\n"_s);
    untouched.deleteKey(u"B"_s, u"nada"_s);
    untouched.eraseSection(u"nada"_s);
    EXPECT_FALSE(untouched.isModified());
}

TEST(IniDocument, RefusesNamesAndValuesThatWouldNotReadBack) {
    const struct { const char16_t* section; const char16_t* key; const char16_t* value; } cases[] = {
        {u"", u"k", u"v"},
        {u"  ", u"k", u"v"},
        {u"A]", u"k", u"v"},
        {u"A\nB", u"k", u"v"},
        {u"A", u"", u"v"},
        {u"A", u"a=b", u"v"},
        {u"A", u";k", u"v"},
        {u"A", u"#k", u"v"},
        {u"A", u"[k", u"v"},
        {u"A", u"k\r", u"v"},
        {u"A", u"k", u"linha 1\r\nlinha 2"},
        {u"A", u"k", u"a\nb"},
    };
    for (const auto& c : cases) {
        IniDocument doc(u"[A]\nk=1\n"_s);
        EXPECT_THROW(doc.writeString(QString::fromUtf16(c.section), QString::fromUtf16(c.key), QString::fromUtf16(c.value)),
                     zelta::Exception)
            << QString::fromUtf16(c.section).toStdString() << "/" << QString::fromUtf16(c.key).toStdString();
        EXPECT_EQ(doc.text(), u"[A]\nk=1\n"_s);
        EXPECT_FALSE(doc.isModified());
    }
}

TEST(IniDocument, SetTextReplacesAndClearEmpties) {
    IniDocument doc(kSample);
    doc.setText(u"[X]\ny=1\n"_s);
    EXPECT_FALSE(doc.sectionExists(u"NFe"_s));
    EXPECT_EQ(doc.readInteger(u"X"_s, u"y"_s), 1);
    doc.clear();
    EXPECT_EQ(doc.text(), QString());
    EXPECT_TRUE(doc.readSections().isEmpty());
}

TEST(IniDocument, ByteOrderMarkCharacterIsDropped) {
    const IniDocument doc(u"\uFEFF[A]\r\nk=1\r\n"_s);
    EXPECT_EQ(doc.readSections(), QStringList({u"A"_s}));
    EXPECT_EQ(doc.text(), u"[A]\r\nk=1\r\n"_s);
}

// The local-component manager's start-up: a key that is empty or absent is
// read as its default and written back.
TEST(IniDocument, DefaultsWrittenBackForEmptyOrAbsentKeys) {
    IniDocument doc(u"[NFe]\r\nIntervaloConsulta=\r\n"_s);
    const struct { const char16_t* key; const char16_t* fallback; } keys[] = {
        {u"IntervaloConsulta", u"5000"}, {u"NumeroTentativas", u"2"}};
    for (const auto& k : keys) {
        const QString key = QString::fromUtf16(k.key);
        if (doc.readString(u"NFe"_s, key).isEmpty())
            doc.writeString(u"NFe"_s, key, QString::fromUtf16(k.fallback));
    }
    EXPECT_EQ(doc.text(), u"[NFe]\r\nIntervaloConsulta=5000\r\nNumeroTentativas=2\r\n"_s);
}

TEST(BoolText, StrToBoolAcceptsTheOriginalsTexts) {
    const struct { const char16_t* text; std::optional<bool> value; } cases[] = {
        {u"True", true}, {u"TRUE", true}, {u"true", true}, {u" True ", true},
        {u"False", false}, {u"false", false}, {u"FALSE", false},
        {u"1", true}, {u"0", false}, {u"-1", true}, {u"2", true}, {u"0,0", false},
        {u"", std::nullopt}, {u"sim", std::nullopt}, {u"T", std::nullopt}, {u"yes", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(tryStrToBool(text), c.value);
        if (c.value) {
            EXPECT_EQ(strToBool(text), *c.value);
        } else {
            EXPECT_THROW(strToBool(text), zelta::Exception);
            EXPECT_TRUE(strToBoolDef(text, true));
        }
    }
}

TEST(BoolText, StrToBoolErrorNamesTheText) {
    try {
        strToBool(u"talvez"_s);
        FAIL() << "no exception";
    } catch (const zelta::Exception& e) {
        EXPECT_EQ(e.message(), u"'talvez' não é um valor lógico válido"_s);
    }
}

TEST(BoolText, BoolToStrRoundTrips) {
    EXPECT_EQ(boolToStr(true), u"True"_s);
    EXPECT_EQ(boolToStr(false), u"False"_s);
    EXPECT_TRUE(strToBool(boolToStr(true)));
    EXPECT_FALSE(strToBool(boolToStr(false)));
}
