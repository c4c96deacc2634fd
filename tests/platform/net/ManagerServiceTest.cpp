#include "platform/net/HttpClient.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <gtest/gtest.h>

using namespace zelta::net;
using zelta::netdoubles::FakeManagerService;

namespace {

const FakeManagerService::Credentials kInstallation{QStringLiteral("12345678000199"), QStringLiteral("Matriz"),
                                                    QStringLiteral("edoc"), QStringLiteral("s3nh@")};

// The client as the system configures it for the manager: one Cookie header.
HttpClient managerClient(const FakeManagerService::Credentials& c) {
    HttpClient client;
    client.setHeader("Cookie", ("ManagerAPIWeb=cnpj=" + c.cnpj + "&grupo=" + c.grupo + "&usuario=" + c.usuario
                                + "&senha=" + c.senha + ";").toUtf8());
    return client;
}

} // namespace

TEST(FakeManagerService, AnswersConfiguredRowsWithTheDelimiter) {
    FakeManagerService manager(kInstallation, QStringLiteral(";"));
    manager.replyRows(QStringLiteral("nfe"), QStringLiteral("consulta"),
                      {{QStringLiteral("135190000"), QStringLiteral("3519"), QStringLiteral("100"), QStringLiteral("Autorizado o uso")},
                       {QStringLiteral("135190001"), QStringLiteral("3520"), QStringLiteral("204"), QStringLiteral("Duplicidade")}});
    const HttpResponse r = managerClient(kInstallation).get(
        withQuery(manager.baseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/consulta"),
                  {{QStringLiteral("Campos"), QStringLiteral("nprotenvio,chave,cstat,xmotivo")},
                   {QStringLiteral("Filtro"), QStringLiteral("lote=12")}}));
    EXPECT_EQ(r.status, 200);
    const QStringList rows = r.textUtf8().split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].split(u';'), (QStringList{QStringLiteral("135190001"), QStringLiteral("3520"), QStringLiteral("204"),
                                                QStringLiteral("Duplicidade")}));
    const auto calls = manager.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].authenticated);
    EXPECT_EQ(calls[0].param(QStringLiteral("filtro")), QStringLiteral("lote=12"));   // names in any case
}

TEST(FakeManagerService, ChecksTheCookieOrBasicAuthentication) {
    FakeManagerService manager(kInstallation);
    manager.replyRows(QStringLiteral("*"), QStringLiteral("status"), {{QStringLiteral("OK"), QStringLiteral("107")}});
    const QString url = manager.baseUrl() + QStringLiteral("/ManagerAPIWeb/cte/status");

    EXPECT_EQ(managerClient(kInstallation).get(url).textUtf8(), QStringLiteral("OK|107"));

    FakeManagerService::Credentials wrong = kInstallation;
    wrong.senha = QStringLiteral("errada");
    const QString refused = managerClient(wrong).get(url).textUtf8();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("EXCEPTION|EspdManAutenticacaoException|"))) << refused.toStdString();

    HttpClient anonymous;
    EXPECT_TRUE(anonymous.get(url).textUtf8().startsWith(QStringLiteral("EXCEPTION|")));

    HttpClient basic;
    basic.setBasicAuth(kInstallation.usuario, kInstallation.senha);
    EXPECT_EQ(basic.get(url).textUtf8(), QStringLiteral("OK|107"));
}

TEST(FakeManagerService, PostedFormsAndComputedReplies) {
    FakeManagerService manager(kInstallation);
    manager.on(QStringLiteral("nfe"), QStringLiteral("envia"), [&manager](const FakeManagerService::Call& call) {
        const QStringList lines = call.param(QStringLiteral("arquivo")).split(QStringLiteral("\r\n"));
        return manager.rows({{QStringLiteral("EXITO"), QString::number(lines.size())}});
    });
    const QString batch = QStringLiteral("Formato=tx2\r\nnumerolote=7\r\nINCLUIR\r\nxNome_C03=Açougue & Cia = Ltda\r\nSALVAR");
    const HttpResponse r = managerClient(kInstallation)
                               .postForm(manager.baseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                                         {{QStringLiteral("arquivo"), batch}});
    EXPECT_EQ(r.textUtf8(), QStringLiteral("EXITO|5"));
    EXPECT_EQ(manager.calls().last().param(QStringLiteral("Arquivo")), batch);
    EXPECT_EQ(manager.calls().last().method, QStringLiteral("POST"));
}

TEST(FakeManagerService, ExceptionRepliesAndUnknownPaths) {
    FakeManagerService manager(kInstallation);
    manager.replyException(QStringLiteral("nfe"), QStringLiteral("resolve"), QStringLiteral("EspdManNFeHandleNotFoundException"),
                           QStringLiteral("Nota não encontrada"));
    HttpClient client = managerClient(kInstallation);
    const QString base = manager.baseUrl() + QStringLiteral("/ManagerAPIWeb/");
    EXPECT_EQ(client.postForm(base + QStringLiteral("nfe/resolve"), {{QStringLiteral("chaveNota"), QStringLiteral("3519")}}).textUtf8(),
              QStringLiteral("EXCEPTION|EspdManNFeHandleNotFoundException|Nota não encontrada"));
    // The same operation of another kind has no answer configured.
    EXPECT_TRUE(client.get(base + QStringLiteral("cte/resolve")).textUtf8().startsWith(QStringLiteral("EXCEPTION|")));
    // Paths the service does not offer.
    EXPECT_EQ(client.get(base + QStringLiteral("nfse/xml")).status, 404);
    EXPECT_EQ(client.get(base + QStringLiteral("nfe/encerra")).status, 404);
    EXPECT_EQ(client.get(base + QStringLiteral("boleto/envia")).status, 404);
    EXPECT_TRUE(FakeManagerService::offers(QStringLiteral("mdfe"), QStringLiteral("inccond")));
    EXPECT_TRUE(FakeManagerService::offers(QString(), QStringLiteral("printmanager")));
    EXPECT_FALSE(FakeManagerService::offers(QStringLiteral("nfse"), QStringLiteral("status")));
}
