// The financial distribution of an earlier incoming invoice, on company 11's
// demo note 300001 (value 5125.00, entered yesterday, the cost system running
// since last year) with the commitments and cost objects of the payable
// titles' demo: rows typed through "Detalhes Distribuição Financeira", the
// balance that gates the title buttons, the rows' checks and the rights.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Custo.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLabel>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Custo = TF_Nota_Entrada_Detalhe_Custo;
using core::Decimal;

// Expected amounts are parsed from text, not written as double literals, so no binary rounding
// enters the comparison: 2124.63, for one, has no exact double.
Decimal dec(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }

// googletest builds a fresh object of this class and runs SetUp for each TEST_F, so a test may
// change configuration, rights and rows on top of this starting point. The connection, the dialog
// and form expectations and altera, which opens a note for change, are used here without being
// declared here.
class DistribuicaoNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    // The order matters: the base set-up comes first because the lines after it work through its
    // connection, and the updates follow the demo script so that their values overwrite whatever
    // the script loaded.
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar_distribuicao.sql"));
        // A start date twelve months back puts an invoice entered yesterday well inside the cost
        // system's period. The separate chart (0) is the starting point; tests of the unified
        // chart switch it to 1 before opening the note. There is no WHERE, so the whole
        // configuration table is changed.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = ADD_MONTHS(TRUNC(SYSDATE), -12), "
                               "PLANO_CONTAS_UNIFICADO = 0"));
        // Allows company 11 to book commitment 4103 to cost object 330, the pair that linha writes
        // and that the good rows in the tests use.
        db.exec(QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) "
                               "VALUES (4103, 11, 330)"));
        // USER is the Oracle session's own user, so the right goes to the clerk the test runs as.
        // RowsAndRightsThatBlockAChange takes it away again; the other tests rely on having it.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = USER"));
        // The note's item distributes nothing of its own: the rows here are the clerk's.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        // Rows left here would count against the 5125.00, and every balance worked out in the
        // tests, such as 5125.00 - 1000.37 = 4124.63, would be off.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        // Links the session's clerk to cost object 330, since the save check also looks at what
        // the user is allowed. NOT EXISTS makes the insert add nothing when the link is already
        // there, so it cannot create a second one.
        db.exec(QStringLiteral("INSERT INTO ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) "
                               "SELECT 330, CODIGO_FUNCIONARIO FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = USER "
                               "AND NOT EXISTS (SELECT 1 FROM ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO O WHERE O.CODIGO_OBJETO_CUSTO = 330 "
                               "AND O.CODIGO_FUNCIONARIO = ZELTA_RH.FUNCIONARIO.CODIGO_FUNCIONARIO)"));
    }
    // Writes a distribution row straight into the table, past the form and its checks. The amount
    // is spliced in unquoted as an SQL number, so it needs a decimal point ("3000.37"), and the
    // caller must pick an id not yet used. The tests call it before altera, so the form finds the
    // row when it loads.
    void linha(int id, const char* valor, const char* origem = "M") {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (%1, 300001, 4103, 330, %2, '%3')")
                    .arg(id)
                    .arg(QLatin1String(valor), QLatin1String(origem)));
    }
    // Reads the total query as it was last opened. After a change made directly in the database,
    // AbreTotalCusto has to run first or this still gives the old balance.
    static Decimal aDistribuir(Detalhe& d) { return d.Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal(); }
    // True when the three title buttons are enabled together. Its negation would already hold with
    // one button closed, which is why the closed case below checks the buttons one by one.
    static bool titulosLivres(Detalhe& d) {
        return d.b_add_vencimento->isEnabled() && d.b_modifica_vencimento->isEnabled() && d.b_exclui_vencimento->isEnabled();
    }
};

