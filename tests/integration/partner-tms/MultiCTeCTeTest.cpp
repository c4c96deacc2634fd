// The CT-e as a load carries it and the CT-e endpoint sends and fetches it
// by key: its documents, cargo, insurance and observations on the wire, the
// two types of one XML name told apart by namespace, and the numbers that
// keep the service's types.
#include "integration/partner-tms/contracts/MultiCTeContratos.h"
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/core/Decimal.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "tests/netdoubles/FakeMultiCTe.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

SoapObject cte(const char* nome) { return contrato(ns::EmbCTe, nome); }
SoapValue decimal(const char* texto) {
    return SoapValue(QVariant::fromValue(core::Decimal::parse(QString::fromUtf8(texto))));
}

SoapObject observacao(const char* campo, const char* texto) {
    SoapObject o = cte("Observacao");
    o.set(QStringLiteral("Texto"), texto).set(QStringLiteral("Campo"), campo);
    return o;
}

const Operacao kEnviaCTe{"EnviaCTe", "RetornoOfboolean", {{"cte", Tipo::Contrato, ns::EmbCTe, "CTe"}}};
const Operacao kCTePorChave{"CTePorChave", "RetornoOfCTe_S2VakUsz", {{"chave", Tipo::Texto}}};

const net::soap::FieldInfo* campoDe(Endpoint e, const char* clr, const char* contrato, const char* campo) {
    const auto* t = registro(e).type({dataContract(clr), QString::fromUtf8(contrato)});
    if (!t) return nullptr;
    for (const auto& f : t->fields)
        if (f.name == QString::fromUtf8(campo)) return &f;
    return nullptr;
}

} // namespace

