#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

// "Adicionar Títulos a Receber": the partner's open receivables the clerk
// ticks to compensate against the note's payables. OK lists the ticked keys
// under hand-over key 3 and ties them to the note; the payable title is set
// on those rows when it is generated. Ticks are never written back.
class TF_Nota_Entrada_Detalhe_Titulos_Compensacao : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Titulos_Compensacao(QWidget* owner = nullptr);

    db::Query Q_Titulo_Compensacao;
    db::UpdateSQL Upd_Titulo_Compensacao;
    db::DataSource DS_Titulo_Compensacao;
    ui::DataGrid* view_Titulo = nullptr;
    ui::SpeedButton* btnAdiciona = nullptr;
    ui::SpeedButton* b_MarcarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;

    double vSequencialNotaEntrada = 0;
    bool InseriuCompensacao = false;

    // Opens the receivables of a customer, company (0: any) and currency (0: any).
    void Abre(const QVariant& cliente, const QVariant& empresa, const QVariant& moeda);
    void FormShow(QObject* sender) override;
    // Ticks, unticks or inverts every row; the current row stays current.
    void b_MarcarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    // Refuses an empty choice; else hands the ticked keys over and closes.
    void btnAdicionaClick(QObject* sender);
    void B_SairClick(QObject* sender) override;

private:
    void marca(int modo);  // 1 tick, 0 untick, -1 invert
};

// Ties the receivables the dialog just tied to `nota` (hand-over key 3) to
// the payable `titulo` generated for them, in one transaction on `banco`.
// Only rows still tied to no payable are written; when another clerk removed
// or tied one of them meanwhile, nothing is written and the clerk is told.
void LigaCompensacaoAoTituloPagar(const QString& banco, const QVariant& nota, const QVariant& titulo);

} // namespace zelta
