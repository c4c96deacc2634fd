#include "edoc/U_ControleTipoDocumento.h"

#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>

namespace zelta {

namespace {

const QString kEventoCancelamento = QStringLiteral("110111");
const QString kEventoEncerramento = QStringLiteral("110112");

QString nome(const QDomElement& e) {
    const QString local = e.localName();
    return local.isEmpty() ? e.tagName() : local;
}

// The child elements in document order.
QList<QDomElement> filhos(const QDomElement& pai) {
    QList<QDomElement> lista;
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) lista << e;
    return lista;
}

QList<QDomElement> filhosChamados(const QDomElement& pai, const QString& nomeFilho) {
    QList<QDomElement> lista;
    for (const QDomElement& e : filhos(pai))
        if (nome(e) == nomeFilho) lista << e;
    return lista;
}

// The text of the first child of that name; empty when there is none.
QString textoFilho(const QDomElement& pai, const QString& nomeFilho) {
    for (const QDomElement& e : filhos(pai))
        if (nome(e) == nomeFilho) return e.text();
    return {};
}

// The reply's lines, as a text list takes them (a final line break adds no line).
QStringList linhas(const QString& texto) {
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList lista = texto.split(quebra);
    if (!lista.isEmpty() && lista.last().isEmpty()) lista.removeLast();
    return lista;
}

// The document element of the reply; null when the document has none.
QDomElement raiz(const QString& xml, QDomDocument& documento) {
    documento = net::xml::parse(xml, QStringLiteral("resposta da SEFAZ"));
    return documento.documentElement();
}

// Reads the children of a protocol's first child (infProt, infCanc).
void leProtocolo(const QDomElement& prot, const QString& nomeChave, TRetornoManager& r) {
    for (const QDomElement& e : filhos(prot.firstChildElement())) {
        const QString n = nome(e);
        if (n == nomeChave) r.chaveAcesso = e.text();
        else if (n == u"nProt") r.protocolo = e.text();
        else if (n == u"dhRecbto") r.dataAutorizacao = ConverterDataHoraSefaz(e.text());
    }
}

// The batch replies of events: the root itself when it is one, else its children of that name.
QList<QDomElement> lotesDeEvento(const QDomElement& root) {
    if (nome(root) == u"retEnvEvento") return {root};
    return filhosChamados(root, QStringLiteral("retEnvEvento"));
}

// An event kept with its reply (procEventoNFe and kin): the reply's infEvento
// and the event's type, taken from the reply or else from the event itself.
struct EventoProcessado {
    QDomElement info;
    QString tipo;
};

EventoProcessado eventoProcessado(const QDomElement& proc, const QString& nomeRetorno) {
    EventoProcessado ev;
    const QDomElement ret = filhosChamados(proc, nomeRetorno).value(0);
    if (!ret.isNull()) ev.info = filhosChamados(ret, QStringLiteral("infEvento")).value(0);
    if (!ev.info.isNull()) ev.tipo = textoFilho(ev.info, QStringLiteral("tpEvento"));
    if (ev.tipo.isEmpty()) {
        const QDomElement evento = filhosChamados(proc, QStringLiteral("evento")).value(0);
        if (!evento.isNull())
            ev.tipo = textoFilho(filhosChamados(evento, QStringLiteral("infEvento")).value(0), QStringLiteral("tpEvento"));
    }
    return ev;
}

void leCancelamentoEvento(const QDomElement& info, const QString& nomeChave, TRetornoManager& r) {
    for (const QDomElement& e : filhos(info)) {
        const QString n = nome(e);
        if (n == nomeChave) r.chaveAcesso = e.text();
        else if (n == u"nProt") r.protocoloCancelamento = e.text();
        else if (n == u"dhRegEvento") r.dataCancelamento = ConverterDataHoraSefaz(e.text());
    }
}

void leEncerramentoEvento(const QDomElement& info, TRetornoManager& r) {
    for (const QDomElement& e : filhos(info)) {
        const QString n = nome(e);
        if (n == u"chMDFe") r.chaveAcesso = e.text();
        else if (n == u"nProt") r.protocoloEncerramento = e.text();
        else if (n == u"dhRegEvento") r.dataEncerramento = ConverterDataHoraSefaz(e.text());
    }
}

} // namespace

TRetornoManager LerRetornoSefaz(const QString& xml) {
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return r;
    r.XML = linhas(xml);
    for (const QDomElement& e : filhos(root)) {
        const QString n = nome(e);
        if (n == u"cStat") r.situacao = e.text();
        else if (n == u"xMotivo") r.descricaoRetorno = e.text();
    }
    return r;
}

TRetornoManager LerRetornoEnvioCTeMDFe(const QString& xml) {
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return r;
    r.XML = linhas(xml);
    for (const QDomElement& e : filhos(root)) {
        const QString n = nome(e);
        if (n == u"cStat") r.situacao = e.text();
        else if (n == u"xMotivo") r.descricaoSituacao = e.text();
        else if (n == u"infRec") r.recibo = textoFilho(e, QStringLiteral("nRec"));
        else if (n == u"protCTe") leProtocolo(e, QStringLiteral("chCTe"), r);
        else if (n == u"protMDFe") leProtocolo(e, QStringLiteral("chMDFe"), r);
    }
    return r;
}

