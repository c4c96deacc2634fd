// The stand-alone certificate window on the demo's typed items, and the
// stand-alone Graniva certificate and guide it prints.
#include "layouts/certificates/TF_CertificadoInspecaoAvulsa.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/LayoutFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace zelta::test {
namespace {

using namespace layouts;

class CertificadoAvulsoGraniva : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        for (const char* arquivo : {"01_empresas.sql", "25_nota_entrada_ravelo.sql", "27_certificados.sql",
                                    "80_certificados_calfora.sql", "81_certificado_avulso_graniva.sql"})
            runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/") + QString::fromLatin1(arquivo));
        f = std::make_unique<TF_CertificadoInspecaoAvulsa>();
        f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(4));
        const std::pair<QLineEdit*, const char*> textos[] = {
            {f->Edit8, "18431"},  {f->Edit9, "1"},          {f->Edit10, "-12"},
            {f->Edit11, "C"},     {f->Edit12, "BARRA DO GARCAS - MT"},
            {f->Edit13, "FRIGORIFICO GRANIVA LTDA"},        {f->Edit2, "SUPERMERCADO PANTANAL LTDA"},
            {f->Edit14, "SIF 2716"}, {f->Edit15, "GRANIVA TRANSPORTES"}, {f->Edit3, "CAMINHAO FRIGORIFICO QBR2E71"},
            {f->Edit4, "CUIABA - MT"}, {f->Edit5, "06:45"}, {f->Edit6, "0027716"}, {f->Edit7, "03"},
        };
        for (const auto& [e, t] : textos) e->setText(QString::fromLatin1(t));
    }
    void TearDown() override {
        f.reset();
        LayoutTest::TearDown();
    }
    static QString pasta() {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(p);
        return p;
    }
    const print::Document& imprime(bool guia) {
        f->abre();
        f->imprime(guia, true);
        return f->RDprint1.documento();
    }
    static QString celula(const print::Document& doc, int p, int l, int c, int n) { return linha(doc, p, l).mid(c - 1, n); }
    std::unique_ptr<TF_CertificadoInspecaoAvulsa> f;
};

// The window opens on the session's company, and its items' weights read as
// weights: thousands marked, three places.
TEST_F(CertificadoAvulsoGraniva, OpensOnTheSessionsCompanyAndShowsItsWeightsAsWeights) {
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(4); END;"));
    TF_CertificadoInspecaoAvulsa g;
    EXPECT_EQ(g.combo_empresas->currentData().toInt(), 4);
    ASSERT_GT(g.DBGrid1->count(), 0);
    const QRegularExpression peso(QStringLiteral("   [0-9]{1,3}(\\.[0-9]{3})*,[0-9]{3} kg   "));
    for (int i = 0; i < g.DBGrid1->count(); ++i)
        EXPECT_TRUE(peso.match(g.DBGrid1->item(i)->text()).hasMatch()) << g.DBGrid1->item(i)->text().toStdString();
    // The list, shown, holds whole lines: its last visible line is not cut.
    g.show();
    QApplication::processEvents();
    const int linha = g.DBGrid1->sizeHintForRow(0);
    ASSERT_GT(linha, 0);
    EXPECT_EQ(g.DBGrid1->viewport()->height() % linha, 0) << g.DBGrid1->viewport()->height() << " / " << linha;
    EXPECT_GE(g.DBGrid1->viewport()->height() / linha, std::min(int(g.DBGrid1->count()), 4));
}

