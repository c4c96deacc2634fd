/*
 * Shows the rows of a dataset in a tree view, flat, grouped by one column or with a nested table
 * under a row, and keeps the view's current row and the dataset's current row the same in both
 * directions. Dataset notifications reach DataGridModel, which rebuilds its list of dataset row
 * numbers and has DataGrid put back expansion, selection and current row, since a model reset
 * drops them. Clicks and typed text travel the other way, through DataGrid and CellDelegate to the
 * model and into the dataset. Two facts hold throughout: a display position is not a dataset row
 * number, and a cell's value is read inside atRow, which points the fields at that row. GridBar
 * paints bands and totals in step with the columns, and DBNavigator is a separate row of buttons
 * driven by the same kind of dataset link.
 */
#include "platform/ui/DataGrid.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/LongNumbers.h"
#include "platform/db/Values.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/NumberText.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zelta::ui {

namespace {

// Decides which columns align right by default, take a numeric display format, sum as decimals and
// have their keys compared as numbers. It judges the field's declared type; compareValues judges
// the values themselves through db::values instead.
bool isNumeric(db::FieldType type) {
    return type == db::FieldType::Integer || type == db::FieldType::Float || type == db::FieldType::Money;
}

// Flat rows and group headings both carry this id, so a test for a heading must also ask whether
// the grid is grouped, as isGroupItem does.
constexpr quintptr kGroupNode = 0;  // internal id of top-level items
// A master or detail key as its exact text: a number by its decimal with no
// zero after its last digit (1.50 and 1.5 are one key), so keys that differ
// only past a double's 15 digits stay apart; a text that reads as a number
// matches that number, any other text only itself. Empty for null.
QString exactKey(const db::Field& f) {
    // The empty result stands for no key at all: detailRows gives no rows for it, and
    // refreshDetail leaves null detail keys out of its index, so null does not match null.
    if (f.isNull()) return QString();
    const auto canonical = [](const core::Decimal& d) {
        QString text = d.toString();
        // Zeros are cut only after a decimal point, otherwise 100 would shrink to 1. "1.50"
        // becomes "1.5"; "2.00" loses both zeros, giving "2.", and then the point, giving "2".
        if (text.contains(u'.')) {
            while (text.endsWith(u'0')) text.chop(1);
            if (text.endsWith(u'.')) text.chop(1);
        }
        // "-0.00" has been cut down to "-0" by now; without this it would be a different key from
        // "0".
        return text == u"-0" ? QStringLiteral("0") : text;
    };
    if (isNumeric(f.dataType())) return canonical(f.asDecimal());
    // Text keys go through the same canonical form, so a detail key stored as the text " 1.50 "
    // meets a master number 1.5. Text that does not parse is compared trimmed but otherwise as it
    // stands, upper and lower case included.
    const QString text = f.asString().trimmed();
    if (const auto d = core::Decimal::tryParse(text)) return canonical(*d);
    return text;
}

// Internal id of a row's nested detail item: the flag and the row's display position.
constexpr quintptr kDetailNode = quintptr(1) << (sizeof(quintptr) * 8 - 2);

} // namespace

// ---- the model ---------------------------------------------------------------

// Rows of the dataset as the view sees them: those the grid's own column
// filters let through, in the grid's own sort order (dataset order when it
// sorts nothing), flat or under one group item per distinct value of the group
// column. Internal id 0 marks a top-level item; a row under group g carries g + 1.
class DataGridModel : public QAbstractItemModel, public db::DataLink {
public:
    // The grid is the model's QObject parent, so the model is deleted by the grid's base
    // destructor, after the grid's own members are gone. DataGrid's destructor cuts the dataset
    // link first for that reason.
    explicit DataGridModel(DataGrid* grid) : QAbstractItemModel(grid), grid_(grid) {}

    // One heading and the rows under it. The label is the display text shared by the rows, and the
    // rows are dataset row numbers in display order. Its position in groups_ is the g encoded in
    // the internal ids of its rows.
    struct Group {
        QString label;
        QList<int> rows;
    };

    // Null while the link is inactive, so the model reports no rows then. Methods that dereference
    // it without a test, such as shownRows, rely on a caller that has tested it.
    db::DataSet* ds() const { return active() ? dataSet() : nullptr; }
    // A group column whose field cannot be found, because the dataset is closed or lacks the
    // field, counts as no grouping, and the rows are laid out flat.
    bool grouped() const { return grid_->groupColumn_ && grid_->groupColumn_->field(); }
    // Grouping takes precedence over the detail level. The two arrangements read an item's
    // internal id differently, so they cannot be in force together.
    bool nested() const { return grid_->detail_ && !grouped(); }
    // The flag is the second highest bit, bit 62 with a 64-bit quintptr. Group ids are g + 1 and
    // stay far below it, so one bit test tells a detail item from a grouped row.
    static bool isDetailItem(const QModelIndex& index) { return index.isValid() && (index.internalId() & kDetailNode); }

    // The grid's own sorting and column filters judge every row: a dataset
    // read on demand reads the rest first.
    bool judgesEveryRow() const {
        // Sort marks count only while the grid does the sorting itself. With gridSorting_ off they
        // are just indicators in the header, the rows keep dataset order, and reading on demand
        // can go on page by page.
        if (grid_->gridSorting_ && !grid_->sortedColumns().isEmpty()) return true;
        for (GridColumn* c : grid_->columns_)
            if (!c->filterValues().isEmpty()) return true;
        // Grouping needs all rows too: a later page could bring new groups or raise the count
        // shown in a heading.
        return grouped();
    }
    // `quiet`: the caller rebuilds afterwards, so the rows are not added one page at a time.
    void readRest(bool quiet) {
        // The fetching_ test stops a nested call while a quiet read is under way, because the
        // dataset reports the rows it reads back to this model during fetchAll.
        if (!ds() || !ds()->canFetchMore() || fetching_) return;
        // With quiet false the flag stays down, so rowsAppended adds the rows to the view as they
        // arrive. That is what summaryValue needs, since no rebuild follows there.
        fetching_ = quiet;
        const auto done = qScopeGuard([this] { fetching_ = false; });
        runGuarded(grid_, [this] { ds()->fetchAll(); });
    }

    // Recomputes rows_, groups_ and positions_ from scratch. The reset makes the view forget
    // selection, expansion and current item, so callers restore them afterwards, as
    // resetKeepingSelection and columnsChanged do.
    void rebuild() {
        // Reading comes before beginResetModel, so the rows are complete when they are judged and
        // no dataset notification falls inside the reset.
        if (judgesEveryRow()) readRest(true);
        beginResetModel();
        groups_.clear();
        rows_.clear();
        positions_.clear();
        if (ds()) {
            rows_ = shownRows();
            // Grouping reorders rows_, so positions_ must be filled after it. With rows_ = [4, 2,
            // 7], positions_ maps 4 to 0, 2 to 1 and 7 to 2.
            if (grouped()) groupRows();
            for (int i = 0; i < rows_.size(); ++i) positions_.insert(rows_[i], i);
        }
        endResetModel();
    }

    // A row is shown when every filtered column shows one of its chosen texts.
    // A row being inserted is always shown, at the end until it is posted.
    QList<int> shownRows() const {
        db::DataSet& set = *ds();
        // -1 matches no row, so outside the Insert state the loop below leaves nothing out.
        const int inserting = set.state() == db::State::Insert ? set.currentRow() : -1;
        QList<GridColumn*> filtered;
        // A filter on a column without a field is left aside. Its display text would be empty for
        // every row, which would empty the grid for a column that cannot be judged.
        for (GridColumn* c : grid_->columns_)
            if (!c->filterValues().isEmpty() && c->field()) filtered << c;
        QList<int> rows;
        for (int row = 0; row < set.rowCount(); ++row) {
            if (row == inserting) continue;
            bool shown = true;
            // Filters compare the displayed text, not the stored value, so an amount is matched in
            // its formatted form. Columns combine with "and", the texts chosen in one column with
            // "or".
            for (GridColumn* c : filtered) shown = shown && c->filterValues().contains(grid_->displayText(row, c));
            if (shown) rows << row;
        }
        // The row being inserted joins after the sort, otherwise it would jump to the place of its
        // still incomplete values.
        sortRows(rows);
        if (inserting >= 0) rows << inserting;
        return rows;
    }

