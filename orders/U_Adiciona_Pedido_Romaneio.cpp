/*
 * Fills a window with two grids, the pending orders on the left and the orders of one load on the
 * right, and keeps lists, buttons and totals in step while orders move between them. Q_Pedidos
 * shows the left grid and borrows its SQL text from four prepared variants, chosen by region or
 * team and by delivery-date filter. The order is: put the text in place, fill the parameters from
 * the order browser, then open, because the open events add the last parameter and set the
 * buttons. The right grid is read by load number, held as text in sequencial_romaneio. The same
 * class serves two windows, told apart by janela_, which changes columns, SQL and some button
 * rules. The order browser must be open, since company, team, region and period come from it.
 */
#include "orders/U_Adiciona_Pedido_Romaneio.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/U_ZELTA.h"
#include "orders/U_Adiciona_Pedido_Romaneio_p.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

using namespace romaneio;

namespace {

// Shown as the pending grid's tooltip.
const QString kSelecione =
    QStringLiteral("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");

// The pending grid's and the load grid's columns.
const ui::ColumnSpec kPendentes[] = {
    {"DBGrid1NUMERO_PEDIDO", "NUMERO_PEDIDO", "Pedido", 60, true},
    {"DBGrid1DATA_EMISSAO", "DATA_EMISSAO", "Emissão", 75, true},
    {"DBGrid1DATA_ENTREGA", "DATA_ENTREGA", "Entrega", 75, true},
    {"DBGrid1VALOR_TOTAL", "VALOR_TOTAL", "Valor", 85, true},
    {"DBGrid1CODIGO_CLIENTE", "CODIGO_CLIENTE", "Código", 55, true},
    {"DBGrid1FANTASIA", "FANTASIA", "Nome Fantasia Cliente", 170, true},
    {"DBGrid1LOCAL_ENTREGA", "LOCAL_ENTREGA", "Local de Entrega", 200, true},
    {"DBGrid1CODIGO_MODALIDADE_FRETE", "CODIGO_MODALIDADE_FRETE", "Frete", 40, true},
    {"DBGrid1CEP", "CEP", "CEP", 70, true},
    {"DBGrid1CIDADE", "CIDADE", "Cidade", 110, true},
    {"DBGrid1UF", "UF", "UF", 30, true},
    {"DBGrid1BAIRRO", "BAIRRO", "Bairro", 100, true},
    {"DBGrid1DESCRICAO_COMPOSICAO", "DESCRICAO_COMPOSICAO", "Tipo Comissão", 90, true},
    {"DBGrid1PREVISAO_EMBARQUE", "DATA_ENTREGA", "Previsão Embarque", 75, true},
    {"DBGrid1PESO_TOTAL_PEDIDO", "PESO_TOTAL_PEDIDO", "Peso Pedido", 85, true},
};
// Differs from kPendentes in three ways: delivery comes before emission, freight is read from
// FRETE, and there is no DESCRICAO_COMPOSICAO column. In all three tables the customer name must
// stay at index 5, because rdgNomeSocialRazaoSocialPropertiesChange finds it by position. Two
// columns read DATA_ENTREGA, so the column name, not the field, tells them apart.
const ui::ColumnSpec kPendentesCarregamento[] = {
    {"DBGrid1NUMERO_PEDIDO", "NUMERO_PEDIDO", "Pedido", 60, true},
    {"DBGrid1DATA_ENTREGA", "DATA_ENTREGA", "Entrega", 75, true},
    {"DBGrid1DATA_EMISSAO", "DATA_EMISSAO", "Emissão", 75, true},
    {"DBGrid1VALOR_TOTAL", "VALOR_TOTAL", "Valor", 85, true},
    {"DBGrid1CODIGO_CLIENTE", "CODIGO_CLIENTE", "Código", 55, true},
    {"DBGrid1FANTASIA", "FANTASIA", "Nome Fantasia Cliente", 170, true},
    {"DBGrid1LOCAL_ENTREGA", "LOCAL_ENTREGA", "Local de Entrega", 200, true},
    {"DBGrid1FRETE", "FRETE", "Frete", 40, true},
    {"DBGrid1CEP", "CEP", "CEP", 70, true},
    {"DBGrid1CIDADE", "CIDADE", "Cidade", 110, true},
    {"DBGrid1UF", "UF", "UF", 30, true},
    {"DBGrid1BAIRRO", "BAIRRO", "Bairro", 100, true},
    {"DBGrid1PREVISAO_EMBARQUE", "DATA_ENTREGA", "Previsão Embarque", 75, true},
    {"DBGrid1PESO_TOTAL_PEDIDO", "PESO_TOTAL_PEDIDO", "Peso Pedido", 85, true},
};
// Used by both windows; the constructor rebinds the freight column to FRETE for the Carregamento
// one. ORDEM_CARREGAMENTO comes first here, yet the customer name still lands at index 5, as in
// the pending tables.
const ui::ColumnSpec kRomaneio[] = {
    {"DBGrid2ORDEM_CARREGAMENTO", "ORDEM_CARREGAMENTO", "Ord.", 35, true},
    {"DBGrid2NUMERO_PEDIDO", "NUMERO_PEDIDO", "Pedido", 60, true},
    {"DBGrid2DATA_EMISSAO", "DATA_EMISSAO", "Emissão", 75, true},
    {"DBGrid2VALOR_TOTAL", "VALOR_TOTAL", "Valor", 85, true},
    {"DBGrid2CODIGO_CLIENTE", "CODIGO_CLIENTE", "Código", 55, true},
    {"DBGrid2FANTASIA", "FANTASIA", "Nome Fantasia Cliente", 170, true},
    {"DBGrid2LOCAL_ENTREGA", "LOCAL_ENTREGA", "Local de Entrega", 200, true},
    {"DBGrid2CODIGO_MODALIDADE_FRETE", "CODIGO_MODALIDADE_FRETE", "Frete", 40, true},
    {"DBGrid2PREVISAO_EMBARQUE", "DATA_ENTREGA", "Previsão Embarque", 75, true},
    {"DBGrid2CIDADE", "CIDADE", "Cidade", 110, true},
    {"DBGrid2UF", "UF", "UF", 30, true},
    {"DBGrid2BAIRRO", "BAIRRO", "Bairro", 100, true},
    {"DBGrid2PESO_TOTAL_PEDIDO", "PESO_TOTAL_PEDIDO", "Peso Pedido", 85, true},
};

// Sets a parameter if the statement has it and does nothing if not. The SQL variants take
// different parameters, so one filling routine can serve them all; the price is that a misspelt
// name passes silently.
void poe(db::Query& q, const char* nome, const QVariant& valor) {
    if (db::Parameter* p = q.findParam(QString::fromLatin1(nome))) p->setValue(valor);
}

} // namespace

