#include "frame/U_Login_Confirmacao.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace zelta {

VerificaCredenciais::~VerificaCredenciais() = default;

QByteArray DigestoSenha(const QString& senha, const QByteArray& sal, int iteracoes, int tamanho) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, senha.toUtf8());
    QByteArray saida;
    for (quint32 bloco = 1; saida.size() < tamanho; ++bloco) {
        QByteArray entrada = sal;
        entrada.append(char(bloco >> 24)).append(char(bloco >> 16)).append(char(bloco >> 8)).append(char(bloco));
        mac.reset();
        mac.addData(entrada);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iteracoes; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        saida += t;
    }
    return saida.left(tamanho);
}

CredenciaisEmbutidas::CredenciaisEmbutidas(const QString& databaseName) : databaseName_(databaseName) {}

bool CredenciaisEmbutidas::Confere(const QString& usuario, const QString& senha) {
    try {
        db::Query q(databaseName_);
        q.sql().add(QStringLiteral("SELECT SAL, HASH_SENHA, ITERACOES FROM ZELTA.USUARIO_CREDENCIAL WHERE USERNAME = :USUARIO"));
        q.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
        q.open();
        if (q.isEmpty()) return false;
        const QByteArray sal = QByteArray::fromHex(q.fieldByName("SAL").asString().toLatin1());
        const QByteArray guardado = QByteArray::fromHex(q.fieldByName("HASH_SENHA").asString().toLatin1());
        const int iteracoes = int(q.fieldByName("ITERACOES").asInteger());
        if (sal.isEmpty() || guardado.isEmpty() || iteracoes < 1) return false;
        const QByteArray digesto = DigestoSenha(senha, sal, iteracoes, int(guardado.size()));
        // Compared in full, so the time taken tells nothing about the digest.
        char diferenca = 0;
        for (int i = 0; i < digesto.size(); ++i) diferenca = char(diferenca | (digesto[i] ^ guardado[i]));
        return diferenca == 0;
    } catch (const std::exception&) {
        // Any failure is a refusal: the dialog gives one answer for all of them.
        return false;
    }
}

void CredenciaisEmbutidas::GravaSenha(const QString& usuario, const QString& senha, int iteracoes) {
    QByteArray sal(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), sal.size() / 4);
    db::Query apaga(databaseName_);
    apaga.sql().add(QStringLiteral("DELETE FROM ZELTA.USUARIO_CREDENCIAL WHERE USERNAME = :USUARIO"));
    apaga.paramByName(QStringLiteral("USUARIO")).setAsString(usuario.toUpper());
    apaga.execSql();
    db::Query grava(databaseName_);
    grava.sql().add(QStringLiteral("INSERT INTO ZELTA.USUARIO_CREDENCIAL (USERNAME, SAL, HASH_SENHA, ITERACOES)"));
    grava.sql().add(QStringLiteral("VALUES (:USUARIO, :SAL, :HASH_SENHA, :ITERACOES)"));
    grava.paramByName(QStringLiteral("USUARIO")).setAsString(usuario.toUpper());
    grava.paramByName(QStringLiteral("SAL")).setAsString(QString::fromLatin1(sal.toHex()));
    grava.paramByName(QStringLiteral("HASH_SENHA")).setAsString(QString::fromLatin1(DigestoSenha(senha, sal, iteracoes).toHex()));
    grava.paramByName(QStringLiteral("ITERACOES")).setAsInteger(iteracoes);
    grava.execSql();
}

CredenciaisServidor::CredenciaisServidor(const QStringList& parametrosBiblioteca) : parametros_(parametrosBiblioteca) {}

