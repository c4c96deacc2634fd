// A webhook service's reply as the webhooks' client reads it: its text, the
// "mensagem" member renamed, and the verdict of its "status". A reply may be
// refused, never crash the reader.
#include "fuzz/FuzzSupport.h"
#include "integration/rest/Webhooks.API.Conn.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::tolerateErrors([&] {
        const QString texto = TextoRespostaWebhook(fuzz::bytes(data, size));
        (void)RecusaRespostaWebhook(texto);
    });
    return 0;
}