// 3000.37 and 2124.63 on 5125.00 leave nothing: "Adiciona" refuses and the
// title buttons open; 3200.37 instead goes 200 over and closes them.
TEST_F(DistribuicaoNotaEntradaAntiga, TheBalanceGatesTheTitleButtons) {
    // Together with the next row this covers the invoice to the cent: 3000.37 + 2124.63 = 5125.00.
    linha(92001, "3000.37");
    linha(92002, "2124.63");
    altera(300001, [&](Detalhe& d) {
        d.PageControl1->setCurrentWidget(d.TabSheetCusto);  // as the clerk's click: the header is saved
        // Reopens the total so that the balance and the buttons checked next follow from the two
        // rows above.
        d.AbreTotalCusto();
        EXPECT_TRUE(aDistribuir(d).isZero());
        EXPECT_TRUE(titulosLivres(d));
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Financeiro.png"));
        // The expectation is queued before the click because the click itself runs the code that
        // shows the message. The verify afterwards makes sure the message really came.
        dialogs.expect(QStringLiteral("Não há mais Saldo a ser Distribuído!!!")).type(ui::mtWarning);
        ui::performClick(d.b_AdicionaCusto);
        dialogs.verify();
        // The row is changed behind the form's back, so the balance has to be reopened before it
        // is read: 5125.00 - 3200.37 - 2124.63 = -200.00. An overrun closes the title buttons just
        // as an open remainder would have to be dealt with first.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_CUSTO SET VALOR = 3200.37 WHERE ID_NOTA_ENTRADA_CUSTO = 92001"));
        d.AbreTotalCusto();
        EXPECT_EQ(aDistribuir(d), dec("-200"));
        EXPECT_FALSE(d.b_add_vencimento->isEnabled());
        EXPECT_FALSE(d.b_modifica_vencimento->isEnabled());
        EXPECT_FALSE(d.b_exclui_vencimento->isEnabled());
        // Browse means that no edit is pending. Any other state is cancelled, so that closing the
        // note neither stores nor asks about header changes this test does not care about.
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
}

// A new row proposes what is left; the dialog's save refuses a commitment
// of a revenue group, an account that does not exist and a commitment the
// company does not book to that cost object, and stores a good row.
TEST_F(DistribuicaoNotaEntradaAntiga, ANewRowProposesTheBalanceAndIsChecked) {
    // Leaves 5125.00 - 3000.37 = 2124.63, the amount the new row must propose.
    linha(92001, "3000.37");
    altera(300001, [&](Detalhe& d) {
        // This block is only queued here. It runs when the click on b_AdicionaCusto below opens
        // the dialog, so its checks see the new row while it is still being edited.
        runner.expectForm<Custo>([&](Custo& c) {
            db::Query& q = d.Q_DistribuicaoCusto;
            EXPECT_EQ(q.fieldByName("VALOR").asDecimal(), dec("2124.63"));
            EXPECT_EQ(q.fieldByName("ORIGEM").asString(), QStringLiteral("M"));
            // The labels describe the stored rows alone: the proposed 2124.63 still counts as
            // open, and 3.000,37 as distributed. The texts use the Brazilian format, a point for
            // thousands and a comma for decimals.
            EXPECT_EQ(c.LabelADistribuir->text(), QStringLiteral("A Distribuir R$ 2.124,63"));
            EXPECT_EQ(c.LabelDistribuido->text(), QStringLiteral("Distribuído R$ 3.000,37"));
            // Lets pending layout and paint events run before the picture is taken.
            QCoreApplication::processEvents();
            salvaImagem(c, QStringLiteral("TF_Nota_Entrada_Detalhe_Custo.png"));
            // From here on the row carries one fault at a time, and each fault is put right before
            // the next is made, so every message can be traced to a single check.
            q.fieldByName("CODIGO_EMPENHO").setAsInteger(4901);
            dialogs.expect(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
                                          "Operacionais' !"))
                .type(ui::mtError);
            // post shows the message and throws Abort without storing. The row stays open with its
            // values, which is what lets the following lines correct it and try again.
            EXPECT_THROW(q.post(), Abort);
            q.fieldByName("CODIGO_EMPENHO").setAsInteger(4103);
            // The commitment is valid again by now, so the account number is the one thing left to
            // refuse.
            q.fieldByName("CONTA").setAsInteger(999999);
            dialogs.expect(QStringLiteral("Conta Contábil inválida !")).type(ui::mtError);
            EXPECT_THROW(q.post(), Abort);
            // Without clearing the unknown account, the next post would stop at it again and never
            // reach the pair of commitment and cost object.
            q.fieldByName("CONTA").clear();
            // 310 is a cost object that 4103 may not book to for this company, unlike the 330
            // linked in SetUp.
            q.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(310);
            dialogs.expect(QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"))
                .type(ui::mtWarning);
            EXPECT_THROW(q.post(), Abort);
            q.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(330);
            // Saves through the dialog's own button, not through q.post, so the path the clerk
            // uses is covered too.
            ui::performClick(c.B_Grava);
            // Closes the dialog only if saving has not already done so; otherwise the click that
            // opened it would not return.
            if (c.isVisible()) c.close();
        });
        ui::performClick(d.b_AdicionaCusto);
        dialogs.verify();
        // The test does not call AbreTotalCusto here, so the form itself must have refreshed the
        // total after the dialog: 5125.00 - 3000.37 - 2124.63 = 0.
        EXPECT_TRUE(aDistribuir(d).isZero());
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
    // Asks the table, not the form: 3000.37 + 2124.63 = 5125.00 holds only if the good row was
    // stored once and the three refused attempts left nothing behind.
    EXPECT_EQ(db::values::toDecimal(valor(QStringLiteral(
                  "SELECT SUM(VALOR) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))),
              dec("5125.00"));
}

// Rows the items distributed ("A") are neither changed nor deleted here; a
// clerk without the right changes none; an approved title blocks the change
// for a clerk without the right over approved titles, a forecast never does.
TEST_F(DistribuicaoNotaEntradaAntiga, RowsAndRightsThatBlockAChange) {
    // SetUp gave the clerk the right, so in the first pass the row's origin "A" is the sole reason
    // for a refusal.
    linha(92001, "100.37", "A");
    altera(300001, [&](Detalhe& d) {
        // Makes the row current, because the state of the delete button follows the row the
        // dataset stands on.
        d.Q_DistribuicaoCusto.first();
        // The two buttons refuse in different ways: deleting is switched off, while changing stays
        // clickable and answers with an explanation.
        EXPECT_FALSE(d.b_ExcluiCusto->isEnabled());
        dialogs.expect(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da "
                                      "distribuição do item.\rCaso deseje alterá-lo, verifique as configurações de Conta "
                                      "Contábil e Objeto de Custo do Material!"))
            .type(ui::mtInformation);
        ui::performClick(d.b_ModificaCusto);
        dialogs.verify();
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
    // Turns the same row into a typed one, so that its origin no longer blocks and the missing
    // right set on the next line is what is tested.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_CUSTO SET ORIGEM = 'M' WHERE ID_NOTA_ENTRADA_CUSTO = 92001"));
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0 WHERE USERNAME = USER"));
    // Releases the window of the first pass, so the second altera does not carry on with one that
    // was opened before the origin and the right changed.
    F_Nota_Entrada->free();
    altera(300001, [&](Detalhe& d) {
        dialogs.expect(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"))
            .type(ui::mtInformation);
        ui::performClick(d.b_ModificaCusto);
        // With origin "M" the delete button reacts again, and the refusal now comes as a message
        // about the right.
        dialogs.expect(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"))
            .type(ui::mtInformation);
        ui::performClick(d.b_ExcluiCusto);
        dialogs.verify();
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
    // The row is still there, so the click on delete was refused before anything reached the
    // table.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = 92001"))
                  .toInt(),
              1);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Under payment approval, an approved title blocks the change for a clerk
// without the right over approved titles; an approved forecast ("P") does not.
TEST_F(DistribuicaoNotaEntradaAntiga, AnApprovedTitleBlocksTheChangeAForecastDoesNot) {
    // One row for the full amount, equal to the title inserted below.
    linha(92001, "5125.00");
    // The approval rule is switched on for both passes, so the pass that lets the change through
    // is not simply running without it.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 1"));
    // A different right from the one in RowsAndRightsThatBlockAChange: PERMITE_EXCLUIR_DISTRIB_FIN
    // stays at 1 from SetUp, so a refusal here can only concern approved titles.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = USER"));
    // The first value goes into the title's ORIGEM and the second says whether the change must be
    // refused. The forecast comes first, and its pass must leave the row unchanged for the second.
    for (const auto& [origem, bloqueia_] : {std::pair{"P", false}, std::pair{"A", true}}) {
        // Plain copies: a lambda below reads them.
        const auto bloqueia = bloqueia_;
        // Frees the key for the second pass, which inserts the title again with another origin. In
        // the first pass there need be nothing to delete.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 96301"));
        // SITUACAO_APROVACAO is 'A' in both passes and only ORIGEM differs. The two columns share
        // the letter without sharing the meaning: the forecast has ORIGEM 'P' and is approved all
        // the same.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                               "SEQUENCIAL_NOTA_ENTRADA, ORIGEM, CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, DATA_EMISSAO, "
                               "DATA_VENCIMENTO, SITUACAO_APROVACAO) VALUES (96301, 11, 300001, '%1', 11101, 5125, '50211-1', "
                               "TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 28, 'A')")
                    .arg(QLatin1String(origem)));
        altera(300001, [&](Detalhe& d) {
            if (bloqueia) {
                dialogs
                    .expect(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de "
                                           "Títulos Aprovados ou Vistados !"))
                    .type(ui::mtInformation);
            } else {
                runner.expectForm<Custo>([&](Custo& c) {
                    // Opening an existing row shows its own 5125.00 and not the balance, which is
                    // zero here.
                    EXPECT_EQ(d.Q_DistribuicaoCusto.fieldByName("VALOR").asDecimal(), dec("5125.00"));
                    // Drops the edit before closing, so the row goes into the next pass as it was.
                    d.Q_DistribuicaoCusto.cancel();
                    c.close();
                });
            }
            ui::performClick(d.b_ModificaCusto);
            dialogs.verify();
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        // The title is replaced between passes, so the next altera starts with a new window and
        // not with one opened while the old title was there.
        F_Nota_Entrada->free();
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Under the unified chart the commitment is ledger account 4103, which books
// to the shipping cost object only: another cost object is refused, the
// shipping one stored with what is left.
TEST_F(DistribuicaoNotaEntradaAntiga, UnderTheUnifiedChartTheAccountDecidesTheCostObject) {
    // Overrides the 0 from SetUp, and does so before altera, so that the note is opened under the
    // unified chart.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    // An account has two numbers: 94103 is its key, used in links and in stored rows, and 4103 is
    // the account number, which is what matches the commitment code. Mixing them up makes the
    // searches and checks miss the account.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
                           "POSSUI_CENTRO_CUSTO) VALUES (94103, 4103, 'Embalagens e Materiais', 11, 1)"));
    // The account's single link. It is what makes 320 wrong and 330 right below.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                           "VALUES (94103, 330)"));
    linha(92001, "1000.37");
    altera(300001, [&](Detalhe& d) {
        runner.expectForm<Custo>([&](Custo& c) {
            db::Query& q = d.Q_DistribuicaoCusto;
            // 5125.00 - 1000.37 = 4124.63 is proposed.
            EXPECT_EQ(q.fieldByName("VALOR").asDecimal(), dec("4124.63"));
            q.fieldByName("CODIGO_EMPENHO").setAsInteger(4103);
            q.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(320);
            dialogs.expect(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "))
                .type(ui::mtError);
            // The refused row stays in edit, so changing the cost object alone is enough for the
            // save that follows.
            EXPECT_THROW(q.post(), Abort);
            q.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(330);
            ui::performClick(c.B_Grava);
            if (c.isVisible()) c.close();
        });
        ui::performClick(d.b_AdicionaCusto);
        dialogs.verify();
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
    // Two rows on 330: the one from linha and the one saved in the dialog.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                                   "AND CODIGO_OBJETO_CUSTO = 330"))
                  .toInt(),
              2);
}

// The dialog's searches, F3 or button: under the unified chart the account
// search offers the company's accounts only, the cost objects those of the
// chosen account (it has two), the account numbers the company's own; a
// cancelled search leaves the row as it was; the row is saved as chosen.
TEST_F(DistribuicaoNotaEntradaAntiga, TheDialogsSearchesFillTheRow) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
                           "POSSUI_CENTRO_CUSTO) VALUES (94103, 4103, 'Embalagens e Materiais', 11, 1)"));
    // Belongs to company 99, so the search for account numbers must leave 8801 out.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
                           "POSSUI_CENTRO_CUSTO) VALUES (98801, 8801, 'Conta de outra empresa', 99, 0)"));
    // With two linked cost objects nothing is fixed in advance and the clerk has a real choice in
    // the search.
    for (int objeto : {330, 320})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                               "VALUES (94103, %1)")
                    .arg(objeto));
    // A commitment with no ledger account of the same number. It is active like any other, so only
    // the rule of the unified chart keeps it out of the search.
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                           "TIPO_EMPENHO_FINANCEIRO) VALUES (4977, 'Sem conta contábil', 1301, 1, 1)"));
    // Leaves 4124.63 as the proposed amount, which the saved row must still carry after all the
    // searching.
    linha(92001, "1000.37");
    // The search `janela` offers its column `coluna`; `codigo` is chosen (0 cancels).
    const auto escolhe = [&](const char* coluna, int codigo, QStringList* oferecidos) {
        // The inner function runs later, when the search window opens and escolhe has long
        // returned. It therefore copies its arguments; capturing them by reference would leave it
        // reading dead variables. The list behind the pointer must outlive the search.
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [coluna, codigo, oferecidos](QDialog& dlg) {
            // A cast to a reference throws std::bad_cast if a window of another class appears,
            // instead of going on with a null pointer.
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(dlg);
            const QString c = QString::fromUtf8(coluna);
            // Goes through the whole result first, so the list holds what was offered and not just
            // what was chosen. locate then moves back to the wanted row.
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidos << p.Query.fieldByName(c).asString();
            // A codigo of 0 skips the lookup and cancels. A code that is not offered cancels as
            // well, so the window never stays open and the mistake shows up in the field check
            // that follows.
            if (codigo && p.Query.locate(c, codigo)) p.B_OK->click();
            else dlg.reject();
        });
    };
    const auto f3 = [](QWidget* edit) {
        // sendEvent delivers the key press at once and returns when it has been handled, so the
        // lines after f3 can already check the result of the search.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &tecla);
    };
    altera(300001, [&](Detalhe& d) {
        runner.expectForm<Custo>([&](Custo& c) {
            db::Query& q = d.Q_DistribuicaoCusto;
            QStringList contas, objetos, numeros, nada;
            escolhe("Código", 4103, &contas);
            f3(c.DBEdit2);
            // Confirms that the search really opened before the next one is queued; otherwise a
            // key press that did nothing would be noticed later and at the wrong place.
            runner.verify();
            EXPECT_TRUE(contas.contains(QStringLiteral("4103")));
            // 4977 exists as a commitment but has no account, so it must not be offered.
            EXPECT_FALSE(contas.contains(QStringLiteral("4977")));
            EXPECT_EQ(q.fieldByName("CODIGO_EMPENHO").asInteger(), 4103);
            escolhe("Código", 320, &objetos);
            ui::performClick(c.b_objeto_custo);
            runner.verify();
            // Sorted because the test fixes which objects are offered, not the order in which the
            // query returns them.
            objetos.sort();
            EXPECT_EQ(objetos, (QStringList{QStringLiteral("320"), QStringLiteral("330")}));
            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 320);
            // Cancels the search while the row holds 320, to show that nothing is cleared or
            // overwritten.
            escolhe("Código", 0, &nada);
            f3(c.DBEdit1);
            runner.verify();
            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 320);
            // This search is keyed by the account number, so 4103 is looked up and not the key
            // 94103.
            escolhe("Conta", 4103, &numeros);
            f3(c.DBEdit3);
            runner.verify();
            EXPECT_TRUE(numeros.contains(QStringLiteral("4103")));
            EXPECT_FALSE(numeros.contains(QStringLiteral("8801")));
            EXPECT_EQ(q.fieldByName("CONTA").asInteger(), 4103);
            QCoreApplication::processEvents();
            salvaImagem(c, QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Pesquisas.png"));
            ui::performClick(c.B_Grava);
            if (c.isVisible()) c.close();
        });
        ui::performClick(d.b_AdicionaCusto);
        dialogs.verify();
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
    // Leaves out the row written by linha, so that what remains is what the dialog saved.
    const QList<QVariantList> r = db.rows(QStringLiteral(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 AND ID_NOTA_ENTRADA_CUSTO <> 92001"));
    // ASSERT and not EXPECT: without a row, the r[0] below would read past the end of the list.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toInt(), 4103);
    EXPECT_EQ(r[0][1].toInt(), 320);
    // The dialog's CONTA shows 4103, while the table stores the key 94103 of that account.
    EXPECT_EQ(r[0][2].toInt(), 94103);
    EXPECT_EQ(db::values::toDecimal(r[0][3]), dec("4124.63"));
}

// The dialog's own account rule, as soon as the clerk leaves the account:
// 4103 books to cost object 330 only, which is set and locked; 4105 has no
// cost centre, so a typed object goes and stays locked; 4107 has two, so the
// clerk's choice is free. The stored row is 4103/330 with its account number,
// and reopened it keeps 330 locked.
TEST_F(DistribuicaoNotaEntradaAntiga, TheDialogsAccountFixesTheCostObject) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    // One account for each case of the rule. The third value is the cost-centre flag: 4105 has
    // none, the other two have one and differ in the number of links made below.
    const struct { int chave, conta, centro; } contas[] = {{94103, 4103, 1}, {94105, 4105, 0}, {94107, 4107, 1}};
    for (const auto& c : contas)
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
                               "POSSUI_CENTRO_CUSTO) VALUES (%1, %2, 'Conta %2', 11, %3)")
                    .arg(c.chave)
                    .arg(c.conta)
                    .arg(c.centro));
    // 94103 gets one cost object and 94107 two. 94105 is left out on purpose, as it has no cost
    // centre.
    for (const auto& [chave, objeto] : {std::pair{94103, 330}, {94107, 320}, {94107, 330}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                               "VALUES (%1, %2)")
                    .arg(chave)
                    .arg(objeto));
    linha(92001, "1000.37");
    altera(300001, [&](Detalhe& d) {
        runner.expectForm<Custo>([&](Custo& c) {
            db::Query& q = d.Q_DistribuicaoCusto;
            // Sets the account and calls the exit handler directly, so the rule runs without
            // depending on which widget really has the focus.
            const auto sai = [&](int empenho) {
                q.fieldByName("CODIGO_EMPENHO").setAsInteger(empenho);
                c.DBEdit2Exit(c.DBEdit2);
            };
            // Types a wrong object beforehand, to show that leaving the account replaces it and
            // does not just fill an empty field.
            q.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(320);
            sai(4103);
            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 330);
            // Leaving the field also fills in the account number, which the test never sets
            // itself.
            EXPECT_EQ(q.fieldByName("CONTA").asInteger(), 4103);
            EXPECT_TRUE(c.DBEdit1->isReadOnly());
            EXPECT_FALSE(c.b_objeto_custo->isEnabled());
            // Moves from an account with a fixed object to one without a cost centre: the 330 must
            // go, but the field stays locked because there is nothing to choose.
            sai(4105);
            EXPECT_TRUE(q.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
            EXPECT_EQ(q.fieldByName("CONTA").asInteger(), 4105);
            EXPECT_TRUE(c.DBEdit1->isReadOnly());
            // The field was locked by the two accounts before. The rule therefore has to unlock it
            // as well as lock it each time it runs.
            sai(4107);
            EXPECT_FALSE(c.DBEdit1->isReadOnly());
            EXPECT_TRUE(c.b_objeto_custo->isEnabled());
            // 320 is one of the two objects of 4107, so leaving the account again must keep the
            // clerk's choice.
            q.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(320);
            sai(4107);
            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 320);
            // Returns to the account with a single object, which replaces the 320 chosen
            // meanwhile. This is the state that gets saved.
            sai(4103);
            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 330);
            ui::performClick(c.B_Grava);
            if (c.isVisible()) c.close();
        });
        ui::performClick(d.b_AdicionaCusto);
        runner.verify();
        dialogs.verify();
        // Read while the note is still open, because the new row's id is needed to find it again
        // in the form.
        const QList<QVariantList> r = db.rows(QStringLiteral(
            "SELECT ID_NOTA_ENTRADA_CUSTO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO "
            "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 AND ID_NOTA_ENTRADA_CUSTO <> 92001"));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][1].toInt(), 330);
        EXPECT_EQ(r[0][2].toInt(), 94103);
        // b_ModificaCusto opens the row the dataset stands on. Without this move it could open
        // 92001, which did not come from the dialog.
        ASSERT_TRUE(d.Q_DistribuicaoCusto.locate(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"), r[0][0]));
        // Nobody leaves the account field this time, so the lock must be put in place when the
        // dialog opens.
        runner.expectForm<Custo>([&](Custo& c) {
            EXPECT_EQ(d.Q_DistribuicaoCusto.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 330);
            EXPECT_TRUE(c.DBEdit1->isReadOnly());
            EXPECT_FALSE(c.b_objeto_custo->isEnabled());
            c.close();
        });
        ui::performClick(d.b_ModificaCusto);
        runner.verify();
        dialogs.verify();
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
}

// A note that references others (the server's indicator) distributes only to
// the accounts of the referenced notes' distributions (1), or only to the
// stock-expense accounts of its items' material groups (2); account 4103 is
// refused until the referenced note or the group carries it.
TEST_F(DistribuicaoNotaEntradaAntiga, TheReferencedNotesIndicatorRestrictsTheAccounts) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
                           "POSSUI_CENTRO_CUSTO) VALUES (94103, 4103, 'Embalagens e Materiais', 11, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                           "VALUES (94103, 330)"));
    // The note's material groups book their stock expense to another account.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_FAMILIA = 91, CODIGO_GRUPO = 9 WHERE CODIGO_MATERIAL = 11001"));
    // 94999 merely has to differ from 94103: as long as the group points to it, indicator 2 does
    // not allow account 4103.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, "
                           "CONTA_DESPESA_ESTOQUE) VALUES (11, 91, 9, 94999)"));
    // The referenced note distributed to another account too.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
                           "NOTA_ENTRADA_RELACIONADA, TIPO) VALUES (93001, 300001, 399001, 'E')"));
    // This row belongs to note 399001. It therefore neither uses up the balance of 300001 nor
    // enters the sum checked at the end, and the DELETE in the loop leaves it alone.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (93002, 399001, 4999, 94999, 812.19, 'M')"));
    // The same text is expected for both indicators, so it is written once.
    const QString recusada = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                            "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
    // Pairs an indicator with the one change in the database that turns its refusal into
    // acceptance.
    struct Caso {
        int indicador;
        const char* passaAConta; // makes account 94103 one the indicator allows
    };
    // Each statement changes one source and leaves the other at 94999. Indicator 1 must therefore
    // accept the account because of the referenced note alone, and indicator 2 because of the
    // material group alone.
    const Caso casos[] = {
        {1, "UPDATE ZELTA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_CONTA_CONTABIL = 94103 WHERE ID_NOTA_ENTRADA_CUSTO = 93002"},
        {2, "UPDATE ZELTA_MAT.GRUPO_CONTA_CONTABIL SET CONTA_DESPESA_ESTOQUE = 94103 WHERE CODIGO_FAMILIA = 91"},
    };
    for (const Caso& caso : casos) {
        // Adds the indicator to any failure message from this pass, which the shared line numbers
        // could not tell apart.
        SCOPED_TRACE(caso.indicador);
        // This and the next two statements undo the pass before: the saved row goes and both
        // sources point to 94999 again, so the cases do not depend on their order.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_CONTA_CONTABIL = 94999 WHERE "
                               "ID_NOTA_ENTRADA_CUSTO = 93002"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.GRUPO_CONTA_CONTABIL SET CONTA_DESPESA_ESTOQUE = 94999 WHERE CODIGO_FAMILIA = 91"));
        altera(300001, [&](Detalhe& d) {
            // The server's answer for this note.
            d.Q_VerificaNotasReferenciadas.open(QStringLiteral("SELECT %1 REFERENCIADA FROM DUAL").arg(caso.indicador));
            runner.expectForm<Custo>([&](Custo& c) {
                db::Query& q = d.Q_DistribuicaoCusto;
                q.fieldByName("CODIGO_EMPENHO").setAsInteger(4103);
                q.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(330);
                // Replaces the proposed 5125.00 by a part of it; a distribution need not use up
                // the balance in one row.
                q.fieldByName("VALOR").setAsDecimal(dec("1711.43"));
                dialogs.expect(recusada).type(ui::mtError);
                EXPECT_THROW(q.post(), Abort);
                // The change is made while the dialog is open and the refused row is still in
                // edit. The save that follows must accept it, so the check has to look at the
                // database again on each attempt.
                db.exec(QString::fromLatin1(caso.passaAConta));
                ui::performClick(c.B_Grava);
                if (c.isVisible()) c.close();
            });
            ui::performClick(d.b_AdicionaCusto);
            dialogs.verify();
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        // Exactly one row of 1711.43 per pass: the refused post stored nothing, and the row of the
        // pass before was deleted.
        EXPECT_EQ(db::values::toDecimal(valor(QStringLiteral("SELECT SUM(VALOR) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE "
                                                             "SEQUENCIAL_NOTA_ENTRADA = 300001"))),
                  dec("1711.43"));
    }
}

// The apportionment table spreads what is left of 5125.00 after 1000.37 over
// its three lines once the clerk confirms; No, an empty key and a key that is
// not a number change nothing; a note before the cost system is refused.
TEST_F(DistribuicaoNotaEntradaAntiga, TheApportionmentTableFillsWhatIsLeft) {
    linha(92001, "1000.37");
    // The question quotes the table's name, so it also shows that the key chosen in the search was
    // resolved to the right table.
    const QString pergunta =
        QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela EMBALAGENS POR SETOR?");
    // Counts in the database, with the row from linha included: 1 before the table is applied, 1 +
    // 3 = 4 after it.
    const auto linhas = [&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
            .toInt();
    };
    altera(300001, [&](Detalhe& d) {
        d.PageControl1->setCurrentWidget(d.TabSheetCusto);
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            if (p.Query.locate(QStringLiteral("Tabela"), 301)) p.B_OK->click();
            else dlg.reject();
        });
        // The search must deliver both parts: the key in Edit2, which the apply button works with,
        // and the name in Label39.
        ui::performClick(d.SpeedButton2);
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("301"));
        EXPECT_EQ(d.Label39->text(), QStringLiteral("EMBALAGENS POR SETOR"));
        // The second argument is the answer given to the question. With No, the count must stay at
        // the one row there was.
        dialogs.expect(pergunta, ui::mrNo);
        ui::performClick(d.SpeedButton3);
        EXPECT_EQ(linhas(), 1);
        dialogs.expect(pergunta, ui::mrYes);
        ui::performClick(d.SpeedButton3);
        dialogs.verify();
        // The form's own dataset shows the three new rows beside the old one, so it was reloaded
        // after the insert.
        EXPECT_EQ(d.Q_DistribuicaoCusto.recordCount(), 4);
        // The three shares have to add up to exactly 4124.63. A cent lost or gained in rounding
        // would leave a balance and keep the title buttons closed.
        EXPECT_TRUE(aDistribuir(d).isZero());
        EXPECT_TRUE(titulosLivres(d));
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Tabela_Rateio.png"));
        // The last character is a small L and not a one, so the text looks like 301 but is no
        // number.
        d.Edit2->setText(QStringLiteral("30l"));
        try {
            // The handler is called directly, not through a click, so its exception arrives in the
            // catch below.
            d.SpeedButton3Click(d.SpeedButton3);
            // Reached only if nothing was thrown; without it, a handler that quietly accepted the
            // key would pass.
            ADD_FAILURE() << "a key that is not a number was applied";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'30l' não é um valor inteiro válido."));
        }
        // Emptying the key and leaving the field must also empty the name, or the old table's name
        // would stand beside no key.
        d.Edit2->clear();
        d.Edit2Exit(d.Edit2);
        EXPECT_TRUE(d.Label39->text().isEmpty());
        ui::performClick(d.SpeedButton3);  // nothing asked
        dialogs.verify();
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
    // Checked again after the note is closed: the bad key and the empty key added nothing.
    EXPECT_EQ(linhas(), 4);
    EXPECT_EQ(db::values::toDecimal(valor(QStringLiteral(
                  "SELECT SUM(VALOR) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))),
              dec("5125.00"));
    // The sum alone would also fit three rows on one cost object; three distinct objects show that
    // the shares were really spread.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT CODIGO_OBJETO_CUSTO) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE "
                                   "SEQUENCIAL_NOTA_ENTRADA = 300001 AND ID_NOTA_ENTRADA_CUSTO <> 92001"))
                  .toInt(),
              3);

    // Moves the start of the cost system to tomorrow, so the note entered yesterday now lies
    // before it.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) + 1"));
    altera(300001, [&](Detalhe& d) {
        // A valid key, so the date is the only reason left for a refusal. The warning comes in
        // place of the question.
        d.Edit2->setText(QStringLiteral("301"));
        dialogs.expect(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!")).type(ui::mtWarning);
        ui::performClick(d.SpeedButton3);
        dialogs.verify();
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    });
    EXPECT_EQ(linhas(), 4);
}

// The header's account under the unified chart decides its cost object: one
// related object is fixed and locked, several are typed (the search offers
// only the account's own), an account without cost centre clears it. The
// account search offers only commitments that are accounts of the company.
TEST_F(DistribuicaoNotaEntradaAntiga, TheHeaderAccountDecidesItsCostObject) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, "
                           "POSSUI_CENTRO_CUSTO) VALUES (94103, 4103, 'Embalagens e Materiais', 11, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                           "VALUES (94103, 330)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                           "TIPO_EMPENHO_FINANCEIRO) VALUES (4977, 'Sem conta contábil', 1301, 1, 1)"));
    const auto escolhe = [&](const char* janela, int codigo, QStringList* oferecidos) {
        // The arguments are copied because this runs when the window opens, after escolhe has
        // returned. A code that is not offered cancels the search, and the checks on the header's
        // fields then fail.
        runner.expect(QString::fromLatin1(janela), [codigo, oferecidos](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidos << p.Query.fieldByName("Código").asString();
            if (p.Query.locate(QStringLiteral("Código"), codigo)) p.B_OK->click();
            else dlg.reject();
        });
    };
    altera(300001, [&](Detalhe& d) {
        // These are the header's own account and cost object, not those of a distribution row as
        // in the dialog tests.
        db::DataSet& n = d.Cabecalho();
        QStringList contas;
        escolhe("F_PesquisaGlobal", 4103, &contas);
        ui::performClick(d.b_empenho);
        EXPECT_TRUE(contas.contains(QStringLiteral("4103")));
        EXPECT_FALSE(contas.contains(QStringLiteral("4977")));
        EXPECT_EQ(n.fieldByName("CODIGO_EMPENHO").asInteger(), 4103);
        // The clerk chose only the account; 330 was filled in from its single link.
        EXPECT_EQ(n.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 330);
        EXPECT_TRUE(d.DBEdit24->isReadOnly());
        EXPECT_FALSE(d.b_objeto_custo->isEnabled());
        EXPECT_EQ(d.LabelEmpenho->text(), QStringLiteral("Conta Contábil"));
        // The panel lies on an inner tab, so the outer and the inner page are both brought to the
        // front before the picture.
        d.PageControl1->setCurrentWidget(d.TabSheetDados);
        d.PageControl2->setCurrentWidget(d.tbsContabil);
        salvaImagem(*d.tbsContabil, QStringLiteral("TF_Nota_Entrada_Detalhe_Contabil.png"));

        // Adds a second object while the note is open. The direct call to verifica_conta_contabil
        // below then has to read the links again to unlock the field.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, "
                               "CODIGO_OBJETO_CUSTO) VALUES (94103, 320)"));
        QStringList objetos;
        escolhe("F_PesquisaGlobal", 320, &objetos);
        d.verifica_conta_contabil(4103);
        EXPECT_FALSE(d.DBEdit24->isReadOnly());
        // Stops here if the button is still locked, since the search queued above can be reached
        // only through it.
        ASSERT_TRUE(d.b_objeto_custo->isEnabled());
        ui::performClick(d.b_objeto_custo);
        objetos.sort();
        EXPECT_EQ(objetos, (QStringList{QStringLiteral("320"), QStringLiteral("330")}));
        EXPECT_EQ(n.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 320);

        // The two links stay in the table. Clearing the object and locking the field must
        // therefore follow from the cost-centre flag, which outweighs them.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 94103"));
        d.verifica_conta_contabil(4103);
        EXPECT_TRUE(n.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
        EXPECT_TRUE(d.DBEdit24->isReadOnly());
        // The header was changed by the search and by the rule, so its edit is discarded and
        // nothing is stored.
        n.cancel();
    });
}

