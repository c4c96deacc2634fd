#pragma once
#include <optional>
#include "frame/C_DetailGrid5.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include "frame/U_ZELTA.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHash>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPair>
#include <QPointer>
#include <QTabWidget>

#include <functional>

namespace zelta {

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalheProduto;
class TF_LiberacaoPreco;

// "Detalhe Pedido": one sales order and its items. The order row is the
// current row of the order browser's MainTable (this window's MainTable); the
// header controls are bound to the browser's DS_MainTable and DS_Observacoes,
// and the browser's MainTable events hold the rules of a save. Opened three
// ways: new and alter from the browser, and billing's "Editar Pedido"
// (EditaPedido), each with its own state fields set first.
class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhe(QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoDetalhe() override;

    // The browser this window edits the order of.
    QPointer<TF_DigitacaoPedido> Navegador;

    // State (reset at creation).
    bool sair = false;
    bool Agente_OK = false, Cliente_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
         CondicaoPagamento_OK = false, EspeciePagamento_OK = false, NotaDevolucao_Ok = false, Secao_OK = false,
         QuantidadePrevista_OK = false, DataEntrega_OK = false;
    bool GravandoPedido = false, FechandoPedido = false, permiteFechar = false;
    int realiza_consulta = 0;
    bool modifica_item = false;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    core::Decimal promocional_ate, especial_ate, financeiro_ate;
    bool necessitaAprovacao = false;
    QString vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    QString v_UF_Cliente;
    // An item window was closed over the order's items since the order window opened.
    bool inseriu = false;
    bool vExigeInfPedidoCompraXML = false;
    int vExigeInfQtdeAuxiliar = 0;
    bool vValidarCotaEstoqueComercial = false;
    bool FConsultaRomaneio = false, FEdicaoDoRomaneio = false;
    bool especie_pagamento_cliente = false;
    QVariant v_codigo_pais_empresa;
    // The index of the order's price table for companies of country 5860 (0 otherwise).
    double IndicePrecoLembrado = 0;

    db::Query Q_Item_Pedido;
    db::UpdateSQL UpdQ_Item_Pedido;
    db::DataSource DS_Item_Pedido;
    db::Query Q_Credito_Cliente;
    db::DataSource DS_Credito_Cliente;
    db::Query Q_ModalidadePadrao;
    db::DataSource DS_ModalidadePadrao;
    db::Query Q_LocalEntrega;
    db::DataSource DS_LocalEntrega;
    db::Query Q_Categoria;
    // The order's display situation and condition, computed from its rows.
    db::Query Q_BuscaSituacao;
    // The order's agent (name, code, order-limit percentage, commission type), reopened by each item save.
    db::Query Q_PercentualAgente;
    void ReabrePercentualAgente();

    QTabWidget* PageControl1 = nullptr;
    QWidget* Tab_Produto = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* Tab_LocalEntrega = nullptr;
    QWidget* TabFretes = nullptr;
    QWidget* Tab_Exp = nullptr;
    QWidget* tabRemessaContaOrdem = nullptr;
    QWidget* tabObservacoes = nullptr;
    QFrame* pnlNumeroReservado = nullptr;
    QFrame* pnlNotaDevolucao = nullptr;
    QFrame* Panel_AgenteCliente = nullptr;
    QFrame* pnlCategoriaTabela = nullptr;
    QFrame* pnlCabecalho = nullptr;
    QLabel* tabRemessaContaOrdemPanelSituacaoSEFAZ = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;    // agent
    ui::DBEdit* DBEdit3 = nullptr;    // category
    ui::DBEdit* DBEdit4 = nullptr;    // customer
    ui::DBEdit* DBEdit5 = nullptr;    // price table
    ui::DBEdit* DBEdit11 = nullptr;   // collection species
    ui::DBEdit* DBEdit14 = nullptr;   // port
    ui::DBEdit* dbEquipeVenda = nullptr;
    ui::DBEdit* DBNotaDevolucao = nullptr;
    ui::DBEdit* edtValorFrete = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr;
    ui::DBLookupComboBox* dblkModalidadeFrete = nullptr;
    ui::DBCheckBox* chkCobrarFrete = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    ui::DBDateEdit* ZozazoDBDateTimeEdit1 = nullptr;
    ui::SpeedButton* B_TabelaPreco = nullptr;
    ui::SpeedButton* B_EspecieCobranca = nullptr;
    QGroupBox* gbConsultaSefaz = nullptr;
    QLabel* txtSituacaoConsultaSefaz = nullptr;
    QPushButton* btnHabilitaPedido = nullptr;
    QPushButton* B_SolicitaCredito = nullptr;
    QGroupBox* gbSituacaoCliente = nullptr;
    ui::DataGrid* cxGridItens = nullptr;
    ui::SpeedButton* B_FecharPedido = nullptr;
    // Item buttons of the "&Produtos" page and the below-minimum notice.
    QFrame* Panel2 = nullptr;
    QPushButton* B_Adiciona = nullptr;
    QPushButton* B_Altera = nullptr;
    QPushButton* B_Exclui = nullptr;
    QPushButton* btnListaCortesProdutos = nullptr;
    QPushButton* btnCortarProdutoPedido = nullptr;
    QPushButton* btnCalcular = nullptr;
    QLabel* pnlMensagemGrid = nullptr;
    QLabel* txtSituacaoPedido = nullptr;
    QPushButton* btnSituacaoPagamento = nullptr;
    // Price release below the table is allowed: prices under the minimum are drawn red.
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    // Closing the window asks to save pending changes.
    bool exibeMensagem = false;

    // Set-up when shown: the data sets and this window's set-up routines.
    void FormShow(QObject* sender) override;
    // Checks the order's collection species against the customer or agent.
    void FormActivate(QObject* sender) override;

    // Whether `valorPendente` (what an item or the order adds) passes the
    // customer's available credit, when both the category and the customer
    // block by limit; with `atualizaItem` the available credit is written into
    // the current item. Compared in cents.
    bool UltrapassouLimiteCredito(int atualizaItem, const core::Decimal& valorPendente);
    // Whether the order's total plus `valorPendente` passes the customer's
    // limit per order (its network's when its own is exactly 0).
    bool UltrapassouLimitePedido(const core::Decimal& valorPendente);
    // The limit per order in force: own when above 0, none when below, else the network's.
    core::Decimal LimitePedido();

    // Observations of the order, in the browser's Q_Observacoes: order and
    // shipping always, invoice body and billing by the company's parameters.
    QFrame* pnObervacao = nullptr;
    QGroupBox* gbObservacaoPedido = nullptr;
    QGroupBox* gbObservacaoExpedicao = nullptr;
    QGroupBox* gbObservacaoCorpoNota = nullptr;
    QGroupBox* gbObservacaoFaturamento = nullptr;
    // The delivery page's place and re-delivery history.
    QTabWidget* PgC_LocalEntrega = nullptr;
    QWidget* TbS_Local = nullptr;
    QWidget* TbS_HistoricoReentrega = nullptr;
    ui::DataGrid* cxGridHistoricoReentrega = nullptr;
    // The order's re-delivery occurrences, newest first.
    db::Query Q_HistoricoReentrega{QStringLiteral("Data_Base"), QStringLiteral("Q_HistoricoReentrega")};
    db::DataSource DS_HistoricoReentrega{QStringLiteral("DS_HistoricoReentrega"), &Q_HistoricoReentrega};
    // At opening: the history page shows for an order re-delivered that has occurrences.
    void ConfiguraHistoricoReentrega();
    // The boxes shown share the panel's width equally.
    void AjustaObservacoes();
    // The save's commit hook: the typed observations are posted in the order's transaction.
    void GravaObservacoesPedido(bool exclusao);
    // The credit-request button by the company's credit control and the user's right.
    void ConfiguraSolicitaCredito();

    // Customer credit panel (TF_DigitacaoPedidoDetalhe_Credito.cpp).
    // The two forms of the credit query: live figures, and the replicated history.
    QString Q_CreditoCliente, Q_CreditoClienteRPL;
    // 1: credit from the replicated history (company parameter).
    QVariant vUtilizaLimiteCreditoRpl;
    // The pause between two attempts to refresh the history (ms).
    std::function<void(int)> Espera;
    QFrame* pnlSituacao = nullptr;
    QFrame* pnlVencimentos = nullptr;
    QFrame* pnlSituacaoPagamento = nullptr;
    QLabel* Label20 = nullptr;
    QPushButton* btnAtualizaLimiteCredito = nullptr;
    // Synchronises the customer's credit with the head office, after asking (twice when already done).
    void btnAtualizaLimiteCreditoClick();
    // The history's note, and why a refresh failed.
    QLabel* lblObservacaoAtualizacao = nullptr;
    // Discounts page (TF_DigitacaoPedidoDetalhe_Descontos.cpp): promotional,
    // special and financial discounts of the header.
    QLabel* lblDescontoPromocional = nullptr;
    QLabel* lblDescontoEspecial = nullptr;
    QLabel* lblDescontoFinanceiro = nullptr;
    QLabel* lblPercPromocional = nullptr;
    QLabel* lblPercEspecial = nullptr;
    QLabel* lblPercFinanceiro = nullptr;
    QLabel* lblSuframa = nullptr;
    ui::DBEdit* DBEdit2 = nullptr; // promotional
    ui::DBEdit* DBEdit7 = nullptr; // special
    ui::DBEdit* DBEdit8 = nullptr; // financial
    // The discount conditions that match the order, the most specific own one first.
    db::Query Q_CondicaoDesconto{QStringLiteral("Data_Base"), QStringLiteral("Q_CondicaoDesconto")};
    void Q_CondicaoDescontoBeforeOpen();
    // Shows or hides the page and each discount, writes the imposed ones and
    // keeps their upper bounds; a billed order's values are left as they are.
    void Visualiza_Descontos();
    // Agent, sales team and customer (TF_DigitacaoPedidoDetalhe_Agente.cpp,
    // TF_DigitacaoPedidoDetalhe_Cliente.cpp).
    ui::SpeedButton* b_representante = nullptr;
    ui::SpeedButton* B_Cliente = nullptr;
    ui::SpeedButton* b_EquipeVenda = nullptr;
    // The customer entity code when the customer field was entered, and the one being checked.
    QVariant vcodClienteAntigo, vcodClienteNovo;
    // The connected user is an agent typing its own orders.
    bool vRepresentanteDigitando = false;
    // The agent exit: region or team checks, the agent's code, name and order form, discounts, active entity.
    void DBEdit1Exit();
    // The customer's code, name and region, and its only agent when the agent field holds text.
    void CarregaClienteAgente();
    // The customer's code, name, region and, when unique, agent from the customer field.
    void PreencheClienteRepresentante();
    void DBEdit4Enter();
    // The customer exit: every rule tied to the choice of a customer.
    void DBEdit4Exit();
    void B_ClienteClick();
    void b_representanteClick();
    void b_EquipeVendaClick();
    // Refreshes the customer's data and credit figures (the history at most once between clearing events).
    void AtualizaSituacaoCliente();
    void AjustaPainelSituacaoCliente();
    // The network column when the customer's head office shares its limit, else the customer's own.
    void ExibeLimitesRede();
    // The item rules run before an item of Q_Item_Pedido is posted; a refusal
    // shows its message and aborts, leaving the item in edit.
    void Q_Item_PedidoBeforePost(db::DataSet& item);
    // The price rules of an item: release, FIFO floor (returned), minimum by the company's mode, maximum.
    core::Decimal RegrasPrecoItem(db::DataSet& item, const QVariant& tabela, const core::Decimal& quantidadeFator);
    // A unit value above the maximum (or the released) price is refused, or sent for approval.
    void VerificaPrecoMaximo(const core::Decimal& unitario, const core::Decimal& liberado, const core::Decimal& maximo,
                             bool fifo);
    // After an item is saved: the shortage notice of an item shipped by reader beyond the stock.
    void Q_Item_PedidoAfterPost(db::DataSet& item);
    // A saved item of an order distributed to a store network gets its stores' row, in the save's transaction.
    void GravaDistribuicaoRedeItem();
    // The quantity the price table prices an item by.
    core::Decimal QuantidadeFator(db::DataSet& item, const QVariant& tabela, bool insercao);
    // The value of an item row for its current quantity and unit value.
    core::Decimal ValorItem(db::DataSet& item);
    // Steps of the item rules, each refusing with its message: the agent's line of the product; the
    // product priced by the item's table; the shipped figures and flag; the billing criterion; an order
    // grouped by the grouping program; a re-billing item's shipped figures; the customer's references.
    void ValidaLinhaAgenteItem(db::DataSet& item);
    void ValidaProdutoNaTabelaItem(db::DataSet& item, const QVariant& tabela);
    void AtualizaExpedicaoItem(db::DataSet& item);
    void ValidaCriterioFaturamentoItem(db::DataSet& item);
    void ValidaPedidoAgrupadoItem(db::DataSet& item);
    void AtualizaQuantidadesRefaturamentoItem(db::DataSet& item);
    void ValidaReferenciasClienteItem(db::DataSet& item);
    // The count and weight the item stores, and the stock's average weight of a weighed item.
    void GuardaQuantidadesItem(db::DataSet& item, const core::Decimal& contagem, const core::Decimal& peso);

    void dblkModalidadeFreteCloseUp();
    void cxDBCheckBox1PropertiesChange();
    void buscaModalidadeFretePadrao();
    double buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente, double codigoCategoria,
                                      double sequencialCondicaoPagamento);
    bool ativaConsultaSEFAZ(double categoriaPedido);
    // Shows the remittance page's registry panel when the remittance customer
    // was blocked by a registry query.
    void MostraSituacaoSefazRemessa();
    void ajustaAlturaPaineis();
    void B_SolicitaCreditoClick();
    void ConfiguraNumeroReservado();
    void ValidaIndiceDolar();
    void ConfiguraAbasCategoria();

