// The MDF-e endpoint's eleven operations on the wire, the load's manifests
// fetched through a double of the service as the partner window fetches
// them, and the factory's two modes.
#include "integration/partner-proxies/WSMDFe.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "tests/netdoubles/FakeMultiCTe.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTimeZone>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;
using netdoubles::FakeMultiCTe;

namespace {

QString arvoreDe(const char* operacao, const QList<SoapValue>& args) {
    const auto& reg = registro(MDFe);
    const auto& i = *reg.interface(QStringLiteral("IMDFe"));
    const net::soap::SoapCodec codec(i, reg);
    return arvore(codec.buildRequest(*i.operation(QString::fromUtf8(operacao)), args));
}

// A client as the window prepares it: the token header, short time-outs.
struct Cliente {
    net::soap::SoapClient soap;
    explicit Cliente(const QString& token, int totalMs = 5000) {
        soap.addHeader(cabecalhoToken(token));
        soap.http().setTimeouts(2000, totalMs);
    }
};

ProxyMultiCTe proxy(const QString& base, Cliente& c) {
    return GetIMDFe(false, base + QStringLiteral("/MDFe.svc"), &c.soap);
}

} // namespace

// IMDFe's operations in slot order: each one's parameters with their
// namespaces and nillable marks, its envelope and its result element.
TEST(MDFeOperacoes, OnzeOperacoesNaOrdemDaInterface) {
    const QString enumEmb = dataContract(ns::EmbEnumeradores), ws = dataContract(ns::WsMDFe);
    struct Param {
        const char* nome;
        QString tipoNs;
        const char* tipo;
        bool nillable;
    };
    const QString xs = net::soap::kXsdNs;
    const Param tipoDoc{"tipoDocumentoRetorno", enumEmb, "TipoDocumentoRetorno", false};
    struct Caso {
        const char* nome;
        const char* envelope;
        QList<Param> params;
    };
    const QList<Param> pagina = {{"protocoloIntegracaoCarga", xs, "int", false},
                                 tipoDoc,
                                 {"inicio", xs, "int", false},
                                 {"limite", xs, "int", false}};
    const char* kPagina = "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU";
    const Caso casos[] = {
        {"BuscarMDFes", kPagina, pagina},
        {"BuscarMDFesPorCarga", kPagina, pagina},
        {"BuscarMDFesPorPeriodo",
         kPagina,
         {{"dataInicial", xs, "string", true},
          {"dataFinal", xs, "string", true},
          tipoDoc,
          {"inicio", xs, "int", false},
          {"limite", xs, "int", false}}},
        {"BuscarMDFePorProtocolo", "RetornoOfMDFeUBGeyIFJ", {{"protocoloMDFe", xs, "int", false}, tipoDoc}},
        {"SolicitarEncerramentoMDFePorChaveCTe", "RetornoOfboolean", {{"chaveCTe", xs, "string", true}}},
        {"EnviarArquivoXMLMDFe", "RetornoOfstring", {{"arquivo", xs, "base64Binary", false}}},
        {"ConsultaStatusMDFePorChaveCTe", "RetornoOfStatusMDFeCgwIm_SdB", {{"chaveCTe", xs, "string", true}}},
        {"SolicitarEmissaoMDFe", "RetornoOfProtocoloMDFeManualUBGeyIFJ", {{"mdfeManual", ws, "MDFeManual", true}}},
        {"BuscarMDFesPorMDFeManual",
         kPagina,
         {{"protocoloIntegracaoMDFeManual", xs, "int", false},
          tipoDoc,
          {"inicio", xs, "int", false},
          {"limite", xs, "int", false}}},
        {"EnviarMDFeAquaviario", "RetornoOfboolean", {{"mdfeAquaviario", ws, "MDFeAquaviario", true}}},
        {"AtualizarSituacaoMDFeAquaviario",
         "RetornoOfboolean",
         {{"chaveMDFe", xs, "string", true},
          {"statusMDFe", dataContract(ns::Enumeradores), "StatusMDFe", false},
          {"protocolo", xs, "string", true},
          {"dataEvento", xs, "dateTime", false},
          {"mensagemRetornoSefaz", xs, "string", true},
          {"motivo", xs, "string", true}}},
    };
    const auto* i = registro(MDFe).interface(QStringLiteral("IMDFe"));
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->operations.size(), 11);
    unsigned posicao = 0;
    for (const Caso& c : casos) {
        const auto& op = i->operations[posicao];
        EXPECT_EQ(op.name, QString::fromUtf8(c.nome));
        EXPECT_EQ(operacoesMDFe()[posicao].posicao, posicao + 1) << c.nome;
        ++posicao;
        EXPECT_EQ(i->soapActionFor(op), QStringLiteral("http://tempuri.org/IMDFe/") + QString::fromUtf8(c.nome));
        ASSERT_TRUE(op.result);
        EXPECT_EQ(op.result->name, QString::fromUtf8(c.nome) + QStringLiteral("Result"));
        EXPECT_EQ(op.result->type, (net::soap::TypeKey{dataContract(ns::Sgt), QString::fromUtf8(c.envelope)}));
        EXPECT_TRUE(op.result->nillable && op.result->optional) << c.nome;
        ASSERT_NE(registro(MDFe).type(op.result->type), nullptr) << c.envelope;
        ASSERT_EQ(op.params.size(), c.params.size()) << c.nome;
        for (qsizetype k = 0; k < op.params.size(); ++k) {
            const auto& p = op.params[k];
            const Param& e = c.params[k];
            EXPECT_EQ(p.name, QString::fromUtf8(e.nome)) << c.nome;
            EXPECT_EQ(p.type, (net::soap::TypeKey{e.tipoNs, QString::fromUtf8(e.tipo)})) << c.nome << " " << e.nome;
            EXPECT_EQ(p.nillable, e.nillable) << c.nome << " " << e.nome;
            EXPECT_EQ(p.elementNamespace.value_or(QString()), kServiceNs) << c.nome << " " << e.nome;
        }
    }
    EXPECT_EQ(i->serviceName, QStringLiteral("MDFe"));
    EXPECT_EQ(i->portName, QStringLiteral("BasicHttpBinding_IMDFe"));
}

