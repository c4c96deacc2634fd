// The risk-management partner's lookups, insertions and trip of a load.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Trafegus.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Regras.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"

#include "frame/U_ZELTA.h"
#include "integration/rest/Integracao.API.Comum.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "platform/net/OwedCall.h"

#include <QDateTime>
#include <QUrl>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>

namespace zelta {

namespace {

const QColor kPreto(Qt::black), kVermelho(Qt::red), kVerde(0, 128, 0);

// Thrown to unwind a run whose pending fields are already filled. It does not derive from
// std::exception, so the catch blocks for std::exception let it pass and it ends at the public
// method's own catch, which returns false.
struct Abortado {};

// A JSON value written in the order its members were added, as the partner
// reads the trip document: texts, raw values (numbers, date-times), objects, arrays.
struct No {
    // The default type is Objeto, so a plain `No o;` is an empty object ready for add. Texto is
    // quoted and escaped on writing, while Bruto is copied as it stands, so its text must already
    // be valid JSON.
    enum Tipo { Texto, Bruto, Objeto, Lista } tipo = Objeto;
    QString valor;
    QList<QPair<QString, No>> membros;
    QList<No> itens;

    static No texto(const QString& v) { return No{Texto, v, {}, {}}; }
    static No bruto(const QString& v) { return No{Bruto, v, {}, {}}; }
    static No lista() { return No{Lista, {}, {}, {}}; }
    // Names are not checked for duplicates: adding the same one twice writes it twice. The
    // returned reference points into the list and may dangle after the next add on this node, so
    // it should not be kept. The member is held by value, so a child node must be complete before
    // it is added.
    No& add(const QString& nome, No v) {
        membros.append({nome, std::move(v)});
        return membros.last().second;
    }
    No& add(const QString& nome, const QString& v) { return add(nome, texto(v)); }
    No& append(No v) {
        itens.append(std::move(v));
        return itens.last();
    }
};

// QJsonDocument takes an array or an object, not a bare text, so the text is wrapped in a
// one-element array and the brackets are cut off. For a"b the array is ["a\"b"] and the result is
// "a\"b", quotes and escapes included.
QString aspas(const QString& s) {
    const QByteArray t = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(t.mid(1, t.size() - 2));
}

void escreve(const No& n, QString& out, int nivel) {
    // The caller has already written the indent of the line the node starts on, so this function
    // indents the members and the closing bracket. At level 0 members get 2 spaces and the bracket
    // none; at level 1 they get 4 and 2.
    const QString recuo(2 * (nivel + 1), u' '), fim(2 * nivel, u' ');
    switch (n.tipo) {
    case No::Texto: out += aspas(n.valor); return;
    case No::Bruto: out += n.valor; return;
    case No::Objeto:
        if (n.membros.isEmpty()) { out += QStringLiteral("{}"); return; }
        out += QStringLiteral("{\n");
        for (qsizetype i = 0; i < n.membros.size(); ++i) {
            out += recuo + aspas(n.membros[i].first) + QStringLiteral(": ");
            escreve(n.membros[i].second, out, nivel + 1);
            // The comma goes after each member but the last, since JSON takes no trailing comma.
            // With three members, i = 0 and i = 1 write ",\n" and i = 2 writes just the line end.
            out += i + 1 < n.membros.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += fim + u'}';
        return;
    case No::Lista:
        if (n.itens.isEmpty()) { out += QStringLiteral("[]"); return; }
        out += QStringLiteral("[\n");
        for (qsizetype i = 0; i < n.itens.size(); ++i) {
            out += recuo;
            escreve(n.itens[i], out, nivel + 1);
            out += i + 1 < n.itens.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += fim + u']';
        return;
    }
}

QString texto(const No& n) {
    QString out;
    escreve(n, out, 0);
    return out;
}

using gerenciadoraRisco::Codigo;
using gerenciadoraRisco::Mensagens;
bool objetoJson(const QString& texto) { return gerenciadoraRisco::Objeto(texto); }

// The date-time comes back already quoted, with milliseconds and no time zone, as in
// "2025-03-01T08:05:00.000". It therefore has to enter the document through No::bruto; No::texto
// would quote it a second time.
QString iso(const QDateTime& d) { return aspas(d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))); }

// The statement's rows, in a transaction of its own (or the caller's).
qint64 executaSql(const QString& sql, const db::Params& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const db::Param& b : binds) {
        auto& p = q.paramByName(b.name);
        // An Unknown type leaves the choice to the bound value. The partner's codes and the
        // monitoring state are bound explicitly as String, and the record keys go without a type.
        if (b.type != db::FieldType::Unknown) p.setDataType(b.type);
        p.setValue(b.value);
    }
    // When a caller such as gravaId already holds a transaction, this one runs inside it. The
    // caller can then check the row count and leave the change uncommitted if the count is wrong.
    db::Transaction t(*db::Database::find(DataBaseName()));
    q.execSql();
    const qint64 linhas = q.rowsAffected();
    t.commit();
    return linhas;
}

db::Param par(const char* nome, const QVariant& v, db::FieldType t = db::FieldType::Unknown) {
    return db::Param{QString::fromLatin1(nome), v, t};
}

// The load with its vehicle, driver, delivery assistants, carrier and value.
const char* const kSqlCarga = R"(SELECT /*PRG# 5120*/ R.SEQUENCIAL_ROMANEIO, NVL(R.ID_VIAGEM_TRAFEGUS, 0) ID_VIAGEM_TRAFEGUS,
       REPLACE(NVL(R.PLACA_VEICULO, E.NUMERO_PLACA), ' ', '') PLACA_VEICULO, R.CODIGO_VEICULO, E.NUMERO_PLACA PLACA,
       DECODE(E.TIPO_RODADO, '00', '1', '03', '2', '01', '3', '04', '5', '05', '6', '02', '7', '') TIPO_RODADO,
       EM.CPF_CNPJ CPF_CNPJ_MOTORISTA, NVL(F.NOME, EM.NOME) NOME, F.ID_ENTIDADE ID_ENTIDADE_MOTORISTA,
       R.POLYLINE_ROTEIRIZADOR, A.ID_ENTIDADE ID_ENTIDADE_AJUDANTE, EA.CPF_CNPJ CPF_AJUDANTE,
       NVL(A.NOME, EA.NOME) NOME_AJUDANTE,
       CASE WHEN R.CODIGO_ENTREGADOR IS NULL AND R.CODIGO_ENTREGADOR2 IS NULL THEN 0 ELSE 1 END POSSUI_ENTREGADOR,
       T.CGC DOCUMENTO_TRANSPORTADOR, NVL(T.RAZAO_SOCIAL, T.NOME) RAZAO_SOCIAL, T.ID_ENTIDADE ID_ENTIDADE_TRANSPORTADOR,
       PAR.CODIGO_PGR_PADRAO,
       (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND N.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND NVL(N.SITUACAO, 'N') <> 'C') NOTAS,
       (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND N.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND NVL(N.SITUACAO, 'N') <> 'C' AND N.UF <> EMP.UF) INTERESTADUAIS,
       (SELECT SUM(N.VALOR_TOTAL) FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND N.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND NVL(N.SITUACAO, 'N') <> 'C') VIAG_VALOR_CARGA
  FROM ZELTA_VEN.ROMANEIO R
  LEFT JOIN ZELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN ZELTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN ZELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN ZELTA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN ZELTA_RH.FUNCIONARIO A ON A.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
  LEFT JOIN ZELTA_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = A.ID_ENTIDADE
  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
 WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND R.CODIGO_EMPRESA = :EMPRESA)";

// The company as the trip's origin, with the coordinates of its own customer row.
const char* const kSqlOrigem = R"(SELECT /*PRG# 5120*/ EMP.NOME_FANTASIA, NVL(EMP.ENDERECO, EMP.LOGRADOURO) ENDERECO, EMP.CEP,
       EMP.NUMERO, EMP.BAIRRO, EMP.MUNICIPIO CIDADE, EMP.UF,
       (SELECT MIN(C.LATITUDE) FROM ZELTA_FIN.CLIENTE C WHERE C.CGC = EMP.CGC) REFE_LATITUDE,
       (SELECT MIN(C.LONGITUDE) FROM ZELTA_FIN.CLIENTE C WHERE C.CGC = EMP.CGC) REFE_LONGITUDE
  FROM ZELTA_FIS.EMPRESA EMP WHERE EMP.CODIGO_EMPRESA = :EMPRESA)";

