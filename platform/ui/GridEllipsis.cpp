/*
 * Puts a push button into grid cells without creating a widget: a per-column delegate paints it
 * and tests mouse events against the same rectangle, so drawing and hit area agree. The delegate
 * is the only record that a column has a button; setting, asking and clicking all look it up on
 * the view. A view property records that the repaint on row change is already connected.
 */
#include "platform/ui/GridEllipsis.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

namespace zelta::ui {

namespace {

// Paints the cell as the grid does, then the button on the focused row.
class EllipsisDelegate : public QStyledItemDelegate {
public:
    EllipsisDelegate(QTreeView* view, std::function<void()> action)
        : QStyledItemDelegate(view), view_(view), action_(std::move(action)) {}

    void click() const {
        if (action_) action_();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // With no current index the row is -1, so no cell gets a button.
        if (index.row() != view_->currentIndex().row()) return;
        QStyleOptionButton botao;
        botao.rect = ellipsisRect(option.rect);
        botao.text = QStringLiteral("...");
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &botao, painter, option.widget);
    }

    // The cell is never edited in place.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && ellipsisRect(option.rect).contains(mouse->position().toPoint())) {
                // A double click on the button is consumed without running the action; the release
                // alone runs it.
                if (event->type() == QEvent::MouseButtonRelease) click();
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    QTreeView* view_;
    std::function<void()> action_;
};

EllipsisDelegate* delegateOf(const GridColumn* column) {
    if (!column || !column->grid()) return nullptr;
    return dynamic_cast<EllipsisDelegate*>(column->grid()->view()->itemDelegateForColumn(column->index()));
}

} // namespace

// An empty action takes the button away. The column must already belong to a grid.
void setEllipsisButton(GridColumn* column, std::function<void()> action) {
    QTreeView* view = column->grid()->view();
    EllipsisDelegate* antigo = delegateOf(column);
    view->setItemDelegateForColumn(column->index(), action ? new EllipsisDelegate(view, std::move(action)) : nullptr);
    // Deleted only after the view has been given its replacement, so the view never holds a dead
    // delegate.
    delete antigo;
    if (hasEllipsisButton(column)) column->setReadOnly(true);
    // The button follows the focused row.
    if (view->selectionModel() && !view->property("_zelta_ellipsis").toBool()) {
        view->setProperty("_zelta_ellipsis", true);
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                         [view] { view->viewport()->update(); });
    }
    view->viewport()->update();
}

bool hasEllipsisButton(const GridColumn* column) { return delegateOf(column) != nullptr; }

void clickEllipsisButton(GridColumn* column) {
    if (EllipsisDelegate* d = delegateOf(column)) d->click();
}

QRect ellipsisRect(const QRect& cell) {
    // At least 16 wide, else as wide as the cell is high, but never wider than the cell: a 100x20
    // cell starting at x 0 gets a button from x 80 to 99.
    const int largura = qMin(cell.width(), qMax(16, cell.height()));
    return QRect(cell.right() - largura + 1, cell.top(), largura, cell.height());
}

} // namespace zelta::ui
