// The item window's asset page: the fixed assets an item of an
// asset-controlling category creates or refers to, their depreciation, where
// they stand by cost object, and the CIAP credit taken in instalments.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo_p.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/CamposDetalhe.h"
#include "frame/PintaCampo.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "platform/core/Exception.h"
#include "frame/U_Texto.h"
#include "platform/core/Convert.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zelta {

namespace {

// Enabling and painting go together here, so a field's look follows its state. Setting only one of
// the two elsewhere would leave an edit that looks open but refuses typing, or the reverse.
// ConfiguraPatrimonio, CategoriaBemExit and cbNumeroParcelaCiapExit use it to lock values that
// come from another source.
void habilitaCampo(QWidget* w, bool sim) {
    w->setEnabled(sim);
    PintaCampo(w, sim);
}

using core::Decimal;

Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }

// Runs one statement with its parameters on `base`.
void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds, const QString& base) {
    // The query is local, so the statement leaves no open dataset behind and cannot disturb the
    // page's own queries. The caller passes its dataset's database name, which keeps the statement
    // on the same connection name as the item.
    db::Query q(base);
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// The text goes through fromUtf8 because the captions carry accents, such as "Código" and
// "Descrição", which a Latin-1 reading of the UTF-8 bytes would garble. The label belongs to
// `pai`, which deletes it.
QLabel* rotulo(QWidget* pai, const char* t) { return new QLabel(QString::fromUtf8(t), pai); }

// A code and its search button side by side.
QHBoxLayout* comPesquisa(QWidget* e, ui::SpeedButton*& botao, const char* nome) {
    // `botao` is a reference to the window's member, so this assignment is what fills btnCodigoBem
    // and the others. The button takes the edit's parent as its own, so the edit must already have
    // been made, with its final parent, before this is called.
    botao = new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), e->parentWidget());
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(e);
    l->addWidget(botao);
    return l;
}

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

// Shared by the search for the asset referred to and the search for the asset this one is added
// to. Assets with a DATA_BAIXA are left out. The description comes first and the code second,
// which is why both table rows take their result from column 2; changing the column order means
// changing those numbers too.
const char* const kSqlBens =
    "SELECT /*PRG #1757*/ B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\" FROM ZELTA_FIS.BEM B "
    "WHERE B.DATA_BAIXA IS NULL";
// Used twice: by the search of the single cost object in kPesquisasBem and by the F3 search in the
// location grid. Both take column 2, the code, as the result, and the ATIVO condition matches the
// one applied when the chosen code's description is looked up.
const char* const kSqlObjetosCusto =
    "SELECT /*PRG #1757*/ O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO \"Código\" "
    "FROM ZELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1";

// The searches of the asset page: the button, its edit, the statement (a %1
// takes the restriction the item's state gives), and the 1-based result and
// first-offered columns.
const struct PesquisaBem {
    // Pointers to members, not to controls: the table is built once, before there is a window, and
    // each window resolves them on itself with `this->*`. A new search needs only a row here, as
    // the click, the F3 key and the enabling all walk this table.
    ui::SpeedButton* Item::*botao;
    ui::DBEdit* Item::*edit;
    const char* sql;
    // The result column is the one written to the edit's field. For the brand it is column 1, the
    // code, while the description in column 2 is offered first. For the person in charge both are
    // 2, so RESPONSAVEL_BEM receives the employee's name and not the code.
    int resultado, padrao;
} kPesquisasBem[] = {
    {&Item::btnCodigoBem, &Item::edtCodigoBem, kSqlBens, 2, 1},
    {&Item::btnCategoriaBem, &Item::edtCategoriaBem,
     "SELECT /*PRG #1757*/ C.ID_CATEGORIA \"Categoria\", C.DESCRICAO \"Descrição\" FROM ZELTA_FIS.CATEGORIA C", 1, 2},
    {&Item::btnMarcaBem, &Item::edtMarcaBem,
     "SELECT /*PRG #1757*/ C.CODIGO_MARCA_BEM \"Código\", C.DESCRICAO \"Marca\" FROM ZELTA_FIS.MARCA_BEM C", 1, 2},
    {&Item::btnModeloBem, &Item::edtModeloBem,
     "SELECT /*PRG #1757*/ C.Codigo_Modelo_Bem \"Código\", C.DESCRICAO \"Modelo\" FROM ZELTA_FIS.MODELO_BEM C "
     "WHERE C.Id_Marca_Bem = %1",
     1, 2},
    {&Item::btnObjetoCustoBem, &Item::edtObjetoCustoBem, kSqlObjetosCusto, 2, 1},
    {&Item::btnLocalBem, &Item::edtLocalBem,
     "SELECT /*PRG #1757*/ L.DESCRICAO \"Local\", L.ID_LOCAL \"Código\" FROM ZELTA_FIS.LOCAL L WHERE %1", 2, 1},
    {&Item::btnResponsavelBem, &Item::edtResponsavelBem,
     "SELECT /*PRG #1757*/ F.CODIGO_FUNCIONARIO \"Código\", F.NOME \"Nome\" FROM ZELTA_RH.FUNCIONARIO F", 2, 2},
    {&Item::btnCodigoAgregado, &Item::edtCodigoAgregado, kSqlBens, 2, 1},
};

} // namespace

// The asset page: the asset's code and kind above its own pages.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginaPatrimonio() {
    // All the bound edits of the page share the item dataset's source, so what is typed here lands
    // in the item row being edited and is stored with it. The grids are the exception: they have
    // datasets of their own.
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    auto* lp = new QVBoxLayout(TabSheet1);
    auto* topo = new QGridLayout;
    // Two code edits are made for the same place in the form: the first code of the assets to be
    // created, and the code of an existing asset referred to. ConfiguraPatrimonio shows one and
    // hides the other according to the category's operation.
    ui::makeField({.name = "edtCodigoBemInicial", .field = "CODIGO_BEM_INICIAL", .into = edtCodigoBemInicial}, fonte,
                  TabSheet1);
    ui::makeField({.name = "edtCodigoBem", .field = "CODIGO_BEM", .into = edtCodigoBem}, fonte, TabSheet1);
    ui::makeField({.name = "edtDescricaoBem", .field = "DESCRICAO_BEM", .into = edtDescricaoBem}, fonte, TabSheet1);
    topo->addWidget(rotulo(TabSheet1, "Código Bem"), 0, 0);
    topo->addWidget(edtCodigoBemInicial, 0, 1);
    topo->addLayout(comPesquisa(edtCodigoBem, btnCodigoBem, "btnCodigoBem"), 0, 2);
    topo->addWidget(rotulo(TabSheet1, "Descrição"), 0, 3);
    topo->addWidget(edtDescricaoBem, 0, 4);
    lp->addLayout(topo);
    // Category, brand and model sit in a frame of their own so that ConfiguraPatrimonio can hide
    // them in one call when the item refers to an existing asset, whose data CodigoBemExit brings
    // instead.
    pnCategoriaBem = new QFrame(TabSheet1);
    pnCategoriaBem->setObjectName(QStringLiteral("pnCategoriaBem"));
    auto* gcat = new QGridLayout(pnCategoriaBem);
    gcat->setContentsMargins(0, 0, 0, 0);
    ui::makeField({.name = "edtCategoriaBem", .field = "ID_CATEGORIA_BEM", .into = edtCategoriaBem}, fonte,
                  pnCategoriaBem);
    ui::makeField({.name = "lblDescCategoria",
                   .field = "DESC_CATEGORIA",
                   .kind = ui::ControlKind::Text,
                   .into = lblDescCategoria},
                  fonte, pnCategoriaBem);
    // The edit is bound to the brand's code, while the model search and the asset itself work with
    // ID_MARCA_BEM. The exit handler set in LigaEventosPatrimonio turns the one into the other,
    // and the model does the same with its own id.
    ui::makeField({.name = "edtMarcaBem", .field = "CODIGO_MARCA_BEM", .into = edtMarcaBem}, fonte, pnCategoriaBem);
    ui::makeField(
        {.name = "lblDescMarca", .field = "DESC_MARCA_BEM", .kind = ui::ControlKind::Text, .into = lblDescMarca}, fonte,
        pnCategoriaBem);
    ui::makeField({.name = "edtModeloBem", .field = "CODIGO_MODELO_BEM", .into = edtModeloBem}, fonte, pnCategoriaBem);
    ui::makeField(
        {.name = "lblDescModelo", .field = "DESC_MODELO_BEM", .kind = ui::ControlKind::Text, .into = lblDescModelo},
        fonte, pnCategoriaBem);
    gcat->addWidget(rotulo(pnCategoriaBem, "Categoria"), 0, 0);
    gcat->addLayout(comPesquisa(edtCategoriaBem, btnCategoriaBem, "btnCategoriaBem"), 0, 1);
    gcat->addWidget(lblDescCategoria, 0, 2);
    gcat->addWidget(rotulo(pnCategoriaBem, "Marca"), 0, 3);
    gcat->addLayout(comPesquisa(edtMarcaBem, btnMarcaBem, "btnMarcaBem"), 0, 4);
    gcat->addWidget(lblDescMarca, 0, 5);
    gcat->addWidget(rotulo(pnCategoriaBem, "Modelo"), 0, 6);
    gcat->addLayout(comPesquisa(edtModeloBem, btnModeloBem, "btnModeloBem"), 0, 7);
    gcat->addWidget(lblDescModelo, 0, 8);
    lp->addWidget(pnCategoriaBem);

    pcBem = new ui::PageControl(QStringLiteral("pcBem"), TabSheet1);
    // The pages come before the builders called below, because each builder uses its page as the
    // parent of its controls and layout.
    tsSeriePlaca = pcBem->addPage(QStringLiteral("tsSeriePlaca"), QStringLiteral("Série e Placa (Registro)"));
    tsDepreciacao = pcBem->addPage(QStringLiteral("tsDepreciacao"), QStringLiteral("Depreciação"));
    tsLocalizacao = pcBem->addPage(QStringLiteral("tsLocalizacao"), QStringLiteral("Localização"));
    tsCIAP = pcBem->addPage(QStringLiteral("tsCIAP"), QStringLiteral("CIAP"));
    tsComplemento = pcBem->addPage(QStringLiteral("tsComplemento"), QStringLiteral("Complemento"));
    TabSheet7 = pcBem->addPage(QStringLiteral("TabSheet7"), QStringLiteral("Agregado"));
    lp->addWidget(pcBem, 1);
    CriaBemSeriePlaca();
    CriaBemDepreciacao();
    CriaBemLocalizacao();
    CriaBemCiap();
    CriaBemComplemento();
    // The statements and events come last. LigaEventosPatrimonio dereferences the buttons and
    // edits of kPesquisasBem, the grids and the CIAP controls, so all the builders must have run
    // by then.
    PreparaConsultasPatrimonio();
    LigaEventosPatrimonio();
}

// Registry rows: only the serial number and the plate are typed.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaBemSeriePlaca() {
    auto* l = new QVBoxLayout(tsSeriePlaca);
    DBGridSeriePlaca = new ui::DataGrid(QStringLiteral("DBGridSeriePlaca"), tsSeriePlaca);
    DBGridSeriePlaca->setDataSource(&DS_SeriePlaca);
    // The asset's code is shown only to tell the rows apart. It stays read-only for good, while
    // AbreSeriePlaca switches the other two columns with the note's state.
    DBGridSeriePlaca
        ->addColumn(QStringLiteral("DBGridSeriePlacaCODIGO_BEM"), QStringLiteral("CODIGO_BEM"), QStringLiteral("Bem"),
                    70)
        ->setReadOnly(true);
    DBGridSeriePlaca->addColumn(QStringLiteral("DBGridSeriePlacaNUMERO_SERIE"), QStringLiteral("NUMERO_SERIE"),
                                QStringLiteral("Número Série"), 160);
    DBGridSeriePlaca->addColumn(QStringLiteral("DBGridSeriePlacaNUMERO_PLACA_REGISTRO"),
                                QStringLiteral("NUMERO_PLACA_REGISTRO"), QStringLiteral("Placa / Registro"), 120);
    l->addWidget(DBGridSeriePlaca);
}

