#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zelta::db {
class DataSet;
}

namespace zelta::bem_item {

// The first asset an incoming item made (the one its initial code names), as
// the item window read it: its key and the columns the item's save rewrites.
// Both item windows keep one, read when the item shows and again after they
// write the asset themselves.
struct BemLido {
    QVariant id; // null: the item has no asset of that code
    QVariantMap colunas;
};

// Reads the asset of `empresa` with code `codigo`.
BemLido le(const QVariant& empresa, const QVariant& codigo, const QString& databaseName);

// Rewrites the asset `lido` names from the item's fields, stating in the WHERE
// each column it sets with the value read, and counts it: another session's
// change to one of them since (the description, the category...) throws
// UpdateSQL::kRegistroAlterado, the asset's removal kRegistroExcluido. The
// accumulated depreciation is written (and stated) only when the clerk changed
// it in the item: the depreciation run keeps it otherwise. On success `lido`
// holds what was written. Nothing is done when `lido` names no asset.
void grava(BemLido& lido, const db::DataSet& item, const QString& databaseName);

} // namespace zelta::bem_item
