#pragma once
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TextFit.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

namespace zelta::host {

// Saves the first window that shows as a PNG picture (works on the offscreen
// platform too); every later one is only closed. A message box is the
// picture only when no window follows it: a window that opens with a notice
// (a service down, say) is pictured itself, its notice going to the
// standard error.
class Screenshot {
public:
    explicit Screenshot(const QString& path) : path_(path) {}
    // With it on, the pictured window's texts that do not read whole, on
    // every page of its tabs, go to the standard output, one per line:
    // "cortado", the window, the control, the text, the pixels it needs and
    // has, and what is wrong ("largura", "altura", "&", "nome"), tab-separated;
    // a window larger than 1366×768 as it opens is reported with the control
    // "janela", its size and "tela".
    void setReportClipped(bool on) { reportClipped_ = on; }
    // With it on, every text the pictured window shows goes to the standard
    // output, one per line: "texto", the control and the text (tab-separated).
    void setReportTexts(bool on) { reportTexts_ = on; }
    bool enabled() const { return !path_.isEmpty(); }
    bool taken() const { return taken_; }
    bool pending() const { return !pending_.isNull(); }
    // Lets the window paint, then saves it; throws zelta::Exception when the file cannot be written.
    void take(QWidget& window);
    // Keeps the first message box's picture for finish().
    void keepMessage(QWidget& box);
    // Saves the kept message box when no window was pictured.
    void finish();
    // With --clipped, a message a run shows goes to the standard output too, as
    // "caixa", "antes" (before the window was pictured, so before the clerk did
    // anything) or "depois" (on its pages or on closing it untouched), the kind
    // and the text, tab-separated: a window shows its state in itself.
    void noteDialog(const ui::DialogRequest& request);
    // A window closing itself before it was pictured is pictured as it still
    // shows, and with --clipped reported as "fechou" and its title.
    void takeClosing(QWidget& window);

private:
    void save(const QImage& image);
    QString path_;
    QImage pending_;
    bool taken_ = false;
    bool reportClipped_ = false;
    bool reportTexts_ = false;
};

// The smallest screen the clerks' windows must fit.
inline constexpr QSize kScreen{1366, 768};

// The texts of `window` that do not read whole (ui::clippedTexts), on the
// page of each set of tabs shown at opening and on every other page, each
// once; the pages shown at opening are shown again afterwards.
QList<ui::ClippedText> clippedOnEveryPage(QWidget& window);

// A text a window shows a clerk: the control that shows it (a grid cell by
// its grid and column title, "Grade[Título]") and the text.
struct ShownText {
    QString control;
    QString text;
};

// Every text `window` shows: its title, the visible labels, buttons, edits,
// combos, date and number boxes, text boxes, tab and group titles, the cells
// of its lists and grids (the first rows of each), and the text of every page
// of a print preview.
QList<ShownText> shownTexts(const QWidget& window);

// Modal shows while taking a screenshot: the form is shown, pictured and
// closed with Cancel, so that the entry returns.
class ScreenshotModalRunner : public ui::ModalRunner {
public:
    explicit ScreenshotModalRunner(Screenshot& screenshot) : screenshot_(screenshot) {}
    int run(QDialog& dialog) override;

private:
    Screenshot& screenshot_;
};

// Messages while taking a screenshot: written to the standard error, the box
// pictured when it is the first window, and answered with its safest choice
// (Cancel, No, else OK); input and file dialogs are cancelled.
class ScreenshotDialogs : public ui::DialogProvider {
public:
    explicit ScreenshotDialogs(Screenshot& screenshot) : screenshot_(screenshot) {}
    ui::DialogAnswer show(const ui::DialogRequest& request) override;

private:
    Screenshot& screenshot_;
};

// While installed on the application, pictures a window that closes itself
// before the entry returns (Screenshot::takeClosing), so the checks run on
// what the clerk saw, not on whatever shows after it.
class PictureBeforeClose : public QObject {
public:
    explicit PictureBeforeClose(Screenshot& screenshot) : screenshot_(screenshot) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Screenshot& screenshot_;
};

// An entry of the demo library with the line the launcher shows for it.
struct DemoEntry {
    QString name;
    QString description;
};

// The demo library's window entries (read from its file at `demoLibrary`), by name,
// each with its description; an entry without one is described by its name.
// Throws zelta::Exception when the file cannot be read.
QList<DemoEntry> demoEntries(const QString& demoLibrary);

// The launcher: the library's exported entries; form entries open their
// window (double click or "Abrir", modeless; "Abrir modal"); print entries
// are listed only, since they print on a caller's printer component. Under
// their own heading, the demo library's entries (windows whose real caller
// is not built yet), each with its description; a double click or "Abrir
// demonstração" opens one.
class Launcher : public QWidget {
    Q_OBJECT
public:
    using OpenEntry = std::function<void(const QString& entry, bool modal)>;
    using OpenDemo = std::function<void(const QString& entry)>;

    Launcher(const QString& library, const QString& session, const QStringList& formEntries,
             const QStringList& printEntries, OpenEntry open, const QList<DemoEntry>& demo = {},
             OpenDemo openDemo = {});

    QListWidget* entries() const { return entries_; }
    QTreeWidget* demoEntries() const { return demo_; }

private:
    void openSelected(bool modal);
    void openDemoSelected();

    QListWidget* entries_;
    QTreeWidget* demo_ = nullptr;
    QPushButton* open_;
    QPushButton* openModal_;
    OpenEntry onOpen_;
    OpenDemo onOpenDemo_;
};

} // namespace zelta::host
