#pragma once
#include "platform/ui/Dialogs.h"

namespace zelta::ui {

// The dialogs of real runs: Qt dialogs with the system's Portuguese captions.
class QtDialogProvider : public DialogProvider {
public:
    DialogAnswer show(const DialogRequest& request) override;
};

// Portuguese caption of a button ("Sim", "Não", "Cancelar"...).
QString buttonCaption(MsgDlgBtn button);
// Caption of a message dialog by its kind ("Aviso", "Erro", "Informação", "Confirmação").
QString messageCaption(MsgDlgType type);

} // namespace zelta::ui
