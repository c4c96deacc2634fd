/*
 * Drives the invoice generation window against a test database holding the demo data and checks
 * both what the window shows and what reaches the tables. Each test starts from a freshly loaded
 * load 5190, changes rows where a special case is needed, opens the window, and queues the dialogs
 * and forms it expects before clicking, because those run inside the click. Saved notes, items and
 * boxes are then read back with SQL and compared as joined text. The last tests add a second
 * database session that plays another clerk working on the same load.
 */
#include "invoices/U_Gera_Nota_Saida.h"

#include "billing/U_Nota_Faturada.h"

#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "frame/U_ZELTA.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Artefatos.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace zelta::test {
namespace {

using distribuicao::TF_Gera_Nota_Saida;
using distribuicao::TF_Gera_Nota_Saida_Produto;

// The whole demo story, as the host loads it, with the session on company 10.
void carregaHistoria(TestDatabase& db) {
    // Sorting by name fixes the order in which the scripts run, so a script that needs rows from
    // another one has to sort after it.
    const QStringList arquivos = QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& a : arquivos) carregaDemo(db, a);
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
}

// Owns the window of one test and carries the steps the tests share. A test that builds its window
// without `abre()` must still store it in `janela`, or `TearDown` will not release it.
class GeraNota : public LibraryTest {
protected:
    GeraNota() = default;
    // Lets a derived fixture supply the session that `db` works on; the default constructor leaves
    // that choice to the base.
    explicit GeraNota(std::unique_ptr<db::oracompat::EmbeddedConnection> s) : LibraryTest(std::move(s)) {}
    void SetUp() override {
        // The rows and the session's company are in place before the base set-up runs, and so
        // before a test opens a window that reads them.
        carregaHistoria(db);
        LibraryTest::SetUp();
    }
    void TearDown() override {
        if (janela) {
            // Dropping the handler first keeps the closing rules out of the teardown. Some tests
            // end with the window still open and an invoice on the load, where closing would ask
            // "Deseja Sair?" with no answer queued.
            janela->onClose = nullptr;
            janela->free();
        }
        LibraryTest::TearDown();
    }
    TF_Gera_Nota_Saida& abre() {
        // Created without a parent, so the fixture's pointer is what keeps track of it. Rows a
        // test changes to influence the opening state must be changed before this call.
        janela = new TF_Gera_Nota_Saida(nullptr, distribuicao::CargaDoRomaneio(5190, QDate::currentDate()));
        janela->show();
        return *janela;
    }
    // "&Gerar Nota" for the customer shown, then the product dialog on `codigo`
    // with `quantidade` (the proposed one when empty) and `acao` before saving.
    // The demo's customer may have been billed today already: the clerk goes on.
    void esperaNotaDoDia(TF_Gera_Nota_Saida& g) {
        // Looks the answer up instead of assuming it, since the question appears only when a note
        // exists. The query does not filter on SITUACAO, so a cancelled note of today counts too.
        // It reads the customer from `Edit2`, which must therefore hold the final code before this
        // is called.
        if (db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = :C "
                                    "   AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"),
                     params({{"C", g.Edit2->text()}}))
                .toInt() > 0)
            dialogs.expect(QStringLiteral("Já existe Nota para o cliente nesta data! Deseja continuar?"), ui::mrYes);
    }
    // A refused save shows `recusa` and the dialog is then left without saving.
    void geraComItem(TF_Gera_Nota_Saida& g, const char* codigo, const char* quantidade = nullptr,
                     std::function<void(TF_Gera_Nota_Saida_Produto&)> acao = {}, const char* recusa = nullptr,
                     ui::MsgDlgType tipo = ui::mtError) {
        esperaNotaDoDia(g);
        // Queued in the order the user meets them: the refusal when saving, then the question
        // about unsaved changes when the still open dialog is closed. Answering No to the second
        // one discards the item.
        if (recusa) {
            dialogs.expect(QString::fromUtf8(recusa)).type(tipo);
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        }
        // Captures by copy, so the handler does not depend on this method's parameters. The form
        // is handled during the click on `b_executa` below, which returns only after the product
        // dialog is done.
        runner.expectForm<TF_Gera_Nota_Saida_Produto>([=](TF_Gera_Nota_Saida_Produto& p) {
            p.MainTable->fieldByName("CODIGO_PRODUTO").setAsString(QString::fromLatin1(codigo));
            // Setting the field from code does not move the focus, so the exit handler is called
            // by hand. It has to come before the quantity is set, because leaving the product code
            // is what fills in the proposed quantity and price.
            p.DBEdit1Exit();
            if (quantidade) p.MainTable->fieldByName("QUANTIDADE").setAsString(QString::fromLatin1(quantidade));
            // Runs after the proposal and any quantity given, but before the save. An action that
            // has to happen after the item is saved cannot use this hook.
            if (acao) acao(p);
            ui::performClick(p.B_Grava);
            // A refused save leaves the dialog open; closing it here lets the click on `b_executa`
            // return.
            if (p.isVisible()) p.close();
        });
        ui::performClick(g.b_executa);
        dialogs.verify();
        runner.verify();
    }
    // Gives one line of the form "379.86|379.86|74.33|72.03|G": products, total, gross weight, net
    // weight, status. It reads the table and not the window, so it shows what was really stored.
    QString nota(double seq) {
        return render(db.rows(QStringLiteral("SELECT TOTAL_PRODUTOS, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, SITUACAO "
                                             "  FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                              params({{"N", seq}})));
    }
    // Lists the boxes claimed by an item, joined with ";". A box counts only if it is both linked
    // to the item and marked as distributed, so a freed box drops out and an item without boxes
    // gives an empty string. The ordering keeps the text stable for comparison.
    QString caixas(double item) {
        return render(db.rows(QStringLiteral("SELECT ID_ITEM_PEDIDO_LOTE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE "
                                             " WHERE ID_ITEM_SAIDA_PRODUTO = :I AND DISTRIBUIDO = 1 ORDER BY 1"),
                              params({{"I", item}})));
    }
    // Null until a test opens a window. Code that frees it in the middle of a test must set it
    // back to null, or `TearDown` would free it again.
    TF_Gera_Nota_Saida* janela = nullptr;
};

TEST_F(GeraNota, OpensOnTheHandDistributedLoadWithItsProductsAndFirstOrder) {
    TF_Gera_Nota_Saida& g = abre();
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Gera Nota Fiscal"));
    EXPECT_EQ(g.Q_Pedido.rowCount(), 2);
    QStringList produtos;
    for (g.Q_Item_Pedido.first(); !g.Q_Item_Pedido.eof(); g.Q_Item_Pedido.next())
        produtos << g.Q_Item_Pedido.fieldByName("CODIGO_PRODUTO").asString() + QLatin1Char('=') +
                        g.Q_Item_Pedido.fieldByName("QUANTIDADE").asString();
    // The loop leaves the cursor past the last row; this puts it back on the first product before
    // the window is examined further.
    g.Q_Item_Pedido.first();
    // The sequence of the rows is checked along with the quantities: the codes are not in numeric
    // order, so sorting the query differently would fail here.
    EXPECT_EQ(produtos.join(QLatin1Char(' ')), QStringLiteral("20045=4 20090=2 20031=6"));
    EXPECT_EQ(g.Edit2->text(), QStringLiteral("2001"));
    EXPECT_EQ(g.Label4->text(), QStringLiteral("Bom Preço"));
    EXPECT_EQ(g.Edit3->text(), QStringLiteral("5201"));
    EXPECT_EQ(g.Label7->text(), QStringLiteral("Venda de produção"));
    EXPECT_TRUE(g.CheckBoxPauta->isChecked());
    EXPECT_FALSE(g.CheckBoxPauta->isEnabled()) << "a hand-distributed load always takes the pauta";
    EXPECT_TRUE(g.b_executa->isEnabled());
    EXPECT_FALSE(g.SpeedButton1->isEnabled());
    EXPECT_FALSE(g.SpeedButton2->isEnabled());
    EXPECT_FALSE(g.SpeedButton3->isEnabled());
    // Both orders have agent 3101 and both rows are expected, so the list is not reduced to
    // distinct agents.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 3101")).toInt(), 2)
        << "each order's agent, for the customer search";
    EXPECT_TRUE(salvaArtefato(g, QStringLiteral("gera_nota_distribuicao.png")));
}

TEST_F(GeraNota, ALoadWithoutOrdersCannotGenerate) {
    // Moves the orders to another load before the window opens, leaving 5190 in place but empty.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5191 WHERE SEQUENCIAL_ROMANEIO = 5190"));
    TF_Gera_Nota_Saida& g = abre();
    EXPECT_FALSE(g.b_executa->isEnabled());
}

TEST_F(GeraNota, GenerateRefusesBadParametersBlockedCustomersAndUncheckedMerchants) {
    TF_Gera_Nota_Saida& g = abre();
    // Counts notes on the load, to prove that the refusals stop before a note is inserted and not
    // merely before an item is.
    const auto notas = [&] {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5190")).toInt();
    };
    g.Edit3->clear();
    dialogs.expect(QStringLiteral("É necessário digitar os parâmetros corretamente! ")).type(ui::mtError);
    ui::performClick(g.b_executa);
    // Made valid again so that the next refusal can come only from the customer code, which is not
    // a number. Both faults share one message, so they have to be tried one at a time.
    g.Edit3->setText(QStringLiteral("5201"));
    g.Edit2->setText(QStringLiteral("20x1"));
    dialogs.expect(QStringLiteral("É necessário digitar os parâmetros corretamente! ")).type(ui::mtError);
    ui::performClick(g.b_executa);

    // Blocked, released, blocked again on the same day: the later row counts.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                           "VALUES (90001, 2002, TRUNC(SYSDATE) - 3, 'B')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                           "VALUES (90002, 2002, TRUNC(SYSDATE), 'D')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                           "VALUES (90003, 2002, TRUNC(SYSDATE), 'B')"));
    g.Edit2->setText(QStringLiteral("2002"));
    dialogs.expect(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!")).type(ui::mtError);
    ui::performClick(g.b_executa);

    // Switched on only after the blocked customer was tried, so that refusal cannot be confused
    // with the missing Sintegra check.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CONSULTA_SINTEGRA_MARCHANT = 1 WHERE CODIGO_EMPRESA = 10"));
    g.Edit2->setText(QStringLiteral("2001"));
    // A check of another order does not count.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ANEXO_CLIENTE (ID_ANEXO_CLIENTE, CODIGO_CLIENTE, DATA, OBSERVACAO) "
                           "VALUES (1, 2001, SYSDATE, 'CONSULTA SINTEGRA HABILITADO - PEDIDO:00008191')"));
    dialogs.expect(QStringLiteral("Cliente sem consulta no Sintegra para este Pedido!")).type(ui::mtError);
    ui::performClick(g.b_executa);
    // Covers all four refusals so far: two for bad parameters, one for the block, one for the
    // check of the wrong order.
    dialogs.verify();
    EXPECT_EQ(notas(), 0);

    // Differs from the earlier attachment only in the order number at the end, 8190 in place of
    // 8191. That alone turns the refusal into a generated note, so the text of OBSERVACAO must
    // name the order being billed.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ANEXO_CLIENTE (ID_ANEXO_CLIENTE, CODIGO_CLIENTE, DATA, OBSERVACAO) "
                           "VALUES (2, 2001, SYSDATE, 'CONSULTA SINTEGRA HABILITADO - PEDIDO:00008190')"));
    geraComItem(g, "20031", "1");
    EXPECT_EQ(notas(), 1);
}

