#include "frame/CustoMedioNotaEntradaAnterior.h"

#include <QPointer>

namespace zelta {

namespace {

struct Registro {
    QPointer<QObject> lista;
    CustoMedioNotaEntradaAnterior atualiza;
};

// The library-wide registration of the earlier list window.
Registro& registro() {
    static Registro r;
    return r;
}

} // namespace

void RegistraCustoMedioNotaEntradaAnterior(QObject* lista, CustoMedioNotaEntradaAnterior atualiza) {
    registro() = Registro{lista, lista ? std::move(atualiza) : CustoMedioNotaEntradaAnterior()};
}

bool AtualizaCustoMedioNotaEntradaAnterior(double sequencial, QObject* importacao) {
    Registro& r = registro();
    if (!r.lista || !r.atualiza) return false;
    // A copy: the refresh may register again (a list reopened meanwhile).
    const CustoMedioNotaEntradaAnterior atualiza = r.atualiza;
    atualiza(sequencial, importacao);
    return true;
}

} // namespace zelta
