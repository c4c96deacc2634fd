#include "tests/libs/HostRuns.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <deque>
#include <memory>

namespace zelta::test {
namespace {

QProcessEnvironment environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

std::unique_ptr<QProcess> start(const HostCall& call) {
    if (call.before) call.before();
    auto host = std::make_unique<QProcess>();
    host->setProcessEnvironment(environment());
    if (!call.workingDirectory.isEmpty()) host->setWorkingDirectory(call.workingDirectory);
    host->start(QStringLiteral(ZELTA_HOST), call.arguments);
    return host;
}

HostRun finish(QProcess& host, const HostCall& call) {
    HostRun run;
    if (!host.waitForFinished(hostRunLimit())) {
        host.kill();
        host.waitForFinished();
        run.errors = QStringLiteral("timed out");
    } else {
        run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
        run.errors = QString::fromLocal8Bit(host.readAllStandardError());
        run.output = QString::fromLocal8Bit(host.readAllStandardOutput());
    }
    if (call.after) call.after();
    return run;
}

} // namespace

void copyDemoDatabase(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir origem(from), destino(to);
    for (const QString& nome : origem.entryList(QDir::Files))
        if (!nome.endsWith(QLatin1String(".png"))) QFile::copy(origem.filePath(nome), destino.filePath(nome));
}

int hostRunLimit() {
    // A sanitized host makes its demo database several times slower.
#ifdef ZELTA_SANITIZE
    return 240000;
#else
    return 60000;
#endif
}

HostRun runHost(const QStringList& arguments, const QString& workingDirectory) {
    const HostCall call{arguments, workingDirectory, {}, {}};
    const std::unique_ptr<QProcess> host = start(call);
    return finish(*host, call);
}

std::vector<HostRun> runHosts(const std::vector<HostCall>& calls, int simultaneous) {
#ifdef ZELTA_SANITIZE
    // A sanitized host holds over a gigabyte, and the suite runs several
    // sweeps at once: side by side they ran the machine out of memory.
    if (simultaneous <= 0) simultaneous = 1;
#endif
    if (simultaneous <= 0) simultaneous = std::clamp(QThread::idealThreadCount() / 2, 2, 8);
    std::vector<HostRun> results(calls.size());
    std::deque<std::pair<std::size_t, std::unique_ptr<QProcess>>> running;
    std::size_t next = 0;
    while (next < calls.size() || !running.empty()) {
        while (next < calls.size() && static_cast<int>(running.size()) < simultaneous) {
            running.emplace_back(next, start(calls[next]));
            ++next;
        }
        // The oldest run is waited for; the others go on meanwhile.
        auto [index, host] = std::move(running.front());
        running.pop_front();
        results[index] = finish(*host, calls[index]);
    }
    return results;
}

} // namespace zelta::test
