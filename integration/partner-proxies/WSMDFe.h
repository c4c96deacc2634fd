#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"

// The partner service's MDF-e endpoint ("MDFe.svc", interface IMDFe): its
// message types as tables of its own (the endpoint's unit declares every type
// it uses, so its registry holds no other endpoint's rows).
namespace zelta::multicte {

namespace ns {
inline constexpr const char* WsMDFe = "Dominio.ObjetosDeValor.WebService.MDFe";
inline constexpr const char* MDFeRaiz = "Dominio.ObjetosDeValor.MDFe";
} // namespace ns

// Every contract, envelope, page, enumeration and list of the endpoint.
const GrupoContratos& grupoMDFe();

} // namespace zelta::multicte
