#pragma once
// The Pelorra firm's transit guide on the stand-alone note's print dialog:
// the whole form, one line per product with its code and the plant's SIF,
// the notes in pieces of 120, and the boxed part (rows 27 to 40) at every
// page end; its body by the note's goods (13 edible item rows, else 17).
#include "layouts/certframe/FonteDialogoCertificado.h"

namespace zelta::layouts {

// The notes' rows on the first page by the trimmed memo's length: one a
// 120 characters up to 960; none for an empty, a one-character or a longer memo.
int LinhasNotasPelorra(qsizetype comprimento);

void ImprimeGuiaTransitoAvulsoPelorra(DialogoAvulso* forma);

} // namespace zelta::layouts
