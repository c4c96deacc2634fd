#include "platform/net/OwedCall.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/net/NetError.h"

#include <exception>

namespace zelta::net {

namespace {

QString textOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->message();
    return QString::fromUtf8(e.what());
}

db::Database& databaseOf(const OwedCall& steps) {
    db::Database* database = db::Database::find(steps.databaseName);
    if (!database) throw Exception(QStringLiteral("Banco de dados não encontrado: ") + steps.databaseName);
    return *database;
}

// Runs one step in a transaction of its own.
void inTransaction(db::Database& database, const std::function<void()>& step) {
    db::Transaction t(database);
    step();
    t.commit();
}

// Runs the mark or the record: in one transaction, or, where it asks the
// partner on the way, on its own with whatever it left open committed.
void runWrite(db::Database& database, const OwedCall& steps, const std::function<void()>& step) {
    if (!step) return;
    if (!steps.asksOnTheWay) {
        inTransaction(database, step);
        return;
    }
    step();
    if (database.inTransaction()) database.commit();
}

// Undoes the mark after a failure that left nothing at the partner, and raises
// that failure; when the mark cannot be undone the clerk reads both.
[[noreturn]] void unmarkAndRethrow(db::Database& database, const OwedCall& steps, const std::exception& failure,
                                   std::exception_ptr raised) {
    if (steps.unmark) {
        try {
            inTransaction(database, steps.unmark);
        } catch (const std::exception& e) {
            throw Exception(textOf(failure) + QStringLiteral("\rA pendência não pôde ser desfeita: ") + textOf(e));
        }
    }
    std::rethrow_exception(raised);
}

const QString kPendente = QStringLiteral(
    "\rFica pendente: a próxima tentativa consulta o que foi recebido, sem enviar de novo.\r");

} // namespace

bool neverReached(const std::exception& failure) {
    if (dynamic_cast<const SoapFault*>(&failure)) return true;
    if (const auto* status = dynamic_cast<const HttpStatusError*>(&failure))
        // 503: the service said it handled nothing.
        return (status->status() >= 400 && status->status() < 500) || status->status() == 503;
    const auto* net = dynamic_cast<const NetError*>(&failure);
    if (!net) return false;
    switch (net->failure()) {
    case NetFailure::ConnectionRefused:
    case NetFailure::HostNotFound:
    case NetFailure::BadUrl:
    case NetFailure::Tls:
    case NetFailure::Authentication:
        return true;
    default:
        return false;
    }
}

OwedResult callOwed(const OwedCall& steps) {
    db::Database& database = databaseOf(steps);
    // The mark must be committed before the call, and a caller's open
    // transaction would hold it back (or undo it afterwards).
    if (database.inTransaction())
        throw Exception(QStringLiteral("Atenção! ") + steps.subject +
                        QStringLiteral(" não pode ser enviado dentro de uma gravação em andamento."));

    if (steps.owed && steps.owed()) {
        if (!steps.resolve)
            throw Exception(QStringLiteral("Atenção! ") + steps.subject +
                            QStringLiteral(" já está pendente de um envio anterior: resolva-o antes de enviar de novo."));
        steps.resolve();
        return OwedResult::Resolved;
    }

    try {
        runWrite(database, steps, steps.mark);
    } catch (const std::exception& e) {
        unmarkAndRethrow(database, steps, e, std::current_exception());
    }

    try {
        steps.call();
    } catch (const std::exception& e) {
        if (neverReached(e) || (steps.refused && steps.refused(e))) unmarkAndRethrow(database, steps, e, std::current_exception());
        throw OwedCallPending(QStringLiteral("Atenção! ") + steps.subject +
                                  QStringLiteral(" pode ter sido recebido, mas a resposta não chegou.") + kPendente +
                                  textOf(e),
                              false);
    }

    try {
        runWrite(database, steps, steps.record);
    } catch (const std::exception& e) {
        throw OwedCallPending(QStringLiteral("Atenção! ") + steps.subject +
                                  QStringLiteral(" foi aceito, mas o retorno não pôde ser gravado.") + kPendente +
                                  textOf(e),
                              true);
    }
    return OwedResult::Sent;
}

} // namespace zelta::net
