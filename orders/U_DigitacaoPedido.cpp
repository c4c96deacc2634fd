#include "orders/U_DigitacaoPedido.h"
#include "frame/FiltroEmpresaPeriodo.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ConsultaCadastroSefaz.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedido_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <optional>

namespace zelta {

// The browser currently in charge. RefaturaBoletim and EditaPedido replace it while theirs is
// running and then put the former one back; as a QPointer it reads null once the window is
// destroyed.
QPointer<TF_DigitacaoPedido> F_DigitacaoPedido;

namespace {

using namespace pedidos;

// Set by visualizaPedido: the order-entry window opens read-only, as in consultation.
bool g_somenteVisualizacao = false;

// The panel starts hidden; ComboCampoCloseUp shows the one that fits the chosen search field. The
// button's click is tied to the panel, so the callback ends with it.
QFrame* painelPesquisa(const QString& nome, QWidget* pai, const std::function<void()>& clique) {
    auto* painel = new QFrame(pai);
    painel->setObjectName(nome);
    auto* layout = new QHBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* botao = new ui::SpeedButton(nome + QStringLiteral("Botao"), QStringLiteral("..."), painel);
    ui::connect(botao, &QToolButton::clicked, painel, [clique] { clique(); });
    layout->addWidget(botao);
    painel->hide();
    return painel;
}

// Boxes start ticked, which is the state they keep when FormShow finds no usable preference to
// load into them.
QCheckBox* caixa(const char* nome, const char* legenda, QWidget* pai) {
    auto* c = new QCheckBox(QString::fromUtf8(legenda), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    return c;
}

} // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(QWidget* owner)
    : TF_EntryGrid5(owner),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_VerificaPermissao(DataBaseName(), QStringLiteral("Q_VerificaPermissao")),
      Q_Funcionario(DataBaseName(), QStringLiteral("Q_Funcionario")),
      Q_Observacoes(DataBaseName(), QStringLiteral("Q_Observacoes")),
      DS_Observacoes(QStringLiteral("DS_Observacoes"), &Q_Observacoes),
      Q_EspecieCobranca(DataBaseName(), QStringLiteral("Q_EspecieCobranca")),
      Q_AcordoComercial(DataBaseName(), QStringLiteral("Q_AcordoComercial")),
      Q_ItemPedido(DataBaseName(), QStringLiteral("Q_ItemPedido")),
      DS_ItemPedido(QStringLiteral("DS_ItemPedido"), &Q_ItemPedido) {
    setObjectName(QStringLiteral("F_DigitacaoPedido"));
    setCaption(QStringLiteral("Digitação Pedido Venda"));

    // With cached updates a posted row stays in memory until it is applied, and UPD_MainTable then
    // supplies the statement for a changed, new or deleted row.
    MainTable.sql().setText(SqlMainTable());
    MainTable.setCachedUpdates(true);
    UPD_MainTable.modifySQL().setText(QString::fromUtf8(kUpdModify));
    UPD_MainTable.insertSQL().setText(QString::fromUtf8(kUpdInsert));
    UPD_MainTable.deleteSQL().setText(QString::fromUtf8(kUpdDelete));
    MainTable.setUpdateObject(&UPD_MainTable);
    MainTable.beforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
    MainTable.onNewRecord = [this](db::DataSet& ds) { MainTableNewRecord(ds); };
    MainTable.afterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.beforeEdit = [this](db::DataSet& ds) { MainTableBeforeEdit(ds); };
    MainTable.beforeDelete = [this](db::DataSet& ds) { MainTableBeforeDelete(ds); };
    MainTable.afterCancel = [this](db::DataSet& ds) { MainTableAfterCancel(ds); };
    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresa));
    Q_Empresa.afterOpen = [this](db::DataSet& ds) { Q_EmpresaAfterOpen(ds); };
    // Keeps the simplified shipping flag in step with the company row in use; Q_EmpresaAfterOpen
    // does the same for the row the query opens on. Without a company the flag is 0.
    Q_Empresa.afterScroll = [this](db::DataSet&) {
        ProcessoSimplificadoExpedicaoManual =
            Q_Empresa.isEmpty() ? 0 : Q_Empresa.fieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").asInteger();
    };
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    Q_VerificaPermissao.sql().setText(QString::fromUtf8(kSqlVerificaPermissao));
    Q_Funcionario.sql().setText(QString::fromUtf8(kSqlFuncionario));
    Q_Observacoes.sql().setText(QString::fromUtf8(kSqlObservacoes));
    Q_Observacoes.setCachedUpdates(true);
    UPD_Observacoes.modifySQL().setText(QString::fromUtf8(kUpdObservacoes));
    Q_Observacoes.setUpdateObject(&UPD_Observacoes);
    // A posted observation is written at once: applyUpdates sends the change, and commitUpdates
    // then drops it from the cache. In the opposite order there would be nothing left to send.
    Q_Observacoes.afterPost = [this](db::DataSet&) { Q_Observacoes.applyUpdates(); Q_Observacoes.commitUpdates(); };
    Q_AcordoComercial.sql().setText(QString::fromUtf8(kSqlAcordoComercial));
    // A region of 0 lifts the restriction and lists the entries of every region.
    Q_EspecieCobranca.sql().setText(QStringLiteral(
        "SELECT /*PRG# 0263*/ ID_ESPECIE_COBRANCA FROM ZELTA_FIN.REGIAO_ESPECIE_COBRANCA "
        " WHERE (SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA OR :SEQUENCIAL_REGIAO_VENDA = 0)"));

