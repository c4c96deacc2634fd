#include "server/autoridade/SefazNFeDouble.h"

#include "server/autoridade/Gzip.h"
#include "server/autoridade/ValidadorEsquema.h"

#include <QDateTime>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThread>

#include <utility>

namespace zelta::netdoubles {

namespace {

const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString envelope12(const QString& elementoResultado, const QString& wsdl, const QString& corpo) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
               "<%1 xmlns=\"%2\">%3</%1>"
               "</soap:Body></soap:Envelope>")
        .arg(elementoResultado, wsdl, corpo);
}

// The text of the first element of that name in the request, or empty.
QString entre(const QString& texto, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?>(.*?)</%1>").arg(nome),
                                QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString elementoInteiro(const QString& texto, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1[\\s>].*?</%1>").arg(nome),
                                QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(0) : QString();
}

const QString kDhRecbto = QStringLiteral("2026-12-17T10:00:05-04:00");
const QString kDhRegEvento = QStringLiteral("2026-12-17T10:20:30-04:00");

// The state an access key (or a cUF, cOrgao) names, as its IBGE code; the
// double's own state (51) when the request names none.
// The states and their IBGE codes.
const std::pair<const char*, int> kEstados[] = {
    {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
    {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
    {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
};

QString codigoUF(const QString& texto) {
    const int codigo = texto.left(2).toInt();
    return codigo >= 11 && codigo <= 53 ? texto.left(2) : QStringLiteral("51");
}

// The event service's reply to batch `lote` from authority `orgao` (91: the
// national one), with the events' own replies inside. A batch whose number
// could not be read is answered with lot 0, as the reply must carry one.
QString retornoEvento(const QString& lote, const QString& orgao, const QString& cStat, const QString& motivo,
                      const QString& eventos) {
    QString idLote = entre(lote, QStringLiteral("idLote"));
    if (!QRegularExpression(QStringLiteral("^[0-9]{1,15}$")).match(idLote).hasMatch()) idLote = QStringLiteral("0");
    return QStringLiteral(
               "<retEnvEvento versao=\"1.00\" xmlns=\"%1\"><idLote>%2</idLote><tpAmb>2</tpAmb>"
               "<verAplic>DUBLE</verAplic><cOrgao>%3</cOrgao><cStat>%4</cStat><xMotivo>%5</xMotivo>%6"
               "</retEnvEvento>")
        .arg(kNs, idLote, orgao, cStat, motivo, eventos);
}

} // namespace

SefazNFeDouble::SefazNFeDouble(Verificador verificaAssinatura) : verifica_(std::move(verificaAssinatura)) {
    servico_.on(QStringLiteral("POST"), QStringLiteral("/ws/NFeInutilizacao4"),
                [this](const RecordedRequest& r) { return inutilizacao(r, false); });
    servico_.on(QStringLiteral("POST"), QStringLiteral("/ws/CTeInutilizacaoV4"),
                [this](const RecordedRequest& r) { return inutilizacao(r, true); });
    // The CT-e and MDF-e status of each state, under the state's code: the
    // MDF-e's request names no state, its reply does.
    for (const auto& [uf, codigo] : kEstados) {
        const QString base = QStringLiteral("/%1/ws/").arg(QLatin1String(uf));
        const QString cUF = QString::number(codigo);
        servico_.on(QStringLiteral("POST"), base + QStringLiteral("CTeStatusServicoV4"),
                    [this, cUF](const RecordedRequest&) { return statusCTeMDFe(cUF, true); });
        servico_.on(QStringLiteral("POST"), base + QStringLiteral("MDFeStatusServico"),
                    [this, cUF](const RecordedRequest&) { return statusCTeMDFe(cUF, false); });
        // The MDF-e's asynchronous batch and its receipt's query, as the published manual keeps them.
        servico_.on(QStringLiteral("POST"), base + QStringLiteral("MDFeRecepcao"),
                    [this, cUF](const RecordedRequest& r) { return recepcaoLoteMDFe(r, cUF); });
        servico_.on(QStringLiteral("POST"), base + QStringLiteral("MDFeRetRecepcao"),
                    [this, cUF](const RecordedRequest& r) { return retornoLoteMDFe(r, cUF); });
        for (const bool cte : {true, false}) {
            const QString ct = cte ? QStringLiteral("CTe") : QStringLiteral("MDFe");
            servico_.on(QStringLiteral("POST"),
                        base + (cte ? QStringLiteral("CTeRecepcaoSincV4") : QStringLiteral("MDFeRecepcaoSinc")),
                        [this, cUF, cte](const RecordedRequest& r) { return recepcaoTransporte(r, cUF, cte); });
            servico_.on(QStringLiteral("POST"),
                        base + (cte ? QStringLiteral("CTeConsultaV4") : QStringLiteral("MDFeConsulta")),
                        [this, cUF, cte](const RecordedRequest& r) { return situacaoTransporte(r, cUF, cte); });
            servico_.on(QStringLiteral("POST"),
                        base + ct + (cte ? QStringLiteral("RecepcaoEventoV4") : QStringLiteral("RecepcaoEvento")),
                        [this, cUF, cte](const RecordedRequest& r) { return eventoTransporte(r, cUF, cte); });
        }
    }
    // The virtual contingency services of CT-e (SVC-SP, SVC-RS) take any
    // state's bills, each answered as the state of its key.
    for (const QString& svc : {QStringLiteral("/svcsp/ws/"), QStringLiteral("/svcrs/ws/")}) {
        servico_.on(QStringLiteral("POST"), svc + QStringLiteral("CTeStatusServicoV4"),
                    [this](const RecordedRequest& r) {
                        return statusCTeMDFe(codigoUF(entre(QString::fromUtf8(r.body), QStringLiteral("cUF"))), true);
                    });
        servico_.on(QStringLiteral("POST"), svc + QStringLiteral("CTeRecepcaoSincV4"),
                    [this](const RecordedRequest& r) { return recepcaoTransporte(r, QString(), true); });
        servico_.on(QStringLiteral("POST"), svc + QStringLiteral("CTeConsultaV4"),
                    [this](const RecordedRequest& r) { return situacaoTransporte(r, QString(), true); });
        servico_.on(QStringLiteral("POST"), svc + QStringLiteral("CTeRecepcaoEventoV4"),
                    [this](const RecordedRequest& r) { return eventoTransporte(r, QString(), true); });
    }
    servico_.on(QStringLiteral("POST"), QStringLiteral("/ws/CadConsultaCadastro4"),
                [this](const RecordedRequest& r) { return consultaCadastro(r); });
    servico_.on(QStringLiteral("POST"), QStringLiteral("/an/ws/NFeRecepcaoEvento4"),
                [this](const RecordedRequest& r) { return eventoNacional(r); });
    for (const QString& prefixo :
         {QString(), QStringLiteral("/svcan"), QStringLiteral("/svcrs"), QStringLiteral("/epec")}) {
        servico_.on(QStringLiteral("POST"), prefixo + QStringLiteral("/ws/NFeAutorizacao4"),
                    [this](const RecordedRequest& r) { return autorizacao(r); });
        servico_.on(QStringLiteral("POST"), prefixo + QStringLiteral("/ws/NFeRetAutorizacao4"),
                    [this](const RecordedRequest& r) { return recibo(r); });
        servico_.on(QStringLiteral("POST"), prefixo + QStringLiteral("/ws/NFeRecepcaoEvento4"),
                    [this](const RecordedRequest& r) { return eventoEstado(r); });
        servico_.on(QStringLiteral("POST"), prefixo + QStringLiteral("/ws/NFeConsultaProtocolo4"),
                    [this](const RecordedRequest& r) { return situacao(r); });
        servico_.on(QStringLiteral("POST"), prefixo + QStringLiteral("/ws/NFeStatusServico4"),
                    [this](const RecordedRequest& r) { return status(r); });
    }
}

QStringList SefazNFeDouble::consultasSituacao() const {
    QMutexLocker trava(&trava_);
    return consultasSituacao_;
}

QString SefazNFeDouble::horario(const QString& fixo) const {
    if (!horaAtual) return fixo;
    // The authority's clock runs on Brasília time.
    return QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("-03:00");
}

FakeReply SefazNFeDouble::responde(const QString& wsdl, const QString& retorno, const QString& esquema,
                                   const QString& elementoResultado, const QString& namespaceWsdl) {
    // Every reply is checked against the authority's published schema of
    // that reply, so a double that drifts from the protocol is caught.
    const QStringList erros = errosEsquema(retorno, esquema);
    if (!erros.isEmpty()) {
        QMutexLocker trava(&travaRespostas_);
        for (const QString& e : erros) errosRespostas_ << QStringLiteral("%1: %2").arg(wsdl, e);
    }
    const QString ns =
        namespaceWsdl.isEmpty() ? QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/") + wsdl : namespaceWsdl;
    return FakeReply::bytes(envelope12(elementoResultado, ns, retorno).toUtf8(), "application/soap+xml; charset=utf-8");
}

QStringList SefazNFeDouble::errosEsquemaRespostas() const {
    QMutexLocker trava(&travaRespostas_);
    return errosRespostas_;
}

FakeReply SefazNFeDouble::status(const RecordedRequest& pedido) {
    const QString cUF = codigoUF(entre(QString::fromUtf8(pedido.body), QStringLiteral("cUF")));
    return responde(
        QStringLiteral("NFeStatusServico4"),
        QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>"
                       "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>%2</cUF>"
                       "<dhRecbto>%3</dhRecbto></retConsStatServ>")
            .arg(kNs, cUF, horario(kDhRecbto)),
        QStringLiteral("nfe-4.00/retConsStatServ_v4.00.xsd"));
}

FakeReply SefazNFeDouble::statusCTeMDFe(const QString& cUF, bool cte) {
    const QString ns = cte ? QStringLiteral("http://www.portalfiscal.inf.br/cte")
                           : QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
    const QString wsdl = cte ? QStringLiteral("CTeStatusServicoV4") : QStringLiteral("MDFeStatusServico");
    return responde(wsdl,
                    QStringLiteral("<retConsStatServ%1 versao=\"%2\" xmlns=\"%3\"><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>"
                                   "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>%4</cUF>"
                                   "<dhRecbto>%5</dhRecbto></retConsStatServ%1>")
                        .arg(cte ? QStringLiteral("CTe") : QStringLiteral("MDFe"),
                             cte ? QStringLiteral("4.00") : QStringLiteral("3.00"), ns, cUF, horario(kDhRecbto)),
                    cte ? QStringLiteral("cte-4.00/retConsStatServCTe_v4.00.xsd")
                        : QStringLiteral("mdfe-3.00/retConsStatServMDFe_v3.00.xsd"),
                    cte ? QStringLiteral("cteResultMsg") : QStringLiteral("mdfeResultMsg"),
                    ns + QStringLiteral("/wsdl/") + wsdl);
}

FakeReply SefazNFeDouble::inutilizacao(const RecordedRequest& pedido, bool cte) {
    // The CT-e's request and reply have the NF-e's shape under their own names.
    const QString doc = cte ? QStringLiteral("CT") : QStringLiteral("NF");
    const QString ns = cte ? QStringLiteral("http://www.portalfiscal.inf.br/cte") : kNs;
    const QString corpo = QString::fromUtf8(pedido.body);
    const QString inut = elementoInteiro(corpo, cte ? QStringLiteral("inutCTe") : QStringLiteral("inutNFe"));
    const QStringList erros = errosEsquema(
        inut, cte ? QStringLiteral("cte-4.00/inutCTe_v4.00.xsd") : QStringLiteral("nfe-4.00/inutNFe_v4.00.xsd"));
    QString cStat = QStringLiteral("102"), motivo = QStringLiteral("Inutilizacao de numero homologado"), protocolo;
    {
        QMutexLocker trava(&trava_);
        if (!erros.isEmpty()) {
            errosEsquema_ << erros;
            cStat = QStringLiteral("215");
            motivo = QStringLiteral("Rejeicao: Falha no schema XML");
        } else if (!recusaInutilizacao.first.isEmpty()) {
            cStat = recusaInutilizacao.first;
            motivo = recusaInutilizacao.second;
        } else {
            protocolo = QStringLiteral("<nProt>151260000%1</nProt>").arg(++inutilizacoes_, 6, 10, QChar(u'0'));
            inutilizadas_ << inut;
        }
    }
    const QString ini = QStringLiteral("n%1Ini").arg(doc), fin = QStringLiteral("n%1Fin").arg(doc);
    const QString campos = QStringLiteral(
                               "<ano>%1</ano><CNPJ>%2</CNPJ><mod>%3</mod><serie>%4</serie>"
                               "<%5>%6</%5><%7>%8</%7>")
                               .arg(entre(inut, QStringLiteral("ano")), entre(inut, QStringLiteral("CNPJ")),
                                    entre(inut, QStringLiteral("mod")), entre(inut, QStringLiteral("serie")), ini,
                                    entre(inut, ini), fin, entre(inut, fin));
    // cUF is in every reply; the range's own fields only in a granted one.
    const QString retorno =
        QStringLiteral(
            "<retInut%1e versao=\"4.00\" xmlns=\"%2\"><infInut><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>"
            "<cStat>%3</cStat><xMotivo>%4</xMotivo><cUF>%5</cUF>%6<dhRecbto>%7</dhRecbto>%8</infInut></retInut%1e>")
            .arg(doc, ns, cStat, motivo, codigoUF(entre(inut, QStringLiteral("cUF"))),
                 cStat == u"102" ? campos : QString(), horario(kDhRecbto), protocolo);
    if (!cte)
        return responde(QStringLiteral("NFeInutilizacao4"), retorno, QStringLiteral("nfe-4.00/retInutNFe_v4.00.xsd"));
    return responde(QStringLiteral("CTeInutilizacaoV4"), retorno, QStringLiteral("cte-4.00/retInutCTe_v4.00.xsd"),
                    QStringLiteral("cteResultMsg"),
                    QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeInutilizacaoV4"));
}

QStringList SefazNFeDouble::inutilizadas() const {
    QMutexLocker trava(&trava_);
    return inutilizadas_;
}

FakeReply SefazNFeDouble::eventoNacional(const RecordedRequest& pedido) {
    const QString corpo = QString::fromUtf8(pedido.body);
    const QString lote = elementoInteiro(corpo, QStringLiteral("envEvento"));
    if (entre(lote, QStringLiteral("tpEvento")).startsWith(QLatin1String("2102"))) return manifestacaoDestinatario(lote);
    const auto retorno = [&](const QString& cStat, const QString& motivo, const QString& eventos) {
        return responde(QStringLiteral("NFeRecepcaoEvento4"),
                        retornoEvento(lote, QStringLiteral("91"), cStat, motivo, eventos),
                        QStringLiteral("nfe-4.00/retEnvEPEC_v1.00.xsd"));
    };
    // Only the EPEC event is taken here, and only in the form its published schema gives.
    const QStringList erros = errosEsquema(lote, QStringLiteral("nfe-4.00/envEPEC_v1.00.xsd"));
    QString eventos;
    {
        QMutexLocker trava(&trava_);
        if (!erros.isEmpty()) errosEsquema_ << erros;
    }
    if (!erros.isEmpty())
        return retorno(QStringLiteral("215"), QStringLiteral("Rejeicao: Falha no schema XML"), QString());
    const QRegularExpression evento(QStringLiteral("<evento[\\s>].*?</evento>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    int sequencia = 1;
    QMutexLocker trava(&trava_);
    for (auto it = evento.globalMatch(lote); it.hasNext();) {
        const QString texto = it.next().captured(0);
        const QString chave = entre(texto, QStringLiteral("chNFe"));
        eventosEPEC_ << chave;
        // The registration names the state of the event's author; the event's
        // description is not repeated ("EPEC" is shorter than the reply allows).
        eventos +=
            QStringLiteral(
                "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><cOrgao>91</cOrgao>"
                "<cStat>136</cStat><xMotivo>Evento registrado, mas nao vinculado a NF-e</xMotivo>"
                "<chNFe>%1</chNFe><tpEvento>110140</tpEvento><nSeqEvento>1</nSeqEvento>"
                "<cOrgaoAutor>%4</cOrgaoAutor><dhRegEvento>%2</dhRegEvento><nProt>8912600000%3</nProt></infEvento></"
                "retEvento>")
                .arg(chave, horario(kDhRecbto))
                .arg(sequencia++, 5, 10, QChar(u'0'))
                .arg(codigoUF(entre(texto, QStringLiteral("cOrgaoAutor"))));
    }
    trava.unlock();
    return retorno(QStringLiteral("128"), QStringLiteral("Lote de Evento Processado"), eventos);
}

FakeReply SefazNFeDouble::manifestacaoDestinatario(const QString& lote) {
    const auto retorno = [&](const QString& cStat, const QString& motivo, const QString& eventos) {
        // The generic event reply's schema: the published retEnvConfRecebto
        // declares UTF-8 but is written in Latin-1, so no parser reads it.
        return responde(QStringLiteral("NFeRecepcaoEvento4"), retornoEvento(lote, QStringLiteral("91"), cStat, motivo, eventos),
                        QStringLiteral("nfe-4.00/retEnvEvento_v1.00.xsd"));
    };
    // The recipient's events, in the form their published schema gives.
    const QStringList erros = errosEsquema(lote, QStringLiteral("nfe-4.00/envConfRecebto_v1.00.xsd"));
    if (!erros.isEmpty()) {
        QMutexLocker trava(&trava_);
        errosEsquema_ << erros;
        return retorno(QStringLiteral("215"), QStringLiteral("Rejeicao: Falha no schema XML"), QString());
    }
    const QRegularExpression evento(QStringLiteral("<evento[\\s>].*?</evento>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    QString eventos;
    int sequencia = 1;
    QMutexLocker trava(&trava_);
    for (auto it = evento.globalMatch(lote); it.hasNext();) {
        const QString texto = it.next().captured(0);
        const QString chave = entre(texto, QStringLiteral("chNFe"));
        const QString tipo = entre(texto, QStringLiteral("tpEvento"));
        const QString registro = tipo + u' ' + chave;
        const bool repetido = manifestacoes_.contains(registro);
        if (!repetido) manifestacoes_ << registro;
        eventos += QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>"
                                  "<cOrgao>91</cOrgao><cStat>%1</cStat><xMotivo>%2</xMotivo><chNFe>%3</chNFe>")
                       .arg(repetido ? QStringLiteral("573") : QStringLiteral("135"),
                            repetido ? QStringLiteral("Rejeicao: Duplicidade de evento")
                                     : QStringLiteral("Evento registrado e vinculado a NF-e"),
                            chave);
        eventos += QStringLiteral("<tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>%2</dhRegEvento>")
                       .arg(tipo, horario(kDhRegEvento));
        // Only a registered event gets a protocol.
        if (!repetido) eventos += QStringLiteral("<nProt>8912600001%1</nProt>").arg(sequencia++, 5, 10, QChar(u'0'));
        eventos += QStringLiteral("</infEvento></retEvento>");
    }
    trava.unlock();
    return retorno(QStringLiteral("128"), QStringLiteral("Lote de Evento Processado"), eventos);
}

QStringList SefazNFeDouble::manifestacoes() const {
    QMutexLocker trava(&trava_);
    return manifestacoes_;
}

QStringList SefazNFeDouble::eventosEPEC() const {
    QMutexLocker trava(&trava_);
    return eventosEPEC_;
}

void SefazNFeDouble::autoriza(const QString& chave, const QString& protocolo) {
    QMutexLocker trava(&trava_);
    autorizadas_.insert(chave, protocolo);
}

QStringList SefazNFeDouble::cancelamentos() const {
    QMutexLocker trava(&trava_);
    return cancelamentos_;
}

QStringList SefazNFeDouble::lotesEvento() const {
    QMutexLocker trava(&trava_);
    return lotesEvento_;
}

FakeReply SefazNFeDouble::eventoEstado(const RecordedRequest& pedido) {
    if (atrasoEventoMs > 0) QThread::msleep(atrasoEventoMs);
    const QString corpo = QString::fromUtf8(pedido.body);
    const QString lote = elementoInteiro(corpo, QStringLiteral("envEvento"));
    const QString evento = elementoInteiro(lote, QStringLiteral("evento"));
    const QString orgao = codigoUF(entre(evento, QStringLiteral("cOrgao")));
    // The state's service takes cancellations and correction letters, each in the form its schema gives.
    const bool carta = entre(lote, QStringLiteral("tpEvento")) == u"110110";
    const auto retorno = [&](const QString& cStat, const QString& motivo, const QString& eventos) {
        return responde(QStringLiteral("NFeRecepcaoEvento4"), retornoEvento(lote, orgao, cStat, motivo, eventos),
                        carta ? QStringLiteral("nfe-4.00/retEnvCCe_v1.00.xsd")
                              : QStringLiteral("nfe-4.00/retEnvEventoCancNFe_v1.00.xsd"));
    };
    const QStringList erros = errosEsquema(lote, carta ? QStringLiteral("nfe-4.00/envCCe_v1.00.xsd")
                                                       : QStringLiteral("nfe-4.00/envEventoCancNFe_v1.00.xsd"));
    QMutexLocker trava(&trava_);
    lotesEvento_ << lote;
    if (!erros.isEmpty()) {
        errosEsquema_ << erros;
        trava.unlock();
        return retorno(QStringLiteral("215"), QStringLiteral("Rejeicao: Falha no schema XML"), QString());
    }
    if (verificaEvento) {
        QString erro;
        if (verificaEvento(lote, &erro) < 1) {
            trava.unlock();
            return retorno(QStringLiteral("297"), QStringLiteral("Rejeicao: Assinatura difere do calculado"),
                           QString());
        }
        ++verificadas_;
    }
    const QString chave = entre(evento, QStringLiteral("chNFe"));
    if (carta)
        return retorno(QStringLiteral("128"), QStringLiteral("Lote de Evento Processado"),
                       cartaCorrecao(evento, chave));
    QString cStat = QStringLiteral("135"), motivo = QStringLiteral("Evento registrado e vinculado a NF-e"), protocolo;
    if (!recusaCancelamento.first.isEmpty()) {
        cStat = recusaCancelamento.first;
        motivo = recusaCancelamento.second;
    } else if (canceladas_.contains(chave)) {
        cStat = QStringLiteral("218");
        motivo = QStringLiteral("Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ");
    } else if (!autorizadas_.contains(chave)) {
        cStat = QStringLiteral("217");
        motivo = QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ");
    } else if (autorizadas_.value(chave) != entre(evento, QStringLiteral("nProt"))) {
        cStat = QStringLiteral("222");
        motivo = QStringLiteral("Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado");
    } else {
        protocolo = QStringLiteral("1") + orgao + QStringLiteral("260009") +
                    QStringLiteral("%1").arg(cancelamentos_.size() + 1, 6, 10, QChar(u'0'));
    }
    const QString retEvento =
        QStringLiteral(
            "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><cOrgao>%7</cOrgao>"
            "<cStat>%1</cStat><xMotivo>%2</xMotivo><chNFe>%3</chNFe><tpEvento>110111</tpEvento>"
            "<xEvento>Cancelamento</xEvento><nSeqEvento>%4</nSeqEvento><dhRegEvento>%5</dhRegEvento>%6"
            "</infEvento></retEvento>")
            .arg(cStat, motivo, chave, entre(evento, QStringLiteral("nSeqEvento")), horario(kDhRegEvento),
                 protocolo.isEmpty() ? QString() : QStringLiteral("<nProt>%1</nProt>").arg(protocolo), orgao);
    if (cStat == u"135") {
        cancelamentos_ << chave;
        canceladas_.insert(chave, evento + retEvento);
    }
    trava.unlock();
    return retorno(QStringLiteral("128"), QStringLiteral("Lote de Evento Processado"), retEvento);
}

// A correction letter of a note the authority holds: 135 with a protocol,
// 217 for a note it does not know, 218 for a cancelled one, or the scripted
// refusal (136 registered but not linked, say). Called with the lock held.
QString SefazNFeDouble::cartaCorrecao(const QString& evento, const QString& chave) {
    QString cStat = QStringLiteral("135"), motivo = QStringLiteral("Evento registrado e vinculado a NF-e"), protocolo;
    if (!recusaCartaCorrecao.first.isEmpty()) {
        cStat = recusaCartaCorrecao.first;
        motivo = recusaCartaCorrecao.second;
    } else if (canceladas_.contains(chave)) {
        cStat = QStringLiteral("218");
        motivo = QStringLiteral("Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ");
    } else if (!autorizadas_.contains(chave)) {
        cStat = QStringLiteral("217");
        motivo = QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ");
    } else {
        protocolo = QStringLiteral("150260007%1").arg(cartas_.size() + 1, 6, 10, QChar(u'0'));
        cartas_ << chave;
    }
    return QStringLiteral(
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><cOrgao>%1</cOrgao>"
               "<cStat>%2</cStat><xMotivo>%3</xMotivo><chNFe>%4</chNFe><tpEvento>110110</tpEvento>"
               "<xEvento>Carta de Correcao</xEvento><nSeqEvento>%5</nSeqEvento><dhRegEvento>%6</dhRegEvento>%7"
               "</infEvento></retEvento>")
        .arg(entre(evento, QStringLiteral("cOrgao")), cStat, motivo, chave, entre(evento, QStringLiteral("nSeqEvento")),
             horario(kDhRegEvento),
             protocolo.isEmpty() ? QString() : QStringLiteral("<nProt>%1</nProt>").arg(protocolo));
}

QStringList SefazNFeDouble::cartasCorrecao() const {
    QMutexLocker trava(&trava_);
    return cartas_;
}

QString SefazNFeDouble::escreveServidores(const QString& arquivo, const QString& uf) const {
    return escreveServidores(arquivo, QStringList{uf});
}

QString SefazNFeDouble::servicosContingenciaCTe(const QString& prefixo) const {
    return QStringLiteral(
               "CTeStatusServico=%1%2/ws/CTeStatusServicoV4\nCTeRecepcaoSinc=%1%2/ws/CTeRecepcaoSincV4\n"
               "CTeConsultaProtocolo=%1%2/ws/CTeConsultaV4\nCTeRecepcaoEvento=%1%2/ws/CTeRecepcaoEventoV4\n")
        .arg(servico_.baseUrl(), prefixo);
}

QString SefazNFeDouble::escreveServidores(const QString& arquivo, const QStringList& ufs) const {
    QString texto;
    QList<QPair<QString, QString>> secoes;
    for (const QString& uf : ufs) secoes.append({uf, QString()});
    secoes.append({{QStringLiteral("SVC-AN"), QStringLiteral("/svcan")},
                   {QStringLiteral("SVC-RS"), QStringLiteral("/svcrs")},
                   {QStringLiteral("EPEC"), QStringLiteral("/epec")}});
    for (const auto& [secao, prefixo] : secoes) {
        const QString base = servico_.baseUrl() + prefixo + QStringLiteral("/ws/");
        texto += QStringLiteral(
                     "[%1]\nNFeStatusServico=%2NFeStatusServico4\nNFeAutorizacao=%2NFeAutorizacao4\n"
                     "NFeRetAutorizacao=%2NFeRetAutorizacao4\nNFeConsultaProtocolo=%2NFeConsultaProtocolo4\n"
                     "NFeInutilizacao=%2NFeInutilizacao4\nCTeInutilizacao=%2CTeInutilizacaoV4\n"
                     "NFeRecepcaoEvento=%2NFeRecepcaoEvento4\nNFeConsultaCadastro=%2CadConsultaCadastro4\n")
                     .arg(secao, base);
        // SVC-RS takes the CT-e of the states it stands in for, beside the NF-e.
        if (prefixo == u"/svcrs") texto += servicosContingenciaCTe(prefixo);
        // A state's own CT-e and MDF-e status.
        if (prefixo.isEmpty())
            texto += QStringLiteral(
                         "CTeStatusServico=%2/%1/ws/CTeStatusServicoV4\n"
                         "MDFeStatusServico=%2/%1/ws/MDFeStatusServico\n"
                         "CTeRecepcaoSinc=%2/%1/ws/CTeRecepcaoSincV4\nCTeConsultaProtocolo=%2/%1/ws/CTeConsultaV4\n"
                         "CTeRecepcaoEvento=%2/%1/ws/CTeRecepcaoEventoV4\nCTeQRCode=%2/%1/cte/qrCode\n"
                         "MDFeRecepcaoSinc=%2/%1/ws/MDFeRecepcaoSinc\nMDFeConsulta=%2/%1/ws/MDFeConsulta\n"
                         "MDFeRecepcaoEvento=%2/%1/ws/MDFeRecepcaoEvento\nMDFeRecepcao=%2/%1/ws/MDFeRecepcao\n"
                         "MDFeRetRecepcao=%2/%1/ws/MDFeRetRecepcao\n")
                         .arg(secao, servico_.baseUrl());
    }
    texto += QStringLiteral("[SVC-SP]\n") + servicosContingenciaCTe(QStringLiteral("/svcsp"));
    // The MDF-e has no contingency service of its own: its status there is the state's.
    if (!ufs.isEmpty())
        texto += QStringLiteral("[CONTINGENCIA]\nMDFeStatusServico=%1/%2/ws/MDFeStatusServico\n")
                     .arg(servico_.baseUrl(), ufs.first());
    // The national environment's event service, where EPEC events are registered.
    texto += QStringLiteral("[AN]\nNFeRecepcaoEvento=%1/an/ws/NFeRecepcaoEvento4\n").arg(servico_.baseUrl());
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto.toUtf8());
    return arquivo;
}

void SefazNFeDouble::inscricao(const QString& cnpj, const TInscricao& registro) {
    QString digitos;
    for (QChar c : cnpj)
        if (c.isDigit()) digitos += c;
    QMutexLocker trava(&trava_);
    inscricoes_[digitos] << registro;
}

QStringList SefazNFeDouble::consultasCadastro() const {
    QMutexLocker trava(&trava_);
    return consultasCadastro_;
}

FakeReply SefazNFeDouble::consultaCadastro(const RecordedRequest& pedido) {
    if (atrasoCadastroMs > 0) QThread::msleep(atrasoCadastroMs);
    if (!falhaCadastro.isEmpty())
        return FakeReply::bytes(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault><soap:Code>"
                           "<soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt-BR\">%1"
                           "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>")
                .arg(falhaCadastro.toHtmlEscaped())
                .toUtf8(),
            "application/soap+xml; charset=utf-8", 500);
    const QString consulta = elementoInteiro(QString::fromUtf8(pedido.body), QStringLiteral("ConsCad"));
    const QStringList erros = errosEsquema(consulta, QStringLiteral("nfe-4.00/consCad_v2.00.xsd"));
    const QString uf = entre(consulta, QStringLiteral("UF"));
    const QString cnpj = entre(consulta, QStringLiteral("CNPJ"));
    // The registered address of every registration: the plant's city.
    static const QHash<QString, QString> codigos{{QStringLiteral("MS"), QStringLiteral("50")},
                                                 {QStringLiteral("MT"), QStringLiteral("51")},
                                                 {QStringLiteral("PR"), QStringLiteral("41")},
                                                 {QStringLiteral("SP"), QStringLiteral("35")}};
    QString cStat, motivo, cadastros;
    {
        QMutexLocker trava(&trava_);
        consultasCadastro_ << consulta;
        const QList<TInscricao> registros = inscricoes_.value(cnpj);
        if (!erros.isEmpty()) {
            errosEsquema_ << erros;
            cStat = QStringLiteral("215");
            motivo = QStringLiteral("Rejeicao: Falha no schema XML");
        } else if (registros.isEmpty()) {
            cStat = QStringLiteral("259");
            motivo = QStringLiteral("Rejeicao: CNPJ da consulta nao cadastrado como contribuinte na UF");
        } else {
            cStat = registros.size() == 1 ? QStringLiteral("111") : QStringLiteral("112");
            motivo = registros.size() == 1 ? QStringLiteral("Consulta cadastro com uma ocorrencia")
                                           : QStringLiteral("Consulta cadastro com mais de uma ocorrencia");
            for (const TInscricao& r : registros)
                cadastros += QStringLiteral(
                                 "<infCad><IE>%1</IE><CNPJ>%2</CNPJ><UF>%3</UF><cSit>%4</cSit><indCredNFe>1</indCredNFe>"
                                 "<indCredCTe>4</indCredCTe><xNome>%5</xNome>"
                                 "<xRegApur>NORMAL - REGIME PERIODICO DE APURACAO</xRegApur><CNAE>4722901</CNAE>"
                                 "<ender><xLgr>RUA 14 DE JULHO</xLgr><nro>2210</nro><xBairro>CENTRO</xBairro>"
                                 "<cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><CEP>79002333</CEP></ender></infCad>")
                                 .arg(r.ie, cnpj, uf, r.cSit, r.nome.toHtmlEscaped());
        }
    }
    return responde(QStringLiteral("CadConsultaCadastro4"),
                    QStringLiteral("<retConsCad versao=\"2.00\" xmlns=\"%1\"><infCons><verAplic>DUBLE</verAplic>"
                                   "<cStat>%2</cStat><xMotivo>%3</xMotivo><UF>%4</UF><CNPJ>%5</CNPJ><dhCons>%6</dhCons>"
                                   "<cUF>%7</cUF>%8</infCons></retConsCad>")
                        .arg(kNs, cStat, motivo, codigos.contains(uf) ? uf : QStringLiteral("MT"), cnpj,
                             horario(kDhRecbto), codigos.value(uf, QStringLiteral("51")), cadastros),
                    QStringLiteral("nfe-4.00/retConsCad_v2.00.xsd"));
}

void SefazNFeDouble::respostaNota(const QString& chave, const QString& cStat, const QString& motivo) {
    QMutexLocker trava(&trava_);
    respostas_.insert(chave, {cStat, motivo});
}

int SefazNFeDouble::pedidos(const QString& caminho) const {
    int n = 0;
    for (const RecordedRequest& r : servico_.requests()) n += r.path == caminho;
    return n;
}

QStringList SefazNFeDouble::errosEsquemaRecebidos() const {
    QMutexLocker trava(&trava_);
    return errosEsquema_;
}

int SefazNFeDouble::assinaturasVerificadas() const {
    QMutexLocker trava(&trava_);
    return verificadas_;
}

QStringList SefazNFeDouble::chavesRecebidas() const {
    QMutexLocker trava(&trava_);
    return chaves_;
}

SefazNFeDouble::TResposta SefazNFeDouble::respostaDe(const QString& chave) const {
    return respostas_.value(chave, {QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e")});
}

namespace {

// A protocol's digest of the document it names; none for a note never received here.
QString digVal(const QString& digest) {
    return digest.isEmpty() ? QString() : QStringLiteral("<digVal>%1</digVal>").arg(digest);
}

} // namespace

FakeReply SefazNFeDouble::autorizacao(const RecordedRequest& pedido) {
    const QString corpo = QString::fromUtf8(pedido.body);
    const QString lote = elementoInteiro(corpo, QStringLiteral("enviNFe"));
    const QRegularExpression id(QStringLiteral("Id=\"NFe([0-9]{44})\""));
    const QString cUF = codigoUF(id.match(lote).captured(1));
    const auto retorno = [&](const QString& cStat, const QString& motivo, const QString& infRec) {
        return responde(
            QStringLiteral("NFeAutorizacao4"),
            QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>"
                           "<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>%4</cUF><dhRecbto>%5</dhRecbto>%6</retEnviNFe>")
                .arg(kNs, cStat, motivo, cUF, horario(kDhRecbto), infRec),
            QStringLiteral("nfe-4.00/retEnviNFe_v4.00.xsd"));
    };
    if (lote.isEmpty())
        return retorno(QStringLiteral("215"), QStringLiteral("Rejeicao: Falha no schema XML"), QString());
    // The authority checks the batch against its published schema before anything else.
    const QStringList errosLote = errosEsquema(lote, QStringLiteral("nfe-4.00/enviNFe_v4.00.xsd"));
    QString erro;
    QMutexLocker trava(&trava_);
    if (!errosLote.isEmpty()) {
        errosEsquema_ << errosLote;
        trava.unlock();
        return retorno(QStringLiteral("225"), QStringLiteral("Rejeicao: Falha no Schema XML do lote de NFe"),
                       QString());
    }
    if (verifica_) {
        const int notas = verifica_(lote, &erro);
        if (notas < 0) {
            trava.unlock();
            return retorno(QStringLiteral("297"), QStringLiteral("Rejeicao: Assinatura difere do calculado"),
                           QString());
        }
        verificadas_ += notas;
    }
    TLote registro;
    for (auto it = id.globalMatch(lote); it.hasNext();) registro.chaves << it.next().captured(1);
    const QRegularExpression nfe(QStringLiteral("<NFe[\\s>].*?</NFe>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = nfe.globalMatch(lote); it.hasNext();) registro.notas << it.next().captured(0);
    chaves_ << registro.chaves;
    const QString nRec = QString::number(proximoRecibo_++);
    lotes_.insert(nRec, registro);
    trava.unlock();
    return retorno(QStringLiteral("103"), QStringLiteral("Lote recebido com sucesso"),
                   QStringLiteral("<infRec><nRec>%1</nRec><tMed>1</tMed></infRec>").arg(nRec));
}

FakeReply SefazNFeDouble::recibo(const RecordedRequest& pedido) {
    const QString nRec = entre(QString::fromUtf8(pedido.body), QStringLiteral("nRec"));
    QString cUF = QStringLiteral("51");
    const auto retorno = [&](const QString& cStat, const QString& motivo, const QString& prots) {
        // A receipt number the schema would not take is answered as a receipt of zeros.
        const QString recibo = QRegularExpression(QStringLiteral("^[0-9]{15}$")).match(nRec).hasMatch()
                                   ? nRec
                                   : QStringLiteral("000000000000000");
        return responde(
            QStringLiteral("NFeRetAutorizacao4"),
            QStringLiteral("<retConsReciNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>"
                           "<nRec>%2</nRec><cStat>%3</cStat><xMotivo>%4</xMotivo><cUF>%5</cUF>"
                           "<dhRecbto>%6</dhRecbto>%7</retConsReciNFe>")
                .arg(kNs, recibo, cStat, motivo, cUF, horario(kDhRecbto), prots),
            QStringLiteral("nfe-4.00/retConsReciNFe_v4.00.xsd"));
    };
    QMutexLocker trava(&trava_);
    if (!lotes_.contains(nRec)) {
        trava.unlock();
        return retorno(QStringLiteral("106"), QStringLiteral("Lote nao localizado"), QString());
    }
    TLote& lote = lotes_[nRec];
    if (!lote.chaves.isEmpty()) cUF = codigoUF(lote.chaves.first());
    if (lote.consultas++ < processamentosAntes) {
        trava.unlock();
        return retorno(QStringLiteral("105"), QStringLiteral("Lote em processamento"), QString());
    }
    QString prots;
    int sequencia = 1;
    for (qsizetype i = 0; i < lote.chaves.size(); ++i) {
        const QString& chave = lote.chaves.at(i);
        const TResposta r = respostaDe(chave);
        // The digest of the note as received, which its protocol names.
        const QString digest = entre(lote.notas.value(i), QStringLiteral("DigestValue"));
        // Authorised and denied notes get a protocol: a denied number is spent.
        const bool comProtocolo = QStringList{QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("150"),
                                              QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("303")}
                                      .contains(r.cStat);
        // Protocols are the environment's digit, the state, the year and a sequence of ten.
        const QString protocolo = comProtocolo
                                      ? QStringLiteral("1") + codigoUF(chave) + QStringLiteral("26") + nRec.right(6) +
                                            QStringLiteral("%1").arg(sequencia++, 4, 10, QChar(u'0'))
                                      : QString();
        if (comProtocolo) {
            autorizadas_.insert(chave, protocolo);
            digests_.insert(chave, digest);
        }
        prots += QStringLiteral(
                     "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><chNFe>%1</chNFe>"
                     "<dhRecbto>%2</dhRecbto>%3%4<cStat>%5</cStat><xMotivo>%6</xMotivo>"
                     "</infProt></protNFe>")
                     .arg(chave, horario(kDhRecbto),
                          protocolo.isEmpty() ? QString() : QStringLiteral("<nProt>%1</nProt>").arg(protocolo),
                          digVal(digest), r.cStat, r.motivo);
    }
    trava.unlock();
    return retorno(QStringLiteral("104"), QStringLiteral("Lote processado"), prots);
}

FakeReply SefazNFeDouble::situacao(const RecordedRequest& pedido) {
    const QString chave = entre(QString::fromUtf8(pedido.body), QStringLiteral("chNFe"));
    const QString cUF = codigoUF(chave);
    QMutexLocker trava(&trava_);
    consultasSituacao_ << chave;
    QString corpo;
    if (canceladas_.contains(chave)) {
        corpo = QStringLiteral(
                    "<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>%5</cUF>"
                    "<dhRecbto>%1</dhRecbto><chNFe>%2</chNFe>"
                    "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><chNFe>%2</chNFe>"
                    "<dhRecbto>%1</dhRecbto><nProt>%3</nProt>%6<cStat>100</cStat>"
                    "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                    "<procEventoNFe versao=\"1.00\">%4</procEventoNFe>")
                    .arg(horario(kDhRecbto), chave, autorizadas_.value(chave), canceladas_.value(chave), cUF,
                         digVal(digests_.value(chave)));
    } else if (autorizadas_.contains(chave)) {
        const TResposta r = respostaDe(chave);
        corpo = QStringLiteral(
                    "<cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>%6</cUF><dhRecbto>%3</dhRecbto><chNFe>%4</chNFe>"
                    "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><chNFe>%4</chNFe>"
                    "<dhRecbto>%3</dhRecbto><nProt>%5</nProt>%7<cStat>%1</cStat>"
                    "<xMotivo>%2</xMotivo></infProt></protNFe>")
                    .arg(r.cStat, r.motivo, horario(kDhRecbto), chave, autorizadas_.value(chave), cUF,
                         digVal(digests_.value(chave)));
    } else {
        corpo = QStringLiteral(
                    "<cStat>217</cStat><xMotivo>Rejeicao: NF-e nao consta na base de dados da SEFAZ</xMotivo>"
                    "<cUF>%3</cUF><dhRecbto>%1</dhRecbto><chNFe>%2</chNFe>")
                    .arg(horario(kDhRecbto), chave, cUF);
    }
    trava.unlock();
    return responde(
        QStringLiteral("NFeConsultaProtocolo4"),
        QStringLiteral(
            "<retConsSitNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>%2</retConsSitNFe>")
            .arg(kNs, corpo),
        QStringLiteral("nfe-4.00/retConsSitNFe_v4.00.xsd"));
}

} // namespace zelta::netdoubles

// --- CT-e 4.00 and MDF-e 3.00 ------------------------------------------------------------------

namespace zelta::netdoubles {

namespace {

// What differs between the two kinds' services.
struct TTipoTransporte {
    QString sigla; // "CT-e", "MDF-e"
    QString raiz;  // "CTe", "MDFe"
    QString ns, versao, pasta, chave, inf;
    QString wsdlRecepcao, wsdlConsulta, wsdlEvento;
    QString resultadoRecepcao, resultadoConsulta, resultadoEvento;
};

const TTipoTransporte& tipoTransporte(bool cte) {
    static const TTipoTransporte c{QStringLiteral("CT-e"),
                                   QStringLiteral("CTe"),
                                   QStringLiteral("http://www.portalfiscal.inf.br/cte"),
                                   QStringLiteral("4.00"),
                                   QStringLiteral("cte-4.00"),
                                   QStringLiteral("chCTe"),
                                   QStringLiteral("infCte"),
                                   QStringLiteral("CTeRecepcaoSincV4"),
                                   QStringLiteral("CTeConsultaV4"),
                                   QStringLiteral("CTeRecepcaoEventoV4"),
                                   QStringLiteral("cteResultMsg"),
                                   QStringLiteral("cteResultMsg"),
                                   QStringLiteral("cteResultMsg")};
    static const TTipoTransporte m{QStringLiteral("MDF-e"),
                                   QStringLiteral("MDFe"),
                                   QStringLiteral("http://www.portalfiscal.inf.br/mdfe"),
                                   QStringLiteral("3.00"),
                                   QStringLiteral("mdfe-3.00"),
                                   QStringLiteral("chMDFe"),
                                   QStringLiteral("infMDFe"),
                                   QStringLiteral("MDFeRecepcaoSinc"),
                                   QStringLiteral("MDFeConsulta"),
                                   QStringLiteral("MDFeRecepcaoEvento"),
                                   QStringLiteral("mdfeRecepcaoResult"),
                                   QStringLiteral("mdfeConsultaMDFResult"),
                                   QStringLiteral("mdfeRecepcaoEventoResult")};
    return cte ? c : m;
}

bool digitoChaveConfere(const QString& chave) {
    if (!QRegularExpression(QStringLiteral("^[0-9]{44}$")).match(chave).hasMatch()) return false;
    int soma = 0, peso = 2;
    for (qsizetype i = 42; i >= 0; --i) {
        soma += chave.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return (resto < 2 ? 0 : 11 - resto) == chave.back().digitValue();
}

// The data element's text of a SOAP 1.2 request, or empty.
QString dadosDoPedido(const QString& corpo, const QString& elemento) { return entre(corpo, elemento).trimmed(); }

} // namespace

void SefazNFeDouble::autorizaTransporte(const QString& chave, const QString& protocolo, const QString& digest) {
    QMutexLocker trava(&trava_);
    TTransporte registro;
    registro.protocolo = protocolo;
    registro.digest = digest;
    registro.dhRecbto = horario(kDhRecbto);
    transportes_.insert(chave, registro);
}

QStringList SefazNFeDouble::documentosTransporte() const {
    QMutexLocker trava(&trava_);
    return documentosTransporte_;
}

QStringList SefazNFeDouble::eventosTransporte() const {
    QMutexLocker trava(&trava_);
    return eventosTransporte_;
}

SefazNFeDouble::TRecepcao SefazNFeDouble::recebeTransporte(const QString& documento, const QString& ufServico,
                                                           bool cte) {
    const TTipoTransporte& t = tipoTransporte(cte);
    const QRegularExpression id(QStringLiteral("<%1[^>]*\\sId=\"%2([0-9]{44})\"").arg(t.inf, t.raiz));
    TRecepcao r;
    r.chave = id.match(documento).captured(1);
    r.cUF = ufServico.isEmpty() ? codigoUF(r.chave) : ufServico;
    const QStringList erros =
        documento.isEmpty()
            ? QStringList{QStringLiteral("o pedido não traz um %1 em gzip e base64").arg(t.sigla)}
            : errosEsquema(documento, QStringLiteral("%1/%2_v%3.xsd").arg(t.pasta, t.raiz.toLower(), t.versao));
    QString erro, cStat, motivo;
    QMutexLocker trava(&trava_);
    if (!erros.isEmpty()) {
        errosEsquema_ << erros;
        cStat = QStringLiteral("215");
        motivo = QStringLiteral("Rejeicao: Falha no schema XML");
    } else if (!digitoChaveConfere(r.chave)) {
        cStat = QStringLiteral("253");
        motivo = QStringLiteral("Rejeicao: Digito Verificador da chave de acesso composta invalida");
    } else if (const Verificador& verifica = cte ? verificaCTe : verificaMDFe;
               verifica && verifica(documento, &erro) < 1) {
        cStat = QStringLiteral("297");
        motivo = QStringLiteral("Rejeicao: Assinatura difere do calculado");
    } else if (transportes_.contains(r.chave)) {
        cStat = QStringLiteral("204");
        motivo = QStringLiteral("Rejeicao: Duplicidade de %1 [nProt:%2][dhAut:%3]")
                     .arg(t.sigla, transportes_.value(r.chave).protocolo, transportes_.value(r.chave).dhRecbto);
    } else {
        if (cte ? bool(verificaCTe) : bool(verificaMDFe)) ++verificadas_;
        TTransporte novo;
        novo.protocolo = QStringLiteral("1%1%2%3")
                             .arg(r.cUF, cte ? QStringLiteral("260") : QStringLiteral("261"))
                             .arg(++protocolosTransporte_, 9, 10, QChar(u'0'));
        novo.digest = entre(documento, QStringLiteral("DigestValue"));
        novo.dhRecbto = horario(kDhRecbto);
        transportes_.insert(r.chave, novo);
        documentosTransporte_ << r.chave;
        cStat = QStringLiteral("100");
        motivo = QStringLiteral("Autorizado o uso do %1").arg(t.sigla);
    }
    r.cStat = cStat;
    r.motivo = motivo;
    if (!r.chave.isEmpty() && (cStat == u"100" || cStat == u"204")) {
        const TTransporte& registro = transportes_.value(r.chave);
        r.protocolo =
            QStringLiteral(
                "<prot%1 versao=\"%2\"><infProt><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><%3>%4</%3>"
                "<dhRecbto>%5</dhRecbto>%6<digVal>%7</digVal><cStat>%8</cStat><xMotivo>%9</xMotivo>"
                "</infProt></prot%1>")
                .arg(t.raiz, t.versao, t.chave, r.chave, horario(kDhRecbto),
                     cStat == u"100" ? QStringLiteral("<nProt>%1</nProt>").arg(registro.protocolo) : QString(),
                     registro.digest, cStat, motivo);
    }
    return r;
}

FakeReply SefazNFeDouble::recepcaoTransporte(const RecordedRequest& pedido, const QString& ufServico, bool cte) {
    const TTipoTransporte& t = tipoTransporte(cte);
    const QString dados = dadosDoPedido(QString::fromUtf8(pedido.body),
                                        cte ? QStringLiteral("cteDadosMsg") : QStringLiteral("mdfeDadosMsg"));
    const TRecepcao r =
        recebeTransporte(QString::fromUtf8(descompactaGzip(QByteArray::fromBase64(dados.toLatin1()))), ufServico, cte);
    return responde(t.wsdlRecepcao,
                    QStringLiteral("<ret%1 versao=\"%2\" xmlns=\"%3\"><tpAmb>2</tpAmb><cUF>%4</cUF>"
                                   "<verAplic>DUBLE</verAplic><cStat>%5</cStat><xMotivo>%6</xMotivo>%7</ret%1>")
                        .arg(t.raiz, t.versao, t.ns, r.cUF, r.cStat, r.motivo, r.protocolo),
                    QStringLiteral("%1/ret%2_v%3.xsd").arg(t.pasta, t.raiz, t.versao), t.resultadoRecepcao,
                    t.ns + QStringLiteral("/wsdl/") + t.wsdlRecepcao);
}

FakeReply SefazNFeDouble::recepcaoLoteMDFe(const RecordedRequest& pedido, const QString& cUF) {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
    const QString lote = elementoInteiro(QString::fromUtf8(pedido.body), QStringLiteral("enviMDFe"));
    const QStringList erros = errosEsquema(lote, QStringLiteral("mdfe-3.00/enviMDFe_v3.00.xsd"));
    QString cStat = QStringLiteral("103"), motivo = QStringLiteral("Arquivo recebido com sucesso"), recibo;
    if (!erros.isEmpty()) {
        QMutexLocker trava(&trava_);
        errosEsquema_ << erros;
        cStat = QStringLiteral("215");
        motivo = QStringLiteral("Rejeicao: Falha no schema XML");
    } else {
        // The batch's manifest is taken as the synchronous reception takes
        // it; its answer waits for the receipt's query.
        const TRecepcao r = recebeTransporte(elementoInteiro(lote, QStringLiteral("MDFe")), cUF, false);
        QMutexLocker trava(&trava_);
        const QString nRec = QStringLiteral("%1").arg(proximoRecibo_++, 15, 10, QChar(u'0'));
        recibosMDFe_.insert(nRec, r);
        recibo = QStringLiteral("<infRec><nRec>%1</nRec><dhRecbto>%2</dhRecbto><tMed>1</tMed></infRec>")
                     .arg(nRec, horario(kDhRecbto));
    }
    return responde(QStringLiteral("MDFeRecepcao"),
                    QStringLiteral("<retEnviMDFe versao=\"3.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><cUF>%2</cUF>"
                                   "<verAplic>DUBLE</verAplic><cStat>%3</cStat><xMotivo>%4</xMotivo>%5</retEnviMDFe>")
                        .arg(ns, cUF, cStat, motivo, recibo),
                    QStringLiteral("mdfe-3.00/retEnviMDFe_v3.00.xsd"), QStringLiteral("mdfeRecepcaoLoteResult"),
                    ns + QStringLiteral("/wsdl/MDFeRecepcao"));
}

FakeReply SefazNFeDouble::retornoLoteMDFe(const RecordedRequest& pedido, const QString& cUF) {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
    const QString consulta = elementoInteiro(QString::fromUtf8(pedido.body), QStringLiteral("consReciMDFe"));
    const QStringList erros = errosEsquema(consulta, QStringLiteral("mdfe-3.00/consReciMDFe_v3.00.xsd"));
    const QString nRec = entre(consulta, QStringLiteral("nRec"));
    QString cStat, motivo, protocolo;
    {
        QMutexLocker trava(&trava_);
        if (!erros.isEmpty()) {
            errosEsquema_ << erros;
            cStat = QStringLiteral("215");
            motivo = QStringLiteral("Rejeicao: Falha no schema XML");
        } else if (!recibosMDFe_.contains(nRec)) {
            cStat = QStringLiteral("106");
            motivo = QStringLiteral("Lote nao localizado");
        } else {
            cStat = QStringLiteral("104");
            motivo = QStringLiteral("Arquivo processado");
            const TRecepcao& r = recibosMDFe_.value(nRec);
            // A manifest refused before any protocol still gets its answer.
            protocolo =
                !r.protocolo.isEmpty()
                    ? r.protocolo
                    : QStringLiteral(
                          "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>DUBLE"
                          "</verAplic><chMDFe>%1</chMDFe><dhRecbto>%2</dhRecbto><cStat>%3</cStat>"
                          "<xMotivo>%4</xMotivo></infProt></protMDFe>")
                          .arg(r.chave.isEmpty() ? QString(44, u'0') : r.chave, horario(kDhRecbto), r.cStat, r.motivo);
        }
    }
    const QString recibo =
        QRegularExpression(QStringLiteral("^[0-9]{15}$")).match(nRec).hasMatch() ? nRec : QString(15, u'0');
    return responde(QStringLiteral("MDFeRetRecepcao"),
                    QStringLiteral("<retConsReciMDFe versao=\"3.00\" xmlns=\"%1\"><tpAmb>2</tpAmb>"
                                   "<verAplic>DUBLE</verAplic><nRec>%2</nRec><cStat>%3</cStat><xMotivo>%4</xMotivo>"
                                   "<cUF>%5</cUF>%6</retConsReciMDFe>")
                        .arg(ns, recibo, cStat, motivo, cUF, protocolo),
                    QStringLiteral("mdfe-3.00/retConsReciMDFe_v3.00.xsd"), QStringLiteral("mdfeRetRecepcaoResult"),
                    ns + QStringLiteral("/wsdl/MDFeRetRecepcao"));
}

FakeReply SefazNFeDouble::situacaoTransporte(const RecordedRequest& pedido, const QString& ufServico, bool cte) {
    const TTipoTransporte& t = tipoTransporte(cte);
    const QString consulta = elementoInteiro(QString::fromUtf8(pedido.body), QStringLiteral("consSit%1").arg(t.raiz));
    const QStringList erros =
        errosEsquema(consulta, QStringLiteral("%1/consSit%2_v%3.xsd").arg(t.pasta, t.raiz, t.versao));
    const QString chave = entre(consulta, t.chave);
    const QString cUF = ufServico.isEmpty() ? codigoUF(chave) : ufServico;
    QString cStat, motivo, corpo;
    QMutexLocker trava(&trava_);
    consultasSituacao_ << chave;
    if (!erros.isEmpty()) {
        errosEsquema_ << erros;
        cStat = QStringLiteral("215");
        motivo = QStringLiteral("Rejeicao: Falha no schema XML");
    } else if (!transportes_.contains(chave)) {
        cStat = QStringLiteral("217");
        motivo = QStringLiteral("Rejeicao: %1 nao consta na base de dados da SEFAZ").arg(t.sigla);
    } else {
        const TTransporte& r = transportes_.value(chave);
        cStat = r.cancelado ? QStringLiteral("101") : r.encerrado ? QStringLiteral("132") : QStringLiteral("100");
        motivo = r.cancelado   ? QStringLiteral("Cancelamento de %1 homologado").arg(t.sigla)
                 : r.encerrado ? QStringLiteral("Encerramento de %1 homologado").arg(t.sigla)
                               : QStringLiteral("Autorizado o uso do %1").arg(t.sigla);
        corpo = QStringLiteral(
                    "<prot%1 versao=\"%2\"><infProt><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic><%3>%4</%3>"
                    "<dhRecbto>%5</dhRecbto><nProt>%6</nProt><digVal>%7</digVal><cStat>100</cStat>"
                    "<xMotivo>Autorizado o uso do %8</xMotivo></infProt></prot%1>")
                    .arg(t.raiz, t.versao, t.chave, chave, r.dhRecbto, r.protocolo, r.digest, t.sigla);
        for (const QString& evento : r.eventos)
            corpo += QStringLiteral("<procEvento%1 versao=\"%2\">%3</procEvento%1>").arg(t.raiz, t.versao, evento);
    }
    trava.unlock();
    return responde(t.wsdlConsulta,
                    QStringLiteral("<retConsSit%1 versao=\"%2\" xmlns=\"%3\"><tpAmb>2</tpAmb><verAplic>DUBLE</verAplic>"
                                   "<cStat>%4</cStat><xMotivo>%5</xMotivo><cUF>%6</cUF>%7</retConsSit%1>")
                        .arg(t.raiz, t.versao, t.ns, cStat, motivo, cUF, corpo),
                    QStringLiteral("%1/retConsSit%2_v%3.xsd").arg(t.pasta, t.raiz, t.versao), t.resultadoConsulta,
                    t.ns + QStringLiteral("/wsdl/") + t.wsdlConsulta);
}

FakeReply SefazNFeDouble::eventoTransporte(const RecordedRequest& pedido, const QString& ufServico, bool cte) {
    if (atrasoEventoMs > 0) QThread::msleep(atrasoEventoMs);
    const TTipoTransporte& t = tipoTransporte(cte);
    const QString evento = elementoInteiro(QString::fromUtf8(pedido.body), QStringLiteral("evento%1").arg(t.raiz));
    const QString inf = entre(evento, QStringLiteral("infEvento"));
    const QString chave = entre(inf, t.chave);
    const QString cUF = ufServico.isEmpty() ? codigoUF(chave) : ufServico;
    const QString tipo = entre(inf, QStringLiteral("tpEvento"));
    const QString sequencia = entre(inf, QStringLiteral("nSeqEvento"));
    // The detail of each event the state takes, against its own schema.
    static const QHash<QString, QString> detalhesCTe{{QStringLiteral("110111"), QStringLiteral("evCancCTe")}};
    static const QHash<QString, QString> detalhesMDFe{{QStringLiteral("110111"), QStringLiteral("evCancMDFe")},
                                                      {QStringLiteral("110112"), QStringLiteral("evEncMDFe")},
                                                      {QStringLiteral("110114"), QStringLiteral("evIncCondutorMDFe")}};
    static const QHash<QString, QString> nomes{{QStringLiteral("110111"), QStringLiteral("Cancelamento")},
                                               {QStringLiteral("110112"), QStringLiteral("Encerramento")},
                                               {QStringLiteral("110114"), QStringLiteral("Inclusao Condutor")}};
    const QHash<QString, QString>& detalhes = cte ? detalhesCTe : detalhesMDFe;
    QStringList erros = errosEsquema(evento, QStringLiteral("%1/evento%2_v%3.xsd").arg(t.pasta, t.raiz, t.versao));
    if (!detalhes.contains(tipo)) {
        erros << QStringLiteral("evento %1 não recebido por este serviço").arg(tipo);
    } else if (erros.isEmpty()) {
        QString detalhe = elementoInteiro(evento, detalhes.value(tipo));
        if (!detalhe.contains(QLatin1String("xmlns=")))
            detalhe.replace(u'<' + detalhes.value(tipo),
                            QStringLiteral("<%1 xmlns=\"%2\"").arg(detalhes.value(tipo), t.ns));
        erros << errosEsquema(detalhe, QStringLiteral("%1/%2_v%3.xsd").arg(t.pasta, detalhes.value(tipo), t.versao));
    }
    QString cStat, motivo, erro;
    QMutexLocker trava(&trava_);
    lotesEvento_ << evento;
    const auto sigla = [&](const char* texto) { return QString::fromUtf8(texto).arg(t.sigla); };
    if (!erros.isEmpty()) {
        errosEsquema_ << erros;
        cStat = QStringLiteral("215");
        motivo = QStringLiteral("Rejeicao: Falha no schema XML");
    } else if (verificaEvento && verificaEvento(evento, &erro) < 1) {
        cStat = QStringLiteral("297");
        motivo = QStringLiteral("Rejeicao: Assinatura difere do calculado");
    } else if (!transportes_.contains(chave)) {
        cStat = QStringLiteral("217");
        motivo = sigla("Rejeicao: %1 nao consta na base de dados da SEFAZ");
    } else if (transportes_.value(chave).cancelado) {
        cStat = QStringLiteral("218");
        motivo = sigla("Rejeicao: %1 ja esta cancelado na base de dados da SEFAZ");
    } else if (transportes_.value(chave).registrados.contains(tipo + u':' + sequencia)) {
        cStat = QStringLiteral("631");
        motivo = QStringLiteral("Rejeicao: Duplicidade de evento");
    } else if (tipo == u"110111" && transportes_.value(chave).protocolo != entre(inf, QStringLiteral("nProt"))) {
        cStat = QStringLiteral("222");
        motivo = QStringLiteral("Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado");
    } else if (transportes_.value(chave).encerrado && tipo != u"110114") {
        cStat = QStringLiteral("609");
        motivo = sigla("Rejeicao: %1 ja esta encerrado na base de dados da SEFAZ");
    } else {
        cStat = QStringLiteral("135");
        motivo = sigla("Evento registrado e vinculado a %1");
        if (verificaEvento) ++verificadas_;
    }
    const bool registrado = cStat == u"135";
    const QString protocolo = registrado ? QStringLiteral("1%1%2%3")
                                               .arg(cUF, cte ? QStringLiteral("262") : QStringLiteral("263"))
                                               .arg(++protocolosTransporte_, 9, 10, QChar(u'0'))
                                         : QString();
    const QString fim =
        registrado ? QStringLiteral(
                         "<%1>%2</%1><tpEvento>%3</tpEvento><xEvento>%4</xEvento>"
                         "<nSeqEvento>%5</nSeqEvento><dhRegEvento>%6</dhRegEvento>"
                         "<nProt>%7</nProt>")
                         .arg(t.chave, chave, tipo, nomes.value(tipo), sequencia, horario(kDhRegEvento), protocolo)
                   : QString();
    const QString retorno = QStringLiteral(
                                "<retEvento%1 versao=\"%2\" xmlns=\"%3\"><infEvento><tpAmb>2</tpAmb>"
                                "<verAplic>DUBLE</verAplic><cOrgao>%4</cOrgao><cStat>%5</cStat>"
                                "<xMotivo>%6</xMotivo>%7</infEvento></retEvento%1>")
                                .arg(t.raiz, t.versao, t.ns, cUF, cStat, motivo, fim);
    if (registrado) {
        TTransporte& r = transportes_[chave];
        r.registrados << tipo + u':' + sequencia;
        r.eventos << evento + retorno;
        r.cancelado = r.cancelado || tipo == u"110111";
        r.encerrado = r.encerrado || tipo == u"110112";
        eventosTransporte_ << tipo + u':' + chave + u':' + sequencia;
    }
    trava.unlock();
    return responde(t.wsdlEvento, retorno, QStringLiteral("%1/retEvento%2_v%3.xsd").arg(t.pasta, t.raiz, t.versao),
                    t.resultadoEvento, t.ns + QStringLiteral("/wsdl/") + t.wsdlEvento);
}

} // namespace zelta::netdoubles
