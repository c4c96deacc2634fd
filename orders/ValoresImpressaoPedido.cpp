#include "orders/ValoresImpressaoPedido.h"

#include <algorithm>

namespace zelta {

namespace {

using core::Decimal;
using core::Rounding;

// A value "neither null nor 0".
bool temValor(const std::optional<Decimal>& v) { return v && !v->isZero(); }
Decimal ou(const std::optional<Decimal>& v, const Decimal& outro) { return v ? *v : outro; }

bool emQuilos(const ItemPedidoImpressao& i) {
    return (i.unidadePeso.isEmpty() ? i.unidadeMedida : i.unidadePeso) == u"KG";
}

// The item's value B, to the cent as the server's ROUND gives it.
Decimal valorB(const ItemPedidoImpressao& i) {
    const bool unidade = i.tipoUnidadeMedida == u"U";
    const Decimal pesoMedio = ou(i.pesoMedioEstoque, ou(i.pesoLiquidoProduto, Decimal()));
    Decimal base;
    if (i.expedido) {
        if (unidade && emQuilos(i))
            base = temValor(i.quantidadePeso) ? *i.quantidadePeso : i.quantidade * pesoMedio;
        else if (unidade)
            base = temValor(i.quantidadeExpedido) ? *i.quantidadeExpedido : i.quantidade;
        else
            base = temValor(i.quantidadePeso) ? *i.quantidadePeso : i.quantidade;
    } else {
        base = unidade && emQuilos(i) ? i.quantidade * pesoMedio : i.quantidade;
    }
    return (base * i.valorUnitario).rounded(2, Rounding::HalfUp);
}

} // namespace

void CalculaValoresImpressao(QList<ItemPedidoImpressao>& itens, bool freteCif, const Decimal& valorFrete) {
    Decimal totalGeral;
    for (ItemPedidoImpressao& i : itens) {
        const bool peso = i.tipoUnidadeMedida == u"P";
        i.pesoLiquido = peso ? i.quantidade : ou(i.pesoLiquidoProduto, Decimal()) * i.quantidade;
        i.pesoBruto = peso ? ou(i.quantidadePesoBruto, Decimal()) : ou(i.pesoBrutoProduto, Decimal()) * i.quantidade;
        i.b = valorB(i);
        i.valorTotal =
            !i.expedido && i.unidadePeso == u"KG" ? i.pesoLiquido * i.valorUnitario.rounded(2, Rounding::HalfUp) : i.b;
        totalGeral += i.b;
    }
    for (ItemPedidoImpressao& i : itens) {
        // An order whose items add up to nothing has no share to spread.
        i.frete = freteCif && !totalGeral.isZero() ? i.valorTotal / totalGeral * valorFrete : Decimal();
        i.rateioFrete = i.frete.rounded(2, Rounding::HalfUp);
        i.valorIpi = i.b * i.aliqIpi / Decimal(100);
        if (!i.aliqIpi.isZero()) i.valorIpi += (i.frete * i.aliqIpi / Decimal(100)).rounded(2, Rounding::HalfUp);
        i.totalItem = i.b + i.valorIpi + i.rateioFrete;
    }
}

int QtdeDecimal(const QList<Decimal>& unitarios) {
    int maior = 0;
    for (const Decimal& u : unitarios) {
        const Decimal fracao = (u - u.truncated(0)).abs();
        int casas = 1;
        if (!fracao.isZero()) {
            const QString texto = fracao.toString(); // "0.125"
            casas = int(texto.size() - texto.indexOf(QLatin1Char('.')) - 1);
        }
        maior = std::max(maior, casas);
    }
    return maior;
}

} // namespace zelta
