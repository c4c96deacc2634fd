// The SAT client of a point of sale against its manager service on
// 127.0.0.1: the sign-in cookie, the extract printed by the manager or as a
// PDF fetched from the service itself into the user's private folder, the
// service address with its scheme, and two clients at once.
#include "invoices/sat/U_SAT.h"
#include "frame/U_ZELTA.h"
#include "platform/core/PrivateTemp.h"
#include "platform/db/Query.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace zelta::test {

namespace {

using namespace netdoubles;

// The counter sale 8101 of PDV 81 (demo/08_cupons_pdv.sql), its SAT
// service pointed at a double; "|" is the company's delimiter.
constexpr double kCupom = 8101;
const QString kChave = QStringLiteral("CFe50261227415863000186599000040190002141209772");

class SATTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemo(db, {"08_cupons_pdv.sql"});
        aponta(81, sat);
        sat.onPrefix(QStringLiteral("*"), QStringLiteral("/ManagerAPIWeb/nfce/"), [this](const RecordedRequest& r) {
            const QString op = r.path.mid(QStringLiteral("/ManagerAPIWeb/nfce/").size());
            if (op == u"envia") return FakeReply::text(respostaEnvio);
            if (op == u"consultaoffline")
                return statusConsulta == 200
                    ? FakeReply::text(QStringLiteral("%1|000214|06000|0000|2026-12-20|14:22:10|214|900004019|CFe-SAT|Autorizado|0|0").arg(kChave))
                    : FakeReply::text(QStringLiteral("erro interno"), statusConsulta);
            if (op == u"imprime") return FakeReply::text(respostaImpressao);
            return FakeReply::text(QStringLiteral("Not found"), 404);
        });
        sat.on(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/extratos/cfe.pdf"),
               [this](const RecordedRequest&) { return FakeReply::bytes(pdf, "application/pdf"); });
    }
    void aponta(int pdv, FakeService& servico) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = :PORTA WHERE SEQUENCIAL_PDV = :PDV"),
                params({{QStringLiteral("PORTA"), QString::number(servico.port())}, {QStringLiteral("PDV"), pdv}}));
    }
    void modoPdf() {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET FORMA_IMPRESSAO = 'P' WHERE SEQUENCIAL_PDV = 81"));
    }
    QList<RecordedRequest> impressoes() const {
        QList<RecordedRequest> r;
        for (const RecordedRequest& q : sat.requests())
            if (q.path.endsWith(u"/imprime")) r << q;
        return r;
    }

    FakeService sat;
    QString respostaImpressao = QStringLiteral("OK");
    QString respostaEnvio = QStringLiteral("135260000214001|%1|06000|Emitido com sucesso").arg(kChave);
    int statusConsulta = 200;
    QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n% extrato do CF-e 214\n%%EOF\n");
    print::printtest::RecordingServices impressora;
    print::ScopedPrintServices servicos{impressora};
};

// Every call signs in with the company's manager cookie; the manager prints
// the extract itself in print mode "E", once, on the PDV's printer.
TEST_F(SATTest, SendQueryAndPrintOnTheManagersPrinter) {
    TSAT s(1, kCupom, DataBaseName());
    TRetornoManager retorno;
    s.enviarCFESat(true, retorno, nullptr);
    EXPECT_EQ(retorno.situacao, QStringLiteral("A"));
    ASSERT_EQ(sat.requestCount(), 3);
    for (const RecordedRequest& r : sat.requests())
        EXPECT_EQ(r.header("Cookie"),
                  QByteArray("ManagerAPIWeb=cnpj=27415863000186&grupo=Pantanal&usuario=edoc&senha=demo;"))
            << r.path.toStdString();
    EXPECT_EQ(sat.requests().at(1).queryValue(QStringLiteral("filtro")), QStringLiteral("idintegracao=8101"));
    const RecordedRequest imprime = impressoes().value(0);
    EXPECT_EQ(imprime.queryValue(QStringLiteral("ChaveNota")), kChave);
    EXPECT_EQ(imprime.queryValue(QStringLiteral("Url")), QStringLiteral("0"));
    EXPECT_EQ(imprime.queryValue(QStringLiteral("ModoImpressao")), QStringLiteral("impressora"));
    EXPECT_EQ(imprime.queryValue(QStringLiteral("Impressora")), QStringLiteral("Balcao-Acougue"));
    EXPECT_EQ(imprime.queryValue(QStringLiteral("quantidade")), QStringLiteral("1"));
    EXPECT_TRUE(impressora.printedFiles.empty());
}

