// The reply envelopes and pages: their fields on every endpoint that
// declares them, and what a reader gets from replies that lack parts.
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/core/Exception.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapRegistry;
using net::soap::SoapValue;
using net::soap::TypeKey;

namespace {

// Each operation stands for one payload shape: a page, a simple value, a list of strings and a
// contract. The names are keys, so a test has to pass the same name to both le and respostaDe.
const Operacao kOperacoes[] = {
    {"Inteiros", "RetornoOfPaginacaoOfint51p1vPsU"},
    {"Booleano", "RetornoOfboolean"},
    {"Textos", "RetornoOfArrayOfstringuHEDJ7Dj"},
    {"Carga", "RetornoOfCargapqvO6z3K"},
};

// The registry is filled once, on first use, and then shared read-only by the tests below through
// a const reference.
const SoapRegistry& registroTeste() {
    static const SoapRegistry* r = [] {
        auto* reg = new SoapRegistry; // lives for the test run
        // The contracts of Cargas are combined with the operations above, so replies are decoded
        // with the real contract tables under test-only operation names.
        preencheRegistro(*reg, Cargas, kOperacoes);
        return reg;
    }();
    return *r;
}

// Envelopes and pages are all keyed in the Sgt namespace, whatever the namespace of their payload.
TypeKey sgt(const char* nome) { return {dataContract(ns::Sgt), QString::fromUtf8(nome)}; }

} // namespace

TEST(MultiCTeRetornos, CadaEnvelopeNosEndpointsQueODeclaram) {
    // endpoints is a bit mask of the endpoints that declare the envelope. The other fields
    // describe what its Objeto must look like; for a list, objetoTipo is the type of one element.
    struct Caso {
        const char* nome;
        Endpoints endpoints;
        QString objetoNs, objetoTipo;
        bool objetoNillable, lista;
    };
    const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    const QString xs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    // Nillability follows the payload: boolean, int and the entry from Enumeradores cannot be nil,
    // while strings, lists, contracts and pages can. RetornoOfstring and
    // RetornoOfArrayOfstringuHEDJ7Dj share the type string and differ only in the list flag.
    const Caso casos[] = {
        {"RetornoOfboolean", Cargas | NFe | CTe | MDFe, xs, QStringLiteral("boolean"), false, false},
        {"RetornoOfint", Cargas | NFe, xs, QStringLiteral("int"), false, false},
        {"RetornoOfstring", Cargas | NFe | CTe | MDFe, xs, QStringLiteral("string"), true, false},
        {"RetornoOfArrayOfstringuHEDJ7Dj", Cargas, xs, QStringLiteral("string"), true, true},
        {"RetornoOfProtocolosVQbIXuKl", Cargas, dc + QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga"),
         QStringLiteral("Protocolos"), true, false},
        {"RetornoOfCargapqvO6z3K", Cargas, dc + QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga.Resumo"),
         QStringLiteral("Carga"), true, false},
        {"RetornoOfCTe_S2VakUsz", CTe, dc + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.CTe"),
         QStringLiteral("CTe"), true, false},
        {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", Cargas,
         dc + QStringLiteral("Dominio.ObjetosDeValor.WebService.CargaCancelamento"),
         QStringLiteral("CargaCancelamento"), true, true},
        {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", Cargas | NFe,
         dc + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores"),
         QStringLiteral("RetornoSolicitacaoCancelamento"), false, false},
        {"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", NFe, dc + QStringLiteral("SGT.WebService"),
         QStringLiteral("PaginacaoOfCanhoto6G1AQy_Sx"), true, false},
        {"RetornoOfPaginacaoOfint51p1vPsU", Cargas | CTe, dc + QStringLiteral("SGT.WebService"),
         QStringLiteral("PaginacaoOfint"), true, false},
    };
    for (const Caso& c : casos) {
        for (const Endpoint e : kEndpoints) {
            const auto* t = registro(e).type(sgt(c.nome));
            // Absence is checked as strictly as presence. RetornoOfint has the mask Cargas | NFe,
            // so the lookup must give null on CTe and MDFe. The assertion stops the test on a
            // mismatch, so past the next line t is never null.
            ASSERT_EQ(t != nullptr, bool(c.endpoints & e)) << c.nome << " " << endpointInfo(e).arquivo;
            if (!t) continue;
            QStringList nomes;
            for (const auto& f : t->fields) nomes << f.name;
            // The checks below address fields by position, so this order is what makes index 3 the
            // Objeto and index 4 the Status.
            EXPECT_EQ(nomes, QStringList({"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"})) << c.nome;
            EXPECT_FALSE(t->fields[0].nillable);
            EXPECT_TRUE(t->fields[1].nillable && t->fields[2].nillable);
            EXPECT_FALSE(t->fields[4].nillable);
            const auto& objeto = t->fields[3];
            // Objeto is optional even where it is not nillable. A boolean envelope may therefore
            // leave the element out but may not send it as nil.
            EXPECT_TRUE(objeto.optional) << c.nome;
            EXPECT_EQ(objeto.type.ns, c.objetoNs) << c.nome;
            EXPECT_EQ(objeto.type.name, c.objetoTipo) << c.nome;
            EXPECT_EQ(objeto.nillable, c.objetoNillable) << c.nome;
            EXPECT_EQ(objeto.list, c.lista) << c.nome;
        }
    }
}

