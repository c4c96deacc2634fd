#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using Campos = QMap<QString, QString>;

// The fields a reader filled (text fields not empty, EPEC when set), by name,
// so a case also catches fields that should have stayed empty.
Campos preenchidos(const TRetornoManager& r) {
    Campos c;
    const auto poe = [&c](const char* nome, const QString& valor) {
        if (!valor.isEmpty()) c.insert(QString::fromLatin1(nome), valor);
    };
    if (r.id_documento != 0) c.insert(QStringLiteral("id_documento"), QString::number(r.id_documento));
    poe("recibo", r.recibo);
    poe("protocolo", r.protocolo);
    poe("chaveAcesso", r.chaveAcesso);
    poe("digitoChaveAcesso", r.digitoChaveAcesso);
    poe("formaEmissao", r.formaEmissao);
    poe("modeloDocumento", r.modeloDocumento);
    poe("codigoRetorno", r.codigoRetorno);
    poe("descricaoRetorno", r.descricaoRetorno);
    poe("situacao", r.situacao);
    poe("descricaoSituacao", r.descricaoSituacao);
    poe("eMailEnviado", r.eMailEnviado);
    poe("destinatariosEmail", r.destinatariosEmail);
    poe("descricaoFormaEmissao", r.descricaoFormaEmissao);
    poe("dataCancelamento", r.dataCancelamento);
    poe("dataAutorizacao", r.dataAutorizacao);
    poe("numero_documento", r.numero_documento);
    poe("serie_documento", r.serie_documento);
    poe("protocoloCancelamento", r.protocoloCancelamento);
    poe("xmlDestinatario", r.xmlDestinatario);
    poe("dataEncerramento", r.dataEncerramento);
    poe("protocoloEncerramento", r.protocoloEncerramento);
    poe("retorno_completo", r.retorno_completo);
    if (r.EPEC) c.insert(QStringLiteral("EPEC"), QStringLiteral("true"));
    return c;
}

const QString kChaveNFe = QStringLiteral("35240311222333000181550010000012341123456781");
const QString kChaveCTe = QStringLiteral("43240311222333000181570010000004561123456784");
const QString kChaveMDFe = QStringLiteral("51240311222333000181580010000000781123456785");

// Reply texts in the published layouts of the tax authorities.
const QString kStatusServico = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
    "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat>"
    "<xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
    "<dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>\n");

const QString kEnvioCTe = QStringLiteral(
    "<retEnviCte xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
    "<tpAmb>2</tpAmb><cUF>43</cUF><verAplic>RS20240101</verAplic><cStat>103</cStat>"
    "<xMotivo>Lote recebido com sucesso</xMotivo>"
    "<infRec><nRec>431000012345678</nRec><dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><tMed>1</tMed></infRec>"
    "</retEnviCte>");

const QString kReciboCTe = QStringLiteral(
    "<retConsReciCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
    "<tpAmb>2</tpAmb><verAplic>RS20240101</verAplic><nRec>431000012345678</nRec><cStat>104</cStat>"
    "<xMotivo>Lote processado</xMotivo><cUF>43</cUF>"
    "<protCTe versao=\"3.00\"><infProt Id=\"CTe143240000012345\"><tpAmb>2</tpAmb><verAplic>RS20240101</verAplic>"
    "<chCTe>%1</chCTe><dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><nProt>143240000012345</nProt>"
    "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>"
    "</retConsReciCTe>").arg(kChaveCTe);

const QString kReciboMDFe = QStringLiteral(
    "<retConsReciMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
    "<tpAmb>2</tpAmb><verAplic>RS20240101</verAplic><nRec>511000000000077</nRec><cStat>104</cStat>"
    "<xMotivo>Lote processado</xMotivo><cUF>51</cUF>"
    "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS20240101</verAplic>"
    "<chMDFe>%1</chMDFe><dhRecbto>2024-03-07T23:59:58-04:00</dhRecbto><nProt>951240000000077</nProt>"
    "<cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>"
    "</retConsReciMDFe>").arg(kChaveMDFe);

