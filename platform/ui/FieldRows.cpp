/*
 * Turns tables of FieldRow entries into widgets, ties them to dataset fields where a row asks for
 * it, and lays them out. makeField builds and configures one widget; the strip, cell, grid, form
 * and FieldGrid functions all go through it and differ in where they put the result. In grids
 * placed by line and column, in forms and in FieldGrid, a row flagged beside joins the row before
 * it instead of starting a line. The lists handed back hold the controls in row order, without
 * captions and without entries for Empty rows, so an index into them need not match the row's
 * index. addBandedColumns does the similar job for the columns of a DataGrid.
 */
#include "platform/ui/FieldRows.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVarLengthArray>

#include <algorithm>

namespace zelta::ui {

namespace {

// Null gives a null QString. Shown texts are decoded as UTF-8 here, while object names, field
// names and masks go through fromLatin1.
QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// Room a control keeps around a text it must show whole: its frame and margins.
constexpr int kFrameRoom = 8;

// The caption a layout puts with a row's control, named and kept as the row says.
QLabel* captionOf(const char* label, const FieldRow* row, QWidget* parent) {
    // The row may be null, as when FieldGrid::addLine places a control that no row describes; the
    // label then gets no object name and is handed to nobody.
    auto* caption = new QLabel(text(label), parent);
    if (row && row->labelName) caption->setObjectName(QString::fromLatin1(row->labelName));
    if (row) row->labelInto(caption);
    return caption;
}

// The end of the group a row starts: the row and the rows beside it.
size_t groupEnd(std::span<const FieldRow> rows, size_t first) {
    // The first row counts whatever its own beside flag says, so the result is always past `first`
    // and the callers' loops advance. With beside flags no, yes, yes, no, a group starting at 0
    // ends at 3.
    size_t end = first + 1;
    while (end < rows.size() && rows[end].beside) ++end;
    return end;
}

template <class T>
T* bound(T* control, const FieldRow& row, db::DataSource* source) {
    // A Computed row stays unbound even when it names a field, and so does a row without a field.
    if (row.field && row.readOnly != ReadOnlyRule::Computed) {
        control->setDataSource(source);
        control->setDataField(QString::fromLatin1(row.field));
    }
    return control;
}

// Builds the bare widget for a kind and applies what only that kind understands. The plain Qt
// kinds, the button and the light ignore the row's field and the source. Settings shared by
// several kinds, such as width, lock and tag, are left to makeField.
QWidget* make(const FieldRow& row, const QString& name, db::DataSource* source, QWidget* parent) {
    switch (row.kind) {
    case ControlKind::Edit: {
        auto* e = bound(new DBEdit(name, parent), row, source);
        if (row.mask) e->setEditMask(QString::fromLatin1(row.mask));
        if (row.maxLength > 0) e->setMaxLength(row.maxLength);
        if (row.readOnly == ReadOnlyRule::Always) e->setDataReadOnly(true);
        return e;
    }
    case ControlKind::Text:
        return bound(new DBText(name, parent), row, source);
    case ControlKind::Memo: {
        auto* m = bound(new DBMemo(name, parent), row, source);
        if (row.readOnly == ReadOnlyRule::Always) m->setReadOnly(true);
        return m;
    }
    case ControlKind::Check: {
        auto* c = new DBCheckBox(name, text(row.caption), parent);
        // Both values are set before bound() ties the box to its field, so they are in place by
        // the time the binding can show a record.
        c->valueChecked = QString::fromLatin1(row.checked);
        c->valueUnchecked = QString::fromLatin1(row.unchecked);
        return bound(c, row, source);
    }
    case ControlKind::Combo:
        return bound(new DBComboBox(name, parent), row, source);
    case ControlKind::Lookup:
        return bound(new DBLookupComboBox(name, parent), row, source);
    case ControlKind::Date:
        return bound(new DBDateEdit(name, parent), row, source);
    case ControlKind::Currency:
        return bound(new DBCurrencyEdit(name, parent), row, source);
    case ControlKind::LineEdit: {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        if (row.maxLength > 0) e->setMaxLength(row.maxLength);
        if (row.readOnly == ReadOnlyRule::Always) e->setReadOnly(true);
        return e;
    }
    case ControlKind::Button:
        // Only a null caption becomes "..."; an empty one stays empty. The hint goes in through
        // the constructor, which is why makeField sets no tooltip on a button.
        return new SpeedButton(name, row.caption ? text(row.caption) : QStringLiteral("..."), parent, text(row.hint));
    case ControlKind::Choice:
        return bound(new DBRadioGroup(name, text(row.caption), parent), row, source);
    case ControlKind::Label: {
        auto* l = new QLabel(text(row.caption), parent);
        l->setObjectName(name);
        return l;
    }
    case ControlKind::ComboBox: {
        auto* c = new QComboBox(parent);
        c->setObjectName(name);
        return c;
    }
    case ControlKind::Empty:
        return nullptr;
    case ControlKind::Light: {
        auto* l = new QLabel(QStringLiteral("\u25CF"), parent);
        l->setObjectName(name);
        // A light starts off; the window turns it on later through setLight.
        setLight(l, false);
        return l;
    }
    }
    return nullptr;
}

} // namespace

QWidget* makeField(const FieldRow& row, db::DataSource* source, QWidget* parent) {
    return makeField(row, source, parent, {});
}

QWidget* makeField(const FieldRow& row, db::DataSource* source, QWidget* parent, const NameOf& nameOf) {
    // Empty leaves before nameOf is called and before any setting touches the widget, which would
    // be null below.
    if (row.kind == ControlKind::Empty) return nullptr;
    QWidget* w = make(row, nameOf ? nameOf(row.name) : QString::fromLatin1(row.name), source, parent);
    // A width of zero or less leaves the size to the widget and its layout.
    if (row.width > 0) switch (row.widthRule) {
        case WidthRule::Maximum:
            w->setMaximumWidth(row.width);
            break;
        case WidthRule::Minimum:
            w->setMinimumWidth(row.width);
            break;
        case WidthRule::Fixed:
            w->setFixedWidth(row.width);
            break;
        }
    // Comes after the width rule, so it replaces a minimum set there. A sample text 92 pixels wide
    // gives a minimum of 100. It is measured once, with the font the widget has now.
    if (row.fits) w->setMinimumWidth(w->fontMetrics().horizontalAdvance(text(row.fits)) + kFrameRoom);
    if (row.maxHeight > 0) w->setMaximumHeight(row.maxHeight);
    if (row.hint && row.kind != ControlKind::Button) w->setToolTip(text(row.hint));
    if (row.readOnly == ReadOnlyRule::Locked) {
        applyLook(w, Look::Disabled);
        w->setEnabled(false);
    }
    // Having no binding to govern it, a Computed line edit is closed to typing here; the program
    // can still set its text.
    if (row.readOnly == ReadOnlyRule::Computed)
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
    // Zero means no tag: the property is then not created at all.
    if (row.tag != 0) w->setProperty("tag", row.tag);
    if (row.valueKind != ValueKind::Default)
        if (auto* d = dynamic_cast<DataControl*>(w)) d->setValueKind(row.valueKind);
    if (row.wrap)
        if (auto* l = qobject_cast<QLabel*>(w)) l->setWordWrap(true);
    // Handed over last, so whoever receives the widget gets it fully configured.
    row.into(w);
    return w;
}

void setLight(QWidget* light, bool on) {
    // A null light is accepted and ignored. The whole style sheet is replaced, so other styling
    // put on the light this way is lost at the next switch.
    if (light) light->setStyleSheet(on ? QStringLiteral("color: #00c000;") : QStringLiteral("color: #2f4f2f;"));
}

QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const std::function<void(QWidget*)>& made) {
    return fillStrip(strip, rows, source, StripOptions{.made = made});
}

