#include "tests/netdoubles/FakeAverbacaoSeguro.h"

#include "tests/netdoubles/SoapDoubles.h"

#include <QRegularExpression>

namespace zelta::netdoubles {

namespace {

QString escapa(const QString& texto) { return texto.toHtmlEscaped(); }

} // namespace

FakeAverbacaoSeguro::FakeAverbacaoSeguro() {
    http_.on(QStringLiteral("POST"), QStringLiteral("/20/index.soap"), [this](const RecordedRequest& r) {
        const SoapCall c = readSoapCall(r);
        const Chamada chamada{childText(c.operation, QStringLiteral("usuario")), childText(c.operation, QStringLiteral("senha")),
                              childText(c.operation, QStringLiteral("codatm")), childText(c.operation, QStringLiteral("xmlCTe"))};
        chamadas_ << chamada;
        if (resposta == Resposta::Falha) return soapFault(QStringLiteral("SOAP-ENV:Server"), QStringLiteral("Usuario ou senha invalidos"));
        static const QRegularExpression nct(QStringLiteral("<nCT>([0-9]+)</nCT>"));
        const QString numero = nct.match(chamada.xmlCTe).captured(1);
        QString doc = resposta == Resposta::Texto ? texto : documento(resposta, numero);
        // A document endorsed once is answered, when it comes again, with the
        // integrator's "already endorsed" and the protocol it holds.
        if (resposta == Resposta::Averbado && guardaAverbados) {
            if (averbados.contains(chamada.xmlCTe)) {
                doc = QStringLiteral("<RETORNO><ERRO><NUMDOC>%1</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO>"
                                     "<DESCCOMPLETA>Documento ja averbado</DESCCOMPLETA>"
                                     "<PROTOCOLO><DATA>%2</DATA><HORA>%3</HORA><PROTOCOLONUMERO>%4</PROTOCOLONUMERO></PROTOCOLO>"
                                     "</ERRODETALHE></ERRO></RETORNO>")
                          .arg(numero, data, hora, averbados.value(chamada.xmlCTe));
            } else {
                averbados.insert(chamada.xmlCTe, protocolo);
            }
        }
        return soapReply(QStringLiteral("<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\" "
                                        "soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                                        "<return xsi:type=\"xsd:string\">%1</return></ns1:averbaCTe20Response>")
                             .arg(escapa(doc)),
                         QStringLiteral("ISO-8859-1"));
    });
}

QString FakeAverbacaoSeguro::documento(Resposta r, const QString& numDoc) const {
    const QString cabeca = QStringLiteral("<NUMDOC>%1</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>1</FILIALDOC>"
                                          "<CNPJEMISSOR>11222333000181</CNPJEMISSOR>")
                               .arg(numDoc);
    const QString protocoloXml = QStringLiteral("<PROTOCOLO><DATA>%1</DATA><HORA>%2</HORA><PROTOCOLONUMERO>%3</PROTOCOLONUMERO></PROTOCOLO>")
                                     .arg(data, hora, protocolo);
    switch (r) {
    case Resposta::Averbado:
        return QStringLiteral("<RETORNO><AVERBADO>%1%2</AVERBADO></RETORNO>").arg(cabeca, protocoloXml);
    case Resposta::Teste:
        return QStringLiteral("<RETORNO><TESTE>%1%2</TESTE></RETORNO>").arg(cabeca, protocoloXml);
    default:
        return QStringLiteral("<RETORNO><ERRO>%1<ERRODETALHE><CODIGO>%2</CODIGO><VALORENVIADO>0</VALORENVIADO>"
                              "<VALORESPERADO>1</VALORESPERADO><LIMITE>0</LIMITE><DESCCOMPLETA>%3</DESCCOMPLETA>%4"
                              "</ERRODETALHE></ERRO></RETORNO>")
            .arg(cabeca, codigoErro, descricaoErro, codigoErro == QLatin1String("001") ? protocoloXml : QString());
    }
}

QList<FakeAverbacaoSeguro::Chamada> FakeAverbacaoSeguro::chamadas() const { return chamadas_; }

} // namespace zelta::netdoubles
