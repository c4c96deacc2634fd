/*
 * Checks the rules that decide which controls of the order window are enabled and how its cells
 * and situations are coloured, without a database or a window. Each test fills an input structure
 * from a table of cases, calls one rule and compares the result under the case's name. Where a
 * rule may leave a control alone, the result is an optional with three outcomes: enabled,
 * disabled, or not touched.
 */
#include "orders/U_DigitacaoPedido_Regras.h"

#include <gtest/gtest.h>

namespace zelta::pedidos {
namespace {

using O = std::optional<bool>;
// Marks a control the rule leaves as it is, which is not the same as false: a rule that disables
// such a control fails the case.
constexpr std::nullopt_t _ = std::nullopt;

// The eight expected values are matched by position, and a failure names only the index: "controle
// 4" is exclui.
struct CasoItens {
    const char* nome;
    EntradaItens e;
    // painel, grade, adiciona, altera, exclui, listaCortes, cortar, calcular
    O esperado[8];
};

// Fields not set here keep the defaults of EntradaItens. An order counts as unsealed by default,
// which is why the sealed cases below switch semLacre off themselves.
EntradaItens aberto(const char* forma, const char* origem = "CA", int expedido = 0) {
    EntradaItens e;
    e.formaFaturamento = QString::fromLatin1(forma);
    e.origem = QString::fromLatin1(origem);
    e.condicaoPedido = QStringLiteral("ABERTO");
    e.expedido = expedido;
    return e;
}

// Takes the input by value, changes the copy and returns it, so a base shared by several cases
// stays as it was.
template <typename T, typename F> T com(T e, F f) {
    f(e);
    return e;
}

TEST(RegrasItensTest, TabelaDeHabilitacao) {
    // Rows that meet two conditions fix which one wins. Closed together with METODO_C gives the
    // closed result, though METODO_C alone touches nothing. A re-billed order is blocked with
    // origin "CA" but not with "BO". With mix, calcular follows whether there are items: false
    // without, true with them.
    const CasoItens casos[] = {
        {"fechado deixa so alterar, qualquer configuracao",
         com(aberto("R"), [](auto& e) { e.fechado = true; e.calculoFaturamento = "METODO_C"; }),
         {_, false, false, true, false, false, false, _}},
        {"derivado deixa so alterar", com(aberto("N"), [](auto& e) { e.derivado = true; }),
         {_, false, false, true, false, false, false, _}},
        {"METODO_C aberto nao muda nada", com(aberto("N"), [](auto& e) { e.calculoFaturamento = "METODO_C"; e.mix = true; }),
         {_, _, _, _, _, _, _, _}},
        {"faturado bloqueia", com(aberto("N"), [](auto& e) { e.condicaoPedido = "FATURADO"; }),
         {_, false, false, _, false, false, false, _}},
        {"refaturado fora do boletim bloqueia", com(aberto("N"), [](auto& e) { e.refaturado = true; }),
         {_, false, false, _, false, false, false, _}},
        {"nao R, item sem lote: painel e grade", aberto("N"), {true, true, _, _, _, _, _, _}},
        {"nao R, item expedido", aberto("N", "CA", 2), {_, _, _, true, false, false, false, _}},
        {"nao R, boletim", aberto("N", "BO"), {_, true, false, true, true, false, false, _}},
        {"nao R, boletim refaturado nao bloqueia", com(aberto("N", "BO"), [](auto& e) { e.refaturado = true; }),
         {_, true, false, true, true, false, false, _}},
        {"R sem lacre em digitacao: aberto", aberto("R"), {true, true, true, _, _, _, _, _}},
        {"R aberto com item expedido", aberto("R", "CA", 1), {_, false, true, true, false, false, false, _}},
        {"R lacrado embarcando: aberto",
         com(aberto("R"), [](auto& e) { e.semLacre = false; e.modoEmbarque = 1; }), {true, true, true, _, _, _, _, _}},
        {"R lacrado do boletim",
         com(aberto("R", "BO"), [](auto& e) { e.semLacre = false; }), {_, true, false, true, true, false, false, _}},
        {"R lacrado e faturado: cortes",
         com(aberto("R"), [](auto& e) { e.semLacre = false; e.situacaoPed = "Faturado"; e.modoEmbarque = 1; }),
         {_, _, _, true, _, true, true, _}},
        {"mix sem itens: calcular desabilitado", com(aberto("N"), [](auto& e) { e.mix = true; }),
         {true, true, _, _, _, _, _, false}},
        {"mix com itens: calcular habilitado", com(aberto("N"), [](auto& e) { e.mix = true; e.temItens = true; }),
         {true, true, _, _, _, _, _, true}},
    };
    for (const CasoItens& c : casos) {
        const EstadoItens s = RegrasItens(c.e);
        // Must keep the order of the expected column, since the comparison goes by index.
        const O obtido[8] = {s.painel, s.grade, s.adiciona, s.altera, s.exclui, s.listaCortes, s.cortar, s.calcular};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(obtido[i], c.esperado[i]) << c.nome << " controle " << i;
    }
}

// The item buttons at opening: the first row of the billing form's table that matches decides.
TEST(RegrasItensTest, BotoesDeItensNaAbertura) {
    // The fields are filled by position, so a new one has to be added to each row below. The last
    // three are optionals, compared directly with what the rule returns.
    struct Caso {
        const char* nome;
        const char* forma;
        const char* origem;
        const char* situacao;
        const char* condicao;
        bool semLacre;
        double modoEmbarque;
        bool refaturado, expedido;
        O adiciona, altera, exclui;
    };
    // In this table altera is either true or left alone, never false, while adiciona and exclui
    // are given a value in each row. A shipped item takes away deletion only: form "R", unsealed,
    // origin "CA" goes from true, true, true to true, true, false. Once sealed, the same form
    // keeps adding and altering with modoEmbarque 2 but not with 0.
    const Caso casos[] = {
        {"R boletim aberto", "R", "BO", "Pendente", "ABERTO", true, 0, false, false, false, true, true},
        {"R boletim faturado", "R", "BO", "Faturado", "FATURADO", true, 0, false, false, false, _, false},
        {"R digitacao sem lacre", "R", "CA", "Pendente", "ABERTO", true, 0, false, false, true, true, true},
        {"R digitacao sem lacre, item expedido", "R", "CA", "Pendente", "ABERTO", true, 0, false, true, true, true,
         false},
        {"R lacrado embarcando", "R", "CA", "Aprovado", "EXPEDIDO", false, 2, false, true, true, true, false},
        {"R lacrado embarcando refaturado", "R", "CA", "Aprovado", "EXPEDIDO", false, 2, true, false, false, _, false},
        {"R lacrado sem embarque", "R", "CA", "Aprovado", "EXPEDIDO", false, 0, false, false, false, _, false},
        {"R consulta", "R", "CO", "Pendente", "ABERTO", true, 0, false, false, false, _, false},
        {"outra forma, faturado", "N", "CA", "Faturado", "FATURADO", true, 0, false, false, false, _, false},
        {"outra forma, refaturado na digitacao", "N", "CA", "Pendente", "ABERTO", true, 0, true, false, false, _,
         false},
        {"outra forma, refaturado do boletim", "N", "BO", "Pendente", "ABERTO", true, 0, true, false, false, true,
         true},
        {"outra forma, digitacao", "N", "CA", "Pendente", "ABERTO", true, 0, false, false, true, true, true},
        {"outra forma, digitacao, item expedido", "N", "CA", "Pendente", "ABERTO", true, 0, false, true, true, true,
         false},
        {"forma nula, digitacao", "", "CA", "Pendente", "ABERTO", true, 0, false, false, true, true, true},
        {"outra forma, consulta", "N", "CO", "Pendente", "ABERTO", true, 0, false, false, false, _, false},
    };
    for (const Caso& c : casos) {
        EntradaBotoesAbertura e;
        e.formaFaturamento = QString::fromLatin1(c.forma);
        e.origem = QString::fromLatin1(c.origem);
        e.situacaoPed = QString::fromLatin1(c.situacao);
        e.condicaoPedido = QString::fromLatin1(c.condicao);
        e.semLacre = c.semLacre;
        e.modoEmbarque = c.modoEmbarque;
        e.refaturado = c.refaturado;
        e.itemExpedido = c.expedido;
        const BotoesItens b = BotoesItensAbertura(e);
        EXPECT_EQ(b.adiciona, c.adiciona) << c.nome;
        EXPECT_EQ(b.altera, c.altera) << c.nome;
        EXPECT_EQ(b.exclui, c.exclui) << c.nome;
        // Runs the same input again with only the calculation changed, which must override
        // whatever the row gave. altera is an optional, so the test with || asks whether it was
        // set at all; even a false value there would fail.
        e.calculoFaturamento = QStringLiteral("METODO_C");
        const BotoesItens m = BotoesItensAbertura(e);
        EXPECT_FALSE(m.adiciona || m.altera || m.exclui) << c.nome << " (METODO_C)";
    }
}

TEST(RegrasItensTest, AlterarPedidoNaOrdemDosTestes) {
    // An order that may be altered; each refused case below departs from it in one field, so the
    // refusal can be put down to that field.
    EntradaAlterar livre;
    livre.origem = QStringLiteral("CA");
    livre.condicaoPedido = QStringLiteral("ABERTO");
    struct Caso {
        const char* nome;
        EntradaAlterar e;
        bool esperado;
    };
    // Two refusals have a way out: a re-billed order may be altered when the origin is "BO", and a
    // cancelled one when its distribution has been generated.
    const Caso casos[] = {
        {"aberto sem lacre", livre, true},
        {"lacrado", com(livre, [](auto& e) { e.semLacre = false; }), false},
        {"derivado", com(livre, [](auto& e) { e.derivado = true; }), false},
        {"fechado", com(livre, [](auto& e) { e.fechado = true; }), false},
        {"situacao faturado", com(livre, [](auto& e) { e.situacaoPed = "Faturado"; }), false},
        {"refaturado em digitacao", com(livre, [](auto& e) { e.refaturado = true; }), false},
        {"refaturado no boletim", com(livre, [](auto& e) { e.refaturado = true; e.origem = "BO"; }), true},
        {"condicao faturado", com(livre, [](auto& e) { e.condicaoPedido = "FATURADO"; }), false},
        {"cancelado sem distribuicao", com(livre, [](auto& e) { e.condicaoPedido = "CANCELADO"; }), false},
        {"cancelado com distribuicao gerada",
         com(livre, [](auto& e) { e.condicaoPedido = "CANCELADO"; e.distribuicaoGerada = true; }), true},
        {"consulta", com(livre, [](auto& e) { e.origem = "CO"; }), false},
    };
    for (const Caso& c : casos) EXPECT_EQ(AlterarPedido(c.e), c.esperado) << c.nome;
}

TEST(RegrasItensTest, CoresDasCelulas) {
    struct Caso {
        const char* nome;
        EntradaCelula e;
        QColor texto;
        bool abaixo;
    };
    const QColor verde(0, 128, 0);
    // Positions after the two quantities are selected, release of the minimum, in edit, minimum
    // and price. Quantity 0 with a cut of 3 is a full cut and turns green; 2 left with the same
    // cut stays black. Minimum and price are compared as numbers with a decimal comma: "10,40" is
    // below "10,5000" and turns red, while "10,50" equals it and does not. Text that is no number
    // skips the check.
    const Caso casos[] = {
        {"comum", {"", 5, 0}, Qt::black, false},
        {"cancelado mesmo cortado", {"CANCELADO", 0, 3}, Qt::red, false},
        {"cortado por inteiro", {"", 0, 3}, verde, false},
        {"corte parcial", {"", 2, 3}, Qt::black, false},
        {"abaixo do minimo", {"", 5, 0, false, true, false, "10,5000", "10,40"}, Qt::red, true},
        {"no minimo", {"", 5, 0, false, true, false, "10,5000", "10,50"}, Qt::black, false},
        {"minimo sem liberacao nao pinta", {"", 5, 0, false, false, false, "10,5", "1"}, Qt::black, false},
        {"em edicao nao testa", {"", 5, 0, false, true, true, "10,5", "1"}, Qt::black, false},
        {"texto invalido e ignorado", {"", 5, 0, false, true, false, "abc", "1"}, Qt::black, false},
    };
    for (const Caso& c : casos) {
        const CorCelula r = CorCelulaItem(c.e);
        EXPECT_EQ(r.texto, c.texto) << c.nome;
        EXPECT_EQ(r.abaixoDoMinimo, c.abaixo) << c.nome;
        // None of these cells is selected, so none gets a background of its own.
        EXPECT_FALSE(r.fundo.has_value()) << c.nome;
    }
    // Selection comes before the situation: a cancelled cell, red otherwise, is white on the
    // selection colour.
    EntradaCelula selecionada{"CANCELADO", 0, 0, true};
    const CorCelula r = CorCelulaItem(selecionada);
    EXPECT_EQ(r.texto, QColor(Qt::white));
    EXPECT_EQ(r.fundo, QColor(0x0A, 0x24, 0x6A));
}

TEST(RegrasItensTest, CoresDaSituacao) {
    const std::pair<const char*, QColor> casos[] = {
        {"Pendente", QColor(30, 144, 255)}, {"Incompleto", QColor(255, 0, 0)},   {"Em Expedição", QColor(60, 179, 113)},
        {"Expedido", QColor(0, 128, 0)},    {"Aprovado", QColor(0, 0, 255)},     {"Cancelado", QColor(140, 0, 140)},
        {"Faturado", QColor(128, 128, 128)}, {"Reprovado", QColor(255, 111, 40)},
    };
    // The names are read as UTF-8 because "Em Expedição" has accented letters and would not match
    // if taken as Latin-1.
    for (const auto& [situacao, cor] : casos) EXPECT_EQ(CorSituacaoPedido(QString::fromUtf8(situacao)), cor) << situacao;
    // A null or unknown situation gives no colour at all, not a default one, so callers have to
    // handle the empty result.
    EXPECT_FALSE(CorSituacaoPedido(QString()).has_value());
    EXPECT_FALSE(CorSituacaoPedido(QStringLiteral("Outro")).has_value());
}

TEST(RegrasItensTest, RamoAbertoEBotaoDeReabrir) {
    // The starting case is open, and each of the next three changes one argument and is refused.
    // The third argument blocks with origin "CA" but not with "BO", and the last line shows that
    // "EXPEDIDO" still counts as open there.
    EXPECT_TRUE(PedidoAberto(false, QStringLiteral("ABERTO"), false, QStringLiteral("CA")));
    EXPECT_FALSE(PedidoAberto(true, QStringLiteral("ABERTO"), false, QStringLiteral("CA")));
    EXPECT_FALSE(PedidoAberto(false, QStringLiteral("CANCELADO"), false, QStringLiteral("CA")));
    EXPECT_FALSE(PedidoAberto(false, QStringLiteral("ABERTO"), true, QStringLiteral("CA")));
    EXPECT_TRUE(PedidoAberto(false, QStringLiteral("EXPEDIDO"), true, QStringLiteral("BO")));
    // A cancelled network order can be reopened; a cancelled ordinary one and a billed one cannot.
    EXPECT_TRUE(FecharHabilitadoEmFechado(QStringLiteral("CANCELADO"), true));
    EXPECT_FALSE(FecharHabilitadoEmFechado(QStringLiteral("CANCELADO"), false));
    EXPECT_FALSE(FecharHabilitadoEmFechado(QStringLiteral("FATURADO"), true));
    // An open order needs no network flag; the flag makes a difference only for the cancelled one.
    EXPECT_TRUE(FecharHabilitadoEmFechado(QStringLiteral("ABERTO"), false));
}

} // namespace
} // namespace zelta::pedidos
