#pragma once
#include "frame/C_Filter.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_Recebimento_Titulo;

// "Detalhes Recebimento": the prepared titles paid with pre-dated cheques,
// one cheque for several titles or several cheques for one title. The
// cheques stay in the settlement's cache while the clerk enters them; OK
// compares the sums to the cent and writes the cheques, one settlement row
// per title and a link per title and cheque as one unit of its own. Cancel
// writes nothing.
class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque(QWidget* owner);

    QString operacao_cheque;
    QString operacao;

    ui::DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QLabel *Label_Total = nullptr, *Label_Total_Cheque = nullptr;
    QLineEdit* Edit3 = nullptr;
    ui::SpeedButton* b_conta = nullptr;
    QLabel *Label12 = nullptr, *Label6 = nullptr, *Label22 = nullptr, *Label16 = nullptr, *Label11 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    ui::SpeedButton *b_modifica = nullptr, *b_exclui = nullptr;

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void b_modificaClick();
    void b_excluiClick();
    void b_contaClick();
    // Validates the receiving account; speaks only when the clerk left the field.
    bool Edit3Exit(QObject* sender);
    void Valor_Total_Cheque();
    void AtualizaTotal();
    // "Adiciona" only while one title has cheques, or no cheque pays several titles yet.
    void RegraUmCheque();

private:
    TF_Recebimento_Titulo* form_;
};

extern QPointer<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;

} // namespace zelta
