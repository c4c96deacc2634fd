// The list's issuer search and its multi-select search dialog, driven as a
// clerk would: the typed value, the activity filter, ticks and auto-OK.
#include "incoming/list/C_PesquisaGlobal5Report.h"
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace zelta::test {
namespace {

using Pesquisa = TF_PesquisaGlobal5Report;

// Drives the search dialog against a test database of suppliers, acting inside the open dialog and
// then checking what it hands back. abre sets the parameters, registers the clerk's steps and
// calls Open, which returns the chosen codes, or no value after a cancel; procura does one typed
// search within those steps. A search that leaves exactly one row confirms itself, so B_Cancela is
// clicked just when the dialog is still open. The tests count on four suppliers, 11101 to 11104.
class PesquisaEmitenteTest : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        // The demo rows must be loaded first, as the UPDATE needs supplier 11101 to exist. The
        // doubled apostrophe in the SQL literal stores a single one.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'Salinas D''Ávila Ltda' WHERE CODIGO_FORNECEDOR = 11101"));
    }
    // The clerk types `valor` and searches; returns the rows the grid shows.
    static int procura(Pesquisa& p, const QString& valor) {
        p.Word_Search->setText(valor);
        EXPECT_TRUE(click(p, QStringLiteral("B_Localiza")));
        // -1 marks a dataset that is not open, so a failed search cannot pass for one that found 0
        // rows. The count can still be read after a single match has closed the dialog.
        return p.Query.active() ? p.Query.rowCount() : -1;
    }
    std::optional<QStringList> abre(const std::function<void(Pesquisa&)>& clerk, const QString& sql,
                                    bool multipla = false) {
        Pesquisa* p = F_PesquisaGlobal5Report();
        p->parametrosPesquisa.Sql = sql;
        p->parametrosPesquisa.utilizaMultiplasSelecao = multipla;
        // The previous value stays in the box and is searched on show.
        p->Word_Search->clear();
        // Registered before Open, because the clerk's steps run while Open is still waiting for
        // the dialog to close.
        runner.expectForm<Pesquisa>(clerk);
        return p->Open();
    }
};

const QString kFornecedores = QStringLiteral(
    " SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\" FROM ZELTA_MAT.FORNECEDOR ");

TEST_F(PesquisaEmitenteTest, IssuerButton_OneMatchConfirmsItselfAndFillsTheCodeAndName) {
    TF_Nota_Entrada_Novo& j = abreLista();
    j.ComboCampo->setCurrentIndex(2);
    j.ComboCampoCloseUp(j.ComboCampo);
    runner.expectForm<Pesquisa>([&](Pesquisa& p) {
        // Opening searches at once with the empty value: every supplier.
        EXPECT_EQ(p.Query.rowCount(), 4);
        EXPECT_EQ(p.ComboBox1->currentText(), QStringLiteral("Razão Social"));
        EXPECT_EQ(p.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(p.pnlAtivo->isHidden());
        EXPECT_TRUE(p.pnlMultiplasSelecao->isHidden());
        EXPECT_TRUE(salvaArtefato(p, QStringLiteral("TF_PesquisaGlobal5Report_emitente.png")));
        EXPECT_EQ(procura(p, QStringLiteral("madeireira")), 1); // upper-cased, then OK by itself
        EXPECT_FALSE(p.isVisible());
    });
    ASSERT_TRUE(click(j, QStringLiteral("btnPesquisaEmitente")));
    runner.verify();
    EXPECT_EQ(j.Word_Search->text(), QStringLiteral("11103"));
    EXPECT_EQ(j.lbEmitente->text(), QStringLiteral("Madeireira Aquidauana Paletes Ltda"));
}

TEST_F(PesquisaEmitenteTest, Values_AreBoundSoAQuoteSearchesAndHostileTextMatchesNothing) {
    struct Caso {
        const char* nome;
        const char* operador;
        QString valor;
        // linhas also tells how the dialog ends: 1 confirms itself and gives a value, while 0 or 3
        // leaves it open to be cancelled.
        int linhas;
    } casos[] = {
        {"quote inside the name", "Contendo", QStringLiteral("D'Ávila"), 1},
        {"hostile text", "=", QStringLiteral("x' OR '1'='1"), 0},
        {"starts", "Iniciado", QStringLiteral("Embalagens"), 1},
        {"ends", "Finalizado", QStringLiteral("Paletes Ltda"), 1},
        {"different", "<>", QStringLiteral("SALINAS D'ÁVILA LTDA"), 3},
    };
    // Pasted into the statement, the second value would make the condition true for all four
    // suppliers; bound, it equals no name and finds 0. The last value differs from the stored name
    // in case alone, so <> drops one supplier of four and leaves 3.
    for (const Caso& c : casos) {
        const auto r = abre(
            [&](Pesquisa& p) {
                p.ComboBox2->setCurrentText(QString::fromLatin1(c.operador));
                const int linhas = procura(p, c.valor);
                EXPECT_EQ(linhas, c.linhas) << c.nome;
                EXPECT_FALSE(p.Query.sql().text().contains(c.valor)) << c.nome;
                if (p.isVisible()) {
                    ASSERT_TRUE(click(p, QStringLiteral("B_Cancela")));
                }
            },
            kFornecedores);
        EXPECT_EQ(r.has_value(), c.linhas == 1) << c.nome;
    }
    runner.verify();
}

TEST_F(PesquisaEmitenteTest, Multiple_TickedRowsInOrderAndASingleRowWithoutItsTick) {
    // SEL comes first because the tick column is matched by position, and ORDER BY fixes the order
    // in which the ticked codes are expected back.
    const QString sql = QStringLiteral(
        " SELECT 0 SEL, CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" "
        "FROM ZELTA_MAT.FORNECEDOR ORDER BY CODIGO_FORNECEDOR ");
    auto r = abre(
        [&](Pesquisa& p) {
            EXPECT_TRUE(p.pnlMultiplasSelecao->isVisible());
            EXPECT_EQ(p.Query.rowCount(), 4);
            // The tick column shows SEL by position; SEL is not a searchable field.
            EXPECT_EQ(p.DBGrid1->columns().front()->fieldName(), QStringLiteral("SEL"));
            EXPECT_EQ(p.ComboBox1->findText(QStringLiteral("SEL")), -1);
            ASSERT_TRUE(click(p, QStringLiteral("btnSelecionarTodos")));
            p.Query.first();
            p.Query.next(); // untick the second row by inverting twice around it
            // The tick is a field of the dataset: writing 0 and posting before B_OK takes 11102
            // out of the four ticked rows, leaving 11101, 11103 and 11104.
            p.Query.edit();
            p.Query.fieldByName("SEL").setAsInteger(0);
            p.Query.post();
            ASSERT_TRUE(click(p, QStringLiteral("B_OK")));
        },
        sql, true);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (QStringList{QStringLiteral("11101"), QStringLiteral("11103"), QStringLiteral("11104")}));

    r = abre(
        [&](Pesquisa& p) {
            // Rows open with SEL 0, so inverting ticks them and the next click unticks them; the
            // search then starts without a tick.
            ASSERT_TRUE(click(p, QStringLiteral("btnInverterSelecao")));
            ASSERT_TRUE(click(p, QStringLiteral("btnDesmarcarTodos")));
            EXPECT_EQ(procura(p, QStringLiteral("guaicurus")), 1); // one row: OK without a tick
        },
        sql, true);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringList{QStringLiteral("11102")});
    runner.verify();
}

