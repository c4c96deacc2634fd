#pragma once
#include "platform/db/DataLink.h"

#include <QString>
#include <functional>

namespace zelta::db {

// The data source component a window places between a dataset and its grid
// and editors (DS_MainTable): it carries the window's handlers for data and
// state changes and the auto-edit switch that lets typing in an editor start
// editing the row.
class DataSource : public DataLink {
public:
    explicit DataSource(const QString& name = QString(), DataSet* dataSet = nullptr);

    const QString& name() const { return name_; }

    // Whether editors may put the dataset into edit state when the user types.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }

    // For editors about to change a field: starts editing when auto-edit is on
    // and the dataset is browsing; answers whether the dataset is now editing.
    bool edit();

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

private:
    QString name_;
    bool autoEdit_ = true;
};

} // namespace zelta::db
