// Cutting order items and the cuts list: the cut's checks and writes, the
// rescue of pending cuts into the open order and their discard, driven over
// the demo orders of files 31, 32 and 35.
#include "tests/orders/PedidosFixture.h"

#include "frame/LibraryFrame.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/TableTriggers.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>

namespace zelta::test {

using db::oracompat::Routine;
using db::oracompat::RoutineCall;

// Cases here follow one route: mostra opens the order window over a listed order, lista opens the
// cuts list on top of it, and itens or quantities are then read back with plain SQL. janela is the
// one window kept between helpers, so lista needs mostra to have run first.
class CortesPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        // The base SetUp has to come first, because it prepares the db these scripts are loaded
        // into.
        carregaDemo(db, {"32_pedidos_itens.sql", "35_cortes_pedido.sql"});
    }
    void TearDown() override {
        // The window works on the browser's MainTable through a pointer, so it is freed before the
        // base class tears its part down. The null check covers tests that never call mostra, or
        // in which restaura has already freed it.
        if (janela) janela->free();
        janela = nullptr;
        PedidosTest::TearDown();
    }
    // The order window over one listed order, shown as the browser's "alter" shows it.
    TF_DigitacaoPedidoDetalhe& mostra(int numeroPedido) {
        // The search covers the last ten days up to today and one order number, so the browser
        // lists a single row and that row is the current one. A demo order dated outside the
        // period would not be found.
        abreNavegador();
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-10));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function has to return a reference.
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
        // The window gets the browser's own table, not a copy, so the table must be assigned and
        // put in edit state before FormShow reads it. A test can then change a field of the order
        // in memory, as PedidoSemClienteListaOsCortesDeTodos does with the customer.
        janela->MainTable = &navegador->MainTable;
        navegador->MainTable.edit();
        janela->FormShow(janela);
        return *janela;
    }
    // NULL comes back as an empty string, which is how the tests check that a column such as
    // USUARIO_DESCARTE was left unset.
    QString valor(const QString& sql) { return db.value(sql).toString(); }
    // Columns of one item, joined by "|".
    QString item(qint64 sequencial, const QString& colunas) {
        // Each column is read by its own query and trimmed, so "A, B" works. The split is on every
        // comma: LENGTH(X) may be used as a column, but an expression such as NVL(X, 0) would be
        // torn in two. A NULL gives an empty part between the bars.
        QStringList partes;
        for (const QString& c : colunas.split(QLatin1Char(',')))
            partes << valor(QStringLiteral("SELECT %1 FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                                .arg(c.trimmed())
                                .arg(sequencial));
        return partes.join(QLatin1Char('|'));
    }
    static QList<qint64> itensListados(db::Query& q) {
        QList<qint64> itens;
        // A query that is not open counts as an empty list, so a test can expect {} whether the
        // list found no rows or was not opened. The list keeps the order of the rows, and the
        // comparisons in the tests depend on it.
        if (!q.active()) return itens;
        for (int i = 0; i < q.rowCount(); ++i)
            itens << q.atRow(i, [&q] { return qint64(q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat()); });
        return itens;
    }
    static QStringList produtosListados(db::Query& q) {
        QStringList p;
        for (int i = 0; i < q.rowCount(); ++i)
            p << q.atRow(i, [&q] { return q.fieldByName("CODIGO_PRODUTO").asString(); });
        return p;
    }
    // The cuts list over the shown order, as the window's button opens it (not modal).
    std::unique_ptr<TF_DigitacaoPedidoListaCortesProdutos> lista() {
        // The caller owns the list. It has to go out of scope before restaura or TearDown frees
        // janela, which it was built on; the loops get this by creating it inside the loop body.
        auto l = std::make_unique<TF_DigitacaoPedidoListaCortesProdutos>(janela);
        l->FormShow(l.get());
        return l;
    }
    // Closes the windows and puts back what a rescue or a discard changed in the demo rows.
    void restaura() {
        // The windows go first, the order window before the browser whose table it uses, so
        // nothing is still open over the rows that are rewritten below. Cases of one test share
        // the database, which is why loops call this at the start of each pass.
        if (janela) janela->free();
        janela = nullptr;
        if (navegador) navegador->free();
        navegador = nullptr;
        // Every item a rescue added to the open order is removed, and the original item 3110101
        // loses what a rescue summed into it, for example 125 back to 120. Cut quantities and
        // customer limits are not reset here, so a test that changes them must set them itself.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_ITEM_PEDIDO <> 3110101"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 120 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = 0, DATA_DESCARTE = NULL, USUARIO_DESCARTE = NULL "
                               "WHERE SEQUENCIAL_ITEM_PEDIDO IN (3510101, 3110401, 3110402)"));
        // Stock movements inserted by a test need a key from 3509000 to 3509999, or they stay
        // behind and change the stock seen by the next case.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 3509000 AND 3509999"));
    }
    // The open order's items: product:unit:quantity, by product.
    QString itensPedidoAberto() {
        // Sorting by product keeps the text the same whatever order the items were inserted in.
        // Quantities are taken as raw values, so 25.5 appears with a point and without padding,
        // unlike the labels on the forms.
        QStringList itens;
        db::Query q(QStringLiteral("Data_Base"));
        q.open(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO "
                              "WHERE SEQUENCIAL_PEDIDO = 31101 ORDER BY SEQUENCIAL_PRODUTO"));
        for (; !q.eof(); q.next())
            itens << q.fieldByName("SEQUENCIAL_PRODUTO").asString() + QLatin1Char(':') +
                         q.fieldByName("TIPO_UNIDADE_MEDIDA").asString() + QLatin1Char(':') +
                         q.fieldByName("QUANTIDADE").value().toString();
        return itens.join(QLatin1Char(';'));
    }
    TF_DigitacaoPedidoDetalhe* janela = nullptr;
};

