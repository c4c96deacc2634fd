// The billing window's load tab on the distributor of the simplified manual
// process (company 12): candidates and the merchant rule, one number per new
// load, the delivery order, the save in one transaction (mixed freight
// modalities roll it all back, overdue customers are asked about and named
// when left out), an existing load's links written at once, the transport
// data (inactive codes refused, the vehicle's crew filled) and the picture.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_SEFAZ.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTreeView>

namespace zelta::test {
namespace {

// Fixture for the tests on the load tab. SetUp prepares the demo data and the session's company,
// abreRomaneio opens the window, and the remaining helpers read and tick grid rows or read the
// links stored in the database. The base constructors are inherited so that a derived fixture can
// pass in its own connection, as the one with two clerks does.
class Romaneio : public FaturamentoTest {
protected:
    using FaturamentoTest::FaturamentoTest;
    // The order matters: the base SetUp comes first, then the demo script is loaded, and only then
    // is the session switched to company 12. The window is opened later by each test, so it works
    // with this company from its first query.
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, "66_expedicao_manual.sql");
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(12); END;"));
    }

    // Opens the billing window and turns to the load tab, checking that the page really became
    // active. The page is found by its index and not by a fixed number, so the helper survives a
    // change in the order of the tabs. The window returned is the one the fixture also holds as
    // janela.
    TF_Faturamento& abreRomaneio() {
        TF_Faturamento& f = abre();
        f.pgcPrincipal->setCurrentIndex(f.tbsRomaneio->pageIndex());
        EXPECT_EQ(f.pgcPrincipal->activePage(), f.tbsRomaneio);
        return f;
    }

    // The order numbers a grid shows, in its order.
    static QStringList pedidos(ui::DataGrid* g, const char* campo = "NUMERO_PEDIDO") {
        QStringList lista;
        db::DataSet* d = g->dataSet();
        // displayRows gives dataset row numbers in the order shown on the screen, so the list
        // follows the grid's sorting and not the order in which the query returned the rows.
        for (int r : g->displayRows()) lista << d->atRow(r, [d, campo] { return d->fieldByName(campo).asString(); });
        return lista;
    }

    // Ticks the orders (by number) in a grid as the clerk's click does.
    static void marca(ui::DataGrid* g, std::initializer_list<int> numeros) {
        QAbstractItemModel* m = g->view()->model();
        // The tick column is looked up by name, the grid's object name followed by SELECIONA, for
        // example viewRomaneioSELECIONA. A grid whose columns do not follow this naming cannot be
        // used with this helper.
        const int tick = g->column(g->objectName() + QStringLiteral("SELECIONA"))->index();
        db::DataSet* d = g->dataSet();
        // The rows are read once, before the first tick, so the positions below hold only as long
        // as ticking does not reorder the grid.
        const QList<int> linhas = g->displayRows();
        for (int numero : numeros) {
            // Finds the order's position on the screen, which is the model row to tick; the
            // dataset row stored in the list is used only to read the number. With 42008, 42007,
            // 42006, 42005, 42002 shown, order 42005 is at position 3.
            const auto it = std::find_if(linhas.begin(), linhas.end(), [d, numero](int r) {
                return d->atRow(r, [d] { return int(d->fieldByName("NUMERO_PEDIDO").asInteger()); }) == numero;
            });
            if (it == linhas.end()) {
                // An order that is not shown fails the test but does not stop it: the other orders
                // are still ticked, and the message names the order and the grid.
                ADD_FAILURE() << "order " << numero << " is not in " << g->objectName().toStdString();
                continue;
            }
            // The tick goes in through the model's check state, so whatever the grid attaches to a
            // tick runs here too; writing the field in the dataset would go round it.
            m->setData(m->index(int(it - linhas.begin()), tick), Qt::Checked, Qt::CheckStateRole);
        }
    }

    // Leaving a code box, as its exit event runs.
    static void sai(QWidget* caixa) { ui::ControlEvents::of(caixa)->onExit(); }

    // Reads what the database holds for a load, not what the window shows. Columns are joined by a
    // bar and rows by a semicolon, in delivery order: 42008|1|OPERADOR;42005|2|OPERADOR. A load
    // without orders gives an empty string, which the tests use to prove that nothing was linked.
    QString pedidosDoRomaneio(double romaneio) {
        return render(db.rows(QStringLiteral("SELECT NUMERO_PEDIDO, ORDEM_CARREGAMENTO, USUARIO_INCLUSAO_ROMANEIO "
                                             "  FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1 ORDER BY 2")
                                  .arg(romaneio)));
    }
};

TEST_F(Romaneio, CandidatesAreTheConcludedOrdersWithoutLoad) {
    TF_Faturamento& f = abreRomaneio();
    // Newest first; the order still being shipped (8201) and the loaded one (8209) are not candidates.
    EXPECT_EQ(pedidos(f.viewPedidosExpedidos),
              (QStringList{QStringLiteral("42008"), QStringLiteral("42007"), QStringLiteral("42006"),
                           QStringLiteral("42005"), QStringLiteral("42002")}));
    // The tab opens on a new, still empty load. With no orders in it there is nothing to save, so
    // the button stays disabled until the first add.
    EXPECT_EQ(f.edtRomaneio->text(), QStringLiteral("Novo"));
    EXPECT_FALSE(f.btnGravaRomaneio->isEnabled());
    EXPECT_EQ(f.viewPedidosExpedidos->column(QStringLiteral("viewPedidosExpedidosNOME_CLIENTE"))->caption(),
              QStringLiteral("Nome Fantasia"));
}

