// The trip-monitoring window's trip-risk SMP steps (layout A): the load's
// trip registered, queried and cancelled at the SMP service, each step's
// lines in the pane and its row in the integration log.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Apisul.h"

#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integration/soap/ApisulLog.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/net/OwedCall.h"
#include "platform/net/SoapClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/LogPane.h"

#include <QRegularExpression>

namespace zelta::apisul {

// Joins street and number as "street,number" in at most 50 characters. When the pair is too long
// the street is cut and the number stays whole: a 60-character street with number "123" keeps
// min(60, 49) - 3 = 46 characters, and 46 + 1 + 3 makes 50. A 48-character street with the same
// number keeps 45, since the cut counts from the street's own length below 49. Only the three
// capital letters listed lose their accent, and only in the street. The comma is written even when
// the number is empty.
QString EnderecoApisul(const QString& rua, const QString& numero) {
    QString r = rua;
    r.replace(u'Ç', u'C').replace(u'Ã', u'A').replace(u'Õ', u'O');
    r = r.trimmed();
    const QString n = numero.trimmed();
    if (r.size() + 1 + n.size() > 50) r = r.left(std::min<qsizetype>(r.size(), 49) - n.size());
    return r + u',' + n;
}

// Splits the stored text at its first slash: "1234/24" gives number 1234 and year 24. No text
// gives neither part. Text without a slash is kept whole as the year with no number, so such a
// load counts as having an SMP when sending, but as having none when querying or cancelling.
SMPArmazenado LeSMPArmazenado(const std::optional<QString>& id) {
    if (!id) return {};
    const qsizetype barra = id->indexOf(u'/');
    if (barra < 0) return {std::nullopt, *id};
    return {id->left(barra), id->mid(barra + 1)};
}

// Midnight of the departure day at a fixed -03:00 offset, whatever the machine's time zone. The
// date must be valid: Qt formats an invalid one as empty text, which would leave only the time
// part, so pedidoInsereSMP checks it first.
QString DataInicioViagemApisul(const QDate& dataSaida) {
    return dataSaida.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000-03:00");
}

} // namespace zelta::apisul

