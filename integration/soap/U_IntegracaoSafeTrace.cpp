#include "integration/soap/U_IntegracaoSafeTrace.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/SoapClient.h"
#include "platform/ui/Application.h"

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

struct Parametros {
    QString url, usuario, senha, destinatario;
};

// The order's boxes: each lot of its items, once per invoice of the order.
const char* const kSqlCaixas =
    "SELECT L.NUMERO_CAIXA, L.PESO, PR.DESCRICAO, NS.NOTA_SAIDA, C.CGC,"
    "       (SELECT MAX(E.CODIGO_EAN) FROM ZELTA_VEN.PRODUTO_EAN E"
    "         WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND E.CODIGO_PRODUTO = PR.CODIGO_PRODUTO"
    "           AND E.PADRAO = '13') EAN"
    "  FROM ZELTA_VEN.PEDIDO P"
    "  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    "  JOIN ZELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "  JOIN ZELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
    "  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"
    " ORDER BY NS.NOTA_SAIDA, L.ID_ITEM_PEDIDO_LOTE";

// The orders of the load that go: the customer's head office (or the
// customer itself) has a taking part customer, and the order was not sent.
const char* const kSqlPedidos =
    "SELECT P.SEQUENCIAL_PEDIDO, E.SIF"
    "  FROM ZELTA_VEN.PEDIDO P"
    "  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    "  JOIN ZELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    "  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(PA.INTEGRA_SAFE_TRACE, 0) = 1"
    "   AND EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE G WHERE NVL(G.ATIVO_SAFE_TRACE, 0) = 1"
    "                  AND NVL(G.CGC_MATRIZ, G.CGC) = NVL(C.CGC_MATRIZ, C.CGC))"
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.SAFETRACE_PEDIDO SP"
    "                    WHERE SP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND SP.SITUACAO = 'E'"
    "                      AND NVL(SP.ENVIADO, 0) = 1)"
    " ORDER BY P.SEQUENCIAL_PEDIDO";

// The digits of a code or document, at most `maximo` of them, as the service's
// 64-bit number; a text without digits fails the order's document.
qint64 inteiro64(const QString& texto, const char* campo, int maximo) {
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit()) digitos += c;
    bool ok = false;
    const qint64 v = digitos.left(maximo).toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um número válido para %2").arg(texto, QString::fromLatin1(campo)));
    return v;
}

// A weight as the service reads it: three places, "," between thousands
// (12345.678 as "12,345.678"), worked on the exact value.
QString peso(const db::Field& f) {
    const core::Decimal d = f.isNull() ? core::Decimal() : f.asDecimal();
    QString texto = d.toString(3);
    const bool negativo = texto.startsWith(u'-');
    if (negativo) texto.remove(0, 1);
    for (qsizetype i = texto.indexOf(u'.') - 3; i > 0; i -= 3) texto.insert(i, u',');
    return negativo ? u'-' + texto : texto;
}

// The document of one order, as the service reads it: the XML declaration
// and the "pedido" element.
QString GerarXmlPedido(double pedido, const QString& sif, const Parametros& par) {
    QString texto;
    QXmlStreamWriter w(&texto);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("pedido"));
    w.writeTextElement(QStringLiteral("tipoProteina"), QString());
    w.writeTextElement(QStringLiteral("numeroPedido"), QString::number(qint64(pedido)));
    w.writeTextElement(QStringLiteral("emailRetorno"), par.destinatario);
    w.writeTextElement(QStringLiteral("sifFrigorifico"), sif);
    w.writeTextElement(QStringLiteral("siglaWebService"), QStringLiteral("SAFETRACE"));
    w.writeEmptyElement(QStringLiteral("entradas"));
    w.writeStartElement(QStringLiteral("caixas"));
    db::Query q(kDb, QStringLiteral("Q_CaixasSafeTrace"));
    q.open(QString::fromLatin1(kSqlCaixas), {{QStringLiteral("PEDIDO"), pedido}});
    for (q.first(); !q.eof(); q.next()) {
        w.writeStartElement(QStringLiteral("caixa"));
        w.writeTextElement(QStringLiteral("codigoArquivo"), QStringLiteral("2"));
        w.writeTextElement(QStringLiteral("numeroPedido"), QString::number(qint64(pedido)).left(10));
        w.writeTextElement(QStringLiteral("codigoProduto"),
                           QString::number(inteiro64(q.fieldByName("EAN").asString(), "codigoProduto", 13)));
        w.writeTextElement(QStringLiteral("nomeProduto"), q.fieldByName("DESCRICAO").asString().left(25));
        w.writeTextElement(QStringLiteral("pesoLiquidoProduto"), peso(q.fieldByName("PESO")));
        w.writeTextElement(QStringLiteral("idCaixa"), q.fieldByName("NUMERO_CAIXA").asString().left(15));
        w.writeTextElement(QStringLiteral("sifFrigorifico"), sif);
        w.writeTextElement(QStringLiteral("numeroNota"), q.fieldByName("NOTA_SAIDA").asString());
        w.writeTextElement(QStringLiteral("cnpjDestino"),
                           QString::number(inteiro64(q.fieldByName("CGC").asString(), "cnpjDestino", 14)));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return texto;
}

