#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

namespace zelta::print {

// Breaks a text into lines no wider than `width` points in the font: at blanks
// where it can, inside a word only when the word alone is wider. Line breaks
// in the text are kept; an empty text gives no lines.
QStringList wrapText(const QString& text, const QFont& font, double width);

} // namespace zelta::print
