// The delivery-monitoring partner's order send: master data first, then the
// order and its items, each record created once.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Ravex.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"

#include "frame/U_ZELTA.h"
#include "integration/rest/Integracao.API.Comum.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "platform/net/UrlEncoding.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QSet>
#include <map>

namespace zelta {

namespace {

const QColor kPreto(Qt::black), kVermelho(Qt::red), kVerde(0, 128, 0), kDestaque(0, 120, 215);

struct Abortado {};

// A compact JSON object in the order its members were added.
class Corpo {
public:
    Corpo& add(const char* nome, const QJsonValue& v) {
        membros_.append({QString::fromLatin1(nome), v});
        return *this;
    }
    QString texto() const {
        QStringList partes;
        for (const auto& [nome, v] : membros_) partes << valor(QJsonValue(nome)) + u':' + valor(v);
        return u'{' + partes.join(u',') + u'}';
    }

private:
    static QString valor(const QJsonValue& v) {
        const QByteArray t = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(t.mid(1, t.size() - 2));
    }
    QList<QPair<QString, QJsonValue>> membros_;
};

// A date as the partner reads it, the stored value unchanged; null when there is none.
QJsonValue data(const db::Field& f) {
    if (f.isNull()) return QJsonValue::Null;
    return f.asDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

// An amount or weight with a point, whatever the workstation's number format.
QString numero(const db::Field& f, int casas = -1) {
    if (f.isNull()) return QString();
    return casas < 0 ? f.asDecimal().toString() : f.asDecimal().toString(casas);
}

void grava(const QString& sql, const QVariant& id, const QVariant& chave) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("ID")).setDataType(db::FieldType::String);
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.paramByName(QStringLiteral("C")).setValue(chave);
    db::Transaction t(*db::Database::find(DataBaseName()));
    q.execSql();
    t.commit();
}

// The order with the address it is delivered at: the delivery place's when it names one.
const char* const kSqlPedido = R"(SELECT /*PRG# 5120*/ P.SEQUENCIAL_PEDIDO, P.DATA_ENTREGA, P.DATA_EMISSAO, P.OBSERVACAO,
       (SELECT SUM(I.QUANTIDADE * I.VALOR_UNITARIO) FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR,
       C.CODIGO_CLIENTE, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL, SUBSTR(ZELTA.SO_NUMERO(NVL(E.FONE, C.FONE)), 1, 20) TELEFONE,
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
  LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
  LEFT JOIN ZELTA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
 WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.SEQUENCIAL_PEDIDO = :PEDIDO)";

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

bool vazio(const db::Field& f) { return f.asString().trimmed().isEmpty(); }

// The weight an item adds to its product's line of the order's weights.
core::Decimal pesoDoItem(const db::DataSet& i) {
    const auto d = [&](const char* c) { return i.fieldByName(c).isNull() ? core::Decimal() : i.fieldByName(c).asDecimal(); };
    const core::Decimal quantidade = d("QUANTIDADE");
    const QString modo = i.fieldByName("MODO_EMBARQUE").asString().trimmed();
    if (i.fieldByName("EXPEDIDO").asInteger() == 1 && !modo.isEmpty() && modo.compare(u"b", Qt::CaseInsensitive) != 0) {
        const core::Decimal pesado = d("QUANTIDADE_PESO");
        return pesado.isZero() ? quantidade : pesado;
    }
    if (i.fieldByName("TIPO_UNIDADE_MEDIDA").asString().trimmed().compare(u"u", Qt::CaseInsensitive) == 0) {
        core::Decimal medio = d("PESO_MEDIO_ESTOQUE");
        if (medio.isZero()) medio = d("PESO_LIQUIDO");
        core::Decimal q = i.fieldByName("QUANTIDADE").isNull() ? core::Decimal::fromUnits(1, 0) : quantidade;
        q *= medio;
        return q;
    }
    return quantidade;
}

} // namespace

struct TClienteRavex::Resposta {
    int status = 0;
    QString texto;
    bool transporte = false;
};

