#include "frame/C_Global_Form5.h"

namespace zelta {

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Cinco) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setCentered(true);
}

void TF_Global_Form5::B_SairClick(QObject*) { close(); }

} // namespace zelta
