// Base64 text from partners (PDFs, zipped documents, SOAP base64Binary), read
// piece by piece: the decoder refuses or decodes, never crashes, and what it
// decodes encodes back to the same letters.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Base64.h"
#include "platform/core/Exception.h"

#include <QBuffer>

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray texto = fuzz::bytes(data, size);
    QByteArray decodificado;
    try {
        decodificado = core::decodeBase64(QByteArrayView(texto), QStringLiteral("O texto"));
    } catch (const Exception&) {
        return 0;
    }
    // The device road agrees with the whole-text one.
    QBuffer origem;
    origem.setData(texto);
    origem.open(QIODevice::ReadOnly);
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    (void)core::decodeBase64(origem, destino, QStringLiteral("O texto"));
    if (destino.data() != decodificado) std::abort();
    // Re-encoded, it decodes to the same bytes.
    QByteArray letras;
    core::appendBase64(letras, decodificado, 76);
    if (core::decodeBase64(QByteArrayView(letras), QStringLiteral("O texto")) != decodificado) std::abort();
    return 0;
}
