#include "frame/U_Login_Confirmacao.h"
#include "platform/db/Connection.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/RecordingConnection.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace zelta::test {
namespace {

class LoginConfirmacaoTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        CredenciaisEmbutidas(QStringLiteral("Data_Base")).GravaSenha(QStringLiteral("supervisor"), QStringLiteral("Segredo#1"), 500);
    }
    // Types the pair as a clerk would and presses OK.
    static void digita(TF_Login_Confirmacao& f, const QString& usuario, const QString& senha) {
        f.Usuario->setText(usuario);
        f.UsuarioExit(f.Usuario);
        f.Senha->setText(senha);
        click(f, QStringLiteral("B_OK"));
    }
};

TEST(DigestoSenha, MatchesThePbkdf2Sha256Vectors) {
    EXPECT_EQ(DigestoSenha(QStringLiteral("password"), "salt", 1).toHex(),
              QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_EQ(DigestoSenha(QStringLiteral("password"), "salt", 4096).toHex(),
              QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
}

TEST_F(LoginConfirmacaoTest, RightPairTypedInLowerCaseConfirmsTheUser) {
    TF_Login_Confirmacao f;
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& d) { digita(d, QStringLiteral("supervisor"), QStringLiteral("Segredo#1")); });
    EXPECT_EQ(f.showModal(), ui::mrOk);
    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(f.current_user, QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(f.permiteClienteDevRomaneio());
}

TEST_F(LoginConfirmacaoTest, WrongPasswordKeepsTheDialogOpenUntilCancelled) {
    TF_Login_Confirmacao f;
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
        digita(d, QStringLiteral("NINGUEM"), QStringLiteral("Segredo#1"));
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
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(d.findChild<QLineEdit*>(QString::fromLatin1(edit)), &esc);
        });
        EXPECT_EQ(f.showModal(), ui::mrCancel);
        EXPECT_FALSE(f.conectou);
    }
}

TEST_F(LoginConfirmacaoTest, TableKeepsOnlySaltedDigestsAndRightCheckNeedsARow) {
    const auto linhas = db.rows(QStringLiteral("SELECT SAL, HASH_SENHA FROM ZELTA.USUARIO_CREDENCIAL WHERE USERNAME = 'SUPERVISOR'"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_FALSE(linhas[0][1].toString().contains(QStringLiteral("Segredo")));
    CredenciaisEmbutidas(QStringLiteral("Data_Base")).GravaSenha(QStringLiteral("SEMFICHA"), QStringLiteral("Segredo#1"), 500);
    // Two users with one password get different digests.
    EXPECT_NE(db.value(QStringLiteral("SELECT HASH_SENHA FROM ZELTA.USUARIO_CREDENCIAL WHERE USERNAME = 'SEMFICHA'")), linhas[0][1]);

    TF_Login_Confirmacao f;
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& d) { digita(d, QStringLiteral("semficha"), QStringLiteral("Segredo#1")); });
    f.showModal();
    EXPECT_TRUE(f.conectou);
    EXPECT_FALSE(f.permiteClienteDevRomaneio());
    EXPECT_NE(dynamic_cast<CredenciaisEmbutidas*>(CriaVerificaCredenciais().get()), nullptr);
}

TEST_F(LoginConfirmacaoTest, ServerCheckConnectsWithTheTypedPair) {
    QStringList recebidos;
    db::setConnectionFactory([&](const QStringList& params) -> std::unique_ptr<db::Connection> {
        recebidos = params;
        if (!params.contains(QStringLiteral("PASSWORD=Certa'; --"))) throw db::DatabaseError(QStringLiteral("ORA-01017: invalid username/password"));
        return std::make_unique<RecordingConnection>();
    });
    const QStringList biblioteca{QStringLiteral("SERVER NAME=ZELTA"), QStringLiteral("USER NAME=OPERADOR"), QStringLiteral("PASSWORD=x")};
    auto servidor = std::make_unique<CredenciaisServidor>(biblioteca);
    EXPECT_FALSE(servidor->Confere(QStringLiteral("SUPERVISOR"), QStringLiteral("certa'; --")));
    TF_Login_Confirmacao f(nullptr, std::move(servidor));
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& d) { digita(d, QStringLiteral("supervisor"), QStringLiteral("Certa'; --")); });
    f.showModal();
    db::setConnectionFactory({});
    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(recebidos, (QStringList{QStringLiteral("SERVER NAME=ZELTA"), QStringLiteral("USER NAME=SUPERVISOR"),
                                      QStringLiteral("PASSWORD=Certa'; --")}));
}

} // namespace
} // namespace zelta::test
