/*
 * Checks the text, rounding, month-name and selection helpers on literal inputs. The tests use no
 * database and share no state, so they can run in any order.
 */
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "tests/platform/core/QStringPrinter.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

TEST(ZeltaText, RemoveCaracteresInvalidos_DropsTheSevenCharacters) {
    // Both cases of the cedilla are dropped and not turned into a plain "c", while "ã" and "º"
    // stay.
    EXPECT_EQ(RemoveCaracteresInvalidos(QStringLiteral("Ação: <Nº 10>? Sim!")), QStringLiteral("Aão Nº 10 Sim"));
    EXPECT_EQ(RemoveCaracteresInvalidos(QStringLiteral("ÇAÇÃO")), QStringLiteral("AÃO"));
    EXPECT_EQ(RemoveCaracteresInvalidos(QString()), QString());
}

TEST(ZeltaText, SeparaTexto_LineBreaksRemovedThenSplit) {
    // Line breaks are deleted, not replaced by blanks, so "c\rd\ne" becomes the single piece
    // "cde".
    EXPECT_EQ(SeparaTexto(QStringLiteral("a;b\r\n;c\rd\ne"), QStringLiteral(";")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("cde")}));
    // Empty pieces are kept, also after a final separator, so positions in the list stay aligned
    // with the fields.
    EXPECT_EQ(SeparaTexto(QStringLiteral("x||y|"), QStringLiteral("|")),
              QStringList({QStringLiteral("x"), QString(), QStringLiteral("y"), QString()}));
    EXPECT_EQ(SeparaTexto(QStringLiteral("sem separador"), QStringLiteral(";")), QStringList{QStringLiteral("sem separador")});
}

TEST(ZeltaText, ArredondaMoeda_HalfUpOnUnitsAndNegativesCutTowardZero) {
    // Halves go up and not to the even number: 2.5 gives 3. Negatives are not the mirror image,
    // since -2.9 gives -2.
    struct Caso {
        const char* valor;
        int esperado;
    } casos[] = {{"2.5", 3}, {"2.4999", 2}, {"3.5", 4}, {"0.5", 1}, {"0", 0}, {"10.9999", 11},
                 {"-2.5", -2}, {"-2.9", -2}, {"-0.5", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(ArredondaMoeda(core::Money::parse(QString::fromLatin1(c.valor))), core::Money::fromInt(c.esperado))
            << c.valor;
}

TEST(ZeltaText, NomeMes_TheSameNamesAsMesExtenso) {
    for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(NomeMes(mes), MesExtenso(mes));
    EXPECT_EQ(NomeMes(3), QStringLiteral("Março"));
    EXPECT_THROW(NomeMes(13), Exception);
}

TEST(ZeltaText, IIf_PicksByTheConditionAsABoolean) {
    EXPECT_EQ(IIf(true, 1, 2), QVariant(1));
    EXPECT_EQ(IIf(false, 1, 2), QVariant(2));
    EXPECT_EQ(IIf(0, QStringLiteral("a"), QStringLiteral("b")), QVariant(QStringLiteral("b")));
    EXPECT_EQ(IIf(5, QStringLiteral("a"), QStringLiteral("b")), QVariant(QStringLiteral("a")));
    // An unset condition counts as false, so the second value is picked, and its null comes
    // through unchanged.
    EXPECT_TRUE(IIf(QVariant(), 1, QVariant()).isNull());
}

} // namespace
} // namespace zelta::test
