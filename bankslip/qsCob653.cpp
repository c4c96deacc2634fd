// Banco Indusval (Voiter): remittance and return in bank 341's 400-position records.
#include "bankslip/qsCob341_p.h"

namespace zelta {

TqsArquivosBanco ArquivosBanco653() {
    const TqsIdentidadeBanco banco{QStringLiteral("653"), QStringLiteral("Banco Indusval S. A. - Voiter")};
    return {[banco](TqsCobranca& c, QStringList& r) { return RemessaCNAB400Itau(banco, c, r); },
            [banco](TqsCobranca& c, const QStringList& r) { return RetornoCNAB400Itau(banco, c, r); }};
}

} // namespace zelta
