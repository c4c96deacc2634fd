// Re-billing returned goods from an occurrence bulletin: what is left to
// bill again, the load the re-billing orders go on (created, linked and
// closed together), undoing an order, and the order window's copy of the
// bulletin's products.
#include "tests/orders/PedidosFixture.h"

#include "orders/U_BoletimOcorrenciaDetalhe.h"
#include "tests/support/TestDatabase.h"
#include "platform/db/UpdateSQL.h"
#include "frame/U_Erro.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <sqlite3.h>

namespace zelta::test {

// Adds to the sales-order fixture the window of bulletin 4001 and a dataset over orders 31101 and
// 31102 that the window uses as its order row. Tests either call the re-billing functions with
// that window or press the buttons of the order window built by janelaRefaturamento.
class PedidoRefaturadoTest : public PedidosTest {
protected:
    using PedidosTest::PedidosTest;
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("40_boletim_refaturamento.sql"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'H' WHERE CODIGO_EMPRESA = 10"));
        boletim = new TF_BoletimOcorrenciaDetalhe(nullptr);
        // A fatal failure here ends SetUp before pedido is opened. googletest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(boletim->AbreBoletim(4001));
        pedido.open(
            QStringLiteral("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA, "
                           "FECHADO, ORDEM_CARREGAMENTO, SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO "
                           "WHERE SEQUENCIAL_PEDIDO IN (31101, 31102) ORDER BY SEQUENCIAL_PEDIDO"));
        // The window keeps a pointer to the fixture's member, not a copy, so rows the re-billing
        // functions refresh through it can be read back from pedido in the tests.
        boletim->Pedido = &pedido;
    }
    // The dataset is closed while the window pointing at it still exists, then the window, created
    // without an owner, is freed by hand. The base class comes last because it takes down the
    // library underneath.
    void TearDown() override {
        pedido.close();
        if (boletim) boletim->free();
        PedidosTest::TearDown();
    }
    // The order window over order 4101 (31101) re-billing bulletin 4001.
    TF_DigitacaoPedidoDetalhe& janelaRefaturamento() {
        // The lambda runs before FormShow, so the origin "BO", the bulletin's id and its window
        // are already on the browser when the order window opens. Each call frees the windows of
        // the call before, so a reference kept from an earlier call is no longer valid.
        return detalheEmEdicao(4101, [this](TF_DigitacaoPedidoDetalhe& j) {
            j.Navegador->origem = QStringLiteral("BO");
            j.Navegador->idBoletimOcorrenciaDev = 4001;
            j.Navegador->F_BoletimOcorrenciaDetalhe = boletim;
        });
    }
    // Gives the order's lines as one string, columns parted by "|" and rows by ";", in a fixed
    // sort order so that two calls can be compared directly. The column order matters to
    // IncluiProdutosDoBoletim, which looks for a line such as "7003|36.75|27.4|B|1|9|36.75|0" in
    // it.
    QString itens(int pedidoId) {
        return render(
            db.rows(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE, "
                                   "EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, TRAVA_QTDE_ITEM_REFATURADO "
                                   "FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                                   "ORDER BY SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO")
                        .arg(pedidoId)));
    }
    // Reads flags such as FECHADO as well as counts; anything the query yields is turned into an
    // int.
    int conta(const QString& sql) { return db.value(sql).toInt(); }

