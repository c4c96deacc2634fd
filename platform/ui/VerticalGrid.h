#pragma once
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"

#include <QTableWidget>

namespace zelta::ui {

// A read-only record view: one row per field of the current record, its
// caption in a header column on the left and its text on the right. A row
// may carry its own display format (number or date mask); otherwise the
// field's display text is shown. Hidden rows are kept but not shown. The grid
// follows its data source: it rereads the record whenever the dataset opens,
// closes, moves or changes, and shows empty values while there is no record.
class DBVerticalGrid : public QTableWidget, private db::DataLink, private db::DataSourceClient {
    Q_OBJECT
public:
    DBVerticalGrid(const QString& name, QWidget* parent);
    ~DBVerticalGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }

    // Appends a row; returns its index.
    int addRow(const QString& fieldName, const QString& caption, bool visible = true, const QString& displayFormat = {});
    void setHeaderWidth(int pixels);
    int headerWidth() const { return columnWidth(0); }

    // What the clerk sees: the captions and texts of the visible rows, in order.
    QStringList visibleCaptions() const;
    // The text shown for a field's row (empty when the field has no row).
    QString textOf(const QString& fieldName) const;

    // Rereads the current record.
    void refresh();

private:
    struct Row {
        QString fieldName, caption, displayFormat;
        bool visible = true;
    };
    QString textFor(const Row& row) const;
    void activeChanged() override { refresh(); }
    void dataSetChanged() override { refresh(); }
    void scrolled(int) override { refresh(); }
    void recordChanged(db::Field*) override { refresh(); }
    void dataSourceReplaced(db::DataSource& source) override;
    void dataSourceDestroyed(db::DataSource& source) override;

    db::DataSource* source_ = nullptr;
    QList<Row> rows_;
};

} // namespace zelta::ui
