#include "edoc/U_ManagerEdoc.h"

#include "frame/U_ZELTA.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <optional>
#include <utility>

namespace zelta {

namespace {

const QString kRaiz = QStringLiteral("/ManagerAPIWeb/");

// The settings in the order they are checked, with the message of a missing one.
struct Configuracao {
    const char* coluna;
    const char* mensagem;
};

const Configuracao kConfiguracoes[] = {
    {"EDOC_HOST", "Atenção! Host não configurado!"},
    {"EDOC_PORTA", "Atenção! Porta não configurada!"},
    {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},
    {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
    {"EDOC_SENHA", "Atenção! Senha não configurada!"},
    {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
};

// A column of the parameters row as text; nullopt when it is null or the row is missing.
std::optional<QString> valor(const db::DataSet& parametros, const QString& coluna) {
    if (parametros.isEmpty()) return std::nullopt;
    const db::Field& campo = parametros.fieldByName(coluna);
    if (campo.isNull()) return std::nullopt;
    return campo.asString();
}

QString soDigitos(QString texto) {
    static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
    return texto.remove(naoDigito);
}

// The service speaks plain HTTP; a host written with its scheme ("https://"
// for a service behind TLS) keeps it.
QString enderecoServidor(QString host, const QString& porta) {
    const bool comEsquema = host.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)
        || host.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
    if (!comEsquema) return QStringLiteral("http://") + host + u':' + porta;
    while (host.endsWith(u'/')) host.chop(1);
    return host + u':' + porta;
}

} // namespace

TConexaoManagerEdoc::TConexaoManagerEdoc() { http_.setRaiseHttpErrors(true); }

void TConexaoManagerEdoc::desconfigura() {
    serverUrl_.clear();
    delimitador_.clear();
    http_.removeHeader("Cookie");
}

QString TConexaoManagerEdoc::configuracaoAusente(const db::DataSet& parametros) {
    if (parametros.isEmpty()) return QString();
    for (const Configuracao& c : kConfiguracoes) {
        // A blank value is as unset as a null one: " " is no host to call.
        if (valor(parametros, QString::fromLatin1(c.coluna)).value_or(QString()).trimmed().isEmpty())
            return QString::fromUtf8(c.mensagem);
    }
    return QString();
}

bool TConexaoManagerEdoc::semConfiguracaoManager(const db::DataSet& parametros) {
    if (parametros.isEmpty()) return true;
    for (const Configuracao& c : kConfiguracoes) {
        // The delimiter is shared with the incoming notes' key query: alone it makes no manager.
        if (qstrcmp(c.coluna, "EDOC_DELIMITADOR") == 0) continue;
        if (!valor(parametros, QString::fromLatin1(c.coluna)).value_or(QString()).trimmed().isEmpty()) return false;
    }
    return true;
}

bool TConexaoManagerEdoc::configurarDe(const db::DataSet& parametros, const QString& cnpj) {
    if (parametros.isEmpty()) return false;
    const QString ausente = configuracaoAusente(parametros);
    if (!ausente.isEmpty()) throw Exception(ausente);
    QStringList valores;
    for (const Configuracao& c : kConfiguracoes) valores << *valor(parametros, QString::fromLatin1(c.coluna));
    const QString cnpjCookie =
        cnpj.isEmpty() ? soDigitos(valor(parametros, QStringLiteral("CNPJ")).value_or(QString())) : cnpj;
    configurar(valores[0], valores[1], valores[2], valores[3], valores[4], valores[5], cnpjCookie);
    return true;
}

bool TConexaoManagerEdoc::configurarConexaoManager(const db::DataSet& parametros, const QString& cnpj) {
    try {
        if (parametros.isEmpty()) throw Exception(QString::fromUtf8(kConfiguracoes[0].mensagem));
        return configurarDe(parametros, cnpj);
    } catch (const Exception& e) {
        desconfigura();
        ui::Dialogs::messageDlg(
            QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r") +
                TraduzMensagemErro(e.message()),
            ui::mtError, ui::mbOK);
        return false;
    }
}

void TConexaoManagerEdoc::configurar(const QString& host, const QString& porta, const QString& grupo,
                                     const QString& usuario, const QString& senha, const QString& delimitador,
                                     const QString& cnpj) {
    serverUrl_ = enderecoServidor(host, porta);
    delimitador_ = delimitador;
    const QString cookie = QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") + grupo +
        QStringLiteral("&usuario=") + usuario + QStringLiteral("&senha=") + senha + u';';
    http_.setHeader("Cookie", cookie.toUtf8(), true);
}

std::unique_ptr<db::Query> TConexaoManagerEdoc::parametrosManager(double empresa) {
    auto q = std::make_unique<db::Query>(DataBaseName(), QStringLiteral("Q_ParametrosManager"));
    q->sql() << QStringLiteral("SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO,")
             << QStringLiteral("       P.EDOC_SENHA, P.EDOC_DELIMITADOR, ZELTA.SO_NUMERO(E.CGC) CNPJ")
             << QStringLiteral("  FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E")
             << QStringLiteral(" WHERE E.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA")
             << QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    q->open();
    return q;
}

bool TConexaoManagerEdoc::configurarConexaoManager(double empresa, const QString& cnpj) {
    return configurarConexaoManager(*parametrosManager(empresa), cnpj);
}

QString TConexaoManagerEdoc::caminho(const QString& tipoDocumento, const QString& operacao) {
    return kRaiz + tipoDocumento + u'/' + operacao;
}

void TConexaoManagerEdoc::exigeConfigurada() const {
    if (!configurada())
        throw Exception(QStringLiteral("Atenção! A conexão com o Manager eDoc não está configurada."));
}

QString TConexaoManagerEdoc::texto(const net::HttpResponse& resposta) const {
    if (!resposta.charset().isEmpty()) return resposta.text();
    return core::decodeDetecting(resposta.body).text;
}

QString TConexaoManagerEdoc::get(const QString& caminho) const {
    exigeConfigurada();
    return texto(http_.get(serverUrl_ + caminho));
}

QString TConexaoManagerEdoc::get(const QString& caminho, const net::FormFields& parametros) const {
    exigeConfigurada();
    return texto(http_.get(net::withQuery(serverUrl_ + caminho, parametros)));
}

QString TConexaoManagerEdoc::post(const QString& caminho, const net::FormFields& campos) const {
    exigeConfigurada();
    return texto(http_.postForm(serverUrl_ + caminho, campos));
}

QString TConexaoManagerEdoc::postConteudo(const QString& caminho, const QByteArray& conteudo) const {
    exigeConfigurada();
    return texto(http_.post(serverUrl_ + caminho, conteudo, "application/x-www-form-urlencoded"));
}

QStringList TConexaoManagerEdoc::linhas(const QString& resposta) {
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList lista = resposta.split(quebra);
    if (!lista.isEmpty() && lista.last().isEmpty()) lista.removeLast();
    return lista;
}

QStringList TConexaoManagerEdoc::campos(const QString& linha) const {
    if (delimitador_.isEmpty()) return {linha};
    return linha.split(delimitador_);
}

bool TConexaoManagerEdoc::contemException(const QString& resposta) {
    return resposta.contains(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive);
}

void TConexaoManagerEdoc::validaException(const QString& resposta) const {
    if (contemException(resposta)) throw EManagerEdoc(textoException(resposta));
}

QString TConexaoManagerEdoc::textoException(const QString& resposta) const {
    if (!contemException(resposta)) return {};
    // A reply without the expected delimiters is given whole rather than as
    // the empty text its cuts would leave.
    TCortaCampos campos(resposta, delimitador_);
    campos.proximo();
    if (!campos.cortou()) return resposta.trimmed();
    const QString classe = campos.proximo();
    if (!campos.cortou()) return classe;
    return classe + u' ' + campos.resto();
}

TCortaCampos::TCortaCampos(QString linha, QString delimitador)
    : resto_(std::move(linha)), delimitador_(std::move(delimitador)) {}

QString TCortaCampos::proximo() {
    const qsizetype fim = delimitador_.isEmpty() ? -1 : resto_.indexOf(delimitador_);
    QString campo;
    cortou_ = fim >= 0;
    if (fim < 0) {
        campo = resto_;
        resto_.clear();
    } else {
        campo = resto_.left(fim);
        resto_ = resto_.mid(fim + delimitador_.size());
    }
    return campo;
}

QString TCortaCampos::depoisDosCampos(const QString& linha, const QString& delimitador, int n) {
    TCortaCampos campos(linha, delimitador);
    for (int i = 0; i < n; ++i) campos.proximo();
    return campos.resto();
}

QString lerCamposConsulta(TCortaCampos& campos, TRetornoManager& r) {
    r.protocolo = campos.proximo();
    r.chaveAcesso = campos.proximo().trimmed();
    r.digitoChaveAcesso = r.chaveAcesso.right(1);
    r.codigoRetorno = campos.proximo();
    r.descricaoRetorno = campos.proximo();
    const QString situacao = campos.proximo();
    r.eMailEnviado = campos.proximo();
    r.destinatariosEmail = campos.proximo();
    r.dataCancelamento = campos.proximo();
    r.dataAutorizacao = campos.proximo();
    r.numero_documento = campos.proximo();
    r.serie_documento = campos.proximo();
    r.protocoloCancelamento = campos.proximo();
    return situacao;
}

QString letraSituacaoManager(const QString& situacao, const QString& motivo, bool epec, bool manifesto) {
    const QString texto = situacao.trimmed().toUpper();
    const QString m = motivo.toUpper();
    const bool autorizado = m.contains(QLatin1String("AUTORIZADO"));
    QString letra = situacao.trimmed();
    if (texto == QLatin1String("ENCERRADA"))
        letra = QStringLiteral("E");
    else if (texto == QLatin1String("AUTORIZADA"))
        letra = QStringLiteral("A");
    else if (texto == QLatin1String("CANCELADA"))
        letra = QStringLiteral("C");
    else if (texto == QLatin1String("DENEGADA"))
        letra = QStringLiteral("G");
    else if ((texto == QLatin1String("REJEITADA") || texto == QLatin1String("INUTILIZADA")) && !autorizado && !epec)
        letra = QStringLiteral("D");
    else if ((texto == QLatin1String("REJEITADA") || texto == QLatin1String("RECEBIDA")) && (autorizado || epec))
        letra = QStringLiteral("P");
    if (m.contains(QLatin1String("INDEVIDO")) || m.contains(QLatin1String("EXISTE CT-E JA AUTORIZADO")) ||
        m.contains(QLatin1String("LOTE EM PROCESSAMENTO")) || m.contains(QLatin1String("DUPLICIDADE")) ||
        (manifesto && m.contains(QLatin1String("POSTERIOR A DATA/HORA"))))
        letra = QStringLiteral("P");
    return letra;
}

bool rejeitadaNoManager(const QString& linha, const QString& delimitador) {
    TCortaCampos campos(linha, delimitador);
    TRetornoManager lido;
    return lerCamposConsulta(campos, lido).trimmed().toUpper() == QLatin1String("REJEITADA");
}

} // namespace zelta