// The window's fetch on the wire: the four parameters in order, the kind of
// file asked by name, the endpoint's action and the token in the header.
TEST(MDFeOperacoes, BuscaPorCargaNoFio) {
    FakeMultiCTe servico;
    Cliente c(servico.token());
    ProxyMultiCTe p = proxy(servico.baseUrl(), c);
    ASSERT_TRUE(mdfesAceitos(buscarMDFesPorCarga(p, 731904, 7)));
    const auto pedido = servico.service().lastRequest();
    EXPECT_EQ(pedido.header("SOAPAction"), QByteArray("\"http://tempuri.org/IMDFe/BuscarMDFesPorCarga\""));
    EXPECT_EQ(pedido.path, QStringLiteral("/MDFe.svc"));
    EXPECT_EQ(arvore(pedido.body),
              linhas({"BuscarMDFesPorCarga @svc", "  protocoloIntegracaoCarga @svc = 731904",
                      "  tipoDocumentoRetorno @svc = PDF", "  inicio @svc = 0", "  limite @svc = 7"}));
    const QDomDocument doc = net::xml::parse(pedido.body);
    const QDomElement token =
        net::xml::child(doc.documentElement(), QStringLiteral("Header"), net::soap::kEnvelopeNs).firstChildElement();
    EXPECT_EQ(token.localName(), QStringLiteral("Token"));
    EXPECT_EQ(token.text(), servico.token());
}

