/*
 * Ties Qt input widgets to dataset fields and lets each also draw itself for a row that is not
 * being edited. A control's link_ carries the traffic: onRead fills the widget, onWrite stores its
 * value in the field, onEditable opens or closes it to input. A user's change first asks
 * link_.userChanged(), and a refusal shows the field again. Accepted changes are committed on
 * leaving, or at once for clicks and picks. reading_ is raised while code fills a widget, so the
 * resulting signals are not taken for input. rowText() and paintRow() read the field as it stands
 * when called.
 */
#include "platform/ui/DataControls.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/ui/Guard.h"
#include "platform/ui/NumberText.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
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
            // Rethrown so that runGuarded still reports it; only the fact of the failure is kept
            // here.
            throw;
        }
    });
    if (failed) {
        QPointer<QWidget> guard(control);
        // The focus is still on its way to another widget, so taking it back waits for the event
        // loop. By then the control may be gone, hence the guarded pointer.
        QTimer::singleShot(0, control, [guard] {
            if (guard) guard->setFocus(Qt::OtherFocusReason);
        });
    }
}

// Runs `change` with `flag` raised, so the control's own signals are not taken for typing.
template <class F>
void reading(bool& flag, F&& change) {
    // The flag is lowered at the end, not put back to its former value, so calls on the same flag
    // must follow one another and not nest.
    flag = true;
    change();
    flag = false;
}

void setEditable(QWidget* w, bool editable) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!editable);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(!editable);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(!editable);
}

// Runs `run` whenever the watched widget takes the focus.
class OnFocusIn : public QObject {
public:
    // The watched widget is the parent, so the filter lives exactly as long as the widget and
    // nobody has to keep a pointer to it.
    OnFocusIn(QWidget* watched, std::function<void()> run) : QObject(watched), run_(std::move(run)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) run_();
        // The event goes on to the widget, whose own focus handling therefore runs after run_.
        return false;
    }

private:
    std::function<void()> run_;
};

// A pop-up (a calendar, a list, a context menu) takes the focus only for a
// moment: the control keeps its pending text until the focus really leaves.
bool leftForGood(const QFocusEvent* event) { return event->reason() != Qt::PopupFocusReason; }

// ---- drawing a control for another row ------------------------------------------

QPalette::ColorGroup colorGroup(const QWidget* w) { return w->isEnabled() ? QPalette::Active : QPalette::Disabled; }

// The sunken box of an edit with `text` in it.
void paintEditBox(QPainter& p, const QWidget* w, const QString& text, Qt::Alignment alignment) {
    QStyleOptionFrame opt;
    opt.initFrom(w);
    opt.rect = w->rect();
    opt.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, w);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    // The option is filled from the live widget, which may have the focus. The picture of another
    // row must not show it.
    opt.state &= ~QStyle::State_HasFocus;
    w->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, w);
    const QRect r = w->style()->subElementRect(QStyle::SE_LineEditContents, &opt, w).adjusted(2, 0, -2, 0);
    p.setFont(w->font());
    p.setPen(w->palette().color(colorGroup(w), QPalette::Text));
    // A picture cannot be scrolled, so text that is too wide ends in an ellipsis.
    const QString shown = QFontMetrics(w->font()).elidedText(text, Qt::ElideRight, r.width());
    // Only the horizontal part of the alignment is taken over; the text is always one line,
    // centred vertically.
    p.drawText(r, int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

void paintComboBox(QPainter& p, const QComboBox* c, const QString& text) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.rect = c->rect();
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    opt.state &= ~QStyle::State_HasFocus;
    // This draws the frame and the arrow only. The text is a separate style element, drawn below.
    c->style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, c);
    // The label is drawn as on a list-only combo: an editable one keeps its text in a child edit.
    opt.editable = false;
    opt.currentText = text;
    c->style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, &p, c);
}

void paintIndicator(QPainter& p, const QAbstractButton* b, const QRect& rect, bool on, QStyle::ControlElement kind) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = rect;
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    opt.state &= ~QStyle::State_HasFocus;
    // initFrom does not fill in the checked state, so it comes from `on`, the value of the painted
    // row, and not from the live button.
    opt.state |= on ? QStyle::State_On : QStyle::State_Off;
    b->style()->drawControl(kind, &opt, &p, b);
}

} // namespace

// ---- masks -----------------------------------------------------------------

