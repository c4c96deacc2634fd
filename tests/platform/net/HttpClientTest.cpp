#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/RefusingPort.h"

#include "platform/core/Exception.h"

#include <QElapsedTimer>
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <gtest/gtest.h>

using namespace zelta::net;
using zelta::netdoubles::FakeReply;
using zelta::netdoubles::FakeService;
using zelta::netdoubles::RecordedRequest;

namespace {

const QString kPassword = QStringLiteral("s3nh@Secreta!");
const QString kToken = QStringLiteral("9f2c1e0b7a6d5c4b3a29f8e7d6c5b4a3");
const QByteArray kCookie = "ManagerAPIWeb=cnpj=12345678000199&grupo=Matriz&usuario=edoc&senha=s3nh@Secreta!;";

// Texts that must never show up in an error message.
void expectClean(const QString& message) {
    EXPECT_FALSE(message.contains(kPassword)) << message.toStdString();
    EXPECT_FALSE(message.contains(kToken)) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("senha"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("ManagerAPIWeb="))) << message.toStdString();
}

HttpClient clientWithSecrets() {
    HttpClient c;
    c.setBasicAuth(QStringLiteral("edoc"), kPassword);
    c.setHeader("Cookie", kCookie);
    c.setHeader("token-sh", kToken.toUtf8(), true);
    return c;
}

} // namespace

// Values that travel in a query string or a form body, with the characters
// that break naive encoders.
struct EncodedValue {
    const char* label;
    QString value;
};

class HttpEncodingTable : public ::testing::TestWithParam<EncodedValue> {};

TEST_P(HttpEncodingTable, QueryStringArrivesIntact) {
    FakeService fake;
    fake.reply(QStringLiteral("GET"), QStringLiteral("/q"), FakeReply::text(QStringLiteral("ok")));
    HttpClient client;
    const QString value = GetParam().value;
    const auto response = client.get(withQuery(fake.baseUrl() + QStringLiteral("/q"),
                                               {{QStringLiteral("Filtro"), value}, {QStringLiteral("n"), QStringLiteral("1")}}));
    EXPECT_EQ(response.status, 200);
    const RecordedRequest r = fake.lastRequest();
    EXPECT_EQ(r.queryValue(QStringLiteral("Filtro")), value);
    EXPECT_EQ(r.queryValue(QStringLiteral("n")), QStringLiteral("1"));
    ASSERT_EQ(r.query.size(), 2);   // '&' and '=' inside the value split nothing
}

