#pragma once
// The page model every output of the print layer works from: a document is a
// list of pages; a page holds positioned items in points (band reports) and,
// for dot-matrix jobs, a grid of character cells.
#include "platform/print/CharGrid.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelta::print {

// Points per millimetre (1 pt = 1/72 in).
inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline constexpr double mmToPoints(double mm) { return mm * kPointsPerMm; }

// A4 in points, portrait.
inline constexpr double kA4WidthPt = 595.2756;
inline constexpr double kA4HeightPt = 841.8898;

enum class ItemKind { Text, Line, Box, Image, Bars };

// One positioned item of a page. Geometry is in points from the page's top-left
// corner. Which members matter depends on the kind:
// - Text: rect, text (may hold several lines), font, alignment, color;
// - Line: from rect.topLeft() to rect.bottomRight(), penWidth, color;
// - Box: rect, penWidth (0: no frame), color, fill (invalid: none);
// - Image: rect, image (scaled into rect);
// - Bars: rect (the whole symbol), bars (filled rectangles in page points),
//   text (the encoded data, for queries), color.
struct Item {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Text: laid out inside rect less these margins, in points.
    QMarginsF padding;
    QColor color = Qt::black;
    QColor fill;
    double penWidth = 0.5;
    QImage image;
    std::vector<QRectF> bars;
    QString name; // the report item that produced it, for tests and hooks
};

class Page {
public:
    // A page of items of the given size in points.
    explicit Page(QSizeF sizePt = {kA4WidthPt, kA4HeightPt}) : size_(sizePt) {}
    // A dot-matrix page; its size follows from the grid's pitch and spacing.
    explicit Page(CharGrid grid);

    QSizeF size() const { return size_; }
    void setSize(QSizeF sizePt) { size_ = sizePt; }
    bool landscape() const { return size_.width() > size_.height(); }

    bool isGrid() const { return grid_.has_value(); }
    const CharGrid& grid() const;
    CharGrid& grid();
    // Resizes a dot-matrix page to its grid (after a change of line spacing).
    void fitToGrid();

    // Top-left of the grid's first cell, in points (the printer's unprintable
    // margin is not ours to guess; the grid starts at the sheet's corner).
    static constexpr double kGridMarginPt = 0.0;

    const std::vector<Item>& items() const { return items_; }
    std::vector<Item>& items() { return items_; }
    Item& add(Item item);

    // Items whose text contains the given text, in page order.
    std::vector<const Item*> findText(const QString& text) const;
    // Items produced by the report item of that name.
    std::vector<const Item*> findByName(const QString& name) const;
    // The texts of the page's text items, in page order (for tests).
    QStringList texts() const;

private:
    QSizeF size_;
    std::optional<CharGrid> grid_;
    std::vector<Item> items_;
};

class Document {
public:
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    bool isEmpty() const { return pages_.empty(); }
    const Page& page(int index) const;
    Page& page(int index);
    const std::vector<Page>& pages() const { return pages_; }
    Page& addPage(Page page);
    void clear() { pages_.clear(); }
    void removeLastPage() { if (!pages_.empty()) pages_.pop_back(); }

    // Each dot-matrix page as plain text lines (trailing blanks dropped);
    // pages of items give no lines.
    std::vector<QStringList> gridTexts() const;

private:
    QString title_;
    std::vector<Page> pages_;
};

} // namespace zelta::print
