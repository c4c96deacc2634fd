// Kinds of the carried item rows: each kind's map and runs of pieces, a line
// step per printed line, the carry step before each row, pieces cut at
// carriage returns, a text whole or in pieces in a second area that breaks
// the page once past its last line. The expected lines are worked out by
// hand from the carry rules: R rows a page and one less once a total was
// carried in, the carry-out two lines down or on the row's line.
#include "layouts/DescricaoLayout.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "tests/layouts/LayoutFixture.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using namespace layouts;
using B = BlocoLayout;

QString S(const char* t) { return QString::fromUtf8(t); }

const Posicao kCodigo[] = {{0, 1, S("CODIGO"), {}, {}, {}, true}};

QVariantHash linhaDe(std::initializer_list<std::pair<const char*, QVariant>> colunas) {
    QVariantHash l;
    for (const auto& [c, v] : colunas) l.insert(S(c), v);
    return l;
}

struct Esperado {
    int pagina;
    int linha;
    int coluna;
    QString texto;
};

struct Caso {
    const char* nome;
    ItensTransportados itens;
    LinhasLayout linhas;
    int paginas;
    std::vector<Esperado> esperados;
};

print::Document imprime(const ItensTransportados& itens, const LinhasLayout& linhas) {
    DescricaoLayout d;
    d.pagina.linhas = 30;
    d.pagina.colunas = 60;
    d.blocos = {{.tipo = B::Transportados, .transportados = &itens}};
    DadosLayout dados;
    dados.campos.insert(S("nota"), [](const QString&) { return QVariant(); });
    dados.linhas.insert(S("itens"), [&linhas] { return linhas; });
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    return r.documento();
}

