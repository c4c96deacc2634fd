#pragma once
#include "frame/C_Form.h"

#include <QDate>
#include <QStringList>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelta::ui {
class DBText;
}

namespace zelta {

class TF_Titulo_Receber_Novo_Detalhe;

// "Gerar Parcelas Contas Receber": further instalments of a receivable title,
// each a copy of the title with its own key, the next instalment number and
// its own due date ("Fixo": the title's; "Projeção Dias": every given number
// of days after it). The value is not divided. Each copy starts open: nothing
// of the title's settlement, bank number or bordero goes with it. Every number
// is checked before anything is written, and all instalments are written in
// one transaction.
class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* titulo);

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QRadioButton *rbFixo = nullptr, *rbProjecao = nullptr; // ZozazoRadioGroup1
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr,
           *Label8 = nullptr;
    ui::DBText* DBText1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    QString v_numero_titulo;
    double v_new_sequencial = 0;

    void FormShow(QObject* sender) override;
    void ZozazoRadioGroup1Click();
    void Edit1Exit();
    void B_OKClick();

    // The instalment numbers and due dates `quantidade` instalments would
    // take, from the title's number and original due date; empty for 0.
    struct Parcela {
        QString numero;
        QDate vencimento;
    };
    QList<Parcela> PlanejaParcelas(int quantidade);

private:
    TF_Titulo_Receber_Novo_Detalhe* titulo_;
};

} // namespace zelta
