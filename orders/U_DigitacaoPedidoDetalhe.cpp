/*
 * Builds the order detail window and prepares it for the order under the browser's cursor. The
 * constructor finds the browser, borrows its MainTable, then creates the header, the pages and the
 * event bindings. The controls are bound straight to the browser's data sources, so window and
 * list work on the same row. FormShow loads parameters, items, customer and category, decides
 * which pages and buttons apply, and puts the locking rules last so that they override the
 * enabling ones. Enabling a blocked order leaves its reason in motivoHabilitacao_, which the
 * OnCommit hook writes during the save.
 */
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/TF_DigitacaoPedidoDetalhe_p.h"
#include "frame/Indisponivel.h"

#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedido_Regras.h"
#include "orders/U_MotivoSintegra.h"
#include "frame/U_Login_Confirmacao.h"
#include "platform/db/Transaction.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

namespace zelta {

// Set by the constructor to the newest window. Being a QPointer, it turns null by itself when that
// window is destroyed.
QPointer<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

namespace {

using namespace detalhe;

// The sold units and the minimum price matter only to tables that vary by the quantity sold: hidden until one does.
// clang-format off
const ui::ColumnSpec kColunasItens[] = {
    {"cxGridItensCODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto", 70},
    {"cxGridItensNOME", "NOME", "Descrição", 220},
    {"cxGridItensDATA_VALIDADE", "DATA_VALIDADE", "Validade", 75},
    {.name = "cxGridItensQUANTIDADE_ITEM_FATOR", .field = "QUANTIDADE_ITEM_FATOR", .caption = "Nº Itens", .width = 60, .hidden = true},
    {"cxGridItensQUANTIDADE_ITEM", "QUANTIDADE_ITEM", "Quantidade", 75},
    {"cxGridItensPESO_ITEM", "PESO_ITEM", "Peso", 75},
    {"cxGridItensTIPO_UNIDADE_MEDIDA", "TIPO_UNIDADE_MEDIDA", "Und", 40},
    {"cxGridItensVALOR_UNITARIO", "VALOR_UNITARIO", "Unitário", 75},
    {.name = "cxGridItensPRECO_MINIMO", .field = "PRECO_MINIMO", .caption = "Preço Mínimo", .width = 85, .alignment = Qt::AlignRight | Qt::AlignVCenter, .hidden = true},
    {"cxGridItensVALOR_TOTAL", "VALOR_TOTAL", "Total", 85},
    {"cxGridItensQUANTIDADE_ORIGINAL", "QUANTIDADE_ORIGINAL", "Qtde Original", 80},
    {"cxGridItensQUANTIDADE_EXPEDIDO", "QUANTIDADE_EXPEDIDO", "Unidade", 70},
    {"cxGridItensNUMERO_TABELA", "NUMERO_TABELA", "Código", 55},
    {"cxGridItensDESCRICAO_TABELA", "DESCRICAO_TABELA", "Tabela de Preço", 150},
};
// clang-format on

ui::DBEdit* edicao(const char* nome, const char* campo, db::DataSource* fonte, QWidget* pai, int largura = 80) {
    // The parent owns the edit, so callers that don't need the pointer may drop it. `largura` is a
    // maximum width: a layout can make the edit narrower.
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

using J = TF_DigitacaoPedidoDetalhe;

// The item page's buttons, left to right.
const struct {
    // Tells montaPaginaProdutos which field of the window receives the button. ligaEventos later
    // binds the buttons through those fields, so a button taken out of this table must lose its
    // binding as well.
    QPushButton* J::*membro;
    const char* nome;
    const char* titulo;
} kBotoesItens[] = {
    {&J::B_Adiciona, "B_Adiciona", "&Adicionar"},
    {&J::B_Altera, "B_Altera", "A&lterar"},
    {&J::B_Exclui, "B_Exclui", "&Excluir"},
    {&J::btnListaCortesProdutos, "btnListaCortesProdutos", "Cortes"},
    {&J::btnCortarProdutoPedido, "btnCortarProdutoPedido", "Cortar Produto"},
    {&J::btnCalcular, "btnCalcular", "&Calcular"},
    {&J::btnSituacaoPagamento, "btnSituacaoPagamento", "Histórico Pagamento"},
};

// The item page's buttons whose window this library does not have yet.
const struct {
    // Refers to a button that the table above creates. ligaEventos binds each of these to a notice
    // instead of a window of its own.
    QPushButton* J::*membro;
    // Words the notice: ligaEventos hands this text to naoDisponivel when the button is clicked.
    const char* operacao;
} kBotoesIndisponiveis[] = {
    {&J::btnListaCortesProdutos, "A lista de cortes"},
    {&J::btnCortarProdutoPedido, "O corte de itens"},
    {&J::btnCalcular, "O cálculo do preço mínimo"},
    {&J::btnSituacaoPagamento, "O histórico de pagamento"},
};

// Lays a header grid's lines out: each caption, then its code, its description and its search, which
// starts disabled until the order is edited.
void poeCampos(QGridLayout* grade, QWidget* painel, std::span<const ui::FieldRow> campos, db::DataSource* pedido) {
    // The cast picks out the search buttons; for any other control it gives null and the control
    // is left as it is.
    ui::placeFields(grade, campos, pedido, painel, [](QWidget* w, QLabel*) {
        if (auto* b = qobject_cast<ui::SpeedButton*>(w)) b->setEnabled(false);
    });
}

} // namespace

// The order of the steps matters: first the browser and MainTable, since the builders bind to
// them, then the SQL, the header, the pages and the toolbar. ligaEventos follows, because it needs
// the buttons and the grid to exist, and fireCreate closes the set-up. The order itself is not
// read here but in FormShow.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner),
      Q_Item_Pedido(DataBaseName(), QStringLiteral("Q_Item_Pedido")),
      DS_Item_Pedido(QStringLiteral("DS_Item_Pedido"), &Q_Item_Pedido),
      Q_Credito_Cliente(DataBaseName(), QStringLiteral("Q_Credito_Cliente")),
      DS_Credito_Cliente(QStringLiteral("DS_Credito_Cliente"), &Q_Credito_Cliente),
      Q_ModalidadePadrao(DataBaseName(), QStringLiteral("Q_ModalidadePadrao")),
      DS_ModalidadePadrao(QStringLiteral("DS_ModalidadePadrao"), &Q_ModalidadePadrao),
      Q_LocalEntrega(DataBaseName(), QStringLiteral("Q_LocalEntrega")),
      DS_LocalEntrega(QStringLiteral("DS_LocalEntrega"), &Q_LocalEntrega),
      Q_Categoria(DataBaseName(), QStringLiteral("Q_Categoria")),
      Q_BuscaSituacao(DataBaseName(), QStringLiteral("Q_BuscaSituacao")),
      Q_PercentualAgente(DataBaseName(), QStringLiteral("Q_PercentualAgente")) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhe"));
    setCaption(QStringLiteral("Detalhe Pedido"));
    F_DigitacaoPedidoDetalhe = this;
    // Climbs the parents to the nearest browser, so with two browsers open the window works for
    // the one that owns it. The global browser serves when none is among the parents. If that is
    // null too, MainTable is not set here.
    for (QObject* o = owner; o && !Navegador; o = o->parent()) Navegador = qobject_cast<TF_DigitacaoPedido*>(o);
    if (!Navegador) Navegador = F_DigitacaoPedido;
    // Borrowed, not owned: the query belongs to the browser, and an edit made here is an edit of
    // the browser's own row.
    if (Navegador) MainTable = &Navegador->MainTable;
    // Lets the browser ask its questions ahead of the save. Both pointers are tested when the hook
    // runs, not when it is set.
    AntesDeGravar = [this] {
        if (Navegador && MainTable) Navegador->PerguntasAntesDeGravar(*MainTable);
    };

