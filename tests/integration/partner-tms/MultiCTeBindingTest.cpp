// The partner service's binding: how fields, lists and parameters go on the
// wire and come back, the interface's action and transport, and the factories.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "platform/core/Decimal.h"
#include "platform/net/NetError.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/SoapDoubles.h"
#include "tests/netdoubles/RefusingPort.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapClient;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapRegistry;
using net::soap::SoapValue;

namespace {

// A small contract with a field of each kind that matters, beside two
// contracts of one XML name in two namespaces.
const Contrato kFicha[] = {
    {"Ficha",
     ns::EmbCarga,
     Cargas | CTe,
     {{"Ativo", Tipo::Booleano},
      {"Codigo", Tipo::Int32},
      {"Conta", Tipo::Contrato, ns::EmbPessoas, "Conta"},
      // A contract the service names but no table declares.
      {"Futuro", Tipo::Contrato, ns::EmbFrete, "TabelaFreteCliente"},
      {"Itens", Tipo::ListaTexto},
      {"Lista", Tipo::ListaInt32},
      {"Nome", Tipo::Texto},
      {"Obrigatorio", Tipo::Int32, nullptr, nullptr, Marca::Obrigatorio},
      {"Outra", Tipo::Contrato, ns::EmbDocumentos, "Protocolos"},
      {"Peso", Tipo::Decimal},
      {"Protocolos", Tipo::Contrato, ns::WsCarga, "Protocolos"},
      {"Tipo", Tipo::Enum, ns::EmbEnumeradores, "TipoContaBanco"}}},
    {"Conta",
     ns::EmbPessoas,
     Cargas | CTe,
     {{"Agencia", Tipo::Texto}, {"Titular", Tipo::Contrato, ns::EmbPessoas, "Conta"}}},
    {"RetornoOfFichaTeste",
     ns::Sgt,
     Cargas | CTe,
     {{"CodigoMensagem", Tipo::Int32},
      {"DataRetorno", Tipo::Texto},
      {"Mensagem", Tipo::Texto},
      {"Objeto", Tipo::Contrato, ns::EmbCarga, "Ficha"},
      {"Status", Tipo::Booleano}}},
    // The CT-e endpoint's own copy of one contract that it declares otherwise.
    {"Conta", ns::EmbPessoas, CTe, {{"NumeroConta", Tipo::Texto}}, {}, true},
};
// The account type as the shared tables declare it.
const Enumeracao kTipoConta[] = {enumeracaoPartilhada("TipoContaBanco", ns::EmbEnumeradores)};
// Convencao::Servico matters here: it makes Decimal fields nillable by default, so Peso assigned
// without a value goes out as nil. Under Convencao::Proxy the same field would not be nillable.
const GrupoContratos kGrupoFicha{"ficha de teste", Convencao::Servico, kFicha, kTipoConta};
const GrupoContratos* const kGruposFicha[] = {&kGrupoFicha};

// Result types are given by contract name, parameters in the order they go on the wire. Grava
// carries one Ficha and serves the contract tests; Teste mixes parameter kinds; SemParametros
// leaves its parameter list empty.
const Operacao kOperacoes[] = {
    {"Grava", "RetornoOfFichaTeste", {{"ficha", Tipo::Contrato, ns::EmbCarga, "Ficha"}}},
    {"Teste",
     "RetornoOfFichaTeste",
     {{"protocolo", Tipo::Int32},
      {"Agrupador", Tipo::Texto},
      {"ProtocoloCargas", Tipo::ListaInt32},
      {"tipo", Tipo::Enum, ns::EmbEnumeradores, "TipoContaBanco"},
      {"arquivo", Tipo::Stream},
      {"valor", Tipo::Decimal},
      {"data", Tipo::DataHora, nullptr, nullptr, true}}},
    {"SemParametros", "RetornoOfFichaTeste"},
};

// Both registries are built on the first call, whichever endpoint is asked for, and the same two
// are handed out from then on. An endpoint other than CTe gets the Cargas registry. They are not
// deleted, so clients and proxies may keep pointing at them until the process ends.
const SoapRegistry& registroTeste(Endpoint e = Cargas) {
    static const auto feito = [](Endpoint endpoint) {
        auto* r = new SoapRegistry; // lives for the test run
        // preencheRegistro brings in the operations and the shared contracts; registraGrupos adds
        // the fixture's own. The tests need both: the two Protocolos contracts that Ficha refers
        // to are not declared in kFicha, yet their fields are written in full.
        preencheRegistro(*r, endpoint, kOperacoes);
        registraGrupos(*r, kGruposFicha, endpoint);
        return r;
    };
    static const SoapRegistry* cargas = feito(Cargas);
    static const SoapRegistry* cte = feito(CTe);
    return e == CTe ? *cte : *cargas;
}

// The name and namespace pair must match the Ficha row in kFicha, since contracts are looked up by
// both. No field is assigned yet, which is a state of its own and differs from a field assigned
// without a value.
SoapObject ficha() { return SoapObject(QStringLiteral("Ficha"), dataContract(ns::EmbCarga)); }

// Builds the whole Grava request in memory and turns it into indented text, one element a line,
// with the namespace after the @. No client or network takes part, and an exception raised while
// writing reaches the calling test.
QString fichaGravada(const SoapObject& f) {
    return arvore(requisicao(registroTeste(), QStringLiteral("Grava"), {SoapValue(f)}));
}

} // namespace

