#include "edoc/U_eDoc_Impressao_Comprovantes.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace zelta {

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_eDoc_Impressao_Comprovantes"));
    setCaption(QStringLiteral("Impressão Comprovantes"));
    B_Imprime->setText(QStringLiteral("Im&prime"));
    B_Sair->setText(QStringLiteral("Sair"));

    auto* grupo = new QGroupBox(QStringLiteral("Documentos"), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* caixa = new QVBoxLayout(grupo);
    cbxComprovanteEntrega = new QCheckBox(QStringLiteral("Comprovante de Entrega"), grupo);
    cbxComprovanteEntrega->setObjectName(QStringLiteral("cbxComprovanteEntrega"));
    cbxRelacaoCanhotos = new QCheckBox(QStringLiteral("Relação de Canhotos"), grupo);
    cbxRelacaoCanhotos->setObjectName(QStringLiteral("cbxRelacaoCanhotos"));
    for (QCheckBox* c : {cbxComprovanteEntrega, cbxRelacaoCanhotos}) {
        c->setChecked(true);
        caixa->addWidget(c);
    }
    ClientLayout()->addWidget(grupo);
    resize(340, 170);
    fireCreate();
}

void TF_eDoc_Impressao_Comprovantes::FormShow(QObject* sender) {
    TF_Print_Form5::FormShow(sender);
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(QObject* sender) {
    TF_Print_Form5::B_VisualizaClick(sender);
    escolhe(true);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(QObject*) { escolhe(false); }

void TF_eDoc_Impressao_Comprovantes::B_SairClick(QObject*) {
    setModalResult(ui::mrCancel);
    close();
}

void TF_eDoc_Impressao_Comprovantes::escolhe(bool visualiza) {
    if (!cbxComprovanteEntrega->isChecked() && !cbxRelacaoCanhotos->isChecked()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi selecionado uma opção para impressão!"), ui::mtWarning, ui::mbOK);
        return;
    }
    vVisualiza = visualiza;
    setModalResult(ui::mrOk);
}

} // namespace zelta