InputMask convertEditMask(const QString& editMask) {
    // Turns a mask of the form "mask;save;blank" into Qt's syntax and notes which shown positions
    // are literals. "00/00/0000;1;_" gives qtMask "99/99/9999;_" and literalPositions with L at
    // positions 2 and 5 and blanks elsewhere.
    InputMask result;
    if (editMask.isEmpty()) return result;
    QStringList parts = editMask.split(QLatin1Char(';'));
    const QString mask = parts.value(0);
    // Only a second part of "0" drops the literals from the stored value. A missing part keeps
    // them.
    result.saveLiterals = parts.size() < 2 || parts.value(1).trimmed() != QLatin1String("0");
    const QString blank = parts.size() >= 3 && !parts.value(2).isEmpty() ? parts.value(2).left(1) : QStringLiteral("_");
    QString qt;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        // The two digit codes swap meaning: here 0 is a required digit and 9 an optional one,
        // while Qt requires a digit for 9 and allows one for 0.
        case '0': qt += QLatin1Char('9'); result.literalPositions += QLatin1Char(' '); break;
        case '9': qt += QLatin1Char('0'); result.literalPositions += QLatin1Char(' '); break;
        case 'L': qt += QLatin1Char('A'); result.literalPositions += QLatin1Char(' '); break;
        case 'l': qt += QLatin1Char('a'); result.literalPositions += QLatin1Char(' '); break;
        case 'A': qt += QLatin1Char('N'); result.literalPositions += QLatin1Char(' '); break;
        case 'a': qt += QLatin1Char('n'); result.literalPositions += QLatin1Char(' '); break;
        case 'C': qt += QLatin1Char('X'); result.literalPositions += QLatin1Char(' '); break;
        case 'c': qt += QLatin1Char('x'); result.literalPositions += QLatin1Char(' '); break;
        case '#': qt += QLatin1Char('#'); result.literalPositions += QLatin1Char(' '); break;
        // These codes take up no position on screen, so they add nothing to literalPositions. An
        // entry here would shift the positions after it.
        case '>': case '<': case '!': qt += c; break;
        case '\\':
            // The character after a backslash is literal and is consumed here. A backslash at the
            // very end has nothing to escape and is dropped.
            if (i + 1 < mask.size()) {
                qt += QLatin1Char('\\') + mask.at(++i);
                result.literalPositions += QLatin1Char('L');
            }
            break;
        default:
            // Characters Qt reads as mask codes must be escaped to stay literal.
            if (QStringLiteral("AaNnXx90Dd#HhBb>!<\\{}[]").contains(c)) qt += QLatin1Char('\\');
            qt += c;
            // One entry for each character shown, not for each mask character: "H-00" becomes
            // "\H-99" with literalPositions of two L and two blanks.
            result.literalPositions += QLatin1Char('L');
        }
    }
    // Qt reads the character after the semicolon as the one shown in empty positions.
    result.qtMask = qt + QLatin1Char(';') + blank;
    result.blank = blank.at(0);
    return result;
}

// Needs the display text, blanks included, so that its positions match literalPositions. For a
// date mask, "12/05/____" gives "12/05/" when literals are saved and "1205" when they are not.
QString maskedValue(const InputMask& mask, const QString& shown) {
    if (mask.qtMask.isEmpty()) return shown;
    QString raw;
    bool anyInput = false;
    for (int i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        const bool literal = i < mask.literalPositions.size() && mask.literalPositions.at(i) == QLatin1Char('L');
        // Spaces count as not typed, just like the blank character.
        const bool typed = !literal && c != mask.blank && !c.isSpace();
        anyInput |= typed;
        if (literal ? mask.saveLiterals : typed) raw += c;
    }
    // Literals alone are not input: "__/__/____" gives an empty string and not "//".
    return anyInput ? raw.trimmed() : QString();
}

void checkMaskedInput(const InputMask& mask, const QLineEdit& edit, const QString& label) {
    // A mask left wholly empty passes, so a field can be cleared. Only a partly filled one is
    // refused.
    if (mask.qtMask.isEmpty() || edit.hasAcceptableInput() || maskedValue(mask, edit.displayText()).isEmpty()) return;
    throw zelta::Exception(QStringLiteral("%1: valor incompleto \"%2\". Preencha todas as posições da máscara.")
                               .arg(label, edit.displayText()));
}

// ---- DataControl -------------------------------------------------------------

void DataControl::paintRow(QPainter& painter) const {
    // Controls that are not line edits have no alignment to copy here and are drawn from the left.
    const auto* edit = qobject_cast<const QLineEdit*>(self_);
    paintEditBox(painter, self_, rowText(), edit ? edit->alignment() : Qt::AlignLeft);
}