// What a field's assignment writes, case by case.
TEST(MultiCTeEscrita, CadaAtribuicaoEscreveOQueOServicoEspera) {
    // preenche assigns fields on a fresh Ficha; esperado is the text of the entire request, so an
    // element too many fails a case just as a missing one does.
    struct Caso {
        const char* nome;
        std::function<void(SoapObject&)> preenche;
        QString esperado;
    };
    // Adds the two outer lines that the cases share, the operation and its parameter, both in the
    // service's namespace. The lines passed in therefore start at four spaces, the depth of a
    // field of Ficha.
    const auto comFicha = [](std::initializer_list<const char*> l) {
        QString s = linhas({"Grava @svc", "  ficha @svc"});
        return s + linhas(l);
    };
    // Elements come out in the order kFicha declares them, not in the order of assignment: one
    // case sets Tipo before Peso, yet Peso is written first. Obrigatorio is left unassigned in
    // these cases and still appears as 0, because it may be neither left out nor nil.
    const Caso casos[] = {
        {"nunca atribuído: ausente, exceto o obrigatório", [](SoapObject&) {},
         comFicha({"    Obrigatorio @Embarcador.Carga = 0"})},
        {"zero, falso e vazio atribuídos: presentes",
         [](SoapObject& f) {
             // Presence follows from the assignment, not from the value. Were false, 0 or an empty
             // text taken for "not set", the service could not be told to clear a field.
             f.set(QStringLiteral("Ativo"), false);
             f.set(QStringLiteral("Codigo"), 0);
             // An empty text that is assigned gives an empty element without nil; the next case
             // assigns SoapValue() to the same field and gets nil instead.
             f.set(QStringLiteral("Nome"), QString(QStringLiteral("")));
         },
         comFicha({"    Ativo @Embarcador.Carga = false", "    Codigo @Embarcador.Carga = 0",
                   "    Nome @Embarcador.Carga", "    Obrigatorio @Embarcador.Carga = 0"})},
        {"atribuído sem valor: nil nos que aceitam nil",
         [](SoapObject& f) {
             // SoapValue() holds nothing, but assigning it still marks the field as present. That
             // is how a caller writes an explicit nil rather than leaving the element out.
             f.set(QStringLiteral("Conta"), SoapValue());
             f.set(QStringLiteral("Peso"), SoapValue());
             f.set(QStringLiteral("Nome"), SoapValue());
         },
         comFicha({"    Conta @Embarcador.Carga nil", "    Nome @Embarcador.Carga nil",
                   "    Obrigatorio @Embarcador.Carga = 0", "    Peso @Embarcador.Carga nil"})},
        {"lista vazia: elemento vazio, sem nil",
         [](SoapObject& f) { f.set(QStringLiteral("Itens"), SoapValue(SoapList{})); },
         comFicha({"    Itens @Embarcador.Carga", "    Obrigatorio @Embarcador.Carga = 0"})},
        {"listas de texto e de números: itens string e int das listas simples",
         [](SoapObject& f) {
             // The null QString in second place still yields its own empty item, not nil and not
             // dropped, so the positions in the list are kept.
             f.set(QStringLiteral("Itens"), SoapValue::list({QStringLiteral("12.345.678/0001-95"), QString()}));
             // Zero and a negative number stand beside 7 to show that items are written by
             // position, whatever their value.
             f.set(QStringLiteral("Lista"), SoapValue::list({7, 0, -3}));
         },
         comFicha({"    Itens @Embarcador.Carga", "      string @arr = 12.345.678/0001-95", "      string @arr",
                   "    Lista @Embarcador.Carga", "      int @arr = 7", "      int @arr = 0", "      int @arr = -3",
                   "    Obrigatorio @Embarcador.Carga = 0"})},
        {"mesmo nome em dois namespaces: cada contrato no seu",
         [](SoapObject& f) {
             // Two contracts share the name Protocolos and differ by namespace alone. A lookup by
             // name only would write one of them with the other's fields.
             SoapObject carga(QStringLiteral("Protocolos"), dataContract(ns::WsCarga));
             carga.set(QStringLiteral("protocoloIntegracaoCarga"), 81237);
             SoapObject doc(QStringLiteral("Protocolos"), dataContract(ns::EmbDocumentos));
             // The number needs 64 bits: it is above 2147483647, and cut down to a signed 32-bit
             // integer it would become -294967173.
             doc.set(QStringLiteral("Protocolo"), qint64(4000000123));
             // The field's element takes the namespace of Ficha, which declares it, while the
             // elements inside take that of the nested contract. So Protocolos is in
             // Embarcador.Carga and its protocoloIntegracaoCarga in WebService.Carga.
             f.set(QStringLiteral("Protocolos"), carga);
             f.set(QStringLiteral("Outra"), doc);
         },
         comFicha({"    Obrigatorio @Embarcador.Carga = 0", "    Outra @Embarcador.Carga",
                   "      Protocolo @Embarcador.Documentos = 4000000123", "    Protocolos @Embarcador.Carga",
                   "      protocoloIntegracaoCarga @WebService.Carga = 81237"})},
        {"contrato aninhado nele mesmo: cada nível no namespace do contrato",
         [](SoapObject& f) {
             // Conta has a field of its own type. Writing it ends because an unassigned Titular is
             // simply left out: the inner object has an Agencia and no further holder.
             SoapObject titular(QStringLiteral("Conta"), dataContract(ns::EmbPessoas));
             titular.set(QStringLiteral("Agencia"), QStringLiteral("0341-7"));
             SoapObject conta(QStringLiteral("Conta"), dataContract(ns::EmbPessoas));
             conta.set(QStringLiteral("Titular"), titular);
             f.set(QStringLiteral("Conta"), conta);
         },
         comFicha({"    Conta @Embarcador.Carga", "      Titular @Embarcador.Pessoas",
                   "        Agencia @Embarcador.Pessoas = 0341-7", "    Obrigatorio @Embarcador.Carga = 0"})},
        {"enumeração pelo nome, com acento; decimais com o texto exato",
         [](SoapObject& f) {
             // Enumeration values are handed over by name, and the name must match with its
             // accent; the spelling without the cedilla is refused in a later test.
             f.set(QStringLiteral("Tipo"), QStringLiteral("Poupança"));
             // A decimal passed as text keeps its digits. Passing through a double would lose the
             // trailing zero and give 0.1.
             f.set(QStringLiteral("Peso"), QStringLiteral("0.10"));
         },
         comFicha({"    Obrigatorio @Embarcador.Carga = 0", "    Peso @Embarcador.Carga = 0.10",
                   "    Tipo @Embarcador.Carga = Poupança"})},
        {"decimal exato do sistema",
         [](SoapObject& f) {
             // The second way to fill a decimal field: the system's Decimal, carried in a
             // QVariant, must give the same digits it was parsed from.
             f.set(QStringLiteral("Peso"), SoapValue(core::Decimal::parse(QStringLiteral("1234.5678")).toVariant()));
         },
         comFicha({"    Obrigatorio @Embarcador.Carga = 0", "    Peso @Embarcador.Carga = 1234.5678"})},
    };
    // Each case starts from a new Ficha, so assignments do not carry over; the case name
    // identifies the row when a comparison fails.
    for (const Caso& c : casos) {
        SoapObject f = ficha();
        c.preenche(f);
        EXPECT_EQ(fichaGravada(f), c.esperado) << c.nome;
    }
}

