// The delivery-monitoring partner's order send: master data first, then the
// order and its items, each record created once.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Ravex.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"

#include "frame/U_ZELTA.h"
#include "integration/rest/Integracao.API.Comum.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "platform/net/OwedCall.h"
#include "platform/net/UrlEncoding.h"

#include <QDateTime>
#include <QUrl>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QSet>
#include <map>

namespace zelta {

namespace {

// Colours of the lines shown to the user. Black is for progress, red for a refusal, a failure or a
// record that cannot be handled, and green for a result just stored. The blue of kDestaque is for
// a finding that does not stop the run by itself, such as "not found" or "already integrated".
const QColor kPreto(Qt::black), kVermelho(Qt::red), kVerde(0, 128, 0), kDestaque(0, 120, 215);

// Thrown to leave a nested send at once. It carries nothing, because the thrower has already shown
// the reason and left the details in the client's fields. It does not derive from std::exception,
// so the std::exception handlers below let it pass. The public methods that run the sends turn it
// into a plain false.
struct Abortado {};

// A compact JSON object in the order its members were added.
class Corpo {
public:
    // The members go into a list because a QJsonObject would sort them by name. A name added twice
    // would be written twice, so the caller adds each once. The C++ type decides the JSON type:
    // "0" goes out as text, 0 as a number, false as a boolean, and an empty QString as "" rather
    // than null.
    Corpo& add(const char* nome, const QJsonValue& v) {
        membros_.append({QString::fromLatin1(nome), v});
        return *this;
    }
    // Joins the members by hand, name and value both through `valor` so that quotes and control
    // characters are escaped. Adding "nome" with "A" and then "spot" with false gives
    // {"nome":"A","spot":false}. With no member added the text is {}.
    QString texto() const {
        QStringList partes;
        for (const auto& [nome, v] : membros_) partes << valor(QJsonValue(nome)) + u':' + valor(v);
        return u'{' + partes.join(u',') + u'}';
    }

private:
    // QJsonDocument writes only arrays and objects, so a single value is wrapped in an array of
    // one and the two brackets are cut off again. The text A becomes the five bytes ["A"], and
    // mid(1, 3) leaves "A" with its quotes. The escaping is therefore Qt's own.
    static QString valor(const QJsonValue& v) {
        const QByteArray t = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(t.mid(1, t.size() - 2));
    }
    // Kept in the order of the `add` calls, which is the order `texto` writes.
    QList<QPair<QString, QJsonValue>> membros_;
};

// A date as the partner reads it, the stored value unchanged; null when there is none.
QJsonValue data(const db::Field& f) {
    // Null is tested first because the text below ends in Z whatever the value, and a missing date
    // has to go out as JSON null. The clock reading is not shifted: a stored 5 March 2024 08:30
    // becomes "2024-03-05T08:30:00.000Z".
    if (f.isNull()) return QJsonValue::Null;
    return f.asDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

// An amount or weight with a point, whatever the workstation's number format.
QString numero(const db::Field& f, int casas = -1) {
    // The result is text, so the body carries the number between quotes. A null field gives an
    // empty text and its member still goes out, as "". A negative `casas` keeps the decimals the
    // value has; the money members pass 2 to fix them.
    if (f.isNull()) return QString();
    return casas < 0 ? f.asDecimal().toString() : f.asDecimal().toString(casas);
}

// A partner's id into its record's pointer. Each statement states the pointer
// it read (`lido`: empty for a record created, the id the call named for one
// updated), or already this id, so an id another session stored meanwhile for
// the same record stays; that write is refused and told.
void grava(const QString& sql, const QVariant& id, const QVariant& chave, const QString& lido = QString()) {
    // `sql` must name the three parameters :ID, :C and :LIDO, because they are set here without
    // asking whether they exist. The id goes in as text, which is also how the statements compare
    // it with the column.
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("ID")).setDataType(db::FieldType::String);
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.paramByName(QStringLiteral("C")).setValue(chave);
    // For a new record `lido` is empty. The statements trim both sides and turn a missing text
    // into one blank, so an empty `lido` matches a column that is null or blank. With 55 in the
    // column, an update that read 55 matches as well, while one that read 40 matches no row unless
    // 55 is the very id it is storing.
    q.paramByName(QStringLiteral("LIDO")).setDataType(db::FieldType::String);
    q.paramByName(QStringLiteral("LIDO")).setValue(lido);
    // The row count is checked before the commit, so the commit is reached only when exactly one
    // row was written. `enviaDevido` also calls this with a transaction of its own already open on
    // the same database, and there this one is nested inside it.
    db::Transaction t(*db::Database::find(DataBaseName()));
    q.execSql();
    db::requireWrittenAll(q.rowsAffected(), 1);
    t.commit();
}

// The order with the address it is delivered at: the delivery place's when it names one.
const char* const kSqlPedido = R"(SELECT /*PRG# 5120*/ P.SEQUENCIAL_PEDIDO, P.DATA_ENTREGA, P.DATA_EMISSAO, P.OBSERVACAO,
       (SELECT SUM(I.QUANTIDADE * I.VALOR_UNITARIO) FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR,
       C.CODIGO_CLIENTE, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL, SUBSTR(ZELTA.SO_NUMERO(NVL(ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(C.ID_ENTIDADE), C.FONE)), 1, 20)
       TELEFONE,
       C.E_MAIL, C.CONTATO, C.SEQUENCIAL_TIPO_CLIENTE, T.ID_INTEGRACAO_RAVEX GRUPO_REFERENCIA_ID,
       C.ID_INTEGRACAO_RAVEX PONTO_REFERENCIA_ID, P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX, L.SEQUENCIAL_LOCAL_ENTREGA,
       NVL(L.ENDERECO, C.ENDERECO) RUA, DECODE(L.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.NUMERO, L.NUMERO) NUMERO,
       DECODE(L.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.BAIRRO, L.BAIRRO) BAIRRO,
       SUBSTR(ZELTA.SO_NUMERO(DECODE(L.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.CEP, L.CEP)), 1, 10) CEP,
       NVL(NVL(L.LONGITUDE, C.LONGITUDE), '0') LONGITUDE, NVL(NVL(L.LATITUDE, C.LATITUDE), '0') LATITUDE,
       NVL(L.UF, C.UF) UF, NVL(L.CIDADE, C.CIDADE) CIDADE, DECODE(L.UF, NULL, 'cliente', 'localEntrega') IDENTIFICA_UF,
       NVL(L.ID_CIDADE_RAVEX, C.ID_CIDADE_RAVEX) ID_CIDADE_RAVEX, NVL(L.ID_UF_RAVEX, C.ID_UF_RAVEX) ID_UF_RAVEX
  FROM ZELTA_VEN.PEDIDO P
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)
  LEFT JOIN ZELTA_FIN.TIPO_CLIENTE T ON T.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE
  LEFT JOIN ZELTA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
 WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.SEQUENCIAL_PEDIDO = :PEDIDO)";

// The items of an order with their products. Two columns have the same name in both tables, hence
// the aliases: ITEM_INTEGRACAO_RAVEX is the item's own id and PROD_INTEGRACAO_RAVEX the product's.
// `EnviaPedido` opens it twice, first to register products and add up weights, then to send the
// items. The inner join leaves out an item whose product row does not exist.
const char* const kSqlItens = R"(SELECT /*PRG# 5120*/ I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE, I.VALOR_UNITARIO,
       I.ID_INTEGRACAO_RAVEX ITEM_INTEGRACAO_RAVEX, PR.ID_INTEGRACAO_RAVEX PROD_INTEGRACAO_RAVEX, PR.CODIGO_PRODUTO,
       PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA_INDEA, PR.PESO_BRUTO, PR.PESO_LIQUIDO, I.EXPEDIDO, I.MODO_EMBARQUE,
       I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, I.TIPO_UNIDADE_MEDIDA, I.PESO_MEDIO_ESTOQUE
  FROM ZELTA_VEN.ITEM_PEDIDO I JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

// The vehicle's fleet type and owner as the vehicle-type registration sends them.
const char* const kSqlTipoVeiculo = R"(SELECT /*PRG# 5120*/ PR.CNPJ_CPF, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID,
       T.ID_INTEGRACAO_RAVEX TIPOVEICULOID, E.NUMERO_PATRIMONIO FROTA, E.NUMERO_PLACA, T.CAPACIDADE_KG, T.CAPACIDADE_M3,
       (SELECT MAX(X.TARA_KG) FROM ZELTA_FRO.EQUIPAMENTO X WHERE X.CODIGO_TIPO = T.CODIGO_TIPO) TARA, T.CODIGO_TIPO,
       PR.DESCRICAO NOME, E.CODIGO_PROPRIETARIO
  FROM ZELTA_FRO.EQUIPAMENTO E
  JOIN ZELTA_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO
  LEFT JOIN ZELTA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO
 WHERE E.CODIGO_EQUIPAMENTO = :EQUIPAMENTO)";

// The vehicle as its registration sends it.
const char* const kSqlVeiculo = R"(SELECT /*PRG# 5120*/ PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID, T.ID_INTEGRACAO_RAVEX TIPOVEICULOID,
       E.NUMERO_PATRIMONIO FROTA, NVL(E.NUMERO_PLACA, E.PLACA) PLACA, T.CAPACIDADE_KG, T.CAPACIDADE_M3, E.TARA_KG TARA,
       DECODE(E.TIPO_RODADO, '02', '2', '05', '2', '3') TIPO_RODADO, E.CODIGO_PROPRIETARIO, PR.CNPJ_CPF, E.CODIGO_EQUIPAMENTO,
       E.ID_INTEGRACAO_RAVEX EQUIPAMENTOID
  FROM ZELTA_FRO.EQUIPAMENTO E
  LEFT JOIN ZELTA_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO
  LEFT JOIN ZELTA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO
 WHERE E.CODIGO_EQUIPAMENTO = :EQUIPAMENTO)";

// The billed trip of a load; a transshipment, a cancelled load or one with a
// returned invoice is not a billed trip.
const char* const kSqlViagemFaturada = R"(SELECT /*PRG# 5120*/ R.SEQUENCIAL_ROMANEIO IDENTIFICADOR,
       (SELECT SUM(NS.PESO_BRUTO) FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NS.SITUACAO NOT IN ('C', 'R')) PESOBRUTOTOTAL,
       (SELECT SUM(NS.PESO_LIQUIDO) FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NS.SITUACAO NOT IN ('C', 'R')) PESOLIQUIDOTOTAL,
       (SELECT SUM(NS.VALOR_TOTAL) FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NS.SITUACAO NOT IN ('C', 'R')) VALOR,
       (SELECT SUM(NS.QUANTIDADE_VOLUMES) FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NS.SITUACAO NOT IN ('C', 'R')) QUANTIDADECAIXAS,
       R.KM_FINAL KMESTIMADO, PA.ID_EMBARCADOR_RAVEX, PA.ID_EMPRESA_RAVEX UNIDADEID, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORAID,
       E.ID_INTEGRACAO_RAVEX VEICULOID, NVL(R.ID_VIAGEM_MONITORAMENTO, 0) ID_MONITORAMENTO
  FROM ZELTA_VEN.ROMANEIO R
  LEFT JOIN ZELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN ZELTA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = E.CODIGO_PROPRIETARIO
 WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND (R.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND NVL(R.TRANSBORDO_CARGA, 0) = 0
   AND UPPER(NVL(R.SITUACAO, ' ')) <> 'C'
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS JOIN ZELTA_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                    WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO))";

// One delivery per order of the load, the last loaded first.
const char* const kSqlEntregas = R"(SELECT /*PRG# 5120*/ P.SEQUENCIAL_PEDIDO, P.ID_ENTREGA_MONITORAMENTO,
       DECODE(L.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.LATITUDE, L.LATITUDE) LATITUDE,
       DECODE(L.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.LONGITUDE, L.LONGITUDE) LONGITUDE,
       (SELECT SUM(NS.PESO_BRUTO) FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NS.SITUACAO NOT IN ('C', 'R')) PESO_BRUTO,
       (SELECT SUM(NS.PESO_LIQUIDO) FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NS.SITUACAO NOT IN ('C', 'R')) PESO_LIQUIDO,
       T.DESCRICAO TIPOCLIENTE, NVL(L.CIDADE, C.CIDADE) || '/' || NVL(L.UF, C.UF) CIDADE,
       DECODE(L.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.BAIRRO, L.BAIRRO) BAIRRO, C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID
  FROM ZELTA_VEN.PEDIDO P
  JOIN ZELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN ZELTA_FIN.TIPO_CLIENTE T ON T.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE
  LEFT JOIN ZELTA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND UPPER(NVL(R.SITUACAO, ' ')) <> 'C'
 ORDER BY P.ORDEM_CARREGAMENTO DESC, P.SEQUENCIAL_PEDIDO)";

