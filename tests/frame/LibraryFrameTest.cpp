#include "frame/C_Form5.h"
#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Translation.h"
#include "server/StandIns.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/RecordingConnection.h"
#include "tests/frame/ScopedEnv.h"

#include <QPointer>

namespace zelta::test {
namespace {

class DBSyncTest : public FrameTest {
protected:
    DBSyncTest() { bindOnSetUp = false; }

    QStringList sessionNames() {
        QStringList names;
        for (const QVariantList& row : db.rows(QStringLiteral("SELECT NAME FROM ZELTA.ZELTA_SESSION ORDER BY NAME")))
            names << row.value(0).toString();
        return names;
    }
};

TEST_F(DBSyncTest, StartUpCreatesErrorFormDataModuleAndShortDateFormat) {
    core::FormatSettings::current().shortDateFormat = QStringLiteral("yyyy-mm-dd");
    FinalizaBiblioteca();
    IniciaBiblioteca();
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_TRUE(Application->forms().contains(F_Erro));
    EXPECT_EQ(DataModule_Library->Database1.databaseName(), QStringLiteral("Data_Base"));
    EXPECT_FALSE(DataModule_Library->Database1.connected());
    EXPECT_EQ(core::FormatSettings::current().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
}

QStringList registrosFeitos;
void registraA() { registrosFeitos << QStringLiteral("A"); }
void registraB() { registrosFeitos << QStringLiteral("B"); }

TEST_F(DBSyncTest, StartUpRunsTheLibrarysRegistrationsOnceInTheirOrder) {
    static const RegistroBiblioteca registros[] = {{"segundo", &registraB}, {"primeiro", &registraA}};
    FinalizaBiblioteca();
    CarregaBiblioteca(QStringLiteral("teste"), {}, registros);
    registrosFeitos.clear();
    IniciaBiblioteca();
    IniciaBiblioteca();
    EXPECT_EQ(registrosFeitos, QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(NomesRegistros(), QStringList({QStringLiteral("segundo"), QStringLiteral("primeiro")}));
    CarregaBiblioteca(QStringLiteral("teste"), {});
}

TEST_F(DBSyncTest, ReadsBdeRowsInOrderAsParametersAndDeletesThem) {
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 3);
    addSessionRow(QStringLiteral("*BDE*USER NAME"), QStringLiteral("OPERADOR"), 1);
    addSessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2"), 2);
    addSessionRow(QStringLiteral("HOST*STATE"), QStringLiteral("x"), 4);
    bind();
    EXPECT_EQ(DataModule_Library->Database1.params(),
              QStringList({QStringLiteral("USER NAME=OPERADOR"), QStringLiteral("DEFAULT COMPANY=2"),
                           QStringLiteral("LANGUAGE=3")}));
    EXPECT_EQ(sessionNames(), QStringList{QStringLiteral("HOST*STATE")});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
    EXPECT_TRUE(DataModule_Library->Database1.connected());
    EXPECT_EQ(&DataModule_Library->Database1.connection(), &db.connection());
}

TEST_F(DBSyncTest, WithoutBdeRowsParametersAreEmptyLanguageIsOneAndOtherRowsStay) {
    addSessionRow(QStringLiteral("OTHER"), QStringLiteral("kept"), 1);
    addSessionRow(QStringLiteral("LANGUAGE"), QStringLiteral("2"), 2);  // no prefix: not the library's
    bind();
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    EXPECT_EQ(sessionNames(), QStringList({QStringLiteral("LANGUAGE"), QStringLiteral("OTHER")}));
}

TEST_F(DBSyncTest, LanguageThatIsNoIntegerSelectsLanguageOne) {
    for (const QString& value : {QStringLiteral("Português"), QStringLiteral("2,5"), QString()}) {
        SCOPED_TRACE(value.toStdString());
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
        addSessionRow(QStringLiteral("*BDE*LANGUAGE"), value, 1);
        bind();
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    }
}

TEST_F(DBSyncTest, PrefixIsRemovedWhereverItStandsAndNullValueGivesEmptyText) {
    addSessionRow(QStringLiteral("*BDE*SERVER*BDE* NAME"), QString(), 1);
    bind();
    EXPECT_EQ(DataModule_Library->Database1.params(), QStringList{QStringLiteral("SERVER NAME=")});
}

TEST_F(DBSyncTest, AdoptingTheHandleRunsNoConnectStatements) {
    // The host's session is on company 2; the library's lines name company 3.
    db::Params p = params({{QStringLiteral("e"), 2}});
    db.run(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:e); END;"), p);
    addSessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("3"), 1);
    bind();
    EXPECT_EQ(EmpresaAtual(), 2);
}

TEST_F(DBSyncTest, CanBeCalledAgainAndRepeatsEveryStep) {
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    bind();
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    bind();
    EXPECT_EQ(DataModule_Library->Database1.params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
    EXPECT_TRUE(sessionNames().isEmpty());
}

TEST_F(DBSyncTest, WithoutAHandleFailsToTheHost) {
    EXPECT_THROW(BibliotecaDBSync(nullptr), db::DatabaseError);
}

TEST_F(DBSyncTest, InstallsTheErrorFormAsExceptionHandler) {
    bind();
    runner.expectForm<TF_Erro>([](TF_Erro& form) {
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Cliente sem limite de crédito."));
        form.SpeedButton1->click();
    });
    Application->handleException(
        nullptr, std::make_exception_ptr(db::DatabaseError(
                     QStringLiteral("ORA-20001: Cliente sem limite de crédito.\nORA-06512: at line 1"))));
}

TEST_F(DBSyncTest, LibExitFreesErrorFormAndDataModuleAndClearsTheirReferences) {
    bind();
    QPointer<TF_Erro> erro = F_Erro;
    BibliotecaLibExit();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(erro.isNull());
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
}

TEST_F(DBSyncTest, AfterLibExitIsRefusedWithTheFinishedMessageAndTouchesNothing) {
    bind();
    BibliotecaLibExit();
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    try {
        bind();
        ADD_FAILURE() << "DBSync after LibExit went through";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A biblioteca "))) << e.what();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" já foi finalizada."))) << e.what();
    }
    EXPECT_EQ(sessionNames(), QStringList{QStringLiteral("*BDE*LANGUAGE")});
    EXPECT_EQ(DataModule_Library, nullptr);
}

TEST_F(DBSyncTest, WithoutDBSyncAnEntryOpensItsOwnConnectionAndRunsAfterConnect) {
    ScopedEnv role("ZELTA_ROLE_PASSWORD", "Papel_2024");
    RecordingConnection* opened = nullptr;
    QStringList lines;
    db::setConnectionFactory([&](const QStringList& params) -> std::unique_ptr<db::Connection> {
        auto c = std::make_unique<RecordingConnection>();
        opened = c.get();
        lines = params;
        return c;
    });
    GaranteConexaoBiblioteca();
    GaranteConexaoBiblioteca();  // once connected, nothing more
    db::setConnectionFactory({});
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(lines, TDataModule_Library::ParametrosProjeto());
    EXPECT_EQ(opened->texts(), QStringList({QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY Papel_2024"),
                                           QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"),
                                           QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;")}));
    // DBSync later puts the host's session in its place, without connect statements.
    bind();
    EXPECT_EQ(&DataModule_Library->Database1.connection(), &db.connection());
}

TEST_F(DBSyncTest, BoundLibraryNeedsNoConnectionOfItsOwn) {
    bind();
    db::setConnectionFactory([](const QStringList&) -> std::unique_ptr<db::Connection> {
        ADD_FAILURE() << "a connection was opened although the library is bound";
        return std::make_unique<RecordingConnection>();
    });
    GaranteConexaoBiblioteca();
    db::setConnectionFactory({});
    EXPECT_EQ(&DataModule_Library->Database1.connection(), &db.connection());
}

// --- Entry windows: the clock check ------------------------------------------------

struct ClockCase {
    const char* name;
    qint64 offsetSeconds;  // local clock minus server clock
    bool shown;
};

class ShowLibraryFormClock : public FrameTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ShowLibraryFormClock, ModalShowsWithinThreeHoursElseWarnsAndFreesTheFormUnseen) {
    const QDateTime server(QDate(2024, 3, 15), QTime(10, 17, 33));
    db.setClock(server);
    QPointer<TF_Single_Form5> form = Application->createForm<TF_Single_Form5>();
    if (GetParam().shown)
        runner.expectForm<TF_Single_Form5>([](TF_Single_Form5& f) { f.B_Sair->click(); });
    else
        dialogs.expect(QStringLiteral("Data/hora do servidor é muito diferente do computador local."))
            .type(ui::mtWarning)
            .buttons(ui::mbOK);
    ShowLibraryForm(form, true, [&] { return server.addSecs(GetParam().offsetSeconds); });
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(runner.shown().size(), GetParam().shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, ShowLibraryFormClock,
    ::testing::Values(ClockCase{"Same", 0, true}, ClockCase{"ThreeHoursAhead", 3 * 3600, true},
                      ClockCase{"ThreeHoursBehind", -3 * 3600, true},
                      ClockCase{"ThreeHoursAndOneSecondAhead", 3 * 3600 + 1, false},
                      ClockCase{"ThreeHoursAndOneSecondBehind", -3 * 3600 - 1, false},
                      ClockCase{"OneDayBehind", -86400, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ShowLibraryForm_ModelessReadsBothClocksButNeverCompares) {
    db.setClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    auto* form = Application->createForm<TF_Single_Form5>();
    int localReads = 0;
    ShowLibraryForm(form, false, [&] {
        ++localReads;
        return QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    });
    EXPECT_EQ(localReads, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Application->forms().contains(form));
}

TEST_F(FrameTest, ShowLibraryForm_ModelessFailsWhenTheServerClockCannotBeRead) {
    BibliotecaLibExit();  // no data module, no database: the server clock cannot be read
    auto* form = Application->createForm<TF_Single_Form5>();
    EXPECT_THROW(ShowLibraryForm(form, false), db::DatabaseError);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FrameTest, ShowLibraryForm_TwoModelessCallsGiveTwoLiveForms) {
    QPointer<TF_Single_Form5> reference;
    for (int i = 0; i < 2; ++i) {
        reference = Application->createForm<TF_Single_Form5>();
        ShowLibraryForm(reference, false);
    }
    QList<TF_Single_Form5*> shown;
    for (QWidget* w : Application->forms())
        if (auto* f = qobject_cast<TF_Single_Form5*>(w); f && f->isVisible()) shown << f;
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(reference.data(), shown.last());
}

// --- Export table ----------------------------------------------------------------------

void exportA() {}
void exportB() {}

TEST(LibraryExports, FoundByExactNameOnly) {
    static const ExportacaoBiblioteca table[] = {ZELTA_EXPORT_ENTRY(exportA), ZELTA_EXPORT_ENTRY(exportB)};
    CarregaBiblioteca(QStringLiteral("teste"), table);
    EXPECT_EQ(EnderecoExportacao(QStringLiteral("exportB")), reinterpret_cast<void*>(&exportB));
    EXPECT_EQ(EnderecoExportacao(QStringLiteral("ExportB")), nullptr);
    EXPECT_EQ(EnderecoExportacao(QStringLiteral("exportC")), nullptr);
    EXPECT_EQ(NomesExportacoes(), QStringList({QStringLiteral("exportA"), QStringLiteral("exportB")}));
    CarregaBiblioteca(QStringLiteral("teste"), {});
}

} // namespace
} // namespace zelta::test