// Keeps the order's document on the order and on the load, in one transaction.
void GravarXmlSafeTrace(double romaneio, double pedido, const QString& documento) {
    db::Query q(kDb, QStringLiteral("Q_GravaSafeTrace"));
    db::Transaction t(q.database());
    const bool existe = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :R"),
                                          {{QStringLiteral("R"), romaneio}}).toInt() > 0;
    q.sql().setText(existe ? QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE SET XML_REMESSA = :XML, DATA_GERACAO = SYSDATE,"
                                            " USUARIO_GERACAO = USER WHERE SEQUENCIAL_ROMANEIO = :R")
                           : QStringLiteral("INSERT INTO ZELTA_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, XML_REMESSA,"
                                            " DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)"
                                            " VALUES (ZELTA_VEN.SQ_SAFETRACE.NEXTVAL, :R, :XML, SYSDATE, USER, 'E', 0)"));
    q.paramByName(QStringLiteral("XML")).setValue(documento);
    q.paramByName(QStringLiteral("R")).setValue(romaneio);
    q.execSql();
    q.sql().setText(QStringLiteral(
        "MERGE INTO ZELTA_VEN.SAFETRACE_PEDIDO SP USING (SELECT :P SEQUENCIAL_PEDIDO FROM DUAL) X"
        " ON (SP.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO)"
        " WHEN MATCHED THEN UPDATE SET SP.XML_REMESSA = :XML, SP.DATA_GERACAO = SYSDATE, SP.USUARIO_GERACAO = USER"
        " WHEN NOT MATCHED THEN INSERT (ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO, XML_REMESSA, DATA_GERACAO,"
        " USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL, ENVIADO)"
        " VALUES (ZELTA_VEN.SQ_SAFETRACE_PEDIDO.NEXTVAL, :P, :XML, SYSDATE, USER, 'E', 0, 0)"));
    q.paramByName(QStringLiteral("XML")).setValue(documento);
    q.paramByName(QStringLiteral("P")).setValue(pedido);
    q.execSql();
    t.commit();
}

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    db::Query q(kDb, QStringLiteral("Q_SituacaoSafeTrace"));
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// Hands one order's document to the service; its reply text.
QString TransmitirXmlSafeTrace(const Parametros& par, const QString& documento) {
    net::soap::SoapClient c(kInterfaceSafeTrace);
    c.setUrl(par.url);
    try {
        return c.call(QStringLiteral("xml"), {documento, par.usuario, par.senha}).toString();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Falha na comunicação com o WebService Safe Trace ") + ui::exceptionMessage(e));
    }
}

} // namespace

void EnviarRomaneioSafeTrace(QString& xml, bool gravar, double romaneio, double empresa) {
    db::Query q(kDb, QStringLiteral("Q_ParametrosSafeTrace"));
    q.open(QStringLiteral("SELECT NVL(INTEGRA_SAFE_TRACE, 0) INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE,"
                          "       SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE"
                          "  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
    if (q.isEmpty() || q.fieldByName("INTEGRA_SAFE_TRACE").asInteger() != 1) return;
    const Parametros par{q.fieldByName("URL_SAFE_TRACE").asString().trimmed(),
                         q.fieldByName("USUARIO_SAFE_TRACE").asString().trimmed(),
                         q.fieldByName("SENHA_SAFE_TRACE").asString().trimmed(),
                         q.fieldByName("DESTINATARIO_SAFE_TRACE").asString().trimmed()};
    if (par.url.isEmpty()) throw Exception(QStringLiteral("URL do webservice não está parametrizado!"));
    if (par.usuario.isEmpty()) throw Exception(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (par.senha.isEmpty()) throw Exception(QStringLiteral("A Senha do webservice não está parametrizado!"));
    if (par.destinatario.isEmpty())
        throw Exception(QStringLiteral("O email do destinatário de Notificação em caso de falha de envio/estrutura não "
                                       "está parametrizado!"));
    try {
        db::Query pedidos(kDb, QStringLiteral("Q_PedidosSafeTrace"));
        pedidos.open(QString::fromLatin1(kSqlPedidos), {{QStringLiteral("ROMANEIO"), romaneio}});
        if (pedidos.isEmpty()) return;
        for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
            const double pedido = pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
            QString documento;
            try {
                documento = GerarXmlPedido(pedido, pedidos.fieldByName("SIF").asString(), par);
            } catch (const std::exception& e) {
                throw Exception(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ") +
                                ui::exceptionMessage(e));
            }
            xml = documento;
            if (gravar) GravarXmlSafeTrace(romaneio, pedido, documento);
            const QString resposta = TransmitirXmlSafeTrace(par, documento);
            if (resposta.toUpper().contains(QStringLiteral("FALHA")))
                throw Exception(resposta + QStringLiteral(" Pedido: ") + QString::number(qint64(pedido)));
            if (gravar)
                executa(QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE_PEDIDO SET ENVIADO = 1 WHERE SEQUENCIAL_PEDIDO = :P"),
                        {{QStringLiteral("P"), pedido}});
        }
        executa(QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE SET SITUACAO = 'E', DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER"
                               " WHERE SEQUENCIAL_ROMANEIO = :R"),
                {{QStringLiteral("R"), romaneio}});
    } catch (const std::exception& e) {
        executa(QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE SET SITUACAO = 'P' WHERE SEQUENCIAL_ROMANEIO = :R"),
                {{QStringLiteral("R"), romaneio}});
        throw Exception(QStringLiteral("Falha no envio do XML. Erro: ") + ui::exceptionMessage(e));
    }
}

} // namespace zelta::monitoramento
