// The NF-e component's road: TX2 to 4.00 XML, XML-DSig signature verified
// back, and the authorisation, receipt and situation services against SOAP
// doubles on 127.0.0.1 that check the signature.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/net/HttpClient.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/SefazNFeDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

// 43 digits of a key closed with their own check digit.
QString comDigito(const QString& inicio) { return inicio + QString::number(core::digitoModulo11(inicio)); }


const QString kSenha = QStringLiteral("Cert#2030!");

QString arquivoGolden(const QString& nome) { return QStringLiteral(EDOC_GOLDEN_DIR "/") + nome; }

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The XML one element per line, indented, attributes in name order (the
// order of attributes means nothing in XML), for a readable golden comparison.
void imprime(const QDomElement& e, int nivel, QStringList& linhas) {
    QStringList atributos;
    const QDomNamedNodeMap mapa = e.attributes();
    for (int i = 0; i < mapa.count(); ++i) {
        const QDomAttr a = mapa.item(i).toAttr();
        atributos << QStringLiteral(" %1=\"%2\"").arg(a.name(), a.value());
    }
    atributos.sort();
    const QString abre = QString(nivel, u' ') + u'<' + e.tagName() + atributos.join(QString()) + u'>';
    if (e.firstChildElement().isNull()) {
        linhas << abre + e.text() + QStringLiteral("</") + e.tagName() + u'>';
        return;
    }
    linhas << abre;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) imprime(f, nivel + 1, linhas);
    linhas << QString(nivel, u' ') + QStringLiteral("</") + e.tagName() + u'>';
}

QString indentado(const QString& xml) {
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml, false)) << xml.toStdString();
    QStringList linhas;
    imprime(doc.documentElement(), 0, linhas);
    return linhas.join(u'\n') + u'\n';
}

void comparaGolden(const QString& obtido, const QString& nome) {
    const QString golden = leArquivo(arquivoGolden(nome));
    if (golden.isEmpty() && qEnvironmentVariableIsSet("EDOC_GRAVA_GOLDEN")) {
        QFile f(arquivoGolden(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido.toUtf8());
        return;
    }
    ASSERT_FALSE(golden.isEmpty()) << nome.toStdString() << " missing; the XML was:\n" << obtido.toStdString();
    const QStringList esperado = golden.split(u'\n');
    const QStringList linhas = obtido.split(u'\n');
    const qsizetype n = std::max(esperado.size(), linhas.size());
    for (qsizetype i = 0; i < n; ++i)
        EXPECT_EQ(linhas.value(i, QStringLiteral("<fim>")), esperado.value(i, QStringLiteral("<fim>")))
            << nome.toStdString() << " line " << (i + 1);
}

class ComponenteNFe : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenha, 300, true);
        nfe.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
        nfe.SenhaCertificado = kSenha;
        nfe.UF = QStringLiteral("MT");
    }
    QTemporaryDir pasta;
    TspdNFe nfe;
};

// --- Conversion ---------------------------------------------------------------------------------

