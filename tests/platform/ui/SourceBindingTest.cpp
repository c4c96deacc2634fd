#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tests/platform/ui/NotesFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace zelta;
using namespace zelta::ui;
using test::Notes;

namespace {

// Notes of another day, so a control that follows its source shows other rows.
struct OtherDay : Notes {
    OtherDay() {
        while (!Q_Nota.isEmpty()) Q_Nota.del();
        add(2001, QStringLiteral("Mercado Norte"), 310.0, QDate(2024, 3, 5));
        add(2002, QStringLiteral("Casa de Carnes Sul"), 95.0, QDate(2024, 3, 5));
        Q_Nota.first();
    }
};

// One control of every kind bound to the same data source.
struct BoundWindow {
    Form form;
    DBEdit* edCliente;
    DBText* DBText1;
    DataGrid* cxGrid1;
    DBNavigator* DBNavigator1;
    DBCtrlGrid* DBCtrlGrid1;
    DBEdit* edPainel;
    DBLookupComboBox* cbNota;

    BoundWindow() {
        auto* layout = new QVBoxLayout(&form);
        edCliente = new DBEdit(QStringLiteral("edCliente"), &form);
        edCliente->setDataField(QStringLiteral("CLIENTE"));
        DBText1 = new DBText(QStringLiteral("DBText1"), &form);
        DBText1->setDataField(QStringLiteral("NOTA_SAIDA"));
        cxGrid1 = new DataGrid(QStringLiteral("cxGrid1"), &form);
        cxGrid1->addColumn(QStringLiteral("cxGrid1NOTA"), QStringLiteral("NOTA_SAIDA"));
        DBNavigator1 = new DBNavigator(QStringLiteral("DBNavigator1"), &form);
        DBCtrlGrid1 = new DBCtrlGrid(QStringLiteral("DBCtrlGrid1"), &form);
        DBCtrlGrid1->setRowCount(2);
        edPainel = new DBEdit(QStringLiteral("edPainel"), DBCtrlGrid1->panel());
        edPainel->setDataField(QStringLiteral("CLIENTE"));
        cbNota = new DBLookupComboBox(QStringLiteral("cbNota"), &form);
        cbNota->keyField = QStringLiteral("NOTA_SAIDA");
        cbNota->listField = QStringLiteral("CLIENTE");
        for (QWidget* w : std::initializer_list<QWidget*>{edCliente, DBText1, cxGrid1, DBNavigator1, DBCtrlGrid1, cbNota})
            layout->addWidget(w);
    }
    void bind(db::DataSource* source) {
        edCliente->setDataSource(source);
        DBText1->setDataSource(source);
        cxGrid1->setDataSource(source);
        DBNavigator1->setDataSource(source);
        DBCtrlGrid1->setDataSource(source);
        edPainel->setDataSource(source);
        cbNota->setListSource(source);
    }
    int gridRows() const { return cxGrid1->view()->model()->rowCount(); }
    bool navigatorOn(const char* button) const {
        return DBNavigator1->button(QString::fromLatin1(button))->isEnabled();
    }
};

} // namespace

