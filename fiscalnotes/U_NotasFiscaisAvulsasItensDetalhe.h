#pragma once
#include "fiscalnotes/TelaItemSaida.h"
#include "fiscalnotes/TributacaoItemSaida.h"
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>
#include <QLabel>
#include <memory>

namespace zelta {

class TF_NotasFiscaisDetalhe;

// "Detalhes Item Saída - Serviços": the taxation of one item of a
// stand-alone outgoing note (typed by hand, its items rows of
// ITEM_NOTA_SERVICO), as a fiscal clerk corrects it. It edits the note form's
// stand-alone row in place and shares the item computations of the billed
// form; its own are the ICMS group's defaults by the customer's Simples and
// final-consumer flags, the CFOP of the group, the item total, the ICMS base
// a transfer or complementary note opens, and the relieved ICMS grossed up
// from the item's own base.
class TF_NotasFiscaisAvulsasItensDetalhe : public TF_DetailGrid5, public tela_item_saida::ControlesTela {
    Q_OBJECT
public:
    explicit TF_NotasFiscaisAvulsasItensDetalhe(TF_NotasFiscaisDetalhe* nota, QWidget* owner = nullptr);
    ~TF_NotasFiscaisAvulsasItensDetalhe() override;

    tributacao_item_saida::Tributacao& tributacao() { return *tributacao_; }
    tributacao_item_saida::Estado& estado() { return tributacao_->estado; }

    db::DataSource dsDief;
    QString metodo_pis_cofins;

    // Header (kept disabled).
    ui::DBMemo* memDescricao = nullptr;
    ui::DBEdit* edtQuantidade = nullptr;
    ui::DBEdit* edtValorUnitario = nullptr;
    ui::DBEdit* edtValorTotal = nullptr;
    ui::DBEdit* edtPeso = nullptr;
    ui::DBEdit* edtUnidade = nullptr;
    ui::SpeedButton* btnUnidade = nullptr;
    ui::DBEdit* edtProduto = nullptr;
    QLabel* lblProduto = nullptr;
    ui::SpeedButton* btnProduto = nullptr;
    ui::DBEdit* edtDescontoPercentual = nullptr;
    ui::DBEdit* edtDescontoValor = nullptr;
    ui::DBRadioGroup* rgTipo = nullptr;
    ui::DBEdit* edtPauta = nullptr;
    ui::DBEdit* edtDespesas = nullptr;
    ui::DBEdit* edtNcm = nullptr;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabICMS = nullptr;
    ui::TabSheet* TabICMSST = nullptr;
    ui::TabSheet* TabIPI = nullptr;
    ui::TabSheet* TabPISCOFINS = nullptr;
    ui::TabSheet* TabOutros = nullptr;
    ui::TabSheet* TabDIFAL = nullptr;

    // ICMS
    ui::DBEdit* edtBaseIcms = nullptr;
    ui::DBEdit* edtAliquotaIcms = nullptr;
    ui::DBEdit* edtReducao = nullptr;
    ui::DBEdit* edtValorIcms = nullptr;
    ui::DBRadioGroup* rgModalidadeIcms = nullptr;
    ui::DBEdit* edtSituacaoIcms = nullptr;
    ui::SpeedButton* btnSituacaoIcms = nullptr;
    ui::DBText* txtSituacaoIcms = nullptr;
    ui::DBEdit* edtDiferido = nullptr;
    ui::DBEdit* edtAliquotaDesoneracao = nullptr;
    ui::DBEdit* edtValorDesoneracao = nullptr;
    QLabel* lblAliquotaIcms = nullptr;
    QLabel* lblBaseIcms = nullptr;
    QLabel* lblValorIcms = nullptr;
    QGroupBox* Pn_TributacaoMonofasica = nullptr;
    ui::DBEdit* edtQBCMONORETEN = nullptr;
    ui::DBEdit* edtADREMICMSRETEN = nullptr;
    ui::DBEdit* edtVICMSMONORETEN = nullptr;
    ui::DBEdit* edtQBCMONORET = nullptr;
    ui::DBEdit* edtADREMICMSRET = nullptr;
    ui::DBEdit* edtVICMSMONORET = nullptr;

    // ICMS ST
    ui::DBEdit* edtBaseSt = nullptr;
    ui::DBEdit* edtValorSt = nullptr;
    ui::DBEdit* edtAliquotaSt = nullptr;
    ui::DBEdit* edtReducaoSt = nullptr;
    ui::DBRadioGroup* rgModalidadeSt = nullptr;
    ui::DBLookupComboBox* lkpcb_Dief = nullptr;

