/*
 * Checks a settings store that keeps keys, subkeys and named values in an INI file and works
 * through an open key: openKey selects it, reads and writes act on it, closeKey returns to the
 * root. Several tests write through one UserSettings and read through a second object or through
 * QSettings, so they check the file and not what the writer remembers. Names match without regard
 * to case. Opening a missing key gives false, while missing or mistyped values raise an exception,
 * apart from a missing string, which reads as empty.
 */
#include "platform/core/UserSettings.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace zelta::core;
using namespace Qt::StringLiterals;

namespace {

const QString kPreferencias = u"Software\\Quorvane\\preferencias\\NotaEntradaImportacaoXML"_s;

// Every test gets its own store in a temporary folder; the user's real
// settings are never opened.
class UserSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Nothing exists at this path until a test writes it; the folder and its content are removed
    // with the fixture, after the local objects of the test are gone.
    QString storeFile() const { return dir.filePath(u"user-settings.ini"_s); }
};

// Runs f and turns its outcome into text. The fixed "no exception" makes a call that fails to
// throw show up as a plain mismatch; exceptions of other types pass through to GoogleTest.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const zelta::Exception& e) {
        return e.message().toStdString();
    }
    return "no exception";
}

} // namespace

TEST_F(UserSettingsTest, StoresPreferencesUnderTheSystemsKeyPath) {
    {
        UserSettings reg(storeFile());
        EXPECT_FALSE(reg.openKey(kPreferencias, false));
        EXPECT_EQ(reg.readString(u"caminho"_s), QString()); // nothing open: empty, no error
        ASSERT_TRUE(reg.openKey(kPreferencias, true));
        EXPECT_EQ(reg.currentPath(), kPreferencias);
        reg.writeString(u"caminho"_s, u"/dados/xml/entrada"_s);
        reg.writeString(u"caminhoBackup"_s, u"/dados/xml/backup"_s);
    }
    // Reaches the file at once, in the store's own key layout.
    QSettings raw(storeFile(), QSettings::IniFormat);
    // QSettings separates groups with slashes, so the backslashes of the key path appear as
    // slashes here.
    EXPECT_EQ(raw.value(u"Software/Quorvane/preferencias/NotaEntradaImportacaoXML/caminho"_s).toString(),
              u"/dados/xml/entrada"_s);

    UserSettings again(storeFile());
    ASSERT_TRUE(again.openKey(kPreferencias, false));
    EXPECT_EQ(again.readString(u"caminhoBackup"_s), u"/dados/xml/backup"_s);
    EXPECT_EQ(again.getValueNames(), QStringList({u"caminho"_s, u"caminhoBackup"_s}));
}

TEST_F(UserSettingsTest, NamesAreFoundWithoutRegardToCaseAndKeepTheirSpelling) {
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(kPreferencias, true));
    reg.writeString(u"Caminho"_s, u"a"_s);
    reg.writeString(u"CAMINHO"_s, u"b"_s); // the same value
    // The first spelling is kept and the later value wins: one entry, named Caminho, holding b.
    EXPECT_EQ(reg.getValueNames(), QStringList({u"Caminho"_s}));
    EXPECT_EQ(reg.readString(u"caminho"_s), u"b"_s);
    EXPECT_TRUE(reg.valueExists(u"cAmInHo"_s));

    reg.closeKey();
    ASSERT_TRUE(reg.openKey(u"software\\QUORVANE\\Preferencias\\notaentradaimportacaoxml"_s, false));
    EXPECT_EQ(reg.currentPath(), kPreferencias);
    // The leading backslash makes the path start at the root, although a key is open.
    EXPECT_TRUE(reg.keyExists(u"\\SOFTWARE\\quorvane"_s));
    EXPECT_EQ(reg.readString(u"CAMINHO"_s), u"b"_s);
}

TEST_F(UserSettingsTest, TypedValuesRoundTrip) {
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software\\Quorvane\\teste"_s, true));
    // Picks characters with a meaning in INI files or in QSettings: the comma splits lists, the
    // semicolon starts comments, @ marks encoded types, and quotes, = and backslash are syntax.
    const QString text = u"Ação, \"aspas\" ; @arroba = 1 \\ barra"_s;
    // The length is given because the first byte is zero and would otherwise end the data at once.
    const QByteArray binary("\x00\xFF\x10\r\n", 5);
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 59, 999));

    reg.writeString(u"texto"_s, text);
    reg.writeString(u"vazio"_s, QString());
    // The smallest 32-bit value, written as a difference because 2147483648 does not fit an int
    // before the minus is applied.
    reg.writeInteger(u"inteiro"_s, -2147483647 - 1);
    reg.writeBool(u"sim"_s, true);
    reg.writeBool(u"nao"_s, false);
    // The sum is 0.30000000000000004, which needs 17 significant digits; the exact comparison
    // below fails if fewer are stored.
    reg.writeFloat(u"real"_s, 0.1 + 0.2);
    reg.writeDateTime(u"quando"_s, when);
    reg.writeBinaryData(u"dados"_s, binary);

    // A fresh object on the same file reads what the file holds.
    UserSettings other(storeFile());
    // reg is still alive here, so its writes must have reached the file without waiting for its
    // destructor.
    ASSERT_TRUE(other.openKey(u"Software\\Quorvane\\teste"_s, false));
    EXPECT_EQ(other.readString(u"texto"_s), text);
    // An empty string is a stored value: valueExists tells it from a missing one, which readString
    // cannot.
    EXPECT_TRUE(other.valueExists(u"vazio"_s));
    EXPECT_EQ(other.readString(u"vazio"_s), QString());
    EXPECT_EQ(other.readInteger(u"inteiro"_s), -2147483647 - 1);
    EXPECT_TRUE(other.readBool(u"sim"_s));
    EXPECT_FALSE(other.readBool(u"nao"_s));
    EXPECT_EQ(other.readInteger(u"sim"_s), 1); // booleans are stored as 1/0
    EXPECT_EQ(other.readFloat(u"real"_s), 0.1 + 0.2);
    EXPECT_EQ(other.readDateTime(u"quando"_s), when);
    EXPECT_EQ(other.readBinaryData(u"dados"_s), binary);
}

