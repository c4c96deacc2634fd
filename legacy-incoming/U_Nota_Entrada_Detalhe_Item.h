#pragma once
#include "incoming/item/BemDoItem.h"
#include "frame/C_DetailGrid2.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace zelta {

class TF_Nota_Entrada_Detalhe;
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;
class TF_NotaEntradaDetalheItemAdicao;

// "Detalhes Item Entrada": the record editor of one item of an earlier
// incoming invoice, over the detail window's Q_Item_Entrada. The top panel
// holds the material and value edits, the stock group and the taxation pages;
// the lower page control the distribution, lots, asset and import tabs. The
// show arranges them by the invoice's situation, category and the company's
// country; the close checks the lots and asks about unsaved changes.
class TF_Nota_Entrada_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item(TF_Nota_Entrada_Detalhe* detalhe);
    ~TF_Nota_Entrada_Detalhe_Item() override;

    db::DataSource DS_Item;
    // Serial numbers and plates of the item's assets.
    db::Query Q_SeriePlaca;
    // The invoice category's asset, bulletin, complement, import and ICMS-transfer flags.
    db::Query Q_Categoria;
    // The item's lots and their total quantity.
    db::Query Q_LoteValidade;
    db::Query Q_TotalLote;
    db::DataSource DS_LoteValidade;
    // The item's financial distribution rows.
    db::Query Q_Objeto_Custo_Empenho;
    db::DataSource DS_Objeto_Custo_Empenho;
    ui::DataGrid* DBGridCusto = nullptr;
    ui::GridColumn* colEmpenho = nullptr;  // "Empenho", or "Conta Contábil" with the unified chart

    QFrame* Panel1 = nullptr;      // the top area
    QFrame* pnlCodigo = nullptr;   // material, warehouse, operation nature, situations
    QFrame* pnlValores = nullptr;  // quantities and values
    QGroupBox* GroupBox2 = nullptr;  // "Estoque"
    QGroupBox* GroupBox1 = nullptr;  // "Tributação"
    ui::PageControl* PageControl4 = nullptr;  // tax pages
    ui::TabSheet *tsICMS = nullptr, *tsICMSST = nullptr, *tsIPI = nullptr, *tsPISCOFINS = nullptr, *tsISS = nullptr,
                 *tsIVA = nullptr;
    ui::PageControl* PageControl1 = nullptr;  // lower tabs
    ui::TabSheet* TabSheet2 = nullptr;        // "Distribuição Financeira"
    ui::TabSheet* TabLoteValidade = nullptr;  // "Lote Validade"
    ui::TabSheet* TabSheet1 = nullptr;        // "Patrimônio"
    ui::TabSheet* TS_Importacao = nullptr;    // "Importação"
    ui::PageControl* PageControl3 = nullptr;  // pages of the asset tab
    ui::TabSheet* tsObjetoCusto = nullptr;    // "Objeto Custo": where the item's assets are located
    ui::DataGrid* DBGridLocalizacao = nullptr;
    db::Query Q_Localizacao_Bem;
    db::DataSource DS_Localizacao_Bem;
    db::Query Q_Bens;
    // The location rows are written as soon as each is posted or deleted.
    db::UpdateSQL Upd_Localizacao_Bem{QStringLiteral("Upd_Localizacao_Bem")};
    ui::PopupMenu* PopupMenuLocalizacao = nullptr;
    ui::MenuItem *AdicionaLocalizacao = nullptr, *ExcluiLocalizacao = nullptr;
    void b_AdicionaHistoricoClick(QObject* sender);
    void b_ExcluiHistoricoClick(QObject* sender);
    // The withheld ICMS ST's format (1 retained earlier, 2 worked out on entry).
    ui::DBComboBox* DBLCBFormatoICMSST = nullptr;
    // The pension retention's process links ("Detalhes").
    ui::SpeedButton *lblDetalhesProcessoPrincipal = nullptr, *lblDetalhesProcessoAdicional = nullptr;
    // The quantity the locations add up to (the location grid's footer); null before it was read.
    QVariant qtde_objeto() const;
    ui::TabSheet* TabPrevidencia = nullptr;
    ui::DBCheckBox* chkPossuiContribuicao = nullptr;
    ui::DBEdit* DBEdit29 = nullptr;          // asset code
    ui::SpeedButton* SpeedButton8 = nullptr; // its search
    // --- Fixed assets (U_Nota_Entrada_Detalhe_Item_Patrimonio.cpp) ---
    // A purchase or transfer category's item makes new assets.
    bool CriaBens() const;
    // The CIAP instalments of an item that generates them: there are some,
    // as many as its count, and they add up to the credit (to 4 places);
    // otherwise the clerk is told why and the answer is false.
    bool validaSomaParcelaCIAPBem();
    // The comparison runs once the form was shown (the show sets it; every check sets it again).
    bool validaBaseCiap = false;
    // The saved item's first asset takes the item's asset data again,
    // refused when another session changed what the window read of it.
    void atualizaDadosBemPatrimonio();
    // The item's asset as read now (when the item shows and after this window wrote it).
    void leBemPatrimonio();
    bem_item::BemLido bemLido_;
    // The new item's assets, numbered from its initial code; a code another
    // item's asset holds moves to the next free one, written back to the item.
    bool GerarBem();
    // Saves the item for the asset tab's own work; a CIAP unit value not
    // below the item's unit value is refused first.
    void GravaItemPatrimonio();
    // A revaluation names an asset not written off, and the item takes its data.
    void SpeedButton8Click(QObject* sender);
    void DBEdit29Exit(QObject* sender);
    // The person responsible for the asset: free text, or an employee's name by search.
    ui::DBEdit* DBEdit33 = nullptr;
    ui::SpeedButton* SpeedButton6 = nullptr;
    void SpeedButton6Click(QObject* sender);
    // The cost object where the revalued asset is.
    void SpeedButton7Click(QObject* sender);
    void DBEdit23Exit(QObject* sender);
    // The asset category: its description and depreciation flag; its own
    // rate sets the life (100 / rate years) and locks both edits.
    ui::DBEdit* DBEdit22 = nullptr;
    void DBEdit22Exit(QObject* sender);
    // A typed rate sets the life.
    void DBEdit31Exit(QObject* sender);
    // The initial code: proposed after every company's greatest one; it
    // must be free in the item's company (its own assets aside). A changed
    // code of a stored item saves it.
    QString codBemOld, codBemNew;
    void DBEdit34Enter(QObject* sender);
    void DBEdit34Exit(QObject* sender);
    // --- The asset tab's lookups (U_Nota_Entrada_Detalhe_Item_Bem.cpp) ---
    // Builds the brand, model, place and aggregate edits and the category
    // search into the tab, and binds them.
    void MontaPesquisasBem();
    ui::SpeedButton* SpeedButton3 = nullptr;  // the category search
    ui::DBEdit* DBEdit25 = nullptr;           // brand code
    ui::SpeedButton* B_Marca = nullptr;
    ui::DBEdit* DBEdit24 = nullptr;           // model code (of the brand)
    ui::SpeedButton* SpeedButton4 = nullptr;
    ui::DBEdit* DBEdit28 = nullptr;           // place
    ui::SpeedButton* SpeedButton5 = nullptr;
    ui::DBEdit* DBEdit35 = nullptr;           // the asset the item is added to
    ui::SpeedButton* SpeedButton9 = nullptr;
    // Each search writes the chosen code and runs the edit's exit; a
    // cancelled search changes nothing.
    void SpeedButton3Click(QObject* sender);
    void B_MarcaClick(QObject* sender);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void SpeedButton9Click(QObject* sender);
    // A typed brand brings its id and description; a cleared one keeps them.
    void DBEdit25Exit(QObject* sender);
    // A model is resolved only within the item's brand.
    void DBEdit24Exit(QObject* sender);
    void DBEdit28Exit(QObject* sender);
    // A registered asset's id and description; a cleared code clears both.
    void DBEdit35Exit(QObject* sender);
    // A new item with no asset data yet is stored when the tab is entered,
    // so the tab's lists refer to a stored item.
    void TabSheet1Enter(QObject* sender);
    // The edited item's DIFAL and its asset's depreciation base, reached by
    // the unit cost; each does nothing until the item's tax work lands.
    void CalculaDifalItem() { recalculaDiferencialAliquota(); }
    void Base_Depreciacao_Bem() {}
    // The asset code is typed (and searched) only while the item has no asset.
    void HabilitaCodigoBem(bool livre);
    // The item's taxes recomputed from its situations (see the situation unit).
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                           const QString& situacao_pis_cofins, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss);
    // --- Lots and validity (U_Nota_Entrada_Detalhe_Item_Lotes.cpp) ---
    // Each posted or deleted lot is written at once; the total is in the
    // material's stock unit.
    ui::DataGrid* DBGridLote = nullptr;
    ui::SpeedButton *b_adiciona_lote = nullptr, *b_modifica_lote = nullptr, *b_exclui_lote = nullptr;
    db::UpdateSQL Upd_LoteValidade{QStringLiteral("Upd_LoteValidade")};
    QLabel* lblTotalLote = nullptr;
    ui::PopupMenu* PopupMenuLote = nullptr;
    ui::MenuItem *Adiciona2 = nullptr, *Exclui2 = nullptr;
    // 0 until "Adiciona" (or a new item saved on its tab): no lot row is inserted before.
    int tagLoteValidade = 0;
    void b_AdicionaLoteClick(QObject* sender);
    void b_ModificaLoteClick(QObject* sender);
    void b_ExcluiLoteClick(QObject* sender);
    void Adiciona2Click(QObject* sender);
    void Exclui2Click(QObject* sender);
    void Q_LoteValidadeBeforeInsert();
    void Q_LoteValidadeAfterOpen();
    // The checks of a typed lot, and the lots never above the item's quantity.
    void Q_LoteValidadeBeforePost();
    void Q_LoteValidadeAfterPost();
    void Q_LoteValidadeAfterDelete();
    void Q_TotalLoteAfterOpen();
    // Leaving a column (counted from 0) of the lot grid.
    void DBGrid2ColExit(int coluna);
    // Every column read-only but the validity.
    void BloqueiaColunasLote(bool bloqueia);
    void AbreLotes();
    void AbreTotalLote();
    core::Decimal TotalLote();
    // The show: a note received from another unit changes only the validity.
    void PreparaLotes(bool recepcao);
    int QuantidadeEmbalagensLote();
    ui::DBEdit* DBEdit19 = nullptr;  // box quantity
    QLabel* LabelCaixas = nullptr;
    ui::DBEdit* DBEdit17 = nullptr;  // item discount value
    ui::DBEdit* DBEdit15 = nullptr;  // IPI value
    ui::DBEdit* DBTxtQdtEstoque = nullptr;  // stock quantity
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // purchase unit, among the material's conversions
    ui::DBEdit* DBEdit10 = nullptr;  // average unit cost
    ui::DBEdit* DBEdit9 = nullptr;   // other expenses
    QLabel* LabelOutrasDespesas = nullptr;
    QLabel* LabelCustoMedio = nullptr;
    QLabel* LabelUsoCustos = nullptr;
    QList<ui::DBCheckBox*> CaixasCredito;  // "ICMS (-)" ... "DIF (+)"
    ui::DBCheckBox* cbTipoAplicacao = nullptr;  // direct application

    ui::DBEdit* DBEdit1 = nullptr;           // material
    ui::SpeedButton* b_fornecedor = nullptr; // material search
    ui::DBEdit* DBEdit11 = nullptr;          // warehouse
    ui::SpeedButton* b_almoxarifado = nullptr;
    QLineEdit* Edit1 = nullptr;              // the supplier's code of the material
    ui::DBEdit* DBEdit18 = nullptr;          // operation nature
    ui::SpeedButton* b_cfop = nullptr;       // its search
    QLabel* LabelNatureza = nullptr;
    ui::DBEdit* DBEdit20 = nullptr;          // ICMS situation
    ui::SpeedButton* b_STributaria = nullptr; // its search
    ui::DBText* TxtSituacaoTributaria = nullptr;
    // The IVA page's clause, box, rate and value: a material with its own IVA parameters locks them.
    QList<QWidget*> EditsIva;
    ui::DBEdit* DBEdit38 = nullptr;          // IPI situation
    // The code panels' row: product, remittance note, supplier's code, direct application.
    QFrame* pnlPaineisCodigo = nullptr;
    QFrame* pnlCodigoProduto = nullptr;
    QFrame* pnlNotaSaida = nullptr;          // the remittance note the item returns
    QFrame* pnlFabricante = nullptr;
    QFrame* pnlAplicacaoDireta = nullptr;
    // The remittance note follows the product's code only for categories
    // that record returned remittances; the supplier's code and the direct
    // application come next.
    void posicionaPaineisCodigo();
    ui::DBEdit* edtNotaRemessa = nullptr;
    ui::SpeedButton* btnNotaRemessa = nullptr;

    // --- Remittance note, material lookups and the exit (U_Nota_Entrada_Detalhe_Item_Remessa.cpp) ---
    // The storage remittances issued to the supplier with the item's material.
    void btnNotaRemessaClick(QObject* sender);
    // The typed number must be one of them; otherwise the link goes and the exit stops.
    void edtNotaRemessaExit(QObject* sender);
    // The item's material is of the company's fuel group and family.
    bool MaterialFamiliaCombustivel();
    // The material's situation; empty when there is none.
    QString buscaSituacaoMaterial(const QString& material);
    // The fuel columns for a fuel on a category that records the equipment;
    // the work-order columns when the note demands work orders.
    void TabSheet2Show(QObject* sender);
    // A split row's check by the dialog's groups: the balance to the cent, the
    // asset, the unified chart, the fuel and the industrial order.
    void Q_Objeto_Custo_EmpenhoBeforePost();
    // "Despesa": the item is saved, then the supplier's trip expenses become its split rows.
    void btnDespesaClick(QObject* sender);
    // A read-only form leaves without asking.
    void B_SairClick(QObject* sender) override;
    ui::DBMemo* DBMemo1 = nullptr; // details of a service
    // The ICMS situation's taxation type; -1 while the item has no situation.
    int V_CodigoTipoTributacao = -1;
    ui::DBEdit* DBEdit13 = nullptr;          // quantity
    ui::DBEdit* DBEdit3 = nullptr;           // unit price
    ui::DBEdit* DBEdit14 = nullptr;          // total
    ui::DBEdit* DBEdit12 = nullptr;          // item discount
    ui::DBEdit* DBEditIcms = nullptr;        // ICMS value
    ui::DBRadioGroup* cxDBRadioGroup2 = nullptr;   // import document type
    ui::DBRadioGroup* rgTipoIntermediador = nullptr;
    // The transport way; "Marítima" shows the AFRMM, any other way zeroes it.
    ui::DBRadioGroup* rgViaTransporteIntermediador = nullptr;
    QLabel* lblValorAdicionalRenovacao = nullptr;
    ui::DBEdit* DBEValorAdicionalRenovacao = nullptr;
    void rgViaTransporteIntermediadorClick(QObject* sender);
    void MostraValorAdicionalRenovacao();
    // The intermediary: shown for an import on another's account or to
    // order; one's own account clears it. An unknown entity clears it too.
    ui::DBEdit* DBIntermediador = nullptr;
    ui::SpeedButton* b_Intermediador = nullptr;
    ui::DBText* DBTxtIntermediador = nullptr;
    void rgTipoIntermediadorClick(QObject* sender);
    void DBIntermediadorExit(QObject* sender);
    void b_IntermediadorClick(QObject* sender);
    QFrame* pnlIntermediador = nullptr;

    // --- Operation nature and ICMS situation (U_Nota_Entrada_Detalhe_Item_Natureza.cpp) ---
    // The entry natures the invoice's states allow (all of them on a freight invoice).
    void b_cfopClick(QObject* sender);
    // The nature must be of entries, have credit parameters and suit the
    // invoice's states; its credit base and type follow a changed nature.
    // The DIFAL page follows it even when it is refused.
    void DBEdit18Exit(QObject* sender);
    void b_STributariaClick(QObject* sender);
    // A changed situation releases the typed ICMS value, zeroes the
    // highlighted ICMS and sets the ICMS controls and the books' box.
    void DBEdit20Exit(QObject* sender);
    QString sit_trib_Old, sit_trib_New;
    ui::DBEdit* DBEdit4 = nullptr; // ICMS rate

    // --- Tax rates, bases and rate lookups (U_Nota_Entrada_Detalhe_Item_Aliquotas.cpp) ---
    ui::DBEdit* DBEdit5 = nullptr;                   // IPI rate
    ui::DBEdit* Edt_BaseCalculoCofins = nullptr;     // COFINS base
    ui::DBEdit* Edt_ValorIcmsDestacadoNfe = nullptr; // the ICMS the supplier's NF-e shows
    // Each enter keeps the field's value (0 for none); its exit compares.
    core::Decimal aliq_Old, aliq_New, aliq_IPI_Old, aliq_IPI_New, aliq_estado_origem_old, aliq_estado_origem_new,
        Base_Calculo_Cofins_old, Base_Calculo_Cofins_new, Valor_Icms_Destacado_Nfe_Old, Valor_Icms_Destacado_Nfe_New;
    // A changed rate or base lets the typed value of its tax go; then the taxes are worked out again.
    void DBEdit4Exit(QObject* sender);
    void DBEdit5Exit(QObject* sender);
    void Edt_AliquotaEstadoOrigemExit(QObject* sender);
    void Edt_BaseCalculoCofinsExit(QObject* sender);
    void Edt_ValorIcmsDestacadoNfeExit(QObject* sender);
    // The PIS (3) or COFINS (4) credit rate of the item as a fraction (0.0165 for 1.65 %).
    core::Decimal BuscaAliquotaPisCofins(db::DataSet& QueryItem, int Imposto);
    // The observation rate (percent) of the tax for the nature, the company's own or every company's.
    core::Decimal AliquotaObservacaoImposto(const QVariant& empresa, const QVariant& natureza, int imposto);
    // The category's ICMS credit flag; 1 for a category without a row. A failing lookup is reported.
    int CategoriaCreditaICMS(const QVariant& categoria);
    // The intermediary controls show for the types 1 and 2.
    void MostraIntermediador();
    // Enables the invoice's discount edit exactly when no item carries a
    // discount (other than the given one, plus desconto_item); with "S" the
    // invoice's DESCONTOS takes that sum.
    bool configurarCampoDesconto(double sequencial_item_entrada, const core::Decimal& desconto_item, const QString& gravar_valor);
    // The item's CIAP instalments; joins the caller's transaction.
    void excluirCiapItem(double sequencialItemEntrada);

    // --- Material, supplier code, warehouse and application (U_Nota_Entrada_Detalhe_Item_Material.cpp) ---
    // The units the material converts into (the purchase-unit choice).
    db::Query Q_Unidade;
    db::DataSource DS_Unidade;
    void b_fornecedorClick(QObject* sender);
    // Blocked materials of the search are drawn red.
    void CorGridPesquisa(ui::GridCell& cell);
    // What a changed material brings into the row (name, units, fiscal data,
    // IVA, purchase unit, warehouse, cost discount, lots and application);
    // every exit re-applies the application type and the form's size.
    void DBEdit1Exit(QObject* sender);
    void Edit1Exit(QObject* sender);  // the supplier's code
    void b_almoxarifadoClick(QObject* sender);
    void DBEdit11Exit(QObject* sender);
    void cbTipoAplicacaoClick(QObject* sender);
    // A product is never a direct application; a material bought without an
    // approved order follows its own setting.
    void VerificaAplicacaoDireta();
    bool ExisteOrdemCompraAprovadaMaterial(double material, double nota);
    // How many products of the material in its own unit come one to a box.
    double QuantidadeProdutosCaixaUnitaria();
    // Under an occurrence bulletin the quantity, price and goods value are not typed.
    void verificaBoletimNotaEntrada();

    void Grava() override;
    TF_Nota_Entrada_Detalhe* Detalhe() const { return detalhe_; }

    // --- The distribution tab's buttons and the two dialogs the form owns ---
    ui::SpeedButton *b_adiciona_custo = nullptr, *b_modifica_custo = nullptr, *b_exclui_custo = nullptr,
                    *b_despesa = nullptr;

    // --- Financial distribution (U_Nota_Entrada_Detalhe_Item_Distribuicao.cpp) ---
    // The item's balance (distributed and left) and the current split row's trip expenses.
    db::Query Q_Total_Custo;
    db::DataSource DS_Total_Custo;
    db::Query Q_Viagem_Despesa;
    // The allocation table: its id, description, search (F3) and apply.
    QLineEdit* Edit2 = nullptr;
    QLabel* Label29 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    ui::PopupMenu* PopupMenuCusto = nullptr;  // Adiciona1, Modifica1, Exclui1, Despesa1
    // "Adiciona": the warehouse check, the item saved, something left to
    // distribute, the reception's warehouse, then the row's dialog.
    void b_add_obj_custo_empenhoClick(QObject* sender);
    // "Modifica": the item saved, then the current row in its dialog.
    void b_modify_obj_custo_empenhoClick(QObject* sender);
    // "Exclui": the current row, after the dialog's confirmation.
    void b_exc_obj_custo_empenhoClick(QObject* sender);
    // A new row: its key, the item, and what is left as its value.
    void Q_Objeto_Custo_EmpenhoAfterInsert();
    void SpeedButton1Click(QObject* sender);
    void Edit2Exit(QObject* sender);
    // Asks, then lets the server write the item's rows from the table.
    void SpeedButton2Click(QObject* sender);
    // Saves the item, then lets the server bring its split rows up to date.
    void AtualizarDistribuicaoFinanceira();
    // The item's warehouse against the one the invoice's product reception
    // registered for its material; aborts after the error when they differ.
    void ValidaNotaAlmoxarifado();
    void AbreTotalCusto();
    void AbreViagemDespesa();
    // Stores the item row before rows keyed by it are written: the row's own
    // check is set aside, the detail window's item check and the save run,
    // and the check and the edit state come back whatever happened.
    void SalvaItemPrimeiro();
    void PreparaDistribuicao();  // the queries
    void MontaDistribuicao();    // the tab
    // The import declaration's additions of the item.
    db::Query Q_Adicao;
    db::UpdateSQL Upd_Adicao;
    db::DataSource DS_Adicao;
    ui::DataGrid* DBGridAdicao = nullptr;
    ui::SpeedButton *b_adiciona_adicao = nullptr, *b_modifica_adicao = nullptr, *b_exclui_adicao = nullptr;
    ui::PopupMenu* PopupMenuAdicao = nullptr;
    ui::MenuItem *Adiciona4 = nullptr, *Modifica4 = nullptr, *Exclui4 = nullptr;

    // --- The import declaration (U_Nota_Entrada_Detalhe_Item_Importacao.cpp) ---
    ui::DBEdit *DBEdit61 = nullptr, *DBEdit62 = nullptr, *DBEdit67 = nullptr;  // DI number, drawback act, clearance place
    ui::DBDateEdit *DBDateRegistroDI = nullptr, *DBDateDesembaraco = nullptr;
    ui::DBEdit* DBEdit66 = nullptr;  // clearance state
    ui::SpeedButton* B_UF_Desembaracao = nullptr;
    ui::DBText* DBTxtUFDesembaraco = nullptr;
    ui::DBEdit* DBEdtExportador = nullptr;  // the exporter's supplier code
    ui::SpeedButton* B_exportador = nullptr;
    ui::DBText* DBTxtExportador = nullptr;
    // The states an import is cleared in (never "EX"); the state's name.
    void B_UF_DesembaracaoClick(QObject* sender);
    void DBEdit66Exit(QObject* sender);
    // The active suppliers; an unknown or inactive one clears the name and entity, the code stays.
    void B_exportadorClick(QObject* sender);
    void DBEdtExportadorExit(QObject* sender);
    // "Adiciona" (a row being edited is saved first), "Modifica", "Exclui".
    void SpeedButton12Click(QObject* sender);
    void SpeedButton13Click(QObject* sender);
    void SpeedButton14Click(QObject* sender);
    // An addition needs its number (once per item) and an active manufacturer.
    void Q_AdicaoBeforePost();
    // Code, name and entity of the active supplier with that code; empty when there is none.
    QVariantList FornecedorAtivo(const QString& codigo) const;
    db::UpdateSQL Upd_Objeto_Custo_Empenho;
    void FormCreate(QObject* sender) override;
    void FormDestroy(QObject* sender) override;

    // --- The asset tab as the category's operation letter arranges it ---
    ui::DBEdit* DBEdit34 = nullptr; // initial asset code of a purchase
    QLabel* LabelBemInicial = nullptr;
    QLabel* LabelCodigoBem = nullptr;
    ui::DBEdit* DBEdit21 = nullptr; // asset description
    ui::DBEdit* DBEdit32 = nullptr; // accumulated depreciation
    QLabel* LabelAcumulada = nullptr;
    ui::PageControl* pcPatrimonio = nullptr;
    ui::TabSheet *tsBemGeral = nullptr, *tsDepreciacao = nullptr, *tsSeriePlaca = nullptr, *tsLocalizacao = nullptr,
                 *tsCIAP = nullptr, *tsAgregado = nullptr;
    QFrame* pnlBemGeral = nullptr;
    QFrame* pnlDepreciacao = nullptr;
    QFrame* pnlLocalGeral = nullptr;
    QFrame* pnlCIAP = nullptr;
    ui::DBEdit* DBEdit23 = nullptr; // the asset's cost object
    ui::SpeedButton* b_objeto_custo_bem = nullptr;
    ui::DBEdit* DBEditVidaUtil = nullptr;
    ui::DBEdit* DBEditTaxaDepreciacao = nullptr;
    ui::DBCheckBox* cbGerarCIAP = nullptr;
    db::DataSource DS_SeriePlaca;
    // Only the units' rows the assets were generated with are edited: no
    // insert, no delete; each post is written at once.
    db::UpdateSQL UPD_SeriePlaca{QStringLiteral("UPD_SeriePlaca")};
    ui::DataGrid* DBGridSeriePlaca = nullptr;
    void LigaSeriesLocalizacao();
    // The serial page reads its rows (saving a new item's units first); the
    // CIAP page lets a transfer's instalments be corrected on an open note.
    void pcPatrimonioChange(QObject* sender);
    // The location quantities may not exceed the purchase quantity.
    void VerificaQuantidadeLocalizacao();
    // The "Gerar CIAP" box's handler acts only while this is 1 (the show and
    // the close set it to 0 around their own changes).
    int tagGerarCiap = 0;

    // --- CIAP (U_Nota_Entrada_Detalhe_Item_Ciap.cpp) ---
    // The item's instalments, each with its year and month from the entry date.
    db::Query Q_CiapBem{DataBaseName(), QStringLiteral("Q_CiapBem")};
    db::UpdateSQL upd_CiapBem{QStringLiteral("upd_CiapBem")};
    db::DataSource DS_CiapBem{QStringLiteral("DS_CiapBem"), &Q_CiapBem};
    ui::DataGrid* DBGridCiap = nullptr;
    ui::DBEdit *DBValorCredito = nullptr, *DBValorOriginalCiap = nullptr;
    ui::DBComboBox* cbNumeroParcela = nullptr;  // empty, or 1 to 48
    QLineEdit* edtValorParcela = nullptr;
    ui::SpeedButton* bGerarParcelas = nullptr;
    QLabel *lblNumeroParcela = nullptr, *lblValorParcela = nullptr, *lblValorCredito = nullptr, *lblValorOriginal = nullptr;
    core::Decimal valorBaseCiapOld, valorBaseCiapNew;
    // On: a purchase takes 48 instalments, a transfer chooses. Off (after
    // the show): the CIAP values go to 0 and the instalments go with the
    // item's next save.
    void cbGerarCIAPClick(QObject* sender);
    // A credit brings 48 instalments when none were chosen; 48 makes the original value the credit.
    void DBValorCreditoExit(QObject* sender);
    void cbNumeroParcelaChange(QObject* sender);
    // Fewer than 48 instalments need the original value typed.
    void cbNumeroParcelaExit(QObject* sender);
    // The server writes the instalments; the item is saved before and after.
    void bGerarParcelasClick(QObject* sender);
    void AbreCiap();
    // The instalments a switched-off CIAP left, deleted in the item's save.
    void ExcluiCiapNaGravacao();
    bool excluirCiapAoGravar_ = false;
    core::Decimal valorParcela_;
    void MostraValorParcela(const core::Decimal& valor);

    // --- Tax half (U_Nota_Entrada_Detalhe_Item_Tributacao.cpp) ---------------
    // The override boxes: the ICMS base, then the ICMS, IPI, PIS, COFINS and
    // ISS values; each lets its edit be typed while ticked.
    ui::DBCheckBox *chkLiberaBase = nullptr, *chkLiberadoICMS = nullptr, *chkLiberadoIPI = nullptr,
                   *chkLiberadoPIS = nullptr, *chkLiberadoCOFINS = nullptr, *chkLiberadoISS = nullptr;
    ui::DBEdit *DBEditBaseIcms = nullptr, *DBEditValorIpi = nullptr, *DBEditValorPis = nullptr,
               *DBEditValorCofins = nullptr, *DBEditValorIss = nullptr;
    ui::DBEdit* DBEdit51 = nullptr; // PIS/COFINS situation
    void chkLiberadoICMSClick(QObject* sender);
    // The DIFAL page and its base override.
    ui::TabSheet* tsDIFAL = nullptr;
    ui::DBCheckBox* CKLIBERABASEDIF = nullptr;
    ui::DBEdit* Edt_BaseDiferencialAliquota = nullptr;
    ui::DBEdit* Edt_AliquotaEstadoOrigem = nullptr;
    ui::DBEdit* Edt_ValorDiferencialAliquota = nullptr;
    void CKLIBERABASEDIFClick(QObject* sender);
    // The DIFAL page shows for an interstate ("2") or foreign ("3") operation nature.
    void AjustaAbaDifal();
    // |internal − origin| into DIFERENCIAL_ALIQUOTA on an open note, then "DIF (+)".
    void CalculaDiferencialAliquotaItem();
    // "DIF (+)" ticked exactly when the company marks it by itself and there is a difference.
    void MarcaCreditoDiferencial();
    // A taxation type 1 copies the note's ICMS as the highlighted one, then the PIS/COFINS follow.
    void AtualizaIcmsDestacadoEPisCofins();
    // The books-observation ICMS group.
    QGroupBox* gbObsLivros = nullptr;
    ui::DBCheckBox* dbCheckImprimeObsLivros = nullptr;
    ui::DBEdit* edtObsCst = nullptr;
    ui::SpeedButton* b_cst_obs = nullptr;
    ui::DBText* lblDescCstObs = nullptr;
    QList<ui::DBEdit*> EditsObsLivros; // CST, rate, reduced rate, base, value
    void dbCheckImprimeObsLivrosClick(QObject* sender);
    void HabilitaObservacaoIcms(bool ligado);
    // --- Pension retention (U_Nota_Entrada_Detalhe_Item_Previdencia.cpp) -----
    ui::PageControl* pcPrevidencia = nullptr;
    ui::TabSheet *tsRetencaoPrincipal = nullptr, *tsRetencaoAdicional = nullptr;
    ui::DBCheckBox *chkLiberaRetencaoPrincipal = nullptr, *chkLiberaRetencaoAdicional = nullptr;
    QFrame* pnlPrevidencia = nullptr;  // the tax and service types
    ui::DBEdit *edtTipoImposto = nullptr, *edtTipoServico = nullptr;
    ui::SpeedButton *btnTipoImposto = nullptr, *btnTipoServico = nullptr;
    ui::DBEdit *edtPrevBaseCalculo = nullptr, *edtPrincipalAliq = nullptr, *edtPrincipalRetApurada = nullptr,
               *edtPrevSubcontratado = nullptr, *edtAdicionalApurada = nullptr;
    QList<ui::DBEdit*> EditsBasesEspeciais;        // the 15, 20 and 25 years' bases
    QList<ui::DBEdit*> EditsAliquotasPrevidencia;  // the principal rate, then the 15, 20 and 25 years' rates
    // The switch: the panel follows it; switched on, an empty base is proposed.
    void chkPossuiContribuicaoClick(QObject* sender);
    // Opens (or closes) the panel: the codes, bases and links are typed or clicked only while on.
    void habilitarPrevidencia(bool habilitado);
    // Both retentions from the server's routine, a released one kept; then the totals.
    void calcularPrevidencia();
    // Principal less subcontractors and processes; additional less processes; their sum.
    void totalizarPrevidencia();
    // The process list of one retention (0 principal, 1 additional); its total goes into `campo`.
    void abrirProcessosPrevidencia(int tipo, const QString& campo, double item, double empresa);
    static QString tipoRetencaoPrevidencia(int tipo);  // "P" or "A"
    void btnTipoImpostoClick(QObject* sender);
    // The tax type must be of entries, of the pension retention and allowed for the category; it brings the rates.
    void edtTipoImpostoExit(QObject* sender);
    void btnTipoServicoClick(QObject* sender);
    void edtTipoServicoExit(QObject* sender);
    void lblPrevProcessoPrincipalClick(QObject* sender);
    void lblPrevProcessoAdicionalClick(QObject* sender);
    // The rates are typed only under a tax type that allows other rates.
    void tbPrevidenciaShow(QObject* sender);
    void chkLiberaRetencaoPrincipalClick(QObject* sender);
    void chkLiberaRetencaoAdicionalClick(QObject* sender);

    // --- Taxation by the situations (U_Nota_Entrada_Detalhe_Item_Situacao.cpp) ---
    ui::DBEdit* DBEdit16 = nullptr;         // ICMS reduction
    ui::DBEdit* DBEdit58 = nullptr;         // ISS base
    ui::DBEdit *DBEdit52 = nullptr, *DBEdit53 = nullptr, *DBEdit54 = nullptr;  // PIS base, PIS and COFINS rates
    ui::DBEdit* edtIcmsDiferido = nullptr;  // deferred ICMS percentage
    ui::DBEdit* DBEdit37 = nullptr;         // internal ICMS rate of the DIFAL
    ui::DBEdit* Edt_DiferencialAliquota = nullptr;
    QGroupBox *gbIcmsStCredito = nullptr, *gbIcmsStRetido = nullptr;
    QList<ui::DBEdit*> EditsIcmsStCredito;  // base, rate, reduction, value
    QList<ui::DBEdit*> EditsIcmsStRetido;   // base, rate, reduction, value withheld before
    ui::SpeedButton* SpeedButton11 = nullptr;     // IPI situation search
    ui::SpeedButton* b_sit_pis_cofins = nullptr;  // PIS/COFINS situation search
    QString sit_trib_pis_cofins_old, sit_trib_pis_cofins_new, sitTribIPIOld, sitTribIPINew;
    // The stock-cost credit boxes as the situations' types say, each box's click run after it is set.
    void atualizaCreditosImpostos(int tipoIcms, int substituicao, int tipoIpi, int tipoPisCofins, int incideCustoMedio);
    // A credit box's field follows it, then the unit cost.
    void CaixaCreditoClick(ui::DBCheckBox* caixa);
    ui::DBCheckBox* cbIcms() const { return CaixasCredito.value(0); }
    ui::DBCheckBox* cbIpi() const { return CaixasCredito.value(1); }
    ui::DBCheckBox* cbPis() const { return CaixasCredito.value(2); }
    ui::DBCheckBox* cbCofins() const { return CaixasCredito.value(3); }
    ui::DBCheckBox* CBICMSST() const { return CaixasCredito.value(4); }
    // False for an import or complementary note (and a note not stored yet): its ICMS base stays.
    bool BuscaBaseICMS();
    // The highlighted ICMS is typed on an open note for a known type other than taxed (1).
    void habilitaIcmsDestacado(int tipo);
    // The DIFAL base and value again once the item has its material, class, nature and situation.
    void verificaCalculoDifal();
    void recalculaDiferencialAliquota();
    QString FormaCalculoDifal();
    // The IPI and PIS/COFINS situations: a changed code lets the typed value
    // go, the code is checked, described and the taxes follow.
    void DBEdit38Enter(QObject* sender);
    void DBEdit38Exit(QObject* sender);
    void SpeedButton11Click(QObject* sender);
    void DBEdit51Enter(QObject* sender);
    void DBEdit51Exit(QObject* sender);
    void b_sit_pis_cofinsClick(QObject* sender);
    void DescreveSituacaoIpi();
    // The books-observation box after the ICMS situation's exit (or the
    // IVA "Rubro"'s): open only while the rate edit is closed; a change to
    // a taxed code ticks it, one away from it lets it go.
    void AjustaObservacaoLivros(bool mudou, QWidget* aliquota);
    // The IVA page's "Rubro" (the ICMS situation under its Paraguayan name).
    ui::DBEdit* DBEditRubro = nullptr;
    ui::SpeedButton* B_Rubro = nullptr;
    void DBEditRubroExit(QObject* sender);
    void B_RubroClick(QObject* sender);
    // The books observation's CST: its description, or an empty code stops the exit.
    void DBEditCSTOBSExit(QObject* sender);
    void b_cst_obsicmsClick(QObject* sender);
    // The PIS/COFINS credit base and type the CFOP allows.
    ui::DBEdit *DBEdit49 = nullptr, *DBEdit50 = nullptr;
    ui::SpeedButton *b_base_credito = nullptr, *b_tipo_credito = nullptr;
    ui::DBText *lblBaseCredito = nullptr, *lblTipoCredito = nullptr;
    void DBEdit49Exit(QObject* sender);
    void DBEdit50Exit(QObject* sender);
    void b_base_creditoClick(QObject* sender);
    void b_tipo_creditoClick(QObject* sender);
    // The credit bases ("BASE") or types ("TIPO") of the row's CFOP; true when one was written into `campo`.
    bool pesquisaCredito(const QString& tipo, const char* campo);
    // The DIFAL's share between the states ("Calcular").
    ui::DBEdit *edtDifalAliquotaDestino = nullptr, *edtDifaValorCombatePobreza = nullptr;
    ui::SpeedButton* btnCalculoDifal = nullptr;
    void calculaDifalPartilha();
    // "Calcular", then an injunction supplier's PIS/COFINS bases follow the new poverty fund.
    void btnCalculoDifalClick(QObject* sender);
    void edtDifaValorCombatePobrezaExit(QObject* sender);
    // "Não Considerar Desconto nos Impostos": every release goes and every tax is worked out again.
    ui::DBCheckBox* cbNaoConsideraDesconto = nullptr;
    void cbNaoConsideraDescontoClick(QObject* sender);
    // The purchase quantity: the stock quantity by the unit's conversion
    // factor, the values, and on a change every release goes; the taxes follow.
    core::Decimal quantidade_Old, quantidade_new;
    void DBEdit13Enter(QObject* sender);
    void DBEdit13Exit(QObject* sender);
    // Each key let go in the unit combo works the quantity out again, as its exit does.
    void DBLookupComboBox1KeyUp(QObject* sender);
    // The highlighted ICMS follows the ICMS value edit whenever its field changes.
    void DBEdit44Change(QObject* sender);
    bool atualizandoDestacado_ = false;
    // Each tax page gives the focus to its first edit.
    void PageControl4Change(QObject* sender);
    void DescreveSituacaoPisCofins();

    // --- Values (U_Nota_Entrada_Detalhe_Item_Valores.cpp) --------------------
    // The average unit cost of MainTable's current row (in edit or insert;
    // the XML forms call it so), over the note's complement chain; the row
    // takes the note's company and totals first.
    void Valor_Unitario(QObject* sender);
    // The same recomputation for an invoice the first-generation XML import
    // (`importacao`) has just written: while MainTable's row is in edit, its
    // unit cost as the current family's item form works it out, from the
    // totals of the earlier list's current invoice. The caller posts the row.
    void AtualizarCustoMedioItemDePara(QObject* importacao);
    // The unit price from a typed goods value; the goods value from quantity,
    // price and discount; the item total from goods, IPI and ICMS ST.
    void Valor_Unitario_Item(QObject* sender);
    void Valor_Total_Item(QObject* sender);
    void Valor_Total(QObject* sender);
    // The cost of the material's item in one note of the chain; `quantidade`
    // takes its stock quantity.
    static core::Decimal CustoItemNota(const std::function<QVariant(const QString&)>& linha, core::Decimal& quantidade);
    // Two decimals, cut (not rounded).
    static core::Decimal TruncaDuasCasas(const core::Decimal& valor);
    core::Decimal Custo_medio_unit_old, Custo_medio_unit_new;

    // The value edits' exits: each recomputes the values that follow from
    // its field and asks the taxes to be recalculated; a changed value first
    // releases the hand-typed tax values. The entries remember the old value.
    void DBEdit3Exit(QObject* sender);  // unit price
    void DBEdit12Exit(QObject* sender); // discount %
    void DBEdit14Exit(QObject* sender); // goods value
    void DBEdit15Exit(QObject* sender); // IPI value
    void DBEdit17Exit(QObject* sender); // discount value
    void DBEdit9Exit(QObject* sender);  // other expenses
    // Which taxes the recalculation after a value exit refreshes: set A after
    // the price, discounts and goods value, set B after the IPI value. A tax
    // whose value the clerk typed (its override box ticked) keeps it.
    struct TAtualizacao {
        bool base = false, valorImposto = false, baseIpi = false, valorIpi = false, basePisCofins = false,
             baseIss = false, valorPis = false, valorCofins = false, valorIss = false;
        bool operator==(const TAtualizacao&) const = default;
    };
    struct TLiberados {
        bool baseIcms = false, icms = false, ipi = false, cofins = false, pis = false, iss = false;
    };
    static TAtualizacao AtualizacaoConjuntoA(bool alterado, const TLiberados& l);
    static TAtualizacao AtualizacaoConjuntoB(bool alterado, const TLiberados& l);
    core::Decimal valor_unitario_old, valor_unitario_new, desconto_Old, desconto_New, valor_total_Old, valor_total_New,
        valor_ipi_Old, valor_ipi_New, valorDescontoOld, valorDescontoNew;

    // --- Tax value edits (U_Nota_Entrada_Detalhe_Item_Edicoes.cpp) ------------
    ui::DBEdit* DBEdit46 = nullptr;       // freight
    ui::DBEdit* DBEdit47 = nullptr;       // IPI base
    ui::DBEdit* DBEdit59 = nullptr;       // ISS rate
    ui::DBEdit* DBEditBaseIVA = nullptr;  // the IVA page's base (the ICMS base)
    // Each edit's value on entry and on exit (0 for none).
    core::Decimal aliq_red_Old, aliq_red_New, base_Old, base_New, valor_icms_old, valor_icms_new, base_ipi_old,
        base_ipi_New, base_pis_cofins_old, base_pis_cofins_new, aliq_pis_old, aliq_pis_new, aliq_cofins_old,
        aliq_cofins_new, base_iss_old, base_iss_new, aliq_iss_old, aliq_iss_new, valor_frete_Old, valor_frete_New,
        aliq_icms_interno_old, aliq_icms_interno_new, qtde_caixas_Old, qtde_caixas_New;
    // Which release boxes are ticked now.
    TLiberados Liberados() const;
    // Lets every release go: the base, then ICMS, IPI, COFINS, PIS and ISS.
    void LiberaTodas();
    void edtIcmsDiferidoExit(QObject* sender);
    void DBEdit45Exit(QObject* sender);               // the rate difference: the unit cost follows
    void DBEditBASEDIFERENCIALExit(QObject* sender);  // the DIFAL base: difference and DIFAL again
    // A withheld ST of format 1 or 2 is the item's ST; the totals follow.
    void DbEdtValorSAproveitamentoICMSSTExit(QObject* sender);
    void DBLCBFormatoICMSSTCloseUp(QObject* sender);
    // The IVA page: a typed base or tax marks the taxation as changed by hand.
    void DBEditBaseIVAExit(QObject* sender);
    void DBEditAliquotaIVAExit(QObject* sender);
    void DBEditImpostoIVAExit(QObject* sender);

    // Show, close, save and new, the lower tab change and the window's place.
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void PageControl1Change(QObject* sender);
    void AjustaForm();
    // Keeps a moved window on the screen (bottom margin 0; the show keeps 30).
    static QRect DentroDaTela(QRect janela, const QRect& tela, int margemInferior);

    // Show state.
    bool executaVerificaSituacao = false;
    bool vCalculaQtdeEstoque = true;
    bool Novo = false;
    bool ClickAdiciona = false;
    int plano_contas_unificado = 0;
    int controle_patrimonial = 0;
    QChar vOperacaoControlePatrimonial;
    core::Decimal ValorUnitarioAntigo, ValorAntigo;
    core::Decimal Qtde_Old;
    QString UNIDADE_MEDIDA_OLD;
    QVariant Cfop_Old, CFOP_new;
    core::Decimal new_total_item, old_total_item;

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void MontaTela();
    void MontaLotes();
    void MontaCiap(QWidget* pagina);
    void LigaCiap();
    void MontaDeclaracaoImportacao(QVBoxLayout* importacao, QWidget* pagina);
    void LigaImportacao();
    void LigaLotes();
    bool voltandoColunaLote_ = false;
    ui::DBCheckBox* caixaItem(QWidget* pai, const char* nome, const char* titulo, const char* campo);
    void LigaTributacao();
    void LiberaDialogos();
    QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe> dialogoCusto_;
    QPointer<TF_NotaEntradaDetalheItemAdicao> dialogoAdicao_;
    // The edit an override box lets the clerk type.
    ui::DBEdit* EditLiberado(const ui::DBCheckBox* caixa) const;
    bool NotaAberta() const; // not cancelled, closed or denied
