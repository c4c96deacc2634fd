#include "tests/netdoubles/FakeManagerService.h"

#include <QSet>

namespace zelta::netdoubles {

namespace {

const QString kRoot = QStringLiteral("/ManagerAPIWeb/");

// Operations of the service and the document kinds that offer them.
bool kindOffers(const QString& kind, const QString& op) {
    static const QSet<QString> kinds{QStringLiteral("nfe"), QStringLiteral("nfce"), QStringLiteral("nfse"),
                                     QStringLiteral("cte"), QStringLiteral("mdfe")};
    if (!kinds.contains(kind)) return false;
    static const QSet<QString> everyKind{QStringLiteral("envia"),  QStringLiteral("consulta"),
                                         QStringLiteral("resolve"), QStringLiteral("descarta"),
                                         QStringLiteral("cancela"), QStringLiteral("email"),
                                         QStringLiteral("imprime"), QStringLiteral("modo")};
    if (everyKind.contains(op)) return true;
    if (op == u"xml") return kind == u"nfe" || kind == u"cte" || kind == u"mdfe";
    if (op == u"exportaxml") return kind == u"nfse";
    if (op == u"inutiliza") return kind != u"mdfe";
    if (op == u"status") return kind != u"nfse";
    if (op == u"encerra" || op == u"inccond") return kind == u"mdfe";
    if (op == u"consultaoffline") return kind == u"nfce";
    if (op == u"conscad") return kind == u"nfe";
    return false;
}

} // namespace

QString FakeManagerService::Call::param(const QString& name) const {
    for (const auto& [n, v] : params)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool FakeManagerService::Call::hasParam(const QString& name) const {
    for (const auto& [n, v] : params)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool FakeManagerService::offers(const QString& kind, const QString& operation) {
    if (kind.isEmpty()) return operation == u"printmanager";
    return kindOffers(kind, operation);
}

FakeManagerService::FakeManagerService(Credentials credentials, QString delimiter)
    : credentials_(std::move(credentials)), delimiter_(std::move(delimiter)) {
    http_.onPrefix(QStringLiteral("*"), kRoot, [this](const RecordedRequest& r) {
        const QString rest = r.path.mid(kRoot.size());
        const QStringList parts = rest.split(u'/');
        const bool known = (parts.size() == 1 && offers(QString(), parts[0]))
            || (parts.size() == 2 && offers(parts[0], parts[1]));
        if (!known) return FakeReply::text(QStringLiteral("Not found: ") + r.path, 404);
        return FakeReply::text(answer(r));
    });
}

bool FakeManagerService::authenticated(const RecordedRequest& r) const {
    const QByteArray authorization = r.header("Authorization");
    if (authorization.startsWith("Basic ")) {
        const QString pair = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6)));
        return pair == credentials_.usuario + u':' + credentials_.senha;
    }
    // The cookie carries its fields verbatim, not percent-encoded.
    for (const QByteArray& cookie : r.header("Cookie").split(';')) {
        const QByteArray c = cookie.trimmed();
        if (!c.startsWith("ManagerAPIWeb=")) continue;
        QHash<QString, QString> fields;
        for (const QByteArray& piece : c.mid(14).split('&')) {
            const qsizetype eq = piece.indexOf('=');
            if (eq > 0) fields.insert(QString::fromUtf8(piece.left(eq)), QString::fromUtf8(piece.mid(eq + 1)));
        }
        return fields.value(QStringLiteral("cnpj")) == credentials_.cnpj
            && fields.value(QStringLiteral("grupo")) == credentials_.grupo
            && fields.value(QStringLiteral("usuario")) == credentials_.usuario
            && fields.value(QStringLiteral("senha")) == credentials_.senha;
    }
    return false;
}

QString FakeManagerService::answer(const RecordedRequest& r) {
    const QStringList parts = r.path.mid(kRoot.size()).split(u'/');
    Call call;
    call.kind = parts.size() == 2 ? parts[0] : QString();
    call.operation = parts.last();
    call.method = r.method;
    call.params = r.query + r.form;
    call.body = r.body;
    call.authenticated = authenticated(r);

    Handler handler;
    {
        std::lock_guard lock(mutex_);
        calls_.append(call);
        for (const auto& [key, h] : handlers_) {
            if ((key.first == u"*" || key.first == call.kind) && key.second == call.operation) {
                handler = h;
                break;
            }
        }
    }
    if (!call.authenticated)
        return exception(QStringLiteral("EspdManAutenticacaoException"),
                         QStringLiteral("Usuário, senha, grupo ou CNPJ inválidos"));
    if (!handler)
        return exception(QStringLiteral("EspdManNaoConfiguradoException"),
                         QStringLiteral("Sem resposta configurada para %1/%2").arg(call.kind, call.operation));
    return handler(call);
}

void FakeManagerService::on(const QString& kind, const QString& operation, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.append({{kind, operation}, std::move(handler)});
}

void FakeManagerService::replyRows(const QString& kind, const QString& operation, const QList<QStringList>& rowList) {
    const QString text = rows(rowList);
    on(kind, operation, [text](const Call&) { return text; });
}

void FakeManagerService::replyException(const QString& kind, const QString& operation, const QString& exceptionClass,
                                        const QString& message) {
    const QString text = exception(exceptionClass, message);
    on(kind, operation, [text](const Call&) { return text; });
}

QString FakeManagerService::rows(const QList<QStringList>& rowList) const {
    QStringList lines;
    for (const QStringList& row : rowList) lines << row.join(delimiter_);
    return lines.join(QStringLiteral("\r\n"));
}

QString FakeManagerService::exception(const QString& exceptionClass, const QString& message) const {
    return QStringLiteral("EXCEPTION") + delimiter_ + exceptionClass + delimiter_ + message;
}

QList<FakeManagerService::Call> FakeManagerService::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

} // namespace zelta::netdoubles
