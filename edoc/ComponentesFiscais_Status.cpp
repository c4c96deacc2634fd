// The fiscal components' talk with the tax authority's services: the
// address of each service by environment, state and mode, the SOAP 1.2 call
// with the A1 certificate as TLS client certificate, the status query, and
// the certificate's expiry.
#include "edoc/ComponentesFiscais.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QTextStream>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <ctime>

namespace zelta {

namespace {

// This namespace is what marks an envelope as SOAP 1.2. It goes together with the
// application/soap+xml content type set in chamaSefaz; SOAP 1.1 uses another namespace, text/xml
// and a SOAPAction header, so the two must change together.
const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

// The national environment's services, by environment, for lists that leave them out.
struct TServicoNacional {
    const char* servico;
    const char* producao;
    const char* homologacao;
};
constexpr TServicoNacional kServicosNacionais[] = {
    {"NFeRecepcaoEvento", "https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx",
     "https://hom1.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
    {"NFeDistribuicaoDFe", "https://www1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx",
     "https://hom1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"},
    {"CTeDistribuicaoDFe", "https://www1.cte.fazenda.gov.br/CTeDistribuicaoDFe/CTeDistribuicaoDFe.asmx",
     "https://hom1.cte.fazenda.gov.br/CTeDistribuicaoDFe/CTeDistribuicaoDFe.asmx"},
};

// Only the section "AN" has built-in addresses, and both section and service are compared with
// case. An environment other than production gets the homologacao address, so a wrong value never
// reaches production from here. An empty result means there is no default, and the caller decides
// whether that is an error.
QString enderecoNacional(const QString& secao, const QString& servico, int ambiente) {
    if (secao != u"AN") return {};
    for (const TServicoNacional& s : kServicosNacionais)
        if (servico == QLatin1String(s.servico))
            return QString::fromLatin1(ambiente == TspdComponenteFiscal::AmbienteProducao ? s.producao : s.homologacao);
    return {};
}

// The distribution services take the data element inside the operation's own element.
QString envelope(const QString& operacao, const QString& namespaceWsdl, const QString& elementoDados,
                 const QString& pedido, bool dadosNaOperacao) {
    // With dadosNaOperacao the WSDL namespace is declared on the operation's element and the data
    // element inherits it; without it the data element stands directly under Body and declares the
    // namespace itself. The request goes in as ready XML, unescaped, so it must be well formed and
    // carry no XML declaration.
    const QString dados =
        dadosNaOperacao
            ? QStringLiteral("<%1 xmlns=\"%2\"><%3>%4</%3></%1>").arg(operacao, namespaceWsdl, elementoDados, pedido)
            : QStringLiteral("<%1 xmlns=\"%2\">%3</%1>").arg(elementoDados, namespaceWsdl, pedido);
    // Both values go in through one arg call, which replaces the markers in a single pass. With
    // two chained calls, a "%2" inside the request's own text would be taken for a marker.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<soap12:Envelope xmlns:soap12=\"%1\"><soap12:Body>%2</soap12:Body></soap12:Envelope>")
        .arg(kSoap12, dados);
}

// The first element of that local name at or under `e`, any namespace.
QDomElement procuraLocal(const QDomElement& e, const QString& nome) {
    // The tag name is compared too because an element built without namespace processing has an
    // empty local name. The search is depth first, so an outer match wins over the ones nested in
    // it, and a null element simply yields null.
    if (e.localName() == nome || e.tagName() == nome) return e;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        const QDomElement achado = procuraLocal(f, nome);
        if (!achado.isNull()) return achado;
    }
    return {};
}

// The text of a SOAP fault of either version in the reply; empty when it holds none.
QString textoFalha(const QDomElement& raiz) {
    const QDomElement falha = procuraLocal(raiz, QStringLiteral("Fault"));
    if (falha.isNull()) return {};
    // SOAP 1.2 keeps the message in Reason/Text and SOAP 1.1 in faultstring. A fault with neither
    // falls through to the whole text of the Fault element, codes included.
    for (const QString& nome : {QStringLiteral("Text"), QStringLiteral("faultstring")}) {
        const QDomElement texto = procuraLocal(falha, nome);
        if (!texto.isNull()) return texto.text().trimmed();
    }
    return falha.text().trimmed();
}

// The reply's document, or null when the body is not XML.
QDomDocument documentoResposta(const QByteArray& corpo, QString* erro) {
    // The parse error becomes a null document plus a message because the caller still has the HTTP
    // status to look at. Raised here, it would hide a plain "HTTP 503" behind a complaint about an
    // HTML page that is not XML.
    try {
        return net::xml::parse(corpo, QStringLiteral("resposta da SEFAZ"));
    } catch (const Exception& e) {
        if (erro) *erro = e.message();
        return QDomDocument();
    }
}

QString ambienteTexto(int ambiente) { return QString::number(ambiente); }

} // namespace

// The result is the section name looked up in the server list, so these strings must match the
// list's headings. In normal mode it is the state itself, " rs " becoming "RS"; in the other modes
// the state plays no part. The return after the switch serves a value outside the enumeration.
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

// Case and outer spaces don't matter: " sp " gives 35. An unknown or empty state gives 0, which is
// no state's code, so callers can test for it.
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

// Reverse lookup done through codigoIBGEUF, so the numbers live in one table only. A new state has
// to enter both that table and the list here, or its code comes back empty. "35" gives "SP"; "99",
// "0" and "abc" give an empty string.
QString ufCodigoIBGE(const QString& codigo) {
    bool ok = false;
    const int numero = codigo.trimmed().toInt(&ok);
    if (!ok || numero <= 0) return {};
    for (const char* uf : {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                           "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"})
        if (codigoIBGEUF(QString::fromLatin1(uf)) == numero) return QString::fromLatin1(uf);
    return {};
}

QString TspdComponenteFiscal::EnderecoServico(const QString& servico) const {
    return EnderecoServicoNaSecao(secaoServidores(ModoOperacao, UF), servico);
}

// The address in the list wins, then the national default, and only when both are missing does it
// raise. That lets an installation override a national address in its own file, and lets the "AN"
// services in the table work with no file at all.
QString TspdComponenteFiscal::EnderecoServicoNaSecao(const QString& secao, const QString& servico) const {
    const QString lista = Ambiente == AmbienteProducao ? ArquivoServidoresProd : ArquivoServidoresHom;
    const QString padrao = enderecoNacional(secao, servico, Ambiente);
    // isFile also turns down a path that names a folder. A missing list is an error only for
    // services without a national default.
    if (lista.isEmpty() || !QFileInfo(lista).isFile()) {
        if (!padrao.isEmpty()) return padrao;
        throw Exception(QStringLiteral("Lista de servidores da SEFAZ não encontrada: %1").arg(lista));
    }
    const core::IniFile ini(lista, core::IniFile::Mode::Buffered);
    // An entry that is present but blank counts as absent after the trim, so it falls back to the
    // default instead of yielding an empty address.
    const QString endereco = ini.readString(secao, servico).trimmed();
    if (!endereco.isEmpty()) return endereco;
    if (!padrao.isEmpty()) return padrao;
    throw Exception(
        QStringLiteral("Endereço do serviço %1 não encontrado para [%2] em %3.").arg(servico, secao, lista));
}

// Posts the envelope and returns just the element named by c.retorno, as XML text without the SOAP
// wrapping. c.endereco must be filled in beforehand. Failures are told apart in a fixed order:
// SOAP fault, HTTP status, body that is not XML, expected element missing; each raises an
// Exception naming the service.
QString TspdComponenteFiscal::chamaSefaz(const TChamadaSefaz& c) const {
    net::HttpClient http;
    // The limits are multiplied by 1000 on their way to the client: a limit of 30 goes in as
    // 30000.
    http.setTimeouts(TempoLimiteConexao * 1000, TempoLimiteResposta * 1000);
    if (!ArquivoCadeiaCertificados.isEmpty()) http.setCaBundle(ArquivoCadeiaCertificados);
    if (!CaminhoCertificado.isEmpty()) http.setClientCertificate(CaminhoCertificado, SenhaCertificado.reveal());
    // SOAP 1.2 carries the action as a parameter of Content-Type. It is the WSDL namespace, a
    // slash and the operation, such as ".../NFeStatusServico4/nfeStatusServicoNF".
    const QByteArray tipo =
        "application/soap+xml; charset=utf-8; action=\"" + (c.namespaceWsdl + u'/' + c.operacao).toUtf8() + '"';
    const net::HttpResponse resposta = http.post(
        c.endereco, envelope(c.operacao, c.namespaceWsdl, c.elementoDados, c.pedido, c.dadosNaOperacao).toUtf8(), tipo);

    QString erro;
    // The body is read before the HTTP status is judged, because a SOAP fault usually arrives with
    // a status of 400 or 500. Testing the status first would lose the service's own explanation.
    const QDomDocument documento = documentoResposta(resposta.body, &erro);
    const QDomElement raiz = documento.documentElement();
    const QString falha = raiz.isNull() ? QString() : textoFalha(raiz);
    if (!falha.isEmpty())
        throw Exception(QStringLiteral("O serviço %1 da SEFAZ recusou o pedido: %2").arg(c.servico, falha));
    if (!resposta.isSuccess()) {
        const QString motivo = QString::fromLatin1(resposta.reason.trimmed());
        throw Exception(QStringLiteral("O serviço %1 da SEFAZ respondeu HTTP %2%3.")
                            .arg(c.servico)
                            .arg(resposta.status)
                            .arg(motivo.isEmpty() ? QString() : u' ' + motivo));
    }
    if (raiz.isNull())
        throw Exception(QStringLiteral("Resposta inválida do serviço %1 da SEFAZ: %2").arg(c.servico, erro));
    // The search starts at the envelope and goes down through Body and whatever result element the
    // service wraps around the reply, so those wrapper names need not be known.
    const QDomElement retorno = procuraLocal(raiz, c.retorno);
    if (retorno.isNull())
        throw Exception(QStringLiteral("Resposta do serviço %1 da SEFAZ sem %2.").arg(c.servico, c.retorno));
    QString texto;
    QTextStream fluxo(&texto);
    // An indent of -1 makes Qt write the element with no added line breaks or spaces, so the text
    // inside it is not altered by formatting.
    retorno.save(fluxo, -1);
    return texto;
}

// servicoStatus describes the call for one kind of document but leaves the address empty. It is
// filled in here from the current mode, state and environment, before the call is made.
QString TspdComponenteFiscal::StatusDoServico() const {
    TChamadaSefaz c = servicoStatus();
    c.endereco = EnderecoServico(c.servico);
    return chamaSefaz(c);
}

namespace {

// The company's A1 certificate opened: its key and certificate, freed with it.
struct TCertificadoAberto {
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    // Both OpenSSL functions accept null, so a holder that was only partly filled when an
    // exception passed through is released correctly. It owns raw pointers and has no copy
    // handling: a copy would free them twice, which is why it is passed by reference.
    ~TCertificadoAberto() {
        EVP_PKEY_free(chave);
        X509_free(certificado);
    }
};

// Fills `aberto` or raises. On return the certificate is set, but the key may still be null when
// the package holds none: reading the expiry can do without it, and assinaTexto tests for it.
void abreCertificado(const QString& caminho, const TextoSecreto& senhaCertificado, TCertificadoAberto& aberto) {
    if (caminho.trimmed().isEmpty())
        throw Exception(QStringLiteral("Certificado digital não informado nos parâmetros da empresa."));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Certificado digital não encontrado: %1").arg(caminho));
    const QByteArray dados = arquivo.readAll();
    // d2i_PKCS12 moves the pointer it is given past what it has read, hence a variable of its own.
    // `dados` must stay alive until the call returns.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    PKCS12* pacote = d2i_PKCS12(nullptr, &p, long(dados.size()));
    if (!pacote) throw Exception(QStringLiteral("Certificado digital inválido (PKCS#12): %1").arg(caminho));
    auto liberaPacote = qScopeGuard([pacote] { PKCS12_free(pacote); });
    QByteArray senha = senhaCertificado.reveal().toUtf8();
    // The guard overwrites this copy of the password on every way out, including the exception
    // raised below for a wrong password.
    auto apagaSenha = qScopeGuard([&senha] { senha.fill('\0'); });
    if (!PKCS12_parse(pacote, senha.constData(), &aberto.chave, &aberto.certificado, nullptr) || !aberto.certificado)
        throw Exception(QStringLiteral("Não foi possível abrir o certificado digital (senha incorreta?): %1").arg(caminho));
}

} // namespace

// Opens the certificate file afresh at each call, so a replaced file is seen at once. It raises
// when the file can't be opened or its date can't be read.
QDateTime TspdComponenteFiscal::VencimentoCertificado() const {
    TCertificadoAberto aberto;
    abreCertificado(CaminhoCertificado, SenhaCertificado, aberto);
    struct tm quando {};
    if (!ASN1_TIME_to_tm(X509_get0_notAfter(aberto.certificado), &quando))
        throw Exception(QStringLiteral("Validade do certificado digital ilegível: %1").arg(CaminhoCertificado));
    // struct tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January
    // 2025. The certificate's date is in UTC, so it is built as such and only then converted; read
    // as local time it would be off by the zone's offset.
    const QDateTime utc(QDate(quando.tm_year + 1900, quando.tm_mon + 1, quando.tm_mday),
                        QTime(quando.tm_hour, quando.tm_min, quando.tm_sec), Qt::UTC);
    return utc.toLocalTime();
}

// Signs the bytes as given with SHA-1 and the certificate's private key. The result is the raw
// signature, so a caller that needs Base64 has to encode it.
QByteArray TspdComponenteFiscal::assinaTexto(const QByteArray& texto) const {
    TCertificadoAberto aberto;
    abreCertificado(CaminhoCertificado, SenhaCertificado, aberto);
    if (!aberto.chave) throw Exception(QStringLiteral("O certificado digital não traz a chave privada: %1").arg(CaminhoCertificado));
    EVP_MD_CTX* contexto = EVP_MD_CTX_new();
    auto libera = qScopeGuard([contexto] { EVP_MD_CTX_free(contexto); });
    size_t tamanho = 0;
    // The first Final call, with a null buffer, only asks for the largest size the signature can
    // take; nothing is signed yet. The second writes it and sets `tamanho` to the real length,
    // which may be smaller, hence the resize afterwards.
    if (!contexto || EVP_DigestSignInit(contexto, nullptr, EVP_sha1(), nullptr, aberto.chave) != 1 ||
        EVP_DigestSignUpdate(contexto, texto.constData(), size_t(texto.size())) != 1 ||
        EVP_DigestSignFinal(contexto, nullptr, &tamanho) != 1)
        throw Exception(QStringLiteral("Não foi possível assinar com o certificado digital."));
    QByteArray assinatura(qsizetype(tamanho), Qt::Uninitialized);
    if (EVP_DigestSignFinal(contexto, reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho) != 1)
        throw Exception(QStringLiteral("Não foi possível assinar com o certificado digital."));
    assinatura.resize(qsizetype(tamanho));
    return assinatura;
}

TChamadaSefaz TspdNFe::servicoStatus() const {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    // The values are positional and follow the order of TChamadaSefaz's fields, the empty second
    // one being the address that StatusDoServico sets. For the state "SP" the request carries cUF
    // 35.
    return {
        QStringLiteral("NFeStatusServico"),
        {},
        ns,
        QStringLiteral("nfeStatusServicoNF"),
        QStringLiteral("nfeDadosMsg"),
        false,
        QStringLiteral("<consStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>%1</tpAmb>"
                       "<cUF>%2</cUF><xServ>STATUS</xServ></consStatServ>")
            .arg(ambienteTexto(Ambiente))
            .arg(codigoIBGEUF(UF)),
        QStringLiteral("retConsStatServ")};
}

// Same shape as the NFe query, but the request, the reply and the namespace have CTe names of
// their own; c.retorno must match the reply's root or chamaSefaz raises.
TChamadaSefaz TspdCTe::servicoStatus() const {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4");
    return {
        QStringLiteral("CTeStatusServico"),
        {},
        ns,
        QStringLiteral("cteStatusServicoCT"),
        QStringLiteral("cteDadosMsg"),
        false,
        QStringLiteral("<consStatServCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>%1</tpAmb>"
                       "<cUF>%2</cUF><xServ>STATUS</xServ></consStatServCTe>")
            .arg(ambienteTexto(Ambiente))
            .arg(codigoIBGEUF(UF)),
        QStringLiteral("retConsStatServCTe")};
}

// The MDFe request has no cUF, so the state affects only the address, and its layout version is
// 3.00 rather than 4.00.
TChamadaSefaz TspdMDFe::servicoStatus() const {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico");
    return {QStringLiteral("MDFeStatusServico"),
            {},
            ns,
            QStringLiteral("mdfeStatusServicoMDF"),
            QStringLiteral("mdfeDadosMsg"),
            false,
            QStringLiteral(
                "<consStatServMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>%1</tpAmb>"
                "<xServ>STATUS</xServ></consStatServMDFe>")
                .arg(ambienteTexto(Ambiente)),
            QStringLiteral("retConsStatServMDFe")};
}

} // namespace zelta
