#include "platform/net/OwedCall.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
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

QString pendente(const OwedCall& steps) {
    return steps.repeats ? QStringLiteral("\rFica pendente: a próxima tentativa repete o mesmo pedido, que o parceiro "
                                          "reconhece como o já recebido, sem criar outro.\r")
                         : QStringLiteral("\rFica pendente: a próxima tentativa consulta o que foi recebido, sem enviar de novo.\r");
}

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
        // The partner's refusal says it holds nothing; a request that never
        // reached it only says so of this run's, so a mark of an earlier run stays.
        if (steps.refused && steps.refused(e)) unmarkAndRethrow(database, steps, e, std::current_exception());
        if (neverReached(e)) {
            if (steps.mark) unmarkAndRethrow(database, steps, e, std::current_exception());
            throw;
        }
        throw OwedCallPending(QStringLiteral("Atenção! ") + steps.subject +
                                  QStringLiteral(" pode ter sido recebido, mas a resposta não chegou.") + pendente(steps) +
                                  textOf(e),
                              false);
    }

    try {
        runWrite(database, steps, steps.record);
    } catch (const std::exception& e) {
        throw OwedCallPending(QStringLiteral("Atenção! ") + steps.subject +
                                  QStringLiteral(" foi aceito, mas o retorno não pôde ser gravado.") + pendente(steps) +
                                  textOf(e),
                              true);
    }
    return OwedResult::Sent;
}

OwedMark::OwedMark(QString operation, QString key, QString databaseName)
    : operation_(std::move(operation)), key_(std::move(key)), databaseName_(std::move(databaseName)) {}

std::optional<QString> OwedMark::pending() const {
    db::Query q(databaseName_);
    q.open(QStringLiteral("SELECT DOCUMENTO FROM ZELTA_MAT.ENVIO_PENDENTE WHERE OPERACAO = :OPERACAO AND CHAVE = :CHAVE"),
           {{QStringLiteral("OPERACAO"), operation_}, {QStringLiteral("CHAVE"), key_}});
    if (q.isEmpty()) return std::nullopt;
    return q.fieldByName("DOCUMENTO").asString();
}

void OwedMark::set(const QString& request) const {
    db::Query q(databaseName_);
    q.sql().setText(QStringLiteral("INSERT INTO ZELTA_MAT.ENVIO_PENDENTE (OPERACAO, CHAVE, DOCUMENTO, USUARIO, DATA_ENVIO) "
                                   "VALUES (:OPERACAO, :CHAVE, :DOCUMENTO, USER, SYSDATE)"));
    q.paramByName(QStringLiteral("OPERACAO")).setValue(operation_);
    q.paramByName(QStringLiteral("CHAVE")).setValue(key_);
    auto& documento = q.paramByName(QStringLiteral("DOCUMENTO"));
    documento.setDataType(db::FieldType::Memo);
    documento.setValue(request);
    q.execSql();
}

void OwedMark::clear() const {
    db::Query q(databaseName_);
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_MAT.ENVIO_PENDENTE WHERE OPERACAO = :OPERACAO AND CHAVE = :CHAVE"));
    q.paramByName(QStringLiteral("OPERACAO")).setValue(operation_);
    q.paramByName(QStringLiteral("CHAVE")).setValue(key_);
    q.execSql();
}

void OwedMark::attach(OwedCall& steps, std::function<QString()> request) const {
    const OwedMark self = *this;
    steps.owed = [self] { return self.pending().has_value(); };
    steps.mark = [self, request = std::move(request)] { self.set(request()); };
    steps.unmark = [self] { self.clear(); };
    steps.record = [self, record = steps.record] {
        if (record) record();
        self.clear();
    };
    if (steps.resolve) return;
    // The repeat keeps the mark that stands; its outcome removes it as above.
    OwedCall again = steps;
    again.owed = nullptr;
    again.mark = nullptr;
    steps.resolve = [again] { callOwed(again); };
}

} // namespace zelta::net
