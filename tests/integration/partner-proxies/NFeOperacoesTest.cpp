// The NF-e endpoint's 34 operations as its unit's start-up block registers
// them, their wire where the service fixes it, the unit's message types and
// the replies of each envelope family through the partner double.
#include "integration/partner-proxies/WSMDFe.h"
#include "integration/partner-proxies/WSNFe.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"
#include "tests/integration/partner-proxies/ProxiesFixture.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "tests/netdoubles/FakeMultiCTe.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;
using netdoubles::FakeMultiCTe;

namespace {

QString nfe(const char* operacao, const QList<SoapValue>& args) { return arvore(pedidoEm(NFe, operacao, args)); }

} // namespace

// INFe as the unit's start-up block registers it, slot by slot. The
// capitalised parameters keep their case; the one date-time may go nil.
TEST(NFeOperacoes, TrintaEQuatroOperacoesComoAUnidadeRegistra) {
    const char* kProt = "protocolo WebService.Carga:Protocolos?";
    const char* kTokens = "TokensXMLNotasFiscais [Embarcador.NFe:TokenNF]?";
    const char* kNotas = "notasFiscais [Embarcador.NFe:NotaFiscal]?";
    const auto junta = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* s : l) r << QString::fromUtf8(s);
        return r.join(QStringLiteral("; "));
    };
    const char* kPaginaNotas = "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU";
    const QList<CasoOperacao> casos = {
        {"BuscarNotasFiscaisVinculadas", kPaginaNotas,
         "protocoloCarga int; protocoloPedido int; chaveCTe string?; inicio int; limite int"},
        {"EnviarStreamImagemCanhoto", "RetornoOfstring", "imagem base64Binary"},
        {"EnviarImagemCanhotoLeituraOCR", "RetornoOfboolean", "usuario int; tokenImagem string?"},
        {"EnviarImagemCanhoto", "RetornoOfboolean",
         "latitude string?; longitude string?; usuario int; canhoto int; tokenImagem string?; "
         "dataEntregaNotaCliente dateTime?; chaveNFe string?; numeroNota int; serieNota int; cnpjCpfEmissor string?"},
        {"BuscarCargasAguardandoNotasFiscais", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
         "inicio int; limite int; codigoTipoOperacao string?"},
        {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", "RetornoOfboolean", kProt},
        {"EnviarArquivoXMLNFe", "RetornoOfstring", "arquivo base64Binary"},
        {"IntegrarNotasFiscais", "RetornoOfboolean", junta({kProt, kTokens})},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "RetornoOfboolean",
         junta({kProt, kTokens, "Averbacao Embarcador.Carga:Averbacao?", "ValePedagio MDFe:ValePedagio?"})},
        {"IntegrarNotaFiscal", "RetornoOfint", "tokenXML Embarcador.NFe:TokenNF?"},
        {"InformarCancelamentoNotaFiscal", "RetornoOfboolean", "protocoloNFe int"},
        {"IntegrarNotaFiscalPorPedido", "RetornoOfboolean",
         "Pedido WebService.Carga:Pedido?; TokenXMLNotaFiscal Embarcador.NFe:TokenNF?"},
        {"SolicitarNotasFiscais", "RetornoOfboolean", "protocoloCarga int"},
        {"BuscarCanhotosAvulsos", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU",
         "protocoloIntegracaoCarga int; inicio int; limite int"},
        {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", kPaginaNotas, "inicio int; limite int"},
        {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", "RetornoOfboolean",
         "protocoloNFe int"},
        {"ExcluirNotaFiscalPorChave", "RetornoOfboolean", junta({kProt, "chaveNFe string?"})},
        {"ExcluirNotaFiscal", "RetornoOfboolean", junta({kProt, "protocoloNotaFiscal int"})},
        {"RemoverNotaFiscal", "RetornoOfboolean", "notaFiscal WebService.Carga:NotaFiscal?"},
        {"InformarNotasFiscaisPorNumeroControle", "RetornoOfboolean", junta({kNotas, "NumeroControle string?"})},
        {"InformarDadosContabeisNotaFiscal", "RetornoOfboolean", kNotas},
        {"IntegrarDadosNotasFiscais", "RetornoOfboolean", junta({kProt, kNotas})},
        {"EnviarStreamImagemOcorrencia", "RetornoOfstring", "imagem base64Binary"},
        {"EnviarDigitalizacaoCanhoto", "RetornoOfboolean", "canhotoIntegracao Embarcador.NFe:Canhoto?"},
        {"EnviarImagemOcorrencia", "RetornoOfboolean", "usuario int; ocorrencia int; tokenImagem string?"},
        {"BuscarCanhotosNotasFiscaisDigitalizados", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU",
         "inicio int; limite int"},
        {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "RetornoOfboolean", "protocolo int"},
        {"BuscarCanhoto", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "protocolo int"},
        {"BuscarCanhotoPorChaveNFe", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "chaveNFe string?"},
        {"SolicitarCancelamentoDoPedido", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
         "protocoloIntegracaoPedido int; motivoDoCancelamento string?"},
        {"EnvioNFeColeta", "RetornoOfboolean",
         "numeroOS string?; numeroContainer string?; taraContainer decimal; listaLacres [arr:string]?; "
         "listaChaves [arr:string]?"},
        {"BuscarNotasPorNumeroCarga", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU",
         "numerosCarga [arr:string]?; dataCriacaoCargaInicial string?; dataCriacaoCargaFinal string?; "
         "codigoIntegracaoFilial string?; destinatario string?; codigoTipoOperacao string?"},
        {"EnviarXMLNotaFiscal", "RetornoOfstring", "arquivo base64Binary"},
        {"VincularNotaFiscal", "RetornoOfboolean",
         junta({kProt, "listaNotasFiscaisChaves [Embarcador.NFe:NotaFiscalChave]?"})},
    };
    confereInterface(NFe, operacoesNFe(), casos);
}