// The delivery places: the remittance customer when set, the order's place
// when it has one, by loading order; the last delivery is the first row.
const char* const kSqlLocais = R"(SELECT /*PRG# 5120*/ C.CODIGO_CLIENTE, C.NOME_FANTAZIA NOME_FANTASIA, C.RAZAO_SOCIAL,
       NVL(L.ENDERECO, C.ENDERECO) ENDERECO, NVL(L.NUMERO, C.NUMERO) NUMERO, NVL(CL.NOME, C.CIDADE) MUNICIPIO,
       NVL(L.BAIRRO, C.BAIRRO) BAIRRO, NVL(L.UF, C.UF) ESTADO, NVL(L.CEP, C.CEP) CEP,
       NVL(L.LATITUDE, C.LATITUDE) LATITUDE, NVL(L.LONGITUDE, C.LONGITUDE) LONGITUDE, NVL(C.CNPJ, C.CGC) CNPJ,
       NVL(CL.CODIGO_MUNICIPIO_IBGE, CC.CODIGO_MUNICIPIO_IBGE) CODIGO_MUNICIPIO_IBGE, MIN(NVL(P.ORDEM_CARREGAMENTO, 0)) ORDEM
  FROM ZELTA_VEN.PEDIDO P
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)
  LEFT JOIN ZELTA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN ZELTA_FIN.CIDADE CL ON CL.CODIGO_CIDADE = L.CODIGO_CIDADE
  LEFT JOIN ZELTA_FIN.CIDADE CC ON CC.NOME = C.CIDADE AND CC.UF = C.UF
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.CODIGO_EMPRESA = :EMPRESA AND NVL(NVL(L.UF, C.UF), ' ') <> 'EX'
 GROUP BY C.CODIGO_CLIENTE, C.NOME_FANTAZIA, C.RAZAO_SOCIAL, L.ENDERECO, C.ENDERECO, L.NUMERO, C.NUMERO, CL.NOME, C.CIDADE,
          L.BAIRRO, C.BAIRRO, L.UF, C.UF, L.CEP, C.CEP, L.LATITUDE, C.LATITUDE, L.LONGITUDE, C.LONGITUDE, C.CNPJ, C.CGC,
          CL.CODIGO_MUNICIPIO_IBGE, CC.CODIGO_MUNICIPIO_IBGE, P.SEQUENCIAL_LOCAL_ENTREGA
 ORDER BY 14, 1)";

// The active CT-es of the load's invoices of one customer (all customers with 0).
const char* const kSqlConhecimentos = R"(SELECT /*PRG# 5120*/ CT.ID_CTE, CT.NUMERO_DOCUMENTO,
       CT.VALOR_PRESTACAO VALOR_PRESTACAO_SERVICO_TOTAL, MIN(NVL(P.ORDEM_CARREGAMENTO, 0)) ORDEM
  FROM ZELTA_FIS.CTE CT
  JOIN ZELTA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE = CT.ID_CTE
  JOIN ZELTA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  JOIN ZELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
 WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO AND N.CODIGO_EMPRESA = :EMPRESA AND CT.SITUACAO = 'A'
   AND NVL(N.SITUACAO, 'N') <> 'C' AND (:CLIENTE = 0 OR N.CODIGO_CLIENTE = :CLIENTE)
 GROUP BY CT.ID_CTE, CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO
 ORDER BY 4, 2)";

// A CT-e can cover invoices of several loads, so the load is filtered here as well as in the CT-e
// query. The order is joined with LEFT JOIN so that an invoice without one is still listed, with
// an empty order number. Cancelled invoices ('C') stay out, and a null situation counts as 'N'.
const char* const kSqlNotasConhecimento = R"(SELECT /*PRG# 5120*/ N.NOTA_SAIDA VNFI_NUMERO, P.NUMERO_PEDIDO VNFI_PEDIDO,
       N.VALOR_TOTAL VNFI_VALOR
  FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO VP
  JOIN ZELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
 WHERE VP.ID_CTE = :CTE AND N.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(N.SITUACAO, 'N') <> 'C'
 ORDER BY N.NOTA_SAIDA)";

// Ç, Ã and Õ without their marks, as the partner's place names are kept.
QString semAcento(QString s) {
    // Both cases of the three letters are replaced and every other character passes unchanged:
    // "SÃO JOSÉ" becomes "SAO JOSÉ". Each replacement is one character for one, so the length
    // stays the same and a later cut to 30 characters is not affected.
    const std::pair<QChar, QChar> trocas[] = {{u'Ç', u'C'}, {u'Ã', u'A'}, {u'Õ', u'O'},
                                              {u'ç', u'c'}, {u'ã', u'a'}, {u'õ', u'o'}};
    for (const auto& [de, para] : trocas) s.replace(de, para);
    return s;
}

// Used for postal codes: "01310-100" gives "01310100". A text without digits, or an empty one,
// gives an empty text.
QString digitos(const QString& s) {
    QString d;
    for (QChar c : s)
        if (c.isDigit()) d += c;
    return d;
}

// Street and number joined by "," and cut to 50 characters by the street.
QString logradouro(const QString& rua, const QString& numero) {
    QString r = rua.trimmed();
    const QString n = numero.trimmed();
    // The room left for the street once the comma and the number are counted. With the number
    // "1200" it is 50 - 1 - 4 = 45, so a street of 60 characters is cut to 45 and the whole comes
    // to exactly 50.
    const qsizetype resto = 50 - 1 - n.size();
    // The number is kept whole and the street gives way. The floor of 0 matters because
    // QString::left returns the entire text for a negative length, so a number longer than 49
    // characters would otherwise bring the full street back.
    if (r.size() + 1 + n.size() > 50) r = r.left(std::max<qsizetype>(0, resto));
    // The comma stays even when one side is empty: the street "Rua A" without a number gives "Rua
    // A,".
    return (r + u',' + n).trimmed();
}

// Builds one place with its members in a fixed order, shared by the trip's origin, its delivery
// places and its destination. The values are written as received, so cutting, accents and digits
// are the caller's work. The complement and the country go as empty texts, which keeps the set of
// members the same for every place.
No local(const QString& descricao, const QString& rua, const QString& cep, const QString& numero, const QString& bairro,
         const QString& cidade, const QString& uf, const QString& lat, const QString& lon) {
    No o;
    o.add(QStringLiteral("vloc_descricao"), descricao);
    o.add(QStringLiteral("logradouro"), rua);
    o.add(QStringLiteral("complemento"), QString());
    o.add(QStringLiteral("cep"), cep);
    o.add(QStringLiteral("numero"), numero);
    o.add(QStringLiteral("bairro"), bairro);
    o.add(QStringLiteral("cida_descricao_ibge"), cidade);
    o.add(QStringLiteral("sigla_estado"), uf);
    o.add(QStringLiteral("pais"), QString());
    o.add(QStringLiteral("refe_latitude"), lat);
    o.add(QStringLiteral("refe_longitude"), lon);
    return o;
}

// Amounts travel as texts with two decimals. A null, such as the sum over a load without valid
// invoices, becomes "0.00" instead of an empty text.
QString decimal(const db::Field& f) { return f.isNull() ? QStringLiteral("0.00") : f.asDecimal().toString(2); }

} // namespace

struct TRiscoTrafegus::Resposta {
    // Stays 0 when the transport failed or the server answered 500 or more, so a status of 0 in a
    // pending row means that no usable reply came.
    int status = 0;
    QString texto;
    bool transporte = false;  // no reply was read
    // Why no reply was read: the transport's failure, or the server error.
    std::exception_ptr falha;
};

namespace {

// The partner's answer that it took nothing: a status its check refuses, or a
// trip insertion answered without a trip code.
struct RecusaParceiro : Exception {
    // Tells the two refusals apart. With semViagem false the status itself was refused, and
    // InserirViagem raises the failure to the form. With semViagem true the reply was readable but
    // held no trip code, and the refusal is logged and ends the run by vErro.
    RecusaParceiro(const QString& mensagem, bool semViagem) : Exception(mensagem), semViagem(semViagem) {}
    bool semViagem;
};

// The test handed to the owed call to recognise an answer that left nothing at the partner. A lost
// reply or a reply that is not JSON is no RecusaParceiro, so it does not count as a refusal: the
// partner may hold the request.
bool recusou(const std::exception& e) { return dynamic_cast<const RecusaParceiro*>(&e) != nullptr; }

} // namespace

struct TRiscoTrafegus::Carga {
    // `placa` is the load's own plate, or the vehicle's when the load has none, without blanks; it
    // goes into the lookup URL and the vehicle's insertion. `placaEquipamento` is the vehicle
    // record's plate as stored, used in the trip document.
    QString placa, placaEquipamento, tipoVeiculo, cpfMotorista, nomeMotorista, polyline, idViagem;
    // Kept as QVariant so that a null stays different from an empty text or zero: DocumentoViagem
    // leaves the vehicle or the driver out of the trip when its code is null. The same values are
    // the keys of the records that receive the partner's codes.
    QVariant codigoVeiculo, entidadeMotorista, entidadeAjudante;
    QString cpfAjudante, nomeAjudante;
    bool possuiEntregador = false;
    QString documentoTransportador, razaoSocial, pgr, valor;
    bool interestadual = false;
    int notas = 0;
};