// The page of two manifests as the double writes it: the first authorised
// with its CT-e lists, the second without a status nor lists; each with its
// own PDF decoded; the issuing carrier with its own members.
TEST(MDFeOperacoes, PaginaDeManifestosLida) {
    FakeMultiCTe servico;
    Cliente c(servico.token());
    ProxyMultiCTe p = proxy(servico.baseUrl(), c);
    const auto r = buscarMDFesPorCarga(p, 731904, 2);
    ASSERT_TRUE(mdfesAceitos(r));
    const auto ms = manifestosDaCarga(*r);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0].numero, 2741);
    EXPECT_EQ(ms[0].serie, 3);
    EXPECT_EQ(ms[0].chave, QStringLiteral("41260312345678000190580030000027411000027419"));
    EXPECT_EQ(ms[0].dataEmissao, QStringLiteral("09/03/2026 10:18:55"));
    EXPECT_EQ(ms[0].status, QStringLiteral("Autorizado"));
    EXPECT_EQ(letraSituacaoMDFe(ms[0].status), QStringLiteral("A"));
    EXPECT_EQ(ms[0].pdf, QByteArray("%PDF-1.4\n% MDF-e 2741\n%%EOF\n"));
    EXPECT_EQ(ms[1].numero, 2742);
    EXPECT_EQ(ms[1].status, std::nullopt); // omitted: not "Todos"
    EXPECT_EQ(letraSituacaoMDFe(ms[1].status), QStringLiteral("P"));
    EXPECT_EQ(ms[1].pdf, QByteArray("%PDF-1.4\n% MDF-e 2742\n%%EOF\n"));

    const auto pg = Pagina::de(*r);
    ASSERT_TRUE(pg);
    EXPECT_EQ(pg->numeroTotalDeRegistro(), 2);
    EXPECT_EQ(pg->item(2), nullptr);
    const SoapObject& m1 = *pg->item(0);
    const SoapObject& m2 = *pg->item(1);
    EXPECT_EQ(m1.value(QStringLiteral("ChavesDeCTe")).items().size(), 2u);
    EXPECT_EQ(m1.value(QStringLiteral("ProtocolosDeCTe")).items().at(1).toInt(), 993188);
    EXPECT_FALSE(m2.has(QStringLiteral("ChavesDeCTe")));
    EXPECT_FALSE(m2.has(QStringLiteral("ProtocolosDeCTe")));
    EXPECT_TRUE(m2.value(QStringLiteral("ChavesDeCTe")).isNil());
    const SoapValue t = m1.value(QStringLiteral("TransportadoraEmitente"));
    EXPECT_EQ(t.object().typeNamespace(), dataContract(ns::EmbPessoas));
    EXPECT_EQ(t.object().value(QStringLiteral("InscricaoST")).toString(), QStringLiteral("9073312450"));
    EXPECT_EQ(t.object().value(QStringLiteral("RazaoSocial")).toString(), QStringLiteral("Transportes Ribeira Ltda"));
    EXPECT_TRUE(t.object().value(QStringLiteral("Certificado")).isNil());
    EXPECT_EQ(t.object().value(QStringLiteral("Endereco")).object().value(QStringLiteral("CEP")).toString(),
              QStringLiteral("87065-300"));
    EXPECT_TRUE(m1.value(QStringLiteral("XMLAutorizacao")).isNil());
}

