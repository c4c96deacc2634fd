#include "platform/db/ClientDataSet.h"

namespace zelta::db {

DataPacket copyRows(DataSet& source) {
    if (!source.active()) source.open();
    DataPacket packet;
    QList<Field*> data;
    for (Field* f : source.fields()) {
        if (f->fieldKind() != FieldKind::Data) continue;
        data << f;
        packet.columns << Column{f->fieldName(), f->dataType(), f->size(), 0, 0};
    }
    for (int row = 0; row < source.rowCount(); ++row) {
        source.atRow(row, [&] {
            QVariantList values;
            values.reserve(data.size());
            for (const Field* f : data) values << f->value();
            packet.rows << values;
        });
    }
    return packet;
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