    // Item rules: which item controls are usable for the order and the current item.
    void Q_Item_PedidoAfterScroll();
    // Whether the order may still be altered.
    bool alterarPedido();
    // Opens the current item for alteration (the button and a double click).
    void B_AlteraClick();
    // A new item in the item window; the order is saved first when it has changes.
    void B_AdicionaClick();
    // What the order's whole negotiated quantity still lacks after its items (never below 0).
    void AtualizaRestanteMix();
    // The item window while an item is added or changed; the item rules ask it.
    QPointer<TF_DigitacaoPedidoDetalheProduto> ItemJanela;
    // False, after telling the clerk why, when no item may be added now.
    bool Q_Item_PedidoBeforeInsert();
    // A new item belongs to the order, by weight and shipped by hand until the clerk says otherwise.
    void Q_Item_PedidoNewRecord(db::DataSet& item);
    // A deleted item reaches the database at once and the credit is refreshed.
    void Q_Item_PedidoAfterDelete();
    void B_ExcluiClick();
    // Recomputes the situation into the order row being edited, then colours and enabling.
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void habilitaEdicaoPedido();
    void reabrirPedido();
    bool possuiPedidosDistribuidos();
    bool notaOrigemNaoAutorizada();

    // items, prices, distribution, closing
    // Negotiated quantity of the whole order (the mix of products).
    QGroupBox* gbQtdeNegociadaMixProduto = nullptr;
    ui::DBEdit* edtQuantidadePrevista = nullptr;
    ui::DBText* txtRestanteMixProduto = nullptr;
    // Store-network distribution: the check box, its page, "Destinos" and the grid.
    QCheckBox* ckbDistribuicaoRede = nullptr;
    QWidget* tabDistribuicaoRede = nullptr;
    QPushButton* btnDestinos = nullptr;
    ui::DataGrid* cxGridDistribuicaoRede = nullptr;
    // The price function of the order's price table for one product.
    db::Query Q_PPL_TABELA_PRECO{DataBaseName(), QStringLiteral("Q_PPL_TABELA_PRECO")};
    // One row per item with its 50 store quantities.
    db::Query Q_ItemDistribuicaoRede{DataBaseName(), QStringLiteral("Q_ItemDistribuicaoRede")};
    db::UpdateSQL UPD_ItemDistribuicaoRede;
    db::DataSource DS_ItemDistribuicaoRede{QStringLiteral("DS_ItemDistribuicaoRede"), &Q_ItemDistribuicaoRede};
    // The order's collection species: card kind and checkout integration.
    db::Query Q_EspecieCobranca{DataBaseName(), QStringLiteral("Q_EspecieCobranca")};
    // Product line of the last item handled in the item form.
    double sequencial_linha = 0;
    // Width the distribution band takes (80 per store column shown; 0 while hidden).
    int larguraBandaDistribuicao = 0;