TEST_F(GeraNota, AKitTakesTheBoxesOfItsChildrenAndTheInvoiceItsWeightsAndTotals) {
    TF_Gera_Nota_Saida& g = abre();
    QString proposta;
    // Passing no quantity keeps the one the dialog proposes. The lambda records the proposal
    // before the save; capturing by reference works because it runs before `geraComItem` returns.
    geraComItem(g, "20090", nullptr, [&](TF_Gera_Nota_Saida_Produto& p) {
        proposta = p.MainTable->fieldByName("QUANTIDADE").asDecimal().toString() + QLatin1Char('|') +
                   p.MainTable->fieldByName("VALOR_UNITARIO").asDecimal().toString() + QLatin1Char('|') +
                   p.MainTable->fieldByName("TIPO_UNIDADE_MEDIDA").asString();
    });
    EXPECT_EQ(proposta, QStringLiteral("2|189.93|U")) << "the kit's balance at the pauta price";
    // These stop the test at once, because the lines below read the note's number and the current
    // item row.
    ASSERT_GT(g.nota_saida, 0);
    ASSERT_EQ(g.Q_Item_Saida.rowCount(), 1);
    const double item = g.Q_Item_Saida.fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat();
    // One picanha box and two rib boxes per kit, the first free ones.
    EXPECT_EQ(caixas(item), QStringLiteral("19001;19002;19012;19013;19015;19016"));
    // The kit is sold by unit ("U"), so its 72.03 kg are recorded but do not enter the price.
    // Products sold by weight behave differently, as the rib and picanha tests show.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_UNITARIO_PAUTA, "
                                            " CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO "
                                            " WHERE ID_ITEM_SAIDA_PRODUTO = :I"),
                             params({{"I", item}}))),
              QStringLiteral("2|72.03|189.93|189.93|000|U"));
    // 189.93 x 2; gross 74.33 less 2.30 of packaging.
    EXPECT_EQ(nota(g.nota_saida), QStringLiteral("379.86|379.86|74.33|72.03|G"));
    EXPECT_TRUE(g.SpeedButton3->isEnabled());
    // The label uses a decimal comma, whereas the values read from the table are rendered with a
    // point.
    EXPECT_TRUE(g.LabelTotais->text().contains(QStringLiteral("379,86"))) << g.LabelTotais->text().toStdString();
    EXPECT_TRUE(salvaArtefato(g, QStringLiteral("gera_nota_distribuicao_kit.png")));
}

