// Pure rules of the note's taxes and payable titles, kept apart from the
// window so that they can be checked on their own.
#include "incoming/detail/RegrasFinanceirasNota.h"

#include <cmath>

namespace zelta {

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

double ArredondaCentavosPar(double valor) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return std::nearbyint(valor * 100) / 100;
}

QList<double> DivideParcelas(double restante, double retido, const QList<double>& percentuais) {
    const auto centavos = [](double v) { return std::round(v * 100) / 100; };
    const double devido = centavos(centavos(restante) - centavos(retido));
    QList<double> parcelas;
    double acumulado = 0;
    for (int i = 0; i < percentuais.size(); ++i) {
        if (i + 1 < percentuais.size()) {
            const double parte = centavos(percentuais[i] * devido / 100);
            acumulado += parte;
            parcelas.append(parte);
        } else {
            parcelas.append(centavos(devido - acumulado));
        }
    }
    return parcelas;
}

} // namespace zelta
