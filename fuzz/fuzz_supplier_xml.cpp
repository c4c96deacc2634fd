// A supplier's NF-e or CT-e as the import reads it before trusting it: the
// guarded parse, the document's structure, the item limit and, for a signed
// document, the signature checked against its content.
#include "fuzz/FuzzSupport.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    for (const char* especie : {"NFE", "CTE"})
        fuzz::tolerateErrors([&] { (void)LeDocumentoFornecedor(texto, QString::fromLatin1(especie)); });
    return 0;
}
