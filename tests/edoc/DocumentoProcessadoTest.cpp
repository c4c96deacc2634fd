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

// A copy whose signature names that digest; the checker takes signatures as
// sound unless they name "YWx0ZXJhZG8=" (a copy changed after signing).
QString copia(const QString& digest) {
    return QStringLiteral("<CTe xmlns=\"%1\"><infCte Id=\"CTe%2\"/><Signature><SignedInfo><Reference><DigestValue>%3"
                          "</DigestValue></Reference></SignedInfo></Signature></CTe>")
        .arg(kNs, kChave, digest);
}

int verificaTeste(const QString& xml, QString*) { return xml.contains(QLatin1String("YWx0ZXJhZG8=")) ? -1 : 1; }

componentes::TDocumentoProcessado cte(const QString& digest = QStringLiteral("ZGlnZXN0")) {
    return {QStringLiteral("CT-e"),
            copia(digest),
            kChave,
            QStringLiteral("protCTe"),
            QStringLiteral("chCTe"),
            QStringLiteral("cteProc"),
            kNs,
            QStringLiteral("4.00"),
            {QStringLiteral("100")},
            &verificaTeste};
}

QString protocolo(const QString& nProt, const QString& digVal = QStringLiteral("ZGlnZXN0")) {
    return QStringLiteral("<protCTe versao=\"4.00\"><infProt><chCTe>%1</chCTe><nProt>%2</nProt><digVal>%3</digVal>"
                          "<cStat>100</cStat></infProt></protCTe>")
        .arg(kChave, nProt, digVal);
}

QString leTexto(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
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

// A protocol joins only the copy whose digest it names, and an authorised
// document kept is never replaced by another copy under the same key.
TEST(DocumentoProcessado, OnlyTheCopyTheProtocolNamesIsKeptAndNeverReplaced) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cteProc.xml"));
    const auto resposta = [](const QString& digVal) {
        return QStringLiteral("<retCTe xmlns=\"%1\"><cStat>100</cStat>%2</retCTe>")
            .arg(kNs, protocolo(QStringLiteral("150260000001234"), digVal));
    };
    const struct {
        const char* caso;
        QString documento, digVal;
    } recusados[] = {
        {"another copy's digest", QStringLiteral("ZGlnZXN0"), QStringLiteral("b3V0cm8=")},
        {"no digest in the protocol", QStringLiteral("ZGlnZXN0"), QString()},
        {"a copy changed after signing", QStringLiteral("YWx0ZXJhZG8="), QStringLiteral("YWx0ZXJhZG8=")},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.caso);
        QString r = resposta(c.digVal);
        if (c.digVal.isEmpty()) r.remove(QStringLiteral("<digVal></digVal>"));
        EXPECT_FALSE(componentes::gravaDocumentoProcessado(cte(c.documento), r, arquivo));
        EXPECT_FALSE(QFile::exists(arquivo));
    }
    ASSERT_TRUE(componentes::gravaDocumentoProcessado(cte(), resposta(QStringLiteral("ZGlnZXN0")), arquivo));
    const QString guardado = leTexto(arquivo);
    // The same copy again is already kept; another copy, authorised under its own digest, never replaces it.
    EXPECT_TRUE(componentes::gravaDocumentoProcessado(cte(), resposta(QStringLiteral("ZGlnZXN0")), arquivo));
    EXPECT_FALSE(
        componentes::gravaDocumentoProcessado(cte(QStringLiteral("b3V0cm8=")), resposta(QStringLiteral("b3V0cm8=")), arquivo));
    EXPECT_EQ(leTexto(arquivo), guardado);
}

// The copy kept for a lost reply goes once joined, or once the reception
// refuses it for good; a consultation that does not know the key leaves it.
TEST(DocumentoProcessado, TheKeptCopyGoesWhenJoinedOrRefused) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("x-cte.xml"));
    const QString kept = pasta.filePath(QStringLiteral("x-cte-assinado.xml"));
    ASSERT_EQ(componentes::arquivoCopiaAssinada(arquivo), kept);
    const auto semProtocolo = [](const char* cStat) {
        return QStringLiteral("<retCTe xmlns=\"%1\"><cStat>%2</cStat><xMotivo>x</xMotivo></retCTe>")
            .arg(kNs, QLatin1String(cStat));
    };
    const struct {
        const char* caso;
        QString resposta;
        bool envio, fica;
    } casos[] = {
        {"schema refusal", semProtocolo("215"), true, false},
        {"signature refusal", semProtocolo("297"), true, false},
        {"duplicity: the authority may hold this copy", semProtocolo("204"), true, true},
        {"consultation: unknown key", semProtocolo("217"), false, true},
        {"another copy's protocol", QStringLiteral("<retCTe xmlns=\"%1\"><cStat>100</cStat>%2</retCTe>")
                                        .arg(kNs, protocolo(QStringLiteral("150260000001234"), QStringLiteral("b3V0cm8="))),
         false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        componentes::guardaCopiaAssinada(arquivo, copia(QStringLiteral("ZGlnZXN0")));
        ASSERT_EQ(componentes::copiaAssinada(arquivo, QStringLiteral("CTe")), copia(QStringLiteral("ZGlnZXN0")));
        EXPECT_FALSE(componentes::resolveCopiaAssinada(cte(), c.resposta, arquivo, c.envio));
        EXPECT_EQ(QFile::exists(kept), c.fica);
        EXPECT_FALSE(QFile::exists(arquivo));
    }
    componentes::guardaCopiaAssinada(arquivo, copia(QStringLiteral("ZGlnZXN0")));
    EXPECT_TRUE(componentes::resolveCopiaAssinada(
        cte(), QStringLiteral("<retCTe xmlns=\"%1\"><cStat>100</cStat>%2</retCTe>").arg(kNs, protocolo(QStringLiteral("1"))),
        arquivo, false));
    EXPECT_FALSE(QFile::exists(kept)) << "joined: the copy waits no longer";
    EXPECT_TRUE(leTexto(arquivo).contains(copia(QStringLiteral("ZGlnZXN0"))));
}

} // namespace
