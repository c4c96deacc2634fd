#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace zelta::ui {

// What is wrong with a text a window shows.
enum class TextFault {
    Width,     // wider than its control
    Height,    // taller than its control
    Ampersand, // an "&" shown as typed, or one meant as typed drawn as a shortcut
    RawName,   // the control's own name, or a field's, instead of a caption
};

// A text a window cuts or shows wrongly: the control (its object name, or its
// class and the name of the nearest named parent), the text, and the sizes in
// pixels the text needs and the control gives it (widths, or heights).
struct ClippedText {
    QString control;
    QString text;
    int needed = 0;
    int available = 0;
    TextFault fault = TextFault::Width;
};

// The fault's short name in a report ("largura", "altura", "&", "nome").
QString faultName(TextFault fault);

// The texts that do not read whole among the visible labels, buttons, check
// boxes, radio buttons, group titles, tab bars, line edits, combos, grid
// column titles and grid cells of numbers and dates (a number or a date cut is
// no longer one) of `window`, measured with each control's own font: too wide
// or too tall for their controls, an "&" shown as typed, or a raw name shown
// as a caption. Word-wrapped and elided labels and grid columns whose width
// the window fixes (their title shows whole as a tooltip) are not counted for
// width.
QList<ClippedText> clippedTexts(const QWidget& window);

} // namespace zelta::ui
