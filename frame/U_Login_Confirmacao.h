#pragma once
#include "frame/C_Filter.h"
#include "platform/ui/Menus.h"

#include <QByteArray>
#include <memory>

class QLineEdit;
class QLabel;

namespace zelta {

// Proves a user name and password typed by someone other than the logged-in
// user. The library's database decides how.
class VerificaCredenciais {
public:
    virtual ~VerificaCredenciais();
    // True when the pair is valid; any failure (unknown user, wrong password,
    // unreachable server) is simply false.
    virtual bool Confere(const QString& usuario, const QString& senha) = 0;
};

// The embedded database has no database users: the pair is checked against
// ZELTA.USUARIO_CREDENCIAL, which keeps a salted PBKDF2-SHA256 digest of each
// password and never the password itself.
class CredenciaisEmbutidas : public VerificaCredenciais {
public:
    explicit CredenciaisEmbutidas(const QString& databaseName = QStringLiteral("Data_Base"));
    bool Confere(const QString& usuario, const QString& senha) override;
    // Stores (or replaces) the user's password digest under a new random salt.
    void GravaSenha(const QString& usuario, const QString& senha, int iteracoes = 20000);

private:
    QString databaseName_;
};

// A database server with users of its own: the pair is proved by opening a
// second connection with it, on the library connection's parameters. A
// connection that opens without checking the pair is a refusal.
class CredenciaisServidor : public VerificaCredenciais {
public:
    explicit CredenciaisServidor(const QStringList& parametrosBiblioteca);
    bool Confere(const QString& usuario, const QString& senha) override;

private:
    QStringList parametros_;
};

// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes.
QByteArray DigestoSenha(const QString& senha, const QByteArray& sal, int iteracoes, int tamanho = 32);

// The check for the library's connection "Data_Base": a session on a server
// that authenticates its users proves the pair by connecting; any other (the
// embedded database, whatever its parameter lines name) by its credential table.
std::unique_ptr<VerificaCredenciais> CriaVerificaCredenciais();

// The supervisor confirmation ("Login"): asks a user name and password
// again; on success records who confirmed and closes, otherwise says so and
// lets the user try again.
class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr, std::unique_ptr<VerificaCredenciais> verificacao = {});
    ~TF_Login_Confirmacao() override;

    bool conectou = false;
    QString current_user;
    int codigo_user = 0;

    QLabel* Label1 = nullptr;
    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Ok1 = nullptr;
    ui::MenuItem* Cancel1 = nullptr;

    // Whether the confirming user may release customers with overdue titles onto loads.
    bool permiteClienteDevRomaneio();

    void FormActivate(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    void BitBtn2Click(QObject* sender);
    void UsuarioExit(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<VerificaCredenciais> verificacao_;
};

} // namespace zelta
