// The item form of the earlier incoming invoice: the record editor the items
// tab opens on its current row, with the operations the tab calls.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "frame/Indisponivel.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelta {

// A QPointer turns null by itself when the form is destroyed, so code that reaches the form
// through it has to test it first.
QPointer<TF_Nota_Entrada_Detalhe_Item> F_Nota_Entrada_Detalhe_Item;

namespace {

using Item = TF_Nota_Entrada_Detalhe_Item;
using enum ui::ControlKind;
using ui::member;

// A line of a grid the form lays out itself: its caption, then the rows'
// controls, one a column.
void linhaGrade(QGridLayout* grade, int linha, const char* rotulo, std::span<const ui::FieldRow> linhas,
                db::DataSource* fonte, QWidget* pai) {
    // The caption takes column 0 and the controls follow from column 1, so the three controls of
    // kTipoImposto stand in columns 1, 2 and 3. MontaTela relies on this when it gives the stretch
    // to column 3, where the description is.
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
    int coluna = 1;
    for (const ui::FieldRow& r : linhas) grade->addWidget(ui::makeField(r, fonte, pai), linha, coluna++);
}

// The tax pages show three rows of edits before they scroll.
constexpr int kAlturaPaginaImposto = 110;

// A page whose content scrolls when the window is smaller than it, so that
// the window keeps the sizes it is given.
QWidget* rolavel(QWidget* pagina, int alturaMinima = 0) {
    // Puts a scroll area on the page and returns the widget inside it. The caller must build its
    // layout on the returned widget: the page itself already receives a layout here, and a Qt
    // widget holds just one.
    auto* area = new QScrollArea(pagina);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Its content's height asks for no room: the window's layout decides.
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // As the size hint is ignored, this minimum is what keeps the area from being squeezed flat.
    // The tax pages ask for kAlturaPaginaImposto; pages called without a height may shrink down to
    // nothing and are left to the window's layout.
    area->setMinimumHeight(alturaMinima);
    auto* dentro = new QWidget(area);
    area->setWidget(dentro);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area, 1);
    return dentro;
}

// The item form's grids: captions, edits at least 110 wide, beside them the
// switch or search of the line, the room below left empty.
struct TabelaItem {
    QGridLayout* grade;
    // The controls made, in the order of the table's rows. MontaTela picks some of them by
    // position, so a row inserted in the middle of such a table shifts what it picks.
    QList<QWidget*> made;
    QGridLayout* layout() const { return grade; }
};
TabelaItem tabelaItem(QWidget* pai, db::DataSource* fonte, std::span<const ui::FieldRow> linhas) {
    ui::FieldGrid g(pai, fonte);
    QList<QWidget*> feitos = g.minimumEditWidth(110).add(linhas);
    g.stretchBelow();
    return {g.layout(), feitos};
}

// A page of a page control, kept by the form's member.
struct Pagina {
    // Says which member of the form receives the page, as a pointer to member, so one constant
    // table can serve a form that does not exist yet when the table is built.
    ui::TabSheet* Item::*membro;
    const char* nome;
    const char* titulo; // UTF-8
};

void adicionaPaginas(Item& janela, ui::PageControl* controle, std::span<const Pagina> paginas) {
    // Pages are added in the table's order, which is the order of the tabs. The titles go through
    // fromUtf8 because they carry accents, as in "Previdência"; the object names are plain
    // letters.
    for (const Pagina& p : paginas)
        janela.*p.membro = controle->addPage(QString::fromLatin1(p.nome), QString::fromUtf8(p.titulo));
}

// --- The form's controls, by area, in the Tab key's order ------------------------------

// The code panels in one row: the product, the remittance note (only for
// categories that record returned remittances), the supplier's code and the
// direct application; posicionaPaineisCodigo puts them in order.
const ui::FieldRow kCodigoProduto[] = {
    {.name = "", .caption = "Código Produto", .kind = Label},
    {.name = "DBEdit1",
     .field = "CODIGO_MATERIAL",
     .width = 110,
     .widthRule = ui::WidthRule::Minimum,
     .into = member<&Item::DBEdit1>},
    {.name = "b_fornecedor", .kind = Button, .into = member<&Item::b_fornecedor>},
};
// Edit1 is bound to no field and is read-only, so what it shows has to be put there by the form's
// code and is not saved with the item.
const ui::FieldRow kFabricante[] = {
    {.name = "", .caption = "Código Fabricante", .kind = Label},
    {.name = "Edit1",
     .kind = LineEdit,
     .width = 110,
     .widthRule = ui::WidthRule::Minimum,
     .readOnly = ui::ReadOnlyRule::Always,
     .into = member<&Item::Edit1>},
};
// The remittance note the item returns.
const ui::FieldRow kNotaRemessa[] = {
    {.name = "", .caption = "Nota Remessa", .kind = Label},
    {.name = "edtNotaRemessa", .field = "NOTA_REMESSA", .into = member<&Item::edtNotaRemessa>},
    {.name = "btnNotaRemessa", .kind = Button, .into = member<&Item::btnNotaRemessa>},
};
// A check box instead of a labelled edit: its caption is part of the control, so this panel has no
// separate caption row.
const ui::FieldRow kAplicacaoDireta[] = {
    {.name = "cbTipoAplicacao",
     .field = "APLICACAO_DIRETA",
     .caption = "Aplicação Direta",
     .kind = Check,
     .into = member<&Item::cbTipoAplicacao>},
};
// Each panel as wide as its controls, so the row keeps its free room at the end.
const struct {
    // MontaTela creates one frame for each entry and stores it through membro. The spans point at
    // the constant tables above, which live as long as the program, so holding them here copies
    // nothing.
    QFrame* Item::*membro;
    const char* nome;
    std::span<const ui::FieldRow> linhas;
} kPaineisCodigo[] = {
    {&Item::pnlCodigoProduto, "pnlCodigoProduto", kCodigoProduto},
    {&Item::pnlFabricante, "pnlFabricante", kFabricante},
    {&Item::pnlNotaSaida, "pnlNotaSaida", kNotaRemessa},
    {&Item::pnlAplicacaoDireta, "pnlAplicacaoDireta", kAplicacaoDireta},
};

// Each code with its search, and the description beside it; then the details of a service.
const ui::FieldRow kCodigos[] = {
    {.name = "DBEdit11", .field = "CODIGO_ALMOXARIFADO", .label = "Almoxarifado", .into = member<&Item::DBEdit11>},
    {.name = "b_almoxarifado", .kind = Button, .into = member<&Item::b_almoxarifado>, .beside = true},
    {.name = "DBEdit18", .field = "CODIGO_NATUREZA_OPERACAO", .label = "CFOP", .into = member<&Item::DBEdit18>},
    {.name = "b_cfop", .kind = Button, .into = member<&Item::b_cfop>, .beside = true},
    {.name = "LabelNatureza", .kind = Label, .into = member<&Item::LabelNatureza>, .beside = true},
    {.name = "DBEdit20",
     .field = "CODIGO_SITUACAO_TRIBUTARIA",
     .label = "Sit. Tributária ICMS",
     .into = member<&Item::DBEdit20>},
    {.name = "b_STributaria", .kind = Button, .into = member<&Item::b_STributaria>, .beside = true},
    {.name = "TxtSituacaoTributaria",
     .field = "DESCRICAO_SITUACAO_TRIBUTARIA",
     .kind = Text,
     .into = member<&Item::TxtSituacaoTributaria>,
     .beside = true},
    {.name = "DBEdit38", .field = "SITUACAO_TRIBUTARIA_IPI", .label = "Sit. Trib. IPI", .into = member<&Item::DBEdit38>},
    {.name = "SpeedButton11", .kind = Button, .into = member<&Item::SpeedButton11>, .beside = true},
};
// The memo is kept out of kCodigos because it does not follow the one-row pattern: MontaTela makes
// it on its own and lets it span two columns under the codes.
const ui::FieldRow kDetalhes = {
    .name = "DBMemo1", .field = "DETALHES", .kind = Memo, .into = member<&Item::DBMemo1>, .maxHeight = 48};

// The purchase unit is one of the units the material converts into; the list shows their names.
const ui::FieldRow kValores[] = {
    {.name = "DBLookupComboBox1",
     .field = "CODIGO_UNIDADE_MEDIDA",
     .label = "Unidade",
     .kind = Lookup,
     .into = member<&Item::DBLookupComboBox1>},
    {.name = "DBEdit19",
     .field = "QUANTIDADE_CAIXA",
     .label = "Quantidade Caixas / Peças",
     .into = member<&Item::DBEdit19>,
     .labelInto = member<&Item::LabelCaixas>},
    {.name = "DBEdit13", .field = "QUANTIDADE_CONVERSAO", .label = "Quantidade Compra", .into = member<&Item::DBEdit13>},
    {.name = "DBTxtQdtEstoque",
     .field = "QUANTIDADE_UND",
     .label = "Quantidade Estoque",
     .into = member<&Item::DBTxtQdtEstoque>},
    {.name = "DBEdit3", .field = "VALOR_UNITARIO_ITEM", .label = "Valor Unitário", .into = member<&Item::DBEdit3>},
    {.name = "DBEdit12", .field = "PERCENTUAL_DESCONTO_ITEM", .label = "% Desconto", .into = member<&Item::DBEdit12>},
    {.name = "DBEdit17", .field = "VALOR_DESCONTO_ITEM", .label = "Valor Desconto", .into = member<&Item::DBEdit17>},
    {.name = "DBEdit14", .field = "VALOR_TOTAL", .label = "Valor Total", .into = member<&Item::DBEdit14>},
    {.name = "DBEdit15", .field = "VALOR_IPI", .label = "Valor IPI", .into = member<&Item::DBEdit15>},
    {.name = "DBEdit46", .field = "VALOR_FRETE", .label = "Valor Frete", .into = member<&Item::DBEdit46>},
};

// The costs' values, a caption and its edit a line (the captions are the
// members the rules hide with their edits), and the costs module's note.
const ui::FieldRow kCustos[] = {
    {.name = "", .caption = "Custo Médio Unitário", .kind = Label, .into = member<&Item::LabelCustoMedio>},
    {.name = "DBEdit10",
     .field = "VALOR_UNITARIO",
     .readOnly = ui::ReadOnlyRule::Always,
     .into = member<&Item::DBEdit10>},
    {.name = "", .caption = "Outras Despesas", .kind = Label, .into = member<&Item::LabelOutrasDespesas>},
    {.name = "DBEdit9", .field = "VALOR_ACRESCIMO", .into = member<&Item::DBEdit9>},
};
const ui::FieldRow kUsoCustos = {
    .name = "", .caption = "(Para uso exclusivo do módulo de custos)", .kind = Label, .into = member<&Item::LabelUsoCustos>};