public:
    void AtualizaBotoesCusto();
    void AtualizaBotoesAdicao();

private:
    // Each location's cost object to as many of the item's assets as it holds, in order.
    void DistribuiObjetosCustoBens(const QVariant& sequencialItem);
    bool LotesEmUso() const;  // the item's material uses lots on an active, non-transfer invoice
    bool mostrando_ = false;
    // The withheld ST's format is chosen only on an open note typed here.
    bool formatoStLivre_ = false;
    void LigaMaterial();
    void LigaNatureza();
    item::TNotaCfop NotaCfop() const;
    void LigaAliquotas();
    void LigaSituacoes();
    // Unticks an override box (its handler runs once either way).
    void LiberaCaixa(ui::DBCheckBox* caixa);
    // The supplier's usual purchase unit of the material on this invoice; null when it cannot be worked out.
    QVariant UnidadeCompra(const QVariant& material) const;
    void AbreUnidades(const QVariant& material);
    // The item's distribution rows, as the distribution tab shows them.
    void AbreDistribuicao();
    // An exit acts only on an edit the clerk may type in.
    static bool digitavel(const ui::DBEdit* e);
    void recalcula(const TAtualizacao& a);
    // One value edit: its field, its old/new pair, the releases a change lets
    // go, which taxes the pass then recomputes (none: no pass), what runs after.
    struct TEdicaoValor {
        ui::DBEdit* edit;
        const char* campo;
        core::Decimal* antigo;
        core::Decimal* novo;
        QList<ui::DBCheckBox*> libera;
        std::function<TAtualizacao(bool mudou, const TLiberados&)> atualizacao;
        std::function<void(bool mudou)> depois;
        bool soDigitavel = false;           // acts only on an edit the clerk may type in
        std::function<void()> antesDoNovo;  // runs before the new value is taken
    };
    std::vector<TEdicaoValor> edicoes_;
    void LigaEdicoes();
    void LigaPrevidencia();
    bool previdenciaLigada_ = false;
    // The rate edits follow the tax type's PERMITIR_ALIQUOTAS_DIVERSAS.
    void liberaAliquotasPrevidencia(bool livres);
    void SaiEdicaoValor(const TEdicaoValor& e);
    TF_Nota_Entrada_Detalhe* detalhe_;
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item> F_Nota_Entrada_Detalhe_Item;

} // namespace zelta
