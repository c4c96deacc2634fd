/*
 * Feeds fixed inputs to free functions for text, dates, check digits, bank slip codes and
 * encodings, and compares the exact results. The tests need no database or fixture and share no
 * state, so they can run in any order.
 */
#include "frame/U_Texto.h"
#include "platform/core/Exception.h"
#include <gtest/gtest.h>

using namespace zelta;

TEST(U_Texto, PaddingCountsTheUntrimmedLength) {
    // The number of blanks comes from the length before trimming. " ab " is 4 long, so width 6
    // gives 2 blanks, put before the trimmed "ab": the result is 4 wide, not 6. " ab" at width 5
    // gives "ab" and 2 blanks in the same way.
    const struct { QString (*fn)(const QString&, int); const char* in; int width; const char* out; } cases[] = {
        {AlinhaDireita, " ab ", 6, "  ab"},
        {AlinhaDireita, "abc", 6, "   abc"},
        {AlinhaDireita, "abcdefg", 3, "abcdefg"},  // never cut
        {AlinhaEsquerda, "ab", 5, "ab   "},
        {AlinhaEsquerda, " ab", 5, "ab  "},
        {ZerosEsquerda, "123", 7, "0000123"},
        {ZerosEsquerda, "", 3, "000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fn(QString::fromUtf8(c.in), c.width), QString::fromUtf8(c.out)) << c.in << "/" << c.width;
}

TEST(U_Texto, TrimmingTouchesBlanksOnly) {
    EXPECT_EQ(RemoveEspacosEsquerda(QStringLiteral("   x")), QStringLiteral("x"));
    EXPECT_EQ(RemoveEspacosDireita(QStringLiteral("x  ")), QStringLiteral("x"));
    // Only the space character is trimmed; a tab at the edge stops it, and the spaces behind the
    // tab stay.
    EXPECT_EQ(RemoveEspacos(QStringLiteral("\t x \t")), QStringLiteral("\t x \t"));
    EXPECT_EQ(RemoveEspacos(QStringLiteral("  x y  ")), QStringLiteral("x y"));
}

TEST(U_Texto, RepetitionAndEditing) {
    EXPECT_EQ(ReplicaCaractere(u'-', 3), QStringLiteral("---"));
    EXPECT_EQ(ReplicaCaractere(u'-', -1), QString());
    EXPECT_EQ(ReplicaTexto(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(Espacos(2), QStringLiteral("  "));
    // Positions count from 1: three characters from position 2 of "abcdef" are b, c and d. A start
    // beyond the end changes nothing.
    EXPECT_EQ(ApagaTexto(QStringLiteral("abcdef"), 2, 3), QStringLiteral("aef"));
    EXPECT_EQ(ApagaTexto(QStringLiteral("abc"), 9, 1), QStringLiteral("abc"));
    EXPECT_EQ(SubstituiCaractere(QStringLiteral("a.b.c"), u'.', u','), QStringLiteral("a,b,c"));
}

TEST(U_Texto, DigitsAndFifteenDigitNumbers) {
    EXPECT_EQ(SomenteNumeros(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190"));
    // Digits are picked out first and then padded on the left: 12345 gets ten zeros. Sixteen
    // digits raise an error and are not cut to fifteen.
    EXPECT_EQ(Numero15Digitos(QStringLiteral("CNPJ 12.345")), QStringLiteral("000000000012345"));
    EXPECT_EQ(Numero15Digitos(QStringLiteral("sem dígitos")), QStringLiteral("000000000000000"));
    EXPECT_THROW(Numero15Digitos(QStringLiteral("1234567890123456")), Exception);
}

TEST(U_Texto, AccentTables) {
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Ação")), QStringLiteral("Acao"));
    EXPECT_EQ(RemoveAcentos(QString()), QString());
    // Characters are replaced one for one, so the length stays the same; each quote and the ½ turn
    // into a blank.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Nº 1 ª \"x\" ½ Çç ß ² Œœ Š ƒ")), QStringLiteral("No 1 a  x    Cc b 2 RS S f"));
    // Ü, ü, ×, ð and š are outside the table.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Üü×ðš")), QStringLiteral("Üü×ðš"));
    // The two functions cover different characters: this one handles Ü and ü but leaves º and ª,
    // which RemoveAcentos turns into o and a.
    EXPECT_EQ(TiraAcentos(QStringLiteral("ÀÉÎÕÜÇÑ àéîõüçñ ºª")), QStringLiteral("AEIOUCN aeioucn ºª"));
}

TEST(U_Texto, TextoParaNumeroDropsThousandsAndNeverRaises) {
    // Points are dropped and the comma is the decimal mark. Text that is no number, or is empty,
    // gives the second argument.
    EXPECT_DOUBLE_EQ(TextoParaNumero(QStringLiteral("1.234,56"), -1), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaNumero(QStringLiteral("12"), -1), 12);
    EXPECT_DOUBLE_EQ(TextoParaNumero(QStringLiteral("abc"), -1), -1);
    EXPECT_DOUBLE_EQ(TextoParaNumero(QString(), 7), 7);
}

TEST(U_Texto, DatesAndVariants) {
    EXPECT_EQ(PrimeiroDiaMes(QDate(2024, 2, 29)), QDate(2024, 2, 1));
    const TDataHora p = DecodificaDataHora(QDateTime(QDate(2026, 12, 17), QTime(23, 59, 58, 7)));
    EXPECT_EQ(p.Ano, 2026); EXPECT_EQ(p.Mes, 12); EXPECT_EQ(p.Dia, 17);
    EXPECT_EQ(p.Hora, 23); EXPECT_EQ(p.Minuto, 59); EXPECT_EQ(p.Segundo, 58); EXPECT_EQ(p.Milissegundo, 7);
    EXPECT_EQ(MesExtenso(3), QStringLiteral("Março"));
    EXPECT_THROW(MesExtenso(13), Exception);
    EXPECT_EQ(Nvl(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(Nvl(QString(), 5).toString(), QString()); // empty text is not null
}

TEST(U_Texto, Modulo11Variants) {
    const QString key43 = QStringLiteral("3517060853052800018455000000015430100077156");
    EXPECT_EQ(DigitoModulo11(key43, 9, false), QStringLiteral("9"));
    // With the last argument true the result is the 2 itself; with false it would be 11 - 2 = 9.
    EXPECT_EQ(DigitoModulo11(QStringLiteral("1"), 9, true), QStringLiteral("2"));   // 1*2 = 2
    EXPECT_EQ(DigitoModulo11(QStringLiteral("5"), 9, false), QStringLiteral("1"));  // 10 -> 11-10
    EXPECT_EQ(DigitoModulo11(QStringLiteral("11"), 9, false), QStringLiteral("6")); // 2+3=5 -> 6
    EXPECT_THROW(DigitoModulo11(QStringLiteral("1a"), 9, false), Exception);
    EXPECT_EQ(DigitoModulo11Sete(QStringLiteral("1")), QStringLiteral("9"));        // 1*2=2 -> 9
    // The weights run from 2 to 7 from the right and then start again, so the seventh digit has
    // weight 2: 1*2 = 2 gives 9, where a weight of 8 would give 3.
    EXPECT_EQ(DigitoModulo11Sete(QStringLiteral("1000000")), QStringLiteral("9"));
    EXPECT_THROW(DigitoModulo11Sete(QStringLiteral("12345678")), Exception);
}

TEST(U_Texto, DigitoModuloSkipsNonDigits) {
    // Modulo 10 for 261533, from the right with weights 2 and 1 and two-digit products summed:
    // 6+3+1+1+3+2 = 16, so 4. Modulo 11 for 123: 3*2+2*3+1*4 = 16, remainder 5, so 6. A sum of 0
    // gives 0 and not 11.
    const struct { const char* text; int mod; int digit; } cases[] = {
        {"0", 10, 0}, {"", 10, 0}, {"0", 11, 0}, {"261533", 10, 4}, {"2-6.1/533", 10, 4},
        {"123", 11, 6}, {"5", 11, 1}, {"1", 11, 9}, {"123", 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitoModulo(QString::fromUtf8(c.text), c.mod), c.digit) << c.text << " mod " << c.mod;
}

TEST(U_Texto, BankSlipBarcodeAndTypedLine) {
    const QString barcode = QStringLiteral("00193373700000001000500940144816060680935031");
    EXPECT_TRUE(ValidaCodigoBarrasBoleto(barcode));
    QString wrong = barcode;
    // Index 4 holds the general check digit, 3 in this code, so changing it alone must fail.
    wrong[4] = u'4';
    EXPECT_FALSE(ValidaCodigoBarrasBoleto(wrong));
    EXPECT_FALSE(ValidaCodigoBarrasBoleto(barcode.left(43)));
    EXPECT_FALSE(ValidaCodigoBarrasBoleto(barcode.left(43) + u'x'));

    const QString line = QStringLiteral("00190500954014481606906809350314337370000000100");
    EXPECT_TRUE(ValidaLinhaDigitavel(line));
    // These indexes hold the check digits of the three typed fields. Each is raised by one, with 9
    // wrapping to 0: 5 becomes 6, 9 becomes 0, 4 becomes 5.
    for (int pos : {9, 20, 31}) {
        QString bad = line;
        bad[pos] = QChar(u'0' + (bad[pos].unicode() - u'0' + 1) % 10);
        EXPECT_FALSE(ValidaLinhaDigitavel(bad)) << pos;
    }
    QString generalDigitChanged = line;
    // Index 32 repeats the barcode's general digit, which this function does not verify; only the
    // barcode function catches a change there.
    generalDigitChanged[32] = u'9';
    EXPECT_TRUE(ValidaLinhaDigitavel(generalDigitChanged));
}

// The radix 64 alphabet starts with the ten digits and goes on to the capitals, so 9 prints as 9,
// 24 as O and 35 as Z, where standard Base64 prints Y for 24. No padding is added: one byte gives
// two characters.
TEST(U_Texto, Sha1AndRadix64) {
    EXPECT_EQ(SHA1Hex(SHA1Texto(QStringLiteral("abc"))), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(SHA1Hex(SHA1Texto(QString())), QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    // "abc" = 0x616263: 011000 010110 001001 100011 -> 24 22 9 35
    EXPECT_EQ(CodificaRadix64(QStringLiteral("abc")), QStringLiteral("OM9Z"));
    // "a" = 01100001: 011000 01(0000) -> 24 16
    EXPECT_EQ(CodificaRadix64(QStringLiteral("a")), QStringLiteral("OG"));
    EXPECT_EQ(CodificaRadix64(QString()), QString());
}
