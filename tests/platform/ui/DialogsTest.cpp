/*
 * Checks how an application's dialog calls are answered and what the callers get back. The static
 * functions of Dialogs and the dialog objects hand their request to one current provider;
 * ScriptedDialogs, UnattendedDialogs and SafestAnswerDialogs take that place while they are in
 * scope. A scripted test therefore creates its ScriptedDialogs first, queues the expected dialogs
 * in the order they will come, and then makes the calls. The last two tests install no provider,
 * so a real Qt message box opens and a timer has to click it.
 */
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtDialogProvider.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using namespace zelta;
using namespace zelta::ui;
using zelta::test::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersExpectedMessagesInOrder) {
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), mrYes).type(mtConfirmation).buttons(mbYesNo);
    // A pattern suits a message whose middle varies: the text has to begin with "Atenção!" and end
    // with "verifique!", whatever stands between.
    dialogs.expectMatch(QStringLiteral("^Atenção!.*verifique!$"), mrOk);
    dialogs.expect(QStringLiteral("Gravado."));

    EXPECT_EQ(Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(Dialogs::messageDlg(QStringLiteral("Atenção! Informe o cliente. Por favor, verifique!"), mtWarning, mbOK), mrOk);
    Dialogs::showMessage(QStringLiteral("Gravado."));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.shownTexts().size(), 3);
}

TEST(ScriptedDialogs, UnexpectedDialogFailsWithItsText) {
    // The macro catches the failures raised inside the block and passes when there is exactly one
    // and it contains the given text. The check of the answer must therefore hold, since its
    // failure would be a second one.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            const int answer = Dialogs::messageDlg(QStringLiteral("Erro inesperado no caixa"), mtError, mbYesNoCancel);
            EXPECT_EQ(answer, mrCancel);  // the Esc answer
        },
        "Erro inesperado no caixa");
}

TEST(ScriptedDialogs, DialogOutOfOrderFailsAndNamesTheExpectedOne) {
    // The second call is needed: the mismatch on "Segunda" leaves "Primeira" queued, and without a
    // matching dialog the destructor would add a second failure, which the macro does not accept.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Primeira"), mrOk);
            Dialogs::messageDlg(QStringLiteral("Segunda"), mtInformation, mbOK);
            Dialogs::messageDlg(QStringLiteral("Primeira"), mtInformation, mbOK);
        },
        "next expected: message \"Primeira\"");
}

TEST(ScriptedDialogs, LeftoverExpectationFailsAtTheEnd) {
    // The failure comes from the destructor, so the object has to be created inside the block,
    // where the macro still catches it.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Nunca mostrada"), mrOk);
        },
        "expected dialog never shown: message \"Nunca mostrada\"");
}

TEST(ScriptedDialogs, WrongTypeOrButtonsFail) {
    // The text matches, so the expectation counts as used although the type differs. Were it left
    // in the queue, the destructor would report a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Texto"), mrOk).type(mtWarning);
            Dialogs::messageDlg(QStringLiteral("Texto"), mtError, mbOK);
        },
        "has type");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Texto"), mrOk).buttons(mbOKCancel);
            Dialogs::messageDlg(QStringLiteral("Texto"), mtError, mbOK);
        },
        "has buttons");
}