TEST_P(HttpEncodingTable, FormFieldArrivesIntact) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/f"), FakeReply::text(QStringLiteral("ok")));
    HttpClient client;
    const QString value = GetParam().value;
    client.postForm(fake.baseUrl() + QStringLiteral("/f"), {{QStringLiteral("arquivo"), value}, {QStringLiteral("x"), QStringLiteral("y")}});
    const RecordedRequest r = fake.lastRequest();
    EXPECT_EQ(r.method, QStringLiteral("POST"));
    EXPECT_TRUE(r.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    ASSERT_EQ(r.form.size(), 2);
    EXPECT_EQ(r.formValue(QStringLiteral("arquivo")), value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HttpEncodingTable,
    ::testing::Values(EncodedValue{"accents", QStringLiteral("Açúcar & Café — São João")},
                      EncodedValue{"ampersandEquals", QStringLiteral("chave=3519&serie=1&x==")},
                      EncodedValue{"plusPercentSpace", QStringLiteral("1+1 = 2 % 100%")},
                      EncodedValue{"lineBreaks", QStringLiteral("linha1\r\nlinha2|campo")},
                      EncodedValue{"empty", QString()}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HttpClient, FormEncodingUsesUtf8PercentEscapesAndPlusForBlanks) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/f"), FakeReply::text(QStringLiteral("ok")));
    HttpClient().postForm(fake.baseUrl() + QStringLiteral("/f"), {{QStringLiteral("nome"), QStringLiteral("João & Maria=1")}});
    EXPECT_EQ(fake.lastRequest().body, QByteArray("nome=Jo%C3%A3o+%26+Maria%3D1"));
}

TEST(HttpClient, SendsCookieAndCustomHeadersVerbatim) {
    FakeService fake;
    fake.reply(QStringLiteral("GET"), QStringLiteral("/h"), FakeReply::text(QStringLiteral("ok")));
    HttpClient client = clientWithSecrets();
    client.get(fake.baseUrl() + QStringLiteral("/h"));
    const RecordedRequest r = fake.lastRequest();
    EXPECT_EQ(r.header("Cookie"), kCookie);
    EXPECT_EQ(r.header("token-sh"), kToken.toUtf8());
    EXPECT_EQ(r.header("Authorization"), "Basic " + (QStringLiteral("edoc:") + kPassword).toUtf8().toBase64());
}

TEST(HttpClient, AuthenticationHeaders) {
    FakeService fake;
    fake.reply(QStringLiteral("GET"), QStringLiteral("/a"), FakeReply::text(QStringLiteral("ok")));
    HttpClient client;
    client.setBasicAuth(QString(), QString());   // the bank-slip service's "basic with nothing"
    client.get(fake.baseUrl() + QStringLiteral("/a"));
    EXPECT_EQ(fake.lastRequest().header("Authorization"), QByteArray("Basic Og=="));
    client.setBearerToken(kToken);
    client.get(fake.baseUrl() + QStringLiteral("/a"));
    EXPECT_EQ(fake.lastRequest().header("Authorization"), "Bearer " + kToken.toUtf8());
    client.clearAuthentication();
    client.get(fake.baseUrl() + QStringLiteral("/a"));
    EXPECT_FALSE(fake.lastRequest().hasHeader("Authorization"));
}

TEST(HttpClient, MethodsBodiesAndPerRequestHeaders) {
    FakeService fake;
    fake.on(QStringLiteral("*"), QStringLiteral("/r"), [](const RecordedRequest& r) {
        return FakeReply::text(r.method + u' ' + QString::fromUtf8(r.body));
    });
    HttpClient client;
    const QString url = fake.baseUrl() + QStringLiteral("/r");
    EXPECT_EQ(client.put(url, "{\"a\":1}", "application/json").textUtf8(), QStringLiteral("PUT {\"a\":1}"));
    EXPECT_EQ(fake.lastRequest().header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(client.del(url).textUtf8(), QStringLiteral("DELETE "));

    HttpRequest patch;
    patch.method = HttpMethod::Patch;
    patch.url = url;
    patch.body = "x";
    patch.headers.set("cnpj-cedente", "01234567000189");
    EXPECT_EQ(client.send(patch).textUtf8(), QStringLiteral("PATCH x"));
    EXPECT_EQ(fake.lastRequest().header("cnpj-cedente"), QByteArray("01234567000189"));

    // GET and DELETE may carry a body and keep their method (the fake reads no GET body).
    HttpRequest comCorpo;
    comCorpo.url = url;
    comCorpo.body = "{}";
    comCorpo.method = HttpMethod::Get;
    EXPECT_TRUE(client.send(comCorpo).textUtf8().startsWith(QStringLiteral("GET ")));
    EXPECT_EQ(fake.lastRequest().header("Content-Length"), QByteArray("2"));
    comCorpo.method = HttpMethod::Delete;
    EXPECT_EQ(client.send(comCorpo).textUtf8(), QStringLiteral("DELETE {}"));
}

TEST(HttpClient, ReturnsStatusHeadersAndDecodesDeclaredCharset) {
    FakeService fake;
    FakeReply latin = FakeReply::bytes(QStringLiteral("Situação").toLatin1(), "text/plain; charset=ISO-8859-1", 202);
    latin.headers.append(qMakePair(QByteArray("X-Lote"), QByteArray("42")));
    fake.reply(QStringLiteral("GET"), QStringLiteral("/l"), latin);
    const HttpResponse r = HttpClient().get(fake.baseUrl() + QStringLiteral("/l"));
    EXPECT_EQ(r.status, 202);
    EXPECT_TRUE(r.isSuccess());
    EXPECT_EQ(r.headers.value("x-lote"), QByteArray("42"));
    EXPECT_EQ(r.charset(), QByteArray("iso-8859-1"));
    EXPECT_EQ(r.text(), QStringLiteral("Situação"));

    fake.reply(QStringLiteral("GET"), QStringLiteral("/w"),
               FakeReply::bytes(QByteArray("\x93Pre\xe7o\x94 \x80 5"), "text/plain; charset=windows-1252"));
    const HttpResponse w = HttpClient().get(fake.baseUrl() + QStringLiteral("/w"));
    EXPECT_EQ(w.text(), QStringLiteral("“Preço” € 5"));
    EXPECT_EQ(w.textWindows1252(), w.text());
    EXPECT_EQ(w.textLatin1().size(), 11);
}

TEST(HttpClient, ErrorStatusIsReturnedOrRaisedOnRequest) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/lote"), FakeReply::json("{\"_status\":\"erro\"}", 400));
    HttpClient client;
    EXPECT_EQ(client.post(fake.baseUrl() + QStringLiteral("/lote"), "[]", "application/json").status, 400);

    client.setRaiseHttpErrors(true);
    try {
        client.post(fake.baseUrl() + QStringLiteral("/lote"), "[]", "application/json");
        FAIL() << "status 400 must raise";
    } catch (const HttpStatusError& e) {
        EXPECT_EQ(e.status(), 400);
        EXPECT_EQ(e.body(), QByteArray("{\"_status\":\"erro\"}"));
        EXPECT_EQ(e.failure(), NetFailure::HttpStatus);
        EXPECT_TRUE(e.message().contains(QStringLiteral("POST /lote"))) << e.message().toStdString();
    }
}

