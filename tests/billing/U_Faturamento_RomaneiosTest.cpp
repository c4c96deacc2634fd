// The billing tab's load list: each load's class, the loads never listed,
// the filter boxes, the ticks and the focused load across refreshes.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Gera_Nota_Saida.h"
#include "shipping/U_DistribuicaoMarchant.h"
#include "shipping/U_DistribuicaoMarchantPeso.h"

#include "platform/ui/DataGrid.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <functional>

namespace zelta::test {
namespace {

// Rows of a case's load, written straight into the database.
class Carga {
public:
    // Gives every load the same starting row: company 10, state A, freight mode 0, dated 11:00 of
    // the database's current day (TRUNC(SYSDATE) plus 11/24 of a day). Plate, seal and release
    // user are left out of the INSERT, so a case that needs one of them has to set it.
    Carga(TestDatabase& db, int romaneio) : db_(db), romaneio_(romaneio) {
        db_.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
                                "CODIGO_MODALIDADE_FRETE) VALUES (:R, 10, TRUNC(SYSDATE) + 11/24, 'A', 0)"),
                 params({{QStringLiteral("R"), romaneio}}));
    }
    // The column name goes into the statement text because a name cannot be bound; the value is
    // bound, and an invalid QVariant writes NULL, which case 6003 uses. Returning the object lets
    // calls be chained, and they run as separate UPDATEs in the order written.
    Carga& coluna(const QString& nome, const QVariant& valor) {
        db_.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET %1 = :V WHERE SEQUENCIAL_ROMANEIO = :R").arg(nome),
                 params({{QStringLiteral("V"), valor}, {QStringLiteral("R"), romaneio_}}));
        return *this;
    }
    // Fills plate, plate state and seal together. A case that wants one of them missing must clear
    // it after this call, because calling it later would fill the column again.
    Carga& transporte() {
        return coluna(QStringLiteral("PLACA_VEICULO"), QStringLiteral("ABC1D23"))
            .coluna(QStringLiteral("UF_PLACA"), QStringLiteral("MS"))
            .coluna(QStringLiteral("NUMERO_LACRE"), QStringLiteral("77001"));
    }
    // An order of the load with one item (quantity to bill `faturar`); answers the order's id.
    int pedido(const QString& situacao, double faturar = 100, int reentrega = 0, QVariant categoria = {}) {
        // Ids are built from the load's number so that they tell where a row belongs: the first
        // order of load 6001 is 60011 and the second 60012. The scheme leaves room for nine
        // orders, as a tenth would give 60020, in the range of load 6002.
        const int id = romaneio_ * 10 + ++pedidos_;
        db_.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                                "SEQUENCIAL_ROMANEIO, SITUACAO, REENTREGA, SEQUENCIAL_CATEGORIA_PEDIDO, EXPEDIDO) "
                                "VALUES (:P, 10, :P, :R, :S, :E, :C, 1)"),
                 params({{QStringLiteral("P"), id}, {QStringLiteral("R"), romaneio_}, {QStringLiteral("S"), situacao},
                         {QStringLiteral("E"), reentrega}, {QStringLiteral("C"), categoria}}));
        // The item's id is the order's with a zero appended, so order 60011 has item 600110. Case
        // 6015 passes a quantity of 0 to get an order with nothing left to bill.
        db_.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                "QUANTIDADE_FATURAR, EXPEDIDO) VALUES (:I, :P, :Q, 1)"),
                 params({{QStringLiteral("I"), id * 10}, {QStringLiteral("P"), id}, {QStringLiteral("Q"), faturar}}));
        return id;
    }
    // An outgoing invoice of billing of the order; answers its id.
    int nota(int pedido, const QString& situacao) {
        // The counter runs over the whole load, not per order: in load 6007 the first order's
        // invoice is 600711 and the second order's is 600722. The order must exist already, since
        // its id is the argument.
        const int id = pedido * 10 + ++notas_;
        db_.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, DATA_SAIDA, ORIGEM) "
                                "VALUES (:N, 10, :N, :R, :P, :S, TRUNC(SYSDATE), 'A')"),
                 params({{QStringLiteral("N"), id}, {QStringLiteral("R"), romaneio_}, {QStringLiteral("P"), pedido},
                         {QStringLiteral("S"), situacao}}));
        return id;
    }