struct TClienteRavex::Pedido {
    db::Query q{DataBaseName(), QStringLiteral("Q_Pedido")};
    const db::Field& f(const char* nome) const { return q.fieldByName(nome); }
    QString s(const char* nome) const { return q.fieldByName(nome).asString(); }
};

// What a creation differs in; the shared run is `cria`.
struct TClienteRavex::Criacao {
    QString progresso{}, recurso{}, caminho{}, corpo{}, sucesso{}, rotulo{}, pendente{}, falha{}, cauda{};
    QString marca{}, valorMarca{};  // a placeholder of the path and its value
    QString sqlGrava{};
    QVariant chaveGrava{};
    std::function<QString(const QString& id)> chaveLog{};
    bool recusaAborta = true, recusaSemLinha = false;
    bool rotuloId = false;  // the log row's label is the id received
};

TClienteRavex::TClienteRavex(int codigoEmpresa, int idApi, QString accessToken, QString idEmpresaRavex)
    : empresa_(codigoEmpresa), idApi_(idApi), token_(std::move(accessToken)), idEmpresaRavex_(std::move(idEmpresaRavex)) {}

bool TClienteRavex::Aceito(int status, const QString& resposta) {
    return status == 200 && getCamposJsonString(resposta, QStringLiteral("success")).compare(u"true", Qt::CaseInsensitive) == 0;
}

void TClienteRavex::linha(const QString& texto, const QColor& cor) {
    if (exibirLog) exibirLog(texto, cor);
}

void TClienteRavex::pendencia(int status, const QString& recurso, const QString& envio, const QString& identificador) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = envio;
    vIdentificador = identificador;
}

void TClienteRavex::pedido(Pedido& p, double sequencialPedido) {
    p.q.close();
    p.q.open(QString::fromUtf8(kSqlPedido), {{QStringLiteral("EMPRESA"), empresa_}, {QStringLiteral("PEDIDO"), sequencialPedido}});
}

