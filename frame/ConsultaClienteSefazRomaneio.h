#pragma once
// The customers' tax-registry check of a load before it goes to shipping.
// Billing owns the check window; the load windows of billing and of the
// orders family reach it through this interface, never its headers.
#include <QList>
#include <QString>

class QWidget;

namespace zelta::ui {
class Form;
}

namespace zelta {

// What a caller reads of the check window of a load.
class IConsultaClienteSefaz {
public:
    virtual ~IConsultaClienteSefaz() = default;
    virtual void gerenciaConsultaClienteSefaz(double romaneio) = 0;
    virtual bool bloqueado() const = 0;
    virtual QString sMsg() const = 0;
    virtual double qtdeNaoConsultado() const = 0;
    virtual bool validarPedidosSemConsulta() = 0;
    // Orders not on the load yet that its release will put there (a load
    // made in the release itself): checked with the load's own, so that the
    // check runs before the release's transaction. Set before the check.
    virtual void incluiPedidos(const QList<qint64>& pedidos) { (void)pedidos; }
};

// Creates the check window (a ui::Form that is an IConsultaClienteSefaz).
using CriaConsultaClienteSefazRomaneio = ui::Form* (*)(QWidget* owner);
// Registers the window's maker; nullptr unregisters. Returns the former one.
CriaConsultaClienteSefazRomaneio RegistraConsultaClienteSefazRomaneio(CriaConsultaClienteSefazRomaneio cria);
// A new check window from the registered maker; throws "not available yet"
// when none is registered.
ui::Form* NovaConsultaClienteSefazRomaneio(QWidget* owner);
// Whether a maker is registered.
bool ConsultaClienteSefazRomaneioInstalada();

// Runs the check of `romaneio` on `janela` (freed here on every path): a
// blocked customer refuses the load with its details; orders whose customer
// could not be consulted ask the clerk and then a user entitled to release
// them. True when the load may go to shipping; false after the refusal's
// messages. Throws when `janela` is no check window. It asks the clerk and
// calls the tax authority: never with a write transaction open. `aIncluir`
// are orders its release is about to put on the load.
bool LiberaRomaneioClientesSefaz(ui::Form* janela, double romaneio, const QList<qint64>& aIncluir = {});

} // namespace zelta
