// How numbers, captions and disabled buttons look to a clerk: one form for
// amounts and quantities in grids and edits, column captions shown whole,
// disabled tool-bar buttons in grey.
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ToolBar.h"
#include "tests/uisupport/Clerk.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::ui;

namespace {

// An item row: a field of each kind a clerk reads numbers in.
struct ItemWindow {
    db::MemDataset Q_Item{QStringLiteral("Q_Item")};
    db::DataSource DS_Item{QStringLiteral("DS_Item"), &Q_Item};
    Form form;
    DataGrid* grid;
    DBEdit* edit;
    QLineEdit* other;
    ItemWindow() {
        Q_Item.addField(QStringLiteral("VALOR"), db::FieldType::Float);      // NUMBER(15,2)
        Q_Item.addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float); // NUMBER(15,3)
        Q_Item.addField(QStringLiteral("PERCENTUAL"), db::FieldType::Float); // NUMBER(7,4)
        Q_Item.addField(QStringLiteral("MOEDA"), db::FieldType::Money);
        Q_Item.addField(QStringLiteral("NOTA"), db::FieldType::Integer);
        Q_Item.open();
        Q_Item.append();
        Q_Item.post();
        auto* layout = new QVBoxLayout(&form);
        grid = new DataGrid(QStringLiteral("cxGridItens"), &form);
        grid->setDataSource(&DS_Item);
        for (const char* f : {"VALOR", "QUANTIDADE", "PERCENTUAL", "MOEDA", "NOTA"})
            grid->addColumn(QStringLiteral("col") + QLatin1String(f), QLatin1String(f));
        layout->addWidget(grid);
        edit = new DBEdit(QStringLiteral("edValor"), &form);
        edit->setDataSource(&DS_Item);
        layout->addWidget(edit);
        other = new QLineEdit(&form);
        layout->addWidget(other);
        form.resize(600, 300);
    }
    void set(const QString& field, const QVariant& value) {
        Q_Item.edit();
        Q_Item.fieldByName(field).setValue(value);
        Q_Item.post();
    }
};

struct NumberCase {
    const char* what;
    const char* field;
    QVariant value;
    const char* shown;
};

} // namespace

TEST(NumberDisplay, GridAndEditShowAmountsAndQuantitiesInTheBrazilianForm) {
    const NumberCase cases[] = {
        {"money", "VALOR", 2887.5, "2.887,50"},
        {"money, millions", "VALOR", 1234567.89, "1.234.567,89"},
        {"money, cents only", "VALOR", 0.07, "0,07"},
        {"quantity in kg", "QUANTIDADE", 52.5, "52,50"},
        {"quantity with grams", "QUANTIDADE", 1250.375, "1.250,375"},
        {"percentage", "PERCENTUAL", 18.0, "18,00"},
        {"rate with four places", "PERCENTUAL", 0.0125, "0,0125"},
        {"negative amount", "VALOR", -1043.17, "-1.043,17"},
        {"null amount", "VALOR", QVariant(), ""},
        {"exact amount keeps its currency", "MOEDA", QVariant::fromValue(core::Money::parse(QStringLiteral("2560,5"))),
         "R$ 2.560,50"},
        {"document number stays a code", "NOTA", qint64(123456), "123456"},
    };
    ItemWindow w;
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString field = QString::fromLatin1(c.field);
        w.set(field, c.value);
        EXPECT_EQ(w.grid->displayText(0, w.grid->columnByField(field)), QString::fromUtf8(c.shown));
        const QModelIndex cell = w.grid->view()->model()->index(0, w.grid->columnByField(field)->index());
        EXPECT_EQ(cell.data().toString(), QString::fromUtf8(c.shown));
        w.edit->setDataField(field);
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.shown));
    }
}

// Amounts as documents and services write them, shown as the clerk reads money.
TEST(NumberDisplay, AWrittenAmountShowsInTheBrazilianForm) {
    const struct {
        const char* escrito;
        const char* mostrado;
    } casos[] = {{"2065.00", "2.065,00"},   {"1969.97", "1.969,97"}, {"386.47", "386,47"},
                 {"-12345678.9", "-12.345.678,90"}, {"0.005", "0,01"},  {"", ""},
                 {"n/d", "n/d"},            {"1.234,56", "1.234,56"}};
    for (const auto& c : casos)
        EXPECT_EQ(ui::amountText(QString::fromUtf8(c.escrito)).toStdString(), c.mostrado) << c.escrito;
}

