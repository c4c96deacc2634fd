#include "platform/db/ClientDataSet.h"

namespace zelta::db {

namespace {

// The packet's columns from `source`'s data fields, and `rows` (indexes) of them.
DataPacket packetOf(DataSet& source, const QList<int>& rows) {
    DataPacket packet;
    QList<Field*> data;
    for (Field* f : source.fields()) {
        if (f->fieldKind() != FieldKind::Data) continue;
        data << f;
        packet.columns << Column{f->fieldName(), f->dataType(), f->size(), 0, 0};
    }
    const auto copy = [&] {
        QVariantList values;
        values.reserve(data.size());
        for (const Field* f : data) values << f->value();
        packet.rows << values;
    };
    for (int row : rows) source.atRow(row, copy);
    return packet;
}

} // namespace

DataPacket copyRows(DataSet& source) {
    if (!source.active()) source.open();
    QList<int> rows;
    for (int row = 0; row < source.rowCount(); ++row) rows << row;
    return packetOf(source, rows);
}

DataPacket copyCurrentRow(DataSet& source) {
    if (!source.active()) source.open();
    const int row = source.currentRow();
    return packetOf(source, row < 0 ? QList<int>{} : QList<int>{row});
}

ClientDataSet::ClientDataSet(const QString& name) : DataSet(name) {}
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setData(DataPacket packet) {
    close();
    packet_ = std::move(packet);
    open();
}

void ClientDataSet::fetch(RowSink& sink) {
    if (packet_.columns.isEmpty()) fail(QStringLiteral("Missing data provider or data packet"));
    sink.columns(packet_.columns);
    for (const QVariantList& row : packet_.rows) {
        QVariantList values = row;
        sink.row(values.data(), values.size());
    }
}

} // namespace zelta::db