TEST(HttpClient, DownloadReplacesFileOnlyOnSuccess) {
    FakeService fake;
    fake.reply(QStringLiteral("GET"), QStringLiteral("/pdf"), FakeReply::bytes("%PDF-1.4 conteúdo", "application/pdf"));
    fake.reply(QStringLiteral("GET"), QStringLiteral("/missing"), FakeReply::text(QStringLiteral("nada"), 404));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("boleto.pdf"));
    HttpClient client;
    client.download(fake.baseUrl() + QStringLiteral("/pdf"), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 conteúdo"));
    file.close();

    EXPECT_THROW(client.download(fake.baseUrl() + QStringLiteral("/missing"), path), HttpStatusError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 conteúdo"));
}

// Each kind of reply has its cap: one byte more is refused with a clear message (a download leaves no file),
// a reply of exactly the cap is taken whole.
TEST(HttpClient, RepliesBeyondTheirCapAreRefused) {
    FakeService fake;
    fake.reply(QStringLiteral("GET"), QStringLiteral("/json"), FakeReply::bytes(QByteArray(4097, '7'), "application/json"));
    fake.reply(QStringLiteral("GET"), QStringLiteral("/pdf"), FakeReply::bytes(QByteArray(8193, '%'), "application/pdf"));
    fake.reply(QStringLiteral("GET"), QStringLiteral("/arquivo"), FakeReply::bytes(QByteArray(12289, 'x'), "text/plain"));
    QTemporaryDir dir;
    HttpClient client;
    EXPECT_EQ(client.maxReplyBytes(ReplyKind::Message), 16LL << 20);
    EXPECT_EQ(client.maxReplyBytes(ReplyKind::Document), 64LL << 20);
    EXPECT_EQ(client.maxReplyBytes(ReplyKind::File), 1LL << 30);
    EXPECT_THROW(client.setMaxReplyBytes(ReplyKind::Message, 0), zelta::Exception);
    client.setMaxReplyBytes(ReplyKind::Message, 4096);
    client.setMaxReplyBytes(ReplyKind::Document, 8192);
    client.setMaxReplyBytes(ReplyKind::File, 12288);
    const QString destino = dir.filePath(QStringLiteral("retorno.txt"));
    const struct {
        const char* caso;
        std::function<HttpResponse()> chamada;
        qint64 limite;
    } casos[] = {
        {"JSON message", [&] { return client.get(fake.baseUrl() + QStringLiteral("/json")); }, 4096},
        {"PDF document",
         [&] {
             HttpRequest r;
             r.url = fake.baseUrl() + QStringLiteral("/pdf");
             r.replyKind = ReplyKind::Document;
             return client.send(r);
         },
         8192},
        {"download to a file", [&] { return client.download(fake.baseUrl() + QStringLiteral("/arquivo"), destino); },
         12288},
        {"the call's own cap",
         [&] {
             HttpRequest r;
             r.url = fake.baseUrl() + QStringLiteral("/pdf");
             r.replyKind = ReplyKind::Document;
             r.maxReplyBytes = 1000;
             return client.send(r);
         },
         1000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            const HttpResponse r = c.chamada();
            ADD_FAILURE() << "reply of " << r.body.size() << " bytes taken";
        } catch (const NetError& e) {
            EXPECT_TRUE(e.message().contains(
                QStringLiteral("a resposta passou do tamanho aceito para esta chamada (%1 bytes) e foi recusada")
                    .arg(c.limite)))
                << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(destino));
    // At the cap the reply is whole.
    client.setMaxReplyBytes(ReplyKind::Message, 4097);
    EXPECT_EQ(client.get(fake.baseUrl() + QStringLiteral("/json")).body, QByteArray(4097, '7'));
    client.setMaxReplyBytes(ReplyKind::File, 12289);
    client.download(fake.baseUrl() + QStringLiteral("/arquivo"), destino);
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(12289, 'x'));
}

TEST(HttpClient, TimeoutEndsTheCallWithACleanMessage) {
    FakeService fake;
    fake.stall(QStringLiteral("POST"), QStringLiteral("/lento"));
    HttpClient client = clientWithSecrets();
    client.setTimeouts(2000, 300);
    QElapsedTimer clock;
    clock.start();
    try {
        client.post(withQuery(fake.baseUrl() + QStringLiteral("/lento"), {{QStringLiteral("senha"), kPassword}}),
                    "x", "text/plain");
        FAIL() << "a stalled service must time out";
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::Timeout);
        EXPECT_EQ(e.host(), QStringLiteral("127.0.0.1:%1").arg(fake.port()));
        EXPECT_EQ(e.operation(), QStringLiteral("POST /lento"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("300 ms"))) << e.message().toStdString();
        expectClean(e.message());
    }
    EXPECT_LT(clock.elapsed(), 3000);
}

