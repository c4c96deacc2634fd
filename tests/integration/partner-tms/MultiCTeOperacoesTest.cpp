// The seven operations of the partner window on the wire: their places in
// the interfaces, the requests as the window fills them, the replies read
// through a double of the service, and the codes each call accepts.
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "tests/netdoubles/FakeMultiCTe.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapValue;
using netdoubles::FakeMultiCTe;

namespace {

QByteArray pedido(Endpoint e, const char* operacao, const QList<SoapValue>& args, const QString& token = {}) {
    const net::soap::SoapRegistry& reg = registro(e);
    const auto& i = *reg.interface(QString::fromUtf8(endpointInfo(e).interface));
    const net::soap::SoapCodec codec(i, reg);
    return codec.buildRequest(*i.operation(QString::fromUtf8(operacao)), args, {cabecalhoToken(token)});
}

QString gravadoPor(Endpoint e, const char* operacao, const QList<SoapValue>& args) {
    return arvore(pedido(e, operacao, args));
}

// A client as the window prepares it: the token header, short time-outs.
struct Cliente {
    net::soap::SoapClient soap;
    explicit Cliente(const QString& token, int totalMs = 5000) {
        soap.addHeader(cabecalhoToken(token));
        soap.http().setTimeouts(2000, totalMs);
    }
};

ProxyMultiCTe proxy(Endpoint e, const QString& base, Cliente& c) {
    return obtemProxy(e, false, base + u'/' + QString::fromUtf8(endpointInfo(e).arquivo), &c.soap);
}

} // namespace

// Each operation sits at its place in its interface's declared order, with
// the service's action.
TEST(MultiCTeOperacoes, NasPosicoesDeclaradasDasInterfaces) {
    struct Caso {
        Endpoint endpoint;
        const char* operacao;
        unsigned posicao;
    };
    const Caso casos[] = {
        {Cargas, "AdicionarCarga", 29},
        {Cargas, "BuscarSituacaoCarga", 39},
        {Cargas, "SolicitarCancelamentoDaCarga", 54},
        {Cargas, "ConsultarDetalhesCancelamentoDaCarga", 57},
        {NFe, "EnviarArquivoXMLNFe", 7},
        {NFe, "IntegrarNotasFiscais", 8},
        {CTe, "BuscarCTesPorCarga", 4},
    };
    for (const Caso& c : casos) {
        bool achou = false;
        for (const Operacao& o : operacoes(c.endpoint))
            if (QLatin1String(o.nome) == QLatin1String(c.operacao)) {
                achou = true;
                EXPECT_EQ(o.posicao, c.posicao) << c.operacao;
            }
        EXPECT_TRUE(achou) << c.operacao;
        const auto* i = registro(c.endpoint).interface(QString::fromUtf8(endpointInfo(c.endpoint).interface));
        ASSERT_TRUE(i);
        const auto* op = i->operation(QString::fromUtf8(c.operacao));
        ASSERT_TRUE(op) << c.operacao;
        EXPECT_EQ(i->soapActionFor(*op),
                  QStringLiteral("http://tempuri.org/%1/%2")
                      .arg(QString::fromUtf8(endpointInfo(c.endpoint).interface), QString::fromUtf8(c.operacao)));
    }
    for (const Endpoint e : {Cargas, NFe, CTe}) {
        unsigned anterior = 0;
        for (const Operacao& o : operacoes(e)) {
            EXPECT_GT(o.posicao, anterior) << o.nome;
            anterior = o.posicao;
        }
    }
}

