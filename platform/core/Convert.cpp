#include "platform/core/Convert.h"
#include "platform/core/DecimalDigits.h"
#include "platform/core/Exception.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zelta::core {

using detail::DecimalDigits;

namespace {

[[noreturn]] void fail(const char* pattern, const QString& text) {
    throw Exception(QString::fromUtf8(pattern).arg(text));
}

constexpr const char* kBadNumber = "'%1' não é um número válido";
constexpr const char* kBadInteger = "'%1' não é um número inteiro válido";
constexpr const char* kBadDate = "'%1' não é uma data válida";
constexpr const char* kBadTime = "'%1' não é uma hora válida";
constexpr const char* kBadDateTime = "'%1' não é uma data e hora válida";

// The number text in plain ASCII with '.' as its point; nullopt when it holds a
// character no number may have (a thousands dot under a decimal comma, say).
std::optional<DecimalDigits> parseDecimal(const QString& text, const FormatSettings& fs) {
    const QString t = text.trimmed();
    std::string plain;
    plain.reserve(t.size());
    for (const QChar c : t) {
        if (c == fs.decimalSeparator) plain.push_back('.');
        else if (c == u'.' || c.unicode() > 127) return std::nullopt;
        else plain.push_back(char(c.unicode()));
    }
    return DecimalDigits::parse(plain, '.');
}

std::optional<double> parseFloat(const QString& text, const FormatSettings& fs) {
    const auto d = parseDecimal(text, fs);
    if (!d) return std::nullopt;
    const double value = d->toDouble();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Money> parseMoney(const QString& text, const FormatSettings& fs) {
    const auto d = parseDecimal(text, fs);
    if (!d) return std::nullopt;
    const auto units = d->toScaled(4);
    if (!units) return std::nullopt;
    return Money::fromUnits(*units);
}

// The text with the thousands separators of a mask taken out, when each sits
// where grouping puts it (every three digits left of the decimal separator).
std::optional<QString> withoutGrouping(const QString& text, const FormatSettings& fs) {
    const QChar group = fs.thousandSeparator;
    if (group.isNull() || group == fs.decimalSeparator || !text.contains(group)) return text;
    QString t = text.trimmed();
    qsizetype start = 0;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) start = 1;
    qsizetype end = t.indexOf(fs.decimalSeparator);
    if (end < 0) end = t.size();
    if (t.indexOf(group, end) >= 0) return std::nullopt;
    const QStringList groups = t.mid(start, end - start).split(group);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype n = groups[i].size();
        if (i == 0 ? (n < 1 || n > 3) : n != 3) return std::nullopt;
    }
    return t.left(start) + groups.join(QString()) + t.mid(end);
}

std::optional<Decimal> parseExact(const QString& text, const FormatSettings& fs) {
    const auto plain = withoutGrouping(text, fs);
    if (!plain) return std::nullopt;
    QString t = plain->trimmed();
    for (QChar& c : t) {
        if (c == fs.decimalSeparator)
            c = u'.';
        else if (c == u'.' || c == u',')
            return std::nullopt;
    }
    return Decimal::tryParse(t);
}

std::optional<qint64> parseInteger(const QString& text, qint64 min, qint64 max) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == t.size()) return std::nullopt;
    const quint64 limit = negative ? quint64(-(min + 1)) + 1 : quint64(max);
    quint64 magnitude = 0;
    for (; i < t.size(); ++i) {
        const int digit = t[i].unicode() < 128 ? QChar::fromLatin1(char(t[i].unicode())).digitValue() : -1;
        const int hex = base == 16 && digit < 0 ? QStringLiteral("abcdef").indexOf(t[i].toLower()) : -1;
        const int value = digit >= 0 ? digit : (hex >= 0 ? 10 + hex : -1);
        if (value < 0) return std::nullopt;
        if (magnitude > (limit - quint64(value)) / quint64(base)) return std::nullopt;
        magnitude = magnitude * base + quint64(value);
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// Reads up to `maxDigits` ASCII digits at `i`; returns the count read.
int readNumber(const QString& t, qsizetype& i, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (i < t.size() && count < maxDigits && t[i] >= u'0' && t[i] <= u'9') {
        value = value * 10 + (t[i].unicode() - '0');
        ++i;
        ++count;
    }
    return count;
}

// Order of day, month and year in the short date format, as 'd', 'm', 'y'.
QString dateOrder(const FormatSettings& fs) {
    QString order;
    const QString f = fs.shortDateFormat.toLower();
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] == u'\'' || f[i] == u'"') {
            const qsizetype close = f.indexOf(f[i], i + 1);
            if (close < 0) break;
            i = close;
        } else if ((f[i] == u'd' || f[i] == u'm' || f[i] == u'y') && !order.contains(f[i])) {
            order += f[i];
        }
    }
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

