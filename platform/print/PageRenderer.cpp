#include "platform/print/PageRenderer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace zelta::print {

namespace {

// Share of the line height the grid's characters take.
constexpr double kGridGlyphShare = 0.82;

const QPaintDevice* pointDevice()
{
    // 72 dots per inch: one pixel is one point.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(2835);
        img.setDotsPerMeterY(2835);
        return img;
    }();
    return &device;
}

} // namespace

QString gridFontFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* candidate : {"DejaVu Sans Mono", "Liberation Mono", "Courier New", "Courier"})
            if (families.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

QFont fontForDevice(QFont font, double sizePt, const QPaintDevice* device)
{
    const int dpi = device ? device->logicalDpiY() : 72;
    font.setPointSizeF(std::max(0.5, sizePt * 72.0 / (dpi > 0 ? dpi : 72)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFontMetricsF pointMetrics(const QFont& font)
{
    QFont f = font;
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(f, pointDevice());
}

void PageRenderer::render(const Page& page, QPainter& painter, const QRectF& target)
{
    const QSizeF size = page.size();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& item : page.items())
        renderItem(item, painter);
    if (page.isGrid()) {
        painter.translate(Page::kGridMarginPt, Page::kGridMarginPt);
        renderGrid(page.grid(), painter);
    }
    painter.restore();
}

QImage PageRenderer::toImage(const Page& page, double dpi)
{
    const double scale = dpi / 72.0;
    QImage image(std::max(1, qRound(page.size().width() * scale)), std::max(1, qRound(page.size().height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(page, painter, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    return image;
}

void PageRenderer::renderGrid(const CharGrid& grid, QPainter& painter)
{
    // Fonts sized by fontForDevice measure in points on the painter's device.
    const QPaintDevice* device = painter.device();
    QFont base(gridFontFamily());
    base.setStyleHint(QFont::Monospace);
    painter.setPen(Qt::black);
    for (int line = 1; line <= grid.lines(); ++line) {
        const std::vector<GridRun> runs = grid.runs(line);
        if (runs.empty())
            continue;
        const double lineHeight = 72.0 / lpiOf(grid.spacing(line));
        const double sizePt = lineHeight * kGridGlyphShare;
        const double top = grid.lineTopPt(line);
        for (const GridRun& run : runs) {
            QFont font = fontForDevice(base, sizePt, device);
            font.setBold(run.fonts.testFlag(negrito));
            font.setItalic(run.fonts.testFlag(italico));
            font.setUnderline(run.fonts.testFlag(sublinhado));
            const QFontMetricsF fm(font, device);
            const double naturalPt = fm.horizontalAdvance(QLatin1Char('M'));
            const double advancePt = 72.0 / cpiOf(run.fonts, grid.pitch());
            const double stretch = naturalPt > 0 ? advancePt / naturalPt : 1.0;
            const double ascentPt = fm.ascent();
            const double descentPt = fm.descent();
            const double baseline = top + (lineHeight + ascentPt - descentPt) / 2.0;
            painter.save();
            painter.translate(CharGrid::unitsToPt(run.x), baseline);
            painter.scale(stretch, 1.0);
            painter.setFont(font);
            painter.drawText(QPointF(0, 0), run.text);
            painter.restore();
        }
    }
}

void PageRenderer::renderItem(const Item& item, QPainter& painter)
{
    switch (item.kind) {
    case ItemKind::Text: {
        if (item.text.isEmpty())
            return;
        const double sizePt = item.font.pointSizeF() > 0 ? item.font.pointSizeF() : 10.0;
        painter.setFont(fontForDevice(item.font, sizePt, painter.device()));
        painter.setPen(item.color);
        painter.drawText(item.rect.marginsRemoved(item.padding), static_cast<int>(item.alignment), item.text);
        return;
    }
    case ItemKind::Line: {
        QPen pen(item.color);
        pen.setWidthF(item.penWidth);
        painter.setPen(pen);
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        return;
    }
    case ItemKind::Box: {
        if (item.fill.isValid())
            painter.fillRect(item.rect, item.fill);
        if (item.penWidth > 0) {
            QPen pen(item.color);
            pen.setWidthF(item.penWidth);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
        }
        return;
    }
    case ItemKind::Image:
        if (!item.image.isNull())
            painter.drawImage(item.rect, item.image);
        return;
    case ItemKind::Bars:
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF& bar : item.bars)
            painter.fillRect(bar, item.color);
        painter.setRenderHint(QPainter::Antialiasing, true);
        return;
    }
}

} // namespace zelta::print
