/*
 * Lets the clerk type the reason for withdrawing a load and holds the dialog open until that
 * reason is long enough. The constructor builds the memo and the confirm button, FormShow empties
 * the memo, and confirming measures the text through Motivo, the same function the caller reads
 * afterwards, so what was checked is what is sent. The outcome travels as the modal result: mrOk
 * for a confirmed reason, mrClose for leaving.
 */
#include "integration/partner-tms/window/U_MultiCTeMotivoCancelamento.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zelta {

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_MultiCTeMotivoCancelamento"));
    setCaption(QStringLiteral("Motivo Cancelamento Carga MultiCTe"));
    B_Confirmar = AdicionaBotao(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Confirmar o cancelamento"));
    QFont negrito = B_Confirmar->font();
    negrito.setBold(true);
    B_Confirmar->setFont(negrito);
    QPalette navy = B_Confirmar->palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    B_Confirmar->setPalette(navy);
    lblMotivo = new QLabel(QStringLiteral("Motivo Cancelamento"), this);
    lblMotivo->setObjectName(QStringLiteral("lblMotivo"));
    edtMotivo = new QPlainTextEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setFixedSize(393, 89);
    edtMotivo->setPlainText(QStringLiteral("edtMotivo"));
    ClientLayout()->addWidget(lblMotivo);
    ClientLayout()->addWidget(edtMotivo);
    ClientLayout()->addStretch(1);
    ui::bindClick(B_Confirmar, this, &TF_MultiCTeMotivoCancelamento::B_ConfirmarClick);
    resize(655, 205);
    fireCreate();
}

void TF_MultiCTeMotivoCancelamento::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // Removes the text the constructor put in the memo; left there, it would count as part of the
    // reason.
    edtMotivo->clear();
    edtMotivo->setFocus();
}

QString TF_MultiCTeMotivoCancelamento::Motivo() const {
    const QString digitado = edtMotivo->toPlainText();
    // Splitting an empty text still yields one empty line, which would turn no reason into a lone
    // line break.
    if (digitado.isEmpty()) return {};
    QString motivo;
    for (const QString& linha : digitado.split(u'\n')) motivo += linha + QStringLiteral("\r\n");
    return motivo;
}

void TF_MultiCTeMotivoCancelamento::B_ConfirmarClick(QObject*) {
    // The two characters added to each line count: 18 typed on one line give 20 and pass, 17 give
    // 19 and are refused with the dialog left open.
    if (Motivo().size() < kMinimoCaracteres) {
        ui::Dialogs::messageDlg(
            QStringLiteral("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres."),
            ui::mtError, ui::mbOK);
        return;
    }
    setModalResult(ui::mrOk);
    // Shown without a modal loop, nobody acts on the result, so the window has to close itself.
    if (!inModalShow()) close();
}

void TF_MultiCTeMotivoCancelamento::B_SairClick(QObject* sender) {
    setModalResult(ui::mrClose);
    if (!inModalShow()) TF_Single_Form5::B_SairClick(sender);
}

} // namespace zelta
