#include "invoices/CalculoItemNotaAvulsa.h"

#include "platform/db/MemDataset.h"
#include "tests/support/LibraryTest.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

namespace c = calculo_item_avulsa;
using core::Decimal;

Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

// One line of a stand-alone note with the columns the recalculation reads and writes.
class Linha {
public:
    Linha() {
        for (const char* n : {"QUANTIDADE",
                              "PESO",
                              "VALOR_UNITARIO",
                              "VALOR_TOTAL",
                              "DESCONTO_PERCENTUAL",
                              "DESCONTO_VALOR",
                              "DESPESAS_ACESSORIAS",
                              "IPI",
                              "IPI_VALOR",
                              "BASE_CALCULO_IPI",
                              "ICMS",
                              "REDUCAO_BASE_ICMS",
                              "BASE_CALCULO_ICMS",
                              "VALOR_ICMS_NFE",
                              "ICMS_DIFERIDO",
                              "BASE_ICMS_MANUAL",
                              "BASE_PIS_MANUAL",
                              "BASE_COFINS_MANUAL",
                              "BASE_CALCULO_PIS",
                              "ALIQUOTA_PERCENTUAL_PIS",
                              "VALOR_PIS_NFE",
                              "BASE_CALCULO_COFINS",
                              "ALIQUOTA_PERCENTUAL_COFINS",
                              "VALOR_COFINS_NFE",
                              "BASE_CALCULO_ICMS_UF_DESTINO",
                              "ALIQ_ICMS_INTERNA_UF_DESTINO",
                              "PERCENTUAL_COMBATE_POBREZA",
                              "VALOR_COMBATE_POBREZA",
                              "VALOR_ICMS_INTER_UF_DESTINO",
                              "ISS",
                              "BASE_CALCULO_ISS",
                              "VALOR_ISS"})
            d.addField(QString::fromLatin1(n), db::FieldType::Float);
        d.addField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), db::FieldType::String, db::FieldKind::Data, 6);
        d.open();
        d.insert();
        for (const char* n : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL", "DESCONTO_PERCENTUAL",
                              "DESCONTO_VALOR", "IPI", "IPI_VALOR", "ICMS", "REDUCAO_BASE_ICMS", "ICMS_DIFERIDO",
                              "BASE_ICMS_MANUAL", "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"})
            d.fieldByName(n).setAsDecimal(Decimal(0));
        d.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("UN"));
    }
    Linha& poe(const char* campo, const char* valor) {
        d.fieldByName(campo).setAsDecimal(D(valor));
        return *this;
    }
    Linha& unidade(const char* u) {
        d.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QString::fromLatin1(u));
        return *this;
    }
    QString operator[](const char* campo) {
        const db::Field& f = d.fieldByName(campo);
        return f.isNull() ? QStringLiteral("null") : f.asDecimal().toString();
    }
    db::MemDataset d{QStringLiteral("Q_Item_Servico")};
};

c::Contexto contexto() {
    c::Contexto x;
    x.ramoAtividade = QStringLiteral("FRIG");
    x.notaPdv = QStringLiteral("0");
    return x;
}

