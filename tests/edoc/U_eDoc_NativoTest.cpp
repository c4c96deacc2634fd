/*
 * Tests the local document window and the fiscal components behind it, from pure functions up to
 * whole pages of the window. The first tests call mode lists, reply parsers, ini reading and
 * certificate handling directly. The Nativo fixture then builds a database, a certificate, two ini
 * files and a fake tax service, and abreNFe shows the window modally while a callback acts on it.
 * Data and replies that the window reads on opening must be set before that call. Expected boxes
 * are queued in dialogs before the action that raises them, and results are read from labels,
 * tables, files or recorded requests.
 */
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Certificados.h"
#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/U_eDoc_Inutilizacao.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_Modos.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"
#include "platform/print/PageRenderer.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/FakeTlsService.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;
using netdoubles::FakeService;
using netdoubles::RecordedRequest;

// One password serves both the making of the test certificates and the settings of the components.
// The wrong-password steps change it in the component alone, so the certificate file stays
// readable with this one.
const QString kSenhaCertificado = QStringLiteral("Cert#2030!");

// A status reply of the tax authority as SOAP 1.2 carries it.
FakeReply retornoStatus(const QString& cStat, const QString& motivo) {
    // The two-argument arg() fills %1 and %2 in one pass, so a reason that itself held "%1" would
    // be left as it is. The state code is fixed at 51 whatever state the caller asks for, and the
    // bytes are UTF-8 to agree with the declared charset.
    return FakeReply::bytes(
        QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                       "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
                       "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                       "<verAplic>SVRS</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>51</cUF></retConsStatServ>"
                       "</nfeResultMsg></soap:Body></soap:Envelope>")
            .arg(cStat, motivo)
            .toUtf8(),
        "application/soap+xml; charset=utf-8");
}

// Replaces the whole file and returns its path, so a call can stand where the path is needed. A
// failed open is reported as a test failure without leaving the caller.
QString escreve(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
    return arquivo;
}

// A file that cannot be opened reads as a null string, which compares equal to an empty one, so a
// check for expected content fails without a separate test for existence.
QString le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// --- Mode lists and emission forms ----------------------------------------------------------------

TEST(NativoModos, ModeListsByState) {
    // The contingency service depends on both the state and the document: PE has SVC-RS for NF-e
    // but SVC-SP for CT-e. It takes the second place in the NF-e list and the third in the CT-e
    // list, after FS-DA. With no state given, that item is left out and the others keep their
    // order.
    const struct {
        const char* uf;
        QStringList nfe;
        QStringList cte;
    } casos[] = {
        {"SP", {"Normal", "SVC-AN", "EPEC"}, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}},
        {"MT", {"Normal", "SVC-RS", "EPEC"}, {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}},
        {"PE", {"Normal", "SVC-RS", "EPEC"}, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}},
        {"RS", {"Normal", "SVC-AN", "EPEC"}, {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}},
        {"", {"Normal", "EPEC"}, {"Normal", "FS-DA", "EPEC", "NFF"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(ModosNFe(QString::fromLatin1(c.uf)), c.nfe);
        EXPECT_EQ(ModosCTe(QString::fromLatin1(c.uf)), c.cte);
    }
}

TEST(NativoModos, EmissionFormOfTheChosenItem) {
    // Index and text are both passed because a position alone is ambiguous: index 1 is the SVC
    // item in the NF-e list and FS-DA in the CT-e list. So 1 with "SVC-RS" gives code 7, while 1
    // with "FS-DA" gives 5. "NFF" and an empty choice with index -1 both fall back to code 1,
    // Normal.
    const struct {
        int indice;
        const char* texto;
        int codigo;
        const char* descricao;
    } casos[] = {
        {0, "Normal", 1, "Normal"},
        // The NF-e list's second item is the state's SVC: its own code, never FS-DA.
        {1, "SVC-AN", 6, "SVC-AN"},
        {1, "SVC-RS", 7, "SVC-RS"},
        {2, "EPEC", 4, "EPEC"},
        {1, "FS-DA", 5, "FS-DA"},
        {1, "Contingência", 5, "FS-DA"},
        {4, "NFF", 1, "Normal"},
        {-1, "", 1, "Normal"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The texts are decoded as UTF-8 because "Contingência" has a letter outside ASCII; read
        // as Latin-1 it would not match.
        const TFormaEmissao f = RetornaFormaEmissaoModo(c.indice, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.codigo, c.codigo);
        EXPECT_EQ(f.descricao, QString::fromUtf8(c.descricao));
    }
    // The CT-e function goes by the text alone. "NFF" has its own code 3 here, where the NF-e
    // function gives 1, and a text outside the list such as "SCAN" falls back to 1.
    const std::pair<const char*, int> cte[] = {{"Normal", 1}, {"FS-DA", 5}, {"SVC-RS", 7}, {"SVC-SP", 8},
                                               {"EPEC", 4},   {"NFF", 3},   {"SCAN", 1}}; // EPEC is 4 in the CT-e layout
    for (const auto& [texto, codigo] : cte) EXPECT_EQ(RetornaFormaEmissaoCTeModo(QString::fromLatin1(texto)).codigo, codigo) << texto;
}

TEST(NativoModos, ManagerServiceStatusReply) {
    // The fixed width of 13 holds for both lines: "0 - Inativo |" has a blank before the bar and
    // "1 - Operando|" has none, yet each is 13 characters long. What follows is trimmed, and the
    // ";" that ends the SCAN line is not part of the result.
    const QString resposta = QStringLiteral("[Status]\r\nAMBIENTE=2 - Homologação|\r\nMODOATUAL=SVCRS|\r\n"
                                            "SCAN=0 - Inativo | Contingência desativada;\r\n"
                                            "NORMAL=1 - Operando| 107 Serviço em Operação\r\n[Estatística]\r\nTempoMedio=1\r\n");
    const TStatusNFCe s = ValidarStatusNFeParametros(resposta);
    EXPECT_EQ(s.Ambiente, QStringLiteral("2 - Homologação"));
    EXPECT_EQ(s.Modo, 5);
    // The 13 characters after each marker are the code and its separator.
    EXPECT_EQ(s.SitScan, QStringLiteral("Contingência desativada"));
    EXPECT_EQ(s.SitSefaz, QStringLiteral("107 Serviço em Operação"));
    // These mode numbers are a scale of their own, apart from the emission codes: SVCRS is 5 here,
    // while the emission code of SVC-RS is 7. Some names share a number, FSDA with FS and SVCAN
    // with EPEC, so the name cannot be recovered from the number.
    const std::pair<const char*, int> modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1},    {"DPEC", 2},
                                                 {"SCAN", 3},   {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}};
    for (const auto& [modo, codigo] : modos)
        EXPECT_EQ(ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=1|MODOATUAL=%1|SCAN=").arg(QString::fromLatin1(modo))).Modo, codigo)
            << modo;
    // An unknown mode keeps the one the record had.
    TStatusNFCe antes;
    antes.Modo = 3;
    EXPECT_EQ(ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=1|MODOATUAL=OFFLINE|SCAN="), antes).Modo, 3);
}

// --- nfeConfig.ini ----------------------------------------------------------------------------------

TEST(NativoConfiguracao, ReceiptPollingSettingsAndTheirDefaults) {
    // Each key falls back by itself: "um so" takes 5000 from the default and 4 from the file. A
    // key that is present but empty counts as missing, just like an absent section or an absent
    // file.
    const struct {
        const char* nome;
        const char* conteudo;   // null: no file
        int intervalo;
        int tentativas;
    } casos[] = {
        {"sem arquivo", nullptr, 5000, 2},
        {"sem secao", "[NFE]\nAmbiente=2\n", 5000, 2},
        {"chaves vazias", "[NFe]\nIntervaloConsulta=\nNumeroTentativas=\n", 5000, 2},
        {"valores", "[NFe]\nIntervaloConsulta=3000\nNumeroTentativas=7\n", 3000, 7},
        {"um so", "[NFe]\nNumeroTentativas=4\n", 5000, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new folder for each case keeps the file written back by one case from being found by
        // the next; "sem arquivo" would otherwise start with a file.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("nfeConfig.ini"));
        if (c.conteudo) escreve(arquivo, QString::fromLatin1(c.conteudo));
        const TConfiguracaoConsultaNFe lido = LerConfiguracaoConsultaNFe(arquivo);
        EXPECT_EQ(lido.intervaloConsulta, c.intervalo);
        EXPECT_EQ(lido.numeroTentativas, c.tentativas);
        // What was missing is written back; what was there stays.
        const core::IniFile depois(arquivo, core::IniFile::Mode::Buffered);
        EXPECT_EQ(depois.readString(QStringLiteral("NFe"), QStringLiteral("IntervaloConsulta")), QString::number(c.intervalo));
        EXPECT_EQ(depois.readString(QStringLiteral("NFe"), QStringLiteral("NumeroTentativas")), QString::number(c.tentativas));
    }
}

TEST(NativoConfiguracao, NonNumericValueFailsNamingTheKey) {
    QTemporaryDir pasta;
    // A number with a unit is not taken as 5 and not replaced by the default. The error has to
    // carry the key with its raw text, so that the line can be found in the file.
    const QString arquivo = escreve(pasta.filePath(QStringLiteral("nfeConfig.ini")), QStringLiteral("[NFe]\nIntervaloConsulta=5s\n"));
    try {
        LerConfiguracaoConsultaNFe(arquivo);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("IntervaloConsulta=5s"))) << e.message().toStdString();
    }
}