TEST_F(PesquisaEmitenteTest, Activity_FilterByTheBoxesAndNeitherBoxRefusesTheSearch) {
    // DECODE turns 'I' into ATIVO 0, so three of the four suppliers are active and 11104 is the
    // one inactive.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 11104"));
    const QString sql = QStringLiteral(
        " SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, DECODE(SITUACAO, 'A', 1, 0) ATIVO "
        "FROM ZELTA_MAT.FORNECEDOR ");
    const auto r = abre(
        [&](Pesquisa& p) {
            EXPECT_TRUE(p.pnlAtivo->isVisible());
            EXPECT_EQ(p.ComboBox1->findText(QStringLiteral("ATIVO")), -1);
            EXPECT_EQ(p.Query.rowCount(), 3); // "Ativos" is ticked on show
            p.Word_Search->setText(QStringLiteral("ltda"));
            // With both boxes off the search is refused by a message, yet the dialog stays open
            // for a second attempt.
            p.chkAtivos->setChecked(false);
            dialogs.expect(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"))
                .type(ui::mtInformation);
            ASSERT_TRUE(click(p, QStringLiteral("B_Localiza")));
            dialogs.verify();
            p.chkInativos->setChecked(true);
            // Only the inactive supplier is left, so it is chosen at once.
            ASSERT_TRUE(click(p, QStringLiteral("B_Localiza")));
        },
        sql);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringList{QStringLiteral("11104")});
}

TEST_F(PesquisaEmitenteTest, Failures_AreReportedNotTakenForACancelAndTheParametersReset) {
    // "INATIVO" switches the activity filter on over a statement without that column.
    const QString armadilha =
        QStringLiteral(" SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, 'INATIVO' SIT FROM ZELTA_MAT.FORNECEDOR ");
    Pesquisa* p = F_PesquisaGlobal5Report();
    p->parametrosPesquisa.Sql = armadilha;
    // A value other than the default 1, so that the check after Open proves a reset and not an
    // untouched parameter.
    p->parametrosPesquisa.ResultField = 2;
    // The clerk does nothing here, so the missing result comes from the failed search and not from
    // a click on B_Cancela.
    runner.expectForm<Pesquisa>([](Pesquisa&) {});
    dialogs.expectMatch(QStringLiteral("^Não foi possível executar a pesquisa\\.")).type(ui::mtError);
    EXPECT_FALSE(p->Open().has_value());
    dialogs.verify();
    EXPECT_TRUE(p->parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(p->parametrosPesquisa.ResultField.toInt(), 1);
    EXPECT_TRUE(p->parametrosPesquisa.nomeCampoAtivo.isEmpty());

    // Opening again without a statement fails in the database, and says so.
    dialogs.expectMatch(QStringLiteral("^Não foi possível executar a pesquisa\\.")).type(ui::mtError);
    EXPECT_FALSE(p->Open().has_value());
    dialogs.verify();
    runner.verify();
}

} // namespace
} // namespace zelta::test
