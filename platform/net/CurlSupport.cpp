/*
 * Wraps libcurl's C handles in owning objects and turns its result codes into the NetError that
 * callers catch. Building a CurlEasy runs the process-wide set-up first, so no caller has to
 * remember it. The handle's error buffer later supplies the detail text that raiseCurlError scrubs
 * and reports. The URL helpers give messages a host and a path, and requireSingleLine checks text
 * before it becomes a header line.
 */
#include "platform/net/CurlSupport.h"
#include "platform/net/HttpClient.h"

#include <QUrl>
#include <mutex>
#include <new>

namespace zelta::net::detail {

void ensureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlEasy::CurlEasy() {
    ensureCurlReady();
    handle_ = curl_easy_init();
    if (!handle_) throw std::bad_alloc();
    // curl keeps this pointer and writes to it during transfers, so the buffer must live as long
    // as the handle.
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errors_);
    // Time-outs must not rely on signals: the host may run several threads.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
}

CurlEasy::~CurlEasy() { curl_easy_cleanup(handle_); }

CurlList::~CurlList() { curl_slist_free_all(list_); }

void CurlList::append(const QByteArray& line) {
    // A failed append returns null and leaves the old list intact, so list_ is replaced only after
    // the check and the destructor can still free the earlier lines.
    curl_slist* grown = curl_slist_append(list_, line.constData());
    if (!grown) throw std::bad_alloc();
    list_ = grown;
}

namespace {
NetFailure failureOf(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return NetFailure::Timeout;
    case CURLE_COULDNT_CONNECT: return NetFailure::ConnectionRefused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NetFailure::HostNotFound;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED: return NetFailure::Tls;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR: return NetFailure::Authentication;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return NetFailure::BadUrl;
    // curl gives this code when a write callback takes fewer bytes than it was offered.
    case CURLE_WRITE_ERROR: return NetFailure::LocalFile;
    default: return NetFailure::Other;
    }
}
} // namespace

void raiseCurlError(CURLcode code, CURL* handle, const char* detail, const QString& host,
                    const QString& operation, int connectTimeoutMs, int totalTimeoutMs,
                    const QStringList& secrets) {
    const NetFailure failure = failureOf(code);
    QString specific = scrubSecrets(QString::fromUtf8(detail).trimmed(), secrets);
    if (specific.isEmpty()) specific = QString::fromUtf8(curl_easy_strerror(code));
    QString cause;
    switch (failure) {
    case NetFailure::Timeout: {
        // A connect time still at zero is read as a connection that was never made, so the message
        // quotes the connect limit; otherwise it quotes the total one.
        curl_off_t connected = 0;
        curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connected);
        cause = connected == 0
            ? QStringLiteral("tempo de conexão esgotado (%1 ms)").arg(connectTimeoutMs)
            : QStringLiteral("tempo de resposta esgotado (%1 ms)").arg(totalTimeoutMs);
        break;
    }
    case NetFailure::ConnectionRefused: cause = QStringLiteral("conexão recusada ou servidor inacessível"); break;
    case NetFailure::HostNotFound: cause = QStringLiteral("endereço não encontrado"); break;
    case NetFailure::Tls: cause = QStringLiteral("falha na conexão segura (%1)").arg(specific); break;
    case NetFailure::Authentication: cause = QStringLiteral("credenciais recusadas pelo servidor"); break;
    case NetFailure::BadUrl: cause = QStringLiteral("endereço inválido (%1)").arg(specific); break;
    default: cause = specific; break;
    }
    throw NetError(host, operation, cause, failure);
}

QString hostOf(const QString& url) {
    const QUrl u(url);
    if (u.host().isEmpty()) return QStringLiteral("(endereço inválido)");
    // QUrl gives -1 for a port the URL does not spell out, so only a written port is shown.
    return u.port() < 0 ? u.host() : QStringLiteral("%1:%2").arg(u.host()).arg(u.port());
}

QString pathOf(const QString& url) {
    const QString path = QUrl(url).path();
    return path.isEmpty() ? QStringLiteral("/") : path;
}

void requireSingleLine(const QByteArray& text, const char* what) {
    // A zero byte is refused too: these texts reach curl as C strings, which would end there.
    if (text.contains('\r') || text.contains('\n') || text.contains('\0'))
        throw Exception(QStringLiteral("%1 não pode conter quebras de linha").arg(QString::fromLatin1(what)));
}

} // namespace zelta::net::detail
