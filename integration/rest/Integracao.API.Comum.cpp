// Shared pieces of the REST integration modules.
#include "integration/rest/Integracao.API.Comum.h"

#include "frame/U_DataModule_Library.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/Json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>

namespace zelta {

OperacaoIntegracao OperacaoPorLetra(const QString& operacao) {
    const QChar letra = operacao.isEmpty() ? QChar() : operacao.at(0).toUpper();
    if (letra == u'I') return {net::HttpMethod::Post, QStringLiteral("INCLUSÃO")};
    if (letra == u'U') return {net::HttpMethod::Put, QStringLiteral("ALTERAÇÃO")};
    if (letra == u'G') return {net::HttpMethod::Get, QStringLiteral("CONSULTA")};
    if (letra == u'D') return {net::HttpMethod::Delete, QStringLiteral("EXCLUSÃO")};
    return {net::HttpMethod::Patch, QStringLiteral("PATCH")};
}

DesfechoIntegracao DesfechoPorStatus(int status) {
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (status >= 200 && status <= 299) return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414) return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511) return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    if (status == 999) return {QStringLiteral("Integração Pendente (Falha)"), pendencias, 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

QString RetornaJsonErro(const QString& mensagem) {
    // Members in this order: QJsonObject would sort them.
    const QByteArray texto = "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":" +
                             QJsonDocument(QJsonArray{mensagem}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + "}";
    return QString::fromUtf8(texto);
}

QString RetornaOperacao(const QString& operacao) {
    const QChar letra = operacao.isEmpty() ? QChar() : operacao.at(0).toUpper();
    if (letra == u'D') return QStringLiteral("delete");
    if (letra == u'I') return QStringLiteral("insert");
    return QStringLiteral("update");
}

QJsonObject RetornaHeadJson(const QString& documento, const QString& operacao, const QString& idIntegracao) {
    QJsonObject cabecalho;
    cabecalho.insert(QStringLiteral("documento"), documento);
    cabecalho.insert(QStringLiteral("operacao"), operacao);
    cabecalho.insert(QStringLiteral("id_integracao"), idIntegracao.trimmed().toDouble());
    return cabecalho;
}

namespace {

// Depth-first search of getCamposJsonString; false when the walk must stop
// empty-handed (an empty array or a first element that is not an object).
bool procuraCampo(const QJsonObject& objeto, const QString& campo, QString& achado) {
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const QJsonValue valor = it.value();
        if (valor.isObject()) {
            if (!procuraCampo(valor.toObject(), campo, achado)) return false;
            if (!achado.isNull()) return true;
        } else if (valor.isArray()) {
            const QJsonArray lista = valor.toArray();
            if (lista.isEmpty() || !lista.first().isObject()) return false;
            if (!procuraCampo(lista.first().toObject(), campo, achado)) return false;
            if (!achado.isNull()) return true;
        } else if (it.key().trimmed().compare(campo, Qt::CaseInsensitive) == 0) {
            achado = net::json::text(valor, QString());
            if (achado.isNull()) achado = QStringLiteral("");
            return true;
        }
    }
    return true;
}

} // namespace

QString getCamposJsonString(const QString& json, const QString& campo) {
    QString ascii = json;
    for (QChar& c : ascii)
        if (c.unicode() > 127) c = u'?';
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(ascii.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject()) return QString();
    QString achado;
    if (!procuraCampo(documento.object(), campo, achado)) return QString();
    return achado.isNull() ? QString() : achado;
}

QVariant ProximoLogIntegracao(const QString& database) {
    const QString sequence = QStringLiteral("ZELTA_MAT.SQ_INTEGRACAO_LOG");
    try {
        return db::Query::scalar(QStringLiteral("SELECT ") + sequence + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"), {},
                                 QVariant(), database);
    } catch (const std::exception&) {
        // Every failure reads as a missing sequence, as the other sequence readers say.
        throw Exception(QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!"));
    }
}

QString MomentoIntegracao() {
    return core::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), QDateTime::currentDateTime());
}

// --- Own connection ------------------------------------------------------------------

ConexaoIntegracao::ConexaoIntegracao() {
    static std::atomic<int> contador{0};
    if (!DataModule_Library || DataModule_Library->Database1.params().isEmpty())
        throw Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    nome_ = QStringLiteral("Integracao_%1").arg(++contador);
    database_ = std::make_unique<db::Database>(nome_);
    database_->setParams(DataModule_Library->Database1.params());
    database_->afterConnect = [](db::Database& base) { DataModule_Library->Database1AfterConnect(base); };
    database_->open();
}

ConexaoIntegracao::~ConexaoIntegracao() {
    if (!database_->connected()) return;
    try {
        if (database_->inTransaction()) database_->rollback();
    } catch (const std::exception&) {
        // Closing anyway: nothing of the module's survives it.
    }
    database_->close();
}

void ConexaoIntegracao::confirma() {
    if (database_->inTransaction()) database_->commit();
}

} // namespace zelta
