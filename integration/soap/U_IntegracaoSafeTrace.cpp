#include "integration/soap/U_IntegracaoSafeTrace.h"

#include "frame/U_ZELTA.h"
#include "integration/soap/U_IntegracaoMonitoramento.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/SoapClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace zelta::monitoramento {

const QString kInterfaceSafeTrace = QStringLiteral("LeitorCarnesWS");
const QString kNamespaceSafeTrace = QStringLiteral("http://ws.safetrace.com.br/");

namespace {

const QString kDb = QStringLiteral("Data_Base");

void registraLeitorCarnesWS(net::soap::SoapRegistry& registry) {
    auto campo = [](const char* nome) {
        net::soap::FieldInfo f;
        f.name = QString::fromLatin1(nome);
        f.type = net::soap::xsd::String;
        f.elementNamespace = QString();
        return f;
    };
    net::soap::InterfaceInfo i;
    i.name = kInterfaceSafeTrace;
    i.ns = kNamespaceSafeTrace;
    i.encoding = QStringLiteral("UTF-8");
    i.style = net::soap::Style::Document;
    net::soap::OperationInfo xml;
    xml.name = QStringLiteral("xml");
    xml.params = {campo("xml"), campo("codigoEmpresa"), campo("senha")};
    xml.result = campo("return");
    i.operations = {xml};
    registry.registerInterface(i);
}
const net::soap::SoapRegistrar registrar(&registraLeitorCarnesWS);

// The service's SOAP port in place of the outside library: the document,
// the login as the company code and the password.
QString transmiteSoap(const QString& url, const QString& xml, const QString& login, const QString& senha) {
    net::soap::SoapClient c(kInterfaceSafeTrace);
    c.setUrl(url);
    c.http().setTimeouts(tempoLimiteMonitoramento(), tempoLimiteMonitoramento());
    return c.call(QStringLiteral("xml"), {xml, login, senha}).toString();
}

TransmissorSafeTrace& transmissor() {
    static TransmissorSafeTrace t = transmiteSoap;
    return t;
}

struct Parametros {
    QString url, usuario, senha, destinatario;
    QVariant autoTexto;
};

// --- The document's classes as data -------------------------------------------------
//
// Each field of a class as "name:kind", in the document's order; the query
// that fills the class names its columns after the fields. Kinds: t text,
// i 32-bit number, e 64-bit number of the text as it is (a product code),
// c 64-bit number of the text's digits (a CNPJ), p weight with three places,
// h date and time " UTC", n the nested loteDesossa with the date " UTC" of
// column INTER. A text that is no number where one is required fails the
// document.
const char* const kCamposCaixa =
    "codigoArquivo:i numeroPedido:t codigoProduto:e nomeProduto:t pesoLiquidoProduto:p idCaixa:t dataDesossa:h "
    "loteDesossa:n sifFrigorifico:t numeroNota:t palete:t cnpjDestino:c";
const char* const kCamposEntrada =
    "codigoArquivo:i numeroPedido:t dataAbate:h loteAbate:t sequencialAbateLote:t sexo:t idBanda:t qtdeDentes:i "
    "acabamento:t pesoCarcacaQuente:p dataDesossa:h loteDesossa:t nomeQuarto:t sifFrigorifico:t "
    "razaosocialFrigorifico:t cnpjFrigorifico:c ufFrigorifico:t municipioFrigorifico:t nomePropriedade:t "
    "razaoSocialPropriedade:t cnpjPropriedade:c ufPropriedade:t nirfPropriedade:t municipioPropriedade:t "
    "latitudePropriedade:t longitudePropriedade:t CAR:t codPropriedade:t nfPropriedade:t GTA:t sifDesossa:t";

[[noreturn]] void naoNumero(const QString& texto, const QString& campo) {
    throw Exception(QStringLiteral("'%1' não é um valor inteiro válido para %2").arg(texto, campo));
}

qint64 inteiro64(const QString& texto, const QString& campo) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok) naoNumero(texto, campo);
    return v;
}

qint64 digitos64(const QString& texto, const QString& campo) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    bool ok = false;
    const qint64 v = d.toLongLong(&ok);
    if (!ok) naoNumero(texto, campo);
    return v;
}

