/*
 * Text, rounding and selection helpers that keep no changing state; NomeMes simply forwards to
 * MesExtenso.
 */
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"

#include <QRegularExpression>

namespace zelta {

QString RemoveCaracteresInvalidos(const QString& texto) {
    static const QString kInvalidos = QStringLiteral("!:<>?Çç");
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto)
        if (!kInvalidos.contains(c)) resultado += c;
    return resultado;
}

QStringList SeparaTexto(const QString& texto, const QString& separador) {
    static const QRegularExpression quebras(QStringLiteral("\r\n|\r|\n"));
    // Line breaks are removed, not treated as separators: "a;b", a break and "c;d" split at ";"
    // give "a", "bc" and "d".
    QString semQuebras = texto;
    semQuebras.remove(quebras);
    return semQuebras.split(separador);
}

core::Money ArredondaMoeda(core::Money valor) {
    const std::int64_t unidades = valor.units();
    const std::int64_t inteiro = unidades / core::Money::kScale;  // cut toward zero
    const std::int64_t fracao = unidades % core::Money::kScale;
    // Half or more goes up: 2.50 gives 3, 2.49 gives 2.
    return core::Money::fromInt(fracao >= core::Money::kScale / 2 ? inteiro + 1 : inteiro);
}

QString NomeMes(int mes) { return MesExtenso(mes); }

// Both values are evaluated before the call, whichever is chosen.
QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

} // namespace zelta