namespace zelta::monitoramento {

using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

// Pane colours by outcome: green for success and for an SMP already held, blue for warnings and
// for a load without SMP, red for refusals and errors.
const QColor kVerde(0, 128, 0), kAzul(Qt::blue), kVermelho(Qt::red);
const QString kRecursoSMP = QStringLiteral("SMP");

// Read before each step to learn which SMP the load holds; idSMP uses only the
// ID_INTEGRACAO_APISUL column of it.
const char* const kSqlValidaStatusRomaneio =
    "SELECT /*PRG# 5120*/ NVL(STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO, ID_INTEGRACAO_APISUL "
    "  FROM ZELTA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// The API row of the service with its "SMP" resource: the token and the address.
const char* const kSqlParametrosIntegracao =
    "SELECT /*PRG# 5120*/ A.ID_INTEGRACAO_API, TRIM(A.TOKEN) TOKEN, A.URL || R.STORED_PROCEDURE RECURSO, TRIM(A.URL) URL "
    "  FROM ZELTA_MAT.INTEGRACAO_API A, ZELTA_MAT.INTEGRACAO_RECURSO R "
    " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API AND A.ID_INTEGRACAO_API = :ID "
    "   AND UPPER(R.NOME_RECURSO) = 'SMP' ORDER BY R.ID_INTEGRACAO_RECURSO";

// The joins are inner, so a load without a carrier returns no row at all. pedidoInsereSMP relies
// on this to refuse such a load; an outer join here would let it through with an empty carrier
// document.
const char* const kSqlRomaneioApisul =
    "SELECT /*PRG# 5120*/ R.DATA_SAIDA, E.CGC CNPJ_EMPRESA, T.CGC TRANSPORTADORA_CNPJ, R.OBSERVACOES "
    "  FROM ZELTA_VEN.ROMANEIO R "
    "  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
    "  JOIN ZELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
    " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// The plate goes without blanks and hyphens, "ABC-1234" becoming "ABC1234". A load without a
// vehicle returns no row, and the request then has no vehicle list.
const char* const kSqlVeiculoApisul =
    "SELECT /*PRG# 5120*/ REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', '') PLACA, F.DESCRICAO TIPOFROTA, "
    "       T.CGC TRANSPORTADORA_CNPJ "
    "  FROM ZELTA_VEN.ROMANEIO R "
    "  JOIN ZELTA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
    "  JOIN ZELTA_FRO.TIPO_FROTA F ON F.CODIGO_TIPO = E.CODIGO_TIPO "
    "  JOIN ZELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
    " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// TIPOMOTORISTA tells the kind of document, not of driver: 2 when the entity's type is 'J', 1 for
// any other value or none. It fills IdTipoDocumento in the request.
const char* const kSqlMotoristaApisul =
    "SELECT /*PRG# 5120*/ F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_CNPJ_MOTO, "
    "       DECODE(EN.TIPO_ENTIDADE, 'J', 2, 1) TIPOMOTORISTA "
    "  FROM ZELTA_VEN.ROMANEIO R "
    "  JOIN ZELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
    "  JOIN ZELTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
    " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// One row per delivery client and address, abroad ("EX") left out. The value
// is the load's accounting total, counted once per group of the client's
// orders that differ in loading order, order value, place or client type.
const char* const kSqlLocalEntregaApisul = R"(SELECT /*PRG# 5120*/ X.CODIGO_CLIENTE, X.RUA, X.NUMERO, X.MUNICIPIO, X.ESTADO, X.CEP,
       'DEMAIS PERCURSOS' PROJETO, 'DIVERSOS' TIPO_CARGA, SUM(X.TOTAL) VALOR
  FROM (SELECT DISTINCT C.CODIGO_CLIENTE, P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_LOCAL_ENTREGA, C.SEQUENCIAL_TIPO_CLIENTE,
               (SELECT SUM(NVL(V.VALOR_TOTAL_CONTABIL, 0)) FROM ZELTA_VEN.V_RELACAO_FATURAMENTO V
                 WHERE V.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_PEDIDO,
               DECODE(P.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.ENDERECO, L.ENDERECO) RUA,
               DECODE(P.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.NUMERO, L.NUMERO) NUMERO,
               SUBSTR(DECODE(P.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.CIDADE, L.CIDADE), 1, 30) MUNICIPIO,
               DECODE(P.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.UF, L.UF) ESTADO,
               ZELTA.SO_NUMERO(DECODE(P.SEQUENCIAL_LOCAL_ENTREGA, NULL, C.CEP, L.CEP)) CEP,
               (SELECT SUM(NVL(V.VALOR_TOTAL_CONTABIL, 0)) FROM ZELTA_VEN.V_RELACAO_FATURAMENTO V
                 WHERE V.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO) TOTAL
          FROM ZELTA_VEN.PEDIDO P
          JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)
          LEFT JOIN ZELTA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X
 WHERE NVL(X.ESTADO, ' ') <> 'EX'
 GROUP BY X.CODIGO_CLIENTE, X.RUA, X.NUMERO, X.MUNICIPIO, X.ESTADO, X.CEP
 ORDER BY MIN(X.ORDEM_CARREGAMENTO), X.CODIGO_CLIENTE)";

// Shared by the queries that are keyed by company and load; a statement passed here must name both
// parameters exactly so.
void abreRomaneio(db::Query& q, const char* sql, int empresa, double romaneio) {
    q.sql().setText(QString::fromUtf8(sql));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    q.open();
}

// The SMP step's context: the form, its load and the "SMP" resource row.
class PassoSMP {
public:
    // Keeps a reference to the form, so a step must not outlive it. Each button handler builds its
    // own step as a local, which also makes the API row be read afresh at each click.
    explicit PassoSMP(TF_IntegracaoMonitoramentoViagens& f) : f_(f) {}

    // Opens one of the load's queries, by company and load.
    void abre(db::Query& q, const char* sql) const { abreRomaneio(q, sql, f_.vCodigoEmpresa, f_.vSequencialRomaneio); }
    // The cast to a whole number matters: formatting the double directly would turn 1234567 into
    // "1.23457e+06". This text is the log key, the control number sent to the service and the key
    // of the registration's owed mark, so the three must keep the same form.
    QString romaneio() const { return QString::number(qint64(f_.vSequencialRomaneio)); }

