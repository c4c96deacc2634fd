/*
 * Checks the fiscal rules for invoices against an in-memory picture of expected values: access
 * keys, document masks, tax and base of incoming items, and lookups by tax situation, product and
 * operation. Key tests go through small helpers that build a key with its check digit and fill in
 * arguments matching one known key, so a test names just what differs. Item tests fill a struct
 * whose defaults describe a plain taxed item, run the calculation on it and read the changed
 * values back from the same struct. Rules that depend on stored data first insert rows through the
 * fixture's database, and the order of those writes matters where cost shares are summed.
 */
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "tests/frame/FrameFixture.h"
#include "tests/platform/core/QStringPrinter.h"

#include <cmath>

namespace zelta::test {
namespace {

using FiscalRules = FrameTest;

// The expected messages break lines with CR LF, and the text must match to the last character,
// including the break that closes the two short key messages.
const QString kQuebra = QStringLiteral("\r\n");

// A known valid key: SP, May 2008, issuer 99999090910270, model 55, series 1, number 1.
const QString kChave = QStringLiteral("35080599999090910270550010000000015180051273");

// The argument must be the first 43 digits of a key; the modulo 11 digit appended here makes it
// 44, so a test can change any part and still get past the check digit.
QString chaveCom(const QString& inicio43) { return inicio43 + DigitoModulo11(inicio43, 9, false); }

// The defaults agree with kChave, so a call that overrides one argument produces one divergence.
// The issuer comes second here but is passed on after the state.
QString validaChave(const QString& chave, const QString& emitente = QStringLiteral("99999090910270"),
                    const QString& segundo = QString(), int uf = 35, QDate data = QDate(2008, 5, 20), int modelo = 55,
                    int serie = 1, qint64 numero = 1) {
    // The second document is the last parameter of the tested function, although it stands third
    // in this helper.
    return ValidaChaveAcesso(chave, uf, emitente, data, modelo, serie, numero, segundo);
}

// Builds the whole text expected for a list of divergences. The join puts breaks between the
// messages only, so one more is added before the closing sentence.
QString divergencias(const QStringList& mensagens) {
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kQuebra +
           mensagens.join(kQuebra) + kQuebra + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

TEST_F(FiscalRules, ValidaChaveAcesso_AcceptsAKeyThatMatchesTheNote) {
    // The note's date is 20 May while the key holds just year and month (0805), so the day plays
    // no part in the comparison.
    EXPECT_EQ(validaChave(kChave), QString());
    // A shorter issuer document is compared padded with zeros.
    const QString cpf = chaveCom(QStringLiteral("5124050005299822472555001000012345123456789"));
    // The 11 digits 52998224725 become 00052998224725, which is what the key holds after its state
    // and date. The number 12345 likewise matches 000012345.
    EXPECT_EQ(validaChave(cpf, QStringLiteral("52998224725"), QString(), 51, QDate(2024, 5, 2), 55, 1, 12345), QString());
}

TEST_F(FiscalRules, ValidaChaveAcesso_LengthAndCheckDigitStopEverythingElse) {
    EXPECT_EQ(validaChave(kChave.left(43)), QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + kQuebra);
    // One digit too many is refused with the same message as one too few.
    EXPECT_EQ(validaChave(kChave + u'1'), QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + kQuebra);
    QString errada = kChave;
    // Index 43 is the last of the 44 characters, the check digit; it changes from 3 to 4 and the
    // rest of the key stays as it was.
    errada[43] = u'4';
    // The state differs too, but only the digit is reported.
    EXPECT_EQ(validaChave(errada, QStringLiteral("99999090910270"), QString(), 41),
              QStringLiteral("Chave de Acesso Inválida!") + kQuebra);
    // Without an issuer document only the digit is checked.
    EXPECT_EQ(validaChave(kChave, QString(), QString(), 41, QDate(2020, 1, 1), 65, 9, 9), QString());
}

TEST_F(FiscalRules, ValidaChaveAcesso_ListsEveryDivergenceInItsOrder) {
    // Each row but the last changes one value against the key, so a wrong comparison shows up
    // under its own name. The last row changes all six and fixes the order of the messages: state,
    // month, year, model, series, number.
    struct Caso {
        const char* nome;
        int uf;
        QDate data;
        int modelo, serie;
        qint64 numero;
        QStringList mensagens;
    } casos[] = {
        {"estado", 41, QDate(2008, 5, 1), 55, 1, 1, {QStringLiteral("   Estado inválido")}},
        {"mês", 35, QDate(2008, 6, 1), 55, 1, 1, {QStringLiteral("   Mês Inválido")}},
        {"ano", 35, QDate(2009, 5, 1), 55, 1, 1, {QStringLiteral("   Ano Inválido")}},
        {"modelo", 35, QDate(2008, 5, 1), 65, 1, 1, {QStringLiteral("   Modelo inválido")}},
        {"série", 35, QDate(2008, 5, 1), 55, 2, 1, {QStringLiteral("   Série inválida")}},
        {"número", 35, QDate(2008, 5, 1), 55, 1, 2, {QStringLiteral("   Número inválido")}},
        {"tudo", 11, QDate(2010, 1, 1), 57, 3, 4,
         {QStringLiteral("   Estado inválido"), QStringLiteral("   Mês Inválido"), QStringLiteral("   Ano Inválido"),
          QStringLiteral("   Modelo inválido"), QStringLiteral("   Série inválida"), QStringLiteral("   Número inválido")}},
    };
    // The issuer passed is the key's own and no second document is given, so the issuer message
    // cannot mix with the ones under test.
    for (const Caso& c : casos)
        EXPECT_EQ(validaChave(kChave, QStringLiteral("99999090910270"), QString(), c.uf, c.data, c.modelo, c.serie,
                              c.numero),
                  divergencias(c.mensagens))
            << c.nome;
}

TEST_F(FiscalRules, ValidaChaveAcesso_IssuerTestNeedsASecondDocumentAndSkipsSeries890To899) {
    // This document differs from the issuer in the key in every call below, so the result depends
    // on the second document and on the series.
    const QString outro = QStringLiteral("11222333000181");
    // Without a second document a different issuer passes.
    EXPECT_EQ(validaChave(kChave, outro), QString());
    // The second document matching the key passes too.
    EXPECT_EQ(validaChave(kChave, outro, QStringLiteral("99999090910270")), QString());
    // The issuer is reported only when a second document is given and neither of the two matches
    // the key.
    EXPECT_EQ(validaChave(kChave, outro, QStringLiteral("12345678000195")),
              divergencias({QStringLiteral("   CNPJ/CPF inválido")}));
    // Series 890: notes issued at the authority's site carry another issuer.
    const QString avulsa = chaveCom(QStringLiteral("3508059999909091027055890000000001518005127"));
    // Both documents differ from the key's issuer, as in the call above that was refused; series
    // 890 alone makes the difference.
    EXPECT_EQ(validaChave(avulsa, outro, QStringLiteral("12345678000195"), 35, QDate(2008, 5, 1), 55, 890, 1), QString());
}

TEST_F(FiscalRules, ValidaChaveAcesso_NonDigitsInACheckedPlaceRaiseTheConversionError) {
    // The check digit is computed on the valid digits first, and the state 35 is then overwritten
    // with 3X. The length stays 44, so the key is not stopped by its size.
    const QString chave = chaveCom(QStringLiteral("3508059999909091027055001000000001518005127")).replace(0, 2, QStringLiteral("3X"));
    // A place that cannot be read as a number raises an exception instead of adding a line to the
    // list of divergences.
    EXPECT_THROW(validaChave(chave), Exception);
}

// Existing punctuation is dropped and the digits fill the mask from the right. Short input gets
// leading zeros: 191 becomes 00.000.000/0001-91. Surplus digits are kept in the first group: 14
// digits in the CPF mask give 112223.330.001-81.
TEST_F(FiscalRules, FormataCNPJAndCPF_DigitsPaddedIntoTheMaskAndWrittenBack) {
    struct Caso {
        QString entrada, cnpj, cpf;
    } casos[] = {
        {QStringLiteral("11222333000181"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("112223.330.001-81")},
        {QStringLiteral("11.222.333/0001-81"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("112223.330.001-81")},
        {QStringLiteral("529.982.247-25"), QStringLiteral("00.052.998/2247-25"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("191"), QStringLiteral("00.000.000/0001-91"), QStringLiteral("000.000.001-91")},
    };
    for (const Caso& c : casos) {
        // Both functions overwrite their argument, so each starts from a fresh copy; reusing one
        // variable would feed the CPF mask an already formatted CNPJ.
        QString cnpj = c.entrada;
        EXPECT_EQ(FormataCNPJ(cnpj), c.cnpj);
        EXPECT_EQ(cnpj, c.cnpj);
        QString cpf = c.entrada;
        EXPECT_EQ(FormataCPF(cpf), c.cpf);
        EXPECT_EQ(cpf, c.cpf);
    }
    // Input without a single digit is an error, not a mask full of zeros.
    QString vazio = QStringLiteral("--");
    EXPECT_THROW(FormataCNPJ(vazio), Exception);
    EXPECT_THROW(FormataCPF(vazio), Exception);
}

// The punctuation makes no difference, and an 11-digit document is accepted when its own check
// digits hold (52998224725 passes, 52998224724 does not). Fourteen zeros are refused.
TEST_F(FiscalRules, CNPJValido_ServerCheckDigitsAndTheBareMask) {
    struct Caso {
        const char* texto;
        bool valido;
    } casos[] = {
        {"11222333000181", true},      {"11.222.333/0001-81", true}, {"12345678000195", true},
        {"11222333000182", false},     {"11.222.333/0001-91", false}, {"00000000000000", false},
        {"99.999.999/9999-99", false}, {"52998224725", true},         {"52998224724", false},
        {"1234", false},               {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(CNPJValido(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST_F(FiscalRules, CNPJValido_OnlyTheServersNAnswerAndTheMaskRefuse) {
    // This routine takes the place of the server's check and answers X to everything, which
    // separates the server's part of the decision from the function's own.
    db::oracompat::Routine sempre;
    sempre.name = QStringLiteral("ZELTA_MAT.CNPJ");
    sempre.params = {{QStringLiteral("P_CNPJ"), db::ParamDirection::In, db::oracompat::SqlType::text()}};
    sempre.returnType = db::oracompat::SqlType::text(1);
    sempre.body = [](db::oracompat::RoutineCall&) -> QVariant { return QStringLiteral("X"); };
    db.routines().add(sempre);
    // An answer other than N counts as valid, even for text that is no document at all.
    EXPECT_TRUE(CNPJValido(QStringLiteral("qualquer")));
    // The server would accept this too, so the refusal comes from the function itself.
    EXPECT_FALSE(CNPJValido(QStringLiteral("99.999.999/9999-99")));
}

// --- Incoming items -----------------------------------------------------------------

struct Item {
    // These fields mirror the parameters of the calculation. Left alone they describe an item of
    // 1000 that makes up the whole invoice, taxed at 12 %, so base 1000 and tax 120 are the
    // figures to compare with.
    double aliquota = 12, reducao = 0, base = 0;
    double descontoNota = 0, valorItem = 1000, totalNota = 1000, despesasNota = 0, frete = 0, ipiBase = 0;
    int tipoTributacao = 1, ajustaResiduo = 0;
    // Results start at -1, a value the calculation does not give in these tests, so a result that
    // was left untouched can be told from a computed zero.
    double descontoRateado = -1, despesasRateadas = -1, valorImposto = -1;
    int recalculaBase = 0, calculaImposto = 1;
    double nota = 1, item = 1;
    int semDescontoBase = 0, baseMantida = 0;
    double diferimento = 0, descontoItem = 0;
    int modalidadeBase = 0;
    double valorPauta = 0;

    // Results are written back into the fields, so a second call on the same item starts from the
    // base of the first. Many neighbouring arguments are doubles: swapping two would still
    // compile, so keep this order in step with the function.
    Item& calcula() {
        CalculaValoresItemEntrada(aliquota, reducao, base, descontoNota, valorItem, totalNota, despesasNota, frete,
                                  ipiBase, tipoTributacao, ajustaResiduo, descontoRateado, despesasRateadas,
                                  valorImposto, recalculaBase, calculaImposto, nota, item, semDescontoBase, baseMantida,
                                  diferimento, descontoItem, modalidadeBase, valorPauta);
        return *this;
    }
};

TEST_F(FiscalRules, CalculaValoresItemEntrada_SharesBaseAndTaxOfATaxedItem) {
    Item i;
    i.valorItem = 300;
    i.descontoItem = 0;
    i.totalNota = 900;
    i.descontoNota = 10;
    i.despesasNota = 20;
    i.frete = 5;
    i.ipiBase = 15;
    i.reducao = 10;
    i.calcula();
    // The item is 300 of 900, one third of the invoice: 10 / 3 gives 3.33 and 20 / 3 gives 6.67.
    // Freight and IPI are taken whole, not shared out.
    EXPECT_DOUBLE_EQ(i.descontoRateado, 3.33);
    EXPECT_DOUBLE_EQ(i.despesasRateadas, 6.67);
    // (300 + 15 + 6.67 + 5 - 3.33) = 323.34; less 10 % (32.33) = 291.01
    EXPECT_DOUBLE_EQ(i.base, 291.01);
    // 12 % of 291.01 is 34.9212, rounded to two places.
    EXPECT_DOUBLE_EQ(i.valorImposto, 34.92);
}

TEST_F(FiscalRules, CalculaValoresItemEntrada_BaseRules) {
    {  // a base already set is kept unless it is recomputed
        Item i;
        i.base = 500;
        i.calcula();
        EXPECT_DOUBLE_EQ(i.base, 500);
        EXPECT_DOUBLE_EQ(i.valorImposto, 60);
        // The base still holds 500 from the first call; the flag makes the calculation ignore it
        // and start from the item value again.
        i.recalculaBase = 1;
        i.calcula();
        EXPECT_DOUBLE_EQ(i.base, 1000);
    }
    {  // the discount share stays in the base when asked; the price list replaces the value
        Item i;
        i.descontoNota = 100;
        i.semDescontoBase = 1;
        i.modalidadeBase = 1;
        i.valorPauta = 1200;
        i.calcula();
        // The share is still computed and returned although it is not taken off the base: 1200
        // stays 1200, not 1100.
        EXPECT_DOUBLE_EQ(i.descontoRateado, 100);
        EXPECT_DOUBLE_EQ(i.base, 1200);
    }
    {  // an item discount is part of the gross value
        Item i;
        i.valorItem = 900;
        i.descontoItem = 100;
        i.calcula();
        // The item value arrives net of its own discount, so 900 + 100 restores the gross 1000.
        EXPECT_DOUBLE_EQ(i.base, 1000);
    }
    {  // deferral cuts the tax, unrounded; no tax asked: no deferral either
        Item i;
        i.diferimento = 33.3;
        i.calcula();
        EXPECT_NEAR(i.valorImposto, 120 * (1 - 0.333), 1e-9);
        // Without the tax flag the base is still worked out, while the tax keeps its starting -1.
        Item j;
        j.calculaImposto = 0;
        j.calcula();
        EXPECT_DOUBLE_EQ(j.base, 1000);
        EXPECT_DOUBLE_EQ(j.valorImposto, -1);
    }
}

TEST_F(FiscalRules, CalculaValoresItemEntrada_KeptBaseAndUntaxedItems) {
    Item mantida;
    mantida.tipoTributacao = 2;
    mantida.baseMantida = 1;
    mantida.base = 333.33;
    mantida.diferimento = 50;
    mantida.calculaImposto = 0;  // not consulted for a kept base
    mantida.calcula();
    EXPECT_DOUBLE_EQ(mantida.base, 333.33);
    // 12 % of 333.33 is 39.9996, which is rounded to 40 before the deferral halves it. Deferring
    // first would give 19.9998.
    EXPECT_DOUBLE_EQ(mantida.valorImposto, 40 * 0.5);

    Item isento;
    isento.tipoTributacao = 4;
    isento.reducao = 20;
    isento.valorItem = 0;
    isento.totalNota = 500;
    isento.frete = 10;
    isento.calcula();
    // The rate and the reduction are cleared in the caller's own variables, not just ignored.
    EXPECT_EQ(isento.aliquota, 0);
    EXPECT_EQ(isento.reducao, 0);
    // With no item value only the freight of 10 is left. The 20 % reduction no longer applies, or
    // the base would be 8.
    EXPECT_DOUBLE_EQ(isento.base, 10);  // recomputed even without a value
    EXPECT_EQ(isento.valorImposto, 0);

    Item outroFlag;  // any kept-base flag other than 0 and 1 is taxed as usual
    outroFlag.tipoTributacao = 2;
    outroFlag.baseMantida = 2;
    outroFlag.calcula();
    EXPECT_DOUBLE_EQ(outroFlag.valorImposto, 120);
}

TEST_F(FiscalRules, CalculaValoresItemEntrada_RoundsHalvesToEven) {
    Item i;
    i.valorItem = 1.25;
    i.totalNota = 1.25;
    i.aliquota = 10;  // 0.125 -> 0.12
    i.calcula();
    EXPECT_DOUBLE_EQ(i.valorImposto, 0.12);
    // The two amounts go together: 0.125 goes down to the even 0.12 and 0.135 goes up to the even
    // 0.14, so neither plain truncation nor rounding halves up passes both.
    i.valorItem = 1.35;
    i.totalNota = 1.35;
    // Without this the base would stay at 1.25 from the first call.
    i.recalculaBase = 1;  // 0.135 -> 0.14
    i.calcula();
    EXPECT_DOUBLE_EQ(i.valorImposto, 0.14);
}

TEST_F(FiscalRules, CalculaValoresItemEntrada_Country5860TakesTheTaxOutOfThePrice) {
    // The rule is switched on by the company's country code. The national currency is set to 7, so
    // invoice 1 is in national currency and invoice 2, with index 3, is not.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860, MOEDA_NACIONAL = 7"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (1, 7)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (2, 3)"));
    Item nacional;
    nacional.aliquota = 10;
    nacional.base = 1100.4;
    nacional.calcula();
    // The tax is already inside the price: 1100.4 at 10 % holds 1100.4 / 11 = 100.036. In national
    // currency both results are rounded to whole units, 100 and 1000.
    EXPECT_DOUBLE_EQ(nacional.valorImposto, 100);
    EXPECT_DOUBLE_EQ(nacional.base, 1000);

    Item estrangeira;
    estrangeira.nota = 2;
    estrangeira.aliquota = 10;
    estrangeira.base = 1100.4;
    estrangeira.diferimento = 50;
    estrangeira.calcula();
    // In another currency the tax keeps two places, 100.04. The base loses the full tax, before
    // any deferral.
    EXPECT_DOUBLE_EQ(estrangeira.base, 1100.4 - 100.04);
    // The 50 % deferral then cuts the tax alone, from 100.04 to 50.02.
    EXPECT_DOUBLE_EQ(estrangeira.valorImposto, 50.02);

    // With a zero rate there is nothing to take out, so the price stays as the base.
    Item semAliquota;
    semAliquota.aliquota = 0;
    semAliquota.base = 500;
    semAliquota.calcula();
    EXPECT_EQ(semAliquota.valorImposto, 0);
    EXPECT_EQ(semAliquota.base, 500);
}

TEST_F(FiscalRules, CalculaValoresItemEntrada_ZeroTotalWithSomethingToProrateIsRefusedClearly) {
    Item i;
    i.totalNota = 0;
    // A discount with a zero total would mean dividing by zero, so the calculation must stop with
    // a readable message.
    i.descontoNota = 10;
    try {
        i.calcula();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível ratear o desconto e as despesas acessórias da nota: "
                                              "o total da nota é zero."));
    }
    Item semRateio;  // nothing to prorate: a zero total is fine
    semRateio.totalNota = 0;
    semRateio.calcula();
    EXPECT_EQ(semRateio.descontoRateado, 0);
    EXPECT_EQ(semRateio.despesasRateadas, 0);
    // A zero divided by zero would give NaN and spread into the base without raising any error.
    EXPECT_FALSE(std::isnan(semRateio.base));
}

// Three stored items of invoice 1 (values 500, 300, 200) sharing discount 10 and expenses 10.
void tresItens(TestDatabase& db) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (1)"));
    // Item numbers follow the array: item 1 is worth 200, item 2 is worth 500 and item 3 is worth
    // 300. The highest is thus neither the first nor the last row.
    const int valores[] = {200, 500, 300};
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "VALOR_TOTAL) VALUES (:i, 1, :v)"),
                params({{QStringLiteral("i"), i + 1}, {QStringLiteral("v"), valores[i]}}));
}

TEST_F(FiscalRules, CalculaValoresItemEntrada_HighestItemTakesTheResidueSoSharesAddUp) {
    tresItens(db);
    double somaDesconto = 0, somaDespesas = 0;
    // Each item is computed and stored in turn, the highest one last.
    for (int item : {1, 3, 2}) {
        // Discount shares are 2.00, 3.00 and 5.00 for items 1, 3 and 2, which leaves 0.01 of the
        // 10.01. Expense shares are 0.01, 0.02 and 0.04, which already make 0.07, so no residue is
        // left there.
        Item i;
        i.item = item;
        i.valorItem = db.value(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :i"),
                               params({{QStringLiteral("i"), item}})).toDouble();
        i.totalNota = 1000;
        i.descontoNota = 10.01;
        i.despesasNota = 0.07;
        i.ajustaResiduo = 1;
        i.calcula();
        // The residue is worked out from the shares stored for the other items, so each result
        // must be saved before the highest item is computed.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = :d, DESPESAS_ACESSORIAS = :e "
                               "WHERE SEQUENCIAL_ITEM_ENTRADA = :i"),
                params({{QStringLiteral("d"), i.descontoRateado}, {QStringLiteral("e"), i.despesasRateadas},
                        {QStringLiteral("i"), item}}));
        somaDesconto += i.descontoRateado;
        somaDespesas += i.despesasRateadas;
        if (item == 2) {
            EXPECT_NEAR(i.descontoRateado, 5.01, 1e-9);  // 5.00 (5.005 rounded half to even) + 0.01
            EXPECT_NEAR(i.despesasRateadas, 0.04, 1e-9);
        }
    }
    // The shares must add up to the invoice amounts exactly; a tolerance is used just for the
    // binary sum.
    EXPECT_NEAR(somaDesconto, 10.01, 1e-9);
    EXPECT_NEAR(somaDespesas, 0.07, 1e-9);
}

TEST_F(FiscalRules, AjustaResiduoRateio_OnlyTheHighestItemAndOnlyWithADifference) {
    tresItens(db);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 3, DESPESAS_ACESSORIAS = 1 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA IN (1, 3)"));
    double desconto = 4, despesas = 1;
    // The last three arguments are the invoice's expenses, its discount and the item value, with
    // expenses first, the reverse of the first two arguments.
    AjustaResiduoRateio(desconto, despesas, 1, 1, 3, 10, 200);  // not the highest item
    EXPECT_EQ(desconto, 4);
    EXPECT_EQ(despesas, 1);
    AjustaResiduoRateio(desconto, despesas, 1, 2, 3, 10, 500);
    EXPECT_EQ(desconto, 4);  // 10 - (6 + 4) = 0
    EXPECT_EQ(despesas, 1);  // 3 - (2 + 1) = 0
    desconto = 3.5;
    despesas = 0.5;
    // The others hold 6 of discount and 2 of expenses. 10 - (6 + 3.5) leaves 0.5, and 3 - (2 +
    // 0.5) leaves 0.5, and both are added to this item.
    AjustaResiduoRateio(desconto, despesas, 1, 2, 3, 10, 500);
    EXPECT_DOUBLE_EQ(desconto, 4);
    EXPECT_DOUBLE_EQ(despesas, 1);
    desconto = 0;
    despesas = 0;
    // The other items still have stored shares of 6 and 2; without this case the differences would
    // come out as -6 and -2.
    AjustaResiduoRateio(desconto, despesas, 1, 2, 0, 0, 500);  // nothing to prorate
    EXPECT_EQ(desconto, 0);
    EXPECT_EQ(despesas, 0);
}

// --- Tax situations, products and operations ---------------------------------------------

TEST_F(FiscalRules, TributacaoMonofasica_MarkedSituationsEndingInTheSingleStageCodes) {
    // All of these carry the mark, yet it is not enough: the code must also have three characters
    // and one of the endings 02, 15, 53 or 61. So 200, 02 and 1X5 are expected to fail.
    for (const char* codigo : {"102", "115", "153", "161", "200", "02", "1X5"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, "
                               "TRIBUTACAO_MONOFASICA) VALUES (:c, 1)"),
                params({{QStringLiteral("c"), QString::fromLatin1(codigo)}}));
    // This one has a fitting ending but no mark, the opposite case.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA) VALUES ('002')"));
    struct Caso {
        const char* codigo;
        bool monofasica;
    } casos[] = {{"102", true},  {"115", true},  {"153", true}, {"161", true}, {"200", false},
                 {"02", false},  {"1X5", false}, {"002", false}, {"999", false}};
    for (const Caso& c : casos) EXPECT_EQ(TributacaoMonofasica(QString::fromLatin1(c.codigo)), c.monofasica) << c.codigo;
}

TEST_F(FiscalRules, HabilitaDiferimento_LooksTheFlagUpAndZeroesADisabledField) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('051', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('000', 0)"));
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("SELECT 33.3 DIFERIMENTO FROM DUAL"));
    // The row comes from DUAL, which has no table behind the value to update; cached updates let
    // the field be changed in memory.
    q.setCachedUpdates(true);
    q.open();
    db::DataSource fonte(QStringLiteral("DS"), &q);
    // The window is declared before the edit so that the edit is destroyed first. In the reverse
    // order the parent would try to delete a child that lives on the stack.
    QWidget janela;
    ui::DBCurrencyEdit edit(QStringLiteral("DBEditDiferimento"), &janela);
    edit.setDataSource(&fonte);
    edit.setDataField(QStringLiteral("DIFERIMENTO"));

    // A flag of -1 means the answer is looked up in the tax situation table by code.
    HabilitaDiferimento(QStringLiteral("051"), &edit, -1);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Base), ui::colors::clWhite);
    EXPECT_DOUBLE_EQ(q.fieldByName("DIFERIMENTO").asFloat(), 33.3);