// The window's reading of the partner's codes, and an envelope without a
// page: nothing to store.
TEST(MDFeOperacoes, CodigosDaRespostaEEnvelopeSemPagina) {
    FakeMultiCTe servico;
    Cliente c(servico.token());
    ProxyMultiCTe p = proxy(servico.baseUrl(), c);
    struct Caso {
        int codigo;
        bool aceito;
    };
    for (const Caso k : {Caso{-1, false}, Caso{0, true}, Caso{299, true}, Caso{300, false}, Caso{500, false}}) {
        servico.caso(QStringLiteral("BuscarMDFesPorCarga")).codigo = k.codigo;
        servico.caso(QStringLiteral("BuscarMDFesPorCarga")).mensagem = QStringLiteral("Carga não encontrada");
        const auto r = buscarMDFesPorCarga(p, 731904, 2);
        EXPECT_EQ(mdfesAceitos(r), k.aceito) << k.codigo;
        EXPECT_EQ(r->codigoMensagem(), k.codigo);
        EXPECT_EQ(r->mensagem(), QStringLiteral("Carga não encontrada"));
    }
    servico.caso(QStringLiteral("BuscarMDFesPorCarga")).codigo = 200;
    servico.caso(QStringLiteral("BuscarMDFesPorCarga")).semObjeto = true;
    const auto r = buscarMDFesPorCarga(p, 731904, 2);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->temObjeto());
    EXPECT_TRUE(manifestosDaCarga(*r).empty());
    EXPECT_FALSE(mdfesAceitos(std::nullopt));
}

// A PDF is taken only when it is Base64: wrapped lines are; other text is
// refused, naming the manifest. A status the service does not list reads
// unset.
TEST(MDFeOperacoes, PdfEmBase64EStatusDesconhecido) {
    FakeMultiCTe servico;
    Cliente c(servico.token());
    ProxyMultiCTe p = proxy(servico.baseUrl(), c);
    const QString pdf = FakeMultiCTe::pdfDoMDFe(2741);
    const QString dobrado = pdf.left(8) + QStringLiteral("\r\n") + pdf.mid(8);
    QString pagina = FakeMultiCTe::paginaDeMDFes({{2741, QStringLiteral("Encerrado"), true}}, 1);
    servico.caso(QStringLiteral("BuscarMDFesPorCarga")).objeto = QString(pagina).replace(pdf, dobrado);
    auto ms = manifestosDaCarga(*buscarMDFesPorCarga(p, 731904, 1));
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].pdf, QByteArray("%PDF-1.4\n% MDF-e 2741\n%%EOF\n"));

    for (const QString& ruim :
         {QStringLiteral("JVBERi0x*LjQK"), QStringLiteral("JVBERiçx"), QStringLiteral("JVBE=Ri0x")}) {
        servico.caso(QStringLiteral("BuscarMDFesPorCarga")).objeto = QString(pagina).replace(pdf, ruim);
        const auto r = buscarMDFesPorCarga(p, 731904, 1);
        try {
            (void)manifestosDaCarga(*r);
            FAIL() << "PDF aceito: " << ruim.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(u"2741")) << e.message().toStdString();
        }
    }

    servico.caso(QStringLiteral("BuscarMDFesPorCarga")).objeto =
        FakeMultiCTe::paginaDeMDFes({{2741, QStringLiteral("Arquivado"), false}}, 1);
    ms = manifestosDaCarga(*buscarMDFesPorCarga(p, 731904, 1));
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].status, std::nullopt);
    EXPECT_EQ(letraSituacaoMDFe(ms[0].status), QStringLiteral("P"));
}

// A manifest's PDF of some megabytes comes whole.
TEST(MDFeOperacoes, PdfGrandeVemInteiro) {
    FakeMultiCTe servico;
    // What is checked is that the whole file arrives, not how fast: a loaded
    // machine (or a sanitizer build) may take several seconds over 4 MB of text.
    Cliente c(servico.token(), 120000);
    ProxyMultiCTe p = proxy(servico.baseUrl(), c);
    QByteArray grande("%PDF-1.4\n");
    for (int i = 0; grande.size() < 3 * 1024 * 1024; ++i) grande += QByteArray::number(qint64(i) * 7919 % 104729) + ' ';
    const QString pagina = FakeMultiCTe::paginaDeMDFes({{2741, QStringLiteral("Autorizado"), true}}, 1);
    servico.caso(QStringLiteral("BuscarMDFesPorCarga")).objeto =
        QString(pagina).replace(FakeMultiCTe::pdfDoMDFe(2741), QString::fromLatin1(grande.toBase64()));
    const auto ms = manifestosDaCarga(*buscarMDFesPorCarga(p, 731904, 1));
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].pdf, grande);
}

