// The MDF-e endpoint's message types on the wire: its own copies of the
// shared types, the nillable marks, the service's spellings and value names,
// and manifests and vehicles read as the service writes them.
#include "integration/partner-proxies/WSMDFe.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapRegistry;
using net::soap::SoapValue;
using net::soap::TypeKey;
using net::soap::TypeKind;

namespace {

const SoapRegistry& mdfe() { return registro(MDFe); }

const net::soap::TypeInfo& tipo(const char* clr, const char* nome) {
    const auto* t = mdfe().type({dataContract(clr), QString::fromUtf8(nome)});
    if (!t) throw std::runtime_error(std::string("tipo ausente: ") + nome);
    return *t;
}

QStringList campos(const char* clr, const char* nome) {
    QStringList l;
    for (const auto& f : tipo(clr, nome).fields) l << f.name;
    return l;
}

const net::soap::FieldInfo& campo(const char* clr, const char* nome, const char* c) {
    for (const auto& f : tipo(clr, nome).fields)
        if (f.name == QString::fromUtf8(c)) return f;
    throw std::runtime_error(std::string("campo ausente: ") + c);
}

SoapObject objeto(const char* clr, const char* nome) { return SoapObject(QString::fromUtf8(nome), dataContract(clr)); }

// A test operation sending a manifest request on the MDF-e endpoint.
const Operacao kGrava{"Grava", "RetornoOfboolean", {{"mdfeManual", Tipo::Contrato, ns::WsMDFe, "MDFeManual"}}};

} // namespace

// Every type of the unit is in its endpoint's registry under its XML name and
// namespace, with its class names; nothing of another endpoint is.
TEST(MDFeContratos, RegistroProprioDoEndpoint) {
    const GrupoContratos& g = grupoMDFe();
    EXPECT_EQ(g.contratos.size(), 47u);
    EXPECT_EQ(g.enumeracoes.size(), 32u);
    EXPECT_EQ(g.listas.size(), 14u);
    for (const Contrato& c : g.contratos) {
        const auto* t = mdfe().type({dataContract(c.ns), QString::fromUtf8(c.nome)});
        ASSERT_NE(t, nullptr) << c.nome;
        EXPECT_EQ(size_t(t->fields.size()), c.campos.size()) << c.nome;
        for (const char* cls : c.classes) {
            const auto* porClasse = mdfe().typeByName(QString::fromUtf8(cls));
            ASSERT_NE(porClasse, nullptr) << cls;
            EXPECT_EQ(porClasse->key(), t->key()) << cls;
        }
    }
    for (const Enumeracao& e : g.enumeracoes) {
        const auto* t = mdfe().type({dataContract(e.ns), QString::fromUtf8(e.nome)});
        ASSERT_NE(t, nullptr) << e.nome;
        EXPECT_EQ(t->kind, TypeKind::Enumeration);
        EXPECT_EQ(size_t(t->enumValues.size()), e.valores.size()) << e.nome;
    }
    struct Lista {
        const char* ns;
        const char* nome;
        const char* item;
    };
    const Lista listas[] = {
        {ns::MDFeRaiz, "ArrayOfValePedagio", "ValePedagio"},
        {ns::EmbFrota, "ArrayOfVeiculo", "Veiculo"},
        {ns::WsMDFe, "ArrayOfMDFe", "MDFe"},
        {ns::EmbCarga, "ArrayOfTerminalPorto", "TerminalPorto"},
        {ns::EmbPessoas, "ArrayOfDadosBancarios", "DadosBancarios"},
        {ns::EmbCarga, "ArrayOfMotorista", "Motorista"},
    };
    for (const Lista& l : listas) {
        const auto& t = tipo(l.ns, l.nome);
        EXPECT_EQ(t.kind, TypeKind::List) << l.nome;
        EXPECT_EQ(t.itemType, (TypeKey{dataContract(l.ns), QString::fromUtf8(l.item)})) << l.nome;
    }
    EXPECT_NE(mdfe().type({kArraysNs, QStringLiteral("ArrayOfstring")}), nullptr);
    EXPECT_NE(mdfe().type({kArraysNs, QStringLiteral("ArrayOfint")}), nullptr);
    // Self-contained: the other endpoints' contracts are not here, and the
    // unit's own are not theirs.
    EXPECT_EQ(mdfe().type({dataContract(ns::WsCarga), QStringLiteral("Protocolos")}), nullptr);
    EXPECT_EQ(mdfe().type({dataContract(ns::Raiz), QStringLiteral("Cliente")}), nullptr);
    EXPECT_EQ(mdfe().type({dataContract(ns::EmbEnumeradores), QStringLiteral("SituacaoCarga")}), nullptr);
    for (const Endpoint e : {Cargas, NFe, CTe}) {
        EXPECT_EQ(registro(e).type({dataContract(ns::WsMDFe), QStringLiteral("MDFe")}), nullptr);
        EXPECT_EQ(registro(e).type({dataContract(ns::EmbEnumeradores), QStringLiteral("TipoModalMDFe")}), nullptr);
    }
    // The toll voucher and its kind of purchase the NF-e endpoint declares as
    // well, as a row of the shared tables; the Cargas and CT-e endpoints do not.
    for (const Endpoint e : {Cargas, CTe}) {
        EXPECT_EQ(registro(e).type({dataContract(ns::Enumeradores), QStringLiteral("TipoCompraValePedagio")}), nullptr);
        EXPECT_EQ(registro(e).type({dataContract(ns::MDFeRaiz), QStringLiteral("ValePedagio")}), nullptr);
    }
    const auto* valeNFe = registro(NFe).type({dataContract(ns::MDFeRaiz), QStringLiteral("ValePedagio")});
    ASSERT_NE(valeNFe, nullptr);
    EXPECT_NE(registro(NFe).type({dataContract(ns::Enumeradores), QStringLiteral("TipoCompraValePedagio")}), nullptr);
}