TEST(TiposTransportados, EachKindPrintsAndCarriesByItsOwnRule) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    // Items of three pieces of 10, the further ones counted as they print; a
    // note after a blank line, in pieces of 5 and 10, counted before.
    const ItensTransportados linhaAPeca{
        .capacidade = 4,
        .reinicio = 10,
        .linhas = {.colunaSaida = 20, .colunaEntrada = 2, .avancaAposPasso = false},
        .linhaInicial = 11,
        .colunaValor = S("VALOR"),
        .fonte = S("nota"),
        .fonteItens = S("itens"),
        .colunaTipo = S("TIPO"),
        .tipos =
            {{.mapa = kCodigo,
              .pecas = {{.coluna = S("DESCRICAO"), .larguras = {10, 10, 10}, .colunaImpressa = 10, .contadas = true}}},
             {.soma = false,
              .pecas = {{.coluna = S("OBSERVACAO"),
                         .corte = PecasTransportadas::Inteiro,
                         .larguras = {5, 10},
                         .colunaImpressa = 30,
                         .primeiraNaLinha = false}},
              .linhasContadas = 0,
              .minimoContado = 1}},
        .linhaAposCada = true};
    // The step before each row; a text's lines at carriage returns, its tail
    // after the last one on the next line without a step.
    const ItensTransportados retornos{.capacidade = 3,
                                      .reinicio = 10,
                                      .linhaInicial = 10,
                                      .colunaValor = S("VALOR"),
                                      .fonte = S("nota"),
                                      .fonteItens = S("itens"),
                                      .colunaTipo = S("TIPO"),
                                      .tipos = {{.linhaPropria = false,
                                                 .pecas = {{.coluna = S("TEXTO"),
                                                            .corte = PecasTransportadas::Retornos,
                                                            .colunaImpressa = 1,
                                                            .contadas = true}}}},
                                      .passoAntes = true};
    // Services in a second area from line 20 (21 on a continued page) to
    // 22: whole with their accents up to 8 characters, else without them in
    // two pieces of 8, each cut at the page's edge (column 60).
    const ItensTransportados segundaArea{.capacidade = 5,
                                         .reinicio = 10,
                                         .linhas = {.colunaSaida = 20,
                                                    .colunaEntrada = 1,
                                                    .avancaAposPasso = false,
                                                    .saidaNaLinhaSeguinte = false,
                                                    .textoEntrada = "DE TRANSPORTE ..... "},
                                         .linhaInicial = 10,
                                         .colunaValor = S("VALOR"),
                                         .fonte = S("nota"),
                                         .fonteItens = S("itens"),
                                         .colunaTipo = S("TIPO"),
                                         .tipos = {{.linhaPropria = false,
                                                    .segundaArea = {{.coluna = S("DESCRICAO"),
                                                                     .corte = PecasTransportadas::InteiroOuPecas,
                                                                     .larguras = {8, 8},
                                                                     .colunaImpressa = 55,
                                                                     .ateBorda = true}},
                                                    .avancaSegunda = 1}},
                                         .linhaAposCada = true,
                                         .linhaSegunda = 20,
                                         .linhaSegundaNova = 21,
                                         .ultimaLinhaSegunda = 22};
    const QString transportar = S("A TRANSPORTAR....    ");
    const Caso casos[] = {
        {"a line a piece",
         linhaAPeca,
         {linhaDe({{"TIPO", 0}, {"CODIGO", S("A1")}, {"DESCRICAO", S("ABCDEFGHIJKLMNOPQRSTUVWXY")}, {"VALOR", 1.25}}),
          linhaDe({{"TIPO", 1}, {"OBSERVACAO", S("NOTA1NOTA2")}, {"VALOR", 0}}),
          linhaDe({{"TIPO", 0}, {"CODIGO", S("B2")}, {"DESCRICAO", S("CURTO")}, {"VALOR", 2.5}})},
         3,
         {{1, 11, 1, S("A1")},
          {1, 11, 10, S("ABCDEFGHIJ")},
          {1, 12, 10, S("KLMNOPQRST")},
          {1, 13, 10, S("UVWXY")},
          {1, 14, 1, QString()}, // the note's blank line
          {1, 16, 20, transportar + S("1,25")},
          {2, 10, 2, S("DE TRANSPORTE .....  1,25")},
          {2, 11, 30, S("NOTA1")},
          {2, 12, 30, S("NOTA2")},
          {2, 13, 1, S("B2")},
          {2, 13, 10, S("CURTO")},
          {2, 15, 20, transportar + S("3,75")},
          {3, 10, 2, S("DE TRANSPORTE .....  3,75")}}},
        {"carriage returns",
         retornos,
         {linhaDe({{"TIPO", 0}, {"TEXTO", S("AB\r\nCD\r\rEF")}}), linhaDe({{"TIPO", 0}, {"TEXTO", S("GH")}})},
         2,
         {{1, 11, 1, S("AB")},
          {1, 12, 1, S("CD")},
          {1, 13, 1, QString()},
          {1, 14, 1, S("EF")},
          {1, 15, 28, transportar + S("0,00")},
          {2, 11, 1, S("GH")}}},
        {"a second area",
         segundaArea,
         {linhaDe({{"TIPO", 0}, {"DESCRICAO", S("CURTÃO")}, {"VALOR", 1.1}}),
          linhaDe({{"TIPO", 0}, {"DESCRICAO", S("SERVIÇO LONGO DEMAIS")}, {"VALOR", 2.2}}),
          linhaDe({{"TIPO", 0}, {"DESCRICAO", S("FIM")}, {"VALOR", 3.3}})},
         3,
         {{1, 20, 55, S("CURTÃO")},
          {1, 21, 55, S("SERVIC")},
          {1, 22, 55, S("LONGO")},
          {1, 10, 20, transportar + S("3,30")},
          {2, 10, 1, S("DE TRANSPORTE ..... 3,30")},
          {2, 22, 55, S("FIM")},
          {2, 11, 20, transportar + S("6,60")},
          {3, 10, 1, S("DE TRANSPORTE ..... 6,60")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const print::Document d = imprime(c.itens, c.linhas);
        ASSERT_EQ(d.pageCount(), c.paginas) << LayoutTest::paginas(d).toStdString();
        for (const Esperado& e : c.esperados) {
            const QString linha = LayoutTest::linha(d, e.pagina, e.linha);
            EXPECT_EQ(e.texto.isEmpty() ? linha : linha.mid(e.coluna - 1, e.texto.size()), e.texto)
                << e.pagina << ":" << e.linha << " " << linha.toStdString();
        }
    }
}

// Boxes side by side, row after row: five titles in two slots take lines 17,
// 17, 18, 18 and 19, left, right, left, right, left; the running line stays.
TEST(TiposTransportados, AGridFillsItsSlotsRowAfterRow) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    const Posicao esquerda[] = {{0, 2, S("NUMERO"), {}, {}, {}, true}};
    const Posicao direita[] = {{0, 30, S("NUMERO"), {}, {}, {}, true}, {1, 30, S("\"-\""), {}, {}, {}, true}};
    const Posicao depois[] = {{0, 50, S("\"FIM\""), {}, {}, {}, true}};
    DescricaoLayout d;
    d.pagina.linhas = 30;
    d.pagina.colunas = 60;
    d.blocos = {{.tipo = B::Linha, .linha = 5},
                {.tipo = B::Grade, .fonte = S("titulos"), .linha = 17, .vagas = {esquerda, direita}, .mantemLinha = true},
                {.tipo = B::Mapa, .fonte = S("nota"), .mapa = depois}};
    DadosLayout dados;
    dados.campos.insert(S("nota"), [](const QString&) { return QVariant(); });
    dados.linhas.insert(S("titulos"), [] {
        LinhasLayout l;
        for (int i = 1; i <= 5; ++i) l.push_back(linhaDe({{"NUMERO", S("77-%1").arg(i)}}));
        return l;
    });
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const print::Document& doc = r.documento();
    const struct {
        int linha;
        QString texto;
    } esperadas[] = {
        {5, QString(49, u' ') + S("FIM")},
        {17, S(" 77-1") + QString(24, u' ') + S("77-2")},
        {18, S(" 77-3") + QString(24, u' ') + S("77-4")},
        {19, S(" 77-5") + QString(24, u' ') + S("-")},
        {20, QString()},
    };
    for (const auto& e : esperadas) EXPECT_EQ(LayoutTest::linha(doc, 1, e.linha), e.texto) << e.linha;
}

// Pieces of 4 from line 8: the first two wherever they fall, the others only
// while within line 10; the running line still moves past the ones left out.
TEST(TiposTransportados, PiecesPastTheFreeOnesStopAtTheirLastLine) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    DescricaoLayout d;
    d.pagina.linhas = 30;
    d.pagina.colunas = 60;
    d.blocos = {{.tipo = B::Pedacos,
                 .fonte = S("texto"),
                 .campo = S("TEXTO"),
                 .linha = 8,
                 .coluna = 3,
                 .maximo = 5,
                 .largura = 4,
                 .linhaMaxima = 10,
                 .pecasLivres = 2},
                {.tipo = B::Texto, .coluna = 1, .texto = S("X")}};
    DadosLayout dados;
    dados.linhas.insert(S("texto"), [] { return LinhasLayout{linhaDe({{"TEXTO", S("AAAABBBBCCCCDDDDEEEEFFFF")}})}; });
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const QStringList esperadas{S("  AAAA"), S("  BBBB"), S("  CCCC"), QString(), QString(), S("X")};
    for (int i = 0; i < esperadas.size(); ++i) EXPECT_EQ(LayoutTest::linha(r.documento(), 1, 8 + i), esperadas[i]) << i;
}

} // namespace
} // namespace zelta::test
