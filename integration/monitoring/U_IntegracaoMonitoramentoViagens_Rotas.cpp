// The route-planning partner's route import and route cancellation.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/Integracao.API.Comum.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelta {

namespace {

const QColor kPreto(Qt::black), kVermelho(Qt::red), kVerde(0, 128, 0), kDestaque(0, 120, 215);

// The run stops here; the form's handler writes the pending row.
struct Abortado {};

db::Database& base() { return *db::Database::find(DataBaseName()); }

double sequencia(const char* nome) {
    const QString s = QString::fromLatin1(nome);
    try {
        return db::Query::scalar(QStringLiteral("SELECT ") + s + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"), {}, QVariant(),
                                 DataBaseName())
            .toDouble();
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("Sequence ") + s + QStringLiteral(" não existe!"));
    }
}

void executa(const QString& sql, const db::Params& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const db::Param& b : binds) {
        auto& p = q.paramByName(b.name);
        if (b.type != db::FieldType::Unknown) p.setDataType(b.type);
        p.setValue(b.value);
    }
    q.execSql();
}

db::Param par(const char* nome, const QVariant& v, db::FieldType t = db::FieldType::Unknown) {
    return db::Param{QString::fromLatin1(nome), v, t};
}

QString normalizaPlaca(QString placa) { return placa.replace(u'-', u' ').remove(u' ').toUpper(); }

// The partner's pointer is written by the client as local time; the query window is sent in UTC.
QString isoUtc(const QDateTime& d) { return d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z'; }

bool sucesso(int status, const QJsonObject& o) {
    if (status != 200) return false;
    const QJsonValue s = o.value(QStringLiteral("success"));
    return s.isBool() ? s.toBool() : s.toString() == u"true";
}

} // namespace

struct TRotasPathfind::Recurso {
    QString nome, url, ponteiro;
};

struct TRotasPathfind::Resposta {
    int status = 0;
    QString texto;
    QJsonObject objeto;
};

TRotasPathfind::TRotasPathfind(int codigoEmpresa, int idApi, QString accessToken)
    : empresa_(codigoEmpresa), idApi_(idApi), token_(std::move(accessToken)) {}

void TRotasPathfind::linha(const QString& texto, const QColor& cor) {
    if (exibirLog) exibirLog(texto, cor);
}

void TRotasPathfind::falha(int status, const QString& recurso, const QString& identificador, const QString& mensagem) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = QStringLiteral("{}");
    vIdentificador = identificador;
    linha(mensagem, kVermelho);
    throw Abortado{};
}

TRotasPathfind::Recurso TRotasPathfind::recurso(const QString& nome) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT A.USUARIO, A.SENHA, UPPER(R.NOME_RECURSO) NOME_RECURSO, A.URL || R.STORED_PROCEDURE RECURSO,"
                          "       R.PONTEIRO_INTEGRACAO FROM ZELTA_MAT.INTEGRACAO_API A, ZELTA_MAT.INTEGRACAO_RECURSO R"
                          " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API AND A.ID_INTEGRACAO_API = :ID"
                          "   AND UPPER(R.NOME_RECURSO) = UPPER(:NOME)"),
           {{QStringLiteral("ID"), idApi_}, {QStringLiteral("NOME"), nome}});
    if (q.isEmpty() || q.fieldByName("USUARIO").isNull() || q.fieldByName("SENHA").isNull()) {
        vStatusCode = 999;
        falha(999, nome, QStringLiteral("Autenticação Pendente"),
              QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
    }
    return {q.fieldByName("NOME_RECURSO").asString(), q.fieldByName("RECURSO").asString(),
            q.fieldByName("PONTEIRO_INTEGRACAO").asString()};
}

