#pragma once
#include "frame/C_EntryGridBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <memory>

namespace zelta::ui {
class GridColumn;
class Translator;
}

namespace zelta {

// What the list's filter button needs of the criteria dialog (TF_FiltroGlobal2).
class DialogoFiltroGlobal2 {
public:
    virtual ~DialogoFiltroGlobal2();
    // The criteria rows: CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2.
    virtual db::DataSet& Criterios() = 0;
    // Shows the dialog; on OK with a valid criterion it rewrites and reopens the query.
    virtual void Filtro(db::Query& MTable) = 0;
    // Whether the last Filtro rewrote the query (the dialog's OK).
    virtual bool OK() const = 0;
};

// Copies the rows of one criteria dataset into another: the target is
// reopened empty, then each source row is appended with its fields copied by position.
void CopiaCriterios(db::DataSet& origem, db::DataSet& destino);

// The list window of the "5" family. Its query MainTable (cached updates,
// update object UPD_MainTable, data source DS_MainTable) belongs to the
// window: the derived window gives it its SQL and update statements and binds
// its grid to DS_MainTable. The buttons follow the rights and whether the
// list has rows, after every open, post and delete (Ativa_Desativa_Botoes).
// The last filter's criteria stay in Q_Criterio_Filtro2 for the next one.
class TF_EntryGrid5 : public TF_EntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);
    ~TF_EntryGrid5() override;

    db::Query MainTable;
    db::UpdateSQL UPD_MainTable;
    db::DataSource DS_MainTable;
    // The criteria of the last filter (in memory only).
    db::Query Q_Criterio_Filtro2;
    db::UpdateSQL Upd_Criterio;
    ui::Translator* siLang_EntryGrid5 = nullptr;

    // The button rule: B_Novo by the insert right; B_Altera, B_Print and
    // B_Exclui (by the delete right), where shown, only while there are rows;
    // the menu items follow their buttons.
    void Ativa_Desativa_Botoes();

    // The criteria dataset opens, rights, MainTable opens, the button rule.
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_FiltroClick(QObject* sender) override;
    // Moves the focus off the focused control, so that a pending edit is
    // committed; derived windows call it first, then run their own search.
    virtual void B_LocalizaClick(QObject* sender);
    // MainTable's events are bound to these: derived windows extend them by
    // overriding (and calling these first), not by binding the events anew.
    virtual void MainTableAfterOpen(db::DataSet& dataSet);
    virtual void MainTableAfterPost(db::DataSet& dataSet);
    virtual void MainTableAfterDelete(db::DataSet& dataSet);
    // Title click of a plain grid: sorts by the column.
    void CliqueTitulo(ui::GridColumn* Column);
    // Binds a grid's title click to CliqueTitulo.
    void LigaCliqueTitulo(ui::DataGrid* grade);
    // Title click of a grid view: descending when the view shows the column
    // ascending, ascending otherwise.
    void CliqueTituloCxGrid(ui::DataGrid* pGrid, ui::GridColumn* Column);

protected:
    // Creates the criteria dialog, owned by this window. Windows and tests may bring their own.
    virtual std::unique_ptr<DialogoFiltroGlobal2> CriaFiltroGlobal2();

    db::Query* TabelaLista() override { return &MainTable; }
    QString PrefixoListagem() const override;

private:
    // Set while the criteria dialog is open.
    DialogoFiltroGlobal2* F_FiltroGlobal2 = nullptr;
};

} // namespace zelta
