/*
 * Drives the load detail window from the billing window, the way a clerk would, and then compares
 * the database with what was typed. Most cases go through abreDetalhe, which marks a load, opens
 * its detail, runs the case's steps inside it and leaves without saving; what is found in the
 * tables afterwards was therefore written by the step itself. Dialogs and child windows are queued
 * before the click that raises them. Settings and rows are prepared before the opening, because
 * the window reads them then. Two-session cases put a second connection on the same file and write
 * between the window's read and its post.
 */
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "billing/U_Faturamento_DetalheRomaneio.h"
#include "platform/core/UserSettings.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "frame/C_PesquisaGlobal2.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/uisupport/Clerk.h"

#include "platform/ui/DataControls.h"
#include "platform/db/Transaction.h"
#include "shipping/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "shipping/U_PagamentoFrete_Regras.h"
#include "shipping/U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

namespace zelta::test {
namespace {

// The question the window asks when it is left with changes; abreDetalhe answers it with No.
const QString kSalvar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// A line of the weighing system's file, fields at their fixed columns.
QByteArray linha(const char* pedido, const char* serie, const char* sufixo, const char* produto, const char* peso) {
    // Starts from 76 blanks and overwrites fields in place, so a field shorter than its column
    // leaves the blanks and the next one does not shift.
    QByteArray l(76, ' ');
    // Columns are counted from 1, byte positions from 0, hence the minus one: the product, at
    // column 29, goes to index 28. Replacing as many bytes as are put in keeps the line's length.
    const auto poe = [&l](int de, const QByteArray& t) { l.replace(de - 1, t.size(), t); };
    poe(1, pedido);
    poe(8, serie);
    poe(17, sufixo);
    poe(29, produto);
    poe(39, peso);
    poe(48, "0000,250");
    poe(56, "001");
    poe(63, "20261217");
    poe(72, "0645");
    // Trimming drops the blanks after the last field, which ends at column 75. The order number
    // starts at column 1, so nothing is cut on the left and the columns hold.
    return l.trimmed() + '\n';
}

// The billing story plus the afternoon's load 5105 with its unread items.
class DetalheRomaneioTest : public FaturamentoTest {
protected:
    DetalheRomaneioTest() = default;
    // Lets the two-clerk fixture run the same story on a connection to its shared file; the
    // default constructor leaves the connection to the base.
    explicit DetalheRomaneioTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}

    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"12_notas_fiscais.sql", "14_romaneio.sql"});
        // Points the user settings to a file in this fixture's temporary folder, so the weight
        // folder a case writes does not reach the settings of whoever runs the tests.
        qputenv("ZELTA_USER_SETTINGS", QFile::encodeName(pastaAjustes.filePath(QStringLiteral("ajustes.ini"))));
    }
    void TearDown() override {
        // The variable belongs to the whole process and would outlive the fixture, naming a folder
        // that is deleted with it.
        qunsetenv("ZELTA_USER_SETTINGS");
        FaturamentoTest::TearDown();
    }

    // Opens the load's detail through "F&echamento" and runs `acao` in it;
    // closing without saving afterwards unless `acao` closed it.
    void abreDetalhe(int romaneio, const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao) {
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        marca(romaneio);
        // The callback is queued before the button is clicked, because the detail opens and closes
        // within that click. Once abreDetalhe returns, a case can read from the tables what the
        // window left behind.
        runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio& d) {
            showActive(d);
            acao(d);
            if (d.isVisible()) {
                // The save question is expected only when there is something unsaved, in the
                // load's own row or in its pending updates. Queued in every case, it would stay
                // unanswered for a window left unchanged.
                if (d.MainTable->modified() || d.MainTable->updatesPending()) dialogs.expect(kSalvar, ui::mrNo);
                click(d, QStringLiteral("B_Sair"));
            }
        });
        click(f, QStringLiteral("b_fechamento"));
    }

    QVariant valor(const QString& sql) { return db::Query::scalar(sql, {}, QVariant()); }

    // Moves the items grid to an item and sets its columns, then posts the row.
    static void digitaItem(TF_Faturamento_Detalhe_Romaneio& d, int item,
                           std::initializer_list<std::pair<const char*, QVariant>> colunas) {
        // A failed ASSERT_TRUE leaves just this helper: the test is marked as failed, but the
        // caller goes on with its next step.
        ASSERT_TRUE(d.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
        d.Q_Item_Pedido.edit();
        for (const auto& [c, v] : colunas) d.Q_Item_Pedido.fieldByName(c).setValue(v);
        // Posting runs the window's own checks on the item, such as the credit limit, so this call
        // can raise a dialog or throw as it would for the clerk.
        d.Q_Item_Pedido.post();
    }

    QTemporaryDir pastaAjustes;
};

TEST_F(DetalheRomaneioTest, OpensOnTheLoadWithItsUnreadItemsAndTheCustomersCredit) {
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 5105);
        // The four items are 81081 and 81082 of order 8108 and 81091 and 81092 of order 8109; the
        // cases below address them by these keys.
        EXPECT_EQ(d.Q_Item_Pedido.recordCount(), 4);
        EXPECT_TRUE(d.PageControl1->isVisible());
        EXPECT_TRUE(d.GroupBox4->isVisible());
        EXPECT_EQ(d.btnEncerrar->text(), QStringLiteral("&Fechar Romaneio"));
        EXPECT_TRUE(d.btnEncerrar->isEnabled());
        EXPECT_EQ(d.mascaraPlacaAtual(), QStringLiteral("lll 9a99"));
        // The first item's customer (2001) limits by order.
        EXPECT_EQ(d.lblLimite->text(), QStringLiteral("Limite p/ Pedido"));
        // Amounts are shown in Brazilian notation. 60.000,00 is the limit per order that the order
        // limit case further down runs into.
        EXPECT_EQ(d.lblCredito[0]->text(), QStringLiteral("150.000,00"));
        EXPECT_EQ(d.lblCredito[5]->text(), QStringLiteral("60.000,00"));
        EXPECT_FALSE(d.btnImportarPesos->isEnabled()) << "the import waits for its check box";
        d.PageControl1->setActivePage(d.tsPedidosSemLeitor);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_itens.png")));
    });
}

// The container number takes the mask of the company chosen in the billing
// window's filter; a company without one types it freely.
TEST_F(DetalheRomaneioTest, TheContainerFieldTakesTheExportMaskOfTheFilteredCompany) {
    const QString mascara = QStringLiteral("LLLL 999999-9;1;_");
    const struct {
        const char* caso;
        int empresaDaMascara;  // 0: no row
        // The second case has a row, but for company 11, while the filter is on 10: the mask must
        // be looked up by company and not taken from whichever row exists.
        QString esperada;
    } casos[] = {{"mask of the filtered company", 10, mascara},
                 {"mask of another company only", 11, QString()},
                 {"no export parameters", 0, QString()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears the row of the case before, so that each case meets at most its own.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PARAMETRO_EXPORTACAO"));
        if (c.empresaDaMascara)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETRO_EXPORTACAO (CODIGO_EMPRESA, MASCARA_NUMERO_CONTAINER) "
                                   "VALUES (:E, :M)"),
                    params({{QStringLiteral("E"), c.empresaDaMascara}, {QStringLiteral("M"), mascara}}));
        abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) { EXPECT_EQ(d.edtContainer->editMask(), c.esperada); });
        // Frees the billing window and clears the pointer, so that the next case starts from a new
        // window and not from one opened under the previous mask.
        janela->free();
        janela = nullptr;
    }
}

TEST_F(DetalheRomaneioTest, ASealedLoadOpensLockedWithTheReopenButton) {
    abreDetalhe(5102, [](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
        // Accepts either way of locking the field: the expectation fails only if it is both
        // enabled and writable.
        EXPECT_FALSE(d.edtContainer->isEnabled() && !d.edtContainer->isReadOnly());
    });
}