// A road CT-e with a waterway leg, one NF-e, insurance, a cargo quantity and
// observations of all three kinds, set in no particular order: the request
// writes each field in wire order, the cargo's unit both as the value name
// and as the nested unit contract, the general observation as one contract
// and the others as lists of Observacao items.
TEST(MultiCTeCTe, CTeEnviadoComDocumentosSeguroEObservacoes) {
    SoapObject unidade = cte("UnidadeMedida");
    unidade.set(QStringLiteral("Descricao"), "Quilograma").set(QStringLiteral("Codigo"), 1);
    SoapObject quantidade = cte("QuantidadeCarga");
    quantidade.set(QStringLiteral("UnidadeMedida"), unidade)
        .set(QStringLiteral("Unidade"), "KG")
        .set(QStringLiteral("Quantidade"), decimal("18437.25"))
        .set(QStringLiteral("Medida"), "PESO BRUTO");
    SoapObject nfe = cte("NFe");
    nfe.set(QStringLiteral("Volumes"), decimal("1311.5"))
        .set(QStringLiteral("Valor"), decimal("187432.57"))
        .set(QStringLiteral("Peso"), decimal("18437.25"))
        .set(QStringLiteral("Numero"), 48213)
        .set(QStringLiteral("Chave"), "50261208347915000126550010000482131004821307");
    SoapObject seguro = cte("Seguro");
    seguro.set(QStringLiteral("Valor"), decimal("187432.57"))
        .set(QStringLiteral("Seguradora"), "Atlantica Seguros")
        .set(QStringLiteral("ResponsavelSeguro"), "Emitente_CTE")
        .set(QStringLiteral("CNPJSeguradora"), "61198164000160")
        .set(QStringLiteral("Apolice"), "0741.22.118");
    SoapObject rodoviario = cte("ModalRodoviario");
    rodoviario.set(QStringLiteral("RNTRC"), "45871236").set(QStringLiteral("Lotacao"), true);
    SoapObject aquaviario = cte("ModalAquaviario");
    aquaviario.set(QStringLiteral("NumeroViagem"), "VG-0931N").set(QStringLiteral("Navio"), 17);
    SoapObject carga = cte("InformacaoCarga");
    carga.set(QStringLiteral("ValorTotalCarga"), decimal("187432.57"))
        .set(QStringLiteral("ProdutoPredominante"), "CARNE BOVINA CONGELADA");

    SoapObject c = cte("CTe");
    c.set(QStringLiteral("Xml"), "<cteProc/>")
        .set(QStringLiteral("TipoModal"), "Rodoviario")
        .set(QStringLiteral("SituacaoCTeSefaz"), "Autorizada")
        .set(QStringLiteral("Serie"), "1")
        .set(QStringLiteral("Seguros"), SoapValue::list({seguro}))
        .set(QStringLiteral("QuantidadesCarga"), SoapValue::list({quantidade}))
        .set(QStringLiteral("Protocolo"), "150260004871239")
        .set(QStringLiteral("PesoTotal"), decimal("18437.25"))
        .set(QStringLiteral("ObservacoesGeral"), observacao("Geral", "Carga paletizada"))
        .set(QStringLiteral("ObservacoesFisco"), SoapValue::list({observacao("Regime", "ICMS diferido")}))
        .set(QStringLiteral("ObservacoesContribuinte"),
             SoapValue::list({observacao("Lacre", "LC-77410"), observacao("Temperatura", "-18 C")}))
        .set(QStringLiteral("NFEs"), SoapValue::list({nfe}))
        .set(QStringLiteral("ModalRodoviario"), rodoviario)
        .set(QStringLiteral("ModalAquaviario"), aquaviario)
        .set(QStringLiteral("InformacaoCarga"), carga)
        .set(QStringLiteral("DataEmissao"), "2026-12-14T09:37:12")
        .set(QStringLiteral("Chave"), "50261208347915000126570010000127381000127380")
        .set(QStringLiteral("CFOP"), 6353);

    EXPECT_EQ(gravadoEm(CTe, kEnviaCTe, {c}),
              linhas({"EnviaCTe @svc",
                      "  cte @svc",
                      "    CFOP @Embarcador.CTe = 6353",
                      "    Chave @Embarcador.CTe = 50261208347915000126570010000127381000127380",
                      "    DataEmissao @Embarcador.CTe = 2026-12-14T09:37:12",
                      "    InformacaoCarga @Embarcador.CTe",
                      "      ProdutoPredominante @Embarcador.CTe = CARNE BOVINA CONGELADA",
                      "      ValorTotalCarga @Embarcador.CTe = 187432.57",
                      "    ModalAquaviario @Embarcador.CTe",
                      "      Navio @Embarcador.CTe = 17",
                      "      NumeroViagem @Embarcador.CTe = VG-0931N",
                      "    ModalRodoviario @Embarcador.CTe",
                      "      Lotacao @Embarcador.CTe = true",
                      "      RNTRC @Embarcador.CTe = 45871236",
                      "    NFEs @Embarcador.CTe",
                      "      NFe @Embarcador.CTe",
                      "        Chave @Embarcador.CTe = 50261208347915000126550010000482131004821307",
                      "        Numero @Embarcador.CTe = 48213",
                      "        Peso @Embarcador.CTe = 18437.25",
                      "        Valor @Embarcador.CTe = 187432.57",
                      "        Volumes @Embarcador.CTe = 1311.5",
                      "    ObservacoesContribuinte @Embarcador.CTe",
                      "      Observacao @Embarcador.CTe",
                      "        Campo @Embarcador.CTe = Lacre",
                      "        Texto @Embarcador.CTe = LC-77410",
                      "      Observacao @Embarcador.CTe",
                      "        Campo @Embarcador.CTe = Temperatura",
                      "        Texto @Embarcador.CTe = -18 C",
                      "    ObservacoesFisco @Embarcador.CTe",
                      "      Observacao @Embarcador.CTe",
                      "        Campo @Embarcador.CTe = Regime",
                      "        Texto @Embarcador.CTe = ICMS diferido",
                      "    ObservacoesGeral @Embarcador.CTe",
                      "      Campo @Embarcador.CTe = Geral",
                      "      Texto @Embarcador.CTe = Carga paletizada",
                      "    PesoTotal @Embarcador.CTe = 18437.25",
                      "    Protocolo @Embarcador.CTe = 150260004871239",
                      "    QuantidadesCarga @Embarcador.CTe",
                      "      QuantidadeCarga @Embarcador.CTe",
                      "        Medida @Embarcador.CTe = PESO BRUTO",
                      "        Quantidade @Embarcador.CTe = 18437.25",
                      "        Unidade @Embarcador.CTe = KG",
                      "        UnidadeMedida @Embarcador.CTe",
                      "          Codigo @Embarcador.CTe = 1",
                      "          Descricao @Embarcador.CTe = Quilograma",
                      "    Seguros @Embarcador.CTe",
                      "      Seguro @Embarcador.CTe",
                      "        Apolice @Embarcador.CTe = 0741.22.118",
                      "        CNPJSeguradora @Embarcador.CTe = 61198164000160",
                      "        ResponsavelSeguro @Embarcador.CTe = Emitente_CTE",
                      "        Seguradora @Embarcador.CTe = Atlantica Seguros",
                      "        Valor @Embarcador.CTe = 187432.57",
                      "    Serie @Embarcador.CTe = 1",
                      "    SituacaoCTeSefaz @Embarcador.CTe = Autorizada",
                      "    TipoModal @Embarcador.CTe = Rodoviario",
                      "    Xml @Embarcador.CTe = <cteProc/>"}));

    // A value name outside the enumeration is refused before anything is sent.
    seguro.set(QStringLiteral("ResponsavelSeguro"), "Emitente");
    c.set(QStringLiteral("Seguros"), SoapValue::list({seguro}));
    EXPECT_ANY_THROW(gravadoEm(CTe, kEnviaCTe, {c}));
}

