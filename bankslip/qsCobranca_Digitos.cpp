// Check-digit routines shared by the barcode and the bank rules, and the
// due-date factor.
#include "bankslip/qsCobranca.h"
#include "platform/core/Exception.h"

#include <cmath>

namespace zelta {

namespace {

// The digit values of a text; a non-digit ends the computation with an error
// that names the routine and the text it was given.
int digito(QStringView texto, qsizetype i, const char* rotina) {
    const char16_t c = texto[i].unicode();
    if (c < u'0' || c > u'9')
        throw Exception(QStringLiteral("%1: o texto \"%2\" contém caracteres que não são dígitos")
                            .arg(QLatin1String(rotina), texto));
    return c - u'0';
}

// Sum of the digits times the weights 2, 3, ... Base, 2, 3, ... from the right.
int somaModulo11(QStringView texto, int base, const char* rotina) {
    if (base < 2)
        throw Exception(QStringLiteral("%1: base %2 inválida").arg(QLatin1String(rotina)).arg(base));
    int soma = 0, peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += digito(texto, i, rotina) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    return soma;
}

} // namespace

QString Modulo10(QStringView Texto) {
    int soma = 0, peso = 2;
    for (qsizetype i = Texto.size() - 1; i >= 0; --i) {
        const int p = digito(Texto, i, "Modulo10") * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    const int r = soma % 10;
    return QString::number(r == 0 ? 0 : 10 - r);
}

QString Modulo11(QStringView Texto, int Base, bool Resto) {
    const int r = somaModulo11(Texto, Base, "Modulo11") % 11;
    if (Resto)
        return QString::number(r);
    const int d = 11 - r;
    return QString::number(d > 9 ? 0 : d);
}

QString Modulo11Base9(QStringView Texto) {
    const int r = somaModulo11(Texto, 9, "Modulo11Base9") % 11;
    return QString::number(r > 1 ? 11 - r : 0);
}

QString Modulo11Safra(QStringView Texto, int Base, bool Resto) {
    const int r = somaModulo11(Texto, Base, "Modulo11Safra") % 11;
    if (Resto)
        return QString::number(r);
    if (r == 0)
        return QStringLiteral("1");
    if (r == 1)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString Modulo10Pesos(QStringView Texto) {
    static constexpr QStringView pesos = u"019731973197319731973";
    if (Texto.size() > pesos.size())
        throw Exception(QStringLiteral("Modulo10Pesos: o texto \"%1\" tem mais de %2 dígitos")
                            .arg(Texto).arg(pesos.size()));
    int soma = 0;
    for (qsizetype i = 0; i < Texto.size(); ++i)
        soma += digito(Texto, i, "Modulo10Pesos") * (pesos[i].unicode() - u'0');
    return QString::number(soma % 10);
}

QString CalcularFatorVencimento(core::DateTimeNumber Data) {
    // The factor counts days from 07/10/1997 and, once it reached 9999,
    // started again at 1000 on 22/02/2025; it starts again every 9000 days
    // (1000 to 9999), so no due date ever needs a fifth digit.
    static const double base1 = core::toNumber(QDate(1997, 10, 7));
    static const double base2 = core::toNumber(QDate(2025, 2, 22));
    constexpr qint64 ciclo = 9000;
    if (Data < base2)
        return QString::number(qint64(std::trunc(Data - base1)));
    return QString::number(qint64(std::trunc(Data - base2)) % ciclo + 1000);
}

} // namespace zelta
