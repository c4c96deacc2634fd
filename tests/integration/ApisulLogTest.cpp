// The trip-risk SMP service's registration: its two interfaces, the message
// and list types with their namespaces and item names, what a request
// carries (only the fields set) and how a reply reads when parts are missing.
#include "integration/soap/ApisulLog.h"
#include "platform/core/Exception.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapCodec.h"
#include "platform/net/SoapRegistry.h"
#include "platform/net/SoapValue.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::net::soap;

namespace {

// Compares the registered service description with the expected contract and checks the XML that
// follows from it, without posting anything. Outgoing messages are built field by field, encoded
// by requisicao() and read back from the DOM through operacaoDe() and filhos(). Incoming ones take
// the opposite path: le() wraps a fragment in a reply envelope and decodes it, and the typed de()
// readers turn the value into a struct. Both directions use the interface that ismp() finds in the
// global registry, so a wrong registration shows up in the codec tests as well.
const QString kServico = QStringLiteral("http://tempuri.org/");
// Appends a model's dotted name to the standard prefix of .NET data contract namespaces. Types of
// the same name in two models thus get different keys, as the registry lookups below require.
QString contrato(const char* modelo) {
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + QString::fromLatin1(modelo);
}

// Throws when the lookup yields null, so a missing registration fails the running test with a
// message instead of crashing at the first dereference.
const InterfaceInfo& ismp() {
    const InterfaceInfo* i = SoapRegistry::global().interface(QStringLiteral("ISMP"));
    if (!i) throw std::runtime_error("ISMP not registered");
    return *i;
}

// The arguments are positional and follow the operation's registered parameters, token first;
// operacao must be one that ISMP registers.
QDomDocument requisicao(const QString& operacao, const QList<SoapValue>& args) {
    const SoapCodec codec(ismp(), SoapRegistry::global());
    QDomDocument d;
    // The true turns on namespace processing in the parser. Without it localName() and
    // namespaceURI() would be empty and the checks on them would fail.
    d.setContent(codec.buildRequest(*ismp().operation(operacao), args), true);
    return d;
}

// Looks up Body by namespace and local name, so the prefix the codec picks does not matter. If
// there is no Body, the null nodes carry through to a null element, for which filhos() gives an
// empty list.
QDomElement operacaoDe(const QDomDocument& d) {
    return d.documentElement().elementsByTagNameNS(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"),
                                                   QStringLiteral("Body"))
        .at(0)
        .toElement()
        .firstChildElement();
}

// Lists the direct children only, in document order. Comparing the whole list checks in one step
// which elements are there, which are not, and their order.
QStringList filhos(const QDomElement& e) {
    QStringList l;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) l << c.localName();
    return l;
}

