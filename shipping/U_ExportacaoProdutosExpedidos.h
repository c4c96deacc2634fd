#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace zelta {
namespace ui {
class DataGrid;
}

// "Exportação de Produtos Expedidos": moves the shipped boxes (lots of the
// order items) of an origin order to a destination order, box by box or all
// at once, and back; each move re-points the box to a destination item of
// its product (or of a composed product made of it), brings the items'
// quantities up to date and leaves a record of the move in the label control.
//
// The invoice-cancellation dialogs use it through SetarPedidoOrigemDestino
// (moves everything, or lets the user move item by item when the origin has
// composed or similar products; vFinalizadaTransferencia says afterwards
// whether no box was left in the origin) and DesfazerTransferenciaPedidoOrigemDestino.
// Orders are looked up on the library's own database and then on the
// master database of a replicated installation (the link MASTER); a box moved
// between the two is copied with a new key and deleted at its source, in
// replication mode on both sides, within the move's one transaction.
class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    QLineEdit* nedtPedOrigem = nullptr;
    QLineEdit* nedtPedDestino = nullptr;
    QLineEdit* nedtItemOrigem = nullptr;
    QLineEdit* nedtItemDestino = nullptr;
    QLabel* lblClienteOrigem = nullptr;
    QLabel* lblClienteDestino = nullptr;
    QLabel* lblProdutoOrigem = nullptr;
    QLabel* lblProdutoDestino = nullptr;
    QToolButton* btnOrigemDestino = nullptr;        // ">"
    QToolButton* btnOrigemDestinoTodos = nullptr;   // ">>"
    QToolButton* btnDestinoOrigem = nullptr;        // "<"
    QToolButton* btnDestinoOrigemTodos = nullptr;   // "<<"
    ui::DataGrid* grdOrigem = nullptr;
    ui::DataGrid* grdDestino = nullptr;
    db::Query Q_Origem, Q_Destino;
    db::DataSource DS_Origem, DS_Destino;

    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    // Where each order was found: "LOCAL" or "REMOTO" (the master database, through the link MASTER).
    QString link_PedidoOrigem = QStringLiteral("LOCAL");
    QString link_PedidoDestino = QStringLiteral("LOCAL");

    // Moves every box of AOrigem to ADestino for an invoice cancellation (the
    // window shows the result, or lets the user move item by item). Nothing
    // happens when either order is 0.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    // Moves every box of ADestino back to AOrigem; true at once when either is
    // 0. With composed or similar products nothing moves: false (with a
    // warning) while the destination still holds boxes, else true.
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    // Field exits; false when the value was refused (already said).
    bool nedtPedOrigemExit();
    bool nedtPedDestinoExit();
    bool nedtItemOrigemExit();
    bool nedtItemDestinoExit();
    void HabilitaBotoesTransferencia();
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;

private:
    void montaTela();
    void move(bool daOrigem, bool todos);
    // Moves the selected boxes of `fonte` to `pedidoAlvo` (its item `itemAlvo`, 0: any of the box's product).
    void TransfereCaixas(db::Query& fonte, ui::DataGrid& grade, bool todos, const QString& linkFonte, const QString& linkAlvo,
                         double itemAlvo, double pedidoAlvo, double pedidoFonte);
    bool ExcluiControleEtiqueta(const QString& caixa, double origem, double destino);
    bool abreItens(bool origem);
    bool origemComSimilarOuComposto() const;
    double pedidoOrigem() const;
    double pedidoDestino() const;

    double pedidoOrigemAntigo = -1, pedidoDestinoAntigo = -1;
    double nSeqItemPedidoOrigem = 0, nSeqItemPedidoDestino = 0;
    int nTodos = 0;
    // The side each list was read from ("LOCAL" or "REMOTO").
    QString linkListaOrigem = QStringLiteral("LOCAL"), linkListaDestino = QStringLiteral("LOCAL");
};

// Installs the transfer of shipped boxes for the invoice-cancellation dialogs.
void RegistraTransferenciaExpedicaoShipping();

} // namespace zelta
