// The description's carried-total band, word-wrapped blocks and placed lists,
// printed by the shared run on a small test form and read back line by line.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "tests/layouts/LayoutFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zelta::test {
namespace {

using namespace layouts;
using B = BlocoLayout;

const Posicao kCabecalho[] = {{1, 1, QStringLiteral("\"PEDIDO DE TESTE\"")}};
// The trailing true makes the line an offset from the running line, so both entries share the
// row's line. TOTAL is right-aligned in 10 characters from column 10 and thus ends in column 19:
// 1234.5 prints as 1.234,50 in columns 12 to 19.
const Posicao kItem[] = {
    {0, 1, QStringLiteral("CODIGO"), {}, {}, {}, true},
    {0, 10, QStringLiteral("TOTAL"), {mascara("#,##0.00"), alinhaDireita(10)}, {}, {}, true},
};
// A note prints its code alone, two columns in, so a total given to it can show up only through
// the carried sum.
const Posicao kNota[] = {{0, 3, QStringLiteral("CODIGO"), {}, {}, {}, true}};
// TOTAL here is the running total of the band, not a row's own value. It keeps the column, mask
// and width of kItem so that carried amounts line up under the rows.
const Posicao kSaida[] = {{0, 1, QStringLiteral("\"A TRANSP\""), {}, {}, {}, true},
                          {0, 10, QStringLiteral("TOTAL"), {mascara("#,##0.00"), alinhaDireita(10)}, {}, {}, true}};
// The label has nine characters and fills columns 1 to 9; a longer one would run into the amount's
// field at column 10.
const Posicao kEntrada[] = {{0, 1, QStringLiteral("\"DE TRANSP\""), {}, {}, {}, true},
                            {0, 10, QStringLiteral("TOTAL"), {mascara("#,##0.00"), alinhaDireita(10)}, {}, {}, true}};
const Posicao kPe[] = {{14, 1, QStringLiteral("\"SEGUE\"")}};

// The tipo value picks both the map in banda.tipos and the weight in t.pesos, so those two lists
// must stay in the same order.
struct Linha {
    const char* codigo;
    double total;
    int tipo = 0; // 0: an item (weight 1); 1: a note (weight 2, not summed)
};

// The cases fill this struct by position. The four flags in a row are all bool, so swapping two of
// them still compiles and quietly changes what a case tests. New fields belong at the end, with a
// default, so that the existing cases keep their meaning.
struct Caso {
    const char* nome;
    std::vector<Linha> linhas;
    bool menosComTransporte = false;
    bool transporteNegativo = false;
    bool limitaQuebras = false;
    bool quebraNaUltima = false;
    // Keys are page lines counted from 1. A line left out is not checked, while an empty text
    // asserts that the line is blank. The number of maps is itself an expectation: it must equal
    // the page count.
    std::vector<std::map<int, const char*>> paginas; // each page's printed lines
    int linhaInicialContinuada = -1;
    bool minimoPorPeso = false;
    bool quebraNaUltimaContinuada = false;
};

// Builds the form anew for each case and prints it into the caller's printer, whose document is
// read afterwards. The returned text is the number that ImprimeDescricao gave.
QString imprime(const Caso& c, print::RDprint& r) {
    DescricaoLayout d;
    d.pagina = PaginaLayout{16, 40, print::Seis, print::S10cpp, false};
    d.cabecalho = {{QStringLiteral("doc"), kCabecalho}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.colunaTotal = QStringLiteral("TOTAL");
    // The position in this list is the row's TIPO: 0 prints kItem, 1 prints kNota.
    banda.tipos = {{{}, kItem}, {{}, kNota}};
    TransporteLayout t;
    t.colunaTipo = QStringLiteral("TIPO");
    // The first number is how much of the sheet's capacity a row uses, the last flag whether its
    // TOTAL joins the carried sum. A note uses 2 but still prints on one line, so a sheet can be
    // full with fewer than three lines printed.
    t.pesos = {{1, 0, 0, true}, {2, 0, 0, false}};
    t.linhaInicial = 3;
    t.capacidade = 3;
    // The band breaks only with more than this many rows: three rows stay on one sheet even if
    // their weights pass the capacity, unless minimoPorPeso compares the weight instead.
    t.minimoLinhas = 3;
    t.menosComTransporte = c.menosComTransporte;
    t.transporteNegativo = c.transporteNegativo;
    t.limitaQuebras = c.limitaQuebras;
    t.quebraNaUltima = c.quebraNaUltima;
    t.linhaInicialContinuada = c.linhaInicialContinuada;
    t.minimoPorPeso = c.minimoPorPeso;
    t.quebraNaUltimaContinuada = c.quebraNaUltimaContinuada;
    t.entrada = kEntrada;
    t.saida = kSaida;
    // Printed when a sheet is left for the next, together with the label below; the last page
    // shows neither.
    t.antesRotulo = {{QStringLiteral("doc"), kPe}};
    t.linhaFolha = 15;
    t.colunaFolha = 1;
    t.prefixoFolha = QStringLiteral("Folha ");
    banda.transporte = t;
    d.banda = banda;
    LinhasLayout linhas;
    for (const Linha& l : c.linhas)
        linhas.push_back({{QStringLiteral("CODIGO"), QString::fromLatin1(l.codigo)},
                          {QStringLiteral("TOTAL"), l.total},
                          {QStringLiteral("TIPO"), l.tipo}});
    DadosLayout dados;
    // The header and footer maps hold only quoted text, so an empty value for any field will do.
    // The source must still be registered under the name that the maps use.
    dados.campos.insert(QStringLiteral("doc"), [](const QString&) { return QVariant(); });
    // The rows are captured by value, so the source gives the same list however often the run asks
    // for it.
    dados.linhas.insert(QStringLiteral("itens"), [linhas] { return linhas; });
    AplicaDescricao(r, d);
    r.Abrir();
    const int folhas = ImprimeDescricao(r, d, dados);
    r.Fechar();
    return QString::number(folhas);
}

// Prints the case and compares each page's listed lines.
void confere(const Caso& c) {
    SCOPED_TRACE(c.nome);
    // Locals are destroyed in reverse order: the printer goes first, then the scope, then the
    // services that the scope was given. Keep the three declarations in this order.
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    imprime(c, r);
    const print::Document& doc = r.documento();
    // A failed ASSERT leaves only this function, so the remaining cases still run. It also keeps
    // the loop below from asking for pages that were not printed.
    ASSERT_EQ(doc.pageCount(), int(c.paginas.size()));
    for (size_t p = 0; p < c.paginas.size(); ++p)
        for (const auto& [linha, texto] : c.paginas[p])
            EXPECT_EQ(LayoutTest::linha(doc, int(p) + 1, linha), QString::fromLatin1(texto))
                << "page " << p + 1 << ", line " << linha;
}

// Sheets of three rows; a full sheet carries its total on the next line and
// starts the next sheet with it, whose rows follow on the line after.
TEST(BandaTransporte, FullSheetsCarryTheirTotalToTheNextOne) {
    const Caso casos[] = {
        {"three rows fit one sheet",
         {{"A1", 10.37}, {"A2", 0.05}, {"A3", 1234.5}},
         false,
         false,
         false,
         false,
         {{{1, "PEDIDO DE TESTE"},
           {4, "A1            10,37"},
           {5, "A2             0,05"},
           {6, "A3         1.234,50"}}}},
        {"a fourth row carries the first three's total",
         {{"A1", 10.37}, {"A2", 0.05}, {"A3", 1234.5}, {"A4", 7.01}},
         false,
         false,
         false,
         false,
         {{{4, "A1            10,37"},
           {6, "A3         1.234,50"},
           {7, "A TRANSP   1.244,92"},
           {14, "SEGUE"},
           {15, "Folha 01 / 02"}},
          {{1, "PEDIDO DE TESTE"}, {4, "DE TRANSP  1.244,92"}, {5, "A4             7,01"}, {14, ""}, {15, ""}}}},
        {"a note weighs two rows and is not carried",
         {{"A1", 3.33}, {"N1", 99, 1}, {"A2", 1.11}, {"A3", 2.22}},
         false,
         false,
         false,
         false,
         {{{4, "A1             3,33"}, {5, "  N1"}, {6, "A TRANSP       3,33"}, {15, "Folha 01 / 02"}},
          {{4, "DE TRANSP      3,33"}, {5, "A2             1,11"}, {6, "A3             2,22"}}}},
        {"once carried, a sheet holds one row less",
         {{"A1", 1}, {"A2", 1}, {"A3", 1}, {"A4", 1}, {"A5", 1}, {"A6", 1}},
         true,
         false,
         false,
         false,
         {{{7, "A TRANSP       3,00"}},
          {{4, "DE TRANSP      3,00"},
           {5, "A4             1,00"},
           {6, "A5             1,00"},
           {7, "A TRANSP       5,00"}},
          {{4, "DE TRANSP      5,00"}, {5, "A6             1,00"}}}},
    };
    for (const Caso& c : casos) confere(c);
}

// A carried total of zero or below carries in only where the form says so;
// a form that limits its sheet changes to its pages goes on on the same page.
TEST(BandaTransporte, NegativeTotalsAndSheetsBeyondThePages) {
    const Caso casos[] = {
        {"a negative total is not carried in by default",
         {{"A1", -2.5}, {"A2", 1}, {"A3", -1}, {"A4", 4}},
         false,
         false,
         false,
         false,
         {{{7, "A TRANSP      -2,50"}}, {{4, "A4             4,00"}}}},
        {"a negative total carries in when the form carries any total",
         {{"A1", -2.5}, {"A2", 1}, {"A3", -1}, {"A4", 4}},
         false,
         true,
         false,
         false,
         {{{7, "A TRANSP      -2,50"}}, {{4, "DE TRANSP     -2,50"}, {5, "A4             4,00"}}}},
        // Six rows make two pages of three, but notes fill a sheet every two rows:
        // the third full sheet carries out and stays on the last page.
        {"sheet changes stop at the band's pages",
         {{"N1", 0, 1}, {"N2", 0, 1}, {"N3", 0, 1}, {"N4", 0, 1}, {"N5", 0, 1}, {"N6", 0, 1}},
         false,
         false,
         true,
         true,
         {{{4, "  N1"}, {5, "  N2"}, {6, "A TRANSP       0,00"}, {14, "SEGUE"}, {15, "Folha 01 / 02"}},
          {{4, "  N3"}, {6, "A TRANSP       0,00"}, {15, "Folha 02 / 02"}},
          {{4, "  N5"}, {5, "  N6"}, {6, "A TRANSP       0,00"}, {14, ""}, {15, ""}}}},
    };
    for (const Caso& c : casos) confere(c);
}

// Continued sheets may start lower than the first; the band's minimum may
// weigh its rows; a full continued sheet may break after the band's last row.
TEST(BandaTransporte, ContinuedSheetsMinimumByWeightAndTheLastFullSheet) {
    const Caso casos[] = {
        {"a continued sheet starts a line lower",
         {{"A1", 10.37}, {"A2", 0.05}, {"A3", 1234.5}, {"A4", 7.01}},
         false,
         false,
         false,
         false,
         {{{4, "A1            10,37"}, {7, "A TRANSP   1.244,92"}},
          {{4, ""}, {5, "DE TRANSP  1.244,92"}, {6, "A4             7,01"}}},
         4},
        {"three rows weighing five break by weight",
         {{"N1", 0, 1}, {"N2", 0, 1}, {"A1", 4.44}},
         false,
         false,
         false,
         false,
         {{{4, "  N1"}, {5, "  N2"}, {6, "A TRANSP       0,00"}, {15, "Folha 01 / 01"}}, {{4, "A1             4,44"}}},
         -1,
         true},
        {"three rows by count do not",
         {{"N1", 0, 1}, {"N2", 0, 1}, {"A1", 4.44}},
         false,
         false,
         false,
         false,
         {{{4, "  N1"}, {5, "  N2"}, {6, "A1             4,44"}, {15, ""}}}},
        {"a full continued sheet breaks after the last row",
         {{"A1", 10.37}, {"A2", 0.05}, {"A3", 1234.5}, {"A4", 7.01}, {"A5", 2.5}, {"A6", 3.1}},
         false,
         false,
         false,
         false,
         {{{7, "A TRANSP   1.244,92"}, {15, "Folha 01 / 02"}},
          {{4, "DE TRANSP  1.244,92"},
           {5, "A4             7,01"},
           {7, "A6             3,10"},
           {8, "A TRANSP   1.257,53"},
           {15, "Folha 02 / 02"}},
          {{1, "PEDIDO DE TESTE"}, {4, ""}, {15, ""}}},
         -1,
         false,
         true},
        {"without it the band ends on that sheet",
         {{"A1", 10.37}, {"A2", 0.05}, {"A3", 1234.5}, {"A4", 7.01}, {"A5", 2.5}, {"A6", 3.1}},
         false,
         false,
         false,
         false,
         {{{7, "A TRANSP   1.244,92"}}, {{7, "A6             3,10"}, {8, ""}, {15, ""}}}},
    };
    for (const Caso& c : casos) confere(c);
}

// Word-wrapped blocks break after blanks and stop at their last line; placed
// lists put each text on its own line and column.
TEST(BlocosLivres, WrappedTextStopsAtItsBoxAndPlacedTextsFindTheirPlace) {
    // The sixth field is a condition: the entry prints only when the row has that column. Each row
    // below brings either TEXTO or VALOR, so only one of the two entries prints for it.
    static const Posicao kLista[] = {
        {0, 1, QStringLiteral("TEXTO"), {}, {}, QStringLiteral("TEXTO"), true},
        {0, 1, QStringLiteral("VALOR"), {mascara("#,##0.00"), alinhaDireita(8)}, {}, QStringLiteral("VALOR"), true},
    };
    DescricaoLayout d;
    d.pagina = PaginaLayout{12, 40, print::Seis, print::S10cpp, false};
    B palavras{B::Palavras};
    palavras.fonte = QStringLiteral("obs");
    palavras.campo = QStringLiteral("OBSERVACAO");
    palavras.linha = 2;
    palavras.coluna = 3;
    palavras.largura = 12;
    palavras.maximo = 4;
    B lista{B::Colocados};
    // Each row supplies its own line and column. The map's column is added to the row's, so COLUNA
    // 4 with map column 1 prints from column 5, and COLUNA 0 from column 1.
    lista.fonte = QStringLiteral("lista");
    lista.campo = QStringLiteral("LINHA");
    lista.campo2 = QStringLiteral("COLUNA");
    lista.mapa = kLista;
    d.blocos = {palavras, lista};
    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("obs"), [] {
        return LinhasLayout{
            {{QStringLiteral("OBSERVACAO"), QStringLiteral("CARGA 'SEM QUEBRA AQUI' E MAIS UM\r\nTEXTO")}},
            {{QStringLiteral("OBSERVACAO"), QStringLiteral("SEGUNDA OBSERVACAO")}}};
    });
    dados.linhas.insert(QStringLiteral("lista"), [] {
        return LinhasLayout{
            {{QStringLiteral("LINHA"), 8},
             {QStringLiteral("COLUNA"), 4},
             {QStringLiteral("TEXTO"), QStringLiteral("VENC")}},
            {{QStringLiteral("LINHA"), 8}, {QStringLiteral("COLUNA"), 20}, {QStringLiteral("VALOR"), 1517.3}},
            {{QStringLiteral("LINHA"), 9}, {QStringLiteral("COLUNA"), 0}, {QStringLiteral("VALOR"), 0.07}}};
    });
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const print::Document& doc = r.documento();
    const std::map<int, const char*> esperadas = {
        {2, "  CARGA"},
        {3, "  'SEM QUEBRA AQUI'"},
        {4, "  E MAIS UM"},
        {5, ""}, // line 5 is past the box
        {8, "    VENC            1.517,30"},
        {9, "    0,07"},
    };
    for (const auto& [linha, texto] : esperadas)
        EXPECT_EQ(LayoutTest::linha(doc, 1, linha), QString::fromLatin1(texto)) << "line " << linha;
}

// A summary steps below a line already taken and stops at its last line (no
// heading when no row fits); pieces print one a line without moving the
// running line; a block may count as a body line, and one runs only while the
// body is short; observations without rows still move the running line.
TEST(BlocosLivres, SummariesStopAtTheirLastLinePiecesKeepTheLineAndBodyLinesCount) {
    // Three one-letter marks at an offset of 0: where each lands shows the running line at the
    // moment its block runs.
    static const Posicao kX[] = {{0, 1, QStringLiteral("\"X\""), {}, {}, {}, true}};
    static const Posicao kY[] = {{0, 1, QStringLiteral("\"Y\""), {}, {}, {}, true}};
    static const Posicao kZ[] = {{0, 1, QStringLiteral("\"Z\""), {}, {}, {}, true}};
    static const Posicao kValor[] = {{0, 3, QStringLiteral("VALOR"), {mascara("#,##0.00")}, {}, {}, true}};
    DescricaoLayout d;
    d.pagina = PaginaLayout{12, 40, print::Seis, print::S10cpp, false};
    const QString lista = QStringLiteral("lista");
    // The blocks run in this order and share the running line and the count of body lines used, so
    // moving one changes what the later ones print. Y, for example, sets the count to 1 through
    // ocupa, and the next block, which needs fewer than 1 used, is skipped.
    d.blocos = {
        {.tipo = B::Mapa, .fonte = lista, .linha = 2, .mapa = kX},
        {.tipo = B::Resumo,
         .fonte = lista,
         .linha = 2,
         .coluna = 1,
         .texto = QStringLiteral("T"),
         .mapa = kValor,
         .linhaMaxima = 5,
         .desceSeOcupada = true},
        {.tipo = B::Resumo,
         .fonte = lista,
         .linha = 9,
         .coluna = 1,
         .texto = QStringLiteral("T"),
         .mapa = kValor,
         .linhaMaxima = 9},
        {.tipo = B::Pedacos,
         .fonte = QStringLiteral("obs"),
         .campo = QStringLiteral("OBSERVACAO"),
         .linha = 7,
         .coluna = 5,
         .maximo = 2,
         .largura = 4,
         .mantemLinha = true},
        {.tipo = B::Mapa, .fonte = lista, .deslocamento = 1, .mapa = kY, .ocupa = 1},
        {.tipo = B::Mapa, .fonte = lista, .deslocamento = 1, .mapa = kZ, .abaixoDeUsadas = 1},
        {.tipo = B::Partes,
         .fonte = QStringLiteral("vazio"),
         .campo = QStringLiteral("OBSERVACAO"),
         .linha = 10,
         .partes = {{10, 1}},
         .sempre = true},
        {.tipo = B::Mapa, .fonte = lista, .deslocamento = 1, .mapa = kZ},
    };
    DadosLayout dados;
    // The same name is registered twice: the map blocks look it up here as a source of single
    // fields, the summaries below as a list of rows.
    dados.campos.insert(lista, [](const QString&) { return QVariant(); });
    dados.linhas.insert(lista, [] {
        return LinhasLayout{
            {{QStringLiteral("VALOR"), 1.07}}, {{QStringLiteral("VALOR"), 22.5}}, {{QStringLiteral("VALOR"), 3}}};
    });
    dados.linhas.insert(QStringLiteral("obs"), [] {
        return LinhasLayout{{{QStringLiteral("OBSERVACAO"), QStringLiteral("ABCDEFGHIJ")}}};
    });
    dados.linhas.insert(QStringLiteral("vazio"), [] { return LinhasLayout{}; });
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const print::Document& doc = r.documento();
    const std::map<int, const char*> esperadas = {
        {2, "X"},        {3, "T"},        {4, "  1,07"}, {5, "  22,50"}, {6, "Y"},
        {7, "    ABCD"}, {8, "    EFGH"}, {9, ""},       {10, ""},       {11, "Z"},
    };
    for (const auto& [linha, texto] : esperadas)
        EXPECT_EQ(LayoutTest::linha(doc, 1, linha), QString::fromLatin1(texto)) << "line " << linha;
}

// A text kind prints its column broken at carriage returns (one row of the
// sheet whatever lines it takes, its total not carried), and the member's
// hook runs before a continued sheet's header, which can then tell it.
TEST(BandaTransporte, TextRowsAndTheHookBeforeAContinuedHeader) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    // The second entry depends on the condition continuada, which is looked up by name in
    // dados.condicoes when the header prints.
    static const Posicao cabecalho[] = {{1, 1, QStringLiteral("\"PEDIDO\"")},
                                        {1, 10, QStringLiteral("\"CONTINUACAO\""), {}, {}, QStringLiteral("continuada")}};
    DescricaoLayout d;
    d.pagina = PaginaLayout{16, 40, print::Seis, print::S10cpp, false};
    d.cabecalho = {{QStringLiteral("doc"), cabecalho}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.colunaTotal = QStringLiteral("TOTAL");
    // The second kind has no map: it names the column to print as text and the column 3 where each
    // of its lines starts.
    banda.tipos = {{{}, kItem}, {QStringLiteral("TEXTO"), {}, 3}};
    TransporteLayout t;
    t.colunaTipo = QStringLiteral("TIPO");
    t.pesos = {{1, 0, 0, true}, {1, 0, 0, false}};
    t.linhaInicial = 3;
    t.capacidade = 3;
    t.minimoLinhas = 3;
    t.entrada = kEntrada;
    t.saida = kSaida;
    t.ganchoContinuada = QStringLiteral("continua");
    banda.transporte = t;
    d.banda = banda;
    const auto item = [](const char* codigo, double total) {
        return QVariantHash{{QStringLiteral("CODIGO"), QString::fromLatin1(codigo)},
                            {QStringLiteral("TOTAL"), total},
                            {QStringLiteral("TIPO"), 0}};
    };
    const LinhasLayout linhas = {item("A1", 10.37),
                                 {{QStringLiteral("TEXTO"), QStringLiteral("LINHA UM\rLINHA DOIS")},
                                  {QStringLiteral("TOTAL"), 99.99},
                                  {QStringLiteral("TIPO"), 1}},
                                 item("A2", 0.05),
                                 item("A3", 1.25)};
    // The hook writes this flag and the condition reads it, both by reference, so it must outlive
    // the print run.
    bool continuada = false;
    int ganchos = 0;
    DadosLayout dados;
    dados.campos.insert(QStringLiteral("doc"), [](const QString&) { return QVariant(); });
    dados.linhas.insert(QStringLiteral("itens"), [linhas] { return linhas; });
    dados.condicoes.insert(QStringLiteral("continuada"), [&continuada] { return continuada; });
    dados.ganchos.insert(QStringLiteral("continua"), [&](CorridaLayout&) {
        continuada = true;
        ++ganchos;
    });
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const print::Document& doc = r.documento();
    ASSERT_EQ(doc.pageCount(), 2);
    // Two pages mean one continued sheet: the hook must not run for the first page nor a second
    // time for the same sheet.
    EXPECT_EQ(ganchos, 1);
    // The carried 10,42 is 10.37 + 0.05, without the text row's 99.99. CONTINUACAO on page 2 alone
    // proves the order: had the hook run after the header, the flag would still have been false
    // there.
    const std::vector<std::pair<int, std::map<int, const char*>>> esperadas = {
        {1,
         {{1, "PEDIDO"},
          {4, "A1            10,37"},
          {5, "  LINHA UM"},
          {6, "  LINHA DOIS"},
          {7, "A2             0,05"},
          {8, "A TRANSP      10,42"}}},
        {2, {{1, "PEDIDO   CONTINUACAO"}, {4, "DE TRANSP     10,42"}, {5, "A3             1,25"}, {6, ""}}},
    };
    for (const auto& [pagina, linhasDaPagina] : esperadas)
        for (const auto& [linha, texto] : linhasDaPagina)
            EXPECT_EQ(LayoutTest::linha(doc, pagina, linha), QString::fromLatin1(texto))
                << "page " << pagina << ", line " << linha;
}

} // namespace
} // namespace zelta::test
