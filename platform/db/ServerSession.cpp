#include "platform/db/ServerSession.h"

#include <QRegularExpression>
#include <mutex>

namespace zelta::db {

namespace {

struct RememberedSession {
    std::mutex lock;
    QString dataSource;
    QString userName;
    QString password;
    OdbcRewriterFactory rewriter;
};

RememberedSession& remembered() {
    static RememberedSession session;
    return session;
}

} // namespace

void rememberServerSession(const OdbcOptions& options, OdbcRewriterFactory rewriter) {
    RememberedSession& s = remembered();
    std::lock_guard guard(s.lock);
    s.password.fill(u' ');
    s.dataSource = options.dataSource;
    s.userName = options.userName;
    s.password = options.password;
    s.rewriter = std::move(rewriter);
}

void forgetServerSession() {
    RememberedSession& s = remembered();
    std::lock_guard guard(s.lock);
    s.password.fill(u' ');
    s.password.clear();
    s.dataSource.clear();
    s.userName.clear();
    s.rewriter = {};
}

void completeFromServerSession(OdbcOptions& options, bool takePassword) {
    RememberedSession& s = remembered();
    std::lock_guard guard(s.lock);
    if (s.dataSource.isEmpty() || options.dataSource.compare(s.dataSource, Qt::CaseInsensitive) != 0) return;
    if (!options.rewriter && s.rewriter) options.rewriter = s.rewriter();
    if (takePassword && options.password.isEmpty() && options.userName.compare(s.userName, Qt::CaseInsensitive) == 0)
        options.password = s.password;
}

void setSessionRole(Connection& connection, const QString& role, const QString& password) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    if (!plain.match(role).hasMatch()) throw DatabaseError(QStringLiteral("Nome de papel inválido: %1").arg(role));
    QString written = password;
    if (!plain.match(password).hasMatch()) {
        for (const QChar c : password)
            if (c == u'"' || c.category() == QChar::Other_Control)
                throw DatabaseError(QStringLiteral("A senha do papel %1 contém caracteres não permitidos.").arg(role));
        written = u'"' + password + u'"';
    }
    QString statement = QStringLiteral("SET ROLE ") + role + QStringLiteral(" IDENTIFIED BY ") + written;
    try {
        connection.execute(statement);
    } catch (const DatabaseError& error) {
        // The server may quote the statement back, or the password alone; it never leaves here. It is
        // masked where it stands as itself, not inside another word ("syntax" for a password "y").
        QString text = error.message();
        const QString sent = QStringLiteral("IDENTIFIED BY ") + written;
        text.replace(sent, QStringLiteral("IDENTIFIED BY ********"), Qt::CaseInsensitive);
        if (!password.isEmpty()) {
            const QRegularExpression alone(QStringLiteral("(?<![A-Za-z0-9_$#])%1(?![A-Za-z0-9_$#])")
                                               .arg(QRegularExpression::escape(password)));
            text.replace(alone, QStringLiteral("********"));
        }
        statement.fill(u' ');
        written.fill(u' ');
        throw DatabaseError(text, error.oraCode());
    }
    written.fill(u' ');
    statement.fill(u' ');
}

} // namespace zelta::db
