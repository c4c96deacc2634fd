#include "invoices/TotaisNotaAvulsa.h"

#include "frame/Arredonda.h"
#include "invoices/CalculoItemNotaAvulsa.h"

namespace zelta::totais_nota_avulsa {

using core::Decimal;

Saida calcula(const Entrada& e) {
    const Decimal zero(0), cem(100);
    Decimal produtos, desconto = e.descontoNota, ipi, inss, irrf, iss, peso, quantidade, st;
    for (const Linha& l : e.linhas) {
        const bool kg = l.unidade.trimmed().toUpper() == QLatin1String("KG");
        const Decimal bruto =
            kg ? calculo_item_avulsa::Truncar(l.peso * l.unitario) : Arredonda(2, l.quantidade * l.unitario);
        produtos = produtos + (e.porTotal ? l.total : bruto);
        if (l.descontoValor > zero)
            desconto = desconto + l.descontoValor;
        else if (l.descontoPercentual > zero)
            desconto = desconto + calculo_item_avulsa::Truncar(l.peso * l.unitario) * l.descontoPercentual / cem;
        peso = peso + l.peso;
        quantidade = quantidade + l.quantidade;
        if (l.inss > zero) inss = inss + l.total * l.inss / cem;
        if (l.irrf > zero) irrf = irrf + l.total * l.irrf / cem;
        if (l.iss > zero) iss = iss + l.total * l.iss / cem;
        ipi = ipi + (l.ipi <= zero ? l.ipiValor : l.ipi / cem * (kg ? l.peso : l.quantidade) * l.unitario);
        st = st + l.icmsSt;
    }
    Saida s;
    s.totalProdutos = produtos > zero ? produtos : e.totalProdutosDigitado;
    s.valorIpi = ipi < zero ? e.valorIpiNota : ipi;
    Decimal total = irrf > Decimal::parse(QStringLiteral("10.00")) ? s.totalProdutos + ipi - irrf - inss - desconto
                                                                   : s.valorIpi + s.totalProdutos - inss - desconto;
    if (e.incideIss) total = total - iss;
    if (st > zero) total = total + st;
    if (e.despesas > zero) total = total + e.despesas;
    s.valorTotal = total < zero ? zero : total;
    if (desconto > zero) s.desconto = desconto;
    s.peso = peso;
    s.quantidade = quantidade;
    s.icmsSt = st;
    return s;
}

} // namespace zelta::totais_nota_avulsa
