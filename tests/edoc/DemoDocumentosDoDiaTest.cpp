// The whole demo made as the host makes it (its setup, every demo file) a
// month from now and on a January (when last week was last year): every signed document the demo stores still meets its published
// schema, its signature verifies back, and its row agrees with it (key,
// emission day, protocol, total); a row whose key another document refers to
// finds it.
#include "edoc/ComponentesFiscais.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

QString campo(const QString& xml, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(nome));
    return re.match(xml).captured(1);
}

class DemoDocumentosDoDia : public ::testing::TestWithParam<QDate> {
protected:
    void SetUp() override {
        db::oracompat::DatabaseSetup setup = server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR));
        const QDateTime agora(GetParam(), QTime(10, 30));
        setup.clock = [agora] { return agora; };
        sessao = db::oracompat::EmbeddedConnection::openImage(*db::oracompat::EmbeddedConnection::buildImage(setup));
        sessao->setFixedTime(agora);
    }
    QList<QVariantList> rows(const QString& sql) { return sessao->execute(sql).rows; }
    QVariant value(const QString& sql) { return rows(sql).value(0).value(0); }

    std::unique_ptr<db::oracompat::EmbeddedConnection> sessao;
};

TEST_P(DemoDocumentosDoDia, EverySignedStoredDocumentMeetsItsSchemaItsSignatureAndItsRow) {
    int notas = 0;
    for (const QVariantList& n : rows(QStringLiteral(
             "SELECT ID_NOTA_FISCAL, CHAVE_ACESSO, NUMERO_PROTOCOLO, VALOR_TOTAL, DATA_EMISSAO, ARQUIVO_NFE"
             "  FROM ZELTA_NFE.NOTA_FISCAL WHERE ARQUIVO_NFE LIKE '%<Signature%' ORDER BY ID_NOTA_FISCAL"))) {
        SCOPED_TRACE(n.value(0).toInt());
        ++notas;
        const QString xml = n.value(5).toString();
        EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procNFe_v4.00.xsd")).join(u'\n').toStdString(),
                  "");
        QString erro;
        EXPECT_EQ(VerificarAssinaturasNFe(xml, &erro), 1) << erro.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + n.value(1).toString() + u'"')) << n.value(1).toString().toStdString();
        EXPECT_EQ(campo(xml, QStringLiteral("chNFe")), n.value(1).toString());
        EXPECT_EQ(campo(xml, QStringLiteral("nProt")), n.value(2).toString());
        EXPECT_EQ(campo(xml, QStringLiteral("vNF")), QString::number(n.value(3).toDouble(), 'f', 2));
        EXPECT_EQ(campo(xml, QStringLiteral("dhEmi")).left(10), n.value(4).toDateTime().date().toString(Qt::ISODate));
    }
    EXPECT_GE(notas, 2);

    int eventos = 0;
    for (const QVariantList& e : rows(QStringLiteral(
             "SELECT C.ID_NOTA_FISCAL_CCE, N.CHAVE_ACESSO, C.NUMERO_PROTOCOLO, C.DATA_REGISTRO_EVENTO, C.XML"
             "  FROM ZELTA_NFE.NOTA_FISCAL_CCE C, ZELTA_NFE.NOTA_FISCAL N"
             " WHERE N.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL AND C.XML LIKE '%<Signature%'"))) {
        SCOPED_TRACE(e.value(0).toInt());
        ++eventos;
        const QString xml = e.value(4).toString();
        EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procEventoNFe_v1.00.xsd")).join(u'\n').toStdString(),
                  "");
        QString erro;
        EXPECT_EQ(VerificarAssinaturasEvento(xml, &erro), 1) << erro.toStdString();
        EXPECT_EQ(campo(xml, QStringLiteral("chNFe")), e.value(1).toString());
        EXPECT_EQ(campo(xml, QStringLiteral("nProt")), e.value(2).toString());
        const QDate registro = e.value(3).toDateTime().date();
        EXPECT_EQ(campo(xml, QStringLiteral("dhEvento")).left(10), registro.toString(Qt::ISODate));
        // The letter corrects a note authorised before it, in the key's month.
        EXPECT_EQ(e.value(1).toString().mid(2, 4), value(QStringLiteral(
            "SELECT TO_CHAR(N.DATA_EMISSAO, 'YYMM') FROM ZELTA_NFE.NOTA_FISCAL N, ZELTA_NFE.NOTA_FISCAL_CCE C"
            " WHERE N.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL AND C.ID_NOTA_FISCAL_CCE = %1").arg(e.value(0).toInt())).toString());
    }
    EXPECT_GE(eventos, 1);
}

INSTANTIATE_TEST_SUITE_P(Dias, DemoDocumentosDoDia,
                         ::testing::Values(QDate::currentDate().addMonths(1),
                                           QDate(QDate::currentDate().year() + 1, 1, 3)),
                         [](const ::testing::TestParamInfo<QDate>& info) {
                             return info.index == 0 ? std::string("UmMesDepois") : std::string("Janeiro");
                         });

} // namespace
} // namespace zelta::test
