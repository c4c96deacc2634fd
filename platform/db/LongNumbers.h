#pragma once
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>
#include <optional>

// Numbers longer than the usual form of their field type: datasets keep
// them as exact decimals from the read to the save (values::normalize gives
// them so), and what shows them keeps every digit.
namespace zelta::db {

class Field;

namespace values {

// Whether a double holds `value` exactly as the database reads one back: 15
// significant digits at most.
bool fitsDouble(const core::Decimal& value);
// The exact decimal of a number the usual form of `type` cannot hold (past 15
// significant digits for Float, past 64 bits for Integer), given as a decimal,
// an integer or text; nothing for any other value, which `type` keeps as usual.
// A Float value of more than 10 places (a quotient) is one of those others.
std::optional<core::Decimal> longNumber(const QVariant& value, FieldType type);

} // namespace values

// The value of a number field laid out by a number mask (empty for null),
// every digit of an integer or a long number kept.
QString formatNumber(const Field& field, const QString& mask);

} // namespace zelta::db
