#pragma once
#include "tests/netdoubles/FakeService.h"

#include <QStringList>
#include <mutex>

namespace zelta::netdoubles {

// Double of the fiscal-document manager service: answers
// /ManagerAPIWeb/<kind>/<operation> and /ManagerAPIWeb/printmanager in text
// replies whose rows are split by line breaks and fields by the configured
// delimiter. Every request must carry the installation's cookie
// ("ManagerAPIWeb=cnpj=...&grupo=...&usuario=...&senha=...") or its basic
// authentication; otherwise, and for any operation without a configured
// answer, the reply is an "EXCEPTION" text as the service gives.
class FakeManagerService {
public:
    struct Credentials {
        QString cnpj, grupo, usuario, senha;
    };

    // One call as the service understood it.
    struct Call {
        QString kind;        // nfe, nfce, nfse, cte, mdfe; empty for printmanager
        QString operation;   // envia, consulta, ...; "printmanager"
        QString method;
        Pairs params;        // query pairs, then form pairs
        QByteArray body;
        bool authenticated = false;
        // Parameter value by name in any case (the system writes ChaveNota,
        // chaveNota and chavenota alike); empty when absent.
        QString param(const QString& name) const;
        bool hasParam(const QString& name) const;
    };

    using Handler = std::function<QString(const Call&)>;

    explicit FakeManagerService(Credentials credentials, QString delimiter = QStringLiteral("|"));

    // "http://127.0.0.1:<port>": the ServerURL of the installation.
    QString baseUrl() const { return http_.baseUrl(); }
    int port() const { return http_.port(); }
    const QString& delimiter() const { return delimiter_; }
    FakeService& http() { return http_; }

    // Answers of an operation; kind "*" answers it for every kind that offers it.
    void on(const QString& kind, const QString& operation, Handler handler);
    void replyRows(const QString& kind, const QString& operation, const QList<QStringList>& rows);
    void replyException(const QString& kind, const QString& operation, const QString& exceptionClass,
                        const QString& message);

    // Reply texts in the service's forms.
    QString rows(const QList<QStringList>& rows) const;
    QString exception(const QString& exceptionClass, const QString& message) const;

    // Authenticated and refused calls alike, in arrival order.
    QList<Call> calls() const;

    // Whether the service offers the operation for the kind.
    static bool offers(const QString& kind, const QString& operation);

private:
    QString answer(const RecordedRequest& request);
    bool authenticated(const RecordedRequest& request) const;

    Credentials credentials_;
    QString delimiter_;
    mutable std::mutex mutex_;
    QList<QPair<QPair<QString, QString>, Handler>> handlers_;
    QList<Call> calls_;
    FakeService http_;   // last: stops serving before the tables above go away
};

} // namespace zelta::netdoubles
