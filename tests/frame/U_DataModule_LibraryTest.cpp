/*
 * Checks the data module: the statements it runs after connecting, its design-time connection
 * parameters, its style sheets and the grid's translations. Most connection tests let Database1
 * adopt a RecordingConnection, call the after-connect handler by hand and read back the recorded
 * SQL. The role password comes from the environment, so a ScopedEnv has to set it before the
 * handler runs.
 */
#include "frame/U_DataModule_Library.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Translation.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/RecordingConnection.h"
#include "tests/frame/ScopedEnv.h"

#include <QFile>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

class DataModule : public ::testing::Test {
protected:
    // A new fixture is built for every test, so parameters, recorded statements and translations
    // do not carry over.
    TDataModule_Library modulo;
    RecordingConnection conexao;
};

TEST_F(DataModule, AfterConnectRunsRoleNlsAndCompanyInThatOrder) {
    ScopedEnv role("ZELTA_ROLE_PASSWORD", "Segredo_01");
    modulo.Database1.setParams({QStringLiteral("USER NAME=OPERADOR"), QStringLiteral("DEFAULT COMPANY=7")});
    modulo.Database1.adopt(&conexao);
    modulo.Database1AfterConnect(modulo.Database1);
    // The exact list shows that adopting the connection adds no statement of its own. A password
    // that is a plain name goes in without quotes.
    ASSERT_EQ(conexao.texts(), QStringList({QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY Segredo_01"),
                                            QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"),
                                            QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;")}));
    // The company travels as a bound parameter, so its value is not part of the SQL text.
    ASSERT_EQ(conexao.statements[2].params.size(), 1);
    EXPECT_EQ(conexao.statements[2].params[0].name, QStringLiteral("empresa"));
    EXPECT_EQ(conexao.statements[2].params[0].value.toDouble(), 7.0);
}

TEST_F(DataModule, AfterConnectTakesCompanyOneWhenAbsentOrNotANumber) {
    ScopedEnv role("ZELTA_ROLE_PASSWORD", "x");
    modulo.Database1.adopt(&conexao);
    // Covers a missing parameter and one that is not a number; both must fall back to company 1.
    for (const QStringList& params : {QStringList(), QStringList{QStringLiteral("DEFAULT COMPANY=matriz")}}) {
        // Without clearing, the second pass would append to the first and index 2 would still be
        // the earlier pass's statement.
        conexao.statements.clear();
        modulo.Database1.setParams(params);
        modulo.Database1AfterConnect(modulo.Database1);
        ASSERT_EQ(conexao.statements.size(), 3);
        EXPECT_EQ(conexao.statements[2].params[0].value.toDouble(), 1.0);
    }
}

TEST_F(DataModule, AfterConnectStopsAtAFailingStatementAndNeverShowsThePassword) {
    ScopedEnv role("ZELTA_ROLE_PASSWORD", "Segredo_01");
    conexao.failOn = QStringLiteral("SET ROLE");
    // The simulated server error repeats the password, so the test can tell whether the handler
    // removes it before passing the error on.
    conexao.failure = QStringLiteral("ORA-01979: missing or invalid password for role 'ZELTA_USER' (Segredo_01)");
    modulo.Database1.adopt(&conexao);
    try {
        modulo.Database1AfterConnect(modulo.Database1);
        ADD_FAILURE() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("Segredo_01")));
        // Only the password may go; the error code at the start has to survive for whoever reads
        // the message.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-01979")));
    }
    // The failing statement is itself recorded, so a count of 1 means that neither the NLS nor the
    // company call followed it.
    EXPECT_EQ(conexao.statements.size(), 1);
}

TEST_F(DataModule, AfterConnectWithoutARolePasswordRunsNothing) {
    ScopedEnv role("ZELTA_ROLE_PASSWORD", nullptr);
    modulo.Database1.adopt(&conexao);
    // The missing password must be noticed before any SQL is sent, not left for the server to
    // reject.
    EXPECT_THROW(modulo.Database1AfterConnect(modulo.Database1), Exception);
    EXPECT_TRUE(conexao.statements.isEmpty());
}

TEST_F(DataModule, RolePasswordThatIsNoPlainNameIsQuotedAndAQuoteIsRefused) {
    modulo.Database1.adopt(&conexao);
    {
        // The space and the @ rule out a plain name, so the password is put in double quotes. The
        // inner block ends this value's scope before the next one is set.
        ScopedEnv role("ZELTA_ROLE_PASSWORD", "s3nh@ forte");
        modulo.Database1AfterConnect(modulo.Database1);
        EXPECT_EQ(conexao.statements.at(0).sql, QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY \"s3nh@ forte\""));
    }
    conexao.statements.clear();
    // A double quote would close the quoted name and turn the rest into SQL, so the handler throws
    // before it runs a statement.
    ScopedEnv role("ZELTA_ROLE_PASSWORD", "a\"; DROP USER X; --");
    EXPECT_THROW(modulo.Database1AfterConnect(modulo.Database1), Exception);
    EXPECT_TRUE(conexao.statements.isEmpty());
}

