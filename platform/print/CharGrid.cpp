#include "platform/print/CharGrid.h"

#include "platform/core/Exception.h"

#include <algorithm>

namespace zelta::print {

double cpiOf(TamanhoFonte pitch)
{
    switch (pitch) {
    case S05cpp: return 5.0;
    case S10cpp: return 10.0;
    case S12cpp: return 12.0;
    case S15cpp: return 15.0;
    case S17cpp: return 17.0;
    case S20cpp: return 20.0;
    }
    return 10.0;
}

double cpiOf(Fontes fonts, TamanhoFonte pitch)
{
    double cpi = cpiOf(pitch);
    if (fonts.testFlag(comp20))
        cpi = 20.0;
    else if (fonts.testFlag(comp17))
        cpi = 17.0;
    else if (fonts.testFlag(comp15))
        cpi = 15.0;
    else if (fonts.testFlag(comp12))
        cpi = 12.0;
    if (fonts.testFlag(expandido))
        cpi /= 2.0;
    return cpi;
}

CharGrid::CharGrid(int lines, int columns, TamanhoFonte pitch, TamanhoLPP spacing)
    : lines_(lines), columns_(columns), pitch_(pitch)
{
    if (lines < 1 || columns < 1 || lines > 10000 || columns > 10000)
        throw Exception(QStringLiteral("Tamanho de página inválido: %1 linhas x %2 colunas.")
                            .arg(lines).arg(columns));
    const auto cells = static_cast<size_t>(lines) * static_cast<size_t>(columns);
    cells_.resize(cells);
    written_.resize(cells, false);
    spacing_.assign(static_cast<size_t>(lines), spacing);
}

int CharGrid::put(int line, int column, QStringView text, Fontes fonts)
{
    QString lost;
    const auto report = [&] {
        // Blanks that pad a field past the edge lose nothing the paper would show.
        if (!lost.trimmed().isEmpty()) outside_.push_back(TextoForaDaPagina{line, column, text.toString(), lost});
    };
    if (line < 1 || line > lines_) {
        lost = text.toString();
        report();
        return 0;
    }
    int written = 0;
    int col = column;
    for (qsizetype i = 0; i < text.size(); ++i, ++col) {
        if (col > columns_ || col < 1) {
            lost += text[i];
            continue;
        }
        char16_t ch = text[i].unicode();
        if (ch == u'\r' || ch == u'\n' || ch == u'\t')
            ch = u' ';
        const int at = index(line, col);
        cells_[static_cast<size_t>(at)] = Cell{ch, fonts};
        written_[static_cast<size_t>(at)] = true;
        ++written;
    }
    if (written > 0)
        lastUsed_ = std::max(lastUsed_, line);
    report();
    return written;
}

const Cell& CharGrid::cell(int line, int column) const
{
    if (line < 1 || line > lines_ || column < 1 || column > columns_)
        throw Exception(QStringLiteral("Posição fora da página: linha %1, coluna %2.").arg(line).arg(column));
    return cells_[static_cast<size_t>(index(line, column))];
}

TamanhoLPP CharGrid::spacing(int line) const
{
    line = std::clamp(line, 1, lines_);
    return spacing_[static_cast<size_t>(line - 1)];
}

void CharGrid::setSpacingFrom(int line, TamanhoLPP spacing)
{
    for (int l = std::max(line, 1); l <= lines_; ++l)
        spacing_[static_cast<size_t>(l - 1)] = spacing;
}

void CharGrid::appendLine(QString& out, int line) const {
    const Cell* row = &cells_[static_cast<size_t>(index(line, 1))];
    int end = columns_;
    while (end > 0 && row[end - 1].ch == u' ')
        --end;
    const qsizetype from = out.size();
    out.resize(from + end);
    QChar* data = out.data() + from;
    for (int i = 0; i < end; ++i)
        data[i] = QChar(row[i].ch);
}

QString CharGrid::lineText(int line) const {
    QString out;
    if (line >= 1 && line <= lines_) appendLine(out, line);
    return out;
}

QStringList CharGrid::text() const
{
    QStringList out;
    out.reserve(lines_);
    for (int l = 1; l <= lines_; ++l)
        out << lineText(l);
    return out;
}

void CharGrid::appendText(QString& out) const {
    for (int l = 1; l <= lines_; ++l) {
        if (l > 1) out += QLatin1Char('\n');
        appendLine(out, l);
    }
}

std::vector<GridRun> CharGrid::runs(int line) const
{
    std::vector<GridRun> out;
    if (line < 1 || line > lines_)
        return out;
    GridRun* open = nullptr;
    for (int col = 1; col <= columns_; ++col) {
        const auto at = static_cast<size_t>(index(line, col));
        if (!written_[at]) {
            open = nullptr;
            continue;
        }
        const Cell& c = cells_[at];
        if (!open || open->fonts != c.fonts) {
            out.push_back(GridRun{line, col, QString(), c.fonts});
            open = &out.back();
        }
        open->text += QChar(c.ch);
    }
    return out;
}

double CharGrid::lineTopPt(int line) const
{
    double top = 0;
    const int last = std::clamp(line, 1, lines_ + 1);
    for (int l = 1; l < last; ++l)
        top += 72.0 / lpiOf(spacing_[static_cast<size_t>(l - 1)]);
    return top;
}

double CharGrid::heightPt() const
{
    return lineTopPt(lines_ + 1);
}

double CharGrid::widthPt() const
{
    return columns_ * 72.0 / cpiOf(pitch_);
}

double CharGrid::columnLeftPt(int column) const
{
    return (column - 1) * 72.0 / cpiOf(pitch_);
}

} // namespace zelta::print
