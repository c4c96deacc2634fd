/*
 * Extends the item dialog with a weight and an editable price, over a balance taken from the
 * ordered quantities. Leaving the product reuses the inherited acceptance and fills the price when
 * it is zero. Leaving the quantity first caps it, then, if the order already has stored weight for
 * the product, sets the item's weight to quantity times the average chosen in the window. The
 * inherited commit check runs on this dialog's balance query as well.
 */
#include "shipping/U_DistribuicaoMarchantDetalhePeso.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"
#include "shipping/U_DistribuicaoMarchantPeso.h"

#include <QFormLayout>

namespace zelta {

namespace {

// What remains of the product's ordered quantity (kits as they are).
const char* const kSaldoPeso = R"(SELECT /*PRG#8769*/ X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA,
       SUM(X.QUANTIDADE) QUANTIDADE, MAX(X.VALOR_UNITARIO) VALOR_UNITARIO
  FROM (SELECT I.SEQUENCIAL_PRODUTO, NVL(I.QUANTIDADE, 0) QUANTIDADE, I.VALOR_UNITARIO
          FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
        UNION ALL
        SELECT DI.SEQUENCIAL_PRODUTO, -NVL(DI.QUANTIDADE, 0), NULL
          FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI
         WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT) X,
       ZELTA_VEN.PRODUTO PR
 WHERE PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
 GROUP BY X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA
HAVING SUM(X.QUANTIDADE) <> 0)";

// A null price thus counts as not set, and a null weight as none.
core::Decimal decimal(const db::Field& f) { return f.isNull() ? core::Decimal() : f.asDecimal(); }

// A divisor whose whole part is 0 divides by 1.
core::Decimal divisor(const core::Decimal& d) {
    // The list's SQL applies the same rule with DECODE and TRUNC, so both give the same averages.
    // A quantity of 0.5 truncates to 0 and divides by 1, while 1.5 divides by 1.5.
    return (d.truncated(0) <=> core::Decimal()) == 0 ? core::Decimal(1) : d;
}

} // namespace

// The balance query adds ordered lines and subtracts distributed ones: 10 ordered with 4 given
// leaves 6. With all 10 given the sum is 0, HAVING drops the row and AceitaProduto refuses the
// product.
TF_DistribuicaoMarchantDetalhePeso::TF_DistribuicaoMarchantDetalhePeso(TF_DistribuicaoMarchantPeso* janela)
    : TF_DistribuicaoMarchantDetalhe(janela, QString::fromLatin1(kSaldoPeso)), janelaPeso_(janela) {
    setObjectName(QStringLiteral("F_DistribuicaoMarchantDetalhePeso"));
    edtPeso = new ui::DBEdit(QStringLiteral("edtPeso"), painel_);
    edtPeso->setDataSource(&janela->DS_ItemDistribuicao);
    edtPeso->setDataField(QStringLiteral("PESO_MARCHANT"));
    edtPeso->setMaximumWidth(140);
    // Row 2 held the unit price, which moves down, so the weight sits between quantity and price.
    form_->insertRow(2, QStringLiteral("Peso"), edtPeso);
    edtValorUnitario->setReadOnly(false);
    ui::bindKeyDown(edtValorUnitario, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        // Enter on the price, the last field of the form, does what B_Novo does, so items can be
        // typed in a row without the mouse.
        B_NovoClick(B_Novo);
    });
}

// Does not call the inherited version, which would overwrite the clerk's price with the balance
// row's.
bool TF_DistribuicaoMarchantDetalhePeso::edtProdutoExit() {
    if (!AceitaProduto()) return false;
    const QString produto = MainTable->fieldByName("CODIGO_PRODUTO").asString().trimmed();
    // A price the clerk set stays; otherwise the first order line's of the product.
    if ((decimal(MainTable->fieldByName("VALOR_UNITARIO")) <=> core::Decimal()) == 0)
        MainTable->fieldByName("VALOR_UNITARIO")
            .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG#8769*/ I.VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO P "
                                                       " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                                                       "   AND P.CODIGO_PRODUTO = :CODIGO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                                        {{QStringLiteral("PEDIDO"), janela_->pedido()}, {QStringLiteral("CODIGO"), produto}}));
    return true;
}

void TF_DistribuicaoMarchantDetalhePeso::edtQuantidadeExit() {
    // The cap comes first, so the weight is worked out from the quantity that stays.
    LimitaQuantidade();
    const QString produto = MainTable->fieldByName("CODIGO_PRODUTO").asString().trimmed();
    db::Query guardados(DataBaseName());
    // An aggregate without GROUP BY returns one row even when nothing matches, so the fields can
    // be read without testing for an empty result.
    guardados.open(QStringLiteral("SELECT /*PRG#8769*/ COUNT(1) ITENS, NVL(SUM(DI.PESO_MARCHANT), 0) PESO "
                                  "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, ZELTA_VEN.PRODUTO P "
                                  " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT "
                                  "   AND P.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :CODIGO"),
                   {{QStringLiteral("PEDIDO"), janela_->pedido()}, {QStringLiteral("CODIGO"), produto}});
    // The first weights of a product are the clerk's: no average applies yet.
    if (guardados.fieldByName("ITENS").asInteger() == 0 || decimal(guardados.fieldByName("PESO")) <= core::Decimal()) return;
    // The averages of the product typed, not of whichever row the list shows.
    db::Query medias(DataBaseName());
    medias.open(TF_DistribuicaoMarchantPeso::SqlProdutosPeso(true),
                {{QStringLiteral("SEQUENCIAL_PEDIDO"), janela_->pedido()}, {QStringLiteral("CODIGO_PRODUTO"), produto}});
    // The query drops products with nothing left to distribute; the weight then stays as it was.
    if (medias.isEmpty()) return;
    // A working copy: the raise to 1 below affects the weight, not the item's quantity.
    core::Decimal quantidade = decimal(MainTable->fieldByName("QUANTIDADE"));
    core::Decimal media;
    switch (janelaPeso_->criterioPeso()) {
    case 1:
        // With 120 shipped for 10 units the average is 12, so 3 units weigh 36.
        media = decimal(medias.fieldByName("PESO_DISTRIBUICAO")) / divisor(decimal(medias.fieldByName("QUANTIDADE_DISTRIBUICAO")));
        break;
    case 2:
        // After 4 of those 10 units took 60, the remaining 60 over 6 gives 10 a unit. A typed 0.5
        // is raised to 1 and so takes 10, not 5.
        media = decimal(medias.fieldByName("PESO_A_DISTRIBUIR")) / divisor(decimal(medias.fieldByName("QUANTIDADE")));
        if (quantidade < core::Decimal(1)) quantidade = core::Decimal(1);
        break;
    default:
        // Criterion 0 lands here and takes the gross weight from the product's own record.
        media = decimal(medias.fieldByName("PESO_MEDIO_PRODUTO"));
        break;
    }
    // Replaces a weight typed by hand each time the quantity is left under these conditions.
    MainTable->fieldByName("PESO_MARCHANT").setValue((quantidade * media).toVariant());
}

} // namespace zelta
