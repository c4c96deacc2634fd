#include "platform/db/MarkRows.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QScopeGuard>
#include <vector>

namespace zelta::db {

namespace {

// The lists being marked, with how deep (a post's event may mark another list).
QHash<const DataSet*, int>& emMarcacao() {
    static QHash<const DataSet*, int> listas;
    return listas;
}

bool tickIsOn(const Field& tick, const QVariant& on) {
    if (tick.isNull()) return false;
    // A numeric tick may come back as 1.0 or "1": compared as the number it is.
    bool numeric = false;
    const double number = on.toDouble(&numeric);
    if (numeric && on.typeId() != QMetaType::QString) return tick.asFloat() == number;
    return tick.asString() == on.toString();
}

int marca(DataSet& list, const QString& fieldName, Mark mark, const QList<int>* rows, const QVariant& on,
          const QVariant& off) {
    if (!list.active()) return 0;
    list.checkBrowseMode();
    if (list.isEmpty()) return 0;
    Field& tick = list.fieldByName(fieldName);
    // Each post with the grid live would redraw it, and each walks every row:
    // a month's list would take minutes. Positions are taken first, so a post
    // that moves or hides a row under a filter cannot make the walk skip one;
    // a row still where it was is reached without a search.
    if (!rows) list.fetchAll();
    struct Alvo {
        int linha;
        Bookmark marca;
    };
    std::vector<Alvo> alvo;
    const int total = list.rowCount();
    if (!rows) {
        alvo.reserve(size_t(total));
        for (int r = 0; r < total; ++r) alvo.push_back({r, list.bookmarkAt(r)});
    } else {
        alvo.reserve(size_t(rows->size()));
        for (int r : *rows)
            if (r >= 0 && r < total) alvo.push_back({r, list.bookmarkAt(r)});
    }
    const Bookmark antes = list.bookmark();
    list.disableControls();
    ++emMarcacao()[&list];
    const auto fim = qScopeGuard([&] {
        if (--emMarcacao()[&list] == 0) emMarcacao().remove(&list);
        if (list.state() == State::Edit || list.state() == State::Insert) list.cancel();
        if (list.bookmarkValid(antes)) list.gotoBookmark(antes);
        list.enableControls();
    });
    int mudou = 0;
    for (const Alvo& a : alvo) {
        // The row is where it was unless a post before moved or hid it.
        if (a.linha < list.rowCount() && list.bookmarkAt(a.linha) == a.marca)
            list.setRecNo(a.linha + 1);
        else if (list.bookmarkValid(a.marca))
            list.gotoBookmark(a.marca);
        else
            continue;
        const bool ligado = tickIsOn(tick, on);
        const bool desligado = tickIsOn(tick, off);
        const bool quer = mark == Mark::On ? true : mark == Mark::Off ? false : !ligado;
        if (quer ? ligado : desligado) continue;
        list.edit();
        tick.setValue(quer ? on : off);
        list.post();
        ++mudou;
    }
    return mudou;
}

} // namespace

int markRows(DataSet& list, const QString& fieldName, Mark mark, const QVariant& on, const QVariant& off) {
    return marca(list, fieldName, mark, nullptr, on, off);
}

int markRows(DataSet& list, const QString& fieldName, Mark mark, const QList<int>& rows, const QVariant& on,
             const QVariant& off) {
    return marca(list, fieldName, mark, &rows, on, off);
}

bool markingRows(const DataSet& list) { return emMarcacao().contains(&list); }

} // namespace zelta::db
