#pragma once
// What every road that makes an outgoing note's NF-e row shares: the access
// key with a code of its own, and the NF-e payment code of a collection species.
#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace zelta::server {

struct ChaveNFe {
    QVariant chave;  // 44 digits, null when the note's key cannot be made
    QVariant codigo; // the eight-digit code (cNF) inside it
};

// The access key of outgoing note `notaSaida` whose NF-e row is `idNfe`: the
// note's key with an eight-digit code taken from the NF-e id, so no two NF-e
// of a company share one, and its check digit again.
ChaveNFe chaveAcessoNFe(db::Connection& conexao, const QVariant& notaSaida, const QVariant& idNfe);

// The NF-e payment code of a collection species' type: bank slip "15" for a
// collected one ("CO"), "05" store credit for a portfolio one ("CA"), "99"
// otherwise.
QString tipoPagamentoNFe(const QString& tipoEspecie);

// What the authority's layout makes of a note about to be handed over, as a
// layer that can turn the NF-e row `idNfe` of `empresa` into its XML tells it
// (the stand-ins cannot: the converter lives above them): the reasons it
// would be refused, empty when it would not. Installed by whoever links the
// converter; without one the roads check the row's fields alone. It runs
// inside the road's work, before the commit, and reads through the session.
using ConferenciaNFe = std::function<QString(const QVariant& idNfe, int empresa)>;
void defineConferenciaNFe(ConferenciaNFe conferencia);
const ConferenciaNFe& conferenciaNFe();

} // namespace zelta::server
