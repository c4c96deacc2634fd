#pragma once
#include "platform/core/Decimal.h"
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include "frame/U_Login_Confirmacao.h"

#include <QPointer>
#include <memory>
#include <functional>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zelta::ui {
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class DataGrid;
class PageControl;
class SpeedButton;
class TabSheet;
}

namespace zelta {

class TF_Faturamento_Detalhe_Romaneio;

// The ICMS retained on the freight of one interstate order.
class TPedidoFrete {
public:
    double FSeqPedido = 0;
    core::Decimal FBase;
    core::Decimal FAliquota; // percent
    double FCFOP = 0;
    int FIndexGrid = 0;
    // FAliquota % of FBase, rounded to cents with halves to even; with
    // pGravar the order takes the retention at once.
    core::Decimal CalcularManualRetencaoICMSFrete(bool pGravar);
};

// "Valor Frete": the supervised alteration of a load's freight values.
class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Frete(TF_Faturamento_Detalhe_Romaneio* detalhe, QWidget* owner = nullptr);

    db::DataSource DS_Romaneio;
    QLabel* lblValorFrete = nullptr;
    ui::DBEdit *edtValorFrete = nullptr, *edtDescarga = nullptr, *edtPedagio = nullptr, *edtSeguro = nullptr,
               *edtDespesa = nullptr;
    ui::DBMemo* memoJustificativa = nullptr;

    void FormShow(QObject* sender) override;

private:
    TF_Faturamento_Detalhe_Romaneio* detalhe_;
};