// The nineteen value properties marked nillable, and the general rule for
// the rest: texts, lists and nested contracts nillable; numbers, Booleans,
// enumerations, decimals and date-times not.
TEST(MDFeContratos, DezenoveValoresNillable) {
    const QSet<QString> esperados = {
        "Veiculo.PossuiTagValePedagio",
        "Veiculo.TipoTagValePedagio",
        "DivisaoCapacidadeModeloVeicular.Coluna",
        "DivisaoCapacidadeModeloVeicular.Piso",
        "Motorista.Ativo",
        "Motorista.Escolaridade",
        "Motorista.EstadoCivil",
        "Motorista.OrgaoEmissorRG",
        "ValePedagio.TipoCompra",
        "Porto.DiasAntesDoPodParaEnvioDaDocumentacao",
        "Dominio.ObjetosDeValor:Empresa.OptanteSimplesNacional",
        "Dominio.ObjetosDeValor.Embarcador.Pessoas:Empresa.Ativo",
        "Pessoa.ExigeAgendamento",
        "Pessoa.GerarCIOT",
        "Pessoa.IndicadorIE",
        "Pessoa.NaoEObrigatorioInformarNfeNaColeta",
        "Pessoa.NaoExigePreenchimentoDeChecklistEntrega",
        "Pessoa.TipoFavorecidoCIOT",
        "Pessoa.TipoPagamentoCIOT",
    };
    QSet<QString> nillables;
    for (const Contrato& c : grupoMDFe().contratos) {
        const auto& t = tipo(c.ns, c.nome);
        QString nome = QString::fromUtf8(c.nome);
        if (nome == u"Empresa") nome = QString::fromUtf8(c.ns) + u':' + nome;
        for (const auto& f : t.fields) {
            const bool valor = !f.list && (f.type.isBuiltIn() ? f.type != net::soap::xsd::String
                                                              : mdfe().type(f.type)->kind == TypeKind::Enumeration);
            if (!valor) {
                EXPECT_TRUE(f.nillable) << c.nome << "." << f.name.toStdString();
                continue;
            }
            if (f.nillable) nillables.insert(nome + u'.' + f.name);
        }
        for (const auto& f : t.fields) EXPECT_TRUE(f.optional) << c.nome << "." << f.name.toStdString();
    }
    const auto texto = [](const QSet<QString>& s) {
        QStringList l(s.begin(), s.end());
        l.sort();
        return l.join(u' ').toStdString();
    };
    EXPECT_EQ(nillables.size(), 19);
    EXPECT_EQ(texto(nillables), texto(esperados));
    EXPECT_FALSE(campo(ns::WsMDFe, "MDFe", "DataAutorizacao").nillable);
    EXPECT_FALSE(campo(ns::MDFeRaiz, "ValePedagio", "ValorValePedagio").nillable);
    EXPECT_FALSE(campo(ns::EmbPessoas, "Certificado", "DataFim").nillable);
}

