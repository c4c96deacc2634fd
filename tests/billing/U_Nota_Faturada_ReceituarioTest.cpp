// The agribusiness prints of the billed-invoices browser: the prescriptions
// issued once per run with one agronomist (a cancelled search skips only its
// invoice, cancelled invoices stay out), the products without culture named,
// the list and its print at the form's positions with long lines split at
// 125 characters, and the delivery order of the load.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Receituarios.h"
#include "frame/C_PesquisaGlobal.h"
#include "platform/print/CharGrid.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/DataGrid.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QFile>
#include <memory>

namespace zelta::test {
namespace {

const QString kSemCultura = QStringLiteral(
    "As receitas para os produtos 97147 não foram geradas porque não possuem culturas no cadastro de pedidos !");

class Receituario : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"61_notas_faturadas_agri.sql", "68_receituarios.sql"});
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(13); END;"));
    }
    void TearDown() override {
        notas.reset();
        F_Nota_Faturada = nullptr;
        FaturamentoTest::TearDown();
    }

    TF_Nota_Faturada& abreNotas(int romaneio = 5118) {
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = romaneio;
        F_Nota_Faturada = notas.get();
        showActive(*notas);
        return *notas;
    }

    // Selects the rows of these invoice numbers in this order; the first becomes current.
    void seleciona(std::initializer_list<int> numeros) {
        notas->DBGrid1->clearSelection();
        db::Query& q = notas->Q_Nota_Fiscal;
        bool primeiro = true;
        for (int numero : numeros)
            for (int linha = 0; linha < q.rowCount(); ++linha)
                if (q.atRow(linha, [&q] { return q.fieldByName("NOTA_SAIDA").asInteger(); }) == numero) {
                    notas->DBGrid1->selectRow(linha);
                    if (primeiro) q.locate(QStringLiteral("NOTA_SAIDA"), numero);
                    primeiro = false;
                }
    }

    // The next agronomist search: the names it offered, and the agronomist chosen (none cancels).
    void agronomo(std::optional<int> escolha, QStringList* oferecidos = nullptr) {
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [=](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal&>(dlg);
            if (oferecidos)
                for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidos << p.Query.fieldByName("Nome").asString();
            if (!escolha) {
                p.close();
                return;
            }
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), *escolha));
            click(dlg, QStringLiteral("B_OK"));
        });
    }

    QString emitidas() {
        return render(db.rows(QStringLiteral(
            "SELECT I.SEQUENCIAL_NOTA_SAIDA, E.ID_RECEITUARIO, A.ID_AGRONOMO FROM ZELTA_AGR.EMISSAO_RECEITUARIO E, "
            "ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_AGR.AGRONOMO_ART A "
            "WHERE I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO AND A.ID_AGRONOMO_ART = E.ID_AGRONOMO_ART "
            "ORDER BY E.NUMERO_RECEITA")));
    }

    std::unique_ptr<TF_Nota_Faturada> notas;
    // The printer's set-up answered here, the pages kept instead of printed.
    print::printtest::RecordingServices impressora;
    print::ScopedPrintServices usoImpressora{impressora};
};

TEST_F(Receituario, TwoInvoicesWithoutPrescriptionsAskTheAgronomistOnce) {
    TF_Nota_Faturada& n = abreNotas();
    ASSERT_TRUE(n.b_receituario->isVisible());
    seleciona({5803, 5805, 5804});
    dialogs.expect(kSemCultura).type(ui::mtInformation);
    QStringList oferecidos;
    agronomo(6801, &oferecidos);
    int linhas = 0;
    runner.expectForm<TF_Receituarios>([&](TF_Receituarios& r) {
        linhas = r.Q_ReceituarioB.rowCount();
        r.resize(1000, 300);
        EXPECT_TRUE(salvaArtefato(r, QStringLiteral("TF_Receituarios.png")));
        r.close();
    });
    ui::performClick(n.b_receituario);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("Marcos Tadeu Ferreira")}) << "a closed ART signs nothing";
    EXPECT_EQ(emitidas(), QStringLiteral("97013|6801|6801;97013|6802|6801;97014|6801|6801"))
        << "the cancelled invoice 5805 is neither issued nor listed; the fertiliser has no template";
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1")).toInt(), 2);
    EXPECT_EQ(linhas, 3);

    // A second run lists what was issued without asking again.
    seleciona({5804});
    dialogs.expect(kSemCultura);
    runner.expectForm<TF_Receituarios>([&](TF_Receituarios& r) {
        linhas = r.Q_ReceituarioB.rowCount();
        r.close();
    });
    n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 5803);
    ui::performClick(n.b_receituario);
    runner.verify();
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_AGR.EMISSAO_RECEITUARIO")).toInt(), 3);
}

TEST_F(Receituario, ACancelledSearchSkipsOnlyThatInvoice) {
    TF_Nota_Faturada& n = abreNotas();
    seleciona({5804, 5803});
    n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 5803);
    dialogs.expect(kSemCultura);
    agronomo(std::nullopt);
    agronomo(6801);
    runner.expectForm<TF_Receituarios>([](TF_Receituarios& r) { r.close(); });
    ui::performClick(n.b_receituario);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(emitidas(), QStringLiteral("97014|6801|6801"))
        << "5803, first in the grid, was skipped by the cancelled search; 5804 asked again";
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1")).toInt(), 1);
}