TEST_F(DetalheRomaneioTest, ClosingRefusesADivergentQuantityNamingTheExpectedOne) {
    parametros({{QStringLiteral("CONSISTE_EXPED_PESO_LIQUIDO"), 1}});
    // With 10 kg net per unit, 105 kg make 10.5 units, which the closing expects as 11. The loop
    // below types 11 for the four items, and the next step turns one of them into 12.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET PESO_LIQUIDO = 10 WHERE SEQUENCIAL_PRODUTO IN (7002, 7003, 7004)"));
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        for (int item : {81081, 81082, 81091, 81092}) digitaItem(d, item, {{"QUANTIDADE_PESO", 105.0}, {"QUANTIDADE_EXPEDIDO", 11.0}});
        digitaItem(d, 81082, {{"QUANTIDADE_EXPEDIDO", 12.0}});
        d.MainTable->fieldByName("NUMERO_LACRE").setValue(QStringLiteral("0045990"));
        // The confirmation comes first and the checks run after it, so the two dialogs are queued
        // in this order.
        dialogs.expect(QStringLiteral("Deseja fechar o Romaneio? "), ui::mrYes);
        dialogs.expect(QStringLiteral("Atenção! Quantidade x Peso divergente. Pedido: 31008, Produto 20045 - Costela bovina em tiras. "
                                      "Quantidade Prevista 11 quantidade informada 12"))
            .type(ui::mtError);
        click(d, QStringLiteral("btnEncerrar"));
        // The refusal must leave the release date empty in the open row as well; the button's
        // caption would otherwise offer to reopen a load that was not closed.
        EXPECT_TRUE(d.MainTable->fieldByName("DATA_LIBERACAO_FATURAMENTO").isNull());
        EXPECT_EQ(d.btnEncerrar->text(), QStringLiteral("&Fechar Romaneio"));

        digitaItem(d, 81082, {{"QUANTIDADE_EXPEDIDO", 11.0}});
        dialogs.expect(QStringLiteral("Deseja fechar o Romaneio? "), ui::mrYes);
        click(d, QStringLiteral("btnEncerrar"));
        EXPECT_EQ(d.btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
    });
    // The detail was left without saving, so the release date and the seal were stored by the
    // closing itself.
    EXPECT_FALSE(valor(QStringLiteral("SELECT DATA_LIBERACAO_FATURAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5105")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_LACRE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5105")).toString(),
              QStringLiteral("0045990"));
    // Closing also marks the items as shipped, the four of both orders and not just the one
    // corrected last.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (8108, 8109) AND EXPEDIDO = 1")).toInt(), 4);
}

TEST_F(DetalheRomaneioTest, ClosingWithoutSealOrWeightIsRefused) {
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        // Nothing is filled in yet, and only the seal is complained about: it is checked before
        // the weights, and one refusal ends the attempt.
        dialogs.expect(QStringLiteral("Deseja fechar o Romaneio? "), ui::mrYes);
        dialogs.expect(QStringLiteral("Atenção! É necessário informar o número do lacre!")).type(ui::mtError);
        click(d, QStringLiteral("btnEncerrar"));
        d.MainTable->fieldByName("NUMERO_LACRE").setValue(QStringLiteral("0045990"));
        dialogs.expect(QStringLiteral("Deseja fechar o Romaneio? "), ui::mrYes);
        // With the seal given, the check goes on to the items. 81081 comes weighed from the demo
        // data, so the first one named is product 20045, item 81082.
        dialogs.expect(QStringLiteral("Atenção! Informe o Peso para o Produto 20045 - Costela bovina em tiras")).type(ui::mtError);
        click(d, QStringLiteral("btnEncerrar"));
    });
    EXPECT_TRUE(valor(QStringLiteral("SELECT DATA_LIBERACAO_FATURAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5105")).isNull());
}

TEST_F(DetalheRomaneioTest, AMissingItemIsStoredCancelledAndRestoredOnReopen) {
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        // Only the missing item is marked; it gets no weight or quantity. The other three are
        // filled in, as an unmarked item without weight would stop the closing.
        digitaItem(d, 81081, {{"CANCELADO", 1}});
        EXPECT_EQ(d.Q_Item_Pedido.fieldByName("ROTULO").asString(), QStringLiteral("CANCELADO"));
        for (int item : {81082, 81091, 81092}) digitaItem(d, item, {{"QUANTIDADE_PESO", 50.0}, {"QUANTIDADE_EXPEDIDO", 5.0}});
        d.MainTable->fieldByName("NUMERO_LACRE").setValue(QStringLiteral("0045991"));
        dialogs.expect(QStringLiteral("Deseja fechar o Romaneio? "), ui::mrYes);
        click(d, QStringLiteral("btnEncerrar"));
        // A missing item counts as dealt with: it is stored as shipped, 1, but with quantity 0 and
        // its label, so it does not hold back the closing.
        EXPECT_EQ(valor(QStringLiteral("SELECT ROTULO || '/' || EXPEDIDO || '/' || QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO "
                                       " WHERE SEQUENCIAL_ITEM_PEDIDO = 81081")).toString(),
                  QStringLiteral("CANCELADO/1/0"));
        EXPECT_TRUE(d.gridItens->column(QStringLiteral("colQuantidade"))->readOnly());

        // The same button closes and reopens; which of the two it does follows from the load's
        // state, as its caption shows.
        dialogs.expect(QStringLiteral("Deseja reabrir o romaneio? "), ui::mrYes);
        click(d, QStringLiteral("btnEncerrar"));
        EXPECT_EQ(d.btnEncerrar->text(), QStringLiteral("&Fechar Romaneio"));
    });
    // Reopening brings back the ordered quantity of 250, which the cancelling had overwritten with
    // 0. NVL turns the removed label into a dash, so that its absence shows in the text compared.
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(ROTULO, '-') || '/' || EXPEDIDO || '/' || QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO "
                                   " WHERE SEQUENCIAL_ITEM_PEDIDO = 81081")).toString(),
              QStringLiteral("-/0/250"));
    // Seal and releasing user go away with the reopening, so the next closing has to ask for a
    // seal again.
    EXPECT_TRUE(valor(QStringLiteral("SELECT NUMERO_LACRE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5105")).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT USUARIO_LIBERACAO_FATURAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5105")).isNull());
}

TEST_F(DetalheRomaneioTest, ReopeningABilledLoadIsRefusedAndChangesNothing) {
    // Seals the load directly in the table, with seal, user and date together, as a closing would
    // leave it, without going through the closing checks.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = '0045992', USUARIO_LIBERACAO_FATURAMENTO = 'FATURAMENTO', "
                           " DATA_LIBERACAO_FATURAMENTO = SYSDATE WHERE SEQUENCIAL_ROMANEIO = 5105"));
    // Only order 8109 gets a billing date here; one billed order is enough to keep the whole load
    // closed.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET DATA_FATURAMENTO = TRUNC(SYSDATE) WHERE SEQUENCIAL_PEDIDO = 8109"));
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_EQ(d.btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
        // The clerk is asked first and refused afterwards, so both dialogs are due although
        // nothing changes.
        dialogs.expect(QStringLiteral("Deseja reabrir o romaneio? "), ui::mrYes);
        dialogs.expect(QStringLiteral("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!")).type(ui::mtError);
        click(d, QStringLiteral("btnEncerrar"));
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_LACRE").asString(), QStringLiteral("0045992"));
        EXPECT_EQ(d.btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio"));
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_LACRE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5105")).toString(),
              QStringLiteral("0045992"));
}

TEST_F(DetalheRomaneioTest, AnItemAboveTheOrderLimitIsRefusedAndALowerValueIsNotChecked) {
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        // Order 8108 already holds 301.2 kg × 69.90; 2000 kg of ribs × 32.50 passes 60,000.00.
        ASSERT_TRUE(d.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81082));
        d.Q_Item_Pedido.edit();
        d.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").setValue(2000.0);
        d.Q_Item_Pedido.fieldByName("QUANTIDADE_EXPEDIDO").setValue(100.0);
        // 301.2 × 69.90 is 21,053.88 and 2000 × 32.50 is 65,000.00, together 86,053.88 against a
        // limit of 60,000.00.
        dialogs.expect(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
        EXPECT_ANY_THROW(d.Q_Item_Pedido.post());
        // A refused post leaves the row in edit, so the clerk can correct it without typing
        // everything again; the next lines rely on this and do not call edit.
        EXPECT_EQ(d.Q_Item_Pedido.state(), db::State::Edit);
        // 1000 × 32.50 plus the 21,053.88 already there makes 53,553.88, which is within the
        // limit.
        d.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").setValue(1000.0);
        d.Q_Item_Pedido.post();
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toDouble(), 1000.0);
        // The gross weight is worked out on posting: 100 units at 0.1 kg of packaging add 10 kg to
        // the 1000 kg net.
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO_BRUTO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toDouble(), 1010.0);
        // Without any limit left a lower value still posts: no check runs.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 1 WHERE CODIGO_CLIENTE = 2001"));
        // 900 kg are still worth 29,250.00, far above a limit of 1. The post goes through because
        // the value falls from that of 1000 kg; the limit is looked at only when it rises.
        digitaItem(d, 81082, {{"QUANTIDADE_PESO", 900.0}});
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toDouble(), 900.0);
    });
}