// --- The cut --------------------------------------------------------------------------

TEST(RegrasCorte, QuantidadeJustificativaESaldoDoItem) {
    struct Caso {
        double q, original, cortado;
        const char* justificativa;
        const char* mensagem;
        bool aviso;
    };
    // The limit is what is left of the item, the original less what was already cut: with 100 and
    // 30 cut, 70 passes and 71 is refused although it is below 100. With 12.5 of 12.5 cut, even
    // 0.001 is too much. A justification made only of spaces counts as empty.
    const Caso casos[] = {
        {70, 100, 30, "falta", "", false},
        {71, 100, 30, "falta",
         "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do "
         "pedido!",
         true},
        {0, 100, 0, "falta", "A quantidade à cortar deve ser maior que zero!", false},
        {-1, 100, 0, "falta", "A quantidade à cortar deve ser maior que zero!", false},
        {5, 100, 0, "   ", "A Justificativa deve ser preenchida!", false},
        {0.001, 12.5, 12.5, "falta",
         "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do "
         "pedido!",
         true},
        {12.345, 24.69, 12.345, "falta", "", false},
        {0.3, 0.7, 0.4, "falta", "", false}, // exactly what is left, 0,7 − 0,4 in binary is 0,29999999999999993
        {0.301, 0.7, 0.4, "falta",
         "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do "
         "pedido!",
         true},
    };
    for (const Caso& c : casos) {
        // The numbers are turned into Decimal before the check, so 0.3 is accepted as exactly what
        // 0.7 less 0.4 leaves. In plain doubles the difference is slightly smaller than 0.3 and
        // the last valid cut would be refused.
        const pedidos::RecusaCorte r =
            pedidos::ValidaCorte(core::Decimal::fromDouble(c.q), core::Decimal::fromDouble(c.original),
                                 core::Decimal::fromDouble(c.cortado), QString::fromUtf8(c.justificativa));
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.q << " " << c.original << " " << c.cortado;
        EXPECT_EQ(r.aviso, c.aviso) << c.q;
    }
}

TEST_F(CortesPedidoTest, CorteReduzOItemAcumulaOCorteEMarcaExpedidoAoZerar) {
    struct Caso {
        double q;
        const char* quantidade;   // QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, EXPEDIDO after the cut
    };
    // A cut moves quantity from QUANTIDADE to QUANTIDADE_CORTE: 70 less 20.5 leaves 49.5, and 30
    // plus 20.5 gives 50.5. EXPEDIDO becomes 1 only when nothing is left, as in the first row. The
    // rescued count goes from 2 back to 0 in every row, also when the cut is only 0.001.
    const Caso casos[] = {{70, "0|100|0|1"}, {20.5, "49.5|50.5|0|0"}, {0.001, "69.999|30.001|0|0"}};
    // The row is rewritten on each pass because the cut before it changed it. The rescued count
    // starts at 2, not 0, so that its reset can be seen.
    for (const Caso& c : casos) {
        // Ordered 100, already cut 30 of which 2 were rescued.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 70, QUANTIDADE_ORIGINAL = 100, QUANTIDADE_CORTE = 30, "
                               "QUANTIDADE_RESGATADA = 2, EXPEDIDO = 0, JUSTIFICATIVA_CORTE = NULL, USUARIO_CORTE = NULL "
                               "WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"));
        TF_DigitacaoPedidoCorteProduto corte(nullptr, 3110101);
        corte.FormShow(&corte);
        EXPECT_EQ(corte.lblQuantidadeOriginal->text(), QStringLiteral("100,000 KG"));
        EXPECT_EQ(corte.lblQuantidadeCortada->text(), QStringLiteral("30,000 KG"));
        // Three decimals are needed for the 0.001 case: QDoubleSpinBox rounds a value to its
        // decimals, and with two of them the cut would arrive as zero and be refused.
        EXPECT_EQ(corte.nedtQtdeCortar->decimals(), 3);
        corte.nedtQtdeCortar->setValue(c.q);
        corte.mmJustificativa->setPlainText(QStringLiteral("Falta de matéria-prima na desossa"));
        corte.btnCortarProdutoClick();
        EXPECT_EQ(corte.modalResult(), ui::mrOk);
        EXPECT_EQ(item(3110101, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, EXPEDIDO")),
                  QString::fromLatin1(c.quantidade));
        EXPECT_EQ(item(3110101, QStringLiteral("JUSTIFICATIVA_CORTE, USUARIO_CORTE")),
                  QStringLiteral("Falta de matéria-prima na desossa|OPERADOR"));
        // The date comes from the clock, so the test only asks that it was filled in.
        EXPECT_FALSE(valor(QStringLiteral("SELECT DATA_CORTE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")).isEmpty());
    }
}