// The record sent stays on the coupon when the manager answered, also a
// refusal; a post that never got an answer leaves the coupon as it was.
TEST_F(SATTest, TheRecordSentIsKeptOnceTheManagerAnswered) {
    const auto tx2 = [this] {
        return db.value(QStringLiteral("SELECT TXT2 FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 8101")).toString();
    };
    TRetornoManager r;
    {
        FakeService mudo;
        mudo.onPrefix(QStringLiteral("*"), QStringLiteral("/"), [](const RecordedRequest&) {
            return FakeReply::text(QStringLiteral("indisponível"), 503);
        });
        aponta(81, mudo);
        TSAT s(1, kCupom, DataBaseName());
        EXPECT_THROW(s.enviarCFESat(false, r, nullptr), Exception);
    }
    EXPECT_TRUE(tx2().isEmpty());
    aponta(81, sat);
    respostaEnvio = QStringLiteral("135260000214002||06010|Erro de validação do conteúdo");
    TSAT s(1, kCupom, DataBaseName());
    try {
        s.enviarCFESat(false, r, nullptr);
        ADD_FAILURE() << "sent";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r\n"
                                              "Problema ao Enviar CFe ao SAT: 135260000214002||06010|Erro de validação do conteúdo"));
    }
    EXPECT_TRUE(tx2().startsWith(QStringLiteral("Formato=tx2\r\nIdIntegracao=8101\r\nINCLUIR\r\n"))) << tx2().toStdString();
}

// A printer name and key with characters of their own reach the manager as they are.
TEST_F(SATTest, KeyAndPrinterAreEncodedInThePrintRequest) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET NFCE_IMPRESSORA = 'Balcão & Caixa #2' WHERE SEQUENCIAL_PDV = 81"));
    TSAT s(1, kCupom, DataBaseName());
    EXPECT_EQ(s.ImprimirCFE(QStringLiteral("CFe 5026&Url=1")), QStringLiteral("OK"));
    const RecordedRequest imprime = impressoes().value(0);
    EXPECT_EQ(imprime.queryValue(QStringLiteral("ChaveNota")), QStringLiteral("CFe 5026&Url=1"));
    EXPECT_EQ(imprime.queryValue(QStringLiteral("Url")), QStringLiteral("0"));
    EXPECT_EQ(imprime.queryValue(QStringLiteral("Impressora")), QStringLiteral("Balcão & Caixa #2"));
}

// Any other print mode: the PDF the service points to is fetched from it,
// written to a new private file and printed on the coupon printer.
TEST_F(SATTest, APdfExtractFromTheServiceItselfIsPrinted) {
    modoPdf();
    respostaImpressao = sat.baseUrl() + QStringLiteral("/ManagerAPIWeb/extratos/cfe.pdf");
    TSAT s(1, kCupom, DataBaseName());
    EXPECT_EQ(s.ImprimirCFE(kChave), respostaImpressao);
    const RecordedRequest imprime = impressoes().value(0);
    EXPECT_EQ(imprime.queryValue(QStringLiteral("Url")), QStringLiteral("1"));
    EXPECT_EQ(imprime.queryValue(QStringLiteral("ModoImpressao")), QStringLiteral("PDF"));
    ASSERT_EQ(impressora.printedFiles.size(), 1u);
    const auto [caminho, nomeImpressora] = impressora.printedFiles.front();
    EXPECT_EQ(nomeImpressora, QStringLiteral("Balcao-Acougue"));
    EXPECT_TRUE(caminho.startsWith(core::privateTempFolder())) << caminho.toStdString();
    EXPECT_TRUE(caminho.endsWith(QStringLiteral(".pdf")));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pdf);
    EXPECT_EQ(QFileInfo(caminho).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A second print gets a file of its own.
    s.ImprimirCFE(kChave);
    ASSERT_EQ(impressora.printedFiles.size(), 2u);
    EXPECT_NE(impressora.printedFiles.back().first, caminho);
    QFile::remove(caminho);
    QFile::remove(impressora.printedFiles.back().first);
}

