#include "frame/U_CheckoutPedido.h"

namespace zelta {

namespace {
CriaCheckoutPedido& criador() {
    static CriaCheckoutPedido c;
    return c;
}
} // namespace

ICheckoutPedido::~ICheckoutPedido() = default;

CriaCheckoutPedido RegistraCheckoutPedido(CriaCheckoutPedido cria) {
    CriaCheckoutPedido anterior = std::move(criador());
    criador() = std::move(cria);
    return anterior;
}

std::unique_ptr<ICheckoutPedido> NovoCheckoutPedido() { return criador() ? criador()() : nullptr; }

} // namespace zelta
