#include "platform/ui/QtDialogProvider.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace zelta::ui {

namespace {

// Button order of the message dialogs, left to right.
const MsgDlgBtn kButtonOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore,
                                  mbAll, mbNoToAll, mbYesToAll, mbClose, mbHelp};

QMessageBox::ButtonRole roleOf(MsgDlgBtn button) {
    switch (button) {
    case mbYes: case mbYesToAll: case mbAll: return QMessageBox::YesRole;
    case mbNo: case mbNoToAll: return QMessageBox::NoRole;
    case mbOK: return QMessageBox::AcceptRole;
    case mbCancel: case mbAbort: case mbClose: return QMessageBox::RejectRole;
    case mbHelp: return QMessageBox::HelpRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon iconOf(MsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QString applicationTitle() {
    if (Application* app = Application::instance(); app && !app->title().isEmpty()) return app->title();
    return QApplication::applicationDisplayName();
}

DialogAnswer showMessageBox(const DialogRequest& r) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(iconOf(r.type));
    QString caption = r.caption;
    if (caption.isEmpty())
        caption = (r.kind == DialogKind::Message && r.type != mtCustom) ? messageCaption(r.type) : applicationTitle();
    box.setWindowTitle(caption);
    box.setText(r.text);
    QCheckBox* check = nullptr;
    if (!r.checkBoxText.isEmpty()) {
        check = new QCheckBox(r.checkBoxText, &box);
        check->setChecked(r.checked);
        box.setCheckBox(check);
    }
    QHash<QAbstractButton*, MsgDlgBtn> buttons;
    QList<MsgDlgBtn> ordered;
    if (r.kind == DialogKind::MessageBox)
        ordered = messageBoxButtons(r.flags);
    else
        for (MsgDlgBtn b : kButtonOrder)
            if (r.buttons & b) ordered << b;
    if (ordered.isEmpty()) ordered << mbOK;
    for (MsgDlgBtn b : ordered) {
        QPushButton* button = box.addButton(buttonCaption(b), roleOf(b));
        buttons.insert(button, b);
        if (b == r.defaultButton) box.setDefaultButton(button);
    }
    // Esc answers Cancel when offered, else No, else OK.
    for (MsgDlgBtn escape : {mbCancel, mbNo, mbOK})
        if (ordered.contains(escape)) {
            box.setEscapeButton(buttons.key(escape));
            break;
        }
    box.exec();
    DialogAnswer a;
    a.result = modalResultOf(buttons.value(box.clickedButton(), mbCancel));
    if (check) a.checked = check->isChecked();
    return a;
}

DialogAnswer showInput(const DialogRequest& r) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(r.caption.isEmpty() ? applicationTitle() : r.caption);
    dialog.setLabelText(r.text);
    dialog.setTextValue(r.value);
    dialog.setTextEchoMode(r.password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(buttonCaption(mbOK));
    dialog.setCancelButtonText(buttonCaption(mbCancel));
    DialogAnswer a;
    if (dialog.exec() == QDialog::Accepted) {
        a.result = mrOk;
        a.value = dialog.textValue();
    } else {
        a.result = mrCancel;
    }
    return a;
}

DialogAnswer showFileDialog(const DialogRequest& r) {
    QFileDialog dialog(QApplication::activeWindow(), r.text);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = qtFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qMax(0, r.filterIndex - 1), filters.first()));
    }
    if (!r.initialDir.isEmpty()) dialog.setDirectory(r.initialDir);
    if (!r.value.isEmpty()) dialog.selectFile(r.value);
    if (!r.defaultExt.isEmpty()) dialog.setDefaultSuffix(r.defaultExt);
    if (r.kind == DialogKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else if (r.kind == DialogKind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    } else {
        dialog.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    dialog.setLabelText(QFileDialog::Accept, r.kind == DialogKind::SaveFile ? QStringLiteral("Salvar") : QStringLiteral("Abrir"));
    dialog.setLabelText(QFileDialog::Reject, buttonCaption(mbCancel));
    DialogAnswer a;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        a.result = mrCancel;
        return a;
    }
    a.result = mrOk;
    a.files = dialog.selectedFiles();
    a.value = a.files.first();
    a.filterIndex = qMax(1, int(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return a;
}

DialogAnswer showPrintDialog(const DialogRequest& r) {
    QPrinter printer;
    if (!r.printerName.isEmpty()) printer.setPrinterName(r.printerName);
    DialogAnswer a;
    a.printerName = r.printerName;
    if (r.kind == DialogKind::PrintSetup) {
        QPageSetupDialog dialog(&printer, QApplication::activeWindow());
        a.result = dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
        if (a.result == mrOk) a.printerName = printer.printerName();
        return a;
    }
    printer.setCopyCount(r.copies);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (r.maxPage > 0) dialog.setMinMax(r.minPage, r.maxPage);
    if (r.fromPage > 0) dialog.setFromTo(r.fromPage, r.toPage);
    dialog.setPrintRange(r.printRange == PrintRange::PageNums ? QAbstractPrintDialog::PageRange
                         : r.printRange == PrintRange::Selection ? QAbstractPrintDialog::Selection
                                                                 : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted) {
        a.result = mrCancel;
        return a;
    }
    a.result = mrOk;
    a.printerName = printer.printerName();
    a.copies = printer.copyCount();
    a.fromPage = dialog.fromPage();
    a.toPage = dialog.toPage();
    a.printRange = dialog.printRange() == QAbstractPrintDialog::PageRange ? PrintRange::PageNums
                 : dialog.printRange() == QAbstractPrintDialog::Selection ? PrintRange::Selection
                                                                          : PrintRange::AllPages;
    return a;
}

} // namespace

QString buttonCaption(MsgDlgBtn button) {
    switch (button) {
    case mbYes: return QStringLiteral("&Sim");
    case mbNo: return QStringLiteral("&Não");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancelar");
    case mbAbort: return QStringLiteral("&Abortar");
    case mbRetry: return QStringLiteral("&Repetir");
    case mbIgnore: return QStringLiteral("&Ignorar");
    case mbAll: return QStringLiteral("&Todos");
    case mbNoToAll: return QStringLiteral("N&ão para todos");
    case mbYesToAll: return QStringLiteral("Sim para t&odos");
    case mbHelp: return QStringLiteral("Aj&uda");
    case mbClose: return QStringLiteral("&Fechar");
    case mbNone: break;
    }
    return QString();
}

QString messageCaption(MsgDlgType type) {
    switch (type) {
    case mtWarning: return QStringLiteral("Aviso");
    case mtError: return QStringLiteral("Erro");
    case mtInformation: return QStringLiteral("Informação");
    case mtConfirmation: return QStringLiteral("Confirmação");
    case mtCustom: break;
    }
    return applicationTitle();
}

DialogAnswer QtDialogProvider::show(const DialogRequest& request) {
    switch (request.kind) {
    case DialogKind::Message:
    case DialogKind::MessageBox:
    case DialogKind::ShowMessage: return showMessageBox(request);
    case DialogKind::Input: return showInput(request);
    case DialogKind::OpenFile:
    case DialogKind::SaveFile:
    case DialogKind::Folder: return showFileDialog(request);
    case DialogKind::Print:
    case DialogKind::PrintSetup: return showPrintDialog(request);
    }
    return DialogAnswer{};
}

} // namespace zelta::ui
