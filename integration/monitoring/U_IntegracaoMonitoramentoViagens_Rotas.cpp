// The route-planning partner's route import and route cancellation.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/Integracao.API.Comum.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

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

// The rows the statement changed.
qint64 executa(const QString& sql, const db::Params& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const db::Param& b : binds) {
        auto& p = q.paramByName(b.name);
        if (b.type != db::FieldType::Unknown) p.setDataType(b.type);
        p.setValue(b.value);
    }
    q.execSql();
    return q.rowsAffected();
}

db::Param par(const char* nome, const QVariant& v, db::FieldType t = db::FieldType::Unknown) {
    return db::Param{QString::fromLatin1(nome), v, t};
}

QString normalizaPlaca(QString placa) { return placa.replace(u'-', u' ').remove(u' ').toUpper(); }

// The partner's pointer is written by the client as local time; the query window is sent in UTC.
QString isoUtc(const QDateTime& d) { return d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z'; }


} // namespace

struct TRotasPathfind::Recurso {
    QString nome, url, ponteiro;
};

struct TRotasPathfind::Resposta {
    int status = 0;
    QString texto;
};

TRotasPathfind::TRotasPathfind(int codigoEmpresa, int idApi, QString accessToken)
    : empresa_(codigoEmpresa), idApi_(idApi), token_(std::move(accessToken)) {}

void TRotasPathfind::linha(const QString& texto, const QColor& cor) {
    if (exibirLog) exibirLog(texto, cor);
}

void TRotasPathfind::falha(int status, const QString& recurso, const QString& identificador, const QString& mensagem,
                           const QString& envio) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = envio;
    vJsonRetorno = mensagem;
    vAbortado = true;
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
TRotasPathfind::Resposta TRotasPathfind::chama(const QString& metodo, const QString& url, const QByteArray& corpo) {
    net::HttpClient cliente;
    cliente.setTimeouts(timeoutMs, timeoutMs);
    cliente.setBearerToken(token_);
    net::HttpRequest pedido;
    pedido.method = metodo == u"PUT"    ? net::HttpMethod::Put
                    : metodo == u"POST" ? net::HttpMethod::Post
                                        : net::HttpMethod::Get;
    pedido.url = url;
    pedido.body = corpo;
    pedido.contentType = "application/json";
    Resposta r;
    try {
        const net::HttpResponse resposta = cliente.send(pedido);
        r.status = resposta.status;
        r.texto = resposta.text();
    } catch (const net::NetError& e) {
        r.texto = QString::fromUtf8(e.what());
    }
    return r;
}

void TRotasPathfind::log(const QString& recurso, const QString& rotulo, const QString& retorno, const QString& envio,
                         const QString& chave, int status) {
    GravaLogMonitoramento(recurso, QStringLiteral("I"), rotulo, retorno, envio, chave, status, idApi_);
}

// --- The trip ---------------------------------------------------------------------------------

QString TRotasPathfind::DocumentoCarregamento(const QList<QPair<QString, QString>>& poisRotas) {
    QJsonArray pois;
    for (const auto& [poi, rota] : poisRotas) pois.append(poi);
    const QJsonObject objeto{{QStringLiteral("idRoute"), poisRotas.isEmpty() ? QString() : poisRotas.first().second},
                             {QStringLiteral("pois"), pois}};
    return u'[' + QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact)) + u']';
}

