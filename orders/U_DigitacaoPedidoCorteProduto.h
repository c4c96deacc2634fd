#pragma once
#include "platform/core/Decimal.h"
#include "frame/C_Form5.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVariant>

class QDoubleSpinBox;

namespace zelta {

namespace pedidos {
// Why a cut of `quantidade` is refused for an item ordered with `original`
// and already cut by `jaCortado` (empty when it may go ahead), and whether
// the refusal is a warning (true) or an information (false).
struct RecusaCorte {
    QString mensagem;
    bool aviso = false;
    bool foco = false;   // the justification is what is missing
};
RecusaCorte ValidaCorte(const core::Decimal& quantidade, const core::Decimal& original, const core::Decimal& jaCortado,
                        const QString& justificativa);
} // namespace pedidos

// "Cortar Produto do Pedido": takes part of one order item's quantity out of
// the order with a justification. The item is read again from the database
// when the dialog opens, so the checks see what is stored, not what a grid
// showed. The cut's writes land together or not at all; after a cut the
// dialog closes with mrOk.
class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoCorteProduto(QWidget* owner, double sequencialItemPedido);

    QLabel* lblProduto = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLabel* lblValorUnitario = nullptr;
    QLabel* lblQuantidadeOriginal = nullptr;
    QLabel* lblQuantidadeCortada = nullptr;
    QDoubleSpinBox* nedtQtdeCortar = nullptr;
    QPlainTextEdit* mmJustificativa = nullptr;
    ui::SpeedButton* btnCortarProduto = nullptr;

    // Masks and decimals by the item's unit; empties the entry.
    void FormShow(QObject* sender) override;
    void btnCortarProdutoClick();

protected:
    // Enter or Tab with a quantity and a justification cuts.
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void leItem();
    double sequencialItem_;
    bool porPeso_ = false;
    core::Decimal quantidade_, original_, cortada_;
    bool ocupado_ = false;
};

} // namespace zelta
