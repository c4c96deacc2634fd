#pragma once
// The Agrelon firm's stand-alone invoice form, 66 x 166 at 12 cpi, or the
// form of the other firm kept in the same database: a selection whose
// greatest company is 3 prints on the Ovisto form, 7 on the Terralux form,
// and the run then ends silently. Otherwise: the kit's set-up before anything
// is read (a refusal ends the run silently), under form control 0 each
// invoice not yet printed numbered before its form, four due dates, items
// with their product's observation under them (13 lines a page, 12 after a
// carry-in), the body observation in pieces of 90, and for a product under
// lot and validity control the packaging declaration in place of the
// additional observations.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaAgrelon(QObject* owner, print::RDprint* impressora);

// The declaration's seven rows for products under lot and validity control:
// three fixed texts and the return site of empty packages (a setting), cut
// into six pieces of 60 and one of at most 40.
QStringList DeclaracaoLoteValidade();

} // namespace zelta::layouts
