// Ombrel's short sanitary certificate over the certificate window: the item
// area, "CONTINUA..." and "FINALIZADO", the memo's pieces and the box under
// both billing methods.
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoOmbrel.h"
#include "platform/print/PageRenderer.h"
#include "platform/ui/DataControls.h"
#include "tests/layouts/LayoutFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::test {
namespace {

using namespace layouts;

class CertificadoOmbrel : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        f = std::make_unique<TF_CertificadoInspecao>();
        f->RDprint1.TamanhoQteLinhas = 44;
        f->RDprint1.TamanhoQteColunas = 156;
        f->edSerie->setText(QStringLiteral("1"));
        f->edGrau1->setText(QStringLiteral("-12"));
        f->edGrau2->setText(QStringLiteral("C"));
        f->edVias->setValue(3);
        f->edit_data_emissao->setDate(QDate(2026, 12, 9));
        f->Total_Peso = core::Decimal::fromVariant(QStringLiteral("9069.390"));
        f->Total_Quantidade = core::Decimal::fromVariant(QStringLiteral("214.50"));
        sifs(0);
    }
    void TearDown() override {
        f.reset();
        LayoutTest::TearDown();
    }
    void metodoC(bool sim) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = :M"),
                params({{QStringLiteral("M"), sim ? QVariant(QStringLiteral("METODO_C")) : QVariant()}}));
    }
    // n report rows: row i weighs 137.415 × i and counts 3.25 × i.
    void relatorio(int n) {
        QStringList partes;
        for (int i = 1; i <= n; ++i)
            partes << QStringLiteral("SELECT 'CARNE BOVINA RESFRIADA %1' DESCRICAO, %2 PESO, %3 QUANTIDADE, 'CX' NATUREZA_VOLUME, "
                                     "'MERCADO CENTRAL LTDA' CONSIGNATARIO, 'CAMPINAS - SP' DESTINO, 'FRIGORIFICO OMBREL S/A' "
                                     "REMETENTE, 'OMBREL TRANSPORTES' EMBARCADOR, '4471' NOTAS, 'SERRA AZUL' MARCA, "
                                     "'CACERES - MT' PONTO_EMBARQUE, 'SIF 2601' ESTABELECIMENTO_ORIGEM, '2601' SIF, "
                                     "'CAMINHAO BAU' MEIO_TRANSPORTE, 'LAC-778' NUMERO_LACRE, '' OBSERVACAO_CERTIFICADO "
                                     "FROM DUAL")
                          .arg(i, 2, 10, QChar(u'0'))
                          .arg(137.415 * i, 0, 'f', 3)
                          .arg(3.25 * i, 0, 'f', 2);
        f->Q_Relatorio.close();
        f->Q_Relatorio.open(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"), {});
        f->iniciaImpressao(QStringLiteral("MERCADO CENTRAL LTDA"), QStringLiteral("CAMPINAS - SP"));
    }
    void sifs(int n) {
        QStringList partes;
        for (int i = 1; i <= n; ++i) partes << QStringLiteral("SELECT '%1' SIF FROM DUAL").arg(2600 + i);
        if (partes.isEmpty()) partes << QStringLiteral("SELECT '0' SIF FROM DUAL WHERE 1 = 0");
        f->Q_SIF.close();
        f->Q_SIF.sql().setText(partes.join(QStringLiteral(" UNION ALL ")));
    }
    const print::Document& imprime() {
        TF_CertificadoInspecao* forma = f.get();
        f->RDprint1.Abrir();
        ImprimeCertificadoSanitarioOmbrel(&forma);
        f->RDprint1.Fechar();
        return f->RDprint1.documento();
    }
    static QString celula(const print::Document& doc, int pagina, int l, int c, int n) {
        return linha(doc, pagina, l).mid(c - 1, n);
    }
    static void guarda(const print::Document& doc, int pagina, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(pagina), 60).save(pasta + u'/' + nome));
    }
    std::unique_ptr<TF_CertificadoInspecao> f;
};

