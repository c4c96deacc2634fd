// The check-digit routines, the due-date factor and the field formatter.
#include "TituloFixture.h"
#include "bankslip/qsCobRegras.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {
double dia(int a, int m, int d, int h = 0, int min = 0) { return core::toNumber(QDate(a, m, d), QTime(h, min)); }
} // namespace

TEST(Modulo10, KnownDigits) {
    const struct { const char* texto; const char* digito; } casos[] = {
        {"00011210016086074", "1"},             // published nosso-número example
        {"01230067896", "3"},                   // FEBRABAN's worked example
        {"0057" "12345" "110" "12345678", "8"}, // agency + account + wallet + number of an Itaú title
        {"005712345", "7"},
        {"0", "0"},
        {"", "0"},
        {"9", "1"},                             // 18 counts 1 + 8
    };
    for (const auto& c : casos)
        EXPECT_EQ(Modulo10(QString::fromLatin1(c.texto)), QString::fromLatin1(c.digito)) << c.texto;
}

TEST(Modulo11, DigitsAndRemaindersByBase) {
    const struct { const char* texto; int base; bool resto; const char* r; } casos[] = {
        {"0123456789", 9, false, "7"}, {"0123456789", 9, true, "4"},
        {"0123456789", 7, false, "2"}, {"0123456789", 7, true, "9"},
        {"1000000000", 9, false, "8"}, // the tenth digit from the right weighs 3 again
        {"1000000000", 7, false, "6"}, // ... and 5 with base 7
        {"6", 9, false, "0"},          // remainder 1
        {"0014", 9, false, "0"},       // remainder 0
        {"0014", 9, true, "0"},
        {"5", 9, false, "1"},          // remainder 10
        {"19", 9, true, "10"},         // the raw remainder can take two characters
        {"237", 9, false, "2"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Modulo11(QString::fromLatin1(c.texto), c.base, c.resto), QString::fromLatin1(c.r))
            << c.texto << " base " << c.base << " resto " << c.resto;
}

TEST(Modulo11, VariantsDifferOnlyInRemaindersZeroAndOne) {
    const struct { const char* texto; const char* base9; const char* safra; } casos[] = {
        {"0014", "0", "1"}, // remainder 0
        {"6", "0", "0"},    // remainder 1
        {"19", "1", "1"},   // remainder 10
        {"0123456789", "7", "7"},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(Modulo11Base9(t), QString::fromLatin1(c.base9)) << c.texto;
        EXPECT_EQ(Modulo11Base9(t), Modulo11(t, 9)) << c.texto;
        EXPECT_EQ(Modulo11Safra(t, 9), QString::fromLatin1(c.safra)) << c.texto;
        EXPECT_EQ(Modulo11Safra(t, 9, true), Modulo11(t, 9, true)) << c.texto;
    }
}

TEST(Modulo10Pesos, WeighsFromTheLeftAndIgnoresTheFirstDigit) {
    // 1*0 + 2*1 + 3*9 + 4*7 + 1*3 + 2*1 + 3*9 + 4*7 + 5*3 + 6*1 + 7*9 + 8*7 + 9*3 + 0*1
    // + 1*9 + 2*7 + 3*3 + 4*1 + 5*9 + 6*7 + 7*3 = 428
    EXPECT_EQ(Modulo10Pesos(QStringLiteral("123412345678901234567")), QStringLiteral("8"));
    EXPECT_EQ(Modulo10Pesos(QStringLiteral("923412345678901234567")), QStringLiteral("8"));
    EXPECT_EQ(Modulo10Pesos(QStringLiteral("000000000000000000001")), QStringLiteral("3"));
    EXPECT_THROW(Modulo10Pesos(QStringLiteral("1234123456789012345678")), Exception);
}

TEST(CheckDigits, RejectNonDigitsNamingRoutineAndText) {
    const std::function<QString()> chamadas[] = {
        [] { return Modulo10(QStringLiteral("12a4")); },
        [] { return Modulo11(QStringLiteral("12a4"), 9); },
        [] { return Modulo11Base9(QStringLiteral("12a4")); },
        [] { return Modulo11Safra(QStringLiteral("12a4"), 9); },
        [] { return Modulo10Pesos(QStringLiteral("12a4")); },
    };
    for (const auto& chamada : chamadas) {
        try {
            chamada();
            ADD_FAILURE() << "no error for a non-digit";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"12a4\""))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Modulo"))) << e.message().toStdString();
        }
    }
}

