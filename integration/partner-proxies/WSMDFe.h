#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"

#include <QByteArray>
#include <optional>
#include <vector>

// The partner service's MDF-e endpoint ("MDFe.svc", interface IMDFe): its
// message types as tables of its own (the endpoint's unit declares every type
// it uses, so its registry holds no other endpoint's rows), its eleven
// operations, and what the partner window takes from the manifests of a load.
// The proxy comes from GetIMDFe, as for the other endpoints.
namespace zelta::multicte {

namespace ns {
inline constexpr const char* WsMDFe = "Dominio.ObjetosDeValor.WebService.MDFe";
inline constexpr const char* MDFeRaiz = "Dominio.ObjetosDeValor.MDFe";
} // namespace ns

// Every contract, envelope, page, enumeration and list of the endpoint.
const GrupoContratos& grupoMDFe();
// The eleven operations of IMDFe at their places in the interface.
std::span<const Operacao> operacoesMDFe();

// One manifest of a load as the window keeps it. The status is the value
// name the service sent; a manifest that came without one has none.
struct ManifestoDaCarga {
    qint64 numero = 0;
    qint64 serie = 0;
    QString chave;
    QString dataEmissao; // the service's text
    std::optional<QString> status;
    QByteArray pdf; // decoded from the Base64 text; empty when none came
};

// The load's manifests with their PDF files: protocol of the load at the
// partner, the first page with up to `limite` manifests. The envelope, or
// none when the reply had no result. Faults and transport failures raise.
std::optional<Retorno> buscarMDFesPorCarga(ProxyMultiCTe& proxy, qint64 protocoloCarga, qint64 limite);
// Whether the envelope came and its code is a success (0 to 299).
bool mdfesAceitos(const std::optional<Retorno>& retorno);
// The manifests of the page an envelope carries, never past its items.
// Raises zelta::Exception, naming the manifest, for a PDF that is not Base64.
std::vector<ManifestoDaCarga> manifestosDaCarga(const Retorno& retorno);

// The window's situation letter of a manifest status: "A" authorised or
// closed, "C" cancelled, "D" being typed or rejected, "P" otherwise (also
// when the manifest came without a status).
QString letraSituacaoMDFe(const std::optional<QString>& status);

} // namespace zelta::multicte
