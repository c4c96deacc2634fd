#pragma once
#include "platform/core/IniDocument.h"
#include "platform/core/TextEncoding.h"

namespace zelta::core {

// An ini file on disk: read when opened (a missing file is an empty document,
// created by the first save), written back whole.
//
// Encoding: a byte-order mark decides (UTF-8, UTF-16); otherwise a file that is
// valid UTF-8 with some non-ASCII text is UTF-8, and any other file, plain
// ASCII included, is Windows-1252. New files are
// Windows-1252. A save keeps the file's encoding and mark, except that text
// Windows-1252 cannot hold switches the file to UTF-8 with a mark rather than
// losing characters; the mark lets the next read find it again.
class IniFile : public IniDocument {
public:
    // WriteThrough saves after every change
    // (a failed save raises with the change kept in memory); Buffered keeps
    // changes in memory until updateFile().
    enum class Mode { WriteThrough, Buffered };

    // Throws zelta::Exception when the path is empty or an existing file cannot be read.
    explicit IniFile(const QString& fileName, Mode mode = Mode::WriteThrough);

    const QString& fileName() const { return fileName_; }
    Mode mode() const { return mode_; }

    Encoding encoding() const { return encoding_; }
    bool hasByteOrderMark() const { return byteOrderMark_; }
    // Encoding for the next save.
    void setEncoding(Encoding encoding, bool withMark);

    // Reads the file again, dropping unsaved changes.
    void reload();
    // Writes the document to the file (replacing it atomically); throws
    // zelta::Exception "Unable to write to <file>" on failure.
    void updateFile();

protected:
    void contentChanged() override;

private:
    QString fileName_;
    Mode mode_;
    Encoding encoding_ = Encoding::Windows1252;
    bool byteOrderMark_ = false;
};

} // namespace zelta::core
