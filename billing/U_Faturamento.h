#pragma once
#include "billing/ChamadaFaturamento.h"
#include "frame/C_Form.h"
#include "platform/db/MarkRows.h"
#include "frame/ConsultaClienteSefazRomaneio.h"
#include "platform/core/Decimal.h"
#include "integration/rest/Webhooks.API.Reclassificacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/RDprint.h"
#include "platform/print/Report.h"

#include <QDate>
#include <QHash>
#include <QFrame>
#include <functional>
#include <memory>
#include <QPointer>
#include <QStringList>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelta::ui {
class DataGrid;
class DateEdit;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBText;
struct GridCell;
class PageControl;
class TabSheet;
class Timer;
}

namespace zelta {

class TF_Nota_Faturada;
class TF_Faturamento_Impressao_Parametros;
class TqsTitulo;

// The billing tab's load list. Ticking a load (SELECAO_EDOC) is kept in the
// cache like any post, but applying the cache writes only the loads whose own
// columns changed: a tick is never a change of the load.
class QueryRomaneio : public db::Query {
public:
    using db::Query::Query;
    // Whether the row the fields read has a column of the update statement changed.
    bool LinhaAlterada() const;

protected:
    void writeRow(db::UpdateKind kind) override;
};

// A status panel of the billing day: a frame with a caption and a count that
// lists its documents when clicked.
class PainelStatus : public QFrame {
    Q_OBJECT
public:
    PainelStatus(const QString& nome, const QString& titulo, QWidget* parent);
    QLabel* Titulo = nullptr;
    ui::DBText* Contagem = nullptr;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// "Faturamento de Saída", the outgoing-billing workbench: the company and
// billing day in its header with the day's status panels, the billing tab's
// load list with its filters, ticks and closing of a load, and the tabs of
// shipping, load building, MDF-e and NF-e consultation. Other windows reach it
// through F_Faturamento and read its datasets and flags.
//
// Database errors of a refresh or an action reach the application's error
// handler; the window stays open. Refused actions show one message and stop.
class TF_Faturamento : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento(QWidget* owner = nullptr);
    ~TF_Faturamento() override;

    // --- Data -------------------------------------------------------------------------
    db::Query Q_Empresa, Q_Parametros;
    QueryRomaneio Q_Romaneio;
    db::UpdateSQL Upd_Romaneio;
    db::Query Q_ObservacaoFaturamento, Q_ControleDataFaturamento, Q_Painel;
    db::DataSource DS_Empresa, DS_Romaneio, DS_ObservacaoFaturamento, DS_ControleDataFaturamento, DS_Painel;

    // --- Fields read by the neighbouring windows ----------------------------------------
    double empresa = 0;
    QString vRamoAtividade;
    QString calculo_faturamento, Metodo_Faturamento, Calculo_Mora, forma_faturamento;
    double Utiliza_Liberacao_Romaneio = 0;
    double utiliza_pedido_balcao = 0;
    bool ProcessoSimplificadoExpedicaoManual = false;
    int FparametroControleDataFaturamento = 0;
    int vTimerAtivo = 0;
    bool distribuido = false;
    bool frete = false;
    bool grava_romaneio = false;
    bool GravandoFreteRomaneio = false;
    double transp_conhecimento_tr = 0;
    int exibindoNotasPaineis() const { return FexibindoNotasPaineis; }
    void SetexibindoNotasPaineis(int valor) { FexibindoNotasPaineis = valor; }

    // --- Controls ---------------------------------------------------------------------
    ui::SpeedButton *B_Localiza = nullptr, *b_frete = nullptr, *b_distribuir = nullptr, *b_ordem_entrega = nullptr,
                    *SpeedButton2 = nullptr;
    QFrame* pnlTopoPrincipalFaturamento = nullptr;
    ui::DBLookupComboBox* combo_empresas = nullptr;
    QFrame* pnl_dataFaturamentoOriginal = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit3 = nullptr;
    QFrame* pnl_DataFaturamento = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit3_new = nullptr;
    QPushButton *btn_abrir = nullptr, *btn_Fechar = nullptr, *btnAtualizar = nullptr;
    QLabel* pnl_EtiquetaSituacaoFat = nullptr;
    ui::DBText *DBTXT_UsuarioAbertura = nullptr, *DBTXT_UsuarioFechamento = nullptr;
    QFrame* pnlDashBoard = nullptr;
    PainelStatus *pnl_faturados = nullptr, *pnl_autorizadas = nullptr, *pnl_digitacao = nullptr,
                 *pnl_processamento = nullptr, *pnl_contingencia = nullptr, *pnl_anteriores = nullptr,
                 *pnl_Denegadas = nullptr, *pnl_Canceladas = nullptr;