    void AbrePrecoTabela(const QDateTime& DATA, double ID_CAMPANHA_FIFO, double SEQUENCIAL_ITEM_PEDIDO,
                         double QUANTIDADE_PREVISTA, double PESO, double ID_SECAO_COMERCIAL, double SEQ_ESPECIE_COBRANCA,
                         double CODIGO_REPRESENTANTE, double SEQUENCIAL_REGIAO_VENDA, double SEQUENCIAL_LINHA,
                         double SEQ_CONDICAO_PAGAMENTO, double CODIGO_CLIENTE, double CODIGO_EMPRESA, double SEQ_PRODUTO,
                         double SEQ_TABELA_PRECO);
    // The same with the values as they are (exact quantities), by parameter name.
    void AbrePrecoTabela(const QList<std::pair<QString, QVariant>>& binds);
    // Each item's minimum price, shown in the grid (not saved).
    void AtualizaPrecoMinimoGrid();
    // The negotiated-quantity group and the close button's caption.
    void AtualizaQuantidadeNegociada();
    void edtQuantidadePrevistaExit();
    // Rewrites every item's price to its minimum for the order's quantity.
    void btnCalcularClick();
    // The minimum price the grid shows for an item ("" before it was computed).
    QString PrecoMinimoItem(double sequencialItemPedido) const;