// The partner's route id of the load's first order, "0" when it has none.
QString TRotasPathfind::rotaDoRomaneio() {
    const QVariant rota = db::Query::scalar(
        QStringLiteral("SELECT NVL(ROTA_MONITORAMENTO_ID, '0') FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R "
                       " AND CODIGO_EMPRESA = :E ORDER BY SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("R"), vSequencialRomaneio}, {QStringLiteral("E"), empresa_}}, QVariant(), DataBaseName());
    return rota.isNull() ? QStringLiteral("0") : rota.toString();
}

// The load's monitoring state as read before a call about its route.
QVariant TRotasPathfind::situacaoLida() {
    return db::Query::scalar(QStringLiteral("SELECT STATUS_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                             {{QStringLiteral("R"), vSequencialRomaneio}}, QVariant(), DataBaseName());
}

// The state a call reached, over the state read before it: a load another
// session moved meanwhile (its own call's outcome) keeps it, and this write is refused.
void TRotasPathfind::situacaoRomaneio(int status, const QVariant& lida) {
    db::Transaction t(base());
    db::requireWritten(executa(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S WHERE SEQUENCIAL_ROMANEIO = :R "
                                              "AND NVL(STATUS_MONITORAMENTO, ' ') = NVL(:LIDA, ' ')"),
                               {par("S", QString::number(status), db::FieldType::String), par("R", vSequencialRomaneio),
                                par("LIDA", lida.toString(), db::FieldType::String)}),
                       QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                       {{QStringLiteral("R"), vSequencialRomaneio}}, DataBaseName());
    t.commit();
}

bool TRotasPathfind::ConfirmarCarregamento(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("Enviando Carregamento dos Pedidos"), kPreto);
        const QVariant lida = situacaoLida();
        const Recurso r = recurso(ARecurso);
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT ROTA_MONITORAMENTO_POI POI, ROTA_MONITORAMENTO_ID ROTA FROM ZELTA_VEN.PEDIDO "
                              " WHERE SEQUENCIAL_ROMANEIO = :R AND CODIGO_EMPRESA = :E AND ROTA_MONITORAMENTO_POI IS NOT NULL "
                              " GROUP BY ROTA_MONITORAMENTO_POI, ROTA_MONITORAMENTO_ID ORDER BY MIN(SEQUENCIAL_PEDIDO)"),
               {{QStringLiteral("R"), vSequencialRomaneio}, {QStringLiteral("E"), empresa_}});
        QList<QPair<QString, QString>> pois;
        for (q.first(); !q.eof(); q.next()) pois.append({q.fieldByName("POI").asString(), q.fieldByName("ROTA").asString()});
        const QString documento = DocumentoCarregamento(pois);
        const Resposta resposta = chama(QStringLiteral("POST"), r.url, documento.toUtf8());
        if (resposta.status != 200)
            falha(resposta.status, QStringLiteral("confirmarCarregamento"), QStringLiteral("Confirmação de Careregamento Pendente"),
                  QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - ") + resposta.texto +
                      QStringLiteral(", verique no console de integração"),
                  documento);
        situacaoRomaneio(1, lida);
        log(ARecurso, QStringLiteral("Confirmação de Careregamento Concluído"), resposta.texto, documento,
            QString::number(qint64(vSequencialRomaneio)), resposta.status);
        linha(QStringLiteral("Carregamento de Pedidos confirmado"), kVerde);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

bool TRotasPathfind::LiberarViagem(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("Enviando Liberação de Viagem"), kPreto);
        const QVariant lida = situacaoLida();
        const Recurso r = recurso(ARecurso);
        const QString url = QString(r.url).replace(QStringLiteral(":idRoute"), rotaDoRomaneio());
        const Resposta resposta = chama(QStringLiteral("POST"), url);
        if (resposta.status != 202)
            falha(resposta.status, QStringLiteral("liberarViagem"), QStringLiteral("Liberação de Viagem Pendente"),
                  QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + resposta.texto,
                  QStringLiteral("Apenas url: ") + url);
        situacaoRomaneio(2, lida);
        linha(QStringLiteral("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada "
                             "pelo sistema de monitoramento"),
              kDestaque);
        log(ARecurso, QStringLiteral("Liberação de Viagem Concluído"), resposta.texto, url,
            QString::number(qint64(vSequencialRomaneio)), resposta.status);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}


