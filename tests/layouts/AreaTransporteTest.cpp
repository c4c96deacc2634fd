#include "layouts/AreaTransporte.h"
#include "tests/layouts/LayoutFixture.h"

namespace zelta::test {
namespace {

using layouts::AreaTransporte;

class AreaTransporteTest : public LayoutTest {};

// Capacity 3 after a header that leaves line 10: three lines on the first
// page, two below the carried-in line on the next; a line that must keep
// more with it changes the page first; lines past the page always do.
TEST_F(AreaTransporteTest, ChangesThePageWhenTheLineOrWhatGoesWithItDoesNotFit) {
    print::RDprint r;
    r.Abrir();
    int cabecalhos = 0, anulados = 0;
    AreaTransporte area(r, {3, 10, 5, QStringLiteral("SAI "), QStringLiteral("ENTRA "), QStringLiteral("##,###,##0.00")},
                        [&] { ++anulados; }, [&] { ++cabecalhos; });
    EXPECT_EQ(area.proxima(), 11);
    area.soma(core::Decimal::parse(QStringLiteral("1234.57")));
    EXPECT_EQ(area.proxima(1), 12) << "12 and one more fit in three";
    area.soma(core::Decimal::parse(QStringLiteral("0.01")));
    EXPECT_EQ(area.proxima(1), 12) << "13 and one more do not: the page changed";
    EXPECT_EQ(area.paginas(), 2);
    EXPECT_EQ(r.documento().page(0).grid().lineText(13), QStringLiteral("    SAI 1.234,58"));
    EXPECT_EQ(r.documento().page(1).grid().lineText(11), QStringLiteral("    ENTRA 1.234,58"));
    EXPECT_EQ(area.proxima(), 13);
    EXPECT_EQ(area.proxima(), 12) << "a line past the page: another page";
    EXPECT_EQ(area.paginas(), 3);
    EXPECT_EQ(cabecalhos, 2);
    EXPECT_EQ(anulados, 2);
    r.Descartar();
}

} // namespace
} // namespace zelta::test
