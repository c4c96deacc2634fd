#include "platform/ui/VerticalGrid.h"

#include "platform/core/DateFormat.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/LongNumbers.h"

#include <QHeaderView>

namespace zelta::ui {

DBVerticalGrid::DBVerticalGrid(const QString& name, QWidget* parent) : QTableWidget(0, 2, parent) {
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnWidth(0, 110);
}

DBVerticalGrid::~DBVerticalGrid() {
    if (source_) source_->removeClient(this);
}

void DBVerticalGrid::setDataSource(db::DataSource* source) {
    if (source_) source_->removeClient(this);
    source_ = source;
    if (source_) source_->addClient(this);
    setDataSet(source_ ? source_->dataSet() : nullptr);
    refresh();
}

void DBVerticalGrid::dataSourceReplaced(db::DataSource& source) {
    setDataSet(source.dataSet());
    refresh();
}

void DBVerticalGrid::dataSourceDestroyed(db::DataSource&) {
    source_ = nullptr;
    setDataSet(nullptr);
    refresh();
}

int DBVerticalGrid::addRow(const QString& fieldName, const QString& caption, bool visible, const QString& displayFormat) {
    rows_.append({fieldName, visible ? caption : QString(), displayFormat, visible});
    const int row = rowCount();
    insertRow(row);
    auto* titulo = new QTableWidgetItem(rows_.last().caption);
    titulo->setFlags(Qt::ItemIsEnabled);
    titulo->setBackground(QColor(212, 208, 200));
    setItem(row, 0, titulo);
    auto* valor = new QTableWidgetItem();
    valor->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, 1, valor);
    setRowHidden(row, !visible);
    refresh();
    return row;
}

void DBVerticalGrid::setHeaderWidth(int pixels) { setColumnWidth(0, pixels); }

QString DBVerticalGrid::textFor(const Row& row) const {
    db::DataSet* ds = dataSet();
    if (!ds || !active() || ds->isEmpty()) return QString();
    const db::Field* f = ds->findField(row.fieldName);
    if (!f || f->isNull()) return QString();
    if (row.displayFormat.isEmpty()) return f->displayText();
    switch (f->dataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Money:
        return db::formatNumber(*f, row.displayFormat);
    case db::FieldType::DateTime: return core::formatDateTime(row.displayFormat, f->asDateTime());
    default: return f->displayText();
    }
}

void DBVerticalGrid::refresh() {
    for (int i = 0; i < rows_.size(); ++i)
        if (QTableWidgetItem* it = item(i, 1)) it->setText(textFor(rows_[i]));
}

QStringList DBVerticalGrid::visibleCaptions() const {
    QStringList captions;
    for (const Row& r : rows_)
        if (r.visible) captions << r.caption;
    return captions;
}

QString DBVerticalGrid::textOf(const QString& fieldName) const {
    for (const Row& r : rows_)
        if (r.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return textFor(r);
    return QString();
}

} // namespace zelta::ui
