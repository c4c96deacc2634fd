#include "frame/C_Form5.h"

#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"

namespace zelta {

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);

    const SaidaJanela saida = MontaSaidaJanela(*this, QStringLiteral("Fechar a tela"), QStringLiteral("&Sair"));
    B_Sair = saida.B_Sair;
    PopupMenu3 = saida.PopupMenu3;
    Sair1 = saida.Sair1;
    ui::bindClick(B_Sair, this, &TF_Single_Form5::B_SairClick);
    ui::bindMenuClick(Sair1, this, &TF_Single_Form5::Sair1Click);
}

void TF_Single_Form5::Sair1Click(QObject*) { ui::performClick(B_Sair); }

void TF_Single_Form5::FormCreate(QObject*) { ui::Application::processMessages(); }

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) { enterKey(key, regra_enter::MemoNovaLinha); }

} // namespace zelta
