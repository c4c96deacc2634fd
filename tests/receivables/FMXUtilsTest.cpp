// Text helpers of the bank-slip service client.
#include "platform/core/Exception.h"
#include "receivables/FMXUtils.h"

#include <gtest/gtest.h>

using namespace zelta;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

TEST(FMXUtils, HexRoundTrips) {
    EXPECT_EQ(TFMXUtils::StringToHex(QStringLiteral("AB")), QStringLiteral("4142"));
    EXPECT_EQ(TFMXUtils::StringToHex(QStringLiteral("á\n")), QStringLiteral("E10A"));
    EXPECT_EQ(TFMXUtils::StringToHex(QStringLiteral("ă")), QStringLiteral("103"));
    EXPECT_EQ(TFMXUtils::HexToString(QStringLiteral("00E1")), QStringLiteral("á"));
    EXPECT_EQ(TFMXUtils::HexToString(QStringLiteral("0103")), QString(QChar(3)));   // only the low byte survives
    EXPECT_EQ(TFMXUtils::HexToString(QString(400, u'4')).size(), 100);
    EXPECT_THROW(TFMXUtils::HexToString(QStringLiteral("00G1")), Exception);
}

TEST(FMXUtils, EscapesTurnBackIntoCharacters) {
    struct Caso {
        QString entrada, saida;
    } casos[] = {
        {QStringLiteral("Jo\\u00e3o"), QStringLiteral("João")},
        {QStringLiteral("sem escapes"), QStringLiteral("sem escapes")},
        {QStringLiteral("\\u00C7\\u00e3o \\u00c7"), QStringLiteral("Ção Ç")},
        {QStringLiteral("Tr\\u0103ian"), QStringLiteral("Trăian")},                       // beyond U+00FF, in full
        {QStringLiteral("{\"a\":\"x\\u0022y\\u005c\"}"), QStringLiteral("{\"a\":\"x\\u0022y\\u005c\"}")},   // JSON stays JSON
        {QStringLiteral("c:\\\\u00e1"), QStringLiteral("c:\\\\u00e1")},                   // an escaped backslash, then text
    };
    for (const Caso& c : casos) EXPECT_EQ(TFMXUtils::ReplaceHexToString(c.entrada), c.saida) << c.entrada.toStdString();
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(QStringLiteral("x\\u00")), Exception);
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(QStringLiteral("x\\uZZZZ")), Exception);
}

// A bad escape or hex pair is told in Portuguese: what was found, where, and what was expected.
TEST(FMXUtils, BadHexIsToldWithWhatAndWhere) {
    const struct {
        QString entrada;
        bool escapes; // ReplaceHexToString, else HexToString
        const char* mensagem;
    } casos[] = {
        {QStringLiteral("x\\u12"), true,
         "O texto tem \"\\u12\" na posição 2, que não é um valor hexadecimal válido: eram esperados 4 dígitos "
         "hexadecimais (0-9, A-F)."},
        {QStringLiteral("Jo\\u00e3o \\uZZZZ"), true,
         "O texto tem \"\\uZZZZ\" na posição 11, que não é um valor hexadecimal válido: eram esperados 4 dígitos "
         "hexadecimais (0-9, A-F)."},
        {QStringLiteral("41G2"), false,
         "O texto tem \"G2\" na posição 3, que não é um valor hexadecimal válido: eram esperados 2 dígitos "
         "hexadecimais (0-9, A-F)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada.toStdString());
        try {
            c.escapes ? TFMXUtils::ReplaceHexToString(c.entrada) : TFMXUtils::HexToString(c.entrada);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(FMXUtils, QuotesAndAccentsGo) {
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(QStringLiteral("\"1\",\"2\"")), QStringLiteral("1,2"));
    struct Caso {
        QString entrada, saida;
    } casos[] = {{QStringLiteral("ação"), QStringLiteral("acao")},
                 {QStringLiteral("AÇOUGUE São João"), QStringLiteral("ACOUGUE Sao Joao")},
                 {QStringLiteral("plain ASCII 123 .,;"), QStringLiteral("plain ASCII 123 .,;")},
                 {QStringLiteral("€ 5"), QStringLiteral("? 5")}};
    for (const Caso& c : casos) EXPECT_EQ(TFMXUtils::RemoveAcento(c.entrada), c.saida);
}

} // namespace
