// A dialog or an outside call while a write transaction is open holds every
// other workstation of the file database: it is reported, and a test fails.
#include "platform/core/WriteLockWatch.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Dialogs.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::db;
using namespace zelta::db::test;

namespace {

// Hears the reports instead of the suite's handler while alive.
struct Ouvinte {
    QStringList ouvidos;
    std::function<void(const QString&)> anterior;
    Ouvinte() : anterior(core::setHeldLockHandler([this](const QString& o) { ouvidos << o; })) {}
    ~Ouvinte() { core::setHeldLockHandler(anterior); }
};

void mensagem(const QString& texto) {
    ui::UnattendedDialogs respostas(nullptr);
    ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK);
}

void chamaParceiro() {
    net::HttpClient http;
    http.setTimeouts(200, 500);
    try {
        http.get(QStringLiteral("http://127.0.0.1:9/rotas/17/itens"));
    } catch (const std::exception&) {
        // Nobody answers there: only the report matters.
    }
}

} // namespace

TEST(EsperaComTransacao, DialogsAndPartnerCallsInsideAWriteTransactionAreReported) {
    FakeDatabase f;
    Ouvinte ouvinte;
    mensagem(QStringLiteral("Fora da transação"));
    chamaParceiro();
    EXPECT_TRUE(ouvinte.ouvidos.isEmpty());
    {
        Transaction t(f.db);
        mensagem(QStringLiteral("O Romaneio 5130 já foi faturado por outro usuário."));
        chamaParceiro();
        t.rollback();
    }
    mensagem(QStringLiteral("Depois do rollback"));
    EXPECT_EQ(ouvinte.ouvidos,
              QStringList({QStringLiteral("diálogo: O Romaneio 5130 já foi faturado por outro usuário."),
                           QStringLiteral("HTTP GET 127.0.0.1:9/rotas/17/itens")}));
}

TEST(EsperaComTransacao, ACallerMayAllowAWaitOnPurpose) {
    FakeDatabase f;
    Ouvinte ouvinte;
    Transaction t(f.db);
    {
        core::HeldLockAllowed permitido;
        mensagem(QStringLiteral("Permitido"));
    }
    mensagem(QStringLiteral("Não permitido"));
    EXPECT_EQ(ouvinte.ouvidos, QStringList({QStringLiteral("diálogo: Não permitido")}));
}
