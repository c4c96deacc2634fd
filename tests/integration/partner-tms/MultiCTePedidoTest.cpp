// Orders: products as the window sends them, and the transport document.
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
TEST(MultiCTePedido, CamposParecidosGuardamSeusTipos) {
    // A row is the key of one field (namespace, contract, field) plus the type name it must have.
    // The namespace is part of the key because contracts in different namespaces can share a field
    // name.
    struct Caso {
        const char *ns, *contrato, *campo, *tipo;
    };
    // The rows are chosen for their clashes. ProtocoloPedido is an int in the EmbPedido contract
    // but a string in the WsRestCliente one, and TipoPercurso changes type between two contracts
    // of the same namespace. A table that looked types up by field name alone, or by namespace and
    // field, would fail here.
    const Caso casos[] = {
        {ns::EmbPedido, "BlocosPedidosCarregamento", "ProtocoloPedido", "int"},
        {ns::WsRestCliente, "Pedido", "ProtocoloPedido", "string"},
        {ns::WsRestCliente, "Pedido", "TipoPercurso", "TipoPercurso"},
        {ns::WsRestCliente, "Stage", "TipoPercurso", "Vazio"},
        {ns::EmbPedido, "Produto", "Imuno", "int"},
        {ns::WsRest, "DocumentoTransporte", "Pedido", "Pedido"},
    };
    // EXPECT rather than ASSERT lets one run report every wrong row, and the streamed contract and
    // field say which row it was.
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(Cargas, c.ns, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
}

TEST(MultiCTePedido, ProdutoComoAJanelaEnvia) {
    // The fields are set in a different order from the one expected on the wire: CodigoProduto is
    // set first, yet Altura must be written first. The test therefore also pins that the writer
    // orders fields itself and does not follow the calls to set.
    SoapObject produto = contrato(ns::EmbPedido, "Produto");
    // Quantities go in as text and must come out digit for digit. Largura stays 0.40 with its
    // trailing zero, which a trip through a double would lose.
    produto.set(QStringLiteral("CodigoProduto"), QStringLiteral("10234"))
        .set(QStringLiteral("DescricaoProduto"), QStringLiteral("Picanha bovina resfriada"))
        .set(QStringLiteral("CodigoGrupoProduto"), QStringLiteral("12"))
        .set(QStringLiteral("DescricaoGrupoProduto"), QStringLiteral("Cortes nobres"))
        .set(QStringLiteral("Altura"), QStringLiteral("0.15"))
        .set(QStringLiteral("Largura"), QStringLiteral("0.40"))
        .set(QStringLiteral("MetroCubito"), QStringLiteral("0.036"))
        .set(QStringLiteral("PesoLiquidoUnitario"), QStringLiteral("1.237"))
        .set(QStringLiteral("PesoUnitario"), QStringLiteral("1.2915"))
        .set(QStringLiteral("Quantidade"), QStringLiteral("347.5"))
        .set(QStringLiteral("UnidadeMedida"), QStringLiteral("KG"))
        .set(QStringLiteral("ValorUnitario"), QStringLiteral("62.87"))
        .set(QStringLiteral("ProdutoLotes"), SoapValue(SoapList{}));
    // The list argument becomes the produtos parameter with one Produto element per entry.
    // ProdutoLotes was set to an empty list, so it must still appear as an element without
    // children; only fields that were never set are left out.
    EXPECT_EQ(gravado("GravaProdutos", SoapValue::list({produto})),
              linhas({"GravaProdutos @svc", "  produtos @svc", "    Produto @Embarcador.Pedido",
                      "      Altura @Embarcador.Pedido = 0.15", "      CodigoGrupoProduto @Embarcador.Pedido = 12",
                      "      CodigoProduto @Embarcador.Pedido = 10234",
                      "      DescricaoGrupoProduto @Embarcador.Pedido = Cortes nobres",
                      "      DescricaoProduto @Embarcador.Pedido = Picanha bovina resfriada",
                      "      Largura @Embarcador.Pedido = 0.40", "      MetroCubito @Embarcador.Pedido = 0.036",
                      "      PesoLiquidoUnitario @Embarcador.Pedido = 1.237",
                      "      PesoUnitario @Embarcador.Pedido = 1.2915", "      ProdutoLotes @Embarcador.Pedido",
                      "      Quantidade @Embarcador.Pedido = 347.5", "      UnidadeMedida @Embarcador.Pedido = KG",
                      "      ValorUnitario @Embarcador.Pedido = 62.87"}));
}

TEST(MultiCTePedido, DocumentoDeTransporteComPedidosEVeiculoDoProprioNamespace) {
    // The objects are built from the inside out, each one filled before it is put into its parent,
    // so the result does not depend on whether set copies its argument. A trailer is the same
    // Veiculo contract as the vehicle that pulls it.
    SoapObject reboque = contrato(ns::WsRest, "Veiculo");
    reboque.set(QStringLiteral("Placa"), QStringLiteral("QBX4J21"));
    SoapObject veiculo = contrato(ns::WsRest, "Veiculo");
    veiculo.set(QStringLiteral("Placa"), QStringLiteral("RAA1B23"))
        .set(QStringLiteral("Reboques"), SoapValue::list({reboque}));
    // TipoPercurso is set before Distancia but is expected after it, so the ordering rule holds at
    // this depth too.
    SoapObject stage = contrato(ns::WsRestCliente, "Stage");
    stage.set(QStringLiteral("TipoPercurso"), QStringLiteral("Ida"))
        .set(QStringLiteral("Distancia"), QStringLiteral("812.35"));
    SoapObject pedido = contrato(ns::WsRestCliente, "Pedido");
    pedido.set(QStringLiteral("ProtocoloPedido"), QStringLiteral("PED-77"))
        .set(QStringLiteral("Stage"), SoapValue::list({stage}));
    SoapObject dt = contrato(ns::WsRest, "DocumentoTransporte");
    // Three shapes meet in one contract: a list of plain strings, a list of contracts and a single
    // contract. Plain strings get item elements named string in the arrays namespace, contract
    // items are named after their contract, and the single Veiculo gets no item element at all.
    dt.set(QStringLiteral("Lacres"), SoapValue::list({QStringLiteral("L-001")}))
        .set(QStringLiteral("Pedido"), SoapValue::list({pedido}))
        .set(QStringLiteral("Veiculo"), veiculo);
    // An element takes the namespace of the contract that declares the field, not that of its
    // value. The outer Pedido is therefore in WebService.Rest, while the item inside it and that
    // item's fields are in WebService.Rest.Cliente.
    EXPECT_EQ(
        gravado("GravaDocumento", dt),
        linhas({"GravaDocumento @svc", "  documentoTransporte @svc", "    Lacres @WebService.Rest",
                "      string @arr = L-001", "    Pedido @WebService.Rest", "      Pedido @WebService.Rest.Cliente",
                "        ProtocoloPedido @WebService.Rest.Cliente = PED-77", "        Stage @WebService.Rest.Cliente",
                "          Stage @WebService.Rest.Cliente", "            Distancia @WebService.Rest.Cliente = 812.35",
                "            TipoPercurso @WebService.Rest.Cliente = Ida", "    Veiculo @WebService.Rest",
                "      Placa @WebService.Rest = RAA1B23", "      Reboques @WebService.Rest",
                "        Veiculo @WebService.Rest", "          Placa @WebService.Rest = QBX4J21"}));
}

// Outcomes of order changes: an outcome the service does not list leaves
// the situation unset rather than reading as the first one.
TEST(MultiCTePedido, PaginaDeAlteracoesDePedido) {
    // The two items differ on purpose. The first has an empty MotivoRejeicao and a listed
    // Situacao; the second has no MotivoRejeicao and carries Cancelada, the outcome that is not
    // listed.
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens "
        "xmlns:w=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Pedido\">"
        "<w:RetornoAlteracaoPedido><w:MotivoRejeicao/><w:ProtocoloIntegracaoPedido>9012</w:ProtocoloIntegracaoPedido>"
        "<w:Situacao>AguardandoAprovacaoTransportador</w:Situacao></w:RetornoAlteracaoPedido><w:RetornoAlteracaoPedido>"
        "<w:ProtocoloIntegracaoPedido>9013</w:ProtocoloIntegracaoPedido><w:Situacao>Cancelada</w:Situacao>"
        "</w:RetornoAlteracaoPedido></a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>");
    // The fragment is wrapped as a reply to the operation, decoded against the contract registry
    // and then opened as an envelope. The page is taken from the envelope's Objeto afterwards, so
    // each stage has its own check before it is dereferenced.
    const auto r = Retorno::de(
        le(registroContratos(), QStringLiteral("ConsultarAlteracoes"), respostaDe("ConsultarAlteracoes", conteudo)));
    ASSERT_TRUE(r);
    const auto p = Pagina::de(*r);
    ASSERT_TRUE(p);
    // The page announces 2 records and holds 2 items, so it is complete.
    EXPECT_FALSE(p->parcial());
    // This must stop the test on a mismatch, because item(0) and item(1) are dereferenced below.
    ASSERT_EQ(p->quantidade(), 2);
    EXPECT_EQ(p->item(0)->value(QStringLiteral("Situacao")).toString(),
              QStringLiteral("AguardandoAprovacaoTransportador"));
    // An empty element still counts as present, so has tells whether the element came, not whether
    // it holds text.
    EXPECT_TRUE(p->item(0)->has(QStringLiteral("MotivoRejeicao")));
    EXPECT_EQ(p->item(1)->value(QStringLiteral("ProtocoloIntegracaoPedido")).toInt(), 9013);
    // The element was in the reply, yet has is false, so a reader has to ask has before trusting
    // Situacao.
    EXPECT_FALSE(p->item(1)->has(QStringLiteral("Situacao")));
}
