/*
 * Checks the rules of a load with tables of inputs and expected answers: rounding, limits per
 * order, day and credit, the weight check at closing, the plate mask and the reading of weighing
 * lines. Amounts go from text through d into core::Decimal, so ties and cents are exact. The
 * weighing lines are built column by column by linhaPeso and cut up again by LeLinhaPeso, whose
 * weights are doubles. The tests share no data, but one changes the process's default locale and
 * has to put it back.
 */
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "shipping/U_Romaneio_Regras.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace zelta {
namespace {

core::Decimal d(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)); }

// A tie goes to the even last digit: 0.125 becomes 0.12, but 0.375 becomes 0.38. The sign does not
// matter, as -0.125 becomes -0.12.
TEST(ArredondaValor, RoundsHalvesToEven) {
    // 2.675 and 1.125 are ties only when exact: binary doubles put them just below.
    for (const auto& [valor, esperado] :
         std::initializer_list<std::pair<const char*, const char*>>{{"0.125", "0.12"},
                                                                    {"0.375", "0.38"},
                                                                    {"10", "10"},
                                                                    {"0.025", "0.02"},
                                                                    {"-0.125", "-0.12"},
                                                                    {"2.675", "2.68"},
                                                                    {"1.125", "1.12"},
                                                                    {"31229.965", "31229.96"},
                                                                    {"17475.005", "17475"}})
        EXPECT_EQ(ArredondaValor(2, d(valor)), d(esperado)) << valor;
}

struct CasoLimite {
    const char* nome;
    const char *limite, *outrosDoDia, *totalPedido, *pendente;
    bool pedido, dia;
};

TEST(Limites, PerOrderAndPerDayTable) {
    // A limit of zero or less means no limit. The order check compares the order's total alone.
    // The day check compares total plus pending with what the day's other orders leave: 500 + 150
    // is 650 against 1000 - 400 = 600, so it is exceeded, although the order is within its own
    // limit. Reaching a limit exactly is allowed, and a day balance of exactly zero is not
    // reported as exceeded.
    const CasoLimite casos[] = {
        {"sem limite nunca excede", "0", "0", "1000000000", "1000000000", false, false},
        {"limite negativo nunca excede", "-10", "0", "500", "500", false, false},
        {"dentro do limite", "1000", "0", "999", "1", false, false},
        {"no limite exato", "1000", "0", "1000", "0", false, false},
        {"acima do limite", "1000", "0", "1000.01", "0.01", true, true},
        {"dia ja esgotado: c - d = 0", "1000", "1000", "5000", "5000", true, false},
        {"dia com saldo menor que o pedido", "1000", "400", "500", "150", false, true},
        // 1 000.30 - 600.10 is 400.20, exactly the order's 300.10 + 100.10: not exceeded.
        {"saldo do dia exato em centavos", "1000.3", "600.1", "300.1", "100.1", false, false},
    };
    for (const CasoLimite& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(LimitePedidoExcedido(d(c.limite), d(c.totalPedido)), c.pedido);
        EXPECT_EQ(LimiteDiaExcedido(d(c.limite), d(c.outrosDoDia), d(c.totalPedido), d(c.pendente)), c.dia);
    }
}

TEST(Limites, CreditNeedsBothBlocksOn) {
    EXPECT_TRUE(LimiteCreditoExcedido(1, 1, d("100.01"), d("100")));
    EXPECT_FALSE(LimiteCreditoExcedido(1, 1, d("100"), d("100")));
    // 0.1 + 0.2 pending against 0.3 available is within it.
    EXPECT_FALSE(LimiteCreditoExcedido(1, 1, d("0.1") + d("0.2"), d("0.3")));
    // With either flag at 0 the credit check is off, whatever the amounts. With both on, the
    // amount has to be strictly above the credit available.
    EXPECT_FALSE(LimiteCreditoExcedido(0, 1, d("1000000000"), d("0")));
    EXPECT_FALSE(LimiteCreditoExcedido(1, 0, d("1000000000"), d("0")));
}

struct CasoFechamento {
    const char* nome;
    ItemFechamento item;
    // Turns the net weight checks on. When false, 12 units pass where 10.5 are expected.
    bool consiste;
    const char* mensagem;  // empty: passes
};

TEST(VerificaItemFechamento, ClosingChecksTable) {
    // cancelado marks an item as missing from the load. That waives its weight and quantity, but
    // not the product's net weight while consiste is on.
    const auto item = [](const char* peso, const char* qtd, const char* pesoLiq, bool cancelado = false) {
        return ItemFechamento{31008, QStringLiteral("20045"), QStringLiteral("Costela"), d(peso), d(qtd), d(pesoLiq), cancelado};
    };
    // The expected quantity is weight over net weight, with a difference of up to one unit
    // accepted. 105 / 10 is 10.5: 12 is 1.5 away and refused, 11 is 0.5 away and passes, and the
    // message shows the 10.5 as 11. In the last case 100 / 10 is 10 and 11.456 is too far off,
    // printed with two decimals as 11.46.
    const CasoFechamento casos[] = {
        {"divergente nomeia 11 e 12", item("105", "12", "10"), true,
         "Atenção! Quantidade x Peso divergente. Pedido: 31008, Produto 20045 - Costela. Quantidade Prevista 11 quantidade informada 12"},
        {"11 passa", item("105", "11", "10"), true, ""},
        {"sem conferência de peso líquido", item("105", "12", "10"), false, ""},
        {"peso zero", item("0", "12", "10"), false, "Atenção! Informe o Peso para o Produto 20045 - Costela"},
        {"quantidade zero", item("105", "0", "10"), false, "Atenção! Informe a Quantidade para o Produto 20045 - Costela"},
        {"produto sem peso líquido", item("105", "12", "0"), true, "Atenção! Informe o Peso Líquido para o Produto 20045 - Costela"},
        {"em falta passa sem peso e quantidade", item("0", "0", "10", true), false, ""},
        {"em falta ainda confere o peso líquido", item("0", "0", "0", true), true,
         "Atenção! Informe o Peso Líquido para o Produto 20045 - Costela"},
        // 9.3 kg at 0.31 kg a unit is 30 units exactly: 29 is one off, accepted.
        {"um a menos do previsto exato passa", item("9.3", "29", "0.31"), true, ""},
        {"quantidade fracionada arredondada", item("100", "11.456", "10"), true,
         "Atenção! Quantidade x Peso divergente. Pedido: 31008, Produto 20045 - Costela. Quantidade Prevista 10 quantidade informada 11.46"},
    };
    for (const CasoFechamento& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VerificaItemFechamento(c.item, c.consiste), QString::fromUtf8(c.mensagem));
    }
}

