// The mapping form of the NF-e 4.00 / CT-e 3.00 and NF-e 3.10 / CT-e 2.00
// layouts: state, in-memory tables, controls and the divergence report. The
// loading of the document is in U_Nota_Entrada_DE_PARA_Produtos_V3_Carrega.cpp.
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_RelatorioDivergenciaXml.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "platform/print/DataPipeline.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zelta {

const GeracaoDePara kGeracaoV3{"TF_Nota_Entrada_DE_PARA_Produtos_V3", "Importação de XML CTe 3.00 e NFe 4.00", 210,
                               true, ",00.0000"};
const GeracaoDePara kGeracaoV2{"TF_Nota_Entrada_DE_PARA_Produtos_V2", "Importação de XML CTe 2.00 e NFe 3.10", 135,
                               false, ",00.00"};

namespace legado {
QString TipoDocumentoXML;
}

namespace {

using db::FieldType;
constexpr FieldType S = FieldType::String, F = FieldType::Float, I = FieldType::Integer, D = FieldType::DateTime;

// Where a field belongs: both generations, V3 only; and whether the
// recording's working copy (RxMemoryDataAux) leaves it out.
enum Onde : char { Ambas = 0, SoV3 = 1 };
struct Campo {
    const char* nome;
    FieldType tipo;
    int tamanho;
    Onde onde = Ambas;
    bool foraDoAux = false;
};

const Campo kItens[] = {
    {"ProdutoDe", S, 20},
    {"ProdutoPara", S, 20},
    {"ProdutoDescricao", S, 40},
    {"ProdutoQtde", F, 0},
    {"ProdutoUnitario", F, 0},
    {"ProdutoValor", F, 0},
    {"CfopDe", S, 20},
    {"AgruparMaterial", S, 20, Ambas, true},
    {"CfopPara", S, 20},
    {"IcmsDe", S, 20},
    {"IcmsPara", S, 20},
    {"IpiDe", S, 20},
    {"IpiPara", S, 20},
    {"CofinsDe", S, 20},
    {"CofinsPara", S, 20},
    {"AliquotaIPI", F, 0},
    {"AliquotaIcms", F, 0},
    {"ReducaoIcms", F, 0},
    {"AliquotaPis", F, 0},
    {"AliquotaCofins", F, 0},
    {"BaseCalculoIcms", F, 0},
    {"BaseCalculoIcmsST", F, 0},
    {"AliquotaIcmsST", F, 0},
    {"ValorIcmsST", F, 0},
    {"BaseCalculoIPI", F, 0},
    {"ValorIPI", F, 0},
    {"BaseCalculoPIS", F, 0},
    {"BaseCalculoCofins", F, 0},
    {"ValorPIS", F, 0},
    {"ValorCofins", F, 0},
    {"DescontoItem", F, 0},
    {"ValorFrete", F, 0},
    {"DespesasAcessorias", F, 0},
    {"ValorIcms", F, 0},
    {"UnidadeMedida", S, 20},
    {"DescricaoProdutoPara", S, 60},
    {"UnidadeMaterial", S, 20},
    {"FatorConversao", F, 0},
    {"QuantidadeConvertida", F, 0},
    {"CodigoAlmoxarifado", F, 0},
    {"AplicacaoDireta", I, 0},
    {"id_item", I, 0},
    {"ProdutoValorLiquido", F, 0},
    {"QuantidadeCompra", F, 0},
    {"UnidadeEstoque", S, 20},
    {"NotaRemessa", I, 0, SoV3, true},
    {"SequencialNotaSaida", I, 0, SoV3},
    {"QtdeCxPc", I, 0, SoV3},
    {"PctReducaoAliq", I, 0, SoV3},
    {"FORMATO_ICMS_ST_RETIDO", F, 0, SoV3},
    {"ALIQUOTA_ICMS_ST_RETIDO", F, 0, SoV3},
    {"BASE_CALCULO_ICMS_ST_RETIDO", F, 0, SoV3},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", F, 0, SoV3},
    {"VALOR_ICMS_ST_RETIDO", F, 0, SoV3},
};
const Campo kTitulos[] = {{"Fornecedor", F, 0}, {"RazaoSocial", S, 100},  {"NumeroDuplicata", S, 7}, {"Valor", F, 0},
                          {"Sequencial", I, 0}, {"DataVencimento", D, 0}, {"Aprovado", I, 0}};
const Campo kDocRelacionados[] = {{"Nota", F, 0},         {"DataEmissao", S, 100}, {"especie", S, 7}, {"serie", S, 19},
                                  {"chaveacesso", S, 44}, {"Mod", S, 20},          {"Valor", S, 20}};
const Campo kDistribuicao[] = {{"CodigoContaContabil", F, 0}, {"ContaContabil", S, 100}, {"CodigoObjetoCusto", S, 7},
                               {"ObjetoCusto", S, 19},        {"Valor", F, 0},           {"ProdutoPara", S, 20},
                               {"CodigoAlmoxarifado", F, 0},  {"id_item", I, 0}};
const Campo kOrdemCompra[] = {{"NUMERO_ORDEM_COMPRA", S, 15}};

template <size_t N>
void defineCampos(db::MemDataset& tabela, const Campo (&campos)[N], bool v3, bool aux = false) {
    for (const Campo& c : campos) {
        if ((c.onde == SoV3 && !v3) || (aux && c.foraDoAux)) continue;
        // The working copy keeps the material's name to 40 characters.
        const int tamanho = aux && qstrcmp(c.nome, "DescricaoProdutoPara") == 0 ? 40 : c.tamanho;
        tabela.addField(QString::fromLatin1(c.nome), c.tipo, db::FieldKind::Data, tamanho);
    }
    tabela.open();
}

void formata(db::DataSet& ds, const char* campo, const char* mascara) {
    if (db::Field* f = ds.findField(QString::fromLatin1(campo))) f->setDisplayFormat(QString::fromLatin1(mascara));
}

// The mapping grid's bands and columns; 'b' marks a column with a search
// button, '3' a column of the V3 form only.
struct Coluna {
    int banda;
    const char* campo;
    const char* titulo;
    int largura;
    const char* marcas;
};
const char* const kBandas[] = {"Itens", "Material", "CFOP", "ICMS", "ICMS ST", "IPI", "PIS/COFINS"};
const Coluna kColunas[] = {
    {0, "ProdutoDe", "Código", 70, ""},
    {0, "ProdutoDescricao", "Descrição", 200, ""},
    {0, "ProdutoQtde", "Qtde", 70, ""},
    {0, "ProdutoUnitario", "Unitário", 80, ""},
    {0, "ProdutoValor", "Valor Bruto", 85, ""},
    {0, "ProdutoValorLiquido", "Valor Líquido", 85, ""},
    {0, "UnidadeMedida", "Und", 40, ""},
    {1, "ProdutoPara", "Código", 70, "b"},
    {1, "DescricaoProdutoPara", "Descrição", 180, ""},
    {1, "NotaRemessa", "Nota Remessa", 80, "b3"},
    {1, "UnidadeMaterial", "Und", 45, "b"},
    {1, "QtdeCxPc", "Qtde Cx/Pç", 70, "3"},
    {1, "QuantidadeCompra", "Qtde Compra", 75, ""},
    {1, "FatorConversao", "Fator", 55, ""},
    {1, "UnidadeEstoque", "Und Estoque", 70, ""},
    {1, "QuantidadeConvertida", "Qtde Estoque", 80, ""},
    {1, "AplicacaoDireta", "Ap.D", 40, ""},
    {1, "CodigoAlmoxarifado", "Almox.", 55, "b"},
    {1, "AgruparMaterial", "Agrupar Qtde*", 80, ""},
    {2, "CfopDe", "DE", 50, ""},
    {2, "CfopPara", "PARA", 55, "b"},
    {3, "IcmsDe", "DE", 45, ""},
    {3, "IcmsPara", "PARA", 50, "b"},
    {3, "AliquotaIcms", "Alíq.", 50, ""},
    {4, "FORMATO_ICMS_ST_RETIDO", "Descrição", 120, "3"},
    {4, "BASE_CALCULO_ICMS_ST_RETIDO", "Base Cálculo", 80, "3"},
    {4, "ALIQUOTA_ICMS_ST_RETIDO", "Alíq.", 50, "3"},
    {4, "ALIQUOTA_RED_ICMS_ST_RETIDO", "Alíq Red.", 60, "3"},
    {4, "VALOR_ICMS_ST_RETIDO", "Valor", 70, "3"},
    {5, "IpiDe", "DE", 45, ""},
    {5, "IpiPara", "PARA", 50, "b"},
    {5, "AliquotaIPI", "Alíq.", 50, ""},
    {6, "CofinsDe", "DE", 45, ""},
    {6, "CofinsPara", "PARA", 50, "b"},
    {6, "AliquotaPis", "Alíq.PIS", 55, ""},
    {6, "AliquotaCofins", "Alíq.COF", 55, ""},
};

ui::DataGrid* grade(QWidget* pai, const char* nome, db::DataSource* fonte,
                    std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
    auto* g = new ui::DataGrid(QString::fromLatin1(nome), pai);
    g->setReadOnly(true);
    g->setStyles(EstiloGrade());
    g->setDataSource(fonte);
    for (const auto& [campo, titulo, largura] : colunas)
        g->addColumn(QString::fromLatin1(nome) + QString::fromLatin1(campo), QString::fromLatin1(campo),
                     QString::fromUtf8(titulo), largura);
    return g;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto = {}) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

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
    criaTabelas();
    criaTela();
    MontaRelatorioDivergenciaXml(ppRDivergencia);
    ppRDivergencia.beforePrint = [this](print::Report& r) { ppRDivergenciaBeforePrint(r); };
    fireCreate();
    Confere = ExisteRegraCTE = ExisteRegraNFE = false;
}

