#include "edoc/U_AverbacaoSeguro.h"

#include "edoc/U_AverbacaoSeguroATM.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"
#include "platform/net/NetError.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapRegistry.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <QDomElement>
#include <memory>

// The client of the insurer integrator: what is sent for a CT-e, the SOAP
// call and the reader of the integrator's reply.

namespace zelta {

namespace {

QString textoDe(const QDomElement& pai, const QString& caminho) {
    QDomElement e = pai;
    for (const QString& nome : caminho.split(u'/')) {
        e = e.firstChildElement(nome);
        if (e.isNull()) return {};
    }
    return e.text();
}

void leDocumento(const QDomElement& r, TXMLAverbacao& x) {
    x.NumDoc = textoDe(r, QStringLiteral("NUMDOC"));
    x.SerieDoc = textoDe(r, QStringLiteral("SERIEDOC"));
    x.FilialDoc = textoDe(r, QStringLiteral("FILIALDOC"));
    x.CNPJEmissor = textoDe(r, QStringLiteral("CNPJEMISSOR"));
}

void leProtocolo(const QDomElement& r, const QString& prefixo, TXMLAverbacao& x) {
    x.DataAverbacao = textoDe(r, prefixo + QStringLiteral("PROTOCOLO/DATA"));
    x.HoraAverbacao = textoDe(r, prefixo + QStringLiteral("PROTOCOLO/HORA"));
    x.ProtocoloAverbacao = textoDe(r, prefixo + QStringLiteral("PROTOCOLO/PROTOCOLONUMERO"));
}

QDomElement elementoResultado(const QDomElement& raiz, const QString& nome) {
    const QDomElement e = raiz.firstChildElement(nome);
    if (e.isNull())
        throw Exception(QStringLiteral("Retorno da averbação inválido: elemento %1 não encontrado.").arg(nome));
    return e;
}

// The proxy of the integrator, at the endpoint (or the WSDL location, whose
// service and port the registration names) and with the settings' time-out.
std::unique_ptr<net::soap::SoapClient> GetATMWebSvrPortType(bool usaWSDL, const QString& endereco) {
    // A program that links this unit without the library's load hooks still
    // finds the interface.
    net::soap::SoapRegistry& registro = net::soap::SoapRegistry::global();
    if (!registro.interface(QStringLiteral("ATMWebSvrPortType"))) RegistraAverbacaoSeguroATM(registro);
    auto proxy = std::make_unique<net::soap::SoapClient>(QStringLiteral("ATMWebSvrPortType"), registro);
    QString url = endereco.trimmed().isEmpty() ? EnderecoAverbacaoSeguro(usaWSDL) : endereco.trimmed();
    // The registration holds the published description: its endpoint is the
    // location without the description query.
    if (usaWSDL && url.endsWith(QLatin1String("?wsdl"), Qt::CaseInsensitive)) url.chop(5);
    proxy->setUrl(url);
    const int limite = TempoLimiteAverbacaoSeguro() * 1000;
    proxy->http().setTimeouts(std::min(limite, 15'000), limite);
    return proxy;
}

} // namespace

QString EnderecoAverbacaoSeguro(bool usaWSDL) {
    core::UserSettings configuracao;
    QString endereco;
    if (configuracao.openKey(QString::fromLatin1(kChaveAverbacaoSeguro), false))
        endereco = configuracao.readString(usaWSDL ? QStringLiteral("EnderecoWSDL") : QStringLiteral("Endereco")).trimmed();
    if (!endereco.isEmpty()) return endereco;
    return QString::fromLatin1(usaWSDL ? kWSDLPadraoAverbacao : kEnderecoPadraoAverbacao);
}

int TempoLimiteAverbacaoSeguro() {
    core::UserSettings configuracao;
    int segundos = 0;
    if (configuracao.openKey(QString::fromLatin1(kChaveAverbacaoSeguro), false) &&
        configuracao.valueExists(QStringLiteral("TempoLimite")))
        segundos = configuracao.readInteger(QStringLiteral("TempoLimite"));
    return segundos > 0 ? segundos : kTempoLimitePadraoAverbacao;
}

TEnvioAverbacao CarregarEnvioAverbacao(double idCte) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral(R"SQL(SELECT CTE.ARQUIVO_CTE, CTE.XML_CANCELAMENTO, SEG.UTILIZA_WEB_SERVICE, SEG.CODIGO_ATM,
       SEG.USUARIO_WEB_SERVICE, SEG.SENHA_WEB_SERVICE
  FROM ZELTA_FIS.CTE CTE, ZELTA_FIS.CTE_SEGURO CS, ZELTA_FIS.SEGURADORA SEG
 WHERE CS.ID_CTE = CTE.ID_CTE
   AND SEG.ID_SEGURADORA = CS.ID_SEGURADORA
   AND CTE.TIPO_CTE = 0
   AND CS.RESPONSAVEL_SEGURO = 4
   AND NVL(CS.SITUACAO_AVERBACAO, 'P') <> 'C'
   AND CTE.ID_CTE = :ID_CTE
 ORDER BY CS.ID_CTE_SEGURO)SQL"),
           {{QStringLiteral("ID_CTE"), idCte}});
    TEnvioAverbacao envio;
    if (q.isEmpty()) return envio;
    q.first();
    envio.utilizaWebService = q.fieldByName("UTILIZA_WEB_SERVICE").asInteger() == 1;
    envio.usuario = q.fieldByName("USUARIO_WEB_SERVICE").asString();
    envio.senha = q.fieldByName("SENHA_WEB_SERVICE").asString();
    envio.codAtm = q.fieldByName("CODIGO_ATM").asString();
    envio.xmlCte = q.fieldByName("ARQUIVO_CTE").asString();
    envio.xmlCteCancel = q.fieldByName("XML_CANCELAMENTO").asString();
    envio.retorno = envio.utilizaWebService ? 1 : 0;
    return envio;
}

TXMLAverbacao EnviarAverbacaoCTe(int tipo, double idCte) {
    if (tipo != 0 && tipo != 1) throw Exception(QStringLiteral("Tipo de averbação inválido: %1").arg(tipo));
    const TEnvioAverbacao envio = CarregarEnvioAverbacao(idCte);
    if (!envio.utilizaWebService) {
        TXMLAverbacao x;
        x.tipoRetorno = envio.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return x;
    }
    const auto proxy = GetATMWebSvrPortType(false, QString());
    const net::soap::SoapValue resposta =
        proxy->call(QStringLiteral("averbaCTe20"),
                    {envio.usuario, envio.senha, envio.codAtm, tipo == 0 ? envio.xmlCte : envio.xmlCteCancel});
    return LerRetornoAverbacao(resposta.toString());
}

TXMLAverbacao LerRetornoAverbacao(const QString& retorno) {
    TXMLAverbacao x;
    const QString maiusculo = retorno.toUpper();
    if (maiusculo.contains(QLatin1String("<AVERBADO>"))) x.tipoRetorno = TTipoRetorno::trAverbado;
    else if (maiusculo.contains(QLatin1String("<TESTE>"))) x.tipoRetorno = TTipoRetorno::trTeste;
    else x.tipoRetorno = TTipoRetorno::trErroAverbacao;
    x.XML = retorno;

    // The integrator's reply is outside input: the shared reader refuses DTDs, entities and deep nesting
    // before any tree is built.
    QDomDocument documento;
    try {
        documento = net::xml::parse(retorno, QStringLiteral("XML"));
    } catch (const net::XmlError& e) {
        throw Exception(QStringLiteral("Retorno da averbação inválido: ") + e.message());
    }
    const QDomElement raiz = documento.documentElement();

    if (x.tipoRetorno != TTipoRetorno::trErroAverbacao) {
        const QDomElement r = elementoResultado(
            raiz, x.tipoRetorno == TTipoRetorno::trAverbado ? QStringLiteral("AVERBADO") : QStringLiteral("TESTE"));
        leDocumento(r, x);
        leProtocolo(r, QString(), x);
        return x;
    }
    const QDomElement r = elementoResultado(raiz, QStringLiteral("ERRO"));
    leDocumento(r, x);
    x.CodigoErro = textoDe(r, QStringLiteral("ERRODETALHE/CODIGO"));
    x.ValorEnviado = textoDe(r, QStringLiteral("ERRODETALHE/VALORENVIADO"));
    x.ValorEsperado = textoDe(r, QStringLiteral("ERRODETALHE/VALORESPERADO"));
    x.Limite = textoDe(r, QStringLiteral("ERRODETALHE/LIMITE"));
    x.DescCompletaErro = textoDe(r, QStringLiteral("ERRODETALHE/DESCCOMPLETA"));
    // The integrator answers 001 for a document it had already endorsed.
    if (x.CodigoErro == QLatin1String("001")) {
        leProtocolo(r, QStringLiteral("ERRODETALHE/"), x);
        x.tipoRetorno = TTipoRetorno::trAverbado;
    }
    return x;
}

} // namespace zelta