    // Search panel.
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel_Pesquisa"));
    auto* grade = new QGridLayout(painel);
    ComboEmpresa = ComboEmpresas(QStringLiteral("ComboEmpresa"), DS_Empresa, painel, 280);
    ComboEmpresa->onCloseUp = [this](QObject*) { ComboEmpresaCloseUp(); };
    ComboCampo = new QComboBox(painel);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    // The handlers compare the chosen text literally, for example with "Cliente", "Equipe de
    // Venda", "Região de Venda" and "Número Pedido", so a label changed in the list must be
    // changed in those tests as well.
    ComboCampo->addItems(kCamposPesquisa);
    ComboOperador = new QComboBox(painel);
    ComboOperador->setObjectName(QStringLiteral("ComboOperador"));
    ComboOperador->addItems(kOperadoresPesquisa);
    ComboOperador->setCurrentText(QStringLiteral("="));
    Word_Search = new QLineEdit(painel);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    lbCliente = new QLabel(painel);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    lbEquipeVendas = new QLabel(painel);
    lbEquipeVendas->setObjectName(QStringLiteral("lbEquipeVendas"));
    lbRegiaoVenda = new QLabel(painel);
    lbRegiaoVenda->setObjectName(QStringLiteral("lbRegiaoVenda"));
    pnPesqCliente = painelPesquisa(QStringLiteral("pnPesqCliente"), painel, [this] { pnPesqClienteClick(); });
    pnPesqEquipeVendas = painelPesquisa(QStringLiteral("pnPesqEquipeVendas"), painel, [this] { pnPesqEquipeVendasClick(); });
    pnPesqRegiaoVenda = painelPesquisa(QStringLiteral("pnPesqRegiaoVenda"), painel, [this] { pnPesqRegiaoVendaClick(); });
    ComboTipoData = new QComboBox(painel);
    ComboTipoData->setObjectName(QStringLiteral("ComboTipoData"));
    // The position is what the search sends as TIPO_DATA: 0, "Emitidos", filters on DATA_EMISSAO,
    // and 1, "Faturados", on DATA_FATURAMENTO. Reordering the items would swap the meaning of the
    // dates.
    ComboTipoData->addItems({QStringLiteral("Emitidos"), QStringLiteral("Faturados")});
    ComboPeriodo = new QComboBox(painel);
    ComboPeriodo->setObjectName(QStringLiteral("ComboPeriodo"));
    ComboPeriodo->addItems(kPeriodos);
    pnData = new QFrame(painel);
    pnData->setObjectName(QStringLiteral("pnData"));
    auto* datas = new QHBoxLayout(pnData);
    datas->setContentsMargins(0, 0, 0, 0);
    Data = new ui::DateEdit(QStringLiteral("Data"), pnData);
    DataFinal = new ui::DateEdit(QStringLiteral("DataFinal"), pnData);
    datas->addWidget(Data);
    datas->addWidget(new QLabel(QStringLiteral("a"), pnData));
    datas->addWidget(DataFinal);
    pnData->hide();
    pnSomenteAguardando = new QFrame(painel);
    pnSomenteAguardando->setObjectName(QStringLiteral("pnSomenteAguardando"));
    auto* aguardando = new QHBoxLayout(pnSomenteAguardando);
    aguardando->setContentsMargins(0, 0, 0, 0);
    cb_somente_aguardando_liberacao =
        new QCheckBox(QStringLiteral("Somente Pedidos aguardando li&beração de preço"), pnSomenteAguardando);
    cb_somente_aguardando_liberacao->setObjectName(QStringLiteral("cb_somente_aguardando_liberacao"));
    aguardando->addWidget(cb_somente_aguardando_liberacao);

    gbSituacoes = new QGroupBox(QStringLiteral("Situações"), painel);
    gbSituacoes->setObjectName(QStringLiteral("gbSituacoes"));
    auto* situacoes = new QGridLayout(gbSituacoes);
    cbIncompletos = caixa("cbIncompletos", " Incompletos", gbSituacoes);
    cbPendentes = caixa("cbPendentes", " Pendentes", gbSituacoes);
    cbAprovados = caixa("cbAprovados", " Aprovados", gbSituacoes);
    cbEmExpedicao = caixa("cbEmExpedicao", " Em Expedição", gbSituacoes);
    cbFaturados = caixa("cbFaturados", " Faturados", gbSituacoes);
    cbCancelados = caixa("cbCancelados", " Cancelados", gbSituacoes);
    cbReprovados = caixa("cbReprovados", " Reprovados", gbSituacoes);
    cbExpedidos = caixa("cbExpedidos", " Expedidos", gbSituacoes);
    cbSituacoes = caixa("cbSituacoes", " &Todas Situações ", gbSituacoes);
    // Fills three rows column by column: box 0 goes to row 0, column 0, box 3 to row 0, column 1,
    // and the last, box 7, to row 1, column 2. That leaves row 2, column 2 free for the box that
    // ticks them all.
    int n = 0;
    for (QCheckBox* c : caixasSituacao()) {
        situacoes->addWidget(c, n % 3, n / 3);
        ++n;
        ui::connect(c, &QCheckBox::clicked, this, [this, c] { cbSituacaoClick(c); });
    }
    situacoes->addWidget(cbSituacoes, 2, 2);
    ui::connect(cbSituacoes, &QCheckBox::clicked, this, [this] { cbSituacoesClick(); });

