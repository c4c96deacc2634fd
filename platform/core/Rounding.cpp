/*
 * Rounds doubles by turning them into decimal digits, rounding those under a mode picked by each
 * function, and converting back to a double or, for the one-argument roundHalfEven, to a 64-bit
 * integer.
 */
#include "platform/core/Rounding.h"
#include "platform/core/DecimalDigits.h"
#include "platform/core/Exception.h"

#include <cmath>

namespace zelta::core {

using detail::DecimalDigits;
using detail::RoundMode;

namespace {

double roundDecimal(double value, int places, RoundMode mode) {
    // NaN and the infinities come back unchanged here, whereas the integer overload throws because
    // qint64 cannot represent them.
    if (!std::isfinite(value)) return value;
    DecimalDigits d = DecimalDigits::fromDouble(value);
    d.round(places, mode);
    return d.toDouble();
}

} // namespace

qint64 roundHalfEven(double value) {
    if (!std::isfinite(value))
        throw Exception(QStringLiteral("Valor inválido para arredondamento"));
    DecimalDigits d = DecimalDigits::fromDouble(value);
    d.round(0, RoundMode::HalfEven);
    const auto whole = d.toScaled(0);
    if (!whole) throw Exception(QStringLiteral("Valor fora do intervalo para arredondamento"));
    return *whole;
}

double roundHalfEven(double value, int places) { return roundDecimal(value, places, RoundMode::HalfEven); }

double roundTo(double value, int places) { return roundDecimal(value, places, RoundMode::HalfAwayFromZero); }

// The sign flips because digit is a power of ten while places counts decimals: -2 becomes 2
// places, 3 becomes -3.
double simpleRoundTo(double value, int digit) { return roundDecimal(value, -digit, RoundMode::HalfTowardPlusInf); }

double truncTo(double value, int places) { return roundDecimal(value, places, RoundMode::TowardZero); }

} // namespace zelta::core
