#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zelta::ui {

// Kinds of message dialog.
enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message dialog; a set is an or of them.
enum MsgDlgBtn : unsigned {
    mbNone = 0,
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
    mbClose = 1u << 11,
};
using MsgDlgButtons = unsigned;
inline constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Modal results: what a modal form or a message dialog gives back.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
    mrHelp = 12,
};

// The result of each button.
int modalResultOf(MsgDlgBtn button);

// Flags and results of the plain message box (buttons, icon, default button).
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                          MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
                          MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40,
                          MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// The button set of message box flags, in the box's order.
QList<MsgDlgBtn> messageBoxButtons(unsigned flags);

enum class DialogKind { Message, MessageBox, ShowMessage, Input, OpenFile, SaveFile, Folder, Print, PrintSetup };
QString dialogKindName(DialogKind kind);

enum class PrintRange { AllPages, Selection, PageNums };

// One dialog to show: the message or prompt, and what the kind needs.
struct DialogRequest {
    DialogKind kind = DialogKind::Message;
    QString text;               // message, prompt, or the title of a file or print dialog
    QString caption;            // window caption (message box, input)
    MsgDlgType type = mtInformation;
    MsgDlgButtons buttons = mbOK;
    MsgDlgBtn defaultButton = mbNone;
    unsigned flags = 0;         // message box flags
    QString checkBoxText;       // message with a check box
    bool checked = false;
    QString value;              // input default, initial file name or folder
    bool password = false;
    QString filter;             // "Description|*.a;*.b|Other|*.*": description and patterns alternate
    int filterIndex = 1;        // 1-based
    QString initialDir;
    QString defaultExt;
    bool multiSelect = false;
    bool overwritePrompt = false;
    int copies = 1;
    int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0;
    PrintRange printRange = PrintRange::AllPages;
    QString printerName;
};

// What the user answered.
struct DialogAnswer {
    int result = mrNone;        // modal result, or IDxxx for a message box
    QString value;              // typed text, chosen file or folder
    QStringList files;          // every chosen file of a multi-select open
    bool checked = false;       // the check box of a message with a check box
    int filterIndex = 1;
    int copies = 1;
    int fromPage = 0, toPage = 0;
    PrintRange printRange = PrintRange::AllPages;
    QString printerName;
};

// Shows dialogs. Real runs use Qt dialogs; tests install a scripted one.
class DialogProvider {
public:
    virtual ~DialogProvider();
    virtual DialogAnswer show(const DialogRequest& request) = 0;
};

// Every message and standard dialog of the system goes through here.
class Dialogs {
public:
    // Installs a provider (nullptr: the Qt dialogs); returns the former one.
    static DialogProvider* setProvider(DialogProvider* provider);
    static DialogProvider& provider();

    static int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                          MsgDlgBtn defaultButton = mbNone);
    // A message dialog with a check box under the text (e.g. "Não mostrar novamente").
    static int messageDlgCheck(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                               const QString& checkBoxText, bool& checked, MsgDlgBtn defaultButton = mbNone);
    static int messageBox(const QString& text, const QString& caption, unsigned flags);
    static void showMessage(const QString& text);
    // The default text when cancelled.
    static QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
    // True when confirmed; `value` then holds the typed text and is untouched otherwise.
    static bool inputQuery(const QString& caption, const QString& prompt, QString& value, bool password = false);
    // Folder choice; true when chosen, `directory` then holds it.
    static bool selectDirectory(const QString& caption, QString& directory);

    static DialogAnswer show(const DialogRequest& request);
};

// The answer that commits to nothing: Cancel, else No, else Abort, else OK
// for a message (a message box's answer as its IDxxx); Cancel for any other
// dialog. What a run with nobody at the screen gives a question it must pass.
DialogAnswer safestAnswer(const DialogRequest& request);

// While it lives, no dialog is shown: a question gets the safest answer and
// its text goes to `record`, so a run with nobody at the screen never waits.
class SafestAnswerDialogs : public DialogProvider {
public:
    explicit SafestAnswerDialogs(std::function<void(const QString&)> record = {});
    ~SafestAnswerDialogs() override;
    SafestAnswerDialogs(const SafestAnswerDialogs&) = delete;
    SafestAnswerDialogs& operator=(const SafestAnswerDialogs&) = delete;
    DialogAnswer show(const DialogRequest& request) override;

private:
    std::function<void(const QString&)> record_;
    DialogProvider* former_;
};

// While it lives, no dialog is shown: work that runs unattended hands each
// message to `record` instead. A message with only an OK to press goes on as
// if pressed; anything that waits for an answer (a question, an input, a
// file) raises its text, since nobody is there to answer it.
class UnattendedDialogs : public DialogProvider {
public:
    explicit UnattendedDialogs(std::function<void(const QString&)> record);
    ~UnattendedDialogs() override;
    UnattendedDialogs(const UnattendedDialogs&) = delete;
    UnattendedDialogs& operator=(const UnattendedDialogs&) = delete;
    DialogAnswer show(const DialogRequest& request) override;

private:
    std::function<void(const QString&)> record_;
    DialogProvider* former_;
};

// The file-open dialog component.
class OpenDialog {
public:
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString defaultExt;
    QString fileName;
    QStringList files;
    bool multiSelect = false;
    virtual ~OpenDialog() = default;
    bool execute();

protected:
    virtual DialogKind kind() const { return DialogKind::OpenFile; }
    virtual void prepare(DialogRequest&) const {}
};

// The file-save dialog component; the default extension is added to a name without one.
class SaveDialog : public OpenDialog {
public:
    bool overwritePrompt = true;

protected:
    DialogKind kind() const override { return DialogKind::SaveFile; }
    void prepare(DialogRequest& request) const override { request.overwritePrompt = overwritePrompt; }
};

// The print dialog component.
class PrintDialog {
public:
    int copies = 1;
    int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0;
    PrintRange printRange = PrintRange::AllPages;
    QString printerName;        // the chosen printer (empty: the default printer)
    bool execute();
};

// The printer set-up dialog component.
class PrinterSetupDialog {
public:
    QString printerName;
    bool execute();
};

// Turns a "Description|patterns" filter text into Qt's ("Texto (*.txt);;Todos (*.*)").
QStringList qtFilters(const QString& filter);

} // namespace zelta::ui