    TF_BoletimOcorrenciaDetalhe* boletim = nullptr;
    db::Query pedido{QStringLiteral("Data_Base")};
};

// Seven characters get a space after the third, and case is kept. "abc1234 " counts as seven
// because its trailing blank is dropped first, giving "abc 1234"; "ABCD1234" and "HQK 4821" have
// eight and come back unchanged. A null plate stays null.
TEST(PlacaRomaneio, SeteCaracteresGanhamOEspaco) {
    struct Caso {
        QVariant placa, gravada;
    } casos[] = {
        {QStringLiteral("ABC1234"), QStringLiteral("ABC 1234")},
        {QStringLiteral("abc1234 "), QStringLiteral("abc 1234")},
        {QStringLiteral("ABCD1234"), QStringLiteral("ABCD1234")},
        {QStringLiteral("HQK 4821"), QStringLiteral("HQK 4821")},
        {QVariant(), QVariant()},
    };
    for (const Caso& c : casos) EXPECT_EQ(PlacaRomaneio(c.placa), c.gravada) << c.placa.toString().toStdString();
}

// What is left follows the product's measure (its weight when sold by
// weight) taken by the bulletin's other live re-billing orders.
TEST_F(PedidoRefaturadoTest, QuantidadeARefaturarDescontaOsOutrosPedidos) {
    // The packaging weight is what sets gross apart from net for the kit: 3 units at 0.35 add
    // 1.05, so 15.6 net becomes 16.65 gross. The ribs show equal net and gross weights.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET PESO_EMBALAGEM = 0.35 WHERE SEQUENCIAL_PRODUTO = 7010"));
    struct Caso {
        const char* nome;
        double produto;
        const char* esperado; // quantity|weight|gross weight
    };
    // The three figures are joined into one string so that a mismatch shows them all together,
    // under the case's name.
    const auto confere = [](const Caso& c) {
        SCOPED_TRACE(c.nome);
        const QuantidadeRefaturar r = spQuantidadeRefaturar(4001, c.produto, 0, 0);
        EXPECT_EQ(
            r.quantidade.toString() + QLatin1Char('|') + r.peso.toString() + QLatin1Char('|') + r.pesoBruto.toString(),
            QString::fromLatin1(c.esperado));
    };
    // Product 7001 is not in the bulletin and yields zeros rather than an error.
    for (const Caso& c : {Caso{"costela inteira", 7003, "9|36.75|36.75"},
                          Caso{"kit com embalagem", 7010, "3|15.6|16.65"}, Caso{"fora do boletim", 7001, "0|0|0"}})
        confere(c);
    // Another re-billing order of the bulletin took 20.5 kg of ribs; a cancelled one counts for nothing.
    db.exec(QStringLiteral(
        "BEGIN INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, "
        "ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PEDIDO) VALUES (90, 4001, 31102); "
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "TIPO_UNIDADE_MEDIDA) VALUES (3110290, 31102, 7003, 20.5, 'P'); "
        "INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PEDIDO) VALUES (91, 4001, 31106); "
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "TIPO_UNIDADE_MEDIDA) VALUES (3110690, 31106, 7003, 10, 'P'); END;"));
    // The order 31102 took 20.5 of 36.75 kg, which leaves 16.25. The pieces follow in proportion:
    // 9 x 16.25 / 36.75 = 3.98 after rounding to two decimals. Had the 10 kg of order 31106
    // counted too, only 6.25 kg would be left.
    confere({"costela em parte", 7003, "3.98|16.25|16.25"});
}

// The first re-billing order gets a new load with the bulletin's vehicle;
// the next ones share it while it is open; once billed, a new one.
TEST_F(PedidoRefaturadoTest, RomaneioDoBoletimCriadoEReaproveitado) {
    // Loads are compared with this starting count, so the test does not depend on how many the
    // demo rows bring.
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO"));
    GeraRomaneioPedidoRefaturado(*boletim, 4001, 31101);
    // Returns the id of the bulletin's open load, or 0 when there is none, as the last check of
    // this test shows.
    const double romaneio = RomaneioAbertoBoletim(4001);
    ASSERT_GT(romaneio, 0);
    // The session's user and the order's issue date are compared inside the query and come out as
    // 1 or 0, which keeps the expected text the same whoever runs the test and on whatever day.
    // The seal number keeps its leading zeros.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT R.CODIGO_EMPRESA, R.PLACA_VEICULO, R.PLACA_CARRETA, R.PLACA_CARRETA2, "
                                      "R.NUMERO_LACRE, R.UF_PLACA, R.LIBERADO, R.EXPEDIDO, "
                                      "CASE WHEN R.USUARIO_VISTO = USER THEN 1 ELSE 0 END, "
                                      "CASE WHEN R.DATA_SAIDA = P.DATA_EMISSAO THEN 1 ELSE 0 END "
                                      "FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PEDIDO P "
                                      "WHERE P.SEQUENCIAL_PEDIDO = 31101 AND R.SEQUENCIAL_ROMANEIO = %1")
                           .arg(romaneio))),
        QStringLiteral("10|HQK 4821|NRT 5390|NULL|004518|MS|1|1|1|1"));
    // Making the load also closes the order and writes the load's id on it, so one call leaves
    // both sides in agreement.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT FECHADO, ORDEM_CARREGAMENTO, SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO "
                                      "WHERE SEQUENCIAL_PEDIDO = 31101"))),
        QStringLiteral("1|0|%1").arg(romaneio));
    // The order row reads what the database holds.
    ASSERT_TRUE(pedido.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 31101));
    // The dataset was opened in SetUp, before the load existed, and the test does not reopen it.
    // The id can only be here if the function brought the row up to date.
    EXPECT_EQ(pedido.fieldByName("SEQUENCIAL_ROMANEIO").asFloat(), romaneio);
    GeraRomaneioPedidoRefaturado(*boletim, 4001, 31102);
    // Still one more than at the start, after two calls: the second order went onto the first
    // one's load.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO")), antes + 1);
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM "
                                            "ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO ORDER BY SEQUENCIAL_PEDIDO"))),
              QStringLiteral("31101|%1;31102|%1").arg(romaneio));
    // Both billed: the load takes no more orders.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO IN (31101, 31102)"));
    // Nothing was changed on the load or on the links here. Billing its orders is enough for the
    // load to stop counting as open.
    EXPECT_EQ(RomaneioAbertoBoletim(4001), 0);
}

