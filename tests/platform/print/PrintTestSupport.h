#pragma once
// Print services that record what the print layer asks of the machine, and
// small helpers for reading back the files it writes.
#include "platform/core/Exception.h"
#include "platform/print/Document.h"
#include "platform/print/PrintServices.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zelta::print::printtest {

struct RawSend {
    QString destination;
    QByteArray data;
    QString title;
    int copies = 0;
};

// The one print fake of the tests: it answers the dialogs as told, records
// every preview, job and file it is handed (the documents themselves too), and
// fails when told, as a printer out of paper or a desktop without a program.
class RecordingServices : public PrintServices {
public:
    // A machine whose set-up and print dialogs are refused and whose ports lead nowhere.
    struct Refusing {};
    RecordingServices() = default;
    explicit RecordingServices(Refusing) : setupAnswer(false), printDialogAnswer(false), otherPorts(QString()) {}

    // Answers of the set-up dialog, in order; when they run out, `setupAnswer`.
    std::vector<bool> setupAnswers;
    bool setupAnswer = true;
    // Runs while the set-up dialog is up, before it is answered (what another
    // clerk does meanwhile).
    std::function<void()> duringSetup;
    // What the set-up dialog changes on confirmation (empty: nothing).
    QString setupDestination;
    int setupCopies = 0;
    bool printDialogAnswer = true;
    QString printDialogPrinter;
    // Acts in the preview (e.g. presses print); without it the preview closes.
    std::function<void(const Document&, const PreviewOptions&, const std::function<void()>&)> onPreview;
    std::map<QString, QString> ports;
    // Where a port missing from `ports` leads (unset: "cups:" through the
    // spooler, the null device otherwise).
    std::optional<QString> otherPorts;
    // The next `printFailures` documents are refused with `printFailureText`.
    int printFailures = 0;
    // The next `rawFailures` raw sends are refused with `printFailureText`.
    int rawFailures = 0;
    // Runs while a raw send is on its way (e.g. what another clerk does meanwhile).
    std::function<void()> duringRaw;
    QString printFailureText = QStringLiteral("A impressora recusou o trabalho.");
    // Opening or printing a file fails with these texts (empty: it works).
    QString openFailure;
    QString printFileFailure;

    int setupCalls = 0;
    int printDialogCalls = 0;
    std::vector<PreviewOptions> previews;
    std::vector<int> previewPageCounts;
    std::vector<Document> previewDocuments;
    std::vector<RawSend> raw;
    std::vector<PrinterRequest> printed;
    std::vector<int> printedPageCounts;
    std::vector<Document> printedDocuments;
    QStringList opened;
    std::vector<std::pair<QString, QString>> printedFiles;

    // The paths of the printed files, in order.
    QStringList printedFilePaths() const {
        QStringList paths;
        for (const auto& [path, printer] : printedFiles) paths << path;
        return paths;
    }

    bool runSetupDialog(JobSettings& settings) override
    {
        const bool answer = setupCalls < int(setupAnswers.size()) ? setupAnswers[size_t(setupCalls)] : setupAnswer;
        ++setupCalls;
        if (duringSetup)
            duringSetup();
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
        previewDocuments.push_back(doc);
        if (onPreview)
            onPreview(doc, options, print);
    }
    QString destinationForPort(const QString& port, bool spooler) override
    {
        auto it = ports.find(port);
        if (it != ports.end())
            return it->second;
        if (otherPorts) return *otherPorts;
        return spooler ? QStringLiteral("cups:") : QStringLiteral("device:/dev/null");
    }
    void sendRaw(const QString& destination, const QByteArray& data, const QString& title, int copies) override
    {
        if (rawFailures > 0) {
            --rawFailures;
            throw Exception(printFailureText);
        }
        if (duringRaw)
            duringRaw();
        raw.push_back({destination, data, title, copies});
    }
    void printDocument(const Document& doc, const PrinterRequest& request) override
    {
        if (printFailures > 0) {
            --printFailures;
            throw Exception(printFailureText);
        }
        printed.push_back(request);
        printedPageCounts.push_back(doc.pageCount());
        printedDocuments.push_back(doc);
    }
    void openFile(const QString& path) override {
        if (!openFailure.isEmpty()) throw Exception(openFailure);
        opened << path;
    }
    void printFile(const QString& path, const QString& printer) override {
        if (!printFileFailure.isEmpty()) throw Exception(printFileFailure);
        printedFiles.emplace_back(path, printer);
    }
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

// The texts of a document's pages, page after page.
inline QStringList pageTexts(const Document& doc) {
    QStringList texts;
    for (const Page& page : doc.pages()) texts << page.texts();
    return texts;
}

// The names of the items a document printed, page after page.
inline QStringList itemNames(const Document& doc) {
    QStringList names;
    for (const Page& page : doc.pages())
        for (const Item& item : page.items()) names << item.name;
    return names;
}

} // namespace zelta::print::printtest
