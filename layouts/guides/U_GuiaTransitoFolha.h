#pragma once
// The sheet transit guides of the certificate window, on its second printer:
// Camdrel's, Bovanti's and Frezzo's two. Each sheet carries the product
// lines, a closing line of asterisks and the memo's lines, and ends with the
// lower block and that sheet's own totals. Memo1, which the guides extend with
// the order's certificate observation, is given back after every print.
#include "layouts/certificates/TF_CertificadoInspecao.h"

namespace zelta::layouts {

// The installation's settings (ZELTA.CONFIG_ZELTA) holding the plants' SIF
// numbers these guides print in their fixed texts.
extern const char* const kSifGuiaCamdrel;
extern const char* const kSifGuiaBovanti;

// Volumes instead of quantities, 19 rows from 19 on 68 lines at 8 lpi, the
// memo's lines justified to 74; clears the "DIVERSOS" state at its end.
void ImprimeGuiaTransitoCamdrel(TF_CertificadoInspecao** forma);
// Ten lines from row 14, the memo's lines cut at 72, dated by the company's billing day.
void ImprimeGuiaTransitoBovanti(TF_CertificadoInspecao** forma);
// Ten lines from row 15 (FrezzoPara: fourteen), the memo's lines justified to
// 72, the plant's SIF before sender and shipper.
void ImprimeGuiaTransitoFrezzo(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoFrezzoPara(TF_CertificadoInspecao** forma);

} // namespace zelta::layouts