// The steps build on each other in one window: an add with nothing ticked, one with the merchant's
// order alone, one with a second order beside it, and a further add to the load that now exists.
// Moving a step changes what the later ones find.
TEST_F(Romaneio, AddingFollowsTheMerchantRuleAndDrawsOneNumberPerLoad) {
    TF_Faturamento& f = abreRomaneio();
    const ui::GridColumn* contagem = f.viewRomaneio->column(QStringLiteral("viewRomaneioNUMERO_PEDIDO"));
    const ui::GridColumn* peso = f.viewRomaneio->column(QStringLiteral("viewRomaneioPESO_TOTAL_PEDIDO"));
    // An empty load's footer says nothing.
    EXPECT_EQ(f.viewRomaneio->footerText(contagem), QString());
    // The answer is queued before the click because the message comes up while the click is still
    // being handled. verify then checks that the expected message was really shown.
    dialogs.expect(QStringLiteral("Não foi selecionado nenhum pedido para adicionar o Romaneio.")).type(ui::mtWarning);
    click(f, QStringLiteral("btnAdicionar"));
    dialogs.verify();
    // The merchant's order alone is skipped without a question and no load is made.
    marca(f.viewPedidosExpedidos, {42007});
    click(f, QStringLiteral("btnAdicionar"));
    EXPECT_TRUE(f.Q_Pedido_RomaneioTMP.isEmpty());
    // With another order ticked it is asked about; Yes adds only the other.
    marca(f.viewPedidosExpedidos, {42007, 42005});
    dialogs.expect(
        QStringLiteral("É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao "
                       "continuar, os pedidos 42007 não serão incluidos no romaneio. Deseja Continuar?"),
        ui::mrYes);
    click(f, QStringLiteral("btnAdicionar"));
    dialogs.verify();
    // The number is read from the load's row in memory. It is kept to show that the second add
    // does not draw another one.
    const QString numero = f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asString();
    EXPECT_EQ(pedidos(f.viewRomaneio), QStringList{QStringLiteral("42005")});
    EXPECT_EQ(f.lblNumeroRomaneio->text(), QStringLiteral("&Romaneio  - ") + numero);
    // A second add keeps the load and its number; nothing reached the database yet.
    marca(f.viewPedidosExpedidos, {42008});
    click(f, QStringLiteral("btnAdicionar"));
    EXPECT_EQ(f.Q_RomaneioTMP.rowCount(), 1);
    EXPECT_EQ(f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asString(), numero);
    EXPECT_EQ(pedidos(f.viewRomaneio), (QStringList{QStringLiteral("42005"), QStringLiteral("42008")}));
    // Orders taken into the load leave the candidates at once, though nothing is saved yet: the
    // five at the start less 42005 and 42008 leave three.
    EXPECT_EQ(pedidos(f.viewPedidosExpedidos),
              (QStringList{QStringLiteral("42007"), QStringLiteral("42006"), QStringLiteral("42002")}));
    // The number is already drawn, but no row with it exists in the database: a new load lives in
    // the window's temporary datasets until it is saved.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT 1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = ") + numero).size(),
              0);
    EXPECT_TRUE(f.btnGravaRomaneio->isEnabled());
    // The footer sums the values: 6 x 187.43 and 14 x 64.17.
    EXPECT_EQ(f.viewRomaneio->summaryText(f.viewRomaneio->column(QStringLiteral("viewRomaneioVALOR_TOTAL"))),
              QStringLiteral("2.022,96"));
    // It says what it counts and weighs: the orders and the weight in kilograms, to the gram.
    EXPECT_EQ(f.viewRomaneio->footerText(contagem), QStringLiteral("2 Pedidos"));
    const QString pesado = f.viewRomaneio->footerText(peso);
    // Only the form of the weight is checked: grouped digits, a comma, three decimals and the
    // unit. The first digit may not be zero, so a footer of 0,000 KG, a sum that found no weights,
    // fails.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9.]*,[0-9]{3} KG$")).match(pesado).hasMatch()) << pesado.toStdString();
}

