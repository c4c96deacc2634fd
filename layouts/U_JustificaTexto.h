#pragma once
#include <QString>

namespace zelta {

// Widens `texto` to `largura` characters by doubling blanks from the left:
// each gap from the left gets one more blank in turn, and once no blank lies
// ahead the rest go in front of the remaining text. A text at least that
// long comes back cut to `largura`; one without blanks comes back unchanged.
QString JustificaTexto(const QString& texto, int largura);

} // namespace zelta
