#pragma once
#include "fiscalnotes/TelaItemSaida.h"
#include "fiscalnotes/TributacaoItemSaida.h"
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <memory>

namespace zelta {

class TF_NotasFiscaisDetalhe;

// "Detalhes Item Saída - Faturamento": the taxation of one item of a billed
// outgoing note, as a fiscal clerk reviews and corrects it. It edits the note
// form's billed-items row in place (the form's "Modifica" on that list) and
// shares the item computations of every outgoing item window: DIFAL, ICMS,
// the ICMS group's benefit, DIEF, PIS/COFINS, the nature checks and the
// monophasic ICMS of fuels. Its own: the ICMS situation change and what it
// sets off (enabling, the server's base and ICMS, the group's defaults, the
// desoneration), the ST value and credit groups, and the weighing check of
// items sold by batches when it closes or saves and starts anew.
class TF_NotasFiscaisFaturamentoItensDetalhe : public TF_DetailGrid5, public tela_item_saida::ControlesTela {
    Q_OBJECT
public:
    explicit TF_NotasFiscaisFaturamentoItensDetalhe(TF_NotasFiscaisDetalhe* nota, QWidget* owner = nullptr);
    ~TF_NotasFiscaisFaturamentoItensDetalhe() override;

    tributacao_item_saida::Tributacao& tributacao() { return *tributacao_; }
    tributacao_item_saida::Estado& estado() { return tributacao_->estado; }

    // --- Data ---------------------------------------------------------------------
    db::Query Q_Item_Lote;
    db::Query Q_Formato;
    db::DataSource DS_Formato;
    db::DataSource dsDief;
    QString metodo_pis_cofins;

    // --- Controls -----------------------------------------------------------------
    ui::DBEdit* edtProduto = nullptr;
    ui::DBText* txtProduto = nullptr;
    ui::DBEdit* edtQuantidade = nullptr;
    ui::DBEdit* edtValorUnitario = nullptr;
    ui::DBEdit* edtPeso = nullptr;
    ui::DBRadioGroup* rgTipoUnidade = nullptr;
    ui::DBEdit* edtValorTotal = nullptr;
    ui::DBEdit* edtPauta = nullptr;
    ui::DBEdit* edtNcm = nullptr;
    ui::DBEdit* edtNatureza = nullptr;
    ui::SpeedButton* btnNatureza = nullptr;
    ui::DBText* txtNatureza = nullptr;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabICMS = nullptr;
    ui::TabSheet* TabICMSST = nullptr;
    ui::TabSheet* TabIPI = nullptr;
    ui::TabSheet* TabPISCOFINS = nullptr;
    ui::TabSheet* TabDIFAL = nullptr;

    // ICMS
    ui::DBEdit* edtSituacaoIcms = nullptr;
    ui::SpeedButton* btnSituacaoIcms = nullptr;
    ui::DBText* txtSituacaoIcms = nullptr;
    ui::DBEdit* edtBaseIcms = nullptr;
    ui::DBEdit* edtAliquotaIcms = nullptr;
    ui::DBEdit* edtReducao = nullptr;
    ui::DBEdit* edtValorIcms = nullptr;
    ui::DBEdit* edtDiferido = nullptr;
    ui::DBEdit* edtAliquotaDesoneracao = nullptr;
    ui::DBEdit* edtValorDesoneracao = nullptr;
    ui::DBRadioGroup* rgModalidadeIcms = nullptr;
    QLabel* lblAliquotaIcms = nullptr;
    QLabel* lblUnidadeAliquota = nullptr;
    QLabel* lblBaseIcms = nullptr;
    QLabel* lblValorIcms = nullptr;
    QGroupBox* Pn_TributacaoMonofasica = nullptr;
    QGroupBox* GB_SujeitoRetencao = nullptr;
    QGroupBox* GB_RetidoAnteriormente = nullptr;
    ui::DBEdit* edtQBCMONORETEN = nullptr;
    ui::DBEdit* edtADREMICMSRETEN = nullptr;
    ui::DBEdit* edtVICMSMONORETEN = nullptr;
    ui::DBEdit* edtQBCMONORET = nullptr;
    ui::DBEdit* edtADREMICMSRET = nullptr;
    ui::DBEdit* edtVICMSMONORET = nullptr;

