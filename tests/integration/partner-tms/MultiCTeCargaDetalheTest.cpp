// Load details: the vehicle model, container, ship and loading contracts
// written and read as the service publishes them.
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
TEST(MultiCTeCargaDetalhe, CamposParecidosGuardamSeusTipos) {
    struct Caso {
        const char *ns, *contrato, *campo, *tipo;
    };
    const Caso casos[] = {
        {ns::EmbCarga, "Container", "Tara", "int"},
        {ns::EmbCarga, "TipoContainer", "Tara", "decimal"},
        {ns::EmbCarga, "Container", "CodigoIntegracao", "int"},
        {ns::EmbCarga, "Transbordo", "CodigoIntegracao", "int"},
        {ns::EmbCarga, "TipoOperacao", "CodigoIntegracao", "string"},
        {ns::EmbMontagemCarga, "BlocoCarregamento", "Codigo", "int"},
        {ns::EmbCarga, "BlocoCarregamento", "CodigoIntegracao", "string"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(Cargas, c.ns, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
}

TEST(MultiCTeCargaDetalhe, ModeloEContainerComoOServicoPublica) {
    SoapObject modelo = contrato(ns::EmbCarga, "ModeloVeicular");
    modelo.set(QStringLiteral("TipoModeloVeicular"), QStringLiteral("Tracao"))
        .set(QStringLiteral("Descricao"), QStringLiteral("Carreta 3 eixos"))
        .set(QStringLiteral("CodigoIntegracao"), QStringLiteral("CR3"));
    EXPECT_EQ(gravado("GravaModelo", modelo),
              linhas({"GravaModelo @svc", "  modeloVeicular @svc", "    CodigoIntegracao @Embarcador.Carga = CR3",
                      "    Descricao @Embarcador.Carga = Carreta 3 eixos",
                      "    TipoModeloVeicular @Embarcador.Carga = Tracao"}));

    SoapObject navio = contrato(ns::EmbCarga, "Navio");
    navio.set(QStringLiteral("TipoEmbarcacao"), QStringLiteral("LançamentoDeLinhas"));
    SoapObject tipo = contrato(ns::EmbCarga, "TipoContainer");
    tipo.set(QStringLiteral("Tara"), QStringLiteral("2230.50"));
    SoapObject container = contrato(ns::EmbCarga, "Container");
    container.set(QStringLiteral("Tara"), 2230)
        .set(QStringLiteral("DencidadeProduto"), QStringLiteral("0.9875"))
        .set(QStringLiteral("TipoContainer"), tipo)
        .set(QStringLiteral("TipoPropriedade"), QStringLiteral("Soc"))
        .set(QStringLiteral("Lacre1"), QString());
    EXPECT_EQ(gravado("GravaContainer", container),
              linhas({"GravaContainer @svc", "  container @svc", "    DencidadeProduto @Embarcador.Carga = 0.9875",
                      "    Lacre1 @Embarcador.Carga", "    Tara @Embarcador.Carga = 2230",
                      "    TipoContainer @Embarcador.Carga", "      Tara @Embarcador.Carga = 2230.50",
                      "    TipoPropriedade @Embarcador.Carga = Soc"}));

    SoapObject carregamento = contrato(ns::EmbCarga, "Carregamento");
    SoapObject motorista = contrato(ns::EmbCarga, "Motorista");
    motorista.set(QStringLiteral("CPF"), QStringLiteral("52998224725"))
        .set(QStringLiteral("tipoMotorista"), QStringLiteral("Terceiro"));
    carregamento.set(QStringLiteral("Motorista"), motorista)
        .set(QStringLiteral("ProtocolosPedidos"), SoapValue::list({901, 902}));
    EXPECT_EQ(gravado("GravaCarregamento", carregamento),
              linhas({"GravaCarregamento @svc", "  carregamento @svc", "    Motorista @Embarcador.Carga",
                      "      CPF @Embarcador.Carga = 52998224725", "      tipoMotorista @Embarcador.Carga = Terceiro",
                      "    ProtocolosPedidos @Embarcador.Carga", "      int @arr = 901", "      int @arr = 902"}));
}

TEST(MultiCTeCargaDetalhe, PaginaDeModelosComNilNosNumerosQueAceitam) {
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens "
        "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\">"
        "<b:ModeloVeicular><b:CodigoIntegracao>CR3</"
        "b:CodigoIntegracao><b:DivisaoCapacidade><b:DivisaoCapacidadeModeloVeicular>"
        "<b:Capacidade>12.5</b:Capacidade><b:Coluna "
        "i:nil=\"true\"/><b:Piso>1</b:Piso><b:UnidadeDeMedida><b:UnidadeMedida>M3_ST"
        "</b:UnidadeMedida></b:UnidadeDeMedida></b:DivisaoCapacidadeModeloVeicular></b:DivisaoCapacidade>"
        "<b:QuantidadeExtraExcedenteTolerado>0.10</b:QuantidadeExtraExcedenteTolerado>"
        "<b:TipoModeloVeicular>Bitrem</b:TipoModeloVeicular></b:ModeloVeicular></a:Itens>"
        "<a:NumeroTotalDeRegistro>3</a:NumeroTotalDeRegistro></a:Objeto>");
    const auto r =
        Retorno::de(le(registroContratos(), QStringLiteral("BuscarModelos"), respostaDe("BuscarModelos", conteudo)));
    ASSERT_TRUE(r);
    const auto p = Pagina::de(*r);
    ASSERT_TRUE(p && p->parcial());
    const SoapObject* m = p->item(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(p->item(1), nullptr);
    EXPECT_EQ(m->value(QStringLiteral("QuantidadeExtraExcedenteTolerado")).toString(), QStringLiteral("0.10"));
    EXPECT_FALSE(m->has(QStringLiteral("TipoModeloVeicular"))); // not a name the service lists
    const SoapValue divisoes = m->value(QStringLiteral("DivisaoCapacidade"));
    ASSERT_EQ(divisoes.items().size(), 1u);
    const SoapObject& d = divisoes.items()[0].object();
    EXPECT_EQ(d.typeName(), QStringLiteral("DivisaoCapacidadeModeloVeicular"));
    EXPECT_TRUE(d.has(QStringLiteral("Coluna")) && d.value(QStringLiteral("Coluna")).isNil());
    EXPECT_EQ(d.value(QStringLiteral("Piso")).toInt(), 1);
    EXPECT_EQ(d.value(QStringLiteral("UnidadeDeMedida")).object().value(QStringLiteral("UnidadeMedida")).toString(),
              QStringLiteral("M3_ST"));
}
