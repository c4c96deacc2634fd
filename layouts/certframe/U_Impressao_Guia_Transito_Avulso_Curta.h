#pragma once
// The stand-alone note's transit guides that print their body and leave the
// boxed part to a page-end block (see U_Impressao_Certificado_Avulso_Curto).
#include "layouts/certframe/FonteDialogoCertificado.h"

namespace zelta::layouts {

// The dialog's totals blocks end their pages.
void ImprimeGuiaTransitoAvulsoBovanti(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoWendora(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoAustrena(DialogoAvulso* forma);
// Blocks of their own.
void ImprimeGuiaTransitoAvulsoWendoraFalnesse(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoPelmark(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoTauresa(DialogoAvulso* forma);
// The edible or the other form, as the dialog's check left layout_comestivel.
void ImprimeGuiaTransitoAvulsoWDXBeef(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoQZRAlimentos(DialogoAvulso* forma);

} // namespace zelta::layouts
