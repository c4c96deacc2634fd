// The three small windows billing opens on its selected loads: the orders of
// a load (and the send back to dispatch), the grouping of loads into the
// lowest one, and the choice of the advance invoice of a container load.
#include "tests/billing/FaturamentoFixture.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "frame/U_Erro.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "shipping/U_FaturamentoAntecipadoContainer.h"
#include "shipping/U_Faturamento_Agrupar_Romaneios.h"
#include "shipping/U_Faturamento_Detalhe.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <sqlite3.h>

namespace zelta::test {
namespace {

// Load 5190 rides under 5103 as its child: one open shipped order, one
// cancelled, one not shipped yet.
const char* const kCargaFilha[] = {
    "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, SEQUENCIAL_REGIAO_VENDA, "
    " CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO, SEQUENCIAL_ROMANEIO_MESTRE) "
    "VALUES (5190, 10, TRUNC(SYSDATE) + 9/24, 'A', 2, 0, 'E', 5103)",
    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
    " SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA, DATA_EMISSAO) "
    "VALUES (8190, 10, 31090, 5190, 3, 'A', 2001, 1, 1, 0, TRUNC(SYSDATE) - 1)",
    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
    " SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) VALUES (8191, 10, 31091, 5190, 4, 'C', 2002, 1, 1, 0)",
    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
    " SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) VALUES (8192, 10, 31092, 5190, 5, 'A', 2002, 1, 0, 0)",
};

// Adds child load 5190 under master 5103 to the billing story, so the two can be opened as one.
// The inherited constructors let a derived fixture pass in its own connection, which the two-clerk
// case further down depends on.
class JanelasCarga : public FaturamentoTest {
protected:
    using FaturamentoTest::FaturamentoTest;
    void SetUp() override {
        FaturamentoTest::SetUp();
        // The base set-up has to run first, because row 5190 names load 5103 as its master. The
        // array then goes from top to bottom: the load, then the three orders that point to it.
        for (const char* sql : kCargaFilha) db.exec(QString::fromUtf8(sql));
    }
    // The statement has no WHERE, so every configuration row takes the given form. It is called
    // before the window is created; with P the button that sends an order back shows, with R it
    // does not.
    void formaFaturamento(const char* forma) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET FORMA_FATURAMENTO = '%1'").arg(QLatin1String(forma)));
    }
    // Reads the flag from the table and not from the window's open query, so an expectation on it
    // proves what was stored, whatever the list shows.
    int expedido(int pedido) {
        return db.value(QStringLiteral("SELECT EXPEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toInt();
    }
};

TEST_F(JanelasCarga, LoadOrdersListTheMastersChildrenAndChangeNothingOutsideBillingByOrders) {
    formaFaturamento("R");
    ui::Form* janela = CriaDetalhePedidosRomaneio(nullptr, 5103);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    auto& d = static_cast<TF_Faturamento_Detalhe&>(*janela);
    QStringList linhas;
    for (d.Q_Pedido.first(); !d.Q_Pedido.eof(); d.Q_Pedido.next())
        linhas << d.Q_Pedido.fieldByName("SEQUENCIAL_ROMANEIO").asString() + u'/' + d.Q_Pedido.fieldByName("NUMERO_PEDIDO").asString() +
                      u'/' + d.Q_Pedido.fieldByName("SITUACAO_PEDIDO").asString();
    // Asking for 5103 also brings the orders of 5190, each under its own load number. Order 31092
    // is not shipped and 31091 is cancelled, yet both are listed.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("5103/31004/FATURADO"), QStringLiteral("5103/31005/FATURADO"),
                                   QStringLiteral("5190/31090/ABERTO"), QStringLiteral("5190/31091/CANCELADO"),
                                   QStringLiteral("5190/31092/ABERTO")}));
    // isVisibleTo tells whether the button would show if its window did. This test does not put
    // the window on screen, so isVisible would be false with any setting and prove nothing.
    EXPECT_FALSE(d.B_VoltarExpedicao->isVisibleTo(&d));
}

