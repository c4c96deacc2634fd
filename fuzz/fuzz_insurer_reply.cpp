// The insurer integrator's reply: classified by its tags, then read through the
// shared XML reader into the endorsement record.
#include "edoc/U_AverbacaoSeguro.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::tolerateErrors([&] { (void)LerRetornoAverbacao(fuzz::text(data, size)); });
    return 0;
}
