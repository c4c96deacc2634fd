#pragma once
// What goes with an incoming note or with its items when they are deleted:
// the items' lots, asset and addition rows, the note's automatic taxation and
// cost lines, its own unpaid titles and its links. Each routine runs on the
// caller's transaction, so a failure leaves everything in place.
#include <QList>
#include <QString>
#include <QVariant>

namespace zelta::entrada {

// Deletes the items and what hangs on them (their material's reception
// adjustment on the note with the last item of that material); once the note
// has no item left, its automatic taxation rows, automatic cost lines and item
// cost objects go too (the clerk's own rows stay).
void ExcluiItensNota(const QString& base, const QVariant& nota, const QList<QVariant>& itens);

// The reason a note may not be deleted, in the clerk's words; empty when it
// may: a delivered purchase order, or a title of the note already paid, in
// an electronic payment or approved.
QString MotivoNaoExcluiNota(const QString& base, const QVariant& nota);

// Deletes everything that hangs on the note, the note row excepted: items and
// their rows, taxation, costs, divergences, attachments, invoices, its unpaid
// titles with their cost lines and attachments, and the links of other titles
// (advances) to it.
void ExcluiDependentesNota(const QString& base, const QVariant& nota);

} // namespace zelta::entrada