// The requests as the window fills them, parameter by parameter.
TEST(MultiCTeOperacoes, RequisicoesComoAJanelaPreenche) {
    struct Caso {
        const char* nome;
        Endpoint endpoint;
        const char* operacao;
        QList<SoapValue> args;
        QString arvore;
    };
    const QByteArray utf16("<\0N\0F\0e\0/\0>\0", 12);
    const Caso casos[] = {
        {"situação: só o protocolo da carga",
         Cargas,
         "BuscarSituacaoCarga",
         {protocolosDaCarga(731904)},
         linhas({"BuscarSituacaoCarga @svc", "  protocolo @svc",
                 "    protocoloIntegracaoCarga @WebService.Carga = 731904"})},
        {"cancelamento: protocolo, motivo e usuário, na ordem",
         Cargas,
         "SolicitarCancelamentoDaCarga",
         {731904, QStringLiteral("Cliente desistiu da compra"), QStringLiteral("FATURISTA2")},
         linhas({"SolicitarCancelamentoDaCarga @svc", "  protocoloIntegracaoCarga @svc = 731904",
                 "  motivoDoCancelamento @svc = Cliente desistiu da compra",
                 "  usuarioERPSolicitouCancelamento @svc = FATURISTA2"})},
        {"detalhes do cancelamento: protocolo 0 ainda é escrito",
         Cargas,
         "ConsultarDetalhesCancelamentoDaCarga",
         {0},
         linhas({"ConsultarDetalhesCancelamentoDaCarga @svc", "  protocoloIntegracaoCarga @svc = 0"})},
        {"int32 não atribuído sai 0",
         Cargas,
         "ConsultarDetalhesCancelamentoDaCarga",
         {},
         linhas({"ConsultarDetalhesCancelamentoDaCarga @svc", "  protocoloIntegracaoCarga @svc = 0"})},
        {"arquivo da NF-e em base64",
         NFe,
         "EnviarArquivoXMLNFe",
         {SoapValue(QVariant(utf16))},
         linhas({"EnviarArquivoXMLNFe @svc", "  arquivo @svc = PABOAEYAZQAvAD4A"})},
        {"arquivo nunca nil",
         NFe,
         "EnviarArquivoXMLNFe",
         {SoapValue()},
         linhas({"EnviarArquivoXMLNFe @svc", "  arquivo @svc"})},
        {"notas: dois protocolos e um token",
         NFe,
         "IntegrarNotasFiscais",
         {protocolosDoPedido(731904, 55213),
          SoapValue::list({tokenFaturamento(QStringLiteral("c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"))})},
         linhas({"IntegrarNotasFiscais @svc", "  protocolo @svc",
                 "    protocoloIntegracaoCarga @WebService.Carga = 731904",
                 "    protocoloIntegracaoPedido @WebService.Carga = 55213", "  TokensXMLNotasFiscais @svc",
                 "    TokenNF @Embarcador.NFe", "      TipoNotaFiscalIntegrada @Embarcador.NFe = Faturamento",
                 "      Token @Embarcador.NFe = c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"})},
        {"CT-e: todos os documentos, limite 0",
         CTe,
         "BuscarCTesPorCarga",
         {731904, "Todos", 0, 0},
         linhas({"BuscarCTesPorCarga @svc", "  protocoloIntegracaoCarga @svc = 731904",
                 "  tipoDocumentoRetorno @svc = Todos", "  inicio @svc = 0", "  limite @svc = 0"})},
        {"CT-e: só o PDF",
         CTe,
         "BuscarCTesPorCarga",
         {731904, "PDF", 0, 12},
         linhas({"BuscarCTesPorCarga @svc", "  protocoloIntegracaoCarga @svc = 731904",
                 "  tipoDocumentoRetorno @svc = PDF", "  inicio @svc = 0", "  limite @svc = 12"})},
    };
    for (const Caso& c : casos) EXPECT_EQ(gravadoPor(c.endpoint, c.operacao, c.args), c.arvore) << c.nome;
    // A kind of rendering the service does not name is refused before sending.
    EXPECT_THROW(gravadoPor(CTe, "BuscarCTesPorCarga", {731904, "HTML", 0, 1}), Exception);
}

