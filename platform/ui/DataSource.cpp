#include "platform/ui/DataSource.h"

#include "platform/db/Field.h"
#include "platform/ui/Guard.h"

#include <QWidget>

namespace zelta::ui {

DataSource::DataSource(const QString& name, QObject* parent, db::DataSet* dataSet)
    : QObject(parent), dataSet_(dataSet) {
    setObjectName(name);
}

void DataSource::setDataSet(db::DataSet* dataSet) {
    if (dataSet == dataSet_) return;
    dataSet_ = dataSet;
    emit dataSetReplaced();
}

db::DataSet* DataSourceRef::dataSet() const {
    if (ui_) return ui_->dataSet();
    return db_ ? db_->dataSet() : nullptr;
}

bool DataSourceRef::autoEdit() const {
    if (ui_) return ui_->autoEdit();
    return db_ && db_->autoEdit();
}

QString DataSourceRef::name() const {
    if (ui_) return ui_->objectName();
    return db_ ? db_->name() : QString();
}

SourceBinding::SourceBinding(QObject* context, db::DataLink& link, std::function<void()> replaced)
    : context_(context), link_(link), replaced_(std::move(replaced)) {}

SourceBinding::~SourceBinding() { QObject::disconnect(connection_); }

void SourceBinding::bind(const DataSourceRef& source) {
    QObject::disconnect(connection_);
    source_ = source;
    if (DataSource* ui = source.uiSource())
        connection_ = QObject::connect(ui, &DataSource::dataSetReplaced, context_, [this] { follow(); });
    follow();
}

void SourceBinding::follow() {
    link_.setDataSet(source_.dataSet());
    if (replaced_) replaced_();
}

FieldLink::FieldLink(QWidget* control)
    : control_(control), binding_(control, *this, [this] {
          modified_ = false;
          refresh();
      }) {}

FieldLink::~FieldLink() = default;

void FieldLink::setDataSource(const DataSourceRef& source) { binding_.bind(source); }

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
