/*
 * Turns the tax authority's XML replies into TRetornoManager or TRetornoRecibo records. Most
 * readers parse the text, refuse foreign namespaces, keep the reply's lines and then walk the
 * elements through small tables that pair an element name with a record field. Elements are
 * applied in document order, so a later value replaces an earlier one, and anything absent leaves
 * its field untouched. LerRetornoCancelamentoEvento is the exception, searching the raw text with
 * regular expressions. The functions at the end convert status codes, date-times and tagged text.
 */
#include "edoc/U_ControleTipoDocumento.h"

#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <QStringView>

#include <cstddef>

namespace zelta {

namespace {

const QString kEventoCancelamento = QStringLiteral("110111");
const QString kEventoEncerramento = QStringLiteral("110112");

// Names are compared without their prefix. That is sound only because raiz has already rejected
// elements of namespaces that do not belong in a reply.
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

// Looks at direct children only. Callers that want a single one use value(0), which gives a null
// element when the list is empty.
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
    // The document goes into the caller's variable so that the tree outlives this call while the
    // caller is still walking its elements.
    documento = net::xml::parse(xml, QStringLiteral("resposta da SEFAZ"));
    const QDomElement root = documento.documentElement();
    ConfereEspacosNomesSefaz(root, QStringLiteral("A resposta da SEFAZ"));
    return root;
}

// An empty namespace passes, so replies without declarations are read. The fiscal portal is
// matched by prefix, which admits its per-document namespaces, while the signature and the two
// SOAP envelopes must match exactly.
bool espacoNomesAceito(const QString& uri) {
    return uri.isEmpty() || uri.startsWith(QLatin1String("http://www.portalfiscal.inf.br/")) ||
           uri == QLatin1String("http://www.w3.org/2000/09/xmldsig#") ||
           uri == QLatin1String("http://schemas.xmlsoap.org/soap/envelope/") ||
           uri == QLatin1String("http://www.w3.org/2003/05/soap-envelope");
}

// The first element under `e` (itself included), in document order, of a namespace not accepted.
QDomElement primeiroEstrangeiro(const QDomElement& e) {
    // Tests the element before its children, and recurses as deep as the document is nested.
    // Attributes are not looked at.
    if (!espacoNomesAceito(e.namespaceURI())) return e;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        if (const QDomElement x = primeiroEstrangeiro(f); !x.isNull()) return x;
    return {};
}

// The document element of the reply, with the reply's lines kept in the
// record; null, and the record left alone, when the document has none.
QDomElement abreRetorno(const QString& xml, QDomDocument& documento, TRetornoManager& r) {
    const QDomElement root = raiz(xml, documento);
    if (!root.isNull()) r.XML = linhas(xml);
    return root;
}

// How an element's text lands in its field.
enum class Conversao {
    Texto,      // as written
    DataHora,   // a SEFAZ date-time, turned into "dd/mm/yyyy hh:mm:ss"
    Acrescimo,  // added to what the field already holds, after ". "
};

// One element a reader takes, and the field it fills.
template <class Registro>
struct Campo {
    // Only a view: the name must outlive the table. Literals do, and the nomeChave passed to the
    // local tables lives as long as the call that uses them.
    QStringView elemento;
    // A pointer to member, so that one loop can fill whichever QString field the table names.
    QString Registro::*membro;
    Conversao conversao = Conversao::Texto;
};

using CampoRetorno = Campo<TRetornoManager>;

// Fills the field of the first entry named after the element (as an if/else
// chain would); false when no entry takes it. A repeated element is read
// again each time it appears, so the last one wins.
template <class Registro, std::size_t N>
bool atribui(const QDomElement& e, const Campo<Registro> (&campos)[N], Registro& r) {
    const QString n = nome(e);
    for (const Campo<Registro>& campo : campos) {
        if (n != campo.elemento) continue;
        // A reference to the field itself, which lets Acrescimo extend the present value while the
        // other two conversions replace it.
        QString& valor = r.*campo.membro;
        switch (campo.conversao) {
        case Conversao::Texto: valor = e.text(); break;
        // Empty text clears the field, but text that is not a date-time raises, and the reader
        // then returns no record at all.
        case Conversao::DataHora: valor = ConverterDataHoraSefaz(e.text()); break;
        case Conversao::Acrescimo: valor += QStringLiteral(". ") + e.text(); break;
        }
        return true;
    }
    return false;
}

// Reads the children of an element through the table, in document order.
template <class Registro, std::size_t N>
void leCampos(const QDomElement& pai, const Campo<Registro> (&campos)[N], Registro& r) {
    // The result of atribui is ignored on purpose: elements outside the table are simply skipped.
    for (const QDomElement& e : filhos(pai)) atribui(e, campos, r);
}

// Reads the children of a protocol's first child (infProt, infCanc).
void leProtocolo(const QDomElement& prot, QStringView nomeChave, TRetornoManager& r) {
    // Built on each call because the key's element name varies with the document type. The
    // protocol's own cStat and xMotivo are not in the table, so situacao keeps the value read from
    // the root.
    const CampoRetorno campos[] = {
        {nomeChave, &TRetornoManager::chaveAcesso},
        {u"nProt", &TRetornoManager::protocolo},
        {u"dhRecbto", &TRetornoManager::dataAutorizacao, Conversao::DataHora},
    };
    leCampos(prot.firstChildElement(), campos, r);
}

// The batch replies of events: the root itself when it is one, else its children of that name.
QList<QDomElement> lotesDeEvento(const QDomElement& root) {
    // A batch is found only as the root or directly under it, not deeper.
    if (nome(root) == u"retEnvEvento") return {root};
    return filhosChamados(root, QStringLiteral("retEnvEvento"));
}

// The infEvento of every retEvento of a batch reply, in document order.
QList<QDomElement> infosDoLote(const QDomElement& lote) {
    QList<QDomElement> lista;
    // Raises when one batch carries more than kMaximoRetornosLoteEvento replies; the limit counts
    // per batch, not per document.
    for (const QDomElement& retEvento : FilhosAteLimite(lote, QStringLiteral("retEvento"), kMaximoRetornosLoteEvento,
                                                          QStringLiteral("A resposta da SEFAZ")))
        lista << filhosChamados(retEvento, QStringLiteral("infEvento"));
    return lista;
}

// An event kept with its reply (procEventoNFe and kin): the reply's infEvento
// and the event's type, taken from the reply or else from the event itself.
struct EventoProcessado {
    QDomElement info;
    QString tipo;
};

// Each step accepts a missing element. If the reply is absent, info stays null while tipo may
// still come from the event; reading a null info then fills nothing, so an event without its reply
// changes no field.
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

// The event's protocol and date go to the cancellation fields, leaving the authorisation's
// protocolo and dataAutorizacao as leProtocolo set them.
void leCancelamentoEvento(const QDomElement& info, QStringView nomeChave, TRetornoManager& r) {
    const CampoRetorno campos[] = {
        {nomeChave, &TRetornoManager::chaveAcesso},
        {u"nProt", &TRetornoManager::protocoloCancelamento},
        {u"dhRegEvento", &TRetornoManager::dataCancelamento, Conversao::DataHora},
    };
    leCampos(info, campos, r);
}

// Shares dhRegEvento and nProt with the cancellation but stores them in the closing fields, so one
// reply can report both events without either overwriting the other's protocol.
void leEncerramentoEvento(const QDomElement& info, TRetornoManager& r) {
    static constexpr CampoRetorno campos[] = {
        {u"chMDFe", &TRetornoManager::chaveAcesso},
        {u"nProt", &TRetornoManager::protocoloEncerramento},
        {u"dhRegEvento", &TRetornoManager::dataEncerramento, Conversao::DataHora},
    };
    leCampos(info, campos, r);
}

} // namespace

