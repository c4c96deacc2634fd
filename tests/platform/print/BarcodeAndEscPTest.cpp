// Barcode symbols and the raw printer data of dot-matrix pages.
#include "PrintTestSupport.h"

#include "platform/core/Exception.h"
#include "platform/print/Barcode.h"
#include "platform/print/Outputs.h"
#include "platform/print/PageRenderer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::print;

namespace {

const QString kSlip = QStringLiteral("34191790010104351004791020150008291070026000");

// Draws a symbol on a white page and reads it back with zbarimg.
QString decode(const Item& symbol, QSizeF pageSize, const QString& zbarOption = {})
{
    Page page(pageSize);
    page.add(symbol);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("code.png"));
    if (!PageRenderer::toImage(page, 300).save(png))
        return QStringLiteral("<not saved>");
    QStringList args{QStringLiteral("--raw"), QStringLiteral("-q")};
    if (!zbarOption.isEmpty())
        args << zbarOption;
    args << png;
    return printtest::runTool(QStringLiteral("zbarimg"), args).trimmed();
}

} // namespace

TEST(Barcode, Interleaved2of5_SlipCodeHasStartPairsAndStop)
{
    const barcode::Widths w = barcode::interleaved2of5(kSlip);
    ASSERT_EQ(w.size(), 4u + 44 * 5 + 3);
    EXPECT_EQ(barcode::moduleCount(w), 4 + 22 * 18 + 5);
    EXPECT_EQ((barcode::Widths(w.begin(), w.begin() + 4)), (barcode::Widths{1, 1, 1, 1}));
    // "34": bars of 3 (wide wide narrow narrow narrow) interleaved with spaces of 4 (n n w n w).
    EXPECT_EQ((barcode::Widths(w.begin() + 4, w.begin() + 14)), (barcode::Widths{3, 1, 3, 1, 1, 3, 1, 1, 1, 3}));
    EXPECT_EQ((barcode::Widths(w.end() - 3, w.end())), (barcode::Widths{3, 1, 1}));
    // Every digit has two wide elements.
    EXPECT_EQ(std::count(w.begin() + 4, w.end() - 3, 3), 88);
}

TEST(Barcode, Interleaved2of5_RejectsOddLengthAndNonDigits)
{
    EXPECT_THROW(barcode::interleaved2of5(QStringLiteral("123")), zelta::Exception);
    EXPECT_THROW(barcode::interleaved2of5(QStringLiteral("12a4")), zelta::Exception);
    EXPECT_THROW(barcode::interleaved2of5(QString()), zelta::Exception);
}

TEST(Barcode, Interleaved2of5_ReadsBackFromThePage)
{
    // The slip's strip: 103 mm by 13 mm.
    const QRectF rect(mmToPoints(10), mmToPoints(10), mmToPoints(103), mmToPoints(13));
    const Item item = barcode::linearItemIn(barcode::interleaved2of5(kSlip), rect, kSlip);
    EXPECT_NEAR(item.rect.width(), rect.width(), 1e-6);
    EXPECT_EQ(item.bars.size(), 2u + 22 * 5 + 2);
    EXPECT_EQ(decode(item, QSizeF(mmToPoints(130), mmToPoints(40)), QStringLiteral("-Si25.enable")), kSlip);
}

TEST(Barcode, Code128_SwitchesToSetCForDigitRuns)
{
    // Start B, "AB", code C, 12 34 56, check, stop.
    const std::vector<int> s = barcode::code128Symbols(QStringLiteral("AB123456"));
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0], 104);
    EXPECT_EQ(s[1], 33);
    EXPECT_EQ(s[2], 34);
    EXPECT_EQ(s[3], 99);
    EXPECT_EQ(s[4], 12);
    EXPECT_EQ(s[7], (104 + 33 + 2 * 34 + 3 * 99 + 4 * 12 + 5 * 34 + 6 * 56) % 103);
    EXPECT_EQ(s[8], 106);
    // All digits, even count: start C straight away.
    EXPECT_EQ(barcode::code128Symbols(QStringLiteral("0011"))[0], 105);
    // Each symbol is 11 modules, the stop 13.
    EXPECT_EQ(barcode::moduleCount(barcode::code128(QStringLiteral("AB123456"))), 8 * 11 + 13);
    EXPECT_THROW(barcode::code128(QStringLiteral("ção")), zelta::Exception);
}

TEST(Barcode, Code128_ReadsBackFromThePage)
{
    for (const QString& data : {QStringLiteral("NF-e 35240112345678000190550010000001231000001230"),
                                QStringLiteral("12345"), QStringLiteral("A1"), QStringLiteral("Zelta 2024")}) {
        const barcode::Widths w = barcode::code128(data);
        const Item item = barcode::linearItem(w, QPointF(20, 20), 0.9, 40, data);
        EXPECT_EQ(decode(item, QSizeF(item.rect.width() + 40, 80)), data);
    }
}

