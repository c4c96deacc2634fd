// A dialog or an outside call while a write transaction is open holds every
// other workstation of the file database: a question or a call is reported
// (and a test fails), a notice with nothing to answer waits for the end of the
// transaction and shows with the locks released.
#include "platform/core/Exception.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

#include <memory>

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

// The clerk's screen: what is shown, whether a write transaction was open
// then, and what another clerk does while it is up.
struct Tela : ui::DialogProvider {
    QStringList vistos;
    QList<bool> comTransacao;
    std::function<void(const QString&)> enquanto;
    ui::DialogProvider* anterior = ui::Dialogs::setProvider(this);
    ~Tela() override { ui::Dialogs::setProvider(anterior); }
    ui::DialogAnswer show(const ui::DialogRequest& r) override {
        vistos << r.text;
        comTransacao << Database::anyInTransaction();
        if (enquanto) enquanto(r.text);
        ui::DialogAnswer a;
        a.result = r.kind == ui::DialogKind::MessageBox ? ui::IDNO : int(ui::mrNo);
        return a;
    }
};

void pergunta(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtConfirmation, ui::mbYesNo); }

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

TEST(EsperaComTransacao, QuestionsAndPartnerCallsInsideAWriteTransactionAreReported) {
    FakeDatabase f;
    Ouvinte ouvinte;
    Tela tela;
    pergunta(QStringLiteral("Fora da transação?"));
    chamaParceiro();
    EXPECT_TRUE(ouvinte.ouvidos.isEmpty());
    {
        Transaction t(f.db);
        pergunta(QStringLiteral("Deseja distribuir?"));
        chamaParceiro();
        t.rollback();
    }
    pergunta(QStringLiteral("Depois do rollback?"));
    EXPECT_EQ(ouvinte.ouvidos, QStringList({QStringLiteral("diálogo: Deseja distribuir?"),
                                            QStringLiteral("HTTP GET 127.0.0.1:9/rotas/17/itens")}));
    EXPECT_EQ(tela.comTransacao, QList<bool>({false, true, false})) << "a question is asked where it is raised";
}

// Which dialogs wait for the end of the transaction: those with nothing to
// answer but OK. A question, a check box or a typed value is answered at once.
TEST(EsperaComTransacao, ANoticeRaisedInsideASaveIsShownAfterTheRollback) {
    struct Caso {
        const char* nome;
        std::function<int()> mostra;
        bool espera;
        int resposta; // what the code gets back at once when the notice waits
    };
    const QString texto = QStringLiteral("O Romaneio 5130 já foi faturado por outro usuário.");
    const Caso casos[] = {
        {"erro", [&] { return ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK); }, true, ui::mrOk},
        {"aviso sem botões", [&] { return ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbNone); }, true,
         ui::mrOk},
        {"informação", [&] { return ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK); }, true, ui::mrOk},
        {"showMessage", [&] { ui::Dialogs::showMessage(texto); return int(ui::mrOk); }, true, ui::mrOk},
        {"caixa OK", [&] { return ui::Dialogs::messageBox(texto, QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR); },
         true, ui::IDOK},
        {"caixa Sim/Não",
         [&] { return ui::Dialogs::messageBox(texto, QStringLiteral("Atenção"), ui::MB_YESNO | ui::MB_ICONQUESTION); },
         false, ui::IDNO},
        {"OK/Cancelar", [&] { return ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOKCancel); }, false, ui::mrNo},
        {"caixa de marcar",
         [&] {
             bool marcado = false;
             return ui::Dialogs::messageDlgCheck(texto, ui::mtInformation, ui::mbOK,
                                                 QStringLiteral("Não mostrar novamente"), marcado);
         },
         false, ui::mrNo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FakeDatabase f;
        Ouvinte ouvinte;
        Tela tela;
        {
            Transaction t(f.db);
            EXPECT_EQ(c.mostra(), c.resposta);
            EXPECT_EQ(tela.vistos.size(), c.espera ? 0 : 1) << "shown while the transaction holds the locks";
        } // the rule's refusal unwinds the save: the guard rolls back
        EXPECT_EQ(tela.vistos, QStringList{texto});
        EXPECT_EQ(tela.comTransacao, QList<bool>{!c.espera});
        EXPECT_EQ(ouvinte.ouvidos.size(), c.espera ? 0 : 1);
    }
}