void ConfereEspacosNomesSefaz(const QDomElement& raiz, const QString& oQue) {
    // A document without a root element passes; the readers deal with the null element themselves.
    if (raiz.isNull()) return;
    const QDomElement x = primeiroEstrangeiro(raiz);
    if (x.isNull()) return;
    // The three texts go in through a single arg call, so a percent sign inside a name or
    // namespace is not taken for a placeholder.
    throw Exception(QStringLiteral("%1 traz o elemento <%2> no espaço de nomes \"%3\", que não é o dos documentos "
                                   "fiscais (http://www.portalfiscal.inf.br/...): não é uma resposta da SEFAZ e não foi "
                                   "lida.")
                        .arg(oQue, nome(x), x.namespaceURI()));
}

QList<QDomElement> FilhosAteLimite(const QDomElement& pai, const QString& nomeFilho, int maximo, const QString& oQue) {
    QList<QDomElement> lista;
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (nome(e) != nomeFilho) continue;
        // Tested before appending, so exactly maximo children are accepted and the next one
        // raises: with maximo 2, the third match throws. Children of other names do not count.
        if (lista.size() == maximo)
            throw Exception(QStringLiteral("%1 traz mais de %2 elementos <%3> em <%4>, mais do que o leiaute da SEFAZ "
                                           "permite: não foi lida.")
                                .arg(oQue)
                                .arg(maximo)
                                .arg(nomeFilho, nome(pai)));
        lista << e;
    }
    return lista;
}

