#include "platform/net/Smtp.h"
#include "platform/core/Base64.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/net/CurlSupport.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <cstring>

namespace zelta::net {

namespace {

constexpr qsizetype kBase64Line = 76;

void requireAddress(const QString& address) {
    static const QRegularExpression kAddress(QStringLiteral("^[^\\s<>,;:\"()\\[\\]\\\\@]+@[^\\s<>,;:\"()\\[\\]\\\\@]+$"));
    if (!kAddress.match(address).hasMatch())
        throw Exception(QStringLiteral("Endereço de e-mail inválido: %1").arg(address));
}

bool isPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// RFC 2047 encoded words, each at most 45 bytes of UTF-8 so lines stay short;
// a character is never split between two words.
QByteArray encodedWords(const QString& text) {
    if (isPlainAscii(text)) return text.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, len).toUtf8();
        if (chunk.size() + bytes.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
        i += len - 1;
    }
    if (!chunk.isEmpty()) words << chunk;
    QByteArray out;
    for (const QByteArray& w : words) {
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QByteArray base64Lines(const QByteArray& data) {
    QByteArray out;
    core::appendBase64(out, data, int(kBase64Line));
    return out;
}

QByteArray addressList(const QStringList& addresses) {
    QByteArray out;
    for (const QString& a : addresses) {
        if (!out.isEmpty()) out += ",\r\n ";
        out += a.toLatin1();
    }
    return out;
}

QByteArray quotedFileName(const QString& name) {
    QString safe = name;
    safe.remove(u'"').remove(u'\r').remove(u'\n');
    return '"' + encodedWords(safe) + '"';
}

QByteArray textPart(const MailMessage& m) {
    QByteArray part = m.html ? "Content-Type: text/html; charset=UTF-8\r\n" : "Content-Type: text/plain; charset=UTF-8\r\n";
    part += "Content-Transfer-Encoding: base64\r\n\r\n";
    QString body = m.body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    part += base64Lines(body.toUtf8());
    return part;
}

// Feeds the prepared message to curl.
struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(u->data.size() - u->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, u->data.constData() + u->offset, n);
    u->offset += qsizetype(n);
    return n;
}

} // namespace

MailAttachment MailAttachment::fromFile(const QString& path, const QByteArray& contentType) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o anexo %1: %2").arg(path, file.errorString()));
    return {QFileInfo(path).fileName(), file.readAll(), contentType};
}

QStringList MailMessage::recipients() const { return to + cc + bcc; }

QByteArray MailMessage::toMime(const QDateTime& date) const {
    requireAddress(from);
    if (recipients().isEmpty()) throw Exception(QStringLiteral("A mensagem não tem destinatários"));
    for (const QString& a : recipients()) requireAddress(a);

    QByteArray head;
    head += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    head += "From: ";
    if (!fromName.isEmpty()) {
        QString name = fromName;
        name.remove(u'\r').remove(u'\n').remove(u'"');
        head += (isPlainAscii(name) ? '"' + name.toLatin1() + '"' : encodedWords(name)) + ' ';
    }
    head += '<' + from.toLatin1() + ">\r\n";
    if (!to.isEmpty()) head += "To: " + addressList(to) + "\r\n";
    if (!cc.isEmpty()) head += "Cc: " + addressList(cc) + "\r\n";
    QString subjectLine = subject;
    subjectLine.replace(u'\r', u' ').replace(u'\n', u' ');
    head += "Subject: " + encodedWords(subjectLine) + "\r\n";
    const QByteArray domain = from.mid(from.indexOf(u'@') + 1).toLatin1();
    head += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + ">\r\n";
    head += "MIME-Version: 1.0\r\n";

    if (attachments.isEmpty()) return head + textPart(*this);

    const QByteArray boundary = "=_zelta_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray mime = head + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    mime += "This is a multi-part message in MIME format.\r\n";
    mime += "--" + boundary + "\r\n" + textPart(*this);
    for (const MailAttachment& a : attachments) {
        detail::requireSingleLine(a.contentType, "O tipo do anexo");
        mime += "--" + boundary + "\r\n";
        mime += "Content-Type: " + a.contentType + "; name=" + quotedFileName(a.fileName) + "\r\n";
        mime += "Content-Transfer-Encoding: base64\r\n";
        mime += "Content-Disposition: attachment; filename=" + quotedFileName(a.fileName) + "\r\n\r\n";
        // Straight into the message: no second copy of a large attachment.
        core::appendBase64(mime, a.data, int(kBase64Line));
    }
    mime += "--" + boundary + "--\r\n";
    return mime;
}

void sendMail(const SmtpSettings& settings, const MailMessage& message) {
    if (settings.host.trimmed().isEmpty()) throw Exception(QStringLiteral("Servidor de e-mail não informado"));
    if (settings.connectTimeoutMs <= 0 || settings.totalTimeoutMs <= 0)
        throw Exception(QStringLiteral("Os tempos limite de conexão e de resposta devem ser positivos"));
    Upload upload{message.toMime(), 0};
    const QString host = QStringLiteral("%1:%2").arg(settings.host).arg(settings.port);
    const QString operation = QStringLiteral("envio de e-mail");
    core::beforeWaitingCall(QStringLiteral("e-mail por ") + host);
    const bool implicitTls = settings.security == SmtpSettings::Security::Tls;

    detail::CurlEasy easy;
    CURL* h = easy.get();
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), settings.host)
                               .arg(settings.port)
                               .toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_USE_SSL, settings.security == SmtpSettings::Security::None ? long(CURLUSESSL_NONE)
                                                                                         : long(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, settings.verifyPeer ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, settings.verifyPeer ? 2L : 0L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(settings.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(settings.totalTimeoutMs));
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray mailFrom = '<' + message.from.toLatin1() + '>';
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.constData());
    detail::CurlList recipients;
    for (const QString& r : message.recipients()) recipients.append('<' + r.toLatin1() + '>');
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        const QStringList secrets{settings.password, QString::fromLatin1((user + '\0' + user + '\0' + password).toBase64()),
                                  QString::fromLatin1(QByteArray('\0' + user + '\0' + password).toBase64()),
                                  QString::fromLatin1(password.toBase64())};
        detail::raiseCurlError(rc, h, easy.errorBuffer(), host, operation, settings.connectTimeoutMs,
                               settings.totalTimeoutMs, secrets);
    }
}

} // namespace zelta::net
