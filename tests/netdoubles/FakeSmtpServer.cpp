/*
 * Runs a small SMTP server on the loopback interface, in one background thread that serves one
 * client at a time. The constructor opens the listening socket and starts the thread; run accepts
 * a connection and session takes it through greeting, optional login, envelope and data. Finished
 * messages enter a queue that takeMessage waits on from the caller's thread, and one mutex guards
 * that queue, the command log and the count of failed logins. On destruction the stopping flag is
 * raised, which the accept loop and the line reader both check between short polls.
 */
#include "tests/netdoubles/FakeSmtpServer.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zelta::netdoubles {

namespace {

// Bounds each wait for input, so a raised stopping flag is noticed soon after.
constexpr int kPollMs = 20;
constexpr int kIdleLimitMs = 10'000;

// Reads CRLF lines from one client while the server runs.
class Connection {
public:
    // Takes over the descriptor and closes it on destruction, so every way out of session ends the
    // connection.
    Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    ~Connection() { ::close(fd_); }

    void send(const QByteArray& line) {
        const QByteArray data = line + "\r\n";
        qsizetype sent = 0;
        while (sent < data.size()) {
            // MSG_NOSIGNAL turns a write to a departed client into an error return instead of a
            // SIGPIPE that could end the process; the loop handles partial writes.
            const ssize_t n = ::send(fd_, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += n;
        }
    }

    // The next line without its CRLF; nullopt when the client left, went
    // idle too long or the server stops.
    std::optional<QByteArray> readLine() {
        int idle = 0;
        while (true) {
            // Buffered input is served before the socket is read, so several commands arriving
            // together come out one by one, and half a line waits for its rest.
            if (const qsizetype end = buffer_.indexOf("\r\n"); end >= 0) {
                const QByteArray line = buffer_.left(end);
                buffer_.remove(0, end + 2);
                return line;
            }
            if (stopping_ || idle > kIdleLimitMs) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, kPollMs);
            if (ready == 0) {
                idle += kPollMs;
                continue;
            }
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, n);
            // The limit is on silence, not on session length: any received bytes start the count
            // again.
            idle = 0;
        }
    }

private:
    int fd_;
    const std::atomic<bool>& stopping_;
    QByteArray buffer_;
};

// Drops parameters after the brackets, so "<x> SIZE=100" gives "x" and the empty sender "<>" gives
// an empty result; without brackets the whole trimmed argument is used.
QByteArray angleContent(const QByteArray& arg) {
    const qsizetype open = arg.indexOf('<');
    const qsizetype close = arg.indexOf('>', open);
    return open >= 0 && close > open ? arg.mid(open + 1, close - open - 1) : arg.trimmed();
}

} // namespace

struct FakeSmtpServer::Impl {
    // Set before the thread starts and not changed afterwards, which is why checkLogin compares
    // them without the lock.
    QString user, password;
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Message> messages;
    QStringList commands;
    int failedLogins = 0;

    void note(const QByteArray& command) {
        std::lock_guard lock(mutex);
        commands << QString::fromUtf8(command);
    }

    bool checkLogin(const QString& u, const QString& p) {
        if (u == user && p == password) return true;
        std::lock_guard lock(mutex);
        ++failedLogins;
        return false;
    }

