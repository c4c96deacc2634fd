#pragma once
// The mid-size sanitary certificates of the Calfora plants on the
// stand-alone note's print dialog: twelve item lines from row 11, the
// asterisk line and three observation pieces of 126, a footer on every page
// and "CONTINUA..." before each further one.
#include "layouts/certframe/FonteDialogoCertificado.h"

namespace zelta::layouts {

// The user-settings key and value naming the text that, as the sender, means
// the Calfora plant itself; kCidadePlantaCalforaPadrao when unset.
extern const char* const kRegistroCertificadoCalfora;
extern const char* const kCidadePlantaCalforaPadrao;

void ImprimeCertificadoAvulsoCalfora(DialogoAvulso* forma);
void ImprimeCertificadoAvulsoCalforaNorte(DialogoAvulso* forma);
// Graniva on the same form: the framed observation block, one certificate
// per note number, always into the preview.
void ImprimeCertificadoAvulsoGraniva(DialogoAvulso* forma);
// Frezzo on its own form, on the same run: ten lines from row 14.
void ImprimeCertificadoAvulsoFrezzo(DialogoAvulso* forma);
// Aurelca on its own form at 10 cpi, which it sets up itself.
void ImprimeCertificadoAvulsoAurelca(DialogoAvulso* forma);

} // namespace zelta::layouts
