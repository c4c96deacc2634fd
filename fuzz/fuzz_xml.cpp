// Outside XML (supplier documents, service replies): screening, the tree, and
// reading by path over whatever tree came out.
#include "fuzz/FuzzSupport.h"
#include "platform/net/Xml.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    fuzz::tolerateErrors([&] {
        const QDomDocument doc = net::xml::parse(input, QStringLiteral("documento"));
        const QDomElement root = doc.documentElement();
        const net::xml::Namespaces ns{{QStringLiteral("nfe"), QStringLiteral("http://www.portalfiscal.inf.br/nfe")}};
        (void)net::xml::text(root, QStringLiteral("NFe/infNFe/@Id"), ns);
        (void)net::xml::findAll(root, QStringLiteral("nfe:NFe/nfe:infNFe/nfe:det"), ns);
        (void)net::xml::text(root, QStringLiteral("{}a/b/@c"));
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            (void)net::xml::children(e, e.localName());
    });
    // The same bytes as already decoded text take the other entry.
    fuzz::tolerateErrors([&] { (void)net::xml::parse(QString::fromUtf8(input)); });
    return 0;
}