TRiscoTrafegus::TRiscoTrafegus(int codigoEmpresa, int idApi, QString usuario, QString senha)
    : empresa_(codigoEmpresa), idApi_(idApi), usuario_(std::move(usuario)), senha_(std::move(senha)) {}

// Read again on each call, so a changed setting takes effect with the next request. A missing key,
// a missing value and a blank value all give "101".
QString TRiscoTrafegus::CodigoAplicacao() {
    core::UserSettings configuracao;
    QString codigo;
    if (configuracao.openKey(QStringLiteral("Software\\Quorvane\\Trafegus"), false) &&
        configuracao.valueExists(QStringLiteral("CodigoAplicacao")))
        codigo = configuracao.readString(QStringLiteral("CodigoAplicacao")).trimmed();
    return codigo.isEmpty() ? QStringLiteral("101") : codigo;
}

void TRiscoTrafegus::linha(const QString& texto, const QColor& cor) {
    // The callback is optional. Calling an empty std::function throws std::bad_function_call, so
    // without this test a run with no log pane would stop at its first line.
    if (exibirLog) exibirLog(texto, cor);
}

// The load number is held as a double, and QString::number of a double gives six significant
// digits: 1234567 would come out as 1.23457e+06. Going through qint64 gives "1234567", which the
// partner receives as the trip's external code and the log uses as a key.
QString TRiscoTrafegus::romaneio() const { return QString::number(qint64(vSequencialRomaneio)); }

// Fills the fields the form takes for its pending log row. The message (vJsonRetorno) and the
// abort mark (vAbortado) are not touched here, so each caller sets the ones its kind of failure
// needs.
void TRiscoTrafegus::pendencia(int status, const QString& recurso, const QString& envio, const QString& identificador) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = envio;
    vIdentificador = identificador;
}

// Does not return: after filling the pending fields and showing the red line it throws Abortado.
// It must be called under a catch for Abortado, and vMsgRetorno has to be set before it if the
// outcome word matters.
void TRiscoTrafegus::abortaSilencioso(int status, const QString& recurso, const QString& envio,
                                      const QString& identificador, const QString& mensagem) {
    pendencia(status, recurso, envio, identificador);
    vJsonRetorno = mensagem;
    vAbortado = true;
    linha(mensagem, kVermelho);
    throw Abortado{};
}

// The request URL of a resource; a resource not set up ends the run, or, for
// the driver lookup, raises its message as the run's error.
QString TRiscoTrafegus::url(const QString& recurso, const QString& nomeErro) {
    // The address is the API's base URL joined directly to the resource's path, with no separator
    // added. The resource name is compared without regard to case.
    db::Query q(DataBaseName(), QStringLiteral("Q_ParametrosIntegracao"));
    q.open(QStringLiteral("SELECT A.URL || R.STORED_PROCEDURE RECURSO FROM ZELTA_MAT.INTEGRACAO_API A, "
                          "ZELTA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                          "AND A.ID_INTEGRACAO_API = :ID AND UPPER(R.NOME_RECURSO) = UPPER(:NOME)"),
           {{QStringLiteral("ID"), idApi_}, {QStringLiteral("NOME"), recurso}});
    // Tested before the query's result, so with missing credentials the user reads about the login
    // even when the resource is not set up either. Both cases use the local status 999, which is
    // no HTTP status.
    if (usuario_.isEmpty() || senha_.isEmpty())
        abortaSilencioso(999, recurso, QString(), QStringLiteral("Autenticação Pendente"),
                         QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
    if (q.isEmpty()) {
        const QString m = QStringLiteral("Atenção, recurso ") + recurso + QStringLiteral(" não parametrizado na API ") +
                          QString::number(idApi_) + QStringLiteral(", verifique no console de Integração.");
        // This path is for a lookup that sets erroRecurso, as BuscarMotorista does. It throws an
        // Exception instead of Abortado, so executaConsulta does not turn it into false: it
        // reaches the form as an error, and vAbortado stays false.
        if (nomeErro == u"raise") {
            pendencia(999, recurso, QString(), QStringLiteral("Recurso Pendente"));
            vJsonRetorno = m;
            throw Exception(m);
        }
        abortaSilencioso(999, recurso, QString(), QStringLiteral("Recurso Pendente"), m);
    }
    return q.fieldByName("RECURSO").asString();
}

// A failure of the network or the server is returned inside the Resposta and not thrown, because
// the callers treat it differently: a lookup raises it, an insertion aborts quietly, and a trip's
// call rethrows it to the owed-call steps.
TRiscoTrafegus::Resposta TRiscoTrafegus::chama(const QString& metodo, const QString& url, const QByteArray& corpo) {
    net::HttpClient cliente;
    cliente.setTimeouts(timeoutMs, timeoutMs);
    cliente.setBasicAuth(usuario_, senha_);
    cliente.setHeader("X-App-Trafegus", CodigoAplicacao().toUtf8());
    net::HttpRequest pedido;
    // Any method name other than PUT or POST is sent as GET.
    pedido.method = metodo == u"PUT" ? net::HttpMethod::Put : metodo == u"POST" ? net::HttpMethod::Post : net::HttpMethod::Get;
    pedido.url = url;
    pedido.body = corpo;
    pedido.contentType = "application/json";
    Resposta r;
    try {
        const net::HttpResponse resposta = cliente.send(pedido);
        r.texto = resposta.text();
        // The partner's client raises on a server error before the reply is read.
        if (resposta.status >= 500) {
            // A server error counts as a reply not read: the status stays 0 and the failure is
            // built here by hand, as the client returned normally. The body is kept as the text
            // for the red line, or "HTTP 503" for an empty one.
            r.transporte = true;
            if (r.texto.isEmpty()) r.texto = QStringLiteral("HTTP ") + QString::number(resposta.status);
            r.falha = std::make_exception_ptr(
                net::HttpStatusError(QUrl(url).host(), metodo, resposta.status, QByteArray(), resposta.body));
        } else {
            r.status = resposta.status;
        }
    } catch (const net::NetError& e) {
        r.transporte = true;
        r.texto = QString::fromUtf8(e.what());
        // std::current_exception keeps the exception with its real type, not as a plain NetError,
        // and it has to be called inside the handler.
        r.falha = std::current_exception();
    }
    return r;
}

// A trip's call as the owed-call steps read it: a reply not read raises its
// failure (whether the partner may hold the request is told by it); a status
// the check refuses is the partner's refusal.
void TRiscoTrafegus::exigeResposta(const Resposta& r) {
    // The failure comes first. With a reply not read the status is 0, and judging that number
    // below could turn an unknown outcome into a refusal, which would say that the partner holds
    // nothing.
    if (r.falha) std::rethrow_exception(r.falha);
    try {
        TrataStatusResposta(r.status);
    } catch (const Exception& e) {
        // The check's exception is changed into the type that `recusou` recognises. Left as a
        // plain Exception it would not be taken for a refusal.
        throw RecusaParceiro(e.message(), false);
    }
}

// The steps of a trip's call: the outcome and its log row are one transaction.
net::OwedCall TRiscoTrafegus::passosViagem(const QString& assunto) const {
    // Prepares what the trip calls have in common; the caller still has to set `call` and `record`
    // before net::callOwed. The subject reads, for load 1234, "O envio da viagem do romaneio
    // 1234".
    net::OwedCall passos;
    passos.subject = assunto + QStringLiteral(" do romaneio ") + romaneio();
    passos.databaseName = DataBaseName();
    passos.refused = recusou;
    // The partner has no query of its trips: the trip's code and state are asked
    // by the same request, which it knows by the load's number.
    passos.repeats = true;
    return passos;
}

void TRiscoTrafegus::log(const QString& recurso, const QString& letra, const QString& rotulo, const QString& retorno,
                         const QString& envio, const QString& chave, int status) {
    // The row's message is vMsgRetorno as it is at this moment, so callers must set the outcome
    // word before they log. The `true` moves the resource's pointer along with the row.
    GravaLogMonitoramento(recurso, letra, rotulo, retorno, envio, chave, status, idApi_, true, vMsgRetorno);
}

// Reads the load again on each call and keeps nothing between calls, so every step sees what
// earlier steps or other sessions have stored. The price is one query per step.
TRiscoTrafegus::Carga TRiscoTrafegus::carga() {
    db::Query q(DataBaseName(), QStringLiteral("Q_InserirViagemTrafegus"));
    q.open(QString::fromUtf8(kSqlCarga), {{QStringLiteral("ROMANEIO"), vSequencialRomaneio}, {QStringLiteral("EMPRESA"), empresa_}});
    Carga c;
    c.placa = q.fieldByName("PLACA_VEICULO").asString();
    c.placaEquipamento = q.fieldByName("PLACA").asString();
    c.codigoVeiculo = q.fieldByName("CODIGO_VEICULO").value();
    c.tipoVeiculo = q.fieldByName("TIPO_RODADO").asString();
    c.cpfMotorista = q.fieldByName("CPF_CNPJ_MOTORISTA").asString();
    c.nomeMotorista = q.fieldByName("NOME").asString();
    c.entidadeMotorista = q.fieldByName("ID_ENTIDADE_MOTORISTA").value();
    c.polyline = q.fieldByName("POLYLINE_ROTEIRIZADOR").asString();
    // A load without a trip reads as "0" and not as an empty text, because the query replaces the
    // null.
    c.idViagem = q.fieldByName("ID_VIAGEM_TRAFEGUS").asString();
    c.entidadeAjudante = q.fieldByName("ID_ENTIDADE_AJUDANTE").value();
    c.cpfAjudante = q.fieldByName("CPF_AJUDANTE").asString();
    c.nomeAjudante = q.fieldByName("NOME_AJUDANTE").asString();
    c.possuiEntregador = q.fieldByName("POSSUI_ENTREGADOR").asInteger() == 1;
    c.documentoTransportador = q.fieldByName("DOCUMENTO_TRANSPORTADOR").asString();
    c.razaoSocial = q.fieldByName("RAZAO_SOCIAL").asString();
    c.pgr = q.fieldByName("CODIGO_PGR_PADRAO").asString();
    c.notas = q.fieldByName("NOTAS").asInteger();
    // One valid invoice to a state other than the company's is enough to make the whole trip
    // interstate: with nine invoices inside the state and one outside it, the count is 1 and the
    // flag is true.
    c.interestadual = q.fieldByName("INTERESTADUAIS").asInteger() > 0;
    c.valor = decimal(q.fieldByName("VIAG_VALOR_CARGA"));
    return c;
}

bool TRiscoTrafegus::PossuiEntregador() { return carga().possuiEntregador; }

// A partner's code into its record's pointer, as read: empty, or already this
// code. One another session stored meanwhile stays; this write is refused.
void TRiscoTrafegus::gravaId(const QString& sql, const QVariant& id, const QVariant& chave) {
    db::Transaction t(*db::Database::find(DataBaseName()));
    // Exactly one row must change. Zero rows means that the key was not found or that the record
    // already holds a different code; the exception then leaves this transaction uncommitted and
    // nothing is stored.
    db::requireWrittenAll(executaSql(sql, {par("ID", id, db::FieldType::String), par("C", chave)}), 1);
    t.commit();
}

// The load's state after a call about trip `viagem`: a trip just created lands
// only on a load without another (`nova`); a change of state only on the load
// that still holds the trip the call named.
void TRiscoTrafegus::gravaSituacao(int status, const QString& viagem, bool nova) {
    db::Transaction t(*db::Database::find(DataBaseName()));
    // Storing the same trip a second time also matches, through ID_VIAGEM_TRAFEGUS = :V. That is
    // needed because a pending insertion can be sent again and answered with the code already on
    // the load. A load holding another trip gives zero rows.
    const qint64 linhas =
        nova ? executaSql(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S, ID_VIAGEM_TRAFEGUS = :V "
                                         "WHERE SEQUENCIAL_ROMANEIO = :R AND (TRIM(ID_VIAGEM_TRAFEGUS) IS NULL OR ID_VIAGEM_TRAFEGUS = :V)"),
                          {par("S", QString::number(status), db::FieldType::String), par("V", viagem, db::FieldType::String),
                           par("R", vSequencialRomaneio)})
             : executaSql(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S WHERE SEQUENCIAL_ROMANEIO = :R "
                                         "AND ID_VIAGEM_TRAFEGUS = :V"),
                          {par("S", QString::number(status), db::FieldType::String), par("V", viagem, db::FieldType::String),
                           par("R", vSequencialRomaneio)});
    // Zero rows raises an error instead of passing unnoticed. As this runs in the `record` step of
    // a trip's call, the log row that comes after it is not written either.
    db::requireWrittenAll(linhas, 1);
    t.commit();
}

