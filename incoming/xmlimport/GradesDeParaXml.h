#pragma once
// The memory tables and grids that both families' XML mapping windows show:
// one table of fields and one of columns, each family's differences named in
// FamiliaDePara, and each generation's in the markers.
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"

class QLabel;

#include <span>
#include <vector>

namespace zelta::db {
class DataSet;
class DataSource;
class MemDataset;
} // namespace zelta::db

namespace zelta::deparaxml {

// How one family's mapping window differs from the shared tables.
struct FamiliaDePara {
    // The item grid's "Fator" width.
    int larguraFator;
    // The caption of the warehouse column of the item grid.
    const char* legendaAlmox;
    // The ICMS band shows the base reduction ("% Redução").
    bool colunaReducaoIcms;
    // The ICMS ST band shows the format as "Descrição", 120 wide, and the
    // reduced rate before the value; otherwise "Formato", 90 wide, the value
    // before the reduced rate.
    bool formatoStDescricao;
    // The titles grid shows whether a title is an advance ("Observação").
    bool observacaoTitulo;
    // The referenced documents' grid: the key's width and the document-kind column.
    int larguraChaveAcesso;
    bool tipoDocumento;
    // The recording's working copy of the items keeps the material's name to 40 characters.
    bool copiaDescricao40;
    // The item table holds the ids of the automatic entry-tax rules.
    bool idsRegrasImposto;
};
extern const FamiliaDePara kFamiliaNova;     // incoming/xmlimport
extern const FamiliaDePara kFamiliaAnterior; // legacy-incoming/xmlimport

// A field of a memory table; the markers say where it belongs.
struct CampoXml {
    enum : unsigned char {
        SoGeracaoAtual = 1, // NF-e 4.00 / CT-e 3.00 only
        ForaDaCopia = 2,    // not in the recording's working copy
        RegraImposto = 4,   // only where FamiliaDePara::idsRegrasImposto
    };
    const char* nome;
    db::FieldType tipo;
    int tamanho;
    unsigned char marcas = 0;
};

// The item table (RxMemoryData and its working copy RxMemoryDataAux) and the
// cost-distribution table (RxMDistribuicaoCusto and its copy).
std::span<const CampoXml> CamposItens();
std::span<const CampoXml> CamposDistribuicao();

// Adds the fields of `campos` that belong to the family and generation to
// `tabela` and opens it; `copia` leaves out the fields the working copy does
// not hold.
void DefineCampos(db::MemDataset& tabela, std::span<const CampoXml> campos, const FamiliaDePara& familia,
                  bool geracaoAtual, bool copia = false);

// The display mask of `campo`, when the dataset has it.
void Formata(db::DataSet& ds, const char* campo, const char* mascara);
// The item table's numbers by their kinds, PIS and COFINS rates by the generation's (four places or two).
void TiposItens(db::DataSet& ds, ui::ValueKind pisCofins);

// The item grid's bands, in the order the columns number them.
std::span<const char* const> BandasItens();
// The family's item-grid columns, in order.
std::vector<ui::ColumnSpec> ColunasItens(const FamiliaDePara& familia);
// Whether the column belongs to NF-e 4.00 / CT-e 3.00 only: the ICMS ST band,
// the remittance note, the boxes per piece and the base reduction.
bool SoGeracaoAtual(const ui::ColumnSpec& coluna);

// The payable titles', the cost distribution's and the referenced documents' grids.
std::vector<ui::ColumnSpec> ColunasTitulos(const FamiliaDePara& familia);
std::span<const ui::ColumnSpec> ColunasDistribuicao();
std::vector<ui::ColumnSpec> ColunasDocumentos(const FamiliaDePara& familia);

// A read-only grid over `fonte` whose columns are named after it and their fields.
ui::DataGrid* GradeLeitura(QWidget* pai, const char* nome, db::DataSource* fonte,
                           std::span<const ui::ColumnSpec> colunas);
// A label of the header panels, named `nome`.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto = {});

} // namespace zelta::deparaxml
