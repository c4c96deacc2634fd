#pragma once
#include "platform/net/HttpHeaders.h"
#include "platform/net/UrlEncoding.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace zelta::net {

enum class HttpMethod { Get, Post, Put, Delete, Patch, Head };

// What a reply carries, for the size it may reach: a JSON or SOAP message, a document (an XML, a PDF inline
// in Base64) or a file downloaded to disk.
enum class ReplyKind { Message, Document, File };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QString url;
    HttpHeaders headers;      // added to the client's own headers, replacing lines of the same name
    QByteArray body;
    QByteArray contentType;   // sent as Content-Type when not empty
    QString downloadPath;     // when set, a 2xx reply body goes to this file instead of the response
    // When set, a 2xx reply body is written to this open device as it arrives (within the cap) instead of the
    // response: a call that fails may leave part of it written (sendToTemporaryFile leaves nothing).
    QIODevice* bodyDevice = nullptr;
    ReplyKind replyKind = ReplyKind::Message; // a download is always a File
    qint64 maxReplyBytes = 0; // the cap of this call's reply; 0 takes the client's cap for its kind
};

struct HttpResponse {
    int status = 0;
    QByteArray reason;
    HttpHeaders headers;
    QByteArray body;
    QString url;              // the address that answered, after redirects

    bool isSuccess() const { return status >= 200 && status < 300; }
    // The charset named by Content-Type, lower case, empty when none is named.
    QByteArray charset() const;
    // The body decoded by its declared charset (UTF-8 when none is declared
    // or the name is unknown).
    QString text() const;
    QString textUtf8() const;
    QString textLatin1() const;
    QString textWindows1252() const;
};

// Synchronous HTTP(S) client on libcurl, configured once and used for any
// number of calls. Proxy settings come from the environment as curl reads
// them. Only http and https are spoken, also across redirects.
//
// Secrets (credentials, bearer tokens, cookies and headers marked secret)
// never reach a log line or an error message.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeoutMs = 15'000;
    static constexpr int kDefaultTotalTimeoutMs = 180'000;
    // A reply beyond its cap is refused while it arrives: a hostile or broken partner cannot fill the memory.
    static constexpr qint64 kDefaultMaxMessageBytes = 16LL << 20;
    static constexpr qint64 kDefaultMaxDocumentBytes = 64LL << 20;
    static constexpr qint64 kDefaultMaxFileBytes = 1LL << 30;

    // The caps start from the deployment's settings ZELTA_HTTP_MAX_RESPOSTA_MENSAGEM, _DOCUMENTO and _ARQUIVO
    // (bytes, in the environment) when set, the defaults above otherwise.
    HttpClient();

    // Both time-outs must be positive: no call waits for ever.
    void setTimeouts(int connectMs, int totalMs);
    int connectTimeoutMs() const { return connectTimeoutMs_; }
    int totalTimeoutMs() const { return totalTimeoutMs_; }
    // The cap of the replies of a kind (positive).
    void setMaxReplyBytes(ReplyKind kind, qint64 bytes);
    qint64 maxReplyBytes(ReplyKind kind) const;

    // While a call waits for the service, runs it off the calling thread and
    // calls `hook` on the calling thread about every 50 ms (a window pumps its
    // events there, so it keeps painting). A hook that answers false stops
    // the call, which raises NetError with NetFailure::Cancelled. No hook:
    // the call blocks the calling thread.
    void setWaitHook(std::function<bool()> hook) { waitHook_ = std::move(hook); }

    // Basic authentication sent on every request (empty user and password
    // still send the header, as some services expect).
    void setBasicAuth(const QString& user, const QString& password);
    void setBearerToken(const QString& token);
    void clearAuthentication();

    // A header sent on every call, replacing earlier lines of that name. The
    // value goes out verbatim. Authorization, Cookie and Proxy-Authorization
    // are always treated as secret.
    void setHeader(const QByteArray& name, const QByteArray& value, bool secret = false);
    void removeHeader(const QByteArray& name);
    const HttpHeaders& headers() const { return headers_; }

    // Raise HttpStatusError for any final status outside 2xx instead of
    // returning the response.
    void setRaiseHttpErrors(bool raise) { raiseHttpErrors_ = raise; }
    void setFollowRedirects(bool follow) { followRedirects_ = follow; }
    void setVerifyPeer(bool verify) { verifyPeer_ = verify; }
    void setCaBundle(const QString& path) { caBundle_ = path; }
    // A client certificate for mutual TLS: a PKCS#12 file and its password.
    // The password is kept only for the calls and is scrubbed from every
    // message; an empty path sends no certificate.
    void setClientCertificate(const QString& pkcs12Path, const QString& password);
    void clearClientCertificate();
    const QString& clientCertificatePath() const { return clientCertPath_; }
    void setUserAgent(const QByteArray& agent) { userAgent_ = agent; }

    HttpResponse send(const HttpRequest& request) const;
    // Sends the request with its 2xx reply body written, as it arrives, to a temporary file, answered
    // rewound once the reply is whole; a call that fails (a status outside 2xx, a reply over its cap or
    // cut short) raises and leaves no file. The response's own body is empty then.
    std::unique_ptr<QTemporaryFile> sendToTemporaryFile(const HttpRequest& request,
                                                        HttpResponse* response = nullptr) const;

    // The most reply bytes this client has held in memory at once in a call (a body streamed to a device or
    // file is not held): how large replies are shown to stay out of the memory.
    qint64 peakBufferedReplyBytes() const { return peakBuffered_; }

    HttpResponse get(const QString& url) const;
    HttpResponse post(const QString& url, const QByteArray& body, const QByteArray& contentType) const;
    // POST of form fields as application/x-www-form-urlencoded.
    HttpResponse postForm(const QString& url, const FormFields& fields) const;
    HttpResponse put(const QString& url, const QByteArray& body, const QByteArray& contentType) const;
    HttpResponse del(const QString& url) const;
    // GET into a file; the file is replaced only by a complete 2xx reply,
    // any other status raises HttpStatusError and leaves it untouched.
    HttpResponse download(const QString& url, const QString& filePath) const;

    // The method name as it goes on the wire.
    static QByteArray methodName(HttpMethod method);

private:
    QStringList secrets() const;

    int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    int totalTimeoutMs_ = kDefaultTotalTimeoutMs;
    std::function<bool()> waitHook_;
    qint64 maxReplyBytes_[3] = {kDefaultMaxMessageBytes, kDefaultMaxDocumentBytes, kDefaultMaxFileBytes};
    HttpHeaders headers_;
    QSet<QByteArray> secretHeaders_;   // lower-case names
    QString authSecret_;               // password or token, for scrubbing messages
    bool raiseHttpErrors_ = false;
    bool followRedirects_ = true;
    bool verifyPeer_ = true;
    QString caBundle_;
    QString clientCertPath_;
    QString clientCertPassword_;
    QByteArray userAgent_ = "zelta";
    mutable qint64 peakBuffered_ = 0;
};

// Replaces every occurrence of each secret (and of its percent-encoded form)
// by "***". Used on any text that may reach a message or a log.
QString scrubSecrets(QString text, const QStringList& secrets);

} // namespace zelta::net