// Three boxes a line under the costs' values.
const ui::FieldRow kCreditos[] = {
    {.name = "chkCreditaICMS", .field = "CREDITA_ICMS", .caption = "ICMS (-)", .kind = Check},
    {.name = "chkCreditaIPI", .field = "CREDITA_IPI", .caption = "IPI (-)", .kind = Check},
    {.name = "chkCreditaPIS", .field = "CREDITA_PIS", .caption = "PIS (-)", .kind = Check},
    {.name = "chkCreditaCOFINS", .field = "CREDITA_COFINS", .caption = "COFINS (-)", .kind = Check},
    {.name = "chkCreditaICMSST", .field = "CREDITA_ICMS_ST", .caption = "ICMS ST (+)", .kind = Check},
    {.name = "chkCreditaDIF", .field = "CREDITA_DIFERENCIAL_ALIQUOTA", .caption = "DIF (+)", .kind = Check},
};

// The taxation pages; DIFAL and the pension come after the IVA page, which
// only a Paraguayan company shows.
const Pagina kPaginasTributacao[] = {
    {&Item::tsICMS, "tsICMS", "ICMS"},
    {&Item::tsICMSST, "tsICMSST", "ICMS ST"},
    {&Item::tsIPI, "tsIPI", "IPI"},
    {&Item::tsPISCOFINS, "tsPISCOFINS", "PIS/COFINS"},
    {&Item::tsISS, "tsISS", "ISS"},
    {&Item::tsIVA, "tsIVA", "IVA"},
    {&Item::tsDIFAL, "tsDIFAL", "DIFAL"},
    {&Item::TabPrevidencia, "TabPrevidencia", "Previdência"},
};

// The pair the taxes' recalculation writes; BASE_ICMS and VALOR_ICMS are the books' own.
const ui::FieldRow kIcms[] = {
    {.name = "DBEditBaseIcms", .field = "BASE_CALCULO_ICMS", .label = "Base ICMS", .into = member<&Item::DBEditBaseIcms>},
    {.name = "chkLiberaBase",
     .field = "TRIBUTACAO_ALTERADA_MANUAL",
     .caption = "Alterar o valor da base de cálculo",
     .kind = Check,
     .into = member<&Item::chkLiberaBase>,
     .beside = true},
    {.name = "DBEdit4", .field = "ICMS", .label = "Alíquota ICMS", .into = member<&Item::DBEdit4>},
    {.name = "DBEdit16", .field = "REDUCAO_ICMS", .label = "Redução ICMS", .into = member<&Item::DBEdit16>},
    {.name = "DBEditIcms", .field = "VALOR_ICMS_NFE", .label = "Valor ICMS", .into = member<&Item::DBEditIcms>},
    {.name = "chkLiberadoICMS",
     .field = "LIBERADO_VALOR_ICMS_NFE1",
     .caption = "Alterar o valor do imposto",
     .kind = Check,
     .into = member<&Item::chkLiberadoICMS>,
     .beside = true},
    {.name = "edtIcmsDiferido", .field = "ICMS_DIFERIDO", .label = "% ICMS Diferido", .into = member<&Item::edtIcmsDiferido>},
    {.name = "Edt_ValorIcmsDestacadoNfe",
     .field = "VALOR_ICMS_DESTACADO_NFE",
     .label = "ICMS Destacado Nota",
     .into = member<&Item::Edt_ValorIcmsDestacadoNfe>},
};
// What the books' observation prints of the ICMS.
const ui::FieldRow kImprimeObsLivros = {.name = "dbCheckImprimeObsLivros",
                                        .field = "IMPRIME_OBS_LIVROS",
                                        .caption = "Imprime na OBS. dos Livros",
                                        .kind = Check,
                                        .into = member<&Item::dbCheckImprimeObsLivros>};
// The CST line of the books' observation, laid out by linhaGrade since it has three controls
// beside one caption. The text field shows the description of the code typed in edtObsCst.
const ui::FieldRow kCstObservacao[] = {
    {.name = "edtObsCst", .field = "IMPRIME_OBS_CST_ICMS_NOTA", .into = member<&Item::edtObsCst>},
    {.name = "b_cst_obs", .kind = Button, .into = member<&Item::b_cst_obs>},
    {.name = "lblDescCstObs", .field = "DESC_CST_OBS_ICMS", .kind = Text, .into = member<&Item::lblDescCstObs>},
};
// None of these edits has a member of its own; the form reaches them through EditsObsLivros, after
// edtObsCst. MontaTela casts each control made from this table to ui::DBEdit, so a row of another
// kind must not be added here.
const ui::FieldRow kObservacao[] = {
    {.name = "edtObsAliquota", .field = "IMPRIME_OBS_ALIQUOTA_ICMS", .label = "Alíquota"},
    {.name = "edtObsReducao", .field = "IMPRIME_OBS_ALIQUOTA_REDUCAO", .label = "Alíquota Reduzida"},
    {.name = "edtObsBase", .field = "IMPRIME_OBS_BASE_CALCULO_ICMS", .label = "Base Cálculo"},
    {.name = "edtObsValor", .field = "IMPRIME_OBS_VALOR_ICMS", .label = "Valor ICMS"},
};
// The ST the item's situation credits, or the ST withheld before without credit.
const ui::FieldRow kStCredito[] = {
    {.name = "DBEditBaseSt", .field = "BASE_CALCULO_ICMS_ST", .label = "Base ICMS ST"},
    {.name = "DBEditAliquotaSt", .field = "ALIQUOTA_ICMS_ST", .label = "Alíquota ICMS ST"},
    {.name = "DBEditReducaoSt", .field = "ALIQUOTA_REDUCAO_ICMS_ST", .label = "% Redução ST"},
    {.name = "DBEditValorSt", .field = "VALOR_ICMS_ST", .label = "Valor ICMS ST"},
};
// The format list must stay the first row. MontaTela drops exactly one control from the front and
// casts the remaining four to ui::DBEdit, so moving the list, or adding another row that is no
// edit, would make that cast wrong.
const ui::FieldRow kStRetido[] = {
    {.name = "DBLCBFormatoICMSST",
     .field = "FORMATO_ICMS_ST_RETIDO",
     .label = "Formato ST Retido",
     .kind = Combo,
     .into = member<&Item::DBLCBFormatoICMSST>,
     .hint = "1 - ICMS ST Retido Anteriormente; 2 - ICMS ST Apurado no Momento da Entrada no Estabelecimento"},
    {.name = "DBEditBaseStRetido", .field = "BASE_CALCULO_ICMS_ST_RETIDO", .label = "Base ST Retido"},
    {.name = "DBEditAliquotaStRetido", .field = "ALIQUOTA_ICMS_ST_RETIDO", .label = "Alíquota ST Retido"},
    {.name = "DBEditReducaoStRetido", .field = "ALIQUOTA_RED_ICMS_ST_RETIDO", .label = "% Redução ST Retido"},
    {.name = "DbEdtValorSAproveitamentoICMSST", .field = "VALOR_ICMS_ST_RETIDO", .label = "Valor ST Retido"},
};
// The value edited here is VALOR_IPI_NFE. It is a different column from VALOR_IPI, which DBEdit15
// edits among the item's values, so the two must not be taken for one another when a calculation
// is changed.
const ui::FieldRow kIpi[] = {
    {.name = "DBEdit47", .field = "BASE_CALCULO_IPI", .label = "Base IPI", .into = member<&Item::DBEdit47>},
    {.name = "DBEdit5", .field = "IPI", .label = "Alíquota IPI", .into = member<&Item::DBEdit5>},
    {.name = "DBEditValorIpi", .field = "VALOR_IPI_NFE", .label = "Valor IPI", .into = member<&Item::DBEditValorIpi>},
    {.name = "chkLiberadoIPI",
     .field = "LIBERADO_VALOR_IPI_NFE1",
     .caption = "Alterar o valor do imposto",
     .kind = Check,
     .into = member<&Item::chkLiberadoIPI>,
     .beside = true},
};
// One edit holds the situation for both taxes, in the column SITUACAO_TRIBUTARIA_PIS, while base,
// rate and value are separate for each tax. The boxes beside the two values are separate too, so
// the PIS and the COFINS amounts are released one by one.
const ui::FieldRow kPisCofins[] = {
    {.name = "DBEdit51",
     .field = "SITUACAO_TRIBUTARIA_PIS",
     .label = "Sit. Trib. PIS/COFINS",
     .into = member<&Item::DBEdit51>},
    {.name = "b_sit_pis_cofins", .kind = Button, .into = member<&Item::b_sit_pis_cofins>, .beside = true},
    {.name = "DBEdit52", .field = "BASE_CALCULO_PIS", .label = "Base PIS", .into = member<&Item::DBEdit52>},
    {.name = "DBEdit53", .field = "ALIQUOTA_PERCENTUAL_PIS", .label = "Alíquota PIS", .into = member<&Item::DBEdit53>},
    {.name = "DBEdit54",
     .field = "ALIQUOTA_PERCENTUAL_COFINS",
     .label = "Alíquota COFINS",
     .into = member<&Item::DBEdit54>},
    {.name = "Edt_BaseCalculoCofins",
     .field = "BASE_CALCULO_COFINS",
     .label = "Base COFINS",
     .into = member<&Item::Edt_BaseCalculoCofins>},
    {.name = "DBEdit49", .field = "CODIGO_BASE_CREDITO", .label = "Base Crédito", .into = member<&Item::DBEdit49>},
    {.name = "b_base_credito", .kind = Button, .into = member<&Item::b_base_credito>, .beside = true},
    {.name = "lblBaseCredito", .field = "DESCRICAO_BASE_CREDITO", .kind = Text, .into = member<&Item::lblBaseCredito>},
    {.name = "DBEdit50", .field = "CODIGO_TIPO_CREDITO", .label = "Tipo Crédito", .into = member<&Item::DBEdit50>},
    {.name = "b_tipo_credito", .kind = Button, .into = member<&Item::b_tipo_credito>, .beside = true},
    {.name = "lblTipoCredito", .field = "DESCRICAO_TIPO_CREDITO", .kind = Text, .into = member<&Item::lblTipoCredito>},
    {.name = "DBEditValorPis", .field = "VALOR_PIS_NFE", .label = "Valor PIS", .into = member<&Item::DBEditValorPis>},
    {.name = "chkLiberadoPIS",
     .field = "LIBERADO_VALOR_PIS_NFE1",
     .caption = "Alterar o valor do imposto",
     .kind = Check,
     .into = member<&Item::chkLiberadoPIS>,
     .beside = true},
    {.name = "DBEditValorCofins",
     .field = "VALOR_COFINS_NFE",
     .label = "Valor COFINS",
     .into = member<&Item::DBEditValorCofins>},
    {.name = "chkLiberadoCOFINS",
     .field = "LIBERADO_VALOR_COFINS_NFE1",
     .caption = "Alterar o valor do imposto",
     .kind = Check,
     .into = member<&Item::chkLiberadoCOFINS>,
     .beside = true},
};
// The ISS value is VALOR_ISS, without the _NFE ending that the value columns of the ICMS, IPI, PIS
// and COFINS pages have; its release box follows the same pattern, LIBERADO_VALOR_ISS1.
const ui::FieldRow kIss[] = {
    {.name = "DBEdit58", .field = "BASE_CALCULO_ISS", .label = "Base ISS", .into = member<&Item::DBEdit58>},
    {.name = "DBEdit59", .field = "ALIQUOTA_ISS", .label = "Alíquota ISS", .into = member<&Item::DBEdit59>},
    {.name = "DBEditValorIss", .field = "VALOR_ISS", .label = "Valor ISS", .into = member<&Item::DBEditValorIss>},
    {.name = "chkLiberadoISS",
     .field = "LIBERADO_VALOR_ISS1",
     .caption = "Alterar o valor do imposto",
     .kind = Check,
     .into = member<&Item::chkLiberadoISS>,
     .beside = true},
};
// The rate difference of an interstate purchase.
const ui::FieldRow kDifal[] = {
    {.name = "Edt_AliquotaEstadoOrigem",
     .field = "ALIQUOTA_ESTADO_ORIGEM",
     .label = "Alíquota Estado Origem",
     .into = member<&Item::Edt_AliquotaEstadoOrigem>},
    {.name = "Edt_AliquotaIcmsInterno",
     .field = "ALIQUOTA_ICMS_INTERNO",
     .label = "Alíquota ICMS Interno",
     .into = member<&Item::DBEdit37>},
    {.name = "Edt_DiferencialAliquota",
     .field = "DIFERENCIAL_ALIQUOTA",
     .label = "Diferencial de Alíquota",
     .into = member<&Item::Edt_DiferencialAliquota>},
    {.name = "Edt_BaseDiferencialAliquota",
     .field = "BASE_DIFERENCIAL_ALIQUOTA",
     .label = "Base Diferencial",
     .into = member<&Item::Edt_BaseDiferencialAliquota>},
    {.name = "CKLIBERABASEDIF",
     .field = "LIBERA_BASE_DIF_ALIQUOTA",
     .caption = "Alterar a base",
     .kind = Check,
     .into = member<&Item::CKLIBERABASEDIF>,
     .beside = true},
    {.name = "Edt_ValorDiferencialAliquota",
     .field = "VALOR_DIFERENCIAL_ALIQUOTA",
     .label = "Valor Diferencial",
     .into = member<&Item::Edt_ValorDiferencialAliquota>},
    // The destination state's share of the difference.
    {.name = "edtDifalAliquotaDestino",
     .field = "DIFAL_ALIQUOTA_ICMS_DESTINO",
     .label = "Alíquota UF Término",
     .into = member<&Item::edtDifalAliquotaDestino>},
    {.name = "btnCalculoDifal",
     .caption = "Calcular",
     .kind = Button,
     .into = member<&Item::btnCalculoDifal>,
     .beside = true},
    {.name = "edtDifalAliquotaInterestadual", .field = "DIFAL_ALIQUOTA_INTERESTADUAL", .label = "Alíquota Interestadual"},
    {.name = "edtDifalPercentualPartilha", .field = "DIFAL_PERCENTUAL_PARTILHA", .label = "% Partilha UF Término"},
    {.name = "edtDifalReducaoDestino", .field = "DIFAL_ALIQUOTA_REDUCAO_DESTINO", .label = "% Redução UF Término"},
    {.name = "edtDifalPercentualPobreza", .field = "DIFAL_PERCENTUAL_POBREZA", .label = "% Fundo Pobreza"},
    {.name = "edtDifalBaseDestino", .field = "DIFAL_BASE_ICMS_DESTINO", .label = "Base UF Término"},
    {.name = "edtDifalValorInicio", .field = "DIFAL_VALOR_ICMS_INICIO", .label = "ICMS UF Início"},
    {.name = "edtDifalValorDestino", .field = "DIFAL_VALOR_ICMS_DESTINO", .label = "ICMS UF Término"},
    {.name = "edtDifaValorCombatePobreza",
     .field = "DIFAL_VALOR_COMBATE_POBREZA",
     .label = "Fundo Pobreza",
     .into = member<&Item::edtDifaValorCombatePobreza>},
};
// The pages that are only their table, in the order they are built.
const struct {
    // The page is read through the form when the loop in MontaTela runs, so adicionaPaginas must
    // have created the pages by then. The ICMS, ICMS ST, IVA and pension pages are missing here
    // because they hold more than one plain table or need their controls afterwards.
    ui::TabSheet* Item::*pagina;
    std::span<const ui::FieldRow> linhas;
} kPaginasImposto[] = {
    {&Item::tsIPI, kIpi},
    {&Item::tsPISCOFINS, kPisCofins},
    {&Item::tsISS, kIss},
    {&Item::tsDIFAL, kDifal},
};
// The IVA's situation, article, box, base, rate and value; the four after
// the situation are what the IVA's rules open.
const ui::FieldRow kIva[] = {
    {.name = "DBEditRubro", .field = "CODIGO_SITUACAO_TRIBUTARIA", .label = "Rubro", .into = member<&Item::DBEditRubro>},
    {.name = "B_Rubro", .kind = Button, .into = member<&Item::B_Rubro>, .beside = true},
    {.name = "DBEditIncisoIva", .field = "IVA_INCISO", .label = "Inciso"},
    {.name = "DBEditCasillaIva", .field = "IVA_CAIXA", .label = "Casilla"},
    {.name = "DBEditBaseIVA", .field = "BASE_CALCULO_ICMS", .label = "Base IVA", .into = member<&Item::DBEditBaseIVA>},
    {.name = "DBEditAliquotaIva", .field = "ICMS", .label = "Alíquota IVA"},
    {.name = "DBEditValorIva", .field = "VALOR_ICMS_NFE", .label = "Valor IVA"},
};
// Positions in kIva, counted from 0: 2 is the article, 3 the box, 5 the rate and 6 the value.
// Position 1 is the search button and 4 the base, which has its own member, DBEditBaseIVA. A row
// added to kIva before the last one means correcting these numbers.
constexpr int kEditsIva[] = {2, 3, 5, 6};
// Placed under the tax pages and not on one of them, so it stays in view whichever tax is open.
const ui::FieldRow kNaoConsideraDesconto = {.name = "cbNaoConsideraDesconto",
                                            .field = "NAO_CONSIDERA_DESCONTO",
                                            .caption = "Não Considerar Desconto nos Impostos",
                                            .kind = Check,
                                            .into = member<&Item::cbNaoConsideraDesconto>};

