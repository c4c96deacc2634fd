#pragma once
// The short transit guides of the certificate window: the layout prints the
// product lines and the observation, a header block the rest of the sheet.
// Wendora and Ombrel choose a shared block by the company's parameters,
// Pelorra prints one sheet; Pelmark, WendoraFalnesse, Austrena, WDXBeef and
// QZRAlimentos have blocks of their own. All print on the first printer and
// mark the selection's lots ("G" for a guide) with the print.
#include "layouts/certificates/TF_CertificadoInspecao.h"

namespace zelta::layouts {

void ImprimeGuiaTransitoWendora(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoOmbrel(TF_CertificadoInspecao** forma);
// Memo1 gets the observation of the first row for the print and keeps its
// own text joined into one line afterwards.
void ImprimeGuiaTransitoPelorra(TF_CertificadoInspecao** forma);
// With no product in the selection: "Não há produtos para imprimir!" and the silent abort.
void ImprimeGuiaTransitoPelmark(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoWendoraFalnesse(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoAustrena(TF_CertificadoInspecao** forma);
// The window's layout_comestivel chooses the edible goods' form.
void ImprimeGuiaTransitoWDXBeef(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoQZRAlimentos(TF_CertificadoInspecao** forma);

// Whether Wendora's and Ombrel's guides print the short shared block: the
// company prints its own data (IMPRIME_DADOS_CERTIFICADO 1) without the
// freight (SOMA_FRETE_NOTA 0); both read as numbers, an empty one as 0.
bool GuiaComQuadroResumido(const TF_CertificadoInspecao& f);

} // namespace zelta::layouts
