/*
 * Binds a TCP socket to a loopback port and holds the descriptor until destruction, so port() and
 * baseUrl() keep naming the same port.
 */
#include "tests/netdoubles/RefusingPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace zelta::netdoubles {

RefusingPort::RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error("refusing port: socket failed");
    // No SO_REUSEADDR: no other socket may bind this port while it is held.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads the choice back.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // A constructor that throws runs no destructor, so the descriptor is closed here.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd_);
        throw std::runtime_error("refusing port: bind failed");
    }
    port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() { ::close(fd_); }

QString RefusingPort::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

} // namespace zelta::netdoubles
