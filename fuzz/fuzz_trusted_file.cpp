// A file of the trusted authorities' folder: certificates and revocation
// lists, PEM or DER, as the firm copies them from the authorities' sites.
#include "edoc/ComponentesFiscais.h"
#include "fuzz/FuzzSupport.h"

#include <QByteArray>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray dados(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::tolerateErrors([&] {
        const ArquivoConfiavel arquivo = LeArquivoConfiavel(dados);
        for (const QByteArray& der : arquivo.certificados) (void)DocumentoTitularCertificado(der);
    });
    return 0;
}
