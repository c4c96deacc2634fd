// The CT-e endpoint's 42 operations as its unit registers them, their wire
// where the service fixes it, the replies of its two CT-e contracts, and the
// item names of the unit's list properties.
#include "integration/partner-proxies/WSCTe.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/net/NetError.h"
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

QString cte(const char* operacao, const QList<SoapValue>& args) { return arvore(pedidoEm(CTe, operacao, args)); }

} // namespace

// ICTe as the unit registers it, operation by operation: the parameters in
// order with the namespace of their content and "?" where they may go nil,
// and the envelope. Transcribed from the unit's operation list.
TEST(CTeOperacoes, QuarentaEDuasOperacoesComoAUnidadeRegistra) {
    const char* kProt = "protocolo WebService.Carga:Protocolos?";
    const char* kDoc = "tipoDocumentoRetorno Embarcador.Enumeradores:TipoDocumentoRetorno";
    const QString pagina =
        QStringLiteral("%1; %2; inicio int; limite int").arg(QLatin1String(kProt), QLatin1String(kDoc));
    const QString periodo =
        QStringLiteral("dataInicial string?; dataFinal string?; %1; inicio int; limite int").arg(QLatin1String(kDoc));
    const QList<CasoOperacao> casos = {
        {"BuscarAverbacaoCTes", "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU", pagina},
        {"BuscarCTes", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", pagina},
        {"BuscarCTesTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
         QStringLiteral("%1; %2; token string?; inicio int; limite int")
             .arg(QLatin1String(kProt), QLatin1String(kDoc))},
        {"BuscarCTesPorCarga", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
         QStringLiteral("protocoloIntegracaoCarga int; %1; inicio int; limite int").arg(QLatin1String(kDoc))},
        {"BuscarCTesPorOcorrencia", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
         QStringLiteral("protocoloIntegracaoOcorrencia int; %1; inicio int; limite int").arg(QLatin1String(kDoc))},
        {"BuscarCTesPorBoleto", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
         QStringLiteral("nossoNumeroBoleto string?; numeroBanco string?; %1; inicio int; limite int")
             .arg(QLatin1String(kDoc))},
        {"BuscarCTesPorPeriodo", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
         periodo + QStringLiteral("; codigoTipoOperacao string?; situacao string?")},
        {"BuscarCTesPorPeriodoTk", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
         periodo + QStringLiteral("; codigoTipoOperacao string?; situacao string?; token string?")},
        {"BuscarCTesComplementaresAguardandoIntegracao", "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU",
         QStringLiteral("%1; codificarUTF8 string?; inicio int; limite int").arg(QLatin1String(kDoc))},
        {"ConfirmarIntegracaoCTeComplementar", "RetornoOfboolean", "protocoloCTe int"},
        {"GerarCCe", "RetornoOfboolean", "camposCCe WebService.CTe:CamposCCe?; protocoloCTe int"},
        {"EnviarCCe", "RetornoOfboolean", "cce WebService.CTe:CCe?"},
        {"ConfirmarRecebimentoCancelamentoCTeComplementar", "RetornoOfboolean", "protocoloCTe int"},
        {"BuscarCTePorProtocolo", "RetornoOfCTepIzbOyUQ", QStringLiteral("protocoloCTe int; ") + QLatin1String(kDoc)},
        {"InformarPrevisaoPagamentoCTe", "RetornoOfboolean",
         "protocoloCTe int; dataPrevisaoPagamento string?; observacao string?"},
        {"ConfirmarPagamentoCTe", "RetornoOfboolean", "protocoloCTe int; dataPagamento string?; observacao string?"},
        {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", "RetornoOfPaginacaoOfint51p1vPsU",
         "inicio int; limite int"},
        {"BuscarTitulosPorPeriodo", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU",
         "inicio int; limite int; dataInicial string?; dataFinal string?"},
        {"BuscarCTeCanceladoPorProtocolo", "RetornoOfCTepIzbOyUQ", "protocoloCTe int; statusCTe string?"},
        {"ConfirmarConsultaCTeCancelado", "RetornoOfboolean", "protocoloCTe int"},
        {"BuscarOutrosDocsPorPeriodo", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", periodo},
        {"BuscarFaturaCTes", "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", pagina},
        {"QuitarTituloCTe", "RetornoOfboolean",
         "codigoTitulo int; dataPagamento string?; observacao string?; valorAcrescimo decimal; valorDesconto decimal"},
        {"BuscarFaturasCTePorProtocolo", "RetornoOfFaturasCTepIzbOyUQ", "protocoloCTe int"},
        {"BuscarNotaFiscal", "RetornoOfDocumentosCTepIzbOyUQ", "chaveNFe string?"},
        {"BuscarCTesFaturadosPendenteDeIntegracao", "RetornoOfPaginacaoOfint51p1vPsU", "inicio int; limite int"},
        {"ConfirmarIntegracaoCTeFaturado", "RetornoOfboolean", "protocoloCTe int"},
        {"VerificarSituacaoCTe", "RetornoOfArrayOfSituacaoCTepIzbOyUQ", "chavesCTe [arr:string]?"},
        {"EnviarArquivoXMLCTe", "RetornoOfstring", "arquivo base64Binary"},
        {"AnularCTe", "RetornoOfboolean",
         "protocoloCTe int; dataEventoDesacordo string?; valorCTeSustituicao decimal; cnpjTomador string?; "
         "observacaoCTeAnulacao string?; observacaoCTeSustituicao string?"},
        {"IntegrarDadosCTesAnteriores", "RetornoOfboolean",
         QLatin1String(kProt) + QStringLiteral("; Ctes [Embarcador.CTe:CTe]?")},
        {"IntegrarCTesAnteriores", "RetornoOfboolean",
         QLatin1String(kProt) + QStringLiteral("; TokensXMLCtes [Embarcador.CTe:TokenCte]?")},
        {"ReemitirCTesRejeitados", "RetornoOfboolean", "protocoloCarga int"},
        {"RetornarIntegracaoPagamento", "RetornoOfboolean",
         "retornoIntegracaoPagamento Embarcador.Escrituracao:RetornoIntegracaoPagamento?"},
        {"BuscarCTePorChave", "RetornoOfCTe_S2VakUsz", "chaveCTe string?"},
        {"EnviarCTeAnterior", "RetornoOfboolean",
         "cte Embarcador.CTe:CTe?; numeroCarga string?; numeroBooking string?; numeroOS string?"},
        {"EnviarDadosAverbacao", "RetornoOfboolean",
         "dadosAverbacao Embarcador.CTe:DadosAverbacao?; numeroCarga string?; numeroBooking string?; numeroOS string?"},
        {"BuscarDadosAverbacao", "RetornoOfArrayOfDadosAverbacao_S2VakUsz", "chaveCTe string?"},
        {"SalvarDadosDoMercante", "RetornoOfboolean", "dadosDoMercante WebService.CTe:DadosDoMercante?"},
        {"IntegrarDadosCTeAnteriores", "RetornoOfboolean", "dadosCtes WebService.CTe:DadosCTes?"},
        {"RealizarAnulacaoGerencial", "RetornoOfboolean", "requestAnulacao WebService.CTe:RequestAnulacaoGerencial?"},
        {"EnviarCTe", "RetornoOfboolean", "cte Embarcador.CTe:CTe?; protocoloCarga int"},
    };
    confereInterface(CTe, operacoesCTe(), casos);
}

// The unit's envelope classes name the envelope each operation answers with.
TEST(CTeOperacoes, EnvelopesPelasClassesDaUnidade) {
    const auto& reg = registro(CTe);
    const auto* i = reg.interface(QStringLiteral("ICTe"));
    ASSERT_NE(i, nullptr);
    for (const auto& op : i->operations) {
        const auto* t = reg.type(op.result->type);
        ASSERT_NE(t, nullptr) << op.name.toStdString();
        EXPECT_TRUE(t->classNames.contains(op.result->type.name + u'2')) << op.name.toStdString();
    }
    // Two contracts under one XML name: the sent form and the returned one.
    ASSERT_NE(reg.typeByName(QStringLiteral("CTe3")), nullptr);
    ASSERT_NE(reg.typeByName(QStringLiteral("CTe4")), nullptr);
    EXPECT_EQ(reg.typeByName(QStringLiteral("CTe3"))->ns, dataContract(ns::EmbCTe));
    EXPECT_EQ(reg.typeByName(QStringLiteral("CTe4"))->ns, dataContract(ns::WsCTe));
    EXPECT_EQ(reg.typeByName(QStringLiteral("CTe2")), reg.typeByName(QStringLiteral("CTe4")));
}

// The requests whose form the service fixes.
TEST(CTeOperacoes, PedidosDeFormaFixada) {
    const auto* i = registro(CTe).interface(QStringLiteral("ICTe"));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->soapActionFor(*i->operation(QStringLiteral("BuscarCTesPorCarga"))),
              QStringLiteral("http://tempuri.org/ICTe/BuscarCTesPorCarga"));
    EXPECT_EQ(cte("BuscarCTesPorCarga", {123, QStringLiteral("Todos"), 0, 5}),
              linhas({"BuscarCTesPorCarga @svc", "  protocoloIntegracaoCarga @svc = 123",
                      "  tipoDocumentoRetorno @svc = Todos", "  inicio @svc = 0", "  limite @svc = 5"}));
    EXPECT_EQ(cte("VerificarSituacaoCTe",
                  {SoapValue::list({QStringLiteral("35260312345678000190570010000031871000031871"),
                                    QStringLiteral("35260312345678000190570010000031881000031887")})}),
              linhas({"VerificarSituacaoCTe @svc", "  chavesCTe @svc",
                      "    string @arr = 35260312345678000190570010000031871000031871",
                      "    string @arr = 35260312345678000190570010000031881000031887"}));
    EXPECT_EQ(cte("VerificarSituacaoCTe", {SoapValue()}),
              linhas({"VerificarSituacaoCTe @svc", "  chavesCTe @svc nil"}));

    // The earlier CT-e go as the sent form, in its namespace.
    SoapObject anterior(QStringLiteral("CTe"), dataContract(ns::EmbCTe));
    anterior.set(QStringLiteral("Chave"), QStringLiteral("35260312345678000190570010000031871000031871"));
    anterior.set(QStringLiteral("Numero"), 3187);
    EXPECT_EQ(
        cte("IntegrarDadosCTesAnteriores", {protocolosDoPedido(731904, 55213), SoapValue::list({anterior})}),
        linhas({"IntegrarDadosCTesAnteriores @svc", "  protocolo @svc",
                "    protocoloIntegracaoCarga @WebService.Carga = 731904",
                "    protocoloIntegracaoPedido @WebService.Carga = 55213", "  Ctes @svc", "    CTe @Embarcador.CTe",
                "      Chave @Embarcador.CTe = 35260312345678000190570010000031871000031871",
                "      Numero @Embarcador.CTe = 3187"}));

    // The stream is Base64 text, present even when empty.
    EXPECT_EQ(cte("EnviarArquivoXMLCTe", {SoapValue(QVariant(QByteArray("<cteProc/>")))}),
              linhas({"EnviarArquivoXMLCTe @svc", "  arquivo @svc = PGN0ZVByb2MvPg=="}));
    EXPECT_EQ(cte("EnviarArquivoXMLCTe", {SoapValue(QVariant(QByteArray()))}),
              linhas({"EnviarArquivoXMLCTe @svc", "  arquivo @svc"}));
    EXPECT_EQ(cte("EnviarArquivoXMLCTe", {SoapValue()}), linhas({"EnviarArquivoXMLCTe @svc", "  arquivo @svc"}));
    EXPECT_EQ(cte("QuitarTituloCTe", {80417}),
              linhas({"QuitarTituloCTe @svc", "  codigoTitulo @svc = 80417", "  dataPagamento @svc nil",
                      "  observacao @svc nil", "  valorAcrescimo @svc = 0", "  valorDesconto @svc = 0"}));

    // Decimals keep their digits and are always written.
    EXPECT_EQ(cte("QuitarTituloCTe",
                  {80417, QStringLiteral("18/12/2026"), SoapValue(), QStringLiteral("13.87"), QStringLiteral("0.05")}),
              linhas({"QuitarTituloCTe @svc", "  codigoTitulo @svc = 80417", "  dataPagamento @svc = 18/12/2026",
                      "  observacao @svc nil", "  valorAcrescimo @svc = 13.87", "  valorDesconto @svc = 0.05"}));
    EXPECT_EQ(
        cte("AnularCTe", {993187, QStringLiteral("17/12/2026"), QStringLiteral("2417.63"),
                          QStringLiteral("27415863000186"), QStringLiteral("Prestação em desacordo"), SoapValue()}),
        linhas({"AnularCTe @svc", "  protocoloCTe @svc = 993187", "  dataEventoDesacordo @svc = 17/12/2026",
                "  valorCTeSustituicao @svc = 2417.63", "  cnpjTomador @svc = 27415863000186",
                "  observacaoCTeAnulacao @svc = Prestação em desacordo", "  observacaoCTeSustituicao @svc nil"}));
}

// The item names of the unit's list properties, as type class, property and
// item, in the unit's registration order.
TEST(CTeOperacoes, NomesDosItensDasListasDaUnidade) {
    const ItemDeLista itens[] = {
        {"CamposCCe2", "CampoCCe", "CampoCCe"},
        {"TipoOperacao2", "CNPJsDaOperacao", "string"},
        {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
        {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
        {"PaginacaoOfCTepIzbOyUQ2", "Itens", "CTe"},
        {"PaginacaoOfCTeComplementarpIzbOyUQ2", "Itens", "CTeComplementar"},
        {"PaginacaoOfCTeAverbacaopIzbOyUQ2", "Itens", "CTeAverbacao"},
        {"FaturasCTe2", "Faturas", "Faturas"},
        {"PaginacaoOfCTeFaturapIzbOyUQ2", "Itens", "CTeFatura"},
        {"PaginacaoOfTitulopIzbOyUQ2", "Itens", "Titulo"},
        {"PaginacaoOfint2", "Itens", "int"},
        {"RetornoOfArrayOfSituacaoCTepIzbOyUQ2", "Objeto", "SituacaoCTe"},
        {"CCe2", "CampoCCe", "CampoCCe"},
        {"CTeAnterior2", "Notas", "CTeAnteriorNota"},
        {"Viagem2", "Schedules", "Schedule"},
        {"Motorista4", "ListaContatos", "MotoristaContato"},
        {"Motorista4", "ListaDadosBancarios", "DadosBancarios"},
        {"DadosCTes2", "ListaCte", "CTe"},
        {"Ocorrencia2", "Pedidos", "Pedido"},
        {"RetornoOfArrayOfDadosAverbacao_S2VakUsz2", "Objeto", "DadosAverbacao"},
        {"ModalAereo2", "Manuseios", "ModalAereoManuseio"},
        {"CTe3", "Containers", "ModalAquaviarioContainer"},
        {"CTe3", "DocumentosAnteriores", "DocumentoAnterior"},
        {"CTe3", "DocumentosAnterioresDePapel", "DocumentoAnteriorPapel"},
        {"CTe3", "NFEs", "NFe"},
        {"CTe3", "NotasFiscais", "NotaFiscal"},
        {"CTe3", "ObservacoesContribuinte", "Observacao"},
        {"CTe3", "ObservacoesFisco", "Observacao"},
        {"CTe3", "OutrosDocumentos", "OutroDocumento"},
        {"CTe3", "ProdutosPerigosos", "ProdutoPerigoso"},
        {"CTe3", "QuantidadesCarga", "QuantidadeCarga"},
        {"CTe3", "Seguros", "Seguro"},
        {"ModalAquaviarioContainer2", "Documentos", "ModalAquaviarioContainerDocumento"},
        {"ModalMultimodal2", "Containers", "ModalMultimodalContainer"},
        {"ModalMultimodalContainer2", "Documentos", "ModalMultimodalContainerDocumento"},
        {"ModalFerroviario2", "Ferrovias", "ModalFerroviarioFerrovia"},
        {"ModalAquaviario2", "Balsas", "ModalAquaviarioBalsa"},
        {"CTe4", "Containeres", "Container"},
        {"CTe4", "ContasContabeis", "ContaContabil"},
        {"CTe4", "Documentos", "DocumentosCTe"},
        {"CTe4", "DocumentosAnterior", "CTeAnterior"},
        {"CTe4", "Motoristas", "Motorista"},
        {"CTe4", "ObservacoesContribuinte", "Observacao"},
        {"CTe4", "ProtocolosDePedidos", "int"},
        {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
        {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
        {"ModalRodoviario2", "Motoristas", "Motorista"},
        {"ModalRodoviario2", "Veiculos", "Veiculo"},
        {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
        {"Veiculo2", "Anexos", "Anexo"},
        {"Veiculo2", "Equipamentos", "Equipamento"},
        {"Veiculo2", "Motoristas", "Motorista"},
        {"Veiculo2", "Reboques", "Veiculo"},
    };
    confereItens(CTe, itens);
}

// Through the partner double: one operation of each envelope family, the
// two CT-e of one XML name read each by its namespace, a fault and a
// service that never answers.
TEST(CTeOperacoes, FamiliasDeEnvelopePeloServico) {
    FakeMultiCTe servico;
    ClienteParceiro c(servico.token());
    ProxyMultiCTe p = GetICTe(false, servico.baseUrl() + QStringLiteral("/CTe.svc"), &c.soap);

    const auto situacoes =
        Retorno::de(p.chama(QStringLiteral("VerificarSituacaoCTe"),
                            {SoapValue::list({QStringLiteral("35260312345678000190570010000031871000031871")})}));
    ASSERT_TRUE(situacoes);
    ASSERT_EQ(situacoes->objetoLista().size(), 1u);
    const SoapObject& s = situacoes->objetoLista()[0].object();
    EXPECT_EQ(s.typeNamespace(), dataContract(ns::WsCTe));
    EXPECT_EQ(s.value(QStringLiteral("ChaveCTe")).toString(),
              QStringLiteral("35260312345678000190570010000031871000031871"));
    EXPECT_EQ(s.value(QStringLiteral("SituacaoDocumento")).toString(), QStringLiteral("Aprovado"));

    const auto porProtocolo = Retorno::de(p.chama(QStringLiteral("BuscarCTePorProtocolo"), {993187, "XML"}));
    ASSERT_TRUE(porProtocolo && porProtocolo->objetoContrato());
    EXPECT_EQ(porProtocolo->objetoContrato()->typeNamespace(), dataContract(ns::WsCTe));
    EXPECT_EQ(porProtocolo->objetoContrato()->value(QStringLiteral("Numero")).toInt(), 3187);
    const auto cancelado =
        Retorno::de(p.chama(QStringLiteral("BuscarCTeCanceladoPorProtocolo"), {993187, QStringLiteral("Cancelado")}));
    ASSERT_TRUE(cancelado && cancelado->objetoContrato());
    EXPECT_EQ(cancelado->objetoContrato()->typeNamespace(), dataContract(ns::WsCTe));
    const auto porChave =
        Retorno::de(p.chama(QStringLiteral("BuscarCTePorChave"),
                            {FakeMultiCTe::chaveCTe({QStringLiteral("4.00"), 4712, QDate(2026, 12, 14)})}));
    ASSERT_TRUE(porChave && porChave->objetoContrato());
    EXPECT_EQ(porChave->objetoContrato()->typeNamespace(), dataContract(ns::EmbCTe));

    const auto quitado =
        Retorno::de(p.chama(QStringLiteral("QuitarTituloCTe"), {80417, QStringLiteral("18/12/2026"), SoapValue(),
                                                                QStringLiteral("13.87"), QStringLiteral("0.05")}));
    ASSERT_TRUE(quitado);
    EXPECT_TRUE(quitado->objetoBooleano());
    EXPECT_EQ(netdoubles::childText(servico.ultimaChamada(QStringLiteral("QuitarTituloCTe")).operation,
                                    QStringLiteral("valorAcrescimo")),
              QStringLiteral("13.87"));
    const auto token = Retorno::de(p.chama(QStringLiteral("EnviarArquivoXMLCTe"),
                                           {SoapValue(QVariant(QByteArray("<cteProc versao=\"4.00\"/>")))}));
    ASSERT_TRUE(token);
    EXPECT_EQ(token->objetoTexto(), QStringLiteral("5a0c7e12-94d3-4b8f-a6e1-3c2d9f70b481"));
    const auto cancelados =
        Retorno::de(p.chama(QStringLiteral("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"), {0, 50}));
    ASSERT_TRUE(cancelados);
    const auto pagina = Pagina::de(*cancelados);
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->numeroTotalDeRegistro(), 2);

    confereFalhaETempo(servico, CTe,
                       {"QuitarTituloCTe", {80417, SoapValue(), SoapValue(), QStringLiteral("0"), QStringLiteral("0")}},
                       {"ConfirmarConsultaCTeCancelado", {993187}});
}

// A reply whose result is absent or nil gives no envelope; one with its
// result gives it, with its code.
TEST(CTeOperacoes, ResultadoAusenteOuNilNaoDaEnvelope) {
    confereResultadoAusenteOuNil(CTe, "ConfirmarConsultaCTeCancelado");
}

// Every type of the unit, by namespace: each type class under its XML name
// (its name without the final digit) with its element class, each list and
// enumeration under its own name (or the one given after "="). The count is
// the unit's: 119 type classes with their element classes, 49 lists and 62
// enumerations, 349 registrations in all.
TEST(CTeOperacoes, CadaTipoDaUnidadeRegistrado) {
    const TiposDoNamespace tipos[] = {
        {ns::EmbCTe,
         {"ModalDutoviario2",
          "InformacaoModal2",
          "Observacao3",
          "InformacaoCarga2",
          "Duplicata2",
          "CTeAnulacao2",
          "CTeComplementar4:CTeComplementar2",
          "CTeSubstituicao2",
          "ProdutoPerigoso2",
          "QuantidadeCarga2",
          "UnidadeMedida3",
          "OutroDocumento2",
          "ModalMultimodalContainerDocumento2",
          "NFe2",
          "NotaFiscal2",
          "ApoliceSeguro2",
          "Seguradora2",
          "DadosAverbacao2",
          "Seguro2",
          "TokenCte2",
          "DocumentoAnterior2",
          "DocumentoAnteriorPapel2",
          "ModalAereo2",
          "ModalAquaviarioContainerDocumento2",
          "CTe3",
          "ModalAquaviarioContainer2",
          "ModalFerroviarioFerrovia2",
          "ModalMultimodal2",
          "ModalMultimodalContainer2",
          "ModalFerroviario2",
          "ModalAereoManuseio2",
          "ModalAquaviario2",
          "ModalAquaviarioBalsa2",
          "ModalRodoviario2"},
         {"ArrayOfOutroDocumento", "ArrayOfProdutoPerigoso", "ArrayOfQuantidadeCarga", "ArrayOfNFe",
          "ArrayOfNotaFiscal", "ArrayOfObservacao", "ArrayOfCTe2=ArrayOfCTe", "ArrayOfDocumentoAnterior",
          "ArrayOfDocumentoAnteriorPapel", "ArrayOfModalAquaviarioContainer", "ArrayOfDadosAverbacao",
          "ArrayOfTokenCte", "ArrayOfModalMultimodalContainerDocumento", "ArrayOfModalAereoManuseio", "ArrayOfSeguro",
          "ArrayOfModalAquaviarioContainerDocumento", "ArrayOfModalMultimodalContainer",
          "ArrayOfModalFerroviarioFerrovia", "ArrayOfModalAquaviarioBalsa"},
         {}},
        {ns::WsCTe,
         {"CamposCCe2", "DadosDoMercante2", "CTeAnteriorNota2", "DocumentosCTe2", "FaturasCTe2",
          "RequestAnulacaoGerencial2", "CTeAverbacao2", "CCe2", "CTeComplementar3", "CampoCCe2", "CTeAnterior2",
          "Faturas2", "CTeFatura2", "Titulo2", "SituacaoCTe2", "DadosCTes2", "CTe4:CTe2"},
         {"ArrayOfCTeAnterior", "ArrayOfDocumentosCTe", "ArrayOfCTeAnteriorNota", "ArrayOfCampoCCe",
          "ArrayOfCTeComplementar", "ArrayOfCTeAverbacao", "ArrayOfCTe", "ArrayOfCTeFatura", "ArrayOfTitulo",
          "ArrayOfSituacaoCTe", "ArrayOfFaturas"},
         {}},
        {ns::EmbEnumeradores,
         {},
         {},
         {"SeguradoraAverbacao",
          "SituacaoAverbacaoFechamento",
          "ResponsavelSeguro",
          "TipoContaBanco",
          "TipoServicoMultimodal",
          "IndicadorIE",
          "ParametroRateioFormula",
          "TipoPropostaMultimodal",
          "TipoModeloVeicularCarga",
          "ModalPropostaMultimodal",
          "TipoCobrancaMultimodal",
          "SituacaoFatura",
          "DirecaoViagemMultimodal",
          "TipoEmbarcacao",
          "StatusTitulo",
          "TipoPropriedadeVeiculo",
          "TipoRodado",
          "ModoCompraValePedagioTarget",
          "ModeloNotaFiscal",
          "TipoOutroDocumento",
          "UnidadeDeMedidaCTeAereo",
          "TipoTrafego",
          "SituacaoDocumento",
          "InformacaoManuseio",
          "FerroviaResponsavel",
          "TipoCarroceria",
          "TipoDocumentoRetorno",
          "TipoPropriedadeContainer",
          "Escolaridade",
          "TipoPagamentoCIOT",
          "RegimeTributario",
          "TipoEmissaoCTeDocumentos",
          "TipoFavorecidoCIOT",
          "TipoModal",
          "TipoComponenteFrete",
          "TipoVeiculo",
          "SituacaoCTeSefaz",
          "EstadoCivil",
          "TipoParentesco",
          "TipoMotorista"}},
        {ns::Sgt,
         {"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2",
          "PaginacaoOfCTepIzbOyUQ2",
          "RetornoOfboolean2",
          "PaginacaoOfCTeComplementarpIzbOyUQ2",
          "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2",
          "PaginacaoOfCTeAverbacaopIzbOyUQ2",
          "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2",
          "PaginacaoOfCTeFaturapIzbOyUQ2",
          "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2",
          "RetornoOfDocumentosCTepIzbOyUQ2",
          "RetornoOfFaturasCTepIzbOyUQ2",
          "PaginacaoOfTitulopIzbOyUQ2",
          "RetornoOfPaginacaoOfint51p1vPsU2",
          "RetornoOfCTepIzbOyUQ2",
          "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2",
          "PaginacaoOfint2",
          "RetornoOfstring2",
          "RetornoOfArrayOfSituacaoCTepIzbOyUQ2",
          "RetornoOfCTe_S2VakUsz2",
          "RetornoOfArrayOfDadosAverbacao_S2VakUsz2"},
         {},
         {}},
        {ns::EmbCarga,
         {"Anexo2", "TipoOperacao2", "Schedule2", "TipoContainer2", "DivisaoCapacidadeModeloVeicular2",
          "ModeloVeicular2", "UnidadeDeMedida2", "TerminalPorto2", "Porto2", "Viagem2", "Navio2", "Container2",
          "MotoristaContato2", "Motorista4:Motorista2"},
         {"ArrayOfModeloVeicular", "ArrayOfSchedule", "ArrayOfAnexo", "ArrayOfTipoOperacao", "ArrayOfContainer",
          "ArrayOfDivisaoCapacidadeModeloVeicular", "ArrayOfMotoristaContato", "ArrayOfMotorista"},
         {}},
        {ns::Enumeradores,
         {},
         {},
         {"TipoImpressao",
          "TipoPagamento",
          "FormaAverbacaoCTE",
          "TipoAmbiente",
          "TipoDocumentoCTe",
          "TipoPropostaFeeder",
          "TipoSeguro",
          "IntegradoraAverbacao",
          "StatusAverbacaoCTe",
          "TipoAverbacaoCTe",
          "TipoDocumentoAnulacao",
          "UnidadeMedida2=UnidadeMedida",
          "TipoPessoa",
          "StatusMDFe",
          "TipoCampoCCe",
          "StatusCCe",
          "OpcaoSimNao",
          "TipoProprietarioVeiculo",
          "TipoCTE",
          "TipoServico",
          "TipoTomador"}},
        {ns::EmbFrota,
         {"TipoComunicacaoRastreador2", "Equipamento2", "Marca2", "TecnologiaRastreador2", "Proprietario2",
          "SegmentoVeiculo2", "Modelo2", "Veiculo2"},
         {"ArrayOfVeiculo", "ArrayOfEquipamento"},
         {}},
        {ns::EmbPessoas,
         {"DadosBancarios2", "Empresa2", "Pessoa2", "Certificado2", "Banco2", "GrupoPessoa2"},
         {"ArrayOfDadosBancarios"},
         {}},
        {ns::EmbLocalidade, {"Regiao2", "Pais2", "EnderecoDadosComplementares2", "Endereco2"}, {}, {}},
        {ns::EmbFrete, {"ComponenteAdicional2", "Componente2", "FreteValor2"}, {"ArrayOfComponenteAdicional"}, {}},
        {ns::Raiz, {"Localidade2", "Motorista3"}, {"ArrayOfMotorista2=ArrayOfMotorista"}, {}},
        {ns::WsOcorrencia, {"Ocorrencia2", "Pedido2"}, {"ArrayOfPedido"}, {}},
        {ns::EmbConfiguracaoContabil, {"CentroResultado3", "ContaContabil2"}, {"ArrayOfContaContabil"}, {}},
        {ns::CTeRaiz, {"Observacao4:Observacao2"}, {"ArrayOfObservacao2=ArrayOfObservacao"}, {}},
        {ns::WebService, {"MesoRegiao2"}, {}, {}},
        {nullptr, {}, {"ArrayOfstring", "ArrayOfint"}, {}},
        {ns::EmbEscrituracao, {"RetornoIntegracaoPagamento2"}, {}, {}},
        {ns::WsCarga, {"Protocolos2"}, {}, {}},
        {ns::EmbICMS, {"ICMS2"}, {}, {}},
        {ns::EmbISS, {"ISS2"}, {}, {}},
        {ns::EmbFinanceiro, {"CentroResultado4:CentroResultado2"}, {}, {}},
        {ns::Enumerador, {}, {}, {"OrgaoEmissorRG"}},
        {"", {}, {"StreamBody"}, {}},
    };
    EXPECT_EQ(confereTipos(CTe, tipos), 349);
}

// The unit's registration runs once per load: the endpoint's registry is
// the same object at every call, and a second pass on a registry of its own
// changes nothing.
TEST(CTeOperacoes, RegistroUmaVezPorCarga) {
    EXPECT_EQ(&registro(CTe), &registro(CTe));
    net::soap::SoapRegistry proprio;
    RegistrarWSCTe(proprio);
    const auto* uma = proprio.interface(QStringLiteral("ICTe"));
    ASSERT_NE(uma, nullptr);
    const auto pedido = [&] {
        const auto& i = *proprio.interface(QStringLiteral("ICTe"));
        return arvore(net::soap::SoapCodec(i, proprio)
                          .buildRequest(*i.operation(QStringLiteral("BuscarCTesPorCarga")),
                                        {123, QStringLiteral("Todos"), 0, 5}));
    };
    const QString antes = pedido();
    EXPECT_EQ(antes, arvore(pedidoEm(CTe, "BuscarCTesPorCarga", {123, QStringLiteral("Todos"), 0, 5})));
    const auto* cte3 = proprio.typeByName(QStringLiteral("CTe3"));
    ASSERT_NE(cte3, nullptr);
    const auto campos = cte3->fields.size();
    RegistrarWSCTe(proprio);
    EXPECT_EQ(proprio.interface(QStringLiteral("ICTe"))->operations.size(), 42);
    EXPECT_EQ(proprio.typeByName(QStringLiteral("CTe3"))->fields.size(), campos);
    EXPECT_EQ(proprio.typeByName(QStringLiteral("CTe3"))->classNames, cte3->classNames);
    EXPECT_EQ(pedido(), antes);
}

// Where the endpoint's two descriptions part: the unit's registration names
// the namespace of each registered parameter, which the binding keeps as the
// namespace of the parameter's type and content, while the element itself
// stays in the service namespace, as the service reads its parameters and as
// the window's calls already travel. The stream goes as Base64 text of the
// parameter.
TEST(CTeOperacoes, DiferencasEntreAsDuasDescricoes) {
    struct Caso {
        const char *operacao, *parametro;
        QString tipoNs; // the namespace the unit's registration names
    };
    const Caso casos[] = {
        {"BuscarCTesPorCarga", "tipoDocumentoRetorno", dataContract(ns::EmbEnumeradores)},
        {"BuscarCTes", "protocolo", dataContract(ns::WsCarga)},
        {"IntegrarDadosCTesAnteriores", "Ctes", dataContract(ns::EmbCTe)},
        {"IntegrarCTesAnteriores", "TokensXMLCtes", dataContract(ns::EmbCTe)},
        {"GerarCCe", "camposCCe", dataContract(ns::WsCTe)},
        {"VerificarSituacaoCTe", "chavesCTe", kArraysNs},
        {"RetornarIntegracaoPagamento", "retornoIntegracaoPagamento", dataContract(ns::EmbEscrituracao)},
    };
    const auto* i = registro(CTe).interface(QStringLiteral("ICTe"));
    ASSERT_NE(i, nullptr);
    for (const Caso& c : casos) {
        const auto* op = i->operation(QString::fromUtf8(c.operacao));
        ASSERT_NE(op, nullptr) << c.operacao;
        const auto p = std::find_if(op->params.begin(), op->params.end(),
                                    [&](const auto& f) { return f.name == QString::fromUtf8(c.parametro); });
        ASSERT_NE(p, op->params.end()) << c.parametro;
        EXPECT_EQ(p->elementNamespace.value_or(QString()), kServiceNs) << c.parametro;
        EXPECT_EQ(p->list ? p->itemNamespace.value_or(p->type.ns) : p->type.ns, c.tipoNs) << c.parametro;
    }
    const auto* arquivo = i->operation(QStringLiteral("EnviarArquivoXMLCTe"));
    ASSERT_NE(arquivo, nullptr);
    EXPECT_EQ(arquivo->params[0].type, net::soap::xsd::Base64);
    EXPECT_FALSE(arquivo->params[0].nillable);
}

// No endpoint leaves a type forward: whatever its operations reach is registered.
TEST(CTeOperacoes, NenhumTipoAdiantadoEmNenhumEndpoint) {
    for (const Endpoint e : kEndpoints)
        EXPECT_TRUE(tiposEmFalta(e).isEmpty())
            << endpointInfo(e).interface << ": " << tiposEmFalta(e).join(u' ').toStdString();
}

// The earlier CT-e by their tokens: TokenCte items of the CT-e namespace.
TEST(CTeOperacoes, TokensDosCTesAnteriores) {
    SoapObject token(QStringLiteral("TokenCte"), dataContract(ns::EmbCTe));
    token.set(QStringLiteral("Token"), QStringLiteral("5a0c7e12-94d3-4b8f-a6e1-3c2d9f70b481"));
    EXPECT_EQ(
        cte("IntegrarCTesAnteriores",
            {protocolosDaCarga(731904),
             SoapValue::list({token, SoapObject(QStringLiteral("TokenCte"), dataContract(ns::EmbCTe))})}),
        linhas({"IntegrarCTesAnteriores @svc", "  protocolo @svc",
                "    protocoloIntegracaoCarga @WebService.Carga = 731904", "  TokensXMLCtes @svc",
                "    TokenCte @Embarcador.CTe", "      Token @Embarcador.CTe = 5a0c7e12-94d3-4b8f-a6e1-3c2d9f70b481",
                "    TokenCte @Embarcador.CTe"}));
}