// With a wait hook the call runs off the calling thread: the hook runs on
// the caller's thread while the service is silent, and a hook that answers
// false stops the call long before its time-out.
TEST(HttpClient, AWaitHookRunsOnTheCallersThreadAndCanStopTheCall) {
    FakeService fake;
    fake.stall(QStringLiteral("POST"), QStringLiteral("/lento"));
    fake.on(QStringLiteral("GET"), QStringLiteral("/r"),
            [](const RecordedRequest&) { return FakeReply::text(QStringLiteral("pronto")); });
    HttpClient client;
    client.setTimeouts(2000, 20000);
    const std::thread::id chamador = std::this_thread::get_id();
    int vezes = 0;
    bool outraThread = false;
    client.setWaitHook([&] {
        outraThread = outraThread || std::this_thread::get_id() != chamador;
        return ++vezes < 6;
    });
    EXPECT_EQ(client.get(fake.baseUrl() + QStringLiteral("/r")).textUtf8(), QStringLiteral("pronto"))
        << "an answered call returns as without the hook";
    vezes = 0;
    QElapsedTimer clock;
    clock.start();
    try {
        client.post(fake.baseUrl() + QStringLiteral("/lento"), "x", "text/plain");
        FAIL() << "the hook stops the call";
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::Cancelled);
        EXPECT_TRUE(e.message().contains(QStringLiteral("interrompida pelo usuário"))) << e.message().toStdString();
    }
    EXPECT_GE(vezes, 6);
    EXPECT_FALSE(outraThread);
    EXPECT_LT(clock.elapsed(), 5000);
    // What the hook raises ends the call and reaches the caller.
    client.setWaitHook([]() -> bool { throw zelta::Exception(QStringLiteral("janela fechada")); });
    EXPECT_THROW(client.post(fake.baseUrl() + QStringLiteral("/lento"), "x", "text/plain"), zelta::Exception);
}

