// The trip-monitoring form's checks, status texts and token.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Regras.h"

#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace zelta {

namespace {

const QString kMsgApi = QStringLiteral(
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba "
    "Sistema Monitoramento");
const QString kMsgPgr = QStringLiteral(
    "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento");
const QString kPathfind = QStringLiteral("Validação Romaneio Pathfind");
const QString kTrafegus = QStringLiteral("Validação Romaneio Trafegus");

// One check: when it applies, its label, its identifier (the load number when
// empty) and its message.
struct Regra {
    std::function<bool(const SituacaoMonitoramento&)> aplica;
    std::function<QString(const SituacaoMonitoramento&)> recurso;
    QString identificador;
    QString mensagem;
};

bool em(const SituacaoMonitoramento& s, const char* layouts) { return s.layout.size() == 1 && QString::fromLatin1(layouts).contains(s.layout); }
auto fixo(const QString& t) { return [t](const SituacaoMonitoramento&) { return t; }; }

const QList<Regra>& regras() {
    static const QList<Regra> r{
        {[](auto& s) { return em(s, "PTX") && !s.possuiApi; }, fixo(QStringLiteral("Parametrização")),
         QStringLiteral("API não encontrada"), kMsgApi},
        {[](auto& s) { return s.layout == u"P" && s.possuiApi && s.status != 3 && s.operacao == u"Cancela"; },
         fixo(QStringLiteral("Validação Romaneio ")), QStringLiteral("Viagem não liberada"),
         QStringLiteral("Atenção viagem não liberada!")},
        {[](auto& s) { return s.layout == u"T" && s.possuiApi && !s.possuiPgr; }, fixo(QStringLiteral("Parametrização")),
         QStringLiteral("Código PGR Padrão não encontrada"), kMsgPgr},
        {[](auto& s) { return s.layout == u"T" && s.status == 1 && s.operacao == u"Envia"; }, fixo(kTrafegus), QString(),
         QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!")},
        {[](auto& s) { return s.layout == u"T" && s.status == 3 && s.operacao == u"Cancela"; }, fixo(kTrafegus), QString(),
         QStringLiteral("Atenção, Viagem Cancelada")},
        {[](auto& s) { return s.layout != u"X" && s.layout != u"A" && s.status == 0 && s.operacao == u"Resolve"; },
         [](auto& s) { return s.layout == u"P" ? kPathfind : s.layout == u"T" ? kTrafegus : QString(); }, QString(),
         QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia")},
        {[](auto& s) { return s.layout == u"P" && s.status == 3 && (s.operacao == u"Envia" || s.operacao == u"Resolve"); },
         fixo(kPathfind), QString(), QStringLiteral("Viagem Liberada")},
        {[](auto& s) { return s.layout == u"T" && s.status == 3 && (s.operacao == u"Envia" || s.operacao == u"Resolve"); },
         fixo(kTrafegus), QString(), QStringLiteral("Atenção Viagem Cancelada")},
        {[](auto& s) { return s.layout == u"P" && s.status == 2 && s.operacao == u"Envia"; }, fixo(kPathfind), QString(),
         QStringLiteral("Viagem em Liberação, utilize a opção Resolve")},
        {[](auto& s) { return s.layout == u"T" && s.status == 2 && s.operacao == u"Envia"; }, fixo(kTrafegus), QString(),
         QStringLiteral("Atenção Viagem Enviada!")},
    };
    return r;
}

} // namespace

QList<RecusaMonitoramento> ValidaParametrizacao(const SituacaoMonitoramento& s) {
    QList<RecusaMonitoramento> recusas;
    if (s.layout == u"A") return recusas;
    for (const Regra& r : regras())
        if (r.aplica(s))
            recusas.append({r.recurso(s), r.identificador.isEmpty() ? s.romaneio : r.identificador, r.mensagem});
    // The route checks only run on a load that passed everything else.
    if (s.layout == u"P" && recusas.isEmpty()) {
        if (!s.pedidoSemRota.isEmpty())
            recusas.append({QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento"),
                            QStringLiteral("Atenção, pedido ") + s.pedidoSemRota +
                                QStringLiteral(" não possui id de monitoramento informado ")});
        else if (!s.possuiPoi)
            recusas.append({QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem poi de monitoramento"),
                            QStringLiteral("Atenção, pedido ") + s.pedidoPoi +
                                QStringLiteral(" não possui poi de monitoramento informado ")});
    }
    return recusas;
}

void TrataStatusResposta(int status) {
    if (status == 400 || status == 404) throw Exception(QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API"));
    if (status == 401) throw Exception(QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API"));
    if (status == 403) throw Exception(QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet"));
    if (status == 402 || (status >= 405 && status <= 499)) throw Exception(QStringLiteral("Falha de Comunicação"));
}

namespace {

// The value with the named members written as empty texts, at every depth: a token nested in
// "data" or in a list of sessions is as secret as one at the top.
QJsonValue semSegredos(const QJsonValue& v, std::initializer_list<const char*> membros) {
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) a[i] = semSegredos(a.at(i), membros);
        return a;
    }
    if (!v.isObject()) return v;
    QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool segredo = false;
        for (const char* m : membros) segredo = segredo || it.key() == QLatin1String(m);
        it.value() = segredo ? QJsonValue(QString()) : semSegredos(it.value(), membros);
    }
    return o;
}

// The JSON text with the named members' values written as empty texts; a text that is not JSON
// is logged as it came (it carries no member to hide).
QString semSegredos(const QString& json, std::initializer_list<const char*> membros) {
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    if (d.isObject())
        return QString::fromUtf8(QJsonDocument(semSegredos(d.object(), membros).toObject()).toJson(QJsonDocument::Compact));
    if (d.isArray())
        return QString::fromUtf8(QJsonDocument(semSegredos(d.array(), membros).toArray()).toJson(QJsonDocument::Compact));
    return json;
}

} // namespace

QString Autenticacao(int idApi, const QString& recurso, const QString& layout, const QString& chave,
                     const std::function<void(const QString&, const QColor&)>& exibirLog, PendenciaMonitoramento& pendencia,
                     int timeoutMs) {
    auto linha = [&](const QString& t, const QColor& c) {
        if (exibirLog) exibirLog(t, c);
    };
    linha(QStringLiteral("Executando Autenticação"), Qt::black);
    db::Query q(DataBaseName(), QStringLiteral("Q_ParametrosIntegracao"));
    q.open(QStringLiteral("SELECT A.USUARIO, A.SENHA, TRIM(A.DOMINIO) OPERADOR, TRIM(A.TOKEN) TOKEN, UPPER(R.NOME_RECURSO) NOME_RECURSO,"
                          "       A.URL || R.STORED_PROCEDURE RECURSO, R.PONTEIRO_INTEGRACAO"
                          "  FROM ZELTA_MAT.INTEGRACAO_API A, ZELTA_MAT.INTEGRACAO_RECURSO R"
                          " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API AND A.ID_INTEGRACAO_API = :ID"
                          "   AND UPPER(R.NOME_RECURSO) = UPPER(:NOME)"),
           {{QStringLiteral("ID"), idApi}, {QStringLiteral("NOME"), recurso}});
    auto recusa = [&](int status, const QString& envio, const QString& identificador, const QString& mensagem) {
        pendencia = {status, QStringLiteral("Authenticate"), envio, identificador};
        linha(mensagem, Qt::red);
        return QString();
    };
    if (q.isEmpty() || q.fieldByName("USUARIO").asString().isEmpty() || q.fieldByName("SENHA").asString().isEmpty())
        return recusa(999, QString(), QStringLiteral("Autenticação Pendente"),
                      QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
    const QString token = q.fieldByName("TOKEN").asString();
    const QDateTime ultimo =
        QDateTime::fromString(q.fieldByName("PONTEIRO_INTEGRACAO").asString().trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!token.isEmpty() && ultimo.isValid() && QDateTime::currentDateTime() <= ultimo.addSecs(120 * 60)) return token;

    net::HttpRequest pedido;
    pedido.method = net::HttpMethod::Post;
    pedido.url = q.fieldByName("RECURSO").asString();
    QString corpo, corpoLog;
    if (layout == u"X") {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("password"), q.fieldByName("SENHA").asString());
        form.addQueryItem(QStringLiteral("username"), q.fieldByName("USUARIO").asString());
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
        pedido.body = form.toString(QUrl::FullyEncoded).toUtf8();
        pedido.contentType = "application/x-www-form-urlencoded";
        corpoLog = QStringLiteral("{}");
    } else {
        const QJsonObject o{{QStringLiteral("operationCode"), q.fieldByName("OPERADOR").asString()},
                            {QStringLiteral("userCode"), q.fieldByName("USUARIO").asString()},
                            {QStringLiteral("uuid"), q.fieldByName("SENHA").asString()}};
        corpo = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        pedido.body = corpo.toUtf8();
        pedido.contentType = "application/json";
        corpoLog = semSegredos(corpo, {"uuid"});
    }
    net::HttpClient cliente;
    cliente.setTimeouts(timeoutMs, timeoutMs);
    int status = 0;
    QString retorno;
    try {
        const net::HttpResponse r = cliente.send(pedido);
        status = r.status;
        retorno = r.text();
    } catch (const net::NetError& e) {
        retorno = QString::fromUtf8(e.what());
    }
    const QString membro = layout == u"X" ? QStringLiteral("access_token") : QStringLiteral("token");
    // A reply without a usable token says why, beside what the service answered.
    QString causa;
    const QString novo = monitoramento::LeToken(retorno, membro, &causa);
    if (status >= 500 || novo.isEmpty()) {
        // The failure is logged, but the 120 minutes start again only with a token.
        GravaLogMonitoramento(recurso, QStringLiteral("I"), QStringLiteral("Atualização Token Falha"),
                              semSegredos(retorno, {"access_token", "token"}), corpoLog, chave, 999, idApi, false);
        return recusa(status, corpoLog, QStringLiteral("Validação Token Pendente"),
                      QStringLiteral("Erro ao executar ") + retorno + (causa.isEmpty() ? QString() : u'\r' + causa));
    }
    {
        db::Query u(DataBaseName());
        u.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = :T WHERE ID_INTEGRACAO_API = :ID"));
        u.paramByName(QStringLiteral("T")).setValue(novo);
        u.paramByName(QStringLiteral("ID")).setValue(idApi);
        db::Transaction t(*db::Database::find(DataBaseName()));
        u.execSql();
        t.commit();
    }
    GravaLogMonitoramento(recurso, QStringLiteral("I"), QStringLiteral("Atualização Token"),
                          semSegredos(retorno, {"access_token", "token"}), corpoLog, chave, status, idApi);
    return novo;
}

bool LoginBasico(int idApi, const QString& recurso, const std::function<void(const QString&, const QColor&)>& exibirLog,
                 PendenciaMonitoramento& pendencia, QString& usuario, QString& senha) {
    auto linha = [&](const QString& t, const QColor& c) {
        if (exibirLog) exibirLog(t, c);
    };
    linha(QStringLiteral("Executando Autenticação"), Qt::black);
    db::Query q(DataBaseName(), QStringLiteral("Q_ParametrosIntegracao"));
    q.open(QStringLiteral("SELECT A.USUARIO, A.SENHA, UPPER(R.NOME_RECURSO) NOME_RECURSO FROM ZELTA_MAT.INTEGRACAO_API A "
                          "LEFT JOIN ZELTA_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                          "AND UPPER(R.NOME_RECURSO) = UPPER(:NOME) WHERE A.ID_INTEGRACAO_API = :ID"),
           {{QStringLiteral("ID"), idApi}, {QStringLiteral("NOME"), recurso}});
    usuario = q.fieldByName("USUARIO").asString();
    senha = q.fieldByName("SENHA").asString();
    if (usuario.isEmpty() || senha.isEmpty()) {
        pendencia = {999, QStringLiteral("Authenticate"), QString(), QStringLiteral("Autenticação Pendente")};
        linha(QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), Qt::red);
        return false;
    }
    if (q.fieldByName("NOME_RECURSO").asString() != recurso.toUpper()) {
        pendencia = {999, QStringLiteral("Authenticate"), QString(), QStringLiteral("Recurso Pendente")};
        linha(QStringLiteral("Atenção, recurso ") + recurso + QStringLiteral(" não parametrizado na API ") +
                  QString::number(idApi) + QStringLiteral(", verifique no console de Integração."),
              Qt::red);
        return false;
    }
    return true;
}

} // namespace zelta
