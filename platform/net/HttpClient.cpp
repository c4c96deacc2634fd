/*
 * Runs HTTP calls over libcurl, one easy handle per call, with settings taken from the client
 * object. The shorthand calls build an HttpRequest for send, which sets the options, lets the
 * callbacks fill a Transfer and ends in an HttpResponse or an exception. With a wait hook, the
 * transfer runs on another thread while the calling one polls the hook and asks for a stop through
 * an atomic flag. Reply bytes go to a file or device for a 2xx status, otherwise to memory, under
 * one byte cap. curl's error text passes through scrubSecrets before it is reported.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/Exception.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/net/CurlSupport.h"
#include "platform/net/NetError.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace zelta::net {

// Debug lines are off unless enabled (QT_LOGGING_RULES="zelta.net.http.debug=true").
Q_LOGGING_CATEGORY(lcHttp, "zelta.net.http", QtInfoMsg)

namespace {

constexpr long kMaxRedirects = 5;

// State of one transfer, filled by the curl callbacks.
struct Transfer {
    // onBody needs the handle to ask for the status in the middle of the transfer.
    CURL* handle = nullptr;
    std::atomic_bool stop{false}; // set by the calling thread when its wait hook gives up
    QByteArray body;
    HttpHeaders headers;
    QByteArray reason;
    QSaveFile* file = nullptr;   // download target, written only for a 2xx reply
    QIODevice* device = nullptr; // the caller's target, likewise
    // Tells a write the device refused from other causes, which curl reports under the same code.
    bool deviceFailed = false;
    // Counts the bytes offered to onBody, whether they go to the file, the device or memory.
    qint64 received = 0;
    // onBody applies no limit when this is zero or less.
    qint64 cap = 0;
    bool tooLarge = false;
};

// Runs on the thread that does the transfer. A nonzero return makes curl end it with
// CURLE_ABORTED_BY_CALLBACK, the code send looks for after a stop.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.load() ? 1 : 0;
}

// Taking fewer bytes than offered makes curl end the transfer with CURLE_WRITE_ERROR. That code
// does not say why, so the flags set here let send name the cause.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    // Counted before anything is stored: with a cap of 100 and two pieces of 60, the first is
    // kept, and the second brings the count to 120 and is refused whole.
    t->received += qint64(length);
    if (t->cap > 0 && t->received > t->cap) {
        t->tooLarge = true;
        return 0; // curl ends the transfer
    }
    // The status line comes before the body, so the code is known here. The body of any other
    // status goes to memory even when a target is set: HttpStatusError can then carry it, and the
    // target receives nothing of an error page.
    long status = 0;
    curl_easy_getinfo(t->handle, CURLINFO_RESPONSE_CODE, &status);
    if (t->file && status >= 200 && status < 300) {
        if (t->file->write(data, qint64(length)) != qint64(length)) return 0;
    } else if (t->device && status >= 200 && status < 300) {
        if (t->device->write(data, qint64(length)) != qint64(length)) {
            t->deviceFailed = true;
            return 0;
        }
    } else {
        t->body.append(data, qsizetype(length));
    }
    return length;
}

// curl calls this for each header line, status lines included, of every reply in a redirect chain.
// Only the headers and reason of the last reply are left at the end.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    // Trimming removes the line break. The blank line that closes the headers becomes empty and
    // falls through both branches.
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line: a redirect or an interim reply came before.
        t->headers.clear();
        // For "HTTP/1.1 404 Not Found" the first two parts have 8 and 3 characters; with the two
        // spaces the reason starts at 13, "Not Found". A line such as "HTTP/2 200" has only two
        // parts and gives an empty reason.
        const QList<QByteArray> parts = line.split(' ');
        t->reason = parts.size() > 2 ? line.mid(parts[0].size() + parts[1].size() + 2) : QByteArray();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        // Only the first colon separates, so a value may contain more of them, as a time or a URL
        // does.
        t->headers.add(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return length;
}

// Gives the charset in lower case, or nothing when the header names none. A parameter written as
// charset="UTF-8" loses its first 8 characters, then the quotes, and comes out as utf-8.
QByteArray charsetOf(const QByteArray& contentType) {
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray value = p.mid(8).trimmed();
            // The size check keeps a lone quote, which both starts and ends the value, from being
            // cut as a pair.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value.toLower();
        }
    }
    return {};
}

// The comparison is exact, so the name must already be in lower case. These headers count as
// secret even when set without the `secret` flag.
bool isAlwaysSecret(const QByteArray& lowerName) {
    return lowerName == "authorization" || lowerName == "proxy-authorization" || lowerName == "cookie";
}

} // namespace

QByteArray HttpResponse::charset() const { return charsetOf(headers.value("Content-Type")); }

QString HttpResponse::text() const {
    // A reply without a charset, or with one that encodingFromName does not know, is read as
    // UTF-8.
    const std::optional<core::Encoding> declared = core::encodingFromName(QString::fromLatin1(charset()));
    return declared ? core::decode(body, *declared) : textUtf8();
}

QString HttpResponse::textUtf8() const { return core::decode(body, core::Encoding::Utf8); }
QString HttpResponse::textLatin1() const { return core::fromLatin1(body); }
QString HttpResponse::textWindows1252() const { return core::fromWindows1252(body); }

HttpClient::HttpClient() {
    // The order must follow the numeric values of ReplyKind, because the caps are looked up by
    // int(kind). The environment is read when a client is built; later changes reach only clients
    // made afterwards.
    static const char* const kAjustes[] = {"ZELTA_HTTP_MAX_RESPOSTA_MENSAGEM", "ZELTA_HTTP_MAX_RESPOSTA_DOCUMENTO",
                                           "ZELTA_HTTP_MAX_RESPOSTA_ARQUIVO"};
    for (int k = 0; k < 3; ++k) {
        const QByteArray ajuste = qgetenv(kAjustes[k]).trimmed();
        if (ajuste.isEmpty()) continue;
        bool ok = false;
        const qint64 bytes = ajuste.toLongLong(&ok);
        // A setting that is no size keeps the built-in cap: said in the log, never a call refused for it.
        if (!ok || bytes <= 0) {
            qCWarning(lcHttp) << kAjustes[k] << "is not a positive number of bytes; the cap stays" << maxReplyBytes_[k];
            continue;
        }
        maxReplyBytes_[k] = bytes;
    }
}

void HttpClient::setTimeouts(int connectMs, int totalMs) {
    // Both values are checked before either is stored, so a refused call leaves the old pair in
    // force. To curl a total limit of 0 would mean no limit at all.
    if (connectMs <= 0 || totalMs <= 0)
        throw Exception(QStringLiteral("Os tempos limite de conexão e de resposta devem ser positivos"));
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
}

void HttpClient::setBasicAuth(const QString& user, const QString& password) {
    // User "a" and password "b" make the pair "a:b", sent as "Basic YTpi".
    const QByteArray pair = (user + u':' + password).toUtf8();
    setHeader("Authorization", "Basic " + pair.toBase64(), true);
    // The header holds only the encoded pair, so the password is kept as well for secrets() to
    // hide in its plain form.
    authSecret_ = password;
}

void HttpClient::setBearerToken(const QString& token) {
    setHeader("Authorization", "Bearer " + token.toUtf8(), true);
    // Stored after setHeader: a token with a line break raises there, and the former header and
    // its secret stay together.
    authSecret_ = token;
}

void HttpClient::clearAuthentication() {
    removeHeader("Authorization");
    authSecret_.clear();
}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value, bool secret) {
    detail::requireSingleLine(name, "O nome do cabeçalho");
    detail::requireSingleLine(value, "O valor do cabeçalho");
    headers_.set(name, value);
    // Kept in lower case because secrets() looks names up that way. The mark outlasts the value:
    // removing the header, or setting it again without `secret`, does not take it away.
    if (secret) secretHeaders_.insert(name.toLower());
}

void HttpClient::removeHeader(const QByteArray& name) { headers_.remove(name); }

void HttpClient::setClientCertificate(const QString& pkcs12Path, const QString& password) {
    clearClientCertificate();
    clientCertPath_ = pkcs12Path;
    clientCertPassword_ = password;
}

void HttpClient::clearClientCertificate() {
    clientCertPassword_.fill(u'\0');
    clientCertPassword_.clear();
    clientCertPath_.clear();
}

// Collects the texts that scrubSecrets hides in curl's messages, each header value both whole and
// in pieces. A cookie header "sid=abc; t=9" adds the whole text, then "sid=abc", "abc", "t=9" and
// "9". Empty pieces may be listed; scrubSecrets skips them.
QStringList HttpClient::secrets() const {
    QStringList out;
    if (!authSecret_.isEmpty()) out << authSecret_;
    if (!clientCertPassword_.isEmpty()) out << clientCertPassword_;
    for (const auto& [name, value] : headers_.items()) {
        const QByteArray lower = name.toLower();
        if (isAlwaysSecret(lower) || secretHeaders_.contains(lower)) {
            out << QString::fromUtf8(value);
            // Cookie parts and credential words may surface on their own.
            for (const QByteArray& piece : value.split(';')) {
                out << QString::fromUtf8(piece.trimmed());
                // "name=value": the value may surface without its name.
                if (const qsizetype eq = piece.indexOf('='); eq >= 0)
                    out << QString::fromUtf8(piece.mid(eq + 1).trimmed());
            }
            // "Bearer abc" also adds "abc" alone. Without a space indexOf gives -1, and the whole
            // value is simply listed again.
            if (lower == "authorization") out << QString::fromUtf8(value.mid(value.indexOf(' ') + 1));
        }
    }
    return out;
}

void HttpClient::setMaxReplyBytes(ReplyKind kind, qint64 bytes) {
    // Zero is refused because onBody would take it as no cap.
    if (bytes <= 0) throw Exception(QStringLiteral("O tamanho máximo da resposta deve ser positivo."));
    maxReplyBytes_[int(kind)] = bytes;
}

qint64 HttpClient::maxReplyBytes(ReplyKind kind) const { return maxReplyBytes_[int(kind)]; }

QByteArray HttpClient::methodName(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    case HttpMethod::Patch: return "PATCH";
    case HttpMethod::Head: return "HEAD";
    }
    return "GET";
}

// Returns the reply whatever its status when raiseHttpErrors_ is off, with one exception: a call
// with a downloadPath raises for anything but success, since there is no file to hand over.
HttpResponse HttpClient::send(const HttpRequest& request) const {
    const QByteArray method = methodName(request.method);
    const QString host = detail::hostOf(request.url);
    const QString operation = QString::fromLatin1(method) + u' ' + detail::pathOf(request.url);
    core::beforeWaitingCall(QStringLiteral("HTTP ") + QString::fromLatin1(method) + u' ' + host +
                            detail::pathOf(request.url));

    detail::CurlEasy easy;
    CURL* h = easy.get();
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Without these two limits a URL could name any other protocol curl was built with, such as
    // file, and a redirect could lead to some of them.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, followRedirects_ ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs_));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(totalTimeoutMs_));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, verifyPeer_ ? 1L : 0L);
    // curl's host name check is switched on by 2, not 1. It follows verifyPeer_ together with the
    // check of the certificate chain.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, verifyPeer_ ? 2L : 0L);
    const QByteArray caBundle = caBundle_.toLocal8Bit();
    if (!caBundle.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, caBundle.constData());
    const QByteArray clientCert = clientCertPath_.toLocal8Bit();
    QByteArray clientCertPassword = clientCertPassword_.toUtf8();
    // The password's bytes are wiped once the call is over (curl copies what it keeps).
    auto wipePassword = qScopeGuard([&clientCertPassword] { clientCertPassword.fill('\0'); });
    if (!clientCert.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_SSLCERT, clientCert.constData());
        curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(h, CURLOPT_KEYPASSWD, clientCertPassword.constData());
    }
    curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent_.constData());
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");

    switch (request.method) {
    case HttpMethod::Get: curl_easy_setopt(h, CURLOPT_HTTPGET, 1L); break;
    case HttpMethod::Head: curl_easy_setopt(h, CURLOPT_NOBODY, 1L); break;
    case HttpMethod::Post: curl_easy_setopt(h, CURLOPT_POST, 1L); break;
    // CUSTOMREQUEST changes only the method word curl sends; the body, if there is one, still
    // comes from the POST options below.
    default: curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.constData()); break;
    }
    // POST, PUT and PATCH set the body even when it is empty. Without POSTFIELDS curl would ask
    // its read callback for a POST's body, which by default reads standard input.
    const bool sendsBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put
        || request.method == HttpMethod::Patch || !request.body.isEmpty();
    if (sendsBody) {
        // curl keeps the pointer and does not copy the body, so the request must stay alive and
        // unchanged until the transfer ends. The size is given because the body may contain zero
        // bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        // A body turns curl's GET into a POST; some services want a GET that carries one.
        if (request.method == HttpMethod::Get) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "GET");
    }

    // The order sets precedence: the client's headers first, then the request's own, then
    // contentType. The request's headers did not pass through setHeader, so they get the same line
    // check here.
    HttpHeaders all = headers_;
    for (const auto& [name, value] : request.headers.items()) {
        detail::requireSingleLine(name, "O nome do cabeçalho");
        detail::requireSingleLine(value, "O valor do cabeçalho");
        all.set(name, value);
    }
    if (!request.contentType.isEmpty()) {
        detail::requireSingleLine(request.contentType, "O tipo de conteúdo");
        all.set("Content-Type", request.contentType);
    }
    detail::CurlList lines;
    // For curl "Name;" sends a header with an empty value, while "Name:" with nothing after it
    // takes the header out. The "Expect:" line below relies on the second form.
    for (const auto& [name, value] : all.items())
        lines.append(value.isEmpty() ? name + ';' : name + ": " + value);
    lines.append("Expect:");   // no 100-continue round trip
    // curl refers to the list without copying it, so `lines` must live until the transfer is over.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, lines.get());

    Transfer transfer;
    transfer.handle = h;
    // The request's own cap wins when it is positive. Otherwise the client's cap for the reply
    // kind applies, and a download counts as File whatever kind the request names.
    transfer.cap = request.maxReplyBytes > 0
                       ? request.maxReplyBytes
                       : maxReplyBytes(request.downloadPath.isEmpty() ? request.replyKind : ReplyKind::File);
    // When a request gives both a path and a device, the path wins and the device is left alone.
    std::unique_ptr<QSaveFile> file;
    if (!request.downloadPath.isEmpty()) {
        // QSaveFile writes beside the target and replaces it only on commit, so a call that fails
        // leaves an existing file as it was.
        file = std::make_unique<QSaveFile>(request.downloadPath);
        if (!file->open(QIODevice::WriteOnly))
            throw NetError(host, operation,
                           QStringLiteral("não foi possível gravar %1: %2").arg(request.downloadPath, file->errorString()),
                           NetFailure::LocalFile);
        transfer.file = file.get();
    } else if (request.bodyDevice) {
        if (!request.bodyDevice->isWritable())
            throw NetError(host, operation, QStringLiteral("o destino da resposta não está aberto para gravação"),
                           NetFailure::LocalFile);
        transfer.device = request.bodyDevice;
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

    QElapsedTimer clock;
    clock.start();
    CURLcode rc = CURLE_OK;
    if (!waitHook_) {
        rc = curl_easy_perform(h);
    } else {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
        // While this runs, the handle and the transfer belong to the other thread, and the calling
        // one touches only `stop`. Writes to the file or to bodyDevice happen on that thread too.
        // Both objects are locals here, so the function must not leave before the transfer has
        // ended.
        std::future<CURLcode> done = std::async(std::launch::async, [h] { return curl_easy_perform(h); });
        bool stopped = false;
        // What the hook raises ends the call too, once curl has let go of it.
        std::exception_ptr hookError;
        // The hook runs about every 50 ms while the transfer is pending; a call that ends sooner
        // never reaches it.
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            // After a stop the hook is not asked again; the loop only waits for curl to notice the
            // flag.
            if (stopped) continue;
            try {
                stopped = !waitHook_();
            } catch (...) {
                hookError = std::current_exception();
                stopped = true;
            }
            if (stopped) transfer.stop = true;
        }
        rc = done.get();
        // The hook's exception goes on to the caller even when the transfer itself finished well.
        if (hookError) {
            if (file) file->cancelWriting();
            std::rethrow_exception(hookError);
        }
        // The transfer may end on its own before curl sees the flag. Its real result then counts,
        // and a complete reply is returned although the hook asked to stop.
        if (stopped && rc == CURLE_ABORTED_BY_CALLBACK) {
            if (file) file->cancelWriting();
            throw NetError(host, operation, QStringLiteral("chamada interrompida pelo usuário"), NetFailure::Cancelled);
        }
    }
    // Largest body held in memory by a call so far. Bytes written to a file or device do not
    // count, while those of a failed call do, as this comes before the error check.
    peakBuffered_ = std::max(peakBuffered_, qint64(transfer.body.size()));
    if (rc != CURLE_OK) {
        qCDebug(lcHttp) << method << host << detail::pathOf(request.url) << "failed after" << clock.elapsed() << "ms";
        if (file) file->cancelWriting();
        // Must come before the write error checks: a refusal for size also arrives as
        // CURLE_WRITE_ERROR, and with a download it would be reported as a failure to write the
        // file.
        if (transfer.tooLarge)
            throw NetError(host, operation,
                           QStringLiteral("a resposta passou do tamanho aceito para esta chamada (%1 bytes) e foi "
                                          "recusada; nada dela foi usado")
                               .arg(transfer.cap),
                           NetFailure::Other);
        if (rc == CURLE_WRITE_ERROR && file)
            throw NetError(host, operation,
                           QStringLiteral("não foi possível gravar %1: %2").arg(request.downloadPath, file->errorString()),
                           NetFailure::LocalFile);
        if (rc == CURLE_WRITE_ERROR && transfer.deviceFailed)
            throw NetError(
                host, operation,
                QStringLiteral("não foi possível gravar a resposta: %1").arg(request.bodyDevice->errorString()),
                NetFailure::LocalFile);
        // Does not return, so the code below runs only for a completed transfer.
        detail::raiseCurlError(rc, h, easy.errorBuffer(), host, operation, connectTimeoutMs_, totalTimeoutMs_, secrets());
    }

    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    char* effective = nullptr;
    curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &effective);
    // The text belongs to the handle and is copied before `easy` goes out of scope. After
    // redirects it is the address that finally answered.
    response.url = effective ? QString::fromUtf8(effective) : request.url;
    response.reason = transfer.reason;
    response.headers = transfer.headers;
    // Empty when a 2xx reply went to the file or device.
    response.body = transfer.body;
    qCDebug(lcHttp) << method << host << detail::pathOf(request.url) << "->" << response.status << "in"
                    << clock.elapsed() << "ms";

    if (file) {
        if (!response.isSuccess()) {
            file->cancelWriting();
            throw HttpStatusError(host, operation, response.status, response.reason, response.body);
        }
        // The target file appears, or is replaced, only here, after the whole 2xx body has been
        // written.
        if (!file->commit())
            throw NetError(host, operation,
                           QStringLiteral("não foi possível gravar %1: %2").arg(request.downloadPath, file->errorString()),
                           NetFailure::LocalFile);
    }
    if (raiseHttpErrors_ && !response.isSuccess())
        throw HttpStatusError(host, operation, response.status, response.reason, response.body);
    return response;
}

// Gives the reply as an open file positioned at its start. The caller owns it and must keep the
// object for as long as it needs the contents, because the file is deleted with it.
std::unique_ptr<QTemporaryFile> HttpClient::sendToTemporaryFile(const HttpRequest& request,
                                                                HttpResponse* response) const {
    const QString host = detail::hostOf(request.url);
    const QString operation = QString::fromLatin1(methodName(request.method)) + u' ' + detail::pathOf(request.url);
    const auto falhaLocal = [&](const QString& oque, const QIODevice& d) {
        return NetError(host, operation, oque + QStringLiteral(": ") + d.errorString(), NetFailure::LocalFile);
    };
    auto arquivo = std::make_unique<QTemporaryFile>();
    if (!arquivo->open())
        throw falhaLocal(QStringLiteral("não foi possível criar o arquivo temporário da resposta"), *arquivo);
    HttpRequest r = request;
    // send prefers a path to a device, so a path left in the copy would keep the reply out of the
    // temporary file. Without a path, the cap is that of the request's reply kind, not of File.
    r.downloadPath.clear();
    r.bodyDevice = arquivo.get();
    // What a failed call left written goes with the file when this raises.
    HttpResponse resposta = send(r);
    // With raiseHttpErrors_ off, send returns an error status normally. Its body is then in memory
    // and the file is empty, so it must not be handed out as a result.
    if (!resposta.isSuccess()) throw HttpStatusError(host, operation, resposta.status, resposta.reason, resposta.body);
    // The flush brings out write errors still waiting in the buffer, and the seek lets the caller
    // read from the first byte.
    if (!arquivo->flush() || !arquivo->seek(0))
        throw falhaLocal(QStringLiteral("não foi possível gravar a resposta"), *arquivo);
    if (response) *response = std::move(resposta);
    return arquivo;
}

HttpResponse HttpClient::get(const QString& url) const {
    HttpRequest r;
    r.url = url;
    return send(r);
}

HttpResponse HttpClient::post(const QString& url, const QByteArray& body, const QByteArray& contentType) const {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = url;
    r.body = body;
    r.contentType = contentType;
    return send(r);
}

HttpResponse HttpClient::postForm(const QString& url, const FormFields& fields) const {
    return post(url, formEncode(fields), "application/x-www-form-urlencoded");
}

HttpResponse HttpClient::put(const QString& url, const QByteArray& body, const QByteArray& contentType) const {
    HttpRequest r;
    r.method = HttpMethod::Put;
    r.url = url;
    r.body = body;
    r.contentType = contentType;
    return send(r);
}

HttpResponse HttpClient::del(const QString& url) const {
    HttpRequest r;
    r.method = HttpMethod::Delete;
    r.url = url;
    return send(r);
}

HttpResponse HttpClient::download(const QString& url, const QString& filePath) const {
    HttpRequest r;
    r.url = url;
    r.downloadPath = filePath;
    return send(r);
}

// Replaces each secret with asterisks, in the order of the list. Texts of three characters or more
// are hidden wherever they occur, even inside a longer word.
QString scrubSecrets(QString text, const QStringList& secrets) {
    const auto hide = [&text](const QString& s) {
        if (s.size() >= 3) {
            text.replace(s, QStringLiteral("***"));
            return;
        }
        // A short value (a two-letter cookie, a one-digit PIN) is still a secret: it is hidden wherever it
        // stands as a word of its own, so ordinary words that merely contain it stay readable.
        static const QString letters = QStringLiteral("A-Za-z0-9");
        // With the secret "7", "pin 7 em 2027" becomes "pin *** em 2027": the last 7 follows a
        // digit and stays. The secret is escaped so that characters such as "." or "+" match only
        // themselves.
        const QRegularExpression alone(
            QStringLiteral("(?<![%1])%2(?![%1])").arg(letters, QRegularExpression::escape(s)));
        text.replace(alone, QStringLiteral("***"));
    };
    for (const QString& s : secrets) {
        if (s.isEmpty()) continue;
        hide(s);
        // A secret may also show up percent-encoded, as in a URL, so that form is hidden too when
        // it differs from the plain one.
        const QString encoded = QString::fromLatin1(percentEncode(s));
        if (encoded != s) hide(encoded);
    }
    return text;
}

} // namespace zelta::net