TEST(ApisulLog, ISMPHasItsTwelveOperationsWithTheirActionsAndParameterNamespaces) {
    const InterfaceInfo& i = ismp();
    EXPECT_EQ(i.ns, kServico);
    EXPECT_EQ(i.style, Style::Document);
    EXPECT_EQ(i.encoding, QStringLiteral("utf-8"));
    // Rows stand in registration order, since the loop pairs them with the operations by index. A
    // null parametro marks an operation that takes the token alone.
    struct Caso {
        const char* operacao;
        const char* parametro;
        const char* modelo;
        const char* modeloResultado;
    } casos[] = {
        {"InsereSMP", "smp", "ApisulLog.Integracao.Modelo", "ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaSMP", "buscaSMPModeloIntegracao", "ApisulLog.Integracao.Modelo.Chamada", "ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaListaSMP", nullptr, nullptr, "ApisulLog.Integracao.Modelo.Retorno"},
        {"CancelaSMP", "cancelaSMPModeloIntegracao", "ApisulLog.Integracao.Modelo.Chamada", "ApisulLog.Integracao.Modelo.Retorno"},
        {"InserePontoSMP", "listPontoSMP", "ApisulLog.Integracao.Modelo", "ApisulLog.Integracao.Modelo.Retorno"},
        {"FinalizaSMP", "finalizaSMPModeloIntegracao", "ApisulLog.Integracao.Modelo.Chamada", "ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaTiposCarga", "buscaTiposCargaModeloIntegracao", "ApisulLog.Integracao.Modelo.Chamada",
         "ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaTipoCarga", "buscaTipoCargaModeloIntegracao", "ApisulLog.Integracao.Modelo.Chamada",
         "ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaSMPPlanoViagem", "buscaSMPPlanoViagem", "ApisulLog.Integracao.Modelo.Chamada",
         "ApisulLog.Integracao.Modelo.Retorno"},
        {"AtualizaPreSMPCarregamento", "preSMPModeloIntegracao", "ApisulLog.Integracao.Modelo",
         "ApisulLog.Integracao.Modelo.Retorno"},
        {"ReprogramaSMP", "reprogramacaoModeloIntegracao", "ApisulLog.Integracao.Modelo", "ApisulLog.Integracao.Modelo.Retorno"},
        {"InserePreSMP", "preSMP", "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP",
         "ApisulLog.Negocio.Integracao.Modelo.Retorno"},
    };
    // Must stop the test on a mismatch, because the loop indexes both the table and the operations
    // up to 12.
    ASSERT_EQ(i.operations.size(), 12);
    for (qsizetype n = 0; n < 12; ++n) {
        const Caso& c = casos[n];
        const OperationInfo& op = i.operations[n];
        SCOPED_TRACE(c.operacao);
        EXPECT_EQ(op.name, QString::fromLatin1(c.operacao));
        // The action contains the interface name: CancelaSMP gives the service namespace followed
        // by ISMP/CancelaSMP.
        EXPECT_EQ(i.soapActionFor(op), kServico + QStringLiteral("ISMP/") + op.name);
        ASSERT_GE(op.params.size(), 1);
        EXPECT_EQ(op.params[0].name, QStringLiteral("token"));
        EXPECT_EQ(op.params[0].type, xsd::Int);
        EXPECT_FALSE(op.params[0].elementNamespace.has_value());
        if (c.parametro) {
            // At least two, not exactly two: InserePontoSMP has a third parameter, checked after
            // the loop.
            ASSERT_GE(op.params.size(), 2);
            EXPECT_EQ(op.params[1].name, QString::fromLatin1(c.parametro));
            // value_or turns an absent namespace into an empty string, so the comparison fails
            // normally instead of reading an empty optional.
            EXPECT_EQ(op.params[1].elementNamespace.value_or(QString()), contrato(c.modelo));
            EXPECT_TRUE(op.params[1].nillable);
        } else {
            EXPECT_EQ(op.params.size(), 1);
        }
        ASSERT_TRUE(op.result.has_value());
        // The result element is named after its operation, BuscaSMP giving BuscaSMPResult; le()
        // builds its replies on the same pattern.
        EXPECT_EQ(op.result->name, op.name + QStringLiteral("Result"));
        EXPECT_TRUE(op.result->nillable);
        EXPECT_EQ(op.result->type.ns, contrato(c.modeloResultado));
    }
    const OperationInfo* ponto = i.operation(QStringLiteral("InserePontoSMP"));
    ASSERT_EQ(ponto->params.size(), 3);
    EXPECT_EQ(ponto->params[2].name, QStringLiteral("idSMP"));
    EXPECT_EQ(ponto->params[2].type, xsd::Long);
    // The parameter's type is only a key; the list's item name has to be looked up in the registry
    // with it.
    const TypeInfo* lista = SoapRegistry::global().type(ponto->params[1].type);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->itemName, QStringLiteral("SMPPontoModeloIntegracao"));
}

