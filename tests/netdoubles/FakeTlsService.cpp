/*
 * Runs an httplib server on its own thread for the life of the object. The constructor binds the
 * port, starts the thread and waits up to 5000 pauses of 1 ms until the server runs; the
 * destructor stops it and joins the thread. The handler writes the count and the subject on server
 * threads while a test reads them, so both sides lock Impl's mutex.
 */
#include "tests/netdoubles/FakeTlsService.h"

#include <httplib.h>

#include <QFile>
#include <mutex>
#include <thread>

namespace zelta::netdoubles {

struct FakeTlsService::Impl {
    Impl(const QString& certificado, const QString& chave, const QString& ca)
        : server(QFile::encodeName(certificado).constData(), QFile::encodeName(chave).constData(),
                 QFile::encodeName(ca).constData()) {}
    httplib::SSLServer server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    int requests = 0;
    QString subject;
};

FakeTlsService::FakeTlsService(const QString& certificado, const QString& chave, const QString& caClientes, FakeReply resposta)
    : d(std::make_unique<Impl>(certificado, chave, caClientes)) {
    // A proxy from the environment must not carry the calls to the loopback.
    for (const char* nome : {"no_proxy", "NO_PROXY"}) {
        const QByteArray valor = qgetenv(nome);
        if (!valor.split(',').contains("127.0.0.1")) qputenv(nome, valor.isEmpty() ? QByteArray("127.0.0.1") : valor + ",127.0.0.1");
    }
    if (!d->server.is_valid()) throw std::runtime_error("fake TLS service: certificate or key not usable");
    d->server.Post(".*", [this, resposta](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(d->mutex);
            ++d->requests;
            char nome[256] = {};
            // The call hands over a reference, so X509_free has to follow.
            if (X509* cert = SSL_get_peer_certificate(req.ssl)) {
                X509_NAME_oneline(X509_get_subject_name(cert), nome, sizeof nome);
                X509_free(cert);
            }
            d->subject = QString::fromUtf8(nome);
        }
        res.status = resposta.status;
        res.set_content(resposta.body.toStdString(), resposta.contentType.toStdString());
    });
    // One request per connection leaves no idle client connection for stop() to wait on.
    d->server.set_keep_alive_max_count(1);
    // Binding before the thread starts means that baseUrl() has its port once the constructor
    // returns.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0) throw std::runtime_error("fake TLS service: cannot bind 127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !d->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeTlsService::~FakeTlsService() {
    d->server.stop();
    if (d->thread.joinable()) d->thread.join();
}

QString FakeTlsService::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(d->port); }

int FakeTlsService::requestCount() const {
    std::lock_guard lock(d->mutex);
    return d->requests;
}

QString FakeTlsService::lastClientSubject() const {
    std::lock_guard lock(d->mutex);
    return d->subject;
}

} // namespace zelta::netdoubles