// ---- DBEdit ----------------------------------------------------------------

DBEdit::DBEdit(const QString& name, QWidget* parent) : QLineEdit(parent), DataControl(this) {
    setObjectName(name);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] { write(); };
    link_.onEditable = [this](bool editable) { setEditable(this, editable); };
    // textEdited comes from the user's typing only, not from setText. When the change is refused,
    // read() puts the field's text back.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!reading_ && !link_.userChanged()) read();
    });
    // Typing starts from the plain number ("2887,5"), which reads back into
    // the field; the grouped form ("2.887,50") is for showing.
    new OnFocusIn(this, [this] {
        db::Field* f = field();
        // Pending text is left alone, so a refused value that gets the focus back is still there
        // to correct. Masked edits keep their mask's form.
        if (f && mask_.qtMask.isEmpty() && !link_.modified() && showsGroupedNumber(*f))
            reading(reading_, [&] { setText(f->text()); });
    });
    read();
}

void DBEdit::setEditMask(const QString& editMask) {
    ownMask_ = editMask;
    read();
}

void DBEdit::read() {
    db::Field* f = field();
    // A mask set on the control outranks the field's own; without either the edit is unmasked.
    const QString maskText = !ownMask_.isEmpty() ? ownMask_ : f ? f->editMask() : QString();
    mask_ = convertEditMask(maskText);
    reading(reading_, [&] {
        // Setting a mask reworks the text, so it is done only when the mask really differs.
        if (inputMask() != mask_.qtMask) setInputMask(mask_.qtMask);
        if (maxLength() != setMaxLength_) ownMaxLength_ = maxLength(); // set by the window since
        int limite = f && f->dataType() == db::FieldType::String && f->size() > 0 && mask_.qtMask.isEmpty()
                         ? f->size() : 32767;
        // The smaller limit wins: a text field of size 40 in an edit limited to 20 takes 20
        // characters. Under a mask the mask gives the length.
        if (ownMaxLength_ > 0 && mask_.qtMask.isEmpty()) limite = std::min(limite, ownMaxLength_);
        setMaxLength(limite);
        // Read back and not copied from limite, because the edit may keep another length under a
        // mask.
        setMaxLength_ = maxLength();
        if (!f) {
            clear();
            return;
        }
        // Focused and editing: the edit text; otherwise the display text.
        setText(hasFocus() && link_.editing() ? f->text() : shownText(*f, valueKind_));
    });
}

void DBEdit::write() {
    db::Field* f = field();
    if (!f) return;
    // Runs before the field is touched, so an incomplete entry throws and leaves the old value in
    // place.
    checkMaskedInput(mask_, *this, f->displayLabel());
    f->setText(maskedValue(mask_, displayText()));
}

QString DBEdit::rowText() const {
    db::Field* f = field();
    if (!f) return QString();
    if (mask_.qtMask.isEmpty()) return shownText(*f, valueKind_);
    // The stored text laid into the mask, as the edit itself shows it.
    QLineEdit shaped;
    // A scratch edit does the formatting, so the visible one keeps its text while other rows are
    // painted. The mask comes first so that setText is laid into it.
    shaped.setInputMask(mask_.qtMask);
    shaped.setText(f->displayText());
    return shaped.displayText();
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!leftForGood(event)) return;
    commitOnExit(link_, this);
    // Pending text stays for correction. Otherwise the display form returns, so "2887,5" shown
    // while focused becomes "2.887,50" again.
    if (!link_.modified()) read();
}

// ---- DBText ----------------------------------------------------------------

DBText::DBText(const QString& name, QWidget* parent) : QLabel(parent), DataControl(this) {
    setObjectName(name);
    // Without this QLabel would guess the format, and data containing tags could be shown as rich
    // text.
    setTextFormat(Qt::PlainText);
    // Only reading is connected: a label has nothing to write back.
    link_.onRead = [this] { setText(rowText()); };
}

QString DBText::rowText() const {
    db::Field* f = field();
    return f ? shownText(*f, valueKind_) : QString();
}

void DBText::paintRow(QPainter& p) const {
    p.setFont(font());
    // Only the text is drawn, without a background, so the colour of the panel beneath shows
    // through.
    p.setPen(palette().color(colorGroup(this), foregroundRole()));
    p.drawText(contentsRect().adjusted(margin(), margin(), -margin(), -margin()), int(alignment()), rowText());
}