    // Orders dataset row numbers by the sorted columns, the first one in the sequence deciding and
    // the later ones breaking ties. It changes nothing when the grid does not sort or no sorted
    // column has a field.
    void sortRows(QList<int>& rows) const {
        if (!grid_->gridSorting_) return;
        QList<GridColumn*> keys;
        for (GridColumn* c : grid_->sortedColumns())
            if (c->field()) keys << c;
        if (keys.isEmpty()) return;
        // Each row's sort values are read once.
        QHash<int, QVariantList> values;
        // Reading a value means pointing the dataset at its row. Doing that once per row here
        // spares the comparisons below from doing it again each time.
        for (int row : rows)
            values.insert(row, ds()->atRow(row, [&] {
                QVariantList v;
                for (GridColumn* c : keys) v << c->field()->value();
                return v;
            }));
        // The stable sort leaves rows with equal keys in dataset order. Every row has its entry in
        // values by now, so the two look-ups add nothing to the hash and the first reference stays
        // valid during the second.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const QVariantList& va = values[a];
            const QVariantList& vb = values[b];
            for (int k = 0; k < keys.size(); ++k) {
                const int order = compareValues(va[k], vb[k]);
                // Descending tests order > 0 rather than negating the ascending answer: equal rows
                // must compare false both ways for the sort to be well defined. Nulls, first in
                // ascending order, therefore come last in descending order.
                if (order != 0) return keys[k]->sortOrder() == Qt::DescendingOrder ? order > 0 : order < 0;
            }
            return false;
        });
    }

    // Nulls first; texts as the clerk's language orders them; numbers and dates
    // by value, a long number (an exact decimal) by every digit.
    static int compareValues(const QVariant& a, const QVariant& b) {
        // A null against a value gives 0 - 1 = -1, a value against a null gives 1 - 0 = 1, and two
        // nulls give 0.
        if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return QString::localeAwareCompare(a.toString(), b.toString());
        if (db::values::isNumeric(db::values::typeOf(a)) && db::values::isNumeric(db::values::typeOf(b)))
            return db::values::compare(a, b, false);
        // Dates and other types that QVariant can order end here. Pairs it calls unordered, such
        // as values of unrelated types, fall through to a comparison of their texts, so the sort
        // still gets an answer.
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order == QPartialOrdering::Less) return -1;
        if (order == QPartialOrdering::Greater) return 1;
        if (order == QPartialOrdering::Equivalent) return 0;
        return QString::localeAwareCompare(a.toString(), b.toString());
    }

    // Splits rows_ by the group column's display text and then joins the groups again in label
    // order. Rows 0, 1, 2 showing B, A, B give B:[0, 2] and A:[1]; after sorting, rows_ is [1, 0,
    // 2]. The caller has checked grouped(), so the column is not null.
    void groupRows() {
        GridColumn* column = grid_->groupColumn_;
        // Maps a text to its index in groups_. The indexes hold only until groups_ is sorted
        // below; the map is not used after that.
        QMap<QString, int> byText;
        for (int row : rows_) {
            const QString text = grid_->displayText(row, column);
            auto it = byText.constFind(text);
            if (it == byText.constEnd()) {
                it = byText.insert(text, int(groups_.size()));
                groups_.append({text, {}});
            }
            groups_[*it].rows.append(row);
        }
        std::stable_sort(groups_.begin(), groups_.end(),
                         [](const Group& a, const Group& b) { return QString::localeAwareCompare(a.label, b.label) < 0; });
        // rows_ must follow the screen from top to bottom, because displayRows hands out this
        // order. A row being inserted was last in rows_, so it ends up last in its own group.
        rows_.clear();
        for (const Group& g : groups_) rows_ << g.rows;
    }

    // The data row of an item; -1 for group items and for rows gone since the
    // last rebuild (while the dataset's controls are disabled).
    int dataRow(const QModelIndex& index) const {
        // Nested detail items have no row of this dataset either; their rows belong to the detail
        // dataset.
        if (!index.isValid() || !ds() || isDetailItem(index)) return -1;
        int row = -1;
        // Look-ups use value() with -1 as the fallback, so a position past the end of the lists is
        // answered with "no row" instead of an out-of-range access.
        if (!grouped()) row = rows_.value(index.row(), -1);
        else if (index.internalId() != kGroupNode) row = groups_.value(int(index.internalId() - 1)).rows.value(index.row(), -1);
        return row < ds()->rowCount() ? row : -1;
    }

    bool isGroupItem(const QModelIndex& index) const {
        return grouped() && index.isValid() && index.internalId() == kGroupNode;
    }

    // The reverse of dataRow. An invalid index means the row is not on display, for instance
    // because a filter hides it, and filterChanged and selectRow depend on that answer. Flat rows
    // use the hash, grouped ones are searched group by group.
    QModelIndex indexOfRow(int row, int column = 0) const {
        if (row < 0 || !ds() || row >= ds()->rowCount()) return {};
        if (!grouped()) {
            const int position = positions_.value(row, -1);
            return position >= 0 ? index(position, column) : QModelIndex();
        }
        for (int g = 0; g < groups_.size(); ++g) {
            const int i = int(groups_[g].rows.indexOf(row));
            if (i >= 0) return createIndex(i, column, quintptr(g) + 1);
        }
        return {};
    }

    // Rows past the dataset's present end are dropped: rows_ may be older than the dataset when
    // rows were removed since the last rebuild.
    QList<int> displayRows() const {
        QList<int> rows;
        if (!ds()) return rows;
        for (int row : rows_)
            if (row < ds()->rowCount()) rows << row;
        return rows;
    }

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        // Encodes the parent in the internal id. A row under group 3 carries id 4, and the detail
        // item of the row at display position 5 carries the flag combined with 5; parent() undoes
        // both.
        if (row < 0 || column < 0 || column >= columnCount()) return {};
        if (!parent.isValid()) return createIndex(row, column, kGroupNode);
        if (grouped() && parent.internalId() == kGroupNode) return createIndex(row, column, quintptr(parent.row()) + 1);
        // An expanded row has a single child, row 0, which holds the whole nested table. The
        // detail rows are not model items.
        if (nested() && parent.internalId() == kGroupNode && row == 0)
            return createIndex(0, column, kDetailNode | quintptr(parent.row()));
        return {};
    }
    // The flag must be tested before the group arithmetic, otherwise a detail id would be read as
    // an enormous group number. Parents are returned in column 0, the column under which rowCount
    // reports children.
    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid() || child.internalId() == kGroupNode) return {};
        if (isDetailItem(child)) return createIndex(int(child.internalId() & ~kDetailNode), 0, kGroupNode);
        return createIndex(int(child.internalId() - 1), 0, kGroupNode);
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        if (!ds()) return 0;
        if (!parent.isValid()) return grouped() ? int(groups_.size()) : int(rows_.size());
        if (grouped() && parent.internalId() == kGroupNode && parent.column() == 0)
            return int(groups_.value(parent.row()).rows.size());
        // A row without details reports no child, so the view offers no expander for it and
        // showDetail has nothing to build.
        if (nested() && parent.internalId() == kGroupNode && parent.column() == 0)
            return grid_->detailRows(dataRow(parent)).isEmpty() ? 0 : 1;
        return 0;
    }
    int columnCount(const QModelIndex& = {}) const override { return int(grid_->columns_.size()); }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        GridColumn* c = grid_->columns_[section];
        if (role == Qt::DisplayRole) return c->caption();
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role == Qt::DecorationRole && !c->filterValues().isEmpty()) return filterIcon();
        // The tooltip names the active filter first. A cut-off caption is offered only when the
        // column has no filter, with its line breaks turned into blanks.
        if (role == Qt::ToolTipRole && !c->filterValues().isEmpty())
            return QStringLiteral("Filtro: ") + c->filterValues().join(QStringLiteral(", "));
        if (role == Qt::ToolTipRole && !c->captionFits())
            return c->caption().replace(QLatin1Char('\n'), QLatin1Char(' '));
        return {};
    }

    // Group headings and detail items stop at the dataRow test, so they can be selected but
    // neither edited nor ticked.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (dataRow(index) < 0) return f;
        GridColumn* c = grid_->columns_.value(index.column());
        const bool editable = c && !c->readOnly() && !grid_->readOnly_ && c->field() && !c->field()->readOnly() &&
                              ds()->canModify();
        // A check-box column is made checkable instead of editable. The view then toggles it
        // directly through setData and opens no text editor over it.
        if (editable && c->isCheckBox()) f |= Qt::ItemIsUserCheckable;
        else if (editable) f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !ds()) return {};
        if (isGroupItem(index)) return groupData(index, role);
        // The table inside a detail item is a widget placed by showDetail; the model contributes
        // just the height to reserve for it, through column 0.
        if (isDetailItem(index)) {
            if (role != Qt::SizeHintRole || index.column() != 0) return {};
            return QSize(-1, detailHeight(int(grid_->detailRows(dataRow(parent(index))).size())));
        }
        const int row = dataRow(index);
        if (row < 0) return {};
        GridColumn* c = grid_->columns_.value(index.column());
        if (!c) return {};
        db::Field* f = c->field();
        if (role == Qt::TextAlignmentRole) return int(c->alignment() | Qt::AlignVCenter);
        if (role == Qt::CheckStateRole) {
            if (!c->isCheckBox() || !f) return {};
            // Any text other than the checked value shows as unticked, null included if its text
            // differs.
            const bool on = ds()->atRow(row, [&] { return f->asString() == c->valueChecked(); });
            return on ? Qt::Checked : Qt::Unchecked;
        }
        // The editor starts from the field's editing text, not from the formatted display text, so
        // thousands separators or code words do not get into what is stored.
        if (role == Qt::EditRole) return f ? ds()->atRow(row, [&] { return f->text(); }) : QString();
        // Other roles leave before drawCell, which runs the window's onDrawCell handler. That
        // handler runs once for each of the five roles asked, so it should be quick and change
        // nothing but the cell.
        if (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole &&
            role != Qt::FontRole && role != Qt::DecorationRole)
            return {};
        GridCell cell = drawCell(index, row, c);
        switch (role) {
        case Qt::DisplayRole: return c->isCheckBox() ? QVariant() : QVariant(cell.text);
        case Qt::BackgroundRole: return cell.background.isValid() ? QVariant(cell.background) : QVariant();
        case Qt::ForegroundRole: return cell.textColor.isValid() ? QVariant(cell.textColor) : QVariant();
        case Qt::FontRole: {
            // Without bold or strike-out no font is returned, and the view's own font applies.
            if (!cell.bold && !cell.strikeOut) return {};
            QFont font = grid_->styles_.font;
            font.setBold(cell.bold);
            font.setStrikeOut(cell.strikeOut);
            return font;
        }
        case Qt::DecorationRole: return cell.image.isNull() ? QVariant() : QVariant(cell.image);
        default: return {};
        }
    }

    // The nested grid's height: its titles, the rows and the sums line.
    int detailHeight(int rows) const { return (rows + 2) * detailRowHeight() + 6; }
    int detailRowHeight() const { return QFontMetrics(grid_->styles_.font).height() + 6; }

    // Fills a cell with the grid's defaults and then lets onDrawCell change it. What the handler
    // leaves in the cell is what data() returns for text, colours, font and image.
    GridCell drawCell(const QModelIndex& index, int row, GridColumn* c) const {
        GridCell cell;
        cell.row = row;
        cell.column = c;
        cell.text = grid_->displayText(row, c);
        const QItemSelectionModel* sel = grid_->view_->selectionModel();
        cell.selected = sel && sel->isSelected(index);
        cell.gridFocused = grid_->view_->hasFocus();
        // Positions count from 0, so position 1 is the second, even line. Under a group the
        // position starts again at 0, and the striping restarts with it.
        const bool even = index.row() % 2 == 1;
        cell.background = even ? grid_->styles_.contentEven : grid_->styles_.content;
        cell.textColor = grid_->styles_.contentText;
        if (grid_->onDrawCell) {
            // The handler runs inside atRow, so fields it reads give this row's values although
            // the dataset's current row is usually another.
            ds()->atRow(row, [&] { runGuarded(grid_, [&] { grid_->onDrawCell(cell); }); });
        }
        return cell;
    }

    QVariant groupData(const QModelIndex& index, int role) const {
        // Only the first column of a heading carries text; the others return just the background,
        // so the coloured strip runs across the full width.
        if (index.column() != 0) return role == Qt::BackgroundRole ? QVariant(grid_->styles_.group) : QVariant();
        const Group& g = groups_.value(index.row());
        switch (role) {
        case Qt::DisplayRole:
            // The number in brackets counts the rows of the group on display: a caption "Cidade"
            // with label "Recife" and three rows reads "Cidade : Recife (3)".
            return QStringLiteral("%1 : %2 (%3)").arg(grid_->groupColumn_->caption(), g.label).arg(g.rows.size());
        case Qt::BackgroundRole: return grid_->styles_.group;
        case Qt::ForegroundRole: return grid_->styles_.groupText;
        default: return {};
        }
    }

    // Writes a tick or a typed text into the field. Returns true only when the write was
    // completed; a refusal by the validation handler leaves done false.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const int row = dataRow(index);
        GridColumn* c = grid_->columns_.value(index.column());
        if (row < 0 || !c || !c->field() || !ds()) return false;
        bool done = false;
        runGuarded(grid_, [&] {
            db::DataSet& set = *ds();
            // Fields write to the dataset's current row, so the dataset has to stand on the edited
            // one first. It goes there by bookmark, and only when it is elsewhere, to leave a
            // pending edit of the same row alone.
            if (set.currentRow() != row) set.gotoBookmark(set.bookmarkAt(row));
            if (role == Qt::CheckStateRole && c->isCheckBox()) {
                const bool on = value.toInt() == Qt::Checked;
                // A row already in Edit or Insert state goes on in that state; edit() is called
                // just from Browse.
                if (set.state() == db::State::Browse) set.edit();
                c->field()->setAsString(on ? c->valueChecked() : c->valueUnchecked());
                // A tick is posted at once, while a typed text stays pending in the record until
                // something posts it.
                set.post();
                done = true;
            } else if (role == Qt::EditRole) {
                QString error;
                // Validation comes before edit(), so a refused text does not put the row into edit
                // state. The handler refuses by leaving a message in error.
                if (grid_->onValidateCell) grid_->onValidateCell(c, value.toString(), error);
                if (!error.isEmpty()) {
                    Dialogs::messageDlg(error, mtError, mbOK);
                    return;
                }
                if (set.state() == db::State::Browse) set.edit();
                c->field()->setText(value.toString());
                done = true;
            }
        });
        return done;
    }

    // DataLink
    void activeChanged() override { grid_->columnsChanged(); }
    // Row numbers may have changed altogether, so the arrangement is computed anew and the
    // selection is carried over by bookmark.
    void dataSetChanged() override { resetKeepingSelection(); }
    // Rows read on demand at the end of the rows shown are added as such, so
    // the clerk's place and selection stay; any other arrangement is rebuilt.
    void rowsAppended(int first, int count) override {
        // During a quiet read the rows arrive while rebuild() is about to start; adding them here
        // would announce rows to the view that the reset then replaces.
        if (fetching_) return; // rebuild() takes them
        const bool atEnd =
            !grouped() && !judgesEveryRow() && rows_.size() == first && (first == 0 || rows_.back() == first - 1);
        // Appending is possible only if the rows shown are exactly 0 to first - 1. With 50 rows
        // shown and first = 50, the last entry must be 49. The test for first == 0 comes ahead of
        // back(), which must not be called on an empty list.
        if (!atEnd) {
            resetKeepingSelection();
            return;
        }
        // Qt takes an inclusive range: first = 50 and count = 50 announce rows 50 to 99. The lists
        // must change between the begin and end calls.
        beginInsertRows(QModelIndex(), first, first + count - 1);
        for (int row = first; row < first + count; ++row) {
            // The position is the size of rows_ before the row is added, so this line has to
            // precede the append.
            positions_.insert(row, int(rows_.size()));
            rows_ << row;
        }
        endInsertRows();
        grid_->refreshBars();
    }
    // The view asks at every layout: only a screen not yet full, or one
    // scrolled to its end, reads a page more.
    bool canFetchMore(const QModelIndex& parent) const override {
        if (parent.isValid() || !ds() || !ds()->canFetchMore()) return false;
        const QAbstractItemView* v = grid_->view();
        // Estimates how many lines fit the viewport: 400 pixels with a font height of 16 give 400
        // / 16 + 1 = 26. The max() guards the division against a zero height.
        const int naTela = v->viewport()->height() / std::max(v->fontMetrics().height(), 1) + 1;
        if (rows_.size() < naTela) return true;
        const QScrollBar* barra = v->verticalScrollBar();
        // A scroll bar with nothing to scroll has both value and maximum at 0, which would look
        // like being at the end; maximum() > 0 keeps that case from reading page after page.
        return barra->maximum() > 0 && barra->value() >= barra->maximum();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (parent.isValid() || !ds() || fetching_) return;
        // Asks for at least one row even when the dataset's page size is 0. The rows come back
        // through rowsAppended, which inserts them into the model.
        runGuarded(grid_, [this] { ds()->fetchMore(std::max(ds()->fetchOnDemand(), 1)); });
    }
    void layoutChanged() override { grid_->columnsChanged(); }
    void scrolled(int) override { grid_->syncCurrentRow(); }
    // A flat row is repainted where it stands, even if its new value would sort or filter
    // differently; it moves at the next rebuild. A grouped or hidden row is rebuilt at once, since
    // the change may alter its group or whether it is shown.
    void recordChanged(db::Field*) override {
        const QModelIndex shown = ds() && !grouped() ? indexOfRow(ds()->currentRow()) : QModelIndex();
        if (shown.isValid()) {
            emit dataChanged(shown.siblingAtColumn(0), shown.siblingAtColumn(columnCount() - 1));
        } else {
            resetKeepingSelection();
        }
        grid_->refreshBars();
    }
    // Entering or leaving Insert adds or removes the row kept at the end, so a repaint would not
    // be enough.
    void stateChanged() override { resetKeepingSelection(); }

    // The order matters: the selection is read before the reset clears it, items are expanded
    // again before rows are selected, and the current row comes last. Bookmarks are kept instead
    // of row numbers, which the change may have shifted; selectRow passes over a row that is no
    // longer displayed.
    void resetKeepingSelection() {
        const QList<db::Bookmark> kept = grid_->selectedBookmarks();
        rebuild();
        grid_->restoreExpansion();
        for (const db::Bookmark& b : kept)
            if (ds()) grid_->selectRow(ds()->rowOf(b));
        grid_->syncCurrentRow();
        grid_->refreshBars();
    }

