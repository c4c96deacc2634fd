#include "platform/ui/Dialogs.h"

#include "platform/core/Exception.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/ui/QtDialogProvider.h"

#include <QFileInfo>

#include <vector>

namespace zelta::ui {

namespace {

DialogProvider*& installedProvider() {
    static DialogProvider* provider = nullptr;
    return provider;
}

// Nobody sits before these: what they are shown waits on no one.
bool unattended(const DialogProvider* provider) {
    return dynamic_cast<const UnattendedDialogs*>(provider) || dynamic_cast<const SafestAnswerDialogs*>(provider);
}

// A message with nothing to answer but OK: a refusal or a notice.
bool notice(const DialogRequest& request) {
    switch (request.kind) {
    case DialogKind::ShowMessage: return true;
    case DialogKind::Message: return request.checkBoxText.isEmpty() && (request.buttons & ~MsgDlgButtons(mbOK)) == 0;
    case DialogKind::MessageBox: return messageBoxButtons(request.flags).size() == 1;
    default: return false;
    }
}

// Notices raised while a write transaction was open, each with the provider
// that was to show it; shown once the transaction ends (its locks released).
struct NoticeKept {
    DialogProvider* provider;
    DialogRequest request;
};

std::vector<NoticeKept>& noticesKept() {
    static std::vector<NoticeKept> kept;
    return kept;
}

// Shows the notices kept for `provider` (every one when null), in order.
void showKept(const DialogProvider* provider) {
    std::vector<NoticeKept> now;
    std::vector<NoticeKept>& kept = noticesKept();
    for (auto it = kept.begin(); it != kept.end();) {
        if (!provider || it->provider == provider) {
            now.push_back(std::move(*it));
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
    for (const NoticeKept& n : now) {
        core::beforeWaitingCall(QStringLiteral("diálogo: ") + n.request.text.trimmed());
        n.provider->show(n.request);
    }
}

} // namespace

DialogProvider::~DialogProvider() = default;

int modalResultOf(MsgDlgBtn button) {
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
    case mbNone: break;
    }
    return mrNone;
}

QList<MsgDlgBtn> messageBoxButtons(unsigned flags) {
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {mbOK, mbCancel};
    case MB_ABORTRETRYIGNORE: return {mbAbort, mbRetry, mbIgnore};
    case MB_YESNOCANCEL: return {mbYes, mbNo, mbCancel};
    case MB_YESNO: return {mbYes, mbNo};
    case MB_RETRYCANCEL: return {mbRetry, mbCancel};
    default: return {mbOK};
    }
}

QString dialogKindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Message: return QStringLiteral("messageDlg");
    case DialogKind::MessageBox: return QStringLiteral("messageBox");
    case DialogKind::ShowMessage: return QStringLiteral("showMessage");
    case DialogKind::Input: return QStringLiteral("input");
    case DialogKind::OpenFile: return QStringLiteral("open dialog");
    case DialogKind::SaveFile: return QStringLiteral("save dialog");
    case DialogKind::Folder: return QStringLiteral("folder dialog");
    case DialogKind::Print: return QStringLiteral("print dialog");
    case DialogKind::PrintSetup: return QStringLiteral("print setup dialog");
    }
    return QString();
}

DialogProvider* Dialogs::setProvider(DialogProvider* provider) {
    DialogProvider* former = installedProvider();
    // A provider put aside may be going away: what it kept is shown now. One
    // that only records, set over it for a while, leaves it to show them later.
    if (former != provider && !noticesKept().empty() && !unattended(provider)) showKept(&Dialogs::provider());
    installedProvider() = provider;
    return former;
}

DialogProvider& Dialogs::provider() {
    if (DialogProvider* p = installedProvider()) return *p;
    static QtDialogProvider qtProvider;
    return qtProvider;
}