// --- Certificate -------------------------------------------------------------------------------------

TEST(NativoCertificado, ExpiryOfTheA1CertificateAndAWrongPasswordThatNeverShows) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("a1.pfx"));
    criaCertificadoPkcs12(arquivo, kSenhaCertificado, 30);
    TspdNFe nfe;
    nfe.CaminhoCertificado = arquivo;
    nfe.SenhaCertificado = kSenhaCertificado;
    const QDateTime vencimento = nfe.VencimentoCertificado();
    // Only the dates are compared, since the hour at which the certificate was made plays no part
    // in the days left.
    EXPECT_EQ(QDate::currentDate().daysTo(vencimento.date()), 30);

    // The same component is used again with only the password changed, so the second call has to
    // open the certificate again; an expiry date kept from the first call would make this step
    // fail.
    nfe.SenhaCertificado = QStringLiteral("senha-errada-123");
    try {
        nfe.VencimentoCertificado();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("senha-errada-123")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("senha incorreta")));
    }
    // The wrong password of the step before is still set here, and the check looks at the type of
    // the exception, not at its text.
    nfe.CaminhoCertificado = pasta.filePath(QStringLiteral("nao-existe.pfx"));
    EXPECT_THROW(nfe.VencimentoCertificado(), Exception);
}

TEST(NativoCertificado, StatusGoesOverMutualTlsWithTheA1CertificateAndNeverWithoutIt) {
    QTemporaryDir pasta;
    // One certificate authority signs for both sides: the service gets it to check the client, and
    // the component gets the same file as its chain to check the service. The client's certificate
    // and key come as a PKCS#12 file under the common password.
    const CadeiaTls cadeia = criaCadeiaTls(pasta.path(), kSenhaCertificado);
    netdoubles::FakeTlsService sefaz(cadeia.servidorCertificado, cadeia.servidorChave, cadeia.ca,
                                     retornoStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao")));
    TspdNFe nfe;
    nfe.UF = QStringLiteral("SP");
    // The section name must equal the component's UF, and the key names the service whose address
    // is looked up. The port of the fake service is known only at run time, so the file is written
    // after the service has started.
    nfe.ArquivoServidoresHom = escreve(pasta.filePath(QStringLiteral("servidores.ini")),
                                       QStringLiteral("[SP]\nNFeStatusServico=%1/ws/NFeStatusServico4.asmx\n").arg(sefaz.baseUrl()));
    nfe.ArquivoCadeiaCertificados = cadeia.ca;
    nfe.CaminhoCertificado = cadeia.clienteP12;
    nfe.SenhaCertificado = kSenhaCertificado;
    EXPECT_EQ(LerRetornoSefaz(nfe.StatusDoServico()).situacao, QStringLiteral("107"));
    EXPECT_EQ(sefaz.requestCount(), 1);
    // The subject is the one the service saw during the handshake. It shows that the client
    // certificate was really presented and not merely loaded.
    EXPECT_TRUE(sefaz.lastClientSubject().contains(QStringLiteral("11222333000181"))) << sefaz.lastClientSubject().toStdString();

    // A wrong password never shows in the failure, and nothing reaches the service.
    nfe.SenhaCertificado = QStringLiteral("errada-987");
    try {
        nfe.StatusDoServico();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("errada-987")));
    }
    // Without a certificate the service refuses the connection.
    nfe.CaminhoCertificado.clear();
    // Any exception will do here, because the refusal comes from the TLS layer and its wording is
    // not under test. The count that follows is still 1 from the successful call, which covers
    // both the wrong password and the missing certificate.
    EXPECT_ANY_THROW(nfe.StatusDoServico());
    EXPECT_EQ(sefaz.requestCount(), 1);
}

// The CT-e and MDF-e status services answer with the elements their
// published schemas name (retConsStatServCTe, retConsStatServMDFe): the
// components read those, and their code and reason.
TEST(NativoStatus, CTeAndMDFeStatusReadThePublishedReplyElements) {
    QTemporaryDir pasta;
    netdoubles::FakeService sefaz;
    // Each row holds what differs between the two services: the path, the element that wraps the
    // result, its namespace and the reply itself. The envelope around them is the same and is
    // built in the handler.
    const struct {
        const char* caminho;
        const char* resultado;
        const char* wsdl;
        const char* retorno;
    } servicos[] = {
        {"/ws/CTeStatusServicoV4", "cteResultMsg", "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4",
         "<retConsStatServCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb>"
         "<verAplic>SVRS</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>41</cUF>"
         "</retConsStatServCTe>"},
        {"/ws/MDFeStatusServico", "mdfeResultMsg", "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico",
         "<retConsStatServMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb>"
         "<verAplic>RS</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>41</cUF>"
         "</retConsStatServMDFe>"},
    };
    // The row is copied into the handler, which runs later, when the component posts its request.
    // In the envelope %1 stands twice, for the opening and the closing tag, so both always agree.
    for (const auto& s : servicos)
        sefaz.on(QStringLiteral("POST"), QString::fromLatin1(s.caminho), [s](const netdoubles::RecordedRequest&) {
            return FakeReply::bytes(QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                                                   "<soap:Body><%1 xmlns=\"%2\">%3</%1></soap:Body></soap:Envelope>")
                                        .arg(QLatin1String(s.resultado), QLatin1String(s.wsdl), QLatin1String(s.retorno))
                                        .toUtf8(),
                                    "application/soap+xml; charset=utf-8");
        });
    const QString servidores = escreve(pasta.filePath(QStringLiteral("servidores.ini")),
                                       QStringLiteral("[PR]\nCTeStatusServico=%1/ws/CTeStatusServicoV4\n"
                                                      "MDFeStatusServico=%1/ws/MDFeStatusServico\n")
                                           .arg(sefaz.baseUrl()));
    criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenhaCertificado, 300, true);
    TspdCTe cte;
    TspdMDFe mdfe;
    // The list needs elements of one type, hence the casts to the common base. Going through the
    // base pointer also checks that each component picks its own service: both get the same
    // servidores.ini and differ only in the key they read.
    for (TspdComponenteFiscal* c : {static_cast<TspdComponenteFiscal*>(&cte), static_cast<TspdComponenteFiscal*>(&mdfe)}) {
        c->UF = QStringLiteral("PR");
        c->ArquivoServidoresHom = servidores;
        c->CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
        c->SenhaCertificado = kSenhaCertificado;
        // The exception is caught inside the loop, so a failure of the CT-e component is reported
        // and the MDF-e component is still tried.
        try {
            EXPECT_EQ(LerRetornoSefaz(c->StatusDoServico()).situacao, QStringLiteral("107"));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_EQ(sefaz.requestCount(), 2);
}

// --- The window -----------------------------------------------------------------------------------------

class Nativo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // Runs before a test can ask for a window. The windows are gathered in janelas, from which
        // TearDown releases those that are still alive.
        RegistraNativosTeste(pasta.path(), janelas);
        // The database clock is set to 10:00 of the current day because the days left of a
        // certificate are counted there, while the tests work out their expected dates from
        // QDate::currentDate(). With two different days the counts would not agree.
        db.setClock(QDateTime(QDate::currentDate(), QTime(10, 0)));
        // 200 days is far beyond the 50 that apply when the company sets no limit, so the window
        // opens without an expiry notice unless a test writes another certificate over this file.
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenhaCertificado, 200);
        // The contingency reasons are one text split at ";", here into two entries. A test that
        // needs other parameters updates this row afterwards, before it opens the window.
        insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("N")},
                             {QStringLiteral("CAMINHO_CERTIFICADO"), pasta.filePath(QStringLiteral("a1.pfx"))},
                             {QStringLiteral("SENHA_CERTIFICADO"), kSenhaCertificado},
                             {QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"),
                              QStringLiteral("Falha de comunicação com a SEFAZ;Queda de energia")}});
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        // nfeConfig.ini gives the environment and the path of the second file, and servidores.ini
        // gives the addresses. MT has its own status address, and the contingency service has a
        // section under its own name, so the requests to each can be told apart by path.
        escreve(pasta.filePath(QStringLiteral("nfeConfig.ini")),
                QStringLiteral("[NFE]\nAmbiente=2\nArquivoServidoresHom=%1\n").arg(pasta.filePath(QStringLiteral("servidores.ini"))));
        escreve(pasta.filePath(QStringLiteral("servidores.ini")),
                QStringLiteral("[MT]\nNFeStatusServico=%1/nfe/mt\n[SVC-RS]\nNFeStatusServico=%1/nfe/svcrs\n").arg(sefaz.baseUrl()));
        // The handlers read the members normal and contingencia when a request comes in. A test
        // can therefore put another reply there after SetUp, as long as it does so before the
        // window asks.
        sefaz.on(QStringLiteral("POST"), QStringLiteral("/nfe/mt"), [this](const RecordedRequest&) { return normal; });
        sefaz.on(QStringLiteral("POST"), QStringLiteral("/nfe/svcrs"), [this](const RecordedRequest&) { return contingencia; });
        insereNota(10, QStringLiteral("D"), 1);
    }

    void TearDown() override {
        // The windows are released while the database of the base fixture still exists, since they
        // hold queries on it.
        LiberaNativosTeste(janelas);
        EdocTest::TearDown();
    }

    // The document number is 1000 plus the id, so note 10 appears as 1010 in messages. An empty
    // key is stored as NULL, not as an empty text. The id must be new: SetUp has already used 10.
    void insereNota(int id, const QString& situacao, int forma, const QString& chave = QString()) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, DEST_NOME, VALOR_TOTAL, FORMA_EMISSAO, CHAVE_ACESSO) "
                               "VALUES (:ID, 1, :S, :N, 1, 1, 'Casa de Carnes Boa Vista', 1520.4, :F, :K)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao}, {QStringLiteral("N"), 1000 + id},
                        {QStringLiteral("F"), forma}, {QStringLiteral("K"), chave.isEmpty() ? QVariant() : QVariant(chave)}}));
    }

    TF_eDoc_Nativo* novaJanela() {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1, pasta.path());
        // The result is null when the factory gives another class of window, so callers check it
        // before use.
        return dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    }

    // Opens note 10 on the NF-e page and runs `acao` while the window shows.
    void abreNFe(const std::function<void(TF_eDoc_Nativo&)>& acao, TNFe* nfe = nullptr) {
        // The dialog expectation has to be registered first, because gerenciarNFe blocks until the
        // window closes. An ASSERT that fails inside acao returns from that lambda alone, so the
        // close still follows and the modal call ends. The note's data goes to the caller's TNFe,
        // or to a local one when none is passed.
        TF_eDoc_Nativo* j = novaJanela();
        ASSERT_NE(j, nullptr);
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            acao(*j);
            d.close();
        });
        TNFe resultado;
        j->gerenciarNFe(10, nfe ? *nfe : resultado);
    }

    // Counts by exact path, adding 1 for a match and 0 otherwise. That separates the state's
    // service from the contingency service, which the total of the fake service cannot do.
    int pedidos(const QString& caminho) const {
        int n = 0;
        for (const RecordedRequest& r : sefaz.requests()) n += r.path == caminho;
        return n;
    }

    QTemporaryDir pasta;
    FakeService sefaz;
    FakeReply normal = retornoStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao"));
    FakeReply contingencia = retornoStatus(QStringLiteral("107"), QStringLiteral("Servico em Operacao"));
    // QPointers become null when a window frees itself, so a window closed during a test is not
    // released a second time.
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    TestModalRunner runner;
};

