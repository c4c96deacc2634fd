#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace zelta::ui {

// A text a window cuts: the control (its object name, or its class and the
// name of the nearest named parent), the text, and the widths in pixels the
// text needs and the control gives it.
struct ClippedText {
    QString control;
    QString text;
    int needed = 0;
    int available = 0;
};

// The texts that do not fit their controls among the visible labels,
// buttons, check boxes, radio buttons and grid column titles of `window`,
// measured with each control's own font. Word-wrapped and elided labels and
// grid columns whose width the window fixes (their title shows whole as a
// tooltip) are not counted.
QList<ClippedText> clippedTexts(const QWidget& window);

} // namespace zelta::ui