TEST(Dialogs, MessageBoxMapsFlagsToButtonsDefaultAndResultCodes) {
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Confirma?"), IDNO);
    EXPECT_EQ(Dialogs::messageBox(QStringLiteral("Confirma?"), QStringLiteral("Atenção"),
                                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDNO);
    // The one flags word carries three choices: MB_YESNO gives the buttons, MB_ICONQUESTION the
    // type, and MB_DEFBUTTON2 the second button of the set, which is mbNo.
    const DialogRequest& r = dialogs.shown().constFirst();
    EXPECT_EQ(r.kind, DialogKind::MessageBox);
    EXPECT_EQ(r.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(r.type, mtConfirmation);
    EXPECT_EQ(r.buttons, mbYesNo);
    EXPECT_EQ(r.defaultButton, mbNo);
}

TEST(Dialogs, MessageBoxButtonSetsFollowTheOriginalOrder) {
    // Lists are compared with their order, which matters because MB_DEFBUTTON2 counts positions:
    // the second button is mbRetry in one set and mbCancel in another.
    struct Case { unsigned flags; QList<MsgDlgBtn> buttons; };
    const Case cases[] = {
        {MB_OK, {mbOK}},
        {MB_OKCANCEL, {mbOK, mbCancel}},
        {MB_ABORTRETRYIGNORE, {mbAbort, mbRetry, mbIgnore}},
        {MB_YESNOCANCEL | MB_ICONWARNING, {mbYes, mbNo, mbCancel}},
        {MB_YESNO, {mbYes, mbNo}},
        {MB_RETRYCANCEL, {mbRetry, mbCancel}},
    };
    for (const Case& c : cases) EXPECT_EQ(messageBoxButtons(c.flags), c.buttons) << c.flags;
    // These are the numbers of IDYES, IDNO and IDCANCEL, so messageDlg and messageBox answer the
    // same button with the same number.
    EXPECT_EQ(modalResultOf(mbYes), 6);
    EXPECT_EQ(modalResultOf(mbNo), 7);
    EXPECT_EQ(modalResultOf(mbCancel), 2);
}

TEST(Dialogs, MessageWithCheckBoxReturnsTheCheckState) {
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Imprimir boletos?"), mrYes).checked(true);
    dialogs.expect(QStringLiteral("De novo?"), mrNo);
    // Goes in as the state the box is shown with and comes back as the state it was left in, so
    // the true from the first dialog is the starting state of the second.
    bool checked = false;
    EXPECT_EQ(Dialogs::messageDlgCheck(QStringLiteral("Imprimir boletos?"), mtConfirmation, mbYesNo,
                                       QStringLiteral("Não perguntar novamente"), checked),
              mrYes);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialogs.shown().constFirst().checkBoxText, QStringLiteral("Não perguntar novamente"));
    // Not scripted: the box keeps the state it was shown with.
    Dialogs::messageDlgCheck(QStringLiteral("De novo?"), mtConfirmation, mbYesNo, QStringLiteral("x"), checked);
    EXPECT_TRUE(checked);
}

TEST(Dialogs, InputQueryChangesTheValueOnlyWhenConfirmed) {
    ScriptedDialogs dialogs;
    // The prompt comes first and the typed text second; std::nullopt stands for a cancelled
    // dialog. The same prompt twice is told apart by its place in the queue.
    dialogs.expectInput(QStringLiteral("Número da nota:"), QStringLiteral("1234"));
    dialogs.expectInput(QStringLiteral("Número da nota:"), std::nullopt);
    dialogs.expectInput(QStringLiteral("Série:"), std::nullopt);

    QString value = QStringLiteral("1");
    EXPECT_TRUE(Dialogs::inputQuery(QStringLiteral("Nota"), QStringLiteral("Número da nota:"), value));
    EXPECT_EQ(value, QStringLiteral("1234"));
    EXPECT_FALSE(Dialogs::inputQuery(QStringLiteral("Nota"), QStringLiteral("Número da nota:"), value));
    EXPECT_EQ(value, QStringLiteral("1234"));
    // inputBox returns a string and no flag, so a cancelled one hands back the default it was
    // given; the caller cannot tell that from confirming the default.
    EXPECT_EQ(Dialogs::inputBox(QStringLiteral("Nota"), QStringLiteral("Série:"), QStringLiteral("1")),
              QStringLiteral("1"));
}

TEST(Dialogs, FileDialogsReturnTheChoiceAndAddTheDefaultExtension) {
    ScriptedDialogs dialogs;
    dialogs.expectDialog(DialogKind::SaveFile, QStringLiteral("/tmp/remessa"));
    dialogs.expectDialog(DialogKind::OpenFile, std::nullopt);
    dialogs.expectDialog(DialogKind::Folder, QStringLiteral("/tmp/xml"));

    SaveDialog save;
    save.filter = QStringLiteral("Planilha (*.xlsx)|*.xlsx|Todos|*.*");
    save.defaultExt = QStringLiteral("xlsx");
    ASSERT_TRUE(save.execute());
    // The chosen "/tmp/remessa" has no extension, so defaultExt, written without a dot, is added
    // as ".xlsx".
    EXPECT_EQ(save.fileName, QStringLiteral("/tmp/remessa.xlsx"));
    EXPECT_EQ(dialogs.shown().constFirst().filter, save.filter);

    OpenDialog open;
    open.fileName = QStringLiteral("antes.txt");
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(open.fileName, QStringLiteral("antes.txt"));

    QString folder = QStringLiteral("/home");
    EXPECT_TRUE(Dialogs::selectDirectory(QStringLiteral("Pasta dos XML"), folder));
    EXPECT_EQ(folder, QStringLiteral("/tmp/xml"));
}

TEST(Dialogs, PrintDialogReturnsPrinterAndCopies) {
    ScriptedDialogs dialogs;
    // printer() supplies the name and the number of copies that execute() writes back into the
    // dialog object.
    dialogs.expectDialog(DialogKind::Print, QStringLiteral("Matricial")).printer(QStringLiteral("Matricial"), 2);
    dialogs.expectDialog(DialogKind::PrintSetup, std::nullopt);
    PrintDialog print;
    print.minPage = 1;
    print.maxPage = 9;
    ASSERT_TRUE(print.execute());
    EXPECT_EQ(print.printerName, QStringLiteral("Matricial"));
    EXPECT_EQ(print.copies, 2);
    PrinterSetupDialog setup;
    setup.printerName = QStringLiteral("Laser");
    EXPECT_FALSE(setup.execute());
    EXPECT_EQ(setup.printerName, QStringLiteral("Laser"));
}

// Unattended work shows nothing: each message is recorded; an OK goes on,
// anything that waits for an answer raises its text; the clerk's dialogs are
// back when it ends.
TEST(Dialogs, UnattendedWorkRecordsMessagesAndRaisesOnQuestions) {
    // Created before the unattended provider and destroyed after it: the inner one has to end
    // first for this one to be put back.
    ScriptedDialogs dialogs;
    QStringList recorded;
    {
        UnattendedDialogs unattended([&recorded](const QString& m) { recorded << m; });
        // The text ends in a space that is gone in the recorded list below, so messages are
        // trimmed before they are recorded.
        EXPECT_EQ(Dialogs::messageDlg(QStringLiteral("Base de Crédito não permitido para o CFOP 1352! "), mtError, mbOK), mrOk);
        EXPECT_EQ(Dialogs::messageBox(QStringLiteral("Nota gravada."), QStringLiteral("Atenção"), MB_ICONWARNING), IDOK);
        Dialogs::showMessage(QStringLiteral("Processo concluído."));
        // An OK box has one possible outcome, but these three need a decision. For the input it is
        // the prompt, not the caption "Senha", that has to arrive as the exception's text.
        const struct {
            const char* name;
            std::function<void()> show;
        } asks[] = {
            {"yes/no", [] { Dialogs::messageDlg(QStringLiteral("Deseja continuar?"), mtConfirmation, mbYesNo); }},
            {"box with cancel",
             [] { Dialogs::messageBox(QStringLiteral("Deseja continuar?"), QStringLiteral("Atenção"), MB_OKCANCEL); }},
            {"input",
             [] {
                 QString v;
                 Dialogs::inputQuery(QStringLiteral("Senha"), QStringLiteral("Deseja continuar?"), v);
             }},
        };
        for (const auto& a : asks) {
            SCOPED_TRACE(a.name);
            try {
                a.show();
                // Reached when no exception came. ADD_FAILURE does not leave the function, so the
                // remaining cases still run, with SCOPED_TRACE naming the one that failed.
                ADD_FAILURE() << "an unanswered question went on";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Deseja continuar?"));
            }
        }
    }
    EXPECT_EQ(recorded, (QStringList{QStringLiteral("Base de Crédito não permitido para o CFOP 1352!"),
                                     QStringLiteral("Nota gravada."), QStringLiteral("Processo concluído."),
                                     QStringLiteral("Deseja continuar?"), QStringLiteral("Deseja continuar?"),
                                     QStringLiteral("Deseja continuar?")}));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    EXPECT_EQ(&Dialogs::provider(), &dialogs);
    dialogs.expect(QStringLiteral("De volta."));
    Dialogs::showMessage(QStringLiteral("De volta."));
}

// With nobody at the screen a question gets the answer that commits to
// nothing; the clerk's dialogs are back when it ends.
TEST(Dialogs, SafestAnswerCommitsToNothing) {
    ScriptedDialogs dialogs;
    QStringList recorded;
    {
        SafestAnswerDialogs seguro([&recorded](const QString& m) { recorded << m; });
        // The answer depends on the buttons offered: Cancel where there is one, otherwise No or
        // Abort, and OK when nothing else can be chosen. Yes/no gives mrNo, while yes/no/cancel
        // gives mrCancel.
        const struct {
            const char* name;
            std::function<int()> show;
            int expected;
        } casos[] = {
            {"ok", [] { return Dialogs::messageDlg(QStringLiteral("Nota gravada."), mtInformation, mbOK); }, mrOk},
            {"yes/no", [] { return Dialogs::messageDlg(QStringLiteral("Deseja selecionar os títulos?"), mtConfirmation, mbYesNo); }, mrNo},
            {"yes/no/cancel",
             [] { return Dialogs::messageDlg(QStringLiteral("Gravar?"), mtConfirmation, mbYesNoCancel); }, mrCancel},
            {"abort/retry/ignore",
             [] { return Dialogs::messageDlg(QStringLiteral("Falha."), mtError, mbAbortRetryIgnore); }, mrAbort},
            {"box ok/cancel",
             [] { return Dialogs::messageBox(QStringLiteral("Continuar?"), QStringLiteral("Atenção"), MB_OKCANCEL); }, IDCANCEL},
            {"box yes/no", [] { return Dialogs::messageBox(QStringLiteral("Excluir?"), QStringLiteral("Atenção"), MB_YESNO); }, IDNO},
            {"box ok", [] { return Dialogs::messageBox(QStringLiteral("Pronto."), QStringLiteral("Atenção"), MB_OK); }, IDOK},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.show(), c.expected);
        }
        QString valor = QStringLiteral("antes");
        EXPECT_FALSE(Dialogs::inputQuery(QStringLiteral("Senha"), QStringLiteral("Informe"), valor));
        EXPECT_EQ(valor, QStringLiteral("antes"));
    }
    // Seven table rows and the input query make eight; index 1 is the yes/no question, so the
    // recorded order is the order of the calls.
    EXPECT_EQ(recorded.size(), 8);
    EXPECT_EQ(recorded.value(1), QStringLiteral("Deseja selecionar os títulos?"));
    dialogs.expect(QStringLiteral("De volta."), mrOk);
    Dialogs::showMessage(QStringLiteral("De volta."));
}

