/*
 * Sends mail with sendMail to a FakeSmtpServer on a loopback port and checks both ends: the
 * envelope, headers and MIME parts the server received, and the NetError or exception the caller
 * gets when sending fails. Tests start from the same settings and message and change only the
 * detail they are about. The received bytes are taken apart by small local readers rather than by
 * the mail code under test, so a mistake in writing cannot be hidden by the same mistake in
 * reading. The server must exist before the settings are built, because its port goes into them.
 */
#include "platform/net/NetError.h"
#include "platform/net/Smtp.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/netdoubles/RefusingPort.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zelta::net;
using zelta::netdoubles::FakeSmtpServer;

namespace {

// Doubles as the text searched for in error messages and recorded commands, so it has to be
// distinctive enough not to turn up there by chance.
const QString kPassword = QStringLiteral("Pa$$-de-envio-42");

// Passing a null QString as password replaces the default, while the user stays set; a test that
// wants no login clears the user instead.
SmtpSettings plainSettings(int port, const QString& password = kPassword) {
    SmtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.security = SmtpSettings::Security::None;
    s.user = QStringLiteral("avisos@frigorifico.com.br");
    s.password = password;
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 5000;
    return s;
}

// The contents are picked to be awkward: accented text in name, subject, body and file name, a
// body line holding a lone dot, which in SMTP would end the message, and an attachment with
// control and non-ASCII bytes. The length 12 counts exactly the bytes written in the literal,
// without its terminating zero.
MailMessage notice() {
    MailMessage m;
    m.from = QStringLiteral("avisos@frigorifico.com.br");
    m.fromName = QStringLiteral("Expedição");
    m.to = {QStringLiteral("gerente@frigorifico.com.br")};
    m.cc = {QStringLiteral("supervisor@frigorifico.com.br")};
    m.bcc = {QStringLiteral("auditoria@frigorifico.com.br")};
    m.subject = QStringLiteral("Divergência de pesagem na carga 1234");
    m.body = QStringLiteral("Peso balança: 10.250 kg\nPeso expedido: 10.000 kg\n.\nJustificativa: umidade");
    m.attachments = {{QStringLiteral("relatório.pdf"), QByteArray("%PDF-1.4\n\x01\x02\xff", 12), "application/pdf"}};
    return m;
}

// The decoded text of an RFC 2047 header value made of UTF-8 "B" words.
QString decodeWords(QString value) {
    // Bytes of all words are joined before the UTF-8 decoding, so a character whose bytes were
    // split between two encoded words still comes out whole. Text outside the words is dropped,
    // which is why the address in From is checked separately.
    static const QRegularExpression kWord(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray bytes;
    for (auto it = kWord.globalMatch(value); it.hasNext();) bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

// Reads one header of the top-level block, ignoring the case of its name. Folded lines are trimmed
// and appended without a space, which suits adjacent encoded words but would join ordinary words.
// A missing header gives a null string.
QString headerValue(const QByteArray& data, const QByteArray& name) {
    const QList<QByteArray> lines = data.split('\n');
    QString value;
    bool in = false;
    for (QByteArray line : lines) {
        line.chop(line.endsWith('\r') ? 1 : 0);
        // The first blank line ends the headers; without this stop, the headers of a MIME part
        // could be taken for those of the message.
        if (line.isEmpty()) break;
        if (in && (line.startsWith(' ') || line.startsWith('\t'))) {
            value += QString::fromLatin1(line.trimmed());
            continue;
        }
        in = line.toLower().startsWith(name.toLower() + ':');
        if (in) value = QString::fromLatin1(line.mid(name.size() + 1).trimmed());
        else if (!value.isEmpty()) break;
    }
    return value;
}

// The base64 content of the MIME part whose headers contain `marker`.
QByteArray partContent(const QByteArray& data, const QByteArray& marker) {
    // The marker is looked up in the raw data, then the content runs from the next blank line to
    // the next "--". Standard base64 has no hyphen, so that pair can only belong to the boundary
    // line. The line breaks inside the base64 are skipped by fromBase64.
    const qsizetype at = data.indexOf(marker);
    if (at < 0) return {};
    const qsizetype start = data.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = data.indexOf("--", start);
    return QByteArray::fromBase64(data.mid(start, end - start));
}

} // namespace

TEST(Smtp, MessageWithAttachmentReachesTheServer) {
    FakeSmtpServer server(QStringLiteral("avisos@frigorifico.com.br"), kPassword);
    sendMail(plainSettings(server.port()), notice());

    const auto message = server.takeMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->user, QStringLiteral("avisos@frigorifico.com.br"));
    EXPECT_EQ(message->mailFrom, QStringLiteral("avisos@frigorifico.com.br"));
    // The envelope has to name all three recipients, the blind copy included, since delivery
    // follows the envelope and not the headers.
    EXPECT_EQ(message->recipients, (QStringList{QStringLiteral("gerente@frigorifico.com.br"),
                                                QStringLiteral("supervisor@frigorifico.com.br"),
                                                QStringLiteral("auditoria@frigorifico.com.br")}));
    const QByteArray& data = message->data;
    EXPECT_EQ(decodeWords(headerValue(data, "Subject")), QStringLiteral("Divergência de pesagem na carga 1234"));
    EXPECT_EQ(headerValue(data, "To"), QStringLiteral("gerente@frigorifico.com.br"));
    EXPECT_EQ(headerValue(data, "Cc"), QStringLiteral("supervisor@frigorifico.com.br"));
    EXPECT_FALSE(data.contains("auditoria@"));   // blind copies stay off the headers
    EXPECT_TRUE(headerValue(data, "From").endsWith(QStringLiteral("<avisos@frigorifico.com.br>")));
    EXPECT_EQ(decodeWords(headerValue(data, "From")), QStringLiteral("Expedição"));
    EXPECT_TRUE(headerValue(data, "Content-Type").startsWith(QStringLiteral("multipart/mixed")));

    // The body was given with bare LFs and has to arrive with CRLF, the lone dot still one dot on
    // its own line.
    EXPECT_EQ(QString::fromUtf8(partContent(data, "Content-Type: text/plain; charset=UTF-8")),
              QStringLiteral("Peso balança: 10.250 kg\r\nPeso expedido: 10.000 kg\r\n.\r\nJustificativa: umidade"));
    EXPECT_EQ(partContent(data, "Content-Type: application/pdf"), QByteArray("%PDF-1.4\n\x01\x02\xff", 12));
    const qsizetype disposition = data.indexOf("Content-Disposition: attachment; filename=\"");
    ASSERT_GE(disposition, 0);
    // 43 is the length of the searched text up to and including the opening quote, so the name
    // runs from there to the closing quote.
    const QByteArray name = data.mid(disposition + 43, data.indexOf('"', disposition + 43) - disposition - 43);
    EXPECT_EQ(decodeWords(QString::fromLatin1(name)), QStringLiteral("relatório.pdf"));
    EXPECT_FALSE(server.commands().join(u'\n').contains(kPassword));
}

TEST(Smtp, RefusedLoginFailsWithoutShowingThePassword) {
    FakeSmtpServer server(QStringLiteral("avisos@frigorifico.com.br"), QStringLiteral("outra"));
    try {
        sendMail(plainSettings(server.port()), notice());
        FAIL() << "wrong password must fail";
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::Authentication);
        EXPECT_EQ(e.host(), QStringLiteral("127.0.0.1:%1").arg(server.port()));
        EXPECT_FALSE(e.message().contains(kPassword)) << e.message().toStdString();
        // The login may carry the password in base64, so an error quoting the exchange would
        // reveal it in that form too.
        EXPECT_FALSE(e.message().contains(QString::fromLatin1(kPassword.toUtf8().toBase64())));
    }
    EXPECT_FALSE(server.takeMessage(100).has_value());
    EXPECT_GE(server.failedLogins(), 1);
}