    grade->addWidget(new QLabel(QStringLiteral("Empresa"), painel), 0, 0);
    grade->addWidget(ComboEmpresa, 1, 0, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Pesquisar por"), painel), 2, 0);
    grade->addWidget(ComboCampo, 3, 0);
    grade->addWidget(ComboOperador, 3, 1);
    grade->addWidget(Word_Search, 3, 2);
    // The three lookup panels share one cell; this works because ComboCampoCloseUp leaves at most
    // one of them visible.
    grade->addWidget(pnPesqCliente, 3, 3);
    grade->addWidget(pnPesqEquipeVendas, 3, 3);
    grade->addWidget(pnPesqRegiaoVenda, 3, 3);
    auto* nomes = new QHBoxLayout;
    nomes->addWidget(lbCliente);
    nomes->addWidget(lbEquipeVendas);
    nomes->addWidget(lbRegiaoVenda);
    grade->addLayout(nomes, 4, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Período"), painel), 0, 4);
    grade->addWidget(ComboTipoData, 1, 4);
    grade->addWidget(ComboPeriodo, 1, 5);
    grade->addWidget(pnData, 3, 4, 1, 2);
    grade->addWidget(pnSomenteAguardando, 4, 4, 1, 2);
    grade->addWidget(gbSituacoes, 0, 6, 5, 1);
    grade->setColumnStretch(7, 1);
    ClientLayout()->addWidget(painel);
    // Re-billing a bulletin, the browser says which one above its list.
    lblRefaturamento = new QLabel(this);
    lblRefaturamento->setObjectName(QStringLiteral("lblRefaturamento"));
    lblRefaturamento->setContentsMargins(6, 4, 6, 4);
    lblRefaturamento->setStyleSheet(QStringLiteral("QLabel { background: #fff4cc; color: #5c3d00; font-weight: bold; }"));
    lblRefaturamento->hide();
    ClientLayout()->addWidget(lblRefaturamento);

    MontaGrade();

    B_Cancela = AdicionaBotao(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QStringLiteral("Cancela o pedido"));
    B_MoverPedido = AdicionaBotao(QStringLiteral("B_MoverPedido"), QStringLiteral("&Mover"),
                                  QStringLiteral("Mover o pedido para outra Empresa"));
    B_Estoque = AdicionaBotao(QStringLiteral("B_Estoque"), QStringLiteral("Est&oque"),
                              QStringLiteral("Saldo de estoque para venda"));
    B_Carregamento = AdicionaBotao(QStringLiteral("B_Carregamento"), QStringLiteral("&Gerar Romaneio"),
                                   QStringLiteral("Gerar Romaneio"));
    cxButton1 = AdicionaBotao(QStringLiteral("cxButton1"), QStringLiteral("Salvar Filtros"),
                              QStringLiteral("Salva as situações marcadas como padrão"));
    cxButton1->hide();
    b_SelecionarTodos = AdicionaBotao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"),
                                      QStringLiteral("Marca todos os pedidos para impressão"));
    b_DesmarcarTodos = AdicionaBotao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                                     QStringLiteral("Desmarca todos os pedidos"));
    b_InverterSelecao = AdicionaBotao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"),
                                      QStringLiteral("Inverte a marcação dos pedidos"));
    b_Expandir = AdicionaBotao(QStringLiteral("b_Expandir"), QStringLiteral("Expandir Ítens"),
                               QStringLiteral("Mostra os itens de todos os pedidos"));
    b_Retrair = AdicionaBotao(QStringLiteral("b_Retrair"), QStringLiteral("Retrair Ítens"),
                              QStringLiteral("Esconde os itens dos pedidos"));
    btnExportaExcel = AdicionaBotao(QStringLiteral("btnExportaExcel"), QStringLiteral("Exportar para Excel"),
                                    QStringLiteral("Exporta a lista para uma planilha"));
    Estoque1 = PopupMenu1->addItem(QStringLiteral("Estoque1"), QStringLiteral("Estoque"));
    // Each button is tagged with its present position and the exit button with 1000, so arranging
    // by tag keeps the order in which they were added and moves the exit to the end.
    int ordem = 0;
    for (QWidget* w : ToolBar1->widgets()) ui::setTag(w, w == B_Sair ? 1000 : ordem++);
    ToolBar1->arrangeByTag();
    ui::bindClick(B_Novo, this, &TF_DigitacaoPedido::B_NovoClick);
    ui::bindClick(B_Cancela, this, [this](QObject*) { B_CancelaClick(); });
    ui::bindClick(B_MoverPedido, this, [this](QObject*) { B_MoverPedidoClick(); });
    ui::bindClick(B_Estoque, this, [this](QObject*) { B_EstoqueClick(); });
    ui::bindClick(B_Carregamento, this, [this](QObject*) { B_CarregamentoClick(); });
    ui::bindClick(cxButton1, this, [this](QObject*) { cxButton1Click(); });
    ui::bindClick(B_Print, this, &TF_DigitacaoPedido::B_PrintClick);
    ui::bindClick(b_SelecionarTodos, this, [this](QObject*) { MarcaTodos(1); });
    ui::bindClick(b_DesmarcarTodos, this, [this](QObject*) { MarcaTodos(0); });
    ui::bindClick(b_InverterSelecao, this, [this](QObject*) { InverteSelecao(); });
    ui::bindClick(b_Expandir, this, [this](QObject*) { grd_Pedido->expandAll(); });
    ui::bindClick(b_Retrair, this, [this](QObject*) { grd_Pedido->collapseAll(); });
    ui::bindClick(btnExportaExcel, this, [this](QObject*) { btnExportaExcelClick(); });
    ui::bindMenuClick(Estoque1, this, [this](QObject*) { B_EstoqueClick(); });
    ui::bindMenuClick(Altera1, this, &TF_DigitacaoPedido::Altera1Click);
    // Orders are deleted by cancelling them, never from this list.
    B_Exclui->hide();
    Exclui1->setVisible(false);

    // `activated` and `textEdited` fire on the clerk's own actions and not on changes made by
    // code. Handlers can therefore set the combos and the search text without starting each other,
    // but must call the follow-up themselves when they want it.
    ui::connect(ComboCampo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ComboCampoCloseUp(); });
    ui::connect(ComboPeriodo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ComboPeriodoCloseUp(); });
    ui::connect(Word_Search, &QLineEdit::textEdited, this, [this](const QString&) { Word_SearchChange(); });
    ui::connect(cb_somente_aguardando_liberacao, &QCheckBox::clicked, this, [this] { B_LocalizaClick(this); });
    ui::bindEnter(Word_Search, this, [this](QObject*) { Word_SearchEnter(); });
    ui::bindExit(Word_Search, this, [this](QObject*) { Word_SearchExit(); });
    ui::bindKeyDown(Word_Search, this, [this](QObject*, int& key, Qt::KeyboardModifiers) { Word_SearchKeyDown(key); });

    resize(1200, 650);
    fireCreate();

    // Creation (also when billing creates the browser without showing it).
    SqlItemPedido.clear();
    // The order matters: the combo lists the companies of the open query, the current company is
    // chosen from that list, and the parameters further down are read for the company chosen.
    Q_Empresa.open();
    ComboEmpresa->reloadList();
    ComboEmpresa->setKeyValue(EmpresaAtual());
    // Taken before any search has replaced a marker; later searches restore the list's statement
    // from this copy.
    MainTableOriginal = MainTable.sql().text();
    F_SEFAZ = CriaConsultaSefaz(this);
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    // The first test covers a user without a permission row, for whom there is no CANCELAR_PEDIDO
    // to read; the button then stays off.
    B_Cancela->setEnabled(Q_VerificaPermissao.firstValue().isValid() &&
                          Q_VerificaPermissao.fieldByName("CANCELAR_PEDIDO").asInteger() == 1);
    Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    // A company without parameters gets an empty filter.
    vFiltro_digitacao_pedido =
        Q_Parametros.isEmpty() ? QString() : Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString();
    // A setting that is absent or not a number converts to 0, which hides the load button. When
    // shown, the button still starts disabled.
    vGerarRomaneioPedido = LeConfiguracao(QStringLiteral("GERAR_ROMANEIO_PEDIDO")).toInt();
    B_Carregamento->setVisible(vGerarRomaneioPedido != 0);
    B_Carregamento->setEnabled(false);
}

TF_DigitacaoPedido::~TF_DigitacaoPedido() = default;

// The order is part of the contract: B_LocalizaClick passes only the ticks to FiltroSituacoes, by
// position. The box that ticks all is left out, since it stands for no situation of its own.
QList<QCheckBox*> TF_DigitacaoPedido::caixasSituacao() const {
    // In the order the situation filter lists their words.
    return {cbIncompletos, cbPendentes, cbExpedidos, cbEmExpedicao, cbAprovados, cbCancelados, cbFaturados, cbReprovados};
}

// Gives 0 when no company is chosen, so callers always have a number to bind.
double TF_DigitacaoPedido::EmpresaSelecionada() const {
    const QVariant chave = ComboEmpresa->keyValue();
    return chave.isValid() && !chave.isNull() ? chave.toDouble() : 0;
}

QString TF_DigitacaoPedido::EqpVenda() const {
    return ComboCampo->currentText() == u"Equipe de Venda" ? Word_Search->text().trimmed() : QStringLiteral("0");
}

// "0" stands for all regions: it is returned when another field is being searched and also when
// the box is blank. Word_SearchExit therefore checks for a blank box separately.
QString TF_DigitacaoPedido::RegVenda() const {
    const QString W = Word_Search->text().trimmed();
    return ComboCampo->currentText() == u"Região de Venda" && !W.isEmpty() ? W : QStringLiteral("0");
}