// "Detalhes Romaneio": completes the billing window's current load before it
// is billed. It edits the window's load row in place (its list's post rules
// check every save): transport data, crew, seal and weighing, the items that
// no scanner read at dispatch (typed quantities and weights, each written at
// once after the customer's credit and order limits were checked) and the
// closing that releases the load for billing, or its reopening.
class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio(QWidget* owner = nullptr);
    ~TF_Faturamento_Detalhe_Romaneio() override;

    db::DataSource DS_Romaneio;
    // Data panels: transport (Panel1), hooks and pallets (Panel2), container (Panel5).
    QGroupBox *Panel1 = nullptr, *Panel2 = nullptr, *Panel5 = nullptr, *GroupBox4 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit6 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr,
               *DBEdit5 = nullptr, *edtPedidoCTe = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr,
               *DBEdit10 = nullptr, *edtFrete = nullptr, *edtHorarioLacre = nullptr, *edtPlacaCarreta = nullptr,
               *edtPlacaCarreta2 = nullptr, *edtEntregador = nullptr, *edtEntregador2 = nullptr, *edtPallet = nullptr,
               *edtCertificado = nullptr, *edtContainer = nullptr, *edtLacreAgencia = nullptr, *edtLacreNavio = nullptr,
               *edtLacreInspecao = nullptr, *edtSeloNumero = nullptr, *edtSeloDigito = nullptr, *edtSeloSerie = nullptr;
    QWidget* pnlSeloFiscal = nullptr;
    ui::DBText *DBText_Transportadora = nullptr, *DBText_Pesagem = nullptr, *DBText_Motorista = nullptr,
               *DBText_Veiculo = nullptr, *DBText_Setor = nullptr, *DBText_Entregador = nullptr,
               *DBText_Entregador2 = nullptr;
    ui::DBRadioGroup* rgModalidadeFrete = nullptr;
    // NF-e freight modalities offered (all of them from layout version 4 on).
    db::Query Q_ModalidadePadrao;
    QGroupBox* gbFrete = nullptr;
    ui::DBMemo* DBMemo_Justificativa = nullptr;

    ui::SpeedButton *btnImportarPesos = nullptr, *btnEncerrar = nullptr, *btnObterPeso = nullptr;
    QCheckBox* cbImportarPesos = nullptr;
    QLabel* lblImportacao = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* tsPedidosSemLeitor = nullptr;

    // National sanitary certificates of the load, each row written when posted.
    ui::TabSheet* tsCertificado = nullptr;
    db::Query Q_Certificado;
    db::UpdateSQL Upd_Certificado;
    db::DataSource DS_Certificado;
    ui::DataGrid* gridCertificado = nullptr;
    ui::SpeedButton *btnAdicionaCertificado = nullptr, *btnModificaCertificado = nullptr, *btnExcluiCertificado = nullptr;
    void AdicionaCertificadoClick();
    void ExcluiCertificadoClick();

    // "Transporte" > "Pagamento Frete" and "Vale Pedágio": how the carrier is
    // paid and the toll vouchers that travel with the load.
    ui::PageControl* pcTransporte = nullptr;
    ui::TabSheet *tsPagamentoFrete = nullptr, *tsValePedagio = nullptr;
    db::Query Q_PagamentoFrete, Q_CteValePedagio;
    db::UpdateSQL Upd_PagamentoFrete, Upd_CteValePedagio;
    db::DataSource DS_PagamentoFrete, DS_CteValePedagio;
    ui::DataGrid *gridPagamentoFrete = nullptr, *gridValePedagio = nullptr;
    ui::SpeedButton *B_AddPagFrete = nullptr, *B_ModPagFrete = nullptr, *B_ExcluiPagFrete = nullptr;
    ui::SpeedButton *btnInserirValePedagio = nullptr, *btnAlterarValePedagio = nullptr, *btnExcluirValePedagio = nullptr;
    QString MASK_CNPJ;
    void B_AddPagFreteClick();
    void B_ModPagFreteClick();
    // Deletes the payment with its components and instalments, in one transaction.
    void B_ExcluiPagFreteClick();
    void btnInserirValePedagioClick();
    void btnAlterarValePedagioClick();
    void btnExcluirValePedagioClick();
    // Both lists of the load, reopened.
    void AbrePagamentoFrete();

    // "Expedição Armazém" of loads shipped from an export warehouse: the
    // return note, the import of the warehouse's return file (or its undo)
    // and the divergences the server found in it.
    ui::TabSheet *tsExpedicaoArmazem = nullptr, *tsPedidosArmazem = nullptr, *tsInconsistencias = nullptr;
    ui::PageControl* pcArmazem = nullptr;
    ui::DBText *DBText_Armazem = nullptr, *DBText_NotaEntrada = nullptr, *DBText_DataEmissao = nullptr;
    ui::DBEdit* edtNotaRetorno = nullptr;
    ui::SpeedButton *btnImportar = nullptr, *btnDetalhes = nullptr;
    ui::DataGrid *gridPedidosArmazem = nullptr, *gridInconsistencias = nullptr;
    db::Query Q_Inconsistencias, Q_InconsistenciasObrigatorias;
    db::DataSource DS_Inconsistencias;
    // Imports the chosen file in one transaction (nothing of a failed import
    // stays), or undoes the import in force, by the button's caption.
    void btnImportarClick();
    void btnDetalhesClick();
    void edtNotaRetornoExit();
    // The tab's captions and controls after the load's ARQUIVO_IMPORTADO.
    void EstadoArmazem();

    // "Remessa Formação Lote" of loads with export-lot orders: each order
    // item's exported quantity, by the remittance NF-e that formed the lot.
    ui::TabSheet* tsRemessaFormacaoLote = nullptr;
    db::Query Q_ItemPedidoExportacao;
    db::DataSource DS_ItemPedidoExportacao;
    ui::DataGrid* gridRemessaLote = nullptr;
    ui::SpeedButton *btnIncluiRemessaLote = nullptr, *btnExcluiRemessaLote = nullptr;
    void ExibeRemessaFormacaoLote();
    void btnIncluiRemessaLoteClick();
    // Asks, then deletes the current row at once.
    void btnExcluiRemessaLoteClick();

    // Trip data for the MDF-e: predominant product, cargo type, postal codes.
    ui::TabSheet* tsTransporte = nullptr;
    ui::DBEdit *edtProduto = nullptr, *edtTipoCarga = nullptr, *edtCepInicial = nullptr, *edtCepFinal = nullptr;
    ui::DBText* DBText_Produto = nullptr;
    QLabel *lblNCM = nullptr, *lblGTIN = nullptr;
    void edtProdutoExit();
    void edtCepInicialExit();
    void edtCepFinalExit();
    static bool TransportadoraGeraMDFe(int empresa, double transportadora);
    static QString RetornaNCMProduto(const QString& produto);
    static QString RetornaGTINProduto(const QString& produto, int empresa);
    void PreencheDadosTransporte();

    // The unread items of the load's orders, each row written when posted.
    db::Query Q_Item_Pedido;
    db::UpdateSQL Upd_Item_Pedido;
    db::DataSource DS_Item_Pedido;
    ui::DataGrid* gridItens = nullptr;
    QLabel* lblValorTotal = nullptr;
    // The simpler unread-items tab of companies in the "OUTR" business line:
    // each row updates its item directly.
    ui::TabSheet* tsPedidoSemLeitor = nullptr;
    db::Query Q_ItensSemLeitorCamdrel;
    db::DataSource DS_ItensSemLeitorCamdrel;
    ui::DataGrid* gridItensSemLeitor = nullptr;
    QLabel* lblTotaisSemLeitor = nullptr;
    void RegravaItensSemLeitor();
    void AtualizaItensSemLeitor();

    // The current item's customer: credit, debts and order limits.
    db::Query Q_Credito_Cliente;
    QLabel* lblLimite = nullptr;
    QLabel* lblCredito[6] = {};

    // Freight of the load: the "Frete" page, the per-order grids (manual and
    // automatic calculation), the calculation and the closing of the freight.
    ui::TabSheet *tsFrete = nullptr, *tsFretePedidoManual = nullptr, *tsFretePedidoAutomatico = nullptr;
    ui::SpeedButton *b_CalcularFrete = nullptr, *b_FecharFrete = nullptr, *b_AlterarFrete = nullptr;
    ui::DBEdit *DBEdit101 = nullptr, *edtValorDescarga = nullptr, *edtValorPedagio = nullptr, *edtValorSeguro = nullptr;
    QLabel *lblValorFrete = nullptr, *lblDistancia = nullptr, *lblPesoLiquido = nullptr, *lblPesoBruto = nullptr,
           *lblPesoBalancao = nullptr, *lblCapacidade = nullptr, *lblDespesaAdicional = nullptr, *lblTotalFrete = nullptr,
           *lblValorEntrega = nullptr;
    QCheckBox* cbPagarEntrega = nullptr;
    QWidget* pnlSetorEntrega = nullptr;
    // "Tabela Frete": the first price row of the carrier's calculation that
    // fits the load (vehicle's fleet type, sectors, distance).
    QGroupBox* gbTabelaFrete = nullptr;
    QLabel *lblTabela = nullptr, *lblValorTabela = nullptr, *lblTipoValorTabela = nullptr, *lblFatorTabela = nullptr,
           *lblTipoFrota = nullptr, *lblCapacidadeTabela = nullptr, *lblFaixaKm = nullptr, *lblValorKm = nullptr,
           *lblValorFechado = nullptr, *lblBonusKm = nullptr, *lblBonusPeso = nullptr, *lblTotalTabela = nullptr,
           *lblPesoAcima = nullptr;
    QWidget *pnlValorTabela = nullptr, *pnlFaixaKm = nullptr, *pnlBonus = nullptr;
    // Reopens the price rows for the load at its distance and arranges the group by the row's kind.
    void AbreTabelaPreco();
    db::Query Q_PedidoFrete, Q_FretePedidoAutomatico, Q_ValoresTelaAutomatico, Qr_TipoTabelaFrete, Q_TabelaPreco;
    db::UpdateSQL Upd_PedidoFrete, Upd_FretePedidoAutomatico;
    db::DataSource DS_PedidoFrete, DS_FretePedidoAutomatico;
    ui::DataGrid *gridFretePedido = nullptr, *gridFretePedidoAutomatico = nullptr;
    std::unique_ptr<TPedidoFrete> cPedidoFrete;
    bool vReterICMSFrete = false;
    QVariant oldRateioFreteManual;
    bool vPermiteAlterarPedagio = false, vPermiteAlterarSeguro = false, vPermiteAlterarDescarga = false,
         vPermiteAlterarDespAdic = false;
    // Makes the second-login dialog of the alteration (tests give it their own check).
    std::function<TF_Login_Confirmacao*(QWidget* owner)> CriaLoginConfirmacao;

    void CalculaFretePedidos();
    void validarFreteContainer();
    void HabilitaBotoesFrete();
    void AtualizaValoresTela();
    void b_CalcularFreteClick(QObject* sender);
    void b_FecharFreteClick(QObject* sender);
    void b_AlterarFreteClick(QObject* sender);
    void DBEdit101Exit();
    bool freteAutomatico() const;
    bool freteFechado() const;

    // Form state.
    int vCodigoModalidadeFrete = 0;
    double vCodigoVeiculoOld = 0;
    bool v_pedido_exportacao = false;
    QString vRamoAtividade;
    QVariant vUtilizaLimiteCreditoRpl = 0;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    QString usuario;
    // Waits between attempts of the credit-history refresh (tests skip the wait).
    std::function<void(int ms)> Espera;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    // Marks the save for the load rules: a save of this editor, and a
    // freight change (closed with the user and the server's time) when the
    // freight value changed while the window closes the freight.
    void Grava() override;

    // Closes the load (seal, per-item checks, release date and user) or
    // reopens it, by the button's caption; both write the load at once.
    void btnEncerrarClick(QObject* sender);
    // Locks the form's data while the load has a seal.
    void AplicaBloqueioLacre(const QString& lacre);
    // The plate edit mask for a vehicle plate state.
    static QString MascaraPlaca(const QString& uf);
    QString mascaraPlacaAtual() const { return mascaraPlaca_; }

    // Exit handlers of the code fields: fill the description or refuse the code.
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit7Exit();
    void DBEdit8Exit();
    void DBEdit9Exit();
    void edtEntregadorExit();
    void edtEntregador2Exit();
    void edtPedidoCTeExit();

    // The search of a lookup field (its button or F3): the chosen code goes
    // to the load and the field's exit handler runs.
    void Pesquisa(QWidget* campo);

    // Items.
    void AtualizaCreditoCliente();
    bool UltrapassouLimiteCredito(const core::Decimal& pendente);
    bool UltrapassouLimitePedido(const core::Decimal& pendente);
    bool UltrapassouLimiteDia(const core::Decimal& pendente);
    void ObtemPesoPesagem();
    void ImportarPesosClick();
    void cbImportarPesosClick();
    // The folder the weighing system writes its files to (a user setting,
    // the temporary folder by default).
    static QString PastaArquivosPeso();

