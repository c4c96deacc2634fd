#pragma once
#include "platform/print/Report.h"

#include <QString>
#include <map>
#include <memory>

// Band reports kept as text, so that a report can be stored in the database
// and changed without building the program (document models, print layouts).
// One statement per line; blank lines and lines starting with "#" are skipped;
// words are separated by blanks, texts go in double quotes ("" for a quote);
// sizes and positions are in points, relative to the band.
//
//   report "<title>" [landscape] [margins <left> <top> <right> <bottom>]   (millimetres)
//   data <PIPELINE>                        the rows the detail band runs over
//   group <FIELD>                          a break on a field of the data pipeline
//   band <title|pageheader|columnheader|detail|groupheader|groupfooter|summary|pagefooter> <height>
//   label <name> <x> <y> <w> <h> "<text>" [options]
//   field <name> <x> <y> <w> <h> <PIPELINE>.<FIELD> [options]
//   memo <name> <x> <y> <w> <h> <PIPELINE>.<FIELD> [options]
//   sysdata <name> <x> <y> <w> <h> <pagenumber|pagecount|pagenofm|printdate|printdatetime|recordnumber> ["<prefix>"] [options]
//   line <name> <x1> <y1> <x2> <y2> [width <points>]
//   box <name> <x> <y> <w> <h> [width <points>]
//
// Options of text items: bold, size <points>, right, center. Group bands
// belong to the last group. A field of the data pipeline prints the current
// row; a field of any other pipeline prints that pipeline's first row (a
// master's heading over its details).
namespace zelta::print {

class ReportTemplate {
public:
    using Pipelines = std::map<QString, const DataPipeline*>;

    // The report the text describes over the named pipelines (names compared
    // without regard to case; they must outlive the report). Throws
    // zelta::Exception naming the line for a statement it cannot read, an
    // unknown pipeline or a field outside any band.
    static std::unique_ptr<Report> load(const QString& text, const Pipelines& pipelines);
};

} // namespace zelta::print