// Scans a date at `i`; leaves `i` after it.
std::optional<QDate> scanDate(const QString& t, qsizetype& i, const FormatSettings& fs) {
    int values[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int parts = 0;
    for (; parts < 3; ++parts) {
        if (parts > 0) {
            if (i >= t.size() || t[i] != fs.dateSeparator) break;
            ++i;
        }
        lengths[parts] = readNumber(t, i, 4, values[parts]);
        if (lengths[parts] == 0) return std::nullopt;
    }
    if (parts < 2) return std::nullopt;
    const QString order = dateOrder(fs);
    int day = 0, month = 0, year = QDate::currentDate().year();
    bool shortYear = false;
    // With two numbers the year is the one left out.
    const QString used = parts == 3 ? order : QString(order).remove(u'y');
    for (int k = 0; k < parts; ++k) {
        if (used[k] == u'd') day = values[k];
        else if (used[k] == u'm') month = values[k];
        else {
            year = values[k];
            shortYear = lengths[k] <= 2;
        }
        if (used[k] != u'y' && lengths[k] > 2) return std::nullopt;
    }
    if (shortYear) year = expandTwoDigitYear(year, QDate::currentDate().year(), fs);
    if (year < 1 || !QDate::isValid(year, month, day)) return std::nullopt;
    return QDate(year, month, day);
}

bool matchesAt(const QString& t, qsizetype i, const QString& word) {
    return !word.isEmpty() && QStringView(t).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Scans a time at `i` up to the end of the text.
std::optional<QTime> scanTime(const QString& t, qsizetype i, const FormatSettings& fs) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (readNumber(t, i, 2, hour) == 0) return std::nullopt;
    if (i >= t.size() || t[i] != fs.timeSeparator) return std::nullopt;
    ++i;
    if (readNumber(t, i, 2, minute) == 0) return std::nullopt;
    if (i < t.size() && t[i] == fs.timeSeparator) {
        ++i;
        if (readNumber(t, i, 2, second) == 0) return std::nullopt;
        if (i < t.size() && (t[i] == u'.' || t[i] == fs.decimalSeparator)) {
            ++i;
            const qsizetype start = i;
            if (readNumber(t, i, 3, msec) == 0) return std::nullopt;
            for (qsizetype k = i - start; k < 3; ++k) msec *= 10;
        }
    }
    while (i < t.size() && t[i].isSpace()) ++i;
    if (i < t.size()) {
        const QString am = matchesAt(t, i, fs.timeAMString) ? fs.timeAMString
                         : matchesAt(t, i, QStringLiteral("AM")) ? QStringLiteral("AM") : QString();
        const QString pm = matchesAt(t, i, fs.timePMString) ? fs.timePMString
                         : matchesAt(t, i, QStringLiteral("PM")) ? QStringLiteral("PM") : QString();
        const QString& marker = !am.isEmpty() ? am : pm;
        if (marker.isEmpty() || i + marker.size() != t.size() || hour < 1 || hour > 12) return std::nullopt;
        hour %= 12;
        if (am.isEmpty()) hour += 12;
    }
    if (!QTime::isValid(hour, minute, second, msec)) return std::nullopt;
    return QTime(hour, minute, second, msec);
}

std::optional<QDate> parseDate(const QString& text, const FormatSettings& fs) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    auto date = scanDate(t, i, fs);
    if (!date || i != t.size()) return std::nullopt;
    return date;
}

std::optional<QTime> parseTime(const QString& text, const FormatSettings& fs) {
    return scanTime(text.trimmed(), 0, fs);
}

