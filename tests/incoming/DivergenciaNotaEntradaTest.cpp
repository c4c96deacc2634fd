// The incoming note's validation (its situation from its divergences), the
// write-off of warnings with re-authentication and justification, and the
// divergence, justification and advance-titles dialogs.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_Login_Confirmacao.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>

namespace zelta::test {
namespace {

// Adds to the open detail form two accounts with known passwords and the shortcuts the tests
// share. divergencia() plants rows straight in the table, digita() plays the login dialog, and
// baixa() reads back what was stored. Most scenarios plant divergences on note 110001 or 110003,
// open the form through altera(), and queue the expected messages and dialogs before the click
// that raises them.
class DivergenciaNotaEntrada : public DetalheAberto {
protected:
    using DetalheAberto::DetalheAberto;
    // Both accounts can log in, which lets the re-authentication test tell a wrong password from a
    // valid user who is not on the company's list. Only COMPRADOR is ever put on that list.
    void SetUp() override {
        DetalheAberto::SetUp();
        CredenciaisEmbutidas(QStringLiteral("Data_Base")).GravaSenha(QStringLiteral("COMPRADOR"), QStringLiteral("Compra#2026"), 500);
        CredenciaisEmbutidas(QStringLiteral("Data_Base")).GravaSenha(QStringLiteral("ESTAGIARIO"), QStringLiteral("Estagio#1"), 500);
    }
    // The parameters run type, situation, description, while the INSERT wants the description
    // before the situation, so the last arg() call reorders them. origem is spliced in without
    // quotes: pass "'RF'" with its own quotes, or leave the default to store NULL. The other texts
    // are quoted but not escaped, so an apostrophe in a description would break the statement.
    void divergencia(int id, int nota, const char* tipo, const char* situacao, const char* descricao, const char* origem = "NULL") {
        // The two numbers fill %1 and %2 one at a time. The texts then go in together in a single
        // pass, so a percent sign inside a description is not taken for another placeholder.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
                               "DESCRICAO, SITUACAO, TIPO_DIVERGENCIA) VALUES (%1, %2, '%3', '%4', '%5', %6)")
                    .arg(id)
                    .arg(nota)
                    .arg(QLatin1String(tipo), QString::fromUtf8(descricao), QLatin1String(situacao), QLatin1String(origem)));
    }
    // setText() moves no focus, so the handler for leaving the user field is called by hand,
    // before the password is typed and OK pressed, in the order a person would cause them.
    static void digita(TF_Login_Confirmacao& f, const QString& usuario, const QString& senha) {
        f.Usuario->setText(usuario);
        f.UsuarioExit(f.Usuario);
        f.Senha->setText(senha);
        click(f, QStringLiteral("B_OK"));
    }
    // Reads the stored row instead of the form's dataset, so a value edited but never saved does
    // not count. The column name becomes part of the SQL text and must be a literal from the test.
    QVariant baixa(int nota, const char* coluna) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                            .arg(QLatin1String(coluna))
                            .arg(nota));
    }
};

// --- Workflow ------------------------------------------------------------------------------

