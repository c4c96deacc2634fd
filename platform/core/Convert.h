#pragma once
#include "platform/core/FormatSettings.h"
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace zelta::core {

// Text typed by a clerk or read from a file, turned into values under the
// settings. Surrounding blanks are ignored; empty text is an error. The strict
// forms throw zelta::Exception naming the bad text; the try forms answer false
// and leave the output alone; the Def forms answer the default.

// "[-+]digits[,digits][e[-+]digits]" with the settings' decimal separator only:
// thousands separators and currency symbols are not accepted ("1.234,56" fails).
double strToFloat(const QString& text, const FormatSettings& settings = FormatSettings::current());
bool tryStrToFloat(const QString& text, double& value, const FormatSettings& settings = FormatSettings::current());
double strToFloatDef(const QString& text, double defaultValue, const FormatSettings& settings = FormatSettings::current());

// The same text as an exact amount, rounded to four places (ties to even).
Money strToMoney(const QString& text, const FormatSettings& settings = FormatSettings::current());
bool tryStrToMoney(const QString& text, Money& value, const FormatSettings& settings = FormatSettings::current());
Money strToMoneyDef(const QString& text, Money defaultValue, const FormatSettings& settings = FormatSettings::current());

// The same text as an exact decimal, every place kept. Besides the strict form
// it takes the text as a mask shows it: thousands separators of the settings
// in their places ("1.234,56", "-12.345.678,9"), never misplaced ones ("1.23,4").
Decimal strToDecimal(const QString& text, const FormatSettings& settings = FormatSettings::current());
bool tryStrToDecimal(const QString& text, Decimal& value, const FormatSettings& settings = FormatSettings::current());
Decimal strToDecimalDef(const QString& text, const Decimal& defaultValue,
                        const FormatSettings& settings = FormatSettings::current());

// Decimal "[-+]digits" or hexadecimal "$1F" / "0x1F"; out of range is an error.
int strToInt(const QString& text);
bool tryStrToInt(const QString& text, int& value);
int strToIntDef(const QString& text, int defaultValue);
qint64 strToInt64(const QString& text);
bool tryStrToInt64(const QString& text, qint64& value);
qint64 strToInt64Def(const QString& text, qint64 defaultValue);

// Day, month and year in the order of the short date format, joined by the date
// separator ("29/02/2024", "1/2/24"); without the year, the current one. A year
// of one or two digits falls in the century window around the current year.
QDate strToDate(const QString& text, const FormatSettings& settings = FormatSettings::current());
bool tryStrToDate(const QString& text, QDate& value, const FormatSettings& settings = FormatSettings::current());
QDate strToDateDef(const QString& text, const QDate& defaultValue, const FormatSettings& settings = FormatSettings::current());

// "h:n", "h:n:s" or "h:n:s.z" on a 24-hour clock, or with an "AM"/"PM" suffix on a 12-hour one.
QTime strToTime(const QString& text, const FormatSettings& settings = FormatSettings::current());
bool tryStrToTime(const QString& text, QTime& value, const FormatSettings& settings = FormatSettings::current());
QTime strToTimeDef(const QString& text, const QTime& defaultValue, const FormatSettings& settings = FormatSettings::current());

// A date, optionally followed by blanks and a time (midnight when none).
QDateTime strToDateTime(const QString& text, const FormatSettings& settings = FormatSettings::current());
bool tryStrToDateTime(const QString& text, QDateTime& value, const FormatSettings& settings = FormatSettings::current());
QDateTime strToDateTimeDef(const QString& text, const QDateTime& defaultValue,
                           const FormatSettings& settings = FormatSettings::current());

// The four-digit year a one- or two-digit year stands for, seen from `currentYear`.
int expandTwoDigitYear(int year, int currentYear, const FormatSettings& settings = FormatSettings::current());

} // namespace zelta::core