std::optional<QDateTime> parseDateTime(const QString& text, const FormatSettings& fs) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const auto date = scanDate(t, i, fs);
    if (!date) return std::nullopt;
    if (i == t.size()) return QDateTime(*date, QTime(0, 0));
    if (!t[i].isSpace()) return std::nullopt;
    const auto time = scanTime(t, i + 1, fs);
    if (!time) return std::nullopt;
    return QDateTime(*date, *time);
}

template <typename T>
T orThrow(const std::optional<T>& value, const char* pattern, const QString& text) {
    if (!value) fail(pattern, text);
    return *value;
}

template <typename T>
bool assignIf(const std::optional<T>& parsed, T& out) {
    if (!parsed) return false;
    out = *parsed;
    return true;
}

std::optional<int> parseInt32(const QString& text) {
    const auto v = parseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return int(*v);
}

std::optional<qint64> parseInt64(const QString& text) {
    return parseInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

} // namespace

double strToFloat(const QString& text, const FormatSettings& s) { return orThrow(parseFloat(text, s), kBadNumber, text); }
bool tryStrToFloat(const QString& text, double& value, const FormatSettings& s) { return assignIf(parseFloat(text, s), value); }
double strToFloatDef(const QString& text, double def, const FormatSettings& s) { return parseFloat(text, s).value_or(def); }

Money strToMoney(const QString& text, const FormatSettings& s) { return orThrow(parseMoney(text, s), kBadNumber, text); }
bool tryStrToMoney(const QString& text, Money& value, const FormatSettings& s) { return assignIf(parseMoney(text, s), value); }
Money strToMoneyDef(const QString& text, Money def, const FormatSettings& s) { return parseMoney(text, s).value_or(def); }

Decimal strToDecimal(const QString& text, const FormatSettings& s) {
    return orThrow(parseExact(text, s), kBadNumber, text);
}
bool tryStrToDecimal(const QString& text, Decimal& value, const FormatSettings& s) {
    return assignIf(parseExact(text, s), value);
}
Decimal strToDecimalDef(const QString& text, const Decimal& def, const FormatSettings& s) {
    return parseExact(text, s).value_or(def);
}

int strToInt(const QString& text) { return orThrow(parseInt32(text), kBadInteger, text); }
bool tryStrToInt(const QString& text, int& value) { return assignIf(parseInt32(text), value); }
int strToIntDef(const QString& text, int def) { return parseInt32(text).value_or(def); }
qint64 strToInt64(const QString& text) { return orThrow(parseInt64(text), kBadInteger, text); }
bool tryStrToInt64(const QString& text, qint64& value) { return assignIf(parseInt64(text), value); }
qint64 strToInt64Def(const QString& text, qint64 def) { return parseInt64(text).value_or(def); }

QDate strToDate(const QString& text, const FormatSettings& s) { return orThrow(parseDate(text, s), kBadDate, text); }
bool tryStrToDate(const QString& text, QDate& value, const FormatSettings& s) { return assignIf(parseDate(text, s), value); }
QDate strToDateDef(const QString& text, const QDate& def, const FormatSettings& s) { return parseDate(text, s).value_or(def); }

QTime strToTime(const QString& text, const FormatSettings& s) { return orThrow(parseTime(text, s), kBadTime, text); }
bool tryStrToTime(const QString& text, QTime& value, const FormatSettings& s) { return assignIf(parseTime(text, s), value); }
QTime strToTimeDef(const QString& text, const QTime& def, const FormatSettings& s) { return parseTime(text, s).value_or(def); }

QDateTime strToDateTime(const QString& text, const FormatSettings& s) {
    return orThrow(parseDateTime(text, s), kBadDateTime, text);
}
bool tryStrToDateTime(const QString& text, QDateTime& value, const FormatSettings& s) {
    return assignIf(parseDateTime(text, s), value);
}
QDateTime strToDateTimeDef(const QString& text, const QDateTime& def, const FormatSettings& s) {
    return parseDateTime(text, s).value_or(def);
}

int expandTwoDigitYear(int year, int currentYear, const FormatSettings& settings) {
    if (year < 0 || year > 99) return year;
    const int window = std::max(0, settings.twoDigitYearCenturyWindow);
    const int base = currentYear - window;
    year += base / 100 * 100;
    if (window > 0 && year < base) year += 100;
    return year;
}

} // namespace zelta::core
