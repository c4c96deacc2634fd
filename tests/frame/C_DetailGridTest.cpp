/*
 * Tests how two record editors save, delete, consult and close, working on the query of a list of
 * integrations. A typed fixture runs one set of tests on both editors, and two aliases carry the
 * tests for what differs. A test moves Q_Api to a row, queues a callback with naJanela and then
 * calls NovoRegistro, AlteraRegistro or ConsultaRegistro; that call shows the window modally, and
 * the callback drives it from inside. Questions the window will ask have to be queued in dialogs
 * before the step that asks them. The outcome is read back from the database, from the state of
 * the list's query and from the transaction state.
 */
#include "frame/U_DataModule_Library.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Translation.h"
#include "tests/frame/BaseFormsDemo.h"
#include "tests/uisupport/Clerk.h"

#include <QTest>

namespace zelta::test {
namespace {

// --- What both record editors do -------------------------------------------------------

template <class Editor>
class RecordEditor : public FrameTest {
protected:
    // The rows go in before the query opens, so that it reads them, and the list comes before the
    // editor, which is built on its data source.
    void SetUp() override {
        FrameTest::SetUp();
        insereIntegracoes(db);
        lista = std::make_unique<ListaIntegracoes>();
        lista->Q_Api.open();
        editor = new Editor(&lista->DS_Api);
    }
    // The editor goes before the list whose data source it was given. The QPointer is null if a
    // test has already destroyed the editor, and deleting null does nothing.
    void TearDown() override {
        delete editor.data();
        lista.reset();
        FrameTest::TearDown();
    }
    // The next modal show of the editor runs `acao`.
    void naJanela(std::function<void(Editor&)> acao) { runner.expectForm<Editor>(std::move(acao)); }
    // Asks the database and not the list, so rows cached in Q_Api do not count until they are
    // written. Fields are joined with '|' and rows with ';'. Uncommitted rows show too: 7|ANTES
    // appears while the caller's transaction is still open.
    QString tabela() {
        return render(db.rows("SELECT ID_INTEGRACAO_API, NOME FROM ZELTA_MAT.INTEGRACAO_API ORDER BY 1"));
    }
    QString recursos() {
        return render(db.rows("SELECT ID_INTEGRACAO_API, NOME_RECURSO FROM ZELTA_MAT.INTEGRACAO_RECURSO ORDER BY 1"));
    }
    // The fixture's db works in this connection's transactions: a row inserted through db after
    // startTransaction goes away with this object's rollback.
    db::Database& base() { return DataModule_Library->Database1; }

