// The road freight bills list driven as the clerk does, over the demo bills
// of company 10: the filter boxes, deletion all or nothing, release for issue
// and for change, the title data and the server arguments, the paper form
// (print issues, preview changes nothing), the record editor's number,
// freight value and save checks, the transported invoices' model rule, and
// the load manifests (fill and print).
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Frete_CTRC_Nota.h"
#include "billing/U_Fretes_CTRC.h"
#include "billing/U_Fretes_CTRC_Detalhe.h"
#include "billing/U_Fretes_CTRC_Titulo.h"
#include "billing/U_GerarFrete.h"
#include "billing/U_ManifestoCarga.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/U_Erro.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/CharGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <chrono>
#include <memory>
#include <thread>

namespace zelta::test {
namespace {

// The clock of all these tests. The expected dates come from it, such as the payable title due on
// 11/12/2026 and the date in the manifest's footer, so changing it means changing them and the
// golden pages.
const QDateTime kAgora(QDate(2026, 12, 11), QTime(9, 40, 0));

// Base of the freight tests: it loads the demo bills, records what is printed and owns the list
// window. The helpers work on that window through `lista`, so a test has to open it before it
// selects, locates or lists bills.
class FretesCtrc : public FaturamentoTest {
protected:
    FretesCtrc() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit FretesCtrc(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}

    void SetUp() override {
        FaturamentoTest::SetUp();
        // The base has to be set up first, because the clock and the demo rows go into the
        // database it provides.
        db.setClock(kAgora);
        carregaDemo(db, QStringLiteral("53_fretes_ctrc.sql"));
        // From here until the reset in TearDown, print output goes to `servicos`, where the tests
        // count previews and raw jobs.
        escopo = std::make_unique<print::ScopedPrintServices>(servicos);
    }
    // Takes things down in the reverse order: the window goes while the print services and the
    // base's database it uses are still there.
    void TearDown() override {
        lista.reset();
        escopo.reset();
        FaturamentoTest::TearDown();
    }

    // Opens a fresh window, sets the three state boxes and reads the list. Each call destroys the
    // window of the call before, so references taken earlier are no longer valid and a test goes
    // on with the returned one or with `lista`.
    TF_Fretes_CTRC& abreLista(bool pendentes = true, bool impressos = true, bool cancelados = true) {
        lista = std::make_unique<TF_Fretes_CTRC>();
        showActive(*lista);
        lista->cbPendentes->setChecked(pendentes);
        lista->cbImpressos->setChecked(impressos);
        lista->cbCancelados->setChecked(cancelados);
        // Called by hand so that the list matches the boxes whatever setChecked() triggered, for
        // instance nothing when a box already had the wanted value.
        lista->FiltrarTipo();
        return *lista;
    }
    // Walks the window's own dataset and leaves its cursor at the end. A test that needs a certain
    // bill has to locate it again afterwards.
    QStringList numeros() {
        QStringList n;
        db::Query& q = lista->Q_Fretes;
        for (q.first(); !q.eof(); q.next()) n << q.fieldByName("NUMERO_CTRC").asString();
        return n;
    }
    // Selects these bills in the grid, in this order.
    void seleciona(std::initializer_list<int> bills) {
        // Starts from an empty selection, so bills left selected by an earlier step do not take
        // part.
        lista->DBGrid1->clearSelection();
        for (int numero : bills) {
            // A failed ASSERT leaves this helper and not the calling test; the number in the
            // message tells which bill was not listed.
            ASSERT_TRUE(vaiPara(numero)) << numero;
            // Record numbers start at 1 and grid rows at 0, so the first record is row 0.
            lista->DBGrid1->selectRow(lista->Q_Fretes.recNo() - 1, true);
        }
    }
    // Takes the number shown on the bill, while situacao() takes the row's id: in the demo data
    // bill 101 is id 1001.
    bool vaiPara(int numero) { return lista->Q_Fretes.locate(QStringLiteral("NUMERO_CTRC"), numero); }
    // Reads three columns from the database, not from the window, and joins them: P/1/D is a
    // pending bill that is released and whose CT-e state is D.
    QString situacao(int id) {
        return db
            .value(QStringLiteral("SELECT SITUACAO || '/' || LIBERADO || '/' || SITUACAO_CTE FROM ZELTA_PEC.FRETE_CTRC "
                                  " WHERE ID_FRETE_CTRC = :I"),
                   params({{QStringLiteral("I"), id}}))
            .toString();
    }
    // Turns a printed document into plain text for the golden files, with a heading for each page.
    // Lines after the last used one are left out, so a change in the empty rest of a page does not
    // show.
    static QString paginas(const print::Document& doc) {
        QString texto;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const print::CharGrid& g = doc.page(p).grid();
            texto += QStringLiteral("=== page %1\n").arg(p + 1);
            for (int l = 0; l <= g.lastUsedLine(); ++l) texto += g.lineText(l) + u'\n';
        }
        return texto;
    }
    // Pages count from 1 here, as on paper, while the document counts them from 0. The line number
    // is passed on as it is.
    static QString linha(const print::Document& doc, int pagina, int l) {
        return doc.page(pagina - 1).grid().lineText(l);
    }
    // A golden page file beside the tests; ZELTA_REGRAVA_GOLDEN=1 writes it anew.
    static void confereGolden(const QString& texto, const QString& nome) {
        const QString caminho = QStringLiteral(BILLING_GOLDEN_DIR "/") + nome;
        // In this mode the file is overwritten and the method returns without comparing anything,
        // so such a run proves nothing about the pages.
        if (qEnvironmentVariableIntValue("ZELTA_REGRAVA_GOLDEN") == 1) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto.toUtf8());
            return;
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        // The text is compared as a whole after decoding as UTF-8, so blanks and line ends count.
        EXPECT_EQ(texto, QString::fromUtf8(f.readAll()));
    }

    // Declared before the scope and the window because members are destroyed in reverse order:
    // should TearDown not have run, the recorder still outlives both of its users.
    print::printtest::RecordingServices servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;
    std::unique_ptr<TF_Fretes_CTRC> lista;
};

TEST_F(FretesCtrc, ListsTheCompanysBillsOfTheDayAndKeepsItsPicture) {
    // Opened without abreLista(), which would set the boxes and hide the window's own starting
    // state.
    TF_Fretes_CTRC& l = *(lista = std::make_unique<TF_Fretes_CTRC>());
    showActive(l);
    // The window opens on the current company, today and the pending bills.
    EXPECT_EQ(l.empresa(), 10);
    EXPECT_EQ(l.ZozazoDateTimeEdit1->date(), kAgora.date());
    // Just the two pending bills: 102 is printed and 104 cancelled.
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
    TF_Fretes_CTRC& todos = abreLista();
    // A fixed size, so the stored picture does not depend on the window's default.
    todos.resize(1100, 420);
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                      QStringLiteral("104")}));
    ASSERT_TRUE(vaiPara(101));
    const db::Query& q = todos.Q_Fretes;
    EXPECT_EQ(q.fieldByName("NOME_DESTINATARIO").asString(),
              QStringLiteral("Supermercados Bom Preço Ltda"));
    EXPECT_EQ(q.fieldByName("PAGO_PAGAR").asString(), QStringLiteral("A Pagar"));
    // The displayed text is checked here, with point and comma in the Brazilian manner; elsewhere
    // the same total appears as 2213.83.
    EXPECT_EQ(q.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("2.213,83"));
    EXPECT_EQ(q.fieldByName("CODIGO_NATUREZA_OPERACAO").asString(), QStringLiteral("5353"));
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 5104);
    EXPECT_TRUE(salvaArtefato(todos, QStringLiteral("TF_Fretes_CTRC_lista.png")));
}

TEST_F(FretesCtrc, FilterBoxesChooseTheStates) {
    const struct {
        bool p, i, c;
        QStringList esperado;
    } casos[] = {
        {true, false, false, {QStringLiteral("101"), QStringLiteral("103")}},
        {false, true, false, {QStringLiteral("102")}},
        {false, false, true, {QStringLiteral("104")}},
        {false, false, false, {}},
    };
    // Each turn opens a new window, so no box or selection of the previous combination is carried
    // over. With no box ticked the list must be empty, not unfiltered.
    for (const auto& c : casos) {
        abreLista(c.p, c.i, c.c);
        EXPECT_EQ(numeros(), c.esperado);
    }
}

TEST_F(FretesCtrc, PrintedBillWithoutCteOffersCancelReturnAndManifests) {
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(102));
    EXPECT_TRUE(l.B_Cancela->isEnabled());
    EXPECT_TRUE(l.B_Libera->isEnabled());
    EXPECT_TRUE(l.SpeedButton1->isEnabled());
    EXPECT_TRUE(l.SpeedButton2->isEnabled());
    EXPECT_FALSE(l.B_Print->isEnabled());
    EXPECT_FALSE(l.B_Exclui->isEnabled());
    // The release button is hidden here. The tests of the release set UTILIZA_CTE to 1 before they
    // open the window and then find it usable.
    EXPECT_FALSE(l.b_liberar_emissao->isVisible());
    // The same window is moved to a pending bill, which shows that the buttons follow the focused
    // row.
    ASSERT_TRUE(vaiPara(101));
    EXPECT_TRUE(l.B_Exclui->isEnabled());
    EXPECT_TRUE(l.B_Print->isEnabled());
}

