#pragma once
// The average-cost refresh of an imported invoice through the earlier
// incoming-invoice windows (list, detail and item). The earlier list
// registers it while it lives; the import windows call it after their commit,
// so the import and the earlier family never link each other.
#include <QObject>
#include <functional>

namespace zelta {

// Works out again the unit and average costs of every item of invoice
// `sequencial`; `importacao` is the import window that wrote it.
using CustoMedioNotaEntradaAnterior = std::function<void(double sequencial, QObject* importacao)>;

// Registers the earlier list window's refresh while `lista` lives; a
// destroyed list no longer counts. An empty function unregisters.
void RegistraCustoMedioNotaEntradaAnterior(QObject* lista, CustoMedioNotaEntradaAnterior atualiza);
// Runs the registered refresh; false (nothing done) when no earlier list is
// open. The refresh's own failures reach the caller.
bool AtualizaCustoMedioNotaEntradaAnterior(double sequencial, QObject* importacao);

} // namespace zelta
