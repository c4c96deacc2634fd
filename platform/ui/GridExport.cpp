// Exports of a grid's rows: CSV text and XLSX spreadsheets (libxlsxwriter).
#include "platform/core/AtomicFile.h"
#include "platform/core/Convert.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"

#include <QFile>
#include <QTemporaryFile>
#include <cmath>
#include <xlsxwriter.h>

namespace zelta::ui {

namespace {

// Hidden columns and those without a field are left out, so callers use field() on each result
// without testing it.
QList<GridColumn*> exportedColumns(const DataGrid& grid) {
    QList<GridColumn*> result;
    for (GridColumn* c : grid.columns())
        if (c->visible() && c->field()) result << c;
    return result;
}

QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed(); }

// Quotes only where the separator, a quote or a line break would split the field. With ';' as
// separator, a;b becomes "a;b" and 5" becomes "5""".
QString csvField(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isNumber(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Money;
}

// Spreadsheet number format for a column: the grid's or field's mask when it
// has one (the same digit codes), else a plain one by type.
QString excelFormat(const GridColumn* c, const db::Field* f) {
    // Dates take this fixed format even when a mask is set.
    if (f->dataType() == db::FieldType::DateTime) return QStringLiteral("dd/mm/yyyy");
    QString mask = !c->displayFormat().isEmpty() ? c->displayFormat() : f->displayFormat();
    // Only the first section of a mask counts: 0.00;-0.00 gives 0.00. An empty first section falls
    // through to the defaults by type.
    mask = mask.section(QLatin1Char(';'), 0, 0);
    if (!mask.isEmpty()) return mask;
    if (f->dataType() == db::FieldType::Integer) return QStringLiteral("0");
    return f->currency() ? QStringLiteral("#,##0.00") : QStringLiteral("General");
}

// A cell typed by what its text reads as: a number, else a date (with its
// time when it has one), else the text itself.
void writeByText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* numberFormat,
                 lxw_format* dateFormat, lxw_format* dateTimeFormat) {
    double number = 0;
    QDateTime moment;
    // Numbers are tried first, so text that reads as both becomes a number; infinities and NaN go
    // on to the next branches.
    if (core::tryStrToFloat(text.trimmed(), number) && std::isfinite(number)) {
        worksheet_write_number(sheet, row, col, number, numberFormat);
    } else if (core::tryStrToDateTime(text.trimmed(), moment)) {
        // Spreadsheets count days from the same 1899-12-30 epoch.
        worksheet_write_number(sheet, row, col, core::toNumber(moment),
                               moment.time() == QTime(0, 0) ? dateFormat : dateTimeFormat);
    } else {
        const QByteArray utf8 = text.toUtf8();
        worksheet_write_string(sheet, row, col, utf8.constData(), nullptr);
    }
}

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        throw zelta::Exception(QStringLiteral("Erro ao gravar a planilha %1: %2")
                                   .arg(path, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

// Cells hold the grid's display text, rows in display order. With no rows the file still gets its
// header line.
void DataGrid::exportToCsv(const QString& path, QChar separator) const {
    const QList<GridColumn*> cols = exportedColumns(*this);
    QStringList lines;
    QStringList header;
    for (GridColumn* c : cols) header << csvField(oneLine(c->caption()), separator);
    lines << header.join(separator);
    for (int row : displayRows()) {
        QStringList cells;
        for (GridColumn* c : cols) cells << csvField(displayText(row, c), separator);
        lines << cells.join(separator);
    }
    // The byte-order mark makes spreadsheets read the accents as UTF-8.
    core::writeFileWhole(path, "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

void DataGrid::exportToXlsx(const QString& path, const QString& sheetName, XlsxCells cells) const {
    const QList<GridColumn*> cols = exportedColumns(*this);
    // The library writes its file itself: it builds it in a temporary file of the user's own, and the
    // finished spreadsheet then goes into place whole.
    QTemporaryFile temporary(core::privateTempFolder() + QStringLiteral("planilha-XXXXXX.xlsx"));
    if (!temporary.open()) throw zelta::Exception(core::writeFailureMessage(path, temporary.errorString()));
    // Opening created the file and fixed its name; it is closed so that the library can write
    // under that name. The object must stay in scope, since its destruction deletes the file.
    temporary.close();
    const QByteArray file = QFile::encodeName(temporary.fileName());
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) throw zelta::Exception(QStringLiteral("Não foi possível criar a planilha %1").arg(path));
    // Excel limits a sheet name to 31 characters, so the cut comes before the conversion to bytes.
    const QByteArray sheetUtf8 = sheetName.left(31).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetUtf8.constData());
    lxw_format* bold = workbook_add_format(book);
    lxw_format* textDate = workbook_add_format(book);
    format_set_num_format(textDate, "dd/mm/yyyy");
    lxw_format* textDateTime = workbook_add_format(book);
    format_set_num_format(textDateTime, "dd/mm/yyyy hh:mm:ss");
    format_set_bold(bold);
    format_set_bg_color(bold, LXW_COLOR_SILVER);
    format_set_border(bold, LXW_BORDER_THIN);

    QList<lxw_format*> formats;
    QList<QByteArray> keep;  // format strings must live until the workbook closes
    for (int i = 0; i < cols.size(); ++i) {
        db::Field* f = cols[i]->field();
        lxw_format* fmt = workbook_add_format(book);
        keep << excelFormat(cols[i], f).toUtf8();
        format_set_num_format(fmt, keep.last().constData());
        formats << fmt;
        const QByteArray caption = oneLine(cols[i]->caption()).toUtf8();
        worksheet_write_string(sheet, 0, lxw_col_t(i), caption.constData(), bold);
        // Turns pixels into character widths at 7 pixels each, with 8 as the minimum: 140 pixels
        // give 20, while 35 pixels give 8 instead of 5.
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), std::max(8.0, cols[i]->width() / 7.0), nullptr);
    }
    db::DataSet* ds = dataSet();
    lxw_row_t line = 1;
    for (int row : displayRows()) {
        // The field getters take no row argument, so they are called inside the callback that
        // atRow gets for this row.
        ds->atRow(row, [&] {
            for (int i = 0; i < cols.size(); ++i) {
                db::Field* f = cols[i]->field();
                const lxw_col_t col = lxw_col_t(i);
                // A null stays an unwritten cell instead of a 0 or an empty text; the column comes
                // from i, so later cells keep their place.
                if (f->isNull()) continue;
                if (cells == XlsxCells::ByText) {
                    // Only number fields pass their mask here; a text field whose content reads as
                    // a number gets the default format.
                    writeByText(sheet, line, col, f->asString(), isNumber(f->dataType()) ? formats[i] : nullptr,
                                textDate, textDateTime);
                } else if (isNumber(f->dataType()) && !cols[i]->isCheckBox()) {
                    worksheet_write_number(sheet, line, col, f->asFloat(), formats[i]);
                } else if (f->dataType() == db::FieldType::DateTime) {
                    // Spreadsheets count days from the same 1899-12-30 epoch.
                    worksheet_write_number(sheet, line, col, core::toNumber(f->asDateTime()), formats[i]);
                } else {
                    // Number fields shown as check boxes also land here, so the sheet gets their
                    // display text and not the raw value.
                    const QByteArray text = displayText(row, cols[i]).toUtf8();
                    worksheet_write_string(sheet, line, col, text.constData(), nullptr);
                }
            }
        });
        // Counts sheet rows, where 0 is the header, not data set rows: displayed rows 4 and 1 go
        // to sheet rows 1 and 2.
        ++line;
    }
    // Closing is what writes the file and frees the workbook with its formats, so write errors
    // surface here and must be checked before the file is read back. The message names the
    // requested path, not the temporary one.
    check(workbook_close(book), path);
    if (!temporary.open()) throw zelta::Exception(core::writeFailureMessage(path, temporary.errorString()));
    // Nothing is written to the requested path before this call, so a failure above leaves an
    // existing file there as it was.
    core::writeFileWhole(path, temporary.readAll());
}

} // namespace zelta::ui
