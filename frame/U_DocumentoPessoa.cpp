#include "frame/U_DocumentoPessoa.h"

#include <vector>

namespace zelta {

namespace {

// The digits of the text, or nothing when a character outside the allowed
// separators shows up.
bool Digitos(const QString& texto, const QString& separadores, std::vector<int>& digitos) {
    digitos.clear();
    for (QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            digitos.push_back(c.unicode() - u'0');
        else if (c != u' ' && !separadores.contains(c))
            return false;
    }
    return true;
}

// Modulo 11 over the first n digits with the weights given, rests 0 and 1 giving 0.
int Digito(const std::vector<int>& d, std::size_t n, const int* pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < n; ++i) soma += d[i] * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool DocumentoCPFValido(const QString& texto) {
    std::vector<int> d;
    if (!Digitos(texto, QStringLiteral("-."), d) || d.size() != 11) return false;
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return Digito(d, 9, p1) == d[9] && Digito(d, 10, p2) == d[10];
}

bool DocumentoCNPJValido(const QString& texto) {
    std::vector<int> d;
    if (!Digitos(texto, QStringLiteral("-./"), d) || d.size() != 14) return false;
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return Digito(d, 12, p1) == d[12] && Digito(d, 13, p2) == d[13];
}

} // namespace zelta
