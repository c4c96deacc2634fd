#include "tests/netdoubles/CuttingServer.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelta::netdoubles {

CuttingServer::CuttingServer(QByteArray head, QByteArray body) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this, all = head + body] {
        while (true) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return; // shut down
            ++connections_;
            QByteArray request;
            char buf[4096];
            // The headers, then the body its Content-Length announces.
            qsizetype fim = -1, tamanho = 0;
            while (true) {
                if (fim < 0 && (fim = request.indexOf("\r\n\r\n")) >= 0) {
                    const qsizetype p = request.toLower().indexOf("content-length:");
                    if (p >= 0 && p < fim)
                        tamanho = request.mid(p + 15, request.indexOf('\r', p) - p - 15).trimmed().toLongLong();
                }
                if (fim >= 0 && request.size() >= fim + 4 + tamanho) break;
                const ssize_t r = ::recv(c, buf, sizeof buf, 0);
                if (r <= 0) break;
                request.append(buf, r);
            }
            (void)::send(c, all.constData(), size_t(all.size()), MSG_NOSIGNAL);
            ::close(c);
        }
    });
}

CuttingServer::~CuttingServer() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
}

QString CuttingServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

OwnTempFolder::OwnTempFolder() : before_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toLocal8Bit()); }

OwnTempFolder::~OwnTempFolder() {
    if (before_.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", before_);
}

QStringList OwnTempFolder::files() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace zelta::netdoubles
