#include "platform/print/Barcode.h"

#include "platform/core/Exception.h"

#include <qrencode.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

namespace zelta::print::barcode {

namespace {

// Narrow/wide pattern of each digit (1: wide).
constexpr std::array<std::array<int, 5>, 10> kI25 = {{
    {0, 0, 1, 1, 0}, {1, 0, 0, 0, 1}, {0, 1, 0, 0, 1}, {1, 1, 0, 0, 0}, {0, 0, 1, 0, 1},
    {1, 0, 1, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 0, 1, 1}, {1, 0, 0, 1, 0}, {0, 1, 0, 1, 0},
}};

// Element widths of the Code 128 symbols 0 to 106 (106: stop, seven elements).
constexpr std::array<const char*, 107> kC128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
constexpr int kStartB = 104, kStartC = 105, kCodeB = 100, kCodeC = 99, kStop = 106;

int digitRun(const QString& text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    return int(i - from);
}

} // namespace

int moduleCount(const Widths& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

Widths interleaved2of5(const QString& digits, int wide)
{
    if (digits.isEmpty() || digits.size() % 2 != 0)
        throw Exception(QStringLiteral("Código de barras 2 de 5 intercalado exige um número par de dígitos: \"%1\".")
                            .arg(digits));
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw Exception(QStringLiteral("Código de barras 2 de 5 intercalado aceita só dígitos: \"%1\".").arg(digits));
    if (wide < 2)
        throw Exception(QStringLiteral("A barra larga deve ter ao menos 2 módulos."));
    Widths out = {1, 1, 1, 1};
    out.reserve(static_cast<size_t>(digits.size() * 5 + 7));
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const auto& bars = kI25[static_cast<size_t>(digits[i].unicode() - u'0')];
        const auto& spaces = kI25[static_cast<size_t>(digits[i + 1].unicode() - u'0')];
        for (size_t k = 0; k < 5; ++k) {
            out.push_back(bars[k] ? wide : 1);
            out.push_back(spaces[k] ? wide : 1);
        }
    }
    out.insert(out.end(), {wide, 1, 1});
    return out;
}

std::vector<int> code128Symbols(const QString& text)
{
    if (text.isEmpty())
        throw Exception(QStringLiteral("Código de barras 128 sem conteúdo."));
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            throw Exception(QStringLiteral("Código de barras 128 aceita só caracteres ASCII imprimíveis: \"%1\".").arg(text));
    std::vector<int> symbols;
    const int lead = digitRun(text, 0);
    bool setC = (lead >= 4 && lead % 2 == 0) || (lead == 2 && text.size() == 2);
    symbols.push_back(setC ? kStartC : kStartB);
    qsizetype i = 0;
    while (i < text.size()) {
        int run = digitRun(text, i);
        if (setC) {
            if (run >= 2) {
                symbols.push_back((text[i].unicode() - u'0') * 10 + (text[i + 1].unicode() - u'0'));
                i += 2;
                continue;
            }
            symbols.push_back(kCodeB);
            setC = false;
        }
        if (run >= 4) {
            // Code C takes digits in pairs: an odd first digit stays in B.
            if (run % 2 != 0) {
                symbols.push_back(text[i].unicode() - 32);
                ++i;
            }
            symbols.push_back(kCodeC);
            setC = true;
            continue;
        }
        symbols.push_back(text[i].unicode() - 32);
        ++i;
    }
    int sum = symbols.front();
    for (size_t k = 1; k < symbols.size(); ++k)
        sum += int(k) * symbols[k];
    symbols.push_back(sum % 103);
    symbols.push_back(kStop);
    return symbols;
}

Widths code128(const QString& text)
{
    Widths out;
    for (int symbol : code128Symbols(text))
        for (const char* w = kC128[static_cast<size_t>(symbol)]; *w; ++w)
            out.push_back(*w - '0');
    return out;
}

QrMatrix qrCode(const QString& text, QrLevel level)
{
    if (text.isEmpty())
        throw Exception(QStringLiteral("QR Code sem conteúdo."));
    const QByteArray utf8 = text.toUtf8();
    const QRecLevel rec = level == QrLevel::L   ? QR_ECLEVEL_L
                          : level == QrLevel::Q ? QR_ECLEVEL_Q
                          : level == QrLevel::H ? QR_ECLEVEL_H
                                                : QR_ECLEVEL_M;
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0, rec),
        QRcode_free);
    if (!code)
        throw Exception(QStringLiteral("Não foi possível gerar o QR Code (%1 bytes).").arg(utf8.size()));
    QrMatrix m;
    m.size = code->width;
    m.modules.resize(static_cast<size_t>(m.size) * static_cast<size_t>(m.size));
    for (int i = 0; i < m.size * m.size; ++i)
        m.modules[static_cast<size_t>(i)] = (code->data[i] & 1) != 0;
    return m;
}

Item linearItem(const Widths& widths, QPointF origin, double moduleWidth, double height, const QString& data)
{
    Item item;
    item.kind = ItemKind::Bars;
    item.text = data;
    double x = origin.x();
    for (size_t i = 0; i < widths.size(); ++i) {
        const double w = widths[i] * moduleWidth;
        if (i % 2 == 0)
            item.bars.emplace_back(x, origin.y(), w, height);
        x += w;
    }
    item.rect = QRectF(origin, QSizeF(x - origin.x(), height));
    return item;
}

Item linearItemIn(const Widths& widths, const QRectF& rect, const QString& data)
{
    const int modules = moduleCount(widths);
    return linearItem(widths, rect.topLeft(), modules > 0 ? rect.width() / modules : 0, rect.height(), data);
}

Item linearItemWithQuietZones(const Widths& widths, const QRectF& area, const QString& data, double minModuleWidth,
                              double maxModuleWidth, int quietModules) {
    const int span = moduleCount(widths) + 2 * std::max(0, quietModules);
    double module = span > 0 ? area.width() / span : 0;
    if (maxModuleWidth > 0) module = std::min(module, maxModuleWidth);
    if (span <= 0 || module < minModuleWidth)
        throw Exception(QStringLiteral("O código de barras de \"%1\" não cabe em %2 pt com suas margens claras.")
                            .arg(data)
                            .arg(area.width(), 0, 'f', 1));
    const double barsWidth = moduleCount(widths) * module;
    return linearItem(widths, QPointF(area.left() + (area.width() - barsWidth) / 2, area.top()), module, area.height(),
                      data);
}

Item qrItem(const QrMatrix& matrix, QPointF origin, double side, const QString& data)
{
    Item item;
    item.kind = ItemKind::Bars;
    item.text = data;
    item.rect = QRectF(origin, QSizeF(side, side));
    if (matrix.size == 0)
        return item;
    const double module = side / matrix.size;
    for (int y = 0; y < matrix.size; ++y) {
        int x = 0;
        while (x < matrix.size) {
            if (!matrix.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < matrix.size && matrix.dark(x, y))
                ++x;
            item.bars.emplace_back(origin.x() + start * module, origin.y() + y * module, (x - start) * module, module);
        }
    }
    return item;
}

} // namespace zelta::print::barcode