TEST_F(GeraNota, OnALoadNotDistributedAnItemTakesTheBoxesOfItsOwnOrderItem) {
    // Has to precede the opening, since the window takes its mode from the load. The same request
    // for two boxes of 20045 gets 19012 and 19013 on the hand-distributed load, which makes the
    // boxes below proof of the other rule.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'M' WHERE SEQUENCIAL_ROMANEIO = 5190"));
    TF_Gera_Nota_Saida& g = abre();
    EXPECT_TRUE(g.CheckBoxPauta->isEnabled());
    EXPECT_EQ(g.Q_Item_Pedido.rowCount(), 3) << "one row per order item";
    geraComItem(g, "20045", "2");
    ASSERT_EQ(g.Q_Item_Saida.rowCount(), 1);
    // The ribs of order 8191, not those packed in the kits.
    EXPECT_EQ(caixas(g.Q_Item_Saida.fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat()), QStringLiteral("19021;19022"));
}

// Calls the numbering function directly, without a window. Company 95 gets its own parameters and
// notes here, so the expected numbers depend on the three rows inserted below and not on the
// company 10 story.
TEST_F(GeraNota, NumberingFollowsTheEnvironmentAndTheCategory) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, ESPECIE, SERIE) VALUES (95, 'NFe', '3')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL, "
                           " SERIE, ESPECIE) VALUES (9501, 'VENDA', 0, NULL, NULL)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL, "
                           " SERIE, ESPECIE) VALUES (9502, 'ROMANEIO', 1, 'D', 'ND')"));
    // One existing note per range. The next number is counted within species and series: 1207 of
    // NFe/3 leads to 1208 and 17 of ND/D to 18, although 1207 is the highest number of the
    // company.
    for (const char* linha : {"9001, 95, 340, 'NF', 'U'", "9002, 95, 17, 'ND', 'D'", "9003, 95, 1207, 'NFe', '3'"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE) "
                               "VALUES (%1)")
                    .arg(QString::fromLatin1(linha)));
    const struct {
        double categoria;
        int nfe, ambiente, formulario;
        // Provisional number, note number, species and series. The provisional number is 540 in
        // every case; in the last two it also serves as the note number, because no separate range
        // applies.
        const char* esperado;
    } casos[] = {
        {9501, 1, 1, 0, "540|1208|NFe|3"},  // production: the company's NF-e range
        {9502, 1, 1, 0, "540|18|ND|D"},     // production, no fiscal validity: the category's range
        {9501, 1, 2, 0, "540|540|NF|U"},    // homologation: the paper number
        {9501, 0, 1, 1, "540|540|NF|-"},    // no NF-e, the form controlled
    };
    for (const auto& c : casos) {
        // A setting in a table and not an argument, so it must be written before each call;
        // otherwise the value of the previous case would still apply.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :F"), params({{"F", c.formulario}}));
        const distribuicao::NumeroNota n = distribuicao::NumeraNota(95, c.categoria, c.nfe, c.ambiente);
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4").arg(n.provisorio).arg(n.nota).arg(n.especie, n.serie),
                  QString::fromLatin1(c.esperado))
            << c.categoria << "/" << c.nfe << "/" << c.ambiente;
    }
}

