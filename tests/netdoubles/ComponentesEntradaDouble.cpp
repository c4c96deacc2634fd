#include "tests/netdoubles/ComponentesEntradaDouble.h"

#include "platform/core/Exception.h"

#include <zlib.h>

namespace zelta::netdoubles {

namespace {

const QString kNsNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kNsCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

QString motivo(const QString& cStat) {
    static const QHash<QString, QString> textos = {
        {QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e")},
        {QStringLiteral("101"), QStringLiteral("Cancelamento de NF-e homologado")},
        {QStringLiteral("110"), QStringLiteral("Uso Denegado")},
        {QStringLiteral("128"), QStringLiteral("Lote de evento processado")},
        {QStringLiteral("135"), QStringLiteral("Evento registrado e vinculado a NF-e")},
        {QStringLiteral("137"), QStringLiteral("Nenhum documento localizado para o destinatario")},
        {QStringLiteral("138"), QStringLiteral("Documento localizado para o destinatario")},
        {QStringLiteral("150"), QStringLiteral("Autorizado o uso da NF-e, autorizacao fora de prazo")},
        {QStringLiteral("217"), QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ")},
        {QStringLiteral("573"), QStringLiteral("Rejeicao: Duplicidade de evento")},
        {QStringLiteral("631"), QStringLiteral("Rejeicao: Duplicidade de evento")},
        {QStringLiteral("656"), QStringLiteral("Rejeicao: Consumo indevido")},
    };
    return textos.value(cStat, QStringLiteral("Rejeicao: ") + cStat);
}

// What a test gets when it scripted nothing for the key.
QString ouPadrao(const QHash<QString, QString>& respostas, const QString& chave, const QString& padrao) {
    return respostas.contains(chave) ? respostas.value(chave) : padrao;
}

class NFeDouble : public IComponenteNFeEntrada {
public:
    explicit NFeDouble(ComponentesEntradaDouble& d) : d_(d) {
        CNPJ = d.cnpjEmpresa;
        UF = d.ufEmpresa;
    }
    QString ConsultarNF(const QString& chave) override {
        d_.registra(QStringLiteral("ConsultarNF %1 CNPJ=%2 UF=%3").arg(chave, CNPJ, UF));
        return ouPadrao(d_.situacoes, chave, retornoSituacaoNFe(QStringLiteral("100"), chave));
    }
    QString EnviarManifestacaoDestinatario(const QString& tipo, const QString& chave, const QString& cnpj,
                                           const QString& justificativa, const QString& dataHora, int sequencia,
                                           const QString& fuso, const QString& orgao) override {
        d_.registra(QStringLiteral("Manifestacao %1 %2 %3 [%4] %5 %6 %7 %8")
                        .arg(tipo, chave, cnpj, justificativa, dataHora)
                        .arg(sequencia)
                        .arg(fuso, orgao));
        return ouPadrao(d_.manifestacoes, chave, retornoManifestacaoNFe(QStringLiteral("135"), chave));
    }
    QString ConsultarDistribuicaoDFeChave(const QString& orgao, const QString& cnpj, const QString& chave) override {
        d_.registra(QStringLiteral("DistribuicaoChave %1 %2 %3").arg(orgao, cnpj, chave));
        return ouPadrao(d_.distribuicoes, chave, retornoDistribuicao(QStringLiteral("656")));
    }
    QString DescompactarXMLZip(const QString& docZip) override {
        d_.registra(QStringLiteral("Descompactar"));
        return IComponenteNFeEntrada::DescompactarXMLZip(docZip);
    }

private:
    ComponentesEntradaDouble& d_;
};

class CTeDouble : public IComponenteCTeEntrada {
public:
    explicit CTeDouble(ComponentesEntradaDouble& d) : d_(d) {
        CNPJ = d.cnpjEmpresa;
        UF = d.ufEmpresa;
    }
    QString ConsultarCT(const QString& chave) override {
        d_.registra(QStringLiteral("ConsultarCT %1 CNPJ=%2 UF=%3").arg(chave, CNPJ, UF));
        return ouPadrao(d_.situacoes, chave, retornoSituacaoCTe(QStringLiteral("100"), chave));
    }
    QString EnviarDesacordo(const QString& chave, const QString& dataHoraFuso, const QString& sequencia,
                            const QString& observacao) override {
        d_.registra(QStringLiteral("Desacordo %1 %2 %3 [%4]").arg(chave, dataHoraFuso, sequencia, observacao));
        return ouPadrao(d_.manifestacoes, chave, retornoDesacordoCTe(QStringLiteral("135"), chave));
    }
    QString ConsultarDistribuicaoDFe(const QString& orgao, const QString& cnpj, TTipoNSU tipo, const QString& nsu) override {
        d_.registra(QStringLiteral("Distribuicao %1 %2 %3 %4")
                        .arg(orgao, cnpj, tipo == TTipoNSU::nsuEspecifico ? QStringLiteral("especifico") : QStringLiteral("ultimo"), nsu));
        return ouPadrao(d_.distribuicoes, nsu, retornoDistribuicao(QStringLiteral("656")));
    }
    QString DescompactarXMLZip(const QString& docZip) override {
        d_.registra(QStringLiteral("Descompactar"));
        return IComponenteCTeEntrada::DescompactarXMLZip(docZip);
    }

private:
    ComponentesEntradaDouble& d_;
};

} // namespace

QString retornoSituacaoNFe(const QString& cStat, const QString& chave) {
    return QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic>"
                          "<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>50</cUF><dhRecbto>2026-12-17T10:00:00-04:00</dhRecbto>"
                          "<chNFe>%4</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic>"
                          "<chNFe>%4</chNFe><dhRecbto>2026-12-15T09:31:02-04:00</dhRecbto><nProt>150260000123456</nProt>"
                          "<cStat>%2</cStat><xMotivo>%3</xMotivo></infProt></protNFe></retConsSitNFe>")
        .arg(kNsNFe, cStat, motivo(cStat), chave);
}

QString retornoSituacaoNFeCancelada(const QString& chave) {
    return QStringLiteral(
               "<retConsSitNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic>"
               "<cStat>101</cStat><xMotivo>%2</xMotivo><cUF>50</cUF><dhRecbto>2026-12-17T10:00:00-04:00</dhRecbto>"
               "<chNFe>%3</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic>"
               "<chNFe>%3</chNFe><dhRecbto>2026-12-15T09:31:02-04:00</dhRecbto><nProt>150260000123456</nProt>"
               "<digVal>YmVlZmN1dHMtY2FuY2VsbGVkLTA=</digVal><cStat>100</cStat><xMotivo>%4</xMotivo></infProt></protNFe>"
               "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"%7\">"
               "<cOrgao>50</cOrgao><tpAmb>1</tpAmb><CNPJ>%5</CNPJ><chNFe>%3</chNFe>"
               "<dhEvento>2026-12-16T08:12:40-04:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
               "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
               "<nProt>150260000123456</nProt><xJust>Pedido do cliente cancelado antes do embarque</xJust></detEvento>"
               "</infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
               "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
               "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
               "<Reference URI=\"#%7\"><Transforms>"
               "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
               "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
               "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
               "<DigestValue>2jmj7l5rSw0yVb/vlWAYkK/YBwk=</DigestValue></Reference></SignedInfo>"
               "<SignatureValue>c2lnbmVkLWJ5LXRoZS1pc3N1ZXI=</SignatureValue><KeyInfo><X509Data>"
               "<X509Certificate>Y2VydGlmaWNhZG8tZG8tZW1pdGVudGU=</X509Certificate></X509Data></KeyInfo></Signature>"
               "</evento><retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic>"
               "<cOrgao>50</cOrgao><cStat>135</cStat><xMotivo>%6</xMotivo><chNFe>%3</chNFe><tpEvento>110111</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-16T08:12:44-04:00</dhRegEvento>"
               "<nProt>150260000987654</nProt></infEvento></retEvento></procEventoNFe></retConsSitNFe>")
        .arg(kNsNFe, motivo(QStringLiteral("101")), chave, motivo(QStringLiteral("100")), chave.mid(6, 14),
             motivo(QStringLiteral("135")), QStringLiteral("ID110111") + chave + QStringLiteral("01"));
}

QString retornoSituacaoCTe(const QString& cStat, const QString& chave, const QString& digest) {
    return QStringLiteral("<retConsSitCTe versao=\"4.00\" xmlns=\"%1\"><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic>"
                          "<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>50</cUF><protCTe versao=\"4.00\"><infProt>"
                          "<chCTe>%4</chCTe><nProt>150260000654321</nProt>%5<cStat>%2</cStat><xMotivo>%3</xMotivo>"
                          "</infProt></protCTe></retConsSitCTe>")
        .arg(kNsCTe, cStat, motivo(cStat), chave,
             digest.isEmpty() ? QString() : QStringLiteral("<digVal>%1</digVal>").arg(digest));
}

QString retornoManifestacaoNFe(const QString& cStat, const QString& chave) {
    return QStringLiteral("<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">"
                          "<retEnvEvento versao=\"1.00\" xmlns=\"%1\"><idLote>1</idLote><tpAmb>1</tpAmb><verAplic>AN_1.0</verAplic>"
                          "<cOrgao>91</cOrgao><cStat>128</cStat><xMotivo>%2</xMotivo><retEvento versao=\"1.00\"><infEvento>"
                          "<tpAmb>1</tpAmb><verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>%3</cStat><xMotivo>%4</xMotivo>"
                          "<chNFe>%5</chNFe><tpEvento>210210</tpEvento><nSeqEvento>1</nSeqEvento>"
                          "<dhRegEvento>2026-12-17T10:00:05-03:00</dhRegEvento><nProt>891260000000001</nProt>"
                          "</infEvento></retEvento></retEnvEvento></nfeResultMsg>")
        .arg(kNsNFe, motivo(QStringLiteral("128")), cStat, motivo(cStat), chave);
}

QString retornoDesacordoCTe(const QString& cStat, const QString& chave) {
    return QStringLiteral("<retEventoCTe versao=\"4.00\" xmlns=\"%1\"><infEvento><tpAmb>1</tpAmb><verAplic>RS_4.0</verAplic>"
                          "<cOrgao>50</cOrgao><cStat>%2</cStat><xMotivo>%3</xMotivo><chCTe>%4</chCTe><tpEvento>610110</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-17T10:00:05-04:00</dhRegEvento>"
                          "<nProt>150260000777777</nProt></infEvento></retEventoCTe>")
        .arg(kNsCTe, cStat, motivo(cStat), chave);
}

QString retornoDistribuicao(const QString& cStat, const QString& documentoXml, bool cte) {
    const QString lote = documentoXml.isEmpty()
                             ? QString()
                             : QStringLiteral(
                                   "<loteDistDFeInt><docZip NSU=\"000000000004711\" schema=\"%1\">%2</docZip>"
                                   "</loteDistDFeInt>")
                                   .arg(cte ? QStringLiteral("procCTe_v4.00.xsd") : QStringLiteral("procNFe_v4.00.xsd"),
                                        compactaDocZip(documentoXml));
    return QStringLiteral(
               "<retDistDFeInt versao=\"%5\" xmlns=\"%1\"><tpAmb>1</tpAmb><verAplic>1.4.0</verAplic>"
               "<cStat>%2</cStat><xMotivo>%3</xMotivo><dhResp>2026-12-17T10:00:05-03:00</dhResp>"
               "<ultNSU>000000000004711</ultNSU><maxNSU>000000000004711</maxNSU>%4</retDistDFeInt>")
        .arg(cte ? kNsCTe : kNsNFe, cStat, motivo(cStat), lote, cte ? QStringLiteral("1.00") : QStringLiteral("1.01"));
}

QString compactaDocZip(const QString& xml) {
    const QByteArray dados = xml.toUtf8();
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return QString::fromLatin1(saida.toBase64());
}

ComponentesEntradaDouble::ComponentesEntradaDouble() {
    anteriores_ = RegistraComponentesEntrada({
        [this](int empresa) -> std::unique_ptr<IComponenteNFeEntrada> {
            empresas << empresa;
            return std::make_unique<NFeDouble>(*this);
        },
        [this](int empresa) -> std::unique_ptr<IComponenteCTeEntrada> {
            empresas << empresa;
            return std::make_unique<CTeDouble>(*this);
        },
    });
}

ComponentesEntradaDouble::~ComponentesEntradaDouble() { RegistraComponentesEntrada(anteriores_); }

void ComponentesEntradaDouble::registra(const QString& chamada) {
    chamadas << chamada;
    if (!falhaEm.isEmpty() && chamada.startsWith(falhaEm)) throw Exception(QStringLiteral("Falha de comunicação com a SEFAZ."));
}

int ComponentesEntradaDouble::quantas(const QString& prefixo) const {
    int n = 0;
    for (const QString& c : chamadas) n += c.startsWith(prefixo);
    return n;
}

} // namespace zelta::netdoubles