    Q_Item_Pedido.sql().setText(QString::fromUtf8(kSqlItemPedido));
    Q_BuscaSituacao.sql().setText(QString::fromUtf8(kSqlBuscaSituacao));
    // With cached updates, item changes are held in the dataset until they are applied.
    // UpdQ_Item_Pedido then supplies the insert, update or delete statement that fits each changed
    // row.
    Q_Item_Pedido.setCachedUpdates(true);
    UpdQ_Item_Pedido.insertSQL().setText(QString::fromUtf8(kUpdItemInsert));
    UpdQ_Item_Pedido.modifySQL().setText(QString::fromUtf8(kUpdItemModify));
    UpdQ_Item_Pedido.deleteSQL().setText(QString::fromUtf8(kUpdItemDelete));
    Q_Item_Pedido.setUpdateObject(&UpdQ_Item_Pedido);
    Q_ModalidadePadrao.sql().setText(QString::fromUtf8(kSqlModalidadePadrao));
    Q_Categoria.sql().setText(QString::fromUtf8(kSqlCategoria));

    // Adds the header to the window's layout, so it has to come before the page control that
    // stands below it.
    montaCabecalho();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages in their order; each builder fills its page.
    const struct {
        QWidget* J::*membro;
        const char* nome;
        const char* titulo;
        // The method that fills the page; it gets the page widget as its parent.
        void (J::*monta)(QWidget*);
    } kPaginas[] = {
        {&J::Tab_Produto, "Tab_Produto", "&Produtos", &J::montaPaginaProdutos},
        {&J::TabSheet1, "TabSheet1", "&Descontos", &J::montaPaginaDescontos},
        {&J::Tab_LocalEntrega, "Tab_LocalEntrega", "&Entrega", &J::montaPaginaEntrega},
        {&J::TabFretes, "TabFretes", "&Fretes", &J::montaPaginaFretes},
        {&J::Tab_Exp, "Tab_Exp", "E&xportação", &J::montaPaginaExportacao},
        {&J::tabRemessaContaOrdem, "tabRemessaContaOrdem", "Remessa por Conta e Ordem", &J::montaPaginaRemessa},
        {&J::tabObservacoes, "tabObservacoes", "Observações", &J::montaPaginaObservacoes},
    };
    // The field is set before the builder runs, so a builder can already use it. Tabs appear in
    // the order of the table; FormShow looks them up with indexOf, so moving a line here changes
    // the order and nothing else.
    for (const auto& p : kPaginas) {
        auto* pagina = new QWidget(PageControl1);
        pagina->setObjectName(QString::fromLatin1(p.nome));
        this->*p.membro = pagina;
        (this->*p.monta)(pagina);
        PageControl1->addTab(pagina, QString::fromUtf8(p.titulo));
    }
    ClientLayout()->addWidget(PageControl1, 1);

