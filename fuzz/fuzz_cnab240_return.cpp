// The CNAB 240 return readers: any bytes read as a return file end in titles
// or in the system's own error, with no title left from a refused file.
#include "fuzz/FuzzRetorno.h"

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zelta::fuzz::readReturnFile(data, size);
    return 0;
}
