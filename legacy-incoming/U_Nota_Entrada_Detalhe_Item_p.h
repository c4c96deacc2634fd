#pragma once
// Small helpers the item form's units share: the row's state and values,
// and an edit bound to a field.
#include "platform/db/DataSet.h"
#include "platform/db/Values.h"
#include "platform/ui/DataControls.h"

namespace zelta::item_antigo {

inline bool emEdicao(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

inline QVariant valorDe(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

inline core::Decimal decimalDe(db::DataSet& ds, const char* campo) { return db::values::toDecimal(valorDe(ds, campo)); }

inline ui::DBEdit* editDe(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
}

} // namespace zelta::item_antigo
