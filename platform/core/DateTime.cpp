/*
 * Converts between Qt dates and times and day numbers counted from the epoch day. Going out, the
 * time is added to or taken from the day count according to its sign; coming back, split()
 * separates days from milliseconds, and the remaining functions build on those two paths.
 */
#include "platform/core/DateTime.h"

#include <cmath>

namespace zelta::core {

namespace {
constexpr qint64 kMsPerDay = 86'400'000;

// Splits a number into whole days and milliseconds into the day, rounding to the millisecond.
void split(DateTimeNumber value, qint64& days, qint64& ms) {
    const double whole = std::trunc(value);
    days = static_cast<qint64>(whole);
    // The fraction is taken without its sign: -1.25 gives day -1 and 0.25 * 86,400,000 =
    // 21,600,000 ms, which is 06:00.
    ms = std::llround(std::fabs(value - whole) * kMsPerDay);
    if (ms >= kMsPerDay) { // the fraction rounded up to a whole day
        ms -= kMsPerDay;
        days += (value < 0 && days != 0) ? -1 : 1;
    }
}
} // namespace

QDate epochDate() { return QDate(1899, 12, 30); }

DateTimeNumber toNumber(const QDate& date, const QTime& time) {
    const qint64 days = epochDate().daysTo(date);
    // An invalid time counts as midnight.
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / double(kMsPerDay) : 0.0;
    // Before the epoch the fraction is subtracted, so day -1 at 06:00 becomes -1 - 0.25 = -1.25,
    // the form split() reads back.
    return days >= 0 ? days + fraction : days - fraction;
}

DateTimeNumber toNumber(const QDate& date) { return toNumber(date, QTime(0, 0)); }

DateTimeNumber toNumber(const QDateTime& dateTime) { return toNumber(dateTime.date(), dateTime.time()); }

QDateTime dateTimeFromNumber(DateTimeNumber value) {
    qint64 days = 0, ms = 0;
    split(value, days, ms);
    return QDateTime(epochDate().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDate dateFromNumber(DateTimeNumber value) { return dateTimeFromNumber(value).date(); }

QTime timeFromNumber(DateTimeNumber value) { return dateTimeFromNumber(value).time(); }

DateTimeNumber dateOnly(DateTimeNumber value) { return toNumber(dateFromNumber(value)); }

} // namespace zelta::core