// ---- DBMemo ----------------------------------------------------------------

DBMemo::DBMemo(const QString& name, QWidget* parent) : QPlainTextEdit(parent), DataControl(this) {
    setObjectName(name);
    link_.onRead = [this] {
        // setPlainText emits textChanged, so without the flag filling the memo would count as
        // typing.
        reading(reading_, [&] { setPlainText(rowText()); });
    };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setText(toPlainText());
    };
    link_.onEditable = [this](bool editable) { setReadOnly(!editable); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A refused change is undone by resetting the link, which shows the field's text again.
        if (!reading_ && !link_.userChanged()) link_.reset();
    });
}

QString DBMemo::rowText() const {
    db::Field* f = field();
    return f ? f->asString() : QString();
}

void DBMemo::paintRow(QPainter& p) const {
    const QRect box = rect();
    p.fillRect(box, palette().color(colorGroup(this), QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen reaches one pixel beyond the rectangle's width and height, so it is drawn
    // one smaller to stay inside the control.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setFont(font());
    p.setPen(palette().color(colorGroup(this), QPalette::Text));
    // The text always starts at its first line, however far the live memo is scrolled.
    p.drawText(box.adjusted(4, 3, -4, -3), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), rowText());
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (leftForGood(event)) commitOnExit(link_, this);
}

// ---- DBCheckBox ------------------------------------------------------------

DBCheckBox::DBCheckBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), DataControl(this) {
    setObjectName(name);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setAsString(isChecked() ? valueChecked : valueUnchecked);
    };
    // Ignoring the mouse, in place of disabling the box, keeps its normal look while the dataset
    // is read-only.
    link_.onEditable = [this](bool editable) { setAttribute(Qt::WA_TransparentForMouseEvents, !editable); };
    // clicked comes from the user, not from setChecked. The click has already flipped the box, so
    // a refusal has to read the field again.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (reading_) return;
        if (!link_.userChanged()) {
            read();
            return;
        }
        // A click is a finished choice, so it is written at once without waiting for the focus to
        // leave.
        commitOnExit(link_, this);
    });
}

bool DBCheckBox::fieldChecked() const {
    db::Field* f = field();
    if (!f) return false;
    // For a boolean field, valueChecked only says which side counts as checked: with "True" a true
    // field checks the box, with "False" a false field does.
    if (f->dataType() == db::FieldType::Boolean && !f->isNull())
        return f->asBoolean() == (valueChecked.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    // Other types compare as text without regard to case, so "s" matches a valueChecked of "S".
    return f->asString().compare(valueChecked, Qt::CaseInsensitive) == 0;
}

void DBCheckBox::read() {
    reading(reading_, [&] { setChecked(fieldChecked()); });
}

QString DBCheckBox::rowText() const { return fieldChecked() ? valueChecked : valueUnchecked; }

void DBCheckBox::paintRow(QPainter& p) const { paintIndicator(p, this, rect(), fieldChecked(), QStyle::CE_CheckBox); }

// ---- DBRadioGroup ----------------------------------------------------------

DBRadioGroup::DBRadioGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), DataControl(this), group_(new QButtonGroup(this)) {
    setObjectName(name);
    // A layout created with the group box as parent becomes its layout, which setItems() fills
    // through layout().
    new QVBoxLayout(this);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setAsString(value());
    };
    link_.onEditable = [this](bool editable) {
        // As with the check box, the buttons stop taking the mouse but keep their normal look.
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
    // buttons() returns a copy of the list, so deleting while looping over it is fine. A deleted
    // button also leaves the group and the layout.
    for (QAbstractButton* b : group_->buttons()) delete b;
    captions_ = captions;
    values_ = values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        layout()->addWidget(radio);
        // The id equals the position in captions_. itemIndex(), value() and paintRow() rely on
        // that.
        group_->addButton(radio, i);
    }
    // The new buttons start unchecked, so the field's value has to be shown again.
    read();
}

int DBRadioGroup::itemIndex() const { return group_->checkedId(); }

void DBRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the moment. An index without a button, such as -1, ends up here and clears the choice.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

QString DBRadioGroup::value() const {
    const int i = itemIndex();
    if (i < 0) return QString();
    // An item without a value of its own stands for its caption: captions A and B with the single
    // value 1 give "B" for the second.
    return i < values_.size() ? values_[i] : captions_.value(i);
}

