/*
 * Builds the XML of a single NF-e from a stored note and checks such XML against the 4.00 schema
 * with libxml2. The converter fills a TX2 record, has the component turn it into XML and sign it,
 * then cuts the NFe element out of the result. The validator takes those bytes separately and
 * returns the collected messages as text, so an empty string means valid.
 */
#include "tests/billing/NFeEsquema.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "tests/edoc/CertificadoTeste.h"

#include <QTemporaryDir>
#include <cstdarg>
#include <cstdio>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace zelta::test {
namespace {

// Errors of libxml2's schema validation, one per line.
void coletaErro(void* contexto, const char* formato, ...) {
    // A message longer than 1023 bytes is cut here, since vsnprintf always terminates within the
    // buffer.
    char texto[1024];
    va_list args;
    va_start(args, formato);
    vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    *static_cast<QString*>(contexto) += QString::fromUtf8(texto);
}

} // namespace

QString validaNFe(const QByteArray& xml) {
    QString erros;
    const QByteArray esquema = QByteArray(NFE_SCHEMA_DIR) + "/nfe_v4.00.xsd";
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(esquema.constData());
    xmlSchemaSetParserErrors(parser, coletaErro, coletaErro, &erros);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    // The parsed schema outlives its parser context, so only the schema needs freeing on the later
    // exits.
    xmlSchemaFreeParserCtxt(parser);
    if (!schema) return QStringLiteral("esquema ilegível: ") + erros;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        xmlSchemaFree(schema);
        return QStringLiteral("XML ilegível");
    }
    xmlSchemaValidCtxtPtr valida = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(valida, coletaErro, coletaErro, &erros);
    const int resultado = xmlSchemaValidateDoc(valida, doc);
    xmlSchemaFreeValidCtxt(valida);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    // A failure that produced no message must still give non-empty text, or the caller would take
    // it for valid.
    if (resultado != 0 && erros.isEmpty()) erros = QStringLiteral("inválido");
    return erros;
}

// Members are destroyed in reverse order, so the component goes before the folder holding its
// certificate file.
struct ConversorNFe::Dados {
    QTemporaryDir pasta;
    TspdNFe nfe;
};

ConversorNFe::ConversorNFe() : d(std::make_unique<Dados>()) {
    const QString senha = QStringLiteral("Cert#2030!");
    criaCertificadoPkcs12(d->pasta.filePath(QStringLiteral("a1.pfx")), senha, 300, true);
    d->nfe.CaminhoCertificado = d->pasta.filePath(QStringLiteral("a1.pfx"));
    d->nfe.SenhaCertificado = senha;
    d->nfe.UF = QStringLiteral("MS");
}

ConversorNFe::~ConversorNFe() = default;

// On failure returns an empty string and puts the component's whole answer in erro, if given;
// success leaves erro untouched.
QString ConversorNFe::nfe(int idNota, int empresa, QString* erro) {
    TDataModule_TX2NFe modulo;
    modulo.codigoEmpresa = empresa;
    modulo.rotuloAmbiente = QStringLiteral("Homologação");
    modulo.gruposComponenteLocal = true;
    TNFe registro;
    registro.id_nota = idNota;
    modulo.gerarTX2NFe(registro);
    const QString assinado = d->nfe.AssinarNota(
        d->nfe.ConverterLoteParaXml(textoTX2(registro.NFe), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
    // The note as the authority receives it: the NFe element with its namespace (the batch's root declares it).
    const qsizetype inicio = assinado.indexOf(QLatin1String("<NFe"));
    const qsizetype fim = assinado.lastIndexOf(QLatin1String("</NFe>"));
    if (inicio < 0 || fim <= inicio) {
        if (erro) *erro = assinado;
        return QString();
    }
    // The 6 is the length of the closing tag: with inicio 10 and fim 100, 96 characters are taken,
    // up to index 105.
    QString nota = assinado.mid(inicio, fim + 6 - inicio);
    if (nota.startsWith(QLatin1String("<NFe>")))
        nota.replace(0, 5, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
    return nota;
}

} // namespace zelta::test