// Linking can be repeated: three calls with the same bulletin, order and load leave one row, not
// three.
TEST_F(PedidoRefaturadoTest, MesmoPedidoNoMesmoRomaneioUmaLinha) {
    for (int vez = 0; vez < 3; ++vez) RelacionaPedidoBoletim(4001, 31101, 5101);
    EXPECT_EQ(conta(QStringLiteral(
                  "SELECT COUNT(*) FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 31101")),
              1);
}

// A link that fails takes the new load and the order's closing with it.
TEST_F(PedidoRefaturadoTest, FalhaAoRelacionarNaoDeixaRomaneioNemPedidoFechado) {
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO"));
    // The load's own sequence is left in place, so the load can be numbered and the failure comes
    // from the link alone.
    db.exec(QStringLiteral("DROP SEQUENCE ZELTA_VEN.SQ_BOLETIM_PEDIDO_REFATURADO"));
    try {
        GeraRomaneioPedidoRefaturado(*boletim, 4001, 31101);
        // Records the failure without throwing, so the checks on what was left behind still run.
        ADD_FAILURE() << "the link should have failed";
    } catch (const Exception& e) {
        // Only the part up to the carriage return is compared; what follows it is left open.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r")))
            << e.what();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO")), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO")), 0);
    // NVL lets an order whose FECHADO is null count as not closed.
    EXPECT_EQ(conta(QStringLiteral("SELECT NVL(FECHADO, 0) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")), 0);
}

// Undoing an order takes its link, items and the order at once, and the
// bulletin row shows its re-billing state afterwards.
TEST_F(PedidoRefaturadoTest, DesfazPedidoRefaturadoEAtualizaOBoletim) {
    GeraRomaneioPedidoRefaturado(*boletim, 4001, 31101);
    boletim->pnlRefaturamento->hide();
    // The bulletin's row is in edit while the order is undone, and the re-billing text is read
    // from that same row further down, without reopening the query.
    boletim->Q_Boletim.edit();
    DesfazPedidoRefaturado(*boletim, 31101);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO")), 0);
    // The flag in the table and the text in the window are checked apart, since one could change
    // without the other.
    EXPECT_EQ(conta(QStringLiteral("SELECT PENDENTE_REFATURAMENTO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV "
                                   "WHERE ID_BOLETIM_OCORRENCIA_DEV = 4001")),
              0);
    EXPECT_EQ(boletim->Q_Boletim.fieldByName("DESC_RAFATURAMENTO").asString(), QStringLiteral("SIM"));
    // Gives up the edit begun above without posting it, so the window is not freed with a row in
    // edit.
    boletim->Q_Boletim.cancel();
}

