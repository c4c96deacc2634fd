#include "fiscalnotes/RegrasItemAvulso.h"

namespace zelta::regras_item_avulso {

using core::Decimal;

Decimal Truncar(const Decimal& v) {
    const Decimal inteiro = v.truncated(0);
    const Decimal a = (v - inteiro) * 100 + Decimal::parse(QStringLiteral("0.0001"));
    const Decimal centavos = a.truncated(0);
    Decimal r = inteiro + centavos / 100;
    if (((a - centavos) * 10).truncated(0) >= Decimal(5)) r = r + Decimal::parse(QStringLiteral("0.01"));
    return r;
}

void CalculaValorTotal(ValoresItem& v) {
    const Decimal zero;
    const bool porPeso = !v.agricola && v.unidade.trimmed().toUpper() == QLatin1String("KG");
    const Decimal bruto = porPeso ? Truncar(v.peso * v.valorUnitario) : v.quantidade * v.valorUnitario;
    const Decimal desconto = v.descontoPercentual != zero ? v.descontoPercentual * bruto / 100 : v.descontoValor;
    v.valorIpi = v.ipi != zero ? v.ipi / 100 * bruto : v.ipiValor;
    v.valorTotal = bruto - desconto;
}

} // namespace zelta::regras_item_avulso
