// The demo's authorised documents as the authority keeps them, made by the
// road a send takes: the TX2 writer reads the document's rows, the component
// converts and signs, and the protocol the row holds closes the processed
// document with the digest of that signed copy.
#include "host/zelta-host-demo-cert.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2CTe.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <utility>

namespace zelta::host {

namespace {

QString capturado(const QString& texto, const QString& padrao) {
    return QRegularExpression(padrao).match(texto).captured(1);
}

// The signed element `raiz` of what the component wrote, under its own namespace.
QString elementoAssinado(const QString& escrito, const QString& raiz, const QString& ns, const QString& documento) {
    const qsizetype ini = escrito.indexOf(u'<' + raiz);
    const qsizetype fim = escrito.lastIndexOf(QStringLiteral("</%1>").arg(raiz));
    if (ini < 0 || fim < ini) throw Exception(QStringLiteral("O documento %1 não foi escrito.").arg(documento));
    QString e = escrito.mid(ini, fim + raiz.size() + 3 - ini);
    e.replace(QRegularExpression(QStringLiteral("^<%1[^>]*>").arg(raiz)), QStringLiteral("<%1 xmlns=\"%2\">").arg(raiz, ns));
    return e;
}

// How one family of documents is kept with its protocol.
struct Familia {
    QString raiz, proc, protocolo, chaveTag, ns, autorizado;
    QString versao = QStringLiteral("4.00");
};
const Familia kNFe{QStringLiteral("NFe"), QStringLiteral("nfeProc"), QStringLiteral("protNFe"), QStringLiteral("chNFe"),
                   QStringLiteral("http://www.portalfiscal.inf.br/nfe"), QStringLiteral("Autorizado o uso da NF-e")};
const Familia kCTe{QStringLiteral("CTe"), QStringLiteral("cteProc"), QStringLiteral("protCTe"), QStringLiteral("chCTe"),
                   QStringLiteral("http://www.portalfiscal.inf.br/cte"), QStringLiteral("Autorizado o uso do CT-e")};
const Familia kMDFe{QStringLiteral("MDFe"),        QStringLiteral("mdfeProc"),
                    QStringLiteral("protMDFe"),    QStringLiteral("chMDFe"),
                    QStringLiteral("http://www.portalfiscal.inf.br/mdfe"), QStringLiteral("Autorizado o uso do MDF-e"),
                    QStringLiteral("3.00")};

// The signed document under the protocol of its row: received when the row
// says it was authorised, in the zone it was issued in, and naming the
// signed copy's digest.
QString processado(const Familia& f, const QString& assinado, const QString& protocolo, const QDateTime& autorizacao) {
    const QString chave = capturado(assinado, QStringLiteral("Id=\"%1([0-9]{44})\"").arg(f.raiz));
    const QString zona = capturado(assinado, QStringLiteral("<dhEmi>[^<]*([+-][0-9]{2}:[0-9]{2})</dhEmi>"));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 xmlns=\"%2\" versao=\"%3\">").arg(f.proc, f.ns, f.versao) +
           assinado +
           QStringLiteral("<%1 versao=\"%10\"><infProt><tpAmb>%2</tpAmb><verAplic>ZELTA-DEMO-%10</verAplic>"
                          "<%3>%4</%3><dhRecbto>%5</dhRecbto><nProt>%6</nProt><digVal>%7</digVal>"
                          "<cStat>100</cStat><xMotivo>%8</xMotivo></infProt></%1></%9>")
               .arg(f.protocolo, capturado(assinado, QStringLiteral("<tpAmb>([12])</tpAmb>")), f.chaveTag, chave,
                    autorizacao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zona, protocolo,
                    capturado(assinado, QStringLiteral("<DigestValue>([^<]+)</DigestValue>")), f.autorizado, f.proc)
               .arg(f.versao);
}

// The test certificate each company signs with: its own where the
// parameters name one, else one made here for the demo's documents alone
// (a company that signs through the manager).
class Certificados {
public:
    explicit Certificados(const QString& pasta) : pasta_(pasta) {}
    void usa(TspdComponenteFiscal& componente, const QVariantList& linha, int coluna) {
        const int empresa = linha.value(coluna).toInt();
        if (!porEmpresa_.contains(empresa)) {
            QString arquivo = linha.value(coluna + 3).toString(), senha = linha.value(coluna + 4).toString();
            if (arquivo.isEmpty()) {
                arquivo = pasta_ + QStringLiteral("/empresa%1.pfx").arg(empresa);
                senha = senhaAleatoria();
                gravaCertificadoTesteDemo(arquivo, senha, linha.value(coluna + 1).toString(),
                                          linha.value(coluna + 2).toString().remove(QRegularExpression(QStringLiteral("[^0-9]"))));
            }
            porEmpresa_.insert(empresa, {arquivo, senha});
        }
        componente.CaminhoCertificado = porEmpresa_.value(empresa).first;
        componente.SenhaCertificado = porEmpresa_.value(empresa).second;
    }

private:
    QString pasta_;
    QHash<int, std::pair<QString, QString>> porEmpresa_;
};

// The documents of `tabela` among `ids` authorised under a protocol (and
// perhaps cancelled since): their id, protocol and authorisation, then their
// company's code, name, CNPJ and test certificate (file and password) where
// its parameters name one, then the columns `mais`.
db::Result autorizados(db::Connection& connection, const char* tabela, const char* id, const char* ids,
                       const char* situacao, const char* mais = "") {
    return connection.execute(
        QStringLiteral("SELECT X.%2, X.NUMERO_PROTOCOLO, X.DATA_AUTORIZACAO, E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CGC,"
                       "       P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO%5"
                       "  FROM %1 X, ZELTA_FIS.EMPRESA E, ZELTA_NFE.PARAMETROS P"
                       " WHERE E.CODIGO_EMPRESA = X.CODIGO_EMPRESA AND P.CODIGO_EMPRESA(+) = X.CODIGO_EMPRESA"
                       "   AND X.%2 IN (%3) AND X.%4 IN ('A', 'C') AND X.NUMERO_PROTOCOLO IS NOT NULL ORDER BY X.%2")
            .arg(QLatin1String(tabela), QLatin1String(id), QLatin1String(ids), QLatin1String(situacao),
                 QLatin1String(mais)));
}

// A note's cancellation as the authority keeps it: the issuer's signed
// event, sent half a minute before the row says it was registered, under
// the registration of the row's protocol.
QString cancelamentoProcessado(TspdNFe& nfe, const QString& nota, const QString& protocoloNota, int id,
                               const QString& protocolo, const QDateTime& registro, const QString& justificativa) {
    const QString chave = capturado(nota, QStringLiteral("Id=\"NFe([0-9]{44})\""));
    const QString zona = capturado(nota, QStringLiteral("<dhEmi>[^<]*([+-][0-9]{2}:[0-9]{2})</dhEmi>"));
    nfe.Ambiente = capturado(nota, QStringLiteral("<tpAmb>([12])</tpAmb>")).toInt();
    nfe.CNPJ = capturado(nota.section(QStringLiteral("<emit>"), 1), QStringLiteral("<CNPJ>([0-9]{14})</CNPJ>"));
    const QString pedido =
        nfe.AssinarCancelamentoNFe(chave, protocoloNota, justificativa,
                                   registro.addSecs(-30).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), 1, zona,
                                   QString::number(id));
    const qsizetype ini = pedido.indexOf(QLatin1String("<evento "));
    const qsizetype fim = pedido.lastIndexOf(QLatin1String("</evento>"));
    if (ini < 0 || fim < ini)
        throw Exception(QStringLiteral("O cancelamento da NF-e %1 não foi assinado.").arg(id));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" xmlns=\"%1\">")
               .arg(kNFe.ns) +
           pedido.mid(ini, fim + 9 - ini) +
           QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>%1</tpAmb><verAplic>ZELTA-DEMO-1.00</verAplic>"
                          "<cOrgao>%2</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                          "<chNFe>%3</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento>"
                          "<nSeqEvento>1</nSeqEvento><dhRegEvento>%4</dhRegEvento><nProt>%5</nProt></infEvento>"
                          "</retEvento></procEventoNFe>")
               .arg(QString::number(nfe.Ambiente), chave.left(2), chave,
                    registro.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zona, protocolo);
}

