#pragma once
#include "platform/ui/Form.h"
#include "platform/ui/ToolBar.h"

#include <QFrame>
#include <QVBoxLayout>

namespace zelta {

// The root of the "5" family of windows: the white tool-bar strip at the top
// (Panel_ToolBar with its spacer, ToolBar1 and the bottom line) over a client
// area that derived windows fill through ClientLayout().
class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_Separator_1 = nullptr;

    // Where derived windows put their controls, under the tool bar.
    QVBoxLayout* ClientLayout() const { return clientLayout_; }

    // Bound by descendants.
    void B_SairClick(QObject* sender);

private:
    QVBoxLayout* clientLayout_ = nullptr;
};

} // namespace zelta
