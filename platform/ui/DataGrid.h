#pragma once
#include "platform/db/DataSet.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/SourceBinding.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QSet>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace zelta::ui {

class DataGrid;
class DataGridModel;
class GridBar;

enum class SummaryKind { None, Count, Sum, Min, Max, Average };

// Colours and fonts of a grid, from the data module's style sheet.
struct GridStyleSheet {
    QFont font = QFont(QStringLiteral("Verdana"), 8);
    QColor content = Qt::white, contentEven = QColor(241, 240, 237), contentText = Qt::black;
    QColor selection = QColor(10, 36, 106), selectionText = Qt::white;
    QColor footer = QColor(212, 208, 200), footerText = Qt::black;
    QColor header = QColor(222, 222, 188), headerText = Qt::black;
    QColor group = Qt::gray, groupText = QColor(212, 208, 200);
    QColor bandHeader = QColor(212, 208, 200), bandHeaderText = Qt::black;
    QFont bandFont = QFont(QStringLiteral("Tahoma"), 10);
    // "Windows Standard", the sheet every grid of the libraries uses.
    static GridStyleSheet windowsStandard() { return {}; }
};

// One column of a grid: the field it shows and how.
class GridColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    GridColumn(const QString& name, const QString& fieldName, DataGrid* grid);

    DataGrid* grid() const { return grid_; }
    QString fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // The field in the grid's dataset (nullptr when closed or unknown).
    db::Field* field() const;

    // Multi-line captions use "\n".
    QString caption() const;
    void setCaption(const QString& caption);
    // The width in pixels. A column is at least as wide as its caption
    // unless its width is fixed (then the caption's tooltip shows it whole).
    int width() const;
    void setWidth(int pixels);
    bool fixedWidth() const { return fixedWidth_; }
    void setFixedWidth(bool fixed);
    // Whether the caption shows whole in the column's present width.
    bool captionFits() const;
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    // Number mask for the cells ("##,###,##0.00"); empty: the field's own display text.
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask);
    // A code column's words ("A=Aberta;I=Impressa"): each cell shows its code's word.
    const QByteArray& codeWords() const { return codeWords_; }
    void setCodeWords(const QByteArray& words) { codeWords_ = words; }
    // The cells by the kind's rule, right-aligned unless the column has its own
    // alignment.
    void setValueKind(ValueKind kind);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // A check-box column: a click stores one of the two values and posts at once.
    void setCheckBox(const QString& valueChecked, const QString& valueUnchecked);
    bool isCheckBox() const { return checkBox_; }
    QString valueChecked() const { return valueChecked_; }
    QString valueUnchecked() const { return valueUnchecked_; }

    // The band (column group) the column sits under; -1 for none.
    int band() const { return band_; }
    void setBand(int band);

    // Footer summary: kind and number mask ("Total:,0").
    void setSummary(SummaryKind kind, const QString& format = QString());
    SummaryKind summaryKind() const { return summaryKind_; }
    QString summaryFormat() const { return summaryFormat_; }

    // The column's sort state, shown on its title. The grid orders its rows by
    // the sorted columns only with grid sorting on; otherwise the window sorts
    // the data (its query) and sets the state to show it. Setting an order here
    // makes this the only sorted column; DataGrid::addSortColumn adds one.
    std::optional<Qt::SortOrder> sortOrder() const { return sortOrder_; }
    void setSortOrder(std::optional<Qt::SortOrder> order);

    // The grid's own filter on this column: only rows whose text in the
    // column is one of these are shown (empty: no filter).
    QStringList filterValues() const { return filterValues_; }
    void setFilterValues(const QStringList& texts);

    int index() const;

private:
    friend class DataGrid;
    DataGrid* grid_;
    QString fieldName_, caption_, displayFormat_;
    QByteArray codeWords_;
    bool captionSet_ = false;
    int width_ = 0;
    bool fixedWidth_ = false;
    bool visible_ = true;
    std::optional<Qt::Alignment> alignment_;
    bool readOnly_ = false;
    bool checkBox_ = false;
    QString valueChecked_, valueUnchecked_;
    int band_ = -1;
    SummaryKind summaryKind_ = SummaryKind::None;
    QString summaryFormat_;
    std::optional<Qt::SortOrder> sortOrder_;
    QStringList filterValues_;
};

// What the custom-draw hook may change for one cell.
struct GridCell {
    int row = -1;               // data row (DataSet::rowCount order); the fields read it
    GridColumn* column = nullptr;
    bool selected = false;
    bool gridFocused = false;
    QString text;
    QColor background;
    QColor textColor;
    bool bold = false;
    bool strikeOut = false;   // the row's document no longer stands (cancelled, denied)
    QIcon image;
};

