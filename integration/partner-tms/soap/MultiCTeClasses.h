#pragma once
#include "integration/partner-tms/soap/MultiCTeTabelas.h"

namespace zelta::multicte {

// The proxy units' class names of the contracts of one endpoint: the numbers
// that keep equal XML names apart are chosen per unit, so they are tabled
// per endpoint. Names of a type not (yet) registered there wait for it.
struct ClassesDoContrato {
    Endpoint endpoint;
    const char* ns;
    const char* nome;
    std::initializer_list<const char*> classes; // type class, then element class
};
std::span<const ClassesDoContrato> classesDosContratos();

// Adds the class names of the endpoint's registered contracts to them.
void registraClasses(net::soap::SoapRegistry& registry, Endpoint endpoint);

} // namespace zelta::multicte