// The CT-e fetched by key, read back: series and protocol stay text, the
// amounts keep their exact digits, the cargo's unit is read both ways and
// the observations keep their form; omitted fields stay unset.
TEST(MultiCTeCTe, CTeLidoPorChave) {
    const QString objeto = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto "
        "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe\">"
        "<b:Chave>50261208347915000126570010000127381000127380</b:Chave>"
        "<b:DataEmissao>2026-12-14T09:37:12</b:DataEmissao>"
        "<b:ObservacoesContribuinte><b:Observacao><b:Campo>Lacre</b:Campo><b:Texto>LC-77410</b:Texto>"
        "</b:Observacao></b:ObservacoesContribuinte>"
        "<b:ObservacoesGeral><b:Campo>Geral</b:Campo><b:Texto>Carga paletizada</b:Texto></b:ObservacoesGeral>"
        "<b:PesoTotal>18437.250</b:PesoTotal><b:Protocolo>150260004871239</b:Protocolo>"
        "<b:QuantidadesCarga><b:QuantidadeCarga><b:Medida>PESO BRUTO</b:Medida>"
        "<b:Quantidade>18437.25</b:Quantidade><b:Unidade>KG</b:Unidade>"
        "<b:UnidadeMedida><b:Codigo>1</b:Codigo><b:Descricao>Quilograma</b:Descricao></b:UnidadeMedida>"
        "</b:QuantidadeCarga></b:QuantidadesCarga>"
        "<b:Serie>001</b:Serie><b:Xml>&lt;cteProc versao=\"4.00\"/&gt;</b:Xml></a:Objeto>"
        "<a:Status>true</a:Status>");
    const auto r = Retorno::de(leEm(CTe, kCTePorChave, respostaDe("CTePorChave", objeto)));
    ASSERT_TRUE(r);
    const SoapValue v = r->objeto();
    ASSERT_TRUE(v.isObject());
    const SoapObject& c = v.object();
    EXPECT_EQ(c.typeNamespace(), dataContract(ns::EmbCTe));
    EXPECT_EQ(c.value(QStringLiteral("Serie")).scalar().typeId(), QMetaType::QString);
    EXPECT_EQ(c.value(QStringLiteral("Serie")).toString(), QStringLiteral("001"));
    EXPECT_EQ(c.value(QStringLiteral("Protocolo")).toString(), QStringLiteral("150260004871239"));
    EXPECT_EQ(core::Decimal::parse(c.value(QStringLiteral("PesoTotal")).toString()),
              core::Decimal::parse(QStringLiteral("18437.25")));
    EXPECT_EQ(c.value(QStringLiteral("Xml")).toString(), QStringLiteral("<cteProc versao=\"4.00\"/>"));
    const SoapObject quantidade = c.value(QStringLiteral("QuantidadesCarga")).items().at(0).object();
    EXPECT_EQ(quantidade.value(QStringLiteral("Unidade")).toString(), QStringLiteral("KG"));
    const SoapObject unidade = quantidade.value(QStringLiteral("UnidadeMedida")).object();
    EXPECT_EQ(unidade.value(QStringLiteral("Codigo")).toInt(), 1);
    EXPECT_EQ(unidade.value(QStringLiteral("Descricao")).toString(), QStringLiteral("Quilograma"));
    EXPECT_TRUE(c.value(QStringLiteral("ObservacoesGeral")).isObject());
    ASSERT_TRUE(c.value(QStringLiteral("ObservacoesContribuinte")).isList());
    EXPECT_EQ(c.value(QStringLiteral("ObservacoesContribuinte"))
                  .items()
                  .at(0)
                  .object()
                  .value(QStringLiteral("Texto"))
                  .toString(),
              QStringLiteral("LC-77410"));
    for (const char* ausente : {"SituacaoCTeSefaz", "Seguros", "TipoCTE", "ObservacoesFisco"})
        EXPECT_FALSE(c.has(QString::fromUtf8(ausente))) << ausente;
}

