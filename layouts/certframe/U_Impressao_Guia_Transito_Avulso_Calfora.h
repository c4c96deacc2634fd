#pragma once
// The Calfora animal-products transit guide on the stand-alone note's print
// dialog: the report by product code, fifteen item lines from row 12, the
// observation block at the foot of the item area, "X" filling the last page
// and the footer with the page's totals on rows 27 to 39 of every page.
#include "layouts/certframe/FonteDialogoCertificado.h"

namespace zelta::db {
class Query;
}

namespace zelta::layouts {

// The sender that means the Calfora plant itself, and the firm's legal name
// then printed as the shipper.
extern const char* const kPlantaGuiaCalfora;
extern const char* const kRazaoSocialCalfora;

// Wraps the report in an ordering by product code and opens it again with
// the same note.
void OrdenaRelatorioPorProduto(db::Query& relatorio);

// The guide; the dialog's report SQL is given back as it was, even when the
// print fails.
void ImprimeGuiaTransitoAvulsoCalfora(DialogoAvulso* forma);

} // namespace zelta::layouts
