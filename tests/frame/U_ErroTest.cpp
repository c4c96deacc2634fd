/*
 * Follows an error from F_Erro->Translate to the screen. An ordinary message opens TF_Erro with
 * the translated text in Memo1 and the original in sMensagemTecnica. A message containing
 * CTB_ONLINE takes the accounting path instead: one procedure fills the inconsistency table, a
 * window lists the rows if there are any, and another procedure is called to clear. Windows are
 * modal, so a test registers its handler with runner.expectForm before it calls Translate, and the
 * handler checks the open form and then closes it.
 */
#include "frame/U_Erro.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "tests/frame/FrameFixture.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"

#include <QApplication>
#include <QPointer>

namespace zelta::test {
namespace {

using db::oracompat::Routine;

// --- The translated message --------------------------------------------------------------

using ErrorForm = FrameTest;

TEST_F(ErrorForm, ShowsTheServerTranslationAndKeepsTheMessageAsTechnical) {
    const QString message = QStringLiteral("ORA-20010: Nota fiscal já transmitida.\nORA-06512: at \"ZELTA_NFE.PKG\", line 7");
    runner.expectForm<TF_Erro>([&](TF_Erro& form) {
        // The translation drops both the ORA-20010 prefix and the ORA-06512 line that follows; the
        // technical text keeps the two.
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Nota fiscal já transmitida."));
        EXPECT_EQ(form.sMensagemTecnica, message);
        click(form, QStringLiteral("SpeedButton1"));
        EXPECT_EQ(form.modalResult(), ui::mrOk);
    });
    F_Erro->Translate(nullptr, db::DatabaseError(message));
    EXPECT_EQ(runner.shown().size(), 1);
}

// A session whose translation package is missing or fails (a server without
// it, a data source that runs none) still shows the error it was given.
TEST_F(ErrorForm, AFailingTranslationShowsTheMessageAsItCame) {
    // Takes the name of the translation function, so that the form's own call to it raises an
    // error while another error is being reported.
    Routine falha;
    falha.name = QStringLiteral("ZELTA.PKG_ERRO.MENSAGEM_ERRO");
    falha.kind = Routine::Function;
    falha.params = {db::oracompat::RoutineParam{QStringLiteral("P_MENSAGEM"), db::ParamDirection::In,
                                                db::oracompat::SqlType::text()}};
    falha.returnType = db::oracompat::SqlType::text(4000);
    falha.body = [](db::oracompat::RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-04063: package body \"ZELTA.PKG_ERRO\" has errors"), 4063);
    };
    db.routines().add(falha);
    const QString message = QStringLiteral("ORA-00001: unique constraint (ZELTA_VEN.PK_PEDIDO) violated");
    runner.expectForm<TF_Erro>([&](TF_Erro& form) {
        EXPECT_EQ(form.Memo1->toPlainText(), message);
        EXPECT_EQ(form.sMensagemTecnica, message);
        form.SpeedButton1->click();
    });
    // The translation's failure must not escape or replace the first error. With no translation to
    // show, the message appears whole, ORA prefix included.
    EXPECT_NO_THROW(F_Erro->Translate(nullptr, db::DatabaseError(message)));
    EXPECT_EQ(runner.shown().size(), 1);
}

TEST_F(ErrorForm, LowerCaseAccountingMarkerIsAnOrdinaryMessage) {
    runner.expectForm<TF_Erro>([](TF_Erro& form) {
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("falha ctb_online"));
        form.SpeedButton1->click();
    });
    // The marker is matched by case, so this text opens the error form. It is also a plain
    // Exception, which shows that Translate does not need a database error.
    F_Erro->Translate(nullptr, Exception(QStringLiteral("falha ctb_online")));
}

TEST_F(ErrorForm, CopyingTechnicalInformationPutsShownTextFirstAndTechnicalLast) {
    runner.expectForm<TF_Erro>([](TF_Erro& form) {
        click(form, QStringLiteral("Copiarinformaestcnicas1"));
        form.Fechar1->trigger();
    });
    F_Erro->Translate(nullptr, db::DatabaseError(QStringLiteral("ORA-20001: Cliente bloqueado.")));
    // The clipboard is read after the form has closed. The shown part has lost its ORA-20001
    // prefix, and the technical part still has it.
    EXPECT_EQ(ui::Clipboard::text(), QStringLiteral("****** Mensagem Exibida ******\n"
                                                    "Cliente bloqueado.\n"
                                                    "\n"
                                                    "****** Mensagem Técnica ******\n"
                                                    "ORA-20001: Cliente bloqueado."));
}

