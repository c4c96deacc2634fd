#include "platform/core/Money.h"
#include "platform/core/Exception.h"

#include <cmath>

namespace zelta::core {

namespace {
// Integer division rounding to nearest, ties to even.
std::int64_t divRoundEven(__int128 num, __int128 den) {
    if (den < 0) { num = -num; den = -den; }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) { r = -r; }
    const __int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += (num < 0) ? -1 : 1;
    return static_cast<std::int64_t>(q);
}
} // namespace

Money Money::fromDouble(double value) {
    // Beyond the range of ten-thousandths (about 9.2e14) the conversion has no
    // integer to land on; NaN has none at all.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    const double units = std::nearbyint(value * kScale);
    if (!std::isfinite(units) || units < -kLimit || units >= kLimit)
        throw Exception(QStringLiteral("Valor fora da faixa de um valor monetário: %1").arg(value));
    return fromUnits(static_cast<std::int64_t>(units));
}

Money Money::parse(const QString& text) {
    const QString t = text.trimmed();
    static const QString kBad = QStringLiteral("'%1' não é um valor válido");
    if (t.isEmpty())
        throw Exception(kBad.arg(text));
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') { negative = t[0] == u'-'; ++i; }
    std::int64_t whole = 0, frac = 0;
    int fracDigits = 0;
    bool seenSep = false, seenDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            seenDigit = true;
            if (!seenSep) {
                whole = whole * 10 + c.digitValue();
                if (whole > (INT64_MAX / kScale) / 10) throw Exception(kBad.arg(text));
            } else if (fracDigits < 4) {
                frac = frac * 10 + c.digitValue();
                ++fracDigits;
            } else if (fracDigits == 4) { // fifth place decides the rounding, ties to even
                const int d = c.digitValue();
                ++fracDigits;
                if (d > 5 || (d == 5 && frac % 2 == 1)) ++frac;
            }
        } else if ((c == u',' || c == u'.') && !seenSep) {
            seenSep = true;
        } else {
            throw Exception(kBad.arg(text));
        }
    }
    if (!seenDigit) throw Exception(kBad.arg(text));
    for (int k = std::min(fracDigits, 4); k < 4; ++k) frac *= 10;
    const std::int64_t units = whole * kScale + frac;
    return fromUnits(negative ? -units : units);
}

QString Money::toString() const {
    const std::int64_t a = units_ < 0 ? -units_ : units_;
    return QStringLiteral("%1%2.%3")
        .arg(units_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / kScale)
        .arg(a % kScale, 4, 10, QChar(u'0'));
}

Money operator*(Money a, Money b) {
    return Money::fromUnits(divRoundEven(__int128(a.units_) * b.units_, Money::kScale));
}

Money operator/(Money a, Money b) {
    if (b.units_ == 0) throw Exception(QStringLiteral("Divisão por zero"));
    return Money::fromUnits(divRoundEven(__int128(a.units_) * Money::kScale, b.units_));
}

} // namespace zelta::core
