#pragma once
// What every road that makes an outgoing note's NF-e row shares: the access
// key with a code of its own, and the NF-e payment code of a collection species.
#include "platform/db/Connection.h"
#include "platform/net/ConferenciaNFe.h"

#include <QString>
#include <QVariant>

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

// What the authority's layout makes of a note about to be handed over, as
// the layer that links the NF-e converter installs it (the stand-ins cannot
// turn a row into its XML: the converter lives above them).
using net::ConferenciaNFe;
using net::conferenciaNFe;
using net::defineConferenciaNFe;

} // namespace zelta::server
