#pragma once
// The family's formats as position steps, for the members' tables.
#include "layouts/PosicoesLayout.h"

namespace zelta::layouts::formatos_entrada {

inline const Passo F1 = mascara("000000");         // invoice number
inline const Passo F2 = mascara("###,###,##0.00"); // money and weights
inline const Passo F2d = alinhaDireita(10);        // F2 right-aligned
inline const Passo F3 = mascara("00#.###");        // quantity
inline const Passo F4 = mascara("#0.0");           // rate
inline const Passo F5 = documentoPorTamanho();     // CNPJ or CPF by length
inline const Passo F7 = primeiros(40);             // cut texts
inline const Passo F9 = soPositivo();              // item values only above zero

inline const QString kAsteriscos = QStringLiteral("\"********\"");

} // namespace zelta::layouts::formatos_entrada
