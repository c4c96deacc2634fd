#pragma once
#include "frame/C_DetailGrid2.h"

namespace zelta::ui {
class DBEdit;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;

// "Rateio de Frete": links the freight invoice being edited to one goods
// invoice whose freight it carries (a row of the detail window's
// Q_Frete_Nota), chosen by supplier and number; a number the supplier used
// on several invoices of the company is resolved by the clerk's choice.
class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Frete_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe);

    ui::DBEdit* DBEdit1 = nullptr;   // CODIGO_FORNECEDOR
    ui::SpeedButton* b_fornecedor = nullptr;
    ui::DBText* DBText1 = nullptr;   // RAZAO_SOCIAL
    ui::DBEdit* DBEdit2 = nullptr;   // NOTA_ENTRADA
    ui::SpeedButton* b_Nota = nullptr;

    void FormShow(QObject* sender) override;
    void b_fornecedorClick(QObject* sender);
    // The supplier's name; the invoice search only with a supplier.
    void DBEdit1Exit(QObject* sender);
    void b_NotaClick(QObject* sender);
    // The goods invoice of the typed number: the only one, the clerk's choice
    // among several, or the row's own when none has it.
    void ObtemSequencialNota();
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;

private:
    QVariant empresa() const;
    TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};

} // namespace zelta
