// The money side of the partner's contracts: freight values and components,
// the route freight, ICMS and ISS, result centres and accounts.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "platform/core/Exception.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;
using net::soap::TypeKey;

namespace {

// The parameter element "rota" is written in the service namespace, while the members inside it
// take the namespace of the FreteRota contract.
const Operacao kRota{"GravaRota", "RetornoOfboolean", {{"rota", Tipo::Contrato, ns::EmbFrete, "FreteRota"}}};
const Operacao kValor{
    "AtualizaValor", "RetornoOfboolean", {{"valorFrete", Tipo::Contrato, ns::EmbFrete, "FreteValor"}}};

// Field names in the order the endpoint's registry holds them. A type the endpoint does not
// declare gives an empty list, which the tests use to show that a contract is absent there.
QStringList nomes(Endpoint e, const char* clr, const char* nome) {
    QStringList out;
    const auto* t = registro(e).type({dataContract(clr), QString::fromUtf8(nome)});
    if (!t) return out;
    for (const auto& f : t->fields) out << f.name;
    return out;
}

} // namespace

// The lower-case members come after every capitalised one, in the route's wire order.
TEST(MultiCTeFrete, RotaComOsMembrosMinusculosDepoisDosMaiusculos) {
    // The members are set out of wire order, "tabelas" first, yet the expected tree opens with
    // Origem: the order has to come from the contract, not from the calls.
    SoapObject rota = contrato(ns::EmbFrete, "FreteRota");
    // An explicitly set empty value is written as a nil element. A member never set, such as
    // rotaSemFrete here, has no line at all.
    rota.set(QStringLiteral("tabelas"), SoapValue())
        .set(QStringLiteral("situacao"), QStringLiteral("MaisQueUmaTabelaParaRota"))
        .set(QStringLiteral("ValorPedagio"), QStringLiteral("87.35"))
        .set(QStringLiteral("Origem"), QStringLiteral("Campo Grande/MS"))
        .set(QStringLiteral("ValorFrete"), QStringLiteral("4213.07"));
    EXPECT_EQ(
        gravadoEm(Cargas, kRota, {rota}),
        linhas({"GravaRota @svc", "  rota @svc", "    Origem @Embarcador.Frete = Campo Grande/MS",
                "    ValorFrete @Embarcador.Frete = 4213.07", "    ValorPedagio @Embarcador.Frete = 87.35",
                "    situacao @Embarcador.Frete = MaisQueUmaTabelaParaRota", "    tabelas @Embarcador.Frete nil"}));
    // Skips the first twelve names and compares all that remain, so ValorPedagio must be the
    // thirteenth field and the three lower-case names must close the list. A field added to the
    // contract shifts this and needs a new offset.
    EXPECT_EQ(nomes(Cargas, ns::EmbFrete, "FreteRota").mid(12),
              (QStringList{QStringLiteral("ValorPedagio"), QStringLiteral("rotaSemFrete"), QStringLiteral("situacao"),
                           QStringLiteral("tabelas")}));
    // The route's freight is the Cargas endpoint's only.
    EXPECT_TRUE(nomes(CTe, ns::EmbFrete, "FreteRota").isEmpty());
    // FreteValor shares the namespace with the route, so finding it on CTe shows that the empty
    // list above concerns the route contract alone.
    EXPECT_FALSE(nomes(CTe, ns::EmbFrete, "FreteValor").isEmpty());
}

