#pragma once
// The character grid of one dot-matrix page: lines x columns of cells, each
// holding one character and the font flags it was printed with.
#include <QFlags>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace zelta::print {

// Font flags of the dot-matrix kit, with the bit values the layouts pass.
enum TipoFonte : unsigned {
    negrito = 1,
    italico = 2,
    sublinhado = 4,
    expandido = 8,
    normal = 16,
    comp12 = 32,
    comp17 = 64,
    comp20 = 128,
    comp15 = 256,
};
Q_DECLARE_FLAGS(Fontes, TipoFonte)
Q_DECLARE_OPERATORS_FOR_FLAGS(Fontes)

// Default pitch of a job.
enum TamanhoFonte { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };
// Line spacing.
enum TamanhoLPP { Seis, Oito };

// Characters per inch of a default pitch.
double cpiOf(TamanhoFonte pitch);
// Lines per inch of a spacing.
inline double lpiOf(TamanhoLPP lpp) { return lpp == Oito ? 8.0 : 6.0; }
// Characters per inch a text in the given flags is printed at, on a job whose
// default pitch is `pitch`: the condensed flags override it, expanded halves
// it, `normal` leaves the default pitch.
double cpiOf(Fontes fonts, TamanhoFonte pitch);

struct Cell {
    char16_t ch = u' ';
    Fontes fonts;
};

// A stretch of adjacent cells of one line printed with the same flags.
struct GridRun {
    int line = 0;   // from 1
    int column = 0; // from 1
    QString text;
    Fontes fonts;
};

// Text a layout placed where the page has no room: a line outside the page,
// or characters before its first or past its last column.
struct TextoForaDaPagina {
    int line = 0;
    int column = 0;
    QString text;    // the whole text as the layout gave it
    QString perdido; // the characters that did not fit
};

class CharGrid {
public:
    CharGrid(int lines, int columns, TamanhoFonte pitch = S10cpp, TamanhoLPP spacing = Seis);

    int lines() const { return lines_; }
    int columns() const { return columns_; }
    TamanhoFonte pitch() const { return pitch_; }

    // Writes the text from (line, column), both counted from 1. Characters that
    // fall outside the grid are dropped (nothing wraps to another line) and
    // kept in outside() unless they are all blanks. A later
    // text replaces the cells it covers, blanks included. Line breaks in the
    // text are printed as blanks. Returns the number of cells written.
    int put(int line, int column, QStringView text, Fontes fonts = {});

    // Every text that did not fit the page, in the order it was written.
    const std::vector<TextoForaDaPagina>& outside() const { return outside_; }

    const Cell& cell(int line, int column) const;
    // Line spacing of a line (the spacing in force when it was reached).
    TamanhoLPP spacing(int line) const;
    // Sets the spacing of every line from `line` to the last.
    void setSpacingFrom(int line, TamanhoLPP spacing);
    // Highest line that holds a printed character, 0 when none.
    int lastUsedLine() const { return lastUsed_; }

    // The line's characters, trailing blanks dropped.
    QString lineText(int line) const;
    // Every line of the page (trailing blanks dropped, empty lines kept).
    QStringList text() const;
    // The same lines appended to `out`, separated by line feeds, no feed after
    // the last: a whole document is written without a string per line.
    void appendText(QString& out) const;
    // The runs of a line, left to right; blank cells that were never printed
    // separate runs and are not part of any.
    std::vector<GridRun> runs(int line) const;

    // Height of the page and top of a line (from 1), in points.
    double heightPt() const;
    double lineTopPt(int line) const;
    // Width of the page in points: the columns at the default pitch.
    double widthPt() const;
    // Left edge of a column (from 1) in points.
    double columnLeftPt(int column) const;

private:
    int index(int line, int column) const { return (line - 1) * columns_ + (column - 1); }
    void appendLine(QString& out, int line) const;

    int lines_;
    int columns_;
    TamanhoFonte pitch_;
    std::vector<Cell> cells_;
    std::vector<bool> written_;
    std::vector<TamanhoLPP> spacing_;
    std::vector<TextoForaDaPagina> outside_;
    int lastUsed_ = 0;
};

} // namespace zelta::print