bool CredenciaisServidor::Confere(const QString& usuario, const QString& senha) {
    // No server user has an empty password: such a pair could only open on one lent by the session.
    if (senha.isEmpty()) return false;
    QStringList parametros;
    for (const QString& linha : parametros_)
        if (!linha.startsWith(QLatin1String("USER NAME="), Qt::CaseInsensitive) &&
            !linha.startsWith(QLatin1String("PASSWORD="), Qt::CaseInsensitive))
            parametros << linha;
    parametros << QStringLiteral("USER NAME=") + usuario << QStringLiteral("PASSWORD=") + senha;
    try {
        // The connection only proves the pair; it closes at once. A backend
        // that opens without checking the pair proves nothing.
        const std::unique_ptr<db::Connection> prova = AbreConexaoComPar(parametros);
        return prova && prova->authenticatesUsers();
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<VerificaCredenciais> CriaVerificaCredenciais() {
    db::Query q(DataBaseName());
    db::Database& banco = q.database();
    // What the session is, not what its parameter lines say: the host names
    // its embedded database as a server too.
    if (banco.connected() && banco.connection().authenticatesUsers())
        return std::make_unique<CredenciaisServidor>(banco.params());
    return std::make_unique<CredenciaisEmbutidas>(DataBaseName());
}

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner, std::unique_ptr<VerificaCredenciais> verificacao)
    : TFilter(owner), verificacao_(std::move(verificacao)) {
    setObjectName(QStringLiteral("F_Login_Confirmacao"));
    setCaption(QStringLiteral("Login"));
    Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this);
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    // The password is taken exactly as typed: passwords are case-sensitive.
    Senha->setEchoMode(QLineEdit::Password);
    ClientLayout()->addWidget(Label1);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Usuário"), this));
    ClientLayout()->addWidget(Usuario);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Senha"), this));
    ClientLayout()->addWidget(Senha);
    ui::connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = Usuario->cursorPosition();
        Usuario->setText(texto.toUpper());
        Usuario->setCursorPosition(cursor);
    });
    ui::connect(Usuario, &QLineEdit::editingFinished, this, [this] { UsuarioExit(Usuario); });
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);

    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Ok1 = PopupMenu1->addItem(QStringLiteral("Ok1"), QStringLiteral("Ok"), QKeySequence(Qt::Key_Return));
    Cancel1 = PopupMenu1->addItem(QStringLiteral("Cancel1"), QStringLiteral("Cancel"), QKeySequence(Qt::Key_Escape));
    ui::bindMenuClick(Cancel1, this, &TF_Login_Confirmacao::BitBtn2Click);
    ui::setPopupMenu(this, PopupMenu1);
    // The inherited buttons run this dialog's handlers.
    ui::bindClick(B_OK, this, &TF_Login_Confirmacao::B_OKClick);
    ui::bindClick(B_Cancela, this, &TF_Login_Confirmacao::B_CancelaClick);
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() = default;

void TF_Login_Confirmacao::FormActivate(QObject*) { Usuario->setText(UsuarioAtual()); }

void TF_Login_Confirmacao::FormKeyPress(QObject*, QChar&) {}

void TF_Login_Confirmacao::UsuarioExit(QObject*) { Usuario->setText(Usuario->text().toUpper()); }

bool TF_Login_Confirmacao::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Usuario || watched == Senha)) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Escape) {
            ui::performClick(B_Cancela);
            return true;
        }
        if (watched == Senha && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            ui::performClick(B_OK);
            return true;
        }
    }
    return TFilter::eventFilter(watched, event);
}

void TF_Login_Confirmacao::B_OKClick(QObject*) {
    if (!verificacao_) verificacao_ = CriaVerificaCredenciais();
    if (verificacao_->Confere(Usuario->text(), Senha->text())) {
        current_user = Usuario->text();
        conectou = true;
        setModalResult(ui::mrOk);
        if (!inModalShow()) close();
        return;
    }
    conectou = false;
    ui::Dialogs::messageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::mtError, ui::mbOK);
    Senha->setFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(QObject*) {
    conectou = false;
    setModalResult(ui::mrCancel);
    if (!inModalShow()) close();
}

void TF_Login_Confirmacao::BitBtn2Click(QObject* sender) { B_CancelaClick(sender); }

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("SELECT PERMITE_CLIENTE_DEV_ROMANEIO"));
    q.sql().add(QStringLiteral("  FROM ZELTA_RH.FUNCIONARIO"));
    q.sql().add(QStringLiteral(" WHERE USERNAME = :USUARIO"));
    q.open({{QStringLiteral("USUARIO"), Usuario->text()}});
    return q.firstValue(0).toLongLong() == 1;
}

} // namespace zelta