// --- Lookups and insertions ---------------------------------------------------------------

namespace {

const QString kSqlVeiculo =
    QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :ID WHERE CODIGO_EQUIPAMENTO = :C "
                   "AND (TRIM(ID_INTEGRACAO_TRAFEGUS) IS NULL OR ID_INTEGRACAO_TRAFEGUS = :ID)");
// The key is the entity, not the employee code. Drivers and delivery assistants are both rows of
// FUNCIONARIO, so the same statement stores the partner's code for either of them.
const QString kSqlMotorista =
    QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :ID WHERE ID_ENTIDADE = :C "
                   "AND (TRIM(ID_MOTORISTA_TRAFEGUS) IS NULL OR ID_MOTORISTA_TRAFEGUS = :ID)");

// One entity in the one-element array the partner's insertions take.
QString corpoEntidade(const char* lista, std::initializer_list<std::pair<const char*, QString>> campos) {
    // QJsonObject keeps its members sorted by name, so the order of `campos` is lost; the trip
    // document uses No for that reason. A vehicle gives
    // {"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"2"}]}.
    QJsonObject o;
    for (const auto& [nome, valor] : campos) o.insert(QString::fromLatin1(nome), valor);
    const QJsonObject raiz{{QString::fromLatin1(lista), QJsonArray{o}}};
    return QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Compact));
}

} // namespace

// What a lookup differs in; the shared run is `consulta`.
struct TRiscoTrafegus::Consulta {
    QString progresso{}, recurso{}, chaveUrl{}, rotulo{}, chaveLog{}, achou{}, naoAchou{}, falha{}, envioPendente{};
    QColor corAchou{}, corNaoAchou{};
    // logAntes writes the log row before the code is looked at, in place of the success row.
    // membroDoTopo takes the code from the top level of the reply. limpaDesfecho empties
    // vMsgRetorno once the reply is accepted. manterEnvio leaves the pending request text of the
    // previous step, and erroRecurso raises a missing resource as an error.
    bool logAntes = false, membroDoTopo = false, limpaDesfecho = true, manterEnvio = false, erroRecurso = false;
    // An empty statement means that the partner's code is not stored, as with the carrier.
    QString sqlGrava{};
    QVariant chaveGrava{};
    // Must be set: consulta calls it without a test when the partner does not know the entity, and
    // calling an empty std::function throws.
    std::function<bool()> insere{};
};

// What an insertion differs in; the shared run is `insercao`.
struct TRiscoTrafegus::Insercao {
    QString progresso{}, recurso{}, corpo{}, rotulo{}, chaveLog{}, membro{}, sucesso{}, falha{};
    QString sqlGrava{};
    QVariant chaveGrava{};
    // logaRecusa writes a row with status 999 for a refusal. logAntes writes the HTTP answer
    // before it is judged, and then no success row follows. recusaEncerra lets a refusal end the
    // run through vErro; without it the refusal is shown and the run goes on.
    bool logaRecusa = true, logAntes = false, recusaEncerra = true;
};

// GET, the status check, the partner's code stored when found, else the
// matching insertion. A failing request raises its error after the red line.
bool TRiscoTrafegus::consulta(const Consulta& c) {
    linha(c.progresso, kPreto);
    const QString endereco = url(c.recurso, c.erroRecurso ? QStringLiteral("raise") : QString()) + c.chaveUrl;
    const Resposta r = chama(QStringLiteral("GET"), endereco, "{}");
    // Each use ends in a throw, so the code after a failed test is not reached. It throws
    // Exception and not Abortado: the lookup's failure goes past executaConsulta to the form, with
    // the pending fields already filled.
    auto falha = [&](const QString& erro) {
        pendencia(r.status, c.recurso, c.manterEnvio ? vJsonEnvio : c.envioPendente, c.rotulo);
        vMsgRetorno = QStringLiteral("Falha");
        vJsonRetorno = c.falha + r.texto;
        linha(vJsonRetorno, kVermelho);
        throw Exception(erro);
    };
    // The three tests go from the outside in: was there a reply, was its status accepted, is its
    // body a JSON object. The code is read from the text after all three, so an error page is not
    // mistaken for an entity that does not exist.
    if (r.transporte) falha(r.texto);
    try {
        TrataStatusResposta(r.status);
    } catch (const Exception& e) {
        falha(QString::fromUtf8(e.what()));
    }
    if (!objetoJson(r.texto)) falha(QStringLiteral("Retorno inválido do sistema de monitoramento: ") + r.texto);
    if (c.limpaDesfecho) vMsgRetorno.clear();
    if (c.logAntes) log(c.recurso, QStringLiteral("G"), c.rotulo, r.texto, endereco, c.chaveLog, r.status);
    const QString codigo =
        c.membroDoTopo ? Codigo(r.texto, QStringLiteral("codigo")) : getCamposJsonString(r.texto, QStringLiteral("codigo"));
    // A valid reply without a code means that the partner does not know the entity. The insertion
    // takes over and its result becomes the lookup's; nothing is stored here, as the insertion
    // stores the new code itself.
    if (codigo.isEmpty()) {
        linha(c.naoAchou, c.corNaoAchou);
        return c.insere();
    }
    linha(c.achou, c.corAchou);
    if (!c.sqlGrava.isEmpty()) gravaId(c.sqlGrava, codigo, c.chaveGrava);
    // The code is stored before the success is logged, so a refused write leaves no "Sucesso" row.
    // With logAntes the row is already there, and a second one is skipped.
    if (!c.logAntes) {
        vMsgRetorno = QStringLiteral("Sucesso");
        log(c.recurso, QStringLiteral("G"), c.rotulo, r.texto, endereco, c.chaveLog, r.status);
    }
    return true;
}

