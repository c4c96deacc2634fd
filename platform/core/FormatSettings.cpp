#include "platform/core/FormatSettings.h"

using namespace Qt::StringLiterals;

namespace zelta::core {

FormatSettings::FormatSettings() {
    FormatSettings& s = *this;
    s.longMonthNames = {u"janeiro"_s, u"fevereiro"_s, u"março"_s, u"abril"_s,
                        u"maio"_s, u"junho"_s, u"julho"_s, u"agosto"_s,
                        u"setembro"_s, u"outubro"_s, u"novembro"_s, u"dezembro"_s};
    s.shortMonthNames = {u"jan"_s, u"fev"_s, u"mar"_s, u"abr"_s, u"mai"_s, u"jun"_s,
                         u"jul"_s, u"ago"_s, u"set"_s, u"out"_s, u"nov"_s, u"dez"_s};
    s.longDayNames = {u"domingo"_s, u"segunda-feira"_s, u"terça-feira"_s, u"quarta-feira"_s,
                      u"quinta-feira"_s, u"sexta-feira"_s, u"sábado"_s};
    s.shortDayNames = {u"dom"_s, u"seg"_s, u"ter"_s, u"qua"_s, u"qui"_s, u"sex"_s, u"sáb"_s};
}

FormatSettings FormatSettings::brazilian() { return FormatSettings(); }

FormatSettings& FormatSettings::current() {
    static FormatSettings settings = brazilian();
    return settings;
}

QString FormatSettings::longMonthName(int month) const {
    return month >= 1 && month <= 12 ? longMonthNames[month - 1] : QString();
}

QString FormatSettings::shortMonthName(int month) const {
    return month >= 1 && month <= 12 ? shortMonthNames[month - 1] : QString();
}

QString FormatSettings::longDayName(int day) const {
    return day >= 1 && day <= 7 ? longDayNames[day - 1] : QString();
}

QString FormatSettings::shortDayName(int day) const {
    return day >= 1 && day <= 7 ? shortDayNames[day - 1] : QString();
}

} // namespace zelta::core
