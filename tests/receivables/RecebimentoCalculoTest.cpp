/*
 * Exercises the receipt calculations on plain values, with no database or window. The helpers
 * build one title and one set of accounts; each table case then adjusts its own copy, asks for the
 * default work row and compares it with amounts given as decimal text. Further tests take a work
 * row through the gross and net recalculation, the check made on confirmation and the comparison
 * of cheques with titles. In the tables a case name or an expected text is what identifies a
 * failing row.
 */
#include "receivables/U_Recebimento_Calculo.h"

#include <gtest/gtest.h>

using namespace zelta;
using core::Decimal;

namespace {

// Amounts are parsed from text because a double cannot hold a value such as 1234.57 exactly, and
// the tests compare to the cent.
Decimal d(const char* texto) { return Decimal::parse(QString::fromLatin1(texto)); }

// A title of R$ 1.234,57 open, 2,5% off up to 10/03, an abatement of 12,34,
// a fine of 24,69 and interest of 3,71 once overdue.
TituloAbertoRecebimento titulo(int diasAtraso) {
    TituloAbertoRecebimento t;
    t.valorAberto = d("1234.57");
    // This is 1.234,57 + 24,69 + 3,71, and it stays the same even when `diasAtraso` is 0. The net
    // expected below therefore starts from this field and not from the addition lines.
    t.valorAtualizado = d("1262.97");
    t.valorMulta = d("24.69");
    t.valorMora = d("3.71");
    t.desconto = d("2.5");
    t.abatimento = d("12.34");
    t.diasAtraso = diasAtraso;
    t.dataDesconto = QDate(2026, 3, 10);
    return t;
}

// The four accounts differ so that a swapped one shows up. The switches keep their defaults, which
// the "nada ligado" case expects to be off.
ParametroRecebimento contas() {
    ParametroRecebimento p;
    p.contaAcrescimo1 = QStringLiteral("3.1.1.01");
    p.contaAcrescimo2 = QStringLiteral("3.1.1.02");
    p.contaDesconto1 = QStringLiteral("4.2.1.01");
    p.contaDesconto2 = QStringLiteral("4.2.1.02");
    return p;
}

} // namespace

// Each switch puts its part where it names; fine and interest only when the
// title is overdue, the early-payment discount only up to its day (the
// percentage of 1.234,57 at 2,5% is 30,86425, kept as 30,86), the abatement
// whatever the day.
TEST(RecebimentoCalculo, WorkRowDefaultsFollowTheSwitchesTheDiscountDayAndTheDaysOverdue) {
    struct Caso {
        const char* nome;
        int diasAtraso;
        QDate dataBase;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they may
        // only change the parameters handed to them.
        void (*liga)(ParametroRecebimento&);
        const char *a1, *a2, *d1, *d2;
    } casos[] = {
        {"nada ligado", 5, QDate(2026, 3, 1), [](ParametroRecebimento&) {}, "0", "0", "0", "0"},
        {"multa e mora no 1, atrasado", 5, QDate(2026, 3, 1),
         [](ParametroRecebimento& p) { p.acrescimo1Multa = p.acrescimo1Mora = true; }, "28.4", "0", "0", "0"},
        {"multa no 1, mora no 2", 1, QDate(2026, 3, 1),
         [](ParametroRecebimento& p) { p.acrescimo1Multa = p.acrescimo2Mora = true; }, "24.69", "3.71", "0", "0"},
        {"em dia: sem multa nem mora", 0, QDate(2026, 3, 1),
         [](ParametroRecebimento& p) { p.acrescimo1Multa = p.acrescimo1Mora = p.acrescimo2Multa = true; }, "0", "0",
         "0", "0"},
        {"desconto e abatimento no 1, no dia", 0, QDate(2026, 3, 10),
         [](ParametroRecebimento& p) { p.desconto1DescontoAte = p.desconto1Abatimento = true; }, "0", "0", "43.2", "0"},
        {"depois do dia: só o abatimento", 0, QDate(2026, 3, 11),
         [](ParametroRecebimento& p) { p.desconto1DescontoAte = p.desconto1Abatimento = true; }, "0", "0", "12.34",
         "0"},
        {"desconto no 2, abatimento no 1", 0, QDate(2026, 2, 28),
         [](ParametroRecebimento& p) { p.desconto2DescontoAte = p.desconto1Abatimento = true; }, "0", "0", "12.34",
         "30.86"},
    };
    for (const Caso& c : casos) {
        // Built anew for each case, so a switch turned on by one case does not leak into the next.
        ParametroRecebimento p = contas();
        c.liga(p);
        const ValoresRecebimento v = ValoresPadraoRecebimento(titulo(c.diasAtraso), p, c.dataBase, false);
        EXPECT_EQ(v.bruto, d("1234.57")) << c.nome;
        // The server's updated value, less the discounts the payer is given.
        EXPECT_EQ(v.liquido, d("1262.97") - d(c.d1) - d(c.d2)) << c.nome;
        // Two parts sent to the same line add up: 24,69 + 3,71 = 28,40 here, and 30,86 + 12,34 =
        // 43,20 in the first discount. Equality must ignore trailing zeros, as "28.4" stands for
        // 28,40.
        EXPECT_EQ(v.acrescimo1, d(c.a1)) << c.nome;
        EXPECT_EQ(v.acrescimo2, d(c.a2)) << c.nome;
        EXPECT_EQ(v.desconto1, d(c.d1)) << c.nome;
        EXPECT_EQ(v.desconto2, d(c.d2)) << c.nome;
        // The account is filled even in the cases where its line is zero.
        EXPECT_EQ(v.contaDesconto2, QStringLiteral("4.2.1.02")) << c.nome;
    }
    // A title without a discount day has no early-payment discount.
    TituloAbertoRecebimento semDia = titulo(0);
    semDia.dataDesconto = QDate();
    ParametroRecebimento p = contas();
    p.desconto1DescontoAte = true;
    // 02/01 lies before the 10/03 that was cleared, so the missing day is the only reason for the
    // zero.
    EXPECT_EQ(ValoresPadraoRecebimento(semDia, p, QDate(2026, 1, 2), false).desconto1, Decimal(0));
}

