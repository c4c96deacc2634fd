#pragma once
// The Ospra firm's stand-alone invoice form: 100 x 165 at 8 lpi, a goods area
// and a service area side by side, each carrying its total to the next form.
// The Carnoval, Telpo and Quetzo firms hand their company-3 selections to it.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaOspra(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
