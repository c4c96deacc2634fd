#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "platform/net/SoapCodec.h"

#include <QByteArray>
#include <QString>

// Shared helpers of the partner-service tests: a registry of one endpoint
// with test operations, and the request or reply reduced to a readable tree
// of elements with their namespaces, so cases state the wire as published.
namespace zelta::multicte::teste {

// Short names of the namespaces in a tree: "svc" (service), "arr" (lists of
// simple values), "sgt" and the CLR namespace after "Dominio.ObjetosDeValor."
// ("Embarcador.Carga", "(raiz)" for the root itself, "Dominio.Enumeradores").
QString apelido(const QString& uri);

// The body of a SOAP envelope as an indented tree, one element a line:
// "Nome @ns = texto", "Nome @ns nil", "Nome @ns" for elements with children.
QString arvore(const QByteArray& envelope);

// A reply envelope around `corpo` as the service writes it.
QByteArray resposta(const QString& corpo);

// The request of one operation of a registry's interface.
QByteArray requisicao(const net::soap::SoapRegistry& registry, const QString& operacao,
                      const QList<net::soap::SoapValue>& args);
// The result of one operation read from a reply.
net::soap::SoapValue le(const net::soap::SoapRegistry& registry, const QString& operacao, const QByteArray& reply);

// A registry of the Cargas endpoint with test operations that take or
// return contracts of every group, and helpers around it.
const net::soap::SoapRegistry& registroContratos();
net::soap::SoapObject contrato(const char* clr, const char* nome);
// The tree of a test operation's request with one argument.
QString gravado(const char* operacao, const net::soap::SoapValue& valor);
// A reply of a test operation whose result holds `conteudo`, the envelope's
// namespace bound to "a" and XML Schema instance to "i".
QByteArray respostaDe(const char* operacao, const QString& conteudo);
// The XML type name of a field of a contract on an endpoint; empty when unknown.
QString tipoDoCampo(Endpoint endpoint, const char* clr, const char* nome, const char* campo);

// The tree of a request, or the result of a reply, of one test operation
// bound on an endpoint of choice with every type that endpoint declares.
QString gravadoEm(Endpoint endpoint, const Operacao& operacao, const QList<net::soap::SoapValue>& args);
net::soap::SoapValue leEm(Endpoint endpoint, const Operacao& operacao, const QByteArray& reply);

// Expected trees are written with two spaces per level and a trailing newline.
QString linhas(std::initializer_list<const char*> l);

} // namespace zelta::multicte::teste
