#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace zelta::netdoubles {

// A service on 127.0.0.1 that answers every connection with the same bytes
// and closes it: a status line and headers whose Content-Length the body
// never reaches make a reply cut short.
class CuttingServer {
public:
    CuttingServer(QByteArray head, QByteArray body);
    ~CuttingServer();
    CuttingServer(const CuttingServer&) = delete;
    CuttingServer& operator=(const CuttingServer&) = delete;

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    int connections() const { return connections_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// Temporary files and folders go to a folder of the test's own while it lives
// (TMPDIR), to be seen empty after a refused reply.
class OwnTempFolder {
public:
    OwnTempFolder();
    ~OwnTempFolder();
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;
    QStringList files() const;

private:
    QTemporaryDir dir_;
    QByteArray before_;
};

} // namespace zelta::netdoubles