TEST_F(Romaneio, MovesChangeTheDeliveryOrderWithinTheList) {
    TF_Faturamento& f = abreRomaneio();
    // The order of the numbers in this call does not matter. Orders added together enter the load
    // in the order of the candidates' grid, while a later add goes after those already there.
    marca(f.viewPedidosExpedidos, {42005, 42006, 42008});
    click(f, QStringLiteral("btnAdicionar"));
    // Grid order 42008, 42006, 42005 gives delivery order 1, 2, 3.
    EXPECT_EQ(pedidos(f.viewRomaneio),
              (QStringList{QStringLiteral("42008"), QStringLiteral("42006"), QStringLiteral("42005")}));
    // The move buttons act on the dataset's current row, not on ticked rows, so the order to move
    // must be located first.
    f.Q_Pedido_RomaneioTMP.locate(QStringLiteral("NUMERO_PEDIDO"), 42008);
    click(f, QStringLiteral("btnOrdemUp")); // the first cannot go up
    EXPECT_EQ(pedidos(f.viewRomaneio).first(), QStringLiteral("42008"));
    click(f, QStringLiteral("btnOrdemDown"));
    EXPECT_EQ(pedidos(f.viewRomaneio),
              (QStringList{QStringLiteral("42006"), QStringLiteral("42008"), QStringLiteral("42005")}));
    // The cursor goes along with the moved order, from place 1 to 2. Pressing the button again
    // would therefore move 42008 further and not the order that took its place.
    EXPECT_EQ(f.Q_Pedido_RomaneioTMP.fieldByName("NUMERO_PEDIDO").asInteger(), 42008);
    f.Q_Pedido_RomaneioTMP.locate(QStringLiteral("NUMERO_PEDIDO"), 42005);
    click(f, QStringLiteral("btnOrdemDown")); // the last cannot go down
    EXPECT_EQ(pedidos(f.viewRomaneio).last(), QStringLiteral("42005"));
}