// A commission category ties the note to a representative's closed sales
// commission: the search offers only the supplier's entity's closed entries
// that no other note uses; a typed entry of another entity, not closed, or
// used by another note is refused and cleared.
TEST_F(DistribuicaoNotaEntradaAntiga, TheSalesCommissionClosingOfTheSupplier) {
    carregaDemo(db, QStringLiteral("82_notas_entrada_antigas_comissao.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // Thirty days back, so the entries inserted below, two days old, fall inside the closing
    // process.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_FECHAMENTO_COMISSAO = TRUNC(SYSDATE) - 30"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA, ID_ENTIDADE) "
                           "VALUES (9101, 'Salinas Pantanal Representações', 'Salinas Repr.', 11301)"));
    // Tied to an entity other than the supplier's 11301, so that entry 95003 fails on the entity
    // alone.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA, ID_ENTIDADE) "
                           "VALUES (9102, 'Outro Representante', 'Outro', 99999)"));
    struct Lancamento {
        int id, representante;
        // Goes into the SQL unquoted, so that it can be a number or the word NULL; an entry with
        // NULL has not been closed.
        const char* historico;
    };
    // 95001 meets every condition. The others break one each: 95002 will be taken by another note,
    // 95003 belongs to the other representative, 95004 is not closed.
    for (const Lancamento& l : {Lancamento{95001, 9101, "1"}, Lancamento{95002, 9101, "2"}, Lancamento{95003, 9102, "3"},
                                Lancamento{95004, 9101, "NULL"}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, "
                               "CODIGO_REPRESENTANTE, DATA_CRIACAO, VALOR, ID_HISTORICO_CALCULO_COMISSAO) VALUES "
                               "(%1, 11, %2, TRUNC(SYSDATE) - 2, 1234.57, %3)")
                    .arg(l.id)
                    .arg(l.representante)
                    .arg(QLatin1String(l.historico)));
    // Makes note 300002 the user of entry 95002.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_AGENTE = 95002 WHERE SEQUENCIAL_NOTA_ENTRADA = 300002"));
    altera(300001, [&](Detalhe& d) {
        // Without this flag from the category the commission checks below would have nothing to
        // test, so the test stops here.
        ASSERT_TRUE(d.valida_comissao);
        db::DataSet& n = d.Cabecalho();
        QStringList oferecidos;
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&oferecidos](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                oferecidos << p.Query.fieldByName("Código Fechamento Comissão").asString();
            if (p.Query.locate(QStringLiteral("Código Fechamento Comissão"), 95001)) p.B_OK->click();
            else dlg.reject();
        });
        ui::performClick(d.SbtContaCorrente);
        oferecidos.sort();
        // 821101 is none of the entries inserted above; it is already in the demo data. As text it
        // sorts before 95001, because 8 comes before 9.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("821101"), QStringLiteral("95001")}));
        EXPECT_EQ(n.fieldByName("ID_CONTA_CORRENTE_AGENTE").asInteger(), 95001);
        salvaImagem(*d.PnlContaCorrente, QStringLiteral("TF_Nota_Entrada_Detalhe_ComissaoVenda.png"));
        const QString invalida = QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!");
        const struct {
            int id;
            QString mensagem;
        } recusados[] = {
            {95003, QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da "
                                   "comissão!")},
            {95004, invalida},
            {95002, invalida},
        };
        for (const auto& r : recusados) {
            SCOPED_TRACE(r.id);
            // Writes the number past the search and then calls the exit handler, as if it had been
            // typed. Entries the search hides must also be refused this way.
            n.fieldByName("ID_CONTA_CORRENTE_AGENTE").setValue(r.id);
            dialogs.expect(r.mensagem).type(ui::mtWarning);
            d.DBContaCorrenteExit(d.DBContaCorrente);
            dialogs.verify();
            // Each refusal empties the field, so the next number starts from an empty one.
            EXPECT_TRUE(n.fieldByName("ID_CONTA_CORRENTE_AGENTE").isNull());
        }
        n.cancel();
    });
}