TEST_F(Nativo, FactoryGivesTheLocalWindowForAnyMensageiroButMAndFreesItOnceClosed) {
    TNFe nfe;
    QPointer<TF_eDoc_Nativo> janela;
    abreNFe([&](TF_eDoc_Nativo& j) {
        janela = &j;
        EXPECT_EQ(j.spdNFe().UF, QStringLiteral("MT"));
        EXPECT_EQ(j.spdNFe().CaminhoCertificado, pasta.filePath(QStringLiteral("a1.pfx")));
        EXPECT_EQ(j.lblAmbiente->text(), QStringLiteral("Homologação"));
        EXPECT_EQ(j.ComboBoxMotivoContingencia->count(), 2);
        // Compared by its beginning because the label may go on after the date. The 200 days are
        // those of the certificate made in SetUp, and for the same reason the notice label below
        // stays empty.
        EXPECT_TRUE(j.lblInfoDataCertificado->text().startsWith(QDate::currentDate().addDays(200).toString(QStringLiteral("dd/MM/yyyy"))))
            << j.lblInfoDataCertificado->text().toStdString();
        EXPECT_EQ(j.lblInfoCertificado->text(), QString());
    }, &nfe);
    EXPECT_EQ(nfe.id_nota, 10);
    EXPECT_EQ(nfe.situacao, QStringLiteral("D"));
    // A deleteLater() takes effect when an event loop handles it, and none runs here once the
    // modal window has closed. Sending the deferred deletions by hand lets the next check see
    // whether the window was freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

TEST_F(Nativo, StatusOfANormalServiceInOperationAsksNoContingencyAndKeepsTheMode) {
    abreNFe([&](TF_eDoc_Nativo& j) {
        EXPECT_EQ(j.comboModo->count(), 3);
        EXPECT_EQ(j.comboModo->itemText(1), QStringLiteral("SVC-RS"));
        EXPECT_EQ(j.Label22->text(), QStringLiteral("Situação SVC-RS"));
        EXPECT_EQ(j.lblSituacaoSefaz->text(), QStringLiteral("Serviço em operação"));
        EXPECT_EQ(j.lblSituacaoScan->text(), QStringLiteral("Status do serviço não consultado - SEFAZ em Operação"));
        // The mode is set on the component directly, without the list or its question, to show
        // that a status query leaves a chosen contingency mode alone.
        j.spdNFe().ModoOperacao = TModoOperacao::moEPEC;
        j.ConsultarStatusServicoNFe();
        EXPECT_EQ(j.spdNFe().ModoOperacao, TModoOperacao::moEPEC);
    });
    // One request comes from opening the page and one from the explicit call. With the normal
    // service in operation, neither leads to a query of the contingency service.
    EXPECT_EQ(pedidos(QStringLiteral("/nfe/mt")), 2);
    EXPECT_EQ(pedidos(QStringLiteral("/nfe/svcrs")), 0);
    const RecordedRequest r = sefaz.lastRequest();
    EXPECT_TRUE(r.header("Content-Type").startsWith("application/soap+xml"));
    // SOAP 1.2 carries the action as a parameter of the Content-Type, not in a header of its own,
    // so both checks read the same header.
    EXPECT_TRUE(r.header("Content-Type").contains("NFeStatusServico4/nfeStatusServicoNF"));
    // The 2 comes from Ambiente in nfeConfig.ini, and 51 is the code of MT, the state of the
    // company.
    EXPECT_TRUE(r.body.contains("<tpAmb>2</tpAmb><cUF>51</cUF><xServ>STATUS</xServ>")) << r.body.toStdString();
    EXPECT_TRUE(r.body.contains("http://www.w3.org/2003/05/soap-envelope"));
}

TEST_F(Nativo, StatusOfAStoppedServiceAsksTheStatesContingencyService) {
    // Set before the window opens, because the first status query is part of the opening. Code 108
    // makes the window go on to the SVC-RS address, which still answers 107.
    normal = retornoStatus(QStringLiteral("108"), QStringLiteral("Servico Paralisado Momentaneamente"));
    abreNFe([&](TF_eDoc_Nativo& j) {
        EXPECT_EQ(j.lblSituacaoSefaz->text(), QStringLiteral("Servico Paralisado Momentaneamente"));
        EXPECT_EQ(j.lblSituacaoScan->text(), QStringLiteral("Serviço em operação"));
        // Without an address for the service, the labels say it could not be asked.
        QFile::remove(pasta.filePath(QStringLiteral("servidores.ini")));
        j.ConsultarStatusServicoNFe();
        EXPECT_EQ(j.lblSituacaoSefaz->text(), QStringLiteral("Não foi possível verificar o status do serviço"));
        EXPECT_EQ(j.lblSituacaoScan->text(), QStringLiteral("Não foi possível verificar o status do serviço"));
    });
    // The single request belongs to the opening. The second query found no address, since the file
    // had been removed, and so sent nothing to either service.
    EXPECT_EQ(pedidos(QStringLiteral("/nfe/svcrs")), 1);
}

TEST_F(Nativo, AtualizaAtMostOncePer180Seconds) {
    abreNFe([&](TF_eDoc_Nativo& j) {
        // Taken inside the window because opening it has already made a request of its own; the
        // steps below count from there.
        const int antes = sefaz.requestCount();
        ASSERT_TRUE(click(j, QStringLiteral("B_Atualiza")));
        EXPECT_EQ(sefaz.requestCount(), antes + 1);
        EXPECT_FALSE(j.B_Atualiza->isEnabled());
        EXPECT_TRUE(j.TimerAtualizaStatus->enabled());
        EXPECT_EQ(j.TimerAtualizaStatus->interval(), 180000);
        EXPECT_EQ(j.RichProgresso->toPlainText().trimmed(), QString());
        // Called directly, past the disabled button: the waiting time is kept by the routine
        // itself and not just by the button, so the count stays at one more than before.
        j.atualizarStatusNFe();
        EXPECT_EQ(sefaz.requestCount(), antes + 1);
        // The timer is fired by hand, which stands for the 180 seconds going by. The tick gives
        // the button back and stops the timer, so it fires once for each wait.
        j.TimerAtualizaStatus->tick();
        EXPECT_TRUE(j.B_Atualiza->isEnabled());
        EXPECT_FALSE(j.TimerAtualizaStatus->enabled());
        ASSERT_TRUE(click(j, QStringLiteral("B_Atualiza")));
        EXPECT_EQ(sefaz.requestCount(), antes + 2);
    });
}

TEST_F(Nativo, AtualizaWithAnExpiredCertificateLeavesTheButtonOff) {
    // Replaces the certificate of SetUp with one that ended three days ago. It must happen before
    // the window opens, since the notice is worked out then.
    criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenhaCertificado, -3);
    abreNFe([&](TF_eDoc_Nativo& j) {
        EXPECT_EQ(j.lblInfoCertificado->text(), QStringLiteral("O Certificado Digital expirou!"));
        // The timer is switched off first, so that finding it off after the click means the click
        // did not start it. With no timer running, nothing gives the button back. The line
        // "Consultando Status do Serviço..." stays in the pane, whereas a successful query leaves
        // the pane empty.
        j.TimerAtualizaStatus->setEnabled(false);
        ASSERT_TRUE(click(j, QStringLiteral("B_Atualiza")));
        EXPECT_FALSE(j.B_Atualiza->isEnabled());
        EXPECT_FALSE(j.TimerAtualizaStatus->enabled());
        EXPECT_TRUE(j.RichProgresso->toPlainText().contains(QStringLiteral("Consultando Status do Serviço...")));
    });
}