// An address elsewhere, or a reply that is no PDF, prints nothing.
TEST_F(SATTest, AnExtractFromElsewhereOrNotAPdfIsRefused) {
    modoPdf();
    FakeService outro;
    outro.reply(QStringLiteral("GET"), QStringLiteral("/cfe.pdf"), FakeReply::bytes(pdf, "application/pdf"));
    const struct {
        QString resposta;
        const char* mensagem;
    } casos[] = {
        {outro.baseUrl() + QStringLiteral("/cfe.pdf"), "não pertence ao serviço do SAT configurado"},
        {QStringLiteral("http://localhost:%1/ManagerAPIWeb/extratos/cfe.pdf").arg(sat.port()),
         "não pertence ao serviço do SAT configurado"},
        {QStringLiteral("https://127.0.0.1:%1/ManagerAPIWeb/extratos/cfe.pdf").arg(sat.port()),
         "não pertence ao serviço do SAT configurado"},
        {QStringLiteral("file:///etc/passwd"), "não pertence ao serviço do SAT configurado"},
        {QStringLiteral("/ManagerAPIWeb/extratos/cfe.pdf"), "não pertence ao serviço do SAT configurado"},
        {QStringLiteral("http://x@127.0.0.1:%1/ManagerAPIWeb/extratos/cfe.pdf").arg(sat.port()),
         "não pertence ao serviço do SAT configurado"},
        {sat.baseUrl() + QStringLiteral("/ManagerAPIWeb/nfce/imprime"), "não é um PDF"},
    };
    TSAT s(1, kCupom, DataBaseName());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        respostaImpressao = c.resposta;
        try {
            s.ImprimirCFE(kChave);
            ADD_FAILURE() << "printed";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(outro.requestCount(), 0);
    EXPECT_TRUE(impressora.printedFiles.empty());
}

// The service address keeps the scheme the PDV's address names.
TEST(SATEndereco, TheServiceAddressHonoursItsScheme) {
    const struct {
        const char* ip;
        const char* esperado;
    } casos[] = {{"192.168.0.20", "http://192.168.0.20:8078"},
                 {" 192.168.0.20 ", "http://192.168.0.20:8078"},
                 {"https://sat.loja.local", "https://sat.loja.local:8078"},
                 {"HTTPS://sat.loja.local/", "https://sat.loja.local:8078"},
                 {"http://sat.loja.local", "http://sat.loja.local:8078"}};
    for (const auto& c : casos)
        EXPECT_EQ(TSAT::enderecoServico(QString::fromLatin1(c.ip), QStringLiteral("8078")), QString::fromLatin1(c.esperado))
            << c.ip;
    // A PDF address is the service's own only with the same scheme, host and port.
    EXPECT_FALSE(TSAT::enderecoPdf(QStringLiteral("https://sat.loja.local:8078/x.pdf"), QStringLiteral("https://sat.loja.local:8078"))
                     .isEmpty());
    EXPECT_TRUE(TSAT::enderecoPdf(QStringLiteral("http://sat.loja.local:8078/x.pdf"), QStringLiteral("https://sat.loja.local:8078"))
                    .isEmpty());
    EXPECT_TRUE(TSAT::enderecoPdf(QStringLiteral("https://sat.loja.local/x.pdf"), QStringLiteral("https://sat.loja.local:8078"))
                    .isEmpty());
}

// The manager's error replies and replies cut by another delimiter are raised
// by every reader; a refused cancellation is told, not raised.
TEST(SATRespostas, ErrorRepliesAndForeignDelimitersAreRaised) {
    const QString aviso = QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                                         "diferente do Delimitador configurado no RurirOrev, por favor verifique.");
    const struct {
        const char* resposta;
        QString mensagem; // empty: no failure
    } casos[] = {
        {"EXCEPTION|999|Falha de comunicação com o SAT|tente novamente", QStringLiteral(" Falha de comunicação com o SAT|tente novamente")},
        {"erro|exception|SAT bloqueado", QStringLiteral(" SAT bloqueado")},
        {"135260000214003;07000;Cupom cancelado", aviso},
        {"135260000214003|07000|Cupom cancelado", QString()},
        {"135260000214004|07007|Cupom fora do prazo de cancelamento", QString()},
    };
    for (const auto& c : casos) {
        TRetornoManager r;
        try {
            TSAT::lerRespostaCancelamento(QString::fromUtf8(c.resposta), QStringLiteral("|"), r);
            EXPECT_TRUE(c.mensagem.isEmpty()) << c.resposta;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.resposta;
        }
        TRetornoManager q;
        if (!c.mensagem.isEmpty()) {
            try {
                TSAT::lerRespostaConsulta(QString::fromUtf8(c.resposta), QStringLiteral("|"), q);
                ADD_FAILURE() << c.resposta;
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), c.mensagem) << c.resposta;
            }
        }
    }
    TRetornoManager r;
    TSAT::lerRespostaCancelamento(QStringLiteral("135260000214004|07007|Cupom fora do prazo"), QStringLiteral("|"), r);
    EXPECT_TRUE(r.situacao.isEmpty());
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("\r\n Problema ao Cancelar CFe pelo SAT. \r\n07007: |Cupom fora do prazo"));
}