// Thirteen lines: the block at the change before the thirteenth, no
// "CONTINUA..."; the thirteenth on row 11, the asterisks, "X" lines to row 22.
TEST_F(CertificadoAvulsoGraniva, ThirteenItemsTurnThePageWithoutContinua) {
    ASSERT_EQ(f->DBGrid1->count(), 13);
    EXPECT_TRUE(f->grab().save(pasta() + QStringLiteral("/TF_CertificadoInspecaoAvulsa.png")));
    const print::Document& doc = imprime(false);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(linha(doc, 1, 22).contains(QStringLiteral("CONTINUA")));
    EXPECT_EQ(celula(doc, 1, 24, 22, 5), QStringLiteral("18431"));
    EXPECT_TRUE(celula(doc, 1, 34, 84, 2).trimmed().isEmpty());
    EXPECT_EQ(celula(doc, 2, 11, 76, 15), QStringLiteral("        779,523"));
    EXPECT_EQ(celula(doc, 2, 12, 9, 74), QString(73, u'*'));
    for (int l = 13; l <= 22; ++l) EXPECT_EQ(celula(doc, 2, l, 9, 127), QString(126, u'X')) << l;
    EXPECT_EQ(celula(doc, 2, 24, 76, 15), QStringLiteral("        779,523"));
    EXPECT_EQ(celula(doc, 2, 24, 97, 10), QStringLiteral("     26,00"));
    EXPECT_EQ(celula(doc, 2, 30, 86, 18), QStringLiteral("0027716 / SIF 2716"));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/certificado_avulso_graniva.png")));
}

// Twelve lines and 130 characters: the block with the destination at 34,84
// and "CONTINUA..." on row 22; the observation's two lines open page 2.
TEST_F(CertificadoAvulsoGraniva, TwelveItemsCarryTheObservationToTheNextPage) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.TEMP_CERTIFICADO_AVULSA WHERE ID_TEMP_CERTIFICADO_AVULSA = 8112"));
    const QString obs = QString(126, u'A') + QStringLiteral("BCDE");
    f->Memo1->setPlainText(obs);
    const print::Document& doc = imprime(false);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 22, 124, 11), QStringLiteral("CONTINUA..."));
    // The month's name, printed after it from column 86, covers the rest.
    EXPECT_EQ(celula(doc, 1, 34, 84, 2), QStringLiteral("CU"));
    EXPECT_EQ(celula(doc, 2, 11, 9, 127), QString(126, u'A'));
    EXPECT_EQ(celula(doc, 2, 12, 9, 127), QStringLiteral("BCDE") + QString(122, u'X'));
    EXPECT_EQ(celula(doc, 2, 22, 9, 127), QString(126, u'X'));
    // 1,134.600 kg of picanha as 709.125 and 425.475, then 10 more lines:
    // 1,512.250 + 1,785.920 + 2,398.400 + 612.000 + 826.500 + 973.215 +
    // 1,561.387 + 563.442 + 467.321 + 585.769 = 12,420.804 kg.
    EXPECT_EQ(celula(doc, 1, 24, 76, 15), QStringLiteral("     12.420,804"));
}

// The guide's thirteen lines leave no room for the observation after the
// asterisks: it goes on to a new page instead of being dropped.
TEST_F(CertificadoAvulsoGraniva, TheGuidesObservationGoesOnToANewPage) {
    f->Memo1->setPlainText(QStringLiteral("CARGA CONFERIDA."));
    const print::Document& doc = imprime(true);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(celula(doc, 1, 24, 5, 10).trimmed().isEmpty());
    EXPECT_EQ(celula(doc, 1, 25, 5, 75), QString(74, u'*'));
    EXPECT_EQ(celula(doc, 1, 39, 72, 12), QStringLiteral("CACERES - MT"));
    EXPECT_EQ(celula(doc, 2, 12, 5, 127), QStringLiteral("OBS:CARGA CONFERIDA.") + QString(106, u'X'));
    EXPECT_EQ(celula(doc, 2, 25, 5, 127), QString(126, u'X'));
    EXPECT_TRUE(linha(doc, 2, 26).isEmpty());
    EXPECT_EQ(celula(doc, 2, 31, 28, 15), QStringLiteral("CARIMBO OFICIAL"));
    EXPECT_FALSE(paginas(doc).contains(QStringLiteral("CONTINUA")));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/guia_avulsa_graniva.png")));
}

TEST_F(CertificadoAvulsoGraniva, TwoPrintsInARowPrintAlike) {
    f->Memo1->setPlainText(QString(300, u'O'));
    const QString primeira = paginas(imprime(false));
    const QString segunda = paginas(imprime(false));
    EXPECT_EQ(primeira, segunda);
}

} // namespace
} // namespace zelta::test
