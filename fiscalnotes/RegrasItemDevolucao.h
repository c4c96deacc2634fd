#pragma once
#include "platform/core/Decimal.h"

#include <QString>
#include <optional>

// What the return-items form of an outgoing note computes on one returned
// item: its DIFAL by the incoming-invoice DIFAL rules, the share of the goods
// returned against the incoming note, and the PIS/COFINS bases of a supplier
// whose court injunction takes the highlighted ICMS out of them.
namespace zelta::regras_item_devolucao {

// The DIFAL of a returned item. Rates are percentages; the share and the fund
// may be null (they then default to 100 and 0).
struct DifalDevolucao {
    // Inputs.
    QString forma;                         // the calculation form: "U" single base, anything else double base
    core::Decimal baseIcms;                // BASE_CALCULO_ICMS (G)
    core::Decimal aliquotaInterestadual;   // DIFAL_ALIQUOTA_INTERESTADUAL (I)
    core::Decimal aliquotaDestino;         // DIFAL_ALIQUOTA_ICMS_DESTINO (D)
    std::optional<core::Decimal> partilha; // DIFAL_PERCENTUAL_PARTILHA (P)
    std::optional<core::Decimal> pobreza;  // DIFAL_PERCENTUAL_POBREZA (F)
    core::Decimal reducaoDestino;          // DIFAL_ALIQUOTA_REDUCAO_DESTINO (R)
    core::Decimal valorMercadoria;         // VALOR_MERCADORIA
    // Outputs: what to write back. Unset values are left as the item has them.
    core::Decimal partilhaUsada, pobrezaUsada;
    std::optional<core::Decimal> baseDestino, valorInicio, valorDestino, valorPobreza;
    bool baseDuplaImpossivel = false; // refused: the destination rate and the fund reach 100 % or more
};
// Works the DIFAL out in place; the base and value of the form come from the
// database `banco` (the incoming items' server functions).
// A refusal is told by `baseDuplaImpossivel`, whose message is the billed
// items' (tributacao_item_saida::kMensagemBaseDuplaImpossivel).
void CalculaDifalDevolucao(DifalDevolucao& d, const QString& banco);

// The percentage of the goods returned: the returned quantity against the
// incoming note's quantity, two places; nothing while any of the three is 0 or less.
std::optional<core::Decimal> PercentualDevolvido(const core::Decimal& quantidadeEntrada,
                                                 const core::Decimal& quantidadeDevolvida,
                                                 const core::Decimal& ipiDevolvido);

// The PIS/COFINS bases of an injunction supplier's item and the values they
// give (unset: a base or rate of 0 leaves the value as it is).
struct PisCofinsLiminar {
    core::Decimal basePis, baseCofins;
    std::optional<core::Decimal> valorPis, valorCofins;
};
struct DeducoesLiminar {
    bool icmsPis = false, icmsCofins = false, pobrezaPis = false, pobrezaCofins = false;
};
PisCofinsLiminar BasesPisCofinsLiminar(const core::Decimal& baseIcms, const core::Decimal& icmsDestacado,
                                       const core::Decimal& valorPobreza, const DeducoesLiminar& deduz,
                                       const core::Decimal& aliquotaPis, const core::Decimal& aliquotaCofins);

} // namespace zelta::regras_item_devolucao
