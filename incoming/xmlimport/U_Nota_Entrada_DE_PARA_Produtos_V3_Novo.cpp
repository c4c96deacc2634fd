// The NF-e 4.00 / CT-e 3.00 import window: its memory tables, controls,
// parsing of the document, the item grid's F3, the divergence report and the
// DANFE preview. The loading is in U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Carrega.cpp.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/GradesDeParaXml.h"
#include "incoming/xmlimport/U_DanfeGerenciador.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/rules/U_RegraImpostoEntrada.h"
#include "incoming/xmlimport/U_RelatorioDivergenciaXml.h"
#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Xml.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace zelta {

// Builds the import window and steers it from the supplier's XML to the printed reports. The
// constructor lays out the memory tables, binds read-only grids to them and wires the events, with
// a GeracaoImportacaoXml deciding which columns, notices and tax features apply. Showing the
// window settles the automatic-tax state, loads the document and then runs the caller's hook, if
// there is one. ExecutaWS must have parsed the text before raiz gives its content. The refusal
// methods end the current action by exception, after a message box only when someone is at the
// screen. The batch flag and the document type are globals shared by the windows.
bool ImportacaoEmLote = false;
bool ImportadoComInconsistencia = false;
// The grid's F3 compares this with "NFe" in mixed case, while nEspecie and ExecutaWS's argument
// are compared with "NFE". The two spellings are not interchangeable.
QString TipoDocumentoXML;
// Set only by the public constructor, so a window built with another generation does not take it
// over. As a QPointer it turns null by itself when the window is destroyed.
QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

namespace {

// A notice that wraps its words within its own height. A line whose height follows its width makes the box
// around it ask for its grid's whole height, and the layout then squeezes the items grid above under the box's
// caption; its own size hint is two lines' room, which the advances sentence needs at half the window's width.
class LinhaAviso : public QLabel {
public:
    explicit LinhaAviso(QWidget* pai) : QLabel(pai) { setWordWrap(true); }
    // Word wrap turns on height-for-width in QLabel's size policy, and the layout asks this method
    // about it. Answering false makes it use the plain size hint.
    bool hasHeightForWidth() const override { return false; }
};

using db::FieldType;

using deparaxml::CampoXml;
// One-letter aliases keep the field tables below readable. In those tables the number after the
// type is the length of a string field; the other types carry 0.
constexpr FieldType S = FieldType::String, F = FieldType::Float, I = FieldType::Integer, D = FieldType::DateTime;

// Adiantamento holds 1 for an advance. The text shown for it is not listed here because
// criaTabelas adds it as a calculated field.
const CampoXml kTitulos[] = {
    {"Fornecedor", F, 0}, {"RazaoSocial", S, 100}, {"NumeroDuplicata", S, 7}, {"Valor", F, 0}, {"Sequencial", I, 0},
    {"DataVencimento", D, 0}, {"Aprovado", I, 0}, {"Adiantamento", I, 0}, {"SequencialTitulo", F, 0},
};
// DataEmissao and Valor are text here, unlike Valor in kTitulos, so they cannot be summed or
// compared as amounts or dates without converting them first. The 44 characters of chaveacesso are
// the length of an NF-e access key.
const CampoXml kDocRelacionados[] = {
    {"Nota", F, 0}, {"DataEmissao", S, 100}, {"especie", S, 7}, {"serie", S, 19}, {"chaveacesso", S, 44}, {"Mod", S, 20},
    {"Valor", S, 20}, {"NotaNaoEncontrada", I, 0}, {"sequencial_nota", F, 0}, {"tipo_doc", S, 10}, {"situacao", S, 30},
};
// The order number is text of up to 15 characters while its year is numeric, so a lookup by both
// has to use the matching type for each.
const CampoXml kOrdemCompra[] = {
    {"NUMERO_ORDEM_COMPRA", S, 15}, {"ANO_ORDEM_COMPRA", F, 0}, {"CODIGO_EMPENHO", F, 0}, {"PRAZO_PAGAMENTO", S, 40},
};
const CampoXml kBO[] = {
    {"ID_BOLETIM_OCORRENCIA_DEV", F, 0}, {"DATA", D, 0}, {"SEQUENCIAL_PEDIDO", F, 0}, {"DESC_RECEPCAO_FISICA", S, 3},
    {"NF", F, 0}, {"TIPO_DEVOLUCAO", S, 8},
};
const CampoXml kOcAnimais[] = {
    {"ID_NOTA_ENTRADA_ORD_COMP_GADO", F, 0}, {"SEQUENCIAL_NOTA_ENTRADA", F, 0}, {"ID_ORDEM_COMPRA_GADO", F, 0},
    {"PECUARISTA", S, 100}, {"PROPRIEDADE", S, 40}, {"VALOR_TOTAL", F, 0},
};

} // namespace

