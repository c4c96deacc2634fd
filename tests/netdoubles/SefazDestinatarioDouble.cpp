/*
 * Answers SOAP requests in place of the tax authorities' services and checks their form. atende is
 * the entry point: a configured failure comes first, synchronous receptions go to
 * recepcaoSincrona, and the rest follows the row of servicos() that fits the path. Faults are
 * logged in problemas_ and mostly answered with 215; a request without faults gets the status
 * configured for its key, or a default. Tests set answers beforehand and read the records later,
 * both under trava_, which atende holds for the whole request. Documents answered 100 or 110 leave
 * their digest in autorizados_ for later situation queries.
 */
#include "tests/netdoubles/SefazDestinatarioDouble.h"
#include "tests/netdoubles/DigestoDocumento.h"

#include "edoc/ComponentesFiscais.h"
#include "server/autoridade/Gzip.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QDomDocument>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace zelta::netdoubles {

namespace {

const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kNsNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kNsCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");
const QString kWsdlNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
const QString kWsdlCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/");
const QString kNsMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
const QString kWsdlMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/");

// What one service takes: its data element, the operation (the action's last
// part, and the wrapper of the data element for the distributions), and the
// request document's name, namespace and version.
struct TServico {
    QString nome; // last part of the path, also of the WSDL namespace
    QString wsdl;
    QString elementoDados;
    QString operacao;
    // True when the data element sits one level deeper, inside an element named after the
    // operation; the reply is then wrapped in two levels as well.
    bool dadosNaOperacao;
    QString pedido, nsPedido, versao;
    QString resultado; // the reply's wrapper element
};

// The table is built on the first call and then shared. atende compares iterators from separate
// calls, which is valid because they all come from this one list. A new service needs a row here
// and, unless it is a distribution, its own branch in atende, since the last branch takes whatever
// the others do not name.
const QList<TServico>& servicos() {
    static const QList<TServico> lista = {
        {QStringLiteral("NFeRecepcaoEvento4"), kWsdlNFe, QStringLiteral("nfeDadosMsg"),
         QStringLiteral("nfeRecepcaoEvento"), false, QStringLiteral("envEvento"), kNsNFe, QStringLiteral("1.00"),
         QString()},
        {QStringLiteral("NFeDistribuicaoDFe"), kWsdlNFe, QStringLiteral("nfeDadosMsg"),
         QStringLiteral("nfeDistDFeInteresse"), true, QStringLiteral("distDFeInt"), kNsNFe, QStringLiteral("1.01"),
         QStringLiteral("nfeDistDFeInteresse")},
        {QStringLiteral("CTeDistribuicaoDFe"), kWsdlCTe, QStringLiteral("cteDadosMsg"),
         QStringLiteral("cteDistDFeInteresse"), true, QStringLiteral("distDFeInt"), kNsCTe, QStringLiteral("1.00"),
         QStringLiteral("cteDistDFeInteresse")},
        {QStringLiteral("CTeConsultaV4"), kWsdlCTe, QStringLiteral("cteDadosMsg"), QStringLiteral("cteConsultaCT"),
         false, QStringLiteral("consSitCTe"), kNsCTe, QStringLiteral("4.00"), QStringLiteral("cteResultMsg")},
        {QStringLiteral("MDFeConsulta"), kWsdlMDFe, QStringLiteral("mdfeDadosMsg"), QStringLiteral("mdfeConsultaMDF"),
         false, QStringLiteral("consSitMDFe"), kNsMDFe, QStringLiteral("3.00"), QStringLiteral("mdfeConsultaMDFResult")},
        {QStringLiteral("MDFeRecepcaoEvento"), kWsdlMDFe, QStringLiteral("mdfeDadosMsg"),
         QStringLiteral("mdfeRecepcaoEvento"), false, QStringLiteral("eventoMDFe"), kNsMDFe, QStringLiteral("3.00"),
         QStringLiteral("mdfeRecepcaoEventoResult")},
        {QStringLiteral("CTeRecepcaoEventoV4"), kWsdlCTe, QStringLiteral("cteDadosMsg"),
         QStringLiteral("cteRecepcaoEvento"), false, QStringLiteral("eventoCTe"), kNsCTe, QStringLiteral("4.00"),
         QStringLiteral("cteResultMsg")},
    };
    return lista;
}

// corpo goes in as ready markup, without escaping, so callers escape free text before they pass
// it.
FakeReply envelope(const QString& corpo) {
    return FakeReply::bytes(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\"><soap:Body>%2"
                       "</soap:Body></soap:Envelope>")
            .arg(kSoap12, corpo)
            .toUtf8(),
        "application/soap+xml; charset=utf-8");
}

// Lists the direct child elements in document order and without prefixes, so one comparison checks
// names, order and count. localName() is filled only for a document parsed with namespace
// processing, which is why setContent gets true as its second argument.
QStringList nomesFilhos(const QDomElement& e) {
    QStringList nomes;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) nomes << f.localName();
    return nomes;
}