// Through the workflow a mandatory divergence refuses the write-off; a warning
// asks for the justification and leaves a pending approval that locks the form
// but for saving, leaving and reopening.
TEST_F(DivergenciaNotaEntrada, Workflow_AWriteOffWaitsForApprovalWithTheFormLocked) {
    validacaoMantemDivergencias();
    // 1 sends the write-off through the approval workflow, 0 makes it direct. It is set before the
    // form opens because the visibility of the reopen button and of the group boxes depends on it.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 10"));
    // Type O is mandatory and A is a warning; situation P is open and R resolved. Both rows start
    // open, so 711 has to block the write-off even though 712 alone would allow it.
    divergencia(711, 110003, "O", "P", "Item sem ordem de compra");
    divergencia(712, 110003, "A", "P", "Preço acima do pedido");
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // isVisibleTo() answers as if the form itself were on screen, so the button can be shown
        // and disabled at once: the workflow offers reopening, but there is nothing yet to reopen.
        EXPECT_TRUE(d.b_reabrir->isVisibleTo(&d));
        EXPECT_FALSE(d.b_reabrir->isEnabled()) << "nothing waits for approval";
        dialogs.expect(QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo "
                                      "\"Obrigatório!\""))
            .type(ui::mtInformation);
        // The check is called directly so that its Abort reaches this expectation. The message has
        // to be queued first, because it is shown before the exception leaves the call.
        EXPECT_THROW(d.verificaAdvertencia(), Abort);
        dialogs.verify();
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW")).toInt(), 0);
        // With the mandatory row gone only warning 712 is left, and the same form can go on to the
        // justification without being reopened.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 711"));
        runner.expectForm<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar& j) {
            j.Memo1->setPlainText(QStringLiteral("Reajuste de tabela aceito pelo comprador."));
            click(j, QStringLiteral("B_OK"));
        });
        // The justification dialog opens and closes inside this call, which is why its script was
        // registered beforehand; verify() then fails if the dialog never came up.
        d.b_baixarClick(d.b_baixar);
        runner.verify();
        EXPECT_EQ(d.SituacaoWorkflow(), QStringLiteral("Pendente"));
        // An assertion rather than an expectation, since the next line reads a field of the
        // current row and needs that row to exist.
        ASSERT_EQ(d.qryWorkflow->recordCount(), 1);
        EXPECT_EQ(d.qryWorkflow->fieldByName("SITUACAO").asString(), QStringLiteral("Pendente"));
        // A control on a page that is not current counts as not visible even to its own form, so
        // the conference page is brought forward, and the pending events handled, before the group
        // box is checked and the picture taken.
        d.PageControl1->setActivePage(d.TabSheetConferencia);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.gbWorkflow->isVisibleTo(&d));
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        // QPixmap::save() creates no folders, so the first run would fail without this. mkpath()
        // also succeeds when the folder already exists.
        QDir().mkpath(pasta);
        EXPECT_TRUE(d.grab().save(pasta + QStringLiteral("/incoming-divergence-workflow.png")));
        // The pending approval turns the buttons round: reopening becomes possible, while writing
        // off, closing the note and editing its fields stop. The loop below covers the three
        // buttons that must survive the lock, or the clerk could not leave the form.
        EXPECT_TRUE(d.b_reabrir->isEnabled());
        EXPECT_FALSE(d.b_baixar->isEnabled());
        EXPECT_FALSE(d.FecharNota1->isEnabled());
        EXPECT_TRUE(d.ReabrirDivergencias1->isEnabled());
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        for (QWidget* b : {static_cast<QWidget*>(d.B_Grava), static_cast<QWidget*>(d.B_Sair), static_cast<QWidget*>(d.B_Novo)})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    });
    EXPECT_EQ(baixa(110003, "JUSTIFICATIVA_BAIXA_DIVERGEN").toString(), QStringLiteral("Reajuste de tabela aceito pelo comprador."));
    // The table keeps the one-letter code P where the form's query and SituacaoWorkflow() give the
    // word "Pendente".
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW")).toString(), QStringLiteral("P"));
}

// The newest approval row decides the state, whatever order the rows come in.
TEST_F(DivergenciaNotaEntrada, Workflow_TheNewestApprovalRowDecides) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 10"));
    // trava is the lock expected from the newer row alone. P and V lock the form and R does not,
    // whatever came before: in the second case the older R would leave it free, but the newer V
    // locks it.
    const struct {
        const char* caso;
        const char* antiga;
        const char* nova;
        bool trava;
    } casos[] = {
        {"refused after a request", "P", "R", false},
        {"seen after a refusal", "R", "V", true},
        {"a new request after an approval", "A", "P", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case reuses the ids 1 and 2, so the previous pair has to go first.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"));
        // The newer row is written first, so a query without an order would meet it second.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, "
                               "SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO) VALUES (1, 110003, SYSDATE - 1, 'APROVADOR', '%1')")
                    .arg(QLatin1String(c.nova)));
        // This row has the higher id and is inserted last, yet it is two days older than row 1
        // (SYSDATE - 3 against SYSDATE - 1). Picking the last row or the highest id would
        // therefore give the wrong state; only DATA gives the right one.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, "
                               "SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO) VALUES (2, 110003, SYSDATE - 3, 'COMPRADOR', '%1')")
                    .arg(QLatin1String(c.antiga)));
        altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            // Reopening and closing are opposites here: a locked note can be reopened but not
            // closed, and an unlocked one the other way round.
            EXPECT_EQ(d.b_reabrir->isEnabled(), c.trava);
            EXPECT_EQ(d.FecharNota1->isEnabled(), !c.trava);
        });
    }
    // A note sent for analysis keeps "Fechar Nota" but stays locked whatever the workflow says.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'O' WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    // Without approval rows the workflow has no reason to lock, so a disabled field below can only
    // come from the note's situation O.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"));
    // The list form is reached through a global pointer, so the test stops here instead of
    // dereferencing null when that form is not open.
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    F_Nota_Entrada_Novo->CkbCanceladas->setChecked(true);
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        EXPECT_FALSE(d.edtModelo->isEnabled());
        EXPECT_FALSE(d.b_reabrir->isEnabled());
    });
    // Takes the note out of situation O, whose own lock would otherwise blur the checks on the
    // direct and workflow modes that follow.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'V' WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    // Direct write-off: no reopening at all.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 0 WHERE CODIGO_EMPRESA = 10"));
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        EXPECT_FALSE(d.b_reabrir->isVisibleTo(&d));
        EXPECT_FALSE(d.ReabrirDivergencias1->isEnabled());
        // The write-off's own data instead of the approval rows.
        EXPECT_FALSE(d.gbBaixaDivergencia->isHidden());
        EXPECT_TRUE(d.gbWorkflow->isHidden());
    });
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 10"));
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // isHidden() looks at the box's own flag and not at the page around it, so the two boxes
        // can be compared without switching to their tab. Exactly one of them is shown in each
        // mode.
        EXPECT_TRUE(d.gbBaixaDivergencia->isHidden());
        EXPECT_FALSE(d.gbWorkflow->isHidden());
    });
}

