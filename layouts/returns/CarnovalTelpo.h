#pragma once
// What the Carnoval and Telpo return forms share: the run of a one-page
// refusing form whose write-backs are one unit of work.
#include "layouts/returns/NotaDevolucaoLayout.h"

namespace zelta::layouts {

// Runs the member of that name on its sheet: the kit's set-up, one page a
// return, the limit of the member's lines, the write-back by the return's
// own situation.
void ExecutaCarnovalTelpo(const char* membro, const FolhaDevolucao& folha, QObject* owner,
                          print::RDprint* impressora);

} // namespace zelta::layouts
