#pragma once
#include <functional>

class QWidget;

namespace zelta {

// The move of shipped boxes between two orders, which belongs to shipping:
// the invoice-cancellation dialogs reach it through this registration because
// not every library that carries them links shipping.
struct TTransferenciaExpedicao {
    // Shows the transfer window for origin -> destination (orders); true when
    // no box of the origin order is left afterwards.
    std::function<bool(QWidget* dono, double origem, double destino)> transferir;
    // Moves every box of the destination back to the origin without a window;
    // false (after its warning) when the boxes must be moved back by hand.
    std::function<bool(QWidget* dono, double origem, double destino)> desfazer;
};

// Installs the transfer (an empty one removes it) and returns the previous one.
TTransferenciaExpedicao RegistraTransferenciaExpedicao(TTransferenciaExpedicao transferencia);
// The installed transfer; its members are empty while no library part registered one.
const TTransferenciaExpedicao& TransferenciaExpedicao();

} // namespace zelta
