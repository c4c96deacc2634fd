#pragma once
#include "incoming/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Detalhes Imposto" of the earlier family: the current family's editor of
// an other-tax row, over the earlier detail window's Q_Outra_Tributacao.
class TF_Nota_Entrada_Detalhe_Outra_Tributacao : public TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Outra_Tributacao(TF_Nota_Entrada_Detalhe* detalhe);
};

} // namespace zelta
