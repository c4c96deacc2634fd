// qpdf's smart-pointer transition: plain std::shared_ptr throughout.
#define POINTERHOLDER_TRANSITION 4
#include "platform/print/PdfTools.h"

#include "platform/core/Exception.h"
#include "platform/print/PrintServices.h"

#include <QFile>
#include <QFileInfo>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace zelta::print {

namespace {

std::unique_ptr<QPDF> readPdf(const QString& path)
{
    if (!QFile::exists(path))
        throw Exception(QStringLiteral("Arquivo PDF não encontrado: %1").arg(path));
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    try {
        const QByteArray nome = QFile::encodeName(path);
        pdf->processFile(nome.constData());
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Não foi possível ler o PDF %1: %2").arg(path, QString::fromLocal8Bit(e.what())));
    }
    return pdf;
}

} // namespace

void mergePdfs(const QStringList& inputs, const QString& output)
{
    if (inputs.isEmpty())
        throw Exception(QStringLiteral("Nenhum PDF para juntar."));
    if (output.trimmed().isEmpty())
        throw Exception(QStringLiteral("Não foi informado o arquivo PDF de saída."));
    for (const QString& input : inputs)
        if (QFileInfo(input).absoluteFilePath() == QFileInfo(output).absoluteFilePath())
            throw Exception(QStringLiteral("O PDF de saída não pode ser um dos arquivos juntados: %1").arg(output));
    // Each source is read, its pages copied with their stream data, and let go before the next: a run of
    // two thousand slips holds the merged pages' bytes, never two thousand open documents.
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper target(merged);
    for (const QString& input : inputs) {
        const std::unique_ptr<QPDF> source = readPdf(input);
        source->setImmediateCopyFrom(true);
        try {
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                target.addPage(page, false);
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Não foi possível juntar o PDF %1: %2").arg(input, QString::fromLocal8Bit(e.what())));
        }
    }
    try {
        // The writer keeps the name's address until it writes: the bytes must live as long.
        const QByteArray nome = QFile::encodeName(output);
        QPDFWriter writer(merged, nome.constData());
        writer.write();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(output, QString::fromLocal8Bit(e.what())));
    }
}

int pdfPageCount(const QString& path)
{
    const std::unique_ptr<QPDF> pdf = readPdf(path);
    return int(QPDFPageDocumentHelper(*pdf).getAllPages().size());
}

void openFile(const QString& path)
{
    printServices().openFile(path);
}

void printFile(const QString& path, const QString& printerName)
{
    printServices().printFile(path, printerName);
}

} // namespace zelta::print