// The load as sent: its products and drivers carry their own namespaces,
// and the token travels in the header as the element Token of namespace
// "Token".
TEST(MultiCTeOperacoes, CargaComProdutosMotoristaETokenNoCabecalho) {
    SoapObject p1 = contrato(ns::EmbPedido, "Produto");
    p1.set(QStringLiteral("CodigoProduto"), QStringLiteral("10234"));
    SoapObject p2 = contrato(ns::EmbPedido, "Produto");
    p2.set(QStringLiteral("CodigoProduto"), QStringLiteral("10877"));
    SoapObject m = contrato(ns::EmbCarga, "Motorista");
    m.set(QStringLiteral("CPF"), QStringLiteral("52998224725"));
    SoapObject carga = contrato(ns::WsCarga, "CargaIntegracao");
    carga.set(QStringLiteral("Produtos"), SoapValue::list({p1, p2}))
        .set(QStringLiteral("Motoristas"), SoapValue::list({m}));
    const QByteArray req = pedido(Cargas, "AdicionarCarga", {carga}, QStringLiteral("9f3c1e7a"));
    EXPECT_EQ(arvore(req),
              linhas({"AdicionarCarga @svc", "  cargaIntegracao @svc", "    Motoristas @WebService.Carga",
                      "      Motorista @Embarcador.Carga", "        CPF @Embarcador.Carga = 52998224725",
                      "    Produtos @WebService.Carga", "      Produto @Embarcador.Pedido",
                      "        CodigoProduto @Embarcador.Pedido = 10234", "      Produto @Embarcador.Pedido",
                      "        CodigoProduto @Embarcador.Pedido = 10877"}));
    const QDomDocument doc = net::xml::parse(req);
    const QDomElement header = net::xml::child(doc.documentElement(), QStringLiteral("Header"), net::soap::kEnvelopeNs);
    ASSERT_FALSE(header.isNull());
    const QDomElement token = header.firstChildElement();
    EXPECT_EQ(token.localName(), QStringLiteral("Token"));
    EXPECT_EQ(token.namespaceURI(), QStringLiteral("Token"));
    EXPECT_EQ(token.text(), QStringLiteral("9f3c1e7a"));
    // An empty token still goes out, as an empty element.
    const QDomDocument vazio = net::xml::parse(pedido(Cargas, "ConsultarDetalhesCancelamentoDaCarga", {1}));
    const QDomElement t =
        net::xml::child(vazio.documentElement(), QStringLiteral("Header"), net::soap::kEnvelopeNs).firstChildElement();
    EXPECT_EQ(t.localName(), QStringLiteral("Token"));
    EXPECT_TRUE(t.text().isEmpty());
}

// The accepted codes of each call, at the edges of their ranges.
TEST(MultiCTeOperacoes, FaixasDeCodigosAceitos) {
    const qint64 codigos[] = {-1, 0, 199, 200, 299, 300, 499, 500, 501};
    struct Caso {
        const char* operacao;
        std::initializer_list<bool> aceitos; // in the order of `codigos`
    };
    const Caso casos[] = {
        {"AdicionarCarga", {false, false, false, true, true, false, false, true, false}},
        {"IntegrarNotasFiscais", {false, false, false, true, true, false, false, true, false}},
        {"EnviarArquivoXMLNFe", {false, true, true, true, true, false, false, true, false}},
        {"BuscarSituacaoCarga", {false, true, true, true, true, false, false, false, false}},
        {"BuscarCTesPorCarga", {false, true, true, true, true, false, false, false, false}},
        {"SolicitarCancelamentoDaCarga", {false, false, false, true, true, false, false, false, false}},
        {"ConsultarDetalhesCancelamentoDaCarga", {false, false, false, true, true, false, false, false, false}},
        {"BuscarMDFesPorCarga", {false, true, true, true, true, false, false, false, false}},
    };
    for (const Caso& c : casos) {
        size_t i = 0;
        for (const bool aceito : c.aceitos) {
            EXPECT_EQ(codigoAceito(QString::fromUtf8(c.operacao), codigos[i]), aceito)
                << c.operacao << " " << codigos[i];
            ++i;
        }
    }
    EXPECT_EQ(aceites().size(), 8u);
    // The operations nothing calls have no range.
    EXPECT_THROW(codigoAceito(QStringLiteral("BuscarMDFes"), 200), Exception);
    EXPECT_FALSE(retornoAceito(QStringLiteral("AdicionarCarga"), std::nullopt));
}