    ui::PageControl* pgcPrincipal = nullptr;
    ui::TabSheet *tbsExpedicao = nullptr, *tbsRomaneio = nullptr, *tbsFaturamento = nullptr, *tbsMDFe = nullptr,
                 *tbsConsulta = nullptr;
    ui::PageControl* pgcRomaneio = nullptr;

    // --- Shipping tab -------------------------------------------------------------------
    // The order being shipped and its items of loading mode "B"; each item
    // change is written at once, the conclusion flags every item as shipped.
    db::Query Q_Pedido{QStringLiteral("Data_Base"), QStringLiteral("Q_Pedido")};
    db::Query Q_Item_Pedido{QStringLiteral("Data_Base"), QStringLiteral("Q_Item_Pedido")};
    db::UpdateSQL Upd_Item_Pedido{QStringLiteral("Upd_Item_Pedido")};
    db::DataSource DS_Pedido{QStringLiteral("DS_Pedido"), &Q_Pedido};
    db::DataSource DS_Item_Pedido{QStringLiteral("DS_Item_Pedido"), &Q_Item_Pedido};
    QLineEdit* edtPedidoExpedicao = nullptr;
    QPushButton *btnLocalizaPedidos = nullptr, *btnConcluirExpedicao = nullptr, *btnEditarPedido = nullptr;
    ui::DataGrid* viewPedidoExpedicao = nullptr;
    void edtPedidoExpedicaoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void btnLocalizaPedidosClick(QObject* sender);
    void btnConcluirExpedicaoClick(QObject* sender);
    void btnEditarPedidoClick(QObject* sender);
    void Q_Item_PedidoAfterOpen(db::DataSet& dataSet);
    void Q_Item_PedidoBeforePost(db::DataSet& dataSet);
    void Q_Item_PedidoAfterPost(db::DataSet& dataSet);
    void viewPedidoExpedicaoCustomDrawCell(ui::GridCell& cell);
    void LimpaPedidoExpedicao();

