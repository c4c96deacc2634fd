#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/TF_DigitacaoPedidoDetalhe_p.h"
#include "frame/Indisponivel.h"

#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedido_Regras.h"
#include "platform/db/Transaction.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelta {

QPointer<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

namespace {

using namespace detalhe;

struct ColunaItem {
    const char* campo;
    const char* titulo;
    int largura;
};
const ColunaItem kColunasItens[] = {
    {"CODIGO_PRODUTO", "Produto", 70},
    {"NOME", "Descrição", 220},
    {"DATA_VALIDADE", "Validade", 75},
    {"QUANTIDADE_ITEM_FATOR", "Nº Itens", 60},
    {"QUANTIDADE_ITEM", "Quantidade", 75},
    {"PESO_ITEM", "Peso", 75},
    {"TIPO_UNIDADE_MEDIDA", "Und", 40},
    {"VALOR_UNITARIO", "Unitário", 75},
    {"PRECO_MINIMO", "Preço Mínimo", 85},
    {"VALOR_TOTAL", "Total", 85},
    {"QUANTIDADE_ORIGINAL", "Qtde Original", 80},
    {"QUANTIDADE_EXPEDIDO", "Unidade", 70},
    {"NUMERO_TABELA", "Código", 55},
    {"DESCRICAO_TABELA", "Tabela de Preço", 150},
};

ui::DBEdit* edicao(const char* nome, const char* campo, db::DataSource* fonte, QWidget* pai, int largura = 80) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    e->setMaximumWidth(largura);
    return e;
}

