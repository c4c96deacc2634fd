#pragma once
#include "platform/ui/NumberText.h"
#include "platform/ui/FieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStringList>

class QButtonGroup;
class QCalendarWidget;
class QPainter;

namespace zelta::ui {

// An edit mask ("99/99/9999;1;_": mask, keep literals, blank
// character) as a Qt input mask, and whether the stored text keeps the literals.
struct InputMask {
    QString qtMask;
    bool saveLiterals = true;
    QString literalPositions;   // 'L' at each literal position, ' ' elsewhere
    QChar blank = QLatin1Char('_');
};
InputMask convertEditMask(const QString& editMask);
// The text to store from what a masked edit shows (its displayText: every
// place of the mask, blanks included); empty when nothing was typed.
QString maskedValue(const InputMask& mask, const QString& shown);
// Refuses the text of an edit masked with `mask` while required places are
// still blank; an entirely blank edit passes (it stores no value). `label`
// names the field in the message. Throws zelta::Exception.
void checkMaskedInput(const InputMask& mask, const QLineEdit& edit, const QString& label);

// What every data-aware control shares: the link to one field of a data
// source, and how a control grid draws it for the rows other than the current
// one (the fields then read that row).
//
// A data-aware control shows its field of the current row, follows scrolling
// and state changes, is editable only while the dataset and field allow it,
// and writes its text back into the field when the focus leaves it or the
// dataset posts.
class DataControl {
public:
    virtual ~DataControl() = default;
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    QString dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    FieldLink& dataLink() { return link_; }

    // The kind of value the field holds: its text follows the kind's rule.
    void setValueKind(ValueKind kind) {
        valueKind_ = kind;
        link_.reset();
    }
    ValueKind valueKind() const { return valueKind_; }

    // The text the control shows for the row its field reads now.
    virtual QString rowText() const = 0;
    // Draws the control, in its own coordinates, as it looks showing that row.
    virtual void paintRow(QPainter& painter) const;

protected:
    explicit DataControl(QWidget* self) : link_(self), self_(self) {}
    FieldLink link_;
    ValueKind valueKind_ = ValueKind::Default;

private:
    QWidget* self_;
};

// Edit of one field; uses the field's edit mask and size unless given its own.
// A masked value with required places left blank is refused on leaving.
class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBEdit(const QString& name, QWidget* parent);
    void setEditMask(const QString& editMask);
    // The mask given to the edit itself (empty: the field's own applies).
    QString editMask() const { return ownMask_; }
    void setDataReadOnly(bool readOnly) { link_.setReadOnly(readOnly); }
    QString rowText() const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void read();
    void write();
    QString ownMask_;
    InputMask mask_;
    bool reading_ = false;
    // The window's own limit (the form's MaxLength), kept over every record read: the field's size
    // narrows it, never widens it, and a field that knows no size keeps it.
    int ownMaxLength_ = 0;
    int setMaxLength_ = 32767; // what read() last set, to tell the window's own setting from it
};

// A label showing a field's display text (descriptions next to code edits);
// the user cannot change it.
class DBText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBText(const QString& name, QWidget* parent);
    QString rowText() const override;
    void paintRow(QPainter& painter) const override;
};

// Multi-line text of a memo field.
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(const QString& name, QWidget* parent);
    QString rowText() const override;
    void paintRow(QPainter& painter) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reading_ = false;
};

// A check box storing `valueChecked` or `valueUnchecked` ("1"/"0", "S"/"N"...);
// any other value shows unchecked. A click is written at once.
class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    DBCheckBox(const QString& name, const QString& caption, QWidget* parent);
    QString valueChecked = QStringLiteral("True");
    QString valueUnchecked = QStringLiteral("False");
    QString rowText() const override;
    void paintRow(QPainter& painter) const override;

private:
    bool fieldChecked() const;
    void read();
    bool reading_ = false;
};

// Radio buttons storing the chosen item's value (its caption when no values are given).
class DBRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT
public:
    DBRadioGroup(const QString& name, const QString& caption, QWidget* parent);
    void setItems(const QStringList& captions, const QStringList& values = {});
    int itemIndex() const;
    void setItemIndex(int index);
    QString value() const;
    QString rowText() const override;
    void paintRow(QPainter& painter) const override;

