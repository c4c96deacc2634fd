/*
 * Takes the one picture of a run, reports on stdout what the pictured window shows and what is cut
 * off in it, and builds the launcher window that opens a library's exports. Modal dialogs, closing
 * windows and message requests each reach Screenshot through their own hook. The first window
 * taken wins; a message box is only held in pending_, and finish writes it if no window was taken,
 * so finish belongs after the windows have had their chance. The launcher is separate from this:
 * it hands the chosen export's name to the callbacks it was given.
 */
#include "host/zelta-host-window.h"

#include "host/zelta-host-elf.h"
#include "platform/core/Exception.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/TextFit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QDialog>
#include <QEvent>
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

// Showing a window queues layout and paint events, and handling these can queue more, hence
// several rounds before the grab. Those rounds also run whatever else is queued, such as the
// window's own timers.
QImage picture(QWidget& window) {
    window.show();
    window.raise();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return window.grab().toImage();
}

} // namespace

// taken_ is set only after the file is written, so a failed write raises and leaves the run
// without a picture. Dropping pending_ here means that a window's picture replaces a message kept
// earlier.
void Screenshot::save(const QImage& image) {
    // The picture stands for a window shown on a screen: written with zlib's
    // fastest level (Qt's quality 80), the same pixels in a somewhat larger
    // file, so that picturing a window full of text costs about what picturing
    // an empty one does.
    constexpr int kDeflateFast = 80;
    if (!image.save(path_, "PNG", kDeflateFast)) throw Exception(QStringLiteral("Não foi possível gravar a imagem %1").arg(path_));
    taken_ = true;
    pending_ = QImage();
}

// The picture comes first: it lays the window out, which the text reports rely on, and it shows
// the page open at the start, before clippedOnEveryPage turns the tabs. Reports are one record a
// line with tab-separated fields, so line breaks inside a text become spaces.
void Screenshot::take(QWidget& window) {
    if (!enabled() || taken_) return;
    save(picture(window));
    // Which window the picture shows, so a run can be checked without looking at it.
    QTextStream(stderr) << "zelta-host: janela " << window.metaObject()->className() << " \"" << window.windowTitle()
                        << "\" gravada em " << path_ << Qt::endl;
    QTextStream out(stdout);
    if (reportTexts_)
        for (const ShownText& t : shownTexts(window))
            out << "texto\t" << t.control << '\t' << QString(t.text).replace(QLatin1Char('\n'), QLatin1Char(' '))
                << Qt::endl;
    if (!reportClipped_) return;
    const QString title = window.objectName().isEmpty() ? window.windowTitle() : window.objectName();
    for (const ui::ClippedText& c : clippedOnEveryPage(window))
        out << "cortado\t" << title << '\t' << c.control << '\t'
            << QString(c.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\t' << c.needed << '\t' << c.available
            << '\t' << ui::faultName(c.fault) << Qt::endl;
    // A window must fit the clerks' smallest screen as it opens. A maximized one fills whatever
    // screen it is on (here the offscreen one, which is not the clerks'): it fits when its minimum does.
    const QSize frame = (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0));
    // The frame is what the window system adds around the client area: a frame geometry of 810x630
    // around 800x600 gives 10x30. It is added to the minimum of a maximized window, while
    // frameGeometry already includes it for the others.
    const QSize size = window.isMaximized()
                           ? window.minimumSizeHint().expandedTo(window.minimumSize()) + frame
                           : window.frameGeometry().size().expandedTo(window.size());
    // The number reported is the larger excess: a window 13 pixels too wide and 40 too tall gives
    // 40. A side that fits contributes zero or less and so never hides the other.
    if (size.width() > kScreen.width() || size.height() > kScreen.height())
        out << "cortado\t" << title << "\tjanela\t" << size.width() << 'x' << size.height() << '\t'
            << std::max(size.width() - kScreen.width(), size.height() - kScreen.height()) << "\t0\ttela" << Qt::endl;
}

