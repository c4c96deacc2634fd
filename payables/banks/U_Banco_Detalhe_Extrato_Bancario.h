#pragma once
#include "frame/C_DetailGrid2.h"

namespace zelta::ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Banco_Detalhe;

// "Banco Extrato Bancário": the record editor of one statement reconciliation
// entry of the bank (the bank editor's Q_HistConcBanco): the description as
// the bank's statement writes it, how it is matched, the credit and the debit
// bank history and whether the statement is updated. A history must exist and
// be of the field's kind (movement species 'C' for credit, 'D' for debit).
class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(TF_Banco_Detalhe* banco);

    ui::DBRadioGroup* DBRadioGroup_FormaBusca = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    ui::SpeedButton *b_banco = nullptr, *b_bancoDeb = nullptr;
    ui::DBText *DBText_Credito = nullptr, *DBText_Debito = nullptr;
    ui::DBCheckBox* DBCheckBox_Atualiza = nullptr;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void b_bancoClick();
    void b_bancoDebClick();
    void DBEdit2Exit();
    void DBEdit3Exit();

    // One of the two history fields (credit, debit), described as data.
    struct Historico;

private:
    void Pesquisa(const Historico& h);
    void Saida(const Historico& h);
    TF_Banco_Detalhe* banco_;
};

} // namespace zelta