// The grid over a dataset: columns, bands, footer summaries, multi-row
// selection by bookmarks, check-box columns, title clicks, custom cell
// colours, group-by, reading rows in display order, and exports.
// A grid column described as data, for windows that set their columns from
// a table: name (null: the grid's prefix followed by the field), field,
// caption, width in pixels, whether the clerk may not type in it, its number
// mask, its alignment (none: the field's own) and whether it starts hidden
// (the window shows it for some documents).
struct ColumnSpec {
    const char* name;
    const char* field;
    const char* caption; // UTF-8
    int width;
    bool readOnly = false;
    const char* format = nullptr; // "##,###,##0.00"
    Qt::Alignment alignment = {};
    bool hidden = false;
    // The band the column sits under, as the grid numbers its bands; -1: none.
    int band = -1;
    // The cell has a search button: the window's key and button handlers find
    // it as the column's "botao" property.
    bool button = false;
    // The footer sums the column with this mask (null: no sum; empty: by the
    // column's kind's rule). The sum is exact: decimals add up to the cent, as
    // the database's SUM gives them.
    const char* sum = nullptr;
    // A check-box column storing these (null: not a check box).
    const char* checked = nullptr;
    const char* unchecked = nullptr;
    // The footer counts the rows with this mask (null: no count; empty: the
    // count's cell is there for the window's own footer text). A column sums
    // or counts, never both.
    const char* count = nullptr;
    // The kind of value the column holds: its cells follow the kind's rule
    // (a `format` of its own wins).
    ValueKind valueKind = ValueKind::Default;
    // A code column shows each code's word ("A=Aberta;I=Impressa"); null: the code.
    const char* words = nullptr;
};

// A column of a grid's second level (see DataGrid::setDetailLevel): its
// caption, the field, its number mask, whether the sums line adds it up,
// and its width in pixels.
struct GridDetailColumn {
    QString caption;
    QString field;
    QString format;
    bool sum = false;
    int width = 80;
};

class DataGrid : public QFrame {
    Q_OBJECT
public:
    DataGrid(const QString& name, QWidget* parent);
    ~DataGrid() override;

    QTreeView* view() const { return view_; }
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    db::DataSet* dataSet() const;

    GridColumn* addColumn(const QString& name, const QString& fieldName, const QString& caption = QString(), int width = 0);
    // One column per entry of the table, in its order; unnamed entries are
    // named namePrefix + field.
    QList<GridColumn*> addColumns(std::span<const ColumnSpec> specs, const QString& namePrefix = QString());
    // A double-click on a row clicks the button, when the button is not hidden
    // and enabled (the list windows' "open the record" gesture).
    void openWithButton(QAbstractButton* button);
    // One column per visible field, in field order (when no column was added).
    void createDefaultColumns();
    void clearColumns();
    QList<GridColumn*> columns() const { return columns_; }
    GridColumn* column(const QString& name) const;
    GridColumn* columnByField(const QString& fieldName) const;
    int columnCount() const { return int(columns_.size()); }

    int addBand(const QString& caption);
    QStringList bands() const { return bands_; }
    void setBandCaption(int band, const QString& caption);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Each row as tall as its tallest cell: texts wrap at their column's
    // width and keep their line breaks (off: one line a row, cut).
    bool rowAutoHeight() const { return rowAutoHeight_; }
    void setRowAutoHeight(bool on);
    // The visible columns share the grid's width, each in proportion to its
    // own width and never narrower than its caption; the grid scrolls
    // sideways only when the captions alone do not fit (off: each column
    // keeps its width).
    bool columnsFitWidth() const { return columnsFitWidth_; }
    void setColumnsFitWidth(bool on);
    void setFooterVisible(bool visible);
    bool footerVisible() const;
    // The height that shows the titles, the bands and footer when shown, and
    // `rows` data rows without scrolling.
    int heightForRows(int rows) const;

    // Footer summary of a column over the rows shown (null when the column has none).
    QVariant summaryValue(const GridColumn* column) const;
    QString summaryText(const GridColumn* column) const;

    // Selection.
    void setMultiSelect(bool on);
    bool multiSelect() const;
    QList<db::Bookmark> selectedBookmarks() const;
    int selectedRowCount() const;
    void selectAll();
    void clearSelection();
    void selectRow(int dataRow, bool add = true);
    // The focused column (the Enter step moves it).
    GridColumn* selectedColumn() const;
    void setSelectedColumn(GridColumn* column);

    // The grid's own sorting: with it on, the rows show in the order of the
    // sorted columns (the dataset keeps its own), and a title click sorts by
    // its column (again: the other way; with Shift: adds the column to the
    // sort), then runs onSortingChanged.
    bool gridSorting() const { return gridSorting_; }
    void setGridSorting(bool on);
    // Sorted columns, first key first.
    QList<GridColumn*> sortedColumns() const;
    void addSortColumn(GridColumn* column, Qt::SortOrder order);
    void clearSorting();

    // The grid's own filtering (see GridColumn::setFilterValues); with column
    // filtering on, the title's context menu offers each column's values.
    bool columnFiltering() const { return columnFiltering_; }
    void setColumnFiltering(bool on) { columnFiltering_ = on; }
    void clearFilters();
    // The filter menu of a column as the title's context menu shows it
    // ("(Todos)", one checkable entry per distinct text, "Limpar filtros").
    QMenu* buildFilterMenu(GridColumn* column, QWidget* parent);

    // Group-by one column (nullptr: flat).
    void setGroupColumn(GridColumn* column);
    GridColumn* groupColumn() const { return groupColumn_; }
    void expandAll();
    void collapseAll();