// --- Deletion ---------------------------------------------------------------------------------

TEST_F(FretesCtrc, DeletingSeveralBillsIsAllOrNothing) {
    TF_Fretes_CTRC& l = abreLista();
    seleciona({101, 103});
    // Another clerk printed bill 103 after the list was read: nothing goes.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = 1003"));
    // The answer is registered before the deletion, because the question comes up in the middle of
    // the call.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    l.Q_Fretes.locate(QStringLiteral("NUMERO_CTRC"), 103);
    // The window's data still shows bill 103 as pending, so the refusal must come from the state
    // in the database at the time of the deletion.
    EXPECT_ANY_THROW(l.ExcluirFretes());
    // Counts both bills: 101 could have been deleted by itself, but it must stay when 103 is
    // refused.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC IN (1001, 1003)"))
                  .toInt(),
              2);
    // The bill's invoice rows must be back as well, not just the bill, so the deletion of the
    // details belongs to the same unit of work.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 1001")).toInt(),
        1);

    // Puts bill 103 back to pending and reads the list again, so that the second attempt differs
    // from the first in nothing but the state.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'P' WHERE ID_FRETE_CTRC = 1003"));
    abreLista();
    seleciona({101, 103});
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    lista->ExcluirFretes();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC IN (1001, 1003)"))
                  .toInt(),
              0);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC IN (1001, 1003)"))
            .toInt(),
        0);
    // The list is refreshed by the deletion itself; the test does not reopen it.
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("102"), QStringLiteral("104")}));
}

// --- Release, return, cancel -----------------------------------------------------------------

TEST_F(FretesCtrc, ReleaseForIssueAsksTheTitleDataOfAnOutsidePayerAndGeneratesItsReceivable) {
    // The parameters are written before the window is opened, so it starts with CT-e in use.
    parametros({{QStringLiteral("UTILIZA_CTE"), 1}, {QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"), 2}});
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(101));
    EXPECT_EQ(l.b_liberar_emissao->text(), QStringLiteral("Libera&r p/ Emissão"));
    // The title window opens inside the click further down, so what it should show and how it is
    // filled has to be registered first.
    runner.expectForm<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& t) {
        // Paid by a customer: the receivable side only, with the company's defaults.
        EXPECT_FALSE(t.Panel1->isVisibleTo(&t));
        EXPECT_TRUE(t.Panel2->isVisibleTo(&t));
        EXPECT_EQ(t.Edit3->text(), QStringLiteral("2"));
        EXPECT_EQ(t.lblEdit3->text(), QStringLiteral("Duplicata em Carteira"));
        EXPECT_EQ(t.Edit4->text(), QStringLiteral("5331")); // the sender's state lies in region "DE"
        // The due date typed here is the one expected in the stored title below.
        t.Vencimento_Receber->setDate(QDate(2027, 1, 11));
        t.B_OKClick(nullptr);
    });
    ASSERT_TRUE(click(l, QStringLiteral("b_liberar_emissao")));
    // The bill stays pending and its CT-e state stays D; the release changes the flag in the
    // middle.
    EXPECT_EQ(situacao(1001), QStringLiteral("P/1/D"));
    // The stored title carries the payer, the bill's total of 2213.83, the charge kind 2 and
    // budget item 5331 offered by the window, and the typed date, so these values are followed
    // from the screen into the table.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT CODIGO_CLIENTE, VALOR, ID_ESPECIE_COBRANCA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                  "       TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM ZELTA_FIN.TITULO_RECEBER "
                  " WHERE ID_FRETE_CTRC = 1001"))),
              QStringLiteral("2001|2213.83|2|5331|5351|11/01/2027"));
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE ID_FRETE_CTRC = 1001")).toInt(), 0);

    // Released: back for change undoes the titles.
    ASSERT_TRUE(vaiPara(101));
    EXPECT_EQ(l.b_liberar_emissao->text(), QStringLiteral("Libera&r p/ Alteração"));
    // Locating the bill was enough for the caption; for the return the test also selects it in the
    // grid.
    seleciona({101});
    dialogs.expect(QStringLiteral("Deseja Liberar o Frete para alteração ???"), ui::mrYes);
    ASSERT_TRUE(click(l, QStringLiteral("b_liberar_emissao")));
    // Back at the starting state, and the receivable made by the release must be gone, or a second
    // release would leave two.
    EXPECT_EQ(situacao(1001), QStringLiteral("P/0/D"));
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC = 1001")).toInt(),
        0);
}

TEST_F(FretesCtrc, ReleaseWithoutTitleDueReleasesWithTheNoTitleValues) {
    // With this parameter at 0 no receivable is due for the outside payer, so the release has
    // nothing to ask.
    parametros({{QStringLiteral("UTILIZA_CTE"), 1}, {QStringLiteral("GERAR_RECEBER_FRETE_TERCEIRO"), 0}});
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(101));
    ASSERT_TRUE(click(l, QStringLiteral("b_liberar_emissao")));
    EXPECT_EQ(situacao(1001), QStringLiteral("P/1/D"));
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC = 1001")).toInt(),
        0);
    // An empty list of shown windows proves that the title window was skipped, not opened and
    // closed.
    EXPECT_EQ(runner.shown(), QStringList{});
}