// Depreciation.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaBemDepreciacao() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    auto* g = new QGridLayout(tsDepreciacao);
    // The depreciation base has its own frame because it is hidden separately from the rest of the
    // page: when the item refers to an asset, or when the category does not calculate
    // depreciation.
    pnBaseDepreciacao = new QFrame(tsDepreciacao);
    pnBaseDepreciacao->setObjectName(QStringLiteral("pnBaseDepreciacao"));
    auto* gb = new QHBoxLayout(pnBaseDepreciacao);
    gb->setContentsMargins(0, 0, 0, 0);
    ui::makeField({.name = "edtBaseDepreciacao", .field = "VALOR_BASE_DEPRECIACAO_BEM", .into = edtBaseDepreciacao},
                  fonte, pnBaseDepreciacao);
    // The base is not typed. Base_Depreciacao_Bem works it out from the unit cost and the CIAP
    // credit, and CodigoBemExit copies it from an asset referred to.
    edtBaseDepreciacao->setReadOnly(true);
    gb->addWidget(rotulo(pnBaseDepreciacao, "Base Depreciação"));
    gb->addWidget(edtBaseDepreciacao);
    ui::makeField({.name = "edtVidaUtil", .field = "VIDA_UTIL_BEM", .into = edtVidaUtil}, fonte, tsDepreciacao);
    ui::makeField({.name = "edtTaxaDepreciacao", .field = "TAXA_DEPRECIACAO_BEM", .into = edtTaxaDepreciacao}, fonte,
                  tsDepreciacao);
    ui::makeField(
        {.name = "edtDepreciacaoAcumulada", .field = "VALOR_DEPRECIACAO_ACUMULADA", .into = edtDepreciacaoAcumulada},
        fonte, tsDepreciacao);
    // Kept as a member, unlike the other captions here, because ConfiguraPatrimonio hides it
    // together with its edit when the operation is "A".
    lblDepreciacaoAcumulada = rotulo(tsDepreciacao, "Depreciação Acumulada");
    g->addWidget(pnBaseDepreciacao, 0, 0, 1, 2);
    g->addWidget(rotulo(tsDepreciacao, "Vida Útil (anos)"), 1, 0);
    g->addWidget(edtVidaUtil, 1, 1);
    g->addWidget(rotulo(tsDepreciacao, "Taxa Depreciação (% ao ano)"), 2, 0);
    g->addWidget(edtTaxaDepreciacao, 2, 1);
    g->addWidget(lblDepreciacaoAcumulada, 3, 0);
    g->addWidget(edtDepreciacaoAcumulada, 3, 1);
    g->setColumnStretch(2, 1);
}

// Location: the history by cost object, or the single cost object of an asset referred to.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaBemLocalizacao() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    auto* l = new QVBoxLayout(tsLocalizacao);
    pcLocalizacao = new ui::PageControl(QStringLiteral("pcLocalizacao"), tsLocalizacao);
    TabSheet9 = pcLocalizacao->addPage(QStringLiteral("TabSheet9"), QStringLiteral("Objeto Custo"));
    tsGeral = pcLocalizacao->addPage(QStringLiteral("tsGeral"), QStringLiteral("Geral"));
    l->addWidget(pcLocalizacao);
    auto* go = new QGridLayout(TabSheet9);
    DBGridLocalizacao = new ui::DataGrid(QStringLiteral("DBGridLocalizacao"), TabSheet9);
    DBGridLocalizacao->setDataSource(&DS_Localizacao_Bem);
    DBGridLocalizacao->addColumn(QStringLiteral("DBGridLocalizacaoCODIGO_OBJETO_CUSTO"),
                                 QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 90);
    DBGridLocalizacao
        ->addColumn(QStringLiteral("DBGridLocalizacaoDESCRICAO"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("Descrição"), 220)
        ->setReadOnly(true);
    // The footer sum is more than display: VerificaQuantidadeLocalizacao reads it through
    // summaryValue to compare it with the item's quantity. Removing the summary would take away
    // the figure that check depends on.
    DBGridLocalizacao
        ->addColumn(QStringLiteral("DBGridLocalizacaoQUANTIDADE"), QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90)
        ->setSummary(ui::SummaryKind::Sum, QStringLiteral(",0.####"));
    DBGridLocalizacao->setFooterVisible(true);
    b_adiciona_localizacao =
        new ui::SpeedButton(QStringLiteral("b_adiciona_localizacao"), QStringLiteral("Adiciona"), TabSheet9);
    b_exclui_localizacao =
        new ui::SpeedButton(QStringLiteral("b_exclui_localizacao"), QStringLiteral("Exclui"), TabSheet9);
    go->addWidget(DBGridLocalizacao, 0, 0, 3, 1);
    go->addWidget(b_adiciona_localizacao, 0, 1);
    go->addWidget(b_exclui_localizacao, 1, 1);
    go->setColumnStretch(0, 1);
    // The single cost object has its own frame so that it can be hidden without touching place,
    // person and remarks, which stay on the page in both cases.
    pnObjetoCustoBem = new QFrame(tsGeral);
    pnObjetoCustoBem->setObjectName(QStringLiteral("pnObjetoCustoBem"));
    auto* gob = new QHBoxLayout(pnObjetoCustoBem);
    gob->setContentsMargins(0, 0, 0, 0);
    ui::makeField({.name = "edtObjetoCustoBem", .field = "CODIGO_OBJETO_CUSTO_BEM", .into = edtObjetoCustoBem}, fonte,
                  pnObjetoCustoBem);
    ui::makeField({.name = "lblDescObjetoCusto",
                   .field = "DESC_OBJETO_CUSTO",
                   .kind = ui::ControlKind::Text,
                   .into = lblDescObjetoCusto},
                  fonte, pnObjetoCustoBem);
    gob->addWidget(rotulo(pnObjetoCustoBem, "Objeto Custo"));
    gob->addLayout(comPesquisa(edtObjetoCustoBem, btnObjetoCustoBem, "btnObjetoCustoBem"));
    gob->addWidget(lblDescObjetoCusto, 1);
    auto* gg = new QGridLayout(tsGeral);
    ui::makeField({.name = "edtLocalBem", .field = "ID_LOCAL_BEM", .into = edtLocalBem}, fonte, tsGeral);
    ui::makeField({.name = "lblDescLocal", .field = "DESC_LOCAL", .kind = ui::ControlKind::Text, .into = lblDescLocal},
                  fonte, tsGeral);
    ui::makeField({.name = "edtResponsavelBem", .field = "RESPONSAVEL_BEM", .into = edtResponsavelBem}, fonte, tsGeral);
    memoObservacaoLocal = new ui::DBMemo(QStringLiteral("memoObservacaoLocal"), tsGeral);
    memoObservacaoLocal->setDataSource(fonte);
    memoObservacaoLocal->setDataField(QStringLiteral("OBSERVACAO_LOCAL_BEM"));
    gg->addWidget(pnObjetoCustoBem, 0, 0, 1, 3);
    gg->addWidget(rotulo(tsGeral, "Local"), 1, 0);
    gg->addLayout(comPesquisa(edtLocalBem, btnLocalBem, "btnLocalBem"), 1, 1);
    gg->addWidget(lblDescLocal, 1, 2);
    gg->addWidget(rotulo(tsGeral, "Responsável"), 2, 0);
    gg->addLayout(comPesquisa(edtResponsavelBem, btnResponsavelBem, "btnResponsavelBem"), 2, 1, 1, 2);
    gg->addWidget(rotulo(tsGeral, "Observação"), 3, 0);
    gg->addWidget(memoObservacaoLocal, 3, 1, 1, 2);
}

// Builds the credit page: the bound values on the left and the instalment grid on the right. The
// captions are kept as members because cbGerarCiapClick shows and hides each one with its control.
// The grid only displays rows that b_gerar_parcelasClick has had the database generate.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaBemCiap() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    auto* g = new QGridLayout(tsCIAP);
    cbGerarCiap = new ui::DBCheckBox(QStringLiteral("cbGerarCiap"), QStringLiteral("Gerar CIAP"), tsCIAP);
    cbGerarCiap->setDataSource(fonte);
    cbGerarCiap->setDataField(QStringLiteral("GERAR_CIAP_BEM"));
    // The field holds 1 or 0, and GerarBem and validaSomaParcelaCIAPBem compare it with 1. Other
    // checked values would make both of them treat the item as having no CIAP.
    cbGerarCiap->valueChecked = QStringLiteral("1");
    cbGerarCiap->valueUnchecked = QStringLiteral("0");
    ui::makeField({.name = "edtValorBaseCiap", .field = "VALOR_BASE_CIAP_BEM", .into = edtValorBaseCiap}, fonte,
                  tsCIAP);
    cbNumeroParcelaCiap = new ui::DBComboBox(QStringLiteral("cbNumeroParcelaCiap"), tsCIAP);
    cbNumeroParcelaCiap->setDataSource(fonte);
    cbNumeroParcelaCiap->setDataField(QStringLiteral("NUMERO_PARCELA_CIAP_BEM"));
    // The blank first entry stands for no choice: its text converts to 0, which
    // cbNumeroParcelaCiapChange turns into an instalment value of zero instead of dividing by it.
    // The numbers after it run from 1 to 48.
    cbNumeroParcelaCiap->addItem(QString());
    for (int i = 1; i <= 48; ++i) cbNumeroParcelaCiap->addItem(QString::number(i));
    // A plain line edit with no data field: the instalment value is not part of the item row. It
    // lives only as text, written by the CIAP handlers and read back by b_gerar_parcelasClick,
    // where a text of "0" means that the value has to be calculated.
    edtValorParcela = new QLineEdit(tsCIAP);
    edtValorParcela->setObjectName(QStringLiteral("edtValorParcela"));
    ui::makeField({.name = "edtValorOriginalCiap", .field = "VALOR_ORIGINAL_CIAP_BEM", .into = edtValorOriginalCiap},
                  fonte, tsCIAP);
    b_gerar_parcelas =
        new ui::SpeedButton(QStringLiteral("b_gerar_parcelas"), QStringLiteral("Gerar Parcelas"), tsCIAP);
    DBGridCiap = new ui::DataGrid(QStringLiteral("DBGridCiap"), tsCIAP);
    DBGridCiap->setDataSource(&DS_CiapBem);
    DBGridCiap
        ->addColumn(QStringLiteral("DBGridCiapNUMERO_PARCELA"), QStringLiteral("NUMERO_PARCELA"),
                    QStringLiteral("Parcela"), 60)
        ->setReadOnly(true);
    DBGridCiap->addColumn(QStringLiteral("DBGridCiapANO"), QStringLiteral("ANO"), QStringLiteral("Ano"), 60)
        ->setReadOnly(true);
    DBGridCiap->addColumn(QStringLiteral("DBGridCiapMES"), QStringLiteral("MES"), QStringLiteral("Mês"), 50)
        ->setReadOnly(true);
    // The value is the one column not fixed as read-only here. cbGerarCiapClick and the page
    // change in LigaEventosPatrimonio open it for operation "T" and close it for the others.
    ui::GridColumn* valor =
        DBGridCiap->addColumn(QStringLiteral("DBGridCiapVALOR"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);
    valor->setValueKind(ui::ValueKind::Money);
    valor->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    g->addWidget(cbGerarCiap, 0, 0, 1, 2);
    lblValorBaseCiap = rotulo(tsCIAP, "Valor ICMS Unitário");
    lblNumeroParcelaCiap = rotulo(tsCIAP, "Parcelas");
    lblValorParcela = rotulo(tsCIAP, "Valor Parcela");
    lblValorOriginalCiap = rotulo(tsCIAP, "Valor Original CIAP");
    g->addWidget(lblValorBaseCiap, 1, 0);
    g->addWidget(edtValorBaseCiap, 1, 1);
    g->addWidget(lblNumeroParcelaCiap, 2, 0);
    g->addWidget(cbNumeroParcelaCiap, 2, 1);
    g->addWidget(lblValorParcela, 3, 0);
    g->addWidget(edtValorParcela, 3, 1);
    g->addWidget(lblValorOriginalCiap, 4, 0);
    g->addWidget(edtValorOriginalCiap, 4, 1);
    g->addWidget(b_gerar_parcelas, 5, 1);
    g->addWidget(DBGridCiap, 0, 2, 7, 1);
    g->setColumnStretch(2, 1);
}

