#pragma once
#include "platform/db/Connection.h"
#include "platform/db/oracompat/Decimal.h"

#include <QDateTime>
#include <QString>

// Oracle's format models for TO_CHAR, TO_DATE and TO_NUMBER, and the default
// conversions between text, numbers and dates under the session's NLS settings.
namespace zelta::db::oracompat {

// Plain decimal text of a number with up to 15 significant digits ("12.5",
// "0.1", "-3"), the binary noise of doubles removed.
QString decimalText(double value);
// Rounds half away from zero to `places` decimal places (negative: to tens,
// hundreds...), in decimal as Oracle's NUMBER does.
double roundDecimal(double value, int places);
double truncDecimal(double value, int places);

// TO_CHAR(number) with no format: the shortest text, NLS decimal separator,
// no leading zero before the separator (",5").
QString numberToText(double value, const NlsSettings& nls);
QString formatNumber(double value, const QString& format, const NlsSettings& nls);
// The same for a NUMBER of any form, every digit it has shown.
QString numberToText(const Number& value, const NlsSettings& nls);
QString formatNumber(const Number& value, const QString& format, const NlsSettings& nls);
// TO_NUMBER; throws DatabaseError ORA-01722 on text that is not a number.
double parseNumber(const QString& text, const QString& format, const NlsSettings& nls);
// TO_NUMBER keeping every digit of the text (to NUMBER's 38).
Number parseNumberExact(const QString& text, const QString& format, const NlsSettings& nls);

QString formatDate(const QDateTime& value, const QString& format);
// TO_DATE; fields missing at the end of the text take Oracle's defaults
// (first day of the current month of the current year, midnight). `now`
// supplies those defaults and the century of RR years.
QDateTime parseDate(const QString& text, const QString& format, const QDateTime& now);

// Implicit text-to-date conversion under NLS_DATE_FORMAT; a time of day after
// the date is also taken (the client sends "dd/mm/yyyy hh:mm:ss" for values that have one).
QDateTime parseDateImplicit(const QString& text, const NlsSettings& nls, const QDateTime& now);

// Oracle's TRUNC/ROUND of a date to a format unit (DD, MM, YYYY, HH, MI, Q, D...).
QDateTime truncDate(const QDateTime& value, const QString& unit);
QDateTime roundDate(const QDateTime& value, const QString& unit);
QDateTime addMonths(const QDateTime& value, int months);
double monthsBetween(const QDateTime& a, const QDateTime& b);

} // namespace zelta::db::oracompat