// Empresa twice, and the service's own spellings.
TEST(MDFeContratos, DuasEmpresasEAsGrafiasDoServico) {
    EXPECT_EQ(campos(ns::Raiz, "Empresa").size(), 37);
    EXPECT_EQ(campos(ns::EmbPessoas, "Empresa").size(), 19);
    EXPECT_TRUE(campos(ns::Raiz, "Empresa").contains(QStringLiteral("Inscricao_ST")));
    EXPECT_FALSE(campos(ns::Raiz, "Empresa").contains(QStringLiteral("InscricaoST")));
    EXPECT_TRUE(campos(ns::EmbPessoas, "Empresa").contains(QStringLiteral("InscricaoST")));
    struct Caso {
        const char* classe;
        const char* ns;
    };
    for (const Caso& c : {Caso{"Empresa3", ns::Raiz}, Caso{"Empresa", ns::Raiz}, Caso{"Empresa4", ns::EmbPessoas},
                          Caso{"Empresa2", ns::EmbPessoas}}) {
        const auto* t = mdfe().typeByName(QString::fromUtf8(c.classe));
        ASSERT_NE(t, nullptr) << c.classe;
        EXPECT_EQ(t->key(), (TypeKey{dataContract(c.ns), QStringLiteral("Empresa")})) << c.classe;
    }
    // Who holds which company.
    EXPECT_EQ(campo(ns::WsMDFe, "MDFeAquaviario", "TransportadoraEmitente").type.ns, dataContract(ns::Raiz));
    for (const auto& [clr, nome, c] :
         {std::tuple{ns::WsMDFe, "MDFe", "TransportadoraEmitente"},
          std::tuple{ns::EmbFrota, "Proprietario", "TransportadorTerceiro"},
          std::tuple{ns::EmbFrota, "Veiculo", "Transportador"}, std::tuple{ns::EmbCarga, "Motorista", "Transportador"},
          std::tuple{ns::EmbCarga, "Porto", "Empresa"}})
        EXPECT_EQ(campo(clr, nome, c).type, (TypeKey{dataContract(ns::EmbPessoas), QStringLiteral("Empresa")})) << nome;

    EXPECT_TRUE(campos(ns::EmbFrota, "Equipamento").contains(QStringLiteral("Renavan")));
    EXPECT_TRUE(campos(ns::EmbFrota, "Veiculo").contains(QStringLiteral("Renavam")));
    EXPECT_TRUE(campos(ns::EmbFrota, "Veiculo").contains(QStringLiteral("RNTC")));
    EXPECT_TRUE(campos(ns::EmbPessoas, "Pessoa").contains(QStringLiteral("RNTRC")));
    EXPECT_EQ(campos(ns::EmbCarga, "Motorista").last(), QStringLiteral("tipoMotorista"));
    EXPECT_EQ(campos(ns::WsMDFe, "ProtocoloMDFeManual"), QStringList{QStringLiteral("protocoloMDFeManual")});
    // Item names of the lists, both terminal lists and the trailers.
    struct Item {
        const char *clr, *tipo, *campo, *item, *itemNs;
    };
    const Item itens[] = {
        {ns::WsMDFe, "MDFeAquaviario", "TerminaisOrigem", "TerminalPorto", ns::EmbCarga},
        {ns::WsMDFe, "MDFeAquaviario", "TerminaisDestino", "TerminalPorto", ns::EmbCarga},
        {ns::EmbFrota, "Veiculo", "Reboques", "Veiculo", ns::EmbFrota},
        {ns::Sgt, "PaginacaoOfMDFeUBGeyIFJ", "Itens", "MDFe", ns::WsMDFe},
        {ns::WsMDFe, "MDFeManual", "ListaValePedagio", "ValePedagio", ns::MDFeRaiz},
    };
    for (const Item& i : itens) {
        const auto& f = campo(i.clr, i.tipo, i.campo);
        EXPECT_TRUE(f.list) << i.campo;
        EXPECT_EQ(f.itemName, QString::fromUtf8(i.item)) << i.campo;
        EXPECT_EQ(f.itemNamespace.value_or(QString()), dataContract(i.itemNs)) << i.campo;
    }
    const auto& chaves = campo(ns::WsMDFe, "MDFe", "ChavesDeCTe");
    EXPECT_EQ(chaves.itemName, QStringLiteral("string"));
    EXPECT_EQ(chaves.itemNamespace.value_or(QString()), kArraysNs);
    EXPECT_EQ(campo(ns::WsMDFe, "MDFe", "ProtocolosDeCTe").itemName, QStringLiteral("int"));
}

