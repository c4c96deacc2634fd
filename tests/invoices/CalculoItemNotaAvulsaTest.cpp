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
                              "VALOR_ISS",
                              "ALIQ_INT_REDUCAO_DEST_DIFAL",
                              "PERCENTUAL_ICMS_INTER_PART",
                              "ALIQUOTA_ICMS_INTER",
                              "VALOR_ICMS_INTER_UF_REM"})
            d.addField(QString::fromLatin1(n), db::FieldType::Float);
        d.addField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), db::FieldType::String, db::FieldKind::Data, 6);
        d.addField(QStringLiteral("FORMA_CALCULO_DIFAL"), db::FieldType::String, db::FieldKind::Data, 1);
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


// A fuel line with the monophasic columns.
class LinhaCombustivel {
public:
    LinhaCombustivel() {
        for (const char* n : {"QUANTIDADE", "ICMS", "REDUCAO_BASE_ICMS", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE",
                              "ICMS_DIFERIDO", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET",
                              "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "MOTREDADREM",
                              "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
            d.addField(QString::fromLatin1(n), db::FieldType::Float);
        d.addField(QStringLiteral("CODIGO_PRODUTO_ANP"), db::FieldType::String, db::FieldKind::Data, 20);
        d.open();
        d.insert();
    }
    LinhaCombustivel& poe(const char* campo, const char* valor) {
        d.fieldByName(campo).setAsDecimal(D(valor));
        return *this;
    }
    QString operator[](const char* campo) {
        const db::Field& f = d.fieldByName(campo);
        if (f.isNull()) return QStringLiteral("null");
        return QLatin1String(campo) == QLatin1String("CODIGO_PRODUTO_ANP") ? f.asString() : f.asDecimal().toString();
    }
    db::MemDataset d{QStringLiteral("Q_Item_Servico")};
};

TEST(MonophasicFuel, TheTaxableQuantityInTheProductsTaxableUnit) {
    const struct {
        const char *linha, *tributavel, *quantidade, *esperado;
    } casos[] = {
        {"L", "L", "2500", "2500"},  {"KG", "TON", "2500", "2.5"}, {"kg", "TON", "2500", "2.5"},
        {"KG", "G", "2.5", "2500"},  {"MC", "KG", "10", "0"},      {"KG", "TON", "-5", "0"},
        {"UN", "L", "7.125", "7.125"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(calculo_item_avulsa::QuantidadeTributavel(QString::fromLatin1(c.linha), QString::fromLatin1(c.tributavel),
                                                            D(c.quantidade))
                      .toString(),
                  QString::fromLatin1(c.esperado))
            << c.linha << "/" << c.tributavel;
}

// Situation "015" on 1000 taxable units, a 12 % blend and an ad rem of 1.2;
// the three fuel codes of the agency take the destination share, as a percentage or a fraction.
TEST(MonophasicFuel, TheBlendIsSubjectToRetentionAndTheAgencysCodesTakeTheDestinationShare) {
    const struct {
        const char *anp, *destino, *retencao;
    } casos[] = {
        {"320102001", "60", "118.51"}, {"420102004", "60", "71.106"}, {"420102004", "0.6", "71.106"},
        {"420105001", "100", "118.51"},
    };
    for (const auto& c : casos) {
        LinhaCombustivel l;
        l.poe("ICMS", "1.2").poe("PERCENTUAL_INDICE_MISTURA", "12").poe("ADREMICMSRETEN", "0.9876");
        l.poe("PERCENTUAL_DESTINO", c.destino);
        l.d.fieldByName("CODIGO_PRODUTO_ANP").setAsString(QString::fromLatin1(c.anp));
        calculo_item_avulsa::CalculaMonofasico(l.d, QStringLiteral("015"), D("1000"));
        EXPECT_EQ(l["BASE_CALCULO_ICMS"], "880") << c.anp;
        EXPECT_EQ(l["VALOR_ICMS_NFE"], "1056") << c.anp;
        EXPECT_EQ(l["QBCMONORETEN"], "120") << c.anp;
        EXPECT_EQ(l["VICMSMONORETEN"], QString::fromLatin1(c.retencao)) << c.anp << " " << c.destino;
    }
}

TEST(MonophasicFuel, DeferredOwnAndEarlierChargedSituations) {
    const struct {
        const char *situacao, *diferido, *base, *valor, *operacao, *valorDiferido;
    } casos[] = {
        {"053", "100", "500", "0", "700", "700"},
        {"053", "0", "500", "700", "700", "0"},
        {"053", "33.33", "500", "466.69", "700", "233.31"},
        {"002", "0", "500", "700", "null", "null"},
    };
    for (const auto& c : casos) {
        LinhaCombustivel l;
        l.poe("ICMS", "1.4").poe("ICMS_DIFERIDO", c.diferido);
        calculo_item_avulsa::CalculaMonofasico(l.d, QString::fromLatin1(c.situacao), D("500"));
        EXPECT_EQ(l["BASE_CALCULO_ICMS"], QString::fromLatin1(c.base)) << c.situacao << " " << c.diferido;
        EXPECT_EQ(l["VALOR_ICMS_NFE"], QString::fromLatin1(c.valor)) << c.situacao << " " << c.diferido;
        EXPECT_EQ(l["VICMSMONOOP"], QString::fromLatin1(c.operacao)) << c.situacao;
        EXPECT_EQ(l["VICMSMONODIF"], QString::fromLatin1(c.valorDiferido)) << c.situacao;
    }
    LinhaCombustivel r;
    r.poe("ICMS", "1.4").poe("ADREMICMSRET", "1.4701");
    calculo_item_avulsa::CalculaMonofasico(r.d, QStringLiteral("061"), D("2500"));
    EXPECT_EQ(r["BASE_CALCULO_ICMS"], "0");
    EXPECT_EQ(r["VALOR_ICMS_NFE"], "0");
    EXPECT_EQ(r["QBCMONORET"], "2500");
    EXPECT_EQ(r["VICMSMONORET"], "3675.25");
    LinhaCombustivel s;
    s.poe("ICMS", "1.2345");
    calculo_item_avulsa::CalculaMonofasico(s.d, QStringLiteral("002"), D("1234.5"));
    EXPECT_EQ(s["VALOR_ICMS_NFE"], "1523.99");
    // A blend of 100 % leaves nothing subject to retention, never a division by zero.
    LinhaCombustivel b;
    b.poe("ICMS", "1.2").poe("PERCENTUAL_INDICE_MISTURA", "100").poe("ADREMICMSRETEN", "1");
    calculo_item_avulsa::CalculaMonofasico(b.d, QStringLiteral("015"), D("10"));
    EXPECT_EQ(b["BASE_CALCULO_ICMS"], "0");
    EXPECT_EQ(b["QBCMONORETEN"], "0");
}

TEST(MonophasicFuel, TheGroupsParametersWrittenBySituation) {
    calculo_item_avulsa::ParametrosMonofasico p;
    p.encontrado = true;
    p.adRem = D("1.2");
    p.reducao = D("10");
    p.adRemRetencao = D("0.5");
    p.adRemRetido = D("1.4701");
    p.diferido = D("40");
    p.indiceMistura = D("12");
    p.motivoReducao = 1;
    p.codigoAnp = QStringLiteral("420102004");
    for (const char* destino : {"60", "0.6"}) {
        p.destino = D(destino);
        LinhaCombustivel l;
        calculo_item_avulsa::AplicaParametrosMonofasico(l.d, QStringLiteral("015"), true, p);
        EXPECT_EQ(l["ICMS"], "1.08") << destino;
        EXPECT_EQ(l["ADREMICMSRETEN"], "0.72") << destino;
        EXPECT_EQ(l["REDUCAO_BASE_ICMS"], "10");
        EXPECT_EQ(l["MOTREDADREM"], "1");
        EXPECT_EQ(l["PERCENTUAL_INDICE_MISTURA"], "12");
        EXPECT_EQ(l["CODIGO_PRODUTO_ANP"], "420102004");
    }
    LinhaCombustivel d;
    calculo_item_avulsa::AplicaParametrosMonofasico(d.d, QStringLiteral("053"), true, p);
    EXPECT_EQ(d["ICMS"], "1.2");
    EXPECT_EQ(d["ICMS_DIFERIDO"], "40");
    EXPECT_EQ(d["MOTREDADREM"], "9");
    LinhaCombustivel r;
    r.poe("ICMS", "1.2");
    calculo_item_avulsa::AplicaParametrosMonofasico(r.d, QStringLiteral("061"), true, p);
    EXPECT_EQ(r["ICMS"], "0");
    EXPECT_EQ(r["ADREMICMSRET"], "1.4701");
    // No parameter row for "015": the line keeps its agency code.
    LinhaCombustivel k;
    k.d.fieldByName("CODIGO_PRODUTO_ANP").setAsString(QStringLiteral("820101001"));
    calculo_item_avulsa::AplicaParametrosMonofasico(k.d, QStringLiteral("015"), true, {});
    EXPECT_EQ(k["CODIGO_PRODUTO_ANP"], "820101001");
    EXPECT_EQ(k["ICMS"], "0");
    // A situation that is not monophasic zeroes the fuel columns.
    LinhaCombustivel z;
    z.poe("ADREMICMSRETEN", "3").poe("PERCENTUAL_DESTINO", "60");
    calculo_item_avulsa::AplicaParametrosMonofasico(z.d, QStringLiteral("000"), false, p);
    EXPECT_EQ(z["ADREMICMSRETEN"], "0");
    EXPECT_EQ(z["PERCENTUAL_DESTINO"], "0");
    EXPECT_EQ(z["MOTREDADREM"], "9");
}


TEST(DifalOfAStandAloneLine, SingleAndDoubleBaseByTheGroupsFormAndTheRecipient) {
    using R = calculo_item_avulsa::ResultadoDifal;
    calculo_item_avulsa::DestinatarioDifal naoContribuinte{true, 9, false};
    calculo_item_avulsa::DestinatarioDifal consumidorContribuinte{false, 1, true};
    calculo_item_avulsa::DestinatarioDifal revendedor{false, 1, false};
    const struct {
        const char* caso;
        const char* forma;
        calculo_item_avulsa::DestinatarioDifal destinatario;
        const char *baseIcms, *total, *valorIcms, *interna, *fundo, *partilha, *reducao;
        R resultado;
        const char *base, *destino, *origem, *valorFundo, *formaFinal;
    } casos[] = {
        {"single base for a non-contributor", "D", naoContribuinte, "1000", "1000", "120", "18", "2", "100", "0",
         R::Calculado, "1000", "60", "0", "20", "U"},
        {"double base", "D", consumidorContribuinte, "1000", "1000", "120", "18", "2", "100", "0", R::Calculado, "1100",
         "80", "0", "20", "D"},
        {"the group's single base", "U", consumidorContribuinte, "1000", "1000", "120", "18", "2", "100", "0",
         R::Calculado, "1000", "60", "0", "20", "U"},
        {"no DIFAL for a contributing final consumer", "N", consumidorContribuinte, "1000", "1000", "120", "18", "2",
         "100", "0", R::SemDifal, "0", "0", "0", "0", "N"},
        {"a reseller owes none, silently", "U", revendedor, "1000", "1000", "120", "18", "2", "100", "0", R::Zerado, "0",
         "0", "0", "0", "N"},
        {"no internal rate", "D", naoContribuinte, "1000", "1000", "120", "0", "2", "100", "0", R::Calculado, "7.77",
         "0", "0", "0", "N"},
        {"95 % and a 5 % fund gross up by 95 % alone", "D", consumidorContribuinte, "1000", "1000", "120", "95", "5",
         "100", "0", R::Calculado, "17600", "16550", "0", "50", "D"},
        {"shared and reduced single base", "U", naoContribuinte, "1234.57", "1234.57", "148.15", "18", "2", "60", "10",
         R::Calculado, "1111.11", "31.11", "20.74", "22.22", "U"},
        {"an empty sharing counts as 100 %", "U", naoContribuinte, "1000", "1000", "120", "18", "0", "0", "0",
         R::Calculado, "1000", "60", "0", "0", "U"},
    };
    for (const auto& c : casos) {
        Linha l;
        l.poe("ICMS", "12").poe("BASE_CALCULO_ICMS", c.baseIcms).poe("VALOR_TOTAL", c.total);
        l.poe("VALOR_ICMS_NFE", c.valorIcms).poe("ALIQ_ICMS_INTERNA_UF_DESTINO", c.interna);
        l.poe("PERCENTUAL_COMBATE_POBREZA", c.fundo).poe("PERCENTUAL_ICMS_INTER_PART", c.partilha);
        l.poe("ALIQ_INT_REDUCAO_DEST_DIFAL", c.reducao).poe("BASE_CALCULO_ICMS_UF_DESTINO", "7.77");
        l.poe("VALOR_ICMS_INTER_UF_DESTINO", "9.99");
        EXPECT_EQ(calculo_item_avulsa::CalculaDifal(l.d, QString::fromLatin1(c.forma), c.destinatario), c.resultado)
            << c.caso;
        EXPECT_EQ(l["BASE_CALCULO_ICMS_UF_DESTINO"], QString::fromLatin1(c.base)) << c.caso;
        EXPECT_EQ(l["VALOR_ICMS_INTER_UF_DESTINO"], QString::fromLatin1(c.destino)) << c.caso;
        EXPECT_EQ(l["VALOR_ICMS_INTER_UF_REM"], QString::fromLatin1(c.origem)) << c.caso;
        EXPECT_EQ(l["VALOR_COMBATE_POBREZA"], QString::fromLatin1(c.valorFundo)) << c.caso;
        EXPECT_EQ(l.d.fieldByName("FORMA_CALCULO_DIFAL").asString(), QString::fromLatin1(c.formaFinal)) << c.caso;
    }
}

// A double base at an internal rate of 100 % or more would divide by zero or
// less: it is refused and the line keeps its values.
TEST(DifalOfAStandAloneLine, ADoubleBaseAtAnInternalRateOfAHundredIsRefused) {
    for (const char* interna : {"100", "120"}) {
        Linha l;
        l.poe("ICMS", "12").poe("VALOR_TOTAL", "1000").poe("VALOR_ICMS_NFE", "120");
        l.poe("ALIQ_ICMS_INTERNA_UF_DESTINO", interna).poe("VALOR_ICMS_INTER_UF_DESTINO", "9.99");
        EXPECT_EQ(calculo_item_avulsa::CalculaDifal(l.d, QStringLiteral("D"), {false, 1, true}),
                  calculo_item_avulsa::ResultadoDifal::RecusaTaxa)
            << interna;
        EXPECT_EQ(l["VALOR_ICMS_INTER_UF_DESTINO"], "9.99") << interna;
    }
}

} // namespace
} // namespace zelta::test
