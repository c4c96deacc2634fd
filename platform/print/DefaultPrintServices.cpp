#include "platform/core/AtomicFile.h"
#include "platform/print/DefaultPrintServices.h"

#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/Dialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace zelta::print {

const char* const kPortTableKey = "\\Software\\Quorvane\\preferencias\\Impressao\\Portas";

namespace {

// Runs a program without a shell, feeding it `input`; throws when it fails.
void runProgram(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000))
        throw Exception(QStringLiteral("Não foi possível executar %1.").arg(program));
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Exception(QStringLiteral("Falha ao enviar para a impressora (%1): %2")
                            .arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
}

} // namespace

bool DefaultPrintServices::runSetupDialog(JobSettings& settings)
{
    ui::DialogRequest request;
    request.kind = ui::DialogKind::PrintSetup;
    request.text = settings.title;
    request.copies = settings.copies;
    const ui::DialogAnswer answer = ui::Dialogs::show(request);
    if (answer.result != ui::mrOk)
        return false;
    settings.copies = std::max(1, answer.copies);
    if (!answer.printerName.isEmpty()) {
        // A queue name goes raw to that queue; any other name prints graphically.
        static const QRegularExpression queue(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]*$"));
        settings.destination = queue.match(answer.printerName).hasMatch()
                                   ? QStringLiteral("cups:") + answer.printerName
                                   : QStringLiteral("printer:") + answer.printerName;
    }
    return true;
}

bool DefaultPrintServices::runPrintDialog(PrinterRequest& request)
{
    ui::PrintDialog dialog;
    dialog.copies = request.copies;
    dialog.printerName = request.printerName;
    dialog.minPage = 1;
    if (!dialog.execute())
        return false;
    request.copies = std::max(1, dialog.copies);
    request.printerName = dialog.printerName;
    if (dialog.printRange == ui::PrintRange::PageNums) {
        request.fromPage = dialog.fromPage;
        request.toPage = dialog.toPage;
    }
    return true;
}

void DefaultPrintServices::showPreview(const Document& doc, const PreviewOptions& options,
                                       const std::function<void()>& print)
{
    PreviewWindow window(doc, options);
    window.onPrint = print;
    window.showModal();
}

QString DefaultPrintServices::destinationForPort(const QString& port, bool spooler)
{
    const QString key = port.trimmed().toUpper();
    core::UserSettings settings;
    if (settings.openKey(QString::fromLatin1(kPortTableKey), false) && settings.valueExists(key)) {
        const QString configured = settings.readString(key).trimmed();
        if (!configured.isEmpty())
            return configured;
    }
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"));
    const auto match = lpt.match(key);
    if (!spooler && match.hasMatch())
        return QStringLiteral("device:/dev/usb/lp%1").arg(match.captured(1).toInt() - 1);
    return QStringLiteral("cups:");
}

void DefaultPrintServices::sendRaw(const QString& destination, const QByteArray& data, const QString& title,
                                   int copies)
{
    const Destination d = parseDestination(destination);
    copies = std::max(1, copies);
    if (d.kind == QLatin1String("cups")) {
        QStringList args;
        if (!d.target.isEmpty())
            args << QStringLiteral("-d") << d.target;
        args << QStringLiteral("-o") << QStringLiteral("raw") << QStringLiteral("-n") << QString::number(copies);
        if (!title.isEmpty())
            args << QStringLiteral("-t") << title;
        runProgram(QStringLiteral("lp"), args, data);
        return;
    }
    if (d.kind == QLatin1String("file")) {
        core::AtomicFile out(d.target);
        for (int i = 0; i < copies; ++i) out.write(data);
        out.commit();
        return;
    }
    if (d.kind == QLatin1String("device")) {
        QFile out(d.target);
        if (!out.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("Não foi possível abrir %1: %2").arg(d.target, out.errorString()));
        for (int i = 0; i < copies; ++i)
            if (out.write(data) != data.size())
                throw Exception(QStringLiteral("Falha ao gravar em %1: %2").arg(d.target, out.errorString()));
        return;
    }
    throw Exception(QStringLiteral("O destino %1 não recebe dados de impressora.").arg(destination));
}

void DefaultPrintServices::printDocument(const Document& doc, const PrinterRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!request.printerName.isEmpty())
        printer.setPrinterName(request.printerName);
    if (!printer.isValid())
        throw Exception(QStringLiteral("Impressora não encontrada: %1").arg(request.printerName));
    printer.setDocName(request.title);
    printer.setCopyCount(std::max(1, request.copies));
    printer.setFullPage(true);
    const int first = request.fromPage > 0 ? request.fromPage - 1 : 0;
    const int last = request.toPage > 0 ? std::min(request.toPage, doc.pageCount()) - 1 : doc.pageCount() - 1;
    if (doc.isEmpty() || first > last)
        return;
    auto setSize = [&](const Page& p) {
        printer.setPageSize(QPageSize(p.size(), QPageSize::Point, QString(), QPageSize::FuzzyMatch));
        printer.setPageOrientation(QPageLayout::Portrait);
    };
    setSize(doc.page(first));
    QPainter painter(&printer);
    if (!painter.isActive())
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            setSize(doc.page(i));
            printer.newPage();
        }
        PageRenderer::render(doc.page(i), painter, printer.paperRect(QPrinter::DevicePixel));
    }
    painter.end();
}

void DefaultPrintServices::openFile(const QString& path)
{
    if (!QFile::exists(path))
        throw Exception(QStringLiteral("Arquivo não encontrado: %1").arg(path));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
}

void DefaultPrintServices::printFile(const QString& path, const QString& printerName)
{
    if (!QFile::exists(path))
        throw Exception(QStringLiteral("Arquivo não encontrado: %1").arg(path));
    QStringList args;
    if (!printerName.isEmpty()) {
        parseDestination(QStringLiteral("cups:") + printerName); // checks the queue name
        args << QStringLiteral("-d") << printerName;
    }
    args << QStringLiteral("--") << path;
    runProgram(QStringLiteral("lp"), args, {});
}

} // namespace zelta::print
