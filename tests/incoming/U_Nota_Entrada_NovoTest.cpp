#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"

namespace zelta::test {
namespace {

TEST_F(NotaEntradaTest, Opening_ListsTheOpenDivergentAndWarnedNotesOfTheLastSixtyDays) {
    carregaNotasDemo();
    TF_Nota_Entrada_Novo& j = abreLista();
    EXPECT_EQ(j.caption(), QStringLiteral("Notas Entrada"));
    EXPECT_EQ(notasListadas(j), (QStringList{QStringLiteral("7"), QStringLiteral("48215"), QStringLiteral("9930"),
                                             QStringLiteral("1277")}));
}

} // namespace
} // namespace zelta::test