// Value names exactly as the service writes them, at their ordinals.
TEST(MDFeContratos, NomesDosValoresComoEscritos) {
    struct Caso {
        const char *clr, *nome;
        int ordinal;
        const char* valor;
    };
    const Caso casos[] = {
        {ns::EmbEnumeradores, "TipoContaBanco", 2, "Poupança"},
        {ns::EmbEnumeradores, "TipoEmbarcacao", 50, "LançamentoDeLinhas"},
        {ns::EmbEnumeradores, "TipoEmbarcacao", 55, "Psv"},
        {ns::EmbEnumeradores, "ParametroRateioFormula", 0, "todos"},
        {ns::EmbEnumeradores, "ParametroRateioFormula", 4, "ValorMercadoria"},
        {ns::EmbEnumeradores, "TipoPropostaMultimodal", 5, "TakePayFeeder"},
        {ns::EmbEnumeradores, "TipoPropostaMultimodal", 6, "TAkePayCabotagem"},
        {ns::EmbEnumeradores, "TipoCobrancaMultimodal", 3, "CTeRodoviario"},
        {ns::EmbEnumeradores, "TipoCobrancaMultimodal", 5, "CTEAquaviario"},
        {ns::Enumeradores, "StatusMDFe", 0, "Todos"},
        {ns::Enumeradores, "StatusMDFe", 12, "EventoInclusaoMotoristaEnviado"},
        {ns::Enumeradores, "TipoCompraValePedagio", 0, "Nenhum"},
        {ns::Enumerador, "OrgaoEmissorRG", 16, "SEJUSP"},
        {ns::Enumeradores, "UnidadeMedida", 6, "M3_ST"},
    };
    for (const Caso& c : casos) {
        const auto& t = tipo(c.clr, c.nome);
        ASSERT_GT(t.enumValues.size(), c.ordinal) << c.nome;
        EXPECT_EQ(t.enumValues[c.ordinal], QString::fromUtf8(c.valor)) << c.nome;
    }
    EXPECT_EQ(tipo(ns::EmbEnumeradores, "TipoEmbarcacao").enumValues.size(), 56);
    EXPECT_EQ(tipo(ns::Enumeradores, "StatusMDFe").enumValues.size(), 13);
}