// The order's deletion refused by the database undoes the whole block: the
// link, the items' shipped figures and the bulletin's flag stay as they were.
TEST_F(PedidoRefaturadoTest, DesfazerQueFalhaNaoDeixaNadaPelaMetade) {
    GeraRomaneioPedidoRefaturado(*boletim, 4001, 31101);
    // Gives the items shipped figures of their own, so that an undo that clears them and then
    // stops halfway shows up in the comparison.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 120, "
                       "QUANTIDADE_PESO = 118.43 WHERE SEQUENCIAL_PEDIDO = 31101"));
    // Puts link count, bulletin flag, summed weight and order count in one row, so that the state
    // before and after compares as a single string.
    const auto estado = [this] {
        return render(db.rows(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO), "
                           "(SELECT PENDENTE_REFATURAMENTO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE "
                           "ID_BOLETIM_OCORRENCIA_DEV = 4001), "
                           "(SELECT SUM(QUANTIDADE_PESO) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101), "
                           "(SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101) FROM DUAL")));
    };
    const QString antes = estado();
    // Pins the starting point. Without a link, a set flag and a weight that is not zero, finding
    // the same state afterwards would prove nothing about the rollback.
    EXPECT_EQ(antes, QStringLiteral("1|1|118.43|1"));
    char* erro = nullptr;
    // The trigger goes in through the SQLite handle, where the dotted name is the quoted name of a
    // single table. RAISE(ABORT) backs out only the statement that failed and keeps the earlier
    // ones of the transaction, so putting the link and the items back is left to the undo itself.
    ASSERT_EQ(
        sqlite3_exec(db.engine().handle(),
                     "CREATE TRIGGER RECUSA_31101 BEFORE DELETE ON \"ZELTA_VEN.PEDIDO\" "
                     "WHEN OLD.SEQUENCIAL_PEDIDO = 31101 BEGIN SELECT RAISE(ABORT, 'ORA-02292: pedido em uso'); END",
                     nullptr, nullptr, &erro),
        SQLITE_OK)
        << (erro ? erro : "");
    boletim->pnlRefaturamento->hide();
    EXPECT_THROW(DesfazPedidoRefaturado(*boletim, 31101), std::exception);
    EXPECT_EQ(estado(), antes);
}