// The global is assigned after the delegated constructor has finished. While the tables, controls
// and create event run, it still points to the previous window, or is null.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QWidget* owner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(owner, GeracaoImportacaoXml::Nfe400()) {
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = this;
}

// The work common to the generations. The order of the calls matters: the tables come before the
// grids bound to them, and the event wiring comes after the controls it connects.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QWidget* owner,
                                                                                   const GeracaoImportacaoXml& geracao)
    : TF_DetailGrid5(owner), RxMemoryData(QStringLiteral("RxMemoryData")), RxMemoryDataAux(QStringLiteral("RxMemoryDataAux")),
      RxMTitulos(QStringLiteral("RxMTitulos")), RxMemoryDocRelacionados(QStringLiteral("RxMemoryDocRelacionados")),
      RxMDistribuicaoCusto(QStringLiteral("RxMDistribuicaoCusto")), RxMDistribuicaoCustoAux(QStringLiteral("RxMDistribuicaoCustoAux")),
      RxMemoryOrdemCompra(QStringLiteral("RxMemoryOrdemCompra")), RxMemoryBO(QStringLiteral("RxMemoryBO")),
      RxMemoryOcAnimais(QStringLiteral("RxMemoryOcAnimais")), DS_RxMemoryData(QStringLiteral("DS_RxMemoryData"), &RxMemoryData),
      DS_RxMTitulos(QStringLiteral("DS_RxMTitulos"), &RxMTitulos),
      DS_RxMemoryDocRelacionados(QStringLiteral("DS_RxMemoryDocRelacionados"), &RxMemoryDocRelacionados),
      DS_RxMDistribuicaoCusto(QStringLiteral("DS_RxMDistribuicaoCusto"), &RxMDistribuicaoCusto),
      DS_RxMemoryOrdemCompra(QStringLiteral("DS_RxMemoryOrdemCompra"), &RxMemoryOrdemCompra),
      DS_RxMemoryBO(QStringLiteral("DS_RxMemoryBO"), &RxMemoryBO),
      DS_RxMemoryOcAnimais(QStringLiteral("DS_RxMemoryOcAnimais"), &RxMemoryOcAnimais),
      Q_FormatoST(DataBaseName(), QStringLiteral("Q_FormatoST")),
      Q_ParametrosMateriais(DataBaseName(), QStringLiteral("Q_ParametrosMateriais")),
      Q_Titulo_Adiantamento(DataBaseName(), QStringLiteral("Q_Titulo_Adiantamento")),
      Q_VerificaTransportadora(DataBaseName(), QStringLiteral("Q_VerificaTransportadora")),
      Q_BuscaNotaEntradaSaida(DataBaseName(), QStringLiteral("Q_BuscaNotaEntradaSaida")),
      Q_Divergencia(DataBaseName(), QStringLiteral("Q_Divergencia")),
      q_CategoriaEntrada(DataBaseName(), QStringLiteral("q_CategoriaEntrada")), geracao_(geracao) {
    setObjectName(QString::fromLatin1(geracao_.nome));
    setCaption(QString::fromUtf8(geracao_.legenda));
    criaTabelas();
    criaTela();
    criaPaineisOrigem();
    ligaEventosItens();
    ligaEventosTitulos();
    ligaEventosDistribuicao();
    criaRelatorioDivergencia();
    // Runs before the resets below, so whatever a create handler puts into Confere or the two
    // ExisteRegra flags is overwritten.
    fireCreate();
    // FormCreate: a new window starts interactive; batch callers set the flag again.
    Confere = ExisteRegraCTE = ExisteRegraNFE = false;
    // The flag is global, so for such a generation a batch caller has to set it after constructing
    // the window; a value set earlier is lost here. For the other generations the earlier value
    // survives.
    if (geracao_.limpaLoteAoCriar) ImportacaoEmLote = false;
    // One rules window is made here and reused at each click of the rules button.
    regras_ = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(this);
}

