#include "platform/ui/Colors.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zelta::ui {

namespace {

QColor fromBgr(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// System colours by their index (the low byte of a negative colour value).
QColor systemColor(int index) {
    switch (index) {
    case 4: return colors::clMenu;
    case 5: return colors::clWindow;
    case 8: return colors::clWindowText;
    case 13: return colors::clHighlight;
    case 14: return colors::clHighlightText;
    case 15: return colors::clBtnFace;
    case 16: return QColor(160, 160, 160);
    case 17: return colors::clGrayText;
    case 18: return colors::clBlack;
    case 24: return colors::clInfoBk;
    default: return QColor(240, 240, 240);
    }
}

} // namespace

QColor colorFromName(const QString& text) {
    static const QHash<QString, QColor> names = {
        {QStringLiteral("clblack"), colors::clBlack},     {QStringLiteral("clmaroon"), colors::clMaroon},
        {QStringLiteral("clgreen"), colors::clGreen},     {QStringLiteral("clolive"), QColor(128, 128, 0)},
        {QStringLiteral("clnavy"), colors::clNavy},       {QStringLiteral("clpurple"), QColor(128, 0, 128)},
        {QStringLiteral("clteal"), QColor(0, 128, 128)},  {QStringLiteral("clgray"), colors::clGray},
        {QStringLiteral("clsilver"), colors::clSilver},   {QStringLiteral("clred"), colors::clRed},
        {QStringLiteral("cllime"), QColor(0, 255, 0)},    {QStringLiteral("clyellow"), QColor(255, 255, 0)},
        {QStringLiteral("clblue"), colors::clBlue},       {QStringLiteral("clfuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("claqua"), QColor(0, 255, 255)},  {QStringLiteral("clwhite"), colors::clWhite},
        {QStringLiteral("clltgray"), colors::clSilver},   {QStringLiteral("cldkgray"), colors::clGray},
        {QStringLiteral("clmoneygreen"), QColor(192, 220, 192)}, {QStringLiteral("clskyblue"), QColor(166, 202, 240)},
        {QStringLiteral("clcream"), QColor(255, 251, 240)},      {QStringLiteral("clmedgray"), QColor(160, 160, 164)},
        {QStringLiteral("clwindow"), colors::clWindow},   {QStringLiteral("clwindowtext"), colors::clWindowText},
        {QStringLiteral("clbtnface"), colors::clBtnFace}, {QStringLiteral("clmenu"), colors::clMenu},
        {QStringLiteral("clinfobk"), colors::clInfoBk},   {QStringLiteral("clhighlight"), colors::clHighlight},
        {QStringLiteral("clhighlighttext"), colors::clHighlightText},
        {QStringLiteral("clgraytext"), colors::clGrayText},
        {QStringLiteral("clbtntext"), colors::clWindowText},
        {QStringLiteral("clmenutext"), colors::clWindowText},
    };
    const QString t = text.trimmed();
    if (t.isEmpty()) return QColor();
    if (auto it = names.constFind(t.toLower()); it != names.constEnd()) return *it;
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    if (!ok) return QColor();
    const quint32 bits = quint32(value);
    if (bits & 0x80000000u) return systemColor(int(bits & 0xFF));
    return fromBgr(bits & 0xFFFFFF);
}

void applyLook(QWidget* control, Look look) {
    if (!control) return;
    const bool editable = look == Look::Editable;
    control->setEnabled(look != Look::Disabled);
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->setReadOnly(look == Look::ReadOnly);
    else if (auto* t = qobject_cast<QTextEdit*>(control)) t->setReadOnly(look == Look::ReadOnly);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) p->setReadOnly(look == Look::ReadOnly);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(control)) s->setReadOnly(look == Look::ReadOnly);
    QPalette palette = control->palette();
    const QColor base = editable ? colors::clWindow : look == Look::Disabled ? colors::clBtnFace : colors::clMenu;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, base);
        if (look == Look::ReadOnly) palette.setColor(group, QPalette::Text, colors::clWindowText);
    }
    control->setPalette(palette);
}

void setFontColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    // A disabled control keeps the grey text, so it never looks live.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
        palette.setColor(QPalette::Disabled, role, colors::clGrayText);
    }
    control->setPalette(palette);
}

QColor fontColor(const QWidget* control) { return control->palette().color(QPalette::WindowText); }

} // namespace zelta::ui