    // The next call writes a zero into the field, so the row is put into edit state first.
    q.edit();
    HabilitaDiferimento(QStringLiteral("000"), &edit, -1);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Base), ui::colors::clMenu);
    // Disabling the field also clears the 33.3, so a hidden deferral cannot remain in the row.
    EXPECT_EQ(q.fieldByName("DIFERIMENTO").asFloat(), 0);

    HabilitaDiferimento(QStringLiteral("051"), &edit, 0);  // the flag given wins over the table
    EXPECT_FALSE(edit.isEnabled());
    HabilitaDiferimento(QStringLiteral("999"), &edit, -1);  // unknown situation: no deferral
    EXPECT_FALSE(edit.isEnabled());
    HabilitaDiferimento(QString(), &edit, 1);
    EXPECT_TRUE(edit.isEnabled());
}

TEST_F(FiscalRules, BuscaOperacaoSTDief_ByTaxValueAndRefusesAListThatIsNotLiterals) {
    // The operation has two codes: 21 applies when there is a tax value and 22 when it is zero.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, "
                           "OPERACAO_ST_DIEF, OPERACAO_ST_DIEF_SEM) VALUES (1102, 'E', '21', '22')"));
    EXPECT_EQ(BuscaOperacaoSTDief(QStringLiteral("'E','S'"), 10, 1102).toString(), QStringLiteral("21"));
    EXPECT_EQ(BuscaOperacaoSTDief(QStringLiteral("'E'"), 0, 1102).toString(), QStringLiteral("22"));
    // No match gives null, whether the operation's type is not in the list or, as in the next
    // check, the operation does not exist.
    EXPECT_TRUE(BuscaOperacaoSTDief(QStringLiteral("'S'"), 0, 1102).isNull());
    EXPECT_TRUE(BuscaOperacaoSTDief(QStringLiteral("'E'"), 0, 5102).isNull());
    // The types must be quoted literals separated by commas. A bare letter, or a literal followed
    // by more SQL, raises an exception and gives no result.
    for (const char* lista : {"'E') OR (1=1", "E", "", "'E';DELETE"})
        EXPECT_THROW(BuscaOperacaoSTDief(QString::fromLatin1(lista), 0, 1102), Exception) << lista;
}

