// Editing details a clerk relies on: the calendar of the date edits and edit
// masks, in an editor and in a grid cell.
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "tests/platform/ui/NotesFixture.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFormLayout>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::ui;

namespace {

// A note editor with a date and the window's Esc shortcut.
struct DateWindow : test::Notes {
    Form form;
    db::DataSource DS_Nota{QStringLiteral("DS_Nota"), &Q_Nota};
    DBDateEdit* edEmissao;
    QLineEdit* other;
    // Gets an entry when the menu's Esc item runs, so an empty list proves that the window's
    // shortcut stayed quiet.
    QStringList closed;
    DateWindow() {
        auto* layout = new QFormLayout(&form);
        edEmissao = new DBDateEdit(QStringLiteral("edEmissao"), &form);
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("other"));
        layout->addRow(QStringLiteral("Emissão:"), edEmissao);
        layout->addRow(QStringLiteral("Outro:"), other);
        edEmissao->setDataSource(&DS_Nota);
        edEmissao->setDataField(QStringLiteral("DATA_EMISSAO"));
        auto* menu = new PopupMenu(QStringLiteral("PopupMenu3"), &form);
        // Gives the window a competing use for Esc: while the calendar is open the key must reach
        // the calendar and not this item.
        MenuItem* sair = menu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
        bindMenuClick(sair, &form, [this] { closed << QStringLiteral("Sair1"); });
        form.setPopupMenu(menu);
        form.setKeyPreview(true);
        form.onKeyPress = [this](QObject*, QChar& key) { form.enterKey(key); };
        // The window has to be shown and active before setFocus, because Qt gives the keyboard
        // focus to widgets of the active window.
        test::showActive(form);
        edEmissao->setFocus();
    }
    // Reads the dataset and not the box, so a test can tell a value that was written from one that
    // is merely displayed.
    QDate emissao() const { return Q_Nota.fieldByName("DATA_EMISSAO").asDateTime().date(); }
};

// QCalendarWidget keeps its days in an inner table view, which is the widget that takes the keys
// and clicks.
QAbstractItemView* dayTable(QCalendarWidget* calendar) { return calendar->findChild<QTableView*>(); }

// The cell of the calendar's day table showing `day` of the shown month.
QModelIndex dayCell(QCalendarWidget* calendar, int day) {
    // Returns the first cell with that number, reading row by row from the second row on, as the
    // first holds the weekday names. Pass a day from the middle of the month: a high one such as
    // 30 may be found first among the last days of the previous month. An invalid index means that
    // no cell matched.
    QAbstractItemModel* model = dayTable(calendar)->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex i = model->index(r, c);
            // Days of the neighbouring months shown around it never reach the 15th.
            if (r > 0 && i.data().toInt() == day) return i;
        }
    return {};
}

} // namespace

TEST(DateEdit, AltDownOpensTheCalendarAndEnterWritesTheChosenDay) {
    DateWindow w;
    test::pressKey(w.form, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = w.edEmissao->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 1));   // opens on the edit's date
    calendar->setSelectedDate(QDate(2024, 3, 15));
    // setSelectedDate just moves the selection; Return in the day table is what chooses it, closes
    // the calendar and writes the field.
    QTest::keyClick(dayTable(calendar), Qt::Key_Return);
    EXPECT_EQ(w.edEmissao->calendar(), nullptr);
    EXPECT_EQ(w.edEmissao->text(), QStringLiteral("15/03/2024"));
    // The choice starts an edit on the dataset but does not post it; the new day is readable from
    // the field before post() and must survive it.
    EXPECT_EQ(w.Q_Nota.state(), db::State::Edit);
    EXPECT_EQ(w.emissao(), QDate(2024, 3, 15));
    w.Q_Nota.post();
    EXPECT_EQ(w.emissao(), QDate(2024, 3, 15));
    EXPECT_TRUE(w.closed.isEmpty());
}

