#include "integration/rest/Cielo.API.Checkout.h"

#include "frame/U_ZELTA.h"
#include "integration/rest/QuorvaneCheckout.API.Conn.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelta {

namespace {

struct Pedido {
    QString numeroLink, cartaoSituacao, idApi;
    qint64 sequencial = 0;
    qint64 valorEnviado = 0, valorTotalNota = 0;   // centavos
};

Pedido lePedido(const QString& id) {
    db::Query q(DataBaseName(), QStringLiteral("TPedido"));
    q.open(QStringLiteral(
               "SELECT P.SEQUENCIAL_PEDIDO, TRIM(P.ORDER_NUMBER_LINK) ORDER_NUMBER_LINK, P.CARTAO_SITUACAO,"
               "       NVL(EC.TIPO_INTEGRACAO_API, 0) TIPO_INTEGRACAO_API, EC.ID_INTEGRACAO_API,"
               "       NVL((SELECT H.VALOR FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO H"
               "             WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)"
               "                 FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0)"
               "         VALOR_ENVIADO,"
               "       (SELECT SUM(T.VALOR) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R,"
               "               ZELTA_MAT.NOTA_SAIDA NS"
               "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
               "           AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
               "           AND NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TITULOS"
               "  FROM ZELTA_VEN.PEDIDO P LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
               " WHERE P.SEQUENCIAL_PEDIDO = :ID"),
           {{QStringLiteral("ID"), id.trimmed().toDouble()}});
    if (q.isEmpty()) throw Exception(QStringLiteral("Pedido não foi encontrado, Verifique."));
    if (q.fieldByName("TIPO_INTEGRACAO_API").asInteger() != 1)
        throw Exception(QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    Pedido p;
    p.sequencial = qint64(q.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    p.numeroLink = q.fieldByName("ORDER_NUMBER_LINK").asString();
    p.cartaoSituacao = q.fieldByName("CARTAO_SITUACAO").asString();
    p.idApi = QString::number(qint64(q.fieldByName("ID_INTEGRACAO_API").asFloat()));
    p.valorEnviado = qRound64(q.fieldByName("VALOR_ENVIADO").asFloat() * 100);
    const QVariant titulos = q.fieldByName("VALOR_TITULOS").value();
    p.valorTotalNota = titulos.isNull() ? p.valorEnviado : qRound64(titulos.toDouble() * 100);
    return p;
}

// Renews the API's bearer token when it is due.
void renovaToken(const QString& idApi) {
    const QVariant validade = db::Query::scalar(
        QStringLiteral("SELECT VALIDADE_TOKEN FROM ZELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID"),
        {{QStringLiteral("ID"), idApi.toDouble()}}, QVariant(), DataBaseName());
    if (!validade.isNull() && QDateTime::currentDateTime() < validade.toDateTime()) return;
    TQuorvaneCheckoutConn token;
    int status = 0;
    QString retorno;
    if (!token.RecursoHabilitado(idApi, QStringLiteral("Token")) ||
        token.RequestJson(idApi, QStringLiteral("I"), token.RetornaNomeServico(idApi, QStringLiteral("Token")),
                          QStringLiteral("Token"), QString(), QJsonObject(), QString(), status, retorno, QString(),
                          TAutenticacao::BASIC, false, false) != u"OK" ||
        status < 200 || status > 299)
        throw Exception(QStringLiteral("Falha ao gerar novo token."));
    QJsonObject o;
    try {
        o = net::json::parse(retorno, QStringLiteral("Retorno do token da API de pagamento")).object();
    } catch (const net::JsonError&) {
        throw Exception(QStringLiteral("Falha ao gerar novo token."));
    }
    if (o.value(QStringLiteral("access_token")).toString().isEmpty()) throw Exception(QStringLiteral("Falha ao gerar novo token."));
    db::Query u(DataBaseName());
    u.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = :T, VALIDADE_TOKEN = :V WHERE ID_INTEGRACAO_API = :ID"));
    u.paramByName(QStringLiteral("T")).setValue(o.value(QStringLiteral("access_token")).toString());
    u.paramByName(QStringLiteral("V")).setValue(
        QDateTime::currentDateTime().addSecs(o.value(QStringLiteral("expires_in")).toVariant().toLongLong()));
    u.paramByName(QStringLiteral("ID")).setValue(idApi.toDouble());
    db::Transaction t(u.database());
    u.execSql();
    t.commit();
}

// One call of a resource; "OK" with an empty reply when the resource is not enabled, unless the
// call must happen (then its absence is the answer).
QString chama(const Pedido& p, const QString& recurso, const QString& letra, const QString& parametro, QString& retorno,
              bool obrigatorio = false) {
    TQuorvaneCheckoutConn conexao;
    if (!conexao.RecursoHabilitado(p.idApi, recurso))
        return obrigatorio ? QStringLiteral("Recurso ") + recurso +
                                 QStringLiteral(" não configurado para o Checkout, Verifique.")
                           : QStringLiteral("OK");
    renovaToken(p.idApi);
    int status = 0;
    return conexao.RequestJson(p.idApi, letra, conexao.RetornaNomeServico(p.idApi, recurso), recurso,
                               QString::number(p.sequencial), QJsonObject(), parametro, status, retorno, letra,
                               TAutenticacao::OAUTH2, false, false);
}

QDateTime iso(const QJsonValue& v) {
    QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(v.toString(), Qt::ISODate);
    return d.isValid() ? d.toLocalTime() : QDateTime::currentDateTime();
}

void gravaHistorico(qint64 pedido, const QString& situacaoCartao, const QString& operacao, const QDateTime& evento,
                    const QVariant& vigencia, double valor, int status, const QVariant& bandeira, const QVariant& autorizacao) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE ZELTA_VEN.PEDIDO SET CARTAO_SITUACAO = :SITUACAO\n"
        "   WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND NVL(CARTAO_SITUACAO, ' ') <> :SITUACAO;\n"
        "  INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO,\n"
        "         DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO)\n"
        "  VALUES (ZELTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, SYSDATE, :EVENTO, :VIGENCIA,\n"
        "          :VALOR, :STATUS, :BANDEIRA, :AUTORIZACAO);\n"
        "END;"));
    q.paramByName(QStringLiteral("SITUACAO")).setValue(situacaoCartao);
    q.paramByName(QStringLiteral("PEDIDO")).setValue(double(pedido));
    q.paramByName(QStringLiteral("OPERACAO")).setValue(operacao);
    q.paramByName(QStringLiteral("EVENTO")).setValue(evento);
    q.paramByName(QStringLiteral("VIGENCIA")).setDataType(db::FieldType::DateTime);
    q.paramByName(QStringLiteral("VIGENCIA")).setValue(vigencia);
    q.paramByName(QStringLiteral("VALOR")).setValue(valor);
    q.paramByName(QStringLiteral("STATUS")).setValue(status);
    q.paramByName(QStringLiteral("BANDEIRA")).setDataType(db::FieldType::String);
    q.paramByName(QStringLiteral("BANDEIRA")).setValue(bandeira);
    q.paramByName(QStringLiteral("AUTORIZACAO")).setDataType(db::FieldType::String);
    q.paramByName(QStringLiteral("AUTORIZACAO")).setValue(autorizacao);
    db::Transaction t(q.database());
    q.execSql();
    t.commit();
}

} // namespace