// --- Validation ---------------------------------------------------------------------------

TEST_F(DivergenciaNotaEntrada, Validation_TheSituationFollowsTheOpenDivergences) {
    validacaoMantemDivergencias();
    // An open mandatory divergence gives D; otherwise an open warning or a failed average cost
    // gives V; otherwise the note closes with F. Resolved rows count for nothing: "warnings only"
    // holds a resolved mandatory one and still ends in V, with one row listed. A failed cost has
    // no row of its own, so the dialog opens with 0 rows, which differs from -1, where it must not
    // open.
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, const char*>> divergencias;  // type, situation
        bool importada, custoFalha, importandoXml;
        const char* situacao;
        const char* descricao;
        int listadas;  // rows of the dialog; -1: no dialog
    } casos[] = {
        {"nothing", {}, false, false, false, "F", "FECHADA", -1},
        {"a resolved mandatory one", {{"O", "R"}}, false, false, false, "F", "FECHADA", -1},
        {"an open mandatory one and a warning", {{"O", "P"}, {"A", "P"}}, false, false, false, "D", "DIVERGÊNCIAS", 2},
        {"warnings only", {{"A", "P"}, {"O", "R"}}, false, false, false, "V", "ADVERTÊNCIAS", 1},
        {"imported, average cost fails", {}, true, true, false, "V", "ADVERTÊNCIAS", 0},
        {"imported, average cost works", {}, true, false, false, "F", "FECHADA", -1},
        {"during an XML import", {{"A", "P"}}, false, false, true, "V", "ADVERTÊNCIAS", -1},
    };
    // All cases run on one open form, so everything a case changes is set again at the top of the
    // loop or undone after the check.
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // Keeps counting across the cases, so the planted rows get the ids 501, 502 and so on
        // without repeating.
        int id = 500;
        for (const auto& c : casos) {
            db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
            for (const auto& [tipo, situacao] : c.divergencias) divergencia(++id, 110001, tipo, situacao, "Quantidade divergente");
            // The previous case may have left the note's dataset in edit or not, so edit() is
            // called only when it is needed before the fields are written.
            if (n.state() != db::State::Edit) n.edit();
            n.fieldByName("IMPORTADA").setAsInteger(c.importada ? 1 : 0);
            // A is none of the expected results, so a check that leaves the situation untouched
            // cannot pass by carrying over the previous case's value.
            n.fieldByName("SITUACAO").setAsString(QStringLiteral("A"));
            // Simulates a failing average cost by throwing when the item dataset is opened. The
            // other cases get an empty event, which also clears a hook set earlier.
            d.Q_Item_Entrada.beforeOpen = c.custoFalha ? db::DataSet::Event([](db::DataSet&) {
                throw Exception(QStringLiteral("ORA-20010: custo médio indisponível"));
            })
                                                       : db::DataSet::Event();
            d.ImportandoXML = c.importandoXml;
            // The check is expected to raise these two marks, so both start lowered; a value left
            // by the previous case would hide a check that sets nothing.
            d.encontrouDivergencia = false;
            d.EnviaWebHooks = QStringLiteral("N");
            // Stays at -1 unless the dialog really opens, which matches the table's mark for "no
            // dialog" and keeps it apart from a dialog with no rows.
            int listadas = -1;
            if (c.listadas >= 0)
                runner.expectForm<TF_Consulta_Divergencia_Detalhe_Novo>(
                    [&listadas](TF_Consulta_Divergencia_Detalhe_Novo& f) {
                        // Counted while the dialog is still open, before close() can affect its
                        // query.
                        listadas = f.Q_Compra.rowCount();
                        f.close();
                    });
            // The check sets the situation inside the closing's transaction; the
            // clerk reads the divergences once it has committed.
            d.Verifica_Divergencia();
            // The dialog must still be waiting after the check: had Verifica_Divergencia() opened
            // it itself, the count would be 0 here. MostraDivergencias() is the call that uses it
            // up.
            EXPECT_EQ(runner.pending(), c.listadas >= 0 ? 1 : 0) << c.caso;
            d.MostraDivergencias();
            runner.verify();
            // The hook is removed at once, so that later openings of the item dataset, including
            // those made while the form closes, do not throw.
            d.Q_Item_Entrada.beforeOpen = nullptr;
            d.ImportandoXML = false;
            EXPECT_EQ(n.fieldByName("SITUACAO").asString(), QString::fromLatin1(c.situacao)) << c.caso;
            EXPECT_EQ(n.fieldByName("DESCRICAO_SITUACAO").asString(), QString::fromUtf8(c.descricao)) << c.caso;
            EXPECT_EQ(listadas, c.listadas) << c.caso;
            const bool fechada = QLatin1String(c.situacao) == QLatin1String("F");
            // The webhook is marked for sending only when the note ends up closed; D and V leave
            // the N set above.
            EXPECT_EQ(d.EnviaWebHooks, fechada ? QStringLiteral("S") : QStringLiteral("N")) << c.caso;
            // The flag does not simply mirror the situation. It rises when the average cost fails,
            // or when an XML import does not close the note; the plain D and V cases open the
            // dialog and leave it false.
            EXPECT_EQ(d.encontrouDivergencia, c.custoFalha || (c.importandoXml && !fechada)) << c.caso;
            // Only V can be written off: D still has a mandatory divergence open, and F has
            // nothing left to write off.
            EXPECT_EQ(d.b_baixar->isEnabled(), QLatin1String(c.situacao) == QLatin1String("V")) << c.caso;
        }
    });
}