// The tables are members and are destroyed before the QWidget base deletes the child editors, so a
// late exit event would reach a half-destroyed window. Disconnecting removes all connections from
// each editor to this window, and the null test skips an editor that was not created.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() {
    // Hiding a window being destroyed takes the focus from its editor: the
    // editor's exit must not run on what is already gone.
    for (QObject* editor : std::initializer_list<QObject*>{edt_CategoriaEntrada, edt_Data, edtContrato, edtDataVencimento})
        if (editor) editor->disconnect(this);
}

// Defines the fields and hooks of the memory tables. The hooks are assigned before DefineCampos,
// so that an opening made by that call would already run them.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaTabelas() {
    // The generation picks how the PIS and COFINS rates are displayed: as a unit price when it
    // asks for four decimals, as a percentage otherwise.
    RxMemoryData.afterOpen = [this](db::DataSet& ds) {
        deparaxml::TiposItens(ds,
                              geracao_.aliquotasPisCofins4Casas ? ui::ValueKind::UnitPrice : ui::ValueKind::Percent);
    };
    // A new row starts with 0 in these five rates instead of null, so a tax the document does not
    // mention reads as a zero rate. Other fields get no default here.
    RxMemoryData.onNewRecord = [](db::DataSet& ds) {
        for (const char* c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
            ds.fieldByName(c).setAsDecimal(0);
    };
    // Moving to another item also moves the cost distribution, which is filtered by the current
    // row's material.
    RxMemoryData.afterScroll = [this](db::DataSet& ds) { RxMemoryDataAfterScroll(ds); };
    deparaxml::DefineCampos(RxMemoryData, deparaxml::CamposItens(), deparaxml::kFamiliaNova, true);
    // The same field list as RxMemoryData but without its hooks: a row added here does not get the
    // zero rates, and scrolling it leaves the distribution alone.
    deparaxml::DefineCampos(RxMemoryDataAux, deparaxml::CamposItens(), deparaxml::kFamiliaNova, true, true);
    RxMTitulos.addField(QStringLiteral("AdiantamentoDescricao"), FieldType::String, db::FieldKind::Calculated, 40);
    // Worked out from the row: Adiantamento 1 shows "Adiantamento", while 0 or another number
    // leaves the text empty. Nothing has to keep the two fields in step.
    RxMTitulos.onCalcFields = [](db::DataSet& ds) {
        ds.fieldByName("AdiantamentoDescricao")
            .setAsString(ds.fieldByName("Adiantamento").asInteger() == 1 ? QStringLiteral("Adiantamento") : QString());
    };
    RxMTitulos.afterOpen = [](db::DataSet& ds) {
        // A supplier is a code, not an amount.
        ui::setValueKinds(ds, {{"Valor", ui::ValueKind::Money}, {"Fornecedor", ui::ValueKind::Id}});
    };
    deparaxml::DefineCampos(RxMTitulos, kTitulos, deparaxml::kFamiliaNova, true);
    deparaxml::DefineCampos(RxMemoryDocRelacionados, kDocRelacionados, deparaxml::kFamiliaNova, true);
    // The account and the store room are codes, not amounts.
    for (db::MemDataset* d : {&RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux})
        d->afterOpen = [](db::DataSet& ds) {
            deparaxml::Formata(ds, "CodigoContaContabil", "0");
            deparaxml::Formata(ds, "CodigoAlmoxarifado", "0");
        };
    deparaxml::DefineCampos(RxMDistribuicaoCusto, deparaxml::CamposDistribuicao(), deparaxml::kFamiliaNova, true);
    deparaxml::DefineCampos(RxMDistribuicaoCustoAux, deparaxml::CamposDistribuicao(), deparaxml::kFamiliaNova, true);
    deparaxml::DefineCampos(RxMemoryOrdemCompra, kOrdemCompra, deparaxml::kFamiliaNova, true);
    deparaxml::DefineCampos(RxMemoryBO, kBO, deparaxml::kFamiliaNova, true);
    deparaxml::DefineCampos(RxMemoryOcAnimais, kOcAnimais, deparaxml::kFamiliaNova, true);
}

