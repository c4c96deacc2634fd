/*
 * Turns the manager's delimited text replies about coupons into TRetornoManager records. One row
 * reader serves both entry points: it splits the row by the window's delimiter, maps the situation
 * word to a letter, lets the motive correct that letter, and looks up the letter's description in
 * the database. The query by access key then rewrites the text of an authorised coupon, while the
 * reading of a send's reply overrides situation, code and text when the coupon was registered in
 * contingency.
 */
#include "edoc/U_eDoc_RetornoNFCe.h"
#include "frame/U_ZELTA.h"
#include "edoc/U_eDoc_Controles.h"

#include "edoc/U_ManagerEdoc.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <utility>

namespace zelta {

namespace {

// Asked for in the order in which the row is read. The XML has to stay last, because
// LerRetornoConsultaNFCe takes it as the unread rest of the row.
const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");

// Manager situation words and the coupon letters they stand for.
struct Mapeamento {
    const char* palavra;
    const char* letra;
};
// Matched as whole words. A word that is not listed passes through situacaoRetornoNFCe unchanged,
// unless the motive turns it into "P".
const Mapeamento kSituacoes[] = {
    {"AUTORIZADA", "A"}, {"CANCELADA", "C"}, {"DENEGADA", "G"}, {"REJEITADA", "D"}, {"INUTILIZADA", "D"},
};

// Motives of a coupon still being processed at the tax authority (or whose
// send must be settled there first), whatever situation the reply gives.
const char* const kMotivosProcessamento[] = {
    "INDEVIDO",
    "EXISTE NFe JA AUTORIZADO",
    "LOTE EM PROCESSAMENTO",
    "DUPLICIDADE",
    "INVALIDCONTENTTYPE",
    "OPERATION TIMED OUT",
    "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
    "NÃO CONSTA NA BASE DE DADOS DA SEFAZ",
    "ENVIADA",
    "ENVIADO",
};

// Decodes the fragment as UTF-8, since the motives include accented text such as "NÃO CONSTA".
bool contem(const QString& texto, const char* trecho) {
    return texto.contains(QString::fromUtf8(trecho), Qt::CaseInsensitive);
}

// Line breaks at the end of the reply would otherwise stay attached to the last field of the row.
QString semQuebraFinal(QString texto) {
    while (texto.endsWith(u'\n') || texto.endsWith(u'\r')) texto.chop(1);
    return texto;
}

} // namespace

QString situacaoRetornoNFCe(const QString& situacao, const QString& motivo) {
    QString letra = situacao;
    const QString palavra = situacao.toUpper();
    for (const Mapeamento& m : kSituacoes)
        if (palavra == QLatin1String(m.palavra)) letra = QString::fromLatin1(m.letra);

    // The motive outranks the situation word: "AUTORIZADA" with a motive containing "Duplicidade"
    // gives "P", not "A".
    for (const char* trecho : kMotivosProcessamento)
        if (contem(motivo, trecho)) return QStringLiteral("P");
    // A motive containing "NULL" keeps a letter that starts with A, C or G and turns the others
    // into "P". So "REJEITADA", mapped to "D", ends as "P", and so does an empty situation.
    if (contem(motivo, "NULL")) {
        const QChar inicio = letra.isEmpty() ? QChar() : letra.at(0).toUpper();
        if (inicio != u'A' && inicio != u'C' && inicio != u'G') return QStringLiteral("P");
    }
    return letra;
}

QString descricaoSituacaoNFCe(const QString& situacao, const QString& databaseName) {
    try {
        db::Query q(databaseName);
        q.sql() << QStringLiteral("SELECT SUBSTR(ZELTA_PDV.DESCRICAO_SITUACAO(:SITUACAO),1,100) DESCRICAO_SITUACAO")
                << QStringLiteral("  FROM DUAL");
        q.open({{QStringLiteral("SITUACAO"), situacao}});
        return q.firstValue().toString();
    } catch (const Abort&) {
        // Abort has to pass through as it is; the handler below would turn it into a warning and
        // an empty description.
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Ocorreu o seguinte erro ao buscar a situação da NFCe:") +
                                    TraduzMensagemErro(ui::exceptionMessage(e)),
                                ui::mtWarning, ui::mbOK);
        return QString();
    }
}

QString LimparXMLDestinatario(const QString& xml) {
    QString texto = xml;
    // The wrapping is cut where it stands, so text before it is never eaten.
    const qsizetype cdata = texto.toUpper().indexOf(QLatin1String("<![CDATA[<"));
    // The text searched for has ten characters, the CDATA opening plus the first angle bracket of
    // the XML. Only nine are removed, so the XML keeps that bracket.
    if (cdata >= 0) texto.remove(cdata, 9);
    // This longer ending is removed before the plain one. In the other order the closing brackets
    // would go first and the line-delimiter text would remain at the end of the XML.
    const QString finalComQuebra = QStringLiteral("\\\\linedelimiter]]>");
    if (const qsizetype i = texto.indexOf(finalComQuebra); i >= 0) texto.remove(i, finalComQuebra.size());
    if (const qsizetype i = texto.indexOf(QLatin1String("]]>")); i >= 0) texto.remove(i, 3);
    return texto;
}

TRetornoNFCe::TRetornoNFCe(TF_eDoc& janela, QString databaseName)
    : janela_(janela), databaseName_(std::move(databaseName)) {}