TEST_F(CortesPedidoTest, CorteRecusadoNaoEscreveNada) {
    struct Caso {
        double q;
        const char* justificativa;
        const char* mensagem;
        ui::MsgDlgType tipo;
    };
    const Caso casos[] = {
        {71, "falta", "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!", ui::mtWarning},
        {0, "falta", "A quantidade à cortar deve ser maior que zero!", ui::mtInformation},
        {10, "", "A Justificativa deve ser preenchida!", ui::mtInformation},
    };
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 70, QUANTIDADE_ORIGINAL = 100, QUANTIDADE_CORTE = 30 "
                           "WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"));
    // One snapshot serves all the cases, since a refused cut must leave the row as it was.
    // DATA_CORTE is part of it so that a write touching only the cut's record would show as well.
    const QString antes = item(3110101, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, EXPEDIDO, DATA_CORTE"));
    for (const Caso& c : casos) {
        TF_DigitacaoPedidoCorteProduto corte(nullptr, 3110101);
        corte.FormShow(&corte);
        // The spin box has to let 71 through. If its maximum were the 70 that are left,
        // QDoubleSpinBox would clamp the value and the cut would be accepted instead of refused.
        corte.nedtQtdeCortar->setValue(c.q);
        corte.mmJustificativa->setPlainText(QString::fromUtf8(c.justificativa));
        // The expected answer is queued before the click, because the message box opens and is
        // answered inside btnCortarProdutoClick. The result stays mrNone, so a refusal does not
        // close the dialog and the clerk can correct the entry.
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
        corte.btnCortarProdutoClick();
        dialogs.verify();
        EXPECT_EQ(corte.modalResult(), ui::mrNone);
        EXPECT_EQ(item(3110101, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, EXPEDIDO, DATA_CORTE")), antes);
    }
}

TEST_F(CortesPedidoTest, EnterCortaSoComQuantidadeEJustificativa) {
    struct Caso {
        double q;
        const char* justificativa;
        int tecla;
        const char* depois;   // QUANTIDADE|QUANTIDADE_CORTE
    };
    // The first three rows must not cut: one lacks the quantity, one the justification, one has
    // the wrong key. Only the last one cuts, 124.5 less 4.5 being 120 and 25.5 plus 4.5 being 30.
    // It has to stay last, since the other rows expect the untouched quantities and nothing is
    // reset between them.
    const Caso casos[] = {
        {0, "falta", Qt::Key_Return, "124.5|25.5"},
        {4.5, "", Qt::Key_Return, "124.5|25.5"},
        {4.5, "falta", Qt::Key_A, "124.5|25.5"},
        {4.5, "falta", Qt::Key_Tab, "120|30"},
    };
    for (const Caso& c : casos) {
        TF_DigitacaoPedidoCorteProduto corte(nullptr, 3110402);
        corte.FormShow(&corte);
        corte.nedtQtdeCortar->setValue(c.q);
        corte.mmJustificativa->setPlainText(QString::fromUtf8(c.justificativa));
        // The form acts on the release of the key, and the event goes to the form itself, not to
        // the field with the focus. sendEvent returns after the handler has run, so the row can be
        // read straight away.
        QKeyEvent solta(QEvent::KeyRelease, c.tecla, Qt::NoModifier);
        QCoreApplication::sendEvent(&corte, &solta);
        EXPECT_EQ(item(3110402, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE")), QString::fromLatin1(c.depois)) << c.tecla;
    }
}

TEST_F(CortesPedidoTest, JustificativaGuardaCemCaracteres) {
    TF_DigitacaoPedidoCorteProduto corte(nullptr, 3110402);
    corte.FormShow(&corte);
    corte.mmJustificativa->setPlainText(QString(130, QLatin1Char('x')));
    // The text is already shortened in the editor, before any cut, so the clerk sees what will be
    // stored. The LENGTH read below then confirms that the same 100 characters reached the column.
    EXPECT_EQ(corte.mmJustificativa->toPlainText().size(), 100);
    corte.nedtQtdeCortar->setValue(1);
    corte.btnCortarProdutoClick();
    EXPECT_EQ(item(3110402, QStringLiteral("LENGTH(JUSTIFICATIVA_CORTE)")), QStringLiteral("100"));
}

TEST_F(CortesPedidoTest, CorteQueFalhaNoRegistroDesfazAReducaoEDesligaAReplicacao) {
    int desligadas = 0;
    Routine desliga;
    desliga.name = QStringLiteral("ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE");
    desliga.kind = Routine::Procedure;
    desliga.body = [&desligadas](RoutineCall&) {
        ++desligadas;
        return QVariant();
    };
    db.routines().add(desliga);
    db::oracompat::TableTrigger falha;
    falha.name = QStringLiteral("ZELTA_VEN.TRG_TESTE_CORTE");
    falha.table = QStringLiteral("ZELTA_VEN.ITEM_PEDIDO");
    falha.events = db::oracompat::TriggerCall::Update;
    // The trigger watches the justification only, so an update that just lowers the quantity goes
    // through and the failure comes when the cut is recorded. The unchanged row further down
    // therefore shows that the reduction was rolled back, not merely that it was never made.
    falha.columns = {QStringLiteral("JUSTIFICATIVA_CORTE")};
    falha.body = [](db::oracompat::TriggerCall& call) {
        // Old and new values are compared so that an update which names the column without
        // changing it still passes.
        if (call.newValue(QStringLiteral("JUSTIFICATIVA_CORTE")) != call.oldValue(QStringLiteral("JUSTIFICATIVA_CORTE")))
            throw db::DatabaseError(QStringLiteral("ORA-20001: item bloqueado pela replicação"));
    };
    db.routines().addTrigger(falha);
    const QString antes = item(3110101, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE, EXPEDIDO"));
    TF_DigitacaoPedidoCorteProduto corte(nullptr, 3110101);
    corte.FormShow(&corte);
    corte.nedtQtdeCortar->setValue(20);
    corte.mmJustificativa->setPlainText(QStringLiteral("falta"));
    // The handler is called directly, so the database error reaches the test instead of an error
    // box. The dialog's result must stay mrNone, or the order window would take the failed cut for
    // a finished one.
    EXPECT_THROW(corte.btnCortarProdutoClick(), db::DatabaseError);
    EXPECT_EQ(item(3110101, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE, EXPEDIDO")), antes);
    EXPECT_EQ(desligadas, 1);
    EXPECT_EQ(corte.modalResult(), ui::mrNone);
}

TEST_F(CortesPedidoTest, BotaoDoPedidoCortaOItemAtualEReleOsItens) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4104);
    // The button cuts the current row of Q_Item_Pedido, so the cursor has to be on the wanted item
    // before the click.
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110402));
    ASSERT_TRUE(j.btnCortarProdutoPedido->isEnabled());
    // The script for the dialog is registered before the click, because the click blocks until the
    // modal form closes. The pending count of 0 afterwards proves that the form really opened and
    // the checks inside the script ran.
    runner.expectForm<TF_DigitacaoPedidoCorteProduto>([&](TF_DigitacaoPedidoCorteProduto& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Cortar Produto do Pedido"));
        EXPECT_EQ(f.lblProduto->text(), QStringLiteral("20045 - Costela bovina em tiras"));
        EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("124,500 KG"));
        EXPECT_EQ(f.lblQuantidadeCortada->text(), QStringLiteral("25,500 KG"));
        f.nedtQtdeCortar->setValue(24.5);
        f.mmJustificativa->setPlainText(QStringLiteral("Câmara fria com costela abaixo do peso"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("corte_produto_pedido.png")));
        EXPECT_TRUE(click(f, QStringLiteral("btnCortarProduto")));
    });
    j.btnCortarProdutoPedido->click();
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(item(3110402, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE")), QStringLiteral("100|50"));
    // The items were read again after the cut, so the row is located anew. The field then shows
    // that the window itself displays 100, which is 124.5 less 24.5, and not only that the
    // database holds it.
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110402));
    EXPECT_DOUBLE_EQ(j.Q_Item_Pedido.fieldByName("QUANTIDADE").asFloat(), 100);
}

TEST_F(CortesPedidoTest, ItemEmExpedicaoNemAbreODialogo) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4104);
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110402));
    // One lot row for the item is enough to count as being in dispatch. It is inserted after the
    // window has loaded its items, so the check has to look at the database at the moment of the
    // click.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (7, 3110402, 12)"));
    dialogs.expect(QStringLiteral("ATENÇÃO: O produto 20045 - Costela bovina em tiras encontra-se em expedição! Não será "
                                  "possível realizar o corte de produtos."));
    j.btnCortarProdutoPedido->click();
    dialogs.verify();
    EXPECT_TRUE(runner.shown().isEmpty());
    EXPECT_EQ(item(3110402, QStringLiteral("QUANTIDADE, QUANTIDADE_CORTE")), QStringLiteral("124.5|25.5"));
}