private:
    // Draws the funnel shown in the title of a filtered column. The mark is 12 pixels wide;
    // captionWidth reserves 18 for it, so a different size here needs a look there.
    static QIcon filterIcon() {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(11, 1), QPoint(7, 6), QPoint(7, 11), QPoint(5, 10), QPoint(5, 6)}));
        return QIcon(pixmap);
    }

    DataGrid* grid_;
    // Filled only while grouped; grouped rows refer to it by position, so its order must not
    // change outside a model reset.
    QList<Group> groups_;
    bool fetching_ = false;      // reading every row before a rebuild
    QList<int> rows_;            // data rows in display order
    QHash<int, int> positions_;  // data row -> display position
};

// ---- the in-place editor -----------------------------------------------------------

// Edits a cell as DBEdit edits a field: the column field's edit mask and size,
// and the text stored the same way. A value with required places of its mask
// still blank is refused (its message goes to the exception hook) and the
// editor stays open; Esc abandons it.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(grid_->objectName() + QStringLiteral("_Editor"));
        edit->setFrame(false);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        GridColumn* c = grid_->columns().value(index.column());
        db::Field* f = c ? c->field() : nullptr;
        const InputMask mask = convertEditMask(f ? f->editMask() : QString());
        // The mask goes in before the text, so Qt fits the text into the mask's places. A field
        // without a mask gives an empty one, which turns masking off.
        edit->setInputMask(mask.qtMask);
        // The size limits plain text fields without a mask: size 10 allows 10 characters. In the
        // other cases the limit is 32767, QLineEdit's own default; with a mask, the mask fixes the
        // length.
        edit->setMaxLength(f && f->dataType() == db::FieldType::String && f->size() > 0 && mask.qtMask.isEmpty()
                               ? f->size() : 32767);
        edit->setAlignment(c ? c->alignment() : Qt::AlignLeft);
        edit->setText(index.data(Qt::EditRole).toString());
        // The mask and label travel with the editor, because the event filter and accepted() get
        // the widget but no model index to find the column by.
        edit->setProperty("_zelta_mask", f ? f->editMask() : QString());
        edit->setProperty("_zelta_label", f ? f->displayLabel() : QString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* edit = static_cast<QLineEdit*>(editor);
        // Checked again here because a commit can also come from leaving the cell, not just from
        // the keys handled in eventFilter. Returning without setData leaves the field untouched.
        if (!accepted(edit)) return;
        // displayText keeps the blank places of a masked edit, which text() drops; maskedValue
        // needs all places to line the text up with the mask.
        model->setData(index, maskedValue(maskOf(edit), edit->displayText()), Qt::EditRole);
    }

    // With auto height the text is laid out in its column's width, which the
    // option does not carry while the view measures rows.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!grid_->rowAutoHeight()) return size;
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // An empty cell keeps the standard height, so a row is raised only by columns that have
        // text to wrap.
        if (opt.text.isEmpty()) return size;
        const int width = grid_->view()->header()->sectionSize(index.column());
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        // Measures the wrapped text in a rectangle of the column's inner width and practically
        // unlimited height (1 << 20 pixels). A 100 pixel column with a margin of 3 wraps at 94;
        // qMax keeps a very narrow column from giving a zero or negative width.
        const QRect text = QFontMetrics(opt.font).boundingRect(QRect(0, 0, qMax(1, width - 2 * margin), 1 << 20),
                                                               Qt::TextWordWrap, opt.text);
        size.setHeight(qMax(size.height(), text.height()));
        return size;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(object);
        if (edit && event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                // Returning true swallows the key, so the delegate does not close the editor on a
                // refused value.
                if (!accepted(edit)) return true;
                // Qt's own editor keeps a masked edit open until it is complete;
                // an emptied one is accepted here and stores no value.
                if (edit->hasAcceptableInput()) break;
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Reached when the value passed the check but Qt does not consider the mask
                // complete. The base class would ignore the key, so the commit and the close are
                // signalled here, with Tab and Backtab still moving to the neighbouring cell.
                emit commitData(edit);
                emit closeEditor(edit, key == Qt::Key_Tab       ? EditNextItem
                                       : key == Qt::Key_Backtab ? EditPreviousItem
                                                                : SubmitModelCache);
                return true;
            }
            default: break;
            }
        }
        // The refusal's message takes the focus for a moment: the editor stays.
        if (edit && event->type() == QEvent::FocusOut && refusing_) return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static InputMask maskOf(const QLineEdit* edit) { return convertEditMask(edit->property("_zelta_mask").toString()); }

    // Turns the exception of checkMaskedInput into a yes or no, reporting the refusal on the way.
    bool accepted(QLineEdit* edit) const {
        try {
            checkMaskedInput(maskOf(edit), *edit, edit->property("_zelta_label").toString());
            return true;
        } catch (...) {
            // Showing the message can move the focus and bring another check of the same edit.
            // While refusing_ is set, that inner check answers false without a second message. The
            // flag is mutable because setModelData, a const method, comes through here.
            if (!refusing_) {
                refusing_ = true;
                reportException(grid_, std::current_exception());
                refusing_ = false;
            }
            return false;
        }
    }

    DataGrid* grid_;
    mutable bool refusing_ = false;
};

