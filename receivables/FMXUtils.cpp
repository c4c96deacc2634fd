#include "receivables/FMXUtils.h"

#include "platform/core/Exception.h"
#include "platform/core/TextEncoding.h"

namespace zelta {

namespace {

int valorHex(const QString& digitos, bool* ok) {
    const int valor = digitos.toInt(ok, 16);
    // toInt accepts a sign or "0x"; an escape's digits are hexadecimal digits only.
    for (QChar c : digitos)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c)) *ok = false;
    return valor;
}

// The text comes from a partner's reply or a clerk's field: the message says what was wrong and where.
[[noreturn]] void erroConversao(const QString& trecho, int posicao, int digitos) {
    throw Exception(QStringLiteral("O texto tem \"%1\" na posição %2, que não é um valor hexadecimal válido: "
                                   "eram esperados %3 dígitos hexadecimais (0-9, A-F).")
                        .arg(trecho)
                        .arg(posicao + 1)
                        .arg(digitos));
}

// Code units JSON cannot carry unescaped inside a string.
bool precisaEscape(char16_t c) { return c < 0x20 || c == u'"' || c == u'\\'; }

} // namespace

QString TFMXUtils::StringToHex(const QString& texto) {
    QString hex;
    for (QChar c : texto) hex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

QString TFMXUtils::HexToString(const QString& texto) {
    QString resultado;
    for (int i = 0; i + 1 < texto.size(); i += 2) {
        bool ok = false;
        const int codigo = valorHex(texto.mid(i, 2), &ok);
        if (!ok) erroConversao(texto.mid(i, 2), i, 2);
        resultado += QChar(char16_t(codigo));
    }
    return resultado.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString& texto) {
    if (!texto.contains(QStringLiteral("\\u"))) return texto;
    QString resultado;
    resultado.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != u'\\' || i + 1 >= texto.size()) {
            resultado += c;
            continue;
        }
        // Another escape ("\\", "\"", "\n"...) goes on whole, so its
        // second character never starts an escape of its own.
        if (texto.at(i + 1) != u'u') {
            resultado += QStringView(texto).mid(i, 2);
            ++i;
            continue;
        }
        const QString digitos = texto.mid(i + 2, 4);
        bool ok = digitos.size() == 4;
        const int codigo = ok ? valorHex(digitos, &ok) : 0;
        if (!ok) erroConversao(QStringLiteral("\\u") + digitos, i, 4);
        if (precisaEscape(char16_t(codigo)))
            resultado += QStringView(texto).mid(i, 6);
        else
            resultado += QChar(char16_t(codigo));
        i += 5;
    }
    return resultado;
}

QString TFMXUtils::ReplaceCommaText(const QString& ALista) {
    QString s = ALista;
    return s.remove(u'"');
}

QString TFMXUtils::RemoveAcento(const QString& AInputString) { return core::removeAccents(AInputString); }

} // namespace zelta
