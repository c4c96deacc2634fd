#pragma once
// Billing hands the manager only notes the authority's layout accepts: each
// finished note turned into its NF-e by the system's own converter and
// checked against the published NF-e 4.00 schema, before the load commits.
#include <QString>
#include <QVariant>

namespace zelta {

// The schema the notes are checked against, relative to the schemas folder.
inline constexpr const char* kEsquemaNFeSaida = "nfe-4.00/nfe_v4.00.xsd";

// The reasons the NF-e row `idNfe` of `empresa` would be refused for its
// form, empty when it would not; a missing schema or a failed conversion is a
// reason too (never a silent pass). Reads through the library's session.
QString ConfereLeiauteNFeSaida(const QVariant& idNfe, int empresa);

// Installs ConfereLeiauteNFeSaida as the check the server's roads call on
// every note they finish; it is removed again when the library unloads.
void RegistraConferenciaNFeSaida();
// Whether this library installed it.
bool ConferenciaNFeSaidaInstalada();

} // namespace zelta