TEST_F(FretesCtrc, ReleaseRefusals) {
    parametros({{QStringLiteral("UTILIZA_CTE"), 1}});
    TF_Fretes_CTRC& l = abreLista();
    // No transported invoice: no release.
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 1001"));
    ASSERT_TRUE(vaiPara(101));
    // The message is expected before the click; the state checked afterwards must still be
    // unreleased.
    dialogs.expect(
        QStringLiteral("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!"));
    ASSERT_TRUE(click(l, QStringLiteral("b_liberar_emissao")));
    EXPECT_EQ(situacao(1001), QStringLiteral("P/0/D"));

    // An authorised bill stops the return for change; the bills before it were returned.
    db.exec(
        QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'D' WHERE ID_FRETE_CTRC = 1001"));
    // Bill 103 is already released in the demo data, so setting the CT-e state to A is enough to
    // make it the authorised one.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO_CTE = 'A' WHERE ID_FRETE_CTRC = 1003"));
    abreLista();
    // Bill 101 comes before 103 in the list, so it is handled first. Unlike the deletion, this is
    // not all or nothing: 101 is returned to P/0/D and 103 stays P/1/A.
    seleciona({101, 103});
    ASSERT_TRUE(vaiPara(101));
    dialogs.expect(QStringLiteral("Deseja Liberar o Frete para alteração ???"), ui::mrYes);
    dialogs.expect(QStringLiteral("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"));
    lista->b_liberar_emissaoClick();
    EXPECT_EQ(situacao(1001), QStringLiteral("P/0/D"));
    EXPECT_EQ(situacao(1003), QStringLiteral("P/1/A"));
}

// Two clerks on one database file: while the first types the title data of
// bill 101's release, the other authorises its CT-e or cancels it. The bill
// keeps what the other clerk left and gets no title.
class FretesCtrcDuasEstacoes : private ArquivoCompartilhado, public FretesCtrc {
protected:
    // ArquivoCompartilhado is the first base, so the file exists before FretesCtrc receives a
    // session on it and is still there when that session ends. Swapping the two bases would open a
    // session on a file not yet constructed.
    FretesCtrcDuasEstacoes() : FretesCtrc(arquivo.open()) {}
    // The second clerk's session, with its own user. As a member it opens after the first session
    // and closes before it.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

TEST_F(FretesCtrcDuasEstacoes, ReleaseForIssueLeavesABillChangedDuringTheTitleDataAsTheOtherClerkLeftIt) {
    parametros({{QStringLiteral("UTILIZA_CTE"), 1}, {QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"), 2}});
    const struct {
        const char* nome;
        const char* outro; // what the other clerk commits while the title data is asked
        const char* depois;
    } casos[] = {
        {"autorizado", "UPDATE ZELTA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'A' WHERE ID_FRETE_CTRC = 1001",
         "P/1/A"},
        {"cancelado", "UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE ID_FRETE_CTRC = 1001", "C/0/D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each turn puts the bill back to pending, unreleased and D, because the previous turn
        // left it as the other clerk had changed it.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'P', LIBERADO = 0, SITUACAO_CTE = 'D' WHERE ID_FRETE_CTRC = 1001"));
        TF_Fretes_CTRC& l = abreLista();
        ASSERT_TRUE(vaiPara(101));
        runner.expectForm<TF_Fretes_CTRC_Titulo>([&](TF_Fretes_CTRC_Titulo& t) {
            // Runs while the title window is open, that is after the release began and before its
            // data is confirmed. This is the moment the check has to cover.
            outro->execute(QString::fromUtf8(c.outro));
            t.Vencimento_Receber->setDate(QDate(2027, 1, 11));
            t.B_OKClick(nullptr);
        });
        dialogs.expect(QStringLiteral("O CTRC 101 foi alterado por outro usuário (liberado, autorizado ou cancelado) "
                                      "enquanto os dados do título eram informados. Nada foi liberado."));
        ASSERT_TRUE(click(l, QStringLiteral("b_liberar_emissao")));
        // Checked within the loop, so that a window or message that did not come is reported under
        // the name of its case.
        runner.verify();
        dialogs.verify();
        // The state must be the one the other clerk wrote: P/1/A after the authorisation and C/0/D
        // after the cancellation.
        EXPECT_EQ(situacao(1001), QString::fromUtf8(c.depois));
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC = 1001")).toInt(),
            0);
    }
}

// While the first clerk types the title data of bill 102's print, the other
// cancels it: nothing is issued or printed, and the bill stays cancelled.
TEST_F(FretesCtrcDuasEstacoes, PrintLeavesABillCancelledDuringTheTitleDataUnissuedAndUnprinted) {
    // The demo bill is already printed; it has to be pending for the print to issue it.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'P' WHERE ID_FRETE_CTRC = 1002"));
    TF_Fretes_CTRC& l = abreLista();
    seleciona({102});
    runner.expectForm<TF_Fretes_CTRC_Titulo>([&](TF_Fretes_CTRC_Titulo& t) {
        outro->execute(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE ID_FRETE_CTRC = 1002"));
        // A valid cost object is filled in, so the refusal cannot be the one for a missing cost
        // object and must come from the cancellation.
        t.Edit1->setText(QStringLiteral("5351"));
        t.EditExit(t.Edit1);
        t.B_OKClick(nullptr);
    });
    dialogs.expect(QStringLiteral("O CTRC 102 foi alterado por outro usuário (liberado, autorizado ou cancelado) "
                                  "enquanto os dados do título eram informados. Nenhum frete foi impresso."));
    ASSERT_TRUE(click(l, QStringLiteral("B_Print")));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(situacao(1002), QStringLiteral("C/0/D"));
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE ID_FRETE_CTRC = 1002")).toInt(), 0);
    // No raw job was recorded, so the check comes before anything is sent to the printer.
    EXPECT_TRUE(servicos.raw.empty());
}

TEST_F(FretesCtrc, AffiliatedFreightAsksTheIncomingNoteAndRefusesAMissingCostObject) {
    // Bill 102 goes to the Umuarama branch, whose CNPJ is also the freight-title supplier's.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'P' WHERE ID_FRETE_CTRC = 1002"));
    // Takes the payable cost object from the cargo nature, so the title window cannot propose one
    // and the first OK goes out with the field empty.
    db.exec(
        QStringLiteral("UPDATE ZELTA_PEC.NATUREZA_CARGA SET OBJETO_CUSTO_PAGAR = NULL WHERE ID_NATUREZA_CARGA = 2"));
    TF_Fretes_CTRC& l = abreLista();
    seleciona({102});
    runner.expectForm<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& t) {
        // The reverse of a bill paid by an outside customer: the payable side shows and the
        // receivable side is hidden.
        EXPECT_TRUE(t.Panel1->isVisibleTo(&t));
        EXPECT_FALSE(t.Panel2->isVisibleTo(&t));
        EXPECT_EQ(t.GroupPagar->text(), QStringLiteral("Nota de Entrada"));
        EXPECT_FALSE(t.Edit5->isEnabled()); // the nature fixes the budget item
        EXPECT_EQ(t.Edit5->text(), QStringLiteral("5341"));
        t.B_OKClick(nullptr);
    });
    dialogs.expect(
        QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\nO frete não será impresso."));
    ASSERT_TRUE(click(l, QStringLiteral("B_Print")));
    // The refusal leaves the bill pending, so the same bill can be printed in the second half of
    // the test.
    EXPECT_EQ(situacao(1002), QStringLiteral("P/0/D"));

    // Filled: the payable side goes to the server dated today, and the bill is printed.
    runner.expectForm<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& t) {
        t.Edit1->setText(QStringLiteral("5351"));
        // The exit handler is called by hand, since setText() moves no focus; it looks up the
        // description checked on the next line.
        t.EditExit(t.Edit1);
        EXPECT_EQ(t.lblEdit1->text(), QStringLiteral("Expedição - Fretes"));
        t.B_OKClick(nullptr);
    });
    abreLista();
    // The reopened list has no selection, so the bill is selected again.
    seleciona({102});
    ASSERT_TRUE(click(*lista, QStringLiteral("B_Print")));
    EXPECT_EQ(situacao(1002), QStringLiteral("I/0/D"));
    // No due date was typed, and the title is due on 11/12/2026, the day of the fixed clock. Cost
    // object 5351 is the typed one, budget item 5341 the one the nature fixed.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_FORNECEDOR, VALOR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                                            "       TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM ZELTA_FIN.TITULO_PAGAR "
                                            " WHERE ID_FRETE_CTRC = 1002"))),
              QStringLiteral("5311|1161.52|5341|5351|11/12/2026"));
}

TEST_F(FretesCtrc, TitleDialogTakesTodayAsDueDate) {
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(101));
    // Built without being shown, since just the exit handler of the date field is under test.
    TF_Fretes_CTRC_Titulo t(&l);
    t.Vencimento_Receber->setDate(kAgora.date());
    t.VencimentoExit(t.Vencimento_Receber); // no message: today is valid
    // One day earlier is the nearest invalid date, so together with the check before it this pins
    // the limit exactly.
    t.Vencimento_Receber->setDate(kAgora.date().addDays(-1));
    dialogs.expect(QStringLiteral("Data Inválida para o Vencimento"));
    t.VencimentoExit(t.Vencimento_Receber);
}

TEST_F(FretesCtrc, BackToPendingAndCancelGoThroughTheServer) {
    TF_Fretes_CTRC& l = abreLista();
    seleciona({102});
    dialogs.expect(QStringLiteral("Deseja Realmente Cancelar o CTRC ???"), ui::mrYes);
    ASSERT_TRUE(click(l, QStringLiteral("B_Cancela")));
    // State and user are joined in one text: COPERADOR is state C followed by the user OPERADOR.
    EXPECT_EQ(
        db.value(QStringLiteral(
                     "SELECT SITUACAO || USUARIO_CANCELAMENTO FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1002"))
            .toString(),
        QStringLiteral("COPERADOR"));
    // The same bill goes on from cancelled to pending, so the return is open to a cancelled bill
    // as well as to a printed one.
    seleciona({102});
    dialogs.expect(QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???"), ui::mrYes);
    ASSERT_TRUE(click(*lista, QStringLiteral("B_Libera")));
    // P1 is state P with the changed flag set to 1.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT SITUACAO || ALTERADO FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1002"))
            .toString(),
        QStringLiteral("P1"));
}

// --- Paper form -------------------------------------------------------------------------------

TEST_F(FretesCtrc, PreviewOfThreeBillsChangesNothingAndPrintsOneBillAPage) {
    // The typed address is cleared because it would be used before the property's name. Property
    // 501 itself is written by the next statement.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_PEC.FRETE_CTRC SET PROPRIEDADE_RURAL_DESTINATARIO = 1, ID_PROPRIEDADE_DESTINATARIO = 501, "
        "       ENDERECO_DESTINATARIO = NULL WHERE ID_FRETE_CTRC = 1003"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, INSCRICAO_ESTADUAL) "
        "VALUES (501, 'FAZENDA SANTA LUZIA', 2003, '28.911.402-7')"));
    QString longa;
    // Each piece is six characters with its blank, from OBS00 to OBS39, so the printed part of the
    // observation can be told by its numbers.
    for (int i = 0; i < 40; ++i) longa += QStringLiteral("OBS%1 ").arg(i, 2, 10, QLatin1Char('0')); // 240 characters
    // The text is repeated to 480 characters and cut to 400, ten more than the form prints.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET OBSERVACAO = :O WHERE ID_FRETE_CTRC = 1001"),
            params({{QStringLiteral("O"), (longa + longa).left(400)}}));
    TF_Fretes_CTRC& l = abreLista();
    // Selected out of order on purpose, so that the pages coming out as 101, 102, 103 show that
    // the selection's order is not used.
    seleciona({103, 101, 102});
    ASSERT_TRUE(click(l, QStringLiteral("B_Visualiza")));
    ASSERT_EQ(servicos.previews.size(), 1u);
    // The print button of the preview must be inactive, so the form cannot be printed from there
    // without the bills being issued.
    EXPECT_EQ(servicos.previews[0].printButton, print::Inativo);
    const print::Document& doc = l.RDprint1.documento();
    ASSERT_EQ(doc.pageCount(), 3);
    // One bill a page, in the grid's order of the selected bills.
    EXPECT_EQ(linha(doc, 1, 3).mid(76, 6), QStringLiteral("000101"));
    EXPECT_EQ(linha(doc, 2, 3).mid(76, 6), QStringLiteral("000102"));
    EXPECT_EQ(linha(doc, 3, 3).mid(76, 6), QStringLiteral("000103"));
    // A rural-property recipient without a typed address prints the property's name.
    EXPECT_EQ(linha(doc, 3, 15).mid(12, 19), QStringLiteral("FAZENDA SANTA LUZIA"));
    EXPECT_EQ(linha(doc, 3, 17).mid(60).trimmed(), QStringLiteral("28.911.402-7"));
    // Rate 12: base, rate and ICMS; rate 0 leaves them blank.
    EXPECT_EQ(linha(doc, 1, 35).mid(58).trimmed(), QStringLiteral("2213,83  12,0       265,66"));
    EXPECT_EQ(linha(doc, 2, 35).mid(56).trimmed(), QString());
    // The observation stops at character 390.
    EXPECT_EQ(linha(doc, 1, 40).mid(58), longa.left(54).trimmed());
    EXPECT_EQ(linha(doc, 1, 46).mid(56).trimmed(), (longa + longa).mid(334, 56).trimmed());
    // Bill 102 was printed before and the other two pending; all three keep their state after the
    // preview.
    for (int id : {1001, 1002, 1003})
        EXPECT_EQ(situacao(id).left(1), id == 1002 ? QStringLiteral("I") : QStringLiteral("P"));
    // Counts the receivables of all bills, so a title made for any of the three would show.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC IS NOT NULL"))
                  .toInt(),
              0);
    confereGolden(paginas(doc), QStringLiteral("fretes_ctrc_tres.txt"));
}