// Here the root's xMotivo lands in descricaoRetorno, whereas the sending and protocol-query
// readers put it in descricaoSituacao.
TRetornoManager LerRetornoSefaz(const QString& xml) {
    static constexpr CampoRetorno campos[] = {
        {u"cStat", &TRetornoManager::situacao},
        {u"xMotivo", &TRetornoManager::descricaoRetorno},
    };
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = abreRetorno(xml, documento, r);
    if (!root.isNull()) leCampos(root, campos, r);
    return r;
}

TRetornoManager LerRetornoEnvioCTeMDFe(const QString& xml) {
    static constexpr CampoRetorno campos[] = {
        {u"cStat", &TRetornoManager::situacao},
        {u"xMotivo", &TRetornoManager::descricaoSituacao},
    };
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = abreRetorno(xml, documento, r);
    // The root's cStat and xMotivo are taken by the table; what is left is dispatched by name. A
    // null root has no children, so the record comes back as it started.
    for (const QDomElement& e : filhos(root)) {
        if (atribui(e, campos, r)) continue;
        const QString n = nome(e);
        if (n == u"infRec") r.recibo = textoFilho(e, QStringLiteral("nRec"));
        else if (n == u"protCTe") leProtocolo(e, u"chCTe", r);
        else if (n == u"protMDFe") leProtocolo(e, u"chMDFe", r);
    }
    return r;
}

// Accepts two shapes: a lone retEventoCTe, or a batch of events. They use different tables: the
// lone event's xMotivo goes to descricaoSituacao along with the key, while the batch's goes to
// descricaoRetorno and no key is read. With several events the last one stays.
TRetornoManager LerRetornoEventoCTe(const QString& xml) {
    static constexpr CampoRetorno camposEvento[] = {
        {u"chCTe", &TRetornoManager::chaveAcesso},
        {u"nProt", &TRetornoManager::protocolo},
        {u"dhRegEvento", &TRetornoManager::dataAutorizacao, Conversao::DataHora},
        {u"cStat", &TRetornoManager::situacao},
        {u"xMotivo", &TRetornoManager::descricaoSituacao},
    };
    static constexpr CampoRetorno camposLote[] = {
        {u"xMotivo", &TRetornoManager::descricaoRetorno},
        {u"cStat", &TRetornoManager::situacao},
        {u"dhRegEvento", &TRetornoManager::dataAutorizacao, Conversao::DataHora},
        {u"nProt", &TRetornoManager::protocolo},
    };
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = abreRetorno(xml, documento, r);
    if (root.isNull()) return r;
    if (nome(root) == u"retEventoCTe")
        for (const QDomElement& info : filhosChamados(root, QStringLiteral("infEvento"))) leCampos(info, camposEvento, r);
    for (const QDomElement& lote : lotesDeEvento(root))
        for (const QDomElement& info : infosDoLote(lote)) leCampos(info, camposLote, r);
    return r;
}

