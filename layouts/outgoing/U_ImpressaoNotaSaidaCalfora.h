#pragma once
// The Calfora outgoing-invoice forms, 66 lines each: the narrow one (96
// columns on RDprint4, after the window's print dialog) and the wide one (166
// columns on RDprint, after the component's set-up). A run is one job, a new
// page per invoice, in ascending invoice number.
#include "layouts/NotaParaImprimir.h"

#include <QString>
#include <QStringList>

namespace zelta::layouts {

// Prints the selection on the narrow form. With form control 0 each invoice
// takes its company's next number under the numbering lock (a multiple of a
// million is passed over, so the six digits printed are never "000000");
// above 0 the window's number, advanced per invoice written back. An invoice
// already printed (situation "I") prints again with its own number and is not
// written back; a preview writes nothing either. A failure ends the job, the
// invoices before it printed and written back.
void ImprimeNotaSaidaCalfora(NotaParaImprimir** forma);
// The wide form: numbers printed whole, the order's due dates when it is
// collected by the firm ("CO"), every text in the default pitch.
void ImprimeNotaSaidaCalforaNorte(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaCalfora(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaCalfora(&nota);
}
template <class Janela>
void ImprimeNotaSaidaCalforaNorte(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaCalforaNorte(&nota);
}

} // namespace zelta::layouts