TEST(RoundingOfAStandAloneLine, HalvesToEvenAndTheThirdDigitRule) {
    const struct {
        const char* valor;
        const char* redonda;
        const char* truncar;
    } casos[] = {
        {"0.125", "0.12", "0.13"},    {"0.375", "0.38", "0.38"},    {"-0.125", "-0.12", "-0.12"},
        {"10", "10", "10"},           {"1.2349", "1.23", "1.23"},   {"1.235", "1.24", "1.24"},
        {"2.9951", "3", "3"},         {"-1.235", "-1.24", "-1.23"}, {"34.9965", "35", "35"},
        {"12.345", "12.34", "12.35"}, {"12.344", "12.34", "12.34"}, {"2.675", "2.68", "2.68"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(c::RedondaValores(2, D(k.valor)).toString(), QString::fromLatin1(k.redonda)) << k.valor;
        EXPECT_EQ(c::Truncar(D(k.valor)).toString(), QString::fromLatin1(k.truncar)) << k.valor;
    }
}

TEST(RoundingOfAStandAloneLine, NoCentsOnlyForTheNationalCurrencyOfCountry5860) {
    EXPECT_EQ(c::CasasMoeda(5860, 1, 1), 0);
    EXPECT_EQ(c::CasasMoeda(5860, 2, 1), 2);
    EXPECT_EQ(c::CasasMoeda(55, 1, 1), 2);
}

class ArredondaMoeda : public LibraryTest {};

TEST_F(ArredondaMoeda, TheDatabaseRoundsHalvesAwayFromZero) {
    const struct {
        const char* valor;
        int casas;
        const char* esperado;
    } casos[] = {{"1234.5", 0, "1235"},  {"1234.5", 2, "1234.5"}, {"0.125", 2, "0.13"},
                 {"-0.125", 2, "-0.13"}, {"9.876", 2, "9.88"},    {"-1234.5", 0, "-1235"}};
    for (const auto& k : casos)
        EXPECT_EQ(c::ArredondaValorMoeda(D(k.valor), k.casas).toString(), QString::fromLatin1(k.esperado))
            << k.valor << " " << k.casas;
}

TEST(IssOfAServiceLine, OnlyAnElectronicServiceNoteGetsItsBaseAndValue) {
    Linha l;
    l.poe("VALOR_TOTAL", "1234.57").poe("ISS", "2.5");
    c::CalculaISS(l.d, false);
    EXPECT_EQ(l["BASE_CALCULO_ISS"], "null");
    EXPECT_EQ(l["VALOR_ISS"], "null");
    c::CalculaISS(l.d, true);
    EXPECT_EQ(l["BASE_CALCULO_ISS"], "1234.57");
    EXPECT_EQ(l["VALOR_ISS"], "30.86425"); // not rounded
    l.poe("ISS", "0");
    c::CalculaISS(l.d, true);
    EXPECT_EQ(l["VALOR_ISS"], "0");
}

class ValorTotal : public LibraryTest {};

TEST_F(ValorTotal, GrossByWeightForKgUnlessTheCompanyIsAgricultural) {
    const struct {
        const char* ramo;
        const char* unidade;
        const char* total;
    } casos[] = {{"FRIG", "kg", "35"}, {"FRIG", "KG", "35"}, {"FRIG", "UN", "9.999"}, {"AGRI", "KG", "9.999"}};
    for (const auto& k : casos) {
        Linha l;
        l.unidade(k.unidade).poe("QUANTIDADE", "3").poe("PESO", "10.5").poe("VALOR_UNITARIO", "3.333");
        c::Contexto x = contexto();
        x.ramoAtividade = QString::fromLatin1(k.ramo);
        c::Estado e;
        c::Valor_Total(l.d, x, e);
        EXPECT_EQ(l["VALOR_TOTAL"], QString::fromLatin1(k.total)) << k.ramo << " " << k.unidade;
    }
}

TEST_F(ValorTotal, DiscountByTheFieldTypedLastAndTheCouponNoteKeepsTheGross) {
    const struct {
        const char* campo;
        const char* percentual;
        const char* valor;
        const char* pdv;
        const char* esperadoPercentual;
        const char* esperadoValor;
        const char* total;
    } casos[] = {
        {"PERC", "10", "0", "0", "10", "20.74", "186.66"},
        {"PERC", "10", "0", "1", "10", "20.74", "207.4"},
        {"VALOR", "99", "15.37", "0", "7.41080038572806", "15.37", "192.03"},
        {"PERC", "0", "15.37", "0", "0", "0", "207.4"},
        // Opened with a stored discount and recalculated before a discount field is typed: kept.
        {"", "7.4108", "15.37", "0", "7.41080038572806", "15.37", "192.03"},
        {"", "10", "0", "0", "10", "20.74", "186.66"},
    };
    for (const auto& k : casos) {
        Linha l;
        l.poe("QUANTIDADE", "2").poe("VALOR_UNITARIO", "103.70");
        l.poe("DESCONTO_PERCENTUAL", k.percentual).poe("DESCONTO_VALOR", k.valor);
        c::Contexto x = contexto();
        x.notaPdv = QString::fromLatin1(k.pdv);
        c::Estado e;
        e.campoDesconto = QString::fromLatin1(k.campo);
        c::Valor_Total(l.d, x, e);
        EXPECT_EQ(l["DESCONTO_PERCENTUAL"], QString::fromLatin1(k.esperadoPercentual)) << k.campo << k.percentual;
        EXPECT_EQ(l["DESCONTO_VALOR"], QString::fromLatin1(k.esperadoValor)) << k.campo << k.percentual;
        EXPECT_EQ(l["VALOR_TOTAL"], QString::fromLatin1(k.total)) << k.campo << k.percentual;
    }
}

TEST_F(ValorTotal, ADiscountValueOnAZeroLineLeavesThePercentageAtZero) {
    Linha l;
    l.poe("DESCONTO_VALOR", "3.21");
    c::Estado e;
    e.campoDesconto = QStringLiteral("VALOR");
    c::Valor_Total(l.d, contexto(), e);
    EXPECT_EQ(l["DESCONTO_PERCENTUAL"], "0");
    EXPECT_EQ(l["DESCONTO_VALOR"], "3.21");
}

TEST_F(ValorTotal, ExpensesShareIpiAndTheIcmsBaseWithItsReductionRoundedFirst) {
    Linha l;
    l.poe("QUANTIDADE", "2.5").poe("VALOR_UNITARIO", "100").poe("IPI", "10").poe("ICMS", "12");
    l.poe("REDUCAO_BASE_ICMS", "33.3333").poe("ALIQUOTA_PERCENTUAL_PIS", "1.65");
    l.poe("ALIQUOTA_PERCENTUAL_COFINS", "7.6");
    c::Contexto x = contexto();
    x.despesasNota = D("50.00");
    x.totalProdutosDetalhe = D("1000.00");
    x.somaIpiBaseIcms = true;
    c::Estado e;
    c::Valor_Total(l.d, x, e);
    // 250 of 1000: a quarter of the 50.00 expenses.
    EXPECT_EQ(l["DESPESAS_ACESSORIAS"], "12.5");
    EXPECT_EQ(l["BASE_CALCULO_IPI"], "262.5");
    EXPECT_EQ(l["IPI_VALOR"], "26.25");
    // Full base 288.75; its reduction 96.2499... is rounded to 96.25 before it is subtracted.
    EXPECT_EQ(e.v_base_cheia.toString(), "288.75");
    EXPECT_EQ(l["BASE_CALCULO_ICMS"], "192.5");
    EXPECT_EQ(l["VALOR_ICMS_NFE"], "23.1");
    EXPECT_EQ(l["BASE_CALCULO_PIS"], "250");
    EXPECT_EQ(l["VALOR_PIS_NFE"], "4.125");
    EXPECT_EQ(l["VALOR_COFINS_NFE"], "19");
}

TEST_F(ValorTotal, ATypedIpiValueStaysWhenTheRateIsZero) {
    Linha l;
    l.poe("QUANTIDADE", "3").poe("VALOR_UNITARIO", "41.17").poe("IPI_VALOR", "7.77");
    c::Estado e;
    c::Valor_Total(l.d, contexto(), e);
    EXPECT_EQ(l["IPI_VALOR"], "7.77");
    EXPECT_EQ(l["BASE_CALCULO_IPI"], "123.51");
}

TEST_F(ValorTotal, ManualBasesAndTheNationalCurrencyOf5860) {
    {
        Linha l;
        l.poe("QUANTIDADE", "1").poe("VALOR_UNITARIO", "2000").poe("ICMS", "17");
        l.poe("BASE_ICMS_MANUAL", "1").poe("BASE_CALCULO_ICMS", "1000.05");
        l.poe("BASE_PIS_MANUAL", "1").poe("BASE_CALCULO_PIS", "333.33").poe("VALOR_PIS_NFE", "5.5");
        c::Estado e;
        c::Valor_Total(l.d, contexto(), e);
        EXPECT_EQ(l["BASE_CALCULO_ICMS"], "1000.05");
        // The product is rounded before it is divided by 100.
        EXPECT_EQ(l["VALOR_ICMS_NFE"], "170.0085");
        EXPECT_EQ(l["BASE_CALCULO_PIS"], "333.33");
        EXPECT_EQ(l["VALOR_PIS_NFE"], "5.5");
    }
    {
        Linha l;
        l.poe("QUANTIDADE", "1").poe("VALOR_UNITARIO", "1234.5").poe("ICMS", "10");
        c::Contexto x = contexto();
        x.casasMoeda = 0;
        c::Estado e;
        c::Valor_Total(l.d, x, e);
        EXPECT_EQ(l["BASE_CALCULO_ICMS"], "1235");
        EXPECT_EQ(l["VALOR_ICMS_NFE"], "123");
    }
}

TEST_F(ValorTotal, DeferralAndTheDeductionsFromThePisAndCofinsBases) {
    Linha l;
    l.poe("QUANTIDADE", "10").poe("VALOR_UNITARIO", "98.76").poe("ICMS", "12").poe("ICMS_DIFERIDO", "33.33");
    l.poe("ALIQUOTA_PERCENTUAL_PIS", "1.65").poe("ALIQUOTA_PERCENTUAL_COFINS", "7.6");
    l.poe("VALOR_COMBATE_POBREZA", "19.75");
    c::Contexto x = contexto();
    x.empresaIcmsPis = true;
    x.empresaFecpCofins = true;
    x.excecaoGrupo = false;
    x.grupoIcmsCofins = true; // not the company's rule: ignored
    c::Estado e;
    c::Valor_Total(l.d, x, e);
    // 12 % of 987.60 = 118.51 (rounded), less the deferred third.
    EXPECT_EQ(l["VALOR_ICMS_NFE"], "79.010617");
    EXPECT_EQ(l["BASE_CALCULO_PIS"], "908.589383");
    EXPECT_EQ(l["BASE_CALCULO_COFINS"], "967.85");
    EXPECT_EQ(l["VALOR_COFINS_NFE"], "73.5566");
}

TEST_F(ValorTotal, DifalBaseGrossedUpLeavesTheFundOutAtAHundredPercent) {
    const struct {
        const char* interna;
        const char* fundo;
        const char* base;
    } casos[] = {
        {"18", "2", "1100"},  // (1000 - 120) / 0.80
        {"99", "2", "88000"}, // the fund left out: / 0.01
        {"100", "2", "1000"}, // nothing left: the full base, no division
        {"120", "0", "1000"},
    };
    for (const auto& k : casos) {
        Linha l;
        l.poe("QUANTIDADE", "1").poe("VALOR_UNITARIO", "1000").poe("ICMS", "12");
        l.poe("ALIQ_ICMS_INTERNA_UF_DESTINO", k.interna).poe("PERCENTUAL_COMBATE_POBREZA", k.fundo);
        c::Contexto x = contexto();
        x.indicador = x.consumidorFinal = 1;
        x.quantidadesMudaram = true;
        c::Estado e;
        c::Valor_Total(l.d, x, e);
        EXPECT_EQ(l["BASE_CALCULO_ICMS_UF_DESTINO"], QString::fromLatin1(k.base)) << k.interna << "+" << k.fundo;
    }
    // Unchanged quantities leave the destination base as it is.
    Linha l;
    l.poe("QUANTIDADE", "1").poe("VALOR_UNITARIO", "1000").poe("ICMS", "12");
    l.poe("ALIQ_ICMS_INTERNA_UF_DESTINO", "18").poe("BASE_CALCULO_ICMS_UF_DESTINO", "777.77");
    c::Estado e;
    c::Valor_Total(l.d, contexto(), e);
    EXPECT_EQ(l["BASE_CALCULO_ICMS_UF_DESTINO"], "777.77");
}

TEST_F(ValorTotal, AComplementaryNoteKeepsItsBasesAndAZeroGrossLeavesTheIcms) {
    Linha l;
    l.poe("QUANTIDADE", "0").poe("VALOR_UNITARIO", "0").poe("ICMS", "12").poe("IPI", "5");
    l.poe("BASE_CALCULO_ICMS", "432.10").poe("VALOR_ICMS_NFE", "51.85").poe("BASE_CALCULO_PIS", "432.10");
    l.poe("BASE_CALCULO_IPI", "432.10").poe("IPI_VALOR", "21.61");
    c::Contexto x = contexto();
    x.complementar = true;
    c::Estado e;
    c::Valor_Total(l.d, x, e);
    EXPECT_EQ(l["BASE_CALCULO_ICMS"], "432.1");
    EXPECT_EQ(l["VALOR_ICMS_NFE"], "51.85");
    EXPECT_EQ(l["BASE_CALCULO_PIS"], "432.1");
    EXPECT_EQ(l["BASE_CALCULO_IPI"], "432.1");
    EXPECT_EQ(l["IPI_VALOR"], "21.61");
}

TEST_F(ValorTotal, FromTheTotalTheUnitPriceFollowsUnlessItsDivisorIsZero) {
    const struct {
        const char* unidade;
        const char* quantidade;
        const char* peso;
        bool transferencia;
        const char* unitario;
    } casos[] = {
        {"UN", "3", "0", false, "11.67"}, {"KG", "3", "10.5", false, "3.33"}, // Truncar(35.01 / 10.5 = 3.3342...)
        {"UN", "0", "0", false, "9.99"},                                      // unchanged
        {"KG", "3", "0", false, "9.99"},  {"UN", "3", "0", true, "9.99"}, // an ICMS-transfer note is not recalculated
    };
    for (const auto& k : casos) {
        Linha l;
        l.unidade(k.unidade).poe("QUANTIDADE", k.quantidade).poe("PESO", k.peso);
        l.poe("VALOR_UNITARIO", "9.99").poe("VALOR_TOTAL", k.transferencia ? "35.01" : "35.01");
        c::Contexto x = contexto();
        x.transferenciaIcms = k.transferencia;
        c::Estado e;
        c::Valor_Unitario(l.d, x, e);
        EXPECT_EQ(l["VALOR_UNITARIO"], QString::fromLatin1(k.unitario)) << k.unidade << k.quantidade;
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The relief under the fiscal benefit on a line of 1000.00 at a relief rate of
// 12 %, by the situation's taxation type, deferral and reduction type.
TEST(ReliefUnderTheFiscalBenefit, ByTheSituationsTaxationTypeDeferralAndReduction) {
    using A = calculo_item_avulsa::Desoneracao::Acao;
    const struct {
        const char* caso;
        const char *total, *aliquota, *reducao;
        bool aplicavel, resolucao;
        int tipo, diferimento, tipoReducao;
        A acao;
        const char* valor; // to 6 places
    } casos[] = {
        {"exemption", "1000", "12", "0", true, true, 2, 0, 0, A::Marca, "136.363636"},
        {"reduction without deferral", "1000", "12", "40", true, true, 1, 0, 1, A::Marca, "54.545455"},
        {"reduction type without a reduction", "1000", "12", "0", true, true, 1, 0, 1, A::Limpa, "0"},
        {"taxed with deferral", "1000", "12", "40", true, true, 1, 1, 0, A::Marca, "136.363636"},
        {"taxed, no deferral, no reduction type", "1000", "12", "40", true, true, 1, 0, 0, A::Limpa, "0"},
        {"other taxation type", "1000", "12", "0", true, true, 3, 0, 0, A::Marca, "136.363636"},
        {"benefit not held", "1000", "12", "0", false, true, 2, 0, 0, A::Limpa, "0"},
        {"no relief rate", "1000", "0", "0", true, true, 2, 0, 0, A::Limpa, "0"},
        {"no resolution keeps a typed value", "1000", "12", "0", true, false, 2, 0, 0, A::Mantem, "0"},
        {"line without value", "0", "12", "0", true, true, 2, 0, 0, A::Mantem, "0"},
        {"a rate of 100 % is refused", "1000", "100", "0", true, true, 2, 0, 0, A::Recusa, "0"},
        {"a rate above 100 % is refused", "1000", "120.5", "0", true, true, 1, 1, 0, A::Recusa, "0"},
        {"odd values", "987.65", "7.5", "33.33", true, true, 1, 0, 2, A::Marca, "26.690574"},
    };
    for (const auto& c : casos) {
        calculo_item_avulsa::EntradaDesoneracao e;
        e.valorTotal = D(c.total);
        e.base = D(c.total);
        e.aliquota = D(c.aliquota);
        e.reducao = D(c.reducao);
        e.beneficioAplicavel = c.aplicavel;
        e.resolucao = c.resolucao;
        e.tipoTributacao = c.tipo;
        e.diferimento = c.diferimento;
        e.tipoReducao = c.tipoReducao;
        const calculo_item_avulsa::Desoneracao d = calculo_item_avulsa::DesoneracaoBeneficio(e);
        EXPECT_EQ(d.acao, c.acao) << c.caso;
        EXPECT_EQ(d.valor.rounded(6).toString(), QString::fromLatin1(c.valor)) << c.caso;
    }
}

} // namespace
} // namespace zelta::test
