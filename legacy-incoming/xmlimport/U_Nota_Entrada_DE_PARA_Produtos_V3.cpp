// The mapping form of the NF-e 4.00 / CT-e 3.00 and NF-e 3.10 / CT-e 2.00
// layouts: state, in-memory tables, controls and the divergence report. The
// loading of the document is in U_Nota_Entrada_DE_PARA_Produtos_V3_Carrega.cpp.
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/GradesDeParaXml.h"
#include "incoming/xmlimport/U_RelatorioDivergenciaXml.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "platform/print/DataPipeline.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace zelta {

// Builds the mapping window for both layout generations from one class, told apart by the
// GeracaoDePara record it receives. The constructor defines the in-memory tables, then the
// controls that show them, then the divergence report, and only then fires the create event. Field
// events lead from the tables back to the form, so a supplier code entered in a title brings its
// name, while buttons, menu items and keys lead to the form's handlers. The record is held by
// reference and must outlive the form, as these two namespace-level constants do.
const GeracaoDePara kGeracaoV3{"TF_Nota_Entrada_DE_PARA_Produtos_V3", "Importação de XML CTe 3.00 e NFe 4.00", 210,
                               true, ui::ValueKind::UnitPrice};
// The false here leaves out the V3-only columns of the item grid, and Percent is the kind handed
// to the PIS/COFINS rates when the item table opens.
const GeracaoDePara kGeracaoV2{"TF_Nota_Entrada_DE_PARA_Produtos_V2", "Importação de XML CTe 2.00 e NFe 3.10", 135,
                               false, ui::ValueKind::Percent};

namespace legado {
// One variable serves the whole process, so forms open at the same time share it.
QString TipoDocumentoXML;
}

namespace {

using db::FieldType;
constexpr FieldType S = FieldType::String, F = FieldType::Float, I = FieldType::Integer, D = FieldType::DateTime;

using deparaxml::CampoXml;

// Text fields state their length; the numeric and date fields carry 0 because they have no length
// to set.
const CampoXml kTitulos[] = {{"Fornecedor", F, 0}, {"RazaoSocial", S, 100},  {"NumeroDuplicata", S, 7}, {"Valor", F, 0},
                          {"Sequencial", I, 0}, {"DataVencimento", D, 0}, {"Aprovado", I, 0}};
// DataEmissao and Valor are text in this table, unlike the date and amount of kTitulos, so code
// that fills or reads them must not expect typed values. Only Nota is numeric.
const CampoXml kDocRelacionados[] = {{"Nota", F, 0},         {"DataEmissao", S, 100}, {"especie", S, 7}, {"serie", S, 19},
                                  {"chaveacesso", S, 44}, {"Mod", S, 20},          {"Valor", S, 20}};
const CampoXml kOrdemCompra[] = {{"NUMERO_ORDEM_COMPRA", S, 15}};

} // namespace