// Creates the controls from top to bottom: the header, the items grid, then titles, distribution
// and referenced documents side by side. The items row has stretch 3 against 2 for the lower row,
// so it takes three fifths of the spare height. Parts that depend on the document start hidden and
// are shown by other methods.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaTela() {
    // The inherited button is given another job: its click, B_NovoClick, previews the divergence
    // report. It stays hidden until there is a reason to offer it.
    B_Novo->setText(QStringLiteral("&Imprimir Divergencias"));
    B_Novo->setVisible(false);
    B_Grava->setText(QStringLiteral("&Importar"));

    Panel_Dados = new QFrame(this);
    Panel_Dados->setObjectName(QStringLiteral("Panel_Dados"));
    auto* cab = new QGridLayout(Panel_Dados);
    cab->addWidget(new QLabel(QStringLiteral("Nota Entrada"), Panel_Dados), 0, 0);
    cab->addWidget(L_Documento = deparaxml::Rotulo(Panel_Dados, "L_Documento"), 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Remetente"), Panel_Dados), 0, 2);
    cab->addWidget(L_Remetente = deparaxml::Rotulo(Panel_Dados, "L_Remetente"), 0, 3, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Valor"), Panel_Dados), 0, 6);
    cab->addWidget(L_Valor = deparaxml::Rotulo(Panel_Dados, "L_Valor"), 0, 7);
    cab->addWidget(new QLabel(QStringLiteral("Data Emissão"), Panel_Dados), 1, 0);
    cab->addWidget(edt_DataEmi = new ui::DateEdit(QStringLiteral("edt_DataEmi"), Panel_Dados), 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("Data Entrada"), Panel_Dados), 1, 2);
    cab->addWidget(edt_Data = new ui::DateEdit(QStringLiteral("edt_Data"), Panel_Dados), 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Categoria de Entrada"), Panel_Dados), 1, 4);
    edt_CategoriaEntrada = new QLineEdit(Panel_Dados);
    edt_CategoriaEntrada->setObjectName(QStringLiteral("edt_CategoriaEntrada"));
    // Typing is limited to six digits, so a typed category is at most 999999, and an empty text is
    // accepted. QLineEdit does not apply the validator to setText, so code that fills the field
    // must keep to the same range.
    edt_CategoriaEntrada->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edt_CategoriaEntrada));
    cab->addWidget(edt_CategoriaEntrada, 1, 5);
    b_Pesquisa = new ui::SpeedButton(QStringLiteral("b_Pesquisa"), QStringLiteral("..."), Panel_Dados);
    cab->addWidget(b_Pesquisa, 1, 6);
    cab->addWidget(lblCategoria = deparaxml::Rotulo(Panel_Dados, "lblCategoria"), 1, 7);
    btnPreview = new ui::SpeedButton(QStringLiteral("btnPreview"), QStringLiteral("&DANFE"), Panel_Dados);
    cab->addWidget(btnPreview, 0, 8, 2, 1);
    lbPreenchimento = deparaxml::Rotulo(Panel_Dados, "lbPreenchimento",
                             QStringLiteral("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"));
    lbPreenchimento->setStyleSheet(QStringLiteral("color: red"));
    lbPreenchimento->setVisible(false);
    cab->addWidget(lbPreenchimento, 2, 0, 1, 5);
    cab->addWidget(new QLabel(QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação"), Panel_Dados), 2, 5, 1, 4);
    ClientLayout()->addWidget(Panel_Dados);

    auto* itens = new QHBoxLayout();
    cxGrid1 = new ui::DataGrid(QStringLiteral("cxGrid1"), this);
    // Cells are not edited in place; a search on a column goes through botaoColunaClick, reached
    // by F3.
    cxGrid1->setReadOnly(true);
    cxGrid1->setStyles(EstiloGrade());
    cxGrid1->setDataSource(&DS_RxMemoryData);
    // A generation without the remittance, box and reduction columns has no ICMS ST band either.
    const bool colunas400 = geracao_.colunasRemessaCaixaReducaoST;
    // With the flag on, the whole column list is kept. With it off, the columns SoGeracaoAtual
    // marks are left out, so code that looks a column up by field must expect null.
    ui::addBandedColumns(
        cxGrid1, deparaxml::BandasItens(), deparaxml::ColunasItens(deparaxml::kFamiliaNova),
        [colunas400](const ui::ColumnSpec& c) { return colunas400 || !deparaxml::SoGeracaoAtual(c); },
        QStringLiteral("cxGrid1"));
    // The footer adds up the net values of the items. The test is needed because columnByField
    // gives null for a field without a column.
    if (ui::GridColumn* liquido = cxGrid1->columnByField(QStringLiteral("ProdutoValorLiquido")))
        liquido->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    cxGrid1->setFooterVisible(true);
    // The key is handed on by value, so the handler cannot clear it for the grid.
    cxGrid1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { cxGrid1DBBandedTableView1EditKeyDown(key); };
    itens->addWidget(cxGrid1, 1);
    btnVisualizaRegrasImpostos = new ui::SpeedButton(QStringLiteral("btnVisualizaRegrasImpostos"),
                                                     QStringLiteral("Visualizar Regras de Impostos"), this);
    btnVisualizaRegrasImpostos->setVisible(false);
    itens->addWidget(btnVisualizaRegrasImpostos, 0, Qt::AlignTop);
    ClientLayout()->addLayout(itens, 3);

    auto* baixo = new QHBoxLayout();
    grpTituloPagar = new QGroupBox(QStringLiteral("Títulos a Pagar"), this);
    grpTituloPagar->setObjectName(QStringLiteral("grpTituloPagar"));
    auto* lt = new QVBoxLayout(grpTituloPagar);
    pnlAdiantamentos = new QFrame(grpTituloPagar);
    pnlAdiantamentos->setObjectName(QStringLiteral("pnlAdiantamentos"));
    // The selector uses the object name set just above, which keeps the background on the panel
    // itself and off the label and button inside it. Renaming the panel without changing this text
    // loses the colour.
    pnlAdiantamentos->setStyleSheet(QStringLiteral("#pnlAdiantamentos { background: #fff6d5; }"));
    auto* la = new QHBoxLayout(pnlAdiantamentos);
    la->setContentsMargins(6, 2, 6, 2);
    lbAdiantamentos = new LinhaAviso(pnlAdiantamentos);
    lbAdiantamentos->setObjectName(QStringLiteral("lbAdiantamentos"));
    la->addWidget(lbAdiantamentos, 1);
    btnAdiantamentos = new ui::SpeedButton(QStringLiteral("btnAdiantamentos"), QStringLiteral("Adicionar na Nota Entrada"),
                                           pnlAdiantamentos);
    la->addWidget(btnAdiantamentos);
    pnlAdiantamentos->setVisible(false);
    lt->addWidget(pnlAdiantamentos);
    cxGrid2DBTableView1 = deparaxml::GradeLeitura(grpTituloPagar, "cxGrid2DBTableView1", &DS_RxMTitulos,
                                                         deparaxml::ColunasTitulos(deparaxml::kFamiliaNova));
    if (ui::GridColumn* v = cxGrid2DBTableView1->columnByField(QStringLiteral("Valor")))
        v->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    cxGrid2DBTableView1->setFooterVisible(true);
    lt->addWidget(cxGrid2DBTableView1);
    pTituloPagar = new QFrame(grpTituloPagar);
    pTituloPagar->setObjectName(QStringLiteral("pTituloPagar"));
    auto* lb = new QHBoxLayout(pTituloPagar);
    sbInserirTitulo = new ui::SpeedButton(QStringLiteral("sbInserirTitulo"), QStringLiteral("Inclui Titulo"), pTituloPagar);
    sbExcluirTitulo = new ui::SpeedButton(QStringLiteral("sbExcluirTitulo"), QStringLiteral("Exclui Titulo"), pTituloPagar);
    lb->addWidget(sbInserirTitulo);
    lb->addWidget(sbExcluirTitulo);
    lb->addStretch(1);
    lt->addWidget(pTituloPagar);
    baixo->addWidget(grpTituloPagar, 1);

    GBDistribuicao = new QGroupBox(QStringLiteral("Distribuição Financeira"), this);
    GBDistribuicao->setObjectName(QStringLiteral("GBDistribuicao"));
    (new QVBoxLayout(GBDistribuicao))
        ->addWidget(grdDistribuicao =
                        deparaxml::GradeLeitura(GBDistribuicao, "grdDistribuicao", &DS_RxMDistribuicaoCusto,
                                                deparaxml::ColunasDistribuicao()));
    // Shown only while the current item is a direct application; RxMemoryDataAfterScroll switches
    // it at each move.
    GBDistribuicao->setVisible(false);
    baixo->addWidget(GBDistribuicao, 1);

    grpDocReferenciados = new QGroupBox(QStringLiteral("Documentos Referenciados"), this);
    grpDocReferenciados->setObjectName(QStringLiteral("grpDocReferenciados"));
    auto* ld = new QVBoxLayout(grpDocReferenciados);
    cxGridDBTableView1 =
        deparaxml::GradeLeitura(grpDocReferenciados, "cxGridDBTableView1", &DS_RxMemoryDocRelacionados,
                                deparaxml::ColunasDocumentos(deparaxml::kFamiliaNova));
    ld->addWidget(cxGridDBTableView1);
    pnlDocRefNaoEncontrado = deparaxml::Rotulo(grpDocReferenciados, "pnlDocRefNaoEncontrado",
                                    QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada "
                                                   "não está fechada"));
    pnlDocRefNaoEncontradoSaida =
        deparaxml::Rotulo(grpDocReferenciados, "pnlDocRefNaoEncontradoSaida", QStringLiteral("Documento referenciado como Nota de Saída não autorizado."));
    for (QLabel* l : {pnlDocRefNaoEncontrado, pnlDocRefNaoEncontradoSaida}) {
        l->setVisible(false);
        ld->addWidget(l);
    }
    baixo->addWidget(grpDocReferenciados, 1);
    ClientLayout()->addLayout(baixo, 2);

    // This label is not added to a layout here, so showing it does not push the other controls
    // around.
    pnlGerandoNota = deparaxml::Rotulo(this, "pnlGerandoNota", QStringLiteral("Aguarde, criando nota!"));
    pnlGerandoNota->setVisible(false);

    ui::bindClick(btnPreview, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick);
    ui::bindClick(btnAdiantamentos, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdiantamentosClick);
    ui::bindClick(btnVisualizaRegrasImpostos, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick);
    ui::bindClick(b_Pesquisa, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick);
    resize(1200, 720);
}

