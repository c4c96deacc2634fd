#include "integration/soap/U_IntegracaoMonitoramento.h"

#include "frame/U_ZELTA.h"
#include "integration/soap/WSIntegracaoRavex.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/net/SoapClient.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QTextEdit>
#include <QTimeZone>
#include <QXmlStreamWriter>
#include <map>
#include <utility>

namespace zelta::monitoramento {

using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

const QString kDb = QStringLiteral("Data_Base");

// The company's parameters of the service; `ativo` false when it does not
// use it (no row, monitoring off, another layout).
struct Parametros {
    bool ativo = false;
    QString url, usuario, senha, anomalia;
    QVariant temperaturaMinima, temperaturaMaxima;
    QString tipo;
};

Parametros leParametros(double empresa) {
    db::Query q(kDb, QStringLiteral("Q_ParametrosMonitoramento"));
    q.open(QStringLiteral("SELECT NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,"
                          "       COALESCE(LAYOUT_INTEGRACAO_MONITORAMENTO, LAYOUT_INTEGRACAO) LAYOUT_INTEGRACAO,"
                          "       WEB_SERVICE_URL, WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO,"
                          "       TEMPERATURA_MINIMA, TEMPERATURA_MAXIMA, TIPO_MONITORAMENTO"
                          "  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
    Parametros p;
    if (q.isEmpty() || q.fieldByName("UTILIZA_MONITORAMENTO_VIAGEM").asInteger() != 1 ||
        q.fieldByName("LAYOUT_INTEGRACAO").asString() != u"R")
        return p;
    p.ativo = true;
    p.url = q.fieldByName("WEB_SERVICE_URL").asString().trimmed();
    p.usuario = q.fieldByName("WEB_SERVICE_USUARIO").asString();
    p.senha = q.fieldByName("WEB_SERVICE_SENHA").asString();
    p.anomalia = q.fieldByName("CODIGO_CANCELAMENTO").asString();
    p.temperaturaMinima = q.fieldByName("TEMPERATURA_MINIMA").value();
    p.temperaturaMaxima = q.fieldByName("TEMPERATURA_MAXIMA").value();
    p.tipo = q.fieldByName("TIPO_MONITORAMENTO").asString();
    return p;
}

// The gap of a parameter the call cannot go without; empty when none.
QString lacunaParametros(const Parametros& p) {
    if (p.url.isEmpty()) return QStringLiteral("URL do webservice não está parametrizado!");
    if (p.usuario.isEmpty()) return QStringLiteral("O Usuário do webservice não está parametrizado!");
    if (p.senha.isEmpty()) return QStringLiteral("A Senha do webservice não está parametrizado!");
    return {};
}

SoapValue decimal(const core::Decimal& d) { return SoapValue(QVariant::fromValue(d)); }
core::Decimal decimalDe(const db::Field& f) { return f.isNull() ? core::Decimal() : f.asDecimal(); }
// A sum as the service reads it: one decimal place.
SoapValue umaCasa(const core::Decimal& d) { return decimal(core::Decimal::parse(d.toString(1))); }
// The database's digits, handed over as UTC so the wire shows them unchanged.
SoapValue dataHora(const QDateTime& d) {
    if (!d.isValid()) return {};
    return SoapValue(QVariant(QDateTime(d.date(), d.time(), QTimeZone::utc())));
}

// The loads whose invoices make the trip: the load itself, or, for a load
// whose cargo went to transshipment loads, those loads.
const char* const kConjuntoRomaneios =
    "(SELECT R2.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R2"
    "   WHERE (R2.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(R2.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0)"
    "      OR (R2.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO AND NVL(R2.TRANSBORDO_CARGA, 0) = 1))";

// A delivery is a place of delivery, or a customer's own address for its
// orders without place ("C" and the customer).
const char* const kChaveEntrega = "NVL(TO_CHAR(P.SEQUENCIAL_LOCAL_ENTREGA), 'C' || TO_CHAR(NS.CODIGO_CLIENTE))";

// The issued invoices of the trip with the place each goes to: the order's
// place, or the customer's own address for an order without place.
QString sqlNotas() {
    return QStringLiteral(
               "SELECT %1 CHAVE, NVL(P.ORDEM_CARREGAMENTO, 0) ORDEM_CARREGAMENTO, NS.SEQUENCIAL_NOTA_SAIDA,"
               "       NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, NS.SERIE, NS.CODIGO_CLIENTE,"
               "       NS.PESO_BRUTO, NS.PESO_LIQUIDO, NS.VALOR_TOTAL, NS.OBSERVACOES_CORPO, NS.OBSERVACOES_ADICIONAIS,"
               "       NVL(P.DATA_ENTREGA, NS.DATA_SAIDA) PREVISAO, C.RAZAO_SOCIAL, P.SEQUENCIAL_LOCAL_ENTREGA,"
               "       CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CGC"
               "            ELSE NVL(L.CODIGO_LOCAL, TO_CHAR(L.SEQUENCIAL_LOCAL_ENTREGA)) END CODIGO,"
               "       CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE L.LATITUDE END LATITUDE,"
               "       CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE L.LONGITUDE END LONGITUDE,"
               "       CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.ENDERECO ELSE L.ENDERECO END ENDERECO,"
               "       CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.NUMERO ELSE L.NUMERO END NUMERO,"
               "       CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END BAIRRO,"
               "       CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE NVL(L.CIDADE, CI.NOME) END CIDADE,"
               "       P.CODIGO_REPRESENTANTE, RP.RAZAO_SOCIAL NOME_VENDEDOR, RP.FONE FONE_VENDEDOR, RP.E_MAIL EMAIL_VENDEDOR"
               "  FROM ZELTA_MAT.NOTA_SAIDA NS"
               "  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
               "  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
               "  LEFT JOIN ZELTA_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"
               "  LEFT JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = L.CODIGO_CIDADE"
               "  LEFT JOIN ZELTA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
               " WHERE NS.SITUACAO = 'I' AND NS.SEQUENCIAL_ROMANEIO IN %2"
               " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), 1, NS.NOTA_SAIDA")
        .arg(QString::fromLatin1(kChaveEntrega), QString::fromLatin1(kConjuntoRomaneios));
}

// The product lines of an invoice with the summary of the lots its order
// shipped of each product: earliest production and validity, the lots'
// weight, the order lines' shipped gross weight and the two tares.
const char* const kSqlItens =
    "SELECT I.QUANTIDADE, I.VALOR_UNITARIO, I.PESO, PR.CODIGO_PRODUTO, PR.DESCRICAO, U.DESCRICAO UNIDADE,"
    "       S.FABRICACAO, S.VALIDADE, NVL(TRUNC(S.VALIDADE - SYSDATE), 0) DIAS_VALIDADE,"
    "       NVL(S.PESO_LOTE, 0) PESO_LOTE, S.TARA1, NVL(S.TARA2, 0) TARA2, NVL(B.PESO_EXPEDIDO, 0) PESO_EXPEDIDO"
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I"
    "  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN ZELTA_MAT.UNIDADE_MEDIDA U"
    "    ON U.CODIGO_UNIDADE_MEDIDA = NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA)"
    "  LEFT JOIN (SELECT IP.SEQUENCIAL_PRODUTO, MIN(NVL(LE.DATA_PRODUCAO, L.DATA_PRODUCAO)) FABRICACAO,"
    "                    MIN(LE.DATA_VALIDADE) VALIDADE, SUM(L.PESO) PESO_LOTE, SUM(LE.TARA_TOTAL) TARA1,"
    "                    SUM(NVL(LE.QUANTIDADE, 0) * NVL(P2.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0)"
    "                        + NVL(P2.EMBALAGEM_COLETIVA, 0)) TARA2"
    "               FROM ZELTA_VEN.ITEM_PEDIDO IP"
    "               JOIN ZELTA_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "               JOIN ZELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
    "               LEFT JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE"
    "               LEFT JOIN ZELTA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P2.SEQUENCIAL_EMBALAGEM"
    "              WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO"
    "              GROUP BY IP.SEQUENCIAL_PRODUTO) S ON S.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN (SELECT IP.SEQUENCIAL_PRODUTO,"
    "                    SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN NVL(IP.QUANTIDADE_PESO_BRUTO, 0)"
    "                        ELSE NVL(IP.QUANTIDADE_PESO, 0)"
    "                             + CASE WHEN P2.TIPO_CLASSIFICACAO = 'CCO' THEN 0"
    "                               ELSE (NVL(P2.EMBALAGEM_INDIVIDUAL, 0) * NVL(P2.QUANTIDADE_EMBALAGEM, 0)"
    "                                     + NVL(E.PESO, 0) + NVL(P2.TARA_PRODUCAO, 0)) * NVL(IP.QUANTIDADE_FATURAR, 0)"
    "                               END END) PESO_EXPEDIDO"
    "               FROM ZELTA_VEN.ITEM_PEDIDO IP"
    "               JOIN ZELTA_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "               LEFT JOIN ZELTA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P2.SEQUENCIAL_EMBALAGEM"
    "              WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO"
    "              GROUP BY IP.SEQUENCIAL_PRODUTO) B ON B.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA"
    " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";

SoapObject novo(const char* tipo) { return SoapObject(QString::fromLatin1(tipo), kNamespaceRavex); }

// A computed weight as the database's exact value to the gram.
core::Decimal peso3(const db::Field& f) { return core::Decimal::parse(decimalDe(f).toString(3)); }

// The invoice's lines; the 256th line is numbered 0, as the field holds a byte.
SoapList itensNota(const QVariant& nota, const QVariant& pedido) {
    db::Query q(kDb, QStringLiteral("Q_ItensViagem"));
    q.open(QString::fromLatin1(kSqlItens), {{QStringLiteral("NOTA"), nota}, {QStringLiteral("PEDIDO"), pedido}});
    SoapList itens;
    int linha = 0;
    for (q.first(); !q.eof(); q.next()) {
        SoapObject item = novo("Item");
        item.set(QStringLiteral("Sequencia"), ++linha % 256);
        item.set(QStringLiteral("Codigo"), q.fieldByName("CODIGO_PRODUTO").asString());
        item.set(QStringLiteral("Descricao"), q.fieldByName("DESCRICAO").asString());
        item.set(QStringLiteral("Unidade"), q.fieldByName("UNIDADE").asString());
        item.set(QStringLiteral("Quantidade"), decimal(decimalDe(q.fieldByName("QUANTIDADE"))));
        item.set(QStringLiteral("ValorUnitario"), decimal(decimalDe(q.fieldByName("VALOR_UNITARIO"))));
        item.set(QStringLiteral("PesoUnitario"), decimal(decimalDe(q.fieldByName("PESO"))));
        const core::Decimal pesoLote = peso3(q.fieldByName("PESO_LOTE"));
        core::Decimal bruto = peso3(q.fieldByName("PESO_EXPEDIDO"));
        if (!pesoLote.isZero()) {
            // A weighed tare of the batch, else the packaging's.
            const core::Decimal tara1 = peso3(q.fieldByName("TARA1"));
            bruto = (tara1.isZero() ? peso3(q.fieldByName("TARA2")) : tara1) + pesoLote;
        }
        item.set(QStringLiteral("PesoTotalBruto"), decimal(bruto));
        item.set(QStringLiteral("PesoTotalLiquido"), decimal(decimalDe(q.fieldByName("PESO"))));
        item.set(QStringLiteral("PesoLiquidoUnitario"), decimal(core::Decimal()));
        item.set(QStringLiteral("CubagemUnitaria"), decimal(core::Decimal()));
        item.set(QStringLiteral("Lote"), QStringLiteral(" "));
        // A product shipped without lots has no dates: they go as nil.
        item.set(QStringLiteral("ValidoAte"), dataHora(q.fieldByName("VALIDADE").asDateTime()));
        item.set(QStringLiteral("FabricadoEm"), dataHora(q.fieldByName("FABRICACAO").asDateTime()));
        item.set(QStringLiteral("DiasValidade"), int(q.fieldByName("DIAS_VALIDADE").asInteger()));
        itens.push_back(SoapValue(std::move(item)));
    }
    return itens;
}

SoapObject notaFiscal(db::Query& q) {
    SoapObject nf = novo("NotaFiscal");
    nf.set(QStringLiteral("Sequencia"), int(q.fieldByName("ORDEM_CARREGAMENTO").asInteger()));
    nf.set(QStringLiteral("Numero"), QString::number(q.fieldByName("NOTA_SAIDA").asInteger()));
    bool serieNumerica = false;
    const int serie = q.fieldByName("SERIE").asString().trimmed().toInt(&serieNumerica);
    nf.set(QStringLiteral("Serie"), serieNumerica ? SoapValue(serie) : SoapValue());
    nf.set(QStringLiteral("TipoOperacao"), QStringLiteral("E"));
    nf.set(QStringLiteral("Referencia"), q.fieldByName("RAZAO_SOCIAL").asString());
    nf.set(QStringLiteral("Peso"), decimal(decimalDe(q.fieldByName("PESO_BRUTO"))));
    nf.set(QStringLiteral("PesoLiquido"), decimal(decimalDe(q.fieldByName("PESO_LIQUIDO"))));
    nf.set(QStringLiteral("Cubagem"), decimal(core::Decimal()));
    nf.set(QStringLiteral("Valor"), decimal(decimalDe(q.fieldByName("VALOR_TOTAL"))));
    nf.set(QStringLiteral("Observacoes"), q.fieldByName("OBSERVACOES_CORPO").asString() + u' ' +
                                              q.fieldByName("OBSERVACOES_ADICIONAIS").asString());
    nf.set(QStringLiteral("CodigoVendedor"), q.fieldByName("CODIGO_REPRESENTANTE").asString());
    nf.set(QStringLiteral("NomeVendedor"), q.fieldByName("NOME_VENDEDOR").asString());
    nf.set(QStringLiteral("FoneVendedor"), q.fieldByName("FONE_VENDEDOR").asString());
    nf.set(QStringLiteral("EmailVendedor"), q.fieldByName("EMAIL_VENDEDOR").asString());
    for (const char* vazio : {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomeSupervisor", "FoneSupervisor",
                              "EmailSupervisor", "NomePromotor", "FonePromotor", "EmailPromotor", "NomeGerente",
                              "FoneGerente", "EmailGerente"})
        nf.set(QString::fromLatin1(vazio), QStringLiteral(" "));
    nf.set(QStringLiteral("Itens"),
           SoapValue(itensNota(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value(), q.fieldByName("SEQUENCIAL_PEDIDO").value())));
    nf.set(QStringLiteral("DivisaoEmpresarial"), 1);
    return nf;
}

// A coordinate typed as text on the place or customer; 0 when empty or unreadable.
SoapValue coordenada(const db::Field& f) {
    const auto d = core::Decimal::tryParse(f.asString().trimmed().replace(u',', u'.'));
    return decimal(d ? *d : core::Decimal());
}

// One delivery being filled: its object, its invoices with their latest
// estimate, its sums, and for a place the customer whose invoices without
// place it also lists.
struct Entrega {
    SoapObject objeto;
    SoapList notas;
    core::Decimal peso, valor;
    QDateTime previsao;
    int sequencia = 0;
    bool local = false;
    qint64 cliente = 0;
};

void acrescentaNota(Entrega& e, const SoapObject& nf, const core::Decimal& peso, const core::Decimal& valor,
                    const QDateTime& previsao) {
    e.notas.push_back(SoapValue(nf));
    e.peso += peso;
    e.valor += valor;
    if (previsao.isValid() && (!e.previsao.isValid() || previsao > e.previsao)) e.previsao = previsao;
}

Entrega novaEntrega(db::Query& n) {
    Entrega e;
    e.local = !n.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").isNull();
    e.cliente = n.fieldByName("CODIGO_CLIENTE").asInteger();
    e.objeto = novo("Entrega");
    e.objeto.set(QStringLiteral("Codigo"), n.fieldByName("CODIGO").asString());
    e.objeto.set(QStringLiteral("Referencia"), n.fieldByName("RAZAO_SOCIAL").asString());
    e.objeto.set(QStringLiteral("Latitude"), coordenada(n.fieldByName("LATITUDE")));
    e.objeto.set(QStringLiteral("Longitude"), coordenada(n.fieldByName("LONGITUDE")));
    e.objeto.set(QStringLiteral("Endereco"), n.fieldByName("ENDERECO").asString() + u' ' + n.fieldByName("NUMERO").asString());
    e.objeto.set(QStringLiteral("Bairro"), n.fieldByName("BAIRRO").asString());
    e.objeto.set(QStringLiteral("Cidade"), n.fieldByName("CIDADE").asString());
    e.objeto.set(QStringLiteral("Cubagem"), decimal(core::Decimal()));
    return e;
}

// The trip's header: the load, its company and region, driver and weighing.
// Without region or a known postal code of the company it stays unset.
void cabecalhoViagem(SoapObject& viagem, double romaneio, const Parametros& par) {
    db::Query h(kDb, QStringLiteral("Q_Viagem"));
    h.open(QStringLiteral("SELECT R.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_REGIAO_VENDA, R.PLACA_VEICULO, E.CGC,"
                          "       RV.NOME DESTINO, CI.CODIGO_MUNICIPIO_IBGE, F.NOME MOTORISTA, EN.FONE FONE_MOTORISTA,"
                          "       NVL(PE.PESO_BRUTO, 0) PESO_BRUTO"
                          "  FROM ZELTA_VEN.ROMANEIO R"
                          "  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
                          "  JOIN ZELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
                          "  JOIN ZELTA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA"
                          "  JOIN ZELTA_FIN.CEP CE ON CE.CEP = E.CEP"
                          "  JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE"
                          "  LEFT JOIN ZELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"
                          "  LEFT JOIN ZELTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"
                          "  LEFT JOIN ZELTA_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM"
                          " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
           {{QStringLiteral("ROMANEIO"), romaneio}});
    // The trip is known by its load even when the rest of the header is missing.
    viagem.set(QStringLiteral("Identificador"), QString::number(qint64(romaneio)));
    if (h.isEmpty()) return;
    for (const char* zero : {"IdCliente", "IdEmbarcador", "IdUnidade", "IdCooperativa"})
        viagem.set(QString::fromLatin1(zero), 0);
    viagem.set(QStringLiteral("CNPJUnidade"), h.fieldByName("CGC").asString());
    viagem.set(QStringLiteral("IdTransportadora"), int(h.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger()));
    viagem.set(QStringLiteral("CodigoOrigem"), h.fieldByName("CODIGO_MUNICIPIO_IBGE").asString());
    viagem.set(QStringLiteral("Origem"), QStringLiteral(" "));
    viagem.set(QStringLiteral("CodigoDestino"), h.fieldByName("SEQUENCIAL_REGIAO_VENDA").asString());
    viagem.set(QStringLiteral("Destino"), h.fieldByName("DESTINO").asString());
    viagem.set(QStringLiteral("TemperaturaMinima"),
               par.temperaturaMinima.isNull() ? SoapValue() : SoapValue(par.temperaturaMinima.toInt()));
    viagem.set(QStringLiteral("TemperaturaMaxima"),
               par.temperaturaMaxima.isNull() ? SoapValue() : SoapValue(par.temperaturaMaxima.toInt()));
    viagem.set(QStringLiteral("Produto"), QStringLiteral(" "));
    viagem.set(QStringLiteral("Observacoes"), QStringLiteral(" "));
    viagem.set(QStringLiteral("Motorista"), h.fieldByName("MOTORISTA").asString());
    viagem.set(QStringLiteral("Placa"), h.fieldByName("PLACA_VEICULO").asString());
    viagem.set(QStringLiteral("FoneMotorista"), h.fieldByName("FONE_MOTORISTA").asString());
    viagem.set(QStringLiteral("Tipo"), par.tipo);
    viagem.set(QStringLiteral("Peso"), decimal(decimalDe(h.fieldByName("PESO_BRUTO"))));
    viagem.set(QStringLiteral("Cubagem"), decimal(core::Decimal()));
    viagem.set(QStringLiteral("ViagemPrioritaria"), 0);
}

// The trip of the load: its header and each delivery place with its issued
// invoices and their lines. An invoice without place is also listed under
// each place of its customer, but counts once in the trip's value.
SoapObject CarregarViagem(double romaneio, const Parametros& par) {
    SoapObject viagem = novo("Viagem");
    cabecalhoViagem(viagem, romaneio, par);

    db::Query n(kDb, QStringLiteral("Q_NotasViagem"));
    n.open(sqlNotas(), {{QStringLiteral("ROMANEIO"), romaneio}});
    std::vector<QString> ordem;
    std::map<QString, Entrega> entregas;
    QDateTime previsao;
    core::Decimal valorViagem;
    struct SemLocal {
        qint64 cliente;
        SoapObject nota;
        core::Decimal peso, valor;
        QDateTime previsao;
    };
    std::vector<SemLocal> semLocal;
    for (n.first(); !n.eof(); n.next()) {
        const QString chave = n.fieldByName("CHAVE").asString();
        auto it = entregas.find(chave);
        if (it == entregas.end()) {
            it = entregas.emplace(chave, novaEntrega(n)).first;
            ordem.push_back(chave);
        }
        Entrega& e = it->second;
        e.sequencia = std::max(e.sequencia, int(n.fieldByName("ORDEM_CARREGAMENTO").asInteger()));
        const QDateTime p = n.fieldByName("PREVISAO").asDateTime();
        if (p.isValid() && (!previsao.isValid() || p > previsao)) previsao = p;
        const SoapObject nf = notaFiscal(n);
        const core::Decimal peso = decimalDe(n.fieldByName("PESO_BRUTO"));
        const core::Decimal valor = decimalDe(n.fieldByName("VALOR_TOTAL"));
        acrescentaNota(e, nf, peso, valor, p);
        valorViagem += valor;
        if (!e.local) semLocal.push_back({e.cliente, nf, peso, valor, p});
    }
    for (const SemLocal& s : semLocal)
        for (auto& [chave, e] : entregas)
            if (e.local && e.cliente == s.cliente) acrescentaNota(e, s.nota, s.peso, s.valor, s.previsao);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](const QString& a, const QString& b) { return entregas[a].sequencia < entregas[b].sequencia; });

    SoapList lista;
    for (const QString& chave : ordem) {
        Entrega& e = entregas[chave];
        for (SoapValue& nf : e.notas) {
            nf.object().set(QStringLiteral("EstimativaInicio"), dataHora(e.previsao));
            nf.object().set(QStringLiteral("EstimativaFim"), dataHora(e.previsao));
        }
        e.objeto.set(QStringLiteral("Sequencia"), e.sequencia);
        e.objeto.set(QStringLiteral("EstimativaInicio"), dataHora(previsao));
        e.objeto.set(QStringLiteral("EstimativaFim"), dataHora(previsao));
        e.objeto.set(QStringLiteral("Peso"), umaCasa(e.peso));
        e.objeto.set(QStringLiteral("Valor"), umaCasa(e.valor));
        e.objeto.set(QStringLiteral("NotasFiscais"), SoapValue(std::move(e.notas)));
        lista.push_back(SoapValue(std::move(e.objeto)));
    }
    viagem.set(QStringLiteral("Valor"), umaCasa(valorViagem));
    viagem.set(QStringLiteral("EstimativaInicio"), dataHora(previsao));
    viagem.set(QStringLiteral("EstimativaFim"), dataHora(previsao));
    viagem.set(QStringLiteral("Entregas"), SoapValue(std::move(lista)));
    viagem.set(QStringLiteral("QtdCaixas"), 0);
    viagem.set(QStringLiteral("PossuiOrdemEspecial"), false);
    return viagem;
}

// A value of the stored copies: dates as local "YYYY-MM-DD hh:nn:ss", the rest as text.
QString textoCopia(const SoapValue& v) {
    if (v.isNil() || !v.isScalar()) return {};
    const QVariant s = v.scalar();
    if (s.metaType() == QMetaType::fromType<QDateTime>())
        return s.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (s.metaType() == QMetaType::fromType<bool>()) return s.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (s.metaType() == QMetaType::fromType<core::Decimal>()) return s.value<core::Decimal>().toString();
    return s.toString();
}

// An object of the copies: one element per registered field, in wire order;
// arrays hold one element per member, named by its type.
void MontarXmlObjeto(QXmlStreamWriter& w, const QString& nome, const SoapObject& o) {
    const auto& registry = net::soap::SoapRegistry::global();
    const net::soap::TypeInfo* tipo = registry.typeByName(o.typeName());
    w.writeStartElement(nome);
    if (tipo) {
        for (const auto& owned : registry.allFields(*tipo)) {
            const QString& campo = owned.field.name;
            const SoapValue v = o.value(campo);
            if (v.isList()) {
                w.writeStartElement(campo);
                for (const SoapValue& item : v.items())
                    if (item.isObject()) MontarXmlObjeto(w, item.object().typeName(), item.object());
                w.writeEndElement();
            } else {
                w.writeTextElement(campo, textoCopia(v));
            }
        }
    }
    w.writeEndElement();
}

// The copy kept on the load: the envelope with the operation element in
// the company's URL namespace. The password is never written.
QString GerarXmlEnvelope(bool pedido, const QString& servico, const QString& login, const QString& ns,
                         const SoapObject& objeto) {
    QString texto;
    QXmlStreamWriter w(&texto);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeNamespace(net::soap::kEnvelopeNs, QStringLiteral("soap"));
    w.writeNamespace(net::soap::kXsdNs, QStringLiteral("xsd"));
    w.writeNamespace(net::soap::kXsiNs, QStringLiteral("xsi"));
    w.writeStartElement(net::soap::kEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(QStringLiteral("Body"));
    const QString operacao = pedido ? servico : servico + QStringLiteral("Response");
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, operacao);
    if (pedido) {
        w.writeTextElement(QString(), QStringLiteral("Login"), login);
        w.writeTextElement(QString(), QStringLiteral("Senha"), QString());
    }
    MontarXmlObjeto(w, pedido ? objeto.typeName() : operacao, objeto);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    texto.replace(QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    return texto;
}

// The load's monitoring state before a call about it.
QVariant situacaoMonitoramento(double romaneio) {
    return db::Query::scalar(QStringLiteral("SELECT STATUS_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                             {{QStringLiteral("R"), romaneio}}, QVariant(), kDb);
}

const QString kContaRomaneio = QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R");

// The send's outcome, over the state the load was read in before the call: a
// load another session sent or cancelled meanwhile keeps what that session
// wrote, and this write is refused.
void GravarEnvioMonitoramento(const QString& envio, const QString& retorno, int codigo, double romaneio,
                              const QVariant& situacaoLida) {
    db::Query q(kDb, QStringLiteral("Q_GravaEnvioMonitoramento"));
    q.sql().setText(codigo > 0
                        ? QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :ENVIO,"
                                         " XML_RETORNO_MONITORAMENTO = :RETORNO, STATUS_MONITORAMENTO = 'A',"
                                         " DATA_ENVIO_MONITORAMENTO = :DATA, USUARIO_ENVIO_MONITORAMENTO = :USUARIO,"
                                         " PROTOCOLO_ENVIO_MONI = :CODIGO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"
                                         " AND NVL(STATUS_MONITORAMENTO, ' ') = NVL(:STATUS_LIDO, ' ')")
                        : QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :ENVIO,"
                                         " XML_RETORNO_MONITORAMENTO = :RETORNO, STATUS_MONITORAMENTO = 'P',"
                                         " DATA_ENVIO_MONITORAMENTO = NULL, USUARIO_ENVIO_MONITORAMENTO = NULL,"
                                         " PROTOCOLO_ENVIO_MONI = NULL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"
                                         " AND NVL(STATUS_MONITORAMENTO, ' ') = NVL(:STATUS_LIDO, ' ')"));
    q.paramByName(QStringLiteral("ENVIO")).setValue(envio);
    q.paramByName(QStringLiteral("RETORNO")).setValue(retorno);
    q.paramByName(QStringLiteral("ROMANEIO")).setValue(romaneio);
    q.paramByName(QStringLiteral("STATUS_LIDO")).setDataType(db::FieldType::String);
    q.paramByName(QStringLiteral("STATUS_LIDO")).setValue(situacaoLida.toString());
    if (codigo > 0) {
        q.paramByName(QStringLiteral("DATA")).setValue(DataHoraServidor());
        q.paramByName(QStringLiteral("USUARIO")).setValue(UsuarioAtual());
        q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    }
    q.execSql();
    db::requireWritten(q, kContaRomaneio, {{QStringLiteral("R"), romaneio}});
}

// The cancellation lands only on the load that still holds the trip cancelled,
// and not over another session's cancellation.
void GravarCancelamentoMonitoramento(int codigo, double romaneio, int viagem) {
    if (codigo <= 0) return;
    db::Query q(kDb, QStringLiteral("Q_GravaCancelamentoMonitoramento"));
    q.sql().setText(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'C',"
                                   " DATA_CANCELAMENTO_MONI = :DATA, USUARIO_CANCELAMENTO_MONI = :USUARIO"
                                   " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND PROTOCOLO_ENVIO_MONI = :VIAGEM"
                                   " AND NVL(STATUS_MONITORAMENTO, ' ') <> 'C'"));
    q.paramByName(QStringLiteral("DATA")).setValue(DataHoraServidor());
    q.paramByName(QStringLiteral("USUARIO")).setValue(UsuarioAtual());
    q.paramByName(QStringLiteral("ROMANEIO")).setValue(romaneio);
    q.paramByName(QStringLiteral("VIAGEM")).setValue(viagem);
    q.execSql();
    db::requireWritten(q, kContaRomaneio, {{QStringLiteral("R"), romaneio}});
}

QString falha(const std::exception& e) {
    return QStringLiteral("Falha no envio do XML. Erro: ") + ui::exceptionMessage(e);
}

// The gate of both calls: false when the call goes no further, with the
// message of why (the company does not use this service, or a parameter is missing).
bool passaParametros(double empresa, Parametros& p, QString& mensagem) {
    p = leParametros(empresa);
    if (!p.ativo) {
        mensagem = QStringLiteral(
                       "A integração com o sistema de monitoramento de viagens não está ativa na empresa %1 "
                       "(parâmetros de vendas).")
                       .arg(qlonglong(empresa));
        return false;
    }
    mensagem = lacunaParametros(p);
    return mensagem.isEmpty();
}

// Calls `servico` at the company's address; the reply's Id is the code and
// "<Id> - <Mensagem>" the message, its copy goes to `xmlRetorno`.
int chamaServico(const Parametros& p, const QString& servico, const QList<SoapValue>& argumentos, QString& xmlRetorno,
                 QString& mensagem) {
    // Always the company's address: namespace and action come from the registration.
    const auto c = GetSiviraFullWebServiceSoap(false, p.url);
    c->http().setTimeouts(tempoLimiteMonitoramento(), tempoLimiteMonitoramento());
    const SoapValue r = c->call(servico, argumentos);
    const SoapObject retorno = r.isObject() ? r.object() : SoapObject(QStringLiteral("Retorno"), kNamespaceRavex);
    xmlRetorno = GerarXmlEnvelope(false, servico, p.usuario, p.url, retorno);
    const int codigo = int(retorno.value(QStringLiteral("Id")).toInt());
    mensagem = QString::number(codigo) + QStringLiteral(" - ") + retorno.value(QStringLiteral("Mensagem")).toString();
    return codigo;
}

} // namespace

int EnviarViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, QString& mensagem, bool gravar,
                              double romaneio, double empresa) {
    xmlEnvio.clear();
    xmlRetorno.clear();
    mensagem.clear();
    int codigo = -1;
    Parametros p;
    if (!passaParametros(empresa, p, mensagem)) return codigo;
    try {
        const QVariant situacao = situacaoMonitoramento(romaneio);
        const SoapObject viagem = CarregarViagem(romaneio, p);
        xmlEnvio = GerarXmlEnvelope(true, QStringLiteral("ImportarViagem"), p.usuario, p.url, viagem);
        codigo = chamaServico(p, QStringLiteral("ImportarViagem"), {p.usuario, p.senha, SoapValue(viagem)}, xmlRetorno,
                              mensagem);
        if (gravar) GravarEnvioMonitoramento(xmlEnvio, xmlRetorno, codigo, romaneio, situacao);
    } catch (const std::exception& e) {
        // A trip whose outcome could not be recorded is no success.
        codigo = -1;
        mensagem = falha(e);
    }
    return codigo;
}

