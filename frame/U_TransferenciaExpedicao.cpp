/*
 * Keeps one transfer registration in a function-local static, built empty at first use, which one
 * function swaps and the other exposes.
 */
#include "frame/U_TransferenciaExpedicao.h"

#include <utility>

namespace zelta {

namespace {

TTransferenciaExpedicao& registrada() {
    static TTransferenciaExpedicao transferencia;
    return transferencia;
}

} // namespace

TTransferenciaExpedicao RegistraTransferenciaExpedicao(TTransferenciaExpedicao transferencia) {
    return std::exchange(registrada(), std::move(transferencia));
}

// The reference shows later registrations too.
const TTransferenciaExpedicao& TransferenciaExpedicao() { return registrada(); }

} // namespace zelta
