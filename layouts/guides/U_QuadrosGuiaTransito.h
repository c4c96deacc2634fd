#pragma once
// The data and totals blocks of the notex transit guides (Wendora, Ombrel,
// the short block of both, Pelorra): one routine over each block's cell
// table, printed on RDprint1 at the window's Col, the report on its row.
#include "layouts/certificates/TF_CertificadoInspecao.h"

namespace zelta::layouts {

void ImprimeQuadroGuiaTransitoWendora(TF_CertificadoInspecao& f);
void ImprimeQuadroGuiaTransitoOmbrel(TF_CertificadoInspecao& f);
void ImprimeQuadroResumidoGuiaTransito(TF_CertificadoInspecao& f);
void ImprimeQuadroGuiaTransitoPelorra(TF_CertificadoInspecao& f);

} // namespace zelta::layouts