// The active NF-e of the load's invoices, each under its own order's delivery, with its active CT-e.
const char* const kSqlNotasFiscais = R"(SELECT /*PRG# 5120*/ NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO NUMERO, NF.SERIE, NF.PESO_BRUTO,
       NF.PESO_LIQUIDO, NF.VALOR_TOTAL VALOR, NF.QUANTIDADE_VOLUMES QUANTIDADECAIXAS, NF.ID_INTEGRACAO_MONITORAMENTO,
       NS.SEQUENCIAL_NOTA_SAIDA, P.ID_ENTREGA_MONITORAMENTO NUMEROPEDIDO, CT.NUMERO_DOCUMENTO NUMEROCTE,
       CT.DATA_EMISSAO DATAEMISSAOCTE, NVL(CT.VALOR_TOTAL_CARGA, 0) VALORCTE
  FROM ZELTA_MAT.NOTA_SAIDA NS
  JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
  JOIN ZELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
  LEFT JOIN (SELECT CVP.SEQUENCIAL_NOTA_SAIDA, X.NUMERO_DOCUMENTO, X.DATA_EMISSAO, X.VALOR_TOTAL_CARGA
               FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO CVP JOIN ZELTA_FIS.CTE X ON X.ID_CTE = CVP.ID_CTE WHERE X.SITUACAO = 'A') CT
         ON CT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
 WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NF.SITUACAO = 'A' AND UPPER(NVL(R.SITUACAO, ' ')) <> 'C'
 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA)";

// The items of one NF-e with their product.
const char* const kSqlItensNota = R"(SELECT /*PRG# 5120*/ I.ID_ITEM_NOTA, I.CODIGO_PRODUTO, I.DESCRICAO_PRODUTO, I.UNIDADE_COMERCIAL UNIDADE,
       I.VALOR_UNITARIO_COMERCIAL VALORUNITARIO, I.QUANTIDADE_COMERCIAL QUANTIDADE, PR.PESO_BRUTO PESO_PRODUTO,
       PR.ID_INTEGRACAO_RAVEX PRODUTOID, I.ID_INTEGRACAO_MONITORAMENTO
  FROM ZELTA_NFE.ITEM_NOTA I
  LEFT JOIN ZELTA_VEN.PRODUTO PR ON TO_CHAR(PR.CODIGO_PRODUTO) = I.CODIGO_PRODUTO
 WHERE I.ID_NOTA_FISCAL = :NOTA ORDER BY I.ID_ITEM_NOTA)";

// A text of blanks counts as missing. This matches the id statements, which trim the column before
// they compare it, so an id column holding only blanks is treated here as not integrated and can
// still be filled there.
bool vazio(const db::Field& f) { return f.asString().trimmed().isEmpty(); }

// The partner's id of the load's billed trip, empty when it has none.
QString viagemDaCarga(double romaneio) {
    // Reads the table at the moment of the call. The trip's id may have been stored after the
    // caller's own query was opened, so that query would still show the load without it. A load
    // that is not found gives an empty text too.
    return db::Query::scalar(QStringLiteral("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                             {{QStringLiteral("R"), romaneio}}, QVariant(), DataBaseName())
        .toString();
}

// The weight an item adds to its product's line of the order's weights.
core::Decimal pesoDoItem(const db::DataSet& i) {
    // Reads a numeric column with null as zero, so the tests for zero below cover a missing value
    // and a stored 0 alike.
    const auto d = [&](const char* c) { return i.fieldByName(c).isNull() ? core::Decimal() : i.fieldByName(c).asDecimal(); };
    const core::Decimal quantidade = d("QUANTIDADE");
    const QString modo = i.fieldByName("MODO_EMBARQUE").asString().trimmed();
    // A dispatched item with a shipping mode other than "b" weighs what was weighed at dispatch.
    // With QUANTIDADE 10 and QUANTIDADE_PESO 98.4 the result is 98.4; with no weighed value it is
    // 10. This test comes before the one on the unit type, so a dispatched item of type "u" also
    // takes its weighed value.
    if (i.fieldByName("EXPEDIDO").asInteger() == 1 && !modo.isEmpty() && modo.compare(u"b", Qt::CaseInsensitive) != 0) {
        const core::Decimal pesado = d("QUANTIDADE_PESO");
        return pesado.isZero() ? quantidade : pesado;
    }
    // An item of unit type "u" is counted in pieces, so its quantity is multiplied by a weight per
    // piece: the average in stock, or the product's net weight when the average is missing or
    // zero. 10 pieces with no average and a net weight of 2.5 give 25.
    if (i.fieldByName("TIPO_UNIDADE_MEDIDA").asString().trimmed().compare(u"u", Qt::CaseInsensitive) == 0) {
        core::Decimal medio = d("PESO_MEDIO_ESTOQUE");
        if (medio.isZero()) medio = d("PESO_LIQUIDO");
        // A missing quantity counts as one piece here, while a stored 0 stays 0 and adds no
        // weight. That is why the field is tested for null again instead of using `quantidade`,
        // which has already turned null into zero.
        core::Decimal q = i.fieldByName("QUANTIDADE").isNull() ? core::Decimal::fromUnits(1, 0) : quantidade;
        q *= medio;
        return q;
    }
    // For the remaining items the quantity is taken as the weight itself. A null quantity adds
    // zero.
    return quantidade;
}

} // namespace

// What came back from one request. `transporte` is true both when no reply arrived and when the
// server answered 500 or above; `falha` is set in just these cases and `status` then stays 0. A
// reply below 500 has its real status and no `falha`, whether the partner accepted or refused.
struct TClienteRavex::Resposta {
    int status = 0;
    QString texto;
    bool transporte = false;
    // Why no reply was read: the transport's failure, or the server error.
    std::exception_ptr falha;
};

// One order with its customer and address, read through kSqlPedido. The fields are those of the
// last load: an id stored since then shows only after `pedido` has run again. `f` hands out a
// reference into the query, so a value needed across a reload is copied out first, as
// `EnviaPedido` does with the customer type.
struct TClienteRavex::Pedido {
    db::Query q{DataBaseName(), QStringLiteral("Q_Pedido")};
    const db::Field& f(const char* nome) const { return q.fieldByName(nome); }
    QString s(const char* nome) const { return q.fieldByName(nome).asString(); }
};

namespace {

// The customer of an order as the partner's reference point, without its city.
template <class Pedido>
Corpo pontoReferencia(const Pedido& p) {
    // The number is joined to the street only when there is one: "Rua A" with 12 gives "Rua A,
    // 12", and a blank number leaves "Rua A" without a trailing comma.
    QString endereco = p.s("RUA");
    if (!vazio(p.f("NUMERO"))) endereco += QStringLiteral(", ") + p.s("NUMERO");
    // The members that a new reference point and a changed one share. The Corpo is returned
    // unfinished: `EnviaPedido` adds "cidadeId" before taking the text, while
    // `alterarPontoReferencia` sends it as it stands. A blank district goes out as a single space.
    return Corpo()
        .add("codigo", p.s("CODIGO_CLIENTE"))
        .add("tipoPessoa", QStringLiteral("F"))
        .add("cnPjCpf", p.s("CGC"))
        .add("numeroIdentificacao", p.s("INSCRICAO_ESTADUAL"))
        .add("nome", p.s("RAZAO_SOCIAL"))
        .add("telefone", p.s("TELEFONE"))
        .add("email", p.s("E_MAIL"))
        .add("contato", p.s("CONTATO"))
        .add("endereco", endereco)
        .add("complemento", QString())
        .add("bairro", vazio(p.f("BAIRRO")) ? QStringLiteral(" ") : p.s("BAIRRO"))
        .add("cep", p.s("CEP"))
        .add("latitude", p.s("LATITUDE"))
        .add("longitude", p.s("LONGITUDE"))
        .add("grupoReferenciaId", p.s("GRUPO_REFERENCIA_ID"));
}

} // namespace

// What a creation differs in; the shared run is `cria`.
struct TClienteRavex::Criacao {
    // `recurso` names the resource for the URL lookup and for the log row. `caminho` is added to
    // the URL as it is, before the placeholder is replaced. `rotulo` labels the log row of a
    // success and `pendente` names the pending record of a failure. `falha` and `cauda` stand
    // before and after the partner's reply in the failure message. An empty `sucesso` shows no
    // green line.
    QString progresso{}, recurso{}, caminho{}, corpo{}, sucesso{}, rotulo{}, pendente{}, falha{}, cauda{};
    QString marca{}, valorMarca{};  // a placeholder of the path and its value
    QString metodo{QStringLiteral("POST")};
    // It has a second use: `cria` passes it to `grava` as the id that was read. For an update the
    // stored pointer must therefore still be the id named in the URL. For a creation it is empty,
    // and the pointer must still be empty too.
    QString sufixo{};  // appended to the path (encoded): the record's id for an update
    QString membroId{QStringLiteral("data")};  // the reply's member that holds the id
    // An UPDATE with the parameters :ID, :C and :LIDO, as `grava` sets them; `chaveGrava` is the
    // value for :C.
    QString sqlGrava{};
    QVariant chaveGrava{};
    // Gives the key of the log row from the id received. It must be set for each creation: it is
    // called without a test once the id is stored, and an empty std::function would throw at that
    // point.
    std::function<QString(const QString& id)> chaveLog{};
    // With `recusaAborta` a failed creation leaves by Abortado, so the caller can ignore the
    // result of `cria`; without it the caller must test for false. `recusaSemLinha` makes a
    // refusal by the partner return false with no message and no pending record. A transport
    // failure is reported even then.
    bool recusaAborta = true, recusaSemLinha = false;
    bool rotuloId = false;  // the log row's label is the id received
};

// Only keeps the values, with no call and no query. The company number filters the order and trip
// queries, `idApi` selects the API's row and marks the log rows, the token goes with each request,
// and `idEmpresaRavex` is sent as the order's "unidadeId".
TClienteRavex::TClienteRavex(int codigoEmpresa, int idApi, QString accessToken, QString idEmpresaRavex)
    : empresa_(codigoEmpresa), idApi_(idApi), token_(std::move(accessToken)), idEmpresaRavex_(std::move(idEmpresaRavex)) {}

// Both conditions are needed, because a refusal can arrive with status 200 and "success" false in
// its body. Another 2xx status, such as 201, does not count as accepted. "True" and "true" are
// equal here.
bool TClienteRavex::Aceito(int status, const QString& resposta) {
    return status == 200 && getCamposJsonString(resposta, QStringLiteral("success")).compare(u"true", Qt::CaseInsensitive) == 0;
}

// The display is optional: with no `exibirLog` set the text is dropped and the send runs the same
// way.
void TClienteRavex::linha(const QString& texto, const QColor& cor) {
    if (exibirLog) exibirLog(texto, cor);
}

// Leaves in the client's fields what was being sent when it stopped. The reply text is not among
// the parameters, so each caller sets vJsonRetorno itself right after this call; otherwise it
// would still hold the text of an earlier failure.
void TClienteRavex::pendencia(int status, const QString& recurso, const QString& envio, const QString& identificador) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = envio;
    vIdentificador = identificador;
}

// Loads the order, or loads it again. `EnviaPedido` calls it after the steps that store an id,
// because the open result does not show what `grava` wrote meanwhile. Company and order must both
// match, so an order of another company gives an empty result.
void TClienteRavex::pedido(Pedido& p, double sequencialPedido) {
    p.q.close();
    p.q.open(QString::fromUtf8(kSqlPedido), {{QStringLiteral("EMPRESA"), empresa_}, {QStringLiteral("PEDIDO"), sequencialPedido}});
}