TRetornoManager TRetornoNFCe::LerRetornoConsultaNFCe(const QString& resposta, double idCupom) const {
    TRetornoManager r;
    r.id_documento = idCupom;
    TCortaCampos campos(semQuebraFinal(resposta), janela_.conexaoManager.delimitador());
    const QString situacao = lerCamposConsulta(campos, r).trimmed();
    if (!campos.resto().trimmed().isEmpty()) r.xmlDestinatario = campos.resto();

    // Runs after the fields are read because it needs the motive in descricaoRetorno as well as
    // the word. An empty result skips the database lookup and leaves the description unset.
    r.situacao = situacaoRetornoNFCe(situacao, r.descricaoRetorno);
    if (!r.situacao.isEmpty()) r.descricaoSituacao = descricaoSituacaoNFCe(r.situacao, databaseName_);
    return r;
}

TRetornoManager TRetornoNFCe::ConsultarChaveNFCe(const QString& chave, TTipoEnvioNFCe tipoEnvio, double idCupom) const {
    const bool nfce = tipoEnvio == teNFCE;
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    const QString resposta =
        conexao.get(TConexaoManagerEdoc::caminho(nfce ? QStringLiteral("nfce") : QStringLiteral("nfe"),
                                                 QStringLiteral("consulta")),
                    {{QStringLiteral("limite"), QStringLiteral("1")},
                     {QStringLiteral("Campos"), kCamposConsulta},
                     {QStringLiteral("Visao"), nfce ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")},
                     {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
    // An error reply read as a record would move the coupon by its garbled fields.
    conexao.validaException(resposta);

    TRetornoManager r = LerRetornoConsultaNFCe(resposta, idCupom);
    const QString codigo = r.codigoRetorno.trimmed();
    // The value 100 is accepted in either the motive or the code, 150 in the code only. Just the
    // text changes here; the situation stays as the reader set it. Types other than teNFCE get the
    // same NFe text for both codes.
    if (r.descricaoRetorno.trimmed() == QLatin1String("100") || codigo == QLatin1String("100") ||
        codigo == QLatin1String("150")) {
        if (!nfce)
            r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFe");
        else if (codigo == QLatin1String("150"))
            r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
        else
            r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe");
    }
    return r;
}

TRetornoManager TRetornoNFCe::interpretarRetornoEnvioNFCe(double idCupom, const QString& modo, const QString& resposta,
                                                          TTipoEnvioNFCe tipoEnvio) const {
    try {
        const QString texto = resposta.toUpper();
        auto tem = [&texto](const char* trecho) { return texto.contains(QLatin1String(trecho)); };
        // The fragments are searched in the whole upper-cased reply, not in one field. "FS-DA",
        // "DPEC" and "OFFLINE" need proof in the reply, while "FSDA" and "Contingencia Offline"
        // count as registered by the mode alone.
        const bool registrada =
            (modo == QLatin1String("FS-DA") && tem("REGISTRADA") && tem("999")) ||
            (modo == QLatin1String("DPEC") && tem("DPEC") && tem("124") && tem("RECEBIDO")) ||
            (modo == QLatin1String("OFFLINE") && tem("REGISTRADA")) || modo == QLatin1String("FSDA") ||
            modo == QLatin1String("Contingencia Offline");

        const TRetornoManager lido = LerRetornoConsultaNFCe(resposta, idCupom);
        // Only the fields copied below reach the caller; a field added to the reader must be added
        // here too.
        TRetornoManager r;
        r.id_documento = idCupom;
        r.protocolo = lido.protocolo;
        r.chaveAcesso = lido.chaveAcesso;
        r.digitoChaveAcesso = lido.digitoChaveAcesso;
        r.codigoRetorno = lido.codigoRetorno;
        r.descricaoRetorno = lido.descricaoRetorno;
        r.situacao = lido.situacao;
        r.descricaoSituacao = lido.descricaoSituacao;
        r.eMailEnviado = lido.eMailEnviado;
        r.destinatariosEmail = lido.destinatariosEmail;
        r.descricaoFormaEmissao = lido.descricaoFormaEmissao;
        r.dataCancelamento = lido.dataCancelamento;
        r.dataAutorizacao = lido.dataAutorizacao;
        r.serie_documento = lido.serie_documento;
        r.numero_documento = lido.numero_documento;
        r.xmlDestinatario = lido.xmlDestinatario;
        r.EPEC = lido.EPEC;

        if (registrada) {
            if (modo == QLatin1String("FS-DA")) r.codigoRetorno = QStringLiteral("999");
            else if (modo == QLatin1String("DPEC")) r.codigoRetorno = QStringLiteral("124");
            // Replaces the letter read from the reply: a registered "DPEC" send whose row gave "D"
            // comes back as "P", and an "OFFLINE" one as "R" whatever the row said.
            if (modo == QLatin1String("OFFLINE")) {
                r.situacao = QStringLiteral("R");
                r.descricaoSituacao = QStringLiteral("Em Digitação");
            } else if (r.situacao.toUpper() != QLatin1String("REGISTRADA")) {
                r.situacao = QStringLiteral("P");
                r.descricaoSituacao = QStringLiteral("Processamento");
            }
            // For example, mode "DPEC" with teNFCE gives "NFCe emitida em Contingência DPEC".
            r.descricaoRetorno = (tipoEnvio == TeNFE ? QStringLiteral("NFe emitida em Contingência ")
                                                     : QStringLiteral("NFCe emitida em Contingência ")) +
                                 modo;
            r.descricaoFormaEmissao = modo;
        }
        return r;
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
                        ui::exceptionMessage(e));
    }
}

} // namespace zelta
