#pragma once
#include <QString>

#include <functional>

namespace zelta::core {

// On the file database a write transaction holds every workstation's writes
// until it ends: nothing that waits on a person (a modal dialog or window) or
// on a partner (an HTTP, SOAP or mail call) may run while one is open. The
// database layer tells whether one is open; dialogs, modal windows and outside
// calls report themselves before they start, and a handler (the test
// programs install one that fails the test) hears of each that starts while
// a write transaction is held.
void setWriteTransactionProbe(std::function<bool()> probe);
// Answers the former handler; an empty handler ignores such calls.
std::function<void(const QString& what)> setHeldLockHandler(std::function<void(const QString& what)> handler);
// `what` names the call for the handler ("diálogo: <texto>", "HTTP GET <url>").
void beforeWaitingCall(const QString& what);

// True while a write transaction is open (the database layer's answer).
bool writeTransactionOpen();
// Runs `work` once no write transaction is open: at once when none is, else
// right after the commit or rollback that ends the last one, on this thread.
// A notice raised inside a save waits so, and shows with the locks released.
void whenWritesEnd(std::function<void()> work);
// The database layer calls it after each commit and rollback: with no write
// transaction left open, the work kept by whenWritesEnd runs, in order. The
// first failure of that work propagates once all of it ran.
void writeTransactionEnded();

// While alive, calls reported are not passed to the handler: for a wait that
// is the point of its caller (a test of the handler itself).
class HeldLockAllowed {
public:
    HeldLockAllowed();
    ~HeldLockAllowed();
    HeldLockAllowed(const HeldLockAllowed&) = delete;
    HeldLockAllowed& operator=(const HeldLockAllowed&) = delete;
};

} // namespace zelta::core