// A manifest request with a tractor and two trailers, a driver paid into a
// savings account and a toll voucher bought with no means at all: the
// voucher's kind is written although it is the first value, because it was
// set; what was never set is absent.
TEST(MDFeContratos, PedidoDeEmissaoComVeiculoEReboques) {
    SoapObject ciot = objeto(ns::MDFeRaiz, "CIOT");
    ciot.set(QStringLiteral("CNPJCPFResponsavel"), QStringLiteral("12345678000190"))
        .set(QStringLiteral("Numero"), QStringLiteral("123456789012"));
    SoapObject vale = objeto(ns::MDFeRaiz, "ValePedagio");
    vale.set(QStringLiteral("ValorValePedagio"), SoapValue(core::Decimal::parse(QStringLiteral("187.35")).toVariant()))
        .set(QStringLiteral("TipoCompra"), QStringLiteral("Nenhum"))
        .set(QStringLiteral("NumeroComprovante"), QStringLiteral("7712300458"))
        .set(QStringLiteral("CNPJFornecedor"), QStringLiteral("04088208000165"));
    SoapObject banco = objeto(ns::EmbPessoas, "DadosBancarios");
    banco.set(QStringLiteral("TipoContaBanco"), QStringLiteral("Poupança")).set(QStringLiteral("Agencia"), "0417");
    SoapObject motorista = objeto(ns::EmbCarga, "Motorista");
    motorista.set(QStringLiteral("tipoMotorista"), QStringLiteral("Terceiro"))
        .set(QStringLiteral("Nome"), QStringLiteral("Valdir Antunes"))
        .set(QStringLiteral("DadosBancarios"), banco)
        .set(QStringLiteral("CPF"), QStringLiteral("52998224725"));
    const auto reboque = [](const char* placa, int ordem) {
        SoapObject r = objeto(ns::EmbFrota, "Veiculo");
        r.set(QStringLiteral("TipoVeiculo"), QStringLiteral("Reboque"))
            .set(QStringLiteral("Placa"), QString::fromLatin1(placa))
            .set(QStringLiteral("OrdemReboque"), ordem);
        return r;
    };
    SoapObject veiculo = objeto(ns::EmbFrota, "Veiculo");
    veiculo.set(QStringLiteral("TipoVeiculo"), QStringLiteral("Tracao"))
        .set(QStringLiteral("Renavam"), QStringLiteral("01234567890"))
        .set(QStringLiteral("Reboques"), SoapValue::list({reboque("QTR4A81", 1), reboque("QTR4A82", 2)}))
        .set(QStringLiteral("RNTC"), QStringLiteral("04417263"))
        .set(QStringLiteral("PossuiTagValePedagio"), false)
        .set(QStringLiteral("Placa"), QStringLiteral("BRA2E19"));
    SoapObject manual = objeto(ns::WsMDFe, "MDFeManual");
    manual.set(QStringLiteral("Veiculo"), veiculo)
        .set(QStringLiteral("ProtocolosDasCargas"), SoapValue::list({731904, 731911}))
        .set(QStringLiteral("Motoristas"), SoapValue::list({motorista}))
        .set(QStringLiteral("ListaValePedagio"), SoapValue::list({vale}))
        .set(QStringLiteral("ListaCIOT"), SoapValue::list({ciot}));
    EXPECT_EQ(gravadoEm(MDFe, kGrava, {manual}), linhas({"Grava @svc",
                                                         "  mdfeManual @svc",
                                                         "    ListaCIOT @WebService.MDFe",
                                                         "      CIOT @MDFe",
                                                         "        CNPJCPFResponsavel @MDFe = 12345678000190",
                                                         "        Numero @MDFe = 123456789012",
                                                         "    ListaValePedagio @WebService.MDFe",
                                                         "      ValePedagio @MDFe",
                                                         "        CNPJFornecedor @MDFe = 04088208000165",
                                                         "        NumeroComprovante @MDFe = 7712300458",
                                                         "        TipoCompra @MDFe = Nenhum",
                                                         "        ValorValePedagio @MDFe = 187.35",
                                                         "    Motoristas @WebService.MDFe",
                                                         "      Motorista @Embarcador.Carga",
                                                         "        CPF @Embarcador.Carga = 52998224725",
                                                         "        DadosBancarios @Embarcador.Carga",
                                                         "          Agencia @Embarcador.Pessoas = 0417",
                                                         "          TipoContaBanco @Embarcador.Pessoas = Poupança",
                                                         "        Nome @Embarcador.Carga = Valdir Antunes",
                                                         "        tipoMotorista @Embarcador.Carga = Terceiro",
                                                         "    ProtocolosDasCargas @WebService.MDFe",
                                                         "      int @arr = 731904",
                                                         "      int @arr = 731911",
                                                         "    Veiculo @WebService.MDFe",
                                                         "      Placa @Embarcador.Frota = BRA2E19",
                                                         "      PossuiTagValePedagio @Embarcador.Frota = false",
                                                         "      RNTC @Embarcador.Frota = 04417263",
                                                         "      Reboques @Embarcador.Frota",
                                                         "        Veiculo @Embarcador.Frota",
                                                         "          OrdemReboque @Embarcador.Frota = 1",
                                                         "          Placa @Embarcador.Frota = QTR4A81",
                                                         "          TipoVeiculo @Embarcador.Frota = Reboque",
                                                         "        Veiculo @Embarcador.Frota",
                                                         "          OrdemReboque @Embarcador.Frota = 2",
                                                         "          Placa @Embarcador.Frota = QTR4A82",
                                                         "          TipoVeiculo @Embarcador.Frota = Reboque",
                                                         "      Renavam @Embarcador.Frota = 01234567890",
                                                         "      TipoVeiculo @Embarcador.Frota = Tracao"}));
    // A value name the service does not have is refused before sending.
    SoapObject errado = objeto(ns::MDFeRaiz, "ValePedagio");
    errado.set(QStringLiteral("TipoCompra"), QStringLiteral("Poupança"));
    SoapObject m2 = objeto(ns::WsMDFe, "MDFeManual");
    m2.set(QStringLiteral("ListaValePedagio"), SoapValue::list({errado}));
    EXPECT_THROW(gravadoEm(MDFe, kGrava, {m2}), Exception);
}