// A weight as the service reads it: three places, "," between thousands
// (12345.678 as "12,345.678"), worked on the exact value so that no weight
// is too large to write.
QString peso(const db::Field& f) {
    const core::Decimal d = f.isNull() ? core::Decimal() : f.asDecimal();
    QString texto = d.toString(3);
    const bool negativo = texto.startsWith(u'-');
    if (negativo) texto.remove(0, 1);
    for (qsizetype i = texto.indexOf(u'.') - 3; i > 0; i -= 3) texto.insert(i, u',');
    return negativo ? u'-' + texto : texto;
}

QString utc(const db::Field& f, const char* formato) {
    if (f.isNull()) return {};
    return f.asDateTime().toString(QString::fromLatin1(formato)) + QStringLiteral(" UTC");
}

// Writes one element of a class from the current row of `q`.
void escreveObjeto(QXmlStreamWriter& w, const QString& classe, const char* campos, const db::Query& q) {
    w.writeStartElement(classe);
    for (const QString& descritor : QString::fromLatin1(campos).split(u' ')) {
        const QString nome = descritor.section(u':', 0, 0);
        const char tipo = descritor.section(u':', 1).at(0).toLatin1();
        if (tipo == 'n') {
            w.writeStartElement(nome);
            w.writeTextElement(QStringLiteral("inter"), utc(q.fieldByName(QStringLiteral("INTER")), "yyyy-MM-dd"));
            w.writeEndElement();
            continue;
        }
        const db::Field& f = q.fieldByName(nome);
        QString texto;
        switch (tipo) {
        case 'i': texto = QString::number(f.isNull() ? 0 : f.asInteger()); break;
        case 'e': texto = QString::number(inteiro64(f.asString(), nome)); break;
        case 'c': texto = QString::number(digitos64(f.asString(), nome)); break;
        case 'p': texto = peso(f); break;
        case 'h': texto = utc(f, "yyyy-MM-dd HH:mm:ss"); break;
        default: texto = f.asString(); break;
        }
        w.writeTextElement(nome, texto);
    }
    w.writeEndElement();
}

// --- Queries ----------------------------------------------------------------------

// The customer's head office (or the customer itself) has a customer that takes part.
const char* const kGrupoAtivo =
    "EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE G WHERE NVL(G.ATIVO_SAFE_TRACE, 0) = 1"
    "           AND NVL(G.CGC_MATRIZ, G.CGC) = NVL(C.CGC_MATRIZ, C.CGC))";

// The orders of the load that go, and whether the order's own customer
// takes part (only then is its document handed over). An order already
// handed over is not sent again.
QString sqlPedidos() {
    return QStringLiteral(
               "SELECT P.SEQUENCIAL_PEDIDO, E.SIF, NVL(C.ATIVO_SAFE_TRACE, 0) ATIVO_SAFE_TRACE"
               "  FROM ZELTA_VEN.PEDIDO P"
               "  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
               "  JOIN ZELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
               "  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
               " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(PA.INTEGRA_SAFE_TRACE, 0) = 1 AND %1"
               "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.SAFETRACE_PEDIDO SP"
               "                    WHERE SP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(SP.ENVIADO, 0) = 1)"
               " ORDER BY P.SEQUENCIAL_PEDIDO")
        .arg(QString::fromLatin1(kGrupoAtivo));
}