TRetornoManager LerRetornoEventoCTe(const QString& xml) {
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return r;
    r.XML = linhas(xml);
    if (nome(root) == u"retEventoCTe") {
        for (const QDomElement& info : filhosChamados(root, QStringLiteral("infEvento"))) {
            for (const QDomElement& e : filhos(info)) {
                const QString n = nome(e);
                if (n == u"chCTe") r.chaveAcesso = e.text();
                else if (n == u"nProt") r.protocolo = e.text();
                else if (n == u"dhRegEvento") r.dataAutorizacao = ConverterDataHoraSefaz(e.text());
                else if (n == u"cStat") r.situacao = e.text();
                else if (n == u"xMotivo") r.descricaoSituacao = e.text();
            }
        }
    }
    for (const QDomElement& lote : lotesDeEvento(root)) {
        for (const QDomElement& retEvento : filhosChamados(lote, QStringLiteral("retEvento"))) {
            for (const QDomElement& info : filhosChamados(retEvento, QStringLiteral("infEvento"))) {
                for (const QDomElement& e : filhos(info)) {
                    const QString n = nome(e);
                    if (n == u"xMotivo") r.descricaoRetorno = e.text();
                    else if (n == u"cStat") r.situacao = e.text();
                    else if (n == u"dhRegEvento") r.dataAutorizacao = ConverterDataHoraSefaz(e.text());
                    else if (n == u"nProt") r.protocolo = e.text();
                }
            }
        }
    }
    return r;
}

TRetornoManager LerRetornoConsultaProtocolo(const QString& xml) {
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return r;
    r.XML = linhas(xml);
    for (const QDomElement& e : filhos(root)) {
        const QString n = nome(e);
        if (n == u"cStat") {
            r.situacao = e.text();
        } else if (n == u"xMotivo") {
            r.descricaoSituacao = e.text();
        } else if (n == u"protNFe") {
            leProtocolo(e, QStringLiteral("chNFe"), r);
        } else if (n == u"protCTe") {
            leProtocolo(e, QStringLiteral("chCTe"), r);
        } else if (n == u"protMDFe") {
            leProtocolo(e, QStringLiteral("chMDFe"), r);
        } else if (n == u"retCancNFe") {
            for (const QDomElement& c : filhos(e.firstChildElement())) {
                const QString nc = nome(c);
                if (nc == u"chNFe") r.chaveAcesso = c.text();
                else if (nc == u"nProt") r.protocoloCancelamento = c.text();
                else if (nc == u"dhRecbto") r.dataCancelamento = ConverterDataHoraSefaz(c.text());
            }
        } else if (n == u"procEventoNFe" || n == u"procEventoCTe") {
            const bool nfe = n == u"procEventoNFe";
            const EventoProcessado ev =
                eventoProcessado(e, nfe ? QStringLiteral("retEvento") : QStringLiteral("retEventoCTe"));
            if (ev.tipo == kEventoCancelamento)
                leCancelamentoEvento(ev.info, nfe ? QStringLiteral("chNFe") : QStringLiteral("chCTe"), r);
        } else if (n == u"procEventoMDFe") {
            const EventoProcessado ev = eventoProcessado(e, QStringLiteral("retEventoMDFe"));
            if (ev.tipo == kEventoCancelamento) leCancelamentoEvento(ev.info, QStringLiteral("chMDFe"), r);
            else if (ev.tipo == kEventoEncerramento) leEncerramentoEvento(ev.info, r);
        } else if (n == u"retEnvEvento") {
            for (const QDomElement& retEvento : filhosChamados(e, QStringLiteral("retEvento"))) {
                for (const QDomElement& info : filhosChamados(retEvento, QStringLiteral("infEvento"))) {
                    for (const QDomElement& c : filhos(info)) {
                        const QString nc = nome(c);
                        if (nc == u"cStat") r.situacao = c.text();
                        else if (nc == u"xMotivo") r.descricaoSituacao = c.text();
                        else if (nc == u"chNFe") r.chaveAcesso = c.text();
                        else if (nc == u"nProt") r.protocoloCancelamento = c.text();
                        else if (nc == u"dhRegEvento") r.dataCancelamento = ConverterDataHoraSefaz(c.text());
                    }
                }
            }
        }
    }
    return r;
}