    // Goes to the database at each call, so the answer reflects what another session has stored
    // since; keep the result in a local when a step needs one consistent reading.
    apisul::SMPArmazenado smp() const { return apisul::LeSMPArmazenado(idSMP()); }
    // The load's SMP as stored ("number/year").
    std::optional<QString> idSMP() const {
        db::Query q(DataBaseName(), QStringLiteral("Q_ValidaStatusRomaneio"));
        abre(q, kSqlValidaStatusRomaneio);
        const db::Field& id = q.fieldByName("ID_INTEGRACAO_APISUL");
        // A load that is not found and a load with an empty column give the same answer, no SMP.
        return q.isEmpty() || id.isNull() ? std::nullopt : std::optional(id.asString());
    }

    // The token of the API row, as a 32-bit integer; raises for any other text.
    void leToken() {
        abreParametros();
        const QString texto = parametros_.value(0);
        bool ok = false;
        // The whole text has to be a number within 32 bits: "12345" passes, while "12a", an empty
        // token and 2147483648, one above the largest value, all raise. The result goes to the
        // form's field, from which chama takes it, so this must run before any call.
        const qint32 t = texto.toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("'%1' não é um token válido: o token da API SMP deve ser um número inteiro.").arg(texto));
        f_.token = t;
    }

    // The API row's url followed by the "SMP" resource's path.
    QString endereco() {
        abreParametros();
        const QString url = parametros_.value(1).trimmed();
        // Tests the bare url and not the joined address: Oracle joins a null url as empty text, so
        // the joined one would still hold the resource's path and look filled in.
        if (parametros_.value(2).isEmpty())
            throw Exception(QStringLiteral("Endereço do serviço SMP não informado no Cadastro de API (API %1, recurso SMP).")
                                .arg(f_.vIdApi));
        return url;
    }

    // Writes one row in the integration log under the load's number. The status is chosen by the
    // handlers from the outcome and is not read from the HTTP reply: 200 for a completed step, 400
    // for an answer that refuses it, 500 for a failed registration or query; a failed cancellation
    // is written with 400.
    void log(const QString& rotulo, const QString& retorno, const QString& envio, int status) {
        f_.GravaLogMonitoramento(kRecursoSMP, QStringLiteral("I"), rotulo, retorno, envio, romaneio(), status, f_.vIdApi);
    }
    // The whole text of the pane, including lines from earlier steps. Lines meant for a log row
    // must therefore be shown before this is read, or be added to it by hand as the registration
    // does.
    QString painel() const { return f_.memoRetorno->toPlainText(); }

    // One line per message, such as "Código: 12 - Mensagem: text" with the separator the refusals
    // pass. An empty list writes nothing.
    void mensagens(const QList<apisul::RetornoMensagem2>& lista, const QString& separador, const QColor& cor) {
        for (const apisul::RetornoMensagem2& m : lista)
            f_.exibirLog(QStringLiteral("Código: ") + QString::number(m.Codigo) + separador + m.Mensagem, cor);
    }

    // Runs one update of the load in its own transaction. The ROMANEIO parameter is bound here, so
    // every statement passed must contain it, and the caller's list holds only the others.
    void atualizaRomaneio(const QString& sql, const QList<std::pair<QString, QVariant>>& params) {
        db::Query u(DataBaseName());
        u.sql().setText(sql);
        for (const auto& [nome, valor] : params) u.paramByName(nome).setValue(valor);
        u.paramByName(QStringLiteral("ROMANEIO")).setValue(f_.vSequencialRomaneio);
        // The transaction opens before the statement, and the row count is checked before the
        // commit: when the count is refused, the exception leaves the function with the commit
        // never reached.
        db::Transaction t(*db::Database::find(DataBaseName()));
        u.execSql();
        // Each statement states the SMP it read: a load another session moved meanwhile is refused.
        db::requireWrittenAll(u.rowsAffected(), 1);
        t.commit();
    }