const QString kEventoCTe = QStringLiteral(
    "<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
    "<infEvento Id=\"ID143240000012399\"><tpAmb>2</tpAmb><verAplic>RS20240101</verAplic><cOrgao>43</cOrgao>"
    "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a CT-e</xMotivo><chCTe>%1</chCTe>"
    "<tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento>"
    "<dhRegEvento>2024-03-06T09:10:11-03:00</dhRegEvento><nProt>143240000012399</nProt></infEvento>"
    "</retEventoCTe>").arg(kChaveCTe);

const QString kEventoLoteCTe = QStringLiteral(
    "<retorno><retEnvEvento><idLote>1</idLote><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
    "<retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado</xMotivo>"
    "<chCTe>%1</chCTe><dhRegEvento>2024-03-06T09:10:11-03:00</dhRegEvento><nProt>143240000012400</nProt>"
    "</infEvento></retEvento></retEnvEvento></retorno>").arg(kChaveCTe);

QString procEventoNFe(const QString& tipo, const QString& descricao) {
    return QStringLiteral(
               "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID%1%2\">"
               "<cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%2</chNFe>"
               "<dhEvento>2024-03-06T09:00:00-03:00</dhEvento><tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento>"
               "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>%3</descEvento></detEvento>"
               "</infEvento></evento>"
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>"
               "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
               "<chNFe>%2</chNFe><tpEvento>%1</tpEvento><xEvento>%3</xEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>2024-03-06T09:01:02-03:00</dhRegEvento><nProt>135240000099999</nProt>"
               "</infEvento></retEvento></procEventoNFe>")
        .arg(tipo, kChaveNFe, descricao);
}

QString consultaNFe(const QString& cStat, const QString& motivo, const QString& eventos) {
    return QStringLiteral(
               "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
               "<tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo>"
               "<cUF>35</cUF><dhRecbto>2024-03-08T10:00:00-03:00</dhRecbto><chNFe>%3</chNFe>"
               "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
               "<chNFe>%3</chNFe><dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><nProt>135240000012345</nProt>"
               "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
               "%4</retConsSitNFe>")
        .arg(cStat, motivo, kChaveNFe, eventos);
}

QString consultaMDFe(const QString& tipoEvento) {
    return QStringLiteral(
               "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
               "<tpAmb>1</tpAmb><verAplic>MT3.00</verAplic><cStat>132</cStat><xMotivo>Encerramento de MDF-e homologado</xMotivo>"
               "<cUF>51</cUF><protMDFe versao=\"3.00\"><infProt><chMDFe>%1</chMDFe>"
               "<dhRecbto>2024-03-07T23:59:58-04:00</dhRecbto><nProt>951240000000077</nProt><cStat>100</cStat>"
               "</infProt></protMDFe>"
               "<procEventoMDFe versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento><tpEvento>%2</tpEvento>"
               "</infEvento></eventoMDFe><retEventoMDFe versao=\"3.00\"><infEvento><cStat>135</cStat>"
               "<xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>%1</chMDFe><tpEvento>%2</tpEvento>"
               "<dhRegEvento>2024-03-09T18:20:00-04:00</dhRegEvento><nProt>951240000000099</nProt>"
               "</infEvento></retEventoMDFe></procEventoMDFe></retConsSitMDFe>")
        .arg(kChaveMDFe, tipoEvento);
}

const QString kCancelamentoAntigo = QStringLiteral(
    "<retConsSitNFe versao=\"2.01\"><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>"
    "<retCancNFe versao=\"2.00\"><infCanc><tpAmb>1</tpAmb><cStat>101</cStat><chNFe>%1</chNFe>"
    "<dhRecbto>2012-11-30T08:15:00</dhRecbto><nProt>135120000000001</nProt></infCanc></retCancNFe>"
    "</retConsSitNFe>").arg(kChaveNFe);

const QString kConsultaComLoteEvento = QStringLiteral(
    "<resposta><retEnvEvento><retEvento><infEvento><cStat>573</cStat>"
    "<xMotivo>Rejeição: Duplicidade de evento</xMotivo><chNFe>%1</chNFe>"
    "<dhRegEvento>2024-03-06T09:01:02-03:00</dhRegEvento><nProt>135240000099998</nProt>"
    "</infEvento></retEvento></retEnvEvento></resposta>").arg(kChaveNFe);

