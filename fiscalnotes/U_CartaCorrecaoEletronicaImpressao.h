#pragma once
#include "frame/C_Form5.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace zelta {

class TF_CartaCorrecaoEletronica;

// "Carta de Correção Eletrônica - Impressão": prints the letter of the
// manager-service window's note on one of the manager's printers, or as a
// PDF on the workstation's default printer.
class TF_CartaCorrecaoEletronicaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronicaImpressao(QWidget* owner = nullptr);

    ui::SpeedButton* B_Print = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckUtilizaImpressaoEdoc = nullptr;
    QComboBox* ComboBoxImpressoras = nullptr;
    int vEmpresa = 0;
    int v_cte = 0;
    // The letter window that opened the dialog: its note, parameters, preferences and client.
    TF_CartaCorrecaoEletronica* janela = nullptr;

    void FormShow(QObject* sender) override;
    void CheckUtilizaImpressaoEdocClick();
    // The chosen manager printer; empty for the first entry (the manager's default) or an unticked box.
    QString ImpressoraEscolhida() const;
    virtual void B_PrintClick(QObject* sender);
};

} // namespace zelta