TEST_F(DetalheRomaneioTest, ADayLimitCountsTheCustomersOtherOrdersOfTheDay) {
    // Customer 2003 limits by day (40,000.00); another order of today takes 39,000.00.
    // The kind of limit is the one of the load's first order's customer.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D' WHERE CODIGO_CLIENTE = 2001"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, CODIGO_CLIENTE, "
                           " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (8199, 10, 31099, 'A', 2003, 1201, TRUNC(SYSDATE))"));
    // 1200 kg at 32.50 make the 39,000.00 and leave 1,000.00 of the day's 40,000.00.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                           " TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (81991, 8199, 7003, 1200, 'P', 32.5, 0)"));
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_TRUE(d.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81091));
        d.Q_Item_Pedido.edit();
        // 150 boxes where 120 were ordered: 552.00 more than the order held.
        d.Q_Item_Pedido.fieldByName("QUANTIDADE_EXPEDIDO").setValue(150.0);
        d.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").setValue(1500.0);
        dialogs.expect(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        // The 552.00 alone would fit into the 1,000.00 left. The refusal therefore needs more than
        // the difference to be counted together with the other order.
        EXPECT_ANY_THROW(d.Q_Item_Pedido.post());
        // The refused row is still in edit; cancelling it lets the window be left without another
        // attempt to post.
        d.Q_Item_Pedido.cancel();
    });
}

TEST_F(DetalheRomaneioTest, CteOrderChecksRunInOrder) {
    struct Caso {
        const char* nome;
        const char* preparo;
        QVariant pedido;
        const char* mensagem;
    };
    // The cases build on each other and have to stay in this order. Each update changes only what
    // it names, so the cancelled case still needs the issuer 3001 set by the one before, and the
    // last two still need status A.
    const Caso casos[] = {
        {"nao cadastrado", nullptr, 999, "Atenção! Pedido CT-e não cadastrado."},
        {"outro emitente", "UPDATE ZELTA_FIS.CTE_PEDIDO SET ID_ENTIDADE_EMITENTE = 2001", 1,
         "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."},
        {"fechado", "UPDATE ZELTA_FIS.CTE_PEDIDO SET ID_ENTIDADE_EMITENTE = 3001, SITUACAO = 'F'", 1,
         "Atenção! O Pedido CT-e informado já está Fechado."},
        {"cancelado", "UPDATE ZELTA_FIS.CTE_PEDIDO SET SITUACAO = 'C'", 1, "Atenção! O Pedido CT-e informado foi Cancelado."},
        {"sem saldo", "UPDATE ZELTA_FIS.CTE_PEDIDO SET SITUACAO = 'A', QUANTIDADE_VIAGENS = 0", 1,
         "Atenção! O Saldo do Pedido CT-e deve ser maior que zero."},
        {"valido", "UPDATE ZELTA_FIS.CTE_PEDIDO SET QUANTIDADE_VIAGENS = 5", 1, nullptr},
    };
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            if (c.preparo) db.exec(QString::fromLatin1(c.preparo));
            // Sets the field and calls the exit handler directly, so the exception it throws
            // reaches the expectation instead of the event loop.
            d.MainTable->fieldByName("ID_CTE_PEDIDO").setValue(c.pedido);
            // A case without a message is the one accepted: the handler must return normally.
            if (c.mensagem) {
                dialogs.expect(QString::fromUtf8(c.mensagem));
                EXPECT_ANY_THROW(d.edtPedidoCTeExit());
            } else {
                EXPECT_NO_THROW(d.edtPedidoCTeExit());
            }
            // Verifying inside the loop ties a dialog that did not come to its own case, instead
            // of leaving it queued for the next one.
            dialogs.verify();
        }
    });
}

TEST_F(DetalheRomaneioTest, WeightImportStopsBeforeAnyInsertWhenAFileIsMissing) {
    QTemporaryDir pasta;
    {
        core::UserSettings ajustes;
        ajustes.openKey(QStringLiteral("\\Software\\Quorvane\\Romaneio"), true);
        ajustes.writeString(QStringLiteral("PastaArquivosPeso"), pasta.path());
    }
    // The file is looked for under the order's key, padded to six digits: 8108 becomes 008108.EXP.
    // Only this one is written, so the search fails on the load's second order.
    QFile arquivo(pasta.filePath(QStringLiteral("008108.EXP")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(linha("008108", "00000000", "000", "4510", "0012,345"));
    arquivo.close();
    const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE")).toInt();
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::PastaArquivosPeso(), pasta.path());
        // The check box is what enables the button, which starts disabled.
        d.cbImportarPesos->click();
        EXPECT_TRUE(d.btnImportarPesos->isEnabled());
        dialogs.expect(QStringLiteral("Arquivo: (008109.EXP) para importação não Encontrado!!!")).type(ui::mtError);
        click(d, QStringLiteral("btnImportarPesos"));
        EXPECT_EQ(d.lblImportacao->text(), QStringLiteral("Erro na Busca de Arquivos..."));
    });
    // The file of 8108 was there and readable, yet nothing was added for it: the files are looked
    // for first, and one missing file stops the whole import.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE")).toInt(), antes);
}

TEST_F(DetalheRomaneioTest, WeightImportWritesTheBoxesAndAFileThatFailsWritesNothingForItsOrder) {
    QTemporaryDir pasta;
    {
        core::UserSettings ajustes;
        ajustes.openKey(QStringLiteral("\\Software\\Quorvane\\Romaneio"), true);
        ajustes.writeString(QStringLiteral("PastaArquivosPeso"), pasta.path());
    }
    // The file object ends with each call, which flushes and closes the file, so the content is on
    // disk before the window reads it.
    const auto escreve = [&pasta](const char* nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    // The weighing system knows the products by four digits.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET CODIGO_PRODUTO = '4510' WHERE SEQUENCIAL_PRODUTO = 7003"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET CODIGO_PRODUTO = '3012' WHERE SEQUENCIAL_PRODUTO = 7004"));
    // Two boxes of the same product, 12.345 kg and 10.500 kg; their sum is checked as the item's
    // weight at the end.
    escreve("008108.EXP", linha("008108", "00000000", "000", "4510", "0012,345") + linha("008108", "12345678", "901", "4510", "0010,500"));
    // The second weight has a letter in it. The first line alone could have been imported, which
    // is what makes it a test of all or nothing.
    escreve("008109.EXP", linha("008109", "00000000", "000", "3012", "0010,000") + linha("008109", "00000000", "000", "3012", "00x0,000"));
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.cbImportarPesos->click();
        // The message must name the file and the line, so that the clerk can find the bad weight;
        // the rest of its text is left open.
        dialogs.expectMatch(QStringLiteral(".*008109\\.EXP, linha 2.*"));
        click(d, QStringLiteral("btnImportarPesos"));
    });
    // Not even the good first line of 008109.EXP is kept. Order 8108 keeps its boxes, as the next
    // checks show, so each order is written on its own.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO I "
                                   " WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = 8109")).toInt(), 0);
    // The query returns both boxes of the item and the scalar takes the first, so the ordering by
    // key makes this the box of the file's first line.
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_CAIXA FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 81082 "
                                   " ORDER BY ID_ITEM_PEDIDO_LOTE")).toString(),
              QStringLiteral("94510001234"));
    // 12.345 + 10.500 = 22.845: the item's weight is the sum of its imported boxes.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toDouble(),
                     22.845);
}

TEST_F(DetalheRomaneioTest, ObterPesoTakesTheWeighingsNetWeight) {
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_TRUE(d.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81082));
        click(d, QStringLiteral("btnObterPeso"));
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").asFloat(), 6786.0);
        // The button only fills in the open row. Cancelling drops the weight, so the two refusals
        // below start from an item without it.
        d.Q_Item_Pedido.cancel();
        d.MainTable->fieldByName("ID_PESAGEM").clear();
        dialogs.expect(QStringLiteral("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. "
                                      "Por favor verifique!"))
            .type(ui::mtError);
        click(d, QStringLiteral("btnObterPeso"));
        d.MainTable->fieldByName("ID_PESAGEM").setValue(999999);
        dialogs.expect(QStringLiteral("Atenção: A Pesagem informada não foi localizada. Por favor verifique!")).type(ui::mtError);
        click(d, QStringLiteral("btnObterPeso"));
        // A weighing that is not found must not leave the 6786 kg of the earlier one on the item.
        EXPECT_NE(d.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").asFloat(), 6786.0);
    });
}

// A load without freight modality takes the first modality the company's
// NF-e version offers, whatever it is, and the choice offers only those.
TEST_F(DetalheRomaneioTest, ALoadWithoutModalityTakesTheFirstOfTheOfferedList) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = NULL WHERE SEQUENCIAL_ROMANEIO = 5105"));
    // With modality 0 gone, the first one offered is 1. A default fixed at 0 would show up here as
    // a modality that is not in the list.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE = 0"));
    abreDetalhe(5105, [](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").asInteger(), 1);
        EXPECT_EQ(d.Q_ModalidadePadrao.recordCount(), 5);
        // The radio group has to agree with the row; otherwise the clerk would see no choice
        // although one is about to be saved.
        EXPECT_EQ(d.rgModalidadeFrete->value(), QStringLiteral("1"));
    });
    // A load that has one keeps it.
    abreDetalhe(5102, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").value(),
                  valor(QStringLiteral("SELECT CODIGO_MODALIDADE_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102")));
    });
}

