#pragma once
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Conversions between the value kinds of fields and parameters, shared by the
// dataset classes. Null converts to 0, empty text, false or an invalid date.
namespace zelta::db::values {

FieldType typeOf(const QVariant& value);
bool isNumeric(FieldType type);

QString toText(const QVariant& value);
qint64 toInteger(const QVariant& value);
double toFloat(const QVariant& value);
core::Money toMoney(const QVariant& value);
// The number exactly as the database keeps it (a double read to 15 significant digits).
core::Decimal toDecimal(const QVariant& value);
QDateTime toDateTime(const QVariant& value);
bool toBoolean(const QVariant& value);
QByteArray toBytes(const QVariant& value);

// The value as `type` stores it (text cut to `size` when size > 0); empty text
// becomes null for every type but String. Throws DatabaseError on text that is
// not a value of the type.
QVariant normalize(const QVariant& value, FieldType type, int size = 0);

// The form the connection takes: money and decimals as doubles, booleans as 1/0.
QVariant toBind(const QVariant& value, FieldType type);

// Orders two non-null values: numbers by value, dates by time, text by text
// (optionally ignoring case); a number against text compares as numbers when
// the text reads as one, else as text.
int compare(const QVariant& a, const QVariant& b, bool caseInsensitive);

} // namespace zelta::db::values