TEST(DateEdit, ButtonOpensTheCalendarAndAClickOnADayPicksIt) {
    Form form;
    new QVBoxLayout(&form);
    auto* edit = new DateEdit(QStringLiteral("edInicio"), &form);
    form.layout()->addWidget(edit);
    test::showActive(form);
    edit->setDate(QDate(2024, 2, 10));
    QList<QDate> chosen;
    // This edit has no field behind it, so the choice is observed through the signal. It is
    // connected after setDate, so the list can hold nothing but the pick from the calendar.
    QObject::connect(edit, &DateEdit::dateChosen, [&](const QDate& d) { chosen << d; });
    auto* button = edit->findChild<QAction*>(QStringLiteral("edInicio_Button"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    QCalendarWidget* calendar = edit->calendar();
    ASSERT_NE(calendar, nullptr);
    const QModelIndex cell = dayCell(calendar, 15);
    ASSERT_TRUE(cell.isValid());
    QAbstractItemView* days = dayTable(calendar);
    // Item views take mouse events on their viewport, and visualRect is in the viewport's
    // coordinates, so the click has to go there. The calendar opened on February from the 10th, so
    // cell 15 means 15/02/2024.
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
    EXPECT_EQ(chosen, QList<QDate>{QDate(2024, 2, 15)});
    EXPECT_EQ(edit->date(), QDate(2024, 2, 15));
    EXPECT_EQ(edit->calendar(), nullptr);
}

TEST(DateEdit, EscClosesTheCalendarWithoutAChangeAndWithoutTheWindowsShortcut) {
    DateWindow w;
    test::pressKey(w.form, Qt::Key_F4);
    QCalendarWidget* calendar = w.edEmissao->calendar();
    ASSERT_NE(calendar, nullptr);
    // Moves the selection away from the stored 1 March; otherwise a calendar that wrote its
    // selection on Esc would leave the same date and pass.
    calendar->setSelectedDate(QDate(2024, 3, 20));
    QTest::keyClick(dayTable(calendar), Qt::Key_Escape);
    EXPECT_EQ(w.edEmissao->calendar(), nullptr);
    EXPECT_TRUE(w.closed.isEmpty());   // the window's Esc did not run
    EXPECT_EQ(w.Q_Nota.state(), db::State::Browse);
    EXPECT_EQ(w.emissao(), QDate(2024, 3, 1));
    EXPECT_EQ(w.edEmissao->text(), QStringLiteral("01/03/2024"));
}

TEST(DateEdit, NoCalendarWhileTheFieldCannotBeEdited) {
    DateWindow w;
    // Without auto edit the control may not start an edit on its own, so the calendar stays shut
    // until the program calls edit() itself.
    w.DS_Nota.setAutoEdit(false);
    w.Q_Nota.first();   // the editor looks again: read-only while browsing
    w.edEmissao->showCalendar();
    EXPECT_EQ(w.edEmissao->calendar(), nullptr);
    w.Q_Nota.edit();
    w.edEmissao->showCalendar();
    EXPECT_NE(w.edEmissao->calendar(), nullptr);
    w.edEmissao->closeCalendar();
}

// What a date box shows: an empty date is a blank box, never "//" or
// "__/__/____", until the clerk types in it; a date shows whole.
TEST(DateEdit, AnEmptyDateShowsBlankOutOfFocusAndTheMaskWhileTyping) {
    struct Caso {
        const char* nome;
        QVariant valor;     // DATA_EMISSAO of the row
        bool foco;          // the edit has the focus
        const char* mostra; // what the box displays
    } casos[] = {
        {"null, out of focus", QVariant(), false, ""},
        {"null, being typed", QVariant(), true, "__/__/____"},
        {"a date, out of focus", QDateTime(QDate(2026, 12, 27), QTime()), false, "27/12/2026"},
        {"a date, being typed", QDateTime(QDate(2026, 12, 27), QTime()), true, "27/12/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, with the focus already in the date edit. Where a null date
        // is wanted out of focus, the edit has to switch from mask to blank as the focus leaves.
        DateWindow w;
        w.Q_Nota.edit();
        w.Q_Nota.fieldByName("DATA_EMISSAO").setValue(c.valor);
        w.Q_Nota.post();
        if (c.foco)
            w.edEmissao->setFocus();
        else
            w.other->setFocus();
        EXPECT_EQ(w.edEmissao->displayText(), QString::fromUtf8(c.mostra));
        // text() is empty in just one case, null and out of focus. With the mask on, an empty date
        // still yields its slashes, so code that asks text().isEmpty() gets false.
        EXPECT_EQ(w.edEmissao->text().isEmpty(), c.valor.isNull() && !c.foco);
    }
    // Typed into a blank box, left, and cleared again by the row.
    DateWindow w;
    w.Q_Nota.edit();
    w.Q_Nota.fieldByName("DATA_EMISSAO").clear();
    w.Q_Nota.post();
    w.edEmissao->setFocus();
    // The mask supplies the slashes: the eight digits become 05/01/2027, day first, hence 5
    // January.
    QTest::keyClicks(w.edEmissao, QStringLiteral("05012027"));
    w.other->setFocus();
    EXPECT_EQ(w.emissao(), QDate(2027, 1, 5));
    EXPECT_EQ(w.edEmissao->displayText(), QStringLiteral("05/01/2027"));
    w.edEmissao->setFocus();
    w.edEmissao->selectAll();
    QTest::keyClick(w.edEmissao, Qt::Key_Delete);
    w.other->setFocus();
    // An emptied mask is stored as null and is not refused as an invalid date.
    EXPECT_TRUE(w.Q_Nota.fieldByName("DATA_EMISSAO").isNull());
    EXPECT_EQ(w.edEmissao->displayText(), QString());
    // A date set by the window while the box is out of focus.
    w.edEmissao->setText(QStringLiteral("28122026"));
    EXPECT_EQ(w.edEmissao->date(), QDate(2026, 12, 28));
}

// ---- edit masks ------------------------------------------------------------------

namespace {

// Customers with a postal code stored without its dash.
struct Customers {
    db::MemDataset Q_Cliente{QStringLiteral("Q_Cliente")};
    Customers() {
        Q_Cliente.addField(QStringLiteral("CODIGO"), db::FieldType::Integer);
        // Eight characters hold the digits alone; the dash comes from the mask and is not stored.
        Q_Cliente.addField(QStringLiteral("CEP"), db::FieldType::String, db::FieldKind::Data, 8);
        Q_Cliente.open();
        db::Field& cep = Q_Cliente.fieldByName("CEP");
        // Three parts separated by semicolons: five and three required digits around a dash, 0 to
        // leave literals out of the stored value, and the character that shows an unfilled place.
        cep.setEditMask(QStringLiteral("00000-000;0;_"));
        cep.setDisplayLabel(QStringLiteral("CEP"));
        Q_Cliente.append();
        Q_Cliente.fieldByName("CODIGO").setAsInteger(7);
        cep.setAsString(QStringLiteral("88000123"));
        Q_Cliente.post();
    }
    QVariant cep() const { return Q_Cliente.fieldByName("CEP").value(); }
};

} // namespace

TEST(DataGrid, MaskedCellRefusesAnIncompleteValueAndStoresWhatDBEditStores) {
    test::ScriptedDialogs dialogs;
    Customers data;
    Form form;
    new QVBoxLayout(&form);
    db::DataSource DS_Cliente(QStringLiteral("DS_Cliente"), &data.Q_Cliente);
    auto* grid = new DataGrid(QStringLiteral("cxGrid1"), &form);
    form.layout()->addWidget(grid);
    grid->setDataSource(&DS_Cliente);
    grid->addColumn(QStringLiteral("cxGrid1CODIGO"), QStringLiteral("CODIGO"));
    GridColumn* colCep = grid->addColumn(QStringLiteral("cxGrid1CEP"), QStringLiteral("CEP"), QStringLiteral("CEP"), 120);
    test::showActive(form);
    QTreeView* view = grid->view();
    const QModelIndex cell = view->model()->index(0, colCep->index());
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("cxGrid1_Editor"));
    // Each required digit 0 becomes Qt's 9 and the blank character follows the semicolon. The part
    // about literals has no place in a Qt mask and is applied when the value is read back.
    EXPECT_EQ(editor->inputMask(), QStringLiteral("99999-999;_"));
    EXPECT_EQ(editor->text(), QStringLiteral("88000-123"));

    // Queued before Return, because the dialog appears while the key is handled. "89000" fills
    // five of eight places, and the message shows the rest as blanks.
    dialogs.expect(QStringLiteral("CEP: valor incompleto \"89000-___\". Preencha todas as posições da máscara."))
        .type(mtError);
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, QStringLiteral("89000"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(dialogs.pending(), 0);
    // The refusal comes before an edit starts: the old value and the Browse state both remain.
    EXPECT_EQ(data.cep().toString(), QStringLiteral("88000123"));
    EXPECT_EQ(data.Q_Cliente.state(), db::State::Browse);
    EXPECT_TRUE(editor->isVisible());   // the clerk goes on typing

    QTest::keyClicks(editor, QStringLiteral("456"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the view commits a finished editor once the key is done
    EXPECT_EQ(data.cep().toString(), QStringLiteral("89000456"));   // literals not kept, as the mask says
    // Committing the cell writes the field but leaves the row unposted.
    EXPECT_EQ(data.Q_Cliente.state(), db::State::Edit);

    // Emptied entirely, the cell stores no value.
    view->edit(cell);
    // The editor has to be looked up again, since the view disposes of the old one after the
    // commit.
    editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->del();
    QTest::keyClick(editor, Qt::Key_Return);
    // Empty is not incomplete: no dialog is scripted here, so a refusal would fail the test.
    EXPECT_TRUE(data.cep().isNull());
}

TEST(DataControls, MaskedEditRefusesAnIncompleteValueOnLeaving) {
    Application app;
    QStringList errors;
    // The refusal is raised while the focus changes, where the test has no call to wrap in a
    // catch; the application passes it to this handler.
    app.onException = [&](QObject*, const std::exception& e) { errors << exceptionMessage(e); };
    Customers data;
    Form form;
    new QVBoxLayout(&form);
    db::DataSource DS_Cliente(QStringLiteral("DS_Cliente"), &data.Q_Cliente);
    auto* edCep = new DBEdit(QStringLiteral("edCep"), &form);
    auto* other = new QLineEdit(&form);
    form.layout()->addWidget(edCep);
    form.layout()->addWidget(other);
    edCep->setDataSource(&DS_Cliente);
    edCep->setDataField(QStringLiteral("CEP"));
    test::showActive(form);
    EXPECT_EQ(edCep->text(), QStringLiteral("88000-123"));
    test::typeInto(form, QStringLiteral("edCep"), QStringLiteral("1234"));
    // Four of the five digits before the dash are typed: the check runs as the focus leaves and
    // reports 1234_-___.
    other->setFocus();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("CEP: valor incompleto \"1234_-___\". Preencha todas as posições da máscara."));
    EXPECT_EQ(data.cep().toString(), QStringLiteral("88000123"));
    // The post asks for the pending text too, and is refused the same way.
    EXPECT_THROW(data.Q_Cliente.post(), zelta::Exception);
    // A refused post keeps the dataset in Edit, so the value can still be completed and posted.
    EXPECT_EQ(data.Q_Cliente.state(), db::State::Edit);
}

// The edit's limit holds on every record it reads: a window's own limit over a field that knows no size
// (a column of an expression), the field's size where it is shorter, the window's where it is.
TEST(DataControls, AnEditKeepsItsLengthOnEveryRecord) {
    db::MemDataset data(QStringLiteral("Q_Obs"));
    data.addField(QStringLiteral("SEM_TAMANHO"), db::FieldType::String);
    data.addField(QStringLiteral("NOME"), db::FieldType::String, db::FieldKind::Data, 6);
    data.open();
    for (const char* nome : {"Ana", "Bruno"}) {
        data.append();
        data.fieldByName("SEM_TAMANHO").setAsString(QString::fromLatin1(nome));
        data.fieldByName("NOME").setAsString(QString::fromLatin1(nome));
        data.post();
    }
    data.first();
    db::DataSource source(QStringLiteral("DS_Obs"), &data);
    Form form;
    auto* livre = new DBEdit(QStringLiteral("edLivre"), &form);
    auto* nome = new DBEdit(QStringLiteral("edNome"), &form);
    auto* curto = new DBEdit(QStringLiteral("edCurto"), &form);
    livre->setDataSource(&source);
    livre->setDataField(QStringLiteral("SEM_TAMANHO"));
    nome->setDataSource(&source);
    nome->setDataField(QStringLiteral("NOME"));
    curto->setDataSource(&source);
    curto->setDataField(QStringLiteral("NOME"));
    // The limit in force is the smaller of the window's and the field's, where the field has one:
    // 10 with no size gives 10, 40 against 6 gives 6, and 4 against 6 gives 4.
    livre->setMaxLength(10);
    nome->setMaxLength(40);
    curto->setMaxLength(4);
    for (int passo = 0; passo < 3; ++passo) {
        SCOPED_TRACE(passo);
        // Goes first, next, first: onto both records and back, so a limit lost or widened when a
        // row is read would show.
        passo == 1 ? data.next() : data.first();
        EXPECT_EQ(livre->maxLength(), 10);
        EXPECT_EQ(nome->maxLength(), 6);
        EXPECT_EQ(curto->maxLength(), 4);
    }
}

TEST(DataControls, MaskedValueReadsEveryPlaceTheEditShows) {
    struct Case { const char* mask; const char* shown; const char* stored; };
    // The middle part of the mask decides about literals: 89000-456 is stored as 89000456 with 0
    // and unchanged with 1. A mask with no place filled gives an empty string even with 1, so an
    // empty date does not become two slashes. In the phone masks the blank is * and the
    // parentheses, space and dash drop out.
    const Case cases[] = {
        {"00000-000;0;_", "89000-456", "89000456"},
        {"00000-000;1;_", "89000-456", "89000-456"},
        {"00000-000;0;_", "_____-___", ""},
        {"99/99/9999;1;_", "__/__/____", ""},
        {"99/99/9999;1;_", "05/01/2020", "05/01/2020"},
        {"!(99) 0000-0000;0;*", "(48) 3222-1234", "4832221234"},
        {"!(99) 0000-0000;0;*", "(**) ****-****", ""},
    };
    for (const Case& c : cases) {
        // The converted mask is needed for reading as well, since the shown text alone does not
        // tell literals from typed characters.
        const InputMask mask = convertEditMask(QString::fromLatin1(c.mask));
        EXPECT_EQ(maskedValue(mask, QString::fromLatin1(c.shown)), QString::fromLatin1(c.stored)) << c.mask << " " << c.shown;
    }
}

TEST(DataControls, EmptiedMaskedEditsStoreNoValue) {
    Customers data;
    test::Notes notes;
    Form form;
    new QVBoxLayout(&form);
    db::DataSource DS_Cliente(QStringLiteral("DS_Cliente"), &data.Q_Cliente);
    db::DataSource DS_Nota(QStringLiteral("DS_Nota"), &notes.Q_Nota);
    auto* edCep = new DBEdit(QStringLiteral("edCep"), &form);
    auto* edEmissao = new DBDateEdit(QStringLiteral("edEmissao"), &form);
    auto* other = new QLineEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(edCep), static_cast<QWidget*>(edEmissao), static_cast<QWidget*>(other)})
        form.layout()->addWidget(w);
    edCep->setDataSource(&DS_Cliente);
    edCep->setDataField(QStringLiteral("CEP"));
    edEmissao->setDataSource(&DS_Nota);
    edEmissao->setDataField(QStringLiteral("DATA_EMISSAO"));
    test::showActive(form);
    test::typeInto(form, QStringLiteral("edCep"), QString());
    test::typeInto(form, QStringLiteral("edEmissao"), QString());
    // The last edit typed into still holds the focus; moving it away makes that one store its
    // value as well.
    other->setFocus();
    EXPECT_TRUE(data.cep().isNull());
    EXPECT_TRUE(notes.Q_Nota.fieldByName("DATA_EMISSAO").isNull());
}

TEST(DataGrid, EnterInAnIncompleteMaskedCellOfAStepperFormIsRefusedOnce) {
    test::ScriptedDialogs dialogs;
    Customers data;
    Form form;
    new QVBoxLayout(&form);
    form.setKeyPreview(true);
    // Return matters to the form as well as to the cell editor here, so one key press could reach
    // the check twice.
    form.onKeyPress = [&](QObject*, QChar& key) { form.enterKey(key); };
    db::DataSource DS_Cliente(QStringLiteral("DS_Cliente"), &data.Q_Cliente);
    auto* grid = new DataGrid(QStringLiteral("cxGrid1"), &form);
    form.layout()->addWidget(grid);
    grid->setDataSource(&DS_Cliente);
    grid->addColumn(QStringLiteral("cxGrid1CODIGO"), QStringLiteral("CODIGO"));
    GridColumn* colCep = grid->addColumn(QStringLiteral("cxGrid1CEP"), QStringLiteral("CEP"), QStringLiteral("CEP"), 120);
    test::showActive(form);
    QTreeView* view = grid->view();
    const QModelIndex cell = view->model()->index(0, colCep->index());
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    // Queued once: a second refusal would find no expectation and fail the test.
    dialogs.expectMatch(QStringLiteral("^CEP: valor incompleto")).type(mtError);
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, QStringLiteral("890"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets work that the view has put off run before the checks, so a late second refusal cannot
    // go unnoticed.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(data.cep().toString(), QStringLiteral("88000123"));
    // Nothing was written: "890" fills three of eight places, so value and state stay as before.
    EXPECT_EQ(data.Q_Cliente.state(), db::State::Browse);
}