TEST_F(Romaneio, SavingWritesTheLoadAndItsOrdersInOneTransaction) {
    TF_Faturamento& f = abreRomaneio();
    marca(f.viewPedidosExpedidos, {42005, 42008});
    click(f, QStringLiteral("btnAdicionar"));
    // The number must be read before the save, because a successful save empties the load in the
    // window.
    const double numero = f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    // The seal number is typed into the load's temporary row and posted there; it reaches the
    // database only with the save below.
    f.Q_RomaneioTMP.edit();
    f.Q_RomaneioTMP.fieldByName("NUMERO_LACRE").setAsString(QStringLiteral("0081274"));
    f.Q_RomaneioTMP.post();
    dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrYes);
    click(f, QStringLiteral("btnGravaRomaneio"));
    dialogs.verify();
    // Read in column order: company 12, marked as shipped, the seal as typed with its leading
    // zeros, no seal time, the clerk who approved it, and freight modality 0.
    EXPECT_EQ(
        render(db.rows(
            QStringLiteral("SELECT CODIGO_EMPRESA, EXPEDIDO, NUMERO_LACRE, HORARIO_LACRE, USUARIO_VISTO, "
                           "       CODIGO_MODALIDADE_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                .arg(numero))),
        QStringLiteral("12|1|0081274|NULL|OPERADOR|0"));
    // 42008 comes first because it stands above 42005 in the candidates' grid. Both orders carry
    // the user who put them in the load.
    EXPECT_EQ(pedidosDoRomaneio(numero), QStringLiteral("42008|1|OPERADOR;42005|2|OPERADOR"));
    // Back to idle: the saved orders are no candidates any more.
    EXPECT_EQ(f.edtRomaneio->text(), QStringLiteral("Novo"));
    EXPECT_TRUE(f.Q_Pedido_RomaneioTMP.isEmpty());
    EXPECT_FALSE(f.btnGravaRomaneio->isEnabled());
    EXPECT_EQ(pedidos(f.viewPedidosExpedidos),
              (QStringList{QStringLiteral("42007"), QStringLiteral("42006"), QStringLiteral("42002")}));
}

TEST_F(Romaneio, MixedFreightModalitiesRollTheWholeSaveBack) {
    TF_Faturamento& f = abreRomaneio();
    // Order 42006 belongs to customer 2202, who is asked about when he has an overdue title. With
    // this title gone, the only thing that follows the release question is the refusal over the
    // freight.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 926601"));
    marca(f.viewPedidosExpedidos, {42005, 42006});
    click(f, QStringLiteral("btnAdicionar"));
    const double numero = f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    // Yes is answered to the release, so the refusal comes after the clerk has agreed and the save
    // is under way.
    dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrYes);
    dialogs.expect(
        QStringLiteral("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                       "diferentes. Verifique!"));
    click(f, QStringLiteral("btnGravaRomaneio"));
    dialogs.verify();
    // Neither half of the save may remain: no header for the number, and no order linked to it.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT 1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).size(),
        0);
    EXPECT_EQ(pedidosDoRomaneio(numero), QString());
    // The clerk's work stays on the screen to be mended.
    EXPECT_EQ(f.Q_Pedido_RomaneioTMP.rowCount(), 2);
    EXPECT_TRUE(f.btnGravaRomaneio->isEnabled());
}

TEST_F(Romaneio, AnOverdueCustomerRefusedIsLeftOutAndNamed) {
    TF_Faturamento& f = abreRomaneio();
    // Switches off the check on freight modalities for company 12. Orders 42005 and 42006 are the
    // very pair it refuses, and the save would stop there and never release the load.
    parametros({{QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"), 0}}, 12);
    marca(f.viewPedidosExpedidos, {42005, 42006});
    click(f, QStringLiteral("btnAdicionar"));
    const double numero = f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrYes);
    // The due date is counted back 12 days from the server's date, as the demo title is, so the
    // expected text holds on whatever day the test runs.
    dialogs.expect(
        QStringLiteral("O cliente \"2202 - Restaurante Sabor do Cerrado Ltda\" possui título vencido desde ") +
            DataHoraServidor().date().addDays(-12).toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?"),
        ui::IDNO);
    // The final warning must name the refused order. The load itself is released, since it still
    // has 42005.
    dialogs
        .expect(
            QStringLiteral("O Romaneio %1 foi liberado sem os pedidos de cliente inadimplente não confirmados: 42006.")
                .arg(numero))
        .type(ui::mtWarning);
    click(f, QStringLiteral("btnGravaRomaneio"));
    dialogs.verify();
    // 42005 keeps delivery order 2. It stood below 42006 in the grid, and leaving 42006 out does
    // not renumber the orders that stay.
    EXPECT_EQ(pedidosDoRomaneio(numero), QStringLiteral("42005|2|OPERADOR"));
    // The refused order 42006 is a candidate again and can go into another load; only 42005 has
    // left the list.
    EXPECT_EQ(pedidos(f.viewPedidosExpedidos), (QStringList{QStringLiteral("42008"), QStringLiteral("42007"),
                                                            QStringLiteral("42006"), QStringLiteral("42002")}));
}

// The customers' registry check of a load being released, on the
// authority's double for company 12: it runs before the release's
// transaction (the double hears each lookup with no write transaction open,
// the suite fails on the check window shown inside one). Enabled customers
// let the load go; a customer the registry finds inactive refuses it with
// nothing of the load stored, and his block and the lookup's record stay.
class RomaneioConsultaSefaz : public Romaneio {
protected:
    void SetUp() override {
        Romaneio::SetUp();
        // Registers the check for the release to use. TearDown takes the registration away again,
        // so the two must stay paired.
        RegistraConsultaCadastroSefazNotaAvulsa();
        // The lookups must reach the double, which is how the tests know they took place, so no
        // stored registrations may be there at the start.
        db.exec(QStringLiteral("DELETE FROM ZELTA.CACHE_CADASTRO"));
        // The company's row is replaced, not added to, so that only this one can be read. The port
        // comes from the running double, and the group, user and password have to agree with those
        // the double is built with below.
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 12"));
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                    "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) VALUES (12, 'M', '127.0.0.1', :P, 'Pantanal', "
                    "'edoc', 'demo', '|')"),
                params({{QStringLiteral("P"), service.port()}}));
        // The check is switched on per order category; without this mark on category 1266 the
        // release would not ask the registry about these orders.
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 "
                           "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1266"));
        // Customer 2201 is made a legal entity with his CNPJ also in the CGC column, so that there
        // is a registration to look up.
        db.exec(
            QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = CNPJ WHERE CODIGO_CLIENTE = 2201"));
        // Keeps the refusal over mixed freight modalities out of these tests, so that the result
        // of the release depends on the registry's answer.
        parametros({{QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"), 0}}, 12);
        // Stands in for the registry. For each lookup it notes whether a write transaction is open
        // at that moment and then answers with one registration. The status is filled in when the
        // call arrives, so a test can still change situacao after SetUp.
        service.on(
            QStringLiteral("nfe"), QStringLiteral("conscad"), [this](const netdoubles::FakeManagerService::Call&) {
                comTransacao << db::Database::anyInTransaction();
                return QStringLiteral(
                           "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com "
                           "uma ocorrência</xMotivo><infCad><IE>283456712</IE><CNPJ>0</CNPJ><UF>MS</UF><cSit>%1"
                           "</cSit><xNome>CLIENTE</xNome><ender><xLgr>RUA</xLgr><nro>1</nro><xBairro>CENTRO</xBairro>"
                           "<xMun>CAMPO GRANDE</xMun><CEP>79002333</CEP></ender></infCad></infCons></retConsCad>")
                    .arg(situacao);
            });
    }
    void TearDown() override {
        // Removes the registration before the base fixture is taken down, so that later tests do
        // not run with this check.
        RegistraConsultaCadastroSefaz(nullptr);
        Romaneio::TearDown();
    }
    // Adds the two orders of customer 2201 to a new load and presses "Grava".
    double liberaNovo() {
        // Prepares the release but leaves the press of the save button to the test, which can
        // first queue further messages, as the refusal of an inactive customer needs. Returns the
        // new load's number, since the window no longer has it after a successful save.
        TF_Faturamento& f = abreRomaneio();
        marca(f.viewPedidosExpedidos, {42005, 42008});
        click(f, QStringLiteral("btnAdicionar"));
        const double numero = f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
        dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrYes);
        // The check window opens and closes while the save is being handled. Its text is copied to
        // linhas first, because the window is gone by the time the test looks at it.
        runner.expectForm<TF_FaturamentoConsultaClienteSefaz>([this](TF_FaturamentoConsultaClienteSefaz& d) {
            linhas = d.redtResultado->toPlainText();
            click(d, QStringLiteral("B_Sair"));
        });
        return numero;
    }
    // Counts the blocks of customer 2201 that carry this reason; blocks for other reasons do not
    // disturb the result.
    int bloqueios() {
        return db
            .value(
                QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 2201 "
                               "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'"))
            .toInt();
    }

    // The double's accepted login: the group, user and password repeat what SetUp writes in the
    // parameters, so a change has to be made in both places.
    netdoubles::FakeManagerService service{{QStringLiteral("08.193.647/0001-99"), QStringLiteral("Pantanal"),
                                            QStringLiteral("edoc"), QStringLiteral("demo")}};
    // The status the registry reports: 1 for an enabled customer, 0 for an inactive one. It must
    // be set before the save button is pressed.
    QString situacao = QStringLiteral("1");
    // One entry for each lookup, true if a write transaction was open when it came in.
    QList<bool> comTransacao;
    QString linhas;
};

TEST_F(RomaneioConsultaSefaz, EnabledCustomersAreLookedUpBeforeTheReleaseAndTheLoadGoes) {
    const double numero = liberaNovo();
    click(*janela, QStringLiteral("btnGravaRomaneio"));
    dialogs.verify();
    runner.verify();
    // Asserted first because an empty list contains no true either: without a single lookup the
    // next check would pass and prove nothing.
    ASSERT_FALSE(comTransacao.isEmpty()) << "the registry was not asked";
    EXPECT_FALSE(comTransacao.contains(true)) << "a lookup ran inside a write transaction";
    // The window lists the orders by their internal key and not by the number the clerk sees, one
    // line for each, padded to eight characters: 8205 and 8208, both of customer 2201.
    EXPECT_TRUE(linhas.contains(QStringLiteral("    8205|    2201-"))) << linhas.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("    8208|    2201-"))) << linhas.toStdString();
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT EXPEDIDO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero))
            .toInt(),
        1);
    EXPECT_EQ(pedidosDoRomaneio(numero), QStringLiteral("42008|1|OPERADOR;42005|2|OPERADOR"));
    // The outcome of the lookup is also written on each order of the load, here H for an enabled
    // customer.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SITUACAO_SEFAZ_EXPEDICAO FROM ZELTA_VEN.PEDIDO "
                                            "WHERE SEQUENCIAL_PEDIDO IN (8205, 8208) ORDER BY 1"))),
              QStringLiteral("8205|H;8208|H"));
}