// Each reply is cut in its call's order; the description of a send or a
// cancellation keeps the delimiter that ends the status.
TEST(SATRespostas, EachCallsFieldsInTheirOrder) {
    RespostaSAT envio;
    EXPECT_EQ(TSAT::lerRespostaEnvio(QStringLiteral("135260000214001|%1|06000|Emitido com sucesso|lote 7").arg(kChave),
                                     QStringLiteral("|"), envio),
              QStringLiteral("06000"));
    EXPECT_EQ(envio.protocolo, QStringLiteral("135260000214001"));
    EXPECT_EQ(envio.chave, kChave);
    EXPECT_EQ(envio.descricao, QStringLiteral("|Emitido com sucesso|lote 7"));
    EXPECT_EQ(TSAT::lerRespostaEnvio(QStringLiteral("1;;06010;Rejeitado"), QStringLiteral(";"), envio),
              QStringLiteral("06010"));
    EXPECT_EQ(envio.descricao, QStringLiteral(";Rejeitado"));

    const struct {
        const char* resposta;
        const char* situacao;
        const char* numero;
        const char* emissao;
        const char* codigo;
    } consultas[] = {
        {"%1|8101|06000|x|2024-03-05|10:15:42|214|a|b|Emitido|c|d", "A", "214", "05/03/2024 10:15:42", "100"},
        {"%1|8101|07000|x|2024-12-31|23:59:59|215|a|b|Cancelado|c|d", "C", "215", "31/12/2024 23:59:59", "101"},
        {"%1|8101|06098|x|||||||c|d", "", "", "", "06098"},
        {"%1|8101|06000", "A", "", "", "100"},
    };
    for (const auto& c : consultas) {
        TRetornoManager r;
        TSAT::lerRespostaConsulta(QString::fromLatin1(c.resposta).arg(kChave), QStringLiteral("|"), r);
        EXPECT_EQ(r.chaveAcesso, kChave) << c.resposta;
        EXPECT_EQ(r.situacao, QLatin1String(c.situacao)) << c.resposta;
        EXPECT_EQ(r.numero_documento, QLatin1String(c.numero)) << c.resposta;
        EXPECT_EQ(r.dataAutorizacao, QLatin1String(c.emissao)) << c.resposta;
        EXPECT_EQ(r.codigoRetorno, QLatin1String(c.codigo)) << c.resposta;
    }

    TRetornoManager cancelado;
    TSAT::lerRespostaCancelamento(QStringLiteral("135260000214003|07000|Cupom cancelado"), QStringLiteral("|"), cancelado);
    EXPECT_EQ(cancelado.situacao, QStringLiteral("C"));
    EXPECT_EQ(cancelado.protocoloCancelamento, QStringLiteral("135260000214003"));
    EXPECT_EQ(cancelado.descricaoRetorno, QStringLiteral("|Cupom cancelado"));
}

// The queried coupon takes the SAT's emission as its authorisation time and
// the PDV's SAT series, not a field of the reply.
TEST_F(SATTest, TheQueryStoresTheSatsEmissionAndThePdvsSeries) {
    TSAT s(1, kCupom, DataBaseName());
    TRetornoManager r;
    s.ConsultarCFeSAT(r);
    const auto l = db.rows(QStringLiteral("SELECT SITUACAO, NUMERO_DOCUMENTO, SERIE_NFE, DATA_AUTORIZACAO, CHAVE_ACESSO"
                                          "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 8101")).value(0);
    EXPECT_EQ(l[0].toString(), QStringLiteral("A"));
    EXPECT_EQ(l[1].toInt(), 214);
    EXPECT_EQ(l[2].toString(), QStringLiteral("900"));
    EXPECT_EQ(l[3].toDateTime(), QDateTime(QDate(2026, 12, 20), QTime(14, 22, 10)));
    EXPECT_EQ(l[4].toString(), kChave);
}