DialogAnswer Dialogs::show(const DialogRequest& request) {
    DialogProvider& shower = provider();
    if (unattended(&shower)) return shower.show(request);
    if (notice(request) && core::writeTransactionOpen()) {
        // The standard form of a refusal inside a save: the rule raises, the
        // save rolls back, and the clerk reads the message with no workstation
        // held. A notice that lets the work go on shows after the commit.
        noticesKept().push_back({&shower, request});
        if (noticesKept().size() == 1) core::whenWritesEnd([] { showKept(nullptr); });
        DialogAnswer answer;
        answer.result = request.kind == DialogKind::MessageBox ? IDOK : int(mrOk);
        answer.checked = request.checked;
        return answer;
    }
    // What was kept comes before what follows it, once nothing holds the locks.
    if (!noticesKept().empty() && !core::writeTransactionOpen()) showKept(nullptr);
    core::beforeWaitingCall(QStringLiteral("diálogo: ") +
                            (request.text.trimmed().isEmpty() ? dialogKindName(request.kind) : request.text.trimmed()));
    return shower.show(request);
}

UnattendedDialogs::UnattendedDialogs(std::function<void(const QString&)> record)
    : record_(std::move(record)), former_(Dialogs::setProvider(this)) {}

UnattendedDialogs::~UnattendedDialogs() { Dialogs::setProvider(former_); }

DialogAnswer safestAnswer(const DialogRequest& request) {
    const auto safest = [](MsgDlgButtons buttons) {
        if (buttons & mbCancel) return int(mrCancel);
        if (buttons & mbNo) return int(mrNo);
        if (buttons & mbAbort) return int(mrAbort);
        return int(mrOk);
    };
    DialogAnswer answer;
    answer.checked = request.checked;
    switch (request.kind) {
    case DialogKind::Message:
    case DialogKind::ShowMessage: answer.result = safest(request.buttons); break;
    case DialogKind::MessageBox: {
        MsgDlgButtons set = mbNone;
        for (MsgDlgBtn b : messageBoxButtons(request.flags)) set |= b;
        const int result = safest(set);
        answer.result = result == mrCancel ? IDCANCEL : result == mrNo ? IDNO : result == mrAbort ? IDABORT : IDOK;
        break;
    }
    default: answer.result = mrCancel; break;
    }
    return answer;
}

SafestAnswerDialogs::SafestAnswerDialogs(std::function<void(const QString&)> record)
    : record_(std::move(record)), former_(Dialogs::setProvider(this)) {}

SafestAnswerDialogs::~SafestAnswerDialogs() { Dialogs::setProvider(former_); }

DialogAnswer SafestAnswerDialogs::show(const DialogRequest& request) {
    if (record_ && !request.text.trimmed().isEmpty()) record_(request.text.trimmed());
    return safestAnswer(request);
}

DialogAnswer UnattendedDialogs::show(const DialogRequest& request) {
    const QString text = request.text.trimmed();
    if (record_ && !text.isEmpty()) record_(text);
    const bool message = request.kind == DialogKind::Message || request.kind == DialogKind::MessageBox ||
                         request.kind == DialogKind::ShowMessage;
    const bool onlyOk = request.kind == DialogKind::ShowMessage ||
                        (request.kind == DialogKind::Message && (request.buttons == mbOK || request.buttons == mbNone)) ||
                        (request.kind == DialogKind::MessageBox && messageBoxButtons(request.flags).size() == 1);
    if (message && onlyOk) {
        DialogAnswer answer;
        answer.result = request.kind == DialogKind::MessageBox ? IDOK : int(mrOk);
        answer.checked = request.checked;
        return answer;
    }
    throw Exception(text.isEmpty() ? dialogKindName(request.kind) : text);
}

int Dialogs::messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, MsgDlgBtn defaultButton) {
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return show(r).result;
}

int Dialogs::messageDlgCheck(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                             const QString& checkBoxText, bool& checked, MsgDlgBtn defaultButton) {
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    r.checkBoxText = checkBoxText;
    r.checked = checked;
    DialogAnswer a = show(r);
    checked = a.checked;
    return a.result;
}

