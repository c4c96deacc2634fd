// The net value of a payable title on a given day, and the Documento page's
// exits that keep the charges consistent while the clerk types.
#include "payables/titles/U_Titulo_Pagar_ValorLiquido.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"

#include <QGroupBox>
#include <QLabel>

namespace zelta::test {
namespace {

using core::Decimal;
using titulos_pagar::EncargosTitulo;

// Checks the net value of a payable title twice: as a pure calculation over a table of charge and
// discount cases, and through the detail form, whose exit handlers recompute fields and clear the
// ones that exclude each other. The form tests share one flow: open the list, register a handler
// for the form, then click the list button that opens it, so the handler must be in place before
// the click. Inside it, fields of the current title are set directly and the exit handlers are
// called by hand, since setting a field does not stand for leaving its edit. Dialogs are queued
// before the action that raises them, and the save question is answered No.
Decimal D(const char* texto) { return Decimal::parse(QString::fromLatin1(texto)); }
QDate Dia(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// 2026-12-19 is a Saturday, 12-20 a Sunday, 12-21 a Monday.
TEST(ValorLiquidoTituloPagar, ChargesDiscountsAndTheWeekendRule) {
    // Dates are fixed so that weekdays are known, and both days are passed in, so the results do
    // not depend on when the test runs. Fine and daily interest count from the original due date
    // even when it fell on a weekend: Saturday the 19th paid on Tuesday the 22nd gives three days,
    // 1234.57 + 24.69 + 3 × 0.41 = 1260.49. Paid on Monday, the same title owes 1234.57.
    const struct {
        const char* caso;
        const char* vencimento;
        const char* hoje;
        // Each case builds its title through a captureless lambda, which converts to this plain
        // function pointer; members a case does not name keep their defaults.
        EncargosTitulo (*titulo)();
        const char* esperado;
    } casos[] = {
        {"due Saturday, paid Monday: no charges", "2026-12-19", "2026-12-21",
         [] { return EncargosTitulo{.valor = D("1234.57"), .multa = D("24.69"), .moraDiaria = D("0.41")}; }, "1234.57"},
        {"due Saturday, paid Tuesday: fine and three days", "2026-12-19", "2026-12-22",
         [] { return EncargosTitulo{.valor = D("1234.57"), .multa = D("24.69"), .moraDiaria = D("0.41")}; }, "1260.49"},
        {"due Sunday, paid Monday: no charges", "2026-12-20", "2026-12-21",
         [] { return EncargosTitulo{.valor = D("1234.57"), .multa = D("24.69"), .moraDiaria = D("0.41")}; }, "1234.57"},
        {"due Friday, paid Monday: fine and three days", "2026-12-18", "2026-12-21",
         [] { return EncargosTitulo{.valor = D("1234.57"), .multa = D("24.69"), .moraDiaria = D("0.41")}; }, "1260.49"},
        {"due Saturday, paid on the Saturday itself", "2026-12-19", "2026-12-19",
         [] { return EncargosTitulo{.valor = D("1234.57"), .multa = D("24.69"), .moraDiaria = D("0.41")}; }, "1234.57"},
        {"percentage discount before its date", "2026-12-31", "2026-12-21",
         [] {
             // 10% of 200.00 is 20.00, leaving 180.00. The percentage discount is still open
             // because the 21st comes before its limit, the 22nd.
             return EncargosTitulo{.valor = D("200.00"), .desconto = D("10"), .tipoDesconto = QStringLiteral("%"),
                                   .dataDesconto = Dia("2026-12-22")};
         },
         "180.00"},
        {"percentage of a value that is not round: the discount to the cent", "2026-12-31", "2026-12-22",
         [] {
             // 2.5% of 1234.57 is 30.86425, rounded to 30.86 before it is subtracted, hence
             // 1203.71. The day paid equals the discount date, so the limit day itself still earns
             // the discount.
             return EncargosTitulo{.valor = D("1234.57"), .desconto = D("2.5"), .tipoDesconto = QStringLiteral("%"),
                                   .dataDesconto = Dia("2026-12-22")};
         },
         "1203.71"},
        {"half a cent of discount goes away from zero", "2026-12-31", "2026-12-22",
         [] {
             // 10% of 48750.05 is 4875.005, exactly half a cent. Rounded away from zero it is
             // 4875.01, leaving 43875.04; rounding half to even would give 4875.00 and a result
             // one cent higher.
             return EncargosTitulo{.valor = D("48750.05"), .desconto = D("10"), .tipoDesconto = QStringLiteral("%"),
                                   .dataDesconto = Dia("2026-12-22")};
         },
         "43875.04"},
        {"amount discount past its date is lost", "2026-12-31", "2026-12-23",
         [] {
             // One day after the discount date the whole 12.34 is lost, with no partial discount.
             return EncargosTitulo{.valor = D("1234.57"), .desconto = D("12.34"), .tipoDesconto = QStringLiteral("$"),
                                   .dataDesconto = Dia("2026-12-22")};
         },
         "1234.57"},
        {"rebate with a discount: the daily discount is ignored", "2026-12-31", "2026-12-21",
         [] {
             // 1234.57 − 50.05 − 12.34 = 1172.18. The ten days at 0.17 would take off another
             // 1.70, so a result of 1170.48 would mean the daily discount had been applied as
             // well.
             return EncargosTitulo{.valor = D("1234.57"), .abatimento = D("50.05"), .desconto = D("12.34"),
                                   .tipoDesconto = QStringLiteral("$"), .descontoDiario = D("0.17"),
                                   .dataDesconto = Dia("2026-12-22")};
         },
         "1172.18"},
        {"rebate without a discount: only the daily discount", "2026-12-31", "2026-12-21",
         [] {
             // The daily discount is counted per day paid early: the 21st to the 31st is ten days,
             // 1.70, and 1234.57 − 50.05 − 1.70 = 1182.82.
             return EncargosTitulo{.valor = D("1234.57"), .abatimento = D("50.05"), .descontoDiario = D("0.17")};
         },
         "1182.82"},
        {"no rebate: both discounts", "2026-12-31", "2026-12-21",
         [] {
             // Without a rebate the two discounts add up: 1234.57 − 12.34 − 10 × 0.17 = 1220.53.
             return EncargosTitulo{.valor = D("1234.57"), .desconto = D("12.34"), .tipoDesconto = QStringLiteral("$"),
                                   .descontoDiario = D("0.17"), .dataDesconto = Dia("2026-12-22")};
         },
         "1220.53"},
        {"fixed interest and slip fee", "2026-12-31", "2026-12-21",
         [] { return EncargosTitulo{.valor = D("1234.57"), .valorJuros = D("7.77"), .taxaBoleto = D("3.15")}; },
         "1245.49"},
        {"settled title", "2026-12-01", "2026-12-21",
         [] {
             // The settlement date decides before the charges do: value, fine, interest and slip
             // fee are all present and the title is overdue, yet nothing is left to pay.
             return EncargosTitulo{.valor = D("1234.57"), .multa = D("24.69"), .moraDiaria = D("0.41"),
                                   .taxaBoleto = D("3.15"), .dataBaixa = Dia("2026-12-10")};
         },
         "0"},
        {"no original due date: no fine, interest or daily discount", nullptr, "2026-12-21",
         [] {
             // With no due date there are no days to count either way, so the late charges and the
             // early discount both drop out and the bare value remains.
             return EncargosTitulo{.valor = D("1234.57"), .multa = D("24.69"), .moraDiaria = D("0.41"),
                                   .descontoDiario = D("0.17")};
         },
         "1234.57"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EncargosTitulo t = c.titulo();
        // A null due date leaves the member at its default instead of parsing a null string.
        if (c.vencimento) t.vencimentoOriginal = Dia(c.vencimento);
        EXPECT_EQ(titulos_pagar::ApuraValorLiquido(t, Dia(c.hoje)), D(c.esperado))
            << titulos_pagar::ApuraValorLiquido(t, Dia(c.hoje)).toString().toStdString();
    }
}

// Adds a second currency, code 2, with a quotation dated today by the database, so the tests that
// switch a title to dollars find a rate on whatever day they run.
class EncargosTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE), 5.4321)"));
    }
    Decimal valor(const char* c) { return campo(c).asDecimal(); }
};