// The order's boxes: each production lot of its items, once per invoice of
// the order. Where the box's animals were slaughtered: in a slaughtering
// database the lot says it; in a deboning-only one the raw material does
// (the production order of the lot's table, or the received product).
QString sqlCaixas(bool abate) {
    const QString inter = abate ? QStringLiteral("LE.DATA_ABATE")
                                : QStringLiteral("CASE WHEN LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL"
                                                 " THEN NVL(LE.DATA_ABATE, OP.DATA_ABATE)"
                                                 " ELSE NVL(LE.DATA_ABATE, IRP.DATA_ABATE) END");
    const QString sif = abate ? QStringLiteral("LE.CODIGO_SIF")
                              : QStringLiteral("CASE WHEN LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL THEN OP.SIF ELSE IRP.SIF END");
    return QStringLiteral(
               "SELECT 2 CODIGOARQUIVO, SUBSTR(TO_CHAR(P.SEQUENCIAL_PEDIDO), 1, 10) NUMEROPEDIDO,"
               "       SUBSTR(NVL((SELECT MAX(EA.CODIGO_EAN) FROM ZELTA_VEN.PRODUTO_EAN EA"
               "                    WHERE EA.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND EA.CODIGO_PRODUTO = PR.CODIGO_PRODUTO"
               "                      AND EA.PADRAO = '13'), PR.CODIGO_BARRA), 1, 13) CODIGOPRODUTO,"
               "       SUBSTR(PR.DESCRICAO, 1, 25) NOMEPRODUTO, L.PESO PESOLIQUIDOPRODUTO,"
               "       SUBSTR(NVL(LE.NUMERO_CAIXA, L.NUMERO_CAIXA), 1, 15) IDCAIXA, LE.DATA_PRODUCAO DATADESOSSA,"
               "       %1 INTER, %2 SIFFRIGORIFICO, NS.NOTA_SAIDA NUMERONOTA, LE.ID_PALLET_EXPEDICAO PALETE,"
               "       C.CGC CNPJDESTINO, IT.ID_TABELA_PCP"
               "  FROM ZELTA_VEN.PEDIDO P"
               "  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
               "  JOIN ZELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
               "  JOIN ZELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
               "  JOIN ZELTA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE"
               "  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
               "  JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
               "  LEFT JOIN ZELTA_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP"
               "  LEFT JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO ="
               "       (SELECT MIN(O2.ID_ORDEM_PRODUCAO) FROM ZELTA_PCP.ORDEM_PRODUCAO O2 WHERE O2.ID_TABELA_PCP = IT.ID_TABELA_PCP)"
               "  LEFT JOIN ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO"
               " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND %3"
               " ORDER BY NS.NOTA_SAIDA, LE.ID_LOTE_ENTRADA")
        .arg(inter, sif, QString::fromLatin1(kGrupoAtivo));
}

// An entry row: the production table (T) the order's boxes came from, the
// deboning weighing (PD) and weighed lot (LQ) of the quarters (Q), and the
// slaughter chain from the record (RA) to the farm (PR) and the slaughtering
// company (EMP). {L} is the link the chain is read through ("" locally).
const char* const kColunasEntrada =
    "SELECT 1 CODIGOARQUIVO, T.ID_TABELA_PCP NUMEROPEDIDO, LA.DATA DATAABATE, LA.SEQUENCIA LOTEABATE,"
    "       RA.SEQUENCIA_ABATE SEQUENCIALABATELOTE, RA.SEXO, Q.BANDA IDBANDA, RA.NUMERO_DENTES QTDEDENTES,"
    "       QC.DESCRICAO ACABAMENTO, CASE WHEN Q.BANDA = 1 THEN CP.PESO1 ELSE CP.PESO2 END PESOCARCACAQUENTE,"
    "       PD.DATA_MOVIMENTO DATADESOSSA, PD.ID_PESAGEM_DESOSSA LOTEDESOSSA, F.DESCRICAO NOMEQUARTO,"
    "       EMP.SIF SIFFRIGORIFICO, EMP.RAZAO_SOCIAL RAZAOSOCIALFRIGORIFICO, EMP.CGC CNPJFRIGORIFICO,"
    "       EMP.UF UFFRIGORIFICO, EMP.CIDADE MUNICIPIOFRIGORIFICO, PR.DESCRICAO NOMEPROPRIEDADE,"
    "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NOT NULL THEN PR.DESCRICAO ELSE EN.NOME END RAZAOSOCIALPROPRIEDADE,"
    "       NVL(PR.CNPJ_PROPRIEDADE, EN.CPF_CNPJ) CNPJPROPRIEDADE, CI.UF UFPROPRIEDADE, PR.NIRF NIRFPROPRIEDADE,"
    "       CI.DESCRICAO MUNICIPIOPROPRIEDADE, CI.LATITUDE LATITUDEPROPRIEDADE, CI.LONGITUDE LONGITUDEPROPRIEDADE,"
    "       PR.NUMERO_CAR CAR, PR.ID_PROPRIEDADE_RURAL CODPROPRIEDADE,"
    "       (SELECT MAX(NFP.NUMERO_NOTA_FISCAL_PRODUTOR) FROM ZELTA_PEC.RECEPCAO_GADO{L} RG,"
    "               ZELTA_PEC.NOTA_FISCAL_PRODUTOR{L} NFP WHERE RG.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO"
    "           AND NFP.ID_NOTA_FISCAL_PRODUTOR = RG.ID_NOTA_FISCAL_PRODUTOR) NFPROPRIEDADE,"
    "       (SELECT MAX(G.NUMERO_GTA) FROM ZELTA_PEC.RECEPCAO_GADO{L} RG, ZELTA_PEC.GTA{L} G"
    "         WHERE RG.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO AND G.ID_RECEPCAO_GADO = RG.ID_RECEPCAO_GADO) GTA,"
    "       LQ.CODIGO_SIF SIFDESOSSA,"
    "       (SELECT MAX(GE.DESCRICAO) FROM ZELTA_PEC.RECEPCAO_GADO{L} RG, ZELTA_PEC.GRUPO_ESPECIE{L} GE"
    "         WHERE RG.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO AND GE.ID_GRUPO_ESPECIE = RG.ID_GRUPO_ESPECIE) TIPOPROTEINA";

