// The relieved ICMS of a stand-alone note's item and the base it is grossed
// up from, worked by hand from the rules of the stand-alone items.
#include "fiscalnotes/DesoneracaoIcms.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using core::Decimal;
namespace d = desoneracao_icms;
using A = d::Resultado::Acao;

Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

d::EntradaAvulsa entrada() {
    d::EntradaAvulsa e;
    e.resolucaoSefaz33 = 1;
    e.exigeBeneficio = 1;
    e.empresaPossuiBeneficio = [] { return true; };
    e.tipoTributacao = 1;
    e.total = D("1000.00");
    e.aliquota = D("12");
    e.base = D("1000");
    return e;
}

TEST(DesoneracaoAvulsa, WorkedExamples) {
    // No resolution: total × rate, to the cent, reason and code untouched.
    {
        d::EntradaAvulsa e = entrada();
        e.resolucaoSefaz33 = 0;
        e.total = D("1234.57");
        const d::Resultado r = d::DecideAvulsa(e);
        EXPECT_EQ(r.acao, A::SoValor);
        EXPECT_EQ(r.valor->toString(), QStringLiteral("148.15"));
        e.total = D("1000.00");
        EXPECT_EQ(d::DecideAvulsa(e).valor->toString(), QStringLiteral("120"));
    }
    // Resolution, taxed, deferred: 1000 / 0.88 × 0.12, not rounded, reason 9 and the group's code.
    {
        d::EntradaAvulsa e = entrada();
        e.diferimento = 1;
        const d::Resultado r = d::DecideAvulsa(e);
        EXPECT_EQ(r.acao, A::DefineComCodigo);
        EXPECT_EQ(r.motivo, 9);
        EXPECT_TRUE(r.valor->toString().startsWith(QStringLiteral("136.363636"))) << r.valor->toString().toStdString();
    }
    // Resolution, not deferred, reduction type 1, reduction 20: 1000 × (1 − 0.12 × 0.8) / 0.88 − 1000.
    {
        d::EntradaAvulsa e = entrada();
        e.tipoReducao = 1;
        e.reducao = D("20");
        const d::Resultado r = d::DecideAvulsa(e);
        EXPECT_EQ(r.acao, A::DefineComCodigo);
        EXPECT_TRUE(r.valor->toString().startsWith(QStringLiteral("27.272727"))) << r.valor->toString().toStdString();
        // A public body's note: nothing changes.
        e.orgaoPublico = 1;
        EXPECT_EQ(d::DecideAvulsa(e).acao, A::Nada);
    }
}

TEST(DesoneracaoAvulsa, WithoutTheBenefitClears_ADeferredlessTaxedItemIsZeroed_ARateOf100IsRefused) {
    d::EntradaAvulsa e = entrada();
    e.empresaPossuiBeneficio = [] { return false; };
    EXPECT_EQ(d::DecideAvulsa(e).acao, A::Limpa);
    e = entrada(); // taxed, neither deferred nor reduced: the value 0 and the reason gone
    EXPECT_EQ(d::DecideAvulsa(e).acao, A::Zera);
    e.tipoTributacao = 2; // another tax type grosses the base up as a deferral would
    EXPECT_TRUE(d::DecideAvulsa(e).valor->toString().startsWith(QStringLiteral("136.36")));
    for (const char* a : {"100", "112.5"}) {
        e.aliquota = D(a);
        EXPECT_THROW(d::DecideAvulsa(e), Exception) << a;
    }
    e.total = D("0");
    EXPECT_EQ(d::DecideAvulsa(e).acao, A::Nada) << "no total, nothing to relieve";
}

TEST(DesoneracaoAvulsa, BaseOfTheNote) {
    const Decimal total = D("2279.01"), peso = D("412.125"), qtd = D("15"), preco = D("5.53");
    struct Caso {
        const char* nome;
        d::NotaDesoneracao nota;
        const char* unidade;
        const char* esperado;
    } casos[] = {
        {"sem nota", {false, false, false, false, Decimal()}, "KG", "0"},
        {"nota complementar", {true, true, false, false, D("10")}, "KG", "2279.01"},
        {"ponto de venda sem cupom", {true, false, true, false, Decimal()}, "UN", "2279.01"},
        {"ponto de venda com cupom", {true, false, true, true, Decimal()}, "UN", "82.95"},
        {"ponto de venda com desconto", {true, false, true, false, D("1.50")}, "kg", "2279.05125"},
        {"outra nota, peso", {true, false, false, false, Decimal()}, "KG", "2279.05125"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(d::BaseDesoneracaoAvulsa(c.nota, total, QString::fromLatin1(c.unidade), peso, qtd, preco).toString(),
                  QString::fromLatin1(c.esperado))
            << c.nome;
}

} // namespace
} // namespace zelta::test