// The asset's complement and the asset it is added to.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaBemComplemento() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    // The memo writes to the item's COMPLEMENTO_BEM, which CodigoBemExit also fills from an asset
    // referred to and GerarBem hands to the procedure that includes the assets.
    memoComplementoBem = new ui::DBMemo(QStringLiteral("memoComplementoBem"), tsComplemento);
    memoComplementoBem->setDataSource(fonte);
    memoComplementoBem->setDataField(QStringLiteral("COMPLEMENTO_BEM"));
    (new QVBoxLayout(tsComplemento))->addWidget(memoComplementoBem);
    {
        // The aggregate has a page of its own because ConfiguraPatrimonio offers it only for
        // operation "A" with a converted quantity of exactly 1. The typed code is resolved to
        // ID_AGREGADO by AgregadoExit.
        auto* g = new QHBoxLayout(TabSheet7);
        ui::makeField({.name = "edtCodigoAgregado", .field = "CODIGO_AGREGADO", .into = edtCodigoAgregado}, fonte,
                      TabSheet7);
        ui::makeField({.name = "lblDescAgregado",
                       .field = "DESC_AGREGADO",
                       .kind = ui::ControlKind::Text,
                       .into = lblDescAgregado},
                      fonte, TabSheet7);
        g->addWidget(rotulo(TabSheet7, "Bem Agregado"));
        g->addLayout(comPesquisa(edtCodigoAgregado, btnCodigoAgregado, "btnCodigoAgregado"));
        g->addWidget(lblDescAgregado, 1);
    }
}

// The statements of the asset page's datasets.
void TF_Nota_Entrada_Detalhe_Item_Novo::PreparaConsultasPatrimonio() {
    // Only a modify statement is given for the serial and plate rows, since this page does not add
    // or remove them: they come from the server once the item is stored. The instalments below
    // follow the same pattern.
    Q_SeriePlaca.sql().setText(QString::fromUtf8(item::kSqlSeriePlaca));
    Upd_SeriePlaca.modifySQL().setText(QString::fromUtf8(item::kSqlAlteraSeriePlaca));
    // Cached updates hold a posted row back until applyUpdates sends it through the update object.
    // The afterPost events in LigaEventosPatrimonio do this row by row; without them an edit would
    // stay in memory and be lost on the next reopening.
    Q_SeriePlaca.setCachedUpdates(true);
    Q_SeriePlaca.setUpdateObject(&Upd_SeriePlaca);
    Q_Localizacao_Bem.sql().setText(QString::fromUtf8(item::kSqlLocalizacaoBem));
    // Unlike the other two datasets, the location rows are added and deleted by the clerk, so all
    // three statements are needed.
    Upd_Localizacao_Bem.insertSQL().setText(QString::fromUtf8(item::kSqlInsereLocalizacaoBem));
    Upd_Localizacao_Bem.modifySQL().setText(QString::fromUtf8(item::kSqlAlteraLocalizacaoBem));
    Upd_Localizacao_Bem.deleteSQL().setText(QString::fromUtf8(item::kSqlExcluiLocalizacaoBem));
    Q_Localizacao_Bem.setCachedUpdates(true);
    Q_Localizacao_Bem.setUpdateObject(&Upd_Localizacao_Bem);
    Q_CiapBem.sql().setText(QString::fromUtf8(item::kSqlCiapBem));
    Upd_CiapBem.modifySQL().setText(QString::fromUtf8(item::kSqlAlteraCiapBem));
    Q_CiapBem.setCachedUpdates(true);
    Q_CiapBem.setUpdateObject(&Upd_CiapBem);
}

