// One display rule per kind of value: the grid's columns and the field rows'
// edits and texts show money, quantities, weights, ids and coded situations
// alike, whatever window holds them.
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/NumberText.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zelta;
using zelta::core::Decimal;
using zelta::ui::ValueKind;

TEST(ValueKind, EachKindHasOneRule) {
    const struct {
        ValueKind kind;
        const char* valor;
        const char* visto;
    } casos[] = {
        {ValueKind::Money, "1805.42", "1.805,42"},     {ValueKind::Money, "-0.4", "-0,40"},
        {ValueKind::Money, "2887.505", "2.887,51"},    {ValueKind::Quantity, "222.2", "222,20"},
        {ValueKind::Quantity, "1250.375", "1.250,375"}, {ValueKind::Quantity, "12", "12,00"},
        {ValueKind::Weight, "1785.92", "1.785,920"},   {ValueKind::Weight, "612", "612,000"},
        {ValueKind::Weight, "2398.4", "2.398,400"},    {ValueKind::Id, "12398", "12398"},
        {ValueKind::Id, "4103", "4103"},          {ValueKind::Percent, "12.5", "12,50"},
        {ValueKind::Percent, "7.0049", "7,00"},    {ValueKind::UnitPrice, "0.97125", "0,9713"},
        {ValueKind::UnitPrice, "1234.5", "1.234,5000"}, {ValueKind::Count, "12398", "12.398"},
        {ValueKind::Count, "7", "7"},             {ValueKind::Count, "1048576", "1.048.576"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ui::valueText(c.kind, Decimal::parse(QString::fromLatin1(c.valor))), QString::fromUtf8(c.visto));
    }
}

TEST(ValueKind, ACodeShowsItsWordAndAnUnnamedCodeShowsAsStored) {
    const char* palavras = "A=Aberta;I=Impressa";
    EXPECT_EQ(ui::codeWord(QStringLiteral("A"), palavras), QStringLiteral("Aberta"));
    EXPECT_EQ(ui::codeWord(QStringLiteral("I "), palavras), QStringLiteral("Impressa"));
    EXPECT_EQ(ui::codeWord(QStringLiteral("C"), palavras), QStringLiteral("C"));
    EXPECT_EQ(ui::codeWord(QStringLiteral("A"), nullptr), QStringLiteral("A"));
}

namespace {

struct Linhas {
    db::MemDataset d{QStringLiteral("Q_Carga")};
    db::DataSource ds{QStringLiteral("DS_Carga"), &d};
    Linhas() {
        d.addField(QStringLiteral("FRETE"), db::FieldType::Float);
        d.addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float);
        d.addField(QStringLiteral("PESO"), db::FieldType::Float);
        d.addField(QStringLiteral("PEDIDO"), db::FieldType::Float);
        d.addField(QStringLiteral("SITUACAO"), db::FieldType::String, db::FieldKind::Data, 1);
        d.open();
        d.append();
        d.fieldByName("FRETE").setAsDecimal(Decimal::parse(QStringLiteral("1805.4237")));
        d.fieldByName("QUANTIDADE").setAsDecimal(Decimal::parse(QStringLiteral("222.2")));
        d.fieldByName("PESO").setAsDecimal(Decimal::parse(QStringLiteral("300")));
        d.fieldByName("PEDIDO").setAsDecimal(Decimal::parse(QStringLiteral("4201")));
        d.fieldByName("SITUACAO").setAsString(QStringLiteral("I"));
        d.post();
    }
};

} // namespace