// The record's payments: card receipts whose terminal sale stands, then the
// other manual ones, then cash with the change, so that they add up to what
// the customer handed over.
TEST_F(SATTest, PaymentsGoCardOtherThenCashWithTheChange) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET VALOR_TROCO = 13.65 WHERE ID_CUPOM = 8101"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 8101"));
    const char* recebimentos[] = {
        "(810110, 8101, 802, 50.35, 0, NULL)", // cash
        "(810111, 8101, 801, 70.00, 0, 'T')",  // card, sale stands
        "(810112, 8101, 801, 40.00, 0, 'M')",  // debit typed by hand
        "(810113, 8101, 801, 26.00, 0, 'T')",  // card, sale cancelled at the terminal
        "(810114, 8101, 801, 9.99, 0, 'T')",   // card with no terminal sale
    };
    for (const char* r : recebimentos)
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO,"
                               " VALOR, RECEBIMENTO_ENVIADO, ORIGEM) VALUES ") + QLatin1String(r));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO)"
                           " VALUES (1, 810111, 'CRT')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO)"
                           " VALUES (2, 810113, 'CRT')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO)"
                           " VALUES (3, 810113, 'CNC')"));
    TSAT s(1, kCupom, DataBaseName());
    const QStringList tx2 = s.RegistroCFe(false);
    const qsizetype inicio = tx2.indexOf(QStringLiteral("INCLUIRPARTE=PAGAMENTO"));
    ASSERT_GE(inicio, 0);
    EXPECT_EQ(tx2.mid(inicio, 12),
              (QStringList{"INCLUIRPARTE=PAGAMENTO", "cMP_WA03=04", "vMP_WA04=70.00", "SALVARPARTE=PAGAMENTO",
                           "INCLUIRPARTE=PAGAMENTO", "cMP_WA03=04", "vMP_WA04=40.00", "SALVARPARTE=PAGAMENTO",
                           "INCLUIRPARTE=PAGAMENTO", "cMP_WA03=01", "vMP_WA04=64.00", "SALVARPARTE=PAGAMENTO"}));
    EXPECT_EQ(tx2.count(QStringLiteral("INCLUIRPARTE=PAGAMENTO")), 3);
    EXPECT_EQ(tx2.mid(inicio + 12), (QStringList{"Impressora=Balcao-Acougue", "SALVAR"}));
    modoPdf();
    EXPECT_EQ(TSAT(1, kCupom, DataBaseName()).RegistroCFe(false).mid(inicio + 12), QStringList{"SALVAR"});
}

// A tag row gives its columns up to "FIM": a null column no line, a blank an
// empty value, text without accents and on one line.
TEST_F(SATTest, TagLinesStopAtFimAndLeaveNullsOut) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT ' ' \"IE_C12\", NULL \"CPF_E03\", 'Açougue São João' || CHR(13) || CHR(10) || 'Ltda' \"XNOME_E04\","
                          " '#FIM TAGS#' FIM, 'depois' \"xCpl_G04\" FROM DUAL"));
    QStringList linhas{QStringLiteral("INCLUIR")};
    TF_SAT::GerarTags(linhas, q);
    EXPECT_EQ(linhas, (QStringList{"INCLUIR", "IE_C12=", "XNOME_E04=Acougue Sao Joao Ltda"}));
}

// The record goes as the body, encoded whole as one form value, and what the
// coupon keeps is the record itself.
TEST_F(SATTest, TheRecordIsPostedEncodedWholeAsTheBody) {
    EXPECT_EQ(TSAT::codificaTX2(QStringLiteral("a b~ç\r\n@!$'()*-._&=+%")),
              QByteArray("a+b%7E%C3%A7%0D%0A@!$'()*-._%26%3D%2B%25"));
    TSAT s(1, kCupom, DataBaseName());
    TRetornoManager r;
    s.enviarCFESat(false, r, nullptr);
    const RecordedRequest envio = sat.requests().first();
    EXPECT_EQ(envio.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    const QString tx2 = db.value(QStringLiteral("SELECT TXT2 FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 8101")).toString();
    EXPECT_EQ(envio.body, TSAT::codificaTX2(tx2));
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nxProd_I04=Linguica toscana kg\r\n"))) << tx2.toStdString();
}

// The record's header: the test environment's fixed numbers, a blank CNPJ
// for a customer without CPF, a CPF or CNPJ by its length, and no number or
// address for the anonymous consumer.
TEST_F(SATTest, TheHeaderByEnvironmentAndCustomer) {
    const auto cabecalho = [this] {
        TSAT s(1, kCupom, DataBaseName());
        const QStringList tx2 = s.RegistroCFe(false);
        return tx2.mid(0, tx2.indexOf(QStringLiteral("INCLUIRITEM")));
    };
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CPF = NULL, CLI_NOME = 'Sebastião Araújo', CLI_END = 'Rua 7',"
                           " CLI_NUMERO = NULL, CLI_BAIRRO = 'Centro', CLI_MUNI = ' CAMPO GRANDE ', CLI_UF = 'MS',"
                           " VALOR_APROXIMADO_TRIBUTOS = 23.47 WHERE ID_CUPOM = 8101"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1"));
    QStringList h = cabecalho();
    EXPECT_EQ(h.mid(0, 3), (QStringList{"Formato=tx2", "IdIntegracao=8101", "INCLUIR"}));
    EXPECT_TRUE(h.contains(QStringLiteral("CNPJ_C02=27415863000186"))) << h.join(u' ').toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("CNPJ_E02=")));
    EXPECT_FALSE(h.join(u'\n').contains(QStringLiteral("CPF_E03")));
    for (const char* linha : {"numeroCaixa_B14=081", "indRatISSQN_C16=N", "IM_C13=", "XNOME_E04=Sebastiao Araujo",
                              "xLgr_G02=Rua 7", "nro_G03=S/N", "xMun_G06=Campo Grande", "UF_G07=MS",
                              "vCFeLei12741_W22=23.47"})
        EXPECT_TRUE(h.contains(QLatin1String(linha))) << linha;
    EXPECT_FALSE(h.contains(QStringLiteral("CNPJ_B11=22222222222222")));

    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CPF = '04812345678' WHERE ID_CUPOM = 8101"));
    h = cabecalho();
    for (const char* linha : {"CNPJ_B11=22222222222222", "CNPJ_C02=11111111111111", "IE_C12=111111111111",
                              "CNPJ_E02=", "CPF_E03=04812345678"})
        EXPECT_TRUE(h.contains(QLatin1String(linha))) << linha;

    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CPF = '00000000000' WHERE ID_CUPOM = 8101"));
    h = cabecalho();
    const QString texto = h.join(u'\n');
    for (const char* campo : {"CPF_E03", "xLgr_G02", "nro_G03", "xBairro_G05", "xMun_G06", "UF_G07"})
        EXPECT_FALSE(texto.contains(QLatin1String(campo))) << campo;
    EXPECT_TRUE(h.contains(QStringLiteral("CNPJ_E02=")));
}