// Looks at the raw bytes instead of the parsed tree, since a parser would decode any consistent
// encoding and hide a wrong one.
TEST(MultiCTeEscrita, AcentosSaemEmUtf8) {
    SoapObject f = ficha();
    f.set(QStringLiteral("Tipo"), QStringLiteral("Poupança"));
    f.set(QStringLiteral("Nome"), QStringLiteral("Frigorífico São João"));
    const QByteArray req = requisicao(registroTeste(), QStringLiteral("Grava"), {SoapValue(f)});
    // The literal is split because a hex escape takes in every hex digit that follows: with the
    // "a" attached, \xa7a would be read as one escape too large for a char.
    EXPECT_TRUE(
        req.contains("Poupan\xc3\xa7"
                     "a"));
    // Split for the same reason, as "f" is a hex digit too. The \xa3 before "o" needs no split,
    // because "o" is not one.
    EXPECT_TRUE(
        req.contains("Frigor\xc3\xad"
                     "fico S\xc3\xa3o Jo\xc3\xa3o"));
    // An XML declaration is valid only at the very start of a document, hence startsWith and not
    // contains.
    EXPECT_TRUE(req.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

// Refusal comes when the request is written, not when the field is set: the set calls stand
// outside EXPECT_THROW and the try block, so an exception from them would fail the test.
TEST(MultiCTeEscrita, ValorQueNaoCabeNoCampoOuTipoAindaNaoTabeladoSaoRecusados) {
    SoapObject f = ficha();
    f.set(QStringLiteral("Tipo"), QStringLiteral("Poupanca")); // not the service's name
    EXPECT_THROW(fichaGravada(f), Exception);

    // Futuro is a declared field whose contract type has no entry in the registry. The message has
    // to name that type, so that whoever meets the error knows which table lacks it.
    SoapObject g = ficha();
    g.set(QStringLiteral("Futuro"), SoapObject(QStringLiteral("TabelaFreteCliente"), dataContract(ns::EmbFrete)));
    try {
        fichaGravada(g);
        FAIL() << "um tipo não registrado foi escrito";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(u"TabelaFreteCliente")) << e.message().toStdString();
    }
}

TEST(MultiCTeEscrita, ParametrosSaoEscritosSempreNoNamespaceDoServico) {
    // Simple parameters without value go out with their type's default or
    // nil as registered; lists of numbers carry "int" items.
    const QString t =
        arvore(requisicao(registroTeste(), QStringLiteral("Teste"),
                          {0, SoapValue(), SoapValue::list({101, 202}), QStringLiteral("Salario"),
                           SoapValue(QVariant(QByteArray("PDF\x01", 4))), SoapValue(QStringLiteral("12.3450"))}));
    // Arguments are matched by position: six values for seven parameters, and data, left without
    // one, goes out as nil. The four bytes P, D, F and 1 become UERGAQ== in base64, and the
    // decimal keeps its final zero. Unlike the fields of a contract, parameters without a value
    // are not left out.
    EXPECT_EQ(t, linhas({"Teste @svc", "  protocolo @svc = 0", "  Agrupador @svc nil", "  ProtocoloCargas @svc",
                         "    int @arr = 101", "    int @arr = 202", "  tipo @svc = Salario",
                         "  arquivo @svc = UERGAQ==", "  valor @svc = 12.3450", "  data @svc nil"}));
    // Without parameters the operation's own element is still written, empty, as it is what names
    // the call.
    EXPECT_EQ(arvore(requisicao(registroTeste(), QStringLiteral("SemParametros"), {})), linhas({"SemParametros @svc"}));
}

// What a reply gives back, field by field.
TEST(MultiCTeLeitura, CamposDaRespostaComoVieram) {
    // Desconhecido is not a field of Ficha and contains a Nome of its own. The reader must skip it
    // with its content, or the "x" would end up in Ficha's Nome.
    const QByteArray reply = resposta(QStringLiteral(
        "<GravaResponse xmlns=\"http://tempuri.org/\"><GravaResult "
        "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\""
        " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>200</a:CodigoMensagem>"
        "<a:Objeto xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\">"
        "<b:Ativo>false</b:Ativo><b:Conta i:nil=\"true\"/><b:Desconhecido><b:Nome>x</b:Nome></b:Desconhecido>"
        "<b:Itens xmlns:c=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"/>"
        "<b:Lista "
        "xmlns:c=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><c:int>4</c:int><c:int>5</c:int></"
        "b:Lista>"
        "<b:Nome></b:Nome><b:Peso>0.10</b:Peso><b:Tipo>Poupança</b:Tipo></a:Objeto>"
        "<a:Status>true</a:Status></GravaResult></GravaResponse>"));
    const SoapValue r = le(registroTeste(), QStringLiteral("Grava"), reply);
    const SoapObject& f = r.object().find(QStringLiteral("Objeto"))->object();
    // The list holds the fields found in the reply and no others. Obrigatorio is missing from it
    // and the read still succeeds: the mark obliges the writer, not the reader.
    EXPECT_EQ(f.fieldNames(), QStringList({"Ativo", "Conta", "Itens", "Lista", "Nome", "Peso", "Tipo"}));
    EXPECT_FALSE(f.has(QStringLiteral("Codigo"))); // absent: unassigned
    // A nil element counts as assigned without a value, so it is listed among the names above; an
    // absent element such as Codigo is not.
    EXPECT_TRUE(f.value(QStringLiteral("Conta")).isNil());
    EXPECT_TRUE(f.value(QStringLiteral("Itens")).items().empty());
    EXPECT_EQ(f.value(QStringLiteral("Lista")).items().size(), 2u);
    // Qt treats a null and an empty QString as equal, so this checks that the text is empty, not
    // which of the two it is.
    EXPECT_EQ(f.value(QStringLiteral("Nome")).toString(), QString());
    // Read back as text, the decimal still has both its decimal places.
    EXPECT_EQ(f.value(QStringLiteral("Peso")).toString(), QStringLiteral("0.10"));
    EXPECT_EQ(f.value(QStringLiteral("Tipo")).toString(), QStringLiteral("Poupança"));
}

// Reading is more lenient than writing: a name outside the enumeration throws in a request, but in
// a reply only that field is lost. Codigo, which stands before it, must still arrive as 3.
TEST(MultiCTeLeitura, NomeDeEnumeracaoDesconhecidoDeixaOCampoSemValor) {
    for (const char* nome : {"Poupanca", "Investimento", "", "nenhum"}) {
        const QByteArray reply = resposta(
            QStringLiteral(
                "<GravaResponse xmlns=\"http://tempuri.org/\"><GravaResult "
                "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                "<a:Objeto xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\">"
                "<b:Codigo>3</b:Codigo><b:Tipo>%1</b:Tipo></a:Objeto></GravaResult></GravaResponse>")
                .arg(QString::fromUtf8(nome)));
        const SoapValue r = le(registroTeste(), QStringLiteral("Grava"), reply);
        const SoapObject& f = r.object().find(QStringLiteral("Objeto"))->object();
        EXPECT_FALSE(f.has(QStringLiteral("Tipo"))) << nome; // never the first value
        EXPECT_EQ(f.value(QStringLiteral("Codigo")).toInt(), 3) << nome;
    }
}

// A reply without the result element and one with a nil result read the same, as a nil value and
// not as an exception. Callers therefore have to test isNil() before they ask for the envelope's
// object.
TEST(MultiCTeLeitura, ResultadoAusenteOuNilNaoDaEnvelope) {
    for (const char* corpo :
         {"<GravaResponse xmlns=\"http://tempuri.org/\"/>",
          "<GravaResponse xmlns=\"http://tempuri.org/\"><GravaResult xmlns:i=\"http://www.w3.org/2001/"
          "XMLSchema-instance\" i:nil=\"true\"/></GravaResponse>"})
        EXPECT_TRUE(le(registroTeste(), QStringLiteral("Grava"), resposta(QString::fromUtf8(corpo))).isNil()) << corpo;
}

// Compare Desconhecido above: an element that no contract declares is skipped, whereas a declared
// field of an unregistered type is an error, since dropping it would lose data the contract
// promises.
TEST(MultiCTeLeitura, TipoAindaNaoTabeladoFalhaNomeandoOTipo) {
    const QByteArray reply = resposta(QStringLiteral(
        "<GravaResponse xmlns=\"http://tempuri.org/\"><GravaResult "
        "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
        "<a:Objeto xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\">"
        "<b:Futuro><b:ValorFrete>7</b:ValorFrete></b:Futuro></a:Objeto></GravaResult></GravaResponse>"));
    try {
        (void)le(registroTeste(), QStringLiteral("Grava"), reply);
        FAIL() << "um tipo não registrado foi lido";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(u"TabelaFreteCliente")) << e.message().toStdString();
    }
}

