// A stored XML as the import by access key judges it before a window loads
// it: its kind by root and namespace, its own Id against the key asked for.
// The input is the key, a NUL, then the XML; any input ends in acceptance or
// a refusal, never a crash.
#include "fuzz/FuzzSupport.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "platform/net/Xml.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto entrada = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QString chave = QString::fromUtf8(entrada.first);
    const QByteArray xml = entrada.second;
    fuzz::tolerateErrors([&] {
        const QDomDocument doc = net::xml::parse(xml, QStringLiteral("XML da chave"));
        const QDomElement raiz = doc.documentElement();
        QString especie;
        if (RecusaEspecieXml(chave, raiz, &especie).isEmpty()) {
            (void)ChaveDocumentoXml(InformacoesDocumentoXml(raiz));
            (void)RecusaChaveXml(chave, raiz);
        }
    });
    return 0;
}
