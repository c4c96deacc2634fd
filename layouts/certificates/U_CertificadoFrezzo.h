#pragma once
// The sheet certificates of the certificate window: Frezzo's two forms and
// Aurelca's. Each prints the report's rows as the window prepared them as one
// certificate: the items, a closing line of asterisks, the observation in
// pieces, and the footer block on every page ("CONTINUA..." before each
// further page).
#include "layouts/certificates/TF_CertificadoInspecao.h"

namespace zelta::layouts {

// Frezzo, on the first printer: items from row 15, ten a page, the
// observation in as many pieces of 126 as it takes, the totals of every item
// in the last block.
void ImprimeCertificadoSanitarioFrezzo(TF_CertificadoInspecao** forma);
// FrezzoPara, on the second printer: fourteen items a page, the observation
// in three pieces of 126 at most, each page's totals in its block.
void ImprimeCertificadoSanitarioFrezzoPara(TF_CertificadoInspecao** forma);
// Aurelca, on its own small page (44 × 94 at 10 cpi, left so): ten items from
// row 12, three pieces of 86, no totals; dated by the date typed, else by
// the company's billing day.
void ImprimeCertificadoSanitarioAurelca(TF_CertificadoInspecao** forma);

} // namespace zelta::layouts
