// The manager window's load page: the trips and MDF-e of the load shown,
// the cattle-purchase flags of the entry operations and the CT-e lookups.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <functional>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// Names come in page order, so comparing them with a QStringList checks the order of the tabs as
// well as which ones show. The current page plays no part.
QStringList paginasVisiveis(TF_eDoc& j) {
    QStringList nomes;
    for (ui::TabSheet* p : j.PageControl1->pages())
        if (p->tabVisible()) nomes << p->objectName();
    return nomes;
}

// A column of every row of the list, in order; empty when it is closed.
QList<int> ids(db::Query& q, const QString& campo) {
    QList<int> lista;
    if (!q.active()) return lista;
    // Rows are read by index instead of stepping the query along, because a step on Q_Romaneio
    // counts as the clerk moving to another row, the very event the scroll tests provoke.
    for (int linha = 0; linha < q.rowCount(); ++linha)
        lista << q.atRow(linha, [&] { return int(q.fieldByName(campo).asInteger()); });
    return lista;
}

// Shared ground for the load, cattle and CT-e tests: company 1, a fake manager service, row
// builders that fill only the columns these lookups need, and gerencia(), which runs the modal
// window around a test's own checks.
class EdocRomaneio : public EdocTest {
protected:
    // The base set-up comes first because the later steps write through db. The form is registered
    // here, before novaJanela() expects CriarGerenciadorEdoc to hand back a TF_eDoc.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        // A fixed clock keeps the tests independent of the day they run. It lies before the date
        // in March 2030 that the service answers below.
        db.setClock(QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        // The port is known only at run time, from the fake service built with the fixture, so
        // company 1's parameters have to be written here.
        insereParametrosManager(1, service.port());
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        service.on(QStringLiteral("*"), QStringLiteral("modo"),
                   [](const FakeManagerService::Call&) { return QStringLiteral("20/03/2030 00:00:00"); });
    }

    // A note of company 1 and its outgoing invoice (same id) in the load.
    void insereNota(int id, int romaneio) {
        // One id serves as note id, document number, invoice sequence and invoice number, so a
        // test can follow a single number through the tables. insereNota(3, 8) makes note 3 and
        // invoice 3 on load 8, and inserePedidoViagem(4, 301, 3, 502) then puts that invoice on
        // trip 301.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, VALOR_TOTAL, FORMA_EMISSAO) VALUES (:ID, 1, 'D', :ID, 1, 1, 100, 1)"),
                params({{QStringLiteral("ID"), id}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (:ID, 1, :ID, :ID, :R)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("R"), romaneio}}));
    }

    // Without `mestre` the master column is null and the load stands on its own; insereRomaneio(8,
    // 7) makes 8 a child of 7.
    void insereRomaneio(int romaneio, const QVariant& mestre = QVariant()) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) "
                               "VALUES (:R, 1, :M)"),
                params({{QStringLiteral("R"), romaneio}, {QStringLiteral("M"), mestre}}));
    }

    // A CT-e of a trip (null trip: a stand-alone CT-e).
    void insereCte(int id, const QVariant& viagem, const QString& situacao = QStringLiteral("D")) {
        // The situation decides the tick on the trip page: the default 'D' comes ticked, 'A' does
        // not. The category is left unset; the category test fills it in afterwards.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                               "ID_CTE_VIAGEM, EMITENTE_CNPJ) VALUES (:ID, 1, :ID, 1, :S, :V, '11222333000181')"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("V"), viagem}, {QStringLiteral("S"), situacao}}));
    }

    // A trip order carrying an outgoing invoice, billed by a CT-e (null: not yet billed).
    void inserePedidoViagem(int id, int viagem, int notaSaida, const QVariant& cte) {
        // The order holds no load number. A load reaches its trip through the invoice: ROMANEIO to
        // NOTA_SAIDA to this row, and from here to the trip and the CT-e.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, "
                               "SEQUENCIAL_NOTA_SAIDA, ID_CTE) VALUES (:ID, :V, :N, :C)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("V"), viagem}, {QStringLiteral("N"), notaSaida},
                        {QStringLiteral("C"), cte}}));
    }

    // An MDF-e may hang on a load, on a trip or on neither, hence the two nullable arguments. Only
    // 'F' in the closing state counts as closed: the tests expect rows with null or 'A' to stay
    // off the page.
    void insereMDFe(int id, const QVariant& romaneio, const QVariant& viagem, const QVariant& fechamento = QStringLiteral("F")) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                               "EMITENTE_CNPJ, SEQUENCIAL_ROMANEIO, ID_CTE_VIAGEM, SITUACAO_FECHAMENTO) "
                               "VALUES (:ID, 1, :ID, 1, 'D', '11222333000181', :R, :V, :F)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("R"), romaneio}, {QStringLiteral("V"), viagem},
                        {QStringLiteral("F"), fechamento}}));
    }

    // The callers go on using the pointer after `ref` has left scope, so the window's life must
    // not end with this local reference.
    TF_eDoc* novaJanela() {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        auto* janela = dynamic_cast<TF_eDoc*>(ref.janela());
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // Opens the manager on the loads handed over, lets `acao` act while it shows.
    void gerencia(std::initializer_list<int> romaneios, std::function<void(TF_eDoc&)> acao) {
        // gerenciarRomaneio() takes no arguments: it finds its loads in ZELTA.CLAUSULA_IN under
        // key 14, so they must be there before it is called.
        for (int r : romaneios) InsereClausulaIn(14, r);
        TF_eDoc* j = novaJanela();
        // The expectation is set before the call below, which blocks while the window is shown.
        // The captures by reference hold because that call returns before this method does. An
        // ASSERT that fails inside `acao` leaves only `acao`, so d.close() still runs and the
        // modal window ends.
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            acao(*j);
            d.close();
        });
        j->gerenciarRomaneio();
    }

    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    TestModalRunner runner;
};

