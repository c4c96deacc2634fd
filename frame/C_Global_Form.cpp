#include "frame/C_Global_Form.h"

namespace zelta {

TF_Global_Form::TF_Global_Form(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Classica) {
    setObjectName(QStringLiteral("F_Global_Form"));
    setCentered(true);
}

void TF_Global_Form::B_SairClick(QObject*) { close(); }

} // namespace zelta
