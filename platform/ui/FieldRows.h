#pragma once
#include "platform/ui/NumberText.h"
// A window's fields described as data. A window lists its controls as rows
// (each object name written whole, so a name the rules look up can be found
// by grep) and the builder makes, binds and lays them out; the window's own
// code keeps only what is truly special about it.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QLabel;

namespace zelta::db {
class DataSource;
}

namespace zelta::ui {

class DataGrid;
class GridColumn;
struct ColumnSpec;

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
    Light,    // a device's light: a dot, dark until `setLight` turns it on
    ComboBox, // an unbound QComboBox (its items are set by the window)
    Empty,    // no control: a cell of a grid left empty
};

// How `width` bounds the control.
enum class WidthRule { Maximum, Minimum, Fixed };

// Whether the clerk may type in the control: as the dataset and the field
// allow, never (a computed or looked-up value), or once the window's rules
// open it (it starts disabled, in the disabled look). `Computed`: an edit of
// a value the window works out and writes itself, so it shows no field (the
// row's `field` only names the value) and the clerk never types in it.
enum class ReadOnlyRule { Field, Always, Locked, Computed };

// Where the builder hands the control it made: the window's member, typed as
// the window declares it. A window's own code names the member itself; a
// table kept at file scope (data, built before any window) names it by
// `ui::member<&Window::control>`, and the builder finds the window among the
// parents of the control it makes.
class FieldSlot {
public:
    constexpr FieldSlot() = default;
    template <class T>
    constexpr FieldSlot(T*& member) // NOLINT: a table row names the member as it stands
        : target_(&member), assign_(&assignTo<T>) {}
    // The window's member `Member` (a pointer to a member of the window).
    template <auto Member>
    static constexpr FieldSlot ofMember() {
        FieldSlot s;
        s.assign_ = &assignMember<Member>;
        return s;
    }
    void operator()(QWidget* made) const {
        if (assign_) assign_(target_, made);
    }
    bool empty() const { return assign_ == nullptr; }

private:
    template <class>
    struct MemberOf;
    template <class Window, class T>
    struct MemberOf<T* Window::*> {
        using WindowType = Window;
        using Control = T;
    };
    template <class T>
    static void assignTo(void* target, QWidget* made) {
        *static_cast<T**>(target) = dynamic_cast<T*>(made);
    }
    template <auto Member>
    static void assignMember(void*, QWidget* made) {
        using M = MemberOf<decltype(Member)>;
        typename M::WindowType* window = nullptr;
        for (QObject* o = made ? made->parent() : nullptr; o && !window; o = o->parent())
            window = dynamic_cast<typename M::WindowType*>(o);
        // A row that names a member of a window the control is not made in is
        // a fault of the table: it stops here rather than leave the member empty.
        if (!window)
            qFatal("ui::member: %s is made outside the window whose member its row names",
                   qUtf8Printable(made ? made->objectName() : QString()));
        window->*Member = dynamic_cast<typename M::Control*>(made);
    }
    void* target_ = nullptr;
    void (*assign_)(void*, QWidget*) = nullptr;
};

// The slot of a window's member, for a field-row table kept at file scope:
// `.into = ui::member<&TF_Janela::edtCodigo>`.
template <auto Member>
inline constexpr FieldSlot member = FieldSlot::ofMember<Member>();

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
    // An Edit's or a LineEdit's longest text (0: as the control allows).
    int maxLength = 0;
    // Placed by `placeFields`: the grid line and column of the control, and
    // how many columns it spans.
    int line = -1;
    int column = -1;
    int columnSpan = 1;
    // Placed by `placeFields`: the caption in the cell above the control
    // instead of the one before it.
    bool captionAbove = false;
    // The window's own mark on the control, its "tag" property, read by the
    // window's rules (which edits a switch opens); 0: none.
    int tag = 0;
    // The caption's own object name, written whole (null: unnamed), and the
    // member that keeps it, for a window whose rules retitle the caption.
    const char* labelName = nullptr;
    FieldSlot labelInto{};
    // Placed by `placeFields`: where the caption sits in its cell (none: as
    // the layout puts it; a memo's caption at its top).
    Qt::Alignment labelAlignment = {};
    // UTF-8: the control is at least wide enough to show this text whole in
    // its own font, with room for its frame (a whole date, a code of eight
    // digits); null: no such rule. It is applied after `width`.
    const char* fits = nullptr;
    // A Text or a Label: a text longer than the control goes on over further
    // lines instead of losing its end (a long name beside its code).
    bool wrap = false;
    // The kind of value the field holds: an Edit or a Text shows it by the
    // kind's rule (money, quantity, weight, id), as the grids do.
    ValueKind valueKind = ValueKind::Default;
};

