#pragma once
// Draws pages of the page model on any QPainter (PDF writer, printer, preview
// image) so that every graphical output looks the same.
#include "platform/print/Document.h"

#include <QFontMetricsF>

class QPainter;
class QPaintDevice;

namespace zelta::print {

// The family of the dot-matrix grid's characters.
QString gridFontFamily();

// A font whose size is `sizePt` points once drawn through a painter whose world
// transform maps points to the device's pixels.
QFont fontForDevice(QFont font, double sizePt, const QPaintDevice* device);

// Font metrics in points, independent of any device's resolution; the band
// report measures its texts with these.
QFontMetricsF pointMetrics(const QFont& font);

class PageRenderer {
public:
    // Draws the page scaled so that its size in points fills `target` (device
    // pixels, aspect kept, top-left aligned). The painter's state is restored.
    static void render(const Page& page, QPainter& painter, const QRectF& target);

    // Renders a page to an image at the given resolution (white background).
    static QImage toImage(const Page& page, double dpi);

private:
    static void renderGrid(const CharGrid& grid, QPainter& painter);
    static void renderItem(const Item& item, QPainter& painter);
};

} // namespace zelta::print
