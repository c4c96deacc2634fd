// Two block kinds of the description: titles in a grid of slots whose lines
// are not bounded (a form's first box of the later lines narrower than the
// first line's), and a text cut into pieces until nothing of it is left.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "platform/core/Exception.h"
#include "tests/layouts/LayoutFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zelta::test {
namespace {

using namespace layouts;
using B = BlocoLayout;

// Prints the blocks over the row source "t" on a page of 20 x 60 and answers
// the page's lines by line number (blank ones left out).
std::map<int, QString> imprime(const std::vector<BlocoLayout>& blocos, const LinhasLayout& linhas) {
    DescricaoLayout d;
    d.pagina = PaginaLayout{20, 60, print::Seis, print::S10cpp, false};
    d.porta = QStringLiteral("LPT2");
    d.blocos = blocos;
    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("t"), [linhas] { return linhas; });
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    std::map<int, QString> pagina;
    for (int l = 1; l <= 20; ++l)
        if (const QString t = LayoutTest::linha(r.documento(), 1, l); !t.isEmpty()) pagina[l] = t;
    return pagina;
}

QString l(const char* t) { return QString::fromLatin1(t); }

// Three slots a line from line 3; the first slot of the second and later
// lines prints its value in a narrower box (8 instead of 10), the other slots
// keep the first line's maps; the running line ends on the grid's last line.
TEST(BlocoGrade, RowsFillTheSlotsLineByLineWithoutALimit) {
    static const Posicao kVaga1[] = {
        {0, 1, QStringLiteral("DATA"), {}, {}, {}, true},
        {0, 6, QStringLiteral("VALOR"), {mascara("###,###,##0.00"), alinhaDireita(10)}, {}, {}, true}};
    static const Posicao kVaga2[] = {
        {0, 21, QStringLiteral("DATA"), {}, {}, {}, true},
        {0, 26, QStringLiteral("VALOR"), {mascara("###,###,##0.00"), alinhaDireita(10)}, {}, {}, true}};
    static const Posicao kVaga3[] = {
        {0, 41, QStringLiteral("DATA"), {}, {}, {}, true},
        {0, 46, QStringLiteral("VALOR"), {mascara("###,###,##0.00"), alinhaDireita(10)}, {}, {}, true}};
    static const Posicao kVaga1Seguinte[] = {
        {0, 1, QStringLiteral("DATA"), {}, {}, {}, true},
        {0, 6, QStringLiteral("VALOR"), {mascara("###,##0.00"), alinhaDireita(8)}, {}, {}, true}};
    const std::vector<BlocoLayout> blocos = {
        {.tipo = B::Grade,
         .fonte = QStringLiteral("t"),
         .linha = 3,
         .vagas = {kVaga1, kVaga2, kVaga3},
         .vagasSeguintes = {kVaga1Seguinte}},
        {.tipo = B::Texto, .deslocamento = 1, .coluna = 1, .texto = QStringLiteral("FIM")},
    };
    const double valores[] = {817.53, 2304.07, 1111.11, 95.5, 1234567.89, 0.01, 40.4};
    struct Caso {
        int titulos;
        std::map<int, QString> pagina;
    } casos[] = {
        {0, {{4, l("FIM")}}},
        {1, {{3, l("T1       817,53")}, {4, l("FIM")}}},
        {3, {{3, l("T1       817,53     T2     2.304,07     T3     1.111,11")}, {4, l("FIM")}}},
        {4,
         {{3, l("T1       817,53     T2     2.304,07     T3     1.111,11")}, {4, l("T4      95,50")}, {5, l("FIM")}}},
        {7,
         {{3, l("T1       817,53     T2     2.304,07     T3     1.111,11")},
          {4, l("T4      95,50       T5   1.234.567,89   T6         0,01")},
          {5, l("T7      40,40")},
          {6, l("FIM")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulos);
        LinhasLayout linhas;
        for (int i = 0; i < c.titulos; ++i)
            linhas.push_back(
                {{QStringLiteral("DATA"), QStringLiteral("T%1").arg(i + 1)}, {QStringLiteral("VALOR"), valores[i]}});
        EXPECT_EQ(imprime(blocos, linhas), c.pagina);
    }
}

// The text in one line, cut into pieces of 6 at column 3 from line 2: a
// blank stretch inside the text is a piece of its own, the text is used up
// whatever its length, the next row goes on below, and the running line ends
// on the line after the last piece. A last line bounds the pieces.
TEST(BlocoPecasAteBranco, ATextIsCutIntoPiecesUntilNothingIsLeft) {
    struct Caso {
        const char* nome;
        std::vector<QVariant> textos;
        int maximo;
        std::map<int, QString> pagina;
    } casos[] = {
        {"no text", {QVariant()}, 0, {{2, l("FIM")}}},
        {"blank text", {QStringLiteral("   \r\n  ")}, 0, {{2, l("FIM")}}},
        {"one piece", {QStringLiteral("ABC")}, 0, {{2, l("  ABC")}, {3, l("FIM")}}},
        {"exact pieces", {QStringLiteral("ABCDEFGHIJKL")}, 0, {{2, l("  ABCDEF")}, {3, l("  GHIJKL")}, {4, l("FIM")}}},
        {"line breaks and a blank piece",
         {QStringLiteral("  ABCDE\r\nF            GH  ")},
         0,
         {{2, l("  ABCDE")}, {3, l("  F")}, {5, l("   GH")}, {6, l("FIM")}}},
        {"two rows",
         {QStringLiteral("ABCDEFG"), QStringLiteral("XYZ")},
         0,
         {{2, l("  ABCDEF")}, {3, l("  G")}, {4, l("  XYZ")}, {5, l("FIM")}}},
        {"bounded",
         {QString(40, u'Q')},
         4,
         {{2, l("  QQQQQQ")}, {3, l("  QQQQQQ")}, {4, l("  QQQQQQ")}, {5, l("FIM")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhasLayout linhas;
        for (const QVariant& t : c.textos) linhas.push_back({{QStringLiteral("OBS"), t}});
        const std::vector<BlocoLayout> blocos = {
            {.tipo = B::PecasAteBranco,
             .fonte = QStringLiteral("t"),
             .campo = QStringLiteral("OBS"),
             .linha = 2,
             .coluna = 3,
             .maximo = c.maximo,
             .largura = 6},
            {.tipo = B::Texto, .coluna = 1, .texto = QStringLiteral("FIM")},
        };
        EXPECT_EQ(imprime(blocos, linhas), c.pagina);
    }
}

// A width of zero would never use the text up: the member's error, not a hang.
TEST(BlocoPecasAteBranco, AZeroWidthIsAnErrorOfTheMember) {
    const std::vector<BlocoLayout> blocos = {
        {.tipo = B::PecasAteBranco, .fonte = QStringLiteral("t"), .campo = QStringLiteral("OBS"), .linha = 2}};
    EXPECT_THROW(imprime(blocos, {{{QStringLiteral("OBS"), QStringLiteral("ABC")}}}), Exception);
}

} // namespace
} // namespace zelta::test