// What a row's `name` becomes on the control. A window that makes one table's
// controls once for each of its screens keeps the rows by key and every whole
// name in one table of its own; empty: the name as the row writes it.
using NameOf = std::function<QString(const char* name)>;

// Makes the control a row describes, on `parent`, bound to `source` when the
// row names a field, and hands it to the row's slot (null for an Empty row).
QWidget* makeField(const FieldRow& row, db::DataSource* source, QWidget* parent);
QWidget* makeField(const FieldRow& row, db::DataSource* source, QWidget* parent, const NameOf& nameOf);

// Turns a Light row's control on or off.
void setLight(QWidget* light, bool on);

// How a strip makes and ends its line.
struct StripOptions {
    // Sees each control as it is made (a window keeping its controls by name).
    std::function<void(QWidget*)> made{};
    NameOf nameOf{};
    // With no row marked `fill`, the free width stays after the last control;
    // false: the line is as wide as its controls, so a panel around it is too.
    bool trailingRoom = true;
};

// Lays rows out side by side at the end of `line`, making the controls on
// `parent` in the rows' order: a row marked `fill` takes the free width.
QList<QWidget*> fillLine(QBoxLayout* line, std::span<const FieldRow> rows, db::DataSource* source, QWidget* parent,
                         const StripOptions& options = {});

// Lays rows out side by side on `strip`, a line of its own without margins,
// making the controls in the rows' order: the row marked `fill` takes the free
// width, and with none marked the free width stays after the last. `made`
// sees each control as it is made (a window keeping its controls by name).
QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const std::function<void(QWidget*)>& made = {});
QList<QWidget*> fillStrip(QWidget* strip, std::span<const FieldRow> rows, db::DataSource* source,
                          const StripOptions& options);

// Lays rows out on `grid`, `columns` cells a line from line `firstLine`, one
// control a cell (a caption is a Label row of its own, a cell left empty an
// Empty row), making the controls in the rows' order on `parent`.
QList<QWidget*> fillCells(QGridLayout* grid, std::span<const FieldRow> rows, int columns, db::DataSource* source,
                          QWidget* parent, int firstLine = 0);

// Lays rows out on `grid` each at the line and column it names, over its
// `columnSpan` columns, with its `label` (when it has one) in the cell before
// (or above). Rows marked `beside` share the cell of the row before them, on
// one line after its control, the row marked `fill` taking the free width.
// Each control is made before its caption, in the rows' order, on `parent`.
// `made` sees each control with its caption (null without one).
QList<QWidget*> placeFields(QGridLayout* grid, std::span<const FieldRow> rows, db::DataSource* source, QWidget* parent,
                            const std::function<void(QWidget*, QLabel*)>& made = {});

// Lays rows out on `form`, one `addRow(caption, control)` a row in the rows'
// order, so the Tab key follows the table; a row whose label is null takes the
// whole line. Rows marked `beside` share the line of the row before, in a strip
// without margins, the row marked `fill` taking the free width. A caption the row
// names or keeps is a label of its own; any other is the form's, its control the
// buddy. `made` sees each control with its caption (null without one).
QList<QWidget*> fillForm(QFormLayout* form, std::span<const FieldRow> rows, db::DataSource* source, QWidget* parent,
                         const std::function<void(QWidget*, QLabel*)>& made = {});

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
    void place(const char* label, const FieldRow* row, QWidget* control, const std::span<QWidget* const> beside);
    QWidget* parent_;
    db::DataSource* source_;
    QGridLayout* grid_;
    int minimumEditWidth_ = 0;
    int pairs_ = 1;
    int placed_ = 0; // pairs placed side by side so far
};

// Adds a banded column table to `grid`: the `bands` in their order and the
// columns `shown` keeps, each under the band its row names. A band none of
// whose columns is shown is left out, and the later bands move up, so a
// window shows one table in each of its versions.
QList<GridColumn*> addBandedColumns(DataGrid* grid, std::span<const char* const> bands,
                                    std::span<const ColumnSpec> columns,
                                    const std::function<bool(const ColumnSpec&)>& shown, const QString& namePrefix);

} // namespace zelta::ui