// ---- the band bar and the footer --------------------------------------------

// A strip above or below the view drawn in step with the view's columns.
class GridBar : public QWidget {
public:
    enum Kind { Bands, Footer };
    GridBar(Kind kind, DataGrid* grid) : QWidget(grid), kind_(kind), grid_(grid) {
        // Fixed vertical size: the bar keeps the height from sizeHint, and the view takes the
        // space that is left. setStyles calls updateGeometry when the fonts behind that height
        // change.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFont& f = kind_ == Bands ? grid_->styles().bandFont : grid_->styles().font;
        return {100, QFontMetrics(f).height() + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const GridStyleSheet& s = grid_->styles();
        p.fillRect(rect(), kind_ == Bands ? s.bandHeader : s.footer);
        p.setFont(kind_ == Bands ? s.bandFont : s.font);
        // Column positions count from the left edge of the view's viewport, but painting counts
        // from the bar's own edge. Mapping both to the grid gives the difference, so the boxes
        // line up with the columns whatever frames lie between.
        const int offset = grid_->view()->viewport()->mapTo(grid_, QPoint(0, 0)).x() - mapTo(grid_, QPoint(0, 0)).x();
        p.setPen(QColor(128, 128, 128));
        if (kind_ == Footer) {
            for (GridColumn* c : grid_->columns()) {
                int width = 0;
                const int x = grid_->columnPosition(c, &width);
                if (x < 0 || c->summaryKind() == SummaryKind::None) continue;
                QRect r(offset + x + 1, 2, width - 2, height() - 4);
                // The pen is set again on each turn, because the previous column left it in the
                // text colour.
                p.setPen(QColor(128, 128, 128));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                p.setPen(s.footerText);
                p.drawText(r.adjusted(3, 0, -3, 0), int(Qt::AlignVCenter | Qt::AlignRight), grid_->footerText(c));
            }
            return;
        }
        for (int band = 0; band < grid_->bands().size(); ++band) {
            // The band stretches from its leftmost to its rightmost column: columns at 0 to 80 and
            // 80 to 150 give a box from 0 to 150. The extreme starting values make a band without
            // visible columns end with left >= right, and it is then skipped.
            int left = INT_MAX, right = INT_MIN;
            for (GridColumn* c : grid_->columns()) {
                int width = 0;
                const int x = grid_->columnPosition(c, &width);
                if (c->band() != band || x < 0) continue;
                left = std::min(left, x);
                right = std::max(right, x + width);
            }
            if (left >= right) continue;
            QRect r(offset + left, 0, right - left, height());
            p.setPen(QColor(128, 128, 128));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(s.bandHeaderText);
            p.drawText(r, int(Qt::AlignCenter), grid_->bands().at(band));
        }
    }

private:
    Kind kind_;
    DataGrid* grid_;
};

// ---- columns -------------------------------------------------------------------

GridColumn::GridColumn(const QString& name, const QString& fieldName, DataGrid* grid)
    : QObject(grid), grid_(grid), fieldName_(fieldName) {
    setObjectName(name);
}

// Caption, alignment, contents, filters and grouping can all depend on the field, so the whole
// grid is laid out again.
void GridColumn::setFieldName(const QString& name) {
    fieldName_ = name;
    grid_->columnsChanged();
}

// Looked up on each call rather than stored, so no pointer outlives a dataset that is closed and
// opened again. Callers must allow for null.
db::Field* GridColumn::field() const {
    db::DataSet* ds = grid_->dataSet();
    return ds && ds->active() ? ds->findField(fieldName_) : nullptr;
}

QString GridColumn::caption() const {
    // The flag, not the text, tells whether a caption was given: an explicitly empty caption stays
    // empty instead of falling back to the field's label.
    if (captionSet_) return caption_;
    db::Field* f = field();
    return f ? f->displayLabel() : fieldName_;
}

void GridColumn::setCaption(const QString& caption) {
    caption_ = caption;
    captionSet_ = true;
    if (grid_->model_) emit grid_->model_->headerDataChanged(Qt::Horizontal, index(), index());
    grid_->refreshBars();
}

int GridColumn::width() const {
    const int i = index();
    // The header's section is the true width once the column has one. Until then the requested
    // width is returned, where 0 or less means that layoutWidth is to work it out.
    return i >= 0 && grid_->view_->header()->count() > i ? grid_->view_->header()->sectionSize(i) : width_;
}

void GridColumn::setWidth(int pixels) {
    width_ = pixels;
    const int i = index();
    // The section gets layoutWidth, which may exceed the request: setWidth(40) on a column whose
    // caption needs 70 gives 70, unless the width is fixed.
    if (i >= 0 && grid_->view_->header()->count() > i)
        grid_->view_->header()->resizeSection(i, grid_->layoutWidth(this));
}

void GridColumn::setFixedWidth(bool fixed) {
    fixedWidth_ = fixed;
    setWidth(width_);
}

bool GridColumn::captionFits() const { return width() >= grid_->captionWidth(this); }

void GridColumn::setVisible(bool visible) {
    // The wish is kept in visible_ because applyColumnLayout sets the view's hidden columns again
    // from it after a rebuild.
    visible_ = visible;
    grid_->view_->setColumnHidden(index(), !visible);
    grid_->refreshBars();
}

Qt::Alignment GridColumn::alignment() const {
    // An alignment set explicitly, or filled in by setValueKind or setCheckBox, wins over the
    // field type's default.
    if (alignment_) return *alignment_;
    db::Field* f = field();
    return f && isNumeric(f->dataType()) ? Qt::AlignRight : Qt::AlignLeft;
}

void GridColumn::setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }

void GridColumn::setDisplayFormat(const QString& mask) { displayFormat_ = mask; }

void GridColumn::setValueKind(ValueKind kind) {
    // This replaces any display format set before, which is why addColumns applies either the
    // format or the value kind.
    displayFormat_ = valueMask(kind);
    if (!alignment_ && kind != ValueKind::Default) alignment_ = Qt::AlignRight | Qt::AlignVCenter;
}

void GridColumn::setCheckBox(const QString& valueChecked, const QString& valueUnchecked) {
    checkBox_ = true;
    valueChecked_ = valueChecked;
    valueUnchecked_ = valueUnchecked;
    if (!alignment_) alignment_ = Qt::AlignCenter;
}

void GridColumn::setBand(int band) {
    band_ = band;
    grid_->refreshBars();
}

void GridColumn::setSummary(SummaryKind kind, const QString& format) {
    summaryKind_ = kind;
    summaryFormat_ = format;
    grid_->refreshBars();
}

void GridColumn::setSortOrder(std::optional<Qt::SortOrder> order) {
    sortOrder_ = order;
    // Passing no order only takes this column out of the sequence and leaves the others sorted.
    // Passing one makes it the sole key and clears the rest; addSortColumn is the way to add a
    // further key.
    grid_->sortSequence_.removeAll(this);
    if (order) {
        for (GridColumn* c : grid_->columns_)
            if (c != this) c->sortOrder_.reset();
        grid_->sortSequence_ = {this};
    }
    grid_->showSortIndicator();
    if (grid_->gridSorting_) grid_->rowsChanged();
}

void GridColumn::setFilterValues(const QStringList& texts) {
    filterValues_ = texts;
    grid_->filterChanged();
}

// The list holds non-const pointers, hence the cast; nothing is modified. The result is -1 while
// the column is not in the grid's list, as during addColumn before the append.
int GridColumn::index() const { return int(grid_->columns_.indexOf(const_cast<GridColumn*>(this))); }

// ---- the grid ------------------------------------------------------------------