// --- The list -------------------------------------------------------------------------

TEST(RegrasResgate, UnidadesEPesoDoQueOEstoqueCobre) {
    struct Caso {
        double qtde, resgatada, disponivel, pesoCorte, pesoMedio;
        double unidades, kg;
    };
    // The units are the smaller of what is still to be rescued and what is in stock: 10 cut, 4
    // rescued and 20 in stock give 6. A partial rescue weighs units times the unit weight, 2 × 12
    // = 24, while the rescue that completes the cut takes its weight up to exactly 25.5. With a
    // unit weight of 0, as in the first two rows, the units themselves are the quantity.
    const Caso casos[] = {
        {10, 0, 4, 10, 0, 4, 4},       // by unit, partly: only the 4 in stock
        {10, 4, 20, 10, 0, 6, 6},      // the rest of it later
        {3, 0, 10, 25.5, 12, 3, 25.5}, // whole: exactly the cut's weight
        {3, 0, 2, 25.5, 12, 2, 24},    // partly: by the unit weight
        {3, 2, 10, 25.5, 12, 1, 1.5},  // the rest: what the weight lacks
        {3, 3, 10, 25.5, 12, 0, 0},    // nothing left
        {4, 0, 0, 5, 1.3, 0, 0},       // no stock
        {7, 0, 3, 9.1, 1.3, 3, 3.9},   // 3 × 1,3 is 3,9 to the gram, not 3,9000000000000004
        {7, 3, 10, 9.1, 1.3, 4, 5.2},  // the rest: 9,1 less the 3,9 booked
    };
    for (const Caso& c : casos) {
        const auto d = [](double v) { return core::Decimal::fromDouble(v); };
        const core::Decimal r = pedidos::UnidadesResgatadas(d(c.qtde), d(c.resgatada), d(c.disponivel));
        EXPECT_EQ(r, d(c.unidades)) << c.qtde << " " << c.resgatada << " " << c.disponivel;
        // PesoResgatado gives the total weight for all units rescued so far, so one rescue weighs
        // the total after it less the total before it. With 2 of 3 units booked at 12 kg, the last
        // one weighs 25.5 less 24, or 1.5. This way several rescues add up to the cut's weight
        // with no rounding left over.
        const core::Decimal kg = pedidos::PesoResgatado(d(c.resgatada) + r, d(c.qtde), d(c.pesoCorte), d(c.pesoMedio)) -
                                 pedidos::PesoResgatado(d(c.resgatada), d(c.qtde), d(c.pesoCorte), d(c.pesoMedio));
        EXPECT_EQ(kg, d(c.kg)) << c.qtde << " " << c.resgatada << " " << c.disponivel;
    }
}

