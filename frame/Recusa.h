#pragma once
// A window's save rules as a list of named checks: each check either lets the
// save go on or returns why it is refused; the window shows the first refusal.
#include "platform/ui/Dialogs.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zelta {

// Why a save is refused: the clerk's message, its kind and the control that
// holds what is missing.
struct Recusa {
    QString texto; // empty: the check has told the clerk already
    ui::MsgDlgType tipo = ui::mtWarning;
    QWidget* foco = nullptr;                // focused when it can take the focus
    QString titulo = {};                    // set: a warning box under this title instead of a message
    std::function<void()> antesDoFoco = {}; // readies the control once the message is read
};

using ResultadoVerificacao = std::optional<Recusa>;

// One named check of a save.
struct Verificacao {
    const char* nome;
    std::function<ResultadoVerificacao()> verifica;
};
using Verificacoes = std::vector<Verificacao>;

struct RecusaEncontrada {
    const char* verificacao = nullptr; // the name of the check that refused
    Recusa recusa;
};

// Runs the checks in their order and stops at the first refusal: a check may
// rely on what the ones before it have set.
std::optional<RecusaEncontrada> PrimeiraRecusa(const Verificacoes& verificacoes);

// Tells the clerk (unless the check did), readies and focuses its control.
void MostraRecusa(const Recusa& recusa);

// Runs the checks and shows the first refusal; false when the save is refused.
bool AplicaVerificacoes(const Verificacoes& verificacoes);

} // namespace zelta