TEST(MultiCTeRetornos, PaginasComItensEContagem) {
    struct Caso {
        const char* nome;
        QString itemNs, itemNome;
    };
    // Two pages have items called Protocolos from different namespaces, so the item name alone
    // cannot tell them apart. For PaginacaoOfint the item element lies in the serialization arrays
    // namespace, not in the XML Schema namespace of the int type itself.
    const Caso casos[] = {
        {"PaginacaoOfint", QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"),
         QStringLiteral("int")},
        {"PaginacaoOfProtocolosoGuvdyq5",
         QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Documentos"),
         QStringLiteral("Protocolos")},
        {"PaginacaoOfProtocolosVQbIXuKl",
         QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"),
         QStringLiteral("Protocolos")},
    };
    for (const Caso& c : casos) {
        const auto* t = registro(Cargas).type(sgt(c.nome));
        ASSERT_NE(t, nullptr) << c.nome;
        // The size has to be certain before fields[0] and fields[1] are read.
        ASSERT_EQ(t->fields.size(), 2);
        EXPECT_EQ(t->fields[0].name, QStringLiteral("Itens"));
        EXPECT_TRUE(t->fields[0].list && t->fields[0].nillable);
        EXPECT_EQ(t->fields[0].itemName, c.itemNome) << c.nome;
        // An unset item namespace turns into an empty string here, so it shows up as a plain
        // mismatch instead of an access to an empty optional.
        EXPECT_EQ(t->fields[0].itemNamespace.value_or(QString()), c.itemNs) << c.nome;
        EXPECT_EQ(t->fields[1].name, QStringLiteral("NumeroTotalDeRegistro"));
        EXPECT_FALSE(t->fields[1].nillable);
    }
}

TEST(MultiCTeRetornos, EnvelopeSemObjetoTemCargaVaziaDetectavel) {
    // The reply is well formed but has no Objeto, as when a load is not found. Every other
    // envelope field is there.
    const QString semObjeto = QStringLiteral(
        "<a:CodigoMensagem>404</a:CodigoMensagem><a:DataRetorno>19/12/2026 10:01:02"
        "</a:DataRetorno><a:Mensagem>Carga não encontrada</a:Mensagem><a:Status>false</a:Status>");
    // All four payload shapes must behave alike, because a caller may use any of the accessors on
    // an envelope without a payload.
    for (const char* op : {"Booleano", "Inteiros", "Textos", "Carga"}) {
        const auto r = Retorno::de(le(registroTeste(), QString::fromUtf8(op), respostaDe(op, semObjeto)));
        ASSERT_TRUE(r) << op;
        EXPECT_EQ(r->codigoMensagem(), 404);
        EXPECT_EQ(r->mensagem(), QStringLiteral("Carga não encontrada"));
        EXPECT_EQ(r->dataRetorno(), QStringLiteral("19/12/2026 10:01:02"));
        EXPECT_FALSE(r->status());
        // This is the check that detects the missing payload. The accessors below fall back to
        // null, an empty list, false and 0, and the last two look just like real answers.
        EXPECT_FALSE(r->temObjeto()) << op;
        EXPECT_EQ(r->objetoContrato(), nullptr);
        EXPECT_TRUE(r->objetoLista().empty());
        EXPECT_FALSE(r->objetoBooleano());
        EXPECT_EQ(r->objetoInt(), 0);
        EXPECT_FALSE(Pagina::de(*r));
    }
}

TEST(MultiCTeRetornos, PaginaParcialNaoEhLidaAlemDosItensRecebidos) {
    // The page announces 137 records but carries only two, which is what one slice of a longer
    // result looks like.
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens "
        "xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><b:int>81237</b:int><b:int>81240</"
        "b:int></a:Itens>"
        "<a:NumeroTotalDeRegistro>137</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>");
    const auto r = Retorno::de(le(registroTeste(), QStringLiteral("Inteiros"), respostaDe("Inteiros", conteudo)));
    ASSERT_TRUE(r && r->temObjeto());
    const auto p = Pagina::de(*r);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->numeroTotalDeRegistro(), 137);
    EXPECT_EQ(p->quantidade(), 2);
    // parcial compares what arrived with what was announced: 2 items against 137. quantidade
    // counts only the items received, so it is the bound for a loop.
    EXPECT_TRUE(p->parcial());
    EXPECT_EQ(p->valor(1)->toInt(), 81240);
    // Positions start at 0, so 2 is the first one past the end. It gives null although the
    // announced total is far larger, and so does a negative position.
    EXPECT_EQ(p->valor(2), nullptr);
    EXPECT_EQ(p->valor(-1), nullptr);
    EXPECT_EQ(p->item(0), nullptr); // numbers, not contracts
}

