#include "platform/db/MemDataset.h"

namespace zelta::db {

MemDataset::MemDataset(const QString& name) : DataSet(name) {}
MemDataset::~MemDataset() = default;

void MemDataset::emptyTable() { removeAllRows(); }

DataSet::Fetched MemDataset::fetch() {
    Fetched out;
    for (const Field* f : fields()) {
        if (f->fieldKind() != FieldKind::Data) continue;
        const FieldType type = f->dataType() == FieldType::Unknown ? FieldType::String : f->dataType();
        out.columns.append(Column{f->fieldName(), type, f->size(), 0, 0});
    }
    if (out.columns.isEmpty()) fail(QStringLiteral("No fields defined"));
    return out;
}

} // namespace zelta::db
