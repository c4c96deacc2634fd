#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/netdoubles/RefusingPort.h"

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace zelta;
using netdoubles::FakeReply;
using netdoubles::FakeService;
using netdoubles::FakeSmtpServer;
using netdoubles::RefusingPort;

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

// errno of a plain TCP connect to 127.0.0.1:port (0 when it connected).
int connectError(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in addr = loopback(port);
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    const int err = rc == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// errno of binding another socket to the port, with SO_REUSEADDR as the
// HTTP doubles' servers set it (0 when the bind succeeded).
int bindError(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in addr = loopback(port);
    const int rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    const int err = rc == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

} // namespace

TEST(PortasLocais, AHeldRefusingPortRefusesAndCannotBeTakenUntilReleased) {
    int port = 0;
    {
        const RefusingPort fechada;
        port = fechada.port();
        ASSERT_GT(port, 0);
        EXPECT_EQ(fechada.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(port));
        EXPECT_EQ(connectError(port), ECONNREFUSED);
        // What a port only looked up and released could not promise: while
        // the test holds it, no double started meanwhile can listen there.
        EXPECT_EQ(bindError(port), EADDRINUSE);
        net::HttpClient client;
        try {
            client.get(fechada.baseUrl() + QStringLiteral("/api/"));
            FAIL() << "nothing listens there";
        } catch (const net::NetError& e) {
            EXPECT_EQ(e.failure(), net::NetFailure::ConnectionRefused);
        }
    }
    EXPECT_EQ(bindError(port), 0);
}

// Doubles and refusing ports started together from many threads, as parallel
// suites start them: every one has its own port, every service answers on its
// own, and every refusing port still refuses.
TEST(PortasLocais, ManyDoublesStartedAtOnceNeverShareAPort) {
    constexpr int kPorThread = 3;
    constexpr int kThreads = 16;
    std::vector<std::unique_ptr<FakeService>> servicos(kThreads * kPorThread);
    std::vector<std::unique_ptr<FakeSmtpServer>> smtp(kThreads);
    std::vector<std::unique_ptr<RefusingPort>> fechadas(kThreads * kPorThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPorThread; ++i) {
                fechadas[t * kPorThread + i] = std::make_unique<RefusingPort>();
                servicos[t * kPorThread + i] = std::make_unique<FakeService>();
            }
            smtp[t] = std::make_unique<FakeSmtpServer>();
        });
    for (std::thread& th : threads) th.join();

    std::set<int> portas;
    for (const auto& s : servicos) portas.insert(s->port());
    for (const auto& s : smtp) portas.insert(s->port());
    for (const auto& f : fechadas) portas.insert(f->port());
    EXPECT_EQ(portas.size(), servicos.size() + smtp.size() + fechadas.size());

    for (size_t i = 0; i < servicos.size(); ++i)
        servicos[i]->reply(QStringLiteral("GET"), QStringLiteral("/quem"), FakeReply::text(QString::number(i)));
    net::HttpClient client;
    for (size_t i = 0; i < servicos.size(); ++i) {
        const auto resposta = client.get(servicos[i]->baseUrl() + QStringLiteral("/quem"));
        EXPECT_EQ(resposta.status, 200);
        EXPECT_EQ(QString::fromUtf8(resposta.body), QString::number(i));
        EXPECT_EQ(servicos[i]->requestCount(), 1);
    }
    for (const auto& f : fechadas) EXPECT_EQ(connectError(f->port()), ECONNREFUSED) << f->port();
}