TEST_F(GeraNota, AQuantityAboveTheBalanceIsRefusedAndClaimsNothing) {
    TF_Gera_Nota_Saida& g = abre();
    // The two orders together leave a balance of 4 for this product, so 5 is the smallest quantity
    // refused. This refusal is an information message, unlike the default error type of the
    // helper.
    geraComItem(g, "20045", "5", {}, "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 4",
                ui::mtInformation);
    EXPECT_EQ(g.Q_Item_Saida.rowCount(), 0);
    // Checks the boxes of all three order items of the load, so a claim made before the refusal
    // would show wherever it landed.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 "
                                      "   AND SEQUENCIAL_ITEM_PEDIDO IN (81901, 81902, 81911)")).toInt(), 0);
}

TEST_F(GeraNota, RemoveFreesTheBoxesAndRecomputesTheInvoice) {
    TF_Gera_Nota_Saida& g = abre();
    geraComItem(g, "20045", "2");
    ASSERT_EQ(g.Q_Item_Saida.rowCount(), 1);
    // Read before the removal, because the row that holds it is gone afterwards and the freed
    // boxes are looked up by this number.
    const double item = g.Q_Item_Saida.fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat();
    // Two rib boxes: 12.27 + 12.41 gross, 0.80 packaging; 23.88 kg at 29.85.
    EXPECT_EQ(nota(g.nota_saida), QStringLiteral("712.82|712.82|24.68|23.88|G"));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    ui::performClick(g.SpeedButton2);
    dialogs.verify();
    EXPECT_EQ(g.Q_Item_Saida.rowCount(), 0);
    EXPECT_EQ(caixas(item), QString());
    // The note itself survives with status G and zero values; removing the last item does not
    // delete it.
    EXPECT_EQ(nota(g.nota_saida), QStringLiteral("0|0|0|0|G")) << "totals and weights follow the removal";
    EXPECT_FALSE(g.SpeedButton3->isEnabled());
    // The same boxes are free for the next item.
    runner.expectForm<TF_Gera_Nota_Saida_Produto>([](TF_Gera_Nota_Saida_Produto& p) {
        p.MainTable->fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("20045"));
        p.DBEdit1Exit();
        p.MainTable->fieldByName("QUANTIDADE").setAsString(QStringLiteral("2"));
        ui::performClick(p.B_Grava);
    });
    // Adds an item to the note already open, so the question about a second note on the same day
    // is not queued. Getting 19012 and 19013 again shows that the removal returned exactly the
    // boxes first taken.
    ui::performClick(g.SpeedButton1);
    runner.verify();
    EXPECT_EQ(caixas(g.Q_Item_Saida.fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat()), QStringLiteral("19012;19013"));
}

