#pragma once
// The listing laid out at run time from the columns a list window's grid
// shows: one header label and one data text per column, left to right, on a
// portrait page, turned to landscape when a column does not fit, and columns
// left out when they do not fit even then.
#include "platform/print/Report.h"

#include <vector>

namespace zelta::print {

// One grid column as plain data (widths in screen pixels, 96 per inch).
struct ListingColumn {
    QString caption;
    QString field;
    int widthPx = 64;
    Qt::Alignment captionAlignment = Qt::AlignLeft;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
};

struct ListingResult {
    bool turnedLandscape = false;
    // Indexes (into the columns given) of the columns placed, in order.
    std::vector<int> placed;
    // Indexes of the columns left out for want of room.
    std::vector<int> dropped;
};

// Screen pixels to points.
inline double pxToPoints(double px) { return px * 72.0 / 96.0; }

// Adds the columns to the report's column header and detail bands (items
// "Titulo<n>" and "Dado<n>", n from 1 in grid order). With visibleOnly hidden
// columns are skipped. The report starts portrait.
ListingResult buildListing(Report& report, const std::vector<ListingColumn>& columns, bool visibleOnly = true);

} // namespace zelta::print
