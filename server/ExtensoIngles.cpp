#include "server/StandIns.h"

#include "platform/core/Decimal.h"

#include <QStringList>

#include <array>

namespace zelta::server {

using namespace db::oracompat;

namespace {

const std::array<const char*, 20> kAteVinte{"ZERO",    "ONE",     "TWO",       "THREE",    "FOUR",
                                            "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
                                            "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                            "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const std::array<const char*, 10> kDezenas{"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY",
                                           "EIGHTY", "NINETY"};
const std::array<const char*, 4> kEscalas{"", "THOUSAND", "MILLION", "BILLION"};

// 1 to 999 in words: "ONE HUNDRED TWENTY-THREE".
QString ateMil(int n) {
    QStringList partes;
    if (n >= 100) partes << QString::fromLatin1(kAteVinte[n / 100]) + QStringLiteral(" HUNDRED");
    const int resto = n % 100;
    if (resto >= 20)
        partes << QString::fromLatin1(kDezenas[resto / 10]) +
                      (resto % 10 ? u'-' + QString::fromLatin1(kAteVinte[resto % 10]) : QString());
    else if (resto > 0)
        partes << QString::fromLatin1(kAteVinte[resto]);
    return partes.join(u' ');
}

// The integer part in words, up to the hundreds of billions.
QString inteiro(qint64 n) {
    if (n == 0) return QStringLiteral("ZERO");
    QStringList partes;
    for (int escala = 3; escala >= 0; --escala) {
        qint64 divisor = 1;
        for (int i = 0; i < escala; ++i) divisor *= 1000;
        const int grupo = int((n / divisor) % 1000);
        if (grupo == 0) continue;
        partes << ateMil(grupo) + (escala ? u' ' + QString::fromLatin1(kEscalas[escala]) : QString());
    }
    return partes.join(u' ');
}

// The amount in English words as the export invoices print it: the integer
// part, then " AND nn/100" when there are cents; with a currency, its
// description first ("DOLARES: ONE HUNDRED"), as the Spanish words do.
QString extensoIngles(const core::Decimal& valor, const QString& moeda) {
    const core::Decimal absoluto = valor.abs().rounded(2);
    const QString texto2 = absoluto.toString(2);
    const qint64 parteInteira = texto2.section(u'.', 0, 0).toLongLong();
    const int centavos = texto2.section(u'.', 1, 1).toInt();
    QString texto = inteiro(parteInteira);
    if (centavos > 0) texto += QStringLiteral(" AND %1/100").arg(centavos, 2, 10, QLatin1Char('0'));
    return moeda.trimmed().isEmpty() ? texto : moeda.trimmed().toUpper() + QStringLiteral(": ") + texto;
}

} // namespace

// ZELTA.EXTENSO_INGLES(valor, codigo_indice): see extensoIngles.
void registerExtensoIngles(RoutineRegistry& registry) {
    registerRotinaExtenso(registry, QStringLiteral("ZELTA.EXTENSO_INGLES"), [](const QVariant& valor, const QString& moeda) {
        return extensoIngles(core::Decimal::fromVariant(valor), moeda);
    });
}

} // namespace zelta::server
