#pragma once
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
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
    bool enabled() const { return !path_.isEmpty(); }
    bool taken() const { return taken_; }
    bool pending() const { return !pending_.isNull(); }
    // Lets the window paint, then saves it; throws zelta::Exception when the file cannot be written.
    void take(QWidget& window);
    // Keeps the first message box's picture for finish().
    void keepMessage(QWidget& box);
    // Saves the kept message box when no window was pictured.
    void finish();

private:
    void save(const QImage& image);
    QString path_;
    QImage pending_;
    bool taken_ = false;
};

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

// The launcher: the library's exported entries; form entries open their
// window (double click or "Abrir", modeless; "Abrir modal"); print entries
// are listed only, since they print on a caller's printer component.
class Launcher : public QWidget {
    Q_OBJECT
public:
    using OpenEntry = std::function<void(const QString& entry, bool modal)>;

    Launcher(const QString& library, const QString& session, const QStringList& formEntries,
             const QStringList& printEntries, OpenEntry open);

    QListWidget* entries() const { return entries_; }

private:
    void openSelected(bool modal);

    QListWidget* entries_;
    QPushButton* open_;
    QPushButton* openModal_;
    OpenEntry onOpen_;
};

} // namespace zelta::host
