#include "layouts/JanelaNotaAvulsa.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta::layouts {

namespace {
JanelaNotaAvulsa* janelaAberta = nullptr;
}

void RegistraJanelaNotaAvulsa(JanelaNotaAvulsa* janela) { janelaAberta = janela; }

JanelaNotaAvulsa* JanelaNotaAvulsaAberta() { return janelaAberta; }

JanelaNotaAvulsa& ExigeJanelaNotaAvulsa() {
    if (!janelaAberta) {
        ui::Dialogs::messageDlg(kJanelaNotaAvulsaFechada, ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    return *janelaAberta;
}

} // namespace zelta::layouts