// Load 7 (notes 1 and 2) travels on trip 300, billed by CT-e 500 and 501;
// trip 299 carries note 2 but has no CT-e yet; trip 301 (CT-e 502) carries
// load 8's note 3; load 9 (note 4) travels on no trip.
class EdocViagens : public EdocRomaneio {
protected:
    // The loads and notes go in before the trip orders that tie them to CT-e. Tests that need an
    // MDF-e add their own, so by default the MDF-e page stays hidden.
    void SetUp() override {
        EdocRomaneio::SetUp();
        for (int r : {7, 8, 9}) insereRomaneio(r);
        insereNota(1, 7);
        insereNota(2, 7);
        insereNota(3, 8);
        insereNota(4, 9);
        insereCte(500, 300);
        insereCte(501, 300, QStringLiteral("A"));
        insereCte(502, 301);
        // Has no trip at all, so it must never turn up in a load's trip list.
        insereCte(503, QVariant());
        inserePedidoViagem(1, 300, 1, 500);
        inserePedidoViagem(2, 300, 2, 501);
        // Shares note 2 with trip 300 and has the lower number, so a lookup that took the load's
        // first trip without asking for a CT-e would pick 299 and fail the tests.
        inserePedidoViagem(3, 299, 2, QVariant());
        inserePedidoViagem(4, 301, 3, 502);
    }
};

// From load 7 the window goes through notes 1 and 2 to orders 1 and 2, and so to trip 300 with
// CT-e 500 and 501. The trip tab is shown, but the load page stays the active one.
TEST_F(EdocViagens, GerenciarRomaneio_LoadWithCteTripShowsTheTripPageWithItsCte) {
    gerencia({7}, [&](TF_eDoc& j) {
        EXPECT_EQ(paginasVisiveis(j), (QStringList{QStringLiteral("TabSheetRomaneio"), QStringLiteral("TabSheetViagem")}));
        EXPECT_EQ(j.PageControl1->activePage(), j.TabSheetRomaneio);
        EXPECT_EQ(ids(j.Q_Viagem, QStringLiteral("ID_CTE")), (QList<int>{500, 501}));
        // The trip without a CT-e is not the load's trip.
        EXPECT_EQ(j.v_id_viagem_romaneio, 300);
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 7);
        // Pending CT-e come ticked, authorised ones not.
        EXPECT_EQ(j.Q_Viagem.lookup(QStringLiteral("ID_CTE"), 500, QStringLiteral("SEL")).toInt(), 1);
        EXPECT_EQ(j.Q_Viagem.lookup(QStringLiteral("ID_CTE"), 501, QStringLiteral("SEL")).toInt(), 0);
    });
}

// Note 4 is on no trip order, so the lookup finds nothing. Zero in both remembered ids stands for
// "no trip".
TEST_F(EdocViagens, GerenciarRomaneio_LoadWithoutTripsKeepsTheTripPageHidden) {
    gerencia({9}, [&](TF_eDoc& j) {
        EXPECT_EQ(paginasVisiveis(j), QStringList{QStringLiteral("TabSheetRomaneio")});
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 0);
        EXPECT_EQ(j.v_id_viagem_romaneio, 0);
    });
}

