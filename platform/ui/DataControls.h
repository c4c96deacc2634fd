#pragma once
#include "platform/ui/DataSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>

class QButtonGroup;

namespace zelta::ui {

// The original's edit mask ("99/99/9999;1;_": mask, keep literals, blank
// character) as a Qt input mask, and whether the stored text keeps the literals.
struct InputMask {
    QString qtMask;
    bool saveLiterals = true;
    QString literalPositions;   // 'L' at each literal position, ' ' elsewhere
};
InputMask convertEditMask(const QString& editMask);
// The text to store from a masked edit's text.
QString maskedValue(const InputMask& mask, const QString& text);

// Each data-aware control shows one field of its data source's current row,
// follows scrolling and state changes, is editable only while the dataset and
// field allow it, and writes its text back into the field when the focus
// leaves it or the dataset posts.
#define ZELTA_DATA_CONTROL                                                        \
public:                                                                           \
    void setDataSource(DataSource* source) { link_.setDataSource(source); }      \
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }  \
    DataSource* dataSource() const { return link_.dataSource(); }                \
    void setDataField(const QString& name) { link_.setFieldName(name); }         \
    QString dataField() const { return link_.fieldName(); }                      \
    db::Field* field() const { return link_.field(); }                           \
    FieldLink& dataLink() { return link_; }                                      \
                                                                                  \
protected:                                                                        \
    FieldLink link_{this};

// Edit of one field; uses the field's edit mask and size unless given its own.
class DBEdit : public QLineEdit {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    explicit DBEdit(const QString& name, QWidget* parent);
    void setEditMask(const QString& editMask);
    void setDataReadOnly(bool readOnly) { link_.setReadOnly(readOnly); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void read();
    void write();
    QString ownMask_;
    InputMask mask_;
    bool reading_ = false;
};

// Multi-line text of a memo field.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    explicit DBMemo(const QString& name, QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reading_ = false;
};

// A check box storing `valueChecked` or `valueUnchecked` ("1"/"0", "S"/"N"...);
// any other value shows unchecked. A click is written at once.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    DBCheckBox(const QString& name, const QString& caption, QWidget* parent);
    QString valueChecked = QStringLiteral("True");
    QString valueUnchecked = QStringLiteral("False");

private:
    void read();
    bool reading_ = false;
};

// Radio buttons storing the chosen item's value (its caption when no values are given).
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    DBRadioGroup(const QString& name, const QString& caption, QWidget* parent);
    void setItems(const QStringList& captions, const QStringList& values = {});
    int itemIndex() const;
    void setItemIndex(int index);
    QString value() const;

private:
    void read();
    QButtonGroup* group_;
    QStringList captions_, values_;
    bool reading_ = false;
};

// A combo box that stores the item text.
class DBComboBox : public QComboBox {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    explicit DBComboBox(const QString& name, QWidget* parent, bool editable = false);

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
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    explicit DBLookupComboBox(const QString& name, QWidget* parent);
    void setListSource(DataSource* source);
    void setListSource(db::DataSource* source);
    DataSource* listSource() const { return listLink_.dataSource(); }
    QString keyField, listField;

    QVariant keyValue() const { return keyValue_; }
    // Shows the row with this key and moves the list dataset to it.
    void setKeyValue(const QVariant& key);
    // Reads the list rows again (after the list dataset changed).
    void reloadList();

    std::function<void(QObject* sender)> onCloseUp;

private:
    void chosen(int index);
    void showKey();
    FieldLink listLink_{this};
    QVariantList keys_;
    QVariant keyValue_;
    bool reading_ = false;
};

// A date typed as DD/MM/YYYY; empty means no date.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(const QString& name, QWidget* parent);
    QDate date() const;
    void setDate(const QDate& date);
    bool isEmpty() const { return !date().isValid(); }
    void clearDate() { setDate(QDate()); }
};

class DBDateEdit : public DateEdit {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    explicit DBDateEdit(const QString& name, QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;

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

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showFormatted();
    int decimals_;
};

class DBCurrencyEdit : public CurrencyEdit {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    explicit DBCurrencyEdit(const QString& name, QWidget* parent, int decimals = 2);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reading_ = false;
};

class DBSpinEdit : public QSpinBox {
    Q_OBJECT
    ZELTA_DATA_CONTROL
public:
    explicit DBSpinEdit(const QString& name, QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reading_ = false;
};

} // namespace zelta::ui
