#include "frame/U_Listagem.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

namespace {

bool Numerico(const db::Field* f) {
    if (!f) return false;
    const db::FieldType t = f->dataType();
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Money;
}

// The grid's columns as the listing kit takes them.
std::vector<print::ListingColumn> Colunas(const ui::DataGrid* grid, bool alinhamentoDaGrade) {
    std::vector<print::ListingColumn> colunas;
    for (const ui::GridColumn* c : grid->columns()) {
        print::ListingColumn l;
        l.caption = c->caption();
        l.field = c->fieldName();
        l.widthPx = c->width() > 0 ? c->width() : 64;
        l.visible = c->visible();
        if (alinhamentoDaGrade) {
            l.captionAlignment = c->alignment();
            l.alignment = c->alignment();
        } else {
            l.alignment = Numerico(c->field()) ? Qt::AlignRight : Qt::AlignLeft;
            l.captionAlignment = l.alignment;
        }
        colunas.push_back(l);
    }
    return colunas;
}

template <class Relatorio>
print::ListingResult Monta(Relatorio& r, std::unique_ptr<print::DataSetPipeline>& dados, const ui::DataGrid* grid,
                           bool soVisiveis, bool alinhamentoDaGrade) {
    if (!grid || !grid->dataSet()) return {};
    dados = std::make_unique<print::DataSetPipeline>(*grid->dataSet());
    r.data = dados.get();
    print::ListingResult resultado = print::buildListing(r, Colunas(grid, alinhamentoDaGrade), soVisiveis);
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

print::ListingResult TF_Listagem::CriaRelatorio(const ui::DataGrid* Grid) { return Monta(*this, dados_, Grid, true, true); }

print::ListingResult TF_Listagem5::CriaRelatorio(const ui::DataGrid* Grid) { return Monta(*this, dados_, Grid, false, false); }

} // namespace zelta
