#include "frame/ChamadorNotaEntrada.h"

namespace zelta {

namespace {

struct Registro {
    QPointer<QObject> janela;
    ChamadorNotaEntrada* chamador = nullptr;
};

// The library-wide form variables of the two incoming-invoice detail windows.
Registro& registro(FamiliaNotaEntrada familia) {
    static Registro atual, anterior;
    return familia == FamiliaNotaEntrada::Atual ? atual : anterior;
}

} // namespace

void RegistraNotaEntradaDetalhe(FamiliaNotaEntrada familia, QObject* janela, ChamadorNotaEntrada* chamador) {
    registro(familia) = Registro{janela, janela ? chamador : nullptr};
}

ChamadorNotaEntrada* NotaEntradaDetalheAtiva() {
    for (FamiliaNotaEntrada f : {FamiliaNotaEntrada::Atual, FamiliaNotaEntrada::Anterior}) {
        const Registro& r = registro(f);
        if (r.janela && r.chamador) return r.chamador;
    }
    return nullptr;
}

} // namespace zelta
