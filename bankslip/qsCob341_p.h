#pragma once
// The 400-position remittance and return records of bank 341, shared with
// bank 653, which differs only in the code and name its checks use.
#include "bankslip/qsCobRegras.h"

namespace zelta {

struct TqsIdentidadeBanco {
    QString Codigo;
    QString Nome;
};

// Header from the first title, one detail per title, trailer. Raises for a
// title of another bank, an occurrence without a command code or a negative amount.
bool RemessaCNAB400Itau(const TqsIdentidadeBanco& ABanco, TqsCobranca& ACobranca, QStringList& Remessa);
// Checks the header and adds one title per detail line (first character "1")
// up to the trailer.
bool RetornoCNAB400Itau(const TqsIdentidadeBanco& ABanco, TqsCobranca& ACobranca, const QStringList& Retorno);

} // namespace zelta