TEST_F(RomaneioConsultaSefaz, AnInactiveCustomerRefusesTheLoadAndHisBlockStays) {
    situacao = QStringLiteral("0");
    const double numero = liberaNovo();
    // Only the start of the message is matched: the load's number without decimals and, after the
    // carriage return, the customer's code. What follows the code is left open.
    dialogs
        .expectMatch(
            QStringLiteral(
                "^OPERAÇÃO NÃO PERMITIDA! O Romaneio \\(%1\\) possui Cliente\\(s\\) Bloqueado\\(s\\)\\. \r2201")
                .arg(numero, 0, 'f', 0))
        .type(ui::mtError);
    click(*janela, QStringLiteral("btnGravaRomaneio"));
    dialogs.verify();
    runner.verify();
    EXPECT_FALSE(comTransacao.contains(true));
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT 1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).size(),
        0);
    EXPECT_EQ(pedidosDoRomaneio(numero), QString());
    // The block outlives the refused release, as it was written outside the release's transaction.
    // It is a single block, although the customer has two orders in the load.
    EXPECT_EQ(bloqueios(), 1);
    // At least one record, because the number of lookups made for the two orders is not part of
    // what is tested.
    EXPECT_GE(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 2201 "
                                      "AND TIPO_CONSULTA = 'Z'"))
                  .toInt(),
              1);
    // The clerk's work stays on the screen.
    EXPECT_EQ(janela->Q_Pedido_RomaneioTMP.rowCount(), 2);
    EXPECT_TRUE(janela->btnGravaRomaneio->isEnabled());
}

// The unbilled loads offered in the combo: a redelivery order counts as billed
// only through its delivery-control rows for this load, and a billed load
// still without seal stays pending (listed) until it has one.
TEST_F(Romaneio, TheUnbilledLoadsCountRedeliveriesByTheirDeliveryControl) {
    // Two loads, each pending for one reason. 5269 has its seal, but its only order is a
    // redelivery without a delivery-control row. 5270 has an ordinary order that is already
    // invoiced, but no seal. Each load is inserted before its order, and each order before its
    // item and invoice.
    const char* const linhas[] = {
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, UF_PLACA, "
        " NUMERO_LACRE) VALUES (5269, 12, TRUNC(SYSDATE) - 2, 'A', 'RBC2F17', 'MS', '0077215')",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, CODIGO_CLIENTE, "
        " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, REENTREGA) VALUES (8212, 12, 42012, 'F', 2201, 1266, 5269, 1)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        " QUANTIDADE_FATURAR) VALUES (821201, 8212, 7201, 2, 2)",
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, UF_PLACA) "
        " VALUES (5270, 12, TRUNC(SYSDATE) - 3, 'A', 'RBC2F17', 'MS')",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, CODIGO_CLIENTE, "
        " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, REENTREGA) VALUES (8213, 12, 42013, 'F', 2202, 1266, 5270, 0)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        " QUANTIDADE_FATURAR) VALUES (821301, 8213, 7201, 4, 4)",
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_ROMANEIO, "
        " SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, ORIGEM) VALUES (126813, 12, 4213, 'I', 5270, 8213, 2202, 'F')",
    };
    for (const char* l : linhas) db.exec(QString::fromLatin1(l));
    // Walks the dataset behind the combo from first to last and leaves its cursor at the end. The
    // entry for a new load is a row of this dataset too, which is why Novo comes first in the
    // list.
    const auto listados = [](TF_Faturamento& f) {
        QStringList lista;
        db::Query& q = f.Q_RomaneiosNaoFaturados;
        for (q.first(); !q.eof(); q.next()) lista << q.fieldByName("SEQUENCIAL_ROMANEIO").asString();
        return lista;
    };
    TF_Faturamento& f = abreRomaneio();
    const QStringList antes = listados(f);
    EXPECT_TRUE(antes.contains(QStringLiteral("5269"))) << "the redelivery is not billed on this load yet";
    EXPECT_TRUE(antes.contains(QStringLiteral("5270"))) << "billed, but the seal is missing";
    EXPECT_EQ(antes.first(), QStringLiteral("Novo"));

    // Removes each load's one reason to be pending: the control row ties the redelivery order 8212
    // to load 5269, and the update gives 5270 its seal.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, "
                           " SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (12691, 8212, 5269, 'F')"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = '0077216' WHERE SEQUENCIAL_ROMANEIO = 5270"));
    // The open query still holds the rows it read before these changes, so it has to be closed and
    // opened again.
    f.Q_RomaneiosNaoFaturados.close();
    f.Q_RomaneiosNaoFaturados.open();
    const QStringList depois = listados(f);
    EXPECT_FALSE(depois.contains(QStringLiteral("5269"))) << "its delivery control says it is billed here";
    EXPECT_FALSE(depois.contains(QStringLiteral("5270")));
    // Load 5266 was not touched and must remain, which shows that the list was narrowed and not
    // simply emptied.
    EXPECT_TRUE(depois.contains(QStringLiteral("5266")));
}

