#pragma once
#include "frame/C_DetailGrid2.h"

class QLabel;

namespace zelta::ui {
class DBEdit;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;

// "Detalhes Ordem Compra": links one purchase order of the invoice's supplier
// group to the invoice (a row of the detail window's Q_Ordem_Compra_Entregue)
// by its document number; under the installation's setting the server makes
// the order's open items into invoice items, and the header takes the linked
// orders' totals. Values of orders in another currency are shown converted
// by the index of the invoice's issue date.
class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Ordem_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe);

    ui::DBEdit* DBEdit1 = nullptr;   // NUMERO_ORDEM
    ui::SpeedButton* b_pesquisa = nullptr;
    QLabel *Edit1 = nullptr, *Edit2 = nullptr, *Edit4 = nullptr;   // date, purchase process, value

    void FormShow(QObject* sender) override;
    // The group's orders still to be received, of the invoice's company, not
    // linked to an invoice that is not closed.
    void b_pesquisaClick(QObject* sender);
    // The typed order (any company of the group): its figures and key, or a
    // warning and no number.
    void DBEdit1Exit(QObject* sender);
    void B_GravaClick(QObject* sender) override;
    // Saves the link and, under the setting, starts another; a failed save is reported.
    void B_NovoClick(QObject* sender) override;
    // Saves the link and has the server make its items (only under the setting).
    void GeraItemEntrada();
    // The header's products, services, IPI, discounts and expenses from the linked orders.
    void atualizaDados();
    // The search's statement (binds :DOCUMENTO_FAMILIA, :DATA_EMISSAO, :CODIGO_EMPRESA).
    static QString SqlPesquisaOrdens();

private:
    bool geraItens() const;
    void limpaRotulos();
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

} // namespace zelta
