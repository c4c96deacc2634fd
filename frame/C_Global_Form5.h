#pragma once
#include "frame/C_JanelaModelo.h"

namespace zelta {

// The root of the "5" family of windows: the tool-bar template with its
// 1-pixel spacer Panel_Separator_1, a single border, no key preview.
class TF_Global_Form5 : public JanelaModelo {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    // Closes the window; bound by descendants.
    virtual void B_SairClick(QObject* sender);
};

} // namespace zelta