    // One call at the configured address, within the form's time limit.
    SoapValue chama(net::soap::SoapClient& rio, const QString& operacao, const SoapValue& pedido) {
        // The address is resolved on each call but comes from the row already read, so it costs no
        // second query. A missing SMP resource or url raises here, before anything is sent.
        apisul::GetISMP(false, endereco(), rio);
        rio.http().setTimeouts(f_.timeoutMs, f_.timeoutMs);
        // The token goes first and the request second. It is the value leToken left in the form,
        // which is why each handler reads it before calling.
        return rio.call(operacao, {SoapValue(f_.token), pedido});
    }

    // Public because falhaChamada, outside the class, writes its red line through it.
    TF_IntegracaoMonitoramentoViagens& f_;

private:
    // Reads the API row once per step and keeps it; leToken and endereco both start here, so
    // either may be called first. If the API has several SMP resources, the one with the lowest id
    // is used, by the query's ordering.
    void abreParametros() {
        if (!parametros_.isEmpty()) return;
        db::Query q(DataBaseName(), QStringLiteral("Q_ParametrosIntegracao"));
        q.open(QString::fromLatin1(kSqlParametrosIntegracao), {{QStringLiteral("ID"), f_.vIdApi}});
        if (q.isEmpty())
            throw Exception(QStringLiteral("Atenção, recurso SMP não parametrizado na API %1, verifique no console de Integração.")
                                .arg(f_.vIdApi));
        // The positions are a contract with leToken and endereco: 0 is the token, 1 the url joined
        // with the path, 2 the url alone. Three entries are stored even when their texts are
        // empty, so an empty list can only mean that the row has not been read.
        parametros_ = {q.fieldByName("TOKEN").asString(), q.fieldByName("RECURSO").asString(), q.fieldByName("URL").asString()};
    }
    // Empty until abreParametros has found the row.
    QStringList parametros_;
};

// The envelope as the log keeps it: the service token written empty.
QString semToken(const QString& envelope) {
    // Group 1 is the opening tag of the token element, with any namespace prefix and attributes,
    // and group 4 the start of its closing tag. Putting back just these two drops the text between
    // them and leaves the envelope well formed. Being static, the pattern is compiled once.
    static const QRegularExpression kToken(QStringLiteral("(<([\\w.-]+:)?token(\\s[^>]*)?>)[^<]*(</)"));
    QString r = envelope;
    return r.replace(kToken, QStringLiteral("\\1\\4"));
}

// Starts an empty message of the named service class; the callers then set its fields by name.
SoapObject mensagem(const char* classe) { return apisul::NovaMensagem(QString::fromLatin1(classe)); }