// Opened anew at each use, so that a right granted or withdrawn while the browser is open counts
// from the next search or alteration on.
void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao.open({{QStringLiteral("USUARIO"), UsuarioAtual()}});
}

// The switch is shared by the whole program and stays as set until someone sets it again, so a
// caller that turns it on has to turn it off.
void TF_DigitacaoPedido::visualizaPedido(bool ligado) { g_somenteVisualizacao = ligado; }
bool TF_DigitacaoPedido::somenteVisualizacao() { return g_somenteVisualizacao; }

// Prepares each showing of the window. The defaults hook has to be in place before the base's
// FormShow, which opens the list; settings, employee rights and the saved situation boxes are read
// after it. A browser that is never shown, as in EditaPedido, gets none of this and must set its
// own mode and parameters.
void TF_DigitacaoPedido::FormShow(QObject* sender) {
    SqlItemPedido.clear();
    // A caller that re-bills a bulletin shows the browser in that mode; otherwise it types orders.
    origem = origemAoMostrar.isEmpty() ? QStringLiteral("CA") : origemAoMostrar;
    // Today comes from the server, so a station with a wrong clock still starts on the right day.
    const QDate hoje = DataHoraServidor().date();
    Data->setDate(hoje);
    DataFinal->setDate(hoje);
    // The base shows the list through the search, so the first opening already filters.
    MainTable.beforeOpen = [this](db::DataSet&) {
        // Only parameters nobody has bound get a default, so the values set by a search survive
        // when the list is reopened. The text is looked up with findParam because a parameter may
        // be absent from the current statement.
        for (const char* nome : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA",
                                 "CODIGO_EQUIPE_VENDA"})
            if (db::Parameter* p = MainTable.findParam(QString::fromLatin1(nome)); p && !p->bound()) p->setAsFloat(0);
        for (const char* nome : {"DATA", "DATA_FINAL"})
            if (db::Parameter* p = MainTable.findParam(QString::fromLatin1(nome)); p && !p->bound())
                p->setAsDateTime(QDateTime(Data->date(), QTime()));
        // A company of 0, whether it comes from the loop above or from an earlier bind, gives way
        // to the one selected in the combo.
        if (db::Parameter* p = MainTable.findParam(QStringLiteral("CODIGO_EMPRESA")); p && p->asFloat() == 0)
            p->setAsFloat(EmpresaSelecionada());
    };
    TF_EntryGrid5::FormShow(sender);
    Log.clear();
    v_controla_numeracao_pedido = LeConfiguracao(QStringLiteral("CONTROLA_NUMERACAO_PEDIDO"));
    vCalculoFaturamento = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO"));
    Q_Funcionario.close();
    Q_Funcionario.open();
    cb_somente_aguardando_liberacao->setChecked(false);
    // The filter for orders awaiting a price release is offered only to an employee whose
    // PERMITE_LIBERAR_PRECO_VENDA is 1. It is unticked just before, so it does not carry over from
    // an earlier showing.
    pnSomenteAguardando->setVisible(!Q_Funcionario.isEmpty() &&
                                    Q_Funcionario.fieldByName("PERMITE_LIBERAR_PRECO_VENDA").asInteger() == 1);
    ChamadaTelaDetalhe = false;
    try {
        LePreferenciaUsuario(objectName(), gbSituacoes);
    } catch (const std::exception&) {
        // A damaged preference leaves the boxes as designed; the list works either way.
    }
}

void TF_DigitacaoPedido::FormDestroy(QObject* sender) {
    TF_EntryGrid5::FormDestroy(sender);
    F_SEFAZ.reset();
}

// Runs the search: checks the typed text, restores the unfiltered statement, puts the conditions
// in place of their markers, binds the parameters and reopens the list on its first row. It is
// also called directly by other handlers, which rely on it either finishing with an open list or
// throwing.
void TF_DigitacaoPedido::B_LocalizaClick(QObject* sender) {
    const QString campo = ComboCampo->currentText();
    const QString W = TextoPesquisa(campo, Word_Search->text());
    // A text a numeric field cannot take stops the search before anything changes.
    std::optional<CondicaoPesquisa> condicao;
    if (!W.isEmpty()) {
        try {
            condicao = MontaCondicao(campo, ComboOperador->currentText(), W);
        } catch (const Exception& e) {
            ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtWarning, ui::mbOK);
            if (Word_Search->isVisible()) Word_Search->setFocus();
            // Abort also ends the caller, so after a bad text Word_SearchKeyDown does not go on to
            // open an order from the old list.
            throw Abort();
        }
    }

    TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable.close();
    // A replaced marker is gone from the text, so each search must start from the saved copy;
    // otherwise the conditions of the previous search would stay in force.
    MainTable.sql().setText(MainTableOriginal);
    if (condicao) SubstituiTextoSQL(MainTable, condicao->marcador, condicao->texto);
    // Some searches look for an order regardless of date and situation; the choice rests with
    // IgnoraPeriodo, which AplicaRegraFiltros also asks. The two markers then remain in the text,
    // where they are plain SQL comments without effect.
    const bool semPeriodo = !W.isEmpty() && IgnoraPeriodo(campo, W);
    if (!semPeriodo) {
        // Both sides are truncated to the day, so orders of any hour on the last day are included.
        SubstituiTextoSQL(MainTable, QStringLiteral("/*FILTRO_DATA*/"),
                          QStringLiteral(" AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), "
                                         "TRUNC(PEDIDO.DATA_FATURAMENTO)) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)"));
        QList<bool> marcadas;
        for (QCheckBox* c : caixasSituacao()) marcadas << c->isChecked();
        const QString situacoes = FiltroSituacoes(marcadas);
        // With an empty result the marker stays, and the list is not restricted by situation.
        if (!situacoes.isEmpty()) SubstituiTextoSQL(MainTable, QStringLiteral("/*FILTRO_SITUACAO*/"), situacoes);
    }
    const QPair<QDate, QDate> periodo =
        Periodo(ComboPeriodo->currentIndex(), DataHoraServidor().date(), Data->date(), DataFinal->date());
    // PESQUISA and TIPO_DATA come into the statement with their conditions, so each is bound under
    // the same test that inserted it.
    if (condicao) MainTable.paramByName(QStringLiteral("PESQUISA")).setValue(condicao->valor);
    if (!semPeriodo) MainTable.paramByName(QStringLiteral("TIPO_DATA")).setAsFloat(ComboTipoData->currentIndex());
    MainTable.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(periodo.first, QTime()));
    MainTable.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(periodo.second, QTime()));
    // A ticked box counts only while it is enabled. When AplicaRegraFiltros has switched it off,
    // the tick remains visible but must not narrow the search.
    MainTable.paramByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))
        .setAsFloat(cb_somente_aguardando_liberacao->isEnabled() && cb_somente_aguardando_liberacao->isChecked() ? 1 : 0);
    BuscaPermissaoUsuario();
    MainTable.paramByName(QStringLiteral("CONSULTA")).setAsFloat(origem == u"CO" ? 1 : 0);
    MainTable.paramByName(QStringLiteral("REGIAO_VENDA")).setAsFloat(0);
    MainTable.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsFloat(0);
    MainTable.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    MainTable.open();
    MainTable.first();
    AtivaBotaoCancela();
}