// The NF-e unit's message types: its envelopes, parameter types and lists,
// each under its XML name with the unit's class names.
TEST(NFeOperacoes, TiposDaUnidade) {
    const TiposDoNamespace tipos[] = {
        {ns::Sgt,
         {"RetornoOfboolean2", "RetornoOfstring2", "RetornoOfint2", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2",
          "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2",
          "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2", "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2",
          "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2", "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2"},
         {},
         {}},
        {ns::WsCarga, {"Protocolos4:Protocolos", "Pedido2", "NotaFiscal3:-"}, {}, {}},
        {ns::EmbNFe, {"TokenNF2", "Canhoto2"}, {"ArrayOfTokenNF", "ArrayOfNotaFiscal", "ArrayOfNotaFiscalChave"}, {}},
        {ns::EmbCarga, {"Averbacao2"}, {}, {}},
        {ns::MDFeRaiz, {"ValePedagio2"}, {}, {}},
        {nullptr, {}, {"ArrayOfstring"}, {}},
        {"", {}, {"StreamBody"}, {}},
    };
    EXPECT_EQ(confereTipos(NFe, tipos), 2 * 17 + 5);
}

// The requests whose form the service fixes.
TEST(NFeOperacoes, PedidosDeFormaFixada) {
    const auto* i = registro(NFe).interface(QStringLiteral("INFe"));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->soapActionFor(*i->operation(QStringLiteral("EnviarArquivoXMLNFe"))),
              QStringLiteral("http://tempuri.org/INFe/EnviarArquivoXMLNFe"));

    // The protocols first, then the tokens as TokenNF items.
    SoapObject token(QStringLiteral("TokenNF"), dataContract(ns::EmbNFe));
    token.set(QStringLiteral("TipoNotaFiscalIntegrada"), QStringLiteral("Faturamento"));
    token.set(QStringLiteral("Token"), QStringLiteral("c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"));
    EXPECT_EQ(nfe("IntegrarNotasFiscais", {protocolosDoPedido(731904, 55213), SoapValue::list({token})}),
              linhas({"IntegrarNotasFiscais @svc", "  protocolo @svc",
                      "    protocoloIntegracaoCarga @WebService.Carga = 731904",
                      "    protocoloIntegracaoPedido @WebService.Carga = 55213", "  TokensXMLNotasFiscais @svc",
                      "    TokenNF @Embarcador.NFe", "      TipoNotaFiscalIntegrada @Embarcador.NFe = Faturamento",
                      "      Token @Embarcador.NFe = c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"}));

    // The load numbers as string items, then the five texts in order.
    EXPECT_EQ(nfe("BuscarNotasPorNumeroCarga",
                  {SoapValue::list({QStringLiteral("48213"), QStringLiteral("48214")}), QStringLiteral("01/12/2026"),
                   QStringLiteral("18/12/2026"), QStringLiteral("FIL-07"), SoapValue(), QStringLiteral("VENDA")}),
              linhas({"BuscarNotasPorNumeroCarga @svc", "  numerosCarga @svc", "    string @arr = 48213",
                      "    string @arr = 48214", "  dataCriacaoCargaInicial @svc = 01/12/2026",
                      "  dataCriacaoCargaFinal @svc = 18/12/2026", "  codigoIntegracaoFilial @svc = FIL-07",
                      "  destinatario @svc nil", "  codigoTipoOperacao @svc = VENDA"}));

    // A receipt without its delivery date: the date goes nil, the numbers 0.
    EXPECT_EQ(
        nfe("EnviarImagemCanhoto",
            {QStringLiteral("-20.4697"), QStringLiteral("-54.6201"), 17, 0, QStringLiteral("tk-canhoto-48721"),
             SoapValue(), QStringLiteral("50261202467183000185550010000487211004872116"), 48721, 1,
             QStringLiteral("02467183000185")}),
        linhas({"EnviarImagemCanhoto @svc", "  latitude @svc = -20.4697", "  longitude @svc = -54.6201",
                "  usuario @svc = 17", "  canhoto @svc = 0", "  tokenImagem @svc = tk-canhoto-48721",
                "  dataEntregaNotaCliente @svc nil", "  chaveNFe @svc = 50261202467183000185550010000487211004872116",
                "  numeroNota @svc = 48721", "  serieNota @svc = 1", "  cnpjCpfEmissor @svc = 02467183000185"}));

    // The container's tare keeps its digits and is always written.
    EXPECT_EQ(
        nfe("EnvioNFeColeta", {QStringLiteral("OS-2026-0418"), QStringLiteral("MSKU4071223"), QStringLiteral("3817.45"),
                               SoapValue::list({QStringLiteral("L-00917")}), SoapValue()}),
        linhas({"EnvioNFeColeta @svc", "  numeroOS @svc = OS-2026-0418", "  numeroContainer @svc = MSKU4071223",
                "  taraContainer @svc = 3817.45", "  listaLacres @svc", "    string @arr = L-00917",
                "  listaChaves @svc nil"}));
    // An int32 of 0 is written, not left out.
    EXPECT_EQ(nfe("BuscarNotasFiscaisVinculadas", {0, 0, SoapValue(), 0, 20}),
              linhas({"BuscarNotasFiscaisVinculadas @svc", "  protocoloCarga @svc = 0", "  protocoloPedido @svc = 0",
                      "  chaveCTe @svc nil", "  inicio @svc = 0", "  limite @svc = 20"}));
}

