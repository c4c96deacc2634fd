#pragma once
#include "integration/partner-tms/soap/MultiCTeBinding.h"

#include <span>

// The partner service's CT-e endpoint ("CTe.svc", interface ICTe): its 42
// operations in declared order. Its message types are the CT-e rows of the
// shared contract tables, under the unit's class names; the proxy comes
// from GetICTe.
namespace zelta::multicte {

// The 42 operations of ICTe at their places in the interface.
std::span<const Operacao> operacoesCTe();

// The unit's start-up registration on a registry: the interface and its
// operations, then every contract, list and enumeration of the endpoint
// with its class names. Registering twice changes nothing.
void RegistrarWSCTe(net::soap::SoapRegistry& registry);

} // namespace zelta::multicte
