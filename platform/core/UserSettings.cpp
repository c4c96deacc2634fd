#include "platform/core/UserSettings.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>
#include <optional>

namespace zelta::core {

namespace {

// Value that marks a key created without values, so it exists as a registry key would.
const QString kKeyMarker = QStringLiteral(".");

QString groupPath(const QStringList& segments) { return segments.join(u'/'); }

QStringList splitKey(const QString& key) {
    QStringList segments;
    for (const QString& part : key.split(u'\\', Qt::SkipEmptyParts)) {
        if (part.contains(u'/'))
            throw Exception(QStringLiteral("Invalid key name '%1'").arg(key));
        segments.append(part);
    }
    return segments;
}

void checkValueName(const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == kKeyMarker)
        throw Exception(QStringLiteral("Invalid value name '%1'").arg(name));
}

std::optional<QString> findName(const QStringList& names, const QString& wanted) {
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return std::nullopt;
}

const QString& checkedStoreFile(const QString& file) {
    if (file.trimmed().isEmpty())
        throw Exception(QStringLiteral("User settings file name is empty"));
    return file;
}

[[noreturn]] void invalidType(const QString& name) {
    throw Exception(QStringLiteral("Invalid data type for '%1'").arg(name));
}

} // namespace

struct UserSettings::Private {
    explicit Private(const QString& file) : settings(file, QSettings::IniFormat) {}

    QSettings settings;
    QStringList current; // stored spelling of the open key

    QStringList childGroups(const QStringList& path) {
        settings.beginGroup(groupPath(path));
        QStringList groups = settings.childGroups();
        settings.endGroup();
        return groups;
    }

    QStringList childKeys(const QStringList& path) {
        settings.beginGroup(groupPath(path));
        QStringList keys = settings.childKeys();
        settings.endGroup();
        keys.removeAll(kKeyMarker);
        return keys;
    }

    // The key's segments from the root, in their stored spelling where they
    // exist; `exists` tells whether the whole path does.
    QStringList resolve(const QString& key, bool& exists) {
        QStringList wanted = key.startsWith(u'\\') ? QStringList() : current;
        wanted += splitKey(key);
        QStringList actual;
        exists = true;
        for (const QString& segment : std::as_const(wanted)) {
            const auto match = exists ? findName(childGroups(actual), segment) : std::nullopt;
            if (!match)
                exists = false;
            actual.append(match ? *match : segment);
        }
        return actual;
    }

    // Full settings key of a value of the open key, in its stored spelling when it exists.
    QString valueKey(const QString& name, bool& exists) {
        checkValueName(name);
        const auto match = findName(childKeys(current), name);
        exists = match.has_value();
        const QString stored = match ? *match : name;
        return current.isEmpty() ? stored : groupPath(current) + u'/' + stored;
    }

    QVariant read(const QString& name) {
        bool exists = false;
        const QString key = valueKey(name, exists);
        if (!exists)
            throw Exception(QStringLiteral("Failed to get data for '%1'").arg(name));
        return settings.value(key);
    }

    void write(const QString& name, const QVariant& value) {
        bool exists = false;
        const QString key = valueKey(name, exists);
        settings.setValue(key, value);
        commit(name);
    }

    void commit(const QString& name) {
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw Exception(QStringLiteral("Failed to set data for '%1'").arg(name));
    }
};

UserSettings::UserSettings() : UserSettings(defaultStoreFile()) {}

UserSettings::UserSettings(const QString& storeFile) : d(std::make_unique<Private>(checkedStoreFile(storeFile))) {}

UserSettings::~UserSettings() = default;

QString UserSettings::defaultStoreFile() {
    const QString fromEnvironment = qEnvironmentVariable("ZELTA_USER_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/zelta/user-settings.ini");
}

QString UserSettings::storeFile() const { return d->settings.fileName(); }