// From the quarters of the weighed lot LQ to the farm; `entidade` is the
// farm's entity (the farm's own or the purchase's owner) and `localizacao`
// the join of the farm's postal code and city (optional or required).
QString cadeiaAbate(const QString& entidade, const QString& localizacao) {
    return QStringLiteral(
               "  JOIN ZELTA_PCP.QUARTEIO{L} Q ON Q.ID_LOTE_ENTRADA = LQ.ID_LOTE_ENTRADA"
               "  JOIN ZELTA_PEC.REGISTRO_ABATE{L} RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"
               "  LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM{L} CP ON CP.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE"
               "  LEFT JOIN ZELTA_PEC.QUALIDADE_CARCACA{L} QC ON QC.ID_QUALIDADE_CARCACA = RA.ID_QUALIDADE_CARCACA"
               "  JOIN ZELTA_PEC.LOTE_ABATE{L} LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE"
               "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO{L} OCG ON OCG.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO"
               "  JOIN ZELTA_PEC.PROPRIEDADE_RURAL{L} PR ON PR.ID_PROPRIEDADE_RURAL = OCG.ID_PROPRIEDADE_RURAL"
               "  JOIN ZELTA_VEN.ENTIDADE{L} EN ON EN.ID_ENTIDADE = %1"
               "  %2 ZELTA_FIN.CEP{L} CE ON CE.CEP = PR.CEP"
               "  %2 ZELTA_FIN.CIDADE{L} CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE"
               "  JOIN ZELTA_FIS.EMPRESA{L} EMP ON EMP.CODIGO_EMPRESA = RA.CODIGO_EMPRESA")
        .arg(entidade, localizacao);
}