// The nillable defaults of each side's rules and the marks that depart from them.
TEST(MultiCTeRegras, NillablePorTipoEConvencao) {
    // nillable says whether the element may go out as nil, opcional whether it may be left out
    // altogether. The two are independent.
    struct Caso {
        Campo campo;
        Convencao convencao;
        bool nillable, opcional;
    };
    // Decimal and DataHora are nillable under Servico and not under Proxy. A mark wins over the
    // convention in both directions, as its Nillable and NaoNillable rows show. Obrigatorio clears
    // optional without granting nillable, which is why an unassigned required Int32 has to be
    // written as 0.
    const Caso casos[] = {
        {{"a", Tipo::Decimal}, Convencao::Servico, true, true},
        {{"a", Tipo::Decimal}, Convencao::Proxy, false, true},
        {{"a", Tipo::DataHora}, Convencao::Servico, true, true},
        {{"a", Tipo::DataHora}, Convencao::Proxy, false, true},
        {{"a", Tipo::DataHora, nullptr, nullptr, Marca::Nillable}, Convencao::Proxy, true, true},
        {{"a", Tipo::Decimal, nullptr, nullptr, Marca::NaoNillable}, Convencao::Servico, false, true},
        {{"a", Tipo::Texto}, Convencao::Proxy, true, true},
        {{"a", Tipo::ListaTexto}, Convencao::Servico, true, true},
        {{"a", Tipo::Contrato, ns::EmbCarga, "X"}, Convencao::Proxy, true, true},
        {{"a", Tipo::Int32}, Convencao::Servico, false, true},
        {{"a", Tipo::Int32, nullptr, nullptr, Marca::Nillable}, Convencao::Servico, true, true},
        {{"a", Tipo::Booleano}, Convencao::Servico, false, true},
        {{"a", Tipo::Enum, ns::EmbEnumeradores, "E"}, Convencao::Servico, false, true},
        {{"a", Tipo::Variante}, Convencao::Servico, false, true},
        {{"a", Tipo::Int32, nullptr, nullptr, Marca::Obrigatorio}, Convencao::Servico, false, false},
    };
    for (const Caso& c : casos) {
        const auto f = campoSoap(c.campo, c.convencao);
        // The type and convention are printed as numbers to identify the failing row, as every
        // field in the table is called "a".
        EXPECT_EQ(f.nillable, c.nillable) << int(c.campo.tipo) << " " << int(c.convencao);
        EXPECT_EQ(f.optional, c.opcional) << int(c.campo.tipo);
    }
}