TEST_F(DivergenciaNotaEntrada, Validation_TheServerKeepsResolvedDivergencesResolved) {
    // Note 110001 has no key-less electronic model and its items match: only what the clerk resolved stays.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 4000 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    db.exec(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(110001); END;"));
    // The altered product total must produce exactly one mandatory row, otherwise the resolving
    // step below would have nothing definite to act on.
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 AND TIPO = 'O'")), 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    db.exec(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(110001); END;"));
    // After the second validation the mismatch is still there, so two counts are needed. The total
    // of 1 shows that no open duplicate was added beside the resolved row, and the count of R
    // shows that the row was not reopened or replaced.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 "
                                   "AND SITUACAO = 'R'")),
              1);
}

// The validation finds again only the kinds it computes: an open divergence
// of another kind (a missing purchase order, a reception's count) stays for
// the clerk, while one of its own kinds no longer true goes.
TEST_F(DivergenciaNotaEntrada, Validation_KeepsTheOpenDivergencesItDoesNotCompute) {
    // Rows 951 and 952 carry an origin, OC and RF, and have to survive. Rows 953 and 954 have none
    // and describe a total mismatch and a note without items, neither of which is true of this
    // note, so the validation has to drop them.
    divergencia(951, 110001, "O", "P", "Item SAL GROSSO sem ordem de compra", "'OC'");
    divergencia(952, 110001, "A", "P", "Quantidade recebida diferente da nota: SAL GROSSO", "'RF'");
    divergencia(953, 110001, "O", "P", "Total dos itens (1.00) diferente do total dos produtos da nota (2.00).");
    divergencia(954, 110001, "O", "P", "Nota sem itens.");
    db.exec(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(110001); END;"));
    QStringList ids;
    // The range keeps out any row the validation adds by itself, and the ordering makes the
    // comparison with the fixed list stable.
    for (const QVariantList& r : db.rows(QStringLiteral("SELECT ID_NOTA_ENTRADA_DIVERGENCIA FROM "
                                                        "ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE "
                                                        "SEQUENCIAL_NOTA_ENTRADA = 110001 AND ID_NOTA_ENTRADA_DIVERGENCIA "
                                                        "BETWEEN 951 AND 954 ORDER BY 1")))
        ids << r.value(0).toString();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("951"), QStringLiteral("952")}));
}

// --- Write-off ------------------------------------------------------------------------------

