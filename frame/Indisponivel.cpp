#include "frame/Indisponivel.h"

namespace zelta {

void AvisaIndisponivel(const QString& texto, ui::MsgDlgType tipo) { ui::Dialogs::messageDlg(texto, tipo, ui::mbOK); }

} // namespace zelta
