#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tests/uisupport/Clerk.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::ui;

namespace {

// Selection criteria typed one per row, as the criteria filter dialog keeps them.
struct CriteriaWindow {
    db::MemDataset Q_Criterio{QStringLiteral("Q_Criterio")};
    Form form;
    db::DataSource DS_Criterio{QStringLiteral("DS_Criterio"), &Q_Criterio};
    DBCtrlGrid* DBCtrlGrid1;
    DBComboBox* DBComboBox2;
    DBEdit *DBEdit1, *DBEdit2;
    QLineEdit* other;
    int posts = 0;

    CriteriaWindow() {
        Q_Criterio.addField(QStringLiteral("CAMPO"), db::FieldType::String, db::FieldKind::Data, 30);
        Q_Criterio.addField(QStringLiteral("OPERADOR"), db::FieldType::String, db::FieldKind::Data, 15);
        Q_Criterio.addField(QStringLiteral("VALOR1"), db::FieldType::String, db::FieldKind::Data, 40);
        Q_Criterio.addField(QStringLiteral("VALOR2"), db::FieldType::String, db::FieldKind::Data, 40);
        Q_Criterio.open();
        add(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("IGUAL"), QStringLiteral("10"));
        add(QStringLiteral("NOME"), QStringLiteral("INICIADO"), QStringLiteral("FRIG"));
        add(QStringLiteral("VALOR_TOTAL"), QStringLiteral("ENTRE"), QStringLiteral("100"), QStringLiteral("900"));
        add(QStringLiteral("UF"), QStringLiteral("DENTRO"), QStringLiteral("'SC','PR'"));
        add(QStringLiteral("DATA_EMISSAO"), QStringLiteral("MAIOR"), QStringLiteral("01/03/2024"));
        Q_Criterio.first();
        Q_Criterio.afterPost = [this](db::DataSet&) { ++posts; };

        auto* layout = new QVBoxLayout(&form);
        DBCtrlGrid1 = new DBCtrlGrid(QStringLiteral("DBCtrlGrid1"), &form);
        DBCtrlGrid1->setRowCount(3);
        auto* row = new QHBoxLayout(DBCtrlGrid1->panel());
        row->setContentsMargins(4, 3, 4, 3);
        auto* label = new QLabel(QStringLiteral("Valor:"), DBCtrlGrid1->panel());
        DBComboBox2 = new DBComboBox(QStringLiteral("DBComboBox2"), DBCtrlGrid1->panel());
        DBComboBox2->addItems({QStringLiteral("DENTRO"), QStringLiteral("ENTRE"), QStringLiteral("IGUAL"),
                               QStringLiteral("INICIADO"), QStringLiteral("MAIOR")});
        DBEdit1 = new DBEdit(QStringLiteral("DBEdit1"), DBCtrlGrid1->panel());
        DBEdit2 = new DBEdit(QStringLiteral("DBEdit2"), DBCtrlGrid1->panel());
        row->addWidget(DBComboBox2);
        row->addWidget(label);
        row->addWidget(DBEdit1, 1);
        row->addWidget(DBEdit2, 1);
        DBComboBox2->setDataSource(&DS_Criterio);
        DBComboBox2->setDataField(QStringLiteral("OPERADOR"));
        DBEdit1->setDataSource(&DS_Criterio);
        DBEdit1->setDataField(QStringLiteral("VALOR1"));
        DBEdit2->setDataSource(&DS_Criterio);
        DBEdit2->setDataField(QStringLiteral("VALOR2"));
        DBCtrlGrid1->setDataSource(&DS_Criterio);
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(DBCtrlGrid1, 1);
        layout->addWidget(other);
        form.resize(560, 260);
        test::showActive(form);
    }
    void add(const QString& campo, const QString& operador, const QString& valor1, const QString& valor2 = {}) {
        Q_Criterio.append();
        Q_Criterio.fieldByName("CAMPO").setAsString(campo);
        Q_Criterio.fieldByName("OPERADOR").setAsString(operador);
        Q_Criterio.fieldByName("VALOR1").setAsString(valor1);
        Q_Criterio.fieldByName("VALOR2").setAsString(valor2);
        Q_Criterio.post();
    }
    QString value1() const { return Q_Criterio.fieldByName("VALOR1").asString(); }
    QString value1At(int row) const { return Q_Criterio.atRow(row, [&] { return value1(); }); }
    // Where a control of the live panel would be on panel `index`, in the area's coordinates.
    QPoint onPanel(int index, QWidget* control) const {
        return DBCtrlGrid1->panelRect(index).topLeft() + control->mapTo(DBCtrlGrid1->panel(), control->rect().center());
    }
    void clickPanel(int index, QWidget* control) {
        QTest::mouseClick(DBCtrlGrid1->area(), Qt::LeftButton, {}, onPanel(index, control));
    }
    QImage panelImage(int index) const {
        return DBCtrlGrid1->area()->grab(DBCtrlGrid1->panelRect(index)).toImage();
    }
};

} // namespace

