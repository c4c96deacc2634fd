#pragma once
#include "frame/C_EntryGrid5.h"
#include "platform/db/MarkRows.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace zelta {

class IConsultaCadastroSefaz;
class TF_DigitacaoPedidoDetalhe;
class TF_BoletimOcorrenciaDetalhe;

// "Digitação Pedido Venda": the sales orders of one company for a period, a
// set of situations and an optional search. It is also the holder of the
// order being edited: its MainTable is the order-entry window's dataset, and
// the rules that run before an order is posted are MainTable's BeforePost
// (MainTableBeforePost). The search value always reaches the database bound,
// never spliced into the statement.
class TF_DigitacaoPedido : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedido(QWidget* owner = nullptr);
    ~TF_DigitacaoPedido() override;

    // Mode text: "CA" typing, "CO" consultation, "BO" re-billing from a bulletin.
    QString origem;
    // The mode FormShow starts in (empty: "CA").
    QString origemAoMostrar;
    // With origin "BO": the bulletin being re-billed and the window that holds it.
    double idBoletimOcorrenciaDev = 0;
    QPointer<TF_BoletimOcorrenciaDetalhe> F_BoletimOcorrenciaDetalhe;
    QString vFiltro_digitacao_pedido;
    QString MainTableOriginal, SqlItemPedido;
    int vGerarRomaneioPedido = 0;
    QVariant v_controla_numeracao_pedido, vCalculoFaturamento;
    bool validarGravacaoPedido = false;
    bool vSelecao = false;
    bool ChamadaTelaDetalhe = false;
    bool novo = false, altera = false;
    QString Log;
    QVariant CODIGO_CLIENTE_REFATURAMENTO;
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;
    int ProcessoSimplificadoExpedicaoManual = 0;
    bool vExibirQtdeNegociadaMixProduto = false, vQtdeNegociadaPorItem = false;

    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query Q_Parametros;
    db::Query Q_VerificaPermissao;
    db::Query Q_Funcionario;
    db::Query Q_Observacoes;
    db::UpdateSQL UPD_Observacoes;
    db::DataSource DS_Observacoes;
    db::Query Q_EspecieCobranca;
    db::Query Q_AcordoComercial;
    // The items of every listed order, read at once when the list opens.
    db::Query Q_ItemPedido;
    db::DataSource DS_ItemPedido;

    ui::DBLookupComboBox* ComboEmpresa = nullptr;
    QComboBox* ComboCampo = nullptr;
    QComboBox* ComboOperador = nullptr;
    QLineEdit* Word_Search = nullptr;
    QLabel* lbCliente = nullptr;
    QLabel* lbEquipeVendas = nullptr;
    QLabel* lbRegiaoVenda = nullptr;
    QLabel* lblRefaturamento = nullptr; // the bulletin being re-billed, shown in mode "BO"
    QFrame* pnPesqCliente = nullptr;
    QFrame* pnPesqEquipeVendas = nullptr;
    QFrame* pnPesqRegiaoVenda = nullptr;
    QComboBox* ComboTipoData = nullptr;
    QComboBox* ComboPeriodo = nullptr;
    QFrame* pnData = nullptr;
    ui::DateEdit* Data = nullptr;
    ui::DateEdit* DataFinal = nullptr;
    QFrame* pnSomenteAguardando = nullptr;
    QCheckBox* cb_somente_aguardando_liberacao = nullptr;
    QGroupBox* gbSituacoes = nullptr;
    QCheckBox* cbIncompletos = nullptr;
    QCheckBox* cbPendentes = nullptr;
    QCheckBox* cbAprovados = nullptr;
    QCheckBox* cbEmExpedicao = nullptr;
    QCheckBox* cbFaturados = nullptr;
    QCheckBox* cbCancelados = nullptr;
    QCheckBox* cbReprovados = nullptr;
    QCheckBox* cbExpedidos = nullptr;
    QCheckBox* cbSituacoes = nullptr;
    ui::SpeedButton* cxButton1 = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_MoverPedido = nullptr;
    ui::SpeedButton* B_Estoque = nullptr;
    // "&Gerar Romaneio": shown when ZELTA.CONFIG_ZELTA.GERAR_ROMANEIO_PEDIDO is not 0.
    ui::SpeedButton* B_Carregamento = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::SpeedButton* b_Expandir = nullptr;
    ui::SpeedButton* b_Retrair = nullptr;
    ui::SpeedButton* btnExportaExcel = nullptr;
    ui::MenuItem* Estoque1 = nullptr;
    // The orders, with each order's items under it.
    ui::DataGrid* grd_Pedido = nullptr;

    // The registry lookup, kept while the browser lives (null when no part of
    // the library offers one: every lookup then gives "N").
    std::unique_ptr<IConsultaCadastroSefaz> F_SEFAZ;

    double EmpresaSelecionada() const;
    QString EqpVenda() const;
    QString RegVenda() const;
    void BuscaPermissaoUsuario();
    void setFiltroDigitacaoPedido(const QString& modo) { vFiltro_digitacao_pedido = modo; }
    void visualizaPedido(bool ligado);
    static bool somenteVisualizacao();

    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;
    void B_AlteraClick(QObject* sender) override;
    virtual void B_NovoClick(QObject* sender);
    virtual void ComboCampoCloseUp();
    virtual void ComboEmpresaCloseUp();
    virtual void ComboPeriodoCloseUp();
    virtual void Word_SearchChange();
    virtual void Word_SearchEnter();
    virtual void Word_SearchExit();
    // Enter or Tab with a text: search, and open the one order found by number.
    virtual void Word_SearchKeyDown(int key);
    virtual void cbSituacaoClick(QCheckBox* caixa);
    virtual void cbSituacoesClick();
    virtual void cxButton1Click();
    // Cancels the current order through the motive dialog: refused for an order of an occurrence bulletin
    // or with an invoice not cancelled; the list is read again afterwards.
    virtual void B_CancelaClick();
    // The routing planner's return row of an order (both 0 when there is none).
    struct TRetornoPedido {
        qint64 idRoteirizador = 0;
        qint64 idRoteirizadorPedido = 0;
    };
    TRetornoPedido verificaPedidoTemRoteirizador(const QVariant& codigoEmpresa, const QVariant& pedido);
    // Asks about the routing planner, then shows the motive dialog for the order.
    void Cancela_Pedido(const QVariant& pedido);
    // Moves the current order to another company: refused for an order in a load, a cancelled or an open one.
    void B_MoverPedidoClick();
    // Opens the load assembly window (by loading order when the company's
    // UTILIZA_ORDEM_CARREGAMENTO is not 0) over the orders the grid shows,
    // then reads the list again. Refused without PERMITE_GERAR_ROM_TELA_PEDIDO.
    void B_CarregamentoClick();
    // False (after its warning) when the load mixes freight modalities and the
    // company's VALIDAR_TIPO_FRETE_ROMANEIO asks for one.
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    // Whether the customer's order may join a load (an overdue customer needs a
    // supervisor); on true, usuarioInclusaoRomaneio and dataInclusaoRomaneio say
    // who released it and when.
    bool validaClienteInadimplenteRomaneio(double codigoEmpresa, double codigoCliente);
    // Deletes an order with its items and integration rows (one unit of work),
    // an order's integration rows, or a routing-planner return row.
    void excluiPedido(double codigoEmpresa, double sequencialPedido);
    void excluiIntegracao(double codigoEmpresa, double sequencialPedido);
    void excluiPedidoRoteirizador(double codigoEmpresa, double idRoteirizadorPedido);
    // The stock still free for sale of the browser's day, region or team.
    void B_EstoqueClick();
    void B_PrintClick(QObject* sender) override;
    void Altera1Click(QObject* sender) override;
    // After the base step: the items of every listed order under key 2, and the buttons of the first order.
    void MainTableAfterOpen(db::DataSet& dataSet) override;
    // Reads the items of the listed orders in one query (their ids under key 2).
    void CarregaItensPedidos();
    // The buttons of the focused order: cancel by the user's right and the situation, alter never for a
    // contract order.
    void view_PedidoFocusedRecordChanged();
    // Ticks (1) or clears (0) every shown order; inverts every shown order. Only the list changes.
    void MarcaTodos(int valor);
    void InverteSelecao();
    int QuantidadeSelecionados() const;
    void btnExportaExcelClick();
    // Writes the audit text when auditing is on (ATIVA_LOG_AUDITORIA = 1), the texts bound; errors are ignored.
    void Registra_Log_Zelta(const QString& log, const QString& action, const QString& form);
    // The alteration text of the focused order (kept in Log before the order-entry window opens).
    QString TextoLogAlteracao();
    virtual void Q_EmpresaAfterOpen(db::DataSet& dataSet);
    virtual void pnPesqClienteClick();
    virtual void pnPesqEquipeVendasClick();
    virtual void pnPesqRegiaoVendaClick();

    // The rules run before an order row is posted (see U_DigitacaoPedido_Gravacao.cpp).
    virtual void MainTableBeforePost(db::DataSet& dataSet);
    // Before the order's save opens its transaction: the save's questions
    // (another order of the customer for the same delivery day), so that a
    // clerk reading one holds no workstation's writes. Aborts on a No.
    void PerguntasAntesDeGravar(db::DataSet& dataSet);
    // The duplicate question was answered Yes before the save's transaction.
    bool duplicidadeRespondida_ = false;
    virtual void MainTableNewRecord(db::DataSet& dataSet);

    // The registry situation letter of a customer for a company: H, B or N.
    QString SituacaoCadastroSefaz(const QVariant& codigoCliente, const QVariant& codigoEmpresa);
    // The remittance customer's registry situation on the current order row;
    // `janela` is the entry window whose panel shows it (the last one opened
    // when not given).
    void ConsultaClienteNotaRemessaSituacaoSEFAZ(TF_DigitacaoPedidoDetalhe* janela = nullptr);
    // Reserves the typed invoice number of the order (part of the new-order rules).
    virtual void geraRegistroNumeroReservado();

    // set-up and defaults: the other row events of MainTable (U_DigitacaoPedido_Novo.cpp).
    // The defaults and the number of a new order, then the reminders.
    virtual void MainTableAfterInsert(db::DataSet& dataSet);
    virtual void MainTableBeforeEdit(db::DataSet& dataSet);
    virtual void MainTableBeforeDelete(db::DataSet& dataSet);
    virtual void MainTableAfterCancel(db::DataSet& dataSet);
    // After a post: the price table is fixed and the delivery date kept within its limit.
    void MainTableAfterPost(db::DataSet& dataSet) override;
    // The date `dias` business days after `data` (the server's calendar).
    QDate SomaDiasUteis(int dias, const QDate& data);
    // Warns of the user's orders still open from earlier days (and when they will be cancelled).
    void verificaPedidoPedentes();
    // Warns of the user's orders from earlier days to be delivered in the future.
    void verificaPedidoEntregaFutura();