DataGrid::DataGrid(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    bandBar_ = new GridBar(GridBar::Bands, this);
    view_ = new QTreeView(this);
    view_->setObjectName(name + QStringLiteral("_View"));
    footerBar_ = new GridBar(GridBar::Footer, this);
    layout->addWidget(bandBar_);
    layout->addWidget(view_, 1);
    layout->addWidget(footerBar_);
    bandBar_->hide();
    footerBar_->hide();
    setFocusProxy(view_);

    model_ = new DataGridModel(this);
    // The binding holds a reference to the model, so the model must exist first and the destructor
    // drops the binding before the model goes.
    binding_ = std::make_unique<SourceBinding>(*model_, [this] { columnsChanged(); });
    view_->setModel(model_);
    view_->setItemDelegate(new CellDelegate(this));
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->setAlternatingRowColors(false);
    view_->header()->setSectionsClickable(true);
    view_->header()->setStretchLastSection(false);
    view_->header()->setDefaultAlignment(Qt::AlignCenter);
    view_->header()->setSectionsMovable(false);
    // The filter passes key presses in the view to onKeyDown before the view acts on them.
    view_->installEventFilter(this);

    connect(view_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        GridColumn* c = columns_.value(section);
        if (!c) return;
        // The window's title handler runs before the grid's own sorting, so it sees the sort order
        // as it was before the click. With Shift held the column is added to the sort keys instead
        // of replacing them.
        if (onTitleClick) runGuarded(this, [&] { onTitleClick(this, c); });
        if (gridSorting_) sortClicked(c, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    view_->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_->header(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& pos) {
        GridColumn* c = columns_.value(view_->header()->logicalIndexAt(pos));
        if (!columnFiltering_ || !c || !c->field()) return;
        QMenu* menu = buildFilterMenu(c, this);
        // The grid is the menu's parent, but without this attribute every right click would leave
        // another menu alive until the grid is destroyed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->header()->mapToGlobal(pos));
    });
    connect(view_, &QTreeView::doubleClicked, this, [this] {
        if (onDblClick) runGuarded(this, [&] { onDblClick(this); });
    });
    // Building the nested table hangs on the expanded signal, so a click on the expander,
    // expandAll and restoreExpansion all go through showDetail.
    connect(view_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (model_->nested() && !index.parent().isValid()) showDetail(index);
    });
    connect(view_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (model_->nested()) expandedKeys_.remove(detailKeyOf(model_->dataRow(index)));
    });
    // Connected after setModel, because that call gives the view a new selection model.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentMoved(current); });
    connect(view_->header(), &QHeaderView::sectionResized, this, [this] {
        refreshBars();
        if (rowAutoHeight_) view_->doItemsLayout(); // a narrower column wraps into more lines
    });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshBars(); });
    setStyles(GridStyleSheet::windowsStandard());
}

DataGrid::~DataGrid() {
    // The model is a child object and outlives the grid's members for a moment. Dropping the
    // binding and the dataset now keeps notifications from reaching a grid that is half destroyed.
    binding_.reset();
    model_->setDataSet(nullptr);
}

void DataGrid::setDataSource(db::DataSource* source) { binding_->bind(source); }

db::DataSource* DataGrid::dataSource() const { return binding_->source(); }

db::DataSet* DataGrid::dataSet() const { return model_->dataSet(); }

GridColumn* DataGrid::addColumn(const QString& name, const QString& fieldName, const QString& caption, int width) {
    auto* c = new GridColumn(name, fieldName, this);
    // A null string leaves the caption to the field's label, while an empty but non-null one gives
    // a blank title.
    if (!caption.isNull()) {
        c->caption_ = caption;
        c->captionSet_ = true;
    }
    c->width_ = width;
    columns_.append(c);
    // The column must be in the list by now: its index, and through it the header section, come
    // from there.
    columnsChanged();
    return c;
}

QList<GridColumn*> DataGrid::addColumns(std::span<const ColumnSpec> specs, const QString& namePrefix) {
    QList<GridColumn*> criadas;
    for (const ColumnSpec& spec : specs) {
        const QString campo = QString::fromLatin1(spec.field);
        const QString nome = spec.name ? QString::fromLatin1(spec.name) : namePrefix + campo;
        GridColumn* c = addColumn(nome, campo, QString::fromUtf8(spec.caption), spec.width);
        if (spec.readOnly) c->setReadOnly(true);
        // The alignment goes first, because setValueKind and setCheckBox fill it in only when none
        // is set.
        if (spec.alignment) c->setAlignment(spec.alignment);
        if (spec.format) c->setDisplayFormat(QString::fromLatin1(spec.format));
        else if (spec.valueKind != ValueKind::Default) c->setValueKind(spec.valueKind);
        if (spec.words) c->setCodeWords(QByteArray(spec.words));
        if (spec.hidden) c->setVisible(false);
        if (spec.band >= 0) c->setBand(spec.band);
        if (spec.button) c->setProperty("botao", true);
        // A column has a single summary, so a count set after a sum would silently replace it.
        Q_ASSERT(!(spec.sum && spec.count));
        // An empty sum format means "total with the format of the value kind"; a null one means no
        // total.
        if (spec.sum)
            c->setSummary(SummaryKind::Sum, *spec.sum ? QString::fromLatin1(spec.sum) : valueMask(spec.valueKind));
        if (spec.count) c->setSummary(SummaryKind::Count, QString::fromLatin1(spec.count));
        if (spec.checked) c->setCheckBox(QString::fromLatin1(spec.checked), QString::fromLatin1(spec.unchecked));
        criadas.append(c);
    }
    return criadas;
}

void DataGrid::openWithButton(QAbstractButton* button) {
    // The button may be deleted while the grid lives on; the QPointer then turns null and a double
    // click does nothing. A disabled or hidden button is likewise left alone. Any handler set
    // earlier in onDblClick is replaced.
    QPointer<QAbstractButton> alvo(button);
    onDblClick = [alvo](QObject*) {
        if (alvo && alvo->isEnabled() && !alvo->isHidden()) performClick(alvo);
    };
}

void DataGrid::createDefaultColumns() {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active()) return;
    for (db::Field* f : ds->fields())
        if (f->visible()) addColumn(f->fieldName(), f->fieldName());
}

void DataGrid::clearColumns() {
    qDeleteAll(columns_);
    columns_.clear();
    // These hold pointers to the columns just deleted and must be emptied before columnsChanged
    // walks through them.
    sortSequence_.clear();
    groupColumn_ = nullptr;
    columnsChanged();
}

GridColumn* DataGrid::column(const QString& name) const {
    for (GridColumn* c : columns_)
        if (c->objectName() == name) return c;
    return nullptr;
}