ui::DBText* texto(const char* nome, const char* campo, db::DataSource* fonte, QWidget* pai) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), pai);
    t->setDataSource(fonte);
    t->setDataField(QString::fromLatin1(campo));
    return t;
}

} // namespace

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner), Q_Item_Pedido(DataBaseName(), QStringLiteral("Q_Item_Pedido")),
      DS_Item_Pedido(QStringLiteral("DS_Item_Pedido"), &Q_Item_Pedido),
      Q_Credito_Cliente(DataBaseName(), QStringLiteral("Q_Credito_Cliente")),
      DS_Credito_Cliente(QStringLiteral("DS_Credito_Cliente"), &Q_Credito_Cliente),
      Q_ModalidadePadrao(DataBaseName(), QStringLiteral("Q_ModalidadePadrao")),
      DS_ModalidadePadrao(QStringLiteral("DS_ModalidadePadrao"), &Q_ModalidadePadrao),
      Q_LocalEntrega(DataBaseName(), QStringLiteral("Q_LocalEntrega")),
      DS_LocalEntrega(QStringLiteral("DS_LocalEntrega"), &Q_LocalEntrega),
      Q_Categoria(DataBaseName(), QStringLiteral("Q_Categoria")),
      Q_BuscaSituacao(DataBaseName(), QStringLiteral("Q_BuscaSituacao")) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    setCaption(QStringLiteral("Detalhe Pedido"));
    F_DigitacaoPedidoDetalhe = this;
    for (QObject* o = owner; o && !Navegador; o = o->parent()) Navegador = qobject_cast<TF_DigitacaoPedido*>(o);
    if (!Navegador) Navegador = F_DigitacaoPedido;
    if (Navegador) MainTable = &Navegador->MainTable;

    Q_Item_Pedido.sql().setText(QString::fromUtf8(kSqlItemPedido));
    Q_BuscaSituacao.sql().setText(QString::fromUtf8(kSqlBuscaSituacao));
    Q_Item_Pedido.setCachedUpdates(true);
    UpdQ_Item_Pedido.insertSQL().setText(QString::fromUtf8(kUpdItemInsert));
    UpdQ_Item_Pedido.modifySQL().setText(QString::fromUtf8(kUpdItemModify));
    UpdQ_Item_Pedido.deleteSQL().setText(QString::fromUtf8(kUpdItemDelete));
    Q_Item_Pedido.setUpdateObject(&UpdQ_Item_Pedido);
    Q_Item_Pedido.beforeOpen = [this](db::DataSet&) {
        if (v_codigo_pais_empresa.toString() == u"5860")
            Q_Item_Pedido.paramByName(QStringLiteral("V_INDICE_DOLAR")).setAsFloat(IndicePrecoLembrado);
        else
            IndicePrecoLembrado = 0;
    };
    Q_Credito_Cliente.afterOpen = [this](db::DataSet&) {
        for (const char* campo :
             {"VALOR_CREDITO_TOTAL", "VALOR_DEBITO_FINANCEIRO", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO",
              "VALOR_DEBITO_PED_EXIBICAO", "VALOR_TOLERANCIA_CTG", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_DISPONIVEL"})
            if (db::Field* f = Q_Credito_Cliente.findField(QString::fromLatin1(campo)))
                f->setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    };
    Q_ModalidadePadrao.sql().setText(QString::fromUtf8(kSqlModalidadePadrao));
    Q_Categoria.sql().setText(QString::fromUtf8(kSqlCategoria));

    db::DataSource* pedido = FontePedido();
    db::DataSource* obs = Navegador ? &Navegador->DS_Observacoes : nullptr;

    // Header: number and situation, customer, agent, category, table, condition, species.
    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* cab = new QGridLayout(pnlCabecalho);
    int linha = 0;
    auto rotulo = [&](const QString& t, int l, int c) { cab->addWidget(new QLabel(t, pnlCabecalho), l, c); };
    rotulo(QStringLiteral("Nº Pedido"), linha, 0);
    cab->addWidget(texto("DBText_NumeroPedido", "NUMERO_PEDIDO", pedido, pnlCabecalho), linha, 1);
    rotulo(QStringLiteral("Situação"), linha, 2);
    txtSituacaoPedido = texto("txtSituacaoPedido", "SITUACAO_PED", pedido, pnlCabecalho);
    cab->addWidget(txtSituacaoPedido, linha, 3);
    rotulo(QStringLiteral("Emissão"), linha, 4);
    cab->addWidget(texto("DBText_Emissao", "DATA_EMISSAO", pedido, pnlCabecalho), linha, 5);
    ++linha;
    rotulo(QStringLiteral("Região"), linha, 0);
    cab->addWidget(texto("DBText_Regiao", "REGIAO_VENDA", pedido, pnlCabecalho), linha, 1);
    rotulo(QStringLiteral("Equipe de Venda"), linha, 2);
    dbEquipeVenda = edicao("dbEquipeVenda", "CODIGO_EQUIPE_VENDA", pedido, pnlCabecalho);
    cab->addWidget(dbEquipeVenda, linha, 3);
    ++linha;
    Panel_AgenteCliente = new QFrame(pnlCabecalho);
    Panel_AgenteCliente->setObjectName(QStringLiteral("Panel_AgenteCliente"));
    auto* ac = new QGridLayout(Panel_AgenteCliente);
    ac->setContentsMargins(0, 0, 0, 0);
    ac->addWidget(new QLabel(QStringLiteral("Agente"), Panel_AgenteCliente), 0, 0);
    DBEdit1 = edicao("DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE", pedido, Panel_AgenteCliente);
    ac->addWidget(DBEdit1, 0, 1);
    ac->addWidget(texto("DBText_Agente", "NOME_FANTASIA_REPRESENTANTE", pedido, Panel_AgenteCliente), 0, 2);
    ac->addWidget(new QLabel(QStringLiteral("Cliente"), Panel_AgenteCliente), 1, 0);
    DBEdit4 = edicao("DBEdit4", "CODIGO_ENTIDADE_CLIENTE", pedido, Panel_AgenteCliente);
    ac->addWidget(DBEdit4, 1, 1);
    ac->addWidget(texto("DBText_Cliente", "NOME_CLIENTE", pedido, Panel_AgenteCliente), 1, 2);
    ac->setColumnStretch(2, 1);
    cab->addWidget(Panel_AgenteCliente, linha, 0, 1, 6);
    ++linha;
    pnlCategoriaTabela = new QFrame(pnlCabecalho);
    pnlCategoriaTabela->setObjectName(QStringLiteral("pnlCategoriaTabela"));
    auto* ct = new QGridLayout(pnlCategoriaTabela);
    ct->setContentsMargins(0, 0, 0, 0);
    ct->addWidget(new QLabel(QStringLiteral("Categoria"), pnlCategoriaTabela), 0, 0);
    DBEdit3 = edicao("DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", pedido, pnlCategoriaTabela);
    ct->addWidget(DBEdit3, 0, 1);
    ct->addWidget(texto("DBText_Categoria", "DESCRICAO_CATEGORIA", pedido, pnlCategoriaTabela), 0, 2);
    ct->addWidget(new QLabel(QStringLiteral("Tabela de Preço"), pnlCategoriaTabela), 1, 0);
    DBEdit5 = edicao("DBEdit5", "NUMERO_TABELA", pedido, pnlCategoriaTabela);
    ct->addWidget(DBEdit5, 1, 1);
    ct->addWidget(texto("DBText_Tabela", "DESCRICAO_TABELA_PRECO", pedido, pnlCategoriaTabela), 1, 2);
    B_TabelaPreco = new ui::SpeedButton(QStringLiteral("B_TabelaPreco"), QStringLiteral("..."), pnlCategoriaTabela);
    B_TabelaPreco->setEnabled(false);
    ct->addWidget(B_TabelaPreco, 1, 3);
    ct->addWidget(new QLabel(QStringLiteral("Condição Pagamento"), pnlCategoriaTabela), 2, 0);
    ct->addWidget(edicao("DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", pedido, pnlCategoriaTabela), 2, 1);
    ct->addWidget(texto("DBText_Condicao", "DESCRICAO_CONDICAO_PAGAMENTO", pedido, pnlCategoriaTabela), 2, 2);
    ct->addWidget(new QLabel(QStringLiteral("Espécie Cobrança"), pnlCategoriaTabela), 3, 0);
    DBEdit11 = edicao("DBEdit11", "ID_ESPECIE_COBRANCA", pedido, pnlCategoriaTabela);
    ct->addWidget(DBEdit11, 3, 1);
    ct->addWidget(texto("DBText_Especie", "DESCRICAO_ESPECIE_COBRANCA", pedido, pnlCategoriaTabela), 3, 2);
    B_EspecieCobranca = new ui::SpeedButton(QStringLiteral("B_EspecieCobranca"), QStringLiteral("..."), pnlCategoriaTabela);
    B_EspecieCobranca->setEnabled(false);
    ct->addWidget(B_EspecieCobranca, 3, 3);
    pnlNotaDevolucao = new QFrame(pnlCategoriaTabela);
    pnlNotaDevolucao->setObjectName(QStringLiteral("pnlNotaDevolucao"));
    auto* nd = new QHBoxLayout(pnlNotaDevolucao);
    nd->setContentsMargins(0, 0, 0, 0);
    nd->addWidget(new QLabel(QStringLiteral("Nota Devolução"), pnlNotaDevolucao));
    DBNotaDevolucao = edicao("DBNotaDevolucao", "NOTA_DEVOLUCAO", pedido, pnlNotaDevolucao);
    nd->addWidget(DBNotaDevolucao);
    nd->addWidget(texto("DBText_NotaDev", "DESC_ENTRADA_DEV", pedido, pnlNotaDevolucao), 1);
    pnlNotaDevolucao->hide();
    ct->addWidget(pnlNotaDevolucao, 4, 0, 1, 4);
    CheckBox1 = new QCheckBox(QStringLiteral("Data Entrega"), pnlCategoriaTabela);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ZozazoDBDateTimeEdit1 = new ui::DBDateEdit(QStringLiteral("ZozazoDBDateTimeEdit1"), pnlCategoriaTabela);
    ZozazoDBDateTimeEdit1->setDataSource(pedido);
    ZozazoDBDateTimeEdit1->setDataField(QStringLiteral("DATA_ENTREGA"));
    ct->addWidget(CheckBox1, 5, 0);
    ct->addWidget(ZozazoDBDateTimeEdit1, 5, 1);
    ct->setColumnStretch(2, 1);
    cab->addWidget(pnlCategoriaTabela, linha, 0, 1, 6);

    // Beside the header: the customer's credit and the tax-registry box.
    gbSituacaoCliente = new QGroupBox(QStringLiteral("Situação Cliente"), pnlCabecalho);
    gbSituacaoCliente->setObjectName(QStringLiteral("gbSituacaoCliente"));
    montaPainelCredito();
    // The tax-registry box sits right below the credit panel.
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(gbSituacaoCliente);
    gbConsultaSefaz = new QGroupBox(QStringLiteral("Situação Cliente Sefaz"), pnlCabecalho);
    gbConsultaSefaz->setObjectName(QStringLiteral("gbConsultaSefaz"));
    auto* sf = new QVBoxLayout(gbConsultaSefaz);
    txtSituacaoConsultaSefaz = new QLabel(gbConsultaSefaz);
    txtSituacaoConsultaSefaz->setObjectName(QStringLiteral("txtSituacaoConsultaSefaz"));
    btnHabilitaPedido = new QPushButton(QStringLiteral("Habilitar Pedido"), gbConsultaSefaz);
    btnHabilitaPedido->setObjectName(QStringLiteral("btnHabilitaPedido"));
    btnHabilitaPedido->setEnabled(false);
    sf->addWidget(txtSituacaoConsultaSefaz);
    sf->addWidget(btnHabilitaPedido);
    lateral->addWidget(gbConsultaSefaz);
    lateral->addStretch(1);
    cab->addLayout(lateral, 0, 6, 5, 1);
    cab->setColumnStretch(5, 1);
    ClientLayout()->addWidget(pnlCabecalho);

    // Pages.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Tab_Produto = new QWidget(PageControl1);
    Tab_Produto->setObjectName(QStringLiteral("Tab_Produto"));
    auto* prod = new QVBoxLayout(Tab_Produto);
    Panel2 = new QFrame(Tab_Produto);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* botoes = new QHBoxLayout(Panel2);
    botoes->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char* nome, const char* titulo) {
        auto* b = new QPushButton(QString::fromUtf8(titulo), Panel2);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    B_Adiciona = botao("B_Adiciona", "&Adicionar");
    B_Altera = botao("B_Altera", "A&lterar");
    B_Exclui = botao("B_Exclui", "&Excluir");
    btnListaCortesProdutos = botao("btnListaCortesProdutos", "Cortes");
    btnCortarProdutoPedido = botao("btnCortarProdutoPedido", "Cortar Produto");
    btnCalcular = botao("btnCalcular", "&Calcular");
    btnSituacaoPagamento = botao("btnSituacaoPagamento", "Histórico Pagamento");
    botoes->addStretch(1);
    pnlMensagemGrid = new QLabel(QStringLiteral("Existem itens com valor unitário abaixo do preço mínimo."), Panel2);
    pnlMensagemGrid->setObjectName(QStringLiteral("pnlMensagemGrid"));
    pnlMensagemGrid->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    pnlMensagemGrid->hide();
    botoes->addWidget(pnlMensagemGrid);
    prod->addWidget(Panel2);
    cxGridItens = new ui::DataGrid(QStringLiteral("cxGridItens"), Tab_Produto);
    cxGridItens->setReadOnly(true);
    cxGridItens->setStyles(EstiloGrade());
    cxGridItens->setDataSource(&DS_Item_Pedido);
    for (const ColunaItem& c : kColunasItens)
        cxGridItens->addColumn(QStringLiteral("cxGridItens") + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                               QString::fromUtf8(c.titulo), c.largura);
    // The sold units and the minimum price matter only to tables that vary by the quantity sold.
    for (const char* campo : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
        cxGridItens->columnByField(QString::fromLatin1(campo))->setVisible(false);
    cxGridItens->columnByField(QStringLiteral("PRECO_MINIMO"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxGridItens->onDrawCell = [this](ui::GridCell& cell) { desenhaCelulaItem(cell); };
    cxGridItens->onDblClick = [this](QObject*) { B_AlteraClick(); };
    prod->addWidget(cxGridItens);
    Q_Item_Pedido.afterScroll = [this](db::DataSet&) { Q_Item_PedidoAfterScroll(); };
    Q_Item_Pedido.beforeDelete = [this](db::DataSet& item) {
        itemExcluido_ = item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    };
    Q_Item_Pedido.afterDelete = [this](db::DataSet&) { Q_Item_PedidoAfterDelete(); };
    Q_Item_Pedido.beforePost = [this](db::DataSet& item) { Q_Item_PedidoBeforePost(item); };
    Q_Item_Pedido.afterPost = [this](db::DataSet& item) { Q_Item_PedidoAfterPost(item); };
    Q_Item_Pedido.onNewRecord = [this](db::DataSet& item) { Q_Item_PedidoNewRecord(item); };
    ui::bindClick(B_Adiciona, this, [this](QObject*) { B_AdicionaClick(); });
    ui::bindClick(B_Altera, this, [this](QObject*) { B_AlteraClick(); });
    ui::bindClick(B_Exclui, this, [this](QObject*) { B_ExcluiClick(); });
    ui::bindClick(btnListaCortesProdutos, this, [this](QObject*) { naoDisponivel(QStringLiteral("A lista de cortes")); });
    ui::bindClick(btnCortarProdutoPedido, this, [this](QObject*) { naoDisponivel(QStringLiteral("O corte de itens")); });
    ui::bindClick(btnCalcular, this, [this](QObject*) { naoDisponivel(QStringLiteral("O cálculo do preço mínimo")); });
    ui::bindClick(btnSituacaoPagamento, this,
                  [this](QObject*) { naoDisponivel(QStringLiteral("O histórico de pagamento")); });
    PageControl1->addTab(Tab_Produto, QStringLiteral("&Produtos"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    montaDescontos(new QGridLayout(TabSheet1));
    PageControl1->addTab(TabSheet1, QStringLiteral("&Descontos"));
    Tab_LocalEntrega = new QWidget(PageControl1);
    Tab_LocalEntrega->setObjectName(QStringLiteral("Tab_LocalEntrega"));
    // The delivery page: the place, and the order's re-delivery history when it has one.
    auto* entrega = new QVBoxLayout(Tab_LocalEntrega);
    entrega->setContentsMargins(0, 0, 0, 0);
    PgC_LocalEntrega = new QTabWidget(Tab_LocalEntrega);
    PgC_LocalEntrega->setObjectName(QStringLiteral("PgC_LocalEntrega"));
    entrega->addWidget(PgC_LocalEntrega);
    TbS_Local = new QWidget(PgC_LocalEntrega);
    TbS_Local->setObjectName(QStringLiteral("TbS_Local"));
    PgC_LocalEntrega->addTab(TbS_Local, QStringLiteral("Local"));
    auto* ent = new QGridLayout(TbS_Local);
    ent->addWidget(new QLabel(QStringLiteral("Local de Entrega"), Tab_LocalEntrega), 0, 0);
    DBLookupComboBox2 = new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox2"), Tab_LocalEntrega);
    DBLookupComboBox2->keyField = QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListSource(&DS_LocalEntrega);
    DBLookupComboBox2->setDataSource(pedido);
    DBLookupComboBox2->setDataField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    ent->addWidget(DBLookupComboBox2, 0, 1);
    ent->addWidget(new QLabel(QStringLiteral("Pedido Cliente"), Tab_LocalEntrega), 1, 0);
    auto* pedidoCliente = edicao("DBEdit12", "PEDIDO_CLIENTE", pedido, Tab_LocalEntrega, 140);
    pedidoCliente->setMaxLength(15);
    ent->addWidget(pedidoCliente, 1, 1);
    pnlNumeroReservado = new QFrame(Tab_LocalEntrega);
    pnlNumeroReservado->setObjectName(QStringLiteral("pnlNumeroReservado"));
    auto* nr = new QHBoxLayout(pnlNumeroReservado);
    nr->addWidget(new QLabel(QStringLiteral("Número Nota Fiscal Reservado"), pnlNumeroReservado));
    nr->addWidget(edicao("DBEditNumeroReservado", "NUMERO_RESERVADO_NOTA", pedido, pnlNumeroReservado));
    nr->addWidget(new QLabel(QStringLiteral("Série"), pnlNumeroReservado));
    nr->addWidget(edicao("DBEditSerieReservado", "SERIE_RESERVADO_NOTA", pedido, pnlNumeroReservado, 40));
    pnlNumeroReservado->hide();
    ent->addWidget(pnlNumeroReservado, 2, 0, 1, 2);
    ent->setRowStretch(3, 1);
    montaHistoricoReentrega();
    PageControl1->addTab(Tab_LocalEntrega, QStringLiteral("&Entrega"));
    TabFretes = new QWidget(PageControl1);
    TabFretes->setObjectName(QStringLiteral("TabFretes"));
    auto* fr = new QGridLayout(TabFretes);
    fr->addWidget(new QLabel(QStringLiteral("Modalidade do Frete"), TabFretes), 0, 0);
    dblkModalidadeFrete = new ui::DBLookupComboBox(QStringLiteral("dblkModalidadeFrete"), TabFretes);
    dblkModalidadeFrete->keyField = QStringLiteral("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->listField = QStringLiteral("DESC_MODALIDADE");
    dblkModalidadeFrete->setListSource(&DS_ModalidadePadrao);
    dblkModalidadeFrete->setDataSource(pedido);
    dblkModalidadeFrete->setDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->onCloseUp = [this](QObject*) { dblkModalidadeFreteCloseUp(); };
    fr->addWidget(dblkModalidadeFrete, 0, 1);
    chkCobrarFrete = new ui::DBCheckBox(QStringLiteral("chkCobrarFrete"), QStringLiteral("Cobrar Frete do Cliente"), TabFretes);
    chkCobrarFrete->valueChecked = QStringLiteral("1");
    chkCobrarFrete->valueUnchecked = QStringLiteral("0");
    chkCobrarFrete->setDataSource(pedido);
    chkCobrarFrete->setDataField(QStringLiteral("COBRAR_FRETE_VENDA"));
    ui::connect(chkCobrarFrete, &QCheckBox::clicked, this, [this] { cxDBCheckBox1PropertiesChange(); });
    fr->addWidget(chkCobrarFrete, 1, 0, 1, 2);
    lblValorFrete = new QLabel(QStringLiteral("Valor Frete"), TabFretes);
    lblValorFrete->setObjectName(QStringLiteral("lblValorFrete"));
    fr->addWidget(lblValorFrete, 2, 0);
    edtValorFrete = edicao("edtValorFrete", "VALOR_FRETE", pedido, TabFretes, 120);
    fr->addWidget(edtValorFrete, 2, 1);
    fr->setRowStretch(3, 1);
    PageControl1->addTab(TabFretes, QStringLiteral("&Fretes"));
    Tab_Exp = new QWidget(PageControl1);
    Tab_Exp->setObjectName(QStringLiteral("Tab_Exp"));
    auto* ex = new QHBoxLayout(Tab_Exp);
    ex->addWidget(new QLabel(QStringLiteral("Porto de Origem"), Tab_Exp));
    DBEdit14 = edicao("DBEdit14", "SEQUENCIAL_PORTO", pedido, Tab_Exp);
    ex->addWidget(DBEdit14);
    ex->addWidget(texto("DBText_Porto", "DESCRICAO_PORTO", pedido, Tab_Exp), 1);
    PageControl1->addTab(Tab_Exp, QStringLiteral("E&xportação"));
    tabRemessaContaOrdem = new QWidget(PageControl1);
    tabRemessaContaOrdem->setObjectName(QStringLiteral("tabRemessaContaOrdem"));
    auto* rem = new QGridLayout(tabRemessaContaOrdem);
    rem->addWidget(new QLabel(QStringLiteral("Cliente Remessa"), tabRemessaContaOrdem), 0, 0);
    rem->addWidget(edicao("DBEditClienteRemessa", "CODIGO_CLIENTE_REMESSA", pedido, tabRemessaContaOrdem), 0, 1);
    rem->addWidget(texto("DBText_ClienteRemessa", "RAZAO_CLIENTE_REMESSA", pedido, tabRemessaContaOrdem), 0, 2);
    tabRemessaContaOrdemPanelSituacaoSEFAZ = new QLabel(QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ"), tabRemessaContaOrdem);
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setObjectName(QStringLiteral("tabRemessaContaOrdemPanelSituacaoSEFAZ"));
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
    rem->addWidget(tabRemessaContaOrdemPanelSituacaoSEFAZ, 1, 0, 1, 3);
    rem->setRowStretch(2, 1);
    PageControl1->addTab(tabRemessaContaOrdem, QStringLiteral("Remessa por Conta e Ordem"));
    auto* observacoes = new QWidget(PageControl1);
    observacoes->setObjectName(QStringLiteral("tabObservacoes"));
    auto* ob = new QHBoxLayout(observacoes);
    ob->setContentsMargins(0, 0, 0, 0);
    pnObervacao = new QFrame(observacoes);
    pnObervacao->setObjectName(QStringLiteral("pnObervacao"));
    auto* caixas = new QHBoxLayout(pnObervacao);
    caixas->setContentsMargins(0, 0, 0, 0);
    caixas->setSpacing(0);
    struct Memo {
        const char* titulo;
        const char* campo;
        const char* caixa;
        QGroupBox** destino;
    };
    const Memo kMemos[] = {{"Pedido", "OBSERVACAO_PEDIDO", "gbObservacaoPedido", &gbObservacaoPedido},
                           {"Expedição", "OBSERVACAO_FRETE", "gbObservacaoExpedicao", &gbObservacaoExpedicao},
                           {"Corpo da Nota", "OBSERVACAO_CORPO_NOTA", "gbObservacaoCorpoNota", &gbObservacaoCorpoNota},
                           {"Faturamento", "OBSERVACAO_NOTA", "gbObservacaoFaturamento", &gbObservacaoFaturamento}};
    for (const Memo& m : kMemos) {
        auto* caixa = new QGroupBox(QString::fromUtf8(m.titulo), pnObervacao);
        caixa->setObjectName(QString::fromLatin1(m.caixa));
        auto* dentro = new QVBoxLayout(caixa);
        auto* memo = new ui::DBMemo(QStringLiteral("DBMemo_") + QString::fromLatin1(m.campo), caixa);
        memo->setDataSource(obs);
        memo->setDataField(QString::fromLatin1(m.campo));
        dentro->addWidget(memo);
        caixas->addWidget(caixa, 1);
        *m.destino = caixa;
    }
    ob->addWidget(pnObervacao, 1);
    PageControl1->addTab(observacoes, QStringLiteral("Observações"));
    ClientLayout()->addWidget(PageControl1, 1);

    B_FecharPedido = AdicionaBotao(QStringLiteral("B_FecharPedido"), QStringLiteral("&Fechar"), QStringLiteral("Fecha o pedido"));
    int ordem = 0;
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    ui::bindClick(B_FecharPedido, this, [this](QObject*) { B_FecharPedidoClick(); });
    ui::bindClick(B_SolicitaCredito, this, [this](QObject*) { B_SolicitaCreditoClick(); });
    ui::bindClick(btnHabilitaPedido, this, [this](QObject*) { btnHabilitaPedidoClick(); });

    montaInicio();
    montaAbertura();
    montaItensPrecosDistribuicao();
    montaAgente();
    montaCliente();
    montaConsultasCabecalho();
    montaCamposEntrega();
    montaRefaturamento();
    resize(1150, 720);
    fireCreate();
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() = default;

db::Query& TF_DigitacaoPedidoDetalhe::Pedido() const {
    if (!MainTable) throw Exception(QStringLiteral("Pedido não informado."));
    return *MainTable;
}

db::DataSource* TF_DigitacaoPedidoDetalhe::FontePedido() const {
    return Navegador ? &Navegador->DS_MainTable : nullptr;
}

QVariant TF_DigitacaoPedidoDetalhe::Campo(const char* nome) const {
    db::Field* f = Pedido().findField(QString::fromLatin1(nome));
    return f ? f->value() : QVariant();
}

void TF_DigitacaoPedidoDetalhe::FormShow(QObject* sender) {
    FirstTabField = DBEdit4;
    OnCommit = [this](bool exclusao) { GravaObservacoesPedido(exclusao); };
    db::Query& pedido = Pedido();
    ConfiguraGradeTabelas();
    exibeMensagem = permiteFechar = true;
    GravandoPedido = false;
    vcodClienteAntigo = Campo("CODIGO_ENTIDADE_CLIENTE");
    // Readiness of the header: set again by the field exits.
    Agente_OK = Cliente_OK = Secao_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK =
        false;
    modifica_item = false;
    {
        db::Field* layout = Navegador && Navegador->Q_Parametros.active() && !Navegador->Q_Parametros.isEmpty()
                                ? Navegador->Q_Parametros.findField(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))
                                : nullptr;
        DataEntrega_OK = !(layout && !layout->isNull() && layout->asInteger() == 3);
    }
    const double empresa = Campo("CODIGO_EMPRESA").toDouble();
    if (Navegador) {
        Navegador->Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
        if (!Navegador->Q_Parametros.isEmpty()) {
            vFiltro_digitacao_pedido =
                Navegador->Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString();
            vFiltroCategoriaVenda =
                int(Navegador->Q_Parametros.fieldByName("FILTRO_CATEGORIA_PEDIDO").asInteger());
        }
        Navegador->Q_Observacoes.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
        Navegador->Q_Observacoes.edit();
    }
    ConfiguraUpdateItem();
    ConfiguraCortes();
    vCota_Estoque_Segmentar =
        BuscaValor(QStringLiteral("ZELTA_VEN.PARAMETROS"), QStringLiteral("COTA_ESTOQUE_SEGMENTAR"),
                   QStringLiteral("CODIGO_EMPRESA"), QString(), Campo("CODIGO_EMPRESA").toString())
            .toString();
    limite_itens_pedido = LeConfiguracao(QStringLiteral("LIMITE_ITENS_PEDIDO")).toInt();
    vUtilizaReplicacaoDados = LeConfiguracao(QStringLiteral("UTILIZA_REPLICACAO_DADOS"));
    if (vUtilizaReplicacaoDados.isNull()) vUtilizaReplicacaoDados = 0;
    v_codigo_pais_empresa = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    ValidaIndiceDolar();
    Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
    vUtilizaLimiteCreditoRpl =
        Navegador && !Navegador->Q_Parametros.isEmpty()
            ? Navegador->Q_Parametros.fieldByName("UTILIZA_LIMITE_CREDITO_RPL").value()
            : QVariant();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaSituacaoCliente();
    ConfiguraLocalEntrega();
    Q_Categoria.open({{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    vExigeInfQtdeAuxiliar = !Q_Categoria.isEmpty() && Navegador && Navegador->vCalculoFaturamento.toString() == u"METODO_M"
                                ? int(Q_Categoria.fieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").asInteger())
                                : 0;
    vValidarCotaEstoqueComercial =
        !Q_Categoria.isEmpty() && Q_Categoria.fieldByName("UTILIZA_COTA_ESTOQUE").asInteger() == 1;
    Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), Campo("CODIGO_ENTIDADE_CLIENTE")},
                    {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    if (pedido.state() == db::State::Edit) {
        Label20->setText(!Q_Cliente.isEmpty() &&
                                 Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == u"D"
                             ? QStringLiteral("Limite p/ Dia")
                             : QStringLiteral("Limite p/ Pedido"));
        ExibeLimitesRede();
    }
    if (pedido.state() == db::State::Insert && vFiltro_digitacao_pedido == u"E" &&
        Campo("CODIGO_EQUIPE_VENDA").toString().trimmed().isEmpty()) {
        const QString equipe = EquipeVendaPadrao(Campo("CODIGO_REPRESENTANTE").toDouble());
        if (!equipe.isEmpty()) pedido.fieldByName("CODIGO_EQUIPE_VENDA").setValue(equipe);
    }
    dbEquipeVendaExit();
    ConfiguraAbasCategoria();
    if (pedido.state() == db::State::Edit) {
        Visualiza_Descontos();
    } else {
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), false);
        PageControl1->setTabVisible(PageControl1->indexOf(tabRemessaContaOrdem), false);
    }
    ConfiguraNumeroReservado();
    VerificaOrdemTransferencia(Campo("SEQUENCIAL_PEDIDO").toDouble());
    buscaModalidadeFretePadrao();
    if (pedido.state() != db::State::Insert) {
        dblkModalidadeFrete->reloadList();
        dblkModalidadeFrete->setKeyValue(Campo("CODIGO_MODALIDADE_FRETE"));
        dblkModalidadeFreteCloseUp();
    }
    vPERMITE_LIBERAR_PRECO_VENDA =
        db::Query::scalar(QStringLiteral("SELECT NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) FROM ZELTA_RH.FUNCIONARIO "
                                         "WHERE USERNAME = USER"),
                          {}, 0, DataBaseName())
            .toInt() == 1;
    v_total_itens_nota = LeConfiguracao(QStringLiteral("TOTAL_ITENS_NOTA"));
    preparaItensPrecosDistribuicao();
    AtualizaDataEntrega();
    ConfiguraFrete();
    ConfiguraBotoesItens();
    ConfiguraAgenteConectado();
    ConfiguraDistribuicaoRede();
    atualizaCorSituacaoPedido();
    habilitaEdicaoPedido();
    // After the editing rules, which switch the whole window on for an open order.
    ConfiguraBoletim();
    RestringeAgenteEEndereco();
    ConfiguraLiberacaoPreco();
    chkCobrarFrete->setLayoutDirection(Qt::RightToLeft);
    gbConsultaSefaz->setVisible(ativaConsultaSEFAZ(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble()));
    const QString sintegra = Campo("SITUACAO_SINTEGRA").toString();
    txtSituacaoConsultaSefaz->setText(Campo("DESCRICAO_SITUACAO_SINTEGRA").toString());
    btnHabilitaPedido->setEnabled(sintegra == u"N" && pedido.state() != db::State::Insert);
    // An altered order's return note must be confirmed again.
    const bool notaDevolucao = pedido.state() == db::State::Edit && !Campo("NOTA_DEVOLUCAO").isNull();
    pnlNotaDevolucao->setVisible(notaDevolucao);
    NotaDevolucao_Ok = !notaDevolucao;
    const bool somenteLeitura =
        TF_DigitacaoPedido::somenteVisualizacao() ||
        (Navegador && Navegador->origem != u"CA" && Navegador->origem != u"BO");
    if (somenteLeitura) {
        HabilitaControles(pnlCabecalho, false);
        HabilitaControles(PageControl1, false);
    }
    ConfiguraSomenteVisualizacao();
    ConfiguraSolicitaCredito();
    AjustaObservacoes();
    ConfiguraHistoricoReentrega();
    pnlSituacaoPagamento->setVisible(Campo("TIPO_ESPECIE_COBRANCA").toString() == u"CT");
    AjustaPainelSituacaoCliente();
    ajustaAlturaPaineis();
    TF_DetailGrid5::FormShow(sender);
    // Last, so that no enabling rule of the set-up opens a transfer order again.
    BloqueiaPedidoOrdemTransferencia();
}

void TF_DigitacaoPedidoDetalhe::ConfiguraAbasCategoria() {
    Q_Categoria.open({{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // An export sub-operation or a foreign customer shows the export page.
    const bool exporta = !Q_Categoria.isEmpty() &&
                         (Q_Categoria.fieldByName("SUB_OPERACAO").asString() == u"EXP" ||
                          Campo("UF").toString() == u"EX");
    PageControl1->setTabVisible(PageControl1->indexOf(Tab_Exp), exporta);
    db::Query& pedido = Pedido();
    const bool editando = pedido.state() == db::State::Edit || pedido.state() == db::State::Insert;
    if (!exporta && editando && !Campo("SEQUENCIAL_PORTO").isNull())
        pedido.fieldByName("SEQUENCIAL_PORTO").clear();
    const bool remessa = !Q_Categoria.isEmpty() && Q_Categoria.fieldByName("GERAR_NOTA_REMESSA").asInteger() == 1;
    PageControl1->setTabVisible(PageControl1->indexOf(tabRemessaContaOrdem), remessa);
    if (!remessa) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
        if (editando && !Campo("CODIGO_CLIENTE_REMESSA").isNull())
            pedido.fieldByName("CODIGO_CLIENTE_REMESSA").clear();
        if (Navegador && Navegador->Q_Observacoes.active() && !Navegador->Q_Observacoes.isEmpty()) {
            db::Field& obs = Navegador->Q_Observacoes.fieldByName("OBSERVACAO_NOTA_REMESSA");
            if (!obs.asString().trimmed().isEmpty()) obs.clear();
        }
    } else {
        MostraSituacaoSefazRemessa();
    }
}

void TF_DigitacaoPedidoDetalhe::MostraSituacaoSefazRemessa() {
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                         " WHERE CODIGO_CLIENTE = :CLIENTE AND TIPO_MOTIVO = 7"),
                          {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE_REMESSA")}}, 0, DataBaseName())
            .toInt() > 0);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraNumeroReservado() {
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() != u"5860") return;
    pnlNumeroReservado->setVisible(
        db::Query::scalar(QStringLiteral("SELECT NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                         " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                          {{QStringLiteral("CATEGORIA"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}}, 0)
            .toInt() == 1);
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    if (v_codigo_pais_empresa.toString() != u"5860") return;
    IndicePrecoLembrado =
        db::Query::scalar(QStringLiteral("SELECT I.CODIGO_INDICE FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_FIN.INDICE I "
                                         " WHERE T.NUMERO_TABELA = :NUMERO AND T.CODIGO_EMPRESA = :EMPRESA "
                                         "   AND I.CODIGO_INDICE = T.CODIGO_INDICE"),
                          {{QStringLiteral("NUMERO"), Campo("NUMERO_TABELA")},
                           {QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}},
                          0)
            .toDouble();
}

core::Decimal TF_DigitacaoPedidoDetalhe::TotalPedido() const {
    db::Field* f = MainTable ? MainTable->findField(QStringLiteral("VALOR_TOTAL")) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick() {
    AvisaIndisponivel(QStringLiteral("A habilitação do pedido pelo usuário ainda não está disponível nesta versão."));
}

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick() {
    fecharOuReabrir(true);
}

} // namespace zelta
