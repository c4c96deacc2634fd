#pragma once
// The Breltons service-invoice form: 64 lines of 165 columns at 8 per inch,
// the stand-alone service invoices its caller selected, printed on the
// caller's printer component as one job with a page per invoice (and a
// repeated header when the items run past the page).
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

#include <QString>

namespace zelta::layouts {

// What the form prints from, as the stand-alone invoice window holds it: the
// invoices (one row each, in the statement's order), an invoice's service
// rows and its ISS row (both with the parameter SEQUENCIAL_NOTA_SAIDA).
struct ConsultasNotaServico {
    db::Query& Q_NotaSaida;
    db::Query& Q_Itens;
    db::Query& Q_Tributacao;
};

// Prints every invoice of Q_NotaSaida on `impressora` after its set-up dialog
// (a refusal prints and marks nothing). Each invoice's fiscal document is
// marked issued ("A") only once the job reaches the printer: never for a
// preview that is not printed. A failure closes the job with the invoices
// composed before it and goes on to the caller.
void ImprimeNotaSaidaAvulsaServicoBreltons(const ConsultasNotaServico& consultas, print::RDprint& impressora);

// The text shown when the caller passes no stand-alone invoice window or no printer.
inline const QString kSemJanelaNotaServico =
    QStringLiteral("A impressão da nota de serviço precisa da janela Nota Fiscal de Saída Manual e de uma impressora.");

// The entry the host calls with its window and printer; without either it
// says so and prints nothing.
void AvisaSemJanelaNotaServico();
template <class Janela>
void ImprimeNotaSaidaAvulsaServicoBreltons(Janela* owner, print::RDprint* impressora) {
    if (!owner || !impressora) {
        AvisaSemJanelaNotaServico();
        return;
    }
    ImprimeNotaSaidaAvulsaServicoBreltons(ConsultasNotaServico{owner->Q_NotaSaida, owner->Q_Itens, owner->Q_Tributacao},
                                          *impressora);
}

} // namespace zelta::layouts