TEST_F(GeraNota, NovaNotaComputesTaxesAndStartsTheNextInvoice) {
    TF_Gera_Nota_Saida& g = abre();
    geraComItem(g, "20031", "3");
    // Kept aside because the next click resets the window's number to 0, while the taxed note
    // still has to be looked up.
    const double primeira = g.nota_saida;
    ui::performClick(g.SpeedButton3);
    // The window is ready for another customer: no current note, customer cleared, operation code
    // 5201 kept. Adding items is disabled until a new note is generated.
    EXPECT_EQ(g.nota_saida, 0);
    EXPECT_TRUE(g.Edit2->text().isEmpty());
    EXPECT_EQ(g.Edit3->text(), QStringLiteral("5201"));
    EXPECT_TRUE(g.b_executa->isEnabled());
    EXPECT_FALSE(g.SpeedButton1->isEnabled());
    // TRIBUTACAO priced the weighed item by its weight.
    EXPECT_EQ(db.value(QStringLiteral("SELECT TOTAL_PRODUTOS FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                       params({{"N", primeira}}))
                  .toString(),
              QStringLiteral("2289.71"));  // (12.87 + 12.43 + 13.06 - 1.05) kg x 61.37 = 37.31 x 61.37
}

TEST_F(GeraNota, DetalhesTellsBillingTheLoadIsDistributedAndShowsItsBilledInvoices) {
    bool distribuido = false;
    distribuicao::CargaFaturamento carga = distribuicao::CargaDoRomaneio(5190, QDate::currentDate());
    // The callback must be in the load before the window is constructed with it, which is why this
    // test does not use `abre()`.
    carga.marcaDistribuido = [&distribuido] { distribuido = true; };
    janela = new TF_Gera_Nota_Saida(nullptr, carga);
    janela->show();
    TF_Gera_Nota_Saida& g = *janela;
    geraComItem(g, "20031", "1");
    // Starts at 0 so that 5190 below can come only from the form that was opened.
    double romaneio = 0;
    runner.expectForm<TF_Nota_Faturada>([&](TF_Nota_Faturada& n) {
        romaneio = n.romaneio;
        n.close();
    });
    ui::performClick(g.b_Detalhe);
    runner.verify();
    EXPECT_TRUE(distribuido);
    EXPECT_EQ(romaneio, 5190);
    // The taxes ran on the invoice: one box of picanha, 12.52 kg at 61.37.
    EXPECT_EQ(db.value(QStringLiteral("SELECT TOTAL_PRODUTOS FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                       params({{"N", g.nota_saida}}))
                  .toString(),
              QStringLiteral("768.35"));
}

// The fiscal seal's number, digit and series are one thing: all shown where
// the company uses seals, none where it does not (no empty "Díg."/"Serie").
TEST_F(GeraNota, TheBilledInvoicesShowTheSealsThreeColumnsTogether) {
    TF_Gera_Nota_Saida& g = abre();
    geraComItem(g, "20031", "1");
    // The same window and the same note serve both rounds, so the setting has to be read again
    // each time the billed invoices are opened.
    for (const int usa : {0, 1}) {
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = %1").arg(usa).toUtf8().constData());
        runner.expectForm<TF_Nota_Faturada>([&](TF_Nota_Faturada& n) {
            for (const char* coluna : {"colSeloFiscal", "colSeloDigito", "colSeloSerie"}) {
                ui::GridColumn* c = n.DBGrid1->column(QString::fromLatin1(coluna));
                // A missing column gives a null pointer, which the visibility check below would
                // dereference.
                ASSERT_NE(c, nullptr) << coluna;
                EXPECT_EQ(c->visible(), usa == 1) << coluna << " com selo " << usa;
            }
            n.close();
        });
        ui::performClick(g.b_Detalhe);
        runner.verify();
    }
}

TEST_F(GeraNota, ClosingWithOnlyEmptyInvoicesDeletesThemAndUndoesTheBilling) {
    TF_Gera_Nota_Saida& g = abre();
    esperaNotaDoDia(g);
    // The clerk leaves the product dialog without a product.
    runner.expectForm<TF_Gera_Nota_Saida_Produto>([](TF_Gera_Nota_Saida_Produto& p) { p.close(); });
    ui::performClick(g.b_executa);
    runner.verify();
    // The note is inserted before the product dialog opens, so leaving that dialog without a
    // product still leaves an empty note behind. This is the state the closing has to clear up.
    ASSERT_GT(g.nota_saida, 0);
    dialogs.expect(QStringLiteral("Deseja Sair?"), ui::mrYes).type(ui::mtConfirmation);
    g.close();
    dialogs.verify();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5190")).toInt(), 0);
    // Both orders return to status A with no billing date, not just the one whose customer was on
    // the note.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SITUACAO, DATA_FATURAMENTO FROM ZELTA_VEN.PEDIDO "
                                            " WHERE SEQUENCIAL_ROMANEIO = 5190 ORDER BY 1"))),
              QStringLiteral("A|NULL;A|NULL"));
}

