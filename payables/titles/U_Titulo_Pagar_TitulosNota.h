#pragma once
// How much of an incoming note its payable titles cover, and the refusal
// every write of a note's titles runs inside its own transaction.
#include "platform/core/Decimal.h"

#include <QString>
#include <QVariant>

namespace zelta::titulos_pagar {

// What a note's payable titles cover as stored now: the titles linked to it
// (advances and others) and its own titles, a withheld tax's title left out.
core::Decimal ValorTitulosDaNota(const QVariant& nota, const QString& banco);

// Inside the transaction that writes titles of the note (a title saved in the
// payables window, the carrier's instalments, an advance linked to it):
// raises the clerk's message, so the transaction is undone, when the note's
// titles, those just written and those another clerk stored meanwhile, add
// up to more than the note's total as stored. A null note, or a note without
// a total, is not measured.
void RecusaTitulosAcimaDaNota(const QVariant& nota, const QString& banco);

} // namespace zelta::titulos_pagar