TEST_F(EdocViagens, GerenciarRomaneio_OnlyTripOrdersWithoutCteKeepTheTripPageHidden) {
    // Only order 3 is left for load 7, on trip 299 and without a CT-e. CT-e 500 and 501 still name
    // trip 300 in their own rows, which shows that the page depends on the billed orders and not
    // on those rows alone.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE_VIAGEM = 300"));
    gerencia({7}, [&](TF_eDoc& j) {
        EXPECT_FALSE(j.TabSheetViagem->tabVisible());
        EXPECT_EQ(j.Q_VerificaFat_NFe_CTe.recordCount(), 0);
    });
}

TEST_F(EdocViagens, RomaneioScroll_AnotherLoadReloadsTheTripPageAndALoadWithoutTripsHidesIt) {
    // Tied to load 8 by the load alone, so the MDF-e page must appear on moving to 8 and be absent
    // on 7 and 9.
    insereMDFe(900, 8, QVariant());
    gerencia({7, 8, 9}, [&](TF_eDoc& j) {
        EXPECT_EQ(ids(j.Q_Viagem, QStringLiteral("ID_CTE")), (QList<int>{500, 501}));
        EXPECT_FALSE(j.TabSheetMDFe->tabVisible());

        // The list has one row per note, so a load is reached through one of its notes: 3 belongs
        // to load 8. The move itself must refresh the ids, both lists and the tabs; nothing else
        // is called here.
        ASSERT_TRUE(j.Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 3));
        EXPECT_EQ(ids(j.Q_Viagem, QStringLiteral("ID_CTE")), QList<int>{502});
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 8);
        EXPECT_EQ(j.v_id_viagem_romaneio, 301);
        EXPECT_TRUE(j.TabSheetViagem->tabVisible());
        EXPECT_TRUE(j.TabSheetMDFe->tabVisible());
        EXPECT_EQ(ids(j.Q_MDFe, QStringLiteral("ID_MDFE")), QList<int>{900});

        // A CT-e billed meanwhile shows when the clerk opens the trip page.
        insereCte(504, 301);
        // CT-e 504 has no trip order, so it can reach the list only through its own trip number,
        // 301. It appears because changing to the page runs the query again, with no move in the
        // load list.
        j.PageControl1->setCurrentWidget(j.TabSheetViagem);
        EXPECT_EQ(ids(j.Q_Viagem, QStringLiteral("ID_CTE")), (QList<int>{502, 504}));
        EXPECT_EQ(j.LblDanfeDacte->text(), QStringLiteral("DACTE"));

        // The trip page is the current one at this point, and the next move hides it.
        j.PageControl1->setCurrentWidget(j.TabSheetRomaneio);
        ASSERT_TRUE(j.Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 4));
        // Both extra tabs must go: load 8 had a trip and an MDF-e, load 9 has neither.
        EXPECT_EQ(paginasVisiveis(j), QStringList{QStringLiteral("TabSheetRomaneio")});
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 0);
        EXPECT_EQ(j.v_id_viagem_romaneio, 0);

        // Reopened, the list is back on load 7's first row, and so are the pages.
        ASSERT_TRUE(j.Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 3));
        // Stands on load 8 before the reopening, so that the 7 expected afterwards can only come
        // from the reopening and not from an older value.
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 8);
        // Closing and opening puts the cursor on the first row without a locate, so the pages have
        // to follow the opening of the list as well as its scrolling.
        j.Q_Romaneio.close();
        j.Q_Romaneio.open();
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 7);
        EXPECT_EQ(ids(j.Q_Viagem, QStringLiteral("ID_CTE")), (QList<int>{500, 501}));
        EXPECT_FALSE(j.TabSheetMDFe->tabVisible());

        // Moving within the same load looks nothing up again.
        ASSERT_TRUE(j.Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 1));
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 7);
        // Works as a probe: with the orders gone, a fresh lookup for load 7 would find no billed
        // trip, hide the page and zero the ids. Going from note 1 to note 2, both on load 7, must
        // leave everything as it was.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO"));
        ASSERT_TRUE(j.Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 2));
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 7);
        EXPECT_TRUE(j.TabSheetViagem->tabVisible());
    });
}

