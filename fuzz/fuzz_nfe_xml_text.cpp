// The stored NF-e XML read by its declared encoding before it goes to the
// partner as UTF-16: any bytes must decode without a crash, and a text that
// declares nothing reads as UTF-8.
#include "fuzz/FuzzSupport.h"
#include "integration/partner-tms/window/TextoXmlNFe.h"
#include "integration/partner-tms/window/U_MultiCTe.h"

#include <cstdlib>

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString texto = zelta::multicte::textoXmlNFe(bytes);
    const QByteArray corpo = zelta::TF_MultiCTe::TextoParaStreamBody(texto);
    if (corpo.size() != texto.size() * 2) std::abort();
    return 0;
}
