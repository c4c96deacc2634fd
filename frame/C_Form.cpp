#include "frame/C_Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"

namespace zelta {

TF_Single_Form::TF_Single_Form(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Single_Form"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);

    const SaidaJanela saida = MontaSaidaJanela(*this, QStringLiteral("Cerra la pantalla"), QStringLiteral("&Salir"));
    B_Sair = saida.B_Sair;
    PopupMenu3 = saida.PopupMenu3;
    Sair1 = saida.Sair1;
    ui::bindClick(B_Sair, this, &TF_Single_Form::B_SairClick);
    ui::bindMenuClick(Sair1, this, &TF_Single_Form::Sair1Click);
}

void TF_Single_Form::Sair1Click(QObject*) { ui::performClick(B_Sair); }

void TF_Single_Form::FormCreate(QObject*) { ui::Application::processMessages(); }

void TF_Single_Form::FormKeyPress(QObject*, QChar& key) { enterKey(key, regra_enter::ProximoControle); }

} // namespace zelta