TEST_F(CortesPedidoTest, FiltroTodosMeuPedidoESemCliente) {
    struct Caso {
        int pedido;
        bool meuPedido;
        bool semCliente;
        QList<qint64> pendentes;
        QList<qint64> descartados;
    };
    // Without the own-order filter, order 4101 also lists cuts made in other orders of its
    // customer. With it, 4101 has none, while 4104 shows the two made on its own items.
    const Caso casos[] = {
        {4101, false, false, {3510101, 3110401, 3110402}, {}},
        {4101, true, false, {}, {}},
        {4104, true, false, {3110401, 3110402}, {}},
    };
    for (const Caso& c : casos) {
        restaura();
        mostra(c.pedido);
        auto l = lista();
        // The list opens showing all cuts, so only the other choice needs a click, and that click
        // runs the queries again.
        if (c.meuPedido) {
            l->rdgTipoFiltroMeuPedido->click();
        }
        EXPECT_EQ(itensListados(l->Q_Pendentes), c.pendentes) << c.pedido << c.meuPedido;
        EXPECT_EQ(l->btnRecuperar->isEnabled(), !c.pendentes.isEmpty());
        EXPECT_EQ(l->btnDescartar->isEnabled(), !c.pendentes.isEmpty());
        EXPECT_EQ(l->btnSelecionarTodos->isEnabled(), !c.pendentes.isEmpty());
        // The discarded list follows the same filter as the pending one. Product 20031 was
        // discarded from neither of the two orders tested, so it disappears as soon as only the
        // own order is asked for.
        EXPECT_EQ(produtosListados(l->Q_Descartados),
                  c.meuPedido ? QStringList() : QStringList{QStringLiteral("20031")});
    }
}

TEST_F(CortesPedidoTest, PedidoSemClienteListaOsCortesDeTodos) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 20, PESO_MEDIO_ESTOQUE = 15, "
                           "DATA_CORTE = SYSDATE WHERE SEQUENCIAL_ITEM_PEDIDO = 3110201"));   // customer 2002
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    auto l = lista();
    EXPECT_EQ(itensListados(l->Q_Pendentes), (QList<qint64>{3510101, 3110401, 3110402}));
    // The customer is cleared only in the table being edited and is not saved. The filter must
    // therefore read it from the order window, and with no customer it drops that condition, so
    // the cut of customer 2002 joins the list.
    j.MainTable->fieldByName("CODIGO_CLIENTE").clear();
    l->rdgTipoFiltroClick();
    EXPECT_EQ(itensListados(l->Q_Pendentes), (QList<qint64>{3510101, 3110201, 3110401, 3110402}));
}

TEST_F(CortesPedidoTest, QuantidadesEValoresDosCortesListados) {
    mostra(4101);
    auto l = lista();
    db::Query& q = l->Q_Pendentes;
    struct Caso {
        qint64 item;
        const char* linha;   // QTDE_CORTE|PESO_CORTE|CODIGO_UNIDADE_MEDIDO|DISPONIVEL_CAIXA|DISPONIVEL_PESO|VALOR_TOTAL_ITEM
    };
    // The value goes by the weight cut and not by the units: 5 kg at 52.50 is 262.5, and 25.5 kg
    // at 27.40 is 698.7. The zero stock of item 3110401 is what the rescue test uses for its case
    // where nothing is written.
    const Caso casos[] = {
        {3510101, "2|127.4|UN|4|255.3|2356.9"},
        {3110401, "4|5|KG|0|0|262.5"},
        {3110402, "3|25.5|KG|10|118.6|698.7"},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), c.item));
        QStringList partes;
        for (const char* campo : {"QTDE_CORTE", "PESO_CORTE", "CODIGO_UNIDADE_MEDIDO", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO",
                                  "VALOR_TOTAL_ITEM"})
            partes << q.fieldByName(campo).value().toString();
        EXPECT_EQ(partes.join(QLatin1Char('|')), QString::fromLatin1(c.linha)) << c.item;
    }
    // The footer adds up the weights of all three rows, 127.4 + 5 + 25.5 = 157.9, and shows them
    // with a decimal comma and three places.
    EXPECT_EQ(l->cxGridPendentes->summaryText(l->cxGridPendentes->column(QStringLiteral("cxGridPendentesPESO_CORTE"))),
              QStringLiteral("157,900"));
}