TEST_F(FretesCtrc, PrintIssuesTheBillsThenPrints) {
    TF_Fretes_CTRC& l = abreLista();
    seleciona({101});
    // The title window is accepted as it opens, so its proposed values must be enough to issue the
    // bill.
    runner.expectForm<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& t) { t.B_OKClick(nullptr); });
    ASSERT_TRUE(click(l, QStringLiteral("B_Print")));
    EXPECT_EQ(situacao(1001), QStringLiteral("I/0/D"));
    // Printing sends one raw job and opens no preview, the opposite of the visualisation.
    EXPECT_EQ(servicos.previews.size(), 0u);
    EXPECT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT VALOR FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC = 1001")).toString(),
        QStringLiteral("2213.83"));
    // A cancelled title dialog issues and prints nothing.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'P' WHERE ID_FRETE_CTRC = 1003"));
    abreLista();
    seleciona({103});
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERAR_TITULO_FRETE_CTRC = 1"));
    // Registered after the list was reopened and before the click that opens the window. The
    // cancel button is pressed instead of OK.
    runner.expectForm<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& t) { t.B_CancelaClick(nullptr); });
    dialogs.expect(QStringLiteral("Processo Cancelado!\nO frete não será impresso."));
    ASSERT_TRUE(click(*lista, QStringLiteral("B_Print")));
    // Bill 103 was released in the demo data, hence the 1; the cancelled title window must leave
    // all three columns as they were.
    EXPECT_EQ(situacao(1003), QStringLiteral("P/1/D"));
    // Still the one job of bill 101: the count covers the whole test.
    EXPECT_EQ(servicos.raw.size(), 1u);
}

TEST_F(FretesCtrc, UnknownCustomerLayoutSaysSoAfterIssuing) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CTRC = 'imprime_ctrc_inexistente'"));
    // Without a receivable to ask for, no title window comes up and the missing layout is the one
    // thing that goes wrong.
    parametros({{QStringLiteral("GERAR_RECEBER_FRETE_TERCEIRO"), 0}});
    TF_Fretes_CTRC& l = abreLista();
    seleciona({101});
    dialogs.expect(QStringLiteral(
        "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"));
    ASSERT_TRUE(click(l, QStringLiteral("B_Print")));
    EXPECT_EQ(situacao(1001), QStringLiteral("I/0/D"));
}

// --- Record editor ----------------------------------------------------------------------------

TEST_F(FretesCtrc, NumberProposal) {
    // Company 11 does not number by company. Its bill 517 is higher than company 10's 104, so the
    // proposal shows which bills were looked at.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_CTRC_EMPRESA) VALUES (11, 0)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC) VALUES (1100, 11, 517)"));
    abreLista();
    // Numbering by company gives 104 + 1 = 105. With the control at 0 or null, bill 517 of company
    // 11 counts too and the answer is 518. The last two combinations find no bill to go on from
    // and start at 1.
    const struct {
        const char* nome;
        QVariant controla, utiliza, ambiente;
        int esperado;
    } casos[] = {
        {"PorEmpresa", 1, 0, 2, 105},  {"EmpresasSemControle", 0, 0, 2, 518}, {"ControleVazio", QVariant(), 0, 2, 518},
        {"CteProducao", 1, 1, 1, 105}, {"AmbienteDesconhecido", 1, 0, 3, 1},  {"ProducaoSemCte", 1, 0, 1, 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TF_Fretes_CTRC_Detalhe::PropoeNumero(10, c.controla, c.utiliza, c.ambiente).toInt(), c.esperado)
            << c.nome;
}

TEST_F(FretesCtrc, NewBillValuesTheFreightSumsAndRefusesANumberTakenMeanwhile) {
    TF_Fretes_CTRC& l = abreLista();
    // The handler covers the whole life of the editor, which opens in the click on B_Novo below
    // and closes with the last save.
    runner.expectForm<TF_Fretes_CTRC_Detalhe>([this](TF_Fretes_CTRC_Detalhe& d) {
        db::Query& q = lista->Q_Fretes;
        // The proposed number follows the highest bill of company 10, which is 104.
        EXPECT_EQ(q.fieldByName("NUMERO_CTRC").asInteger(), 105);
        EXPECT_EQ(q.fieldByName("SERIE").asString(), QStringLiteral("U"));
        EXPECT_EQ(q.fieldByName("TIPO_PRECO").asInteger(), 3);
        // Writes to the dataset behind the window. No field loses focus this way, so the exit
        // handlers that derive values have to be called after it.
        const auto poe = [&q](const char* c, const QVariant& v) { q.fieldByName(c).setValue(v); };
        poe("ID_ENTIDADE_REMETENTE", 5301);
        d.RemetenteExit();
        poe("ID_ENTIDADE_DESTINATARIO", 5302);
        d.DestinatarioExit();
        // The state was not typed: leaving the recipient filled it in from the register.
        EXPECT_EQ(q.fieldByName("UF_DESTINATARIO").asString(), QStringLiteral("PR"));
        poe("ID_NATUREZA_CARGA", 1);
        d.NaturezaCargaExit();
        // The first digit of the CFOP is 6, used for operations between states, while bill 101 has
        // 5353.
        EXPECT_EQ(q.fieldByName("CODIGO_NATUREZA_OPERACAO").asString(), QStringLiteral("6353"));
        // The odd weight makes the rounding show: 10000.123 kg at 213.50 a ton gives 2135.0262605,
        // stored as 2135.03.
        poe("PESO_FRETE", core::Decimal::parse(QStringLiteral("10000.123")).toVariant());
        poe("ID_PRECO_FRETE", 1);
        d.PrecoFreteExit();
        EXPECT_EQ(q.fieldByName("VALOR_SUBTOTAL").asDecimal().toString(), QStringLiteral("2135.03"));
        // The price type was 3 on the new bill; choosing the price changed it to 1.
        EXPECT_EQ(q.fieldByName("TIPO_PRECO").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("VALOR_PEDAGIO").asDecimal().toString(), QStringLiteral("48.37"));
        EXPECT_EQ(d.lblValorTonelada->text(), QStringLiteral("213,50"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Fretes_CTRC_Detalhe_novo.png")));
        // Subtotal 2135.03, toll 48.37 and expenses 9.99 add up to the base of 2193.39.
        poe("VALOR_DESPESAS", core::Decimal::parse(QStringLiteral("9.99")).toVariant());
        d.Calcula_Total();
        EXPECT_EQ(q.fieldByName("BASE_CALCULO").asDecimal().toString(), QStringLiteral("2193.39"));
        poe("ALIQUOTA", 12);
        d.AliquotaExit();
        // 12 per cent of 2193.39 is 263.2068. In the editor it keeps its four decimals; the saved
        // row below has 263.21.
        EXPECT_EQ(q.fieldByName("VALOR_ICMS").asDecimal().toString(), QStringLiteral("263.2068"));
        // The sums are run again after the ICMS is known: the total stays at 2193.39, so the tax
        // is contained in it and not added.
        d.Calcula_Total();
        EXPECT_EQ(q.fieldByName("VALOR_TOTAL").asDecimal().toString(), QStringLiteral("2193.39"));

        // Save checks in their order: the collection city first, on its page.
        dialogs.expect(QStringLiteral("O campo Local de Coleta não foi informado!"));
        click(d, QStringLiteral("B_Grava"));
        // The refused save also turns to the page that holds the missing field, so the clerk sees
        // where to fill it in.
        EXPECT_EQ(d.PageControl1->activePage()->pageIndex(), 1);
        poe("ID_CIDADE_COLETA", 5002704);
        poe("ID_CIDADE_ENTREGA", 4128104);
        // Another clerk's bill took number 105 meanwhile.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SITUACAO) "
                           "VALUES (1200, 10, 105, 'P')"));
        // Copied out of the error window, because that window is destroyed before the text is
        // examined.
        QString erro;
        runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
            erro = e.sMensagemTecnica;
            e.close();
        });
        click(d, QStringLiteral("B_Grava"));
        EXPECT_TRUE(erro.contains(QStringLiteral("O número de CTRC 105 já pertence a outro frete desta empresa!")))
            << erro.toStdString();
        // The editor is still open with its data after the refusal, so a free number is enough for
        // the second save to succeed.
        poe("NUMERO_CTRC", 106);
        click(d, QStringLiteral("B_Grava"));
    });
    ASSERT_TRUE(click(l, QStringLiteral("B_Novo")));
    // Row 105 is the other clerk's and keeps its empty values, which shows that the refused save
    // wrote nothing over it. Row 106 is the new bill with the values computed above.
    EXPECT_EQ(
        render(db.rows(
            QStringLiteral("SELECT NUMERO_CTRC, SITUACAO, LIBERADO, VALOR_SUBTOTAL, BASE_CALCULO, VALOR_ICMS, "
                           "       VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, USUARIO_INCLUSAO FROM ZELTA_PEC.FRETE_CTRC "
                           " WHERE CODIGO_EMPRESA = 10 AND NUMERO_CTRC IN (105, 106) ORDER BY 1"))),
        QStringLiteral("105|P|0|NULL|NULL|NULL|NULL|NULL|NULL;106|P|0|2135.03|2193.39|263.21|2193.39|6353|OPERADOR"));
}

