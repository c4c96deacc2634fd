// The dialog of one addition of an imported item's import declaration: the
// family's addition dialog on the earlier item form's additions.
#include "legacy-incoming/U_NotaEntradaDetalheItemAdicao.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

namespace zelta {

QPointer<TF_NotaEntradaDetalheItemAdicao> F_NotaEntradaDetalheItemAdicao;

TF_NotaEntradaDetalheItemAdicao::TF_NotaEntradaDetalheItemAdicao(TF_Nota_Entrada_Detalhe_Item* item)
    : TF_NotaEntradaDetalheItemAdicao_Novo(&item->DS_Adicao) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItemAdicao"));
    DBEditNumeroAdicao = edtNumeroAdicao;
}

} // namespace zelta