QString envEventoNFe(bool envolvido) {
    const QString lote = QStringLiteral(
        "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
        "<tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
        "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento>"
        "<tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
        "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento>"
        "<xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento>"
        "<dhRegEvento>2024-03-06T09:01:02-03:00</dhRegEvento><nProt>135240000099999</nProt>"
        "</infEvento></retEvento></retEnvEvento>").arg(kChaveNFe);
    return envolvido ? QStringLiteral("<nfeResultMsg>") + lote + QStringLiteral("</nfeResultMsg>") : lote;
}

const QString kInutilizacao = QStringLiteral(
    "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut>"
    "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>102</cStat>"
    "<xMotivo>Inutilização de número homologado</xMotivo><cUF>35</cUF><ano>24</ano>"
    "<CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
    "<dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><nProt>135240000000001</nProt></infInut></retInutNFe>");

struct CasoLeitor {
    const char* nome;
    std::function<TRetornoManager(const QString&)> leitor;
    QString xml;
    Campos esperado;
};

TEST(RetornosSefaz, Leitores_FillTheFieldsOfTheirReplyKind) {
    const QList<CasoLeitor> casos{
        {"status", LerRetornoSefaz, kStatusServico,
         {{"situacao", "107"}, {"descricaoRetorno", "Serviço em Operação"}}},
        {"envio CT-e", LerRetornoEnvioCTeMDFe, kEnvioCTe,
         {{"situacao", "103"}, {"descricaoSituacao", "Lote recebido com sucesso"}, {"recibo", "431000012345678"}}},
        {"recibo CT-e", LerRetornoEnvioCTeMDFe, kReciboCTe,
         {{"situacao", "104"}, {"descricaoSituacao", "Lote processado"}, {"chaveAcesso", kChaveCTe},
          {"protocolo", "143240000012345"}, {"dataAutorizacao", "05/03/2024 14:07:09"}}},
        {"recibo MDF-e", LerRetornoEnvioCTeMDFe, kReciboMDFe,
         {{"situacao", "104"}, {"descricaoSituacao", "Lote processado"}, {"chaveAcesso", kChaveMDFe},
          {"protocolo", "951240000000077"}, {"dataAutorizacao", "07/03/2024 23:59:58"}}},
        {"evento CT-e", LerRetornoEventoCTe, kEventoCTe,
         {{"chaveAcesso", kChaveCTe}, {"protocolo", "143240000012399"}, {"dataAutorizacao", "06/03/2024 09:10:11"},
          {"situacao", "135"}, {"descricaoSituacao", "Evento registrado e vinculado a CT-e"}}},
        {"evento CT-e em lote", LerRetornoEventoCTe, kEventoLoteCTe,
         {{"descricaoRetorno", "Evento registrado"}, {"situacao", "135"}, {"dataAutorizacao", "06/03/2024 09:10:11"},
          {"protocolo", "143240000012400"}}},
        {"consulta NF-e cancelada", LerRetornoConsultaProtocolo,
         consultaNFe("101", "Cancelamento de NF-e homologado",
                     procEventoNFe("110111", "Cancelamento")),
         {{"situacao", "101"}, {"descricaoSituacao", "Cancelamento de NF-e homologado"}, {"chaveAcesso", kChaveNFe},
          {"protocolo", "135240000012345"}, {"dataAutorizacao", "05/03/2024 14:07:09"},
          {"protocoloCancelamento", "135240000099999"}, {"dataCancelamento", "06/03/2024 09:01:02"}}},
        {"consulta NF-e com carta de correção", LerRetornoConsultaProtocolo,
         consultaNFe("100", "Autorizado o uso da NF-e", procEventoNFe("110110", "Carta de Correção")),
         {{"situacao", "100"}, {"descricaoSituacao", "Autorizado o uso da NF-e"}, {"chaveAcesso", kChaveNFe},
          {"protocolo", "135240000012345"}, {"dataAutorizacao", "05/03/2024 14:07:09"}}},
        {"consulta NF-e cancelada no leiaute antigo", LerRetornoConsultaProtocolo, kCancelamentoAntigo,
         {{"situacao", "101"}, {"descricaoSituacao", "Cancelamento de NF-e homologado"}, {"chaveAcesso", kChaveNFe},
          {"protocoloCancelamento", "135120000000001"}, {"dataCancelamento", "30/11/2012 08:15:00"}}},
        {"consulta com lote de eventos", LerRetornoConsultaProtocolo, kConsultaComLoteEvento,
         {{"situacao", "573"}, {"descricaoSituacao", "Rejeição: Duplicidade de evento"}, {"chaveAcesso", kChaveNFe},
          {"protocoloCancelamento", "135240000099998"}, {"dataCancelamento", "06/03/2024 09:01:02"}}},
        {"consulta MDF-e encerrado", LerRetornoConsultaProtocolo, consultaMDFe("110112"),
         {{"situacao", "132"}, {"descricaoSituacao", "Encerramento de MDF-e homologado"}, {"chaveAcesso", kChaveMDFe},
          {"protocolo", "951240000000077"}, {"dataAutorizacao", "07/03/2024 23:59:58"},
          {"protocoloEncerramento", "951240000000099"}, {"dataEncerramento", "09/03/2024 18:20:00"}}},
        {"consulta MDF-e cancelado", LerRetornoConsultaProtocolo, consultaMDFe("110111"),
         {{"situacao", "132"}, {"descricaoSituacao", "Encerramento de MDF-e homologado"}, {"chaveAcesso", kChaveMDFe},
          {"protocolo", "951240000000077"}, {"dataAutorizacao", "07/03/2024 23:59:58"},
          {"protocoloCancelamento", "951240000000099"}, {"dataCancelamento", "09/03/2024 18:20:00"}}},
        {"evento NF-e em envelope", LerRetornoEvento, envEventoNFe(true),
         {{"chaveAcesso", kChaveNFe}, {"codigoRetorno", "135"}, {"protocoloCancelamento", "135240000099999"},
          {"dataCancelamento", "06/03/2024 09:01:02"},
          {"descricaoRetorno", "Evento registrado e vinculado a NF-e. Cancelamento registrado"}}},
        {"evento NF-e no leiaute publicado", LerRetornoEvento, envEventoNFe(false),
         {{"chaveAcesso", kChaveNFe}, {"codigoRetorno", "135"}, {"protocoloCancelamento", "135240000099999"},
          {"dataCancelamento", "06/03/2024 09:01:02"},
          {"descricaoRetorno", "Evento registrado e vinculado a NF-e. Cancelamento registrado"}}},
        {"evento CT-e cancelado", LerRetornoEvento, kEventoCTe,
         {{"chaveAcesso", kChaveCTe}, {"protocoloCancelamento", "143240000012399"}, {"situacao", "135"},
          {"dataCancelamento", "06/03/2024 09:10:11"}, {"descricaoSituacao", "Evento registrado e vinculado a CT-e"}}},
        {"inutilização", LerRetornoInutilizacao, kInutilizacao,
         {{"codigoRetorno", "102"}, {"dataAutorizacao", "05/03/2024 14:07:09"},
          {"descricaoRetorno", "Inutilização de número homologado"}, {"protocolo", "135240000000001"}}},
    };
    for (const CasoLeitor& c : casos) {
        SCOPED_TRACE(c.nome);
        const TRetornoManager r = c.leitor(c.xml);
        EXPECT_EQ(preenchidos(r), c.esperado);
        EXPECT_EQ(r.XML.join(u'\n'), c.xml.trimmed());
    }
}