TEST(RecebimentoCalculo, FullReturnSettlesWithZerosAndNoAccounts) {
    ParametroRecebimento p = contas();
    // With these switches and nine days overdue an ordinary settlement would carry 24,69 of fine
    // and 12,34 of abatement; the last argument has to override both.
    p.acrescimo1Multa = p.desconto1Abatimento = true;
    const ValoresRecebimento v = ValoresPadraoRecebimento(titulo(9), p, QDate(2026, 3, 1), true);
    for (const Decimal& x : {v.bruto, v.liquido, v.acrescimo1, v.acrescimo2, v.desconto1, v.desconto2})
        EXPECT_EQ(x, Decimal(0));
    for (const QString& conta : {v.contaAcrescimo1, v.contaAcrescimo2, v.contaDesconto1, v.contaDesconto2})
        EXPECT_TRUE(conta.isEmpty());
    // An empty message means accepted: the missing accounts do not matter while their lines are
    // zero.
    EXPECT_TRUE(VerificaValoresRecebimento(v).isEmpty());
}

TEST(RecebimentoCalculo, GrossAndNetFollowEachOtherExactly) {
    ValoresRecebimento v;
    v.bruto = d("100.00");
    v.acrescimo1 = d("2.00");
    v.desconto1 = d("5.00");
    // The mode names the amount that is kept; the other is worked out from it. Here the net
    // becomes 100 + 2 - 5 = 97.
    AtualizaValorRecebimento(v, ModoValorRecebimento::Bruto);
    EXPECT_EQ(v.liquido, d("97"));
    // Cleared first, so that the 100 below can only come from the recalculation, 97 - 2 + 5.
    v.bruto = Decimal(0);
    AtualizaValorRecebimento(v, ModoValorRecebimento::Liquido);
    EXPECT_EQ(v.bruto, d("100"));

    // Non-round lines: 1.234,57 + 24,69 + 3,71 - 30,86 - 12,34 = 1.219,77, and back.
    ValoresRecebimento w;
    w.bruto = d("1234.57");
    w.acrescimo1 = d("24.69");
    w.acrescimo2 = d("3.71");
    w.desconto1 = d("30.86");
    w.desconto2 = d("12.34");
    AtualizaValorRecebimento(w, ModoValorRecebimento::Bruto);
    EXPECT_EQ(w.liquido, d("1219.77"));
    EXPECT_EQ(w.acrescimos(), d("28.40"));
    EXPECT_EQ(w.descontos(), d("43.20"));
    // One cent more on the net must move the gross by exactly one cent: 1.219,78 - 28,40 + 43,20 =
    // 1.234,58.
    w.liquido = d("1219.78");
    AtualizaValorRecebimento(w, ModoValorRecebimento::Liquido);
    EXPECT_EQ(w.bruto, d("1234.58"));
}

