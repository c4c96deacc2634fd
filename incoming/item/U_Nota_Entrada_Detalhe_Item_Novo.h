#pragma once
#include "incoming/item/BemDoItem.h"
#include "frame/C_DetailGrid2.h"
#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QPointer>
#include <memory>

namespace zelta {

class NotaDoItemEntrada;
class TF_Nota_Entrada_Detalhe_Item_RegrasImposto;
class TF_NotaEntradaDetalheItemAdicao_Novo;
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

// "Detalhes Item Entrada": the record editor of one item of an incoming
// invoice. It owns no row: its MainTable is the detail window's
// Q_Item_Entrada and its controls are bound to that window's item data
// source, so both windows see one current item. The note is the list's
// current row. What the clerk may change follows the note: a closed or
// analysed note opens the item read-only, an imported one leaves only the
// unit, boxes and IPI value editable, a category that moves no stock forces
// the quantities and prices to 0.
class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(NotaDoItemEntrada* detalhe);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    // Code panel.
    QFrame* pnCodigo = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;            // CODIGO_MATERIAL
    ui::SpeedButton* b_fornecedor = nullptr;  // material search
    ui::DBText* lblNomeMaterial = nullptr;
    QLineEdit* Edit1 = nullptr;               // supplier's code of the material
    ui::DBEdit* DBEdit11 = nullptr;           // CODIGO_ALMOXARIFADO
    ui::SpeedButton* b_almoxarifado = nullptr;
    ui::DBText* lblNomeAlmoxarifado = nullptr;
    ui::DBText* lblUnidade = nullptr;
    ui::DBCheckBox* cbAplicacaoDireta = nullptr;  // APLICACAO_DIRETA
    ui::DBMemo* DBMemo1 = nullptr;                // DETALHES: what a service was
    // The storage remittance an item returns goods from (shown when the category asks for it).
    QLabel* lblNotaRemessa = nullptr;
    ui::DBEdit* edtNotaRemessa = nullptr;         // NOTA_REMESSA, with SEQUENCIAL_NOTA_SAIDA
    ui::SpeedButton* b_nota_remessa = nullptr;
    // The outgoing notes of storage remittances to the supplier with an item of the material.
    void b_nota_remessaClick(QObject* sender);
    // The typed remittance's note id; one that does not qualify is refused.
    void edtNotaRemessaExit(QObject* sender);
    // The internal ICMS rate: only a change works the difference and the DIFAL out again.
    core::Decimal aliq_icms_interno_old, aliq_icms_interno_new;
    void edtAliquotaICMSInternoEnter(QObject* sender);
    void edtAliquotaICMSInternoExit(QObject* sender);
    // Moving to a tax page puts the cursor on its first code (the IVA page keeps it).
    void pcTributacaoChange(QObject* sender);
    // Values panel.
    QFrame* pnValores = nullptr;
    ui::DBEdit* DBEdit13 = nullptr;           // QUANTIDADE_CONVERSAO
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // CODIGO_UNIDADE_MEDIDA: the purchase unit, of Q_Unidade
    // The purchase quantity as it was on entering it, and as it is on leaving it or
    // the unit; the stock quantity the same; the last stock quantity worked out.
    core::Decimal quantidade_Old, quantidade_new, qtd_compra_old, qtd_compra_new, qtd_estoque_old, qtd_estoque_new, Qtde_Conv;
    // On a note that asks for occurrence reports, a linked report locks the purchase
    // quantity, the unit price and the goods value (with a warning); otherwise they open.
    void verificaBoletimNotaEntrada();
    // Entering the purchase quantity: the report lock, then what it and the stock quantity were.
    void DBEdit13Enter(QObject* sender);
    // Leaving the purchase quantity or choosing the unit: the stock quantity by the
    // unit's purchase factor (unless typed), the values, the tax releases withdrawn
    // when the quantity changed, and the taxes worked out again.
    void DBEdit13Exit(QObject* sender);
    // The purchase units of the item's material (its conversion units), for the combo.
    void AbreUnidades();
    // Whether an approved item of a purchase order delivered on the note has the material.
    bool ExisteOrdemCompraMaterial(double codigo_material, double sequencial_nota_entrada);
    // Direct application and the material: never for a product (the box is
    // unticked, with an error and an abort); a material bought without order
    // takes the material's own setting, fixed when it is on.
    void VerificaAplicacaoDireta();
    // The box "Aplicação Direta": held while the item has distributions; shows the
    // distribution page and the details memo, or hides them and has the item's
    // distributions deleted when the item is saved.
    void cbTipoAplicacaoClick(QObject* sender);
    // The item's warehouse against the reception's for the note's items: true,
    // or the divergence's error and an abort.
    bool ValidaNotaAlmoxarifado();
    ui::DBEdit* edtQuantidadeEstoque = nullptr;
    ui::DBEdit* edtValorUnitarioItem = nullptr;
    ui::DBEdit* edtPercentualDesconto = nullptr;
    ui::DBEdit* edtValorDesconto = nullptr;
    ui::DBEdit* edtValorMercadoria = nullptr;
    ui::DBEdit* edtValorIPI = nullptr;
    ui::DBEdit* edtValorICMSST = nullptr;
    ui::DBEdit* edtValorFrete = nullptr;
    ui::DBEdit* edtValorTotal = nullptr;
    ui::DBEdit* edtCustoMedio = nullptr;      // VALOR_UNITARIO
    QLabel* lblQuantidadeCaixa = nullptr;
    ui::DBEdit* edtQuantidadeCaixa = nullptr; // QUANTIDADE_CAIXA: shown for categories that count boxes
    // Stock credits: the taxes taken off the unit cost.
    ui::DBCheckBox* cbIcms = nullptr;
    ui::DBCheckBox* cbIpi = nullptr;
    ui::DBCheckBox* cbPis = nullptr;
    ui::DBCheckBox* cbCofins = nullptr;
    ui::DBCheckBox* CBICMSST = nullptr;
    ui::DBCheckBox* cbxDifAliquota = nullptr;
    // Taxes.
    QGroupBox* GroupBox1 = nullptr;
    ui::PageControl* pcTributacao = nullptr;
    ui::TabSheet *tsICMS = nullptr, *tsICMSST = nullptr, *tsIPI = nullptr, *tsPISCOFINS = nullptr, *tsISS = nullptr,
                 *tsIVA = nullptr, *tsDIFAL = nullptr, *tsPrevidencia = nullptr;
    ui::DBEdit* edtCFOP = nullptr;
    ui::SpeedButton* b_cfop = nullptr;
    ui::DBEdit* edtSituacaoICMS = nullptr;
    ui::SpeedButton* b_STributaria = nullptr;
    ui::DBEdit* edtAliquotaICMS = nullptr;
    ui::DBEdit* edtReducaoICMS = nullptr;
    ui::DBEdit* DBEdit44 = nullptr; // VALOR_ICMS_NFE
    ui::DBEdit* edtSituacaoIPI = nullptr;
    ui::SpeedButton* SpeedButton11 = nullptr;
    ui::DBEdit* edtAliquotaIPI = nullptr;
    ui::DBEdit* edtSituacaoPIS = nullptr;
    ui::SpeedButton* b_sit_pis_cofins = nullptr;
    ui::SpeedButton* btnVisualizaRegrasImpostos = nullptr;
    // Added to the tax pages from one table (U_Nota_Entrada_Detalhe_Item_Tributacao.cpp):
    // descriptions, the IPI and PIS/COFINS values and rates, and the PIS/COFINS credit.
    QLabel *lblDescricaoCfop = nullptr, *lblDescricaoSituacaoICMS = nullptr, *lblDescricaoSituacaoIPI = nullptr,
           *lblDescricaoSituacaoPIS = nullptr, *lblDescricaoBaseCredito = nullptr, *lblDescricaoTipoCredito = nullptr;
    ui::DBEdit* DBEdit48 = nullptr; // VALOR_IPI_NFE
    ui::DBEdit* DBEdit49 = nullptr; // CODIGO_BASE_CREDITO
    ui::SpeedButton* b_base_credito = nullptr;
    ui::DBEdit* DBEdit50 = nullptr; // CODIGO_TIPO_CREDITO
    ui::SpeedButton* b_tipo_credito = nullptr;
    ui::DBEdit *DBEdit53 = nullptr, *DBEdit54 = nullptr; // ALIQUOTA_PERCENTUAL_PIS, _COFINS
    ui::DBEdit *DBEdit56 = nullptr, *DBEdit57 = nullptr; // VALOR_PIS_NFE, VALOR_COFINS_NFE
    // Which bases and values a recomputation of the item's taxes may rewrite.
    struct TAtualizaImpostos {
        bool base = false, valorImposto = false, baseIpi = false, valorIpi = false, basePisCofins = false,
             baseIss = false, valorPis = false, valorCofins = false, valorIss = false, valorDesoneracao = false;
    };
    // The item's tax bases and values from its three situations and its
    // values, and which tax edits are open. Nothing on a closed note nor
    // before the window has set itself up.
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                           const QString& situacao_pis_cofins, const TAtualizaImpostos& atualiza);
    // Whether the note's category recomputes a typed ICMS base: not for imports nor complements.
    bool BuscaBaseICMS() const;
    core::Decimal aliq_New; // the ICMS rate the clerk typed last
    int V_Diferimento = 0, V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    // Bases typed on the tax pages, the ISS and the boxes that release a value for typing.
    ui::DBEdit *DBEdit43 = nullptr, *DBEdit47 = nullptr, *DBEdit52 = nullptr, *Edt_BaseCalculoCofins = nullptr;
    ui::DBEdit *DBEdit58 = nullptr, *DBEdit59 = nullptr, *DBEdit60 = nullptr; // ISS base, rate, value
    ui::DBCheckBox *chkLiberadaBaseICMS = nullptr, *chkLiberadoICMS = nullptr, *chkLiberadoIPI = nullptr,
                   *chkLiberadoPIS = nullptr, *chkLiberadoCOFINS = nullptr, *chkLiberadoISS = nullptr;
    ui::DBCheckBox* cbNaoConsideraDesconto = nullptr; // NAO_CONSIDERA_DESCONTO
    // The values the tax edits had when entered, by edit.
    QHash<QObject*, core::Decimal> valorAoEntrar_;
    // The release boxes' one handler, by the box's field.
    void chkLiberadoICMSClick(QObject* sender);
    void cbNaoConsideraDescontoClick();
    // Unticks a release (its handler runs either way).
    void LimpaLiberacao(ui::DBCheckBox* caixa);
    // Import intermediary: the transport way (with the merchant-marine surcharge at sea), how the import
    // is made, and the intermediary of an import on someone's account or order.
    ui::TabSheet* tsIntermediador = nullptr;
    ui::DBRadioGroup *rgViaTransporteIntermediador = nullptr, *rgTipoIntermediador = nullptr;
    ui::DBEdit* DBEValorAdicionalRenovacao = nullptr; // IMPORT_VALOR_ADICIONAL_RENOV
    QLabel* lblValorAdicionalRenovacao = nullptr;
    ui::DBEdit* DBIntermediador = nullptr; // IMPORT_ID_ENTIDADE_INTER
    ui::SpeedButton* b_Intermediador = nullptr;
    QLabel *lblIntermediador = nullptr, *DBTxtIntermediador = nullptr;
    void rgViaTransporteIntermediadorClick();
    void rgTipoIntermediadorClick();
    void b_IntermediadorClick(QObject* sender);
    // The intermediary entity by its id; an unknown id is cleared without a message.
    void DBIntermediadorExit(QObject* sender);
    // The ICMS of the supplier's NF-e, the IVA base and value, and what the fiscal books print.
    ui::DBEdit* Edt_ValorIcmsDestacadoNfe = nullptr; // VALOR_ICMS_DESTACADO_NFE
    ui::DBEdit *DBEditBaseIVA = nullptr, *DBEditImpostoIVA = nullptr;
    ui::DBCheckBox* dbCheckImprimeObsLivros = nullptr; // IMPRIME_OBS_LIVROS
    ui::DBEdit *DBEditCSTOBS = nullptr, *DBEditObsBase = nullptr, *DBEditObsValor = nullptr, *DBEditObsAliq = nullptr,
               *DBEditObsAliqRed = nullptr;
    ui::SpeedButton* b_cst_obsicms = nullptr;
    QLabel* DBText20ObsCst = nullptr;
    // A retained ST of format 1 or 2 is the item's ST; the totals follow.
    void DbEdtValorSAproveitamentoICMSSTExit(QObject* sender);
    void DBLCBFormatoICMSSTCloseUp();
    // The highlighted ICMS is typed only for an ICMS that is not taxed, on an open note.
    void HabilitaIcmsDestacado(int tipoTributacao);
    void Edt_ValorIcmsDestacadoNfeExit(QObject* sender);
    // IVA: the rubro, its base, rate and value; a typed base or value marks the taxation as changed by hand.
    void DBEditRubroExit(QObject* sender);
    void DBEditBaseIVAExit(QObject* sender);
    void DBEditAliquotaIVAExit(QObject* sender);
    void DBEditImpostoIVAExit(QObject* sender);
    // The books' observation fields open with their box; closing them empties them.
    void HabilitaObservacaoLivros(bool sim);
    void dbCheckImprimeObsLivrosClick();
    void DBEditCSTOBSExit(QObject* sender);
    void b_cst_obsicmsClick(QObject* sender);
    // ICMS relief: its rate, the relieved value and the box that lets the clerk type it.
    ui::DBEdit* Edt_AliquotaDesoneracao = nullptr;         // ALIQUOTA_DESONERACAO
    ui::DBEdit* Edt_ValorDesoneracao = nullptr;            // VALOR_DESONERACAO
    ui::DBCheckBox* chkLiberadaValorDesoneracao = nullptr; // LIBERA_VALOR_DESONERACAO
    core::Decimal aliq_Desoneracao_Old, aliq_Desoneracao_New;
    // Leaving the relief rate: a rate below 100 %, the ICMS of a special
    // regime reduced by it, and the relief worked out again when it changed.
    void Edt_AliquotaDesoneracaoExit(QObject* sender);
    // The relief columns by the billing method, situation and benefits.
    void CalcularDesoneracaoIcms();
    // Which relief fields are open, by the bulletin category, the benefit and the special regime.
    void HabilitaCamposDesoneracao();

    // CFOP and situations. Each code is remembered when its edit is entered,
    // so leaving it knows whether it changed.
    double Cfop_Old = 0, CFOP_new = 0;
    QString sit_trib_Old, sit_trib_New, sitTribIPIOld, sitTribIPINew, sit_trib_pis_cofins_old, sit_trib_pis_cofins_new;
    int V_CodigoTipoTributacao = 0;
    bool vHabilitaCheck = false;
    bool V_CteDifal = false; // an item taken from a CT-e with DIFAL
    // A CT-e (model 57) whose carriage owes the rate difference, as the server decides.
    bool CalculaDifalCTe() const;
    // Leaving the CFOP: an entry CFOP of the note's kind, with the PIS/COFINS
    // credit defaults it has configured; the DIFAL page follows it in any case.
    void DBEdit18Exit(QObject* sender);
    void HabilitaAbaDifal();
    // The descriptions of the codes as the item has them, and the DIFAL page.
    void DescreveTributacao();
    // The credit base and type the CFOP allows.
    void DBEdit49Exit(QObject* sender);
    void DBEdit50Exit(QObject* sender);
    // Leaving a situation: checked, described, its rates opened or closed,
    // and the values worked out again.
    void DBEdit20Exit(QObject* sender);
    void DBEdit38Exit(QObject* sender);
    void DBEdit51Exit(QObject* sender);
    // The searches of the tax pages: the chosen code goes through its edit's exit.
    void b_cfopClick(QObject* sender);
    void b_base_creditoClick(QObject* sender);
    void b_tipo_creditoClick(QObject* sender);
    void b_STributariaClick(QObject* sender);
    void SpeedButton11Click(QObject* sender);
    void b_sit_pis_cofinsClick(QObject* sender);
    // ICMS ST page: the substitution paid on entry, or the format and values
    // of an ST retained before.
    ui::DBEdit* edtBaseICMSST = nullptr;
    ui::DBEdit* edtAliquotaICMSST = nullptr;
    ui::DBEdit* edtReducaoICMSST = nullptr;
    ui::DBEdit* edtValorICMSSTPagina = nullptr;
    ui::DBComboBox* cbFormatoICMSSTRetido = nullptr;
    ui::DBEdit* edtBaseICMSSTRetido = nullptr;
    ui::DBEdit* edtAliquotaICMSSTRetido = nullptr;
    ui::DBEdit* edtReducaoICMSSTRetido = nullptr;
    ui::DBEdit* edtValorICMSSTRetido = nullptr;
    // DIFAL page: both rates, their difference, the base (typed once released) and the value.
    ui::DBEdit* edtAliquotaEstadoOrigem = nullptr;    // ALIQUOTA_ESTADO_ORIGEM
    ui::DBEdit* edtAliquotaICMSInterno = nullptr;     // ALIQUOTA_ICMS_INTERNO
    ui::DBEdit* edtDiferencialAliquota = nullptr;     // DIFERENCIAL_ALIQUOTA
    ui::DBEdit* DBEditBASEDIFERENCIAL = nullptr;      // BASE_DIFERENCIAL_ALIQUOTA
    ui::DBCheckBox* CKLIBERABASEDIF = nullptr;        // LIBERA_BASE_DIF_ALIQUOTA
    ui::DBEdit* edtValorDiferencial = nullptr;        // VALOR_DIFERENCIAL_ALIQUOTA
    // The destination state's statement of the difference (DIFAL_ columns).
    ui::DBEdit *edtDifalBaseDestino = nullptr, *edtDifalAliquotaDestino = nullptr, *edtDifalPercentualPartilha = nullptr,
               *edtDifalReducaoDestino = nullptr, *edtDifalAliquotaInterestadual = nullptr, *edtDifalValorInicio = nullptr,
               *edtDifalValorDestino = nullptr, *edtDifalPercentualPobreza = nullptr, *edtDifaValorCombatePobreza = nullptr;
    ui::SpeedButton* btnCalculoDifal = nullptr;   // "Calcular"
    // Social-security retention page.
    ui::DBCheckBox* cbPossuiRetencao = nullptr;   // PREV_POSSUI_CONTRIBUICAO
    ui::DBEdit* edtTipoImposto = nullptr;         // CODIGO_TIPO_IMPOSTO
    ui::DBEdit* edtTipoServico = nullptr;         // CODIGO_TIPO_SERVICO
    ui::DBEdit* edtIcmsDiferido = nullptr;        // ICMS_DIFERIDO, on the ICMS page
    ui::SpeedButton *btnTipoImposto = nullptr, *btnTipoServico = nullptr;
    QLabel *lblDescricaoTipoImposto = nullptr, *lblDescricaoTipoServico = nullptr;
    ui::PageControl* pcPrevidencia = nullptr;
    ui::TabSheet *tsPrevPrincipal = nullptr, *tsPrevAdicional = nullptr;
    ui::DBEdit *edtPrevBaseCalculo = nullptr, *edtPrincipalAliq = nullptr, *edtPrincipalRetApurada = nullptr,
               *edtPrevRetSubcontratado = nullptr, *edtPrevProcessoPrincipal = nullptr, *edtPrevTotalPrincipal = nullptr;
    ui::DBEdit *edtPrevBase15 = nullptr, *edtPrevBase20 = nullptr, *edtPrevBase25 = nullptr, *edtPrevAliq15 = nullptr,
               *edtPrevAliq20 = nullptr, *edtPrevAliq25 = nullptr, *edtAdicionalApurada = nullptr,
               *edtPrevProcessoAdicional = nullptr, *edtPrevTotalAdicional = nullptr, *edtPrevTotalGeral = nullptr;
    ui::DBCheckBox *chkLiberaRetencaoPrincipal = nullptr, *chkLiberaRetencaoAdicional = nullptr;
    ui::SpeedButton *lblPrevProcessoPrincipal = nullptr, *lblPrevProcessoAdicional = nullptr; // "Detalhes"
    // The contribution switch: the page opens or locks, a base defaults to the goods and expenses.
    void chkPossuiContribuicaoClick();
    void HabilitarCamposPrevidencia(bool habilita);
    // Tax types of pension retention allowed for the note's category; the type's rates follow.
    void btnTipoImpostoClick(QObject* sender);
    void edtTipoImpostoExit(QObject* sender);
    void btnTipoServicoClick(QObject* sender);
    void edtTipoServicoExit(QObject* sender);
    // The server's retentions, unless released, then the totals.
    void CalcularRetencaoPrevidencia();
    void TotalizarRetencaoPrevidencia();
    // The rate edits are typed only for a tax type that allows different rates.
    void tbPrevidenciaShow(QObject* sender);
    // The process lines of a retention kind (0 principal, 1 additional); their total goes into `total`.
    void AbrirProcessosRetencao(int tipo, core::Decimal* total, const QVariant& empresa, const QVariant& item);
    // What processes keep back of each retention (from the item's process lines) and the
    // totals withheld: worked out, shown, not stored on the item.
    core::Decimal prevProcessoPrincipal_, prevProcessoAdicional_, prevTotalPrincipal_, prevTotalAdicional_, prevTotalGeral_;
    static QString SiglaTipoRetencao(int tipo);
    void lblPrevProcessoPrincipalClick(QObject* sender);
    void lblPrevProcessoAdicionalClick(QObject* sender);
    // The supplier's injunction that keeps ICMS out of the PIS/COFINS base (0 when none).
    int BuscaLiminarExcluirIcmsBasePis(const QVariant& codigoFornecedor) const;
    // Leaving the deferred ICMS: the item's taxes again.
    void edtIcmsDiferidoExit(QObject* sender);
    // Writes the retention columns in the item's save (the detail window's item
    // statement does not carry them).
    void GravaPrevidencia();
    // The page as the item stands when the window shows.
    void MostraPrevidencia();
    // IVA page (company country 5860): the material's IVA parameters.
    ui::DBEdit* edtRubro = nullptr;               // CODIGO_SITUACAO_TRIBUTARIA
    ui::DBEdit* edtInciso = nullptr;              // IVA_INCISO
    ui::DBEdit* edtCasilla = nullptr;             // IVA_CAIXA
    ui::DBEdit* edtAliquotaIVA = nullptr;         // ICMS
    // Lower pages.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheet2 = nullptr, *TabLoteValidade = nullptr, *TabSheet1 = nullptr, *TS_Importacao = nullptr;
    // Financial distribution ("Distribuição Financeira"): the item's shares over
    // commitments, cost objects and assets, what is distributed and what remains.
    db::Query Q_Objeto_Custo_Empenho;
    db::UpdateSQL UPD_Objeto_Custo_Empenho;
    db::DataSource DS_Objeto_Custo_Empenho;
    db::Query Q_Total_Custo;
    db::DataSource DS_Total_Custo;
    ui::DataGrid* grdObjetoCusto = nullptr;
    ui::DBText *lblValorDistribuido = nullptr, *lblADistribuir = nullptr;
    ui::SpeedButton *b_add_obj_custo_empenho = nullptr, *b_modify_obj_custo_empenho = nullptr,
                    *b_exc_obj_custo_empenho = nullptr;
    ui::PopupMenu* menuObjetoCusto = nullptr;
    // Reads the item's shares and the totals of its material on the note.
    void AbreObjetosCusto();
    // Reads the totals alone.
    void AbreTotalCusto();
    // The share editor, made with the window (without owner) and released with it.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo> F_ObjetoCusto;
    // "Adiciona": the warehouse, the item saved, the balance and the reception's
    // warehouse checked, then a new share in the editor.
    void b_add_obj_custo_empenhoClick(QObject* sender);
    // "Modifica": the item saved, then the current share in the editor.
    void b_modify_obj_custo_empenhoClick(QObject* sender);
    // Deletes the current share after the question; with no share left the material may change again.
    void b_exc_obj_custo_empenhoClick(QObject* sender);
    // A new share: its key, the remainder as its value, the item's keys.
    void Q_Objeto_Custo_EmpenhoAfterInsert();
    // The share's rules: balance (to the cent, with IPI and ST), asset, unified
    // chart, fuel and industrial orders. Each refusal tells and aborts the post.
    void Q_Objeto_Custo_EmpenhoBeforePost();
    // A deleted share frees the trip expense it was imported from.
    void Q_Objeto_Custo_EmpenhoBeforeDelete();
    // Saves the item before a share, an import, a table or a retention process
    // is written, so they hang on a stored item: the detail window's item checks,
    // then Grava; the item is back in edit in every case. A failing check propagates.
    void SalvaItemPrimeiro(bool editaAntes);
    // The trip expenses the current share was imported from (empty for a typed share).
    db::Query Q_Viagem_Despesa;
    void AbreViagemDespesa();
    // The first maintenance order of the purchase requests of the orders delivered
    // on the note equal to `os` (any when 0); null when none.
    QVariant OrdemServicoIndustrialDaNota(const QVariant& os) const;
    // ZELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA of the note.
    int NotaReferenciada() const;
    // Allocation table ("Tabela"): its id typed or searched, its description, and
    // the button that has the server split the item over the table's lines.
    QLineEdit* Edit2 = nullptr;
    QLabel* Label29 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    void SpeedButton1Click(QObject* sender);
    void Edit2Exit(QObject* sender);
    // Saves the item; with a table, asks, has the server write the shares and shows them.
    void SpeedButton2Click(QObject* sender);
    // Saves the item and has the server refresh its distribution.
    void AtualizarDistribuicaoFinanceira();
    // "Despesa": the carrier's trip expenses as shares.
    ui::SpeedButton* btnDespesa = nullptr;
    void btnDespesaClick(QObject* sender);
    // The material and its supplier-code search stay closed while the item has shares.
    void HabilitaMaterialPorObjetosCusto();
    // The fuel columns for a fuel material of a category that names equipment;
    // the service-order columns when the category asks for orders.
    void TabSheet2Show(QObject* sender);
    // Whether the item's material is of the note company's fuel group and family.
    bool MaterialFamiliaCombustivel() const;
    // Lots of the item: the stored lots and their total in the stock unit.
    db::Query Q_LoteValidade;
    db::UpdateSQL Upd_LoteValidade;
    db::DataSource DS_LoteValidade;
    ui::DataGrid* DBGridLote = nullptr;
    QLabel* lblTotalLote = nullptr;
    ui::SpeedButton* b_adiciona_lote = nullptr;
    ui::SpeedButton* b_modifica_lote = nullptr;
    ui::SpeedButton* b_exclui_lote = nullptr;

    // Import page ("Importação", for import categories): the item's import
    // declaration, its clearance and exporter, its values and its additions.
    ui::PageControl* pcImportacao = nullptr;
    ui::TabSheet *tsDeclaracaoImportacao = nullptr, *tsValoresImportacao = nullptr;
    ui::DBRadioGroup* rgTipoDI = nullptr;               // TIPO_DI
    ui::DBEdit* edtNumeroDI = nullptr;                  // NUMERO_DI
    ui::DBEdit* edtNumeroAcDrawback = nullptr;          // NUMERO_ACDRAW
    ui::DBDateEdit* edtDataRegistroDI = nullptr;        // DATA_REGISTRO_DI
    ui::DBEdit* edtUFDesembaraco = nullptr;             // UF_DESEMBARACO
    ui::SpeedButton* b_uf_desembaraco = nullptr;
    ui::DBText* lblUFDesembaraco = nullptr;             // UF_DESEMBARACO_DESCRICAO
    ui::DBEdit* edtLocalDesembaraco = nullptr;          // LOCAL_DESEMBARACO
    ui::DBDateEdit* edtDataDesembaraco = nullptr;       // DATA_DESEMBARACO
    ui::DBEdit* edtExportador = nullptr;                // CODIGO_FORNECEDOR_EXPORTADOR
    ui::SpeedButton* b_exportador = nullptr;
    ui::DBText* lblExportador = nullptr;                // RAZAO_FORNECEDOR_EXPORTADOR
    ui::DBEdit *edtBaseImportacao = nullptr, *edtDespesasAduaneiras = nullptr, *edtImpostoImportacao = nullptr,
               *edtIOF = nullptr;
    // The declaration's additions (cached; the addition dialog saves each row).
    db::Query Q_Adicao;
    db::UpdateSQL Upd_Adicao;
    db::DataSource DS_Adicao;
    ui::DataGrid* DBGridAdicao = nullptr;
    ui::SpeedButton *b_adiciona_adicao = nullptr, *b_modifica_adicao = nullptr, *b_exclui_adicao = nullptr;
    ui::PopupMenu* menuAdicao = nullptr;
    // The addition dialog, made with the window (without owner) and released with it.
    std::unique_ptr<TF_NotaEntradaDetalheItemAdicao_Novo> F_Adicao;
    // The states but "EX"; the chosen one goes through the edit's exit.
    void b_uf_desembaracoClick(QObject* sender);
    // The state's name (empty for an unknown state or "EX").
    void edtUFDesembaracoExit(QObject* sender);
    // The active suppliers; the chosen code goes through the edit's exit.
    void b_exportadorClick(QObject* sender);
    // An active supplier's name and entity; any other code clears both, without a message.
    void edtExportadorExit(QObject* sender);
    // "Adiciona": an item being edited is saved first (and edited again), then a new addition.
    void b_adiciona_adicaoClick(QObject* sender);
    void b_modifica_adicaoClick(QObject* sender);
    void b_exclui_adicaoClick(QObject* sender);
    // An addition needs its number and an active manufacturer: warnings, focus on the dialog, abort.
    void Q_AdicaoBeforePost();
    // Reads the current item's additions.
    void AbreAdicoes();
    // Shows the import page and the page of `campo` and focuses its editor, when it can take it.
    void MostraCampoImportacao(const QString& campo);
    // The import page's editors and addition buttons open, or all read-only on a closed note.
    void HabilitaImportacao(bool aberta);

    // Asset page ("Patrimônio"): the assets an item creates (operations "A"
    // and "T" of the category) or the one it refers to ("R"), their
    // depreciation, where they stand by cost object, and the CIAP credit.
    ui::PageControl* pcBem = nullptr;
    ui::TabSheet *tsSeriePlaca = nullptr, *tsDepreciacao = nullptr, *tsLocalizacao = nullptr, *tsCIAP = nullptr,
                 *tsComplemento = nullptr, *TabSheet7 = nullptr;
    ui::PageControl* pcLocalizacao = nullptr;
    ui::TabSheet *TabSheet9 = nullptr, *tsGeral = nullptr;
    ui::DBEdit* edtCodigoBemInicial = nullptr;   // CODIGO_BEM_INICIAL
    ui::DBEdit* edtCodigoBem = nullptr;          // CODIGO_BEM (operation "R")
    ui::DBEdit* edtDescricaoBem = nullptr;       // DESCRICAO_BEM
    QFrame* pnCategoriaBem = nullptr;
    ui::DBEdit* edtCategoriaBem = nullptr;       // ID_CATEGORIA_BEM
    ui::DBText* lblDescCategoria = nullptr;
    ui::DBEdit* edtMarcaBem = nullptr;           // CODIGO_MARCA_BEM
    ui::DBText* lblDescMarca = nullptr;
    ui::DBEdit* edtModeloBem = nullptr;          // CODIGO_MODELO_BEM
    ui::DBText* lblDescModelo = nullptr;
    QFrame* pnBaseDepreciacao = nullptr;
    ui::DBEdit* edtBaseDepreciacao = nullptr;    // VALOR_BASE_DEPRECIACAO_BEM
    ui::DBEdit* edtVidaUtil = nullptr;           // VIDA_UTIL_BEM
    ui::DBEdit* edtTaxaDepreciacao = nullptr;    // TAXA_DEPRECIACAO_BEM
    ui::DBEdit* edtDepreciacaoAcumulada = nullptr;
    QLabel* lblDepreciacaoAcumulada = nullptr;
    QFrame* pnObjetoCustoBem = nullptr;
    ui::DBEdit* edtObjetoCustoBem = nullptr;     // CODIGO_OBJETO_CUSTO_BEM
    ui::DBText* lblDescObjetoCusto = nullptr;
    ui::DBEdit* edtLocalBem = nullptr;           // ID_LOCAL_BEM
    ui::DBText* lblDescLocal = nullptr;
    ui::DBEdit* edtResponsavelBem = nullptr;     // RESPONSAVEL_BEM
    ui::DBMemo* memoObservacaoLocal = nullptr;   // OBSERVACAO_LOCAL_BEM
    ui::DBMemo* memoComplementoBem = nullptr;    // COMPLEMENTO_BEM
    ui::DBEdit* edtCodigoAgregado = nullptr;     // CODIGO_AGREGADO
    ui::DBText* lblDescAgregado = nullptr;
    // The searches of the asset page, one beside each code (F3 in the code clicks it).
    ui::SpeedButton *btnCodigoBem = nullptr, *btnCategoriaBem = nullptr, *btnMarcaBem = nullptr,
                    *btnModeloBem = nullptr, *btnObjetoCustoBem = nullptr, *btnLocalBem = nullptr,
                    *btnResponsavelBem = nullptr, *btnCodigoAgregado = nullptr;
    // Registry rows: serial number and plate per unit.
    db::Query Q_SeriePlaca;
    db::UpdateSQL Upd_SeriePlaca;
    db::DataSource DS_SeriePlaca;
    ui::DataGrid* DBGridSeriePlaca = nullptr;
    // Where the item's assets stand, by cost object.
    db::Query Q_Localizacao_Bem;
    db::UpdateSQL Upd_Localizacao_Bem;
    db::DataSource DS_Localizacao_Bem;
    ui::DataGrid* DBGridLocalizacao = nullptr;
    ui::SpeedButton* b_adiciona_localizacao = nullptr;
    ui::SpeedButton* b_exclui_localizacao = nullptr;
    // CIAP: the unit ICMS credit taken in monthly instalments.
    ui::DBCheckBox* cbGerarCiap = nullptr;       // GERAR_CIAP_BEM
    ui::DBEdit* edtValorBaseCiap = nullptr;      // VALOR_BASE_CIAP_BEM
    ui::DBComboBox* cbNumeroParcelaCiap = nullptr;  // NUMERO_PARCELA_CIAP_BEM: empty, 1 to 48
    QLineEdit* edtValorParcela = nullptr;
    ui::DBEdit* edtValorOriginalCiap = nullptr;  // VALOR_ORIGINAL_CIAP_BEM
    ui::SpeedButton* b_gerar_parcelas = nullptr;
    QLabel *lblValorBaseCiap = nullptr, *lblNumeroParcelaCiap = nullptr, *lblValorParcela = nullptr, *lblValorOriginalCiap = nullptr;
    db::Query Q_CiapBem;
    db::UpdateSQL Upd_CiapBem;
    db::DataSource DS_CiapBem;
    ui::DataGrid* DBGridCiap = nullptr;

    int controle_patrimonial = 0;
    QString vOperacaoControlePatrimonial;   // "A", "T", "R" or empty
    bool validaBaseCiap = false;
    core::Decimal valorBaseCiapOld, valorBaseCiapNew;
    core::Decimal qtde_objeto;
    QString codBemOld, codBemNew;

    // The page by the category's asset control and operation.
    void ConfiguraPatrimonio();
    // Whether the category controls assets with an operation that creates them.
    bool CriaBens() const;
    void CategoriaBemExit(QObject* sender);
    void TaxaDepreciacaoExit(QObject* sender);
    void CodigoBemExit(QObject* sender);
    void CodigoBemInicialEnter(QObject* sender);
    void CodigoBemInicialExit(QObject* sender);
    void AgregadoExit(QObject* sender);
    // A search of the asset page (`sender` is its button): the edit takes the
    // focus, the word search lists the rows, and a chosen one goes into the
    // edit's field and through the edit's exit, as a typed code does.
    void PesquisaBemClick(QObject* sender);
    // F3 in the cost-object column of the location rows: the active cost objects.
    void PesquisaObjetoCustoLocalizacao();
    // Each search button is open while its edit is, and never on a closed or analysed note.
    void HabilitaPesquisasBem();
    // The asset referred to is chosen once: its code and search stay open only while it is empty.
    void HabilitaCodigoBem();
    // Depreciation base: the unit cost less the CIAP unit credit, unless a
    // base is there and nothing it comes from has changed.
    void Base_Depreciacao_Bem();
    // ID_BEM of the asset with `codigo` in `empresa`, 0 when none.
    double BuscaIdBem(const QVariant& codigo, const QVariant& empresa) const;
    // Writes the item row at once (the detail window's item checks first);
    // refused while the CIAP unit credit is not below the unit price.
    void GravarItemPatrimonio();
    // Saving a new item of an asset-creating category: registry rows, and the
    // assets again under the next free code when the initial one was taken.
    bool GerarBem();
    // Saving an existing item: the asset with its initial code follows it,
    // refused when another session changed what the window read of it.
    void atualizaDadosBemPatrimonio();
    // The item's asset as read now (when the item shows and after this window wrote it).
    void leBemPatrimonio();
    bem_item::BemLido bemLido_;
    void AbreSeriePlaca();
    void AbreLocalizacao();
    void b_adiciona_localizacaoClick(QObject* sender);
    void b_exclui_localizacaoClick(QObject* sender);
    // The location rows' quantity against the purchase quantity, then the
    // item's assets take the rows' cost objects in order. False refuses the close.
    bool VerificaLocalizacaoBens();
    // The location rows' quantity sum (the grid's footer) into qtde_objeto; above the
    // purchase quantity it is refused with an error and the grid takes the focus.
    void VerificaQuantidadeLocalizacao();
    void cbGerarCiapClick();
    void edtValorBaseCiapExit(QObject* sender);
    void cbNumeroParcelaCiapChange();
    void cbNumeroParcelaCiapExit(QObject* sender);
    void b_gerar_parcelasClick(QObject* sender);
    void AbreCiap();
    void excluirCiapItem(const QVariant& sequencial);
    // The instalments against the item's credit and number; a message and
    // false when they disagree.
    bool validaSomaParcelaCIAPBem();
    // The asset steps of saving the item open in this window: the CIAP
    // check, the assets created or followed, the original CIAP value.
    // False, after its message, when the CIAP instalments disagree.
    bool GravaPatrimonio();

    // Form state.
    bool executaVerificaSituacao = false, vCalculaQtdeEstoque = true, Novo = false;
    // Set while a lot row is being added, so the item's post skips the lot total.
    bool ClickAdiciona = false;
    bool vImpostoEntradaAutomatico = false;
    QDate vDataImpostoEntradaAutomatico;
    core::Decimal old_total_item, new_total_item, Custo_medio_unit_old, Custo_medio_unit_new;
    core::Decimal ValorUnitarioAntigo;

    // Values (see U_Nota_Entrada_Detalhe_Item_Valores.h).
    void Valor_Unitario_Item(QObject* sender);
    void Valor_Total_Item(QObject* sender);
    void Valor_Total(QObject* sender);
    void Valor_Unitario(QObject* sender);

    // Item discounts and a note discount exclude each other: the note's
    // discount edit is open only while no item of the note has a discount;
    // with gravar_valor "S" the note's DESCONTOS takes the items' sum.
    void configurarCampoDesconto(double sequencial_item_entrada, const core::Decimal& desconto_item,
                                 const QString& gravar_valor);
    // Stock quantity from the purchase quantity through the unit's conversion factor.
    void CalculaQuantidadeEstoque();
    // The material by the supplier's own code ("Código Fabricante").
    void Edit1Exit(QObject* sender);
    // Material lookup on leaving the code.
    void DBEdit1Exit(QObject* sender);
    // The material search; blocked materials are drawn in red.
    void b_fornecedorClick(QObject* sender);
    void CorGridPesquisa(ui::GridCell& cell);
    // The warehouse search over the warehouses of the note's company.
    void b_almoxarifadoClick(QObject* sender);
    // The warehouse a new item of `material` starts with: the material's own
    // when it belongs to the note's company, else the lowest warehouse of the
    // company holding active stock of it, else the material's own. Null when
    // there is none.
    QVariant AlmoxarifadoPadrao(const QVariant& material) const;
    // The item's warehouse with its name.
    void PoeAlmoxarifado(const QVariant& codigo);
    // Leaving the warehouse: it must belong to the company and stock the material.
    void DBEdit11Exit(QObject* sender);
    // Reads the item's lots and their total; with `propoe`, an item without
    // lots gets the server's proposal first.
    void AbreLotes(bool propoe);
    core::Decimal TotalLote() const;
    void b_exclui_loteClick(QObject* sender);
    // "Adiciona": the item is saved, a product of the material is chosen and
    // its lot written with quantity 0; the clerk then types it in the grid,
    // unchecked until "Modifica".
    void b_adiciona_loteClick(QObject* sender);
    // The material's products times its products in its own unit sold one to a box.
    int QuantidadeProdutosUnitarios() const;
    // "Modifica": the current lot's quantity, validity, maker's number and
    // references are typed in the grid; a note received from another unit
    // changes the validity alone. Each change is written when posted.
    void b_modifica_loteClick(QObject* sender);
    void Q_LoteValidadeBeforePost();
    void Q_LoteValidadeAfterPost();
    // Opening the lot page: a new item is saved first, so its lots have a row to hang on.
    void PageControl1Change(QObject* sender);
    // Shows the ICMS ST page and puts the cursor on `campo`.
    void FocaICMSST(QWidget* campo);
    // DIFAL. The guarded ones do nothing on a closed, cancelled, denied or
    // analysed note, or while the item is not being edited.
    void CalculaDiferencialAliquota();   // guarded: |internal − origin|, then the "DIF (+)" box
    void MarcaDiferencialAliquota();     // guarded: "DIF (+)" ticked when the company ticks it and there is a difference
    void RecalculaDifalItem();           // guarded: CalculaDifalItem once material, classification, CFOP and situation are there
    void CalculaDifalItem();             // the form, then the base and value when there is a goods value
    // The item's DIFAL form: the stored one on a note with a return report, else looked up and stored.
    QString FormaCalculoDifal();
    // "Calcular": the destination base, the two states' shares and the poverty fund.
    void CalculaPartilhaDifal();
    void CKLIBERABASEDIFClick();         // releasing the base for typing
    // "Calcular" on the DIFAL page: the tab's computation, then, for a
    // supplier with the injunction and an item with highlighted ICMS, the
    // PIS/COFINS bases again and the values that are not released.
    void btnCalculoDifalClick(QObject* sender);
    // Leaving the poverty-fund value: the same PIS/COFINS recomputation.
    void edtDifaValorCombatePobrezaExit(QObject* sender);
    // The item's ICMS value changed: a taxed item's highlighted ICMS follows
    // it, then the PIS/COFINS values that are not released (and an injunction
    // supplier's bases) are worked out again.
    void AtualizaIcmsDestacado();
    // The PIS/COFINS steps of the item's tax recomputation: the bases (when
    // `atualiza_base_pis_cofins`, on a note that is no complement), an
    // injunction supplier's bases without the highlighted ICMS, and the
    // values the flags name; a situation that is neither taxed (1) nor
    // type 3 zeroes the rates and values. Nothing on a closed note, nor
    // before the window has set itself up.
    void RecalculaPisCofins(bool atualiza_base_pis_cofins, bool atualiza_valor_pis, bool atualiza_valor_cofins);
    void cbxDifAliquotaClick();          // "DIF (+)": the difference enters the cost
    // Automatic entry-tax mode: decides it, then locks the tax edits when on.
    void VerificaImpostoEntradaAutomatico();
    void BloqueiaCamposTributacao();
    void LimpaCamposTributacao();
    void PintaCamposTributacao(const QColor& cor);

    // Height by the lower pages shown, and kept on the screen.
    void AjustaForm();

    void FormShow(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // Discarding the changes of an existing item whose value must be spread
    // over cost objects needs the spread to hold; otherwise the row stays.
    void Cancela() override;

    // The name a returned material goes by on a note with a return report:
    // the product's export description when the product shipped in a
    // container of the report's order, else its billing description; empty
    // without a report or a description.
    QString DescricaoBoletim(const QVariant& material) const;
    // The note row and one of its columns (Null when the list lacks it).
    db::Query& nota() const;
    QVariant valorNota(const char* campo) const;

private:
    // Checks the material and fills the item's material data, unit,
    // warehouse, cost discount, lot and direct-application flags.
    void DadosMaterial(const QVariant& material);
    db::Field* campoItem(const char* nome) const;
    QVariant valorItem(const char* nome) const;
    bool emEdicao() const;
    QList<QWidget*> camposTributacao() const;
    QList<QAbstractButton*> botoesTributacao() const;
    // The close checks that come before the unsaved-changes question.
    bool PodeFechar();
    bool difalEditavel() const;
    // The injunction recomputation after the DIFAL page's computation or fund.
    void RecalculaPisCofinsLiminar();
    // Whether the clerk took a value into his own hands (its release column, 1).
    bool liberado(const char* coluna) const;
    // Writes a number into the item only when it differs (empty counting as 0),
    // so a refresh does not mark an untouched item as changed.
    void poeNumero(const char* campo, const core::Decimal& valor);
    // An item column as an exact number; empty as 0.
    core::Decimal decimalItem(const char* nome) const;
    // The form, built in its parts (panels and pages, then the events in one block).
    void CriaPainelCodigo();
    void CriaPainelValores();
    void CriaPaginasTributacao();
    void CriaPaginasInferiores();
    void LigaEventos();
    void CriaPaginaPatrimonio();
    void CriaBemSeriePlaca();
    void CriaBemDepreciacao();
    void CriaBemLocalizacao();
    void CriaBemCiap();
    void CriaBemComplemento();
    void PreparaConsultasPatrimonio();
    void LigaEventosPatrimonio();
    void CriaCamposTributacao();
    void CriaPaginaIntermediador();
    void CriaPaginaImportacao();
    void CriaPaginaDistribuicao();
    void CriaPaginaPrevidencia(QGridLayout* grade, db::DataSource* fonte);
    bool previdenciaHabilitada_ = false;
    void LigaEventosImportacao();
    void LigaEventosTributacao();
    // The note's kind as the CFOP checks see it.
    item::TNotaCfop notaCfop() const;
    // The entry category's ICMS transfer and special-regime marks.
    item::TCategoriaIcms categoriaIcms() const;
    // Writes a description into its label.
    void descreve(QLabel* rotulo, const QString& sql, const QVariant& codigo);
    // A search of the tax pages: focuses `edit`, offers the rows of `sql` and
    // writes the chosen one into `campo` (and `campo2` when given).
    bool pesquisa(ui::DBEdit* edit, const QString& sql, int coluna, int padrao, const char* campo,
                  const char* campo2 = nullptr);
    void GuardaBasePatrimonio();
    // Values the depreciation base follows, as they were when the window was shown.
    struct {
        core::Decimal valorUnitarioItem, quantidade, baseCiap, custo;
    } basePatrimonio_;
    int tagGerarCiap_ = 0;
    NotaDoItemEntrada* detalhe_;
    bool fechando_ = false;
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto* regras_ = nullptr;
    // Direct application was switched off: the item's distributions go with its save.
    bool apagaObjetosCusto_ = false;
    // The report lock closed the quantity and price edits.
    bool travadoPorBoletim_ = false;
    void ApagaObjetosCustoDesmarcados();

public:
    db::Query Q_Unidade;
    db::DataSource DS_Unidade;
};

// Whether a note's country code is Brazil: 55, or 1058 as the country table
// codes it; an empty code counts as Brazil.
bool PaisBrasil(const QVariant& codigoPais);

// The detail window's single item window.
extern QPointer<TF_Nota_Entrada_Detalhe_Item_Novo> F_Nota_Entrada_Detalhe_Item_Novo;

} // namespace zelta
