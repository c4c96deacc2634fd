#include "platform/ui/DataControls.h"

#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/ui/Guard.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLocale>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zelta::ui {

namespace {

// Leaving a control writes its text; a refused value goes to the exception
// hook and the focus comes back, so the clerk can correct it.
void commitOnExit(FieldLink& link, QWidget* control) {
    bool failed = false;
    runGuarded(control, [&] {
        try {
            link.commit();
        } catch (...) {
            failed = true;
            throw;
        }
    });
    if (failed) {
        QPointer<QWidget> guard(control);
        QTimer::singleShot(0, control, [guard] {
            if (guard) guard->setFocus(Qt::OtherFocusReason);
        });
    }
}

// Runs `change` with `flag` raised, so the control's own signals are not taken for typing.
template <class F>
void reading(bool& flag, F&& change) {
    flag = true;
    change();
    flag = false;
}

void setEditable(QWidget* w, bool editable) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!editable);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(!editable);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(!editable);
}

} // namespace

// ---- masks -----------------------------------------------------------------

InputMask convertEditMask(const QString& editMask) {
    InputMask result;
    if (editMask.isEmpty()) return result;
    QStringList parts = editMask.split(QLatin1Char(';'));
    const QString mask = parts.value(0);
    result.saveLiterals = parts.size() < 2 || parts.value(1).trimmed() != QLatin1String("0");
    const QString blank = parts.size() >= 3 && !parts.value(2).isEmpty() ? parts.value(2).left(1) : QStringLiteral("_");
    QString qt;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '0': qt += QLatin1Char('9'); result.literalPositions += QLatin1Char(' '); break;
        case '9': qt += QLatin1Char('0'); result.literalPositions += QLatin1Char(' '); break;
        case 'L': qt += QLatin1Char('A'); result.literalPositions += QLatin1Char(' '); break;
        case 'l': qt += QLatin1Char('a'); result.literalPositions += QLatin1Char(' '); break;
        case 'A': qt += QLatin1Char('N'); result.literalPositions += QLatin1Char(' '); break;
        case 'a': qt += QLatin1Char('n'); result.literalPositions += QLatin1Char(' '); break;
        case 'C': qt += QLatin1Char('X'); result.literalPositions += QLatin1Char(' '); break;
        case 'c': qt += QLatin1Char('x'); result.literalPositions += QLatin1Char(' '); break;
        case '#': qt += QLatin1Char('#'); result.literalPositions += QLatin1Char(' '); break;
        case '>': case '<': case '!': qt += c; break;
        case '\\':
            if (i + 1 < mask.size()) {
                qt += QLatin1Char('\\') + mask.at(++i);
                result.literalPositions += QLatin1Char('L');
            }
            break;
        default:
            // Characters Qt reads as mask codes must be escaped to stay literal.
            if (QStringLiteral("AaNnXx90Dd#HhBb>!<\\{}[]").contains(c)) qt += QLatin1Char('\\');
            qt += c;
            result.literalPositions += QLatin1Char('L');
        }
    }
    result.qtMask = qt + QLatin1Char(';') + blank;
    return result;
}

QString maskedValue(const InputMask& mask, const QString& text) {
    if (mask.qtMask.isEmpty()) return text;
    QString raw;
    bool anyInput = false;
    for (int i = 0; i < text.size(); ++i) {
        const bool literal = i < mask.literalPositions.size() && mask.literalPositions.at(i) == QLatin1Char('L');
        if (!literal && !text.at(i).isSpace()) anyInput = true;
        if (literal ? mask.saveLiterals : !text.at(i).isSpace()) raw += text.at(i);
    }
    return anyInput ? raw.trimmed() : QString();
}

// ---- DBEdit ----------------------------------------------------------------

DBEdit::DBEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] { write(); };
    link_.onEditable = [this](bool editable) { setEditable(this, editable); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!reading_ && !link_.userChanged()) read();
    });
    read();
}

void DBEdit::setEditMask(const QString& editMask) {
    ownMask_ = editMask;
    read();
}

void DBEdit::read() {
    db::Field* f = field();
    const QString maskText = !ownMask_.isEmpty() ? ownMask_ : f ? f->editMask() : QString();
    mask_ = convertEditMask(maskText);
    reading(reading_, [&] {
        if (inputMask() != mask_.qtMask) setInputMask(mask_.qtMask);
        setMaxLength(f && f->dataType() == db::FieldType::String && f->size() > 0 && mask_.qtMask.isEmpty()
                         ? f->size() : 32767);
        if (!f) {
            clear();
            return;
        }
        // Focused and editing: the edit text; otherwise the display text.
        setText(hasFocus() && link_.editing() ? f->text() : f->displayText());
    });
}

void DBEdit::write() {
    if (db::Field* f = field()) f->setText(maskedValue(mask_, text()));
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    commitOnExit(link_, this);
    if (!link_.modified()) read();
}