// The items of the demo's counter sale, field by field as the SAT layout
// names them: the simplified-regime cut with its rate and PIS/COFINS by rate
// and its two discounts; the substitution items with their two-digit CST,
// the sausage's CEST, the charcoal's PIS/COFINS by quantity, its addition and
// its origin 9 sent as 0. Fields without a value are left out.
TEST_F(SATTest, TheItemsGoFieldByFieldInTheSatsLayout) {
    TSAT s(1, kCupom, DataBaseName());
    const QStringList tx2 = s.RegistroCFe(false);
    const qsizetype de = tx2.indexOf(QStringLiteral("INCLUIRITEM"));
    const qsizetype ate = tx2.lastIndexOf(QStringLiteral("SALVARITEM"));
    ASSERT_GE(de, 0);
    const QStringList itens = tx2.mid(de, ate - de + 1);
    const QStringList esperados{
        "INCLUIRITEM", "nItem_H02=1", "cProd_I02=1101", "xProd_I04=Picanha bovina resfriada kg", "NCM_I05=02013000",
        "CFOP_I06=5102", "uCom_I07=KG", "qCom_I08=1.8500", "vUnCom_I09=79.90", "indRegra_I11=A", "vDesc_I12=0.87",
        "VITEM12741_M02=33.19", "Orig_N06=0", "pICMS_N08=17.00", "CSOSN_N10=900", "CST_Q07=01", "vBC_Q08=147.82",
        "pPIS_Q09=0.0165", "CST_S07=01", "vBC_S08=147.82", "pCOFINS_S09=0.0760", "SALVARITEM",
        "INCLUIRITEM", "nItem_H02=2", "cProd_I02=1210", "xProd_I04=Linguica toscana kg", "NCM_I05=16010000",
        "CEST_I05C=1707700", "CFOP_I06=5405", "uCom_I07=KG", "qCom_I08=1.1000", "vUnCom_I09=24.90", "indRegra_I11=A",
        "VITEM12741_M02=5.86", "Orig_N06=0", "CST_N07=60", "CST_Q07=04", "CST_S07=04", "SALVARITEM",
        "INCLUIRITEM", "nItem_H02=3", "cProd_I02=3305", "xProd_I04=Carvao vegetal 3kg", "NCM_I05=44029000",
        "CFOP_I06=5405", "uCom_I07=UN", "qCom_I08=1.0000", "vUnCom_I09=11.14", "indRegra_I11=A", "vOutro_I13=0.25",
        "VITEM12741_M02=2.22", "Orig_N06=0", "CST_N07=60", "CST_Q07=03", "qBCProd_Q11=1", "vAliqProd_Q12=0.07",
        "CST_S07=03", "qBCProd_S11=1.00", "vAliqProd_S12=0.33", "SALVARITEM"};
    EXPECT_EQ(itens, esperados) << itens.join(u'\n').toStdString();
    // A total of taxes without the approximate value, and a PIS quantity
    // with places, as the database writes them but with the SAT's point.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_ITEM SET QUANTIDADE = 2.5 WHERE ID_CUPOM_ITEM = 810103"));
    const QStringList outra = TSAT(1, kCupom, DataBaseName()).RegistroCFe(false);
    EXPECT_TRUE(outra.contains(QStringLiteral("qBCProd_Q11=2.5"))) << outra.join(u' ').toStdString();
    EXPECT_TRUE(outra.contains(QStringLiteral("qBCProd_S11=2.50")));
    // The flag of a coupon with a CST 900 item changes nothing.
    EXPECT_EQ(TSAT(1, kCupom, DataBaseName()).RegistroCFe(true), outra);
}

