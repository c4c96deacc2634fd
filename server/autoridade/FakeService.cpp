#include "server/autoridade/FakeService.h"

#include <httplib.h>

#include <QByteArrayList>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zelta::netdoubles {

namespace {

// Requests to the fakes must never go through a proxy of the environment.
void bypassProxyForLoopback() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            QByteArray value = qgetenv(name);
            if (!value.split(',').contains("127.0.0.1")) {
                value = value.isEmpty() ? QByteArray("127.0.0.1") : value + ",127.0.0.1";
                qputenv(name, value);
            }
        }
    });
}

// Decodes "a=1&b=2" keeping order and repeated names; "+" is a blank.
Pairs decodePairs(const std::string& text) {
    Pairs pairs;
    for (const QByteArray& piece : QByteArray::fromStdString(text).split('&')) {
        if (piece.isEmpty()) continue;
        const qsizetype eq = piece.indexOf('=');
        const std::string name = (eq < 0 ? piece : piece.left(eq)).toStdString();
        const std::string value = eq < 0 ? std::string() : piece.mid(eq + 1).toStdString();
        pairs.append({QString::fromStdString(httplib::detail::decode_url(name, true)),
                      QString::fromStdString(httplib::detail::decode_url(value, true))});
    }
    return pairs;
}

QString firstValue(const Pairs& pairs, const QString& name) {
    for (const auto& [n, v] : pairs)
        if (n == name) return v;
    return {};
}

RecordedRequest record(const httplib::Request& req) {
    RecordedRequest r;
    r.method = QString::fromStdString(req.method);
    r.path = QString::fromStdString(req.path);
    const auto q = req.target.find('?');
    if (q != std::string::npos) {
        r.rawQuery = QByteArray::fromStdString(req.target.substr(q + 1));
        r.query = decodePairs(req.target.substr(q + 1));
    }
    for (const auto& [name, value] : req.headers)
        r.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    r.body = QByteArray::fromStdString(req.body);
    if (QByteArray::fromStdString(req.get_header_value("Content-Type")).startsWith("application/x-www-form-urlencoded"))
        r.form = decodePairs(req.body);
    return r;
}

struct Route {
    QString method;
    QString path;
    bool prefix = false;
    FakeService::Handler handler;
};

} // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString RecordedRequest::queryValue(const QString& name) const { return firstValue(query, name); }
QString RecordedRequest::formValue(const QString& name) const { return firstValue(form, name); }

FakeReply FakeReply::text(const QString& text, int status) {
    return {status, text.toUtf8(), "text/plain; charset=utf-8", {}};
}

FakeReply FakeReply::json(const QByteArray& json, int status) {
    return {status, json, "application/json; charset=utf-8", {}};
}

FakeReply FakeReply::bytes(const QByteArray& data, const QByteArray& contentType, int status) {
    return {status, data, contentType, {}};
}

struct FakeService::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    QList<Route> routes;
    QList<RecordedRequest> requests;

    void serve(const httplib::Request& req, httplib::Response& res) {
        const RecordedRequest r = record(req);
        Handler handler;
        {
            std::lock_guard lock(mutex);
            requests.append(r);
            for (const Route& route : routes) {
                const bool methodOk = route.method == u"*" || route.method.compare(r.method, Qt::CaseInsensitive) == 0;
                const bool pathOk = route.prefix ? r.path.startsWith(route.path) : r.path == route.path;
                if (methodOk && pathOk) {
                    handler = route.handler;
                    break;
                }
            }
        }
        FakeReply reply = handler ? handler(r) : FakeReply::text(QStringLiteral("no route for ") + r.path, 404);
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name.toStdString(), value.toStdString());
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }
};

FakeService::FakeService() : d(std::make_unique<Impl>()) {
    bypassProxyForLoopback();
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->serve(req, res); };
    // Bodies are read here rather than by the library, whose own reading
    // refuses form bodies over 8 KB (a whole NF-e batch is larger).
    auto withBody = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        httplib::Request full = req;
        reader([&full](const char* data, size_t length) {
            full.body.append(data, length);
            return true;
        });
        d->serve(full, res);
    };
    d->server.Get(".*", handler);
    d->server.Post(".*", withBody);
    d->server.Put(".*", withBody);
    d->server.Patch(".*", withBody);
    d->server.Delete(".*", handler);
    // One request per connection, so stopping never waits on an idle keep-alive.
    d->server.set_keep_alive_max_count(1);
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0) throw std::runtime_error("fake service: cannot bind 127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() is a no-op until the loop runs; wait for it so destruction never hangs.
    for (int i = 0; i < 5000 && !d->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeService::~FakeService() {
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->released.notify_all();
    d->server.stop();
    if (d->thread.joinable()) d->thread.join();
}

int FakeService::port() const { return d->port; }

QString FakeService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(d->port); }

void FakeService::on(const QString& method, const QString& path, Handler handler) {
    std::lock_guard lock(d->mutex);
    d->routes.append({method, path, false, std::move(handler)});
}

void FakeService::onPrefix(const QString& method, const QString& prefix, Handler handler) {
    std::lock_guard lock(d->mutex);
    d->routes.append({method, prefix, true, std::move(handler)});
}

void FakeService::reply(const QString& method, const QString& path, FakeReply canned) {
    on(method, path, [canned](const RecordedRequest&) { return canned; });
}

void FakeService::stall(const QString& method, const QString& path) {
    Impl* impl = d.get();
    on(method, path, [impl](const RecordedRequest&) {
        std::unique_lock lock(impl->mutex);
        impl->released.wait(lock, [impl] { return impl->stopping; });
        return FakeReply::text(QStringLiteral("released"), 503);
    });
}

QList<RecordedRequest> FakeService::requests() const {
    std::lock_guard lock(d->mutex);
    return d->requests;
}

RecordedRequest FakeService::lastRequest() const {
    std::lock_guard lock(d->mutex);
    return d->requests.isEmpty() ? RecordedRequest() : d->requests.last();
}

int FakeService::requestCount() const {
    std::lock_guard lock(d->mutex);
    return int(d->requests.size());
}

void FakeService::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

} // namespace zelta::netdoubles