// ---- DBMemo ----------------------------------------------------------------

DBMemo::DBMemo(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(name);
    link_.onRead = [this] {
        reading(reading_, [&] {
            db::Field* f = field();
            setPlainText(f ? f->asString() : QString());
        });
    };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setText(toPlainText());
    };
    link_.onEditable = [this](bool editable) { setReadOnly(!editable); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!reading_ && !link_.userChanged()) link_.reset();
    });
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    commitOnExit(link_, this);
}

// ---- DBCheckBox ------------------------------------------------------------

DBCheckBox::DBCheckBox(const QString& name, const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setObjectName(name);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setAsString(isChecked() ? valueChecked : valueUnchecked);
    };
    link_.onEditable = [this](bool editable) { setAttribute(Qt::WA_TransparentForMouseEvents, !editable); };
    connect(this, &QCheckBox::clicked, this, [this] {
        if (reading_) return;
        if (!link_.userChanged()) {
            read();
            return;
        }
        commitOnExit(link_, this);
    });
}

void DBCheckBox::read() {
    reading(reading_, [&] {
        db::Field* f = field();
        if (!f) {
            setChecked(false);
            return;
        }
        if (f->dataType() == db::FieldType::Boolean && !f->isNull())
            setChecked(f->asBoolean() == (valueChecked.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0));
        else
            setChecked(f->asString().compare(valueChecked, Qt::CaseInsensitive) == 0);
    });
}

// ---- DBRadioGroup ----------------------------------------------------------

DBRadioGroup::DBRadioGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    setObjectName(name);
    new QVBoxLayout(this);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setAsString(value());
    };
    link_.onEditable = [this](bool editable) {
        for (QAbstractButton* b : group_->buttons()) b->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
    };
    connect(group_, &QButtonGroup::idClicked, this, [this] {
        if (reading_) return;
        if (!link_.userChanged()) {
            read();
            return;
        }
        commitOnExit(link_, this);
    });
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values) {
    for (QAbstractButton* b : group_->buttons()) delete b;
    captions_ = captions;
    values_ = values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        layout()->addWidget(radio);
        group_->addButton(radio, i);
    }
    read();
}

int DBRadioGroup::itemIndex() const { return group_->checkedId(); }

void DBRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

QString DBRadioGroup::value() const {
    const int i = itemIndex();
    if (i < 0) return QString();
    return i < values_.size() ? values_[i] : captions_.value(i);
}

void DBRadioGroup::read() {
    reading(reading_, [&] {
        db::Field* f = field();
        const QString v = f ? f->asString() : QString();
        const QStringList& keys = values_.isEmpty() ? captions_ : values_;
        setItemIndex(f && !f->isNull() ? int(keys.indexOf(v)) : -1);
    });
}

// ---- DBComboBox ------------------------------------------------------------

DBComboBox::DBComboBox(const QString& name, QWidget* parent, bool editable) : QComboBox(parent) {
    setObjectName(name);
    setEditable(editable);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setText(currentText());
    };
    link_.onEditable = [this](bool editable) { setEnabled(editable || !link_.active()); };
    auto changed = [this] {
        if (reading_) return;
        if (!link_.userChanged()) read();
    };
    connect(this, &QComboBox::activated, this, [this, changed] {
        changed();
        if (link_.modified()) commitOnExit(link_, this);
    });
    if (editable) connect(lineEdit(), &QLineEdit::textEdited, this, changed);
}

void DBComboBox::read() {
    reading(reading_, [&] {
        db::Field* f = field();
        const QString v = f ? f->asString() : QString();
        const int i = findText(v);
        if (isEditable())
            setEditText(v);
        else
            setCurrentIndex(i);
    });
}

void DBComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    commitOnExit(link_, this);
}

// ---- DBLookupComboBox ------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    link_.onRead = [this] {
        if (db::Field* f = field()) keyValue_ = f->value();
        showKey();
    };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setValue(keyValue_);
    };
    listLink_.onRead = [this] { reloadList(); };
    connect(this, &QComboBox::activated, this, [this](int index) { chosen(index); });
}

void DBLookupComboBox::setListSource(DataSource* source) {
    listLink_.setDataSource(source);
    reloadList();
}

void DBLookupComboBox::setListSource(db::DataSource* source) {
    listLink_.setDataSource(source);
    reloadList();
}

void DBLookupComboBox::reloadList() {
    if (reading_) return;
    reading(reading_, [&] {
        clear();
        keys_.clear();
        db::DataSet* list = listLink_.dataSet();
        if (!list || !list->active()) return;
        db::Field* key = list->findField(keyField);
        db::Field* shown = list->findField(listField.isEmpty() ? keyField : listField);
        if (!key || !shown) return;
        for (int row = 0; row < list->rowCount(); ++row) {
            list->atRow(row, [&] {
                keys_.append(key->value());
                addItem(shown->displayText());
            });
        }
    });
    showKey();
}

