#pragma once
// "Detalhes Serviços": one line of a stand-alone outgoing note, a product or a
// service, edited on the detail's item dataset. The form posts nothing of its
// own: the record editor saves the detail's row, whose before-post check
// recalculates the line through this form.
#include "frame/C_DetailGrid2.h"
#include "invoices/CalculoItemNotaAvulsa.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QHash>
#include <initializer_list>
#include <optional>

class QLabel;
class QWidget;

namespace zelta::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBText;
class DBMemo;
class DBRadioGroup;
class PageControl;
class TabSheet;
class SpeedButton;
class DataGrid;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Avulsa_Detalhe;
class TF_Nota_Avulsa_Detalhe_item_exportacao;
class TF_NotaAvulsaDetalheItemExportacaoRemessa;

// What the export ties of a line add up to against the line's quantity: the
// sum rounded to three places and its excess (negative when short).
struct SaldoExportacao {
    core::Decimal totalItem, totalExportado;
};
SaldoExportacao ComparaQuantidadeExportada(const core::Decimal& somaExportada, const core::Decimal& quantidadeItem);

// The pages of the item form a category shows.
struct AbasItemNotaAvulsa {
    bool patrimonio = false, baixa = false, localizacao = false;
    bool impostos = false, complemento = false, nfse = false;
};
// The pages for a category; empty for a company of country 5860, whose IVA
// layout keeps the designed pages.
std::optional<AbasItemNotaAvulsa> AbasDaCategoria(double paisEmpresa, int controlePatrimonial,
                                                  int notaServicoEletronica, int notaComplemento,
                                                  const QString& operacaoControlePatrimonial);

// An ICMS group's row for a region and category, as it gives its defaults
// (null columns empty).
struct LinhaGrupoIcms {
    QString cst, cstSimples, cstConsumidor;
    std::optional<core::Decimal> aliquota, aliquotaSimples, aliquotaConsumidor, reducao, reducaoSimples,
        reducaoConsumidor, diferido, diferidoSimples, diferidoConsumidor;
    bool excecaoSimples = false;
};
struct DefaultsGrupoIcms {
    QString situacao;
    core::Decimal aliquota, reducao, diferido;
};
// The situation, rate, reduction and deferral a new line takes: the Simples
// Nacional columns for a Simples client when the row has that exception, the
// final consumer's (falling back to the plain ones) for a final consumer.
DefaultsGrupoIcms EscolheGrupoIcms(const LinhaGrupoIcms& g, bool simplesNacional, bool consumidorFinal);
// What an ICMS group's presumed-credit benefit lacks, as the warning that stops
// the product's entry (the first missing of its ledger parameters); empty when complete.
QString PendenciaCreditoPresumido(const QString& uf, const QString& codigoAjuste, const QString& ajusteApuracao,
                                  const QString& historico, const QString& observacao);
// The ICMS rate of a fuel line under situation "015": the rate less its ad rem share.
core::Decimal AliquotaMonofasica015(const core::Decimal& aliquota, const core::Decimal& adRemRetencao);