TEST_F(UserSettingsTest, MissingAndMismatchedValuesRaiseTheRegistryErrors) {
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software\\Quorvane"_s, true));
    reg.writeString(u"texto"_s, u"abc"_s);
    reg.writeBinaryData(u"dados"_s, QByteArray("x"));

    // Two failures are told apart: no such value, and a value that does not fit the type asked
    // for. The lambdas hold reg by reference and run in the loop below, while it still exists.
    const struct { const char* what; std::function<void()> call; std::string message; } cases[] = {
        {"integer", [&] { reg.readInteger(u"falta"_s); }, "Failed to get data for 'falta'"},
        {"bool", [&] { reg.readBool(u"falta"_s); }, "Failed to get data for 'falta'"},
        {"float", [&] { reg.readFloat(u"falta"_s); }, "Failed to get data for 'falta'"},
        {"datetime", [&] { reg.readDateTime(u"falta"_s); }, "Failed to get data for 'falta'"},
        {"binary", [&] { reg.readBinaryData(u"falta"_s); }, "Failed to get data for 'falta'"},
        {"integer of text", [&] { reg.readInteger(u"texto"_s); }, "Invalid data type for 'texto'"},
        {"bool of text", [&] { reg.readBool(u"texto"_s); }, "Invalid data type for 'texto'"},
        {"float of text", [&] { reg.readFloat(u"texto"_s); }, "Invalid data type for 'texto'"},
        {"datetime of text", [&] { reg.readDateTime(u"texto"_s); }, "Invalid data type for 'texto'"},
        {"binary of text", [&] { reg.readBinaryData(u"texto"_s); }, "Invalid data type for 'texto'"},
        {"text of binary", [&] { reg.readString(u"dados"_s); }, "Invalid data type for 'dados'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf(c.call), c.message) << c.what;
    EXPECT_EQ(reg.readString(u"falta"_s), QString());
}

TEST_F(UserSettingsTest, DateTimeStoredAsDayNumberIsRead) {
    QSettings raw(storeFile(), QSettings::IniFormat);
    // Day 45351 counted from 30 December 1899 is 29 February 2024, and the fraction 0.75 of 24
    // hours is 18:00.
    raw.setValue(u"Software/data"_s, u"45351.75"_s);
    // Written out now, because raw stays alive while the store reads the same file.
    raw.sync();
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software"_s, false));
    EXPECT_EQ(reg.readDateTime(u"data"_s), QDateTime(QDate(2024, 2, 29), QTime(18, 0)));
}

TEST_F(UserSettingsTest, HandTypedTextWithCommasReadsWhole) {
    QFile file(storeFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // QSettings splits an unquoted value at commas into a list, so readString must give the line
    // back whole, the space after the comma included.
    file.write("[Software]\ncaminho=/dados/a, b\n");
    file.close();
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software"_s, false));
    EXPECT_EQ(reg.readString(u"caminho"_s), u"/dados/a, b"_s);
}

TEST_F(UserSettingsTest, KeysExistOnceCreatedEvenWithoutValues) {
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software\\Quorvane\\vazia"_s, true));
    EXPECT_TRUE(reg.getValueNames().isEmpty()); // the creation mark is not a value

    UserSettings other(storeFile());
    EXPECT_TRUE(other.keyExists(u"Software\\Quorvane\\vazia"_s));
    EXPECT_TRUE(other.openKey(u"Software\\Quorvane\\Vazia"_s, false));
    EXPECT_FALSE(other.hasSubKeys());
}

TEST_F(UserSettingsTest, RelativeAndAbsoluteKeyPaths) {
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software\\Quorvane"_s, true));
    ASSERT_TRUE(reg.openKey(u"preferencias\\Janela"_s, true)); // below the open key
    EXPECT_EQ(reg.currentPath(), u"Software\\Quorvane\\preferencias\\Janela"_s);
    EXPECT_FALSE(reg.openKey(u"Software"_s, false));           // there is no ...\Janela\Software
    // A failed openKey leaves the earlier key open.
    EXPECT_EQ(reg.currentPath(), u"Software\\Quorvane\\preferencias\\Janela"_s);
    ASSERT_TRUE(reg.openKey(u"\\Software"_s, false));           // from the root
    EXPECT_EQ(reg.currentPath(), u"Software"_s);
    EXPECT_EQ(reg.getKeyNames(), QStringList({u"Quorvane"_s}));
    EXPECT_TRUE(reg.hasSubKeys());
    reg.closeKey();
    EXPECT_EQ(reg.currentPath(), QString());
    EXPECT_EQ(reg.getKeyNames(), QStringList({u"Software"_s}));
}

TEST_F(UserSettingsTest, DeletesValuesAndWholeKeys) {
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software\\Quorvane\\preferencias\\A"_s, true));
    reg.writeString(u"x"_s, u"1"_s);
    reg.writeString(u"y"_s, u"2"_s);
    ASSERT_TRUE(reg.openKey(u"Sub"_s, true));
    reg.writeString(u"z"_s, u"3"_s);

    // Sub is the open key at this point, so the leading backslash is needed to get back to A.
    ASSERT_TRUE(reg.openKey(u"\\Software\\Quorvane\\preferencias\\A"_s, false));
    EXPECT_TRUE(reg.deleteValue(u"X"_s));
    EXPECT_FALSE(reg.deleteValue(u"x"_s));
    EXPECT_EQ(reg.getValueNames(), QStringList({u"y"_s}));

    reg.closeKey();
    EXPECT_FALSE(reg.deleteKey(u"Software\\Nada"_s));
    EXPECT_TRUE(reg.deleteKey(u"software\\quorvane\\preferencias\\a"_s));
    EXPECT_FALSE(reg.keyExists(u"Software\\Quorvane\\preferencias\\A"_s));
    EXPECT_FALSE(reg.keyExists(u"Software\\Quorvane\\preferencias\\A\\Sub"_s));
    EXPECT_FALSE(reg.deleteKey(QString())); // the root stays
}

TEST_F(UserSettingsTest, RefusesNamesTheStoreCannotHold) {
    UserSettings reg(storeFile());
    ASSERT_TRUE(reg.openKey(u"Software"_s, true));
    // Slash and backslash separate keys, so a value name holding one would point into another key.
    for (const QString& name : {QString(), u"a/b"_s, u"a\\b"_s, u"."_s})
        EXPECT_THROW(reg.writeString(name, u"v"_s), zelta::Exception) << name.toStdString();
    EXPECT_THROW(reg.openKey(u"Software\\a/b"_s, true), zelta::Exception);
    EXPECT_THROW(reg.writeFloat(u"f"_s, std::nan("")), zelta::Exception);
    EXPECT_THROW(reg.writeDateTime(u"d"_s, QDateTime()), zelta::Exception);
    // An empty file name is an error; it does not select the default store.
    EXPECT_THROW(UserSettings{QString()}, zelta::Exception);
}

TEST_F(UserSettingsTest, StoresInDifferentFilesDoNotSeeEachOther) {
    QTemporaryDir otherDir;
    UserSettings first(storeFile());
    UserSettings second(otherDir.filePath(u"user-settings.ini"_s));
    ASSERT_TRUE(first.openKey(kPreferencias, true));
    first.writeString(u"caminho"_s, u"/um"_s);
    EXPECT_FALSE(second.keyExists(kPreferencias));
    EXPECT_FALSE(second.openKey(kPreferencias, false));
}

TEST_F(UserSettingsTest, DefaultStoreFollowsTheEnvironmentOverride) {
    const QByteArray saved = qgetenv("ZELTA_USER_SETTINGS");
    // qgetenv returns an empty array both for an unset and for an empty variable, so this is asked
    // separately to restore the right one.
    const bool wasSet = qEnvironmentVariableIsSet("ZELTA_USER_SETTINGS");
    const QString file = dir.filePath(u"padrao/user-settings.ini"_s);
    // The environment belongs to the whole process, so the change would reach later tests if it
    // were not undone below.
    qputenv("ZELTA_USER_SETTINGS", file.toLocal8Bit());
    {
        EXPECT_EQ(UserSettings::defaultStoreFile(), file);
        UserSettings reg;
        EXPECT_EQ(reg.storeFile(), file);
        ASSERT_TRUE(reg.openKey(kPreferencias, true));
        reg.writeString(u"caminho"_s, u"/x"_s);
    }
    EXPECT_TRUE(QFile::exists(file)); // the folder is made as needed
    if (wasSet)
        qputenv("ZELTA_USER_SETTINGS", saved);
    else
        qunsetenv("ZELTA_USER_SETTINGS");
    // If the variable was set from outside, defaultStoreFile follows it and the usual ending
    // cannot be expected.
    EXPECT_TRUE(UserSettings::defaultStoreFile().endsWith(u"/zelta/user-settings.ini"_s) || wasSet);
}