TEST_F(DivergenciaNotaEntrada, WriteOff_ReauthenticationRefusesAWrongPasswordAndAnUnlistedUser) {
    validacaoMantemDivergencias();
    divergencia(601, 110003, "A", "P", "Preço unitário acima da ordem de compra");
    // Turns on the re-authentication for company 10. The test without this row gets straight to
    // the justification with no login.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, PERMITE_BAIXAR_DIVERGENCIA_NE) VALUES (10, 1)"));
    // The user is listed in lower case with a trailing blank, so the match has to ignore both.
    // COMPRADOR is the account with the password.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP VALUES (10, 'comprador ')"));
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        ASSERT_TRUE(d.b_baixar->isEnabled());
        // A wrong password, then giving up.
        runner.expectForm<TF_Login_Confirmacao>([&](TF_Login_Confirmacao& f) {
            // Queued inside the login's script because the message appears while that dialog is
            // open. The dialog stays open after a wrong password, so the script has to cancel it
            // to end the attempt.
            dialogs.expect(QStringLiteral("Senha e usuário não combinam !"));
            digita(f, QStringLiteral("COMPRADOR"), QStringLiteral("errada"));
            click(f, QStringLiteral("B_Cancela"));
        });
        ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
        runner.verify();
        dialogs.verify();
        // A real user who is not among the company's.
        runner.expectForm<TF_Login_Confirmacao>([&](TF_Login_Confirmacao& f) { digita(f, QStringLiteral("ESTAGIARIO"), QStringLiteral("Estagio#1")); });
        // The password is right this time, so the refusal can only come from the company's list.
        // No justification dialog is queued, since the write-off must stop before asking for one.
        dialogs.expect(QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, aba "
                                      "Compras, sub-aba Usuários!"))
            .type(ui::mtWarning);
        ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
        runner.verify();
        dialogs.verify();
        // Both refused attempts must leave the note as it was: still V on the form and without a
        // write-off date in the table.
        EXPECT_EQ(n.fieldByName("SITUACAO").asString(), QStringLiteral("V"));
        EXPECT_TRUE(baixa(110003, "DATA_BAIXA_DIVERGENCIA").isNull());
        // A listed user writes off with a justification; the note records who approved.
        runner.expectForm<TF_Login_Confirmacao>([&](TF_Login_Confirmacao& f) { digita(f, QStringLiteral("comprador"), QStringLiteral("Compra#2026")); });
        // The two dialogs are queued in the order they appear, login first and justification
        // second, and a single click runs through both.
        runner.expectForm<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar& j) {
            EXPECT_EQ(j.windowTitle(), QStringLiteral("Informe uma Justificativa..."));
            // An empty justification is refused with the dialog kept open, so the same script can
            // fill in the text and confirm again.
            dialogs.expect(QStringLiteral("Justificativa inválida !")).type(ui::mtError);
            click(j, QStringLiteral("B_OK"));
            EXPECT_TRUE(j.isVisible());
            j.Memo1->setPlainText(QStringLiteral("Preço negociado por telefone com o fornecedor."));
            click(j, QStringLiteral("B_OK"));
        });
        ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(baixa(110003, "SITUACAO").toString(), QStringLiteral("F"));
        // The name was typed in lower case, but the note records it in upper case, and it is the
        // user who re-authenticated, not necessarily the one connected.
        EXPECT_EQ(baixa(110003, "USUARIO_BAIXA_DIVERGENCIA").toString(), QStringLiteral("COMPRADOR"));
        EXPECT_EQ(baixa(110003, "JUSTIFICATIVA_BAIXA_DIVERGEN").toString(), QStringLiteral("Preço negociado por telefone com o fornecedor."));
        EXPECT_FALSE(baixa(110003, "DATA_BAIXA_DIVERGENCIA").isNull());
        EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("I"));
    });
}

// Makes four attempts on the same open form, each stopped for a different reason, and removes each
// obstacle before the next. The table is checked once at the end, so a write left by any of them
// would show.
TEST_F(DivergenciaNotaEntrada, WriteOff_RefusalsWriteNothing) {
    validacaoMantemDivergencias();
    // This is a warning, which could normally be written off; its origin RF is what the first
    // refusal depends on.
    divergencia(701, 110003, "A", "P", "Peso recebido menor que o da nota", "'RF'");
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // Reception divergences under stock control version 2.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VERSAO_CONTROLE_ESTOQUE = 2"));
        dialogs.expect(QStringLiteral("Não é possível baixar divergências do tipo Recepção Física.")).type(ui::mtWarning);
        ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
        dialogs.verify();
        // Back under version 1 the same reception warning no longer blocks, so the following
        // attempts get as far as their own refusals.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VERSAO_CONTROLE_ESTOQUE = 1"));
        // A mandatory divergence still open.
        divergencia(702, 110003, "O", "P", "Item sem ordem de compra");
        dialogs.expect(QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""));
        // The handler is called directly, not through the button, so that its Abort can be caught
        // here.
        EXPECT_THROW(d.b_baixarClick(d.b_baixar), Abort);
        dialogs.verify();
        // With 702 gone the remaining clicks reach the justification dialog, which is where the
        // last two refusals happen.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 702"));
        // The clerk cancels the justification.
        runner.expectForm<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar& j) {
            // Text is typed before cancelling to show that it is discarded; the justification must
            // still be null at the end.
            j.Memo1->setPlainText(QStringLiteral("   "));
            click(j, QStringLiteral("B_Cancela"));
        });
        ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
        runner.verify();
        // Through the workflow, cancelling the justification asks for no approval either.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 10"));
        runner.expectForm<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar& j) { click(j, QStringLiteral("B_Cancela")); });
        ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
        runner.verify();
    });
    // The count covers the workflow attempt and the three reads below cover the note itself, which
    // must remain a note with warnings and no trace of a write-off.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW")).toInt(), 0);
    EXPECT_EQ(baixa(110003, "SITUACAO").toString(), QStringLiteral("V"));
    EXPECT_TRUE(baixa(110003, "DATA_BAIXA_DIVERGENCIA").isNull());
    EXPECT_TRUE(baixa(110003, "JUSTIFICATIVA_BAIXA_DIVERGEN").isNull());
}

// No materials parameter is inserted here, so no login dialog is queued and an unexpected one
// would be a failure. The user recorded is then the session's own, compared with SELECT USER.
TEST_F(DivergenciaNotaEntrada, WriteOff_WithoutReauthenticationRecordsTheConnectionsUserAndAcceptsBlanks) {
    validacaoMantemDivergencias();
    divergencia(801, 110003, "A", "P", "Preço unitário acima da ordem de compra");
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        runner.expectForm<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar& j) {
            // Two blanks are accepted where an empty text is refused, and they are stored without
            // trimming, as the last check confirms.
            j.Memo1->setPlainText(QStringLiteral("  "));
            click(j, QStringLiteral("B_OK"));
        });
        ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
        runner.verify();
    });
    EXPECT_EQ(baixa(110003, "SITUACAO").toString(), QStringLiteral("F"));
    EXPECT_EQ(baixa(110003, "USUARIO_BAIXA_DIVERGENCIA").toString(), db.value(QStringLiteral("SELECT USER FROM DUAL")).toString());
    EXPECT_EQ(baixa(110003, "JUSTIFICATIVA_BAIXA_DIVERGEN").toString(), QStringLiteral("  "));
}

