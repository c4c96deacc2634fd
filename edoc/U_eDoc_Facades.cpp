#include "edoc/U_eDoc_Facades.h"

#include "platform/ui/Dialogs.h"

namespace zelta {

void inutilizarMDFeFacade(TF_eDoc&, db::Query&) {
    ui::Dialogs::messageDlg(QStringLiteral("Falta Desenvolver!"), ui::mtWarning, ui::mbOK);
}

void InstalaFacades(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Inutiliza, inutilizarMDFeFacade);
}

} // namespace zelta
