#include "platform/print/Document.h"

#include "platform/core/Exception.h"

namespace zelta::print {

Page::Page(CharGrid grid)
    : size_(grid.widthPt() + 2 * kGridMarginPt, grid.heightPt() + 2 * kGridMarginPt),
      grid_(std::move(grid))
{
}

const CharGrid& Page::grid() const
{
    if (!grid_)
        throw Exception(QStringLiteral("A página não é de impressora matricial."));
    return *grid_;
}

CharGrid& Page::grid()
{
    if (!grid_)
        throw Exception(QStringLiteral("A página não é de impressora matricial."));
    return *grid_;
}

void Page::fitToGrid()
{
    if (grid_)
        size_ = QSizeF(grid_->widthPt() + 2 * kGridMarginPt, grid_->heightPt() + 2 * kGridMarginPt);
}

Item& Page::add(Item item)
{
    items_.push_back(std::move(item));
    return items_.back();
}

std::vector<const Item*> Page::findText(const QString& text) const
{
    std::vector<const Item*> out;
    for (const Item& item : items_)
        if (item.kind == ItemKind::Text && item.text.contains(text))
            out.push_back(&item);
    return out;
}

std::vector<const Item*> Page::findByName(const QString& name) const
{
    std::vector<const Item*> out;
    for (const Item& item : items_)
        if (item.name == name)
            out.push_back(&item);
    return out;
}

QStringList Page::texts() const
{
    QStringList out;
    for (const Item& item : items_)
        if (item.kind == ItemKind::Text)
            out << item.text;
    return out;
}

const Page& Document::page(int index) const
{
    if (index < 0 || index >= pageCount())
        throw Exception(QStringLiteral("Página %1 não existe.").arg(index + 1));
    return pages_[static_cast<size_t>(index)];
}

Page& Document::page(int index)
{
    if (index < 0 || index >= pageCount())
        throw Exception(QStringLiteral("Página %1 não existe.").arg(index + 1));
    return pages_[static_cast<size_t>(index)];
}

Page& Document::addPage(Page page)
{
    pages_.push_back(std::move(page));
    return pages_.back();
}

std::vector<QStringList> Document::gridTexts() const
{
    std::vector<QStringList> out;
    for (const Page& p : pages_)
        if (p.isGrid())
            out.push_back(p.grid().text());
    return out;
}

} // namespace zelta::print