// Manifests of tens of megabytes: each PDF is decoded from the reply's file
// to its own, right to the byte, while the client never holds the reply; the
// copy of the reply the window logs comes without them. Over the cap of
// documents the reply is refused with its reason.
TEST(MDFeOperacoes, PdfsGrandesChegamPorArquivoDentroDoLimite) {
    FakeMultiCTe servico;
    Cliente c(servico.token(), 120000);
    // The double would compress the random text for minutes: the reply comes as it is.
    c.soap.http().setHeader("Accept-Encoding", "identity");
    ProxyMultiCTe p = proxy(servico.baseUrl(), c);
    QByteArray grande(20 * 1024 * 1024 + 3, Qt::Uninitialized);
    QRandomGenerator(2741).fillRange(reinterpret_cast<quint32*>(grande.data()), grande.size() / 4);
    grande.replace(0, 9, "%PDF-1.7\n");
    const QString pagina = FakeMultiCTe::paginaDeMDFes(
        {{2741, QStringLiteral("Autorizado"), true}, {2742, QStringLiteral("Encerrado"), true}}, 2);
    servico.caso(QStringLiteral("BuscarMDFesPorCarga")).objeto =
        QString(pagina).replace(FakeMultiCTe::pdfDoMDFe(2741), QString::fromLatin1(grande.toBase64()));
    const auto ms = manifestosDaCarga(*buscarMDFesPorCarga(p, 731904, 2));
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(QCryptographicHash::hash(ms[0].pdf, QCryptographicHash::Sha256),
              QCryptographicHash::hash(grande, QCryptographicHash::Sha256));
    EXPECT_EQ(ms[1].pdf, QByteArray("%PDF-1.4\n% MDF-e 2742\n%%EOF\n"));
    EXPECT_LT(c.soap.http().peakBufferedReplyBytes(), 1 << 20) << "the old read held the 27 MB reply";
    EXPECT_LT(c.soap.lastResponse().size(), 16 * 1024);
    EXPECT_FALSE(c.soap.lastResponse().contains(FakeMultiCTe::pdfDoMDFe(2742).toLatin1()));

    c.soap.http().setMaxReplyBytes(net::ReplyKind::Document, 1 << 20);
    try {
        (void)buscarMDFesPorCarga(p, 731904, 2);
        ADD_FAILURE() << "reply over the cap taken";
    } catch (const net::NetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("passou do tamanho aceito para esta chamada (1048576 bytes)")))
            << e.message().toStdString();
    }
    // The cap of documents is not the cap of messages.
    servico.caso(QStringLiteral("BuscarMDFesPorCarga")).objeto = pagina;
    c.soap.http().setMaxReplyBytes(net::ReplyKind::Message, 256);
    EXPECT_EQ(manifestosDaCarga(*buscarMDFesPorCarga(p, 731904, 2)).size(), 2u);
}

// The letter the window shows for each status.
TEST(MDFeOperacoes, LetraDaSituacao) {
    struct Caso {
        const char* status;
        const char* letra;
    };
    const Caso casos[] = {{"Autorizado", "A"},  {"Encerrado", "A"},      {"Cancelado", "C"},
                          {"EmDigitacao", "D"}, {"Rejeicao", "D"},       {"Todos", "P"},
                          {"Pendente", "P"},    {"EmCancelamento", "P"}, {"EventoInclusaoMotoristaEnviado", "P"}};
    for (const Caso& c : casos)
        EXPECT_EQ(letraSituacaoMDFe(QString::fromUtf8(c.status)), QString::fromUtf8(c.letra)) << c.status;
    EXPECT_EQ(letraSituacaoMDFe(std::nullopt), QStringLiteral("P"));
}

