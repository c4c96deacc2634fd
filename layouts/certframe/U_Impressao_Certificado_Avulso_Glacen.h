#pragma once
// The full-style sanitary certificates of the stand-alone note's print
// dialog: the Glacen plants (main, Sorrada, Morendo, Pelorra) and Bravia.
// Each receives the address of the dialog's variable.
#include "layouts/certframe/FonteDialogoCertificado.h"

namespace zelta::layouts {

const MembroCompleto& MembroCertificadoAvulsoGlacen();
const MembroCompleto& MembroCertificadoAvulsoGlacenSorrada();
const MembroCompleto& MembroCertificadoAvulsoGlacenMorendo();
const MembroCompleto& MembroCertificadoAvulsoGlacenPelorra();
const MembroCompleto& MembroCertificadoAvulsoBravia();

void ImprimeCertificadoAvulsoGlacen(DialogoAvulso* forma);
void ImprimeCertificadoAvulsoGlacenSorrada(DialogoAvulso* forma);
void ImprimeCertificadoAvulsoGlacenMorendo(DialogoAvulso* forma);
void ImprimeCertificadoAvulsoGlacenPelorra(DialogoAvulso* forma);
void ImprimeCertificadoAvulsoBravia(DialogoAvulso* forma);

} // namespace zelta::layouts