// The lower tabs, in the order shown. Their contents are built later by different routines:
// MontaDistribuicao and MontaLotes are called for their parts, while the asset and import tabs are
// filled in MontaTela itself.
const Pagina kPaginasInferiores[] = {
    {&Item::TabSheet2, "TabSheet2", "Distribuição Financeira"},
    {&Item::TabLoteValidade, "TabLoteValidade", "Lote Validade"},
    {&Item::TabSheet1, "TabSheet1", "Patrimônio"},
    {&Item::TS_Importacao, "TS_Importacao", "Importação"},
};

// The asset tab. A purchase numbers its new assets from the initial code; a
// revaluation names the asset.
const ui::FieldRow kCodigoBem[] = {
    {.name = "", .caption = "Código Bem Inicial", .kind = Label, .into = member<&Item::LabelBemInicial>},
    {.name = "DBEdit34", .field = "CODIGO_BEM_INICIAL", .into = member<&Item::DBEdit34>},
    {.name = "", .caption = "Código Bem", .kind = Label, .into = member<&Item::LabelCodigoBem>},
    {.name = "DBEdit29", .field = "CODIGO_BEM", .into = member<&Item::DBEdit29>},
    {.name = "SpeedButton8", .kind = Button, .into = member<&Item::SpeedButton8>},
    {.name = "", .caption = "Descrição", .kind = Label},
    {.name = "DBEdit21",
     .field = "DESCRICAO_BEM",
     .width = 220,
     .widthRule = ui::WidthRule::Minimum,
     .into = member<&Item::DBEdit21>,
     .fill = true},
    {.name = "", .caption = "Acumulada", .kind = Label, .into = member<&Item::LabelAcumulada>},
    {.name = "DBEdit32", .field = "VALOR_DEPRECIACAO_ACUMULADA", .into = member<&Item::DBEdit32>},
};
// The depreciation data are split over two of these pages: tsBemGeral receives the panel with the
// switch, useful life and rate beside the general data, and tsDepreciacao holds the base value
// alone.
const Pagina kPaginasPatrimonio[] = {
    {&Item::tsBemGeral, "tsBemGeral", "Dados Gerais"},
    {&Item::tsDepreciacao, "tsDepreciacao", "Depreciação"},
    {&Item::tsSeriePlaca, "tsSeriePlaca", "Série e Placa (Registro)"},
    {&Item::tsLocalizacao, "tsLocalizacao", "Localização"},
    {&Item::tsCIAP, "tsCIAP", "CIAP"},
};
// DBEditCategoriaBem has no member here. The constructor looks it up by this name inside
// pnlBemGeral and keeps it as DBEdit22, so the name and the panel must not change without changing
// that search.
const ui::FieldRow kBemGeral[] = {
    {.name = "DBEditCategoriaBem", .field = "ID_CATEGORIA_BEM", .label = "Categoria"},
    {.name = "DBTextCategoria", .field = "DESC_CATEGORIA", .kind = Text, .beside = true},
    {.name = "DBEditComplementoBem", .field = "COMPLEMENTO_BEM", .label = "Complemento"},
    {.name = "DBEditSerieBem", .field = "NUMERO_SERIE_BEM", .label = "Número de Série"},
};
// The first row has both a label, which stands in the caption column, and a caption, which is the
// text of the box itself; the other two are plain edits with a label.
const ui::FieldRow kDepreciacao[] = {
    {.name = "cbCalcularDepreciacao",
     .field = "CALCULAR_DEPRECIACAO",
     .label = "Depreciação",
     .caption = "Calcular Depreciação",
     .kind = Check},
    {.name = "DBEditVidaUtil", .field = "VIDA_UTIL_BEM", .label = "Vida Útil (meses)", .into = member<&Item::DBEditVidaUtil>},
    {.name = "DBEditTaxaDepreciacao",
     .field = "TAXA_DEPRECIACAO_BEM",
     .label = "Taxa Depreciação",
     .into = member<&Item::DBEditTaxaDepreciacao>},
};
// A table of one row, so that the page goes through the same layout routine as the others and its
// edit gets the same minimum width.
const ui::FieldRow kBaseDepreciacao[] = {
    {.name = "DBEditBaseDepreciacao", .field = "VALOR_BASE_DEPRECIACAO_BEM", .label = "Base Depreciação"}};