TEST(RetornosSefaz, Leitores_NamesAreCaseSensitiveAndLaterElementsWin) {
    const TRetornoManager r = LerRetornoSefaz(QStringLiteral(
        "<retorno><CSTAT>999</CSTAT><cstat>998</cstat><cStat>105</cStat><xMotivo>Em processamento</xMotivo>"
        "<cStat>100</cStat></retorno>"));
    EXPECT_EQ(r.situacao, QStringLiteral("100"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Em processamento"));
}

TEST(RetornosSefaz, Leitores_RefuseTextThatIsNotXmlAndDocumentTypes) {
    EXPECT_THROW(LerRetornoSefaz(QStringLiteral("<retorno><cStat>100</retorno>")), net::XmlError);
    EXPECT_THROW(LerRetornoSefaz(QStringLiteral("Serviço indisponível")), net::XmlError);
    EXPECT_THROW(LerRetornoEvento(QStringLiteral(
                     "<!DOCTYPE r [<!ENTITY x \"100\">]><retorno><cStat>&x;</cStat></retorno>")),
                 net::XmlError);
}

// A reply whose elements are of another namespace is someone else's, whatever
// its names say: every reader refuses it, naming the element, before reading a
// field; a prefixed copy of the authority's own namespace, a signature and a
// SOAP envelope are the authority's.
TEST(RetornosSefaz, Leitores_RefuseElementsOfAForeignNamespace) {
    const QString estranho = QStringLiteral("urn:outro:documentos");
    const auto fora = [&](QString xml) {
        return xml.replace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"), estranho)
            .replace(QStringLiteral("http://www.portalfiscal.inf.br/cte"), estranho)
            .replace(QStringLiteral("http://www.portalfiscal.inf.br/mdfe"), estranho);
    };
    const struct {
        const char* nome;
        std::function<void(const QString&)> leitor;
        QString xml;
        const char* elemento;
    } casos[] = {
        {"situação do serviço", [](const QString& x) { LerRetornoSefaz(x); }, kStatusServico, "retConsStatServ"},
        {"envio de CT-e", [](const QString& x) { LerRetornoEnvioCTeMDFe(x); }, kEnvioCTe, "retEnviCte"},
        {"evento de CT-e", [](const QString& x) { LerRetornoEventoCTe(x); }, kEventoCTe, "retEventoCTe"},
        {"consulta de NF-e", [](const QString& x) { LerRetornoConsultaProtocolo(x); },
         consultaNFe(QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QString()), "retConsSitNFe"},
        {"recibo de NF-e", [](const QString& x) { LerRetornoReciboNFe(x, 1); },
         QString(kReciboCTe).replace(QStringLiteral("retConsReciCTe"), QStringLiteral("retConsReciNFe")),
         "retConsReciNFe"},
        {"lote de eventos", [](const QString& x) { LerRetornoEvento(x); }, envEventoNFe(true), "retEnvEvento"},
        {"inutilização", [](const QString& x) { LerRetornoInutilizacao(x); }, kInutilizacao, "retInutNFe"},
        {"situação (entrada)", [](const QString& x) { LerRetornoSituacaoNFe(x); },
         consultaNFe(QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QString()), "retConsSitNFe"},
        {"código da situação", [](const QString& x) { LerCodigoRetornoSituacao(x); }, kStatusServico,
         "retConsStatServ"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_NO_THROW(c.leitor(c.xml));
        try {
            c.leitor(fora(c.xml));
            ADD_FAILURE() << "a foreign reply was read";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("traz o elemento <%1> no espaço de nomes \"%2\"")
                                                 .arg(QLatin1String(c.elemento), estranho)))
                << e.message().toStdString();
        }
    }
    // Only one element of the reply in a foreign namespace is enough.
    const QString infiltrado = envEventoNFe(false).replace(
        QStringLiteral("<infEvento>"), QStringLiteral("<infEvento xmlns=\"urn:outro:documentos\">"));
    EXPECT_THROW(LerRetornoEvento(infiltrado), Exception);
    // The authority's namespace under a prefix, inside a SOAP envelope with a signature beside it.
    EXPECT_NO_THROW(LerRetornoSefaz(QStringLiteral(
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
        "<n:retConsStatServ xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:cStat>107</n:cStat>"
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></n:retConsStatServ></soap:Body></soap:Envelope>")));
}

// The layouts bound what repeats: an events batch answers at most 20 events,
// a receipt at most 50 notes; a reply of more is refused whole, having read nothing.
TEST(RetornosSefaz, Leitores_RefuseMoreRepeatedAnswersThanTheLayoutAllows) {
    const QString lote = envEventoNFe(false);
    const qsizetype inicio = lote.indexOf(QStringLiteral("<retEvento ")),
                    fim = lote.indexOf(QStringLiteral("</retEvento>")) + int(sizeof "</retEvento>") - 1;
    const QString umEvento = lote.mid(inicio, fim - inicio);
    const auto comEventos = [&](int n) {
        return QString(lote).replace(umEvento, umEvento.repeated(n));
    };
    EXPECT_EQ(LerRetornoEvento(comEventos(kMaximoRetornosLoteEvento)).codigoRetorno, QStringLiteral("135"));
    try {
        LerRetornoEvento(comEventos(kMaximoRetornosLoteEvento + 1));
        ADD_FAILURE() << "21 answers were read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A resposta da SEFAZ traz mais de 20 elementos <retEvento> em "
                                              "<retEnvEvento>, mais do que o leiaute da SEFAZ permite: não foi lida."));
    }
    EXPECT_THROW(LerRetornoEventoCTe(comEventos(kMaximoRetornosLoteEvento + 1)), Exception);
    const QString protocolo = QStringLiteral(
        "<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><cStat>100</cStat><nProt>135240000012345</nProt>"
        "</infProt></protNFe>").arg(kChaveNFe);
    const auto recibo = [&](int n) {
        return QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                              "<cStat>104</cStat>%1</retConsReciNFe>")
            .arg(protocolo.repeated(n));
    };
    EXPECT_EQ(LerRetornoReciboNFe(recibo(kMaximoProtocolosRecibo), 1).protNFe.size(), kMaximoProtocolosRecibo);
    EXPECT_THROW(LerRetornoReciboNFe(recibo(kMaximoProtocolosRecibo + 1), 1), Exception);
}

TEST(RetornosSefaz, LerRetornoReciboNFe_OneElementPerNoteInReplyOrder) {
    const QString xml = QStringLiteral(
        "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
        "<tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000123456789</nRec><cStat>104</cStat>"
        "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2024-03-05T14:07:10-03:00</dhRecbto>"
        "<protNFe versao=\"4.00\"><infProt><chNFe>35240311222333000181550010000012341123456781</chNFe>"
        "<dhRecbto>2024-03-05T14:07:09-03:00</dhRecbto><nProt>135240000012345</nProt><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
        "<protNFe versao=\"4.00\"><infProt><chNFe>35240311222333000181550010000012351123456789</chNFe>"
        "<dhRecbto>2024-03-05T14:07:11-03:00</dhRecbto><nProt>135240000012346</nProt><cStat>150</cStat>"
        "<xMotivo>Autorizado o uso da NF-e, autorização fora de prazo</xMotivo></infProt></protNFe>"
        "</retConsReciNFe>");

    const TRetornoRecibo r = LerRetornoReciboNFe(xml, 2);
    EXPECT_EQ(r.nRec, QStringLiteral("351000123456789"));
    EXPECT_EQ(r.cStat, QStringLiteral("104"));
    EXPECT_EQ(r.xMotivo, QStringLiteral("Lote processado"));
    EXPECT_EQ(r.dhRecbto, QStringLiteral("05/03/2024 14:07:10"));
    ASSERT_EQ(r.protNFe.size(), 2);
    EXPECT_EQ(preenchidos(r.protNFe[0]),
              (Campos{{"chaveAcesso", "35240311222333000181550010000012341123456781"},
                      {"situacao", "100"},
                      {"protocolo", "135240000012345"},
                      {"dataAutorizacao", "05/03/2024 14:07:09"},
                      {"descricaoSituacao", "Autorizado o uso da NF-e"}}));
    EXPECT_EQ(r.protNFe[1].situacao, QStringLiteral("150"));
    EXPECT_EQ(RetornaSituacaoPorCStat(r.protNFe[1].situacao.toInt()), QStringLiteral("A"));
    for (const TRetornoManager& p : r.protNFe) EXPECT_EQ(p.XML.join(u'\n'), xml);

    // More notes counted than answered: the rest stay empty, with the reply.
    const TRetornoRecibo tres = LerRetornoReciboNFe(xml, 3);
    ASSERT_EQ(tres.protNFe.size(), 3);
    EXPECT_TRUE(tres.protNFe[2].chaveAcesso.isEmpty());
    EXPECT_EQ(tres.protNFe[2].XML.join(u'\n'), xml);

    // More notes answered than counted: none of the answers is dropped.
    const TRetornoRecibo um = LerRetornoReciboNFe(xml, 1);
    ASSERT_EQ(um.protNFe.size(), 2);
    EXPECT_EQ(um.protNFe[1].protocolo, QStringLiteral("135240000012346"));
}

TEST(RetornosSefaz, RetornaSituacaoPorCStat_Table) {
    const QList<std::pair<int, const char*>> casos{
        {1, "A"},   {100, "A"}, {138, "A"}, {150, "A"}, {3, "C"},   {101, "C"}, {135, "C"}, {151, "C"},
        {103, "P"}, {104, "P"}, {105, "P"}, {204, "P"}, {501, "P"}, {110, "G"}, {301, "G"}, {302, "G"},
        {303, "G"}, {132, "E"}, {656, "X"}, {0, "D"},   {2, "D"},   {102, "D"}, {128, "D"}, {136, "D"},
        {155, "D"}, {225, "D"}, {539, "D"}, {999, "D"}, {-1, "D"},  {300, "D"}, {304, "D"},
    };
    for (const auto& [cStat, letra] : casos)
        EXPECT_EQ(RetornaSituacaoPorCStat(cStat), QString::fromLatin1(letra)) << "cStat " << cStat;
}

TEST(RetornosSefaz, ConverterDataHoraSefaz_Table) {
    const QList<std::pair<const char*, const char*>> casos{
        {"2024-03-05T14:07:09-03:00", "05/03/2024 14:07:09"},
        {"2024-03-05T14:07:09", "05/03/2024 14:07:09"},
        {"2024-12-31T23:59:59+00:00", "31/12/2024 23:59:59"},
        {"2024-03-05T14:07:09.123-03:00", "05/03/2024 14:07:09"},
        {"2024-03-05 14:07:09", "05/03/2024 14:07:09"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(ConverterDataHoraSefaz(QString::fromLatin1(entrada)), QString::fromLatin1(saida)) << entrada;
    for (const char* invalida : {"05/03/2024 14:07:09", "2024-03-05", "amanhã"})
        EXPECT_THROW(ConverterDataHoraSefaz(QString::fromUtf8(invalida)), Exception) << invalida;
}

TEST(RetornosSefaz, FormatarDataHoraSefaz_WithAndWithoutZone) {
    const QDateTime momento(QDate(2024, 3, 5), QTime(4, 7, 9));
    EXPECT_EQ(FormatarDataHoraSefaz(QStringLiteral("-03:00"), momento), QStringLiteral("2024-03-05T04:07:09-03:00"));
    EXPECT_EQ(FormatarDataHoraSefaz(QString(), momento), QStringLiteral("2024-03-05T04:07:09"));
    // What one writes, the other reads back.
    EXPECT_EQ(ConverterDataHoraSefaz(FormatarDataHoraSefaz(QStringLiteral("-04:00"), momento)),
              QStringLiteral("05/03/2024 04:07:09"));
}

TEST(RetornosSefaz, ExtrairConteudoTag_Table) {
    struct Caso {
        const char* texto;
        const char* abertura;
        const char* fechamento;
        const char* esperado;
    };
    const QList<Caso> casos{
        {"<ret><cStat>135</cStat></ret>", "<cStat", "</cStat", "135"},
        {"<ret><cStat>135</ret>", "<cStat", "</cStat", ""},
        {"<ret><xMotivo>ok</xMotivo></ret>", "<cStat", "</cStat", ""},
        {"<a><cStat>1</cStat><cStat>2</cStat></a>", "<cStat", "</cStat", "1"},
        {"<cStat></cStat>", "<cStat", "</cStat", ""},
        {"</cStat><cStat>7", "<cStat", "</cStat", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ExtrairConteudoTag(QString::fromLatin1(c.texto), QString::fromLatin1(c.abertura),
                                     QString::fromLatin1(c.fechamento)),
                  QString::fromLatin1(c.esperado))
            << c.texto;
}

} // namespace
} // namespace zelta::test
