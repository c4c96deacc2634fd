// Ombrel's short sanitary certificate over the certificate window: the item
// area, "CONTINUA..." and "FINALIZADO", the memo's pieces and the box under
// both billing methods.
#include "layouts/certificates/U_CertificadoOmbrel.h"
#include "tests/layouts/JanelaCurtaTeste.h"

#include <QPlainTextEdit>
#include <QTimeEdit>

namespace zelta::test {
namespace {

using namespace layouts;

class CertificadoOmbrel : public JanelaCurta {
protected:
    void SetUp() override {
        JanelaCurta::SetUp();
        f->RDprint1.TamanhoQteLinhas = 44;
        f->RDprint1.TamanhoQteColunas = 156;
        f->ZozazoDateTimeEdit3->setTime(QTime(0, 0));
        f->Total_Peso = core::Decimal::fromVariant(QStringLiteral("9069.390"));
        f->Total_Quantidade = core::Decimal::fromVariant(QStringLiteral("214.50"));
    }
    const print::Document& imprime() { return JanelaCurta::imprime(&ImprimeCertificadoSanitarioOmbrel); }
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
    selecao(QVariant());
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

// The company's data flag moves the box's cells: under "METODO_C" the date
// goes from row 33 (day 109, month 121, year 150) to row 34 (84, 96, 125)
// and the place of issue is left out; the company's place and "S.I.F. " with
// the order's SIF print only with the flag; under the other method the
// company's name prints on rows 26 and 28 at column 103 and the transport,
// with "Rodoviário - " before it, moves from column 35 to 39; the date stays
// on row 34.
TEST_F(CertificadoOmbrel, TheDataFlagMovesTheDateAndPrintsTheCompany) {
    f->Col = 0;
    const QString cidade = f->Q_Empresa.fieldByName("CIDADE").asString();
    const QString empresa = f->Q_Empresa.fieldByName("NOME_EMPRESA").asString();
    ASSERT_FALSE(cidade.isEmpty());
    ASSERT_FALSE(empresa.isEmpty());
    const struct {
        bool c;
        int dados;
        int linhaData, dia, mes, ano;
        bool local;
    } casos[] = {
        {true, 0, 33, 109, 121, 150, true},
        {true, 1, 34, 84, 96, 125, false},
        {false, 0, 34, 94, 106, 135, true},
        {false, 1, 34, 94, 106, 135, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.c << " " << k.dados);
        metodoC(k.c);
        parametros(k.dados, 0);
        relatorio(3);
        const print::Document& doc = imprime();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(celula(doc, 1, k.linhaData, k.dia, 2), QStringLiteral("09"));
        EXPECT_EQ(celula(doc, 1, k.linhaData, k.mes, 8), QStringLiteral("Dezembro"));
        EXPECT_EQ(celula(doc, 1, k.linhaData, k.ano, 4), QStringLiteral("2026"));
        const int linhaLocal = k.c ? 33 : 34, colunaLocal = k.c ? 71 : 55;
        EXPECT_EQ(celula(doc, 1, linhaLocal, colunaLocal, int(cidade.size())) == cidade, k.local);
        EXPECT_EQ(celula(doc, 1, 26, 37, int(cidade.size())) == cidade, k.dados == 1);
        EXPECT_EQ(celula(doc, 1, 28, 47, 11) == QStringLiteral("S.I.F. 2601"), k.dados == 1);
        // The transport: method C at 28, 27; the other method at 29, 35, or
        // with the data flag "Rodoviário - " and the transport at 29, 39.
        const QString meio = k.c || k.dados == 0 ? QStringLiteral("CAMINHAO BAU") : QStringLiteral("Rodoviário - CAMINHAO BAU");
        EXPECT_EQ(celula(doc, 1, k.c ? 28 : 29, k.c ? 27 : k.dados ? 39 : 35, int(meio.size())), meio);
        if (!k.c) {
            EXPECT_EQ(celula(doc, 1, 26, 103, int(empresa.size())) == empresa, k.dados == 1);
            EXPECT_EQ(celula(doc, 1, 28, 103, int(empresa.size())) == empresa, k.dados == 1);
        }
        f->RDprint1.Descartar();
    }
}

} // namespace
} // namespace zelta::test
