#pragma once
// A window the system's settings do not allow says why in itself, over its
// client area, and leaves only its way out working: the clerk reads the
// reason where the work would be, and no box comes before the window.
#include <QString>

class QLabel;

namespace zelta {

class JanelaModelo;

// Disables the tool bar (B_Sair aside) and the popup menu (its Esc item
// aside), hides the client area and shows `motivo` on the line
// "Label_Desativada" in its place. Returns that line.
QLabel* MostraTelaDesativada(JanelaModelo& janela, const QString& motivo);

} // namespace zelta
