#pragma once
#include <QString>
#include <QVariant>

namespace zelta::detalhe_entrada {

// The component products of each composite material of the note (parameter
// p_sequencial_nota), one row per product and the material it goes under
// (CODIGO_MATERIAL_PAI): what the physical reception of products and of
// materials, the re-invoiced orders of the note's bulletins, the return lots,
// the closed complement notes, the returns issued on the note and its stock
// adjustments moved of it, in pieces and, for products weighed in kg, kilograms.
QString SqlRecepcaoFisicaComponentes();

// Whether an item of the note is a composite material: a product received
// through its composition, or one that has a composition.
bool ExistemItensCompostos(const QVariant& nota, const QString& banco);

} // namespace zelta::detalhe_entrada