int TCieloCheckout::CodigoStatus(const QString& status) {
    // Only the letters a to z are upper-cased: "NÃO FINALIZADO" keeps its Ã.
    QString s = status.trimmed();
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    static const QList<QPair<int, QStringList>> tabela{
        {1, {QStringLiteral("PENDENTE"), QStringLiteral("PENDING")}},
        {2, {QStringLiteral("PAGO"), QStringLiteral("PAID")}},
        {3, {QStringLiteral("NEGADO"), QStringLiteral("DENIED")}},
        {4, {QStringLiteral("EXPIRADO"), QStringLiteral("EXPIRED")}},
        {5, {QStringLiteral("CANCELADO"), QStringLiteral("CANCELED"), QStringLiteral("ANULADO"), QStringLiteral("VOIDED")}},
        {6, {QStringLiteral("NÃO FINALIZADO"), QStringLiteral("NOT FINISHED")}},
        {7, {QStringLiteral("AUTORIZADO"), QStringLiteral("AUTHORIZED")}},
        {8, {QStringLiteral("CHARGEBACK")}},
    };
    for (const auto& [codigo, textos] : tabela)
        if (textos.contains(s)) return codigo;
    return 0;
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno) {
    try {
        const Pedido p = lePedido(AIdPedido);
        if (p.numeroLink.isEmpty()) return QStringLiteral("Order Number Link não gerado para o pedido, Verifique.");
        const QString resultado = chama(p, QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("G"),
                                        p.numeroLink, AJsonRetorno);
        if (resultado != u"OK") return resultado;
        if (AJsonRetorno.trimmed().isEmpty()) return QStringLiteral("Retorno da API vazio. Por favor verifique.");
        const QJsonObject o = net::json::parse(AJsonRetorno, QStringLiteral("Retorno da API de pagamento")).object();
        const QJsonArray itens = o.value(QStringLiteral("cart")).toObject().value(QStringLiteral("items")).toArray();
        const double preco = itens.isEmpty() ? 0 : itens.first().toObject().value(QStringLiteral("unitPrice")).toDouble();
        const QJsonObject pagamento = o.value(QStringLiteral("payment")).toObject();
        const QJsonValue statusJson = pagamento.value(QStringLiteral("status"));
        const int codigo = statusJson.isDouble() ? statusJson.toInt() : CodigoStatus(statusJson.toString());
        QString situacao, operacao;
        if (codigo == 2 || codigo == 7) situacao = QStringLiteral("A"), operacao = QStringLiteral("F");
        else if (codigo == 3) situacao = QStringLiteral("R"), operacao = QStringLiteral("C");
        else if (codigo == 4 || codigo == 5 || codigo == 8) situacao = QStringLiteral("C"), operacao = QStringLiteral("C");
        else return QStringLiteral("OK");
        const QVariant bandeira = pagamento.contains(QStringLiteral("brand")) ? pagamento.value(QStringLiteral("brand")).toVariant() : QVariant();
        const QVariant autorizacao = pagamento.contains(QStringLiteral("authorizationCode"))
                                         ? pagamento.value(QStringLiteral("authorizationCode")).toVariant()
                                         : QVariant();
        gravaHistorico(p.sequencial, situacao, operacao, iso(pagamento.value(QStringLiteral("createdDate"))),
                       iso(pagamento.value(QStringLiteral("finishedDate"))).addSecs(360 * 3600), preco / 100, codigo,
                       bandeira, autorizacao);
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return ui::exceptionMessage(e);
    }
}