TEST_F(Nativo, AtualizaDoesNothingInCountry5860NorUnderEpec) {
    abreNFe([&](TF_eDoc_Nativo& j) {
        const int antes = sefaz.requestCount();
        // Changing the index from code does not emit activated, so no question is asked and the
        // component's mode is not switched. The update routine is stopped by the item shown in the
        // list.
        j.comboModo->setCurrentIndex(2);   // EPEC
        j.atualizarStatusNFe();
        EXPECT_EQ(sefaz.requestCount(), antes);
        j.comboModo->setCurrentIndex(0);
        // Changed while the window is open, so the country has to be looked up at the click. The
        // button stays enabled afterwards: a query that was not made starts no waiting time.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
        ASSERT_TRUE(click(j, QStringLiteral("B_Atualiza")));
        EXPECT_EQ(sefaz.requestCount(), antes);
        EXPECT_TRUE(j.B_Atualiza->isEnabled());
    });
}

TEST_F(Nativo, ChoosingAModeSwitchesTheComponentAfterConfirmation) {
    abreNFe([&](TF_eDoc_Nativo& j) {
        dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrNo);
        j.comboModo->setCurrentIndex(2);
        // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test
        // emits it. Answering No has to undo both sides: the list goes back to item 0 and the
        // component stays in normal mode.
        emit j.comboModo->activated(2);
        EXPECT_EQ(j.comboModo->currentIndex(), 0);
        EXPECT_EQ(j.spdNFe().ModoOperacao, TModoOperacao::moNormal);

        dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da Contingência."));
        j.comboModo->setCurrentIndex(2);
        emit j.comboModo->activated(2);
        EXPECT_EQ(j.spdNFe().ModoOperacao, TModoOperacao::moEPEC);
        // isHidden() reads the widget's own flag and does not depend on whether its parents are on
        // screen, which isVisible() would.
        EXPECT_FALSE(j.GroupBoxMotivoContingencia->isHidden());

        dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
        // A reason is chosen first, so that the empty selection checked below shows it was cleared
        // on the way back to Normal and not merely never set.
        j.ComboBoxMotivoContingencia->setCurrentIndex(1);
        j.comboModo->setCurrentIndex(0);
        emit j.comboModo->activated(0);
        EXPECT_EQ(j.spdNFe().ModoOperacao, TModoOperacao::moNormal);
        EXPECT_EQ(j.MotivoContingenciaSelecionado(), QString());
        EXPECT_TRUE(j.GroupBoxMotivoContingencia->isHidden());
    });
    dialogs.verify();
}

TEST_F(Nativo, SvcItemOfTheNFeListIsNeitherFsdaNorRefusedWhenFsdaIsOff) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1"));
    abreNFe([&](TF_eDoc_Nativo& j) {
        // The delegate that greys out a refused item belongs to the CT-e list. In the NF-e list
        // item 1 is SVC-RS, and switching off FS-DA must not affect it although FS-DA has the same
        // position in the other list.
        EXPECT_FALSE(qobject_cast<TModoItemDelegate*>(j.comboModo->itemDelegate()));
        dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência SVC-RS\rInforme o Motivo da Contingência."));
        j.comboModo->setCurrentIndex(1);
        emit j.comboModo->activated(1);
        EXPECT_EQ(j.spdNFe().ModoOperacao, TModoOperacao::moSVCRS);
        j.ComboBoxMotivoContingencia->setCurrentIndex(0);
        // Just the id is filled in. The call takes the form from the mode chosen in the window,
        // puts its description into the record and its code into the table, where SVC-RS is 7.
        TNFe nota;
        nota.id_nota = 10;
        j.gravarFormaEmissaoNota(nota);
        EXPECT_EQ(nota.descricaoFormaEmissao, QStringLiteral("SVC-RS"));
    });
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT FORMA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10")).toInt(), 7);
}

TEST_F(Nativo, FsdaOfTheCTeListIsRefusedAndGreyWhenTheCompanyDoesNotAllowIt) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1"));
    abreNFe([&](TF_eDoc_Nativo& j) {
        // Loads the CT-e items into the same list, which makes item 1 FS-DA instead of SVC-RS and
        // installs the delegate that draws the refused item grey.
        j.CarregarModosCTe();
        auto* desenho = qobject_cast<TModoItemDelegate*>(j.comboModo->itemDelegate());
        ASSERT_NE(desenho, nullptr);
        EXPECT_EQ(desenho->cores(1, false).first, QColor(Qt::gray));
        // One box is queued, and it is the refusal: the question about changing the mode must not
        // come up. The list returns to item 0 and the CT-e component keeps its mode.
        dialogs.expect(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
        j.comboModo->setCurrentIndex(1);
        emit j.comboModo->activated(1);
        EXPECT_EQ(j.comboModo->currentIndex(), 0);
        EXPECT_EQ(j.spdCTe().ModoOperacao, TModoOperacao::moNormal);
    });
    dialogs.verify();
}

