/*
 * Drives the login confirmation dialog and the two credential checks behind it: one compares the
 * typed pair with salted digests in a table, the other proves it by opening a connection. A test
 * queues a callback with runner.expectForm, then calls showModal; the callback types and clicks
 * while the dialog is open, and the result is read from conectou and current_user.
 * CriaVerificaCredenciais picks the check from the current session, so some tests bind a different
 * session and look at the class that comes back. Tests that install a connection factory take it
 * off again before they end.
 */
#include "frame/U_DataModule_Library.h"
#include "frame/U_Login_Confirmacao.h"
#include "platform/db/Connection.h"
#include "server/StandIns.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/RecordingConnection.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace zelta::test {
namespace {

// Adds one credential row, for SUPERVISOR, to the base fixture, so the table check has something
// to compare with.
class LoginConfirmacaoTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        CredenciaisEmbutidas(QStringLiteral("Data_Base")).GravaSenha(QStringLiteral("supervisor"), QStringLiteral("Segredo#1"), 500);
    }
    // Types the pair as a clerk would and presses OK.
    static void digita(TF_Login_Confirmacao& f, const QString& usuario, const QString& senha) {
        f.Usuario->setText(usuario);
        // setText moves no focus, so the exit handler is called by hand; otherwise the work done
        // when a clerk leaves the field would be skipped.
        f.UsuarioExit(f.Usuario);
        f.Senha->setText(senha);
        click(f, QStringLiteral("B_OK"));
    }
};