    // Saving and closing.
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose);
    bool ValidaPedidoCliente();
    bool ExcluiPedidoRefaturadoSemPreco();
    void FechaPedido();
    void ValidaFecharAutomatico();
    void ZozazoDBDateTimeEdit1PropertiesChange();
    // The minimum order value of the agent's collection species, before a save or a close.
    bool ValidaPedidoMinimo();
    int qtd_item_expedido = 0;
    // The payment condition may change only while the order has no items.
    void HabilitaCondicaoPagamento();

    // Store-network distribution.
    void ckbDistribuicaoRedeClick();
    void btnDestinosClick();
    void montaGradeDistribuicao();
    void PreparaDistribuicaoRede();
    core::Decimal calculaTotalDistribuido(const QVariant& novoValor, int coluna);
    bool Q_ItemDistribuicaoRedeBeforePost();

    // Cuts.
    bool ItemPermiteCorte(const QString& item, double idItem);
    // Whether adding `valorPendente` to the order passes what is left of the
    // customer's (or its network's) limit for the order's issue day.
    bool UltrapassouLimiteDia(const core::Decimal& valorPendente);
    void btnListaCortesProdutosClick();
    void btnCortarProdutoPedidoClick();
    // A price release for the current item; refused while the order's mix quantity is not reached.
    // Opens the price release of the current item (its own, or one for the
    // order's customer, agent, table, product, day and quantity), or a new
    // one filled from the order, in the release editor.
    void btnLiberarPrecoVendaClick();
    // The release list, created on the first release asked for; never shown.
    QPointer<TF_LiberacaoPreco> F_LiberacaoPreco;
    db::Query Q_LiberacaoPreco{QStringLiteral("Data_Base"), QStringLiteral("Q_LiberacaoPreco")};

    // Card payment link.
    bool GeraSuperLinkCartao();
    bool ExcluiSuperLinkCartao();
    void btnSituacaoPagamentoClick();

    // set-up and defaults (U_DigitacaoPedidoDetalhe_Inicio.cpp)
    // The order was generated by a transfer order: the window only shows it.
    bool v_gerado_automatico_ordem_transferencia = false;
    // The order's customer by its entity code, with its sections and limits.
    db::Query Q_Cliente{QStringLiteral("Data_Base"), QStringLiteral("Q_Cliente")};
    // The order's commission entries and their signed total (page "Comissão").
    db::Query Q_ItemComissao{QStringLiteral("Data_Base"), QStringLiteral("Q_ItemComissao")};
    db::DataSource DS_ItemComissao{QStringLiteral("DS_ItemComissao"), &Q_ItemComissao};
    QWidget* tabComissao = nullptr;
    ui::DataGrid* cxGridComissao = nullptr;
    QLabel* lblTotalComissao = nullptr;
    void Q_ItemComissaoAfterOpen();
    // The commercial-section panel, shown for customers that have sections.
    QFrame* Panel_Secao = nullptr;
    ui::DBEdit* DBEditSecao = nullptr;
    void VerificaOrdemTransferencia(double sequencialPedido);
    void BloqueiaPedidoOrdemTransferencia();
    void Q_ClienteAfterOpen();
    void PageControl1Change();
    // The user's only sales team the agent belongs to (any agent for 0); empty when none or several.
    QString EquipeVendaPadrao(double codigoAgente);
    // The typed sales team's id and description, among the user's teams.
    void dbEquipeVendaExit();

    // Opening set-up by the company, the user and the origin, and closing
    // (TF_DigitacaoPedidoDetalhe_Abertura.cpp).
    // The item update statement as designed; the commission form replaces it by the company's parameter.
    QString vUpdateItemPedido;
    // The connected user's agent: entity code (0 when none) and kind ("S", "G" may pick another agent).
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    // Configuration and company values read at opening.
    int limite_itens_pedido = 0;
    QString vCota_Estoque_Segmentar;
    QVariant vUtilizaReplicacaoDados;
    QVariant v_total_itens_nota;
    // "Liberar Preço de Venda" on the items' buttons panel.
    QPushButton* btnLiberarPrecoVenda = nullptr;
    // The occurrence bulletin's items panel (origin "BO").
    QGroupBox* gbAdicionaItensBO = nullptr;
    QPushButton* B_AdicionaItens = nullptr;
    QPushButton* b_Composicao = nullptr;
    // Re-billing from the bulletin: its items for the order's customer, the
    // items the copy inserts (insert only, applied at once) and a product's composition.
    db::Query Q_boletim_ocorrencia_dev_item{QStringLiteral("Data_Base"),
                                            QStringLiteral("Q_boletim_ocorrencia_dev_item")};
    db::Query Q_IncluirItemRefaturamento{QStringLiteral("Data_Base"), QStringLiteral("Q_IncluirItemRefaturamento")};
    db::UpdateSQL UpdQ_Item_Refaturado{QStringLiteral("UpdQ_Item_Refaturado")};
    db::Query Q_Composicao{QStringLiteral("Data_Base"), QStringLiteral("Q_Composicao")};
    // Saves the order, puts it on the bulletin's load and copies what of the
    // bulletin's products is still to be billed again; a limit refusal or a
    // failed lookup stops the copy, keeping the items already copied.
    void B_AdicionaItensClick();
    // Replaces the current item's composed product by its components (quantity and price typed afterwards).
    void b_ComposicaoClick();
    void Q_IncluirItemRefaturamentoBeforePost(db::DataSet& dataSet);
    void Q_IncluirItemRefaturamentoAfterPost(db::DataSet& dataSet);
    // The item grid's pop-up menu: the same handlers as the buttons.
    ui::PopupMenu* PopupMenuItens = nullptr;
    ui::MenuItem* Adiciona2 = nullptr;
    ui::MenuItem* Modifica2 = nullptr;
    ui::MenuItem* Exclui2 = nullptr;
    ui::MenuItem* ListaCortes2 = nullptr;
    ui::MenuItem* CortarProduto2 = nullptr;
    ui::MenuItem* IncluirBoletim2 = nullptr;
    ui::MenuItem* IncluirComposicao2 = nullptr;
    QLabel* lblValorFrete = nullptr;
    // The delivery address: the customer's own or one of its delivery places.
    QCheckBox* check_enderecoprincipal = nullptr;
    QCheckBox* check_outro = nullptr;
    ui::SpeedButton* B_Local_Entrega = nullptr;
    QLabel* lb_bairro_local_entrega = nullptr;
    QLabel* lb_cidade_local_entrega = nullptr;
    QLabel* lb_cep_local_entrega = nullptr;
    QLabel* lb_uf_local_entrega = nullptr;
    // Reopens the address query for the order's customer: all its places when `sequencial` is 0.
    void AbreLocalEntrega(int localEntrega, const QVariant& sequencial = 0);
    void check_enderecoprincipalClick();
    void check_outroClick();
    // The four place labels from the current address row, empty without a key or a row.
    void DBLookupComboBox2CloseUp();
    // The delivery date edit follows its check box; unchecking clears the date.
    void AtualizaDataEntrega();
    void CheckBox1Click();
    // Whether item prices come from price tables (configuration UTILIZA_TABELA_PRECO = 1); False when unreadable.
    bool ValidaTabelaPreco();
    // Number of items of an order.
    double QuantidadeItensPedido(double seqPedido);
    // Opening steps, each by the values it reads.
    void ConfiguraGradeTabelas();
    void ConfiguraUpdateItem();
    void ConfiguraCortes();
    void ConfiguraLocalEntrega();
    void ConfiguraFrete();
    void ConfiguraBotoesItens();
    void ConfiguraAgenteConectado();
    void ConfiguraBoletim();
    // Re-applied after the editing rules switch an open order's controls on.
    void RestringeAgenteEEndereco();
    void ConfiguraSomenteVisualizacao();
    void ConfiguraLiberacaoPreco();
    void ConfiguraDistribuicaoRede();
    void FormClose(QObject* sender, ui::CloseAction& action) override;

    // Header lookups (TF_DigitacaoPedidoDetalhe_Consultas.cpp): category, price table,
    // payment condition, collection species and the customer's order number.
    ui::SpeedButton* B_Categoria = nullptr;
    ui::SpeedButton* B_CondicaoPagamento = nullptr;
    ui::DBEdit* DBEdit6 = nullptr;  // payment condition
    ui::DBEdit* DBEdit12 = nullptr; // customer's order number
    void B_CategoriaClick();
    void B_CondicaoPagamentoClick();
    void B_TabelaPrecoClick();
    // The species search; nothing to choose when the system picks the species.
    void B_EspeciePagamentoClick();
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit11Exit();
    void DBEdit12Exit();
    // A new order whose nine header fields are ready opens item entry (and, from a bulletin, its panel).
    void CabecalhoCompleto();

    // Delivery and reference fields (TF_DigitacaoPedidoDetalhe_CamposEntrega.cpp).
    ui::DBEdit* DBEdit15 = nullptr; // remittance customer
    ui::SpeedButton* b_secao = nullptr;
    ui::SpeedButton* b_porto = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr; // remittance customer search
    ui::SpeedButton* b_nota_dev = nullptr;
    void B_Local_EntregaClick();
    // The section's price table for the customer.
    void DBEdit9Exit();
    void DBEdit14Exit();
    void DBEdit15Exit();
    void DBNotaDevolucaoExit();
    // Entering the delivery date without its box clears it; leaving it marks the header field ready.
    void ZozazoDBDateTimeEdit1Enter();
    void ZozazoDBDateTimeEdit1Exit();

