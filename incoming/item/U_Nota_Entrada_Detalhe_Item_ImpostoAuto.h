#pragma once
#include "platform/db/DataSet.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

// Automatic entry-tax mode of an incoming item: whether the entry-tax rules
// fill the item's taxes (and lock them), and the clearing of the tax fields
// when the rules cannot all be found.
namespace zelta::item {

// The mode applies to a note of that category and entry date: never for a
// return category (DEVOLUCAO not 0; a category without a row counts as a
// purchase), and otherwise when the automatic rules are switched on and the
// entry day is not before their start day (time of day ignored). `inicio`
// receives the rules' start day when they are on. Database errors reach the caller.
bool VerificaImpostoEntradaAutomatico(const QVariant& categoria, const QVariant& dataEntrada, QDate* inicio = nullptr);

// The tax fields the rules fill, in the order the item form lists them.
const QStringList& CamposTributacao();
// The descriptions that go with them.
const QStringList& DescricoesTributacao();

// Clears the tax fields and their descriptions in the item row (a column the
// row lacks is skipped). The stock-credit flags are left as they are.
void LimpaCamposTributacao(db::DataSet& item);

} // namespace zelta::item
