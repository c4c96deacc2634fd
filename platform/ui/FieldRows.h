#pragma once
// A window's fields described as data. A window lists its controls as rows
// (each object name written whole, so a name the rules look up can be found
// by grep) and the builder makes, binds and lays them out; the window's own
// code keeps only what is truly special about it.
#include <QList>
#include <QString>
#include <functional>
#include <span>

class QGridLayout;
class QWidget;

namespace zelta::db {
class DataSource;
}

namespace zelta::ui {

enum class ControlKind {
    Edit,     // DBEdit
    Text,     // DBText: a description the clerk cannot change
    Memo,     // DBMemo
    Check,    // DBCheckBox storing `checked` / `unchecked`
    Combo,    // DBComboBox storing the item text
    Lookup,   // DBLookupComboBox (its list is set by the window)
    Date,     // DBDateEdit
    Currency, // DBCurrencyEdit
    LineEdit, // an unbound QLineEdit
    Button,   // a SpeedButton
    Label,    // a plain QLabel showing `caption`
    Choice,   // DBRadioGroup titled `caption` (its items are set by the window)
};

// How `width` bounds the control.
enum class WidthRule { Maximum, Minimum, Fixed };

// Whether the clerk may type in the control: as the dataset and the field
// allow, or never (a computed or looked-up value).
enum class ReadOnlyRule { Field, Always };

// Where the builder hands the control it made: the window's member, typed as
// the window declares it.
class FieldSlot {
public:
    FieldSlot() = default;
    template <class T>
    FieldSlot(T*& member) // NOLINT: a table row names the member as it stands
        : target_(&member),
          assign_([](void* target, QWidget* made) { *static_cast<T**>(target) = dynamic_cast<T*>(made); }) {}
    void operator()(QWidget* made) const {
        if (target_) assign_(target_, made);
    }
    bool empty() const { return target_ == nullptr; }

private:
    void* target_ = nullptr;
    void (*assign_)(void*, QWidget*) = nullptr;
};

// One control of a form: its name, the field it shows, the caption the
// layout puts before it, the control's own caption (a check box's, a
// button's, a label's), its kind, width, mask and read-only rule, and the
// member that keeps it.
struct FieldRow {
    const char* name;
    const char* field = nullptr;   // nullptr: unbound
    const char* label = "";        // UTF-8; not shown for a row beside another
    const char* caption = nullptr; // UTF-8; a button without one shows "..."
    ControlKind kind = ControlKind::Edit;
    int width = 0; // pixels; 0: as the layout gives
    WidthRule widthRule = WidthRule::Maximum;
    const char* mask = nullptr; // an Edit's own edit mask ("99/99/9999;1;_")
    ReadOnlyRule readOnly = ReadOnlyRule::Field;
    FieldSlot into{};
    const char* hint = nullptr; // tooltip; a button's hint
    // A Check stores these; other kinds ignore them.
    const char* checked = "1";
    const char* unchecked = "0";
    // In a grid: the control goes beside the previous row's, after it, instead
    // of starting a line of its own.
    bool beside = false;
    // pixels; 0: as the layout gives (a memo of two lines)
    int maxHeight = 0;
    // In a strip: the control takes the free width.
    bool fill = false;
    // A LineEdit's longest text (0: as the control allows).
    int maxLength = 0;
};

// What a row's `name` becomes on the control. A window that makes one table's
// controls once for each of its screens keeps the rows by key and every whole
// name in one table of its own; empty: the name as the row writes it.
using NameOf = std::function<QString(const char* name)>;

// Makes the control a row describes, on `parent`, bound to `source` when the
// row names a field, and hands it to the row's slot.
QWidget* makeField(const FieldRow& row, db::DataSource* source, QWidget* parent);
QWidget* makeField(const FieldRow& row, db::DataSource* source, QWidget* parent, const NameOf& nameOf);

// How a strip makes and ends its line.
struct StripOptions {
    // Sees each control as it is made (a window keeping its controls by name).
    std::function<void(QWidget*)> made{};
    NameOf nameOf{};
    // With no row marked `fill`, the free width stays after the last control;
    // false: the line is as wide as its controls, so a panel around it is too.
    bool trailingRoom = true;
};

// Lays rows out side by side on `strip`, a line of its own without margins,
// making the controls in the rows' order: the row marked `fill` takes the free
// width, and with none marked the free width stays after the last. `made`
// sees each control as it is made (a window keeping its controls by name).
QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const std::function<void(QWidget*)>& made = {});
QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const StripOptions& options);

// Lays rows out on `grid`, `columns` cells a line from line `firstLine`, one
// control a cell (a caption is a Label row of its own), making the controls
// in the rows' order on `parent`.
QList<QWidget*> fillCells(QGridLayout* grid, std::span<const FieldRow> rows, int columns, db::DataSource* source,
                          QWidget* parent, int firstLine = 0);

// Lays rows out as the forms of the tree do: one line a row, its caption in
// column 0 and its control in column 1; rows marked `beside` go in column 2
// of the line above (two or more share one strip there, the last stretching).
// Controls are made in the rows' order, so the Tab key follows the table.
class FieldGrid {
public:
    // Lays out on `parent` (a new grid on it, or the grid it already has).
    FieldGrid(QWidget* parent, db::DataSource* source);
    // One grid fills one layout: a copy would place rows the original's count does not know.
    FieldGrid(const FieldGrid&) = delete;
    FieldGrid& operator=(const FieldGrid&) = delete;
    // `pairs` captions and controls side by side on each line, filled left to
    // right (1: one a line, the third column left to what stands beside; with
    // more, no row stands beside another).
    FieldGrid& pairsPerLine(int pairs) {
        pairs_ = pairs < 1 ? 1 : pairs;
        return *this;
    }
    // Line edits of the grid are at least this wide (0: no rule).
    FieldGrid& minimumEditWidth(int pixels) {
        minimumEditWidth_ = pixels;
        return *this;
    }
    // Adds the rows after the lines already there; returns the controls made, in the rows' order.
    QList<QWidget*> add(std::span<const FieldRow> rows);
    // A line of a control the window made itself, with its caption.
    void addLine(const char* label, QWidget* control, QWidget* beside = nullptr);
    // Leaves the room under the lines empty, as forms keep their rows at the top.
    void stretchBelow();
    QGridLayout* layout() const { return grid_; }
    int lines() const;

private:
    void place(const char* label, QWidget* control, const std::span<QWidget* const> beside);
    QWidget* parent_;
    db::DataSource* source_;
    QGridLayout* grid_;
    int minimumEditWidth_ = 0;
    int pairs_ = 1;
    int placed_ = 0; // pairs placed side by side so far
};

} // namespace zelta::ui