TEST_F(ErrorForm, EnterOnTheMessageClosesTheForm) {
    runner.expectForm<TF_Erro>([](TF_Erro& form) {
        // The memo gets the focus first, because the case tested is Return pressed while the
        // message has it.
        form.Memo1->setFocus();
        pressKey(form, Qt::Key_Return);
        EXPECT_EQ(form.modalResult(), ui::mrOk);
    });
    F_Erro->Translate(nullptr, db::DatabaseError(QStringLiteral("ORA-20001: Teste.")));
}

TEST_F(ErrorForm, IsReusedAndKeepsTheLastMessage) {
    for (const char* text : {"ORA-20001: Primeira.", "ORA-20002: Segunda."}) {
        // One expectation is registered for each Translate call, since each opens the form once.
        runner.expectForm<TF_Erro>([](TF_Erro& form) { form.SpeedButton1->click(); });
        F_Erro->Translate(nullptr, db::DatabaseError(QString::fromUtf8(text)));
    }
    // The form object outlives its closing, so it can still be read here. The second message must
    // replace the first, not be added to it.
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), QStringLiteral("Segunda."));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-20002: Segunda."));
}

// --- The accounting path ----------------------------------------------------------------

class AccountingPath : public FrameTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the lines below already use the database it provides.
        FrameTest::SetUp();
        // A fixed clock makes SYSDATE, and with it the period text 15/03/2024, the same on every
        // run.
        db.setClock(QDateTime(QDate(2024, 3, 15), QTime(14, 5)));
        // Writes the rows of pending when it is called, not when it is registered, so a test can
        // fill the list after SetUp.
        addProcedure(QStringLiteral("GRAVA_INCONSISTENCIA"), [this](db::Connection& c) {
            ++gravaCalls;
            for (const auto& row : pending) {
                db::Params p = params({{QStringLiteral("d"), row.first}, {QStringLiteral("e"), row.second}});
                // The day offset is subtracted from SYSDATE, so a row with 2 is dated 13/03/2024.
                c.execute(QStringLiteral("INSERT INTO ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                         "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                         "VALUES (1, SYSDATE - :d, 'NS-1', 'NF', '000123', :e)"),
                          p);
            }
        });
        // This body only counts its calls and deletes nothing, so an empty table afterwards is not
        // its doing.
        addProcedure(QStringLiteral("ZERA_INCONSISTENCIA"), [this](db::Connection&) { ++zeraCalls; });
    }

    void addProcedure(const QString& name, std::function<void(db::Connection&)> body) {
        Routine r;
        r.name = QStringLiteral("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.") + name;
        r.kind = Routine::Procedure;
        // Wraps the body in the form a routine needs: it passes on the caller's connection, so
        // inserts happen in the session that made the call, and returns an empty value because a
        // procedure has no result.
        r.body = [body](db::oracompat::RoutineCall& call) -> QVariant {
            body(call.connection);
            return QVariant();
        };
        db.routines().add(r);
    }

    int remaining() { return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(); }

    QList<std::pair<int, QString>> pending;  // days before today, error text
    int gravaCalls = 0;
    int zeraCalls = 0;
};

TEST_F(AccountingPath, EmptyInconsistencyTableShowsNoWindowButStillClears) {
    // No rows are pending, so the fill procedure runs but leaves the table empty. The clearing
    // call is still expected once.
    F_Erro->Translate(nullptr, db::DatabaseError(QStringLiteral("ORA-20999: Erro CTB_ONLINE ao contabilizar")));
    EXPECT_EQ(gravaCalls, 1);
    EXPECT_EQ(zeraCalls, 1);
    EXPECT_TRUE(runner.shown().isEmpty());
    EXPECT_TRUE(F_Erro->Memo1->toPlainText().isEmpty());  // the error form is not used
}

