// The check of a partner's stored CT-e before anything is registered or
// booked (its root, its layout's published schema and its modal's, its
// issuer's signature): any text must end in acceptance or a refusal with its
// reason, never a crash; the schema check alone answers every text with a
// list of errors, each told in Portuguese.
#include "fuzz/FuzzSupport.h"
#include "incoming/xmlimport/U_ImportacaoCTeParceiro.h"
#include "platform/net/EsquemaXml.h"

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    fuzz::tolerateErrors([&] { ConfereCTeParceiro(texto); });
    const QStringList erros = net::xml::errosEsquema(texto, QStringLiteral("cte-3.00/procCTe_v3.00.xsd"));
    // An empty text is never a valid CT-e.
    if (texto.trimmed().isEmpty() && erros.isEmpty()) std::abort();
    // The modal checked apart from its envelope; every error told in Portuguese, never empty.
    const QStringList modal =
        net::xml::errosEsquemaElemento(texto, QStringLiteral("rodo"), QStringLiteral("cte-3.00/cteModalRodoviario_v3.00.xsd"));
    for (const QString& e : erros + modal)
        if (net::xml::motivoEsquema(e).isEmpty()) std::abort();
    return 0;
}