private:
    void ConfiguraArmazem();
    void ConfiguraRemessaLote();
    void AbreRemessaLote();
    void MostraArmazem();
    bool ArquivoImportado() const;
    void AbreInconsistencias();
    void HabilitaNotaRetorno(bool habilita);
    void ConfiguraFrete();
    void ConfiguraTabelaFrete(QFormLayout* pagina);
    void PreparaFrete(bool fechaFrete);
    void AtualizaTelaFrete();
    // After the carrier, the vehicle or the sector changed: the carrier's
    // price data again and the figures of the "Frete" page (freight mode only).
    void RefrescaFrete();
    // The load's freight kind letter ("E": the freight's ICMS may be retained).
    QString TipoFreteRomaneio() const;
    void GravaRomaneioSeEditando();
    void Q_PedidoFreteAfterPost(db::DataSet& d);
    void GravaPedidosFrete(db::Query& grade, const QStringList& colunas);
    void AbreFretePedidos();
    double parametroFrete(const char* coluna) const;
    bool permiteFecharFrete_ = false;
    void AbreModalidades(int empresa);
    void ConfiguraPesquisas();
    void ConfiguraCertificados();
    void ConfiguraPagamentoFrete(ui::TabSheet* pagina);
    void MostraTransporte();
    void VerificaMonitoramento();
    void GravaCertificadoPendente();
    void TripulacaoDoVeiculo();
    void ConfiguraItens();
    void ConfiguraItensSemLeitor();
    void AbreItensSemLeitor();
    void Q_ItensSemLeitorCamdrelBeforePost(db::DataSet& d);
    void AbreItens();
    void PreencheItensDosPedidos();
    void Q_Item_PedidoBeforePost(db::DataSet& d);
    void Q_Item_PedidoAfterPost(db::DataSet& d);
    void Q_Item_PedidoAfterScroll(db::DataSet& d);
    void EmFaltaMudou();
    void CalculaPesoBrutoItem();
    void AtualizaTotalItens();
    void AtualizaEditabilidadeItens();
    // The container panel: shown for a load whose orders have containers (the
    // first one's number goes to the load) or for a company in Paraguay.
    void MostraContainer();
    // The CT-e order field: shown for a carrier that issues CT-e, or while one is set.
    void MostraPedidoCTe();
    // The first item's indirect-export category has export rows already: quantities stay as exported.
    bool itensExportados_ = false;
    void MostraCredito();
    void Fechar();
    void Reabrir();
    void GravaRomaneioJa();
    void ProtegeDadosFaturados();
    double romaneio() const;
    bool reabrir() const;

    QString mascaraPlaca_;
    // The item's order total and value as the row was read (before the edit).
    core::Decimal totalPedidoLido_;
    core::Decimal valorItemLido_;
    bool emFaltaMudando_ = false;
};

// Makes the billing window open this editor.
void RegistraDetalheRomaneioShipping();

} // namespace zelta