int DBRadioGroup::fieldIndex() const {
    db::Field* f = field();
    if (!f || f->isNull()) return -1;
    const QStringList& keys = values_.isEmpty() ? captions_ : values_;
    // A value that is not among the keys gives -1, which read() shows as no button chosen.
    return int(keys.indexOf(f->asString()));
}

void DBRadioGroup::read() {
    reading(reading_, [&] { setItemIndex(fieldIndex()); });
}

// An index of -1 is out of range for value(), which then returns an empty string.
QString DBRadioGroup::rowText() const { return captions_.value(fieldIndex()); }

void DBRadioGroup::paintRow(QPainter& p) const {
    // The box and its caption, then each button as the row would set it.
    const_cast<DBRadioGroup*>(this)->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The render above leaves out the children, so the live buttons' state does not show. Each is
    // drawn here by comparing its id with the row's index.
    const int chosen = fieldIndex();
    for (QAbstractButton* b : group_->buttons())
        if (b->isVisibleTo(this)) paintIndicator(p, b, b->geometry(), group_->id(b) == chosen, QStyle::CE_RadioButton);
}

// ---- DBComboBox ------------------------------------------------------------

DBComboBox::DBComboBox(const QString& name, QWidget* parent, bool editable) : QComboBox(parent), DataControl(this) {
    setObjectName(name);
    // Has to come before the connection to lineEdit() below, because only an editable combo has
    // one.
    setEditable(editable);
    link_.onRead = [this] { read(); };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setText(currentText());
    };
    // A combo box has no read-only mode, so it is disabled instead. Without an active dataset it
    // stays enabled.
    link_.onEditable = [this](bool editable) { setEnabled(editable || !link_.active()); };
    auto changed = [this] {
        if (reading_) return;
        if (!link_.userChanged()) read();
    };
    // activated comes only from the user's pick. After a refusal the text has been read back and
    // nothing is pending, so no commit follows.
    connect(this, &QComboBox::activated, this, [this, changed] {
        changed();
        if (link_.modified()) commitOnExit(link_, this);
    });
    if (editable) connect(lineEdit(), &QLineEdit::textEdited, this, changed);
}

void DBComboBox::read() {
    // In a list-only combo a value missing from the items gives index -1, which shows no choice.
    reading(reading_, [&] {
        const QString v = rowText();
        if (isEditable())
            setEditText(v);
        else
            setCurrentIndex(findText(v));
    });
}

QString DBComboBox::rowText() const {
    db::Field* f = field();
    return f ? f->asString() : QString();
}

void DBComboBox::paintRow(QPainter& p) const {
    // A list-only combo shows nothing for a value that is not among its items.
    const QString v = rowText();
    paintComboBox(p, this, isEditable() || findText(v) >= 0 ? v : QString());
}

void DBComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (leftForGood(event)) commitOnExit(link_, this);
}

// ---- DBLookupComboBox ------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(const QString& name, QWidget* parent) : QComboBox(parent), DataControl(this) {
    setObjectName(name);
    link_.onRead = [this] {
        // Without a field the key is left as it is, so the combo also works unbound, with
        // setKeyValue().
        if (db::Field* f = field()) keyValue_ = f->value();
        showKey();
    };
    link_.onWrite = [this] {
        if (db::Field* f = field()) f->setValue(keyValue_);
    };
    listLink_.onRead = [this] { reloadList(); };
    connect(this, &QComboBox::activated, this, [this](int index) { chosen(index); });
}

void DBLookupComboBox::setListSource(db::DataSource* source) {
    listLink_.setDataSource(source);
    reloadList();
}

void DBLookupComboBox::reloadList() {
    // Ignores a notification from the list that arrives while it is already being walked or the
    // choice is being shown.
    if (reading_) return;
    reading(reading_, [&] {
        clear();
        keys_.clear();
        db::DataSet* list = listLink_.dataSet();
        // This leaves the lambda only. showKey() still runs and clears the choice when the list is
        // not available.
        if (!list || !list->active()) return;
        db::Field* key = list->findField(keyField);
        db::Field* shown = list->findField(listField.isEmpty() ? keyField : listField);
        if (!key || !shown) return;
        for (int row = 0; row < list->rowCount(); ++row) {
            // A key and an item are added together for each row, so the same index leads to both.
            // showKey(), rowText() and chosen() depend on this.
            list->atRow(row, [&] {
                keys_.append(key->value());
                addItem(shown->displayText());
            });
        }
    });
    // Runs after the block above, not inside it, because showKey() raises and lowers the same
    // flag.
    showKey();
}

