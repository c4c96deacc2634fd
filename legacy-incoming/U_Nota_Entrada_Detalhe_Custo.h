#pragma once
#include "frame/C_DetailGrid2.h"
#include "incoming/detail/DistribuicaoFinanceiraNota.h"

class QLabel;

namespace zelta::db {
class DataSet;
} // namespace zelta::db

namespace zelta::ui {
class DBEdit;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Detalhes Distribuição Financeira": one row of the invoice's financial
// distribution (commitment or account, cost object, value) on the detail
// window's Q_DistribuicaoCusto; the window's before-post checks the row.
class TF_Nota_Entrada_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Custo(TF_Nota_Entrada_Detalhe* detalhe);

    ui::DBEdit* DBEdit2 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;
    ui::DBEdit* DBEdit4 = nullptr;
    // The searches of the commitment (or account), the cost object and the
    // account number; F3 on each edit clicks its button.
    ui::SpeedButton *b_empenho = nullptr, *b_objeto_custo = nullptr, *b_conta = nullptr;
    void b_empenhoClick(QObject* sender);
    void b_objeto_custoClick(QObject* sender);
    void b_contaClick(QObject* sender);
    QLabel *LabelDistribuido = nullptr, *LabelADistribuir = nullptr;
    // The show's own checks are skipped once (the caller has just made them).
    bool vchecaFormShow = true;
    int plano_contas_unificado = 0;

    // What is distributed and what is left; a closed note's row is only read.
    void FormShow(QObject* sender) override;

    // Under the unified chart, loads the commitment's account into
    // contaContabil and, unless the note is closed, cancelled or denied, lets
    // the account decide the row's cost object (its only one, fixed; none
    // without a cost centre; the clerk's otherwise) and lock or free its edit.
    // A new row, or one whose commitment changed, also takes the commitment as
    // its account number.
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    void DBEdit2Exit(QObject* sender);
    detalhe_entrada::TContaDoEmpenho contaContabil;

private:
    // The row in edit, or null when it cannot be changed.
    db::DataSet* linhaEditavel();
    TF_Nota_Entrada_Detalhe* detalhe_;
};

} // namespace zelta
