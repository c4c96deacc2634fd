#include "incoming/nfe/ConsultaChaveSefaz.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SoapClient.h"

namespace zelta {

namespace {

const char* const kSqlParametros =
    "SELECT /*PRG #1754*/ P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA, P.EDOC_DELIMITADOR, "
    "ZELTA.SO_NUMERO(E.CGC) CNPJ FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E "
    "WHERE P.CODIGO_EMPRESA = ZELTA.PKG_ZELTA.GET_EMPRESA AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA";

const QString kExcecaoAutenticacao = QStringLiteral("EXCEPTION,EspdAPIWebAuthenticationException,");

} // namespace

ParametrosManagerXml ParametrosManagerXml::DaEmpresaAtual() {
    db::Query q(DataBaseName());
    q.open(QString::fromLatin1(kSqlParametros));
    ParametrosManagerXml p;
    if (q.isEmpty()) return p;
    const auto valor = [&q](const char* c) { return q.fieldByName(c).isNull() ? QString() : q.fieldByName(c).asString(); };
    p.host = valor("XML_HOST");
    p.porta = valor("XML_PORTA");
    p.grupo = valor("XML_GRUPO");
    p.usuario = valor("XML_USUARIO");
    p.senha = valor("XML_SENHA");
    p.delimitador = valor("EDOC_DELIMITADOR");
    p.cnpj = valor("CNPJ");
    return p;
}

QString ParametrosManagerXml::Ausente() const {
    // Each missing one replaces the one before, as the label shows them in turn.
    QString texto;
    const std::pair<const QString*, const char*> ordem[] = {
        {&host, "Atenção! Host não configurado!"},         {&porta, "Atenção! Porta não configurada!"},
        {&grupo, "Atenção! Grupo não configurado!"},       {&usuario, "Atenção! Usuario não configurado!"},
        {&senha, "Atenção! Senha não configurada!"},       {&delimitador, "Atenção! Delimitador não configurado!"}};
    for (const auto& [valor, mensagem] : ordem)
        if (valor->isEmpty()) texto = QString::fromUtf8(mensagem);
    return texto;
}

QString ParametrosManagerXml::ServerURL() const { return QStringLiteral("http://") + host + QLatin1Char(':') + porta; }

TConsultaChaveSefaz::TConsultaChaveSefaz(ParametrosManagerXml parametros, std::unique_ptr<IKDX> ikdx, int timeoutMs)
    : p_(std::move(parametros)), ikdx_(std::move(ikdx)), http_(std::make_unique<net::HttpClient>()), timeoutMs_(timeoutMs) {
    http_->setTimeouts(std::min(timeoutMs_, 10000), timeoutMs_);
    http_->setHeader("Cookie", Cookie(), true);
    http_->setHeader("Accept", "text/html, */*");
}

TConsultaChaveSefaz::~TConsultaChaveSefaz() = default;

QByteArray TConsultaChaveSefaz::Cookie() const {
    return (QStringLiteral("ManagerAPIWeb=cnpj=") + p_.cnpj + QStringLiteral("&grupo=") + p_.grupo +
            QStringLiteral("&usuario=") + p_.usuario + QStringLiteral("&senha=") + p_.senha + QLatin1Char(';'))
        .toUtf8();
}

QList<NFeStruct> TConsultaChaveSefaz::Consulta(const QString& chave, const QString& dataInicial,
                                               const QString& dataFinal) {
    const QString filtro = CustomWhereChave(chave);
    if (!ikdx_) ikdx_ = GetIKDX();
    ikdx_->cliente().http().setTimeouts(std::min(timeoutMs_, 10000), timeoutMs_);
    return ikdx_->ConsultaNotasDestinadas(p_.grupo, p_.cnpj, dataInicial, dataFinal, 50, filtro);
}

QString TConsultaChaveSefaz::Sincroniza() {
    const net::HttpResponse r = http_->postForm(p_.ServerURL() + QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                                                {{QStringLiteral("arquivo"), QStringLiteral("Documento=dfe")}});
    return r.text();
}

TConsultaChaveSefaz::Retorno TConsultaChaveSefaz::Classifica(const QString& resposta, const QString& d) {
    if (resposta.contains(QStringLiteral("138") + d)) return Retorno::MaisDocumentos;
    if (resposta.contains(QStringLiteral("137") + d)) return Retorno::Concluido;
    if (resposta.contains(QStringLiteral("656") + d)) return Retorno::ConsumoIndevido;
    return Retorno::Erro;
}

QString TConsultaChaveSefaz::TextoErro(const QString& resposta, const QString& d) {
    QString texto = resposta;
    if (texto.contains(QLatin1String("EXCEPTION"))) {
        // Removing one can join the pieces of another.
        while (texto.contains(kExcecaoAutenticacao)) texto.remove(kExcecaoAutenticacao);
        return texto;
    }
    return d.isEmpty() ? texto : texto.replace(d, QStringLiteral("\r"));
}

} // namespace zelta
