// The billing window's frame: construction, creation and show, the company
// box, the refresh dispatcher of the tabs, the period table, the automatic
// refresh timer, tab changes, menus and keys.
#include "billing/U_Faturamento.h"
#include "frame/Indisponivel.h"

#include "billing/U_Faturamento_p.h"
#include "billing/OrdemCarregamento.h"
#include "billing/U_Nota_Faturada.h"
#include "receivables/U_Faturamento_Impressao_Parametros.h"
#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QScreen>
#include <array>

namespace zelta {

// A QPointer turns null by itself when the window is destroyed, so test it before use;
// ExecutaFaturamento assigns it.
QPointer<TF_Faturamento> F_Faturamento;

namespace faturamento {

// The parent widget owns the new button, as it does the label and frame made by the two helpers
// below, so callers must not delete them. An empty hint leaves the tooltip unset.
QPushButton* botao(const QString& nome, const QString& titulo, QWidget* pai, const QString& dica) {
    auto* b = new QPushButton(titulo, pai);
    b->setObjectName(nome);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

QLabel* rotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QFrame* painel(const QString& nome, QWidget* pai) {
    auto* f = new QFrame(pai);
    f->setObjectName(nome);
    return f;
}

} // namespace faturamento

using namespace faturamento;

// Turns a named period into its first and last day, both included. For Wednesday the 15th of May,
// this week is the 13th to the 15th, last week the 6th to the 12th, and last month the 1st to the
// 30th of April. Current periods end today, not at the end of the week or month. The custom period
// yields two invalid dates, so callers must keep the typed ones, as AplicaPeriodo does.
std::pair<QDate, QDate> DatasDoPeriodo(TPeriodo periodo, const QDate& hoje) {
    // Qt counts Monday as 1 and Sunday as 7: a Monday moves by 0 days and a Sunday back by 6, so
    // the week starts on Monday.
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
    const QDate primeiroDia(hoje.year(), hoje.month(), 1);
    switch (periodo) {
    case TPeriodo::Hoje: return {hoje, hoje};
    case TPeriodo::Ontem: return {hoje.addDays(-1), hoje.addDays(-1)};
    case TPeriodo::EstaSemana: return {segunda, hoje};
    case TPeriodo::SemanaPassada: return {segunda.addDays(-7), segunda.addDays(-1)};
    case TPeriodo::EsteMes: return {primeiroDia, hoje};
    // Working back from the first of this month avoids month lengths: in March the end is the 1st
    // less one day, which is the 28th or 29th of February.
    case TPeriodo::MesPassado: return {primeiroDia.addMonths(-1), primeiroDia.addDays(-1)};
    case TPeriodo::Personalizado: break;
    }
    return {QDate(), QDate()};
}

// --- Construction ----------------------------------------------------------------------

TF_Faturamento::TF_Faturamento(QWidget* owner)
    : TF_Single_Form(owner),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_Romaneio(DataBaseName(), QStringLiteral("Q_Romaneio")),
      Upd_Romaneio(QStringLiteral("Upd_Romaneio")),
      Q_ObservacaoFaturamento(DataBaseName(), QStringLiteral("Q_ObservacaoFaturamento")),
      Q_ControleDataFaturamento(DataBaseName(), QStringLiteral("Q_ControleDataFaturamento")),
      Q_Painel(DataBaseName(), QStringLiteral("Q_Painel")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa),
      DS_Romaneio(QStringLiteral("DS_Romaneio"), &Q_Romaneio),
      DS_ObservacaoFaturamento(QStringLiteral("DS_ObservacaoFaturamento"), &Q_ObservacaoFaturamento),
      DS_ControleDataFaturamento(QStringLiteral("DS_ControleDataFaturamento"), &Q_ControleDataFaturamento),
      DS_Painel(QStringLiteral("DS_Painel"), &Q_Painel) {
    setObjectName(QStringLiteral("F_Faturamento"));
    setCaption(QStringLiteral("Faturamento de Saída"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1280, 720);
    // Keeps bound controls from putting the company query into edit mode by themselves; here it
    // serves only to choose a company.
    DS_Empresa.setAutoEdit(false);

    montaQueries();

    B_Sair->setHint(QStringLiteral("Fechar a tela"));
    B_Localiza = AdicionaBotao(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localizar Romaneio"));
    b_frete = AdicionaBotao(QStringLiteral("b_frete"), QStringLiteral("Fre&te"), QStringLiteral("Incluir Frete"));
    b_distribuir = AdicionaBotao(QStringLiteral("b_distribuir"), QStringLiteral("Dis&tribuir"), QStringLiteral("Distribuir Pedidos"));
    b_ordem_entrega = AdicionaBotao(QStringLiteral("b_ordem_entrega"), QStringLiteral("&Ordem Entrega"),
                                    QStringLiteral("Imprime Ordem de Entrega"));
    SpeedButton2 = AdicionaBotao(QStringLiteral("SpeedButton2"), QStringLiteral("Seleciona &Todos"));
    const std::array<std::pair<ui::SpeedButton*, int>, 6> ordem{
        {{B_Localiza, 1}, {b_frete, 2}, {b_distribuir, 3}, {b_ordem_entrega, 4}, {SpeedButton2, 5}, {B_Sair, 9}}};
    for (const auto& [b, t] : ordem) ui::setTag(b, t);
    b_frete->hide();
    b_distribuir->hide();
    // FormShow shows this button again when the company's line of business is AGRI.
    b_ordem_entrega->hide();
    SpeedButton2->hide();

    montaCabecalho();
    pgcPrincipal = new ui::PageControl(QStringLiteral("pgcPrincipal"), this);
    tbsExpedicao = pgcPrincipal->addPage(QStringLiteral("tbsExpedicao"), QStringLiteral(" Expedição "));
    tbsRomaneio = pgcPrincipal->addPage(QStringLiteral("tbsRomaneio"), QStringLiteral(" Romaneio "));
    tbsFaturamento = pgcPrincipal->addPage(QStringLiteral("tbsFaturamento"), QStringLiteral(" Faturamento "));
    tbsMDFe = pgcPrincipal->addPage(QStringLiteral("tbsMDFe"), QStringLiteral(" MDFe "));
    tbsConsulta = pgcPrincipal->addPage(QStringLiteral("tbsConsulta"), QStringLiteral("Consulta"));
    // Tabs whose work comes with later versions say so instead of showing empty controls.
    montaAbaMDFe();
    montaAbaConsulta();
    // Nested inside the load tab, so that tab must exist first, and montaAbaRomaneio runs only
    // after this control is there.
    pgcRomaneio = new ui::PageControl(QStringLiteral("pgcRomaneio"), tbsRomaneio);
    montaAbaRomaneio();
    montaAbaExpedicao();
    montaAbaFaturamento();
    ClientLayout()->addWidget(pnlTopoPrincipalFaturamento);
    ClientLayout()->addWidget(pgcPrincipal, 1);

    // Drives the automatic search. It is switched on by FormShow and ReativaTimer when the
    // company's parameters ask for it, and off again by AtivaAbaDoProcesso for the simplified
    // manual dispatch.
    Timer1 = new ui::Timer(QStringLiteral("Timer1"), this, 60000, false);
    Timer1->setOnTimer([this](QObject* s) { Timer1Timer(s); });
    TMR_Painel = new ui::Timer(QStringLiteral("TMR_Painel"), this, 60000, false);
    TMR_Painel->setOnTimer([this](QObject*) { AtualizaPainel(); });

    // Must follow the header and tab builders: the menu entries keep the button pointers as they
    // are at this moment, and the context menu is attached to cxGrid1.
    montaMenus();

    // Keeps vRamoAtividade in step with the current company row. It has to be assigned before
    // Q_Empresa is first opened in FormCreate.
    Q_Empresa.afterScroll = [this](db::DataSet& d) { Q_EmpresaAfterScroll(d); };
    Q_Romaneio.afterOpen = [this](db::DataSet& d) { Q_RomaneioAfterOpen(d); };
    Q_Romaneio.beforeEdit = [this](db::DataSet& d) { Q_RomaneioBeforeEdit(d); };
    Q_Romaneio.beforePost = [this](db::DataSet& d) { Q_RomaneioBeforePost(d); };
    Q_Romaneio.afterPost = [this](db::DataSet& d) { Q_RomaneioAfterPost(d); };
    Q_Romaneio.afterScroll = [this](db::DataSet&) { AtualizaBotoesRomaneio(); };
    Q_ObservacaoFaturamento.afterOpen = [this](db::DataSet& d) { Q_ObservacaoFaturamentoAfterOpen(d); };
    // The parameters are filled at each opening, so closing and reopening the query is enough to
    // count another day or company; code that opens it need not set them. The query of the
    // controlled day below works the same way.
    Q_Painel.beforeOpen = [this](db::DataSet&) {
        Q_Painel.paramByName(QStringLiteral("DATA_FATURAMENTO")).setValue(DiaDoEdit(ZozazoDateTimeEdit3_new));
        Q_Painel.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    };
    Q_ControleDataFaturamento.beforeOpen = [this](db::DataSet&) {
        Q_ControleDataFaturamento.paramByName(QStringLiteral("DATA_FATURAMENTO")).setValue(DiaDoEdit(ZozazoDateTimeEdit3_new));
        Q_ControleDataFaturamento.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    };
    // The field is null when the change is not tied to a single column, for instance on a move to
    // another row, so it is tested before its name is read. Only a change of the selection column
    // matters here.
    DS_Romaneio.onDataChange = [this](db::DataSource&, db::Field* campo) {
        if (campo && campo->fieldName().compare(QLatin1String("SELECAO_EDOC"), Qt::CaseInsensitive) == 0)
            cxRomaneioPropertiesEditValueChanged();
    };
    onKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { FormKeyDown(s, key, shift); };

    ui::bindClick(B_Localiza, this, &TF_Faturamento::b_executaClick);
    ui::bindClick(b_frete, this, &TF_Faturamento::b_freteClick);
    ui::bindClick(b_fechamento, this, &TF_Faturamento::b_fechamentoClick);
    ui::bindClick(b_SelecionarTodos, this, &TF_Faturamento::b_SelecionarTodosClick);
    ui::bindClick(b_DesmarcarTodos, this, &TF_Faturamento::b_DesmarcarTodosClick);
    ui::bindClick(b_InverterSelecao, this, &TF_Faturamento::b_InverterSelecaoClick);
    ui::bindClick(btn_abrir, this, &TF_Faturamento::btn_abrirClick);
    ui::bindClick(btn_Fechar, this, &TF_Faturamento::btn_FecharClick);
    ui::bindClick(btnAtualizar, this, &TF_Faturamento::btnAtualizarClick);
    ui::bindClick(SpeedButton2, this, [this](QObject*) {
        if (Q_Romaneio.active()) Q_Romaneio.last();
    });
    ui::bindClick(b_faturar, this, &TF_Faturamento::b_faturarClick);
    ui::bindClick(b_eDoc, this, &TF_Faturamento::b_eDocClick);
    ui::bindClick(b_Pedidos, this, &TF_Faturamento::b_PedidosClick);
    ui::bindClick(b_Agrupar, this, &TF_Faturamento::b_AgruparClick);
    ui::bindClick(b_Monitoramento, this, &TF_Faturamento::b_MonitoramentoClick);
    ui::bindClick(b_MultiCTe, this, &TF_Faturamento::b_MultiCTeClick);
    ui::bindClick(b_distribuir, this, &TF_Faturamento::b_distribuirClick);
    ui::bindClick(b_ordem_entrega, this, &TF_Faturamento::b_ordem_entregaClick);
    ordem_carregamento::Monta(RP_Ordem_Carregamento);
    // The activated signal comes only from the user's choice, even of the entry already selected,
    // so setting the index in code starts no search.
    ui::connect(ComboPeriodo, &QComboBox::activated, this, [this](int) { ComboPeriodoCloseUp(ComboPeriodo); });
    // Each of the four filters searches again as soon as it changes. Unlike activated above,
    // stateChanged is also emitted when code changes the box, so setting a filter from elsewhere
    // starts a search too.
    for (QCheckBox* c : {cbPendentes, cbAptosFaturar, cbFaturados, cbAutorizados})
        ui::connect(c, &QCheckBox::stateChanged, this, [this, c](int) { b_executaClick(c); });
    combo_empresas->onCloseUp = [this](QObject* s) { combo_empresasCloseUp(s); };
    // This signal also fires when code writes the date. The flag lendoData_ tells a day read from
    // the server from one typed by the clerk, and only the latter is handled.
    ui::connect(ZozazoDateTimeEdit3_new, &QLineEdit::textChanged, this, [this](const QString&) {
        if (!lendoData_) ZozazoDateTimeEdit3_newChange(ZozazoDateTimeEdit3_new);
    });
    // Handles the day again when editing ends with Enter or loss of focus, without looking at
    // lendoData_, so the handler has to cope with being called twice for one day.
    ui::connect(ZozazoDateTimeEdit3_new, &QLineEdit::editingFinished, this,
                [this] { ZozazoDateTimeEdit3_newChange(ZozazoDateTimeEdit3_new); });
    pgcPrincipal->onChange = [this](QObject* s) { pgcPrincipalChange(s); };

    // Stays last: creation relies on the widgets, queries and handlers set up above. FormCreate
    // opens Q_Empresa, for example, and its scroll handler must already be in place.
    fireCreate();
}

TF_Faturamento::~TF_Faturamento() = default;

// Builds both menus. Entries that mirror a button click that button instead of calling its
// handler, so menu, shortcut and button share one path; entries without a button are bound
// straight to a method.
void TF_Faturamento::montaMenus() {
    PopupMenu3->addSeparator();
    Faturar1 = PopupMenu3->addItem(QStringLiteral("Faturar1"), QStringLiteral("&Faturar"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Pedido1 = PopupMenu3->addItem(QStringLiteral("Pedido1"), QStringLiteral("&Pedidos"), QKeySequence(Qt::CTRL | Qt::Key_P));
    eDoc1 = PopupMenu3->addItem(QStringLiteral("eDoc1"), QStringLiteral("e&Doc"), QKeySequence(Qt::CTRL | Qt::Key_D));
    Fechamento1 = PopupMenu3->addItem(QStringLiteral("Fechamento1"), QStringLiteral("F&echamento"),
                                      QKeySequence(Qt::CTRL | Qt::Key_E));
    Frete1 = PopupMenu3->addItem(QStringLiteral("Frete1"), QStringLiteral("Fre&te"), QKeySequence(Qt::CTRL | Qt::Key_T));
    // Hidden like the freight button it clicks; whoever shows one again should show both.
    Frete1->setItemVisible(false);
    ExecutaConsulta1 = PopupMenu3->addItem(QStringLiteral("ExecutaConsulta1"), QStringLiteral("Executa Consulta"),
                                           QKeySequence(Qt::Key_F9));
    const std::array<std::pair<ui::MenuItem*, QAbstractButton*>, 5> cliques{
        {{Faturar1, b_faturar}, {Pedido1, b_Pedidos}, {eDoc1, b_eDoc}, {Fechamento1, b_fechamento}, {Frete1, b_frete}}};
    for (const auto& [item, b] : cliques) {
        // Before C++20 a lambda cannot portably capture a structured binding, hence the plain
        // copy. It is captured by value because the loop variable is gone by the time the entry is
        // clicked.
        QAbstractButton* alvo = b;
        ui::bindMenuClick(item, this, [alvo](QObject*) { ui::performClick(alvo); });
    }
    ui::bindMenuClick(ExecutaConsulta1, this, [this](QObject* s) { b_executaClick(s); });
    // The slips and trade bills of a range of loads have no button of their own.
    ImprimirBoletos1 = PopupMenu3->addItem(QStringLiteral("ImprimirBoletos1"), QStringLiteral("Imprimir &Boletos"),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    ImprimirDuplicatas1 = PopupMenu3->addItem(QStringLiteral("ImprimirDuplicatas1"),
                                              QStringLiteral("Imprimir D&uplicatas"),
                                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    ui::bindMenuClick(ImprimirBoletos1, this, &TF_Faturamento::b_imprime_boletoClick);
    ui::bindMenuClick(ImprimirDuplicatas1, this, &TF_Faturamento::b_imprime_duplicataClick);

    // The second menu is the load list's context menu; only its "Distribuir"
    // entry follows the current load. Ctrl+D stays with "e&Doc" of the first.
    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Faturar"), QKeySequence(Qt::ALT | Qt::Key_F));
    Detalhes1 = PopupMenu1->addItem(QStringLiteral("Detalhes1"), QStringLiteral("&Detalhes"), QKeySequence(Qt::ALT | Qt::Key_D));
    SelecionarTodos1 = PopupMenu1->addItem(QStringLiteral("SelecionarTodos1"), QStringLiteral("Selecionar &Todos"),
                                           QKeySequence(Qt::ALT | Qt::Key_T));
    Distribuir1 = PopupMenu1->addItem(QStringLiteral("Distribuir1"), QStringLiteral("Distribuir"),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    ui::bindMenuClick(Imprime1, this, [this](QObject*) { ui::performClick(b_faturar); });
    ui::bindMenuClick(SelecionarTodos1, this, [this](QObject*) { ui::performClick(SpeedButton2); });
    ui::bindMenuClick(Distribuir1, this, &TF_Faturamento::DistribuirClick);
    // No handler is bound to this entry here, so it is shown disabled.
    Detalhes1->setEnabled(false);
    ui::setPopupMenu(cxGrid1, PopupMenu1);
}

void TF_Faturamento::OperacaoIndisponivel(QObject*) {
    AvisaIndisponivel(TextoIndisponivel());
}

// --- Creation, show, destruction ------------------------------------------------------------

void TF_Faturamento::FormCreate(QObject* sender) {
    TF_Single_Form::FormCreate(sender);
    Timer1->setEnabled(false);
    // Moving onto the first company also runs Q_EmpresaAfterScroll, which fills vRamoAtividade
    // before FormShow and the timer read it.
    Q_Empresa.open();
    NotasFaturadas = zelta::Application->createForm<TF_Nota_Faturada>();
    // Both names point to the same form, so it must be freed only once; FormDestroy does so
    // through NotasFaturadas.
    F_Nota_Faturada = NotasFaturadas;
    F_Faturamento_Impressao_Parametros = zelta::Application->createForm<TF_Faturamento_Impressao_Parametros>();
    // Timer1Timer searches only while this value is 0, so the window starts with the automatic
    // search allowed.
    SetexibindoNotasPaineis(0);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // Centres the window: on an available area of 1920 by 1040, a window of 1280 by 720 goes
        // 320 to the right and 160 down. On a smaller area the halves turn negative and the window
        // sticks out equally on both sides.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        // The clerk works maximised; a screen smaller than the window's design keeps the design size.
        if (area.width() >= width() && area.height() >= height()) setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// Loads settings and company parameters before anything that depends on them: tab visibility, the
// date panel, the first search and the optional buttons are all decided from these values. Moving
// a step above the reading of its parameter would make it work with the values of an earlier
// company or with defaults.
void TF_Faturamento::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    calculo_faturamento = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    Metodo_Faturamento = LeConfiguracao(QStringLiteral("Calculo_Faturamento")).toString();
    Calculo_Mora = LeConfiguracao(QStringLiteral("calculo_mora")).toString();
    Utiliza_Liberacao_Romaneio = LeConfiguracao(QStringLiteral("Utiliza_Liberacao_Romaneio")).toDouble();
    utiliza_pedido_balcao = LeConfiguracao(QStringLiteral("utiliza_pedido_balcao")).toDouble();
    forma_faturamento = LeConfiguracao(QStringLiteral("forma_faturamento")).toString();

    const QDate hoje = DataHoraServidor().date();
    // The default range is yesterday and today by the server's clock, so a wrong clock on the
    // workstation does not shift it.
    DataInicial->setDate(hoje.addDays(-1));
    DataFinal->setDate(hoje);

    combo_empresas->setKeyValue(EmpresaAtual());
    ReabreParametros(Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat());
    ProcessoSimplificadoExpedicaoManual = Q_Parametros.fieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").asInteger() != 0;
    tbsExpedicao->setTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio->setTabVisible(ProcessoSimplificadoExpedicaoManual);

    empresa = EmpresaTrabalho();
    FparametroControleDataFaturamento =
        int(Q_Parametros.fieldByName("ATIVAR_CONTROLE_DT_FATURAMENTO").asInteger());
    // With 0 the single date box is shown in a header 68 high; with 1 the controlled day and its
    // panels are shown in one 130 high.
    pnl_dataFaturamentoOriginal->setVisible(FparametroControleDataFaturamento == 0);
    pnl_DataFaturamento->setVisible(FparametroControleDataFaturamento == 1);
    pnlTopoPrincipalFaturamento->setFixedHeight(FparametroControleDataFaturamento == 0 ? 68 : 130);

    // The day first: the list's search below refreshes the panels, which count
    // that day; they are read once, by the search or else here.
    Q_Painel.close();
    // False leaves the panels alone, since they are read later in this method.
    LeDataFaturamento(false);
    // False means the simplified manual dispatch, which neither searches nor starts the timer
    // here. Otherwise a company with automatic search leaves the first one to Timer1, and the
    // others search at once.
    if (AtivaAbaDoProcesso()) {
        if (!PesquisaAutomatica()) b_executaClick(this);
        else Timer1->setEnabled(true);
    }
    if (!pgcRomaneio->pages().isEmpty()) pgcRomaneio->setActivePage(pgcRomaneio->pages().first());
    b_ordem_entrega->setVisible(vRamoAtividade.toUpper() == QLatin1String("AGRI"));

    if (FparametroControleDataFaturamento == 1) {
        if (!Q_Painel.active()) AtualizaPainel();
        AtualizaSituacaoDataFaturamento();
    }
    AplicaVisibilidadeMultiCTe();
    OrganizaToolBar(ToolBar1);
    // The monitoring visibility set next reads fields of this query, so it is opened again if a
    // step above left it closed.
    if (!Q_Parametros.active()) ReabreParametros(Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat());
    AplicaVisibilidadeMonitoramento();
    ReenviaAvisosPendentes();
}

// The timer is stopped before the two helper forms go, so no tick runs while they are being freed.
// They were made in FormCreate and belong to this window.
void TF_Faturamento::FormDestroy(QObject* sender) {
    TF_Single_Form::FormDestroy(sender);
    Timer1->setEnabled(false);
    if (NotasFaturadas) NotasFaturadas->free();
    if (F_Faturamento_Impressao_Parametros) F_Faturamento_Impressao_Parametros->free();
}

// --- Company --------------------------------------------------------------------------------

double TF_Faturamento::EmpresaSelecionada() const { return combo_empresas->keyValue().toDouble(); }

// A row with code 0 falls back on the session's company, so the line of business is looked up for
// a real company.
void TF_Faturamento::Q_EmpresaAfterScroll(db::DataSet& d) {
    const double codigo = d.fieldByName("CODIGO_EMPRESA").asFloat();
    vRamoAtividade = RamoAtividadeEmpresa(codigo != 0 ? codigo : EmpresaAtual());
}

// Whatever reads Q_Parametros sees the company given here. After a change of company, call this
// before the tab, timer and visibility methods, or they decide by the previous company's
// parameters.
void TF_Faturamento::ReabreParametros(double codigoEmpresa) {
    Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
}

// Tests that the query is open first; the field is read only then, and a closed query counts as no
// automatic search.
bool TF_Faturamento::PesquisaAutomatica() {
    return Q_Parametros.active() &&
           Q_Parametros.fieldByName("PESQUISA_AUTOMATICA_ROMANEIO").asInteger() == 1;
}

void TF_Faturamento::ReativaTimer() {
    if (PesquisaAutomatica()) Timer1->setEnabled(true);
}

// The company's billing day from the server, into the controlled day's edit
// when the control is on (with the panels and the day's state refreshed when
// asked), else into the single date edit.
void TF_Faturamento::LeDataFaturamento(bool atualizaPainel) {
    const QDate data = DataFaturamentoEmpresa();
    if (FparametroControleDataFaturamento == 1) {
        // Raised around the write because setDate changes the text and would otherwise run the
        // change handler as if the clerk had typed the day. It must be lowered right after, or
        // typed days would go unnoticed.
        lendoData_ = true;
        ZozazoDateTimeEdit3_new->setDate(data);
        lendoData_ = false;
        if (atualizaPainel) {
            AtualizaPainel();
            AtualizaSituacaoDataFaturamento();
        }
    } else {
        ZozazoDateTimeEdit3->setDate(data);
    }
}

// Asks the database for the day of the company on the current row of Q_Empresa, not the one held
// in empresa, so that row must already be the wanted company.
QDate TF_Faturamento::DataFaturamentoEmpresa() {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG# 4405*/ zelta_ven.pkg_nota_saida.data_faturamento(:codigo_empresa) data_faturamento FROM dual"),
               {{QStringLiteral("codigo_empresa"), Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat()}})
        .toDateTime()
        .date();
}

// The button and the grid column appear or vanish together. The column is looked up by name and
// skipped when the grid does not have it.
void TF_Faturamento::AplicaVisibilidadeMultiCTe() {
    const bool multiCTe = Q_Parametros.fieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").asInteger() == 1;
    b_MultiCTe->setVisible(multiCTe);
    if (ui::GridColumn* c = cxGrid1->column(QStringLiteral("cxGrid1DBTVMultiCTe"))) c->setVisible(multiCTe);
}

// Two conditions must hold: the parameter is 1 and the layout is one of the five listed letters.
// The match is exact, so "T" shows the button and column, while "t" or an empty layout hides them.
void TF_Faturamento::AplicaVisibilidadeMonitoramento() {
    static const QStringList layouts{QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("R"), QStringLiteral("X"),
                                     QStringLiteral("A")};
    const bool monitora = Q_Parametros.fieldByName("UTILIZA_MONITORAMENTO_VIAGEM").asInteger() == 1 &&
                          layouts.contains(Q_Parametros.fieldByName("LAYOUT_INTEGRACAO").asString());
    b_Monitoramento->setVisible(monitora);
    if (ui::GridColumn* c = cxGrid1->column(QStringLiteral("Monitoramento"))) c->setVisible(monitora);
}

// Chooses the opening tab from ProcessoSimplificadoExpedicaoManual, which the caller must have
// refreshed. The result tells the caller whether to go on and search: false for manual dispatch,
// where the timer is stopped and the order box gets the focus, true for billing.
bool TF_Faturamento::AtivaAbaDoProcesso() {
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->setEnabled(false);
        pgcPrincipal->setActivePage(tbsExpedicao);
        if (PodeReceberFoco(edtPedidoExpedicao)) edtPedidoExpedicao->setFocus();
        return false;
    }
    pgcPrincipal->setActivePage(tbsFaturamento);
    if (PodeReceberFoco(ComboPeriodo)) ComboPeriodo->setFocus();
    return true;
}

// With no company chosen the box gives 0, and the session's company is used instead, so filters
// never run for company 0 while the session has one.
double TF_Faturamento::EmpresaTrabalho() const { return EmpresaSelecionada() != 0 ? EmpresaSelecionada() : EmpresaAtual(); }

// Repeats for the new company what FormShow does at the start. The parameters are reopened before
// the process flag is read, and the flag is set before AtivaAbaDoProcesso, which decides by it
// whether the list is searched and the timer started again.
void TF_Faturamento::combo_empresasCloseUp(QObject*) {
    empresa = EmpresaTrabalho();
    LeDataFaturamento(false);
    ReabreParametros(empresa);
    ProcessoSimplificadoExpedicaoManual = Q_Parametros.fieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").asInteger() != 0;
    AplicaVisibilidadeMultiCTe();
    if (AtivaAbaDoProcesso()) {
        b_executaClick(combo_empresas);
        ReativaTimer();
    }
    AplicaVisibilidadeMonitoramento();
}

// --- Refresh, period, timer, tabs, keys ---------------------------------------------------

void TF_Faturamento::b_executaClick(QObject*) {
    // The active tab decides what is refreshed. On the dispatch and load tabs this does nothing,
    // so buttons, keys, filters and the timer can call it without checking the tab.
    ui::TabSheet* aba = pgcPrincipal->activePage();
    if (aba == tbsFaturamento) {
        AtualizaRomaneios();
    } else if (aba == tbsConsulta) {
        // A timer tick makes the next refresh of the consultation leave its list as it is.
        setActiveControl(nullptr);
        AtualizaConsulta();
    } else if (aba == tbsMDFe) {
        setActiveControl(nullptr);
        AtualizaMDFe();
    }
}

// Only the custom period is checked, as the others compute their dates. Both dates are required,
// and equal ones pass: the 10th to the 10th is a one-day range, the 10th to the 9th is refused. On
// refusal the user is warned, the start date gets the focus and the result is false, so the caller
// should not search.
bool TF_Faturamento::ValidaPeriodo(QComboBox* combo, ui::DateEdit* inicial, ui::DateEdit* final) {
    if (combo->currentIndex() != int(TPeriodo::Personalizado)) return true;
    QString erro;
    if (inicial->isEmpty() || final->isEmpty()) erro = QStringLiteral("Data Inicial e Data Final não podem ser nulas !");
    else if (final->date() < inicial->date()) erro = QStringLiteral("Data inicial não pode ser maior que a final !");
    if (erro.isEmpty()) return true;
    ui::Dialogs::messageDlg(erro, ui::mtWarning, ui::mbOK);
    if (PodeReceberFoco(inicial)) inicial->setFocus();
    return false;
}

void TF_Faturamento::AplicaPeriodo(QComboBox* combo, ui::DateEdit* inicial, ui::DateEdit* final) {
    // With nothing selected the index is -1 and is raised to 0, the first entry. The index is cast
    // straight to TPeriodo, so the combo's entries must keep the order of that enumeration.
    const auto periodo = TPeriodo(std::max(0, combo->currentIndex()));
    // The dates typed by the user stay untouched.
    if (periodo == TPeriodo::Personalizado) return;
    const auto [de, ate] = DatasDoPeriodo(periodo, DataHoraServidor().date());
    inicial->setDate(de);
    final->setDate(ate);
}

// The custom period only opens the date boxes and waits, since its dates are not yet typed;
// another period hides them and searches at once.
void TF_Faturamento::ComboPeriodoCloseUp(QObject*) {
    if (ComboPeriodo->currentIndex() == int(TPeriodo::Personalizado)) {
        pnData->show();
        if (PodeReceberFoco(DataInicial)) DataInicial->setFocus();
        return;
    }
    pnData->hide();
    if (PodeReceberFoco(ComboPeriodo)) ComboPeriodo->setFocus();
    b_executaClick(ComboPeriodo);
}

// Takes the company from the current load, or from the company box when the list is closed or
// empty. It then searches only for the FRIG and SOAP lines of business, and only while
// exibindoNotasPaineis is 0, so a list opened from a panel is not replaced under the user.
void TF_Faturamento::Timer1Timer(QObject*) {
    if (Q_Romaneio.active() && !Q_Romaneio.isEmpty())
        empresa = Q_Romaneio.fieldByName("CODIGO_EMPRESA").asFloat();
    else
        empresa = EmpresaTrabalho();
    // Set before the search, because the refresh called below has to know that a tick started it.
    vTimerAtivo = 1;
    const QString ramo = vRamoAtividade.toUpper();
    if ((ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) && exibindoNotasPaineis() == 0)
        b_executaClick(Timer1);
    // Runs on each tick, even without a search, so the single date box follows the company's
    // billing day when it changes on the server.
    ZozazoDateTimeEdit3->setDate(DataFaturamentoEmpresa());
}

// The load tab has its own entry step; billing, MDFe and consultation go through the common
// refresh. Entering the dispatch tab does neither.
void TF_Faturamento::pgcPrincipalChange(QObject* sender) {
    ui::TabSheet* aba = pgcPrincipal->activePage();
    if (aba == tbsRomaneio) EntraAbaRomaneio();
    if (aba == tbsFaturamento || aba == tbsMDFe || aba == tbsConsulta) b_executaClick(sender);
}

// Setting key to 0 marks it as used, so it has no further effect. F9 and F5 are taken first, even
// inside the order box, and F5 concludes the dispatch whatever tab is active.
void TF_Faturamento::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F9) {
        key = 0;
        b_executaClick(sender);
    } else if (key == Qt::Key_F5) {
        key = 0;
        btnConcluirExpedicaoClick(sender);
    } else if (sender == edtPedidoExpedicao) {
        // The order box's own Enter comes before the window's move to the next field.
        edtPedidoExpedicaoKeyDown(sender, key, Qt::NoModifier);
    }
}

// --- Entry ----------------------------------------------------------------------------------

void ExecutaFaturamento(bool modal) {
    // The connection comes first, because creating the window already opens the company query.
    GaranteConexaoBiblioteca();
    F_Faturamento = Application->createForm<TF_Faturamento>();
    ShowLibraryForm(F_Faturamento, modal);
}

} // namespace zelta
