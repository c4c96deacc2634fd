// Pure rules of the note's taxes and payable titles, kept apart from the
// window so that they can be checked on their own.
#include "incoming/detail/RegrasFinanceirasNota.h"

#include "frame/Arredonda.h"

namespace zelta {

// The foreign case has its own test, so the last one has to leave "EX" out. For a company in SP
// and a partner in MG, type "DE" gets past the first two tests and is refused by the third, while
// "FE" passes.
QString RecusaCfop(const QString& ufEmpresa, const QString& ufParceiro, const QString& tipoNatureza, bool frete, int paisEmpresa) {
    if (frete || paisEmpresa == 5860) return QString();
    const bool exterior = ufParceiro == QLatin1String("EX");
    if (ufEmpresa == ufParceiro && tipoNatureza != QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
    if (exterior && tipoNatureza != QLatin1String("EI"))
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    if (ufEmpresa != ufParceiro && tipoNatureza != QLatin1String("FE") && !exterior)
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
    return QString();
}

core::Decimal ArredondaCentavosPar(const core::Decimal& valor) { return Arredonda(2, valor); }

QList<core::Decimal> DivideParcelas(const core::Decimal& restante, const core::Decimal& retido,
                                    const QList<core::Decimal>& percentuais) {
    // Both amounts are rounded before the subtraction, so what is split is in whole cents: 100.005
    // and 10.015 become 100.00 and 10.02, leaving 89.98, where the unrounded difference would be
    // 89.99.
    const core::Decimal devido = ArredondaCentavosPar(restante) - ArredondaCentavosPar(retido);
    return core::splitByShares(devido, percentuais, 2, core::Rounding::HalfEven);
}

} // namespace zelta
