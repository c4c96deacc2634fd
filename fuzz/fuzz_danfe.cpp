// The DANFE's reader of a note's stored XML (the authority's nfeProc, or a
// file brought back from outside), as billing's DANFE export hands it to the
// NF-e component.
#include "edoc/ComponentesFiscais.h"
#include "fuzz/FuzzSupport.h"
#include "platform/print/Document.h"

using namespace zelta;

ZELTA_FUZZ_INIT_GUI

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    fuzz::tolerateErrors([&] {
        const print::Document d = DocumentoDANFE(texto);
        // A drawn DANFE has at least its first page, and every page its size.
        if (d.pageCount() < 1) __builtin_trap();
        for (const print::Page& p : d.pages())
            if (p.size().isEmpty()) __builtin_trap();
    });
    return 0;
}
