// The shared memory tables and grids of the XML mapping windows.
#include "incoming/xmlimport/GradesDeParaXml.h"

#include "frame/U_DataModule_Library.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/NumberText.h"

#include <QLabel>
#include <algorithm>

namespace zelta::deparaxml {

// Describes the memory tables and grids of the XML mapping windows as constant arrays, and turns
// them into fields and columns for one window. A FamiliaDePara value carries the differences
// between the two families, and the marks on a field say for which generation, family or copy it
// exists. DefineCampos filters the fields and opens the table; the Colunas functions return
// adjusted copies of the columns, which GradeLeitura can put on a grid. ColunasItens filters by
// family only, so the caller still has to ask SoGeracaoAtual which columns an earlier generation
// must not show. Fields and columns are matched by name, so a renamed field must change in every
// array and comparison here.
const FamiliaDePara kFamiliaNova{.larguraFator = 60,
                                 .legendaAlmox = "Almox",
                                 .colunaReducaoIcms = true,
                                 .formatoStDescricao = false,
                                 .observacaoTitulo = true,
                                 .larguraChaveAcesso = 320,
                                 .tipoDocumento = true,
                                 .copiaDescricao40 = false,
                                 .idsRegrasImposto = true};
// Both families are const at namespace scope, which would make them private to this file; the
// extern declarations in the included header are what let other files link to them.
const FamiliaDePara kFamiliaAnterior{.larguraFator = 55,
                                     .legendaAlmox = "Almox.",
                                     .colunaReducaoIcms = false,
                                     .formatoStDescricao = true,
                                     .observacaoTitulo = false,
                                     .larguraChaveAcesso = 300,
                                     .tipoDocumento = false,
                                     .copiaDescricao40 = true,
                                     .idsRegrasImposto = false};

namespace {

using db::FieldType;
constexpr FieldType S = FieldType::String, F = FieldType::Float, I = FieldType::Integer;
// The marks are bits and can be joined: G3 | Fora is 1 | 2 = 3, a field that exists for the
// current generation only and, even then, not in the working copy.
constexpr unsigned char G3 = CampoXml::SoGeracaoAtual, Fora = CampoXml::ForaDaCopia, Regra = CampoXml::RegraImposto;

// The third value is the size of a text field and 0 for numbers; a missing fourth value means no
// mark, so the field is in every variant. ReducaoIcms is unmarked although its grid column depends
// on family and generation: the value can be stored where it is not shown. AgruparMaterial and
// NotaRemessa are the two fields the working copy lacks, so code moving rows into it must not
// expect them there.
const CampoXml kItens[] = {
    {"ProdutoDe", S, 20}, {"ProdutoPara", S, 20}, {"ProdutoDescricao", S, 40}, {"ProdutoQtde", F, 0},
    {"ProdutoUnitario", F, 0}, {"ProdutoValor", F, 0}, {"CfopDe", S, 20}, {"AgruparMaterial", S, 20, Fora},
    {"CfopPara", S, 20}, {"IcmsDe", S, 20}, {"IcmsPara", S, 20}, {"IpiDe", S, 20}, {"IpiPara", S, 20},
    {"CofinsDe", S, 20}, {"CofinsPara", S, 20}, {"AliquotaIPI", F, 0}, {"AliquotaIcms", F, 0}, {"ReducaoIcms", F, 0},
    {"AliquotaPis", F, 0}, {"AliquotaCofins", F, 0}, {"BaseCalculoIcms", F, 0}, {"BaseCalculoIcmsST", F, 0},
    {"AliquotaIcmsST", F, 0}, {"ValorIcmsST", F, 0}, {"BaseCalculoIPI", F, 0}, {"ValorIPI", F, 0},
    {"BaseCalculoPIS", F, 0}, {"BaseCalculoCofins", F, 0}, {"ValorPIS", F, 0}, {"ValorCofins", F, 0},
    {"DescontoItem", F, 0}, {"ValorFrete", F, 0}, {"DespesasAcessorias", F, 0}, {"ValorIcms", F, 0},
    {"UnidadeMedida", S, 20}, {"DescricaoProdutoPara", S, 60}, {"UnidadeMaterial", S, 20}, {"FatorConversao", F, 0},
    {"FatorConversaoLido", S, 40},
    {"QuantidadeConvertida", F, 0}, {"CodigoAlmoxarifado", F, 0}, {"AplicacaoDireta", I, 0}, {"id_item", I, 0},
    {"ProdutoValorLiquido", F, 0}, {"QuantidadeCompra", F, 0}, {"UnidadeEstoque", S, 20},
    {"NotaRemessa", I, 0, G3 | Fora}, {"SequencialNotaSaida", I, 0, G3}, {"QtdeCxPc", I, 0, G3},
    {"PctReducaoAliq", I, 0, G3}, {"id_parametro_imp_ent_ICMS", F, 0, Regra}, {"id_parametro_imp_ent_IPI", F, 0, Regra},
    {"id_parametro_imp_ent_PISCOFINS", F, 0, Regra}, {"FORMATO_ICMS_ST_RETIDO", F, 0, G3},
    {"ALIQUOTA_ICMS_ST_RETIDO", F, 0, G3}, {"BASE_CALCULO_ICMS_ST_RETIDO", F, 0, G3},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", F, 0, G3}, {"VALOR_ICMS_ST_RETIDO", F, 0, G3},
};
// No field is marked, so the table and its copy have the same layout. ProdutoPara,
// CodigoAlmoxarifado and id_item have no column in kColunasDistribuicao; they are held in the row
// without being shown.
const CampoXml kDistribuicao[] = {
    {"CodigoContaContabil", F, 0}, {"ContaContabil", S, 100}, {"CodigoObjetoCusto", S, 7}, {"ObjetoCusto", S, 19},
    {"Valor", F, 0}, {"ProdutoPara", S, 20}, {"CodigoAlmoxarifado", F, 0}, {"id_item", I, 0},
};

// A column's band number is an index into this array, so inserting or reordering a name means
// renumbering the `band` values in kColunasItens.
const char* const kBandas[] = {"Itens", "Material", "CFOP", "ICMS", "ICMS ST", "IPI", "PIS/COFINS"};
// The index of "ICMS ST" above; SoGeracaoAtual relies on it and must follow if that band moves.
constexpr int kBandaST = 4;
// Outside the ICMS ST band, the columns of NF-e 4.00 / CT-e 3.00 only.
const char* const kColunasGeracaoAtual[] = {"NotaRemessa", "QtdeCxPc", "ReducaoIcms"};

// clang-format off
const ui::ColumnSpec kColunasItens[] = {
    {.name = nullptr, .field = "ProdutoDe", .caption = "Código", .width = 70, .band = 0},
    {.name = nullptr, .field = "ProdutoDescricao", .caption = "Descrição", .width = 200, .band = 0},
    {.name = nullptr, .field = "ProdutoQtde", .caption = "Qtde", .width = 70, .band = 0},
    {.name = nullptr, .field = "ProdutoUnitario", .caption = "Unitário", .width = 80, .band = 0},
    {.name = nullptr, .field = "ProdutoValor", .caption = "Valor Bruto", .width = 85, .band = 0},
    {.name = nullptr, .field = "ProdutoValorLiquido", .caption = "Valor Líquido", .width = 85, .band = 0},
    {.name = nullptr, .field = "UnidadeMedida", .caption = "Und", .width = 40, .band = 0},
    {.name = nullptr, .field = "ProdutoPara", .caption = "Código", .width = 70, .band = 1, .button = true},
    {.name = nullptr, .field = "DescricaoProdutoPara", .caption = "Descrição", .width = 180, .band = 1},
    {.name = nullptr, .field = "NotaRemessa", .caption = "Nota Remessa", .width = 80, .band = 1, .button = true},
    {.name = nullptr, .field = "UnidadeMaterial", .caption = "Und", .width = 45, .band = 1, .button = true},
    {.name = nullptr, .field = "QtdeCxPc", .caption = "Qtde Cx/Pç", .width = 70, .band = 1},
    {.name = nullptr, .field = "QuantidadeCompra", .caption = "Qtde Compra", .width = 75, .band = 1},
    {.name = nullptr, .field = "FatorConversao", .caption = "Fator", .width = 60, .band = 1},
    {.name = nullptr, .field = "UnidadeEstoque", .caption = "Und Estoque", .width = 70, .band = 1},
    {.name = nullptr, .field = "QuantidadeConvertida", .caption = "Qtde Estoque", .width = 80, .band = 1},
    {.name = nullptr, .field = "AplicacaoDireta", .caption = "Ap.D", .width = 40, .band = 1},
    {.name = nullptr, .field = "CodigoAlmoxarifado", .caption = "Almox", .width = 55, .band = 1, .button = true},
    {.name = nullptr, .field = "AgruparMaterial", .caption = "Agrupar Qtde*", .width = 80, .band = 1},
    {.name = nullptr, .field = "CfopDe", .caption = "DE", .width = 50, .band = 2},
    {.name = nullptr, .field = "CfopPara", .caption = "PARA", .width = 55, .band = 2, .button = true},
    {.name = nullptr, .field = "IcmsDe", .caption = "DE", .width = 45, .band = 3},
    {.name = nullptr, .field = "IcmsPara", .caption = "PARA", .width = 50, .band = 3, .button = true},
    {.name = nullptr, .field = "AliquotaIcms", .caption = "Alíq.", .width = 50, .band = 3},
    {.name = nullptr, .field = "ReducaoIcms", .caption = "% Redução", .width = 65, .band = 3},
    {.name = nullptr, .field = "FORMATO_ICMS_ST_RETIDO", .caption = "Formato", .width = 90, .band = 4},
    {.name = nullptr, .field = "BASE_CALCULO_ICMS_ST_RETIDO", .caption = "Base Cálculo", .width = 80, .band = 4},
    {.name = nullptr, .field = "ALIQUOTA_ICMS_ST_RETIDO", .caption = "Alíq.", .width = 50, .band = 4},
    {.name = nullptr, .field = "VALOR_ICMS_ST_RETIDO", .caption = "Valor", .width = 70, .band = 4},
    {.name = nullptr, .field = "ALIQUOTA_RED_ICMS_ST_RETIDO", .caption = "Alíq Red.", .width = 60, .band = 4},
    {.name = nullptr, .field = "IpiDe", .caption = "DE", .width = 45, .band = 5},
    {.name = nullptr, .field = "IpiPara", .caption = "PARA", .width = 50, .band = 5, .button = true},
    {.name = nullptr, .field = "AliquotaIPI", .caption = "Alíq.", .width = 50, .band = 5},
    {.name = nullptr, .field = "CofinsDe", .caption = "DE", .width = 45, .band = 6},
    {.name = nullptr, .field = "CofinsPara", .caption = "PARA", .width = 50, .band = 6, .button = true},
    {.name = nullptr, .field = "AliquotaPis", .caption = "Alíq.PIS", .width = 55, .band = 6},
    {.name = nullptr, .field = "AliquotaCofins", .caption = "Alíq.COF", .width = 55, .band = 6},
};
// The values are positional: name, field, caption, width.
const ui::ColumnSpec kColunasTitulos[] = {
    {nullptr, "Fornecedor", "Fornecedor", 70},
    {nullptr, "RazaoSocial", "Razão Social", 180},
    {nullptr, "DataVencimento", "Data Vencimento", 95},
    {nullptr, "Valor", "Valor", 90},
    {nullptr, "AdiantamentoDescricao", "Observação", 90},
};
const ui::ColumnSpec kColunasDistribuicao[] = {
    {nullptr, "CodigoContaContabil", "Código", 60},
    {nullptr, "ContaContabil", "Conta Contábil", 150},
    {nullptr, "CodigoObjetoCusto", "Código", 60},
    {nullptr, "ObjetoCusto", "Objeto Custo", 120},
    {nullptr, "Valor", "Valor", 80},
};
// The 320 of the access key is only a placeholder width here, since ColunasDocumentos replaces it
// with the family's own.
const ui::ColumnSpec kColunasDocumentos[] = {
    {nullptr, "Mod", "Modelo", 50},
    {nullptr, "Nota", "Nota", 70},
    {nullptr, "DataEmissao", "Data Emissão", 85},
    {nullptr, "especie", "Espécie", 55},
    {nullptr, "serie", "Série", 45},
    {nullptr, "chaveacesso", "Chave Acesso", 320},
    {nullptr, "tipo_doc", "Tipo Doc.", 75},
};
// clang-format on

bool campo(const ui::ColumnSpec& c, const char* nome) { return qstrcmp(c.field, nome) == 0; }

} // namespace

// The span points at a static array, so it can be kept for as long as the program runs.
std::span<const CampoXml> CamposItens() { return kItens; }
std::span<const CampoXml> CamposDistribuicao() { return kDistribuicao; }

// Fields are added in array order and the table is opened last, once its layout is complete. From
// the 58 item fields, the new family's current generation gets all 58 and its working copy 56. The
// earlier family on an earlier generation loses 9 generation fields and 3 rule ids, leaving 46,
// and 45 in the copy, where AgruparMaterial goes too.
void DefineCampos(db::MemDataset& tabela, std::span<const CampoXml> campos, const FamiliaDePara& familia,
                  bool geracaoAtual, bool copia) {
    for (const CampoXml& c : campos) {
        // Each test can only leave a field out, so a field with several marks has to pass all of
        // them; NotaRemessa needs the current generation and a table that is not the copy.
        if ((c.marcas & CampoXml::SoGeracaoAtual) && !geracaoAtual) continue;
        if ((c.marcas & CampoXml::RegraImposto) && !familia.idsRegrasImposto) continue;
        if ((c.marcas & CampoXml::ForaDaCopia) && copia) continue;
        // The && conditions bind before the ?:, so 40 applies only to DescricaoProdutoPara in the
        // earlier family's copy. Its main table keeps 60, and so do both tables of the new family.
        const int tamanho =
            copia && familia.copiaDescricao40 && qstrcmp(c.nome, "DescricaoProdutoPara") == 0 ? 40 : c.tamanho;
        tabela.addField(QString::fromLatin1(c.nome), c.tipo, db::FieldKind::Data, tamanho);
    }
    tabela.open();
}

void Formata(db::DataSet& ds, const char* campo, const char* mascara) {
    // A field left out by DefineCampos is simply skipped, so a caller can apply one list of masks
    // to every variant, for example to VALOR_ICMS_ST_RETIDO, which earlier generations do not
    // have.
    if (db::Field* f = ds.findField(QString::fromLatin1(campo))) f->setDisplayFormat(QString::fromLatin1(mascara));
}

// The fields named here carry no mark in kItens, so they exist in every item table whatever the
// family, generation or copy. Marking one of them later would break that.
void TiposItens(db::DataSet& ds, ui::ValueKind pisCofins) {
    // The storeroom is a code, not an amount.
    ui::setValueKinds(ds, {{"AliquotaIcms", ui::ValueKind::Percent},
                           {"AliquotaIPI", ui::ValueKind::Percent},
                           {"AliquotaPis", pisCofins},
                           {"AliquotaCofins", pisCofins},
                           {"ProdutoQtde", ui::ValueKind::Quantity},
                           {"ProdutoUnitario", ui::ValueKind::UnitPrice},
                           {"ProdutoValor", ui::ValueKind::Money},
                           {"ProdutoValorLiquido", ui::ValueKind::Money},
                           {"QuantidadeConvertida", ui::ValueKind::Quantity},
                           {"QuantidadeCompra", ui::ValueKind::Quantity},
                           {"CodigoAlmoxarifado", ui::ValueKind::Id}});
}

std::span<const char* const> BandasItens() { return kBandas; }

// Returns 37 columns for the new family and 36 for the earlier one, which has no ReducaoIcms.
// Columns of the current generation are still among them.
std::vector<ui::ColumnSpec> ColunasItens(const FamiliaDePara& familia) {
    std::vector<ui::ColumnSpec> colunas;
    // Taken by value on purpose: width and caption are changed per family, and the shared array
    // must stay as it is for the other one.
    for (ui::ColumnSpec c : kColunasItens) {
        if (campo(c, "ReducaoIcms") && !familia.colunaReducaoIcms) continue;
        if (campo(c, "FatorConversao")) c.width = familia.larguraFator;
        if (campo(c, "CodigoAlmoxarifado")) c.caption = familia.legendaAlmox;
        if (campo(c, "FORMATO_ICMS_ST_RETIDO") && familia.formatoStDescricao) {
            c.caption = "Descrição";
            c.width = 120;
        }
        colunas.push_back(c);
    }
    // Done after the loop, because the swap works on positions in the finished list, which
    // dropping ReducaoIcms has shifted by one.
    if (familia.formatoStDescricao) {
        // The search result is used without a test against end(). That holds because the loop
        // drops no column but ReducaoIcms; a filter that removed the value column, or the one
        // after it, would need a check here.
        auto valor = std::find_if(colunas.begin(), colunas.end(),
                                  [](const ui::ColumnSpec& c) { return campo(c, "VALOR_ICMS_ST_RETIDO"); });
        // The band goes from Formato, Base, Alíq., Valor, Alíq Red. to the same list with the last
        // two exchanged. The two must stay neighbours in kColunasItens, or the value would trade
        // places with some other column.
        std::iter_swap(valor, valor + 1); // the reduced rate follows the value in the shared table
    }
    return colunas;
}

// The ST band is recognised by its number, so a column added to it counts at once; a
// current-generation column in another band must be added to kColunasGeracaoAtual. QtdeCxPc, in
// band 1, is found by name, while AliquotaIcms, in band 3, matches neither test. Eight of the new
// family's 37 columns match, leaving 29 for an earlier generation; the earlier family also comes
// to 29, from 36 less 7.
bool SoGeracaoAtual(const ui::ColumnSpec& coluna) {
    return coluna.band == kBandaST ||
           std::any_of(std::begin(kColunasGeracaoAtual), std::end(kColunasGeracaoAtual),
                       [&](const char* nome) { return campo(coluna, nome); });
}

std::vector<ui::ColumnSpec> ColunasTitulos(const FamiliaDePara& familia) {
    std::vector<ui::ColumnSpec> colunas;
    // Five columns with the advance note, four without it; the other four are the same in both
    // families.
    for (const ui::ColumnSpec& c : kColunasTitulos)
        if (familia.observacaoTitulo || !campo(c, "AdiantamentoDescricao")) colunas.push_back(c);
    return colunas;
}

std::span<const ui::ColumnSpec> ColunasDistribuicao() { return kColunasDistribuicao; }

// Gives seven columns with a 320-wide key for the new family, and six with a 300-wide key for the
// earlier one.
std::vector<ui::ColumnSpec> ColunasDocumentos(const FamiliaDePara& familia) {
    std::vector<ui::ColumnSpec> colunas;
    for (ui::ColumnSpec c : kColunasDocumentos) {
        if (campo(c, "tipo_doc") && !familia.tipoDocumento) continue;
        if (campo(c, "chaveacesso")) c.width = familia.larguraChaveAcesso;
        colunas.push_back(c);
    }
    return colunas;
}

// `nome` serves twice, as the grid's own name and as the base for its columns' names, so two grids
// in one window need different names. The vector returned by ColunasTitulos or ColunasDocumentos
// can be passed directly, since a temporary lives until the call has ended.
ui::DataGrid* GradeLeitura(QWidget* pai, const char* nome, db::DataSource* fonte,
                           std::span<const ui::ColumnSpec> colunas) {
    auto* g = new ui::DataGrid(QString::fromLatin1(nome), pai);
    g->setReadOnly(true);
    g->setStyles(EstiloGrade());
    g->setDataSource(fonte);
    g->addColumns(colunas, QString::fromLatin1(nome));
    return g;
}

// Qt deletes the label together with `pai`; with a null parent the caller would own it. The object
// name lets the window find the label again and set its text later, which is why `texto` may be
// left empty.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace zelta::deparaxml
