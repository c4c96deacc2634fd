// The modal details of a CT-e: the types and nil rules the service gives
// each field, and the containers that differ by one field.
#include "integration/partner-tms/contracts/MultiCTeContratos.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;

namespace {

const net::soap::FieldInfo* campo(const char* contrato, const char* nome) {
    const auto* t = registroContratos().type({dataContract(ns::EmbCTe), QString::fromLatin1(contrato)});
    if (!t) return nullptr;
    for (const auto& f : t->fields)
        if (f.name == QLatin1String(nome)) return &f;
    return nullptr;
}

QStringList nomes(const char* contrato) {
    QStringList out;
    if (const auto* t = registroContratos().type({dataContract(ns::EmbCTe), QString::fromLatin1(contrato)}))
        for (const auto& f : t->fields) out << f.name;
    return out;
}

} // namespace

TEST(MultiCTeModal, TiposENilComoOServicoDa) {
    struct Caso {
        const char *contrato, *campo, *tipo;
        bool nillable;
    };
    const Caso casos[] = {
        {"ModalAereo", "NumeroMinuta", "long", true},
        {"ModalAereo", "NumeroOperacionalConhecimentoAereo", "long", true},
        {"ModalAereo", "DataPrevistaEntrega", "dateTime", false},
        {"ModalFerroviarioFerrovia", "Ferrovia", "double", false},
        {"ModalFerroviario", "FerroviaEmitente", "FerroviaResponsavel", true},
        {"ModalFerroviario", "ResponsavelFaturamento", "FerroviaResponsavel", true},
        {"ModalFerroviario", "TipoTrafego", "TipoTrafego", false},
        {"ModalFerroviario", "ValorFrete", "decimal", false},
        {"ModalRodoviario", "DataEntrega", "string", true},
        {"ModalMultimodal", "IndicadorNegociavel", "OpcaoSimNao", true},
        {"ModalAquaviarioContainerDocumento", "UnidadeMedidaRateada", "decimal", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.contrato) + "." + c.campo);
        EXPECT_EQ(tipoDoCampo(Cargas, ns::EmbCTe, c.contrato, c.campo), QString::fromUtf8(c.tipo));
        EXPECT_EQ(tipoDoCampo(CTe, ns::EmbCTe, c.contrato, c.campo), QString::fromUtf8(c.tipo));
        const net::soap::FieldInfo* f = campo(c.contrato, c.campo);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->nillable, c.nillable);
    }
    // The road modal's drivers and vehicles come from their own namespaces.
    const net::soap::FieldInfo* motoristas = campo("ModalRodoviario", "Motoristas");
    ASSERT_TRUE(motoristas);
    EXPECT_TRUE(motoristas->list);
    EXPECT_EQ(motoristas->type.ns, dataContract(ns::Raiz));
    const net::soap::FieldInfo* veiculos = campo("ModalRodoviario", "Veiculos");
    ASSERT_TRUE(veiculos);
    EXPECT_EQ(veiculos->type.ns, dataContract(ns::EmbFrota));
}

TEST(MultiCTeModal, ConteineresDiferemSoPeloNumero) {
    QStringList aquaviario = nomes("ModalAquaviarioContainer");
    const QStringList multimodal = nomes("ModalMultimodalContainer");
    ASSERT_FALSE(multimodal.isEmpty());
    EXPECT_FALSE(multimodal.contains(QStringLiteral("NumeroContainer")));
    EXPECT_EQ(aquaviario.removeAll(QStringLiteral("NumeroContainer")), 1);
    EXPECT_EQ(aquaviario, multimodal);
    EXPECT_EQ(nomes("ModalAquaviarioContainerDocumento"), nomes("ModalMultimodalContainerDocumento"));
    EXPECT_EQ(nomes("ModalAquaviarioContainerDocumento"),
              (QStringList{QStringLiteral("Chave"), QStringLiteral("Numero"), QStringLiteral("Serie"),
                           QStringLiteral("TipoDocumento"), QStringLiteral("UnidadeMedidaRateada")}));
}

// Every contract of the group in wire order: names by character code.
TEST(MultiCTeModal, CamposEmOrdemDeFio) {
    for (const Contrato& c : grupoModal().contratos) {
        SCOPED_TRACE(c.nome);
        const QStringList n = nomes(c.nome);
        ASSERT_EQ(n.size(), qsizetype(c.campos.size()));
        QStringList ordenados = n;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(n, ordenados);
    }
}