TEST_F(FretesCtrc, SaveChecksComeInTheirOrderOnTheirPages) {
    parametros({{QStringLiteral("UTILIZA_CTE"), 1}});
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(101));
    // The editor is built on the list but not shown: ChecaGravacao() returns its finding, so no
    // message window is involved.
    TF_Fretes_CTRC_Detalhe d(&l);
    // The dataset must be in edit mode before the fields can be cleared.
    l.Q_Fretes.edit();
    const auto limpa = [&l](const char* c) { l.Q_Fretes.fieldByName(c).clear(); };
    // Each row clears one more field; the first check that fails is the one reported.
    const struct {
        const char* campo;
        const char* mensagem;
        int pagina;
    } ordem[] = {
        {"CODIGO_VEICULO", "É necessário Informar o campo Código Veículo!", 0},
        {"CODIGO_NATUREZA_OPERACAO", "É necessário Informar o CFOP.", 0},
        {"SITUACAO_TRIBUTACAO_ICMS", "É necessário Informar a Situação Tributária do ICMS!", 0},
        {"ID_ENTIDADE_DESTINATARIO", "É necessário Informar dados do Destinatário!", 0},
        {"ID_ENTIDADE_REMETENTE", "É necessário Informar dados do Remetente!", 0},
        {"ID_CIDADE_ENTREGA", "É necessário Informar o Local da Entrega!", 1},
        {"TOTAL_FATURA", "É necessário Informar o Valor da Fatura!", 2},
        {"ID_CIDADE_COLETA", "É necessário Informar o Local de Coleta!", 1},
        {"DATA_EMISSAO", "É necessário Informar a data de Emissão!", 0},
        {"NUMERO_CTRC", "É necessário Informar o número CTRC!", 0},
    };
    // The starting point: the complete bill passes, so each finding in the loop comes from a field
    // cleared there.
    EXPECT_FALSE(d.ChecaGravacao().has_value());
    // The table runs from the last check to the first. Cleared fields stay cleared, so the new gap
    // must be reported ahead of all the older ones. If two checks were swapped, the older message
    // would still come up and the comparison fail.
    for (const auto& c : ordem) {
        limpa(c.campo);
        const auto r = d.ChecaGravacao();
        // Stops here when nothing was found, as the next lines read the result.
        ASSERT_TRUE(r.has_value()) << c.campo;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->pagina, c.pagina);
    }
    // An unknown tax situation is an error; without CT-e the plain checks follow.
    l.Q_Fretes.cancel();
    // The cancel before it threw away all the cleared fields, so the tax situation is now the one
    // thing wrong with the bill.
    l.Q_Fretes.edit();
    l.Q_Fretes.fieldByName("SITUACAO_TRIBUTACAO_ICMS").setValue(QStringLiteral("999"));
    auto r = d.ChecaGravacao();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, QStringLiteral("Situação Tributária ICMS inexistente !"));
    // An unknown value is flagged as an error in addition to its message.
    EXPECT_TRUE(r->erro);
    l.Q_Fretes.cancel();
}

TEST_F(FretesCtrc, VehicleComesFromTheRegisterAndTheDefaultObservationNeedsRoom) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.MARCA (ID_MARCA, DESCRICAO) VALUES (7, 'MERCEDES-BENZ CAMINHOES')"));
    // Gives vehicle 402 the long brand name and a trailer plate. The bill's brand field holds 15
    // characters, so MERCEDES-BENZ CAMINHOES must arrive as MERCEDES-BENZ C.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_MARCA = 7, PLACA_CARRETA = 'RFT4E57' WHERE CODIGO_EQUIPAMENTO = 402"));
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(101));
    runner.expectForm<TF_Fretes_CTRC_Detalhe>([this](TF_Fretes_CTRC_Detalhe& d) {
        db::Query& q = lista->Q_Fretes;
        q.fieldByName("CODIGO_VEICULO").setValue(402);
        // Stands in for leaving the vehicle field, which copies brand and plates from the
        // register.
        d.VeiculoExit();
        EXPECT_EQ(q.fieldByName("MARCA_VEICULO").asString(), QStringLiteral("MERCEDES-BENZ C"));
        EXPECT_EQ(q.fieldByName("PLACA").asString(), QStringLiteral("RFT4E56"));
        EXPECT_EQ(q.fieldByName("PLACA_CARRETA").asString(), QStringLiteral("RFT4E57"));
        // Values taken from the register are locked. The unknown vehicle 999 below must unlock the
        // plate again so that it can be typed.
        EXPECT_TRUE(d.campos.value(QStringLiteral("PLACA"))->isReadOnly());
        q.fieldByName("CODIGO_VEICULO").setValue(999);
        dialogs.expect(QStringLiteral("O veículo informado não existe cadastrado no módulo patrimonial!"));
        d.VeiculoExit();
        EXPECT_FALSE(d.campos.value(QStringLiteral("PLACA"))->isReadOnly());

        // These 17 characters, a line break and the 43 of the default observation make 61, which
        // fits.
        q.fieldByName("OBSERVACAO").setValue(QStringLiteral("ENTREGA NA DOCA 3"));
        ASSERT_TRUE(click(d, QStringLiteral("B_InsereObservacao")));
        EXPECT_EQ(q.fieldByName("OBSERVACAO").asString(),
                  QStringLiteral("ENTREGA NA DOCA 3\nCARGA REFRIGERADA: MANTER ENTRE 0 E 5 GRAUS"));
        // With 93 characters already there the result would need 93 + 1 + 43 = 137, which is
        // refused. The text must then stay whole at 93 and not be filled up with part of the
        // default.
        q.fieldByName("OBSERVACAO").setValue(QString(93, u'X'));
        dialogs.expect(QStringLiteral("Não há espaço suficiente para colar a Observação padrão!!!"));
        ASSERT_TRUE(click(d, QStringLiteral("B_InsereObservacao")));
        EXPECT_EQ(q.fieldByName("OBSERVACAO").asString().size(), 93);
        // The edits are not saved, so leaving asks about them; the answer No discards them and
        // lets the window close.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.B_SairClick(d.B_Sair);
    });
    ASSERT_TRUE(click(l, QStringLiteral("B_Altera")));
}

TEST_F(FretesCtrc, TransportedInvoicesKeepOneModelAndTakeTheKeyOfTheCompanysInvoice) {
    // Invoice 12462 also exists in company 11, with another key.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, NUMERO_DOCUMENTO) "
        "VALUES (97001, 11, '41261227415863000267550010000124621100124626', 12462)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                       "ID_NOTA_FISCAL, SITUACAO) "
                       "VALUES (97001, 11, 12462, 97001, 'I')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '50261227415863000186550010000124621100910032' "
                       " WHERE ID_NOTA_FISCAL = 91003"));
    // Empties the bill's list of invoices, so the first one entered sets the model that the second
    // is held to.
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 1001"));
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(101));
    runner.expectForm<TF_Fretes_CTRC_Detalhe>([this](TF_Fretes_CTRC_Detalhe& d) {
        // Nested because the invoice window opens from within the bill's editor: the handler is
        // registered just before the call that needs it.
        runner.expectForm<TF_Frete_CTRC_Nota>([](TF_Frete_CTRC_Nota& n) {
            db::DataSet& q = *n.MainTable;
            q.fieldByName("NUMERO_DOCUMENTO").setValue(12462);
            // Looks the invoice up by its number. Two companies have 12462, so the result must be
            // 91003 of company 10 and not 97001.
            n.DBEdit1Exit();
            EXPECT_EQ(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 91003);
            EXPECT_EQ(q.fieldByName("CHAVE_ACESSO_NFE").asString(),
                      QStringLiteral("50261227415863000186550010000124621100910032"));
            click(n, QStringLiteral("B_Grava"));
        });
        d.B_AdicionaClick();
        // The saved invoice shows in the editor's list without the editor being reopened.
        EXPECT_EQ(d.Q_FreteCTRCNota.rowCount(), 1);
        // A paper invoice on a bill with an NF-e is refused, naming the NF-e.
        runner.expectForm<TF_Frete_CTRC_Nota>([this](TF_Frete_CTRC_Nota& n) {
            db::DataSet& q = *n.MainTable;
            // 1A is a paper model, whereas the invoice entered before has model 55.
            q.fieldByName("MODELO_NF").setValue(QStringLiteral("1A"));
            q.fieldByName("NUMERO_DOCUMENTO").setValue(40417);
            dialogs.expect(
                QStringLiteral("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) "
                               "cadastras com a espécie NFe!\nSomente é possível inserir notas com a mesma espécie."));
            click(n, QStringLiteral("B_Grava"));
            // The refused invoice is still unsaved in its window, so closing asks, and No drops
            // it.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            n.B_SairClick(n.B_Sair);
        });
        d.B_AdicionaClick();
        EXPECT_EQ(d.Q_FreteCTRCNota.rowCount(), 1);
        d.B_SairClick(d.B_Sair);
    });
    ASSERT_TRUE(click(l, QStringLiteral("B_Altera")));
    // One row is left: model 55, marked as the company's own invoice, with the key belonging to
    // 91003.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT MODELO_NF, NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO_NFE "
                                      "  FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 1001"))),
        QStringLiteral("55|1|91003|50261227415863000186550010000124621100910032"));
}

