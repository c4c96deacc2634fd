// CT-e as the partner returns them: dates as text, series and protocol as
// numbers, the orders' protocols as a list of numbers, and the contracts
// of one XML name kept apart by namespace.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

const Operacao kPaginaDeCTes{"PaginaDeCTes", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"};

QString campoDe(Endpoint e, const char* clr, const char* contrato, const char* campo, bool itemNs = false) {
    const auto* t = registro(e).type({dataContract(clr), QString::fromUtf8(contrato)});
    if (!t) return {};
    for (const auto& f : t->fields)
        if (f.name == QString::fromUtf8(campo))
            return apelido(itemNs ? f.itemNamespace.value_or(f.type.ns) : f.type.ns) + u':' + f.type.name;
    return {};
}

} // namespace

TEST(MultiCTeCTeRetorno, PaginaDeCTesComESemProtocolosDePedidos) {
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens "
        "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\" "
        "xmlns:c=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
        "<b:CTe><b:Chave>35260312345678000190570010000031871000031871</b:Chave>"
        "<b:DataEmissao>09/03/2026 10:15:42</b:DataEmissao><b:Numero>3187</b:Numero>"
        "<b:Protocolo>990417</b:Protocolo><b:ProtocolosDePedidos><c:int>55213</c:int><c:int>55214</c:int>"
        "</b:ProtocolosDePedidos><b:Serie>1</b:Serie><b:SituacaoCTeSefaz>Autorizada</b:SituacaoCTeSefaz>"
        "<b:ValorTotalMercadoria>23871.43</b:ValorTotalMercadoria></b:CTe>"
        "<b:CTe><b:Numero>3188</b:Numero><b:Serie>1</b:Serie>"
        "<b:SituacaoCTeSefaz>Cancelada</b:SituacaoCTeSefaz></b:CTe>"
        "</a:Itens><a:NumeroTotalDeRegistro>5</a:NumeroTotalDeRegistro></a:Objeto>");
    const auto r = Retorno::de(leEm(CTe, kPaginaDeCTes, respostaDe("PaginaDeCTes", conteudo)));
    ASSERT_TRUE(r);
    const auto p = Pagina::de(*r);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->quantidade(), 2);
    EXPECT_TRUE(p->parcial());
    const SoapObject& primeiro = *p->item(0);
    EXPECT_EQ(primeiro.value(QStringLiteral("DataEmissao")).toString(), QStringLiteral("09/03/2026 10:15:42"));
    EXPECT_EQ(primeiro.value(QStringLiteral("DataEmissao")).scalar().typeId(), QMetaType::QString);
    EXPECT_EQ(primeiro.value(QStringLiteral("Serie")).toInt(), 1);
    EXPECT_EQ(primeiro.value(QStringLiteral("Protocolo")).toInt(), 990417);
    EXPECT_EQ(primeiro.value(QStringLiteral("ValorTotalMercadoria")).toString(), QStringLiteral("23871.43"));
    const SoapValue lista = primeiro.value(QStringLiteral("ProtocolosDePedidos"));
    const auto& pedidos = lista.items();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].toInt(), 55213);
    EXPECT_FALSE(p->item(1)->has(QStringLiteral("ProtocolosDePedidos")));
    EXPECT_EQ(p->item(1)->value(QStringLiteral("SituacaoCTeSefaz")).toString(), QStringLiteral("Cancelada"));
    EXPECT_EQ(p->item(2), nullptr);
}

// Names, types and namespaces that are easy to mistake.
TEST(MultiCTeCTeRetorno, CamposComOsTiposENamespacesDoServico) {
    struct Caso {
        Endpoint endpoint;
        const char *ns, *contrato, *campo, *esperado;
    };
    const Caso casos[] = {
        {CTe, ns::WsCTe, "CTe", "Serie", "http://www.w3.org/2001/XMLSchema:int"},
        {CTe, ns::WsCTe, "CTe", "DataAutorizacao", "http://www.w3.org/2001/XMLSchema:string"},
        {CTe, ns::WsCTe, "CTe", "InticativoRetencaoIss", "http://www.w3.org/2001/XMLSchema:boolean"},
        {CTe, ns::WsCTe, "CTe", "FlagIsendoContribuicoes", "http://www.w3.org/2001/XMLSchema:boolean"},
        {CTe, ns::WsCTe, "CTe", "NumeroCEFEEDER", "http://www.w3.org/2001/XMLSchema:string"},
        {CTe, ns::WsCTe, "CTe", "StatusMDFeVinculado", "Dominio.Enumeradores:StatusMDFe"},
        {CTe, ns::WsCTe, "CTe", "Motoristas", "Embarcador.Carga:Motorista"},
        {CTe, ns::WsCTe, "CTe", "ContasContabeis", "Embarcador.ConfiguracaoContabil:ContaContabil"},
        {CTe, ns::WsCTe, "CTe", "ObservacoesContribuinte", "CTe:Observacao"},
        {Cargas, ns::WsCTe, "CTe", "Documentos", "WebService.CTe:DocumentosCTe"},
        {CTe, ns::WsCTe, "DadosCTes", "ListaCte", "Embarcador.CTe:CTe"},
        {CTe, ns::WsCTe, "DadosDoMercante", "ChaveCte", "http://www.w3.org/2001/XMLSchema:string"},
        {CTe, ns::WsCTe, "CTeComplementar", "CTe", "WebService.CTe:CTe"},
        {CTe, ns::WsCTe, "CTeComplementar", "Ocorrencia", "WebService.Ocorrencia:Ocorrencia"},
        {CTe, ns::WsOcorrencia, "Ocorrencia", "Pedidos", "WebService.Ocorrencia:Pedido"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(campoDe(c.endpoint, c.ns, c.contrato, c.campo), QString::fromUtf8(c.esperado))
            << c.contrato << "." << c.campo;
    // The orders' protocols are numbers of the simple lists, items "int".
    const auto* cte = registro(CTe).type({dataContract(ns::WsCTe), QStringLiteral("CTe")});
    ASSERT_TRUE(cte);
    for (const auto& f : cte->fields) {
        if (f.name != u"ProtocolosDePedidos") continue;
        EXPECT_TRUE(f.list);
        EXPECT_EQ(f.itemName, QStringLiteral("int"));
        EXPECT_EQ(f.itemNamespace.value_or(QString()), kArraysNs);
    }
}

// The returned CT-e and its documents are declared by the Cargas and CTe
// endpoints; the requests and situations of the CTe endpoint by it alone.
TEST(MultiCTeCTeRetorno, ContratosPorEndpoint) {
    struct Caso {
        const char *ns, *nome;
        bool cargas, cte;
    };
    const Caso casos[] = {
        {ns::WsCTe, "CTe", true, true},
        {ns::WsCTe, "CTeAnteriorNota", true, true},
        {ns::WsCTe, "SituacaoCTe", false, true},
        {ns::WsCTe, "RequestAnulacaoGerencial", false, true},
        {ns::WsOcorrencia, "Ocorrencia", false, true},
    };
    for (const Caso& c : casos) {
        const net::soap::TypeKey k{dataContract(c.ns), QString::fromUtf8(c.nome)};
        EXPECT_EQ(registro(Cargas).type(k) != nullptr, c.cargas) << c.nome;
        EXPECT_EQ(registro(CTe).type(k) != nullptr, c.cte) << c.nome;
    }
    const auto* status = registro(CTe).type({dataContract(ns::Enumeradores), QStringLiteral("StatusMDFe")});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->enumValues.size(), 13);
    EXPECT_EQ(status->enumValues.last(), QStringLiteral("EventoInclusaoMotoristaEnviado"));
}
