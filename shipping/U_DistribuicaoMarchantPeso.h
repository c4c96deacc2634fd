#pragma once
#include "shipping/U_DistribuicaoMarchant.h"

class QButtonGroup;

namespace zelta {

// "Distribuição" by weight: the distribution by quantity of the merchant's
// order, where each distribution also names the charge species of the
// customer's titles and each item carries the weight given with it
// (PESO_MARCHANT), typed or, once the product has stored weights on the
// order, worked out from the average the clerk chooses. The customers are
// those sharing an agent with the order's customer.
class TF_DistribuicaoMarchantPeso : public TF_DistribuicaoMarchant {
    Q_OBJECT
public:
    TF_DistribuicaoMarchantPeso(QWidget* owner, double romaneio);

    QLineEdit* Edit_Especie = nullptr;
    QLabel *lblEspecie = nullptr, *lblDistribuicao = nullptr;
    // "Distribuição por peso:" 0 product average, 1 shipped average, 2 average still to distribute.
    QButtonGroup* cxRadioGroup1 = nullptr;
    int criterioPeso() const;

    bool edtClienteExit() override;
    void Edit_EspecieExit();
    // Only marks the distribution as one that may be undone; nothing is loaded.
    void edtDistribuicaoExit() override;
    bool Grava() override;
    void FormShow(QObject* sender) override;

    // The order's lines by product with their shipped weights and averages.
    static QString SqlProdutosPeso(bool porCodigo);

protected:
    void Pesquisa(QLineEdit* campo) override;

private:
    void mostraDistribuicao(bool mostra);
    bool especieValida();
};

// Makes the billing window's distribute button open this window for a load.
void RegistraDistribuicaoMarchantPesoShipping();

} // namespace zelta