TEST_F(JanelasCarga, SendingBackToDispatchRefusesBilledAndCancelledOrders) {
    formaFaturamento("P");
    ui::Form* janela = CriaDetalhePedidosRomaneio(nullptr, 5103);
    // A failed ASSERT_TRUE leaves the test body at once; the guard frees the window on that path
    // too.
    const auto libera = qScopeGuard([janela] { janela->free(); });
    auto& d = static_cast<TF_Faturamento_Detalhe&>(*janela);
    ASSERT_TRUE(d.B_VoltarExpedicao->isVisibleTo(&d));
    struct Caso {
        int pedido;
        bool habilitado;
    };
    // Moving to a row is what switches the button. Cancelled 8191 and unshipped 8192 turn it off,
    // open and shipped 8190 turns it on. Billed 8104 leaves it on as well, because its refusal
    // comes later, as a message on the click.
    for (const Caso& c : {Caso{8191, false}, Caso{8192, false}, Caso{8104, true}, Caso{8190, true}}) {
        ASSERT_TRUE(d.Q_Pedido.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), c.pedido));
        EXPECT_EQ(d.B_VoltarExpedicao->isEnabled(), c.habilitado) << c.pedido;
    }
    d.Q_Pedido.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 8104);
    // The message must be queued before the click that raises it. Order 8104 still reads 1
    // afterwards, so the refusal comes without any update.
    dialogs.expect(QStringLiteral("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!"))
        .type(ui::mtInformation);
    ui::performClick(d.B_VoltarExpedicao);
    dialogs.verify();
    EXPECT_EQ(expedido(8104), 1);

    d.Q_Pedido.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 8190);
    // No dialog is queued: an open, shipped order goes back without a question. Its flag drops
    // from 1 to 0, the list is read again, and the button goes off because the order now counts as
    // not shipped.
    ui::performClick(d.B_VoltarExpedicao);
    EXPECT_EQ(expedido(8190), 0);
    EXPECT_EQ(d.Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 8190) << "the list reopens on the same order";
    EXPECT_FALSE(d.B_VoltarExpedicao->isEnabled());
    EXPECT_FALSE(db.engine().inTransaction()) << "committed at once";
    d.Q_Pedido.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 8104);
    EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe.png")));
}

// The other clerk, on a session of his own, bills order 8190 after the list
// was read: sending it back to dispatch is refused and it stays billed and
// shipped.
class JanelasCargaDuasEstacoes : private ArquivoCompartilhado, public JanelasCarga {
protected:
    // The order of the base classes matters: ArquivoCompartilhado stands first, so arquivo is
    // already built when it is opened here for the other base. Swapped, this would use a member
    // that does not exist yet.
    JanelasCargaDuasEstacoes() : JanelasCarga(arquivo.open()) {}
    // A second session on the same file, under another user. As a member it is closed before the
    // base that holds the file is destroyed.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

TEST_F(JanelasCargaDuasEstacoes, SendingBackToDispatchLeavesAnOrderBilledMeanwhile) {
    formaFaturamento("P");
    ui::Form* janela = CriaDetalhePedidosRomaneio(nullptr, 5103);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    auto& d = static_cast<TF_Faturamento_Detalhe&>(*janela);
    ASSERT_TRUE(d.Q_Pedido.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 8190));
    ASSERT_TRUE(d.B_VoltarExpedicao->isEnabled());
    // Runs after the window has read the row. Its query still holds 8190 as open and the button
    // stays enabled, so the conflict can only come out when the update itself runs.
    outro->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8190"));
    // Queued ahead of the click, because the error window appears while the click is still being
    // handled; the callback has to close it for the test to go on.
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
        e.close();
    });
    ui::performClick(d.B_VoltarExpedicao);
    runner.verify();
    EXPECT_EQ(expedido(8190), 1);
    EXPECT_FALSE(db.engine().inTransaction());
}

// --- Grouping -------------------------------------------------------------------------------

