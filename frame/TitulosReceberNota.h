#pragma once
// The receivable titles of an outgoing invoice leave with it only while nothing
// was received on them, on every road that deletes them.
#include <QString>
#include <QVariant>

namespace zelta {

// Inside the caller's transaction, before the receivable titles of outgoing
// invoice `nota` are deleted: throws "A nota fiscal <numero> possui título a
// receber baixado." while one of them (linked to the invoice or carrying its
// key) has anything received, as undoing the billing refuses, so no receipt
// is left over a deleted title. The deletion itself carries "VALOR_RECEBIDO_TODOS(...)
// = 0" and is checked again after, so a receipt recorded in between keeps its title.
void RecusaTitulosRecebidosNota(const QVariant& nota, const QString& numero);

} // namespace zelta
