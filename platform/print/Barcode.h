#pragma once
// Barcode symbols drawn as vector items of the page model: Interleaved 2 of 5
// (bank slips), Code 128 and QR code (fiscal documents, PIX).
#include "platform/print/Document.h"

#include <vector>

namespace zelta::print::barcode {

// Element widths in modules, bars and spaces alternating, starting with a bar.
using Widths = std::vector<int>;

// Interleaved 2 of 5 with start and stop codes; narrow elements are 1 module,
// wide ones `wide` modules (bank slips use 3). The data must be an even number
// of digits.
Widths interleaved2of5(const QString& digits, int wide = 3);

// Code 128 with start code, check symbol and stop code, switching between code
// sets B and C so that runs of digits take half the room. Printable ASCII only.
Widths code128(const QString& text);
// The symbol values of code128 (start, data, check, stop), for tests.
std::vector<int> code128Symbols(const QString& text);

enum class QrLevel { L, M, Q, H };

// A QR code's modules, row by row (true: dark).
struct QrMatrix {
    int size = 0;
    std::vector<bool> modules;
    bool dark(int x, int y) const {
        return modules[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
    }
};
// Encodes the text (UTF-8) as a QR code of the smallest version that holds it.
QrMatrix qrCode(const QString& text, QrLevel level = QrLevel::M);

// A bars item of a linear symbol: the symbol starts at `origin` (points), each
// module is `moduleWidth` points wide and the bars `height` points high.
Item linearItem(const Widths& widths, QPointF origin, double moduleWidth, double height, const QString& data);
// The same stretched to fill `rect` exactly.
Item linearItemIn(const Widths& widths, const QRectF& rect, const QString& data);

// A linear symbol needs light margins of at least ten modules on each side,
// or a scanner runs a frame line beside it into the bars.
constexpr int kQuietZoneModules = 10;
// The symbol centred in `area` with its quiet zones inside the area: the
// module is the widest that fits symbol and margins, up to `maxModuleWidth`
// points (0: no limit). Throws when even `minModuleWidth` does not fit.
Item linearItemWithQuietZones(const Widths& widths, const QRectF& area, const QString& data, double minModuleWidth,
                              double maxModuleWidth = 0, int quietModules = kQuietZoneModules);
// A bars item of a QR code filling the square of side `side` at `origin`.
Item qrItem(const QrMatrix& matrix, QPointF origin, double side, const QString& data);

// Total width of a symbol in modules.
int moduleCount(const Widths& widths);

} // namespace zelta::print::barcode
