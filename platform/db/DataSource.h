#pragma once
#include "platform/db/DataLink.h"

#include <QString>
#include <functional>
#include <vector>

namespace zelta::db {

class DataSource;

// Something that follows a data source rather than one dataset (a control, a
// grid, a navigator): it hears when the source is pointed at another dataset
// and when the source goes away, so it never holds a stale pointer to either.
class DataSourceClient {
public:
    virtual ~DataSourceClient() = default;
    // The source now shows source.dataSet() (possibly none).
    virtual void dataSourceReplaced(DataSource& source) = 0;
    // The source is being destroyed and has already forgotten this client;
    // drop every pointer to it.
    virtual void dataSourceDestroyed(DataSource& source) = 0;
};

// The data source component a window places between a dataset and its grid
// and editors (DS_MainTable): it carries the window's handlers for data and
// state changes and the auto-edit switch that lets typing in an editor start
// editing the row. Controls bound to it are its clients: pointing it at another
// dataset moves them all, and destroying it unbinds them.
class DataSource : public DataLink {
public:
    explicit DataSource(const QString& name = QString(), DataSet* dataSet = nullptr);
    ~DataSource() override;

    const QString& name() const { return name_; }

    // Whether editors may put the dataset into edit state when the user types.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }

    // For editors about to change a field: starts editing when auto-edit is on
    // and the dataset is browsing; answers whether the dataset is now editing.
    bool edit();

    // Clients are told in the order they were added; adding one twice is a no-op.
    // A client may add or remove clients (itself included) while being told.
    void addClient(DataSourceClient* client);
    void removeClient(DataSourceClient* client);

    // Runs after any change of the current row's data (field null: the whole row or the rows).
    std::function<void(DataSource&, Field* field)> onDataChange;
    // Runs after the dataset's state changed (opened, closed, edit, insert, browse).
    std::function<void(DataSource&)> onStateChange;
    // Runs when a post asks editors for their pending text.
    std::function<void(DataSource&)> onUpdateData;

    void activeChanged() override;
    void dataSetChanged() override;
    void scrolled(int distance) override;
    void recordChanged(Field* field) override;
    void stateChanged() override;
    void updateData() override;

protected:
    void dataSetReplaced() override;

private:
    QString name_;
    bool autoEdit_ = true;
    std::vector<DataSourceClient*> clients_;
};

} // namespace zelta::db