TEST_F(DataModule, DesignTimeParametersTakeServerAndCredentialsFromTheDeployment) {
    {
        // Both variables are removed first, so credentials set on the machine that runs the tests
        // cannot change the result.
        ScopedEnv user("ZELTA_DB_USER_NAME", nullptr);
        ScopedEnv password("ZELTA_DB_PASSWORD", nullptr);
        const QStringList lines = TDataModule_Library::ParametrosProjeto();
        EXPECT_TRUE(lines.contains(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
        EXPECT_EQ(lines.last(), QStringLiteral("DEFAULT COMPANY=1"));
        for (const QString& line : lines) EXPECT_FALSE(line.startsWith(QStringLiteral("PASSWORD=")));
    }
    // The function is called again after the change, so it must read the environment on each call
    // rather than keep its first result.
    ScopedEnv user("ZELTA_DB_USER_NAME", "DESENV");
    EXPECT_TRUE(TDataModule_Library::ParametrosProjeto().contains(QStringLiteral("USER NAME=DESENV")));
}

TEST_F(DataModule, SetEmpresaSetsTheSessionsCompany) {
    TestDatabase db;
    // Uses the fixture database instead of the recorder, so the company can be read back through
    // the same connection that set it.
    modulo.Database1.adopt(&db.connection());
    modulo.SetEmpresa(3);
    EXPECT_EQ(db.value(QStringLiteral("SELECT ZELTA.PKG_ZELTA.GET_EMPRESA FROM DUAL")).toInt(), 3);
}

TEST_F(DataModule, StartsInPortugueseWithTheWindowsStandardSheets) {
    EXPECT_EQ(modulo.siLangDispatcher_Main->activeLanguage(), 1);
    EXPECT_EQ(modulo.Default.caption, QStringLiteral("Windows Standard"));
    EXPECT_FALSE(modulo.Default.banded);
    EXPECT_TRUE(modulo.Default2.banded);
    EXPECT_EQ(modulo.Default.style(QStringLiteral("ContentEven")).color, QColor(241, 240, 237));
    EXPECT_EQ(modulo.Default.style(QStringLiteral("Selection")).textColor, QColor(Qt::white));
    // The plain sheet names no font for band headers; the banded one below sets Tahoma 10.
    EXPECT_EQ(modulo.Default.style(QStringLiteral("BandHeader")).fontName, QString());
    const TcxStyle band = modulo.Default2.style(QStringLiteral("BandHeader"));
    EXPECT_EQ(band.fontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(band.fontSize, 10);
    EXPECT_EQ(band.color, QColor(212, 208, 200));
}

TEST_F(DataModule, GridTranslationFileWithOneSectionIsUsed) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Portugues (Brasil)]\r\ncxSGridNoDataInfo=Nenhum registro\r\n");
    // Closing flushes the buffered text, so the loader finds the complete file.
    file.close();
    modulo.CarregaTraducaoGrade(dir.path());
    EXPECT_TRUE(modulo.cxLocalizer.Active());
    // Index 1 stands for the file's single section; with no languages loaded the index stays at 0.
    EXPECT_EQ(modulo.cxLocalizer.LanguageIndex(), 1);
    EXPECT_EQ(modulo.cxLocalizer.Languages(), QStringList{QStringLiteral("Portugues (Brasil)")});
    EXPECT_EQ(modulo.cxLocalizer.Translate(QStringLiteral("cxSGridNoDataInfo"), QStringLiteral("<No data>")),
              QStringLiteral("Nenhum registro"));
    // A key the file lacks returns the text passed as second argument.
    EXPECT_EQ(modulo.cxLocalizer.Translate(QStringLiteral("cxSOther"), QStringLiteral("Other")), QStringLiteral("Other"));
}

TEST_F(DataModule, MissingGridTranslationFileLeavesTheLocaliserOff) {
    QTemporaryDir dir;
    // The directory is empty, and the missing file must not raise an error.
    modulo.CarregaTraducaoGrade(dir.path());
    EXPECT_FALSE(modulo.cxLocalizer.Active());
    EXPECT_EQ(modulo.cxLocalizer.Translate(QStringLiteral("cxSGridNoDataInfo"), QStringLiteral("<No data>")),
              QStringLiteral("<No data>"));
}

TEST_F(DataModule, GridStyleOfTheSheetsIsTheWindowsStandardLook) {
    const ui::GridStyleSheet expected = ui::GridStyleSheet::windowsStandard();
    for (const ui::GridStyleSheet& sheet : {modulo.Default.gridStyleSheet(), modulo.Default2.gridStyleSheet()}) {
        EXPECT_EQ(sheet.font, expected.font);
        EXPECT_EQ(sheet.content, expected.content);
        EXPECT_EQ(sheet.contentEven, expected.contentEven);
        EXPECT_EQ(sheet.contentText, expected.contentText);
        EXPECT_EQ(sheet.selection, expected.selection);
        EXPECT_EQ(sheet.selectionText, expected.selectionText);
        EXPECT_EQ(sheet.footer, expected.footer);
        EXPECT_EQ(sheet.header, expected.header);
        // The group colour is compared with clGray directly, not with the reference sheet as the
        // others are.
        EXPECT_EQ(sheet.group, ui::colors::clGray);
        EXPECT_EQ(sheet.groupText, expected.groupText);
        EXPECT_EQ(sheet.bandHeader, expected.bandHeader);
        EXPECT_EQ(sheet.bandFont, expected.bandFont);
    }
}

TEST(TcxLocalizer, LanguageIndexIsClampedToTheFilesLanguages) {
    TcxLocalizer localizer;
    // No file is loaded, so there are no languages and both 1 and -3 end up at 0.
    localizer.setLanguageIndex(1);
    EXPECT_EQ(localizer.LanguageIndex(), 0);
    localizer.setLanguageIndex(-3);
    EXPECT_EQ(localizer.LanguageIndex(), 0);
}

} // namespace
} // namespace zelta::test
