#pragma once
// The incoming notes' field colouring, shared by both families of windows.
class QWidget;

namespace zelta {

// Window colour for an editable field, menu colour for a locked one.
void PintaCampo(QWidget* campo, bool editavel);

} // namespace zelta
