// The NF-e 4.00 / CT-e 3.00 import window: its memory tables, controls,
// parsing of the document, the item grid's F3, the divergence report and the
// DANFE preview. The loading is in U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Carrega.cpp.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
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
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace zelta {

bool ImportacaoEmLote = false;
bool ImportadoComInconsistencia = false;
QString TipoDocumentoXML;
QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

namespace {

using db::FieldType;

struct Campo {
    const char* nome;
    FieldType tipo;
    int tamanho;
};

constexpr FieldType S = FieldType::String, F = FieldType::Float, I = FieldType::Integer, D = FieldType::DateTime;

// The item table; its working copy leaves out AgruparMaterial and NotaRemessa.
const Campo kItens[] = {
    {"ProdutoDe", S, 20}, {"ProdutoPara", S, 20}, {"ProdutoDescricao", S, 40}, {"ProdutoQtde", F, 0},
    {"ProdutoUnitario", F, 0}, {"ProdutoValor", F, 0}, {"CfopDe", S, 20}, {"AgruparMaterial", S, 20}, {"CfopPara", S, 20},
    {"IcmsDe", S, 20}, {"IcmsPara", S, 20}, {"IpiDe", S, 20}, {"IpiPara", S, 20}, {"CofinsDe", S, 20},
    {"CofinsPara", S, 20}, {"AliquotaIPI", F, 0}, {"AliquotaIcms", F, 0}, {"ReducaoIcms", F, 0}, {"AliquotaPis", F, 0},
    {"AliquotaCofins", F, 0}, {"BaseCalculoIcms", F, 0}, {"BaseCalculoIcmsST", F, 0}, {"AliquotaIcmsST", F, 0},
    {"ValorIcmsST", F, 0}, {"BaseCalculoIPI", F, 0}, {"ValorIPI", F, 0}, {"BaseCalculoPIS", F, 0},
    {"BaseCalculoCofins", F, 0}, {"ValorPIS", F, 0}, {"ValorCofins", F, 0}, {"DescontoItem", F, 0}, {"ValorFrete", F, 0},
    {"DespesasAcessorias", F, 0}, {"ValorIcms", F, 0}, {"UnidadeMedida", S, 20}, {"DescricaoProdutoPara", S, 60},
    {"UnidadeMaterial", S, 20}, {"FatorConversao", F, 0}, {"QuantidadeConvertida", F, 0}, {"CodigoAlmoxarifado", F, 0},
    {"AplicacaoDireta", I, 0}, {"id_item", I, 0}, {"ProdutoValorLiquido", F, 0}, {"QuantidadeCompra", F, 0},
    {"UnidadeEstoque", S, 20}, {"NotaRemessa", I, 0}, {"SequencialNotaSaida", I, 0}, {"QtdeCxPc", I, 0},
    {"PctReducaoAliq", I, 0}, {"id_parametro_imp_ent_ICMS", F, 0}, {"id_parametro_imp_ent_IPI", F, 0},
    {"id_parametro_imp_ent_PISCOFINS", F, 0}, {"FORMATO_ICMS_ST_RETIDO", F, 0}, {"ALIQUOTA_ICMS_ST_RETIDO", F, 0},
    {"BASE_CALCULO_ICMS_ST_RETIDO", F, 0}, {"ALIQUOTA_RED_ICMS_ST_RETIDO", F, 0}, {"VALOR_ICMS_ST_RETIDO", F, 0},
};
const Campo kTitulos[] = {
    {"Fornecedor", F, 0}, {"RazaoSocial", S, 100}, {"NumeroDuplicata", S, 7}, {"Valor", F, 0}, {"Sequencial", I, 0},
    {"DataVencimento", D, 0}, {"Aprovado", I, 0}, {"Adiantamento", I, 0}, {"SequencialTitulo", F, 0},
};
const Campo kDocRelacionados[] = {
    {"Nota", F, 0}, {"DataEmissao", S, 100}, {"especie", S, 7}, {"serie", S, 19}, {"chaveacesso", S, 44}, {"Mod", S, 20},
    {"Valor", S, 20}, {"NotaNaoEncontrada", I, 0}, {"sequencial_nota", F, 0}, {"tipo_doc", S, 10}, {"situacao", S, 30},
};
const Campo kDistribuicao[] = {
    {"CodigoContaContabil", F, 0}, {"ContaContabil", S, 100}, {"CodigoObjetoCusto", S, 7}, {"ObjetoCusto", S, 19},
    {"Valor", F, 0}, {"ProdutoPara", S, 20}, {"CodigoAlmoxarifado", F, 0}, {"id_item", I, 0},
};
const Campo kOrdemCompra[] = {
    {"NUMERO_ORDEM_COMPRA", S, 15}, {"ANO_ORDEM_COMPRA", F, 0}, {"CODIGO_EMPENHO", F, 0}, {"PRAZO_PAGAMENTO", S, 40},
};
const Campo kBO[] = {
    {"ID_BOLETIM_OCORRENCIA_DEV", F, 0}, {"DATA", D, 0}, {"SEQUENCIAL_PEDIDO", F, 0}, {"DESC_RECEPCAO_FISICA", S, 3},
    {"NF", F, 0}, {"TIPO_DEVOLUCAO", S, 8},
};
const Campo kOcAnimais[] = {
    {"ID_NOTA_ENTRADA_ORD_COMP_GADO", F, 0}, {"SEQUENCIAL_NOTA_ENTRADA", F, 0}, {"ID_ORDEM_COMPRA_GADO", F, 0},
    {"PECUARISTA", S, 100}, {"PROPRIEDADE", S, 40}, {"VALOR_TOTAL", F, 0},
};

template <size_t N>
void defineCampos(db::MemDataset& tabela, const Campo (&campos)[N], std::initializer_list<const char*> fora = {}) {
    for (const Campo& c : campos) {
        if (std::find_if(fora.begin(), fora.end(), [&](const char* f) { return qstrcmp(f, c.nome) == 0; }) != fora.end())
            continue;
        tabela.addField(QString::fromLatin1(c.nome), c.tipo, db::FieldKind::Data, c.tamanho);
    }
    tabela.open();
}

void formata(db::DataSet& ds, const char* campo, const char* mascara) {
    if (db::Field* f = ds.findField(QString::fromLatin1(campo))) f->setDisplayFormat(QString::fromLatin1(mascara));
}

// The item grid's bands and columns; 'b' marks a column with a search button.
struct Coluna {
    int banda;
    const char* campo;
    const char* titulo;
    int largura;
    char botao;
};
const char* const kBandas[] = {"Itens", "Material", "CFOP", "ICMS", "ICMS ST", "IPI", "PIS/COFINS"};
constexpr size_t kBandaST = 4;
// The columns of the 4.00 window only (besides the ICMS ST band).
const QByteArray kColunas400[] = {"NotaRemessa", "QtdeCxPc", "ReducaoIcms"};
const Coluna kColunas[] = {
    {0, "ProdutoDe", "Código", 70, 0}, {0, "ProdutoDescricao", "Descrição", 200, 0}, {0, "ProdutoQtde", "Qtde", 70, 0},
    {0, "ProdutoUnitario", "Unitário", 80, 0}, {0, "ProdutoValor", "Valor Bruto", 85, 0},
    {0, "ProdutoValorLiquido", "Valor Líquido", 85, 0}, {0, "UnidadeMedida", "Und", 40, 0},
    {1, "ProdutoPara", "Código", 70, 'b'}, {1, "DescricaoProdutoPara", "Descrição", 180, 0},
    {1, "NotaRemessa", "Nota Remessa", 80, 'b'}, {1, "UnidadeMaterial", "Und", 45, 'b'}, {1, "QtdeCxPc", "Qtde Cx/Pç", 70, 0},
    {1, "QuantidadeCompra", "Qtde Compra", 75, 0}, {1, "FatorConversao", "Fator", 60, 0},
    {1, "UnidadeEstoque", "Und Estoque", 70, 0}, {1, "QuantidadeConvertida", "Qtde Estoque", 80, 0},
    {1, "AplicacaoDireta", "Ap.D", 40, 0}, {1, "CodigoAlmoxarifado", "Almox", 55, 'b'},
    {1, "AgruparMaterial", "Agrupar Qtde*", 80, 0}, {2, "CfopDe", "DE", 50, 0}, {2, "CfopPara", "PARA", 55, 'b'},
    {3, "IcmsDe", "DE", 45, 0}, {3, "IcmsPara", "PARA", 50, 'b'}, {3, "AliquotaIcms", "Alíq.", 50, 0},
    {3, "ReducaoIcms", "% Redução", 65, 0}, {4, "FORMATO_ICMS_ST_RETIDO", "Formato", 90, 0},
    {4, "BASE_CALCULO_ICMS_ST_RETIDO", "Base Cálculo", 80, 0}, {4, "ALIQUOTA_ICMS_ST_RETIDO", "Alíq.", 50, 0},
    {4, "VALOR_ICMS_ST_RETIDO", "Valor", 70, 0}, {4, "ALIQUOTA_RED_ICMS_ST_RETIDO", "Alíq Red.", 60, 0},
    {5, "IpiDe", "DE", 45, 0}, {5, "IpiPara", "PARA", 50, 'b'}, {5, "AliquotaIPI", "Alíq.", 50, 0},
    {6, "CofinsDe", "DE", 45, 0}, {6, "CofinsPara", "PARA", 50, 'b'}, {6, "AliquotaPis", "Alíq.PIS", 55, 0},
    {6, "AliquotaCofins", "Alíq.COF", 55, 0},
};

ui::DataGrid* grade(QWidget* pai, const char* nome, db::DataSource* fonte,
                    std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
    auto* g = new ui::DataGrid(QString::fromLatin1(nome), pai);
    g->setReadOnly(true);
    g->setStyles(EstiloGrade());
    g->setDataSource(fonte);
    for (const auto& [campo, titulo, largura] : colunas)
        g->addColumn(QString::fromLatin1(nome) + QString::fromLatin1(campo), QString::fromLatin1(campo), QString::fromUtf8(titulo),
                     largura);
    return g;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto = {}) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QWidget* owner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(owner, GeracaoImportacaoXml::Nfe400()) {
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = this;
}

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
    fireCreate();
    // FormCreate: a new window starts interactive; batch callers set the flag again.
    Confere = ExisteRegraCTE = ExisteRegraNFE = false;
    if (geracao_.limpaLoteAoCriar) ImportacaoEmLote = false;
    regras_ = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(this);
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() {
    // Hiding a window being destroyed takes the focus from its editor: the
    // editor's exit must not run on what is already gone.
    for (QObject* editor : std::initializer_list<QObject*>{edt_CategoriaEntrada, edt_Data, edtContrato, edtDataVencimento})
        if (editor) editor->disconnect(this);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaTabelas() {
    RxMemoryData.afterOpen = [this](db::DataSet& ds) {
        formata(ds, "AliquotaIcms", ",00.00");
        formata(ds, "AliquotaIPI", ",00.00");
        const char* pisCofins = geracao_.aliquotasPisCofins4Casas ? ",00.0000" : ",00.00";
        formata(ds, "AliquotaPis", pisCofins);
        formata(ds, "AliquotaCofins", pisCofins);
        formata(ds, "ProdutoQtde", "#,###,##0.00");
        for (const char* c : {"ProdutoUnitario", "ProdutoValor", "ProdutoValorLiquido"}) formata(ds, c, "###,###,###,##0.00");
        for (const char* c : {"QuantidadeConvertida", "QuantidadeCompra"}) formata(ds, c, "#,0.000");
        // The storeroom is a code, not an amount.
        formata(ds, "CodigoAlmoxarifado", "0");
    };
    RxMemoryData.onNewRecord = [](db::DataSet& ds) {
        for (const char* c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
            ds.fieldByName(c).setAsFloat(0);
    };
    RxMemoryData.afterScroll = [this](db::DataSet& ds) { RxMemoryDataAfterScroll(ds); };
    defineCampos(RxMemoryData, kItens);
    defineCampos(RxMemoryDataAux, kItens, {"AgruparMaterial", "NotaRemessa"});
    RxMTitulos.addField(QStringLiteral("AdiantamentoDescricao"), FieldType::String, db::FieldKind::Calculated, 40);
    RxMTitulos.onCalcFields = [](db::DataSet& ds) {
        ds.fieldByName("AdiantamentoDescricao")
            .setAsString(ds.fieldByName("Adiantamento").asInteger() == 1 ? QStringLiteral("Adiantamento") : QString());
    };
    RxMTitulos.afterOpen = [](db::DataSet& ds) {
        formata(ds, "Valor", "###,###,###,##0.00");
        // A supplier is a code, not an amount.
        formata(ds, "Fornecedor", "0");
    };
    defineCampos(RxMTitulos, kTitulos);
    defineCampos(RxMemoryDocRelacionados, kDocRelacionados);
    // The account and the store room are codes, not amounts.
    for (db::MemDataset* d : {&RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux})
        d->afterOpen = [](db::DataSet& ds) {
            formata(ds, "CodigoContaContabil", "0");
            formata(ds, "CodigoAlmoxarifado", "0");
        };
    defineCampos(RxMDistribuicaoCusto, kDistribuicao);
    defineCampos(RxMDistribuicaoCustoAux, kDistribuicao);
    defineCampos(RxMemoryOrdemCompra, kOrdemCompra);
    defineCampos(RxMemoryBO, kBO);
    defineCampos(RxMemoryOcAnimais, kOcAnimais);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaTela() {
    B_Novo->setText(QStringLiteral("&Imprimir Divergencias"));
    B_Novo->setVisible(false);
    B_Grava->setText(QStringLiteral("&Importar"));

    Panel_Dados = new QFrame(this);
    Panel_Dados->setObjectName(QStringLiteral("Panel_Dados"));
    auto* cab = new QGridLayout(Panel_Dados);
    cab->addWidget(new QLabel(QStringLiteral("Nota Entrada"), Panel_Dados), 0, 0);
    cab->addWidget(L_Documento = rotulo(Panel_Dados, "L_Documento"), 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Remetente"), Panel_Dados), 0, 2);
    cab->addWidget(L_Remetente = rotulo(Panel_Dados, "L_Remetente"), 0, 3, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Valor"), Panel_Dados), 0, 6);
    cab->addWidget(L_Valor = rotulo(Panel_Dados, "L_Valor"), 0, 7);
    cab->addWidget(new QLabel(QStringLiteral("Data Emissão"), Panel_Dados), 1, 0);
    cab->addWidget(edt_DataEmi = new ui::DateEdit(QStringLiteral("edt_DataEmi"), Panel_Dados), 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("Data Entrada"), Panel_Dados), 1, 2);
    cab->addWidget(edt_Data = new ui::DateEdit(QStringLiteral("edt_Data"), Panel_Dados), 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Categoria de Entrada"), Panel_Dados), 1, 4);
    edt_CategoriaEntrada = new QLineEdit(Panel_Dados);
    edt_CategoriaEntrada->setObjectName(QStringLiteral("edt_CategoriaEntrada"));
    edt_CategoriaEntrada->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edt_CategoriaEntrada));
    cab->addWidget(edt_CategoriaEntrada, 1, 5);
    b_Pesquisa = new ui::SpeedButton(QStringLiteral("b_Pesquisa"), QStringLiteral("..."), Panel_Dados);
    cab->addWidget(b_Pesquisa, 1, 6);
    cab->addWidget(lblCategoria = rotulo(Panel_Dados, "lblCategoria"), 1, 7);
    btnPreview = new ui::SpeedButton(QStringLiteral("btnPreview"), QStringLiteral("&DANFE"), Panel_Dados);
    cab->addWidget(btnPreview, 0, 8, 2, 1);
    lbPreenchimento = rotulo(Panel_Dados, "lbPreenchimento",
                             QStringLiteral("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"));
    lbPreenchimento->setStyleSheet(QStringLiteral("color: red"));
    lbPreenchimento->setVisible(false);
    cab->addWidget(lbPreenchimento, 2, 0, 1, 5);
    cab->addWidget(new QLabel(QStringLiteral("*Agrupar Qtde: Não somar a quantidade ao fazer a importação"), Panel_Dados), 2, 5, 1, 4);
    ClientLayout()->addWidget(Panel_Dados);

    auto* itens = new QHBoxLayout();
    cxGrid1 = new ui::DataGrid(QStringLiteral("cxGrid1"), this);
    cxGrid1->setReadOnly(true);
    cxGrid1->setStyles(EstiloGrade());
    cxGrid1->setDataSource(&DS_RxMemoryData);
    // A generation without the remittance, box and reduction columns has no ICMS ST band either.
    const bool colunas400 = geracao_.colunasRemessaCaixaReducaoST;
    int bandas[std::size(kBandas)];
    int n = 0;
    for (size_t b = 0; b < std::size(kBandas); ++b) {
        const bool tem = colunas400 || b != kBandaST;
        bandas[b] = tem ? n++ : -1;
        if (tem) cxGrid1->addBand(QString::fromUtf8(kBandas[b]));
    }
    for (const Coluna& c : kColunas) {
        if (bandas[c.banda] < 0 || (!colunas400 && std::find(std::begin(kColunas400), std::end(kColunas400),
                                                             QByteArray(c.campo)) != std::end(kColunas400)))
            continue;
        ui::GridColumn* col = cxGrid1->addColumn(QStringLiteral("cxGrid1") + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                                                 QString::fromUtf8(c.titulo), c.largura);
        col->setBand(bandas[c.banda]);
        col->setProperty("botao", c.botao == 'b');
    }
    if (ui::GridColumn* liquido = cxGrid1->columnByField(QStringLiteral("ProdutoValorLiquido")))
        liquido->setSummary(ui::SummaryKind::Sum, QStringLiteral("###,###,###,##0.00"));
    cxGrid1->setFooterVisible(true);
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
    cxGrid2DBTableView1 = grade(grpTituloPagar, "cxGrid2DBTableView1", &DS_RxMTitulos,
                                {{"Fornecedor", "Fornecedor", 70}, {"RazaoSocial", "Razão Social", 180},
                                 {"DataVencimento", "Data Vencimento", 95}, {"Valor", "Valor", 90},
                                 {"AdiantamentoDescricao", "Observação", 90}});
    if (ui::GridColumn* v = cxGrid2DBTableView1->columnByField(QStringLiteral("Valor")))
        v->setSummary(ui::SummaryKind::Sum, QStringLiteral("###,###,###,##0.00"));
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
        ->addWidget(grdDistribuicao = grade(GBDistribuicao, "grdDistribuicao", &DS_RxMDistribuicaoCusto,
                                            {{"CodigoContaContabil", "Código", 60}, {"ContaContabil", "Conta Contábil", 150},
                                             {"CodigoObjetoCusto", "Código", 60}, {"ObjetoCusto", "Objeto Custo", 120},
                                             {"Valor", "Valor", 80}}));
    GBDistribuicao->setVisible(false);
    baixo->addWidget(GBDistribuicao, 1);

    grpDocReferenciados = new QGroupBox(QStringLiteral("Documentos Referenciados"), this);
    grpDocReferenciados->setObjectName(QStringLiteral("grpDocReferenciados"));
    auto* ld = new QVBoxLayout(grpDocReferenciados);
    cxGridDBTableView1 = grade(grpDocReferenciados, "cxGridDBTableView1", &DS_RxMemoryDocRelacionados,
                               {{"Mod", "Modelo", 50}, {"Nota", "Nota", 70}, {"DataEmissao", "Data Emissão", 85},
                                {"especie", "Espécie", 55}, {"serie", "Série", 45}, {"chaveacesso", "Chave Acesso", 320},
                                {"tipo_doc", "Tipo Doc.", 75}});
    ld->addWidget(cxGridDBTableView1);
    pnlDocRefNaoEncontrado = rotulo(grpDocReferenciados, "pnlDocRefNaoEncontrado",
                                    QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada "
                                                   "não está fechada"));
    pnlDocRefNaoEncontradoSaida =
        rotulo(grpDocReferenciados, "pnlDocRefNaoEncontradoSaida", QStringLiteral("Documento referenciado como Nota de Saída não autorizado."));
    for (QLabel* l : {pnlDocRefNaoEncontrado, pnlDocRefNaoEncontradoSaida}) {
        l->setVisible(false);
        ld->addWidget(l);
    }
    baixo->addWidget(grpDocReferenciados, 1);
    ClientLayout()->addLayout(baixo, 2);

    pnlGerandoNota = rotulo(this, "pnlGerandoNota", QStringLiteral("Aguarde, criando nota!"));
    pnlGerandoNota->setVisible(false);

    ui::bindClick(btnPreview, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick);
    ui::bindClick(btnVisualizaRegrasImpostos, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick);
    ui::bindClick(b_Pesquisa, this, &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick);
    resize(1200, 720);
}

QDomElement TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::raiz() const {
    return ConteudoDocumentoFornecedor(DocXML_, nEspecie == QLatin1String("NFE"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const QString& sEspecie) {
    DocXML_ = QDomDocument();
    const DocumentoFornecedor documento = LeDocumentoFornecedor(XMLDocument1, sEspecie);
    DocXML_ = documento.xml;
    especieLida_ = sEspecie;
    assinaturasLidas_ = documento.assinaturas;
    semAssinatura_ = {};
    const ParticipantesDocumentoFornecedor p =
        LeParticipantesDocumentoFornecedor(documento.inf, sEspecie == QLatin1String("NFE"));
    CNPJDestinatario = p.destinatario;
    CNPJEmitente = p.emitente;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = false;
    vDataImpostoEntradaAutomatico = QVariant();
    // A generation without automatic entry taxes maps every item by hand.
    if (geracao_.impostoEntradaAutomatico && ImpostoEntradaAutomaticoAtivo()) {
        vDataImpostoEntradaAutomatico = RetornaInicioImpostoEntradaAuto();
        // An empty entry date is before any start: the clerk maps by hand until it is typed.
        const QDate data = edt_Data->date();
        vImpostoEntradaAutomatico = data.isValid() && data >= vDataImpostoEntradaAutomatico.toDateTime().date();
    }
    // An earlier generation applies the columns' state only once the document is loaded.
    if (geracao_.colunasAoHabilitarImpostoAuto) HabilitaDesabilitaColunasImpostoAuto();
    else btnVisualizaRegrasImpostos->setVisible(vImpostoEntradaAutomatico);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto() {
    // Under automatic rules the firm's codes come from the rules: the "PARA"
    // columns are looked up, not typed, so their searches are off (see F3).
    btnVisualizaRegrasImpostos->setVisible(vImpostoEntradaAutomatico);
}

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
    pnlDocRefNaoEncontrado->setVisible(false);
    pnlDocRefNaoEncontradoSaida->setVisible(false);
    vCategoriaServico = 0;
    atualizaHintPreenchimento();
    if (aposCarregar) aposCarregar();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::recusaEntrada(const QString& titulo, const QString& texto) {
    // An unattended import shows no box: the refusal goes to its caller.
    if (!geracao_.avisosEmCaixa || ImportacaoEmLote) throw Exception(texto);
    ui::Dialogs::messageBox(geracao_.avisosAposNumero ? nNF + QStringLiteral(" - ") + texto : texto, titulo,
                            ui::MB_ICONINFORMATION);
    zelta::abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::recusaCadastro(const QString& titulo, const QString& texto) {
    if (!geracao_.avisosEmCaixa || ImportacaoEmLote) throw Exception(texto);
    ui::Dialogs::messageBox(geracao_.avisosAposNumero ? QStringLiteral(" - ") + texto : texto, titulo,
                            ui::MB_ICONINFORMATION | ui::MB_OK);
    zelta::abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(QObject*) {
    if (RxMemoryData.isEmpty()) return;
    auto id = [this](const char* c) { return RxMemoryData.fieldByName(c).asFloat(); };
    regras_->ChamaTela(id("id_parametro_imp_ent_ICMS"), id("id_parametro_imp_ent_IPI"), id("id_parametro_imp_ent_PISCOFINS"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::keyPressEvent(QKeyEvent* event) {
    // F3 in an editor with a search runs its button.
    if (event->key() == Qt::Key_F3) {
        const std::pair<QWidget*, ui::SpeedButton*> buscas[] = {
            {edt_CategoriaEntrada, b_Pesquisa}, {edtContrato, btnContrato}, {edtParcela, btnParcela}};
        for (const auto& [editor, botao] : buscas)
            if (editor && editor->hasFocus() && botao->isEnabled()) {
                ui::performClick(botao);
                return;
            }
    }
    if (event->key() == Qt::Key_F3 && cxGrid1->view()->hasFocus()) {
        int tecla = 114;
        cxGrid1DBBandedTableView1EditKeyDown(tecla);
        return;
    }
    TF_DetailGrid5::keyPressEvent(event);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1EditKeyDown(int key) {
    if (key != 114 || TipoDocumentoXML != QLatin1String("NFe") || vImpostoEntradaAutomatico) return;
    ui::GridColumn* coluna = cxGrid1->selectedColumn();
    if (!coluna || !coluna->property("botao").toBool() || RxMemoryData.isEmpty()) return;
    botaoColunaClick(coluna->fieldName());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataAfterScroll(db::DataSet& ds) {
    const bool direta = ds.fieldByName("AplicacaoDireta").asInteger() == 1;
    if (direta) {
        // The material code is digits only (checked where it is typed); quote it for the filter anyway.
        QString material = ds.fieldByName("ProdutoPara").asString();
        material.replace(u'\'', QStringLiteral("''"));
        RxMDistribuicaoCusto.setFilter(QStringLiteral("ProdutoPara = '") + material + u'\'');
        RxMDistribuicaoCusto.setFiltered(true);
    }
    GBDistribuicao->setVisible(direta);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaRelatorioDivergencia() {
    MontaRelatorioDivergenciaXml(ppRDivergencia);
    ppRDivergencia.beforePrint = [this](print::Report& rep) { ppRDivergenciaBeforePrint(rep); };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ppRDivergenciaBeforePrint(print::Report& report) {
    AntesImprimirDivergenciaXml(report, logoCarregado_);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(QObject*) {
    AbreDivergenciaXml(Q_Divergencia, CodigoEmpresa);
    pipeDivergencia_ = std::make_unique<print::DataSetPipeline>(Q_Divergencia);
    ppRDivergencia.data = pipeDivergencia_.get();
    TF_Preview(this).Execute(ppRDivergencia);
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ArquivoDanfe() const { return ArquivoDanfeGerenciador(nChaveAcesso); }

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
    if (!host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("http://"));
    QUrl servidor(host);
    if (!p.fieldByName("XML_PORTA").isNull()) servidor.setPort(int(p.fieldByName("XML_PORTA").asInteger()));
    net::HttpClient http;
    http.setBasicAuth(p.fieldByName("XML_USUARIO").asString(), p.fieldByName("XML_SENHA").asString());
    print::printServices().openFile(BaixaDanfeGerenciador(http, servidor, nChaveAcesso));
}

} // namespace zelta
