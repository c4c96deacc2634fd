// The carrier's instalment rule as both import families apply it to a CT-e.
#include "incoming/xmlimport/U_ParcelasFrete.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

struct Regra {
    int numero;
    const char* percentual;
    int dias;
};

// The rule rows as the carrier's statement returns them: ULTIMA_PARCELA is the
// highest number of the rule.
QStringList parcelas(std::initializer_list<Regra> regras, const char* criterio, const char* total) {
    db::MemDataset d(QStringLiteral("REGRAS"));
    for (const char* c : {"NUMERO", "DIAS_VENCIMENTO", "ULTIMA_PARCELA"})
        d.addField(QString::fromLatin1(c), db::FieldType::Integer);
    d.addField(QStringLiteral("PERCENTUAL"), db::FieldType::Float);
    d.addField(QStringLiteral("CRITERIO_APROVACAO_PARCELAS"), db::FieldType::String);
    d.open();
    int ultima = 0;
    for (const Regra& r : regras) ultima = std::max(ultima, r.numero);
    for (const Regra& r : regras) {
        d.append();
        d.fieldByName(QStringLiteral("NUMERO")).setAsInteger(r.numero);
        d.fieldByName(QStringLiteral("DIAS_VENCIMENTO")).setAsInteger(r.dias);
        d.fieldByName(QStringLiteral("ULTIMA_PARCELA")).setAsInteger(ultima);
        d.fieldByName(QStringLiteral("PERCENTUAL"))
            .setAsDecimal(core::Decimal::parse(QString::fromLatin1(r.percentual)));
        if (criterio)
            d.fieldByName(QStringLiteral("CRITERIO_APROVACAO_PARCELAS")).setAsString(QString::fromLatin1(criterio));
        d.post();
    }
    QStringList r;
    for (const ParcelaFrete& p : ParcelasFreteTransportadora(d, core::Decimal::parse(QString::fromLatin1(total)),
                                                             core::Rounding::HalfTowardPlusInf))
        r << QStringLiteral("%1|%2|%3").arg(p.valor.toString(2)).arg(p.dias).arg(p.aprovado);
    return r;
}

} // namespace

// Rounding each share must not lose the freight's cents: a rule that splits
// the whole total gives its last instalment the rest under either criterion;
// a partial rule keeps its own shares, except under "S", whose last instalment
// always takes the rest.
TEST(ParcelasFrete, TheLastInstalmentTakesTheRestOfAWholeRuleOrUnderCriterionS) {
    const std::initializer_list<Regra> trinta304 = {{1, "30", 30}, {2, "30", 60}, {3, "40", 90}};
    const struct {
        std::initializer_list<Regra> regras;
        const char* criterio;
        const char* total;
        QStringList esperado;
    } casos[] = {
        {trinta304, "T", "100.01", {"30.00|30|0", "30.00|60|0", "40.01|90|0"}},
        {trinta304, nullptr, "100.01", {"30.00|30|0", "30.00|60|0", "40.01|90|0"}},
        {trinta304, "S", "100.01", {"30.00|30|1", "30.00|60|0", "40.01|90|0"}},
        // Halves upward on every share but the last: 1000.05 × 33.33 % = 333.316665.
        {{{1, "33.33", 30}, {2, "33.33", 60}, {3, "33.34", 90}},
         "T",
         "1000.05",
         {"333.32|30|0", "333.32|60|0", "333.41|90|0"}},
        // A rule of 30/30 leaves the rest of the freight to other titles under "T";
        // under "S" its last instalment takes the rest.
        {{{1, "30", 30}, {2, "30", 60}}, "T", "100.01", {"30.00|30|0", "30.00|60|0"}},
        {{{1, "30", 30}, {2, "30", 60}}, "S", "100.01", {"30.00|30|1", "70.01|60|0"}},
        // A share of nothing makes no title.
        {{{1, "0", 10}, {2, "40", 30}, {3, "60", 60}}, "T", "77.77", {"31.11|30|0", "46.66|60|0"}},
    };
    for (const auto& c : casos) {
        QStringList esperado;
        for (const QString& e : c.esperado) esperado << e;
        EXPECT_EQ(parcelas(c.regras, c.criterio, c.total), esperado)
            << (c.criterio ? c.criterio : "null") << ' ' << c.total;
    }
}
