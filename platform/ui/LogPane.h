#pragma once
#include <QColor>
#include <QTextEdit>

namespace zelta::ui {

// The progress log of long operations: read-only rich text, one coloured line
// per entry (black steps, green success, red errors), repainted at once so the
// clerk follows the work while it runs.
class LogPane : public QTextEdit {
    Q_OBJECT
public:
    explicit LogPane(const QString& name, QWidget* parent);

    void addLine(const QString& text, const QColor& color = Qt::black, bool bold = false);
    void addStep(const QString& text);
    void addSuccess(const QString& text);
    void addError(const QString& text);

    QStringList lines() const;
    QColor lineColor(int line) const;
};

} // namespace zelta::ui