namespace {
void executa(const QString& sql, const db::Params& binds);
} // namespace

QString TCieloCheckout::getCamposJsonString(const QString& json, const QString& membro) {
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    if (!d.isObject()) return QString();
    const QJsonValue v = d.object().value(membro);
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'f', 0);
    return QString();
}

QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno) {
    try {
        const Pedido p = lePedido(AIdPedido);
        const QString link =
            db::Query::scalar(
                QStringLiteral("SELECT TRIM(ID_LINK) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :ID"),
                {{QStringLiteral("ID"), double(p.sequencial)}}, QString(), DataBaseName())
                .toString();
        if (link.isEmpty()) return QStringLiteral("Link de pagamento não gerado para o pedido, Verifique.");
        const QString resultado =
            chama(p, QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("G"), link, AJsonRetorno, true);
        if (resultado != u"OK") return resultado;
        if (AJsonRetorno.trimmed().isEmpty()) return QStringLiteral("Retorno da API vazio. Por favor verifique.");
        const QString numero = getCamposJsonString(AJsonRetorno, QStringLiteral("orderNumber"));
        if (!numero.isEmpty() && p.numeroLink.isEmpty())
            executa(QStringLiteral(
                        "UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = :NUMERO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                    {db::Param{QStringLiteral("NUMERO"), numero},
                     db::Param{QStringLiteral("PEDIDO"), double(p.sequencial)}});
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return ui::exceptionMessage(e);
    }
}

QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    try {
        const Pedido p = lePedido(AIdPedido);
        if (p.numeroLink.isEmpty()) return QStringLiteral("Order Number Link não gerado para o pedido, Verifique.");
        const QString resultado = chama(p, QStringLiteral("CancelarTransacao"), QStringLiteral("U"),
                                        p.numeroLink + QStringLiteral("/void"), AJsonRetorno, true);
        if (resultado != u"OK") return resultado;
        gravaHistorico(p.sequencial, QStringLiteral("C"), QStringLiteral("C"), QDateTime::currentDateTime(), QVariant(),
                       double(p.valorEnviado) / 100, 5, QVariant(), QVariant());
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return ui::exceptionMessage(e);
    }
}

QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    try {
        const Pedido p = lePedido(AIdPedido);
        if (p.valorEnviado < p.valorTotalNota)
            return QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                                  "Verifique.");
        QString parametro = p.numeroLink + QStringLiteral("/capture");
        if (p.valorEnviado != p.valorTotalNota) parametro += QStringLiteral("?amount=") + QString::number(p.valorTotalNota);
        const QString resultado = chama(p, QStringLiteral("CapturarTransacao"), QStringLiteral("U"), parametro, AJsonRetorno);
        if (resultado != u"OK") return resultado;
        if (AJsonRetorno.trimmed().isEmpty()) return QStringLiteral("Retorno da API vazio. Por favor verifique.");
        const int status = net::json::parse(AJsonRetorno, QStringLiteral("Retorno da API de pagamento"))
                               .object()
                               .value(QStringLiteral("status"))
                               .toVariant()
                               .toInt();
        static const QHash<int, QString> falhas{{1, QStringLiteral("Transação em processamento")},
                                                {6, QStringLiteral("Transação em processamento")},
                                                {3, QStringLiteral("Transação não autorizada")},
                                                {4, QStringLiteral("Transação expirada")},
                                                {5, QStringLiteral("Transação cancelada pelo logista")},
                                                {8, QStringLiteral("Transação cancelada pelo cliente")}};
        if (falhas.contains(status)) return QStringLiteral("Erro ao capturar a transação: ") + falhas.value(status);
        if (status == 2 || status == 7)
            gravaHistorico(p.sequencial, QStringLiteral("A"), QStringLiteral("V"), QDateTime::currentDateTime(), QVariant(),
                           double(p.valorTotalNota) / 100, status, QVariant(), QVariant());
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return ui::exceptionMessage(e);
    }
}


namespace {

// One call of a resource with a body; "OK" with an empty reply when the resource is not enabled.
QString chamaComCorpo(const Pedido& p, const QString& recurso, const QString& letra, const QString& parametro,
                      const QJsonObject& corpo, QString& retorno) {
    TQuorvaneCheckoutConn conexao;
    if (!conexao.RecursoHabilitado(p.idApi, recurso)) return QStringLiteral("OK");
    renovaToken(p.idApi);
    int status = 0;
    return conexao.RequestJson(p.idApi, letra, conexao.RetornaNomeServico(p.idApi, recurso), recurso,
                               QString::number(p.sequencial), corpo, parametro, status, retorno, letra,
                               TAutenticacao::OAUTH2, false, false);
}

void executa(const QString& sql, const db::Params& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const db::Param& b : binds) q.paramByName(b.name).setValue(b.value);
    db::Transaction t(q.database());
    q.execSql();
    t.commit();
}

} // namespace

QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    try {
        const Pedido p = lePedido(AIdPedido);
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT P.NUMERO_PEDIDO, TRIM(P.ID_LINK) ID_LINK, E.RAZAO_SOCIAL,"
                              "       NVL((SELECT SUM(ROUND(NVL(I.VALOR_UNITARIO, 0) * NVL(I.QUANTIDADE, 0), 2))"
                              "              FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                              "               AND NVL(I.ROTULO, ' ') <> 'CANCELADO'), 0) VALOR"
                              "  FROM ZELTA_VEN.PEDIDO P LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                              " WHERE P.SEQUENCIAL_PEDIDO = :ID"),
               {{QStringLiteral("ID"), double(p.sequencial)}});
        if (!q.fieldByName("ID_LINK").asString().isEmpty()) return QStringLiteral("OK");
        const QString numero = q.fieldByName("NUMERO_PEDIDO").asString();
        const qint64 centavos = qRound64(q.fieldByName("VALOR").asFloat() * 100);
        if (centavos <= 0) return QStringLiteral("Pedido sem valor para pagamento, Verifique.");
        QJsonObject corpo{{QStringLiteral("type"), QStringLiteral("Digital")},
                          {QStringLiteral("name"), QStringLiteral("Pedido ") + numero},
                          {QStringLiteral("description"),
                           QStringLiteral("Pedido ") + numero + QStringLiteral(" - ") +
                               q.fieldByName("RAZAO_SOCIAL").asString()},
                          {QStringLiteral("price"), centavos},
                          {QStringLiteral("orderNumber"), QString::number(p.sequencial)},
                          {QStringLiteral("shipping"), QJsonObject{{QStringLiteral("type"), QStringLiteral("WithoutShipping")}}}};
        const QString resultado = chamaComCorpo(p, QStringLiteral("CriarLinkPagamento"), QStringLiteral("I"), QString(),
                                                corpo, AJsonRetorno);
        if (resultado != u"OK" || AJsonRetorno.trimmed().isEmpty()) return resultado;
        const QJsonObject o = net::json::parse(AJsonRetorno, QStringLiteral("Retorno da API de pagamento")).object();
        const QString id = o.value(QStringLiteral("id")).toString();
        if (id.isEmpty()) return QStringLiteral("Retorno da API sem o link de pagamento. Por favor verifique.");
        db::Query u(DataBaseName());
        u.sql().setText(QStringLiteral(
            "BEGIN\n"
            "  UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = :LINK WHERE SEQUENCIAL_PEDIDO = :PEDIDO;\n"
            "  INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO,\n"
            "         DATA, DATA_EVENTO, VALOR, STATUS, LINK_PREAUTORIZACAO)\n"
            "  VALUES (ZELTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, 'L', SYSDATE, SYSDATE, :VALOR, 1, :URL);\n"
            "END;"));
        u.paramByName(QStringLiteral("LINK")).setValue(id);
        u.paramByName(QStringLiteral("PEDIDO")).setValue(double(p.sequencial));
        u.paramByName(QStringLiteral("VALOR")).setValue(double(centavos) / 100);
        u.paramByName(QStringLiteral("URL")).setDataType(db::FieldType::String);
        u.paramByName(QStringLiteral("URL")).setValue(o.value(QStringLiteral("shortUrl")).toString());
        db::Transaction t(u.database());
        u.execSql();
        t.commit();
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return ui::exceptionMessage(e);
    }
}

QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    try {
        const Pedido p = lePedido(AIdPedido);
        const QString link =
            db::Query::scalar(QStringLiteral("SELECT TRIM(ID_LINK) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :ID"),
                              {{QStringLiteral("ID"), double(p.sequencial)}}, QString(), DataBaseName())
                .toString();
        if (link.isEmpty()) return QStringLiteral("OK");
        const QString resultado = chamaComCorpo(p, QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("D"), link,
                                                QJsonObject(), AJsonRetorno);
        if (resultado != u"OK") return resultado;
        executa(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = NULL WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                {db::Param{QStringLiteral("PEDIDO"), double(p.sequencial)}});
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return ui::exceptionMessage(e);
    }
}

} // namespace zelta
