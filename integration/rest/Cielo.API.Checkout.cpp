// The card checkout of an order: one frame for the eight operations (read the
// order, check, renew the token, call, apply the reply), each operation being
// its resource, its checks, its path, its body and its reply step.
#include "integration/rest/Cielo.API.Checkout.h"

#include "integration/rest/Cielo.API.Checkout_Respostas.h"
#include "integration/rest/QuorvaneCheckout.API.Conn.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace zelta {

namespace {

// The success text of every operation. Any other text an operation returns is the message for the
// user, so replies must return exactly this value when all went well.
const QString kOK = QStringLiteral("OK");
const QString kRetornoVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");
// In hours, 15 days; the payment replies add it, as 360 * 3600 = 1296000 seconds, to get the
// validity they write to the history.
constexpr int kHorasVigencia = 360;

// The order as the operations read it; amounts as text of whole centavos,
// the weight as text of grams.
struct TPedido {
    qint64 sequencial = 0;
    QString numeroPedido, idLink, orderNumberLink, situacao, cartaoSituacao, idApi;
    int tipoIntegracao = 0;
    // valorEnviado is the amount of the order's latest history row, and valorTotalNota the sum of
    // its receivable titles. Both are digits only, so toLongLong gives whole centavos to compare.
    QString valorTotal, valorEnviado, valorTotalNota, peso, descricaoProdutos;
    QDateTime dataEntrega;
};

// An amount written with `casas` decimals and no separators: 1.234,50 gives 123450.
QString semSeparadores(const QVariant& valor, int casas) {
    // A null counts as zero. Rounding comes first so that the digits left after the point is
    // removed number exactly `casas`: 1234.5 with 2 gives 123450, and 25 with 3 gives 25000.
    return core::Decimal::fromVariant(valor.isNull() ? QVariant(0) : valor).rounded(casas).toString(casas).remove(u'.');
}

// "R$ 1.234,50".
QString moeda(const core::Decimal& valor) {
    QString texto = valor.rounded(2).toString(2);
    const bool negativo = texto.startsWith(u'-');
    // The sign is taken off before grouping, because the loop counts characters: "-123456" would
    // come out as "-.123.456".
    if (negativo) texto.remove(0, 1);
    QString inteiro = texto.section(u'.', 0, 0);
    // Goes from the right and stops before position 0, so 1234567 becomes 1.234.567 and 123 gets
    // no leading dot.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
    return QStringLiteral("R$ ") + (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' + texto.section(u'.', 1);
}

// The items' weight (grams) and description, as the link shows them.
void leItens(const QString& base, TPedido& p) {
    db::Query q(base, QStringLiteral("TPedidoItens"));
    // The outer join keeps an item whose product row is missing, so its weight still counts. An
    // item is left out as cancelled by either sign, the CANCELADO flag or the ROTULO text.
    q.open(QStringLiteral(
               "SELECT I.QUANTIDADE, I.QUANTIDADE_PESO, NVL(I.EXPEDIDO, 0) EXPEDIDO, I.TIPO_UNIDADE_MEDIDA, "
               "       I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, PR.DESCRICAO, I.VALOR_UNITARIO "
               "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
               " WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :ID "
               "   AND NVL(I.CANCELADO, 0) = 0 AND NVL(I.ROTULO, ' ') <> 'CANCELADO' "
               " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
           {{QStringLiteral("ID"), double(p.sequencial)}});
    core::Decimal total;
    QStringList itens;
    for (q.first(); !q.eof(); q.next()) {
        const core::Decimal quantidade = core::Decimal::fromVariant(q.fieldByName("QUANTIDADE").value());
        // The quantity itself is the weight unless a branch below replaces it: an item already
        // sent out takes QUANTIDADE_PESO, and one counted in units is multiplied by its mean stock
        // weight, or by the product's net weight when the mean is null or zero. So 10 units of 2.5
        // kg weigh 25 kg.
        core::Decimal peso = quantidade;
        if (q.fieldByName("EXPEDIDO").asInteger() == 1) {
            if (!q.fieldByName("QUANTIDADE_PESO").isNull())
                peso = core::Decimal::fromVariant(q.fieldByName("QUANTIDADE_PESO").value());
        } else if (q.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == u"U") {
            const QVariant medio = q.fieldByName("PESO_MEDIO_ESTOQUE").value();
            peso = quantidade * core::Decimal::fromVariant(
                                    !medio.isNull() && core::Decimal::fromVariant(medio) != core::Decimal(0)
                                        ? medio
                                        : q.fieldByName("PESO_LIQUIDO").value());
        }
        // The total adds unrounded weights and is rounded once at the end, so it can differ
        // slightly from the sum of the rounded weights in the description.
        total += peso;
        const core::Decimal valor =
            (quantidade * core::Decimal::fromVariant(q.fieldByName("VALOR_UNITARIO").value())).rounded(2);
        // Each name is cut or padded to 20 characters so that the items line up, and the bar ends
        // the item.
        itens << q.fieldByName("DESCRICAO").asString().left(20).leftJustified(20) + QStringLiteral(" - ") +
                     peso.rounded(3).toString(3).replace(u'.', u',') + QStringLiteral("(KG) - ") + moeda(valor) + u'|';
    }
    p.peso = semSeparadores(total.toVariant(), 3);
    // The commas from join are still there when the text is cut to 512, so they use up some of
    // that room, and a long order may end in the middle of an item. The replace can only shorten
    // the text, so the limit holds.
    p.descricaoProdutos = itens.join(u',').left(512).replace(QStringLiteral("|,"), QStringLiteral("|"));
}

// Reads the order; fails with the operation's text when it is not found or
// its charge species is not set up for this checkout.
TPedido lePedido(const QString& base, const QString& id) {
    db::Query q(base, QStringLiteral("TPedido"));
    // The join with ESPECIE_COBRANCA is an inner one, so an order without a charge species gives
    // no row and is reported as not found. An id that is not a number converts to 0 and is
    // searched for as order 0.
    q.open(QStringLiteral(
               "SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, TRIM(P.ID_LINK) ID_LINK, TRIM(P.ORDER_NUMBER_LINK) ORDER_NUMBER_LINK,"
               "       P.SITUACAO, P.CARTAO_SITUACAO, EC.PREC_ACRESC_PRE_AUTORIZADO, EC.ID_AUTO_TEXTO_INTEGRACAO,"
               "       NVL(EC.TIPO_INTEGRACAO_API, 0) TIPO_INTEGRACAO_API, EC.ID_INTEGRACAO_API, P.DATA_ENTREGA,"
               "       NVL(ZELTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,"
               "       NVL((SELECT H.VALOR FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO H"
               "             WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)"
               "                 FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0)"
               "         VALOR_ENVIADO,"
               "       (SELECT SUM(T.VALOR) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
               "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
               "           AND (R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO OR R.SEQUENCIAL_NOTA_SAIDA IN"
               "                (SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA NS"
               "                  WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))) VALOR_TITULOS"
               "  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.ESPECIE_COBRANCA EC"
               " WHERE EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND P.SEQUENCIAL_PEDIDO = :ID"),
           {{QStringLiteral("ID"), id.trimmed().toDouble()}});
    if (q.isEmpty()) throw Exception(QStringLiteral("Pedido não foi encontrado, Verifique."));
    TPedido p;
    p.tipoIntegracao = q.fieldByName("TIPO_INTEGRACAO_API").asInteger();
    if (p.tipoIntegracao != 1)
        throw Exception(QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    // Read as a floating value because the ids may exceed 32 bits; a double holds whole numbers
    // exactly up to 2 to the 53rd.
    p.sequencial = qint64(q.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    p.numeroPedido = q.fieldByName("NUMERO_PEDIDO").asString();
    p.idLink = q.fieldByName("ID_LINK").asString().trimmed();
    p.orderNumberLink = q.fieldByName("ORDER_NUMBER_LINK").asString();
    p.situacao = q.fieldByName("SITUACAO").asString();
    p.cartaoSituacao = q.fieldByName("CARTAO_SITUACAO").asString();
    p.idApi = QString::number(qint64(q.fieldByName("ID_INTEGRACAO_API").asFloat()));
    p.dataEntrega = q.fieldByName("DATA_ENTREGA").isNull() ? QDateTime() : q.fieldByName("DATA_ENTREGA").asDateTime();
    p.valorTotal = semSeparadores(q.fieldByName("VALOR_TOTAL").value(), 2);
    p.valorEnviado = semSeparadores(q.fieldByName("VALOR_ENVIADO").value(), 2);
    const QVariant titulos = q.fieldByName("VALOR_TITULOS").value();
    // SUM over no titles is null. The amount sent then stands in for the billed one, so exigeValor
    // lets the order pass and comValor adds no amount to the path.
    p.valorTotalNota = titulos.isNull() ? p.valorEnviado : semSeparadores(titulos, 2);
    // Must come after sequencial is set, since the items are searched by it.
    leItens(base, p);
    return p;
}

// Renews the API's bearer token when its validity has passed (an empty
// validity counts as passed). The request is not logged: its reply is the token.
void renovaToken(TQuorvaneCheckoutConn& operacao, const QString& idApi) {
    const QVariant validade = db::Query::scalar(
        QStringLiteral("SELECT VALIDADE_TOKEN FROM ZELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID"),
        {{QStringLiteral("ID"), idApi.toDouble()}}, QVariant(), operacao.NomeConexao());
    // The validity is compared with this machine's clock, and it was written from the clock of the
    // machine that renewed the token.
    if (!validade.isNull() && QDateTime::currentDateTime() < validade.toDateTime()) return;
    const Exception falha(QStringLiteral("Falha ao gerar novo token."));
    // A connection object of its own, so that turning the log off covers the token request and not
    // the operation the caller is about to make.
    TQuorvaneCheckoutConn token;
    token.setSemLog(true);
    if (!token.RecursoHabilitado(idApi, QStringLiteral("Token"))) throw falha;
    int status = 0;
    QString retorno;
    // Two things must hold: the call itself returned OK and the HTTP status is from 200 to 299.
    // The token is asked for with basic authentication, as there is no valid bearer token to use
    // yet.
    if (token.RequestJson(idApi, QStringLiteral("I"), token.RetornaNomeServico(idApi, QStringLiteral("Token")),
                          QStringLiteral("Token"), QString(), QJsonObject(), QString(), status, retorno, QString(),
                          TAutenticacao::BASIC, false, false) != kOK ||
        status < 200 || status > 299)
        throw falha;
    // What the service answered is told with the failure, so the setting at fault can be found.
    cielo::RespostaToken lido;
    try {
        lido = cielo::LeRespostaToken(retorno);
    } catch (const Exception& e) {
        throw Exception(falha.message() + u' ' + e.message());
    }
    const QString& acesso = lido.acesso;
    const qint64 segundos = lido.segundos;
    db::Query u(token.NomeConexao());
    u.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = :T, VALIDADE_TOKEN = :V WHERE ID_INTEGRACAO_API = :ID"));
    u.paramByName(QStringLiteral("T")).setValue(acesso);
    // Counted from now, after the reply has arrived: 1200 seconds received at 10:00 give a
    // validity of 10:20.
    u.paramByName(QStringLiteral("V")).setValue(QDateTime::currentDateTime().addSecs(segundos));
    u.paramByName(QStringLiteral("ID")).setValue(idApi.toDouble());
    db::Transaction t(u.database());
    u.execSql();
    t.commit();
}

// The reverse of semSeparadores for amounts: 123450 gives 1234.50.
QVariant reais(qint64 centavos) { return core::Decimal::fromUnits(centavos, 2).toVariant(); }

// A history row of the order's card transaction; DATA is always the moment it is written.
struct Historico {
    // The reply steps fill this by position, so a new field belongs at the end. A null QVariant is
    // stored as null, except in evento, where the insert puts the current time. The letter in
    // operacao matters to later reads: linkVigente looks only at rows with A.
    QString operacao;
    QVariant evento, vigencia, valor, status, bandeira, autorizacao, link;
};

// The partner's answer on the clerk's session, in the transaction it holds
// (committed by its owner) or in one of its own: `pedido` (the order's
// statement, binding :PEDIDO and `binds`) states the link, order number or
// card state the call was made with, and is counted, so an order another
// session moved meanwhile is refused and keeps what that session wrote; then
// the history row and `depois`.
struct Gravacao {
    bool replicacao = false;  // the order written in replication mode
    bool contado = true;      // false where the statement itself leaves an order already in that state
    // PL/SQL placed after the insert in the same block, so it fails or commits with it. It is
    // joined to the statement as text and not bound: it must be fixed text with its own semicolon,
    // and may use :PEDIDO.
    QString depois{};
};
void gravaResposta(TQuorvaneCheckoutConn&, const TPedido& p, const QString& pedido, const db::Params& binds,
                   const Historico& h, const Gravacao& g = {}) {
    const bool replicacao = g.replicacao;
    const QString base = DataBaseName();
    // The type is set explicitly because a null QVariant carries none, and several history fields
    // are often null.
    auto liga = [](db::Query& q, const QString& nome, const QVariant& valor, db::FieldType tipo) {
        auto& par = q.paramByName(nome);
        par.setDataType(tipo);
        par.setValue(valor);
    };
    auto bloco = [&base](const QString& sql) {
        db::Query b(base);
        b.sql().setText(sql);
        b.execSql();
    };
    db::Transaction t(*db::Database::find(base));
    // Enabled before the order is updated and switched off at the end of the history block, so
    // both writes fall inside the mode. The catch below covers a failure between the two.
    if (replicacao) bloco(QStringLiteral("BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    try {
        db::Query o(base);
        o.sql().setText(pedido);
        liga(o, QStringLiteral("PEDIDO"), double(p.sequencial), db::FieldType::Float);
        // A name given in `binds` must appear in the order's statement; :PEDIDO is bound above and
        // is not repeated there.
        for (const db::Param& b : binds) liga(o, b.name, b.value, b.type);
        o.execSql();
        if (g.contado)
            db::requireWritten(o, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                           {{QStringLiteral("PEDIDO"), double(p.sequencial)}});
        // Runs only after the order's update was accepted, so a refused order gets no history row.
        db::Query q(base);
        q.sql().setText(
            QStringLiteral(
                "BEGIN\n"
                "  INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,\n"
                "         OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO,\n"
                "         LINK_PREAUTORIZACAO)\n"
                "  VALUES (ZELTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, SYSDATE, NVL(:EVENTO, SYSDATE),\n"
                "          :VIGENCIA, :VALOR, :STATUS, :BANDEIRA, :AUTORIZACAO, :LINK);\n") +
            g.depois + (replicacao ? QStringLiteral("  ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE;\n") : QString()) +
            QStringLiteral("END;"));
        liga(q, QStringLiteral("PEDIDO"), double(p.sequencial), db::FieldType::Float);
        liga(q, QStringLiteral("OPERACAO"), h.operacao, db::FieldType::String);
        liga(q, QStringLiteral("EVENTO"), h.evento, db::FieldType::DateTime);
        liga(q, QStringLiteral("VIGENCIA"), h.vigencia, db::FieldType::DateTime);
        liga(q, QStringLiteral("VALOR"), h.valor, db::FieldType::Float);
        liga(q, QStringLiteral("STATUS"), h.status, db::FieldType::Integer);
        liga(q, QStringLiteral("BANDEIRA"), h.bandeira, db::FieldType::String);
        liga(q, QStringLiteral("AUTORIZACAO"), h.autorizacao, db::FieldType::String);
        liga(q, QStringLiteral("LINK"), h.link, db::FieldType::String);
        q.execSql();
    } catch (...) {
        // The session leaves replication mode whatever became of the write.
        if (replicacao) bloco(QStringLiteral("BEGIN ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        throw;
    }
    // Reached only when the order and the history were both written; a raise in either skips it.
    t.commit();
}

// Builds a parameter typed as text. Oracle treats an empty string as null, which is why the
// statements that may receive one wrap it in NVL.
db::Param texto(const char* nome, const QString& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::String};
}

using Resposta = std::function<QString(TQuorvaneCheckoutConn&, const TPedido&, const QString&)>;

// What makes one operation: its resource and letter, its check, the path
// after the service path, its body and its reply step.
struct Operacao {
    // Filled by position by the operations at the end of the file. Without verifica nothing is
    // checked, without corpo the body is {}, and without parametro the path gets no addition;
    // resposta must be set, as executa calls it without a test.
    QString recurso, letra;
    std::function<QString(const TPedido&)> verifica;
    std::function<QString(const TPedido&)> parametro;
    std::function<QByteArray(const TPedido&)> corpo;
    Resposta resposta;
    bool atualizaPercentual = false;
    bool verificaVigencia = false;
};

// The link is still valid while the latest authorisation's validity (the
// delivery date when none has one) is not before now.
bool linkVigente(TQuorvaneCheckoutConn&, const TPedido& p) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT COUNT(*) QTDE, MAX(VIGENCIA_AUTORIZACAO) VIGENCIA FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO "
                          " WHERE SEQUENCIAL_PEDIDO = :ID AND OPERACAO = 'A'"),
           {{QStringLiteral("ID"), double(p.sequencial)}});
    // No authorisation row at all means no valid link, whatever the delivery date says.
    if (q.fieldByName("QTDE").asInteger() == 0) return false;
    const QDateTime vigencia =
        q.fieldByName("VIGENCIA").isNull() ? p.dataEntrega : q.fieldByName("VIGENCIA").asDateTime();
    // With neither a validity nor a delivery date the value is invalid, and the link counts as
    // expired.
    return vigencia.isValid() && vigencia >= QDateTime::currentDateTime();
}

QString executa(const QString& AIdPedido, QString& AJsonRetorno, const Operacao& op) {
    // Cleared first, so a refusal before the call does not leave the caller with the JSON of an
    // earlier operation.
    AJsonRetorno.clear();
    try {
        TQuorvaneCheckoutConn conexao;
        const QString id = AIdPedido.trimmed();
        // The order as the clerk's session holds it, its own writes included.
        if (op.atualizaPercentual && !id.isEmpty() && id != u"0") {
            // Runs and commits before lePedido, so the order is read with whatever the procedure
            // changed.
            db::Query q(DataBaseName());
            q.sql().setText(QStringLiteral("BEGIN ZELTA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(:PEDIDO); END;"));
            q.paramByName(QStringLiteral("PEDIDO")).setValue(id.toDouble());
            db::Transaction t(q.database());
            q.execSql();
            t.commit();
        }
        // From here the operation works on this one reading. The reply steps compare the order
        // with the link or number in p, so reading it again after the call would defeat that test.
        const TPedido p = lePedido(DataBaseName(), AIdPedido);
        if (op.verifica)
            if (const QString recusa = op.verifica(p); !recusa.isEmpty()) return recusa;
        // A resource not set up for the API is not a call that went well: taking it as
        // done would, for one, clear a link the checkout still has live.
        if (!conexao.RecursoHabilitado(p.idApi, op.recurso))
            return QStringLiteral("Recurso ") + op.recurso + QStringLiteral(" não configurado para o Checkout, Verifique.");
        // Comes after the checks, so a refused operation asks for no token, and before the
        // request, which is sent with the bearer token.
        renovaToken(conexao, p.idApi);
        int status = 0;
        // linkVigente is evaluated only when verificaVigencia is set, so the other operations do
        // not run its query.
        const QString resultado =
            conexao.RequestJson(p.idApi, op.letra, conexao.RetornaNomeServico(p.idApi, op.recurso), op.recurso,
                                QString::number(p.sequencial), op.corpo ? op.corpo(p) : QByteArray("{}"),
                                op.parametro ? op.parametro(p) : QString(), status, AJsonRetorno, op.letra,
                                TAutenticacao::OAUTH2, op.verificaVigencia,
                                op.verificaVigencia && linkVigente(conexao, p));
        // On a failed call the reply step is skipped, and the order and its history stay as they
        // were.
        if (resultado != kOK) return resultado;
        return op.resposta(conexao, p, AJsonRetorno);
    } catch (const std::exception& e) {
        // A raise becomes the returned text, so callers test the result and need no catch. It may
        // come from the reply step, after the partner carried out the call: the text does not
        // prove that nothing happened there.
        return ui::exceptionMessage(e);
    }
}

// The link object; the checkout reads its members in this order.
QByteArray objetoLink(const TPedido& p, bool criacao) {
    // Writes the value as a one-element array and strips the brackets, which leaves a quoted
    // string with its escapes: a"b becomes "a\"b". Joining the raw text would break the JSON at
    // the first quote in a product name.
    auto texto = [](const QString& v) { return net::json::toText(QJsonArray{v}).mid(1).chopped(1); };
    // Joined by hand because QJsonObject sorts its members by name and would lose this order. The
    // amounts and the weight go as quoted text.
    QByteArray o = "{\"Type\":\"Asset\",\"name\":" + texto(QStringLiteral("Pedido (") + p.numeroPedido + u')') +
                   ",\"description\":" + texto(p.descricaoProdutos);
    if (criacao) o += ",\"showDescription\":\"true\"";
    o += ",\"price\":" + texto(p.valorTotal) + ",\"weight\":" + texto(p.peso) + ",\"shipping\":{\"type\":\"Free\"}" +
         ",\"SoftDescriptor\":" + texto(QStringLiteral("Pedido") + p.numeroPedido) + "}";
    return o;
}

// Reply step of a link issued, updated or queried: the order keeps the link
// and a pre-authorisation row is added; the customer's notice is queued.
QString respostaLink(TQuorvaneCheckoutConn& conexao, const TPedido& p, const QString& json) {
    // The update compares the stored link with the one read before the call. NVL on both sides is
    // needed because in SQL a null never equals a null, and an order without a link would
    // otherwise not match. The history row takes the validity from the reply, which linkVigente
    // reads later.
    const cielo::RespostaLink r = cielo::LeRespostaLink(json);
    // On the link the call named: none for a link issued.
    gravaResposta(conexao, p,
                  QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E', "
                                 "CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                 "AND NVL(TRIM(ID_LINK), ' ') = NVL(:ID_LINK_LIDO, ' ')"),
                  {texto("ID_LINK", r.id), texto("URL_LINK", r.shortUrl), texto("ID_LINK_LIDO", p.idLink)},
                  {QStringLiteral("A"), QVariant(), r.expira, reais(r.preco), 1, QVariant(), QVariant(), r.shortUrl},
                  {.depois = QStringLiteral("  ZELTA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:PEDIDO);\n")});
    return kOK;
}

QString respostaExclusao(TQuorvaneCheckoutConn& conexao, const TPedido& p, const QString&) {
    // No NVL is needed on the link here: exigeLink already refused an order without one. If
    // another session replaced the link during the call, no row matches and the new link is kept.
    gravaResposta(conexao, p,
                  QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C' "
                                 "WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND TRIM(ID_LINK) = :ID_LINK_LIDO"),
                  {texto("ID_LINK_LIDO", p.idLink)},
                  {QStringLiteral("C"), QVariant(), QVariant(), QVariant(), 5, QVariant(), QVariant(), QVariant()});
    return kOK;
}

// What a payment status code makes of the order: its situation, its card
// situation and the history's operation; empty when nothing is written.
struct Efeito {
    // The constructor order is order situation, card situation, history operation. An empty
    // operacao is what the callers test to write nothing.
    QString situacao, cartao, operacao;
};
// The codes are those of CodigoStatus. Paid and authorised approve the order, under the letter the
// caller passes; denied closes it with card state R; expired, cancelled and chargeback close it
// with C. Pending, not finished and the unknown 0 change nothing, so a payment still under way
// leaves the order alone.
Efeito efeitoStatus(int codigo, const QString& operacaoPaga) {
    if (codigo == 2 || codigo == 7) return {QStringLiteral("A"), QStringLiteral("A"), operacaoPaga};
    if (codigo == 3) return {QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("C")};
    if (codigo == 4 || codigo == 5 || codigo == 8) return {QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    return {};
}

// Tests for a null text and not an empty one, so a member that came empty is still bound as text.
QVariant opcional(const QString& texto) { return texto.isNull() ? QVariant() : QVariant(texto); }

QString respostaPagamentoLink(TQuorvaneCheckoutConn& conexao, const TPedido& p, const QString& json) {
    const cielo::RespostaPagamento r = cielo::LePagamentoLink(json);
    const Efeito e = efeitoStatus(r.codigo, QStringLiteral("P"));
    // A link nobody has paid yet is a normal answer and not an error: the result is OK and nothing
    // is written.
    if (!r.existe || e.operacao.isEmpty()) return kOK;
    // On the link queried: the partner's word on it is the latest, whatever state another session recorded.
    gravaResposta(conexao, p,
                  QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:NUMERO, ORDER_NUMBER_LINK), "
                                 "SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO, DATA_ALTERACAO = SYSDATE "
                                 "WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND TRIM(ID_LINK) = :ID_LINK_LIDO"),
                  {db::Param{QStringLiteral("NUMERO"), r.orderNumber.isEmpty() ? QVariant() : QVariant(r.orderNumber),
                             db::FieldType::String},
                   texto("SITUACAO", e.situacao), texto("CARTAO", e.cartao), texto("ID_LINK_LIDO", p.idLink)},
                  {e.operacao, r.criado, QDateTime::currentDateTime().addSecs(kHorasVigencia * 3600), reais(r.preco),
                   r.codigo, QVariant(), QVariant(), QVariant()},
                  {.replicacao = true});
    return kOK;
}

QString respostaPagamentoOrderNumber(TQuorvaneCheckoutConn& conexao, const TPedido& p, const QString& json) {
    const cielo::RespostaPagamento r = cielo::LePagamentoOrderNumber(json);
    // The letter F sets this query's rows apart from the P written when the payment is found
    // through the link.
    const Efeito e = efeitoStatus(r.codigo, QStringLiteral("F"));
    if (e.operacao.isEmpty()) return kOK;
    // Only the card state changes here, and the update skips an order already in it. Asking twice
    // about a paid order thus matches no row the second time, which is why the count is off; the
    // history row is added all the same. Its validity runs from the end of the transaction and not
    // from now.
    gravaResposta(conexao, p,
                  QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO "
                                 "WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND NVL(CARTAO_SITUACAO, ' ') <> :CARTAO"),
                  {texto("CARTAO", e.cartao)},
                  {e.operacao, r.criado, r.finalizado.addSecs(kHorasVigencia * 3600), reais(r.preco), r.codigo,
                   opcional(r.bandeira), opcional(r.autorizacao), QVariant()},
                  {.contado = false});
    return kOK;
}

QString respostaCaptura(TQuorvaneCheckoutConn& conexao, const TPedido& p, const QString& json) {
    const int status = cielo::LeStatusTransacao(json);
    // Codes that mean the capture did not happen. They return before any write, so the order keeps
    // its card state and the user reads the reason.
    static const QHash<int, QString> falhas{{1, QStringLiteral("Transação em processamento")},
                                            {6, QStringLiteral("Transação em processamento")},
                                            {3, QStringLiteral("Transação não autorizada")},
                                            {4, QStringLiteral("Transação expirada")},
                                            {5, QStringLiteral("Transação cancelada pelo logista")},
                                            {8, QStringLiteral("Transação cancelada pelo cliente")}};
    if (falhas.contains(status)) return QStringLiteral("Erro ao capturar a transação: ") + falhas.value(status);
    // The amount recorded is the billed one, which is what was asked for. The order number in the
    // update must still be the one the call used, or the write is refused.
    if (status == 2 || status == 7)
        gravaResposta(conexao, p,
                      QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CARTAO_SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                     "AND TRIM(ORDER_NUMBER_LINK) = :ORDER_LIDO"),
                      {texto("ORDER_LIDO", p.orderNumberLink)}, {QStringLiteral("V"), QVariant(), QVariant(), reais(p.valorTotalNota.toLongLong()), status,
                           QVariant(), QVariant(), QVariant()});
    return kOK;
}