// The first two columns are not stored in ITEM_ENTRADA_BEM: SEQ is the row number the query gives
// and CODIGO_BEM is joined from the asset, so it is empty until the row has an ID_BEM. The serial
// and the plate are the unit's own data.
const ui::ColumnSpec kColunasSeries[] = {
    {"colSeq", "SEQ", "Seq", 50, true},
    {"colCodigoBem", "CODIGO_BEM", "Código Bem", 90, true},
    {"colSerie", "NUMERO_SERIE", "Número de Série", 160},
    {"colPlaca", "NUMERO_PLACA_REGISTRO", "Número Placa (Registro)", 140},
};
// The cost object and the person responsible for the asset as a whole. The split of the quantity
// over several cost objects is a separate list, in the grid under this panel.
const ui::FieldRow kLocalGeral[] = {
    {.name = "DBEdit23", .field = "CODIGO_OBJETO_CUSTO_BEM", .label = "Objeto Custo", .into = member<&Item::DBEdit23>},
    {.name = "b_objeto_custo_bem", .kind = Button, .into = member<&Item::b_objeto_custo_bem>, .beside = true},
    {.name = "DBEdit33", .field = "RESPONSAVEL_BEM", .label = "Responsável", .into = member<&Item::DBEdit33>},
    {.name = "SpeedButton6", .kind = Button, .into = member<&Item::SpeedButton6>, .beside = true},
};
// QUANTIDADE must stay the last column, because MontaTela puts the footer's sum on the last column
// added. The description is not typed: the query joins it, and a change of the cost object's code
// looks it up again.
const ui::ColumnSpec kColunasLocalizacao[] = {
    {"colLocalObjeto", "CODIGO_OBJETO_CUSTO", "Objeto Custo", 90},
    {"colLocalDescricao", "DESCRICAO", "Descrição", 220, true},
    {"colLocalQuantidade", "QUANTIDADE", "Quantidade", 90},
};
// The asset an item of one unit is added to.
const ui::FieldRow kAgregado[] = {{.name = "DBEditAgregado", .field = "CODIGO_AGREGADO", .label = "Bem Agregado"}};

// Pension contribution retained on the item (services): the switch, the
// REINF tax and service types, the principal and the additional retention.
const ui::FieldRow kPossuiContribuicao = {.name = "chkPossuiContribuicao",
                                          .field = "PREV_POSSUI_CONTRIBUICAO",
                                          .caption = "Possui Retenção da Contribuição Previdenciária",
                                          .kind = Check,
                                          .into = member<&Item::chkPossuiContribuicao>};
// The tax and the service kind, each with its search and description.
const ui::FieldRow kTipoImposto[] = {
    {.name = "edtTipoImposto",
     .field = "CODIGO_TIPO_IMPOSTO",
     .width = 80,
     .widthRule = ui::WidthRule::Minimum,
     .into = member<&Item::edtTipoImposto>},
    {.name = "btnTipoImposto", .kind = Button, .into = member<&Item::btnTipoImposto>},
    {.name = "lblDescricaoTipoImposto", .field = "DESCRICAO_TIPO_IMPOSTO", .kind = Text},
};
// Built like kTipoImposto, with an edit, a button and a text, so that the two lines share the
// grid's columns and stand aligned.
const ui::FieldRow kTipoServico[] = {
    {.name = "edtTipoServico",
     .field = "CODIGO_TIPO_SERVICO",
     .width = 80,
     .widthRule = ui::WidthRule::Minimum,
     .into = member<&Item::edtTipoServico>},
    {.name = "btnTipoServico", .kind = Button, .into = member<&Item::btnTipoServico>},
    {.name = "lblDescricaoTipoServico", .field = "DESCRICAO_TIPO_SERVICO", .kind = Text},
};
// The two kinds of retention on tabs of their own; the general total stays outside them, under the
// page control, and is seen from both.
const Pagina kPaginasPrevidencia[] = {
    {&Item::tsRetencaoPrincipal, "tsRetencaoPrincipal", "Retenção Principal"},
    {&Item::tsRetencaoAdicional, "tsRetencaoAdicional", "Retenção Adicional"},
};
// The base and its rate stand side by side on one line captioned "Base Retenção". edtPrincipalAliq
// also becomes the first entry of EditsAliquotasPrevidencia, ahead of the three special rates.
const ui::FieldRow kBasePrincipal[] = {
    {.name = "edtPrevBaseCalculo", .field = "PREV_BASE_CALCULO", .into = member<&Item::edtPrevBaseCalculo>},
    {.name = "edtPrincipalAliq", .field = "PREV_ALIQUOTA", .into = member<&Item::edtPrincipalAliq>},
};
// What processes keep back and the totals are worked out, never typed.
const ui::FieldRow kRetencaoPrincipal[] = {
    {.name = "edtPrincipalRetApurada",
     .field = "PREV_RETENCAO_PRINCIPAL",
     .label = "Retenção Apurada (+)",
     .into = member<&Item::edtPrincipalRetApurada>},
    {.name = "chkLiberaRetencaoPrincipal",
     .field = "LIBERA_RETENCAO_PRINCIPAL",
     .caption = "",
     .kind = Check,
     .into = member<&Item::chkLiberaRetencaoPrincipal>,
     .beside = true},
    {.name = "edtPrevSubcontratado",
     .field = "PREV_RETENCAO_SUBCONTRATADO",
     .label = "Ret. Subcontratados (-)",
     .into = member<&Item::edtPrevSubcontratado>},
    {.name = "edtPrevProcessoPrincipal",
     .field = "PREV_VALOR_PROCESSO_PRINCIPAL",
     .label = "Não Retidos por Processos (-)",
     .readOnly = ui::ReadOnlyRule::Always},
    {.name = "lblDetalhesProcessoPrincipal",
     .caption = "Detalhes",
     .kind = Button,
     .into = member<&Item::lblDetalhesProcessoPrincipal>,
     .beside = true},
    {.name = "edtPrevTotalPrincipal",
     .field = "PREV_TOTAL_PRINCIPAL",
     .label = "TOTAL   = ",
     .readOnly = ui::ReadOnlyRule::Always},
};
// The special-time retentions: each base with its rate.
const struct {
    const char* rotulo;
    // The base first, then its rate. MontaTela takes the first control as the base and the second
    // as the rate, and files them in two different lists, so swapping them would mix amounts with
    // percentages.
    ui::FieldRow linhas[2];
} kRetencoesEspeciais[] = {
    {"15 anos",
     {{.name = "edtPrevBase15", .field = "PREV_BASE_15_ANOS"},
      {.name = "edtPrevAliquota15", .field = "PREV_ALIQUOTA_15_ANOS"}}},
    {"20 anos",
     {{.name = "edtPrevBase20", .field = "PREV_BASE_20_ANOS"},
      {.name = "edtPrevAliquota20", .field = "PREV_ALIQUOTA_20_ANOS"}}},
    {"25 anos",
     {{.name = "edtPrevBase25", .field = "PREV_BASE_25_ANOS"},
      {.name = "edtPrevAliquota25", .field = "PREV_ALIQUOTA_25_ANOS"}}},
};
// Like the principal retention, but with no line for subcontractors. The empty caption of the
// release box is on purpose: it stands right beside the amount it belongs to.
const ui::FieldRow kRetencaoAdicional[] = {
    {.name = "edtAdicionalApurada",
     .field = "PREV_RETENCAO_ADICIONAL",
     .label = "Retenção Apurada (+)",
     .into = member<&Item::edtAdicionalApurada>},
    {.name = "chkLiberaRetencaoAdicional",
     .field = "LIBERA_RETENCAO_ADICIONAL",
     .caption = "",
     .kind = Check,
     .into = member<&Item::chkLiberaRetencaoAdicional>,
     .beside = true},
    {.name = "edtPrevProcessoAdicional",
     .field = "PREV_VALOR_PROCESSO_ADICIONAL",
     .label = "Não Retido por Processo (-)",
     .readOnly = ui::ReadOnlyRule::Always},
    {.name = "lblDetalhesProcessoAdicional",
     .caption = "Detalhes",
     .kind = Button,
     .into = member<&Item::lblDetalhesProcessoAdicional>,
     .beside = true},
    {.name = "edtPrevTotalAdicional",
     .field = "PREV_TOTAL_ADICIONAL",
     .label = "TOTAL    =",
     .readOnly = ui::ReadOnlyRule::Always},
};
// A read-only total: the field is shown here and written by the calculation, not by the user.
const ui::FieldRow kTotalRetencao[] = {
    {.name = "", .caption = "Total Retenção", .kind = Label},
    {.name = "edtPrevTotalGeral", .field = "PREV_TOTAL_GERAL", .readOnly = ui::ReadOnlyRule::Always},
};

// The import tab. Its choices take their items as each is made, so Tab walks
// each group's items before the next group.
const ui::FieldRow kTipoDocumentoImportacao = {.name = "cxDBRadioGroup2",
                                               .field = "TIPO_DI",
                                               .caption = "Tipo Documento Importação",
                                               .kind = Choice,
                                               .into = member<&Item::cxDBRadioGroup2>};
// The choices and the values they store are set in MontaTela. The stored value is one more than
// the position, so code that tests itemIndex and code that reads the column must not use the same
// numbers.
const ui::FieldRow kTipoIntermediador = {.name = "rgTipoIntermediador",
                                         .field = "IMPORT_TIPO_INTERMEDIADOR",
                                         .caption = "Intermediação",
                                         .kind = Choice,
                                         .into = member<&Item::rgTipoIntermediador>};
// The intermediary of an import on another's account or to order.
const ui::FieldRow kIntermediador[] = {
    {.name = "DBIntermediador", .field = "IMPORT_ID_ENTIDADE_INTER", .into = member<&Item::DBIntermediador>},
    {.name = "b_Intermediador", .kind = Button, .into = member<&Item::b_Intermediador>},
    {.name = "DBTxtIntermediador", .field = "NOME_INTERMEDIADOR", .kind = Text, .into = member<&Item::DBTxtIntermediador>},
};
// The transport way of the declaration, with the merchant-marine renewal
// surcharge (AFRMM) that only a sea transport pays.
const ui::FieldRow kViaTransporte = {.name = "rgViaTransporteIntermediador",
                                     .field = "TPVIA_TRANSPORTE_INTERMEDIARIO",
                                     .caption = "Via Transporte Intermediador",
                                     .kind = Choice,
                                     .into = member<&Item::rgViaTransporteIntermediador>};
// The order is data: MontaTela stores each way as its position plus one, so "Marítima" is "1",
// "Aérea" is "4" and "Por reboque" is "13". Moving an entry would change the meaning of rows
// already saved, and the first place is also what the surcharge rules test for a sea transport.
const char* const kViasTransporte[] = {"Marítima", "Fluvial", "Lacustre", "Aérea", "Postar", "Ferroviária",
                                       "Rodoviária", "Conduto / Rede Transmissão", "Meios Próprios",
                                       "Entrada / Saída Ficta", "Courier", "Em mãos", "Por reboque"};