TEST_F(Nativo, EpecNotesStillToTransmitRaiseTheAlertWhenTheWindowShows) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5"));
    const QString chave = QStringLiteral("5130011122233300018155001000000%1400000001").left(44);
    for (int id : {21, 22, 23}) insereNota(id, QStringLiteral("P"), 4, QStringLiteral("51300111222333000181550010000000%1400000001").arg(id).left(44));
    // This note was also issued with form 4, but it is already authorised, so it is not waiting to
    // be sent. It is left out of the count, which gives 3 and not 4.
    insereNota(24, QStringLiteral("A"), 4, QStringLiteral("51300111222333000181550010000000244000000003"));
    abreNFe([&](TF_eDoc_Nativo& j) {
        EXPECT_FALSE(j.pnlAlerta->isHidden());
        EXPECT_EQ(j.lblAlerta->text(), QStringLiteral("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
        EXPECT_TRUE(j.TimerStandBy->enabled());
        // The interval is stored in minutes and the timer takes milliseconds: 5 becomes 300000.
        EXPECT_EQ(j.TimerStandBy->interval(), 5 * 60000);
    });
}

TEST_F(Nativo, PrinterChoiceIsKeptInEdocIniAndAPrinterNoLongerInstalledIsNotChosen) {
    // Written before the window is made, so that the saved printer is known when the list is
    // filled. The list is given by the test, so the result does not depend on the printers of the
    // machine.
    escreve(pasta.filePath(QStringLiteral("eDOC.ini")), QStringLiteral("[NFe]\nPrinter=Laser Expedicao\n"));
    TF_eDoc_Nativo* j = novaJanela();
    ASSERT_NE(j, nullptr);
    j->preencherImpressoras({QStringLiteral("Matricial Faturamento"), QStringLiteral("Laser Expedicao")});
    // Two printers make three entries, one more than the names passed in. The first name keeps
    // index 0, as the choice of item 0 below shows by writing that name to the file.
    EXPECT_EQ(j->cmbImpressoras->count(), 3);
    EXPECT_EQ(j->cmbImpressoras->currentText(), QStringLiteral("Laser Expedicao"));
    j->cmbImpressoras->setCurrentIndex(0);
    emit j->cmbImpressoras->activated(0);
    EXPECT_TRUE(le(pasta.filePath(QStringLiteral("eDOC.ini"))).contains(QStringLiteral("Printer=Matricial Faturamento")));
    // The remembered name is not in the new list, so nothing is selected. Falling back to the
    // first entry would print on a device that nobody chose.
    j->FNomeImpressora = QStringLiteral("Removida");
    j->preencherImpressoras({QStringLiteral("Matricial Faturamento")});
    EXPECT_EQ(j->cmbImpressoras->currentIndex(), -1);
}

TEST_F(Nativo, CTePrintAndPreviewWithoutASelectionSayNothingIsSelected) {
    // The CT-e component prints the DACTE: with nothing ticked the clerk is told so.
    abreNFe([&](TF_eDoc_Nativo& j) {
        // Leaves the CT-e tab as the one visible page and makes it active, since the same two
        // buttons serve the other pages and act on the current one.
        for (ui::TabSheet* p : j.PageControl1->pages()) p->setTabVisible(p == j.TabSheetCTe);
        j.PageControl1->setActivePage(j.TabSheetCTe);
        for (QPushButton* b : {j.B_Imprime, j.B_Preview}) {
            dialogs.expect(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!")).type(ui::mtWarning);
            // click() does nothing on a disabled button, so the test enables it to reach the check
            // for an empty selection.
            b->setEnabled(true);
            b->click();
        }
    });
}

TEST_F(Nativo, BillingDateControlStopsTheSendOfALoadBeforeAnythingHappens) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (78, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_ROMANEIO) VALUES (10, 1, 1010, 10, 78)"));
    // The movement date lies one day after the open billing date of 10/01/2030, the smallest step
    // that the control has to refuse.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET DATA_SAIDA = TO_DATE('11/01/2030', 'DD/MM/YYYY') WHERE ID_NOTA_FISCAL = 10"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) "
                           "VALUES (TO_DATE('10/01/2030', 'DD/MM/YYYY'), 1, 'A')"));
    // List 14 holds the loads shown by the load page, so the window will show load 78, whose
    // single note is number 10.
    InsereClausulaIn(14, 78);
    TF_eDoc_Nativo* j = novaJanela();
    ASSERT_NE(j, nullptr);
    j->parametroControleDataFaturamento(1, QStringLiteral("10/01/2030"), 1);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        dialogs.expect(QStringLiteral("A Data Movimento 11/01/2030 maior que a Data do Faturamento 10/01/2030")).type(ui::mtError);
        EXPECT_THROW(j->executarAcao(TAcaoEdoc::Envia), Abort);
        dialogs.verify();
        // The missing log line shows where the send stopped: before a batch was put together. The
        // same line is expected further down, once the dates agree.
        EXPECT_FALSE(j->RichProgresso->lines().contains(QStringLiteral("Montando lote de envio NFe...")));
        // The same day passes the control and reaches the send; this note's
        // record cannot be written, so nothing leaves and the note stays in typing.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET DATA_SAIDA = TO_DATE('10/01/2030', 'DD/MM/YYYY') WHERE ID_NOTA_FISCAL = 10"));
        // The query still holds the old date in its rows, so it is closed and opened to bring in
        // the changed one.
        j->Q_Romaneio.close();
        j->Q_Romaneio.open();
        j->executarAcao(TAcaoEdoc::Envia);
        EXPECT_TRUE(j->RichProgresso->lines().contains(QStringLiteral("Montando lote de envio NFe...")))
            << j->RichProgresso->lines().join(u'\n').toStdString();
        EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10")).toString(),
                  QStringLiteral("D"));
        d.close();
    });
    j->gerenciarRomaneio();
}

// A load of 51 notes on the load page.
class NativoRomaneio : public Nativo {
protected:
    void SetUp() override {
        Nativo::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (77, 1)"));
        // Ids 101 to 151 are 51 notes, one more than the 50 that the selection question offers.
        // The 17 multiples of three from 102 to 150 are authorised, which leaves 34 in state D;
        // the tests rely on both numbers.
        for (int id = 101; id <= 151; ++id) {
            insereNota(id, id % 3 == 0 ? QStringLiteral("A") : QStringLiteral("D"), 1);
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (:ID, 1, :ID, :ID, 77)"),
                    params({{QStringLiteral("ID"), id}}));
        }
        InsereClausulaIn(14, 77);
    }

    // Collects the ids of the rows whose SEL is 1, in the order of the rows. Comparing two results
    // therefore compares the order as well as the set.
    QList<int> marcadas(TF_eDoc& j) {
        QList<int> ids;
        for (int linha = 0; linha < j.Q_Romaneio.rowCount(); ++linha)
            j.Q_Romaneio.atRow(linha, [&] {
                if (j.Q_Romaneio.fieldByName("SEL").asInteger() == 1)
                    ids << int(j.Q_Romaneio.fieldByName("ID_NOTA_FISCAL").asInteger());
            });
        return ids;
    }
};

TEST_F(NativoRomaneio, SelectAllAsksAboutTheFirst50AndInvertTwiceGivesTheMarksBack) {
    TF_eDoc_Nativo* j = novaJanela();
    ASSERT_NE(j, nullptr);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        EXPECT_EQ(j->comboModo->itemText(1), QStringLiteral("SVC-RS"));
        // The page opens with the 34 notes in D already marked. One inversion leaves the other 17,
        // and a second one must give back the same list, not just the same size.
        const QList<int> inicio = marcadas(*j);
        EXPECT_EQ(inicio.size(), 34);   // the notes in D
        ASSERT_TRUE(click(*j, QStringLiteral("B_InverterSelecao")));
        EXPECT_EQ(marcadas(*j).size(), 17);
        ASSERT_TRUE(click(*j, QStringLiteral("B_InverterSelecao")));
        EXPECT_EQ(marcadas(*j), inicio);

        dialogs.expect(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::IDYES);
        ASSERT_TRUE(click(*j, QStringLiteral("B_SelecionarTodos")));
        // The first 50 are taken by position, whatever their state, so authorised notes such as
        // 102 are among them and 151 alone is left out.
        QList<int> primeiras;
        for (int id = 101; id <= 150; ++id) primeiras << id;
        EXPECT_EQ(marcadas(*j), primeiras);

        // Answering No does not cancel the command: it marks the whole load, all 51 rows. Clearing
        // the marks afterwards asks nothing.
        dialogs.expect(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::IDNO);
        ASSERT_TRUE(click(*j, QStringLiteral("B_SelecionarTodos")));
        EXPECT_EQ(marcadas(*j).size(), 51);
        ASSERT_TRUE(click(*j, QStringLiteral("B_DesmarcarTodos")));
        EXPECT_TRUE(marcadas(*j).isEmpty());

        EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("edoc_nativo_romaneio.png")));
        d.close();
    });
    j->gerenciarRomaneio();
    dialogs.verify();
}

