#include "platform/print/DataPipeline.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QDateTime>

namespace zelta::print {

DataPipeline::~DataPipeline() = default;

QString DataPipeline::text(int row, const QString& field) const
{
    return defaultText(value(row, field));
}

void TablePipeline::addRow(QVariantList values)
{
    if (values.size() != fields_.size())
        throw Exception(QStringLiteral("Linha com %1 valores para %2 campos.").arg(values.size()).arg(fields_.size()));
    rows_.push_back(std::move(values));
}

QVariant TablePipeline::value(int row, const QString& field) const
{
    qsizetype index = -1;
    for (qsizetype i = 0; i < fields_.size() && index < 0; ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0)
        throw Exception(QStringLiteral("Campo '%1' não encontrado no relatório.").arg(field));
    if (row < 0 || row >= rowCount())
        throw Exception(QStringLiteral("Linha %1 fora dos dados do relatório.").arg(row + 1));
    return rows_[static_cast<size_t>(row)].at(index);
}

int DataSetPipeline::rowCount() const
{
    return dataSet_.active() ? dataSet_.rowCount() : 0;
}

QVariant DataSetPipeline::value(int row, const QString& field) const
{
    return dataSet_.atRow(row, [&] { return dataSet_.fieldByName(field).value(); });
}

QString DataSetPipeline::text(int row, const QString& field) const
{
    return dataSet_.atRow(row, [&] { return dataSet_.fieldByName(field).displayText(); });
}

QString defaultText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                         : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return core::floatToStr(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace zelta::print