bool TRotasPathfind::ConsultarLiberacaoViagem(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("Consultando Liberação de Viagem"), kPreto);
        const QVariant lida = situacaoLida();
        const Recurso r = recurso(ARecurso);
        const QString url = QString(r.url).replace(QStringLiteral(":idRoute"), rotaDoRomaneio());
        const Resposta resposta = chama(QStringLiteral("GET"), url);
        const std::optional<QString> situacao = roteirizador::SituacaoViagem(resposta.texto);
        if (!situacao)
            falha(resposta.status, ARecurso, QStringLiteral("Processo de Liberação de Viagem Pendente"),
                  QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + resposta.texto,
                  QStringLiteral("Apenas url: ") + url);
        if (*situacao != u"DONE") {
            linha(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), kDestaque);
            return true;
        }
        situacaoRomaneio(3, lida);
        linha(QStringLiteral("Processo de Liberação de Viagem Concluído"), kVerde);
        log(ARecurso, QStringLiteral("Processo de Liberação de Viagem Concluído"), resposta.texto, url,
            QString::number(qint64(vSequencialRomaneio)), resposta.status);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

bool TRotasPathfind::ReverterLiberacaoViagem(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("Cancelando Liberação de Viagem"), kPreto);
        const QVariant lida = situacaoLida();
        const Recurso r = recurso(ARecurso);
        const QString url = QString(r.url).replace(QStringLiteral(":idRoute"), rotaDoRomaneio());
        const Resposta resposta = chama(QStringLiteral("POST"), url);
        const std::optional<QString> situacao = roteirizador::SituacaoViagem(resposta.texto);
        if (!situacao) {
            // The cancel run goes on: the failure is shown, and nothing is logged.
            vStatusCode = resposta.status;
            vRecurso = ARecurso;
            vJsonEnvio = QStringLiteral("Apenas url: ") + url;
            vIdentificador = QStringLiteral("Processo de Cancelamento da Liberação de Viagem Pendente");
            linha(QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - ") + resposta.texto, kVermelho);
            return false;
        }
        if (*situacao != u"REVERTED") {
            linha(QStringLiteral("statuscode: ") + QString::number(resposta.status) + QStringLiteral(" error: ") + resposta.texto,
                  kVermelho);
            return true;
        }
        situacaoRomaneio(0, lida);
        linha(QStringLiteral("Liberação de Viagem Cancelada"), kVerde);
        log(ARecurso, QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído"), resposta.texto, url,
            QString::number(qint64(vSequencialRomaneio)), resposta.status);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// --- The route import -------------------------------------------------------------------------

bool TRotasPathfind::obterRotas(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("Localizando Rotas"), kPreto);
        const Recurso r = recurso(ARecurso);
        const QDateTime inicio = QDateTime::fromString(r.ponteiro.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!inicio.isValid())
            falha(999, ARecurso, QStringLiteral("Atualização de Rotas Pendente"),
                  QStringLiteral("Atenção! Falha na Atualização de Rotas"));
        const QString url = r.url + QStringLiteral("pDataInicial=") + isoUtc(inicio) + QStringLiteral("&pDataFinal=") +
                            isoUtc(inicio.addDays(1));
        const Resposta resposta = chama(QStringLiteral("GET"), url);
        const QString chave = getCamposJsonString(resposta.texto, QStringLiteral("id"));
        if (!roteirizador::Sucesso(resposta.status, resposta.texto)) {
            log(ARecurso, QStringLiteral("Rotas Pendente"), resposta.texto, QStringLiteral("{}"), chave, resposta.status);
            falha(resposta.status, ARecurso, QStringLiteral("Atualização de Rotas Pendente"),
                  QStringLiteral("Atenção! Falha na Atualização de Rotas"));
        }
        const QList<roteirizador::Rota> rotas = roteirizador::LeRotas(resposta.texto);
        QString mensagem = QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída...");
        if (rotas.isEmpty()) {
            linha(QStringLiteral("Nenhuma Roteirização Disponível..."), kDestaque);
        } else {
            linha(QStringLiteral("Rotas Localizadas"), kPreto);
            const QVariant frete = db::Query::scalar(
                QStringLiteral("SELECT FRETE_PADRAO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                {{QStringLiteral("E"), empresa_}}, QVariant(), DataBaseName());
            const QString modalidade = frete.isNull() || frete.toString().isEmpty() ? QStringLiteral("0") : frete.toString();
            for (const roteirizador::Rota& rota : rotas) {
                linha(QStringLiteral("Iniciando Roteirização"), kPreto);
                const QString& placa = rota.placa;
                const QString& idRota = rota.id;
                vSequencialRomaneio = sequencia("ZELTA_VEN.SQ_ROMANEIO");
                const double veiculo = ObterVeiculoPlaca(placa, empresa_, vSequencialRomaneio);
                vIdRota = idRota;
                const Resposta itens = buscaItensRota(QStringLiteral("obterItensRota"), idRota);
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
                             par("MODALIDADE", modalidade.toInt()), par("KM", rota.km.toVariant()), par("VEICULO", veiculo)});
                    resultado = obterItensRota(QStringLiteral("obterItensRota"), placa, idRetorno, itens);
                    t.commit();
                }
                if (resultado < 0) return true;   // an order could not be put on the load: the next run starts here
                mensagem = QStringLiteral("Roteirização id: ") + idRota + QStringLiteral(" concluída...");
                linha(mensagem, kVerde);
            }
        }
        log(ARecurso, mensagem, resposta.texto, QStringLiteral("{}"), chave, resposta.status);
        // Moved on from the moment this run read: one another session's run moved meanwhile stays, and this is told.
        db::Transaction t(base());
        db::requireWrittenAll(
            executa(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :P WHERE ID_INTEGRACAO_API = :ID "
                                   "AND UPPER(NOME_RECURSO) = UPPER(:NOME) AND NVL(PONTEIRO_INTEGRACAO, ' ') = NVL(:LIDO, ' ')"),
                    {par("P", MomentoIntegracao()), par("ID", idApi_), par("NOME", ARecurso),
                     par("LIDO", r.ponteiro, db::FieldType::String)}),
            1);
        t.commit();
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

