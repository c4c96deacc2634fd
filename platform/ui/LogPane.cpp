/*
 * Appends coloured lines to a read-only text document and reads them back; the document is the
 * only store, and one text block is one line. The step, success and error methods differ only in
 * the colour they hand to addLine.
 */
#include "platform/ui/LogPane.h"

#include "platform/ui/Colors.h"

#include <QTextBlock>
#include <QTextCursor>

namespace zelta::ui {

LogPane::LogPane(const QString& name, QWidget* parent) : QTextEdit(parent) {
    setObjectName(name);
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void LogPane::addLine(const QString& text, const QColor& color, bool bold) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // An empty document already has one block; the first entry uses it, so the log does not start
    // with a blank line.
    if (!document()->isEmpty()) cursor.insertBlock();
    // Plain insertion: the text is never read as markup.
    cursor.insertText(text, format);
    setTextCursor(cursor);
    ensureCursorVisible();
    // Paints at once, without waiting for the event loop.
    viewport()->repaint();
}

void LogPane::addStep(const QString& text) { addLine(text, colors::clBlack); }
void LogPane::addSuccess(const QString& text) { addLine(text, colors::clGreen); }
void LogPane::addError(const QString& text) { addLine(text, colors::clRed); }

QStringList LogPane::lines() const {
    QStringList result;
    // Without this test the empty block would come back as one empty line.
    if (document()->isEmpty()) return result;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) result << b.text();
    return result;
}

QColor LogPane::lineColor(int line) const {
    QTextBlock b = document()->findBlockByNumber(line);
    if (!b.isValid()) return QColor();
    auto it = b.begin();
    if (it.atEnd()) return b.charFormat().foreground().color();
    return it.fragment().charFormat().foreground().color();
}

} // namespace zelta::ui
