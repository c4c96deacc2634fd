#pragma once
#include "platform/db/DataSet.h"
#include "platform/ui/SourceBinding.h"

#include <QColor>
#include <QFrame>
#include <functional>
#include <memory>

class QScrollBar;

namespace zelta::ui {

class CtrlGridArea;

// A panel repeated for each row of a dataset (the control grid). The window
// puts its data-aware controls once, on panel() (give it a layout); they show
// and edit the current row, on the panel where that row stands, which is
// highlighted. The other panels draw the same controls showing their own rows.
//
// Clicking another panel moves the dataset to its row (posting the row being
// edited first) and focuses the control clicked. Keys that the focused control
// leaves alone reach the grid: Up and Down move one row, PgUp and PgDn a page,
// Ctrl+Home and Ctrl+End to the first and last row, Ins inserts a row and
// Ctrl+Del deletes the current one (when allowed), Esc cancels the row's edit.
// The scroll bar and the mouse wheel move through the rows.
class DBCtrlGrid : public QFrame {
    Q_OBJECT
public:
    DBCtrlGrid(const QString& name, QWidget* parent);
    ~DBCtrlGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    db::DataSet* dataSet() const;

    // The panel that holds the controls.
    QWidget* panel() const { return panel_; }

    // Panels shown at once: rows of panels, and panels side by side in a row.
    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int colCount() const { return colCount_; }
    void setColCount(int columns);
    int panelCount() const { return rowCount_ * colCount_; }
    // Height of one panel; 0 (the default) shares the grid's height among the rows of panels.
    int panelHeight() const;
    void setPanelHeight(int pixels);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // Background of the current row's panel.
    QColor selectedColor() const { return selectedColor_; }
    void setSelectedColor(const QColor& color);

    bool allowInsert = true;
    bool allowDelete = true;

    // The first row shown.
    int topRow() const { return top_; }
    // The panel of the current row (-1 when there is no row).
    int panelIndex() const;
    // The row panel `index` shows (-1 when it shows none).
    int rowOfPanel(int index) const;
    // Panel `index` in the coordinates of the area that shows the panels.
    QRect panelRect(int index) const;
    int panelAt(const QPoint& areaPos) const;
    QWidget* area() const;
    QScrollBar* scrollBar() const { return scrollBar_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class CtrlGridArea;
    class Link;
    void refresh();
    void moveTo(int row);
    void act(const std::function<void(db::DataSet&)>& action);
    void panelClicked(int index, const QPoint& areaPos);
    void paintPanels(QPainter& painter, const QRect& exposed);
    int panelHeightHint(bool minimum) const;

    CtrlGridArea* area_;
    QWidget* panel_;
    QScrollBar* scrollBar_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<SourceBinding> binding_;
    int rowCount_ = 3;
    int colCount_ = 1;
    int panelHeight_ = 0;
    int top_ = 0;
    QColor color_;
    QColor selectedColor_;
    bool syncing_ = false;
};

} // namespace zelta::ui