// Feeds the ids to the IN-clause list in lots of at most 1000 and runs passo once per lot, so
// passo must add up its results across calls. With 2300 ids it runs three times, for 1000, 1000
// and 300. With no ids passo doesn't run at all.
void PorLotesClausulaIn(const QList<double>& ids, const std::function<void()>& passo) {
    constexpr int kLote = 1000;
    for (int inicio = 0; inicio < ids.size(); inicio += kLote) {
        // Each lot starts by clearing the list, so passo sees just its own ids and not those of
        // the lot before.
        LimpaClausulaIn(0);
        // The upper bound is cut to the list's size for the last lot: with 2300 ids it covers 2000
        // to 2299.
        for (int i = inicio; i < std::min<int>(ids.size(), inicio + kLote); ++i) InsereClausulaIn(0, ids[i]);
        passo();
    }
    // Leaves the list cleared after the last lot. An exception from passo skips this line, but the
    // next run clears again before inserting.
    LimpaClausulaIn(0);
}

// The plain constructor gives the Romaneio window; the Carregamento one has to be asked for
// through the second constructor.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QWidget* owner)
    : TF_AdicionaPedidoRomaneio(owner, Janela::Romaneio) {}

// Builds everything in code: queries, then widgets, then event bindings, so that handlers find
// their widgets in place. The tag_ chosen here is an SQL comment that the update statements
// further down carry, and it differs between the two windows.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QWidget* owner, Janela janela)
    : TF_Single_Form5(owner),
      Q_Pedidos(DataBaseName(), QStringLiteral("Q_Pedidos")),
      DS_Pedidos(QStringLiteral("DS_Pedidos"), &Q_Pedidos),
      Q_PedidosEquipe(DataBaseName(), QStringLiteral("Q_PedidosEquipe")),
      Q_PedidosRegiao(DataBaseName(), QStringLiteral("Q_PedidosRegiao")),
      Q_PedidoEquipeFiltroData(DataBaseName(), QStringLiteral("Q_PedidoEquipeFiltroData")),
      Q_PedidoRegiaoFiltroData(DataBaseName(), QStringLiteral("Q_PedidoRegiaoFiltroData")),
      Q_Pedido_Romaneio(DataBaseName(), QStringLiteral("Q_Pedido_Romaneio")),
      DS_Pedido_Romaneio(QStringLiteral("DS_Pedido_Romaneio"), &Q_Pedido_Romaneio),
      Q_OrdemCarregamento(DataBaseName(), QStringLiteral("Q_OrdemCarregamento")),
      Q_Marchant(DataBaseName(), QStringLiteral("Q_Marchant")),
      Q_Inverte_Ordem(DataBaseName(), QStringLiteral("Q_Inverte_Ordem")),
      Q_VerificaRoteirizacao(DataBaseName(), QStringLiteral("Q_VerificaRoteirizacao")),
      janela_(janela),
      tag_(janela == Janela::Carregamento ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/")) {
    const bool twin = janela == Janela::Carregamento;
    setObjectName(twin ? QStringLiteral("F_AdicionaPedidoRomaneioCarregamento") : QStringLiteral("F_AdicionaPedidoRomaneio"));
    setCaption(twin ? QStringLiteral("-") : QStringLiteral("Adiciona Pedido ao Romaneio"));
    // The two flags are region and delivery-date filter, in that order. These four queries hold
    // text: the handlers copy the one they need into Q_Pedidos, which is the query the grid is
    // tied to.
    Q_PedidosEquipe.sql().setText(SqlPedidosPendentes(janela, {false, false}));
    Q_PedidosRegiao.sql().setText(SqlPedidosPendentes(janela, {true, false}));
    Q_PedidoEquipeFiltroData.sql().setText(SqlPedidosPendentes(janela, {false, true}));
    Q_PedidoRegiaoFiltroData.sql().setText(SqlPedidosPendentes(janela, {true, true}));
    Q_Pedido_Romaneio.sql().setText(SqlPedidoRomaneio(janela));
    Q_OrdemCarregamento.sql().setText(QString::fromUtf8(kSqlOrdemCarregamento));
    Q_Marchant.sql().setText(QString::fromUtf8(kSqlMarchant));
    Q_Inverte_Ordem.sql().setText(QString::fromUtf8(kSqlInverteOrdem));
    Q_VerificaRoteirizacao.sql().setText(QString::fromUtf8(kSqlVerificaRoteirizacao));
    // The events hang on Q_Pedidos itself, so they run at each open whichever variant's text it
    // holds at the time.
    Q_Pedidos.beforeOpen = [this](db::DataSet&) { Q_PedidosBeforeOpen(); };
    Q_Pedidos.afterOpen = [this](db::DataSet&) { Q_PedidosAfterOpen(); };
    Q_Pedido_Romaneio.afterOpen = [this](db::DataSet&) { Q_Pedido_RomaneioAfterOpen(); };
    Q_Pedido_Romaneio.afterScroll = [this](db::DataSet&) { Q_Pedido_RomaneioAfterScroll(); };

    // Top: the clerk's own orders, the customer-name mode and the delivery-date filter.
    auto* topo = new QHBoxLayout;
    chkMeusPedidos = new QCheckBox(QStringLiteral("Visualizar Somente  meus Pedidos"), this);
    chkMeusPedidos->setObjectName(QStringLiteral("chkMeusPedidos"));
    // Hidden in the Carregamento window but still created, because FormShow sets it and
    // Q_PedidosBeforeOpen reads it in both windows.
    chkMeusPedidos->setVisible(!twin);
    topo->addWidget(chkMeusPedidos);
    rdgNomeSocialRazaoSocial = new QGroupBox(QStringLiteral("Identificar clientes por"), this);
    rdgNomeSocialRazaoSocial->setObjectName(QStringLiteral("rdgNomeSocialRazaoSocial"));
    auto* nomes = new QHBoxLayout(rdgNomeSocialRazaoSocial);
    rdgNomeFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), rdgNomeSocialRazaoSocial);
    rdgNomeFantasia->setObjectName(QStringLiteral("rdgNomeFantasia"));
    rdgRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), rdgNomeSocialRazaoSocial);
    rdgRazaoSocial->setObjectName(QStringLiteral("rdgRazaoSocial"));
    // Checked before the toggled signal is connected below, so the name handler doesn't run during
    // construction; FormShow calls it instead.
    rdgNomeFantasia->setChecked(true);
    nomes->addWidget(rdgNomeFantasia);
    nomes->addWidget(rdgRazaoSocial);
    topo->addWidget(rdgNomeSocialRazaoSocial);
    CHK_FiltroData = new QCheckBox(QStringLiteral("Data Entrega"), this);
    CHK_FiltroData->setObjectName(QStringLiteral("CHK_FiltroData"));
    EDT_DataInicial = new ui::DateEdit(QStringLiteral("EDT_DataInicial"), this);
    EDT_DataFinal = new ui::DateEdit(QStringLiteral("EDT_DataFinal"), this);
    B_Filtrar = new ui::SpeedButton(QStringLiteral("B_Filtrar"), QStringLiteral("Filtrar"), this);
    topo->addWidget(CHK_FiltroData);
    topo->addWidget(EDT_DataInicial);
    topo->addWidget(new QLabel(QStringLiteral("a"), this));
    topo->addWidget(EDT_DataFinal);
    topo->addWidget(B_Filtrar);
    topo->addStretch(1);
    ClientLayout()->addLayout(topo);

    // Middle: pending grid, the move buttons, the load grid, the order buttons.
    auto* meio = new QHBoxLayout;
    GroupBox1 = new QGroupBox(QStringLiteral("Pedidos"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g1 = new QVBoxLayout(GroupBox1);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), GroupBox1);
    if (twin)
        DBGrid1->addColumns(kPendentesCarregamento);
    else
        DBGrid1->addColumns(kPendentes);
    DBGrid1->setDataSource(&DS_Pedidos);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->setToolTip(kSelecione);
    g1->addWidget(DBGrid1);
    meio->addWidget(GroupBox1, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addStretch(1);
    b_Adiciona_Todos = new ui::SpeedButton(QStringLiteral("b_Adiciona_Todos"), QStringLiteral(">>"), this);
    b_Adiciona = new ui::SpeedButton(QStringLiteral("b_Adiciona"), QStringLiteral(">"), this);
    b_Remove_Todos = new ui::SpeedButton(QStringLiteral("b_Remove_Todos"), QStringLiteral("<<"), this);
    b_Remove = new ui::SpeedButton(QStringLiteral("b_Remove"), QStringLiteral("<"), this);
    for (ui::SpeedButton* b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove}) botoes->addWidget(b);
    botoes->addStretch(1);
    meio->addLayout(botoes);
    GroupBox2 = new QGroupBox(QStringLiteral("Romaneio"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* g2 = new QVBoxLayout(GroupBox2);
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), GroupBox2);
    DBGrid2->addColumns(kRomaneio);
    if (twin) {
        // Only the field changes. The column keeps its name DBGrid2CODIGO_MODALIDADE_FRETE, so a
        // lookup by column name works in both windows, while a lookup by field needs FRETE here.
        DBGrid2->column(QStringLiteral("DBGrid2CODIGO_MODALIDADE_FRETE"))->setFieldName(QStringLiteral("FRETE"));
    }
    DBGrid2->setDataSource(&DS_Pedido_Romaneio);
    DBGrid2->setReadOnly(true);
    DBGrid2->setMultiSelect(true);
    g2->addWidget(DBGrid2);
    meio->addWidget(GroupBox2, 1);
    auto* ordemBotoes = new QVBoxLayout;
    ordemBotoes->addStretch(1);
    b_Sobe = new ui::SpeedButton(QStringLiteral("b_Sobe"), QStringLiteral("▲"), this, QStringLiteral("Sobe o pedido"));
    b_Desce = new ui::SpeedButton(QStringLiteral("b_Desce"), QStringLiteral("▼"), this, QStringLiteral("Desce o pedido"));
    ordemBotoes->addWidget(b_Sobe);
    ordemBotoes->addWidget(b_Desce);
    ordemBotoes->addStretch(1);
    meio->addLayout(ordemBotoes);
    ClientLayout()->addLayout(meio, 1);

    // Bottom: remarks and the load's totals.
    auto* baixo = new QGridLayout;
    baixo->addWidget(new QLabel(QStringLiteral("Quantidade Pedidos"), this), 0, 0);
    Label4 = new QLabel(QStringLiteral("0"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    baixo->addWidget(Label4, 0, 1);
    baixo->addWidget(new QLabel(QStringLiteral("Peso"), this), 0, 2);
    Label5 = new QLabel(QStringLiteral("0.000"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    baixo->addWidget(Label5, 0, 3);
    baixo->addWidget(new QLabel(QStringLiteral("Observações"), this), 0, 4);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    baixo->addWidget(Edit1, 0, 5);
    baixo->setHorizontalSpacing(10);
    Label4->setMinimumWidth(50);
    Label5->setMinimumWidth(120);
    baixo->setColumnStretch(5, 1);
    ClientLayout()->addLayout(baixo);

    b_enviar = AdicionaBotao(QStringLiteral("b_enviar"), QStringLiteral("&Enviar Expedição"),
                             QStringLiteral("Envia o romaneio para a expedição"));
    b_Romaneio = AdicionaBotao(QStringLiteral("b_Romaneio"), QStringLiteral("Romaneio"),
                               QStringLiteral("Seleciona um dos seus romaneios em aberto"));
    // The tags give the toolbar order used by arrangeByTag: send, load choice, exit. They must be
    // set before that call.
    ui::setTag(b_enviar, 1);
    ui::setTag(b_Romaneio, 2);
    ui::setTag(B_Sair, 3);
    ToolBar1->arrangeByTag();
    // Both start disabled. VerificaRomaneiosAbertos decides on b_Romaneio when the window is
    // shown.
    b_enviar->setEnabled(false);
    b_Romaneio->setEnabled(false);
    // These start values match the ones FechaRomaneio restores when no load is shown; change both
    // places together.
    b_Remove->setEnabled(twin);
    b_Remove_Todos->setEnabled(twin);

    ui::bindClick(b_Adiciona, this, [this](QObject*) { b_AdicionaClick(); });
    ui::bindClick(b_Adiciona_Todos, this, [this](QObject*) { b_Adiciona_TodosClick(); });
    ui::bindClick(b_Remove, this, [this](QObject*) { b_RemoveClick(); });
    ui::bindClick(b_Remove_Todos, this, [this](QObject*) { b_Remove_TodosClick(); });
    ui::bindClick(b_Sobe, this, [this](QObject*) { b_SobeClick(); });
    ui::bindClick(b_Desce, this, [this](QObject*) { b_DesceClick(); });
    ui::bindClick(b_enviar, this, [this](QObject*) { b_EnviarClick(); });
    ui::bindClick(b_Romaneio, this, [this](QObject*) { b_RomaneioClick(); });
    ui::bindClick(B_Filtrar, this, [this](QObject*) { B_FiltrarClick(); });
    // Qt emits clicked for user action and not for setChecked, so FormShow can set this box
    // without reloading the list too early.
    ui::connect(chkMeusPedidos, &QCheckBox::clicked, this, [this] { chkMeusPedidosClick(); });
    ui::connect(CHK_FiltroData, &QCheckBox::clicked, this, [this] { CHK_FiltroDataClick(); });
    // One button is enough: the two radio buttons share a parent and exclude each other, so any
    // switch toggles rdgNomeFantasia as well. Connecting both would run the handler twice.
    ui::connect(rdgNomeFantasia, &QRadioButton::toggled, this, [this] { rdgNomeSocialRazaoSocialPropertiesChange(); });
    DBGrid1->onDblClick = [this](QObject*) { b_AdicionaClick(); };
    DBGrid1->onTitleClick = [this](QObject*, ui::GridColumn* c) { CliqueTitulo(c); };
    // Sorting the load grid by its titles is offered in the Carregamento window only; the other
    // one gets no title handler for DBGrid2.
    if (twin) DBGrid2->onTitleClick = [this](QObject*, ui::GridColumn* c) { OrdenaColuna(DBGrid2, c, ordenacao::CliqueTituloEditor5); };
    onCloseQuery = [this](QObject* s, bool& pode) { FormCloseQuery(s, pode); };
    resize(1280, 700);
    fireCreate();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TF_AdicionaPedidoRomaneio::~TF_AdicionaPedidoRomaneio() = default;

// Turns a closed order browser into a readable error instead of a null pointer. The window belongs
// to others, so fetch the pointer anew for each use and don't store it.
TF_DigitacaoPedido* TF_AdicionaPedidoRomaneio::Navegador() const {
    if (!F_DigitacaoPedido) throw Exception(QStringLiteral("A janela de pedidos não está aberta."));
    return F_DigitacaoPedido.data();
}

// An empty number converts to 0, so callers for whom that matters must test sequencial_romaneio
// first, as TotaisRomaneio does.
double TF_AdicionaPedidoRomaneio::NumeroRomaneio() const { return sequencial_romaneio.toDouble(); }
// Tells that the load query is open, which can be true with no rows; PodeFechar therefore tests
// for emptiness too.
bool TF_AdicionaPedidoRomaneio::RomaneioMostrado() const { return Q_Pedido_Romaneio.active(); }

// --- Show and the lists ------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // Cleared at each show because the choice of region or team below sets just one of the two
    // flags. A flag left over from an earlier show would make AtribuiParametrosPedidos fill the
    // wrong sales group.
    existe_romaneio = FIsRegiao = FIsEquipe = false;
    // Orders handed over by the browser are listed whatever their emission date.
    filtrarData_ = db::Query::scalar(QString::fromUtf8(kSqlFiltrarPorPedido), {}, QVariant(), DataBaseName()).toInt() == 1 ? 0 : 1;
    // The permissions are read once and then reused while the browser's query stays open. No
    // permission row means no restriction.
    TF_DigitacaoPedido* nav = Navegador();
    if (!nav->Q_VerificaPermissao.active()) nav->BuscaPermissaoUsuario();
    // The box is set before the list opens, so a clerk held to his own orders never sees the others'.
    const bool soMeus = !nav->Q_VerificaPermissao.isEmpty() &&
                        nav->Q_VerificaPermissao.fieldByName("VISUALIZA_PEDIDOS_USUARIO").asInteger() == 1;
    chkMeusPedidos->setChecked(soMeus);
    // Someone restricted to his own orders sees the box ticked and can't untick it; the others
    // start with it off and may change it.
    chkMeusPedidos->setEnabled(!soMeus);
    Q_Pedidos.close();
    // "R" selects the region variant and anything else the team variant. The flag set next must
    // agree with this choice, since the parameters and the date filter go by the flags.
    db::Query& variante = vFiltro_digitacao_pedido == u"R" ? Q_PedidosRegiao : Q_PedidosEquipe;
    (vFiltro_digitacao_pedido == u"R" ? FIsRegiao : FIsEquipe) = true;
    // Kept so that CHK_FiltroDataClick can tell whether a filter statement is in place and put
    // this one back.
    FSQLRomaneio = variante.sql().text();
    Q_Pedidos.sql().setText(FSQLRomaneio);
    // Has to follow the new SQL text: poe looks names up in the current statement and skips those
    // it doesn't find.
    AtribuiParametrosPedidos();
    Q_Pedidos.open();
    VerificaRomaneiosAbertos();
    EDT_DataInicial->setEnabled(CHK_FiltroData->isChecked());
    EDT_DataFinal->setEnabled(CHK_FiltroData->isChecked());
    B_Filtrar->setEnabled(CHK_FiltroData->isChecked());
    rdgNomeSocialRazaoSocialPropertiesChange();
}

// Fills what the pending statements share. Two things are left to others:
// VISUALIZA_PEDIDOS_USUARIO is set when the query opens, and the delivery-date limits are set by
// B_FiltrarClick.
void TF_AdicionaPedidoRomaneio::AtribuiParametrosPedidos() {
    TF_DigitacaoPedido* nav = Navegador();
    if (FIsEquipe) poe(Q_Pedidos, "CODIGO_EQUIPE_VENDA", nav->EqpVenda().trimmed());
    if (FIsRegiao) poe(Q_Pedidos, "SEQUENCIAL_REGIAO_VENDA", nav->RegVenda().toInt());
    poe(Q_Pedidos, "CODIGO_EMPRESA", nav->EmpresaSelecionada());
    // The browse period the browser's list was read with.
    const auto periodo = [nav](const char* nome, const QDate& padrao) -> QVariant {
        // A value bound in the browser's query wins over its date field, so the list matches what
        // the browser has read, even if the date was edited since. If the parameter is missing,
        // unbound or null, the date field is used at midnight.
        db::Parameter* p = nav->MainTable.findParam(QString::fromLatin1(nome));
        return p && p->bound() && !p->value().isNull() ? p->value() : QVariant(QDateTime(padrao, QTime()));
    };
    poe(Q_Pedidos, "DATA", periodo("DATA", nav->Data->date()));
    poe(Q_Pedidos, "DATA_FINAL", periodo("DATA_FINAL", nav->DataFinal->date()));
    // 0 lifts the emission-date limit and 1 keeps it; FormShow sets it to 0 when the query there
    // returns 1.
    poe(Q_Pedidos, "FILTRAR_DATA", filtrarData_);
}

// Read at the moment of opening, so each reload follows the current state of the box without its
// callers having to pass it.
void TF_AdicionaPedidoRomaneio::Q_PedidosBeforeOpen() {
    poe(Q_Pedidos, "VISUALIZA_PEDIDOS_USUARIO", chkMeusPedidos->isChecked() ? 1 : 0);
}

void TF_AdicionaPedidoRomaneio::Q_PedidosAfterOpen() {
    // The columns are looked up by field and may be absent, hence the null tests. The kinds give
    // the totals money and weight formatting.
    if (ui::GridColumn* c = DBGrid1->columnByField(QStringLiteral("VALOR_TOTAL"))) c->setValueKind(ui::ValueKind::Money);
    if (ui::GridColumn* c = DBGrid1->columnByField(QStringLiteral("PESO_TOTAL_PEDIDO")))
        c->setValueKind(ui::ValueKind::Weight);
    // Adding needs at least one pending order and a load not locked by routing; both conditions
    // are tested again at each reload.
    b_Adiciona->setEnabled(!Q_Pedidos.isEmpty() && !travadoRoteirizacao_);
    b_Adiciona_Todos->setEnabled(!Q_Pedidos.isEmpty() && !travadoRoteirizacao_);
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterOpen() {
    if (ui::GridColumn* c = DBGrid2->columnByField(QStringLiteral("VALOR_TOTAL"))) c->setValueKind(ui::ValueKind::Money);
    if (ui::GridColumn* c = DBGrid2->columnByField(QStringLiteral("PESO_TOTAL_PEDIDO")))
        c->setValueKind(ui::ValueKind::Weight);
    b_Remove->setEnabled(!Q_Pedido_Romaneio.isEmpty());
    b_Remove_Todos->setEnabled(!Q_Pedido_Romaneio.isEmpty());
    // In the Carregamento window the exit button stays off while the load holds orders. It comes
    // back when the load is reopened empty or when FechaRomaneio runs.
    if (janela_ == Janela::Carregamento) B_Sair->setEnabled(Q_Pedido_Romaneio.isEmpty());
}

// Adapts the buttons to the current row. With an empty or locked load it returns early and leaves
// them as they were.
void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll() {
    if (Q_Pedido_Romaneio.isEmpty() || travadoRoteirizacao_) return;
    // An order with a shipped quantity above zero can't be taken out. The test looks at the
    // current row, but it also switches the remove-all button.
    const bool semLotes = Q_Pedido_Romaneio.fieldByName("QDTE_EXPEDIDO").asFloat() <= 0;
    b_Remove->setEnabled(semLotes);
    b_Remove_Todos->setEnabled(semLotes);
    const int atual = Q_Pedido_Romaneio.fieldByName("ORDEM_CARREGAMENTO").asInteger();
    // Position 1 can't move up, and the highest position can't move down. In a load of 4, row 1
    // enables only down, row 2 both and row 4 only up.
    b_Sobe->setEnabled(atual != 1);
    // The highest position is asked of the database on each scroll, so moving through the grid
    // costs one query per row.
    const QVariant maior = db::Query::scalar(QString::fromUtf8(kSqlMaiorOrdem),
                                             {{QStringLiteral("romaneio"), Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").value()}},
                                             QVariant(), DataBaseName());
    b_Desce->setEnabled(atual != maior.toInt());
}

// A valid result counts as at least one open load. The button is hidden as well as disabled when
// there is none.
void TF_AdicionaPedidoRomaneio::VerificaRomaneiosAbertos() {
    const bool tem = db::Query::scalar(QString::fromUtf8(kSqlRomaneiosAbertos), {}, QVariant(), DataBaseName()).isValid();
    b_Romaneio->setEnabled(tem);
    b_Romaneio->setVisible(tem);
}

// The tick itself isn't passed on here: Q_PedidosBeforeOpen picks it up when the list is opened
// again.
void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick() {
    Q_Pedidos.close();
    Q_Pedidos.sql().setText((vFiltro_digitacao_pedido == u"R" ? Q_PedidosRegiao : Q_PedidosEquipe).sql().text());
    AtribuiParametrosPedidos();
    Q_Pedidos.open();
    VerificaRomaneiosAbertos();
}

void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialPropertiesChange() {
    const bool fantasia = rdgNomeFantasia->isChecked();
    for (ui::DataGrid* g : {DBGrid1, DBGrid2}) {
        // Position 5 is the customer name in all column tables. value() gives null for a shorter
        // list, which the next line skips. Only the binding and the title change, so no query
        // runs, and both fields must be in the result.
        ui::GridColumn* c = g->columns().value(5);
        if (!c) continue;
        c->setFieldName(fantasia ? QStringLiteral("FANTASIA") : QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
        c->setCaption(fantasia ? QStringLiteral("Nome Fantasia") : QStringLiteral("Razão Social"));
    }
}

void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick() {
    const bool ligado = CHK_FiltroData->isChecked();
    // Today's date is taken from the server, so a wrong workstation clock doesn't affect the
    // proposed period.
    const QDate hoje = DataHoraServidor().date();
    EDT_DataInicial->setDate(hoje);
    EDT_DataFinal->setDate(hoje);
    EDT_DataInicial->setEnabled(ligado);
    EDT_DataFinal->setEnabled(ligado);
    B_Filtrar->setEnabled(ligado);
    if (ligado) return;
    EDT_DataInicial->clearDate();
    EDT_DataFinal->clearDate();
    // Switching the filter off brings back the list as it was shown.
    if (Q_Pedidos.sql().text() != FSQLRomaneio) {
        // Reached only if the current statement differs from the one FormShow kept, so ticking and
        // unticking the box without filtering costs no query.
        Q_Pedidos.close();
        Q_Pedidos.sql().setText(FSQLRomaneio);
        AtribuiParametrosPedidos();
        Q_Pedidos.open();
    }
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick() {
    if (!CHK_FiltroData->isChecked()) return;
    // Both dates are required and the end may not lie before the start; the same day in both is
    // accepted. Abort then leaves the handler before the list is touched.
    if (EDT_DataInicial->isEmpty() || EDT_DataFinal->isEmpty() || EDT_DataFinal->date() < EDT_DataInicial->date()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe um período de entrega válido!"), ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    Q_Pedidos.disableControls();
    // The guard turns the grid's updates back on even if filling the parameters or opening the
    // query throws; without it the grid would stay frozen.
    const auto reativa = qScopeGuard([this] { Q_Pedidos.enableControls(); });
    Q_Pedidos.close();
    Q_Pedidos.sql().setText((FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData).sql().text());
    // Fills the shared parameters first; the two period limits exist only in the filter variants
    // and are added here.
    AtribuiParametrosPedidos();
    poe(Q_Pedidos, "DATA_INICIAL_FILTRO", QDateTime(EDT_DataInicial->date(), QTime()));
    poe(Q_Pedidos, "DATA_FINAL_FILTRO", QDateTime(EDT_DataFinal->date(), QTime()));
    Q_Pedidos.open();
}

void TF_AdicionaPedidoRomaneio::CliqueTitulo(ui::GridColumn* coluna) {
    // The busy cursor lasts until this object goes out of scope, so also when sorting throws.
    ui::BusyCursor espera;
    OrdenaColuna(DBGrid1, coluna, ordenacao::CliqueTituloEditor5);
}

// With no load open, or an empty one, the window closes without asking. Otherwise the load isn't
// left half done: Yes sends it, and any other answer takes all its orders out again.
bool TF_AdicionaPedidoRomaneio::PodeFechar() {
    if (!RomaneioMostrado() || Q_Pedido_Romaneio.isEmpty()) return true;
    const int resposta = ui::Dialogs::messageDlg(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"),
                                                 ui::mtConfirmation, ui::mbYesNo);
    try {
        if (resposta == ui::mrYes)
            b_EnviarClick();
        else
            b_Remove_TodosClick();
    } catch (const Abort&) {
        // Abort from sending or removing means the step was given up, so the window stays open.
        // Other exceptions pass through to the caller.
        return false;
    }
    return true;
}

void TF_AdicionaPedidoRomaneio::FormCloseQuery(QObject*, bool& canClose) {
    // PodeFechar shows a dialog and runs actions, which could ask to close again. A nested call
    // returns here without a second question and leaves canClose as it came in.
    if (fechando_) return;
    fechando_ = true;
    // Resets the mark on every way out; if an exception left it set, later close requests would
    // skip the question.
    const auto fim = qScopeGuard([this] { fechando_ = false; });
    canClose = PodeFechar();
}

// --- Load state -------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::AbreRomaneio() {
    // Closed first so that the open runs with the current load number and company. The after-open
    // event then sets the remove buttons.
    Q_Pedido_Romaneio.close();
    Q_Pedido_Romaneio.open({{QStringLiteral("CODIGO_EMPRESA"), Navegador()->EmpresaSelecionada()},
                            {QStringLiteral("ROMANEIO"), NumeroRomaneio()}});
    GroupBox2->setTitle(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    // The count is a field of the rows themselves, so with no rows there is nothing to read and 0
    // is shown instead.
    Label4->setText(Q_Pedido_Romaneio.isEmpty() ? QStringLiteral("0")
                                                : Q_Pedido_Romaneio.fieldByName("QUANTIDADE_REGISTROS").asString());
}

// Reads both grids again, since moving an order changes both lists. The SQL text of Q_Pedidos
// stays as it is, so the variant in use is kept.
void TF_AdicionaPedidoRomaneio::ReabreListas() {
    Q_Pedidos.close();
    AtribuiParametrosPedidos();
    Q_Pedidos.open();
    AbreRomaneio();
}

void TF_AdicionaPedidoRomaneio::FechaRomaneio() {
    // The lock belongs to the load being left, so it is lifted here; otherwise the add buttons
    // would stay off at the next reload of the pending list.
    travadoRoteirizacao_ = false;
    Q_Pedido_Romaneio.close();
    Label4->setText(QStringLiteral("0"));
    Label5->setText(QStringLiteral("0.000"));
    GroupBox2->setTitle(QStringLiteral("Romaneio"));
    B_Sair->setEnabled(true);
    b_enviar->setEnabled(false);
    b_Remove->setEnabled(janela_ == Janela::Carregamento);
    b_Remove_Todos->setEnabled(janela_ == Janela::Carregamento);
}

// Rereads the load and returns to the same order. The key has to be taken before AbreRomaneio
// closes the query, and the order is found by key because its row may have moved.
void TF_AdicionaPedidoRomaneio::ReposicionaRegistro() {
    const QVariant atual =
        Q_Pedido_Romaneio.isEmpty() ? QVariant() : Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").value();
    AbreRomaneio();
    if (atual.isValid()) Q_Pedido_Romaneio.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
}

void TF_AdicionaPedidoRomaneio::TotaisRomaneio() {
    if (sequencial_romaneio.isEmpty()) return;
    // The weight is summed by the database and not from the grid's rows. A null sum, as for a load
    // without orders, is shown as 0.
    const QVariant peso = db::Query::scalar(SqlPesoRomaneio(janela_), {{QStringLiteral("ROMANEIO"), NumeroRomaneio()}},
                                            QVariant(), DataBaseName());
    Label5->setText(ui::valueText(ui::ValueKind::Weight, core::Decimal::fromVariant(peso.isNull() ? QVariant(0) : peso)) +
                    QStringLiteral(" KG"));
}

void TF_AdicionaPedidoRomaneio::RenumeraRomaneio() {
    // Reopened first so that POSICAO reflects the rows as they are now, for instance after an
    // order was taken out.
    AbreRomaneio();
    for (int i = 0; i < Q_Pedido_Romaneio.rowCount(); ++i) {
        // Both values are copied out of the row before the update runs. A row with POSICAO 3 whose
        // stored order is 4 is written back as 3.
        const auto [pedido, posicao] = Q_Pedido_Romaneio.atRow(i, [this] {
            return std::pair{Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").value(),
                             Q_Pedido_Romaneio.fieldByName("POSICAO").value()};
        });
        Executa(QStringLiteral("update %1 zelta_ven.pedido set ordem_carregamento = :ordem\nwhere sequencial_pedido = :pedido").arg(tag_),
                {{"ordem", posicao}, {"pedido", pedido}});
    }
    // The updates go straight to the table, so the grid shows the new numbers only after this
    // second read.
    AbreRomaneio();
}

// Writes the position of one order without looking at the others, so swapping two neighbours takes
// two calls, one for each. The grid isn't refreshed here; the change appears once the load is read
// again.
void TF_AdicionaPedidoRomaneio::GravaOrdemCarregamento(double pedido, int ordemCarregamento) {
    Executa(QStringLiteral("update %1 zelta_ven.pedido set ordem_carregamento = :ordem_carregamento\n"
                           "where sequencial_pedido = :sequencial_pedido ")
                .arg(tag_),
            {{"ordem_carregamento", ordemCarregamento}, {"sequencial_pedido", pedido}});
}

} // namespace zelta
