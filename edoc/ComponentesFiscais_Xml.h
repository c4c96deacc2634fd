#pragma once
// Helpers of the components' printed forms: reading the documents they draw, and printing them.
#include "platform/print/Document.h"
#include "platform/print/PrintServices.h"

#include <QDomElement>
#include <QString>

namespace zelta::componentes {

// An element's name without its prefix (the tag name when it has no namespace).
inline QString nomeLocal(const QDomElement& e) { return e.localName().isEmpty() ? e.tagName() : e.localName(); }

// The first element of that local name anywhere under `raiz`, depth first.
inline QDomElement primeiro(const QDomElement& raiz, const QString& nome) {
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (nomeLocal(e) == nome) return e;
        const QDomElement dentro = primeiro(e, nome);
        if (!dentro.isNull()) return dentro;
    }
    return {};
}

// "2026-12-17T10:20:35-04:00" as "17/12/2026 10:20:35"; a shorter text as it is.
inline QString dataHoraImpressa(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.size() < 19) return t;
    return t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4) + u' ' + t.mid(11, 8);
}

// Prints a drawn form on that printer (empty: the default one), titled as the form.
inline void imprimeFormulario(const print::Document& d, const QString& impressora) {
    print::PrinterRequest pedido;
    pedido.title = d.title();
    pedido.printerName = impressora;
    print::printServices().printDocument(d, pedido);
}

} // namespace zelta::componentes