TEST_F(FiscalRules, ProductLookupsPassTheServersAnswersThrough) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, UNIDADE_TRIBUTAVEL) VALUES (5, 'KG')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_CLASSIFICACAO_FISCAL) VALUES (10, 'P-10', 5)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO) VALUES (11, 'OLEO')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (SEQUENCIAL_PRODUTO, TRIBUTACAO_MONOFASICA) VALUES (11, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, SOMA_IPI_BASE_ICMS) VALUES (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (2)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, CONSUMIDOR_FINAL) VALUES (7, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, CONSUMIDOR_FINAL) VALUES (8, 0)"));

    EXPECT_EQ(UnidadeTributavelProduto(10), QStringLiteral("KG"));
    // A product without a fiscal classification and a product that does not exist both give an
    // empty unit, not an error.
    EXPECT_EQ(UnidadeTributavelProduto(11), QString());
    EXPECT_EQ(UnidadeTributavelProduto(99), QString());

    EXPECT_EQ(ProdutoTributacaoMonofasica(QStringLiteral("P"), 11), 1);
    EXPECT_EQ(ProdutoTributacaoMonofasica(QStringLiteral("P"), 10), 0);

    // Either the order category or a final consumer is enough to add IPI to the base: category 1
    // does it for client 8, and client 7 does it with the unmarked category 2.
    EXPECT_EQ(SomaIPIBaseICMS(QStringLiteral("P-10"), 1, 8), 1);
    EXPECT_EQ(SomaIPIBaseICMS(QStringLiteral("P-10"), 2, 7), 1);
    EXPECT_EQ(SomaIPIBaseICMS(QStringLiteral("P-10"), 2, 8), 0);
    // An unknown product gives 0 even though both the category and the client would say yes.
    EXPECT_EQ(SomaIPIBaseICMS(QStringLiteral("NENHUM"), 1, 7), 0);
}

TEST_F(FiscalRules, ProdutoTributacaoMonofasica_ZeroWhenTheServerGivesNoRow) {
    // DUAL is replaced by an empty table, so a query on it returns no row. That case must read as
    // 0 and not fail.
    db.exec(QStringLiteral("DROP VIEW ZELTA.DUAL"));
    db.exec(QStringLiteral("CREATE TABLE ZELTA.DUAL (DUMMY VARCHAR2(1))"));
    EXPECT_EQ(ProdutoTributacaoMonofasica(QStringLiteral("P"), 11), 0);
}

} // namespace
} // namespace zelta::test