// --- Manifests --------------------------------------------------------------------------------

TEST_F(FretesCtrc, ManifestFillReadsTheBillsInvoicesAsNumbersOfItsCompanyOnce) {
    // Invoice 12463 exists in company 11 too: only company 10's belongs to the bill.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, VALOR_TOTAL) "
        "VALUES (97002, 11, 12463, 'I', 777.77)"));
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(102));
    // The manifest window opens from SpeedButton1 at the end; what it fills in is saved there and
    // read back from the tables.
    runner.expectForm<TF_ManifestoCargaDetalhe>([this](TF_ManifestoCargaDetalhe& m) {
        db::DataSet& q = *m.MainTable;
        // The demo bill already has manifest 1, so the new one is number 2.
        EXPECT_EQ(q.fieldByName("NUMERO_MANIFESTO").asInteger(), 2);
        EXPECT_EQ(q.fieldByName("NUMERO_CTRC").asInteger(), 102);
        EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime().date(), kAgora.date());
        m.SpeedButton2Click();
        m.SpeedButton2Click(); // a second fill adds nothing
        EXPECT_EQ(m.Q_ManifestoCargaItem.rowCount(), 2);
        // A list that is not numbers never reaches the database.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = '12462) OR (1=1' WHERE ID_FRETE_CTRC = 1002"));
        // The list of invoice numbers is changed while the window is open, and the next fill
        // already refuses it, so the fill reads the list again each time.
        dialogs.expect(QStringLiteral("Lista de notas do frete inválida: 12462) OR (1=1"));
        m.SpeedButton2Click();
        // The refused fill neither adds to the two invoices nor removes them.
        EXPECT_EQ(m.Q_ManifestoCargaItem.rowCount(), 2);
        m.B_SairClick(m.B_Sair);
    });
    ASSERT_TRUE(click(l, QStringLiteral("SpeedButton1")));
    // Both values come from company 10's invoices. The 777.77 of invoice 97002, which has the same
    // number as 91004, must not appear.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT M.NUMERO_MANIFESTO, M.SITUACAO, M.CODIGO_EMPRESA, I.SEQUENCIAL_NOTA_SAIDA, I.VALOR_NOTA "
                  "  FROM ZELTA_PEC.MANIFESTO_CARGA M, ZELTA_PEC.ITEM_MANIFESTO_CARGA I "
                  " WHERE I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA AND M.NUMERO_MANIFESTO = 2 "
                  " ORDER BY I.SEQUENCIAL_NOTA_SAIDA"))),
              QStringLiteral("2|G|10|91003|18734.56;2|G|10|91004|9412.07"));
}

TEST_F(FretesCtrc, ManifestOf33InvoicesFillsOnePageAndPutsTheLastFooterOnASecond) {
    // 31 invoices, numbered 12500 to 12530, join the two of the demo manifest and make 33.
    for (int i = 0; i < 31; ++i)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "SERIE, CODIGO_CLIENTE, "
                               "       VALOR_TOTAL, SITUACAO) VALUES (:S, 10, :N, '1', 2002, :V, 'I')"),
                params({{QStringLiteral("S"), 96000 + i},
                        {QStringLiteral("N"), 12500 + i},
                        {QStringLiteral("V"), core::Decimal::parse(QStringLiteral("1003.17")).toVariant()}}));
    // The items take their ids from the invoices. The range 96000 to 96030 picks exactly the 31
    // rows just written.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, "
        "       ID_MANIFESTO_CARGA) SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL, 1 "
        "  FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 96000 AND 96030"));
    // A cancelled manifest of the bill is neither printed nor marked.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, ID_FRETE_CTRC, "
        "       CODIGO_EMPRESA) VALUES (2, 2, 'C', 1002, 10)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, "
        "       ID_MANIFESTO_CARGA) VALUES (90, 91003, 18734.56, 2)"));
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(102));
    ASSERT_TRUE(click(l, QStringLiteral("SpeedButton2")));
    ASSERT_EQ(servicos.previews.size(), 1u);
    // The preview comes without a print button, unlike the paper form's, where the button is shown
    // inactive.
    EXPECT_EQ(servicos.previews[0].printButton, print::Invisivel);
    const print::Document& doc = l.RDprint.documento();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(linha(doc, 1, 9).mid(1, 3), QStringLiteral("102"));
    EXPECT_EQ(linha(doc, 1, 9).mid(24, 5), QStringLiteral("12462"));
    EXPECT_EQ(linha(doc, 1, 41).mid(24, 5), QStringLiteral("12530"));
    // The value, condensed, ends at the right edge of column 58 on the sheet.
    {
        const print::CharGrid& g = doc.page(0).grid();
        const auto runs = g.runs(9);
        const auto valor =
            std::find_if(runs.begin(), runs.end(), [](const print::GridRun& r) { return r.text == u"18734,56"; });
        // Stops the test when the value is not on the line, because the checks after it use the
        // iterator.
        ASSERT_NE(valor, runs.end());
        EXPECT_EQ(valor->fonts, print::Fontes(print::comp17));
        // The condensed value is narrower than its characters would be at normal width, so its
        // right edge is compared in units with 58 columns of normal width.
        EXPECT_EQ(valor->x + valor->width, 58 * print::charWidthUnits({}, g.pitch()));
    }
    EXPECT_EQ(linha(doc, 1, 4).mid(150, 6), QStringLiteral("000001"));
    // The second page has no invoice on the line where the first page begins its list.
    EXPECT_EQ(linha(doc, 2, 9).trimmed(), QString());
    EXPECT_EQ(linha(doc, 2, 45).mid(1, 26), QStringLiteral("CONFERIR LACRES NA CHEGADA"));
    // The expected text has 23 characters, with two blanks after the month. Taking 24 from the
    // page also shows that nothing follows it.
    EXPECT_EQ(linha(doc, 2, 45).mid(133, 24), QStringLiteral("11 DE DEZEMBRO  DE 2026").left(23));
    // Showing the manifest marks it: number 1 goes to I, while the cancelled one stays at C.
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT ID_MANIFESTO_CARGA, SITUACAO FROM ZELTA_PEC.MANIFESTO_CARGA ORDER BY 1"))),
              QStringLiteral("1|I;2|C"));
    confereGolden(paginas(doc), QStringLiteral("manifesto_33_notas.txt"));
}

TEST_F(FretesCtrc, ManifestWithoutInvoicesPrintsNothingAndMarksNothing) {
    // The manifest itself stays, but without items, so there is something to mark though nothing
    // to print.
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA"));
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(102));
    ASSERT_TRUE(click(l, QStringLiteral("SpeedButton2")));
    EXPECT_EQ(servicos.previews.size(), 0u);
    // G is the state before printing. With no preview shown, the manifest must not be marked as
    // printed.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 1"))
                  .toString(),
              QStringLiteral("G"));
}