TEST_F(EncargosTest, AFixedInterestAndADailyInterestExcludeEachOther) {
    abre();
    posiciona(13001);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.MainTable->state(), db::State::Edit);
        // The fixed amount is filled first so that its clearing by the percentage's exit can be
        // observed; on an empty field that check would prove nothing.
        campo("VALOR_JUROS").setAsDecimal(D("7.77"));
        campo("JUROS_MORA").setAsDecimal(D("0.033"));
        d.dbMoraPercExit();
        // The daily amount is the percentage of the value, per day: a value of 1000.00 at 0.033
        // would give 0.33.
        EXPECT_EQ(valor("MORA_DIARIA"), valor("VALOR") * D("0.033") / Decimal(100)) << "from the percentage of the value";
        EXPECT_TRUE(valor("VALOR_JUROS").isZero()) << "a daily interest clears the fixed amount";

        campo("VALOR_JUROS").setAsDecimal(D("7.77"));
        // The opposite direction: leaving the fixed interest clears both the percentage and the
        // daily amount derived from it.
        d.DBEdit12Exit();
        EXPECT_TRUE(valor("MORA_DIARIA").isZero());
        EXPECT_TRUE(valor("JUROS_MORA").isZero());

        // The net value follows: the demo title is not due yet and has no discount.
        EXPECT_EQ(valor("VALOR_LIQUIDO"), d.ApuraValorLiquido());
        // By now the interest is only the fixed 7.77, so the net value is the value plus 7.77 plus
        // the slip fee.
        EXPECT_EQ(valor("VALOR_LIQUIDO"), valor("VALOR") + D("7.77") + valor("TAXA_BOLETO"));

        // A discount and a daily discount exclude each other too.
        campo("DESCONTO").setAsDecimal(D("12.34"));
        campo("DATA_DESCONTO").setAsDateTime(QDateTime(QDate::currentDate(), QTime()));
        campo("DESCONTO_DIARIO").setAsDecimal(D("0.17"));
        // The daily discount wins here because its exit runs last; the discount's date goes with
        // the amount, so no date is left without a discount.
        d.DBEdit16Exit();
        EXPECT_TRUE(valor("DESCONTO").isZero());
        EXPECT_TRUE(campo("DATA_DESCONTO").isNull());
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

