/*
 * Keeps the list of invoice templates and opens the record editor for new, altered and deleted
 * rows. The list and the editor share one data source, so the editor works on the row that is
 * current in the grid. Edits are cached in MainTable and written through the three statements
 * below, which leave the LAYOUT column alone. Separately from the table, a static map holds named
 * paper sizes, filled by SetCustomForm and read back by formulario.
 */
#include "edoc/U_LayoutNotaFiscal.h"

#include "edoc/U_LayoutNotaFiscalDetalhe.h"
#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"

#include <QHash>

namespace zelta {

namespace {

const char* const kSqlMainTable = R"(SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT
  FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL
 ORDER BY ID_LAYOUT_NOTA_FISCAL)";

// The template itself is the designer's to write.
const char* const kUpdModify = R"(UPDATE ZELTA_FIS.LAYOUT_NOTA_FISCAL
   SET DESCRICAO = :DESCRICAO
 WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL
   AND DESCRICAO = :OLD_DESCRICAO)";
// LAYOUT is not in the column list, so the designer can fill it only once this row exists.
const char* const kUpdInsert = R"(INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO)
VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO))";
const char* const kUpdDelete = R"(DELETE FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL
 WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL)";

// One map for the whole process, created on first use. Keys are trimmed upper-case names and sizes
// are in millimetres.
QHash<QString, QSizeF>& formularios() {
    static QHash<QString, QSizeF> f;
    return f;
}

} // namespace

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_LayoutNotaFiscal"));
    setCaption(QStringLiteral("Layout Nota Fiscal"));
    MainTable.sql().setText(QString::fromUtf8(kSqlMainTable));
    MainTable.setCachedUpdates(true);
    UPD_MainTable.modifySQL().setText(QString::fromUtf8(kUpdModify));
    UPD_MainTable.insertSQL().setText(QString::fromUtf8(kUpdInsert));
    UPD_MainTable.deleteSQL().setText(QString::fromUtf8(kUpdDelete));
    MainTable.setUpdateObject(&UPD_MainTable);
    MainTable.afterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setStyles(EstiloGrade(true));
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->addColumn(QStringLiteral("col_ID_LAYOUT_NOTA_FISCAL"), QStringLiteral("ID_LAYOUT_NOTA_FISCAL"),
                       QStringLiteral("Código"), 80);
    DBGrid1->addColumn(QStringLiteral("col_DESCRICAO"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360);
    DBGrid1->onDblClick = [this](QObject*) { ui::performClick(B_Altera); };
    Grid = DBGrid1;
    ClientLayout()->addWidget(DBGrid1, 1);
    // Nothing to locate or print in a list of templates.
    B_Localiza->hide();
    B_Print->hide();

    ui::bindClick(B_Novo, this, [this](QObject*) { B_NovoClick(); });
    ui::bindClick(B_Altera, this, &TF_LayoutNotaFiscal::B_AlteraClick);
    ui::bindClick(B_Exclui, this, &TF_LayoutNotaFiscal::B_ExcluiClick);
    resize(560, 420);
    fireCreate();
}

// The editor was created without an owner, so it is freed here. The QPointer reads null if the
// form was already destroyed elsewhere, which avoids a second free.
TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() {
    if (F_LayoutNotaFiscalDetalhe) F_LayoutNotaFiscalDetalhe->free();
}

void TF_LayoutNotaFiscal::FormCreate(QObject* sender) {
    TF_EntryGrid5::FormCreate(sender);
    F_LayoutNotaFiscalDetalhe = Application->createForm<TF_LayoutNotaFiscalDetalhe>(&DS_MainTable, nullptr);
}

void TF_LayoutNotaFiscal::FormShow(QObject* sender) {
    TF_EntryGrid5::FormShow(sender);
    // Closing first makes the open run the query again, so each showing lists the rows as they now
    // stand.
    MainTable.close();
    MainTable.open();
}

void TF_LayoutNotaFiscal::B_NovoClick() { F_LayoutNotaFiscalDetalhe->NovoRegistro(MainTable); }

void TF_LayoutNotaFiscal::B_AlteraClick(QObject* sender) {
    TF_EntryGrid5::B_AlteraClick(sender);
    if (MainTable.isEmpty()) return;
    F_LayoutNotaFiscalDetalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(QObject* sender) {
    TF_EntryGrid5::B_ExcluiClick(sender);
    if (MainTable.isEmpty()) return;
    F_LayoutNotaFiscalDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_LayoutNotaFiscal::MainTableAfterInsert(db::DataSet& dataSet) {
    // The key is filled in as soon as the row is inserted, so the editor can already show the
    // code.
    dataSet.fieldByName("ID_LAYOUT_NOTA_FISCAL")
        .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_LAYOUT_NOTA_FISCAL")));
}

void TF_LayoutNotaFiscal::SetCustomForm(const QString& nome, double largura, double altura) {
    if (nome.trimmed().isEmpty() || largura <= 0 || altura <= 0)
        throw Exception(QStringLiteral("Formulário de impressão inválido: ") + nome);
    // Centimetres become millimetres: 21 by 29.7 is kept as 210 by 297. Inserting under an
    // existing name replaces its size, and " Custom " and "CUSTOM" are the same name.
    formularios().insert(nome.trimmed().toUpper(), QSizeF(largura * 10, altura * 10));
}

// For an unknown name this is a default QSizeF, -1 by -1, whose isEmpty() is true.
QSizeF TF_LayoutNotaFiscal::formulario(const QString& nome) { return formularios().value(nome.trimmed().toUpper()); }

} // namespace zelta