TEST(CalcularFatorVencimento, BothBaseDates) {
    const struct { double data; const char* fator; } casos[] = {
        {dia(1997, 10, 8), "1"},
        {dia(2000, 7, 3), "1000"},
        {dia(2002, 5, 1), "1667"},
        {dia(2010, 11, 17), "4789"},
        {dia(2025, 2, 21), "9999"},
        {dia(2025, 2, 21, 23, 59), "9999"}, // the time of day is cut off
        {dia(2025, 2, 22), "1000"},
        {dia(2025, 2, 22, 12, 0), "1000"},
        {dia(2025, 2, 23), "1001"},
        {dia(2025, 3, 10), "1016"},
        {dia(1997, 10, 7), "0"},
        {dia(1997, 10, 1), "-6"},
        // After 9999 the count starts at 1000 again, every 9000 days.
        {dia(2049, 10, 13), "9999"},
        {dia(2049, 10, 14), "1000"},
        {dia(2049, 10, 15), "1001"},
        {dia(2074, 6, 4), "9999"},
        {dia(2074, 6, 5), "1000"},
        {dia(2099, 12, 31), "1340"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalcularFatorVencimento(c.data), QString::fromLatin1(c.fator))
            << core::dateTimeFromNumber(c.data).toString(Qt::ISODate).toStdString();
}

TEST(TqsBanco, DigitOfTheBankCode) {
    const struct { const char* codigo; const char* digito; } casos[] = {
        {"237", "2"}, {"001", "9"}, {"341", "7"}, {"104", "0"}, {"1", "9"}, {"", ""},
    };
    for (const auto& c : casos) {
        TqsBanco b;
        b.SetCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(b.Digito(), QString::fromLatin1(c.digito)) << c.codigo;
    }
}

TEST(FormatarCampo, FoldsPadsAndCuts) {
    const struct { const char* texto; int tamanho; bool esquerda; char16_t pad; const char* r; } casos[] = {
        {"ação", 6, true, u'*', "ACAO  "},       // pad characters other than letters and digits become blanks
        {"", 3, false, u'0', "000"},
        {"123", 5, false, u'0', "00123"},
        {"1234567", 5, false, u'0', "34567"},    // right-aligned keeps the rightmost characters
        {"abcdef", 3, true, u' ', "ABC"},        // left-aligned keeps the leftmost
        {"  abc  ", 5, true, u'x', "ABCXX"},     // trimmed, and a letter pad is upper-cased
        {"São João?", 10, true, u' ', "SAO JOAO  "},
        {"ÀÉÎÕÜÇÑ", 7, true, u' ', "AEIOUCN"},
        {"a€b", 3, true, u' ', "A B"},
        {"R$ 1.234,5", 10, false, u' ', "R$ 1.234,5"},
        {"x", 0, false, u'0', ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarCampo(QString::fromUtf8(c.texto), c.tamanho, c.esquerda, QChar(c.pad)), QString::fromUtf8(c.r))
            << c.texto;
}

TEST(RemoverZerosEsquerda, DropsEverythingBeforeTheFirstSignificantCharacter) {
    const struct { const char* texto; const char* r; } casos[] = {
        {"00012", "12"}, {" 0-5", "-5"}, {"000", ""}, {"", ""}, {"a1b", "1b"}, {"1000", "1000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RemoverZerosEsquerda(QString::fromLatin1(c.texto)), QString::fromLatin1(c.r)) << c.texto;
}

TEST(FormatarMascara, InsertsTheLiterals) {
    const struct { const char* mascara; const char* valor; const char* r; } casos[] = {
        {"!000\\.000\\.000\\-00;0; ", "12345678901", "123.456.789-01"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
        {"00000-000;0; ", "12345678", "12345-678"},
        {"!000\\-00;0; ", "123", "  1-23"},   // missing positions go in front with "!"
        {"000\\-00;0;_", "123", "123-__"},    // ... and at the end without it
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarMascara(QString::fromLatin1(c.mascara), QString::fromLatin1(c.valor)), QString::fromLatin1(c.r))
            << c.mascara;
}

TEST(ModuloHsbc, AddsThreeDecimalTexts) {
    EXPECT_EQ(TqsTitulo::ModuloHsbc(QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("0,25")), QStringLiteral("3,75"));
    EXPECT_EQ(TqsTitulo::ModuloHsbc(QStringLiteral("10"), QStringLiteral("-10"), QStringLiteral("0")), QStringLiteral("0"));
    try {
        TqsTitulo::ModuloHsbc(QStringLiteral("1"), QStringLiteral("x2"), QStringLiteral("3"));
        ADD_FAILURE() << "no error for a text that is not a number";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo Valor2 não é um número: \"x2\""));
    }
}

TEST(DataJuliano, DayOfTheYearAndLastDigitOfTheYear) {
    EXPECT_EQ(DataJuliano(core::toNumber(QDate(2025, 2, 16))), 475);
    EXPECT_EQ(DataJuliano(core::toNumber(QDate(2024, 12, 31))), 3664);
    EXPECT_EQ(DataJuliano(core::toNumber(QDate(2030, 1, 1))), 10);
}