// While the first clerk is asked about deleting an invoice of the bill's new
// manifest, the other prints the manifest or takes the invoice out himself:
// the deletion is refused as changed or removed meanwhile, and the printed
// manifest keeps its invoices.
TEST_F(FretesCtrcDuasEstacoes, DeletingAManifestsInvoiceIsRefusedWhenTheManifestChangedMeanwhile) {
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(102));
    const struct {
        const char* caso;
        const char* outro; // what the other clerk commits during the question, :I the item
        QString recusa;
        int itens;         // the manifest's invoices afterwards
    } casos[] = {
        {"printed", "UPDATE ZELTA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_MANIFESTO_CARGA = "
                    "(SELECT ID_MANIFESTO_CARGA FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :I)",
         db::UpdateSQL::kRegistroAlterado, 2},
        {"taken out", "DELETE FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :I",
         db::UpdateSQL::kRegistroExcluido, 1},
    };
    runner.expectForm<TF_ManifestoCargaDetalhe>([&](TF_ManifestoCargaDetalhe& m) {
        // The fill brings the bill's two invoices, which is the count the cases start from.
        m.SpeedButton2Click();
        ASSERT_EQ(m.Q_ManifestoCargaItem.rowCount(), 2);
        // Kept for the counts and the reset in the loop, which go to the database and not through
        // the window.
        const QVariant manifesto = m.MainTable->fieldByName("ID_MANIFESTO_CARGA").value();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            // Every turn goes for the first item. The printed case deletes nothing, so the second
            // case finds both items still there.
            m.Q_ManifestoCargaItem.first();
            const QVariant item = m.Q_ManifestoCargaItem.fieldByName("ID_ITEM_MANIFESTO_CARGA").value();
            // The other clerk's statement runs while the question is open: after the item was
            // chosen and before the deletion is carried out.
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).meanwhile([&] {
                db::Params p = params({{QStringLiteral("I"), item}});
                outro->execute(QString::fromLatin1(c.outro), p);
            });
            // The handler is called directly, so the refusal reaches the test as an exception and
            // its message can be compared.
            try {
                m.b_ExcluiClick();
                // Reached when the deletion goes through, which would otherwise pass unnoticed
                // since no exception ends the block.
                ADD_FAILURE() << "the invoice was deleted";
            } catch (const db::DatabaseError& e) {
                EXPECT_EQ(e.message(), c.recusa);
            }
            dialogs.verify();
            // After the printed case both invoices are left; after the other one a single invoice
            // is, because the other clerk removed the first himself.
            EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA "
                                              " WHERE ID_MANIFESTO_CARGA = :M"),
                               params({{QStringLiteral("M"), manifesto}}))
                          .toInt(),
                      c.itens);
            // Takes the manifest back to G, so that the next case is not refused for the state
            // left by this one.
            db::Params p = params({{QStringLiteral("M"), manifesto}});
            outro->execute(QStringLiteral("UPDATE ZELTA_PEC.MANIFESTO_CARGA SET SITUACAO = 'G' "
                                          " WHERE ID_MANIFESTO_CARGA = :M"),
                           p);
        }
        // Unchanged, the invoice goes.
        m.AbreItens();
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        m.b_ExcluiClick();
        EXPECT_EQ(m.Q_ManifestoCargaItem.rowCount(), 0);
        m.B_SairClick(m.B_Sair);
    });
    ASSERT_TRUE(click(l, QStringLiteral("SpeedButton1")));
    runner.verify();
}

// The other clerk holds a transaction that cancels the bill's manifest across
// this clerk's print: the print waits for it and, once it commits, is refused;
// nothing is shown and the manifest stays cancelled. Without the mark's check
// of the state it read, the print would show it and mark it printed.
TEST_F(FretesCtrcDuasEstacoes, AManifestCancelledInATransactionHeldAcrossItsPrintIsNeitherShownNorMarked) {
    TF_Fretes_CTRC& l = abreLista();
    ASSERT_TRUE(vaiPara(102));
    // The change stays uncommitted, so this clerk's print meets the row while it is held.
    outro->startTransaction();
    db::Params nada;
    outro->execute(QStringLiteral("UPDATE ZELTA_PEC.MANIFESTO_CARGA SET SITUACAO = 'C' WHERE ID_MANIFESTO_CARGA = 1"),
                   nada);
    // The commit has to come from another thread, as the click does not return while it waits for
    // the held row. The pause gives the print time to get there first.
    std::thread conclui([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        outro->commit();
    });
    // Registered on this thread before the click, since the error window appears within it once
    // the wait is over.
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
        e.close();
    });
    click(l, QStringLiteral("SpeedButton2"));
    // Joined before the checks, so the other session has finished its commit and is no longer used
    // by two threads.
    conclui.join();
    runner.verify();
    // No preview was recorded, so the mark and its check come before the manifest is shown.
    EXPECT_EQ(servicos.previews.size(), 0u);
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 1"))
                  .toString(),
              QStringLiteral("C"));
}

// While the first clerk is asked about sending bill 102 back to pending, the
// other cancels it or releases it: nothing goes back, the bill keeps what the
// other clerk left and its titles stay.
TEST_F(FretesCtrcDuasEstacoes, BackToPendingLeavesABillChangedDuringTheQuestionAsTheOtherClerkLeftIt) {
    const struct {
        const char* caso;
        const char* outro;
        const char* depois; // SITUACAO/LIBERADO/SITUACAO_CTE
    } casos[] = {
        {"cancelled", "UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE ID_FRETE_CTRC = 1002", "C/0/D"},
        {"released", "UPDATE ZELTA_PEC.FRETE_CTRC SET LIBERADO = 1 WHERE ID_FRETE_CTRC = 1002", "I/1/D"},
    };
    // Counts the bill's titles on both sides, receivable and payable.
    const auto titulos = [this] {
        return db.value(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE ID_FRETE_CTRC = 1002) "
                                       "    + (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE ID_FRETE_CTRC = 1002) "
                                       "  FROM DUAL"))
            .toInt();
    };
    // Gives the bill a title to lose. Without it the comparison of the counts before and after
    // would hold even if the return deleted titles.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                           "VALOR, ID_FRETE_CTRC) VALUES (99102, 10, 'CTRC102', 1873.45, 1002)"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Restores the printed, unreleased state, because the case before left the bill as the
        // other clerk had made it.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_PEC.FRETE_CTRC SET SITUACAO = 'I', LIBERADO = 0, SITUACAO_CTE = 'D' WHERE ID_FRETE_CTRC = 1002"));
        TF_Fretes_CTRC& l = abreLista();
        seleciona({102});
        const int antes = titulos();
        dialogs.expect(QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???"), ui::mrYes)
            .meanwhile([&] { outro->execute(QString::fromUtf8(c.outro)); });
        // The refusal arrives through the error window here, since the button is clicked and the
        // handler is not called directly.
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        click(l, QStringLiteral("B_Libera"));
        runner.verify();
        dialogs.verify();
        // Either way the bill keeps the other clerk's state, C/0/D or I/1/D, and does not become
        // P.
        EXPECT_EQ(situacao(1002), QString::fromUtf8(c.depois));
        EXPECT_EQ(titulos(), antes);
        // Makes sure that there was a title at all, so the equality above means something.
        EXPECT_GT(antes, 0);
    }
}

// --- Freight generation -----------------------------------------------------------------------

class GerarFrete : public FretesCtrc {
protected:
    // Builds the request the freight window is opened with: company 10, load 5104, the load's
    // freight as stored, and pairs of invoice and order.
    PedidoGerarFrete pedido(std::initializer_list<std::pair<int, int>> notas) {
        PedidoGerarFrete p;
        p.empresa = 10;
        p.romaneio = 5104;
        p.freteRomaneio =
            db.value(QStringLiteral("SELECT FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5104"))
                .toString();
        for (const auto& [nota, ped] : notas) p.notas.append({nota, ped});
        return p;
    }
    void SetUp() override {
        // Comes first because it loads the demo rows, among them the invoices to which the items
        // are added.
        FretesCtrc::SetUp();
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) "
                           "VALUES (99001, 91003, 7002, 64, 1537.482)"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) "
                           "VALUES (99002, 91004, 7003, 31, 868.915)"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) "
                           "VALUES (99003, 91005, 7003, 12, 870)"));
    }
};