// The replicated credit: the history refresh is tried three times, a second
// apart, then the last history serves.
TEST_F(DetalheRomaneioTest, ReplicatedCreditRetriesTheHistoryRefreshThreeTimes) {
    parametros({{QStringLiteral("UTILIZA_LIMITE_CREDITO_RPL"), 1}});
    int chamadas = 0;
    // Starts switched off, because opening the window already refreshes the credit once. The
    // failure is turned on inside the window, where the wait has been replaced.
    bool falhar = false;
    db::oracompat::Routine falha;
    falha.name = QStringLiteral("ZELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");
    falha.kind = db::oracompat::Routine::Procedure;
    falha.params = {{QStringLiteral("P_CODIGO_CLIENTE"), db::ParamDirection::In, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)},
                    {QStringLiteral("P_ATUALIZOU"), db::ParamDirection::InOut, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)},
                    {QStringLiteral("P_EMPRESA_LOCAL"), db::ParamDirection::In, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
    // While working, the routine reports success through its second argument, P_ATUALIZOU. Only
    // failing calls are counted, so the refresh done on opening does not add to the number
    // checked.
    falha.body = [&chamadas, &falhar](db::oracompat::RoutineCall& call) -> QVariant {
        if (!falhar) {
            call.args[1] = 1;
            return QVariant();
        }
        ++chamadas;
        throw db::DatabaseError(QStringLiteral("ORA-02068: following severe error from MASTER"));
    };
    db.routines().add(falha);
    // The history row to fall back on, dated yesterday. Its total of 120,000.00 differs from the
    // 150,000.00 the window shows without replication, so the label tells which source was used.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, "
                           " DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_TOTAL, VALOR_DEBITO_FINANCEIRO, VALOR_DEBITO_PEDIDOS, "
                           " VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) "
                           "VALUES (1, 2001, TRUNC(SYSDATE) - 1, 120000, 40000, 15000, 25000, 80000, 'LIMITE ATUALIZADO', 1)"));
    QList<int> esperas;
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        // Records the waits instead of sleeping, which saves the three seconds and makes their
        // number and length something to check.
        d.Espera = [&esperas](int ms) { esperas << ms; };
        falhar = true;
        // The opening has already set this flag; left as it is, the call below would return
        // without trying.
        d.vExecutouAtualizacaoLimiteCredCliente = false;
        d.AtualizaCreditoCliente();
        // The third failure is followed by a wait too: three failed calls, three waits.
        EXPECT_EQ(esperas, (QList<int>{1000, 1000, 1000}));
        // The flag is set even though no attempt succeeded, so a database that is out of reach
        // does not cost the clerk the same three seconds again on each item.
        EXPECT_TRUE(d.vExecutouAtualizacaoLimiteCredCliente);
        EXPECT_EQ(d.lblCredito[0]->text(), QStringLiteral("120.000,00"));
        // Once refreshed in this opening it is not tried again.
        const int antes = chamadas;
        d.AtualizaCreditoCliente();
        EXPECT_EQ(chamadas, antes);
    });
    EXPECT_EQ(chamadas, 3);
}

TEST_F(DetalheRomaneioTest, AFailedLimitReadRefusesThePostInsteadOfCountingAsNoLimit) {
    // Stands in for the function that reads the credit limit. It answers normally while the window
    // opens and fails once the flag is set, which puts the error into the post and not into the
    // opening.
    db::oracompat::Routine falha;
    falha.name = QStringLiteral("ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO");
    falha.kind = db::oracompat::Routine::Function;
    falha.params = {{QStringLiteral("P_CLIENTE"), db::ParamDirection::In, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
    falha.returnType = db::oracompat::SqlType::number(15, 2);
    bool falhar = false;
    falha.body = [&falhar](db::oracompat::RoutineCall&) -> QVariant {
        if (falhar) throw db::DatabaseError(QStringLiteral("ORA-01013: user requested cancel of current operation"));
        return 150000.0;
    };
    db.routines().add(falha);
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_TRUE(d.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81082));
        falhar = true;
        d.Q_Item_Pedido.edit();
        d.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").setValue(500.0);
        // The error has to stop the post. If it were swallowed and read as no limit, the 500 kg
        // would be stored unchecked.
        EXPECT_ANY_THROW(d.Q_Item_Pedido.post());
        d.Q_Item_Pedido.cancel();
        // The function answers again before the window is closed, so that leaving it is not
        // disturbed by the error.
        falhar = false;
    });
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toDouble(), 0.0);
}

TEST_F(DetalheRomaneioTest, OpeningPrefillsUntypedItemsFromTheOrdersWhenTheCompanyAsks) {
    parametros({{QStringLiteral("IMPORTA_PESOS_PEDIDO"), 1}});
    // Nothing is done inside the window: opening it is what fills in the items, and the values are
    // still there after leaving without saving.
    abreDetalhe(5105, [](TF_Faturamento_Detalhe_Romaneio&) {});
    // Units: net weight × ordered quantity; weight items: the ordered weight, one "unit".
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO || '/' || QUANTIDADE_EXPEDIDO || '/' || EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                   " WHERE SEQUENCIAL_ITEM_PEDIDO = 81091")).toString(),
              QStringLiteral("1200/120/1"));
    // Item 81082 is sold by weight, so its 400 kg are taken as ordered and the count is a single
    // unit.
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO || '/' || QUANTIDADE_EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                   " WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toString(),
              QStringLiteral("400/1"));
    // One unit brings 0.1 kg of packaging: 400 + 0.1.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO_BRUTO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toDouble(),
                     400.1);
    // An item already weighed keeps its weight.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81081")).toDouble(), 301.2);
}

TEST_F(DetalheRomaneioTest, AVehicleBringsItsCrewAndPlateToALoadWithout) {
    abreDetalhe(5101, [](TF_Faturamento_Detalhe_Romaneio& d) {
        typeInto(d, QStringLiteral("DBEdit8"), QStringLiteral("401"));
        // Typing into the next field takes the focus away from the vehicle, and it is on leaving
        // the field that the vehicle is looked up.
        typeInto(d, QStringLiteral("DBEdit4"), QStringLiteral("0"));
        // The description is plate and vehicle together, kept to 30 characters, which is why the
        // expected text stops inside a word.
        EXPECT_EQ(d.MainTable->fieldByName("VEICULO_DESCRICAO").asString(), QStringLiteral("QAB1C23 - Caminhão baú frigorí"));
        EXPECT_EQ(d.MainTable->fieldByName("MOTORISTA_NOME").asString(), QStringLiteral("Carlos Eduardo Ramos"));
        EXPECT_EQ(d.MainTable->fieldByName("ENTREGADOR_NOME").asString(), QStringLiteral("Marcos Vinícius Arruda"));
        EXPECT_EQ(d.MainTable->fieldByName("PLACA_VEICULO").asString(), QStringLiteral("QAB1C23"));
    });
}

TEST_F(DetalheRomaneioTest, TheCarrierSearchWritesTheChosenCodeAndRunsItsExitHandler) {
    abreDetalhe(5101, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        // The search opens inside the call to Pesquisa, so its callback is queued first. The row
        // is found by the column title shown in the grid.
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& dlg) {
            auto& f = static_cast<TF_PesquisaGlobal2&>(dlg);
            ASSERT_TRUE(f.Query.locate(QStringLiteral("Código"), 301));
            click(f, QStringLiteral("B_OK"));
        });
        // The control passed in decides which search opens and which field receives the code.
        d.Pesquisa(d.DBEdit3);
        EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 301);
        // The search only hands back the code. The name being there shows that the field's exit
        // handler ran afterwards, as if the code had been typed.
        EXPECT_EQ(d.MainTable->fieldByName("RAZAO_SOCIAL").asString(), QStringLiteral("Transportes Pantanal Ltda"));
        // Cancelling the CT-e order search clears the order.
        d.MainTable->fieldByName("ID_CTE_PEDIDO").setValue(1);
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& dlg) { click(dlg, QStringLiteral("B_Cancela")); });
        d.Pesquisa(d.edtPedidoCTe);
        EXPECT_TRUE(d.MainTable->fieldByName("ID_CTE_PEDIDO").isNull());
    });
}

