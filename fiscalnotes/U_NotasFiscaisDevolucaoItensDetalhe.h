#pragma once
#include "fiscalnotes/TributacaoItemSaida.h"
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <memory>

namespace zelta {

class TF_NotasFiscaisDetalhe;

// "Detalhes Itens Devolução - Faturamento": one item of an outgoing note that
// returns goods received on an incoming note. It edits the note form's
// returned-material list in place (that list's "Modifica"): the ICMS with the
// value highlighted on the returned goods' NF-e and the reversal of an undue
// debit, ICMS ST, IPI with the share of the goods returned, PIS/COFINS (whose
// bases leave the highlighted ICMS out for a supplier holding a court
// injunction), the CFOP and the DIFAL by the incoming items' rules.
class TF_NotasFiscaisDevolucaoItensDetalhe : public TF_DetailGrid5, public tributacao_item_saida::ControlesItem {
    Q_OBJECT
public:
    explicit TF_NotasFiscaisDevolucaoItensDetalhe(TF_NotasFiscaisDetalhe* nota, QWidget* owner = nullptr);
    ~TF_NotasFiscaisDevolucaoItensDetalhe() override;

    // Set by the note form before every opening: the order category allows the reversal.
    int Gera_Estorno_Debito_Indevido_Devolucao = 0;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabICMS = nullptr, *TabICMSST = nullptr, *TabIPI = nullptr, *TabPISCOFINS = nullptr,
                 *TabDIFAL = nullptr;
    // Header.
    ui::DBEdit *edtMaterial = nullptr, *edtUnidade = nullptr, *edtQuantidadeDigitada = nullptr,
               *edtValorUnitario = nullptr, *edtValorTotal = nullptr, *edtAlmoxarifado = nullptr,
               *edtQuantidade = nullptr, *edtNotaEntrada = nullptr, *edtNcm = nullptr;
    // ICMS.
    ui::DBEdit *edtSituacaoIcms = nullptr, *edtBaseIcms = nullptr, *edtAliquotaIcms = nullptr,
               *edtReducaoIcms = nullptr, *edtValorIcms = nullptr, *edtDiferido = nullptr,
               *edtIcmsDestacado = nullptr;
    ui::SpeedButton* btnSituacaoIcms = nullptr;
    ui::DBCheckBox* chkEstornoDebito = nullptr;
    ui::DBRadioGroup* rgModalidadeIcms = nullptr;
    // ICMS ST.
    ui::DBEdit *edtBaseSt = nullptr, *edtAliquotaSt = nullptr, *edtValorSt = nullptr;
    ui::DBRadioGroup* rgModalidadeSt = nullptr;
    // IPI.
    ui::DBEdit *edtSituacaoIpi = nullptr, *edtBaseIpi = nullptr, *edtAliquotaIpi = nullptr, *edtValorIpi = nullptr;
    ui::SpeedButton* btnSituacaoIpi = nullptr;
    // PIS/COFINS.
    ui::DBEdit *edtSituacaoPis = nullptr, *edtBasePis = nullptr, *edtAliquotaPis = nullptr, *edtValorPis = nullptr,
               *edtBaseCofins = nullptr, *edtAliquotaCofins = nullptr, *edtValorCofins = nullptr;
    ui::SpeedButton* btnSituacaoPis = nullptr;
    // DIFAL.
    ui::DBEdit *edtDifalBase = nullptr, *edtDifalAliquotaDestino = nullptr, *edtDifalPartilha = nullptr,
               *edtDifalInicio = nullptr, *edtDifalDestino = nullptr, *edtDifalPercPobreza = nullptr,
               *edtDifalValorPobreza = nullptr, *edtDifalReducao = nullptr, *edtDifalInterestadual = nullptr;
    ui::SpeedButton* btnCalculoDifal = nullptr;
    // Below the tabs.
    ui::DBEdit *edtCfop = nullptr, *edtPercDevolvido = nullptr, *edtIpiDevolvido = nullptr;
    ui::SpeedButton* btnCfop = nullptr;
    // Header searches (the header is kept disabled) and the ST tab's DIEF operation.
    ui::SpeedButton *btnMaterial = nullptr, *btnUnidade = nullptr, *btnAlmoxarifado = nullptr;
    db::DataSource dsDief;
    ui::DBLookupComboBox* lkpcb_Dief = nullptr;

