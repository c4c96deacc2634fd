#include "platform/core/WriteLockWatch.h"

#include <QMutex>

namespace zelta::core {

namespace {

struct Watch {
    QMutex mutex;
    std::function<bool()> probe;
    std::function<void(const QString&)> handler;
};

Watch& watch() {
    static Watch w;
    return w;
}

thread_local int allowed = 0;

} // namespace

void setWriteTransactionProbe(std::function<bool()> probe) {
    Watch& w = watch();
    QMutexLocker lock(&w.mutex);
    w.probe = std::move(probe);
}

std::function<void(const QString&)> setHeldLockHandler(std::function<void(const QString&)> handler) {
    Watch& w = watch();
    QMutexLocker lock(&w.mutex);
    std::swap(w.handler, handler);
    return handler;
}

void beforeWaitingCall(const QString& what) {
    if (allowed > 0) return;
    std::function<bool()> probe;
    std::function<void(const QString&)> handler;
    {
        Watch& w = watch();
        QMutexLocker lock(&w.mutex);
        probe = w.probe;
        handler = w.handler;
    }
    if (handler && probe && probe()) handler(what);
}

HeldLockAllowed::HeldLockAllowed() { ++allowed; }
HeldLockAllowed::~HeldLockAllowed() { --allowed; }

} // namespace zelta::core
