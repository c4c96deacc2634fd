/*
 * Prints a correction letter from a small modal dialog, by one of two routes chosen with the tick
 * box: a manager printer, or a PDF fetched and printed from this machine. The opener sets vEmpresa
 * and janela before showing it, since FormShow reads both; janela is the letter window that
 * supplies the HTTP requests, the access key and the preference queries. FormShow sets the box,
 * its click handler fills the printer list, and B_PrintClick reads the two to build the request.
 */
#include "fiscalnotes/U_CartaCorrecaoEletronicaImpressao.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/RegrasCartaCorrecao.h"
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/net/UrlEncoding.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zelta {

TF_CartaCorrecaoEletronicaImpressao::TF_CartaCorrecaoEletronicaImpressao(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronicaImpressao"));
    setCaption(QStringLiteral("Carta de Correção Eletrônica - Impressão"));
    B_Print = AdicionaBotao(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime a carta de correção"));
    GroupBox1 = new QGroupBox(QStringLiteral("Gerenciador e-Doc"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(GroupBox1);
    g->addWidget(new QLabel(QStringLiteral("Impressão"), GroupBox1), 0, 0);
    CheckUtilizaImpressaoEdoc = new QCheckBox(QStringLiteral("Utilizar Gerenciador eDoc"), GroupBox1);
    CheckUtilizaImpressaoEdoc->setObjectName(QStringLiteral("CheckUtilizaImpressaoEdoc"));
    g->addWidget(CheckUtilizaImpressaoEdoc, 0, 1);
    ComboBoxImpressoras = new QComboBox(GroupBox1);
    ComboBoxImpressoras->setObjectName(QStringLiteral("ComboBoxImpressoras"));
    ComboBoxImpressoras->setEditable(false);
    g->addWidget(ComboBoxImpressoras, 1, 1);
    ClientLayout()->addWidget(GroupBox1);
    ClientLayout()->addStretch(1);
    // Bound to clicked, which setChecked does not emit, so FormShow has to call the handler itself
    // after setting the box from code.
    connect(CheckUtilizaImpressaoEdoc, &QCheckBox::clicked, this, [this] { CheckUtilizaImpressaoEdocClick(); });
    ui::bindClick(B_Print, this, &TF_CartaCorrecaoEletronicaImpressao::B_PrintClick);
    resize(420, 180);
    fireCreate();
}

void TF_CartaCorrecaoEletronicaImpressao::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    QString mensageiro;
    RetornaMensageiroEmpresa(vEmpresa, mensageiro);
    // Without the "M" messenger or an opener the group is greyed out and the box stays as it was.
    // On a new dialog that is unticked, so with an opener present printing takes the PDF route.
    if (mensageiro != QLatin1String("M") || !janela) {
        GroupBox1->setEnabled(false);
        return;
    }
    const db::Query& pref = janela->Q_UsuarioPreferencias;
    // A closed or empty preferences query counts as unticked, a non-zero value as ticked.
    const bool usa =
        pref.active() && !pref.isEmpty() && pref.fieldByName("UTILIZA_IMPRESSAO_EDOC").asInteger() != 0;
    CheckUtilizaImpressaoEdoc->setChecked(usa);
    CheckUtilizaImpressaoEdocClick();
}

void TF_CartaCorrecaoEletronicaImpressao::CheckUtilizaImpressaoEdocClick() {
    // Emptied on both paths, so ticking the box again does not append the printers a second time.
    ComboBoxImpressoras->clear();
    if (!CheckUtilizaImpressaoEdoc->isChecked()) {
        ComboBoxImpressoras->setVisible(false);
        return;
    }
    ComboBoxImpressoras->setVisible(true);
    if (!janela) return;
    const db::Query& par = janela->Q_Parametros;
    const db::Query& pref = janela->Q_UsuarioPreferencias;
    ComboBoxImpressoras->addItems(ImpressorasEdoc(
        par.active() && !par.isEmpty() ? par.fieldByName("IMPRESSORAS_EDOC").asString() : QString()));
    const QString preferida = pref.active() && !pref.isEmpty()
                                  ? pref.fieldByName("IMPRESSORA").asString().trimmed()
                                  : QString();
    // The stored name must match an entry exactly, case included: "laser1" does not find "Laser1",
    // gives -1 and falls back to entry 0, for which ImpressoraEscolhida returns an empty name.
    const int i = ComboBoxImpressoras->findText(preferida);
    ComboBoxImpressoras->setCurrentIndex(i >= 0 ? i : 0);
}

QString TF_CartaCorrecaoEletronicaImpressao::ImpressoraEscolhida() const {
    if (!CheckUtilizaImpressaoEdoc->isChecked() || ComboBoxImpressoras->currentIndex() <= 0) return {};
    return ComboBoxImpressoras->currentText();
}

void TF_CartaCorrecaoEletronicaImpressao::B_PrintClick(QObject*) {
    if (!janela) return;
    try {
        // Has to precede ManagerGet: it sets the server address and the cookie that the request
        // uses.
        janela->setarParametrosCookie();
        const QString chave = QString::fromLatin1(net::percentEncode(janela->ChaveAcesso()));
        if (CheckUtilizaImpressaoEdoc->isChecked()) {
            janela->ManagerGet(QStringLiteral("/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=") + chave +
                               QStringLiteral("&Impressora=") +
                               QString::fromLatin1(net::percentEncode(ImpressoraEscolhida())) +
                               QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0"));
        } else {
            // Two requests: the first reply is the PDF's address as text, which BaixaPdf downloads
            // to a local file whose path comes back here.
            const QString arquivo = janela->BaixaPdf(
                janela->ManagerGet(QStringLiteral("/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=") + chave +
                                   QStringLiteral("&url=1&ModoImpressao=PDF")));
            if (!ImprimeArquivo(arquivo))
                throw Exception(QStringLiteral("Não foi possível imprimir o arquivo ") + arquivo);
        }
    } catch (const std::exception& e) {
        // Leaves the method, so the message below appears only when the chosen route raised
        // nothing.
        throw Exception(ui::exceptionMessage(e));
    }
    ui::Dialogs::messageDlg(QStringLiteral("Documento impresso na impressora padrão!"), ui::mtInformation, ui::mbOK);
}

} // namespace zelta
