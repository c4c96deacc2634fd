// The layout probe of a partner's stored CT-e (and of an NF-e's text) before
// the import picks its road: any text must end in a version or a refusal,
// never a crash; a CT-e's version is its cteProc root's attribute.
#include "fuzz/FuzzSupport.h"
#include "integration/partner-tms/window/U_MultiCTe.h"

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = fuzz::text(data, size);
    const QString nfe = TF_MultiCTe::RetornaVersaoXML({texto}, QStringLiteral("NFE"), QStringLiteral("?"));
    if (nfe != u"?" && nfe != u"2.00" && nfe != u"3.10" && nfe != u"4.00") std::abort();
    fuzz::tolerateErrors([&] { (void)TF_MultiCTe::RetornaVersaoXML({texto}, QStringLiteral("CTE")); });
    return 0;
}