class TF_Nota_Avulsa_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Item(TF_Nota_Avulsa_Detalhe* detalhe);
    ~TF_Nota_Avulsa_Detalhe_Item() override;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // Saves and closes; an enabled but empty ST reduction of the complementary page is refused first.
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;

    // The line recalculated from its unit price, or from its total.
    void Valor_Total();
    void Valor_Unitario();
    // By the category's mode: Valor_Unitario when lines are typed by their total.
    void Recalcula();
    core::Decimal Truncar(const core::Decimal& valor) const { return calculo_item_avulsa::Truncar(valor); }
    core::Decimal RedondaValores(int casas, const core::Decimal& valor) const {
        return calculo_item_avulsa::RedondaValores(casas, valor);
    }
    core::Decimal ArredondaValorMoeda(const core::Decimal& valor);
    void CalculaISS();
    // The typed product or service exists (false after its message; silent when both codes are blank).
    bool ValidaProdutoServico();
    void HabilitaDesconto();
    // The stock location: its search and its exit.
    void btnAlmoxarifadoEstoqueClick();
    void edtAlmoxarifadoExit();

    // Field handlers of the quantities, prices and discounts.
    void QuantidadeEnter();
    void QuantidadeExit();
    void PesoEnter();
    void PesoExit();
    void UnitarioEnter();
    void UnitarioExit();
    void TotalExit();
    void txtPercentualDescontoExit();
    void txtValorDescontoExit();
    void TaxaExit();
    // The type switch: the code edit follows and the line is cleared.
    void TipoClick();

    // The product or service left: the line filled from the master data and,
    // on a new line, from the ICMS group (aborts after its message).
    void DBEdit9Enter();
    void DBEdit9Exit();
    // The word search of products (by description) or of services (by name); a choice runs the exit.
    void b_produtoClick();
    // The greatest CFOP of the ICMS group rows for the note's region and
    // category, of the typed product's group when `doProduto`; 0 when none.
    core::Decimal CfopGrupoIcms(bool doProduto);

    // Which tax edits the four situations open, and what they force to zero.
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& cofins, const QString& pis);
    void verificaSituacaoDaLinha();
    // The relief edits show only for a company that requires the fiscal benefit.
    void ConfiguraCamposDesoneracao();

    // The assets the line carries: one more through the asset search (never
    // more than the line's quantity), one removed after the question.
    void B_AdicionaAdiantamentoClick();
    void B_ExcluiAdiantamentoClick();
    // The write-off type (a transfer type for a transfer), the cost object,
    // the location of the cost object and the responsible employee.
    void SpeedButton1Click();
    void DBEdit26Exit();
    void SpeedButton5Click();
    void DBEdit27Exit();
    void SpeedButton3Click();
    void DBEdit28Exit();
    void SpeedButton6Click();

    // A new line of a complementary note takes the CFOP, situations and rates
    // of the complemented NF-e's item of the product (its first item when it
    // has none of it); an altered line is left alone.
    void CopiaImpostosNotaReferenciada(const QString& produto);
    // The tabs of the IVA layout (a company of country 5860) or of Brazil.
    void AjustaAbasIVA(bool iva);
    // The complementary sub-pages put the focus on their first edit.
    void pcImpostosComplementoChange();
    // The IVA "Rubro" (the ICMS situation): an unknown one stops the exit.
    void edtRubroExit();
    void btnRubroClick();

    // The DIFAL page shows only for an interstate or foreign CFOP (6 or 7).
    void HabilitaAbaDifal();
    void Q_EntidadeBeforeOpen();
    // The ICMS group row's DIFAL form for the client's region and the note's category ("N" without one).
    QString FormaDifalConsumidorFinal();
    // The line's DIFAL by the group's form and the recipient (its message
    // when the group computes none for a contributing final consumer; a double
    // base at an internal rate of 100 % or more refused).
    void CalculaDifal();
    // Asks before recomputing DIFAL values already there.
    void btnCalculoDifal1Click();

    // The monophasic fuel panel shown or hidden, its captions and the edits
    // the situation opens.
    void AjustaPainelMonofasico(bool visivel);
    void HabilitaCamposMonofasico(const QString& cst);
    // The ad rem parameters of the product's ICMS group for the client's region
    // and the line's situation, written to the line.
    void CarregaParametrosMonofasico();
    core::Decimal QuantidadeTributavel();
    // The monophasic base and values of a fuel line of a monophasic situation.
    void CalculaMonofasico();
    void BEdt_adRemICMSRetenEnter();
    void BEdt_adRemICMSRetenExit();
    void Edt_adRemICMSRetEnter();
    void Edt_adRemICMSRetExit();
    void DBEdit4icmsdiferidoExit();
    void DBEdit6Exit();

    // The relief benefit ("ID") of the product's ICMS group for the client's
    // region and the note's category; without one the benefit state stays.
    void CarregaBeneficioFiscal();
    // Whether the company holds an ICMS benefit for the situation.
    bool EmpresaPossuiBeneficioICMS(const QString& situacao, double empresa);
    // The amount the benefit's relief is computed on: the line's total on a
    // complementary note or on a point-of-sale note without coupon and
    // discount, else its gross value.
    core::Decimal BaseDesoneracao();
    // The line's relief under the benefit (a rate of 100 % or more refused with a message).
    void CalculaDesoneracaoBeneficio();
    // The line's relief: the typed rate on the line for a SUFRAMA client (not
    // on a write-off), a public body or a group without resolution; the benefit otherwise.
    void CalculaDesoneracao();
    // The manual-base check boxes are free only while the note is open or divergent.
    void HabilitaBasesManuais();
    // The box's base edit is enabled only while the box is enabled and checked.
    void LiberaBaseManual(ui::DBCheckBox* caixa);

    // The IPI situation: its search, and its exit (the description, then the situations' rules).
    void SpeedButton4Click();
    void DBEdit18Exit();
    // The PIS/COFINS situation of the main page: its search, and its exit, which
    // refuses an unknown code and gives COFINS the same situation.
    void SpeedButton7Click();
    void DBEdit43Exit();
    // The separate PIS and COFINS situations of the complementary pages.
    void b_situacao_pisClick();
    void b_situacao_cofinsClick();
    void DBEdit29Exit();
    void DBEdit40Exit();
    // The complementary pages' PIS and COFINS values from their base and rate.
    void DBEdit32Exit();
    void DBEdit35Exit();
    // The main page's typed PIS and COFINS bases recalculate the line.
    void DBEdt_BaseCalculoExit();
    // The PIS/COFINS situation and rates the parameters of method "METODO_B"
    // give the line's client, CFOP and fiscal classification (the lowest rule
    // that matches); a matching rule without situation, or a product without
    // classification, clears the fields and aborts after its message.
    void parametros_pis_cofins_metodo_b();
    void DBEditaliqdesonEnter();
    void DBEditaliqdesonExit();
    void DBEdit10Enter();
    void DBEdit10Exit();
    void DBEdit30Exit();
    void DBEdit19Exit();
    void DBEdit51Exit();
    // The nature of operation: refused when unknown or, under the note's
    // CFOP check, of the wrong kind for the two states (aborts after its message).
    void DBEdit15Enter();
    void DBEdit15Exit();
    // The ICMS situation: its description, deferral and the edits it opens.
    void DBEdit25Enter();
    void DBEdit25Exit();

    // The export page: shown for an export category while the company uses
    // exports (a setting of 0 is the one that shows it), with the lists its
    // category ties the line to.
    void ConfiguraAbaExportacao();
    void pgExportacaoChange();
    void Q_ItemExportacaoBeforePost(db::DataSet& q);
    void Q_ItemExportacaoSaidaBeforePost(db::DataSet& q);
    // The six buttons: each saves the line first, runs the tie dialog and reopens the list.
    void btnincluiNEEXPClick();
    void btnAlteraItemExpClick();
    void btnexcluiItemExpClick();
    void btnAddNFRemessaLoteClick();
    void btnAlterarSaidaRefClick();
    void btnExcluirRemessaLoteClick();
    // The ties must add up to the line's quantity (its weight for KG) before
    // the line is saved or the form closed (false after the message).
    bool ValidaQuantidadeExportada();

    TF_Nota_Avulsa_Detalhe& detalhe;
    db::Query Q_ItemExportacao, Q_ItemExportacaoSaida;
    db::UpdateSQL Upd_ItemExportacao, upt_ItemExportacaoSaida;
    db::DataSource DS_ItemExportacao{QStringLiteral("DS_ItemExportacao"), &Q_ItemExportacao};
    db::DataSource ds_ItemExportacaoSaida{QStringLiteral("ds_ItemExportacaoSaida"), &Q_ItemExportacaoSaida};
    ui::PageControl* pgExportacao = nullptr;
    ui::TabSheet *tbNotaEntrada = nullptr, *tbNotaSaidaRef = nullptr;
    ui::DataGrid *gridNotaEntrada = nullptr, *gridNotaSaidaRef = nullptr;
    ui::SpeedButton *btnincluiNEEXP = nullptr, *btnAlteraItemExp = nullptr, *btnexcluiItemExp = nullptr,
                    *btnAddNFRemessaLote = nullptr, *btnAlterarSaidaRef = nullptr, *btnExcluirRemessaLote = nullptr;
    TF_Nota_Avulsa_Detalhe_item_exportacao* F_Nota_Avulsa_Detalhe_item_exportacao = nullptr;
    TF_NotaAvulsaDetalheItemExportacaoRemessa* F_NotaAvulsaDetalheItemExportacaoRemessa = nullptr;
    db::Query Q_Bens;
    db::DataSource DS_Bens{QStringLiteral("DS_Bens"), &Q_Bens};
    db::Query Q_ConfigZelta, Q_parametros_pis_cofins, Q_Entidade, Q_ImpostosNotaComplemento;
    // The formats of ICMS ST withheld earlier (an empty first row), for the line's FORMATO_ICMS_ST_RETIDO.
    db::Query Q_ICMSST;
    db::DataSource DS_ICMSST{QStringLiteral("DS_ICMSST"), &Q_ICMSST};
    ui::DBLookupComboBox* cbFormatoStRetido = nullptr;

    calculo_item_avulsa::Estado calculo;
    QString metodo_pis_cofins, operacao_controle_patrimonial, v_operacao;
    int v_lancar_item_valor_total = 0, v_nota_complementar = 0, v_controle_patrimonial = 0;
    double nota_servico_eletronica = 0;
    int V_SomaIpiBaseCalculoIcms = 0;
    core::Decimal old_quantidade, new_quantidade, old_peso, new_peso, old_unitario, new_unitario;
    core::Decimal old_reducao_base_icms, old_aliquota_desoneracao, vicmsDiferidoGrupoICMS, V_aliquota_ICMS;
    QString old_produto, old_cfop, situacaoTributariaICMSAnterior, V_CodigoSituacaoTributaria;
    int V_CodigoTipoTributacao = 0, V_CodigoTipoReducao = 0, V_Diferimento = 0, V_exige_beneficio_fiscal_icms = 0;
    bool V_CSTTributacaoMonofasica = false;
    // The monophasic fuel state: the group row's ad rem parameters.
    core::Decimal V_AliquotaAdRemICMS, V_AliquotaReducaoAdRemICMS, V_AliquotaAdRemICMSRetencao, V_AliquotaICMSDiferido,
        V_AliquotaDestino, V_AliquotaAdRemICMSRetidoAnteriormente, V_IndiceMistura, old_adRemICMSReten,
        old_adRemICMSRet;
    int V_MotivoReducaoAdRem = 9, V_TributacaoMonofasica = 0;
    // Whether the highlighted ICMS and the poverty fund leave the PIS and COFINS
    // bases (1 = yes): the company's, and the line product's ICMS group row's,
    // which rule instead when the row has its own exception.
    int v_empresa_deduz_icms_pis = 0, v_empresa_deduz_icms_cofins = 0, v_empresa_deduz_fecp_base_pis = 0,
        v_empresa_deduz_fecp_base_cofins = 0;
    int v_grupo_icms_possui_excecao_base_pis_cofins = 0, v_grupo_icms_deduz_icms_base_pis = 0,
        v_grupo_icms_deduz_icms_base_cofins = 0, v_grupo_icms_deduz_fecp_base_pis = 0,
        v_grupo_icms_deduz_fecp_base_cofins = 0;
    // Loads the nine deduction flags: the note company's, and those of the ICMS
    // group row of the line product's material for the client's region and the
    // note's category (0 without a row).
    void CarregaDeducoesPisCofins();
    // The ICMS group row's relief benefit, kept for the relief calculation.
    int V_PossuiResolucaoSefaz_33 = 0;
    core::Decimal V_AliquotaBeneficioFiscal, V_ReducaoBeneficioFiscal;
    QString V_CodigoAjusteIcmsDesonerado;

    ui::PageControl *PageControl1 = nullptr, *PageControlImpostos = nullptr, *pcPatrimonio = nullptr,
                    *pcImpostosComplemento = nullptr;
    ui::TabSheet *tsImpostos = nullptr, *TabSheetExport = nullptr, *tsPatrimonio = nullptr,
                 *TabSheetComplemento = nullptr, *TabSheetNFSE = nullptr;
    ui::TabSheet *Tab_ICMS = nullptr, *tbICMSST = nullptr, *TabSheet1 = nullptr, *TabSheet2 = nullptr,
                 *TabSheet3 = nullptr, *TabDIFAL = nullptr;
    ui::TabSheet *tbBens = nullptr, *tsBaixa = nullptr, *tsLocalizacao = nullptr;
    ui::TabSheet *tsICMS = nullptr, *tsICMS_ST = nullptr, *tsIPI = nullptr, *tsPIS = nullptr, *tsCOFINS = nullptr,
                 *tsOutros = nullptr, *tsIVA = nullptr, *TabSheetDifal = nullptr;
    ui::DBRadioGroup* ZozazoDBRadioGroup1 = nullptr;
    QLabel* lblProduto = nullptr;
    ui::DBEdit *DBEdit9 = nullptr, *DBEdit11 = nullptr, *DBEdit2 = nullptr, *DBEdit7 = nullptr, *DBEdit3 = nullptr,
               *DBEdit16 = nullptr, *edtPauta = nullptr, *txtPercentualDesconto = nullptr, *txtValorDesconto = nullptr,
               *edtDespesas = nullptr, *edtAlmoxarifado = nullptr;
    ui::DBMemo* mmDescricao = nullptr;
    ui::DBText *txtUnidade = nullptr, *txtAlmoxarifadoEstoque = nullptr;
    ui::SpeedButton *b_produto = nullptr, *btnAlmoxarifadoEstoque = nullptr;
    ui::DBCheckBox *chkLiberadaBaseICMS = nullptr, *chkLiberadaBaseICMS2 = nullptr;
    QWidget* Pn_TributacaoMonofasica = nullptr;
    ui::SpeedButton *B_AdicionaAdiantamento = nullptr, *B_ExcluiAdiantamento = nullptr;
    ui::SpeedButton *SpeedButton4 = nullptr, *SpeedButton9 = nullptr, *SpeedButton7 = nullptr,
                    *b_situacao_pis = nullptr, *b_situacao_cofins = nullptr, *btnRubro = nullptr;
    // The tax edits by field name (the main pages', then the complementary page's).
    ui::DBEdit *DBEdit15 = nullptr, *DBEdit25 = nullptr, *DBEdit6 = nullptr, *DBEdit10 = nullptr, *DBEdit51 = nullptr,
               *DBEdit50 = nullptr, *DBEdit4icmsdiferido = nullptr, *DBEdit1 = nullptr, *DBEdit13 = nullptr,
               *DBEdit43 = nullptr, *DBEdit44 = nullptr, *DBEdit45 = nullptr, *DBEdit42 = nullptr,
               *DBEditBaseISS = nullptr;

private:
    void montaTela();
    void habilita(std::initializer_list<const char*> nomes, bool habilitado);
    void zera(std::initializer_list<const char*> campos);
    // The label of each edit, for the captions that change.
    QHash<QWidget*, QWidget*> rotulos;
    void montaImpostos(QWidget* pagina);
    void montaPatrimonio();
    void ligaEventos();
    void aplicaCategoria();
    void vinculaCodigo();
    bool editando() const;
    db::DataSet& item();
    calculo_item_avulsa::Contexto contexto();
    // Keeps the five deduction flags of an ICMS group row read with their column names.
    void guardaDeducoesGrupo(const db::DataSet& grupo);
    // A changed ICMS base reduction brings the benefit's relief again.
    void reducaoMudou();
    void montaExportacao();
};

} // namespace zelta
