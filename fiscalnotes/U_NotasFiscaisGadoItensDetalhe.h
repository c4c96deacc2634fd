#pragma once
#include "fiscalnotes/TributacaoItemSaida.h"
#include "frame/C_DetailGrid5.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"

#include <memory>

namespace zelta {

class TF_NotasFiscaisDetalhe;

// "Detalhes Item": one returned head-of-cattle row of an outgoing note that
// gives back cattle received on an incoming note. It edits the note form's
// cattle list in place (that list's "Modifica"): description, unit, quantity
// and price (these two only for a clerk allowed to change note values), the
// ICMS and IPI situations and the nature of operation, checked as on every
// outgoing item. The note form copies the saved row into its service item.
class TF_NotasFiscaisGadoItensDetalhe : public TF_DetailGrid5, public tributacao_item_saida::ControlesItem {
    Q_OBJECT
public:
    explicit TF_NotasFiscaisGadoItensDetalhe(TF_NotasFiscaisDetalhe* nota, QWidget* owner = nullptr);
    ~TF_NotasFiscaisGadoItensDetalhe() override;

    ui::DBEdit* edtDescricao = nullptr;
    ui::DBEdit* edtUnidade = nullptr;
    ui::SpeedButton* btnUnidade = nullptr;
    ui::DBText* txtUnidade = nullptr;
    ui::DBEdit* edtQuantidade = nullptr;
    ui::DBEdit* edtValorUnitario = nullptr;
    ui::DBEdit* edtValorTotal = nullptr;
    ui::DBEdit* edtNotaEntrada = nullptr;
    ui::DBEdit* edtSituacaoIcms = nullptr;
    ui::SpeedButton* btnSituacaoIcms = nullptr;
    ui::DBText* txtSituacaoIcms = nullptr;
    ui::DBEdit* edtSituacaoIpi = nullptr;
    ui::SpeedButton* btnSituacaoIpi = nullptr;
    ui::DBText* txtSituacaoIpi = nullptr;
    ui::DBEdit* edtNatureza = nullptr;
    ui::SpeedButton* btnNatureza = nullptr;
    ui::DBText* txtNatureza = nullptr;

    // The shared routines touch no tax edit of this window: it has none of them.
    void habilita(tributacao_item_saida::Controle, bool) override {}
    bool habilitado(tributacao_item_saida::Controle) const override { return false; }
    void legendasIcms(bool) override {}
    void focaNatureza() override;

    void FormShow(QObject* sender) override;
    virtual void edtUnidadeExit(QObject* sender);
    virtual void btnUnidadeClick(QObject* sender);
    // Total = quantity x unit price, not rounded.
    virtual void edtValoresExit(QObject* sender);
    virtual void edtSituacaoIcmsExit(QObject* sender);
    virtual void btnSituacaoIcmsClick(QObject* sender);
    virtual void edtSituacaoIpiExit(QObject* sender);
    virtual void btnSituacaoIpiClick(QObject* sender);
    // Refuses (zelta::Abort after its message) a nature the note cannot take.
    virtual void edtNaturezaExit(QObject* sender);
    virtual void btnNaturezaClick(QObject* sender);

private:
    // While editing, the description column takes the table's DESCRICAO for the code column.
    void descreve(const char* descricao, const char* tabela, const char* chave, const char* codigo);
    // A search into the edit's field (its style a pgStyle); a choice runs the edit's exit.
    void pesquisa(ui::DBEdit* edit, const char* sql, int estilo, const QString& ordem,
                  void (TF_NotasFiscaisGadoItensDetalhe::*saida)(QObject*));
    void montaTela();
    void ligaEventos();
    TF_NotasFiscaisDetalhe* nota_;
    std::unique_ptr<tributacao_item_saida::Tributacao> tributacao_;
};

} // namespace zelta