// The other operations through the double, each with its envelope, and the
// requests whose parameters the rules treat apart.
TEST(MDFeOperacoes, DemaisOperacoesPeloDuble) {
    FakeMultiCTe servico;
    Cliente c(servico.token());
    ProxyMultiCTe p = proxy(servico.baseUrl(), c);
    const auto um = Retorno::de(p.chama(QStringLiteral("BuscarMDFePorProtocolo"), {882741, "XML"}));
    ASSERT_TRUE(um && um->objetoContrato());
    EXPECT_EQ(um->objetoContrato()->value(QStringLiteral("StatusMDFe")).toString(), QStringLiteral("Encerrado"));
    const auto status = Retorno::de(p.chama(QStringLiteral("ConsultaStatusMDFePorChaveCTe"),
                                            {QStringLiteral("35260312345678000190570010000031871000031871")}));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->objetoTexto(), QStringLiteral("EmEncerramento"));
    const auto xml =
        Retorno::de(p.chama(QStringLiteral("EnviarArquivoXMLMDFe"), {SoapValue(QVariant(QByteArray("<MDFe/>")))}));
    EXPECT_EQ(xml->objetoTexto(), QStringLiteral("8d2e4b17-3f90-4c6a-b5d8-71e0a9c3f264"));
    EXPECT_EQ(netdoubles::childText(servico.ultimaChamada(QStringLiteral("EnviarArquivoXMLMDFe")).operation,
                                    QStringLiteral("arquivo")),
              QStringLiteral("PE1ERmUvPg=="));
    SoapObject manual(QStringLiteral("MDFeManual"), dataContract(ns::WsMDFe));
    manual.set(QStringLiteral("ProtocolosDasCargas"), SoapValue::list({731904}));
    const auto protocolo = Retorno::de(p.chama(QStringLiteral("SolicitarEmissaoMDFe"), {manual}));
    ASSERT_TRUE(protocolo && protocolo->objetoContrato());
    EXPECT_EQ(protocolo->objetoContrato()->value(QStringLiteral("protocoloMDFeManual")).toInt(), 66318);
    const auto fim = Retorno::de(p.chama(QStringLiteral("SolicitarEncerramentoMDFePorChaveCTe"), {SoapValue()}));
    EXPECT_TRUE(fim->objetoBooleano());

    // The event's date-time goes in the service namespace, never nil; the
    // texts left out go nil.
    const QDateTime evento(QDate(2026, 3, 9), QTime(14, 5, 33), QTimeZone(-3 * 3600));
    const QString t = arvoreDe("AtualizarSituacaoMDFeAquaviario",
                               {QStringLiteral("41260312345678000190580030000027411000027419"), "Encerrado",
                                QStringLiteral("941260000318299"), SoapValue(QVariant(evento))});
    const QStringList l = t.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(l.size(), 7) << t.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("AtualizarSituacaoMDFeAquaviario @svc"));
    EXPECT_EQ(l[2], QStringLiteral("  statusMDFe @svc = Encerrado"));
    ASSERT_TRUE(l[4].startsWith(QStringLiteral("  dataEvento @svc = "))) << l[4].toStdString();
    EXPECT_EQ(QDateTime::fromString(l[4].mid(20), Qt::ISODateWithMs).toMSecsSinceEpoch(), evento.toMSecsSinceEpoch());
    EXPECT_EQ(l[5], QStringLiteral("  mensagemRetornoSefaz @svc nil"));
    EXPECT_EQ(l[6], QStringLiteral("  motivo @svc nil"));
    EXPECT_EQ(servico.acoes().size(), 5);
}

