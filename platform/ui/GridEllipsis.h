#pragma once
// An ellipsis button ("...") in the cells of one grid column, for values that
// are chosen through a search and never typed: the button shows on the
// focused row, and a click on it runs the action on that row. The column
// becomes read-only; a click elsewhere in the cell only moves to the row.
#include "platform/ui/DataGrid.h"

#include <QRect>
#include <functional>

namespace zelta::ui {

void setEllipsisButton(GridColumn* column, std::function<void()> action);
bool hasEllipsisButton(const GridColumn* column);
// Clicks the button of the focused row, as the mouse does.
void clickEllipsisButton(GridColumn* column);
// Where the button sits inside a cell.
QRect ellipsisRect(const QRect& cell);

} // namespace zelta::ui
