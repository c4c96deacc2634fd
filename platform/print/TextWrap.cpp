#include "platform/print/TextWrap.h"

#include "platform/print/PageRenderer.h"

namespace zelta::print {

namespace {

// Splits a word wider than the line into pieces that fit (at least one character each).
QStringList breakWord(const QString& word, const QFontMetricsF& fm, double width)
{
    QStringList pieces;
    QString piece;
    for (QChar ch : word) {
        if (!piece.isEmpty() && fm.horizontalAdvance(piece + ch) > width) {
            pieces << piece;
            piece.clear();
        }
        piece += ch;
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

} // namespace

QStringList wrapText(const QString& text, const QFont& font, double width)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const QFontMetricsF fm = pointMetrics(font);
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line.clear();
            if (fm.horizontalAdvance(word) <= width) {
                line = word;
                continue;
            }
            QStringList pieces = breakWord(word, fm, width);
            line = pieces.takeLast();
            lines << pieces;
        }
        lines << line;
    }
    return lines;
}

} // namespace zelta::print
