// What integration installs when a library carrying it starts, and the hook
// its partner window calls.
#include "frame/ServicosPastas.h"
#include "integration/partner-tms/window/ImportacaoCTeMultiCTe.h"
#include "integration/rest/Cielo.API.Checkout.h"

namespace zelta {

namespace {

const RegistroBiblioteca kInstala[] = {
    {"checkout de cartão dos pedidos", &RegistraCheckoutPedidoCielo},
};

const GanchoPasta kGanchos[] = {
    {"importação dos CT-e do Multi CTe como notas de entrada", "zelta_incoming",
     [] { return ImportadorCTeMultiCTeRegistrado() != nullptr; }},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_integration, kInstala, kGanchos)

} // namespace zelta
