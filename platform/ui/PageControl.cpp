#include "platform/ui/PageControl.h"

#include "platform/ui/Guard.h"

#include <QSignalBlocker>

namespace zelta::ui {

TabSheet::TabSheet(const QString& name, const QString& caption, PageControl* pageControl)
    : QWidget(pageControl), pageControl_(pageControl) {
    setObjectName(name);
    setProperty("caption", caption);
}

QString TabSheet::caption() const {
    const int i = pageIndex();
    return i >= 0 ? pageControl_->tabText(i) : property("caption").toString();
}

void TabSheet::setCaption(const QString& caption) {
    setProperty("caption", caption);
    const int i = pageIndex();
    if (i >= 0) pageControl_->setTabText(i, caption);
}

bool TabSheet::tabVisible() const {
    const int i = pageIndex();
    return i >= 0 && pageControl_->isTabVisible(i);
}

void TabSheet::setTabVisible(bool visible) { pageControl_->pageVisibilityChanged(this, visible); }

int TabSheet::pageIndex() const { return pageControl_->indexOf(const_cast<TabSheet*>(this)); }

PageControl::PageControl(const QString& name, QWidget* parent) : QTabWidget(parent) {
    setObjectName(name);
    QObject::connect(this, &QTabWidget::currentChanged, this, [this](int index) { currentIndexChanged(index); });
}

TabSheet* PageControl::addPage(const QString& name, const QString& caption) {
    auto* page = new TabSheet(name, caption, this);
    programmatic_ = true;
    addTab(page, caption);
    programmatic_ = false;
    if (!active_) active_ = page;
    return page;
}

QList<TabSheet*> PageControl::pages() const {
    QList<TabSheet*> result;
    for (int i = 0; i < count(); ++i)
        if (auto* page = qobject_cast<TabSheet*>(widget(i))) result.append(page);
    return result;
}

void PageControl::setActivePage(TabSheet* page) {
    if (!page || page->pageControl() != this) return;
    programmatic_ = true;
    setCurrentWidget(page);
    programmatic_ = false;
    active_ = page;
}

void PageControl::pageVisibilityChanged(TabSheet* page, bool visible) {
    const int i = page->pageIndex();
    if (i < 0) return;
    programmatic_ = true;
    setTabVisible(i, visible);
    programmatic_ = false;
    active_ = qobject_cast<TabSheet*>(currentWidget());
}

void PageControl::currentIndexChanged(int index) {
    auto* page = qobject_cast<TabSheet*>(widget(index));
    if (programmatic_ || page == active_) {
        if (programmatic_) active_ = page;
        return;
    }
    bool allow = true;
    if (onChanging) runGuarded(this, [&] { onChanging(this, allow); });
    if (!allow) {
        const QSignalBlocker block(this);
        setCurrentWidget(active_);
        return;
    }
    active_ = page;
    if (onChange) runGuarded(this, [&] { onChange(this); });
}

} // namespace zelta::ui