GridColumn* DataGrid::columnByField(const QString& fieldName) const {
    for (GridColumn* c : columns_)
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

// The number returned is what GridColumn::setBand expects. The band bar stays hidden until the
// first band is added.
int DataGrid::addBand(const QString& caption) {
    bands_.append(caption);
    bandBar_->show();
    refreshBars();
    return int(bands_.size()) - 1;
}

void DataGrid::setBandCaption(int band, const QString& caption) {
    if (band >= 0 && band < bands_.size()) bands_[band] = caption;
    refreshBars();
}

void DataGrid::setRowAutoHeight(bool on) {
    rowAutoHeight_ = on;
    // Uniform heights let the view measure one row and apply it to all, which would cut off
    // wrapped text.
    view_->setUniformRowHeights(!on);
    view_->setWordWrap(on);
    view_->doItemsLayout();
}

void DataGrid::setFooterVisible(bool visible) { footerBar_->setVisible(visible); }

// isHidden tells what was asked for; isVisible would also be false while the window has not been
// shown yet. heightForRows tests the bars the same way for that reason.
bool DataGrid::footerVisible() const { return !footerBar_->isHidden(); }

// Adds frame, margins, header and the bars in use, then the rows: 30 pixels of surroundings and
// five rows of 20 give 130. Zero or fewer rows give the surroundings alone.
int DataGrid::heightForRows(int rows) const {
    const QMargins m = contentsMargins();
    int h = m.top() + m.bottom() + 2 * view_->frameWidth();
    if (layout()) h += layout()->contentsMargins().top() + layout()->contentsMargins().bottom();
    if (!view_->header()->isHidden()) h += view_->header()->sizeHint().height();
    for (const GridBar* bar : {bandBar_, footerBar_})
        if (!bar->isHidden()) h += bar->sizeHint().height();
    if (rows <= 0) return h;
    // A real row is measured when there is one; an empty grid falls back on the font height plus
    // 6.
    int linha = model_->rowCount() > 0 ? view_->sizeHintForRow(0) : -1;
    if (linha <= 0) linha = QFontMetrics(styles_.font).height() + 6;
    return h + rows * linha;
}

// The steps build on each other: the header needs its sections before they can be sized, and items
// must be expanded before the current row is looked for. applyColumnLayout also resets the
// expander column, which restoreExpansion turns on again for nested rows.
void DataGrid::columnsChanged() {
    model_->rebuild();
    applyColumnLayout();
    restoreExpansion();
    syncCurrentRow();
    refreshBars();
}

void DataGrid::rowsChanged() { model_->resetKeepingSelection(); }

void DataGrid::setGridSorting(bool on) {
    gridSorting_ = on;
    rowsChanged();
}

QList<GridColumn*> DataGrid::sortedColumns() const {
    QList<GridColumn*> result;
    // The sequence gives the precedence, the first column being the main key. A column whose order
    // was reset is passed over even if it is still listed.
    for (GridColumn* c : sortSequence_)
        if (c->sortOrder_) result << c;
    return result;
}

void DataGrid::addSortColumn(GridColumn* column, Qt::SortOrder order) {
    column->sortOrder_ = order;
    // A column already in the sequence keeps its rank and just changes direction.
    if (!sortSequence_.contains(column)) sortSequence_ << column;
    showSortIndicator();
    if (gridSorting_) rowsChanged();
}

void DataGrid::clearSorting() {
    for (GridColumn* c : columns_) c->sortOrder_.reset();
    sortSequence_.clear();
    showSortIndicator();
    if (gridSorting_) rowsChanged();
}

void DataGrid::sortClicked(GridColumn* column, bool add) {
    // An unsorted column starts ascending; further clicks alternate between descending and
    // ascending.
    const Qt::SortOrder next = column->sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (add) addSortColumn(column, next);
    else column->setSortOrder(next);
    if (onSortingChanged) runGuarded(this, [&] { onSortingChanged(this); });
}

void DataGrid::showSortIndicator() {
    const QList<GridColumn*> sorted = sortedColumns();
    QHeaderView* h = view_->header();
    h->setSortIndicatorShown(!sorted.isEmpty());
    // Qt's header can mark one section, so with several keys the main one carries the mark.
    if (!sorted.isEmpty()) h->setSortIndicator(sorted.first()->index(), *sorted.first()->sortOrder_);
}

void DataGrid::clearFilters() {
    // The lists are cleared directly instead of through setFilterValues, which would rebuild the
    // rows once per column.
    for (GridColumn* c : columns_) c->filterValues_.clear();
    filterChanged();
}

void DataGrid::filterChanged() {
    rowsChanged();
    // Repaints all titles, as the funnel mark and the tooltip depend on the filter.
    if (!columns_.isEmpty()) emit model_->headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    // A current row the filter hides gives way to the first row shown.
    db::DataSet* ds = dataSet();
    if (ds && ds->active() && ds->currentRow() >= 0 && !model_->indexOfRow(ds->currentRow()).isValid()) {
        const QList<int> rows = displayRows();
        // If the filter leaves no rows there is nowhere to go, and the dataset keeps its hidden
        // current row.
        if (!rows.isEmpty()) runGuarded(this, [&] { ds->gotoBookmark(ds->bookmarkAt(rows.first())); });
    }
    if (onFilterChanged) runGuarded(this, [&] { onFilterChanged(this); });
}

QMenu* DataGrid::buildFilterMenu(GridColumn* column, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(column->objectName() + QStringLiteral("_Filter"));
    // The column may be deleted while the menu is open; the actions then find a null pointer and
    // do nothing.
    QPointer<GridColumn> target(column);
    connect(menu->addAction(QStringLiteral("(Todos)")), &QAction::triggered, this, [target] {
        if (target) target->setFilterValues({});
    });
    menu->addSeparator();
    QStringList texts;
    if (db::DataSet* ds = dataSet(); ds && ds->active()) {
        const int inserting = ds->state() == db::State::Insert ? ds->currentRow() : -1;
        // Goes through all rows the dataset holds, not just those on display, so that texts hidden
        // by the present filter can be ticked too. The row being inserted is left out, as its
        // values are not final.
        for (int row = 0; row < ds->rowCount(); ++row)
            if (row != inserting) texts << displayText(row, column);
    }
    texts.removeDuplicates();
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    for (const QString& text : texts) {
        QAction* value = menu->addAction(text.isEmpty() ? QStringLiteral("(Vazios)") : text);
        value->setCheckable(true);
        // The tick is set before toggled is connected, so filling the menu does not itself change
        // the filter.
        value->setChecked(column->filterValues().contains(text));
        connect(value, &QAction::toggled, this, [target, text](bool on) {
            if (!target) return;
            QStringList chosen = target->filterValues();
            // Removing the text first keeps it from being listed twice. Unticking the last text
            // leaves an empty list, which means no filter, not an empty grid.
            chosen.removeAll(text);
            if (on) chosen << text;
            target->setFilterValues(chosen);
        });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Limpar filtros")), &QAction::triggered, this, [this] { clearFilters(); });
    return menu;
}

// The width a column needs to show its caption whole: the longest line, the
// section's padding and border, and the sort and filter marks it may carry.
int DataGrid::captionWidth(const GridColumn* column) const {
    const QFontMetrics fm(view_->header()->font());
    int text = 0;
    for (const QString& line : column->caption().split(QLatin1Char('\n')))
        text = std::max(text, fm.horizontalAdvance(line));
    // A caption of "Valor" over "Total" whose wider line takes 30 pixels needs 30 + 14 + 18 + 12 =
    // 74 when the column is both sorted and filtered.
    int marks = 0;
    if (column->sortOrder_) marks += 14;
    if (!column->filterValues_.isEmpty()) marks += 18;
    return text + marks + 12;
}

// The width the column gets: the window's own (at least the caption's unless
// fixed), or, when the window set none, enough for the field's usual text.
int DataGrid::layoutWidth(const GridColumn* column) const {
    const int caption = captionWidth(column);
    if (column->width_ > 0) return column->fixedWidth_ ? column->width_ : std::max(column->width_, caption);
    db::Field* f = column->field();
    // Without a display width 10 characters are assumed, and long fields are capped at 40. With an
    // average character of 6 pixels, a field of 60 characters gets 6 * 40 + 12 = 252, or more if
    // the caption needs it.
    const int chars = f && f->displayWidth() > 0 ? std::min(f->displayWidth(), 40) : 10;
    return std::max(QFontMetrics(styles_.font).averageCharWidth() * chars + 12, caption);
}

void DataGrid::applyColumnLayout() {
    QHeaderView* h = view_->header();
    for (int i = 0; i < columns_.size() && i < h->count(); ++i) {
        GridColumn* c = columns_[i];
        h->resizeSection(i, layoutWidth(c));
        view_->setColumnHidden(i, !c->visible_);
    }
    if (groupColumn_) view_->setRootIsDecorated(true);
    else view_->setRootIsDecorated(false);
    if (columnsFitWidth_) fitColumns();
}

void DataGrid::setColumnsFitWidth(bool on) {
    // The filter stays installed when the option is turned off later; eventFilter tests
    // columnsFitWidth_ and then ignores the resizes.
    if (on && !columnsFitWidth_) view_->viewport()->installEventFilter(this);
    columnsFitWidth_ = on;
    applyColumnLayout();
}

void DataGrid::fitColumns() {
    // Resizing sections can make a scroll bar come or go, which resizes the viewport and leads
    // back here through eventFilter. The flag ends that circle.
    if (fitting_) return;
    fitting_ = true;
    QHeaderView* h = view_->header();
    const int available = view_->viewport()->width();
    QList<int> visible;
    qint64 total = 0;
    for (int i = 0; i < columns_.size() && i < h->count(); ++i)
        if (columns_[i]->visible_) {
            visible << i;
            total += layoutWidth(columns_[i]);
        }
    if (available > 0 && total > 0) {
        int used = 0;
        for (qsizetype k = 0; k < visible.size(); ++k) {
            GridColumn* c = columns_[visible[k]];
            // Shares the space in proportion to layoutWidth: widths 100 and 50 in 300 pixels give
            // 100 * 300 / 150 = 200 and 100. The last column takes what remains, so rounding
            // leaves no gap, and the product is 64-bit so it cannot overflow an int.
            const int share =
                k + 1 == visible.size() ? available - used : int(qint64(layoutWidth(c)) * available / total);
            // No share goes below what the caption needs, or below the set width of a fixed column
            // if that is smaller. The sum can then exceed the viewport, and the view scrolls
            // sideways.
            const int w = std::max(share, c->fixedWidth_ ? std::min(c->width_, captionWidth(c)) : captionWidth(c));
            h->resizeSection(visible[k], w);
            used += w;
        }
    }
    fitting_ = false;
}

void DataGrid::refreshBars() {
    bool anySummary = false;
    for (GridColumn* c : columns_) anySummary |= c->summaryKind() != SummaryKind::None;
    // The footer appears by itself once a column has a summary. Setting the grid's property
    // _zelta_footer_off to true keeps this from happening.
    if (anySummary && footerBar_->isHidden() && !property("_zelta_footer_off").toBool()) footerBar_->show();
    bandBar_->update();
    footerBar_->update();
}

// Gives the left edge within the viewport, with horizontal scrolling taken into account, and -1
// for a hidden column or one without a section. The width is written only in the successful case,
// so callers initialise it.
int DataGrid::columnPosition(const GridColumn* column, int* width) const {
    const int i = column->index();
    QHeaderView* h = view_->header();
    if (i < 0 || i >= h->count() || h->isSectionHidden(i)) return -1;
    if (width) *width = h->sectionSize(i);
    return h->sectionViewportPosition(i);
}

namespace {

// The footer's figures over doubles: only for values past the decimals' range.
QVariant doubleSummary(SummaryKind kind, const QList<QVariant>& values) {
    double sum = 0, minimum = 0, maximum = 0;
    for (qsizetype k = 0; k < values.size(); ++k) {
        const double v = db::values::toFloat(values[k]);
        // The first value seeds both extremes; starting from 0 would report a minimum of 0 for
        // purely positive values.
        if (k == 0) minimum = maximum = v;
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
        sum += v;
    }
    switch (kind) {
    case SummaryKind::Sum:
        return sum;
    case SummaryKind::Min:
        return minimum;
    case SummaryKind::Max:
        return maximum;
    case SummaryKind::Average:
        // The list must not be empty here; summaryValue has already answered that case.
        return sum / double(values.size());
    case SummaryKind::Count:
    case SummaryKind::None:
        break;
    }
    return {};
}

// The quotient with as many places as the decimal holds for its size.
core::Decimal averageOf(const core::Decimal& sum, qsizetype count) {
    // Starts with the largest number of decimal places and gives up one at a time until the
    // quotient fits. If it does not fit even with none, the exception goes on to summaryValue,
    // which then works with doubles.
    for (int places = core::Decimal::kMaxScale;; --places) {
        try {
            return sum.divided(core::Decimal(qint64(count)), places);
        } catch (const Exception&) {
            if (places == 0) throw;
        }
    }
}

} // namespace

// Sums and averages are exact decimals, as the database's SUM and AVG give
// them: money that is not round adds up to the cent, and long numbers keep
// every digit. An integer column's sum, minimum and maximum stay integers.
QVariant DataGrid::summaryValue(const GridColumn* column) const {
    db::DataSet* ds = dataSet();
    db::Field* f = column->field();
    const SummaryKind kind = column->summaryKind();
    if (!ds || !f || kind == SummaryKind::None) return {};
    model_->readRest(false); // a total counts every row, read or not
    const bool numeric = isNumeric(f->dataType());
    QList<QVariant> values;
    // Totals cover the rows on display, so a filter changes them. Nulls are left out of the count
    // and the average alike. For a field that is not numeric a 0 stands in for each value, so that
    // the rows can still be counted.
    for (int row : displayRows())
        ds->atRow(row, [&] {
            if (!f->isNull()) values.append(numeric ? f->value() : QVariant(0));
        });
    if (kind == SummaryKind::Count) return int(values.size());
    // With no values a sum is 0, but minimum, maximum and average are null, which summaryText
    // turns into an empty text.
    if (values.isEmpty()) return kind == SummaryKind::Sum ? QVariant(0) : QVariant();
    try {
        core::Decimal sum, minimum, maximum;
        for (qsizetype k = 0; k < values.size(); ++k) {
            const core::Decimal v = db::values::toDecimal(values[k]);
            if (k == 0) minimum = maximum = v;
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
            sum += v;
        }
        core::Decimal result;
        switch (kind) {
        case SummaryKind::Sum:
            result = sum;
            break;
        case SummaryKind::Min:
            result = minimum;
            break;
        case SummaryKind::Max:
            result = maximum;
            break;
        // The average leaves before the integer test below, so the mean of the integers 1 and 2
        // stays 1.5.
        case SummaryKind::Average:
            return averageOf(sum, values.size()).toVariant();
        case SummaryKind::Count:
        case SummaryKind::None:
            return {};
        }
        // The range test protects toInt64: an integer column's sum may go beyond 64 bits, and it
        // is then returned as a decimal.
        if (f->dataType() == db::FieldType::Integer && result.scale() == 0 && result >= core::Decimal(INT64_MIN) &&
            result <= core::Decimal(INT64_MAX))
            return QVariant(qlonglong(result.toInt64()));
        return result.toVariant();
    } catch (const Exception&) {
        // A value or sum outside the decimal's range ends up here, giving an approximate figure
        // instead of none.
        return doubleSummary(kind, values);
    }
}

QString DataGrid::summaryText(const GridColumn* column) const {
    const QVariant v = summaryValue(column);
    if (v.isNull()) return QString();
    // A double is formatted as such, without a detour through a decimal, since the fallback
    // produces it when decimals could not hold the figures.
    if (v.typeId() == QMetaType::Double) return core::formatFloat(column->summaryFormat(), v.toDouble());
    return core::formatFloat(column->summaryFormat(), db::values::toDecimal(v));
}

QString DataGrid::footerText(const GridColumn* column) const {
    QString text = summaryText(column);
    if (onFooterText)
        runGuarded(const_cast<DataGrid*>(this), [&] { onFooterText(const_cast<GridColumn*>(column), text); });
    return text;
}

// The one source of a cell's text: drawing, filters, the filter menu and grouping all use it, so a
// change of format also changes which rows match a stored filter. Code words win over the display
// format, and the format applies to non-null numbers only.
QString DataGrid::displayText(int dataRow, const GridColumn* column) const {
    db::DataSet* ds = dataSet();
    db::Field* f = column ? column->field() : nullptr;
    if (!ds || !f || dataRow < 0 || dataRow >= ds->rowCount()) return QString();
    return ds->atRow(dataRow, [&] {
        if (!column->codeWords().isEmpty()) return codeWord(f->asString(), column->codeWords().constData());
        if (!column->displayFormat().isEmpty() && isNumeric(f->dataType()) && !f->isNull())
            return db::formatNumber(*f, column->displayFormat());
        return shownText(*f);
    });
}

QList<int> DataGrid::displayRows() const { return model_->displayRows(); }

void DataGrid::setMultiSelect(bool on) {
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool DataGrid::multiSelect() const { return view_->selectionMode() == QAbstractItemView::ExtendedSelection; }

QList<db::Bookmark> DataGrid::selectedBookmarks() const {
    QList<db::Bookmark> result;
    db::DataSet* ds = dataSet();
    if (!ds || !view_->selectionModel()) return result;
    QList<int> rows;
    for (const QModelIndex& i : view_->selectionModel()->selectedRows()) {
        // Group headings and detail items give -1 here and are not counted as selected rows.
        const int row = model_->dataRow(i);
        if (row >= 0 && !rows.contains(row)) rows << row;
    }
    // The result follows dataset order, not the order on screen or the order in which the rows
    // were picked.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) result << ds->bookmarkAt(row);
    return result;
}

int DataGrid::selectedRowCount() const { return int(selectedBookmarks().size()); }

void DataGrid::selectAll() {
    if (multiSelect()) view_->selectAll();
}

void DataGrid::clearSelection() { view_->clearSelection(); }

// Changes the selection alone; neither the view's current item nor the dataset's current row
// moves. The add flag has an effect only with multiple selection on.
void DataGrid::selectRow(int dataRow, bool add) {
    const QModelIndex i = model_->indexOfRow(dataRow);
    if (!i.isValid()) return;
    auto flags = QItemSelectionModel::Rows | (add && multiSelect() ? QItemSelectionModel::Select
                                                                   : QItemSelectionModel::ClearAndSelect);
    view_->selectionModel()->select(i, flags);
}

GridColumn* DataGrid::selectedColumn() const { return columns_.value(view_->currentIndex().column()); }

void DataGrid::setSelectedColumn(GridColumn* column) {
    const QModelIndex current = view_->currentIndex();
    if (!column || !current.isValid()) return;
    // The row stays the same, so currentMoved finds the dataset already there and does not move
    // it.
    view_->setCurrentIndex(current.siblingAtColumn(column->index()));
}

void DataGrid::setGroupColumn(GridColumn* column) {
    groupColumn_ = column;
    columnsChanged();
}

void DataGrid::expandAll() {
    if (!model_->nested()) {
        view_->expandAll();
        return;
    }
    // Goes row by row so that just the rows with details are expanded; each expansion builds its
    // table through showDetail.
    for (int position = 0; position < model_->rowCount(); ++position) {
        const QModelIndex master = model_->index(position, 0);
        if (model_->rowCount(master) > 0) view_->expand(master);
    }
}

void DataGrid::collapseAll() {
    // Emptied along with the view, so the next rebuild does not open the rows again.
    expandedKeys_.clear();
    view_->collapseAll();
}

// Puts back what a model reset closed. Without a detail level every group is opened, including one
// the user had closed; with one, the rows whose keys are in expandedKeys_ are opened again.
void DataGrid::restoreExpansion() {
    if (!model_->nested()) {
        view_->expandAll();
        return;
    }
    view_->setRootIsDecorated(true);
    // A detail item is much higher than a data row, so the view must measure each row separately.
    view_->setUniformRowHeights(false);
    // A copy, because expanding a row calls showDetail, which inserts into expandedKeys_ during
    // the loop.
    const QSet<QString> keys = expandedKeys_;
    for (int position = 0; position < model_->rowCount(); ++position) {
        const QModelIndex master = model_->index(position, 0);
        if (keys.contains(detailKeyOf(model_->dataRow(master))) && model_->rowCount(master) > 0) view_->expand(master);
    }
}

void DataGrid::setDetailLevel(db::DataSet* detail, const QString& masterKey, const QString& detailKey,
                              const QList<GridDetailColumn>& columns) {
    // Passing a null detail dataset switches nesting off, as nested() looks at this pointer.
    detail_ = detail;
    detailMasterKey_ = masterKey;
    detailKey_ = detailKey;
    detailColumns_ = columns;
    refreshDetail();
}

// Used both to find a row's details and to remember it as expanded, so the expansion follows the
// key even if the row number changes. Rows sharing a key therefore open together after a rebuild.
QString DataGrid::detailKeyOf(int dataRow) const {
    db::DataSet* ds = dataSet();
    if (!ds || dataRow < 0 || dataRow >= ds->rowCount()) return QString();
    return ds->atRow(dataRow, [&] {
        const db::Field* f = ds->findField(detailMasterKey_);
        return f ? exactKey(*f) : QString();
    });
}

// Maps each key to the detail rows that carry it, in one pass, so a master row finds its details
// by a hash look-up. The index holds row numbers as they are at this call; after the detail
// dataset changes it has to be built again.
void DataGrid::refreshDetail() {
    detailIndex_.clear();
    if (detail_ && detail_->active()) {
        const db::Field* key = detail_->findField(detailKey_);
        for (int row = 0; key && row < detail_->rowCount(); ++row)
            detail_->atRow(row, [&] {
                if (!key->isNull()) detailIndex_[exactKey(*key)] << row;
            });
    }
    model_->resetKeepingSelection();
}

QList<int> DataGrid::detailRows(int dataRow) const {
    const QString key = detailKeyOf(dataRow);
    return key.isEmpty() ? QList<int>() : detailIndex_.value(key);
}

QString DataGrid::detailText(int detailRow, int detailColumn) const {
    if (!detail_ || !detail_->active() || detailRow < 0 || detailRow >= detail_->rowCount() || detailColumn < 0 ||
        detailColumn >= detailColumns_.size())
        return QString();
    const GridDetailColumn& c = detailColumns_[detailColumn];
    return detail_->atRow(detailRow, [&] {
        const db::Field* f = detail_->findField(c.field);
        if (!f) return QString();
        if (!c.format.isEmpty() && isNumeric(f->dataType()) && !f->isNull())
            return core::formatFloat(c.format, f->asDecimal());
        return shownText(*f);
    });
}

QString DataGrid::detailSummaryText(int dataRow, int detailColumn) const {
    // A column without a sum gives an empty text, leaving its cell in the sums line blank.
    if (!detail_ || detailColumn < 0 || detailColumn >= detailColumns_.size() || !detailColumns_[detailColumn].sum)
        return QString();
    const GridDetailColumn& c = detailColumns_[detailColumn];
    // Adds exact decimals, passing over nulls. If all values are null, the formatted zero is
    // shown.
    core::Decimal total;
    for (int row : detailRows(dataRow))
        detail_->atRow(row, [&] {
            const db::Field* f = detail_->findField(c.field);
            if (f && !f->isNull()) total = total + f->asDecimal();
        });
    return core::formatFloat(c.format, total);
}

bool DataGrid::isExpanded(int dataRow) const { return view_->isExpanded(model_->indexOfRow(dataRow)); }

void DataGrid::setExpanded(int dataRow, bool expanded) {
    const QModelIndex master = model_->indexOfRow(dataRow);
    // Closing is allowed for any displayed row, while opening requires a detail item to open.
    if (master.isValid() && (!expanded || model_->rowCount(master) > 0)) view_->setExpanded(master, expanded);
}

// The nested grid of a row: its own titles, one line per detail row and the sums line.
void DataGrid::showDetail(const QModelIndex& masterIndex) {
    const int dataRow = model_->dataRow(masterIndex);
    const QList<int> rows = detailRows(dataRow);
    if (rows.isEmpty()) return;
    // Remembered here, so that every way of opening a row is recorded; the collapsed signal takes
    // the key out again.
    expandedKeys_.insert(detailKeyOf(dataRow));
    const QModelIndex item = model_->index(0, 0, masterIndex);
    // The item spans all columns, giving the nested table the full width of the view rather than
    // that of the first column.
    view_->setFirstColumnSpanned(0, masterIndex, true);
    // One line more than there are detail rows, for the sums at index rows.size().
    auto* table = new QTableWidget(int(rows.size()) + 1, int(detailColumns_.size()));
    table->setObjectName(objectName() + QStringLiteral("_Detalhe"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFont(styles_.font);
    table->horizontalHeader()->setFont(styles_.font);
    table->horizontalHeader()->setStyleSheet(view_->header()->styleSheet());
    // The same line height the model uses in detailHeight. If the two differed, the table, which
    // has its scroll bars switched off, would be cut short or leave a gap.
    const int rowHeight = model_->detailRowHeight();
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->horizontalHeader()->setFixedHeight(rowHeight);
    QFont bold = styles_.font;
    bold.setBold(true);
    for (int c = 0; c < detailColumns_.size(); ++c) {
        const GridDetailColumn& column = detailColumns_[c];
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(column.caption));
        table->setColumnWidth(c, column.width);
        // A column with a format is taken to hold figures and is aligned right, together with its
        // title's sum below.
        const Qt::Alignment align = column.format.isEmpty() ? Qt::AlignLeft : Qt::AlignRight;
        for (int r = 0; r < rows.size(); ++r) {
            auto* cell = new QTableWidgetItem(detailText(rows[r], c));
            cell->setTextAlignment(align | Qt::AlignVCenter);
            table->setItem(r, c, cell);
        }
        auto* sum = new QTableWidgetItem(detailSummaryText(dataRow, c));
        sum->setTextAlignment(align | Qt::AlignVCenter);
        sum->setBackground(styles_.footer);
        sum->setForeground(styles_.footerText);
        sum->setFont(bold);
        table->setItem(int(rows.size()), c, sum);
    }
    table->setFixedHeight(model_->detailHeight(int(rows.size())));
    // The view takes ownership of the table and deletes it when the item gets another widget or
    // the model is reset, so the table is built anew at each restored expansion.
    view_->setIndexWidget(item, table);
}

void DataGrid::setStyles(const GridStyleSheet& styles) {
    styles_ = styles;
    view_->setFont(styles.font);
    QPalette p = view_->palette();
    p.setColor(QPalette::Base, styles.content);
    p.setColor(QPalette::Text, styles.contentText);
    // Both colour groups get the same selection colours, so the selected row looks the same when
    // the window is not the active one.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, styles.selection);
        p.setColor(group, QPalette::HighlightedText, styles.selectionText);
    }
    view_->setPalette(p);
    view_->header()->setFont(styles.font);
    view_->header()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: 1px solid #a0a0a0;"
                       " border-left: none; border-top: none; padding: 2px 4px; }")
            .arg(styles.header.name(), styles.headerText.name()));
    // The height of the bars depends on the fonts just set, and the layout asks for it again only
    // when told.
    bandBar_->updateGeometry();
    footerBar_->updateGeometry();
    refreshBars();
}

void DataGrid::currentMoved(const QModelIndex& current) {
    // Set while syncCurrentRow moves the view's current item; without this test that move would be
    // sent back to the dataset.
    if (syncing_) return;
    db::DataSet* ds = dataSet();
    const int row = model_->dataRow(current);
    if (!ds || row < 0 || row == ds->currentRow()) return;
    runGuarded(this, [&] { ds->gotoBookmark(ds->bookmarkAt(row)); });
    // A refused move (a post that failed) keeps the dataset where it was.
    syncCurrentRow();
}

// The dataset-to-view half of the pair with currentMoved. A current row that is not on display has
// no index, and the view then stays where it is.
void DataGrid::syncCurrentRow() {
    db::DataSet* ds = dataSet();
    if (!ds || syncing_) return;
    const int row = ds->currentRow();
    // The current column is kept, so moving through the records does not throw the user back to
    // the first one. With no current item the column is -1, which becomes 0.
    const int column = std::max(0, view_->currentIndex().column());
    const QModelIndex target = model_->indexOfRow(row, column);
    if (!target.isValid() || view_->currentIndex() == target) return;
    syncing_ = true;
    // With multiple selection the current item moves without touching the selected rows; with
    // single selection the selection follows it.
    view_->selectionModel()->setCurrentIndex(target, multiSelect() ? QItemSelectionModel::NoUpdate
                                                                   : QItemSelectionModel::ClearAndSelect |
                                                                         QItemSelectionModel::Rows);
    syncing_ = false;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (columnsFitWidth_ && watched == view_->viewport() && event->type() == QEvent::Resize) fitColumns();
    if (watched == view_ && event->type() == QEvent::KeyPress && onKeyDown) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key();
        runGuarded(this, [&] { onKeyDown(this, code, key->modifiers()); });
        // The handler can change the key code, and setting it to 0 means the key is used up and
        // the view must not see it. Any other value lets the original key event go on unchanged.
        if (code == 0) return true;
    }
    return QFrame::eventFilter(watched, event);
}