private:
    int fieldIndex() const;
    void read();
    QButtonGroup* group_;
    QStringList captions_, values_;
    bool reading_ = false;
};

// A combo box that stores the item text.
class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBComboBox(const QString& name, QWidget* parent, bool editable = false);
    QString rowText() const override;
    void paintRow(QPainter& painter) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void read();
    bool reading_ = false;
};

// A combo box listing the rows of another dataset (`listField` shown,
// `keyField` stored). Bound to a data field it writes the chosen key into it;
// unbound, its keyValue is the choice. Choosing a row moves the list dataset
// to it. Runs onCloseUp after the user chose.
class DBLookupComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBLookupComboBox(const QString& name, QWidget* parent);
    void setListSource(db::DataSource* source);
    db::DataSource* listSource() const { return listLink_.dataSource(); }
    QString keyField, listField;

    QVariant keyValue() const { return keyValue_; }
    // Shows the row with this key and moves the list dataset to it.
    void setKeyValue(const QVariant& key);
    // Reads the list rows again (after the list dataset changed).
    void reloadList();

    std::function<void(QObject* sender)> onCloseUp;
    QString rowText() const override;
    void paintRow(QPainter& painter) const override;

private:
    void chosen(int index);
    void showKey();
    FieldLink listLink_{this};
    QVariantList keys_;
    QVariant keyValue_;
    bool reading_ = false;
};

// A date typed as DD/MM/YYYY; empty means no date. The button at its right
// end, Alt+Down or F4 open a calendar; choosing a day there (click, Enter)
// puts it in the edit, Esc closes the calendar without a change. The typing
// mask ("__/__/____") shows only while the clerk types: an empty date out of
// focus is a blank box, and its text is empty.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(const QString& name, QWidget* parent);
    QDate date() const;
    void setDate(const QDate& date);
    bool isEmpty() const { return !date().isValid(); }
    void clearDate() { setDate(QDate()); }

    // Opens the calendar on the edit's date (today when empty); nothing
    // happens while the edit is read-only or disabled.
    void showCalendar();
    void closeCalendar();
    // The open calendar (nullptr when closed).
    QCalendarWidget* calendar() const;
    // Buttons shown under the calendar: "Limpar" empties the edit, "Hoje"
    // puts today's date in it; none unless asked for.
    enum CalendarButton { ClearButton = 0x1, TodayButton = 0x2 };
    void setCalendarButtons(int buttons) { calendarButtons_ = buttons; }
    int calendarButtons() const { return calendarButtons_; }

signals:
    // The clerk picked a day in the calendar.
    void dateChosen(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Takes the day picked in the calendar.
    virtual void chooseDate(const QDate& date);

private:
    // The mask while typing or holding a date; none for an empty date out of focus.
    void fitMask(bool typing);

    QPointer<QWidget> popup_;
    int calendarButtons_ = 0;
    bool fitting_ = false;
};

class DBDateEdit : public DateEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBDateEdit(const QString& name, QWidget* parent);
    QString rowText() const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // A picked day enters edit state and is written into the field at once.
    void chooseDate(const QDate& date) override;

private:
    bool reading_ = false;
};

// An amount, right-aligned, shown with thousands and `decimals` places ("1.234,50").
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(const QString& name, QWidget* parent, int decimals = 2);
    double value() const;
    void setValue(double value);
    bool isNull() const { return text().trimmed().isEmpty(); }
    int decimals() const { return decimals_; }
    // The text shown for `value` when the edit has no focus.
    QString formatted(double value) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showFormatted();
    int decimals_;
};

class DBCurrencyEdit : public CurrencyEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBCurrencyEdit(const QString& name, QWidget* parent, int decimals = 2);
    QString rowText() const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reading_ = false;
};

class DBSpinEdit : public QSpinBox, public DataControl {
    Q_OBJECT
public:
    explicit DBSpinEdit(const QString& name, QWidget* parent);
    QString rowText() const override;
    void paintRow(QPainter& painter) const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reading_ = false;
};

} // namespace zelta::ui
