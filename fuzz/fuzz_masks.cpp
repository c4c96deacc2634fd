// Number and date masks and the conversions of typed text. The first byte
// picks a value, the text up to the first NUL is the mask or the text to
// convert.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Convert.h"
#include "platform/core/DateFormat.h"
#include "platform/core/NumberFormat.h"

#include <cstring>

using namespace zelta;
using namespace zelta::core;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const auto parts = fuzz::splitAtNul(fuzz::bytes(data + 8, size - 8));
    const QString mask = QString::fromUtf8(parts.first);
    const QString rest = QString::fromUtf8(parts.second);
    const FormatSettings& settings = FormatSettings::current();

    (void)formatFloat(mask, value, settings);
    fuzz::tolerateErrors([&] { (void)formatCurr(mask, Money::fromDouble(value), settings); });
    (void)floatToStr(value, settings);
    for (const FloatFormat f : {FloatFormat::General, FloatFormat::Exponent, FloatFormat::Fixed, FloatFormat::Number,
                                FloatFormat::Currency})
        (void)floatToStrF(value, f, int(data[0] % 20), int(data[1] % 20), settings);
    const DateTimeNumber day = value;
    (void)formatDateTime(mask, day, settings);
    (void)formatDateTime(mask, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)), settings);
    (void)dateTimeToStr(day, settings);

    double d = 0;
    Money m;
    int i = 0;
    qint64 l = 0;
    QDate date;
    QTime time;
    QDateTime moment;
    (void)tryStrToFloat(mask, d, settings);
    (void)tryStrToMoney(mask, m, settings);
    (void)tryStrToInt(mask, i);
    (void)tryStrToInt64(mask, l);
    (void)tryStrToDate(mask, date, settings);
    (void)tryStrToTime(mask, time, settings);
    (void)tryStrToDateTime(mask, moment, settings);
    fuzz::tolerateErrors([&] { (void)strToMoney(rest, settings); });
    (void)expandTwoDigitYear(int(data[2]), 1900 + int(data[3]) * 2, settings);
    return 0;
}