// Faults, another firm's token and a service that never answers end the
// call with their own error.
TEST(MDFeOperacoes, FalhaTokenErradoETempoEsgotado) {
    FakeMultiCTe servico;
    {
        Cliente c(servico.token());
        ProxyMultiCTe p = proxy(servico.baseUrl(), c);
        servico.caso(QStringLiteral("BuscarMDFesPorCarga")).falha = QStringLiteral("Carga sem MDF-e emitido.");
        try {
            (void)buscarMDFesPorCarga(p, 731904, 2);
            FAIL() << "a falha SOAP passou como resposta";
        } catch (const net::SoapFault& f) {
            EXPECT_EQ(f.text(), QStringLiteral("Carga sem MDF-e emitido."));
        }
    }
    {
        Cliente c(QStringLiteral("token-de-outra-empresa"));
        ProxyMultiCTe p = proxy(servico.baseUrl(), c);
        EXPECT_THROW((void)p.chama(QStringLiteral("BuscarMDFes"), {1, "PDF", 0, 1}), net::SoapFault);
    }
    {
        Cliente c(servico.token(), 400);
        ProxyMultiCTe p = proxy(servico.baseUrl() + QStringLiteral("/Lento"), c);
        try {
            (void)buscarMDFesPorCarga(p, 731904, 2);
            FAIL() << "a chamada não esgotou o tempo";
        } catch (const net::NetError& e) {
            EXPECT_EQ(e.failure(), net::NetFailure::Timeout);
        }
    }
}

// The factory: address mode sets the URL; the description mode names the
// service and port and refuses calls; an empty address takes the setting.
TEST(MDFeOperacoes, FabricaNosDoisModosEEnderecoPadrao) {
    net::soap::SoapClient cliente;
    {
        ProxyMultiCTe p = GetIMDFe(false, QStringLiteral("https://tms.exemplo/api/MDFe.svc"), &cliente);
        EXPECT_EQ(&p.cliente(), &cliente);
        EXPECT_EQ(cliente.url(), QStringLiteral("https://tms.exemplo/api/MDFe.svc"));
        EXPECT_EQ(cliente.interfaceInfo().name, QStringLiteral("IMDFe"));
        EXPECT_FALSE(cliente.usesWsdl());
    }
    EXPECT_TRUE(cliente.isBound()); // the caller's client outlives the proxy
    netdoubles::FakeService servico;
    ProxyMultiCTe w = GetIMDFe(true, servico.baseUrl() + QStringLiteral("/MDFe.svc?wsdl"), &cliente);
    EXPECT_EQ(cliente.wsdlService(), QStringLiteral("MDFe"));
    EXPECT_EQ(cliente.wsdlPort(), QStringLiteral("BasicHttpBinding_IMDFe"));
    EXPECT_THROW((void)buscarMDFesPorCarga(w, 1, 1), Exception);
    EXPECT_EQ(servico.requestCount(), 0);

    qputenv("ZELTA_MULTICTE_MDFE_URL", "https://tms.exemplo/MDFe.svc");
    qputenv("ZELTA_MULTICTE_MDFE_WSDL", "https://tms.exemplo/MDFe.svc?wsdl");
    EXPECT_EQ(GetIMDFe(false, {}).cliente().url(), QStringLiteral("https://tms.exemplo/MDFe.svc"));
    ProxyMultiCTe d = GetIMDFe(true, {});
    EXPECT_EQ(d.cliente().wsdlLocation(), QStringLiteral("https://tms.exemplo/MDFe.svc?wsdl"));
    EXPECT_EQ(d.cliente().wsdlService(), QStringLiteral("MDFe"));
    // A given address wins over the setting.
    EXPECT_EQ(GetIMDFe(false, QStringLiteral("http://10.0.4.7/MDFe.svc")).cliente().url(),
              QStringLiteral("http://10.0.4.7/MDFe.svc"));
    qunsetenv("ZELTA_MULTICTE_MDFE_URL");
    qunsetenv("ZELTA_MULTICTE_MDFE_WSDL");
    ProxyMultiCTe semPadrao = GetIMDFe(false, {});
    EXPECT_TRUE(semPadrao.cliente().url().isEmpty());
    EXPECT_THROW((void)buscarMDFesPorCarga(semPadrao, 1, 1), Exception);
}
