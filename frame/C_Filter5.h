#pragma once
#include "frame/C_JanelaModelo.h"

namespace zelta {

// The OK/Cancel dialog of the "5" family: it answers through its modal result.
// Both buttons first move the focus off the focused control, so that an edit
// holding typed text writes it into its field before the dialog ends.
class TFilter5 : public JanelaModelo {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr);

    ui::SpeedButton* SpeedButton2 = nullptr;   // "&OK"
    ui::SpeedButton* SpeedButton1 = nullptr;   // "&Cancela"

    virtual void SpeedButton2Click(QObject* sender);
    virtual void SpeedButton1Click(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key) override;
};

} // namespace zelta
