/*
 * Builds the columns from the dataset's own field definitions and hands the sink no rows, so it
 * opens empty.
 */
#include "platform/db/MemDataset.h"

namespace zelta::db {

MemDataset::MemDataset(const QString& name) : DataSet(name) {}
MemDataset::~MemDataset() = default;

void MemDataset::emptyTable() { removeAllRows(); }

void MemDataset::fetch(RowSink& sink) {
    QList<Column> columns;
    for (const Field* f : fields()) {
        if (f->fieldKind() != FieldKind::Data) continue;
        const FieldType type = f->dataType() == FieldType::Unknown ? FieldType::String : f->dataType();
        columns.append(Column{f->fieldName(), type, f->size(), 0, 0});
    }
    // Fields of other kinds were skipped above, so having only those fails here too.
    if (columns.isEmpty()) fail(QStringLiteral("No fields defined"));
    sink.columns(columns);
}

} // namespace zelta::db
