// The carrier's instalment rule, which both import families apply to a CT-e.
#include "incoming/xmlimport/U_ParcelasFrete.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace zelta {

QList<ParcelaFrete> ParcelasFreteTransportadora(db::DataSet& regras, const core::Decimal& total,
                                                core::Rounding arredonda) {
    QList<ParcelaFrete> parcelas;
    auto t = [&regras](const char* c) -> db::Field& { return regras.fieldByName(c); };
    // Under criterion "S" the last instalment always takes what the others
    // left. Under any other criterion a rule that splits the whole freight
    // does the same, since rounding each share loses or adds cents and the
    // titles must add up to the document; a partial rule keeps its shares.
    core::Decimal soma;
    for (regras.first(); !regras.eof(); regras.next()) soma = soma + t("PERCENTUAL").asDecimal();
    const bool divideTudo = soma == core::Decimal(100);
    core::Decimal acumulado;
    for (regras.first(); !regras.eof(); regras.next()) {
        const bool criterio = t("CRITERIO_APROVACAO_PARCELAS").asString() == QLatin1String("S");
        const int numero = int(t("NUMERO").asInteger()), ultima = int(t("ULTIMA_PARCELA").asInteger());
        core::Decimal valor;
        if ((criterio || divideTudo) && numero == ultima) {
            valor = total - acumulado;
        } else {
            valor = (t("PERCENTUAL").asDecimal() * total / 100).rounded(2, arredonda);
            acumulado = acumulado + valor;
        }
        if (valor <= 0) continue;
        parcelas.append({valor, int(t("DIAS_VENCIMENTO").asInteger()), criterio && numero == 1 && ultima > 1 ? 1 : 0});
    }
    return parcelas;
}

} // namespace zelta