    B_FecharPedido =
        AdicionaBotao(QStringLiteral("B_FecharPedido"), QStringLiteral("&Fechar"), QStringLiteral("Fecha o pedido"));
    // Numbers the buttons in their present order and gives the exit button 1000 to keep it at the
    // end. Buttons A, exit, close get 0, 1000 and 1, and so stand as A, close, exit.
    int ordem = 0;
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    // Comes after the pages, since it binds to buttons, the grid and the freight controls they
    // created.
    ligaEventos();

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

// Header: number and situation, customer, agent, category, table, condition, species; beside it the
// customer's credit and the tax-registry box.
void TF_DigitacaoPedidoDetalhe::montaCabecalho() {
    // Null when the window has no browser; the controls are then created without a data source.
    db::DataSource* pedido = FontePedido();
    // clang-format off
    // Number, situation, issue date, region and sales team.
    const ui::FieldRow camposCabecalho[] = {
        {.name = "DBText_NumeroPedido", .field = "NUMERO_PEDIDO", .label = "Nº Pedido", .kind = ui::ControlKind::Text, .line = 0, .column = 1},
        {.name = "txtSituacaoPedido", .field = "SITUACAO_PED", .label = "Situação", .kind = ui::ControlKind::Text, .into = txtSituacaoPedido, .line = 0, .column = 3},
        {.name = "DBText_Emissao", .field = "DATA_EMISSAO", .label = "Emissão", .kind = ui::ControlKind::Text, .line = 0, .column = 5},
        {.name = "DBText_Regiao", .field = "REGIAO_VENDA", .label = "Região", .kind = ui::ControlKind::Text, .line = 1, .column = 1},
        {.name = "dbEquipeVenda", .field = "CODIGO_EQUIPE_VENDA", .label = "Equipe de Venda", .width = 80, .into = dbEquipeVenda, .line = 1, .column = 3},
    };
    // Agent and customer have a panel and a grid of their own, so line and column start again at 0
    // here.
    const ui::FieldRow camposAgenteCliente[] = {
        {.name = "DBEdit1", .field = "CODIGO_ENTIDADE_REPRESENTANTE", .label = "Agente", .width = 80, .into = DBEdit1, .line = 0, .column = 1},
        {.name = "DBText_Agente", .field = "NOME_FANTASIA_REPRESENTANTE", .kind = ui::ControlKind::Text, .line = 0, .column = 2},
        {.name = "DBEdit4", .field = "CODIGO_ENTIDADE_CLIENTE", .label = "Cliente", .width = 80, .into = DBEdit4, .line = 1, .column = 1},
        {.name = "DBText_Cliente", .field = "NOME_CLIENTE", .kind = ui::ControlKind::Text, .line = 1, .column = 2},
    };
    const ui::FieldRow camposCategoriaTabela[] = {
        {.name = "DBEdit3", .field = "SEQUENCIAL_CATEGORIA_PEDIDO", .label = "Categoria", .width = 80, .into = DBEdit3, .line = 0, .column = 1},
        {.name = "DBText_Categoria", .field = "DESCRICAO_CATEGORIA", .kind = ui::ControlKind::Text, .line = 0, .column = 2},
        {.name = "DBEdit5", .field = "NUMERO_TABELA", .label = "Tabela de Preço", .width = 80, .into = DBEdit5, .line = 1, .column = 1},
        {.name = "DBText_Tabela", .field = "DESCRICAO_TABELA_PRECO", .kind = ui::ControlKind::Text, .line = 1, .column = 2},
        {.name = "B_TabelaPreco", .kind = ui::ControlKind::Button, .into = B_TabelaPreco, .line = 1, .column = 3},
        {.name = "DBEdit6", .field = "CODIGO_CONDICAO_PAGAMENTO", .label = "Condição Pagamento", .width = 80, .line = 2, .column = 1},
        {.name = "DBText_Condicao", .field = "DESCRICAO_CONDICAO_PAGAMENTO", .kind = ui::ControlKind::Text, .line = 2, .column = 2},
        {.name = "DBEdit11", .field = "ID_ESPECIE_COBRANCA", .label = "Espécie Cobrança", .width = 80, .into = DBEdit11, .line = 3, .column = 1},
        {.name = "DBText_Especie", .field = "DESCRICAO_ESPECIE_COBRANCA", .kind = ui::ControlKind::Text, .line = 3, .column = 2},
        {.name = "B_EspecieCobranca", .kind = ui::ControlKind::Button, .into = B_EspecieCobranca, .line = 3, .column = 3},
    };
    // clang-format on
    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* cab = new QGridLayout(pnlCabecalho);
    poeCampos(cab, pnlCabecalho, camposCabecalho, pedido);

    Panel_AgenteCliente = new QFrame(pnlCabecalho);
    Panel_AgenteCliente->setObjectName(QStringLiteral("Panel_AgenteCliente"));
    auto* ac = new QGridLayout(Panel_AgenteCliente);
    ac->setContentsMargins(0, 0, 0, 0);
    poeCampos(ac, Panel_AgenteCliente, camposAgenteCliente, pedido);
    ac->setColumnStretch(2, 1);
    cab->addWidget(Panel_AgenteCliente, 2, 0, 1, 6);

    pnlCategoriaTabela = new QFrame(pnlCabecalho);
    pnlCategoriaTabela->setObjectName(QStringLiteral("pnlCategoriaTabela"));
    auto* ct = new QGridLayout(pnlCategoriaTabela);
    ct->setContentsMargins(0, 0, 0, 0);
    poeCampos(ct, pnlCategoriaTabela, camposCategoriaTabela, pedido);
    pnlNotaDevolucao = new QFrame(pnlCategoriaTabela);
    pnlNotaDevolucao->setObjectName(QStringLiteral("pnlNotaDevolucao"));
    auto* nd = new QHBoxLayout(pnlNotaDevolucao);
    nd->setContentsMargins(0, 0, 0, 0);
    nd->addWidget(new QLabel(QStringLiteral("Nota Devolução"), pnlNotaDevolucao));
    DBNotaDevolucao = edicao("DBNotaDevolucao", "NOTA_DEVOLUCAO", pedido, pnlNotaDevolucao);
    nd->addWidget(DBNotaDevolucao);
    nd->addWidget(texto("DBText_NotaDev", "DESC_ENTRADA_DEV", pedido, pnlNotaDevolucao), 1);
    // Hidden until FormShow finds an order under alteration that carries a return note.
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
    cab->addWidget(pnlCategoriaTabela, 3, 0, 1, 6);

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
    // FormShow switches it on according to the order's tax-registry situation.
    btnHabilitaPedido->setEnabled(false);
    sf->addWidget(txtSituacaoConsultaSefaz);
    sf->addWidget(btnHabilitaPedido);
    lateral->addWidget(gbConsultaSefaz);
    lateral->addStretch(1);
    // Spans the lines from 0 to 4, so the side boxes stand beside the whole header and don't
    // stretch any one line of it.
    cab->addLayout(lateral, 0, 6, 5, 1);
    cab->setColumnStretch(5, 1);
    ClientLayout()->addWidget(pnlCabecalho);
}

// The items: their buttons, the below-minimum notice and the grid.
void TF_DigitacaoPedidoDetalhe::montaPaginaProdutos(QWidget* pagina) {
    // Creates the item buttons from the table and stores each in its field, then adds the price
    // notice and the grid. The stretch between them keeps the buttons to the left and the notice
    // at the right edge.
    auto* prod = new QVBoxLayout(pagina);
    Panel2 = new QFrame(pagina);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* botoes = new QHBoxLayout(Panel2);
    botoes->setContentsMargins(0, 0, 0, 0);
    for (const auto& b : kBotoesItens) {
        auto* botao = new QPushButton(QString::fromUtf8(b.titulo), Panel2);
        botao->setObjectName(QString::fromLatin1(b.nome));
        botoes->addWidget(botao);
        this->*b.membro = botao;
    }
    botoes->addStretch(1);
    pnlMensagemGrid = new QLabel(QStringLiteral("Existem itens com valor unitário abaixo do preço mínimo."), Panel2);
    pnlMensagemGrid->setObjectName(QStringLiteral("pnlMensagemGrid"));
    pnlMensagemGrid->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    pnlMensagemGrid->hide();
    botoes->addWidget(pnlMensagemGrid);
    prod->addWidget(Panel2);
    cxGridItens = new ui::DataGrid(QStringLiteral("cxGridItens"), pagina);
    // Items are not edited in the cells: adding, altering and deleting go through the buttons, and
    // a double click does the same as the alter button.
    cxGridItens->setReadOnly(true);
    cxGridItens->setStyles(EstiloGrade());
    cxGridItens->setDataSource(&DS_Item_Pedido);
    cxGridItens->addColumns(kColunasItens);
    prod->addWidget(cxGridItens);
}

void TF_DigitacaoPedidoDetalhe::montaPaginaDescontos(QWidget* pagina) { montaDescontos(new QGridLayout(pagina)); }

// The delivery page: the place, and the order's re-delivery history when it has one.
void TF_DigitacaoPedidoDetalhe::montaPaginaEntrega(QWidget* pagina) {
    // The page holds a tab control of its own. Its first tab is the delivery place;
    // montaHistoricoReentrega is called once that tab is complete.
    db::DataSource* pedido = FontePedido();
    auto* entrega = new QVBoxLayout(pagina);
    entrega->setContentsMargins(0, 0, 0, 0);
    PgC_LocalEntrega = new QTabWidget(pagina);
    PgC_LocalEntrega->setObjectName(QStringLiteral("PgC_LocalEntrega"));
    entrega->addWidget(PgC_LocalEntrega);
    TbS_Local = new QWidget(PgC_LocalEntrega);
    TbS_Local->setObjectName(QStringLiteral("TbS_Local"));
    PgC_LocalEntrega->addTab(TbS_Local, QStringLiteral("Local"));
    // This layout belongs to TbS_Local. Widgets created below with `pagina` as parent move under
    // TbS_Local when the layout takes them in, as Qt layouts do.
    auto* ent = new QGridLayout(TbS_Local);
    ent->addWidget(new QLabel(QStringLiteral("Local de Entrega"), pagina), 0, 0);
    DBLookupComboBox2 = new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox2"), pagina);
    // The key is looked up in the list of delivery places and stored in the order's field of the
    // same name.
    DBLookupComboBox2->keyField = QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListSource(&DS_LocalEntrega);
    DBLookupComboBox2->setDataSource(pedido);
    DBLookupComboBox2->setDataField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    ent->addWidget(DBLookupComboBox2, 0, 1);
    ent->addWidget(new QLabel(QStringLiteral("Pedido Cliente"), pagina), 1, 0);
    auto* pedidoCliente = edicao("DBEdit12", "PEDIDO_CLIENTE", pedido, pagina, 140);
    pedidoCliente->setMaxLength(15);
    ent->addWidget(pedidoCliente, 1, 1);
    pnlNumeroReservado = new QFrame(pagina);
    pnlNumeroReservado->setObjectName(QStringLiteral("pnlNumeroReservado"));
    auto* nr = new QHBoxLayout(pnlNumeroReservado);
    nr->addWidget(new QLabel(QStringLiteral("Número Nota Fiscal Reservado"), pnlNumeroReservado));
    nr->addWidget(edicao("DBEditNumeroReservado", "NUMERO_RESERVADO_NOTA", pedido, pnlNumeroReservado));
    nr->addWidget(new QLabel(QStringLiteral("Série"), pnlNumeroReservado));
    nr->addWidget(edicao("DBEditSerieReservado", "SERIE_RESERVADO_NOTA", pedido, pnlNumeroReservado, 40));
    // Stays hidden unless ConfiguraNumeroReservado shows it.
    pnlNumeroReservado->hide();
    ent->addWidget(pnlNumeroReservado, 2, 0, 1, 2);
    ent->setRowStretch(3, 1);
    montaHistoricoReentrega();
}

void TF_DigitacaoPedidoDetalhe::montaPaginaFretes(QWidget* pagina) {
    db::DataSource* pedido = FontePedido();
    auto* fr = new QGridLayout(pagina);
    fr->addWidget(new QLabel(QStringLiteral("Modalidade do Frete"), pagina), 0, 0);
    dblkModalidadeFrete = new ui::DBLookupComboBox(QStringLiteral("dblkModalidadeFrete"), pagina);
    // The list shows the description, while the code is what goes into the order.
    dblkModalidadeFrete->keyField = QStringLiteral("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->listField = QStringLiteral("DESC_MODALIDADE");
    dblkModalidadeFrete->setListSource(&DS_ModalidadePadrao);
    dblkModalidadeFrete->setDataSource(pedido);
    dblkModalidadeFrete->setDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    fr->addWidget(dblkModalidadeFrete, 0, 1);
    chkCobrarFrete =
        new ui::DBCheckBox(QStringLiteral("chkCobrarFrete"), QStringLiteral("Cobrar Frete do Cliente"), pagina);
    // The order's field holds 1 or 0, which these two texts map to the ticked and the empty box.
    chkCobrarFrete->valueChecked = QStringLiteral("1");
    chkCobrarFrete->valueUnchecked = QStringLiteral("0");
    chkCobrarFrete->setDataSource(pedido);
    chkCobrarFrete->setDataField(QStringLiteral("COBRAR_FRETE_VENDA"));
    fr->addWidget(chkCobrarFrete, 1, 0, 1, 2);
    lblValorFrete = new QLabel(QStringLiteral("Valor Frete"), pagina);
    lblValorFrete->setObjectName(QStringLiteral("lblValorFrete"));
    fr->addWidget(lblValorFrete, 2, 0);
    edtValorFrete = edicao("edtValorFrete", "VALOR_FRETE", pedido, pagina, 120);
    fr->addWidget(edtValorFrete, 2, 1);
    fr->setRowStretch(3, 1);
}

void TF_DigitacaoPedidoDetalhe::montaPaginaExportacao(QWidget* pagina) {
    db::DataSource* pedido = FontePedido();
    auto* ex = new QHBoxLayout(pagina);
    ex->addWidget(new QLabel(QStringLiteral("Porto de Origem"), pagina));
    // Bound to the order's port, which ConfiguraAbasCategoria clears when the category no longer
    // calls for the export page.
    DBEdit14 = edicao("DBEdit14", "SEQUENCIAL_PORTO", pedido, pagina);
    ex->addWidget(DBEdit14);
    ex->addWidget(texto("DBText_Porto", "DESCRICAO_PORTO", pedido, pagina), 1);
}

void TF_DigitacaoPedidoDetalhe::montaPaginaRemessa(QWidget* pagina) {
    db::DataSource* pedido = FontePedido();
    auto* rem = new QGridLayout(pagina);
    // clang-format off
    const ui::FieldRow camposRemessa[] = {
        {.name = "DBEditClienteRemessa", .field = "CODIGO_CLIENTE_REMESSA", .label = "Cliente Remessa", .width = 80, .line = 0, .column = 1},
        {.name = "DBText_ClienteRemessa", .field = "RAZAO_CLIENTE_REMESSA", .kind = ui::ControlKind::Text, .line = 0, .column = 2},
    };
    // clang-format on
    poeCampos(rem, pagina, camposRemessa, pedido);
    tabRemessaContaOrdemPanelSituacaoSEFAZ = new QLabel(QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ"), pagina);
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setObjectName(QStringLiteral("tabRemessaContaOrdemPanelSituacaoSEFAZ"));
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Hidden at first; MostraSituacaoSefazRemessa shows it when the remittance customer has a
    // matching entry in the block history.
    tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
    rem->addWidget(tabRemessaContaOrdemPanelSituacaoSEFAZ, 1, 0, 1, 3);
    rem->setRowStretch(2, 1);
}

// The four remarks of the order, side by side, on the browser's remarks row.
void TF_DigitacaoPedidoDetalhe::montaPaginaObservacoes(QWidget* pagina) {
    // The remarks live in a dataset of their own and not in the order's row, so the memos are
    // bound to the browser's DS_Observacoes. FormShow opens that dataset and
    // GravaObservacoesPedido is called from the commit hook.
    db::DataSource* obs = Navegador ? &Navegador->DS_Observacoes : nullptr;
    auto* ob = new QHBoxLayout(pagina);
    ob->setContentsMargins(0, 0, 0, 0);
    pnObervacao = new QFrame(pagina);
    pnObervacao->setObjectName(QStringLiteral("pnObervacao"));
    auto* caixas = new QHBoxLayout(pnObervacao);
    caixas->setContentsMargins(0, 0, 0, 0);
    caixas->setSpacing(0);
    const struct {
        const char* titulo;
        const char* campo;
        const char* caixa;
        // The window's field that receives the group box.
        QGroupBox* J::*destino;
    } kMemos[] = {{"Pedido", "OBSERVACAO_PEDIDO", "gbObservacaoPedido", &J::gbObservacaoPedido},
                  {"Expedição", "OBSERVACAO_FRETE", "gbObservacaoExpedicao", &J::gbObservacaoExpedicao},
                  {"Corpo da Nota", "OBSERVACAO_CORPO_NOTA", "gbObservacaoCorpoNota", &J::gbObservacaoCorpoNota},
                  {"Faturamento", "OBSERVACAO_NOTA", "gbObservacaoFaturamento", &J::gbObservacaoFaturamento}};
    for (const auto& m : kMemos) {
        auto* caixa = new QGroupBox(QString::fromUtf8(m.titulo), pnObervacao);
        caixa->setObjectName(QString::fromLatin1(m.caixa));
        auto* dentro = new QVBoxLayout(caixa);
        auto* memo = new ui::DBMemo(QStringLiteral("DBMemo_") + QString::fromLatin1(m.campo), caixa);
        memo->setDataSource(obs);
        memo->setDataField(QString::fromLatin1(m.campo));
        dentro->addWidget(memo);
        caixas->addWidget(caixa, 1);
        this->*m.destino = caixa;
    }
    ob->addWidget(pnObervacao, 1);
}

// The builder's events in one place: the item query's, the grid's and the buttons'.
void TF_DigitacaoPedidoDetalhe::ligaEventos() {
    // Runs inside Q_Item_Pedido.open. With country code 5860 it hands the remembered price index
    // to the query; with another code it resets the index to 0 and leaves the parameter alone.
    // FormShow must therefore have read the country code and called ValidaIndiceDolar before it
    // opens the items.
    Q_Item_Pedido.beforeOpen = [this](db::DataSet&) {
        if (v_codigo_pais_empresa.toString() == u"5860")
            Q_Item_Pedido.paramByName(QStringLiteral("V_INDICE_DOLAR")).setAsFloat(IndicePrecoLembrado);
        else
            IndicePrecoLembrado = 0;
    };
    // The money format is given after each open, when the result's fields exist. Names not in the
    // result are skipped.
    Q_Credito_Cliente.afterOpen = [this](db::DataSet&) {
        for (const char* campo :
             {"VALOR_CREDITO_TOTAL", "VALOR_DEBITO_FINANCEIRO", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO",
              "VALOR_DEBITO_PED_EXIBICAO", "VALOR_TOLERANCIA_CTG", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_DISPONIVEL"})
            if (db::Field* f = Q_Credito_Cliente.findField(QString::fromLatin1(campo)))
                ui::setValueKind(*f, ui::ValueKind::Money);
    };
    Q_Item_Pedido.afterScroll = [this](db::DataSet&) { Q_Item_PedidoAfterScroll(); };
    // Keeps the item's key while the row can still be read; after the delete it is gone.
    Q_Item_Pedido.beforeDelete = [this](db::DataSet& item) {
        itemExcluido_ = item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    };
    Q_Item_Pedido.afterDelete = [this](db::DataSet&) { Q_Item_PedidoAfterDelete(); };
    Q_Item_Pedido.beforePost = [this](db::DataSet& item) { Q_Item_PedidoBeforePost(item); };
    Q_Item_Pedido.afterPost = [this](db::DataSet& item) { Q_Item_PedidoAfterPost(item); };
    Q_Item_Pedido.onNewRecord = [this](db::DataSet& item) { Q_Item_PedidoNewRecord(item); };
    cxGridItens->onDrawCell = [this](ui::GridCell& cell) { desenhaCelulaItem(cell); };
    cxGridItens->onDblClick = [this](QObject*) { B_AlteraClick(); };
    dblkModalidadeFrete->onCloseUp = [this](QObject*) { dblkModalidadeFreteCloseUp(); };
    // Qt raises `clicked` for the user's click and not when the code sets the box, so loading an
    // order does not run this handler.
    ui::connect(chkCobrarFrete, &QCheckBox::clicked, this, [this] { cxDBCheckBox1PropertiesChange(); });

    ui::bindClick(B_Adiciona, this, [this](QObject*) { B_AdicionaClick(); });
    ui::bindClick(B_Altera, this, [this](QObject*) { B_AlteraClick(); });
    ui::bindClick(B_Exclui, this, [this](QObject*) { B_ExcluiClick(); });
    for (const auto& b : kBotoesIndisponiveis) {
        // Copied into the lambda as a QString, so each button keeps its own text after the loop
        // has moved on.
        const QString operacao = QString::fromUtf8(b.operacao);
        ui::bindClick(this->*b.membro, this, [this, operacao](QObject*) { naoDisponivel(operacao); });
    }
    ui::bindClick(B_FecharPedido, this, [this](QObject*) { B_FecharPedidoClick(); });
    ui::bindClick(B_SolicitaCredito, this, [this](QObject*) { B_SolicitaCreditoClick(); });
    ui::bindClick(btnHabilitaPedido, this, [this](QObject*) { btnHabilitaPedidoClick(); });
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() = default;

// The way to the order for code that cannot work without one: it throws instead of returning a
// null reference. TotalPedido tests MainTable itself, because it has a sensible answer without an
// order.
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

// Prepares the window for the current order at each show. Parameters come first, then the items
// and the customer, then the category and what it shows or hides. The enabling rules follow, and
// after them the rules that lock controls. A new step that enables something belongs before the
// locking ones, or it would open what they closed.
void TF_DigitacaoPedidoDetalhe::FormShow(QObject* sender) {
    FirstTabField = DBEdit4;
    // Called as part of the save, with `exclusao` true when the order is being deleted. Remarks
    // are handled in both cases, an enabling reason just for an order that stays.
    OnCommit = [this](bool exclusao) {
        GravaObservacoesPedido(exclusao);
        // The enabling's reason is kept in the same transaction as the order's "F".
        if (!exclusao && motivoHabilitacao_) {
            GravaOcorrenciaCliente(*motivoHabilitacao_, Campo("CODIGO_CLIENTE"));
            // Cleared once written, so a later save of the same order does not record the reason
            // twice. btnHabilitaPedidoClick keeps a copy in case the save still fails after this
            // point.
            motivoHabilitacao_.reset();
        }
    };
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
        // The delivery date starts as ready unless the export layout is 3. Parameters that are
        // closed, empty or null leave it ready as well.
        DataEntrega_OK = !(layout && !layout->isNull() && layout->asInteger() == 3);
    }
    const double empresa = Campo("CODIGO_EMPRESA").toDouble();
    if (Navegador) {
        // Opened again with the order's company, so the filter, the category setting and the
        // credit setting read further down are those of this company.
        Navegador->Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
        if (!Navegador->Q_Parametros.isEmpty()) {
            vFiltro_digitacao_pedido =
                Navegador->Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString();
            vFiltroCategoriaVenda =
                int(Navegador->Q_Parametros.fieldByName("FILTRO_CATEGORIA_PEDIDO").asInteger());
        }
        Navegador->Q_Observacoes.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
        // Put into edit state at once, so the remark boxes take typing without another step.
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
    // A setting that does not exist counts as 0, so later uses find a number and not a null.
    if (vUtilizaReplicacaoDados.isNull()) vUtilizaReplicacaoDados = 0;
    // These three lines belong in this order: the country code decides whether ValidaIndiceDolar
    // looks up the index, and the beforeOpen handler of the items reads both.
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
    // Opened at this point for the two flags below; ConfiguraAbasCategoria opens it again later
    // for the pages.
    Q_Categoria.open({{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // The auxiliary quantity is asked for when the category says so and the browser calculates by
    // METODO_M. If either condition or the browser is missing, the flag is 0.
    vExigeInfQtdeAuxiliar = !Q_Categoria.isEmpty() && Navegador && Navegador->vCalculoFaturamento.toString() == u"METODO_M"
                                ? int(Q_Categoria.fieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").asInteger())
                                : 0;
    vValidarCotaEstoqueComercial =
        !Q_Categoria.isEmpty() && Q_Categoria.fieldByName("UTILIZA_COTA_ESTOQUE").asInteger() == 1;
    Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), Campo("CODIGO_ENTIDADE_CLIENTE")},
                    {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    if (pedido.state() == db::State::Edit) {
        // A customer with limit type D has a limit per day; all others, and an empty customer
        // query, get the caption for a limit per order.
        Label20->setText(!Q_Cliente.isEmpty() &&
                                 Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == u"D"
                             ? QStringLiteral("Limite p/ Dia")
                             : QStringLiteral("Limite p/ Pedido"));
        ExibeLimitesRede();
    }
    // Under filter E a new order without a team gets the default team of its agent. A team already
    // filled in is kept, and so is the blank when the agent has no default.
    if (pedido.state() == db::State::Insert && vFiltro_digitacao_pedido == u"E" &&
        Campo("CODIGO_EQUIPE_VENDA").toString().trimmed().isEmpty()) {
        const QString equipe = EquipeVendaPadrao(Campo("CODIGO_REPRESENTANTE").toDouble());
        if (!equipe.isEmpty()) pedido.fieldByName("CODIGO_EQUIPE_VENDA").setValue(equipe);
    }
    // Runs the field's exit handler by hand, since a team set by code does not make the focus
    // leave the field.
    dbEquipeVendaExit();
    // Must come before the block below: it may show the remittance page, which that block hides
    // again for an order that is not in edit state.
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
        // The list is loaded first so that the key can be found in it. The close-up handler is
        // then called by hand, as if the user had picked the value.
        dblkModalidadeFrete->reloadList();
        dblkModalidadeFrete->setKeyValue(Campo("CODIGO_MODALIDADE_FRETE"));
        dblkModalidadeFreteCloseUp();
    }
    // The right belongs to the employee record of the connected database user; a null right or no
    // such record counts as not allowed.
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
    // Without a return note there is nothing to confirm, so it counts as done.
    NotaDevolucao_Ok = !notaDevolucao;
    // The order is for viewing when the program runs in view mode or the browser was opened with
    // an origin other than CA or BO. Without a browser the first condition decides alone.
    const bool somenteLeitura =
        TF_DigitacaoPedido::somenteVisualizacao() ||
        (Navegador && Navegador->origem != u"CA" && Navegador->origem != u"BO");
    // Comes after the enabling rules above, which would otherwise switch parts of the header and
    // the pages on again.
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
    // Called this late so that the base class finds the window fully set up, with FirstTabField
    // and OnCommit already assigned.
    TF_DetailGrid5::FormShow(sender);
    // Last, so that no enabling rule of the set-up opens a transfer order again.
    BloqueiaPedidoOrdemTransferencia();
}

// Shows the export and remittance pages as the order's category asks, reading the category anew
// each time. Hiding a page also empties its data in the order, so that no port or remittance
// customer is saved unseen. A category that is not found hides the remittance page and, for any
// customer, the export page.
void TF_DigitacaoPedidoDetalhe::ConfiguraAbasCategoria() {
    Q_Categoria.open({{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // An export sub-operation or a foreign customer shows the export page.
    const bool exporta = !Q_Categoria.isEmpty() &&
                         (Q_Categoria.fieldByName("SUB_OPERACAO").asString() == u"EXP" ||
                          Campo("UF").toString() == u"EX");
    PageControl1->setTabVisible(PageControl1->indexOf(Tab_Exp), exporta);
    db::Query& pedido = Pedido();
    const bool editando = pedido.state() == db::State::Edit || pedido.state() == db::State::Insert;
    // Clearing needs an order in edit or insert state. A field that is null already is left alone,
    // so looking at an order does not alter it.
    if (!exporta && editando && !Campo("SEQUENCIAL_PORTO").isNull())
        pedido.fieldByName("SEQUENCIAL_PORTO").clear();
    const bool remessa = !Q_Categoria.isEmpty() && Q_Categoria.fieldByName("GERAR_NOTA_REMESSA").asInteger() == 1;
    PageControl1->setTabVisible(PageControl1->indexOf(tabRemessaContaOrdem), remessa);
    if (!remessa) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
        if (editando && !Campo("CODIGO_CLIENTE_REMESSA").isNull())
            pedido.fieldByName("CODIGO_CLIENTE_REMESSA").clear();
        // The remark has a dataset of its own, which FormShow puts into edit state, so the order's
        // state is not asked here. Text of blanks is not cleared.
        if (Navegador && Navegador->Q_Observacoes.active() && !Navegador->Q_Observacoes.isEmpty()) {
            db::Field& obs = Navegador->Q_Observacoes.fieldByName("OBSERVACAO_NOTA_REMESSA");
            if (!obs.asString().trimmed().isEmpty()) obs.clear();
        }
    } else {
        MostraSituacaoSefazRemessa();
    }
}

void TF_DigitacaoPedidoDetalhe::MostraSituacaoSefazRemessa() {
    // One matching entry in the history is enough to show the notice. An order without a
    // remittance customer compares with null, which matches no row in SQL, so the notice is
    // hidden.
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                         " WHERE CODIGO_CLIENTE = :CLIENTE AND TIPO_MOTIVO = 7"),
                          {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE_REMESSA")}}, 0, DataBaseName())
            .toInt() > 0);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraNumeroReservado() {
    // For other countries the panel stays as it was built, hidden. Otherwise the category decides,
    // and a null flag or an unknown category hides it.
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() != u"5860") return;
    pnlNumeroReservado->setVisible(
        db::Query::scalar(QStringLiteral("SELECT NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                         " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                          {{QStringLiteral("CATEGORIA"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")}}, 0)
            .toInt() == 1);
}

// Remembers the index code of the order's price table for the item query, with 0 when the table
// has none. It does nothing for other countries; there the items' beforeOpen handler sets the
// value to 0.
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

// The order's total as a Decimal, or a default Decimal when there is no order, no such field or a
// null in it, so callers can calculate without testing first.
core::Decimal TF_DigitacaoPedidoDetalhe::TotalPedido() const {
    db::Field* f = MainTable ? MainTable->findField(QStringLiteral("VALOR_TOTAL")) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick() {
    // Only an order the registry blocks or could not check needs enabling; one
    // already enabled or cleared by the registry is left as it is.
    const QString situacao = Campo("SITUACAO_SINTEGRA").toString().trimmed();
    // The situation text is trimmed first, so a code padded with blanks is still recognised.
    if (situacao != u"B" && situacao != u"N") {
        ui::Dialogs::messageDlg(
            QStringLiteral("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ") +
                txtSituacaoConsultaSefaz->text(),
            ui::mtWarning, ui::mbOK);
        return;
    }
    // A user without an employee record, or with a null right, falls back to 0 and is refused.
    if (db::Query::scalar(QStringLiteral("SELECT NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) FROM ZELTA_RH.FUNCIONARIO "
                                         " WHERE USERNAME = TRIM(USER)"),
                          {}, 0, DataBaseName())
            .toInt() != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Usuário sem permissão para Habilitar o Pedido"), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    auto* login = new TF_Login_Confirmacao(this);
    // The dialog is freed on each way out of the method, including the early return below and an
    // exception.
    const auto liberaLogin = qScopeGuard([login] { login->free(); });
    login->showModal();
    // A login that was not confirmed ends here, before anything in the order has changed.
    if (!login->conectou) return;
    auto* motivo = new TF_MotivoSintegra(this);
    auto liberaMotivo = qScopeGuard([motivo] { motivo->free(); });
    motivo->showModal();
    if (motivo->ok) {
        txtSituacaoConsultaSefaz->setText(QStringLiteral("HABILITADO PELO USUÁRIO"));
        db::Query& pedido = Pedido();
        // The order must be in edit or insert state before a field can be set.
        if (pedido.state() != db::State::Edit && pedido.state() != db::State::Insert) pedido.edit();
        pedido.fieldByName("SITUACAO_SINTEGRA").setValue(QStringLiteral("F"));
        // Just remembered here: the OnCommit hook writes it as a customer occurrence together with
        // the order, so the reason and the new situation are stored together or not at all.
        motivoHabilitacao_ = motivo->Memo1->toPlainText();
        btnHabilitaPedido->setEnabled(false);
    }
    // A copy for the failure case, because the commit hook empties the member as soon as it has
    // written the reason.
    const std::optional<QString> pendente = motivoHabilitacao_;
    // The dialog is freed before the save starts. The guard is dismissed first, or it would free
    // the dialog a second time at the end.
    liberaMotivo.dismiss();
    motivo->free();
    // The order is saved even when the reason was not given, as the window's
    // own save would; a refused save is reported and the reason waits for the next.
    db::Query& pedido = Pedido();
    try {
        Grava();
    } catch (...) {
        // If the hook had already written and cleared the reason when the save failed, the copy
        // puts it back for the next attempt. A reason still present is kept. The order then
        // returns to edit state, and the error goes on to the caller.
        if (!motivoHabilitacao_ && pendente) motivoHabilitacao_ = pendente;
        if (pedido.state() != db::State::Edit && pedido.state() != db::State::Insert) pedido.edit();
        throw;
    }
    // A successful save may end the edit state; it is taken up again because the window stays open
    // on the order.
    if (pedido.state() != db::State::Edit && pedido.state() != db::State::Insert) pedido.edit();
}

// Adds one line to the customer's history, with its key from the sequence and its date and user
// from the database. It commits nothing itself: the caller's transaction decides, which is why the
// OnCommit hook calls it during the save.
void TF_DigitacaoPedidoDetalhe::GravaOcorrenciaCliente(const QString& historico, const QVariant& cliente) {
    db::Query insere(DataBaseName());
    insere.sql().setText(
        QStringLiteral("INSERT INTO ZELTA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, "
                       "TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO) "
                       "VALUES (ZELTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'O', 0, :HISTORICO, "
                       "SYSDATE, USER)"));
    insere.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    // The user's text goes in as a bound value, so quotes in it cannot break the statement.
    insere.paramByName(QStringLiteral("HISTORICO")).setValue(historico);
    insere.execSql();
}

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick() {
    fecharOuReabrir(true);
}

} // namespace zelta