bool UserSettings::openKey(const QString& key, bool canCreate) {
    bool exists = false;
    const QStringList path = d->resolve(key, exists);
    if (!exists) {
        if (!canCreate)
            return false;
        d->settings.setValue(groupPath(path) + u'/' + kKeyMarker, QString());
        d->commit(key);
    }
    d->current = path;
    return true;
}

void UserSettings::closeKey() { d->current.clear(); }

QString UserSettings::currentPath() const { return d->current.join(u'\\'); }

bool UserSettings::keyExists(const QString& key) const {
    bool exists = false;
    d->resolve(key, exists);
    return exists;
}

bool UserSettings::deleteKey(const QString& key) {
    bool exists = false;
    const QStringList path = d->resolve(key, exists);
    if (!exists || path.isEmpty())
        return false;
    d->settings.remove(groupPath(path));
    d->commit(key);
    return true;
}

QStringList UserSettings::getKeyNames() const { return d->childGroups(d->current); }

bool UserSettings::hasSubKeys() const { return !getKeyNames().isEmpty(); }

bool UserSettings::valueExists(const QString& name) const {
    bool exists = false;
    d->valueKey(name, exists);
    return exists;
}

bool UserSettings::deleteValue(const QString& name) {
    bool exists = false;
    const QString key = d->valueKey(name, exists);
    if (!exists)
        return false;
    d->settings.remove(key);
    d->commit(name);
    return true;
}

QStringList UserSettings::getValueNames() const { return d->childKeys(d->current); }

QString UserSettings::readString(const QString& name) const {
    bool exists = false;
    const QString key = d->valueKey(name, exists);
    if (!exists)
        return {};
    const QVariant v = d->settings.value(key);
    if (v.typeId() == QMetaType::QByteArray)
        invalidType(name);
    // The store reads an unquoted text with commas, as typed into the file by hand, as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

int UserSettings::readInteger(const QString& name) const {
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?[0-9]+\s*$)"));
    const QString text = d->read(name).toString();
    bool ok = false;
    const int value = re.match(text).hasMatch() ? text.trimmed().toInt(&ok) : 0;
    if (!ok)
        invalidType(name);
    return value;
}

bool UserSettings::readBool(const QString& name) const {
    const QString text = d->read(name).toString().trimmed();
    bool isNumber = false;
    const qlonglong n = text.toLongLong(&isNumber);
    if (isNumber)
        return n != 0;
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    invalidType(name);
}

double UserSettings::readFloat(const QString& name) const {
    bool ok = false;
    const double value = QLocale::c().toDouble(d->read(name).toString().trimmed(), &ok);
    if (!ok)
        invalidType(name);
    return value;
}

QDateTime UserSettings::readDateTime(const QString& name) const {
    const QString text = d->read(name).toString().trimmed();
    const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (value.isValid())
        return value;
    // A bare day number (days since 30/12/1899, time as the fraction), as older settings hold date-times.
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        invalidType(name);
    return dateTimeFromNumber(number);
}

QByteArray UserSettings::readBinaryData(const QString& name) const {
    const QVariant v = d->read(name);
    if (v.typeId() != QMetaType::QByteArray)
        invalidType(name);
    return v.toByteArray();
}

void UserSettings::writeString(const QString& name, const QString& value) { d->write(name, value); }

void UserSettings::writeInteger(const QString& name, int value) { d->write(name, QString::number(value)); }

void UserSettings::writeBool(const QString& name, bool value) { writeInteger(name, value ? 1 : 0); }

void UserSettings::writeFloat(const QString& name, double value) {
    if (!std::isfinite(value))
        throw Exception(QStringLiteral("Invalid floating point value for '%1'").arg(name));
    d->write(name, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void UserSettings::writeDateTime(const QString& name, const QDateTime& value) {
    if (!value.isValid())
        throw Exception(QStringLiteral("Invalid date-time for '%1'").arg(name));
    d->write(name, value.toString(Qt::ISODateWithMs));
}

void UserSettings::writeBinaryData(const QString& name, const QByteArray& value) { d->write(name, value); }

} // namespace zelta::core