// Starts with the faults of the window as it stands, then adds those that appear as the tabs are
// turned. The window is measured as a whole after each turn, so texts outside the tabs are found
// again each time and must be filtered out.
QList<ui::ClippedText> clippedOnEveryPage(QWidget& window) {
    QList<ui::ClippedText> all = ui::clippedTexts(window);
    const auto add = [&all](const QList<ui::ClippedText>& found) {
        for (const ui::ClippedText& c : found)
            if (std::none_of(all.begin(), all.end(), [&c](const ui::ClippedText& k) {
                    // The measures are not compared: the same text with the same fault is listed
                    // once, with the needed and available sizes found first.
                    return k.control == c.control && k.text == c.text && k.fault == c.fault;
                }))
                all.append(c);
    };
    // Each page of each set of tabs in turn, as a clerk clicks through them; the page shown at opening comes back.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // The page shown at opening was measured before the loop, and a clerk cannot reach a
            // disabled or hidden tab.
            if (i == shown || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
            try {
                tabs->setCurrentIndex(i);
                // The new page is laid out by queued events; measuring before they run would use
                // stale sizes.
                for (int k = 0; k < 2; ++k) QApplication::processEvents();
                add(ui::clippedTexts(window));
            } catch (const std::exception&) {
                // A page that cannot show is the window's own fault, reported when the clerk clicks it.
            }
        }
        // Outside the try, so the opening page also returns after a page that raised, and the next
        // set of tabs is judged from the opening state.
        tabs->setCurrentIndex(shown);
    }
    return all;
}

namespace {

// Names starting with "qt_" are Qt's own for inner parts and tell a reader nothing. A widget
// without a usable name gets its class behind the nearest named ancestor: an unnamed label
// directly in the launcher is "Launcher/QLabel". Siblings of one class can therefore share a name.
QString controlName(const QWidget* w) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) return w->objectName();
    QString path = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName() + QLatin1Char('/') + path;
    return path;
}

// Enough rows to find a document's line in any list the demo opens.
constexpr int kRowsShown = 200;

// Reads the model rather than the painted cells, so rows scrolled out of sight are included, up to
// kRowsShown. Only top-level rows are visited; the children of a tree's rows are not.
void viewTexts(const QAbstractItemView* view, QList<ShownText>& out) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const QString name = controlName(view);
    // Trees and tables keep their column header under different accessors. Other views have none
    // here, and all their columns are listed.
    const auto* header = qobject_cast<const QTreeView*>(view) ? static_cast<const QTreeView*>(view)->header()
                         : qobject_cast<const QTableView*>(view)
                             ? static_cast<const QTableView*>(view)->horizontalHeader()
                             : nullptr;
    const int rows = std::min(model->rowCount(), kRowsShown);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (header && header->isSectionHidden(c)) continue;
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!title.isEmpty()) out.append({name + QStringLiteral(".título"), title});
    }
    // Each cell is named by its grid and column title, so a reader knows what the number means.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header && header->isSectionHidden(c)) continue;
            const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
            const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // In the launcher's demo tree, a cell of the first column is named
            // "Demonstracoes[Entrada]".
            if (!text.isEmpty()) out.append({title.isEmpty() ? name : name + u'[' + title + u']', text});
        }
}

} // namespace

