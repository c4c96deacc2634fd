#include "frame/Recusa.h"

#include <QWidget>

namespace zelta {

std::optional<RecusaEncontrada> PrimeiraRecusa(const Verificacoes& verificacoes) {
    for (const Verificacao& v : verificacoes)
        if (ResultadoVerificacao r = v.verifica()) return RecusaEncontrada{v.nome, std::move(*r)};
    return std::nullopt;
}

void MostraRecusa(const Recusa& recusa) {
    if (!recusa.texto.isEmpty()) {
        if (!recusa.titulo.isEmpty())
            ui::Dialogs::messageBox(recusa.texto, recusa.titulo, ui::MB_OK | ui::MB_ICONWARNING);
        else
            ui::Dialogs::messageDlg(recusa.texto, recusa.tipo, ui::mbOK);
    }
    if (recusa.antesDoFoco) recusa.antesDoFoco();
    if (recusa.foco && recusa.foco->isVisible() && recusa.foco->isEnabled()) recusa.foco->setFocus();
}

bool AplicaVerificacoes(const Verificacoes& verificacoes) {
    const std::optional<RecusaEncontrada> achada = PrimeiraRecusa(verificacoes);
    if (!achada) return true;
    MostraRecusa(achada->recusa);
    return false;
}

} // namespace zelta