// A customer who asked for expedition files gets one, queued by e-mail with
// the file attached, when the clerk resends the e-mail of the load's
// authorised note, also when the note's own mail is declined. The ";" kind
// keeps the first field as its picture writes it and gives the others "."
// for ",".
TEST_F(Nativo, EmailResendOnTheLoadPageQueuesTheCustomersExpeditionFile) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (78, 1)"));
    // The file depends on a chain of rows: the note names entity 95020, the customer of that
    // entity asks for the file and names layout 920, and the layout's fields give the columns. The
    // entity's e-mail row supplies the address.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
        "TIPO_DOCUMENTO, DEST_NOME, ID_ENTIDADE_DEST, VALOR_TOTAL, FORMA_EMISSAO, DATA_EMISSAO) VALUES "
        "(201, 1, 'A', 12481, 1, 1, 'Casa de Carnes Boa Vista', 95020, 873.19, 1, TO_DATE('10/01/2031', "
        "'DD/MM/YYYY'))"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO_PRODUTO, "
                       "VALOR_PRODUTO) VALUES (2011, 201, 1, 'ACEM 2,5 KG', 873.19)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        "SEQUENCIAL_ROMANEIO) VALUES (201, 1, 12481, 201, 78)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (95020, 'Casa de Carnes Boa Vista')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, "
        "ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (95020, 'Casa de Carnes Boa Vista', 95020, 1, 920)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                       "VALUES (95021, 95020, 'compras@boavista.com.br', 'FA')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, FORMATO, ATIVO, "
        "EXPEDICAO) VALUES (920, 'Boa Vista', 'P', 1, 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, "
        "CAMPO, FORMATO, ORDEM) VALUES (92001, 920, 'NUMERO_NOTA', '000000000', 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, "
        "CAMPO, FORMATO, ORDEM) VALUES (92002, 920, 'DESCRICAO_PRODUTO', 'XXXXXXXXXXXX', 2)"));
    // The sender and the process number of the queued message come from this row. The automatic
    // text refers to it, and the company's parameters in turn point to that text.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
                       "VALUES (7, 'Arquivo Expedição', 'expedicao@frigo.com.br')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                       "VALUES (9520, 7, 'Arquivo de expedição', 'Segue o arquivo.')"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 9520 WHERE CODIGO_EMPRESA = 1"));
    // The list is emptied first, so the page shows load 78 and nothing that was put in list 14
    // earlier.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 78);

    TF_eDoc_Nativo* j = novaJanela();
    ASSERT_NE(j, nullptr);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        ASSERT_TRUE(click(*j, QStringLiteral("B_SelecionarTodos")));
        // Answering No declines the note's own mail. The expedition file is queued all the same,
        // which the closing line in the log reports.
        dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrNo);
        j->executarAcao(TAcaoEdoc::ReenviaEmail);
        EXPECT_TRUE(
            j->RichProgresso->lines().contains(QStringLiteral("Envio de email com o Layout da Expedição finalizado.")))
            << j->RichProgresso->lines().join(u'\n').toStdString();
        d.close();
    });
    j->gerenciarRomaneio();
    dialogs.verify();
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT N.ID_PROCESSO_NOTIFICACAO, N.REMETENTE, N.DESTINATARIO, N.ASSUNTO, N.CHAVE, "
                                 "N.CODIGO_EMPRESA, A.NOME_ARQUIVO FROM ZELTA.NOTIFICACAO N, ZELTA.NOTIFICACAO_ANEXO A "
                                 "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO"))),
              QStringLiteral(
                  "7|expedicao@frigo.com.br|compras@boavista.com.br|Arquivo de expedição|201|1|EXPEDICAO_NF12481.txt"));
    // The picture of nine zeros pads 12481 to 000012481. The second field is text, and its decimal
    // comma becomes a point, so "2,5" is written as "2.5". The fields are joined by ";" and the
    // line ends in CRLF.
    EXPECT_EQ(db.value(QStringLiteral("SELECT ANEXO FROM ZELTA.NOTIFICACAO_ANEXO")).toByteArray(),
              QByteArray("000012481;ACEM 2.5 KG\r\n"));
}

// "Exporta XML" writes the XML the note keeps from its authorisation, asking
// no service; a stored text that is the service's error is not written.
TEST_F(Nativo, ExportaXmlWritesTheNotesOwnXmlAndRefusesAStoredServiceError) {
    const QString chave = QStringLiteral("51310111222333000181550010000010101000010102");
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\"><NFe>Açougue São João</NFe>"
        "</nfeProc>");
    const QString erro = QStringLiteral("EXCEPTION|EspdManNFeException|Nota não encontrada");
    QTemporaryDir destino;
    ASSERT_TRUE(destino.isValid());
    // The two passes differ in the stored text alone. Note, key, question and folder are the same,
    // so the difference in the outcome comes from the content of ARQUIVO_NFE.
    for (const QString& armazenado : {xml, erro}) {
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = :K, ARQUIVO_NFE = :X "
                               "WHERE ID_NOTA_FISCAL = 10"),
                params({{QStringLiteral("K"), chave}, {QStringLiteral("X"), armazenado}}));
        abreNFe([&](TF_eDoc_Nativo& j) {
            dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes).type(ui::mtConfirmation);
            dialogs.expectDialog(ui::DialogKind::Folder, destino.path());
            // The third box is queued in the error pass alone, after the question and the folder,
            // because the stored text is judged once the folder is known.
            if (armazenado == erro)
                dialogs.expect(QStringLiteral("Problemas ao exportar XML!\r") + erro).type(ui::mtError);
            j.executarAcao(TAcaoEdoc::ExportaXML);
            if (armazenado == xml)
                EXPECT_EQ(j.RichProgresso->lines().last(),
                          QStringLiteral("Xml gerado com Sucesso no caminho: ") + destino.path());
            else // the pane shows the box's two lines
                EXPECT_EQ(j.RichProgresso->lines().mid(j.RichProgresso->lines().size() - 2),
                          (QStringList{QStringLiteral("Problemas ao exportar XML!"), erro}));
        });
        dialogs.verify();
        if (armazenado == xml) {
            // The file is named after the access key and ends with a line break that the stored
            // text does not have. The accented letters survive because both the writing and the
            // reading use UTF-8.
            EXPECT_EQ(le(QDir(destino.path()).filePath(chave + QStringLiteral(".xml"))), xml + u'\n');
            // Removed so that the check after the loop speaks for the error pass: a file found
            // there could only have been written by it.
            QFile::remove(QDir(destino.path()).filePath(chave + QStringLiteral(".xml")));
        }
    }
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
}

// The manager settings of company 1, pointing at `manager`.
void configuraManager(TestDatabase& db, const netdoubles::FakeManagerService& manager) {
    // Updates the row that SetUp inserted, so it needs the fixture's parameters to exist. Group,
    // user and password must equal those the fake manager is built with, and the port is passed in
    // because it is chosen when the service starts.
    db.exec(
        QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_GRUPO = 'Frigo',"
                       " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1"),
        params({{QStringLiteral("P"), manager.port()}}));
}

