#pragma once
// What the header-lookup units of the earlier incoming note share: the
// data-aware controls they add, the search they open and the refusal of an exit.
#include "platform/core/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QVariant>

namespace zelta::notaentradaantiga {

inline bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

inline ui::DBEdit* editDe(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
}

inline ui::DBText* textoDe(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), pai);
    t->setDataSource(fonte);
    t->setDataField(QString::fromLatin1(campo));
    return t;
}

// Stops an exit after its message, with the focus back on its edit.
[[noreturn]] inline void recusa(QWidget* edit, const QString& texto, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (edit && edit->isVisible() && edit->isEnabled()) edit->setFocus();
    throw Abort();
}

// The global search over `sql`: column `resultado` of the chosen row, or null when cancelled.
QVariant pesquisa(const char* sql, int resultado, bool palavra);

} // namespace zelta::notaentradaantiga