// Looks the content up again in the parsed document at each call, choosing the NF-e or the other
// form by nEspecie. It is useful only after ExecutaWS succeeded with the matching kind.
QDomElement TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::raiz() const {
    return ConteudoDocumentoFornecedor(DocXML_, nEspecie == QLatin1String("NFE"));
}

// Parses the text in XMLDocument1 as the given kind and keeps the document, its signature findings
// and the tax numbers of both parties. A refusal by the reader passes to the caller.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const QString& sEspecie) {
    // Emptied before reading: if the reader throws, no document is left, instead of the previous
    // one passing for the new. The remaining fields change only after the reader has returned.
    DocXML_ = QDomDocument();
    const DocumentoFornecedor documento = LeDocumentoFornecedor(XMLDocument1, sEspecie);
    DocXML_ = documento.xml;
    especieLida_ = sEspecie;
    assinaturasLidas_ = documento.assinaturas;
    semConfiancaLida_ = documento.semConfianca;
    semAssinatura_ = {};
    const ParticipantesDocumentoFornecedor p =
        LeParticipantesDocumentoFornecedor(documento.inf, sEspecie == QLatin1String("NFE"));
    CNPJDestinatario = p.destinatario;
    CNPJEmitente = p.emitente;
}

// Decides whether the firm's codes come from the tax rules or are mapped by hand, going by the
// entry date. It has to run again when that date changes, since the result is kept in
// vImpostoEntradaAutomatico and read from there.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    // Both values are reset first, so each path that does not meet the conditions below ends in
    // manual mapping with no start date.
    vImpostoEntradaAutomatico = false;
    vDataImpostoEntradaAutomatico = QVariant();
    // A generation without automatic entry taxes maps every item by hand.
    if (geracao_.impostoEntradaAutomatico && ImpostoEntradaAutomaticoAtivo()) {
        vDataImpostoEntradaAutomatico = RetornaInicioImpostoEntradaAuto();
        // An empty entry date is before any start: the clerk maps by hand until it is typed.
        const QDate data = edt_Data->date();
        // Only the day counts, as the start's time is dropped. With a start on the 10th at noon,
        // an entry on the 10th is automatic and one on the 9th is manual.
        vImpostoEntradaAutomatico = data.isValid() && data >= vDataImpostoEntradaAutomatico.toDateTime().date();
    }
    // An earlier generation applies the columns' state only once the document is loaded.
    if (geracao_.colunasAoHabilitarImpostoAuto) HabilitaDesabilitaColunasImpostoAuto();
    else btnVisualizaRegrasImpostos->setVisible(vImpostoEntradaAutomatico);
}

