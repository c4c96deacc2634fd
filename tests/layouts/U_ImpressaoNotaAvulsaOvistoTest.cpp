// The Ovisto stand-alone form against its print map: eight product rows on
// the first page and seven after a carry-in, the service block that breaks
// the page once it passes row 37, long services in three pieces, the
// products box summed from the lines beside the stored total, the retained
// taxes by name and rate.
#include "frame/U_Texto.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaOvisto.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using namespace layouts;

QString servicoN(int k) { return QStringLiteral("SERVICO DE DESOSSA %1").arg(k, 2, 10, QChar(u'0')); }

class OvistoAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 11), QTime(9, 15, 42)); });
    }
    void TearDown() override {
        DefineRelogioEstacao({});
        NotaAvulsaTest::TearDown();
    }
    // Invoice 9301, printed before as 7030, with `produtos` goods of 10,37,
    // `servicosNota` services of 123,45 at 2% ISS and title 7030-1.
    void umaNota(int produtos, int servicosNota = 0) {
        limpaNotas();
        nota(9301, 7, 7030, "I");
        itens(9301, produtos);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P'"));
        for (int k = 1; k <= servicosNota; ++k) servico(k, servicoN(k));
        titulo(9301, 1, QStringLiteral("7030-1"), QDate(2027, 1, 9), 817.53);
        selecao({9301});
    }
    void servico(int k, const QString& descricao, double valor = 123.45) {
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                           "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ISS, TIPO) "
                           "VALUES (:S, 9301, :D, 1, :V, :V, 2, 'S')"),
            params(
                {{QStringLiteral("S"), 930150 + k}, {QStringLiteral("D"), descricao}, {QStringLiteral("V"), valor}}));
    }
    const print::Document& imprime() {
        ImprimeNotaAvulsaOvisto(nullptr, &impressora);
        return impressora.documento();
    }
};

// From the form's print map: eight products fit; a ninth carries the total
// out on row 29 and in on row 21 and goes on row 22; fifteen fill the second
// page, whose break still comes, so the boxes stand on a third page.
TEST_F(OvistoAvulsa, EightProductsFitAndTheBreakAlwaysStartsAPage) {
    for (int n : {8, 9, 15}) {
        SCOPED_TRACE(n);
        umaNota(n);
        EXPECT_EQ(paginas(imprime()), golden(QStringLiteral("avulsa_ovisto_%1.txt").arg(n)));
    }
    EXPECT_EQ(impressora.documento().pageCount(), 3);
}

// Six services and no product: five on rows 33 to 37, the sixth on row 35 of
// the next page, the ISS (2% of each) and the services' sum in their boxes.
TEST_F(OvistoAvulsa, TheServiceBlockBreaksOncePastRow37) {
    umaNota(0, 6);
    const print::Document& d = imprime();
    EXPECT_EQ(paginas(d), golden(QStringLiteral("avulsa_ovisto_servicos_6.txt")));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(print::PageRenderer::toImage(d.page(0), 60).save(pasta + QStringLiteral("/nota_avulsa_ovisto.png")));
}

