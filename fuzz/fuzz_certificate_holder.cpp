// The holder's CNPJ or CPF read from the certificate a supplier's signature
// carries (DER, as the XML's X509Certificate decodes): its alternative names'
// otherName values and its common name come from outside.
#include "edoc/ComponentesFiscais.h"
#include "fuzz/FuzzSupport.h"

#include <QByteArray>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray der(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::tolerateErrors([&] { (void)DocumentoTitularCertificado(der); });
    return 0;
}
