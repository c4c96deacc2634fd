#pragma once
#include "platform/core/Exception.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>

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
    // True where the partner has no query of what it holds: the next run
    // repeats the very request, which the partner takes as the one it holds
    // (the same trip, the same document), never as a new one. Only the
    // message to the clerk differs.
    bool repeats = false;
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
// surely never received or refused, undoes the mark and is raised as it came
// (a request that never reached the partner leaves standing a mark this run
// did not write).
// A lost reply or a failed record raise OwedCallPending and leave the mark.
// Refused (zelta::Exception) when the database is inside a transaction: the
// mark could not be committed before the call.
OwedResult callOwed(const OwedCall& steps);

// The mark of a call whose document keeps no mark of its own (a trip, an
// endorsement): the request as sent, under the operation and the key of what
// it concerns, in ZELTA_MAT.ENVIO_PENDENTE. Set it in `mark`, clear it in
// `record` (in the outcome's transaction); while it stands, `pending` gives the
// request back, so a run repeats that very request, which the partner knows as
// the one it holds, or asks the partner by it.
class OwedMark {
public:
    OwedMark(QString operation, QString key, QString databaseName = QStringLiteral("Data_Base"));

    // The request of a standing mark; nothing when none stands.
    std::optional<QString> pending() const;
    // Writes the mark with the request about to be sent (in the caller's transaction).
    void set(const QString& request) const;
    // Removes the mark (in the caller's transaction).
    void clear() const;

    // The steps' `owed`, `mark` and `unmark` over this mark, `record` followed
    // by the mark's removal in the same transaction. `request` is read when the
    // mark is written. Without a `resolve` of the caller's, a standing mark
    // runs the steps again without writing a new mark (the caller sends
    // `pending()`, the request the partner may hold): set every other step first.
    void attach(OwedCall& steps, std::function<QString()> request) const;

private:
    QString operation_, key_, databaseName_;
};

// Whether a failure of an outside call shows that the partner took nothing:
// no connection (refused, unknown host, bad address, TLS), or its own refusal
// (credentials refused, a 4xx or 503 status, a SOAP fault). A time-out, a
// reply cut short or another 5xx status may follow a request the partner kept.
bool neverReached(const std::exception& failure);

} // namespace zelta::net