namespace {

QString textoCancelado(double pedido, double romaneio) {
    return QStringLiteral("O Pedido ") + QString::number(qint64(pedido)) +
           QStringLiteral(" está cancelado e não será vinculado ao Romaneio ") + QString::number(qint64(romaneio));
}

// The order's row of the company, by order number.
QVariant campoPedido(const char* coluna, int empresa, double pedido) {
    return db::Query::scalar(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) +
                                 QStringLiteral(" FROM ZELTA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :N AND CODIGO_EMPRESA = :E"),
                             {{QStringLiteral("N"), pedido}, {QStringLiteral("E"), empresa}}, QVariant(), DataBaseName());
}

} // namespace

// Puts the route's orders on the new load. -1 when some order was left out
// (not of the company, or on a load already); raises the abort when the reply failed.
TRotasPathfind::Resposta TRotasPathfind::buscaItensRota(const QString& ARecurso, const QString& rota) {
    linha(QStringLiteral("Localizando Ítens Rotas..."), kPreto);
    const Recurso r = recurso(ARecurso);
    Resposta resposta = chama(QStringLiteral("GET"), QString(r.url).replace(QStringLiteral(":id_rota"), rota));
    if (!roteirizador::Sucesso(resposta.status, resposta.texto))
        falha(resposta.status, ARecurso, QStringLiteral("Atualização de Ítens Rotas Pendente"),
              QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - ") + resposta.texto +
                  QStringLiteral(", verifique no console de integração"));
    return resposta;
}