// Eleven items under the other method: ten on the first page with
// "CONTINUA..." on row 21, the eleventh on the second with "FINALIZADO";
// a one-character memo still prints after the 89 asterisks. The box prints
// the totals the window holds: 137.415 × 66 = 9,069.390 kg, 3.25 × 66 = 214.50.
TEST_F(CertificadoOmbrel, ElevenItemsContinueAndAOneCharacterMemoPrints) {
    metodoC(false);
    relatorio(11);
    f->Memo1->setPlainText(QStringLiteral("X"));
    const print::Document& doc = imprime();
    guarda(doc, 0, QStringLiteral("certificado_ombrel.png"));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 12, 20, 25), QStringLiteral("CARNE BOVINA RESFRIADA 01"));
    EXPECT_EQ(celula(doc, 1, 21, 98, 15), QStringLiteral("      1.374,150"));
    EXPECT_EQ(celula(doc, 1, 21, 117, 12), QStringLiteral("       32,50"));
    EXPECT_EQ(celula(doc, 1, 21, 137, 2), QStringLiteral("CX"));
    EXPECT_EQ(celula(doc, 1, 21, 140, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(celula(doc, 1, 23, 77, 15), QStringLiteral("      9.069,390"));
    EXPECT_EQ(celula(doc, 1, 23, 97, 10), QStringLiteral("    214,50"));
    EXPECT_EQ(celula(doc, 1, 27, 33, 10), QStringLiteral("SERRA AZUL"));
    EXPECT_EQ(celula(doc, 1, 27, 103, 20), QStringLiteral("MERCADO CENTRAL LTDA"));
    EXPECT_TRUE(celula(doc, 1, 25, 28, 12).trimmed().isEmpty()) << "no loading point under the other method";
    EXPECT_EQ(celula(doc, 1, 34, 94, 2), QStringLiteral("09"));
    EXPECT_EQ(celula(doc, 1, 34, 106, 8), QStringLiteral("Dezembro"));
    EXPECT_EQ(celula(doc, 1, 34, 135, 4), QStringLiteral("2026"));
    EXPECT_EQ(celula(doc, 2, 12, 20, 25), QStringLiteral("CARNE BOVINA RESFRIADA 11"));
    EXPECT_EQ(celula(doc, 2, 12, 140, 10), QStringLiteral("FINALIZADO"));
    EXPECT_EQ(linha(doc, 2, 13).mid(14), QString(89, u'*'));
    EXPECT_EQ(linha(doc, 2, 14).mid(14), QStringLiteral("X"));
}

// Ten items under "METODO_C" fill the page: "FINALIZADO" ten columns left,
// no asterisks without a memo, the box's sheet totals (137.415 × 55 =
// 7,557.825 kg, 3.25 × 55 = 178.75), the fixed brand and three SIFs five
// columns apart from Col, which is the same afterwards.
TEST_F(CertificadoOmbrel, TenItemsUnderMetodoCFillThePageWithTheSheetTotals) {
    metodoC(true);
    relatorio(10);
    sifs(3);
    f->Col = 2;
    const print::Document& doc = imprime();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(f->Col, 2);
    EXPECT_EQ(celula(doc, 1, 12, 10, 25), QStringLiteral("CARNE BOVINA RESFRIADA 01"));
    EXPECT_EQ(celula(doc, 1, 21, 130, 10), QStringLiteral("FINALIZADO"));
    EXPECT_FALSE(linha(doc, 1, 22).contains(u'*'));
    EXPECT_EQ(celula(doc, 1, 22, 82, 6), QStringLiteral("Totais"));
    EXPECT_EQ(celula(doc, 1, 22, 90, 15), QStringLiteral("      7.557,825"));
    EXPECT_EQ(celula(doc, 1, 22, 109, 12), QStringLiteral("      178,75"));
    EXPECT_EQ(f->Total_Peso.toString(), QStringLiteral("7557.825"));
    EXPECT_EQ(celula(doc, 1, 26, 29, 6), QStringLiteral("OMBREL"));
    EXPECT_EQ(celula(doc, 1, 25, 30, 12), QStringLiteral("CACERES - MT"));
    EXPECT_EQ(celula(doc, 1, 27, 54, 6), QStringLiteral("S.I.F."));
    EXPECT_EQ(celula(doc, 1, 27, 60, 15), QStringLiteral(" 2601 2602 2603"));
    EXPECT_EQ(celula(doc, 1, 33, 111, 2), QStringLiteral("09"));
}

// Nine, ten and eleven items under both methods: "FINALIZADO" only from the
// tenth item, on the last item's row; the asterisk line only where the page
// has room; "CONTINUA..." on the first page's last item row for eleven.
TEST_F(CertificadoOmbrel, NineTenAndElevenItemsUnderBothMethods) {
    const struct {
        int itens, paginas;
        int paginaFinal, linhaFinal; // 0: no "FINALIZADO"
        int paginaAsteriscos, linhaAsteriscos; // 0: no asterisk line
    } casos[] = {{9, 1, 0, 0, 1, 21}, {10, 1, 1, 21, 0, 0}, {11, 2, 2, 12, 2, 13}};
    for (const bool c : {false, true}) {
        metodoC(c);
        const int S = c ? -10 : 0;
        for (const auto& k : casos) {
            relatorio(k.itens);
            const print::Document& doc = imprime();
            ASSERT_EQ(doc.pageCount(), k.paginas) << k.itens << " " << c;
            for (int p = 1; p <= k.paginas; ++p)
                for (int l = 12; l <= 21; ++l) {
                    EXPECT_EQ(celula(doc, p, l, S + 140, 10) == QStringLiteral("FINALIZADO"),
                              p == k.paginaFinal && l == k.linhaFinal)
                        << k.itens << " " << c << " page " << p << " row " << l;
                    EXPECT_EQ(celula(doc, p, l, S + 15, 89) == QString(89, u'*'),
                              p == k.paginaAsteriscos && l == k.linhaAsteriscos)
                        << k.itens << " " << c << " page " << p << " row " << l;
                }
            EXPECT_EQ(celula(doc, 1, 21, S + 140, 11) == QStringLiteral("CONTINUA..."), k.itens == 11) << c;
            f->RDprint1.Descartar();
        }
    }
}

// The lots of the selection's orders from the company's own plant are marked
// once, with the print: "C" and the certificate's number. A print that fails
// at its box leaves every lot as it was.
TEST_F(CertificadoOmbrel, LotsAreMarkedWithThePrintOrNotAtAll) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF, MUNICIPIO) "
             "VALUES (41, 'FRIGORIFICO OMBREL S/A', 'MT', 'FRIG', 2601, 'CACERES')",
             "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 41)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (101, 1, 10)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1011, 101)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1012, 101)",
             "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1, 1011, '2601')",
             "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (2, 1012, '4410')",
             "DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0",
             "INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)",
         })
        db.exec(QString::fromUtf8(sql));
    const auto marcas = [this] {
        return render(db.rows(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                             "  FROM ZELTA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")));
    };
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->NumeroDocumento = 5120;
    relatorio(3);
    f->Q_SIF.sql().setText(QStringLiteral("SELECT SIF FROM TABELA_QUE_NAO_EXISTE"));
    EXPECT_ANY_THROW(imprime());
    f->RDprint1.Descartar();
    EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0"));
    sifs(1);
    relatorio(3);
    imprime();
    EXPECT_EQ(marcas(), QStringLiteral("1|C|5120;2|-|0"));
}

// The memo's pieces of 126: every character up to the 378th prints, the
// 253rd too (it opens the third piece); the rest is not printed.
TEST_F(CertificadoOmbrel, TheMemoPrintsInPiecesOf126UpToThe378thCharacter) {
    metodoC(false);
    const auto memo = [](int n) { return QStringLiteral("1234567890").repeated(n / 10 + 1).left(n); };
    const struct {
        int comprimento, pecas;
    } casos[] = {{126, 1}, {127, 2}, {253, 3}, {400, 3}};
    for (const auto& c : casos) {
        relatorio(1);
        f->Memo1->setPlainText(memo(c.comprimento));
        const print::Document& doc = imprime();
        ASSERT_EQ(doc.pageCount(), 1) << c.comprimento;
        EXPECT_EQ(linha(doc, 1, 13).mid(14), QString(89, u'*')) << c.comprimento;
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(linha(doc, 1, 14 + p).mid(14), p < c.pecas ? memo(c.comprimento).mid(126 * p, 126) : QString())
                << c.comprimento << " piece " << p + 1;
        f->RDprint1.Descartar();
    }
}

} // namespace
} // namespace zelta::test
