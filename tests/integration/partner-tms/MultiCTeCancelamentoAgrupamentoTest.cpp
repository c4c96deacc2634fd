// The Cargas endpoint's cancellation, grouping, pickup, summary and yard
// contracts: names as the service spells them, and one XML name read as the
// contract its field declares.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapValue;

namespace {

const Operacao kResumo{"BuscarResumoCargaPorCodigosIntegracao", "RetornoOfCargapqvO6z3K"};
const Operacao kCanceladas{"BuscarCargasCanceladasPorTransportador", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"};

QStringList campos(const char* clr, const char* nome) {
    QStringList out;
    const auto* t = registro(Cargas).type({dataContract(clr), QString::fromUtf8(nome)});
    if (t)
        for (const auto& f : t->fields) out << f.name;
    return out;
}

} // namespace

TEST(MultiCTeCancelamentoAgrupamento, GrafiasETiposDoServico) {
    struct Caso {
        const char *ns, *contrato, *campo, *tipo;
    };
    const Caso casos[] = {
        {ns::WsCargaCancelamento, "JustificativaCancelamento", "CodigoIntegradao", "string"},
        {ns::WsCargaAgrupamento, "PedidoAgrupamento", "NotasFiscal", "NotaFiscal"},
        {ns::WsCargaAgrupamento, "PedidoAgrupamento", "IDIntegracao", "int"},
        {ns::WsCargaAgrupamento, "Roteirizacao", "IdEntrega", "string"},
        {ns::WsEncaixeRetira, "Pedido", "IdLote", "int"},
        {ns::WsEncaixeRetira, "Pedido", "IdProposta", "int"},
        {ns::WsEncaixeRetira, "Produto", "Peso", "decimal"},
        {ns::WsCargaCancelamento, "EnvioCancelamentoCTe", "Cancelado", "string"},
        {ns::WsCargaCancelamento, "EnvioCancelamentoCTe", "Status", "string"},
        {ns::WsCargaCancelamento, "EnvioCancelamentoAverbacaoCTe", "Status", "StatusAverbacaoCTe"},
        {ns::WsCargaCancelamento, "EnvioCancelamentoCarga", "Justificativa", "Justificativa"},
        // One name, two contracts: the cancelled load's date is a date and time here, a text in the load's namespace.
        {ns::WsCargaCancelamento, "CargaCancelamento", "DataCancelamento", "dateTime"},
        {ns::WsCarga, "CargaCancelamento", "DataCancelamento", "string"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(Cargas, c.ns, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
    EXPECT_EQ(campos(ns::WsGestaoPatio, "AtualizacaoStatusEtapa"), (QStringList{"Data", "Hora", "Status"}));
    EXPECT_TRUE(registro(NFe).type({dataContract(ns::WsCargaResumo), QStringLiteral("Carga")}) == nullptr)
        << "the Cargas endpoint's alone";
    const auto* situacao =
        registro(Cargas).type({dataContract(ns::EmbEnumeradores), QStringLiteral("SituacaoCancelamentoCarga")});
    ASSERT_NE(situacao, nullptr);
    EXPECT_EQ(situacao->enumValues.size(), 14);
    EXPECT_EQ(situacao->enumValues.last(), QStringLiteral("SolicitacaoReprovada"));
}

// The summary's CT-e and NFS-e lists hold items of one name: the enclosing list decides.
TEST(MultiCTeCancelamentoAgrupamento, ResumoSeparaCTeENFSePelaListaQueOsContem) {
    const QByteArray reply = respostaDe(
        "BuscarResumoCargaPorCodigosIntegracao",
        QStringLiteral(
            "<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>09/03/2026 10:30:02</a:DataRetorno>"
            "<a:Mensagem>Sucesso</a:Mensagem><a:Objeto "
            "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo\">"
            "<b:NumeroCarga>48213</b:NumeroCarga><b:Pedidos><b:Pedido>"
            "<b:CTe><b:Documento><b:ChaveCTe>35260312345678000190570010000031871000031871</b:ChaveCTe>"
            "<b:Status>Autorizado</b:Status></b:Documento>"
            "<b:Documento><b:ChaveCTe>35260312345678000190570010000031881000031887</b:ChaveCTe>"
            "<b:Status>Rejeitado</b:Status></b:Documento></b:CTe>"
            "<b:NFSe><b:Documento><b:Mensagem>NFS-e 772 emitida</b:Mensagem><b:Status>Autorizado</b:Status>"
            "</b:Documento></b:NFSe><b:NumeroPedidoEmbarcador>31120</b:NumeroPedidoEmbarcador>"
            "<b:Protocolo>55213</b:Protocolo></b:Pedido></b:Pedidos><b:Protocolo>731904</b:Protocolo>"
            "<b:Situacao>EmTransporte</b:Situacao></a:Objeto><a:Status>true</a:Status>"));
    const SoapValue r = leEm(Cargas, kResumo, reply);
    const SoapValue objeto = r.object().value(QStringLiteral("Objeto"));
    const auto& carga = objeto.object();
    EXPECT_EQ(carga.value(QStringLiteral("Protocolo")).toInt(), 731904);
    const SoapValue pedidos = carga.value(QStringLiteral("Pedidos"));
    const auto& pedido = pedidos.items().at(0).object();
    const SoapValue cte = pedido.value(QStringLiteral("CTe")), nfse = pedido.value(QStringLiteral("NFSe"));
    const auto& ctes = cte.items();
    const auto& nfses = nfse.items();
    ASSERT_EQ(ctes.size(), 2u);
    ASSERT_EQ(nfses.size(), 1u);
    EXPECT_EQ(ctes[1].object().value(QStringLiteral("Status")).toString(), QStringLiteral("Rejeitado"));
    EXPECT_EQ(nfses[0].object().value(QStringLiteral("Mensagem")).toString(), QStringLiteral("NFS-e 772 emitida"));
    EXPECT_EQ(nfses[0].object().typeName(), QStringLiteral("Documento"));
}

TEST(MultiCTeCancelamentoAgrupamento, CargasCanceladasComDataEProtocolos) {
    const QByteArray reply = respostaDe(
        "BuscarCargasCanceladasPorTransportador",
        QStringLiteral(
            "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Sucesso</a:Mensagem><a:Objeto "
            "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento\">"
            "<b:CargaCancelamento><b:DataCancelamento>2026-03-07T16:42:09</b:DataCancelamento>"
            "<b:MotivoCancelamento>Pedido refeito pelo cliente</b:MotivoCancelamento>"
            "<b:PossuiDocumentoCancelado>true</b:PossuiDocumentoCancelado>"
            "<b:ProtocoloCancelamento>9031</b:ProtocoloCancelamento><b:ProtocoloCarga>731904</b:ProtocoloCarga>"
            "</b:CargaCancelamento></a:Objeto><a:Status>true</a:Status>"));
    const SoapValue r = leEm(Cargas, kCanceladas, reply);
    const SoapValue objeto = r.object().value(QStringLiteral("Objeto"));
    const auto& itens = objeto.items();
    ASSERT_EQ(itens.size(), 1u);
    const auto& c = itens[0].object();
    EXPECT_EQ(c.value(QStringLiteral("ProtocoloCancelamento")).toInt(), 9031);
    EXPECT_TRUE(c.value(QStringLiteral("PossuiDocumentoCancelado")).toBool());
    EXPECT_EQ(c.value(QStringLiteral("DataCancelamento")).scalar().toDateTime().date(), QDate(2026, 3, 7));
}