    // ICMS ST
    QGroupBox* gbComCredito = nullptr;
    QGroupBox* gbSemCredito = nullptr;
    ui::DBEdit* edtBaseSt = nullptr;
    ui::DBEdit* edtAliquotaSt = nullptr;
    ui::DBEdit* edtReducaoSt = nullptr;
    ui::DBEdit* edtValorSt = nullptr;
    ui::DBEdit* edtAnulacao = nullptr;
    ui::DBRadioGroup* rgModalidadeSt = nullptr;
    ui::DBLookupComboBox* DBLKFormato = nullptr;
    ui::DBEdit* edtBaseStRetido = nullptr;
    ui::DBEdit* edtAliquotaStRetido = nullptr;
    ui::DBEdit* edtReducaoStRetido = nullptr;
    ui::DBEdit* edtValorStRetido = nullptr;
    ui::DBLookupComboBox* lkpcb_Dief = nullptr;

    // IPI
    ui::DBEdit* edtSituacaoIpi = nullptr;
    ui::SpeedButton* btnSituacaoIpi = nullptr;
    ui::DBEdit* edtBaseIpi = nullptr;
    ui::DBEdit* edtAliquotaIpi = nullptr;
    ui::DBEdit* edtValorIpi = nullptr;

    // PIS/COFINS
    ui::DBEdit* edtSituacaoPis = nullptr;
    ui::SpeedButton* btnSituacaoPis = nullptr;
    ui::DBText* txtSituacaoPis = nullptr;
    ui::DBEdit* edtBasePis = nullptr;
    ui::DBEdit* edtAliquotaPis = nullptr;
    ui::DBEdit* edtValorPis = nullptr;
    ui::DBEdit* edtBaseCofins = nullptr;
    ui::DBEdit* edtAliquotaCofins = nullptr;
    ui::DBEdit* edtValorCofins = nullptr;
    ui::DBEdit* edtNaturezaReceita = nullptr;
    ui::SpeedButton* btnNaturezaReceita = nullptr;
    ui::DBText* txtNaturezaReceita = nullptr;

    // DIFAL
    ui::DBEdit* edtBaseDestino = nullptr;
    ui::DBEdit* edtAliquotaInterna = nullptr;
    ui::DBEdit* edtValorRemetente = nullptr;
    ui::DBEdit* edtReducaoDestino = nullptr;
    ui::DBEdit* edtPartilha = nullptr;
    ui::DBEdit* edtValorDestino = nullptr;
    ui::DBEdit* edtPercentualFundo = nullptr;
    ui::DBEdit* edtValorFundo = nullptr;
    ui::DBEdit* edtAliquotaInter = nullptr;
    ui::SpeedButton* btnCalculoDifal1 = nullptr;

    // --- What the shared routines lend ----------------------------------------------
    void focaNatureza() override;
    void focaSituacaoIcms() override;

    // --- The window's own -------------------------------------------------------------
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_NovoClick(QObject* sender) override;
    // Opens or closes the ST groups' edits by the situation's substitution flag.
    void habilitarGruposST(const QString& situacao);
    // The ICMS group's defaults for the item (see the exit flag's meaning in the rules).
    void existeProduto(bool saida);
    // Refuses (zelta::Abort after its message, the item back in edit) when the
    // batches do not add up to the item's quantity.
    void Verifica_Pesagens();
    // The relieved ICMS of the item by the firm's billing method.
    void calcularDesoneracao();

    virtual void edtSituacaoIcmsEnter(QObject* sender);
    virtual void edtSituacaoIcmsExit(QObject* sender);
    virtual void btnSituacaoIcmsClick(QObject* sender);
    virtual void edtSituacaoPisEnter(QObject* sender);
    virtual void edtSituacaoPisExit(QObject* sender);
    virtual void btnSituacaoPisClick(QObject* sender);
    virtual void edtNaturezaExit(QObject* sender);
    virtual void btnNaturezaClick(QObject* sender);
    virtual void edtStExit(QObject* sender);
    virtual void edtReducaoEnter(QObject* sender);
    virtual void edtReducaoExit(QObject* sender);
    virtual void edtAliquotaDesoneracaoEnter(QObject* sender);
    virtual void edtAliquotaDesoneracaoExit(QObject* sender);
    virtual void edtPartilhaExit(QObject* sender);
    virtual void edtAliquotaIcmsExit(QObject* sender);

private:
    void montaTela();
    void ligaEventos();
    void registraControles();
    TF_NotasFiscaisDetalhe* nota_;
    std::unique_ptr<tributacao_item_saida::Tributacao> tributacao_;
    // The nature the item had when the window was shown.
    QVariant naturezaCarregada_;
};

} // namespace zelta