private:
    // The object keeps a reference to the database, so it must not outlive it. The temporaries in
    // the cases below live until the end of their full expression, which is long enough for the
    // chained calls.
    TestDatabase& db_;
    int romaneio_;
    // Both counters belong to the object and not to the load's rows. A second Carga for the same
    // load would start at 1 again and repeat ids, so cases with several orders keep one named
    // object.
    int pedidos_ = 0;
    int notas_ = 0;
};

// One case of the classification: how its rows are written and the line the list should then show.
struct CasoClasse {
    // Becomes the suffix of the test's name, so it must be unique in the suite and use characters
    // GoogleTest allows there.
    const char* nome;
    // Runs before the window is opened, so the list's first read already finds the rows.
    std::function<void(TestDatabase&)> monta;
    const char* esperado;   // "load:class", or empty when the load is not listed
};

class ClasseRomaneio : public FaturamentoTest, public ::testing::WithParamInterface<CasoClasse> {};

TEST_P(ClasseRomaneio, IsClassifiedOrLeftOutOfTheList) {
    GetParam().monta(db);
    abre();
    // All four boxes are ticked, so a load that is missing from the list was left out by the
    // list's own rules and not by a filter.
    filtros(true, true, true, true);
    QStringList dosCasos;
    // The fixture brings loads of its own, numbered from 5101; keeping the lines that begin with 6
    // leaves the ones this case wrote.
    for (const QString& linha : classes())
        if (linha.startsWith(u'6')) dosCasos << linha;
    // An empty expectation must become an empty list. Wrapping it like the others would give a
    // list holding one empty string, which is not equal to no lines.
    const QString esperado = QString::fromLatin1(GetParam().esperado);
    EXPECT_EQ(dosCasos, esperado.isEmpty() ? QStringList() : QStringList{esperado});
}

