#pragma once
#include "frame/C_Global_Form5.h"
#include "platform/ui/Menus.h"

namespace zelta {

// The plain window of the "5" family: a sizeable window with a "Sair" button,
// Esc bound to it through PopupMenu3, and Enter moving to the next field (a
// multi-line editor keeps its Enter; a data grid moves to its next column).
// Derived windows re-bind the handlers and call these first ("inherited").
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    void B_SairClick(QObject* sender);
    void Sair1Click(QObject* sender);
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormDestroy(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key);
};

} // namespace zelta