// Every request of the window, the numbering check's mode query among them,
// goes to the company's own service, whichever host the client spoke to last.
TEST_F(Nativo, OpeningAPagePointsTheManagerConnectionAtTheCompanysServiceOnly) {
    netdoubles::FakeManagerService manager{
        {QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"), QStringLiteral("S3nh@")}};
    // The same operation answers in two shapes. With the GetConfig parameter it returns lines of
    // key and value, from which the numbering check takes NumeroAutomatico; without it, it returns
    // just the name of the mode.
    manager.on(QStringLiteral("nfe"), QStringLiteral("modo"), [](const netdoubles::FakeManagerService::Call& c) {
        return c.hasParam(QStringLiteral("GetConfig")) ? QStringLiteral("ModoOperacao=Normal\r\nNumeroAutomatico=1\r\n")
                                                       : QStringLiteral("Normal");
    });
    FakeService outroHost;
    outroHost.on(QStringLiteral("GET"), QStringLiteral("/danfe.pdf"),
                 [](const RecordedRequest&) { return FakeReply::bytes("%PDF-1.4", "application/pdf"); });
    configuraManager(db, manager);
    abreNFe([&](TF_eDoc_Nativo& j) {
        EXPECT_EQ(j.conexaoManager.ServerURL(), manager.baseUrl());
        EXPECT_EQ(j.conexaoManager.delimitador(), QStringLiteral("|"));
        // Sends the shared HTTP client to another host in between. The numbering query that
        // follows must still go to the manager, which the last recorded call and the single
        // request on the other host confirm.
        j.conexaoManager.http().get(outroHost.baseUrl() + QStringLiteral("/danfe.pdf"));
        EXPECT_EQ(j.numeracaoAutomaticaManager(QStringLiteral("NFE")), QStringLiteral("1"));
    });
    ASSERT_FALSE(manager.calls().isEmpty());
    EXPECT_TRUE(manager.calls().last().authenticated);
    EXPECT_EQ(manager.calls().last().operation, QStringLiteral("modo"));
    EXPECT_EQ(outroHost.requestCount(), 1);
}

// A company without any manager setting works with the components alone;
// one with a setting left blank is told which, and the window keeps no
// connection to send with.
TEST_F(Nativo, OpeningAPageWithAManagerSettingLeftBlankNamesItAndSendsNothing) {
    netdoubles::FakeManagerService manager{
        {QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"), QStringLiteral("S3nh@")}};
    // SetUp leaves the manager settings out, and that is a valid way to work: no box is queued, so
    // opening the page must raise none, and the connection stays unconfigured.
    abreNFe([&](TF_eDoc_Nativo& j) { EXPECT_FALSE(j.conexaoManager.configurada()); });
    dialogs.verify();

    configuraManager(db, manager);
    // A password of one blank counts as not set. The other settings are in place, so the box has
    // to name the password and nothing else.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_SENHA = ' ' WHERE CODIGO_EMPRESA = 1"));
    dialogs.expect(QStringLiteral("Atenção! Senha não configurada!")).type(ui::mtWarning).buttons(ui::mbOK);
    abreNFe([&](TF_eDoc_Nativo& j) {
        EXPECT_FALSE(j.conexaoManager.configurada());
        // Asking for the numbering without a connection raises an error instead of passing for
        // "not automatic". The empty call list afterwards shows that the manager was not
        // contacted, neither on opening nor here.
        EXPECT_THROW(j.numeracaoAutomaticaManager(QStringLiteral("NFE")), Exception);
    });
    dialogs.verify();
    EXPECT_TRUE(manager.calls().isEmpty());
}

TEST_F(Nativo, NFePagePicture) {
    abreNFe([&](TF_eDoc_Nativo& j) { EXPECT_TRUE(salvaArtefato(j, QStringLiteral("edoc_nativo_nfe.png"))); });
}

// --- Certificate expiry, certificates, receipts, disablement and carriers ------------------------

// The days left are the database's: the window warns from QTD_DIAS_NOTIFICACAO
// days before (50 when the company never set it), says "today" on the day
// and "expired" after it, the date in red; on the threshold day it says nothing.
TEST_F(Nativo, CertificateExpiryNoticeByDaysLeft) {
    // The limit is exclusive: with 30 set, 30 days left is silent and 29 gives the notice. Without
    // a limit the same holds around 50. Zero days is the day of expiry itself, and -1 is already
    // expired.
    const struct {
        const char* nome;
        QVariant limite;
        int dias;
        const char* aviso;
    } casos[] = {
        {"N dias", 30, 30, ""},
        {"N-1 dias", 30, 29, "Faltam 29 Dia(s) para vencer o Certificado Digital!"},
        {"vence hoje", 30, 0, "O Certificado Digital Vence Hoje!"},
        {"venceu ontem", 30, -1, "O Certificado Digital expirou!"},
        {"sem limite: 50", QVariant(), 49, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
        {"sem limite: 50 dias", QVariant(), 50, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Limit and certificate are both written before the window opens, as the notice is made at
        // that moment. Each case overwrites what the one before it left.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET QTD_DIAS_NOTIFICACAO = :L WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("L"), c.limite}}));
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), kSenhaCertificado, c.dias);
        abreNFe([&](TF_eDoc_Nativo& j) {
            EXPECT_EQ(j.lblInfoCertificado->text(), QString::fromUtf8(c.aviso));
            EXPECT_TRUE(j.lblInfoDataCertificado->text().startsWith(
                QDate::currentDate().addDays(c.dias).toString(QStringLiteral("dd/MM/yyyy"))))
                << j.lblInfoDataCertificado->text().toStdString();
            // The right side is true when the expected notice has a first character, so the date
            // has to be red exactly in the cases with a notice.
            EXPECT_EQ(j.lblInfoDataCertificado->styleSheet().contains(QStringLiteral("red")), *c.aviso != 0);
        });
        dialogs.verify();
    }
}

// A company without a certificate has no date to show; one whose certificate
// cannot be read is told to check its path, and the window still opens.
TEST_F(Nativo, CertificateMissingOrUnreadable) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = NULL WHERE CODIGO_EMPRESA = 1"));
    abreNFe([&](TF_eDoc_Nativo& j) {
        EXPECT_EQ(j.lblInfoCertificado->text(), QStringLiteral("Data de Validade do Certificado não encontrada!"));
    });
    dialogs.verify();
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :C WHERE CODIGO_EMPRESA = 1"),
            params({{QStringLiteral("C"), pasta.filePath(QStringLiteral("nao-existe.pfx"))}}));
    // The fixed part is escaped because it holds characters with a meaning in a pattern, such as
    // the full stops. The open end takes whatever follows the reason, so the test does not depend
    // on how the path is written.
    dialogs
        .expectMatch(QRegularExpression::escape(
                         QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o "
                                        "parâmetro \"caminho do certificado\"!\rCertificado digital não encontrado")) +
                     QStringLiteral(".*"))
        .type(ui::mtError);
    // Set inside the callback, which runs while the window is showing. It proves that the error
    // box did not keep the window from opening.
    bool abriu = false;
    abreNFe([&](TF_eDoc_Nativo&) { abriu = true; });
    dialogs.verify();
    EXPECT_TRUE(abriu);
}

// "Certificados" opens the stand-alone invoices' certificate dialog once per
// selected note, after refusing a selection with a note that is neither
// authorised nor emitted in contingency; without the dialog installed the
// button says it is not available.
TEST_F(Nativo, CertificadosOpensTheDialogOncePerAuthorisedNote) {
    // The dialog is reached through a function shared by the whole program, and the reference lets
    // the test replace it. The guard puts the old one back on each way out, so later tests do not
    // call a lambda whose captured locals are gone.
    auto& dialogo = dialogoCertificadosEdoc();
    const TDialogoCertificadosEdoc anterior = dialogo;
    auto restaura = qScopeGuard([&] { dialogo = anterior; });
    int abertos = 0;
    QList<qlonglong> notas;
    QStringList empresas;
    dialogo = [&](TF_eDoc&, db::Query& s) {
        ++abertos;
        notas << s.fieldByName("ID_NOTA_FISCAL").asInteger();
        empresas << s.fieldByName("NOME_EMPRESA").asString() + QStringLiteral(" / ") + s.fieldByName("CIDADE").asString();
    };
    insereNota(11, QStringLiteral("A"), 1);
    // Note 12 is still in D, but its form 2 counts as issued in contingency, so it passes the
    // check along with the authorised note 11.
    insereNota(12, QStringLiteral("D"), 2);
    abreNFe([&](TF_eDoc_Nativo& j) {
        // List 1 holds the ids of the NF-e selection. It is cleared, filled with the two notes,
        // and the query is opened again to read them.
        LimpaClausulaIn(1);
        for (int id : {11, 12}) InsereClausulaIn(1, id);
        j.Q_NFeSelecionada.close();
        j.Q_NFeSelecionada.open();
        BtnCertificadosClick(j, j.Q_NFeSelecionada);
        EXPECT_EQ(abertos, 2);
        // Each dialog is handed its own note, with its company as the
        // selection names it.
        EXPECT_EQ(notas, (QList<qlonglong>{11, 12}));
        // The expected name is read from the company row and not written out, so the test follows
        // the base data of the fixture. It is checked for content first, since two empty texts
        // would also be equal.
        const QString empresa =
            db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL || ' / ' || MUNICIPIO FROM ZELTA_FIS.EMPRESA "
                                             " WHERE CODIGO_EMPRESA = (SELECT CODIGO_EMPRESA FROM ZELTA_NFE.NOTA_FISCAL "
                                             "                          WHERE ID_NOTA_FISCAL = 11)"),
                              {}, QString())
                .toString();
        EXPECT_FALSE(empresa.isEmpty());
        EXPECT_EQ(empresas, (QStringList{empresa, empresa}));

        abertos = 0;
        // Note 10 is in D with form 1, so it is neither authorised nor in contingency. The box
        // names 1010 alone, and no dialog opens for 11 and 12 either: the selection is checked as
        // a whole before the first one is shown.
        InsereClausulaIn(1, 10);
        j.Q_NFeSelecionada.close();
        j.Q_NFeSelecionada.open();
        dialogs
            .expect(QStringLiteral(
                "Não é permitido a impressão dos Documentos da(s) nota(s) 1010 pois somente é permitido a "
                "impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! "))
            .type(ui::mtWarning);
        EXPECT_THROW(BtnCertificadosClick(j, j.Q_NFeSelecionada), Abort);
        EXPECT_EQ(abertos, 0);

        // An empty function stands for a program without the dialog installed. The command then
        // ends in an error that names the operation.
        dialogo = nullptr;
        try {
            j.executarAcao(TAcaoEdoc::Certificados);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Atenção! A operação \"Certificados\" não está disponível para este documento."));
        }
    });
    dialogs.verify();
}

