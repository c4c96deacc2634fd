/*
 * Runs IniFile against real files in a temporary folder and compares the raw bytes on disk as well
 * as the values read back. A test seeds a file with writeBytes where it needs one, loads it,
 * changes it and checks the result with readBytes. Without a mode argument each change reaches the
 * disk at once; Mode::Buffered holds changes until updateFile. Encoding, byte order mark, line
 * endings and untouched formatting are followed through load and save, and the last test covers
 * failures thrown as zelta::Exception.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelta::core;
using namespace Qt::StringLiterals;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with an empty folder
    // that goes away with it.
    QTemporaryDir dir;

    QString path(const QString& name = u"eDOC.ini"_s) const { return dir.filePath(name); }

    // A failed ASSERT_TRUE leaves only this helper, not the calling test. The QFile destructor
    // closes the file, so the bytes are on disk once the helper returns.
    void writeBytes(const QString& file, const QByteArray& bytes) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // An unreadable file and an empty one both give an empty array, so either fails a comparison
    // with expected content.
    QByteArray readBytes(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(IniFileTest, MissingFileIsEmptyAndCreatedByTheFirstWrite) {
    IniFile ini(path());
    EXPECT_TRUE(ini.readSections().isEmpty());
    EXPECT_EQ(ini.readString(u"NFe"_s, u"Printer"_s, u"nenhuma"_s), u"nenhuma"_s);
    // Neither constructing nor reading may create the file; only the write below does, with CRLF
    // line ends.
    EXPECT_FALSE(QFile::exists(path()));

    ini.writeString(u"NFe"_s, u"Printer"_s, u"Impressora Fiscal"_s);
    EXPECT_EQ(readBytes(path()), QByteArray("[NFe]\r\nPrinter=Impressora Fiscal\r\n"));
    EXPECT_FALSE(ini.isModified());
}

TEST_F(IniFileTest, NewFilesAreWindows1252) {
    IniFile ini(path());
    ini.writeString(u"NFe"_s, u"Printer"_s, u"Ação – Sala 2ª"_s);
    EXPECT_EQ(ini.encoding(), Encoding::Windows1252);
    // The dash is the telling byte: 0x96 is an en dash in Windows-1252 but a control code in
    // Latin-1.
    EXPECT_EQ(readBytes(path()), QByteArray("[NFe]\r\nPrinter=A\xE7\xE3o \x96 Sala 2\xAA\r\n"));
    // Lower-case names find what was written as NFe and Printer, so lookup ignores case.
    EXPECT_EQ(IniFile(path()).readString(u"nfe"_s, u"printer"_s), u"Ação – Sala 2ª"_s);
}

TEST_F(IniFileTest, KeepsTheEncodingItWasReadIn) {
    // Plain ASCII bytes are valid in several encodings; that row fixes Windows-1252 as the answer
    // when nothing decides.
    const struct {
        const char* name;
        QByteArray bytes;
        Encoding encoding;
        bool bom;
    } cases[] = {
        {"cp1252", QByteArray("[S]\nNome=Jo\xE3o\n"), Encoding::Windows1252, false},
        {"ascii", QByteArray("[S]\nNome=Joao\n"), Encoding::Windows1252, false},
        {"utf8", QByteArray("[S]\nNome=Jo\xC3\xA3o\n"), Encoding::Utf8, false},
        {"utf8bom", QByteArray("\xEF\xBB\xBF[S]\nNome=Jo\xC3\xA3o\n"), Encoding::Utf8, true},
        {"utf16le", QByteArray("\xFF\xFE", 2) + encode(u"[S]\nNome=João\n"_s, Encoding::Utf16LE), Encoding::Utf16LE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + u".ini"_s);
        writeBytes(file, c.bytes);
        IniFile ini(file);
        EXPECT_EQ(ini.encoding(), c.encoding);
        EXPECT_EQ(ini.hasByteOrderMark(), c.bom);
        // The added ã makes the saved bytes reveal their encoding. In the ascii row it becomes
        // 0xE3 followed by "o", which is not valid UTF-8, so detection still lands on
        // Windows-1252.
        ini.writeString(u"S"_s, u"Cidade"_s, u"São Paulo"_s);

        const QByteArray saved = readBytes(file);
        EXPECT_EQ(saved.startsWith(byteOrderMark(c.encoding)) && c.bom, c.bom);
        EXPECT_EQ(decodeDetecting(saved).encoding, c.encoding);
        IniFile again(file);
        // Two letters are compared because the ascii row holds Joao and the others João.
        EXPECT_EQ(again.readString(u"S"_s, u"Nome"_s).left(2), u"Jo"_s);
        EXPECT_EQ(again.readString(u"S"_s, u"Cidade"_s), u"São Paulo"_s);
    }
}

TEST_F(IniFileTest, TextWindows1252CannotHoldSwitchesToUtf8WithMark) {
    IniFile ini(path());
    // Windows-1252 has ó but neither Ł nor ź, so the whole file changes encoding rather than
    // losing letters.
    ini.writeString(u"S"_s, u"Cidade"_s, u"Łódź"_s);
    EXPECT_EQ(ini.encoding(), Encoding::Utf8);
    EXPECT_TRUE(ini.hasByteOrderMark());
    EXPECT_TRUE(readBytes(path()).startsWith(QByteArray("\xEF\xBB\xBF")));
    EXPECT_EQ(IniFile(path()).readString(u"S"_s, u"Cidade"_s), u"Łódź"_s);
}

TEST_F(IniFileTest, ChosenEncodingIsUsedOnSave) {
    IniFile ini(path(), IniFile::Mode::Buffered);
    ini.setEncoding(Encoding::Latin1, true); // 8-bit encodings have no mark
    ini.writeString(u"S"_s, u"K"_s, u"ç"_s);
    ini.updateFile();
    EXPECT_EQ(readBytes(path()), QByteArray("[S]\r\nK=\xE7\r\n"));
    // No key changes here: the new encoding alone must make updateFile rewrite the file, turning ç
    // from E7 into C3 A7.
    ini.setEncoding(Encoding::Utf8, true);
    ini.updateFile();
    EXPECT_EQ(readBytes(path()), QByteArray("\xEF\xBB\xBF[S]\r\nK=\xC3\xA7\r\n"));
}

TEST_F(IniFileTest, BufferedModeWritesOnlyOnUpdateFile) {
    writeBytes(path(), "[NFe]\r\nPrinter=A\r\n");
    IniFile ini(path(), IniFile::Mode::Buffered);
    ini.writeString(u"NFe"_s, u"Printer"_s, u"B"_s);
    // Erasing a section that does not exist leaves the rest of the content alone.
    ini.eraseSection(u"Outra"_s);
    EXPECT_TRUE(ini.isModified());
    EXPECT_EQ(readBytes(path()), QByteArray("[NFe]\r\nPrinter=A\r\n"));
    ini.updateFile();
    EXPECT_FALSE(ini.isModified());
    EXPECT_EQ(readBytes(path()), QByteArray("[NFe]\r\nPrinter=B\r\n"));
}

TEST_F(IniFileTest, WriteThroughSavesEveryKindOfChange) {
    // The seed uses bare LF, and the saves below must keep it instead of the CRLF given to new
    // files.
    writeBytes(path(), "[A]\nk=1\nj=2\n[B]\nx=1\n");
    IniFile ini(path());
    ini.deleteKey(u"A"_s, u"j"_s);
    EXPECT_EQ(readBytes(path()), QByteArray("[A]\nk=1\n[B]\nx=1\n"));
    ini.eraseSection(u"B"_s);
    EXPECT_EQ(readBytes(path()), QByteArray("[A]\nk=1\n"));
    ini.setText(u"[C]\ny=2\n"_s);
    EXPECT_EQ(readBytes(path()), QByteArray("[C]\ny=2\n"));
}

TEST_F(IniFileTest, ReloadDropsUnsavedChanges) {
    writeBytes(path(), "[NFe]\r\nNumeroTentativas=2\r\n");
    IniFile ini(path(), IniFile::Mode::Buffered);
    ini.writeInteger(u"NFe"_s, u"NumeroTentativas"_s, 9);
    ini.reload();
    EXPECT_EQ(ini.readInteger(u"NFe"_s, u"NumeroTentativas"_s), 2);
    EXPECT_FALSE(ini.isModified());
}

TEST_F(IniFileTest, UnchangedFileIsWrittenBackByteForByte) {
    // The literal is split after \xE7 because the next letter, a, is a hex digit and would extend
    // the escape. The missing final line end, the blank line and the spaces around = must all
    // survive.
    const QByteArray original("; cabe\xE7" "alho\r\n\r\n[NFe]\r\nIntervaloConsulta = 5000\r\n; fim");
    writeBytes(path(), original);
    IniFile ini(path(), IniFile::Mode::Buffered);
    ini.updateFile();
    EXPECT_EQ(readBytes(path()), original);
}

TEST_F(IniFileTest, FailuresNameTheFile) {
    EXPECT_THROW(IniFile{QString()}, zelta::Exception);
    EXPECT_THROW(IniFile{dir.path()}, zelta::Exception); // a folder is not readable as a file

    // The parent folders do not exist. Construction still succeeds, as for any missing file, and
    // the error appears at the first write.
    const QString unreachable = dir.filePath(u"nao/existe/eDOC.ini"_s);
    IniFile ini(unreachable);
    try {
        ini.writeString(u"NFe"_s, u"Printer"_s, u"x"_s);
        FAIL() << "no exception";
    } catch (const zelta::Exception& e) {
        EXPECT_TRUE(e.message().startsWith(u"Unable to write to "_s + unreachable)) << e.what();
    }
}