TRetornoManager LerRetornoConsultaProtocolo(const QString& xml) {
    static constexpr CampoRetorno campos[] = {
        {u"cStat", &TRetornoManager::situacao},
        {u"xMotivo", &TRetornoManager::descricaoSituacao},
    };
    static constexpr CampoRetorno camposCancelamentoNFe[] = {
        {u"chNFe", &TRetornoManager::chaveAcesso},
        {u"nProt", &TRetornoManager::protocoloCancelamento},
        {u"dhRecbto", &TRetornoManager::dataCancelamento, Conversao::DataHora},
    };
    static constexpr CampoRetorno camposEnvioEvento[] = {
        {u"cStat", &TRetornoManager::situacao},
        {u"xMotivo", &TRetornoManager::descricaoSituacao},
        {u"chNFe", &TRetornoManager::chaveAcesso},
        {u"nProt", &TRetornoManager::protocoloCancelamento},
        {u"dhRegEvento", &TRetornoManager::dataCancelamento, Conversao::DataHora},
    };
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = abreRetorno(xml, documento, r);
    // For a cancelled note the pieces add up: a root cStat of 101 gives situacao, protNFe gives
    // the key and the authorisation protocol, and procEventoNFe gives the cancellation protocol
    // and date. Neither of the last two touches situacao, so it remains 101.
    for (const QDomElement& e : filhos(root)) {
        if (atribui(e, campos, r)) continue;
        const QString n = nome(e);
        if (n == u"protNFe") {
            leProtocolo(e, u"chNFe", r);
        } else if (n == u"protCTe") {
            leProtocolo(e, u"chCTe", r);
        } else if (n == u"protMDFe") {
            leProtocolo(e, u"chMDFe", r);
        } else if (n == u"retCancNFe") {
            // This form of cancellation dates itself with dhRecbto, not with the dhRegEvento of
            // the events.
            leCampos(e.firstChildElement(), camposCancelamentoNFe, r);
        } else if (n == u"procEventoNFe" || n == u"procEventoCTe") {
            const bool nfe = n == u"procEventoNFe";
            // The reply inside the processed event is named retEvento for NF-e but retEventoCTe
            // for CT-e; with the wrong name info would stay null and nothing would be read.
            const EventoProcessado ev =
                eventoProcessado(e, nfe ? QStringLiteral("retEvento") : QStringLiteral("retEventoCTe"));
            // The type has to be checked: other events also carry nProt and dhRegEvento, which
            // would end up as a cancellation.
            if (ev.tipo == kEventoCancelamento) leCancelamentoEvento(ev.info, nfe ? u"chNFe" : u"chCTe", r);
        } else if (n == u"procEventoMDFe") {
            const EventoProcessado ev = eventoProcessado(e, QStringLiteral("retEventoMDFe"));
            if (ev.tipo == kEventoCancelamento) leCancelamentoEvento(ev.info, u"chMDFe", r);
            else if (ev.tipo == kEventoEncerramento) leEncerramentoEvento(ev.info, r);
        } else if (n == u"retEnvEvento") {
            // Unlike the processed events, this batch also supplies cStat and xMotivo, which
            // replace those read from the root when it comes after them.
            for (const QDomElement& info : infosDoLote(e)) leCampos(info, camposEnvioEvento, r);
        }
    }
    return r;
}

TRetornoRecibo LerRetornoReciboNFe(const QString& xml, int quantidade) {
    static constexpr Campo<TRetornoRecibo> campos[] = {
        {u"nRec", &TRetornoRecibo::nRec},
        {u"cStat", &TRetornoRecibo::cStat},
        {u"dhRecbto", &TRetornoRecibo::dhRecbto, Conversao::DataHora},
        {u"xMotivo", &TRetornoRecibo::xMotivo},
    };
    static constexpr CampoRetorno camposProtocolo[] = {
        {u"chNFe", &TRetornoManager::chaveAcesso},
        {u"cStat", &TRetornoManager::situacao},
        {u"nProt", &TRetornoManager::protocolo},
        {u"dhRecbto", &TRetornoManager::dataAutorizacao, Conversao::DataHora},
        {u"xMotivo", &TRetornoManager::descricaoSituacao},
    };
    TRetornoRecibo recibo;
    QDomDocument documento;
    const QDomElement root = raiz(xml, documento);
    if (root.isNull()) return recibo;
    const QStringList texto = linhas(xml);
    // Starts with one slot per note the caller expects; a negative count becomes zero. A document
    // without a root returned earlier, with no slots from this function.
    recibo.protNFe.resize(qMax(quantidade, 0));
    int proximo = 0;
    // Called only for its exception, before any slot is filled; the list it returns is not needed,
    // as the loop also has to read the root's own fields.
    FilhosAteLimite(root, QStringLiteral("protNFe"), kMaximoProtocolosRecibo, QStringLiteral("A resposta da SEFAZ"));
    for (const QDomElement& e : filhos(root)) {
        if (atribui(e, campos, recibo) || nome(e) != u"protNFe") continue;
        // A reply answering more notes than were counted keeps them all:
        // dropping one would lose what happened to that note.
        if (proximo >= recibo.protNFe.size()) recibo.protNFe.append(TRetornoManager{});
        // Slots fill in the order of the reply, not by key. With quantidade 2 and three protocols,
        // the third is appended at index 2; with quantidade 3 and one protocol, slots 1 and 2 keep
        // no status or key.
        leCampos(e.firstChildElement(), camposProtocolo, recibo.protNFe[proximo++]);
    }
    // Done after the loop so that appended and unanswered slots receive the reply's text too.
    for (TRetornoManager& r : recibo.protNFe) r.XML = texto;
    return recibo;
}

