#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/Query.h"

class QFormLayout;
class QLabel;

namespace zelta::ui {
class DBEdit;
}

namespace zelta {

class TF_DistribuicaoMarchant;

// "Detalhes Distribuição": one item of a merchant distribution, edited on
// the window's item query. The product must still have quantity to
// distribute on the order; the quantity is capped at what remains (plus what
// the item being modified held); the unit price comes from the order.
class TF_DistribuicaoMarchantDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant* janela);
    // With the remaining-quantity query (by SEQUENCIAL_PEDIDO and CODIGO_PRODUTO) of a variant of the window.
    TF_DistribuicaoMarchantDetalhe(TF_DistribuicaoMarchant* janela, const QString& sqlSaldo);

    ui::DBEdit *edtProduto = nullptr, *edtQuantidade = nullptr, *edtValorUnitario = nullptr;
    QLabel* lblProduto = nullptr;
    // The product's remaining quantity on the order (one row, or none).
    db::Query Q_Saldo;

    void FormShow(QObject* sender) override;
    // False when the product was refused (already said) or left empty.
    virtual bool edtProdutoExit();
    virtual void edtQuantidadeExit();

protected:
    void abreSaldo(const QString& codigo);
    // The product typed: an empty one leaves the dialog, one with nothing
    // left is refused (false, already said); otherwise the item takes it.
    bool AceitaProduto();
    core::Decimal saldo() const;
    // Caps the typed quantity at what remains plus the item's former quantity.
    void LimitaQuantidade();
    TF_DistribuicaoMarchant* janela_;
    QString produtoLembrado_;
    QWidget* painel_ = nullptr;
    QFormLayout* form_ = nullptr;
};

} // namespace zelta