// Applies the state already decided and does not work it out again, so it can be called at each
// exit from the category field.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    // Under automatic rules the firm's codes come from the rules: the "PARA"
    // columns are looked up, not typed, so their searches are off (see F3).
    btnVisualizaRegrasImpostos->setVisible(vImpostoEntradaAutomatico);
}

// Loads the document as part of showing the window, so a caller gets a loaded window once this
// returns. The tax state is settled before the load because the item mapping depends on it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow(QObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    try {
        CarregaDadosNotaFiscal();
    } catch (...) {
        // The clerk is told why (or was, for the silent abort): the window does
        // not stay open on a document it could not load.
        QTimer::singleShot(0, this, [this] { setModalResult(ui::mrCancel); });
        throw;
    }
    // Hidden after the load, so a notice the loading turned on does not remain when the window
    // first appears.
    pnlDocRefNaoEncontrado->setVisible(false);
    pnlDocRefNaoEncontradoSaida->setVisible(false);
    vCategoriaServico = 0;
    atualizaHintPreenchimento();
    // Runs last, on a loaded window with its hints up to date. It is skipped when the load throws,
    // and may be left unset.
    if (aposCarregar) aposCarregar();
}

// Refuses the document and does not return: it ends in an exception or in the silent abort after
// the box. With avisosAposNumero and note 123 the box reads "123 - " and the text, while the
// exception carries the text alone, so a batch caller adds the number itself if it wants it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::recusaEntrada(const QString& titulo, const QString& texto) {
    // An unattended import shows no box: the refusal goes to its caller.
    if (!geracao_.avisosEmCaixa || ImportacaoEmLote) throw Exception(texto);
    ui::Dialogs::messageBox(geracao_.avisosAposNumero ? nNF + QStringLiteral(" - ") + texto : texto, titulo,
                            ui::MB_ICONINFORMATION);
    zelta::abort();
}

