#pragma once
#include "frame/U_Relatorio_Default.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/ListingReport.h"

#include <memory>

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// The generic listing: one report column per column of a list window's grid,
// portrait while the columns fit, landscape at the first that does not (the
// footer's date and page number move right with the wider page), and columns
// that do not fit even then left out.
//
// `TF_Listagem` takes the grid's visible columns with their own alignments.
// `TF_Listagem5` follows the view it is given: a plain grid gives every
// column, numbers right-justified; a table view every column, a banded view
// its visible columns only, both with text, numbers and dates right-justified.
class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem() : TF_Relatorio_Default(false) { LinhaCabecalho->visible = false; LinhaRodape->visible = false; }

    // Lays the report out from `Grid`; nothing when the grid has no dataset.
    print::ListingResult CriaRelatorio(const ui::DataGrid* Grid);

private:
    std::unique_ptr<print::DataSetPipeline> dados_;
};

// The kind of grid view a listing is laid out from.
enum class OrigemListagem { Grid, cxGridTV, cxGridBandTV };

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    // From a plain grid.
    print::ListingResult CriaRelatorio(const ui::DataGrid* Grid);
    // From the grid seen as `origem` (a plain grid, a table view or a banded view).
    print::ListingResult CriaRelatorio(const ui::DataGrid* Grid, OrigemListagem origem);

private:
    std::unique_ptr<print::DataSetPipeline> dados_;
};

// How far the footer's date and page number move when the page turns (screen pixels).
inline constexpr int DeslocamentoRodapePaisagem = 328;

} // namespace zelta