TEST(ApisulLog, TheRoutingInterfaceIsRegisteredWithItsOwnActions) {
    const InterfaceInfo* v = SoapRegistry::global().interface(QStringLiteral("VisiLog_Rotas_PRO_WSSoap"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ns, kServico);
    EXPECT_EQ(v->style, Style::Document);
    QStringList nomes;
    for (const OperationInfo& op : v->operations) {
        // Folds name and parameter count into one string, so getRotas with five parameters becomes
        // getRotas(5) and a single list comparison covers names, order and counts.
        nomes << op.name + u'(' + QString::number(op.params.size()) + u')';
        // Unlike ISMP, the action has no interface segment between the namespace and the operation
        // name.
        EXPECT_EQ(v->soapActionFor(op), kServico + op.name);
        for (const FieldInfo& p : op.params) EXPECT_EQ(p.type, xsd::String);
    }
    EXPECT_EQ(nomes, (QStringList{"getRotas(5)", "deletePedidosLote(3)", "getRotasPer(6)"}));
}

TEST(ApisulLog, EveryListTypeLivesInItsItemsNamespace) {
    const std::pair<const char*, QStringList> porModelo[] = {
        {"ApisulLog.Integracao.Modelo",
         {"SMPPlanoViagemModeloIntegracao", "SMPPlanoViagemPontoInteresseModeloIntegracao", "SMPResumidaModeloIntegracao",
          "TipoCargaModeloIntegracao", "SMPPontoReprogramacaoModeloIntegracao", "MotoristaModeloIntegracao",
          "SMPPontoModeloIntegracao", "VeiculoModeloIntegracao", "RastreadorModeloIntegracao", "SMPPontoCargaModeloIntegracao",
          "SMPPontoDocumentoSMPModeloIntegracao", "Coordenada"}},
        {"ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP",
         {"PreSMPPontoModeloIntegracao", "PreSMPVeiculoModeloIntegracao", "PreSMPRastreadorModeloIntegracao",
          "PreSMPMotoristaModeloIntegracao", "PreSMPPontoCargaModeloIntegracao"}},
        {"ApisulLog.Modelo.Filtro.SMPPlanoViagem", {"FiltroBuscaSMPPlanoViagem"}},
        {"ApisulLog.Modelo.Retorno", {"RetornoMensagem"}},
    };
    for (const auto& [modelo, itens] : porModelo)
        for (const QString& item : itens) {
            // The list's key is its item's key with ArrayOf before the name, in the same
            // namespace: Coordenada is found as ArrayOfCoordenada.
            const TypeInfo* t = SoapRegistry::global().type({contrato(modelo), QStringLiteral("ArrayOf") + item});
            ASSERT_TRUE(t) << item.toStdString();
            EXPECT_EQ(t->kind, TypeKind::List);
            EXPECT_EQ(t->itemName, item);
            EXPECT_EQ(t->itemType, (TypeKey{contrato(modelo), item}));
        }
}

TEST(ApisulLog, BothClassesOfAPairAreOneTypeWithTheBasesFieldsFirst) {
    const SoapRegistry& r = SoapRegistry::global();
    // These are pointers, so equality means both names lead to the same registry entry, not to two
    // entries with equal content.
    EXPECT_EQ(r.typeByName(QStringLiteral("SMPModeloIntegracao2")), r.typeByName(QStringLiteral("SMPModeloIntegracao")));
    const TypeInfo* retorno = r.typeByName(QStringLiteral("RetornoInsereSMP2"));
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->ns, contrato("ApisulLog.Integracao.Modelo.Retorno"));
    QStringList campos;
    for (const auto& f : r.allFields(*retorno)) campos << f.field.name + u'@' + f.ownerNamespace.section(u'/', -1);
    EXPECT_EQ(campos, (QStringList{"MensagensErro@ApisulLog.Modelo.Retorno", "TransacaoOk@ApisulLog.Modelo.Retorno",
                                   "MensagensAviso@ApisulLog.Modelo.Retorno", "MensagensSucesso@ApisulLog.Modelo.Retorno",
                                   "AnoSMP@ApisulLog.Integracao.Modelo.Retorno", "IdSMP@ApisulLog.Integracao.Modelo.Retorno",
                                   "NumeroSMP@ApisulLog.Integracao.Modelo.Retorno"}));
    const TypeInfo* reprogramacao = r.typeByName(QStringLiteral("SMPPontoReprogramacaoModeloIntegracao2"));
    ASSERT_TRUE(reprogramacao);
    const auto fs = r.allFields(*reprogramacao);
    // The count includes inherited fields. Together with the first and last names it catches a
    // lost field or a changed order at either end without listing them all.
    EXPECT_EQ(fs.size(), 24);
    EXPECT_EQ(fs.first().field.name, QStringLiteral("Apelido"));
    EXPECT_EQ(fs.last().field.name, QStringLiteral("StatusPonto"));
    // Optional everywhere; nil only where the contract allows it.
    const TypeInfo* smp = r.typeByName(QStringLiteral("SMPModeloIntegracao"));
    for (const FieldInfo& f : smp->fields) {
        EXPECT_TRUE(f.optional) << f.name.toStdString();
        // The seven names listed may be left out of a message but not sent as nil; for every other
        // field nil is expected to be allowed.
        const bool nil = !QStringList{"AnoSMP", "DataInicioViagem", "IdEmitenteEmbarcador", "IdEmitenteTransportadora", "IdSMP",
                                      "IdTipoOperacao", "NumeroSMP"}
                              .contains(f.name);
        EXPECT_EQ(f.nillable, nil) << f.name.toStdString();
    }
}

