#include "platform/ui/FieldLink.h"

#include "platform/db/Field.h"
#include "platform/ui/Guard.h"

#include <QWidget>

namespace zelta::ui {

FieldLink::FieldLink(QWidget* control)
    : control_(control), binding_(*this, [this] {
          modified_ = false;
          refresh();
      }) {}

FieldLink::~FieldLink() = default;

void FieldLink::setDataSource(db::DataSource* source) { binding_.bind(source); }

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    modified_ = false;
    refresh();
}

db::Field* FieldLink::field() const {
    if (!active() || fieldName_.isEmpty()) return nullptr;
    return dataSet()->findField(fieldName_);
}

bool FieldLink::editing() const {
    return active() && (dataSet()->state() == db::State::Edit || dataSet()->state() == db::State::Insert);
}

bool FieldLink::canModify() const {
    db::Field* f = field();
    return f && !readOnly_ && !f->readOnly() && f->fieldKind() == db::FieldKind::Data && dataSet()->canModify();
}

void FieldLink::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    refresh();
}

bool FieldLink::userChanged() {
    if (writing_) return true;
    if (!canModify()) return false;
    if (!editing()) {
        if (!autoEdit()) return false;
        // Entering edit state tells every link to show its field again; this
        // control keeps what the user just typed.
        writing_ = true;
        try {
            dataSet()->edit();
        } catch (...) {
            // A refused edit (beforeEdit) goes to the exception hook; the control shows the field again.
            writing_ = false;
            reportException(control_, std::current_exception());
            return false;
        }
        writing_ = false;
        if (!editing()) return false;
    }
    modified_ = true;
    if (onEditable) onEditable(true);
    return true;
}

void FieldLink::commit() {
    if (!modified_ || writing_) return;
    db::Field* f = field();
    if (!f || !onWrite) {
        modified_ = false;
        return;
    }
    writing_ = true;
    try {
        onWrite();
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    modified_ = false;
}

void FieldLink::reset() {
    modified_ = false;
    refresh();
}

void FieldLink::recordChanged(db::Field* changed) {
    // Our own write comes back as a change of our field: nothing to show anew.
    if (writing_) return;
    if (!changed || changed == field()) {
        modified_ = false;
        refresh();
    }
}

void FieldLink::refresh() {
    if (writing_) return;
    if (!editing()) modified_ = false;
    if (onRead && !modified_) onRead();
    if (onEditable) onEditable(canModify() && (editing() || autoEdit()));
}

} // namespace zelta::ui
