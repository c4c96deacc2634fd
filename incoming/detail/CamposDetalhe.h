#pragma once
#include "platform/db/DataSource.h"
#include "platform/ui/DataControls.h"

namespace zelta::detalhe_entrada {

// A bound edit or text of the detail window, named as the window's code knows it.
inline ui::DBEdit* novoEdit(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
}

inline ui::DBText* novoTexto(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), pai);
    t->setDataSource(fonte);
    t->setDataField(QString::fromLatin1(campo));
    return t;
}

} // namespace zelta::detalhe_entrada