// One manifest read as the service writes it: the lists of CT-e keys and
// protocols in the arrays namespace, the carrier of the other Empresa with
// its address, the authorisation's date-time; the status absent.
TEST(MDFeContratos, ManifestoLidoComTransportadoraEListas) {
    const Operacao le{"Le", "RetornoOfMDFeUBGeyIFJ"};
    const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    const auto envelope = [&](const QString& mdfe) {
        return respostaDe("Le", QStringLiteral("<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"%1\" "
                                               "xmlns:c=\"%2\">%3</a:Objeto><a:Status>true</a:Status>")
                                    .arg(dc + QString::fromLatin1(ns::WsMDFe), kArraysNs, mdfe));
    };
    const QString pessoas = dc + QString::fromLatin1(ns::EmbPessoas),
                  local = dc + QString::fromLatin1(ns::EmbLocalidade);
    const SoapValue r = leEm(
        MDFe, le,
        envelope(QStringLiteral("<b:Chave>41260312345678000190580030000027411000027419</b:Chave>"
                                "<b:ChavesDeCTe><c:string>35260312345678000190570010000031871000031871</c:string>"
                                "<c:string>35260312345678000190570010000031881000031887</c:string></b:ChavesDeCTe>"
                                "<b:DataAutorizacao>2026-03-09T10:21:07.417-03:00</b:DataAutorizacao>"
                                "<b:Numero>2741</b:Numero><b:ProtocolosDeCTe><c:int>993187</c:int><c:int>993188</c:int>"
                                "</b:ProtocolosDeCTe><b:Serie>3</b:Serie>"
                                "<b:TransportadoraEmitente xmlns:e=\"%1\" xmlns:l=\"%2\"><e:Ativo>true</e:Ativo>"
                                "<e:Endereco><l:CEP>87065-300</l:CEP><l:UF>PR</l:UF></e:Endereco>"
                                "<e:InscricaoST>9073312450</e:InscricaoST><e:RNTRC>04417263</e:RNTRC>"
                                "<e:RegimeTributario>LucroPresumido</e:RegimeTributario></b:TransportadoraEmitente>")
                     .arg(pessoas, local)));
    const SoapValue objetoLido = r.object().value(QStringLiteral("Objeto"));
    const SoapObject& m = objetoLido.object();
    EXPECT_EQ(m.value(QStringLiteral("Numero")).toInt(), 2741);
    const SoapValue chaves = m.value(QStringLiteral("ChavesDeCTe")),
                    protocolos = m.value(QStringLiteral("ProtocolosDeCTe"));
    ASSERT_EQ(chaves.items().size(), 2u);
    EXPECT_EQ(chaves.items()[1].toString(), QStringLiteral("35260312345678000190570010000031881000031887"));
    ASSERT_EQ(protocolos.items().size(), 2u);
    EXPECT_EQ(protocolos.items()[0].toInt(), 993187);
    EXPECT_EQ(m.value(QStringLiteral("DataAutorizacao")).scalar().toDateTime(),
              QDateTime::fromString(QStringLiteral("2026-03-09T10:21:07.417-03:00"), Qt::ISODateWithMs));
    EXPECT_FALSE(m.has(QStringLiteral("StatusMDFe")));
    EXPECT_FALSE(m.has(QStringLiteral("PDF")));
    const SoapValue transportadora = m.value(QStringLiteral("TransportadoraEmitente"));
    const SoapObject& t = transportadora.object();
    EXPECT_EQ(t.typeNamespace(), pessoas);
    EXPECT_TRUE(t.value(QStringLiteral("Ativo")).toBool());
    EXPECT_EQ(t.value(QStringLiteral("InscricaoST")).toString(), QStringLiteral("9073312450"));
    EXPECT_EQ(t.value(QStringLiteral("RNTRC")).toString(), QStringLiteral("04417263"));
    EXPECT_EQ(t.value(QStringLiteral("RegimeTributario")).toString(), QStringLiteral("LucroPresumido"));
    EXPECT_EQ(t.value(QStringLiteral("Endereco")).object().value(QStringLiteral("UF")).toString(),
              QStringLiteral("PR"));

    // Absent wrappers leave the lists unset; an empty one is present and empty.
    const SoapValue s = leEm(MDFe, le,
                             envelope(QStringLiteral("<b:ChavesDeCTe/><b:Numero>2742</b:Numero>"
                                                     "<b:StatusMDFe>Pendente</b:StatusMDFe>")));
    const SoapValue objeto2 = s.object().value(QStringLiteral("Objeto"));
    const SoapObject& m2 = objeto2.object();
    EXPECT_TRUE(m2.has(QStringLiteral("ChavesDeCTe")));
    EXPECT_TRUE(m2.value(QStringLiteral("ChavesDeCTe")).items().empty());
    EXPECT_FALSE(m2.has(QStringLiteral("ProtocolosDeCTe")));
    EXPECT_FALSE(m2.has(QStringLiteral("TransportadoraEmitente")));
    EXPECT_EQ(m2.value(QStringLiteral("StatusMDFe")).toString(), QStringLiteral("Pendente"));
}