// Unset decimals are left out, never nil; a boolean set to false travels.
TEST(MultiCTeFrete, DecimaisNaoAtribuidosFicamDeForaEFalsoViaja) {
    SoapObject tipo = contrato(ns::EmbFrete, "Componente");
    tipo.set(QStringLiteral("TipoComponenteFrete"), QStringLiteral("PISCONFIS"));
    // The two components differ on purpose: this one sets the boolean to false and gets a line for
    // it, the next leaves it unset and shows only ValorComponente.
    SoapObject comSetado = contrato(ns::EmbFrete, "ComponenteAdicional");
    comSetado.set(QStringLiteral("Componente"), tipo)
        .set(QStringLiteral("IncluirBaseCalculoICMS"), false)
        .set(QStringLiteral("ValorComponente"), QStringLiteral("12.47"));
    SoapObject semSetar = contrato(ns::EmbFrete, "ComponenteAdicional");
    semSetar.set(QStringLiteral("ValorComponente"), QStringLiteral("3.01"));
    // Amounts and codes are given as text and expected back digit for digit: "12.00" keeps its
    // trailing zeros and "00" both of its digits.
    SoapObject icms = contrato(ns::EmbICMS, "ICMS");
    icms.set(QStringLiteral("Aliquota"), QStringLiteral("12.00")).set(QStringLiteral("CST"), QStringLiteral("00"));
    SoapObject valor = contrato(ns::EmbFrete, "FreteValor");
    // Each list item is written under its contract's name, ComponenteAdicional, inside the member
    // ComponentesAdicionais.
    valor.set(QStringLiteral("ComponentesAdicionais"), SoapValue::list({comSetado, semSetar}))
        .set(QStringLiteral("ICMS"), icms)
        .set(QStringLiteral("ValorAReceberSemImpostoIncluso"), QStringLiteral("1220.96"))
        .set(QStringLiteral("ValorTotalAReceber"), QStringLiteral("1387.45"));
    // The ICMS element itself belongs to FreteValor and so has the Frete namespace, while its
    // children come from the ICMS contract and have that one's.
    EXPECT_EQ(
        gravadoEm(Cargas, kValor, {valor}),
        linhas({"AtualizaValor @svc", "  valorFrete @svc", "    ComponentesAdicionais @Embarcador.Frete",
                "      ComponenteAdicional @Embarcador.Frete", "        Componente @Embarcador.Frete",
                "          TipoComponenteFrete @Embarcador.Frete = PISCONFIS",
                "        IncluirBaseCalculoICMS @Embarcador.Frete = false",
                "        ValorComponente @Embarcador.Frete = 12.47", "      ComponenteAdicional @Embarcador.Frete",
                "        ValorComponente @Embarcador.Frete = 3.01", "    ICMS @Embarcador.Frete",
                "      Aliquota @Embarcador.ICMS = 12.00", "      CST @Embarcador.ICMS = 00",
                "    ValorAReceberSemImpostoIncluso @Embarcador.Frete = 1220.96",
                "    ValorTotalAReceber @Embarcador.Frete = 1387.45"}));
    // Checks the declaration behind the tree: these members must not be nillable. Three of them,
    // FreteFilialEmissora, FreteProprio and ValorPrestacaoServico, were left unset above and have
    // no line there.
    for (const char* campo : {"FreteFilialEmissora", "FreteProprio", "ValorAReceberSemImpostoIncluso",
                              "ValorPrestacaoServico", "ValorTotalAReceber"}) {
        const auto* t = registro(Cargas).type({dataContract(ns::EmbFrete), QStringLiteral("FreteValor")});
        // ASSERT leaves the test at once on a missing type, so the loop below never dereferences a
        // null pointer.
        ASSERT_NE(t, nullptr);
        for (const auto& f : t->fields) {
            if (f.name == QString::fromUtf8(campo)) {
                EXPECT_FALSE(f.nillable) << campo;
            }
        }
    }
}

