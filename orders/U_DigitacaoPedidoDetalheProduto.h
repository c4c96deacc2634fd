#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QLabel>
#include <QPointer>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QTabWidget;
class QPushButton;
class QRadioButton;

namespace zelta {

class TF_DigitacaoPedidoDetalhe;

// "Detalhe Itens": one item of the order being edited, over the order
// window's item query: the product, its unit type and shipping mode, its
// quantity and unit price, and the total they make. What may be changed
// follows the order: a closed order, or one made from another, shows its item
// read-only; a re-billing order keeps the product and takes the shipped
// quantity; an order that may no longer be altered keeps the tool bar off.
// Saving posts the item and writes it through the item query's cached
// updates, with the item rules the query carries.
class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* pedido);

    ui::DBEdit* Codigo_Produto = nullptr;
    QPushButton* btnProduto = nullptr;
    ui::DBRadioGroup* rgTipoUnidade = nullptr;
    ui::DBRadioGroup* rgFormaExpedicao = nullptr;
    ui::DBEdit* edtQuantidade = nullptr;
    ui::DBEdit* edtValorUnitario = nullptr;
    ui::DBEdit* edtDesconto = nullptr;
    // Where the unit price came from (released, promotion, agreement).
    QLabel* lb_descricao_preco = nullptr;
    QWidget* pnlComissao = nullptr;
    ui::DBEdit* edtComissao = nullptr;
    QLabel* lblTotal = nullptr;
    QWidget* pnlRefaturamento = nullptr;
    ui::DBEdit* edtQuantidadeExpedida = nullptr;
    QWidget* pnlDesativarValidacao = nullptr;
    QWidget* pnlItemCliente = nullptr;
    QWidget* pnlBotoesExportacao = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TabGeral = nullptr;
    QWidget* TabCriterioExpedicao = nullptr;
    QWidget* TabCriterioFaturamento = nullptr;
    QWidget* TabObservacao = nullptr;
    QWidget* TabExportacao = nullptr;
    // Several price tables per order: the item picks its own from the customer's (or the agent's) tables.
    QWidget* pnlTabelaPreco = nullptr;
    QComboBox* cmbTabelaPreco = nullptr;
    db::Query Q_TabelaPreco;
    // The average weight per unit, or units per weight, of the item.
    QLabel* lbDescMedia = nullptr;
    QLabel* lbMedia = nullptr;
    // The warehouse's commercial stock of the product on screen.
    QGroupBox* gbEstoqueVirtual = nullptr;
    QLabel* lblVolumesEstoque = nullptr;
    QLabel* lblQuantidadeEstoque = nullptr;
    QPushButton* btnAtualizaEstoque = nullptr;
    db::Query Q_Estoque_venda;
    // The region's sales quota of the product, in place of the commercial stock when the order validates it.
    QGroupBox* gbEstoqueDisponibilidade = nullptr;
    QLabel* lblVolumesCota = nullptr;
    QLabel* lblQuantidadeCota = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    db::Query Q_Disponibilidade;
    // Export data: the drawback and, for indirect export, the incoming notes the quantity comes from.
    QGroupBox* gbNotaReferenciada = nullptr;
    ui::DataGrid* grdNotaReferenciada = nullptr;
    QLabel* lblQuantidadeExportacao = nullptr;
    db::Query Q_ItemPedidoExportacao;
    db::UpdateSQL UPD_ItemPedidoExportacao;
    db::DataSource DS_ItemPedidoExportacao;
    // The editor of the referenced notes, made with the window and freed with it.
    class TF_DigitacaoPedidoDetalheProdutoExportacao* F_Exportacao = nullptr;
    // The note buttons: the item is saved first, then the editor adds, changes or deletes a note.
    void IncluiNotaExportacao();
    void AlteraNotaExportacao();
    void ExcluiNotaExportacao();
    // A note row needs its R.E. and a quantity above zero.
    void Q_ItemPedidoExportacaoBeforePost(db::DataSet& q);
    // The pallets and boxes set aside for the item, and how much of it they still leave uncovered.
    QGroupBox* gbReservas = nullptr;
    db::Query Q_ReservaPallet;
    db::Query Q_ReservaCaixa;
    db::Query Q_Reserva;
    db::DataSource DS_ReservaPallet;
    db::DataSource DS_ReservaCaixa;
    ui::DataGrid* grdReservaPallet = nullptr;
    ui::DataGrid* grdReservaCaixa = nullptr;
    QLabel* lblFaltam = nullptr;
    QLabel* lblTotalItem = nullptr;
    QWidget* pnlQuantidadeAuxiliar = nullptr;
    // The FIFO campaign the item is sold in: its number, search and description.
    QWidget* pnlCampanha = nullptr;
    ui::DBEdit* edtI_CamanhaFIFO = nullptr;
    QPushButton* B_Campanha = nullptr;
    ui::DBText* lblDescricaoCampanha = nullptr;

    // The dispatch criteria: FIFO/FEFO by production or expiry dates, or a batch, each in a quantity.
    QGroupBox* gbFifoFefo = nullptr;
    QRadioButton* rbDataProducao = nullptr;
    QRadioButton* rbDataValidade = nullptr;
    db::Query Q_CriterioExpedicao;
    db::UpdateSQL UPD_CriterioExpedicao;
    db::DataSource DS_CriterioExpedicao;
    ui::DataGrid* grdCriterioExpedicao = nullptr;
    QPushButton* btnIncluiCriterio = nullptr;
    QPushButton* btnAlteraCriterio = nullptr;
    QPushButton* btnExcluiCriterio = nullptr;
    ui::DBCheckBox* chkPermiteCarregarProducaoDia = nullptr;
    ui::DBCheckBox* chkDesativarContrato = nullptr;
    // The sales order (contract) the item belongs to, and its destination market.
    ui::DBEdit* edtOrdemVenda = nullptr;
    QPushButton* btnOrdemVenda = nullptr;
    ui::DBText* lblDescOrdemVenda = nullptr;
    QWidget* pnlDestinoAbate = nullptr;
    ui::DBEdit* edtDestinoAbate = nullptr;
    QPushButton* btnDestinoAbate = nullptr;
    ui::DBText* lblDescDestinoAbate = nullptr;
    // 1 once the criterion editor was opened or a criterion deleted.
    int criterio = 0;
    // 0 a new criterion, 1 a changed one (whose old quantity is peso_anterior).
    int situacao_alteracao = 0;
    core::Decimal peso_anterior;
    // The item's quantity in units, its product's composition counted.
    core::Decimal quantidade_pedido;

    // The item has just been saved: a second "Grava" does nothing.
    bool Gravou = false;
    int vVisualizaCriterioFat = 0;
    QString vUnidadeMedida;
    QString Old_produto, New_produto;
    double sequencial_produto = 0;
    bool vMultiTabelaAppPedido = false;
    // The price table the item is checked and priced against.
    double vSequencialTabelaPreco = 0;
    // The company's default warehouse (0 when it has none).
    qint64 Codigo_Almoxarifado = 0;
    // The table lets the clerk type the unit price.
    bool AlteraPreco = false;
    // The table's reference price of the last price lookup.
    core::Decimal v_preco_tabela;
    // The commission a change is held against: the product's standard one.
    core::Decimal OldComissao;
    core::Decimal xPeso, MediaPeso;
    qint64 MediaQuantidade = 0;
    // The quantity of an existing item as it was opened.
    core::Decimal Quantidade;
    // The quantity when the clerk entered its field, to tell a changed one on the way out.
    core::Decimal Old_quantidade;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void FormActivate(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // The averages of the item and their label: shipped figures when shipped, else the product's weight.
    void CalculaMedias();
    // Reloads the commercial stock of `codigo` when its panel shows.
    void Estoque_Vendas(const QString& codigo);
    // The table chosen in the list: a new table clears the product and is checked.
    void cmbTabelaPrecoCloseUp();
    // The chosen table must admit the order's condition, be free and belong to the customer or agent.
    bool validaTabelaPrecoItem();
    // The export tab and its indirect-export group, by the company and the order's category.
    void ConfiguraExportacao();
    // For indirect export the referenced notes must add up to the item's quantity.
    void validaQuantidadeExpIndireta();
    bool TabelaPermiteAlterarPreco(double tabela);
    // The unit price of the product on screen for the item's table, quantity and order.
    core::Decimal RetornaPrecoItem(const QString& codigo);
    // VALOR_UNITARIO x QUANTIDADE (x the average weight for a per-kilo price sold in units), less the discount.
    void Valor_Total();
    // Whether the user may store `comissao` against the standard commission.
    bool ValidaPermissaoUsuario(const core::Decimal& comissao);
    // The total the typed quantity and unit price make.
    void AtualizaTotal();
    void FocaEditAposMensagem();
    // The rules a typed product passes and what it brings into the item.
    void Codigo_ProdutoExit();
    // Leaving the unit type: the quantity's unit caption, the averages and the product's name.
    void dbRgTipoUnidadeMedidaExit();
    // The billing-criterion tab: the item invoiced as another product, unit and price.
    ui::DBEdit* DBEdit4 = nullptr;
    QPushButton* b_DescFaturamento = nullptr;
    ui::DBEdit* DBEdit6 = nullptr;
    QPushButton* btnUnidade = nullptr;
    ui::DBEdit* DBEdit7 = nullptr;
    ui::DBEdit* DBEdit8 = nullptr;
    ui::DBText* DBText8 = nullptr;
    void CriaCriterioFaturamento();
    void b_DescFaturamentoClick();
    void DBEdit4Exit();
    void btnUnidadeClick();
    void DBEdit6Exit();
    // VALOR_TOTAL_FATURAMENTO := unit value × quantity, exact and unrounded.
    void CalculaValorFaturamento();
    void Codigo_ProdutoEnter();
    // The products of the agent's lines priced by the item's table.
    void B_ProdutoClick();
    void AplicaPermissaoEdicao();
    void HabilitaFormaExpedicao();
    bool PermiteAlterarFormaExpedicao();
    int BloqueiaFormaExpedicao(const QVariant& empresa);
    // SEQUENCIAL_PRODUTO of a product code, 0 when there is none.
    double RetornaSequencialProduto(double codigo);
    // The item's campaign runs for the order's company, holds `codigo` and covers the order's issue date.
    bool CampanhaVigente(const QString& codigo);
    // Whether a campaign of the order's agent, table and company sells `codigo` on the issue date.
    bool ExisteCampanhaDisponivel(const QString& codigo);
    // The campaigns of the product on screen; a chosen one goes through the campaign's exit.
    void B_CampanhaClick();
    // A typed campaign must exist and run on the issue date; it prices the item.
    void edtI_CamanhaFIFOExit();
    // With `avanca`, a new item with product and price is saved and the next one started.
    void AvancaProximoItem(bool avanca);
    // Leaving the unit price, the discount or the commission recomputes the total and may save the item.
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit1Exit();
    // Entering and leaving the quantity: a changed one reprices the item where the table and campaign ask.
    void DBEdit2Enter();
    void DBEdit2Exit();
    // A quantity below what was already shipped is refused.
    void VerificaExpedicao();
    // The auxiliary quantity shows for an item shipped by hand when the category asks for it.
    void MostraQuantidadeAuxiliar();
    // The sales quota of the item's product, for its campaign; closed while a product is being typed.
    void AbreDisponibilidade();
    void FechaDisponibilidade();
    // Reopens the item's reservations and shows what is reserved and what is still missing.
    void AtualizaDadosReserva();
    // The pallet and box pickers: what the clerk reserves there is written at once.
    void IncluiReservaPallet();
    void IncluiReservaCaixa();
    // A reservation taken off the item, once the clerk confirms; written at once.
    void ExcluiReservaPallet();
    void ExcluiReservaCaixa();

    // Reopens the item's criteria.
    void ReabreCriterios();
    // With criteria the FIFO/FEFO choice is theirs and locked; without, free.
    void AtualizaCriterioFifo();
    // Dates for a date criterion, the quantity for a batch.
    void AjustaColunasCriterio();
    // New, changed and deleted criteria: a FIFO campaign's item and automatic criteria are refused.
    void IncluiCriterio();
    void AlteraCriterio();
    void ExcluiCriterio();
    // A criterion about to be stored: its kind, and for units the item's quantity as limit.
    void Q_CriterioExpedicaoBeforePost(db::DataSet& q);
    void btnOrdemVendaClick();
    void edtOrdemVendaExit();
    // Turning the sales-order check off frees the item from its contract.
    void chkDesativarContratoClick();
    void btnDestinoAbateClick();
    // A typed destination must exist and be active.
    void edtDestinoAbateExit();

private:
    // Opens `q` over `sql` with parameters known only at run time.
    static void abreCom(db::Query& q, const QString& sql, const QList<std::pair<QString, QVariant>>& binds);
    void PreparaConsultas();
    // The reservations group of the dispatch tab.
    void CriaReservas();
    void CriaCota(QGridLayout* geral);
    void CriaCriterioExpedicao();
    void PreparaExportacao();
    // Saves a pending item and puts it back in edit, before a dependent row is written.
    void GravaItemPendente();
    // What the item's shipping state lets the clerk change on the dispatch tab.
    void HabilitaCriterioExpedicao();
    core::Decimal QuantidadeEmUnidades();
    void AbreEditorCriterio(bool novo);
    void MostraDisponibilidade();
    // The condition and return-note filters of the products the order may take.
    QString FiltroProdutos(QList<std::pair<QString, QVariant>>& binds);
    bool servico_ = false;
    // Set while the window saves or leaves: the field exits then save nothing on their own.
    bool salvando_ = false;
    // A field exit may act on the item: the window shows, is not saving, and the item is being typed.
    bool podeSairDoCampo() const;
    // Where the campaign panel goes: shown and locked for an item sold in a campaign.
    void TravaCampanha();
    bool PodeAlterarComissao();
    core::Decimal ComissaoPadrao();
    // Shows the commission controls where allowed; with `buscar` the standard commission is fetched.
    void AtualizaComissao(bool buscar);
    void CarregaTabelasPreco(bool novo);
    void MostraEstoque();
    void AtualizaQuantidadeExportacao();
    core::Decimal PesoMedioExportacao();
    bool exportacaoIndireta() const;
    bool inserindo() const;
    bool pedidoDeRefaturamento();
    int usuario(const char* coluna, bool maiusculas);
    QPointer<TF_DigitacaoPedidoDetalhe> pedido_;
};

} // namespace zelta
