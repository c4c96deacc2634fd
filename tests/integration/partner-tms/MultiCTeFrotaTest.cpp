// The fleet: vehicles with trailers and drivers, and the logistics places.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/core/Exception.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapRegistry;
using net::soap::SoapValue;
using net::soap::TypeKey;

// Fields that look alike keep the types the service gives them.
TEST(MultiCTeFrota, CamposParecidosGuardamSeusTipos) {
    // The expected tipo is a bare type name without its namespace. For a field holding a list it
    // names the item, so Motoristas expects Motorista.
    struct Caso {
        const char *ns, *contrato, *campo, *tipo;
    };
    // Three capacity-like fields of Veiculo sit side by side because their types differ: the
    // kilogram and gross limits are int, the tank is decimal. Reboques expects Veiculo again, so
    // the contract refers to itself.
    const Caso casos[] = {
        {ns::EmbFrota, "Veiculo", "CapacidadeKG", "int"},
        {ns::EmbFrota, "Veiculo", "MaxGross", "int"},
        {ns::EmbFrota, "Veiculo", "CapacidadeMaximaTanque", "decimal"},
        {ns::EmbFrota, "Equipamento", "Hodometro", "decimal"},
        {ns::EmbLogistica, "SubareaCliente", "CodigoCliente", "double"},
        {ns::EmbFrota, "Veiculo", "Motoristas", "Motorista"},
        {ns::EmbFrota, "Veiculo", "Reboques", "Veiculo"},
    };
    // Every row fails at the same statement, so the streamed contract and field tell which one
    // broke. EXPECT lets the remaining rows run.
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(Cargas, c.ns, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
}

// The fields are set in an order unlike the expected one, which proves that the writer sorts them
// itself. The order is by character code, capitals first: RNTC comes before Reboques because N
// precedes e.
TEST(MultiCTeFrota, TracaoComReboquesEMotoristas) {
    SoapObject modelo = contrato(ns::EmbCarga, "ModeloVeicular");
    modelo.set(QStringLiteral("CodigoIntegracao"), QStringLiteral("CR3"));
    // A trailer is a Veiculo like the tractor and differs by TipoVeiculo. Its unset fields must
    // leave no element in the output.
    SoapObject reboque = contrato(ns::EmbFrota, "Veiculo");
    reboque.set(QStringLiteral("Placa"), QStringLiteral("QBX4J21"))
        .set(QStringLiteral("TipoVeiculo"), QStringLiteral("Reboque"));
    SoapObject motorista = contrato(ns::EmbCarga, "Motorista");
    motorista.set(QStringLiteral("CPF"), QStringLiteral("52998224725"));
    SoapObject tracao = contrato(ns::EmbFrota, "Veiculo");
    tracao.set(QStringLiteral("TipoVeiculo"), QStringLiteral("Tracao"))
        .set(QStringLiteral("Reboques"), SoapValue::list({reboque}))
        .set(QStringLiteral("Placa"), QStringLiteral("RAA1B23"))
        .set(QStringLiteral("RNTC"), QStringLiteral("045123987"))
        .set(QStringLiteral("Renavam"), QStringLiteral("01234567890"))
        .set(QStringLiteral("Motoristas"), SoapValue::list({motorista}))
        .set(QStringLiteral("ModeloVeicular"), modelo)
        .set(QStringLiteral("CapacidadeMaximaTanque"), QStringLiteral("600.0"));
    // An element takes the namespace of the contract that declares the field, not of its value:
    // ModeloVeicular is written under Frota, while the CodigoIntegracao inside it is under Carga.
    // List items are wrapped in an element named after their own contract.
    EXPECT_EQ(gravado("GravaVeiculo", tracao),
              linhas({"GravaVeiculo @svc", "  veiculo @svc", "    CapacidadeMaximaTanque @Embarcador.Frota = 600.0",
                      "    ModeloVeicular @Embarcador.Frota", "      CodigoIntegracao @Embarcador.Carga = CR3",
                      "    Motoristas @Embarcador.Frota", "      Motorista @Embarcador.Carga",
                      "        CPF @Embarcador.Carga = 52998224725", "    Placa @Embarcador.Frota = RAA1B23",
                      "    RNTC @Embarcador.Frota = 045123987", "    Reboques @Embarcador.Frota",
                      "      Veiculo @Embarcador.Frota", "        Placa @Embarcador.Frota = QBX4J21",
                      "        TipoVeiculo @Embarcador.Frota = Reboque", "    Renavam @Embarcador.Frota = 01234567890",
                      "    TipoVeiculo @Embarcador.Frota = Tracao"}));
}

TEST(MultiCTeFrota, FronteiraEEquipamentoComGrafiaDoServico) {
    const auto* fronteira = registro(Cargas).type({dataContract(ns::EmbLogistica), QStringLiteral("Fronteira")});
    // A type absent from a registry comes back as null, so the test stops here before
    // dereferencing it.
    ASSERT_NE(fronteira, nullptr);
    // The index pins the position of the field as well as its name.
    EXPECT_EQ(fronteira->fields[3].name, QStringLiteral("FronteiraOutroLado"));
    EXPECT_EQ(fronteira->fields[3].type, fronteira->key()); // the other side is a border too
    // Each service has its own registry: the key found in Cargas is unknown to NFe.
    EXPECT_EQ(registro(NFe).type(fronteira->key()), nullptr);
    const auto* equipamento = registro(CTe).type({dataContract(ns::EmbFrota), QStringLiteral("Equipamento")});
    ASSERT_NE(equipamento, nullptr);
    QStringList nomes;
    for (const auto& f : equipamento->fields) nomes << f.name;
    // Equipamento spells this field with a final n, while Veiculo has Renavam; both spellings must
    // stay as they are.
    EXPECT_TRUE(nomes.contains(QStringLiteral("Renavan")));
    EXPECT_NE(registro(Cargas).type({dataContract(ns::EmbEnumeradores), QStringLiteral("TipoTipoSubareaCliente")}),
              nullptr);
}