TEST_F(Romaneio, OrdersAddedToAnExistingLoadAreLinkedAtOnce) {
    TF_Faturamento& f = abreRomaneio();
    // Setting the key alone does not load anything; the tab reads the chosen load when the combo
    // closes, so that event is run by hand.
    f.ComboRomaneio->setKeyValue(QStringLiteral("5266"));
    f.ComboRomaneio->onCloseUp(f.ComboRomaneio);
    EXPECT_EQ(f.edtRomaneio->text(), QStringLiteral("5266"));
    EXPECT_EQ(pedidos(f.viewRomaneio), QStringList{QStringLiteral("42009")});
    EXPECT_EQ(f.Q_RomaneioTMP.fieldByName("OBSERVACOES").asString(), QStringLiteral("Rota Vila Carvalho"));
    marca(f.viewPedidosExpedidos, {42008});
    click(f, QStringLiteral("btnAdicionar"));
    // The link is in the database without the save button being pressed, unlike in a new load.
    // 42008 goes to the end as number 2 and carries the clerk's name, while the row of 42009 is
    // not rewritten and keeps its empty user.
    EXPECT_EQ(pedidosDoRomaneio(5266), QStringLiteral("42009|1|NULL;42008|2|OPERADOR"));
    EXPECT_EQ(pedidos(f.viewRomaneio).join(u' ').toStdString(), "42009 42008");
    marca(f.viewRomaneio, {42008});
    click(f, QStringLiteral("btnRemover"));
    // Removing is written at once too, and the order that stays keeps its place 1.
    EXPECT_EQ(pedidosDoRomaneio(5266), QStringLiteral("42009|1|NULL"));
    EXPECT_EQ(pedidos(f.viewRomaneio), QStringList{QStringLiteral("42009")});
}

// Two clerks on one database file.
class RomaneioDuasEstacoes : private ArquivoCompartilhado, public Romaneio {
protected:
    // Base classes are built in the order they are declared, so the shared file already exists
    // when its connection is handed to Romaneio. Swapping the two bases would use the file before
    // it is built.
    RomaneioDuasEstacoes() : Romaneio(arquivo.open()) {}
    // The second clerk's own connection to the same file, under another user. As a member it is
    // built after the bases and closed before the file goes away.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

// With load 5266 open, the other clerk puts order 42008 in load 5269, or
// moves 42009 there, and commits before this clerk adds or removes it: the
// order is told changed meanwhile and stays in the other's load.
TEST_F(RomaneioDuasEstacoes, AnOrderAnotherClerkLoadedMeanwhileStaysInHisLoad) {
    // Each case gives the order, the button to press and what load 5266 must hold afterwards. In
    // the second case that is nothing, because the other clerk has taken its only order away.
    const struct {
        const char* caso;
        int pedido;
        const char* botao;
        const char* depois5266;
    } casos[] = {
        {"added", 42008, "btnAdicionar", "42009|1|NULL"},
        {"removed", 42009, "btnRemover", ""},
    };
    TF_Faturamento& f = abreRomaneio();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The load is chosen again for each case, so the window reads its present rows. The
        // assertion then makes sure that the case starts from 42009 alone.
        f.ComboRomaneio->setKeyValue(QStringLiteral("5266"));
        f.ComboRomaneio->onCloseUp(f.ComboRomaneio);
        ASSERT_EQ(pedidos(f.viewRomaneio), QStringList{QStringLiteral("42009")});
        // An order to add is ticked among the candidates, one to remove in the load itself.
        marca(c.pedido == 42008 ? f.viewPedidosExpedidos : f.viewRomaneio, {c.pedido});
        db::Params p = params({{QStringLiteral("N"), c.pedido}});
        // The other clerk's change comes after the tick and before the click, so the window still
        // holds the order as it was read earlier. Any other sequence would not produce the
        // conflict.
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5269 WHERE NUMERO_PEDIDO = :N"), p);
        dialogs.expect(db::UpdateSQL::kRegistroAlterado);
        click(f, QString::fromLatin1(c.botao));
        dialogs.verify();
        EXPECT_EQ(pedidosDoRomaneio(5266), QString::fromLatin1(c.depois5266));
        // The order must still point to 5269. For the removal this is the real proof: clearing the
        // link without comparing it first would have taken the order out of the other clerk's
        // load.
        EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :N"),
                           params({{QStringLiteral("N"), c.pedido}}))
                      .toInt(),
                  5269);
    }
}

