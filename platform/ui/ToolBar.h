#pragma once
#include <QFrame>
#include <QToolButton>

namespace zelta::ui {

// The tag: a free integer on any component (tool bars are laid
// out by it).
int tag(const QObject* object);
void setTag(QObject* object, int value);

// A flat tool-bar button with a bold navy caption ("&Novo"); the glyph goes
// above the caption when the button has one and `glyphAbove` is set.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(const QString& name, const QString& caption, QWidget* parent, const QString& hint = QString());

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    void setGlyphAbove(bool above);
};

class FlowLayout;

// The white strip of speed buttons under a window's caption; buttons that do
// not fit its width go on to a further row.
class ToolBar : public QFrame {
    Q_OBJECT
public:
    explicit ToolBar(const QString& name, QWidget* parent);

    SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint = QString());
    void addWidget(QWidget* widget);
    // Puts `widget` (of this bar or not yet) at `index` in shown order.
    void insertWidget(int index, QWidget* widget);
    void addDivider();
    // The buttons and widgets in shown order.
    QList<QWidget*> widgets() const;
    // Lays the widgets out in ascending Tag order (ties keep their order).
    void arrangeByTag();

private:
    FlowLayout* layout_;
};

} // namespace zelta::ui
