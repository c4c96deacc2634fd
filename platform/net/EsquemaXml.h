#pragma once
#include <QString>
#include <QStringList>

// Checks XML documents against the tax authority's published schemas, with
// libxml2's schema validation: the import of outside documents, the stand-in
// authority and the tests share it, so a document the authority would refuse
// for its form fails here, wherever it comes from.
namespace zelta::net::xml {

// The folder of the published schemas: ZELTA_PASTA_ESQUEMAS when set, else
// the one the installation ships.
QString pastaEsquemas();

// The errors of `xml` against the schema file `esquema`, relative to the
// schemas folder ("nfe-4.00/nfe_v4.00.xsd"): empty when the document is
// valid. A document that is not XML, or carries a document type, or a schema
// that cannot be read, gives one error saying so. Schemas are parsed once and
// kept; safe from any thread.
QStringList errosEsquema(const QString& xml, const QString& esquema);

// The errors of the first element of local name `elemento` in `xml` (the
// root or one beneath it), checked alone against `esquema` with the
// namespaces it inherits: a document's content apart from its envelope. A
// text without that element gives one error saying so.
QStringList errosEsquemaElemento(const QString& xml, const QString& elemento, const QString& esquema);

// One error of the checks above with the node it is about, for a caller that
// must tell one error from another by what it concerns rather than by its words.
struct ErroEsquema {
    QString texto; // as in the lists above
    // The element the error is about (local name and namespace); empty when the error concerns no element.
    QString elemento, espacoNomes;
    // The element's content stops short of what its type requires (libxml2 names the element itself, not a child).
    bool conteudoIncompleto = false;
    // The element's child elements, in order, as "{namespace}name".
    QStringList filhos;
};
// errosEsquema (an empty `elemento`) or errosEsquemaElemento, error by error.
QList<ErroEsquema> errosEsquemaDetalhados(const QString& xml, const QString& esquema, const QString& elemento = QString());

// One error of the lists above ("linha 12: Element '{ns}qCom': [facet
// 'pattern'] The value '-1' is not accepted...") told in Portuguese for the
// clerk: the element (and attribute) it is about and the schema's reason,
// e.g. "o valor '-1' do elemento <qCom> (linha 12) não tem a forma que o
// leiaute define". A line libxml2 words in another way keeps its text after
// the element's name.
QString motivoEsquema(const QString& erro);

// Every NFe element of `xml` (a converted batch, an enviNFe, an nfeProc) as a
// document of its own, checked against nfe_v4.00.xsd; the errors of all of
// them, each prefixed by the note's key. A text without any NFe gives one error.
QStringList errosEsquemaNotas(const QString& xml);

} // namespace zelta::net::xml