void DBLookupComboBox::setKeyValue(const QVariant& key) {
    keyValue_ = key;
    showKey();
    db::DataSet* list = listLink_.dataSet();
    // Brings the list dataset to the matching row too. A null key has no row to go to, and the
    // bound field is not written here.
    if (list && list->active() && !key.isNull()) list->locate(keyField, key);
}

void DBLookupComboBox::showKey() {
    reading(reading_, [&] {
        int found = -1;
        for (int i = 0; i < keys_.size(); ++i)
            if (!keyValue_.isNull() && keys_[i] == keyValue_) found = i;
        // keyValue_ is kept even when the list does not hold it, so a later reload can still find
        // it.
        setCurrentIndex(found);
    });
}

QString DBLookupComboBox::rowText() const {
    db::Field* f = field();
    // The key is taken from the field, since the row being painted can differ from the one
    // keyValue_ was read from.
    const QVariant key = f ? f->value() : keyValue_;
    if (key.isNull()) return QString();
    for (int i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return itemText(i);
    return QString();
}

void DBLookupComboBox::paintRow(QPainter& p) const { paintComboBox(p, this, rowText()); }

void DBLookupComboBox::chosen(int index) {
    if (reading_ || index < 0 || index >= keys_.size()) return;
    // Bound means that there is a field to write to. Otherwise the pick only sets keyValue_ and
    // moves the list.
    const bool bound = !dataField().isEmpty() && link_.active();
    if (bound && !link_.userChanged()) {
        showKey();
        return;
    }
    // Set before the commit, because onWrite stores keyValue_ in the field.
    keyValue_ = keys_[index];
    runGuarded(this, [&] {
        if (db::DataSet* list = listLink_.dataSet(); list && list->active()) list->locate(keyField, keyValue_);
        if (bound) link_.commit();
    });
    // Shows keyValue_ as it is by now, since moving the list or committing can have caused another
    // read.
    showKey();
    if (onCloseUp) runGuarded(this, [&] { onCloseUp(this); });
}

// ---- DateEdit --------------------------------------------------------------

namespace {

// A small calendar sheet for the edit's button.
QIcon calendarIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(180, 30, 30));
    p.setPen(QColor(96, 96, 96));
    // Rows at 8, 10 and 12 and columns at 3, 6, 9 and 12 give twelve dots for the days.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3) p.drawPoint(x, y);
    return QIcon(pixmap);
}

// The calendar that drops down under a date edit. Keys typed while it is open
// are its own: a window's shortcuts and Enter handling do not see them.
class CalendarPopup : public QFrame {
public:
    CalendarPopup(DateEdit* edit, int buttons, const std::function<void(const QDate&)>& choose)
        : QFrame(edit, Qt::Popup), choose_(choose) {
        setObjectName(edit->objectName() + QStringLiteral("_Calendar"));
        // The popup deletes itself once closed, so each opening builds a new one.
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        calendar_ = new QCalendarWidget(this);
        calendar_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        calendar_->setFirstDayOfWeek(Qt::Sunday);
        calendar_->setGridVisible(true);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        layout->addWidget(calendar_);
        if (buttons) {
            auto* linha = new QHBoxLayout;
            const auto botao = [&](const char* nome, const char* texto, std::function<void()> acao) {
                auto* b = new QPushButton(QString::fromUtf8(texto), this);
                b->setObjectName(QString::fromLatin1(nome));
                QObject::connect(b, &QPushButton::clicked, this, std::move(acao));
                linha->addWidget(b);
            };
            // An empty date normally means nothing was picked; the second argument marks it as a
            // deliberate clearing.
            if (buttons & DateEdit::ClearButton) botao("btnLimpar", "Limpar", [this] { pick(QDate(), true); });
            if (buttons & DateEdit::TodayButton) botao("btnHoje", "Hoje", [this] { pick(QDate::currentDate()); });
            layout->addLayout(linha);
        }
        // One action can emit both clicked and activated, for example a double click. picked_ lets
        // only the first through.
        QObject::connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) { pick(d); });
        QObject::connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) { pick(d); });
        // Keys go to whichever inner widget has the focus, so each is watched for Esc. This comes
        // last because it covers only the children that exist by now.
        for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    }
    QCalendarWidget* calendar() const { return calendar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }

private:
    // An invalid date is taken only from the clear button.
    void pick(const QDate& date, bool clear = false) {
        if (picked_ || (!date.isValid() && !clear)) return;
        picked_ = true;
        // Deletion on close waits for the event loop, so choose_ is still there on the next line.
        close();
        choose_(date);
    }

    QCalendarWidget* calendar_;
    std::function<void(const QDate&)> choose_;
    bool picked_ = false;
};

} // namespace