TEST_F(DetalheRomaneioTest, CertificatesAreWrittenAtOnceAndAnEmptyOneIsNoRow) {
    parametros({{QStringLiteral("UTILIZA_CONTROLE_CSN"), 1}});
    // Counts the stored rows and not those in the grid, so that it can show after each click
    // whether the certificate was written.
    const auto certificados = [this] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO_CERTIFICADO WHERE SEQUENCIAL_ROMANEIO = 5105")).toInt();
    };
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1->setActivePage(d.tsCertificado);
        ASSERT_TRUE(d.gridCertificado->isVisible());
        EXPECT_FALSE(d.btnModificaCertificado->isEnabled());
        // Deleting from an empty list is answered with a message; the button stays usable while
        // the one for changing is disabled.
        dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"));
        click(d, QStringLiteral("btnExcluiCertificado"));
        click(d, QStringLiteral("btnAdicionaCertificado"));
        d.Q_Certificado.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").setValue(QStringLiteral("CSN-2026/000871"));
        // Adding again posts the row being typed before it opens the next one, hence one stored
        // certificate while the second is still empty.
        click(d, QStringLiteral("btnAdicionaCertificado"));
        EXPECT_EQ(certificados(), 1);
        // The second row stays empty: adding again drops it.
        click(d, QStringLiteral("btnAdicionaCertificado"));
        d.Q_Certificado.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").setValue(QStringLiteral("CSN-2026/000872"));
        d.Q_Certificado.post();
        EXPECT_EQ(certificados(), 2);
        EXPECT_EQ(d.Q_Certificado.recordCount(), 2);
        // Deleting works on the current row, here the certificate posted last, and is written at
        // once without a question.
        click(d, QStringLiteral("btnExcluiCertificado"));
        EXPECT_EQ(certificados(), 1);
    });
    // The count holds after the window was left without saving: certificates do not wait for the
    // load to be saved.
    EXPECT_EQ(certificados(), 1);
}

TEST_F(DetalheRomaneioTest, TheTripDataTabFollowsTheCarrierAndChecksProductAndPostalCodes) {
    parametros({{QStringLiteral("PREENCHER_CEP_AUTOMATICAMENTE"), 1}, {QStringLiteral("TIPO_CARGA"), QStringLiteral("05")}});
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) "
                           "VALUES (901, '02013000', 'Carnes desossadas de bovino, frescas ou refrigeradas')"));
    // Ties product 7002, code 20031, to the classification just added, so that choosing the
    // product has a code to show in lblNCM.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 901 WHERE SEQUENCIAL_PRODUTO = 7002"));
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_TRUE(d.tsTransporte->tabVisible());
        // Defaults: the company's cargo type and the first customer's postal code as the destination.
        EXPECT_EQ(d.MainTable->fieldByName("TIPO_CARGA").asString(), QStringLiteral("05"));
        EXPECT_EQ(d.MainTable->fieldByName("CEP_FINAL").asString(), QStringLiteral("79002000"));
        d.PageControl1->setActivePage(d.tsTransporte);
        // The field takes the product's code; the exit handler finds its key, 7002, description
        // and classification. Typing the postal code next is what leaves this field.
        typeInto(d, QStringLiteral("edtProduto"), QStringLiteral("20031"));
        typeInto(d, QStringLiteral("edtCepInicial"), QStringLiteral("79108000"));
        EXPECT_EQ(d.MainTable->fieldByName("DESC_PRODUTO").asString(), QStringLiteral("Picanha bovina resfriada"));
        EXPECT_EQ(d.MainTable->fieldByName("SQ_PRODUTO_PREDOMINANTE").asInteger(), 7002);
        EXPECT_EQ(d.lblNCM->text(), QStringLiteral("02013000"));
        dialogs.expect(QStringLiteral("CEP Inexistente. Por Favor, verifique!")).type(ui::mtError);
        // Set on the row and checked by a direct call, so that the exception can be expected. The
        // unknown code is then cleared, and the refused value cannot be saved.
        d.MainTable->fieldByName("CEP_FINAL").setValue(QStringLiteral("01001000"));
        EXPECT_ANY_THROW(d.edtCepFinalExit());
        EXPECT_TRUE(d.MainTable->fieldByName("CEP_FINAL").isNull());
        dialogs.expect(QStringLiteral("Produto não encontrado. Por favor, verifique!")).type(ui::mtError);
        d.MainTable->fieldByName("CODIGO_PRODUTO").setValue(QStringLiteral("99999"));
        EXPECT_ANY_THROW(d.edtProdutoExit());
        // A refused product also takes back what the earlier one had shown, so the classification
        // of 20031 does not stay beside an empty code.
        EXPECT_EQ(d.lblNCM->text(), QStringLiteral("-"));
        EXPECT_TRUE(d.MainTable->fieldByName("CODIGO_PRODUTO").isNull());
    });
}

TEST_F(DetalheRomaneioTest, ALoadWithInvoicesOpensWithItsDataLockedAndNoClosing) {
    abreDetalhe(5103, [](TF_Faturamento_Detalhe_Romaneio& d) {
        // All three panels are locked as a whole. Unlike a load that is merely sealed, this one
        // cannot be reopened from here either, since the button itself is off.
        EXPECT_FALSE(d.Panel1->isEnabled());
        EXPECT_FALSE(d.Panel2->isEnabled());
        EXPECT_FALSE(d.Panel5->isEnabled());
        EXPECT_FALSE(d.btnEncerrar->isEnabled());
    });
}

TEST_F(DetalheRomaneioTest, TheSimplerUnreadItemsTabUpdatesTheItemAndRefusesAZeroQuantity) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        // The two tabs differ by one letter: tsPedidoSemLeitor is the simpler one, chosen here by
        // the company's line of business, and tsPedidosSemLeitor the full one. Just one of them is
        // shown.
        ASSERT_TRUE(d.tsPedidoSemLeitor->tabVisible());
        EXPECT_FALSE(d.tsPedidosSemLeitor->tabVisible());
        db::Query& q = d.Q_ItensSemLeitorCamdrel;
        EXPECT_EQ(q.recordCount(), 4);
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81082));
        EXPECT_EQ(q.fieldByName("DESCRICAO_TIPO_UNIDADE_MEDIDA").asString(), QStringLiteral("KG"));
        q.edit();
        q.fieldByName("PESO_BRUTO").setValue(25.0);
        dialogs.expect(QStringLiteral("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!")).type(ui::mtWarning);
        // A gross weight without a quantity is refused. The row stays in edit, so the quantity can
        // be added and posted without another call to edit.
        EXPECT_ANY_THROW(q.post());
        q.fieldByName("QUANTIDADE_EXPEDIDA").setValue(10.0);
        q.post();
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asInteger(), 81082) << "the grid stays on the item";
        // Ten units at 0.1 kg make 1.0 kg of packaging, which leaves 24 of the 25 kg gross as the
        // net weight read back below.
        EXPECT_DOUBLE_EQ(q.fieldByName("PESO_EMBALAGEM").asFloat(), 1.0);
        // Inserting is refused.
        EXPECT_ANY_THROW(q.append());
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO || '/' || QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_FATURAR || '/' || "
                                   "QUANTIDADE_PESO_BRUTO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toString(),
              QStringLiteral("24/10/10/25"));
    // Its other items are not shipped yet: the order is not.
    EXPECT_EQ(valor(QStringLiteral("SELECT EXPEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8108")).toInt(), 0);
}

// Seven boxes typed at 25.3 kg gross: 0.7 kg of packaging (7 x 0.1), 24.6 kg net, exactly.
TEST_F(DetalheRomaneioTest, TheSimplerUnreadItemsTabTakesThePackagingOffExactly) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    abreDetalhe(5105, [](TF_Faturamento_Detalhe_Romaneio& d) {
        db::Query& q = d.Q_ItensSemLeitorCamdrel;
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81082));
        q.edit();
        // Goes in as a decimal, since 25.3 and 0.1 have no exact binary form and a difference
        // taken in floating point could miss 24.6.
        q.fieldByName("PESO_BRUTO").setAsDecimal(core::Decimal::parse(QStringLiteral("25.3")));
        q.fieldByName("QUANTIDADE_EXPEDIDA").setAsDecimal(core::Decimal(7));
        q.post();
        EXPECT_EQ(q.fieldByName("PESO_EMBALAGEM").asDecimal(), core::Decimal::parse(QStringLiteral("0.7")));
    });
    // Comparing the text catches a trailing error that a comparison with tolerance would let pass.
    // The decimal comma is how the database writes numbers here.
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PESO || '/' || QUANTIDADE_PESO_BRUTO FROM ZELTA_VEN.ITEM_PEDIDO "
                                   " WHERE SEQUENCIAL_ITEM_PEDIDO = 81082")).toString(),
              QStringLiteral("24,6/25,3"));
}

TEST_F(DetalheRomaneioTest, CheckingEmFaltaZeroesTheItemAndWritesItAtOnceUncheckingRestoresIt) {
    parametros({{QStringLiteral("UTILIZA_SELO_FISCAL"), 1}});
    abreDetalhe(5105, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_TRUE(d.edtSeloNumero->isVisible());
        ASSERT_TRUE(d.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81081));
        d.Q_Item_Pedido.edit();
        d.Q_Item_Pedido.fieldByName("CANCELADO").setValue(1);
        // The item is posted by an event queued when the box changes and not within the assignment
        // itself; without this call the row would still be in edit.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Q_Item_Pedido.state(), db::State::Browse);
        EXPECT_EQ(valor(QStringLiteral("SELECT ROTULO || '/' || EXPEDIDO || '/' || QUANTIDADE || '/' || QUANTIDADE_PESO "
                                       "  FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81081")).toString(),
                  QStringLiteral("CANCELADO/1/0/0"));
        d.Q_Item_Pedido.edit();
        d.Q_Item_Pedido.fieldByName("CANCELADO").setValue(0);
        // Unchecking is also written through the event queue, so the table can be read only after
        // it has run.
        QCoreApplication::processEvents();
        // The ordered quantity is back; what is billed follows the shipped quantity the clerk types next.
        EXPECT_EQ(valor(QStringLiteral("SELECT NVL(ROTULO, '-') || '/' || EXPEDIDO || '/' || QUANTIDADE "
                                       "  FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81081")).toString(),
                  QStringLiteral("-/0/250"));
    });
}