TEST(Barcode, Code128_InAFrameKeepsTenModulesClearOnEachSideAndReadsBack) {
    const QString key = QStringLiteral("51261211222333000181550010000123451482135774");
    const barcode::Widths w = barcode::code128(key);
    // A box as narrow as the key's on the printed forms, its frame drawn too.
    for (const double width : {215.0, 296.0, 180.0}) {
        SCOPED_TRACE(width);
        const QRectF area(20, 20, width, 30);
        const Item bars = barcode::linearItemWithQuietZones(w, area, key, 0.5);
        ASSERT_FALSE(bars.bars.empty());
        const double module = bars.bars.front().width() / w.front();
        EXPECT_GE(bars.bars.front().left() - area.left(), 10 * module - 1e-9);
        EXPECT_GE(area.right() - bars.bars.back().right(), 10 * module - 1e-9);
        EXPECT_NEAR(bars.bars.front().left() - area.left(), area.right() - bars.bars.back().right(), 1e-9);
        Item frame;
        frame.kind = ItemKind::Box;
        frame.rect = area;
        Page page(QSizeF(width + 40, 70));
        page.add(frame);
        page.add(bars);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("framed.png"));
        ASSERT_TRUE(PageRenderer::toImage(page, 300).save(png));
        EXPECT_EQ(printtest::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png})
                      .trimmed(),
                  key);
    }
    // Narrower than symbol and margins at the least module: refused, never squeezed.
    EXPECT_THROW(barcode::linearItemWithQuietZones(w, QRectF(0, 0, 120, 30), key, 0.5), zelta::Exception);
}

TEST(Barcode, QrCode_ReadsBackFromThePage)
{
    const QString pix = QStringLiteral("00020126580014BR.GOV.BCB.PIX0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D");
    const barcode::QrMatrix m = barcode::qrCode(pix);
    EXPECT_GT(m.size, 21);
    EXPECT_EQ(decode(barcode::qrItem(m, QPointF(20, 20), 160, pix), QSizeF(200, 200)), pix);
    const QString accented = QStringLiteral("Consulta: João & Cia");
    // Read back as bytes: the reader would otherwise guess the text's encoding.
    EXPECT_EQ(decode(barcode::qrItem(barcode::qrCode(accented), QPointF(20, 20), 120, accented), QSizeF(160, 160),
                     QStringLiteral("-Sbinary")),
              accented);
}

TEST(EscP, SmallPage_BytesForPitchCondensedExpandedBoldAndFormFeed)
{
    Document doc;
    CharGrid grid(3, 20, S10cpp, Seis);
    grid.put(1, 1, u"AB");
    grid.put(2, 3, u"cd", comp17);
    grid.put(3, 1, u"É", expandido | negrito);
    doc.addPage(Page(std::move(grid)));

    QByteArray expected;
    expected += "\x1b@";                   // reset
    expected += "\x1b" "2";                // 1/6 inch spacing
    expected += QByteArray("\x1b" "C\x03", 3); // form of 3 lines
    expected += QByteArray("\x1b$\x00\x00", 4);
    expected += "\x1bP\x12";               // 10 cpi, condensed off
    expected += QByteArray("\x1bW\x00", 3); // expanded off
    expected += "\x1b" "F\x1b" "5";        // bold off, italic off
    expected += QByteArray("\x1b-\x00", 3); // underline off
    expected += "AB\r\n";
    expected += QByteArray("\x1b$\x0c\x00", 4); // column 3 at 10 cpi: 12/60 inch
    expected += "\x1bP\x0f";               // condensed 17 cpi
    expected += "cd\r\n";
    expected += QByteArray("\x1b$\x00\x00", 4);
    expected += "\x1bP\x12";
    expected += "\x1bW\x01\x1b" "E";       // expanded and bold on
    expected += "E\r\n";                   // accent folded for the printer
    expected += "\x0c";
    EXPECT_EQ(encodeEscP(doc).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST(EscP, TwentyCpiAndEightLinesPerInch)
{
    Document doc;
    CharGrid grid(2, 10, S20cpp, Oito);
    grid.put(2, 5, u"x");
    doc.addPage(Page(std::move(grid)));
    const QByteArray bytes = encodeEscP(doc);
    EXPECT_TRUE(bytes.contains("\x1b" "0"));           // 1/8 inch
    EXPECT_TRUE(bytes.contains("\x1bM\x0f"));          // 12 cpi condensed = 20 cpi
    EXPECT_TRUE(bytes.contains(QByteArray("\x1b$\x0c\x00", 4))); // column 5 at 20 cpi: 12/60 inch
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1b@\x1b" "0\x1b" "C\x02\r\n", 8)));
}

TEST(EscP, MixedSpacingPage_FeedsEveryLineInsteadOfFormFeed)
{
    Document doc;
    CharGrid grid(4, 10, S10cpp, Seis);
    grid.put(1, 1, u"a");
    grid.setSpacingFrom(3, Oito);
    doc.addPage(Page(std::move(grid)));
    const QByteArray bytes = encodeEscP(doc);
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_FALSE(bytes.contains('\x0c'));
    EXPECT_FALSE(bytes.contains("\x1b" "C"));
}

TEST(EscP, FoldToAscii_DropsAccentsAndMarksOthers)
{
    EXPECT_EQ(foldToAscii(QStringLiteral("AÇÚCAR º ª ñ € ß")), QStringLiteral("ACUCAR o a n ? ss"));
}
