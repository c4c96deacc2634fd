#include "platform/net/EsquemaXml.h"

#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace zelta::net::xml {

namespace {

struct TEsquemaLido {
    xmlSchemaPtr esquema = nullptr;
    QString erro;
};

void juntaErro(void* destino, const xmlError* erro) {
    auto* erros = static_cast<QStringList*>(destino);
    if (!erro) return;
    *erros << QStringLiteral("linha %1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed());
}

// libxml2 changed the constness of the structured error callback; one adapter serves both.
void juntaErroMutavel(void* destino, xmlError* erro) { juntaErro(destino, erro); }

// Parsed schemas live as long as the program: parsing the NF-e schema takes a while.
// They are freed when the program ends, so the leak check finds nothing held.
struct TEsquemasLidos {
    QHash<QString, TEsquemaLido> porNome;
    TEsquemasLidos() = default;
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
    QMutexLocker guarda(&trava);
    const auto achado = lidos.constFind(esquema);
    if (achado != lidos.cend()) return *achado;
    TEsquemaLido lido;
    const QByteArray caminho = (pastaEsquemas() + u'/' + esquema).toLocal8Bit();
    QStringList erros;
    xmlSchemaParserCtxtPtr contexto = xmlSchemaNewParserCtxt(caminho.constData());
    if (contexto) {
        xmlSchemaSetParserStructuredErrors(contexto, juntaErroMutavel, &erros);
        lido.esquema = xmlSchemaParse(contexto);
        xmlSchemaFreeParserCtxt(contexto);
    }
    if (!lido.esquema)
        lido.erro = QStringLiteral("esquema %1 ilegível: %2").arg(esquema, erros.join(QStringLiteral("; ")));
    return *lidos.insert(esquema, lido);
}

using TDocumento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

TDocumento leDocumento(const QByteArray& texto) {
    // No network, no entities: the documents under test are plain data.
    return TDocumento(xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                      &xmlFreeDoc);
}

QStringList validaDocumento(xmlDocPtr documento, const QString& esquema) {
    const TEsquemaLido& lido = esquemaLido(esquema);
    if (!lido.esquema) return {lido.erro};
    QStringList erros;
    xmlSchemaValidCtxtPtr contexto = xmlSchemaNewValidCtxt(lido.esquema);
    xmlSchemaSetValidStructuredErrors(contexto, juntaErroMutavel, &erros);
    const int resultado = xmlSchemaValidateDoc(contexto, documento);
    xmlSchemaFreeValidCtxt(contexto);
    if (resultado != 0 && erros.isEmpty()) erros << QStringLiteral("documento inválido (código %1)").arg(resultado);
    return erros;
}

void procuraNotas(xmlNodePtr no, QList<xmlNodePtr>& notas) {
    for (xmlNodePtr filho = no ? no->children : nullptr; filho; filho = filho->next) {
        if (filho->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(filho->name, BAD_CAST "NFe"))
            notas << filho;
        else
            procuraNotas(filho, notas);
    }
}

} // namespace

QString pastaEsquemas() {
    const QString configurada = qEnvironmentVariable("ZELTA_PASTA_ESQUEMAS");
    return configurada.isEmpty() ? QStringLiteral(ZELTA_ESQUEMAS_DIR) : configurada;
}

QStringList errosEsquema(const QString& xml, const QString& esquema) {
    const QByteArray texto = xml.toUtf8();
    // Outside documents meet the shared reader's refusals (document types,
    // entities, hostile nesting) before libxml2 sees them.
    try {
        check(texto, QStringLiteral("documento"));
    } catch (const Exception& e) {
        return {e.message()};
    }
    const TDocumento documento = leDocumento(texto);
    if (!documento) return {QStringLiteral("o texto não é XML bem formado")};
    return validaDocumento(documento.get(), esquema);
}

QStringList errosEsquemaNotas(const QString& xml) {
    const TDocumento documento = leDocumento(xml.toUtf8());
    if (!documento) return {QStringLiteral("o texto não é XML bem formado")};
    QList<xmlNodePtr> notas;
    xmlNodePtr raiz = xmlDocGetRootElement(documento.get());
    if (raiz && xmlStrEqual(raiz->name, BAD_CAST "NFe"))
        notas << raiz;
    else
        procuraNotas(raiz, notas);
    if (notas.isEmpty()) return {QStringLiteral("nenhuma NFe no documento")};
    QStringList erros;
    for (xmlNodePtr nota : std::as_const(notas)) {
        // Each note alone, carrying the namespaces it inherited.
        TDocumento sozinha(xmlNewDoc(BAD_CAST "1.0"), &xmlFreeDoc);
        xmlNodePtr copia = xmlDocCopyNode(nota, sozinha.get(), 1);
        xmlDocSetRootElement(sozinha.get(), copia);
        xmlReconciliateNs(sozinha.get(), copia);
        QString chave;
        for (xmlNodePtr f = copia->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, BAD_CAST "infNFe")) {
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
