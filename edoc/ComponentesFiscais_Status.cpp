// The fiscal components' talk with the tax authority's status services: the
// address of each service by environment, state and mode, the SOAP 1.2 call
// with the A1 certificate as TLS client certificate, and the certificate's expiry.
#include "edoc/ComponentesFiscais.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/net/HttpClient.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QTextStream>

#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <ctime>

namespace zelta {

namespace {

const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

QString envelope(const QString& elementoDados, const QString& namespaceWsdl, const QString& pedido) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap12:Envelope xmlns:soap12=\"%1\"><soap12:Body>"
                          "<%2 xmlns=\"%3\">%4</%2>"
                          "</soap12:Body></soap12:Envelope>")
        .arg(kSoap12, elementoDados, namespaceWsdl, pedido);
}

// The first element of that local name anywhere under `pai`.
QDomElement procura(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.localName() == nome || e.tagName() == nome) return e;
        const QDomElement dentro = procura(e, nome);
        if (!dentro.isNull()) return dentro;
    }
    return QDomElement();
}

QString ambienteTexto(int ambiente) { return QString::number(ambiente); }

} // namespace

QString secaoServidores(TModoOperacao modo, const QString& uf) {
    switch (modo) {
    case TModoOperacao::moNormal: return uf.trimmed().toUpper();
    case TModoOperacao::moSVCAN: return QStringLiteral("SVC-AN");
    case TModoOperacao::moSVCRS: return QStringLiteral("SVC-RS");
    case TModoOperacao::moSVCSP: return QStringLiteral("SVC-SP");
    case TModoOperacao::moEPEC: return QStringLiteral("EPEC");
    case TModoOperacao::moFSDA: return QStringLiteral("FS-DA");
    case TModoOperacao::moContingencia: return QStringLiteral("CONTINGENCIA");
    }
    return uf;
}

int codigoIBGEUF(const QString& uf) {
    static const QHash<QString, int> codigos = {
        {QStringLiteral("RO"), 11}, {QStringLiteral("AC"), 12}, {QStringLiteral("AM"), 13}, {QStringLiteral("RR"), 14},
        {QStringLiteral("PA"), 15}, {QStringLiteral("AP"), 16}, {QStringLiteral("TO"), 17}, {QStringLiteral("MA"), 21},
        {QStringLiteral("PI"), 22}, {QStringLiteral("CE"), 23}, {QStringLiteral("RN"), 24}, {QStringLiteral("PB"), 25},
        {QStringLiteral("PE"), 26}, {QStringLiteral("AL"), 27}, {QStringLiteral("SE"), 28}, {QStringLiteral("BA"), 29},
        {QStringLiteral("MG"), 31}, {QStringLiteral("ES"), 32}, {QStringLiteral("RJ"), 33}, {QStringLiteral("SP"), 35},
        {QStringLiteral("PR"), 41}, {QStringLiteral("SC"), 42}, {QStringLiteral("RS"), 43}, {QStringLiteral("MS"), 50},
        {QStringLiteral("MT"), 51}, {QStringLiteral("GO"), 52}, {QStringLiteral("DF"), 53},
    };
    return codigos.value(uf.trimmed().toUpper(), 0);
}

QString TspdComponenteFiscal::EnderecoServico(const QString& servico) const {
    const QString lista = Ambiente == AmbienteProducao ? ArquivoServidoresProd : ArquivoServidoresHom;
    if (lista.isEmpty() || !QFileInfo(lista).isFile())
        throw Exception(QStringLiteral("Lista de servidores da SEFAZ não encontrada: %1").arg(lista));
    const core::IniFile ini(lista, core::IniFile::Mode::Buffered);
    const QString secao = secaoServidores(ModoOperacao, UF);
    const QString endereco = ini.readString(secao, servico).trimmed();
    if (endereco.isEmpty())
        throw Exception(QStringLiteral("Endereço do serviço %1 não encontrado para [%2] em %3.").arg(servico, secao, lista));
    return endereco;
}