// The events of the asset page's controls and datasets.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaEventosPatrimonio() {
    Q_SeriePlaca.beforePost = [this](db::DataSet& ds) {
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
    };
    // applyUpdates writes the row and commitUpdates then clears the pending change. The order
    // matters: clearing first would drop the change before it was sent.
    Q_SeriePlaca.afterPost = [this](db::DataSet&) {
        Q_SeriePlaca.applyUpdates();
        Q_SeriePlaca.commitUpdates();
    };
    // A new location row gets its id and the item's sequence as soon as it is inserted, before the
    // clerk types, so the insert statement has its key and its link to the item at the post.
    Q_Localizacao_Bem.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("ID_LOCALIZACAO_BEM")
            .setValue(db::Query::scalar(QString::fromUtf8(item::kSqlProximaLocalizacaoBem), {}, QVariant(),
                                        Q_Localizacao_Bem.databaseName()));
        ds.fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
    };
    // The cost object is one in use; its description comes with it.
    Q_Localizacao_Bem.beforePost = [this](db::DataSet& ds) {
        const QVariant objeto = ds.fieldByName("CODIGO_OBJETO_CUSTO").value();
        // A row without a cost object is let through here, with no lookup and no message. Only a
        // code that was given but is not found as active stops the post.
        if (objeto.isNull()) return;
        const QVariant descricao =
            db::Query::scalar(QString::fromUtf8(item::kSqlObjetoCustoAtivo), {{QStringLiteral("C"), objeto}},
                              QVariant(), Q_Localizacao_Bem.databaseName());
        if (descricao.isNull()) {
            ui::Dialogs::messageDlg(QStringLiteral("Objeto de Custo não existe!"), ui::mtError, ui::mbOK);
            zelta::abort();
        }
        ds.fieldByName("DESCRICAO").setValue(descricao);
    };
    // Shared by post and delete, since both change the total. The sum is checked after the row has
    // been written, so an excess quantity is reported but the row stays stored.
    const auto grava = [this](db::DataSet&) {
        Q_Localizacao_Bem.applyUpdates();
        Q_Localizacao_Bem.commitUpdates();
        VerificaQuantidadeLocalizacao();
    };
    // A typed cost object brings its description (none for an inactive or unknown one).
    Q_Localizacao_Bem.afterOpen = [this](db::DataSet& ds) {
        // The handler is attached after each opening of the dataset. It gives the description
        // while the row is still being typed; beforePost repeats the lookup and is the one that
        // refuses an unknown code.
        ds.fieldByName("CODIGO_OBJETO_CUSTO").onChange = [this](db::Field& f) {
            // DESCRICAO may be written only while the row is in edit or insert, so a change
            // notified in another state is ignored.
            if (Q_Localizacao_Bem.state() != db::State::Edit && Q_Localizacao_Bem.state() != db::State::Insert) return;
            Q_Localizacao_Bem.fieldByName("DESCRICAO")
                .setValue(f.isNull() ? QVariant()
                                     : db::Query::scalar(QString::fromUtf8(item::kSqlObjetoCustoAtivo), {{QStringLiteral("C"), f.value()}},
                                                         QVariant(), Q_Localizacao_Bem.databaseName()));
        };
    };
    Q_Localizacao_Bem.afterPost = grava;
    Q_Localizacao_Bem.afterDelete = grava;
    ui::bindClick(b_adiciona_localizacao, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_adiciona_localizacaoClick);
    ui::bindClick(b_exclui_localizacao, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_exclui_localizacaoClick);
    Q_CiapBem.afterPost = [this](db::DataSet&) {
        Q_CiapBem.applyUpdates();
        Q_CiapBem.commitUpdates();
    };
    ui::bindExit(edtCategoriaBem, this, &TF_Nota_Entrada_Detalhe_Item_Novo::CategoriaBemExit);
    ui::bindExit(edtTaxaDepreciacao, this, &TF_Nota_Entrada_Detalhe_Item_Novo::TaxaDepreciacaoExit);
    ui::bindExit(edtCodigoBem, this, &TF_Nota_Entrada_Detalhe_Item_Novo::CodigoBemExit);
    ui::bindEnter(edtCodigoBemInicial, this, &TF_Nota_Entrada_Detalhe_Item_Novo::CodigoBemInicialEnter);
    ui::bindExit(edtCodigoBemInicial, this, &TF_Nota_Entrada_Detalhe_Item_Novo::CodigoBemInicialExit);
    ui::bindExit(edtCodigoAgregado, this, &TF_Nota_Entrada_Detalhe_Item_Novo::AgregadoExit);
    // Brand, model, cost object and place bring their descriptions.
    ui::bindExit(edtMarcaBem, this, [this](QObject*) {
        // Outside edit or insert the item's fields must not be written, and leaving the control is
        // then just navigation. The other exit handlers on this page open with the same test.
        if (!emEdicao()) return;
        db::Query m(MainTable->databaseName());
        m.open(QString::fromUtf8(item::kSqlMarcaBem), {{QStringLiteral("C"), valorItem("CODIGO_MARCA_BEM")}});
        // The query's first column is the id and the second the description. An unknown code
        // clears both, so a brand id left over from the previous code cannot stay behind the new
        // text.
        campoItem("ID_MARCA_BEM")->setValue(m.isEmpty() ? QVariant() : m.fields().value(0)->value());
        if (db::Field* d = campoItem("DESC_MARCA_BEM")) d->setValue(m.isEmpty() ? QVariant() : m.fields().value(1)->value());
    });
    ui::bindExit(edtModeloBem, this, [this](QObject*) {
        // Model codes are looked up within a brand, so without ID_MARCA_BEM there is nothing to
        // search and the fields are left alone. The brand must therefore be resolved first.
        if (!emEdicao() || valorItem("ID_MARCA_BEM").isNull()) return;
        db::Query m(MainTable->databaseName());
        m.open(QString::fromUtf8(item::kSqlModeloBem), {{QStringLiteral("C"), valorItem("CODIGO_MODELO_BEM")},
                                                        {QStringLiteral("M"), valorItem("ID_MARCA_BEM")}});
        campoItem("ID_MODELO_BEM")->setValue(m.isEmpty() ? QVariant() : m.fields().value(0)->value());
        if (db::Field* d = campoItem("DESC_MODELO_BEM")) d->setValue(m.isEmpty() ? QVariant() : m.fields().value(1)->value());
    });
    ui::bindExit(edtObjetoCustoBem, this, [this](QObject*) {
        if (!emEdicao()) return;
        if (db::Field* d = campoItem("DESC_OBJETO_CUSTO"))
            d->setValue(db::Query::scalar(QString::fromUtf8(item::kSqlObjetoCustoAtivo),
                                          {{QStringLiteral("C"), valorItem("CODIGO_OBJETO_CUSTO_BEM")}}, QVariant(),
                                          MainTable->databaseName()));
    });
    ui::bindExit(edtLocalBem, this, [this](QObject*) {
        if (!emEdicao()) return;
        if (db::Field* d = campoItem("DESC_LOCAL"))
            d->setValue(db::Query::scalar(QString::fromUtf8(item::kSqlLocalBem),
                                          {{QStringLiteral("L"), valorItem("ID_LOCAL_BEM")}}, QVariant(),
                                          MainTable->databaseName()));
    });
    for (const PesquisaBem& p : kPesquisasBem) {
        // Copied into a local so that the key handler captures the button itself. F3 acts only if
        // the button is enabled, which makes HabilitaPesquisasBem the single place that decides
        // whether a search may open, by mouse or by key.
        ui::SpeedButton* botao = this->*p.botao;
        ui::bindClick(botao, this, &TF_Nota_Entrada_Detalhe_Item_Novo::PesquisaBemClick);
        ui::bindKeyDown(this->*p.edit, this, [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
    DBGridLocalizacao->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // F3 opens the search only from the cost object column; on the quantity or the description
        // the key does nothing here.
        if (key == Qt::Key_F3 && DBGridLocalizacao->selectedColumn() ==
                                     DBGridLocalizacao->columnByField(QStringLiteral("CODIGO_OBJETO_CUSTO")))
            PesquisaObjetoCustoLocalizacao();
    };
    // Qt emits clicked for the user's action and not for setChecked, so loading a record into the
    // box does not run the handler. That is why ConfiguraPatrimonio calls it directly for the
    // set-up.
    connect(cbGerarCiap, &QCheckBox::clicked, this, [this] { cbGerarCiapClick(); });
    // Remembers the credit as it was on entering, so that edtValorBaseCiapExit can tell a real
    // change from merely passing through the field.
    ui::bindEnter(edtValorBaseCiap, this, [this](QObject*) { valorBaseCiapOld = decimalItem("VALOR_BASE_CIAP_BEM"); });
    ui::bindExit(edtValorBaseCiap, this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtValorBaseCiapExit);
    // The activated signal comes only from a choice by the user, so moving to another item does
    // not recalculate the instalment value.
    connect(cbNumeroParcelaCiap, &QComboBox::activated, this, [this] { cbNumeroParcelaCiapChange(); });
    ui::bindExit(cbNumeroParcelaCiap, this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaCiapExit);
    ui::bindClick(b_gerar_parcelas, this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_gerar_parcelasClick);
    // Opening the registry page reads its rows; an item without them is written first so the server makes them.
    pcBem->onChange = [this](QObject*) {
        if (pcBem->activePage() == tsSeriePlaca) {
            AbreSeriePlaca();
            // Leaving the emptiness test out would save the item on each visit to the page;
            // leaving emEdicao out would try to save an item that is only being viewed.
            if (Q_SeriePlaca.isEmpty() && emEdicao()) {
                GravarItemPatrimonio();
                AbreSeriePlaca();
            }
        } else if (pcBem->activePage() == tsCIAP) {
            // The instalment values open for typing only in operation "T" and while the note is
            // not in state "F". It is settled again each time the page is shown, as the state may
            // differ from when the grid was built.
            const bool editavel = valorNota("SITUACAO").toString() != QLatin1String("F") &&
                                  vOperacaoControlePatrimonial == QLatin1String("T");
            if (ui::GridColumn* c = DBGridCiap->columnByField(QStringLiteral("VALOR"))) c->setReadOnly(!editavel);
        }
    };
}

// The common gate for the work that creates assets: the category must control assets and its
// operation must be "A" or "T". With "R" it is false, as it is after ConfiguraPatrimonio clears
// the operation for an uncontrolled category, so GerarBem and the CIAP checks then do nothing.
bool TF_Nota_Entrada_Detalhe_Item_Novo::CriaBens() const {
    return controle_patrimonial == 1 &&
           (vOperacaoControlePatrimonial == QLatin1String("A") || vOperacaoControlePatrimonial == QLatin1String("T"));
}

// Sets the page up for the current item. It reads the category's asset settings, takes the
// snapshots later compared against, then shows, hides and locks pages and fields by operation. It
// must run before the other methods are relied on, because they read controle_patrimonial,
// vOperacaoControlePatrimonial, codBemNew and bemLido_, which are set here.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraPatrimonio() {
    const QVariant categoria = valorNota("SEQUENCIAL_CATEGORIA_ENTRADA");
    db::Query c(detalhe_->itensEntrada().databaseName());
    c.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(CONTROLE_PATRIMONIAL, 0) CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL "
                          "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :C"),
           {{QStringLiteral("C"), categoria}});
    // A note without a category, or with an unknown one, gives no row and counts as no asset
    // control, just like a null setting, which the NVL turns into 0.
    controle_patrimonial = c.isEmpty() ? 0 : c.fieldByName("CONTROLE_PATRIMONIAL").asInteger();
    vOperacaoControlePatrimonial.clear();
    // The snapshots are taken before anything below can change the item: the values behind the
    // depreciation base, the first asset code and the asset as it stands in the database.
    // cbGerarCiapClick, called further down, may already recalculate the base against them.
    GuardaBasePatrimonio();
    codBemOld = codBemNew = valorItem("CODIGO_BEM_INICIAL").toString();
    leBemPatrimonio();
    if (controle_patrimonial != 1) {
        // Besides TabSheet1 the two inner pages are hidden as well. VerificaLocalizacaoBens asks
        // for the visibility of both TabSheet1 and TabSheet9 to decide whether there is anything
        // to check.
        TabSheet1->setTabVisible(false);
        TabSheet7->setTabVisible(false);
        TabSheet9->setTabVisible(false);
        return;
    }
    TabSheet1->setTabVisible(true);
    // Only the first letter counts. A null setting leaves an empty text, which matches none of
    // "A", "T" and "R", so no assets are created and the code edit stays locked.
    vOperacaoControlePatrimonial = c.fieldByName("OPERACAO_CONTROLE_PATRIMONIAL").asString().left(1);
    const bool cria = CriaBens();
    const bool refere = vOperacaoControlePatrimonial == QLatin1String("R");
    edtCodigoBemInicial->setVisible(cria);
    edtCodigoBem->setVisible(!cria);
    // The code of an asset referred to can be typed only while the item has none. Once it is
    // filled the edit is locked, and HabilitaCodigoBem is what reopens it after the code has been
    // cleared.
    habilitaCampo(edtCodigoBem, refere && valorItem("CODIGO_BEM").isNull());
    edtDescricaoBem->setReadOnly(refere);
    PintaCampo(edtDescricaoBem, !refere);
    pnCategoriaBem->setVisible(cria);
    for (ui::TabSheet* p : {tsDepreciacao, tsSeriePlaca, tsCIAP, TabSheet9}) p->setTabVisible(cria);
    pnBaseDepreciacao->setVisible(cria);
    // The place, the person and the remarks go with every asset; only an asset referred to has its single cost object.
    tsGeral->setTabVisible(true);
    pnObjetoCustoBem->setVisible(!cria);
    habilitaCampo(edtObjetoCustoBem, !cria);
    const bool aumenta = vOperacaoControlePatrimonial == QLatin1String("A");
    // The aggregate needs both operation "A" and a converted quantity of exactly 1; an item of 2
    // units does not offer the page, as the item has room for only one ID_AGREGADO.
    TabSheet7->setTabVisible(aumenta && decimalItem("QUANTIDADE_CONVERSAO") == 1);
    lblDepreciacaoAcumulada->setVisible(!aumenta);
    edtDepreciacaoAcumulada->setVisible(!aumenta);
    if (cria) {
        pcBem->setActivePage(tsSeriePlaca);
        // The first code may be entered only while it is empty. After that it identifies the
        // assets generated for the item and is shown for reading.
        habilitaCampo(edtCodigoBemInicial, valorItem("CODIGO_BEM_INICIAL").isNull());
        if (valorItem("CALCULAR_DEPRECIACAO").toInt() == 1) {
            tsDepreciacao->setTabVisible(true);
            const Decimal taxa =
                decimal(db::Query::scalar(QStringLiteral("SELECT NVL(TAXA_DEPRECIACAO, 0) FROM ZELTA_FIS.CATEGORIA "
                                                         "WHERE ID_CATEGORIA = :C"),
                                          {{QStringLiteral("C"), valorItem("ID_CATEGORIA_BEM")}}, 0, c.databaseName()));
            // A rate set on the category rules the item, so life and rate are both locked. With a
            // category rate of 10 the clerk cannot change them; with 0, or with no category found,
            // both are open for typing.
            habilitaCampo(edtVidaUtil, taxa == 0);
            habilitaCampo(edtTaxaDepreciacao, taxa == 0);
        } else {
            tsDepreciacao->setTabVisible(false);
            pnBaseDepreciacao->setVisible(false);
        }
        // The box's handler runs once as the set-up, then for the clerk's clicks.
        tagGerarCiap_ = 0;
        cbGerarCiapClick();
        // From here on clearing the box counts as the clerk's decision, and the handler may zero
        // the credit, save the item and delete its instalments.
        tagGerarCiap_ = 1;
    } else {
        pcBem->setActivePage(tsLocalizacao);
        pcLocalizacao->setActivePage(tsGeral);
    }
    // Where the history by cost object is offered it comes to the front; otherwise the general
    // page chosen in the branch above stays active.
    if (TabSheet9->tabVisible()) pcLocalizacao->setActivePage(TabSheet9);
    AbreLocalizacao();
    // Last on purpose: each search button copies the visibility and enabled state of its edit,
    // which the lines above have only now settled.
    HabilitaPesquisasBem();
}

// Brings the category's description, depreciation flag, rate and life into the item. The flag
// decides whether the depreciation page is shown at all; the rate decides whether the clerk may
// type it.
void TF_Nota_Entrada_Detalhe_Item_Novo::CategoriaBemExit(QObject*) {
    if (!emEdicao()) return;
    db::Query c(MainTable->databaseName());
    c.open(QStringLiteral("SELECT /*PRG #1757*/ CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO, VIDA_UTIL, DESCRICAO FROM ZELTA_FIS.CATEGORIA "
                          "WHERE ID_CATEGORIA = :ID_CATEGORIA"),
           {{QStringLiteral("ID_CATEGORIA"), valorItem("ID_CATEGORIA_BEM")}});
    // An unknown category yields nulls for the columns, so the description is cleared and the null
    // flag reads as 0, which hides the depreciation page.
    const auto col = [&c](const char* n) { return c.isEmpty() ? QVariant() : c.fieldByName(n).value(); };
    if (db::Field* d = campoItem("DESC_CATEGORIA")) d->setValue(col("DESCRICAO"));
    campoItem("CALCULAR_DEPRECIACAO")->setValue(col("CALCULAR_DEPRECIACAO"));
    if (col("CALCULAR_DEPRECIACAO").toInt() != 1) {
        tsDepreciacao->setTabVisible(false);
        return;
    }
    tsDepreciacao->setTabVisible(true);
    const Decimal taxa = decimal(col("TAXA_DEPRECIACAO"));
    if (taxa != 0) {
        campoItem("TAXA_DEPRECIACAO_BEM")->setAsDecimal(taxa);
        // Life is derived from the yearly percentage: a rate of 20 gives 100 / 20 = 5 years. It is
        // calculated only for a rate other than zero, which also avoids the division by zero; with
        // a zero rate the item keeps the values it has and the fields are opened below.
        campoItem("VIDA_UTIL_BEM")->setAsDecimal(Decimal(100) / taxa);
    }
    habilitaCampo(edtTaxaDepreciacao, taxa == 0);
    habilitaCampo(edtVidaUtil, taxa == 0);
}

