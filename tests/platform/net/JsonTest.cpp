#include "platform/net/Json.h"
#include "platform/net/NetError.h"

#include <gtest/gtest.h>

using namespace zelta::net;
using zelta::core::Money;

TEST(Json, ParseErrorsNameWhatAndWhere) {
    try {
        json::parse(QByteArray("{\"_dados\": [1, }"), QStringLiteral("Resposta do serviço de boletos"));
        FAIL();
    } catch (const JsonError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Resposta do serviço de boletos inválido (posição ")))
            << e.message().toStdString();
    }
}

TEST(Json, ReadsNestedValuesByPath) {
    const QJsonDocument doc = json::parse(QByteArray(
        "{\"_dados\":{\"_sucesso\":[{\"idintegracao\":\"AbC1\",\"valor\":10}],"
        "\"_falha\":[],\"protocolo\":123456789012,\"ok\":true,\"nada\":null}}"));
    EXPECT_EQ(json::text(doc, QStringLiteral("_dados._sucesso[0].idintegracao")), QStringLiteral("AbC1"));
    EXPECT_EQ(json::text(doc, QStringLiteral("_dados.protocolo")), QStringLiteral("123456789012"));
    EXPECT_EQ(json::text(doc, QStringLiteral("_dados.ok")), QStringLiteral("true"));
    EXPECT_EQ(json::text(doc, QStringLiteral("_dados.nada")), QString());
    EXPECT_TRUE(json::at(doc, QStringLiteral("_dados._falha[0]._erro")).isUndefined());
    EXPECT_TRUE(json::at(doc, QStringLiteral("_dados._sucesso[1]")).isUndefined());
    EXPECT_TRUE(json::at(doc, QStringLiteral("_dados.ok.x")).isUndefined());
    EXPECT_EQ(json::at(doc, QStringLiteral("_dados._falha")).toArray().size(), 0);

    const QJsonDocument array = json::parse(QByteArray("[{\"nome\":\"a\"},{\"nome\":\"b\"}]"));
    EXPECT_EQ(json::text(array, QStringLiteral("[1].nome")), QStringLiteral("b"));
    EXPECT_THROW(json::at(array, QStringLiteral("[x]")), JsonError);
}

TEST(Json, ReadsUnicodeEscapes) {
    const QJsonDocument doc = json::parse(QByteArray("{\"m\":\"Situa\\u00e7\\u00e3o \\ud83d\\ude00\"}"));
    EXPECT_EQ(json::text(doc, QStringLiteral("m")), QStringLiteral("Situação 😀"));
}

TEST(Json, WritesAsciiOnlyWithEscapes) {
    QJsonObject o;
    o.insert(QStringLiteral("nome"), QStringLiteral("Açougue \"Boi\" 😀"));
    EXPECT_EQ(json::toText(o), QByteArray("{\"nome\":\"A\xC3\xA7ougue \\\"Boi\\\" \xF0\x9F\x98\x80\"}"));
    EXPECT_EQ(json::toText(o, json::Format::Compact, true),
              QByteArray("{\"nome\":\"A\\u00e7ougue \\\"Boi\\\" \\ud83d\\ude00\"}"));
    EXPECT_EQ(json::text(json::parse(json::toText(o, json::Format::Compact, true)), QStringLiteral("nome")),
              QStringLiteral("Açougue \"Boi\" 😀"));
}

TEST(Json, SetBuildsNestedObjects) {
    QJsonObject root;
    json::set(root, QStringLiteral("dados.cliente.nome"), QStringLiteral("José"));
    json::set(root, QStringLiteral("dados.cliente.codigo"), 7);
    json::set(root, QStringLiteral("documento"), QStringLiteral("NFE"));
    EXPECT_EQ(json::toText(root), QByteArray("{\"dados\":{\"cliente\":{\"codigo\":7,\"nome\":\"Jos\xC3\xA9\"}},\"documento\":\"NFE\"}"));
    EXPECT_THROW(json::set(root, QStringLiteral("a[0].b"), 1), JsonError);
}

TEST(Json, MoneyWithoutFloatDrift) {
    struct Case {
        const char* json;
        std::int64_t units;
    };
    const Case cases[] = {
        {"{\"v\":0.1}", 1000},
        {"{\"v\":0.07}", 700},
        {"{\"v\":19.99}", 199900},
        {"{\"v\":1234567.89}", 12345678900},
        {"{\"v\":98765432.1234}", 987654321234},
        {"{\"v\":-0.3}", -3000},
        {"{\"v\":\"12.3456\"}", 123456},
        {"{\"v\":\"-0,50\"}", -5000},
        {"{\"v\":100}", 1000000},
    };
    for (const Case& c : cases) {
        const Money m = json::money(json::at(json::parse(QByteArray(c.json)), QStringLiteral("v")));
        EXPECT_EQ(m.units(), c.units) << c.json;
    }
    EXPECT_THROW(json::money(QJsonValue(QStringLiteral("dez"))), JsonError);
    EXPECT_THROW(json::money(QJsonValue(true)), JsonError);
    EXPECT_THROW(json::money(QJsonValue(1e300)), JsonError);
}

TEST(Json, MoneyIsWrittenInItsShortestExactForm) {
    const struct {
        std::int64_t units;
        const char* text;
    } cases[] = {{1000, "0.1"}, {199900, "19.99"}, {12345678900, "1234567.89"}, {-3000, "-0.3"}, {1000000, "100"},
                 {987654321234, "98765432.1234"}, {1000000000000, "100000000"}};
    for (const auto& c : cases) {
        QJsonObject o;
        o.insert(QStringLiteral("v"), json::fromMoney(Money::fromUnits(c.units)));
        EXPECT_EQ(json::toText(o), QByteArray("{\"v\":") + c.text + "}") << c.text;
        EXPECT_EQ(json::money(json::at(json::parse(json::toText(o)), QStringLiteral("v"))).units(), c.units);
    }
    QJsonObject tiny;
    tiny.insert(QStringLiteral("v"), json::fromMoney(Money::fromUnits(1)));
    EXPECT_EQ(json::money(json::at(json::parse(json::toText(tiny)), QStringLiteral("v"))).units(), 1);
}

// What the JSON grammar forbids and Qt's reader alone would let through: a
// raw control character inside a string, and one member named twice in an
// object (escaped spellings of one name count as the same name).
TEST(Json, RefusesRawControlCharactersAndRepeatedMembers) {
    struct Case {
        QByteArray text;
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {QByteArray("{\"a\":\"x\0y\"}", 11), "caractere de controle 0x00 sem escape"},
        {QByteArray("{\"a\":\"linha\nnova\"}"), "caractere de controle 0x0a sem escape"},
        {QByteArray("[\"\t\"]"), "caractere de controle 0x09 sem escape"},
        {QByteArray("{\"valor\":1,\"valor\":2}"), "o membro \"valor\" aparece duas vezes"},
        {QByteArray("{\"valor\":1,\"\\u0076alor\":2}"), "o membro \"valor\" aparece duas vezes"},
        {QByteArray("{\"p\":[{\"id\":1},{\"id\":2,\"id\":3}]}"), "o membro \"id\" aparece duas vezes"},
        // accepted: the same name in different objects, escapes, a key-like value
        {QByteArray("{\"id\":1,\"filho\":{\"id\":2},\"lista\":[{\"id\":3},{\"id\":4}]}"), ""},
        {QByteArray("{\"a\":\"x\\u0000y\\n\",\"b\":\"a\"}"), ""},
        {QByteArray("{\"a\":\"b\",\"b\":\"a\\\"\"}"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (!*c.message) {
            EXPECT_NO_THROW(json::parse(c.text, QStringLiteral("Resposta")));
            continue;
        }
        try {
            json::parse(c.text, QStringLiteral("Resposta"));
            ADD_FAILURE() << "accepted";
        } catch (const JsonError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Resposta inválido (posição "))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}
