/*
 * Ends an OK/Cancel dialog through its modal result, once the focused control has given up the
 * focus.
 */
#include "frame/C_Filter5.h"

#include "platform/ui/Guard.h"

namespace zelta {

TFilter5::TFilter5(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Cinco) {
    setObjectName(QStringLiteral("Filter5"));
    setCaption(QStringLiteral("Filter5"));
    setKeyPreview(true);

    SpeedButton2 = AdicionaBotao(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    ui::bindClick(SpeedButton2, this, &TFilter5::SpeedButton2Click);
    ui::bindClick(SpeedButton1, this, &TFilter5::SpeedButton1Click);
}

void TFilter5::SpeedButton2Click(QObject*) {
    // Must come before the modal result: if the control refuses and this throws, the result is not
    // set and the dialog stays open with the text still in place.
    TiraFoco();
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    TiraFoco();
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, QChar& key) {
    try {
        enterKey(key, regra_enter::SemFocoNada);
    } catch (const std::exception&) {
        // A control that refuses to lose the focus keeps it; the key goes on to it.
    }
}

} // namespace zelta
