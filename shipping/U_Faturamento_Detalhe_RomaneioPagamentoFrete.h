#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QCheckBox;
class QLabel;

namespace zelta::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DataGrid;
class PageControl;
class TabSheet;
}

namespace zelta {

class TF_Faturamento_Detalhe_Romaneio;

// "Detalhes Pagamento de Frete": one freight payment of the load, edited on
// the load form's Q_PagamentoFrete, with its components and, by
// instalments, its instalments. The bank and agency exclude the payment
// institution's CNPJ on the screen; the dialog does not close while the
// stored components do not add up to the contract or, by instalments, while
// the instalments plus the advance do not.
class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_RomaneioPagamentoFrete(TF_Faturamento_Detalhe_Romaneio* romaneio);

    db::Query Q_TipoPagamento, Q_AntecipacaoParcela, Q_ComponentesPagFrete, Q_InformacoesPagPrazo;
    db::UpdateSQL Upd_ComponentesPagFrete, Upd_InformacoesPagPrazo;
    db::DataSource DS_TipoPagamento, DS_AntecipacaoParcela, DS_ComponentesPagFrete, DS_InformacoesPagPrazo;
    ui::DBEdit *edtResponsavel = nullptr, *edtValorTotalFrete = nullptr, *edtValorContrato = nullptr,
               *edtValorAdiantamento = nullptr, *edtBanco = nullptr, *edtAgencia = nullptr, *edtDigito = nullptr,
               *edtCNPJ = nullptr, *edtChavePix = nullptr;
    QLabel *lblResponsavel = nullptr, *lblBanco = nullptr;
    ui::DBLookupComboBox *cbTipoPagamento = nullptr, *cbAntecipacaoParcela = nullptr;
    ui::DBCheckBox *cbAltoDesempenho = nullptr, *cbPermiteAntecipar = nullptr;
    ui::PageControl* pcPagamento = nullptr;
    ui::TabSheet *tsComponentes = nullptr, *tsPrazo = nullptr;
    ui::DataGrid *gridComponentes = nullptr, *gridPrazo = nullptr;
    ui::SpeedButton *B_AddComp = nullptr, *B_ModComp = nullptr, *B_ExcluiComp = nullptr;
    ui::SpeedButton *B_AddPrazo = nullptr, *B_ModPrazo = nullptr, *B_ExcluiPrazo = nullptr;

    void FormShow(QObject* sender) override;
    // The close checks first; a refusal keeps the dialog open in edit state.
    void B_SairClick(QObject* sender) override;

    void edtResponsavelExit();
    void edtBancoExit();
    // Bank, agency or digit left: a filled one clears the institution's CNPJ.
    void DadosBancoExit(ui::DBEdit* campo);
    void edtCNPJExit();
    // The instalments page and the advance follow the payment type.
    void cbTipoPagamentoExit();
    void edtValorAdiantamentoExit();
    void AdicionaComponente();
    void AdicionaParcela();
    void ModificaLinha(db::Query& lista);
    void ExcluiLinha(db::Query& lista);

private:
    TF_Faturamento_Detalhe_Romaneio* romaneio_;
    double pagamento() const;
    void AbreDetalhes();
    void EditaComponente(bool novo);
    void EditaParcela(bool novo);
    void HabilitaCNPJ();
    void HabilitaBanco();
    void HabilitaAntecipar();
    bool editando() const;
};

} // namespace zelta