// Accounts checked in order, only for lines above zero; then no amount may be
// negative.
TEST(RecebimentoCalculo, ConfirmationChecksAccountsInOrderAndRefusesNegatives) {
    struct Caso {
        const char* nome;
        void (*muda)(ValoresRecebimento&);
        const char* mensagem;
    } casos[] = {
        {"tudo com conta", [](ValoresRecebimento&) {}, ""},
        {"sem contas e linhas zeradas",
         [](ValoresRecebimento& v) {
             v.acrescimo1 = v.acrescimo2 = v.desconto1 = v.desconto2 = Decimal(0);
             v.contaAcrescimo1 = v.contaAcrescimo2 = v.contaDesconto1 = v.contaDesconto2 = QString();
         },
         ""},
        {"todas sem conta: a primeira",
         [](ValoresRecebimento& v) {
             v.contaAcrescimo1 = v.contaAcrescimo2 = v.contaDesconto1 = v.contaDesconto2 = QString();
         },
         "Falta Conta Acréscimo 1 !"},
        {"acréscimo 2 e descontos sem conta",
         [](ValoresRecebimento& v) { v.contaAcrescimo2 = v.contaDesconto1 = v.contaDesconto2 = QStringLiteral(" "); },
         "Falta Conta Acréscimo 2 !"},
        {"descontos sem conta", [](ValoresRecebimento& v) { v.contaDesconto1 = v.contaDesconto2 = QString(); },
         "Falta Conta Desconto 1 !"},
        {"desconto 2 sem conta", [](ValoresRecebimento& v) { v.contaDesconto2 = QString(); },
         "Falta Conta Desconto 2 !"},
        {"um centavo sem conta",
         [](ValoresRecebimento& v) {
             // The smallest amount above zero already requires an account.
             v.desconto2 = d("0.01");
             v.contaDesconto2 = QString();
         },
         "Falta Conta Desconto 2 !"},
        {"acréscimo negativo sem conta",
         [](ValoresRecebimento& v) {
             // A negative line is not above zero, so its missing account is passed over and the
             // later sign check gives the message.
             v.acrescimo1 = d("-0.01");
             v.contaAcrescimo1 = QString();
         },
         "Acréscimo 1 não pode ser negativo !"},
        {"desconto negativo", [](ValoresRecebimento& v) { v.desconto2 = d("-3.71"); },
         "Desconto 2 não pode ser negativo !"},
        {"líquido negativo", [](ValoresRecebimento& v) { v.liquido = d("-0.37"); },
         "Valor Líquido não pode ser negativo !"},
        {"bruto negativo", [](ValoresRecebimento& v) { v.bruto = d("-1234.57"); },
         "Valor Bruto não pode ser negativo !"},
    };
    for (const Caso& c : casos) {
        ValoresRecebimento v = ValoresPadraoRecebimento(titulo(3), contas(), QDate(2026, 3, 1), false);
        // No switch is on, so the lines come back as zero and are filled here to make each account
        // required. The net is not recalculated and no longer agrees with them, yet "tudo com
        // conta" passes: the check does not compare the totals.
        v.acrescimo1 = d("24.69");
        v.acrescimo2 = d("3.71");
        v.desconto1 = d("30.86");
        v.desconto2 = d("12.34");
        // Must come after the lines are filled, or they would overwrite the amounts the case sets.
        c.muda(v);
        // The messages carry accents, so they are read as UTF-8 and not as Latin-1 like the
        // amounts.
        EXPECT_EQ(VerificaValoresRecebimento(v), QString::fromUtf8(c.mensagem)) << c.nome;
    }
}

TEST(RecebimentoCalculo, ChequesMatchTheTitlesToTheCent) {
    const struct {
        QList<Decimal> liquidos, cheques;
        bool conferem;
    } casos[] = {
        {{d("1219.77")}, {d("406.59"), d("406.59"), d("406.59")}, true},
        {{d("812.33"), d("407.44")}, {d("1219.77")}, true},
        {{d("1219.774")}, {d("1219.77")}, true},  // 0,004 does not show
        {{d("1219.77")}, {d("1219.78")}, false},  // 0,01 does
        {{d("1219.775")}, {d("1219.77")}, false}, // prints 1.219,78
        {{}, {}, true},
    };
    // The two sums are compared as rounded to cents, with a half going up: 3 x 406,59 equals
    // 1.219,77, while 1.219,775 becomes 1.219,78 and no longer matches. Two empty lists agree.
    for (const auto& c : casos) EXPECT_EQ(ValoresChequeConferem(c.liquidos, c.cheques), c.conferem);
    EXPECT_TRUE(PermiteAdicionarCheque(1, 0));
    // A single title may be spread over several cheques, whereas two titles take just one, so the
    // second is refused below.
    EXPECT_TRUE(PermiteAdicionarCheque(1, 3));
    EXPECT_TRUE(PermiteAdicionarCheque(2, 0));
    EXPECT_FALSE(PermiteAdicionarCheque(2, 1));
}