TEST(MultiCTeRetornos, PaginaSemItensEPayloadsSimples) {
    // Itens is nil and the code, message and status are missing. That must still give an envelope
    // and a page, with no items and, as 0 of 0 were received, not partial.
    const auto vazia =
        Retorno::de(le(registroTeste(), QStringLiteral("Inteiros"),
                       respostaDe("Inteiros", QStringLiteral("<a:Objeto><a:Itens i:nil=\"true\"/>"
                                                             "<a:NumeroTotalDeRegistro>0</a:NumeroTotalDeRegistro>"
                                                             "</a:Objeto>"))));
    ASSERT_TRUE(vazia);
    const auto p = Pagina::de(*vazia);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->quantidade(), 0);
    EXPECT_FALSE(p->parcial());
    EXPECT_EQ(p->item(0), nullptr);

    // Here the payload is present and true, the counterpart of the fallback false in the test
    // without Objeto.
    const auto b = Retorno::de(le(registroTeste(), QStringLiteral("Booleano"),
                                  respostaDe("Booleano", QStringLiteral("<a:CodigoMensagem>200</a:CodigoMensagem>"
                                                                        "<a:Objeto>true</a:Objeto>"))));
    ASSERT_TRUE(b && b->temObjeto());
    EXPECT_TRUE(b->objetoBooleano());

    // A list payload has its strings directly under Objeto, with no Itens or total around them, so
    // it is read through objetoLista and not as a page.
    const auto t =
        Retorno::de(le(registroTeste(), QStringLiteral("Textos"),
                       respostaDe("Textos", QStringLiteral("<a:Objeto xmlns:b=\"http://schemas.microsoft.com/2003/10/"
                                                           "Serialization/Arrays\"><b:string>Nº 1</b:string>"
                                                           "<b:string/></a:Objeto>"))));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->objetoLista().size(), 2u);
    EXPECT_EQ(t->objetoLista()[0].toString(), QStringLiteral("Nº 1"));
    // The empty element keeps its place in the list, giving size 2. QString treats null and empty
    // as equal, so this accepts either.
    EXPECT_EQ(t->objetoLista()[1].toString(), QString());
}

TEST(MultiCTeRetornos, ResultadoAusenteOuNilNaoDaEnvelope) {
    // The response element has no result inside it. That yields no envelope, which differs from an
    // envelope without Objeto.
    EXPECT_FALSE(Retorno::de(le(registroTeste(), QStringLiteral("Booleano"),
                                resposta(QStringLiteral("<BooleanoResponse xmlns=\"http://tempuri.org/\"/>")))));
    EXPECT_FALSE(Retorno::de(SoapValue()));
    // A value that is a contract but not an envelope throws instead of giving an empty result, so
    // an operation tied to the wrong type is not mistaken for a missing answer.
    EXPECT_THROW(Retorno::de(SoapValue(net::soap::SoapObject(QStringLiteral("Protocolos"), dataContract(ns::WsCarga)))),
                 Exception);
}

// The summary's load is tabled now: its envelope's Objeto is read as that contract.
TEST(MultiCTeRetornos, CargaDoResumoEhLidaComoOContratoDoResumo) {
    // Prefix b is declared on NumeroCarga itself and not on Objeto, so the decoder has to resolve
    // namespaces at each element.
    const auto r =
        Retorno::de(le(registroTeste(), QStringLiteral("Carga"),
                       respostaDe("Carga", QStringLiteral("<a:Objeto><b:NumeroCarga xmlns:b=\"http://schemas."
                                                          "datacontract.org/2004/07/Dominio.ObjetosDeValor."
                                                          "WebService.Carga.Resumo\">1</b:NumeroCarga>"
                                                          "</a:Objeto>"))));
    ASSERT_TRUE(r);
    // The null check has to be fatal, since the pointer is dereferenced in the two checks that
    // follow.
    ASSERT_NE(r->objetoContrato(), nullptr);
    // The reply names no type, so this namespace comes from the envelope's table entry for Objeto.
    EXPECT_EQ(r->objetoContrato()->typeNamespace(), dataContract(ns::WsCargaResumo));
    EXPECT_EQ(r->objetoContrato()->value(QStringLiteral("NumeroCarga")).toString(), QStringLiteral("1"));
}
