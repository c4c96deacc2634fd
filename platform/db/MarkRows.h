#pragma once
// "Selecionar Todos", "Desmarcar Todos" and "Inverter Seleção" of a list:
// one pass over the rows with the controls held.
#include <QList>
#include <QString>
#include <QVariant>

namespace zelta::db {

class DataSet;

enum class Mark { On, Off, Invert };

// The buttons' usual codes: 1 ticks, 0 clears, -1 inverts.
inline Mark markOf(int mode) { return mode < 0 ? Mark::Invert : mode == 0 ? Mark::Off : Mark::On; }

// Sets the tick `fieldName` of every row (or of `rows`, the grid's rows in
// the order shown) to `on`, `off` or the other of the two, with the
// controls held, editing and posting only the rows whose tick changes (each
// post runs its events). The current row is kept. Answers how many rows
// changed. Per-post work that a whole list needs once (a commit, a recount)
// waits for the end while markingRows().
int markRows(DataSet& list, const QString& fieldName, Mark mark, const QVariant& on = 1, const QVariant& off = 0);
int markRows(DataSet& list, const QString& fieldName, Mark mark, const QList<int>& rows, const QVariant& on = 1,
             const QVariant& off = 0);
bool markingRows(const DataSet& list);

} // namespace zelta::db
