#pragma once
#include <QColor>
#include <QString>

class QWidget;

namespace zelta::ui {

// The named colours the layouts use (system colours in their default scheme).
namespace colors {
inline const QColor clBlack(0, 0, 0);
inline const QColor clWhite(255, 255, 255);
inline const QColor clNavy(0, 0, 128);
inline const QColor clRed(255, 0, 0);
inline const QColor clGreen(0, 128, 0);
inline const QColor clMaroon(128, 0, 0);
inline const QColor clBlue(0, 0, 255);
inline const QColor clGray(128, 128, 128);
inline const QColor clSilver(192, 192, 192);
inline const QColor clWindow(255, 255, 255);
inline const QColor clWindowText(0, 0, 0);
inline const QColor clBtnFace(240, 240, 240);
inline const QColor clMenu(240, 240, 240);
inline const QColor clInfoBk(255, 255, 225);
inline const QColor clHighlight(0, 120, 215);
inline const QColor clHighlightText(255, 255, 255);
inline const QColor clGrayText(109, 109, 109);
} // namespace colors

// A colour as stored layouts write it: a constant name ("clWindowText",
// "clRed"), a decimal number, or hexadecimal "$00BBGGRR" (blue in the high
// byte). Returns an invalid colour for text it cannot read.
QColor colorFromName(const QString& text);

// Looks of an input control: editable (window colour), disabled (button-face
// colour, no input) and read-only (menu colour, readable but not editable).
enum class Look { Editable, Disabled, ReadOnly };
void applyLook(QWidget* control, Look look);

// Sets the text colour of a control (labels, check boxes, edits).
void setFontColor(QWidget* control, const QColor& color);
QColor fontColor(const QWidget* control);

} // namespace zelta::ui