// kFicha declares Conta twice, once for both endpoints and once, with the trailing true, for CTe
// alone. The CT-e copy replaces the shared one whole: its list is just NumeroConta, not the fields
// of both merged.
TEST(MultiCTeRegras, CopiaPropriaDoEndpointSubstituiACompartilhada) {
    const auto campos = [](const SoapRegistry& r) {
        QStringList nomes;
        for (const auto& f : r.type({dataContract(ns::EmbPessoas), QStringLiteral("Conta")})->fields) nomes << f.name;
        return nomes;
    };
    EXPECT_EQ(campos(registroTeste(Cargas)), QStringList({"Agencia", "Titular"}));
    EXPECT_EQ(campos(registroTeste(CTe)), QStringList({"NumeroConta"}));
}

TEST(MultiCTeInterface, AsQuatroInterfacesComAcaoEstiloEVersao) {
    struct Caso {
        Endpoint endpoint;
        const char *interface, *acao, *servico, *porta;
    };
    const Caso casos[] = {
        {Cargas, "ICargas", "http://tempuri.org/ICargas/Teste", "Cargas", "BasicHttpBinding_ICargas"},
        {NFe, "INFe", "http://tempuri.org/INFe/Teste", "NFe", "BasicHttpBinding_INFe"},
        {CTe, "ICTe", "http://tempuri.org/ICTe/Teste", "CTe", "BasicHttpBinding_ICTe"},
        {MDFe, "IMDFe", "http://tempuri.org/IMDFe/Teste", "MDFe", "BasicHttpBinding_IMDFe"},
    };
    for (const Caso& c : casos) {
        // The names follow from the endpoint. For Cargas and the operation Teste, the action is
        // the service namespace, then ICargas, a slash and Teste; the port is the interface name
        // behind BasicHttpBinding_.
        const auto i = interfaceSoap(c.endpoint, kOperacoes);
        EXPECT_EQ(i.name, QString::fromUtf8(c.interface));
        EXPECT_EQ(i.ns, QStringLiteral("http://tempuri.org/"));
        EXPECT_EQ(i.encoding, QStringLiteral("utf-8"));
        EXPECT_EQ(i.style, net::soap::Style::Document);
        EXPECT_EQ(i.soapActionFor(*i.operation(QStringLiteral("Teste"))), QString::fromUtf8(c.acao));
        EXPECT_EQ(i.serviceName, QString::fromUtf8(c.servico));
        EXPECT_EQ(i.portName, QString::fromUtf8(c.porta));
        // The result element is named after the operation plus "Result". Being both nillable and
        // optional, it allows the two kinds of reply without an envelope that the reading tests
        // cover.
        const auto& result = *i.operation(QStringLiteral("Teste"))->result;
        EXPECT_EQ(result.name, QStringLiteral("TesteResult"));
        EXPECT_TRUE(result.nillable && result.optional);
        EXPECT_EQ(result.type.ns, QStringLiteral("http://schemas.datacontract.org/2004/07/SGT.WebService"));
        // This asks registro(), not the fixture's registry: the endpoint's regular registry must
        // find the interface under the same name.
        EXPECT_NE(registro(c.endpoint).interface(QString::fromUtf8(c.interface)), nullptr);
    }
}

