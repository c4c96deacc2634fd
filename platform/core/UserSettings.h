#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace zelta::core {

// The current user's settings store, in place of the registry's current-user
// hive, kept in one ini file through QSettings. Keys are backslash paths as the
// system names them ("Software\Quorvane\preferencias\NotaEntradaImportacaoXML").
//
// Like the registry: key and value names are found without regard to case and
// keep the spelling they were created with; a key exists once created, even
// without values; a path starting with '\' is taken from the root, any other
// from the open key; values are read and written in the open key (the root
// when none is open); every write reaches the file at once.
//
// Integers and booleans are stored as decimal text (booleans 1/0), floats as
// shortest round-trip text, date-times as ISO 8601 with milliseconds, binary
// data as QSettings byte arrays. Reading a missing value gives "" for strings
// and raises "Failed to get data for '<name>'" for the other kinds; a value
// that does not convert raises "Invalid data type for '<name>'".
//
// Names may not contain '/' (the store's separator) and a value name may not
// be empty, hold '\' or be "."; such names raise zelta::Exception.
class UserSettings {
public:
    // The store at defaultStoreFile().
    UserSettings();
    // The store in the given ini file (created on the first write).
    explicit UserSettings(const QString& storeFile);
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    // The file named by the environment variable ZELTA_USER_SETTINGS when it is
    // set, else "zelta/user-settings.ini" in the user's configuration folder.
    static QString defaultStoreFile();
    QString storeFile() const;

    // Opens the key; a missing key is created when canCreate is set, else the
    // open key stays as it was and the answer is false.
    bool openKey(const QString& key, bool canCreate);
    // Back to the root.
    void closeKey();
    // The open key's path from the root, with its stored spelling ("" at the root).
    QString currentPath() const;

    bool keyExists(const QString& key) const;
    // Removes the key with its values and subkeys; false when it does not exist.
    bool deleteKey(const QString& key);
    QStringList getKeyNames() const;
    bool hasSubKeys() const;

    bool valueExists(const QString& name) const;
    bool deleteValue(const QString& name);
    QStringList getValueNames() const;

    QString readString(const QString& name) const;
    int readInteger(const QString& name) const;
    bool readBool(const QString& name) const;
    double readFloat(const QString& name) const;
    QDateTime readDateTime(const QString& name) const;
    QByteArray readBinaryData(const QString& name) const;

    // A failed write raises "Failed to set data for '<name>'".
    void writeString(const QString& name, const QString& value);
    void writeInteger(const QString& name, int value);
    void writeBool(const QString& name, bool value);
    void writeFloat(const QString& name, double value);
    void writeDateTime(const QString& name, const QDateTime& value);
    void writeBinaryData(const QString& name, const QByteArray& value);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zelta::core
