#pragma once
#include "platform/core/Exception.h"

#include <QByteArray>
#include <QString>

namespace zelta::net {

// What went wrong on the way to an outside service, so callers can react to
// the kind without parsing message text.
enum class NetFailure {
    Timeout,           // no answer within the connect or total time-out
    ConnectionRefused, // nothing listens at the address, or the host is unreachable
    HostNotFound,      // the name does not resolve
    Tls,               // handshake, certificate or STARTTLS failure
    HttpStatus,        // the service answered with an error status
    Authentication,    // the service refused the credentials
    BadUrl,            // the address itself is unusable
    LocalFile,         // a download could not be written
    Cancelled,         // the caller's wait hook stopped the call
    Other,
};

// A transport failure. The message names the host, the operation and the
// cause; it never carries passwords, tokens, cookies or query strings.
class NetError : public Exception {
public:
    NetError(QString host, QString operation, QString cause, NetFailure failure);

    const QString& host() const noexcept { return host_; }
    const QString& operation() const noexcept { return operation_; }
    const QString& cause() const noexcept { return cause_; }
    NetFailure failure() const noexcept { return failure_; }

private:
    QString host_, operation_, cause_;
    NetFailure failure_;
};

// The service answered with a status outside 2xx and the caller asked for
// such answers to be raised (an HTTP protocol error).
class HttpStatusError : public NetError {
public:
    HttpStatusError(QString host, QString operation, int status, QByteArray reason, QByteArray body);

    int status() const noexcept { return status_; }
    const QByteArray& reason() const noexcept { return reason_; }
    // The reply body as received; callers show it where the system does.
    const QByteArray& body() const noexcept { return body_; }

private:
    int status_;
    QByteArray reason_, body_;
};

// A SOAP fault returned by the service. The message is the fault text, as
// the clerk sees it; the code tells client from server faults.
class SoapFault : public Exception {
public:
    SoapFault(QString code, QString text, QString actor = {}, QString detail = {});

    const QString& code() const noexcept { return code_; }
    const QString& text() const noexcept { return text_; }
    const QString& actor() const noexcept { return actor_; }
    // Text content of the fault's detail element, empty when it has none.
    const QString& detail() const noexcept { return detail_; }

private:
    QString code_, text_, actor_, detail_;
};

// A document that is not acceptable XML (malformed, or carrying a DTD).
class XmlError : public Exception {
public:
    using Exception::Exception;
};

// A text that is not the JSON the caller expects.
class JsonError : public Exception {
public:
    using Exception::Exception;
};

} // namespace zelta::net