TEST(HttpClient, RefusedConnectionGivesACleanMessage) {
    const zelta::netdoubles::RefusingPort fechada;
    const int port = fechada.port();
    HttpClient client = clientWithSecrets();
    client.setBearerToken(kToken);
    try {
        client.get(QStringLiteral("http://127.0.0.1:%1/ManagerAPIWeb/nfe/status?senha=%2").arg(port).arg(kPassword));
        FAIL() << "nothing listens there";
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::ConnectionRefused);
        EXPECT_EQ(e.message(), QStringLiteral("Falha de comunicação com 127.0.0.1:%1 (GET /ManagerAPIWeb/nfe/status): "
                                              "conexão recusada ou servidor inacessível").arg(port));
        expectClean(e.message());
    }
}

TEST(HttpClient, TlsToAPlainServiceFailsAsTls) {
    FakeService fake;
    HttpClient client = clientWithSecrets();
    client.setTimeouts(2000, 2000);
    try {
        client.get(QStringLiteral("https://127.0.0.1:%1/x").arg(fake.port()));
        FAIL() << "no TLS there";
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::Tls);
        expectClean(e.message());
    }
}

TEST(HttpClient, RefusesLineBreaksInHeadersAndNonPositiveTimeouts) {
    HttpClient client;
    EXPECT_THROW(client.setHeader("Cookie", "a=1\r\nX-Injected: 1"), zelta::Exception);
    EXPECT_THROW(client.setHeader("Bad\nName", "1"), zelta::Exception);
    EXPECT_THROW(client.setTimeouts(0, 1000), zelta::Exception);
    EXPECT_THROW(client.setTimeouts(1000, -1), zelta::Exception);
    EXPECT_EQ(client.totalTimeoutMs(), HttpClient::kDefaultTotalTimeoutMs);
}

TEST(HttpClient, OnlyHttpAndHttpsAreSpoken) {
    try {
        HttpClient().get(QStringLiteral("file:///etc/passwd"));
        FAIL() << "file URLs must be refused";
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::BadUrl);
    }
}

TEST(HttpClient, ScrubSecretsHidesPlainAndEncodedForms) {
    const QString text = QStringLiteral("falhou com s3nh@Secreta! e s3nh%40Secreta%21");
    EXPECT_EQ(scrubSecrets(text, {kPassword}), QStringLiteral("falhou com *** e ***"));
}

TEST(HttpClient, ScrubSecretsHidesShortValuesWhereTheyStandAlone) {
    const struct {
        const char* caso;
        const char* texto;
        QStringList segredos;
        const char* esperado;
    } casos[] = {
        {"two-letter cookie value",
         "Cookie: sid=x7; falhou ao enviar x7",
         {QStringLiteral("x7")},
         "Cookie: sid=***; falhou ao enviar ***"},
        {"one-digit password, encoded too",
         "senha 7 recusada; user:7@host e %37",
         {QStringLiteral("7")},
         "senha *** recusada; user:***@host e %37"},
        {"a word that only contains it stays", "falhou a conexao", {QStringLiteral("ao")}, "falhou a conexao"},
        {"short punctuation value", "token=&% enviado", {QStringLiteral("&%")}, "token=*** enviado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(scrubSecrets(QString::fromUtf8(c.texto), c.segredos), QString::fromUtf8(c.esperado));
    }
}