QString TspdComponenteFiscal::StatusDoServico() const {
    const TServicoStatus s = servicoStatus();
    const QString endereco = EnderecoServico(s.servico);
    net::HttpClient http;
    http.setRaiseHttpErrors(true);
    if (!ArquivoCadeiaCertificados.isEmpty()) http.setCaBundle(ArquivoCadeiaCertificados);
    if (!CaminhoCertificado.isEmpty()) http.setClientCertificate(CaminhoCertificado, SenhaCertificado.reveal());
    const QByteArray corpo = envelope(s.elementoDados, s.namespaceWsdl, s.pedido).toUtf8();
    const QByteArray tipo = "application/soap+xml; charset=utf-8; action=\"" + s.acao.toUtf8() + '"';
    const net::HttpResponse resposta = http.post(endereco, corpo, tipo);

    QDomDocument documento;
    QString erro;
    if (!documento.setContent(resposta.body, true, &erro))
        throw Exception(QStringLiteral("Resposta inválida do serviço de status: %1").arg(erro));
    const QDomElement retorno = procura(documento.documentElement(), s.retorno);
    if (retorno.isNull()) {
        const QDomElement falha = procura(documento.documentElement(), QStringLiteral("Text"));
        throw Exception(falha.isNull() ? QStringLiteral("Resposta do serviço de status sem %1.").arg(s.retorno)
                                       : falha.text().trimmed());
    }
    QString texto;
    QTextStream fluxo(&texto);
    retorno.save(fluxo, -1);
    return texto;
}

QDateTime TspdComponenteFiscal::VencimentoCertificado() const {
    if (CaminhoCertificado.trimmed().isEmpty())
        throw Exception(QStringLiteral("Certificado digital não informado nos parâmetros da empresa."));
    QFile arquivo(CaminhoCertificado);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Certificado digital não encontrado: %1").arg(CaminhoCertificado));
    const QByteArray dados = arquivo.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    PKCS12* pacote = d2i_PKCS12(nullptr, &p, long(dados.size()));
    if (!pacote) throw Exception(QStringLiteral("Certificado digital inválido (PKCS#12): %1").arg(CaminhoCertificado));
    auto liberaPacote = qScopeGuard([pacote] { PKCS12_free(pacote); });
    QByteArray senha = SenhaCertificado.reveal().toUtf8();
    auto apagaSenha = qScopeGuard([&senha] { senha.fill('\0'); });
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    if (!PKCS12_parse(pacote, senha.constData(), &chave, &certificado, nullptr) || !certificado) {
        EVP_PKEY_free(chave);
        X509_free(certificado);
        throw Exception(QStringLiteral("Não foi possível abrir o certificado digital (senha incorreta?): %1").arg(CaminhoCertificado));
    }
    auto libera = qScopeGuard([&] {
        EVP_PKEY_free(chave);
        X509_free(certificado);
    });
    struct tm quando {};
    if (!ASN1_TIME_to_tm(X509_get0_notAfter(certificado), &quando))
        throw Exception(QStringLiteral("Validade do certificado digital ilegível: %1").arg(CaminhoCertificado));
    const QDateTime utc(QDate(quando.tm_year + 1900, quando.tm_mon + 1, quando.tm_mday),
                        QTime(quando.tm_hour, quando.tm_min, quando.tm_sec), Qt::UTC);
    return utc.toLocalTime();
}

TspdComponenteFiscal::TServicoStatus TspdNFe::servicoStatus() const {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    return {QStringLiteral("NFeStatusServico"), ns, ns + QStringLiteral("/nfeStatusServicoNF"), QStringLiteral("nfeDadosMsg"),
            QStringLiteral("<consStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>%1</tpAmb>"
                           "<cUF>%2</cUF><xServ>STATUS</xServ></consStatServ>")
                .arg(ambienteTexto(Ambiente)).arg(codigoIBGEUF(UF)),
            QStringLiteral("retConsStatServ")};
}

TspdComponenteFiscal::TServicoStatus TspdCTe::servicoStatus() const {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4");
    return {QStringLiteral("CTeStatusServico"), ns, ns + QStringLiteral("/cteStatusServicoCT"), QStringLiteral("cteDadosMsg"),
            QStringLiteral("<consStatServCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>%1</tpAmb>"
                           "<cUF>%2</cUF><xServ>STATUS</xServ></consStatServCTe>")
                .arg(ambienteTexto(Ambiente)).arg(codigoIBGEUF(UF)),
            QStringLiteral("retConsStatServCte")};
}

TspdComponenteFiscal::TServicoStatus TspdMDFe::servicoStatus() const {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico");
    return {QStringLiteral("MDFeStatusServico"), ns, ns + QStringLiteral("/mdfeStatusServicoMDF"), QStringLiteral("mdfeDadosMsg"),
            QStringLiteral("<consStatServMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>%1</tpAmb>"
                           "<xServ>STATUS</xServ></consStatServMDFe>")
                .arg(ambienteTexto(Ambiente)),
            QStringLiteral("retConsStatServMDFe")};
}

} // namespace zelta