// The list shows values and gross weights in its formats and remembers the
// load of its first row: reopened on that same load, it looks nothing up again.
TEST_F(EdocViagens, RomaneioOpen_FormatsValueAndWeightAndRemembersTheFirstRowsLoad) {
    // Done before the window opens, so the list reads the new figures on its first load.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 12345.6, PESO_BRUTO = 18250.5 WHERE ID_NOTA_FISCAL = 1"));
    gerencia({7, 8}, [&](TF_eDoc& j) {
        EXPECT_EQ(j.v_sequencial_romaneio_selecionado, 7);
        const int linha = 0;
        // Pins row 0 to note 1, the only one updated; otherwise the texts below would be compared
        // with another note's figures.
        ASSERT_EQ(ids(j.Q_Romaneio, QStringLiteral("ID_NOTA_FISCAL")).value(linha), 1);
        // Both use a dot for thousands and a comma for decimals, but values have two places and
        // weights three: 12345.6 gives 12.345,60 and 18250.5 gives 18.250,500.
        const struct {
            const char* campo;
            const char* texto;
        } casos[] = {{"VALOR_TOTAL", "12.345,60"}, {"PESO_BRUTO", "18.250,500"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.campo);
            const ui::GridColumn* coluna = j.GridRomaneio->columnByField(QString::fromLatin1(c.campo));
            ASSERT_TRUE(coluna);
            EXPECT_EQ(j.GridRomaneio->displayText(linha, coluna), QString::fromLatin1(c.texto));
        }

        // The same probe as in the scroll test, now across a reopening. The first row is again on
        // load 7, equal to v_sequencial_romaneio_selecionado, so no lookup runs and the trip page
        // survives the missing orders.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO"));
        j.Q_Romaneio.close();
        j.Q_Romaneio.open();
        EXPECT_EQ(j.v_sequencial_romaneio_selecionado, 7);
        EXPECT_TRUE(j.TabSheetViagem->tabVisible());
        EXPECT_EQ(j.v_sequencial_romaneio_viagem, 7);
    });
}

TEST_F(EdocViagens, GerenciarRomaneio_ClosingClearsKey14AndClosesTheTripQueries) {
    TF_eDoc* janela = nullptr;
    // Only keeps the window's address; the checks below run once gerenciarRomaneio() has returned
    // and done its clearing.
    gerencia({7}, [&](TF_eDoc& j) { janela = &j; });
    // Loads left under key 14 would still be there when the next opening adds its own.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14")).toInt(), 0);
    ASSERT_TRUE(janela);
    EXPECT_FALSE(janela->Q_Viagem.active());
    EXPECT_FALSE(janela->Q_VerificaFat_NFe_CTe.active());
}

// Load 8 is a child of master load 7; trip 300 has its own MDF-e.
TEST_F(EdocRomaneio, VerificarMDFeRomaneioViagem_FindsTheMasterLoadsAndTheTripsClosedMDFe) {
    // Each MDF-e below differs in one respect: on the master, on the child, not closed, on the
    // trip only, or on an unrelated load. A wrong join therefore shows up as a particular extra or
    // missing id.
    insereRomaneio(7);
    insereRomaneio(8, 7);
    insereRomaneio(9);
    insereMDFe(903, 7, QVariant());
    insereMDFe(901, 8, QVariant());            // the child's own MDF-e: the master's are the load's
    insereMDFe(902, 7, QVariant(), QVariant()); // not closed
    insereMDFe(904, QVariant(), 300);
    insereMDFe(905, 9, QVariant());

    struct Caso {
        int romaneio, viagem;
        QList<int> mdfe;
    };
    // Load 8 is first turned into its master 7, so 8 and 7 both give 903. With trip 300 added, 904
    // joins it. Zero means "none given" and must not match the null load of 904 or the null trips
    // of the others; load 10 does not exist.
    const Caso casos[] = {
        {8, 0, {903}}, {7, 0, {903}}, {0, 300, {904}}, {8, 300, {903, 904}}, {9, 0, {905}}, {10, 0, {}}, {0, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("romaneio %1 viagem %2").arg(c.romaneio).arg(c.viagem).toStdString());
        // A new window for each case keeps the tab state and the open queries of one case out of
        // the next.
        TF_eDoc* j = novaJanela();
        // The method is called directly, without gerenciarRomaneio(). Hiding the tab by hand first
        // means that a visible tab afterwards is the method's own doing.
        j->TabSheetMDFe->setTabVisible(false);
        j->verificarMDFeRomaneioViagem(c.romaneio, c.viagem);
        EXPECT_EQ(j->TabSheetMDFe->tabVisible(), !c.mdfe.isEmpty());
        if (!c.mdfe.isEmpty()) {
            EXPECT_EQ(ids(j->Q_MDFe, QStringLiteral("ID_MDFE")), c.mdfe);
            // MDF-e come unticked even in situation 'D', unlike the CT-e of the trip page, where
            // 'D' comes ticked.
            EXPECT_EQ(j->Q_MDFe.lookup(QStringLiteral("ID_MDFE"), c.mdfe.first(), QStringLiteral("SEL")).toInt(), 0);
        }
    }
}