int TRotasPathfind::obterItensRota(const QString& ARecurso, const QString& placa, double idRetorno,
                                   const Resposta& resposta) {
    const QString chave = getCamposJsonString(resposta.texto, QStringLiteral("id"));
    int resultado = 0;
    QVariant ordem = 0;
    QStringList logs;
    for (const roteirizador::ItemRota& item : roteirizador::LeItensRota(resposta.texto)) {
        if (item.ordemCarregamento) ordem = *item.ordemCarregamento;
        // An order number that is not a whole number is no order of the company.
        const double nPedido = item.numero ? double(*item.numero) : 0;
        if (PedidoNaoPertenceEmpresa(empresa_, nPedido, vSequencialRomaneio) ||
            PedidoVinculadoRomaneio(empresa_, nPedido, vSequencialRomaneio)) {
            resultado = -1;
            logs << QStringLiteral("Atualização de Ítens Rotas Pendente");
            continue;
        }
        if (PedidoCancelado(empresa_, nPedido, vSequencialRomaneio)) {
            logs << textoCancelado(nPedido, vSequencialRomaneio);
            continue;
        }
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("NUMERO"), nPedido}, {QStringLiteral("EMPRESA"), empresa_}});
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

bool TRotasPathfind::PedidoNaoPertenceEmpresa(int empresa, double pedido, double) {
    if (campoPedido("COUNT(*)", empresa, pedido).toInt() > 0) return false;
    linha(QStringLiteral("Pedido não é da empresa corrente"), kVermelho);
    return true;
}

bool TRotasPathfind::PedidoVinculadoRomaneio(int empresa, double pedido, double) {
    // Any load number counts, so an order is never taken from a load whose row is missing.
    if (campoPedido("COUNT(SEQUENCIAL_ROMANEIO)", empresa, pedido).toInt() == 0) return false;
    linha(QStringLiteral("Pedido já está vinculado a um romaneio"), kVermelho);
    return true;
}

bool TRotasPathfind::PedidoCancelado(int empresa, double pedido, double romaneio) {
    const QString situacao = campoPedido("SITUACAO", empresa, pedido).toString();
    if (situacao != u"C" && situacao != u"R") return false;
    linha(textoCancelado(pedido, romaneio), kVermelho);
    return true;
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
        vAbortado = false;
        linha(QStringLiteral("Cancelando Rota..."), kPreto);
        if (idRetornoRoteirizador <= 0)
            falha(999, ARecurso, QStringLiteral("Cancelamento da Roteirização Pendente"),
                  QStringLiteral("Atenção! O romaneio não possui roteirização a cancelar."));
        const QString id = QString::number(qint64(idRetornoRoteirizador));
        const Recurso r = recurso(ARecurso);
        const Resposta resposta =
            chama(QStringLiteral("PUT"), QString(r.url).replace(QStringLiteral(":roteiro_integracao_ravex"), id));
        if (!roteirizador::Sucesso(resposta.status, resposta.texto))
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
    const Resposta resposta = chama(QStringLiteral("PUT"), url);
    if (!roteirizador::Sucesso(resposta.status, resposta.texto))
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
                           bool moveOPonteiro, const std::optional<QString>& mensagemRetorno) {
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
                           ":RETORNO, :MENSAGEM, :RESOLVE)"),
            {par("RECURSO", idRecurso), par("MOMENTO", MomentoIntegracao()), par("IDENT", identificador),
             par("CHAVE", chave, db::FieldType::String), par("SITUACAO", desfecho.situacao),
             par("ENVIO", envio, db::FieldType::String), par("RETORNO", retorno.left(2000), db::FieldType::String),
             par("MENSAGEM", mensagemRetorno ? mensagemRetorno->left(2000) : retorno.left(2000), db::FieldType::String),
             par("RESOLVE", status >= 200 && status <= 299 ? 0 : 1)});
    if (moveOPonteiro && recurso.compare(QStringLiteral("obterRotas"), Qt::CaseInsensitive) != 0)
        executa(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :P WHERE ID_INTEGRACAO_RECURSO = :R"),
                {par("P", MomentoIntegracao()), par("R", idRecurso)});
    t.commit();
}

} // namespace zelta
