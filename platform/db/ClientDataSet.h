#pragma once
#include "platform/db/DataSet.h"

namespace zelta::db {

// The columns and rows a provider hands to a client dataset.
struct DataPacket {
    QList<Column> columns;
    QList<QVariantList> rows;
};

// The packet of `source`'s data fields and of the rows that pass its filter,
// in order, opening it when it is closed; its current row stays.
DataPacket copyRows(DataSet& source);
// The packet of `source`'s current row alone (none when it is empty): what a
// run reads of the row it was started on, whatever the cursor does meanwhile.
DataPacket copyCurrentRow(DataSet& source);

// A read-only dataset over an in-memory copy of rows another dataset
// produced (the provider's packet): browsing and local filtering work on the
// copy. Its fields are made from the packet's columns at each open.
class ClientDataSet : public DataSet {
public:
    explicit ClientDataSet(const QString& name = QString());
    ~ClientDataSet() override;

    // Takes a new packet and opens on it (closing first when open).
    void setData(DataPacket packet);
    const DataPacket& data() const { return packet_; }
    bool canModify() const override { return false; }

protected:
    void fetch(RowSink& sink) override;

private:
    DataPacket packet_;
};

} // namespace zelta::db
