#pragma once
#include <QtGlobal>

namespace zelta::core {

// Rounding as the system's arithmetic does it. Each function reads the double
// to 15 significant digits first and rounds that decimal, so a value the clerk
// sees as 1,005 rounds up to 1,01 even though the nearest double lies just
// below it; the result is the double nearest the rounded decimal.

// The nearest integer, a tie going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Out of the 64-bit range it throws zelta::Exception.
qint64 roundHalfEven(double value);
// `places` decimals, a tie going to the even neighbour (2.345 -> 2.34, 2.355 -> 2.36).
double roundHalfEven(double value, int places);
// `places` decimals, a tie going away from zero (1.005 -> 1.01, -1.005 -> -1.01), as the database's ROUND.
double roundTo(double value, int places);
// `digit` is the power of ten to round at (-2 = cents, 3 = thousands); a tie goes
// up towards plus infinity (1.235 -> 1.24, -1.235 -> -1.23).
double simpleRoundTo(double value, int digit = -2);
// `places` decimals, the rest cut off towards zero (1.159 -> 1.15, -1.159 -> -1.15).
double truncTo(double value, int places);

} // namespace zelta::core
