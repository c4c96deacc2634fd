#pragma once
#include "platform/core/Decimal.h"

#include <QList>
#include <QString>

namespace zelta {

// The refusal of a CFOP for a note's states ("" when it may be used). The
// state rules apply only to notes that are not freight notes of companies
// outside country 5860: in-state notes need an in-state CFOP ("DE"), notes
// from abroad ("EX") an import/export one ("EI"), the others an out-of-state
// one ("FE").
QString RecusaCfop(const QString& ufEmpresa, const QString& ufParceiro, const QString& tipoNatureza, bool frete, int paisEmpresa);

// Rounds to cents, halves to even (the server's rounding of an other-tax base).
core::Decimal ArredondaCentavosPar(const core::Decimal& valor);

// Splits what is owed (the remainder less the retained taxes) by the
// instalments' percentages: each share rounded to cents, halves to even as
// the system rounds, the last one takes the rounding difference, so the
// shares add up to what is owed.
QList<core::Decimal> DivideParcelas(const core::Decimal& restante, const core::Decimal& retido,
                                    const QList<core::Decimal>& percentuais);

} // namespace zelta