QString respostaEstorno(TQuorvaneCheckoutConn& conexao, const TPedido& p, const QString& json) {
    const int status = cielo::LeStatusTransacao(json);
    // Any known status is recorded as cancelled, with the code kept in the history; a code outside
    // 1 to 8 writes nothing.
    if (status >= 1 && status <= 8)
        gravaResposta(conexao, p,
                      QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CARTAO_SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                     "AND TRIM(ORDER_NUMBER_LINK) = :ORDER_LIDO"),
                      {texto("ORDER_LIDO", p.orderNumberLink)}, {QStringLiteral("C"), QVariant(), QVariant(), reais(p.valorTotalNota.toLongLong()), status,
                           QVariant(), QVariant(), QVariant()});
    return kOK;
}

// The checks share one convention: an empty text lets the operation go on, and any other text is
// returned to the user before the partner is called.
QString exigeLink(const TPedido& p) {
    return p.idLink.isEmpty() ? QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.") : QString();
}

QString exigeOrderNumber(const TPedido& p) {
    return p.orderNumberLink.isEmpty() ? QStringLiteral("Order Number Link não gerado para o pedido, Verifique.")
                                       : QString();
}

// Capture and void: never more than was sent; a smaller billed amount goes in the path.
QString exigeValor(const TPedido& p) {
    // Compared as numbers, because as text "9900" would rank above "10000". With 10000 sent and
    // 9900 billed the check passes.
    if (p.valorEnviado.toLongLong() < p.valorTotalNota.toLongLong())
        return QStringLiteral(
            "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
    return QString();
}

// Builds the path when the operation runs, from the order just read. The lambda keeps the pointer
// and not a copy of the word, so acao must be a string literal.
std::function<QString(const TPedido&)> comValor(const char* acao) {
    return [acao](const TPedido& p) {
        QString caminho = p.orderNumberLink + u'/' + QString::fromLatin1(acao);
        // With 10000 sent and 9900 billed, order number abc and capture give
        // abc/capture?amount=9900; with equal amounts the path is abc/capture and states no
        // amount.
        if (p.valorEnviado.toLongLong() != p.valorTotalNota.toLongLong())
            caminho += QStringLiteral("?amount=") + p.valorTotalNota;
        return caminho;
    };
}

QString linkMais(const TPedido& p, const QString& resto) { return p.idLink + resto; }

} // namespace

