// Two bands of the description that continue by a member's own rule: the
// page budget of the forms numbered at print, and rows a member's rule
// places on their lines with the page changes it asks for.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "tests/layouts/LayoutFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zelta::test {
namespace {

using namespace layouts;
using Paginas = std::vector<std::map<int, const char*>>;

const Posicao kCab[] = {{1, 2, QStringLiteral("\"CAB\"")},
                        {1, 10, QStringLiteral("\"CONTINUA\""), {}, {}, kVariasFolhas}};
const Posicao kRisco[] = {{10, 2, QStringLiteral("\"***\"")}};
const Posicao kLinha[] = {{0, 2, QStringLiteral("NOME"), {}, {}, {}, true},
                          {0, 12, QStringLiteral("VALOR"), {mascara("#,##0.00"), padLeft(8)}, {}, {}, true}};

struct Impressao {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo{servicos};
    print::RDprint r;
    Impressao() {
        r.TamanhoQteLinhas = 12;
        r.TamanhoQteColunas = 40;
        r.Abrir();
    }
    ~Impressao() { r.Descartar(); }
    void confere(const Paginas& paginas) {
        ASSERT_EQ(r.documento().pageCount(), int(paginas.size()));
        for (size_t p = 0; p < paginas.size(); ++p)
            for (int l = 1; l <= 12; ++l) {
                const auto it = paginas[p].find(l);
                EXPECT_EQ(LayoutTest::linha(r.documento(), int(p) + 1, l).trimmed(),
                          QString::fromLatin1(it == paginas[p].end() ? "" : it->second))
                    << "page " << p + 1 << " line " << l;
            }
    }
};

LinhasLayout itensDe(const std::vector<const char*>& valores) {
    LinhasLayout itens;
    for (size_t i = 0; i < valores.size(); ++i)
        itens.push_back(
            {{QStringLiteral("NOME"), QStringLiteral("R%1").arg(i + 1)},
             {QStringLiteral("VALOR"), core::Decimal::fromVariant(QString::fromLatin1(valores[i])).toVariant()}});
    return itens;
}

// A page holds R rows, one less once a carried-in line printed; the budget
// (rows at `porPagina` a page) alone decides whether full pages break, and a
// full page breaks after the last row too; a carried total of zero is not
// carried in.
TEST(BandaOrcamento, TheBudgetDecidesWhetherFullPagesBreak) {
    static const Posicao kSaida[] = {
        {0, 2, QStringLiteral("TOTAL"), {mascara("#,##0.00"), prefixo("A> ")}, {}, {}, true}};
    static const Posicao kEntrada[] = {
        {0, 2, QStringLiteral("TOTAL"), {mascara("#,##0.00"), prefixo("D> ")}, {}, {}, true}};
    const struct {
        std::vector<const char*> valores;
        int porPagina;
        Paginas paginas;
    } casos[] = {
        // Four rows in a budget of four a page: no break, the fourth below R.
        {{"1.50", "2.25", "0.07", "3.10"},
         4,
         {{{1, "CAB"},
           {4, "R1            1,50"},
           {5, "R2            2,25"},
           {6, "R3            0,07"},
           {7, "R4            3,10"}}}},
        // Five rows: page 2 carries in and holds one row less, so it is full
        // after the fifth and breaks onto a page of header alone.
        {{"1.50", "2.25", "0.07", "3.10", "5.01"},
         4,
         {{{1, "CAB"},
           {4, "R1            1,50"},
           {5, "R2            2,25"},
           {6, "R3            0,07"},
           {7, "A> 3,82"},
           {10, "***"}},
          {{1, "CAB     CONTINUA"},
           {5, "D> 3,82"},
           {6, "R4            3,10"},
           {7, "R5            5,01"},
           {8, "A> 11,93"},
           {10, "***"}},
          {{1, "CAB     CONTINUA"}}}},
        // Nothing carried: page 2 starts with its row and keeps all R.
        {{"0", "0", "0", "2.5"},
         3,
         {{{1, "CAB"},
           {4, "R1            0,00"},
           {5, "R2            0,00"},
           {6, "R3            0,00"},
           {7, "A> 0,00"},
           {10, "***"}},
          {{1, "CAB     CONTINUA"}, {5, "R4            2,50"}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.valores.size() << " rows");
        DescricaoLayout d;
        d.cabecalho = {{QStringLiteral("doc"), kCab}};
        BandaLayout b;
        b.fonte = QStringLiteral("itens");
        b.area.R = 3;
        b.area.linhaInicial = 3;
        b.colunaTotal = QStringLiteral("VALOR");
        b.tipos = {{{}, kLinha}};
        b.rodapeContinuacao = {QStringLiteral("doc"), kRisco};
        b.transporteOrcamento = BandaLayout::TransporteOrcamento{kSaida, kEntrada, c.porPagina, 4};
        d.banda = b;
        DadosLayout dados;
        dados.campos.insert(QStringLiteral("doc"), [](const QString&) { return QVariant(); });
        const LinhasLayout itens = itensDe(c.valores);
        dados.linhas.insert(QStringLiteral("itens"), [itens] { return itens; });
        Impressao i;
        EXPECT_EQ(ImprimeDescricao(i.r, d, dados), int(c.paginas.size()));
        i.confere(c.paginas);
    }
}

// Each row prints by its kind on the line it names; a row of kind -1 closes
// the page: the continuation map and the feet, a new page, the header.
TEST(BandaColocada, RowsTakeTheirLinesAndPageChangesWhereTheRuleSays) {
    static const Posicao kTotal[] = {{0, 20, QStringLiteral("TOTAL"), {prefixo("T=")}, {}, {}, true}};
    static const Posicao kNumero[] = {{11, 2, QStringLiteral("\"N 7\"")}};
    DescricaoLayout d;
    d.cabecalho = {{QStringLiteral("doc"), kCab}};
    BandaLayout b;
    b.fonte = QStringLiteral("linhas");
    b.colocacao = BandaLayout::Colocacao{QStringLiteral("TIPO"), QStringLiteral("LINHA")};
    b.tipos = {{{}, kLinha}, {{}, kTotal}};
    b.rodapeContinuacao = {QStringLiteral("doc"), kRisco};
    b.rodapes = {{QStringLiteral("doc"), kNumero}};
    d.banda = b;
    const Posicao kFim[] = {{12, 2, QStringLiteral("\"FIM\"")}};
    d.blocos = {{.tipo = BlocoLayout::Mapa, .fonte = QStringLiteral("doc"), .mapa = kFim}};
    auto linha = [](int tipo, int l, const char* nome, const char* valor) {
        return QVariantHash{
            {QStringLiteral("TIPO"), tipo},
            {QStringLiteral("LINHA"), l},
            {QStringLiteral("NOME"), QString::fromLatin1(nome)},
            {QStringLiteral("VALOR"), core::Decimal::fromVariant(QString::fromLatin1(valor)).toVariant()},
            {QStringLiteral("TOTAL"), QString::fromLatin1(valor)}};
    };
    LinhasLayout linhas = {linha(0, 6, "B", "2.5"), linha(0, 4, "A", "1.25"), linha(1, 7, "", "3.75"),
                           linha(-1, 0, "", ""), linha(0, 5, "C", "0.01")};
    DadosLayout dados;
    dados.campos.insert(QStringLiteral("doc"), [](const QString&) { return QVariant(); });
    dados.linhas.insert(QStringLiteral("linhas"), [&linhas] { return linhas; });
    {
        Impressao i;
        EXPECT_EQ(ImprimeDescricao(i.r, d, dados), 2);
        i.confere({{{1, "CAB"},
                    {4, "A             1,25"},
                    {6, "B             2,50"},
                    {7, "T=3.75"},
                    {10, "***"},
                    {11, "N 7"}},
                   {{1, "CAB     CONTINUA"}, {5, "C             0,01"}, {12, "FIM"}}});
    }
    // A kind the band does not have is an error of the member, not a blank line.
    linhas.push_back(linha(2, 8, "D", "1"));
    Impressao i;
    EXPECT_THROW(ImprimeDescricao(i.r, d, dados), Exception);
}

} // namespace
} // namespace zelta::test