TEST(DBCtrlGrid, TheLivePanelFollowsTheCurrentRowAndScrollsIntoView) {
    CriteriaWindow w;
    DBCtrlGrid* grid = w.DBCtrlGrid1;
    EXPECT_EQ(grid->panelIndex(), 0);
    EXPECT_EQ(w.DBEdit1->text(), QStringLiteral("10"));
    w.Q_Criterio.next();
    EXPECT_EQ(grid->panelIndex(), 1);
    EXPECT_EQ(grid->panel()->geometry(), grid->panelRect(1));
    EXPECT_EQ(w.DBEdit1->text(), QStringLiteral("FRIG"));
    w.Q_Criterio.last();
    EXPECT_EQ(grid->topRow(), 2);
    EXPECT_EQ(grid->panelIndex(), 2);
    EXPECT_EQ(grid->rowOfPanel(0), 2);
    EXPECT_EQ(grid->scrollBar()->value(), 4);
    w.Q_Criterio.setRecNo(2);
    EXPECT_EQ(grid->topRow(), 1);
    EXPECT_EQ(grid->panelIndex(), 0);
    // A deleted row pulls the rows below up, and no panel is left empty while rows remain.
    w.Q_Criterio.last();
    w.Q_Criterio.del();
    EXPECT_EQ(grid->topRow(), 1);
    EXPECT_EQ(grid->rowOfPanel(2), 3);
    EXPECT_EQ(grid->panelRect(0).height() * 3, grid->area()->height() - grid->area()->height() % 3);
}

TEST(DBCtrlGrid, OtherPanelsDrawTheControlsWithTheirOwnRow) {
    CriteriaWindow w;
    EXPECT_EQ(w.Q_Criterio.atRow(2, [&] { return w.DBEdit2->rowText(); }), QStringLiteral("900"));
    EXPECT_EQ(w.Q_Criterio.atRow(1, [&] { return w.DBComboBox2->rowText(); }), QStringLiteral("INICIADO"));
    // Panels of rows with the same values look the same; another value changes only its own panel.
    w.Q_Criterio.setRecNo(3);
    w.Q_Criterio.edit();
    w.Q_Criterio.fieldByName("OPERADOR").setAsString(QStringLiteral("INICIADO"));
    w.Q_Criterio.fieldByName("VALOR1").setAsString(QStringLiteral("FRIG"));
    w.Q_Criterio.fieldByName("VALOR2").setAsString(QString());
    w.Q_Criterio.post();
    w.Q_Criterio.first();
    EXPECT_EQ(w.panelImage(1), w.panelImage(2));
    const QImage before = w.panelImage(2);
    w.Q_Criterio.setRecNo(3);
    w.Q_Criterio.edit();
    w.Q_Criterio.fieldByName("VALOR1").setAsString(QStringLiteral("FRIGORIFICO"));
    w.Q_Criterio.post();
    w.Q_Criterio.first();
    EXPECT_NE(w.panelImage(2), before);
    EXPECT_EQ(w.panelImage(1), before);
    // The current row's panel is the live one, in the highlight colour.
    const QImage live = w.panelImage(0);
    EXPECT_EQ(live.pixelColor(1, 1), w.DBCtrlGrid1->selectedColor());
    EXPECT_EQ(w.panelImage(1).pixelColor(1, 1), w.DBCtrlGrid1->color());

    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZELTA_KEEP_SCREENSHOTS"));
    const QString path = dir.filePath(QStringLiteral("ctrlgrid.png"));
    ASSERT_TRUE(w.form.grab().toImage().save(path));
    if (!dir.autoRemove()) std::printf("screenshot: %s\n", qPrintable(path));
}

TEST(DBCtrlGrid, ClickingAPanelMovesTheDatasetAndFocusesTheClickedControl) {
    CriteriaWindow w;
    w.clickPanel(2, w.DBEdit2);
    EXPECT_EQ(w.Q_Criterio.recNo(), 3);
    EXPECT_EQ(w.DBCtrlGrid1->panelIndex(), 2);
    EXPECT_EQ(test::focusedName(), QStringLiteral("DBEdit2"));
    EXPECT_EQ(w.DBEdit2->text(), QStringLiteral("900"));
    // A panel without a row moves nothing.
    w.Q_Criterio.last();
    w.Q_Criterio.del();
    w.Q_Criterio.del();
    w.Q_Criterio.del();
    ASSERT_EQ(w.Q_Criterio.rowCount(), 2);
    w.Q_Criterio.first();
    w.clickPanel(2, w.DBEdit1);
    EXPECT_EQ(w.Q_Criterio.recNo(), 1);
}

TEST(DBCtrlGrid, TypingInAPanelEditsItsRowAndLeavingThePanelPostsIt) {
    CriteriaWindow w;
    w.clickPanel(1, w.DBEdit1);
    ASSERT_EQ(test::focusedName(), QStringLiteral("DBEdit1"));
    test::typeInto(w.form, QStringLiteral("DBEdit1"), QStringLiteral("FRIGOR"));
    EXPECT_EQ(w.Q_Criterio.state(), db::State::Edit);
    w.clickPanel(0, w.DBEdit2);
    EXPECT_EQ(w.Q_Criterio.state(), db::State::Browse);
    EXPECT_EQ(w.posts, 1);
    EXPECT_EQ(w.value1At(1), QStringLiteral("FRIGOR"));
    EXPECT_EQ(w.Q_Criterio.recNo(), 1);
    EXPECT_EQ(w.DBEdit1->text(), QStringLiteral("10"));
    EXPECT_EQ(test::focusedName(), QStringLiteral("DBEdit2"));
}

