#pragma once
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace zelta::core {

// Date masks as the system writes them (letters in either case):
//   d dd ddd dddd   day, two-digit day, short and long day name
//   ddddd dddddd    the short and long date formats of the settings
//   m mm mmm mmmm   month, two-digit month, short and long month name;
//                   m and mm right after an h or hh mean minutes ("hh:mm:ss")
//   yy yyyy         two- and four-digit year
//   h hh n nn s ss  hour, minutes, seconds (hh is 24-hour unless the mask has am/pm)
//   z zzz           milliseconds
//   t tt            the short and long time formats;  c  short date, then long time unless midnight
//   am/pm a/p ampm  12-hour clock marker ("ampm" takes the settings' texts)
//   /  :            the date and time separators of the settings
//   'text' "text"   literal text; any other character is written as it stands
// An invalid (null) date or date-time, or a day number that is no date, gives an empty text.
QString formatDateTime(const QString& mask, const QDateTime& value,
                       const FormatSettings& settings = FormatSettings::current());
QString formatDateTime(const QString& mask, const QDate& value,
                       const FormatSettings& settings = FormatSettings::current());
QString formatDateTime(const QString& mask, DateTimeNumber value,
                       const FormatSettings& settings = FormatSettings::current());

// The settings' short date ("31/12/2024").
QString dateToStr(const QDate& value, const FormatSettings& settings = FormatSettings::current());
QString dateToStr(DateTimeNumber value, const FormatSettings& settings = FormatSettings::current());
// The settings' long time ("08:05:09").
QString timeToStr(const QTime& value, const FormatSettings& settings = FormatSettings::current());
QString timeToStr(DateTimeNumber value, const FormatSettings& settings = FormatSettings::current());
// Short date and long time; the time is left out at midnight exactly ("31/12/2024").
QString dateTimeToStr(const QDateTime& value, const FormatSettings& settings = FormatSettings::current());
QString dateTimeToStr(DateTimeNumber value, const FormatSettings& settings = FormatSettings::current());

} // namespace zelta::core