TRetornoManager LerRetornoEvento(const QString& xml) {
    // In this table xEvento extends descricaoRetorno: an xMotivo of "Registrado" followed by an
    // xEvento of "Cancelamento" gives "Registrado. Cancelamento". It relies on xMotivo coming
    // first, since xMotivo replaces the field.
    static constexpr CampoRetorno camposLote[] = {
        {u"chNFe", &TRetornoManager::chaveAcesso},
        {u"cStat", &TRetornoManager::codigoRetorno},
        {u"nProt", &TRetornoManager::protocoloCancelamento},
        {u"dhRegEvento", &TRetornoManager::dataCancelamento, Conversao::DataHora},
        {u"xMotivo", &TRetornoManager::descricaoRetorno},
        {u"xEvento", &TRetornoManager::descricaoRetorno, Conversao::Acrescimo},
    };
    static constexpr CampoRetorno camposEvento[] = {
        {u"chCTe", &TRetornoManager::chaveAcesso},
        {u"chMDFe", &TRetornoManager::chaveAcesso},
        {u"nProt", &TRetornoManager::protocoloCancelamento},
        {u"cStat", &TRetornoManager::situacao},
        {u"dhRegEvento", &TRetornoManager::dataCancelamento, Conversao::DataHora},
        {u"xMotivo", &TRetornoManager::descricaoSituacao},
    };
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = abreRetorno(xml, documento, r);
    if (root.isNull()) return r;
    for (const QDomElement& lote : lotesDeEvento(root))
        for (const QDomElement& retEvento : FilhosAteLimite(lote, QStringLiteral("retEvento"), kMaximoRetornosLoteEvento,
                                                              QStringLiteral("A resposta da SEFAZ")))
            leCampos(retEvento.firstChildElement(), camposLote, r);
    // Covers CT-e and MDF-e replies, whose infEvento sits directly under the root. Their cStat
    // goes to situacao, while the batch form above stores it in codigoRetorno.
    for (const QDomElement& info : filhosChamados(root, QStringLiteral("infEvento"))) leCampos(info, camposEvento, r);
    return r;
}

TRetornoManager LerRetornoInutilizacao(const QString& xml) {
    static constexpr CampoRetorno campos[] = {
        {u"cStat", &TRetornoManager::codigoRetorno},
        {u"dhRecbto", &TRetornoManager::dataAutorizacao, Conversao::DataHora},
        {u"xMotivo", &TRetornoManager::descricaoRetorno},
        {u"nProt", &TRetornoManager::protocolo},
    };
    TRetornoManager r;
    QDomDocument documento;
    const QDomElement root = abreRetorno(xml, documento, r);
    // Fields are read only inside infInut; a cStat directly under the root is not picked up.
    for (const QDomElement& info : filhosChamados(root, QStringLiteral("infInut"))) leCampos(info, campos, r);
    return r;
}