TEST_F(EncargosTest, ANewDollarTitleTakesTheDaysQuotationAndShowsItsExchangeClosing) {
    abre();
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.MainTable->state(), db::State::Insert);
        EXPECT_FALSE(d.pnlFechamentoCambio->isVisible()) << "a title in reais";
        campo("CODIGO_INDICE").setAsInteger(2);
        // The edit's text is set along with the field, so the exit handler finds the same currency
        // in both, as after typing.
        d.DBEdit4->setText(QStringLiteral("2"));
        d.DBEdit4Exit();
        EXPECT_EQ(campo("DESCRICAO_INDICE").asString(), QStringLiteral("Dólar"));
        EXPECT_TRUE(d.pnlFechamentoCambio->isVisible());
        EXPECT_TRUE(d.Label45->isVisible()) << "no first foreign currency is configured";
        // The label shows the quotation with three decimals and a decimal comma, so 5.4321 ends as
        // 5,432, while the calculations below use all four decimals.
        EXPECT_TRUE(campo("COTACAO_DIA").asString().endsWith(QStringLiteral(" - 5,432"))) << campo("COTACAO_DIA").asString().toStdString();

        campo("VALOR").setAsDecimal(D("1000.01"));
        d.DBEdit7Exit();
        EXPECT_EQ(valor("VALOR_TOTAL"), D("1000.01"));
        // Total and open value stay in dollars, while the title's value and updated value are
        // converted to reais: 1000.01 × 5.4321 = 5432.154321, compared here without rounding to
        // cents.
        EXPECT_EQ(valor("VALOR_TITULO"), D("1000.01") * D("5.4321"));
        EXPECT_EQ(valor("VALOR_ATUALIZADO"), D("1000.01") * D("5.4321"));
        EXPECT_EQ(valor("VALOR_ABERTO"), D("1000.01"));

        // Back to reais: the closing is cleared while the title is edited.
        campo("DATA_FECHAMENTO_CAMBIO").setAsDateTime(QDateTime(QDate::currentDate(), QTime()));
        campo("VALOR_FECHAMENTO_CAMBIO").setAsDecimal(D("5.4400"));
        campo("CODIGO_INDICE").setAsInteger(1);
        d.DBEdit4->setText(QStringLiteral("1"));
        d.DBEdit4Exit();
        EXPECT_FALSE(d.pnlFechamentoCambio->isVisible());
        EXPECT_TRUE(campo("DATA_FECHAMENTO_CAMBIO").isNull());
        EXPECT_TRUE(valor("VALOR_FECHAMENTO_CAMBIO").isZero());

        // An empty currency is refused, the clerk stays on it.
        campo("CODIGO_INDICE").clear();
        d.DBEdit4->setText(QString());
        dialogs.expect(QStringLiteral("Moeda Inválida"));
        d.DBEdit4Exit();
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
}