// Each call through the double, read as the window reads it.
TEST(MultiCTeOperacoes, RespostasLidasPeloDuble) {
    FakeMultiCTe servico;
    Cliente c(servico.token());
    {
        ProxyMultiCTe p = proxy(Cargas, servico.baseUrl(), c);
        const auto r =
            Retorno::de(p.chama(QStringLiteral("AdicionarCarga"), {contrato(ns::WsCarga, "CargaIntegracao")}));
        ASSERT_TRUE(retornoAceito(QStringLiteral("AdicionarCarga"), r));
        EXPECT_EQ(r->objetoContrato()->value(QStringLiteral("protocoloIntegracaoCarga")).toInt(), 731904);
        EXPECT_EQ(r->objetoContrato()->value(QStringLiteral("protocoloIntegracaoPedido")).toInt(), 55213);
        EXPECT_EQ(r->mensagem(), QStringLiteral("Carga integrada"));

        servico.caso(QStringLiteral("BuscarSituacaoCarga")).objeto = FakeMultiCTe::situacoes({"", "EmTransporte"});
        const auto s = Retorno::de(p.chama(QStringLiteral("BuscarSituacaoCarga"), {protocolosDaCarga(731904)}));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->objetoLista().size(), 2u);
        EXPECT_EQ(situacaoDaCarga(*s), QStringLiteral("NaLogistica")); // the first load lacks one
        servico.caso(QStringLiteral("BuscarSituacaoCarga")).objeto = FakeMultiCTe::situacoes({"AgImpressaoDocumentos"});
        EXPECT_EQ(
            situacaoDaCarga(*Retorno::de(p.chama(QStringLiteral("BuscarSituacaoCarga"), {protocolosDaCarga(731904)}))),
            QStringLiteral("AgImpressaoDocumentos"));

        const auto pedidoCanc =
            Retorno::de(p.chama(QStringLiteral("SolicitarCancelamentoDaCarga"),
                                {731904, QStringLiteral("Pedido refeito"), QStringLiteral("FATURISTA2")}));
        ASSERT_TRUE(retornoAceito(QStringLiteral("SolicitarCancelamentoDaCarga"), pedidoCanc));
        servico.caso(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).objeto =
            FakeMultiCTe::cancelamento(QStringLiteral("07/03/2026 16:42:09"), QStringLiteral("CancelamentoRejeitado"),
                                       QStringLiteral("CT-e já autorizado"));
        const auto det = Retorno::de(p.chama(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), {731904}));
        ASSERT_TRUE(det && det->objetoContrato());
        EXPECT_EQ(det->objetoContrato()->value(QStringLiteral("SituacaoCancelamento")).toString(),
                  QStringLiteral("CancelamentoRejeitado"));
        EXPECT_EQ(det->objetoContrato()->value(QStringLiteral("DataCancelamento")).toString(),
                  QStringLiteral("07/03/2026 16:42:09"));
    }
    {
        ProxyMultiCTe p = proxy(NFe, servico.baseUrl(), c);
        const auto up =
            Retorno::de(p.chama(QStringLiteral("EnviarArquivoXMLNFe"), {SoapValue(QVariant(QByteArray("<\0/\0", 4)))}));
        ASSERT_TRUE(retornoAceito(QStringLiteral("EnviarArquivoXMLNFe"), up));
        EXPECT_EQ(up->objetoTexto(), QStringLiteral("c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"));
        const auto nf = Retorno::de(
            p.chama(QStringLiteral("IntegrarNotasFiscais"),
                    {protocolosDoPedido(731904, 55213), SoapValue::list({tokenFaturamento(up->objetoTexto())})}));
        ASSERT_TRUE(retornoAceito(QStringLiteral("IntegrarNotasFiscais"), nf));
        EXPECT_TRUE(nf->objetoBooleano());
        const QDomElement tokens = servico.ultimaChamada(QStringLiteral("IntegrarNotasFiscais"))
                                       .operation.firstChildElement(QStringLiteral("TokensXMLNotasFiscais"));
        EXPECT_EQ(netdoubles::childText(tokens.firstChildElement(), QStringLiteral("Token")),
                  QStringLiteral("c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"));
    }
    {
        // A page larger than its items, the CT-e without their orders' protocols.
        servico.caso(QStringLiteral("BuscarCTesPorCarga")).objeto = FakeMultiCTe::paginaDeCTes({3187, 3188}, 5, false);
        ProxyMultiCTe p = proxy(CTe, servico.baseUrl(), c);
        const auto r = Retorno::de(p.chama(QStringLiteral("BuscarCTesPorCarga"), {731904, "Todos", 0, 2}));
        ASSERT_TRUE(retornoAceito(QStringLiteral("BuscarCTesPorCarga"), r));
        const auto pg = Pagina::de(*r);
        ASSERT_TRUE(pg);
        EXPECT_EQ(pg->quantidade(), 2);
        EXPECT_EQ(pg->numeroTotalDeRegistro(), 5);
        EXPECT_EQ(pg->item(1)->value(QStringLiteral("Numero")).toInt(), 3188);
        EXPECT_EQ(pg->item(1)->value(QStringLiteral("Serie")).toInt(), 1);
        EXPECT_EQ(pg->item(1)->value(QStringLiteral("PDF")).toString(), QStringLiteral("JVBERi0xLjQK"));
        EXPECT_EQ(primeiroProtocoloDePedido(*pg->item(0)), std::nullopt);
        EXPECT_EQ(pg->item(2), nullptr);
        servico.caso(QStringLiteral("BuscarCTesPorCarga")).objeto = FakeMultiCTe::paginaDeCTes({3187}, 1);
        const auto com =
            Pagina::de(*Retorno::de(p.chama(QStringLiteral("BuscarCTesPorCarga"), {731904, "Todos", 0, 1})));
        EXPECT_EQ(primeiroProtocoloDePedido(*com->item(0)), 58187);
    }
    EXPECT_EQ(servico.acoes().value(0), QStringLiteral("\"http://tempuri.org/ICargas/AdicionarCarga\""));
}