// Members are initialised in the order the class declares them, not the order of this list. Each
// data source takes the address of its table or query, so it is declared after it. geracao_ comes
// late among the members, which is why the tables that depend on it are defined in the body.
TF_Nota_Entrada_DE_PARA_Produtos_V3::TF_Nota_Entrada_DE_PARA_Produtos_V3(TF_Dados_XML* dados,
                                                                         const GeracaoDePara& geracao)
    : TF_Nota_Entrada_DE_PARA_Base(dados),
      RxMemoryData(QStringLiteral("RxMemoryData")),
      RxMemoryDataAux(QStringLiteral("RxMemoryDataAux")),
      RxMTitulos(QStringLiteral("RxMTitulos")),
      RxMemoryDocRelacionados(QStringLiteral("RxMemoryDocRelacionados")),
      RxMDistribuicaoCusto(QStringLiteral("RxMDistribuicaoCusto")),
      RxMDistribuicaoCustoAux(QStringLiteral("RxMDistribuicaoCustoAux")),
      RxMemoryOrdemCompra(QStringLiteral("RxMemoryOrdemCompra")),
      DataSource(QStringLiteral("DataSource"), &RxMemoryData),
      DS_RxMTitulos(QStringLiteral("DS_RxMTitulos"), &RxMTitulos),
      DS_RxMemoryDocRelacionados(QStringLiteral("DS_RxMemoryDocRelacionados"), &RxMemoryDocRelacionados),
      DS_RxMDistribuicaoCusto(QStringLiteral("DS_RxMDistribuicaoCusto"), &RxMDistribuicaoCusto),
      Q_ParametrosMateriais(DataBaseName(), QStringLiteral("Q_ParametrosMateriais")),
      Q_VerificaTransportadora(DataBaseName(), QStringLiteral("Q_VerificaTransportadora")),
      Q_BuscaNfe(DataBaseName(), QStringLiteral("Q_BuscaNfe")),
      Q_FormatoST(DataBaseName(), QStringLiteral("Q_FormatoST")),
      Q_Divergencia(DataBaseName(), QStringLiteral("Q_Divergencia")),
      Q_Fornecedor(DataBaseName(), QStringLiteral("Q_Fornecedor")),
      DS_FormatoST(QStringLiteral("DS_FormatoST"), &Q_FormatoST),
      q_CategoriaEntrada(DataBaseName(), QStringLiteral("q_CategoriaEntrada")),
      Q_SituacaoTributaria(DataBaseName(), QStringLiteral("Q_SituacaoTributaria")),
      Q_parametros_cte(DataBaseName(), QStringLiteral("Q_parametros_cte")),
      Q_RateioCusto(DataBaseName(), QStringLiteral("Q_RateioCusto")),
      geracao_(geracao) {
    setObjectName(QStringLiteral("F_") + QString::fromLatin1(geracao.nome).mid(2));
    setCaption(QString::fromUtf8(geracao.caption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The tables go first because criaTela attaches the grids to their data sources and looks up
    // columns by field name.
    criaTabelas();
    criaTela();
    MontaRelatorioDivergenciaXml(ppRDivergencia);
    ppRDivergencia.beforePrint = [this](print::Report& r) { ppRDivergenciaBeforePrint(r); };
    // Runs once tables, controls and report exist, so code reacting to the event finds them built.
    // The three flags are cleared after it, so a value set during the event does not survive.
    fireCreate();
    Confere = ExisteRegraCTE = ExisteRegraNFE = false;
}

// Defined here and not in the header because pipeDivergencia_ holds a type the header only
// forward-declares; deleting it needs the full type, which this file includes.
TF_Nota_Entrada_DE_PARA_Produtos_V3::~TF_Nota_Entrada_DE_PARA_Produtos_V3() = default;

// Where a table has display formats, its afterOpen handler is set before DefineCampos, so it is in
// place whenever the table opens. Handlers on single fields are attached afterwards, since
// fieldByName needs the fields to exist. Keep that order when adding a table.
void TF_Nota_Entrada_DE_PARA_Produtos_V3::criaTabelas() {
    const bool v3 = geracao_.camposV3;
    const ui::ValueKind pisCofins = geracao_.aliquotaPisCofins;
    // The value kind is captured by copy because the handler can run again on later openings, when
    // this local variable is gone.
    RxMemoryData.afterOpen = [pisCofins](db::DataSet& ds) { deparaxml::TiposItens(ds, pisCofins); };
    deparaxml::DefineCampos(RxMemoryData, deparaxml::CamposItens(), deparaxml::kFamiliaAnterior, v3);
    ligaRegrasItens();
    ligaRegrasMaterial();
    RxMemoryDataAux.afterOpen = [](db::DataSet& ds) {
        ui::setValueKinds(ds, {{"ProdutoUnitario", ui::ValueKind::UnitPrice}, {"ProdutoValor", ui::ValueKind::Money}});
    };
    deparaxml::DefineCampos(RxMemoryDataAux, deparaxml::CamposItens(), deparaxml::kFamiliaAnterior, v3, true);
    RxMTitulos.afterOpen = [](db::DataSet& ds) {
        ui::setValueKinds(ds, {{"Valor", ui::ValueKind::Money}, {"Fornecedor", ui::ValueKind::Id}});
    };
    deparaxml::DefineCampos(RxMTitulos, kTitulos, deparaxml::kFamiliaAnterior, v3);
    // The handler writes RazaoSocial and not Fornecedor, so it does not set itself off again.
    RxMTitulos.fieldByName("Fornecedor").onChange = [this](db::Field& f) { RxMTitulosFornecedorChange(f); };
    RxMemoryDocRelacionados.afterOpen = [](db::DataSet& ds) { deparaxml::Formata(ds, "Nota", "0"); };
    deparaxml::DefineCampos(RxMemoryDocRelacionados, kDocRelacionados, deparaxml::kFamiliaAnterior, v3);
    deparaxml::DefineCampos(RxMDistribuicaoCusto, deparaxml::CamposDistribuicao(), deparaxml::kFamiliaAnterior, v3);
    // Placed after the fields of RxMDistribuicaoCusto are defined and before the auxiliary table,
    // which is built from the same field list.
    ligaRegrasOrdens();
    deparaxml::DefineCampos(RxMDistribuicaoCustoAux, deparaxml::CamposDistribuicao(), deparaxml::kFamiliaAnterior, v3);
    deparaxml::DefineCampos(RxMemoryOrdemCompra, kOrdemCompra, deparaxml::kFamiliaAnterior, v3);
}

// Builds the window from top to bottom: header panel, item grid, then the lower boxes through
// criaGrades. The event bindings come last because several of them need buttons and grids that
// criaGrades creates.
void TF_Nota_Entrada_DE_PARA_Produtos_V3::criaTela() {
    // The inherited "new" button is reused for printing the divergences, which is why B_NovoClick
    // opens a report. It starts hidden.
    B_Novo->setText(QStringLiteral("&Imprimir Divergencias"));
    B_Novo->setVisible(false);
    // The inherited menu item may be absent, hence the check.
    if (Novo1) Novo1->setVisible(false);

    Panel_Dados = new QFrame(this);
    Panel_Dados->setObjectName(QStringLiteral("Panel_Dados"));
    auto* cab = new QGridLayout(Panel_Dados);
    cab->addWidget(deparaxml::Rotulo(Panel_Dados, "Label4", QStringLiteral("Nota Entrada")), 0, 0);
    cab->addWidget(L_Documento = deparaxml::Rotulo(Panel_Dados, "L_Documento"), 0, 1);
    cab->addWidget(deparaxml::Rotulo(Panel_Dados, "Label1", QStringLiteral("Remetente")), 0, 2);
    cab->addWidget(L_Remetente = deparaxml::Rotulo(Panel_Dados, "L_Remetente"), 0, 3, 1, 3);
    cab->addWidget(deparaxml::Rotulo(Panel_Dados, "Label3", QStringLiteral("Valor")), 0, 6);
    cab->addWidget(L_Valor = deparaxml::Rotulo(Panel_Dados, "L_Valor"), 0, 7);
    L_Valor->setMinimumWidth(110);
    cab->addWidget(deparaxml::Rotulo(Panel_Dados, "Label7", QStringLiteral("Data Emissão")), 1, 0);
    cab->addWidget(edt_DataEmi = new ui::DateEdit(QStringLiteral("edt_DataEmi"), Panel_Dados), 1, 1);
    cab->addWidget(deparaxml::Rotulo(Panel_Dados, "Lbl_DataEntrada", QStringLiteral("Data Entrada")), 1, 2);
    cab->addWidget(edt_Data = new ui::DateEdit(QStringLiteral("edt_Data"), Panel_Dados), 1, 3);
    cab->addWidget(deparaxml::Rotulo(Panel_Dados, "Lbl_CategoriaEntrada", QStringLiteral("Categoria de Entrada")), 1, 4);
    edt_CategoriaEntrada = new QLineEdit(Panel_Dados);
    edt_CategoriaEntrada->setObjectName(QStringLiteral("edt_CategoriaEntrada"));
    // Admits digits only, nine at most, so the largest entry, 999999999, still fits a 32-bit
    // integer. An empty text also passes, so code reading the editor has to cope with it.
    edt_CategoriaEntrada->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edt_CategoriaEntrada));
    cab->addWidget(edt_CategoriaEntrada, 1, 5);
    cab->addWidget(b_Pesquisa = new ui::SpeedButton(QStringLiteral("b_Pesquisa"), QStringLiteral("..."), Panel_Dados),
                   1, 6);
    cab->addWidget(lblCategoria = deparaxml::Rotulo(Panel_Dados, "lblCategoria"), 1, 7);
    cab->addWidget(Label2 = deparaxml::Rotulo(Panel_Dados, "Label2", QStringLiteral("Ordem Compra")), 2, 0);
    Memo_OrdemCompra = new QPlainTextEdit(Panel_Dados);
    Memo_OrdemCompra->setObjectName(QStringLiteral("Memo_OrdemCompra"));
    // Disabled, so the clerk cannot type order numbers here; lines are put in by code.
    Memo_OrdemCompra->setEnabled(false);
    Memo_OrdemCompra->setMaximumHeight(44);
    cab->addWidget(Memo_OrdemCompra, 2, 1, 1, 3);
    cab->addWidget(
        B_OrdemCompra = new ui::SpeedButton(QStringLiteral("B_OrdemCompra"), QStringLiteral("..."), Panel_Dados), 2, 4);
    cab->addWidget(B_LimpaOC = new ui::SpeedButton(QStringLiteral("B_LimpaOC"), QStringLiteral("X"), Panel_Dados,
                                                   QStringLiteral("Limpar")),
                   2, 5);
    cab->addWidget(
        btnPreview = new ui::SpeedButton(QStringLiteral("btnPreview"), QStringLiteral("&DANFE"), Panel_Dados), 0, 8, 2,
        1);
    cab->addWidget(
        deparaxml::Rotulo(Panel_Dados, "Label8", QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação")), 3,
        0, 1, 8);
    ClientLayout()->addWidget(Panel_Dados);

    cxGrid1 = new ui::DataGrid(QStringLiteral("cxGrid1"), this);
    cxGrid1->setStyles(EstiloGrade(true));
    cxGrid1->setDataSource(&DataSource);
    // Without the V3 columns the ICMS ST band goes and the later bands move up one place.
    const bool camposV3 = geracao_.camposV3;
    ui::addBandedColumns(
        cxGrid1, deparaxml::BandasItens(), deparaxml::ColunasItens(deparaxml::kFamiliaAnterior),
        [camposV3](const ui::ColumnSpec& c) { return camposV3 || !deparaxml::SoGeracaoAtual(c); },
        QStringLiteral("cxGrid1"));
    // In the earlier generation this column does not exist, so the pointer stays null and no cell
    // check is installed here.
    if (geracao_.camposV3) {
        cxGrid1DBBandedTableView1ReducaoIcms = cxGrid1->columnByField(QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"));
        cxGrid1DBBandedTableView1ReducaoIcms->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1ReducaoIcms"));
        // The column is compared first, so texts of other columns pass without running the
        // reduction rule. A refusal ends in the silent abort; the third argument, left unnamed, is
        // not used to return a message.
        cxGrid1->onValidateCell = [this](ui::GridColumn* coluna, const QString& texto, QString&) {
            if (coluna == cxGrid1DBBandedTableView1ReducaoIcms &&
                !cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(texto))
                abort();
        };
    }
    // The total is added only if the column is there, so a column list without it still gives a
    // working grid.
    if (ui::GridColumn* liquido = cxGrid1->columnByField(QStringLiteral("ProdutoValorLiquido")))
        liquido->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    cxGrid1->setFooterVisible(true);
    // Stretch 3 here against 2 for the lower row: of 500 pixels shared by the two, the item grid
    // gets 300 and the boxes 200, as far as their minimum sizes allow.
    ClientLayout()->addWidget(cxGrid1, 3);
    // Must run before the bindings below: cxGrid2, the title buttons and the distribution buttons
    // are null until it returns.
    criaGrades(this);

    ui::bindClick(btnPreview, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::btnPreviewClick);
    ui::bindClick(b_Pesquisa, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::b_PesquisaClick);
    ui::bindClick(B_OrdemCompra, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::B_OrdemCompraClick);
    ui::bindClick(B_LimpaOC, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::B_LimpaOCClick);
    ui::bindClick(BIncluirDistribuicao, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::BIncluirDistribuicaoClick);
    ui::bindClick(BExcluirDistribuicao, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::BExcluirDistribuicaoClick);
    ui::bindExit(edt_CategoriaEntrada, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::edt_CategoriaEntradaExit);
    // The titles' supplier: its column's button and F3 search the suppliers.
    if (ui::GridColumn* fornecedor = cxGrid2->columnByField(QStringLiteral("Fornecedor"))) {
        fornecedor->setObjectName(QStringLiteral("cxGrid2DBTableView1Fornedeor"));
        fornecedor->setProperty("botao", true);
    }
    // F3 searches only while the supplier column is selected and the grid can be edited. The key
    // is left unchanged, so this handler does not mark it as consumed.
    cxGrid2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        ui::GridColumn* coluna = cxGrid2->selectedColumn();
        if (key == Qt::Key_F3 && coluna && coluna->fieldName() == QLatin1String("Fornecedor") && !cxGrid2->readOnly())
            cxGrid2DBTableView1FornedeorPropertiesButtonClick();
    };
    // The titles grid's popup: its items only click the buttons.
    auto* menuTitulos = new ui::PopupMenu(QStringLiteral("PopupMenuTitulos"), this);
    ui::MenuItem* Adiciona1 =
        menuTitulos->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    ui::MenuItem* Exclui1 = menuTitulos->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The menu passes the button as sender, so Insert and Ctrl+Delete go through the same handler,
    // with the same conditions, as a click on it.
    ui::bindMenuClick(Adiciona1, this, [this](QObject*) { sbInserirTituloClick(sbInserirTitulo); });
    ui::bindMenuClick(Exclui1, this, [this](QObject*) { sbExcluirTituloClick(sbExcluirTitulo); });
    ui::setPopupMenu(cxGrid2, menuTitulos);
    ui::bindClick(sbInserirTitulo, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::sbInserirTituloClick);
    ui::bindClick(sbExcluirTitulo, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::sbExcluirTituloClick);
    resize(1200, 720);
}

// Puts three boxes side by side under the item grid, each with stretch 1. A hidden box takes no
// room in a Qt layout, so the documents and titles share the full width until the distribution box
// appears, and then each of the three gets about a third. The boxes' events are mostly bound by
// the caller.
void TF_Nota_Entrada_DE_PARA_Produtos_V3::criaGrades(QWidget* pai) {
    auto* baixo = new QHBoxLayout();
    grpDocReferenciados = new QGroupBox(QStringLiteral("Documentos Referenciados"), pai);
    grpDocReferenciados->setObjectName(QStringLiteral("grpDocReferenciados"));
    (new QVBoxLayout(grpDocReferenciados))
        ->addWidget(cxGrid3 = deparaxml::GradeLeitura(grpDocReferenciados, "cxGrid3", &DS_RxMemoryDocRelacionados,
                                                   deparaxml::ColunasDocumentos(deparaxml::kFamiliaAnterior)));
    baixo->addWidget(grpDocReferenciados, 1);

    grpTituloPagar = new QGroupBox(QStringLiteral("Títulos a Pagar"), pai);
    grpTituloPagar->setObjectName(QStringLiteral("grpTituloPagar"));
    auto* lt = new QVBoxLayout(grpTituloPagar);
    lt->addWidget(cxGrid2 = deparaxml::GradeLeitura(grpTituloPagar, "cxGrid2", &DS_RxMTitulos,
                                                        deparaxml::ColunasTitulos(deparaxml::kFamiliaAnterior)));
    pTituloPagar = new QFrame(grpTituloPagar);
    pTituloPagar->setObjectName(QStringLiteral("pTituloPagar"));
    auto* lb = new QHBoxLayout(pTituloPagar);
    lb->addWidget(sbInserirTitulo = new ui::SpeedButton(QStringLiteral("sbInserirTitulo"), QStringLiteral("+"),
                                                        pTituloPagar, QStringLiteral("Inclui Titulo")));
    lb->addWidget(sbExcluirTitulo = new ui::SpeedButton(QStringLiteral("sbExcluirTitulo"), QStringLiteral("-"),
                                                        pTituloPagar, QStringLiteral("Exclui Titulo")));
    lb->addStretch(1);
    lt->addWidget(pTituloPagar);
    baixo->addWidget(grpTituloPagar, 1);

    GBDistribuicao = new QGroupBox(QStringLiteral("Distribuição Financeira"), pai);
    GBDistribuicao->setObjectName(QStringLiteral("GBDistribuicao"));
    auto* ld = new QVBoxLayout(GBDistribuicao);
    ld->addWidget(cxGrid5 = deparaxml::GradeLeitura(GBDistribuicao, "cxGrid5", &DS_RxMDistribuicaoCusto,
                                                        deparaxml::ColunasDistribuicao()));
    auto* bd = new QHBoxLayout();
    bd->addWidget(BIncluirDistribuicao =
                      new ui::SpeedButton(QStringLiteral("BIncluirDistribuicao"), QStringLiteral("+"), GBDistribuicao,
                                          QStringLiteral("Inclui Distribuição Financeira")));
    bd->addWidget(BExcluirDistribuicao =
                      new ui::SpeedButton(QStringLiteral("BExcluirDistribuicao"), QStringLiteral("-"), GBDistribuicao,
                                          QStringLiteral("Exclui Distribuição Financeira")));
    bd->addStretch(1);
    ld->addLayout(bd);
    // The lines are typed in; the names follow their codes.
    cxGrid5->setReadOnly(false);
    // The field name decides how a column behaves: CodigoContaContabil starts with "Codigo", so it
    // can be typed in and is marked as having a button; ContaContabil is read-only and has none;
    // Valor is typed in without a button.
    for (ui::GridColumn* c : cxGrid5->columns()) {
        const bool nome =
            c->fieldName() == QLatin1String("ContaContabil") || c->fieldName() == QLatin1String("ObjetoCusto");
        c->setReadOnly(nome);
        c->setProperty("botao", c->fieldName().startsWith(QLatin1String("Codigo")));
    }
    if (ui::GridColumn* v = cxGrid5->columnByField(QStringLiteral("Valor")))
        v->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    cxGrid5->setFooterVisible(true);
    // cxGrid5KeyDown knows F3 as 114, the Windows key code, while Qt's own value for it is
    // different, so it is translated here. Other keys go through with their Qt values. The handler
    // gets a copy and cannot change the key.
    cxGrid5->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        cxGrid5KeyDown(key == Qt::Key_F3 ? 114 : key);
    };
    // Shown for a row of a direct-application material only.
    GBDistribuicao->setVisible(false);
    // Added to the layout although hidden, so showing it later needs no rebuilding of the row.
    baixo->addWidget(GBDistribuicao, 1);
    ClientLayout()->addLayout(baixo, 2);
}

