#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

#include <algorithm>

namespace zelta::db {

DataSource::DataSource(const QString& name, DataSet* dataSet) : name_(name) {
    if (dataSet) setDataSet(dataSet);
}

DataSource::~DataSource() {
    // One at a time from the list itself, so a client that drops another one
    // while hearing the news is never told after it is gone.
    while (!clients_.empty()) {
        DataSourceClient* client = clients_.front();
        clients_.erase(clients_.begin());
        client->dataSourceDestroyed(*this);
    }
}

void DataSource::addClient(DataSourceClient* client) {
    if (client && std::find(clients_.begin(), clients_.end(), client) == clients_.end())
        clients_.push_back(client);
}

void DataSource::removeClient(DataSourceClient* client) { std::erase(clients_, client); }

void DataSource::dataSetReplaced() {
    // A client that leaves while another is being told is skipped; one that
    // joins already follows the new dataset.
    const std::vector<DataSourceClient*> clients = clients_;
    for (DataSourceClient* client : clients)
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end())
            client->dataSourceReplaced(*this);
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