struct Guardar {
    QString sql;
    int id;
    QString xml;
};

} // namespace

void assinaDocumentosAutorizadosDemo(db::Connection& connection) {
    // The head office's notes of loads 5120 and 5121, the Umuarama plant's of
    // load 7101 (the second cancelled the day after) and the distributor's of
    // today (the second cancelled before it left), whose rows the demo tells whole.
    const db::Result notas = autorizados(
        connection, "ZELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", "91020, 91021, 91022, 91023, 97103, 97104, 126801, 126802",
        "SITUACAO",
        ", DECODE(X.SITUACAO, 'C', X.NUMERO_PROTOCOLO_CANCELAMENTO), X.DATA_CANCELAMENTO, X.JUSTIFICATIVA_CANCELAMENTO");
    // The authorised bills of the plant's load 7101 and of the head office's load 5001.
    const db::Result ctes = autorizados(connection, "ZELTA_FIS.CTE", "ID_CTE", "71102, 71103, 95001", "SITUACAO");
    // The head office's manifest of trip 7001 and the plant's of yesterday, still open.
    const db::Result manifestos = autorizados(connection, "ZELTA_FIS.MDFE", "ID_MDFE", "48001, 97151", "SITUACAO_MDFE");
    if (notas.rows.isEmpty() && ctes.rows.isEmpty() && manifestos.rows.isEmpty()) return;

    db::Database banco(DataBaseName());
    banco.adopt(&connection);
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária dos documentos da demonstração."));
    Certificados certificados(pasta.path());
    TF_eDoc_Nativo janela(nullptr, pasta.path(), pasta.path());
    QList<Guardar> guardar;

    TspdNFe& nfe = janela.spdNFe();
    TEnvioNFeNativo envio(janela, nfe);
    for (const QVariantList& n : notas.rows) {
        const int id = n.value(0).toInt();
        certificados.usa(nfe, n, 3);
        TNFe registro;
        registro.id_nota = id;
        envio.gerarTX2(registro);
        const QString lote = nfe.AssinarNota(
            nfe.ConverterLoteParaXml(textoTX2(registro.NFe), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
        const QString nota = elementoAssinado(lote, kNFe.raiz, kNFe.ns, QStringLiteral("NF-e %1").arg(id));
        guardar.append({QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"), id,
                        processado(kNFe, nota, n.value(1).toString(), n.value(2).toDateTime())});
        if (!n.value(8).isNull())
            guardar.append(
                {QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = :XML WHERE ID_NOTA_FISCAL = :ID"), id,
                 cancelamentoProcessado(nfe, nota, n.value(1).toString(), id, n.value(8).toString(),
                                        n.value(9).toDateTime(), n.value(10).toString())});
    }

    TspdCTe& cte = janela.spdCTe();
    TCTeEdoc escritor(janela);
    for (const QVariantList& c : ctes.rows) {
        const int id = c.value(0).toInt();
        certificados.usa(cte, c, 3);
        TCTe registro;
        registro.id_cte = id;
        escritor.moduloTX2().gerarTX2CTe(registro);
        const QString escrito =
            cte.AssinarCT(cte.GerarXMLporTX2(QStringLiteral("Formato=tx2\n") + registro.CTe.join(u'\n')));
        guardar.append({QStringLiteral("UPDATE ZELTA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID"), id,
                        processado(kCTe, elementoAssinado(escrito, kCTe.raiz, kCTe.ns, QStringLiteral("CT-e %1").arg(id)),
                                   c.value(1).toString(), c.value(2).toDateTime())});
    }

    TspdMDFe& mdfe = janela.spdMDFe();
    TMDFeEdoc manifesto(janela);
    for (const QVariantList& m : manifestos.rows) {
        const int id = m.value(0).toInt();
        certificados.usa(mdfe, m, 3);
        TMDFe registro;
        registro.id_mdfe = id;
        manifesto.moduloTX2().gerarTX2MDFe(registro, id);
        const QString escrito =
            mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(QStringLiteral("Formato=tx2\n") + registro.MDFe.join(u'\n')));
        guardar.append({QStringLiteral("UPDATE ZELTA_FIS.MDFE SET ARQUIVO_MDFE = :XML WHERE ID_MDFE = :ID"), id,
                        processado(kMDFe, elementoAssinado(escrito, kMDFe.raiz, kMDFe.ns, QStringLiteral("MDF-e %1").arg(id)),
                                   m.value(1).toString(), m.value(2).toDateTime())});
    }

    // All of them or none.
    connection.startTransaction();
    try {
        for (const Guardar& g : guardar) {
            db::Params p{db::Param{QStringLiteral("XML"), g.xml, db::FieldType::String},
                         db::Param{QStringLiteral("ID"), g.id, db::FieldType::Integer}};
            connection.execute(g.sql, p);
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

} // namespace zelta::host
