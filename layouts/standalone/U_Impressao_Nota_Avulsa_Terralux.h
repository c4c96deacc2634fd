#pragma once
// The Terralux firm's stand-alone invoice form, 66 x 166 at 12 cpi, run by
// the Agrelon form for company 7: the kit's set-up before anything is read
// (a refusal ends the run silently), each invoice not yet printed numbered
// before its form, items with their product's observation under them in
// condensed print, 19 lines a page carried on, the local time of day in the
// header, the ISS box, the additional observations only when no product
// under lot and validity control carries an observation.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaTerralux(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