    // --- Load tab -----------------------------------------------------------------------
    // Candidates (orders whose shipping was concluded), the working load and
    // its orders in memory until "&Grava", the unbilled loads to go on with.
    db::Query Q_PedidosExpedidos{QStringLiteral("Data_Base"), QStringLiteral("Q_PedidosExpedidos")};
    db::MemDataset Q_RomaneioTMP{QStringLiteral("Q_RomaneioTMP")};
    db::MemDataset Q_Pedido_RomaneioTMP{QStringLiteral("Q_Pedido_RomaneioTMP")};
    db::Query Q_RomaneiosNaoFaturados{QStringLiteral("Data_Base"), QStringLiteral("Q_RomaneiosNaoFaturados")};
    db::Query Q_BuscaRomaneio{QStringLiteral("Data_Base"), QStringLiteral("Q_BuscaRomaneio")};
    db::Query Q_BuscaPedidosRomaneio{QStringLiteral("Data_Base"), QStringLiteral("Q_BuscaPedidosRomaneio")};
    db::Query Q_ModalidadePadrao{QStringLiteral("Data_Base"), QStringLiteral("Q_ModalidadePadrao")};
    db::Query Q_UF{QStringLiteral("Data_Base"), QStringLiteral("Q_UF")};
    db::DataSource DS_PedidosParaRomanear{QStringLiteral("DS_PedidosParaRomanear"), &Q_PedidosExpedidos};
    db::DataSource DS_RomaneioTMP{QStringLiteral("DS_RomaneioTMP"), &Q_RomaneioTMP};
    db::DataSource DS_Pedido_RomaneioTMP{QStringLiteral("DS_Pedido_RomaneioTMP"), &Q_Pedido_RomaneioTMP};
    db::DataSource DS_RomaneiosNaoFaturados{QStringLiteral("DS_RomaneiosNaoFaturados"), &Q_RomaneiosNaoFaturados};
    db::DataSource DS_ModalidadePadrao{QStringLiteral("DS_ModalidadePadrao"), &Q_ModalidadePadrao};
    db::DataSource DS_UF{QStringLiteral("DS_UF"), &Q_UF};
    QString sequencial_romaneio;
    int qtde_marchant = 0;
    QString pedidoMarchant;
    double vCodigoVeiculoOld = 0;
    QFrame *pnlBackgroudPedidoRomaneio = nullptr, *pnlRomaneioPedidosExpedido = nullptr;
    ui::DataGrid *viewPedidosExpedidos = nullptr, *viewRomaneio = nullptr;
    QLineEdit* edtRomaneio = nullptr;
    QLabel* lblNumeroRomaneio = nullptr;
    ui::DBLookupComboBox* ComboRomaneio = nullptr;
    QPushButton *btnAdicionar = nullptr, *btnRemover = nullptr, *btnGravaRomaneio = nullptr,
                *btnCancelaRomaneio = nullptr, *btnOrdemUp = nullptr, *btnOrdemDown = nullptr;
    QPushButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton8 = nullptr;
    ui::TabSheet *tbsDadosRomaneio = nullptr, *tbsTransporte = nullptr;
    ui::DBDateEdit *deDataRomaneio = nullptr, *deDataSaida = nullptr;
    ui::DBLookupComboBox *dblkModalidadeFrete = nullptr, *cmbUF = nullptr;
    ui::DBEdit *dbeLacre = nullptr, *teHorarioLacre = nullptr;
    ui::DBMemo* mmObservacoes = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr,
               *DBE_Entregador2 = nullptr;
    ui::DBText *DBText5 = nullptr, *DBText4 = nullptr, *DBText6 = nullptr, *DBText10 = nullptr, *DBText13 = nullptr;
    ui::SpeedButton *b_transportadora = nullptr, *b_veiculo = nullptr, *b_motorista = nullptr, *b_entregador = nullptr,
                    *b_entregador2 = nullptr;
    void EntraAbaRomaneio();
    void AtualizaPedidosExpedidos();
    void ComboRomaneioPropertiesCloseUp(QObject* sender);
    void CarregaRomaneioSelecionado();
    void HabilitaEdicaoRomaneio(bool habilita);
    void btnAdicionarClick(QObject* sender);
    void btnRemoverClick(QObject* sender);
    void btnOrdemUpClick(QObject* sender);
    void btnOrdemDownClick(QObject* sender);
    void btnGravaRomaneioClick(QObject* sender);
    void btnCancelaRomaneioClick(QObject* sender);
    void RenumeraOrdemCarregamento();
    void RemovePedidosVazios();
    QString ListaPedidosRomaneio();
    int ContaPedidosSelecionados();
    int ContaPedidosRomaneioSelecionados();
    QVariant ObjetoCustoPedido(double pedido);
    // One freight modality on the load, counting `aIncluir`, the orders its
    // release is about to put there; false after the refusal's message.
    bool ValidaModalidadeFreteRomaneio(double romaneio, const QList<qint64>& aIncluir = {});
    // Ticks (1), unticks (0) or inverts (-1) every row of a list.
    void MarcaPedidos(db::DataSet& pedidos, int valor, const char* campo = "SELECIONA");

    // --- MDF-e tab ----------------------------------------------------------------------
    db::Query Q_MDFe{QStringLiteral("Data_Base"), QStringLiteral("Q_MDFe")};
    db::DataSource DS_MDFe{QStringLiteral("DS_MDFe"), &Q_MDFe};
    QComboBox* comboPeriodoMDfe = nullptr;
    QFrame* pnDataMDFe = nullptr;
    ui::DateEdit *DataIniMDFe = nullptr, *DataFimMDFe = nullptr;
    QCheckBox *cbMDFeAbertos = nullptr, *cbMDFeEmitidos = nullptr, *cbMDFeDenegados = nullptr,
              *cbMDFeCancelados = nullptr, *cbMDFeEncerrados = nullptr, *cbSemMDFe = nullptr;
    ui::DataGrid* grdMDFe = nullptr;
    QPushButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *btnGerarMDFe = nullptr,
                *b_eDocMDFe = nullptr;
    void AtualizaMDFe();
    // The ticked loads of the MDF-e list, in the grid's order.
    QList<double> RomaneiosSelecionadosMDFe();
    void btnGerarMDFeClick(QObject* sender);
    void b_eDocMDFeClick(QObject* sender);
    void grdMDFeDBTableView1CustomDrawCell(ui::GridCell& cell);