    void habilita(tributacao_item_saida::Controle c, bool habilitado) override;
    bool habilitado(tributacao_item_saida::Controle c) const override;
    void legendasIcms(bool) override {}
    void focaNatureza() override;

    void FormShow(QObject* sender) override;
    tributacao_item_saida::Tributacao& tributacao() { return *tributacao_; }

    // Applies the ICMS and PIS situations to the edits and values (the IPI and COFINS ones are not read).
    void verificarSituacaoDevolucao(const QString& icms, const QString& ipi, const QString& cofins,
                                    const QString& pis);
    void calcularICMSItem();
    void habilitarIcmsDestacado(int tipoTributacao);
    void atualizarIcmsDestacado();
    void recalcularBasePisCofins();
    int fornecedorPossuiLiminar(const QVariant& fornecedor);
    void calcularPercentualDevolvido();
    // Refuses (a message, the row unchanged but for the defaults) a double base it cannot gross up.
    void calcularDifalDevolucao();
    void habilitarAbaDifal();

    // Total = quantity x unit price, not rounded.
    virtual void edtValoresExit(QObject* sender);
    virtual void edtUnidadeExit(QObject* sender);
    virtual void btnUnidadeClick(QObject* sender);
    virtual void btnMaterialClick(QObject* sender);
    virtual void edtMaterialExit(QObject* sender);
    virtual void btnAlmoxarifadoClick(QObject* sender);
    // Refuses (zelta::Abort after its message, code and name cleared) a warehouse the company does not keep.
    virtual void edtAlmoxarifadoExit(QObject* sender);
    virtual void edtSituacaoIcmsEnter(QObject* sender);
    virtual void edtSituacaoIcmsExit(QObject* sender);
    virtual void btnSituacaoIcmsClick(QObject* sender);
    virtual void edtReducaoIcmsExit(QObject* sender);
    virtual void edtIcmsDestacadoEnter(QObject* sender);
    virtual void edtIcmsDestacadoExit(QObject* sender);
    virtual void edtValorStExit(QObject* sender);
    virtual void edtSituacaoIpiEnter(QObject* sender);
    virtual void edtSituacaoIpiExit(QObject* sender);
    virtual void btnSituacaoIpiClick(QObject* sender);
    virtual void edtIpiDevolvidoExit(QObject* sender);
    virtual void edtSituacaoPisEnter(QObject* sender);
    virtual void edtSituacaoPisExit(QObject* sender);
    virtual void btnSituacaoPisClick(QObject* sender);
    virtual void edtValoresPisCofinsExit(QObject* sender);
    virtual void edtDifalValorPobrezaExit(QObject* sender);
    virtual void btnCalculoDifalClick(QObject* sender);
    virtual void edtCfopExit(QObject* sender);
    virtual void btnCfopClick(QObject* sender);

private:
    void montaTela();
    void ligaEventos();
    void aplicaSituacoes();
    db::DataSet& item() const { return *MainTable; }
    db::DataSet& nota() const { return tributacao_->nota(); }
    TF_NotasFiscaisDetalhe* nota_;
    std::unique_ptr<tributacao_item_saida::Tributacao> tributacao_;
    QString situacaoIcmsAnterior_, situacaoIpiAnterior_, situacaoPisAnterior_;
    core::Decimal destacadoAnterior_;
    int V_CodigoTipoTributacao = 0;
    core::Decimal vicmsDiferidoGrupoICMS;
    QString metodo_pis_cofins;
};

} // namespace zelta