// A second clerk, on a session of his own, writes the load's items while the
// first one has the load open.
class DetalheRomaneioDuasEstacoes : private ArquivoCompartilhado, public DetalheRomaneioTest {
protected:
    // Runs the same story on the shared file. ArquivoCompartilhado is again the first base,
    // because arquivo is needed to build the second.
    DetalheRomaneioDuasEstacoes() : DetalheRomaneioTest(arquivo.open()) {}
    // Executes on the other session, past the window under test, which does not learn of the
    // change until it writes.
    void outroExecuta(const char* sql) { outro->execute(QString::fromUtf8(sql)); }
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(DetalheRomaneioDuasEstacoes, TheUnreadItemsTabDoesNotWriteOverAnItemChangedOrRemovedMeanwhile) {
    struct Caso {
        const char* nome;
        const char* outroGrava;
        const QString& mensagem;
        const char* item; // QUANTIDADE_PESO/QUANTIDADE_EXPEDIDO/QUANTIDADE_PESO_BRUTO afterwards
    } casos[] = {
        {"pesado por outro",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 31.417, QUANTIDADE_EXPEDIDO = 12, "
         "QUANTIDADE_PESO_BRUTO = 32.617 WHERE SEQUENCIAL_ITEM_PEDIDO = 81082",
         db::UpdateSQL::kRegistroAlterado, "31,417/12/32,617"},
        {"excluído por outro", "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082",
         db::UpdateSQL::kRegistroExcluido, ""},
    };
    // Selects the simpler tab, whose query writes through its own update and is the one put to the
    // test here.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    // The case that deletes the item has to stay last, as the other one needs the row to be there.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
            db::Query& q = d.Q_ItensSemLeitorCamdrel;
            ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81082));
            // The moment is what counts: after the window has read the item and before it posts.
            // Earlier, the window would read the new values and there would be no conflict.
            outroExecuta(c.outroGrava);
            q.edit();
            q.fieldByName("PESO_BRUTO").setAsDecimal(core::Decimal::parse(QStringLiteral("25.3")));
            q.fieldByName("QUANTIDADE_EXPEDIDA").setAsDecimal(core::Decimal(7));
            // Catches the error to compare its text: a changed row and a deleted one must be told
            // apart, so expecting just any exception would not do.
            try {
                q.post();
                ADD_FAILURE() << "the post went through";
            } catch (const db::DatabaseError& e) {
                EXPECT_EQ(e.message(), c.mensagem);
            }
            // Drops the refused values, so the window can be left without posting them again.
            q.cancel();
        });
        // The other clerk's figures must stand untouched, 31.417 kg net and 32.617 kg gross, and a
        // deleted item must not come back.
        EXPECT_EQ(
            valor(QStringLiteral("SELECT QUANTIDADE_PESO || '/' || QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO_BRUTO "
                                 "  FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 81082"))
                .toString(),
            QString::fromUtf8(c.item));
        // The next case needs a window that reads the data anew.
        janela->free();
        janela = nullptr;
        runner.verify();
        dialogs.verify();
    }
}

// The transport page's lists read their rows through a join and defaults
// (NVL) the platform cannot trace: another clerk's contract value or
// voucher value is still not written over by a change of other columns.
TEST_F(DetalheRomaneioDuasEstacoes, FreightPaymentsAndTollVouchersDoNotWriteOverAnotherClerksChange) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
        " ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, CODIGO_BANCO, AGENCIA, CHAVE_PIX, "
        "VALOR_CONTRATO) "
        "VALUES (51, 5105, 1, 1, 2317.45, 1, '3345', 'frete@transportadora.com.br', 2317.45)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.ROMANEIO_VALE_PEDAGIO (ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, "
                       " FORNECEDOR_CNPJ, NUM_COMPROVANTE, RESPONSAVEL_CNPJ, VALOR) "
                       "VALUES (61, 5105, '11222333000181', '778812', '60701190000104', 87.35)"));
    // In each case the two clerks change different columns of one row: one the contract value and
    // the other the branch, for instance. Comparing just the changed columns would miss the
    // conflict.
    struct Caso {
        const char* nome;
        bool pagamento;
        const char* chave;
        int id;
        const char* outro;
        const char* campo;
        const char* valor;
    } casos[] = {
        {"contrato mudado por outro", true, "ID_ROMANEIO_PAGAMENTO_FRETE", 51,
         "UPDATE ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE SET VALOR_CONTRATO = 2401.17 WHERE ID_ROMANEIO_PAGAMENTO_FRETE = "
         "51",
         "AGENCIA", "3346"},
        {"vale mudado por outro", false, "ID_ROMANEIO_VALE_PEDAGIO", 61,
         "UPDATE ZELTA_FIS.ROMANEIO_VALE_PEDAGIO SET VALOR = 91.17 WHERE ID_ROMANEIO_VALE_PEDAGIO = 61",
         "NUM_COMPROVANTE", "778813"},
    };
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            db::Query& q = c.pagamento ? d.Q_PagamentoFrete : d.Q_CteValePedagio;
            ASSERT_TRUE(q.locate(QString::fromLatin1(c.chave), c.id));
            outroExecuta(c.outro);
            q.edit();
            q.fieldByName(c.campo).setValue(QString::fromLatin1(c.valor));
            // The post keeps the change in memory only; the row is written, and the conflict
            // found, by applyUpdates below.
            q.post();
            try {
                // The transaction lives inside the try block, so the exception leaves it before
                // commit is reached.
                db::Transaction t(q.database());
                q.applyUpdates();
                t.commit();
                ADD_FAILURE() << "the change went through";
            } catch (const db::DatabaseError& e) {
                EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
            }
            // Throws away the rejected change, which would otherwise still be pending when the
            // window is closed.
            q.cancelUpdates();
        }
    });
    // The first figure is the other clerk's, the second the old branch: the refused update wrote
    // no part of the row, not even the column nobody else had touched.
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR_CONTRATO || '/' || AGENCIA FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE "
                                   " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = 51"))
                  .toString(),
              QStringLiteral("2401,17/3345"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR || '/' || NUM_COMPROVANTE FROM ZELTA_FIS.ROMANEIO_VALE_PEDAGIO "
                                   " WHERE ID_ROMANEIO_VALE_PEDAGIO = 61"))
                  .toString(),
              QStringLiteral("91,17/778812"));
    runner.verify();
    dialogs.verify();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// What the load detail shows and locks when it opens, by the company's settings and the load.
struct CasoAbertura {
    // Also becomes the end of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* nome;
    const char* preparo;   // statements separated by ";"
    // Runs inside the opened detail, while the window is still on screen, so isVisible can be
    // relied on.
    std::function<void(TF_Faturamento_Detalhe_Romaneio&)> verifica;
};

class AberturaDetalhe : public DetalheRomaneioTest, public ::testing::WithParamInterface<CasoAbertura> {};

TEST_P(AberturaDetalhe, ShowsAndLocksByTheSettings) {
    const CasoAbertura& c = GetParam();
    // The text is cut at each semicolon, so a statement must not contain one inside a literal. The
    // statements run after the set-up and before the window opens, which is when the settings are
    // read.
    for (const QString& sql : QString::fromUtf8(c.preparo).split(u';', Qt::SkipEmptyParts)) db.exec(sql);
    abreDetalhe(5105, [&c](TF_Faturamento_Detalhe_Romaneio& d) { c.verifica(d); });
}

