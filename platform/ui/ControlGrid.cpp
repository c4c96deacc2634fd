/*
 * Shows one live set of data controls on the panel of the dataset's current row and paints the
 * same controls, as pictures, on the panels of the other rows. Dataset events, resizes and size
 * settings end in refresh(), which fits top_ to the current row, sets the scroll bar and moves the
 * live panel. Input goes the other way: keys, wheel, scroll bar and clicks run a dataset call
 * through act(), which then refreshes. Painting visits the other rows with atRow, so the fields
 * read the painted row while the controls draw.
 */
#include "platform/ui/ControlGrid.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>

namespace zelta::ui {

namespace {

// Draws the controls of `parent` as they look for the row the fields read
// now: data-aware controls through their own row drawing, the others (labels,
// frames) as they are, since they are the same on every panel.
void paintControls(QPainter& p, const QWidget* parent, const QWidget* panel) {
    // Later siblings are stacked above earlier ones, so painting in child order gives the same
    // overlap as on screen.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isVisibleTo(panel) leaves out controls hidden on the panel without asking whether the
        // panel itself is on screen. A child that is a window has no place on the panel.
        if (!w || w->isWindow() || !w->isVisibleTo(panel)) continue;
        p.save();
        // Offsets add up through the recursion: a label at (10, 5) in a frame at (20, 30) is drawn
        // at (30, 35) on the panel.
        p.translate(w->pos());
        // A data control draws itself whole, so its inner widgets, such as the edit inside a combo
        // box, are not visited.
        if (auto* control = dynamic_cast<const DataControl*>(w)) {
            control->paintRow(p);
        } else {
            // The empty flags keep render() from drawing children. The recursion draws them
            // instead, so data controls inside a frame show the painted row and not the live one.
            w->render(&p, QPoint(), QRegion(), QWidget::RenderFlags());
            paintControls(p, w, panel);
        }
        p.restore();
    }
}

} // namespace

// The surface the panels lie on: paints the panels of the other rows and
// takes the clicks on them.
class CtrlGridArea : public QWidget {
public:
    explicit CtrlGridArea(DBCtrlGrid* grid) : QWidget(grid), grid_(grid) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        grid_->paintPanels(p, event->rect());
    }
    // Panel sizes come from the area's size, so the live panel has to be placed again.
    void resizeEvent(QResizeEvent*) override { grid_->refresh(); }
    void mousePressEvent(QMouseEvent* event) override {
        const int index = grid_->panelAt(event->position().toPoint());
        // Points outside the panels exist: 100 pixels shared by 3 columns give panels of 33, and
        // the last pixel belongs to none.
        if (index >= 0) grid_->panelClicked(index, event->position().toPoint());
        else grid_->setFocus(Qt::MouseFocusReason);
    }

private:
    DBCtrlGrid* grid_;
};

// Answers each of these notifications with a full refresh. The arguments are not needed, because
// refresh() reads the dataset's state anew and the painted panels may have changed too.
class DBCtrlGrid::Link : public db::DataLink {
public:
    explicit Link(DBCtrlGrid* grid) : grid_(grid) {}
    void activeChanged() override { grid_->refresh(); }
    void dataSetChanged() override { grid_->refresh(); }
    void layoutChanged() override { grid_->refresh(); }
    void scrolled(int) override { grid_->refresh(); }
    void recordChanged(db::Field*) override { grid_->refresh(); }
    void stateChanged() override { grid_->refresh(); }

private:
    DBCtrlGrid* grid_;
};

DBCtrlGrid::DBCtrlGrid(const QString& name, QWidget* parent)
    : QFrame(parent), color_(colors::clBtnFace), selectedColor_(QColor(204, 228, 247)) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    area_ = new CtrlGridArea(this);
    area_->setObjectName(name + QStringLiteral("_Area"));
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(name + QStringLiteral("_ScrollBar"));
    layout->addWidget(area_, 1);
    layout->addWidget(scrollBar_);
    // As a child of the area, the panel takes geometry in the same coordinates panelRect() gives,
    // and it covers the picture painted beneath it.
    panel_ = new QWidget(area_);
    panel_->setObjectName(name + QStringLiteral("_Panel"));
    panel_->setAutoFillBackground(true);
    // refresh() uses the area, the scroll bar, the panel and link_, so these exist before the
    // binding that can call it.
    link_ = std::make_unique<Link>(this);
    binding_ = std::make_unique<SourceBinding>(*link_, [this] { refresh(); });
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) moveTo(value);
    });
    setSelectedColor(selectedColor_);
    refresh();
}

// binding_ works on *link_, so it goes first. Both go before QObject deletes the child widgets
// that refresh() touches.
DBCtrlGrid::~DBCtrlGrid() {
    binding_.reset();
    link_.reset();
}