// The request of a registration from the load's four queries. A query without
// rows leaves its list out of the request. Refused for a load without carrier.
SoapObject pedidoInsereSMP(const PassoSMP& passo) {
    // Each part of the request has its own query, run in turn for the same company and load. This
    // first one supplies the header and decides whether the load can be sent at all.
    db::Query romaneio(DataBaseName(), QStringLiteral("Q_RomaneioApisul"));
    passo.abre(romaneio, kSqlRomaneioApisul);
    if (romaneio.isEmpty())
        throw Exception(QStringLiteral("Romaneio sem transportadora informada. Informe a transportadora antes de enviar a SMP."));
    SoapObject smp = mensagem("SMPModeloIntegracao");
    // Only the day is used; the time of departure is dropped. Without a departure date the
    // DataInicioViagem field is left unset.
    const QDate saida = romaneio.fieldByName("DATA_SAIDA").asDateTime().date();
    if (saida.isValid()) smp.set(QStringLiteral("DataInicioViagem"), apisul::DataInicioViagemApisul(saida));
    smp.set(QStringLiteral("IdTipoOperacao"), 2);
    smp.set(QStringLiteral("CNPJEmbarcador"), romaneio.fieldByName("CNPJ_EMPRESA").asString());
    smp.set(QStringLiteral("CNPJTransportadora"), romaneio.fieldByName("TRANSPORTADORA_CNPJ").asString());
    smp.set(QStringLiteral("Observacao"), romaneio.fieldByName("OBSERVACOES").asString());
    // The load's number names the registration at the service: a request sent
    // again is known there as the SMP it holds.
    smp.set(QStringLiteral("DocumentoControle"), passo.romaneio());

    db::Query veiculo(DataBaseName(), QStringLiteral("Q_VeiculoApisul"));
    passo.abre(veiculo, kSqlVeiculoApisul);
    SoapList veiculos;
    // Every vehicle gets the same fixed classification, profile, billing type and Autonomo flag;
    // only the carrier's document, the fleet type and the plate come from the database.
    for (veiculo.first(); !veiculo.eof(); veiculo.next()) {
        SoapObject v = mensagem("VeiculoModeloIntegracao");
        v.set(QStringLiteral("EmitenteCNPJ"), veiculo.fieldByName("TRANSPORTADORA_CNPJ").asString());
        v.set(QStringLiteral("IdTipoClassificacao"), 1);
        v.set(QStringLiteral("TipoVeiculo"), veiculo.fieldByName("TIPOFROTA").asString());
        v.set(QStringLiteral("IdPerfil"), 1);
        v.set(QStringLiteral("IdTipoFaturamento"), 2);
        v.set(QStringLiteral("Placa"), veiculo.fieldByName("PLACA").asString());
        v.set(QStringLiteral("Autonomo"), true);
        veiculos.push_back(std::move(v));
    }
    // The list is set only when it has entries, so an empty result leaves the field out instead of
    // sending it empty. Drivers and points follow the same rule.
    if (!veiculos.empty()) smp.set(QStringLiteral("Veiculos"), SoapValue(std::move(veiculos)));

    db::Query motorista(DataBaseName(), QStringLiteral("Q_MotoristaApisul"));
    passo.abre(motorista, kSqlMotoristaApisul);
    SoapList motoristas;
    for (motorista.first(); !motorista.eof(); motorista.next()) {
        SoapObject m = mensagem("MotoristaModeloIntegracao2");
        m.set(QStringLiteral("Nome"), motorista.fieldByName("MOTORISTA_NOME").asString());
        m.set(QStringLiteral("IdTipoMotorista"), 1);
        m.set(QStringLiteral("NumeroDocumento"), motorista.fieldByName("CPF_CNPJ_MOTO").asString());
        // The query's TIPOMOTORISTA belongs here, beside the document number; the driver type
        // above is a constant.
        m.set(QStringLiteral("IdTipoDocumento"), motorista.fieldByName("TIPOMOTORISTA").asInteger());
        motoristas.push_back(std::move(m));
    }
    if (!motoristas.empty()) smp.set(QStringLiteral("Motoristas"), SoapValue(std::move(motoristas)));

    // Rows come ordered by the client's lowest loading order, so the points enter the request in
    // that sequence. The client is the order's shipping client when it has one, and the address is
    // the order's delivery place when one is set, otherwise the client's own.
    db::Query local(DataBaseName(), QStringLiteral("Q_LocalEntregaApisul"));
    passo.abre(local, kSqlLocalEntregaApisul);
    SoapList pontos;
    for (local.first(); !local.eof(); local.next()) {
        // Each point carries the cargo record of its own row.
        SoapObject carga = mensagem("SMPPontoCargaModeloIntegracao");
        carga.set(QStringLiteral("Projeto"), local.fieldByName("PROJETO").asString());
        carga.set(QStringLiteral("TipoCarga"), local.fieldByName("TIPO_CARGA").asString());
        // The value travels as a decimal, not a double, so the amount is not altered by binary
        // rounding.
        carga.set(QStringLiteral("ValorCarga"), QVariant::fromValue(local.fieldByName("VALOR").asDecimal()));
        SoapObject p = mensagem("SMPPontoModeloIntegracao2");
        // The client's code does not tell points apart: a client with two delivery addresses
        // yields two points with the same Identificador.
        p.set(QStringLiteral("Identificador"), local.fieldByName("CODIGO_CLIENTE").asString());
        p.set(QStringLiteral("Endereco"),
              apisul::EnderecoApisul(local.fieldByName("RUA").asString(), local.fieldByName("NUMERO").asString()));
        p.set(QStringLiteral("Cidade"), local.fieldByName("MUNICIPIO").asString());
        p.set(QStringLiteral("Estado"), local.fieldByName("ESTADO").asString());
        // Fixed, because the query has already dropped the addresses marked as abroad.
        p.set(QStringLiteral("Pais"), QStringLiteral("BR"));
        p.set(QStringLiteral("CEP"), local.fieldByName("CEP").asString());
        p.set(QStringLiteral("TempoPermanencia"), 1);
        p.set(QStringLiteral("IdTipoPontoSMP"), 2);
        // The service's field is a list even though a point has one cargo, hence the list of a
        // single entry.
        p.set(QStringLiteral("Cargas"), SoapValue::list({SoapValue(std::move(carga))}));
        pontos.push_back(std::move(p));
    }
    if (!pontos.empty()) smp.set(QStringLiteral("Pontos"), SoapValue(std::move(pontos)));
    return smp;
}

