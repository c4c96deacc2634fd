/*
 * Turns text replies about a note's fiscal events into records the caller can store or show.
 * LerRetornoEventosNFe walks an XML reply, reaches each event's data through informacao and names
 * its type through RetornaDescricaoTipoEvento. RegistrosEventosManager handles delimited text
 * instead and returns bare columns, leaving their meaning to the caller. No state is kept between
 * calls. A throw midway through the XML leaves the events already read in the caller's structure,
 * so its list is complete only after a normal return.
 */
#include "fiscalnotes/U_EventosNFe.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace zelta {

void RetornaDescricaoTipoEvento(const QString& tpEvento, QString& nome) {
    bool ok = false;
    const qlonglong codigo = tpEvento.trimmed().toLongLong(&ok);
    // Surrounding blanks are trimmed, so " 110111 " still gives "Cancelamento". Empty text fails
    // the conversion too, which is why LerRetornoEventosNFe calls this only for a non-empty code.
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(tpEvento));
    switch (codigo) {
    case 110110:
        nome = QStringLiteral("Carta de Correção");
        break;
    case 110111:
        nome = QStringLiteral("Cancelamento");
        break;
    case 110112:
        nome = QStringLiteral("Encerramento");
        break;
    default:
        break;
    }
}

namespace {

QDomElement primeiroFilho(const QDomElement& e, const char* nome) { return net::xml::child(e, QString::fromLatin1(nome)); }

// The event's information element: the first child of its result element.
QDomElement informacao(const QDomElement& evento) {
    // The proc wrappers hold the result one level down, while a bare retEvento is itself the
    // result. The information element is taken by position, so its name is not checked.
    const QString tag = evento.localName();
    if (tag == QLatin1String("procEventoNFe")) return primeiroFilho(evento, "retEvento").firstChildElement();
    if (tag == QLatin1String("procEventoCTe")) return primeiroFilho(evento, "retEventoCTe").firstChildElement();
    return evento.firstChildElement();
}

} // namespace

void LerRetornoEventosNFe(const QString& retorno, TRetEventos& eventos) {
    // The authority's reply is outside input: the shared reader refuses a DTD, entities and a hostile nesting
    // before any tree is built.
    const QDomDocument doc = net::xml::parse(retorno, QStringLiteral("Retorno da consulta"));
    // Clearing after the parse keeps the caller's earlier list when the text is not XML; a reply
    // refused further down has already replaced it.
    eventos.Eventos.clear();
    eventos.Xml = QStringList{retorno};
    const QDomElement raiz = doc.documentElement();
    ConfereEspacosNomesSefaz(raiz, QStringLiteral("O retorno da consulta de eventos"));
    int lidos = 0;
    for (QDomElement filho = raiz.firstChildElement(); !filho.isNull(); filho = filho.nextSiblingElement()) {
        const QString tag = filho.localName();
        // Only a cStat directly under the root is tested here; an event's own cStat goes to
        // situacao.
        if (tag == QLatin1String("cStat") && filho.text().trimmed() == QLatin1String("656"))
            throw Exception(QStringLiteral("656 - Consumo Indevido"));
        if (tag != QLatin1String("procEventoNFe") && tag != QLatin1String("retEvento") &&
            tag != QLatin1String("procEventoCTe"))
            continue;
        // Each kind of event repeats at most 20 times on a note (nSeqEvento 1 to 20): a reply of
        // more events than every kind could give is no note's.
        if (++lidos > kMaximoEventosDocumento)
            throw Exception(QStringLiteral("O retorno da consulta de eventos traz mais de %1 eventos, mais do que uma nota "
                                           "pode ter: não foi lido.")
                                .arg(kMaximoEventosDocumento));
        const QDomElement inf = informacao(filho);
        TRecEvento e;
        e.protocolo = primeiroFilho(inf, "nProt").text();
        const QString registro = primeiroFilho(inf, "dhRegEvento").text();
        if (!registro.isEmpty()) e.data = ConverterDataHoraSefaz(registro);
        e.codigoEvento = primeiroFilho(inf, "tpEvento").text();
        if (!e.codigoEvento.isEmpty()) RetornaDescricaoTipoEvento(e.codigoEvento, e.evento);
        e.situacao = primeiroFilho(inf, "cStat").text();
        e.retorno = primeiroFilho(inf, "xMotivo").text();
        eventos.Eventos.append(e);
    }
}

QList<QStringList> RegistrosEventosManager(const QString& retorno, QChar separador) {
    QList<QStringList> registros;
    // "\r\n" comes first in the pattern so that it counts as one break; split in two, it would add
    // an empty line and shift the step of two below.
    const QStringList linhas = retorno.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (qsizetype i = 0; i < linhas.size(); i += 2) {
        const QString& linha = linhas[i];
        // "a\nb\n" splits into "a", "b" and "", and the last must not become a record. An empty
        // reply therefore gives no records, while an empty line at an even index further up still
        // gives one empty field.
        if (linha.isEmpty() && i + 1 >= linhas.size()) break; // the text's last line break
        QStringList campos;
        QString campo;
        // Holds the quote that opened the current text, null outside quotes, so the other kind of
        // quote inside it is ordinary text. With ';' as separator, a;"b;c"; gives "a", "b;c" and
        // "".
        QChar aspas;
        for (const QChar c : linha) {
            if (!aspas.isNull()) {
                if (c == aspas)
                    aspas = QChar();
                else
                    campo += c;
            } else if (c == u'"' || c == u'\'') {
                aspas = c;
            } else if (c == separador) {
                campos << campo;
                campo.clear();
            } else {
                campo += c;
            }
        }
        // The last field has no separator after it, so it is added here, even when empty.
        campos << campo;
        registros << campos;
    }
    return registros;
}

QString ParteNomeArquivo(const QString& texto) {
    QString parte;
    // "../a b.xml" becomes "abxml": dots go as well, so the caller adds any extension afterwards.
    // Accented letters stay, and the result can be empty.
    for (const QChar c : texto)
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') parte += c;
    return parte;
}

QString RetornaSituacaoEventoPorCStat(int cStat) { return cStat == 135 ? QStringLiteral("A") : QStringLiteral("P"); }

} // namespace zelta