private:
    void AplicaRegraFiltros();
    void AtivaBotaoCancela();
    // Whether the list's current row shows a cancelled order.
    bool ListaMostraCancelado() const;
    // Whether `pedido` is cancelled with its card void still owed to the checkout.
    bool EstornoCartaoPendente(const QVariant& pedido);
    // "Cancela" on a cancelled order with its void owed: asks, then finishes
    // the void with the checkout (which is asked first, so none is sent twice).
    void ConcluiEstornoPendente();
    // The list read again, on `pedido` when it is still listed.
    void ReabreNoPedido(const QVariant& pedido);
    void AtivaBotaoCarregamento();
    void MontaGrade();
    void view_PedidoCustomDrawCell(ui::GridCell& cell);
    void TextoRodape(ui::GridColumn* coluna, QString& texto);
    // Runs `altera` on every shown order whose selection it changes, with the list's controls disabled.
    void AplicaSelecao(db::Mark marca);
    bool selecaoPendenteAntes_ = false;
    QList<QCheckBox*> caixasSituacao() const;
    void GravaOcorrenciaConsultaSefaz(const QString& cnpj, const QString& resposta, const QVariant& codigoCliente);
    void BloqueiaClienteInativoSefaz(const QVariant& codigoCliente);
    bool marcandoSituacoes_ = false;
};

extern QPointer<TF_DigitacaoPedido> F_DigitacaoPedido;

// Opens one order as billing's "Editar Pedido" does: a browser filtered to
// the order, not shown, hands its row to the order-entry window, shown
// modally; both are freed afterwards. False when the order is not listed.
bool EditaPedido(double codigoEmpresa, double sequencialPedido, const QDate& dataEmissao,
                 const std::function<void(TF_DigitacaoPedidoDetalhe&)>& antesDeMostrar = {});

} // namespace zelta