// Trailers of trailers read back nested, each in the fleet namespace.
TEST(MDFeContratos, ReboquesLidosAninhados) {
    const QString frota = dataContract(ns::EmbFrota);
    net::soap::InterfaceInfo i = interfaceSoap(MDFe, {});
    net::soap::OperationInfo op;
    op.name = QStringLiteral("LeVeiculo");
    net::soap::FieldInfo result;
    result.name = QStringLiteral("LeVeiculoResult");
    result.type = {frota, QStringLiteral("Veiculo")};
    result.nillable = true;
    op.result = result;
    i.operations << op;
    const net::soap::SoapCodec codec(i, mdfe());
    const QByteArray reply = resposta(
        QStringLiteral("<LeVeiculoResponse xmlns=\"http://tempuri.org/\"><LeVeiculoResult xmlns:f=\"%1\">"
                       "<f:Placa>BRA2E19</f:Placa><f:Reboques><f:Veiculo><f:OrdemReboque>1</f:OrdemReboque>"
                       "<f:Placa>QTR4A81</f:Placa><f:Reboques><f:Veiculo><f:Placa>QTR4A83</f:Placa></f:Veiculo>"
                       "</f:Reboques></f:Veiculo><f:Veiculo><f:Placa>QTR4A82</f:Placa></f:Veiculo></f:Reboques>"
                       "<f:TipoTagValePedagio>PedagioTagVeloe</f:TipoTagValePedagio>"
                       "</LeVeiculoResult></LeVeiculoResponse>")
            .arg(frota));
    const SoapValue v = codec.readResponse(i.operations[0], net::xml::parse(reply));
    const SoapValue lista = v.object().value(QStringLiteral("Reboques"));
    const auto& reboques = lista.items();
    ASSERT_EQ(reboques.size(), 2u);
    EXPECT_EQ(reboques[0].object().value(QStringLiteral("Placa")).toString(), QStringLiteral("QTR4A81"));
    EXPECT_EQ(reboques[0].object().value(QStringLiteral("OrdemReboque")).toInt(), 1);
    const SoapValue listaNetos = reboques[0].object().value(QStringLiteral("Reboques"));
    const auto& netos = listaNetos.items();
    ASSERT_EQ(netos.size(), 1u);
    EXPECT_EQ(netos[0].object().value(QStringLiteral("Placa")).toString(), QStringLiteral("QTR4A83"));
    EXPECT_FALSE(reboques[1].object().has(QStringLiteral("Reboques")));
    EXPECT_EQ(v.object().value(QStringLiteral("TipoTagValePedagio")).toString(), QStringLiteral("PedagioTagVeloe"));
}