// Keeps life in step with a typed rate: 25 % a year gives 4 years. A rate of 0 gives a life of 0
// instead of dividing by it. The relation runs one way only; a typed life does not change the
// rate.
void TF_Nota_Entrada_Detalhe_Item_Novo::TaxaDepreciacaoExit(QObject*) {
    if (!emEdicao()) return;
    const Decimal taxa = decimalItem("TAXA_DEPRECIACAO_BEM");
    campoItem("VIDA_UTIL_BEM")->setAsDecimal(taxa == 0 ? Decimal() : Decimal(100) / taxa);
}

// Copies an existing asset's data into the item that refers to it, so the page shows the asset
// without a second dataset. The joins are outer joins, so an asset lacking a brand, model, cost
// object or place is still found and brings nulls for the missing descriptions.
void TF_Nota_Entrada_Detalhe_Item_Novo::CodigoBemExit(QObject*) {
    if (valorItem("CODIGO_BEM").isNull() || !emEdicao()) return;
    db::Query b(MainTable->databaseName());
    b.open(QStringLiteral(
               "SELECT /*PRG #1757*/ B.ID_BEM, B.DESCRICAO, B.COMPLEMENTO, B.ID_CATEGORIA, B.ID_MARCA_BEM, B.ID_MODELO_BEM, "
               "B.NUMERO_SERIE, B.VALOR_BASE_DEPRECIACAO, B.VIDA_UTIL, B.TAXA_DEPRECIACAO, B.VALOR_DEPRECIACAO_ACUMULADA, "
               "B.CODIGO_OBJETO_CUSTO, B.ID_LOCAL, B.RESPONSAVEL, C.DESCRICAO DESC_CATEGORIA, MA.CODIGO_MARCA_BEM, "
               "MA.DESCRICAO DESC_MARCA_BEM, MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESC_MODELO_BEM, O.DESCRICAO DESC_OBJETO_CUSTO, "
               "L.DESCRICAO DESC_LOCAL FROM ZELTA_FIS.BEM B "
               "LEFT JOIN ZELTA_FIS.CATEGORIA C ON C.ID_CATEGORIA = B.ID_CATEGORIA "
               "LEFT JOIN ZELTA_FIS.MARCA_BEM MA ON MA.ID_MARCA_BEM = B.ID_MARCA_BEM "
               "LEFT JOIN ZELTA_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = B.ID_MODELO_BEM "
               "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = B.CODIGO_OBJETO_CUSTO "
               "LEFT JOIN ZELTA_FIS.LOCAL L ON L.ID_LOCAL = B.ID_LOCAL WHERE B.CODIGO_BEM = :CODIGO_BEM"),
           {{QStringLiteral("CODIGO_BEM"), valorItem("CODIGO_BEM")}});
    // An unknown code changes nothing in the item: neither ID_BEM nor the descriptions are
    // touched.
    if (b.isEmpty()) return;
    // Each pair is the query's column and the item's field. A column added to one side must be
    // added to the other, because fieldByName is asked for each name on the left.
    const std::pair<const char*, const char*> copia[] = {
        {"DESCRICAO", "DESCRICAO_BEM"},         {"ID_BEM", "ID_BEM"},
        {"COMPLEMENTO", "COMPLEMENTO_BEM"},     {"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
        {"ID_MARCA_BEM", "ID_MARCA_BEM"},       {"ID_MODELO_BEM", "ID_MODELO_BEM"},
        {"NUMERO_SERIE", "NUMERO_SERIE_BEM"},   {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
        {"VIDA_UTIL", "VIDA_UTIL_BEM"},         {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
        {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
        {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
        {"ID_LOCAL", "ID_LOCAL_BEM"},           {"RESPONSAVEL", "RESPONSAVEL_BEM"},
        {"DESC_CATEGORIA", "DESC_CATEGORIA"},   {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
        {"DESC_MARCA_BEM", "DESC_MARCA_BEM"},   {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"},
        {"DESC_MODELO_BEM", "DESC_MODELO_BEM"}, {"DESC_OBJETO_CUSTO", "DESC_OBJETO_CUSTO"},
        {"DESC_LOCAL", "DESC_LOCAL"}};
    for (const auto& [de, para] : copia)
        if (db::Field* f = campoItem(para)) f->setValue(b.fieldByName(de).value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CodigoBemInicialEnter(QObject*) {
    // Proposes a code only when there is none, so a code already given is never replaced. The
    // statement yields 1 for an empty asset table and otherwise the highest code plus one: with a
    // highest code of 742 it proposes 743.
    if (valorItem("CODIGO_BEM_INICIAL").isNull() && emEdicao()) {
        campoItem("CODIGO_BEM_INICIAL")
            ->setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DECODE(COUNT(CODIGO_BEM),0,1,MAX(CODIGO_BEM)+1) PROXIMO "
                                                        "FROM ZELTA_FIS.BEM"),
                                         {}, 1, MainTable->databaseName()));
        // The text is set by hand because codBemNew is taken from the edit just below and must
        // already see the proposed code.
        edtCodigoBemInicial->setText(valorItem("CODIGO_BEM_INICIAL").toString());
    }
    codBemNew = edtCodigoBemInicial->text();
}

// Checks that the first code is free and, if it was changed on an item already stored, saves the
// item at once and re-reads the serial and plate rows. A new item is not saved here;
// GravaPatrimonio leads it to GerarBem.
void TF_Nota_Entrada_Detalhe_Item_Novo::CodigoBemInicialExit(QObject*) {
    codBemNew = valorItem("CODIGO_BEM_INICIAL").toString();
    if (codBemNew.isEmpty()) return;
    // The code counts as taken if an asset of the same company holds it and does not come from
    // this item. The IS NULL test is needed because in SQL a null compared with <> is not true, so
    // assets that came from no entry item would otherwise be overlooked.
    const bool usado = !db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM "
                                                         "AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND (SEQUENCIAL_ITEM_ENTRADA IS NULL "
                                                         "OR SEQUENCIAL_ITEM_ENTRADA <> :SEQUENCIAL_ITEM_ENTRADA)"),
                                          {{QStringLiteral("CODIGO_BEM"), valorItem("CODIGO_BEM_INICIAL")},
                                           {QStringLiteral("CODIGO_EMPRESA"), valorNota("CODIGO_EMPRESA")},
                                           {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorItem("SEQUENCIAL_ITEM_ENTRADA")}},
                                          QVariant(), MainTable->databaseName())
                             .isNull();
    if (usado) {
        ui::Dialogs::messageDlg(QStringLiteral("O Código do Bem informado já existe! Por favor verifique"), ui::mtInformation, ui::mbOK);
        // Focus returns to the field before the abort, and only if it is visible, so the clerk can
        // correct the code straight away.
        if (edtCodigoBemInicial->isVisible()) edtCodigoBemInicial->setFocus();
        zelta::abort();
    }
    // codBemOld holds the code found by ConfiguraPatrimonio. Comparing with it keeps a mere walk
    // through the field from saving the item.
    if (codBemNew != codBemOld && MainTable->state() == db::State::Edit) {
        GravarItemPatrimonio();
        AbreSeriePlaca();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AgregadoExit(QObject*) {
    if (!emEdicao()) return;
    const QVariant codigo = valorItem("CODIGO_AGREGADO");
    QVariant id, descricao;
    // An emptied code is a valid choice: `id` and `descricao` stay null and are written below,
    // which removes the link to the other asset.
    if (!codigo.isNull() && !codigo.toString().isEmpty()) {
        db::Query b(MainTable->databaseName());
        b.open(QStringLiteral("SELECT /*PRG #1757*/ ID_BEM, DESCRICAO FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM"),
               {{QStringLiteral("CODIGO_BEM"), codigo}});
        if (b.isEmpty()) return;
        id = b.fieldByName("ID_BEM").value();
        descricao = b.fieldByName("DESCRICAO").value();
    }
    campoItem("ID_AGREGADO")->setValue(id);
    if (db::Field* d = campoItem("DESC_AGREGADO")) d->setValue(descricao);
}

// One handler serves all the searches and finds its table row by the button that sent the click.
// It runs the search, writes the chosen value to the edit's field and then runs the edit's exit
// handler, so a searched code has the same consequences as a typed one.
void TF_Nota_Entrada_Detalhe_Item_Novo::PesquisaBemClick(QObject* sender) {
    const auto p = std::find_if(std::begin(kPesquisasBem), std::end(kPesquisasBem),
                                [&](const PesquisaBem& x) { return this->*x.botao == sender; });
    if (p == std::end(kPesquisasBem)) return;
    ui::DBEdit* e = this->*p->edit;
    if (e->isVisible() && e->isEnabled()) e->setFocus();
    // Only numbers of the item go into the text: the brand's id, the cost object or the item itself.
    QString sql = QString::fromUtf8(p->sql);
    if (e == edtModeloBem) {
        // The model list is limited to the item's brand id. With no brand the null converts to 0,
        // so the statement stays valid and asks for the models of brand 0.
        sql = sql.arg(valorItem("ID_MARCA_BEM").toLongLong());
    } else if (e == edtLocalBem) {
        // Places tied to no cost object are offered in each case. Those tied to one are added
        // according to how the item holds its cost objects.
        QString onde = QStringLiteral("L.CODIGO_OBJETO_CUSTO IS NULL");
        // An enabled edit means that the asset has its single cost object, so its places are
        // added, for example "... IS NULL OR L.CODIGO_OBJETO_CUSTO = 15". Otherwise the cost
        // objects come from the item's stored location rows. The restriction is the whole WHERE,
        // so the ORs need no brackets; adding an AND to the statement would require them.
        if (edtObjetoCustoBem->isEnabled()) {
            if (!valorItem("CODIGO_OBJETO_CUSTO_BEM").isNull())
                onde += QStringLiteral(" OR L.CODIGO_OBJETO_CUSTO = %1")
                            .arg(valorItem("CODIGO_OBJETO_CUSTO_BEM").toLongLong());
        } else {
            onde += QStringLiteral(
                        " OR L.CODIGO_OBJETO_CUSTO IN (SELECT LB.CODIGO_OBJETO_CUSTO FROM ZELTA_FIS.LOCALIZACAO_BEM LB "
                        "WHERE LB.SEQUENCIAL_ITEM_ENTRADA = %1)")
                        .arg(valorItem("SEQUENCIAL_ITEM_ENTRADA").toLongLong());
        }
        sql = sql.arg(onde);
    }
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, p->resultado, p->padrao, 2, pgWordSearch);
    // Nothing is written if the search was cancelled, or if the item is not being edited: the
    // search may be opened on a note that is only being viewed.
    if (escolhido.isNull() || !emEdicao()) return;
    db::Field* campo = e->field();
    if (!campo || campo->readOnly()) return;
    campo->setValue(escolhido);
    e->setText(campo->asString());
    // The exit handler is run directly so that the ids and descriptions follow the choice at once.
    // It is tested first because not every searched edit has one bound on this page:
    // edtResponsavelBem takes the name as chosen.
    if (const auto& saida = ui::ControlEvents::of(e)->onExitDirect) saida();
}

// The grid's counterpart of PesquisaBemClick, working on the location dataset instead of the item.
// It writes the code and its description into the current row but does not post it, so the checks
// in beforePost still apply.
void TF_Nota_Entrada_Detalhe_Item_Novo::PesquisaObjetoCustoLocalizacao() {
    if (!Q_Localizacao_Bem.active() || !DBGridLocalizacao->isEnabled() || DBGridLocalizacao->readOnly()) return;
    const QVariant escolhido = F_PesquisaGlobal2->Open(QString::fromUtf8(kSqlObjetosCusto), 2, 1, 2, pgWordSearch);
    if (escolhido.isNull()) return;
    // A row that is only being browsed must be put into edit before its fields are written, and an
    // empty dataset has no row to edit. A row already in edit or insert is used as it is.
    if (Q_Localizacao_Bem.state() == db::State::Browse) {
        if (Q_Localizacao_Bem.isEmpty()) return;
        Q_Localizacao_Bem.edit();
    }
    Q_Localizacao_Bem.fieldByName("CODIGO_OBJETO_CUSTO").setValue(escolhido);
    Q_Localizacao_Bem.fieldByName("DESCRICAO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO "
                                                   "WHERE CODIGO_OBJETO_CUSTO = :C AND ATIVO = 1"),
                                    {{QStringLiteral("C"), escolhido}}, QVariant(), Q_Localizacao_Bem.databaseName()));
}

// Aligns each search button with its edit. Call it after changing an edit's visibility, enabled
// state or read-only flag, as ConfiguraPatrimonio and HabilitaCodigoBem do; a button does not
// follow by itself.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaPesquisasBem() {
    const QString situacao = valorNota("SITUACAO").toString();
    // In these four note states the searches are closed whatever the state of the edits.
    const bool travada = situacao == QLatin1String("C") || situacao == QLatin1String("F") ||
                         situacao == QLatin1String("O") || situacao == QLatin1String("R");
    for (const PesquisaBem& p : kPesquisasBem) {
        ui::DBEdit* e = this->*p.edit;
        ui::SpeedButton* botao = this->*p.botao;
        // isHidden and not isVisible: an edit on a page that is not in front is not visible
        // either, and testing that would hide the buttons of all the inactive pages.
        botao->setVisible(!e->isHidden());
        botao->setEnabled(!travada && e->isEnabled() && !e->isReadOnly());
    }
}

// To be called after the item's asset code changes outside the edit. The edit opens only while the
// code is null, and the button has to be updated after it.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaCodigoBem() {
    habilitaCampo(edtCodigoBem, valorItem("CODIGO_BEM").isNull());
    HabilitaPesquisasBem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::GuardaBasePatrimonio() {
    // The order of the values must follow the members of basePatrimonio_, which
    // Base_Depreciacao_Bem compares by name: item unit value, quantity, CIAP credit and unit cost.
    basePatrimonio_ = {decimalItem("VALOR_UNITARIO_ITEM"), decimalItem("QUANTIDADE_CONVERSAO"),
                       decimalItem("VALOR_BASE_CIAP_BEM"), decimalItem("VALOR_UNITARIO")};
}

// Recalculates the depreciation base as the unit cost less the CIAP credit: a cost of 1000.00 with
// a credit of 120.00 gives 880.00, since the credited tax is not part of what is depreciated.
void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem() {
    if (controle_patrimonial != 1 || !emEdicao()) return;
    const Decimal base = decimalItem("VALOR_BASE_DEPRECIACAO_BEM");
    const bool mudou = basePatrimonio_.valorUnitarioItem != decimalItem("VALOR_UNITARIO_ITEM") ||
                       basePatrimonio_.quantidade != decimalItem("QUANTIDADE_CONVERSAO") ||
                       basePatrimonio_.baseCiap != decimalItem("VALOR_BASE_CIAP_BEM") ||
                       basePatrimonio_.custo != decimalItem("VALOR_UNITARIO");
    // An existing base is kept as long as none of the four values behind it differs from the
    // snapshot of GuardaBasePatrimonio, so opening a stored item does not rewrite it. A base of
    // zero is always calculated. The snapshot is not renewed here, so after a change later calls
    // calculate again.
    if (base != 0 && !mudou) return;
    poeNumero("VALOR_BASE_DEPRECIACAO_BEM", decimalItem("VALOR_UNITARIO") - decimalItem("VALOR_BASE_CIAP_BEM"));
}

// Returns 0 when there is no such asset in the company, which atualizaDadosBemPatrimonio reads as
// nothing to update. The company is part of the key, so the caller has to supply it.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaIdBem(const QVariant& codigo, const QVariant& empresa) const {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ ID_BEM FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM "
                              "AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
               {{QStringLiteral("CODIGO_BEM"), codigo}, {QStringLiteral("CODIGO_EMPRESA"), empresa}}, 0,
               detalhe_->itensEntrada().databaseName())
        .toDouble();
}