// Names an existing SMP by number and year, for the query and the cancellation alike; only the
// message class differs. Both parts must be whole numbers: "1234/24" gives 1234 and 24, while
// "1234/" has an empty year and raises, naming the field "Ano".
SoapObject pedidoPorNumero(const char* classe, const apisul::SMPArmazenado& s) {
    auto inteiro = [](const QString& texto, const char* campo) {
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("%1 da SMP do romaneio inválido: '%2'.").arg(QString::fromLatin1(campo), texto));
        return n;
    };
    SoapObject o = mensagem(classe);
    o.set(QStringLiteral("NumeroSMP"), inteiro(s.NumeroSMP.value_or(QString()), "Número"));
    o.set(QStringLiteral("AnoSMP"), inteiro(s.AnoSMP.value_or(QString()), "Ano"));
    return o;
}

} // namespace

namespace {

// The service's answer that it registered nothing.
struct RecusaSMP : Exception {
    // A type of its own lets the registration tell a clear refusal from a failure after which it
    // is unknown whether the service registered the trip.
    RecusaSMP() : Exception(QStringLiteral("SMP recusada pelo serviço")) {}
};

} // namespace

void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick(QObject*) {
    PassoSMP passo(*this);
    // Tests the year because it is present for any stored text, even one without a slash; testing
    // the number would let such a load be registered again.
    if (passo.smp().AnoSMP) {
        exibirLog(QStringLiteral("Romaneio já possui SMP"), kVerde);
        return;
    }
    // Every failure of the registration, the call's own included, is one red
    // line and one log row with what was sent so far; nothing is passed on.
    mmRequest.clear();
    // The service lists its SMPs without their year, so a registration whose
    // answer was lost is asked for by the same request, built again from the
    // load under the same control number.
    const net::OwedMark marca(QStringLiteral("InsereSMP"), passo.romaneio(), DataBaseName());
    try {
        exibirLog(QStringLiteral("Enviando Romaneio:") + passo.romaneio());
        if (marca.pending())
            exibirLog(QStringLiteral("SMP pendente de um envio anterior: consultando o serviço com o mesmo pedido"));
        passo.leToken();
        // The token, the request and the address are all settled before callOwed, so a bad token,
        // a missing carrier or an incomplete setup ends in the outer catch without any call having
        // been made.
        const SoapValue pedido(pedidoInsereSMP(passo));
        // A service not set up fails here, before anything is owed.
        passo.endereco();
        // Filled by the call step, then read by the record step and by the refusal handler, so it
        // has to live outside the three.
        apisul::RetornoInsereSMP2 r;
        QList<std::pair<QString, QColor>> linhas;
        net::OwedCall passos;
        passos.subject = QStringLiteral("O registro da SMP do romaneio ") + passo.romaneio();
        passos.databaseName = DataBaseName();
        passos.repeats = true;
        // Only the service's own negative answer counts as refused. A timeout or a broken
        // connection is a different exception and must not match, since the SMP may exist by then.
        passos.refused = [](const std::exception& e) { return dynamic_cast<const RecusaSMP*>(&e) != nullptr; };
        passos.call = [&] {
            // Uses the form's client, not a local one, because its hook copies the request into
            // mmRequest, which the log rows of this handler store.
            r = apisul::RetornoInsereSMP2::de(passo.chama(*HTTPRIO, QStringLiteral("InsereSMP"), pedido));
            // Thrown after the answer is stored, so the handler below can still show the service's
            // error messages.
            if (!r.TransacaoOk) throw RecusaSMP();
        };
        passos.record = [&] {
            // The lines go to the pane once written; the log row keeps them already.
            linhas.clear();
            // Collects the lines instead of showing them, unlike the step's method of the same
            // name.
            auto mensagens = [&](const QList<apisul::RetornoMensagem2>& lista, const QColor& cor) {
                for (const apisul::RetornoMensagem2& m : lista)
                    linhas.append({QStringLiteral("Código: ") + QString::number(m.Codigo) + QStringLiteral(" - ") + m.Mensagem, cor});
            };
            // The update's condition accepts an empty SMP or this same one, which lets the loop
            // write more than once. With codes 1 and 5 for SMP 1234/24, the first pass fills the
            // empty column with status 1, and the second finds the same SMP and leaves status 5.
            for (const apisul::RetornoMensagem2& m : r.MensagensSucesso) {
                mensagens({m}, kVerde);
                // Once per message: the last one's code stays.
                passo.atualizaRomaneio(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS, "
                                                      "ID_INTEGRACAO_APISUL = :SMP WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                                      "AND (TRIM(ID_INTEGRACAO_APISUL) IS NULL OR ID_INTEGRACAO_APISUL = :SMP)"),
                                       {{QStringLiteral("STATUS"), QString::number(m.Codigo)},
                                        {QStringLiteral("SMP"), QString::number(r.NumeroSMP) + u'/' + QString::number(r.AnoSMP)}});
            }
            mensagens(r.MensagensAviso, kAzul);
            linhas.append({QStringLiteral("SMP Inserido"), kVerde});
            // The collected lines are not in the pane yet, so they are appended to its text here;
            // the log row then reads as the pane will after they are shown.
            QString painel = passo.painel();
            for (const auto& [texto, cor] : linhas) painel += u'\n' + texto;
            passo.log(QStringLiteral("InsereSMP"), painel, semToken(mmRequest), 200);
        };
        marca.attach(passos, [] { return QString(); });
        // The inner handler takes just the refusal: it shows the messages first, so that the
        // pane's text carries them into the log row with status 400. Any other exception passes to
        // the outer handler, which logs 500.
        try {
            net::callOwed(passos);
        } catch (const RecusaSMP&) {
            passo.mensagens(r.MensagensErro, QStringLiteral(" - Mensagem: "), kVermelho);
            passo.log(QStringLiteral("InsereSMP"), passo.painel(), semToken(mmRequest), 400);
            return;
        }
        // Reached only when callOwed returned normally, so the green lines never appear for a
        // registration whose recording failed.
        for (const auto& [texto, cor] : linhas) exibirLog(texto, cor);
    } catch (const std::exception& e) {
        const QString linha = QStringLiteral("Erro: ") + ui::exceptionMessage(e);
        exibirLog(linha, kVermelho);
        passo.log(QStringLiteral("InsereSMP"), linha, semToken(mmRequest), 500);
    }
}

