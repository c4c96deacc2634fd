#include "platform/ui/ToolBar.h"

#include "platform/ui/Colors.h"
#include "platform/ui/FlowLayout.h"

#include <algorithm>

namespace zelta::ui {

int tag(const QObject* object) { return object->property("tag").toInt(); }

void setTag(QObject* object, int value) { object->setProperty("tag", value); }

SpeedButton::SpeedButton(const QString& name, const QString& caption, QWidget* parent, const QString& hint)
    : QToolButton(parent) {
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(26);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setFontColor(this, colors::clNavy);
}

void SpeedButton::setGlyphAbove(bool above) {
    setToolButtonStyle(icon().isNull() ? Qt::ToolButtonTextOnly
                       : above        ? Qt::ToolButtonTextUnderIcon
                                      : Qt::ToolButtonTextBesideIcon);
}

ToolBar::ToolBar(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colors::clWhite);
    setPalette(p);
    setFrameShape(QFrame::NoFrame);
    layout_ = new FlowLayout(this);
    layout_->setContentsMargins(4, 5, 4, 2);
    layout_->setSpacing(2);
}

SpeedButton* ToolBar::addButton(const QString& name, const QString& caption, const QString& hint) {
    auto* button = new SpeedButton(name, caption, this, hint);
    addWidget(button);
    return button;
}

void ToolBar::addWidget(QWidget* widget) {
    widget->setParent(this);
    layout_->insertWidget(layout_->count(), widget);
}

void ToolBar::insertWidget(int index, QWidget* widget) {
    if (widget->parentWidget() != this) widget->setParent(this);
    layout_->removeWidget(widget);
    layout_->insertWidget(index, widget);
}

void ToolBar::addDivider() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    addWidget(line);
}

QList<QWidget*> ToolBar::widgets() const {
    QList<QWidget*> result;
    for (int i = 0; i < layout_->count(); ++i)
        if (QWidget* w = layout_->itemAt(i)->widget()) result.append(w);
    return result;
}

void ToolBar::arrangeByTag() {
    QList<QWidget*> list = widgets();
    std::stable_sort(list.begin(), list.end(), [](QWidget* a, QWidget* b) { return tag(a) < tag(b); });
    for (QWidget* w : list) layout_->removeWidget(w);
    for (QWidget* w : list) layout_->insertWidget(layout_->count(), w);
}

} // namespace zelta::ui
