#include "host/zelta-host-window.h"

#include "host/zelta-host-elf.h"
#include "platform/core/Exception.h"
#include "platform/ui/TextFit.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTextStream>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace zelta::host {

namespace {

QImage picture(QWidget& window) {
    window.show();
    window.raise();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return window.grab().toImage();
}

} // namespace

void Screenshot::save(const QImage& image) {
    if (!image.save(path_, "PNG")) throw Exception(QStringLiteral("Não foi possível gravar a imagem %1").arg(path_));
    taken_ = true;
    pending_ = QImage();
}

void Screenshot::take(QWidget& window) {
    if (!enabled() || taken_) return;
    save(picture(window));
    if (!reportClipped_) return;
    QTextStream out(stdout);
    const QString title = window.objectName().isEmpty() ? window.windowTitle() : window.objectName();
    for (const ui::ClippedText& c : ui::clippedTexts(window))
        out << "cortado\t" << title << '\t' << c.control << '\t'
            << QString(c.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\t' << c.needed << '\t' << c.available
            << Qt::endl;
}

void Screenshot::keepMessage(QWidget& box) {
    if (!enabled() || taken_ || pending()) return;
    pending_ = picture(box);
}

void Screenshot::finish() {
    if (enabled() && !taken_ && pending()) save(pending_);
}

int ScreenshotModalRunner::run(QDialog& dialog) {
    dialog.show();
    screenshot_.take(dialog);
    dialog.done(QDialog::Rejected);
    return ui::mrCancel;
}

namespace {

int safestAnswer(ui::MsgDlgButtons buttons) {
    if (buttons & ui::mbCancel) return ui::mrCancel;
    if (buttons & ui::mbNo) return ui::mrNo;
    if (buttons & ui::mbAbort) return ui::mrAbort;
    return ui::mrOk;
}

QMessageBox::Icon iconOf(ui::MsgDlgType type) {
    switch (type) {
    case ui::mtWarning: return QMessageBox::Warning;
    case ui::mtError: return QMessageBox::Critical;
    case ui::mtInformation: return QMessageBox::Information;
    case ui::mtConfirmation: return QMessageBox::Question;
    case ui::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

ui::DialogAnswer ScreenshotDialogs::show(const ui::DialogRequest& request) {
    QTextStream(stderr) << "zelta-host: " << ui::dialogKindName(request.kind) << ": " << request.text << Qt::endl;
    ui::DialogAnswer answer;
    switch (request.kind) {
    case ui::DialogKind::Message:
    case ui::DialogKind::ShowMessage:
    case ui::DialogKind::MessageBox: {
        QMessageBox box(iconOf(request.type), request.caption.isEmpty() ? QStringLiteral("ZELTA") : request.caption,
                        request.text, QMessageBox::Ok);
        screenshot_.keepMessage(box);
        box.close();
        if (request.kind == ui::DialogKind::MessageBox) {
            const QList<ui::MsgDlgBtn> buttons = ui::messageBoxButtons(request.flags);
            ui::MsgDlgButtons set = ui::mbNone;
            for (ui::MsgDlgBtn b : buttons) set |= b;
            const int result = safestAnswer(set);
            answer.result = result == ui::mrCancel  ? ui::IDCANCEL
                            : result == ui::mrNo    ? ui::IDNO
                            : result == ui::mrAbort ? ui::IDABORT
                                                    : ui::IDOK;
        } else {
            answer.result = safestAnswer(request.buttons);
        }
        break;
    }
    default:
        answer.result = ui::mrCancel;
        break;
    }
    return answer;
}

QList<DemoEntry> demoEntries(const QString& demoLibrary) {
    QHash<QString, QString> described;
    QFile file(QStringLiteral(":/zelta/launcher/entradas.txt"));
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('#'))) continue;
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            if (tab > 0) described.insert(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
        }
    QList<DemoEntry> result;
    for (const QString& name : exportedFunctions(demoLibrary))
        if (entryKind(name) == EntryKind::Form) result.append({name, described.value(name, name)});
    std::sort(result.begin(), result.end(), [](const DemoEntry& a, const DemoEntry& b) { return a.name < b.name; });
    return result;
}

Launcher::Launcher(const QString& library, const QString& session, const QStringList& formEntries,
                   const QStringList& printEntries, OpenEntry open, const QList<DemoEntry>& demo, OpenDemo openDemo)
    : onOpen_(std::move(open)), onOpenDemo_(std::move(openDemo)) {
    setObjectName(QStringLiteral("Launcher"));
    setWindowTitle(QStringLiteral("ZELTA — %1").arg(library));
    resize(demo.isEmpty() ? 520 : 760, demo.isEmpty() ? 420 : 640);
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(QStringLiteral("Biblioteca %1").arg(library), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    layout->addWidget(title);
    auto* sessionLabel = new QLabel(session, this);
    sessionLabel->setObjectName(QStringLiteral("Sessao"));
    sessionLabel->setWordWrap(true);
    layout->addWidget(sessionLabel);

    layout->addWidget(new QLabel(QStringLiteral("Janelas exportadas:"), this));
    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("Entradas"));
    entries_->addItems(formEntries);
    if (formEntries.isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("(esta biblioteca ainda não exporta janelas)"), entries_);
        none->setFlags(Qt::NoItemFlags);
    }
    layout->addWidget(entries_, 2);

    layout->addWidget(new QLabel(QStringLiteral("Impressões exportadas (chamadas pelas janelas com a impressora delas):"), this));
    auto* prints = new QListWidget(this);
    prints->setObjectName(QStringLiteral("Impressoes"));
    prints->addItems(printEntries);
    prints->setEnabled(false);
    layout->addWidget(prints, 1);

    QPushButton* openDemoButton = nullptr;
    if (!demo.isEmpty()) {
        auto* heading = new QLabel(QStringLiteral("Demonstrações (janelas cujo chamador ainda não existe):"), this);
        heading->setObjectName(QStringLiteral("TituloDemonstracoes"));
        layout->addWidget(heading);
        demo_ = new QTreeWidget(this);
        demo_->setObjectName(QStringLiteral("Demonstracoes"));
        demo_->setHeaderLabels({QStringLiteral("Entrada"), QStringLiteral("O que abre")});
        demo_->setRootIsDecorated(false);
        for (const DemoEntry& entry : demo) new QTreeWidgetItem(demo_, {entry.name, entry.description});
        demo_->resizeColumnToContents(0);
        demo_->setCurrentItem(demo_->topLevelItem(0));
        layout->addWidget(demo_, 3);
        connect(demo_, &QTreeWidget::itemDoubleClicked, this, [this] { openDemoSelected(); });
        openDemoButton = new QPushButton(QStringLiteral("Abrir demonstração"), this);
        openDemoButton->setObjectName(QStringLiteral("AbrirDemonstracao"));
        connect(openDemoButton, &QPushButton::clicked, this, [this] { openDemoSelected(); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    open_ = new QPushButton(QStringLiteral("Abrir"), this);
    openModal_ = new QPushButton(QStringLiteral("Abrir modal"), this);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    buttons->addWidget(open_);
    buttons->addWidget(openModal_);
    if (openDemoButton) buttons->addWidget(openDemoButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    const bool any = !formEntries.isEmpty();
    open_->setEnabled(any);
    openModal_->setEnabled(any);
    if (any) entries_->setCurrentRow(0);
    connect(open_, &QPushButton::clicked, this, [this] { openSelected(false); });
    connect(openModal_, &QPushButton::clicked, this, [this] { openSelected(true); });
    connect(entries_, &QListWidget::itemDoubleClicked, this, [this] { openSelected(false); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void Launcher::openSelected(bool modal) {
    QListWidgetItem* item = entries_->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    onOpen_(item->text(), modal);
}

void Launcher::openDemoSelected() {
    QTreeWidgetItem* item = demo_ ? demo_->currentItem() : nullptr;
    if (item && onOpenDemo_) onOpenDemo_(item->text(0));
}

} // namespace zelta::host