// The cases share no rows: each has its own load number from 6001 to 6019, and the lambdas receive
// the database of the running test.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClasseRomaneio,
    ::testing::Values(
        CasoClasse{"PendenteSemTransporte", [](TestDatabase& db) { Carga(db, 6001).pedido(QStringLiteral("L")); }, "6001:P"},
        CasoClasse{"AptoComPlacaUfELacre", [](TestDatabase& db) { Carga(db, 6002).transporte().pedido(QStringLiteral("L")); },
                   "6002:A"},
        CasoClasse{"PendenteSemUfDaPlaca",
                   [](TestDatabase& db) {
                       // The state of the plate is cleared after transporte() has filled it. Plate
                       // and seal remain, so the P shows that these two are not enough in freight
                       // mode 0.
                       Carga(db, 6003).transporte().coluna(QStringLiteral("UF_PLACA"), QVariant()).pedido(QStringLiteral("L"));
                   },
                   "6003:P"},
        CasoClasse{"AptoSemFreteComLacreESemPlaca",
                   [](TestDatabase& db) {
                       // In freight mode 9 the seal alone is enough for A although no plate is
                       // given. Case 6005 has the same mode without the seal and stays P.
                       Carga(db, 6004)
                           .coluna(QStringLiteral("CODIGO_MODALIDADE_FRETE"), 9)
                           .coluna(QStringLiteral("NUMERO_LACRE"), QStringLiteral("88"))
                           .pedido(QStringLiteral("L"));
                   },
                   "6004:A"},
        CasoClasse{"PendenteSemFreteSemLacre",
                   [](TestDatabase& db) {
                       Carga(db, 6005).coluna(QStringLiteral("CODIGO_MODALIDADE_FRETE"), 9).pedido(QStringLiteral("L"));
                   },
                   "6005:P"},
        CasoClasse{"AptoLiberadoSemNota",
                   [](TestDatabase& db) {
                       // No plate, state or seal is set, so the A can come from the release user
                       // alone.
                       Carga(db, 6006).coluna(QStringLiteral("USUARIO_LIBERACAO_FATURAMENTO"), QStringLiteral("SUPERVISOR"))
                           .pedido(QStringLiteral("L"));
                   },
                   "6006:A"},
        CasoClasse{"FaturadoSemNotaAutorizada",
                   [](TestDatabase& db) {
                       Carga c(db, 6007);
                       c.transporte();
                       c.nota(c.pedido(QStringLiteral("F")), QStringLiteral("G"));
                       c.nota(c.pedido(QStringLiteral("F")), QStringLiteral("I"));
                   },
                   "6007:F"},
        CasoClasse{"AutorizadoComTodasAsNotasImpressas",
                   [](TestDatabase& db) {
                       Carga c(db, 6008);
                       c.nota(c.pedido(QStringLiteral("F")), QStringLiteral("I"));
                       c.nota(c.pedido(QStringLiteral("F")), QStringLiteral("C"));
                   },
                   "6008:I"},
        CasoClasse{"LiberadoJaFaturadoSegueAsNotas",
                   [](TestDatabase& db) {
                       // The release user gives A while the orders are open, as in case 6006. Here
                       // the order is billed, so its invoice in G decides and the load is F.
                       Carga c(db, 6009);
                       c.coluna(QStringLiteral("USUARIO_LIBERACAO_FATURAMENTO"), QStringLiteral("SUPERVISOR"));
                       c.nota(c.pedido(QStringLiteral("F")), QStringLiteral("G"));
                   },
                   "6009:F"},
        CasoClasse{"DocumentoSemValidadeFiscalContaComoImpresso",
                   [](TestDatabase& db) {
                       // The category must exist before the order refers to it. The invoice is in
                       // G as in case 6009, which gives F; category 77 with its flag set is what
                       // turns the result into I.
                       db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
                                              "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (77, 'Remessa interna', 1)"));
                       Carga c(db, 6010);
                       c.nota(c.pedido(QStringLiteral("F"), 100, 0, 77), QStringLiteral("G"));
                   },
                   "6010:I"},
        CasoClasse{"ReentregaContaPeloControleDeEntregas",
                   [](TestDatabase& db) {
                       // The order is marked as a redelivery and has no invoice on this load. The
                       // delivery control row in state F, which names 6011 as the redelivery load,
                       // is enough to class it as I.
                       Carga c(db, 6011);
                       const int p = c.pedido(QStringLiteral("F"), 100, 1);
                       db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, "
                                              "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (1, :P, 6011, 'F')"),
                               params({{QStringLiteral("P"), p}}));
                   },
                   "6011:I"},
        CasoClasse{"FilhoContaNoMestreENaoAparece",
                   [](TestDatabase& db) {
                       // The master's own order is billed, yet the expected class is P because the
                       // child's order is still open. The child must give no line: a line for 6013
                       // would make the list two entries long and the comparison fail.
                       Carga(db, 6012).pedido(QStringLiteral("F"));
                       Carga filho(db, 6013);
                       filho.coluna(QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 6012);
                       filho.pedido(QStringLiteral("L"));
                   },
                   "6012:P"},
        CasoClasse{"SoPedidosCanceladosNaoAparece", [](TestDatabase& db) { Carga(db, 6014).pedido(QStringLiteral("C")); }, ""},
        CasoClasse{"NadaAFaturarNaoAparece", [](TestDatabase& db) { Carga(db, 6015).pedido(QStringLiteral("L"), 0); }, ""},
        CasoClasse{"NotaDevolvidaNaoAparece",
                   [](TestDatabase& db) {
                       Carga c(db, 6016);
                       const int n = c.nota(c.pedido(QStringLiteral("F")), QStringLiteral("I"));
                       db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, "
                                              "SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR) VALUES (1, :N, 0)"),
                               params({{QStringLiteral("N"), n}}));
                   },
                   ""},
        CasoClasse{"TransbordoNaoAparece",
                   [](TestDatabase& db) {
                       // The open order would make this load P, as in case 6001, so its absence
                       // comes from the flag set here.
                       Carga(db, 6017).coluna(QStringLiteral("TRANSBORDO_CARGA"), 1).pedido(QStringLiteral("L"));
                   },
                   ""},
        CasoClasse{"CanceladoNaoAparece",
                   [](TestDatabase& db) { Carga(db, 6018).coluna(QStringLiteral("SITUACAO"), QStringLiteral("C")).pedido(QStringLiteral("L")); },
                   ""},
        CasoClasse{"DeOutraEmpresaNaoAparece",
                   [](TestDatabase& db) { Carga(db, 6019).coluna(QStringLiteral("CODIGO_EMPRESA"), 11).pedido(QStringLiteral("L")); },
                   ""}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoFiltro {
    const char* nome;
    // The four flags stand in the order in which filtros() takes them.
    bool pendentes, aptos, faturados, autorizados;
    const char* esperado;
};