TEST(Dialogs, FiltersBecomeQtFilters) {
    EXPECT_EQ(qtFilters(QStringLiteral("Arquivos Texto (*.txt)|*.txt|Todos os arquivos|*.*")),
              (QStringList{QStringLiteral("Arquivos Texto (*.txt)"), QStringLiteral("Todos os arquivos (*.*)")}));
    // Semicolons between patterns become the spaces Qt expects.
    EXPECT_EQ(qtFilters(QStringLiteral("XML|*.xml;*.XML")), QStringList{QStringLiteral("XML (*.xml *.XML)")});
    EXPECT_TRUE(qtFilters(QString()).isEmpty());
}

// Real runs: the Qt dialog shows Portuguese buttons and answers the dialog result codes.
TEST(QtDialogs, MessageDialogShowsPortugueseButtonsAndReturnsTheClickedOne) {
    QStringList captions;
    QString title;
    // messageDlg blocks in its own event loop, so the click is arranged beforehand: the zero timer
    // fires once that loop runs and the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        QPushButton* no = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            captions << b->text();
            // The ampersand marks the keyboard mnemonic and is part of what text() returns, so it
            // belongs in the comparison.
            if (b->text() == QStringLiteral("&Não")) no = qobject_cast<QPushButton*>(b);
        }
        ASSERT_NE(no, nullptr);
        no->click();
    });
    const int result = Dialogs::messageDlg(QStringLiteral("Deseja gravar?"), mtConfirmation, mbYesNoCancel);
    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(title, QStringLiteral("Confirmação"));
    EXPECT_TRUE(captions.contains(QStringLiteral("&Sim")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Cancelar")));
}

TEST(QtDialogs, EscapeAnswersCancelWhenOffered) {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The box knows which button Esc stands for, and clicking that one takes the place of the
        // key. With Yes, No and Cancel offered the result must be mrCancel.
        ASSERT_NE(box->escapeButton(), nullptr);
        box->escapeButton()->click();
    });
    EXPECT_EQ(Dialogs::messageDlg(QStringLiteral("Continuar?"), mtWarning, mbYesNoCancel), mrCancel);
}