TEST_F(EdocRomaneio, VerificarMDFeRomaneioViagem_OnlyUnclosedMDFeLeaveThePageHidden) {
    insereRomaneio(7);
    insereMDFe(902, 7, QVariant(), QStringLiteral("A"));
    TF_eDoc* j = novaJanela();
    j->TabSheetMDFe->setTabVisible(false);
    j->verificarMDFeRomaneioViagem(7, 0);
    // The check query does find the unclosed MDF-e. The page stays hidden because of the closing
    // state, so a row in this query is not enough to show it.
    EXPECT_EQ(j->Q_VerificaFatVia_MDFe.recordCount(), 1);
    EXPECT_FALSE(j->TabSheetMDFe->tabVisible());
}

// The same master lookup as above, reached through the whole window: the note is on child 8, the
// MDF-e on master 7. No trip exists, so only the MDF-e tab joins the load page.
TEST_F(EdocRomaneio, GerenciarRomaneio_ChildLoadShowsTheMasterLoadsMDFePage) {
    insereRomaneio(7);
    insereRomaneio(8, 7);
    insereNota(1, 8);
    insereMDFe(903, 7, QVariant());
    gerencia({8}, [&](TF_eDoc& j) {
        EXPECT_EQ(paginasVisiveis(j), (QStringList{QStringLiteral("TabSheetRomaneio"), QStringLiteral("TabSheetMDFe")}));
        EXPECT_EQ(ids(j.Q_MDFe, QStringLiteral("ID_MDFE")), QList<int>{903});
        // The window opens on the load page: its extras stay, the MDF-e page alongside or not.
        EXPECT_FALSE(j.B_Documentos->isHidden());
        EXPECT_FALSE(j.B_TermoCompromisso->isHidden());
        // The MDF-e page lists them again when the clerk opens it.
        j.PageControl1->setCurrentWidget(j.TabSheetMDFe);
        EXPECT_EQ(ids(j.Q_MDFe, QStringLiteral("ID_MDFE")), QList<int>{903});
        EXPECT_EQ(j.LblDanfeDacte->text(), QStringLiteral("DAMDFE"));
    });
}

// --- Cattle-purchase flags ---------------------------------------------------------------

// Order 40's settlement 1 holds entry note 77 (NF-e 10, ORIGEM "FE") and
// slaughter lot 60 killed on 02/01/2030; company 1 asks for collection guides.
class EdocCompraGado : public EdocRomaneio {
protected:
    void SetUp() override {
        EdocRomaneio::SetUp();
        // The settlement is the hub of these lookups: it leads from order 40 to the entry note and
        // to the slaughter lot. An order without a settlement, such as 41, reaches neither.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ACERTO (SEQUENCIAL_ACERTO, CODIGO_EMPRESA, ID_ORDEM_COMPRA, SITUACAO) "
                               "VALUES (1, 1, 40, 'F')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ACERTO_NOTA_FISCAL (SEQUENCIAL_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 77)"));
        // Note 10 is tied to the settlement by its entry sequence 77, not by its own id. The
        // lookup by note goes from 10 to 77, to settlement 1 and to order 40.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, VALOR_TOTAL, FORMA_EMISSAO, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) "
                               "VALUES (10, 1, 'A', 10, 1, 0, 100, 1, 'FE', 77)"));
        insereGuia();
        // The kill has a time, 07:30, while the tallies carry only the day, so matching the two
        // has to ignore the time.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE) "
                               "VALUES (60, 1, TO_DATE('02/01/2030 07:30', 'DD/MM/YYYY HH24:MI'))"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ACERTO_LOTE (SEQUENCIAL_ACERTO, ID_LOTE_ABATE) VALUES (1, 60)"));
    }

    // Company 1 asks for guides and order 40 has one (again).
    void insereGuia() {
        // Both tables are emptied first, so a call brings back the full starting state whatever a
        // case has updated or deleted. The first call, from SetUp, finds nothing to delete.
        db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.PARAMETRO_ORDEM_COMPRA_GADO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) VALUES (1, 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA_REC_ICMS, "
                               "ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (1, 40, '2030000123')"));
    }

    // The SIGSIF tally of a day, counting lot 60.
    void insereApuracao(const QString& dia, const QVariant& fechamento, const QVariant& situacao) {
        // Always writes tally 1, so a test that calls this more than once has to delete both rows
        // in between. A null `fechamento` leaves FECHAMENTO_DATA null, a day not yet closed.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, CODIGO_EMPRESA, "
                               "DATA_ABATE, FECHAMENTO_DATA, SITUACAO) VALUES (1, 1, TO_DATE(:DIA, 'DD/MM/YYYY'), "
                               "TO_DATE(:F, 'DD/MM/YYYY'), :S)"),
                params({{QStringLiteral("DIA"), dia}, {QStringLiteral("F"), fechamento}, {QStringLiteral("S"), situacao}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) VALUES (1, 60)"));
    }
};