// Stores the item in the middle of editing, for steps that need it in the database: generating
// instalments, reading serial rows, deleting the CIAP. It runs the item's checks and the post
// without the full save, and leaves the item in edit so that the caller can go on writing its
// fields.
void TF_Nota_Entrada_Detalhe_Item_Novo::GravarItemPatrimonio() {
    db::Query& it = detalhe_->itensEntrada();
    const Decimal ciap = it.fieldByName("VALOR_BASE_CIAP_BEM").asDecimal();
    const Decimal unitario = it.fieldByName("VALOR_UNITARIO_ITEM").asDecimal();
    // The credit must be strictly smaller than the item's unit value: 150.00 of 150.00 is refused
    // and 149.99 passes. Two zeros are let through, since an item without price and credit has
    // nothing to compare.
    if (ciap >= unitario && !(ciap == 0 && unitario == 0)) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP ") + ui::valueText(ui::ValueKind::Money, ciap) +
                                    QStringLiteral(" (Aba Patrimônio) deve ser menor que o valor unitário do item ") +
                                    ui::valueText(ui::ValueKind::Money, unitario),
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    // The item's own post and after-post events would run the whole save; here only its checks do.
    auto antes = std::move(it.beforePost);
    auto depois = std::move(it.afterPost);
    // A moved-from callable need not be empty, so both events are cleared explicitly; otherwise
    // the post could still run them.
    it.beforePost = nullptr;
    it.afterPost = nullptr;
    // The guard restores the events on each way out, including a check that throws; otherwise the
    // item would go on without its save logic. It must be declared after `antes` and `depois`,
    // because locals are destroyed in reverse order and it still needs them.
    const auto restaura = qScopeGuard([&] {
        it.beforePost = std::move(antes);
        it.afterPost = std::move(depois);
        // A post leaves the dataset in browse, so it is put back into edit. Without this, emEdicao
        // in the callers would be false and their later field writes would be skipped.
        if (it.active() && it.state() == db::State::Browse && !it.isEmpty()) it.edit();
    });
    // The item's checks are called directly because beforePost is disconnected. They run before
    // the post, while the fields can still be completed.
    detalhe_->BeforePostItemEntrada();
    if (it.state() == db::State::Edit || it.state() == db::State::Insert) it.post();
    it.applyUpdates();
    it.commitUpdates();
}

