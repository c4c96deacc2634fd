#pragma once
// The current user's own temporary folder and files created in it.
//
// The system's temporary folder is shared by every user of the machine: a
// predictable name written there can be read by others, or be a symbolic link
// someone planted to make us overwrite one of our files. Files that carry
// documents (PDFs, ini exchanges) go to a folder of the user's own instead,
// and are created exclusively.
#include <QFile>
#include <QString>

#include <memory>

namespace zelta::core {

// "zelta-<uid>" inside the system's temporary folder (TMPDIR), created with
// mode 0700 when missing, ending in '/'. Throws zelta::Exception when it cannot
// be created, or when what holds that name is not a real directory owned by the
// user alone (a symbolic link, another owner, access for group or others).
QString privateTempFolder();

// Creates the file at `path` for writing, mode 0600, failing when anything of
// that name exists (a symbolic link included: nothing is followed). Throws
// zelta::Exception with the reason.
std::unique_ptr<QFile> createNewFile(const QString& path);

// As createNewFile, but a regular file or a symbolic link already holding the
// name is removed first (the link itself, never what it points to), so a fresh
// file replaces it. A directory of that name is refused.
std::unique_ptr<QFile> replaceWithNewFile(const QString& path);

} // namespace zelta::core
