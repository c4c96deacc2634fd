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
    // Every field decoded to its own file, as a page with a PDF per item is read: the first holds the same
    // bytes, and what is left of the document is still a document the tree reader reads.
    origem.seek(0);
    net::xml::Base64Fields campos;
    QByteArray resto;
    bool todos = true;
    try {
        resto = net::xml::decodeBase64Elements(origem, QStringLiteral("pdf"), QString(), campos,
                                               QStringLiteral("O envelope"));
    } catch (const Exception&) {
        todos = false; // a later field holding elements is refused here, read as any element above
    }
    if (todos) {
        if (campos.size() == 0) std::abort();
        try {
            if (campos.bytes(u"0", QStringLiteral("O PDF")) != destino.data()) std::abort();
        } catch (const Exception&) {
            std::abort(); // the first field was decoded above
        }
        bool arvore = true;
        try {
            (void)net::xml::parse(texto, QStringLiteral("O envelope"));
        } catch (const Exception&) {
            arvore = false;
        }
        if (arvore) {
            try {
                (void)net::xml::parse(resto, QStringLiteral("O envelope sem os campos"));
            } catch (const Exception&) {
                std::abort();
            }
        }
    }
    // Without references in the field, the tree's text of the first field decodes the same.
    QDomDocument doc;
    try {
        doc = net::xml::parse(texto, QStringLiteral("O envelope"));
    } catch (const Exception&) {
        return 0;
    }
    // The first field in the document's order, by local name, walked by hand:
    // the tree's own searches by name skip an element of no namespace.
    QDomElement primeiro;
    for (QDomElement e = doc.documentElement(); !e.isNull() && primeiro.isNull();) {
        const QString nome = e.localName().isEmpty() ? e.tagName().section(u':', -1) : e.localName();
        if (nome == u"pdf") {
            primeiro = e;
            break;
        }
        QDomElement proximo = e.firstChildElement();
        for (QDomElement acima = e; proximo.isNull() && !acima.isNull(); acima = acima.parentNode().toElement())
            proximo = acima.nextSiblingElement();
        e = proximo;
    }
    if (primeiro.isNull()) std::abort();
    const QString campo = primeiro.text();
    if (campo.contains(u'&') || !primeiro.firstChildElement().isNull()) return 0;
    try {
        if (core::decodeBase64(QStringView(campo), QStringLiteral("O PDF")) != destino.data()) std::abort();
    } catch (const Exception&) {
        // The tree's text may hold what the bytes spelled as a reference.
    }
    return 0;
}
