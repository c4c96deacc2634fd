// The incoming list's reading of the documents it holds: a stored CT-e's
// issuer and value shown on its row, and the layout version the import asks
// for. Any text ends in a summary, none, a version or a refusal, never a
// crash; a total shown is a number.
#include "fuzz/FuzzSupport.h"
#include "incoming/list/LeituraCTeDaLista.h"

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray xml = fuzz::bytes(data, size);
    if (const std::optional<entrada::ResumoCTe> r = entrada::resumoDoCTe(xml); r && r->total) {
        // What the row shows reads back as the same value.
        const std::optional<core::Decimal> lido = core::Decimal::tryParse(r->total->toString());
        if (!lido || *lido != *r->total) std::abort();
    }
    const QString texto = fuzz::text(data, size);
    const QString nfe = entrada::versaoDoXml({texto}, QStringLiteral("NFE"));
    if (!nfe.isEmpty() && nfe != u"2.00" && nfe != u"3.10" && nfe != u"4.00") std::abort();
    fuzz::tolerateErrors([&] { (void)entrada::versaoDoXml(texto.split(u'\n'), QStringLiteral("CTE")); });
    return 0;
}