// An empty or closed list switches the button off before any field is read. The void is looked up
// only for a user with the right and a row shown as cancelled, because the conditions are
// evaluated from the left; an ordinary row costs no extra query.
void TF_DigitacaoPedido::AtivaBotaoCancela() {
    if (!MainTable.active() || MainTable.isEmpty()) {
        B_Cancela->setEnabled(false);
        return;
    }
    const bool cancelado = ListaMostraCancelado();
    // A cancelled order whose card void is still owed keeps "Cancela": it is the road back to that void.
    const bool podeCancelar =
        !Q_VerificaPermissao.isEmpty() && Q_VerificaPermissao.fieldByName("CANCELAR_PEDIDO").asInteger() == 1;
    B_Cancela->setEnabled(podeCancelar &&
                          (!cancelado || EstornoCartaoPendente(MainTable.fieldByName("SEQUENCIAL_PEDIDO").value())));
}

// All three columns have to agree. They are the values read when the list was opened, so the
// answer may lag behind the database.
bool TF_DigitacaoPedido::ListaMostraCancelado() const {
    return MainTable.fieldByName("SITUACAO").asString() == u"C" &&
           MainTable.fieldByName("SITUACAO_PEDIDO").asString() == u"CA" &&
           MainTable.fieldByName("CONDICAO_PEDIDO").asString() == u"CANCELADO";
}

// Asks the database and not the list, so a void finished on another station is seen at once. An
// order that is not in situation 'C' returns no row; the empty text then differs from "P" and the
// answer is false.
bool TF_DigitacaoPedido::EstornoCartaoPendente(const QVariant& pedido) {
    return db::Query::scalar(QStringLiteral("SELECT ESTORNO_CARTAO FROM ZELTA_VEN.PEDIDO "
                                            " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SITUACAO = 'C'"),
                             {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}}, QVariant(), DataBaseName())
               .toString() == u"P";
}

