#include "platform/core/CheckDigit.h"

namespace zelta::core {

int digitoModulo11(QStringView digitos) {
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString chaveAcessoComForma(const QString& chave, int forma) {
    if (chave.size() != 44 || forma < 0 || forma > 9) return chave;
    for (QChar c : chave)
        if (!c.isDigit()) return chave;
    const QString base = chave.left(34) + QChar(u'0' + forma) + chave.mid(35, 8);
    return base + QChar(u'0' + digitoModulo11(base));
}

} // namespace zelta::core