void DBCtrlGrid::setDataSource(db::DataSource* source) { binding_->bind(source); }

db::DataSource* DBCtrlGrid::dataSource() const { return binding_->source(); }

db::DataSet* DBCtrlGrid::dataSet() const { return link_->dataSet(); }

// At least one row of panels is kept, since panelHeight() divides by this number.
void DBCtrlGrid::setRowCount(int rows) {
    rowCount_ = std::max(1, rows);
    updateGeometry();
    refresh();
}

// At least one column is kept, since panelRect() divides by this number.
void DBCtrlGrid::setColCount(int columns) {
    colCount_ = std::max(1, columns);
    updateGeometry();
    refresh();
}

int DBCtrlGrid::panelHeight() const {
    // An area 310 pixels high with 3 rows of panels gives 103 each. The lower bound of 1 keeps
    // panels from vanishing before the area has a size.
    return panelHeight_ > 0 ? panelHeight_ : std::max(1, area_->height() / rowCount_);
}

void DBCtrlGrid::setPanelHeight(int pixels) {
    panelHeight_ = std::max(0, pixels);
    updateGeometry();
    refresh();
}

void DBCtrlGrid::setColor(const QColor& color) {
    color_ = color;
    area_->update();
}

void DBCtrlGrid::setSelectedColor(const QColor& color) {
    selectedColor_ = color;
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, color);
    panel_->setPalette(palette);
}

int DBCtrlGrid::panelIndex() const {
    db::DataSet* ds = link_->active() ? dataSet() : nullptr;
    if (!ds || ds->currentRow() < 0) return -1;
    // refresh() keeps the current row in view, so this falls within the panels: row 7 with top_ at
    // 5 is panel 2.
    return ds->currentRow() - top_;
}

int DBCtrlGrid::rowOfPanel(int index) const {
    db::DataSet* ds = link_->active() ? dataSet() : nullptr;
    if (!ds || index < 0 || index >= panelCount()) return -1;
    const int row = top_ + index;
    // With two rows on three panels, panel 2 would be row 2, which does not exist, so it gives -1.
    return row < ds->rowCount() ? row : -1;
}

QRect DBCtrlGrid::panelRect(int index) const {
    const int width = std::max(1, area_->width() / colCount_);
    const int height = panelHeight();
    // Panels run left to right, then down: with 2 columns of 100 by 50 pixels, panel 3 stands at
    // (100, 50).
    return {(index % colCount_) * width, (index / colCount_) * height, width, height};
}

int DBCtrlGrid::panelAt(const QPoint& areaPos) const {
    for (int i = 0; i < panelCount(); ++i)
        if (panelRect(i).contains(areaPos)) return i;
    return -1;
}

QWidget* DBCtrlGrid::area() const { return area_; }

int DBCtrlGrid::panelHeightHint(bool minimum) const {
    if (panelHeight_ > 0) return panelHeight_;
    const QSize hint = minimum ? panel_->minimumSizeHint() : panel_->sizeHint();
    // A panel without a layout has no valid size hint, so the height falls back to one line of
    // text plus 8 pixels.
    return std::max(hint.height(), fontMetrics().height() + 8);
}

QSize DBCtrlGrid::sizeHint() const {
    // The layout's margin of 1 pixel lies inside the frame on both sides.
    const int frame = 2 * (frameWidth() + 1);
    return {panel_->sizeHint().width() * colCount_ + scrollBar_->sizeHint().width() + frame,
            panelHeightHint(false) * rowCount_ + frame};
}

QSize DBCtrlGrid::minimumSizeHint() const {
    const int frame = 2 * (frameWidth() + 1);
    return {panel_->minimumSizeHint().width() * colCount_ + scrollBar_->sizeHint().width() + frame,
            panelHeightHint(true) * rowCount_ + frame};
}

// Puts the current row's panel in view and the live controls on it.
void DBCtrlGrid::refresh() {
    db::DataSet* ds = link_->active() ? dataSet() : nullptr;
    const int rows = ds ? ds->rowCount() : 0;
    const int current = ds ? ds->currentRow() : -1;
    const int page = panelCount();
    if (current >= 0) {
        // Scrolls no further than needed: with 3 panels and top_ at 0, current row 5 moves top_ to
        // 3 and lands on the last panel.
        if (current < top_) top_ = current;
        else if (current >= top_ + page) top_ = current - page + 1;
    }
    // Deleted rows can leave top_ too far down: at 7 with 4 rows left and 3 panels, it comes back
    // to 1. Fewer rows than panels give 0.
    top_ = std::clamp(top_, 0, std::max(0, rows - page));

    // Setting the range or the value can emit valueChanged, which would otherwise be taken for the
    // user's scrolling and move the dataset.
    syncing_ = true;
    scrollBar_->setRange(0, std::max(0, rows - 1));
    scrollBar_->setPageStep(page);
    // The bar stands for the current row, not the first row shown, so dragging it moves the
    // dataset itself.
    scrollBar_->setValue(std::max(0, current));
    scrollBar_->setEnabled(rows > 1);
    syncing_ = false;

    panel_->setGeometry(panelRect(current >= 0 ? current - top_ : 0));
    // An open dataset without rows still takes typing: editing it inserts a row.
    panel_->setEnabled(ds != nullptr);
    area_->update();
}

