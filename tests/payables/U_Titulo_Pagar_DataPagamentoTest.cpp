// The payment-date dialog of the payable-title receipts: OK only with a date
// the receipts can use, and the date the receipt queries are given.
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "platform/core/Convert.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QDateTime>

namespace zelta::test {
namespace {

using DataPagamentoTest = LibraryTest;

QString limites() {
    return QStringLiteral("Informe uma data entre 01/01/1970 e %1 !")
        .arg(QDate::currentDate().addDays(3650).toString(QStringLiteral("dd/MM/yyyy")));
}

// An empty date or one outside 01/01/1970..today+3650 keeps the dialog open
// with its message and the focus on the date; the limits themselves are taken.
TEST_F(DataPagamentoTest, OkTakesOnlyADateTheReceiptsCanUse) {
    const QDate hoje = QDate::currentDate();
    const struct {
        QDate data;
        QString mensagem; // empty: accepted
    } casos[] = {
        {QDate(), QStringLiteral("Informe uma data válida !")},
        {QDate(1969, 12, 31), limites()},
        {QDate(1970, 1, 1), QString()},
        {hoje.addDays(-17), QString()},
        {hoje.addDays(3650), QString()},
        {hoje.addDays(3651), limites()},
        {QDate(2999, 3, 14), limites()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        TF_Titulo_Pagar_DataPagamento d;
        bool ficouAberto = false;
        runner.expectForm<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento& f) {
            f.data_pagamento->setDate(c.data);
            if (!c.mensagem.isEmpty()) {
                dialogs.expect(c.mensagem);
                click(f, QStringLiteral("B_OK"));
                ficouAberto = f.modalResult() == ui::mrNone;
                click(f, QStringLiteral("B_Cancela"));
            } else {
                click(f, QStringLiteral("B_OK"));
            }
        });
        const int resultado = d.showModal();
        runner.verify();
        dialogs.verify();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(resultado, ui::mrOk);
        } else {
            EXPECT_TRUE(ficouAberto);
            EXPECT_EQ(resultado, ui::mrCancel);
        }
    }
}

// The receipt queries get the date at midnight within the limits, and no date
// (today then heads the receipt) outside them; the box keeps what was typed.
TEST_F(DataPagamentoTest, TheReceiptQueriesGetTheDateOnlyWithinTheLimits) {
    const QDate hoje(2026, 7, 9);
    const struct {
        QDate data;
        bool passa;
    } casos[] = {
        {QDate(1969, 12, 31), false}, {QDate(1970, 1, 1), true},   {QDate(2026, 2, 27), true},
        {hoje.addDays(3650), true},   {hoje.addDays(3651), false}, {QDate(), false},
    };
    TF_Titulo_Pagar_DataPagamento d;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        d.data_pagamento->setDate(c.data);
        const QVariant p = d.ParametroData(hoje);
        if (c.passa)
            EXPECT_EQ(p.toDateTime(), QDateTime(c.data, QTime(0, 0)));
        else
            EXPECT_TRUE(p.isNull());
        EXPECT_EQ(d.data_pagamento->date(), c.data);
    }
}

TEST_F(DataPagamentoTest, TheDialogShowsItsCaptionAndDateBox) {
    TF_Titulo_Pagar_DataPagamento d;
    EXPECT_EQ(d.caption(), QStringLiteral("Informe a data"));
    d.data_pagamento->setDate(QDate(2026, 11, 23));
    runner.expectForm<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento& f) {
        EXPECT_EQ(f.data_pagamento->text(), QStringLiteral("23/11/2026"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Titulo_Pagar_DataPagamento.png")));
        click(f, QStringLiteral("B_Cancela"));
    });
    EXPECT_EQ(d.showModal(), ui::mrCancel);
    runner.verify();
}

