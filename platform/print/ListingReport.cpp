#include "platform/print/ListingReport.h"

namespace zelta::print {

namespace {

constexpr double kHeaderHeight = 14;
constexpr double kDetailHeight = 12;

} // namespace

ListingResult buildListing(Report& report, const std::vector<ListingColumn>& columns, bool visibleOnly)
{
    ListingResult result;
    report.landscape = false;
    if (report.columnHeader.height < kHeaderHeight)
        report.columnHeader.height = kHeaderHeight;
    if (report.detail.height < kDetailHeight)
        report.detail.height = kDetailHeight;
    double left = 0; // after the previous column placed
    for (size_t i = 0; i < columns.size(); ++i) {
        const ListingColumn& column = columns[i];
        if (visibleOnly && !column.visible)
            continue;
        const double width = pxToPoints(column.widthPx);
        const QString n = QString::number(i + 1);
        ReportItem& label = report.columnHeader.addLabel(QStringLiteral("Titulo") + n,
                                                         QRectF(left, 1, width, kHeaderHeight - 2), column.caption);
        label.font.setBold(true);
        label.alignment = (column.captionAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        ReportItem& data = report.detail.addField(QStringLiteral("Dado") + n,
                                                  QRectF(left, 1, width, kDetailHeight - 2), column.field);
        data.alignment = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        const double right = left + width;
        if (right > report.bandWidth() && !report.landscape) {
            report.landscape = true;
            result.turnedLandscape = true;
        }
        if (right > report.bandWidth()) {
            report.columnHeader.remove(QStringLiteral("Titulo") + n);
            report.detail.remove(QStringLiteral("Dado") + n);
            result.dropped.push_back(int(i));
            continue;
        }
        result.placed.push_back(int(i));
        left = right;
    }
    return result;
}

} // namespace zelta::print