QList<QWidget*> fillLine(QBoxLayout* line, std::span<const FieldRow> rows, db::DataSource* source, QWidget* parent,
                         const StripOptions& options) {
    QList<QWidget*> controls;
    // Each row goes on the line in turn; the beside flag plays no part here.
    for (const FieldRow& row : rows) {
        QWidget* w = makeField(row, source, parent, options.nameOf);
        if (!w) continue;
        // Called before the widget enters the layout, though it already has its parent and
        // settings.
        if (options.made) options.made(w);
        line->addWidget(w, row.fill ? 1 : 0);
        controls.append(w);
    }
    return controls;
}

QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const StripOptions& options) {
    // The strip must not have a layout yet, since a Qt widget takes only one.
    auto* l = new QHBoxLayout(strip);
    l->setContentsMargins(0, 0, 0, 0);
    QList<QWidget*> controls = fillLine(l, rows, source, strip, options);
    const bool filled = std::any_of(rows.begin(), rows.end(), [](const FieldRow& r) { return r.fill; });
    // Without a filling row, the stretch at the end takes the spare width and keeps the controls
    // together at the start.
    if (!filled && options.trailingRoom) l->addStretch(1);
    return controls;
}

QList<QWidget*> fillCells(QGridLayout* grid, std::span<const FieldRow> rows, int columns, db::DataSource* source,
                          QWidget* parent, int firstLine) {
    QList<QWidget*> controls;
    const int perLine = columns < 1 ? 1 : columns;
    for (int i = 0; i < int(rows.size()); ++i) {
        QWidget* w = makeField(rows[size_t(i)], source, parent);
        if (!w) continue;
        grid->addWidget(w, firstLine + i / perLine, i % perLine);
        controls.append(w);
    }
    return controls;
}