// The caption is a control with a member of its own, so that MostraValorAdicionalRenovacao can
// hide it together with the edit.
const ui::FieldRow kRenovacao[] = {
    {.name = "",
     .caption = "Valor Adicional Renovação M. Mercante",
     .kind = Label,
     .into = member<&Item::lblValorAdicionalRenovacao>},
    {.name = "DBEValorAdicionalRenovacao",
     .field = "IMPORT_VALOR_ADICIONAL_RENOV",
     .into = member<&Item::DBEValorAdicionalRenovacao>},
};
// The grid of additions is read-only, so these buttons and the grid's menu are the ways to change
// its rows.
const ui::FieldRow kBotoesAdicao[] = {
    {.name = "b_adiciona_adicao", .caption = "Adiciona", .kind = Button, .into = member<&Item::b_adiciona_adicao>},
    {.name = "b_modifica_adicao", .caption = "Modifica", .kind = Button, .into = member<&Item::b_modifica_adicao>},
    {.name = "b_exclui_adicao", .caption = "Exclui", .kind = Button, .into = member<&Item::b_exclui_adicao>},
};
// CODIGO_FABRICANTE holds the manufacturer's entity key. The query also brings the name and the
// supplier code, which the grid does not show.
const ui::ColumnSpec kColunasAdicao[] = {
    {"colNumeroAdicao", "NUMERO_ADICAO", "Número Adição", 100},
    {"colCodigoFabricante", "CODIGO_FABRICANTE", "Código Fabricante", 120},
    {"colDesconto", "DESCONTO", "Desconto", 100},
};

} // namespace

// A box of the item row storing 1 or 0.
ui::DBCheckBox* TF_Nota_Entrada_Detalhe_Item::caixaItem(QWidget* pai, const char* nome, const char* titulo,
                                                        const char* campo) {
    // The cast holds because the row is made with the kind Check; another kind here would give a
    // control of a different class. The box is bound to DS_Item, so it reads and writes the item's
    // current row.
    return static_cast<ui::DBCheckBox*>(ui::makeField(
        {.name = nome, .field = campo, .caption = titulo, .kind = ui::ControlKind::Check}, &DS_Item, pai));
}

// Builds the form over the detail window's own item query: DS_Item and MainTable both point at
// detalhe's Q_Item_Entrada, so the form shows and changes the very row the items tab stands on,
// and detalhe must outlive it. The queries are prepared first, MontaTela then creates the
// controls, and the handlers are bound last, since they need both.
TF_Nota_Entrada_Detalhe_Item::TF_Nota_Entrada_Detalhe_Item(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(nullptr),
      DS_Item(QStringLiteral("DS_Item"), &detalhe->Q_Item_Entrada),
      Q_SeriePlaca(DataBaseName(), QStringLiteral("Q_SeriePlaca")),
      Q_Categoria(DataBaseName(), QStringLiteral("Q_Categoria")),
      Q_LoteValidade(DataBaseName(), QStringLiteral("Q_LoteValidade")),
      Q_TotalLote(DataBaseName(), QStringLiteral("Q_TotalLote")),
      DS_LoteValidade(QStringLiteral("DS_LoteValidade"), &Q_LoteValidade),
      Q_Objeto_Custo_Empenho(DataBaseName(), QStringLiteral("Q_Objeto_Custo_Empenho")),
      DS_Objeto_Custo_Empenho(QStringLiteral("DS_Objeto_Custo_Empenho"), &Q_Objeto_Custo_Empenho),
      Q_Localizacao_Bem(DataBaseName(), QStringLiteral("Q_Localizacao_Bem")),
      DS_Localizacao_Bem(QStringLiteral("DS_Localizacao_Bem"), &Q_Localizacao_Bem),
      Q_Bens(DataBaseName(), QStringLiteral("Q_Bens")),
      Q_Unidade(DataBaseName(), QStringLiteral("Q_Unidade")),
      DS_Unidade(QStringLiteral("DS_Unidade"), &Q_Unidade),
      Q_Adicao(DataBaseName(), QStringLiteral("Q_Adicao")),
      Upd_Adicao(QStringLiteral("Upd_Adicao")),
      DS_Adicao(QStringLiteral("DS_Adicao"), &Q_Adicao),
      Upd_Objeto_Custo_Empenho(QStringLiteral("Upd_Objeto_Custo_Empenho")),
      DS_SeriePlaca(QStringLiteral("DS_SeriePlaca"), &Q_SeriePlaca),
      detalhe_(detalhe) {
    // The distribution of the item's assets over cost objects. The left join keeps a row whose
    // cost object has no match, with an empty description, so the user can still see and correct
    // it.
    Q_Localizacao_Bem.sql().setText(
        QStringLiteral("SELECT /*PRG #1757*/ L.ID_LOCALIZACAO_BEM, L.SEQUENCIAL_ITEM_ENTRADA, L.CODIGO_OBJETO_CUSTO, "
                       "O.DESCRICAO, L.QUANTIDADE "
                       "FROM ZELTA_FIS.LOCALIZACAO_BEM L LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = "
                       "L.CODIGO_OBJETO_CUSTO "
                       "WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY L.ID_LOCALIZACAO_BEM"));
    Upd_Localizacao_Bem.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO ZELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, "
        "CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA, "
        ":CODIGO_OBJETO_CUSTO, :QUANTIDADE)"));
    // The update changes the cost object and the quantity and finds the row by its old key. The
    // link to the item is written on insertion and not touched again.
    Upd_Localizacao_Bem.modifySQL().setText(
        QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_FIS.LOCALIZACAO_BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
                       "QUANTIDADE = :QUANTIDADE WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    Upd_Localizacao_Bem.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1757*/ FROM ZELTA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM"));
    // The select joins the cost object's name, which the table does not have, so the writes are
    // spelled out in the three statements above and go through the update object.
    Q_Localizacao_Bem.setCachedUpdates(true);
    Q_Localizacao_Bem.setUpdateObject(&Upd_Localizacao_Bem);
    Q_Localizacao_Bem.setKeyFields(QStringLiteral("ID_LOCALIZACAO_BEM"));
    // A new row gets its key from the sequence and the item's key at once, because the insert
    // statement takes both from the row. The item's key is read from the detail window at that
    // moment, so the row belongs to the item then current.
    Q_Localizacao_Bem.onNewRecord = [this](db::DataSet& ds) {
        ds.fieldByName("ID_LOCALIZACAO_BEM")
            .setAsFloat(ProximoValorSequence(QStringLiteral("zelta_fis.sq_localizacao_bem")));
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA")
            .setValue(detalhe_->Q_Item_Entrada.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
    };
    // Each change reaches the table at once: the close reads the rows back from it.
    const auto gravaLocalizacao = [this](db::DataSet&) {
        // The pending change is written first and then marked as done. Without the second call the
        // same change would still count as pending at the next post.
        Q_Localizacao_Bem.applyUpdates();
        Q_Localizacao_Bem.commitUpdates();
    };
    Q_Localizacao_Bem.afterPost = gravaLocalizacao;
    // A typed cost object shows its name; an unknown or inactive one shows none.
    Q_Localizacao_Bem.afterOpen = [this](db::DataSet& ds) {
        // The handler hangs on the field, and the field is there to be reached once the query is
        // open, so it is set at each opening and not once in the constructor.
        ds.fieldByName("CODIGO_OBJETO_CUSTO").onChange = [this](db::Field& f) {
            Q_Localizacao_Bem.fieldByName("DESCRICAO")
                .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO "
                                                           "WHERE CODIGO_OBJETO_CUSTO = :CODIGO AND ATIVO = 1"),
                                            {{QStringLiteral("CODIGO"), f.value()}}, QVariant()));
        };
    };
    Q_Localizacao_Bem.afterDelete = gravaLocalizacao;
    // The assets already created for the item, oldest key first. An empty result means that none
    // exists yet.
    Q_Bens.sql().setText(
        QStringLiteral("SELECT /*PRG #1757*/ ID_BEM FROM ZELTA_FIS.BEM "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY ID_BEM"));
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item"));
    setCaption(QStringLiteral("Detalhes Item Entrada"));
    // The inherited form gets the same query as DS_Item, so its record operations and the bound
    // controls work on one row and one edit state.
    MainTable = &detalhe->Q_Item_Entrada;
    // One row per asset unit, with the asset's code once the assets exist.
    Q_SeriePlaca.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ ROWNUM SEQ, X.* FROM (SELECT B.ID_ITEM_ENTRADA_BEM, B.SEQUENCIAL_ITEM_ENTRADA, B.ID_BEM, "
        "B.NUMERO_SERIE, B.NUMERO_PLACA_REGISTRO, BEM.CODIGO_BEM FROM ZELTA_MAT.ITEM_ENTRADA_BEM B "
        "LEFT JOIN ZELTA_FIS.BEM BEM ON BEM.ID_BEM = B.ID_BEM "
        "WHERE B.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY B.ID_ITEM_ENTRADA_BEM) X"));
    // The rows are a join numbered by ROWNUM and cannot be written back directly, hence the update
    // object. It is given an update statement here but no insert or delete: this setup edits the
    // units' rows and does not create or remove them.
    Q_SeriePlaca.setCachedUpdates(true);
    Q_SeriePlaca.setUpdateObject(&UPD_SeriePlaca);
    UPD_SeriePlaca.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_BEM SET ID_ITEM_ENTRADA_BEM = :ID_ITEM_ENTRADA_BEM, "
        "SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, ID_BEM = :ID_BEM, NUMERO_SERIE = :NUMERO_SERIE, "
        "NUMERO_PLACA_REGISTRO = :NUMERO_PLACA_REGISTRO WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM"));
    // The switches are read with NVL to 0, so an unset one counts as off and can be compared as a
    // number. OPERACAO_CONTROLE_PATRIMONIAL is left as stored, so code reading it has to expect
    // null. The parameter carries the note's category code.
    Q_Categoria.sql().setText(QStringLiteral(
        "SELECT /*PRG# 1757*/ NVL(CONTROLE_PATRIMONIAL, 0) CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL, "
        "NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA, NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO, "
        "NVL(IMPORTACAO, 0) IMPORTACAO, NVL(NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS, "
        "NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) OBJETO_CUSTO_ITEM_NOTA_ENTRADA, NVL(UTILIZA_QUANTIDADE_CAIXA, 0) UTILIZA_QUANTIDADE_CAIXA "
        "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :SEQUENCIAL_CATEGORIA_ENTRADA"));
    PreparaDistribuicao();
    // Each addition with its manufacturer (an active supplier's entity) and discount.
    Q_Adicao.sql().setText(QStringLiteral(
        "SELECT /*PRG #1757*/ A.ID_ITEM_ENTRADA_ADICAO, A.SEQUENCIAL_ITEM_ENTRADA, A.NUMERO_ADICAO, A.CODIGO_FABRICANTE, "
        "A.DESCONTO, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO A "
        "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = A.CODIGO_FABRICANTE "
        "WHERE A.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY A.NUMERO_ADICAO"));
    Upd_Adicao.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO ZELTA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, "
        "NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO) VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, "
        ":NUMERO_ADICAO, :CODIGO_FABRICANTE, :DESCONTO)"));
    // An addition another clerk changed since it was read is not overwritten.
    Upd_Adicao.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_ADICAO SET SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, "
        "NUMERO_ADICAO = :NUMERO_ADICAO, CODIGO_FABRICANTE = :CODIGO_FABRICANTE, DESCONTO = :DESCONTO "
        "WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO AND NVL(NUMERO_ADICAO, -1) = NVL(:OLD_NUMERO_ADICAO, -1) "
        "AND NVL(CODIGO_FABRICANTE, -1) = NVL(:OLD_CODIGO_FABRICANTE, -1) AND NVL(DESCONTO, -1) = NVL(:OLD_DESCONTO, -1)"));
    // The deletion goes by the key alone, while the update above also compares the old values.
    // There NVL to -1 is needed because null never equals null in SQL: a discount that was null
    // and still is gives -1 = -1 and matches, while one set to 5 meanwhile gives 5 = -1 and the
    // row is not updated.
    Upd_Adicao.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO "
                       "WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    // The manufacturer's name and supplier code are joined for show, so the writes go through
    // Upd_Adicao, which names just the table's own columns.
    Q_Adicao.setCachedUpdates(true);
    Q_Adicao.setUpdateObject(&Upd_Adicao);
    Q_Adicao.setKeyFields(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"));
    // Key and item are given when the row starts, as for the cost objects: the insert statement
    // needs both, and the user does not type either.
    Q_Adicao.onNewRecord = [this](db::DataSet& ds) {
        ds.fieldByName("ID_ITEM_ENTRADA_ADICAO")
            .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA_ADICAO")));
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA")
            .setValue(detalhe_->Q_Item_Entrada.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
    };
    // Must come before the calls and bindings below. The control members are null until MontaTela
    // fills them, and those calls attach handlers to the controls themselves.
    MontaTela();
    LigaTributacao();
    LigaMaterial();
    LigaNatureza();
    LigaAliquotas();
    LigaSituacoes();
    LigaEdicoes();
    LigaPrevidencia();
    ui::bindClick(SpeedButton8, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton8Click);
    ui::bindExit(DBEdit29, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit29Exit);
    ui::bindExit(DBEdit23, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit23Exit);
    ui::bindClick(btnNotaRemessa, this, &TF_Nota_Entrada_Detalhe_Item::btnNotaRemessaClick);
    ui::bindClick(SpeedButton6, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton6Click);
    // F3 follows the button: where the search is disabled, the key does nothing either, so a rule
    // that locks the button need not know about the key.
    ui::bindKeyDown(DBEdit33, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && SpeedButton6->isEnabled()) SpeedButton6->click();
    });
    ui::bindExit(edtNotaRemessa, this, &TF_Nota_Entrada_Detalhe_Item::edtNotaRemessaExit);
    ui::bindKeyDown(edtNotaRemessa, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnNotaRemessa->isEnabled()) btnNotaRemessa->click();
    });
    // The category edit is made from a table without a member, so it is fetched by name here,
    // before its exit handler is bound and before MontaPesquisasBem runs.
    DBEdit22 = pnlBemGeral->findChild<ui::DBEdit*>(QStringLiteral("DBEditCategoriaBem"));
    ui::bindExit(DBEdit22, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit22Exit);
    MontaPesquisasBem();
    ui::bindExit(DBEditTaxaDepreciacao, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit31Exit);
    ui::bindEnter(DBEdit34, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit34Enter);
    ui::bindExit(DBEdit34, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit34Exit);
    for (const auto& par :
         {std::pair<ui::DBEdit*, ui::SpeedButton*>{DBEdit29, SpeedButton8}, {DBEdit23, b_objeto_custo_bem}}) {
        // The button is copied into a local so the lambda can hold it by value; the pair belongs
        // to the loop and is gone when a key is pressed.
        ui::SpeedButton* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
    // The value edits remember their value on entry, so an exit knows whether it changed.
    // The quantity, price and goods value are locked on entry under an occurrence bulletin.
    const auto lembra = [this](ui::DBEdit* e, core::Decimal& antigo, const char* campo) {
        // The old value is captured by reference, so the entry writes into the form's own member
        // and the exit handler finds it there. The arguments must therefore be members of the
        // form: a local passed here would be dead when the edit is entered.
        ui::bindEnter(e, this, [this, e, &antigo, campo](QObject*) {
            // A missing field and a null value both count as zero, so going from empty to 0 is no
            // change, while going from empty to 10 is one.
            const db::Field* f = detalhe_->Q_Item_Entrada.findField(QString::fromLatin1(campo));
            antigo = f && !f->isNull() ? f->asDecimal() : core::Decimal();
            if (e == DBEdit3 || e == DBEdit14) verificaBoletimNotaEntrada();
        });
    };
    // The quantity has an entry handler of its own in place of the shared one, because its old
    // value and its lock are dealt with there.
    ui::bindEnter(DBEdit13, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit13Enter);
    ui::bindExit(DBEdit13, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit13Exit);
    // Leaving the unit runs the same handler as leaving the quantity, so choosing another unit
    // does not need the quantity to be typed again.
    ui::bindExit(DBLookupComboBox1, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit13Exit);
    lembra(DBEdit3, valor_unitario_old, "VALOR_UNITARIO_ITEM");
    lembra(DBEdit12, desconto_Old, "PERCENTUAL_DESCONTO_ITEM");
    lembra(DBEdit14, valor_total_Old, "VALOR_MERCADORIA");
    lembra(DBEdit15, valor_ipi_Old, "VALOR_IPI");
    lembra(DBEdit17, valorDescontoOld, "VALOR_DESCONTO_ITEM");
    ui::bindExit(DBEdit3, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit3Exit);
    ui::bindExit(DBEdit12, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit12Exit);
    ui::bindExit(DBEdit14, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit14Exit);
    ui::bindExit(DBEdit15, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit15Exit);
    ui::bindExit(DBEdit17, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit17Exit);
    ui::bindExit(DBEdit9, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit9Exit);
    LigaLotes();
    LigaImportacao();
    LigaCiap();
    LigaSeriesLocalizacao();
    // Set after the pages are made, so whatever the page control reports while MontaTela adds them
    // does not reach PageControl1Change on a half-built form.
    PageControl1->onChange = [this](QObject* sender) { PageControl1Change(sender); };
    FirstTabField = DBEdit1;
    resize(760, 510);
    // Comes last, when queries, controls and handlers are all in place, so that whatever answers
    // the creation finds the whole form.
    fireCreate();
}