// While the first clerk is asked about releasing a new load of 42005 and
// 42008, the other puts 42008 in load 5269: nothing is released, the new load
// is not written, and 42008 stays in the other's load.
TEST_F(RomaneioDuasEstacoes, ALoadWhoseOrderAnotherClerkLoadedMeanwhileIsNotReleased) {
    TF_Faturamento& f = abreRomaneio();
    marca(f.viewPedidosExpedidos, {42005, 42008});
    click(f, QStringLiteral("btnAdicionar"));
    const double numero = f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    // The change runs while the question is on the screen: after the orders were read into the
    // window, but before the release writes anything.
    dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrYes).meanwhile([&] {
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5269 WHERE NUMERO_PEDIDO = 42008"));
    });
    // Here the conflict is reported in the error window and not in a message box, so it is
    // expected from the runner. The handler compares the text and closes the window, which lets
    // the click return.
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
        e.close();
    });
    click(f, QStringLiteral("btnGravaRomaneio"));
    runner.verify();
    dialogs.verify();
    // The conflict over one order undoes the whole release: there is no header, and 42005, which
    // nobody else touched, is not linked either.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT 1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).size(),
        0);
    EXPECT_EQ(pedidosDoRomaneio(numero), QString());
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO WHERE NUMERO_PEDIDO = 42008"))
                  .toInt(),
              5269);
}

// The other clerk bills load 5266 while this clerk is asked about releasing
// it with new observations: the release is refused and the header keeps the
// transport its invoice carries.
TEST_F(RomaneioDuasEstacoes, ALoadAnotherClerkBilledMeanwhileKeepsItsHeader) {
    // The first case runs the same steps without interference and must succeed; it shows that the
    // refusal in the second comes from the other clerk's invoice alone.
    const struct {
        const char* caso;
        const char* outro; // committed by the other clerk while the question is up ("" nothing)
        const char* depois; // the load's observations and shipped mark
    } casos[] = {
        {"como lido", "", "Rota nova|1"},
        {"faturado por outro",
         "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SITUACAO) "
         "VALUES (99266, 12, 99266, 5266, 'G')",
         "Rota Vila Carvalho|0"},
    };
    TF_Faturamento& f = abreRomaneio();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both cases use the same load, and the first one releases it with new observations. The
        // invoice, the text and the shipped mark are therefore put back before the load is read
        // again.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 99266"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET OBSERVACOES = 'Rota Vila Carvalho', EXPEDIDO = 0 "
                               " WHERE SEQUENCIAL_ROMANEIO = 5266"));
        f.ComboRomaneio->setKeyValue(QStringLiteral("5266"));
        f.ComboRomaneio->onCloseUp(f.ComboRomaneio);
        ASSERT_EQ(f.Q_RomaneioTMP.fieldByName("OBSERVACOES").asString(), QStringLiteral("Rota Vila Carvalho"));
        // The row is left in edit mode without a post, as when the clerk goes straight from the
        // field to the button; the first case expects the new text to be saved all the same.
        f.Q_RomaneioTMP.edit();
        f.Q_RomaneioTMP.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Rota nova"));
        const QString outroSql = QString::fromLatin1(c.outro);
        auto& pergunta = dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrYes);
        // Only the case with a statement gets the interference and the error window. In the other
        // an expected window that never opens would fail the runner's verify.
        if (!outroSql.isEmpty()) {
            pergunta.meanwhile([&] { outro->execute(outroSql); });
            runner.expectForm<TF_Erro>([](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                e.close();
            });
        }
        click(f, QStringLiteral("btnGravaRomaneio"));
        runner.verify();
        dialogs.verify();
        // After the refusal both columns are as before: the typed observations are not stored and
        // the load is not marked as shipped.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT OBSERVACOES, EXPEDIDO FROM ZELTA_VEN.ROMANEIO "
                                                " WHERE SEQUENCIAL_ROMANEIO = 5266"))),
                  QString::fromLatin1(c.depois));
    }
}

