#pragma once
#include <QChar>
#include <QString>
#include <array>

namespace zelta::core {

// The regional settings that number and date texts are written and read with.
// The system runs under the Brazilian convention; the library start-up may
// adjust the current instance (for instance the short date format) before any
// window opens.
struct FormatSettings {
    // A default-made instance holds the Brazilian settings.
    FormatSettings();

    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';

    // Date and time patterns in the formatDateTime mask language.
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");

    // Currency text and placement: currencyFormat 0 "R$1", 1 "1R$", 2 "R$ 1", 3 "1 R$";
    // negativeCurrencyFormat 9 is "-R$ 1" (the Brazilian setting), 1 "-R$1", 0 "(R$1)".
    QString currencyString = QStringLiteral("R$");
    int currencyFormat = 2;
    int negativeCurrencyFormat = 9;
    int currencyDecimals = 2;

    // Index 0 is January; day names start on Sunday (index 0).
    std::array<QString, 12> longMonthNames;
    std::array<QString, 12> shortMonthNames;
    std::array<QString, 7> longDayNames;
    std::array<QString, 7> shortDayNames;

    // A two-digit year is placed within this many years before the current year
    // and (100 - window) years after it; 0 keeps it in the current century.
    int twoDigitYearCenturyWindow = 50;

    // The Brazilian settings (decimal comma, thousands dot, dd/mm/yyyy, R$, Portuguese names).
    static FormatSettings brazilian();

    // The settings every conversion uses unless it is given others.
    static FormatSettings& current();

    // Month name (1-12) and day name (1 = Sunday ... 7 = Saturday); empty out of range.
    QString longMonthName(int month) const;
    QString shortMonthName(int month) const;
    QString longDayName(int dayOfWeekFromSunday) const;
    QString shortDayName(int dayOfWeekFromSunday) const;
};

} // namespace zelta::core