    std::unique_ptr<ListaIntegracoes> lista;
    QPointer<Editor> editor;
};

using Editores = ::testing::Types<EditorIntegracao2, EditorIntegracao5>;
// The tests below run once for each editor type. Their fixture is a dependent base class, which is
// why they reach its members through this->.
TYPED_TEST_SUITE(RecordEditor, Editores);

TYPED_TEST(RecordEditor, NewRowIsSavedWithItsDependentRowsInOneTransaction) {
    this->naJanela([](auto& f) {
        EXPECT_EQ(f.MainTable->state(), db::State::Insert);
        EXPECT_EQ(focusedName(), "E_Nome") << "FirstTabField has the focus";
        typeInto(f, "E_Id", "3");
        typeInto(f, "E_Nome", "FRETE");
        click(f, "B_Grava");
    });
    this->editor->NovoRegistro(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA;3|FRETE");
    EXPECT_EQ(this->recursos(), "3|PADRAO");
    // One entry means one commit; the value is false for a save and true for a deletion, as the
    // delete test shows.
    EXPECT_EQ(this->editor->comportamento.commits, QList<bool>{false});
    EXPECT_FALSE(this->lista->Q_Api.updatesPending());
    EXPECT_EQ(this->lista->Q_Api.state(), db::State::Browse);
    EXPECT_FALSE(this->base().inTransaction());
}

TYPED_TEST(RecordEditor, FailingOnCommitRollsBackAndKeepsTheRowBeingEdited) {
    // The failure comes from inside the save's transaction, so the rollback has to undo the whole
    // save and still leave a row that can be saved again. The second click proves it: the same
    // input ends up as row 3 with its dependent row.
    this->editor->comportamento.falhaNoCommit = true;
    QString erro;
    this->naJanela([&](auto& f) {
        typeInto(f, "E_Id", "3");
        typeInto(f, "E_Nome", "FRETE");
        click(f, "B_Grava");
        // The save failed: nothing was written, the window is still open with the input.
        EXPECT_TRUE(f.isVisible());
        // The row began in Insert and is now in Edit, because the save had already posted it and
        // it was opened again. The next save must nevertheless insert it, since the database has
        // no row 3 yet.
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "FRETE");
        EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA");
        EXPECT_FALSE(this->base().inTransaction());
        // Once the cause is gone, the same input saves.
        f.comportamento.falhaNoCommit = false;
        click(f, "B_Grava");
    });
    // The save runs from a click, so its error arrives as a message and not as an exception in the
    // test. It has to be expected before NovoRegistro, which returns only after the window has
    // closed.
    esperaErro(this->runner, &erro);
    this->editor->NovoRegistro(this->lista->Q_Api);
    EXPECT_TRUE(erro.startsWith("ORA-02291")) << erro.toStdString();
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA;3|FRETE");
    EXPECT_EQ(this->recursos(), "3|PADRAO");
}

TYPED_TEST(RecordEditor, ASaveInsideTheCallersTransactionLeavesTheCommitToTheCaller) {
    // A caller that holds its transaction open around the editor is the case under test.
    core::HeldLockAllowed chamadorComTransacao;
    this->base().startTransaction();
    // The caller's own row, there to tell whose work a commit or an undo has touched.
    this->db.exec("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (7, 'ANTES')");
    this->naJanela([](auto& f) {
        f.MainTable->fieldByName("NOME").setAsString("ERP NOVO");
        f.Grava();
        f.close();
    });
    this->editor->AlteraRegistro(this->lista->Q_Api);
    EXPECT_TRUE(this->base().inTransaction()) << "the save joined the caller's transaction";
    EXPECT_EQ(this->tabela(), "1|ERP NOVO;2|LOJA;7|ANTES");
    // Takes back both the editor's ERP NOVO and the caller's row 7; had the save committed, both
    // would still be there.
    this->base().rollback();
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA") << "nothing was committed behind the caller's back";
}

TYPED_TEST(RecordEditor, AFailedSaveInsideTheCallersTransactionUndoesOnlyItsOwnWork) {
    core::HeldLockAllowed chamadorComTransacao;
    this->base().startTransaction();
    this->db.exec("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (7, 'ANTES')");
    // A full rollback would lose row 7 as well, so the failing save has to undo its own statements
    // and leave the transaction open.
    this->editor->comportamento.falhaNoCommit = true;
    this->naJanela([](auto& f) {
        f.MainTable->fieldByName("NOME").setAsString("ERP NOVO");
        // Called directly and not through the button, so the exception reaches the test.
        EXPECT_THROW(f.Grava(), db::DatabaseError);
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        f.close();
    });
    // The failed save leaves its change pending, so the close() in the callback asks this
    // question; No drops the change.
    this->dialogs.expect("Dados alterados. Deseja gravar o registro?", ui::mrNo);
    this->editor->AlteraRegistro(this->lista->Q_Api);
    EXPECT_TRUE(this->base().inTransaction());
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA;7|ANTES") << "the caller's row stays, the editor's change is undone";
    // The table must read the same after the commit, or something of the failed save was still
    // waiting in the transaction.
    this->base().commit();
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA;7|ANTES");
}

TYPED_TEST(RecordEditor, ConsultShowsTheRowWithSaveAndNewDisabled) {
    this->naJanela([](auto& f) {
        EXPECT_EQ(f.MainTable->state(), db::State::Browse);
        // Buttons and menu items are handled through QObject, their common base, so the state is
        // read as a property.
        for (QObject* c : {static_cast<QObject*>(f.B_Grava), static_cast<QObject*>(f.B_Novo),
                           static_cast<QObject*>(f.Grava1), static_cast<QObject*>(f.Novo1)})
            EXPECT_FALSE(c->property("enabled").toBool()) << c->objectName().toStdString();
        EXPECT_EQ(f.c.E_Nome->text(), "ERP");
        click(f, "B_Sair");
    });
    this->editor->ConsultaRegistro(this->lista->Q_Api);
    EXPECT_TRUE(this->editor->B_Grava->isEnabled());
    EXPECT_TRUE(this->editor->Novo1->isEnabled());
}

TYPED_TEST(RecordEditor, DeleteAsksAndDeletesInATransaction) {
    this->lista->Q_Api.last();
    this->dialogs.expect("Deseja excluir registro?", ui::mrNo)
        .type(ui::mtConfirmation)
        .buttons(ui::mbYesNo);
    this->editor->exclui(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA");

    this->dialogs.expect("Deseja excluir registro?", ui::mrYes);
    this->editor->exclui(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP");
    EXPECT_EQ(linhas(this->lista->Q_Api, {"NOME"}), "ERP");
    // A single entry also shows that the attempt answered with No did not get as far as a commit.
    EXPECT_EQ(this->editor->comportamento.commits, QList<bool>{true});
    EXPECT_FALSE(this->lista->Q_Api.updatesPending());
}

TYPED_TEST(RecordEditor, AFailedDeleteRollsBackAndBringsTheRowBack) {
    // A resource refers to the integration, so the database refuses the delete.
    this->db.exec("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (ZELTA_MAT.SQ_INTEGRACAO_RECURSO.NEXTVAL, 2, 'X')");
    this->lista->Q_Api.last();
    this->dialogs.expect("Deseja excluir registro?", ui::mrYes);
    EXPECT_THROW(this->editor->exclui(this->lista->Q_Api), db::DatabaseError);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA");
    // The list must show the row again too, not just the database: the deletion had already taken
    // it out of the cached rows.
    EXPECT_EQ(linhas(this->lista->Q_Api, {"NOME"}), "ERP;LOJA");
    EXPECT_FALSE(this->lista->Q_Api.updatesPending());
    EXPECT_FALSE(this->base().inTransaction());
}

// A save's questions come before its transaction opens, and its follow-up
// after the commit: neither runs while the locks are held. A No before the
// save writes nothing; a save that fails has no follow-up.
TYPED_TEST(RecordEditor, TheSavesQuestionsComeBeforeItsTransactionAndItsFollowUpAfterTheCommit) {
    const struct {
        const char* nome;
        bool respondeNao;
        bool falha;
        const char* tabela;
        // Each entry is the hook's name with the transaction state seen inside it. The missing
        // second entry in the last two cases is what shows that DepoisDeGravar did not run.
        QList<QString> passos;
    } casos[] = {
        {"saved", false, false, "1|ERP NOVO;2|LOJA", {"antes:sem transação", "depois:sem transação"}},
        {"No before the save", true, false, "1|ERP;2|LOJA", {"antes:sem transação"}},
        {"save refused", false, true, "1|ERP;2|LOJA", {"antes:sem transação"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<QString> passos;
        const auto onde = [this] {
            return this->base().inTransaction() ? QStringLiteral("com transação") : QStringLiteral("sem transação");
        };
        this->editor->AntesDeGravar = [&] {
            passos << QStringLiteral("antes:") + onde();
            // Throwing Abort is how a hook answers No; the save then stops before it opens a
            // transaction.
            if (c.respondeNao) throw Abort();
        };
        this->editor->DepoisDeGravar = [&] { passos << QStringLiteral("depois:") + onde(); };
        this->editor->comportamento.falhaNoCommit = c.falha;
        this->lista->Q_Api.first();
        this->naJanela([&](auto& f) {
            f.MainTable->fieldByName("NOME").setAsString("ERP NOVO");
            try {
                f.Grava();
            } catch (const std::exception&) {
                // Whether the hook's Abort or the refused commit ended the save, no transaction
                // may be left open by now.
                EXPECT_FALSE(this->base().inTransaction());
            }
            // Drops the pending input first, so that close() finds nothing altered and asks no
            // question, for none is expected here.
            f.MainTable->cancel();
            f.Cancela();
            f.close();
        });
        this->editor->AlteraRegistro(this->lista->Q_Api);
        EXPECT_EQ(passos, c.passos);
        EXPECT_EQ(this->tabela(), c.tabela);
        // Puts the name back in the database and rereads the list, so that the next case starts
        // from ERP in both; after the saved case they hold ERP NOVO.
        this->db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET NOME = 'ERP' WHERE ID_INTEGRACAO_API = 1");
        this->lista->Q_Api.close();
        this->lista->Q_Api.open();
    }
    // The hooks hold references to variables of the loop body, which are gone by now, so they are
    // removed before anything can call them.
    this->editor->AntesDeGravar = nullptr;
    this->editor->DepoisDeGravar = nullptr;
}

TYPED_TEST(RecordEditor, ClosingWithChangesAsksYesNoOrCancel) {
    struct Caso {
        int resposta;
        const char* tabela;
        bool fechou;
    } casos[] = {{ui::mrYes, "1|ERP NOVO;2|LOJA", true}, {ui::mrNo, "1|ERP;2|LOJA", true}, {ui::mrCancel, "1|ERP;2|LOJA", false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        this->lista->Q_Api.first();
        this->naJanela([&](auto& f) {
            typeInto(f, "E_Nome", "ERP NOVO");
            this->dialogs.expect("Dados alterados. Deseja gravar o registro?", caso.resposta)
                .type(ui::mtConfirmation)
                .buttons(ui::mbYesNoCancel);
            click(f, "B_Sair");
            EXPECT_EQ(f.isVisible(), !caso.fechou);
            if (!caso.fechou) {
                // Cancel: the window and the typed row stay as they were.
                EXPECT_EQ(f.MainTable->state(), db::State::Edit);
                EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "ERP NOVO");
                // AlteraRegistro cannot return while the window is open, so the Cancel case needs
                // a second way out. The No given here is why its expected table is the unchanged
                // one.
                this->dialogs.expect("Dados alterados. Deseja gravar o registro?", ui::mrNo);
                click(f, "B_Sair");
                EXPECT_FALSE(f.isVisible());
            }
        });
        this->editor->AlteraRegistro(this->lista->Q_Api);
        EXPECT_EQ(this->tabela(), caso.tabela);
        EXPECT_EQ(this->lista->Q_Api.state(), db::State::Browse);
        EXPECT_FALSE(this->lista->Q_Api.updatesPending());
        this->db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET NOME = 'ERP' WHERE ID_INTEGRACAO_API = 1");
        this->lista->Q_Api.close();
        this->lista->Q_Api.open();
    }
}

// A record the clerk leaves as it was handed over is not "altered", the
// defaults the new row came with included; one field typed is.
TYPED_TEST(RecordEditor, ClosingARecordLeftAsItWasShownAsksNothing) {
    // The default is written while the new row is being made, so the row already differs from an
    // empty one when it appears. Changes therefore have to be measured from the row as shown.
    this->lista->Q_Api.onNewRecord = [](db::DataSet& d) { d.fieldByName("NOME").setAsString("NOVA INTEGRACAO"); };
    this->naJanela([](auto& f) {
        EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "NOVA INTEGRACAO");
        click(f, "B_Sair");
        EXPECT_FALSE(f.isVisible());
    });
    this->editor->NovoRegistro(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA");
    EXPECT_EQ(this->lista->Q_Api.state(), db::State::Browse);
    EXPECT_FALSE(this->lista->Q_Api.updatesPending());

    this->naJanela([this](auto& f) {
        // The number alone is enough to count as altered, although the name still holds its
        // default.
        typeInto(f, "E_Id", "3");
        this->dialogs.expect("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        click(f, "B_Sair");
    });
    this->editor->NovoRegistro(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA");

    this->lista->Q_Api.first();
    this->naJanela([](auto& f) { click(f, "B_Sair"); });
    this->editor->AlteraRegistro(this->lista->Q_Api);
    EXPECT_EQ(this->lista->Q_Api.state(), db::State::Browse);
    this->lista->Q_Api.onNewRecord = nullptr;
}

TYPED_TEST(RecordEditor, ReadOnlyModeForAUserWhoMayNotUpdateAndItsUndoingByTheNextNew) {
    // The three numbers take away the right to insert, update and delete, in that order; here it
    // is the update.
    defineDireitos(this->db, 0, 1, 0);
    // Names the enabled buttons and menu items, and the grid when it can be edited. The names are
    // sorted so that the result does not depend on the order of findChildren. The template keyword
    // is needed because f has a deduced type.
    auto ligados = [](auto& f) {
        QStringList nomes;
        for (auto* b : f.template findChildren<ui::SpeedButton*>())
            if (b->isEnabled()) nomes << b->objectName();
        for (auto* m : f.template findChildren<ui::MenuItem*>())
            if (m->isEnabled()) nomes << m->objectName();
        if (!f.c.DBGrid1->readOnly()) nomes << "DBGrid1";
        nomes.sort();
        return nomes.join(',');
    };
    const QString todos = ligados(*this->editor);
    // Taken before the first show, as the reference for the restored states. B_Historico is
    // missing because it starts out disabled.
    EXPECT_EQ(todos, "Adiciona1,B_Grava,B_Novo,B_Recursos,B_Sair,DBGrid1,Exclui1,Grava1,Modifica1,Novo1,Sair1");
    // Twice: a read-only mode still in force must not be taken for the window's own states.
    for (int vez = 0; vez < 2; ++vez) {
        this->naJanela([&](auto& f) {
            EXPECT_EQ(ligados(f), "B_Sair,Sair1");
            typeInto(f, "E_Nome", "ERP NOVO");
            click(f, "B_Sair");   // no question for a user who may not update
        });
        this->editor->AlteraRegistro(this->lista->Q_Api);
        EXPECT_EQ(this->lista->Q_Api.state(), db::State::Browse) << "what was typed is cancelled";
        EXPECT_EQ(this->lista->Q_Api.fieldByName("NOME").asString(), "ERP");
    }
    EXPECT_EQ(ligados(*this->editor), "B_Sair,Sair1") << "restored only by the next NovoRegistro";

    defineDireitos(this->db, 0, 0, 0);
    // Read before the show, so that exactly one more proves the handler ran this time, whatever
    // earlier shows have counted.
    const int mostrou = this->editor->comportamento.mostrou;
    this->naJanela([&](auto& f) {
        EXPECT_EQ(ligados(f), todos);
        EXPECT_EQ(f.comportamento.mostrou, mostrou + 1) << "the window's OnShow handler is back";
        click(f, "B_Sair");
    });
    this->editor->NovoRegistro(this->lista->Q_Api);
    EXPECT_FALSE(this->editor->c.B_Historico->isEnabled()) << "a control disabled before stays disabled";
}

TYPED_TEST(RecordEditor, NewAfterSaveStartsTheNextRowAndShowsAgainButNotWhenTheSaveFails) {
    this->naJanela([this](auto& f) {
        typeInto(f, "E_Id", "3");
        typeInto(f, "E_Nome", "FRETE");
        const int mostrou = f.comportamento.mostrou;
        // Saves row 3, starts an empty row and runs the show handler again, all within the same
        // modal show, so the callback goes on with the next row.
        click(f, "B_Novo");
        EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA;3|FRETE");
        EXPECT_EQ(f.MainTable->state(), db::State::Insert);
        EXPECT_TRUE(f.MainTable->fieldByName("ID_INTEGRACAO_API").isNull());
        EXPECT_EQ(f.comportamento.mostrou, mostrou + 1);

        // A failing save stops the sequence: no new row, no new show.
        typeInto(f, "E_Id", "4");
        typeInto(f, "E_Nome", "CAIXA");
        f.comportamento.falhaNoCommit = true;
        click(f, "B_Novo");
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), "CAIXA");
        EXPECT_EQ(f.comportamento.mostrou, mostrou + 1);
        this->dialogs.expect("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        click(f, "B_Sair");
    });
    esperaErro(this->runner);
    this->editor->NovoRegistro(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA;3|FRETE");
}

TYPED_TEST(RecordEditor, ShortcutsClickTheButtonsAndEnterMovesOnButNotInAGrid) {
    this->naJanela([](auto& f) {
        EXPECT_EQ(focusedName(), "E_Nome");
        pressKey(f, Qt::Key_Return);
        EXPECT_EQ(focusedName(), "E_Url");
        typeInto(f, "E_Id", "3");
        typeInto(f, "E_Nome", "FRETE");
        pressKey(f, Qt::Key_S, Qt::ControlModifier);   // Grava1: saves and closes
        EXPECT_FALSE(f.isVisible());
    });
    this->editor->NovoRegistro(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA;3|FRETE");

    this->naJanela([](auto& f) {
        f.c.DBGrid1->view()->setFocus();
        f.c.DBGrid1->setSelectedColumn(f.c.DBGrid1->columns()[1]);
        pressKey(f, Qt::Key_Return);
        EXPECT_EQ(f.c.DBGrid1->selectedColumn(), f.c.DBGrid1->columns()[0]) << "the last column wraps to the first";
        // Moving through the grid alters nothing, so Esc closes without a question.
        pressKey(f, Qt::Key_Escape);   // Sair1
        EXPECT_FALSE(f.isVisible());
    });
    this->editor->AlteraRegistro(this->lista->Q_Api);
}

TYPED_TEST(RecordEditor, SavingRunsTheFocusedFieldsExitHandlerOnce) {
    int saidas = 0;
    // The save has to run this handler itself, after the typed text has reached the field and
    // before the row is posted. The trace is "erp novo" typed, "ERP NOVO" set here, "ERP NOVO" in
    // the table. A second run on closing would make saidas 2.
    ui::bindExit(this->editor->c.E_Nome, this->editor.data(), [&] {
        ++saidas;
        db::Field& nome = this->lista->Q_Api.fieldByName("NOME");
        nome.setAsString(nome.asString().toUpper());
    });
    this->naJanela([&](auto& f) {
        typeInto(f, "E_Nome", "erp novo");
        click(f, "B_Grava");
    });
    this->editor->AlteraRegistro(this->lista->Q_Api);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(this->tabela(), "1|ERP NOVO;2|LOJA");
}

TYPED_TEST(RecordEditor, AFailingExitHandlerOfTheFocusedFieldStopsTheSave) {
    ui::bindExit(this->editor->c.E_Nome, this->editor.data(), [] { throw Exception(QStringLiteral("Nome inválido")); });
    this->naJanela([&](auto& f) {
        typeInto(f, "E_Nome", "erp novo");
        EXPECT_THROW(f.B_GravaClick(nullptr), Exception);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA");
        // The handler stays bound for the next time the field is left; the
        // clerk then gives up (leaving the field would fail again, so it goes).
        ui::ControlEvents* eventos = ui::ControlEvents::of(f.c.E_Nome);
        // bindExit fills both slots, so both have to be emptied before the field can be left
        // without an error.
        EXPECT_TRUE(eventos->onExit && eventos->onExitDirect);
        eventos->onExit = {};
        eventos->onExitDirect = {};
        this->dialogs.expect("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        click(f, "B_Sair");
    });
    this->editor->AlteraRegistro(this->lista->Q_Api);
    EXPECT_EQ(this->tabela(), "1|ERP;2|LOJA");
}

// --- Where the two differ ---------------------------------------------------------------

using RecordEditor5 = RecordEditor<EditorIntegracao5>;
// A deletion's questions (AntesDeExcluir) come after the window's own and
// before the deletion's transaction, on the row to delete; a No there keeps
// the row with nothing written.
TYPED_TEST(RecordEditor, TheDeletionsQuestionsComeBeforeItsTransaction) {
    // No comes first: the Yes turn deletes LOJA, the row that both turns work on, and adds the
    // entry to commits that the No turn must not find.
    for (const bool respondeNao : {true, false}) {
        SCOPED_TRACE(respondeNao ? "No" : "Yes");
        QStringList passos;
        this->editor->AntesDeExcluir = [&] {
            // Noted before the Abort, so both turns show that the hook ran, and that the list
            // still stood on the row to delete.
            passos << this->lista->Q_Api.fieldByName("NOME").asString() + (this->base().inTransaction()
                                                                               ? QStringLiteral(":com transação")
                                                                               : QStringLiteral(":sem transação"));
            if (respondeNao) throw Abort();
        };
        this->lista->Q_Api.last();
        this->dialogs.expect("Deseja excluir registro?", ui::mrYes);
        if (respondeNao)
            EXPECT_THROW(this->editor->exclui(this->lista->Q_Api), Abort);
        else
            this->editor->exclui(this->lista->Q_Api);
        this->dialogs.verify();
        EXPECT_EQ(passos, QStringList{QStringLiteral("LOJA:sem transação")});
        EXPECT_EQ(this->tabela(), respondeNao ? "1|ERP;2|LOJA" : "1|ERP");
        EXPECT_EQ(this->editor->comportamento.commits, respondeNao ? QList<bool>{} : QList<bool>{true});
        EXPECT_FALSE(this->lista->Q_Api.updatesPending());
    }
    this->editor->AntesDeExcluir = nullptr;
}

using RecordEditor2 = RecordEditor<EditorIntegracao2>;

// TEST_F needs a plain identifier, hence the alias for the template instance. The members are no
// longer dependent names, so this-> can be left out.
TEST_F(RecordEditor2, DeleteWithoutTheQuestionStillAsksTheDeletionsOwn) {
    int perguntas = 0;
    editor->AntesDeExcluir = [&] { ++perguntas; };
    lista->Q_Api.last();
    // The false turns off the window's own question and nothing else: the hook still runs once,
    // and no message is shown.
    editor->ExcluiRegistro(lista->Q_Api, false);
    EXPECT_EQ(tabela(), "1|ERP");
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    editor->AntesDeExcluir = nullptr;
}

TEST_F(RecordEditor5, DeleteWithoutTheQuestionFollowsTheCallersAnswer) {
    this->lista->Q_Api.last();
    // With the question turned off, the third argument stands for the clerk's answer: mrNo and
    // mrCancel keep the row, mrYes deletes it.
    editor->ExcluiRegistro(lista->Q_Api, false, ui::mrNo);
    editor->ExcluiRegistro(lista->Q_Api, false, ui::mrCancel);
    EXPECT_EQ(tabela(), "1|ERP;2|LOJA");
    editor->ExcluiRegistro(lista->Q_Api, false, ui::mrYes);
    EXPECT_EQ(tabela(), "1|ERP");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RecordEditor5, QuestionsFollowTheLibrarysLanguage) {
    // The editor was built in SetUp, before this change, so the expected texts show that the
    // questions are worded when they are asked.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
    dialogs.expect("Do you delete record?", ui::mrNo);
    // Here the question is asked, so the dialog's No decides and mrNone brings no answer of the
    // caller's.
    editor->ExcluiRegistro(lista->Q_Api, true, ui::mrNone);
    naJanela([this](auto& f) {
        typeInto(f, "E_Nome", "X");
        dialogs.expect("Do you save record?", ui::mrNo);
        click(f, "B_Sair");
    });
    editor->AlteraRegistro(lista->Q_Api);
}

TEST_F(RecordEditor5, ConsultGivesTheCommandsBackTheStatesTheirMenuItemsHad) {
    // Only the menu item is disabled. Afterwards B_Novo is disabled as well, so a button gets the
    // state of its menu item and not the one it had itself.
    editor->Novo1->setEnabled(false);
    naJanela([](auto& f) { click(f, "B_Sair"); });
    editor->ConsultaRegistro(lista->Q_Api);
    EXPECT_FALSE(editor->B_Novo->isEnabled());
    EXPECT_FALSE(editor->Novo1->isEnabled());
    EXPECT_TRUE(editor->B_Grava->isEnabled());
    EXPECT_TRUE(editor->Grava1->isEnabled());
}

TEST_F(RecordEditor2, ConsultEnablesTheFourCommandsAfterwards) {
    editor->Novo1->setEnabled(false);
    naJanela([](auto& f) { click(f, "B_Sair"); });
    editor->ConsultaRegistro(lista->Q_Api);
    // This editor does not bring earlier states back: Novo1 was disabled before the consultation
    // and is enabled after it.
    EXPECT_TRUE(editor->B_Novo->isEnabled());
    EXPECT_TRUE(editor->Novo1->isEnabled());
}

TEST_F(RecordEditor5, FirstTabFieldDefaultsToTheControlFocusedWhenBuiltAndPopupsCarryTheirShortcuts) {
    EXPECT_EQ(editor->FirstTabField, editor->c.E_Nome);
    // Plain Return here but Alt+Return in the other editor, so the two templates cannot share one
    // expectation.
    EXPECT_EQ(editor->Modifica1->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(editor->B_Grava->toolTip(), "Gravar e fechar a tela");
}

TEST_F(RecordEditor2, TemplateTexts) {
    EXPECT_EQ(editor->Modifica1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    EXPECT_EQ(editor->B_Novo->toolTip(), "Grava e insere um novo registro");
    EXPECT_EQ(editor->popupMenu(), editor->PopupMenu1);
    EXPECT_EQ(editor->Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(editor->Exclui1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

TEST_F(RecordEditor2, AnEditorWithoutItsQueryRefusesClearly) {
    try {
        // The editor gets its query from calls such as NovoRegistro and AlteraRegistro, and none
        // has been made yet. Grava has to report that with a message and not work on a null
        // MainTable.
        editor->Grava();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "MainTable não definida.");
    }
}

} // namespace
} // namespace zelta::test
