// Grids show numbers longer than a double holds with every digit.
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/VerticalGrid.h"

#include <gtest/gtest.h>

using namespace zelta;
using zelta::core::Decimal;

TEST(LongNumberGrid, MaskedCellsKeepEveryDigit) {
    db::MemDataset faixas{QStringLiteral("Q_Faixa")};
    faixas.addField(QStringLiteral("INICIAL"), db::FieldType::Integer);
    faixas.addField(QStringLiteral("SALDO"), db::FieldType::Float);
    faixas.open();
    const struct {
        qint64 inicial;
        const char* saldo;
        const char* inicialVisto;
        const char* saldoVisto;
    } casos[] = {
        {14000000000000001LL, "-12345678901.234567", "14.000.000.000.000.001", "-12.345.678.901,234567"},
        {-99999999999999999LL, "1234567890123.000001", "-99.999.999.999.999.999", "1.234.567.890.123,000001"},
        {42, "0.5", "42", "0,500000"},
    };
    for (const auto& c : casos) {
        faixas.append();
        faixas.fieldByName("INICIAL").setAsInteger(c.inicial);
        faixas.fieldByName("SALDO").setAsDecimal(Decimal::parse(QString::fromLatin1(c.saldo)));
        faixas.post();
    }
    db::DataSource ds{QStringLiteral("DS_Faixa"), &faixas};
    ui::DataGrid grid{QStringLiteral("cxGrid1"), nullptr};
    grid.setDataSource(&ds);
    ui::GridColumn* inicial =
        grid.addColumn(QStringLiteral("cxGrid1INICIAL"), QStringLiteral("INICIAL"), QStringLiteral("Inicial"), 160);
    ui::GridColumn* saldo =
        grid.addColumn(QStringLiteral("cxGrid1SALDO"), QStringLiteral("SALDO"), QStringLiteral("Saldo"), 200);
    inicial->setDisplayFormat(QStringLiteral(",0"));
    saldo->setDisplayFormat(QStringLiteral(",0.000000"));
    ui::DBVerticalGrid ficha{QStringLiteral("VG_Faixa"), nullptr};
    ficha.setDataSource(&ds);
    ficha.addRow(QStringLiteral("INICIAL"), QStringLiteral("Inicial"), true, QStringLiteral(",0"));
    ficha.addRow(QStringLiteral("SALDO"), QStringLiteral("Saldo"), true, QStringLiteral(",0.000000"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.displayText(i, inicial), QString::fromLatin1(casos[i].inicialVisto));
        EXPECT_EQ(grid.displayText(i, saldo), QString::fromLatin1(casos[i].saldoVisto));
    }
    faixas.first();
    EXPECT_EQ(ficha.textOf(QStringLiteral("INICIAL")), QString::fromLatin1(casos[0].inicialVisto));
    EXPECT_EQ(ficha.textOf(QStringLiteral("SALDO")), QString::fromLatin1(casos[0].saldoVisto));
}
