#pragma once
#include "frame/C_JanelaModelo.h"

namespace zelta {

// The root of the older family of windows: the tool-bar template, a single
// border, no key preview and no button of its own.
class TF_Global_Form : public JanelaModelo {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr);

    // Closes the window; bound by descendants.
    virtual void B_SairClick(QObject* sender);
};

} // namespace zelta