TEST(ValueKind, GridColumnsFollowTheirKindAndACodeColumnItsWords) {
    Linhas l;
    ui::DataGrid grid{QStringLiteral("cxGrid1"), nullptr};
    grid.setDataSource(&l.ds);
    const ui::ColumnSpec colunas[] = {
        {.name = nullptr, .field = "FRETE", .caption = "Total Frete", .width = 90, .valueKind = ValueKind::Money},
        {.name = nullptr, .field = "QUANTIDADE", .caption = "Qtde", .width = 70, .valueKind = ValueKind::Quantity},
        {.name = nullptr, .field = "PESO", .caption = "Peso", .width = 70, .valueKind = ValueKind::Weight},
        {.name = nullptr, .field = "PEDIDO", .caption = "Pedido", .width = 70, .valueKind = ValueKind::Id},
        {.name = nullptr, .field = "SITUACAO", .caption = "Situação", .width = 70, .words = "A=Aberta;I=Impressa"},
    };
    const QList<ui::GridColumn*> c = grid.addColumns(colunas, QStringLiteral("cxGrid1"));
    EXPECT_EQ(grid.displayText(0, c[0]), QStringLiteral("1.805,42"));
    EXPECT_EQ(grid.displayText(0, c[1]), QStringLiteral("222,20"));
    EXPECT_EQ(grid.displayText(0, c[2]), QStringLiteral("300,000"));
    EXPECT_EQ(grid.displayText(0, c[3]), QStringLiteral("4201"));
    EXPECT_EQ(grid.displayText(0, c[4]), QStringLiteral("Impressa"));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(c[i]->alignment() & Qt::AlignRight) << i;
}

TEST(ValueKind, FieldRowsShowTheirKindInEditsAndTexts) {
    Linhas l;
    QWidget pai;
    ui::DBEdit* frete = nullptr;
    ui::DBText* peso = nullptr;
    const ui::FieldRow linhas[] = {
        {.name = "edtFrete", .field = "FRETE", .into = frete, .valueKind = ValueKind::Money},
        {.name = "lblPeso", .field = "PESO", .kind = ui::ControlKind::Text, .into = peso, .valueKind = ValueKind::Weight},
    };
    for (const ui::FieldRow& r : linhas) ui::makeField(r, &l.ds, &pai);
    ASSERT_NE(frete, nullptr);
    ASSERT_NE(peso, nullptr);
    EXPECT_EQ(frete->text(), QStringLiteral("1.805,42"));
    EXPECT_EQ(peso->text(), QStringLiteral("300,000"));
    // Without a kind the field keeps its own text.
    ui::DBText* semRegra = nullptr;
    ui::makeField({.name = "lblFrete", .field = "FRETE", .kind = ui::ControlKind::Text, .into = semRegra}, &l.ds, &pai);
    ASSERT_NE(semRegra, nullptr);
    EXPECT_EQ(semRegra->text(), QStringLiteral("1.805,4237"));
}

// A window whose dataset's fields are set when it opens names each field's kind; a grid column
// set by hand takes its kind the same way, and a sum with no mask of its own follows its column's kind.
TEST(ValueKind, DatasetFieldsAndHandSetColumnsTakeTheirKindAndASumFollowsIt) {
    Linhas l;
    ui::setValueKinds(l.d, {{"FRETE", ValueKind::Money}, {"PESO", ValueKind::Weight}, {"NAO_HA", ValueKind::Money}});
    EXPECT_EQ(l.d.fieldByName("FRETE").displayText(), QStringLiteral("1.805,42"));
    EXPECT_EQ(l.d.fieldByName("PESO").displayText(), QStringLiteral("300,000"));
    // A field not named keeps its own form.
    EXPECT_TRUE(l.d.fieldByName("QUANTIDADE").displayFormat().isEmpty());

    ui::DataGrid grid{QStringLiteral("cxGrid1"), nullptr};
    grid.setDataSource(&l.ds);
    ui::GridColumn* qtde = grid.addColumn(QStringLiteral("colQtde"), QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 70);
    qtde->setValueKind(ValueKind::Quantity);
    EXPECT_EQ(grid.displayText(0, qtde), QStringLiteral("222,20"));
    EXPECT_TRUE(qtde->alignment() & Qt::AlignRight);
    const ui::ColumnSpec somadas[] = {
        {.name = nullptr, .field = "PEDIDO", .caption = "Pedido", .width = 70, .sum = "", .valueKind = ValueKind::Weight},
    };
    const QList<ui::GridColumn*> c = grid.addColumns(somadas, QStringLiteral("cxGrid1"));
    EXPECT_EQ(grid.summaryText(c[0]), QStringLiteral("4.201,000"));
}