// An NF-e XML text of 1,000 characters travels as 2,000 bytes: UTF-16
// little-endian code units without a byte-order mark, in Base64.
TEST(NFeOperacoes, ArquivoXMLDeMilCaracteresSaoDoisMilBytes) {
    QString xml = QStringLiteral(
        "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe50261202467183000185550010000487211004872116\">"
        "<emit><xNome>Frigorífico São Gabriel</xNome></emit>");
    const QString fim = QStringLiteral("</infNFe></NFe></nfeProc>");
    while (xml.size() < 1000 - fim.size()) xml += u'x';
    xml += fim;
    ASSERT_EQ(xml.size(), 1000);
    QByteArray bytes(reinterpret_cast<const char*>(xml.utf16()), xml.size() * 2);
    const QByteArray pedido = pedidoEm(NFe, "EnviarArquivoXMLNFe", {SoapValue(QVariant(bytes))});
    const QDomDocument doc = net::xml::parse(pedido);
    const QDomElement arquivo =
        doc.documentElement().elementsByTagNameNS(kServiceNs, QStringLiteral("arquivo")).at(0).toElement();
    const QByteArray enviado = QByteArray::fromBase64(arquivo.text().toLatin1());
    EXPECT_EQ(enviado.size(), 2000);
    EXPECT_EQ(enviado, bytes);
    // Little-endian units and no byte-order mark: the text starts at once.
    EXPECT_EQ(enviado.left(4), QByteArray("<\0n\0", 4));
}

