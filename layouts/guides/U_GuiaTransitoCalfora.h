#pragma once
// The Calfora transit guides of the certificate window, on its second
// printer: the main plant's over its own query with the framed observation
// block, and the northern plant's over the window's report with the memo as
// eight justified lines.
#include "layouts/TextosLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"

namespace zelta::layouts {

// The sender that stands for the Calfora plant itself on its guides.
extern const char* const kRemetentePlantaGuiaCalfora;
// The memo's wrap width on the northern guide, the width its lines are justified to.
constexpr int kLarguraMemoGuiaCalforaNorte = 74;

// Replaces the report query by the guide's own over the orders under key 0 and opens it.
void AbreRelatorioGuiaTransitoCalfora(db::Query& relatorio);
// The memo's text as its lines at `largura`: each paragraph broken between
// words (a word longer than the width is cut).
QStringList LinhasQuebradas(const QString& texto, int largura);

void ImprimeGuiaTransitoCalfora(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoCalforaNorte(TF_CertificadoInspecao** forma);
// One guide per invoice of the orders selected in DBGrid2 (put under key 0),
// over the guide's query with the invoices kept apart.
void ImprimeGuiaTransitoGranivaBeef(TF_CertificadoInspecao** forma);

} // namespace zelta::layouts
