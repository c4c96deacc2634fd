// The authorised document kept from a synchronous reception's reply: the
// protocol goes in as the authority sent it, and a reply that names the
// protocol elsewhere first (a comment, a CDATA section) or nests one never
// leaves a document that no reader can read.
#include "edoc/ComponentesFiscais_TX2.h"
#include "edoc/ComponentesFiscais_Xml.h"
#include "platform/net/Xml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelta;

namespace {

const QString kChave = QStringLiteral("50260302467183000185570010000077311100077319");
const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/cte");

componentes::TDocumentoProcessado cte() {
    return {QStringLiteral("CT-e"),
            QStringLiteral("<CTe xmlns=\"%1\"><infCte Id=\"CTe%2\"/></CTe>").arg(kNs, kChave),
            kChave,
            QStringLiteral("protCTe"),
            QStringLiteral("chCTe"),
            QStringLiteral("cteProc"),
            kNs,
            QStringLiteral("4.00"),
            {QStringLiteral("100")}};
}

QString protocolo(const QString& nProt) {
    return QStringLiteral("<protCTe versao=\"4.00\"><infProt><chCTe>%1</chCTe><nProt>%2</nProt><cStat>100</cStat>"
                          "</infProt></protCTe>")
        .arg(kChave, nProt);
}

TEST(DocumentoProcessado, TheProtocolIsKeptAsSentAndTheDocumentAlwaysReads) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cteProc.xml"));
    const QString real = protocolo(QStringLiteral("150260000001234"));
    const struct {
        const char* caso;
        QString resposta;
    } casos[] = {
        {"as the authority sends it", QStringLiteral("<retCTe xmlns=\"%1\"><cStat>100</cStat>%2</retCTe>").arg(kNs, real)},
        {"named in a comment first", QStringLiteral("<retCTe xmlns=\"%1\"><!-- <protCTe> -->%2</retCTe>").arg(kNs, real)},
        {"named in a CDATA section first",
         QStringLiteral("<retCTe xmlns=\"%1\"><xMotivo><![CDATA[<protCTe>]]></xMotivo>%2</retCTe>").arg(kNs, real)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(arquivo);
        ASSERT_TRUE(componentes::gravaDocumentoProcessado(cte(), c.resposta, arquivo));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        QDomDocument escrito;
        ASSERT_NO_THROW(escrito = net::xml::parse(texto, QStringLiteral("cteProc"))) << texto.toStdString();
        const QDomElement prot = componentes::primeiro(escrito.documentElement(), QStringLiteral("protCTe"));
        EXPECT_EQ(componentes::primeiro(prot, QStringLiteral("nProt")).text(), QStringLiteral("150260000001234"));
        EXPECT_EQ(componentes::primeiro(prot, QStringLiteral("chCTe")).text(), kChave);
    }
    // As sent: the protocol's own text, byte for byte.
    QFile::remove(arquivo);
    ASSERT_TRUE(componentes::gravaDocumentoProcessado(cte(), casos[0].resposta, arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(real));
}

} // namespace