TEST_F(EdocCompraGado, ExisteGuiaRecolhimentoICMS_NeedsTheCompanySettingAndAGuide) {
    struct Caso {
        const char* nome;
        const char* preparo;
        bool esperado;
    };
    // Each statement spoils one condition and leaves the other intact, so a false result points to
    // that condition. A null setting counts as off, and a guide row without a number does not
    // count as a guide.
    const Caso casos[] = {
        {"guide and setting", "", true},
        {"setting off", "UPDATE ZELTA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 0", false},
        {"setting null", "UPDATE ZELTA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = NULL", false},
        {"no parameter row", "DELETE FROM ZELTA_PEC.PARAMETRO_ORDEM_COMPRA_GADO", false},
        {"guide without number", "UPDATE ZELTA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS SET NUMERO_GUIA = NULL", false},
        {"guide of another order", "UPDATE ZELTA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS SET ID_ORDEM_COMPRA_GADO = 41", false},
    };
    // One window serves all the cases, so the answers must be read from the database at each call
    // and not remembered.
    TF_eDoc* j = novaJanela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores the starting state before each case; the changes of the case before would
        // otherwise pile up.
        insereGuia();
        if (*c.preparo) db.exec(QString::fromLatin1(c.preparo));
        EXPECT_EQ(j->existeGuiaRecolhimentoICMS(40, 1), c.esperado);
        // The lookup by note must agree with the one by order in every case, as note 10 leads to
        // order 40 and company 1.
        EXPECT_EQ(j->existeGuiaRecolhimentoNotaAcerto(10), c.esperado);
    }
    // The setting is the company's.
    insereGuia();
    // Order 40 still has its guide, but company 2 has no parameter row, so the setting counts as
    // off.
    EXPECT_FALSE(j->existeGuiaRecolhimentoICMS(40, 2));
}

TEST_F(EdocCompraGado, ExisteGuiaRecolhimentoNotaAcerto_OnlyForSettlementNotes) {
    TF_eDoc* j = novaJanela();
    EXPECT_TRUE(j->existeGuiaRecolhimentoNotaAcerto(10));
    // Breaks the chain one link at a time: first the origin is no longer 'FE', then the origin is
    // right but entry 78 is in no settlement, and last the note itself does not exist.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 10"));
    EXPECT_FALSE(j->existeGuiaRecolhimentoNotaAcerto(10));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ORIGEM = 'FE', SEQUENCIAL_NOTA_ENTRADA = 78 WHERE ID_NOTA_FISCAL = 10"));
    EXPECT_FALSE(j->existeGuiaRecolhimentoNotaAcerto(10));
    EXPECT_FALSE(j->existeGuiaRecolhimentoNotaAcerto(999));
}

TEST_F(EdocCompraGado, ExisteApuracaoAbateAberta_ClosedTallyOfTheLotsDay) {
    struct Caso {
        const char* nome;
        QString dia;
        QVariant fechamento, situacao;
        bool esperado;
    };
    // True stands for a closed tally. It takes a closing date, the day of the kill and a situation
    // other than 'A'; a null situation passes. The fourth row shows that 'F' without a closing
    // date is not enough.
    const Caso casos[] = {
        {"closed", QStringLiteral("02/01/2030"), QStringLiteral("03/01/2030"), QStringLiteral("F"), true},
        {"closed, no situation", QStringLiteral("02/01/2030"), QStringLiteral("03/01/2030"), QVariant(), true},
        {"reopened", QStringLiteral("02/01/2030"), QStringLiteral("03/01/2030"), QStringLiteral("A"), false},
        {"not closed", QStringLiteral("02/01/2030"), QVariant(), QStringLiteral("F"), false},
        {"tally of another day", QStringLiteral("01/01/2030"), QStringLiteral("03/01/2030"), QStringLiteral("F"), false},
    };
    TF_eDoc* j = novaJanela();
    // No tally exists yet, which gives the same false as an open one.
    EXPECT_FALSE(j->existeApuracaoAbateAberta(40));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        insereApuracao(c.dia, c.fechamento, c.situacao);
        EXPECT_EQ(j->existeApuracaoAbateAberta(40), c.esperado);
        // Order 41 has no settlement and so no lot; a closed tally of lot 60 must not count for
        // it.
        EXPECT_FALSE(j->existeApuracaoAbateAberta(41));
        db.exec(QStringLiteral("DELETE FROM ZELTA_PCP.SIGSIF_APURACAO_ABATE_LOTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_PCP.SIGSIF_APURACAO_ABATE"));
    }
}