TEST(ApisulLog, ARequestCarriesOnlyTheFieldsThatWereSet) {
    SoapObject cancela = apisul::NovaMensagem(QStringLiteral("CancelaSMPModeloIntegracao"));
    // The number is set before the year on purpose or not, but the request is expected to carry
    // AnoSMP first: element order does not follow the order of the set calls.
    cancela.set(QStringLiteral("NumeroSMP"), 48213);
    cancela.set(QStringLiteral("AnoSMP"), 2026);
    const QDomElement op = operacaoDe(requisicao(QStringLiteral("CancelaSMP"), {SoapValue(73015), SoapValue(cancela)}));
    EXPECT_EQ(op.namespaceURI(), kServico);
    EXPECT_EQ(filhos(op), (QStringList{"token", "cancelaSMPModeloIntegracao"}));
    // The first child is the token, so the message is the second; the InsereSMP requests below are
    // read the same way.
    const QDomElement p = op.firstChildElement().nextSiblingElement();
    EXPECT_EQ(filhos(p), (QStringList{"AnoSMP", "NumeroSMP"}));
    EXPECT_EQ(p.firstChildElement().namespaceURI(), contrato("ApisulLog.Integracao.Modelo.Chamada"));

    SoapObject smp = apisul::NovaMensagem(QStringLiteral("SMPModeloIntegracao2"));
    smp.set(QStringLiteral("IdTipoOperacao"), 2);
    // A null string still counts as set. The element is expected in the request, so leaving a
    // field out means not calling set at all.
    smp.set(QStringLiteral("Observacao"), QString());
    const QDomElement semVeiculo =
        operacaoDe(requisicao(QStringLiteral("InsereSMP"), {SoapValue(1), SoapValue(smp)})).firstChildElement().nextSiblingElement();
    EXPECT_EQ(filhos(semVeiculo), (QStringList{"IdTipoOperacao", "Observacao"}));

    SoapObject veiculo = apisul::NovaMensagem(QStringLiteral("VeiculoModeloIntegracao"));
    veiculo.set(QStringLiteral("Placa"), QStringLiteral("RTB4F17"));
    // The same smp is sent again with one more field, so the difference between the two requests
    // is the vehicle list alone.
    smp.set(QStringLiteral("Veiculos"), SoapValue::list({SoapValue(veiculo)}));
    const QDomElement comVeiculo =
        operacaoDe(requisicao(QStringLiteral("InsereSMP"), {SoapValue(1), SoapValue(smp)})).firstChildElement().nextSiblingElement();
    EXPECT_EQ(filhos(comVeiculo), (QStringList{"IdTipoOperacao", "Observacao", "Veiculos"}));
    // Veiculos is the last child and its first child is the item. That element takes its name from
    // the list's item name and its namespace from the item's model.
    const QDomElement item = comVeiculo.lastChildElement().firstChildElement();
    EXPECT_EQ(item.localName(), QStringLiteral("VeiculoModeloIntegracao"));
    EXPECT_EQ(item.namespaceURI(), contrato("ApisulLog.Integracao.Modelo"));
    EXPECT_EQ(filhos(item), QStringList{"Placa"});
    // An unknown type name must throw rather than return an empty message that would fail only
    // later.
    EXPECT_THROW(apisul::NovaMensagem(QStringLiteral("Inexistente")), zelta::Exception);
}

// Wraps resultado in the reply envelope of the given operation and decodes it. In resultado,
// prefix a stands for the ISMP return model, b for the base return model and i for the schema
// instance namespace that nil needs. InserePreSMP has its result in another model, so a would not
// fit it.
SoapValue le(const char* operacao, const QString& resultado) {
    const QString corpo =
        QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><%1Response xmlns=\"%2\">"
                       "<%1Result xmlns:a=\"%3\" xmlns:b=\"%4\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">%5"
                       "</%1Result></%1Response></s:Body></s:Envelope>")
            .arg(QString::fromLatin1(operacao), kServico, contrato("ApisulLog.Integracao.Modelo.Retorno"),
                 contrato("ApisulLog.Modelo.Retorno"), resultado);
    QDomDocument d;
    d.setContent(corpo.toUtf8(), true);
    return SoapCodec(ismp(), SoapRegistry::global()).readResponse(*ismp().operation(QString::fromLatin1(operacao)), d);
}

