#include "tests/netdoubles/FakeBoletoService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>

namespace zelta::test {

using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {
FakeReply json(const QJsonObject& o, int status = 200) {
    return FakeReply::json(QJsonDocument(o).toJson(QJsonDocument::Compact), status);
}
} // namespace

FakeBoletoService::FakeBoletoService() {
    http.on(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote"),
            [this](const RecordedRequest& r) { return inclui(r); });
    http.on(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/impressao/lote"),
            [this](const RecordedRequest& r) { return imprime(r); });
    http.onPrefix(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos/impressao/lote/"),
                  [this](const RecordedRequest& r) { return baixa(r); });
    http.on(QStringLiteral("GET"), QStringLiteral("/api/v1/boletos"),
            [this](const RecordedRequest& r) { return consulta(r); });
}

FakeReply FakeBoletoService::inclui(const RecordedRequest& r) {
    QMutexLocker trava(&mutex_);
    const QByteArray chave = r.header("Idempotency-Key");
    if (!chave.isEmpty() && porChave_.contains(chave)) return porChave_.value(chave);
    FakeReply resposta;
    if (!respostasInclusao.isEmpty()) {
        resposta = respostasInclusao.takeFirst();
    } else {
        const QString id = idsNovos.isEmpty() ? QStringLiteral("9999") : idsNovos.takeFirst();
        registrados << id;
        resposta = json(
            {{QStringLiteral("_status"), QStringLiteral("sucesso")},
             {QStringLiteral("_dados"),
              QJsonObject{{QStringLiteral("_sucesso"), QJsonArray{QJsonObject{{QStringLiteral("idintegracao"), id}}}},
                          {QStringLiteral("_falha"), QJsonArray{}}}}});
    }
    // Only what the service did is remembered; a failure of its own is no answer to repeat.
    if (!chave.isEmpty() && resposta.status < 500) porChave_.insert(chave, resposta);
    return resposta;
}

FakeReply FakeBoletoService::consulta(const RecordedRequest& r) {
    QMutexLocker trava(&mutex_);
    QString pedidos = r.queryValue(QStringLiteral("IdIntegracao"));
    if (pedidos.isEmpty()) pedidos = r.queryValue(QStringLiteral("idIntegracao"));
    QJsonArray dados;
    for (const QString& id : pedidos.split(u',', Qt::SkipEmptyParts))
        if (registrados.contains(id))
            dados.append(QJsonObject{{QStringLiteral("idintegracao"), id},
                                     {QStringLiteral("situacao"),
                                      motivos.contains(id) ? QStringLiteral("FALHA") : QStringLiteral("EMITIDO")},
                                     {QStringLiteral("motivo"), motivos.value(id)}});
    return json({{QStringLiteral("_status"), QStringLiteral("sucesso")}, {QStringLiteral("_dados"), dados}});
}

FakeReply FakeBoletoService::imprime(const RecordedRequest&) {
    QMutexLocker trava(&mutex_);
    if (falhaImpressao)
        return json({{QStringLiteral("_status"), QStringLiteral("erro")},
                     {QStringLiteral("_mensagem"), QStringLiteral("FALHA ao processar")}});
    return json({{QStringLiteral("_status"), QStringLiteral("sucesso")},
                 {QStringLiteral("_dados"),
                  QJsonObject{{QStringLiteral("protocolo"), QStringLiteral("PRT%1").arg(++protocolos_)}}}});
}

FakeReply FakeBoletoService::baixa(const RecordedRequest&) {
    QMutexLocker trava(&mutex_);
    if (downloads_++ < downloadsAtePronto)
        return json({{QStringLiteral("_status"), QStringLiteral("processando")}}, 202);
    return FakeReply::bytes(pdf, "application/pdf");
}

QList<RecordedRequest> FakeBoletoService::pedidos(const QString& metodo, const QString& caminho) const {
    QList<RecordedRequest> lista;
    for (const RecordedRequest& r : http.requests())
        if (r.method == metodo && r.path == caminho) lista << r;
    return lista;
}

QList<QJsonObject> FakeBoletoService::impressoes() const {
    QList<QJsonObject> lista;
    for (const RecordedRequest& r : pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/impressao/lote")))
        lista << QJsonDocument::fromJson(r.body).object();
    return lista;
}

QString FakeBoletoService::sqlConfiguracao(int tempoLimite) const {
    return QStringLiteral(
               "UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = '%1', CNPJ_SOFTWARE_HOUSE = '11222333000181', "
               "TOKEN = 'f00dbabe0123456789abcdef01234567', CNPJ_CEDENTE = '04252011000110', "
               "TEMPO_LIMITE_IMPRESSAO = %2 WHERE NOME = 'PlugBoleto'")
        .arg(baseUrl())
        .arg(tempoLimite);
}

} // namespace zelta::test