TEST_F(GeraNota, ClosingUntouchedAsksNothing) {
    TF_Gera_Nota_Saida& g = abre();
    g.close();
    // No question was queued, so nothing may be left waiting and none was needed to close.
    dialogs.verify();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5190")).toInt(), 0);
}

TEST_F(GeraNota, ClosingWithFewerInvoicesThanOrdersKeepsTheWindowOpen) {
    TF_Gera_Nota_Saida& g = abre();
    geraComItem(g, "20031", "2");
    dialogs.expect(QStringLiteral("Deseja Sair?"), ui::mrNo).type(ui::mtConfirmation);
    g.close();
    EXPECT_TRUE(g.isVisible()) << "No keeps the window";
    dialogs.expect(QStringLiteral("Deseja Sair?"), ui::mrYes).type(ui::mtConfirmation);
    // The count is compared only after the user confirms leaving: one note for two orders is
    // refused here, while the No above never reaches this message.
    dialogs.expect(QStringLiteral("Quantidade de Notas inferior à Quantidade de Pedidos! ")).type(ui::mtError);
    g.close();
    dialogs.verify();
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5190")).toInt(), 1);
    // Generating a single note marks both orders of the load as billed, and the refused closing
    // keeps them that way.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5190 AND SITUACAO = 'F'")).toInt(), 2);
}

