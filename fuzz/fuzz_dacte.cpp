// The DACTE's reader of the bill's stored XML (the authority's cteProc, or a
// file a clerk exported and brought back), and the cancellation answer of
// the CT-e event service as the local manager reads it.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "fuzz/FuzzSupport.h"
#include "platform/print/Document.h"

using namespace zelta;

ZELTA_FUZZ_INIT_GUI

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    fuzz::tolerateErrors([&] {
        const print::Document d = DocumentoDACTE(texto);
        // A drawn DACTE is always one page.
        if (d.pageCount() != 1) __builtin_trap();
    });
    fuzz::tolerateErrors([&] { (void)LerRetornoEvento(texto); });
    return 0;
}
