#pragma once
#include <QString>

namespace zelta::netdoubles {

// A port on 127.0.0.1 where a connection is refused, held for the object's
// life: the socket is bound and never listens, so the system hands the port
// to no other test running at the same time (a port only looked up and
// released could be taken by a parallel double before the test dials it).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace zelta::netdoubles
