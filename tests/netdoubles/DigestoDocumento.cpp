#include "tests/netdoubles/DigestoDocumento.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace zelta::netdoubles {
namespace {

xmlNodePtr procuraElemento(xmlNodePtr no, const QByteArray& nome) {
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (nome == reinterpret_cast<const char*>(n->name)) return n;
        if (xmlNodePtr dentro = procuraElemento(n->children, nome)) return dentro;
    }
    return nullptr;
}

// The document subset is the element and all below it: its attributes and
// every namespace in scope on it, as an enveloped reference to its Id takes it.
int visivel(void* alvo, xmlNodePtr no, xmlNodePtr pai) {
    xmlNodePtr n = no && no->type == XML_NAMESPACE_DECL ? pai : no;
    for (; n; n = n->parent)
        if (n == alvo) return 1;
    return 0;
}

} // namespace

QString digestoCalculado(const QString& xml, const QString& elemento) {
    const QByteArray texto = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc) return {};
    const auto libera = qScopeGuard([doc] { xmlFreeDoc(doc); });
    xmlNodePtr alvo = procuraElemento(xmlDocGetRootElement(doc), elemento.toUtf8());
    if (!alvo) return {};
    xmlOutputBufferPtr saida = xmlAllocOutputBuffer(nullptr);
    if (!saida) return {};
    if (xmlC14NExecute(doc, &visivel, alvo, XML_C14N_1_0, nullptr, 0, saida) < 0) {
        xmlOutputBufferClose(saida);
        return {};
    }
    const QByteArray canonico(reinterpret_cast<const char*>(xmlOutputBufferGetContent(saida)),
                              int(xmlOutputBufferGetSize(saida)));
    xmlOutputBufferClose(saida);
    return QString::fromLatin1(QCryptographicHash::hash(canonico, QCryptographicHash::Sha1).toBase64());
}

} // namespace zelta::netdoubles
