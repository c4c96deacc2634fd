#pragma once
#include "frame/C_Print_Form5.h"
#include "platform/db/Query.h"

#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;

namespace zelta::ui {
class DateEdit;
}

namespace zelta {

class TF_eDocImpressaoBoleto;
class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe;

// "Impressão Boleto": previews, prints or e-mails the slip of one receivable
// title. A title whose account registers its slips at the slip service
// (remittance type "PM" or "PA") goes through the service; every other one
// through the slip document form and the bank-slip engine. The caller sets
// the title and the switches, shows the window and reads whether a slip was
// generated; in batch mode a failing title is recorded as its inconsistency
// and the window closes instead of showing the failure.
class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto(TF_Titulo_Receber_Novo* browse, TF_Titulo_Receber_Novo_Detalhe* detalhe,
                                          QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    ui::DateEdit* edtDataBase = nullptr;
    QPlainTextEdit* mmJustificativa = nullptr;
    QGroupBox* rdgValorDocumento = nullptr;
    QButtonGroup* opcoesValor = nullptr;

    db::Query qryParametrosFinanceiro, Q_Obs_Banco, Q_SolicitaPlugBoleto, Q_ParametrosPlugBoleto;
    // The shared slip document form, owned by this window.
    TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

    double SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;

    // The title the window works on, also handed to the slip form under
    // ZELTA.CLAUSULA_IN key 10.
    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    // True: the base date is cleared and greyed, the value option 0 and closed;
    // false: the base date is today's, editable, the option open.
    void habilitaOpcaoValorDocumento(bool habilitar);
    // True: as habilitaOpcaoValorDocumento(false), with the justification open;
    // false: date read-only and empty, option closed, justification closed.
    void HabilitaDesabilitaComponentes(bool habilitar);
    int OpcaoValor() const;
    void setOpcaoValor(int opcao);

    void FormShow(QObject* sender) override;
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    void B_EnviaClick();
    void rdgValorDocumentoClick();

    // The slip-service statements the complementary window shares.
    static QString SqlParametrosPlugBoleto();
    static QString SqlObsBanco();
    // The remittance type of the title's own account ("" without one).
    QString TipoRemessaTitulo() const;
    // With value option 2: the base date may not come before the original due
    // date (when that is today or later) nor before today; refuses with its
    // message and a silent abort.
    void ValidaDataBase();

private:
    // A homologation problem of this title joins the run's: a later title's
    // clean slip does not clear what an earlier one found.
    void AnotaErroHomologacao();
    void MontaTela();
    // Visualiza ("V", "Open") and Imprime ("I", "Print").
    void GeraBoleto(const QString& operacao, const QString& acao);
    // The service's slip of the title, stored; opened ("Open") or printed
    // ("Print"), or only stored when `acao` is empty.
    void RotaServico(const QString& acao);
    void Reabre(db::Query& q);
    TF_Titulo_Receber_Novo* browse_;
    QPointer<TF_Titulo_Receber_Novo_Detalhe> detalhe_;
    QString FSQLPlugBoleto;
};

} // namespace zelta
