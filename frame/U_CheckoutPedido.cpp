#include "frame/U_CheckoutPedido.h"

namespace zelta {

namespace {
CriaCheckoutPedido& criador() {
    static CriaCheckoutPedido c;
    return c;
}
} // namespace

ICheckoutPedido::~ICheckoutPedido() = default;

QString ICheckoutPedido::ConsultarPagamentoIDLink(const QString&, QString&) {
    return QStringLiteral("Consulta do pagamento pelo link não disponível neste checkout.");
}

QString ICheckoutPedido::CancelarTransacao(const QString&, QString&) {
    return QStringLiteral("Cancelamento da transação não disponível neste checkout.");
}

CriaCheckoutPedido RegistraCheckoutPedido(CriaCheckoutPedido cria) {
    CriaCheckoutPedido anterior = std::move(criador());
    criador() = std::move(cria);
    return anterior;
}

std::unique_ptr<ICheckoutPedido> NovoCheckoutPedido() { return criador() ? criador()() : nullptr; }

bool CheckoutPedidoInstalado() { return static_cast<bool>(criador()); }

} // namespace zelta