// POST of one entity; its code stored when the partner created it. A
// refusal is no error of the request: it ends the run by `vErro`.
bool TRiscoTrafegus::insercao(const Insercao& c) {
    try {
        vAbortado = false;
        linha(c.progresso, kPreto);
        const QString endereco = url(c.recurso, QString());
        const Resposta r = chama(QStringLiteral("POST"), endereco, c.corpo.toUtf8());
        // The partner's messages are gathered before the reply is tested, so that the failure line
        // can show them. When there are none and the transport failed, the raw text takes their
        // place.
        const QString erro = Mensagens(r.texto, QStringLiteral("error"));
        // The status is not checked here. Any JSON object below status 500 goes on, and the
        // presence of the new code decides between created and refused.
        if (r.transporte || !objetoJson(r.texto)) {
            vMsgRetorno = QStringLiteral("Falha");
            abortaSilencioso(r.status, c.recurso, c.corpo, c.rotulo, c.falha + (erro.isEmpty() && r.transporte ? r.texto : erro));
        }
        if (c.logAntes) log(c.recurso, QStringLiteral("I"), c.rotulo, r.texto, c.corpo, c.chaveLog, r.status);
        const QString codigo = getCamposJsonString(r.texto, c.membro);
        if (codigo.isEmpty()) {
            linha(QStringLiteral("Falha! ") + erro, kVermelho);
            if (c.recusaEncerra) {
                vErro = true;
                vMsgRetorno = QStringLiteral("Falha");
            }
            if (c.logaRecusa) log(c.recurso, QStringLiteral("I"), c.rotulo, r.texto, c.corpo, c.chaveLog, 999);
            // True although the partner refused: the request itself worked, and the form learns of
            // the refusal from vErro, when recusaEncerra set it. With both logAntes and
            // logaRecusa, as for the assistant, a refusal leaves two rows, one with the HTTP
            // status and one with 999.
            return true;
        }
        if (!c.sqlGrava.isEmpty()) gravaId(c.sqlGrava, codigo, c.chaveGrava);
        if (!c.logAntes) {
            vMsgRetorno = QStringLiteral("Sucesso");
            log(c.recurso, QStringLiteral("I"), c.rotulo, r.texto, c.corpo, c.chaveLog, r.status);
        }
        linha(c.sucesso, kVerde);
        return true;
    } catch (const Abortado&) {
        // Reached through abortaSilencioso, with the pending fields filled and vAbortado true.
        // Other exceptions, such as a refused gravaId, are not caught and go to the caller.
        return false;
    }
}

// A lookup's insertion: its own result is not the lookup's, a refusal ends the run by vErro.
std::function<bool()> TRiscoTrafegus::insereSemResultado(bool (TRiscoTrafegus::*insercao)(const QString&), const char* recurso) {
    return [this, insercao, recurso] {
        (this->*insercao)(QString::fromLatin1(recurso));
        // The insertion has caught its own Abortado and returned false, and that result is dropped
        // here. The mark it left is what shows the abort, so it is thrown again and the lookup
        // returns false as well. insercao clears the mark at its start, so an old one does not
        // count.
        if (vAbortado) throw Abortado{};
        return true;
    };
}

// Turns the quiet abort into false and lets every other exception through. A lookup thus has three
// ends: true, false with vAbortado set, or an exception for a failed request.
bool TRiscoTrafegus::executaConsulta(const Consulta& c) {
    try {
        vAbortado = false;
        return consulta(c);
    } catch (const Abortado&) {
        return false;
    }
}

bool TRiscoTrafegus::BuscarVeiculoTrafegus(const QString& ARecurso) {
    const Carga l = carga();
    // The plate is both the end of the URL and the text in the log label, while the log key is the
    // load number. The insertion's result is returned directly, without insereSemResultado, so an
    // abort there also ends as false.
    return executaConsulta({.progresso = QStringLiteral("Buscando veículo"), .recurso = ARecurso, .chaveUrl = l.placa,
                            .rotulo = QStringLiteral("BuscarVeiculo Placa: ") + l.placa, .chaveLog = romaneio(),
                            .achou = QStringLiteral("Veículo encontrado, iniciando atualização do veículo"),
                            .naoAchou = QStringLiteral("Veículo não encontrado, iniciando inclusão do veículo"),
                            .falha = QStringLiteral("Atenção! Falha na Busca de Veículo - "), .corAchou = kVerde,
                            .corNaoAchou = kPreto, .sqlGrava = kSqlVeiculo, .chaveGrava = l.codigoVeiculo,
                            .insere = [this] { return EnviarVeiculoTrafegus(QStringLiteral("EnviarVeiculo")); }});
}

bool TRiscoTrafegus::EnviarVeiculoTrafegus(const QString& ARecurso) {
    const Carga l = carga();
    // A refusal here is shown and sets vErro but leaves no log row, as logaRecusa is off. The code
    // comes back under `codigo_veiculo` and goes to the same column as in the lookup.
    return insercao({.progresso = QStringLiteral("Enviando veículo"), .recurso = ARecurso,
                     .corpo = corpoEntidade("veiculo", {{"placa", l.placa}, {"tipo_veiculo", l.tipoVeiculo}}),
                     .rotulo = QStringLiteral("EnviarVeiculo Placa: ") + l.placa, .chaveLog = romaneio(),
                     .membro = QStringLiteral("codigo_veiculo"), .sucesso = QStringLiteral("Veículo enviado com sucesso!"),
                     .falha = QStringLiteral("Atenção! Falha no Envio de Veículo - "), .sqlGrava = kSqlVeiculo,
                     .chaveGrava = l.codigoVeiculo, .logaRecusa = false});
}

bool TRiscoTrafegus::BuscarMotorista(const QString& ARecurso) {
    const Carga l = carga();
    // The partner is asked by the driver's CPF, while the log and the stored code use the entity
    // id. On a failure the pending row keeps the request text already in vJsonEnvio, and a
    // resource that is not set up is raised as an error.
    return executaConsulta({.progresso = QStringLiteral("Buscando motorista"), .recurso = ARecurso, .chaveUrl = l.cpfMotorista,
                            .rotulo = QStringLiteral("BuscarMotorista Romaneio: ") + romaneio(),
                            .chaveLog = l.entidadeMotorista.toString(),
                            .achou = QStringLiteral("Motorista encontrado, iniciando atualização do motorista"),
                            .naoAchou = QStringLiteral("Motorista não encontrado, iniciando inclusão do motorista"),
                            .falha = QStringLiteral("Atenção! Falha na Busca de Motorista - "), .corAchou = kVerde,
                            .corNaoAchou = kPreto, .manterEnvio = true, .erroRecurso = true, .sqlGrava = kSqlMotorista,
                            .chaveGrava = l.entidadeMotorista,
                            .insere = insereSemResultado(&TRiscoTrafegus::EnviarMotorista, "EnviarMotorista")});
}

bool TRiscoTrafegus::EnviarMotorista(const QString& ARecurso) {
    const Carga l = carga();
    return insercao({.progresso = QStringLiteral("Enviando Motorista"), .recurso = ARecurso,
                     .corpo = corpoEntidade("motorista", {{"cpf_motorista", l.cpfMotorista}, {"nome", l.nomeMotorista}}),
                     .rotulo = QStringLiteral("EnviarMotorista Romaneio: ") + romaneio(),
                     .chaveLog = l.entidadeMotorista.toString(), .membro = QStringLiteral("codigo_motorista"),
                     .sucesso = QStringLiteral("Motorista enviado com sucesso!"),
                     .falha = QStringLiteral("Atenção! Falha no Envio do Motorista - "), .sqlGrava = kSqlMotorista,
                     .chaveGrava = l.entidadeMotorista});
}

bool TRiscoTrafegus::BuscarAjudante(const QString& ARecurso) {
    const Carga l = carga();
    // Logged before the test, whatever is found; the code is the top-level one.
    return executaConsulta({.progresso = QStringLiteral("Buscando Ajudante"), .recurso = ARecurso, .chaveUrl = l.cpfAjudante,
                            .rotulo = QStringLiteral("BuscarAjudante Romaneio:") + romaneio(),
                            .chaveLog = l.entidadeAjudante.toString(),
                            .achou = QStringLiteral("Ajudante encontrado, iniciando atualização do ajudante"),
                            .naoAchou = QStringLiteral("Ajudante não encontrado, iniciando inclusão do ajudante"),
                            .falha = QStringLiteral("Atenção! Falha na Busca do Ajudante - "),
                            .envioPendente = QStringLiteral("{}"), .corAchou = kPreto, .corNaoAchou = kVerde,
                            .logAntes = true, .membroDoTopo = true, .limpaDesfecho = false, .sqlGrava = kSqlMotorista,
                            .chaveGrava = l.entidadeAjudante,
                            .insere = insereSemResultado(&TRiscoTrafegus::EnviarAjudante, "EnviarAjudante")});
}

