/*
 * Drives the SOAP codec from tests and turns what it writes into plain text that can be compared
 * as one string. For a request, a registry supplies the interface and operation, the codec builds
 * the envelope, and the bytes are parsed again and drawn as a tree. For a reply, hand-written XML
 * is wrapped in an envelope and decoded to a value through the same registry. Some helpers share
 * one Cargas registry built on first use, while those taking an endpoint build a registry for a
 * single operation and drop it on return.
 */
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <memory>

namespace zelta::multicte::teste {

using net::soap::kEnvelopeNs;
using net::soap::kXsiNs;

// The order of the tests matters: the object root with its trailing dot is tried before the bare
// data contract prefix, so ".../Dominio.ObjetosDeValor.Embarcador.Frete" becomes
// "Embarcador.Frete" and not the longer "Dominio.ObjetosDeValor.Embarcador.Frete". An unknown URI
// comes back whole and an empty one as "-", so an unexpected namespace stays visible in the tree.
QString apelido(const QString& uri) {
    if (uri == kServiceNs) return QStringLiteral("svc");
    if (uri == kArraysNs) return QStringLiteral("arr");
    if (uri == kStreamNs) return QStringLiteral("msg");
    const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    if (uri == dc + QStringLiteral("SGT.WebService")) return QStringLiteral("sgt");
    if (uri == dc + QStringLiteral("Dominio.ObjetosDeValor")) return QStringLiteral("(raiz)");
    const QString raiz = dc + QStringLiteral("Dominio.ObjetosDeValor.");
    if (uri.startsWith(raiz)) return uri.mid(raiz.size());
    if (uri.startsWith(dc)) return uri.mid(dc.size());
    return uri.isEmpty() ? QStringLiteral("-") : uri;
}

namespace {

// Appends one line for the element, then recurses one level deeper for each child element.
void desenha(const QDomElement& e, int nivel, QString& out) {
    out += QString(nivel * 2, u' ') + e.localName() + QStringLiteral(" @") + apelido(e.namespaceURI());
    // A nil element ends here, so any text or children it carried would not show in the tree.
    if (e.attributeNS(kXsiNs, QStringLiteral("nil")) == u"true") {
        out += QStringLiteral(" nil\n");
        return;
    }
    // Only elements without child elements show their text. An empty one ends after its namespace,
    // with no " = ".
    if (e.firstChildElement().isNull()) {
        if (!e.text().isEmpty()) out += QStringLiteral(" = ") + e.text();
        out += u'\n';
        return;
    }
    out += u'\n';
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) desenha(c, nivel + 1, out);
}

} // namespace

QString arvore(const QByteArray& envelope) {
    const QDomDocument doc = net::xml::parse(envelope);
    const QDomElement body = net::xml::child(doc.documentElement(), QStringLiteral("Body"), kEnvelopeNs);
    QString out;
    for (QDomElement c = body.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) desenha(c, 0, out);
    return out;
}

// The body is inserted as raw markup, so it must be well-formed and bind its own prefixes other
// than "s".
QByteArray resposta(const QString& corpo) {
    return (QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>") + corpo +
            QStringLiteral("</s:Body></s:Envelope>"))
        .toUtf8();
}

QByteArray requisicao(const net::soap::SoapRegistry& registry, const QString& operacao,
                      const QList<net::soap::SoapValue>& args) {
    // The interface is looked up on Cargas whatever the registry, which must therefore hold that
    // interface and the named operation; both lookups are dereferenced directly.
    const net::soap::InterfaceInfo& i = *registry.interface(QString::fromUtf8(endpointInfo(Cargas).interface));
    const net::soap::SoapCodec codec(i, registry);
    return codec.buildRequest(*i.operation(operacao), args);
}

net::soap::SoapValue le(const net::soap::SoapRegistry& registry, const QString& operacao, const QByteArray& reply) {
    const net::soap::InterfaceInfo& i = *registry.interface(QString::fromUtf8(endpointInfo(Cargas).interface));
    const net::soap::SoapCodec codec(i, registry);
    return codec.readResponse(*i.operation(operacao), net::xml::parse(reply));
}