// "&Recibo" in the layouts of one day's payments: the dialog proposes the
// current title's latest payment of a paying settlement kind, of its own or of
// its invoice; kinds not for payables, or of another type, do not count.
class ReciboDataTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET RECIBO_TITULO_PAGAR = 1"));
        for (const char* tipo : {"9101, 'Pagamento bancário', 'B', 1", "9102, 'Compensação', 'C', 1",
                                 "9103, 'Desconto', 'A', 1", "9104, 'Recebimento', 'B', 0"})
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) "
                                   "VALUES (%1)")
                        .arg(QString::fromUtf8(tipo)));
    }
    void pagamento(int id, int dias, int tipo) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, "
                               "SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_PAGO, CODIGO_TIPO_BAIXA) "
                               "VALUES (%1, 13002, TRUNC(SYSDATE) - %2, 317.43, %3)")
                    .arg(id)
                    .arg(dias)
                    .arg(tipo));
    }
    void pagamentoFatura(int id, int dias, int tipo) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, "
                               "SEQUENCIAL_TITULO_PAGAR, DATA, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) "
                               "VALUES (%1, 13002, TRUNC(SYSDATE) - %2, '%3', 88.19)")
                    .arg(id)
                    .arg(dias)
                    .arg(tipo));
    }
    void seleciona(const QString& layout) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(layout));
        abre();
        posiciona(13002);
        lista->DBGrid1->selectRow(lista->Q_TituloPagar.currentRow(), true);
    }
};

TEST_F(ReciboDataTest, WithoutAPaymentOfAPayingKindNothingIsAsked) {
    pagamento(9201, 3, 9103);
    pagamentoFatura(9202, 2, 9104);
    seleciona(QStringLiteral("LAYOUT_C"));
    dialogs.expect(QStringLiteral("Não existe Pagamento nesta data!"));
    click(*lista, QStringLiteral("B_Recibo"));
    dialogs.verify();
    EXPECT_EQ(runner.shown().size(), 0);
    // The keys stay for the next try.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"))),
              QStringLiteral("13002"));
}

TEST_F(ReciboDataTest, TheDialogProposesTheLatestPaymentOfEitherKind) {
    const QDate hoje = QDate::currentDate();
    const struct {
        const char* layout;
        int diasTitulo, diasFatura;
        bool ok;
    } casos[] = {
        {"LAYOUT_C", 11, 4, false}, // the invoice payment is later
        {"LAYOUT_D", 2, 9, true},   // the title's own payment is later
    };
    int id = 9300;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.PAGAMENTO_FATURA WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
        pagamento(++id, c.diasTitulo, 9101);
        pagamento(++id, 1, 9103); // not a paying type: never proposed
        pagamentoFatura(++id, c.diasFatura, 9102);
        if (!lista)
            seleciona(QString::fromLatin1(c.layout));
        else
            db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_RECIBO_PAGAR = '%1'")
                        .arg(QLatin1String(c.layout)));
        runner.expectForm<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento& f) {
            EXPECT_EQ(f.data_pagamento->date(), hoje.addDays(-std::min(c.diasTitulo, c.diasFatura)));
            click(f, c.ok ? QStringLiteral("B_OK") : QStringLiteral("B_Cancela"));
        });
        if (c.ok)
            runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) {
                EXPECT_EQ(static_cast<print::PreviewWindow&>(d).pageCount(), 1);
                d.reject();
            });
        click(*lista, QStringLiteral("B_Recibo"));
        runner.verify();
        dialogs.verify();
    }
}

// The demo's settled title 13004 was paid by TED 19 days ago.
TEST_F(TitulosPagarTest, TheDemoReceiptProposesTheSettledTitlesPayment) {
    carregaDemo(db, QStringLiteral("70_recibos_titulos_pagar.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET RECIBO_TITULO_PAGAR = 1, IMPRIME_RECIBO_PAGAR = 'LAYOUT_D'"));
    abre();
    lista->CheckBox3->setChecked(true);
    lista->CheckBox2->setChecked(true);
    lista->B_PesquisaClick();
    posiciona(13004);
    lista->DBGrid1->selectRow(lista->Q_TituloPagar.currentRow(), true);
    runner.expectForm<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento& f) {
        EXPECT_EQ(f.data_pagamento->date(), QDate::currentDate().addDays(-19));
        click(f, QStringLiteral("B_Cancela"));
    });
    click(*lista, QStringLiteral("B_Recibo"));
    runner.verify();
}

// The amount in words of a receipt, as Portuguese writes amounts of money.
TEST(ReciboExtensoTest, TheAmountInWordsNamesRealsAndCentavos) {
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {
        {"1,00", "(um real)"},
        {"0,01", "(um centavo)"},
        {"1.234,50", "(mil duzentos e trinta e quatro reais e cinquenta centavos)"},
        {"2.000.000,03", "(dois milhões de reais e três centavos)"},
        {"101,11", "(cento e um reais e onze centavos)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ValorPorExtensoRecibo(core::strToDecimal(QString::fromLatin1(c.valor))), QString::fromUtf8(c.texto));
    }
}

} // namespace
} // namespace zelta::test