namespace {

// A failed query or cancellation call: its red line and log row, then the
// silent stop that the form's operation receives.
[[noreturn]] void falhaChamada(PassoSMP& passo, const std::exception& e, const QString& rotulo, int status) {
    // The log row holds this line alone, not the pane's text, and no request.
    const QString linha = QStringLiteral("Erro: ") + ui::exceptionMessage(e);
    passo.f_.exibirLog(linha, kVermelho);
    passo.log(rotulo, linha, QString(), status);
    // Always leaves by exception, so the code after the callers' catch blocks never works with an
    // answer that was not received.
    throw Abort();
}

} // namespace

// Asks the service for the status of the load's SMP and shows it; the load itself is not changed.
void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick(QObject*) {
    PassoSMP passo(*this);
    const apisul::SMPArmazenado smp = passo.smp();
    if (!smp.NumeroSMP) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), kAzul);
        return;
    }
    exibirLog(QStringLiteral("Iniciando Busca Romaneio:") + passo.romaneio());
    // The token and the request are prepared outside the try block, so a bad token or a malformed
    // stored SMP goes to the caller as its own exception, with no log row written here.
    passo.leToken();
    const SoapValue pedido(pedidoPorNumero("BuscaSMPModeloIntegracao", smp));
    apisul::RetornoBuscaSMP2 r;
    try {
        // A local client is enough, since this step logs no request; mmRequest keeps what the last
        // registration left.
        net::soap::SoapClient rio;
        r = apisul::RetornoBuscaSMP2::de(passo.chama(rio, QStringLiteral("BuscaSMP"), pedido));
    } catch (const std::exception& e) {
        falhaChamada(passo, e, QStringLiteral("BuscaSMP"), 500);
    }
    if (r.TransacaoOk) {
        passo.log(QStringLiteral("BuscaSMP"), passo.painel(), QString(), 200);
        // A successful answer may still carry no SMP, in which case a fixed text takes the place
        // of the status.
        exibirLog(r.possuiSMP ? r.StatusSMP : QStringLiteral("SMP não retornada pelo serviço"), kVerde);
    } else {
        passo.mensagens(r.MensagensErro, QStringLiteral(" - Mensagem: "), kVermelho);
        passo.log(QStringLiteral("BuscaSMP"), passo.painel(), QString(), 400);
    }
}