void TF_DigitacaoPedido::B_PrintClick(QObject*) {
    if (!MainTable.active() || MainTable.isEmpty()) return;
    // Keeps the grid from following the cursor while the rows are walked; the guard turns it on
    // again after the dialog closes or if something throws.
    MainTable.disableControls();
    const auto reativa = qScopeGuard([this] { MainTable.enableControls(); });
    // Key 2 is the print list: it is emptied first so that orders of an earlier print do not
    // return, filled below, and read back by the condition given to the dialog's query. The number
    // must be the same in all of these places.
    LimpaClausulaIn(2);
    grd_Pedido->collapseAll();
    auto* dialogo = new TF_DigitacaoPedidoParametroRelatorio(this);
    auto libera = qScopeGuard([dialogo] { dialogo->free(); });
    // The ticked orders, or the focused one when none is ticked.
    if (QuantidadeSelecionados() > 0) {
        for (int linha = 0; linha < MainTable.rowCount(); ++linha)
            MainTable.atRow(linha, [this] {
                if (MainTable.fieldByName("SELECIONA").asString() == u"1")
                    InsereClausulaIn(2, MainTable.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
            });
    } else {
        InsereClausulaIn(2, MainTable.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    }
    // Restricts the report to the orders in the temporary list. The list table is joined by
    // existence, so an order appears once even if its number was entered twice.
    SubstituiTextoSQL(dialogo->Q_Pedidos, QStringLiteral("/*FILTRO*/"),
                      QStringLiteral(" AND EXISTS (SELECT 1 FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = "
                                     "PEDIDO.SEQUENCIAL_PEDIDO) "));
    dialogo->showModal();
}

void TF_DigitacaoPedido::B_EstoqueClick() {
    auto* saldo = new TF_DigitacaoPedidoConsultaSaldo(this);
    auto libera = qScopeGuard([saldo] { saldo->free(); });
    saldo->showModal();
}

void TF_DigitacaoPedido::B_MoverPedidoClick() {
    if (!MainTable.active() || MainTable.isEmpty()) return;
    // Shows the reason and throws, so a refused order never reaches the window below. The checks
    // run in order and the clerk sees just the first one that applies.
    const auto recusa = [](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
        throw Abort();
    };
    const db::Field& romaneio = MainTable.fieldByName("SEQUENCIAL_ROMANEIO");
    // The load comes first: a cancelled order still in a load is refused for its load.
    if (!romaneio.isNull() && romaneio.asFloat() > 0)
        recusa(QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio ") +
               romaneio.asString() + QStringLiteral("! Por favor verifique."));
    if (MainTable.fieldByName("CONDICAO_PEDIDO").asString() == u"CANCELADO")
        recusa(QStringLiteral(
            "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."));
    if (MainTable.fieldByName("FECHADO").asInteger() == 0)
        recusa(QStringLiteral(
            "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."));
    auto* mover = new TF_DigitacaoPedidoMover(this);
    auto libera = qScopeGuard([mover] { mover->free(); });
    mover->showModal();
}

// Passes the order through its checks before Cancela_Pedido: a pending card void is concluded
// instead, an order already cancelled only refreshes the list, one linked to a bulletin is
// refused, and a billed one must have no live invoice.
void TF_DigitacaoPedido::B_CancelaClick() {
    if (!MainTable.active() || MainTable.isEmpty()) return;
    // Comes before the test on the list's columns, since a cancelled order with a void still owed
    // would otherwise be dismissed as finished.
    if (EstornoCartaoPendente(MainTable.fieldByName("SEQUENCIAL_PEDIDO").value())) return ConcluiEstornoPendente();
    // Another station finished the void since the list was read: nothing is left to do.
    if (ListaMostraCancelado()) {
        ui::Dialogs::messageDlg(QStringLiteral("O pedido já está cancelado e não há estorno de cartão pendente."),
                                ui::mtInformation, ui::mbOK);
        return ReabreNoPedido(MainTable.fieldByName("SEQUENCIAL_PEDIDO").value());
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja cancelar o pedido selecionado ?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // The key is copied because reopening the list later changes the current row.
    const QVariant pedido = MainTable.fieldByName("SEQUENCIAL_PEDIDO").value();
    db::Query boletim(DataBaseName());
    boletim.open(
        QStringLiteral("SELECT ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO "
                       "  FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    // An order still recorded against a bulletin is refused, since cancelling it would leave the
    // bulletin linked to a cancelled order.
    if (!boletim.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é possivel Cancelar o Pedido ") +
                                    MainTable.fieldByName("SEQUENCIAL_PEDIDO").asString() +
                                    QStringLiteral(", ele esta vinculado ao Boletim de Ocorrencia ") +
                                    boletim.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asString(),
                                ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    // A billed order needs each of its invoices in situation 'C' first: with two invoices, one of
    // them 'C', the count is 1 and the cancellation stops. At 0 the clerk is asked a second time.
    if (MainTable.fieldByName("CONDICAO_PEDIDO").asString() == u"FATURADO") {
        const int notas =
            db::Query::scalar(QStringLiteral("SELECT COUNT(1) QUANTIDADE FROM ZELTA_MAT.NOTA_SAIDA "
                                             " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SITUACAO <> 'C'"),
                              {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}}, 0, DataBaseName())
                .toInt();
        if (notas > 0) {
            ui::Dialogs::messageDlg(QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        if (ui::Dialogs::messageDlg(QStringLiteral("Confirma o cancelamento do pedido?"), ui::mtConfirmation,
                                    ui::mbYesNo) != ui::mrYes)
            return;
    }
    // The list shows what the server wrote, on the same order, whether or not the dialog cancelled it.
    const auto atualiza = qScopeGuard([this, pedido] { ReabreNoPedido(pedido); });
    // Throws Abort when the clerk declines over the routing; the guard above reopens the list in
    // that case too.
    Cancela_Pedido(pedido);
}

// Takes the oldest routing link, by its id. An order without one gives a default result, which
// Cancela_Pedido tells apart by testing the id for more than 0.
TF_DigitacaoPedido::TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(const QVariant& codigoEmpresa,
                                                                                     const QVariant& pedido) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO "
                          "  FROM ZELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO "
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                          " ORDER BY ID_RETORNO_ROTEIRIZADOR_PEDIDO"),
           {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}, {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    if (q.isEmpty()) return {};
    return {q.fieldByName("ID_RETORNO_ROTEIRIZADOR").asInteger(),
            q.fieldByName("ID_RETORNO_ROTEIRIZADOR_PEDIDO").asInteger()};
}

// The company is read from the focused row, so the list must still stand on `pedido` when this is
// called. The cancellation itself is left to the dialog, which receives the order's key.
void TF_DigitacaoPedido::Cancela_Pedido(const QVariant& pedido) {
    const TRetornoPedido roteirizador =
        verificaPedidoTemRoteirizador(MainTable.fieldByName("CODIGO_EMPRESA").value(), pedido);
    if (roteirizador.idRoteirizador > 0 &&
        ui::Dialogs::messageDlg(QStringLiteral("O pedido que está tentando cancelar está vinculado ao roteirizador ") +
                                    QString::number(roteirizador.idRoteirizador) +
                                    QStringLiteral(", deseja realmente cancelar o pedido?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        throw Abort();
    auto* cancelamento = new TF_DigitacaoPedidoCancelamento(this);
    auto libera = qScopeGuard([cancelamento] { cancelamento->free(); });
    cancelamento->SequencialPedido = pedido;
    cancelamento->showModal();
}

// Reopens with the filters of the last search. The order may no longer fit them, for instance once
// cancelled while "Cancelados" is unticked; the list then goes to its first row. The button is set
// last because it depends on the row reached.
void TF_DigitacaoPedido::ReabreNoPedido(const QVariant& pedido) {
    MainTable.close();
    MainTable.open();
    if (!MainTable.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) MainTable.first();
    AtivaBotaoCancela();
}

// Uses the cancellation window without showing it modally: it gets the order's key and is told to
// finish the void directly. The list is reopened afterwards whether or not that succeeds, but not
// when the clerk says no.
void TF_DigitacaoPedido::ConcluiEstornoPendente() {
    const QVariant pedido = MainTable.fieldByName("SEQUENCIAL_PEDIDO").value();
    if (ui::Dialogs::messageDlg(QStringLiteral("O pedido ") + MainTable.fieldByName("SEQUENCIAL_PEDIDO").asString() +
                                    QStringLiteral(" está cancelado, mas o estorno do pagamento no cartão ficou "
                                                   "pendente na Cielo. Deseja concluir o estorno agora?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    const auto atualiza = qScopeGuard([this, pedido] { ReabreNoPedido(pedido); });
    auto* cancelamento = new TF_DigitacaoPedidoCancelamento(this);
    auto libera = qScopeGuard([cancelamento] { cancelamento->free(); });
    cancelamento->SequencialPedido = pedido;
    cancelamento->ConcluiEstornoPendente();
}

// The typed text and the name beside it belong to the former field and are cleared first.
// AplicaRegraFiltros then decides with the new field and an empty text, so filters disabled by the
// previous search can come back.
void TF_DigitacaoPedido::ComboCampoCloseUp() {
    Word_Search->clear();
    for (QLabel* l : {lbCliente, lbEquipeVendas, lbRegiaoVenda}) l->clear();
    const QString campo = ComboCampo->currentText();
    pnPesqCliente->setVisible(campo == u"Cliente");
    pnPesqEquipeVendas->setVisible(campo == u"Equipe de Venda");
    pnPesqRegiaoVenda->setVisible(campo == u"Região de Venda");
    AplicaRegraFiltros();
    ComboOperador->setCurrentText(QStringLiteral("="));
    if (Word_Search->isVisible()) Word_Search->setFocus();
}

// Uses the same test as B_LocalizaClick, on the text as typed, so the clerk sees the period and
// situation controls greyed out when the search would ignore them.
void TF_DigitacaoPedido::AplicaRegraFiltros() {
    const bool habilita = !IgnoraPeriodo(ComboCampo->currentText(), Word_Search->text());
    for (QWidget* w : {static_cast<QWidget*>(ComboTipoData), static_cast<QWidget*>(ComboPeriodo),
                       static_cast<QWidget*>(Data), static_cast<QWidget*>(DataFinal),
                       static_cast<QWidget*>(cb_somente_aguardando_liberacao), static_cast<QWidget*>(gbSituacoes),
                       static_cast<QWidget*>(cbSituacoes)})
        w->setEnabled(habilita);
    for (QCheckBox* c : caixasSituacao()) c->setEnabled(habilita);
}

void TF_DigitacaoPedido::Word_SearchChange() { AplicaRegraFiltros(); }

// Reads the rights again on entry, because Word_SearchExit uses VISUALIZAR_PEDIDOS to choose where
// a region's name is looked up.
void TF_DigitacaoPedido::Word_SearchEnter() {
    const QString campo = ComboCampo->currentText();
    if (campo == u"Equipe de Venda" || campo == u"Região de Venda") BuscaPermissaoUsuario();
}

// Shows the name that belongs to the typed code. An unknown code leaves the label blank without a
// message; the search itself is not affected.
void TF_DigitacaoPedido::Word_SearchExit() {
    const QString campo = ComboCampo->currentText();
    const QString W = Word_Search->text().trimmed();
    if (campo == u"Cliente") {
        lbCliente->clear();
        if (W.isEmpty()) return;
        // The company decides which name its customers go by: "R" means RAZAO_SOCIAL, anything
        // else NOME_FANTAZIA. The list's caption and the customer lookup follow the same column.
        const bool razao = !Q_Empresa.isEmpty() && Q_Empresa.fieldByName("TIPO_NOME_CLIENTE").asString() == u"R";
        bool ok = false;
        const double codigo = W.toDouble(&ok);
        if (!ok) return;
        lbCliente->setText(BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"),
                                      razao ? QStringLiteral("RAZAO_SOCIAL") : QStringLiteral("NOME_FANTAZIA"),
                                      QStringLiteral("CODIGO_CLIENTE"), QString(), codigo)
                               .toString());
    } else if (campo == u"Equipe de Venda") {
        const QString codigo = TextoPesquisa(campo, W);
        lbEquipeVendas->setText(codigo.isEmpty() ? QString() : db::Query::scalar(QStringLiteral(
            "SELECT EV.DESCRICAO FROM ZELTA_VEN.EQUIPE_VENDA EV, ZELTA_VEN.EQUIPE_VENDA_USUARIO EVU "
            " WHERE EV.CODIGO_EQUIPE_VENDA = :CODIGO AND EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND EVU.USERNAME = USER"),
            {{QStringLiteral("CODIGO"), codigo.toDouble()}}).toString());
    } else if (campo == u"Região de Venda") {
        lbRegiaoVenda->clear();
        bool ok = false;
        const double regiao = RegVenda().toDouble(&ok);
        // The blank box is tested on its own because RegVenda turns it into "0", which converts
        // without error.
        if (W.isEmpty() || !ok) return;
        // A user with VISUALIZAR_PEDIDOS other than 0 may see the name of any region; others get
        // it just for regions assigned to their database user, so a foreign region leaves the
        // label blank.
        const bool todas = !Q_VerificaPermissao.isEmpty() &&
                           Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
        lbRegiaoVenda->setText(db::Query::scalar(
            todas ? QStringLiteral("SELECT NOME FROM ZELTA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO")
                  : QStringLiteral("SELECT R.NOME FROM ZELTA_FIN.REGIAO_VENDA R, ZELTA_FIN.REGIAO_USUARIO U "
                                   " WHERE R.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND U.SEQUENCIAL_REGIAO_VENDA = "
                                   "R.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER"),
            {{QStringLiteral("REGIAO"), regiao}}).toString());
    }
}

void TF_DigitacaoPedido::Word_SearchKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return;
    if (Word_Search->text().trimmed().isEmpty()) return;
    B_LocalizaClick(this);
    // An exact order number that finds one order opens it directly. With ">" or with two rows the
    // clerk stays in the list; ChamadaTelaDetalhe, when set, also holds this back.
    if (!ChamadaTelaDetalhe && ComboCampo->currentText() == u"Número Pedido" && ComboOperador->currentText() == u"=" &&
        MainTable.recordCount() == 1)
        B_AlteraClick(this);
}

// Keeps the "all" box in step with the others: unticking one box unticks it, and ticking the last
// of the eight ticks it. Its signals are blocked meanwhile, so this change does not count as a
// click on it.
void TF_DigitacaoPedido::cbSituacaoClick(QCheckBox* c) {
    if (marcandoSituacoes_) return;
    const QSignalBlocker bloqueio(cbSituacoes);
    if (!c->isChecked()) cbSituacoes->setChecked(false);
    bool todas = true;
    for (QCheckBox* x : caixasSituacao()) todas = todas && x->isChecked();
    if (todas) cbSituacoes->setChecked(true);
}

// The flag makes cbSituacaoClick stand aside while the boxes change together, and the guard lowers
// it again on any way out.
void TF_DigitacaoPedido::cbSituacoesClick() {
    marcandoSituacoes_ = true;
    const auto fim = qScopeGuard([this] { marcandoSituacoes_ = false; });
    for (QCheckBox* c : caixasSituacao()) c->setChecked(cbSituacoes->isChecked());
}

void TF_DigitacaoPedido::cxButton1Click() {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja salvar as personalização de filtros da tela?"), ui::mtConfirmation,
                                ui::mbYesNo) == ui::mrYes)
        GravaPreferenciaUsuario(objectName(), gbSituacoes);
}

void TF_DigitacaoPedido::ComboEmpresaCloseUp() {
    B_LocalizaClick(this);
    Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), Q_Empresa.fieldByName("CODIGO_EMPRESA").value()}});
}

void TF_DigitacaoPedido::ComboPeriodoCloseUp() {
    const bool personalizado = ComboPeriodo->currentText() == u"Periodo Personalizado";
    // The panel is shown before the focus is moved, because the date box counts as visible only
    // once its panel is.
    pnData->setVisible(personalizado);
    if (personalizado && Data->isVisible()) Data->setFocus();
    else if (ComboPeriodo->isVisible()) ComboPeriodo->setFocus();
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(db::DataSet&) {
    const bool razao = !Q_Empresa.isEmpty() && Q_Empresa.fieldByName("TIPO_NOME_CLIENTE").asString() == u"R";
    // The grid may not exist yet when the companies are opened, hence the test for null.
    if (ui::GridColumn* c = grd_Pedido ? grd_Pedido->column(QStringLiteral("view_PedidoNOME_CLIENTE")) : nullptr)
        c->setCaption(razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia"));
    ProcessoSimplificadoExpedicaoManual =
        Q_Empresa.isEmpty() ? 0 : Q_Empresa.fieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").asInteger();
}

void TF_DigitacaoPedido::pnPesqClienteClick() {
    const bool razao = !Q_Empresa.isEmpty() && Q_Empresa.fieldByName("TIPO_NOME_CLIENTE").asString() == u"R";
    const QString sql = razao ? QStringLiteral("SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM ZELTA_FIN.CLIENTE")
                              : QStringLiteral("SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", "
                                               "NOME_FANTAZIA \"Nome Fantasia\" FROM ZELTA_FIN.CLIENTE");
    const QVariant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString());
    // A lookup closed without a choice returns null and leaves the typed text as it was.
    if (codigo.isNull()) return;
    Word_Search->setText(codigo.toString());
    // setText does not count as typing and moves no focus, so the name beside the box is fetched
    // by calling the exit handler directly.
    Word_SearchExit();
}

void TF_DigitacaoPedido::pnPesqEquipeVendasClick() {
    // The join limits the choice to teams the database user belongs to, the same limit
    // Word_SearchExit applies when it looks up the name.
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" "
                       "  FROM ZELTA_VEN.EQUIPE_VENDA EV, ZELTA_VEN.EQUIPE_VENDA_USUARIO EVU "
                       " WHERE EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND EVU.USERNAME = USER"),
        1, 2, 1, pgWordSearch, QStringLiteral("\"Descrição\""));
    if (codigo.isNull()) return;
    Word_Search->setText(codigo.toString());
    Word_SearchExit();
}

void TF_DigitacaoPedido::pnPesqRegiaoVendaClick() {
    const bool todas = !Q_VerificaPermissao.isEmpty() &&
                       Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
    // Users who may see all orders also get the entry '< Todas >' with code 0, the value RegVenda
    // uses for no particular region. Others choose among the regions assigned to them.
    const QString sql =
        todas ? QStringLiteral("SELECT 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION ALL "
                               "SELECT SEQUENCIAL_REGIAO_VENDA, NOME FROM ZELTA_FIN.REGIAO_VENDA")
              : QStringLiteral("SELECT R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Nome\" FROM ZELTA_FIN.REGIAO_VENDA R, "
                               "ZELTA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
                               "AND U.USUARIO = USER");
    const QVariant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString());
    if (codigo.isNull()) return;
    Word_Search->setText(codigo.toString());
    Word_SearchExit();
}

void TF_DigitacaoPedido::B_AlteraClick(QObject*) {
    if (!MainTable.active() || MainTable.isEmpty()) return;
    // Whatever the road (button, menu, double click, Enter on the number): a contract order is not altered here.
    if (!B_Altera->isEnabled() || !MainTable.fieldByName("ID_CONTRATO").isNull()) return;
    Log = TextoLogAlteracao();
    BuscaPermissaoUsuario();
    // The two flags are set as a pair, here and in B_NovoClick, so that exactly one of them is
    // true when the order window opens.
    novo = false;
    altera = true;
    // From billing ("CA") a shipped order, or one with hand-shipped items, and an approved order of a category
    // that needs approval take the user's own rights; elsewhere the order is altered at once.
    if (origem == u"CA") {
        // A right counts only when it is exactly 1; a user without a permission row has none.
        const auto direito = [this](const char* coluna) {
            return !Q_VerificaPermissao.isEmpty() && Q_VerificaPermissao.fieldByName(coluna).asInteger() == 1;
        };
        // Disabling the button also closes the other roads to this handler, since the test at the
        // top asks whether B_Altera is enabled.
        const auto recusa = [this](const QString& texto) {
            ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
            B_Altera->setEnabled(false);
        };
        const bool expedido = MainTable.fieldByName("CONDICAO_PEDIDO").asString() == u"EXPEDIDO" ||
                              MainTable.fieldByName("MODO_EMBARQUE").asInteger() > 0;
        // All three conditions must hold: the category asks for approval, the stored situation is
        // "A" and the described one is "Aprovado".
        const bool aprovado = MainTable.fieldByName("CATG_NECESSITA_APROVACAO").asString() == u"S" &&
                              MainTable.fieldByName("SITUACAO").asString() == u"A" &&
                              MainTable.fieldByName("SITUACAO_PED").asString() == u"Aprovado";
        if (expedido && !direito("ALTERAR_PEDIDOS")) {
            recusa(
                QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as "
                               "permissões do funcionário!"));
            return;
        }
        // The shipped rule takes precedence: an order both shipped and approved needs
        // ALTERAR_PEDIDOS alone, and ALTERA_PEDIDO_APROVADO is asked for only when it is not
        // shipped.
        if (!expedido && aprovado && !direito("ALTERA_PEDIDO_APROVADO")) {
            recusa(
                QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as "
                               "permissões do funcionário!"));
            return;
        }
    }
    auto* janela = Application->createForm<TF_DigitacaoPedidoDetalhe>(this);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->realiza_consulta = 1;
    janela->btnHabilitaPedido->setEnabled(false);
    janela->AlteraRegistro(MainTable);
    Registra_Log_Zelta(Log, QStringLiteral("update"), objectName());
}

