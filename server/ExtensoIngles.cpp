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

// ZELTA.EXTENSO_INGLES(valor, codigo_indice): see extensoIngles; the
// currency is the description of the index in ZELTA_FIN.INDICE.
void registerExtensoIngles(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA.EXTENSO_INGLES");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_VALOR"), db::ParamDirection::In, SqlType::number()},
                {QStringLiteral("P_CODIGO_INDICE"), db::ParamDirection::In, SqlType::number()}};
    r.returnType = SqlType::text(500);
    r.body = [](RoutineCall& call) -> QVariant {
        const QVariant valor = call.args.value(0);
        if (valor.isNull() || !valor.isValid()) return QVariant();
        QString moeda;
        const QVariant indice = call.args.value(1);
        if (!indice.isNull() && indice.isValid()) {
            db::Params busca{db::Param{QStringLiteral("INDICE"), indice, db::FieldType::Unknown, db::ParamDirection::In}};
            moeda = call.connection
                        .execute(QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE"), busca)
                        .rows.value(0)
                        .value(0)
                        .toString();
        }
        return extensoIngles(core::Decimal::fromVariant(valor), moeda);
    };
    registry.add(r);
}

} // namespace zelta::server