bool TRiscoTrafegus::EnviarAjudante(const QString& ARecurso) {
    const Carga l = carga();
    // The assistant does not hold up the trip: a refusal is shown and logged, but vErro stays as
    // it was. An abort, from a lost or unreadable reply, still stops the run. The new code is read
    // from `codigo_embarcador`.
    return insercao({.progresso = QStringLiteral("Enviando ajudante"), .recurso = ARecurso,
                     .corpo = corpoEntidade("ajudante", {{"cpf_ajudante", l.cpfAjudante}, {"nome", l.nomeAjudante}}),
                     .rotulo = QStringLiteral("EnviarAjudante Romaneio: ") + romaneio(),
                     .chaveLog = l.entidadeAjudante.toString(), .membro = QStringLiteral("codigo_embarcador"),
                     .sucesso = QStringLiteral("Ajudante enviado com sucesso!"),
                     .falha = QStringLiteral("Atenção! Falha no Envio do Ajudante - "), .sqlGrava = kSqlMotorista,
                     .chaveGrava = l.entidadeAjudante, .logAntes = true, .recusaEncerra = false});
}

bool TRiscoTrafegus::BuscarTransportador(const QString& ARecurso) {
    const Carga l = carga();
    // No statement is given, so the carrier's code is looked at just to know whether the carrier
    // exists. The carrier's document serves as the URL key and as the log key.
    return executaConsulta({.progresso = QStringLiteral("Buscando Transportador"), .recurso = ARecurso,
                            .chaveUrl = l.documentoTransportador,
                            .rotulo = QStringLiteral("BuscarTransportador Romaneio: ") + romaneio(),
                            .chaveLog = l.documentoTransportador, .achou = QStringLiteral("Transportador encontrado"),
                            .naoAchou = QStringLiteral("Transportador não encontrado, iniciando inclusão do transportador"),
                            .falha = QStringLiteral("Atenção! Falha na Busca do Transportador - "),
                            .envioPendente = QStringLiteral("{}"), .corAchou = kVerde, .corNaoAchou = kVerde,
                            .insere = insereSemResultado(&TRiscoTrafegus::EnviarTransportador, "EnviarTransportador")});
}

bool TRiscoTrafegus::EnviarTransportador(const QString& ARecurso) {
    const Carga l = carga();
    return insercao({.progresso = QStringLiteral("Enviando Transportador"), .recurso = ARecurso,
                     .corpo = corpoEntidade("transportador", {{"documento_transportador", l.documentoTransportador},
                                                              {"tipo_pessoa", QStringLiteral("pjur")},
                                                              {"nome", l.razaoSocial},
                                                              {"razao_social", l.razaoSocial}}),
                     .rotulo = QStringLiteral("EnviarTransportador Romaneio: ") + romaneio(),
                     .chaveLog = l.documentoTransportador, .membro = QStringLiteral("codigo_transportador"),
                     .sucesso = QStringLiteral("Transportador enviado com sucesso!"),
                     .falha = QStringLiteral("Atenção! Falha no Envio do Transportador - ")});
}

// --- The trip -----------------------------------------------------------------------------

QString TRiscoTrafegus::DocumentoViagem() {
    // The document is built from the database and the clock and is not stored here. Two calls give
    // different texts even for an unchanged load, because of the forecasts, so a document that may
    // already be at the partner must not be rebuilt.
    const Carga l = carga();

    No viagem;
    viagem.add(QStringLiteral("viag_codigo_externo"), romaneio());
    viagem.add(QStringLiteral("viag_ttra_codigo"), l.interestadual ? QStringLiteral("2") : QStringLiteral("1"));
    viagem.add(QStringLiteral("viag_pgpg_codigo"), l.pgr);
    viagem.add(QStringLiteral("documento_transportador"), l.documentoTransportador);
    viagem.add(QStringLiteral("viag_valor_carga"), l.valor);
    No veiculos = No::lista();
    // A load without a vehicle still sends the member, as an empty list: "veiculos": []. The
    // driver's list below works the same way.
    if (!l.codigoVeiculo.isNull()) {
        No v;
        v.add(QStringLiteral("placa"), l.placaEquipamento);
        veiculos.append(v);
    }
    viagem.add(QStringLiteral("veiculos"), veiculos);
    No motoristas = No::lista();
    if (!l.entidadeMotorista.isNull()) {
        No m;
        m.add(QStringLiteral("cpf_moto"), l.cpfMotorista);
        motoristas.append(m);
    }
    viagem.add(QStringLiteral("motoristas"), motoristas);
    const QDateTime agora = QDateTime::currentDateTime();
    // The trip is forecast to begin 10 minutes from now and to end 24 hours from now. Built at
    // 08:00, it gives 08:10 of the same day and 08:00 of the next. `agora` is read once, so both
    // count from the same instant.
    viagem.add(QStringLiteral("viag_previsao_inicio"), No::bruto(iso(agora.addSecs(600))));
    viagem.add(QStringLiteral("viag_previsao_fim"), No::bruto(iso(agora.addSecs(24 * 3600))));
    viagem.add(QStringLiteral("coordenadas"), l.polyline);

    db::Query o(DataBaseName(), QStringLiteral("Q_OrigemEmpresaTrafegus"));
    o.open(QString::fromUtf8(kSqlOrigem), {{QStringLiteral("EMPRESA"), empresa_}});
    viagem.add(QStringLiteral("origem"),
               local(o.fieldByName("NOME_FANTASIA").asString(), o.fieldByName("ENDERECO").asString(),
                     o.fieldByName("CEP").asString(), o.fieldByName("NUMERO").asString(), o.fieldByName("BAIRRO").asString(),
                     o.fieldByName("CIDADE").asString(), o.fieldByName("UF").asString(),
                     o.fieldByName("REFE_LATITUDE").asString(), o.fieldByName("REFE_LONGITUDE").asString()));

    // The CT-es of one customer (0: of the whole load), each with its invoices.
    auto conhecimentos = [&](const QVariant& cliente, const QString& nomeNotas, bool soOPrimeiro) {
        // The rows come by loading order and then by document number, so when soOPrimeiro stops
        // the loop the CT-e kept is the first one loaded. `nomeNotas` is the name under which the
        // caller wants the invoices.
        No lista = No::lista();
        db::Query c(DataBaseName(), QStringLiteral("Q_ConhecimentosTrafegus"));
        c.open(QString::fromUtf8(kSqlConhecimentos), {{QStringLiteral("ROMANEIO"), vSequencialRomaneio},
                                                      {QStringLiteral("EMPRESA"), empresa_},
                                                      {QStringLiteral("CLIENTE"), cliente}});
        for (c.first(); !c.eof(); c.next()) {
            No cte;
            cte.add(QStringLiteral("vlco_numero"), c.fieldByName("NUMERO_DOCUMENTO").asString());
            cte.add(QStringLiteral("vlco_valor"), decimal(c.fieldByName("VALOR_PRESTACAO_SERVICO_TOTAL")));
            No notas = No::lista();
            db::Query n(DataBaseName(), QStringLiteral("Q_NFeConhecimentosTrafegus"));
            // One query per CT-e, narrowed to this load, so that invoices the CT-e carries for
            // other loads do not enter the trip.
            n.open(QString::fromUtf8(kSqlNotasConhecimento),
                   {{QStringLiteral("CTE"), c.fieldByName("ID_CTE").value()}, {QStringLiteral("ROMANEIO"), vSequencialRomaneio}});
            for (n.first(); !n.eof(); n.next()) {
                No nota;
                nota.add(QStringLiteral("vnfi_numero"), n.fieldByName("VNFI_NUMERO").asString());
                nota.add(QStringLiteral("vnfi_pedido"), n.fieldByName("VNFI_PEDIDO").asString());
                nota.add(QStringLiteral("vnfi_valor"), decimal(n.fieldByName("VNFI_VALOR")));
                notas.append(nota);
            }
            cte.add(nomeNotas, notas);
            lista.append(cte);
            if (soOPrimeiro) break;
        }
        return lista;
    };

    db::Query p(DataBaseName(), QStringLiteral("Q_LocalEntregaTrafegus"));
    p.open(QString::fromUtf8(kSqlLocais), {{QStringLiteral("ROMANEIO"), vSequencialRomaneio}, {QStringLiteral("EMPRESA"), empresa_}});
    No locais = No::lista();
    for (p.first(); !p.eof(); p.next()) {
        // Accents are removed before the cut, and names and districts are limited to 30
        // characters. Coordinates are cut as text to 10 characters, not rounded: "-23.5505199"
        // becomes "-23.550519".
        No lugar = local(semAcento(p.fieldByName("NOME_FANTASIA").asString()).left(30),
                         logradouro(p.fieldByName("ENDERECO").asString(), p.fieldByName("NUMERO").asString()),
                         digitos(p.fieldByName("CEP").asString()), p.fieldByName("NUMERO").asString(),
                         p.fieldByName("BAIRRO").asString().left(30), p.fieldByName("CODIGO_MUNICIPIO_IBGE").asString(),
                         p.fieldByName("ESTADO").asString(), p.fieldByName("LATITUDE").asString().left(10),
                         p.fieldByName("LONGITUDE").asString().left(10));
        No ctes = conhecimentos(p.fieldByName("CODIGO_CLIENTE").value(), QStringLiteral("notas_fiscais"), false);
        // A customer without active CT-es gets no `conhecimentos` member at all, not an empty
        // list. It must be added before the place is appended, since append takes the place by
        // value.
        if (!ctes.itens.isEmpty()) lugar.add(QStringLiteral("conhecimentos"), ctes);
        locais.append(lugar);
    }
    viagem.add(QStringLiteral("locais"), locais);

    // The last delivery is the place loaded first.
    p.first();
    No destino = local(semAcento(p.fieldByName("NOME_FANTASIA").asString()).left(30), p.fieldByName("ENDERECO").asString(),
                       digitos(p.fieldByName("CEP").asString()), p.fieldByName("NUMERO").asString(),
                       p.fieldByName("BAIRRO").asString().left(30), p.fieldByName("CODIGO_MUNICIPIO_IBGE").asString(),
                       p.fieldByName("ESTADO").asString(), p.fieldByName("LATITUDE").asString().left(10),
                       p.fieldByName("LONGITUDE").asString().left(10));
    // Without a delivery place there is no customer to ask CT-es for. Otherwise the destination
    // takes one CT-e at most, the first of that customer, while the same place in `locais` lists
    // them all.
    if (!p.isEmpty()) {
        No cte = conhecimentos(p.fieldByName("CODIGO_CLIENTE").value(), QStringLiteral("conhecimentos"), true);
        if (!cte.itens.isEmpty()) destino.add(QStringLiteral("conhecimentos"), cte);
    }
    viagem.add(QStringLiteral("destino"), destino);

    No raiz;
    No lista = No::lista();
    // The partner takes a list of trips under "viagem". The trip is copied into it, so it must be
    // complete by now.
    lista.append(viagem);
    raiz.add(QStringLiteral("viagem"), lista);
    return texto(raiz);
}

