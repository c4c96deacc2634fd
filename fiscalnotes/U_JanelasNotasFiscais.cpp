/*
 * Keeps the functions that create the note windows, so the code that opens a window needs only its
 * interface. Registering and looking up go through the same Registros object, and a slot nobody
 * has filled holds an empty std::function. Callers test for that before calling, since invoking an
 * empty one throws std::bad_function_call.
 */
#include "fiscalnotes/U_JanelasNotasFiscais.h"

#include <utility>

namespace zelta {

namespace {

// The library's registrations, one set per loaded library.
struct Registros {
    CriadorJanela<IDetalheNotaFiscal> detalhe;
    CriadorJanela<IImplementsCCe> cceManager;
    CriadorJanela<IImplementsCCe> cceComponente;
    CriadorJanela<IConsultaEventosNFe> eventos;
};

// Built on first use, so a registration made during static initialisation already finds it.
Registros& registros() {
    static Registros r;
    return r;
}

CriadorJanela<IImplementsCCe>& cce(TJanelaCartaCorrecao tipo) {
    return tipo == TJanelaCartaCorrecao::ManagerEdoc ? registros().cceManager : registros().cceComponente;
}

} // namespace

CriadorJanela<IDetalheNotaFiscal> RegistraDetalheNotaFiscal(CriadorJanela<IDetalheNotaFiscal> criador) {
    // Returning the replaced creator lets a caller put it back later.
    return std::exchange(registros().detalhe, std::move(criador));
}

CriadorJanela<IImplementsCCe> RegistraCartaCorrecao(TJanelaCartaCorrecao tipo, CriadorJanela<IImplementsCCe> criador) {
    return std::exchange(cce(tipo), std::move(criador));
}

CriadorJanela<IConsultaEventosNFe> RegistraConsultaEventosNFe(CriadorJanela<IConsultaEventosNFe> criador) {
    return std::exchange(registros().eventos, std::move(criador));
}

const CriadorJanela<IDetalheNotaFiscal>& CriadorDetalheNotaFiscal() { return registros().detalhe; }
const CriadorJanela<IImplementsCCe>& CriadorCartaCorrecao(TJanelaCartaCorrecao tipo) { return cce(tipo); }
const CriadorJanela<IConsultaEventosNFe>& CriadorConsultaEventosNFe() { return registros().eventos; }

} // namespace zelta