// Has the database create the assets of a newly entered item. The steps are tied to their order:
// generate for the item's quantity, run EXCLUIR_BEM, then see whether the first code belongs to
// someone else, and only in that case include the assets under a new code. Each way out returns
// true, so it does not itself stop the save.
bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem() {
    if (!CriaBens()) return true;
    // One filled field is enough: description, category, brand, model or the CIAP box. If none is
    // filled the clerk has entered nothing about the asset, and no procedure is called.
    const bool dados = !valorItem("DESCRICAO_BEM").toString().isEmpty() || !valorItem("ID_CATEGORIA_BEM").isNull() ||
                       !valorItem("CODIGO_MARCA_BEM").toString().isEmpty() || !valorItem("CODIGO_MODELO_BEM").toString().isEmpty() ||
                       valorItem("GERAR_CIAP_BEM").toInt() == 1;
    if (!dados) return true;
    const QString base = detalhe_->itensEntrada().databaseName();
    // Armed only once the procedures are about to run. It re-reads the serial and plate rows on
    // each return below, so the grid does not keep showing rows from before the generation.
    const auto releSeriePlaca = qScopeGuard([this] { AbreSeriePlaca(); });
    const QVariant item = valorItem("SEQUENCIAL_ITEM_ENTRADA");
    executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(:SEQUENCIAL_ITEM_ENTRADA, :QUANTIDADE_NEW); END;"),
                    {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}, {QStringLiteral("QUANTIDADE_NEW"), valorItem("QUANTIDADE_UND")}},
                    base);
    executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(:SEQUENCIAL_ITEM_ENTRADA); END;"),
                    {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item}}, base);
    // Here a code counts as taken if an asset with no entry item, or with another item, holds it.
    // The null is tested separately because <> is never true for it in SQL.
    const bool tomado = !db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM "
                                                          "AND (SEQUENCIAL_ITEM_ENTRADA IS NULL OR SEQUENCIAL_ITEM_ENTRADA <> :ITEM)"),
                                           {{QStringLiteral("CODIGO_BEM"), codBemNew}, {QStringLiteral("ITEM"), item}}, QVariant(), base)
                             .isNull();
    if (!tomado) return true;
    // Replaces the taken code by the next one: if 500 is taken and the highest code is 742, the
    // assets are included from 743 on.
    codBemNew = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ DECODE(COUNT(CODIGO_BEM),0,1,MAX(CODIGO_BEM)+1) PROXIMO "
                                                 "FROM ZELTA_FIS.BEM"),
                                  {}, 1, base)
                    .toString();
    const auto v = [this](const char* c) { return valorItem(c); };
    // Some parameters are passed as text and the rest with the field's own type. In the list below
    // `t` marks the text ones; keep the distinction when adding a parameter.
    const auto t = [this](const char* c) { return QVariant(valorItem(c).toString()); };
    executa(
        QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(:SEQUENCIAL_NOTA_ENTRADA, :QUANTIDADE, :SEQUENCIAL_ITEM_ENTRADA, "
                       ":DESCRICAO_BEM, :COMPLEMENTO_BEM, :ID_CATEGORIA_BEM, :ID_MARCA_BEM, :ID_MODELO_BEM, :VALOR_TOTAL, "
                       ":VALOR_BASE_DEPRECIACAO_BEM, :VIDA_UTIL_BEM, :TAXA_DEPRECIACAO_BEM, :VALOR_DEPRECIACAO_ACUMULADA, "
                       ":CODIGO_OBJETO_CUSTO_BEM, :ID_LOCAL_BEM, :RESPONSAVEL_BEM, :ID_BEM, :OBSERVACAO_LOCAL_BEM, :CODIGO_BEM_INICIAL, "
                       ":VALOR_BASE_CIAP, :CREDITA_PIS, :ALIQUOTA_PIS, :CREDITA_COFINS, :ALIQUOTA_COFINS, :ID_AGREGADO, "
                       ":NUMERO_PARCELA_CIAP_BEM, :VALOR_ORIGINAL_CIAP_BEM); END;"),
        {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")},
         {QStringLiteral("QUANTIDADE"), v("QUANTIDADE_UND")},
         {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item},
         {QStringLiteral("DESCRICAO_BEM"), v("DESCRICAO_BEM")},
         {QStringLiteral("COMPLEMENTO_BEM"), v("COMPLEMENTO_BEM")},
         {QStringLiteral("ID_CATEGORIA_BEM"), v("ID_CATEGORIA_BEM")},
         {QStringLiteral("ID_MARCA_BEM"), v("ID_MARCA_BEM")},
         {QStringLiteral("ID_MODELO_BEM"), v("ID_MODELO_BEM")},
         {QStringLiteral("VALOR_TOTAL"), v("VALOR_UNITARIO_ITEM")},
         {QStringLiteral("VALOR_BASE_DEPRECIACAO_BEM"), v("VALOR_BASE_DEPRECIACAO_BEM")},
         {QStringLiteral("VIDA_UTIL_BEM"), v("VIDA_UTIL_BEM")},
         {QStringLiteral("TAXA_DEPRECIACAO_BEM"), v("TAXA_DEPRECIACAO_BEM")},
         {QStringLiteral("VALOR_DEPRECIACAO_ACUMULADA"), v("VALOR_DEPRECIACAO_ACUMULADA")},
         {QStringLiteral("CODIGO_OBJETO_CUSTO_BEM"), t("CODIGO_OBJETO_CUSTO_BEM")},
         {QStringLiteral("ID_LOCAL_BEM"), t("ID_LOCAL_BEM")},
         {QStringLiteral("RESPONSAVEL_BEM"), t("RESPONSAVEL_BEM")},
         {QStringLiteral("ID_BEM"), v("ID_BEM")},
         {QStringLiteral("OBSERVACAO_LOCAL_BEM"), t("OBSERVACAO_LOCAL_BEM")},
         {QStringLiteral("CODIGO_BEM_INICIAL"), codBemNew},
         {QStringLiteral("VALOR_BASE_CIAP"), v("VALOR_BASE_CIAP_BEM")},
         {QStringLiteral("CREDITA_PIS"), v("CREDITA_PIS")},
         {QStringLiteral("ALIQUOTA_PIS"), v("ALIQUOTA_PIS")},
         {QStringLiteral("CREDITA_COFINS"), v("CREDITA_COFINS")},
         {QStringLiteral("ALIQUOTA_COFINS"), v("ALIQUOTA_COFINS")},
         {QStringLiteral("ID_AGREGADO"), t("ID_AGREGADO")},
         {QStringLiteral("NUMERO_PARCELA_CIAP_BEM"), v("NUMERO_PARCELA_CIAP_BEM")},
         {QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"), v("VALOR_ORIGINAL_CIAP_BEM")}},
        base);
    // The item receives the code really used, or it would keep pointing at the other item's asset.
    // The asset is then read again, so bemLido_ matches the new code.
    if (emEdicao()) campoItem("CODIGO_BEM_INICIAL")->setValue(codBemNew.toDouble());
    leBemPatrimonio();
    return true;
}

// Refreshes bemLido_, the picture of the asset that atualizaDadosBemPatrimonio later passes on.
// The item's own company is used where it is filled and the note's otherwise;
// atualizaDadosBemPatrimonio chooses the same way, so both look at the same asset.
void TF_Nota_Entrada_Detalhe_Item_Novo::leBemPatrimonio() {
    bemLido_ = bem_item::le(valorItem("CODIGO_EMPRESA").isNull() ? valorNota("CODIGO_EMPRESA") : valorItem("CODIGO_EMPRESA"),
                            valorItem("CODIGO_BEM_INICIAL"), detalhe_->itensEntrada().databaseName());
}

// The path of an item that already exists: GravaPatrimonio calls it in place of GerarBem, and the
// item's data goes to the asset through bem_item::grava together with what was read of that asset
// earlier.
void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio() {
    const double id = BuscaIdBem(valorItem("CODIGO_BEM_INICIAL"), valorItem("CODIGO_EMPRESA").isNull() ? valorNota("CODIGO_EMPRESA")
                                                                                                      : valorItem("CODIGO_EMPRESA"));
    if (id == 0) return;
    // A code changed since the read names another asset: what it holds now is what was read of it.
    if (bemLido_.id.isNull() || bemLido_.id.toDouble() != id) leBemPatrimonio();
    bem_item::grava(bemLido_, detalhe_->itensEntrada(), detalhe_->itensEntrada().databaseName());
}

// Reads the item's rows afresh. The dataset is closed first so that the new item's sequence takes
// effect on opening, and the columns are then closed to typing if the note is in state "F".
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreSeriePlaca() {
    Q_SeriePlaca.close();
    Q_SeriePlaca.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
    Q_SeriePlaca.open();
    const bool fechada = valorNota("SITUACAO").toString() == QLatin1String("F");
    for (const char* c : {"NUMERO_SERIE", "NUMERO_PLACA_REGISTRO"})
        if (ui::GridColumn* col = DBGridSeriePlaca->columnByField(QString::fromLatin1(c))) col->setReadOnly(fechada);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLocalizacao() {
    Q_Localizacao_Bem.close();
    Q_Localizacao_Bem.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
    Q_Localizacao_Bem.open();
    // The total is taken from the stored rows and not from the grid, so it does not depend on the
    // footer having been calculated. VerificaLocalizacaoBens relies on this value right after the
    // call.
    qtde_objeto = decimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(QUANTIDADE), 0) FROM ZELTA_FIS.LOCALIZACAO_BEM "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = :S"),
        {{QStringLiteral("S"), valorItem("SEQUENCIAL_ITEM_ENTRADA")}}, 0, Q_Localizacao_Bem.databaseName()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_adiciona_localizacaoClick(QObject*) {
    // The location rows hang on a stored item.
    if (emEdicao()) {
        // Grava takes the item out of edit, so it is put back at once and the clerk can go on with
        // the other fields.
        Grava();
        MainTable->edit();
    }
    // Reopened after the save so that the rows are read under the stored item's sequence.
    // Appending then fires afterInsert, which gives the new row its id and its link to the item.
    AbreLocalizacao();
    Q_Localizacao_Bem.append();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_exclui_localizacaoClick(QObject*) {
    if (emEdicao()) {
        Grava();
        MainTable->edit();
    }
    if (!Q_Localizacao_Bem.active() || Q_Localizacao_Bem.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // The deletion runs afterDelete, which sends it to the database and checks the sum. The
    // reopening below then shows the stored rows and takes the total from them.
    Q_Localizacao_Bem.del();
    AbreLocalizacao();
}

// A warning while the clerk types, not a barrier: it tells that the sum exceeds the item's
// converted quantity and returns to the grid. With a quantity of 3, rows of 2 and 1 pass and rows
// of 2 and 2 are reported. A sum that is still too small is left to VerificaLocalizacaoBens.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaQuantidadeLocalizacao() {
    const ui::GridColumn* coluna = DBGridLocalizacao->columnByField(QStringLiteral("QUANTIDADE"));
    const Decimal soma = Q_Localizacao_Bem.active() && coluna ? decimal(DBGridLocalizacao->summaryValue(coluna)) : Decimal();
    qtde_objeto = soma;
    if (soma > 0 && soma > decimalItem("QUANTIDADE_CONVERSAO")) {
        ui::Dialogs::messageDlg(QStringLiteral("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "),
                                ui::mtError, ui::mbOK);
        DBGridLocalizacao->setFocus();
    }
}

// The final check of the cost objects, followed by their distribution over the item's assets. It
// returns false only if the clerk, told that the quantities differ, chooses not to continue; where
// the pages are hidden there is nothing to check and it returns true.
bool TF_Nota_Entrada_Detalhe_Item_Novo::VerificaLocalizacaoBens() {
    if (!TabSheet1->tabVisible() || !TabSheet9->tabVisible()) return true;
    if (Q_Localizacao_Bem.active() && (Q_Localizacao_Bem.state() == db::State::Edit || Q_Localizacao_Bem.state() == db::State::Insert))
        Q_Localizacao_Bem.post();
    // Follows the post above because it closes the dataset: a row still being typed would be lost.
    // It also sets qtde_objeto to the stored total, which is compared next.
    AbreLocalizacao();
    const QVariant compra = valorItem("QUANTIDADE_CONVERSAO");
    // Here the sum must be equal, not merely within the limit, but the clerk may accept a
    // difference. A null quantity gives nothing to compare and skips the question.
    if (!compra.isNull() && qtde_objeto != decimal(compra) &&
        ui::Dialogs::messageDlg(
            QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá "
                           "ser igual a quantidade Compra do Item da Nota! Deseja continuar?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return false;
    // The item's assets take the rows' cost objects in order, as many assets per row as its quantity.
    db::Query bens(Q_Localizacao_Bem.databaseName());
    // The fixed order by code and id makes the distribution repeatable: the same rows give the
    // same assets the same cost objects each time.
    bens.open(QStringLiteral("SELECT /*PRG #1757*/ ID_BEM FROM ZELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :S ORDER BY CODIGO_BEM, ID_BEM"),
              {{QStringLiteral("S"), valorItem("SEQUENCIAL_ITEM_ENTRADA")}});
    bens.first();
    // Both cursors advance together and the loop ends with whichever runs out first. With rows of
    // 2 for object 10 and 1 for object 20, and assets 101 to 104, assets 101 and 102 get 10, 103
    // gets 20 and 104 keeps what it had.
    for (Q_Localizacao_Bem.first(); !Q_Localizacao_Bem.eof() && !bens.eof(); Q_Localizacao_Bem.next()) {
        const QVariant objeto = Q_Localizacao_Bem.fieldByName("CODIGO_OBJETO_CUSTO").value();
        // Assets are whole, so the quantity is rounded to no decimals before it is counted: 2.4
        // covers two assets.
        const int quantos =
            int(Q_Localizacao_Bem.fieldByName("QUANTIDADE").asDecimal().rounded(0).toInt64());
        for (int i = 0; i < quantos && !bens.eof(); ++i, bens.next())
            executa(QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_FIS.BEM SET CODIGO_OBJETO_CUSTO = :C WHERE ID_BEM = :ID_BEM"),
                            {{QStringLiteral("C"), objeto}, {QStringLiteral("ID_BEM"), bens.fieldByName("ID_BEM").value()}},
                            bens.databaseName());
    }
    return true;
}

// Puts the CIAP page in line with the box. Ticked and in edit, it opens the controls that the
// operation allows and reads the instalments; in all other cases it hides them and, on a click by
// the clerk, also removes the credit from the item. ConfiguraPatrimonio runs it once for the
// set-up.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbGerarCiapClick() {
    const bool marcado = cbGerarCiap->isChecked();
    const bool editando = emEdicao();
    const bool temporario = vOperacaoControlePatrimonial == QLatin1String("T");
    if (marcado && editando) {
        for (QWidget* w : {static_cast<QWidget*>(edtValorBaseCiap), static_cast<QWidget*>(edtValorOriginalCiap),
                           static_cast<QWidget*>(b_gerar_parcelas)})
            w->setVisible(true);
        DBGridCiap->setEnabled(true);
        lblValorBaseCiap->setVisible(true);
        // The number of instalments, the instalment value and the original value belong only to
        // operation "T". This loop comes after the one above and has the last word on
        // edtValorOriginalCiap, which appears in both.
        for (QWidget* w : {static_cast<QWidget*>(cbNumeroParcelaCiap), static_cast<QWidget*>(lblNumeroParcelaCiap),
                           static_cast<QWidget*>(edtValorParcela), static_cast<QWidget*>(lblValorParcela),
                           static_cast<QWidget*>(edtValorOriginalCiap), static_cast<QWidget*>(lblValorOriginalCiap)})
            w->setVisible(temporario);
        if (ui::GridColumn* c = DBGridCiap->columnByField(QStringLiteral("VALOR"))) c->setReadOnly(!temporario);
        // In operation "T" the number is left for the clerk to choose; otherwise it is fixed at
        // 48, because the combo box is hidden.
        if (temporario)
            campoItem("NUMERO_PARCELA_CIAP_BEM")->clear();
        else
            campoItem("NUMERO_PARCELA_CIAP_BEM")->setAsInteger(48);
        AbreCiap();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(edtValorBaseCiap), static_cast<QWidget*>(edtValorOriginalCiap),
                           static_cast<QWidget*>(b_gerar_parcelas), static_cast<QWidget*>(cbNumeroParcelaCiap),
                           static_cast<QWidget*>(edtValorParcela), static_cast<QWidget*>(lblValorBaseCiap),
                           static_cast<QWidget*>(lblNumeroParcelaCiap), static_cast<QWidget*>(lblValorParcela),
                           static_cast<QWidget*>(lblValorOriginalCiap)})
            w->setVisible(false);
        edtValorParcela->setText(QStringLiteral("0"));
        // The stored data is touched only on a real click while editing. During the set-up the tag
        // is 0, so opening an item without CIAP hides the controls but neither saves the item nor
        // deletes anything.
        if (tagGerarCiap_ == 1 && editando) {
            campoItem("GERAR_CIAP_BEM")->setAsInteger(0);
            // The old and new credit are recorded as leaving the edit would have done, so the two
            // members agree with the zero just put into the item.
            valorBaseCiapOld = decimalItem("VALOR_BASE_CIAP_BEM");
            campoItem("VALOR_BASE_CIAP_BEM")->setAsDecimal(0);
            valorBaseCiapNew = 0;
            campoItem("VALOR_ORIGINAL_CIAP_BEM")->setAsDecimal(0);
            campoItem("NUMERO_PARCELA_CIAP_BEM")->setAsInteger(0);
            // The item is stored without its CIAP first and its instalments are deleted
            // afterwards. If a check refuses the item, the deletion is not reached and the
            // instalments stay.
            GravarItemPatrimonio();
            excluirCiapItem(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
        }
        Q_CiapBem.close();
        DBGridCiap->setEnabled(false);
    }
    // The depreciation base depends on the credit, so it is reviewed after either branch. Clearing
    // a credit of 120.00 on a cost of 1000.00 brings the base back from 880.00 to 1000.00.
    if (emEdicao()) Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtValorBaseCiapExit(QObject*) {
    if (!emEdicao()) return;
    const Decimal valor = decimalItem("VALOR_BASE_CIAP_BEM");
    // A credit without a number of instalments gets 48, and a credit of zero clears the number. A
    // number already chosen by the clerk is kept.
    if (valor != 0 && valorItem("NUMERO_PARCELA_CIAP_BEM").toInt() == 0)
        campoItem("NUMERO_PARCELA_CIAP_BEM")->setAsInteger(48);
    else if (valor == 0)
        campoItem("NUMERO_PARCELA_CIAP_BEM")->clear();
    valorBaseCiapNew = valor;
    // With 48 instalments the original value is the credit itself, so it follows the typed amount.
    // For any other number it is the clerk's to enter.
    if (valorItem("NUMERO_PARCELA_CIAP_BEM").toInt() == 48) campoItem("VALOR_ORIGINAL_CIAP_BEM")->setAsDecimal(valor);
    // Only a changed credit invalidates the instalment value. It is set to "0", which makes
    // b_gerar_parcelasClick calculate it again, and in operation "T" it is worked out at once from
    // the number in the combo box.
    if (valorBaseCiapOld != valorBaseCiapNew) {
        edtValorParcela->setText(QStringLiteral("0"));
        Base_Depreciacao_Bem();
        if (vOperacaoControlePatrimonial == QLatin1String("T")) cbNumeroParcelaCiapChange();
    }
}

// Shows the value of one instalment: a credit of 1200.00 in 12 instalments gives 100.00. A blank
// choice counts as 0 instalments and gives 0.00. Nothing is written to the item, so it may also
// run outside of editing.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaCiapChange() {
    const int parcelas = cbNumeroParcelaCiap->currentText().toInt();
    const Decimal parcela = parcelas > 0 ? decimalItem("VALOR_BASE_CIAP_BEM") / parcelas : Decimal();
    edtValorParcela->setText(core::formatFloat(QStringLiteral("0.00"), parcela));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNumeroParcelaCiapExit(QObject*) {
    if (!emEdicao()) return;
    const int parcelas = cbNumeroParcelaCiap->currentText().toInt();
    const Decimal credito = decimalItem("VALOR_BASE_CIAP_BEM");
    // With fewer than 48 instalments the original value opens for typing. If it still equals the
    // credit it is taken for the copy made under 48 and is cleared, so the clerk enters the real
    // one; a different amount is kept. With 48 the field is locked and follows the credit.
    if (parcelas != 48) {
        habilitaCampo(edtValorOriginalCiap, true);
        if (decimalItem("VALOR_ORIGINAL_CIAP_BEM") == credito) campoItem("VALOR_ORIGINAL_CIAP_BEM")->clear();
    } else {
        habilitaCampo(edtValorOriginalCiap, false);
        campoItem("VALOR_ORIGINAL_CIAP_BEM")->setAsDecimal(credito);
    }
}

// Generates the instalments in the database and shows them. Both conditions, a number of
// instalments and a credit above zero, are checked before anything is saved, so a refusal leaves
// the item as it was. The number check also keeps zero out of the division below.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_gerar_parcelasClick(QObject*) {
    if (!CriaBens()) return;
    if (valorItem("NUMERO_PARCELA_CIAP_BEM").toInt() <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("O número de parcelas do CIAP deve ser informado. Por favor verifique!"), ui::mtError,
                                ui::mbOK);
        zelta::abort();
    }
    const QVariant credito = valorItem("VALOR_BASE_CIAP_BEM");
    if (credito.isNull() || decimal(credito) <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"), ui::mtError,
                                ui::mbOK);
        zelta::abort();
    }
    // The procedure works on the item's sequence in the database, so the item must be stored
    // before it is called. The item stays in edit afterwards.
    GravarItemPatrimonio();
    const int parcelas = valorItem("NUMERO_PARCELA_CIAP_BEM").toInt();
    // An unreadable text counts as 0 and so leads to the calculated value instead of an error.
    Decimal parcela = core::strToDecimalDef(edtValorParcela->text(), Decimal());
    // A typed value is used only if its edit is visible; a hidden one holds no choice of the
    // clerk's. Otherwise the credit is divided: 1000.00 in 48 instalments is 20.8333..., shown as
    // 20.83, while the unrounded figure goes to the procedure.
    if (parcela == 0 || !edtValorParcela->isVisible()) parcela = decimal(credito) / parcelas;
    edtValorParcela->setText(core::formatFloat(QStringLiteral("0.00"), parcela));
    executa(
        QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(:SEQUENCIAL_ITEM_ENTRADA, "
                       ":NUMERO_PARCELAS, :VALOR_CREDITO, :VALOR_PARCELA); END;"),
        {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorItem("SEQUENCIAL_ITEM_ENTRADA")},
         {QStringLiteral("NUMERO_PARCELAS"), parcelas},
         {QStringLiteral("VALOR_CREDITO"), credito},
         {QStringLiteral("VALOR_PARCELA"), parcela.toVariant()}},
        detalhe_->itensEntrada().databaseName());
    GravarItemPatrimonio();
    // The grid still shows the rows from before the generation, so the instalments are read again
    // once the work is done.
    AbreCiap();
}