bool TRiscoTrafegus::RecusaSemNotas(const QString& ARecurso) {
    // Counts the load's invoices that are not cancelled, so a load whose invoices were all
    // cancelled is refused like one that has none.
    if (carga().notas > 0) return false;
    try {
        vMsgRetorno = QStringLiteral("Falha");
        // Called for what it leaves behind: the pending fields, the red line and vAbortado. Its
        // exception is caught right below, so the method can answer true for "refused" while the
        // mark still tells the form to stop.
        abortaSilencioso(999, ARecurso, QString(), QStringLiteral("InserirViagem Romaneio: ") + romaneio(),
                         QStringLiteral("Atenção! O Romaneio ") + romaneio() +
                             QStringLiteral(" não possui notas fiscais de saída, a viagem não será enviada."));
    } catch (const Abortado&) {
    }
    return true;
}

bool TRiscoTrafegus::InserirViagem(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("Enviando Viagem"), kPreto);
        const QString rotulo = QStringLiteral("InserirViagem Romaneio: ") + romaneio();
        // Tested before the URL and the mark of the owed call, so a load without invoices sends
        // nothing to the partner and leaves no pending document.
        if (RecusaSemNotas(ARecurso)) return false;
        const QString endereco = url(ARecurso, QString());
        // A trip the partner may hold from an earlier run goes again as the very
        // document it took (the same external code, the same forecasts).
        const net::OwedMark marca(QStringLiteral("InserirViagem"), romaneio(), DataBaseName());
        const std::optional<QString> pendente = marca.pending();
        if (pendente)
            linha(QStringLiteral("Viagem pendente de um envio anterior: consultando o sistema de monitoramento com o mesmo "
                                 "documento"),
                  kPreto);
        // The stored document wins over a new one. Rebuilding would change the forecasts and any
        // data edited since, and the partner would receive a different trip under the same
        // external code.
        const QString documento = pendente ? *pendente : DocumentoViagem();
        Resposta r;
        QString mensagens, viagem;
        net::OwedCall passos = passosViagem(QStringLiteral("O envio da viagem"));
        // The steps hold r, mensagens and viagem by reference: `call` fills them, and `record` and
        // the handlers below read them. They are declared before the steps and in the same scope,
        // so they outlive net::callOwed.
        passos.call = [&] {
            r = chama(QStringLiteral("POST"), endereco, documento.toUtf8());
            // Read before exigeResposta, which throws on a bad status; the handlers could not show
            // the partner's own words otherwise. "mensagem" is tried first and "error" when that
            // gives nothing.
            mensagens = Mensagens(r.texto, QStringLiteral("mensagem"));
            if (mensagens.isEmpty()) mensagens = Mensagens(r.texto, QStringLiteral("error"));
            exigeResposta(r);
            // A plain Exception and not a refusal: the status was accepted but the body cannot be
            // read, so the trip may exist at the partner. A readable reply without a trip code,
            // two lines below, is a refusal.
            if (!objetoJson(r.texto)) throw Exception(QStringLiteral("Retorno inválido do sistema de monitoramento: ") + r.texto);
            viagem = getCamposJsonString(r.texto, QStringLiteral("cod_viagem"));
            if (viagem.isEmpty()) throw RecusaParceiro(mensagens, true);
        };
        passos.record = [&] {
            // The load must accept the trip before the success is logged. If another trip is
            // already on the load, this throws and the log row is not written.
            gravaSituacao(1, viagem, true);
            vMsgRetorno = QStringLiteral("Sucesso");
            log(ARecurso, QStringLiteral("I"), rotulo, r.texto, documento, romaneio(), r.status);
        };
        marca.attach(passos, [&] { return documento; });
        try {
            net::callOwed(passos);
        } catch (const RecusaParceiro& e) {
            // RecusaParceiro is also an std::exception, so its handler has to come before the
            // general one. For a refused status falhaViagem throws, and the lines below it run
            // just for the reply without a trip code.
            if (!e.semViagem) {
                pendencia(r.status, QStringLiteral("enviarViagem"), documento, rotulo);
                falhaViagem(QStringLiteral("Atenção! Falha no Envio de Viagem - ") + (mensagens.isEmpty() ? r.texto : mensagens),
                            e);
            }
            linha(mensagens, kVermelho);
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
            log(ARecurso, QStringLiteral("I"), rotulo, r.texto, documento, romaneio(), 999);
            // True, because the call was answered and its outcome logged, with 999 in place of the
            // HTTP status. The form sees the refusal in vErro, and vViagemFaturada is left as it
            // was.
            return true;
        } catch (const net::OwedCallPending& e) {
            // The outcome is still open, so the exception's own message is shown in place of the
            // failure text. The pending fields carry the document that was sent.
            pendencia(r.status, QStringLiteral("enviarViagem"), documento, rotulo);
            falhaViagem(e.message(), e);
        } catch (const std::exception& e) {
            pendencia(r.status, QStringLiteral("enviarViagem"), documento, rotulo);
            falhaViagem(QStringLiteral("Atenção! Falha no Envio de Viagem - ") + (mensagens.isEmpty() ? r.texto : mensagens), e);
        }
        linha(QStringLiteral("Viagem enviado com sucesso!"), kVerde);
        // Set after the trip is stored and logged, and on no other path of this method.
        vViagemFaturada = 1;
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// A trip's call that failed, its pending fields set: the red line, and the
// error raised on for the form's handler.
void TRiscoTrafegus::falhaViagem(const QString& vermelho, const std::exception& e) {
    // Does not return. It throws Exception, which InserirViagem's catch for Abortado does not
    // take, so the error goes on to the form and vAbortado stays false.
    vMsgRetorno = QStringLiteral("Falha");
    vJsonRetorno = vermelho;
    linha(vJsonRetorno, kVermelho);
    // The project's own exceptions carry their text in message(); for any other std::exception the
    // what() bytes are read as UTF-8.
    const auto* proprio = dynamic_cast<const Exception*>(&e);
    throw Exception(proprio ? proprio->message() : QString::fromUtf8(e.what()));
}

