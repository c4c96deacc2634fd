#include "platform/core/NumberFormat.h"
#include "platform/core/DecimalDigits.h"

#include <QStringList>
#include <cmath>
#include <functional>

namespace zelta::core {

using detail::DecimalDigits;
using detail::RoundMode;

namespace {

// What one section of a number mask asks for.
struct Section {
    QString text;
    int intPlaceholders = 0; // 0 and # left of the point
    int minInt = 0;          // integer digits always shown (from the first 0 to the point)
    int maxDec = 0;          // 0 and # right of the point
    int minDec = 0;          // decimals always shown (up to the last 0)
    bool thousands = false;
    bool scientific = false;
    int expDigits = 0;
};

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

// Index of the quote closing the literal opened at `open`, or the end of the text.
qsizetype closingQuote(const QString& text, qsizetype open) {
    const qsizetype close = text.indexOf(text[open], open + 1);
    return close < 0 ? text.size() : close;
}

bool isExponentMarker(const QString& text, qsizetype i) {
    return (text[i] == u'E' || text[i] == u'e') && i + 1 < text.size()
        && (text[i + 1] == u'+' || text[i + 1] == u'-');
}

QStringList splitSections(const QString& mask) {
    QStringList sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isQuote(mask[i])) {
            i = closingQuote(mask, i);
        } else if (mask[i] == u';') {
            sections << mask.mid(start, i - start);
            start = i + 1;
        }
    }
    sections << mask.mid(start);
    return sections;
}

Section analyse(const QString& text) {
    Section s;
    s.text = text;
    bool point = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isQuote(c)) {
            i = closingQuote(text, i);
        } else if (s.scientific) {
            continue; // what follows the exponent is written as it stands
        } else if (c == u'0' || c == u'#') {
            if (!point) {
                if (c == u'0' && firstZero < 0) firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            } else {
                ++s.maxDec;
                if (c == u'0') s.minDec = s.maxDec;
            }
        } else if (c == u'.') {
            point = true;
        } else if (c == u',') {
            s.thousands = true;
        } else if (isExponentMarker(text, i)) {
            s.scientific = true;
            qsizetype j = i + 2;
            for (; j < text.size() && text[j] == u'0'; ++j) ++s.expDigits;
            s.expDigits = std::min(s.expDigits, 4);
            i = j - 1;
        }
    }
    s.minInt = firstZero < 0 ? 0 : s.intPlaceholders - firstZero;
    return s;
}

// Lays the digits out along the section's text.
QString render(const Section& s, std::string intDigits, std::string frac, const QString& expText,
               bool minus, const FormatSettings& fs) {
    if (int(intDigits.size()) < s.minInt) intDigits.insert(0, s.minInt - intDigits.size(), '0');
    while (int(frac.size()) > s.minDec && frac.back() == '0') frac.pop_back();
    const int len = int(intDigits.size());
    const int offset = len - s.intPlaceholders; // digits beyond the placeholders go at the first one

    QString out;
    if (minus) out += u'-';
    auto emitInt = [&](int idx) {
        out += QChar(intDigits[idx]);
        const int fromRight = len - 1 - idx;
        if (s.thousands && fromRight > 0 && fromRight % 3 == 0) out += fs.thousandSeparator;
    };
    auto emitAllInt = [&] { for (int idx = 0; idx < len; ++idx) emitInt(idx); };

    const QString& t = s.text;
    bool point = false, afterExponent = false;
    int k = 0, j = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isQuote(c)) {
            const qsizetype close = closingQuote(t, i);
            out += t.mid(i + 1, close - i - 1);
            i = close;
        } else if (afterExponent) { // NOLINT(bugprone-branch-clone): after the exponent every character is literal
            out += c;
        } else if ((c == u'0' || c == u'#') && !point) {
            if (k == 0)
                for (int idx = 0; idx < offset; ++idx) emitInt(idx);
            if (k + offset >= 0) emitInt(k + offset);
            ++k;
        } else if (c == u'0' || c == u'#') {
            if (j < int(frac.size())) out += QChar(frac[j]);
            ++j;
        } else if (c == u'.') {
            if (point) continue;
            if (s.intPlaceholders == 0) emitAllInt();
            point = true;
            if (!frac.empty()) out += fs.decimalSeparator;
        } else if (c == u',') {
            continue;
        } else if (s.scientific && isExponentMarker(t, i)) {
            out += c;
            out += expText;
            qsizetype e = i + 2;
            while (e < t.size() && t[e] == u'0') ++e;
            i = e - 1;
            afterExponent = true;
        } else {
            out += c;
        }
    }
    if (s.intPlaceholders == 0 && !point) emitAllInt();
    return out;
}