TEST_F(CortesPedidoTest, SelecionarDesmarcarEInverter) {
    mostra(4101);
    auto l = lista();
    // FLAG holds the mark of each row, 1 or 0, in list order. Item 3110401 is the middle row, so
    // marking it and inverting gives 1, 0, 1.
    auto marcados = [&] {
        QList<int> m;
        for (int i = 0; i < l->Q_Pendentes.rowCount(); ++i)
            m << l->Q_Pendentes.atRow(i, [&] { return l->Q_Pendentes.fieldByName("FLAG").asInteger(); });
        return m;
    };
    EXPECT_EQ(marcados(), (QList<int>{0, 0, 0}));
    ASSERT_TRUE(l->MarcaItem(3110401, true));
    l->btnInverterSelecao->click();
    EXPECT_EQ(marcados(), (QList<int>{1, 0, 1}));
    l->btnSelecionarTodos->click();
    EXPECT_EQ(marcados(), (QList<int>{1, 1, 1}));
    l->btnDesmarcarTodos->click();
    EXPECT_EQ(marcados(), (QList<int>{0, 0, 0}));
    l->btnSelecionarTodos->click();
    l->rdgTipoFiltroClick();   // reopening forgets the selection
    EXPECT_EQ(marcados(), (QList<int>{0, 0, 0}));
}

TEST_F(CortesPedidoTest, RecuperarLevaAoPedidoAbertoOQueOEstoqueCobre) {
    struct Caso {
        const char* nome;
        QList<qint64> marcados;
        const char* preparo;        // SQL run before the list opens ("" none)
        const char* itensPedido;    // the open order's items afterwards: product:unit:quantity, by product
        const char* resgatadas;     // QUANTIDADE_RESGATADA of 3510101, 3110401, 3110402
        QList<qint64> pendentesDepois;
    };
    // A product sold by unit goes in as units (U:2), one sold by weight as kilos (P:25.5), while
    // the rescued count is in units in both cases. In the fourth case 5 kg join the existing 120
    // of the same product. In the last, stock falls from 10 to 2 units, so 24 kg are taken and the
    // cut stays listed for its third unit.
    const Caso casos[] = {
        {"unidades inteiras num item novo", {3510101}, "", "7001:U:2;7002:P:120", "2|0|0", {3110401, 3110402}},
        {"peso inteiro num item novo", {3110402}, "", "7002:P:120;7003:P:25.5", "0|0|3", {3510101, 3110401}},
        {"sem estoque nada se escreve", {3110401}, "", "7002:P:120", "0|0|0", {3510101, 3110401, 3110402}},
        {"soma no item do mesmo produto",
         {3110401},
         "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
         "OPERACAO, QUANTIDADE, PESO) VALUES (3509001, 7002, 1, 'E', 10, 13)",
         "7002:P:125", "0|4|0", {3510101, 3110402}},
        {"parte do que falta em estoque",
         {3110402},
         "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
         "OPERACAO, QUANTIDADE, PESO) VALUES (3509002, 7003, 1, 'S', 8, 94.6)",
         "7002:P:120;7003:P:24", "0|0|2", {3510101, 3110401, 3110402}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        restaura();
        // The movement is inserted after restaura, which would delete it again, and before the
        // list opens, so that the list already shows the changed stock.
        if (*c.preparo) db.exec(QString::fromLatin1(c.preparo));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        auto l = lista();
        for (qint64 i : c.marcados) ASSERT_TRUE(l->MarcaItem(i, true));
        l->btnRecuperarClick();
        // The list closes with mrOk even when stock covers nothing and no row is written, as in
        // the third case.
        EXPECT_EQ(l->modalResult(), ui::mrOk);
        EXPECT_EQ(itensPedidoAberto().toStdString(), c.itensPedido);
        EXPECT_EQ(item(3510101, QStringLiteral("QUANTIDADE_RESGATADA")) + QLatin1Char('|') +
                      item(3110401, QStringLiteral("QUANTIDADE_RESGATADA")) + QLatin1Char('|') +
                      item(3110402, QStringLiteral("QUANTIDADE_RESGATADA")),
                  QString::fromLatin1(c.resgatadas));
        // A second list is opened to see which cuts are still pending according to the database,
        // independent of what the first one has loaded.
        auto depois = lista();
        EXPECT_EQ(itensListados(depois->Q_Pendentes), c.pendentesDepois);
        (void)j;
    }
}

TEST_F(CortesPedidoTest, ResgateEmDuasVezesNaoLevaMaisQueOCorte) {
    // Taking 8 of the 10 units out of stock limits the first rescue to 2 units, or 24 kg. Deleting
    // the movement between the two rescues puts them back, so the second one can take the rest.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, "
                           "CODIGO_ALMOXARIFADO, OPERACAO, QUANTIDADE, PESO) VALUES (3509003, 7003, 1, 'S', 8, 94.6)"));
    mostra(4101);
    {
        auto l = lista();
        ASSERT_TRUE(l->MarcaItem(3110402, true));
        l->btnRecuperarClick();
    }
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE = 3509003"));
    {
        auto l = lista();
        ASSERT_TRUE(l->MarcaItem(3110402, true));
        l->btnRecuperarClick();
        auto depois = lista();
        EXPECT_EQ(itensListados(depois->Q_Pendentes), (QList<qint64>{3510101, 3110401}));
    }
    // The second rescue adds only the missing 1.5 kg to the item created by the first. The item
    // ends at the 25.5 kg that were cut, and not at 36, which 3 units of 12 kg would give.
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                                   "AND SEQUENCIAL_PRODUTO = 7003")),
              QStringLiteral("25.5"));
    EXPECT_EQ(item(3110402, QStringLiteral("QUANTIDADE_RESGATADA")), QStringLiteral("3"));
}