// The copy: a product already in the order stays as it is; the others come
// with what is left to bill, counted shipped, or loaded again with traceability
// unless the source item was shipped by mode "B".
TEST_F(PedidoRefaturadoTest, IncluiProdutosDoBoletim) {
    // The ribs are sold by weight, so the quantity is 36.75 kg while the shipped quantity is 9
    // pieces. With traceability the line comes with mode "L", nothing shipped and its quantity
    // locked. A source item of mode "B" brings back the shipped line without the lock, yet the
    // order itself stays unshipped.
    struct Caso {
        const char* nome;
        int rastreabilidade;
        const char* modoOrigem;
        const char* costela; // the ribs line as copied
        int expedido;        // the order's EXPEDIDO afterwards
    } casos[] = {
        {"sem rastreabilidade", 0, nullptr, "7003|36.75|27.4|B|1|9|36.75|0", 1},
        {"com rastreabilidade", 1, nullptr, "7003|36.75|27.4|L|1|0|0|1", 0},
        {"rastreabilidade e origem B", 1, "B", "7003|36.75|27.4|B|1|9|36.75|0", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts by dropping the links and the copied lines
        // and reopening the order. Item 3110101 is spared because its survival is part of what is
        // tested.
        db.exec(
            QStringLiteral("BEGIN DELETE FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO; "
                           "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                           "AND SEQUENCIAL_ITEM_PEDIDO <> 3110101; "
                           "UPDATE ZELTA_VEN.PEDIDO SET EXPEDIDO = 0, FECHADO = 0, SEQUENCIAL_ROMANEIO = NULL "
                           "WHERE SEQUENCIAL_PEDIDO = 31101; END;"));
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_VEN.PARAMETROS SET RASTREABILIDADE_REFATURAMENTO = %1 WHERE CODIGO_EMPRESA = 10")
                    .arg(c.rastreabilidade));
        // The source item's mode is not put back afterwards, so the case that sets it has to stay
        // last.
        if (c.modoOrigem)
            db.exec(QStringLiteral(
                        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = '%1' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110402")
                        .arg(QString::fromLatin1(c.modoOrigem)));
        // Looks the line up by its item id, not by product, so a line deleted and inserted again
        // under a new id would be noticed.
        const auto picanha = [this] {
            return render(
                db.rows(QStringLiteral("SELECT QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO "
                                       "WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")));
        };
        const QString antes = picanha();
        // A new window for each case, opened after the parameter has been changed.
        TF_DigitacaoPedidoDetalhe& j = janelaRefaturamento();
        ASSERT_TRUE(j.B_AdicionaItens->isEnabled());
        ui::performClick(j.B_AdicionaItens);
        const QString depois = itens(31101);
        EXPECT_EQ(picanha(), antes) << "the picanha already in the order stays as it was";
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                                       "AND SEQUENCIAL_PRODUTO = 7002")),
                  1);
        // Only the ribs line is compared in full; the other lines are free to differ in figures
        // this test does not state.
        EXPECT_TRUE(depois.contains(QString::fromLatin1(c.costela))) << depois.toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                                       "AND SEQUENCIAL_PRODUTO = 7010")),
                  1);
        EXPECT_EQ(
            conta(QStringLiteral("SELECT NVL(EXPEDIDO, 0) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")),
            c.expedido);
        // The same click also made the link and gave it a load, so copying and shipping do not
        // need separate steps from the clerk.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO "
                                       "WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_ROMANEIO IS NOT NULL")),
                  1);
        // Pressed again, nothing is copied twice.
        ui::performClick(j.B_AdicionaItens);
        EXPECT_EQ(itens(31101), depois);
    }
}

