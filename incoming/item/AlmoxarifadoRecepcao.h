#pragma once
// The check, shared by both families' item forms, that the physical
// reception of an incoming note took the item's material into the item's
// warehouse.
#include <QString>
#include <QVariant>

namespace zelta::item {

// What the check reads of the note and its item.
struct ItemRecepcao {
    QVariant empresa, nota, serie, fornecedor;  // of the note (its number, series and supplier's code)
    QVariant material, almoxarifado;            // of the item
};

// Passes when the item has no material, when the note's reception (same
// company, number, series and the supplier's entity) took none of the
// material, or when it took some into the item's warehouse. Otherwise shows
// the divergence error, naming the item's warehouse as the form shows it
// (`almoxarifado` - `nomeAlmoxarifado`) and the reception's, and aborts.
void ValidaAlmoxarifadoRecepcao(const QString& banco, const ItemRecepcao& item, const QString& almoxarifado,
                                const QString& nomeAlmoxarifado);

} // namespace zelta::item
