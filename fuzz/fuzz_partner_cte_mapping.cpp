// What the partner transport service says of a CT-e against the CT-e's own
// XML before the window books it (key, number, series): the input is the
// partner's "key|number|series", a NUL, then the XML. Any input ends in
// acceptance or a refusal naming both values, never a crash.
#include "fuzz/FuzzSupport.h"
#include "integration/partner-tms/window/U_MultiCTe.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto entrada = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QStringList partes = QString::fromUtf8(entrada.first).split(u'|');
    const QString xml = QString::fromUtf8(entrada.second);
    fuzz::tolerateErrors(
        [&] { multicte_janela::confereCTeDoParceiro(partes.value(0), partes.value(1), partes.value(2), xml); });
    return 0;
}
