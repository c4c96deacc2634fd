#pragma once
// PDF files as wholes: merging, page counts, and handing a file to the desktop.
#include <QString>
#include <QStringList>

#include <memory>

namespace zelta::print {

// One PDF written as its sources come: each source's pages, with what they
// use, are copied into the output and the source let go, so a run of
// thousands of files holds one source and the output's index at a time.
// Fonts and pictures that several sources share are written once.
// Nothing is put in place until finish(); a merge dropped before it, or that
// failed, leaves no output (and an older file of that name as it was).
class PdfMerge {
public:
    // Throws when the output cannot be made in its folder.
    explicit PdfMerge(const QString& output);
    ~PdfMerge();
    PdfMerge(const PdfMerge&) = delete;
    PdfMerge& operator=(const PdfMerge&) = delete;

    // Appends the pages of one PDF; throws naming it when it cannot be read
    // or is the output itself.
    void add(const QString& input);
    // Writes the page list and the index and puts the file in place; throws
    // when no page was added or the file cannot be written.
    void finish();
    int pageCount() const;

private:
    struct State;
    std::unique_ptr<State> d_;
};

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