QList<QWidget*> placeFields(QGridLayout* grid, std::span<const FieldRow> rows, db::DataSource* source, QWidget* parent,
                            const std::function<void(QWidget*, QLabel*)>& made) {
    QList<QWidget*> controls;
    for (size_t i = 0, next = 0; i < rows.size(); i = next) {
        const FieldRow& row = rows[i];
        next = groupEnd(rows, i);
        QWidget* w = makeField(row, source, parent);
        // When the leading row is Empty, its whole group is left out, caption and beside rows
        // included.
        if (!w) continue;
        Q_ASSERT(row.line >= 0 && row.column >= 0);
        QLabel* caption = nullptr;
        if (row.label && *row.label) {
            caption = captionOf(row.label, &row, parent);
            if (row.captionAbove)
                grid->addWidget(caption, row.line - 1, row.column, row.labelAlignment);
            else
                grid->addWidget(caption, row.line, row.column - 1, row.labelAlignment);
        }
        QVarLengthArray<QWidget*, 4> group{w};
        if (next == i + 1) {
            grid->addWidget(w, row.line, row.column, 1, row.columnSpan);
        } else {
            // The rows beside share the cell, on one line after the control.
            auto* line = new QHBoxLayout;
            line->addWidget(w, row.fill ? 1 : 0);
            for (size_t b = i + 1; b < next; ++b)
                if (QWidget* other = makeField(rows[b], source, parent)) {
                    line->addWidget(other, rows[b].fill ? 1 : 0);
                    group.append(other);
                }
            grid->addLayout(line, row.line, row.column, 1, row.columnSpan);
        }
        // Reported only once the whole group is in the grid. The caption goes with the leading
        // control; those beside it get null.
        for (QWidget* c : group) {
            if (made) made(c, c == w ? caption : nullptr);
            controls.append(c);
        }
    }
    return controls;
}

QList<QWidget*> fillForm(QFormLayout* form, std::span<const FieldRow> rows, db::DataSource* source, QWidget* parent,
                         const std::function<void(QWidget*, QLabel*)>& made) {
    QList<QWidget*> controls;
    for (size_t i = 0, next = 0; i < rows.size(); i = next) {
        const FieldRow& row = rows[i];
        next = groupEnd(rows, i);
        QList<QWidget*> group;
        QWidget* field = nullptr;
        if (next == i + 1) {
            field = makeField(row, source, parent);
            if (field) group.append(field);
        } else {
            // The rows beside share the line, in a strip after the control.
            field = new QWidget(parent);
            // The controls become children of the strip, not of `parent`. A group led by an Empty
            // row still gets its line here, and the first control actually made then counts as its
            // front.
            group = fillStrip(field, rows.subspan(i, next - i), source, StripOptions{.trailingRoom = false});
        }
        if (!field) continue;
        QLabel* caption = nullptr;
        // A null label lets the field span both columns of the form.
        if (!row.label) {
            form->addRow(field);
        } else if (row.labelName || !row.labelInto.empty()) {
            // A caption the window keeps (and may retitle) is its own label, as in a grid.
            caption = captionOf(row.label, &row, parent);
            form->addRow(caption, field);
        } else {
            // The form's own caption: the control is its buddy, so a '&' in it is the control's key.
            form->addRow(text(row.label), field);
            caption = qobject_cast<QLabel*>(form->labelForField(field));
        }
        for (QWidget* c : group) {
            if (made) made(c, c == group.front() ? caption : nullptr);
            controls.append(c);
        }
    }
    return controls;
}

FieldGrid::FieldGrid(QWidget* parent, db::DataSource* source) : parent_(parent), source_(source) {
    // A grid already on the parent is reused and added to. Otherwise the parent must have no
    // layout, because a new one could not be installed over it.
    grid_ = qobject_cast<QGridLayout*>(parent->layout());
    if (!grid_) grid_ = new QGridLayout(parent);
}

int FieldGrid::lines() const {
    // An empty grid still counts one row.
    return grid_->count() == 0 ? 0 : grid_->rowCount();
}