// One XML name, two contracts: each field is read and written as its declared type.
TEST(MultiCTeFrete, OsDoisCentrosDeResultado) {
    // Comparing the whole list fixes the order and the absence of further fields, not just the
    // presence of these two.
    EXPECT_EQ(nomes(Cargas, ns::EmbFinanceiro, "CentroResultado"),
              (QStringList{QStringLiteral("Codigo"), QStringLiteral("Descricao")}));
    EXPECT_EQ(tipoDoCampo(Cargas, ns::EmbFinanceiro, "CentroResultado", "Codigo"), QStringLiteral("int"));
    EXPECT_EQ(nomes(CTe, ns::EmbConfiguracaoContabil, "CentroResultado"),
              (QStringList{QStringLiteral("CodigoIntegracao"), QStringLiteral("Valor")}));
    EXPECT_EQ(tipoDoCampo(CTe, ns::EmbConfiguracaoContabil, "CentroResultado", "Valor"), QStringLiteral("decimal"));
    // The accounting centre is declared on CTe but not on NFe, so contracts have to be looked up
    // per endpoint.
    EXPECT_TRUE(nomes(NFe, ns::EmbConfiguracaoContabil, "CentroResultado").isEmpty());
    // A vehicle's result centre is the numbered one, a CT-e's the one with a value.
    EXPECT_EQ(tipoDoCampo(Cargas, ns::EmbFrota, "Veiculo", "CentroResultado"), QStringLiteral("CentroResultado"));
    // The name check above would pass for either centre, since both are called CentroResultado.
    // Only the full TypeKey, namespace included, tells the numbered one from the one with a value.
    const auto* veiculo = registro(Cargas).type({dataContract(ns::EmbFrota), QStringLiteral("Veiculo")});
    ASSERT_NE(veiculo, nullptr);
    for (const auto& f : veiculo->fields) {
        if (f.name == u"CentroResultado") {
            EXPECT_EQ(f.type, (TypeKey{dataContract(ns::EmbFinanceiro), QStringLiteral("CentroResultado")}));
        }
    }
    const auto* cte = registro(CTe).type({dataContract(ns::WsCTe), QStringLiteral("CTe")});
    ASSERT_NE(cte, nullptr);
    for (const auto& f : cte->fields) {
        // Matches by prefix, so every CT-e field whose name begins this way must have the
        // accounting type; the field name is added to the message to show which one failed.
        if (f.name.startsWith(u"CentroResultado")) {
            EXPECT_EQ(f.type, (TypeKey{dataContract(ns::EmbConfiguracaoContabil), QStringLiteral("CentroResultado")}))
                << f.name.toStdString();
        }
    }
}

TEST(MultiCTeFrete, GrafiasEValoresDoServico) {
    // Names are compared letter for letter, so CodigoIntegradao here and ProtolocoIntegracao below
    // must keep these spellings; tidying them up would break the match with the contract.
    EXPECT_EQ(nomes(Cargas, ns::EmbFinanceiro, "Justificativa"),
              (QStringList{QStringLiteral("Codigo"), QStringLiteral("CodigoIntegradao"), QStringLiteral("Descricao")}));
    EXPECT_TRUE(nomes(CTe, ns::EmbFinanceiro, "Justificativa").isEmpty());
    EXPECT_EQ(nomes(CTe, ns::EmbEscrituracao, "RetornoIntegracaoPagamento"),
              (QStringList{QStringLiteral("MensagemRetorno"), QStringLiteral("ProcessadoSucesso"),
                           QStringLiteral("ProtolocoIntegracao")}));
    // The reverse of Justificativa: this contract is found on CTe and not on Cargas.
    EXPECT_TRUE(nomes(Cargas, ns::EmbEscrituracao, "RetornoIntegracaoPagamento").isEmpty());
    const auto* tipo =
        registro(Cargas).type({dataContract(ns::EmbEnumeradores), QStringLiteral("TipoComponenteFrete")});
    ASSERT_NE(tipo, nullptr);
    // Order and letter case both count: ValorKM and ValorKMExcedente are in mixed case among
    // upper-case values.
    EXPECT_EQ(tipo->enumValues,
              (QStringList{"TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE", "ADVALOREM", "ISS", "OUTROS", "ValorKM",
                           "ValorKMExcedente", "CLIENTE", "PISCONFIS", "INCONSISTENTE"}));
    // A list is a registered type of its own, named ArrayOf plus the item's name, and its itemType
    // must point to the contract in the same namespace.
    const auto* lista =
        registro(CTe).type({dataContract(ns::EmbConfiguracaoContabil), QStringLiteral("ArrayOfContaContabil")});
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->itemType, (TypeKey{dataContract(ns::EmbConfiguracaoContabil), QStringLiteral("ContaContabil")}));
    // Compares the type name only; the namespace of Filial is not covered by this check.
    EXPECT_EQ(tipoDoCampo(Cargas, ns::EmbProdutos, "EnderecoProduto", "Filial"), QStringLiteral("Filial"));
}