    // AUTH PLAIN and AUTH LOGIN, with or without an initial response.
    bool authenticate(Connection& c, const QByteArray& args, QString& who) {
        const QList<QByteArray> parts = args.split(' ');
        const QByteArray mechanism = parts.value(0).toUpper();
        // A client that leaves in the middle of the exchange counts as having sent an empty line.
        auto nextLine = [&]() -> QByteArray { return c.readLine().value_or(QByteArray()); };
        if (mechanism == "PLAIN") {
            QByteArray payload = parts.value(1);
            if (payload.isEmpty()) {
                c.send("334 ");
                payload = nextLine();
            }
            // The decoded payload has three parts separated by NUL bytes, of which the first is
            // not looked at; any other number of parts is refused without adding to failedLogins.
            const QList<QByteArray> fields = QByteArray::fromBase64(payload).split('\0');
            if (fields.size() == 3 && checkLogin(QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2]))) {
                who = QString::fromUtf8(fields[1]);
                return true;
            }
            return false;
        }
        if (mechanism == "LOGIN") {
            QByteArray u = parts.value(1);
            if (u.isEmpty()) {
                c.send("334 VXNlcm5hbWU6");
                u = nextLine();
            }
            c.send("334 UGFzc3dvcmQ6");
            const QByteArray p = nextLine();
            const QString name = QString::fromUtf8(QByteArray::fromBase64(u));
            if (checkLogin(name, QString::fromUtf8(QByteArray::fromBase64(p)))) {
                who = name;
                return true;
            }
            return false;
        }
        return false;
    }

    void session(int fd) {
        Connection c(fd, stopping);
        c.send("220 fake.smtp.local ESMTP");
        // An empty user turns authentication off: AUTH is neither offered nor accepted, and MAIL
        // needs no login.
        const bool needsAuth = !user.isEmpty();
        QString who;
        Message current;
        while (auto line = c.readLine()) {
            const qsizetype space = line->indexOf(' ');
            const QByteArray verb = (space < 0 ? *line : line->left(space)).toUpper();
            const QByteArray args = space < 0 ? QByteArray() : line->mid(space + 1);
            // For AUTH only the mechanism is logged, keeping an initial response with credentials
            // out of the log. Later login lines and message data are read elsewhere and are not
            // logged either.
            note(verb == "AUTH" ? "AUTH " + args.split(' ').value(0) : *line);
            if (verb == "EHLO") {
                // The hyphen after 250 announces a further line, so the line with a blank must
                // come last.
                c.send("250-fake.smtp.local");
                if (needsAuth) c.send("250-AUTH PLAIN LOGIN");
                c.send("250 8BITMIME");
            } else if (verb == "HELO") {
                c.send("250 fake.smtp.local");
            } else if (verb == "AUTH") {
                if (!needsAuth) {
                    c.send("503 5.5.1 AUTH not offered");
                } else if (authenticate(c, args, who)) {
                    c.send("235 2.7.0 Authentication successful");
                } else {
                    c.send("535 5.7.8 Authentication credentials invalid");
                }
            } else if (verb == "MAIL") {
                if (needsAuth && who.isEmpty()) {
                    c.send("530 5.7.0 Authentication required");
                    continue;
                }
                // Starts a fresh message, dropping earlier recipients and data; the login in who
                // lasts for the whole connection and is copied into each message.
                current = Message{QString::fromUtf8(angleContent(args.mid(args.indexOf(':') + 1))), {}, {}, who};
                c.send("250 2.1.0 OK");
            } else if (verb == "RCPT") {
                current.recipients << QString::fromUtf8(angleContent(args.mid(args.indexOf(':') + 1)));
                c.send("250 2.1.5 OK");
            } else if (verb == "DATA") {
                c.send("354 End data with <CR><LF>.<CR><LF>");
                QByteArray data;
                bool complete = false;
                while (auto dataLine = c.readLine()) {
                    if (*dataLine == ".") {
                        complete = true;
                        break;
                    }
                    // Undoes the client's dot stuffing: a line sent as "..x" is stored as ".x",
                    // while a lone dot has already ended the data.
                    data += (dataLine->startsWith("..") ? dataLine->mid(1) : *dataLine) + "\r\n";
                }
                // Data cut off before the closing dot is not queued.
                if (!complete) return;
                current.data = data;
                {
                    // The message is queued before the 250 reply goes out, so a client that has
                    // seen its send succeed can rely on it being there.
                    std::lock_guard lock(mutex);
                    messages.push_back(current);
                }
                arrived.notify_all();
                c.send("250 2.0.0 OK queued");
            } else if (verb == "RSET" || verb == "NOOP") {
                c.send("250 2.0.0 OK");
            } else if (verb == "QUIT") {
                c.send("221 2.0.0 Bye");
                return;
            } else {
                c.send("502 5.5.2 Command not implemented");
            }
        }
    }

    void run() {
        while (!stopping) {
            pollfd p{listenFd, POLLIN, 0};
            if (::poll(&p, 1, kPollMs) <= 0) continue;
            const int fd = ::accept(listenFd, nullptr, nullptr);
            // The session runs on this same thread, so further clients wait in the listen backlog
            // until it ends.
            if (fd >= 0) session(fd);
        }
    }
};

FakeSmtpServer::FakeSmtpServer(QString user, QString password) : d(std::make_unique<Impl>()) {
    d->user = std::move(user);
    d->password = std::move(password);
    d->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (d->listenFd < 0) throw std::runtime_error("fake SMTP: socket failed");
    // The port stays zero, which lets the system choose a free one; getsockname then reads it
    // back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(d->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(d->listenFd, 4) != 0
        || ::getsockname(d->listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(d->listenFd);
        // The destructor does not run when the constructor throws, so the socket is closed by hand
        // before this.
        throw std::runtime_error("fake SMTP: cannot listen on 127.0.0.1");
    }
    d->port = ntohs(addr.sin_port);
    // Started last, once the socket and credentials are in place; the raw pointer stays valid
    // because the destructor joins the thread before Impl is freed.
    d->thread = std::thread([impl = d.get()] { impl->run(); });
}

FakeSmtpServer::~FakeSmtpServer() {
    d->stopping = true;
    // Joining comes before closing, so the thread cannot poll a descriptor that is already closed.
    if (d->thread.joinable()) d->thread.join();
    ::close(d->listenFd);
}

int FakeSmtpServer::port() const { return d->port; }

std::optional<FakeSmtpServer::Message> FakeSmtpServer::takeMessage(int timeoutMs) {
    std::unique_lock lock(d->mutex);
    // Returns at once when a message is already queued; otherwise the condition is rechecked on
    // each wake-up until the time runs out.
    if (!d->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !d->messages.empty(); }))
        return std::nullopt;
    Message m = d->messages.front();
    d->messages.pop_front();
    return m;
}

// Hands out a copy made under the lock, since the server thread may still be adding commands.
QStringList FakeSmtpServer::commands() const {
    std::lock_guard lock(d->mutex);
    return d->commands;
}

int FakeSmtpServer::failedLogins() const {
    std::lock_guard lock(d->mutex);
    return d->failedLogins;
}

} // namespace zelta::netdoubles