TEST(ApisulLog, MissingReplyElementsReadAsTheirZeroValue) {
    // The result element is present but has no children, so every field read here comes from its
    // default.
    const apisul::RetornoInsereSMP2 vazio = apisul::RetornoInsereSMP2::de(le("InsereSMP", QString()));
    EXPECT_FALSE(vazio.TransacaoOk);
    EXPECT_TRUE(vazio.MensagensSucesso.isEmpty());
    EXPECT_EQ(vazio.NumeroSMP, 0);
    EXPECT_EQ(vazio.AnoSMP, 0);

    // Mixes the ways a part can be missing: the error list is nil, the success list and AnoSMP are
    // absent, and the second warning has a code but no text.
    const apisul::RetornoInsereSMP2 r = apisul::RetornoInsereSMP2::de(le(
        "InsereSMP", QStringLiteral("<b:MensagensErro i:nil=\"true\"/><b:TransacaoOk>true</b:TransacaoOk>"
                                    "<b:MensagensAviso><b:RetornoMensagem><b:Codigo>57</b:Codigo><b:Mensagem>Sem rastreador"
                                    "</b:Mensagem></b:RetornoMensagem><b:RetornoMensagem><b:Codigo>58</b:Codigo>"
                                    "</b:RetornoMensagem></b:MensagensAviso><a:NumeroSMP>48213</a:NumeroSMP>")));
    EXPECT_TRUE(r.TransacaoOk);
    EXPECT_TRUE(r.MensagensSucesso.isEmpty());
    ASSERT_EQ(r.MensagensAviso.size(), 2);
    EXPECT_EQ(r.MensagensAviso[0].Codigo, 57);
    EXPECT_EQ(r.MensagensAviso[0].Mensagem, QStringLiteral("Sem rastreador"));
    // The second warning reads as empty text; the first one's text must not carry over to it.
    EXPECT_EQ(r.MensagensAviso[1].Mensagem, QString());
    EXPECT_EQ(r.NumeroSMP, 48213);
    EXPECT_EQ(r.AnoSMP, 0);

    const apisul::RetornoBuscaSMP2 b = apisul::RetornoBuscaSMP2::de(le("BuscaSMP", QStringLiteral("<b:TransacaoOk>true</b:TransacaoOk>")));
    EXPECT_TRUE(b.TransacaoOk);
    // The transaction flag and the presence of an SMP are independent: a successful reply can come
    // without one, and possuiSMP tells.
    EXPECT_FALSE(b.possuiSMP);
    const apisul::RetornoCancelaSMP2 c = apisul::RetornoCancelaSMP2::de(le("CancelaSMP", QStringLiteral("<b:TransacaoOk>true</b:TransacaoOk>")));
    EXPECT_TRUE(c.TransacaoOk);
    EXPECT_FALSE(c.SMPCancelada);
    // Here there is not even a result element, just a default value, and reading it must still
    // give false instead of throwing.
    EXPECT_FALSE(apisul::RetornoCancelaSMP2::de(SoapValue()).TransacaoOk);
}

TEST(ApisulLog, TheProxyPostsToTheAddressGivenOrItsOwn) {
    // Only the address is read, nothing is sent. A given address must come back unchanged, and an
    // empty one selects the built-in address, of which just the ending is checked.
    EXPECT_EQ(apisul::GetISMP(false, QStringLiteral("http://127.0.0.1:1/x.svc"))->url(), QStringLiteral("http://127.0.0.1:1/x.svc"));
    EXPECT_TRUE(apisul::GetISMP(false, QString())->url().endsWith(QStringLiteral("/ApisulLog.Integracao.SMP.svc")));
    // With true the proxy works from the service's WSDL, so it also needs the service and port
    // names that select the binding inside it.
    const auto wsdl = apisul::GetISMP(true, QString());
    EXPECT_TRUE(wsdl->usesWsdl());
    EXPECT_TRUE(wsdl->wsdlLocation().endsWith(QStringLiteral("/ApisulLog.Integracao.SMP.svc?wsdl")));
    EXPECT_EQ(wsdl->wsdlService(), QStringLiteral("SMP"));
    EXPECT_EQ(wsdl->wsdlPort(), QStringLiteral("BasicHttpBinding_ISMP"));
}

} // namespace
