#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zelta::net;

namespace {

const QByteArray kNfe =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
    "<NFe><infNFe Id=\"NFe35190000000000000000550010000000011000000012\" versao=\"4.00\">"
    "<ide><nNF>1</nNF><serie>1</serie></ide>"
    "<emit><xNome>Frigorífico São Jorge</xNome></emit>"
    "<det nItem=\"1\"><prod><cProd>A</cProd></prod></det>"
    "<det nItem=\"2\"><prod><cProd>B</cProd></prod></det>"
    "</infNFe></NFe></nfeProc>";

} // namespace

TEST(Xml, RefusesExternalEntity) {
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("segredo.txt"));
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo-do-arquivo");
    f.close();
    const QByteArray attack = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.toUtf8()
        + "\">]><r>&x;</r>";
    try {
        xml::parse(attack, QStringLiteral("XML do fornecedor"));
        FAIL() << "a document type declaration must be refused";
    } catch (const XmlError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("XML do fornecedor inválido"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("DTD"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("conteudo-do-arquivo")));
    }
}

TEST(Xml, RefusesInternalEntityExpansionAndUndeclaredEntities) {
    const QByteArray laughs = "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><l>&b;</l>";
    EXPECT_THROW(xml::parse(laughs), XmlError);
    EXPECT_THROW(xml::parse(QByteArray("<r>&nbsp;</r>")), XmlError);
    // The five predefined entities and character references are plain XML.
    EXPECT_EQ(xml::parse(QByteArray("<r>&lt;&amp;&#231;</r>")).documentElement().text(), QStringLiteral("<&ç"));
}

TEST(Xml, RefusesNestingBeyondTheBoundWithItsPosition) {
    const auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    EXPECT_EQ(xml::parse(nested(xml::kMaxDepth)).documentElement().tagName(), QStringLiteral("a"));
    // Far too deep to build as a tree in reasonable time: refused while screening.
    for (const int depth : {xml::kMaxDepth + 1, 200000}) {
        try {
            xml::parse(nested(depth), QStringLiteral("resposta do serviço"));
            ADD_FAILURE() << depth << " levels must be refused";
        } catch (const XmlError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("resposta do serviço inválido"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("aninhados além de 256 níveis"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("coluna %1").arg(3 * (xml::kMaxDepth + 1))))
                << e.message().toStdString();
        }
    }
    // Depth is counted per branch, not over the whole document.
    QByteArray wide = "<r>";
    for (int i = 0; i < 1000; ++i) wide += nested(100);
    wide += "</r>";
    EXPECT_NO_THROW(xml::parse(wide));
}

TEST(Xml, MalformedInputNamesLineAndColumn) {
    try {
        xml::parse(QByteArray("<a>\n<b></a>"), QStringLiteral("Resposta"));
        FAIL();
    } catch (const XmlError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("linha 2"))) << e.message().toStdString();
    }
    EXPECT_THROW(xml::parse(QByteArray()), XmlError);
}

TEST(Xml, ReadsByPathInAnyOrAGivenNamespace) {
    const QDomElement root = xml::parse(kNfe).documentElement();
    EXPECT_EQ(xml::text(root, QStringLiteral("NFe/infNFe/ide/nNF")), QStringLiteral("1"));
    EXPECT_EQ(xml::text(root, QStringLiteral("NFe/infNFe/emit/xNome")), QStringLiteral("Frigorífico São Jorge"));
    EXPECT_EQ(xml::text(root, QStringLiteral("NFe/infNFe/@Id")), QStringLiteral("NFe35190000000000000000550010000000011000000012"));

    const xml::Namespaces ns{{QStringLiteral("nfe"), QStringLiteral("http://www.portalfiscal.inf.br/nfe")},
                             {QStringLiteral("x"), QStringLiteral("urn:outro")}};
    EXPECT_EQ(xml::text(root, QStringLiteral("nfe:NFe/nfe:infNFe/nfe:ide/nfe:serie"), ns), QStringLiteral("1"));
    EXPECT_TRUE(xml::find(root, QStringLiteral("x:NFe"), ns).isNull());
    EXPECT_TRUE(xml::find(root, QStringLiteral("{}NFe")).isNull());
    EXPECT_FALSE(xml::find(root, QStringLiteral("{http://www.portalfiscal.inf.br/nfe}NFe")).isNull());
    EXPECT_THROW(xml::find(root, QStringLiteral("y:NFe"), ns), zelta::Exception);

    const QList<QDomElement> items = xml::findAll(root, QStringLiteral("NFe/infNFe/det/prod/cProd"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].text(), QStringLiteral("B"));
}

TEST(Xml, MatchesNamesExactlyAndMissingStepsGiveEmptyText) {
    const QDomElement root = xml::parse(QByteArray("<RETORNO><AVERBADO><NUMDOC>9</NUMDOC></AVERBADO></RETORNO>"))
                                 .documentElement();
    EXPECT_EQ(xml::text(root, QStringLiteral("AVERBADO/NUMDOC")), QStringLiteral("9"));
    EXPECT_EQ(xml::text(root, QStringLiteral("averbado/NUMDOC")), QString());
    EXPECT_EQ(xml::text(root, QStringLiteral("AVERBADO/PROTOCOLO/DATA")), QString());
    EXPECT_TRUE(xml::child(root, QStringLiteral("ERRO")).isNull());
}

TEST(Xml, HonoursTheDeclaredLatin1Encoding) {
    const QByteArray latin = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Ação</r>").toLatin1();
    EXPECT_EQ(xml::parse(latin).documentElement().text(), QStringLiteral("Ação"));
}

TEST(Xml, DecodesWindows1252Documents) {
    const QByteArray cp1252("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x80 \x93" "a\xe7\xe3o\x94</r>");
    EXPECT_EQ(xml::parse(cp1252).documentElement().text(), QStringLiteral("€ “ação”"));
}
