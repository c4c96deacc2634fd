#pragma once
// What the authority's layout makes of an outgoing note about to be handed
// over. The stand-in server's roads ask; the library that links the NF-e
// converter answers. Kept in the shared runtime so a library loaded by the
// host reaches the server the host links.
#include <QString>
#include <QVariant>
#include <functional>

namespace zelta::net {

// The reasons the NF-e row `idNfe` of `empresa` would be refused for its
// form, empty when it would not. It runs inside the road's work, before the
// commit, and reads through the session.
using ConferenciaNFe = std::function<QString(const QVariant& idNfe, int empresa)>;
// Installs `conferencia` (an empty one removes it); without one the roads
// check the row's fields alone.
void defineConferenciaNFe(ConferenciaNFe conferencia);
const ConferenciaNFe& conferenciaNFe();

} // namespace zelta::net
