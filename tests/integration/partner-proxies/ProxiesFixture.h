#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <span>

// Helpers of the endpoint-unit tests: an interface checked operation by
// operation against a transcribed list, the item names of list properties,
// requests built on an endpoint's own registry, and a client as the window
// prepares it.
namespace zelta::netdoubles {
class FakeMultiCTe;
}

namespace zelta::multicte::teste {

// One operation as its unit lists it: the envelope's XML name and the
// parameters as "nome tipo" joined by "; ", the type a built-in name,
// "Ns:Nome" (namespace as apelido() shortens it) or "[...]" for a list by
// its items, and "?" where it may go nil.
struct CasoOperacao {
    const char* nome;
    const char* envelope;
    QString parametros;
};
// Checks the endpoint's interface against the cases, in declared order: its
// places, action, result element, parameters and the service namespace of
// each parameter element; and that every type it names is registered.
void confereInterface(Endpoint endpoint, std::span<const Operacao> tabela, const QList<CasoOperacao>& casos);

// The types reachable from an endpoint's operations (their parameters and
// envelopes, and the fields and items of those in turn) that its registry
// lacks, as "Ns:Nome".
QStringList tiposEmFalta(Endpoint endpoint);

// A list property of a type class and the name of its items.
struct ItemDeLista {
    const char *classe, *propriedade, *item;
};
void confereItens(Endpoint endpoint, std::span<const ItemDeLista> itens);

// The types a unit declares in one namespace (a CLR namespace; null for the
// arrays of simple values, "" for the stream message): type classes as
// "Classe" or "Classe:ClasseDoElemento", lists and enumerations as "Nome" or
// "Classe=NomeXml"; "Classe:-" where the element class is not named.
struct TiposDoNamespace {
    const char* ns;
    std::initializer_list<const char*> classes, listas, enumeracoes;
};
// Checks each type resolves in the endpoint's registry under its XML name
// and namespace, with its class names; the number of registrations the
// types make (two per type class, one per list or enumeration).
int confereTipos(Endpoint endpoint, std::span<const TiposDoNamespace> tipos);

// The request of an operation of the endpoint's own interface.
QByteArray pedidoEm(Endpoint endpoint, const char* operacao, const QList<net::soap::SoapValue>& args);

// A reply without the result element and one with a nil result read as no
// envelope; a full one reads with its code.
void confereResultadoAusenteOuNil(Endpoint endpoint, const char* operacao);

// A call through the partner double and the arguments it takes.
struct ChamadaTeste {
    const char* operacao;
    QList<net::soap::SoapValue> args;
};
// The first call answered with a fault ends with its text; the second, under
// the route that never answers, with the time-out.
void confereFalhaETempo(netdoubles::FakeMultiCTe& servico, Endpoint endpoint, const ChamadaTeste& comFalha,
                        const ChamadaTeste& semResposta);

// A client with the token header and short time-outs.
struct ClienteParceiro {
    net::soap::SoapClient soap;
    explicit ClienteParceiro(const QString& token, int totalMs = 5000);
};

} // namespace zelta::multicte::teste
