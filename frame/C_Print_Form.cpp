/*
 * Provides a base window for reports, with buttons to preview, print and leave. The preview and
 * print buttons go through Executa, which runs the matching virtual click method inside
 * ExecutaSemRepetir. Those click methods are empty here, so a derived window supplies the actual
 * report by overriding them.
 */
#include "frame/C_Print_Form.h"

#include "platform/ui/Guard.h"

namespace zelta {

TF_Print_Form::TF_Print_Form(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Classica) {
    setObjectName(QStringLiteral("F_Print_Form"));
    setCaption(QStringLiteral("Relatorio"));
    setCentered(true);
    setKeyPreview(true);
    B_Visualiza = AdicionaBotao(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = AdicionaBotao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime o relatório"));
    B_Sair = AdicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));
    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Visualiza1 = PopupMenu1->addItem(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    ui::setPopupMenu(this, PopupMenu1);
    // Bound to the wrapper, not to B_VisualizaClick, so that an override also runs under
    // ExecutaSemRepetir.
    ui::bindClick(B_Visualiza, this, &TF_Print_Form::ExecutaVisualiza);
    ui::bindClick(B_Imprime, this, &TF_Print_Form::ExecutaImprime);
    ui::bindClick(B_Sair, this, &TF_Print_Form::B_SairClick);
}

void TF_Print_Form::FormShow(QObject*) {
    // Each call enables both buttons again, whatever state earlier use left them in.
    B_Imprime->setEnabled(true);
    B_Visualiza->setEnabled(true);
}

void TF_Print_Form::FormKeyPress(QObject*, QChar& key) { enterKey(key, regra_enter::ProximoControle); }

// Empty on purpose as a default: a window that does not override it simply does nothing on the
// click.
void TF_Print_Form::B_VisualizaClick(QObject*) {}
void TF_Print_Form::B_ImprimeClick(QObject*) {}
void TF_Print_Form::B_SairClick(QObject*) { close(); }
void TF_Print_Form::B_ConfiguraClick(QObject*) { PrintDialog1.execute(); }

void TF_Print_Form::ExecutaVisualiza(QObject*) { Executa(B_Visualiza, &TF_Print_Form::B_VisualizaClick); }
void TF_Print_Form::ExecutaImprime(QObject*) { Executa(B_Imprime, &TF_Print_Form::B_ImprimeClick); }

void TF_Print_Form::Executa(QAbstractButton* botao, void (TF_Print_Form::*acao)(QObject*)) {
    // The member pointer refers to a virtual method, so the call lands in the derived override,
    // with the button as sender. Both actions share BotaoClicado. The lambda holds botao and acao
    // by reference, so it must not outlive this call.
    ExecutaSemRepetir(BotaoClicado, [&] { (this->*acao)(botao); });
}

} // namespace zelta