class AgruparCargas : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        for (int r : {118, 120, 130})
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
                                   " SEQUENCIAL_REGIAO_VENDA, CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO) "
                                   "VALUES (%1, 10, TRUNC(SYSDATE), 'A', 1, 9, 'E')").arg(r));
        // 118 has loading orders 1 and 4; 120 and 130 one or two orders each.
        const int pedidos[][3] = {{9181, 118, 1}, {9182, 118, 4}, {9201, 120, 2}, {9202, 120, 1}, {9301, 130, 1}};
        // Each entry is order, load and loading position. The order's key is also its number, the
        // invoice's key and the invoice number, which lets estado join both tables on that one
        // value.
        for (const auto& p : pedidos) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, "
                                   " ORDEM_CARREGAMENTO, SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) "
                                   "VALUES (%1, 10, %1, %2, %3, 'F', 2001, 1, 1, 0)").arg(p[0]).arg(p[1]).arg(p[2]));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, DATA_SAIDA, ORIGEM) "
                                   "VALUES (%1, 10, %1, %2, %1, 'I', TRUNC(SYSDATE), 'A')").arg(p[0]).arg(p[1]));
        }
        // AgrupaRomaneios takes no arguments; the loads to group are handed over here. 120 goes in
        // first, so a result of 118 shows that the smallest load wins and not the first one given.
        for (int r : {120, 118, 130}) InsereClausulaIn(14, double(r));
    }
    // Puts orders and invoices into one comparable line, as order:load:position:previous load@load
    // of the invoice. 9201:118:6:120@118 is order 9201, moved from 120 to position 6 of 118 with
    // its invoice; 0 stands for no previous load.
    QString estado() {
        QStringList partes;
        for (const auto& l : db.rows(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO, "
                                                    "       NVL(P.SEQUENCIAL_ROMANEIO_ANTERIOR, 0), N.SEQUENCIAL_ROMANEIO "
                                                    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_MAT.NOTA_SAIDA N "
                                                    " WHERE N.SEQUENCIAL_NOTA_SAIDA = P.SEQUENCIAL_PEDIDO ORDER BY 1")))
            partes << QStringLiteral("%1:%2:%3:%4@%5").arg(l.value(0).toInt()).arg(l.value(1).toInt()).arg(l.value(2).toInt())
                          .arg(l.value(3).toInt()).arg(l.value(4).toInt());
        return partes.join(u' ');
    }
};

TEST_F(AgruparCargas, LoadsOf120And130MoveIntoTheSmallest118ContinuingItsLoadingOrder) {
    EXPECT_EQ(TF_Faturamento_Agrupar_Romaneios::AgrupaRomaneios(), 118);
    // The highest position in 118 is 4, so numbering goes on at 5 and the gap at 2 and 3 stays.
    // Load 120 follows in its own order: 9202 (was 1) gets 5 and 9201 (was 2) gets 6; then 9301 of
    // load 130 gets 7.
    EXPECT_EQ(estado(), QStringLiteral("9181:118:1:0@118 9182:118:4:0@118 9201:118:6:120@118 9202:118:5:120@118 "
                                       "9301:118:7:130@118"));
}

TEST_F(AgruparCargas, AnErrorOnTheInvoicesRollsTheOrdersBackToo) {
    const QString antes = estado();
    char* erro = nullptr;
    // Makes any update of the invoice table fail inside SQLite, so the grouping breaks once it
    // reaches the invoices. Schema and table are one quoted name here, dot included.
    ASSERT_EQ(sqlite3_exec(db.engine().handle(),
                           "CREATE TRIGGER FALHA_NOTA BEFORE UPDATE ON \"ZELTA_MAT.NOTA_SAIDA\" "
                           "BEGIN SELECT RAISE(ABORT, 'ORA-01653: sem espaco'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    EXPECT_ANY_THROW(TF_Faturamento_Agrupar_Romaneios::AgrupaRomaneios());
    EXPECT_EQ(estado(), antes);
    EXPECT_FALSE(db.engine().inTransaction());
}

// --- Advance container invoice ---------------------------------------------------------------

class Antecipado : public JanelasCarga {
protected:
    void SetUp() override {
        JanelasCarga::SetUp();
        // Invoices of 5190's customers 2001 and 2002, and one of customer 2003 (not on the load).
        struct Nota {
            int chave, numero, cliente, diasAtras;
            const char* situacao;
            int forma;
        };
        // 801 qualifies and is recent; 802 qualifies through another pair of status and form but
        // is 40 days old. 803 has the status of 802 with the form of 801, which does not qualify,
        // and 804 belongs to a customer outside the load.
        for (const Nota& n : {Nota{99201, 801, 2001, 2, "A", 1}, Nota{99202, 802, 2002, 40, "D", 9},
                              Nota{99203, 803, 2001, 1, "D", 1}, Nota{99204, 804, 2003, 1, "A", 1}}) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO) "
                                   "VALUES (%1, 10, '%2', %3)").arg(n.chave).arg(QLatin1String(n.situacao)).arg(n.forma));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                                   " SITUACAO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_SAIDA, ORIGEM, ID_NOTA_FISCAL) "
                                   "VALUES (%1, 10, %2, '1', 'I', %3, TRUNC(SYSDATE) - %4, TRUNC(SYSDATE) - %4, 'A', %1)")
                        .arg(n.chave).arg(n.numero).arg(n.cliente).arg(n.diasAtras));
        }
    }
    // The invoice numbers the search lists, chosen row `escolhe` (0 cancels).
    QStringList pesquisa(TF_FaturamentoAntecipadoContainer& d, int escolhe) {
        QStringList listadas;
        // The callback is queued first and runs while the search window is open. It collects the
        // numbers before it chooses or cancels, so the list returned is what the clerk would have
        // seen.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) listadas << p.Query.fieldByName("Nota Saída").asString();
            if (escolhe && p.Query.locate(QStringLiteral("Nota Saída"), escolhe)) p.B_OK->click();
            else dlg.reject();
        });
        d.btnPesquisaNotaClick();
        runner.verify();
        return listadas;
    }
};