// Another clerk's rescue of the same cut lands between this rescue's read of
// the cut and its write (on a real server the read takes no lock; here the
// engine lets no second session in, so the replication switch, called
// between the two, writes it on this session): the rescue stops and writes
// nothing, neither the order's item nor the cut's count (the stand-in's
// write, on this session, is undone with it).
TEST_F(CortesPedidoTest, ResgateDeOutroNoMeioParaEsteENadaEscreve) {
    struct Caso {
        const char* nome;
        const char* outro; // what the other clerk writes meanwhile ("" nothing)
        bool recusa;
        const char* itensPedido;
        const char* resgatada;
    };
    // A count changed from 0 to 1 meanwhile refuses the rescue, and the 1 is rolled back with it,
    // hence the final 0. A count changed from 0 to NULL is not a conflict, because both mean that
    // nothing was rescued, and the rescue goes on to 2.
    const Caso casos[] = {
        {"ninguém no meio", "", false, "7001:U:2;7002:P:120", "2"},
        {"outro resgatou uma caixa", "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3510101",
         true, "7002:P:120", "0"},
        {"outro descartou e recuperou", "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 3510101",
         false, "7001:U:2;7002:P:120", "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        restaura();
        Routine liga;
        liga.name = QStringLiteral("ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE");
        liga.kind = Routine::Procedure;
        const QString outro = QString::fromLatin1(c.outro);
        // The SQL is captured by value, because the routine stays registered after this pass has
        // ended. It runs on the connection that made the call, which places the write inside the
        // rescue's own transaction.
        liga.body = [outro](RoutineCall& call) {
            if (!outro.isEmpty()) call.connection.execute(outro);
            return QVariant();
        };
        db.routines().add(liga);
        mostra(4101);
        auto l = lista();
        ASSERT_TRUE(l->MarcaItem(3510101, true));
        QString erro;
        // Called directly, the handler lets the error through. The text is kept and checked
        // afterwards, so the state of the rows is compared whether or not the rescue was refused.
        try {
            l->btnRecuperarClick();
        } catch (const std::exception& e) {
            erro = ui::exceptionMessage(e);
        }
        if (c.recusa)
            EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString());
        EXPECT_EQ(itensPedidoAberto().toStdString(), c.itensPedido);
        EXPECT_EQ(item(3510101, QStringLiteral("QUANTIDADE_RESGATADA")), QString::fromLatin1(c.resgatada));
    }
}

TEST_F(CortesPedidoTest, RecusasDoResgateNaoEscrevemNada) {
    struct Caso {
        const char* nome;
        const char* cliente;   // the customer's limits
        QList<qint64> marcados;
        const char* mensagem;
        bool caixa;            // the credit box rather than a warning
    };
    // Each limit leaves room for the order as it stands and is exceeded only with the chosen cut:
    // 6588 fits in 7588, but 6588 + 2356.90 = 8944.90 does not. For the day, 6298.80 + 6588 leaves
    // 1000 free, less than the cut is worth. The second row shows that the limit is checked before
    // the selection, and a limit of 0 means none.
    const Caso casos[] = {
        {"nada marcado", "TIPO_LIMITE_PEDIDO = 'P', LIMITE_PEDIDO = 0", {}, "Não há itens selecionados para recuperar!", false},
        {"limite por pedido mesmo sem nada marcado", "TIPO_LIMITE_PEDIDO = 'P', LIMITE_PEDIDO = 1", {},
         "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !", true},
        // The open order holds 6588.00; the chosen cut is worth 2356.90.
        {"limite por pedido com o valor pendente", "TIPO_LIMITE_PEDIDO = 'P', LIMITE_PEDIDO = 7588", {3510101},
         "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !", true},
        {"limite de credito com o valor pendente", "BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 7000", {3510101},
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", true},
        // Today's other orders of the customer: 4104 with 6298.80 (4202 cancelled below).
        {"limite por dia com o valor pendente", "TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 13886.8", {3510101},
         "Valor do Pedido Ultrapassou o limite por Dia do Cliente !", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        restaura();
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 32102"));
        // restaura does not touch the customer, so all the limits are first set to generous
        // values. Without this, the limit of one case would still apply in the next and could
        // bring up the wrong message.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'P', LIMITE_PEDIDO = 30000, LIMITE_CREDITO = 80000, "
                               "BLOQUEIO_LIMITE = 0 WHERE CODIGO_CLIENTE = 2001"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET %1 WHERE CODIGO_CLIENTE = 2001").arg(QString::fromLatin1(c.cliente)));
        // Row count, total quantity and total rescued over the whole table form a fingerprint: a
        // new item, a raised quantity or a booked rescue would each change it, in whichever order
        // it happened.
        const QString antes = valor(QStringLiteral("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(NVL(QUANTIDADE_RESGATADA, 0)) "
                                                   "FROM ZELTA_VEN.ITEM_PEDIDO"));
        mostra(4101);
        auto l = lista();
        for (qint64 i : c.marcados) ASSERT_TRUE(l->MarcaItem(i, true));
        if (c.caixa)
            dialogs.expect(QString::fromUtf8(c.mensagem));
        else
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
        l->btnRecuperarClick();
        dialogs.verify();
        EXPECT_EQ(l->modalResult(), ui::mrNone);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(NVL(QUANTIDADE_RESGATADA, 0)) "
                                       "FROM ZELTA_VEN.ITEM_PEDIDO")),
                  antes);
    }
}