int Dialogs::messageBox(const QString& text, const QString& caption, unsigned flags) {
    DialogRequest r;
    r.kind = DialogKind::MessageBox;
    r.text = text;
    r.caption = caption;
    r.flags = flags;
    switch (flags & 0xF0) {
    case MB_ICONERROR: r.type = mtError; break;
    case MB_ICONQUESTION: r.type = mtConfirmation; break;
    case MB_ICONWARNING: r.type = mtWarning; break;
    case MB_ICONINFORMATION: r.type = mtInformation; break;
    default: r.type = mtCustom; break;
    }
    const QList<MsgDlgBtn> buttons = messageBoxButtons(flags);
    r.buttons = 0;
    for (MsgDlgBtn b : buttons) r.buttons |= b;
    const int defaultIndex = int((flags & 0xF00) >> 8);
    r.defaultButton = buttons.value(defaultIndex, buttons.first());
    return show(r).result;
}

void Dialogs::showMessage(const QString& text) {
    DialogRequest r;
    r.kind = DialogKind::ShowMessage;
    r.text = text;
    r.type = mtCustom;
    r.buttons = mbOK;
    show(r);
}

QString Dialogs::inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString value = defaultValue;
    inputQuery(caption, prompt, value);
    return value;
}

bool Dialogs::inputQuery(const QString& caption, const QString& prompt, QString& value, bool password) {
    DialogRequest r;
    r.kind = DialogKind::Input;
    r.text = prompt;
    r.caption = caption;
    r.value = value;
    r.password = password;
    r.buttons = mbOKCancel;
    DialogAnswer a = show(r);
    if (a.result != mrOk) return false;
    value = a.value;
    return true;
}

bool Dialogs::selectDirectory(const QString& caption, QString& directory) {
    DialogRequest r;
    r.kind = DialogKind::Folder;
    r.text = caption;
    r.value = directory;
    r.initialDir = directory;
    DialogAnswer a = show(r);
    if (a.result != mrOk || a.value.isEmpty()) return false;
    directory = a.value;
    return true;
}

bool OpenDialog::execute() {
    DialogRequest r;
    r.kind = kind();
    r.text = title;
    r.filter = filter;
    r.filterIndex = filterIndex;
    r.initialDir = initialDir;
    r.defaultExt = defaultExt;
    r.value = fileName;
    r.multiSelect = multiSelect;
    prepare(r);
    DialogAnswer a = Dialogs::show(r);
    if (a.result != mrOk) return false;
    QStringList chosen = a.files.isEmpty() && !a.value.isEmpty() ? QStringList{a.value} : a.files;
    if (chosen.isEmpty()) return false;
    if (kind() == DialogKind::SaveFile && !defaultExt.isEmpty()) {
        for (QString& name : chosen)
            if (QFileInfo(name).suffix().isEmpty()) name += QLatin1Char('.') + defaultExt;
    }
    files = chosen;
    fileName = chosen.first();
    filterIndex = a.filterIndex;
    return true;
}

bool PrintDialog::execute() {
    DialogRequest r;
    r.kind = DialogKind::Print;
    r.copies = copies;
    r.fromPage = fromPage;
    r.toPage = toPage;
    r.minPage = minPage;
    r.maxPage = maxPage;
    r.printRange = printRange;
    r.printerName = printerName;
    DialogAnswer a = Dialogs::show(r);
    if (a.result != mrOk) return false;
    copies = a.copies;
    fromPage = a.fromPage;
    toPage = a.toPage;
    printRange = a.printRange;
    printerName = a.printerName;
    return true;
}

bool PrinterSetupDialog::execute() {
    DialogRequest r;
    r.kind = DialogKind::PrintSetup;
    r.printerName = printerName;
    DialogAnswer a = Dialogs::show(r);
    if (a.result != mrOk) return false;
    printerName = a.printerName;
    return true;
}

QStringList qtFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description often carries the patterns already ("Texto (*.txt)").
        if (description.contains(QLatin1Char('(')))
            description = description.left(description.indexOf(QLatin1Char('('))).trimmed();
        result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result;
}

} // namespace zelta::ui