// --- Dialogs ----------------------------------------------------------------------------------

TEST_F(DivergenciaNotaEntrada, Dialogs_DivergenceListShowsOpenOnesMandatoryInRed) {
    divergencia(901, 110001, "O", "P", "Item sem ordem de compra");
    divergencia(902, 110001, "A", "P", "Preço unitário acima da ordem de compra");
    divergencia(903, 110001, "O", "R", "Quantidade divergente");
    divergencia(904, 110001, "A", "P", "Ocorrência apontada no item");
    // Row 904 is an open warning just like 902; this link to an item occurrence is the only thing
    // that keeps it out of the list. With 903 resolved, two of the four rows remain: 901 and 902.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_ITEM_ENTRADA) VALUES (1, 904, 1100011)"));
    TF_Consulta_Divergencia_Detalhe_Novo f;
    f.Abre(110001);
    ASSERT_EQ(f.Q_Compra.rowCount(), 2);
    for (int linha = 0; linha < 2; ++linha) {
        // The dialog is never shown. A cell is built by hand and given to the drawing handler,
        // which writes the colours back into it.
        ui::GridCell c;
        c.row = linha;
        c.column = f.grdDivergencias->columns().first();
        f.grdDivergencias->onDrawCell(c);
        const QString tipo = f.Q_Compra.atRow(linha, [&] { return f.Q_Compra.fieldByName("TIPO").asString(); });
        EXPECT_EQ(c.textColor, tipo == QLatin1String("O") ? QColor(Qt::red) : QColor(Qt::black)) << tipo.toStdString();
        // The same cell is drawn again as selected, so the mandatory row arrives already red and
        // must turn white: the selection's colours win over the type's.
        c.selected = true;
        f.grdDivergencias->onDrawCell(c);
        EXPECT_EQ(c.textColor, QColor(Qt::white));
        EXPECT_EQ(c.background, QColor(10, 36, 106));
    }
}

