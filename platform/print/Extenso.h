#pragma once
// The number-to-words component the invoice forms print amounts with: Value
// in, Text out, the amount in Portuguese words with its currency names.
#include "platform/core/Decimal.h"

#include <QString>
#include <QStringList>

namespace zelta::print {

class TExtenso {
public:
    // Singular and plural of the unit, then of the hundredth.
    QStringList Currency{QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"), QStringLiteral("centavos")};

    void setValue(double value) { value_ = core::Decimal::fromDouble(value); }
    // The exact amount, as money is kept.
    void setValue(const core::Decimal& value) { value_ = value; }
    double Value() const { return value_.toDouble(); }
    // "mil duzentos e trinta e quatro reais e cinquenta centavos"; empty for
    // zero; the amount's sign is ignored; rounded to the hundredth.
    QString Text() const;

private:
    core::Decimal value_;
};

// Whole numbers in words: 0 to 999 999 999 999 ("um milhão e duzentos mil").
QString NumeroPorExtenso(qint64 numero);

} // namespace zelta::print