TEST(SourceBinding, RePointedSourceReachesEveryBoundControl) {
    Notes today;
    OtherDay other;
    BoundWindow w;
    db::DataSource DS_Nota(QStringLiteral("DS_Nota"), &today.Q_Nota);
    w.bind(&DS_Nota);
    today.Q_Nota.last();
    ASSERT_EQ(w.edCliente->text(), QStringLiteral("Frigorífico Boa Vista"));
    ASSERT_EQ(w.gridRows(), 3);
    ASSERT_FALSE(w.navigatorOn("nbNext"));

    DS_Nota.setDataSet(&other.Q_Nota);
    EXPECT_EQ(w.edCliente->text(), QStringLiteral("Mercado Norte"));
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("2001"));
    EXPECT_EQ(w.gridRows(), 2);
    EXPECT_EQ(w.cxGrid1->dataSet(), &other.Q_Nota);
    EXPECT_TRUE(w.navigatorOn("nbNext"));
    EXPECT_FALSE(w.navigatorOn("nbPrior"));
    EXPECT_EQ(w.DBCtrlGrid1->dataSet(), &other.Q_Nota);
    EXPECT_EQ(w.edPainel->text(), QStringLiteral("Mercado Norte"));
    EXPECT_EQ(w.DBCtrlGrid1->rowOfPanel(1), 1);
    EXPECT_EQ(w.cbNota->count(), 2);

    // They now follow the new dataset only.
    today.Q_Nota.first();
    EXPECT_EQ(w.edCliente->text(), QStringLiteral("Mercado Norte"));
    other.Q_Nota.next();
    EXPECT_EQ(w.edCliente->text(), QStringLiteral("Casa de Carnes Sul"));
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("2002"));
    EXPECT_EQ(w.cxGrid1->view()->currentIndex().row(), 1);
    EXPECT_EQ(w.DBCtrlGrid1->panelIndex(), 1);

    // Typing edits the row of the new dataset.
    test::showActive(w.form);
    test::typeInto(w.form, QStringLiteral("edCliente"), QStringLiteral("Mercado Leste"));
    other.Q_Nota.post();
    EXPECT_EQ(other.Q_Nota.fieldByName("CLIENTE").asString(), QStringLiteral("Mercado Leste"));
    EXPECT_EQ(today.Q_Nota.state(), db::State::Browse);
    EXPECT_EQ(today.Q_Nota.fieldByName("CLIENTE").asString(), QStringLiteral("Frigorífico Boa Vista"));

    // Pointed at nothing, every control goes blank.
    DS_Nota.setDataSet(nullptr);
    EXPECT_TRUE(w.edCliente->text().isEmpty());
    EXPECT_TRUE(w.DBText1->text().isEmpty());
    EXPECT_EQ(w.gridRows(), 0);
    EXPECT_FALSE(w.navigatorOn("nbFirst"));
    EXPECT_EQ(w.DBCtrlGrid1->rowOfPanel(0), -1);
    EXPECT_EQ(w.cbNota->count(), 0);
}

TEST(SourceBinding, DestroyedSourceUnbindsControlsSafely) {
    Notes today;
    BoundWindow w;
    auto DS_Nota = std::make_unique<db::DataSource>(QStringLiteral("DS_Nota"), &today.Q_Nota);
    w.bind(DS_Nota.get());
    // A control that goes first leaves the source without a word back.
    auto* edSobra = new DBEdit(QStringLiteral("edSobra"), &w.form);
    edSobra->setDataSource(DS_Nota.get());
    delete edSobra;
    ASSERT_EQ(w.gridRows(), 3);

    DS_Nota.reset();
    EXPECT_EQ(w.edCliente->dataSource(), nullptr);
    EXPECT_EQ(w.cxGrid1->dataSource(), nullptr);
    EXPECT_EQ(w.DBCtrlGrid1->dataSource(), nullptr);
    EXPECT_EQ(w.cbNota->listSource(), nullptr);
    EXPECT_EQ(w.cxGrid1->dataSet(), nullptr);
    EXPECT_EQ(w.DBCtrlGrid1->dataSet(), nullptr);
    EXPECT_TRUE(w.edCliente->text().isEmpty());
    EXPECT_TRUE(w.DBText1->text().isEmpty());
    EXPECT_EQ(w.gridRows(), 0);
    EXPECT_FALSE(w.navigatorOn("nbNext"));
    EXPECT_EQ(w.cbNota->count(), 0);

    // The dataset goes on without them.
    today.Q_Nota.next();
    today.Q_Nota.edit();
    today.Q_Nota.fieldByName("CLIENTE").setAsString(QStringLiteral("Mercado Norte"));
    today.Q_Nota.post();
    EXPECT_TRUE(w.edCliente->text().isEmpty());

    // Bound again, to a source that dies after them.
    db::DataSource DS_Outra(QStringLiteral("DS_Outra"), &today.Q_Nota);
    w.bind(&DS_Outra);
    EXPECT_EQ(w.edCliente->text(), QStringLiteral("Mercado Norte"));
    EXPECT_EQ(w.gridRows(), 3);
    EXPECT_EQ(w.cbNota->count(), 3);
}