// The three parts of the entries of production tables {T}: this database's
// slaughter records; those of the plant a received box came from, through
// its link; and for tables deboned from an earlier deboning, that deboning's.
QString sqlEntradas(const QString& tabelas, const QString& link) {
    const QString local =
        QString::fromLatin1(kColunasEntrada) +
        QStringLiteral("  FROM ZELTA_PCP.TABELA_PCP T"
                       "  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"
                       "  JOIN ZELTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"
                       "  JOIN ZELTA_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA") +
        cadeiaAbate(QStringLiteral("PR.ID_ENTIDADE"), QStringLiteral("LEFT JOIN")) +
        QStringLiteral("  LEFT JOIN ZELTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA"
                       " WHERE T.ID_TABELA_PCP IN ({T})");
    const QString semAbate = QStringLiteral(
        " AND NOT EXISTS (SELECT 1 FROM ZELTA_PCP.QUARTEIO Q0 JOIN ZELTA_PEC.REGISTRO_ABATE R0"
        " ON R0.ID_REGISTRO_ABATE = Q0.ID_REGISTRO_ABATE WHERE Q0.ID_LOTE_ENTRADA = L0.ID_LOTE_ENTRADA)");
    const QString segunda =
        QString::fromLatin1(kColunasEntrada) +
        QStringLiteral("  FROM ZELTA_PCP.TABELA_PCP T0"
                       "  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP0 ON OP0.ID_TABELA_PCP = T0.ID_TABELA_PCP"
                       "  JOIN ZELTA_PEC.PESAGEM_DESOSSA PD0 ON PD0.ID_ORDEM_PRODUCAO = OP0.ID_ORDEM_PRODUCAO"
                       "  JOIN ZELTA_PCP.LOTE_ENTRADA L0 ON L0.ID_LOTE_ENTRADA = PD0.ID_LOTE_ENTRADA"
                       "  JOIN ZELTA_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = L0.ID_ITEM_TABELA_PCP"
                       "  JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = IT.ID_TABELA_PCP"
                       "  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"
                       "  JOIN ZELTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"
                       "  JOIN ZELTA_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA") +
        cadeiaAbate(QStringLiteral("OCG.ID_ENTIDADE_PROPRIETARIO"), QStringLiteral("JOIN")) +
        QStringLiteral("  LEFT JOIN ZELTA_PCP.FAMILIA F ON F.ID_FAMILIA = T0.ID_FAMILIA"
                       " WHERE T0.ID_TABELA_PCP IN ({T})") + semAbate;
    QString sql = local + QStringLiteral(" UNION ") + segunda;
    sql.replace(QStringLiteral("{L}"), QString());
    if (!link.isEmpty()) {
        // The received box's animals are found by its box number at its plant.
        QString remota =
            QString::fromLatin1(kColunasEntrada) +
            QStringLiteral("  FROM ZELTA_PCP.TABELA_PCP T"
                           "  JOIN ZELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP"
                           "  JOIN ZELTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"
                           "  JOIN ZELTA_PCP.LOTE_ENTRADA L0 ON L0.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA"
                           "  JOIN ZELTA_PCP.LOTE_ENTRADA{L} LQ ON LQ.NUMERO_CAIXA = L0.NUMERO_CAIXA") +
            cadeiaAbate(QStringLiteral("PR.ID_ENTIDADE"), QStringLiteral("LEFT JOIN")) +
            QStringLiteral("  LEFT JOIN ZELTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA"
                           " WHERE T.ID_TABELA_PCP IN ({T}) AND L0.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL");
        remota.replace(QStringLiteral("{L}"), u'@' + link);
        sql += QStringLiteral(" UNION ") + remota;
    }
    sql.replace(QStringLiteral("{T}"), tabelas);
    return sql + QStringLiteral(" ORDER BY 2, 4, 5, 7");
}

// The link of the plant the order's received boxes came from: the first
// that is set, among the plants of the received products its tables weighed.
// Only a plain link name is taken, as it becomes part of the statement.
QString linkOrigem(const QString& tabelas) {
    db::Query q(kDb, QStringLiteral("Q_LinkSafeTrace"));
    q.open(QStringLiteral("SELECT U.DBLINK FROM ZELTA.UNIDADE U"
                          " WHERE U.DBLINK IS NOT NULL AND U.CODIGO_EMPRESA IN"
                          "  (SELECT CIR.CODIGO_EMPRESA_ORIGEM FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR,"
                          "          ZELTA_PCP.LOTE_ENTRADA L0, ZELTA_PEC.PESAGEM_DESOSSA PD, ZELTA_PCP.ORDEM_PRODUCAO OP"
                          "    WHERE CIR.ID_ITEM_RECEPCAO_PRODUTO = L0.ID_ITEM_RECEPCAO_PRODUTO"
                          "      AND L0.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA AND PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"
                          "      AND OP.ID_TABELA_PCP IN (%1))"
                          " ORDER BY U.CODIGO_EMPRESA")
               .arg(tabelas));
    static const QRegularExpression kNome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    for (q.first(); !q.eof(); q.next()) {
        const QString link = q.fieldByName("DBLINK").asString().trimmed();
        if (link.isEmpty()) continue;
        if (!kNome.match(link).hasMatch())
            throw Exception(QStringLiteral("Link de banco de dados inválido na unidade: %1").arg(link));
        return link.toUpper();
    }
    return {};
}

// This database slaughters when it holds slaughter records.
bool bancoAbate() {
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE ROWNUM = 1")).toInt() > 0;
}

