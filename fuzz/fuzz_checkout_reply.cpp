// The card checkout's replies: a link, a payment found by link or by order
// number, the status of a capture or a void, and a token, read as the checkout reads
// them. Any reply may raise the readers' own errors, never crash them.
#include "fuzz/FuzzSupport.h"
#include "integration/rest/Cielo.API.Checkout_Respostas.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString resposta = QString::fromUtf8(fuzz::bytes(data, size));
    fuzz::tolerateErrors([&] { (void)cielo::LeRespostaLink(resposta); });
    fuzz::tolerateErrors([&] { (void)cielo::LePagamentoLink(resposta); });
    fuzz::tolerateErrors([&] { (void)cielo::LePagamentoOrderNumber(resposta); });
    fuzz::tolerateErrors([&] { (void)cielo::LeStatusTransacao(resposta); });
    fuzz::tolerateErrors([&] { (void)cielo::LeRespostaToken(resposta); });
    return 0;
}