TEST(DBCtrlGrid, RefusedPostKeepsThePanelOnItsRow) {
    Application app;
    QStringList errors;
    app.onException = [&](QObject*, const std::exception& e) { errors << exceptionMessage(e); };
    CriteriaWindow w;
    w.Q_Criterio.beforePost = [](db::DataSet& ds) {
        if (ds.fieldByName("VALOR1").asString().isEmpty())
            throw zelta::Exception(QStringLiteral("Informe o valor!"));
    };
    w.clickPanel(1, w.DBEdit1);
    test::typeInto(w.form, QStringLiteral("DBEdit1"), QString());
    w.clickPanel(2, w.DBEdit1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Informe o valor!")});
    EXPECT_EQ(w.Q_Criterio.recNo(), 2);
    EXPECT_EQ(w.Q_Criterio.state(), db::State::Edit);
    EXPECT_EQ(w.DBCtrlGrid1->panelIndex(), 1);
}

TEST(DBCtrlGrid, KeysMoveInsertCancelAndDelete) {
    CriteriaWindow w;
    w.DBEdit1->setFocus();
    test::pressKey(w.form, Qt::Key_Down);
    EXPECT_EQ(w.Q_Criterio.recNo(), 2);
    test::pressKey(w.form, Qt::Key_PageDown);
    EXPECT_EQ(w.Q_Criterio.recNo(), 5);
    EXPECT_EQ(w.DBCtrlGrid1->topRow(), 2);
    test::pressKey(w.form, Qt::Key_Up);
    EXPECT_EQ(w.Q_Criterio.recNo(), 4);
    test::pressKey(w.form, Qt::Key_PageUp);
    EXPECT_EQ(w.Q_Criterio.recNo(), 1);
    EXPECT_EQ(test::focusedName(), QStringLiteral("DBEdit1"));   // the focus stays on the control

    test::pressKey(w.form, Qt::Key_Insert);
    EXPECT_EQ(w.Q_Criterio.state(), db::State::Insert);
    EXPECT_EQ(w.Q_Criterio.rowCount(), 6);
    EXPECT_EQ(w.DBCtrlGrid1->panelIndex(), 0);
    EXPECT_TRUE(w.DBEdit1->text().isEmpty());
    test::pressKey(w.form, Qt::Key_Escape);
    EXPECT_EQ(w.Q_Criterio.state(), db::State::Browse);
    EXPECT_EQ(w.Q_Criterio.rowCount(), 5);

    w.DBCtrlGrid1->setFocus();
    test::pressKey(w.form, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.Q_Criterio.recNo(), 5);
    test::pressKey(w.form, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.Q_Criterio.rowCount(), 4);
    w.DBCtrlGrid1->allowDelete = false;
    w.DBCtrlGrid1->allowInsert = false;
    test::pressKey(w.form, Qt::Key_Delete, Qt::ControlModifier);
    test::pressKey(w.form, Qt::Key_Insert);
    EXPECT_EQ(w.Q_Criterio.rowCount(), 4);
    EXPECT_EQ(w.Q_Criterio.state(), db::State::Browse);
}

TEST(DBCtrlGrid, ScrollBarAndWheelMoveThroughTheRows) {
    CriteriaWindow w;
    w.DBCtrlGrid1->scrollBar()->setValue(4);
    EXPECT_EQ(w.Q_Criterio.recNo(), 5);
    EXPECT_EQ(w.DBCtrlGrid1->topRow(), 2);
    QWheelEvent up(QPointF(10, 10), w.DBCtrlGrid1->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 240), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.DBCtrlGrid1, &up);
    EXPECT_EQ(w.Q_Criterio.recNo(), 3);
    EXPECT_EQ(w.DBCtrlGrid1->scrollBar()->value(), 2);
}

TEST(DBCtrlGrid, ClosedDatasetDisablesThePanelAndAnEmptyOneTakesANewRow) {
    CriteriaWindow w;
    w.Q_Criterio.close();
    EXPECT_FALSE(w.DBCtrlGrid1->panel()->isEnabled());
    EXPECT_EQ(w.DBCtrlGrid1->panelIndex(), -1);
    w.Q_Criterio.open();   // a memory dataset opens empty again
    ASSERT_TRUE(w.Q_Criterio.isEmpty());
    EXPECT_TRUE(w.DBCtrlGrid1->panel()->isEnabled());
    test::typeInto(w.form, QStringLiteral("DBEdit1"), QStringLiteral("ABC"));
    EXPECT_EQ(w.Q_Criterio.state(), db::State::Insert);
    w.other->setFocus();
    w.Q_Criterio.post();
    EXPECT_EQ(w.Q_Criterio.recordCount(), 1);
    EXPECT_EQ(w.value1(), QStringLiteral("ABC"));
}