// Mantissa and exponent text of a scientific section; `value` is non-negative.
QString scientificParts(const Section& s, DecimalDigits value, std::string& intDigits, std::string& frac) {
    const int whole = std::max(1, s.intPlaceholders);
    int exp = 0;
    if (!value.isZero()) {
        value.roundSignificant(whole + s.maxDec);
        exp = value.exponent - whole;
        value.exponent = whole;
    }
    intDigits = value.integerDigits();
    frac = value.fractionDigits(s.maxDec);
    const bool plusSign = s.text.contains(u"E+") || s.text.contains(u"e+");
    QString text = exp < 0 ? QStringLiteral("-") : (plusSign ? QStringLiteral("+") : QString());
    text += QString::number(std::abs(exp)).rightJustified(s.expDigits, u'0');
    return text;
}

QString formatSection(const Section& s, const DecimalDigits& magnitude, bool minus, const FormatSettings& fs) {
    std::string intDigits, frac;
    QString expText;
    if (s.scientific) {
        expText = scientificParts(s, magnitude, intDigits, frac);
    } else {
        intDigits = magnitude.integerDigits();
        frac = magnitude.fractionDigits(s.maxDec);
    }
    return render(s, intDigits, frac, expText, minus, fs);
}

// The fixed-point text of a value with all its digits: "-1234,5", "0,001".
QString plainText(const DecimalDigits& d, const FormatSettings& fs) {
    const std::string whole = d.integerDigits();
    const int decimals = std::max(0, int(d.digits.size()) - d.exponent);
    const std::string frac = d.fractionDigits(decimals);
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole);
    if (!frac.empty()) out += fs.decimalSeparator + QString::fromLatin1(frac);
    return out;
}

// "1,5E-7": the first digit, the rest after the separator, the exponent with a sign
// when negative (or always, with `plus`), at least `expWidth` digits.
QString exponentText(const DecimalDigits& d, int mantissaDigits, bool plus, int expWidth, const FormatSettings& fs) {
    std::string digits = d.digits;
    if (int(digits.size()) < mantissaDigits) digits.append(mantissaDigits - digits.size(), '0');
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += QChar(digits.empty() ? '0' : digits[0]);
    if (digits.size() > 1) out += fs.decimalSeparator + QString::fromLatin1(digits.substr(1));
    const int exp = d.isZero() ? 0 : d.exponent - 1;
    out += u'E';
    if (exp < 0) out += u'-';
    else if (plus) out += u'+';
    out += QString::number(std::abs(exp)).rightJustified(expWidth, u'0');
    return out;
}

QString generalText(const DecimalDigits& d, int precision, int expWidth, const FormatSettings& fs) {
    if (d.isZero()) return QStringLiteral("0");
    if (d.exponent > precision || d.exponent < -4) return exponentText(d, 0, false, expWidth, fs);
    return plainText(d, fs);
}