    // --- Consultation tab ---------------------------------------------------------------
    db::Query Q_ConsultaNFe{QStringLiteral("Data_Base"), QStringLiteral("Q_ConsultaNFe")};
    db::DataSource DS_ConsultaNFe{QStringLiteral("DS_ConsultaNFe"), &Q_ConsultaNFe};
    ui::DateEdit *dtInicialConsulta = nullptr, *dtFinalConsulta = nullptr;
    QCheckBox *cbAutorizadasConsulta = nullptr, *cbCanceladasConsulta = nullptr, *cbDenegadasConsulta = nullptr;
    ui::DataGrid* gridConsulta = nullptr;
    QPushButton *btnSelecionarTodosConsulta = nullptr, *btnDesmarcarTodosConsulta = nullptr,
                *btnInverterSelecaoConsulta = nullptr, *btnXMLConsulta = nullptr, *cxButton7 = nullptr;
    void AtualizaConsulta();
    // Exports the ticked notes' XML (0) or DANFE (1) into a folder the clerk chooses.
    void ExportaDocumentosConsulta(int tipo);
    // --- Transport data of the working load
    void DBEdit2Exit(QObject* sender);
    void DBEdit7Exit(QObject* sender);
    void DBEdit8Exit(QObject* sender);
    void DBEdit9Exit(QObject* sender);
    void DBE_Entregador2Exit(QObject* sender);
    // The transport codes whose exit refused them (the save refuses while any is).
    QStringList codigosTransporteRecusados() const;

    QComboBox* ComboPeriodo = nullptr;
    QFrame* pnData = nullptr;
    ui::DateEdit *DataInicial = nullptr, *DataFinal = nullptr;
    QCheckBox *cbPendentes = nullptr, *cbAptosFaturar = nullptr, *cbFaturados = nullptr, *cbAutorizados = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;
    QPushButton *b_SelecionarTodos = nullptr, *b_DesmarcarTodos = nullptr, *b_InverterSelecao = nullptr;
    QLabel* LblMensagem = nullptr;
    QGroupBox* gpbObservacoesFaturamento = nullptr;
    ui::DataGrid* grdObservacoesFaturamento = nullptr;
    QFrame* pnlBotoesFuncoes = nullptr;
    QPushButton *b_faturar = nullptr, *b_Pedidos = nullptr, *b_eDoc = nullptr, *b_fechamento = nullptr,
                *b_Agrupar = nullptr, *b_MultiCTe = nullptr, *b_Monitoramento = nullptr;

    ui::Timer *Timer1 = nullptr, *TMR_Painel = nullptr;
    ui::MenuItem *Faturar1 = nullptr, *Pedido1 = nullptr, *eDoc1 = nullptr, *Fechamento1 = nullptr, *Frete1 = nullptr,
                 *ExecutaConsulta1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *Imprime1 = nullptr, *Detalhes1 = nullptr, *SelecionarTodos1 = nullptr, *Distribuir1 = nullptr;

    // --- Frame ------------------------------------------------------------------------
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void Q_EmpresaAfterScroll(db::DataSet& dataSet);
    void combo_empresasCloseUp(QObject* sender);
    // The refresh of the active tab (B_Localiza, F9, the timer, the filters...).
    void b_executaClick(QObject* sender);
    void ComboPeriodoCloseUp(QObject* sender);
    void Timer1Timer(QObject* sender);
    void pgcPrincipalChange(QObject* sender);
    // The company box's key (0 for "<Todas>").
    double EmpresaSelecionada() const;
    // The company the window works for: the chosen one, or the session's for "<Todas>".
    double EmpresaTrabalho() const;
    // Whether the automatic refresh may run again after an action.
    bool PesquisaAutomatica();
    void ReativaTimer();

    // --- Billing day and status panels -----------------------------------------------
    void AtualizaPainel();
    void AtualizaSituacaoDataFaturamento();
    void ExibeDocumentosPainel(const QString& codigo);
    void btn_abrirClick(QObject* sender);
    void btn_FecharClick(QObject* sender);
    void btnAtualizarClick(QObject* sender);
    void ZozazoDateTimeEdit3_newChange(QObject* sender);