DateEdit::DateEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    // Also catches text set by code, so the mask follows the content whoever changed it.
    connect(this, &QLineEdit::textChanged, this, [this] { fitMask(hasFocus()); });
    QAction* button = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    button->setObjectName(name + QStringLiteral("_Button"));
    button->setToolTip(QStringLiteral("Calendário (Alt+Seta para baixo)"));
    connect(button, &QAction::triggered, this, [this] { showCalendar(); });
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
}

// Incomplete text such as "12/05/" gives an invalid date, which callers test with isValid().
QDate DateEdit::date() const { return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy")); }

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    fitMask(hasFocus());
    // An emptied edit that has the focus shows the blank mask, and typing should begin at the day.
    if (!date.isValid() && hasFocus()) setCursorPosition(0);
}

// Shows the mask only while typing or when there is a date, so an empty edit without focus does
// not show "__/__/____".
void DateEdit::fitMask(bool typing) {
    if (fitting_) return;
    fitting_ = true;
    const QString shown = text();
    // Under a mask, text() still holds the slashes when nothing is typed, so emptiness is judged
    // by digits.
    const bool empty = !std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
    // Changing the mask or the text would emit textChanged, which is connected to this method and
    // perhaps to other code, although the date stays the same.
    const QSignalBlocker quiet(this);
    if (!typing && empty) {
        if (!inputMask().isEmpty() || !shown.isEmpty()) {
            // The mask goes first; with it in place an empty text would still show the slashes.
            setInputMask(QString());
            setText(QString());
        }
    } else if (inputMask().isEmpty()) {
        setInputMask(QStringLiteral("99/99/9999;_"));
        // Lays the earlier text into the new mask, so a date set while the edit was plain is kept.
        setText(shown);
        if (empty) setCursorPosition(0);
    }
    fitting_ = false;
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    // The mask is set first, so that the base class places the cursor with it already there.
    fitMask(true);
    QLineEdit::focusInEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Opening a popup can send a focus-out while the edit still counts as focused. The mask stays
    // in that case.
    if (!hasFocus()) fitMask(false);
}