// Each case becomes a test of its own with a fresh fixture, so the settings changed by one do not
// carry over to the next. The last argument names the tests after the cases.
INSTANTIATE_TEST_SUITE_P(
    Passos, AberturaDetalhe,
    ::testing::Values(
        CasoAbertura{"SemIntegracaoCTeSemTipoOperacaoNemPedidoCTe", "",
                     [](TF_Faturamento_Detalhe_Romaneio& d) {
                         EXPECT_FALSE(d.DBEdit10->isVisible()) << "operation type";
                         EXPECT_FALSE(d.edtPedidoCTe->isVisible()) << "the carrier issues no CT-e";
                         EXPECT_FALSE(d.Panel5->isVisible()) << "no container";
                     }},
        CasoAbertura{"IntegracaoCTeETransportadoraQueEmite",
                     "UPDATE ZELTA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 10;"
                     "UPDATE ZELTA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1 WHERE CODIGO_TRANSPORTADORA = 301",
                     [](TF_Faturamento_Detalhe_Romaneio& d) {
                         // Two settings are needed together: the company's integration for the
                         // operation type and the carrier's own flag for the CT-e order.
                         EXPECT_TRUE(d.DBEdit10->isVisible());
                         EXPECT_TRUE(d.edtPedidoCTe->isVisible());
                     }},
        CasoAbertura{"ContainerDoPedidoVaiParaOPainel",
                     "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (51, 8108, 'MSCU7654321')",
                     [](TF_Faturamento_Detalhe_Romaneio& d) {
                         // The container is recorded for order 8108, not on the load. Opening the
                         // load finds it through its orders, shows the panel and fills in the
                         // number.
                         EXPECT_TRUE(d.Panel5->isVisible());
                         EXPECT_EQ(d.MainTable->fieldByName("NUMERO_CONTAINER").asString(),
                                   QStringLiteral("MSCU7654321"));
                     }},
        CasoAbertura{"PlacaPedidaNaExpedicaoComPesagem",
                     "UPDATE ZELTA_VEN.PARAMETROS SET SOLICITA_PLACA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 10",
                     [](TF_Faturamento_Detalhe_Romaneio& d) {
                         // When the plate is asked for at dispatch, the weighing is locked
                         // together with plate and state; the next case shows it free with the
                         // setting off.
                         EXPECT_FALSE(d.DBEdit5->isEnabled()) << "weighing";
                         EXPECT_FALSE(d.DBEdit1->isEnabled()) << "plate";
                         EXPECT_FALSE(d.DBEdit2->isEnabled()) << "state";
                     }},
        CasoAbertura{"PlacaLivreNaExpedicao", "UPDATE ZELTA_VEN.PARAMETROS SET SOLICITA_PLACA_EXPEDICAO = 0 WHERE CODIGO_EMPRESA = 10",
                     [](TF_Faturamento_Detalhe_Romaneio& d) { EXPECT_TRUE(d.DBEdit5->isEnabled()) << "weighing"; }},
        CasoAbertura{"EmpresaForaDoBrasilSemMascaraDePlaca",
                     "INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (5861, 586, 'Paraguai');"
                     "UPDATE ZELTA_FIS.EMPRESA SET ID_PAIS = 5861 WHERE CODIGO_EMPRESA = 10",
                     [](TF_Faturamento_Detalhe_Romaneio& d) {
                         // Only the company's country was changed and no export order was added,
                         // so the flag follows from the country alone.
                         EXPECT_TRUE(d.v_pedido_exportacao) << "plates typed as they are";
                     }}),
    [](const auto& info) { return std::string(info.param.nome); });

// "Transporte" > "Vale Pedágio": a voucher without its responsible is refused,
// one without type saves; deleting a freight payment takes its components and
// instalments with it.
TEST_F(DetalheRomaneioTest, TollVouchersAndFreightPaymentsOfTheTransportPage) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
                           " ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, CODIGO_BANCO, AGENCIA, CHAVE_PIX, VALOR_CONTRATO) "
                           "VALUES (51, 5105, 1, 1, 2317.45, 1, '3345', 'frete@transportadora.com.br', 2317.45)"));
    // A component and an instalment are hung under payment 51 so that deleting it has dependent
    // rows to remove.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
                           " TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (1, 51, 1, 2317.45)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, "
                           " DATA_VENCIMENTO, VALOR_PARCELA) VALUES (1, 51, TRUNC(SYSDATE) + 30, 2317.45)"));
    // Gives count and sum as one text; NVL makes an empty table read 0/0, as SUM over no rows is
    // null.
    const auto vales = [this] {
        return valor(QStringLiteral("SELECT COUNT(*) || '/' || NVL(SUM(VALOR), 0) FROM ZELTA_FIS.ROMANEIO_VALE_PEDAGIO "
                                    " WHERE SEQUENCIAL_ROMANEIO = 5105")).toString();
    };
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_TRUE(d.tsTransporte->tabVisible());
        d.PageControl1->setActivePage(d.tsTransporte);
        d.pcTransporte->setActivePage(d.tsValePedagio);
        EXPECT_EQ(d.Q_PagamentoFrete.recordCount(), 1);
        EXPECT_EQ(d.Q_PagamentoFrete.fieldByName("DESC_PAGAMENTO").asString(), QStringLiteral("Pagamento a Prazo"));
        runner.expectForm<TF_Faturamento_Detalhe_RomaneioValePedagio>([&](TF_Faturamento_Detalhe_RomaneioValePedagio& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Detalhes CT-e Vale Pedagio"));
            EXPECT_EQ(v.Q_TipoValePedagio.recordCount(), 3);
            // The voucher window edits the current row of the detail's own query, so the values
            // are set through d and saved through v.
            db::Query& q = d.Q_CteValePedagio;
            q.fieldByName("FORNECEDOR_CNPJ").setValue(QStringLiteral("11222333000181"));
            q.fieldByName("NUM_COMPROVANTE").setValue(QStringLiteral("778812"));
            q.fieldByName("VALOR").setValue(QVariant::fromValue(core::Decimal::parse(QStringLiteral("87.35"))));
            // The responsible is still missing. The type is missing too and stays so for the save
            // that works, which shows that the message does not concern it.
            dialogs.expect(QStringLiteral("Todos os campos são de preenchimento obrigatório")).type(ui::mtError);
            ui::performClick(v.B_Grava);
            dialogs.verify();
            EXPECT_EQ(vales(), QStringLiteral("0/0"));
            q.fieldByName("RESPONSAVEL_CNPJ").setValue(QStringLiteral("60701190000104"));
            ui::performClick(v.B_Grava);
            // Covers both ways the window may behave after saving, closed by itself or still open.
            if (v.isVisible()) ui::performClick(v.B_Sair);
        });
        click(d, QStringLiteral("btnInserirValePedagio"));
        // Read while the detail is still open: the voucher was stored by its own window and did
        // not wait for the load to be saved.
        EXPECT_EQ(vales(), QStringLiteral("1/87,35"));
        EXPECT_EQ(d.Q_CteValePedagio.recordCount(), 1);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_ValePedagio.png")));

        d.pcTransporte->setActivePage(d.tsPagamentoFrete);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_PagamentoFrete.png")));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        click(d, QStringLiteral("B_ExcluiPagFrete"));
        dialogs.verify();
        EXPECT_EQ(d.Q_PagamentoFrete.recordCount(), 0);
        // With the last payment gone there is nothing left to delete, and the button must not stay
        // enabled on an empty list.
        EXPECT_FALSE(d.B_ExcluiPagFrete->isEnabled());
    });
    // Adds up the rows of three whole tables, so a single component or instalment left behind
    // makes the result differ from 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE) + "
                                   " (SELECT COUNT(*) FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE) + "
                                   " (SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO) FROM DUAL")).toInt(), 0);
}

