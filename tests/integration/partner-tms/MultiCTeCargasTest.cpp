// The whole Cargas interface: every operation at its place, its parameters
// and envelope resolved in the endpoint's registry, and the wire of the
// operations whose form the service fixes.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/net/NetError.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "tests/netdoubles/FakeMultiCTe.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;
using net::soap::TypeKey;

namespace {

QString cargas(const QString& operacao, const QList<SoapValue>& args) {
    return arvore(requisicao(registro(Cargas), operacao, args));
}

} // namespace

TEST(MultiCTeCargas, CadaOperacaoNoSeuLugarComTiposEEnvelopeResolvidos) {
    const std::span<const Operacao> ops = operacoes(Cargas);
    ASSERT_EQ(ops.size(), 101u);
    const net::soap::InterfaceInfo* i = registro(Cargas).interface(QStringLiteral("ICargas"));
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->operations.size(), 101);
    QStringList semTipo;
    for (qsizetype k = 0; k < i->operations.size(); ++k) {
        EXPECT_EQ(ops[size_t(k)].posicao, unsigned(k + 1)) << ops[size_t(k)].nome;
        const auto& op = i->operations[k];
        EXPECT_EQ(i->soapActionFor(op), QStringLiteral("http://tempuri.org/ICargas/") + op.name);
        ASSERT_TRUE(op.result);
        EXPECT_EQ(op.result->name, op.name + QStringLiteral("Result"));
        if (!registro(Cargas).type(op.result->type)) semTipo << op.name + QStringLiteral(" -> ") + op.result->type.name;
        for (const auto& p : op.params) {
            EXPECT_EQ(p.elementNamespace, kServiceNs) << op.name.toStdString();
            if (!p.type.isBuiltIn() && !registro(Cargas).type(p.type))
                semTipo << op.name + u'.' + p.name + QStringLiteral(" -> ") + p.type.name;
        }
    }
    // Nothing is left forward on this endpoint.
    EXPECT_TRUE(semTipo.isEmpty()) << semTipo.join(u'\n').toStdString();
}

