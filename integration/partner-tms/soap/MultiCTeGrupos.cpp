#include "integration/partner-tms/contracts/MultiCTeContratos.h"
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"

namespace zelta::multicte {

std::span<const GrupoContratos* const> gruposContratos() {
    static const GrupoContratos* const grupos[] = {
        &grupoRetornos(), &grupoCargaDetalhe(), &grupoPessoas(),    &grupoFrota(),
        &grupoPedido(),   &grupoCarga(),        &grupoNotaFiscal(), &grupoCTeRetorno(),
    };
    return grupos;
}

// Each endpoint's operations are tabled with the endpoint; until an
// endpoint's table is in, its interface is bound with no operation, and a
// call names the operation it does not know.
std::span<const Operacao> operacoes(Endpoint) { return {}; }

} // namespace zelta::multicte