// ---- navigator -----------------------------------------------------------------

class DBNavigator::Link : public db::DataLink {
public:
    // Every notification leads to the same full update of the buttons, so no state is kept here
    // that could fall behind the dataset.
    explicit Link(DBNavigator* nav) : nav_(nav) {}
    void activeChanged() override { nav_->updateButtons(); }
    void dataSetChanged() override { nav_->updateButtons(); }
    void scrolled(int) override { nav_->updateButtons(); }
    void stateChanged() override { nav_->updateButtons(); }
    DBNavigator* nav_;
};

// binding_ is built from *link_, so link_ must be declared before it in the class: members are
// initialised in declaration order, not in the order written here.
DBNavigator::DBNavigator(const QString& name, QWidget* parent)
    : QFrame(parent), link_(std::make_unique<Link>(this)),
      binding_(std::make_unique<SourceBinding>(*link_, [this] { updateButtons(); })) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    struct Def { const char* name; const char* text; const char* hint; std::function<void(db::DataSet&)> act; };
    // The names are more than labels: updateButtons enables the buttons by them, and button() and
    // setVisibleButtons find them by the same strings.
    const Def defs[] = {
        {"nbFirst", "|<", "Primeiro", [](db::DataSet& d) { d.first(); }},
        {"nbPrior", "<", "Anterior", [](db::DataSet& d) { d.prior(); }},
        {"nbNext", ">", "Próximo", [](db::DataSet& d) { d.next(); }},
        {"nbLast", ">|", "Último", [](db::DataSet& d) { d.last(); }},
        {"nbInsert", "+", "Inserir", [](db::DataSet& d) { d.insert(); }},
        {"nbDelete", "-", "Excluir", [this](db::DataSet& d) {
             // With confirmDelete off the record is deleted without a question; otherwise any
             // answer but OK leaves it alone.
             if (!confirmDelete || Dialogs::messageDlg(QStringLiteral("Excluir registro?"), mtConfirmation, mbOKCancel) == mrOk)
                 d.del();
         }},
        {"nbPost", "\u2713", "Gravar", [](db::DataSet& d) { d.post(); }},
        {"nbCancel", "\u2717", "Cancelar", [](db::DataSet& d) { d.cancel(); }},
    };
    for (const Def& def : defs) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(def.name));
        b->setText(QString::fromUtf8(def.text));
        b->setToolTip(QString::fromUtf8(def.hint));
        b->setMinimumSize(24, 24);
        layout->addWidget(b);
        // Copied into the click handler, because defs is gone when the constructor returns.
        auto act = def.act;
        bindClick(b, this, [this, act] {
            // The dataset is looked up at the time of the click, so a button works on whichever
            // one is bound then and does nothing when there is none.
            if (db::DataSet* ds = link_->dataSet()) act(*ds);
        });
    }
    layout->addStretch(1);
    updateButtons();
}