namespace {

// A successful answer to Teste as the service would send it. Objeto is left out, which the
// envelope's contract allows.
const QByteArray kRespostaTeste =
    resposta(QStringLiteral("<TesteResponse xmlns=\"http://tempuri.org/\"><TesteResult "
                            "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
                            "<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>19/12/2026 21:40:07</a:DataRetorno>"
                            "<a:Mensagem>Sucesso</a:Mensagem><a:Status>true</a:Status></TesteResult></TesteResponse>"));

} // namespace

TEST(MultiCTeTransporte, ChamadaLevaAcaoTipoDeConteudoECorpo) {
    netdoubles::FakeService servico;
    servico.reply(QStringLiteral("POST"), QStringLiteral("/multicte/Cargas.svc"),
                  netdoubles::FakeReply::bytes(kRespostaTeste, "text/xml; charset=utf-8"));
    SoapClient cliente;
    // The fixture's registry has to be passed in, because Teste is an operation declared in this
    // test and not one of the service's.
    ProxyMultiCTe proxy = obtemProxy(Cargas, false, servico.baseUrl() + QStringLiteral("/multicte/Cargas.svc"),
                                     &cliente, &registroTeste());
    // Two of the seven parameters are given; the call completes the others in the same way as the
    // parameter test above.
    const SoapValue r = proxy.chama(QStringLiteral("Teste"), {4711, QStringLiteral("A-1")});
    EXPECT_EQ(r.object().value(QStringLiteral("CodigoMensagem")).toInt(), 200);
    EXPECT_EQ(r.object().value(QStringLiteral("Mensagem")).toString(), QStringLiteral("Sucesso"));
    const auto pedido = servico.lastRequest();
    // The double quotes belong to the header's value: SOAP 1.1 defines SOAPAction as a quoted URI.
    EXPECT_EQ(pedido.header("SOAPAction"), QByteArray("\"http://tempuri.org/ICargas/Teste\""));
    EXPECT_EQ(pedido.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    const auto call = netdoubles::readSoapCall(pedido);
    // This is the SOAP 1.1 envelope namespace, which goes together with text/xml. SOAP 1.2 uses
    // another namespace and another content type.
    EXPECT_EQ(call.document.documentElement().namespaceURI(),
              QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    EXPECT_EQ(call.operation.localName(), QStringLiteral("Teste"));
    EXPECT_EQ(netdoubles::childText(call.operation, QStringLiteral("protocolo")), QStringLiteral("4711"));
}

// Three failures that callers can tell apart: an answer carrying a fault gives SoapFault, a
// refused connection and a missing answer give NetError with different reasons. One client serves
// all three in turn, so a failed call must leave it fit to be bound again.
TEST(MultiCTeTransporte, FalhaSoapConexaoRecusadaEDemoraTerminamEmErro) {
    // Kept for the whole test so that the port stays reserved and goes on refusing; its number is
    // read only later.
    const netdoubles::RefusingPort fechada;
    netdoubles::FakeService servico;
    servico.reply(QStringLiteral("POST"), QStringLiteral("/Cargas.svc"),
                  netdoubles::soapFault(QStringLiteral("s:Client"), QStringLiteral("Token inválido")));
    servico.stall(QStringLiteral("POST"), QStringLiteral("/lento/Cargas.svc"));
    SoapClient cliente;
    {
        // The inner block ends this proxy before the same client is bound to the next address.
        ProxyMultiCTe proxy =
            obtemProxy(Cargas, false, servico.baseUrl() + QStringLiteral("/Cargas.svc"), &cliente, &registroTeste());
        try {
            proxy.chama(QStringLiteral("Teste"));
            FAIL() << "a falha SOAP passou";
        } catch (const net::SoapFault& f) {
            EXPECT_TRUE(f.message().contains(u"Token inválido"));
        }
    }
    const QString recusado = QStringLiteral("http://127.0.0.1:%1/Cargas.svc").arg(fechada.port());
    try {
        obtemProxy(Cargas, false, recusado, &cliente, &registroTeste()).chama(QStringLiteral("Teste"));
        FAIL() << "a conexão recusada passou";
    } catch (const net::NetError& e) {
        EXPECT_EQ(e.failure(), net::NetFailure::ConnectionRefused);
    }
    // Shortened just before the stalled path, so that the test ends in seconds; the two calls
    // above run with the client's own limits.
    cliente.http().setTimeouts(1000, 1500);
    try {
        obtemProxy(Cargas, false, servico.baseUrl() + QStringLiteral("/lento/Cargas.svc"), &cliente, &registroTeste())
            .chama(QStringLiteral("Teste"));
        FAIL() << "a resposta que não veio passou";
    } catch (const net::NetError& e) {
        EXPECT_EQ(e.failure(), net::NetFailure::Timeout);
    }
}

TEST(MultiCTeFabricas, ModoEnderecoEModoDescricao) {
    SoapClient cliente;
    {
        // The proxy works on the very client passed in, not on a copy, so address, interface and
        // mode can be read from cliente directly.
        ProxyMultiCTe p = GetICTe(false, QStringLiteral("https://tms.exemplo/CTe.svc"), &cliente);
        EXPECT_EQ(&p.cliente(), &cliente);
        EXPECT_EQ(cliente.url(), QStringLiteral("https://tms.exemplo/CTe.svc"));
        EXPECT_EQ(cliente.interfaceInfo().name, QStringLiteral("ICTe"));
        EXPECT_FALSE(cliente.usesWsdl());
    }
    EXPECT_TRUE(cliente.isBound()); // a client passed in outlives the proxy

    netdoubles::FakeService servico;
    // The same client moves from address mode to description mode; binding it again must replace
    // the earlier ICTe settings. The service and port names tell which entry of the description is
    // meant.
    ProxyMultiCTe w = GetINFe(true, servico.baseUrl() + QStringLiteral("/NFe.svc?wsdl"), &cliente);
    EXPECT_TRUE(cliente.usesWsdl());
    EXPECT_EQ(cliente.wsdlLocation(), servico.baseUrl() + QStringLiteral("/NFe.svc?wsdl"));
    EXPECT_EQ(cliente.wsdlService(), QStringLiteral("NFe"));
    EXPECT_EQ(cliente.wsdlPort(), QStringLiteral("BasicHttpBinding_INFe"));
    // The call is expected to throw before anything is sent: the request count below stays at 0,
    // so not even the description is fetched.
    EXPECT_THROW(w.chama(QStringLiteral("Teste")), Exception);
    EXPECT_EQ(servico.requestCount(), 0);

    // Without a client argument the proxy provides its own, reachable through cliente(). Creating
    // it does not call the service, so nothing needs to listen at this address.
    ProxyMultiCTe proprio = GetIMDFe(false, QStringLiteral("http://127.0.0.1:1/MDFe.svc"));
    EXPECT_EQ(proprio.cliente().url(), QStringLiteral("http://127.0.0.1:1/MDFe.svc"));
    EXPECT_EQ(proprio.cliente().interfaceInfo().name, QStringLiteral("IMDFe"));
}

TEST(MultiCTeFabricas, EnderecoVazioTomaOPadraoDaInstalacao) {
    // Cleared first, so that a value set on the machine running the tests does not decide the
    // result. Without any address the proxy can still be created; it is the call that throws.
    qunsetenv("ZELTA_MULTICTE_CARGAS_URL");
    ProxyMultiCTe semPadrao = GetICargas(false, {});
    EXPECT_TRUE(semPadrao.cliente().url().isEmpty());
    EXPECT_THROW(semPadrao.chama(QStringLiteral("Qualquer")), Exception);

    // The environment is read whenever a proxy is obtained, not once per process: the proxy above
    // found no address, the ones below find these. The first argument picks the variable, _URL for
    // false and _WSDL for true.
    qputenv("ZELTA_MULTICTE_CARGAS_URL", "https://tms.exemplo/Cargas.svc");
    qputenv("ZELTA_MULTICTE_CARGAS_WSDL", "https://tms.exemplo/Cargas.svc?wsdl");
    EXPECT_EQ(GetICargas(false, {}).cliente().url(), QStringLiteral("https://tms.exemplo/Cargas.svc"));
    EXPECT_EQ(GetICargas(true, {}).cliente().wsdlLocation(), QStringLiteral("https://tms.exemplo/Cargas.svc?wsdl"));
    // Environment variables belong to the whole process, so they are removed again for the tests
    // that run later.
    qunsetenv("ZELTA_MULTICTE_CARGAS_URL");
    qunsetenv("ZELTA_MULTICTE_CARGAS_WSDL");
}

// An empty registry has no ICargas, so the binding must fail. It has to fail before it touches the
// client, which keeps the ICTe interface and address from its earlier binding.
TEST(MultiCTeFabricas, ClienteQueNaoTomaAInterfaceFicaComoEstava) {
    SoapRegistry vazio;
    SoapClient cliente;
    (void)GetICTe(false, QStringLiteral("http://127.0.0.1:1/CTe.svc"), &cliente);
    EXPECT_THROW(obtemProxy(Cargas, false, QStringLiteral("http://127.0.0.1:1/Cargas.svc"), &cliente, &vazio),
                 Exception);
    EXPECT_EQ(cliente.interfaceInfo().name, QStringLiteral("ICTe"));
    EXPECT_EQ(cliente.url(), QStringLiteral("http://127.0.0.1:1/CTe.svc"));
    // With no client passed in, the same failure must still reach the caller and not yield a proxy
    // without an interface.
    EXPECT_THROW(obtemProxy(Cargas, false, QStringLiteral("http://127.0.0.1:1/Cargas.svc"), nullptr, &vazio),
                 Exception);
}