    // The rows the grid shows (after its own filtering), in display order
    // (its sorting, then its grouping), as data rows.
    QList<int> displayRows() const;
    // A cell's text as shown.
    QString displayText(int dataRow, const GridColumn* column) const;

    // Every row, visible columns, in display order. CSV: ";"-separated, UTF-8.
    void exportToCsv(const QString& path, QChar separator = QLatin1Char(';')) const;
    // XLSX: each cell typed by its field (numbers, dates, text), or, with
    // XlsxCells::ByText, by what the field's text reads as: a number, else a
    // date, else text, as a spreadsheet program typing it in would.
    enum class XlsxCells { ByField, ByText };
    void exportToXlsx(const QString& path, const QString& sheetName = QStringLiteral("Plan1"),
                      XlsxCells cells = XlsxCells::ByField) const;

    void setStyles(const GridStyleSheet& styles);
    const GridStyleSheet& styles() const { return styles_; }

    // A second level under each row: the rows of `detail` whose `detailKey`
    // equals the row's `masterKey`, in a nested grid of their own columns
    // closed by a sums line. A row with no detail rows has no expand button.
    // The detail rows are indexed once by refreshDetail (call it after the
    // detail set opens); expanding a row reads nothing.
    void setDetailLevel(db::DataSet* detail, const QString& masterKey, const QString& detailKey,
                        const QList<GridDetailColumn>& columns);
    void refreshDetail();
    bool hasDetailLevel() const { return detail_ != nullptr; }
    // The detail set's rows under a data row, in the detail set's order.
    QList<int> detailRows(int dataRow) const;
    // A detail cell as the nested grid shows it; a column's sums-line text under a data row.
    QString detailText(int detailRow, int detailColumn) const;
    QString detailSummaryText(int dataRow, int detailColumn) const;
    bool isExpanded(int dataRow) const;
    void setExpanded(int dataRow, bool expanded);

    // A footer cell as shown: the summary, then onFooterText.
    QString footerText(const GridColumn* column) const;

    // Events (each runs guarded).
    std::function<void(GridCell& cell)> onDrawCell;
    std::function<void(QObject* sender, GridColumn* column)> onTitleClick;
    std::function<void(QObject* sender)> onSortingChanged;
    std::function<void(QObject* sender)> onFilterChanged;
    std::function<void(QObject* sender)> onDblClick;
    // The text of a column's footer cell (columns with a summary kind); may replace it.
    std::function<void(GridColumn* column, QString& text)> onFooterText;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> onKeyDown;
    // A typed value: set `error` to refuse it with that text.
    std::function<void(GridColumn* column, const QString& text, QString& error)> onValidateCell;

    // Internal: the model and bars call these.
    void refreshBars();
    int columnPosition(const GridColumn* column, int* width) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridColumn;
    friend class DataGridModel;
    void columnsChanged();
    void rowsChanged();
    void filterChanged();
    void sortClicked(GridColumn* column, bool add);
    void showSortIndicator();
    void applyColumnLayout();
    void fitColumns();
    int captionWidth(const GridColumn* column) const;
    int layoutWidth(const GridColumn* column) const;
    void currentMoved(const QModelIndex& current);
    void syncCurrentRow();
    void restoreExpansion();
    void showDetail(const QModelIndex& masterIndex);
    QString detailKeyOf(int dataRow) const;

    QTreeView* view_;
    DataGridModel* model_;
    std::unique_ptr<SourceBinding> binding_;
    GridBar* bandBar_;
    GridBar* footerBar_;
    QList<GridColumn*> columns_;
    QStringList bands_;
    GridColumn* groupColumn_ = nullptr;
    QList<GridColumn*> sortSequence_;
    bool gridSorting_ = false;
    bool columnFiltering_ = true;
    GridStyleSheet styles_;
    bool readOnly_ = false;
    bool rowAutoHeight_ = false;
    bool columnsFitWidth_ = false;
    bool fitting_ = false;
    bool syncing_ = false;
    db::DataSet* detail_ = nullptr;
    QString detailMasterKey_, detailKey_;
    QList<GridDetailColumn> detailColumns_;
    QHash<QString, QList<int>> detailIndex_; // master key's exact text -> detail rows
    QSet<QString> expandedKeys_;
};

// Buttons over a dataset: first, prior, next, last, insert, delete, post, cancel.
class DBNavigator : public QFrame {
    Q_OBJECT
public:
    DBNavigator(const QString& name, QWidget* parent);
    ~DBNavigator() override;
    void setDataSource(db::DataSource* source);
    // Deleting asks first ("Excluir registro?") unless switched off.
    bool confirmDelete = true;
    QAbstractButton* button(const QString& name) const;
    // Shows only these buttons (by name: "nbFirst", "nbPrior", "nbNext",
    // "nbLast", "nbInsert", "nbDelete", "nbPost", "nbCancel"); empty shows all.
    void setVisibleButtons(const QStringList& names);
    void updateButtons();

private:
    class Link;
    std::unique_ptr<Link> link_;
    std::unique_ptr<SourceBinding> binding_;
};

} // namespace zelta::ui