// The same two outcomes as recusaEntrada, but the box text gets only the " - " prefix, without the
// note number. saidaCategoriaSemFlags words its own refusal in the same way.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::recusaCadastro(const QString& titulo, const QString& texto) {
    if (!geracao_.avisosEmCaixa || ImportacaoEmLote) throw Exception(texto);
    ui::Dialogs::messageBox(geracao_.avisosAposNumero ? QStringLiteral(" - ") + texto : texto, titulo,
                            ui::MB_ICONINFORMATION | ui::MB_OK);
    zelta::abort();
}

// Shows the rules behind the current item: one id each for ICMS and IPI, and a single one shared
// by PIS and COFINS. Without items there is no row to read, so the click does nothing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(QObject*) {
    if (RxMemoryData.isEmpty()) return;
    auto id = [this](const char* c) { return RxMemoryData.fieldByName(c).asFloat(); };
    regras_->ChamaTela(id("id_parametro_imp_ent_ICMS"), id("id_parametro_imp_ent_IPI"), id("id_parametro_imp_ent_PISCOFINS"));
}

// Sends F3 to the search of whichever control has the focus, the editors first and then the items
// grid. Other keys, and an F3 nobody takes, go to the base window.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::keyPressEvent(QKeyEvent* event) {
    // F3 in an editor with a search runs its button.
    if (event->key() == Qt::Key_F3) {
        const std::pair<QWidget*, ui::SpeedButton*> buscas[] = {
            {edt_CategoriaEntrada, b_Pesquisa}, {edtContrato, btnContrato}, {edtParcela, btnParcela}};
        // An editor may be null in a window that lacks it, hence the test before hasFocus. If its
        // button is disabled the key is not taken here and goes on to the checks below.
        for (const auto& [editor, botao] : buscas)
            if (editor && editor->hasFocus() && botao->isEnabled()) {
                ui::performClick(botao);
                return;
            }
    }
    if (event->key() == Qt::Key_F3 && cxGrid1->view()->hasFocus()) {
        // The grid handler expects 114 for F3, not Qt::Key_F3, so the key is translated before the
        // call.
        int tecla = 114;
        cxGrid1DBBandedTableView1EditKeyDown(tecla);
        return;
    }
    TF_DetailGrid5::keyPressEvent(event);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1EditKeyDown(int key) {
    // The search is for NF-e items mapped by hand. Under automatic taxes the codes come from the
    // rules, and a search would let the clerk replace them.
    if (key != 114 || TipoDocumentoXML != QLatin1String("NFe") || vImpostoEntradaAutomatico) return;
    ui::GridColumn* coluna = cxGrid1->selectedColumn();
    // Only columns carrying the "botao" property have a search. A column without it gives an
    // invalid variant, which converts to false, so F3 is ignored there.
    if (!coluna || !coluna->property("botao").toBool() || RxMemoryData.isEmpty()) return;
    botaoColunaClick(coluna->fieldName());
}