TEST_F(CortesPedidoTest, LimitePorDiaContaOsOutrosPedidosDoDia) {
    // A cancelled order of the day does not count.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 32102"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    const double total = j.MainTable->fieldByName("VALOR_TOTAL").asFloat();
    // The customer's other order of today, 4104: 55 kg at 52.50 and 124.5 kg at 27.40.
    const double outros = 55 * 52.5 + 124.5 * 27.4;
    struct Caso {
        double limite, pendente;
        bool ultrapassa;
    };
    // An amount that lands exactly on the limit is allowed, one cent more is not: with 50 left, 50
    // passes and 50.01 exceeds. The order's own total is counted once, on top of the 6298.80 of
    // the other order.
    const Caso casos[] = {
        {0, 1e9, false},   // no limit
        {outros, 1, true}, // the day's other orders used the limit up
        {outros + total + 50, 50, false},
        {outros + total + 50, 50.01, true},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = %1 WHERE CODIGO_CLIENTE = 2001").arg(c.limite, 0, 'f', 2));
        // Closing the credit query makes the next check read the customer again. Left open, it
        // could still hold the limit of the case before.
        j.Q_Credito_Cliente.close();
        EXPECT_EQ(j.UltrapassouLimiteDia(core::Decimal::fromDouble(c.pendente)), c.ultrapassa)
            << c.limite << " " << c.pendente;
    }
}

TEST_F(CortesPedidoTest, DescartarPerguntaEMarcaOsEscolhidos) {
    struct Caso {
        QList<qint64> marcados;
        int resposta;
        QList<qint64> pendentes;
        QStringList descartados;
    };
    // Answering yes moves the marked cuts from one list to the other, where products 10010 and
    // 20045 join 20031. Answering no leaves both lists as they were. With nothing marked there is
    // no question, just a warning, so the 0 in that row is not an answer.
    const Caso casos[] = {
        {{3510101, 3110402}, ui::mrYes, {3110401}, {QStringLiteral("10010"), QStringLiteral("20031"), QStringLiteral("20045")}},
        {{3510101}, ui::mrNo, {3510101, 3110401, 3110402}, {QStringLiteral("20031")}},
        {{}, 0, {3510101, 3110401, 3110402}, {QStringLiteral("20031")}},
    };
    for (const Caso& c : casos) {
        restaura();
        mostra(4101);
        auto l = lista();
        for (qint64 i : c.marcados) ASSERT_TRUE(l->MarcaItem(i, true));
        if (c.marcados.isEmpty())
            dialogs.expect(QStringLiteral("Não há itens selecionados para realizar o descarte!")).type(ui::mtWarning);
        else
            dialogs.expect(QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
                                          "resgatado. Confirma Operação?"),
                           c.resposta)
                .type(ui::mtConfirmation);
        l->btnDescartarClick();
        dialogs.verify();
        // Both lists are read from the window that made the discard, so it has to refresh them
        // itself.
        EXPECT_EQ(itensListados(l->Q_Pendentes), c.pendentes);
        EXPECT_EQ(produtosListados(l->Q_Descartados), c.descartados);
        if (c.resposta == ui::mrYes)
            EXPECT_EQ(item(3510101, QStringLiteral("USUARIO_DESCARTE")), QStringLiteral("OPERADOR"));
        else
            EXPECT_EQ(item(3510101, QStringLiteral("USUARIO_DESCARTE")), QString());
    }
}

TEST_F(CortesPedidoTest, BotaoDaListaRecuperaERecarregaOsItensDoPedido) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    ASSERT_TRUE(j.btnListaCortesProdutos->isEnabled());
    const int antes = j.Q_Item_Pedido.rowCount();
    // The script marks the cut and presses the rescue button inside the modal list, so everything
    // below the click sees the order window after the list has closed.
    runner.expectForm<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        EXPECT_EQ(l.caption(), QStringLiteral("Lista de Cortes de Produtos"));
        EXPECT_EQ(l.PageControl1->currentWidget(), l.tabPendentes);
        EXPECT_TRUE(l.rdgTipoFiltroTodos->isChecked());
        ASSERT_TRUE(l.MarcaItem(3110402, true));
        EXPECT_TRUE(salvaArtefato(l, QStringLiteral("lista_cortes_produtos.png")));
        l.PageControl1->setCurrentWidget(l.tabDescartados);
        EXPECT_TRUE(salvaArtefato(l, QStringLiteral("lista_cortes_produtos_descartados.png")));
        l.PageControl1->setCurrentWidget(l.tabPendentes);
        EXPECT_TRUE(click(l, QStringLiteral("btnRecuperar")));
    });
    j.btnListaCortesProdutos->click();
    EXPECT_EQ(runner.pending(), 0);
    // Product 7003 was not in the order, so the rescue creates one more item instead of adding to
    // an existing one. Counting rows in the window's own query shows that it was loaded again
    // after the list closed.
    EXPECT_EQ(j.Q_Item_Pedido.rowCount(), antes + 1);
    EXPECT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 7003));
    EXPECT_DOUBLE_EQ(j.Q_Item_Pedido.fieldByName("QUANTIDADE").asFloat(), 25.5);
}

} // namespace zelta::test
