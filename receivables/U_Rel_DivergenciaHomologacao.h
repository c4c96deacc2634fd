#pragma once
#include "frame/C_Filter.h"
#include "platform/db/Query.h"

#include <QPointer>

namespace zelta::print {
class Report;
}

namespace zelta {

// The report of the differences the last homologation check found between
// the slip settings a bank approved and the present ones, by account and
// collection species; never shown itself, only its preview.
class TF_Rel_DivergenciaHomologacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Rel_DivergenciaHomologacao(QWidget* owner = nullptr);

    db::Query Q_DivergenciaHomologacaoBoleto;

    // "Divergências Homologação Boleto" in the preview; the query is closed
    // again afterwards, also when the preview fails.
    void Pr_ImprimeDivergenciaHomologacao();
    // The report over the open query: Letter paper, the account of the row
    // that starts each page, one line a divergence, the company's logo.
    void MontaRelatorio(print::Report& r);
};

// The report form while a caller uses it.
extern QPointer<TF_Rel_DivergenciaHomologacao> F_Rel_DivergenciaHomologacao;

// The divergence report of the last homologation check, as the slip runs show
// it: the form made, previewed and released.
void ExibeDivergenciasHomologacao();

} // namespace zelta
