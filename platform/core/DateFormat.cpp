/*
 * Turns a date, a time or a day number into text by walking a mask from left to right. The public
 * functions turn invalid values into empty text first; valid ones reach write(), which starts a
 * Writer at depth 0. Writer::append reads a run of equal letters, writes the matching part of the
 * date or time and moves on by the characters it used. Letters that stand for a whole format of
 * the settings call append again through nested(), and the pieces land in the same output string.
 */
#include "platform/core/DateFormat.h"

namespace zelta::core {

namespace {

// Nested formats (c, ddddd, t...) may name each other; this stops a loop in bad settings.
constexpr int kMaxNesting = 3;

// State of one formatting run. The settings are held by reference, so they must outlive the
// Writer; out is shared by nested masks, which add to it in place.
struct Writer {
    QDate date;
    QTime time;
    const FormatSettings& fs;
    QString out;

    void append(const QString& mask, int depth);

private:
    // Case is ignored, so "Dd" is a run of two; mask[i] must exist.
    static int runLength(const QString& mask, qsizetype i) {
        const QChar c = mask[i].toLower();
        qsizetype j = i;
        while (j < mask.size() && mask[j].toLower() == c) ++j;
        return int(j - i);
    }
    static bool startsWithCI(const QString& mask, qsizetype i, QStringView what) {
        return QStringView(mask).mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
    }
    static bool hasAmPm(const QString& mask, qsizetype from);
    // The width is a minimum: 5 at width 2 gives "05", while a longer number keeps all its digits.
    void number(int value, int width) { out += QString::number(value).rightJustified(width, u'0'); }
    // At the deepest level a nested format writes nothing, so a format that names itself ends
    // instead of recursing forever.
    void nested(const QString& mask, int depth) {
        if (depth < kMaxNesting) append(mask, depth + 1);
    }
};

// Whether an am/pm marker follows; it makes the hours 12-hour.
bool Writer::hasAmPm(const QString& mask, qsizetype from) {
    for (qsizetype i = from; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Quoted text is jumped over, so a marker inside quotes does not switch the clock; an
        // unclosed quote swallows the rest of the mask.
        if (c == u'\'' || c == u'"') {
            const qsizetype close = mask.indexOf(c, i + 1);
            if (close < 0) return false;
            i = close;
        } else if (startsWithCI(mask, i, u"am/pm") || startsWithCI(mask, i, u"a/p")
                   || startsWithCI(mask, i, u"ampm")) {
            return true;
        }
    }
    return false;
}

void Writer::append(const QString& mask, int depth) {
    // Separators and quoted text leave this letter as it was, which is how the mm of "hh:mm" still
    // sees the h. It is local to the call, so a nested mask starts without one.
    QChar lastLetter;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar raw = mask[i];
        const QChar c = raw.toLower();
        if (raw == u'\'' || raw == u'"') {
            const qsizetype close = mask.indexOf(raw, i + 1);
            // Without a closing quote the rest of the mask is literal, and i then lands past the
            // end and stops the loop.
            const qsizetype end = close < 0 ? mask.size() : close;
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const int n = runLength(mask, i);
        int used = n;
        // Must be worked out before lastLetter is updated below, or m would see itself instead of
        // the h.
        const bool minutes = c == u'm' && lastLetter == u'h' && n <= 2;
        if (c.isLetter()) lastLetter = c;
        if (c == u'd') {
            // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 7 % 7 + 1 = 1 and Monday 2.
            const int dow = date.dayOfWeek() % 7 + 1; // Sunday first
            switch (std::min(n, 6)) {
            case 1: number(date.day(), 1); break;
            case 2: number(date.day(), 2); break;
            case 3: out += fs.shortDayName(dow); break;
            case 4: out += fs.longDayName(dow); break;
            case 5: nested(fs.shortDateFormat, depth); break;
            default: nested(fs.longDateFormat, depth); break;
            }
        } else if (minutes) {
            number(time.minute(), n);
        } else if (c == u'm') {
            if (n <= 2) number(date.month(), n);
            else if (n == 3) out += fs.shortMonthName(date.month());
            else out += fs.longMonthName(date.month());
        } else if (c == u'y') {
            if (n <= 2) number(date.year() % 100, 2);
            else number(date.year(), 4);
        } else if (c == u'h') {
            int hour = time.hour();
            // Only the mask after the hours is searched. On the 12-hour clock 0 and 12 both show
            // as 12, and 13 shows as 1.
            if (hasAmPm(mask, i + n)) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            number(hour, std::min(n, 2));
        } else if (c == u'n') {
            number(time.minute(), std::min(n, 2));
        } else if (c == u's') {
            number(time.second(), std::min(n, 2));
        } else if (c == u'z') {
            number(time.msec(), n <= 2 ? 1 : 3);
        } else if (c == u't') {
            // Takes at most two letters, so "ttt" writes the long time and then the short one.
            used = std::min(n, 2);
            nested(used == 1 ? fs.shortTimeFormat : fs.longTimeFormat, depth);
        } else if (c == u'c') {
            used = 1;
            nested(fs.shortDateFormat, depth);
            if (time != QTime(0, 0)) {
                out += u' ';
                nested(fs.longTimeFormat, depth);
            }
        } else if (c == u'a' && startsWithCI(mask, i, u"am/pm")) {
            // The text is cut from the mask itself, so its case is kept: "AM/PM" gives "PM",
            // "am/pm" gives "pm".
            const QString text = time.hour() < 12 ? mask.mid(i, 2) : mask.mid(i + 3, 2);
            out += text;
            used = 5;
        } else if (c == u'a' && startsWithCI(mask, i, u"a/p")) {
            out += time.hour() < 12 ? mask[i] : mask[i + 2];
            used = 3;
        } else if (c == u'a' && startsWithCI(mask, i, u"ampm")) {
            out += time.hour() < 12 ? fs.timeAMString : fs.timePMString;
            used = 4;
        } else if (raw == u'/') {
            out += fs.dateSeparator;
            used = 1;
        } else if (raw == u':') {
            out += fs.timeSeparator;
            used = 1;
        } else {
            out += raw;
            used = 1;
        }
        i += used;
    }
}

// The date-time of a day number, or a null one when the number is no date at all
// (not finite, or beyond the years 1 to 9999).
QDateTime fromNumber(DateTimeNumber value) {
    constexpr double kFirstDay = -693593.0; // 0001-01-01
    constexpr double kLastDay = 2958466.0;  // 10000-01-01
    // Negated on purpose: comparisons with NaN are false, so NaN ends here too and never reaches
    // the integer conversion.
    if (!(value >= kFirstDay && value < kLastDay)) return {};
    return dateTimeFromNumber(value);
}

QString write(const QString& mask, const QDate& date, const QTime& time, const FormatSettings& fs) {
    Writer w{date, time, fs, {}};
    w.append(mask, 0);
    return w.out;
}

} // namespace

QString formatDateTime(const QString& mask, const QDateTime& value, const FormatSettings& settings) {
    if (!value.isValid()) return {};
    return write(mask, value.date(), value.time(), settings);
}

QString formatDateTime(const QString& mask, const QDate& value, const FormatSettings& settings) {
    if (!value.isValid()) return {};
    // Midnight makes a "c" mask write the date alone.
    return write(mask, value, QTime(0, 0), settings);
}

QString formatDateTime(const QString& mask, DateTimeNumber value, const FormatSettings& settings) {
    return formatDateTime(mask, fromNumber(value), settings);
}

QString dateToStr(const QDate& value, const FormatSettings& settings) {
    return formatDateTime(settings.shortDateFormat, value, settings);
}

QString dateToStr(DateTimeNumber value, const FormatSettings& settings) {
    return dateToStr(fromNumber(value).date(), settings);
}

QString timeToStr(const QTime& value, const FormatSettings& settings) {
    if (!value.isValid()) return {};
    // A time has no day of its own, so the epoch day fills in for any date letters in the format.
    return write(settings.longTimeFormat, epochDate(), value, settings);
}

QString timeToStr(DateTimeNumber value, const FormatSettings& settings) {
    return timeToStr(fromNumber(value).time(), settings);
}

QString dateTimeToStr(const QDateTime& value, const FormatSettings& settings) {
    return formatDateTime(QStringLiteral("c"), value, settings);
}

QString dateTimeToStr(DateTimeNumber value, const FormatSettings& settings) {
    return dateTimeToStr(fromNumber(value), settings);
}

} // namespace zelta::core
