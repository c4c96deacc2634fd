#pragma once
#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace zelta {

// A supplier's NF-e or CT-e as read from outside, before any of it is trusted.
struct DocumentoFornecedor {
    QDomDocument xml;
    // infNFe or infCte, under its envelope or a bare root; null when absent.
    QDomElement inf;
    // The document's items (det of an NF-e; 0 for a CT-e).
    int itens = 0;
    // Signatures verified against the content; 0 for a document that carries none.
    int assinaturas = 0;
};

// An NF-e holds at most this many items.
inline constexpr int kMaximoItensNFe = 990;

// infNFe or infCte of the document, under the authorisation envelope or a bare root.
QDomElement ConteudoDocumentoFornecedor(const QDomDocument& documento, bool nfe);

// Reads `texto` as a document of kind `especie` ("NFE" or "CTE") through the
// shared guarded reader. Raises zelta::Exception with the reason, and loads
// nothing, for text that is not well-formed XML or declares a DTD, an NF-e of
// more than 990 items, and a signed document whose signature does not match
// its content or does not refer to it.
DocumentoFornecedor LeDocumentoFornecedor(const QString& texto, const QString& especie);

} // namespace zelta