// A purchase-freight category ties the note to its supplier's closed freight
// ("FG"): a commission entry, one whose species makes its own title, one of
// another entity or one used by another note is not offered; a typed one of
// another entity or not found is refused with the freight's wording.
TEST_F(DistribuicaoNotaEntradaAntiga, ThePurchaseFreightClosingOfTheSupplier) {
    // Clears the two commission flags along with setting the freight flag, so the category asks
    // for one kind of closing only.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO = 0, VALIDA_COMISSAO_COMPRA = 0, "
                           "VALIDA_FECHAMENTO_FRETE_COMPRA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The freight closing uses the same start date as the purchase commission. The entries below
    // are three days old and so lie after it.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INI_FECHAMENTO_COMISSAO_COMPRA = TRUNC(SYSDATE) - 30"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA) VALUES (99301, 'Outra', 'Outra')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, GERAR_TITULO) "
                           "VALUES (9601, 'Frete compra', 0)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, GERAR_TITULO) "
                           "VALUES (9602, 'Frete com título', 1)"));
    // One usable entry and four that break one rule each: 96002 has another type, 96003 a species
    // that makes its own title, 96004 another entity, and 96005 is taken by note 300002 further
    // down.
    const struct {
        int id, entidade, especie;
        const char* tipo;
    } lancamentos[] = {
        {96001, 11301, 9601, "FG"}, {96002, 11301, 9601, "CG"}, {96003, 11301, 9602, "FG"},
        {96004, 99301, 9601, "FG"}, {96005, 11301, 9601, "FG"},
    };
    // The history number is 1 throughout, so the entries count as closed and none is refused for
    // that reason.
    for (const auto& l : lancamentos)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, VALOR, "
                               "TIPO, DATA_CRIACAO, SEQUENCIAL_ESPECIE_COMISSAO, ID_HISTORICO_COMISSAO_ENTIDADE) VALUES "
                               "(%1, %2, 873.41, '%3', TRUNC(SYSDATE) - 3, %4, 1)")
                    .arg(l.id)
                    .arg(l.entidade)
                    .arg(QLatin1String(l.tipo))
                    .arg(l.especie));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_ENTIDADE = 96005 WHERE SEQUENCIAL_NOTA_ENTRADA = 300002"));
    altera(300001, [&](Detalhe& d) {
        ASSERT_TRUE(d.valida_fechamento_frete_compra);
        db::DataSet& n = d.Cabecalho();
        QStringList oferecidos;
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&oferecidos](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                oferecidos << p.Query.fieldByName("Código Fechamento Comissão").asString();
            if (p.Query.locate(QStringLiteral("Código Fechamento Comissão"), 96001)) p.B_OK->click();
            else dlg.reject();
        });
        ui::performClick(d.b_comissaoentidade);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("96001")});
        EXPECT_EQ(n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").asInteger(), 96001);
        const QString naoLocalizado = QStringLiteral(
            "Código de Fechamento não Localizado!\rVerifique se o Frete Compra foi fechado ou \rSe este fechamento já foi "
            "relacionado a um outra Nota Entrada ou \rSe está setado a Data de Início do Processo de Fechamento de Frete "
            "Compra no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título a "
            "pagar!");
        // Only the entity mismatch has its own wording. A wrong type, a species with its own title
        // and an entry already used all end in the same "not found" message.
        const struct {
            int id;
            QString mensagem;
        } recusados[] = {
            {96004, QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!")},
            {96002, naoLocalizado},
            {96003, naoLocalizado},
            {96005, naoLocalizado},
        };
        for (const auto& r : recusados) {
            SCOPED_TRACE(r.id);
            n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(r.id);
            dialogs.expect(r.mensagem).type(ui::mtWarning);
            // Calls the exit handler directly, so the typed number is checked without moving the
            // focus.
            d.DBE_ComissaoEntidadeExit(d.DBE_ComissaoEntidade);
            dialogs.verify();
            EXPECT_TRUE(n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").isNull());
        }
        n.cancel();
    });
}

