#pragma once
// The library's second search dialog, created on first use by the goods-return windows.
#include "frame/C_PesquisaGlobal2.h"

namespace zelta {

// The dialog F_PesquisaGlobal2, created when missing; raises when the
// library was not started (no application object to create it).
TF_PesquisaGlobal2& PesquisaDevolucao();

} // namespace zelta
