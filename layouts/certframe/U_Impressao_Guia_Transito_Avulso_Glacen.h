#pragma once
// The full-style transit guides of the stand-alone note's print dialog: the
// Glacen plants (main, Sorrada, Pelorra) and Brelton. Each receives the
// address of the dialog's variable.
#include "layouts/certframe/FonteDialogoCertificado.h"

namespace zelta::layouts {

const MembroCompleto& MembroGuiaAvulsaGlacen();
const MembroCompleto& MembroGuiaAvulsaGlacenSorrada();
const MembroCompleto& MembroGuiaAvulsaGlacenPelorra();
const MembroCompleto& MembroGuiaAvulsaBrelton();

void ImprimeGuiaTransitoAvulsoGlacen(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoGlacenSorrada(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoGlacenPelorra(DialogoAvulso* forma);
void ImprimeGuiaTransitoAvulsoBrelton(DialogoAvulso* forma);

} // namespace zelta::layouts