// A service of 68 characters prints whole with its accents; a longer one
// takes three rows, without accents, for its pieces of 68, 68 and 200, and
// nothing past character 336 prints; the next service follows each.
TEST_F(OvistoAvulsa, LongServicesPrintInPiecesOf68) {
    const QString base = QStringLiteral("DESOSSA DE DIANTEIRO COM SEPARAÇÃO DE MÚSCULOS E APARAS PARA INDÚSTRIA ");
    const auto texto = [&](int n) { return base.repeated(6).left(n); };
    const auto sem = [&](int n, int de, int ate) { return RemoveAcentos(texto(n)).mid(de, ate); };
    struct Caso {
        int tamanho;
        QStringList linhas;
    } casos[] = {
        {68, {texto(68)}},
        {100, {RemoveAcentos(texto(100)).left(68), RemoveAcentos(texto(100)).mid(68), QString()}},
        {110, {RemoveAcentos(texto(110)).left(68), RemoveAcentos(texto(110)).mid(68), QString()}},
        {200, {sem(200, 0, 68), sem(200, 68, 68), sem(200, 136, 200)}},
        // The third piece of 200 runs past the 166-column page, which keeps its first 165.
        {400, {sem(400, 0, 68), sem(400, 68, 68), sem(400, 136, 165)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        umaNota(0);
        servico(1, texto(c.tamanho));
        servico(2, QStringLiteral("PESAGEM"));
        const print::Document& d = imprime();
        for (int i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(linha(d, 1, 33 + i).mid(1), c.linhas[i]) << i << linha(d, 1, 33 + i).toStdString();
        EXPECT_EQ(linha(d, 1, 33 + int(c.linhas.size())).mid(1, 7), QStringLiteral("PESAGEM"));
    }
}

// The products box sums the printed product lines; the box below shows the
// stored goods total, so the two differ when they disagree.
TEST_F(OvistoAvulsa, TheProductsBoxSumsTheLines) {
    umaNota(0);
    item(9301, 1, QStringLiteral("ALCATRA"), 3.417, 3.417, 28.47, 97.28);
    item(9301, 2, QStringLiteral("PICANHA"), 2.113, 2.113, 41.93, 88.60);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P'"));
    servico(3, QStringLiteral("DESOSSA"), 57.19);
    const print::Document& d = imprime();
    EXPECT_EQ(linha(d, 1, 41).mid(81), QStringLiteral("185,88"));
    EXPECT_EQ(linha(d, 1, 43).mid(81), QStringLiteral("4.817,63"));
    EXPECT_EQ(linha(d, 1, 38).mid(81), QStringLiteral("57,19"));
    EXPECT_EQ(linha(d, 1, 36).mid(81), QStringLiteral("1,14"));
    EXPECT_EQ(linha(d, 1, 21).mid(51, 8), QStringLiteral("K003,417"))
        << "the quantity over the unit's second character";
}

// The retained taxes, summed per name and rate, under their title from row
// 54; an invoice without them prints no title.
TEST_F(OvistoAvulsa, RetainedTaxesByNameAndRate) {
    umaNota(1);
    EXPECT_EQ(linha(imprime(), 1, 53), QString());
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (5, 'PIS')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (6, 'COFINS')"));
    const struct {
        int seq, tipo;
        double aliquota, valor;
    } linhas[] = {{9311, 5, 0.65, 4.01}, {9312, 5, 0.65, 4.02}, {9313, 6, 3, 37.04}};
    for (const auto& l : linhas)
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, "
                               "SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, ALIQUOTA, "
                               "IMPOSTO_DEBITADO) VALUES (:S, 9301, :T, 1, :A, :V)"),
                params({{QStringLiteral("S"), l.seq},
                        {QStringLiteral("T"), l.tipo},
                        {QStringLiteral("A"), l.aliquota},
                        {QStringLiteral("V"), l.valor}}));
    const print::Document& d = imprime();
    EXPECT_EQ(linha(d, 1, 53), QStringLiteral(" RETENCAO CONFORME LEI 10833/2003"));
    QStringList retencoes{linha(d, 1, 54), linha(d, 1, 55)};
    retencoes.sort();
    EXPECT_EQ(retencoes, QStringList({QStringLiteral(" COFINS      3,00%        37,04"),
                                      QStringLiteral(" PIS         0,65%         8,03")}));
    EXPECT_EQ(linha(d, 1, 56), QString());
}

// Products whose observations take a row each are counted with them: seven
// products with short observations break the page instead of running over
// the services and the boxes; the observation that would be the page's
// eighth row opens the next page, uncounted.
TEST_F(OvistoAvulsa, ObservationRowsCountTowardsThePage) {
    umaNota(7);
    for (int i = 1; i <= 7; ++i) produtoDoItem(i, QStringLiteral("MANTER CONGELADO"), false);
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(linha(d, 1, 26).mid(6), QStringLiteral("MANTER CONGELADO"));
    EXPECT_EQ(linha(d, 1, 27).mid(6, 8), QStringLiteral("CORTE 04"));
    EXPECT_EQ(linha(d, 1, 28).mid(27), QStringLiteral("A TRANSPORTAR....    41,48"));
    EXPECT_EQ(linha(d, 2, 21), QStringLiteral("DE TRANSPORTE ..... 41,48"));
    EXPECT_EQ(linha(d, 2, 22).mid(6), QStringLiteral("MANTER CONGELADO"));
    EXPECT_EQ(linha(d, 2, 23).mid(6, 8), QStringLiteral("CORTE 05"));
    EXPECT_EQ(linha(d, 2, 29), QString()) << "nothing past the product rows";
}

} // namespace
} // namespace zelta::test
