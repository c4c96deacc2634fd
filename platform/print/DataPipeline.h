#pragma once
// The rows a band report runs over, read by row number so that the report can
// measure a group before printing it.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zelta::db {
class DataSet;
}

namespace zelta::print {

class DataPipeline {
public:
    virtual ~DataPipeline();
    virtual int rowCount() const = 0;
    // The field's value in a row (null for an unknown field is an error: throws).
    virtual QVariant value(int row, const QString& field) const = 0;
    // The field's text as shown to the user.
    virtual QString text(int row, const QString& field) const;
};

// Rows held in memory (listings built in code, tests).
class TablePipeline : public DataPipeline {
public:
    explicit TablePipeline(QStringList fields = {}) : fields_(std::move(fields)) {}
    void addRow(QVariantList values);
    const QStringList& fields() const { return fields_; }

    int rowCount() const override { return int(rows_.size()); }
    QVariant value(int row, const QString& field) const override;

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
};

// The rows of an open dataset, read through its fields (display formats and
// text events included) without moving its cursor.
class DataSetPipeline : public DataPipeline {
public:
    explicit DataSetPipeline(const db::DataSet& dataSet) : dataSet_(dataSet) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;
    QString text(int row, const QString& field) const override;

private:
    const db::DataSet& dataSet_;
};

// A value as the reports write it when no format is given: dates as
// dd/mm/yyyy (with the time when it has one), numbers with the decimal comma.
QString defaultText(const QVariant& value);

} // namespace zelta::print