// Keeps the distribution box on the current item. On a row that is not a direct application only
// the box is hidden: the filter of the last direct row stays on, so code that walks
// RxMDistribuicaoCusto must not assume it sees all the rows.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataAfterScroll(db::DataSet& ds) {
    const bool direta = ds.fieldByName("AplicacaoDireta").asInteger() == 1;
    if (direta) {
        // The material code is digits only (checked where it is typed); quote it for the filter anyway.
        QString material = ds.fieldByName("ProdutoPara").asString();
        // Doubling the quote keeps the filter text well formed: a code A'B becomes 'A''B' instead
        // of ending the literal after A.
        material.replace(u'\'', QStringLiteral("''"));
        RxMDistribuicaoCusto.setFilter(QStringLiteral("ProdutoPara = '") + material + u'\'');
        RxMDistribuicaoCusto.setFiltered(true);
    }
    GBDistribuicao->setVisible(direta);
}

// The layout is built once, during construction, and reused for each preview; the hook passes the
// window's own state to the shared print routine.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaRelatorioDivergencia() {
    MontaRelatorioDivergenciaXml(ppRDivergencia);
    ppRDivergencia.beforePrint = [this](print::Report& rep) { ppRDivergenciaBeforePrint(rep); };
}

// logoCarregado_ belongs to the window, so its value carries over from one printing to the next.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ppRDivergenciaBeforePrint(print::Report& report) {
    AntesImprimirDivergenciaXml(report, logoCarregado_);
}

// Previews the divergences of the current company. The query is opened again at each click, so the
// report shows the data as it stands then.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(QObject*) {
    AbreDivergenciaXml(Q_Divergencia, CodigoEmpresa);
    // The pipeline is a member because the report holds only a plain pointer to it. Replacing it
    // destroys the previous one, so the report's pointer has to be set again straight away, before
    // anything prints.
    pipeDivergencia_ = std::make_unique<print::DataSetPipeline>(Q_Divergencia);
    ppRDivergencia.data = pipeDivergencia_.get();
    TF_Preview(this).Execute(ppRDivergencia);
}

// Gives an empty name when the access key is not usable, which btnPreviewClick relies on as its
// validity test.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ArquivoDanfe() const { return ArquivoDanfeGerenciador(nChaveAcesso); }

// Fetches the DANFE from the company's document manager and opens the file. The key and then the
// settings are checked first, so a bad key costs no query and a missing host no request.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(QObject*) {
    if (ArquivoDanfe().isEmpty())
        throw Exception(QStringLiteral("Chave de acesso inválida para a impressão do DANFE: ") + nChaveAcesso);
    db::Query p(DataBaseName());
    p.open(QStringLiteral("SELECT /*PRG #1766*/ XML_HOST, XML_PORTA, XML_USUARIO, XML_SENHA FROM ZELTA_NFE.PARAMETROS "
                          "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
           {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}});
    QString host = p.fieldByName("XML_HOST").asString().trimmed();
    if (p.isEmpty() || host.isEmpty())
        throw Exception(QStringLiteral("Endereço do gerenciador de documentos fiscais (XML_HOST) não configurado para a empresa ") +
                        QString::number(CodigoEmpresa, 'f', 0) + u'.');
    // Must come before the QUrl is built: a bare host name without a scheme would be parsed as a
    // path, leaving the URL without a host. An address that already names its scheme, https for
    // instance, is kept.
    if (!host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("http://"));
    QUrl servidor(host);
    // A port in the settings replaces one written in the host text. When it is null, the URL keeps
    // its own port or the default of its scheme.
    if (!p.fieldByName("XML_PORTA").isNull()) servidor.setPort(int(p.fieldByName("XML_PORTA").asInteger()));
    net::HttpClient http;
    http.setBasicAuth(p.fieldByName("XML_USUARIO").asString(), p.fieldByName("XML_SENHA").asString());
    print::printServices().openFile(BaixaDanfeGerenciador(http, servidor, nChaveAcesso));
}

} // namespace zelta
