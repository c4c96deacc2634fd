// The distribution service's replies of incoming documents: the status of a
// situation or distribution reply, the lot's docZip, and the docZip unpacked
// (Base64, then gzip) as the document's text.
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    fuzz::tolerateErrors([&] { (void)LerRetornoSituacaoNFe(texto); });
    fuzz::tolerateErrors([&] {
        const QString docZip = ExtrairDocZipDistribuicao(texto);
        if (!docZip.isEmpty()) fuzz::tolerateErrors([&] { (void)DescompactarDocZip(docZip); });
    });
    // The raw input as a docZip too, so the unpacking meets damaged Base64 and gzip directly.
    fuzz::tolerateErrors([&] { (void)DescompactarDocZip(QString::fromLatin1(fuzz::bytes(data, size))); });
    return 0;
}