QString nonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString formatDecimal(const QString& mask, const DecimalDigits& value, const FormatSettings& fs,
                      const std::function<QString()>& general) {
    if (mask.isEmpty()) return general();
    const QStringList parts = splitSections(mask);
    if (parts[0].isEmpty()) return general();
    const Section positive = analyse(parts[0]);
    const Section negative = analyse(parts.size() > 1 ? parts[1] : QString());
    const Section zero = analyse(parts.size() > 2 ? parts[2] : QString());

    const Section* use = &positive;
    bool minus = false;
    if (value.negative) {
        if (!negative.text.isEmpty()) use = &negative;
        else minus = true;
    }
    DecimalDigits magnitude = value;
    magnitude.negative = false;
    if (!use->scientific) {
        magnitude.round(use->maxDec, RoundMode::HalfAwayFromZero);
        if (magnitude.exponent > 18) return general();
    }
    if (magnitude.isZero()) {
        use = zero.text.isEmpty() ? &positive : &zero;
        minus = false;
    }
    return formatSection(*use, magnitude, minus, fs);
}

} // namespace

QString formatFloat(const QString& mask, double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) return nonFinite(value);
    return formatDecimal(mask, DecimalDigits::fromDouble(value), settings,
                         [&] { return floatToStr(value, settings); });
}

QString formatCurr(const QString& mask, Money value, const FormatSettings& settings) {
    return formatDecimal(mask, DecimalDigits::fromScaled(value.units(), 4), settings,
                         [&] { return currToStr(value, settings); });
}

namespace {
DecimalDigits digitsOf(const Decimal& value) { return *DecimalDigits::parse(value.toString().toStdString(), '.'); }
} // namespace

QString formatFloat(const QString& mask, const Decimal& value, const FormatSettings& settings) {
    return formatDecimal(mask, digitsOf(value), settings, [&] { return decimalToStr(value, settings); });
}

QString decimalToStr(const Decimal& value, const FormatSettings& settings) {
    return plainText(digitsOf(value), settings);
}

QString floatToStr(double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) return nonFinite(value);
    return generalText(DecimalDigits::fromDouble(value), 15, 0, settings);
}

QString currToStr(Money value, const FormatSettings& settings) {
    return plainText(DecimalDigits::fromScaled(value.units(), 4), settings);
}

namespace {

// Places the currency string around an unsigned amount as the settings say.
QString withCurrency(const QString& amount, bool negative, const FormatSettings& fs) {
    static const char* const positive[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const negativeForms[] = {
        "($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
        "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    const int pIndex = std::clamp(fs.currencyFormat, 0, 3);
    const int nIndex = std::clamp(fs.negativeCurrencyFormat, 0, 15);
    QString out;
    for (const char* p = negative ? negativeForms[nIndex] : positive[pIndex]; *p; ++p) {
        if (*p == '$') out += fs.currencyString;
        else if (*p == '1') out += amount;
        else out += QLatin1Char(*p);
    }
    return out;
}

} // namespace

QString floatToStrF(double value, FloatFormat format, int precision, int digits, const FormatSettings& settings) {
    if (!std::isfinite(value)) return nonFinite(value);
    precision = std::clamp(precision, 1, 15);
    DecimalDigits d = DecimalDigits::fromDouble(value);
    d.roundSignificant(precision);
    switch (format) {
    case FloatFormat::General:
        return generalText(d, precision, std::clamp(digits, 0, 4), settings);
    case FloatFormat::Exponent:
        return exponentText(d, precision, true, std::clamp(digits, 0, 4), settings);
    case FloatFormat::Fixed:
    case FloatFormat::Number:
    case FloatFormat::Currency: {
        if (d.exponent > precision) return exponentText(d, 0, false, 0, settings);
        digits = std::clamp(digits, 0, 18);
        d.round(digits, RoundMode::HalfAwayFromZero);
        Section s;
        s.intPlaceholders = 1;
        s.minInt = 1;
        s.maxDec = s.minDec = digits;
        s.thousands = format != FloatFormat::Fixed;
        s.text = digits > 0 ? QStringLiteral("0.") + QString(digits, u'0') : QStringLiteral("0");
        const bool negative = d.negative;
        d.negative = false;
        const QString amount = formatSection(s, d, false, settings);
        if (format == FloatFormat::Currency) return withCurrency(amount, negative, settings);
        return negative ? u'-' + amount : amount;
    }
    }
    return {};
}

QString intToStr(qint64 value, int width) {
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude).rightJustified(width, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace zelta::core
