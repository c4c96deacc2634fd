// The published schema on the supplier's document, as every import road
// takes it: a whole NF-e or CT-e passes, one the authority could not have
// authorised for its form (no totals, a negative quantity, a protocol or a
// signature left out, a modal short of what its schema asks) is refused
// naming the element and the schema's reason in Portuguese; the layouts whose
// schema the authority no longer publishes are left to the shape check.
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"

#include "platform/net/EsquemaXml.h"
#include "platform/net/Xml.h"
#include "tests/incoming/ImportacaoXmlFixture.h"
#include "tests/netdoubles/FakeMultiCTe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

namespace zelta::test {
namespace {

using netdoubles::FakeMultiCTe;

// Salinas Pantanal's NF-e 48215 of 05/03/2026 as the authority hands it to
// the recipient: whole, with its protocol (the signature's values stand in
// for a real one: only its form is checked here).
QString nfeInteira() {
    // The key fills three places that must agree: the Id of infNFe, the signature's Reference and
    // the protocol's chNFe. An access key has 44 digits: the eight from index 35 are the cNF and
    // the last is the check digit, cDV, so both are cut from the key and not written by hand.
    const QString chave = chaveImportacao(QStringLiteral("48215"));
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe%1" versao="4.00"><ide><cUF>50</cUF><cNF>%2</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>48215</nNF><dhEmi>2026-03-05T10:15:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%3</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>SALINAS 2.1</verProc></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome><enderEmit><xLgr>Rua do Porto</xLgr><nro>120</nro><xBairro>Centro</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>283456789</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000186</CNPJ><xNome>Frigorifico Pantanal Ltda</xNome><enderDest><xLgr>Rodovia BR 163</xLgr><nro>KM 12</nro><xBairro>Zona Rural</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79100000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>1</indIEDest><IE>283123456</IE></dest>
<det nItem="1"><prod><cProd>SR01</cProd><cEAN>SEM GTIN</cEAN><xProd>SAL REFINADO</xProd><NCM>25010020</NCM><CFOP>5102</CFOP><uCom>KG</uCom><qCom>25.0000</qCom><vUnCom>4.9383</vUnCom><vProd>123.46</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>KG</uTrib><qTrib>25.0000</qTrib><vUnTrib>4.9383</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>123.46</vBC><pICMS>17.00</pICMS><vICMS>20.99</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>123.46</vBC><pPIS>1.65</pPIS><vPIS>2.04</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>123.46</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>9.38</vCOFINS></COFINSAliq></COFINS></imposto></det>
<total><ICMSTot><vBC>123.46</vBC><vICMS>20.99</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>123.46</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>2.04</vPIS><vCOFINS>9.38</vCOFINS><vOutro>0.00</vOutro><vNF>123.46</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete></transp><pag><detPag><tPag>15</tPag><vPag>123.46</vPag></detPag></pag></infNFe>
<Signature xmlns="http://www.w3.org/2000/09/xmldsig#">
<SignedInfo><CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#NFe%1"><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/><Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms><DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo>

<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></Signature></NFe>
<protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic><chNFe>%1</chNFe><dhRecbto>2026-03-05T10:16:02-04:00</dhRecbto><nProt>150260000482151</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>)")
        .arg(chave, chave.mid(35, 8), chave.right(1));
}

// Runs the check on the raw text together with the content found in the parsed document. The flag
// says whether that is an NF-e or a CT-e, and an empty result means that the document is accepted.
QString recusa(const QString& xml, bool nfe) {
    const QDomDocument d = net::xml::parse(xml, QStringLiteral("XML do teste"));
    return RecusaEsquemaDocumentoFornecedor(xml, ConteudoDocumentoFornecedor(d, nfe), nfe);
}

// Works on its own copy and replaces every occurrence, so the text to find must be long enough to
// hit one place only: <vProd> is sought together with the <cEANTrib> after it to spare the <vProd>
// of the totals. The check keeps a text that no longer occurs from leaving the document unchanged
// unnoticed.
QString troca(QString xml, const QString& de, const QString& para) {
    EXPECT_TRUE(xml.contains(de)) << de.toStdString();
    return xml.replace(de, para);
}

// The dot must also match line breaks, since the Signature spans several lines. The match is
// greedy and runs from the first opening tag to the last closing one, which is right only while
// the element occurs once.
QString corta(QString xml, const QString& padrao) {
    const QRegularExpression r(padrao, QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(r.match(xml).hasMatch()) << padrao.toStdString();
    return xml.remove(r);
}

// The NFe element alone, without its envelope and protocol.
QString soNota(const QString& xml) {
    // Both tags must be present. The 6 is the length of </NFe> and the 5 that of <NFe>: with the
    // tags at 10 and 30, fim is 36 and mid(15, 21) takes everything after the opening tag, up to
    // and including the closing one. The opening tag is written anew with the namespace, which it
    // had only inherited from nfeProc.
    const qsizetype inicio = xml.indexOf(QStringLiteral("<NFe>"));
    const qsizetype fim = xml.indexOf(QStringLiteral("</NFe>")) + 6;
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + xml.mid(inicio + 5, fim - inicio - 5);
}

TEST(EsquemaDocumentoFornecedor, AWholeNFeOrCTePassesAndOneShortOfItsSchemaIsRefusedNamingTheElement) {
    const QString nfe = nfeInteira();
    // c3 keeps the generator's default version, which the cases below expect to be 3.00; only c4
    // sets its own.
    FakeMultiCTe::DocumentoCTe c3, c4;
    c3.numero = 4611;
    c4.numero = 4612;
    c3.emissao = c4.emissao = QDate(2026, 12, 28);
    c4.versao = QStringLiteral("4.00");
    const QString cte3 = FakeMultiCTe::xmlCTe(c3), cte4 = FakeMultiCTe::xmlCTe(c4);
    // Adds the ending shared by the refusals, so that a case spells out only its reason.
    const auto fim = [](const char* motivo) {
        return QString::fromUtf8(motivo) + QStringLiteral(". O documento não foi carregado.");
    };
    const struct {
        const char* caso;
        bool nfe;
        QString xml;
        QString recusa; // empty: passes
    } casos[] = {
        {"the whole NF-e with its protocol", true, nfe, QString()},
        {"the NF-e alone, as the issuer sends it", true, soNota(nfe), QString()},
        {"the CT-e 3.00 with its protocol", false, cte3, QString()},
        {"the CT-e 4.00 with its protocol", false, cte4, QString()},
        {"an NF-e without its totals", true, corta(nfe, QStringLiteral("<total>.*</total>\n?")),
         fim("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: o elemento <transp> (linha 6) não é "
             "esperado nessa posição (esperado: <total>)")},
        {"a negative quantity", true, troca(nfe, QStringLiteral("<qCom>25.0000</qCom>"), QStringLiteral("<qCom>-25.0000</qCom>")),
         fim("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: o valor '-25.0000' do elemento <qCom> "
             "(linha 5) não tem a forma que o leiaute define")},
        {"an item value in another form", true, troca(nfe, QStringLiteral("<vProd>123.46</vProd><cEANTrib>"),
                                                        QStringLiteral("<vProd>123,46</vProd><cEANTrib>")),
         fim("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: o valor '123,46' do elemento <vProd> "
             "(linha 5) não tem a forma que o leiaute define")},
        // Unsigned: left to the clerk's recorded word, not refused for its form.
        {"an NF-e without its signature", true, corta(soNota(nfe), QStringLiteral("<Signature .*</Signature>")), QString()},
        {"an authorised NF-e without its signature", true, corta(nfe, QStringLiteral("<Signature .*</Signature>")),
         QString()},
        {"a CT-e without its signature", false, corta(cte3, QStringLiteral("<Signature .*</Signature>")), QString()},
        {"an unsigned NF-e short of its totals too", true,
         corta(corta(nfe, QStringLiteral("<Signature .*</Signature>")), QStringLiteral("<total>.*</total>\n?")),
         fim("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: o elemento <transp> (linha 6) não é "
             "esperado nessa posição (esperado: <total>)")},
        {"the signature before the content", true,
         troca(soNota(nfe), QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe"),
               QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><Signature "
                              "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/><infNFe")),
         QStringLiteral("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: ")},
        {"a Signature of another namespace in its place", true,
         troca(soNota(nfe), QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"),
               QStringLiteral("<Signature xmlns=\"urn:outra\">")),
         QStringLiteral("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: ")},
        {"an authorisation without its protocol", true, corta(nfe, QStringLiteral("<protNFe.*</protNFe>")),
         fim("O XML da NF-e não atende ao leiaute 4.00 publicado pela SEFAZ: falta no elemento <nfeProc> (linha 2) o "
             "elemento <protNFe>")},
        {"a 4.00 note labelled 3.10", true, troca(nfe, QStringLiteral("versao=\"4.00\"><ide>"), QStringLiteral("versao=\"3.10\"><ide>")),
         QStringLiteral("O XML da NF-e não atende ao leiaute 3.10 publicado pela SEFAZ: ")},
        {"a CT-e without its service value", false, corta(cte3, QStringLiteral("<vTPrest>[^<]*</vTPrest>")),
         fim("O XML da CT-e não atende ao leiaute 3.00 publicado pela SEFAZ: o elemento <vRec> (linha 1) não é esperado "
             "nessa posição (esperado: <vTPrest>)")},
        {"a road modal without its RNTRC", false, corta(cte4, QStringLiteral("<RNTRC>[^<]*</RNTRC>")),
         fim("O XML da CT-e não atende ao leiaute 4.00 publicado pela SEFAZ: falta no elemento <rodo> (linha 1) o "
             "elemento <RNTRC>")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString r = recusa(c.xml, c.nfe);
        // An expected text ending in a space is only the beginning of the message, for cases where
        // the schema's own reason is not pinned down. Texts made by fim end in a full stop and an
        // empty one has no last character, so both are compared whole.
        if (c.recusa.endsWith(u' '))
            EXPECT_TRUE(r.startsWith(c.recusa)) << r.toStdString();
        else
            EXPECT_EQ(r.toStdString(), c.recusa.toStdString());
    }
}

// The documents the import's tests are made of are whole, as the authority
// authorises them: each form the generators give passes the published schema
// (unsigned, which is no refusal) and the schema check in full, apart from the
// Signature, finds nothing else.
TEST(EsquemaDocumentoFornecedor, EveryDocumentTheTestsGenerateMeetsThePublishedSchema) {
    ItemNFe sal;
    sal.codigo = QStringLiteral("SR01");
    sal.descricao = QStringLiteral("SAL REFINADO");
    sal.unidade = QStringLiteral("kg");
    sal.quantidade = QStringLiteral("25.0000");
    sal.valor = QStringLiteral("123.46");
    // A copy of the plain item, so the two differ only in the groups set below and a failure in
    // the second case alone points to one of them.
    ItemNFe completo = sal;
    completo.frete = QStringLiteral("3.17");
    completo.desconto = QStringLiteral("1.09");
    // The tax agrees with its base and rate: 5% of 123.46 is 6.173, written as 6.17.
    completo.ipi = QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>123.46</vBC><pIPI>5.00</pIPI>"
                                  "<vIPI>6.17</vIPI></IPITrib></IPI>");
    // Zero amounts are still written with two decimals, as the layout's decimal form asks even
    // where nothing is due.
    completo.pis = QStringLiteral("<PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.00</pPIS><vPIS>0.00</vPIS></PISAliq>");
    completo.cofins =
        QStringLiteral("<COFINSAliq><CST>01</CST><vBC>0.00</vBC><pCOFINS>0.00</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSAliq>");
    const QString fatura = QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig><vLiq>1000.00</vLiq></fat>");
    // The carried note is given by an access key from the same helper as the rest, so it has the
    // form the schema asks of a key.
    const QString nota = QStringLiteral("<infNFe><chave>%1</chave></infNFe>").arg(chaveImportacao(QStringLiteral("48215")));
    // In the second case 246.92 is twice 123.46, with the freight and discount of the fuller item
    // left out: a schema checks the form of each value and does not add them up.
    const struct {
        const char* caso;
        bool nfe;
        QString xml;
    } casos[] = {
        {"an NF-e of one item", true, nfeImportacao({sal}, QStringLiteral("123.46"))},
        {"an NF-e of every group, with its instalments", true,
         nfeImportacao({completo, sal}, QStringLiteral("246.92"),
                       QStringLiteral("<fat><nFat>48216</nFat></fat><dup><nDup>001</nDup><dVenc>2026-04-05</dVenc>"
                                      "<vDup>246.92</vDup></dup>"),
                       QStringLiteral("48216"))},
        {"a CT-e with neither invoice nor documents", false, cteImportacao(QString())},
        {"a CT-e with its invoice and the note it carried", false, cteImportacao(fatura, nota)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(recusa(c.xml, c.nfe).toStdString(), std::string());
        // The full schema is applied here directly, without the tolerance for unsigned documents
        // that recusa shows above. The generated CT-e is held to 3.00, so a change of the
        // generator's version must change this name as well.
        const QStringList erros = net::xml::errosEsquema(
            c.xml, c.nfe ? QStringLiteral("nfe-4.00/procNFe_v4.00.xsd") : QStringLiteral("cte-3.00/procCTe_v3.00.xsd"));
        // Exactly one error is allowed, the absent Signature; a second would mean that the
        // generator itself departs from the layout. The check is fatal because first() must not be
        // called on an empty list.
        ASSERT_EQ(erros.size(), 1) << erros.join(u'\n').toStdString();
        // The name is sought with its namespace, so a complaint about some other element called
        // Signature does not count.
        EXPECT_TRUE(erros.first().contains(QLatin1String("{http://www.w3.org/2000/09/xmldsig#}Signature")))
            << erros.first().toStdString();
    }
}

// NF-e 2.00 and CT-e 2.00 left the authority's services before the schemas
// the installation ships: their shape is checked apart, not against another
// layout's schema.
TEST(EsquemaDocumentoFornecedor, TheEarlierLayoutsAreLeftToTheShapeCheck) {
    // Only the version on infNFe becomes 2.00; the envelope keeps its 4.00, and the note must
    // still be treated as the earlier layout.
    const QString nfe2 = troca(nfeInteira(), QStringLiteral("versao=\"4.00\"><ide>"), QStringLiteral("versao=\"2.00\"><ide>"));
    // The payment group is mandatory in layout 4.00, so without it the note would be refused if it
    // were held to that schema. An empty answer therefore shows that the 4.00 schema was not
    // applied.
    EXPECT_EQ(recusa(corta(nfe2, QStringLiteral("<pag>.*</pag>")), true), QString()) << "no group of 2.00 is asked for";
    FakeMultiCTe::DocumentoCTe c2;
    c2.versao = QStringLiteral("2.00");
    c2.numero = 4610;
    c2.emissao = QDate(2026, 12, 28);
    EXPECT_EQ(recusa(FakeMultiCTe::xmlCTe(c2), false), QString());
}

// Without the published schemas where the installation says they are, no document can be checked: it is refused
// naming the setting.
TEST(EsquemaDocumentoFornecedor, WithoutThePublishedSchemasTheDocumentIsRefusedNamingTheSetting) {
    // The variable belongs to the whole process, so its value is kept for the tests that run after
    // this one. qgetenv gives an empty array both for an unset variable and for an empty one;
    // either way it ends up unset.
    const QByteArray antes = qgetenv("ZELTA_PASTA_ESQUEMAS");
    qputenv("ZELTA_PASTA_ESQUEMAS", "/nao/existe/esquemas");
    // The document is the whole NF-e that passes in the first test, so the folder is the only
    // thing that can cause a refusal. The result is stored and the variable restored before the
    // comparison, so a mismatch cannot leave the false folder in place.
    const QString r = recusa(nfeInteira(), true);
    if (antes.isEmpty())
        qunsetenv("ZELTA_PASTA_ESQUEMAS");
    else
        qputenv("ZELTA_PASTA_ESQUEMAS", antes);
    EXPECT_EQ(r, QStringLiteral("O esquema nfe-4.00/procNFe_v4.00.xsd publicado pela SEFAZ não foi encontrado em "
                                "/nao/existe/esquemas (configuração ZELTA_PASTA_ESQUEMAS): o documento não pôde ser "
                                "conferido e não foi carregado."));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// What every road reads first: the supplier's document in the authority's
// namespace, its values in the layouts' decimal form. A document of the same
// names in another namespace, and a total that is no such number, are refused
// by the reader itself, naming the element.
TEST(EsquemaDocumentoFornecedor, TheReaderRefusesAForeignNamespaceAndValuesThatAreNoLayoutNumber) {
    ItemNFe sal;
    sal.codigo = QStringLiteral("SR01");
    sal.descricao = QStringLiteral("SAL REFINADO");
    sal.quantidade = QStringLiteral("25.0000");
    sal.valor = QStringLiteral("123.46");
    const QString nfe = nfeImportacao({sal}, QStringLiteral("123.46"));
    // The unchanged document must be readable first; otherwise the refusals below could come from
    // something other than the change under test.
    EXPECT_NO_THROW(LeDocumentoFornecedor(nfe, QStringLiteral("NFE")));
    // Caught by hand because the message matters as well as the throw. If nothing is thrown,
    // ADD_FAILURE reports it, as the catch block would simply not run.
    try {
        // replace changes a string in place, so it works on a copy and leaves nfe intact for the
        // loop below.
        LeDocumentoFornecedor(QString(nfe).replace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"),
                                                   QStringLiteral("urn:outro:nfe")),
                              QStringLiteral("NFE"));
        ADD_FAILURE() << "a document in another namespace was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no espaço de nomes \"urn:outro:nfe\"")))
            << e.message().toStdString();
    }
    // Most of these would get past a lenient conversion: C's strtod accepts 1e3, +123.46, -123.46,
    // inf and 0x7B in full, and reads 123,46 as 123 in a locale with a decimal point. The reader
    // must therefore judge the written form, not merely whether some number comes out.
    for (const char* texto : {"20A5.00", "1e3", "123,46", "+123.46", "-123.46", "inf", "0x7B"}) {
        SCOPED_TRACE(texto);
        try {
            // Only the text of the total changes, and troca reports if the generator no longer
            // writes it in this form, in which case the value under test would never reach the
            // reader.
            LeDocumentoFornecedor(troca(nfe, QStringLiteral("<vNF>123.46</vNF>"),
                                        QStringLiteral("<vNF>%1</vNF>").arg(QLatin1String(texto))),
                                  QStringLiteral("NFE"));
            // Not fatal, so the remaining texts are still tried after one is wrongly accepted.
            ADD_FAILURE() << "the total was read";
        } catch (const Exception& e) {
            // The message must give the path of the element and the value exactly as written, for
            // example total/ICMSTot/vNF = 1e3 and not a converted 1000.
            EXPECT_TRUE(e.message().contains(QStringLiteral("total/ICMSTot/vNF = %1").arg(QLatin1String(texto))))
                << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace zelta::test
