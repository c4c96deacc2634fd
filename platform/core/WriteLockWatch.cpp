#include "platform/core/WriteLockWatch.h"

#include <QMutex>

#include <exception>
#include <vector>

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

// What waits for the end of the write transactions, on this thread.
thread_local std::vector<std::function<void()>> afterWrites;

bool probeSaysOpen() {
    std::function<bool()> probe;
    {
        Watch& w = watch();
        QMutexLocker lock(&w.mutex);
        probe = w.probe;
    }
    return probe && probe();
}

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

bool writeTransactionOpen() { return probeSaysOpen(); }

void whenWritesEnd(std::function<void()> work) {
    if (!work) return;
    if (!probeSaysOpen()) {
        work();
        return;
    }
    afterWrites.push_back(std::move(work));
}

void writeTransactionEnded() {
    // Work that opens and ends a transaction of its own comes back here: it
    // finds the list already taken, and what it adds runs in the next round.
    std::exception_ptr first;
    while (!afterWrites.empty() && !probeSaysOpen()) {
        std::vector<std::function<void()>> now;
        now.swap(afterWrites);
        for (auto& work : now) {
            try {
                work();
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
    }
    if (first) std::rethrow_exception(first);
}

HeldLockAllowed::HeldLockAllowed() { ++allowed; }
HeldLockAllowed::~HeldLockAllowed() { --allowed; }

} // namespace zelta::core