void TF_DigitacaoPedido::B_NovoClick(QObject*) {
    // The new order is entered through this list's dataset, so the list has to be open; a closed
    // one is searched first with the current filters.
    if (!MainTable.active()) B_LocalizaClick(this);
    novo = true;
    altera = false;
    auto* janela = Application->createForm<TF_DigitacaoPedidoDetalhe>(this);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->realiza_consulta = 1;
    janela->btnHabilitaPedido->setEnabled(false);
    janela->NovoRegistro(MainTable);
}

// Edits one order through a browser that is created but never shown. FormShow does not run for it,
// so the mode, the filters and the parameter values are all set here. `antesDeMostrar`, if given,
// may adjust the order window before the clerk sees it. The result is false when the order is not
// found, true once the window has been closed, whether or not anything was saved.
bool EditaPedido(double codigoEmpresa, double sequencialPedido, const QDate& dataEmissao,
                 const std::function<void(TF_DigitacaoPedidoDetalhe&)>& antesDeMostrar) {
    auto* navegador = Application->createForm<TF_DigitacaoPedido>();
    const QPointer<TF_DigitacaoPedido> anterior = F_DigitacaoPedido;
    F_DigitacaoPedido = navegador;
    // Restores the previous browser and frees this one on every way out, including the early
    // return for an order not found. The order window's guard is declared later and so runs first,
    // which frees that window while the dataset it points to still exists.
    const auto libera = qScopeGuard([&] {
        F_DigitacaoPedido = anterior;
        navegador->free();
    });
    navegador->origem = QStringLiteral("CA");
    db::Query& q = navegador->MainTable;
    // The marker is replaced by an equality, so the order's number and its emission date must both
    // match; the date is bound at midnight.
    SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_DATA*/"), QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
    SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_PEDIDO*/"),
                      QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
    // These parameters are part of the list's statement even when unused; 0 is the value a plain
    // search gives them as well.
    for (const char* nome : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        q.paramByName(QString::fromLatin1(nome)).setAsFloat(0);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido);
    q.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(dataEmissao, QTime()));
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(dataEmissao, QTime()));
    q.open();
    if (q.isEmpty()) return false;
    auto* janela = Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
    const auto liberaJanela = qScopeGuard([janela] { janela->free(); });
    // The order window works directly on the browser's dataset, so the browser must live at least
    // as long as the window.
    janela->MainTable = &q;
    q.edit();
    janela->FEdicaoDoRomaneio = true;
    // Runs with the row already in edit, so the caller can change fields as well as controls.
    if (antesDeMostrar) antesDeMostrar(*janela);
    janela->showModal();
    // A row still in edit or insert after closing was not posted; cancelling drops those changes
    // before the browser is freed.
    if (q.state() != db::State::Browse) q.cancel();
    return true;
}

} // namespace zelta