    // --- Load list --------------------------------------------------------------------
    void AtualizaRomaneios();
    int QuantidadeRomaneiosSelecionados();
    void ReabreRomaneios(double romaneio);
    void AtualizaBotoesRomaneio();
    void MarcaTodosRomaneios(int valor);
    void InverteSelecaoRomaneios();
    void b_SelecionarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    void cxGrid1DBTableView1CustomDrawCell(ui::GridCell& cell);
    void cxRomaneioPropertiesEditValueChanged();
    void Q_ObservacaoFaturamentoAfterOpen(db::DataSet& dataSet);
    // The ticked rows: for each, the load, local_expedicao and CODIGO_MODALIDADE_FRETE as the grid shows them.
    struct RomaneioSelecionado {
        double romaneio = 0;
        QString local_expedicao;
        QString modalidade;
        QString tipo;
    };
    QList<RomaneioSelecionado> RomaneiosSelecionados();

    // --- Load closing and load rules --------------------------------------------------
    void b_fechamentoClick(QObject* sender);
    bool RomaneioOrdemTransferenciaAbate(double sequencial_romaneio);
    bool cobrarFreteCliente(double sequencialRomaneio);
    void b_freteClick(QObject* sender);
    void Q_RomaneioAfterOpen(db::DataSet& dataSet);
    void Q_RomaneioBeforeEdit(db::DataSet& dataSet);
    void Q_RomaneioBeforePost(db::DataSet& dataSet);
    void Q_RomaneioAfterPost(db::DataSet& dataSet);
    bool VerificaTransportadoraTerceira(double transportadora);
    // Whether the load or its children have an item with weight, shipped or billable quantity.
    bool RomaneioComItens(double romaneio);

    // The feature behind a button that comes later: says so instead of doing nothing.
    void OperacaoIndisponivel(QObject* sender);