// One call; a transport failure reads as a reply of status 0.
TRotasPathfind::Resposta TRotasPathfind::chama(const Recurso&, const QString& metodo, const QString& url) {
    net::HttpClient cliente;
    cliente.setTimeouts(timeoutMs, timeoutMs);
    cliente.setBearerToken(token_);
    net::HttpRequest pedido;
    pedido.method = metodo == u"PUT" ? net::HttpMethod::Put : net::HttpMethod::Get;
    pedido.url = url;
    pedido.body = "{}";
    pedido.contentType = "application/json";
    Resposta r;
    try {
        const net::HttpResponse resposta = cliente.send(pedido);
        r.status = resposta.status;
        r.texto = resposta.text();
        r.objeto = QJsonDocument::fromJson(r.texto.toUtf8()).object();
    } catch (const net::NetError& e) {
        r.texto = QString::fromUtf8(e.what());
    }
    return r;
}

void TRotasPathfind::log(const QString& recurso, const QString& rotulo, const QString& retorno, const QString& envio,
                         const QString& chave, int status) {
    GravaLogMonitoramento(recurso, QStringLiteral("I"), rotulo, retorno, envio, chave, status, idApi_);
}

bool TRotasPathfind::obterRotas(const QString& ARecurso) {
    try {
        linha(QStringLiteral("Localizando Rotas"), kPreto);
        const Recurso r = recurso(ARecurso);
        const QDateTime inicio = QDateTime::fromString(r.ponteiro.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!inicio.isValid())
            falha(999, ARecurso, QStringLiteral("Atualização de Rotas Pendente"),
                  QStringLiteral("Atenção! Falha na Atualização de Rotas"));
        const QString url = r.url + QStringLiteral("pDataInicial=") + isoUtc(inicio) + QStringLiteral("&pDataFinal=") +
                            isoUtc(inicio.addDays(1));
        const Resposta resposta = chama(r, QStringLiteral("GET"), url);
        const QString chave = getCamposJsonString(resposta.texto, QStringLiteral("id"));
        if (!sucesso(resposta.status, resposta.objeto)) {
            log(ARecurso, QStringLiteral("Rotas Pendente"), resposta.texto, QStringLiteral("{}"), chave, resposta.status);
            falha(resposta.status, ARecurso, QStringLiteral("Atualização de Rotas Pendente"),
                  QStringLiteral("Atenção! Falha na Atualização de Rotas"));
        }
        const QJsonArray rotas = resposta.objeto.value(QStringLiteral("data")).toArray();
        QString mensagem = QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída...");
        if (rotas.isEmpty()) {
            linha(QStringLiteral("Nenhuma Roteirização Disponível..."), kDestaque);
        } else {
            linha(QStringLiteral("Rotas Localizadas"), kPreto);
            const QVariant frete = db::Query::scalar(
                QStringLiteral("SELECT FRETE_PADRAO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                {{QStringLiteral("E"), empresa_}}, QVariant(), DataBaseName());
            const QString modalidade = frete.isNull() || frete.toString().isEmpty() ? QStringLiteral("0") : frete.toString();
            for (const QJsonValue& valor : rotas) {
                const QJsonObject rota = valor.toObject();
                linha(QStringLiteral("Iniciando Roteirização"), kPreto);
                const QString placa = rota.value(QStringLiteral("veiculo")).toObject().value(QStringLiteral("Placa")).toString();
                const double km = rota.value(QStringLiteral("distanciaAjustadaemMetros")).toVariant().toDouble() / 1000;
                const QString idRota = getCamposJsonString(
                    QString::fromUtf8(QJsonDocument(rota).toJson(QJsonDocument::Compact)), QStringLiteral("id"));
                vSequencialRomaneio = sequencia("ZELTA_VEN.SQ_ROMANEIO");
                const double veiculo = ObterVeiculoPlaca(placa, empresa_, vSequencialRomaneio);
                vIdRota = idRota;
                // The route's load, its routing-return row and its orders: all of them or none.
                int resultado = 0;
                {
                    db::Transaction t(base());
                    const double idRetorno = sequencia("ZELTA_VEN.SQ_RETORNO_ROTEIRIZADOR");
                    executa(QStringLiteral("INSERT INTO ZELTA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, "
                                           "DATA_IMPORTACAO, NOME_ARQUIVO, SITUACAO) VALUES (:ID, :EMPRESA, SYSDATE, "
                                           "'Retorno Integração RAVEX', 'F')"),
                            {par("ID", idRetorno), par("EMPRESA", empresa_)});
                    // FRETE is the freight value in this schema; the partner's load leaves it empty.
                    executa(QStringLiteral(
                                "INSERT INTO ZELTA_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO, "
                                "CODIGO_EMPRESA, EXPORTACAO, EXPEDIDO, VALOR_FRETE, POSSUI_ROMANEIO_TRANSBORDO, KM_INICIAL, VALE, "
                                "SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, "
                                "PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM, VALOR_PEDAGIO, LIBERADO, "
                                "TIPO_TRANSPORTE, LOCAL_EXPEDICAO, CODIGO_MODALIDADE_FRETE, DATA, DATA_SAIDA, KM_FINAL, "
                                "KM_TOTAL_VIAGEM_ROTEIRIZACAO, USUARIO_VISTO, CODIGO_VEICULO) VALUES (:ROTA, :RETORNO, :ROMANEIO, "
                                ":EMPRESA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'PR', 'L', :MODALIDADE, "
                                "SYSDATE, SYSDATE, :KM, :KM, USER, :VEICULO)"),
                            {par("ROTA", idRota, db::FieldType::String), par("RETORNO", idRetorno),
                             par("ROMANEIO", vSequencialRomaneio), par("EMPRESA", empresa_),
                             par("MODALIDADE", modalidade.toInt()), par("KM", km), par("VEICULO", veiculo)});
                    resultado = obterItensRota(QStringLiteral("obterItensRota"), placa, idRetorno, idRota);
                    t.commit();
                }
                if (resultado < 0) return true;   // an order could not be put on the load: the next run starts here
                mensagem = QStringLiteral("Roteirização id: ") + idRota + QStringLiteral(" concluída...");
                linha(mensagem, kVerde);
            }
        }
        log(ARecurso, mensagem, resposta.texto, QStringLiteral("{}"), chave, resposta.status);
        executa(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :P WHERE ID_INTEGRACAO_API = :ID "
                               "AND UPPER(NOME_RECURSO) = UPPER(:NOME)"),
                {par("P", MomentoIntegracao()), par("ID", idApi_), par("NOME", ARecurso)});
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// Puts the route's orders on the new load. -1 when some order was left out
// (not of the company, or on a load already); raises the abort when the reply failed.
int TRotasPathfind::obterItensRota(const QString& ARecurso, const QString& placa, double idRetorno, const QString& rota) {
    linha(QStringLiteral("Localizando Ítens Rotas..."), kPreto);
    const Recurso r = recurso(ARecurso);
    const Resposta resposta = chama(r, QStringLiteral("GET"), QString(r.url).replace(QStringLiteral(":id_rota"), rota));
    const QString chave = getCamposJsonString(resposta.texto, QStringLiteral("id"));
    if (!sucesso(resposta.status, resposta.objeto))
        falha(resposta.status, ARecurso, QStringLiteral("Atualização de Ítens Rotas Pendente"),
              QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - ") + resposta.texto +
                  QStringLiteral(", verifique no console de integração"));
    int resultado = 0;
    QVariant ordem = 0;
    QStringList logs;
    for (const QJsonValue& valor : resposta.objeto.value(QStringLiteral("data")).toArray()) {
        const QJsonObject item = valor.toObject();
        const QJsonObject pedido = item.value(QStringLiteral("pedido")).toObject();
        const QVariant numero = pedido.value(QStringLiteral("numero")).toVariant();
        if (!pedido.value(QStringLiteral("ordemCarregamento")).isNull() && pedido.contains(QStringLiteral("ordemCarregamento")))
            ordem = pedido.value(QStringLiteral("ordemCarregamento")).toVariant();
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO FROM ZELTA_VEN.PEDIDO "
                              " WHERE NUMERO_PEDIDO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("NUMERO"), numero.toDouble()}, {QStringLiteral("EMPRESA"), empresa_}});
        QString pendente;
        if (q.isEmpty()) pendente = QStringLiteral("Pedido não é da empresa corrente");
        else if (!q.fieldByName("SEQUENCIAL_ROMANEIO").isNull()) pendente = QStringLiteral("Pedido já está vinculado a um romaneio");
        if (!pendente.isEmpty()) {
            linha(pendente, kVermelho);
            resultado = -1;
            logs << QStringLiteral("Atualização de Ítens Rotas Pendente");
            continue;
        }
        const QString situacao = q.fieldByName("SITUACAO").asString();
        if (situacao == u"C" || situacao == u"R") {
            const QString texto = QStringLiteral("O Pedido ") + numero.toString() +
                                  QStringLiteral(" está cancelado e não será vinculado ao Romaneio ") +
                                  QString::number(qint64(vSequencialRomaneio));
            linha(texto, kVermelho);
            logs << texto;
            continue;
        }
        executa(QStringLiteral("INSERT INTO ZELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, "
                               "ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO) VALUES "
                               "(ZELTA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO.NEXTVAL, :RETORNO, :EMPRESA, :PLACA, :ORDEM, :PEDIDO)"),
                {par("RETORNO", idRetorno), par("EMPRESA", empresa_), par("PLACA", placa, db::FieldType::String),
                 par("ORDEM", ordem), par("PEDIDO", q.fieldByName("SEQUENCIAL_PEDIDO").value())});
        executa(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, USUARIO_INCLUSAO_ROMANEIO = USER, "
                               "DATA_INCLUSAO_ROMANEIO = SYSDATE WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_ROMANEIO IS NULL"),
                {par("ROMANEIO", vSequencialRomaneio), par("PEDIDO", q.fieldByName("SEQUENCIAL_PEDIDO").value())});
        logs << QStringLiteral("Atualização de Ítens Rotas Concluído");
    }
    for (const QString& rotulo : logs) log(ARecurso, rotulo, resposta.texto, QStringLiteral("{}"), chave, resposta.status);
    return resultado;
}

double TRotasPathfind::ObterVeiculoPlaca(const QString& placa, int empresa, double romaneio) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT E.CODIGO_EQUIPAMENTO, E.NUMERO_PLACA FROM ZELTA_FRO.EQUIPAMENTO E "
                          " WHERE E.ATIVO_INATIVO = 'A' ORDER BY E.CODIGO_EQUIPAMENTO"));
    const QString procurada = normalizaPlaca(placa);
    for (q.first(); !q.eof(); q.next())
        if (!procurada.isEmpty() && normalizaPlaca(q.fieldByName("NUMERO_PLACA").asString()) == procurada)
            return q.fieldByName("CODIGO_EQUIPAMENTO").asFloat();
    {
        db::Transaction t(base());
        executa(QStringLiteral("INSERT INTO ZELTA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, SEQUENCIAL_ROMANEIO, "
                               "DESCRICAO_INCONSISTENCIA, CODIGO_EMPRESA, DATA_IMPORTACAO, SEQUENCIAL_PEDIDO, PLACA) VALUES "
                               "(ZELTA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON.NEXTVAL, :ROMANEIO, 'Veículo não cadastrado.', :EMPRESA, "
                               "SYSDATE, 0, :PLACA)"),
                {par("ROMANEIO", romaneio), par("EMPRESA", empresa), par("PLACA", placa, db::FieldType::String)});
        t.commit();
    }
    falha(999, QStringLiteral("obterRotas"), QStringLiteral("Atualização de Rotas Pendente"),
          QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"));
    return 0;
}

