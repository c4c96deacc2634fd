#pragma once
#include "frame/C_DetailGrid2.h"

#include <QStringList>

#include <QPointer>

class QLabel;
class QRadioButton;

namespace zelta::ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
} // namespace zelta::ui

namespace zelta {

class TF_Recebimento_Titulo;

// "Detalhes Recebimento Título": one work row of a settlement with its gross
// and net values, additions, discounts and their ledger accounts. Gross or
// net is typed and the other follows. "&Grava" confirms (Tag 1) once every
// addition or discount above zero has its account and no amount is
// negative; "&Sair" leaves (Tag 0). The row itself is never saved here: the
// caller writes what it prepared.
class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner);

    int Tag = 0;
    // A recorded settlement line is shown: its amounts and date stay closed,
    // only the four accounts may change.
    bool SomenteContas = false;
    // The four account numbers (addition 1, 2, discount 1, 2) as "&Grava" accepted them.
    QStringList ContasAceitas;
    ui::DBText *DBText1 = nullptr, *DBText2 = nullptr, *DBText3 = nullptr, *DBText4 = nullptr, *DBText5 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit6 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr,
               *DBEdit10 = nullptr;
    ui::DBEdit *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr;
    ui::SpeedButton *b_ca1 = nullptr, *b_ca2 = nullptr, *b_cd1 = nullptr, *b_cd2 = nullptr;
    QLabel *Label22 = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    ui::DBDateEdit* ZozazoDBDateTimeEdit1 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    QRadioButton *Radio_Bruto = nullptr, *Radio_Liquido = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void Verifica_Opcao();
    void Atualiza_Valor();
    void B_GravaClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;
    // The account's description beside its field (empty for an unknown number).
    void MostraConta(int linha);
    // The chart-of-accounts search for account line 0..3 (addition 1, 2, discount 1, 2).
    void PesquisaConta(int linha);

    // The chart-of-accounts company: the settlement's "&Local" selector.
    int EmpresaContabil() const;

private:
    struct LinhaConta {
        ui::DBEdit* valor;
        ui::DBEdit* conta;
        ui::SpeedButton* botao;
        QLabel* descricao;
        const char* campo;
    };
    LinhaConta linha(int i) const;
    TF_Recebimento_Titulo* form_;
};

extern QPointer<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;

} // namespace zelta