private:
    // The builder's parts: the header, one per page, and the events of what they made.
    void montaCabecalho();
    void montaPaginaProdutos(QWidget* pagina);
    void montaPaginaDescontos(QWidget* pagina);
    void montaPaginaEntrega(QWidget* pagina);
    void montaPaginaFretes(QWidget* pagina);
    void montaPaginaExportacao(QWidget* pagina);
    void montaPaginaRemessa(QWidget* pagina);
    void montaPaginaObservacoes(QWidget* pagina);
    void ligaEventos();
    void montaInicio();
    void montaPainelCredito();
    void montaDescontos(QGridLayout* grade);
    void montaAgente();
    void montaHistoricoReentrega();
    void montaAbertura();
    void montaConsultasCabecalho();
    void montaCamposEntrega();
    void montaRefaturamento();
    void montaCliente();
    void escreve(const char* campo, const QVariant& valor);
    // A search whose choice goes into the order's `coluna`; false when nothing was chosen.
    bool escolhe(const QString& sql, const QList<std::pair<QString, QVariant>>& binds, int resultado, int padrao,
                 const char* coluna);
    // Opens `q` over `sql` with parameters known only at run time.
    using Parametros = QList<std::pair<QString, QVariant>>;
    static void abreCom(db::Query& q, const QString& sql, const Parametros& binds);
    // Key 2 of the selection table: the agent's sales regions (0 when none).
    void preencheRegioesDoAgente(const QVariant& agente);
    void copiaEspecie(db::DataSet& especie);
    // Steps of the customer exit that default the header from the customer.
    void aplicaPadroesCliente();
    QList<QWidget*> colunaCliente_, colunaRede_;
    QString falhaAtualizacaoCredito_;
    bool alterandoItem_ = false;
    // The item being deleted: its export and store rows go with it.
    QVariant itemExcluido_;
    // The quantity of the item being saved as it was read.
    core::Decimal quantidadeAnterior_;
    // items, prices, distribution, closing
    void montaItensPrecosDistribuicao();
    // At show: the delivery-date box, the mix group and the minimum prices.
    void preparaItensPrecosDistribuicao();
    // Whether the 50 store columns of the distribution grid take typing.
    void colunasDistribuicaoEditaveis(bool editaveis);
    void fecharOuReabrir(bool doBotao);
    // Creates the card link, closes the order and removes the link again when the close fails.
    void fechaComLinkCartao();
    QHash<qint64, QString> precoMinimo_;
    bool fechandoPeloBotao_ = false;
    void desenhaCelulaItem(ui::GridCell& cell);
    void naoDisponivel(const QString& operacao);
    db::Query& Pedido() const;
    db::DataSource* FontePedido() const;
    QVariant Campo(const char* nome) const;
    // The order's total as it stands: the row's VALOR_TOTAL, which every posted item keeps current.
    core::Decimal TotalPedido() const;
    // The order's total as its stored items make it (cancelled ones as 0),
    // read on the window's session: inside a transaction, as it will commit.
    core::Decimal TotalItensGravados();
    // Refuses the close of an order whose stored items pass the customer's
    // limit per order (or per day); called inside the close's transaction.
    void VerificaLimiteNoFechamento();
    // "&Habilitar Pedido": an entitled user, after confirming who they are and
    // saying why, enables an order the tax registry blocks or could not check.
    void btnHabilitaPedidoClick();
    // One customer occurrence with the given history, on the window's connection.
    void GravaOcorrenciaCliente(const QString& historico, const QVariant& cliente);
    void B_FecharPedidoClick();

private:
    // The reason of an enabling not yet saved: written by the save that stores the "F".
    std::optional<QString> motivoHabilitacao_;
    // The order and the customer-order number DBEdit12Exit last wrote for it:
    // what the database holds now, though the row still reads the number fetched.
    QPair<QVariant, QVariant> pedidoClienteGravado_;
};

extern QPointer<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

} // namespace zelta