// The resource's URL; `credenciais` false when the API has no login or the resource is missing.
QString TClienteRavex::url(const QString& recurso, bool& credenciais) {
    db::Query q(DataBaseName(), QStringLiteral("Q_ParametrosIntegracao"));
    q.open(QStringLiteral("SELECT A.USUARIO, A.SENHA, A.URL || R.STORED_PROCEDURE RECURSO FROM ZELTA_MAT.INTEGRACAO_API A, "
                          "ZELTA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                          "AND A.ID_INTEGRACAO_API = :ID AND UPPER(R.NOME_RECURSO) = UPPER(:NOME)"),
           {{QStringLiteral("ID"), idApi_}, {QStringLiteral("NOME"), recurso}});
    credenciais = !q.isEmpty() && !vazio(q.fieldByName("USUARIO")) && !vazio(q.fieldByName("SENHA"));
    if (!credenciais) {
        pendencia(999, recurso, QString(), QStringLiteral("Autenticação Pendente"));
        vJsonRetorno = QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração");
        linha(vJsonRetorno, kVermelho);
    }
    return q.fieldByName("RECURSO").asString();
}

TClienteRavex::Resposta TClienteRavex::chama(const QString& metodo, const QString& url, const QByteArray& corpo) {
    net::HttpClient cliente;
    cliente.setTimeouts(timeoutMs, timeoutMs);
    cliente.setBearerToken(token_);
    net::HttpRequest pedido;
    pedido.method = metodo == u"POST" ? net::HttpMethod::Post : net::HttpMethod::Get;
    pedido.url = url;
    pedido.body = corpo;
    pedido.contentType = "application/json";
    Resposta r;
    try {
        const net::HttpResponse resposta = cliente.send(pedido);
        r.texto = resposta.text();
        if (resposta.status >= 500) r.transporte = true;
        else r.status = resposta.status;
    } catch (const net::NetError& e) {
        r.transporte = true;
        r.texto = QString::fromUtf8(e.what());
    }
    return r;
}

// POST of one record. Accepted with a usable id: the id stored, a green line
// and a log row. A reply without one (a "data" object included) stores nothing.
bool TClienteRavex::cria(const Criacao& c) {
    linha(c.progresso, kPreto);
    bool credenciais = false;
    QString endereco = url(c.recurso, credenciais) + c.caminho;
    if (!credenciais) {
        vAbortado = true;
        throw Abortado{};
    }
    if (!c.marca.isEmpty()) endereco.replace(c.marca, QString::fromLatin1(net::percentEncode(c.valorMarca, false)));
    const Resposta r = chama(QStringLiteral("POST"), endereco, c.corpo.toUtf8());
    const QString id = getCamposJsonString(r.texto, QStringLiteral("data"));
    const bool usavel = !id.isEmpty() && !id.startsWith(u'{') && !id.startsWith(u'[');
    if (!r.transporte && Aceito(r.status, r.texto) && usavel) {
        vStatusCode = r.status;
        grava(c.sqlGrava, id, c.chaveGrava);
        if (!c.sucesso.isEmpty()) linha(c.sucesso, kVerde);
        GravaLogMonitoramento(c.recurso, QStringLiteral("I"), c.rotuloId ? id : c.rotulo, r.texto, c.corpo, c.chaveLog(id), r.status, idApi_);
        return true;
    }
    if (c.recusaSemLinha && !r.transporte) return false;
    pendencia(r.status, c.recurso, c.corpo, c.pendente);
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
    if (!Aceito(r.status, r.texto) || id.isEmpty()) {
        linha(estado ? QStringLiteral("Estado não encontrada") : QStringLiteral("Cidade não encontrada"), kDestaque);
        return true;
    }
    const QString coluna = estado ? QStringLiteral("ID_UF_RAVEX") : QStringLiteral("ID_CIDADE_RAVEX");
    if (p.s("IDENTIFICA_UF") == u"localEntrega" && !p.f("SEQUENCIAL_LOCAL_ENTREGA").isNull())
        grava(QStringLiteral("UPDATE ZELTA_FIN.LOCAL_ENTREGA SET ") + coluna +
                  QStringLiteral(" = :ID WHERE SEQUENCIAL_LOCAL_ENTREGA = :C"),
              id, p.f("SEQUENCIAL_LOCAL_ENTREGA").value());
    else
        grava(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ") + coluna + QStringLiteral(" = :ID WHERE CODIGO_CLIENTE = :C"), id,
              p.f("CODIGO_CLIENTE").value());
    linha(estado ? QStringLiteral("Estado encontrado com sucesso...") : QStringLiteral("Cidade encontrado com sucesso..."), kVerde);
    GravaLogMonitoramento(recurso, QStringLiteral("I"), estado ? QStringLiteral("ObterEstado") : QStringLiteral("ObterCidade"),
                          r.texto, QStringLiteral("{}"), p.s("SEQUENCIAL_PEDIDO"), r.status, idApi_);
    return true;
}

bool TClienteRavex::EnviaPedidos() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1"));
    QList<double> pedidos;
    for (q.first(); !q.eof(); q.next()) pedidos << q.fieldByName("NUMERO").asFloat();
    for (double p : pedidos)
        if (!EnviaPedido(p)) return false;
    return true;
}

