#pragma once
#include "frame/C_JanelaModelo.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

// The print-option window of the older family: "Visualiza" and "Imprime" run
// the derived window's B_VisualizaClick and B_ImprimeClick, never twice at once.
class TF_Print_Form : public JanelaModelo {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* owner = nullptr);

    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PrintDialog PrintDialog1;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Visualiza1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void B_ConfiguraClick(QObject* sender);
    // The print buttons follow the print right, which every user holds.
    void FormShow(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

protected:
    void ExecutaVisualiza(QObject* sender);
    void ExecutaImprime(QObject* sender);

private:
    void Executa(QAbstractButton* botao, void (TF_Print_Form::*acao)(QObject*));
    bool BotaoClicado = false;
};

} // namespace zelta
