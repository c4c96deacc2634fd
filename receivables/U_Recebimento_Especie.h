#pragma once
#include <QList>
#include <QString>

namespace zelta {

// The settlement kind against the collection species of exactly the titles
// being settled (the selected rows, or the one current row): the refusal
// naming the titles whose species the kind may not settle, empty when all
// may be settled. The titles go through key 1 of the selection list.
QString VerificaEspecieTipoBaixa(int tipoBaixa, const QList<qint64>& titulos);

} // namespace zelta