bool TRotasPathfind::cancelarRota(double idRetornoRoteirizador, const QString& ARecurso) {
    try {
        linha(QStringLiteral("Cancelando Rota..."), kPreto);
        if (idRetornoRoteirizador <= 0)
            falha(999, ARecurso, QStringLiteral("Cancelamento da Roteirização Pendente"),
                  QStringLiteral("Atenção! O romaneio não possui roteirização a cancelar."));
        const QString id = QString::number(qint64(idRetornoRoteirizador));
        const Recurso r = recurso(ARecurso);
        const Resposta resposta =
            chama(r, QStringLiteral("PUT"), QString(r.url).replace(QStringLiteral(":roteiro_integracao_ravex"), id));
        if (!sucesso(resposta.status, resposta.objeto))
            falha(resposta.status, ARecurso, QStringLiteral("Cancelamento da Roteirização Pendente"),
                  QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - ") + resposta.texto +
                      QStringLiteral(", verifique no console de integração"));
        const Recurso pedidos = recurso(QStringLiteral("cancelarPedido"));
        if (cancelarPedido(QString(pedidos.url).replace(QStringLiteral(":roteiro_integracao_ravex"), id),
                           QStringLiteral("cancelarPedido")))
            log(ARecurso, getCamposJsonString(resposta.texto, QStringLiteral("data")), resposta.texto, QStringLiteral("{}"),
                id, resposta.status);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

bool TRotasPathfind::cancelarPedido(const QString& url, const QString& ARecurso) {
    linha(QStringLiteral("Cancelando Pedidos..."), kPreto);
    const Resposta resposta = chama(Recurso{}, QStringLiteral("PUT"), url);
    if (!sucesso(resposta.status, resposta.objeto))
        falha(resposta.status, ARecurso, QStringLiteral("Cancelamento da Roteirização Pendente"),
              QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - ") + resposta.texto +
                  QStringLiteral(", verifique no console de integração"));
    linha(QStringLiteral("Roteirização Cancelada com sucesso..."), kVerde);
    log(ARecurso, getCamposJsonString(resposta.texto, QStringLiteral("data")), resposta.texto, QStringLiteral("{}"), QString(),
        resposta.status);
    return true;
}

void GravaLogMonitoramento(const QString& recurso, const QString& letra, const QString& rotulo,
                           const QString& retorno, const QString& envio, const QString& chave, int status, int idApi,
                           bool moveOPonteiro) {
    const QString palavra = OperacaoPorLetra(letra).palavra;
    const QString identificador = rotulo.isEmpty() ? palavra : rotulo + u' ' + palavra;
    const DesfechoIntegracao desfecho = DesfechoPorStatus(status);
    const QVariant idRecurso = db::Query::scalar(
        QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = :ID "
                       "AND UPPER(NOME_RECURSO) = UPPER(:NOME) ORDER BY ID_INTEGRACAO_RECURSO"),
        {{QStringLiteral("ID"), idApi}, {QStringLiteral("NOME"), recurso}}, QVariant(), DataBaseName());
    if (idRecurso.isNull()) return;
    db::Transaction t(base());
    executa(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, "
                           "IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) "
                           "VALUES (ZELTA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :RECURSO, :MOMENTO, :IDENT, :CHAVE, :SITUACAO, :ENVIO, "
                           ":RETORNO, :RETORNO, :RESOLVE)"),
            {par("RECURSO", idRecurso), par("MOMENTO", MomentoIntegracao()), par("IDENT", identificador),
             par("CHAVE", chave, db::FieldType::String), par("SITUACAO", desfecho.situacao),
             par("ENVIO", envio, db::FieldType::String), par("RETORNO", retorno.left(2000), db::FieldType::String),
             par("RESOLVE", status >= 200 && status <= 299 ? 0 : 1)});
    if (moveOPonteiro && recurso.compare(QStringLiteral("obterRotas"), Qt::CaseInsensitive) != 0)
        executa(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :P WHERE ID_INTEGRACAO_RECURSO = :R"),
                {par("P", MomentoIntegracao()), par("R", idRecurso)});
    t.commit();
}

} // namespace zelta
