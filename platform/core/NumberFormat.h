#pragma once
#include "platform/core/FormatSettings.h"
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"

#include <QString>

namespace zelta::core {

// Number masks as the system writes them:
//   0  digit, always shown          #  digit, shown when significant
//   .  decimal point (the first one) ,  thousands grouping (anywhere in the section)
//   E+ E- e+ e-  scientific notation, followed by 0s for the exponent's digits
//   'text' "text"  literal text;  ;  separates the positive;negative;zero sections
// Any other character (R, $, %, -, blanks...) is written as it stands; "%" does
// not scale the value ("0%" shows a rate of 18 as "18%"). A value that rounds to
// zero at the mask's places counts as zero. An empty mask, or an empty positive
// section, gives the general format of floatToStr. Values are read to 15
// significant digits and rounded half away from zero at the last place shown.
QString formatFloat(const QString& mask, double value, const FormatSettings& settings = FormatSettings::current());
// The same masks over an exact four-place amount.
QString formatCurr(const QString& mask, Money value, const FormatSettings& settings = FormatSettings::current());

// The same masks over an exact decimal, rounded half away from zero at the last place shown.
QString formatFloat(const QString& mask, const Decimal& value,
                    const FormatSettings& settings = FormatSettings::current());

// Shortest text of up to 15 significant digits ("1234,5", "0,1", "1E20", "1,5E-7").
QString floatToStr(double value, const FormatSettings& settings = FormatSettings::current());
// An amount with the decimals it needs, up to four ("12,5", "-0,0001").
QString currToStr(Money value, const FormatSettings& settings = FormatSettings::current());
// A decimal with the places it has ("1234,125", "-0,5").
QString decimalToStr(const Decimal& value, const FormatSettings& settings = FormatSettings::current());

enum class FloatFormat {
    General,   // as floatToStr, `digits` is the minimum exponent width
    Exponent,  // "-d,ddd...E+dddd": `precision` significant digits, `digits` exponent width (0-4)
    Fixed,     // "-ddd,dd": `digits` decimals
    Number,    // "-d.ddd,dd": as Fixed with thousands separators
    Currency,  // the currency string and sign placement of the settings, `digits` decimals
};
// The value first kept to `precision` significant digits (at most 15), then laid out.
QString floatToStrF(double value, FloatFormat format, int precision, int digits,
                    const FormatSettings& settings = FormatSettings::current());

// Decimal text of an integer, zero-padded to at least `width` digits ("-0042" for -42, width 4).
QString intToStr(qint64 value, int width = 0);

} // namespace zelta::core