// The currency's search button offers the registered currencies; the chosen
// one is written and runs the currency exit as if typed (F3 presses it too).
TEST_F(EncargosTest, TheCurrencySearchWritesTheChosenIndexAndRunsItsExit) {
    abre();
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.MainTable->state(), db::State::Insert);
        // This nested expectation must be registered before the key is pressed, because the search
        // dialog opens inside the key handler.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            QStringList moedas;
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) moedas << p.Query.fields().at(0)->asString();
            EXPECT_TRUE(moedas.contains(QStringLiteral("Dólar"))) << moedas.join(u',').toStdString();
            // Picks the row by its code, so the test does not depend on the order in which the
            // currencies are listed.
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 2));
            click(dlg, QStringLiteral("B_OK"));
        });
        int f3 = Qt::Key_F3;
        // Calls the edit's key handler directly rather than sending a keyboard event through Qt,
        // so focus plays no part.
        ui::ControlEvents::of(d.DBEdit4)->onKeyDown(f3, Qt::NoModifier);
        EXPECT_EQ(campo("CODIGO_INDICE").asInteger(), 2);
        EXPECT_EQ(campo("DESCRICAO_INDICE").asString(), QStringLiteral("Dólar"));
        EXPECT_TRUE(d.pnlFechamentoCambio->isVisible());
        // A cancelled search leaves the currency as it was.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"),
                      [](QDialog& dlg) { click(dlg, QStringLiteral("B_Cancela")); });
        click(d, QStringLiteral("b_indice"));
        EXPECT_EQ(campo("CODIGO_INDICE").asInteger(), 2);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
}