    // IPI
    ui::DBEdit* edtBaseIpi = nullptr;
    ui::DBEdit* edtAliquotaIpi = nullptr;
    ui::DBEdit* edtValorIpi = nullptr;
    ui::DBEdit* edtSituacaoIpi = nullptr;
    ui::SpeedButton* btnSituacaoIpi = nullptr;

    // PIS/COFINS
    ui::DBEdit* edtBasePis = nullptr;
    ui::DBEdit* edtAliquotaPis = nullptr;
    ui::DBEdit* edtValorPis = nullptr;
    ui::DBEdit* edtSituacaoPis = nullptr;
    ui::SpeedButton* btnSituacaoPis = nullptr;
    ui::DBEdit* edtBaseCofins = nullptr;
    ui::DBEdit* edtAliquotaCofins = nullptr;
    ui::DBEdit* edtValorCofins = nullptr;
    ui::DBEdit* edtNaturezaReceita = nullptr;
    ui::SpeedButton* btnNaturezaReceita = nullptr;

    // Other taxes
    ui::DBEdit* edtInss = nullptr;
    ui::DBEdit* edtIrrf = nullptr;
    ui::DBEdit* edtIss = nullptr;

    // DIFAL
    ui::DBEdit* edtBaseDestino = nullptr;
    ui::DBEdit* edtAliquotaInterna = nullptr;
    ui::DBEdit* edtValorRemetente = nullptr;
    ui::DBEdit* edtReducaoDestino = nullptr;
    ui::DBEdit* edtAliquotaInter = nullptr;
    ui::DBEdit* edtPartilha = nullptr;
    ui::DBEdit* edtValorDestino = nullptr;
    ui::DBEdit* edtPercentualFundo = nullptr;
    ui::DBEdit* edtValorFundo = nullptr;
    ui::SpeedButton* btnCalculoDifal1 = nullptr;

    // Below the pages
    ui::DBEdit* edtNatureza = nullptr;
    ui::SpeedButton* btnNatureza = nullptr;

    // --- What the shared routines lend ----------------------------------------------
    void focaNatureza() override;
    void focaSituacaoIcms() override;

    // --- The window's own -------------------------------------------------------------
    void FormShow(QObject* sender) override;
    // Which edits the ICMS, IPI and PIS situations open (the shared steps,
    // then the ICMS base of a transfer or complementary note and the fuel edits).
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& pis);
    // The ICMS group's situation, rate and reduction (`saida`: written to
    // the item) and deferral for the customer.
    void exitProduto(bool saida);
    // The highest CFOP of the ICMS group rows of the note's region and category
    // (`comProduto`: only the groups of the note's products); 0 when none.
    double buscarCFOPGrupoICMS(bool comProduto, double nota);
    // VALOR_TOTAL and IPI_VALOR from quantity or weight, discount and IPI.
    void Valor_Total();
    void calcularDesoneracao();
    core::Decimal valorBaseDesoneracao();

    virtual void edtValoresExit(QObject* sender);
    virtual void edtUnidadeExit(QObject* sender);
    virtual void btnUnidadeClick(QObject* sender);
    virtual void btnProdutoClick(QObject* sender);
    virtual void edtProdutoExit(QObject* sender);
    virtual void edtNaturezaExit(QObject* sender);
    virtual void btnNaturezaClick(QObject* sender);
    virtual void edtSituacaoIcmsEnter(QObject* sender);
    virtual void edtSituacaoIcmsExit(QObject* sender);
    virtual void btnSituacaoIcmsClick(QObject* sender);
    virtual void edtSituacaoIpiEnter(QObject* sender);
    virtual void edtSituacaoIpiExit(QObject* sender);
    virtual void btnSituacaoIpiClick(QObject* sender);
    virtual void edtSituacaoPisEnter(QObject* sender);
    virtual void edtSituacaoPisExit(QObject* sender);
    virtual void btnSituacaoPisClick(QObject* sender);
    virtual void edtAliquotaIcmsExit(QObject* sender);
    virtual void edtReducaoEnter(QObject* sender);
    virtual void edtReducaoExit(QObject* sender);
    virtual void edtStExit(QObject* sender);
    virtual void edtAliquotaDesoneracaoEnter(QObject* sender);
    virtual void edtAliquotaDesoneracaoExit(QObject* sender);

private:
    void montaTela();
    void ligaEventos();
    QString tipo() const;
    void registraControles();
    TF_NotasFiscaisDetalhe* nota_;
    std::unique_ptr<tributacao_item_saida::Tributacao> tributacao_;
};

} // namespace zelta