namespace {

// A type as the wire sees it: each field's name, type, list and nil marks in order; an enumeration's values.
QString descricao(const SoapRegistry& r, const TypeKey& chave) {
    const auto* t = r.type(chave);
    if (!t) return QStringLiteral("(ausente)");
    QStringList partes;
    for (const auto& f : t->fields)
        partes << QStringLiteral("%1:%2/%3%4%5%6<%7|%8|%9>")
                      .arg(f.name, f.type.ns, f.type.name, f.list ? QStringLiteral("[]") : QString(),
                           f.nillable ? QStringLiteral("?") : QString(), f.optional ? QString() : QStringLiteral("!"),
                           f.itemName, f.itemNamespace.value_or(QStringLiteral("-")),
                           f.elementNamespace.value_or(QStringLiteral("-")));
    for (const auto& v : t->enumValues) partes << v;
    return partes.join(u' ');
}

} // namespace

// The unit declares the shared types again under its own class names; the
// description it reads is the shared table's, so the endpoints never drift
// apart: every type it has in common with another endpoint reads the same on
// the wire there, and only the manifest's own types are its alone.
TEST(MDFeContratos, OsTiposComunsSaoOsDasTabelasPartilhadas) {
    QStringList diferentes, proprios;
    int comuns = 0;
    const auto compara = [&](const char* ns, const char* nome) {
        const TypeKey chave{dataContract(ns), QString::fromUtf8(nome)};
        for (const Endpoint outro : {Cargas, NFe, CTe}) {
            if (!registro(outro).type(chave)) continue;
            ++comuns;
            if (descricao(mdfe(), chave) != descricao(registro(outro), chave)) diferentes << QString::fromUtf8(nome);
            return;
        }
        proprios << QString::fromUtf8(nome);
    };
    for (const Contrato& c : grupoMDFe().contratos) compara(c.ns, c.nome);
    for (const Enumeracao& e : grupoMDFe().enumeracoes) compara(e.ns, e.nome);
    EXPECT_EQ(diferentes.join(u' ').toStdString(), "");
    EXPECT_EQ(comuns, 37 + 31);
    proprios.sort();
    EXPECT_EQ(proprios.join(u' ').toStdString(),
              "CIOT MDFe MDFeAquaviario MDFeManual PaginacaoOfMDFeUBGeyIFJ ProtocoloMDFeManual "
              "RetornoOfMDFeUBGeyIFJ RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU RetornoOfProtocoloMDFeManualUBGeyIFJ "
              "RetornoOfStatusMDFeCgwIm_SdB TipoModalMDFe");
}