bool TClienteRavex::EnviaPedido(double sequencialPedido) {
    vAbortado = false;
    const QString numeroPedido = QString::number(qint64(sequencialPedido));
    const auto chaveId = [](const QString& id) { return id; };
    try {
        linha(QStringLiteral("Integrando Pedido ") + numeroPedido + QStringLiteral("..."), kPreto);
        Pedido p;
        pedido(p, sequencialPedido);
        if (p.q.isEmpty()) return true;
        if (vazio(p.f("GRUPO_REFERENCIA_ID")) && !p.f("SEQUENCIAL_TIPO_CLIENTE").isNull()) {
            const QVariant tipo = p.f("SEQUENCIAL_TIPO_CLIENTE").value();
            const QString descricao = db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.TIPO_CLIENTE WHERE "
                                                                       "SEQUENCIAL_TIPO_CLIENTE = :T"),
                                                        {{QStringLiteral("T"), tipo}}, QVariant(), DataBaseName())
                                          .toString();
            cria({.progresso = QStringLiteral("Enviando Tipo de Cliente..."), .recurso = QStringLiteral("enviarGrupoReferencia"),
                  .corpo = Corpo().add("nome", descricao).texto(),
                  .sucesso = QStringLiteral("Tipo de Cliente enviado com sucesso..."),
                  .rotulo = QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído"),
                  .pendente = QStringLiteral("Envio de Grupo de Referência Pendente"),
                  .falha = QStringLiteral("Atenção! Falha no Envio do Grupo de Referência - "),
                  .cauda = QStringLiteral(", verifique no console de integração"),
                  .sqlGrava = QStringLiteral("UPDATE ZELTA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE "
                                             "SEQUENCIAL_TIPO_CLIENTE = :C"),
                  .chaveGrava = tipo, .chaveLog = chaveId});
            pedido(p, sequencialPedido);
        }
        if (vazio(p.f("ID_CIDADE_RAVEX"))) {
            if (vazio(p.f("ID_UF_RAVEX"))) {
                if (!localiza(true, p)) return false;
                pedido(p, sequencialPedido);
            }
            if (!localiza(false, p)) return false;
        } else {
            linha(QStringLiteral("Cidade e Estado já parametrizados..."), kPreto);
        }
        pedido(p, sequencialPedido);
        if (vazio(p.f("PONTO_REFERENCIA_ID"))) {
            QString endereco = p.s("RUA");
            if (!vazio(p.f("NUMERO"))) endereco += QStringLiteral(", ") + p.s("NUMERO");
            cria({.progresso = QStringLiteral("Enviando Ponto de Referencia..."), .recurso = QStringLiteral("enviarPontoReferencia"),
                  .corpo = Corpo()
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
                               .add("grupoReferenciaId", p.s("GRUPO_REFERENCIA_ID"))
                               .add("cidadeId", p.s("ID_CIDADE_RAVEX"))
                               .texto(),
                  .sucesso = QStringLiteral("Ponto de Referência enviado com sucesso..."),
                  .rotulo = QStringLiteral("Envio de Ponto de Referência Concluído"),
                  .pendente = QStringLiteral("Envio de Ponto de Referência Pendente"),
                  .falha = QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - "),
                  .cauda = QStringLiteral(", verifique no console de integração"),
                  .sqlGrava = QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_CLIENTE = :C"),
                  .chaveGrava = p.f("CODIGO_CLIENTE").value(), .chaveLog = chaveId});
        }

        // The products not yet registered, each once, and the order's weight line.
        db::Query itens(DataBaseName(), QStringLiteral("Q_ItemPedido"));
        itens.open(QString::fromUtf8(kSqlItens), {{QStringLiteral("PEDIDO"), sequencialPedido}});
        std::map<QString, core::Decimal> pesos;
        QSet<qint64> registrados;
        for (itens.first(); !itens.eof(); itens.next()) {
            pesos[itens.fieldByName("CODIGO_PRODUTO").asString()] += pesoDoItem(itens);
            const qint64 produto = itens.fieldByName("SEQUENCIAL_PRODUTO").asInteger();
            if (!vazio(itens.fieldByName("PROD_INTEGRACAO_RAVEX")) || registrados.contains(produto)) continue;
            const QString sp = QString::number(produto);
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
                       .sqlGrava = QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PRODUTO = :C"),
                       .chaveGrava = produto, .chaveLog = [sp](const QString&) { return sp; }, .recusaAborta = false}))
                return false;
            registrados.insert(produto);
        }

        pedido(p, sequencialPedido);
        if (vazio(p.f("PED_INTEGRACAO_RAVEX"))) {
            const QString peso = pesos.empty() ? QStringLiteral("0.00") : pesos.begin()->second.toString(2);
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
                       .sqlGrava = QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :ID WHERE SEQUENCIAL_PEDIDO = :C"),
                       .chaveGrava = sequencialPedido, .chaveLog = chaveId, .recusaAborta = false}))
                return false;
            pedido(p, sequencialPedido);
        }

        itens.close();
        itens.open(QString::fromUtf8(kSqlItens), {{QStringLiteral("PEDIDO"), sequencialPedido}});
        int comId = 0;
        const int total = itens.recordCount();
        for (itens.first(); !itens.eof(); itens.next()) {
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
                                                  "SEQUENCIAL_ITEM_PEDIDO = :C"),
                       .chaveGrava = itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value(),
                       .chaveLog = [si](const QString&) { return si; }, .recusaAborta = false, .recusaSemLinha = true}))
                return false;
            ++comId;
        }
        if (comId == total) {
            db::Transaction t(*db::Database::find(DataBaseName()));
            db::Query u(DataBaseName());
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
        linha(QString(36, u'.'), kPreto);
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

// The vehicle's owner at the partner, by its tax id. Not found goes on; a
// failed call ends the load send.
bool TClienteRavex::localizarTransportadora(const db::DataSet& veiculo) {
    const QString recurso = QStringLiteral("localizarTransportadora");
    linha(QStringLiteral("Localizando Transportadora..."), kPreto);
    bool credenciais = false;
    const QString endereco = url(recurso, credenciais);
    if (!credenciais) {
        vAbortado = true;
        throw Abortado{};
    }
    const Resposta r = chama(QStringLiteral("GET"),
                             endereco + QString::fromLatin1(net::percentEncode(veiculo.fieldByName("CNPJ_CPF").asString(), false)),
                             "{}");
    const QString id = getCamposJsonString(r.texto, QStringLiteral("id"));
    const bool usavel = !id.isEmpty() && !id.startsWith(u'{') && !id.startsWith(u'[');
    if (!r.transporte && Aceito(r.status, r.texto) && usavel) {
        vStatusCode = r.status;
        grava(QStringLiteral("UPDATE ZELTA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_PROPRIETARIO = :C"), id,
              veiculo.fieldByName("CODIGO_PROPRIETARIO").value());
        vExisteTransportadora = true;
        linha(QStringLiteral("Atualização Transportadora enviado com sucesso..."), kVerde);
        GravaLogMonitoramento(recurso, QStringLiteral("I"), id, r.texto, QStringLiteral("{}"),
                              veiculo.fieldByName("CODIGO_PROPRIETARIO").asString(), r.status, idApi_);
        return true;
    }
    vExisteTransportadora = false;
    if (!r.transporte) return true;
    pendencia(r.status, recurso, QStringLiteral("{}"), QStringLiteral("Consulta de Transportadora Pendente"));
    vJsonRetorno = QStringLiteral("Atenção! Falha na Consulta da Transportadora - ") + (r.status == 0 ? QString() : r.texto) +
                   QStringLiteral(", verifique no console de integração");
    linha(vJsonRetorno, kVermelho);
    vAbortado = true;
    throw Abortado{};
}

bool TClienteRavex::EnviaCarga(double codigoEquipamento) {
    vAbortado = false;
    vExisteTransportadora = false;
    try {
        db::Query tipo(DataBaseName(), QStringLiteral("Q_TipoVeiculo"));
        tipo.open(QString::fromUtf8(kSqlTipoVeiculo), {{QStringLiteral("EQUIPAMENTO"), codigoEquipamento}});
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
                  .sqlGrava = QStringLiteral("UPDATE ZELTA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_TIPO = :C"),
                  .chaveGrava = tipo.fieldByName("CODIGO_TIPO").value(),
                  .chaveLog = [codigoTipo](const QString&) { return codigoTipo; }});
        }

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
        if (!vazio(veiculo.fieldByName("EQUIPAMENTOID"))) return true;
        veiculo.close();
        veiculo.open(QString::fromUtf8(kSqlVeiculo), {{QStringLiteral("EQUIPAMENTO"), codigoEquipamento}});
        const QString codigoEquip = veiculo.fieldByName("CODIGO_EQUIPAMENTO").asString();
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
              .sqlGrava = QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :ID WHERE CODIGO_EQUIPAMENTO = :C"),
              .chaveGrava = veiculo.fieldByName("CODIGO_EQUIPAMENTO").value(),
              .chaveLog = [codigoEquip](const QString&) { return codigoEquip; }, .rotuloId = true});
        return true;
    } catch (const Abortado&) {
        return false;
    }
}

} // namespace zelta
