#pragma once
// The short sanitary certificates of the certificate window with a box of
// their own: Pelmark (its edible test chooses the item area), Austrena (the
// validity line under an item, pieces of 150), WDXBeef and QZRAlimentos
// (the selection's products checked first, pieces of 132 and 130). Each
// prints on the first printer; the lots of the selection are marked with
// the print and only when it completes.
#include "layouts/certificates/U_CurtoJanela.h"

namespace zelta::layouts {

// With no product in the selection: "Não há produtos para imprimir!" and the silent abort.
void ImprimeCertificadoSanitarioPelmark(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioAustrena(TF_CertificadoInspecao** forma);
// Austrena's box, rows 38 to 51, of the certificate or of the guide (their origin cells differ).
std::span<const CelulaCurta> CelulasQuadroAustrena(bool guia);
// With no product in the selection: "Não há produtos para imprimir!" and the silent abort.
void ImprimeCertificadoSanitarioWDXBeef(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioQZRAlimentos(TF_CertificadoInspecao** forma);

} // namespace zelta::layouts