// One round and 4096 rounds over the same password and salt: an implementation that ignored the
// count would give the same digest twice. Both results are 64 hex digits, the full 32 bytes of
// SHA-256.
TEST(DigestoSenha, MatchesThePbkdf2Sha256Vectors) {
    EXPECT_EQ(DigestoSenha(QStringLiteral("password"), "salt", 1).toHex(),
              QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_EQ(DigestoSenha(QStringLiteral("password"), "salt", 4096).toHex(),
              QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
}

TEST_F(LoginConfirmacaoTest, RightPairTypedInLowerCaseConfirmsTheUser) {
    TF_Login_Confirmacao f;
    // Queued before showModal, because that call does not return until something inside the dialog
    // closes it.
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& d) { digita(d, QStringLiteral("supervisor"), QStringLiteral("Segredo#1")); });
    EXPECT_EQ(f.showModal(), ui::mrOk);
    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(f.current_user, QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(f.permiteClienteDevRomaneio());
}

TEST_F(LoginConfirmacaoTest, WrongPasswordKeepsTheDialogOpenUntilCancelled) {
    TF_Login_Confirmacao f;
    // Each refusal text is queued before the click that brings it up, since the message box is
    // answered while the click is still running.
    runner.expectForm<TF_Login_Confirmacao>([&](TF_Login_Confirmacao& d) {
        const QString recusa = QStringLiteral("Senha e usuário não combinam !");
        // The password is case-sensitive: it is never lower-cased.
        for (const QString& senha : {QStringLiteral("errada"), QStringLiteral("segredo#1"), QString()}) {
            dialogs.expect(recusa).type(ui::mtError);
            digita(d, QStringLiteral("SUPERVISOR"), senha);
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(d.conectou);
        }
        dialogs.expect(recusa);
        // An unknown user gets the same text as a wrong password, so the message does not tell
        // which user names exist.
        digita(d, QStringLiteral("NINGUEM"), QStringLiteral("Segredo#1"));
        // A refusal leaves the dialog open, so showModal would not return without this click.
        click(d, QStringLiteral("B_Cancela"));
    });
    EXPECT_EQ(f.showModal(), ui::mrCancel);
    EXPECT_FALSE(f.conectou);
    EXPECT_TRUE(f.current_user.isEmpty());
}

TEST_F(LoginConfirmacaoTest, EscInEitherEditCancels) {
    for (const char* edit : {"Usuario", "Senha"}) {
        TF_Login_Confirmacao f;
        runner.expectForm<TF_Login_Confirmacao>([edit](TF_Login_Confirmacao& d) {
            // sendEvent delivers the key at once and does not take ownership, so the event can
            // live on the stack. It goes straight to the named edit, which shows that Esc works
            // from either field.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(d.findChild<QLineEdit*>(QString::fromLatin1(edit)), &esc);
        });
        EXPECT_EQ(f.showModal(), ui::mrCancel);
        EXPECT_FALSE(f.conectou);
    }
}

TEST_F(LoginConfirmacaoTest, TableKeepsOnlySaltedDigestsAndRightCheckNeedsARow) {
    // In each row, index 0 is the salt and index 1 the digest.
    const auto linhas = db.rows(QStringLiteral("SELECT SAL, HASH_SENHA FROM ZELTA.USUARIO_CREDENCIAL WHERE USERNAME = 'SUPERVISOR'"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_FALSE(linhas[0][1].toString().contains(QStringLiteral("Segredo")));
    // Gives a second user the same password as SUPERVISOR; the digests can differ only if the salt
    // enters them.
    CredenciaisEmbutidas(QStringLiteral("Data_Base")).GravaSenha(QStringLiteral("SEMFICHA"), QStringLiteral("Segredo#1"), 500);
    // Two users with one password get different digests.
    EXPECT_NE(db.value(QStringLiteral("SELECT HASH_SENHA FROM ZELTA.USUARIO_CREDENCIAL WHERE USERNAME = 'SEMFICHA'")), linhas[0][1]);

    TF_Login_Confirmacao f;
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& d) { digita(d, QStringLiteral("semficha"), QStringLiteral("Segredo#1")); });
    f.showModal();
    EXPECT_TRUE(f.conectou);
    // The password was accepted and the right is still refused: being confirmed and holding the
    // right are decided separately.
    EXPECT_FALSE(f.permiteClienteDevRomaneio());
    EXPECT_NE(dynamic_cast<CredenciaisEmbutidas*>(CriaVerificaCredenciais().get()), nullptr);
}

TEST_F(LoginConfirmacaoTest, ServerCheckConnectsWithTheTypedPair) {
    QStringList recebidos;
    // Plays the server: it records the parameters of the latest attempt and refuses a password
    // that does not match exactly.
    db::setConnectionFactory([&](const QStringList& params) -> std::unique_ptr<db::Connection> {
        recebidos = params;
        // The password holds a quote and two dashes, so it passes only when it travels as one
        // unaltered parameter and is not worked into a statement.
        if (!params.contains(QStringLiteral("PASSWORD=Certa'; --"))) throw db::DatabaseError(QStringLiteral("ORA-01017: invalid username/password"));
        auto servidor = std::make_unique<RecordingConnection>();
        // Marks the connection as one that checks its users. An open on a backend without this
        // mark proves nothing, as a later test shows.
        servidor->server = true;
        return servidor;
    });
    // The library's own parameters. The check keeps SERVER NAME and puts the typed pair in place
    // of USER NAME and PASSWORD, as the last comparison shows.
    const QStringList biblioteca{QStringLiteral("SERVER NAME=ZELTA"), QStringLiteral("USER NAME=OPERADOR"), QStringLiteral("PASSWORD=x")};
    auto servidor = std::make_unique<CredenciaisServidor>(biblioteca);
    EXPECT_FALSE(servidor->Confere(QStringLiteral("SUPERVISOR"), QStringLiteral("certa'; --")));
    // The dialog takes over the check, so servidor is empty after this line.
    TF_Login_Confirmacao f(nullptr, std::move(servidor));
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& d) { digita(d, QStringLiteral("supervisor"), QStringLiteral("Certa'; --")); });
    f.showModal();
    // The factory refers to the local recebidos, so it has to be gone before the test returns.
    db::setConnectionFactory({});
    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(recebidos, (QStringList{QStringLiteral("SERVER NAME=ZELTA"), QStringLiteral("USER NAME=SUPERVISOR"),
                                      QStringLiteral("PASSWORD=Certa'; --")}));
}

// The statements of a demo file (comment lines left out).
QStringList comandosDemo(const QString& arquivo) {
    QFile f(QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
    // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that return
    // void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QStringList linhas;
    // Comment lines are dropped before the text is split, so a semicolon inside one cannot end a
    // statement.
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!l.trimmed().startsWith(QStringLiteral("--"))) linhas << l;
    QStringList comandos;
    // A semicolon ends a statement only when nothing but white space stands between it and a line
    // break or the end of the text: "a;b;" followed by a line break gives the single statement
    // "a;b".
    for (const QString& c : linhas.join(u'\n').split(QRegularExpression(QStringLiteral(";\\s*(\n|$)"))))
        if (!c.trimmed().isEmpty()) comandos << c.trimmed();
    return comandos;
}

