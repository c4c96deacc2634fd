#include "server/StandIns.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace zelta::server {

using namespace db::oracompat;

namespace {

const std::array<const char*, 30> kAteTrinta{
    "CERO", "UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE",
    "DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE", "DIECISÉIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE",
    "VEINTE", "VEINTIUNO", "VEINTIDÓS", "VEINTITRÉS", "VEINTICUATRO", "VEINTICINCO", "VEINTISÉIS", "VEINTISIETE",
    "VEINTIOCHO", "VEINTINUEVE"};
const std::array<const char*, 10> kDezenas{"", "", "", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA",
                                           "OCHENTA", "NOVENTA"};
const std::array<const char*, 10> kCentenas{"", "CIENTO", "DOSCIENTOS", "TRESCIENTOS", "CUATROCIENTOS", "QUINIENTOS",
                                            "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// 1 to 999 in words; before "MIL" or "MILLONES" a final one is shortened ("UN", "VEINTIÚN").
QString ateMil(int n, bool apocope) {
    QStringList partes;
    if (n == 100) return QStringLiteral("CIEN");
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    QString fim;
    if (resto >= 30) {
        fim = QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) fim += QStringLiteral(" Y ") + QString::fromUtf8(kAteTrinta[resto % 10]);
    } else if (resto > 0) {
        fim = QString::fromUtf8(kAteTrinta[resto]);
    }
    if (apocope && resto % 10 == 1 && resto != 11) {
        if (fim.endsWith(QStringLiteral("VEINTIUNO")))
            fim = fim.left(fim.size() - 9) + QStringLiteral("VEINTIÚN");
        else if (fim.endsWith(QStringLiteral("UNO")))
            fim.chop(1);
    }
    if (!fim.isEmpty()) partes << fim;
    return partes.join(u' ');
}

// The thousands of millions: "MIL", "DOS MIL TRESCIENTOS"... as a multiplier of MILLONES.
QString inteiroMilhares(qint64 n) {
    const int milhares = int(n / 1000);
    const int unidades = int(n % 1000);
    QStringList partes;
    partes << (milhares == 1 ? QStringLiteral("MIL") : ateMil(milhares, true) + QStringLiteral(" MIL"));
    if (unidades > 0) partes << ateMil(unidades, true);
    return partes.join(u' ');
}

// The integer part in words, up to the hundreds of billions.
QString inteiro(qint64 n) {
    if (n == 0) return QStringLiteral("CERO");
    QStringList partes;
    const qint64 milhoes = n / 1000000;
    const int milhares = int((n / 1000) % 1000);
    const int unidades = int(n % 1000);
    if (milhoes > 0) {
        if (milhoes == 1)
            partes << QStringLiteral("UN MILLÓN");
        else if (milhoes < 1000)
            partes << ateMil(int(milhoes), true) + QStringLiteral(" MILLONES");
        else
            partes << inteiroMilhares(milhoes) + QStringLiteral(" MILLONES");
    }
    if (milhares == 1)
        partes << QStringLiteral("MIL");
    else if (milhares > 1)
        partes << ateMil(milhares, true) + QStringLiteral(" MIL");
    if (unidades > 0) partes << ateMil(unidades, false);
    return partes.join(u' ');
}

// The amount in Spanish words as the paper invoices print it: the integer part,
// then " CON nn/100" when there are cents; with a currency index, its
// description first ("GUARANÍES: CIENTO VEINTE MIL"). Null for a null amount.
QString extensoEspanhol(double valor, const QString& moeda) {
    const qint64 centavosTotais = qint64(std::llround(std::fabs(valor) * 100));
    QString texto = inteiro(centavosTotais / 100);
    if (const int centavos = int(centavosTotais % 100); centavos > 0)
        texto += QStringLiteral(" CON %1/100").arg(centavos, 2, 10, QLatin1Char('0'));
    return moeda.trimmed().isEmpty() ? texto : moeda.trimmed().toUpper() + QStringLiteral(": ") + texto;
}

} // namespace

void registerRotinaExtenso(RoutineRegistry& registry, const QString& nome,
                           QString (*escreve)(const QVariant& valor, const QString& moeda)) {
    Routine r;
    r.name = nome;
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_VALOR"), db::ParamDirection::In, SqlType::number()},
                {QStringLiteral("P_CODIGO_INDICE"), db::ParamDirection::In, SqlType::number()}};
    r.returnType = SqlType::text(500);
    r.body = [escreve](RoutineCall& call) -> QVariant {
        const QVariant valor = call.args.value(0);
        if (valor.isNull() || !valor.isValid()) return QVariant();
        QString moeda;
        const QVariant indice = call.args.value(1);
        if (!indice.isNull() && indice.isValid()) {
            db::Params busca{db::Param{QStringLiteral("INDICE"), indice, db::FieldType::Unknown, db::ParamDirection::In}};
            const db::Result r = call.connection.execute(
                QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE"), busca);
            moeda = r.rows.value(0).value(0).toString();
        }
        return escreve(valor, moeda);
    };
    registry.add(r);
}

// ZELTA.EXTENSO_ESPANHOL(valor, codigo_indice): see extensoEspanhol.
void registerExtensoEspanhol(RoutineRegistry& registry) {
    registerRotinaExtenso(registry, QStringLiteral("ZELTA.EXTENSO_ESPANHOL"),
                          [](const QVariant& valor, const QString& moeda) { return extensoEspanhol(valor.toDouble(), moeda); });
}

} // namespace zelta::server