// Prints the divergences in three steps: the query is opened for the dialog's company, a pipeline
// is wrapped around it, and the preview runs the report on that pipeline. Without a dialog the
// company passed is an invalid QVariant.
void TF_Nota_Entrada_DE_PARA_Produtos_V3::B_NovoClick(QObject*) {
    AbreDivergenciaXml(Q_Divergencia, dados() ? dados()->codEmpresa : QVariant());
    // Assigning the new pipeline destroys the one of the previous print, to which the report still
    // points until the next line. Nothing may use the report between the two. The form keeps
    // ownership because the report holds only a raw pointer.
    pipeDivergencia_ = std::make_unique<print::DataSetPipeline>(Q_Divergencia);
    ppRDivergencia.data = pipeDivergencia_.get();
    TF_Preview(this).Execute(ppRDivergencia);
}

// Called through the report's beforePrint hook set in the constructor. logoCarregado_ is a member
// so that its value lasts from one print to the next on the same form.
void TF_Nota_Entrada_DE_PARA_Produtos_V3::ppRDivergenciaBeforePrint(print::Report& report) {
    AntesImprimirDivergenciaXml(report, logoCarregado_);
}

// Looks up the name for a supplier code as soon as the code changes in RxMTitulos, whether typed
// or set by code. An empty code returns at once, without a query or a message.
void TF_Nota_Entrada_DE_PARA_Produtos_V3::RxMTitulosFornecedorChange(db::Field& campo) {
    if (campo.isNull()) return;
    // The same query object serves each lookup, so the previous result is closed before it is
    // opened with the new code.
    Q_Fornecedor.close();
    // The code is bound as a floating-point number, matching the Float type of Fornecedor in
    // kTitulos.
    Q_Fornecedor.open(
        QStringLiteral("SELECT /*PRG #1780*/ RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO"),
        {{QStringLiteral("CODIGO"), campo.asFloat()}});
    if (Q_Fornecedor.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Fornecedor não existe!"), QStringLiteral("Títulos"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        // Leaves the handler before the name is written, so RazaoSocial is not filled for a code
        // that was not found.
        abort();
    }
    // Writes to the current row of RxMTitulos, which is the row whose code has just changed.
    RxMTitulos.fieldByName("RazaoSocial").setAsString(Q_Fornecedor.fieldByName("RAZAO_SOCIAL").asString());
}

} // namespace zelta
