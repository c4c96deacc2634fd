// Invoices and documents: the token of an uploaded NF-e as the window sends
// it, names spelled as the service spells them, and equal XML names kept
// apart by namespace.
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

const Operacao kIntegraTokens{
    "IntegraTokens",
    "RetornoOfboolean",
    {{"tokens", Tipo::ListaContratos, ns::EmbNFe, "TokenNF"}},
};
const Operacao kNotasVinculadas{"NotasVinculadas", "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"};

} // namespace

// The token of an upload with the kind of invoice; the endorsement, never
// set, stays out.
TEST(MultiCTeNotaFiscal, TokenComoAJanelaEnvia) {
    SoapObject token = contrato(ns::EmbNFe, "TokenNF");
    token.set(QStringLiteral("Token"), QStringLiteral("c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"))
        .set(QStringLiteral("TipoNotaFiscalIntegrada"), QStringLiteral("Faturamento"));
    EXPECT_EQ(gravadoEm(NFe, kIntegraTokens, {SoapValue::list({token})}),
              linhas({"IntegraTokens @svc", "  tokens @svc", "    TokenNF @Embarcador.NFe",
                      "      TipoNotaFiscalIntegrada @Embarcador.NFe = Faturamento",
                      "      Token @Embarcador.NFe = c3f1a9e0-77b2-4d5e-9a41-0b8e6f2d1c55"}));
    // A kind the service does not list is refused before anything is sent.
    token.set(QStringLiteral("TipoNotaFiscalIntegrada"), QStringLiteral("Devolucao"));
    EXPECT_ANY_THROW(gravadoEm(NFe, kIntegraTokens, {SoapValue::list({token})}));
}

// Names and types as the service has them: misspellings kept, a protocol
// that is int64 in one contract and int32 in another.
TEST(MultiCTeNotaFiscal, NomesETiposDoServico) {
    struct Caso {
        Endpoint endpoint;
        const char *ns, *contrato, *campo, *tipo;
    };
    const Caso casos[] = {
        {NFe, ns::EmbNFe, "NotaFiscal", "DataHoraCriacaoEmbrcador", "string"},
        {Cargas, ns::EmbNFe, "NotaFiscal", "Protocolo", "int"},
        {NFe, ns::EmbNFe, "Canhoto", "Protocolo", "int"},
        {Cargas, ns::EmbDocumentos, "Documentacao", "EmailOperadorTrakingDocumentacao", "string"},
        {Cargas, ns::EmbDocumentos, "Documentacao", "Protocolo", "long"},
        {Cargas, ns::EmbDocumentos, "Protocolos", "Protocolo", "long"},
        {Cargas, ns::WsCarga, "Protocolos", "protocoloIntegracaoCarga", "int"},
        {NFe, ns::EmbNFe, "Lote", "DataValidade", "dateTime"},
        {NFe, ns::WsNFe, "DadosNotaFiscal", "Numero", "int"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(c.endpoint, c.ns, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
    const auto* s =
        registro(NFe).type({dataContract(ns::EmbEnumeradores), QStringLiteral("SituacaoDigitalizacaoCanhoto")});
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->enumValues.contains(QStringLiteral("AgAprovocao")));
    const auto* t = registro(NFe).type({dataContract(ns::EmbEnumeradores), QStringLiteral("TipoNotaFiscalIntegrada")});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->enumValues, QStringList({"Faturamento", "RemessaPallet"}));
}

// Each endpoint declares its own set; where both declare one, it is the
// same contract.
TEST(MultiCTeNotaFiscal, ContratosPorEndpoint) {
    struct Caso {
        const char *ns, *nome;
        bool cargas, nfe;
    };
    const Caso casos[] = {
        {ns::EmbNFe, "NotaFiscal", true, true},         {ns::EmbNFe, "Canhoto", true, true},
        {ns::EmbNFe, "TokenNF", false, true},           {ns::EmbNFe, "NotaFiscalChave", false, true},
        {ns::WsNFe, "DadosNotaFiscal", false, true},    {ns::EmbDocumentos, "Documentacao", true, false},
        {ns::EmbDocumentos, "Protocolos", true, false},
    };
    for (const Caso& c : casos) {
        const net::soap::TypeKey k{dataContract(c.ns), QString::fromUtf8(c.nome)};
        EXPECT_EQ(registro(Cargas).type(k) != nullptr, c.cargas) << c.nome;
        EXPECT_EQ(registro(NFe).type(k) != nullptr, c.nfe) << c.nome;
    }
    const net::soap::TypeKey nota{dataContract(ns::EmbNFe), QStringLiteral("NotaFiscal")};
    ASSERT_EQ(registro(Cargas).type(nota)->fields.size(), registro(NFe).type(nota)->fields.size());
}

// A page of invoices: a classification given as nil reads as no value; one
// never given is absent too; values come back exact.
TEST(MultiCTeNotaFiscal, PaginaDeNotasComClassificacaoNil) {
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens "
        "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\">"
        "<b:NotaFiscal><b:Chave>35260311222333000181550010000482131000482130</b:Chave>"
        "<b:ClassificacaoNFe i:nil=\"true\"/><b:Numero>48213</b:Numero><b:Valor>23871.43</b:Valor></b:NotaFiscal>"
        "<b:NotaFiscal><b:Numero>48214</b:Numero><b:ValorFrete>1187.09</b:ValorFrete></b:NotaFiscal>"
        "</a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>");
    const auto r = Retorno::de(leEm(NFe, kNotasVinculadas, respostaDe("NotasVinculadas", conteudo)));
    ASSERT_TRUE(r);
    const auto p = Pagina::de(*r);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->quantidade(), 2);
    EXPECT_TRUE(p->item(0)->value(QStringLiteral("ClassificacaoNFe")).isNil());
    EXPECT_EQ(p->item(0)->value(QStringLiteral("Valor")).toString(), QStringLiteral("23871.43"));
    EXPECT_FALSE(p->item(1)->has(QStringLiteral("ClassificacaoNFe")));
    EXPECT_EQ(p->item(1)->value(QStringLiteral("ValorFrete")).toString(), QStringLiteral("1187.09"));
}
