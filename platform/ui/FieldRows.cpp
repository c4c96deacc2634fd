#include "platform/ui/FieldRows.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVarLengthArray>

namespace zelta::ui {

namespace {

QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

template <class T>
T* bound(T* control, const FieldRow& row, db::DataSource* source) {
    if (row.field) {
        control->setDataSource(source);
        control->setDataField(QString::fromLatin1(row.field));
    }
    return control;
}

QWidget* make(const FieldRow& row, const QString& name, db::DataSource* source, QWidget* parent) {
    switch (row.kind) {
    case ControlKind::Edit: {
        auto* e = bound(new DBEdit(name, parent), row, source);
        if (row.mask) e->setEditMask(QString::fromLatin1(row.mask));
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
        return new SpeedButton(name, row.caption ? text(row.caption) : QStringLiteral("..."), parent, text(row.hint));
    case ControlKind::Choice:
        return bound(new DBRadioGroup(name, text(row.caption), parent), row, source);
    case ControlKind::Label: {
        auto* l = new QLabel(text(row.caption), parent);
        l->setObjectName(name);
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
    QWidget* w = make(row, nameOf ? nameOf(row.name) : QString::fromLatin1(row.name), source, parent);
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
    if (row.maxHeight > 0) w->setMaximumHeight(row.maxHeight);
    if (row.hint && row.kind != ControlKind::Button) w->setToolTip(text(row.hint));
    row.into(w);
    return w;
}

QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const std::function<void(QWidget*)>& made) {
    return fillStrip(strip, rows, source, StripOptions{.made = made});
}

QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const StripOptions& options) {
    auto* l = new QHBoxLayout(strip);
    l->setContentsMargins(0, 0, 0, 0);
    QList<QWidget*> controls;
    bool filled = false;
    for (const FieldRow& row : rows) {
        QWidget* w = makeField(row, source, strip, options.nameOf);
        if (options.made) options.made(w);
        l->addWidget(w, row.fill ? 1 : 0);
        filled = filled || row.fill;
        controls.append(w);
    }
    if (!filled && options.trailingRoom) l->addStretch(1);
    return controls;
}

QList<QWidget*> fillCells(QGridLayout* grid, std::span<const FieldRow> rows, int columns, db::DataSource* source,
                          QWidget* parent, int firstLine) {
    QList<QWidget*> controls;
    const int perLine = columns < 1 ? 1 : columns;
    for (int i = 0; i < int(rows.size()); ++i) {
        QWidget* w = makeField(rows[size_t(i)], source, parent);
        grid->addWidget(w, firstLine + i / perLine, i % perLine);
        controls.append(w);
    }
    return controls;
}

FieldGrid::FieldGrid(QWidget* parent, db::DataSource* source) : parent_(parent), source_(source) {
    grid_ = qobject_cast<QGridLayout*>(parent->layout());
    if (!grid_) grid_ = new QGridLayout(parent);
}

int FieldGrid::lines() const {
    // An empty grid still counts one row.
    return grid_->count() == 0 ? 0 : grid_->rowCount();
}

void FieldGrid::place(const char* label, QWidget* control, const std::span<QWidget* const> beside) {
    if (pairs_ > 1) {
        const int line = placed_ / pairs_, column = (placed_ % pairs_) * 2;
        ++placed_;
        grid_->addWidget(new QLabel(text(label), parent_), line, column);
        if (minimumEditWidth_ > 0 && qobject_cast<QLineEdit*>(control)) control->setMinimumWidth(minimumEditWidth_);
        grid_->addWidget(control, line, column + 1);
        Q_ASSERT(beside.empty()); // side-by-side pairs leave no column for it
        return;
    }
    const int line = lines();
    grid_->addWidget(new QLabel(text(label), parent_), line, 0);
    if (minimumEditWidth_ > 0 && qobject_cast<QLineEdit*>(control)) control->setMinimumWidth(minimumEditWidth_);
    grid_->addWidget(control, line, 1);
    if (beside.size() == 1) {
        grid_->addWidget(beside.front(), line, 2);
    } else if (beside.size() > 1) {
        auto* strip = new QWidget(parent_);
        auto* l = new QHBoxLayout(strip);
        l->setContentsMargins(0, 0, 0, 0);
        for (size_t i = 0; i < beside.size(); ++i) l->addWidget(beside[i], i + 1 == beside.size() ? 1 : 0);
        grid_->addWidget(strip, line, 2);
    }
}

void FieldGrid::addLine(const char* label, QWidget* control, QWidget* beside) {
    QWidget* const extra[] = {beside};
    place(label, control, beside ? std::span<QWidget* const>(extra) : std::span<QWidget* const>());
}

QList<QWidget*> FieldGrid::add(std::span<const FieldRow> rows) {
    QList<QWidget*> made;
    for (size_t i = 0; i < rows.size();) {
        const FieldRow& main = rows[i];
        QWidget* control = makeField(main, source_, parent_);
        made.append(control);
        QVarLengthArray<QWidget*, 4> beside;
        size_t j = i + 1;
        for (; j < rows.size() && rows[j].beside; ++j) {
            beside.append(makeField(rows[j], source_, parent_));
            made.append(beside.back());
        }
        place(main.label, control, std::span<QWidget* const>(beside.data(), beside.size()));
        i = j;
    }
    return made;
}

void FieldGrid::stretchBelow() { grid_->setRowStretch(lines(), 1); }

} // namespace zelta::ui
