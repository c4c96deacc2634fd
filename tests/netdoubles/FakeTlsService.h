#pragma once
#include "tests/netdoubles/FakeService.h"

#include <QString>
#include <memory>

namespace zelta::netdoubles {

// A fake HTTPS service on 127.0.0.1 that answers every POST with one reply
// and asks each client for a certificate signed by the given CA: a client
// without one never reaches the handler. The PEM files are the caller's.
class FakeTlsService {
public:
    FakeTlsService(const QString& certificado, const QString& chave, const QString& caClientes, FakeReply resposta);
    ~FakeTlsService();
    FakeTlsService(const FakeTlsService&) = delete;
    FakeTlsService& operator=(const FakeTlsService&) = delete;

    // "https://127.0.0.1:<port>"
    QString baseUrl() const;
    // The requests that got through, with the subject of the client's certificate.
    int requestCount() const;
    QString lastClientSubject() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zelta::netdoubles