// NCM "99" (not classified) goes as it is; other NCMs and CESTs lose their
// dots and are padded; an item with neither discount nor addition has none.
TEST_F(SATTest, NcmCestAndAdjustmentsByTheirRules) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM_ITEM SET NCM = ' 99 ', CEST = '1.077.00', VALOR_DESCONTO = 0,"
                           " VALOR_DESCONTO_VENDA = NULL, ICMS_CST = '000', ALIQUOTA_ICMS = 12 WHERE ID_CUPOM_ITEM = 810101"));
    TSAT s(1, kCupom, DataBaseName());
    const QStringList tx2 = s.RegistroCFe(false);
    const QStringList primeiro = tx2.mid(tx2.indexOf(QStringLiteral("INCLUIRITEM")),
                                         tx2.indexOf(QStringLiteral("SALVARITEM")) - tx2.indexOf(QStringLiteral("INCLUIRITEM")));
    EXPECT_TRUE(primeiro.contains(QStringLiteral("NCM_I05=99"))) << primeiro.join(u' ').toStdString();
    EXPECT_TRUE(primeiro.contains(QStringLiteral("CEST_I05C=0107700")));
    EXPECT_FALSE(primeiro.join(u'\n').contains(QStringLiteral("vDesc_I12")));
    // Normal regime CST 000: the two-digit CST and the rate, no CSOSN.
    EXPECT_TRUE(primeiro.contains(QStringLiteral("CST_N07=00")));
    EXPECT_TRUE(primeiro.contains(QStringLiteral("pICMS_N08=12.00")));
    EXPECT_FALSE(primeiro.join(u'\n').contains(QStringLiteral("CSOSN_N10")));
}

// A coupon issued to a rural property: the property's CNPJ digits instead
// of the consumer's CPF, and the property's address with its city in
// initial capitals; the address checks read the property too.
TEST_F(SATTest, ARuralPropertyTakesTheRecipientsPlace) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CNPJ, ENDERECO, NUMERO,"
                           " BAIRRO, MUNICIPIO, UF) VALUES (41, 'Fazenda Boa Esperança', '12.345.678/0001-95',"
                           " 'Rodovia MS-080 km 32', NULL, 'Zona Rural', ' RIO VERDE DE MATO GROSSO ', 'MS')"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = 41, CPF = '04812345678', CLI_NOME = 'José Antônio',"
                           " CLI_END = NULL, CLI_BAIRRO = NULL, CLI_MUNI = NULL, CLI_UF = NULL WHERE ID_CUPOM = 8101"));
    TSAT s(1, kCupom, DataBaseName());
    const QStringList tx2 = s.RegistroCFe(false);
    const QStringList h = tx2.mid(0, tx2.indexOf(QStringLiteral("INCLUIRITEM")));
    for (const char* linha : {"CNPJ_E02=12345678000195", "XNOME_E04=Jose Antonio", "xLgr_G02=Rodovia MS-080 km 32",
                              "nro_G03=S/N", "xBairro_G05=Zona Rural", "xMun_G06=Rio Verde De Mato Grosso", "UF_G07=MS"})
        EXPECT_TRUE(h.contains(QLatin1String(linha))) << linha << " in " << h.join(u' ').toStdString();
    EXPECT_FALSE(h.join(u'\n').contains(QStringLiteral("CPF_E03")));
    // The property's address is what the informed customer needs.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PROPRIEDADE_RURAL SET BAIRRO = NULL WHERE ID_PROPRIEDADE_RURAL = 41"));
    try {
        TSAT semBairro(1, kCupom, DataBaseName());
        ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está "
                                              "informado no cadastro do cliente."));
    }
    // A property without a CNPJ leaves the consumer's CPF in place.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PROPRIEDADE_RURAL SET CNPJ = NULL, BAIRRO = 'Zona Rural' WHERE ID_PROPRIEDADE_RURAL = 41"));
    TSAT semCnpj(1, kCupom, DataBaseName());
    EXPECT_TRUE(semCnpj.RegistroCFe(false).contains(QStringLiteral("CPF_E03=04812345678")));
}

