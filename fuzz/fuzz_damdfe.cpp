// The DAMDFE's reader of a manifest's stored XML (the authority's mdfeProc,
// or a file brought back from outside), and the reader of the authority's
// answer to an MDF-e event, as the local manager hands them to the component.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDoc_Nativo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/print/Document.h"

using namespace zelta;

ZELTA_FUZZ_INIT_GUI

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    fuzz::tolerateErrors([&] {
        const print::Document d = DocumentoDAMDFE(texto);
        // A drawn DAMDFE has its page, of a size.
        if (d.pageCount() != 1) __builtin_trap();
        if (d.page(0).size().isEmpty()) __builtin_trap();
    });
    fuzz::tolerateErrors([&] {
        const TRetornoEventoMDFe r = LerRetornoEventoMDFe(texto);
        if (r.cStat.isEmpty()) __builtin_trap();
    });
    return 0;
}