// --- Two clerks on one load ------------------------------------------------------------------

class GeraNotaDuasEstacoes : private ArquivoCompartilhado, public GeraNota {
protected:
    GeraNotaDuasEstacoes() : GeraNota(arquivo.open()) {}
    // A member, so it opens after the bases are complete, with its own user name and number to
    // tell it apart from the window's session.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
    // The list is pasted into the statement as text, since one bound value cannot stand for a
    // whole IN list; pass numbers separated by commas. Item 88888 marks these boxes as the other
    // clerk's when the rows are read back.
    void distribuiNoOutro(const char* lotes) {
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = 88888 "
                                      " WHERE ID_ITEM_PEDIDO_LOTE IN (%1)").arg(QString::fromLatin1(lotes)));
    }
};

TEST_F(GeraNotaDuasEstacoes, BoxesAnotherClerkTookSinceTheyWereReadAreNeverClaimedTwice) {
    TF_Gera_Nota_Saida& g = abre();
    // Stands for boxes read while both were free. The other clerk takes 19022 only afterwards, so
    // the claim below works from an outdated list.
    const QList<double> lidas{19021, 19022};
    distribuiNoOutro("19022");
    {
        // In the fixture `db` is also the database object, but before `::` the language looks only
        // for namespaces and types, so this names the namespace.
        db::Query q(DataBaseName());
        // Ends with the block, before the rows are read. Box 19021 could be claimed and 19022
        // could not; the claim must hold for the whole list or leave nothing behind.
        db::Transaction transacao(q.database());
        EXPECT_THROW(distribuicao::MarcaLotesDistribuidos(lidas, 777), Exception);
    }
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_ITEM_PEDIDO_LOTE, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO FROM ZELTA_VEN.ITEM_PEDIDO_LOTE "
                                            " WHERE ID_ITEM_PEDIDO_LOTE IN (19021, 19022) ORDER BY 1"))),
              QStringLiteral("19021|0|NULL;19022|1|88888"))
        << "the refused claim took back the box it had marked";
    (void)g;
}

