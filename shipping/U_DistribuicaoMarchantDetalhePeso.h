#pragma once
#include "shipping/U_DistribuicaoMarchantDetalhe.h"

namespace zelta {

class TF_DistribuicaoMarchantPeso;

// "Detalhes Distribuição" of the distribution by weight: product, quantity,
// weight and an editable unit price. Once the order holds items of the
// product with weight, the weight follows the window's chosen average of the
// product typed.
class TF_DistribuicaoMarchantDetalhePeso : public TF_DistribuicaoMarchantDetalhe {
    Q_OBJECT
public:
    explicit TF_DistribuicaoMarchantDetalhePeso(TF_DistribuicaoMarchantPeso* janela);

    ui::DBEdit* edtPeso = nullptr;

    bool edtProdutoExit() override;
    void edtQuantidadeExit() override;

private:
    TF_DistribuicaoMarchantPeso* janelaPeso_;
};

} // namespace zelta