// The partner's codes through the double: each caller judges its own;
// an envelope without payload reads empty, a missing situation list too.
TEST(MultiCTeOperacoes, CodigosDaRespostaJulgadosPorChamada) {
    FakeMultiCTe servico;
    Cliente c(servico.token());
    ProxyMultiCTe p = proxy(Cargas, servico.baseUrl(), c);
    struct Caso {
        int codigo;
        bool adiciona, situacao;
    };
    const Caso casos[] = {{-1, false, false}, {0, false, true},    {199, false, true}, {200, true, true},
                          {299, true, true},  {300, false, false}, {500, true, false}};
    for (const Caso& k : casos) {
        servico.caso(QStringLiteral("AdicionarCarga")).codigo = k.codigo;
        servico.caso(QStringLiteral("BuscarSituacaoCarga")).codigo = k.codigo;
        EXPECT_EQ(retornoAceito(QStringLiteral("AdicionarCarga"),
                                Retorno::de(p.chama(QStringLiteral("AdicionarCarga"),
                                                    {contrato(ns::WsCarga, "CargaIntegracao")}))),
                  k.adiciona)
            << k.codigo;
        EXPECT_EQ(retornoAceito(QStringLiteral("BuscarSituacaoCarga"),
                                Retorno::de(p.chama(QStringLiteral("BuscarSituacaoCarga"), {protocolosDaCarga(1)}))),
                  k.situacao)
            << k.codigo;
    }
    servico.caso(QStringLiteral("BuscarSituacaoCarga")).semObjeto = true;
    const auto r = Retorno::de(p.chama(QStringLiteral("BuscarSituacaoCarga"), {protocolosDaCarga(1)}));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->temObjeto());
    EXPECT_EQ(situacaoDaCarga(*r), std::nullopt);
}

// Faults, a wrong token, an action the endpoint lacks and a service that
// never answers each end the call with their own error.
TEST(MultiCTeOperacoes, FalhaTokenErradoETempoEsgotado) {
    FakeMultiCTe servico;
    {
        Cliente c(servico.token());
        ProxyMultiCTe p = proxy(Cargas, servico.baseUrl(), c);
        servico.caso(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).falha =
            QStringLiteral("Object reference not set to an instance of an object.");
        try {
            (void)p.chama(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), {731904});
            FAIL() << "a falha SOAP passou como resposta";
        } catch (const net::SoapFault& f) {
            EXPECT_EQ(f.text(), QStringLiteral("Object reference not set to an instance of an object."));
        }
        // Not an operation of the interface: refused before anything is sent.
        const int antes = servico.service().requestCount();
        EXPECT_THROW((void)p.chama(QStringLiteral("ConsultarSituacaoDoFrete"), {}), Exception);
        EXPECT_EQ(servico.service().requestCount(), antes);
    }
    {
        Cliente c(QStringLiteral("token-de-outra-empresa"));
        ProxyMultiCTe p = proxy(Cargas, servico.baseUrl(), c);
        EXPECT_THROW((void)p.chama(QStringLiteral("BuscarSituacaoCarga"), {protocolosDaCarga(1)}), net::SoapFault);
    }
    {
        // The CT-e endpoint's action posted to the Cargas file.
        Cliente c(servico.token());
        ProxyMultiCTe p = obtemProxy(CTe, false, servico.baseUrl() + QStringLiteral("/Cargas.svc"), &c.soap);
        EXPECT_THROW((void)p.chama(QStringLiteral("BuscarCTesPorCarga"), {1, "Todos", 0, 1}), net::SoapFault);
    }
    {
        Cliente c(servico.token(), 400);
        ProxyMultiCTe p = proxy(Cargas, servico.baseUrl() + QStringLiteral("/Lento"), c);
        try {
            (void)p.chama(QStringLiteral("BuscarSituacaoCarga"), {protocolosDaCarga(1)});
            FAIL() << "a chamada não esgotou o tempo";
        } catch (const net::NetError& e) {
            EXPECT_EQ(e.failure(), net::NetFailure::Timeout);
        }
    }
}