// Each limit refuses the first product that passes it (the ribs, 1.006,95)
// with its message; the copy stops and nothing of it is inserted.
TEST_F(PedidoRefaturadoTest, LimitesInterrompemACopia) {
    // The ribs are worth 36.75 x 27.4 = 1,006.95. Per order that makes 6,588.00 + 1,006.95 =
    // 7,594.95, over 7,000.37; per day 13,848.00 + 1,006.95 = 14,854.95, over 14,500.19. Those two
    // cases raise the credit limit far above these sums so that it cannot be the one to refuse.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"crédito",
         "UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 10.37 WHERE CODIGO_CLIENTE = 2001",
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        // 6.588,00 already in the order plus the ribs pass 7.000,37.
        {"por pedido",
         "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 9000000, LIMITE_PEDIDO = 7000.37, TIPO_LIMITE_PEDIDO = 'P' "
         "WHERE CODIGO_CLIENTE = 2001",
         "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        // The day's orders of the customer hold 13.848,00; with the ribs they pass 14.500,19.
        {"por dia",
         "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 9000000, LIMITE_PEDIDO = 14500.19, TIPO_LIMITE_PEDIDO = 'D' "
         "WHERE CODIGO_CLIENTE = 2001",
         "Valor do Pedido Ultrapassou o limite por Dia do Cliente !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the customer's limits back before each case, since a limit left by the previous one
        // could refuse first and with another message. The case's own statement must therefore run
        // after this block.
        db.exec(
            QStringLiteral("BEGIN DELETE FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO; "
                           "UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_ROMANEIO = NULL "
                           "WHERE SEQUENCIAL_PEDIDO = 31101; "
                           "UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0, LIMITE_CREDITO = 80000, "
                           "LIMITE_PEDIDO = 30000, TIPO_LIMITE_PEDIDO = 'P' WHERE CODIGO_CLIENTE = 2001; END;"));
        db.exec(QString::fromUtf8(c.preparo));
        const QString antes = itens(31101);
        TF_DigitacaoPedidoDetalhe& j = janelaRefaturamento();
        // The message comes up during the click, so it has to be scripted beforehand.
        dialogs.expect(QString::fromUtf8(c.mensagem));
        ui::performClick(j.B_AdicionaItens);
        dialogs.verify();
        EXPECT_EQ(itens(31101), antes);
    }
}

// A load that cannot be made undoes the order and says why.
TEST_F(PedidoRefaturadoTest, FalhaNoRomaneioDesfazOPedido) {
    // Products can still be copied, so the failure comes only when the load is to be numbered.
    db.exec(QStringLiteral("DROP SEQUENCE ZELTA_VEN.SQ_ROMANEIO"));
    TF_DigitacaoPedidoDetalhe& j = janelaRefaturamento();
    dialogs.expectMatch(QStringLiteral("^Não foi possível incluir o pedido\\. \\rProblemas ao Gerar o Romaneio! \\r"));
    ui::performClick(j.B_AdicionaItens);
    dialogs.verify();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")), 0);
    // Loads made for re-billing carry USUARIO_VISTO, as the load test above shows. A count of zero
    // also relies on no demo load having it filled in.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE USUARIO_VISTO IS NOT NULL")), 0);
}

// A composed product's line gives way to its components, to be priced by the clerk.
TEST_F(PedidoRefaturadoTest, ComposicaoTrocaOKitPelosComponentes) {
    TF_DigitacaoPedidoDetalhe& j = janelaRefaturamento();
    // The kit's line comes from the bulletin, so it has to be copied into the order before it can
    // be split.
    ui::performClick(j.B_AdicionaItens);
    ASSERT_TRUE(j.b_Composicao->isEnabled());
    // The button works on the current row, so the kit's line is selected first.
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 7010));
    ui::performClick(j.b_Composicao);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                                   "AND SEQUENCIAL_PRODUTO = 7010")),
              0);
    // Quantity 0 tells the new component lines from the 7002 and 7003 lines already in the order
    // with real quantities. The components are added beside those lines, not merged into them.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE FROM "
                                            "ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 AND QUANTIDADE = 0 "
                                            "ORDER BY SEQUENCIAL_PRODUTO"))),
              QStringLiteral("7002|0|0|B;7003|0|0|B"));
    // A product without composition says so.
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 7003));
    dialogs.expect(QStringLiteral("Este produto não possui composição!"));
    ui::performClick(j.b_Composicao);
    dialogs.verify();
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_refaturamento.png")));
}

