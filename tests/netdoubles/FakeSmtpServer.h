#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zelta::netdoubles {

// A minimal SMTP server on 127.0.0.1 that captures the messages it is given.
// With a user set it offers AUTH PLAIN and LOGIN and refuses mail before a
// successful login. It never offers STARTTLS.
class FakeSmtpServer {
public:
    struct Message {
        QString mailFrom;          // envelope sender, without the angle brackets
        QStringList recipients;    // envelope recipients
        QByteArray data;           // the message text, dot-stuffing undone
        QString user;              // who logged in; empty without authentication
    };

    explicit FakeSmtpServer(QString user = {}, QString password = {});
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer&) = delete;
    FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

    int port() const;
    // The first captured message not yet taken, waiting up to timeoutMs for it.
    std::optional<Message> takeMessage(int timeoutMs = 5000);
    // Commands received, in order; AUTH payloads are not kept.
    QStringList commands() const;
    int failedLogins() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zelta::netdoubles