// The "pedido" element of one order: its boxes and, when it has boxes, the
// entries of the production tables they came from.
QString GerarDadosSafeTrace(double pedido, const QString& sif, const Parametros& par) {
    db::Query caixas(kDb, QStringLiteral("Q_CaixasSafeTrace"));
    caixas.open(sqlCaixas(bancoAbate()), {{QStringLiteral("PEDIDO"), pedido}});
    QStringList tabelas;
    for (caixas.first(); !caixas.eof(); caixas.next())
        if (!caixas.fieldByName("ID_TABELA_PCP").isNull())
            tabelas << QString::number(caixas.fieldByName("ID_TABELA_PCP").asInteger());
    tabelas.removeDuplicates();

    // The entries' query is read once the order's protein is known: the
    // species of its last entry.
    db::Query e(kDb, QStringLiteral("Q_EntradasSafeTrace"));
    QString tipoProteina;
    if (!tabelas.isEmpty()) {
        const QString lista = tabelas.join(u',');
        e.open(sqlEntradas(lista, linkOrigem(lista)));
        if (!e.isEmpty()) {
            e.last();
            tipoProteina = e.fieldByName("TIPOPROTEINA").asString();
        }
    }

    QString texto;
    QXmlStreamWriter w(&texto);
    w.writeStartElement(QStringLiteral("pedido"));
    w.writeTextElement(QStringLiteral("tipoProteina"), tipoProteina);
    w.writeTextElement(QStringLiteral("numeroPedido"), QString::number(qint64(pedido)));
    w.writeTextElement(QStringLiteral("emailRetorno"), par.destinatario);
    w.writeTextElement(QStringLiteral("sifFrigorifico"), sif);
    w.writeTextElement(QStringLiteral("siglaWebService"), QStringLiteral("SAFETRACE"));
    w.writeStartElement(QStringLiteral("entradas"));
    if (e.active())
        for (e.first(); !e.eof(); e.next()) escreveObjeto(w, QStringLiteral("entrada"), kCamposEntrada, e);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("caixas"));
    for (caixas.first(); !caixas.eof(); caixas.next()) escreveObjeto(w, QStringLiteral("caixa"), kCamposCaixa, caixas);
    w.writeEndElement();
    w.writeEndElement();
    return texto;
}

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\"?>");

// The rows the statement changed.
qint64 executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    db::Query q(kDb, QStringLiteral("Q_SituacaoSafeTrace"));
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
    return q.rowsAffected();
}

// Keeps the documents: the load's (its orders under "pedidos") and the
// order's own, each updated or created, in one transaction.
void GravarXmlSafeTrace(double romaneio, double pedido, const QString& elementoPedido) {
    db::Query q(kDb, QStringLiteral("Q_GravaSafeTrace"));
    db::Transaction t(q.database());
    const QString documentoCarga = kDeclaracao + QStringLiteral("<pedidos>") + elementoPedido + QStringLiteral("</pedidos>");
    try {
        q.sql().setText(QStringLiteral(
            "MERGE INTO ZELTA_VEN.SAFETRACE S USING (SELECT :R SEQUENCIAL_ROMANEIO FROM DUAL) X"
            " ON (S.SEQUENCIAL_ROMANEIO = X.SEQUENCIAL_ROMANEIO)"
            " WHEN MATCHED THEN UPDATE SET S.XML_REMESSA = :XML, S.DATA_GERACAO = SYSDATE, S.USUARIO_GERACAO = USER"
            " WHEN NOT MATCHED THEN INSERT (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO,"
            " SITUACAO, ENVIADO_MANUAL) VALUES (ZELTA_VEN.SQ_SAFETRACE.NEXTVAL, :R, :XML, SYSDATE, USER, 'E', 0)"));
        q.paramByName(QStringLiteral("XML")).setValue(documentoCarga);
        q.paramByName(QStringLiteral("R")).setValue(romaneio);
        q.execSql();
        q.sql().setText(QStringLiteral(
            "MERGE INTO ZELTA_VEN.SAFETRACE_PEDIDO SP USING (SELECT :P SEQUENCIAL_PEDIDO FROM DUAL) X"
            " ON (SP.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO)"
            " WHEN MATCHED THEN UPDATE SET SP.XML_REMESSA = :XML, SP.DATA_GERACAO = SYSDATE, SP.USUARIO_GERACAO = USER"
            " WHEN NOT MATCHED THEN INSERT (ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO, XML_REMESSA, DATA_GERACAO,"
            " USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL, ENVIADO)"
            " VALUES (ZELTA_VEN.SQ_SAFETRACE_PEDIDO.NEXTVAL, :P, :XML, SYSDATE, USER, 'E', 0, 0)"));
        q.paramByName(QStringLiteral("XML")).setValue(kDeclaracao + elementoPedido);
        q.paramByName(QStringLiteral("P")).setValue(pedido);
        q.execSql();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro na gravação do XML de Integração Safe Trace ") + ui::exceptionMessage(e));
    }
    t.commit();
}

