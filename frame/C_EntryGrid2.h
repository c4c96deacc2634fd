#pragma once
#include "frame/C_EntryGridBase.h"
#include "platform/db/Connection.h"

namespace zelta::ui {
class GridColumn;
}

namespace zelta {

// What the list hands its filter dialog (TF_FiltroGlobal).
struct PedidoFiltroGlobal {
    QString SQL_MAINTABLE;    // the base SQL the result wraps
    QString Criterio;         // the last criterion text
    QString CONDICAO_EXTRA;   // always combined with the criterion
    QString Ordem;            // comma text of the last order fields
    bool Oculto = false;      // build the text from the criterion and order without showing the dialog
};

// What the filter dialog gives back. A cancelled dialog gives the query's
// current SQL text unchanged.
struct RespostaFiltroGlobal {
    QString SQL;
    // The query's parameters as the dialog kept them: name, data type, value.
    db::Params Parametros;
    QString Criterio;
    QString Ordem;
    QString CONDICAO_EXTRA;
};

// The list window of the older family. The derived window sets MainTable
// (and MainTableFiltro, when the filter must act on another query) before
// the base FormShow. Filters always rebuild from the SQL the filtered query
// had at FormShow (SQL_INICIAL_Filtro), so they never accumulate.
class TF_EntryGrid2 : public TF_EntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);

    db::Query* MainTable = nullptr;
    // The query filter and sort rewrite; MainTable when unset at FormShow.
    db::Query* MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    // The last filter's order fields, or the quoted field of the last title sort.
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;

    void SetMaintableFiltro(db::Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    // The list's base query, for windows that build their own queries on it.
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Narrows the list by `Condicao` without showing the filter dialog, the
    // user's last criterion and order staying in force.
    void AplicaFiltro(const QString& Condicao);
    // Re-reads the current row from the database into the list, by the list
    // query's unique key column `pChaveUnica` (a field of MainTable), writing nothing.
    void AtualizaValueFields(const QString& pChaveUnica);

    // Rights to buttons, then MainTable opens.
    void FormShow(QObject* sender) override;
    void B_FiltroClick(QObject* sender) override;
    // Title click: sorts by the column, ascending, then descending on the next click.
    void OnCliqueTitulo(ui::GridColumn* Column);
    // Binds a grid's title click to OnCliqueTitulo.
    void LigaCliqueTitulo(ui::DataGrid* grade);

protected:
    // Runs the filter dialog on `tabela`. Windows and tests may bring their own.
    virtual RespostaFiltroGlobal ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido);

    db::Query* TabelaLista() override { return MainTable; }
    QString PrefixoListagem() const override;

private:
    void Filtra(const QString& condicaoExtra, bool oculto, bool guardaCondicao);
};

// Sorts the query behind a grid column by its field, ascending (for windows
// of other parts of the system).
void OrdenaPorColuna(ui::GridColumn* Column);

} // namespace zelta
