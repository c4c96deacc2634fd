#include "platform/print/Extenso.h"

#include <cmath>

namespace zelta::print {

namespace {

const char* const kUnidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez",
                                 "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito",
                                 "dezenove"};
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                                "noventa"};
const char* const kCentenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
                                 "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString centena(int n) {
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

struct Escala {
    qint64 valor;
    const char* singular;
    const char* plural;
};
const Escala kEscalas[] = {{1000000000LL, "bilhão", "bilhões"}, {1000000LL, "milhão", "milhões"}, {1000LL, "mil", "mil"}};

} // namespace

QString NumeroPorExtenso(qint64 numero) {
    if (numero <= 0)
        return numero == 0 ? QStringLiteral("zero") : QString();
    QStringList grupos;
    qint64 resto = numero;
    for (const Escala& e : kEscalas) {
        const int g = int(resto / e.valor);
        resto %= e.valor;
        if (g == 0)
            continue;
        if (e.valor == 1000)
            grupos << (g == 1 ? QStringLiteral("mil") : centena(g) + QStringLiteral(" mil"));
        else
            grupos << centena(g) + u' ' + QString::fromUtf8(g == 1 ? e.singular : e.plural);
    }
    if (resto > 0) {
        // The last group joins with "e" when it is below a hundred or whole hundreds.
        const QString ultimo = centena(int(resto));
        if (grupos.isEmpty())
            return ultimo;
        const QString juncao = (resto < 100 || resto % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(" ");
        return grupos.join(QStringLiteral(" ")) + juncao + ultimo;
    }
    return grupos.join(QStringLiteral(" "));
}

QString TExtenso::Text() const {
    const core::Decimal absoluto = value_ < 0 ? core::Decimal() - value_ : value_;
    const qint64 centavosTotal = (absoluto * core::Decimal(100)).rounded(0, core::Rounding::HalfUp).toInt64();
    const qint64 inteiro = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    const QString moeda1 = Currency.value(0), moedaN = Currency.value(1);
    const QString cent1 = Currency.value(2), centN = Currency.value(3);
    QStringList partes;
    if (inteiro > 0) {
        QString t = NumeroPorExtenso(inteiro);
        // Whole millions and billions take "de": "um milhão de reais".
        if (inteiro >= 1000000 && inteiro % 1000000 == 0)
            t += QStringLiteral(" de");
        partes << t + u' ' + (inteiro == 1 ? moeda1 : moedaN);
    }
    if (centavos > 0)
        partes << NumeroPorExtenso(centavos) + u' ' + (centavos == 1 ? cent1 : centN);
    return partes.join(QStringLiteral(" e "));
}

} // namespace zelta::print