TEST(MultiCTeCargas, NomesEParametrosComoOServicoEscreve) {
    const net::soap::InterfaceInfo* i = registro(Cargas).interface(QStringLiteral("ICargas"));
    ASSERT_NE(i, nullptr);
    struct Caso {
        const char *operacao, *parametro;
        bool nillable;
    };
    const Caso casos[] = {
        {"AdicionarAgrupamentoDeCargas", "Agrupador", true},
        {"AgruparCargas", "ProtocoloCargas", true},
        {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga", true},
        {"EncerrarCarga", "ObservacaoEncerramento", true},
        {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", true},
        {"InformarSinitroAvariaCarga", "numeroOrgemServico", true},
        {"BuscaTiposDeOperacao", "limite", false},
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", true},
        {"AtualizarFaixaTemperatura", "faixaInicial", true},
        {"CriarFaixaTemperatura", "faixaInicial", false},
        {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", false},
        {"AverbarCarga", "novoValorMercadoria", false},
        {"AverbarCarga", "forma", false},
    };
    for (const Caso& c : casos) {
        const auto* op = i->operation(QString::fromUtf8(c.operacao));
        ASSERT_NE(op, nullptr) << c.operacao;
        const auto it = std::find_if(op->params.begin(), op->params.end(),
                                     [&](const auto& p) { return p.name == QString::fromUtf8(c.parametro); });
        ASSERT_NE(it, op->params.end()) << c.operacao << "." << c.parametro;
        EXPECT_EQ(it->nillable, c.nillable) << c.operacao << "." << c.parametro;
    }
}

TEST(MultiCTeCargas, PedidosDeFormaFixada) {
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"})
        EXPECT_EQ(cargas(QString::fromUtf8(op), {}), QString::fromUtf8(op) + QStringLiteral(" @svc\n")) << op;
    EXPECT_EQ(cargas(QStringLiteral("AgruparCargas"), {SoapValue::list({10, 20})}),
              linhas({"AgruparCargas @svc", "  ProtocoloCargas @svc", "    int @arr = 10", "    int @arr = 20"}));
    SoapObject documentos(QStringLiteral("Protocolos"), dataContract(ns::EmbDocumentos));
    documentos.set(QStringLiteral("Protocolo"), qint64(731904));
    const QString doc = cargas(QStringLiteral("BuscarDocumentacao"), {documentos});
    EXPECT_TRUE(doc.startsWith(linhas({"BuscarDocumentacao @svc", "  protocolo @svc"}))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral(" @Embarcador.Documentos = 731904"))) << doc.toStdString();
    SoapObject carga(QStringLiteral("Protocolos"), dataContract(ns::WsCarga));
    carga.set(QStringLiteral("protocoloIntegracaoCarga"), 731904);
    EXPECT_EQ(
        cargas(QStringLiteral("ConfirmarFrete"), {carga}),
        linhas({"ConfirmarFrete @svc", "  protocolo @svc", "    protocoloIntegracaoCarga @WebService.Carga = 731904"}));
    EXPECT_EQ(
        cargas(QStringLiteral("AverbarCarga"), {731904, 0, QStringLiteral("BK-2026-0318"), 0, SoapValue(),
                                                QStringLiteral("Definitiva"), QStringLiteral("23871.43")}),
        linhas({"AverbarCarga @svc", "  protocoloIntegracaoCarga @svc = 731904", "  codigoBooking @svc = 0",
                "  numeroBooking @svc = BK-2026-0318", "  codigoOrdemServico @svc = 0", "  numeroOrgemServico @svc nil",
                "  forma @svc = Definitiva", "  novoValorMercadoria @svc = 23871.43"}));
}

// Through the partner double: one operation of each envelope family, and a fault.
TEST(MultiCTeCargas, CadaFamiliaDeEnvelopePeloServico) {
    netdoubles::FakeMultiCTe servico;
    net::soap::SoapClient cliente;
    cliente.addHeader(cabecalhoToken(servico.token()));
    cliente.http().setTimeouts(2000, 10000);
    ProxyMultiCTe p = GetICargas(false, servico.baseUrl() + QStringLiteral("/Cargas.svc"), &cliente);
    SoapObject protocolo(QStringLiteral("Protocolos"), dataContract(ns::WsCarga));
    protocolo.set(QStringLiteral("protocoloIntegracaoCarga"), 731904);

    const auto booleano = Retorno::de(p.chama(QStringLiteral("ConfirmarFrete"), {protocolo}));
    ASSERT_TRUE(booleano);
    EXPECT_TRUE(booleano->objetoBooleano());
    const auto inteiro = Retorno::de(p.chama(QStringLiteral("AgruparCargas"), {SoapValue::list({10, 20})}));
    ASSERT_TRUE(inteiro);
    EXPECT_EQ(inteiro->objetoInt(), 731950);
    EXPECT_EQ(servico.ultimaChamada(QStringLiteral("AgruparCargas")).operation.text(), QStringLiteral("1020"));
    const auto texto = Retorno::de(p.chama(QStringLiteral("BuscarDiarioBordo"), {731904}));
    ASSERT_TRUE(texto);
    EXPECT_TRUE(texto->objetoTexto().startsWith(QStringLiteral("JVBERi0")));
    const auto lista = Retorno::de(p.chama(QStringLiteral("BuscarCargasCanceladasPorTransportador")));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->objetoLista().size(), 1u);
    EXPECT_EQ(lista->objetoLista()[0].object().value(QStringLiteral("ProtocoloCancelamento")).toInt(), 9031);
    const auto pagina = Retorno::de(p.chama(QStringLiteral("BuscarCargasAguardandoConfirmacaoCancelamento"), {0, 50}));
    ASSERT_TRUE(pagina);
    const auto itens = Pagina::de(*pagina);
    ASSERT_TRUE(itens);
    EXPECT_EQ(itens->numeroTotalDeRegistro(), 2);
    EXPECT_EQ(itens->quantidade(), 2);
    const auto contrato =
        Retorno::de(p.chama(QStringLiteral("BuscarResumoCargaPorCodigosIntegracao"),
                            {SoapObject(QStringLiteral("CodigosIntegracao"), dataContract(ns::WsCarga))}));
    ASSERT_TRUE(contrato);
    ASSERT_NE(contrato->objetoContrato(), nullptr);
    EXPECT_EQ(contrato->objetoContrato()->value(QStringLiteral("NumeroCarga")).toString(), QStringLiteral("48213"));

    servico.caso(QStringLiteral("ConfirmarFrete")).falha = QStringLiteral("Carga 731904 já teve o frete confirmado.");
    EXPECT_THROW((void)p.chama(QStringLiteral("ConfirmarFrete"), {protocolo}), net::SoapFault);
}
