#pragma once
// What a button says when the operation behind it is not available yet: an
// information message in the window's own words, never a silent no-op.
#include "platform/ui/Dialogs.h"

#include <QString>

namespace zelta {

void AvisaIndisponivel(const QString& texto, ui::MsgDlgType tipo = ui::mtInformation);

} // namespace zelta
