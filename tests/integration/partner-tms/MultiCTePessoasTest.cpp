// People and places: persons, companies, branches and addresses on the wire.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/core/Exception.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapRegistry;
using net::soap::SoapValue;
using net::soap::TypeKey;

// Fields that look alike keep the types the service gives them.
TEST(MultiCTePessoas, CamposParecidosGuardamSeusTipos) {
    struct Caso {
        const char *ns, *contrato, *campo, *tipo;
    };
    // Latitude and Codigo change type with the contract: Codigo is a string on Pessoa, a double on
    // Cliente and an int on Localidade and Motorista. The PortadorConta row pins a cycle, since a
    // Pessoa holds DadosBancarios whose holder is again a Pessoa; the next test writes such a
    // nesting.
    const Caso casos[] = {
        {ns::EmbLocalidade, "Endereco", "Latitude", "string"},
        {ns::Raiz, "Cliente", "Latitude", "double"},
        {ns::EmbPessoas, "Pessoa", "Codigo", "string"},
        {ns::Raiz, "Cliente", "Codigo", "double"},
        {ns::Raiz, "Localidade", "Codigo", "int"},
        {ns::Raiz, "Motorista", "Codigo", "int"},
        {ns::EmbPessoas, "DadosBancarios", "PortadorConta", "Pessoa"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(Cargas, c.ns, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
}

TEST(MultiCTePessoas, PessoaComEnderecoEContaDoPortadorAninhada) {
    // The city belongs to the root namespace while the address around it does not, so the expected
    // tree changes namespace below Cidade: the Cidade element is in Embarcador.Localidade, its
    // IBGE and SiglaUF are in the root.
    SoapObject cidade = contrato(ns::Raiz, "Localidade");
    cidade.set(QStringLiteral("IBGE"), 5107925).set(QStringLiteral("SiglaUF"), QStringLiteral("MT"));
    SoapObject endereco = contrato(ns::EmbLocalidade, "Endereco");
    endereco.set(QStringLiteral("Cidade"), cidade)
        .set(QStringLiteral("Logradouro"), QStringLiteral("Rodovia BR-163, km 12"));
    // The chain is person, bank data, holder, holder's bank data. It ends because the innermost
    // bank data has no PortadorConta; the writer has to follow the values that are set, not the
    // types, or the cycle would never end.
    SoapObject contaDoPortador = contrato(ns::EmbPessoas, "DadosBancarios");
    contaDoPortador.set(QStringLiteral("TipoContaBanco"), QStringLiteral("Poupança"));
    SoapObject portador = contrato(ns::EmbPessoas, "Pessoa");
    portador.set(QStringLiteral("DadosBancarios"), contaDoPortador);
    SoapObject conta = contrato(ns::EmbPessoas, "DadosBancarios");
    conta.set(QStringLiteral("Agencia"), QStringLiteral("3069")).set(QStringLiteral("PortadorConta"), portador);
    SoapObject pessoa = contrato(ns::EmbPessoas, "Pessoa");
    // The calls to set are again out of wire order: TipoPessoa is first here and last in the
    // output. ClienteExterior is set to false and must still be written, because a false that was
    // set is not the same as a field left unset.
    pessoa.set(QStringLiteral("TipoPessoa"), QStringLiteral("Fisica"))
        .set(QStringLiteral("ClienteExterior"), false)
        .set(QStringLiteral("Endereco"), endereco)
        .set(QStringLiteral("DadosBancarios"), conta)
        .set(QStringLiteral("ExigirNumeroNumeroReferenciaCliente"), true)
        .set(QStringLiteral("ParametroRateioFormulaExclusivo"), QStringLiteral("porNotaFiscal"))
        .set(QStringLiteral("CPFCNPJ"), QStringLiteral("52998224725"));
    // The order is by character code, not by dictionary: CPFCNPJ comes before ClienteExterior
    // because capital P sorts before small l. A comparison that ignores case would swap the two.
    EXPECT_EQ(gravado("GravaPessoa", pessoa),
              linhas({"GravaPessoa @svc", "  pessoa @svc", "    CPFCNPJ @Embarcador.Pessoas = 52998224725",
                      "    ClienteExterior @Embarcador.Pessoas = false", "    DadosBancarios @Embarcador.Pessoas",
                      "      Agencia @Embarcador.Pessoas = 3069", "      PortadorConta @Embarcador.Pessoas",
                      "        DadosBancarios @Embarcador.Pessoas",
                      "          TipoContaBanco @Embarcador.Pessoas = Poupança", "    Endereco @Embarcador.Pessoas",
                      "      Cidade @Embarcador.Localidade", "        IBGE @(raiz) = 5107925",
                      "        SiglaUF @(raiz) = MT", "      Logradouro @Embarcador.Localidade = Rodovia BR-163, km 12",
                      "    ExigirNumeroNumeroReferenciaCliente @Embarcador.Pessoas = true",
                      "    ParametroRateioFormulaExclusivo @Embarcador.Pessoas = porNotaFiscal",
                      "    TipoPessoa @Embarcador.Pessoas = Fisica"}));
    // A contract with nothing set gives an empty pessoa element; no field is filled in with a
    // default.
    EXPECT_EQ(gravado("GravaPessoa", contrato(ns::EmbPessoas, "Pessoa")),
              linhas({"GravaPessoa @svc", "  pessoa @svc"}));
}

TEST(MultiCTePessoas, ClienteComCidadesSemTipo) {
    SoapObject cliente = contrato(ns::Raiz, "Cliente");
    // Cidades has no declared item type, so one list may mix an int and a string. Each item is
    // written as anyType and has to carry its own type.
    cliente.set(QStringLiteral("Cidades"), SoapValue::list({5107925, QStringLiteral("Sinop")}))
        .set(QStringLiteral("Latitude"), -11.8642);
    // The raw request is kept because the tree lines show names, namespaces and values but not the
    // type attributes checked below.
    const QByteArray req = requisicao(registroContratos(), QStringLiteral("GravaCliente"), {cliente});
    EXPECT_EQ(arvore(req),
              linhas({"GravaCliente @svc", "  cliente @svc", "    Cidades @(raiz)", "      anyType @arr = 5107925",
                      "      anyType @arr = Sinop", "    Latitude @(raiz) = -11.8642"}));
    EXPECT_TRUE(req.contains("xsi:type=\"xsd:int\"")) << req.constData();
    EXPECT_TRUE(req.contains("xsi:type=\"xsd:string\"")) << req.constData();
}

TEST(MultiCTePessoas, DuasEmpresasEDuasFiliaisPorNamespace) {
    // Returns the field names in table order from the Cargas registry. The contract must exist
    // there, since type returns null for an unknown key and the result is dereferenced at once.
    const auto campos = [](const char* clr, const char* nome) {
        QStringList l;
        for (const auto& f : registro(Cargas).type({dataContract(clr), QString::fromUtf8(nome)})->fields) l << f.name;
        return l;
    };
    // Two contracts named Empresa differ in the spelling of one field: InscricaoST here,
    // Inscricao_ST in the root namespace. Merging them by name would send or accept the wrong
    // element.
    EXPECT_TRUE(campos(ns::EmbPessoas, "Empresa").contains(QStringLiteral("InscricaoST")));
    EXPECT_FALSE(campos(ns::EmbPessoas, "Empresa").contains(QStringLiteral("Inscricao_ST")));
    EXPECT_TRUE(campos(ns::Raiz, "Empresa").contains(QStringLiteral("Inscricao_ST")));
    // Comparing the whole list pins both the set of fields and their order. The other Filial
    // begins with Ativo, which this one does not have.
    EXPECT_EQ(campos(ns::Raiz, "Filial"), QStringList({"CNPJ", "Codigo", "NomeFantasia", "RazaoSocial"}));
    EXPECT_EQ(campos(ns::EmbFilial, "Filial").first(), QStringLiteral("Ativo"));
    // Only the endpoints that declare a contract know it.
    EXPECT_EQ(registro(CTe).type({dataContract(ns::Raiz), QStringLiteral("Cliente")}), nullptr);
    // CTe knows Motorista but not Cliente, both from the root namespace, so registration is
    // decided per contract and not per namespace.
    EXPECT_NE(registro(CTe).type({dataContract(ns::Raiz), QStringLiteral("Motorista")}), nullptr);
    EXPECT_EQ(registro(NFe).type({dataContract(ns::Raiz), QStringLiteral("Motorista")}), nullptr);
    EXPECT_EQ(registro(MDFe).type({dataContract(ns::Raiz), QStringLiteral("Cliente")}), nullptr);
}

// A carrier read from a pre-load: its certificate's date-times in schema
// notation (seven-digit fractions as the service writes them) and its
// account holder nested below its bank data.
TEST(MultiCTePessoas, TransportadorLidoComCertificadoEPortador) {
    // The reply holds both spellings of the registration field, a nil Ativo and a holder nested in
    // the bank data. Only the spelling declared by this Empresa may survive decoding.
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto "
        "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\" "
        "xmlns:p=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas\">"
        "<b:Transportador><p:Ativo i:nil=\"true\"/><p:Certificado><p:DataFim>2027-03-31T23:59:59</p:DataFim>"
        "<p:DataInicio>2026-04-01T08:30:00.1234567-03:00</p:DataInicio></"
        "p:Certificado><p:DadosBancarios><p:PortadorConta>"
        "<p:DadosBancarios><p:TipoContaBanco>Poupança</p:TipoContaBanco></p:DadosBancarios><p:RazaoSocial>Transportes "
        "Araguaia Ltda</p:RazaoSocial></p:PortadorConta></p:DadosBancarios><p:Inscricao_ST>123</p:Inscricao_ST>"
        "<p:InscricaoST>0012345</p:InscricaoST></b:Transportador></a:Objeto>");
    const auto r =
        Retorno::de(le(registroContratos(), QStringLiteral("BuscarPreCarga"), respostaDe("BuscarPreCarga", conteudo)));
    ASSERT_TRUE(r && r->objetoContrato());
    // The value is kept in a local because the next line binds a reference into it; a reference
    // into a temporary would dangle. The certificate and bank data below are held for the same
    // reason.
    const SoapValue transportador = r->objetoContrato()->value(QStringLiteral("Transportador"));
    const SoapObject& t = transportador.object();
    // The element is called Transportador and carries no type attribute, so the name Empresa can
    // only come from the registered type of the field.
    EXPECT_EQ(t.typeName(), QStringLiteral("Empresa"));
    EXPECT_EQ(t.typeNamespace(), dataContract(ns::EmbPessoas));
    // Nil and absent are different states: a nil element is present according to has, and its
    // value reports isNil.
    EXPECT_TRUE(t.has(QStringLiteral("Ativo")) && t.value(QStringLiteral("Ativo")).isNil());
    // The number stays text, which keeps its two leading zeros.
    EXPECT_EQ(t.value(QStringLiteral("InscricaoST")).toString(), QStringLiteral("0012345"));
    EXPECT_FALSE(t.has(QStringLiteral("Inscricao_ST"))); // the root namespace's company has it, not this one
    const SoapValue certificado = t.value(QStringLiteral("Certificado"));
    const QDateTime inicio = certificado.object().value(QStringLiteral("DataInicio")).scalar().toDateTime();
    // The seven-digit fraction .1234567 is cut to 123 milliseconds, and -03:00 becomes an offset
    // of -10800 seconds, so the instant is 11:30:00.123 UTC.
    EXPECT_EQ(inicio, QDateTime(QDate(2026, 4, 1), QTime(8, 30, 0, 123), Qt::OffsetFromUTC, -3 * 3600));
    const SoapValue conta = t.value(QStringLiteral("DadosBancarios"));
    const SoapValue portador = conta.object().value(QStringLiteral("PortadorConta"));
    EXPECT_EQ(portador.object().typeName(), QStringLiteral("Pessoa"));
    // One level further down, the holder's own bank data must be decoded as well, with its
    // accented text intact.
    EXPECT_EQ(portador.object()
                  .value(QStringLiteral("DadosBancarios"))
                  .object()
                  .value(QStringLiteral("TipoContaBanco"))
                  .toString(),
              QStringLiteral("Poupança"));
}