class FiltroRomaneio : public FaturamentoTest, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltroRomaneio, ListsOnlyTheCheckedClasses) {
    const CasoFiltro& c = GetParam();
    abre();
    filtros(c.pendentes, c.aptos, c.faturados, c.autorizados);
    // The whole list is compared, so an extra load fails the test as much as a missing one. The
    // order counts too: with two boxes ticked, 5104 must come before 5102. With no box ticked the
    // joined text is empty.
    EXPECT_EQ(classes().join(u' '), QString::fromLatin1(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Caixas, FiltroRomaneio,
                         ::testing::Values(CasoFiltro{"Pendentes", true, false, false, false, "5101:P"},
                                           CasoFiltro{"AptosAFaturar", false, true, false, false, "5102:A"},
                                           CasoFiltro{"Faturados", false, false, true, false, "5103:F"},
                                           CasoFiltro{"Autorizados", false, false, false, true, "5104:I"},
                                           CasoFiltro{"AptosEAutorizados", false, true, false, true, "5104:I 5102:A"},
                                           CasoFiltro{"Nenhuma", false, false, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FaturamentoTest, TicksAreCountedAndSelectClearAndInvertWorkOnEveryRow) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    EXPECT_EQ(f.QuantidadeRomaneiosSelecionados(), 0);
    marca(5102);
    marca(5104);
    EXPECT_EQ(f.QuantidadeRomaneiosSelecionados(), 2);
    // With 5102 and 5104 ticked, inverting must leave exactly the other two, 5101 and 5103.
    click(f, QStringLiteral("b_InverterSelecao"));
    QList<double> marcados;
    for (const auto& r : f.RomaneiosSelecionados()) marcados << r.romaneio;
    // Sorted first, so the test does not depend on the order in which the window returns the
    // ticked loads.
    std::sort(marcados.begin(), marcados.end());
    EXPECT_EQ(marcados, (QList<double>{5101, 5103}));
    click(f, QStringLiteral("b_SelecionarTodos"));
    EXPECT_EQ(f.QuantidadeRomaneiosSelecionados(), 4);
    click(f, QStringLiteral("b_DesmarcarTodos"));
    EXPECT_EQ(f.QuantidadeRomaneiosSelecionados(), 0);
}

TEST_F(FaturamentoTest, SlaughterBranchesKeepTheFocusedLoadAcrossARefreshOthersStartAtTheTop) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    // 5103 is focused so that keeping the focus and starting at the top can be told apart below.
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5103));
    click(f, QStringLiteral("B_Localiza"));
    EXPECT_EQ(f.Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 5103);

    // The branch of activity is changed on the open window, so the same button now has to put the
    // focus on the first record. Record numbers start at 1.
    f.vRamoAtividade = QStringLiteral("OUTR");
    click(f, QStringLiteral("B_Localiza"));
    EXPECT_EQ(f.Q_Romaneio.recNo(), 1);
}