// Takes the first direct child of that name. A child that is absent and one that is empty both
// give an empty text, so a caller that needs the difference must compare the names.
QString texto(const QDomElement& pai, const QString& nome) {
    for (QDomElement f = pai.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        if (f.localName() == nome) return f.text();
    return {};
}

// Gives a null element when there is no such child. QDom answers queries on a null element with
// empty values, so nested calls need no test in between.
QDomElement filho(const QDomElement& pai, const QString& nome) {
    for (QDomElement f = pai.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        if (f.localName() == nome) return f;
    return {};
}

// The group ties both anchors to the whole pattern. Without it "[0-9]{11}|[0-9]{14}" would accept
// 12 digits, because the first alternative would be bound to the start alone.
bool casa(const QString& valor, const char* padrao) {
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(QLatin1String(padrao))).match(valor).hasMatch();
}

// The element's text exactly as it came, for the signature check.
QString elementoBruto(const QString& corpo, const QString& nome) {
    // The character after the name must be white space or ">", so a search for "evento" does not
    // stop at "<eventoCTe". The match runs from the first opening tag to the last closing tag of
    // that name, across line breaks, and finds the tag only when it has no prefix. No match gives
    // an empty string.
    const QRegularExpression re(QStringLiteral("<%1[\\s>].*</%1>").arg(nome),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(corpo).captured(0);
}

// CPF is also the answer when neither element is present; the absent field then shows up as a
// difference in the list of names.
QString autorDe(const QDomElement& e) {
    return filho(e, QStringLiteral("CNPJ")).isNull() ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
}

// Checks shared by both events: the Id, the order of the fields, the zone of the time and the signature.
void confereEvento(const QDomElement& evento, const QString& corpoBruto, const QString& nomeBruto,
                   const QString& chaveTag, const QStringList& ordem, QStringList& p) {
    // Each failed check adds a line to p and the next one still runs, so one request can report
    // several faults. Only an absent infEvento ends the checks, as the field checks read from it.
    const QDomElement inf = filho(evento, QStringLiteral("infEvento"));
    if (inf.isNull()) {
        p << QStringLiteral("evento sem infEvento");
        return;
    }
    // The CT-e 4.00 events number their sequence with three digits in the Id, the NF-e's with two.
    const int digitos = chaveTag == u"chNFe" ? 2 : 3;
    // The Id is built again from the event's own fields: type 210210, sequence 1 and chNFe give
    // "ID210210", the key and "01"; with another key tag the end is "001". A sequence that is not
    // a number counts as 0.
    const QString esperado = QStringLiteral("ID%1%2%3")
                                 .arg(texto(inf, QStringLiteral("tpEvento")), texto(inf, chaveTag))
                                 .arg(texto(inf, QStringLiteral("nSeqEvento")).toInt(), digitos, 10, QChar(u'0'));
    if (inf.attribute(QStringLiteral("Id")) != esperado)
        p << QStringLiteral("Id %1, esperado %2").arg(inf.attribute(QStringLiteral("Id")), esperado);
    QStringList nomes = ordem;
    // ordem names the author as CNPJ, and a CPF takes the same place. ordem must contain CNPJ,
    // because indexOf would otherwise give -1, which is no valid position for replace.
    nomes.replace(nomes.indexOf(QStringLiteral("CNPJ")), autorDe(inf));
    if (nomesFilhos(inf) != nomes) p << QStringLiteral("infEvento com %1").arg(nomesFilhos(inf).join(u','));
    if (!casa(texto(inf, chaveTag), "[0-9]{44}")) p << QStringLiteral("chave %1").arg(texto(inf, chaveTag));
    if (!casa(texto(inf, QStringLiteral("dhEvento")),
              "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}"))
        p << QStringLiteral("dhEvento %1").arg(texto(inf, QStringLiteral("dhEvento")));
    if (!casa(texto(inf, QStringLiteral("tpAmb")), "[12]"))
        p << QStringLiteral("tpAmb %1").arg(texto(inf, QStringLiteral("tpAmb")));
    // The list has to match exactly, so a second Signature or an extra element is reported too.
    if (nomesFilhos(evento) != QStringList{QStringLiteral("infEvento"), QStringLiteral("Signature")})
        p << QStringLiteral("evento com %1 (a assinatura vem depois de infEvento)").arg(nomesFilhos(evento).join(u','));
    QString erro;
    // The check gets the received text and not the parsed tree, since writing the tree out again
    // could change what was signed. For the NF-e nomeBruto is the enclosing envEvento, for the
    // others the event itself. Only a result of 1 passes.
    if (VerificarAssinaturasEvento(elementoBruto(corpoBruto, nomeBruto), &erro) != 1)
        p << QStringLiteral("assinatura: %1").arg(erro);
}

// The published texts of the reception's answers.
QString motivoRecepcao(const QString& cStat, const QString& documento) {
    static const QHash<QString, QString> textos = {
        {QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")},
        {QStringLiteral("110"), QStringLiteral("Uso Denegado")},
        {QStringLiteral("204"), QStringLiteral("Rejeição: Duplicidade de CT-e")},
        {QStringLiteral("215"), QStringLiteral("Rejeição: Falha no schema XML")},
        {QStringLiteral("297"), QStringLiteral("Rejeição: Assinatura difere do calculado")},
        {QStringLiteral("539"), QStringLiteral("Rejeição: Duplicidade de CT-e, com diferença na Chave de Acesso")},
        {QStringLiteral("108"), QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)")},
    };
    // value() returns a copy, so the replacement leaves the table alone. For an MDF-e, 204 reads
    // "Rejeição: Duplicidade de MDF-e"; a code outside the table, such as 999, gives "Rejeição:
    // 999".
    return textos.value(cStat, QStringLiteral("Rejeição: %1").arg(cStat)).replace(QStringLiteral("CT-e"), documento);
}

// The answer to a CT-e event other than the disagreement, with the published texts.
QString retornoEventoCTe(const QString& cStat, const QString& chave, const QString& tpEvento) {
    static const QHash<QString, QString> textos = {
        {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a CT-e")},
        {QStringLiteral("101"), QStringLiteral("Cancelamento de CT-e homologado")},
        {QStringLiteral("220"), QStringLiteral("Rejeição: Prazo de Cancelamento superior ao previsto na Legislação")},
        {QStringLiteral("215"), QStringLiteral("Rejeição: Falha no schema XML")},
    };
    // Only with these codes does the reply carry the event's type, sequence, time and protocol.
    // The protocol is "151" and characters 26 to 37 of the key, 15 digits in all, so the same key
    // gives the same number each time.
    const bool registrado = cStat == u"135" || cStat == u"134" || cStat == u"136" || cStat == u"101";
    const QString fim = registrado ? QStringLiteral("<tpEvento>%1</tpEvento><xEvento>Cancelamento</xEvento>"
                                                    "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-20T10:40:11-04:00"
                                                    "</dhRegEvento><nProt>151%2</nProt>")
                                         .arg(tpEvento, chave.mid(25, 12))
                                   : QString();
    // The key's first two digits are the state code, sent back as cOrgao. The reason is escaped,
    // while fim is markup built above and goes in as it is.
    return QStringLiteral("<retEventoCTe versao=\"4.00\" xmlns=\"%1\"><infEvento><tpAmb>2</tpAmb>"
                          "<verAplic>MT-CTe-4.00</verAplic><cOrgao>%2</cOrgao><cStat>%3</cStat><xMotivo>%4</xMotivo>"
                          "<chCTe>%5</chCTe>%6</infEvento></retEventoCTe>")
        .arg(QString(kNsCTe), chave.left(2), cStat,
             textos.value(cStat, QStringLiteral("Rejeição: %1").arg(cStat)).toHtmlEscaped(), chave, fim);
}

// The return value is the complaint, empty when the length is accepted, so callers test isEmpty().
// 15 and 255 characters pass; 14 give "texto com 14 caracteres".
QString textoLivreOk(const QString& t) {
    return t.size() >= 15 && t.size() <= 255 ? QString() : QStringLiteral("texto com %1 caracteres").arg(t.size());
}

// The answer to an MDF-e event (retEventoMDFe 3.00) with the published texts.
QString retornoEventoMDFe(const QString& cStat, const QString& chave, const QString& tpEvento, const QString& sequencia) {
    static const QHash<QString, QString> textos = {
        {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a MDF-e")},
        {QStringLiteral("218"), QStringLiteral("Rejeição: MDF-e já está cancelado na base de dados da SEFAZ")},
        {QStringLiteral("220"), QStringLiteral("Rejeição: Prazo de Cancelamento superior ao previsto na Legislação")},
        {QStringLiteral("631"), QStringLiteral("Rejeição: Duplicidade de evento")},
        {QStringLiteral("215"), QStringLiteral("Rejeição: Falha no schema XML")},
    };
    // Only 135 counts as registered here, so a duplicate answered 631 carries neither key nor
    // protocol of the earlier event.
    const bool registrado = cStat == u"135";
    // A type other than 110111 and 110114 is named as a closing. For an unknown type this name is
    // not sent, because atende answers it with 215 and fim stays empty.
    const QString nome = tpEvento == u"110111"   ? QStringLiteral("Cancelamento")
                         : tpEvento == u"110114" ? QStringLiteral("Inclusao Condutor")
                                                 : QStringLiteral("Encerramento");
    const QString fim = registrado ? QStringLiteral("<chMDFe>%1</chMDFe><tpEvento>%2</tpEvento><xEvento>%3</xEvento>"
                                                    "<nSeqEvento>%4</nSeqEvento><dhRegEvento>2026-12-20T16:42:10-03:00"
                                                    "</dhRegEvento><nProt>951%5</nProt>")
                                         .arg(chave, tpEvento, nome, sequencia, chave.mid(25, 12))
                                   : QString();
    return QStringLiteral("<retEventoMDFe versao=\"3.00\" xmlns=\"%1\"><infEvento><tpAmb>2</tpAmb>"
                          "<verAplic>RS-MDFe-3.00</verAplic><cOrgao>%2</cOrgao><cStat>%3</cStat><xMotivo>%4</xMotivo>%5"
                          "</infEvento></retEventoMDFe>")
        .arg(kNsMDFe, chave.left(2), cStat, textos.value(cStat, QStringLiteral("Rejeição: %1").arg(cStat)).toHtmlEscaped(),
             fim);
}

// A protocol's digest of the document it names; none for one never received here.
QString digVal(const QString& digest) {
    return digest.isEmpty() ? QString() : QStringLiteral("<digVal>%1</digVal>").arg(digest);
}

// The situation of one MDF-e (retConsSitMDFe 3.00) with the published texts:
// the authorisation's protocol for 100, 101 and 132, and for these last two
// the registered cancellation (110111) or closing (110112) after it.
QString retornoSituacaoMDFe(const QString& cStat, const QString& chave, const QString& digest) {
    static const QHash<QString, QString> textos = {
        {QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e")},
        {QStringLiteral("101"), QStringLiteral("Cancelamento de MDF-e homologado")},
        {QStringLiteral("132"), QStringLiteral("Encerramento de MDF-e homologado")},
        {QStringLiteral("105"), QStringLiteral("Lote em processamento")},
        {QStringLiteral("217"), QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ")},
        {QStringLiteral("215"), QStringLiteral("Rejeição: Falha no schema XML")},
    };
    const QString motivo = textos.value(cStat, QStringLiteral("Rejeição: %1").arg(cStat));
    QString prot, evento;
    // The protocol keeps its own status 100 even when the manifest is at 101 or 132: it tells of
    // the authorisation, and the outer cStat tells of the present state.
    if (cStat == u"100" || cStat == u"101" || cStat == u"132")
        prot = QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS-MDFe-3.00</verAplic>"
                              "<chMDFe>%1</chMDFe><dhRecbto>2026-12-20T10:15:02-04:00</dhRecbto><nProt>950%2</nProt>"
                              "%3<cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>")
                   .arg(chave, chave.mid(25, 12), digVal(digest));
    if (cStat == u"101" || cStat == u"132") {
        const bool cancelado = cStat == u"101";
        const QString tp = cancelado ? QStringLiteral("110111") : QStringLiteral("110112");
        const QString nome = cancelado ? QStringLiteral("Cancelamento") : QStringLiteral("Encerramento");
        evento = QStringLiteral(
                     "<procEventoMDFe versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento Id=\"ID%1%2001\">"
                     "<chMDFe>%2</chMDFe><tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento></infEvento></eventoMDFe>"
                     "<retEventoMDFe versao=\"3.00\"><infEvento><tpAmb>2</tpAmb><verAplic>RS-MDFe-3.00</verAplic>"
                     "<cOrgao>%3</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a MDF-e</xMotivo>"
                     "<chMDFe>%2</chMDFe><tpEvento>%1</tpEvento><xEvento>%4</xEvento><nSeqEvento>1</nSeqEvento>"
                     "<dhRegEvento>2026-12-20T16:42:10-04:00</dhRegEvento><nProt>951%5</nProt></infEvento>"
                     "</retEventoMDFe></procEventoMDFe>")
                     .arg(tp, chave, chave.left(2), nome, chave.mid(25, 12));
    }
    // prot and evento stay empty for the remaining codes, so a rejection or 105 is sent with the
    // header fields alone.
    return QStringLiteral("<retConsSitMDFe versao=\"3.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>RS-MDFe-3.00</verAplic>"
                          "<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>%4</cUF>%5%6</retConsSitMDFe>")
        .arg(kNsMDFe, cStat, motivo.toHtmlEscaped(), chave.left(2), prot, evento);
}

} // namespace

SefazDestinatarioDouble::SefazDestinatarioDouble() {
    // One handler takes the POSTs to all paths, so atende itself decides which are unknown and
    // answers them with 404. The handler keeps the this pointer, so the object must stay at its
    // address while the service can take requests.
    servico_.onPrefix(QStringLiteral("POST"), QStringLiteral("/"),
                      [this](const RecordedRequest& r) { return atende(r); });
}

// Writes a settings file with the section [AN] and one section for each state in ufs. The shape of
// the paths matters because atende reads it back: "/MT/CTeConsultaV4" splits into the state "MT"
// and the service name. In a state's block "%1" is the state and "%2" the base URL, while in [AN]
// "%1" is the base URL.
QString SefazDestinatarioDouble::escreveServidores(const QString& arquivo, const QStringList& ufs) const {
    QString texto =
        QStringLiteral(
            "[AN]\nNFeRecepcaoEvento=%1/an/NFeRecepcaoEvento4\nNFeDistribuicaoDFe=%1/an/NFeDistribuicaoDFe\n"
            "CTeDistribuicaoDFe=%1/an/CTeDistribuicaoDFe\n")
            .arg(servico_.baseUrl());
    for (const QString& uf : ufs)
        texto += QStringLiteral(
                     "[%1]\nCTeConsultaProtocolo=%2/%1/CTeConsultaV4\nCTeRecepcaoEvento=%2/%1/CTeRecepcaoEventoV4\n"
                     "CTeRecepcaoSinc=%2/%1/CTeRecepcaoSincV4\nCTeQRCode=%2/%1/cte/qrCode\n"
                     "MDFeRecepcaoSinc=%2/%1/MDFeRecepcaoSinc\nMDFeConsulta=%2/%1/MDFeConsulta\n"
                     "MDFeRecepcaoEvento=%2/%1/MDFeRecepcaoEvento\n")
                     .arg(uf, servico_.baseUrl());
    QFile f(arquivo);
    // Truncate drops what an earlier call wrote, so the file names only the states given now.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto.toUtf8());
    return arquivo;
}

// One map serves the events of NF-e, CT-e and MDF-e and is read by key, whatever the event type.
// The status is used only for a request without faults. A key with no entry gets 135, and a later
// call replaces the earlier status.
void SefazDestinatarioDouble::respostaEvento(const QString& chave, const QString& cStat) {
    QMutexLocker trava(&trava_);
    eventos_.insert(chave, cStat);
}

// CT-e and MDF-e situations share one map, so this method and situacaoMDFe do the same work. A key
// with no entry is answered 100, even when the document was never sent here.
void SefazDestinatarioDouble::situacaoCTe(const QString& chave, const QString& cStat) {
    QMutexLocker trava(&trava_);
    situacoes_.insert(chave, cStat);
}

void SefazDestinatarioDouble::situacaoMDFe(const QString& chave, const QString& cStat) {
    QMutexLocker trava(&trava_);
    situacoes_.insert(chave, cStat);
}

// recepcaoSincrona reads this map for MDF-e as well as CT-e. The status applies to documents that
// pass the schema and signature checks; 100 or 110 still becomes 204 once the key has been
// authorised.
void SefazDestinatarioDouble::respostaEnvioCTe(const QString& chave, const QString& cStat) {
    QMutexLocker trava(&trava_);
    envios_.insert(chave, cStat);
}

// Holds the text of documents that passed the schema and signature checks, MDF-e included, in
// order of arrival. A resend answered 204 and a document refused by a configured status are in the
// list too.
QStringList SefazDestinatarioDouble::ctesRecebidos() const {
    QMutexLocker trava(&trava_);
    return ctesRecebidos_;
}

namespace {

// What differs between the synchronous receptions of CT-e 4.00 and MDF-e 3.00.
struct TRecepcaoSincrona {
    // The two rows below are filled by position, so a change of order here must be made there as
    // well. wsdl is the full namespace with the service name, unlike in TServico, where atende
    // adds the name.
    QString wsdl, operacao, dados, esquema, ns, inf, ret, prot, ch, versao, resultado, documento;
    // Gets the document's text; 1 means that the signature was accepted, and for another result
    // the second argument supplies the text that is logged.
    int (*verifica)(const QString&, QString*);
};

const TRecepcaoSincrona& recepcaoCTe() {
    static const TRecepcaoSincrona r{kWsdlCTe + QStringLiteral("CTeRecepcaoSincV4"), QStringLiteral("cteRecepcao"),
                                     QStringLiteral("cteDadosMsg"), QStringLiteral("cte-4.00/cte_v4.00.xsd"), kNsCTe,
                                     QStringLiteral("infCte"), QStringLiteral("retCTe"), QStringLiteral("protCTe"),
                                     QStringLiteral("chCTe"), QStringLiteral("4.00"), QStringLiteral("cteRecepcaoResult"),
                                     QStringLiteral("CT-e"), &VerificarAssinaturasCTe};
    return r;
}

const TRecepcaoSincrona& recepcaoMDFe() {
    static const TRecepcaoSincrona r{QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc"),
                                     QStringLiteral("mdfeRecepcao"), QStringLiteral("mdfeDadosMsg"),
                                     QStringLiteral("mdfe-3.00/mdfe_v3.00.xsd"),
                                     QStringLiteral("http://www.portalfiscal.inf.br/mdfe"), QStringLiteral("infMDFe"),
                                     QStringLiteral("retMDFe"), QStringLiteral("protMDFe"), QStringLiteral("chMDFe"),
                                     QStringLiteral("3.00"), QStringLiteral("mdfeRecepcaoResult"),
                                     QStringLiteral("MDF-e"), &VerificarAssinaturasMDFe};
    return r;
}

} // namespace

// atende calls this with trava_ already held, so it must not lock again: locking a plain QMutex
// twice in one thread blocks forever. Faults of the envelope are only logged, while faults of the
// document also set the status, so a wrong Content-Type alone can still be answered with 100.
FakeReply SefazDestinatarioDouble::recepcaoSincrona(const RecordedRequest& pedido) {
    // Two service names lead here, so a path that is not the MDF-e one belongs to the CT-e.
    const TRecepcaoSincrona& r =
        pedido.path.endsWith(QLatin1String("MDFeRecepcaoSinc")) ? recepcaoMDFe() : recepcaoCTe();
    QStringList p;
    const QByteArray tipo = pedido.header("Content-Type");
    if (!tipo.startsWith("application/soap+xml") ||
        !tipo.contains("action=\"" + (r.wsdl + u'/' + r.operacao).toUtf8() + '"'))
        p << QStringLiteral("Content-Type %1").arg(QString::fromUtf8(tipo));
    QDomDocument doc;
    doc.setContent(pedido.body, true);
    const QDomElement dados = filho(doc.documentElement(), QStringLiteral("Body")).firstChildElement();
    if (dados.localName() != r.dados || dados.namespaceURI() != r.wsdl) p << QStringLiteral("sem %1").arg(r.dados);
    // The document travels as gzip inside base64. An empty result counts as unreadable and ends in
    // 215 without a schema check.
    const QByteArray cte = descompactaGzip(QByteArray::fromBase64(dados.text().trimmed().toLatin1()));
    const QString xml = QString::fromUtf8(cte);
    QString cStat;
    if (cte.isEmpty()) {
        p << QStringLiteral("%1 que não é um %2 em gzip e base64").arg(r.dados, r.documento);
        cStat = QStringLiteral("215");
    } else {
        const QStringList esquema = errosEsquema(xml, r.esquema);
        for (const QString& e : esquema) p << QStringLiteral("esquema: %1").arg(e);
        QString erro;
        // The signature is checked only on a document that fits the schema, so 297 tells a client
        // that the schema was met.
        if (!esquema.isEmpty())
            cStat = QStringLiteral("215");
        else if (r.verifica(xml, &erro) != 1) {
            p << QStringLiteral("assinatura: %1").arg(erro);
            cStat = QStringLiteral("297");
        }
    }
    QDomDocument lido;
    lido.setContent(cte, true);
    // For an unreadable document inf is null and the key comes out empty. The reply is built all
    // the same, with tpAmb falling back to 2.
    const QDomElement inf = filho(lido.documentElement(), r.inf);
    // The Id is the document's letters ("CTe", "MDFe") and the key.
    const QString chave = inf.attribute(QStringLiteral("Id")).right(44);
    const QString tpAmb = texto(filho(inf, QStringLiteral("ide")), QStringLiteral("tpAmb"));
    // The digest of what came, computed here, as the protocol names it.
    const QString digest = digestoCalculado(xml, r.inf);
    // An empty cStat means that no check has set a status. The order matters: the document is
    // recorded, then the configured status applies, then the duplicate rule. By default a first
    // copy gets 100 and a second one 204, while a configured rejection such as 539 goes out
    // unchanged both times.
    if (cStat.isEmpty()) {
        ctesRecebidos_ << xml;
        cStat = envios_.value(chave, QStringLiteral("100"));
        // A key already authorised is not authorised again, whatever copy comes.
        if ((cStat == u"100" || cStat == u"110") && autorizados_.contains(chave)) cStat = QStringLiteral("204");
    }
    for (const QString& problema : std::as_const(p)) problemas_ << pedido.path + QStringLiteral(": ") + problema;
    const bool autorizado = cStat == u"100" || cStat == u"110";
    // The stored digest is that of the first copy, because a later one has become 204 above and
    // does not get here. A denied document, 110, is stored as well, so sending it again is also a
    // duplicate.
    if (autorizado) autorizados_.insert(chave, digest);
    const QString protocolo =
        autorizado ? QStringLiteral("<nProt>%1</nProt>").arg(QStringLiteral("150") + chave.mid(25, 12)) : QString();
    // The duplicate's text names the protocol that the first reply carried, as both are "150" and
    // the same characters of the key. A client that lost the first answer can take the number from
    // here.
    const QString motivo =
        cStat == u"204" ? motivoRecepcao(cStat, r.documento) +
                              QStringLiteral(" [nProt:150%1][dhAut:2026-12-20T10:15:02-04:00]").arg(chave.mid(25, 12))
                        : motivoRecepcao(cStat, r.documento);
    // The hyphen is removed from a copy, as the row is const and shared: "CT-e" with "4.00" gives
    // "MS-CTe-4.00".
    const QString aplicacao = QStringLiteral("MS-%1-%2").arg(QString(r.documento).remove(u'-'), r.versao);
    // The first arg call fills %1 to %9 and the second %10 to %13. The second also scans what the
    // first has put in, so those values must hold no "%" followed by a digit.
    const QString resposta =
        QStringLiteral(
            "<%8 versao=\"%9\" xmlns=\"%1\"><tpAmb>%2</tpAmb><cUF>%3</cUF><verAplic>%10</verAplic>"
            "<cStat>%4</cStat><xMotivo>%5</xMotivo><%11 versao=\"%9\"><infProt><tpAmb>%2</tpAmb>"
            "<verAplic>%10</verAplic><%12>%6</%12><dhRecbto>2026-12-20T10:15:02-04:00</dhRecbto>%7"
            "%13<cStat>%4</cStat><xMotivo>%5</xMotivo></infProt></%11></%8>")
            .arg(r.ns, tpAmb.isEmpty() ? QStringLiteral("2") : tpAmb, chave.left(2), cStat,
                 motivo.toHtmlEscaped(), chave, protocolo, r.ret, r.versao)
            .arg(aplicacao, r.prot, r.ch, digVal(digest));
    return envelope(QStringLiteral("<%1 xmlns=\"%2\">%3</%1>").arg(r.resultado, r.wsdl, resposta));
}

// The lookup compares exact text. An NF-e is stored under its 44-digit key and a CT-e under its
// NSU with 15 digits, so NSU 123 has to be given as "000000000000123". An empty xml is answered
// like no document at all, with 137.
void SefazDestinatarioDouble::documento(const QString& chaveOuNsu, const QString& xml) {
    QMutexLocker trava(&trava_);
    documentos_.insert(chaveOuNsu, xml);
}

// caminho is the full path with its leading slash, such as "/MT/CTeConsultaV4". The reply stays in
// place for later requests on that path, and such requests are neither checked nor added to the
// lists.
void SefazDestinatarioDouble::falha(const QString& caminho, const FakeReply& resposta) {
    QMutexLocker trava(&trava_);
    falhas_.insert(caminho, resposta);
}

// Entries have the form "type:key", such as "110112:" and the key, and are added before the
// verdict, so rejected and duplicate events are listed too.
QStringList SefazDestinatarioDouble::eventosMDFe() const {
    QMutexLocker trava(&trava_);
    return eventosMDFe_;
}

// Entries are the CPF, a colon and the name. They come from 110114 events alone, rejected ones
// included.
QStringList SefazDestinatarioDouble::condutoresMDFe() const {
    QMutexLocker trava(&trava_);
    return condutoresMDFe_;
}

// The reasons are stored before the verdict, so a refused cancellation is listed as well; an
// absent xJust gives an empty entry.
QStringList SefazDestinatarioDouble::justificativasCancelamentoCTe() const {
    QMutexLocker trava(&trava_);
    return cancelamentosCTe_;
}

// Faults add up over the requests, each written as the path, a colon and the text. An empty list
// tells a test that the checks made here found nothing to report.
QStringList SefazDestinatarioDouble::problemas() const {
    QMutexLocker trava(&trava_);
    return problemas_;
}

// Gives the request elements as raw text in order of arrival. Synchronous receptions are not kept
// here but in ctesRecebidos, and a path without requests gives an empty list.
QStringList SefazDestinatarioDouble::pedidos(const QString& caminho) const {
    QMutexLocker trava(&trava_);
    return pedidos_.value(caminho);
}

// Makes a reply that can be handed to falha: a SOAP 1.2 fault with HTTP status 500. The text is
// escaped here, so it may contain "<" or "&".
FakeReply SefazDestinatarioDouble::falhaSoap(const QString& texto) {
    FakeReply r =
        envelope(QStringLiteral("<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                                "<soap:Reason><soap:Text xml:lang=\"pt\">%1</soap:Text></soap:Reason></soap:Fault>")
                     .arg(texto.toHtmlEscaped()));
    r.status = 500;
    return r;
}

// The text stops inside a tag, so the client's XML parser has to fail although the content type
// announces a normal SOAP reply.
FakeReply SefazDestinatarioDouble::respostaTruncada() {
    return FakeReply::bytes(
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><ret",
        "application/soap+xml; charset=utf-8");
}

// Only the synchronous receptions look at this set. The document is handled in full before its
// reply is cut, so its key can be authorised while the client knows nothing of it. The path stays
// in the set, so the reply to a resend is cut too; a situation query on another path still gets
// through.
void SefazDestinatarioDouble::perdeResposta(const QString& caminho) {
    QMutexLocker trava(&trava_);
    perdidas_.insert(caminho);
}

// The branch is chosen by the service in the path and not by the body, so even a body of the wrong
// kind gets the reply type that its service sends.
FakeReply SefazDestinatarioDouble::atende(const RecordedRequest& pedido) {
    QMutexLocker trava(&trava_);
    // This comes before the lookup of the service, so a configured failure also works on a path
    // that would otherwise give 404.
    if (falhas_.contains(pedido.path)) return falhas_.value(pedido.path);
    const QString nomeServico = pedido.path.section(u'/', -1);
    if (nomeServico == u"CTeRecepcaoSincV4" || nomeServico == u"MDFeRecepcaoSinc") {
        const FakeReply resposta = recepcaoSincrona(pedido);
        return perdidas_.contains(pedido.path) ? respostaTruncada() : resposta;
    }
    // Field 0 is the empty text before the leading slash, so "/MT/MDFeConsulta" gives "MT" here
    // and "MDFeConsulta" above.
    const QString secao = pedido.path.section(u'/', 1, 1);
    const auto achado =
        std::find_if(servicos().cbegin(), servicos().cend(), [&](const TServico& s) { return s.nome == nomeServico; });
    if (achado == servicos().cend()) return FakeReply::text(QStringLiteral("Not Found"), 404);
    const TServico& s = *achado;
    // A service not named here counts as national, so a new state service has to be added to this
    // condition. National ones must be under "/an" and the others must not; which state it is gets
    // compared later, and only for the CT-e and MDF-e events.
    const bool nacional = s.nome != u"CTeConsultaV4" && s.nome != u"CTeRecepcaoEventoV4" && s.nome != u"MDFeConsulta" &&
                          s.nome != u"MDFeRecepcaoEvento";
    QStringList p;
    if (nacional != (secao == u"an")) p << QStringLiteral("serviço fora do seu ambiente");

    const QString wsdl = s.wsdl + s.nome;
    const QByteArray tipo = pedido.header("Content-Type");
    // The quotes are part of the search, so a longer action that merely begins with the right one
    // does not pass. For CTeConsultaV4 the action ends in "/CTeConsultaV4/cteConsultaCT".
    if (!tipo.startsWith("application/soap+xml") ||
        !tipo.contains("action=\"" + (wsdl + u'/' + s.operacao).toUtf8() + '"'))
        p << QStringLiteral("Content-Type %1").arg(QString::fromUtf8(tipo));

    const QString corpo = QString::fromUtf8(pedido.body);
    QDomDocument doc;
    doc.setContent(pedido.body, true);
    const QDomElement env = doc.documentElement();
    const QDomElement body = filho(env, QStringLiteral("Body"));
    if (env.localName() != u"Envelope" || env.namespaceURI() != kSoap12 || body.namespaceURI() != kSoap12)
        p << QStringLiteral("envelope que não é SOAP 1.2");
    // With dadosNaOperacao the body holds the operation element and the data element sits inside
    // it. The step down is taken even when the operation's name is wrong, so the next check still
    // looks at the right level.
    QDomElement dados = body.firstChildElement();
    if (s.dadosNaOperacao) {
        if (dados.localName() != s.operacao || dados.namespaceURI() != wsdl)
            p << QStringLiteral("sem %1").arg(s.operacao);
        dados = dados.firstChildElement();
    }
    if (dados.localName() != s.elementoDados || dados.namespaceURI() != wsdl)
        p << QStringLiteral("sem %1").arg(s.elementoDados);
    const QDomElement raiz = dados.firstChildElement();
    if (raiz.localName() != s.pedido || raiz.namespaceURI() != s.nsPedido ||
        raiz.attribute(QStringLiteral("versao")) != s.versao)
        p << QStringLiteral("pedido %1 versao %2").arg(raiz.localName(), raiz.attribute(QStringLiteral("versao")));
    // The request is kept before the verdict, so rejected ones can be read back too. When the
    // element is not found an empty entry is added, and the count still matches the requests.
    pedidos_[pedido.path] << elementoBruto(corpo, s.pedido);
    const bool assinado = s.pedido == u"envEvento" || s.pedido == u"eventoCTe" || s.pedido == u"eventoMDFe";
    // The search covers the whole text of the body, so a signature is noticed at whatever depth it
    // stands and also with a prefix.
    if (!assinado && corpo.contains(QLatin1String("Signature")))
        p << QStringLiteral("assinatura num pedido que não se assina");

    QString chave, resposta;
    QString cStat;
    // p is captured by reference and read at the moment of the call, so rejeicao() has to come
    // after the last check of a branch; a fault added later would be logged but not answered with
    // 215. An empty result means that the configured status applies.
    const auto rejeicao = [&] { return p.isEmpty() ? QString() : QStringLiteral("215"); };
    if (s.pedido == u"envEvento") {
        if (!casa(texto(raiz, QStringLiteral("idLote")), "[0-9]{1,15}")) p << QStringLiteral("idLote");
        const QDomElement evento = filho(raiz, QStringLiteral("evento"));
        if (evento.attribute(QStringLiteral("versao")) != u"1.00") p << QStringLiteral("evento versao");
        confereEvento(evento, corpo, QStringLiteral("envEvento"), QStringLiteral("chNFe"),
                      {QStringLiteral("cOrgao"), QStringLiteral("tpAmb"), QStringLiteral("CNPJ"),
                       QStringLiteral("chNFe"), QStringLiteral("dhEvento"), QStringLiteral("tpEvento"),
                       QStringLiteral("nSeqEvento"), QStringLiteral("verEvento"), QStringLiteral("detEvento")},
                      p);
        const QDomElement inf = filho(evento, QStringLiteral("infEvento"));
        const QDomElement det = filho(inf, QStringLiteral("detEvento"));
        // The description has to belong to the type: 210210 goes with "Ciencia da Operacao" and no
        // other text. contains() is asked as well, because an unknown type looks up an empty text,
        // which would equal an absent description.
        static const QHash<QString, QString> descricoes = {
            {QStringLiteral("210200"), QStringLiteral("Confirmacao da Operacao")},
            {QStringLiteral("210210"), QStringLiteral("Ciencia da Operacao")},
            {QStringLiteral("210220"), QStringLiteral("Desconhecimento da Operacao")},
            {QStringLiteral("210240"), QStringLiteral("Operacao nao Realizada")}};
        const QString tp = texto(inf, QStringLiteral("tpEvento"));
        if (texto(inf, QStringLiteral("cOrgao")) != u"91")
            p << QStringLiteral("cOrgao %1 no ambiente nacional").arg(texto(inf, QStringLiteral("cOrgao")));
        if (!descricoes.contains(tp) || texto(det, QStringLiteral("descEvento")) != descricoes.value(tp))
            p << QStringLiteral("evento %1 descrito como %2").arg(tp, texto(det, QStringLiteral("descEvento")));
        // Only 210240 carries a reason, so an xJust with one of the other types is itself a fault.
        const QStringList esperados = tp == u"210240"
                                          ? QStringList{QStringLiteral("descEvento"), QStringLiteral("xJust")}
                                          : QStringList{QStringLiteral("descEvento")};
        if (nomesFilhos(det) != esperados || det.attribute(QStringLiteral("versao")) != u"1.00")
            p << QStringLiteral("detEvento com %1").arg(nomesFilhos(det).join(u','));
        if (tp == u"210240" && !textoLivreOk(texto(det, QStringLiteral("xJust"))).isEmpty())
            p << QStringLiteral("xJust curto ou longo");
        chave = texto(inf, QStringLiteral("chNFe"));
        cStat = rejeicao();
        // A fault takes precedence over the configured status: with 135 set for the key, a
        // malformed event is still answered 215.
        resposta =
            retornoManifestacaoNFe(cStat.isEmpty() ? eventos_.value(chave, QStringLiteral("135")) : cStat, chave);
    } else if (s.pedido == u"eventoCTe") {
        confereEvento(raiz, corpo, QStringLiteral("eventoCTe"), QStringLiteral("chCTe"),
                      {QStringLiteral("cOrgao"), QStringLiteral("tpAmb"), QStringLiteral("CNPJ"),
                       QStringLiteral("chCTe"), QStringLiteral("dhEvento"), QStringLiteral("tpEvento"),
                       QStringLiteral("nSeqEvento"), QStringLiteral("detEvento")},
                      p);
        const QDomElement inf = filho(raiz, QStringLiteral("infEvento"));
        chave = texto(inf, QStringLiteral("chCTe"));
        const QString tp = texto(inf, QStringLiteral("tpEvento"));
        // Three values have to agree: cOrgao, the first two digits of the key and the code of the
        // state in the path. A key that begins with 51 needs cOrgao 51 and a path under "/MT/".
        if (texto(inf, QStringLiteral("cOrgao")) != chave.left(2) || codigoIBGEUF(secao) != chave.left(2).toInt())
            p << QStringLiteral("evento fora da SEFAZ do CT-e (cOrgao %1, serviço de %2)")
                     .arg(texto(inf, QStringLiteral("cOrgao")), secao);
        const QDomElement det = filho(inf, QStringLiteral("detEvento"));
        if (det.attribute(QStringLiteral("versaoEvento")) != u"4.00") p << QStringLiteral("detEvento versaoEvento");
        for (const QString& e :
             errosEsquema(elementoBruto(corpo, QStringLiteral("eventoCTe")), QStringLiteral("cte-4.00/eventoCTe_v4.00.xsd")))
            p << QStringLiteral("esquema: %1").arg(e);
        if (tp == u"110111") {
            // The cancellation's detail against the detail's own schema.
            const QDomElement canc = filho(det, QStringLiteral("evCancCTe"));
            // The detail is cut out of its event to be checked alone, and -1 makes save add no
            // white space. Its namespace may be declared on an outer element, so xmlns is put in
            // when the written text has none; declaring it twice on one element would not be
            // well-formed XML.
            QString detalhe;
            QTextStream fluxo(&detalhe);
            canc.save(fluxo, -1);
            if (!detalhe.contains(QLatin1String("xmlns=")))
                detalhe.replace(QStringLiteral("<evCancCTe"), QStringLiteral("<evCancCTe xmlns=\"%1\"").arg(kNsCTe));
            for (const QString& e : errosEsquema(detalhe, QStringLiteral("cte-4.00/evCancCTe_v4.00.xsd")))
                p << QStringLiteral("esquema do cancelamento: %1").arg(e);
            cancelamentosCTe_ << texto(canc, QStringLiteral("xJust"));
            cStat = rejeicao();
            resposta = retornoEventoCTe(cStat.isEmpty() ? eventos_.value(chave, QStringLiteral("135")) : cStat, chave,
                                        tp);
        } else {
            // Whatever is not a cancellation is checked as a disagreement, so an unknown type is
            // reported here and answered 215 in the form of a disagreement reply.
            if (tp != u"610110") p << QStringLiteral("tpEvento %1").arg(tp);
            const QDomElement desacordo = filho(det, QStringLiteral("evPrestDesacordo"));
            // Comparing the names as a list makes order and extra elements count. xObs has the
            // same limits as xJust, 15 to 255 characters.
            if (nomesFilhos(desacordo) !=
                    QStringList{QStringLiteral("descEvento"), QStringLiteral("indDesacordoOper"), QStringLiteral("xObs")} ||
                texto(desacordo, QStringLiteral("descEvento")) != u"Prestacao do Servico em Desacordo" ||
                texto(desacordo, QStringLiteral("indDesacordoOper")) != u"1" ||
                !textoLivreOk(texto(desacordo, QStringLiteral("xObs"))).isEmpty())
                p << QStringLiteral("detEvento do desacordo com %1").arg(nomesFilhos(desacordo).join(u','));
            cStat = rejeicao();
            resposta =
                retornoDesacordoCTe(cStat.isEmpty() ? eventos_.value(chave, QStringLiteral("135")) : cStat, chave);
        }
    } else if (s.pedido == u"consSitCTe") {
        chave = texto(raiz, QStringLiteral("chCTe"));
        // The names, the order and the form of the key are checked by hand because this request is
        // not run against a schema, unlike consSitMDFe.
        if (nomesFilhos(raiz) !=
                QStringList{QStringLiteral("tpAmb"), QStringLiteral("xServ"), QStringLiteral("chCTe")} ||
            texto(raiz, QStringLiteral("xServ")) != u"CONSULTAR" || !casa(chave, "[0-9]{44}"))
            p << QStringLiteral("consSitCTe com %1").arg(nomesFilhos(raiz).join(u','));
        cStat = rejeicao();
        // The digest comes from an earlier reception by this object and is empty for a key that
        // was not received.
        resposta = retornoSituacaoCTe(cStat.isEmpty() ? situacoes_.value(chave, QStringLiteral("100")) : cStat, chave,
                                      autorizados_.value(chave));
    } else if (s.pedido == u"eventoMDFe") {
        confereEvento(raiz, corpo, QStringLiteral("eventoMDFe"), QStringLiteral("chMDFe"),
                      {QStringLiteral("cOrgao"), QStringLiteral("tpAmb"), QStringLiteral("CNPJ"),
                       QStringLiteral("chMDFe"), QStringLiteral("dhEvento"), QStringLiteral("tpEvento"),
                       QStringLiteral("nSeqEvento"), QStringLiteral("detEvento")},
                      p);
        const QDomElement inf = filho(raiz, QStringLiteral("infEvento"));
        chave = texto(inf, QStringLiteral("chMDFe"));
        const QString tp = texto(inf, QStringLiteral("tpEvento"));
        if (texto(inf, QStringLiteral("cOrgao")) != chave.left(2) || codigoIBGEUF(secao) != chave.left(2).toInt())
            p << QStringLiteral("evento fora da SEFAZ do MDF-e (cOrgao %1, serviço de %2)")
                     .arg(texto(inf, QStringLiteral("cOrgao")), secao);
        for (const QString& e : errosEsquema(elementoBruto(corpo, QStringLiteral("eventoMDFe")),
                                             QStringLiteral("mdfe-3.00/eventoMDFe_v3.00.xsd")))
            p << QStringLiteral("esquema: %1").arg(e);
        // The event's detail against its own schema.
        static const QHash<QString, QString> detalhes = {{QStringLiteral("110111"), QStringLiteral("evCancMDFe")},
                                                         {QStringLiteral("110112"), QStringLiteral("evEncMDFe")},
                                                         {QStringLiteral("110114"), QStringLiteral("evIncCondutorMDFe")}};
        // An unknown type falls back to evEncMDFe so that the checks below have a name to work
        // with; the fault logged next already settles the answer as 215.
        const QString nomeDetalhe = detalhes.value(tp, QStringLiteral("evEncMDFe"));
        if (!detalhes.contains(tp)) p << QStringLiteral("tpEvento %1").arg(tp);
        const QDomElement det = filho(filho(inf, QStringLiteral("detEvento")), nomeDetalhe);
        QString detalhe;
        QTextStream fluxo(&detalhe);
        // As with the CT-e cancellation, the detail is written out alone and gets its namespace
        // when the text has none. The same name also picks the schema: 110114 is checked with
        // "evIncCondutorMDFe_v3.00.xsd".
        det.save(fluxo, -1);
        if (!detalhe.contains(QLatin1String("xmlns=")))
            detalhe.replace(u'<' + nomeDetalhe, QStringLiteral("<%1 xmlns=\"%2\"").arg(nomeDetalhe, kNsMDFe));
        for (const QString& e :
             errosEsquema(detalhe, QStringLiteral("mdfe-3.00/%1_v3.00.xsd").arg(nomeDetalhe)))
            p << QStringLiteral("esquema do evento: %1").arg(e);
        eventosMDFe_ << tp + u':' + chave;
        if (tp == u"110114") {
            const QDomElement condutor = filho(det, QStringLiteral("condutor"));
            condutoresMDFe_ << texto(condutor, QStringLiteral("CPF")) + u':' + texto(condutor, QStringLiteral("xNome"));
        }
        cStat = rejeicao();
        // The authority takes each event of a manifest once: the same type in the same sequence is a duplicate.
        const QString seq = texto(inf, QStringLiteral("nSeqEvento"));
        // The same type may come again with a new sequence: 110114 with 1 and then 2 gives 135
        // twice, and a second 1 gives 631. Only an event answered 135 is remembered, so a refused
        // one can be sent again with the same sequence.
        const QString idEvento = chave + tp + seq;
        // The order is faults, configured status, duplicate rule. The last one touches 135 alone,
        // so a configured 220 stays 220 on each try.
        if (cStat.isEmpty()) cStat = eventos_.value(chave, QStringLiteral("135"));
        if (cStat == u"135" && eventosRegistradosMDFe_.contains(idEvento)) cStat = QStringLiteral("631");
        if (cStat == u"135") eventosRegistradosMDFe_.insert(idEvento);
        resposta = retornoEventoMDFe(cStat, chave, tp, seq);
    } else if (s.pedido == u"consSitMDFe") {
        chave = texto(raiz, QStringLiteral("chMDFe"));
        for (const QString& e : errosEsquema(elementoBruto(corpo, QStringLiteral("consSitMDFe")),
                                             QStringLiteral("mdfe-3.00/consSitMDFe_v3.00.xsd")))
            p << QStringLiteral("esquema: %1").arg(e);
        cStat = rejeicao();
        resposta = retornoSituacaoMDFe(cStat.isEmpty() ? situacoes_.value(chave, QStringLiteral("100")) : cStat, chave,
                                       autorizados_.value(chave));
    } else {
        // Both distributions get here with the same request name, distDFeInt, so the namespace
        // tells them apart.
        const bool cte = s.nsPedido == kNsCTe;
        const QStringList nomes = nomesFilhos(raiz);
        // The query is the fourth child. With fewer children value() gives an empty name, which
        // then fails the checks below.
        const QString consulta = nomes.value(3);
        QString procura;
        if (cte) {
            const QDomElement c = filho(raiz, consulta);
            // consNSU holds its number in NSU and distNSU in ultNSU. The text must have 15 digits
            // because it is also the key into documentos_. For distNSU too the document is the one
            // stored under exactly that number; no higher one is searched for.
            procura = texto(c, consulta == u"consNSU" ? QStringLiteral("NSU") : QStringLiteral("ultNSU"));
            if ((consulta != u"consNSU" && consulta != u"distNSU") || !casa(procura, "[0-9]{15}"))
                p << QStringLiteral("consulta %1 NSU %2").arg(consulta, procura);
        } else {
            procura = texto(filho(raiz, QStringLiteral("consChNFe")), QStringLiteral("chNFe"));
            if (consulta != u"consChNFe" || !casa(procura, "[0-9]{44}"))
                p << QStringLiteral("consulta %1 chave %2").arg(consulta, procura);
        }
        // The size has to be checked too, because mid(0, 3) says nothing of what follows and a
        // fifth element would pass. autorDe puts the CNPJ or the CPF third, and the pattern takes
        // 11 or 14 digits.
        if (nomes.mid(0, 3) != QStringList{QStringLiteral("tpAmb"), QStringLiteral("cUFAutor"), autorDe(raiz)} ||
            nomes.size() != 4 || !casa(texto(raiz, QStringLiteral("cUFAutor")), "[1-5][0-9]") ||
            !casa(texto(raiz, autorDe(raiz)), "[0-9]{11}|[0-9]{14}"))
            p << QStringLiteral("distDFeInt com %1").arg(nomes.join(u','));
        cStat = rejeicao();
        const QString doc = documentos_.value(procura);
        // The document is handed over only with 138. A faulty request gets 215 and no document
        // even when one is stored, and a request without faults that finds nothing gets 137.
        resposta = retornoDistribuicao(!cStat.isEmpty() ? cStat
                                       : doc.isEmpty()  ? QStringLiteral("137")
                                                        : QStringLiteral("138"),
                                       cStat.isEmpty() ? doc : QString(), cte);
    }
    // The faults of all branches are logged at this one place, so a return added further up would
    // lose them.
    for (const QString& problema : std::as_const(p)) problemas_ << pedido.path + QStringLiteral(": ") + problema;
    // A service with an empty resultado, such as NFeRecepcaoEvento4, is sent without a wrapper.
    // The distributions get two levels, cteDistDFeInteresseResponse around
    // cteDistDFeInteresseResult for the CT-e, with both names made from the operation. The others
    // get the single element named in their row, such as cteResultMsg.
    if (!s.resultado.isEmpty()) {
        const QString resultado = s.dadosNaOperacao ? s.operacao + QStringLiteral("Result") : s.resultado;
        resposta = s.dadosNaOperacao ? QStringLiteral("<%1Response xmlns=\"%2\"><%3>%4</%3></%1Response>")
                                           .arg(s.operacao, wsdl, resultado, resposta)
                                     : QStringLiteral("<%1 xmlns=\"%2\">%3</%1>").arg(resultado, wsdl, resposta);
    }
    return envelope(resposta);
}

} // namespace zelta::netdoubles