TF_Nota_Entrada_DE_PARA_Produtos_V3::~TF_Nota_Entrada_DE_PARA_Produtos_V3() = default;

void TF_Nota_Entrada_DE_PARA_Produtos_V3::criaTabelas() {
    const bool v3 = geracao_.camposV3;
    const QString pisCofins = QString::fromLatin1(geracao_.formatoAliquotaPisCofins);
    RxMemoryData.afterOpen = [pisCofins](db::DataSet& ds) {
        formata(ds, "AliquotaIcms", ",00.00");
        formata(ds, "AliquotaIPI", ",00.00");
        for (const char* c : {"AliquotaPis", "AliquotaCofins"})
            if (db::Field* f = ds.findField(QString::fromLatin1(c))) f->setDisplayFormat(pisCofins);
        formata(ds, "ProdutoQtde", "#,###,##0.00");
        for (const char* c : {"ProdutoUnitario", "ProdutoValor", "ProdutoValorLiquido"})
            formata(ds, c, "###,###,###,##0.00");
        for (const char* c : {"QuantidadeConvertida", "QuantidadeCompra"}) formata(ds, c, "#,0.000");
    };
    defineCampos(RxMemoryData, kItens, v3);
    ligaRegrasItens();
    ligaRegrasMaterial();
    RxMemoryDataAux.afterOpen = [](db::DataSet& ds) {
        for (const char* c : {"ProdutoUnitario", "ProdutoValor"}) formata(ds, c, "###,###,###,##0.00");
    };
    defineCampos(RxMemoryDataAux, kItens, v3, true);
    RxMTitulos.afterOpen = [](db::DataSet& ds) {
        formata(ds, "Valor", "###,###,###,##0.00");
        formata(ds, "Fornecedor", "0");
    };
    defineCampos(RxMTitulos, kTitulos, v3);
    RxMTitulos.fieldByName("Fornecedor").onChange = [this](db::Field& f) { RxMTitulosFornecedorChange(f); };
    RxMemoryDocRelacionados.afterOpen = [](db::DataSet& ds) { formata(ds, "Nota", "0"); };
    defineCampos(RxMemoryDocRelacionados, kDocRelacionados, v3);
    defineCampos(RxMDistribuicaoCusto, kDistribuicao, v3);
    ligaRegrasOrdens();
    defineCampos(RxMDistribuicaoCustoAux, kDistribuicao, v3);
    defineCampos(RxMemoryOrdemCompra, kOrdemCompra, v3);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::criaTela() {
    B_Novo->setText(QStringLiteral("&Imprimir Divergencias"));
    B_Novo->setVisible(false);
    if (Novo1) Novo1->setVisible(false);

    Panel_Dados = new QFrame(this);
    Panel_Dados->setObjectName(QStringLiteral("Panel_Dados"));
    auto* cab = new QGridLayout(Panel_Dados);
    cab->addWidget(rotulo(Panel_Dados, "Label4", QStringLiteral("Nota Entrada")), 0, 0);
    cab->addWidget(L_Documento = rotulo(Panel_Dados, "L_Documento"), 0, 1);
    cab->addWidget(rotulo(Panel_Dados, "Label1", QStringLiteral("Remetente")), 0, 2);
    cab->addWidget(L_Remetente = rotulo(Panel_Dados, "L_Remetente"), 0, 3, 1, 3);
    cab->addWidget(rotulo(Panel_Dados, "Label3", QStringLiteral("Valor")), 0, 6);
    cab->addWidget(L_Valor = rotulo(Panel_Dados, "L_Valor"), 0, 7);
    L_Valor->setMinimumWidth(110);
    cab->addWidget(rotulo(Panel_Dados, "Label7", QStringLiteral("Data Emissão")), 1, 0);
    cab->addWidget(edt_DataEmi = new ui::DateEdit(QStringLiteral("edt_DataEmi"), Panel_Dados), 1, 1);
    cab->addWidget(rotulo(Panel_Dados, "Lbl_DataEntrada", QStringLiteral("Data Entrada")), 1, 2);
    cab->addWidget(edt_Data = new ui::DateEdit(QStringLiteral("edt_Data"), Panel_Dados), 1, 3);
    cab->addWidget(rotulo(Panel_Dados, "Lbl_CategoriaEntrada", QStringLiteral("Categoria de Entrada")), 1, 4);
    edt_CategoriaEntrada = new QLineEdit(Panel_Dados);
    edt_CategoriaEntrada->setObjectName(QStringLiteral("edt_CategoriaEntrada"));
    edt_CategoriaEntrada->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edt_CategoriaEntrada));
    cab->addWidget(edt_CategoriaEntrada, 1, 5);
    cab->addWidget(b_Pesquisa = new ui::SpeedButton(QStringLiteral("b_Pesquisa"), QStringLiteral("..."), Panel_Dados),
                   1, 6);
    cab->addWidget(lblCategoria = rotulo(Panel_Dados, "lblCategoria"), 1, 7);
    cab->addWidget(Label2 = rotulo(Panel_Dados, "Label2", QStringLiteral("Ordem Compra")), 2, 0);
    Memo_OrdemCompra = new QPlainTextEdit(Panel_Dados);
    Memo_OrdemCompra->setObjectName(QStringLiteral("Memo_OrdemCompra"));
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
        rotulo(Panel_Dados, "Label8", QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação")), 3,
        0, 1, 8);
    ClientLayout()->addWidget(Panel_Dados);

    cxGrid1 = new ui::DataGrid(QStringLiteral("cxGrid1"), this);
    cxGrid1->setStyles(EstiloGrade(true));
    cxGrid1->setDataSource(&DataSource);
    for (const char* b : kBandas)
        if (geracao_.camposV3 || qstrcmp(b, "ICMS ST") != 0) cxGrid1->addBand(QString::fromUtf8(b));
    for (const Coluna& c : kColunas) {
        const bool soV3 = std::strchr(c.marcas, '3') != nullptr;
        if (soV3 && !geracao_.camposV3) continue;
        // Without the ICMS ST band the later bands move up one place.
        const int banda = !geracao_.camposV3 && c.banda > 4 ? c.banda - 1 : c.banda;
        ui::GridColumn* col = cxGrid1->addColumn(QStringLiteral("cxGrid1") + QString::fromLatin1(c.campo),
                                                 QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        col->setBand(banda);
        col->setProperty("botao", std::strchr(c.marcas, 'b') != nullptr);
    }
    if (geracao_.camposV3) {
        cxGrid1DBBandedTableView1ReducaoIcms = cxGrid1->columnByField(QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"));
        cxGrid1DBBandedTableView1ReducaoIcms->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1ReducaoIcms"));
        cxGrid1->onValidateCell = [this](ui::GridColumn* coluna, const QString& texto, QString&) {
            if (coluna == cxGrid1DBBandedTableView1ReducaoIcms &&
                !cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(texto))
                abort();
        };
    }
    if (ui::GridColumn* liquido = cxGrid1->columnByField(QStringLiteral("ProdutoValorLiquido")))
        liquido->setSummary(ui::SummaryKind::Sum, QStringLiteral("###,###,###,##0.00"));
    cxGrid1->setFooterVisible(true);
    ClientLayout()->addWidget(cxGrid1, 3);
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
    ui::bindMenuClick(Adiciona1, this, [this](QObject*) { sbInserirTituloClick(sbInserirTitulo); });
    ui::bindMenuClick(Exclui1, this, [this](QObject*) { sbExcluirTituloClick(sbExcluirTitulo); });
    ui::setPopupMenu(cxGrid2, menuTitulos);
    ui::bindClick(sbInserirTitulo, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::sbInserirTituloClick);
    ui::bindClick(sbExcluirTitulo, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3::sbExcluirTituloClick);
    resize(1200, 720);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::criaGrades(QWidget* pai) {
    auto* baixo = new QHBoxLayout();
    grpDocReferenciados = new QGroupBox(QStringLiteral("Documentos Referenciados"), pai);
    grpDocReferenciados->setObjectName(QStringLiteral("grpDocReferenciados"));
    (new QVBoxLayout(grpDocReferenciados))
        ->addWidget(cxGrid3 = grade(grpDocReferenciados, "cxGrid3", &DS_RxMemoryDocRelacionados,
                                    {{"Mod", "Modelo", 50},
                                     {"Nota", "Nota", 70},
                                     {"DataEmissao", "Data Emissão", 85},
                                     {"especie", "Espécie", 55},
                                     {"serie", "Série", 45},
                                     {"chaveacesso", "Chave Acesso", 300}}));
    baixo->addWidget(grpDocReferenciados, 1);

    grpTituloPagar = new QGroupBox(QStringLiteral("Títulos a Pagar"), pai);
    grpTituloPagar->setObjectName(QStringLiteral("grpTituloPagar"));
    auto* lt = new QVBoxLayout(grpTituloPagar);
    lt->addWidget(cxGrid2 = grade(grpTituloPagar, "cxGrid2", &DS_RxMTitulos,
                                  {{"Fornecedor", "Fornecedor", 70},
                                   {"RazaoSocial", "Razão Social", 180},
                                   {"DataVencimento", "Data Vencimento", 95},
                                   {"Valor", "Valor", 90}}));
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
    ld->addWidget(cxGrid5 = grade(GBDistribuicao, "cxGrid5", &DS_RxMDistribuicaoCusto,
                                  {{"CodigoContaContabil", "Código", 60},
                                   {"ContaContabil", "Conta Contábil", 150},
                                   {"CodigoObjetoCusto", "Código", 60},
                                   {"ObjetoCusto", "Objeto Custo", 120},
                                   {"Valor", "Valor", 80}}));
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
    for (ui::GridColumn* c : cxGrid5->columns()) {
        const bool nome =
            c->fieldName() == QLatin1String("ContaContabil") || c->fieldName() == QLatin1String("ObjetoCusto");
        c->setReadOnly(nome);
        c->setProperty("botao", c->fieldName().startsWith(QLatin1String("Codigo")));
    }
    if (ui::GridColumn* v = cxGrid5->columnByField(QStringLiteral("Valor")))
        v->setSummary(ui::SummaryKind::Sum, QStringLiteral("###,###,###,##0.00"));
    cxGrid5->setFooterVisible(true);
    cxGrid5->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        cxGrid5KeyDown(key == Qt::Key_F3 ? 114 : key);
    };
    // Shown for a row of a direct-application material only.
    GBDistribuicao->setVisible(false);
    baixo->addWidget(GBDistribuicao, 1);
    ClientLayout()->addLayout(baixo, 2);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::B_NovoClick(QObject*) {
    AbreDivergenciaXml(Q_Divergencia, dados() ? dados()->codEmpresa : QVariant());
    pipeDivergencia_ = std::make_unique<print::DataSetPipeline>(Q_Divergencia);
    ppRDivergencia.data = pipeDivergencia_.get();
    TF_Preview(this).Execute(ppRDivergencia);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::ppRDivergenciaBeforePrint(print::Report& report) {
    AntesImprimirDivergenciaXml(report, logoCarregado_);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3::RxMTitulosFornecedorChange(db::Field& campo) {
    if (campo.isNull()) return;
    Q_Fornecedor.close();
    Q_Fornecedor.open(
        QStringLiteral("SELECT /*PRG #1780*/ RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO"),
        {{QStringLiteral("CODIGO"), campo.asFloat()}});
    if (Q_Fornecedor.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Fornecedor não existe!"), QStringLiteral("Títulos"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        abort();
    }
    RxMTitulos.fieldByName("RazaoSocial").setAsString(Q_Fornecedor.fieldByName("RAZAO_SOCIAL").asString());
}

} // namespace zelta
