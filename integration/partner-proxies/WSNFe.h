#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"

#include <span>

// The partner service's NF-e endpoint ("NFe.svc", interface INFe): its 34
// operations in declared order. Its message types are the NF-e rows of the
// shared contract tables, under the unit's class names; the proxy comes
// from GetINFe.
namespace zelta::multicte {

// The 34 operations of INFe at their places in the interface.
std::span<const Operacao> operacoesNFe();

// The unit's start-up block on a registry: the interface and its
// operations, then the endpoint's message types. Registering twice changes
// nothing.
void RegistrarWSNFe(net::soap::SoapRegistry& registry);

} // namespace zelta::multicte