// Cancels the load's SMP at the service and clears it from the load only after the service
// confirms. The token is read first, so an invalid one raises even for a load without SMP.
void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick(QObject*) {
    PassoSMP passo(*this);
    passo.leToken();
    // The stored text is kept exactly as read, beside its parsed form, because the update later
    // compares the column with it.
    const std::optional<QString> lido = passo.idSMP();
    const apisul::SMPArmazenado smp = apisul::LeSMPArmazenado(lido);
    if (!smp.NumeroSMP) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), kAzul);
        return;
    }
    exibirLog(QStringLiteral("Cancelando Romaneio:") + passo.romaneio());
    const SoapValue pedido(pedidoPorNumero("CancelaSMPModeloIntegracao", smp));
    // The same cancellation of the same SMP however often it goes: a lost reply
    // leaves the load's SMP, and the next Cancela asks again.
    apisul::RetornoCancelaSMP2 r;
    net::OwedCall passos;
    passos.subject = QStringLiteral("O cancelamento da SMP do romaneio ") + passo.romaneio();
    passos.databaseName = DataBaseName();
    passos.repeats = true;
    // A negative answer does not throw here, unlike in the registration: it returns normally, and
    // the record step and the lines after callOwed look at its flags.
    passos.call = [&] {
        net::soap::SoapClient rio;
        r = apisul::RetornoCancelaSMP2::de(passo.chama(rio, QStringLiteral("CancelaSMP"), pedido));
    };
    // The cleared SMP and its log row together.
    passos.record = [&] {
        // Both flags are needed, an accepted request and an SMP actually cancelled. Otherwise the
        // load keeps its SMP and no success row is written.
        if (!(r.TransacaoOk && r.SMPCancelada)) return;
        // Clears the column only while it still holds the SMP that was cancelled. If another
        // session has stored a different one meanwhile, no row matches and atualizaRomaneio
        // raises, so the newer SMP is not erased.
        passo.atualizaRomaneio(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', "
                                              "ID_INTEGRACAO_APISUL = NULL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                              "AND ID_INTEGRACAO_APISUL = :SMP_LIDO"),
                               {{QStringLiteral("SMP_LIDO"), lido.value_or(QString())}});
        passo.log(QStringLiteral("CancelamentoSMP"), passo.painel(), QString(), 200);
    };
    try {
        // A service not set up fails here, before anything is sent.
        passo.endereco();
        net::callOwed(passos);
    } catch (const std::exception& e) {
        falhaChamada(passo, e, QStringLiteral("CancelamentoSMP"), 400);
    }
    // Runs after the record step, so the success line is shown only once the load has been
    // cleared.
    if (r.TransacaoOk && r.SMPCancelada) {
        exibirLog(QStringLiteral("Cancelamento SMP Concluído"), kVerde);
    } else if (!r.TransacaoOk) {
        // The messages are shown before the pane is read, so the log row contains the service's
        // reasons.
        passo.mensagens(r.MensagensErro, QStringLiteral(" - Mensagem: "), kVermelho);
        passo.log(QStringLiteral("CancelamentoSMP"), passo.painel(), QString(), 400);
    }
    // Confirmed but not cancelled: the service keeps the SMP, and so does the load.
}

} // namespace zelta::monitoramento