// Hands one order's document over; its reply text.
QString TransmitirXmlSafeTrace(const Parametros& par, const QString& documento) {
    try {
        return transmissor()(par.url, documento, par.usuario, par.senha);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Falha na comunicação com o WebService Safe Trace ") + ui::exceptionMessage(e));
    }
}

// The notice of a failed send for the company's recipient, from the
// company's auto-text when it has one. A notice that cannot be written is
// shown and does not stop the failure's handling.
void GerarNotificacaoSafeTrace(const Parametros& par, const QString& resposta, double empresa, double romaneio) {
    try {
        db::Query t(kDb, QStringLiteral("Q_AutoTextoSafeTrace"));
        t.open(QStringLiteral("SELECT A.ASSUNTO, A.MENSAGEM, P.REMETENTE_DEFAULT, P.ID_PROCESSO_NOTIFICACAO"
                              "  FROM ZELTA.AUTO_TEXTO A"
                              "  LEFT JOIN ZELTA.PROCESSO_NOTIFICACAO P ON P.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"
                              " WHERE A.ID_AUTO_TEXTO = :ID"),
               {{QStringLiteral("ID"), par.autoTexto}});
        QString mensagem = t.fieldByName("MENSAGEM").asString();
        if (mensagem.isEmpty())
            mensagem = QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        mensagem += resposta;
        static const QRegularExpression kRomaneio(QStringLiteral("<SEQUENCIAL_ROMANEIO>"),
                                                  QRegularExpression::CaseInsensitiveOption);
        mensagem.replace(kRomaneio, QString::number(qint64(romaneio)));
        QString assunto = t.fieldByName("ASSUNTO").asString();
        if (assunto.isEmpty()) assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");
        const QVariant chave = db::Query::scalar(
            QStringLiteral("SELECT NVL(MAX(ID_SAFETRACE), 0) FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :R"),
            {{QStringLiteral("R"), romaneio}});

        db::Query n(kDb, QStringLiteral("Q_NotificacaoSafeTrace"));
        db::Transaction tr(n.database());
        n.sql().setText(QStringLiteral(
            "INSERT INTO ZELTA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO,"
            " REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
            " VALUES (:ID, :PROCESSO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0,"
            " 'ZELTA_VEN.SAFETRACE', :CHAVE, :EMPRESA)"));
        n.paramByName(QStringLiteral("ID")).setValue(ProximoValorSequence(QStringLiteral("ZELTA.SQ_NOTIFICACAO")));
        n.paramByName(QStringLiteral("PROCESSO")).setValue(t.isEmpty() ? QVariant(0) : QVariant(t.fieldByName("ID_PROCESSO_NOTIFICACAO").asInteger()));
        n.paramByName(QStringLiteral("REMETENTE")).setValue(t.fieldByName("REMETENTE_DEFAULT").asString());
        n.paramByName(QStringLiteral("DESTINATARIO")).setValue(par.destinatario);
        n.paramByName(QStringLiteral("ASSUNTO")).setValue(assunto);
        n.paramByName(QStringLiteral("MENSAGEM")).setValue(mensagem);
        n.paramByName(QStringLiteral("CHAVE")).setValue(chave);
        n.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
        n.execSql();
        tr.commit();
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + TraduzMensagemErro(ui::exceptionMessage(e)), ui::mtError,
                                ui::mbOK);
    }
}

} // namespace

TransmissorSafeTrace defineTransmissorSafeTrace(TransmissorSafeTrace novo) {
    TransmissorSafeTrace anterior = std::move(transmissor());
    transmissor() = novo ? std::move(novo) : TransmissorSafeTrace(transmiteSoap);
    return anterior;
}