int TCieloCheckout::CodigoStatus(const QString& status) {
    // Only the letters a to z are upper-cased: "Não Finalizado" keeps its ã.
    QString s = status;
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    // Portuguese and English words share one code, so efeitoStatus and the history need not know
    // the language of the reply. "Paid" is compared as PAID and gives 2.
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
    // Unknown text is no error here; efeitoStatus gives no effect for 0.
    return 0;
}

QString TCieloCheckout::getCamposJsonString(const QString& json, const QString& membro) {
    // The qualifier is required: without it the name would resolve to this same method, which
    // would call itself without end.
    return zelta::getCamposJsonString(json, membro);
}

QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    // The last value, true, is atualizaPercentual: this operation refreshes the pre-authorisation
    // percentage before it reads the amount. There is no path addition because the link has no id
    // yet.
    Operacao op{QStringLiteral("CriarLinkPagamento"), QStringLiteral("I"), {}, {},
                [](const TPedido& p) { return objetoLink(p, true); }, respostaLink, true};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    // The id goes in the path and the object is sent again whole, without showDescription. The
    // reply step is that of a new link, so an update also adds a history row with A and queues the
    // customer's notice.
    Operacao op{QStringLiteral("AtualizarLinkPagamento"), QStringLiteral("U"), exigeLink,
                [](const TPedido& p) { return p.idLink; }, [](const TPedido& p) { return objetoLink(p, false); },
                respostaLink};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    // Although it only asks the partner, this writes as well: respostaLink stores the link again
    // and adds a history row.
    Operacao op{QStringLiteral("ConsultarLinkPagamento"), QStringLiteral("G"), exigeLink,
                [](const TPedido& p) { return p.idLink; }, {}, respostaLink};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    // The link is cleared on the order only after the call succeeded; a failed one keeps it, so
    // the deletion can be tried again.
    Operacao op{QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("D"), exigeLink,
                [](const TPedido& p) { return p.idLink; }, {}, respostaExclusao};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno) {
    Operacao op{QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("G"), exigeLink,
                [](const TPedido& p) { return linkMais(p, QStringLiteral("/payments")); }, {}, respostaPagamentoLink};
    // Set by name because it is the last field, behind atualizaPercentual, which must stay false
    // here. It makes executa work out linkVigente and pass the answer to the request.
    op.verificaVigencia = true;
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno) {
    // Needs the order number, which respostaPagamentoLink stores once a payment is found through
    // the link; before that, exigeOrderNumber refuses the operation.
    Operacao op{QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("G"), exigeOrderNumber,
                [](const TPedido& p) { return p.orderNumberLink; }, {}, respostaPagamentoOrderNumber};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    // The amount travels in the path, so there is no corpo and the body sent is {}.
    Operacao op{QStringLiteral("CapturarTransacao"), QStringLiteral("U"), exigeValor, comValor("capture"), {},
                respostaCaptura};
    return executa(AIdPedido, AJsonRetorno, op);
}

QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    // A card already in state C is refused before the amounts are compared, so a repeated
    // cancellation makes no call and adds no second history row.
    Operacao op{QStringLiteral("CancelarTransacao"), QStringLiteral("U"),
                [](const TPedido& p) {
                    if (p.cartaoSituacao == u"C")
                        return QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");
                    return exigeValor(p);
                },
                comValor("void"), {}, respostaEstorno};
    return executa(AIdPedido, AJsonRetorno, op);
}

} // namespace zelta