// Creates the window from the tables above: Panel1 on top with the code panels, codes, values,
// costs and taxes, and PageControl1 below with the lower tabs. Making a control also fills the
// member its row names, so a member can be used here just after the table that holds it was laid
// out. Nothing is read from the database by the tables themselves.
void TF_Nota_Entrada_Detalhe_Item::MontaTela() {
    db::DataSource* const item = &DS_Item;
    // Shortens the calls below by fixing the data source: the controls made through it are bound
    // to the item's row.
    const auto tabela = [item](QWidget* pai, std::span<const ui::FieldRow> linhas) {
        return tabelaItem(pai, item, linhas);
    };
    auto* raiz = new QVBoxLayout();
    ClientLayout()->addLayout(raiz, 1);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The top area keeps only the room it needs; the lower tabs take the rest.
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* cima = new QVBoxLayout(Panel1);
    raiz->addWidget(Panel1);
    pnlPaineisCodigo = new QFrame(Panel1);
    pnlPaineisCodigo->setObjectName(QStringLiteral("pnlPaineisCodigo"));
    auto* paineis = new QHBoxLayout(pnlPaineisCodigo);
    paineis->setContentsMargins(0, 0, 0, 0);
    cima->addWidget(pnlPaineisCodigo);
    auto* topo = new QHBoxLayout();
    cima->addLayout(topo);
    for (const auto& p : kPaineisCodigo) {
        auto* painel = this->*p.membro = new QFrame(pnlPaineisCodigo);
        painel->setObjectName(QString::fromLatin1(p.nome));
        // Without trailing room each panel ends at its last control; the free width is given once,
        // by the stretch at the end of the whole row.
        ui::fillStrip(painel, p.linhas, item, {.trailingRoom = false});
    }
    // The remittance panel is created like the others, so its controls can have handlers, but it
    // starts hidden and is left out of the row; posicionaPaineisCodigo deals with its place.
    pnlNotaSaida->hide();
    for (QFrame* p : {pnlCodigoProduto, pnlFabricante, pnlAplicacaoDireta}) paineis->addWidget(p);
    paineis->addStretch(1);

    pnlCodigo = new QFrame(Panel1);
    pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    QGridLayout* codigo = tabela(pnlCodigo, kCodigos).layout();
    // Taken before anything is added by hand, so it is the first line after the table; the caption
    // and the memo must both use this same number to stand side by side.
    const int linhaCodigo = codigo->rowCount();
    // The result is not kept because the row stores the memo in DBMemo1, which is then placed two
    // lines below. The order cannot be turned round.
    ui::makeField(kDetalhes, item, pnlCodigo);
    codigo->addWidget(new QLabel(QStringLiteral("Detalhes"), pnlCodigo), linhaCodigo, 0);
    codigo->addWidget(DBMemo1, linhaCodigo, 1, 1, 2);
    topo->addWidget(pnlCodigo, 1);

    pnlValores = new QFrame(Panel1);
    pnlValores->setObjectName(QStringLiteral("pnlValores"));
    tabela(pnlValores, kValores);
    // The code is what the item stores and the description is what the list shows. The entries
    // come from DS_Unidade, so the list is empty until Q_Unidade is opened.
    DBLookupComboBox1->keyField = QStringLiteral("CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1->listField = QStringLiteral("DESCRICAO");
    DBLookupComboBox1->setListSource(&DS_Unidade);
    topo->addWidget(pnlValores, 1);

    auto* direita = new QVBoxLayout();
    topo->addLayout(direita, 1);
    GroupBox2 = new QGroupBox(QStringLiteral("Estoque"), Panel1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* estoque = new QGridLayout(GroupBox2);
    ui::fillCells(estoque, kCustos, 2, item, GroupBox2);
    estoque->addWidget(ui::makeField(kUsoCustos, item, GroupBox2), 2, 0, 1, 2);
    for (int c = 0; c < int(std::size(kCreditos)); ++c) {
        auto* caixa = static_cast<ui::DBCheckBox*>(ui::makeField(kCreditos[c], item, GroupBox2));
        estoque->addWidget(caixa, 3 + c / 3, c % 3);
        // The boxes have no members of their own; this list, in the order of kCreditos, is how the
        // rest of the form reaches them.
        CaixasCredito << caixa;
    }
    direita->addWidget(GroupBox2);

    GroupBox1 = new QGroupBox(QStringLiteral("Tributação"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* trib = new QVBoxLayout(GroupBox1);
    PageControl4 = new ui::PageControl(QStringLiteral("PageControl4"), GroupBox1);
    trib->addWidget(PageControl4);
    // The pages must exist before the lines below, which fill them through the members this call
    // sets.
    adicionaPaginas(*this, PageControl4, kPaginasTributacao);
    QGridLayout* gIcms = tabela(rolavel(tsICMS, kAlturaPaginaImposto), kIcms).layout();
    gbObsLivros = new QGroupBox(QStringLiteral("Observação dos Livros"), tsICMS);
    gbObsLivros->setObjectName(QStringLiteral("gbObsLivros"));
    auto* obs = new QGridLayout(gbObsLivros);
    obs->addWidget(ui::makeField(kImprimeObsLivros, item, gbObsLivros), 0, 0, 1, 4);
    linhaGrade(obs, 1, "CST", kCstObservacao, item, gbObsLivros);
    // The CST edit goes first and the four edits of kObservacao follow, so the list has five
    // entries in that order.
    EditsObsLivros << edtObsCst;
    for (QWidget* w : ui::FieldGrid(gbObsLivros, item).add(kObservacao)) EditsObsLivros << static_cast<ui::DBEdit*>(w);
    // The group is added below the last line of the ICMS table, across three columns. Adding it to
    // that layout also moves it from the page into the scrolling content, so it scrolls with the
    // edits.
    gIcms->addWidget(gbObsLivros, gIcms->rowCount(), 0, 1, 3);
    auto* st = new QHBoxLayout(rolavel(tsICMSST, kAlturaPaginaImposto));
    gbIcmsStCredito = new QGroupBox(QStringLiteral("Aproveitamento de Crédito"), tsICMSST);
    gbIcmsStCredito->setObjectName(QStringLiteral("gbIcmsStCredito"));
    for (QWidget* w : tabela(gbIcmsStCredito, kStCredito).made) EditsIcmsStCredito << static_cast<ui::DBEdit*>(w);
    gbIcmsStRetido = new QGroupBox(QStringLiteral("Sem Aproveitamento de Crédito"), tsICMSST);
    gbIcmsStRetido->setObjectName(QStringLiteral("gbIcmsStRetido"));
    for (QWidget* w : tabela(gbIcmsStRetido, kStRetido).made.mid(1)) EditsIcmsStRetido << static_cast<ui::DBEdit*>(w);
    // The empty first entry stands for no format chosen; "1" and "2" are the values explained in
    // the control's hint.
    DBLCBFormatoICMSST->addItems({QString(), QStringLiteral("1"), QStringLiteral("2")});
    // Only the show lets an open invoice's format be chosen.
    DBLCBFormatoICMSST->setEnabled(false);
    st->addWidget(gbIcmsStCredito, 1);
    st->addWidget(gbIcmsStRetido, 1);
    for (const auto& p : kPaginasImposto) tabela(rolavel(this->*p.pagina, kAlturaPaginaImposto), p.linhas);
    const QList<QWidget*> feitosIva = tabela(rolavel(tsIVA, kAlturaPaginaImposto), kIva).made;
    for (int i : kEditsIva) EditsIva << feitosIva[i];
    trib->addWidget(ui::makeField(kNaoConsideraDesconto, item, GroupBox1));
    direita->addWidget(GroupBox1);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    raiz->addWidget(PageControl1, 1);
    adicionaPaginas(*this, PageControl1, kPaginasInferiores);
    // Called without a minimum height, unlike the tax pages, so the tab can shrink with the window
    // and its content scrolls instead.
    auto* patrimonio = new QVBoxLayout(rolavel(TabSheet1));
    // Both captions, "Código Bem Inicial" and "Código Bem", are made on this line. They have
    // members so that the one that does not suit the operation can be hidden with its edit.
    auto* codigoBem = new QHBoxLayout();
    ui::fillLine(codigoBem, kCodigoBem, item, TabSheet1);
    patrimonio->addLayout(codigoBem);
    pcPatrimonio = new ui::PageControl(QStringLiteral("pcPatrimonio"), TabSheet1);
    adicionaPaginas(*this, pcPatrimonio, kPaginasPatrimonio);
    auto* bemGeral = new QHBoxLayout(tsBemGeral);
    // The two panels share the page in equal widths. They are frames with members of their own, so
    // a rule can switch one of them without touching the other.
    pnlBemGeral = new QFrame(tsBemGeral);
    pnlBemGeral->setObjectName(QStringLiteral("pnlBemGeral"));
    tabela(pnlBemGeral, kBemGeral);
    pnlDepreciacao = new QFrame(tsBemGeral);
    pnlDepreciacao->setObjectName(QStringLiteral("pnlDepreciacao"));
    tabela(pnlDepreciacao, kDepreciacao);
    bemGeral->addWidget(pnlBemGeral, 1);
    bemGeral->addWidget(pnlDepreciacao, 1);
    tabela(tsDepreciacao, kBaseDepreciacao);
    auto* series = new QVBoxLayout(tsSeriePlaca);
    DBGridSeriePlaca = new ui::DataGrid(QStringLiteral("DBGridSeriePlaca"), tsSeriePlaca);
    // The grid starts read-only, so serials and plates cannot be typed until this is lifted.
    DBGridSeriePlaca->setReadOnly(true);
    DBGridSeriePlaca->setDataSource(&DS_SeriePlaca);
    DBGridSeriePlaca->addColumns(kColunasSeries);
    series->addWidget(DBGridSeriePlaca, 1);
    MontaCiap(tsCIAP);
    auto* local = new QVBoxLayout(tsLocalizacao);
    pnlLocalGeral = new QFrame(tsLocalizacao);
    pnlLocalGeral->setObjectName(QStringLiteral("pnlLocalGeral"));
    tabela(pnlLocalGeral, kLocalGeral);
    local->addWidget(pnlLocalGeral);
    PageControl3 = new ui::PageControl(QStringLiteral("PageControl3"), tsLocalizacao);
    tsObjetoCusto = PageControl3->addPage(QStringLiteral("tsObjetoCusto"), QStringLiteral("Objeto Custo"));
    auto* localizacao = new QVBoxLayout(tsObjetoCusto);
    DBGridLocalizacao = new ui::DataGrid(QStringLiteral("DBGridLocalizacao"), tsObjetoCusto);
    DBGridLocalizacao->setDataSource(&DS_Localizacao_Bem);
    // addColumns returns the columns made, and the last of them is the quantity, whose sum stands
    // in the footer. The user can compare it there with the number of units of the item.
    DBGridLocalizacao->addColumns(kColunasLocalizacao).last()->setSummary(ui::SummaryKind::Sum, QStringLiteral(",0.####"));
    DBGridLocalizacao->setFooterVisible(true);
    PopupMenuLocalizacao = new ui::PopupMenu(QStringLiteral("PopupMenuLocalizacao"), this);
    AdicionaLocalizacao = PopupMenuLocalizacao->addItem(QStringLiteral("AdicionaLocalizacao"),
                                                        QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    ExcluiLocalizacao = PopupMenuLocalizacao->addItem(QStringLiteral("ExcluiLocalizacao"), QStringLiteral("&Exclui"),
                                                      QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Both entries start disabled, and their shortcuts with them, so no row can be added or
    // removed through the menu until the form enables them.
    AdicionaLocalizacao->setEnabled(false);
    ExcluiLocalizacao->setEnabled(false);
    ui::setPopupMenu(DBGridLocalizacao, PopupMenuLocalizacao);
    ui::bindMenuClick(AdicionaLocalizacao, this, &TF_Nota_Entrada_Detalhe_Item::b_AdicionaHistoricoClick);
    ui::bindMenuClick(ExcluiLocalizacao, this, &TF_Nota_Entrada_Detalhe_Item::b_ExcluiHistoricoClick);
    localizacao->addWidget(DBGridLocalizacao, 1);
    tsAgregado = PageControl3->addPage(QStringLiteral("tsAgregado"), QStringLiteral("Agregado"));
    tabela(tsAgregado, kAgregado);
    local->addWidget(PageControl3, 1);
    patrimonio->addWidget(pcPatrimonio, 1);

    auto* previdencia = new QVBoxLayout(rolavel(TabPrevidencia, kAlturaPaginaImposto));
    previdencia->addWidget(ui::makeField(kPossuiContribuicao, item, TabPrevidencia));
    pnlPrevidencia = new QFrame(TabPrevidencia);
    pnlPrevidencia->setObjectName(QStringLiteral("pnlPrevidencia"));
    auto* tipos = new QGridLayout(pnlPrevidencia);
    linhaGrade(tipos, 0, "Tipo Imposto", kTipoImposto, item, pnlPrevidencia);
    linhaGrade(tipos, 1, "Tipo Serviço", kTipoServico, item, pnlPrevidencia);
    // The third control of each line is the description; giving its column the free width keeps
    // the code edits and the buttons narrow and aligned.
    tipos->setColumnStretch(3, 1);
    previdencia->addWidget(pnlPrevidencia);
    pcPrevidencia = new ui::PageControl(QStringLiteral("pcPrevidencia"), TabPrevidencia);
    adicionaPaginas(*this, pcPrevidencia, kPaginasPrevidencia);
    {
        // Base and rate are first put in a strip of their own, because the field grid takes one
        // widget for a captioned line.
        auto* basePrincipal = new QWidget(tsRetencaoPrincipal);
        ui::fillStrip(basePrincipal, kBasePrincipal, item, {.trailingRoom = false});
        ui::FieldGrid g(tsRetencaoPrincipal, item);
        g.minimumEditWidth(110).addLine("Base Retenção", basePrincipal);
        g.add(kRetencaoPrincipal);
        g.stretchBelow();
    }
    ui::FieldGrid adicional(tsRetencaoAdicional, item);
    adicional.minimumEditWidth(110);
    // Each pass makes one line and adds one edit to each list, so EditsBasesEspeciais ends as 15,
    // 20 and 25 years and the rates follow the same order.
    for (const auto& r : kRetencoesEspeciais) {
        auto* linha = new QWidget(tsRetencaoAdicional);
        const QList<QWidget*> par = ui::fillStrip(linha, r.linhas, item, {.trailingRoom = false});
        EditsBasesEspeciais << static_cast<ui::DBEdit*>(par[0]);
        EditsAliquotasPrevidencia << static_cast<ui::DBEdit*>(par[1]);
        adicional.addLine(r.rotulo, linha);
    }
    adicional.add(kRetencaoAdicional);
    adicional.stretchBelow();
    // The principal rate is put before the three special ones. From here on the rates have one
    // entry more than the bases: base 0, of 15 years, belongs to rate 1, and base 2, of 25 years,
    // to rate 3. Code that walks both lists has to add that one.
    EditsAliquotasPrevidencia.prepend(edtPrincipalAliq);
    previdencia->addWidget(pcPrevidencia, 1);
    auto* geral = new QHBoxLayout();
    ui::fillLine(geral, kTotalRetencao, item, TabPrevidencia);
    geral->addStretch(1);
    previdencia->addLayout(geral);
    MontaDistribuicao();
    MontaLotes();
    // The page's own layout is the one rolavel gave it, which is why the cast to a vertical layout
    // holds. Inserting at 0 puts the notice above the scroll area, so it stays in view while the
    // tab's content scrolls.
    static_cast<QVBoxLayout*>(TabSheet1->layout())
        ->insertWidget(0, new QLabel(QStringLiteral("Os bens do item são gerados ao gravar o item."), TabSheet1));

    auto* importacao = new QVBoxLayout(rolavel(TS_Importacao));
    // The group is made and given its choices here but is not added to the layout in this method.
    // It has to exist before MontaDeclaracaoImportacao is called below with that layout.
    ui::makeField(kTipoDocumentoImportacao, item, TS_Importacao);
    cxDBRadioGroup2->setItems({QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada")},
                              {QStringLiteral("0"), QStringLiteral("1")});
    ui::makeField(kTipoIntermediador, item, TS_Importacao);
    // Position and stored value differ by one: "Por conta própria" is position 0 and stores "1".
    // The handlers test positions 1 and 2, which are the values "2" and "3".
    rgTipoIntermediador->setItems({QStringLiteral("Por conta própria"), QStringLiteral("Por conta e ordem"),
                                   QStringLiteral("Por encomenda")},
                                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    pnlIntermediador = new QFrame(TS_Importacao);
    pnlIntermediador->setObjectName(QStringLiteral("pnlIntermediador"));
    auto* inter = new QGridLayout(pnlIntermediador);
    linhaGrade(inter, 0, "Intermediador", kIntermediador, item, pnlIntermediador);
    inter->setColumnStretch(3, 1);
    ui::makeField(kViaTransporte, item, TS_Importacao);
    {
        QStringList vias, codigos;
        for (const char* v : kViasTransporte) {
            vias << QString::fromUtf8(v);
            // The size is read before the new code is appended, so the first one is 0 + 1 = "1".
            // The codes have their own list, of the same length as the names, as setItems pairs
            // them by position.
            codigos << QString::number(codigos.size() + 1);
        }
        rgViaTransporteIntermediador->setItems(vias, codigos);
    }
    auto* afrmm = new QHBoxLayout();
    ui::fillLine(afrmm, kRenovacao, item, TS_Importacao);
    afrmm->addStretch(1);
    // Called before the lines below, so what it adds to the layout stands above the transport way,
    // the surcharge, the intermediary and the additions.
    MontaDeclaracaoImportacao(importacao, TS_Importacao);
    importacao->addWidget(rgViaTransporteIntermediador);
    importacao->addLayout(afrmm);
    importacao->addWidget(rgTipoIntermediador);
    importacao->addWidget(pnlIntermediador);
    auto* adicoes = new QGroupBox(QStringLiteral("Adições"), TS_Importacao);
    auto* la = new QVBoxLayout(adicoes);
    auto* botoesAdicao = new QHBoxLayout();
    ui::fillLine(botoesAdicao, kBotoesAdicao, item, adicoes);
    botoesAdicao->addStretch(1);
    la->addLayout(botoesAdicao);
    DBGridAdicao = new ui::DataGrid(QStringLiteral("DBGridAdicao"), adicoes);
    // Rows are not typed in the grid; they are changed through the buttons or the menu.
    DBGridAdicao->setReadOnly(true);
    DBGridAdicao->setDataSource(&DS_Adicao);
    DBGridAdicao->addColumns(kColunasAdicao);
    PopupMenuAdicao = new ui::PopupMenu(QStringLiteral("PopupMenuAdicao"), this);
    // The three entries repeat the three buttons, with Insert, Enter and Ctrl+Delete as their
    // keys. The same keys are used for adding and deleting in the cost objects' menu.
    Adiciona4 = PopupMenuAdicao->addItem(QStringLiteral("Adiciona4"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica4 = PopupMenuAdicao->addItem(QStringLiteral("Modifica4"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    Exclui4 = PopupMenuAdicao->addItem(QStringLiteral("Exclui4"), QStringLiteral("&Exclui"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ui::setPopupMenu(DBGridAdicao, PopupMenuAdicao);
    la->addWidget(DBGridAdicao, 1);
    importacao->addWidget(adicoes, 1);
}

// Switches the edit, its colour and its search button together, so the field cannot look locked
// while the search still fills it. F3 in the edit follows too, since its handler tests the button.
void TF_Nota_Entrada_Detalhe_Item::HabilitaCodigoBem(bool livre) {
    DBEdit29->setEnabled(livre);
    PintaCampo(DBEdit29, livre);
    SpeedButton8->setEnabled(livre);
}

// Shows the intermediary for an import on another's account (position 1) or to order (position 2).
// On one's own account, or with no choice made, the panel is hidden. It changes the window alone
// and writes no field, so it can be called while the item is just being shown.
void TF_Nota_Entrada_Detalhe_Item::MostraIntermediador() {
    const int tipo = rgTipoIntermediador->itemIndex();
    pnlIntermediador->setVisible(tipo == 1 || tipo == 2);
}

// Runs when the kind of import is chosen: the panel is adjusted in any state, and the intermediary
// is cleared just when the choice has none and the item is being edited.
void TF_Nota_Entrada_Detalhe_Item::rgTipoIntermediadorClick(QObject*) {
    MostraIntermediador();
    const int tipo = rgTipoIntermediador->itemIndex();
    db::Query& it = detalhe_->Q_Item_Entrada;
    // Outside edit or insert the method ends here: the row is just being looked at, and its fields
    // must not be written.
    if (tipo == 1 || tipo == 2 || !(it.state() == db::State::Edit || it.state() == db::State::Insert)) return;
    // An import on one's own account has no intermediary.
    it.fieldByName("IMPORT_ID_ENTIDADE_INTER").clear();
    it.fieldByName("NOME_INTERMEDIADOR").clear();
}

// Looks up the typed entity and writes its key and name together, so the two cannot disagree. An
// empty text, one that is no number, such as "12a", or an unknown key clears both and shows no
// message.
void TF_Nota_Entrada_Detalhe_Item::DBIntermediadorExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!(it.state() == db::State::Edit || it.state() == db::State::Insert)) return;
    const QString texto = DBIntermediador->text().trimmed();
    bool numero = false;
    const qlonglong id = texto.toLongLong(&numero);
    db::Query q(DataBaseName());
    if (numero)
        q.open(QStringLiteral("SELECT /*PRG #1757*/ ID_ENTIDADE, NOME FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"),
               {{QStringLiteral("ID"), id}});
    // The number is tested again because the query was not opened for any other text, and there is
    // then no result to ask about.
    if (numero && !q.isEmpty()) {
        it.fieldByName("IMPORT_ID_ENTIDADE_INTER").setValue(q.fieldByName("ID_ENTIDADE").value());
        it.fieldByName("NOME_INTERMEDIADOR").setValue(q.fieldByName("NOME").value());
    } else {
        it.fieldByName("IMPORT_ID_ENTIDADE_INTER").clear();
        it.fieldByName("NOME_INTERMEDIADOR").clear();
    }
}

// Position 0 is the sea transport, the first entry of kViasTransporte. Caption and edit are
// switched together, and no field is written.
void TF_Nota_Entrada_Detalhe_Item::MostraValorAdicionalRenovacao() {
    const bool maritima = rgViaTransporteIntermediador->itemIndex() == 0;
    lblValorAdicionalRenovacao->setVisible(maritima);
    DBEValorAdicionalRenovacao->setVisible(maritima);
}

// Adjusts the view in any state. While the item is edited, a change from sea to another way also
// sets the surcharge to zero, so that an amount typed earlier is not saved behind a hidden edit.
void TF_Nota_Entrada_Detalhe_Item::rgViaTransporteIntermediadorClick(QObject*) {
    MostraValorAdicionalRenovacao();
    db::Query& it = detalhe_->Q_Item_Entrada;
    const bool editando = it.state() == db::State::Edit || it.state() == db::State::Insert;
    // Only a sea transport pays the surcharge.
    if (rgViaTransporteIntermediador->itemIndex() != 0 && editando)
        it.fieldByName("IMPORT_VALOR_ADICIONAL_RENOV").setAsDecimal(core::Decimal());
}

// Works out the note's discount from its items and locks the header's edit when there is one. With
// 10.00 on the other items and 2.50 on this one the sum is 12.50: the header's edit is disabled,
// and with gravar_valor "S" it also receives 12.50. Returns whether the header's discount may be
// typed.
bool TF_Nota_Entrada_Detalhe_Item::configurarCampoDesconto(double sequencial_item_entrada, const core::Decimal& desconto_item,
                                                           const QString& gravar_valor) {
    const QVariant nota = detalhe_->Cabecalho().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // The item's own stored discount is left out because desconto_item brings its current value,
    // which may not be saved yet; counting both would add it twice. With a key of 0 no item is
    // left out, so the caller's amount is added to the whole stored sum. The NVLs make a note
    // without items or discounts give 0 and not null.
    const core::Decimal outros = db::values::toDecimal(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(NVL(VALOR_DESCONTO_ITEM, 0)), 0) "
                                                           "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                                           "AND (:ITEM = 0 OR SEQUENCIAL_ITEM_ENTRADA <> :ITEM)"),
                                            {{QStringLiteral("NOTA"), nota}, {QStringLiteral("ITEM"), sequencial_item_entrada}}, 0));
    const core::Decimal soma = outros + desconto_item;
    // The header's discount is free to type only while no item carries one (to the cent).
    const bool livre = soma.rounded(2).isZero();
    // The edit and its colour change together, as elsewhere in the form. A sum of 0.004 rounds to
    // 0.00 and leaves the edit free; 0.01 locks it.
    detalhe_->DBEdit8->setEnabled(livre);
    PintaCampo(detalhe_->DBEdit8, livre);
    if (gravar_valor == QLatin1String("S")) {
        db::Query& cab = detalhe_->Cabecalho();
        // A header already in edit or insert is left in that state, so what the user has typed
        // there is kept. The value is set but not posted here: the header's own save stores it.
        if (cab.state() == db::State::Browse) cab.edit();
        // The sum is written as added, without the rounding used for the test, and a zero sum is
        // written too, which empties a discount left from items that no longer have one.
        cab.fieldByName("DESCONTOS").setAsDecimal(soma);
    }
    return livre;
}

// Removes the CIAP rows of one item, found by the item's key. An item that has none is no error:
// the statement simply deletes nothing.
void TF_Nota_Entrada_Detalhe_Item::excluirCiapItem(double sequencialItemEntrada) {
    // No commit of its own: the item's deletion commits it with the item.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP "
                                   "WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setAsFloat(sequencialItemEntrada);
    q.execSql();
}

// Saves through the inherited routine and then runs the detail window's after-post step for the
// item, which needs the row as stored. If the save throws, that step is not reached, so it does
// not work on an item that was refused.
void TF_Nota_Entrada_Detalhe_Item::Grava() {
    TF_DetailGrid2::Grava();
    detalhe_->Q_Item_EntradaAfterPost(detalhe_->Q_Item_Entrada);
}

} // namespace zelta