TEST(Smtp, RequiredStartTlsIsNeverSkipped) {
    FakeSmtpServer server(QStringLiteral("avisos@frigorifico.com.br"), kPassword);
    SmtpSettings s = plainSettings(server.port());
    s.security = SmtpSettings::Security::StartTls;
    try {
        sendMail(s, notice());
        FAIL() << "a server without STARTTLS must not get the credentials";
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::Tls);
        EXPECT_FALSE(e.message().contains(kPassword));
    }
    // The absence of AUTH shows that the client gave up before offering the login, not just that
    // the mail was not delivered.
    EXPECT_FALSE(server.commands().join(u'\n').contains(QStringLiteral("AUTH")));
    EXPECT_FALSE(server.takeMessage(100).has_value());
}

TEST(Smtp, RefusedConnectionIsANetError) {
    // Has to stay in scope during sendMail: while it holds the port, no other server can start
    // listening there.
    const zelta::netdoubles::RefusingPort fechada;
    const int port = fechada.port();
    try {
        sendMail(plainSettings(port), notice());
        FAIL();
    } catch (const NetError& e) {
        EXPECT_EQ(e.failure(), NetFailure::ConnectionRefused);
        EXPECT_FALSE(e.message().contains(kPassword));
    }
}

TEST(Smtp, MalformedAddressesAreRefusedBeforeSending) {
    FakeSmtpServer server;
    // In turn: no at sign, a line break that would put a second RCPT TO on the wire, a space,
    // angle brackets inside the address, and nothing at all.
    const QStringList bad{QStringLiteral("sem-arroba"), QStringLiteral("a@b\r\nRCPT TO:<x@y>"), QStringLiteral("a b@c"),
                          QStringLiteral("<a@b>"), QString()};
    for (const QString& address : bad) {
        MailMessage m = notice();
        m.to = {address};
        m.attachments.clear();
        EXPECT_THROW(sendMail(plainSettings(server.port(), QString()), m), zelta::Exception) << address.toStdString();
    }
    MailMessage noRecipients = notice();
    noRecipients.to.clear();
    noRecipients.cc.clear();
    noRecipients.bcc.clear();
    EXPECT_THROW(noRecipients.toMime(), zelta::Exception);
    // Checked after all the bad addresses, so it covers each of them: none got as far as a first
    // command.
    EXPECT_TRUE(server.commands().isEmpty());
}

TEST(Smtp, PlainMessageWithoutAuthentication) {
    FakeSmtpServer server;
    MailMessage m = notice();
    m.attachments.clear();
    m.subject = QStringLiteral("Aviso simples");
    SmtpSettings s = plainSettings(server.port());
    // An empty user is what turns the login off; the password is still filled in.
    s.user.clear();
    sendMail(s, m);
    const auto message = server.takeMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->user.isEmpty());
    // Read without decodeWords on purpose: a plain ASCII subject has to travel as it is.
    EXPECT_EQ(headerValue(message->data, "Subject"), QStringLiteral("Aviso simples"));
    EXPECT_TRUE(headerValue(message->data, "Content-Type").startsWith(QStringLiteral("text/plain")));
}
