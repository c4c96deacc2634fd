// The integration API's JSON replies: a field read by name out of a reply, as the
// webhook, slip and checkout clients read theirs. The head names the field.
#include "fuzz/FuzzSupport.h"
#include "integration/rest/Integracao.API.Comum.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto partes = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QString campo = QString::fromUtf8(partes.first.left(40));
    const QString resposta = QString::fromUtf8(partes.second);
    fuzz::tolerateErrors([&] { (void)getCamposJsonString(resposta, campo); });
    fuzz::tolerateErrors([&] { (void)getCamposJsonString(resposta, QStringLiteral("status")); });
    return 0;
}
