#pragma once
#include "platform/net/NetError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <curl/curl.h>

// Small pieces shared by the HTTP and SMTP clients; not part of the API.
namespace zelta::net::detail {

// libcurl's process-wide set-up, done once on first use.
void ensureCurlReady();

// Owns one easy handle.
class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;
    CURL* get() const { return handle_; }
    char* errorBuffer() { return errors_; }

private:
    CURL* handle_;
    char errors_[CURL_ERROR_SIZE] = {};
};

// Owns a curl string list (header lines, recipients).
class CurlList {
public:
    CurlList() = default;
    ~CurlList();
    CurlList(const CurlList&) = delete;
    CurlList& operator=(const CurlList&) = delete;
    void append(const QByteArray& line);
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

// Turns a failed transfer into a NetError with a clean cause. The curl
// detail text is scrubbed of the given secrets before it is used.
[[noreturn]] void raiseCurlError(CURLcode code, CURL* handle, const char* detail, const QString& host,
                                 const QString& operation, int connectTimeoutMs, int totalTimeoutMs,
                                 const QStringList& secrets);

// "host" or "host:port" of a URL, for messages; never its user or query.
QString hostOf(const QString& url);
// The path of a URL ("/" when empty), without its query.
QString pathOf(const QString& url);

// Refuses header and address texts that could inject lines.
void requireSingleLine(const QByteArray& text, const char* what);

} // namespace zelta::net::detail
