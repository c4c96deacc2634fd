#include "frame/U_Listagem.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

namespace {

// How a listing aligns its columns: as the grid does, numbers right, or (the
// views of the grid kit) text, numbers and dates right.
enum class Alinhamento { DaGrade, Numeros, VisaoKit };

bool ADireita(const db::Field* f, Alinhamento regra) {
    if (!f) return false;
    switch (f->dataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Money: return true;
    case db::FieldType::String:
    case db::FieldType::DateTime: return regra == Alinhamento::VisaoKit;
    default: return false;
    }
}

// The grid's columns as the listing kit takes them.
std::vector<print::ListingColumn> Colunas(const ui::DataGrid* grid, Alinhamento regra) {
    std::vector<print::ListingColumn> colunas;
    for (const ui::GridColumn* c : grid->columns()) {
        print::ListingColumn l;
        l.caption = c->caption();
        l.field = c->fieldName();
        l.widthPx = c->width() > 0 ? c->width() : 64;
        l.visible = c->visible();
        if (regra == Alinhamento::DaGrade) {
            l.captionAlignment = c->alignment();
            l.alignment = c->alignment();
        } else {
            l.alignment = ADireita(c->field(), regra) ? Qt::AlignRight : Qt::AlignLeft;
            l.captionAlignment = l.alignment;
        }
        colunas.push_back(l);
    }
    return colunas;
}

template <class Relatorio>
print::ListingResult Monta(Relatorio& r, std::unique_ptr<print::DataSetPipeline>& dados, const ui::DataGrid* grid,
                           bool soVisiveis, Alinhamento regra) {
    if (!grid || !grid->dataSet()) return {};
    dados = std::make_unique<print::DataSetPipeline>(*grid->dataSet());
    r.data = dados.get();
    print::ListingResult resultado = print::buildListing(r, Colunas(grid, regra), soVisiveis);
    if (resultado.turnedLandscape) {
        const double desloca = print::pxToPoints(DeslocamentoRodapePaisagem);
        for (print::ReportItem* item : {r.QRLabel5, r.QRSysData1, r.QRLabel6, r.QRSysData2}) item->rect.translate(desloca, 0);
    }
    // The lines span the whole band, whichever way the page turned.
    r.LinhaCabecalho->rect.setRight(r.bandWidth());
    r.LinhaRodape->rect.setRight(r.bandWidth());
    r.QRLabel1->rect.setRight(r.bandWidth());
    return resultado;
}

} // namespace

print::ListingResult TF_Listagem::CriaRelatorio(const ui::DataGrid* Grid) {
    return Monta(*this, dados_, Grid, true, Alinhamento::DaGrade);
}

print::ListingResult TF_Listagem5::CriaRelatorio(const ui::DataGrid* Grid) {
    return CriaRelatorio(Grid, OrigemListagem::Grid);
}

print::ListingResult TF_Listagem5::CriaRelatorio(const ui::DataGrid* Grid, OrigemListagem origem) {
    switch (origem) {
    case OrigemListagem::cxGridTV: return Monta(*this, dados_, Grid, false, Alinhamento::VisaoKit);
    case OrigemListagem::cxGridBandTV: return Monta(*this, dados_, Grid, true, Alinhamento::VisaoKit);
    case OrigemListagem::Grid: break;
    }
    return Monta(*this, dados_, Grid, false, Alinhamento::Numeros);
}

} // namespace zelta
