#pragma once
// The print services of real runs: dialogs through ui::Dialogs, the preview
// through ui::ModalRunner, raw data to devices or the CUPS spooler, graphical
// prints through Qt's printer support, files through the desktop.
#include "platform/print/PrintServices.h"

namespace zelta::print {

// User-settings key of the port table.
extern const char* const kPortTableKey;

class DefaultPrintServices : public PrintServices {
public:
    bool runSetupDialog(JobSettings& settings) override;
    bool runPrintDialog(PrinterRequest& request) override;
    void showPreview(const Document& doc, const PreviewOptions& options,
                     const std::function<void()>& print) override;

    // The port table lives in the user settings, key kPortTableKey, one value
    // per port name in capitals (for example LPT1 = "cups:Matricial"). Without
    // an entry: the default spooler queue when printing through the spooler,
    // else /dev/usb/lp<n-1> for LPTn.
    QString destinationForPort(const QString& port, bool spooler) override;
    void sendRaw(const QString& destination, const QByteArray& data, const QString& title, int copies) override;
    void printDocument(const Document& doc, const PrinterRequest& request) override;

    void openFile(const QString& path) override;
    void printFile(const QString& path, const QString& printerName) override;
};

} // namespace zelta::print
