#pragma once
#include "platform/core/Exception.h"

#include <QString>
#include <exception>
#include <functional>

namespace zelta::net {

// An outside call whose effect the partner keeps (a batch of notes, a voided
// range, an event, a trip): what the partner will hold as owed is committed
// before the call, the outcome is written after it in one transaction, and a
// run that finds the mark of an earlier one asks the partner instead of
// sending again. Every step is the caller's; the order, the transactions and
// what a failure leaves behind are this one routine's.
struct OwedCall {
    // What is sent, as the clerk reads it in a message: a masculine noun
    // phrase ("O lote de NFe", "O pedido de inutilização da faixa 10 a 12").
    QString subject;
    QString databaseName = QStringLiteral("Data_Base");

    // Whether the mark of an earlier run stands (optional). Then `resolve`
    // runs in place of the send: it asks the partner what it holds of that
    // mark and records it, and never sends; without `resolve` the run is
    // refused with a message that the call is pending.
    std::function<bool()> owed;
    std::function<void()> resolve;

    // Writes the mark: committed before the call. When it fails, `unmark`
    // undoes what it wrote and nothing is sent. Optional where the partner
    // itself answers a repeated request with what it holds.
    std::function<void()> mark;
    // The outside call; the caller keeps its reply for `record`.
    std::function<void()> call;
    // Writes the outcome in one transaction (a dialog or another outside call
    // has no place here). When it fails the mark stays for the next run.
    std::function<void()> record;
    // True where the mark or the outcome put questions to the partner on the
    // way (its environment, the authorised document, a refused copy
    // discarded): `mark` and `record` then run outside any transaction, each
    // of their writes committed as it goes and each settling its own
    // document, since no outside call may wait inside a write transaction.
    // A failure still leaves what is not yet settled marked.
    bool asksOnTheWay = false;
    // Undoes the mark, in a transaction of its own, when the call surely left
    // nothing at the partner (optional: without it the mark stays).
    std::function<void()> unmark;
    // Whether a failure of `call` is the partner's own answer that it took
    // nothing (a refusal in its protocol), beyond the transport failures that
    // never reached it (`neverReached`). Optional.
    std::function<bool(const std::exception&)> refused;
};

// How a call made through `callOwed` ended when it returned.
enum class OwedResult {
    Sent,      // called and recorded
    Resolved,  // a pending mark of an earlier run was settled by asking the partner
};

// The partner may hold what was sent (its reply was lost, or the outcome
// could not be written): the mark stays, and the next run asks the partner.
// The message says so to the clerk, with the cause.
class OwedCallPending : public Exception {
public:
    OwedCallPending(const QString& message, bool accepted) : Exception(message), accepted_(accepted) {}
    // True when the partner answered and only the record failed.
    bool accepted() const noexcept { return accepted_; }

private:
    bool accepted_;
};

// Runs the call's steps in order: resolve a standing mark, or mark (committed),
// call, record (one transaction). A failure before the call, or one the partner
// surely never received or refused, undoes the mark and is raised as it came.
// A lost reply or a failed record raise OwedCallPending and leave the mark.
// Refused (zelta::Exception) when the database is inside a transaction: the
// mark could not be committed before the call.
OwedResult callOwed(const OwedCall& steps);

// Whether a failure of an outside call shows that the partner took nothing:
// no connection (refused, unknown host, bad address, TLS), or its own refusal
// (credentials refused, a 4xx or 503 status, a SOAP fault). A time-out, a
// reply cut short or another 5xx status may follow a request the partner kept.
bool neverReached(const std::exception& failure);

} // namespace zelta::net
