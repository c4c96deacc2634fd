#pragma once
#include "frame/C_DetailGrid2.h"

class QLabel;

namespace zelta::ui {
class DBEdit;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Detalhes Ordem Compra": links one more purchase order to the invoice by
// its document number (on the detail window's Q_Ordem_Compra_Entregue) and,
// where the installation asks for it, has the server turn the order's open
// items into invoice items; the header then takes the orders' totals.
class TF_Nota_Entrada_Detalhe_Ordem : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Ordem(TF_Nota_Entrada_Detalhe* detalhe);

    ui::DBEdit* DBEdit1 = nullptr;  // the order's document number
    ui::SpeedButton* b_pesquisa = nullptr;
    QLabel *Edit1 = nullptr, *Edit2 = nullptr, *Edit4 = nullptr;  // date, purchase process, value

    void FormShow(QObject* sender) override;
    // The orders of the supplier family still to be received.
    void b_pesquisaClick(QObject* sender);
    // The typed order: its date, process and value, or a warning and no number.
    void DBEdit1Exit(QObject* sender);
    // Save and a new link.
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    // The order's open items as invoice items (when the installation generates them).
    void GeraItemEntrada();
    // The header's products, services, IPI, discounts and expenses from the linked orders.
    void atualizaDados();

private:
    void limpaRotulos();
    TF_Nota_Entrada_Detalhe* detalhe_;
};

// The suppliers of the invoice's family (same CNPJ or head office), as a
// condition on `coluna` with the document bound as :DOCUMENTO_FAMILIA.
QString CondicaoFamiliaFornecedor(const QString& coluna);

// The payment term of the order `o` (an alias of ZELTA_MAT.ORDEM_COMPRA), at
// most 40 characters: the condition its supplier quoted in the order's
// purchase process, else the order's own instalments.
QString PrazoPagamentoOrdem(const QString& o);

// The factor that brings the order `o`'s values to the national currency:
// its index's value on :DATA_INDICE, 1 when the index has none or 0.
QString FatorIndiceOrdem(const QString& o);

} // namespace zelta
