#pragma once
#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

namespace zelta::core {

// An output file written whole or not at all. The bytes go to a temporary file in the target's own
// folder (so the final rename never crosses file systems); commit() renames it into place only after
// every write, the flush and the close succeeded. Any failure - a full disk, a quota, a folder that
// vanished - throws an Exception in Portuguese naming the file and the cause, removes the temporary
// file and leaves the old file, if there was one, exactly as it was. A file dropped without commit()
// is discarded the same way.
class AtomicFile {
public:
    // Opens the temporary file; throws if the folder cannot take it.
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The device to stream into (a PDF writer, a text stream). A failed write there is remembered
    // and makes commit() throw, even if the caller did not look at the write's result.
    QIODevice& device();
    // Appends bytes; throws at once if they could not all be written.
    void write(const QByteArray& bytes);
    // Puts the complete file in place; throws (and keeps the old file) if anything failed.
    void commit();
    const QString& path() const { return path_; }

private:
    class Device;
    [[noreturn]] void fail();
    QString path_;
    std::unique_ptr<Device> file_;
};

// Writes bytes as the whole content of path, atomically; throws as AtomicFile::commit().
void writeFileWhole(const QString& path, const QByteArray& bytes);

// The clerk's message for a file that could not be written: names the file and the cause in
// Portuguese, and says that the old file was kept.
QString writeFailureMessage(const QString& path, const QString& systemError);

// Test seam: while alive, every AtomicFile of the process behaves as on a disk that fills up after
// bytesLeft more bytes (the write that crosses the limit is cut short and fails with ENOSPC).
class SimulatedFullDisk {
public:
    explicit SimulatedFullDisk(qint64 bytesLeft);
    ~SimulatedFullDisk();
    SimulatedFullDisk(const SimulatedFullDisk&) = delete;
    SimulatedFullDisk& operator=(const SimulatedFullDisk&) = delete;
};

} // namespace zelta::core