TEST_F(EdocCompraGado, GerenciarNFe_SettlementNoteSetsTheGuideFlagWhileShownAndClearsItAfter) {
    TF_eDoc* j = novaJanela();
    bool durante = false;
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        // The flag holds only while the window is up, so it is copied from inside the dialog;
        // after the call it can only be seen cleared.
        durante = j->V_ExistGuiaRecolhimento;
        d.close();
    });
    TNFe nfe;
    j->gerenciarNFe(10, nfe);
    EXPECT_TRUE(durante);
    EXPECT_FALSE(j->V_ExistGuiaRecolhimento);
}

TEST_F(EdocCompraGado, GerenciarNFe_OtherNotesLeaveTheGuideFlagClear) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 10"));
    TF_eDoc* j = novaJanela();
    // Set beforehand so that the false seen in the dialog proves that gerenciarNFe() works the
    // flag out afresh instead of leaving an old value standing.
    j->V_ExistGuiaRecolhimento = true;
    // Starts at the value that fails, so the test cannot pass if the dialog's handler never runs.
    bool durante = true;
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        durante = j->V_ExistGuiaRecolhimento;
        d.close();
    });
    TNFe nfe;
    j->gerenciarNFe(10, nfe);
    EXPECT_FALSE(durante);
}

TEST_F(EdocCompraGado, GerenciarOrdemCompra_SetsBothFlagsWhileShownAndClearsThemAfter) {
    // A closed tally of lot 60's day raises the SIGSIF flag; the guide from SetUp raises the
    // other.
    insereApuracao(QStringLiteral("02/01/2030"), QStringLiteral("03/01/2030"), QStringLiteral("F"));
    TF_eDoc* j = novaJanela();
    bool sigsif = false, guia = false;
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        sigsif = j->V_ValidaSigSifApuracaoFechamentoAbate;
        guia = j->V_ExistGuiaRecolhimento;
        d.close();
    });
    j->gerenciarOrdemCompra(40);
    EXPECT_TRUE(sigsif);
    EXPECT_TRUE(guia);
    EXPECT_FALSE(j->V_ValidaSigSifApuracaoFechamentoAbate);
    EXPECT_FALSE(j->V_ExistGuiaRecolhimento);
}

TEST_F(EdocCompraGado, GerenciarOrdemCompra_OpenTallyAndNoGuidesLeaveTheFlagsClear) {
    // The closing date is filled in but situation 'A' reopens the tally, so the first flag must
    // stay down; deleting the guide below keeps down the second.
    insereApuracao(QStringLiteral("02/01/2030"), QStringLiteral("03/01/2030"), QStringLiteral("A"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS"));
    TF_eDoc* j = novaJanela();
    bool sigsif = true, guia = true;
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        sigsif = j->V_ValidaSigSifApuracaoFechamentoAbate;
        guia = j->V_ExistGuiaRecolhimento;
        d.close();
    });
    j->gerenciarOrdemCompra(40);
    EXPECT_FALSE(sigsif);
    EXPECT_FALSE(guia);
}

// --- CT-e lookups ----------------------------------------------------------------------------

TEST_F(EdocRomaneio, CteComTituloRecebido_TrueOnlyWhenATitleOfTheCteReceivedSomething) {
    insereCte(500, QVariant());
    insereCte(501, QVariant());
    for (int t : {1, 2, 3})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) "
                               "VALUES (:T, 1, 1000)"),
                params({{QStringLiteral("T"), t}}));
    // CT-e 500 gets titles 1 and 2, CT-e 501 none. Two titles are needed to show that a receipt on
    // either one is enough.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) "
                           "VALUES (1, 500, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) "
                           "VALUES (2, 500, 2)"));
    // Title 3 has a receipt but belongs to no CT-e of these.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
                           "VALOR_LIQUIDO) VALUES (1, 3, 500)"));
    // A zero receipt received nothing.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                           "VALOR_LIQUIDO) VALUES (1, 1, 0)"));
    TF_eDoc* j = novaJanela();
    // Title 1 has a receipt of 0 and title 2 has none, so nothing was received for 500 yet. A CT-e
    // without titles and one that does not exist give the same false.
    EXPECT_FALSE(j->cteComTituloRecebido(500));
    EXPECT_FALSE(j->cteComTituloRecebido(501));
    EXPECT_FALSE(j->cteComTituloRecebido(999));

    // A cheque receipt of 120.5 on title 2 turns the answer for 500. Receipts are spread over
    // several tables, and a positive net value in one of them suffices, even with title 1 still at
    // zero.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
                           "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) VALUES (1, 2, 120.5)"));
    EXPECT_TRUE(j->cteComTituloRecebido(500));
    EXPECT_FALSE(j->cteComTituloRecebido(501));
}