// Gives the window title, then a preview's document, then the widgets' texts. A widget gives its
// text in the first branch whose type it matches.
QList<ShownText> shownTexts(const QWidget& window) {
    QList<ShownText> out;
    if (!window.windowTitle().isEmpty()) out.append({QStringLiteral("título"), window.windowTitle()});
    if (const auto* preview = qobject_cast<const print::PreviewWindow*>(&window)) {
        // A preview's pages are read from its document, whole and not just the page in view. Pages
        // count from 0 in the document and from 1 in the report; a page's grid lines come in a
        // second pass, after the other texts of all pages.
        const print::Document& doc = preview->document();
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString& t : doc.page(p).texts())
                out.append({QStringLiteral("página %1").arg(p + 1), t});
        const std::vector<QStringList> grids = doc.gridTexts();
        for (std::size_t p = 0; p < grids.size(); ++p)
            for (const QString& line : grids[p])
                if (!line.trimmed().isEmpty())
                    out.append({QStringLiteral("página %1").arg(p + 1), line});
    }
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so the window itself need not be on screen.
        // Widgets on tab pages that are not current are left out, though the tab bar still gives
        // the titles of all its tabs.
        if (!w->isVisibleTo(&window)) continue;
        const QString name = controlName(w);
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (!l->text().isEmpty()) out.append({name, l->text()});
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (!b->text().isEmpty()) out.append({name, b->text()});
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            // A combo's or spin box's own edit is read through its owner.
            if (!qobject_cast<const QComboBox*>(w->parentWidget()) &&
                !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) && !e->text().isEmpty() &&
                e->echoMode() == QLineEdit::Normal)
                out.append({name, e->text()});
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            if (!c->currentText().isEmpty()) out.append({name, c->currentText()});
        } else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
            if (!s->text().isEmpty()) out.append({name, s->text()});
        } else if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
            if (!t->toPlainText().isEmpty()) out.append({name, t->toPlainText()});
        } else if (const auto* t = qobject_cast<const QTextEdit*>(w)) {
            if (!t->toPlainText().isEmpty()) out.append({name, t->toPlainText()});
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (!tabs->tabText(i).isEmpty()) out.append({name, tabs->tabText(i)});
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            if (!g->title().isEmpty()) out.append({name, g->title()});
        } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w);
                   v && !qobject_cast<const QHeaderView*>(w)) {
            // Headers are item views too, but viewTexts already gives their titles through the
            // view that owns them.
            viewTexts(v, out);
        }
    }
    return out;
}

// Keeps the first message only, and only while no window has been taken. The image is held in
// memory because a window may still come and take its place.
void Screenshot::keepMessage(QWidget& box) {
    if (!enabled() || taken_ || pending()) return;
    pending_ = picture(box);
}

// Writes the kept message when it is all the run had to show. With neither a window nor a message,
// nothing is written.
void Screenshot::finish() {
    if (enabled() && !taken_ && pending()) save(pending_);
}

// "antes" or "depois" tells whether the box came before or after the window's picture was written.
// A message merely kept does not count as a picture, so a second box before any window is still
// "antes".
void Screenshot::noteDialog(const ui::DialogRequest& request) {
    if (!enabled() || !reportClipped_) return;
    // A print or file dialog is the road the clerk asked for; a message or a prompt is not.
    if (request.kind != ui::DialogKind::Message && request.kind != ui::DialogKind::MessageBox &&
        request.kind != ui::DialogKind::ShowMessage && request.kind != ui::DialogKind::Input)
        return;
    QTextStream(stdout) << "caixa\t" << (taken_ ? "depois" : "antes") << '\t' << ui::dialogKindName(request.kind) << '\t'
                        << QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
}

// The extra "fechou" line marks a window that was pictured because it was closing, unlike one
// taken while open. If a picture already exists neither is done.
void Screenshot::takeClosing(QWidget& window) {
    if (!enabled() || taken_) return;
    take(window);
    if (reportClipped_)
        QTextStream(stdout) << "fechou\t"
                            << (window.objectName().isEmpty() ? window.windowTitle() : window.objectName())
                            << Qt::endl;
}

// The filter sees the close event before the window does, while its contents are still there to
// picture. It does not consume the event, so the close goes on as usual.
bool PictureBeforeClose::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        // A message box is kept by ScreenshotDialogs; only a window of the entry's counts.
        if (window->isWindow() && window->isVisible() && !qobject_cast<QMessageBox*>(window))
            screenshot_.takeClosing(*window);
    }
    return QObject::eventFilter(watched, event);
}