// A company without its loading-order setting is told, before the release's
// transaction, and the release writes nothing: neither the new load nor its order.
TEST_F(Romaneio, TheMissingLoadingOrderSettingIsToldAndNothingIsReleased) {
    TF_Faturamento& f = abreRomaneio();
    marca(f.viewPedidosExpedidos, {42005});
    click(f, QStringLiteral("btnAdicionar"));
    const double numero = f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    // The setting is taken away only after the order is in the load, so that it is missing just
    // for the save. The row is moved to another company number and not deleted, which lets it be
    // put back whole.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CODIGO_EMPRESA = 912 WHERE CODIGO_EMPRESA = 12"));
    // Puts the row back when the test is left, whichever way that happens.
    const auto volta = qScopeGuard(
        [&] { db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CODIGO_EMPRESA = 12 WHERE CODIGO_EMPRESA = 912")); });
    dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrYes);
    dialogs.expect(QStringLiteral("É necessário configurar o tipo da ordem do romaneio \nno programa de parâmetros de vendas. "));
    // The handler is called directly and not through a click, so that the Abort which ends it
    // reaches this check.
    EXPECT_THROW(f.btnGravaRomaneioClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT 1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).size(),
        0);
    EXPECT_EQ(pedidosDoRomaneio(numero), QString());
}

TEST_F(Romaneio, TheVehicleFillsItsCrewAndPlateAndInactiveCodesStopTheSave) {
    TF_Faturamento& f = abreRomaneio();
    marca(f.viewPedidosExpedidos, {42005});
    click(f, QStringLiteral("btnAdicionar"));
    f.pgcRomaneio->setActivePage(f.tbsTransporte);
    f.Q_RomaneioTMP.edit();
    f.Q_RomaneioTMP.fieldByName("CODIGO_VEICULO").setAsInteger(12661);
    // Setting the field does not fill in the crew; that is done by the exit event of the vehicle's
    // box.
    sai(f.DBEdit7);
    const db::DataSet& r = f.Q_RomaneioTMP;
    // From the vehicle's code alone come the driver with his name, the delivery man, the plate and
    // the load capacity.
    EXPECT_EQ(r.fieldByName("CODIGO_MOTORISTA").asInteger(), 1266);
    EXPECT_EQ(r.fieldByName("MOTORISTA_NOME").asString(), QStringLiteral("Adriano Moreira Lopes"));
    EXPECT_EQ(r.fieldByName("CODIGO_ENTREGADOR").asInteger(), 1267);
    EXPECT_EQ(r.fieldByName("PLACA_VEICULO").asString(), QStringLiteral("RBC2F17"));
    EXPECT_EQ(r.fieldByName("CAPACIDADE_CARGA").asDecimal().toString(), QStringLiteral("8"));

    // An inactive vehicle, one that does not exist and an inactive carrier. Code 12661 was good as
    // a vehicle above; here it goes into the carrier's field, where it means another record.
    struct Caso {
        const char* caixa;
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        {"DBEdit7", "12662", "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"},
        {"DBEdit7", "99999", "Atenção! Veículo não localizado. Verifique!"},
        {"DBEdit2", "12661",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The row may still be in edit mode from the step before, so edit is called only when it
        // is merely being browsed.
        if (f.Q_RomaneioTMP.state() == db::State::Browse) f.Q_RomaneioTMP.edit();
        f.Q_RomaneioTMP.fieldByName(qstrcmp(c.caixa, "DBEdit7") == 0 ? "CODIGO_VEICULO" : "SEQUENCIAL_TRANSPORTADORA")
            .setAsString(QString::fromLatin1(c.codigo));
        // The same message is expected twice, and verified separately: first on leaving the box,
        // then from the save, which shows it as an error and does not get to the release question.
        dialogs.expect(QString::fromUtf8(c.mensagem));
        sai(qstrcmp(c.caixa, "DBEdit7") == 0 ? f.DBEdit7 : f.DBEdit2);
        dialogs.verify();
        // A refused code does not reach the load: the save names it and stops.
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
        click(f, QStringLiteral("btnGravaRomaneio"));
        dialogs.verify();
        EXPECT_EQ(db.rows(QStringLiteral("SELECT 1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                              .arg(f.Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat()))
                      .size(),
                  0);
        // The bad code is cleared and the exit event run again, so that the next case meets only
        // its own code.
        f.Q_RomaneioTMP.fieldByName(qstrcmp(c.caixa, "DBEdit7") == 0 ? "CODIGO_VEICULO" : "SEQUENCIAL_TRANSPORTADORA")
            .clear();
        sai(qstrcmp(c.caixa, "DBEdit7") == 0 ? f.DBEdit7 : f.DBEdit2);
    }
    // Codes cleared again, the save goes on.
    dialogs.expect(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mrNo);
    click(f, QStringLiteral("btnGravaRomaneio"));
}

TEST_F(Romaneio, PicturesTheLoadTab) {
    TF_Faturamento& f = abreRomaneio();
    // A fixed size, so that the picture and the search for cut-off texts do not depend on the
    // screen.
    f.resize(1280, 780);
    marca(f.viewPedidosExpedidos, {42005, 42008});
    click(f, QStringLiteral("btnAdicionar"));
    QCoreApplication::processEvents(); // the layouts follow the new load number, as on the clerk's screen
    EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Faturamento_romaneio.png")));
    // Compared as text with an empty string, so that a failure prints which texts are cut off.
    EXPECT_EQ(textosCortados(f).toStdString(), "");
}

} // namespace
} // namespace zelta::test
