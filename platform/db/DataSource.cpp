#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

namespace zelta::db {

DataSource::DataSource(const QString& name, DataSet* dataSet) : name_(name) {
    if (dataSet) setDataSet(dataSet);
}

bool DataSource::edit() {
    DataSet* ds = dataSet();
    if (!ds || !ds->active()) return false;
    if (autoEdit_ && ds->state() == State::Browse) ds->edit();
    return ds->state() == State::Edit || ds->state() == State::Insert;
}

void DataSource::activeChanged() {
    if (!dataSet()) return;   // detached: the window's handlers expect a dataset
    if (onStateChange) onStateChange(*this);
    if (active() && onDataChange) onDataChange(*this, nullptr);
}

void DataSource::dataSetChanged() {
    if (onDataChange) onDataChange(*this, nullptr);
}

void DataSource::scrolled(int) {
    if (onDataChange) onDataChange(*this, nullptr);
}

void DataSource::recordChanged(Field* field) {
    if (onDataChange) onDataChange(*this, field);
}

void DataSource::stateChanged() {
    if (onStateChange) onStateChange(*this);
}

void DataSource::updateData() {
    if (onUpdateData) onUpdateData(*this);
}

} // namespace zelta::db