TEST_F(GerarFrete, ManualModeSumsTheValidInvoicesLocksTheCompanyAsSenderAndChecksTheCarrierFirst) {
    // 91005 is the cancelled invoice, with a weight of 870 and a quantity of 12. It is passed in
    // so that its absence from the sums can be seen.
    TF_GerarFrete g(pedido({{91003, 8106}, {91005, 8107}}));
    showActive(g);
    EXPECT_TRUE(g.GroupBox3->isVisible());
    EXPECT_FALSE(g.GroupBox4->isVisible());
    // Counting the cancelled invoice too would give 2407,482.
    EXPECT_EQ(g.NumEdit4->text(), QStringLiteral("1537,482")); // the cancelled invoice adds nothing
    EXPECT_EQ(g.NumEdit5->text(), QStringLiteral("1537,482"));
    EXPECT_EQ(g.NumEdit7->text(), QStringLiteral("64,000"));
    EXPECT_EQ(g.NumEdit1->text(), QStringLiteral("5301"));
    // The sender is filled in with the company and locked, so the clerk cannot enter another one.
    EXPECT_FALSE(g.NumEdit1->isEnabled());
    EXPECT_EQ(g.lblRemetente->text(), QStringLiteral("Frigorífico Pantanal Carnes Ltda"));
    EXPECT_TRUE(g.rbAPagar->isChecked());
    EXPECT_TRUE(salvaArtefato(g, QStringLiteral("TF_GerarFrete_manual.png")));

    // A carrier that is not a number stops before the selection of key 1 is touched.
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 4242)"));
    g.Edit1->setText(QStringLiteral("TRANSP"));
    dialogs.expect(QStringLiteral("Informe a Transportadora!"));
    ASSERT_TRUE(click(g, QStringLiteral("SpeedButton1")));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1"))),
              QStringLiteral("4242"));

    // The server receives the arguments in its order.
    QVariantList recebidos;
    // Registers a routine under the name of the server's procedure. It writes no bill; it keeps
    // the arguments it was called with, so that their number and order can be checked one by one.
    db::oracompat::Routine r;
    r.name = QStringLiteral("ZELTA_PEC.PKG_FRETE_CTRC.GERAR_FRETE");
    r.kind = db::oracompat::Routine::Procedure;
    for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"})
        r.params.append({QString::fromLatin1(p), db::ParamDirection::In,
                         db::oracompat::SqlType::of(db::oracompat::SqlType::Unknown)});
    r.body = [&recebidos](db::oracompat::RoutineCall& call) -> QVariant {
        recebidos = call.args;
        return {};
    };
    db.routines().add(r);
    g.Edit1->setText(QStringLiteral("301"));
    g.NumEdit2->setText(QStringLiteral("1"));
    // Looks up the price just entered and fills its value per ton and its kind.
    g.PrecoExit();
    EXPECT_EQ(g.NumEdit6->text(), QStringLiteral("213,50"));
    EXPECT_EQ(g.lblTipo->text(), QStringLiteral("CARNE"));
    g.NumEdit3->setText(QStringLiteral("1"));
    // The weight to charge is changed from the proposed 1537,482, so the two weights among the
    // arguments can be told apart.
    g.NumEdit5->setText(QStringLiteral("1540,25"));
    g.rbSebo->setChecked(true);
    g.Memo1->setPlainText(QStringLiteral("carga conferida"));
    // The freight list opens once the generation has run, so its window has to be expected too.
    runner.expectForm<TF_Fretes_CTRC>([](TF_Fretes_CTRC& f) { f.close(); });
    ASSERT_TRUE(click(g, QStringLiteral("SpeedButton1")));
    // Stops before the indexed reads when the number of arguments is wrong.
    ASSERT_EQ(recebidos.size(), 11);
    EXPECT_EQ(recebidos[0].toInt(), 5104);
    EXPECT_EQ(recebidos[1].toInt(), 5301);
    EXPECT_EQ(recebidos[2].toInt(), 1);
    EXPECT_EQ(recebidos[3].toInt(), 1);
    EXPECT_EQ(recebidos[4].toInt(), 1);
    EXPECT_EQ(recebidos[5].toString(), QStringLiteral("carga conferida"));
    EXPECT_EQ(recebidos[6].toInt(), 301);
    // Argument 8 is the typed weight and argument 10 the weight summed from the invoices.
    // Exchanging the two would fail here.
    EXPECT_EQ(core::Decimal::fromVariant(recebidos[7]).toString(), QStringLiteral("1540.25"));
    EXPECT_EQ(core::Decimal::fromVariant(recebidos[8]).toString(), QStringLiteral("213.5"));
    EXPECT_EQ(core::Decimal::fromVariant(recebidos[9]).toString(), QStringLiteral("1537.482"));
    // 3 is the value that goes with the option chosen by rbSebo.
    EXPECT_EQ(recebidos[10].toInt(), 3);
    // The marker is gone and the selection holds both invoices of the request, including the
    // cancelled one that the sums left out.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY 1"))),
              QStringLiteral("91003;91005"));
}

TEST_F(GerarFrete, AutomaticModeCountsEachOrderOnceAndTheServerWritesOnePendingBillPerInvoice) {
    parametros({{QStringLiteral("CALCULA_FRETE_AUTOMATICO"), 1}});
    // The two orders' freights add up to 1234.56 + 789.01 = 2023.57, the amount the window must
    // show.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE = 1234.56 WHERE SEQUENCIAL_PEDIDO = 8106"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE = 789.01 WHERE SEQUENCIAL_PEDIDO = 8107"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 301 WHERE SEQUENCIAL_ROMANEIO = 5104"));
    TF_GerarFrete g(pedido({{91003, 8106}, {91004, 8107}}));
    showActive(g);
    EXPECT_FALSE(g.GroupBox3->isVisible());
    EXPECT_TRUE(g.GroupBox4->isVisible());
    // The invoices' items weigh 1537.482 + 868.915 = 2406.397, so the 2410 does not come from
    // them. The difference is what makes the sharing by weight visible below.
    EXPECT_EQ(g.NumEdit4->text(), QStringLiteral("2410,000"));
    EXPECT_EQ(g.NumEdit6->text(), QStringLiteral("2023,57"));
    // The carrier was not typed; it comes from the load, where it was set before the window
    // opened.
    EXPECT_EQ(g.Edit1->text(), QStringLiteral("301"));
    EXPECT_EQ(g.lblTransportadora->text(), QStringLiteral("Transportes Pantanal Ltda"));
    g.NumEdit9->setText(QStringLiteral("1"));
    runner.expectForm<TF_Fretes_CTRC>([](TF_Fretes_CTRC& f) {
        EXPECT_EQ(f.Q_Fretes.rowCount(), 4); // 101 and 103 from before, and the two new bills
        f.close();
    });
    ASSERT_TRUE(click(g, QStringLiteral("SpeedButton1")));
    // 2410 kg shared by the invoices' weights (1537.482 and 868.915), at 2023.57 a ton.
    EXPECT_EQ(
        render(
            db.rows(QStringLiteral("SELECT NUMERO_CTRC, SITUACAO, SEQUENCIAL_NOTA_SAIDA, PESO_FRETE, VALOR_SUBTOTAL, "
                                   "       VALOR_TOTAL, NOTAS_MANIFESTO, QUEMPAGA, TIPO_PRECO, TRANSPORTADORA "
                                   "  FROM ZELTA_PEC.FRETE_CTRC WHERE NUMERO_CTRC > 104 ORDER BY 1"))),
        QStringLiteral(
            "105|P|91003|1539.784|3115.86|3115.86|12462|1|1|301;106|P|91004|870.216|1760.94|1760.94|12463|1|1|301"));
    // Each new bill has its own invoice row of model 55, so two rows for two bills.
    EXPECT_EQ(db.value(QStringLiteral(
                           "SELECT COUNT(*) FROM ZELTA_PEC.FRETE_CTRC_NOTA N, ZELTA_PEC.FRETE_CTRC F "
                           " WHERE N.ID_FRETE_CTRC = F.ID_FRETE_CTRC AND F.NUMERO_CTRC > 104 AND N.MODELO_NF = '55'"))
                  .toInt(),
              2);
}

TEST_F(GerarFrete, BilledInvoicesBrowserGeneratesForTheSelectedInvoicesWithoutBill) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET EXPORTACAO_FRETE = 1"));
    // Frees the invoices of their bill. The rows that refer to bill 1002 go first, then the bill
    // itself.
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 1002"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.MANIFESTO_CARGA"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1002"));
    auto notas = std::make_unique<TF_Nota_Faturada>();
    notas->romaneio = 5104;
    // The global pointer has to refer to this window while it is in use, as the test creates the
    // window itself.
    F_Nota_Faturada = notas.get();
    showActive(*notas);
    EXPECT_EQ(notas->b_Exportacao_Frete->text(), QStringLiteral("Gerar CTRC"));
    notas->DBGrid1->clearSelection();
    // Nothing is selected, so the click must stop at this message and open no window.
    dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    ASSERT_TRUE(click(*notas, QStringLiteral("b_Exportacao_Frete")));
    ASSERT_TRUE(notas->Q_Nota_Fiscal.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 91004));
    // The row index is one less than the record number, as in seleciona().
    notas->DBGrid1->selectRow(notas->Q_Nota_Fiscal.recNo() - 1, true);
    runner.expectForm<TF_GerarFrete>([this](TF_GerarFrete& g) {
        // The weight of invoice 91004 alone, so the other invoices of the load were not taken
        // along.
        EXPECT_EQ(g.NumEdit4->text(), QStringLiteral("868,915"));
        g.Edit1->setText(QStringLiteral("301"));
        runner.expectForm<TF_Fretes_CTRC>([](TF_Fretes_CTRC& f) { f.close(); });
        ASSERT_TRUE(click(g, QStringLiteral("SpeedButton1")));
    });
    ASSERT_TRUE(click(*notas, QStringLiteral("b_Exportacao_Frete")));
    // The server's own routine ran here, and exactly one pending bill came of it.
    EXPECT_EQ(
        db
            .value(QStringLiteral(
                "SELECT COUNT(*) FROM ZELTA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = 91004 AND SITUACAO = 'P'"))
            .toInt(),
        1);
    // The caption was "Gerar CTRC" while the invoice had no bill; now that it has one it changes,
    // without the window being reopened.
    EXPECT_EQ(notas->b_Exportacao_Frete->text(), QStringLiteral("CTRC"));
    notas.reset();
    // The window is gone after the reset, so the global pointer is cleared to keep later tests
    // from reaching a destroyed object.
    F_Nota_Faturada = nullptr;
}

} // namespace
} // namespace zelta::test
