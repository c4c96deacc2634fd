#pragma once
// PDF files as wholes: merging, page counts, and handing a file to the desktop.
#include <QString>
#include <QStringList>

namespace zelta::print {

// Writes the pages of every input, in the order given, into one PDF file.
// Throws when an input cannot be read or the output cannot be written.
void mergePdfs(const QStringList& inputs, const QString& output);

// Number of pages of a PDF file; throws when it cannot be read.
int pdfPageCount(const QString& path);

// Opens a file with the desktop's program for it (through the print services).
void openFile(const QString& path);
// Prints a PDF file on a system printer (empty: the default one).
void printFile(const QString& path, const QString& printerName = {});

} // namespace zelta::print