// Types and nil rules that are easy to mistake, on both endpoints that
// declare the contracts, and the contracts only one endpoint declares.
TEST(MultiCTeCTe, TiposENilComoOServicoDa) {
    struct Caso {
        const char *clr, *contrato, *campo, *tipo;
        bool nillable;
    };
    const Caso casos[] = {
        {ns::EmbCTe, "CTe", "Serie", "string", true},
        {ns::EmbCTe, "CTe", "Protocolo", "string", true},
        {ns::EmbCTe, "CTe", "DataEmissao", "dateTime", false},
        {ns::EmbCTe, "CTe", "DataCancelamento", "dateTime", true},
        {ns::EmbCTe, "CTe", "PesoTotal", "decimal", false},
        {ns::EmbCTe, "CTe", "IndicadorIETomador", "IndicadorIE", true},
        {ns::EmbCTe, "CTe", "IndicadorGlobalizado", "OpcaoSimNao", false},
        {ns::EmbCTe, "CTe", "Containers", "ModalAquaviarioContainer", true},
        {ns::EmbCTe, "CTe", "ValorFrete", "FreteValor", true},
        {ns::EmbCTe, "CTeSubstituicao", "Emitente", "double", false},
        {ns::EmbCTe, "CTeSubstituicao", "Tipo", "TipoDocumentoAnulacao", false},
        {ns::EmbCTe, "NFe", "Volumes", "decimal", false},
        {ns::EmbCTe, "NFe", "Numero", "int", false},
        {ns::EmbCTe, "NotaFiscal", "Numero", "string", true},
        {ns::EmbCTe, "ProdutoPerigoso", "QuantidadeTotal", "decimal", true},
        {ns::EmbCTe, "ProdutoPerigoso", "UnidadeDeMedida", "UnidadeDeMedidaCTeAereo", true},
        {ns::EmbCTe, "QuantidadeCarga", "Unidade", "UnidadeMedida", false},
        {ns::EmbCTe, "QuantidadeCarga", "UnidadeMedida", "UnidadeMedida", true},
        {ns::CTeRaiz, "Observacao", "Identificador", "string", true},
    };
    for (const Endpoint e : {Cargas, CTe}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(endpointInfo(e).arquivo) + ": " + c.contrato + "." + c.campo);
            const net::soap::FieldInfo* f = campoDe(e, c.clr, c.contrato, c.campo);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->type.name, QString::fromUtf8(c.tipo));
            EXPECT_EQ(f->nillable, c.nillable);
        }
    }
    // The cargo's unit: the value list of the enumerations, the contract of
    // the CT-e's own namespace.
    EXPECT_EQ(campoDe(CTe, ns::EmbCTe, "QuantidadeCarga", "Unidade")->type.ns, dataContract(ns::Enumeradores));
    EXPECT_EQ(campoDe(CTe, ns::EmbCTe, "QuantidadeCarga", "UnidadeMedida")->type.ns, dataContract(ns::EmbCTe));

    struct Declarado {
        Endpoint endpoint;
        const char *clr, *contrato;
        bool declarado;
    };
    const Declarado declarados[] = {
        {CTe, ns::EmbCTe, "DadosAverbacao", true},
        {Cargas, ns::EmbCTe, "DadosAverbacao", false},
        {CTe, ns::EmbCTe, "ApoliceSeguro", true},
        {Cargas, ns::EmbCTe, "Seguradora", false},
        {NFe, "Dominio.ObjetosDeValor.MDFe", "ValePedagio", true},
        {CTe, "Dominio.ObjetosDeValor.MDFe", "ValePedagio", false},
        {Cargas, ns::EmbCTe, "CTe", true},
        {NFe, ns::EmbCTe, "CTe", false},
    };
    for (const Declarado& d : declarados)
        EXPECT_EQ(registro(d.endpoint).type({dataContract(d.clr), QString::fromUtf8(d.contrato)}) != nullptr,
                  d.declarado)
            << endpointInfo(d.endpoint).arquivo << ": " << d.contrato;
    // The endorsement's attempts, in lower case, close its field order.
    const auto* averbacao = registro(CTe).type({dataContract(ns::EmbCTe), QStringLiteral("DadosAverbacao")});
    ASSERT_TRUE(averbacao);
    EXPECT_EQ(averbacao->fields.last().name, QStringLiteral("tentativasIntegracao"));
}

