// The schema check's errors as a clerk reads them: each of libxml2's reasons
// against the authority's published schema (a status request, the smallest
// document of the NF-e package) told in Portuguese, naming the element.
#include "platform/net/EsquemaXml.h"

#include <gtest/gtest.h>

namespace zelta::net::xml {
namespace {

QString pedido(const char* atributos, const char* conteudo) {
    return QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\"%1>%2</consStatServ>")
        .arg(QString::fromUtf8(atributos), QString::fromUtf8(conteudo));
}

TEST(EsquemaXml, EachReasonOfTheSchemaIsToldInPortugueseNamingTheElement) {
    const QString esquema = QStringLiteral("nfe-4.00/consStatServ_v4.00.xsd");
    ASSERT_EQ(errosEsquema(pedido(" versao=\"4.00\"", "<tpAmb>2</tpAmb><cUF>50</cUF><xServ>STATUS</xServ>"), esquema),
              QStringList());
    const struct {
        const char* caso;
        QString xml;
        const char* motivo;
    } casos[] = {
        {"an element left out", pedido(" versao=\"4.00\"", "<tpAmb>2</tpAmb><xServ>STATUS</xServ>"),
         "o elemento <xServ> (linha 1) não é esperado nessa posição (esperado: <cUF>)"},
        {"the last element left out", pedido(" versao=\"4.00\"", "<tpAmb>2</tpAmb><cUF>50</cUF>"),
         "falta no elemento <consStatServ> (linha 1) o elemento <xServ>"},
        {"a value outside the list", pedido(" versao=\"4.00\"", "<tpAmb>3</tpAmb><cUF>50</cUF><xServ>STATUS</xServ>"),
         "o valor '3' do elemento <tpAmb> (linha 1) não é um dos valores que o leiaute admite"},
        {"a state code that is none", pedido(" versao=\"4.00\"", "<tpAmb>2</tpAmb><cUF>-5</cUF><xServ>STATUS</xServ>"),
         "o valor '-5' do elemento <cUF> (linha 1) não é um dos valores que o leiaute admite"},
        {"an attribute of another form", pedido(" versao=\"9.1\"", "<tpAmb>2</tpAmb><cUF>50</cUF><xServ>STATUS</xServ>"),
         "o valor '9.1' do atributo versao do elemento <consStatServ> (linha 1) não tem a forma que o leiaute define"},
        {"an attribute left out", pedido("", "<tpAmb>2</tpAmb><cUF>50</cUF><xServ>STATUS</xServ>"),
         "falta o atributo versao no elemento <consStatServ> (linha 1)"},
        {"an attribute the layout does not have",
         pedido(" versao=\"4.00\" Id=\"X\"", "<tpAmb>2</tpAmb><cUF>50</cUF><xServ>STATUS</xServ>"),
         "o atributo Id do elemento <consStatServ> (linha 1) não é admitido pelo leiaute"},
        {"text among the elements",
         pedido(" versao=\"4.00\"", "<tpAmb>2</tpAmb>texto<cUF>50</cUF><xServ>STATUS</xServ>"),
         "o elemento <consStatServ> (linha 1) traz texto onde o leiaute admite só elementos"},
        {"another document", QStringLiteral("<outro xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"),
         "o elemento <outro> (linha 1) não é a raiz de um documento desse leiaute"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList erros = errosEsquema(c.xml, esquema);
        ASSERT_FALSE(erros.isEmpty());
        EXPECT_EQ(motivoEsquema(erros.first()).toStdString(), c.motivo) << erros.first().toStdString();
    }
    // A line in another wording keeps it, after the element's name; one that names no element stays as it is.
    EXPECT_EQ(motivoEsquema(QStringLiteral("linha 4: Element '{urn:x}a': Something new.")),
              QStringLiteral("o elemento <a> (linha 4) não atende ao esquema: Something new."));
    EXPECT_EQ(motivoEsquema(QStringLiteral("o texto não é XML bem formado")), QStringLiteral("o texto não é XML bem formado"));
}

// The content of an envelope is checked alone, with the namespace it inherits.
TEST(EsquemaXml, AnElementIsCheckedApartFromItsEnvelope) {
    const QString esquema = QStringLiteral("nfe-4.00/consStatServ_v4.00.xsd");
    const QString envelope = QStringLiteral("<envelope xmlns=\"http://www.portalfiscal.inf.br/nfe\"><corpo>%1</corpo></envelope>");
    EXPECT_EQ(errosEsquemaElemento(envelope.arg(pedido(" versao=\"4.00\"", "<tpAmb>2</tpAmb><cUF>50</cUF><xServ>STATUS</xServ>")),
                                   QStringLiteral("consStatServ"), esquema),
              QStringList());
    const QStringList erros = errosEsquemaElemento(
        envelope.arg(pedido(" versao=\"4.00\"", "<tpAmb>2</tpAmb><cUF>50</cUF>")), QStringLiteral("consStatServ"), esquema);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(motivoEsquema(erros.first()), QStringLiteral("falta no elemento <consStatServ> (linha 1) o elemento <xServ>"));
    EXPECT_EQ(errosEsquemaElemento(envelope.arg(QString()), QStringLiteral("consStatServ"), esquema),
              QStringList{QStringLiteral("nenhum elemento consStatServ no documento")});
}

} // namespace
} // namespace zelta::net::xml