TEST_F(Antecipado, SearchAsksForThePeriodAndListsOnlyQualifyingInvoicesOfTheLoadsCustomers) {
    TF_FaturamentoAntecipadoContainer d(nullptr, 5190, QStringLiteral("(10) FRIGORIFICO"));
    EXPECT_EQ(d.lblEmpresa->text(), QStringLiteral("(10) FRIGORIFICO"));
    EXPECT_TRUE(d.cbPeriodo->isChecked());
    // The period starts checked with both dates empty, so the search stops at the warning. No
    // search window is queued for this click.
    dialogs.expect(QStringLiteral("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique."))
        .type(ui::mtWarning);
    d.btnPesquisaNotaClick();
    dialogs.verify();

    // Ten days back takes in 801, two days old, and leaves out 802, forty days old, which would
    // otherwise qualify.
    d.edDataInicial->setDate(QDate::currentDate().addDays(-10));
    d.edDataFinal->setDate(QDate::currentDate());
    EXPECT_EQ(pesquisa(d, 0), QStringList{QStringLiteral("801")}) << "the typed 803 in normal form and 804's customer are out";

    // Unchecking the period empties the dates and locks them, so no old limit lingers: 802 now
    // joins 801. The choice is kept as the invoice's key, 99202, and not as its number.
    d.cbPeriodo->click();
    EXPECT_TRUE(d.edDataInicial->isEmpty());
    EXPECT_TRUE(d.edDataFinal->isReadOnly());
    EXPECT_EQ(pesquisa(d, 802), (QStringList{QStringLiteral("801"), QStringLiteral("802")}));
    EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 99202);
    EXPECT_EQ(d.edNotaFiscal->text(), QStringLiteral("802"));
    EXPECT_EQ(d.lblNotaFiscal->text(), QStringLiteral("802-") + QDate::currentDate().addDays(-40).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_FaturamentoAntecipadoContainer.png")));
}

TEST_F(Antecipado, AnotherCustomersInvoiceIsRefusedAndTheExitClearsTheChoice) {
    TF_FaturamentoAntecipadoContainer d(nullptr, 5190);
    d.edNotaFiscal->setText(QStringLiteral("801"));
    d.edNotaFiscalExit();
    EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 99201);
    // 804 exists but its customer is not on the load, and 80A is no number; both get the same
    // message. The first pass also shows that a refused number wipes the earlier choice, from
    // 99201 to 0.
    for (const char* texto : {"804", "80A"}) {
        d.edNotaFiscal->setText(QString::fromLatin1(texto));
        dialogs.expect(QStringLiteral("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.")).type(ui::mtWarning);
        d.edNotaFiscalExit();
        dialogs.verify();
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 0) << texto;
        EXPECT_TRUE(d.edNotaFiscal->text().isEmpty());
    }
    // Chooses 801 again, so that leaving through B_Sair has a choice to clear.
    d.edNotaFiscal->setText(QStringLiteral("801"));
    d.edNotaFiscalExit();
    ui::performClick(d.B_Sair);
    EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 0);
}

} // namespace
} // namespace zelta::test