// A template without dose covers no area (no division by zero), and Ctrl+A
// of the list selects every prescription as its button does.
TEST_F(Receituario, ATemplateWithoutDoseHasNoAreaAndCtrlASelectsAll) {
    db.exec(QStringLiteral("UPDATE ZELTA_AGR.RECEITUARIO SET DOSE = 0 WHERE ID_RECEITUARIO = 6802"));
    TF_Nota_Faturada& n = abreNotas();
    seleciona({5803});
    dialogs.expect(kSemCultura);
    agronomo(6801);
    QStringList areas;
    int selecionadas = 0;
    runner.expectForm<TF_Receituarios>([&](TF_Receituarios& r) {
        db::Query& q = r.Q_ReceituarioB;
        for (q.first(); !q.eof(); q.next())
            areas << (q.fieldByName("AREA").isNull() ? QStringLiteral("-") : q.fieldByName("AREA").asString());
        r.DBGrid1->clearSelection();
        r.SelecionarTodos1->click();
        selecionadas = int(r.DBGrid1->selectedBookmarks().size());
        r.close();
    });
    ui::performClick(n.b_receituario);
    runner.verify();
    EXPECT_EQ(areas, (QStringList{QStringLiteral("21,875"), QStringLiteral("-")}));
    EXPECT_EQ(selecionadas, 2);
}

TEST_F(Receituario, NothingSelectedIsRefused) {
    TF_Nota_Faturada& n = abreNotas();
    n.DBGrid1->clearSelection();
    dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !")).type(ui::mtInformation);
    ui::performClick(n.b_receituario);
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_AGR.EMISSAO_RECEITUARIO")).toInt(), 0);
}

// The form's text as its lines, "=== page N" before each page.
QString paginas(const print::Document& doc) {
    QString saida;
    for (int p = 0; p < doc.pageCount(); ++p) {
        saida += QStringLiteral("=== page %1\n").arg(p + 1);
        const print::CharGrid& g = doc.page(p).grid();
        for (int l = 1; l <= g.lastUsedLine(); ++l) saida += g.lineText(l) + u'\n';
    }
    return saida;
}


TEST_F(Receituario, ThePrescriptionsPrintOnePageEachAtTheFormsPositions) {
    // A management line of 300 characters: 125, then the next 125, the rest dropped.
    const QString longa = QString(125, u'a') + QString(125, u'b') + QString(50, u'c');
    db.exec(QStringLiteral("UPDATE ZELTA_AGR.RECEITUARIO SET MANEJO = :M WHERE ID_RECEITUARIO = 6802"),
            params({{QStringLiteral("M"), longa}}));
    TF_Nota_Faturada& n = abreNotas();
    seleciona({5803});
    dialogs.expect(kSemCultura);
    agronomo(6801);
    runner.expectForm<TF_Receituarios>([&](TF_Receituarios& r) {
        dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) receituario(s) !")).type(ui::mtInformation);
        r.DBGrid1->clearSelection();
        ui::performClick(r.b_imprimir);
        dialogs.verify();
        ui::performClick(r.btSelecionaTodos);
        ui::performClick(r.b_imprimir);
        r.close();
    });
    ui::performClick(n.b_receituario);
    runner.verify();
    dialogs.verify();
    const print::Document& doc = n.RDReceituario.documento();
    ASSERT_EQ(doc.pageCount(), 2);
    const print::CharGrid& g = doc.page(1).grid();
    EXPECT_EQ(g.lineText(26).mid(4), QString(125, u'a'));
    EXPECT_EQ(g.lineText(27).mid(4), QString(125, u'b'));
    EXPECT_TRUE(g.lineText(28).isEmpty()) << "the rest of the line is not printed";
    EXPECT_FALSE(n.Q_Receituario.active());
    db.exec(QStringLiteral("UPDATE ZELTA_AGR.RECEITUARIO SET MANEJO = NULL WHERE ID_RECEITUARIO = 6802"));
    confereGolden(paginas(doc).replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                       QStringLiteral("DD/MM/AAAA")),
                  QStringLiteral("receituario_5803.txt"));
}

TEST_F(Receituario, ARefusedPrinterSetupPrintsNothing) {
    TF_Nota_Faturada& n = abreNotas();
    seleciona({5804});
    agronomo(6801);
    runner.expectForm<TF_Receituarios>([&](TF_Receituarios& r) {
        ui::performClick(r.btSelecionaTodos);
        impressora.setupAnswer = false;
        ui::performClick(r.b_imprimir);
        r.close();
    });
    ui::performClick(n.b_receituario);
    runner.verify();
    dialogs.verify();
    EXPECT_FALSE(n.RDReceituario.aberto());
    EXPECT_FALSE(n.Q_Receituario.active());
}

TEST_F(Receituario, TheDeliveryOrderPreviewsTheLoadsValidInvoices) {
    TF_Nota_Faturada& n = abreNotas();
    ASSERT_TRUE(n.b_ordem_entrega->isVisible());
    int paginas = 0;
    runner.expectForm<print::PreviewWindow>([&](print::PreviewWindow& p) {
        paginas = p.document().pageCount();
        p.close();
    });
    ui::performClick(n.b_ordem_entrega);
    runner.verify();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT LISTAGG(NUMERO, ',') WITHIN GROUP (ORDER BY NUMERO) FROM ZELTA.CLAUSULA_IN "
                                      "WHERE CHAVE = 0"))
                  .toString(),
              QStringLiteral("97013,97014"))
        << "the cancelled invoice stays out";
    // Every invoice of the load cancelled: nothing to print.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 5118"));
    dialogs.expect(QStringLiteral("Não há ordens de entrega a serem impressas !")).type(ui::mtInformation);
    ui::performClick(n.b_ordem_entrega);
    dialogs.verify();
}

} // namespace
} // namespace zelta::test