// The status changes are the same request for the same trip however often
// they go: a lost reply leaves the load's state, and the next run asks again.
net::OwedCall TRiscoTrafegus::trocaStatus(const QString& recurso, const QString& viagem, int novoStatus, const QString& assunto,
                                          Resposta& r) {
    // The configured path holds the marker :id_viagem, which is replaced by the trip's code: with
    // trip 5571, a path ending in /:id_viagem ends in /5571. A path without the marker is used
    // unchanged.
    const QString endereco = QString(url(recurso, QString())).replace(QStringLiteral(":id_viagem"), viagem);
    const QByteArray corpo = " {\"status_viagem\": {\"id_novo_status\": " + QByteArray::number(novoStatus) + "}}";
    net::OwedCall passos = passosViagem(assunto);
    // The address and the body are copied, as they end with this function. The reply is held by
    // reference, so the caller's `r` must live until net::callOwed has finished.
    passos.call = [this, endereco, corpo, &r] {
        r = chama(QStringLiteral("PUT"), endereco, corpo);
        // A reply that was not read is the one failure raised here. A status such as 400 returns
        // normally, and the caller's `record` step and the code after it judge it by r.status.
        if (r.falha) std::rethrow_exception(r.falha);
    };
    return passos;
}

bool TRiscoTrafegus::AtualizarViagem(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("Efetivando Viagem"), kPreto);
        Resposta r;
        const QString viagem = carga().idViagem;
        net::OwedCall passos = trocaStatus(ARecurso, viagem, 1, QStringLiteral("A efetivação da viagem"), r);
        // Runs for any reply that was read. Status 201 moves the load to state 2 and logs
        // "Sucesso"; any other leaves the state and logs "Falha" with the partner's status. The
        // outcome word is set before the log because the row takes it from vMsgRetorno.
        passos.record = [&] {
            if (r.status == 201) gravaSituacao(2, viagem);
            vMsgRetorno = r.status == 201 ? QStringLiteral("Sucesso") : QStringLiteral("Falha");
            log(ARecurso, QStringLiteral("U"), QStringLiteral("Efetivando viagem"), r.texto, QStringLiteral("{}"), romaneio(),
                r.status);
        };
        try {
            net::callOwed(passos);
        } catch (const std::exception& e) {
            // abortaSilencioso throws from inside this handler, and the outer catch for Abortado
            // makes it false. A call still pending shows its own message; any other failure shows
            // the partner's text.
            const auto* pendente = dynamic_cast<const net::OwedCallPending*>(&e);
            vMsgRetorno = QStringLiteral("Falha");
            abortaSilencioso(0, QStringLiteral("efetivarviagem"), QStringLiteral("{}"),
                             QStringLiteral("Efetivando viagem Pendente"),
                             pendente ? pendente->message() : QStringLiteral("Atenção! Falha na efetivação da viagem - ") + r.texto);
        }
        if (r.status == 201) {
            linha(QStringLiteral("Viagem Efetivada com sucesso!"), kVerde);
            vMsgRetorno = QStringLiteral("Sucesso");
        } else {
            linha(r.texto, kVermelho);
        }
        // True also when the partner answered with another status: its text has been shown in red
        // and the outcome logged. False is kept for a run that was aborted.
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

bool TRiscoTrafegus::CancelarViagem(const QString& ARecurso) {
    try {
        vAbortado = false;
        linha(QStringLiteral("CancelarViagem"), kPreto);
        Resposta r;
        const QString viagem = carga().idViagem;
        // The number sent is the partner's and differs from the state kept on the load: making the
        // trip effective sends 1 and stores 2, and cancelling sends 2 and stores 3.
        net::OwedCall passos = trocaStatus(ARecurso, viagem, 2, QStringLiteral("O cancelamento da viagem"), r);
        passos.record = [&] {
            // A reply other than 201 changes nothing and writes no log row; its text is shown in
            // red further down and the method returns true.
            if (r.status != 201) return;
            gravaSituacao(3, viagem);
            vMsgRetorno = QStringLiteral("Sucesso");
            log(ARecurso, QStringLiteral("U"), QStringLiteral("Cancelamento viagem"), r.texto, QStringLiteral("{}"), romaneio(),
                r.status);
        };
        try {
            net::callOwed(passos);
        } catch (const std::exception& e) {
            // Shown, not logged; the load keeps its state.
            const auto* pendente = dynamic_cast<const net::OwedCallPending*>(&e);
            // The fields are filled by hand instead of through abortaSilencioso, so vAbortado
            // stays false and vJsonRetorno is not changed. The caller knows the failure by the
            // false result.
            pendencia(0, QStringLiteral("CancelarViagem"), QStringLiteral("{}"), QStringLiteral("Cancelamento viagem Pendente"));
            linha(pendente ? pendente->message()
                           : QStringLiteral("Atenção! Falha no cancelamento da viagem - ") + r.texto +
                                 QStringLiteral(", verique no console de integração"),
                  kVermelho);
            return false;
        }
        if (r.status != 201) {
            linha(r.texto, kVermelho);
            return true;
        }
        linha(QStringLiteral("Viagem Cancelada com sucesso!"), kVerde);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// PUT of a known entity; its partner code stored on HTTP 200.
bool TRiscoTrafegus::atualizaEntidade(const QString& ARecurso, const QString& progresso, const QString& caminho,
                                      const QString& corpo, const QString& membro, const QString& sqlGrava,
                                      const QVariant& chaveGrava, const QString& chaveLog, const QString& falha) {
    try {
        vAbortado = false;
        linha(progresso, kPreto);
        const Resposta r = chama(QStringLiteral("PUT"), url(ARecurso, QString()) + caminho, corpo.toUtf8());
        // Covers a refused status and a lost reply at once, as the latter leaves the status at 0.
        // Either ends the update with the pending fields filled and the load number as the
        // identifier.
        if (r.status != 200) {
            vMsgRetorno = QStringLiteral("Falha");
            abortaSilencioso(r.status, ARecurso, corpo, romaneio(), falha + r.texto);
        }
        const QString codigo = membro == u"codigo" ? getCamposJsonString(r.texto, membro) : Codigo(r.texto, membro);
        // A reply without a code is still a success and is logged as one; there is just nothing to
        // store. When a code comes, it must agree with the one already on the record, or gravaId
        // raises an error.
        if (!codigo.isEmpty()) gravaId(sqlGrava, codigo, chaveGrava);
        vMsgRetorno = QStringLiteral("Sucesso");
        log(ARecurso, QStringLiteral("U"), romaneio(), r.texto, corpo, chaveLog, r.status);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

bool TRiscoTrafegus::AtualizarVeiculo(const QString& ARecurso) {
    const Carga l = carga();
    // An update sends the entity's members as a plain object, without the named one-element array
    // of the insertions. The plate is the end of the URL and also the log key.
    const QString corpo = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("placa"), l.placa}, {QStringLiteral("tipo_veiculo"), l.tipoVeiculo}})
            .toJson(QJsonDocument::Compact));
    return atualizaEntidade(ARecurso, QStringLiteral("Atualizando veículo"), l.placa, corpo, QStringLiteral("codigo"),
                            kSqlVeiculo, l.codigoVeiculo, l.placa, QStringLiteral("Atenção! Falha na Atualização do Veículo - "));
}

bool TRiscoTrafegus::AtualizarMotorista(const QString& ARecurso) {
    const Carga l = carga();
    // The driver is addressed by the partner's code and not by CPF, so the code must have been
    // stored by a lookup or an insertion before. MAX gives a single value when several employee
    // rows share the entity.
    const QString idParceiro =
        db::Query::scalar(QStringLiteral("SELECT MAX(ID_MOTORISTA_TRAFEGUS) FROM ZELTA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :E"),
                          {{QStringLiteral("E"), l.entidadeMotorista}}, QVariant(), DataBaseName())
            .toString();
    const QString corpo = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("cpf_motorista"), l.cpfMotorista},
                                                                      {QStringLiteral("nome"), l.nomeMotorista}})
                                                .toJson(QJsonDocument::Compact));
    return atualizaEntidade(ARecurso, QStringLiteral("Atualizando motorista"), idParceiro, corpo, QStringLiteral("codigo"),
                            kSqlMotorista, l.entidadeMotorista, l.entidadeMotorista.toString(),
                            QStringLiteral("Atenção! Falha na Atualização do Motorista - "));
}

bool TRiscoTrafegus::AtualizarAjudante(const QString& ARecurso) {
    const Carga l = carga();
    const QString corpo = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("cpf_ajudante"), l.cpfAjudante},
                                                                      {QStringLiteral("nome"), l.nomeAjudante}})
                                                .toJson(QJsonDocument::Compact));
    // The assistant is addressed by CPF, unlike the driver, so no stored partner code is needed.
    // The returned `codigo_embarcador` goes to the same column that holds a driver's code.
    return atualizaEntidade(ARecurso, QStringLiteral("Atualizando judante"), l.cpfAjudante, corpo,
                            QStringLiteral("codigo_embarcador"), kSqlMotorista, l.entidadeAjudante,
                            l.entidadeAjudante.toString(), QStringLiteral("Atenção! Falha na Atualização do Ajudante - "));
}

} // namespace zelta
