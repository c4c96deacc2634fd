#include "platform/net/ConferenciaNFe.h"

namespace zelta::net {
namespace {
ConferenciaNFe& conferenciaInstalada() {
    static ConferenciaNFe conferencia;
    return conferencia;
}
} // namespace

void defineConferenciaNFe(ConferenciaNFe conferencia) { conferenciaInstalada() = std::move(conferencia); }

const ConferenciaNFe& conferenciaNFe() { return conferenciaInstalada(); }

} // namespace zelta::net
