#pragma once
#include <QTabWidget>
#include <functional>

namespace zelta::ui {

class PageControl;

// One page of a page control.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    TabSheet(const QString& name, const QString& caption, PageControl* pageControl);

    PageControl* pageControl() const { return pageControl_; }
    QString caption() const;
    void setCaption(const QString& caption);
    // Whether the page's tab shows; a hidden page cannot be chosen by the user.
    bool tabVisible() const;
    void setTabVisible(bool visible);
    int pageIndex() const;

private:
    PageControl* pageControl_;
};

// Tabbed pages. Choosing a tab runs onChanging (which may refuse) and then
// onChange; setting the active page from code runs neither.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(const QString& name, QWidget* parent);

    TabSheet* addPage(const QString& name, const QString& caption);
    QList<TabSheet*> pages() const;
    TabSheet* activePage() const { return active_; }
    void setActivePage(TabSheet* page);

    std::function<void(QObject* sender)> onChange;
    std::function<void(QObject* sender, bool& allowChange)> onChanging;

    // Called by a page whose tab is shown or hidden.
    void pageVisibilityChanged(TabSheet* page, bool visible);

private:
    void currentIndexChanged(int index);

    TabSheet* active_ = nullptr;
    bool programmatic_ = false;
};

} // namespace zelta::ui