// The demo's closed purchase commission of company 11's salt supplier: a
// purchase-commission category offers it ("CG"), not the closing from before
// the start of the closing process, and a typed old one is refused with the
// commission's wording.
TEST_F(DistribuicaoNotaEntradaAntiga, TheDemosPurchaseCommissionClosing) {
    // Done before the script is loaded; afterwards it would wipe out any start date the script
    // sets.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INI_FECHAMENTO_COMISSAO_COMPRA = NULL"));
    carregaDemo(db, QStringLiteral("9b_notas_entrada_antigas_comissao_compra.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO = 0, VALIDA_COMISSAO_COMPRA = 1, "
                           "VALIDA_FECHAMENTO_FRETE_COMPRA = 0 WHERE CODIGO_CATEGORIA = 1101"));
    altera(300001, [&](Detalhe& d) {
        ASSERT_TRUE(d.valida_comissao_compra);
        // isVisibleTo asks whether the panel would show once the form does, so it does not depend
        // on the form being on screen.
        ASSERT_TRUE(d.Pnl_FechamentoComissaEntidade->isVisibleTo(&d));
        db::DataSet& n = d.Cabecalho();
        QStringList oferecidos;
        // Inside this block the name hides the valor helper that the other tests use to read a
        // single database value.
        QString valor;
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                oferecidos << p.Query.fieldByName("Código Fechamento Comissão").asString();
            if (p.Query.locate(QStringLiteral("Código Fechamento Comissão"), 9113101)) {
                // The amount is taken while the search still stands on the chosen row, before the
                // click accepts it.
                valor = p.Query.fieldByName("Valor").asString();
                p.B_OK->click();
            } else {
                dlg.reject();
            }
        });
        ui::performClick(d.b_comissaoentidade);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("9113101")});
        EXPECT_EQ(valor, QStringLiteral("2743,68"));
        EXPECT_EQ(n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").asInteger(), 9113101);
        salvaImagem(*d.Pnl_FechamentoComissaEntidade, QStringLiteral("TF_Nota_Entrada_Detalhe_ComissaoCompra.png"));
        // The closing from before the start date. The search did not offer it, and typing its
        // number must not get round that.
        n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(9113102);
        dialogs
            .expect(QStringLiteral(
                "Código de Fechamento não Localizado!\rVerifique se a Comissão Compra foi fechada ou \rSe este fechamento "
                "já foi relacionado a um outra Nota Entrada ou \rSe está setado a Data de Início do Processo de "
                "Fechamento de Comissão de Compra no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está "
                "configurada para gerar título a pagar!"))
            .type(ui::mtWarning);
        d.DBE_ComissaoEntidadeExit(d.DBE_ComissaoEntidade);
        dialogs.verify();
        EXPECT_TRUE(n.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").isNull());
        n.cancel();
    });
}

} // namespace
} // namespace zelta::test
