#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelta::net {

struct MailAttachment {
    QString fileName;                 // as the recipient sees it
    QByteArray data;
    QByteArray contentType = "application/octet-stream";

    // Reads a file whole; raises zelta::Exception when it cannot be read.
    static MailAttachment fromFile(const QString& path, const QByteArray& contentType = "application/octet-stream");
};

struct MailMessage {
    QString from;                     // address only
    QString fromName;                 // display name, may be empty
    QStringList to, cc, bcc;          // addresses; bcc never appears in the headers
    QString subject;
    QString body;
    bool html = false;
    QList<MailAttachment> attachments;

    // The message as it goes on the wire (MIME, UTF-8, CRLF lines). Raises
    // zelta::Exception for a missing sender or recipient or a malformed address.
    QByteArray toMime(const QDateTime& date = QDateTime::currentDateTime()) const;
    // Every envelope recipient: to, cc and bcc.
    QStringList recipients() const;
};

struct SmtpSettings {
    enum class Security {
        None,       // plain connection
        StartTls,   // plain connection upgraded by STARTTLS; refused when the server does not offer it
        Tls,        // TLS from the first byte (smtps)
    };
    QString host;
    int port = 587;
    Security security = Security::StartTls;
    QString user;                     // empty: no authentication
    QString password;
    int connectTimeoutMs = 15'000;
    int totalTimeoutMs = 60'000;
    bool verifyPeer = true;
};

// Sends one message. Raises NetError (host, operation, cause; never the
// password) when the server cannot be reached, refuses the login, or
// refuses the message.
void sendMail(const SmtpSettings& settings, const MailMessage& message);

} // namespace zelta::net