TEST_F(GeraNotaDuasEstacoes, TooFewFreeBoxesLeftRefuseTheItem) {
    TF_Gera_Nota_Saida& g = abre();
    // Takes seven boxes and leaves 19024 as the only free one. The quantity of 2 is still within
    // the order balance of 4, so the refusal comes from the boxes and has its own message.
    distribuiNoOutro("19021, 19022, 19023, 19012, 19013, 19015, 19016");
    geraComItem(g, "20045", "2", {}, "Restam apenas 1 caixa(s) livre(s) deste produto no romaneio; o item pede 2.");
    EXPECT_EQ(g.Q_Item_Saida.rowCount(), 0) << "the item is not saved";
    // 19016 belongs to the other clerk by now, so a count of 1 means that 19024 was not claimed by
    // the refused item.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE IN (19016, 19024) "
                                      "   AND DISTRIBUIDO = 0")).toInt(),
              1);
}

// The note's totals and weights follow its items only while it is still
// generated: one another clerk cancelled while the product dialog was open
// keeps what it had.
TEST_F(GeraNotaDuasEstacoes, TheTotalsLandOnlyOnTheNoteStillGenerated) {
    const struct {
        const char* caso;
        const char* outro; // committed by the other clerk while the dialog is open, on the note (%1); "" none
        const char* depois;
    } casos[] = {
        {"cancelada por outro depois do item", "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = %1",
         "0|0|0|0|C"},
        {"gerada", "", "379.86|379.86|74.33|72.03|G"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case needs a window of its own. It is released the way `TearDown` does it, and
        // cleared so that it is not freed twice.
        if (janela) {
            janela->onClose = nullptr;
            janela->free();
            janela = nullptr;
        }
        TF_Gera_Nota_Saida& g = abre();
        // The note of the first case stays in the table as cancelled and still counts for the
        // same-day question, so the second case may meet a dialog the first did not.
        esperaNotaDoDia(g);
        // Written out instead of using `geraComItem`, whose action runs before the save. Here the
        // other clerk must act after the item is stored and before the product dialog returns.
        runner.expectForm<TF_Gera_Nota_Saida_Produto>([&](TF_Gera_Nota_Saida_Produto& p) {
            p.MainTable->fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("20090"));
            p.DBEdit1Exit();
            ui::performClick(p.B_Grava);
            // The item is saved; the other clerk acts before the note's totals follow it.
            if (*c.outro) outro->execute(QString::fromLatin1(c.outro).arg(qint64(g.nota_saida)));
            if (p.isVisible()) p.close();
        });
        ui::performClick(g.b_executa);
        dialogs.verify();
        runner.verify();
        ASSERT_GT(g.nota_saida, 0);
        // The item is saved in both cases; only the totals depend on the note's status, 0 for the
        // cancelled one and 379.86 for the one still generated.
        EXPECT_EQ(g.Q_Item_Saida.rowCount(), 1);
        EXPECT_EQ(nota(g.nota_saida), QString::fromLatin1(c.depois));
        // The kit's boxes and balance back for the next case.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                               " WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT ID_ITEM_SAIDA_PRODUTO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO "
                               "   WHERE SEQUENCIAL_NOTA_SAIDA = :N)"),
                params({{"N", g.nota_saida}}));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                params({{"N", g.nota_saida}}));
    }
}

} // namespace
} // namespace zelta::test