TEST_F(AccountingPath, MarkerAnywhereShowsTheInconsistenciesThenClearsThem) {
    // One row is from today with a short text; the other is two days old with 300 characters,
    // longer than the grid's description.
    pending = {{0, QStringLiteral("Conta contábil não informada")}, {2, QString(300, u'x')}};
    QPointer<TF_ProcessarContabilizacaoInconsistencia> shown;
    runner.expectForm<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia& form) {
        shown = &form;
        EXPECT_EQ(form.caption(), QStringLiteral("Inconsistências Contábeis"));
        EXPECT_EQ(form.sEmpresaContabil, QStringLiteral("FRIGORÍFICO SERRA AZUL LTDA"));
        // Both ends of the period are the current day, even though one of the rows is older.
        EXPECT_EQ(form.sPeriodoContabil, QStringLiteral("15/03/2024 a 15/03/2024"));
        EXPECT_EQ(form.Q_Inconsistencia.recordCount(), 2);
        form.Q_Inconsistencia.first();  // oldest first
        // The older row comes first although it was inserted second. DESCRICAO is cut to 250
        // characters, while DESCRICAO_ERRO still has the full 300.
        EXPECT_EQ(form.Q_Inconsistencia.fieldByName("DESCRICAO").asString(), QString(250, u'x'));
        EXPECT_EQ(form.Q_Inconsistencia.fieldByName("DESCRICAO_ERRO").asString().size(), 300);
        ui::GridColumn* empresa = form.cxGrid1->columnByField(QStringLiteral("CODIGO_EMPRESA"));
        // A failed ASSERT leaves only this handler, not the whole test, but it does keep the null
        // column from being used below.
        ASSERT_NE(empresa, nullptr);
        EXPECT_EQ(form.cxGrid1->summaryText(empresa), QStringLiteral("Total:2"));
        click(form, QStringLiteral("B_Sair"));
    });
    F_Erro->Translate(nullptr, db::DatabaseError(QStringLiteral("ORA-20001: integração CTB_ONLINE: lote 55")));
    EXPECT_EQ(zeraCalls, 1);
    EXPECT_EQ(remaining(), 0);
    // An object released with deleteLater is destroyed only when its DeferredDelete event is
    // handled. The test has no event loop running at this point, so it sends the event itself
    // before looking at the pointer.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());  // released after the pass
}

// A modal runner that cannot show anything.
class FailingRunner : public ui::ModalRunner {
public:
    // install returns the runner it replaces, and the destructor puts that one back. Runners that
    // overlap must therefore be destroyed in the reverse order of their creation.
    FailingRunner() : former_(install(this)) {}
    ~FailingRunner() override { install(former_); }
    // Throws before anything is shown, so no window handler gets a chance to run.
    int run(QDialog&) override { throw Exception(QStringLiteral("sem tela")); }

private:
    ui::ModalRunner* former_;
};

TEST_F(AccountingPath, ClearingRunsEvenWhenTheWindowCannotBeShownAndTheFailureGoesOn) {
    pending = {{0, QStringLiteral("Histórico inválido")}};
    FailingRunner failing;
    try {
        F_Erro->Translate(nullptr, db::DatabaseError(QStringLiteral("CTB_ONLINE")));
        // Reached only if Translate returns normally, which would mean the failure to show the
        // window was lost.
        ADD_FAILURE() << "the failure to show was swallowed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("sem tela"));
    }
    // The clearing call and the empty table must hold even though an exception passed through
    // Translate. The caller sees the window's own failure, not the accounting error.
    EXPECT_EQ(zeraCalls, 1);
    EXPECT_EQ(remaining(), 0);
}

TEST_F(AccountingPath, PrintsTheListWithCompanyAndPeriodOnThePrinter) {
    pending = {{1, QStringLiteral("Centro de custo inexistente")}};
    // Takes the printed document instead of a printer.
    print::printtest::RecordingServices capture;
    capture.otherPorts = QString();
    // The capturing services have to be in place before Translate, because printing happens inside
    // the handler while the window is open.
    print::ScopedPrintServices scope(capture);
    runner.expectForm<TF_ProcessarContabilizacaoInconsistencia>([](TF_ProcessarContabilizacaoInconsistencia& form) {
        click(form, QStringLiteral("B_Imprime"));
        EXPECT_EQ(form.Relatorio.device, QStringLiteral("Printer"));
        form.B_Sair->click();
    });
    F_Erro->Translate(nullptr, db::DatabaseError(QStringLiteral("CTB_ONLINE")));
    // Stops here if nothing was printed, as the next line takes the first document without a
    // check.
    ASSERT_EQ(capture.printedDocuments.size(), 1u);
    const print::Page& page = capture.printedDocuments[0].pages().at(0);
    // Covers the title, company, period, error text, document number and footer, all expected on
    // the first page.
    for (const char* text : {"Relação Inconsistências Contabilização", "FRIGORÍFICO SERRA AZUL LTDA",
                             "15/03/2024 a 15/03/2024", "Centro de custo inexistente", "000123",
                             "Zelta - Sistemas Corporativos - RB", "Pag.: 1"})
        EXPECT_FALSE(page.findText(QString::fromUtf8(text)).empty()) << text;
}

} // namespace
} // namespace zelta::test