// The resource's URL; `credenciais` false when the API has no login or the resource is missing.
QString TClienteRavex::url(const QString& recurso, bool& credenciais) {
    // The address is the API's base URL followed directly by the resource's path, with nothing put
    // between them. The resource is found by name without regard to case. Placeholders such as
    // :id_pedido are still in the text returned; filling them in is left to the caller.
    db::Query q(DataBaseName(), QStringLiteral("Q_ParametrosIntegracao"));
    q.open(QStringLiteral("SELECT A.USUARIO, A.SENHA, A.URL || R.STORED_PROCEDURE RECURSO FROM ZELTA_MAT.INTEGRACAO_API A, "
                          "ZELTA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                          "AND A.ID_INTEGRACAO_API = :ID AND UPPER(R.NOME_RECURSO) = UPPER(:NOME)"),
           {{QStringLiteral("ID"), idApi_}, {QStringLiteral("NOME"), recurso}});
    // User and password are only tested for being there; the requests themselves carry the token
    // given to the constructor. A missing resource leaves the result empty and so counts as a
    // missing login too.
    credenciais = !q.isEmpty() && !vazio(q.fieldByName("USUARIO")) && !vazio(q.fieldByName("SENHA"));
    if (!credenciais) {
        // Status 999 is set here for a send that stopped before any request was made, so it does
        // not come from the partner. The message is shown here once, and callers that find
        // `credenciais` false add none of their own.
        pendencia(999, recurso, QString(), QStringLiteral("Autenticação Pendente"));
        vJsonRetorno = QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração");
        linha(vJsonRetorno, kVermelho);
    }
    // The value means something only when `credenciais` is true, so the callers look at the flag
    // before they use the address.
    return q.fieldByName("RECURSO").asString();
}

// Makes one request with a client of its own. A network failure does not leave as an exception: it
// comes back in the Resposta, so callers test `transporte` first. An exception that is not a
// NetError still passes through.
TClienteRavex::Resposta TClienteRavex::chama(const QString& metodo, const QString& url, const QByteArray& corpo) {
    net::HttpClient cliente;
    cliente.setTimeouts(timeoutMs, timeoutMs);
    cliente.setBearerToken(token_);
    net::HttpRequest pedido;
    // A method other than POST or PUT is sent as GET. The text is not checked, so a misspelt
    // method would go out as a GET without any error.
    pedido.method = metodo == u"POST" ? net::HttpMethod::Post : metodo == u"PUT" ? net::HttpMethod::Put : net::HttpMethod::Get;
    pedido.url = url;
    pedido.body = corpo;
    pedido.contentType = "application/json";
    Resposta r;
    try {
        const net::HttpResponse resposta = cliente.send(pedido);
        r.texto = resposta.text();
        // After a 5xx nobody knows whether the partner stored the record, so it is handled like a
        // lost connection rather than a refusal. The exception is built but not thrown: `cria`
        // only needs the flag, while the owed calls rethrow it. A 4xx goes the other way and keeps
        // its status, as an answer.
        if (resposta.status >= 500) {
            r.transporte = true;
            r.falha = std::make_exception_ptr(
                net::HttpStatusError(QUrl(url).host(), metodo, resposta.status, QByteArray(), resposta.body));
        } else {
            r.status = resposta.status;
        }
    } catch (const net::NetError& e) {
        // The error's own text takes the place of the reply, and current_exception keeps the
        // original type for a later rethrow.
        r.transporte = true;
        r.texto = QString::fromUtf8(e.what());
        r.falha = std::current_exception();
    }
    return r;
}

// POST (or PUT, for an update) of one record. Accepted with a usable id: the
// id stored, a green line and a log row. A reply without one (a "data" object
// included) stores nothing.
bool TClienteRavex::cria(const Criacao& c) {
    // The shared run of a creation or update: find the address, send, judge the reply, then store
    // the id or report. True means the id is stored. False comes back only when `recusaAborta` is
    // off, or when `recusaSemLinha` silences a refusal. In the other failures, and without a
    // login, it throws Abortado.
    linha(c.progresso, kPreto);
    bool credenciais = false;
    QString endereco = url(c.recurso, credenciais) + c.caminho;
    // A missing login aborts whatever the creation's own options say, since each further request
    // would need the same login.
    if (!credenciais) {
        vAbortado = true;
        throw Abortado{};
    }
    // The value is percent-encoded before it goes into the path, so a slash or blank inside an id
    // cannot change the address. An empty `marca` means there is no placeholder to fill.
    if (!c.marca.isEmpty()) endereco.replace(c.marca, QString::fromLatin1(net::percentEncode(c.valorMarca, false)));
    endereco += QString::fromLatin1(net::percentEncode(c.sufixo, false));
    const Resposta r = chama(c.metodo, endereco, c.corpo.toUtf8());
    // The id is whatever text stands in `membroId`. When that member holds an object or an array,
    // the text begins with { or [ and is no id: {"data":{"x":1}} is not usable, {"data":"123"} is.
    const QString id = getCamposJsonString(r.texto, c.membroId);
    const bool usavel = !id.isEmpty() && !id.startsWith(u'{') && !id.startsWith(u'[');
    if (!r.transporte && Aceito(r.status, r.texto) && usavel) {
        vStatusCode = r.status;
        // The id is stored before anything reports success. If `grava` refuses because another
        // session changed the pointer, the exception leaves from here with no green line and no
        // log row. It is not an Abortado, so the sending methods do not turn it into false.
        grava(c.sqlGrava, id, c.chaveGrava, c.sufixo);
        if (!c.sucesso.isEmpty()) linha(c.sucesso, kVerde);
        GravaLogMonitoramento(c.recurso, QStringLiteral("I"), c.rotuloId ? id : c.rotulo, r.texto, c.corpo, c.chaveLog(id), r.status, idApi_);
        return true;
    }
    // This covers an accepted reply without a usable id as well as an outright refusal, as both
    // get here with `transporte` false.
    if (c.recusaSemLinha && !r.transporte) return false;
    pendencia(r.status, c.recurso, c.corpo, c.pendente);
    // For a transport failure the technical text is left out, so the message has only its fixed
    // parts. A refusal shows the partner's own reply between them.
    vJsonRetorno = c.falha + (r.transporte && r.status == 0 ? QString() : r.texto) + c.cauda;
    linha(vJsonRetorno, kVermelho);
    if (c.recusaAborta) {
        vAbortado = true;
        throw Abortado{};
    }
    return false;
}

// The state (or city) of the order's address at the partner; not found goes on.
bool TClienteRavex::localiza(bool estado, const Pedido& p) {
    // Looks up one id by GET and stores it beside the address it belongs to. True means that the
    // order may go on, not that something was found. False comes with vErro set, for a missing
    // login or a failed call. Unlike `cria` it does not throw, so the caller must test the result.
    const QString recurso = estado ? QStringLiteral("obterEstado") : QStringLiteral("obterCidade");
    if (estado) linha(QStringLiteral("Buscando Estado..."), kPreto);
    bool credenciais = false;
    QString endereco = url(recurso, credenciais);
    if (!credenciais) {
        vErro = true;
        return false;
    }
    if (!estado) linha(QStringLiteral("Buscando Cidade..."), kPreto);
    // The values go into the path percent-encoded: a city is "Campo Grande", "São Paulo".
    const auto troca = [&](const char* marca, const QString& valor) {
        endereco.replace(QString::fromLatin1(marca), QString::fromLatin1(net::percentEncode(valor, false)));
    };
    // The state is looked up by its abbreviation and the country, the city by name within the
    // state's id at the partner. So the state has to be resolved, and the order loaded again,
    // before the city is asked for; otherwise the city's path would carry an older state id or
    // none.
    if (estado) {
        troca(":sigla", p.s("UF"));
        troca(":pais", QStringLiteral("Brasil"));
    } else {
        troca(":estadoId", p.s("ID_UF_RAVEX"));
        troca(":nome", p.s("CIDADE"));
    }
    const Resposta r = chama(QStringLiteral("GET"), endereco, "{}");
    if (r.transporte) {
        pendencia(r.status, recurso, QStringLiteral("{}"), QStringLiteral("Localiza ObterEstado Pendente"));
        vJsonRetorno = estado ? QStringLiteral("Atenção! Falha no ObterEstado - ") + r.texto +
                                    QStringLiteral(", verifique no console de integração")
                              : r.texto;
        linha(vJsonRetorno, kVermelho);
        vErro = true;
        return false;
    }
    const QString id = getCamposJsonString(r.texto, QStringLiteral("id"));
    // Not found, refused or without an id: nothing is stored and the order goes on. The column
    // stays empty, so the next send of the order looks it up again.
    if (!Aceito(r.status, r.texto) || id.isEmpty()) {
        linha(estado ? QStringLiteral("Estado não encontrada") : QStringLiteral("Cidade não encontrada"), kDestaque);
        return true;
    }
    // The column name is put into the SQL text because a parameter cannot stand for a name. It is
    // one of these two fixed names; the id and the key go in as parameters.
    const QString coluna = estado ? QStringLiteral("ID_UF_RAVEX") : QStringLiteral("ID_CIDADE_RAVEX");
    // The id must go to the row the address was read from. IDENTIFICA_UF is "localEntrega" when
    // the delivery place has a state of its own. An order with a place in MS writes to
    // LOCAL_ENTREGA; one whose place has no state, or that has no place, writes to CLIENTE.
    // `grava` gets no `lido`, so an id that is already there is not replaced by a different one.
    if (p.s("IDENTIFICA_UF") == u"localEntrega" && !p.f("SEQUENCIAL_LOCAL_ENTREGA").isNull())
        grava(QStringLiteral("UPDATE ZELTA_FIN.LOCAL_ENTREGA SET ") + coluna +
                  QStringLiteral(" = :ID WHERE SEQUENCIAL_LOCAL_ENTREGA = :C AND (NVL(TRIM(") + coluna +
                  QStringLiteral("), ' ') = NVL(TRIM(:LIDO), ' ') OR ") + coluna + QStringLiteral(" = :ID)"),
              id, p.f("SEQUENCIAL_LOCAL_ENTREGA").value());
    else
        grava(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ") + coluna + QStringLiteral(" = :ID WHERE CODIGO_CLIENTE = :C AND (NVL(TRIM(") +
                  coluna + QStringLiteral("), ' ') = NVL(TRIM(:LIDO), ' ') OR ") + coluna + QStringLiteral(" = :ID)"),
              id, p.f("CODIGO_CLIENTE").value());
    linha(estado ? QStringLiteral("Estado encontrado com sucesso...") : QStringLiteral("Cidade encontrado com sucesso..."), kVerde);
    GravaLogMonitoramento(recurso, QStringLiteral("I"), estado ? QStringLiteral("ObterEstado") : QStringLiteral("ObterCidade"),
                          r.texto, QStringLiteral("{}"), p.s("SEQUENCIAL_PEDIDO"), r.status, idApi_);
    return true;
}

// Sends the orders whose numbers stand in ZELTA.CLAUSULA_IN under key 1, so that list must be
// filled beforehand. With no numbers it returns true without doing anything.
bool TClienteRavex::EnviaPedidos() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1"));
    QList<double> pedidos;
    // The numbers are copied out first, so the sends do not run in the middle of reading this
    // result.
    for (q.first(); !q.eof(); q.next()) pedidos << q.fieldByName("NUMERO").asFloat();
    // The first order that fails ends the run. The orders before it stay sent, and those after it
    // are not tried.
    for (double p : pedidos)
        if (!EnviaPedido(p)) return false;
    return true;
}

// Sends one order in the sequence customer type, state, city, reference point, products, order,
// items. The sequence matters because a later body or path carries ids stored by earlier steps.
// Steps whose id is already stored are skipped, so sending again after a failure continues where
// it stopped. False means that the order is not fully sent.
bool TClienteRavex::EnviaPedido(double sequencialPedido) {
    vAbortado = false;
    // The number arrives as a double. Written directly, QString::number would turn 1234567 into
    // 1.23457e+06, so it goes through an integer first.
    const QString numeroPedido = QString::number(qint64(sequencialPedido));
    const auto chaveId = [](const QString& id) { return id; };
    try {
        linha(QStringLiteral("Integrando Pedido ") + numeroPedido + QStringLiteral("..."), kPreto);
        Pedido p;
        pedido(p, sequencialPedido);
        // An order that does not exist in this company is passed over as a success, so a list in
        // `EnviaPedidos` goes on to the next one.
        if (p.q.isEmpty()) return true;
        // A customer without a type has nothing to register, and the reference point is then sent
        // with an empty "grupoReferenciaId". With a type, it is registered only while the type has
        // no id, so customers sharing a type do not create it again.
        if (vazio(p.f("GRUPO_REFERENCIA_ID")) && !p.f("SEQUENCIAL_TIPO_CLIENTE").isNull()) {
            const QVariant tipo = p.f("SEQUENCIAL_TIPO_CLIENTE").value();
            const QString descricao = db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.TIPO_CLIENTE WHERE "
                                                                       "SEQUENCIAL_TIPO_CLIENTE = :T"),
                                                        {{QStringLiteral("T"), tipo}}, QVariant(), DataBaseName())
                                          .toString();
            // The result is not tested because the default `recusaAborta` applies: on any failure
            // `cria` throws and the order ends there.
            cria({.progresso = QStringLiteral("Enviando Tipo de Cliente..."), .recurso = QStringLiteral("enviarGrupoReferencia"),
                  .corpo = Corpo().add("nome", descricao).texto(),
                  .sucesso = QStringLiteral("Tipo de Cliente enviado com sucesso..."),
                  .rotulo = QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído"),
                  .pendente = QStringLiteral("Envio de Grupo de Referência Pendente"),
                  .falha = QStringLiteral("Atenção! Falha no Envio do Grupo de Referência - "),
                  .cauda = QStringLiteral(", verifique no console de integração"),
                  .sqlGrava = QStringLiteral("UPDATE ZELTA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE "
                                             "SEQUENCIAL_TIPO_CLIENTE = :C AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                  .chaveGrava = tipo, .chaveLog = chaveId});
            // Brings the new group id into GRUPO_REFERENCIA_ID, which the reference point sends.
            pedido(p, sequencialPedido);
        }
        // A stored city id is enough to skip both lookups, since no body here uses the state's id
        // and it serves only to find the city. When the city is missing, the state is looked up
        // only if its id is missing as well, and the reload then gives the city lookup the id just
        // stored.
        if (vazio(p.f("ID_CIDADE_RAVEX"))) {
            if (vazio(p.f("ID_UF_RAVEX"))) {
                if (!localiza(true, p)) return false;
                pedido(p, sequencialPedido);
            }
            if (!localiza(false, p)) return false;
        } else {
            linha(QStringLiteral("Cidade e Estado já parametrizados..."), kPreto);
        }
        // Needed whatever path was taken above: a city id just stored has to be in the body of the
        // reference point.
        pedido(p, sequencialPedido);
        // The customer is the one for the shipment when the order names one, otherwise the order's
        // own, as the query joins them. It is registered once; later changes to it go through
        // `alterarPontoReferencia`.
        if (vazio(p.f("PONTO_REFERENCIA_ID"))) {
            cria({.progresso = QStringLiteral("Enviando Ponto de Referencia..."), .recurso = QStringLiteral("enviarPontoReferencia"),
                  .corpo = pontoReferencia(p).add("cidadeId", p.s("ID_CIDADE_RAVEX")).texto(),
                  .sucesso = QStringLiteral("Ponto de Referência enviado com sucesso..."),
                  .rotulo = QStringLiteral("Envio de Ponto de Referência Concluído"),
                  .pendente = QStringLiteral("Envio de Ponto de Referência Pendente"),
                  .falha = QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - "),
                  .cauda = QStringLiteral(", verifique no console de integração"),
                  .sqlGrava = QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_CLIENTE = :C"
                                             " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                  .chaveGrava = p.f("CODIGO_CLIENTE").value(), .chaveLog = chaveId});
        }

        // The products not yet registered, each once, and the order's weight line.
        db::Query itens(DataBaseName(), QStringLiteral("Q_ItemPedido"));
        itens.open(QString::fromUtf8(kSqlItens), {{QStringLiteral("PEDIDO"), sequencialPedido}});
        std::map<QString, core::Decimal> pesos;
        QSet<qint64> registrados;
        for (itens.first(); !itens.eof(); itens.next()) {
            // The weight is added before the test that skips the item, so items of products
            // already registered count too. Two items with the same product code add up under one
            // key.
            pesos[itens.fieldByName("CODIGO_PRODUTO").asString()] += pesoDoItem(itens);
            const qint64 produto = itens.fieldByName("SEQUENCIAL_PRODUTO").asInteger();
            // The result was read before the first product was sent, so a second item of the same
            // product still shows no id. `registrados` remembers what this run has registered:
            // with items of products 10, 10 and 11, product 10 goes out once.
            if (!vazio(itens.fieldByName("PROD_INTEGRACAO_RAVEX")) || registrados.contains(produto)) continue;
            const QString sp = QString::number(produto);
            // With `recusaAborta` off a failure comes back as false and ends the order here. The
            // products sent before it keep their ids and are skipped next time.
            if (!cria({.progresso = QStringLiteral("Enviando Produto: ") + sp, .recurso = QStringLiteral("enviarProdutos"),
                       .corpo = Corpo()
                                    .add("codigo", itens.fieldByName("CODIGO_PRODUTO").asString())
                                    .add("descricao", itens.fieldByName("DESCRICAO").asString())
                                    .add("unidade", itens.fieldByName("UNIDADE_MEDIDA_INDEA").asString())
                                    .add("pesoLiquido", numero(itens.fieldByName("PESO_LIQUIDO")))
                                    .add("pesoBruto", numero(itens.fieldByName("PESO_BRUTO")))
                                    .texto(),
                       .sucesso = QStringLiteral("Produto: ") + sp + QStringLiteral(" enviado com sucesso!"),
                       .rotulo = QStringLiteral("Envio de Produto Concluído"),
                       .pendente = QStringLiteral("Envio de Produto Pendente"),
                       .falha = QStringLiteral("Atenção! Falha no Envio do Produto - "),
                       .cauda = QStringLiteral(", verifique no console de integração"),
                       .sqlGrava = QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PRODUTO = :C"
                                                  " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                       .chaveGrava = produto, .chaveLog = [sp](const QString&) { return sp; }, .recusaAborta = false}))
                return false;
            registrados.insert(produto);
        }

        // Brings in PONTO_REFERENCIA_ID, which the body of the order needs when the customer was
        // registered just above.
        pedido(p, sequencialPedido);
        if (vazio(p.f("PED_INTEGRACAO_RAVEX"))) {
            const QString peso = pesos.empty() ? QStringLiteral("0.00") : pesos.begin()->second.toString(2);
            // The creation has no `sucesso` text, so no green line appears for it; the order is
            // announced as integrated only once its items are through. The reload after it fetches
            // PED_INTEGRACAO_RAVEX, which goes into the path of the items.
            if (!cria({.progresso = QStringLiteral("Enviando Pedido"), .recurso = QStringLiteral("enviarPedido"),
                       .corpo = Corpo()
                                    .add("numero", p.s("SEQUENCIAL_PEDIDO"))
                                    .add("estimativaEntrega", data(p.f("DATA_ENTREGA")))
                                    .add("dataPedido", data(p.f("DATA_EMISSAO")))
                                    .add("pesoBruto", peso)
                                    .add("pesoLiquido", peso)
                                    .add("valorPedido", numero(p.f("VALOR"), 2))
                                    .add("observacoes", p.s("OBSERVACAO"))
                                    .add("unidadeId", idEmpresaRavex_)
                                    .add("pontoReferenciaId", p.s("PONTO_REFERENCIA_ID"))
                                    .texto(),
                       .rotulo = QStringLiteral("Confirmação de Envio do Pedido Concluído"),
                       .pendente = QStringLiteral("Envio de Pedido Pendente"),
                       .falha = QStringLiteral("Atenção! Falha no Envio do Pedido - "),
                       .cauda = QStringLiteral(", verique no console de integração"),
                       .sqlGrava = QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PEDIDO = :C"
                                                  " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                       .chaveGrava = sequencialPedido, .chaveLog = chaveId, .recusaAborta = false}))
                return false;
            pedido(p, sequencialPedido);
        }

        // Opened afresh for the second pass over the items. This pass depends on the order's id
        // and on the product ids of the first pass being stored.
        itens.close();
        itens.open(QString::fromUtf8(kSqlItens), {{QStringLiteral("PEDIDO"), sequencialPedido}});
        int comId = 0;
        const int total = itens.recordCount();
        for (itens.first(); !itens.eof(); itens.next()) {
            // An item that already has an id counts as done without a request. That is how a
            // repeated send picks up after the last item that went through.
            if (!vazio(itens.fieldByName("ITEM_INTEGRACAO_RAVEX"))) {
                ++comId;
                continue;
            }
            const QString si = itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asString();
            const QString produtoId = db::Query::scalar(QStringLiteral("SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_VEN.PRODUTO WHERE "
                                                                       "SEQUENCIAL_PRODUTO = :P"),
                                                        {{QStringLiteral("P"), itens.fieldByName("SEQUENCIAL_PRODUTO").value()}},
                                                        QVariant(), DataBaseName())
                                          .toString();
            // A refused item ends the order without a message or pending record, because
            // `recusaSemLinha` is set; a failed call is reported. Either way the items before it
            // keep their ids. The item's path names the order through :id_pedido, so the order has
            // to exist at the partner first.
            if (!cria({.progresso = QStringLiteral("Enviando Item: ") + si, .recurso = QStringLiteral("enviarItensPedido"),
                       .corpo = Corpo()
                                    .add("quantidade", numero(itens.fieldByName("QUANTIDADE")))
                                    .add("valorUnitario", numero(itens.fieldByName("VALOR_UNITARIO")))
                                    .add("produtoId", produtoId)
                                    .texto(),
                       .sucesso = QStringLiteral("Itens do Pedido: ") + si + QStringLiteral(" enviado com sucesso..."),
                       .rotulo = QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído"),
                       .pendente = QStringLiteral("Envio de Itens do Pedido Pendente"),
                       .falha = QStringLiteral("Atenção! Falha no Envio de Itens do Pedido - "),
                       .cauda = QStringLiteral(", verifique no console de integração"),
                       .marca = QStringLiteral(":id_pedido"), .valorMarca = p.s("PED_INTEGRACAO_RAVEX"),
                       .sqlGrava = QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :ID WHERE "
                                                  "SEQUENCIAL_ITEM_PEDIDO = :C AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                       .chaveGrava = itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value(),
                       .chaveLog = [si](const QString&) { return si; }, .recusaAborta = false, .recusaSemLinha = true}))
                return false;
            ++comId;
        }
        // A failed item has returned before this point, so the counts agree once each item has an
        // id. An order without items arrives with 0 == 0 and is marked as well.
        if (comId == total) {
            db::Transaction t(*db::Database::find(DataBaseName()));
            db::Query u(DataBaseName());
            // Both statements go in one block and one transaction. The UPDATE sets the order's
            // existing rows to 'E', and the INSERT adds a row only when the order has none.
            // Running it again for the same order therefore changes nothing: the row is already
            // 'E' and exists.
            u.sql().setText(QStringLiteral(
                "BEGIN UPDATE ZELTA_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'E' WHERE SEQUENCIAL_PEDIDO = :P "
                "AND NVL(SITUACAO_INTEGRACAO, ' ') <> 'E'; "
                "INSERT INTO ZELTA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO_PEDIDO, "
                "SITUACAO_INTEGRACAO, NOME_ARQUIVO) SELECT ZELTA_VEN.SQ_PEDIDO_INTEGRACAO.NEXTVAL, :P, :E, 'F', 'E', 'API' FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :P); END;"));
            u.paramByName(QStringLiteral("P")).setValue(sequencialPedido);
            u.paramByName(QStringLiteral("E")).setValue(empresa_);
            u.execSql();
            t.commit();
            linha(QStringLiteral("Pedido ") + numeroPedido + QStringLiteral(" integrado com sucesso..."), kVerde);
        }
        // Reached by a completed order only; it sets this order's lines apart from those of the
        // next.
        linha(QString(36, u'.'), kPreto);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// The vehicle's owner at the partner, by its tax id. Not found goes on; a
// failed call ends the load send.
bool TClienteRavex::localizarTransportadora(const db::DataSet& veiculo) {
    // The outcome is in vExisteTransportadora, not in the return value: the method returns true
    // both for a carrier found and for one not found, and leaves by Abortado otherwise.
    // `EnviaCarga` reads the flag afterwards.
    const QString recurso = QStringLiteral("localizarTransportadora");
    linha(QStringLiteral("Localizando Transportadora..."), kPreto);
    bool credenciais = false;
    const QString endereco = url(recurso, credenciais);
    if (!credenciais) {
        vAbortado = true;
        throw Abortado{};
    }
    // The tax id is added directly to the end of the resource's URL, so the stored path has to end
    // where the value begins.
    const Resposta r = chama(QStringLiteral("GET"),
                             endereco + QString::fromLatin1(net::percentEncode(veiculo.fieldByName("CNPJ_CPF").asString(), false)),
                             "{}");
    const QString id = getCamposJsonString(r.texto, QStringLiteral("id"));
    const bool usavel = !id.isEmpty() && !id.startsWith(u'{') && !id.startsWith(u'[');
    if (!r.transporte && Aceito(r.status, r.texto) && usavel) {
        vStatusCode = r.status;
        // The id read with the vehicle is given as `lido`, because the lookup runs even for an
        // owner that already has one. A stored 40 can so be replaced by the partner's current 55,
        // while an id another session wrote since the vehicle was read is kept and this write is
        // refused.
        grava(QStringLiteral("UPDATE ZELTA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_PROPRIETARIO = :C"
                             " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
              id, veiculo.fieldByName("CODIGO_PROPRIETARIO").value(), veiculo.fieldByName("TRANSPORTADORID").asString());
        vExisteTransportadora = true;
        linha(QStringLiteral("Atualização Transportadora enviado com sucesso..."), kVerde);
        GravaLogMonitoramento(recurso, QStringLiteral("I"), id, r.texto, QStringLiteral("{}"),
                              veiculo.fieldByName("CODIGO_PROPRIETARIO").asString(), r.status, idApi_);
        return true;
    }
    // An answer that names no carrier is a normal outcome: the flag goes down and the caller
    // decides. Only a request without an answer, or one that met a server error, goes on to the
    // failure below.
    vExisteTransportadora = false;
    if (!r.transporte) return true;
    pendencia(r.status, recurso, QStringLiteral("{}"), QStringLiteral("Consulta de Transportadora Pendente"));
    vJsonRetorno = QStringLiteral("Atenção! Falha na Consulta da Transportadora - ") + (r.status == 0 ? QString() : r.texto) +
                   QStringLiteral(", verifique no console de integração");
    linha(vJsonRetorno, kVermelho);
    vAbortado = true;
    throw Abortado{};
}

// Registers what a load's vehicle needs, in the sequence vehicle type, carrier, vehicle, because
// the vehicle's body names the ids of the other two. True does not by itself mean that the vehicle
// is registered: it is also returned when the carrier was not located.
bool TClienteRavex::EnviaCarga(double codigoEquipamento) {
    vAbortado = false;
    // Cleared at the start because a vehicle whose owner has no tax id skips the lookup. A true
    // left by the previous vehicle would then let this one be registered.
    vExisteTransportadora = false;
    try {
        db::Query tipo(DataBaseName(), QStringLiteral("Q_TipoVeiculo"));
        tipo.open(QString::fromUtf8(kSqlTipoVeiculo), {{QStringLiteral("EQUIPAMENTO"), codigoEquipamento}});
        // The query is empty when the vehicle has no fleet type; the step is then skipped and the
        // vehicle is still tried. The id belongs to the type, so vehicles of one type register it
        // once.
        if (!tipo.isEmpty() && vazio(tipo.fieldByName("TIPOVEICULOID"))) {
            const QString codigoTipo = tipo.fieldByName("CODIGO_TIPO").asString();
            cria({.progresso = QStringLiteral("Enviando Tipo Veículo..."), .recurso = QStringLiteral("enviarTipoVeiculo"),
                  .corpo = Corpo()
                               .add("nome", tipo.fieldByName("NOME").asString())
                               .add("peso", numero(tipo.fieldByName("CAPACIDADE_KG")))
                               .add("cubagem", numero(tipo.fieldByName("CAPACIDADE_M3")))
                               .add("tara", numero(tipo.fieldByName("TARA")))
                               .add("descricao", QString())
                               .add("ehCavalo", false)
                               .texto(),
                  .sucesso = QStringLiteral("Tipo Veículo enviado com sucesso..."),
                  .rotulo = QStringLiteral("Envio de Tipo Veículo Concluído"),
                  .pendente = QStringLiteral("Envio de Tipo Veículo Pendente"),
                  .falha = QStringLiteral("Atenção! Falha no Envio do Tipo Veículo - "),
                  .cauda = QStringLiteral(", verifique no console de integração"),
                  .sqlGrava = QStringLiteral("UPDATE ZELTA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_TIPO = :C"
                                             " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                  .chaveGrava = tipo.fieldByName("CODIGO_TIPO").value(),
                  .chaveLog = [codigoTipo](const QString&) { return codigoTipo; }});
        }

        // Opened after the type was handled. The result is used to find the carrier and to see
        // whether the vehicle already has an id.
        db::Query veiculo(DataBaseName(), QStringLiteral("Q_Veiculo"));
        veiculo.open(QString::fromUtf8(kSqlVeiculo), {{QStringLiteral("EQUIPAMENTO"), codigoEquipamento}});
        if (veiculo.isEmpty()) {
            linha(QStringLiteral("Veículo ") + QString::number(qint64(codigoEquipamento)) +
                      QStringLiteral(" não encontrado no cadastro de frota"),
                  kVermelho);
            return false;
        }
        if (!vazio(veiculo.fieldByName("CNPJ_CPF"))) localizarTransportadora(veiculo);
        // The vehicle names its carrier at the partner: it is registered only
        // once the carrier was found there.
        if (!vExisteTransportadora) {
            linha(QStringLiteral("Transportadora não localizada"), kDestaque);
            return true;
        }
        // A vehicle already registered is left as it is, although the carrier's id may just have
        // been refreshed. Changes to its data are sent by `alterarVeiculoRavex`.
        if (!vazio(veiculo.fieldByName("EQUIPAMENTOID"))) return true;
        // The carrier lookup has just written the owner's id. Without reopening, TRANSPORTADORID
        // in the body would be the value from before the lookup, empty for an owner located for
        // the first time.
        veiculo.close();
        veiculo.open(QString::fromUtf8(kSqlVeiculo), {{QStringLiteral("EQUIPAMENTO"), codigoEquipamento}});
        const QString codigoEquip = veiculo.fieldByName("CODIGO_EQUIPAMENTO").asString();
        // "eixos" carries what the query makes of TIPO_RODADO: '02' and '05' give 2, anything else
        // gives 3, a missing type included. There is no fixed label for the log row; `rotuloId`
        // puts the id received in its place.
        cria({.progresso = QStringLiteral("Enviando Veículo"), .recurso = QStringLiteral("enviarVeiculo"),
              .corpo = Corpo()
                           .add("transportadoraId", veiculo.fieldByName("TRANSPORTADORID").asString())
                           .add("tipoVeiculoId", veiculo.fieldByName("TIPOVEICULOID").asString())
                           .add("frota", veiculo.fieldByName("FROTA").asString())
                           .add("placa", veiculo.fieldByName("PLACA").asString())
                           .add("peso", numero(veiculo.fieldByName("CAPACIDADE_KG")))
                           .add("cubagem", numero(veiculo.fieldByName("CAPACIDADE_M3")))
                           .add("tara", numero(veiculo.fieldByName("TARA")))
                           .add("eixos", veiculo.fieldByName("TIPO_RODADO").asString())
                           .add("spot", false)
                           .add("estrangeiro", false)
                           .texto(),
              .sucesso = QStringLiteral("Veículo enviado com sucesso..."),
              .pendente = QStringLiteral("Envio de Veículo Pendente"),
              .falha = QStringLiteral("Atenção! Falha no Envio do Veículo - "),
              .cauda = QStringLiteral(", verifique no console de integração"),
              .sqlGrava = QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_EQUIPAMENTO = :C"
                                                " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
              .chaveGrava = veiculo.fieldByName("CODIGO_EQUIPAMENTO").value(),
              .chaveLog = [codigoEquip](const QString&) { return codigoEquip; }, .rotuloId = true});
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// Sends the present data of an order's customer over the reference point it already has. The
// record is found by the stored id, so without one it only shows a message and makes no request.
// `carga` is not sent: it becomes vIdentificador if the change fails.
bool TClienteRavex::alterarPontoReferencia(double sequencialPedido, const QString& carga) {
    vAbortado = false;
    try {
        Pedido p;
        pedido(p, sequencialPedido);
        if (p.q.isEmpty() || vazio(p.f("PONTO_REFERENCIA_ID"))) {
            linha(QStringLiteral("Atenção! O cliente do pedido ") + QString::number(qint64(sequencialPedido)) +
                      QStringLiteral(" ainda não está integrado com Ravex, envie o pedido antes de alterá-lo."),
                  kVermelho);
            return false;
        }
        // Three things differ from the creation: the method is PUT, the stored id closes the path,
        // and the reply's id is read from "id" instead of "data". With 55 stored, the request
        // names 55, and the id in the reply is written only while the column still holds 55 or
        // already holds the new one.
        return cria({.progresso = QStringLiteral("Alterando Ponto de Referência..."),
                     .recurso = QStringLiteral("AlterarPontoReferencia"), .corpo = pontoReferencia(p).texto(),
                     .sucesso = QStringLiteral("Ponto de Referência alterado com sucesso..."),
                     .rotulo = QStringLiteral("Update de Ponto de Referência Concluído"), .pendente = carga,
                     .falha = QStringLiteral("Atenção! Falha na Alteração do Ponto de Referência - "),
                     .metodo = QStringLiteral("PUT"), .sufixo = p.s("PONTO_REFERENCIA_ID"), .membroId = QStringLiteral("id"),
                     .sqlGrava = QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_CLIENTE = :C"
                                             " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                     .chaveGrava = p.f("CODIGO_CLIENTE").value(), .chaveLog = [](const QString& id) { return id; }});
    } catch (const Abortado&) {
        return false;
    }
}

// The counterpart of `EnviaCarga` for a vehicle that is already registered. It neither looks up
// the carrier nor registers the type, so it sends the type id that is stored at this moment. A
// vehicle that is unknown or has no id is refused before any request.
bool TClienteRavex::alterarVeiculoRavex(double codigoEquipamento) {
    vAbortado = false;
    try {
        db::Query veiculo(DataBaseName(), QStringLiteral("Q_Veiculo"));
        veiculo.open(QString::fromUtf8(kSqlVeiculo), {{QStringLiteral("EQUIPAMENTO"), codigoEquipamento}});
        if (veiculo.isEmpty() || vazio(veiculo.fieldByName("EQUIPAMENTOID"))) {
            linha(QStringLiteral("Atenção! O veículo ") + QString::number(qint64(codigoEquipamento)) +
                      QStringLiteral(" ainda não está integrado com Ravex, envie a carga antes de alterá-lo."),
                  kVermelho);
            return false;
        }
        const QString codigoEquip = veiculo.fieldByName("CODIGO_EQUIPAMENTO").asString();
        // The vehicle's id closes the path and is at the same time the value `grava` expects to
        // find in the column. The id itself is read from "data", as in a creation. A failure
        // throws Abortado inside `cria` and so ends as false.
        return cria({.progresso = QStringLiteral("Enviando Atualização Veículo..."), .recurso = QStringLiteral("alterarVeiculo"),
                     .corpo = Corpo()
                                  .add("tipoVeiculoId", veiculo.fieldByName("TIPOVEICULOID").asString())
                                  .add("frota", veiculo.fieldByName("FROTA").asString())
                                  .add("peso", numero(veiculo.fieldByName("CAPACIDADE_KG")))
                                  .add("cubagem", numero(veiculo.fieldByName("CAPACIDADE_M3")))
                                  .add("tara", numero(veiculo.fieldByName("TARA")))
                                  .add("spot", true)
                                  .texto(),
                     .sucesso = QStringLiteral("Veículo enviado com sucesso..."),
                     .pendente = QStringLiteral("Atualização de Veículo Pendente"),
                     .falha = QStringLiteral("Atenção! Falha na Atualização do Veículo - "),
                     .cauda = QStringLiteral(", verifique no console de integração"), .metodo = QStringLiteral("PUT"),
                     .sufixo = veiculo.fieldByName("EQUIPAMENTOID").asString(),
                     .sqlGrava = QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_EQUIPAMENTO = :C"
                                                " AND (NVL(TRIM(ID_INTEGRACAO_RAVEX), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_RAVEX = :ID)"),
                     .chaveGrava = veiculo.fieldByName("CODIGO_EQUIPAMENTO").value(),
                     .chaveLog = [codigoEquip](const QString&) { return codigoEquip; }, .rotuloId = true});
    } catch (const Abortado&) {
        return false;
    }
}

// What one request of the billed trip gave. With `credenciais` false no request was made and the
// other members have their initial values. `aceito` alone is enough for a lookup or a
// cancellation; a creation also needs `criado`.
struct TClienteRavex::Chamada {
    bool credenciais = false;
    Resposta r;
    bool aceito = false;
    QString id;
    // Accepted with an id that can be stored (a "data" object is none).
    bool criado() const { return aceito && !id.isEmpty() && !id.startsWith(u'{') && !id.startsWith(u'['); }
};

// One call of the billed trip: the resource's URL with its placeholders
// filled in (encoded), the request, and whether the partner accepted it.
TClienteRavex::Chamada TClienteRavex::chamada(const QString& metodo, const QString& recurso, const QString& sufixo,
                                              const Marcas& marcas,
                                              const QString& corpo) {
    Chamada c;
    QString endereco = url(recurso, c.credenciais);
    // Unlike `cria`, this does not throw for a missing login. Each caller reacts in its own way:
    // the lookups set vErro, `enviaDevido` answers SemLogin, and the cancellation aborts.
    if (!c.credenciais) return c;
    for (const auto& [marca, valor] : marcas)
        endereco.replace(QString::fromLatin1(marca), QString::fromLatin1(net::percentEncode(valor, false)));
    endereco += QString::fromLatin1(net::percentEncode(sufixo, false));
    c.r = chama(metodo, endereco, corpo.toUtf8());
    // Read from "data", where a creation returns its id. The lookups ignore this value and read
    // "id" from the reply text themselves.
    c.id = getCamposJsonString(c.r.texto, QStringLiteral("data"));
    c.aceito = !c.r.transporte && Aceito(c.r.status, c.r.texto);
    return c;
}

// A lookup of the trip or of a delivery: its finding is only reported; a
// failed call stops the send.
bool TClienteRavex::localizaViagem(const QString& recurso, const QString& sufixo,
                                   std::initializer_list<std::pair<const char*, QString>> marcas, const QString& achou,
                                   const QString& naoAchou, const QString& rotulo, const QString& chave, const QString& pendente,
                                   const QString& falha, QString* idAchado) {
    const Chamada c = chamada(QStringLiteral("GET"), recurso, sufixo, marcas, QStringLiteral("{}"));
    // Filled before the failure tests, so the caller's variable does not keep the id of an earlier
    // delivery. It is empty when the partner holds no such record. `enviaDevido` later relies on
    // that difference to settle a mark left by an earlier send.
    if (idAchado) *idAchado = c.aceito ? getCamposJsonString(c.r.texto, QStringLiteral("id")) : QString();
    if (!c.credenciais) {
        vErro = true;
        return false;
    }
    if (c.r.transporte) {
        pendencia(c.r.status, recurso, QStringLiteral("{}"), pendente);
        vJsonRetorno = falha + (c.r.status == 0 ? QString() : c.r.texto) + QStringLiteral(", verifique no console de integração");
        linha(vJsonRetorno, kVermelho);
        vErro = true;
        return false;
    }
    // The partner answered but did not accept: that is the "not found" of a lookup. It returns
    // true like a find, so only the missing login and the failed call stop the trip.
    if (!c.aceito) {
        linha(naoAchou, kDestaque);
        return true;
    }
    linha(achou, kVerde);
    GravaLogMonitoramento(recurso, QStringLiteral("I"), rotulo, c.r.texto, QStringLiteral("{}"), chave, c.r.status, idApi_);
    return true;
}

namespace {

// The partner's refusal of the trip, in its own reply; or a call that could
// not be made for want of the login.
struct RecusaViagem : Exception {
    using Exception::Exception;
};

} // namespace

// One record of the billed trip (the trip, a delivery): marked with its body
// before the POST, its id and log row written together after it. A mark of an
// earlier run is settled by what the lookup just found at the partner: the
// record found is taken as the one sent, or, when the partner holds none, the
// mark goes and the record is sent. A standing mark's body goes as it was.
TClienteRavex::Desfecho TClienteRavex::enviaDevido(const Envio& e) {
    // The mark is identified by resource and key, so the same record finds its own mark again in a
    // later run. `pending` gives the body of a send whose outcome was not recorded, or nothing.
    const net::OwedMark marca(e.recurso, e.chave, DataBaseName());
    const std::optional<QString> pendente = marca.pending();
    // `e.corpo` is called only when no mark stands. For the trip this matters, because building
    // the body reads the server's clock: a repeated send goes with the times first recorded, not
    // with new ones.
    const QString corpo = pendente ? *pendente : e.corpo();
    Chamada c;
    // This local `grava` hides the function of the same name, hence the zelta:: inside it. It
    // gives no `lido`, so the id goes only into a pointer that is still empty or already holds it.
    // The log row gets the body that was really used, be it the mark's or a new one.
    auto grava = [&](const QString& id, const QString& retorno, int status, const QString& rotulo) {
        zelta::grava(e.sqlGrava, id, e.chaveGrava);
        GravaLogMonitoramento(e.recurso, QStringLiteral("I"), rotulo, retorno, corpo, e.chaveLog, status, idApi_);
    };
    net::OwedCall passos;
    passos.subject = e.assunto;
    passos.databaseName = DataBaseName();
    // Separates a definite no from an unknown outcome. A RecusaViagem means that the partner
    // answered and did not create the record, or that no request was made; other exceptions from
    // the call leave open whether the record exists there.
    passos.refused = [](const std::exception& x) { return dynamic_cast<const RecusaViagem*>(&x) != nullptr; };
    // The tests depend on their order. Without a login there is no reply to look at, and a failed
    // call has to keep its own exception type so that it is not taken for a refusal. An accepted
    // reply without a usable id counts as refused. `c` lives outside the lambda because the
    // recording and the messages below read the reply from it.
    passos.call = [&] {
        c = chamada(QStringLiteral("POST"), e.recurso, QString(), e.marcas, corpo);
        if (!c.credenciais) throw RecusaViagem(vJsonRetorno);
        if (c.r.falha) std::rethrow_exception(c.r.falha);
        if (!c.criado()) throw RecusaViagem(c.r.texto);
    };
    passos.record = [&] { grava(c.id, c.r.texto, c.r.status, e.rotuloLog); };
    // A trip or a delivery can be looked up at the partner, so a standing mark is settled by that
    // finding instead of by sending again. Invoices and their items have no lookup here; they are
    // declared repeatable and go again with the marked body.
    passos.repeats = !e.consulta;
    marca.attach(passos, [&] { return corpo; });
    // A copy of the steps for sending again from inside `resolve`. It has to be taken after
    // `attach` and before `resolve` is set: with `owed` emptied and no `resolve` of its own, the
    // new send does not run into the settling of the old mark a second time.
    const net::OwedCall envio = [&] {
        net::OwedCall novo = passos;
        novo.owed = nullptr;
        return novo;
    }();
    // Runs for a mark left standing, with `idAchado` from the lookup the caller made just before.
    // That lookup must therefore precede each call with `consulta` set; an id that was not asked
    // for would look like a record the partner does not have.
    if (e.consulta) passos.resolve = [&] {
        if (e.idAchado.isEmpty()) {
            // The partner holds none: the record goes as new.
            db::Transaction t(*db::Database::find(DataBaseName()));
            // The old mark is removed and committed on its own before the new send, which then
            // starts from a state without it.
            marca.clear();
            t.commit();
            linha(e.assunto + QStringLiteral(" pendente não foi recebido pelo parceiro: enviando novamente"), kPreto);
            net::callOwed(envio);
            return;
        }
        // Id, log row and removal of the mark share one transaction. If any of them fails the
        // commit is not reached, and the mark is not removed without its id having been stored.
        // The log row has an empty reply and status 200, because the original reply was never
        // received.
        db::Transaction t(*db::Database::find(DataBaseName()));
        grava(e.idAchado, QString(), 200, e.rotuloLog);
        marca.clear();
        t.commit();
        // No request filled `c` on this path, and the closing message shows its id.
        c.id = e.idAchado;
    };
    try {
        net::callOwed(passos);
    } catch (const std::exception& x) {
        // The four outcomes are sorted here. A missing login was already reported by `url`, so
        // nothing is added. A refusal shows only the partner's reply, unless `recusaComoFalha`
        // asks for the full report. The rest become Falhou with a pending record, including an
        // error while storing the id after the partner had accepted.
        const bool recusa = dynamic_cast<const RecusaViagem*>(&x) != nullptr;
        if (recusa && !c.credenciais) return Desfecho::SemLogin;
        if (recusa && !e.recusaComoFalha) {
            linha(c.r.texto, kVermelho);
            return Desfecho::Recusado;
        }
        // When the outcome is still open, the owed call's own message is shown, as "failed" would
        // claim more than is known. Otherwise the text is made of the failure label and the reply,
        // which is left out for a transport failure.
        const auto* devida = dynamic_cast<const net::OwedCallPending*>(&x);
        pendencia(c.r.status, e.recurso, corpo, e.pendente);
        vJsonRetorno = devida ? devida->message()
                              : e.falha + (c.r.transporte && c.r.status == 0 ? QString() : c.r.texto) +
                                    QStringLiteral(", verique no console de integração");
        linha(vJsonRetorno, kVermelho);
        return Desfecho::Falhou;
    }
    // With a mark standing at the start, the message says that a pending send has now been
    // registered and names its id, whether that id came from the lookup or from sending again.
    linha(pendente ? e.assunto + QStringLiteral(" pendente registrado: ") + c.id : e.sucesso, kVerde);
    return Desfecho::Enviado;
}

// The trip's body, as the partner takes it.
QString TClienteRavex::corpoViagem(const db::DataSet& viagem, const QString& romaneio) {
    // The trip is estimated to begin at the server's present time and to end one day later: sent
    // on 5 March at 08:30, it ends on 6 March at 08:30. The server's clock is used, so the
    // workstation's setting plays no part.
    const QDateTime agora = DataHoraServidor();
    const auto iso = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z'; };
    // One id serves two members, "cooperativaId" and "transportadoraId". It is that of the owner
    // of the load's vehicle.
    const QString transportadora = viagem.fieldByName("TRANSPORTADORAID").asString();
    return Corpo()
        .add("identificador", romaneio)
        .add("estimativaInicio", iso(agora))
        .add("estimativaFim", iso(agora.addDays(1)))
        .add("temperaturaMinima", QStringLiteral("0"))
        .add("temperaturaMaxima", QStringLiteral("0"))
        .add("produto", QString())
        .add("observacoes", QString())
        .add("tipo", QStringLiteral("DIS"))
        .add("pesoBrutoTotal", numero(viagem.fieldByName("PESOBRUTOTOTAL")))
        .add("pesoLiquidoTotal", numero(viagem.fieldByName("PESOLIQUIDOTOTAL")))
        .add("valor", numero(viagem.fieldByName("VALOR"), 2))
        .add("numeroOrdemCarregamento", QString())
        .add("kmEstimado", numero(viagem.fieldByName("KMESTIMADO")))
        .add("quantidadeCaixas", viagem.fieldByName("QUANTIDADECAIXAS").asString())
        .add("possuiOrdemEspecial", false)
        .add("divisaoEmpresarial", QStringLiteral("0"))
        .add("computarIndicador", true)
        .add("origemId", QStringLiteral("0"))
        .add("destinoId", QStringLiteral("0"))
        .add("tabelaFreteId", QStringLiteral("0"))
        .add("motoristaId", QStringLiteral("0"))
        .add("embarcadorId", viagem.fieldByName("ID_EMBARCADOR_RAVEX").asString())
        .add("unidadeId", viagem.fieldByName("UNIDADEID").asString())
        .add("cooperativaId", transportadora)
        .add("transportadoraId", transportadora)
        .add("veiculoId", viagem.fieldByName("VEICULOID").asString())
        .add("viagemPlanejadaId", QStringLiteral("0"))
        .add("projetoId", QStringLiteral("0"))
        .texto();
}

// Sends a billed load in the sequence trip, deliveries, invoices, items, each level naming the ids
// of the one above in its path. vErro has to be false on entry: unlike vAbortado it is not reset
// here, and a true left over ends the run after the trip. The caller should read vErro beside the
// result, since a refused trip returns true.
bool TClienteRavex::EnviaViagemFaturada(double sequencialRomaneio) {
    vAbortado = false;
    const QString romaneio = QString::number(qint64(sequencialRomaneio));
    const QString verique = QStringLiteral(", verique no console de integração");
    try {
        db::Query viagem(DataBaseName(), QStringLiteral("Q_ViagemFaturada"));
        viagem.open(QString::fromUtf8(kSqlViagemFaturada),
                    {{QStringLiteral("ROMANEIO"), sequencialRomaneio}, {QStringLiteral("EMPRESA"), empresa_}});
        // A load that is no billed trip would register an empty trip.
        if (viagem.isEmpty()) {
            pendencia(999, QStringLiteral("enviarViagemFaturada"), QString(), QStringLiteral("Envio de Viagem Faturada Pendente"));
            vJsonRetorno = QStringLiteral("Atenção! A carga ") + romaneio +
                           QStringLiteral(" não é uma viagem faturada (transbordo, carga cancelada ou nota devolvida).");
            linha(vJsonRetorno, kVermelho);
            vErro = true;
            return false;
        }
        linha(QStringLiteral("Localizando Viagem Faturada"), kPreto);
        // The partner's trip under the load's number: what it holds of a send
        // whose outcome was never recorded.
        QString idAchado;
        if (!localizaViagem(QStringLiteral("localizarViagemFaturadaIdentificador"), romaneio, {},
                            QStringLiteral("Viagem Faturada encontrada"), QStringLiteral("Viagem Faturada não encontrada"),
                            QStringLiteral("Localiza Viagem Faturada"), romaneio, QStringLiteral("Localiza Viagem Faturada Pendente"),
                            QStringLiteral("Atenção! Falha no Localiza Viagem Faturada - "), &idAchado))
            return false;

        // The query turns a missing trip id into 0, so "0" means that the trip has not been
        // registered. Otherwise the trip is passed over, and the deliveries and invoices that
        // still lack an id are sent.
        if (viagem.fieldByName("ID_MONITORAMENTO").asString() == u"0") {
            // With a mark standing it is not yet known whether anything will be sent, so this line
            // is left out and `enviaDevido` says what it did.
            if (!net::OwedMark(QStringLiteral("enviarViagemFaturada"), romaneio, DataBaseName()).pending())
                linha(QStringLiteral("Enviando Viagem Faturada"), kPreto);
            const Desfecho d = enviaDevido(
                {.recurso = QStringLiteral("enviarViagemFaturada"), .chave = romaneio,
                 .assunto = QStringLiteral("O envio da viagem faturada do romaneio ") + romaneio,
                 .sqlGrava = QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :ID WHERE SEQUENCIAL_ROMANEIO = :C"
                                           " AND (NVL(TRIM(ID_VIAGEM_MONITORAMENTO), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_VIAGEM_MONITORAMENTO = :ID)"),
                 .chaveGrava = sequencialRomaneio,
                 .rotuloLog = QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído"),
                 .chaveLog = QString(),
                 .pendente = QStringLiteral("Envio de Viagem Faturada Pendente"),
                 .falha = QStringLiteral("Atenção! Falha no Envio de Viagem Faturada - "),
                 .sucesso = QStringLiteral("Viagem Faturada enviada com sucesso"),
                 .idAchado = idAchado,
                 .marcas = {},
                 .corpo = [&] { return corpoViagem(viagem, romaneio); }});
            // A refusal returns true and the other failures false, with vErro set in both cases.
            // No delivery is tried, because its path needs the trip's id.
            if (d != Desfecho::Enviado) {
                vErro = true;
                return d == Desfecho::Recusado;
            }
        } else {
            linha(QStringLiteral("Viagem já está integrado com Ravex"), kDestaque);
        }
        if (vErro) return false;

        // Read from the table because the trip query was opened before the id was stored and would
        // still show 0.
        const QString idViagem = viagemDaCarga(sequencialRomaneio);
        db::Query entregas(DataBaseName(), QStringLiteral("Q_Entregas"));
        entregas.open(QString::fromUtf8(kSqlEntregas), {{QStringLiteral("ROMANEIO"), sequencialRomaneio}});
        int sequencia = 0;
        for (entregas.first(); !entregas.eof(); entregas.next()) {
            // Counted before the tests below, so a delivery already sent keeps its place. If the
            // first of three has an id, the second still goes as "2" on a repeated run, which is
            // the number it would have had the first time.
            ++sequencia;
            const QString pedido = entregas.fieldByName("SEQUENCIAL_PEDIDO").asString();
            const QString ponto = entregas.fieldByName("PONTOREFERENCIAID").asString();
            linha(QStringLiteral("Localizando Entrega: ") + pedido, kPreto);
            QString entregaAchada;
            // The delivery is looked up by the trip and the customer's reference point. The id
            // found is not stored here; it only serves to settle a mark that an earlier send may
            // have left for this order.
            if (!localizaViagem(QStringLiteral("localizarEntrega"), QString(),
                                {{":id_viagem_monitoramento", idViagem}, {":id_integracao_ravex_pedido", ponto}},
                                QStringLiteral("Entrega encontrada"), QStringLiteral("Entrega não encontrada"),
                                QStringLiteral("Localiza Entrega"), romaneio, QStringLiteral("Localiza Entrega Pendente"),
                                QStringLiteral("Atenção! Falha no Localiza Entrega - "), &entregaAchada))
                return false;
            linha(QStringLiteral("Enviando Entrega"), kPreto);
            // Tested after the lookup, so the finding is reported for a delivery already sent too.
            // Its id stays as it is.
            if (!vazio(entregas.fieldByName("ID_ENTREGA_MONITORAMENTO"))) {
                linha(QStringLiteral("Entrega do pedido: ") + pedido + QStringLiteral(" já está integrado com Ravex"), kDestaque);
                continue;
            }
            // After one refused delivery the remaining ones are still looked up, but not sent.
            if (vErro) continue;
            linha(QStringLiteral("Entrega do pedido: ") + pedido, kPreto);
            // Run inside `enviaDevido`, while the query is still on this row, so its fields can be
            // read by reference. The sequence number is captured by value.
            const auto corpo = [&, sequencia] {
                return Corpo()
                    .add("sequencia", QString::number(sequencia))
                    .add("quantidadeEstimadaNotasFiscais", QStringLiteral("1"))
                    .add("latitude", entregas.fieldByName("LATITUDE").asString())
                    .add("longitude", entregas.fieldByName("LONGITUDE").asString())
                    .add("dataEstimadaInicioEntrega", QJsonValue::Null)
                    .add("dataEstimadaFimEntrega", QJsonValue::Null)
                    .add("pesoBruto", numero(entregas.fieldByName("PESO_BRUTO")))
                    .add("pesoLiquido", numero(entregas.fieldByName("PESO_LIQUIDO")))
                    .add("cubagem", 0)
                    .add("tipoCliente", entregas.fieldByName("TIPOCLIENTE").asString())
                    .add("cidade", entregas.fieldByName("CIDADE").asString())
                    .add("bairro", entregas.fieldByName("BAIRRO").asString())
                    .add("pontoReferenciaId", ponto)
                    .add("agendamentoDataHora", QJsonValue::Null)
                    .texto();
            };
            const Desfecho d = enviaDevido(
                {.recurso = QStringLiteral("enviarEntregas"), .chave = pedido,
                 .assunto = QStringLiteral("O envio da entrega do pedido ") + pedido,
                 .sqlGrava = QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :ID WHERE SEQUENCIAL_PEDIDO = :C"
                                           " AND (NVL(TRIM(ID_ENTREGA_MONITORAMENTO), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_ENTREGA_MONITORAMENTO = :ID)"),
                 .chaveGrava = entregas.fieldByName("SEQUENCIAL_PEDIDO").value(),
                 .rotuloLog = QStringLiteral("Confirmação de Envio de Entrega Concluído"),
                 .chaveLog = pedido,
                 .pendente = QStringLiteral("Envio de Entrega Pendente"),
                 .falha = QStringLiteral("Atenção! Falha no Envio de Entrega - "),
                 .sucesso = QStringLiteral("Entrega enviada com sucesso"),
                 .idAchado = entregaAchada,
                 .marcas = {{":id_viagem_monitoramento", idViagem}},
                 .corpo = corpo});
            // An open outcome or a missing login stops the deliveries at once. A refusal sets
            // vErro and lets the loop finish its lookups; the test after the loop then keeps the
            // invoices back, since they would be put under deliveries that may not exist.
            if (d == Desfecho::Falhou || d == Desfecho::SemLogin) {
                vErro = true;
                return false;
            }
            if (d == Desfecho::Recusado) vErro = true;
        }
        if (vErro) return false;

        linha(QStringLiteral("Enviando Notas Fiscais"), kPreto);
        db::Query notas(DataBaseName(), QStringLiteral("Q_NotasFiscais"));
        // Opened only now because NUMEROPEDIDO in this result is the delivery's id at the partner,
        // which the loop above has just stored.
        notas.open(QString::fromUtf8(kSqlNotasFiscais), {{QStringLiteral("ROMANEIO"), sequencialRomaneio}});
        // The join with the CT-e can give the same invoice more than once, for instance when two
        // active ones name it. The first row is used and the repetitions are skipped, so the
        // invoice is sent once.
        QSet<qint64> vistas;
        for (notas.first(); !notas.eof(); notas.next()) {
            const qint64 idNota = notas.fieldByName("ID_NOTA_FISCAL").asInteger();
            if (vistas.contains(idNota)) continue;
            vistas.insert(idNota);
            const QString documento = QStringLiteral("Nota Fiscal Documento: ") + notas.fieldByName("NUMERO").asString() +
                                      QStringLiteral(" Série: ") + notas.fieldByName("SERIE").asString();
            if (vazio(notas.fieldByName("ID_INTEGRACAO_MONITORAMENTO"))) {
                linha(documento, kPreto);
                if (!enviarNotasFiscais(notas, sequencialRomaneio)) return false;
                continue;
            }
            linha(documento + QStringLiteral(" já está integrado com Ravex"), kDestaque);
            linha(QStringLiteral("Verificando Itens Pendentes de Nota Fiscal Integrada"), kPreto);
            // The invoice itself is done, but a failure may have left some of its items without an
            // id. A failed item call here stops the run, whereas after a new invoice the result of
            // the items is ignored.
            if (!enviarItensNotasFiscais(QString::number(idNota), idViagem, notas.fieldByName("NUMEROPEDIDO").asString(),
                                         notas.fieldByName("ID_INTEGRACAO_MONITORAMENTO").asString()))
                return false;
        }
        linha(QStringLiteral("Notas Fiscal Concluída"), kVerde);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// One invoice of the trip, then its items under the id just received. A
// refused or failed invoice stops the remaining invoices.
bool TClienteRavex::enviarNotasFiscais(const db::DataSet& nota, double romaneio) {
    const QString recurso = QStringLiteral("enviarNotasFiscais");
    const QString idViagem = viagemDaCarga(romaneio);
    // Despite its name, NUMEROPEDIDO is the id of the delivery at the partner, not the number of
    // the order. It goes both into the path and into the member "numeroPedido".
    const QString entrega = nota.fieldByName("NUMEROPEDIDO").asString();
    Corpo corpo;
    corpo.add("sequencia", QStringLiteral("1"))
        .add("numero", nota.fieldByName("NUMERO").asString())
        .add("serie", nota.fieldByName("SERIE").asString())
        .add("tipoOperacao", QStringLiteral("E"))
        .add("estimativaInicio", QJsonValue::Null)
        .add("estimativaFim", QJsonValue::Null)
        .add("pesoBruto", numero(nota.fieldByName("PESO_BRUTO")))
        .add("pesoLiquido", numero(nota.fieldByName("PESO_LIQUIDO")))
        .add("cubagem", 0)
        .add("valor", numero(nota.fieldByName("VALOR"), 2))
        .add("quantidadeCaixas", numero(nota.fieldByName("QUANTIDADECAIXAS")))
        .add("observacoes", QJsonValue::Null)
        .add("numeroOrdem", QJsonValue::Null)
        .add("ordemEspecial", false);
    // Without a CT-e the three members are left out altogether instead of going as null or empty.
    if (!vazio(nota.fieldByName("NUMEROCTE")))
        corpo.add("numeroCte", nota.fieldByName("NUMEROCTE").asString())
            .add("dataEmissaoCte", data(nota.fieldByName("DATAEMISSAOCTE")))
            .add("valorCte", numero(nota.fieldByName("VALORCTE"), 2));
    const QString idEmbarcador = db::Query::scalar(QStringLiteral("SELECT ID_EMBARCADOR_RAVEX FROM ZELTA_VEN.PARAMETROS WHERE "
                                                                  "CODIGO_EMPRESA = :E"),
                                                   {{QStringLiteral("E"), empresa_}}, QVariant(), DataBaseName())
                                     .toString();
    corpo.add("remetenteId", idEmbarcador)
        .add("quantidadeEstimadaItens", numero(nota.fieldByName("QUANTIDADECAIXAS")))
        .add("gerenteId", 0)
        .add("supervisorId", 0)
        .add("vendedorId", 0)
        .add("numeroPedido", entrega);
    // Fixed as text before the send, so a new mark and the request carry the same body.
    const QString texto = corpo.texto();
    const QString idNota = nota.fieldByName("ID_NOTA_FISCAL").asString();
    // `consulta` is off because invoices have no lookup, so a mark from an earlier run is handled
    // by sending its body again. `recusaComoFalha` makes a refusal leave the full failure message
    // and the pending record, not just the partner's reply.
    const Desfecho d = enviaDevido(
        {.recurso = recurso, .chave = idNota, .assunto = QStringLiteral("O envio da nota fiscal ") + nota.fieldByName("NUMERO").asString(),
         .sqlGrava = QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :ID WHERE ID_NOTA_FISCAL = :C"
                                    " AND (NVL(TRIM(ID_INTEGRACAO_MONITORAMENTO), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_MONITORAMENTO = :ID)"),
         .chaveGrava = nota.fieldByName("ID_NOTA_FISCAL").value(),
         .rotuloLog = QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído"), .chaveLog = idNota,
         .pendente = QStringLiteral("Envio de Notas Fiscais Pendente"),
         .falha = QStringLiteral("Atenção! Falha no Envio de Notas Fiscais - "),
         .sucesso = QStringLiteral("Nota Fiscal enviada com sucesso"), .idAchado = QString(),
         .marcas = {{":id_viagem_monitoramento", idViagem}, {":id_entrega_monitoramento", entrega}},
         .corpo = [&] { return texto; }, .consulta = false, .recusaComoFalha = true});
    // The missing login becomes an Abortado here, which `EnviaViagemFaturada` catches. It ends the
    // whole trip, not only this invoice.
    if (d == Desfecho::SemLogin) {
        vAbortado = true;
        throw Abortado{};
    }
    if (d != Desfecho::Enviado) return false;
    // The id of the invoice is read back from the table below, because `nota` was loaded before it
    // existed. A false from the items is ignored, but an Abortado for a missing login still leaves
    // through this method.
    linha(QStringLiteral("Enviando Itens da Nota Fiscal"), kPreto);
    // The invoice counts as sent whatever its items did.
    enviarItensNotasFiscais(idNota, idViagem, entrega,
                            db::Query::scalar(QStringLiteral("SELECT ID_INTEGRACAO_MONITORAMENTO FROM ZELTA_NFE.NOTA_FISCAL "
                                                             "WHERE ID_NOTA_FISCAL = :C"),
                                              {{QStringLiteral("C"), nota.fieldByName("ID_NOTA_FISCAL").value()}}, QVariant(),
                                              DataBaseName())
                                .toString());
    return true;
}

// The items of one invoice without an id. A refused item only writes the
// reply; a failed call stops the items (false).
bool TClienteRavex::enviarItensNotasFiscais(const QString& idNota, const QString& viagem, const QString& entrega,
                                            const QString& idRavexNota) {
    // The path of an item names three parents: the trip, the delivery and the invoice at the
    // partner. The invoice must therefore have its id before this is called. `idNota` is the local
    // id and only selects the items.
    const QString recurso = QStringLiteral("enviarItensNotasFiscais");
    db::Query itens(DataBaseName(), QStringLiteral("Q_ItensNotasFiscais"));
    itens.open(QString::fromUtf8(kSqlItensNota), {{QStringLiteral("NOTA"), idNota}});
    int sequencia = 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        // Items already sent are counted too, so an item has the same number in a repeated run.
        // The number is sent both as "sequencia" and as "prioridade".
        ++sequencia;
        const QString item = itens.fieldByName("ID_ITEM_NOTA").asString();
        if (!vazio(itens.fieldByName("ID_INTEGRACAO_MONITORAMENTO"))) {
            linha(QStringLiteral("Item Nota Fiscal: ") + item + QStringLiteral(" já está integrado com Ravex"), kDestaque);
            continue;
        }
        linha(QStringLiteral("Item Nota Fiscal: ") + item, kPreto);
        const core::Decimal quantidade =
            itens.fieldByName("QUANTIDADE").isNull() ? core::Decimal() : itens.fieldByName("QUANTIDADE").asDecimal();
        // The weight is the quantity itself when the unit is KG, in any case of letters; otherwise
        // it is the quantity times the product's gross weight. 12 boxes of 8.5 give 102, and 12 KG
        // stay 12. An item whose product is not found, or has no weight, goes with 0. Gross and
        // net weight get the same value.
        core::Decimal peso = quantidade;
        if (itens.fieldByName("UNIDADE").asString().trimmed().compare(u"KG", Qt::CaseInsensitive) != 0)
            peso = quantidade * (itens.fieldByName("PESO_PRODUTO").isNull() ? core::Decimal()
                                                                             : itens.fieldByName("PESO_PRODUTO").asDecimal());
        const QString s = QString::number(sequencia);
        const QString corpo = Corpo()
                                  .add("sequencia", s)
                                  .add("referenciaItem", itens.fieldByName("CODIGO_PRODUTO").asString())
                                  .add("descricaoItem", itens.fieldByName("DESCRICAO_PRODUTO").asString())
                                  .add("unidade", itens.fieldByName("UNIDADE").asString())
                                  .add("valorUnitario", numero(itens.fieldByName("VALORUNITARIO")))
                                  .add("quantidade", quantidade.toString())
                                  .add("pesoBruto", peso.toString())
                                  .add("pesoLiquido", peso.toString())
                                  .add("prioridade", s)
                                  .add("validoAte", QJsonValue::Null)
                                  .add("dataFabricacao", QJsonValue::Null)
                                  .add("produtoId", itens.fieldByName("PRODUTOID").asString())
                                  .texto();
        // The mark is kept per item, so an unknown outcome concerns this item alone. A refusal has
        // shown the partner's reply and the loop goes on with the next item.
        const Desfecho d = enviaDevido(
            {.recurso = recurso, .chave = item, .assunto = QStringLiteral("O envio do item ") + item + QStringLiteral(" da nota fiscal"),
             .sqlGrava = QStringLiteral("UPDATE ZELTA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = :ID WHERE ID_ITEM_NOTA = :C"
                                        " AND (NVL(TRIM(ID_INTEGRACAO_MONITORAMENTO), ' ') = NVL(TRIM(:LIDO), ' ') OR ID_INTEGRACAO_MONITORAMENTO = :ID)"),
             .chaveGrava = itens.fieldByName("ID_ITEM_NOTA").value(),
             .rotuloLog = QStringLiteral("Envio Itens da Nota Fiscal Concluído"), .chaveLog = item,
             .pendente = QStringLiteral("Envio de Itens da Nota Fiscal Pendente"),
             .falha = QStringLiteral("Atenção! Falha no Envio de Itens da Nota Fiscal - "),
             .sucesso = QStringLiteral("Itens da Nota Fiscal enviado com sucesso..."), .idAchado = QString(),
             .marcas = {{":id_viagem_monitoramento", viagem},
                        {":id_entrega_monitoramento", entrega},
                        {":id_integracao_monitoramento_nota", idRavexNota}},
             .corpo = [&] { return corpo; }, .consulta = false});
        if (d == Desfecho::SemLogin) {
            vAbortado = true;
            throw Abortado{};
        }
        if (d == Desfecho::Falhou) return false;
    }
    // True also when some items were refused. They have no id, so the next send of the trip finds
    // them again through its check of pending items.
    return true;
}

// Cancels the load's trip at the partner and then removes the stored ids. True is returned for a
// cancellation done, for a load that has no trip, and for a refusal by the partner, which keeps
// the ids. False means a failed call, a failed recording or a missing login.
bool TClienteRavex::CancelaViagemFaturada(double sequencialRomaneio) {
    vAbortado = false;
    const QString recurso = QStringLiteral("cancelarViagemFaturada");
    try {
        linha(QStringLiteral("Cancelando Viagem Faturada"), kPreto);
        // The id read here is used for the request and again as a condition when it is removed, so
        // both concern the same trip.
        const QVariant viagem = db::Query::scalar(QStringLiteral("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE "
                                                                 "SEQUENCIAL_ROMANEIO = :R"),
                                                  {{QStringLiteral("R"), sequencialRomaneio}}, QVariant(), DataBaseName());
        // A load without a trip has nothing to cancel at the partner.
        if (viagem.isNull() || viagem.toString().trimmed().isEmpty()) {
            linha(QStringLiteral("Atenção! A carga não possui viagem faturada integrada com Ravex."), kVermelho);
            return true;
        }
        const QString corpo = QStringLiteral("{\"motivoId\":20020}");
        // The same cancellation of the same trip however often it goes: a lost
        // reply leaves the load's ids, and the next Cancela asks again.
        Chamada c;
        // No mark is attached, unlike in `enviaDevido`: the stored trip id itself shows that the
        // cancellation is still to be done, as it goes only after the partner has accepted.
        net::OwedCall passos;
        passos.subject = QStringLiteral("O cancelamento da viagem faturada do romaneio ") + QString::number(qint64(sequencialRomaneio));
        passos.databaseName = DataBaseName();
        passos.repeats = true;
        passos.refused = [](const std::exception& x) { return dynamic_cast<const RecusaViagem*>(&x) != nullptr; };
        // The tests run in the same order as in `enviaDevido`, with two differences: a missing
        // login throws Abortado, and `aceito` is enough, since a cancellation creates no record
        // whose id would be needed.
        passos.call = [&] {
            c = chamada(QStringLiteral("PUT"), recurso, QString(), {{":id_viagem_monitoramento", viagem.toString()}}, corpo);
            if (!c.credenciais) throw Abortado{};
            if (c.r.falha) std::rethrow_exception(c.r.falha);
            if (!c.aceito) throw RecusaViagem(c.r.texto);
        };
        // The ids of the trip go together, with the log row: the next send registers a new trip.
        // Only the trip cancelled: one another session registered meanwhile in its place keeps its ids.
        passos.record = [&] {
            db::Query viagemCancelada(DataBaseName());
            viagemCancelada.sql().setText(QStringLiteral(
                "UPDATE ZELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = :R "
                "AND ID_VIAGEM_MONITORAMENTO = :V"));
            viagemCancelada.paramByName(QStringLiteral("R")).setValue(sequencialRomaneio);
            viagemCancelada.paramByName(QStringLiteral("V")).setDataType(db::FieldType::String);
            viagemCancelada.paramByName(QStringLiteral("V")).setValue(viagem.toString());
            viagemCancelada.execSql();
            // Exactly one row must have lost its trip id. If the load meanwhile holds another
            // trip, no row matches, the exception leaves from here, and the ids of deliveries,
            // items and invoices below are not touched.
            db::requireWrittenAll(viagemCancelada.rowsAffected(), 1);
            db::Query u(DataBaseName());
            // Deliveries are found through the load's orders, items and invoices through its
            // outgoing notes, and of these only active NF-e. With the ids gone,
            // `EnviaViagemFaturada` sees these records as not yet sent.
            u.sql().setText(QStringLiteral(
                "BEGIN UPDATE ZELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = :R AND EXISTS (SELECT 1 FROM "
                "ZELTA_VEN.ROMANEIO X WHERE X.SEQUENCIAL_ROMANEIO = :R AND UPPER(NVL(X.SITUACAO, ' ')) <> 'C'); "
                "UPDATE ZELTA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL IN (SELECT NF.ID_NOTA_FISCAL FROM "
                "ZELTA_MAT.NOTA_SAIDA NS JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE "
                "NS.SEQUENCIAL_ROMANEIO = :R AND NF.SITUACAO = 'A'); "
                "UPDATE ZELTA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE SITUACAO = 'A' AND ID_NOTA_FISCAL IN (SELECT "
                "NS.ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = :R); END;"));
            u.paramByName(QStringLiteral("R")).setValue(sequencialRomaneio);
            u.execSql();
            GravaLogMonitoramento(recurso, QStringLiteral("I"), QStringLiteral("Cancelamento Viagem Faturada Concluído"), c.r.texto,
                                  corpo, QString(), c.r.status, idApi_);
        };
        try {
            // The handlers are tried in order, so the refusal has to come before std::exception,
            // where it would be reported as a failure and return false. Abortado only gets its
            // flag here and goes on to the outer handler.
            net::callOwed(passos);
        } catch (const Abortado&) {
            vAbortado = true;
            throw;
        } catch (const RecusaViagem&) {
            // The partner answered no, so its reply is shown as it came. The recording did not run
            // and the load still has its trip.
            linha(c.r.texto, kVermelho);
            return true;
        } catch (const std::exception& e) {
            // An open outcome brings its own message, anything else the failure text with the
            // reply when there was one. The load keeps its trip id after a failed call, so
            // cancelling can be asked for again.
            const auto* devida = dynamic_cast<const net::OwedCallPending*>(&e);
            vJsonRetorno = devida ? devida->message()
                                  : QStringLiteral("Atenção! Falha no Cancelamento da Viagem Faturada - ") +
                                        (c.r.status == 0 ? QString() : c.r.texto) + QStringLiteral(", verique no console de integração");
            linha(vJsonRetorno, kVermelho);
            return false;
        }
        linha(QStringLiteral("Viagem Faturada cancelada com sucesso"), kVerde);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

} // namespace zelta
