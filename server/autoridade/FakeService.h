#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

// Local doubles of outside services, for the tests and for the demo's
// stand-in tax authority. They listen on 127.0.0.1 at an ephemeral port and
// nowhere else.
namespace zelta::netdoubles {

using Pairs = QList<QPair<QString, QString>>;

// One request as the fake received it.
struct RecordedRequest {
    QString method;
    QString path;        // decoded
    QByteArray rawQuery; // after "?", as sent
    Pairs query;         // decoded pairs of the query string
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    Pairs form; // decoded pairs of a form-urlencoded body

    // Header value by name (any case); empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // First value of a query or form pair by exact name; empty when absent.
    QString queryValue(const QString& name) const;
    QString formValue(const QString& name) const;
};

struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;

    static FakeReply text(const QString& text, int status = 200);
    static FakeReply json(const QByteArray& json, int status = 200);
    static FakeReply bytes(const QByteArray& data, const QByteArray& contentType, int status = 200);
};

// A fake HTTP service with a route table. Routes match the method ("*" for
// any) and the exact path, or a path prefix; the first route added wins.
// Requests are recorded before they are answered; an unmatched request gets
// 404. The service runs from construction to destruction.
class FakeService {
public:
    using Handler = std::function<FakeReply(const RecordedRequest&)>;

    FakeService();
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    void on(const QString& method, const QString& path, Handler handler);
    void onPrefix(const QString& method, const QString& prefix, Handler handler);
    void reply(const QString& method, const QString& path, FakeReply canned);
    // Never answers that route while the service runs: for time-out tests.
    void stall(const QString& method, const QString& path);

    QList<RecordedRequest> requests() const;
    RecordedRequest lastRequest() const; // empty record when none came
    int requestCount() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zelta::netdoubles
