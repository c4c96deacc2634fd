#pragma once
// Small helpers the item form's units share: the row's state and values,
// and an edit bound to a field.
#include "frame/C_PesquisaGlobal2.h"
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

// The assets not written off, by description, for the searches of an asset code.
inline const char* const kSqlBensNaoBaixados = "SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_BEM \"Código\" "
                                              "FROM ZELTA_FIS.BEM WHERE DATA_BAIXA IS NULL ORDER BY DESCRICAO";

// The search dialog the item form's lookups share, made on first use.
inline TF_PesquisaGlobal2& pesquisa() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return *F_PesquisaGlobal2;
}

// A lookup's search: the chosen row's column `resultado` goes into `campo`
// of the row being edited; false (nothing written) when the clerk cancels
// or the row is not being edited.
inline bool escolheNaPesquisa(db::DataSet& ds, const char* campo, const QString& sql,
                              const QList<std::pair<QString, QVariant>>& binds, int resultado, int padrao) {
    const QVariant escolhido = pesquisa().Open(sql, binds, resultado, padrao, 1, pgWordSearch);
    if (escolhido.isNull() || !emEdicao(ds)) return false;
    ds.fieldByName(QString::fromLatin1(campo)).setValue(escolhido);
    return true;
}

} // namespace zelta::item_antigo
