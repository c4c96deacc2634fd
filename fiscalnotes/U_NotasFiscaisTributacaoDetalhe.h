#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"

#include <QLabel>
#include <QRadioButton>

namespace zelta {

class TF_NotasFiscaisDetalhe;

// "Detalhe Tributação de Impostos": one tax summary line of an outgoing note
// (tax, CFOP, taxation kind, base, rate, value, corresponding ICMS rate and a
// remark), edited in place on the note form's tax-line dataset. The kind
// decides which of base, rate and value may be typed; on an existing
// Tributado line the value follows rate × base. Saving a changed line marks
// the note for validation when its form closes.
class TF_NotasFiscaisTributacaoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotasFiscaisTributacaoDetalhe(TF_NotasFiscaisDetalhe* nota, QWidget* owner = nullptr);

    ui::DBEdit* edtImposto = nullptr;
    ui::SpeedButton* btnImposto = nullptr;
    ui::DBText* txtImposto = nullptr;
    ui::DBEdit* edtNatureza = nullptr;
    ui::SpeedButton* btnNatureza = nullptr;
    ui::DBText* txtNatureza = nullptr;
    ui::DBRadioGroup* rgTipo = nullptr;
    QLabel* lblBase = nullptr;
    ui::DBEdit* edtBase = nullptr;
    ui::DBEdit* edtAliquota = nullptr;
    ui::DBEdit* edtValor = nullptr;
    ui::DBEdit* edtAliquotaCorresp = nullptr;
    ui::DBMemo* memObservacoes = nullptr;

    // The radio item of a taxation code (1, 2, 3, 5); nullptr for others.
    QRadioButton* ItemTipo(int codigo) const;

    void FormShow(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    // Captions and enabled edits by the selected taxation and the tax.
    void AplicaRegras();
    virtual void rgTipoClick(QObject* sender);
    virtual void edtAliquotaExit(QObject* sender);
    virtual void edtImpostoExit(QObject* sender);
    virtual void edtNaturezaExit(QObject* sender);
    virtual void btnImpostoClick(QObject* sender);
    virtual void btnNaturezaClick(QObject* sender);

private:
    int TipoSelecionado() const;
    int Imposto() const;
    void Habilita(ui::DBEdit* edit, bool habilita, bool zera);
    TF_NotasFiscaisDetalhe* nota_;
};

} // namespace zelta
