#pragma once
#include "frame/C_Global_Form5.h"

namespace zelta {

// The plain window of the "5" family: a sizeable window with a "Sair" button,
// Esc bound to it through PopupMenu3, and Enter moving to the next field (a
// multi-line editor keeps its Enter; a data grid moves to its next column).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    // Clicks B_Sair, so a window that re-binds the button governs Esc as well.
    virtual void Sair1Click(QObject* sender);
    // The calling window repaints before this one builds.
    void FormCreate(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
};

} // namespace zelta