TEST(EsperaComTransacao, NoticesWaitForTheOutermostTransactionAndKeepTheirOrder) {
    FakeDatabase f;
    Ouvinte ouvinte;
    Tela tela;
    {
        Transaction fora(f.db);
        ui::Dialogs::messageDlg(QStringLiteral("Dados Importados com sucesso."), ui::mtInformation, ui::mbOK);
        {
            Transaction dentro(f.db); // a savepoint of the caller's transaction
            ui::Dialogs::showMessage(QStringLiteral("Informe Valor ICMS ST"));
            dentro.rollback();
        }
        EXPECT_TRUE(tela.vistos.isEmpty()) << "undoing a savepoint releases no lock";
        fora.commit();
    }
    EXPECT_EQ(tela.vistos, QStringList({QStringLiteral("Dados Importados com sucesso."),
                                        QStringLiteral("Informe Valor ICMS ST")}));
    EXPECT_EQ(tela.comTransacao, QList<bool>({false, false}));
    EXPECT_TRUE(ouvinte.ouvidos.isEmpty());
}

// The database's own commit and rollback (without the guard) release the
// notices too; a screen that goes away first shows what it kept before it goes.
TEST(EsperaComTransacao, TheDatabasesCommitAndAScreenGoingAwayShowWhatWaited) {
    FakeDatabase f;
    Tela tela;
    f.db.startTransaction();
    ui::Dialogs::showMessage(QStringLiteral("Pedido inexistente!"));
    EXPECT_TRUE(tela.vistos.isEmpty());
    f.db.commit();
    EXPECT_EQ(tela.vistos, QStringList{QStringLiteral("Pedido inexistente!")});

    Ouvinte ouvinte;
    auto outra = std::make_unique<Tela>();
    f.db.startTransaction();
    ui::Dialogs::showMessage(QStringLiteral("Romaneio não encontrado."));
    {
        // Unattended work set over it for a while records, and leaves the notice kept.
        ui::UnattendedDialogs registro(nullptr);
        ui::Dialogs::showMessage(QStringLiteral("Registrado."));
    }
    EXPECT_TRUE(outra->vistos.isEmpty());
    outra.reset();
    EXPECT_EQ(ouvinte.ouvidos, QStringList{QStringLiteral("diálogo: Romaneio não encontrado.")})
        << "shown early to a screen that went away, and so reported";
    f.db.rollback();
    EXPECT_EQ(tela.vistos, QStringList{QStringLiteral("Pedido inexistente!")}) << "nothing shown twice";
}

// Two clerks on one database file: while the first one reads the refusal of
// his save, the second one saves the same row without waiting for his locks.
TEST(EsperaComTransacao, WhileTheRefusalIsUpTheOtherClerkSaves) {
    zelta::test::TestDatabaseFile arquivo;
    auto conexaoA = arquivo.open();
    auto conexaoB = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
    conexaoA->execute(QStringLiteral("CREATE TABLE ZELTA.PEDIDO_TESTE (ID NUMBER(10) PRIMARY KEY, FRETE NUMBER(15,2))"));
    conexaoA->execute(QStringLiteral("INSERT INTO ZELTA.PEDIDO_TESTE VALUES (4101, 0)"));
    Database bancoA{QStringLiteral("Data_Base")};
    Database bancoB{QStringLiteral("Data_Base_B")};
    bancoA.adopt(conexaoA.get());
    bancoB.adopt(conexaoB.get());
    const auto frete = [&] {
        Params p;
        return zelta::test::render(conexaoB->execute(QStringLiteral("SELECT FRETE FROM ZELTA.PEDIDO_TESTE WHERE ID = 4101"), p).rows);
    };

    Tela tela;
    QString erroDoOutro = QStringLiteral("<não tentou>");
    tela.enquanto = [&](const QString&) {
        try {
            Transaction t(bancoB);
            Params p;
            conexaoB->execute(QStringLiteral("UPDATE ZELTA.PEDIDO_TESTE SET FRETE = 123.45 WHERE ID = 4101"), p);
            t.commit();
            erroDoOutro.clear();
        } catch (const std::exception& e) {
            erroDoOutro = QString::fromUtf8(e.what());
        }
    };
    const QString recusa = QStringLiteral("Alteração não permitida! O Pedido já foi faturado!");
    EXPECT_THROW(
        {
            Transaction t(bancoA);
            Params p;
            conexaoA->execute(QStringLiteral("UPDATE ZELTA.PEDIDO_TESTE SET FRETE = 77.01 WHERE ID = 4101"), p);
            ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
            throw Abort();
        },
        Abort);
    EXPECT_EQ(tela.vistos, QStringList{recusa});
    EXPECT_EQ(erroDoOutro, QString()) << "the other clerk waited on the first one's locks";
    EXPECT_EQ(frete(), QStringLiteral("123.45")) << "the refused save left nothing, the other clerk's value stays";
}

TEST(EsperaComTransacao, ACallerMayAllowAWaitOnPurpose) {
    FakeDatabase f;
    Ouvinte ouvinte;
    Tela tela;
    Transaction t(f.db);
    {
        core::HeldLockAllowed permitido;
        pergunta(QStringLiteral("Permitido"));
    }
    pergunta(QStringLiteral("Não permitido"));
    EXPECT_EQ(ouvinte.ouvidos, QStringList({QStringLiteral("diálogo: Não permitido")}));
}