void EnviarRomaneioSafeTrace(QString& xml, bool gravar, double romaneio, double empresa) {
    db::Query q(kDb, QStringLiteral("Q_ParametrosSafeTrace"));
    q.open(QStringLiteral("SELECT NVL(INTEGRA_SAFE_TRACE, 0) INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE,"
                          "       SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE"
                          "  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
    if (q.isEmpty() || q.fieldByName("INTEGRA_SAFE_TRACE").asInteger() != 1) return;
    const Parametros par{q.fieldByName("URL_SAFE_TRACE").asString().trimmed(),
                         q.fieldByName("USUARIO_SAFE_TRACE").asString().trimmed(),
                         q.fieldByName("SENHA_SAFE_TRACE").asString().trimmed(),
                         q.fieldByName("DESTINATARIO_SAFE_TRACE").asString().trimmed(),
                         q.fieldByName("ID_AUTO_TEXTO_SAFE_TRACE").value()};
    if (par.url.isEmpty()) throw Exception(QStringLiteral("URL do webservice não está parametrizado!"));
    if (par.usuario.isEmpty()) throw Exception(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (par.senha.isEmpty()) throw Exception(QStringLiteral("A Senha do webservice não está parametrizado!"));
    if (par.destinatario.isEmpty())
        throw Exception(QStringLiteral("O email do destinatário de Notificação em caso de falha de envio/estrutura não "
                                       "está parametrizado!"));
    QString resposta;
    // How often the load was handed over, as this run began (none without its row).
    const QVariant enviosLidos = db::Query::scalar(
        QStringLiteral("SELECT NVL(MAX(NVL(ENVIOS, 0)), 0) FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :R"),
        {{QStringLiteral("R"), romaneio}}, 0, kDb);
    try {
        db::Query pedidos(kDb, QStringLiteral("Q_PedidosSafeTrace"));
        pedidos.open(sqlPedidos(), {{QStringLiteral("ROMANEIO"), romaneio}});
        if (pedidos.isEmpty()) return;
        for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
            const double pedido = pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
            QString elemento;
            try {
                elemento = GerarDadosSafeTrace(pedido, pedidos.fieldByName("SIF").asString(), par);
            } catch (const std::exception& e) {
                throw Exception(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ") +
                                ui::exceptionMessage(e));
            }
            xml = kDeclaracao + elemento;
            if (gravar) GravarXmlSafeTrace(romaneio, pedido, elemento);
            // An order of a group customer that does not take part itself is kept, not handed over.
            if (pedidos.fieldByName("ATIVO_SAFE_TRACE").asInteger() != 1) continue;
            resposta = TransmitirXmlSafeTrace(par, xml);
            if (resposta.toUpper().contains(QStringLiteral("FALHA")))
                throw Exception(resposta + QStringLiteral(" Pedido: ") + QString::number(qint64(pedido)));
            if (gravar)
                executa(QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE_PEDIDO SET ENVIADO = 1 WHERE SEQUENCIAL_PEDIDO = :P"),
                        {{QStringLiteral("P"), pedido}});
        }
        executa(QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE SET SITUACAO = 'E', DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER,"
                               " ENVIOS = NVL(ENVIOS, 0) + 1 WHERE SEQUENCIAL_ROMANEIO = :R"),
                {{QStringLiteral("R"), romaneio}});
    } catch (const std::exception& e) {
        QString texto = ui::exceptionMessage(e);
        // Pending only while no other session handed the load over since this
        // run began (its count of sends unchanged): that send stands.
        const qint64 pendente =
            executa(QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE SET SITUACAO = 'P' WHERE SEQUENCIAL_ROMANEIO = :R "
                                   "AND NVL(ENVIOS, 0) = :ENVIOS_LIDOS"),
                    {{QStringLiteral("R"), romaneio}, {QStringLiteral("ENVIOS_LIDOS"), enviosLidos}});
        if (pendente == 0 && db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.SAFETRACE "
                                                              "WHERE SEQUENCIAL_ROMANEIO = :R AND NVL(ENVIOS, 0) <> :ENVIOS_LIDOS"),
                                               {{QStringLiteral("R"), romaneio}, {QStringLiteral("ENVIOS_LIDOS"), enviosLidos}},
                                               0, kDb)
                                    .toLongLong() > 0)
            texto += QStringLiteral(" A carga foi enviada por outra sessão enquanto isso e continua como enviada.");
        GerarNotificacaoSafeTrace(par, resposta, empresa, romaneio);
        throw Exception(QStringLiteral("Falha no envio do XML. Erro: ") + texto);
    }
}

} // namespace zelta::monitoramento
