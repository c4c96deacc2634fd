#include "tests/netdoubles/FakeApisulSMP.h"

#include "tests/netdoubles/SoapDoubles.h"

#include <QThread>
#include <utility>

namespace zelta::netdoubles {

namespace {

const QString kServico = QStringLiteral("http://tempuri.org/");
QString contrato(const char* modelo) {
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + QString::fromLatin1(modelo);
}
const QString kRetorno = contrato("ApisulLog.Integracao.Modelo.Retorno");
const QString kRetornoBase = contrato("ApisulLog.Modelo.Retorno");
const QString kModelo = contrato("ApisulLog.Integracao.Modelo");
const QString kChamada = contrato("ApisulLog.Integracao.Modelo.Chamada");

QString escapa(QString t) {
    return t.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

// A list of RetornoMensagem as the service writes it: nil when empty.
QString lista(const char* nome, const QList<FakeApisulSMP::Mensagem>& ms) {
    if (ms.isEmpty()) return QStringLiteral("<%1 xmlns=\"%2\" i:nil=\"true\"/>").arg(QString::fromLatin1(nome), kRetornoBase);
    QString s = QStringLiteral("<%1 xmlns=\"%2\">").arg(QString::fromLatin1(nome), kRetornoBase);
    for (const auto& m : ms)
        s += QStringLiteral("<RetornoMensagem><Codigo>%1</Codigo><Mensagem>%2</Mensagem></RetornoMensagem>")
                 .arg(m.codigo)
                 .arg(escapa(m.texto));
    return s + QStringLiteral("</%1>").arg(QString::fromLatin1(nome));
}

// The reply of an operation: the base's members first, in their own namespace.
FakeReply resposta(const QString& op, bool ok, const QList<FakeApisulSMP::Mensagem>& erros, const QString& resto) {
    return soapReply(QStringLiteral("<%1Response xmlns=\"%2\"><%1Result xmlns:a=\"%3\" "
                                    "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">%4"
                                    "<TransacaoOk xmlns=\"%5\">%6</TransacaoOk>%7</%1Result></%1Response>")
                         .arg(op, kServico, kRetorno, lista("MensagensErro", ok ? QList<FakeApisulSMP::Mensagem>{} : erros),
                              kRetornoBase, ok ? QStringLiteral("true") : QStringLiteral("false"), resto));
}

} // namespace

FakeApisulSMP::FakeApisulSMP(FakeService& service) : service_(service) {
    service_.on(QStringLiteral("POST"), QString::fromLatin1(kCaminho), [this](const RecordedRequest& r) { return responde(r); });
}

FakeReply FakeApisulSMP::responde(const RecordedRequest& r) {
    const SoapCall call = readSoapCall(r);
    const QString op = call.operation.localName();
    operacoes << op;
    if (aoReceber) std::exchange(aoReceber, nullptr)(op);
    auto confere = [this, &op](bool ok, const QString& problema) {
        if (!ok) problemas << op + QStringLiteral(": ") + problema;
    };
    const QString acao = QString::fromUtf8(r.header("SOAPAction"));
    confere(acao == u'"' + kServico + QStringLiteral("ISMP/") + op + u'"', QStringLiteral("SOAPAction ") + acao);
    confere(call.operation.namespaceURI() == kServico, QStringLiteral("invólucro em ") + call.operation.namespaceURI());
    const QDomElement tok = call.operation.firstChildElement();
    confere(tok.localName() == u"token" && tok.namespaceURI() == kServico, QStringLiteral("token ausente ou fora do lugar"));
    bool numero = false;
    token = tok.text().toInt(&numero);
    confere(numero, QStringLiteral("token não numérico"));
    const QDomElement param = tok.nextSiblingElement();
    const QString esperado = op == u"InsereSMP" ? QStringLiteral("smp")
                                                : op.left(1).toLower() + op.mid(1) + QStringLiteral("ModeloIntegracao");
    confere(param.localName() == esperado, QStringLiteral("parâmetro ") + param.localName());
    const QString nsParam = op == u"InsereSMP" ? kModelo : kChamada;
    confere(param.namespaceURI() == nsParam, QStringLiteral("parâmetro em ") + param.namespaceURI());
    for (QDomElement e = param.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        confere(e.namespaceURI() == nsParam, e.localName() + QStringLiteral(" em ") + e.namespaceURI());
    confere(param.nextSiblingElement().isNull(), QStringLiteral("elementos além do parâmetro"));

    if (op == falhaEm)
        return soapFault(QStringLiteral("s:Client"), QStringLiteral("Token inválido ou expirado para o embarcador"));
    if (op == u"InsereSMP" && insereOk) {
        // One SMP per control number: a request sent again gets the SMP held.
        const QString documento = childText(param, QStringLiteral("DocumentoControle"));
        if (!documento.isEmpty() && registradas.contains(documento))
            return resposta(op, true, {},
                            lista("MensagensAviso", {{210, QStringLiteral("SMP já cadastrada para o documento de controle")}}) +
                                lista("MensagensSucesso", sucessos) +
                                QStringLiteral("<a:AnoSMP>%1</a:AnoSMP><a:IdSMP>%2</a:IdSMP><a:NumeroSMP>%3</a:NumeroSMP>")
                                    .arg(anoSMP)
                                    .arg(idSMP)
                                    .arg(numeroSMP));
        registradas << documento;
        // Registered, and the answer comes after the client gave up (and the
        // test has moved on: the answer is made before, from what it set then).
        if (atrasoInsereMs > 0) {
            const auto feita = resposta(op, true, erros,
                                        lista("MensagensAviso", avisos) + lista("MensagensSucesso", sucessos) +
                                            QStringLiteral("<a:AnoSMP>%1</a:AnoSMP><a:IdSMP>%2</a:IdSMP>"
                                                           "<a:NumeroSMP>%3</a:NumeroSMP>")
                                                .arg(anoSMP)
                                                .arg(idSMP)
                                                .arg(numeroSMP));
            QThread::msleep(atrasoInsereMs);
            return feita;
        }
    }
    if (op == u"InsereSMP")
        return resposta(op, insereOk, erros,
                        insereOk ? lista("MensagensAviso", avisos) + lista("MensagensSucesso", sucessos) +
                                       QStringLiteral("<a:AnoSMP>%1</a:AnoSMP><a:IdSMP>%2</a:IdSMP><a:NumeroSMP>%3</a:NumeroSMP>")
                                           .arg(anoSMP)
                                           .arg(idSMP)
                                           .arg(numeroSMP)
                                 : lista("MensagensAviso", {}) + lista("MensagensSucesso", {}) +
                                       QStringLiteral("<a:AnoSMP>0</a:AnoSMP><a:IdSMP>0</a:IdSMP><a:NumeroSMP>0</a:NumeroSMP>"));
    if (op == u"BuscaSMP") {
        QString smp = QStringLiteral("<a:SMP i:nil=\"true\"/>");
        if (buscaOk && buscaComSMP)
            smp = QStringLiteral("<a:SMP xmlns:b=\"%1\"><b:AnoSMP>%2</b:AnoSMP><b:NumeroSMP>%3</b:NumeroSMP>"
                                 "<b:Status>%4</b:Status></a:SMP>")
                      .arg(kModelo)
                      .arg(anoSMP)
                      .arg(numeroSMP)
                      .arg(escapa(statusSMP));
        return resposta(op, buscaOk, erros, smp);
    }
    if (op == u"CancelaSMP")
        return resposta(op, cancelaOk, erros,
                        QStringLiteral("<a:SMPCancelada>%1</a:SMPCancelada>")
                            .arg(cancelaOk && cancelada ? QStringLiteral("true") : QStringLiteral("false")));
    return soapFault(QStringLiteral("a:ActionNotSupported"), QStringLiteral("Operação não esperada: ") + op);
}

} // namespace zelta::netdoubles
