// A partner's SOAP envelope whose Base64 field (a PDF, a document) is decoded
// from the reply's file in pieces: it is refused or decoded, never crashes,
// and what it decodes is what the whole field's text decodes to when the
// envelope also reads as a tree.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Base64.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/net/XmlBase64.h"

#include <QBuffer>

#include <cstdlib>

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray texto = fuzz::bytes(data, size);
    QBuffer origem;
    origem.setData(texto);
    origem.open(QIODevice::ReadOnly);
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    qint64 escritos = 0;
    try {
        escritos =
            net::xml::decodeBase64Element(origem, QStringLiteral("pdf"), QString(), destino, QStringLiteral("O PDF"));
    } catch (const Exception&) {
        return 0;
    }
    if (escritos != destino.data().size()) std::abort();
    // Without references in the field, the tree's text of the first field decodes the same.
    QDomDocument doc;
    try {
        doc = net::xml::parse(texto, QStringLiteral("O envelope"));
    } catch (const Exception&) {
        return 0;
    }
    const QDomNodeList campos = doc.elementsByTagNameNS(QStringLiteral("*"), QStringLiteral("pdf"));
    if (campos.isEmpty()) std::abort();
    const QString campo = campos.at(0).toElement().text();
    if (campo.contains(u'&') || !campos.at(0).firstChildElement().isNull()) return 0;
    try {
        if (core::decodeBase64(QStringView(campo), QStringLiteral("O PDF")) != destino.data()) std::abort();
    } catch (const Exception&) {
        // The tree's text may hold what the bytes spelled as a reference.
    }
    return 0;
}
