#pragma once
// What the print layer needs from the machine and the user: dialogs, the
// preview, printers, ports and the desktop. Real runs use DefaultPrintServices;
// tests install their own so that no dialog opens, no device is written and no
// program is launched.
#include "platform/print/Document.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zelta::print {

enum BotaoImprimirModo { Ativo, Inativo, Invisivel };

// What the preview window offers.
struct PreviewOptions {
    QString title;
    BotaoImprimirModo printButton = Ativo;
    bool pdfButton = true;
};

// Settings of one job that the set-up dialog may change.
struct JobSettings {
    QString title;
    QString port;        // port name as the component has it ("LPT1")
    QString destination; // empty: the port's destination
    int copies = 1;
    bool preview = false;
};

// A graphical print on a system printer.
struct PrinterRequest {
    QString title;
    QString printerName; // empty: the default printer
    int copies = 1;
    int fromPage = 0; // 0: all pages
    int toPage = 0;
};

class PrintServices {
public:
    virtual ~PrintServices();

    // The dot-matrix kit's set-up dialog: true when confirmed.
    virtual bool runSetupDialog(JobSettings& settings) = 0;
    // The system print dialog before a graphical print: true when confirmed.
    virtual bool runPrintDialog(PrinterRequest& request) = 0;
    // Shows the document's preview until the user closes it. `print` prints
    // the document (bound to the preview's print button when it is active).
    virtual void showPreview(const Document& doc, const PreviewOptions& options,
                             const std::function<void()>& print) = 0;

    // The destination a port name stands for: "device:/dev/usb/lp0",
    // "cups:QUEUE" ("cups:" for the default queue), "printer:NAME" (graphical
    // print on a system printer) or "file:/path". With the spooler flag the
    // job goes through the spooler.
    virtual QString destinationForPort(const QString& port, bool spooler) = 0;
    // Sends raw printer data to a device or a spooler queue.
    virtual void sendRaw(const QString& destination, const QByteArray& data, const QString& title,
                         int copies) = 0;
    // Prints pages graphically on a system printer.
    virtual void printDocument(const Document& doc, const PrinterRequest& request) = 0;

    // Opens a file with the desktop's program for it.
    virtual void openFile(const QString& path) = 0;
    // Prints a file (a PDF) on a system printer.
    virtual void printFile(const QString& path, const QString& printerName) = 0;
};

// The services in force (DefaultPrintServices unless one was installed).
PrintServices& printServices();
// Installs services (nullptr: the default ones); returns the former ones.
PrintServices* setPrintServices(PrintServices* services);

// Installs services for one scope (tests).
class ScopedPrintServices {
public:
    explicit ScopedPrintServices(PrintServices& services) : previous_(setPrintServices(&services)) {}
    ~ScopedPrintServices() { setPrintServices(previous_); }
    ScopedPrintServices(const ScopedPrintServices&) = delete;
    ScopedPrintServices& operator=(const ScopedPrintServices&) = delete;

private:
    PrintServices* previous_;
};

// A destination parsed and checked: kind "device", "cups", "printer" or "file".
struct Destination {
    QString kind;
    QString target;
};
// Throws for a destination that is malformed or unsafe (a device path outside
// /dev, a relative or non-canonical file path, a queue name with odd characters).
Destination parseDestination(const QString& destination);

} // namespace zelta::print