// Besides the item's sequence the query takes the note's entry date as the acquisition date. Both
// parameters must be set while the dataset is closed, so that opening it uses the current item and
// note.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreCiap() {
    Q_CiapBem.close();
    Q_CiapBem.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
    Q_CiapBem.paramByName(QStringLiteral("DATA_AQUISICAO")).setValue(valorNota("DATA_ENTRADA"));
    Q_CiapBem.open();
}

// Deletes all the instalments of one item, whatever their number. It takes the sequence as a
// parameter and leaves the datasets alone; cbGerarCiapClick closes Q_CiapBem itself afterwards.
void TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(const QVariant& sequencial) {
    // Inside the caller's transaction it is part of that work (a savepoint); alone, its own.
    db::Transaction t(detalhe_->itensEntrada().database());
    executa(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = "
                           ":SEQUENCIAL_ITEM_ENTRADA"),
            {{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencial}}, detalhe_->itensEntrada().databaseName());
    // Reached only if the deletion did not throw, so a failed statement is never committed.
    t.commit();
}

// Checks the generated instalments before the item is saved: they must exist, match the number
// entered and add up to the credit. The first mismatch is reported and returns false, which makes
// GravaPatrimonio refuse the save.
bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem() {
    if (!CriaBens()) return true;
    AbreCiap();
    // validaBaseCiap switches the check off for one call only: whatever the outcome, the guard
    // sets it back to true. Whoever clears it must do so again before each save that is to skip
    // the check.
    const auto fim = qScopeGuard([this] { validaBaseCiap = true; });
    if (!validaBaseCiap || valorItem("GERAR_CIAP_BEM").toInt() != 1) return true;
    const QString veja = QStringLiteral("\rPor favor, verifique na aba CIAP dentro da aba Patrimônio!");
    // Tested before the count and the total, because TOTAL_PARCELAS is read from the current row
    // and an empty dataset has none.
    if (Q_CiapBem.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("As parcelas do CIAP não foram geradas. ") + veja, ui::mtInformation, ui::mbOK);
        return false;
    }
    if (Q_CiapBem.recordCount() != valorItem("NUMERO_PARCELA_CIAP_BEM").toInt()) {
        ui::Dialogs::messageDlg(QStringLiteral("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ") + veja,
                                ui::mtInformation, ui::mbOK);
        return false;
    }
    const Decimal total = Q_CiapBem.fieldByName("TOTAL_PARCELAS").asDecimal();
    const Decimal credito = decimalItem("VALOR_BASE_CIAP_BEM");
    // Both amounts are rounded to four decimals first, so remainders of the division do not block
    // the save: 1000.00001 and 1000.00 agree, while 999.9984 and 1000.00 do not.
    if (item::Redonda(total, 4) != item::Redonda(credito, 4)) {
        ui::Dialogs::messageDlg(QStringLiteral("A Soma das parcelas do CIAP (R$ ") + ui::valueText(ui::ValueKind::Money, total) +
                                    QStringLiteral(") não confere com o valor do Crédito (R$ ") +
                                    ui::valueText(ui::ValueKind::Money, credito) +
                                    QStringLiteral("). \rPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!"),
                                ui::mtInformation, ui::mbOK);
        return false;
    }
    return true;
}

// The asset part of saving an item. The instalments are checked first, and false tells the caller
// to stop. After that an existing item updates its asset, while a new one has its assets
// generated. The state must be read before the item is posted, since it is what tells the two
// cases apart.
bool TF_Nota_Entrada_Detalhe_Item_Novo::GravaPatrimonio() {
    // Only the item being saved in this window: rows posted from the grid (ticks, cost runs) carry no asset work.
    if (!isVisible() || !MainTable || (MainTable->state() != db::State::Edit && MainTable->state() != db::State::Insert))
        return true;
    if (!validaSomaParcelaCIAPBem()) return false;
    if (MainTable->state() == db::State::Edit)
        atualizaDadosBemPatrimonio();
    else
        GerarBem();
    // CIAP's original value is the item checks' (after the row's completion).
    return true;
}

} // namespace zelta