TRetornoManager LerRetornoCancelamentoEvento(const QString& resposta, const QString& chave) {
    // The class at the end demands a space or a closing bracket, so a longer element name that
    // merely begins with infEvento does not match.
    static const QRegularExpression inicio(QStringLiteral("<(?:[A-Za-z0-9_]+:)?infEvento[\\s>]"));
    const QRegularExpressionMatch m = inicio.match(resposta);
    // Cuts off what precedes the first infEvento, because the batch has a cStat of its own that
    // would be found first. When there is no infEvento the whole reply is searched, and the
    // batch's values are used.
    const QString info = m.hasMatch() ? resposta.mid(m.capturedStart()) : resposta;
    // The replies carry namespace declarations (and prefixes) on every element.
    const auto campo = [&](const char* nome) {
        // Matches an element holding plain text, with or without prefix and attributes. An element
        // with children does not match, and a missing one yields an empty text.
        const QRegularExpression re(
            QStringLiteral("<(?:[A-Za-z0-9_]+:)?%1(?:\\s[^>]*)?>([^<]*)</").arg(QLatin1String(nome)));
        const QRegularExpressionMatch c = re.match(info);
        return c.hasMatch() ? c.captured(1).trimmed() : QString();
    };
    TRetornoManager r;
    // The key is the caller's and is not compared with the one in the reply.
    r.chaveAcesso = chave;
    r.protocoloCancelamento = campo("nProt");
    // Here situacao holds the document's status, not the raw code: 135 becomes Cancelada. A
    // missing or non-numeric cStat converts to 0 and so gives Digitacao.
    r.situacao = RetornaSituacaoPorCStat(campo("cStat").toInt());
    r.descricaoSituacao = campo("xMotivo");
    r.descricaoRetorno = r.descricaoSituacao;
    r.dataCancelamento = ConverterDataHoraSefaz(campo("dhRegEvento"));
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
    // The 4.00 denials (issuer's or recipient's tax irregularity, recipient
    // not enabled in the state): the number is spent, so the note is denied,
    // never put back in typing.
    case 301:
    case 302:
    case 303:
        return SituacaoDocumento::Denegada;
    case 132:
        return SituacaoDocumento::Encerrada;
    case 656:
        return SituacaoDocumento::UsoIndevido;
    // Any code not listed, including the 0 that comes from unreadable text, counts as still being
    // typed.
    default:
        return SituacaoDocumento::Digitacao;
    }
}

QString ConverterDataHoraSefaz(const QString& dataHora) {
    // A missing date is acceptable and stays empty; only text that is present but malformed
    // raises.
    if (dataHora.trimmed().isEmpty()) return {};
    // Anchored at the start only, so fractions of a second or a zone after the seconds are
    // accepted and dropped: yyyy-mm-ddThh:mm:ss-03:00 becomes dd/mm/yyyy hh:mm:ss with the same
    // clock time, not converted. Only the digit counts are checked, not the ranges.
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[T ](\\d{2}):(\\d{2}):(\\d{2})"));
    const QRegularExpressionMatch m = forma.match(dataHora.trimmed());
    if (!m.hasMatch())
        throw Exception(QStringLiteral("Data/hora inválida na resposta da SEFAZ: \"%1\".").arg(dataHora));
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(m.captured(3), m.captured(2), m.captured(1), m.captured(4), m.captured(5), m.captured(6));
}

QString FormatarDataHoraSefaz(const QString& sufixo, const QDateTime& momento) {
    // The clock time is written as momento holds it and the suffix is appended unchanged, so a
    // zone passed as suffix has to be the one momento is expressed in.
    QString texto = momento.toString(QStringLiteral("yyyy-MM-dd")) + u'T' + momento.toString(QStringLiteral("HH:mm:ss"));
    if (!sufixo.isEmpty()) texto += sufixo;
    return texto;
}

QString ExtrairConteudoTag(const QString& texto, const QString& abertura, const QString& fechamento) {
    const qsizetype posAbertura = texto.indexOf(abertura);
    if (posAbertura < 0) return {};
    // The extra 1 skips the character that ends the opening tag, so abertura is passed without it.
    // In "[x]12[/x]" with "[x" and "[/x", inicio is 0 + 2 + 1 = 3, fim is 5, and the result is
    // "12".
    const qsizetype inicio = posAbertura + abertura.size() + 1;
    const qsizetype fim = texto.indexOf(fechamento);
    // Also catches a missing closing text, since indexOf then returns -1. Equal positions pass and
    // give an empty text.
    if (fim < inicio) return {};
    return texto.mid(inicio, fim - inicio);
}

} // namespace zelta
