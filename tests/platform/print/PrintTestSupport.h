#pragma once
// Print services that record what the print layer asks of the machine, and
// small helpers for reading back the files it writes.
#include "platform/print/PrintServices.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace zelta::print::printtest {

struct RawSend {
    QString destination;
    QByteArray data;
    QString title;
    int copies = 0;
};

class RecordingServices : public PrintServices {
public:
    // Answers of the set-up dialog, in order; when they run out, confirm.
    std::vector<bool> setupAnswers;
    // What the set-up dialog changes on confirmation (empty: nothing).
    QString setupDestination;
    int setupCopies = 0;
    bool printDialogAnswer = true;
    QString printDialogPrinter;
    // Acts in the preview (e.g. presses print); without it the preview closes.
    std::function<void(const Document&, const PreviewOptions&, const std::function<void()>&)> onPreview;
    std::map<QString, QString> ports;

    int setupCalls = 0;
    int printDialogCalls = 0;
    std::vector<PreviewOptions> previews;
    std::vector<int> previewPageCounts;
    std::vector<RawSend> raw;
    std::vector<PrinterRequest> printed;
    std::vector<int> printedPageCounts;
    QStringList opened;
    std::vector<std::pair<QString, QString>> printedFiles;

    bool runSetupDialog(JobSettings& settings) override
    {
        const bool answer = setupCalls < int(setupAnswers.size()) ? setupAnswers[size_t(setupCalls)] : true;
        ++setupCalls;
        if (answer && !setupDestination.isEmpty())
            settings.destination = setupDestination;
        if (answer && setupCopies > 0)
            settings.copies = setupCopies;
        return answer;
    }
    bool runPrintDialog(PrinterRequest& request) override
    {
        ++printDialogCalls;
        if (printDialogAnswer && !printDialogPrinter.isEmpty())
            request.printerName = printDialogPrinter;
        return printDialogAnswer;
    }
    void showPreview(const Document& doc, const PreviewOptions& options, const std::function<void()>& print) override
    {
        previews.push_back(options);
        previewPageCounts.push_back(doc.pageCount());
        if (onPreview)
            onPreview(doc, options, print);
    }
    QString destinationForPort(const QString& port, bool spooler) override
    {
        auto it = ports.find(port);
        if (it != ports.end())
            return it->second;
        return spooler ? QStringLiteral("cups:") : QStringLiteral("device:/dev/null");
    }
    void sendRaw(const QString& destination, const QByteArray& data, const QString& title, int copies) override
    {
        raw.push_back({destination, data, title, copies});
    }
    void printDocument(const Document& doc, const PrinterRequest& request) override
    {
        printed.push_back(request);
        printedPageCounts.push_back(doc.pageCount());
    }
    void openFile(const QString& path) override { opened << path; }
    void printFile(const QString& path, const QString& printer) override { printedFiles.emplace_back(path, printer); }
};

// Runs a tool and returns its standard output (empty when it failed).
inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF in reading layout, page by page (form feeds between pages).
inline QString pdfText(const QString& path)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

inline int pdfPageCount(const QString& path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace zelta::print::printtest
