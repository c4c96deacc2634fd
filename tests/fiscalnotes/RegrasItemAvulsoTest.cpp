// The values of a stand-alone note's item, worked by hand.
#include "fiscalnotes/RegrasItemAvulso.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using core::Decimal;
namespace r = regras_item_avulso;

Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

TEST(TruncarItemAvulso, CentsOnTheThirdDecimal) {
    const struct {
        const char *valor, *esperado;
    } casos[] = {{"30.015", "30.02"}, {"30.014", "30.01"}, {"30.0149", "30.01"}, {"30.01", "30.01"},
                 {"1234.5678", "1234.57"}, {"0.005", "0.01"}, {"12", "12"}};
    for (const auto& c : casos)
        EXPECT_EQ(r::Truncar(D(c.valor)).toString(), QString::fromLatin1(c.esperado)) << c.valor;
}

TEST(ValorTotalItemAvulso, WeightForKgOutsideAgri_QuantityOtherwise_DiscountAndIpiOnTheGross) {
    const struct {
        const char* nome;
        bool agri;
        const char *unidade, *quantidade, *peso, *preco, *descPerc, *descValor, *ipi, *ipiValor;
        const char *total, *valorIpi;
    } casos[] = {
        {"KG por peso", false, "KG", "3", "10.005", "3.00", "0", "0", "0", "0", "30.02", "0"},
        {"kg minusculo", false, "kg", "3", "10.005", "3.00", "0", "0", "0", "1.17", "30.02", "1.17"},
        {"AGRI usa a quantidade", true, "KG", "3", "10.005", "3.00", "0", "0", "0", "0", "9", "0"},
        {"unidade", false, "UN", "7", "10.005", "12.3456", "0", "0", "0", "0", "86.4192", "0"},
        {"desconto percentual, IPI pela aliquota", false, "UN", "7", "0", "12.35", "2.5", "99", "5", "99",
         "84.28875", "4.3225"},
        {"desconto em valor", false, "KG", "0", "412.125", "5.53", "0", "1.37", "0", "0", "2277.68", "0"},
    };
    for (const auto& c : casos) {
        r::ValoresItem v;
        v.agricola = c.agri;
        v.unidade = QString::fromLatin1(c.unidade);
        v.quantidade = D(c.quantidade);
        v.peso = D(c.peso);
        v.valorUnitario = D(c.preco);
        v.descontoPercentual = D(c.descPerc);
        v.descontoValor = D(c.descValor);
        v.ipi = D(c.ipi);
        v.ipiValor = D(c.ipiValor);
        r::CalculaValorTotal(v);
        EXPECT_EQ(v.valorTotal.toString(), QString::fromLatin1(c.total)) << c.nome;
        EXPECT_EQ(v.valorIpi.toString(), QString::fromLatin1(c.valorIpi)) << c.nome;
    }
}

} // namespace
} // namespace zelta::test