TEST_F(EdocRomaneio, CteEmitidoForaSistema_CategoryFlagOrZero) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (2, 0)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (3, NULL)"));
    struct Caso {
        int cte;
        QVariant categoria;
        int esperado;
    };
    // Only a flag of 1 gives 1. Category 3 has a null flag, CT-e 503 has no category and category
    // 9 does not exist; all of these fall back to 0, as does an unknown CT-e.
    const Caso casos[] = {{500, 1, 1}, {501, 2, 0}, {502, 3, 0}, {503, QVariant(), 0}, {504, 9, 0}};
    for (const Caso& c : casos) {
        insereCte(c.cte, QVariant());
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_CATEGORIA_CTE = :C WHERE ID_CTE = :ID"),
                params({{QStringLiteral("C"), c.categoria}, {QStringLiteral("ID"), c.cte}}));
    }
    TF_eDoc* j = novaJanela();
    for (const Caso& c : casos) EXPECT_EQ(j->cteEmitidoForaSistema(c.cte), c.esperado) << c.cte;
    EXPECT_EQ(j->cteEmitidoForaSistema(999), 0);
}

// --- Demo data ----------------------------------------------------------------------------------

TEST_F(EdocDemo, DemoLoad_ShowsItsTripAndMDFePagesAndDrawsTheTripPage) {
    preparaDemo(40);
    // Unlike novaJanela(), this keeps the reference until the end and opens the window through the
    // interface, for company 10. No load is handed over in the test itself: the one shown comes
    // from the demo set-up.
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_EQ(paginasVisiveis(*j), (QStringList{QStringLiteral("TabSheetRomaneio"), QStringLiteral("TabSheetViagem"),
                                                    QStringLiteral("TabSheetMDFe")}));
        EXPECT_EQ(j->v_id_viagem_romaneio, 7001);
        EXPECT_EQ(ids(j->Q_Viagem, QStringLiteral("ID_CTE")), (QList<int>{95001, 95002}));
        EXPECT_EQ(ids(j->Q_MDFe, QStringLiteral("ID_MDFE")), QList<int>{96001});
        d.resize(1000, 640);
        d.show();
        j->PageControl1->setCurrentWidget(j->TabSheetViagem);
        // Lets the pending layout and paint events of the page change run, so the picture shows
        // the trip page and not the one before it.
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_viagem.png")));
        d.close();
    });
    ref->gerenciarRomaneio();
    // Comes after the last use of `j`, which points to the window behind this reference.
    ref.release();
}

TEST_F(EdocDemo, DemoKeys_AreValidForTheirDocumentsAndTheDayTheDatabaseWasMade) {
    preparaDemo(40);
    // The columns are read by position below: key, issue date, document model, series and number.
    // The constants 55, 57 and 58 are the models of NF-e, CT-e and MDF-e, which the key also
    // contains. UNION ALL keeps every row, so the count is that of the documents.
    const auto documentos = db.rows(QStringLiteral(
        "SELECT CHAVE_ACESSO, DATA_EMISSAO, 55, SERIE, NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO IS NOT NULL "
        "UNION ALL SELECT CHAVE_ACESSO, DATA_EMISSAO, 57, SERIE, NUMERO_DOCUMENTO FROM ZELTA_FIS.CTE WHERE CHAVE_ACESSO IS NOT NULL "
        "UNION ALL SELECT CHAVE_ACESSO, DATA_EMISSAO, 58, SERIE, NUMERO_DOCUMENTO FROM ZELTA_FIS.MDFE WHERE CHAVE_ACESSO IS NOT NULL"));
    // Every document that left typing has its key: four notes and one CT-e.
    ASSERT_EQ(documentos.size(), 5);
    for (const QVariantList& d : documentos) {
        const QString chave = d[0].toString();
        SCOPED_TRACE(chave.toStdString());
        const QDate emissao = d[1].toDateTime().date();
        // Demo dates are relative to the real current day and not to a fixed clock, so the
        // expected day is worked out the same way.
        EXPECT_EQ(emissao, QDate::currentDate().addDays(-1));
        // The result is a message, and an empty one means that the key agrees with the issuer,
        // month, model, series and number passed in.
        EXPECT_EQ(ValidaChaveAcesso(chave, 50, QStringLiteral("27.415.863/0001-86"), emissao, d[2].toInt(), d[3].toInt(),
                                    d[4].toLongLong()),
                  QString());
        // The key starts with two digits of state and four of year and month, so the issuer's CNPJ
        // fills 14 digits from offset 6, without the punctuation used in the call above.
        EXPECT_EQ(chave.mid(6, 14), QStringLiteral("27415863000186"));
        // The numeric code is not the note's number.
        EXPECT_NE(chave.mid(35, 8).toLongLong(), d[4].toLongLong());
    }
}

} // namespace
} // namespace zelta::test