TEST_F(FaturamentoTest, DistributionFollowsPendingCommissionAgentLoadsOfSlaughterBranches) {
    // Written before the window opens, so the first read of the list already carries the mark.
    // Load 5102 is left without it and serves as the counterpart.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5101"));
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    EXPECT_TRUE(f.b_distribuir->isVisible());
    EXPECT_TRUE(f.Distribuir1->isEnabled());
    // Moving to another load is enough to switch the button and the menu item; no refresh is made
    // between the two checks.
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5102));
    EXPECT_FALSE(f.b_distribuir->isVisible());
    EXPECT_FALSE(f.Distribuir1->isEnabled());
    EXPECT_FALSE(f.b_frete->isVisible());
    EXPECT_EQ(f.b_faturar->text(), QStringLiteral("&Faturar"));
}

TEST_F(FaturamentoTest, DistributingByHandOpensTheInvoiceGenerationOfTheLoad) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5101"));
    // With no kind of distribution set, the button opens the invoice generation. The values A and
    // M, tried further down, open the other two windows.
    parametros({{QStringLiteral("DISTRIBUICAO_MARCHANT"), QVariant()}});
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    double romaneio = 0;
    // The handler is registered before the click because the window opens within it. The load's
    // number is copied out there, since the window no longer exists once the click returns.
    runner.expectForm<TF_Gera_Nota_Saida>([&](TF_Gera_Nota_Saida& g) {
        romaneio = g.sequencial_romaneio;
        g.close();
    });
    ui::performClick(f.b_distribuir);
    EXPECT_EQ(romaneio, 5101);
    // The window's global pointer must be empty again after closing.
    EXPECT_TRUE(F_Gera_Nota_Saida.isNull());

    // The distributions by quantity and by weight have windows of their own.
    parametros({{QStringLiteral("DISTRIBUICAO_MARCHANT"), QStringLiteral("A")}});
    // The list is refreshed after the change of parameter and the load focused anew, so the next
    // click does not rely on where the refresh left the cursor.
    click(f, QStringLiteral("B_Localiza"));
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    runner.expectForm<TF_DistribuicaoMarchant>([](TF_DistribuicaoMarchant& d) { d.close(); });
    ui::performClick(f.b_distribuir);
    // Checked at once, so that an unopened window is reported for this kind of distribution and
    // not mixed up with the next one.
    runner.verify();
    parametros({{QStringLiteral("DISTRIBUICAO_MARCHANT"), QStringLiteral("M")}});
    click(f, QStringLiteral("B_Localiza"));
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    runner.expectForm<TF_DistribuicaoMarchantPeso>([](TF_DistribuicaoMarchantPeso& d) { d.close(); });
    ui::performClick(f.b_distribuir);
    runner.verify();
}

TEST_F(FaturamentoTest, MarkingALoadAsDistributedStoresItAndRefreshesTheList) {
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    // The handler is called directly, with the menu item as its sender.
    f.DistribuirClick(f.Distribuir1);
    // Read from the database first, then from the window's own data below: the first shows that
    // the mark was stored, the second that the list was read again after it.
    EXPECT_EQ(db.value(QStringLiteral("SELECT DISTRIBUIR FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5101")).toString(),
              QStringLiteral("C"));
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    EXPECT_EQ(f.Q_Romaneio.fieldByName("DISTRIBUIR").asString(), QStringLiteral("C"));
    EXPECT_TRUE(f.b_distribuir->isVisible());
}

TEST_F(FaturamentoTest, RemarksShowOnlyForLoadsWhoseOrdersHaveThem) {
    TF_Faturamento& f = abre();
    filtros(true, true, false, false);
    // The remarks box follows the focused load. 5101 is the one whose orders have remarks, and
    // moving on to 5102 must hide the box again.
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    EXPECT_TRUE(f.gpbObservacoesFaturamento->isVisible());
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5102));
    EXPECT_FALSE(f.gpbObservacoesFaturamento->isVisible());
}

} // namespace
} // namespace zelta::test