// The library bound as zelta-host binds it: a session on a database file, and
// the rows the host writes for it (the embedded database named as a server).
class LoginSessaoHospedeiro : public FrameTest {
protected:
    // Set in the constructor, ahead of SetUp, so that the base fixture leaves the binding to this
    // class.
    LoginSessaoHospedeiro() { bindOnSetUp = false; }
    void SetUp() override {
        FrameTest::SetUp();
        sessao = arquivo.open();
        for (const QString& comando : comandosDemo(QStringLiteral("03_supervisor.sql"))) sessao->execute(comando);
        int ordem = 0;
        for (const auto& [nome, valor] : QList<std::pair<QString, QString>>{
                 {QStringLiteral("SERVER NAME"), QStringLiteral("EMBEDDED")},
                 {QStringLiteral("DATABASE FILE"), arquivo.path()},
                 {QStringLiteral("USER NAME"), QStringLiteral("OPERADOR")},
                 {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
                 {QStringLiteral("LANGUAGE"), QStringLiteral("1")}}) {
            // Names get the *BDE* prefix and N_VALUE numbers the rows from 1 to 5 in list order.
            db::Params p = params({{QStringLiteral("n"), QStringLiteral("*BDE*") + nome}, {QStringLiteral("v"), valor}, {QStringLiteral("o"), ++ordem}});
            sessao->execute(QStringLiteral("INSERT INTO ZELTA.ZELTA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"), p);
        }
        // Bound last, so the credentials and the session rows are already in the file when the
        // library starts on it.
        BibliotecaDBSync(sessao.get());
    }
    void TearDown() override {
        // Done here and not in the test, so the factory also goes away when an assertion ends the
        // test early.
        db::setConnectionFactory({});
        FrameTest::TearDown();
    }

    // Declared before sessao, so the session is destroyed before the file it has open.
    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> sessao;
};

TEST_F(LoginSessaoHospedeiro, DemoSupervisorIsProvedByTheCredentialTableWithOrWithoutAFactory) {
    for (const bool fabrica : {false, true}) {
        SCOPED_TRACE(fabrica ? "connection factory installed" : "no connection factory");
        // The host's program installs the embedded backend, which opens the file whatever the password.
        if (fabrica) server::installConnectionFactory();
        // The answer must be the table check in both passes: a backend that opens whatever the
        // password would accept the wrong ones tried below.
        EXPECT_NE(dynamic_cast<CredenciaisEmbutidas*>(CriaVerificaCredenciais().get()), nullptr);
        for (const auto& [senha, aceita] : {std::pair{QStringLiteral("Supervisor-Demo"), true},
                                            std::pair{QStringLiteral("qualquer"), false},
                                            std::pair{QString(), false}}) {
            SCOPED_TRACE(senha.toStdString());
            TF_Login_Confirmacao f;
            // The init captures copy the pair because, before C++20, a lambda cannot capture
            // structured bindings directly.
            runner.expectForm<TF_Login_Confirmacao>([&, senha = senha, aceita = aceita](TF_Login_Confirmacao& d) {
                if (!aceita) dialogs.expect(QStringLiteral("Senha e usuário não combinam !")).type(ui::mtError);
                // Repeats the steps of digita, which is a protected member of the other fixture
                // and cannot be called from here.
                d.Usuario->setText(QStringLiteral("supervisor"));
                d.UsuarioExit(d.Usuario);
                d.Senha->setText(senha);
                click(d, QStringLiteral("B_OK"));
                if (!aceita) click(d, QStringLiteral("B_Cancela"));
            });
            f.showModal();
            EXPECT_EQ(f.conectou, aceita);
            EXPECT_EQ(f.current_user, aceita ? QStringLiteral("SUPERVISOR") : QString());
        }
    }
}

TEST_F(LoginConfirmacaoTest, ServerCheckRefusesABackendThatOpensWithoutCheckingThePair) {
    db::setConnectionFactory([](const QStringList&) -> std::unique_ptr<db::Connection> {
        return std::make_unique<RecordingConnection>();  // opens for any user name and password
    });
    CredenciaisServidor servidor({QStringLiteral("SERVER NAME=ZELTA")});
    // Held in a variable so that the factory is off before the result is judged. The open
    // succeeds, yet the pair is refused because the connection does not say that it checks users.
    const bool aceitou = servidor.Confere(QStringLiteral("SUPERVISOR"), QStringLiteral("qualquer"));
    db::setConnectionFactory({});
    EXPECT_FALSE(aceitou);
}

TEST_F(LoginConfirmacaoTest, SessionOnAServerThatChecksUsersIsProvedByConnecting) {
    // Lives on the stack and is handed over by address, so banco has to be closed before the test
    // returns.
    RecordingConnection servidor;
    servidor.server = true;
    db::Database& banco = DataModule_Library->Database1;
    banco.close();
    banco.adopt(&servidor);
    EXPECT_NE(dynamic_cast<CredenciaisServidor*>(CriaVerificaCredenciais().get()), nullptr);
    banco.close();
    // Binds the fixture's own session again, and with it the choice goes back to the table check.
    bind();
    EXPECT_NE(dynamic_cast<CredenciaisEmbutidas*>(CriaVerificaCredenciais().get()), nullptr);
}

} // namespace
} // namespace zelta::test
