#include "fiscalnotes/RegrasItemDevolucao.h"

#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"

namespace zelta::regras_item_devolucao {

using core::Decimal;

namespace {
Decimal arredonda(const Decimal& v) { return item::RedondaValores(v, 2); }
} // namespace

void CalculaDifalDevolucao(DifalDevolucao& d, const QString& banco) {
    const Decimal zero;
    // Share and fund defaults come first, whatever follows.
    d.partilhaUsada = d.partilha && *d.partilha > zero ? *d.partilha : Decimal(100);
    d.pobrezaUsada = d.pobreza && *d.pobreza > zero ? *d.pobreza : zero;
    const Decimal G = d.baseIcms, I = d.aliquotaInterestadual, D = d.aliquotaDestino, P = d.partilhaUsada,
                  F = d.pobrezaUsada, R = d.reducaoDestino;
    const auto zera = [&d, zero] {
        d.valorInicio = zero;
        d.valorDestino = zero;
        d.valorPobreza = zero;
    };
    if (D <= zero || I <= zero || P <= zero) {
        zera();
        return;
    }
    if (d.valorMercadoria <= zero) return;
    // A double base grossed up by a rate of 100 % or more has no value: refused, the values zeroed.
    if (d.forma != QLatin1String("U") && (R > zero || F > zero)) {
        Decimal L = (D + F) / 100;
        if (L >= Decimal(1) && D < Decimal(100)) L = D / 100;
        if (Decimal(1) - L <= zero) {
            d.baseDuplaImpossivel = true;
            zera();
            return;
        }
    }
    const Decimal dif = item::CalcularDiferencialAliquota(I.toVariant(), D.toVariant(), banco);
    const item::TDifal difal = item::CalcularDifal(d.forma, G, dif, I, D, false, zero, banco);
    const item::TPartilhaDifal p = item::CalculaPartilha(d.forma, G, D, I, P, R, F, difal);
    d.baseDestino = p.baseDestino;
    d.valorInicio = p.valorInicio;
    d.valorDestino = p.valorDestino;
    // On a single base the fund is taken on the destination's base as the server gave it.
    d.valorPobreza = d.forma == QLatin1String("U") && F > zero ? arredonda(F / 100 * p.baseDestino) : p.valorPobreza;
}

std::optional<Decimal> PercentualDevolvido(const Decimal& quantidadeEntrada, const Decimal& quantidadeDevolvida,
                                           const Decimal& ipiDevolvido) {
    const Decimal zero;
    if (quantidadeEntrada <= zero || quantidadeDevolvida <= zero || ipiDevolvido <= zero) return std::nullopt;
    return arredonda(quantidadeDevolvida / quantidadeEntrada * 100);
}

PisCofinsLiminar BasesPisCofinsLiminar(const Decimal& baseIcms, const Decimal& icmsDestacado,
                                       const Decimal& valorPobreza, const DeducoesLiminar& deduz,
                                       const Decimal& aliquotaPis, const Decimal& aliquotaCofins) {
    const item::TBasesPisCofins b = item::BasesPisCofinsLiminar(
        baseIcms, icmsDestacado, valorPobreza, {deduz.icmsPis, deduz.icmsCofins, deduz.pobrezaPis, deduz.pobrezaCofins});
    PisCofinsLiminar r{b.pis, b.cofins, std::nullopt, std::nullopt};
    const Decimal zero;
    if (r.basePis > zero && aliquotaPis > zero) r.valorPis = r.basePis * aliquotaPis / 100;
    if (r.baseCofins > zero && aliquotaCofins > zero) r.valorCofins = r.baseCofins * aliquotaCofins / 100;
    return r;
}

} // namespace zelta::regras_item_devolucao
