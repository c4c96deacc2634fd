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