void FieldGrid::place(const char* label, const FieldRow* row, QWidget* control, const std::span<QWidget* const> beside) {
    if (pairs_ > 1) {
        const int line = placed_ / pairs_, column = (placed_ % pairs_) * 2;
        ++placed_;
        grid_->addWidget(captionOf(label, row, parent_), line, column);
        if (minimumEditWidth_ > 0 && qobject_cast<QLineEdit*>(control)) control->setMinimumWidth(minimumEditWidth_);
        grid_->addWidget(control, line, column + 1);
        Q_ASSERT(beside.empty()); // side-by-side pairs leave no column for it
        return;
    }
    // Read once before anything is added: the caption itself makes the grid longer, and a second
    // call would put the control one line lower.
    const int line = lines();
    grid_->addWidget(captionOf(label, row, parent_), line, 0);
    // Applies to line edits only, and replaces a minimum width that makeField gave the control.
    if (minimumEditWidth_ > 0 && qobject_cast<QLineEdit*>(control)) control->setMinimumWidth(minimumEditWidth_);
    grid_->addWidget(control, line, 1);
    if (beside.size() == 1) {
        grid_->addWidget(beside.front(), line, 2);
    } else if (beside.size() > 1) {
        auto* strip = new QWidget(parent_);
        auto* l = new QHBoxLayout(strip);
        l->setContentsMargins(0, 0, 0, 0);
        // Several controls share column 2 through a strip, where the last one takes the spare
        // width.
        for (size_t i = 0; i < beside.size(); ++i) l->addWidget(beside[i], i + 1 == beside.size() ? 1 : 0);
        grid_->addWidget(strip, line, 2);
    }
}

void FieldGrid::addLine(const char* label, QWidget* control, QWidget* beside) {
    // The span only points at this local array, which is enough because place() uses it during the
    // call and keeps nothing.
    QWidget* const extra[] = {beside};
    place(label, nullptr, control, beside ? std::span<QWidget* const>(extra) : std::span<QWidget* const>());
}

QList<QWidget*> FieldGrid::add(std::span<const FieldRow> rows) {
    QList<QWidget*> made;
    for (size_t i = 0; i < rows.size();) {
        const FieldRow& main = rows[i];
        // An empty cell takes no line of a form.
        if (main.kind == ControlKind::Empty) {
            // Only the Empty row itself is passed over; a beside row after it is then read as a
            // leading row with its own line.
            ++i;
            continue;
        }
        QWidget* control = makeField(main, source_, parent_);
        made.append(control);
        QVarLengthArray<QWidget*, 4> beside;
        size_t j = i + 1;
        for (; j < rows.size() && rows[j].beside; ++j) {
            QWidget* w = makeField(rows[j], source_, parent_);
            if (!w) continue;
            beside.append(w);
            made.append(w);
        }
        place(main.label, &main, control, std::span<QWidget* const>(beside.data(), beside.size()));
        i = j;
    }
    return made;
}

void FieldGrid::stretchBelow() { grid_->setRowStretch(lines(), 1); }

QList<GridColumn*> addBandedColumns(DataGrid* grid, std::span<const char* const> bands,
                                    std::span<const ColumnSpec> columns,
                                    const std::function<bool(const ColumnSpec&)>& shown, const QString& namePrefix) {
    // Works on copies, since the band numbers are rewritten below and the caller's table must stay
    // as it is. `shown` must hold a function; calling an empty one throws.
    std::vector<ColumnSpec> kept;
    std::vector<bool> used(bands.size(), false);
    for (const ColumnSpec& c : columns)
        if (shown(c)) {
            kept.push_back(c);
            if (c.band >= 0 && size_t(c.band) < used.size()) used[size_t(c.band)] = true;
        }
    // Maps a position in `bands` to the number the grid gave that band, or -1 when no shown column
    // uses it. If only bands 0 and 2 of three are used and addBand returns 0 and 1, the map is 0,
    // -1, 1, and a column of band 2 moves to 1.
    std::vector<int> placed(bands.size(), -1);
    for (size_t b = 0; b < bands.size(); ++b)
        if (used[b]) placed[b] = grid->addBand(QString::fromUtf8(bands[b]));
    // A negative band passes through unchanged, and one beyond the table becomes -1. This has to
    // happen before addColumns, which receives the grid's own numbers.
    for (ColumnSpec& c : kept)
        if (c.band >= 0) c.band = size_t(c.band) < placed.size() ? placed[size_t(c.band)] : -1;
    return grid->addColumns(kept, namePrefix);
}

} // namespace zelta::ui
