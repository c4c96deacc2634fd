#include "frame/Arredonda.h"

#include <gtest/gtest.h>

using namespace zelta;

// An exact half goes to the even neighbour, on either side of zero; anything
// past the half goes away from it; what already fits is left as it is.
TEST(Arredonda, DecimalHalvesGoToTheEvenNeighbour) {
    const struct {
        int casas;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {2, "1234.565", "1234.56"},
        {2, "1234.575", "1234.58"},
        {2, "0.125", "0.12"},
        {2, "-0.125", "-0.12"},
        {2, "-7.335", "-7.34"},
        {2, "17.4250001", "17.43"},
        {2, "17.42499", "17.42"},
        {2, "3.1", "3.1"},
        {0, "2.5", "2"},
        {0, "3.5", "4"},
        {0, "-2.5", "-2"},
        {4, "0.00005", "0"},
        {4, "12.34565", "12.3456"},
        {3, "0.0015", "0.002"},
        {-1, "2.5", "2"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Arredonda(c.casas, core::Decimal::parse(QString::fromLatin1(c.valor))),
                  core::Decimal::parse(QString::fromLatin1(c.esperado)))
            << c.casas << " " << c.valor;
}
