#include "platform/core/DecimalDigits.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace zelta::core::detail {

void DecimalDigits::normalize() {
    std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        digits.clear();
        exponent = 0;
        negative = false;
        return;
    }
    digits.erase(0, lead);
    exponent -= int(lead);
    digits.erase(digits.find_last_not_of('0') + 1);
}

DecimalDigits DecimalDigits::fromDouble(double value, int significant) {
    DecimalDigits d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buf[64];
    const int precision = std::max(0, std::min(significant, 17) - 1);
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    d.normalize();
    if (!d.isZero()) d.negative = value < 0;
    return d;
}

DecimalDigits DecimalDigits::fromScaled(std::int64_t units, int scale) {
    DecimalDigits d;
    const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    d.digits = std::to_string(magnitude);
    d.exponent = int(d.digits.size()) - scale;
    d.normalize();
    d.negative = units < 0 && !d.isZero();
    return d;
}

std::optional<DecimalDigits> DecimalDigits::parse(const std::string& text, char point) {
    DecimalDigits d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    int whole = 0, mantissa = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++whole)
        d.digits.push_back(text[i]);
    if (i < text.size() && text[i] == point) {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++mantissa)
            d.digits.push_back(text[i]);
    }
    if (whole + mantissa == 0) return std::nullopt;
    long long exp10 = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
        const std::size_t start = i;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            exp10 = std::min<long long>(exp10 * 10 + (text[i] - '0'), 100000);
        if (i == start) return std::nullopt;
        if (negExp) exp10 = -exp10;
    }
    if (i != text.size()) return std::nullopt;
    d.exponent = whole + int(exp10);
    const bool negative = d.negative;
    d.normalize();
    d.negative = negative && !d.isZero();
    return d;
}

void DecimalDigits::round(int places, RoundMode mode) {
    const long long keepLong = (long long)exponent + places; // digits that stay
    if (keepLong >= (long long)digits.size()) return;
    const int keep = keepLong < 0 ? -1 : int(keepLong);
    // The first dropped digit, and whether anything non-zero follows it.
    const char first = keep >= 0 ? digits[keep] : '0';
    const bool restNonZero = keep >= 0 ? digits.size() > std::size_t(keep) + 1 : !digits.empty();
    bool up = false;
    switch (mode) {
    case RoundMode::TowardZero: up = false; break;
    case RoundMode::HalfAwayFromZero: up = first >= '5'; break;
    case RoundMode::HalfTowardPlusInf:
        up = first > '5' || (first == '5' && (restNonZero || !negative));
        break;
    case RoundMode::HalfEven: {
        const bool lastOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
        up = first > '5' || (first == '5' && (restNonZero || lastOdd));
        break;
    }
    }
    if (keep <= 0) {
        // Nothing of the value stays: it is either zero or one unit of the last place.
        digits.assign(up ? 1 : 0, '1');
        exponent = up ? 1 - places : 0;
        const bool neg = negative;
        normalize();
        negative = neg && !isZero();
        return;
    }
    digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    const bool neg = negative;
    normalize();
    negative = neg && !isZero();
}

void DecimalDigits::roundSignificant(int significant) {
    if (!isZero()) round(significant - exponent, RoundMode::HalfAwayFromZero);
}

double DecimalDigits::toDouble() const {
    if (isZero()) return 0.0;
    const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        return exponent > 0 ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
    return value;
}

std::optional<std::int64_t> DecimalDigits::toScaled(int scale) const {
    DecimalDigits r = *this;
    r.round(scale, RoundMode::HalfEven);
    if (r.isZero()) return 0;
    const long long count = (long long)r.exponent + scale; // digits of the unit count
    if (count > 19) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (long long i = 0; i < count; ++i) {
        const unsigned digit = std::size_t(i) < r.digits.size() ? unsigned(r.digits[i] - '0') : 0u;
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    const std::uint64_t limit = r.negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                           : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (magnitude > limit) return std::nullopt;
    return r.negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

std::string DecimalDigits::integerDigits() const {
    if (exponent <= 0) return {};
    std::string out = digits.substr(0, std::min<std::size_t>(digits.size(), exponent));
    out.append(exponent - out.size(), '0');
    return out;
}

std::string DecimalDigits::fractionDigits(int count) const {
    std::string out;
    out.reserve(count);
    for (int k = 0; k < count; ++k) {
        const long long index = (long long)exponent + k; // position of the k-th decimal in `digits`
        out.push_back(index >= 0 && index < (long long)digits.size() ? digits[index] : '0');
    }
    return out;
}

} // namespace zelta::core::detail