// Showing a title changes nothing of it: an approved title opens read-only
// and keeps its exchange closing as stored.
TEST_F(EncargosTest, ShowingALockedTitleNeverEditsIt) {
    // Stored before the list is opened, so the title is loaded with the closing already in place.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_FECHAMENTO_CAMBIO = TRUNC(SYSDATE), "
                           "VALOR_FECHAMENTO_CAMBIO = 5.4400 WHERE SEQUENCIAL_TITULO_PAGAR = 13005"));
    abre();
    posiciona(13005);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.MainTable->state(), db::State::Browse);
        // A hidden closing panel is the state in which an edited title has its closing cleared, as
        // in the dollar test; in Browse state the stored values must survive it.
        EXPECT_FALSE(d.pnlFechamentoCambio->isVisible());
        EXPECT_EQ(valor("VALOR_FECHAMENTO_CAMBIO"), D("5.44"));
        EXPECT_FALSE(campo("DATA_FECHAMENTO_CAMBIO").isNull());
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
    // Read back from the table after the form has closed, so a write made on showing or leaving
    // the title would be noticed too.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT VALOR_FECHAMENTO_CAMBIO FROM ZELTA_FIN.TITULO_PAGAR "
                                            "WHERE SEQUENCIAL_TITULO_PAGAR = 13005"))),
              QStringLiteral("5.44"));
}

// The demo's charged titles as a clerk opens them: the import bill in dollars
// with its exchange closing, and the bill overdue since last Saturday.
TEST_F(TitulosPagarTest, DemoTitlesWithChargesAndADollarBill) {
    carregaDemo(db, QStringLiteral("13_titulos_pagar_encargos.sql"));
    abre();
    posiciona(13031);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.pnlFechamentoCambio->isVisible());
        EXPECT_EQ(campo("VALOR_FECHAMENTO_CAMBIO").asDecimal(), D("5.435"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_documento_dolar.png")));
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    // The bill is overdue, so the list has to be searched again with this box checked before the
    // title can be positioned on.
    lista->CheckBox3->setChecked(true); // overdue titles too
    lista->B_PesquisaClick();
    posiciona(13032);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        // Due last Saturday: on a Monday the bill is still without charges.
        const QDate hoje = QDate::currentDate();
        // Goes to this week's Monday and back two days. On a Wednesday that is 1 − 3 − 2 = −4
        // days, last Saturday; on a Saturday it is the one a week before, not today. It has to
        // agree with the due date the demo script stores.
        const QDate sabado = hoje.addDays(1 - hoje.dayOfWeek() - 2);
        const qint64 dias = hoje.dayOfWeek() == Qt::Monday ? 0 : sabado.daysTo(hoje);
        // On a Wednesday four days are owed: 3.15 + 1234.57 + 24.69 + 4 × 0.41 = 1264.05. On a
        // Monday only fee and value remain, 1237.72.
        const Decimal esperado = D("3.15") + D("1234.57") + (dias > 0 ? D("24.69") + D("0.41") * Decimal(dias) : Decimal());
        d.Calcula_Valor_Liquido();
        EXPECT_EQ(campo("VALOR_LIQUIDO").asDecimal(), esperado);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_documento_encargos.png")));
        // Recalculating may or may not change the stored net value, depending on the day, so the
        // save question is queued only when a change is pending.
        if (d.MainTable->modified()) dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

// After the server changed a title (an occurrence), the window takes the
// stored row without writing anything and without a pending change.
TEST_F(EncargosTest, ReloadingTheTitleTakesTheStoredRowAndWritesNothing) {
    abre();
    posiciona(13001);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        // Changes the row behind the open form, which still holds the values it loaded, so the
        // checks below pass only if the reload really fetches the row again.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET VALOR_PAGO = 1234.57, OBSERVACAO = 'Ocorrência: juros negociados' "
                               " WHERE SEQUENCIAL_TITULO_PAGAR = 13001"));
        // Counted just before the reload and compared after it, so rows already in the table do
        // not matter.
        const QVariant antes = db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN"));
        d.RecarregaTitulo();
        EXPECT_EQ(valor("VALOR_PAGO"), D("1234.57"));
        EXPECT_EQ(campo("OBSERVACAO").asString(), QStringLiteral("Ocorrência: juros negociados"));
        EXPECT_FALSE(lista->Q_TituloPagar.updatesPending());
        EXPECT_FALSE(d.MainTable->modified());
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN")), antes) << "no row written to make the reload";
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        // No save question is queued here: the reloaded values must not count as the clerk's
        // changes.
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

} // namespace
} // namespace zelta::test
