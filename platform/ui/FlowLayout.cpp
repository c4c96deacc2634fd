#include "platform/ui/FlowLayout.h"

#include <QWidget>
#include <algorithm>

namespace zelta::ui {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) { setSpacing(6); }

FlowLayout::~FlowLayout() {
    // The items only: their widgets belong to the parent.
    qDeleteAll(items_);
    items_.clear();
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

void FlowLayout::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    if (index < 0 || index > items_.size()) index = int(items_.size());
    items_.insert(index, item);
    invalidate();
}

int FlowLayout::count() const { return int(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest item: everything else wraps.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Preferably everything on one row.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    if (shown > 1) width += (shown - 1) * std::max(spacing(), 0);
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    // Rows first (which items, how high), then each row's items centred in it.
    struct Row {
        qsizetype first = 0, end = 0;
        int height = 0;
    };
    QList<Row> rows;
    Row row;
    int x = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const QLayoutItem* item = items_[i];
        if (item->isEmpty()) continue;
        const QSize hint =
            item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX)).expandedTo(item->minimumSize());
        if (x > 0 && x + hint.width() > area.width()) {
            row.end = i;
            rows.append(row);
            row = Row{i, i, 0};
            x = 0;
        }
        x += hint.width() + gap;
        row.height = std::max(row.height, hint.height());
    }
    row.end = items_.size();
    if (row.height > 0) rows.append(row);
    int y = area.y();
    for (const Row& r : rows) {
        if (apply) {
            int left = area.x();
            for (qsizetype i = r.first; i < r.end; ++i) {
                QLayoutItem* item = items_[i];
                if (item->isEmpty()) continue;
                const QSize hint =
                    item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX)).expandedTo(item->minimumSize());
                // As in a row of a box layout: as high as the row lets it be.
                const int h = std::min(item->maximumSize().height(), r.height);
                item->setGeometry(QRect(left, y + (r.height - h) / 2, hint.width(), h));
                left += hint.width() + gap;
            }
        }
        y += r.height + gap;
    }
    if (!rows.isEmpty()) y -= gap;
    const QMargins m = contentsMargins();
    return y - area.y() + m.top() + m.bottom();
}

} // namespace zelta::ui