// Through the partner double: one operation of each envelope family, a
// fault and a service that never answers.
TEST(NFeOperacoes, FamiliasDeEnvelopePeloServico) {
    FakeMultiCTe servico;
    ClienteParceiro c(servico.token());
    ProxyMultiCTe p = GetINFe(false, servico.baseUrl() + QStringLiteral("/NFe.svc"), &c.soap);

    const auto notas =
        Retorno::de(p.chama(QStringLiteral("BuscarNotasPorNumeroCarga"), {SoapValue::list({QStringLiteral("48213")})}));
    ASSERT_TRUE(notas);
    const auto pagina = Pagina::de(*notas);
    ASSERT_TRUE(pagina);
    ASSERT_EQ(pagina->quantidade(), 1);
    EXPECT_EQ(pagina->item(0)->typeNamespace(), dataContract(ns::WsNFe));
    EXPECT_EQ(pagina->item(0)->value(QStringLiteral("Numero")).toInt(), 48721);
    EXPECT_EQ(pagina->item(0)->value(QStringLiteral("NumeroCarga")).toString(), QStringLiteral("48213"));
    EXPECT_EQ(servico.chamadas(QStringLiteral("BuscarNotasPorNumeroCarga")).size(), 1);

    const auto canhoto = Retorno::de(p.chama(QStringLiteral("EnviarImagemCanhoto"),
                                             {SoapValue(), SoapValue(), 17, 0, QStringLiteral("tk-canhoto-48721")}));
    ASSERT_TRUE(canhoto);
    EXPECT_TRUE(canhoto->objetoBooleano());
    const auto inteiro = Retorno::de(p.chama(QStringLiteral("IntegrarNotaFiscal"), {SoapValue()}));
    ASSERT_TRUE(inteiro);
    EXPECT_EQ(inteiro->objetoInt(), 88213);
    const auto arquivo = Retorno::de(p.chama(QStringLiteral("BuscarCanhoto"), {48721}));
    ASSERT_TRUE(arquivo && arquivo->objetoContrato());
    EXPECT_EQ(arquivo->objetoContrato()->value(QStringLiteral("Extensao")).toString(), QStringLiteral("pdf"));
    const auto cancelamento = Retorno::de(
        p.chama(QStringLiteral("SolicitarCancelamentoDoPedido"), {55213, QStringLiteral("Pedido refeito")}));
    ASSERT_TRUE(cancelamento);
    EXPECT_EQ(cancelamento->objetoTexto(), QStringLiteral("EmCancelamento"));
    const auto xml =
        Retorno::de(p.chama(QStringLiteral("EnviarXMLNotaFiscal"), {SoapValue(QVariant(QByteArray("<nfeProc/>")))}));
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->objetoTexto(), QStringLiteral("e4b1d9a2-0c6f-4f37-8b25-9d8a71c3e06b"));

    confereFalhaETempo(servico, NFe,
                       {"EnvioNFeColeta", {SoapValue(), QStringLiteral("MSKU4071223"), QStringLiteral("0")}},
                       {"SolicitarNotasFiscais", {731904}});
}

TEST(NFeOperacoes, ResultadoAusenteOuNilNaoDaEnvelope) {
    confereResultadoAusenteOuNil(NFe, "InformarCancelamentoNotaFiscal");
}
