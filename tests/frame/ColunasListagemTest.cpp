#include "frame/ColunasListagem.h"

#include "platform/core/Decimal.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"

#include <QFont>

#include <gtest/gtest.h>

#include <vector>

using namespace zelta;

namespace {

struct Disposta {
    double x, largura;
};

std::vector<ColunaListagem> colunasDe(const std::vector<Disposta>& medidas) {
    static const char* const campos[] = {"A", "B", "C", "D"};
    std::vector<ColunaListagem> colunas;
    for (size_t i = 0; i < medidas.size(); ++i) colunas.push_back({"", campos[i], medidas[i].x, medidas[i].largura});
    return colunas;
}

void confere(const std::vector<ColunaListagem>& obtidas, const std::vector<Disposta>& esperadas) {
    ASSERT_EQ(obtidas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_DOUBLE_EQ(obtidas[i].x, esperadas[i].x) << "coluna " << i;
        EXPECT_DOUBLE_EQ(obtidas[i].largura, esperadas[i].largura) << "coluna " << i;
    }
}

} // namespace

// One after another from the left edge: the column of width 0, wherever it
// stands, takes what the others leave of the band, and the ones after it move
// along; the columns' own left edges are not read.
TEST(ColunasListagem, InSequenceTheZeroWidthColumnTakesWhatTheOthersLeave) {
    const struct {
        std::vector<Disposta> colunas;
        double banda;
        std::vector<Disposta> esperadas;
    } casos[] = {
        {{{0, 45}, {0, 0}, {0, 38}}, 200.5, {{0, 45}, {45, 117.5}, {162.5, 38}}},
        {{{0, 0}, {0, 30}, {0, 20}}, 100.25, {{0, 50.25}, {50.25, 30}, {80.25, 20}}},
        {{{0, 10}, {0, 20}, {0, 0}}, 75.5, {{0, 10}, {10, 20}, {30, 45.5}}},
        {{{0, 10}, {0, 20}}, 500, {{0, 10}, {10, 20}}},
        {{{99, 12.5}, {7, 0}, {3, 6.25}}, 40, {{0, 12.5}, {12.5, 21.25}, {33.75, 6.25}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.banda);
        confere(ColunasEmSequencia(colunasDe(caso.colunas), caso.banda), caso.esperadas);
    }
}

// At their own left edges: a column of width 0 runs from its edge to the
// band's right edge; the others keep theirs.
TEST(ColunasListagem, AtTheirEdgesTheZeroWidthColumnRunsToTheRightEdge) {
    const struct {
        std::vector<Disposta> colunas;
        double banda;
        std::vector<Disposta> esperadas;
    } casos[] = {
        {{{0, 50}, {55, 220}, {435, 0}}, 538.5, {{0, 50}, {55, 220}, {435, 103.5}}},
        {{{0, 44}, {48, 58}, {350, 0}}, 786.75, {{0, 44}, {48, 58}, {350, 436.75}}},
        {{{12, 30}, {46, 17.5}}, 300, {{12, 30}, {46, 17.5}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.banda);
        confere(ColunasAteMargem(colunasDe(caso.colunas), caso.banda), caso.esperadas);
    }
}

TEST(ColunasListagem, AlignmentFollowsTheValueAndCentreMarks) {
    const struct {
        bool valor, centro;
        Qt::Alignment esperado;
    } casos[] = {
        {false, false, Qt::AlignLeft},
        {true, false, Qt::AlignRight},
        {false, true, Qt::AlignHCenter},
        {true, true, Qt::AlignHCenter},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(AlinhamentoColuna({"", "A", 0, 10, caso.valor, caso.centro}), caso.esperado)
            << caso.valor << caso.centro;
}

// Captions may head any band, and the detail line may start below the band's
// top; a value column still shows through the listing's own text.
TEST(ColunasListagem, CaptionsOnAGivenBandAndTextsBelowTheDetailTop) {
    const ColunaListagem colunas[] = {{"Nota", "NOTA", 0, 50}, {"Quantidade", "QUANTIDADE", 355, 70, true}};
    print::Report r;
    print::Band banda(print::BandType::GroupHeader);
    const QFont negrito(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    CabecalhoColunas(banda, colunas, 180, negrito);
    DetalheColunas(
        r, colunas, QFont(QStringLiteral("DejaVu Sans"), 8),
        [](const QVariant& v) { return QStringLiteral("<%1>").arg(v.toString()); }, 1);

    EXPECT_TRUE(r.pageHeader.items().empty());
    const print::ReportItem* nota = banda.item(QStringLiteral("T_NOTA"));
    const print::ReportItem* quantidade = banda.item(QStringLiteral("T_QUANTIDADE"));
    ASSERT_TRUE(nota && quantidade);
    EXPECT_EQ(nota->text, QStringLiteral("Nota"));
    EXPECT_EQ(nota->rect, QRectF(0, 180, 50, 12));
    EXPECT_EQ(nota->alignment, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(quantidade->rect, QRectF(355, 180, 70, 12));
    EXPECT_EQ(quantidade->alignment, Qt::AlignRight | Qt::AlignTop);
    EXPECT_TRUE(quantidade->font.bold());

    const print::ReportItem* detalheNota = r.detail.item(QStringLiteral("NOTA"));
    const print::ReportItem* detalheQuantidade = r.detail.item(QStringLiteral("QUANTIDADE"));
    ASSERT_TRUE(detalheNota && detalheQuantidade);
    EXPECT_EQ(detalheNota->rect, QRectF(0, 1, 50, 11));
    EXPECT_EQ(detalheNota->field, QStringLiteral("NOTA"));
    EXPECT_EQ(detalheQuantidade->rect, QRectF(355, 1, 70, 11));
    EXPECT_EQ(detalheQuantidade->alignment, Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(detalheQuantidade->resolveText(print::ReportContext{}), QStringLiteral("<>"));
}

// A value column with its own mask shows its detail and its sum through that
// mask, a null value as nothing; one without goes through the listing's; a
// price marked not to be summed has no sum on the summary.
TEST(ColunasListagem, OwnMaskShowsTheColumnAndItsSumAndAnUnsummedColumnHasNone) {
    const ColunaListagem colunas[] = {
        {"Produto", "PRODUTO", 0, 60},
        {"Quantidade", "QUANTIDADE", 60, 60, true, false, "#,0.000"},
        {"Preço", "PRECO", 120, 50, true, false, nullptr, false},
        {"Total", "TOTAL", 170, 60, true},
    };
    const QFont normal(QStringLiteral("DejaVu Sans"), 8);
    const QFont negrito(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    print::Report r;
    DetalheColunas(r, colunas, normal, [](const QVariant& v) { return QStringLiteral("<%1>").arg(v.toString()); });
    print::TablePipeline linhas(
        {QStringLiteral("PRODUTO"), QStringLiteral("QUANTIDADE"), QStringLiteral("PRECO"), QStringLiteral("TOTAL")});
    linhas.addRow({QStringLiteral("Picanha"), 1234.5, 12.5, 15431.25});
    linhas.addRow({QStringLiteral("Maminha"), QVariant(), 9.9, QVariant()});
    const struct {
        int linha;
        const char* campo;
        QString esperado;
    } detalhes[] = {
        {0, "QUANTIDADE", QStringLiteral("1.234,500")},
        {1, "QUANTIDADE", QString()},
        {0, "PRECO", QStringLiteral("<12.5>")},
        {1, "TOTAL", QStringLiteral("<>")},
    };
    for (const auto& d : detalhes) {
        SCOPED_TRACE(d.campo);
        const print::ReportItem* item = r.detail.item(QString::fromLatin1(d.campo));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->alignment, Qt::AlignRight | Qt::AlignTop);
        EXPECT_EQ(item->resolveText(print::ReportContext{.report = nullptr, .data = &linhas, .row = d.linha, .page = 0, .printed = {}}), d.esperado);
    }

    db::MemDataset dados;
    dados.addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float);
    dados.addField(QStringLiteral("PRECO"), db::FieldType::Float);
    dados.addField(QStringLiteral("TOTAL"), db::FieldType::Float);
    dados.open();
    const struct {
        const char *quantidade, *preco, *total;
    } valores[] = {{"1234.5", "12.5", "0.1"}, {"0.25", "9.9", "0.2"}, {nullptr, "1", nullptr}};
    const auto poe = [&dados](const char* campo, const char* valor) {
        if (valor) dados.fieldByName(campo).setAsDecimal(core::Decimal::parse(QString::fromLatin1(valor)));
    };
    for (const auto& v : valores) {
        dados.append();
        poe("QUANTIDADE", v.quantidade);
        poe("PRECO", v.preco);
        poe("TOTAL", v.total);
        dados.post();
    }
    TotaisColunas(r, colunas, dados, QStringLiteral("#,##0.00"), negrito);
    const print::ReportItem* quantidade = r.summary.item(QStringLiteral("S_QUANTIDADE"));
    const print::ReportItem* total = r.summary.item(QStringLiteral("S_TOTAL"));
    ASSERT_TRUE(quantidade && total);
    EXPECT_EQ(quantidade->text, QStringLiteral("1.234,750"));
    EXPECT_EQ(total->text, QStringLiteral("0,30"));
    EXPECT_EQ(total->rect, QRectF(170, 3, 60, 11));
    EXPECT_EQ(r.summary.item(QStringLiteral("S_PRECO")), nullptr);
    EXPECT_EQ(r.summary.item(QStringLiteral("S_PRODUTO")), nullptr);
}
