#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace zelta::core {

// Date-times as the system stores and computes them: a day number counted from
// 1899-12-30 with the time of day as the fraction. Before that day the whole
// part is negative and the fraction still counts forward from midnight, so
// 1899-12-29 06:00 is -1.25.
using DateTimeNumber = double;

QDate epochDate();

DateTimeNumber toNumber(const QDate& date);
DateTimeNumber toNumber(const QDateTime& dateTime);
DateTimeNumber toNumber(const QDate& date, const QTime& time);

// Exact to the millisecond; a fraction that rounds to a whole day moves to the next day.
QDateTime dateTimeFromNumber(DateTimeNumber value);
QDate dateFromNumber(DateTimeNumber value);
QTime timeFromNumber(DateTimeNumber value);

// Whole-day part (the date at midnight), as TRUNC on a date does.
DateTimeNumber dateOnly(DateTimeNumber value);

} // namespace zelta::core