TEST_F(DivergenciaNotaEntrada, Dialogs_AdvanceTitlesOfTheGroupsAreOfferedAndOnlySettledOnesAttach) {
    const int ano = QDate::currentDate().year();
    // Makes company 11 a branch of company 10, so its titles belong to the same group. Company 12
    // gets no such link, and that is why AD-ENT must not be offered.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (10, 11)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11305, 'Embalagens Guaicurus Ltda - Filial', 1)"));
    // A second supplier with the same head office number as the one the dialog is opened for, so
    // its advances must be offered too.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ, UF, ID_ENTIDADE, SITUACAO) "
                           "VALUES (11105, 'Embalagens Guaicurus Ltda - Filial', '04.592.731/0002-05', '04.592.731/0001-24', 'MS', 11305, 'A')"));
    // The shared start of the statement. Each title below differs from an acceptable advance in
    // one respect, so a missing title in the list points to the condition that failed.
    const char* const titulo = "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                               "VALOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, ID_ADIANTAMENTO_FORNECEDOR) VALUES ";
    // The demo's settled advance AD-731 (3000, order 731) was partly compensated elsewhere.
    db.exec(QString::fromLatin1(titulo) + QStringLiteral("(880102, 10, 11105, 'AD-FIL', 800, 'A', SYSDATE - 10, SYSDATE + 5, NULL, NULL)"));
    // Offered although it belongs to branch company 11 and has origin T instead of A. The next
    // ones are each left out for one reason: AD-ENT for its company, AD-SAL for its supplier and
    // DUP-1 for its origin M.
    db.exec(QString::fromLatin1(titulo) + QStringLiteral("(880103, 11, 11102, 'AD-UMU', 500, 'T', SYSDATE - 9, SYSDATE - 2, SYSDATE - 2, NULL)"));
    db.exec(QString::fromLatin1(titulo) + QStringLiteral("(880104, 12, 11102, 'AD-ENT', 700, 'A', SYSDATE - 9, SYSDATE - 2, SYSDATE - 2, NULL)"));
    db.exec(QString::fromLatin1(titulo) + QStringLiteral("(880105, 10, 11101, 'AD-SAL', 900, 'A', SYSDATE - 9, SYSDATE - 2, SYSDATE - 2, NULL)"));
    db.exec(QString::fromLatin1(titulo) + QStringLiteral("(880106, 10, 11102, 'DUP-1', 900, 'M', SYSDATE - 9, SYSDATE - 2, SYSDATE - 2, NULL)"));
    db.exec(QString::fromLatin1(titulo) + QStringLiteral("(880107, 10, 11102, 'AD-QUIT', 400, 'A', SYSDATE - 9, SYSDATE - 2, SYSDATE - 2, NULL)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA VALUES (110001, 880107, 11102, 400)"));  // wholly used
    // Uses 1000 of advance AD-731, whose key is 1101101. Its open value is then 3000 - 1000 =
    // 2000, and it is still offered, unlike AD-QUIT, whose 400 are all used.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.COMPENSACAO_ADIANTAMENTO VALUES (1, 1101101, NULL, 1000)"));

    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento f;
    f.SequencialNotaEntrada = 110002;
    int atualizacoes = 0;
    // Counts how often the dialog asks its owner to refresh the note's titles; the test reads it
    // after the dialog has closed.
    f.AtualizaTitulosNota = [&atualizacoes] { ++atualizacoes; };
    f.Abre(QStringLiteral("04.592.731/0001-24"), 10);
    QStringList oferecidos;
    for (int i = 0; i < f.Q_Titulo_Adiantamento.rowCount(); ++i)
        oferecidos << f.Q_Titulo_Adiantamento.atRow(i, [&] { return f.Q_Titulo_Adiantamento.fieldByName("NUMERO_TITULO").asString(); });
    // The order of the query is not under test, so the names are sorted before the comparison.
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("AD-731"), QStringLiteral("AD-FIL"), QStringLiteral("AD-UMU")}));
    ASSERT_TRUE(f.Q_Titulo_Adiantamento.locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("AD-731")));
    EXPECT_DOUBLE_EQ(f.Q_Titulo_Adiantamento.fieldByName("VALOR_ABERTO").asFloat(), 2000);
    EXPECT_EQ(f.Q_Titulo_Adiantamento.fieldByName("OC").asString(), QStringLiteral("%1/731").arg(ano));

    // showModal() blocks until the dialog closes, so everything done inside it has to be
    // registered beforehand, and the script must end with close().
    runner.expectForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>([&](TF_Nota_Entrada_Detalhe_Titulo_Adiantamento& t) {
        EXPECT_TRUE(t.grdTitulos->column(QStringLiteral("colOC"))->visible());
        guardaImagem(t, QStringLiteral("nota_entrada_titulos_adiantamento.png"));
        // Nothing chosen.
        dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !")).type(ui::mtError);
        click(t, QStringLiteral("SpeedButton1"));
        dialogs.verify();
        // The settled advance first, then the unsettled one: the first stays attached.
        for (const char* numero : {"AD-731", "AD-FIL"}) {
            // Moves the dataset to the title and then selects that row in the grid. Selections add
            // up, so the click below works on both titles.
            t.Q_Titulo_Adiantamento.locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero));
            t.grdTitulos->selectRow(t.Q_Titulo_Adiantamento.currentRow());
        }
        dialogs.expect(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (AD-FIL) para poder inclui-lo "
                                      "nos Vencimentos desta Nota!"))
            .type(ui::mtError);
        click(t, QStringLiteral("SpeedButton1"));
        dialogs.verify();
        t.close();
    });
    f.showModal();
    runner.verify();
    // AD-731 keeps its link although AD-FIL was refused in the same click: each title is attached
    // on its own, and a later refusal does not undo the earlier ones.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1101101")).toInt(), 110002);
    EXPECT_TRUE(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 880102")).isNull());
    // One refresh for two clicks: the click with nothing selected asks for none, and the partly
    // successful one asks for a single one.
    EXPECT_EQ(atualizacoes, 1);
}

// An advance linked to a note is one of its titles: one that would take the
// note's titles past its total is refused inside the link's transaction, the
// clerk is told, and the advance stays where it was.
TEST_F(DivergenciaNotaEntrada, Dialogs_AnAdvanceThatWouldPassTheNotesTotalIsNotLinked) {
    // One cent below the advance's 3000, the closest total that must still be refused.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 2999.99 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    // Together with the next statement this leaves the note without titles, so the sum in the
    // message is the advance alone: 3.000,00 against 2.999,99.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento f;
    f.SequencialNotaEntrada = 110002;
    f.Abre(QStringLiteral("04.592.731/0001-24"), 10);
    runner.expectForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>([&](TF_Nota_Entrada_Detalhe_Titulo_Adiantamento& t) {
        ASSERT_TRUE(t.Q_Titulo_Adiantamento.locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("AD-731")));
        t.grdTitulos->selectRow(t.Q_Titulo_Adiantamento.currentRow());
        dialogs
            .expect(QStringLiteral("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota "
                                   "(3.000,00) é superior ao valor total da nota (2.999,99)!"))
            .type(ui::mtError);
        click(t, QStringLiteral("SpeedButton1"));
        dialogs.verify();
        t.close();
    });
    f.showModal();
    runner.verify();
    // The link must be gone from the table as well, so the refusal has to undo the write and not
    // merely report it.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1101101")).isNull());
}

