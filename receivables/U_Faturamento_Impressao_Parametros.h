#pragma once
#include "frame/C_Filter.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace zelta::ui {
class CurrencyEdit;
class DateEdit;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

// "Impressão": the range of loads billing prints and, for bank slips, the
// first pre-printed slip number (typed twice), the bank (0: every bank), the
// base date of index-linked values and the print type. The caller hides the
// slip controls for prints that only need the range; OK checks only what is
// shown and leaves the accepted values in the fields below.
class TF_Faturamento_Impressao_Parametros : public TFilter {
    Q_OBJECT
public:
    explicit TF_Faturamento_Impressao_Parametros(QWidget* owner = nullptr);

    QLineEdit *Romaneio_Inicial = nullptr, *Romaneio_Final = nullptr, *CurrencyEdit1 = nullptr;
    ui::CurrencyEdit *boleto_1 = nullptr, *boleto_2 = nullptr;
    ui::SpeedButton* b_banco = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit1 = nullptr;
    QGroupBox* rgTipoImpressao = nullptr;
    QRadioButton *rbMatricial = nullptr, *rbLaser = nullptr;

    // "M" dot-matrix, "L" laser; the bank code accepted by OK.
    QString Metodo_Impressao;
    double Banco = 0;

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    void rgTipoImpressaoClick();
    // A range where some order uses an index-linked price table asks for the base date.
    void Romaneio_FinalExit();
    void CurrencyEdit1Exit();
    void b_bancoClick();

    // The typed numbers (0 when empty or not a number).
    qint64 RomaneioInicial() const;
    qint64 RomaneioFinal() const;
    qint64 CodigoBanco() const;

private:
    void MontaTela();
};

} // namespace zelta