void DBLookupComboBox::setKeyValue(const QVariant& key) {
    keyValue_ = key;
    showKey();
    db::DataSet* list = listLink_.dataSet();
    if (list && list->active() && !key.isNull()) list->locate(keyField, key);
}

void DBLookupComboBox::showKey() {
    reading(reading_, [&] {
        int found = -1;
        for (int i = 0; i < keys_.size(); ++i)
            if (!keyValue_.isNull() && keys_[i] == keyValue_) found = i;
        setCurrentIndex(found);
    });
}

void DBLookupComboBox::chosen(int index) {
    if (reading_ || index < 0 || index >= keys_.size()) return;
    const bool bound = !dataField().isEmpty() && link_.active();
    if (bound && !link_.userChanged()) {
        showKey();
        return;
    }
    keyValue_ = keys_[index];
    runGuarded(this, [&] {
        if (db::DataSet* list = listLink_.dataSet(); list && list->active()) list->locate(keyField, keyValue_);
        if (bound) link_.commit();
    });
    showKey();
    if (onCloseUp) runGuarded(this, [&] { onCloseUp(this); });
}

// ---- DateEdit --------------------------------------------------------------

DateEdit::DateEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setInputMask(QStringLiteral("99/99/9999;_"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

QDate DateEdit::date() const { return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy")); }

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

DBDateEdit::DBDateEdit(const QString& name, QWidget* parent) : DateEdit(name, parent) {
    link_.onRead = [this] {
        reading(reading_, [&] {
            db::Field* f = field();
            setDate(f && !f->isNull() ? f->asDateTime().date() : QDate());
        });
    };
    link_.onWrite = [this] {
        db::Field* f = field();
        if (!f) return;
        const QString typed = maskedValue(convertEditMask(QStringLiteral("99/99/9999;1;_")), text());
        if (typed.isEmpty())
            f->clear();
        else if (!date().isValid())
            throw zelta::Exception(QStringLiteral("'%1' não é uma data válida").arg(text()));
        else
            f->setAsDateTime(date().startOfDay());
    };
    link_.onEditable = [this](bool editable) { setReadOnly(!editable); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!reading_ && !link_.userChanged()) link_.reset();
    });
}

void DBDateEdit::focusOutEvent(QFocusEvent* event) {
    DateEdit::focusOutEvent(event);
    commitOnExit(link_, this);
}

// ---- CurrencyEdit ----------------------------------------------------------

CurrencyEdit::CurrencyEdit(const QString& name, QWidget* parent, int decimals) : QLineEdit(parent), decimals_(decimals) {
    setObjectName(name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double CurrencyEdit::value() const {
    QString t = text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

void CurrencyEdit::setValue(double value) {
    setText(core::formatFloat(QStringLiteral(",0.") + QString(decimals_, QLatin1Char('0')), value));
    if (hasFocus()) setText(QString::number(value, 'f', decimals_).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void CurrencyEdit::showFormatted() {
    if (!isNull()) setValue(value());
}

void CurrencyEdit::focusInEvent(QFocusEvent* event) {
    // Editing shows the plain number, without thousands separators.
    if (!isNull()) setText(QString::number(value(), 'f', decimals_).replace(QLatin1Char('.'), QLatin1Char(',')));
    QLineEdit::focusInEvent(event);
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showFormatted();
}

DBCurrencyEdit::DBCurrencyEdit(const QString& name, QWidget* parent, int decimals)
    : CurrencyEdit(name, parent, decimals) {
    link_.onRead = [this] {
        reading(reading_, [&] {
            db::Field* f = field();
            if (!f || f->isNull()) clear();
            else setValue(f->asFloat());
        });
    };
    link_.onWrite = [this] {
        db::Field* f = field();
        if (!f) return;
        if (isNull()) f->clear();
        else f->setAsFloat(value());
    };
    link_.onEditable = [this](bool editable) { setReadOnly(!editable); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!reading_ && !link_.userChanged()) link_.reset();
    });
}

void DBCurrencyEdit::focusOutEvent(QFocusEvent* event) {
    CurrencyEdit::focusOutEvent(event);
    commitOnExit(link_, this);
}

// ---- DBSpinEdit ------------------------------------------------------------

DBSpinEdit::DBSpinEdit(const QString& name, QWidget* parent) : QSpinBox(parent) {
    setObjectName(name);
    setRange(-999999999, 999999999);
    link_.onRead = [this] {
        reading(reading_, [&] {
            db::Field* f = field();
            setValue(f ? int(f->asInteger()) : 0);
        });
    };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setAsInteger(value());
    };
    link_.onEditable = [this](bool editable) { setReadOnly(!editable); };
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (!reading_ && !link_.userChanged()) link_.reset();
    });
}

void DBSpinEdit::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    commitOnExit(link_, this);
}

} // namespace zelta::ui
