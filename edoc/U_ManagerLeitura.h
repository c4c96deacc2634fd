#pragma once
#include <QList>
#include <QString>

namespace zelta::db {
class Query;
}

// Readers of the manager service's status replies ("NAME=value|NAME=value...")
// and of a manager window's grid selection, shared by the document pages.
namespace zelta::manager {

// The text after the first `marca` (skipping `salto` more characters); empty
// when `marca` is missing.
QString depoisDe(const QString& texto, const QString& marca, int salto = 0);
// The text before the first `marca`; all of it when `marca` is missing.
QString antesDe(const QString& texto, const QString& marca);
// A status field as shown: its "|" and ";" separators blanked, trimmed.
QString limpaStatus(QString texto);

// A selected document: its id, access key (trimmed) and number.
struct ItemSelecao {
    double id = 0;
    QString chave, numero;
    bool operator==(const ItemSelecao& o) const { return id == o.id; }
};
// Every row of the selection, in its order, with the id and number read from
// the columns the document's table names them; none when it is closed.
QList<ItemSelecao> itensSelecao(db::Query& selecao, const char* campoId, const char* campoNumero);

} // namespace zelta::manager