// The names the load's and the CT-e batch's lists gave ahead now resolve to
// this CT-e, with every type its fields name, on each endpoint that reads it.
TEST(MultiCTeCTe, NomesAdiantadosResolvem) {
    struct Caso {
        Endpoint endpoint;
        const char *clr, *contrato, *campo;
    };
    const Caso casos[] = {{Cargas, ns::WsCarga, "CargaIntegracao", "CTes"}, {CTe, ns::WsCTe, "DadosCTes", "ListaCte"}};
    for (const Caso& c : casos) {
        const net::soap::FieldInfo* f = campoDe(c.endpoint, c.clr, c.contrato, c.campo);
        ASSERT_TRUE(f) << c.campo;
        EXPECT_EQ(f->itemName, QStringLiteral("CTe"));
        EXPECT_EQ(f->type.ns, dataContract(ns::EmbCTe));
        ASSERT_NE(registro(c.endpoint).type(f->type), nullptr) << c.campo;
    }
    for (const Endpoint e : {Cargas, NFe, CTe}) {
        for (const Contrato& c : grupoCTe().contratos) {
            if (!(c.endpoints & e)) continue;
            const auto* t = registro(e).type({dataContract(c.ns), QString::fromUtf8(c.nome)});
            ASSERT_TRUE(t) << c.nome;
            for (const auto& f : t->fields) {
                if (f.type.isBuiltIn()) continue;
                EXPECT_NE(registro(e).type(f.type), nullptr)
                    << endpointInfo(e).arquivo << ": " << c.nome << "." << f.name.toStdString() << " -> "
                    << f.type.name.toStdString();
            }
        }
    }
}

// The partner double answers the fetch by key with the CT-e in its sent form,
// carrying the very document the key names, valid for the authority.
TEST(MultiCTeCTe, ParceiroDevolveOCTePorChave) {
    netdoubles::FakeMultiCTe servico;
    netdoubles::FakeMultiCTe::DocumentoCTe d;
    d.numero = 4712;
    d.emissao = QDate(2026, 12, 14);
    netdoubles::RecordedRequest pedido;
    pedido.method = QStringLiteral("POST");
    pedido.path = QStringLiteral("/CTe.svc");
    pedido.headers << qMakePair(QByteArray("SOAPAction"), QByteArray("\"http://tempuri.org/ICTe/BuscarCTePorChave\""));
    pedido.body = QStringLiteral(
                      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header>"
                      "<Token xmlns=\"Token\">%1</Token></s:Header><s:Body>"
                      "<BuscarCTePorChave xmlns=\"http://tempuri.org/\"><chaveCTe>%2</chaveCTe>"
                      "</BuscarCTePorChave></s:Body></s:Envelope>")
                      .arg(servico.token(), netdoubles::FakeMultiCTe::chaveCTe(d))
                      .toUtf8();
    const netdoubles::FakeReply resposta = servico.resposta(QStringLiteral("CTe.svc"), QStringLiteral("ICTe"), pedido);
    ASSERT_EQ(resposta.status, 200) << resposta.body.toStdString();
    const Operacao porChave{"BuscarCTePorChave", "RetornoOfCTe_S2VakUsz", {{"chaveCTe", Tipo::Texto}}};
    const auto r = Retorno::de(leEm(CTe, porChave, resposta.body));
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->objeto().isObject());
    const SoapObject& c = r->objeto().object();
    EXPECT_EQ(c.typeNamespace(), dataContract(ns::EmbCTe));
    EXPECT_EQ(c.value(QStringLiteral("Chave")).toString(), netdoubles::FakeMultiCTe::chaveCTe(d));
    EXPECT_EQ(c.value(QStringLiteral("Serie")).toString(), QStringLiteral("1"));
    EXPECT_EQ(c.value(QStringLiteral("SituacaoCTeSefaz")).toString(), QStringLiteral("Autorizada"));
    const SoapObject seguro = c.value(QStringLiteral("Seguros")).items().at(0).object();
    EXPECT_EQ(core::Decimal::parse(seguro.value(QStringLiteral("Valor")).toString()),
              core::Decimal::parse(QStringLiteral("21487.36")));
    EXPECT_EQ(seguro.value(QStringLiteral("ResponsavelSeguro")).toString(), QStringLiteral("Emitente_CTE"));
    EXPECT_TRUE(c.value(QStringLiteral("ObservacoesGeral")).isObject());
    const QString xml = c.value(QStringLiteral("Xml")).toString();
    EXPECT_EQ(xml, netdoubles::FakeMultiCTe::xmlCTe(d));
    EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("cte-3.00/procCTe_v3.00.xsd")), QStringList());
}
