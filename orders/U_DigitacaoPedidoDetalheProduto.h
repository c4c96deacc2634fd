#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/ui/DataControls.h"

#include <QLabel>
#include <QPointer>

class QTabWidget;
class QPushButton;

namespace zelta {

class TF_DigitacaoPedidoDetalhe;

// "Detalhe Itens": one item of the order being edited, over the order
// window's item query: the product, its unit type and shipping mode, its
// quantity and unit price, and the total they make. What may be changed
// follows the order: a closed order, or one made from another, shows its item
// read-only; a re-billing order keeps the product and takes the shipped
// quantity; an order that may no longer be altered keeps the tool bar off.
// Saving posts the item and writes it through the item query's cached
// updates, with the item rules the query carries.
class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* pedido);

    ui::DBEdit* Codigo_Produto = nullptr;
    QPushButton* btnProduto = nullptr;
    ui::DBRadioGroup* rgTipoUnidade = nullptr;
    ui::DBRadioGroup* rgFormaExpedicao = nullptr;
    ui::DBEdit* edtQuantidade = nullptr;
    ui::DBEdit* edtValorUnitario = nullptr;
    QLabel* lblTotal = nullptr;
    QWidget* pnlRefaturamento = nullptr;
    ui::DBEdit* edtQuantidadeExpedida = nullptr;
    QWidget* pnlDesativarValidacao = nullptr;
    QWidget* pnlItemCliente = nullptr;
    QWidget* pnlBotoesExportacao = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* TabGeral = nullptr;
    QWidget* TabCriterioExpedicao = nullptr;
    QWidget* TabCriterioFaturamento = nullptr;
    QWidget* TabObservacao = nullptr;

    // The item has just been saved: a second "Grava" does nothing.
    bool Gravou = false;
    int vVisualizaCriterioFat = 0;
    QString vUnidadeMedida;
    QString Old_produto;
    double sequencial_produto = 0;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    // The total the typed quantity and unit price make.
    void AtualizaTotal();
    void FocaEditAposMensagem();
    // A typed product code: the product it names, or a refusal when there is none.
    void Codigo_ProdutoExit();
    void AplicaPermissaoEdicao();
    void HabilitaFormaExpedicao();
    bool PermiteAlterarFormaExpedicao();
    int BloqueiaFormaExpedicao(const QVariant& empresa);
    // SEQUENCIAL_PRODUTO of a product code, 0 when there is none.
    double RetornaSequencialProduto(double codigo);

private:
    bool inserindo() const;
    bool pedidoDeRefaturamento();
    int usuario(const char* coluna, bool maiusculas);
    QPointer<TF_DigitacaoPedidoDetalhe> pedido_;
};

} // namespace zelta