// Stands in for a modal loop: the dialog is shown, offered for the picture and rejected at once,
// with no wait for a user. The caller gets mrCancel whatever the dialog holds.
int ScreenshotModalRunner::run(QDialog& dialog) {
    dialog.show();
    screenshot_.take(dialog);
    dialog.done(QDialog::Rejected);
    return ui::mrCancel;
}

namespace {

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

// Answers at once, without waiting for anyone: the request is logged, noted, pictured if it is a
// message, and answered by safestAnswer. Other kinds, such as prompts and file dialogs, are not
// drawn.
ui::DialogAnswer ScreenshotDialogs::show(const ui::DialogRequest& request) {
    QTextStream(stderr) << "zelta-host: " << ui::dialogKindName(request.kind) << ": " << request.text << Qt::endl;
    screenshot_.noteDialog(request);
    switch (request.kind) {
    case ui::DialogKind::Message:
    case ui::DialogKind::ShowMessage:
    case ui::DialogKind::MessageBox: {
        // The box exists only to be pictured. It has just an OK button, whatever the request
        // offers, and its own result is not read.
        QMessageBox box(iconOf(request.type), request.caption.isEmpty() ? QStringLiteral("ZELTA") : request.caption,
                        request.text, QMessageBox::Ok);
        screenshot_.keepMessage(box);
        box.close();
        break;
    }
    default: break;
    }
    return ui::safestAnswer(request);
}

// The library's exports decide which entries there are; the text resource only describes them. A
// described name that is not exported is dropped, and an export without a description, or a
// missing resource, shows the name itself. An unreadable library raises from exportedFunctions.
QList<DemoEntry> demoEntries(const QString& demoLibrary) {
    QHash<QString, QString> described;
    QFile file(QStringLiteral(":/zelta/launcher/entradas.txt"));
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('#'))) continue;
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            // A tab at position 0 would mean an empty name, and a line without a tab has no
            // description: both are skipped. If a name occurs twice, the later line wins.
            if (tab > 0) described.insert(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
        }
    QList<DemoEntry> result;
    for (const QString& name : exportedFunctions(demoLibrary))
        if (entryKind(name) == EntryKind::Form) result.append({name, described.value(name, name)});
    std::sort(result.begin(), result.end(), [](const DemoEntry& a, const DemoEntry& b) { return a.name < b.name; });
    return result;
}

// Widgets are parented to the window, directly or through its layout, which deletes them with it.
// The demo part is built only when there are demo entries; otherwise demo_ has no tree, which
// openDemoSelected checks for.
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
        // Without flags the placeholder is not enabled, which is how openSelected knows not to
        // pass its text on as an export's name.
        none->setFlags(Qt::NoItemFlags);
    }
    layout->addWidget(entries_, 2);

    layout->addWidget(new QLabel(QStringLiteral("Impressões exportadas (chamadas pelas janelas com a impressora delas):"), this));
    auto* prints = new QListWidget(this);
    prints->setObjectName(QStringLiteral("Impressoes"));
    prints->addItems(printEntries);
    // Shown for information only: a print entry needs the printer of the window that calls it, so
    // none can be opened from here.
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

// The item's text is the export's name and goes to the callback unchanged, so list items must not
// be decorated. onOpen_ is called without a test, so a launcher with form entries needs a callable
// `open`.
void Launcher::openSelected(bool modal) {
    QListWidgetItem* item = entries_->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    onOpen_(item->text(), modal);
}

// Column 0 holds the entry's name, column 1 its description. Unlike onOpen_, the demo callback may
// be left empty, and then nothing happens.
void Launcher::openDemoSelected() {
    QTreeWidgetItem* item = demo_ ? demo_->currentItem() : nullptr;
    if (item && onOpenDemo_) onOpenDemo_(item->text(0));
}

} // namespace zelta::host
