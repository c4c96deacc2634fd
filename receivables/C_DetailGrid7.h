#pragma once
#include "receivables/C_Global_Form7.h"

namespace zelta {

// The record form of the "7" family: save-and-new, save-and-close and close
// on the tool bar, with the form's menu (Ins, Ctrl+S, Ctrl+F4) and a child
// menu derived forms give their grid. "Novo" runs the form's show again, so a
// form whose show loads its data reloads it; "Grava" is the derived form's.
class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* owner = nullptr);

    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Grava = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* Detail_PopupMenu = nullptr;
    ui::MenuItem* Novo1 = nullptr;
    ui::MenuItem* Grava1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    // For a derived form's grid (add, modify, delete); attached by that form.
    ui::PopupMenu* Child_PopupMenu = nullptr;
    ui::MenuItem* Adiciona1 = nullptr;
    ui::MenuItem* Modifica1 = nullptr;
    ui::MenuItem* Exclui1 = nullptr;

    virtual void B_NovoClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
};

} // namespace zelta
