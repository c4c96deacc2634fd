/*
 * Validates XML text against schema files with libxml2 and rewords the library's messages in
 * Portuguese. The text is parsed into a document, an element may be copied out into a document of
 * its own, and the parsed schema comes from a process-wide cache behind a mutex. libxml2 reports
 * through callbacks that append to a list, and an empty list means a valid document. The
 * plain-text functions reduce the detailed errors to their texts, and motivoEsquema works from
 * such a text alone.
 */
#include "platform/net/EsquemaXml.h"

#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace zelta::net::xml {

namespace {

// Outcome of one attempt to load a schema: the parsed schema, or the text saying why there is
// none. Failures are cached like successes, so a name that could not be loaded is not tried again
// while the program runs.
struct TEsquemaLido {
    xmlSchemaPtr esquema = nullptr;
    QString erro;
};

ErroEsquema soTexto(const QString& texto) {
    ErroEsquema e;
    e.texto = texto;
    return e;
}

QString textoNo(const xmlChar* t) { return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString(); }

// libxml2 calls this for each validation error, with `destino` being the list that
// validaDocumentoDetalhado registered. Names and children are copied out here because the document
// is freed before the caller of the public functions reads the list.
void juntaErroDetalhado(void* destino, const xmlError* erro) {
    auto* erros = static_cast<QList<ErroEsquema>*>(destino);
    if (!erro) return;
    ErroEsquema e;
    e.texto = QStringLiteral("linha %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed());
    const auto* no = static_cast<const xmlNode*>(erro->node);
    // The error's node is an untyped pointer and need not be an element, so its type is checked
    // before the element's name, namespace and children are read.
    if (no && no->type == XML_ELEMENT_NODE) {
        e.elemento = textoNo(no->name);
        e.espacoNomes = no->ns ? textoNo(no->ns->href) : QString();
        // For a child out of place libxml2 names the child; for content that ends too soon, the parent.
        e.conteudoIncompleto = erro->code == XML_SCHEMAV_ELEMENT_CONTENT &&
                               QString::fromUtf8(erro->message).contains(QLatin1String("Missing child"));
        // Text and comment nodes are passed over. A child "a" in namespace "n" is listed as
        // "{n}a", and one without a namespace as "{}a".
        for (const xmlNode* f = no->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE)
                e.filhos << u'{' + (f->ns ? textoNo(f->ns->href) : QString()) + u'}' + textoNo(f->name);
    }
    *erros << e;
}

void juntaErro(void* destino, const xmlError* erro) {
    auto* erros = static_cast<QStringList*>(destino);
    if (!erro) return;
    *erros << QStringLiteral("linha %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed());
}

void juntaErroDetalhadoMutavel(void* destino, xmlError* erro) { juntaErroDetalhado(destino, erro); }

// libxml2 changed the constness of the structured error callback; one adapter serves both.
void juntaErroMutavel(void* destino, xmlError* erro) { juntaErro(destino, erro); }

// Parsed schemas live as long as the program: parsing the NF-e schema takes a while.
// They are freed when the program ends, so the leak check finds nothing held.
struct TEsquemasLidos {
    QHash<QString, TEsquemaLido> porNome;
    TEsquemasLidos() = default;
    // A copy would free the same schemas a second time.
    TEsquemasLidos(const TEsquemasLidos&) = delete;
    TEsquemasLidos& operator=(const TEsquemasLidos&) = delete;
    ~TEsquemasLidos() {
        for (const TEsquemaLido& lido : std::as_const(porNome))
            if (lido.esquema) xmlSchemaFree(lido.esquema);
    }
};

const TEsquemaLido& esquemaLido(const QString& esquema) {
    static QMutex trava;
    static TEsquemasLidos cache;
    QHash<QString, TEsquemaLido>& lidos = cache.porNome;
    // The lock is held through the parse, so threads that ask for the same new schema at once wait
    // for one parse instead of each doing their own.
    QMutexLocker guarda(&trava);
    // The key is the relative name alone. The folder is looked up when a name is first loaded, so
    // a later change of ZELTA_PASTA_ESQUEMAS does not affect names already in the cache.
    const auto achado = lidos.constFind(esquema);
    if (achado != lidos.cend()) return *achado;
    TEsquemaLido lido;
    const QByteArray caminho = (pastaEsquemas() + u'/' + esquema).toLocal8Bit();
    QStringList erros;
    xmlSchemaParserCtxtPtr contexto = xmlSchemaNewParserCtxt(caminho.constData());
    if (contexto) {
        // The callback fills `erros` while xmlSchemaParse runs; the collected lines become the
        // reason in `erro` when no schema comes out.
        xmlSchemaSetParserStructuredErrors(contexto, juntaErroMutavel, &erros);
        lido.esquema = xmlSchemaParse(contexto);
        xmlSchemaFreeParserCtxt(contexto);
    }
    if (!lido.esquema)
        lido.erro = QStringLiteral("esquema %1 ilegível: %2").arg(esquema, erros.join(QStringLiteral("; ")));
    return *lidos.insert(esquema, lido);
}

using TDocumento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Gives a null document when the text is not well formed. libxml2's own error output is switched
// off, so callers must test the pointer and word the error themselves.
TDocumento leDocumento(const QByteArray& texto) {
    // No network, no entities: the documents under test are plain data.
    return TDocumento(xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                      &xmlFreeDoc);
}

QList<ErroEsquema> validaDocumentoDetalhado(xmlDocPtr documento, const QString& esquema) {
    const TEsquemaLido& lido = esquemaLido(esquema);
    if (!lido.esquema) return {soTexto(lido.erro)};
    QList<ErroEsquema> erros;
    // The validation context only refers to the cached schema: freeing the context below leaves
    // the schema usable for the next document.
    xmlSchemaValidCtxtPtr contexto = xmlSchemaNewValidCtxt(lido.esquema);
    xmlSchemaSetValidStructuredErrors(contexto, juntaErroDetalhadoMutavel, &erros);
    const int resultado = xmlSchemaValidateDoc(contexto, documento);
    xmlSchemaFreeValidCtxt(contexto);
    // The result is 0 for a valid document, positive for an invalid one and -1 for an internal
    // failure. A nonzero result without any reported error still needs an entry, since callers
    // take an empty list as valid.
    if (resultado != 0 && erros.isEmpty())
        erros << soTexto(QStringLiteral("documento inválido (código %1)").arg(resultado));
    return erros;
}

QStringList textos(const QList<ErroEsquema>& erros) {
    QStringList t;
    for (const ErroEsquema& e : erros) t << e.texto;
    return t;
}

QStringList validaDocumento(xmlDocPtr documento, const QString& esquema) {
    return textos(validaDocumentoDetalhado(documento, esquema));
}

// Collects matches depth first, in document order, comparing local names without their namespace.
// It does not descend into a match: if "a" holds "b" and "c", and "c" holds another "b", both are
// found, but a "b" inside a "b" is not.
void procuraElementos(xmlNodePtr no, const xmlChar* nome, QList<xmlNodePtr>& achados) {
    // `no` is null for a document without a root; the loop then does not run and nothing is found.
    for (xmlNodePtr filho = no ? no->children : nullptr; filho; filho = filho->next) {
        if (filho->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(filho->name, nome))
            achados << filho;
        else
            procuraElementos(filho, nome, achados);
    }
}

// The elements of that name: the root when it is one, else the outermost beneath it.
QList<xmlNodePtr> elementos(xmlDocPtr documento, const xmlChar* nome) {
    QList<xmlNodePtr> achados;
    xmlNodePtr raiz = xmlDocGetRootElement(documento);
    if (raiz && xmlStrEqual(raiz->name, nome))
        achados << raiz;
    else
        procuraElementos(raiz, nome, achados);
    return achados;
}

// An element as a document of its own, carrying the namespaces it inherited.
TDocumento sozinho(xmlNodePtr elemento) {
    TDocumento documento(xmlNewDoc(BAD_CAST "1.0"), &xmlFreeDoc);
    // The 1 asks for a deep copy, so the source tree stays whole. Once set as root, the copy
    // belongs to `documento` and is freed with it. xmlReconciliateNs comes last and sees that the
    // namespaces used in the copy are declared there, even those an ancestor declared in the
    // source.
    xmlNodePtr copia = xmlDocCopyNode(elemento, documento.get(), 1);
    xmlDocSetRootElement(documento.get(), copia);
    xmlReconciliateNs(documento.get(), copia);
    return documento;
}

// "{http://www.portalfiscal.inf.br/nfe}qCom" as "<qCom>".
QString nomeElemento(const QString& nome) {
    // The cut is at the last brace: in "{ns}qCom" it stands at 3, and mid(4) leaves "qCom".
    // Without a brace the index is -1 and the name is kept whole.
    const qsizetype fecha = nome.lastIndexOf(u'}');
    return u'<' + (fecha >= 0 ? nome.mid(fecha + 1) : nome) + u'>';
}

// "( {ns}a, {ns}b )" as "<a>, <b>".
QString nomesElementos(const QString& lista) {
    QStringList nomes;
    // The entry compared here is libxml2's notation for any element outside the signature
    // namespace. It names no element the reader could add, so it is dropped. An entry with inner
    // spaces and no leading brace is not a plain name and stays as it is.
    for (const QString& n : lista.split(u',', Qt::SkipEmptyParts))
        if (const QString t = n.trimmed(); !t.isEmpty() && t != u"##other{http://www.w3.org/2000/09/xmldsig#}*")
            nomes << (t.startsWith(u'{') || !t.contains(u' ') ? nomeElemento(t) : t);
    return nomes.join(QStringLiteral(", "));
}

} // namespace

QString pastaEsquemas() {
    // A variable set to nothing counts the same as one not set.
    const QString configurada = qEnvironmentVariable("ZELTA_PASTA_ESQUEMAS");
    return configurada.isEmpty() ? QStringLiteral(ZELTA_ESQUEMAS_DIR) : configurada;
}

namespace {

// An outside document read for the check, or the one error that stops it.
// Outside documents meet the shared reader's refusals (document types,
// entities, hostile nesting) before libxml2 sees them.
TDocumento leDocumentoExterno(const QString& xml, QString* erro) {
    const QByteArray texto = xml.toUtf8();
    // check refuses by throwing; its message becomes the one error, and the null document tells
    // the caller to stop.
    try {
        check(texto, QStringLiteral("documento"));
    } catch (const Exception& e) {
        *erro = e.message();
        return TDocumento(nullptr, &xmlFreeDoc);
    }
    TDocumento documento = leDocumento(texto);
    if (!documento) *erro = QStringLiteral("o texto não é XML bem formado");
    return documento;
}

} // namespace

QList<ErroEsquema> errosEsquemaDetalhados(const QString& xml, const QString& esquema, const QString& elemento) {
    QString erro;
    const TDocumento documento = leDocumentoExterno(xml, &erro);
    if (!documento) return {soTexto(erro)};
    if (elemento.isEmpty()) return validaDocumentoDetalhado(documento.get(), esquema);
    const QByteArray nome = elemento.toUtf8();
    const QList<xmlNodePtr> achados = elementos(documento.get(), BAD_CAST nome.constData());
    if (achados.isEmpty()) return {soTexto(QStringLiteral("nenhum elemento %1 no documento").arg(elemento))};
    // Only the first match is checked, whatever others the document holds. The copy must stay
    // alive until the validation returns, as the validator works on its nodes.
    const TDocumento alone = sozinho(achados.first());
    return validaDocumentoDetalhado(alone.get(), esquema);
}

QStringList errosEsquema(const QString& xml, const QString& esquema) {
    return textos(errosEsquemaDetalhados(xml, esquema));
}

QStringList errosEsquemaElemento(const QString& xml, const QString& elemento, const QString& esquema) {
    return textos(errosEsquemaDetalhados(xml, esquema, elemento));
}

QString motivoEsquema(const QString& erro) {
    // Group 1 is the line, 2 the element, 3 the attribute and 4 the reason; 1 and 3 may be absent.
    // The dot also matches line breaks, because a value quoted in the reason can contain them.
    static const QRegularExpression forma(
        QStringLiteral("^(?:linha (\\d+): )?Element '([^']*)'(?:, attribute '([^']*)')?: (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(erro.trimmed());
    // Texts without this form, such as "nenhum elemento X no documento", come back unchanged. So
    // do lines that begin with a note's key, as errosEsquemaNotas makes them.
    if (!m.hasMatch()) return erro;
    // `onde` starts with the article "o" so that the sentences below can put a "d" or an "n"
    // straight before it: "d" gives "do elemento", "n" gives "no elemento". A new wording must
    // keep that article.
    QString onde = QStringLiteral("o elemento ") + nomeElemento(m.captured(2));
    if (m.capturedLength(3)) onde = QStringLiteral("o atributo %1 do elemento %2").arg(m.captured(3), nomeElemento(m.captured(2)));
    const QString linha = m.capturedLength(1) ? QStringLiteral(" (linha %1)").arg(m.captured(1)) : QString();
    const QString motivo = m.captured(4).trimmed();
    const auto casa = [&motivo](const char* padrao) {
        return QRegularExpression(QString::fromLatin1(padrao), QRegularExpression::DotMatchesEverythingOption)
            .match(motivo);
    };
    // The patterns from here on are anchored and open differently, so at most one fits a reason.
    // Group 1 is present when libxml2 offers alternatives, group 2 holds the list: "Expected is
    // one of ( {n}a, {n}b )" ends in "esperado um de:" with both names, and a message without a
    // list ends after "posição".
    if (const auto r = casa("^This element is not expected\\.(?: Expected is( one of)? \\((.*)\\))?"); r.hasMatch())
        return onde + linha +
               (!r.capturedLength(2) ? QStringLiteral(" não é esperado nessa posição")
                                     : QStringLiteral(" não é esperado nessa posição (esperado%1: %2)")
                                           .arg(r.capturedLength(1) ? QStringLiteral(" um de") : QString(),
                                                nomesElementos(r.captured(2))));
    if (const auto r = casa("^Missing child element\\(s\\)\\.(?: Expected is( one of)? \\((.*)\\))?"); r.hasMatch())
        return QStringLiteral("falta n") + onde + linha +
               (!r.capturedLength(2) ? QStringLiteral(" um elemento obrigatório")
                                     : QStringLiteral(" %1 %2")
                                           .arg(r.capturedLength(1) ? QStringLiteral("um dos elementos")
                                                                    : QStringLiteral("o elemento"),
                                                nomesElementos(r.captured(2))));
    // The pieces go into a single arg call, which fills all the markers at once. A quoted value
    // that itself contains "%2" is therefore not taken for a marker.
    if (const auto r = casa("^\\[facet '(pattern|enumeration|totalDigits|fractionDigits|minInclusive|maxInclusive)'\\] The "
                            "value '([^']*)'");
        r.hasMatch())
        return QStringLiteral("o valor '%1' d%2%3 não %4")
            .arg(r.captured(2), onde, linha,
                 r.captured(1) == u"enumeration" ? QStringLiteral("é um dos valores que o leiaute admite")
                                                 : QStringLiteral("tem a forma que o leiaute define"));
    // Value 'ABC' with a length of '3' against a maxLength of '2' is captured as maxLength, ABC, 3
    // and 2, and reads "tem 3 caracteres, e o leiaute admite no máximo 2".
    if (const auto r = casa("^\\[facet '(maxLength|minLength|length)'\\] The value '([^']*)' has a length of '(\\d+)'.*"
                            "length of '(\\d+)'");
        r.hasMatch())
        return QStringLiteral("o valor '%1' d%2%3 tem %4 caracteres, e o leiaute admite %5 %6")
            .arg(r.captured(2), onde, linha, r.captured(3),
                 r.captured(1) == u"maxLength"   ? QStringLiteral("no máximo")
                 : r.captured(1) == u"minLength" ? QStringLiteral("no mínimo")
                                                 : QStringLiteral("exatamente"),
                 r.captured(4));
    if (const auto r = casa("^'([^']*)' is not a valid value of the"); r.hasMatch())
        return QStringLiteral("o valor '%1' d%2%3 não tem a forma que o leiaute define").arg(r.captured(1), onde, linha);
    if (const auto r = casa("^The attribute '([^']*)' is required but missing"); r.hasMatch())
        return QStringLiteral("falta o atributo %1 n%2%3").arg(r.captured(1), onde, linha);
    if (casa("^The attribute '[^']*' is not allowed").hasMatch())
        return onde + linha + QStringLiteral(" não é admitido pelo leiaute");
    if (casa("^No matching global declaration available for the validation root").hasMatch())
        return onde + linha + QStringLiteral(" não é a raiz de um documento desse leiaute");
    if (casa("^Character content other than whitespace is not allowed").hasMatch())
        return onde + linha + QStringLiteral(" traz texto onde o leiaute admite só elementos");
    if (casa("^Element content is not allowed").hasMatch())
        return onde + linha + QStringLiteral(" traz elementos onde o leiaute admite só um valor");
    if (const auto r = casa("^The value '([^']*)' does not match the fixed value constraint '([^']*)'"); r.hasMatch())
        return QStringLiteral("o valor '%1' d%2%3 difere do valor fixo '%4' do leiaute")
            .arg(r.captured(1), onde, linha, r.captured(2));
    // A reason none of the patterns knows keeps libxml2's own words after the translated place.
    return onde + linha + QStringLiteral(" não atende ao esquema: ") + motivo;
}

QStringList errosEsquemaNotas(const QString& xml) {
    const TDocumento documento = leDocumento(xml.toUtf8());
    if (!documento) return {QStringLiteral("o texto não é XML bem formado")};
    const QList<xmlNodePtr> notas = elementos(documento.get(), BAD_CAST "NFe");
    if (notas.isEmpty()) return {QStringLiteral("nenhuma NFe no documento")};
    QStringList erros;
    for (xmlNodePtr nota : notas) {
        // Each note is validated as the root of its own document, so its errors can be told from
        // those of its neighbours and the envelope around it is not judged.
        const TDocumento sozinha = sozinho(nota);
        xmlNodePtr copia = xmlDocGetRootElement(sozinha.get());
        QString chave;
        for (xmlNodePtr f = copia->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, BAD_CAST "infNFe")) {
                // xmlGetProp returns a string the caller must free, or null without the attribute.
                // Null gives an empty key, so the errors of such a note start with ": ".
                xmlChar* id = xmlGetProp(f, BAD_CAST "Id");
                chave = QString::fromUtf8(reinterpret_cast<const char*>(id));
                xmlFree(id);
            }
        for (const QString& e : validaDocumento(sozinha.get(), QStringLiteral("nfe-4.00/nfe_v4.00.xsd")))
            erros << chave + QStringLiteral(": ") + e;
    }
    return erros;
}

} // namespace zelta::net::xml
