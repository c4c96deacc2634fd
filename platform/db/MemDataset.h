#pragma once
#include "platform/db/DataSet.h"

namespace zelta::db {

// A dataset whose rows live only in memory: define its fields with addField,
// open it (empty), then insert, edit and delete rows with the same API as a
// query. Closing it drops the rows.
class MemDataset : public DataSet {
public:
    explicit MemDataset(const QString& name = QString());
    ~MemDataset() override;

    // Removes every row (a pending edit is cancelled first).
    void emptyTable();

protected:
    void fetch(RowSink& sink) override;
};

} // namespace zelta::db