TRetornoRecibo LerRetornoReciboNFe(const QString& xml, int quantidade) {
    TRetornoRecibo recibo;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return recibo;
    const QStringList texto = linhas(xml);
    recibo.protNFe.resize(qMax(quantidade, 0));
    int proximo = 0;
    for (const QDomElement& e : filhos(root)) {
        const QString n = nome(e);
        if (n == u"nRec") {
            recibo.nRec = e.text();
        } else if (n == u"cStat") {
            recibo.cStat = e.text();
        } else if (n == u"dhRecbto") {
            recibo.dhRecbto = ConverterDataHoraSefaz(e.text());
        } else if (n == u"xMotivo") {
            recibo.xMotivo = e.text();
        } else if (n == u"protNFe") {
            // A reply answering more notes than were counted keeps them all:
            // dropping one would lose what happened to that note.
            if (proximo >= recibo.protNFe.size()) recibo.protNFe.append(TRetornoManager{});
            TRetornoManager& r = recibo.protNFe[proximo++];
            for (const QDomElement& c : filhos(e.firstChildElement())) {
                const QString nc = nome(c);
                if (nc == u"chNFe") r.chaveAcesso = c.text();
                else if (nc == u"cStat") r.situacao = c.text();
                else if (nc == u"nProt") r.protocolo = c.text();
                else if (nc == u"dhRecbto") r.dataAutorizacao = ConverterDataHoraSefaz(c.text());
                else if (nc == u"xMotivo") r.descricaoSituacao = c.text();
            }
        }
    }
    for (TRetornoManager& r : recibo.protNFe) r.XML = texto;
    return recibo;
}

TRetornoManager LerRetornoEvento(const QString& xml) {
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return r;
    r.XML = linhas(xml);
    for (const QDomElement& lote : lotesDeEvento(root)) {
        for (const QDomElement& retEvento : filhosChamados(lote, QStringLiteral("retEvento"))) {
            for (const QDomElement& c : filhos(retEvento.firstChildElement())) {
                const QString n = nome(c);
                if (n == u"chNFe") r.chaveAcesso = c.text();
                else if (n == u"cStat") r.codigoRetorno = c.text();
                else if (n == u"nProt") r.protocoloCancelamento = c.text();
                else if (n == u"dhRegEvento") r.dataCancelamento = ConverterDataHoraSefaz(c.text());
                else if (n == u"xMotivo") r.descricaoRetorno = c.text();
                else if (n == u"xEvento") r.descricaoRetorno += QStringLiteral(". ") + c.text();
            }
        }
    }
    for (const QDomElement& info : filhosChamados(root, QStringLiteral("infEvento"))) {
        for (const QDomElement& c : filhos(info)) {
            const QString n = nome(c);
            if (n == u"chCTe" || n == u"chMDFe") r.chaveAcesso = c.text();
            else if (n == u"nProt") r.protocoloCancelamento = c.text();
            else if (n == u"cStat") r.situacao = c.text();
            else if (n == u"dhRegEvento") r.dataCancelamento = ConverterDataHoraSefaz(c.text());
            else if (n == u"xMotivo") r.descricaoSituacao = c.text();
        }
    }
    return r;
}

TRetornoManager LerRetornoInutilizacao(const QString& xml) {
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return r;
    r.XML = linhas(xml);
    for (const QDomElement& info : filhosChamados(root, QStringLiteral("infInut"))) {
        for (const QDomElement& c : filhos(info)) {
            const QString n = nome(c);
            if (n == u"cStat") r.codigoRetorno = c.text();
            else if (n == u"dhRecbto") r.dataAutorizacao = ConverterDataHoraSefaz(c.text());
            else if (n == u"xMotivo") r.descricaoRetorno = c.text();
            else if (n == u"nProt") r.protocolo = c.text();
        }
    }
    return r;
}

QString RetornaSituacaoPorCStat(int cStat) {
    switch (cStat) {
    case 1:
    case 100:
    case 138:
    case 150:   // authorised out of time is still an authorisation
        return SituacaoDocumento::Autorizada;
    case 3:
    case 101:
    case 135:
    case 151:
        return SituacaoDocumento::Cancelada;
    case 103:
    case 104:
    case 105:
    case 204:
    case 501:
        return SituacaoDocumento::Processamento;
    case 110:
        return SituacaoDocumento::Denegada;
    case 132:
        return SituacaoDocumento::Encerrada;
    case 656:
        return SituacaoDocumento::UsoIndevido;
    default:
        return SituacaoDocumento::Digitacao;
    }
}

QString ConverterDataHoraSefaz(const QString& dataHora) {
    if (dataHora.trimmed().isEmpty()) return {};
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[T ](\\d{2}):(\\d{2}):(\\d{2})"));
    const QRegularExpressionMatch m = forma.match(dataHora.trimmed());
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Data/hora inválida na resposta da SEFAZ: \"%1\".").arg(dataHora));
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(m.captured(3), m.captured(2), m.captured(1), m.captured(4), m.captured(5), m.captured(6));
}

QString FormatarDataHoraSefaz(const QString& sufixo, const QDateTime& momento) {
    QString texto = momento.toString(QStringLiteral("yyyy-MM-dd")) + u'T' + momento.toString(QStringLiteral("HH:mm:ss"));
    if (!sufixo.isEmpty()) texto += sufixo;
    return texto;
}

QString ExtrairConteudoTag(const QString& texto, const QString& abertura, const QString& fechamento) {
    const qsizetype posAbertura = texto.indexOf(abertura);
    if (posAbertura < 0) return {};
    const qsizetype inicio = posAbertura + abertura.size() + 1;
    const qsizetype fim = texto.indexOf(fechamento);
    if (fim < inicio) return {};
    return texto.mid(inicio, fim - inicio);
}

} // namespace zelta