int CancelarViagemMonitoramento(int idViagem, const QString& romaneio, const QString& cnpj, QString& mensagem,
                                bool gravar, QString& xmlRetorno, double empresa) {
    xmlRetorno.clear();
    mensagem.clear();
    int codigo = -1;
    Parametros p;
    if (!passaParametros(empresa, p, mensagem)) return codigo;
    try {
        codigo = chamaServico(p, QStringLiteral("CancelarViagem"),
                              {p.usuario, p.senha, idViagem, romaneio, cnpj, p.anomalia}, xmlRetorno, mensagem);
        if (gravar) {
            bool numero = false;
            const qint64 carga = romaneio.trimmed().toLongLong(&numero);
            if (!numero) throw Exception(QStringLiteral("'%1' não é um número de romaneio válido.").arg(romaneio));
            GravarCancelamentoMonitoramento(codigo, double(carga), idViagem);
        }
    } catch (const std::exception& e) {
        codigo = -1;
        mensagem = falha(e);
    }
    return codigo;
}

namespace {
int& tempoLimite() {
    static int ms = 30'000;
    return ms;
}
} // namespace

int defineTempoLimiteMonitoramento(int milissegundos) {
    if (milissegundos <= 0) throw Exception(QStringLiteral("O tempo limite deve ser maior que zero."));
    return std::exchange(tempoLimite(), milissegundos);
}

int tempoLimiteMonitoramento() { return tempoLimite(); }

void AdicionarLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor) {
    if (!log) return;
    log->setTextColor(cor);
    log->setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    log->append(texto);
    log->repaint();
    QCoreApplication::processEvents();
}

} // namespace zelta::monitoramento
