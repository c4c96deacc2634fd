#pragma once
#include "frame/C_EntryGrid5.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace zelta::ui {
class DateEdit;
}

namespace zelta {

class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

// "Solicitação de Limite de Crédito": the credit-limit requests filed in a
// period, for one customer or all (code 0). Only users the company's credit
// analysis lets ask for credit may use it; the window closes itself for the
// others. New requests are manual ("MA") and pending; only a pending request
// may be changed or deleted.
class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget* owner = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    db::Query Q_ValidaUsuario;
    ui::DateEdit* edtDataInicial = nullptr;
    ui::DateEdit* edtDataFinal = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLabel* lblCliente = nullptr;
    ui::SpeedButton* B_ClienteSolicitaLimite = nullptr;
    ui::DataGrid* gridManutencaoCredito = nullptr;
    ui::MenuItem* Localiza1 = nullptr;
    // The record editor, created with the list and freed with it.
    QPointer<TF_Solicita_Alteracao_Limite_Credito_Detalhe> F_Solicita_Alteracao_Limite_Credito_Detalhe;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_LocalizaClick(QObject* sender) override;
    void B_NovoClick();
    void B_AlteraClick(QObject* sender) override;
    // Deletes the current request after the question; a request no longer pending is refused.
    void B_ExcluiClick(QObject* sender) override;
    // The name of the typed customer, "< Todos >" for 0; an unknown code is refused and emptied.
    void edtClienteExit();
    void B_ClienteSolicitaLimiteClick();
    void MainTableAfterOpen(db::DataSet& dataSet) override;
    void MainTableAfterInsert(db::DataSet& dataSet);
    // A changed request is written only while it is still pending in the
    // database: one the credit analysis took up meanwhile is refused.
    void MainTableBeforePost(db::DataSet& dataSet);
    // Closes the window (after the error) unless the company's credit
    // analysis is on and the user may ask for credit.
    void ValidaPermissaoSolicitacao();

private:
    // The customer and the period of the filter into MainTable's parameters.
    void AplicaFiltro();
};

// Files a credit request of origin "PD" for the customer of an order, as
// the order window does, without showing the list.
void SolicitaCreditoPedido(double codigoCliente);

} // namespace zelta
