#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>

using namespace zelta::net;

TEST(UrlEncoding, PercentEncodeTable) {
    struct Case {
        QString text;
        QByteArray plus;     // form style
        QByteArray path;     // blanks as %20
    };
    const Case cases[] = {
        {QStringLiteral("abcXYZ019-._~"), "abcXYZ019-._~", "abcXYZ019-._~"},
        {QStringLiteral("a b"), "a+b", "a%20b"},
        {QStringLiteral("ç"), "%C3%A7", "%C3%A7"},
        {QStringLiteral("a&b=c"), "a%26b%3Dc", "a%26b%3Dc"},
        {QStringLiteral("1+1%"), "1%2B1%25", "1%2B1%25"},
        {QStringLiteral("l1\r\nl2"), "l1%0D%0Al2", "l1%0D%0Al2"},
        {QStringLiteral("€"), "%E2%82%AC", "%E2%82%AC"},
        {QString(), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.plus) << c.text.toStdString();
        EXPECT_EQ(percentEncode(c.text, false), c.path) << c.text.toStdString();
        EXPECT_EQ(percentDecode(c.plus), c.text);
        EXPECT_EQ(percentDecode(c.path, false), c.text);
    }
}

TEST(UrlEncoding, MalformedEscapesAreKept) {
    EXPECT_EQ(percentDecode("100%"), QStringLiteral("100%"));
    EXPECT_EQ(percentDecode("%G1%4"), QStringLiteral("%G1%4"));
    EXPECT_EQ(percentDecode("a+b", false), QStringLiteral("a+b"));
}

TEST(UrlEncoding, FormsRoundTripWithRepeatedNamesInOrder) {
    const FormFields fields{{QStringLiteral("Campos"), QStringLiteral("chave,cstat")},
                            {QStringLiteral("Filtro"), QStringLiteral("chave=1&lote=2")},
                            {QStringLiteral("Campos"), QStringLiteral("situação")}};
    const QByteArray encoded = formEncode(fields);
    EXPECT_EQ(encoded, QByteArray("Campos=chave%2Ccstat&Filtro=chave%3D1%26lote%3D2&Campos=situa%C3%A7%C3%A3o"));
    EXPECT_EQ(parseForm(encoded), fields);
    EXPECT_EQ(parseForm("a&b=&=c"),
              (FormFields{{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QString()}, {QString(), QStringLiteral("c")}}));
}

TEST(UrlEncoding, WithQueryJoinsOnExistingQueries) {
    const FormFields p{{QStringLiteral("ChaveNota"), QStringLiteral("35 1")}};
    EXPECT_EQ(withQuery(QStringLiteral("http://h/x"), p), QStringLiteral("http://h/x?ChaveNota=35+1"));
    EXPECT_EQ(withQuery(QStringLiteral("http://h/x?getconfig"), p), QStringLiteral("http://h/x?getconfig&ChaveNota=35+1"));
    EXPECT_EQ(withQuery(QStringLiteral("http://h/x?"), p), QStringLiteral("http://h/x?ChaveNota=35+1"));
    EXPECT_EQ(withQuery(QStringLiteral("http://h/x"), {}), QStringLiteral("http://h/x"));
}