// "Comprovantes" of the NF-e page prints the delivery receipt: 27 item lines
// make three pages of 13, 13 and 1, the totals on the last one only.
TEST_F(Nativo, ComprovantesOfTwentySevenItemsPrintThreePages) {
    // The note's own total is 6011.57, while the receipt shows 5.969,96, so the amount printed is
    // the sum of its item lines and not this field.
    db.exec(
        QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A', DEST_CNPJ_CPF = '05472619000104', "
                       "CHAVE_ACESSO = '51310111222333000181550010000010101000010102', VALOR_TOTAL = 6011.57 "
                       "WHERE ID_NOTA_FISCAL = 10"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        "ESPECIE) VALUES (10, 1, 1010, 10, 'NFe')"));
    for (int i = 1; i <= 26; ++i)
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                    "DESCRICAO_PRODUTO, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL) "
                    "VALUES (:ID, 10, :N, :N, 'CORTE ' || :N, 'KG', 10.35, 21.49)"),
                params({{QStringLiteral("ID"), 1000 + i}, {QStringLiteral("N"), i}}));
    // The last item is sold by the box, so its amount comes from the quantity and includes the
    // tax: 3 × 59.87 is 179.61, plus 7.43 gives 187.04. Its weight is printed as 0,000.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
        "DESCRICAO_PRODUTO, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, VALOR_ICMS_ST) "
        "VALUES (1027, 10, 27, '27', 'CAIXA DE HAMBURGUER', 'CX', 3, 59.87, 7.43)"));
    // Takes the place of the print services for this scope and keeps the document handed to the
    // preview, so nothing is shown or printed and the pages can be read as text.
    print::printtest::RecordingServices impressora;
    std::vector<print::Document> documentos;
    impressora.onPreview = [&](const print::Document& d, const print::PreviewOptions&, const std::function<void()>&) {
        documentos.push_back(d);
    };
    print::ScopedPrintServices servicos(impressora);
    abreNFe([&](TF_eDoc_Nativo& j) {
        // The receipt dialog opens inside the action, so it is registered before the action
        // starts. Just the delivery receipt is ticked, which is why exactly one document is
        // expected.
        runner.expectForm<TF_eDoc_Impressao_Comprovantes>([](TF_eDoc_Impressao_Comprovantes& d) {
            d.cbxComprovanteEntrega->setChecked(true);
            d.cbxRelacaoCanhotos->setChecked(false);
            find<QAbstractButton>(d, QStringLiteral("B_Visualiza"))->click();
        });
        j.executarAcao(TAcaoEdoc::Comprovantes);
    });
    ASSERT_EQ(documentos.size(), 1u);
    const print::Document& doc = documentos[0];
    ASSERT_EQ(doc.pageCount(), 3);
    // Joins the texts of a page with "|", so a search can include the end of a field: "CORTE 13|"
    // matches that whole text and not the start of a longer one.
    const auto texto = [&](int p) { return doc.page(p).texts().join(u'|'); };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(texto(p).contains(QStringLiteral("Página: %1 / 3").arg(p + 1)));
        // One comparison covers the three pages: the item count must be there on the last page and
        // absent on the first two.
        EXPECT_EQ(texto(p).contains(QStringLiteral("Itens: 27")), p == 2);
    }
    EXPECT_TRUE(texto(0).contains(QStringLiteral("CORTE 13|")));
    EXPECT_FALSE(texto(0).contains(QStringLiteral("CORTE 14|")));
    EXPECT_TRUE(texto(1).contains(QStringLiteral("CORTE 26|")));
    // By the kilo weight times price (10.35 × 21.49 = 222.4215 → 222.42); boxes times price plus ICMS-ST (3 × 59.87
    // + 7.43).
    EXPECT_TRUE(texto(0).contains(QStringLiteral("|222,42"))) << texto(0).toStdString();
    EXPECT_TRUE(texto(2).contains(QStringLiteral("CAIXA DE HAMBURGUER|CX|3|0,000|59,87|187,04")))
        << texto(2).toStdString();
    // 26 × 222,42 + 187,04.
    EXPECT_TRUE(texto(2).contains(QStringLiteral("a importância de R$ 5.969,96"))) << texto(2).toStdString();
    const QString pastaArtefatos = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pastaArtefatos);
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(2), 110)
                    .save(pastaArtefatos + QStringLiteral("/edoc_nativo_comprovante_pagina3.png")));
}

// "Inutiliza" of the NF-e page opens the disablement dialog of the window's
// company, of NF-e numbers, whose range goes through this window's component.
TEST_F(Nativo, InutilizaOpensTheNFeDisablementDialogOfTheCompany) {
    bool aberto = false;
    abreNFe([&](TF_eDoc_Nativo& j) {
        runner.expectForm<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc& t) {
            aberto = true;
            // Type 0 is the NF-e range, and the company is the 1 with which the window was
            // created.
            EXPECT_EQ(t.tipoInutilizacao(), 0);
            EXPECT_EQ(t.empresa(), 1);
            t.close();
        });
        // Enabled by hand because a click on a disabled button has no effect, and the test is
        // about what the button opens. The form is registered before the click, which blocks until
        // that form closes.
        j.B_Inutiliza->setEnabled(true);
        j.B_Inutiliza->click();
    });
    EXPECT_TRUE(aberto);
}

// The carrier of a load of 23 authorised invoices, with two addresses, gets
// three notices at each (10, 10 and 3 invoices), the first two ending in
// "CONTINUE...", when the clerk resends the load's e-mail from the local window.
TEST_F(Nativo, CarrierOfTwentyThreeInvoicesGetsThreeNoticesAtEachAddress) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigo.com.br', "
                       "RAZAO_SOCIAL = 'FRIGORIFICO MODELO' WHERE CODIGO_EMPRESA = 1"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
                       "VALUES (5, 'Aviso à transportadora', 'faturamento@frigo.com.br')"));
    // The stored message is an SQL expression: the placeholders are filled in and the CHR calls
    // give the line break. That is why the finished text begins with "RODO OESTE LTDA:" and CRLF.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                       "VALUES (9602, 5, 'Romaneio <SEQUENCIAL_ROMANEIO> placa <placa_veiculo>', "
                       "'<Razao_Social_Transportadora>:' || CHR(13) || CHR(10) || '<lista_dados_notas>')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (96300, 'Rodo Oeste')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                       "VALUES (96301, 96300, 'trafego@rodooeste.com.br', 'CO')"));
    // The two addresses have different types, CO and FA, and both get the notices.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                       "VALUES (96302, 96300, 'sac@rodooeste.com.br', 'FA')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
        "ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (96200, 96300, 'RODO OESTE LTDA', 1, 9602)"));
    // The load ties the parts together: it names carrier 96200, whose row asks for the e-mail and
    // points to entity 96300 and to text 9602. The plate goes into the subject.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
        "PLACA_VEICULO) VALUES (79, 1, 96200, 'RTX4C17')"));
    // Creates notes 301 to 323 with numbers 12500 to 12522, each with its row in NOTA_SAIDA for
    // load 79. The weight and the order number that the notice prints come from that second row.
    for (int i = 0; i < 23; ++i) {
        const int id = 301 + i;
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                "SERIE, TIPO_DOCUMENTO, DEST_NOME, VALOR_TOTAL, FORMA_EMISSAO, DATA_EMISSAO) VALUES "
                "(:ID, 1, 'A', :N, 1, 1, 'Casa de Carnes Boa Vista', 3417.86, 1, TO_DATE('10/01/2031', 'DD/MM/YYYY'))"),
            params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), 12500 + i}}));
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, DATA_EMISSAO, PESO_BRUTO, VALOR_TOTAL) VALUES "
                "(:ID, 1, :N, :ID, 79, 88, TO_DATE('10/01/2031', 'DD/MM/YYYY'), 1250.35, 3417.86)"),
            params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), 12500 + i}}));
    }
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 79);
    TF_eDoc_Nativo* j = novaJanela();
    ASSERT_NE(j, nullptr);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        ASSERT_TRUE(click(*j, QStringLiteral("B_SelecionarTodos")));
        dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrNo);
        j->executarAcao(TAcaoEdoc::ReenviaEmail);
        d.close();
    });
    j->gerenciarRomaneio();
    dialogs.verify();
    const QList<QVariantList> avisos = db.rows(
        QStringLiteral("SELECT DESTINATARIO, ASSUNTO, MENSAGEM FROM ZELTA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"));
    // 23 invoices in groups of ten make three notices, and two addresses double that to six. Their
    // ids give the order in which they were queued.
    ASSERT_EQ(avisos.size(), 6);
    QList<int> notas;
    for (int i = 0; i < 6; ++i) {
        const QString corpo = avisos[i][2].toString();
        // Each invoice in the text has one line with "Nota: ", so counting it gives the number of
        // invoices in the notice.
        notas << int(corpo.count(QStringLiteral("     Nota: ")));
        // Even rows go to the first address and odd rows to the second: a group is queued for both
        // addresses before the next group starts.
        EXPECT_EQ(avisos[i][0].toString(),
                  i % 2 ? QStringLiteral("sac@rodooeste.com.br") : QStringLiteral("trafego@rodooeste.com.br"));
        EXPECT_EQ(avisos[i][1].toString(), QStringLiteral("Romaneio 79 placa RTX4C17"));
        // Rows 0 to 3 are the two full groups at both addresses and have a continuation; rows 4
        // and 5 hold the last three invoices and must end without it.
        EXPECT_EQ(corpo.endsWith(QStringLiteral("CONTINUE...")), i < 4) << i;
    }
    EXPECT_EQ(notas, (QList<int>{10, 10, 10, 10, 3, 3}));
    EXPECT_TRUE(avisos[0][2].toString().startsWith(QStringLiteral("RODO OESTE LTDA:\r\n     Pedido: 88\r\n")));
    EXPECT_TRUE(avisos[0][2].toString().contains(QStringLiteral("     Peso Bruto: 1250,35 Kg \r\n")));
}

} // namespace
} // namespace zelta::test