TEST_F(ComponenteNFe, GoldenXmlOfTheGoldenRecords) {
    for (const char* nome : {"nfe_1001_venda", "nfe_1002_exportacao", "nfe_1003_pagamentos"}) {
        SCOPED_TRACE(nome);
        const QString tx2 = leArquivo(arquivoGolden(QString::fromLatin1(nome) + QStringLiteral(".tx2")));
        ASSERT_FALSE(tx2.isEmpty());
        const QString xml = nfe.ConverterLoteParaXml(tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n"));
        comparaGolden(indentado(xml), QString::fromLatin1(nome) + QStringLiteral(".xml"));
        // The golden is what the authority accepts, not only what the code wrote last.
        EXPECT_EQ(netdoubles::errosEsquemaNotas(nfe.AssinarNota(xml)), QStringList());
    }
}

// Changes to the sale note that each once made a note the authority refuses for its form.
TEST_F(ComponenteNFe, ConvertedNotesMeetThePublishedSchema) {
    const QString venda = leArquivo(arquivoGolden(QStringLiteral("nfe_1001_venda.tx2")));
    const QString icmsNormal = QStringLiteral("CST_N12=00\nMODBC_N13=3\nVBC_N15=156000.00\n");
    const struct {
        const char* caso;
        QString de, para;
    } casos[] = {
        {"ICMS90: the reduction after the base", icmsNormal,
         QStringLiteral("CST_N12=90\nMODBC_N13=3\nPREDBC_N14=33.3300\nVBC_N15=156000.00\n")},
        {"ICMSSN900: the reduction after the base", icmsNormal,
         QStringLiteral("CSOSN_N12A=900\nMODBC_N13=3\nPREDBC_N14=10.0000\nVBC_N15=156000.00\n")},
        {"ICMS20: the reduction before the base", icmsNormal,
         QStringLiteral("CST_N12=20\nMODBC_N13=3\nPREDBC_N14=33.3300\nVBC_N15=156000.00\n")},
        {"empty values write no element", QStringLiteral("CRT_C21=3\n"),
         QStringLiteral("CRT_C21=3\nIEST_C18=\nEMAIL_E19=   \nXCPL_E08=\n")},
        {"card payment with its integration kind", QStringLiteral("TPAG_YA02=15\nVPAG_YA03=211729.95\n"),
         QStringLiteral(
             "TPAG_YA02=03\nVPAG_YA03=211729.95\nTPINTEGRA_YA04A=2\nCNPJ_YA05=09876543000121\nTBAND_YA06=01\n")},
        {"a part whose fields are all empty", QStringLiteral("SALVARITEM\nINCLUIRITEM\n"),
         QStringLiteral("INCLUIRPARTE=I05G\ncCredPresumido_I05h=\nSALVARPARTE=I05G\nSALVARITEM\nINCLUIRITEM\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(venda.contains(c.de));
        QString tx2 = venda;
        tx2.replace(tx2.indexOf(c.de), c.de.size(), c.para);
        const QString xml =
            nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
        EXPECT_EQ(netdoubles::errosEsquemaNotas(xml), QStringList());
    }
}

// A note in contingency carries its own key (emission digit and check digit
// rebuilt), the moment it entered contingency and a reason the authority accepts.
TEST_F(ComponenteNFe, ContingencyNotesAreCheckedAgainstTheirKeyAndReason) {
    const QString venda = leArquivo(arquivoGolden(QStringLiteral("nfe_1001_venda.tx2")));
    const QString chaveNormal = QStringLiteral("51261211222333000181550010000123451482135774");
    const auto contingencia = [&](const QString& chave, const QString& motivo) {
        QString tx2 = venda;
        tx2.replace(chaveNormal, chave);
        tx2.replace(QStringLiteral("TPEMIS_B22=1\n"),
                    QStringLiteral("TPEMIS_B22=%1\nDHCONT_B28=2026-12-15T09:10:00-04:00\nXJUST_B29=%2\n")
                        .arg(chave.at(34), motivo));
        tx2.replace(QStringLiteral("CDV_B23=4\n"), QStringLiteral("CDV_B23=%1\n").arg(chave.at(43)));
        return tx2;
    };
    const QString motivo = QStringLiteral("Falha de comunicacao com a SEFAZ");
    // EPEC (4) with its rebuilt key converts and meets the schema.
    const QString epec = nfe.AssinarNota(
        nfe.ConverterLoteParaXml(contingencia(QStringLiteral("51261211222333000181550010000123454482135779"), motivo),
                                 TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
    EXPECT_EQ(netdoubles::errosEsquemaNotas(epec), QStringList());

    const struct {
        const char* caso;
        QString tx2;
        const char* mensagem;
    } casos[] = {
        {"reason of 14 characters",
         contingencia(QStringLiteral("51261211222333000181550010000123454482135779"), QStringLiteral("Falha na SEFAZ")),
         "de 15 a 256 caracteres (tem 14)"},
        {"reason of 257 characters",
         contingencia(QStringLiteral("51261211222333000181550010000123454482135779"), QString(257, u'x')), "(tem 257)"},
        {"form 4 under the key of form 1",
         [&] {
             QString t = venda;
             return t.replace(QStringLiteral("TPEMIS_B22=1\n"),
                              QStringLiteral("TPEMIS_B22=4\nDHCONT_B28=2026-12-15T09:10:00-04:00\n"
                                             "XJUST_B29=") +
                                  motivo + u'\n');
         }(),
         "forma de emissão 4 na nota, 1 na chave"},
        {"contingency without its moment",
         [&] {
             QString t = contingencia(QStringLiteral("51261211222333000181550010000123454482135779"), motivo);
             return t.remove(QStringLiteral("DHCONT_B28=2026-12-15T09:10:00-04:00\n"));
         }(),
         "sem a data e hora"},
        {"wrong check digit",
         [&] {
             QString t = venda;
             return t.replace(chaveNormal, chaveNormal.left(43) + u'5');
         }(),
         "dígito verificador inválido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            nfe.ConverterLoteParaXml(c.tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n"));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
    }
    // A referenced note's key (NFref) by its check digit and model, as every key the system writes.
    const QString exportacao = leArquivo(arquivoGolden(QStringLiteral("nfe_1002_exportacao.tx2")));
    const QString referenciada = QStringLiteral("51261144555666000181550010000088011112233448");
    ASSERT_TRUE(exportacao.contains(referenciada));
    const struct {
        const char* caso;
        QString chave;
        const char* mensagem;
    } referencias[] = {
        {"check digit", referenciada.left(43) + u'1', "(NF-e referenciada, NFref/refNFe) da NF-e"},
        {"model 57",
         referenciada.left(20) + QStringLiteral("57") + referenciada.mid(22, 21) +
             QString::number(
                 core::digitoModulo11(referenciada.left(20) + QStringLiteral("57") + referenciada.mid(22, 21))),
         "modelo 57 na chave, esperado 55 ou 65"},
        // Well formed, right digit, and still no key any note can have.
        {"state 99", comDigito(QStringLiteral("99") + referenciada.mid(2, 41)), "código de UF 99"},
        {"month 13", comDigito(referenciada.left(4) + QStringLiteral("13") + referenciada.mid(6, 37)),
         "mês de emissão 13"},
        {"CNPJ with wrong digits", comDigito(referenciada.left(18) + QStringLiteral("99") + referenciada.mid(20, 23)),
         "CNPJ/CPF do emitente 44555666000199"},
        {"CNPJ of zeros", comDigito(referenciada.left(6) + QString(14, u'0') + referenciada.mid(20, 23)),
         "CNPJ/CPF do emitente 00000000000000"},
    };
    for (const auto& r : referencias) {
        SCOPED_TRACE(r.caso);
        try {
            nfe.ConverterLoteParaXml(QString(exportacao).replace(referenciada, r.chave), TTipoLote::lkTXTDataSet,
                                     QStringLiteral("pl_009n"));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.mensagem))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(r.chave)) << e.message().toStdString();
        }
    }
}

TEST_F(ComponenteNFe, GroupsOfTheRecordLandWhereTheLayoutPutsThem) {
    const QString tx2 = QStringLiteral(
        "INCLUIR\nversao_A02=4.00\nID_A03=NFe51261211222333000181550010000000011905173425\nnatOp_B04=VENDA\n"
        "INCLUIRPARTE=Nref\nrefNFe_BA02=51261211222333000181550010000000021905173422\nSALVARPARTE=Nref\n"
        "INCLUIRCOBRANCA\nnFat_Y03=1\nvLiq_Y06=10.00\nSALVARCOBRANCA\n"
        "INCLUIRCOBRANCA\nnDup_Y08=001\nvDup_Y10=5.00\nSALVARCOBRANCA\nINCLUIRCOBRANCA\nnDup_Y08=002\nvDup_Y10=5."
        "00\nSALVARCOBRANCA\n"
        "xCampo_Z05=Pedido\nxTexto_Z06=778\n"
        "INCLUIRITEM\nnItem_H02=1\ncProd_I02=10\norig_N11=0\nCST_N12=41\nCST_Q06=07\nCST_S06=07\nCST_O09=53\n"
        "INCLUIRPARTE=DI\nnDI_I19=2612345\nINCLUIRPARTE=ADI\nnAdicao_I26=1\nSALVARPARTE=ADI\nSALVARPARTE=DI\n"
        "INCLUIRPARTE=I05G\ncCredPresumido_I05h=MT000001\nSALVARPARTE=I05G\n"
        "INCLUIRPARTE=LA18\nindImport_LA19=0\nSALVARPARTE=LA18\nINCLUIRPARTE=DI\nINCLUIRPARTE=ADI\nnAdicao_I26="
        "1\nSALVARPARTE=ADI\n"
        "SALVARPARTE=DI\nSALVARITEM\n"
        "INCLUIRPARTE=YA\nTPAG_YA02=03\nVPAG_YA03=10.00\nCNPJ_YA05=01425787000104\nVTROCO_YA09=0.00\nSALVARPARTE=YA\n"
        "INCLUIRPARTE=YA\nTPAG_YA02=01\nVPAG_YA03=2.00\nSALVARPARTE=YA\nEmailDestinatario=a@b.com\nimpressora="
        "PDF\nSALVAR\n");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(nfe.ConverterLoteParaXml(tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")), true));
    const QDomElement inf = doc.documentElement().firstChildElement(QStringLiteral("NFe")).firstChildElement(QStringLiteral("infNFe"));
    EXPECT_EQ(inf.attribute(QStringLiteral("Id")), QStringLiteral("NFe51261211222333000181550010000000011905173425"));
    QStringList filhos;
    for (QDomElement e = inf.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) filhos << e.tagName();
    EXPECT_EQ(filhos, (QStringList{QStringLiteral("ide"), QStringLiteral("det"), QStringLiteral("cobr"), QStringLiteral("pag"),
                                   QStringLiteral("infAdic")}));
    const QDomElement ide = inf.firstChildElement(QStringLiteral("ide"));
    EXPECT_EQ(ide.firstChildElement(QStringLiteral("NFref")).firstChildElement(QStringLiteral("refNFe")).text(),
              QStringLiteral("51261211222333000181550010000000021905173422"));
    const QDomElement cobr = inf.firstChildElement(QStringLiteral("cobr"));
    EXPECT_EQ(cobr.elementsByTagName(QStringLiteral("fat")).size(), 1);
    EXPECT_EQ(cobr.elementsByTagName(QStringLiteral("dup")).size(), 2);
    const QDomElement det = inf.firstChildElement(QStringLiteral("det"));
    EXPECT_EQ(det.attribute(QStringLiteral("nItem")), QStringLiteral("1"));
    const QDomElement prod = det.firstChildElement(QStringLiteral("prod"));
    QStringList prodFilhos;
    for (QDomElement e = prod.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) prodFilhos << e.tagName();
    // The DI after the fuel origin repeats only the additions and is not written again.
    EXPECT_EQ(prodFilhos, (QStringList{QStringLiteral("cProd"), QStringLiteral("gCred"), QStringLiteral("DI"), QStringLiteral("comb")}));
    EXPECT_EQ(prod.firstChildElement(QStringLiteral("DI")).firstChildElement(QStringLiteral("adi")).firstChildElement().text(),
              QStringLiteral("1"));
    const QDomElement imposto = det.firstChildElement(QStringLiteral("imposto"));
    EXPECT_FALSE(imposto.firstChildElement(QStringLiteral("ICMS")).firstChildElement(QStringLiteral("ICMS40")).isNull());
    EXPECT_FALSE(imposto.firstChildElement(QStringLiteral("PIS")).firstChildElement(QStringLiteral("PISNT")).isNull());
    EXPECT_FALSE(imposto.firstChildElement(QStringLiteral("IPI")).firstChildElement(QStringLiteral("IPINT")).isNull());
    const QDomElement pag = inf.firstChildElement(QStringLiteral("pag"));
    QStringList pagFilhos;
    for (QDomElement e = pag.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) pagFilhos << e.tagName();
    EXPECT_EQ(pagFilhos, (QStringList{QStringLiteral("detPag"), QStringLiteral("detPag"), QStringLiteral("vTroco")}));
    EXPECT_EQ(pag.firstChildElement(QStringLiteral("detPag")).firstChildElement(QStringLiteral("card")).firstChildElement().text(),
              QStringLiteral("01425787000104"));
    const QDomElement obs = inf.firstChildElement(QStringLiteral("infAdic")).firstChildElement(QStringLiteral("obsCont"));
    EXPECT_EQ(obs.attribute(QStringLiteral("xCampo")), QStringLiteral("Pedido"));
    EXPECT_EQ(obs.firstChildElement(QStringLiteral("xTexto")).text(), QStringLiteral("778"));
}

TEST_F(ComponenteNFe, RecordsTheConversionRefuses) {
    const QString chave = QStringLiteral("ID_A03=NFe51261211222333000181550010000000011905173425\n");
    const struct {
        const char* caso;
        QString tx2;
        const char* mensagem;
    } casos[] = {
        {"layout 3.10", QStringLiteral("INCLUIR\nversao_A02=3.10\n") + chave + QStringLiteral("SALVAR\n"), "leiaute 3.10"},
        {"unknown field", QStringLiteral("INCLUIR\n") + chave + QStringLiteral("xPto_B99=1\nSALVAR\n"), "xPto_B99"},
        {"part never opened", QStringLiteral("INCLUIR\n") + chave + QStringLiteral("SALVARPARTE=DI\nSALVAR\n"), "linha 3"},
        {"record not closed", QStringLiteral("INCLUIR\n") + chave, "nota sem SALVAR"},
        {"no key", QStringLiteral("INCLUIR\nnatOp_B04=VENDA\nSALVAR\n"), "chave de acesso"},
        {"empty batch", QStringLiteral("NumLote=1\nFormato=tx2\n"), "nenhuma nota"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            nfe.ConverterLoteParaXml(c.tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n"));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.mensagem))) << e.message().toStdString();
        }
    }
}

// --- Signature ---------------------------------------------------------------------------------

TEST_F(ComponenteNFe, EveryNoteIsSignedAndVerifiesBackWhileAnyChangeBreaksIt) {
    const QString tx2 = leArquivo(arquivoGolden(QStringLiteral("nfe_1001_venda.tx2"))) +
                        leArquivo(arquivoGolden(QStringLiteral("nfe_1002_exportacao.tx2")));
    const QString assinado = nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
    QString erro;
    EXPECT_EQ(VerificarAssinaturasNFe(assinado, &erro), 2) << erro.toStdString();

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(assinado, true));
    const QDomElement nota = doc.documentElement().firstChildElement(QStringLiteral("NFe"));
    const QDomElement assinatura = nota.lastChildElement();
    EXPECT_EQ(assinatura.localName(), QStringLiteral("Signature"));
    EXPECT_EQ(assinatura.namespaceURI(), QStringLiteral("http://www.w3.org/2000/09/xmldsig#"));
    const QDomElement referencia = assinatura.elementsByTagNameNS(QStringLiteral("http://www.w3.org/2000/09/xmldsig#"),
                                                                  QStringLiteral("Reference")).at(0).toElement();
    EXPECT_EQ(referencia.attribute(QStringLiteral("URI")),
              QStringLiteral("#") + nota.firstChildElement(QStringLiteral("infNFe")).attribute(QStringLiteral("Id")));
    EXPECT_FALSE(assinatura.elementsByTagNameNS(QStringLiteral("http://www.w3.org/2000/09/xmldsig#"),
                                                QStringLiteral("X509Certificate")).isEmpty());

    // One changed value in the signed note, or a DTD smuggled in, is refused.
    QString alterado = assinado;
    alterado.replace(QStringLiteral("<vNF>"), QStringLiteral("<vNF>1"));
    EXPECT_EQ(VerificarAssinaturasNFe(alterado, &erro), -1);
    EXPECT_TRUE(erro.contains(QStringLiteral("Assinatura inválida"))) << erro.toStdString();
    EXPECT_EQ(VerificarAssinaturasNFe(QStringLiteral("<!DOCTYPE x [<!ENTITY e \"1\">]>") + assinado, &erro), -1);

    // A wrong password opens nothing and never shows.
    nfe.SenhaCertificado = QStringLiteral("errada-555");
    try {
        nfe.AssinarNota(assinado);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("errada-555")));
    }
}

// --- The authority's services ----------------------------------------------------------------------

TEST_F(ComponenteNFe, BatchReceiptAndSituationAgainstTheDoubles) {
    netdoubles::SefazNFeDouble sefaz{VerificarAssinaturasNFe};
    nfe.ArquivoServidoresHom = sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MT"));
    nfe.DiretorioXmlDestinatario = pasta.filePath(QStringLiteral("xml")) + u'/';
    const QString tx2 = leArquivo(arquivoGolden(QStringLiteral("nfe_1001_venda.tx2")));
    const QString chave = QStringLiteral("51261211222333000181550010000123451482135774");
    sefaz.respostaNota(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"));
    sefaz.processamentosAntes = 1;

    // An unsigned batch is refused by the component before it leaves.
    const QString xml = nfe.ConverterLoteParaXml(tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n"));
    EXPECT_THROW(nfe.EnviarNF(QStringLiteral("1"), xml), Exception);

    const TRetornoManager envio = LerRetornoEnvioCTeMDFe(nfe.EnviarNF(QStringLiteral("1"), nfe.AssinarNota(xml)));
    EXPECT_EQ(envio.situacao, QStringLiteral("103")) << sefaz.errosEsquemaRecebidos().join(u'\n').toStdString();
    ASSERT_FALSE(envio.recibo.isEmpty());
    EXPECT_EQ(sefaz.assinaturasVerificadas(), 1);
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/ws/NFeAutorizacao4")), 1);

    // 105 first, then 104 with the note's protocol and its nfeProc on disk.
    EXPECT_EQ(LerRetornoReciboNFe(nfe.ConsultarRecibo(envio.recibo), 1).cStat, QStringLiteral("105"));
    EXPECT_FALSE(QFile::exists(nfe.ArquivoXmlDestinatario(chave)));
    const TRetornoRecibo recibo = LerRetornoReciboNFe(nfe.ConsultarRecibo(envio.recibo), 1);
    EXPECT_EQ(recibo.cStat, QStringLiteral("104"));
    ASSERT_EQ(recibo.protNFe.size(), 1);
    EXPECT_EQ(recibo.protNFe.at(0).chaveAcesso, chave);
    EXPECT_EQ(recibo.protNFe.at(0).situacao, QStringLiteral("100"));
    const QString proc = leArquivo(nfe.ArquivoXmlDestinatario(chave));
    EXPECT_TRUE(proc.contains(QStringLiteral("<nfeProc")));
    EXPECT_EQ(VerificarAssinaturasNFe(proc), 1);
    EXPECT_EQ(netdoubles::errosEsquema(proc, QStringLiteral("nfe-4.00/procNFe_v4.00.xsd")), QStringList());

    const TRetornoManager situacao = LerRetornoConsultaProtocolo(nfe.ConsultarNF(chave));
    EXPECT_EQ(situacao.situacao, QStringLiteral("100"));
    EXPECT_EQ(situacao.chaveAcesso, chave);

    // Under "ignorarmodo=true" the batch goes to the state's service whatever the mode.
    nfe.ModoOperacao = TModoOperacao::moSVCAN;
    nfe.ConverterLoteParaXml(tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n"));
    EXPECT_EQ(nfe.modoEnvio(), TModoOperacao::moSVCAN);
    nfe.ConverterLoteParaXml(tx2 + tx2::IgnorarModo, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009"));
    EXPECT_EQ(nfe.modoEnvio(), TModoOperacao::moNormal);
    EXPECT_TRUE(sefaz.errosEsquemaRespostas().isEmpty()) << sefaz.errosEsquemaRespostas().join(u'\n').toStdString();
}

// In EPEC the note is not sent for authorisation: its registration event
// goes, signed and in its published form, to the national event service, and
// the receipt tells the road each note's event was registered (124).
TEST_F(ComponenteNFe, EpecRegistersEachNotesEventAtTheNationalService) {
    netdoubles::SefazNFeDouble sefaz{VerificarAssinaturasNFe};
    nfe.ArquivoServidoresHom =
        sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MT"));
    const QString chave = QStringLiteral("51261211222333000181550010000123454482135779");
    QString tx2 = leArquivo(arquivoGolden(QStringLiteral("nfe_1001_venda.tx2")));
    tx2.replace(QStringLiteral("51261211222333000181550010000123451482135774"), chave);
    tx2.replace(QStringLiteral("TPEMIS_B22=1\n"), QStringLiteral("TPEMIS_B22=4\nDHCONT_B28=2026-12-15T09:10:00-04:00\n"
                                                                 "XJUST_B29=Falha de comunicacao com a SEFAZ\n"));
    tx2.replace(QStringLiteral("CDV_B23=4\n"), QStringLiteral("CDV_B23=9\n"));
    nfe.ModoOperacao = TModoOperacao::moEPEC;
    const QString assinado =
        nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));

    const TRetornoManager envio = LerRetornoEnvioCTeMDFe(nfe.EnviarNF(QStringLiteral("1"), assinado));
    EXPECT_EQ(envio.situacao, QStringLiteral("103")) << sefaz.errosEsquemaRecebidos().join(u'\n').toStdString();
    EXPECT_EQ(sefaz.eventosEPEC(), QStringList{chave});
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/epec/ws/NFeAutorizacao4")), 0);
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/ws/NFeAutorizacao4")), 0);

    const TRetornoRecibo recibo = LerRetornoReciboNFe(nfe.ConsultarRecibo(envio.recibo), 1);
    EXPECT_EQ(recibo.cStat, QStringLiteral("104"));
    ASSERT_EQ(recibo.protNFe.size(), 1);
    EXPECT_EQ(recibo.protNFe.at(0).chaveAcesso, chave);
    EXPECT_EQ(recibo.protNFe.at(0).situacao, QStringLiteral("124"));
    const QString motivo = recibo.protNFe.at(0).descricaoSituacao.toUpper();
    EXPECT_TRUE(motivo.contains(QLatin1String("EPEC")) && motivo.contains(QLatin1String("124")) &&
                motivo.contains(QLatin1String("RECEBIDO")))
        << motivo.toStdString();

    // The same note sent again alone in the normal mode goes to the state's authorisation.
    nfe.ConverterLoteParaXml(tx2 + tx2::IgnorarModo, TTipoLote::lkTXTDataSet, QStringLiteral("pl_009"));
    EXPECT_EQ(LerRetornoEnvioCTeMDFe(nfe.EnviarNF(QStringLiteral("2"), assinado)).situacao, QStringLiteral("103"));
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/ws/NFeAutorizacao4")), 1);
    EXPECT_TRUE(sefaz.errosEsquemaRespostas().isEmpty()) << sefaz.errosEsquemaRespostas().join(u'\n').toStdString();
}

// Every answer the authority's double writes, refusals and odd requests
// included, meets the published schema of that reply (retEnviNFe,
// retConsReciNFe, retConsSitNFe, retConsStatServ, retEnvEvento of the
// cancellation and of EPEC, retInutNFe, retInutCTe): the cStat it gives is
// the published one, and the text around it is what the authority sends.
TEST(SefazNFeDoubleRespostas, EveryReplyMeetsItsPublishedSchema) {
    netdoubles::SefazNFeDouble sefaz;
    const QString chave = QStringLiteral("41261227415863000267550010000043031715343035");
    sefaz.autoriza(chave, QStringLiteral("141260000731128"));
    net::HttpClient http;
    const auto posta = [&](const QString& caminho, const QString& corpo) {
        return QString::fromUtf8(
            http.post(sefaz.servico().baseUrl() + caminho, corpo.toUtf8(), "application/soap+xml; charset=utf-8").body);
    };
    const QString ns = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    const struct {
        const char* caminho;
        QString corpo;
        const char* cStat;
    } casos[] = {
        {"/ws/NFeStatusServico4",
         QStringLiteral(
             "<consStatServ versao=\"4.00\"%1><tpAmb>2</tpAmb><cUF>41</cUF><xServ>STATUS</xServ></consStatServ>")
             .arg(ns),
         "107"},
        {"/ws/NFeAutorizacao4", QStringLiteral("<semLote/>"), "215"},
        {"/ws/NFeAutorizacao4", QStringLiteral("<enviNFe versao=\"4.00\"%1><idLote>1</idLote></enviNFe>").arg(ns),
         "225"},
        {"/ws/NFeRetAutorizacao4", QStringLiteral("<consReciNFe><nRec>999</nRec></consReciNFe>"), "106"},
        {"/ws/NFeConsultaProtocolo4", QStringLiteral("<consSitNFe><chNFe>%1</chNFe></consSitNFe>").arg(chave), "100"},
        {"/ws/NFeConsultaProtocolo4",
         QStringLiteral("<consSitNFe><chNFe>41261227415863000267550010000043991715343990</chNFe></consSitNFe>"), "217"},
        {"/ws/NFeRecepcaoEvento4",
         QStringLiteral("<envEvento versao=\"1.00\"%1><idLote>7</idLote></envEvento>").arg(ns), "215"},
        {"/ws/NFeRecepcaoEvento4", QStringLiteral("<nada/>"), "215"},
        {"/an/ws/NFeRecepcaoEvento4",
         QStringLiteral("<envEvento versao=\"1.00\"%1><idLote>8</idLote></envEvento>").arg(ns), "215"},
        {"/ws/NFeInutilizacao4",
         QStringLiteral("<inutNFe versao=\"4.00\"%1><infInut><cUF>41</cUF></infInut></inutNFe>").arg(ns), "215"},
        {"/ws/CTeInutilizacaoV4", QStringLiteral("<inutCTe versao=\"4.00\"><infInut/></inutCTe>"), "215"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        const QString resposta = posta(QString::fromLatin1(c.caminho), c.corpo);
        EXPECT_TRUE(resposta.contains(QStringLiteral("<cStat>%1</cStat>").arg(QLatin1String(c.cStat))))
            << resposta.toStdString();
    }
    EXPECT_TRUE(sefaz.errosEsquemaRespostas().isEmpty()) << sefaz.errosEsquemaRespostas().join(u'\n').toStdString();
    // The state of each reply is the request's: a Paraná key is answered by Paraná.
    EXPECT_TRUE(posta(QStringLiteral("/ws/NFeConsultaProtocolo4"),
                      QStringLiteral("<consSitNFe><chNFe>%1</chNFe></consSitNFe>").arg(chave))
                    .contains(QStringLiteral("<cUF>41</cUF>")));
}

} // namespace
} // namespace zelta::test