void DateEdit::showCalendar() {
    if (isReadOnly() || !isEnabled() || (popup_ && popup_->isVisible())) return;
    // The choice arrives later, from the popup, so the edit is held by a pointer that turns null
    // if it is deleted.
    QPointer<DateEdit> self(this);
    auto* popup = new CalendarPopup(this, calendarButtons_, [self](const QDate& d) {
        if (self) runGuarded(self, [&] { self->chooseDate(d); });
    });
    popup_ = popup;
    popup->calendar()->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    // The placing below needs the popup's final height and width, before it is shown.
    popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Opens above the edit when there is no room below: at y 1000 with a popup 200 high and a
        // screen ending at 1079, it moves up.
        if (at.y() + popup->height() > area.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        // The inner max keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen, as clamp requires.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    // This reason tells leftForGood() that the edit is not really being left, so DBDateEdit does
    // not commit while the calendar is open.
    popup->calendar()->setFocus(Qt::PopupFocusReason);
}

void DateEdit::closeCalendar() {
    if (popup_) popup_->close();
}

QCalendarWidget* DateEdit::calendar() const {
    auto* popup = static_cast<CalendarPopup*>(popup_.data());
    // A closed popup exists until the event loop deletes it, so visibility decides whether the
    // calendar counts as open.
    return popup && popup->isVisible() ? popup->calendar() : nullptr;
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    // The key has to meet the mask, so it is put in place before the base class handles the
    // typing.
    fitMask(true);
    QLineEdit::keyPressEvent(event);
}

void DateEdit::chooseDate(const QDate& date) {
    setDate(date);
    emit dateChosen(date);
}

DBDateEdit::DBDateEdit(const QString& name, QWidget* parent) : DateEdit(name, parent), DataControl(this) {
    link_.onRead = [this] {
        reading(reading_, [&] {
            db::Field* f = field();
            setDate(f && !f->isNull() ? f->asDateTime().date() : QDate());
        });
    };
    link_.onWrite = [this] {
        db::Field* f = field();
        if (!f) return;
        // "__/__/____" gives an empty string and clears the field. "12/05/____" gives "12/05/",
        // which is typed but not a date, so it throws. A full date is stored as the start of that
        // day.
        const QString typed = maskedValue(convertEditMask(QStringLiteral("99/99/9999;1;_")), displayText());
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

QString DBDateEdit::rowText() const {
    db::Field* f = field();
    return f && !f->isNull() ? f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void DBDateEdit::chooseDate(const QDate& date) {
    // Asked before the text changes, unlike typing, where the new text already stands when the
    // signal arrives.
    if (!link_.userChanged()) {
        link_.reset();
        return;
    }
    reading(reading_, [&] { DateEdit::chooseDate(date); });
    // A picked date is complete, so it is written without waiting for the focus to leave.
    commitOnExit(link_, this);
}

void DBDateEdit::focusOutEvent(QFocusEvent* event) {
    DateEdit::focusOutEvent(event);
    if (leftForGood(event)) commitOnExit(link_, this);
}

// ---- CurrencyEdit ----------------------------------------------------------

CurrencyEdit::CurrencyEdit(const QString& name, QWidget* parent, int decimals) : QLineEdit(parent), decimals_(decimals) {
    setObjectName(name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double CurrencyEdit::value() const {
    QString t = text().trimmed();
    // Dots are taken as thousands separators and the comma as the decimal one: "2.887,50" becomes
    // "2887.50" and reads as 2887.5.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString CurrencyEdit::formatted(double value) const {
    // Two decimals give the format ",0.00", which shows 2887.5 as "2.887,50".
    return core::formatFloat(QStringLiteral(",0.") + QString(decimals_, QLatin1Char('0')), value);
}

void CurrencyEdit::setValue(double value) {
    setText(formatted(value));
    // While focused the edit holds the plain form, "2887,50", so there are no separators to type
    // around.
    if (hasFocus()) setText(QString::number(value, 'f', decimals_).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void CurrencyEdit::showFormatted() {
    // Without this test an empty edit would read as 0 and turn into a formatted zero.
    if (!isNull()) setValue(value());
}

void CurrencyEdit::focusInEvent(QFocusEvent* event) {
    // Editing shows the plain number, without thousands separators.
    if (!isNull()) setText(QString::number(value(), 'f', decimals_).replace(QLatin1Char('.'), QLatin1Char(',')));
    QLineEdit::focusInEvent(event);
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The focus is normally gone by now, so setValue() settles on the grouped form.
    showFormatted();
}

DBCurrencyEdit::DBCurrencyEdit(const QString& name, QWidget* parent, int decimals)
    : CurrencyEdit(name, parent, decimals), DataControl(this) {
    link_.onRead = [this] {
        reading(reading_, [&] {
            db::Field* f = field();
            // A null field shows as empty and not as zero. onWrite keeps the same difference by
            // clearing the field for an empty edit.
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

QString DBCurrencyEdit::rowText() const {
    db::Field* f = field();
    return f && !f->isNull() ? formatted(f->asFloat()) : QString();
}

void DBCurrencyEdit::focusOutEvent(QFocusEvent* event) {
    // The base class regroups the number before the commit. value() reads both forms alike, so the
    // stored amount is the same.
    CurrencyEdit::focusOutEvent(event);
    if (leftForGood(event)) commitOnExit(link_, this);
}

// ---- DBSpinEdit ------------------------------------------------------------

DBSpinEdit::DBSpinEdit(const QString& name, QWidget* parent) : QSpinBox(parent), DataControl(this) {
    setObjectName(name);
    // QSpinBox starts with a range of 0 to 99 and would pull a field's value into it.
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
    // valueChanged is emitted for setValue too, so reading_ is what separates a loaded value from
    // the user's change.
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (!reading_ && !link_.userChanged()) link_.reset();
    });
}

QString DBSpinEdit::rowText() const {
    db::Field* f = field();
    // The spin box's own conversion gives the digits the same form as in the live control.
    return textFromValue(f ? int(f->asInteger()) : 0);
}

void DBSpinEdit::paintRow(QPainter& p) const {
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    opt.rect = rect();
    opt.state &= ~QStyle::State_HasFocus;
    style()->drawComplexControl(QStyle::CC_SpinBox, &opt, &p, this);
    // Asks the style for the part left free by the arrow buttons, so the text does not run under
    // them.
    const QRect field = style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, this);
    p.setFont(font());
    p.setPen(palette().color(colorGroup(this), QPalette::Text));
    p.drawText(field.adjusted(2, 0, -2, 0), int((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), rowText());
}

void DBSpinEdit::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    if (leftForGood(event)) commitOnExit(link_, this);
}

} // namespace zelta::ui