    // --- Checks before billing a load --------------------------------------------------
    // The current load's weighing (Q_Pesagem), the weights shipped on all the
    // loads of that weighing and their child loads (Q_PesoRomaneios), and the
    // scale tolerance of the fleet type of their vehicle when it has both
    // limits (Q_PesoTipoFrota). Each opens for a weighing id.
    db::Query Q_Pesagem{QStringLiteral("Data_Base"), QStringLiteral("Q_Pesagem")};
    db::Query Q_PesoRomaneios{QStringLiteral("Data_Base"), QStringLiteral("Q_PesoRomaneios")};
    db::Query Q_PesoTipoFrota{QStringLiteral("Data_Base"), QStringLiteral("Q_PesoTipoFrota")};
    db::DataSource DsPesagem{QStringLiteral("DsPesagem"), &Q_Pesagem};
    db::DataSource DsPesoRomaneios{QStringLiteral("DsPesoRomaneios"), &Q_PesoRomaneios};
    void AbrePesosPesagem(double idPesagem);
    // The freight step: with the company closing freights at billing, a load of
    // modality 0 needs its freight value and its closed freight. False stops billing.
    bool VerificaFreteFaturamento();
    // The weighing step: the weighing the load needs, the difference stored on
    // every load of the weighing not released yet, and the weights window when
    // the load's difference is out of tolerance. False stops billing.
    bool VerificaPesagemFaturamento();
    // Billing of the current load: the checks above, the confirmation, then in
    // one transaction the load read again (billed meanwhile: refused), the
    // server's invoices, the slips' digitable lines, title renumbering,
    // merchant invoices, the MDF-e and the webhook's document; any failure
    // there rolls all of it back. The webhook is posted after the commit; its
    // failure is shown and logged, and the billing stays.
    // True when the load was billed; a refusal shows its message and answers false.
    bool faturar();
    // The billing button: one ticked load, its checks, and the path it takes
    // (advance billing, billing, or the order choice when forma_faturamento is "P").
    void b_faturarClick(QObject* sender);
    // Advance billing of a container load against an invoice chosen in its dialog.
    void faturamentoAntecipado();
    // Items of the load's orders whose ICMS group asks for the ICMS-ST retained before.
    int UtilizaICMSSTRet(double ARomaneio);
    // Whether every product of the load is covered by incoming quantities with
    // retained ICMS-ST at the company of the company box (0 for "<Todas>").
    bool VerificaICMSRetido(double ASequencial);
    double RetornaMaterial(double ASequencial);
    bool ExisteQtdSuficiente(double AEmpresa, double AMaterial, const core::Decimal& AQtd);
    // Writes the ICMS-ST shortfall to the audit log when the audit switch is 0; answers false.
    bool GeraLogZelta(double sequencial);
    // Whether the company's own carrier makes the load's MDF-e when it is billed.
    bool GeraMDFeAutomatico(double empresa);
    // Whether an order of the load takes items from an entry current account.
    bool RomaneioPossuiReclassificacao(double romaneio);
    // The billing webhook's post when due, read inside the billing transaction;
    // a document that cannot be made raises "Erro ao comunicar com o WebHooks ".
    std::optional<TReclassificacao::Envio> PreparaWebhookFaturamento(const QString& romaneio, const QString& operacao);
    // Posts the reclassification notices still owed (a billing or undo whose post failed, or whose
    // program died after the commit), quietly: what fails stays owed.
    void ReenviaAvisosPendentes();
    // Whether the load or a child load still has an order to bill (read again inside the billing transaction).
    bool RomaneioAindaAFaturar(double romaneio);
    // Hand-over of billed loads: the fiscal-document manager of the ticked loads
    // ("F" or "I") and their child loads under key 14, the orders of one load,
    // trip monitoring of authorised loads, the partner transport-management window.
    void b_eDocClick(QObject* sender);
    void b_PedidosClick(QObject* sender);
    // Grouping of billed and authorised loads that share day, billing day,
    // plate, vehicle, carrier and driver: their ids under key 14, copies of
    // their rows in Q_AgruparRomaneios, then the grouping window.
    void b_AgruparClick(QObject* sender);
    // Distribution of the current load among merchants: by the company's
    // DISTRIBUICAO_MARCHANT, the distribution windows or the invoice generation.
    void b_distribuirClick(QObject* sender);
    // Marks the current load as distributed by hand (DISTRIBUIR = "C").
    void DistribuirClick(QObject* sender);
    // The loading order of a range of loads: their invoices in situation "G"
    // or "I" under key 0, previewed on screen.
    void b_ordem_entregaClick(QObject* sender);
    // The bank slips of the titles of a range of loads' invoices: by the
    // bank's dot-matrix layout (PROCEDURE_IMPRIME_BOLETO) on RDprint, or on
    // plain paper through the bank-slip engine, a fresh title component per
    // title, each title's range checked before its number is drawn (an
    // exhausted range stops the run) and every invoice's slips cleared by
    // PermiteImprimirBoletosNota first. In the menu as "Imprimir &Boletos".
    void b_imprime_boletoClick(QObject* sender);
    // The trade bills of a range of loads' invoices through the layout named
    // in imprime_duplicata, carried by the window's billed-invoices browser
    // (clausula_in and key 1). In the menu as "Imprimir D&uplicatas".
    void b_imprime_duplicataClick(QObject* sender);
    // Whether the nosso-número range of the bank and account has run out;
    // warns when it ends or is about to. Never raises.
    bool AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente);
    ui::MenuItem *ImprimirBoletos1 = nullptr, *ImprimirDuplicatas1 = nullptr;
    // The dot-matrix slip query (its base text kept in sql_impressao_boleto) and printer.
    db::Query Q_Impressao_Boleto{QStringLiteral("Data_Base"), QStringLiteral("Q_Impressao_Boleto")};
    QString sql_impressao_boleto;
    print::RDprint RDprint{QStringLiteral("RDprint")};
    // The account of the title being printed, and whether its observation carried the rebate.
    double sequencial_conta = 0;
    int ObservacaoValorAbatimento = 0;
    // Sends a filled title to the printer; tests look at the titles instead.
    std::function<void(TqsTitulo&)> ImprimeTitulo;
    // The billed-invoices browser and the print-range dialog, created with the
    // window (owned by the application) and released with it.
    QPointer<TF_Nota_Faturada> NotasFaturadas;
    QPointer<TF_Faturamento_Impressao_Parametros> F_Faturamento_Impressao_Parametros;
    db::Query Q_Ordem_Carregamento{QStringLiteral("Data_Base"), QStringLiteral("Q_Ordem_Carregamento")};
    print::Report RP_Ordem_Carregamento;
    // The loads chosen for grouping, as the grouping window reads them.
    db::MemDataset Q_AgruparRomaneios{QStringLiteral("Q_AgruparRomaneios")};
    db::DataSource DS_AgruparRomaneios{QStringLiteral("DS_AgruparRomaneios"), &Q_AgruparRomaneios};
    void b_MonitoramentoClick(QObject* sender);
    void b_MultiCTeClick(QObject* sender);
    // The slips (or only their digitable lines) of the titles of the load's invoices.
    void GeraBoletosRomaneio(bool somenteLinhaDigitavel, double romaneio);
    // Whether every (species, account) pair of the titles under key 7 is homologated.
    bool ContasBoletoHomologadas();
    // Calls the customers' order-export routines of the load's billed orders.
    void GeraArquivosExportacaoPedido(double romaneio);
    // Deletes the unsent order-export rows of the load and its children.
    void LimpaEnvioArquivoFaturamento(double romaneio);
    // Renumbers the titles of the load's invoices after the invoice number.
    void AtualizaNumeroTitulos(double romaneio);
    // The same for the merchant's titles, on the load's lowest-numbered invoice.
    void AtualizaNumeroTitulosMarchant(double romaneio);

private:
    bool VerificaRomaneioAptoFaturar();
    bool VerificaClientesSefaz(double romaneio);
    bool VerificaItensExportacao();
    bool VerificaDistribuicao();
    bool DistribuicaoAutomatica();
    // Shows the print-range dialog, with its slip controls or only the range;
    // false when the clerk cancels.
    bool PedeFaixaRomaneios(bool controlesBoleto, double& inicial, double& final);
    void ImprimeBoletosMatricial(const QString& lista, double banco, const QVariant& dataBase, qint64 primeiroBoleto);
    bool ImprimeBoletosLaser(const QList<double>& notas, double banco, const QDate& dataBase);
    // The company's DISTRIBUICAO_MARCHANT: "A" by quantity, "M" by weight,
    // anything else by hand; empty while the parameters are closed.
    QString ModoDistribuicao();
    void Mensagem(const QString& texto);
    // The billing day chosen in the header (the controlled one when the control is on).
    QVariant DataFaturamentoEscolhida() const;
    void montaCabecalho();
    void montaAbaFaturamento();
    void montaMenus();
    void montaQueries();
    void montaAbaExpedicao();
    // Focuses the shipped-quantity (or weight) column of the shipping grid.
    void FocaColunaExpedicao(const char* coluna);
    void montaAbaRomaneio();
    void montaAbaMDFe();
    void montaAbaConsulta();
    void montaTransporte(QWidget* aba);
    void SaiFuncionario(const char* codigo, const char* nome, const char* funcao);
    void PesquisaTransporte(const char* campo, QWidget* caixa);
    QHash<QString, QString> transporteRecusado_;
    void LeDataFaturamento(bool atualizaPainel);
    // Activates the tab the company's process starts on: the shipping tab in
    // the simplified manual process (timer off), else the billing tab; answers
    // whether it is the billing tab.
    bool AtivaAbaDoProcesso();
    // The billing day the server gives the company of the company box's row.
    QDate DataFaturamentoEmpresa();
    // Ticks, clears or inverts the loads the grid shows.
    void MarcaRomaneiosDaGrade(db::Mark marca);
    void AplicaVisibilidadeMultiCTe();
    void AplicaVisibilidadeMonitoramento();
    bool ValidaPeriodo(QComboBox* combo, ui::DateEdit* inicial, ui::DateEdit* final);
    void AplicaPeriodo(QComboBox* combo, ui::DateEdit* inicial, ui::DateEdit* final);
    void ReabreParametros(double codigoEmpresa);
    void RegrasDoDetalhe(db::DataSet& romaneio);

    int FexibindoNotasPaineis = 0;
    // The shipped figures each item had when read (or last written here), by item.
    QHash<qint64, std::pair<core::Decimal, core::Decimal>> expedicaoLida_;
    // The tick of the row being edited as it was when the edit began.
    QVariant selecaoAntesDaEdicao_;
    bool lendoData_ = false;
};

// The running billing window (set by executa_faturamento).
extern QPointer<TF_Faturamento> F_Faturamento;

} // namespace zelta
