#include "frame/U_CheckoutCartao.h"

namespace zelta {

namespace {
CriaCheckoutCartao& criador() {
    static CriaCheckoutCartao c;
    return c;
}
} // namespace

ICheckoutCartao::~ICheckoutCartao() = default;

CriaCheckoutCartao RegistraCheckoutCartao(CriaCheckoutCartao cria) {
    CriaCheckoutCartao anterior = std::move(criador());
    criador() = std::move(cria);
    return anterior;
}

std::unique_ptr<ICheckoutCartao> NovoCheckoutCartao() { return criador() ? criador()() : nullptr; }

} // namespace zelta
