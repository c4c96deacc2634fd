#pragma once
// Rules of an outgoing item's taxation that need neither a window nor the
// database, shared by every family that bills outgoing items.
#include "platform/core/Decimal.h"

#include <QString>
#include <optional>

namespace zelta::tributacao_item_saida {

// The situation code is one of the monophasic ones ("002", "015", "053", "061").
bool CodigoMonofasico(const QString& codigo);

// The refusal of a nature of operation for the company's and the participant's
// states (empty: accepted); `validaCfop` turns the state checks on.
QString RecusaNatureza(const QString& tipoNatureza, const QString& ufEmpresa, const QString& ufParticipante,
                       bool validaCfop);

// The part of a DIFAL base "por dentro" that is not its own tax:
// 1 - (internal rate + poverty fund) / 100, the fund left out when the two
// reach 100 %. Empty when even the internal rate leaves nothing (100 % or
// more): no base can contain all of itself as tax.
std::optional<core::Decimal> ParteSemImpostoDifal(const core::Decimal& aliquotaInterna, const core::Decimal& fundo);

} // namespace zelta::tributacao_item_saida
