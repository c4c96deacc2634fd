#pragma once
#include <QByteArray>
#include <QString>

#include <memory>
#include <map>

class QIODevice;

namespace zelta::core {

class AtomicFileBatch;

// An output file written whole or not at all. The bytes go to a temporary file in the target's own
// folder (so the final rename never crosses file systems), with no name until the commit where the
// file system allows; commit() renames it into place only after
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
    friend class AtomicFileBatch;
    class Device;
    [[noreturn]] void fail();
    QString path_;
    std::unique_ptr<Device> file_;
    AtomicFileBatch* batch_ = nullptr; // synced by the batch, with its other files
};

// The files of one run (a slip a title), each put in place under its name at
// once, so the run and its clerk read it by its name, but none synced on its
// own: a sync a file costs the run a wait on the disk per slip. commit() makes
// every file written since the last commit reach the disk with one sync of
// their file system, and their names with them. Until then a crash may leave a
// file of the batch cut short under its name: whatever records a file of the
// batch (a row saying its slip was stored or sent) is written only after
// commit() returned, or after finishCommit() returned for a commit begun with
// startCommit().
class AtomicFileBatch {
public:
    AtomicFileBatch();
    ~AtomicFileBatch(); // waits for a commit begun and syncs what commit() did not, without throwing
    AtomicFileBatch(const AtomicFileBatch&) = delete;
    AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;

    // Writes bytes as the whole content of path and puts it in place; throws
    // as AtomicFile::commit(), leaving no temporary file and the files already
    // put in place whole.
    void writeWhole(const QString& path, const QByteArray& bytes);
    // The files put in place since the last commit reach the disk, data and
    // names; throws naming the folder when the disk did not confirm it (a
    // write the disk failed since the batch began, a folder that vanished).
    // A commit begun before is finished first, and its failure thrown.
    void commit();
    // The same commit begun in the background, so the run writes its next
    // files while the disk takes these: finishCommit() waits for it and throws
    // as commit() does. A commit begun before is finished first (and its
    // failure thrown); with nothing written since, nothing is begun.
    void startCommit();
    void finishCommit();
    // How many folders wait for their sync (a commit begun not counted).
    int pendingFolders() const { return int(folders_.size()); }
    // How many files wait for the sync (a commit begun not counted).
    int pendingFiles() const { return pendingFiles_; }
    // True while a commit begun waits for finishCommit().
    bool committing() const { return inFlight_ != nullptr; }

private:
    friend class AtomicFile;
    struct Sync;
    void remember(const QString& folder);
    std::unique_ptr<Sync> takePending();
    void report(const Sync& sync);
    // Each folder with a handle opened at its first file: the file system's
    // sync through it reports any write the disk failed since then.
    std::map<QString, int> folders_;
    int pendingFiles_ = 0;
    std::unique_ptr<Sync> inFlight_;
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

// Test seam: the temporary file is created with no name (the kernel frees it if the writer dies) where
// the file system allows; refuseUnnamedTemporaries(true) takes the named road every file system has,
// which sweeps the left-overs of dead writers from a folder the first time this process writes there.
struct AtomicFileTesting {
    static void refuseUnnamedTemporaries(bool refuse);
};

// Test seam: while alive, a batch's commit after the first okCommits fails as on a disk that lost a
// write (EIO), the files left in place as they were written.
class SimulatedSyncFailure {
public:
    explicit SimulatedSyncFailure(int okCommits = 0);
    ~SimulatedSyncFailure();
    SimulatedSyncFailure(const SimulatedSyncFailure&) = delete;
    SimulatedSyncFailure& operator=(const SimulatedSyncFailure&) = delete;
};

} // namespace zelta::core
