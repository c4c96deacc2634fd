#pragma once
#include "frame/C_JanelaModelo.h"

namespace zelta {

// The OK/Cancel dialog of the older family: B_OK and B_Cancela close it. A
// derived dialog sets its own result or flag before closing, and its caller
// reads the values it left in its controls.
class TFilter : public JanelaModelo {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr);

    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;

    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key) override;
};

} // namespace zelta