// A client made for a terminal alone prints an extract by its key on that
// terminal's service and printer, signed in as the terminal's company; a
// terminal without the SAT's address or port is refused.
TEST_F(SATTest, ATerminalsClientPrintsAnExtractByItsKey) {
    TSAT s(81.0, DataBaseName());
    EXPECT_EQ(s.impressora(), QStringLiteral("Balcao-Acougue"));
    EXPECT_EQ(s.ImprimirCFE(kChave), respostaImpressao);
    ASSERT_EQ(impressoes().size(), 1);
    EXPECT_EQ(impressoes().first().queryValue(QStringLiteral("ChaveNota")), kChave);
    EXPECT_EQ(impressoes().first().queryValue(QStringLiteral("Impressora")), QStringLiteral("Balcao-Acougue"));
    EXPECT_EQ(sat.lastRequest().header("Cookie"),
              QByteArray("ManagerAPIWeb=cnpj=27415863000186&grupo=Pantanal&usuario=edoc&senha=demo;"));
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET SAT_PORTA = NULL WHERE SEQUENCIAL_PDV = 81"));
    try {
        TSAT semPorta(81.0, DataBaseName());
        ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
    }
}

// Two clients at once, each on its own PDV and service: neither answers for the other.
TEST_F(SATTest, TwoClientsAtOnceEachTalkToTheirOwnService) {
    FakeService segundo;
    segundo.onPrefix(QStringLiteral("*"), QStringLiteral("/ManagerAPIWeb/nfce/"), [](const RecordedRequest&) {
        return FakeReply::text(QStringLiteral("135260000214005|07000|Cupom cancelado"));
    });
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, NUMERO_PDV, ATIVO, MODO_INTEGRACAO,"
                           " TIPO_EMISSAO, NFCE_IMPRESSORA, FORMA_IMPRESSAO, SERIE_NOTA, SAT_SERIE, SAT_SIGN_AC)"
                           " SELECT 83, CODIGO_EMPRESA, 3, 1, MODO_INTEGRACAO, TIPO_EMISSAO, 'Caixa-3', 'E', SERIE_NOTA,"
                           " '900004020', SAT_SIGN_AC FROM ZELTA_PDV.PDV WHERE SEQUENCIAL_PDV = 81"));
    aponta(83, segundo);
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SEQUENCIAL_PDV = 83 WHERE ID_CUPOM = 8102"));
    TSAT primeiro(1, kCupom, DataBaseName());
    TSAT outro(1, 8102, DataBaseName());
    EXPECT_NE(primeiro.enderecoSAT(), outro.enderecoSAT());
    TRetornoManager a, b;
    outro.CancelarCFESAT(QStringLiteral("CFe50261227415863000186599000040190002131209770"), QString(), b);
    primeiro.ConsultarCFeSAT(a);
    EXPECT_EQ(a.situacao, QStringLiteral("A"));
    EXPECT_EQ(a.chaveAcesso, kChave);
    EXPECT_EQ(b.situacao, QStringLiteral("C"));
    EXPECT_EQ(sat.requestCount(), 1);
    EXPECT_EQ(segundo.requestCount(), 1);
    EXPECT_EQ(primeiro.impressora(), QStringLiteral("Balcao-Acougue"));
    EXPECT_EQ(outro.impressora(), QStringLiteral("Caixa-3"));
}

// A coupon with its customer informed (any CPF but the anonymous
// consumer's, none at all included) needs the customer's UF, city, district
// and address, checked in that order.
TEST_F(SATTest, AnInformedCustomerNeedsHisAddress) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CPF = NULL, CLI_UF = 'MS', CLI_MUNI = 'Campo Grande',"
                           " CLI_BAIRRO = 'Centro', CLI_END = 'Rua 14 de Julho, 1200' WHERE ID_CUPOM = 8101"));
    EXPECT_NO_THROW(TSAT(1, kCupom, DataBaseName()));
    const struct {
        const char* coluna;
        const char* mensagem;
    } casos[] = {
        {"CLI_END", "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do cliente."},
        {"CLI_BAIRRO", "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente."},
        {"CLI_MUNI", "O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do cliente."},
        {"CLI_UF", "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET %1 = NULL WHERE ID_CUPOM = 8101").arg(QLatin1String(c.coluna)));
        try {
            TSAT s(1, kCupom, DataBaseName());
            ADD_FAILURE() << c.coluna;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    // The anonymous consumer needs none of it, even with the column saying otherwise.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET CPF = '00000000000', INFORMADO_CLIENTE = 1 WHERE ID_CUPOM = 8101"));
    EXPECT_NO_THROW(TSAT(1, kCupom, DataBaseName()));
}

// A failing call says why without the sign-in password.
TEST_F(SATTest, AFailureNeverShowsThePassword) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET EDOC_SENHA = 'S3nh@Secreta' WHERE CODIGO_EMPRESA = 10"));
    statusConsulta = 500;
    TSAT s(1, kCupom, DataBaseName());
    TRetornoManager r;
    try {
        s.ConsultarCFeSAT(r);
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("S3nh@Secreta"))) << e.what();
    }
    EXPECT_TRUE(sat.lastRequest().header("Cookie").contains("senha=S3nh@Secreta;"));
}

} // namespace
} // namespace zelta::test