// A second clerk, on a session of his own, on the same supplier's advances.
class DivergenciaNotaEntradaDuasEstacoes : private ArquivoCompartilhado, public DivergenciaNotaEntrada {
protected:
    // ArquivoCompartilhado is the first base so that arquivo already exists when its connection is
    // passed to the second one. Swapping the bases would use it before it is constructed.
    DivergenciaNotaEntradaDuasEstacoes() : DivergenciaNotaEntrada(arquivo.open()) {}
    // Opened after both bases are built and released before them, so this second session never
    // outlives the shared database it works on.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Clerk A's list shows the settled advance AD-731; clerk B reverses its
// settlement before A links it to note 110002. A is told, and the advance
// stays out of the note.
TEST_F(DivergenciaNotaEntradaDuasEstacoes, AnAdvanceWhoseSettlementTheOtherClerkReversedIsNotLinked) {
    // 5000 leaves room for the advance of 3000, so the refusal cannot come from the limit on the
    // note's total.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 5000 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento f;
    f.SequencialNotaEntrada = 110002;
    f.Abre(QStringLiteral("04.592.731/0001-24"), 10);
    runner.expectForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>([&](TF_Nota_Entrada_Detalhe_Titulo_Adiantamento& t) {
        ASSERT_TRUE(t.Q_Titulo_Adiantamento.locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("AD-731")));
        // Clerk A's copy must show the title as settled before the other session changes it;
        // otherwise the test would only repeat the refusal of an unsettled advance.
        ASSERT_FALSE(t.Q_Titulo_Adiantamento.fieldByName("DATA_BAIXA").isNull());
        t.grdTitulos->selectRow(t.Q_Titulo_Adiantamento.currentRow());
        db::Params p;
        // Runs after the row was loaded and selected and before the click, so A's list is out of
        // date at the moment of linking.
        outro->execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 1101101"), p);
        // The expected message says the record was changed, not that the advance is unsettled: A's
        // own copy still has a settlement date, and the difference shows only against the stored
        // row.
        dialogs.expect(db::UpdateSQL::kRegistroAlterado).type(ui::mtError);
        click(t, QStringLiteral("SpeedButton1"));
        dialogs.verify();
        t.close();
    });
    f.showModal();
    runner.verify();
    EXPECT_TRUE(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1101101")).isNull());
}

TEST_F(DivergenciaNotaEntrada, Conference_TheTabListsTheOpenDivergences) {
    // The demo note of bags and boxes: one mandatory divergence and one warning.
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // The tab is clicked as a user would do it, and afterwards both the list of divergences
        // and the physical reception query must be loaded.
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        EXPECT_EQ(d.Q_Compra.rowCount(), 2);
        EXPECT_TRUE(d.Q_DivergenciaRecepcaoFisica.active());
        guardaImagem(d, QStringLiteral("nota_entrada_conferencia.png"));
    });
}

// The outgoing note's columns need both the bulletin and the conference tab; missing either one
// brings back the complements, the returns and the tolerance.
TEST_F(DivergenciaNotaEntrada, Conference_ReceptionBandsFollowTheOccurrenceBulletin) {
    // With a bulletin, on the conference tab: the outgoing note's band instead
    // of complements, returns and the tolerance (whose width goes to the product).
    const struct {
        int boletim;
        bool conferencia;
        bool saida;
    } casos[] = {{1, true, true}, {1, false, false}, {0, true, false}, {0, false, false}};
    // The cases alternate between the two tabs, so moving from one case to the next changes the
    // page. Keep that alternation when adding cases, because the new bulletin value is set just
    // before the tab is clicked.
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        for (const auto& c : casos) {
            d.solicita_boletim_ocorrencia = c.boletim;
            clickTab(*d.PageControl1, c.conferencia ? d.TabSheetConferencia : d.TabSheetItens);
            const std::string caso = "bulletin " + std::to_string(c.boletim) + (c.conferencia ? ", conference" : ", items");
            for (ui::GridColumn* saida : {d.RecepcaoFisicaDBQtdeSaida, d.RecepcaoFisicaDBPesoSaida}) EXPECT_EQ(saida->visible(), c.saida) << caso;
            for (ui::GridColumn* outra : {d.RecepcaoFisicaDBQtdeCompl, d.RecepcaoFisicaDBPesoCompl, d.RecepcaoFisicaDBQtdeDev,
                                          d.RecepcaoFisicaDBPesoDev, d.RecepcaoFisicaDBTolerancia})
                EXPECT_EQ(outra->visible(), !c.saida) << caso;
            // Band -1 takes the tolerance out of the bands and 0 puts it back. The product column
            // gains the 70 it frees, 193 + 70 = 263, and must return to 193 afterwards, so the
            // width may not grow from case to case.
            EXPECT_EQ(d.RecepcaoFisicaDBTolerancia->band(), c.saida ? -1 : 0) << caso;
            EXPECT_EQ(d.RecepcaoFisicaDBProduto->width(), c.saida ? 193 + 70 : 193) << caso;
        }
    });
}

} // namespace
} // namespace zelta::test
