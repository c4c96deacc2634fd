/*
 * Prepares correction-letter text for sending and takes the manager's delimited replies apart. The
 * two readers pick fields by position, and a missing field reads as empty, so a short reply gives
 * blanks rather than an error. The functions keep no state between calls.
 */
#include "fiscalnotes/RegrasCartaCorrecao.h"

#include "platform/core/Exception.h"

namespace zelta {

namespace {

const QString kSinaisMantidos = QStringLiteral("<>!@#$%¨&*()_-+={}[]?;:,.|/*\"~^´`");

// The reply from the first character after the n-th separator; empty when it has fewer.
QString depoisDoSeparador(const QString& texto, const QString& delimitador, int n) {
    // For "a|b|c|d" and n = 2 the result is "c|d": separators after the n-th stay in the text,
    // which a plain split would lose.
    if (delimitador.isEmpty()) return n == 0 ? texto : QString();
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype achou = texto.indexOf(delimitador, pos);
        if (achou < 0) return {};
        pos = achou + delimitador.size();
    }
    return texto.mid(pos);
}

QString campo(const QStringList& campos, int i) { return i < campos.size() ? campos[i] : QString(); }

} // namespace

QString removeCaracteresEnter(const QString& texto) {
    QString t = texto;
    t.replace(u'ç', u'c').replace(u'Ç', u'C');
    QString saida;
    saida.reserve(t.size());
    for (const QChar c : t) {
        // Unicode classes the ordinal signs as letters, so isLetterOrNumber would let them through
        // without this test.
        const bool ordinal = c == u'º' || c == u'ª';
        if ((c.isLetterOrNumber() && !ordinal) || c == u' ' || kSinaisMantidos.contains(c))
            saida += c;
        else if (c == u'\r')
            saida += QStringLiteral("  ");
        // Everything else is dropped: the service refuses those characters.
    }
    return saida.trimmed();
}

void validaException(const QString& retorno, const QString& delimitador) {
    // The match is case-sensitive, and a reply without the word passes silently.
    // "EXCEPTION|x|Falha" with "|" raises "Falha".
    if (!retorno.contains(QLatin1String("EXCEPTION"))) return;
    const QString depois = depoisDoSeparador(retorno, delimitador, 2);
    throw Exception(depois.isEmpty() ? retorno : depois);
}

TRetornoCCeManager LeRetornoConsultaCCe(const QString& retorno, const QString& delimitador) {
    TRetornoCCeManager r;
    if (retorno.contains(QLatin1String("Nenhum registro encontrado"))) {
        r.motivo = QStringLiteral("Nenhum registro encontrado.");
        return r;
    }
    // An empty delimiter means one field per line.
    const QStringList campos = retorno.trimmed().split(delimitador.isEmpty() ? QStringLiteral("\n") : delimitador);
    r.motivo = campo(campos, 2).trimmed();
    r.situacao = campo(campos, 3).trimmed();
    return r;
}

TRetornoCCeManager LeRetornoEnvioCCe(const QString& retorno, const QString& delimitador) {
    TRetornoCCeManager r;
    const QString texto = retorno.trimmed();
    const QStringList campos = texto.split(delimitador.isEmpty() ? QStringLiteral("\n") : delimitador);
    r.situacao = campo(campos, 0).trimmed();
    // "AUTORIZADA|123|x|a|b" gives protocol "123", third field "x" and reason "a|b", with the
    // inner separator kept.
    const QString resto = depoisDoSeparador(texto, delimitador, 3);
    if (r.situacao == QLatin1String("AUTORIZADA")) {
        r.protocolo = campo(campos, 1).trimmed();
        r.terceiro = campo(campos, 2).trimmed();
        r.motivo = resto;
    } else {
        // A refusal names its situation third; the rest is the authority's reason.
        r.situacao = campo(campos, 2).trimmed();
        r.motivo = resto;
    }
    return r;
}

QStringList ImpressorasEdoc(const QString& lista) {
    QStringList impressoras;
    // Splitting an empty list still yields one empty part, which the test below drops, so the
    // result is empty.
    for (const QString& parte : lista.split(u';')) {
        const QString nome = parte.trimmed();
        if (!nome.isEmpty()) impressoras << nome;
    }
    return impressoras;
}

} // namespace zelta