// A payment typed through its dialog: the checks before saving, a component
// added under it, and the close refused until the components add up to the
// contract to the cent.
TEST_F(DetalheRomaneioTest, AFreightPaymentIsTypedWithItsComponentsAndClosesOnlyWhenTheyAddUp) {
    // Builds the amounts from text as exact decimals, because the closing rule below turns on
    // single cents.
    const auto dec = [](const char* v) { return QVariant::fromValue(core::Decimal::parse(QString::fromLatin1(v))); };
    const QString componentes = QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
    // Adds one component of type 1 with the value, through its dialog.
    const auto componente = [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p, const char* v) {
        // The component window writes into the payment window's query, so its row is filled
        // through p and saved through the dialog's own button.
        runner.expect(QStringLiteral("F_Faturamento_Detalhe_RomaneioCompPagFrete"), [&](QDialog& dlg) {
            auto& e = dynamic_cast<TF_DetailGrid5&>(dlg);
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Detalhes Componentes do Pagamento do Frete"));
            p.Q_ComponentesPagFrete.fieldByName("TIPO_COMPONENTE").setValue(1);
            p.Q_ComponentesPagFrete.fieldByName("VALOR_COMPONENTE").setValue(dec(v));
            ui::performClick(e.B_Grava);
            if (dlg.isVisible()) ui::performClick(e.B_Sair);
        });
        ui::performClick(p.B_AddComp);
        runner.verify();
    };
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1->setActivePage(d.tsTransporte);
        runner.expectForm<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>([&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            db::Query& q = d.Q_PagamentoFrete;
            EXPECT_EQ(q.fieldByName("VALOR_CONTRATO").asInteger(), 0);
            q.fieldByName("ID_RESPONSAVEL_PAGAMENTO").setValue(2001);
            q.fieldByName("TIPO_PAGAMENTO").setValue(0);
            q.fieldByName("VALOR_TOTAL_FRETE").setValue(dec("1000.00"));
            q.fieldByName("CODIGO_BANCO").setValue(1);
            q.fieldByName("AGENCIA").setValue(QStringLiteral("3345"));
            q.fieldByName("CNPJ_EPEF").setValue(QStringLiteral("11222333000181"));
            // Calls the exit handler that applies the rule between bank and institution: one
            // excludes the other, so filling in the CNPJ empties the bank and locks its field.
            p.edtCNPJExit();
            EXPECT_TRUE(q.fieldByName("CODIGO_BANCO").isNull()) << "the institution's CNPJ clears the bank";
            EXPECT_TRUE(p.edtBanco->isReadOnly());
            q.fieldByName("VALOR_CONTRATO").setValue(dec("1000.00"));
            dialogs.expect(QStringLiteral("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."))
                .type(ui::mtError);
            // Adding a component first saves the payment above it, since the component needs a
            // stored payment to refer to. That is why the payment's own checks run on this button.
            ui::performClick(p.B_AddComp);
            dialogs.verify();
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE")).toInt(), 0);
            q.fieldByName("CHAVE_PIX").setValue(QStringLiteral("11222333000181"));
            componente(p, "600.00");
            componente(p, "399.98");
            // Two components were added, yet there is one payment: the second addition reused the
            // row that the first had saved.
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE SEQUENCIAL_ROMANEIO = 5105")).toInt(), 1);
            EXPECT_EQ(p.Q_ComponentesPagFrete.recordCount(), 2);
            // 600.00 + 399.98 = 999.98, two cents short of the contract, and the window has to
            // stay open.
            dialogs.expect(componentes).type(ui::mtError);
            ui::performClick(p.B_Sair);
            dialogs.verify();
            ASSERT_TRUE(p.isVisible());
            // 999.99 against 1,000.00: one cent apart, which passes.
            componente(p, "0.01");
            EXPECT_TRUE(salvaArtefato(p, QStringLiteral("TF_Faturamento_Detalhe_RomaneioPagamentoFrete.png")));
            // With the sums accepted, leaving goes on to the usual question about unsaved changes,
            // which is answered with Yes here.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrYes);
            ui::performClick(p.B_Sair);
            EXPECT_FALSE(p.isVisible());
        });
        click(d, QStringLiteral("B_AddPagFrete"));
        EXPECT_EQ(d.Q_PagamentoFrete.recordCount(), 1);
    });
    // The components are stored as typed; the missing cent is tolerated and not added to any of
    // them.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || '/' || SUM(VALOR_COMPONENTE) FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE")).toString(),
              QStringLiteral("3/999,99"));
}

// The voucher list shows both CNPJs in the CNPJ mask while the rows keep the
// digits; the voucher number is typed in upper case.
TEST_F(DetalheRomaneioTest, VoucherCnpjsShowMaskedAndItsTextIsTypedInUpperCase) {
    // Brings the freight payment and the two vouchers of load 5105; the script must run before the
    // window reads them.
    carregaDemo(db, QStringLiteral("75_pagamento_frete_romaneio.sql"));
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1->setActivePage(d.tsTransporte);
        d.pcTransporte->setActivePage(d.tsValePedagio);
        ASSERT_EQ(d.Q_CteValePedagio.recordCount(), 2);
        // Asks the grid for the text it paints in the first row, which can differ from the field's
        // value.
        const auto celula = [&](const char* coluna) {
            return d.gridValePedagio->displayText(0, d.gridValePedagio->column(QString::fromLatin1(coluna)));
        };
        EXPECT_EQ(celula("colFornecedor"), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(celula("colResponsavel"), QStringLiteral("60.701.190/0001-04"));
        EXPECT_EQ(celula("colComprovante"), QStringLiteral("778812"));
        // The mask belongs to the grid's display. The field still gives the fourteen digits, so
        // what is saved or searched for has no dots or slashes in it.
        EXPECT_EQ(d.Q_CteValePedagio.fieldByName("FORNECEDOR_CNPJ").text(), QStringLiteral("11222333000181"));

        runner.expectForm<TF_Faturamento_Detalhe_RomaneioValePedagio>([&](TF_Faturamento_Detalhe_RomaneioValePedagio& v) {
            showActive(v);
            // Typed in lower case on purpose; the control turns it into capitals while typing, and
            // the count at the end finds it stored that way.
            typeInto(v, QStringLiteral("edtNumComprovante"), QStringLiteral("vp-77a9"));
            EXPECT_EQ(v.edtNumComprovante->text(), QStringLiteral("VP-77A9"));
            ui::performClick(v.B_Grava);
            if (v.isVisible()) ui::performClick(v.B_Sair);
        });
        click(d, QStringLiteral("btnAlterarValePedagio"));
        runner.verify();
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_VALE_PEDAGIO WHERE NUM_COMPROVANTE = 'VP-77A9'")).toInt(), 1);
}

// The instalment's due date: its calendar offers "Limpar" and "Hoje" only,
// and either writes the field at once.
TEST_F(DetalheRomaneioTest, TheInstalmentDateCalendarOffersOnlyClearAndToday) {
    carregaDemo(db, QStringLiteral("75_pagamento_frete_romaneio.sql"));
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.PageControl1->setActivePage(d.tsTransporte);
        runner.expectForm<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>([&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            ASSERT_GT(p.Q_InformacoesPagPrazo.recordCount(), 0);
            runner.expect(QStringLiteral("F_Faturamento_Detalhe_RomaneioInfoPagPrazo"), [&](QDialog& dlg) {
                // Found by its object name, because the instalment window is known here only as a
                // QDialog.
                auto* data = dlg.findChild<ui::DBDateEdit*>(QStringLiteral("edtDataVencimento"));
                ASSERT_NE(data, nullptr);
                showActive(dlg);
                db::Field& vencimento = p.Q_InformacoesPagPrazo.fieldByName("DATA_VENCIMENTO");
                // Has to be called while the calendar is open: the buttons belong to its popup,
                // which is reached through the calendar's parent.
                const auto botoes = [&] {
                    QStringList nomes;
                    for (QPushButton* b : data->calendar()->parentWidget()->findChildren<QPushButton*>()) nomes << b->text();
                    return nomes;
                };
                data->showCalendar();
                ASSERT_NE(data->calendar(), nullptr);
                EXPECT_EQ(botoes(), (QStringList{QStringLiteral("Limpar"), QStringLiteral("Hoje")}));
                ui::performClick(data->calendar()->parentWidget()->findChild<QPushButton*>(QStringLiteral("btnLimpar")));
                // Choosing a button closes the popup, so it has to be opened again before the
                // other one can be tried.
                EXPECT_EQ(data->calendar(), nullptr);
                // Checked before anything is posted: the button writes straight into the field,
                // without waiting for the focus to leave the control.
                EXPECT_TRUE(vencimento.isNull());
                data->showCalendar();
                ui::performClick(data->calendar()->parentWidget()->findChild<QPushButton*>(QStringLiteral("btnHoje")));
                EXPECT_EQ(vencimento.asDateTime().date(), QDate::currentDate());
                auto& e = dynamic_cast<TF_DetailGrid5&>(dlg);
                // Cancels the edited instalment, so that leaving does not bring up the question
                // about saving.
                e.Cancela();
                ui::performClick(e.B_Sair);
            });
            ui::performClick(p.B_ModPrazo);
            runner.verify();
            ui::performClick(p.B_Sair);
        });
        click(d, QStringLiteral("B_ModPagFrete"));
    });
}

// The demo's payment of load 5105 is one the dialog lets close.
TEST_F(DetalheRomaneioTest, TheDemoFreightPaymentAddsUpAndListsItsVouchers) {
    carregaDemo(db, QStringLiteral("75_pagamento_frete_romaneio.sql"));
    // Set before the window opens, so that the voucher fields take their mask from the
    // configuration.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET MASCARA_CNPJ = '99.999.999/9999-99;0;_'"));
    abreDetalhe(5105, [&](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.Q_CteValePedagio.fieldByName("FORNECEDOR_CNPJ").editMask(), QStringLiteral("99.999.999/9999-99;0;_"));
        d.PageControl1->setActivePage(d.tsTransporte);
        ASSERT_EQ(d.Q_PagamentoFrete.recordCount(), 1);
        db::Query& q = d.Q_PagamentoFrete;
        // Asks the closing rule directly, with the figures of the stored payment, and expects no
        // complaint; the payment window does not have to be opened for it.
        EXPECT_EQ(VerificaFechamentoPagamento(q.fieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").asFloat(), q.fieldByName("TIPO_PAGAMENTO").asInteger(),
                                              core::Decimal::fromVariant(q.fieldByName("VALOR_CONTRATO").value()),
                                              core::Decimal::fromVariant(q.fieldByName("VALOR_ADIANTAMENTO").value())),
                  QString());
        EXPECT_EQ(d.Q_CteValePedagio.recordCount(), 2);
        EXPECT_TRUE(d.B_ModPagFrete->isEnabled());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_PagamentoFrete_Demo.png")));
    });
}

} // namespace
} // namespace zelta::test