void DBCtrlGrid::act(const std::function<void(db::DataSet&)>& action) {
    db::DataSet* ds = link_->active() ? dataSet() : nullptr;
    if (!ds) return;
    runGuarded(this, [&] { action(*ds); });
    // A refused move (a post that failed) leaves the dataset, and the panel, where they were.
    refresh();
}

void DBCtrlGrid::moveTo(int row) {
    act([row](db::DataSet& ds) {
        // moveBy takes a distance: going from row 4 to row 9 is moveBy(5).
        if (row != ds.currentRow()) ds.moveBy(row - ds.currentRow());
    });
}

void DBCtrlGrid::panelClicked(int index, const QPoint& areaPos) {
    const int row = rowOfPanel(index);
    if (row < 0) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    moveTo(row);
    // If the clicked row did not end up on the clicked panel, for instance because the move was
    // refused, the live controls are not under the mouse and the focus stays put.
    if (panelIndex() != index) return;
    // The clerk clicked a control of that row: it takes the focus, as on the current panel.
    QWidget* target = panel_->childAt(areaPos - panelRect(index).topLeft());
    while (target && target != panel_ && !(target->focusPolicy() & Qt::ClickFocus)) target = target->parentWidget();
    if (target && target != panel_ && target->isEnabled()) target->setFocus(Qt::MouseFocusReason);
    else setFocus(Qt::MouseFocusReason);
}

void DBCtrlGrid::paintPanels(QPainter& p, const QRect& exposed) {
    p.fillRect(exposed, color_);
    db::DataSet* ds = link_->active() ? dataSet() : nullptr;
    const int current = ds ? ds->currentRow() : -1;
    const QColor line = palette().color(QPalette::Mid);
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = panelRect(i);
        if (!r.intersects(exposed)) continue;
        const int row = rowOfPanel(i);
        // The current row is left to the live panel, which lies over this place.
        if (ds && row >= 0 && row != current) {
            p.save();
            p.setClipRect(r);
            p.translate(r.topLeft());
            // The fields read this row only while the callback runs, so the drawing has to happen
            // inside it.
            ds->atRow(row, [&] { paintControls(p, panel_, panel_); });
            p.restore();
        }
        p.setPen(line);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        if (colCount_ > 1) p.drawLine(r.topRight(), r.bottomRight());
    }
}

void DBCtrlGrid::keyPressEvent(QKeyEvent* event) {
    // Arrow keys of the numeric pad carry KeypadModifier, which would make them fail the tests for
    // plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        // Returning here keeps the key. A break hands it to QFrame, which lets it go on to the
        // parent.
        if (plain) return act([](db::DataSet& ds) { ds.moveBy(-1); });
        break;
    case Qt::Key_Down:
        if (plain) return act([](db::DataSet& ds) { ds.moveBy(1); });
        break;
    case Qt::Key_PageUp:
        if (plain) return act([this](db::DataSet& ds) { ds.moveBy(-panelCount()); });
        break;
    case Qt::Key_PageDown:
        if (plain) return act([this](db::DataSet& ds) { ds.moveBy(panelCount()); });
        break;
    case Qt::Key_Home:
        if (ctrl) return act([](db::DataSet& ds) { ds.first(); });
        break;
    case Qt::Key_End:
        if (ctrl) return act([](db::DataSet& ds) { ds.last(); });
        break;
    case Qt::Key_Insert:
        if (plain && allowInsert) return act([](db::DataSet& ds) { ds.insert(); });
        break;
    case Qt::Key_Delete:
        if (ctrl && allowDelete)
            return act([](db::DataSet& ds) {
                if (!ds.isEmpty()) ds.del();
            });
        break;
    case Qt::Key_Escape:
        // Esc is used up only while the row is being edited or inserted. Otherwise it passes on,
        // so a dialog can still close on it.
        if (plain && dataSet() && (dataSet()->state() == db::State::Edit || dataSet()->state() == db::State::Insert))
            return act([](db::DataSet& ds) { ds.cancel(); });
        break;
    default: break;
    }
    QFrame::keyPressEvent(event);
}

void DBCtrlGrid::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120 units and positive means up: 240 gives 2 steps and moveBy(-2). Less
    // than a notch goes to the base class.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return QFrame::wheelEvent(event);
    act([steps](db::DataSet& ds) { ds.moveBy(-steps); });
}

} // namespace zelta::ui