namespace {

// Each row gives an operation, its result type and its parameters. The Grava rows exercise
// writing, with one argument each; the rows without parameters are there for the result types they
// read.
const Operacao kOperacoesContratos[] = {
    {"GravaModelo", "RetornoOfboolean", {{"modeloVeicular", Tipo::Contrato, ns::EmbCarga, "ModeloVeicular"}}},
    {"GravaCarregamento", "RetornoOfboolean", {{"carregamento", Tipo::Contrato, ns::EmbCarga, "Carregamento"}}},
    {"GravaContainer", "RetornoOfboolean", {{"container", Tipo::Contrato, ns::EmbCarga, "Container"}}},
    {"GravaPessoa", "RetornoOfboolean", {{"pessoa", Tipo::Contrato, ns::EmbPessoas, "Pessoa"}}},
    {"GravaCliente", "RetornoOfboolean", {{"cliente", Tipo::Contrato, ns::Raiz, "Cliente"}}},
    {"GravaVeiculo", "RetornoOfboolean", {{"veiculo", Tipo::Contrato, ns::EmbFrota, "Veiculo"}}},
    {"GravaProdutos", "RetornoOfboolean", {{"produtos", Tipo::ListaContratos, ns::EmbPedido, "Produto"}}},
    {"GravaDocumento",
     "RetornoOfboolean",
     {{"documentoTransporte", Tipo::Contrato, ns::WsRest, "DocumentoTransporte"}}},
    {"GravaCarga", "RetornoOfboolean", {{"cargaIntegracao", Tipo::Contrato, ns::WsCarga, "CargaIntegracao"}}},
    {"GravaPedido", "RetornoOfboolean", {{"pedido", Tipo::Contrato, ns::WsCarga, "Pedido"}}},
    {"BuscarModelos", "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"},
    {"AdicionaCarga", "RetornoOfProtocolosVQbIXuKl"},
    {"SituacoesDaCarga", "RetornoOfArrayOfCargaSituacaoVQbIXuKl"},
    {"DetalhesDoCancelamento", "RetornoOfCargaCancelamentoVQbIXuKl"},
    {"BuscarPreCarga", "RetornoOfCarregamentoPreCargaYCIsJlsP"},
    {"ConsultarAlteracoes", "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"},
};

} // namespace

const net::soap::SoapRegistry& registroContratos() {
    // The initialiser runs once, on the first call, so later callers get a reference to the same
    // filled registry.
    static const net::soap::SoapRegistry* r = [] {
        auto* reg = new net::soap::SoapRegistry; // lives for the test run
        preencheRegistro(*reg, Cargas, kOperacoesContratos);
        return reg;
    }();
    return *r;
}

net::soap::SoapObject contrato(const char* clr, const char* nome) {
    return net::soap::SoapObject(QString::fromUtf8(nome), dataContract(clr));
}

QString gravado(const char* operacao, const net::soap::SoapValue& valor) {
    return arvore(requisicao(registroContratos(), QString::fromUtf8(operacao), {valor}));
}

QByteArray respostaDe(const char* operacao, const QString& conteudo) {
    // Both values go in through a single arg call, so a "%1" inside the content is not replaced in
    // turn. For "GravaPedido" the content lands in GravaPedidoResult inside GravaPedidoResponse.
    return resposta(QStringLiteral("<%1Response xmlns=\"http://tempuri.org/\"><%1Result "
                                   "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
                                   "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">%2</%1Result></%1Response>")
                        .arg(QString::fromUtf8(operacao), conteudo));
}

// Gives the type's name without its namespace, so two contracts of the same name look alike here;
// compare the field's TypeKey to tell them apart.
QString tipoDoCampo(Endpoint endpoint, const char* clr, const char* nome, const char* campo) {
    const auto* t = registro(endpoint).type({dataContract(clr), QString::fromUtf8(nome)});
    if (!t) return {};
    for (const auto& f : t->fields)
        if (f.name == QString::fromUtf8(campo)) return f.type.name;
    return {};
}

namespace {

std::unique_ptr<net::soap::SoapRegistry> registroCom(Endpoint endpoint, const Operacao& operacao) {
    auto reg = std::make_unique<net::soap::SoapRegistry>();
    preencheRegistro(*reg, endpoint, std::span<const Operacao>(&operacao, 1));
    return reg;
}

} // namespace

QString gravadoEm(Endpoint endpoint, const Operacao& operacao, const QList<net::soap::SoapValue>& args) {
    // The registry has to stay alive while the interface reference and the codec are in use, as
    // both refer to it.
    const auto reg = registroCom(endpoint, operacao);
    const net::soap::InterfaceInfo& i = *reg->interface(QString::fromUtf8(endpointInfo(endpoint).interface));
    const net::soap::SoapCodec codec(i, *reg);
    return arvore(codec.buildRequest(*i.operation(QString::fromUtf8(operacao.nome)), args));
}

net::soap::SoapValue leEm(Endpoint endpoint, const Operacao& operacao, const QByteArray& reply) {
    const auto reg = registroCom(endpoint, operacao);
    const net::soap::InterfaceInfo& i = *reg->interface(QString::fromUtf8(endpointInfo(endpoint).interface));
    const net::soap::SoapCodec codec(i, *reg);
    return codec.readResponse(*i.operation(QString::fromUtf8(operacao.nome)), net::xml::parse(reply));
}

// Ends every line with a newline, the last one too, just as the tree is drawn; no lines give an
// empty string.
QString linhas(std::initializer_list<const char*> l) {
    QString out;
    for (const char* s : l) out += QString::fromUtf8(s) + u'\n';
    return out;
}

} // namespace zelta::multicte::teste