// The binding uses the link, so it goes first, while the link and the buttons still exist.
DBNavigator::~DBNavigator() { binding_.reset(); }

void DBNavigator::setDataSource(db::DataSource* source) { binding_->bind(source); }

QAbstractButton* DBNavigator::button(const QString& name) const { return findChild<QAbstractButton*>(name); }

void DBNavigator::setVisibleButtons(const QStringList& names) {
    // An empty list brings all the buttons back instead of hiding them all.
    for (QAbstractButton* b : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        b->setVisible(names.isEmpty() || names.contains(b->objectName()));
}

// Without an active dataset every button is disabled. Otherwise Insert and Delete need the Browse
// state and a dataset that can be modified, Delete also needs a row, and Post and Cancel work only
// while a record is being edited or inserted.
void DBNavigator::updateButtons() {
    db::DataSet* ds = link_->active() ? link_->dataSet() : nullptr;
    const bool browse = ds && ds->state() == db::State::Browse;
    const bool editing = ds && (ds->state() == db::State::Edit || ds->state() == db::State::Insert);
    const bool canModify = ds && ds->canModify();
    auto set = [this](const char* name, bool on) {
        if (QAbstractButton* b = button(QString::fromLatin1(name))) b->setEnabled(on);
    };
    set("nbFirst", ds && !ds->bof());
    set("nbPrior", ds && !ds->bof());
    set("nbNext", ds && !ds->eof());
    set("nbLast", ds && !ds->eof());
    set("nbInsert", canModify && browse);
    set("nbDelete", canModify && browse && !ds->isEmpty());
    set("nbPost", editing);
    set("nbCancel", editing);
}

} // namespace zelta::ui