// A second clerk, on a session of his own, on the same re-billing order.
class PedidoRefaturadoDuasSessoes : private ArquivoCompartilhado, public PedidoRefaturadoTest {
protected:
    // The shared file is the first base class, so it is already built when its first session is
    // opened here for the second base. Swapping the two bases would use the file before its
    // construction.
    PedidoRefaturadoDuasSessoes() : PedidoRefaturadoTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Clerk A has the kit's line (7010) on screen; clerk B changes its quantity,
// or removes it, before A presses "Composição". A is told, and no component
// comes in beside B's line.
TEST_F(PedidoRefaturadoDuasSessoes, ComposicaoRefusesALineTheOtherClerkChanged) {
    // The expected text refers to the constants of UpdateSQL itself, so the test follows their
    // wording. The deletion has to come last, because the first case still needs the line and
    // leaves it with quantity 2.5.
    struct Caso {
        const char* nome;
        const char* outraSessao;
        const QString& erro;
        int kits; // 7010 lines afterwards
    };
    const Caso casos[] = {
        {"quantidade alterada", "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 2.5 WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_PRODUTO = 7010",
         db::UpdateSQL::kRegistroAlterado, 1},
        {"excluída", "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_PRODUTO = 7010",
         db::UpdateSQL::kRegistroExcluido, 0},
    };
    TF_DigitacaoPedidoDetalhe& j = janelaRefaturamento();
    ui::performClick(j.B_AdicionaItens);
    const QString componentes = QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                                               "AND SEQUENCIAL_PRODUTO IN (7002, 7003) AND QUANTIDADE = 0");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One window serves both cases, so in the second pass this also checks that the refused
        // line is still there for clerk A to select.
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 7010));
        ASSERT_TRUE(j.b_Composicao->isEnabled());
        db::Params p;
        // Runs on the other session after A has selected the row and before A's click, so A's
        // window still holds the old values.
        outro->execute(QString::fromUtf8(c.outraSessao), p);
        QString erro;
        // The handler takes the text while the error form is open and then closes it so that the
        // click can return. The captured string lives until after verify, within the same pass.
        runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
            erro = e.Memo1->toPlainText().trimmed();
            e.close();
        });
        ui::performClick(j.b_Composicao);
        runner.verify();
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(conta(componentes), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                                       "AND SEQUENCIAL_PRODUTO = 7010")),
                  c.kits);
    }
}

} // namespace zelta::test

namespace zelta::test {

// The re-billing entry: the browser in bulletin mode over the bulletin's
// company, saying above its list which bulletin of which customer it
// re-bills, the bulletin shown beside it with its returned items. The
// ordinary browser says nothing of the kind.
TEST_F(PedidoRefaturadoTest, EntradaDoRefaturamentoAbreONavegadorDoBoletim) {
    // An unknown bulletin is refused before any form has been scripted, so no browser is expected
    // to open.
    EXPECT_FALSE(RefaturaBoletim(98765));
    // These checks run inside the call to RefaturaBoletim below, while the browser is open;
    // closing it at the end lets that call return.
    runner.expectForm<TF_DigitacaoPedido>([this](TF_DigitacaoPedido& n) {
        EXPECT_EQ(n.origem, QStringLiteral("BO"));
        EXPECT_TRUE(n.lblRefaturamento->isVisibleTo(&n));
        // The demo bulletin is dated the day before the run, so the expected date is asked of the
        // database instead of being written out.
        const QString ontem = db.value(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE) - 1, 'DD/MM/YYYY') FROM DUAL")).toString();
        EXPECT_EQ(n.lblRefaturamento->text(),
                  QStringLiteral("Refaturamento do Boletim de Ocorrência 4001 de %1 — cliente (2001) ").arg(ontem) +
                      db.value(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2001")).toString());
        EXPECT_EQ(n.idBoletimOcorrenciaDev, 4001);
        ASSERT_TRUE(n.F_BoletimOcorrenciaDetalhe);
        EXPECT_TRUE(n.F_BoletimOcorrenciaDetalhe->isVisible());
        EXPECT_EQ(n.F_BoletimOcorrenciaDetalhe->Q_Itens.rowCount(), 3);
        EXPECT_TRUE(salvaArtefato(*n.F_BoletimOcorrenciaDetalhe, QStringLiteral("boletim_ocorrencia.png")));
        n.close();
    });
    EXPECT_TRUE(RefaturaBoletim(4001));
    runner.verify();
    auto* comum = Application->createForm<TF_DigitacaoPedido>();
    const auto libera = qScopeGuard([comum] { comum->free(); });
    // This browser is never shown, so isVisible would be false in any case. isVisibleTo asks
    // whether the label would appear if its window did, which is what tells the two modes apart.
    EXPECT_FALSE(comum->lblRefaturamento->isVisibleTo(comum));
}

} // namespace zelta::test