TEST(MascaraPlaca, BrazilianStatesTakeTheBlankMask) {
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(QStringLiteral("SP")), QStringLiteral("lll 9a99"));
    // The state is matched without regard to case. An empty state and EX, which is no Brazilian
    // state, get the mask without the blank.
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(QStringLiteral("ms")), QStringLiteral("lll 9a99"));
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(QStringLiteral("TO")), QStringLiteral("lll 9a99"));
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(QString()), QStringLiteral("lll9a99"));
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(QStringLiteral("EX")), QStringLiteral("lll9a99"));
}

// A line of the weighing system: order 8108, box serial zero, product 123,
// 12,345 kg net, 0,250 kg of packaging, 1 unit, made 2026-12-17 06:45.
QString linhaPeso(const QString& serie, const QString& sufixo, const QString& peso) {
    QString l(80, u' ');
    // Takes columns counted from 1, as the layout does, and overwrites as many characters as the
    // text has. The line therefore keeps its 80 characters and no later field shifts.
    const auto poe = [&l](int de, const QString& t) { l.replace(de - 1, t.size(), t); };
    poe(1, QStringLiteral("008108"));
    poe(8, serie);
    poe(17, sufixo);
    poe(29, QStringLiteral(" 123"));
    poe(39, peso);
    poe(48, QStringLiteral("0000,250"));
    poe(56, QStringLiteral("001"));
    poe(63, QStringLiteral("20261217"));
    poe(72, QStringLiteral("0645"));
    return l;
}

TEST(LeLinhaPeso, ZeroSerialBuildsTheBoxFromProductAndWeight) {
    const LinhaPeso l = LeLinhaPeso(linhaPeso(QStringLiteral("00000000"), QStringLiteral("000"), QStringLiteral("0012,345")));
    EXPECT_EQ(l.pedido, 8108);
    EXPECT_EQ(l.produto, QStringLiteral("123"));
    // The box reads as 90, the product 123, and 001234, the first six of the weight's digits
    // 0012345.
    EXPECT_EQ(l.caixa, QStringLiteral("90123001234"));
    EXPECT_DOUBLE_EQ(l.peso, 12.345);
    EXPECT_DOUBLE_EQ(l.pesoEmbalagem, 0.25);
    EXPECT_DOUBLE_EQ(l.quantidade, 1);
    EXPECT_EQ(l.producao, QDateTime(QDate(2026, 12, 17), QTime(6, 45)));
    // The lot repeats the box and the product, then has all seven weight digits and the last seven
    // digits of the date 20261217.
    EXPECT_EQ(l.idLote, QStringLiteral("90123001234") + QStringLiteral("000000000") + QStringLiteral("123") +
                            QStringLiteral("0012345") + QStringLiteral("0261217"));
}

TEST(LeLinhaPeso, SerialNamesTheBox) {
    // A serial that is not zero is joined to its suffix, 12345678 and 901, and weight and product
    // play no part in the box. The point in 1.012,5 groups thousands.
    const LinhaPeso l = LeLinhaPeso(linhaPeso(QStringLiteral("12345678"), QStringLiteral("901"), QStringLiteral("1.012,5")));
    EXPECT_EQ(l.caixa, QStringLiteral("12345678901"));
    EXPECT_DOUBLE_EQ(l.peso, 1012.5);
}

TEST(LeLinhaPeso, ReadsDecimalCommaWhateverTheProcessLocale) {
    const QLocale antes;
    // In this locale the comma groups thousands, so a reader that followed the default could take
    // 0012,345 for 12345.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(LeNumeroVirgula(QStringLiteral("0012,345")), 12.345);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_DOUBLE_EQ(LeNumeroVirgula(QStringLiteral("1.234,5")), 1234.5);
    QLocale::setDefault(antes);
    // Reading a file leaves the process's number format alone.
    EXPECT_EQ(QLocale().name(), antes.name());
}

TEST(LeLinhaPeso, BadFieldsThrow) {
    EXPECT_THROW(LeLinhaPeso(linhaPeso(QStringLiteral("00000000"), QStringLiteral("000"), QStringLiteral("12a,345"))), Exception);
    EXPECT_THROW(LeLinhaPeso(QStringLiteral("short")), Exception);
    QString dataRuim = linhaPeso(QStringLiteral("00000000"), QStringLiteral("000"), QStringLiteral("0012,345"));
    // Index 66 counts from 0 and is column 67, where the month of the date in columns 63 to 70
    // begins: 20261217 turns into 20261317, and month 13 must be refused.
    dataRuim.replace(66, 2, QStringLiteral("13"));
    EXPECT_THROW(LeLinhaPeso(dataRuim), Exception);
}

} // namespace
} // namespace zelta