TEST(NumberDisplay, AFieldsOwnDisplayFormatWins) {
    ItemWindow w;
    w.Q_Item.fieldByName("VALOR").setDisplayFormat(QStringLiteral("R$ ,0.000"));
    w.set(QStringLiteral("VALOR"), 2887.5);
    EXPECT_EQ(w.grid->displayText(0, w.grid->columnByField(QStringLiteral("VALOR"))), QStringLiteral("R$ 2.887,500"));
    w.edit->setDataField(QStringLiteral("VALOR"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("R$ 2.887,500"));
}

// Typing starts from the plain number, so what the clerk leaves reads back
// as the value and not as text with thousands separators.
TEST(NumberDisplay, EditTypesOverThePlainNumberAndShowsTheGroupedFormAfter) {
    ItemWindow w;
    w.set(QStringLiteral("VALOR"), 2887.5);
    w.edit->setDataField(QStringLiteral("VALOR"));
    test::showActive(w.form);
    w.edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.edit->text(), QStringLiteral("2887,5"));
    w.edit->selectAll();
    QTest::keyClicks(w.edit, QStringLiteral("3105,25"));
    w.other->setFocus();
    QApplication::processEvents();
    w.Q_Item.post();
    EXPECT_DOUBLE_EQ(w.Q_Item.fieldByName("VALOR").asFloat(), 3105.25);
    EXPECT_EQ(w.edit->text(), QStringLiteral("3.105,25"));
}

TEST(GridCaptions, AColumnIsAtLeastAsWideAsItsCaptionUnlessItsWidthIsFixed) {
    ItemWindow w;
    GridColumn* c =
        w.grid->addColumn(QStringLiteral("colData"), QStringLiteral("NOTA"), QStringLiteral("Data Faturamento"), 20);
    const int caption =
        QFontMetrics(w.grid->view()->header()->font()).horizontalAdvance(QStringLiteral("Data Faturamento"));
    EXPECT_GE(c->width(), caption + 8);
    EXPECT_TRUE(c->captionFits());
    c->setWidth(30);
    EXPECT_GE(c->width(), caption + 8) << "a later width still leaves the caption whole";
    c->setFixedWidth(true);
    EXPECT_EQ(c->width(), 30);
    EXPECT_FALSE(c->captionFits());
    const QVariant tip = w.grid->view()->model()->headerData(c->index(), Qt::Horizontal, Qt::ToolTipRole);
    EXPECT_EQ(tip.toString(), QStringLiteral("Data Faturamento"));
    // A wide column needs no tooltip.
    GridColumn* wide =
        w.grid->addColumn(QStringLiteral("colNota"), QStringLiteral("NOTA"), QStringLiteral("Nota"), 200);
    EXPECT_EQ(wide->width(), 200);
    EXPECT_FALSE(w.grid->view()->model()->headerData(wide->index(), Qt::Horizontal, Qt::ToolTipRole).isValid());
}

// A disabled tool-bar button is drawn grey, an enabled one navy: the clerk
// sees which commands are live.
TEST(ToolBarLook, DisabledButtonIsDrawnGreyAndEnabledOneNavy) {
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* bar = new ToolBar(QStringLiteral("ToolBar1"), &form);
    SpeedButton* live = bar->addButton(QStringLiteral("B_Novo"), QStringLiteral("MMMMMMMM"));
    SpeedButton* dead = bar->addButton(QStringLiteral("B_Exclui"), QStringLiteral("MMMMMMMM"));
    dead->setEnabled(false);
    layout->addWidget(bar);
    test::showActive(form);
    // The darkest pixel of each button is its caption's colour.
    auto darkest = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        QColor best = Qt::white;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < best.lightness()) best = c;
            }
        return best;
    };
    const QColor enabled = darkest(live);
    const QColor disabled = darkest(dead);
    EXPECT_EQ(enabled, colors::clNavy);
    EXPECT_GT(disabled.lightness(), 80) << disabled.name().toStdString();
    EXPECT_LT(std::abs(disabled.red() - disabled.blue()), 24) << "grey, not navy: " << disabled.name().toStdString();
    // Enabled again, it is navy again.
    dead->setEnabled(true);
    EXPECT_EQ(darkest(dead), colors::clNavy);
}
