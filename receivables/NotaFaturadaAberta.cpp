#include "receivables/NotaFaturadaAberta.h"

#include <QObject>
#include <QPointer>

namespace zelta {

namespace {
// The library-wide form variable of billing's billed-invoice window.
QPointer<QObject>& janelaNotaFaturada() {
    static QPointer<QObject> janela;
    return janela;
}
} // namespace

void RegistraNotaFaturadaAberta(QObject* janela) { janelaNotaFaturada() = janela; }

bool NotaFaturadaAberta() { return !janelaNotaFaturada().isNull(); }

} // namespace zelta
