// The server connection through unixODBC, run beside the embedded engine on
// the same statements: a real driver (Debian's SQLite ODBC) with the engine's
// rewriter in front, and a data source the fixture writes.
#include "FakeConnection.h"
#include "OdbcBackend.h"

#include "platform/core/Decimal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/ServerSession.h"
#include "platform/db/oracompat/OdbcSqliteRewriter.h"
#include "platform/db/Values.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace zelta;
using namespace zelta::db;
using namespace zelta::db::test;

namespace {

// Keeps the order of the braces, so a caller may reach a parameter by position afterwards:
// ReturningIntoAndSequences marks p[1], the second pair, as an OUT value. An empty QVariant passes
// through like the other values and goes out without a declared type.
Params binds(std::initializer_list<std::pair<QString, QVariant>> values) {
    Params out;
    // As a dataset hands its parameters over: decimals as the numbers the connection takes.
    for (const auto& [name, value] : values) out.append(Param{name, values::toBind(value, FieldType::Unknown)});
    return out;
}

// The parameter list is a local, so whatever execute() writes back into it is lost when this
// returns. Tests that need an OUT value, or that must bind a decimal without values::toBind, call
// execute() themselves.
qint64 run(Connection& c, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {}) {
    Params p = binds(values);
    return c.execute(sql, p).rowsAffected;
}

QList<QVariantList> rows(Connection& c, const QString& sql,
                         std::initializer_list<std::pair<QString, QVariant>> values = {}) {
    Params p = binds(values);
    return c.execute(sql, p).rows;
}

// First column of the first row. A result without rows and a NULL both come back as a null
// QVariant, and toInt() turns either into 0, so a test that expects 0 should ask for COUNT(*),
// which gives a row even on an empty table.
QVariant value(Connection& c, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {}) {
    const auto r = rows(c, sql, values);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

// fromLatin1 is enough because the literals passed here are digits, a sign and a point.
core::Decimal dec(const char* text) { return core::Decimal::parse(QString::fromLatin1(text)); }

// An empty string means that f ended without a DatabaseError. Other exceptions pass straight
// through and fail the test. `code` is written only when an error is caught, so callers set it to
// 0 first and can tell "no error" from a real code.
QString errorOf(const std::function<void()>& f, int* code = nullptr) {
    try {
        f();
    } catch (const DatabaseError& e) {
        if (code) *code = e.oraCode();
        return e.message();
    }
    return QString();
}

// Runs each TEST_P once per backend on a database of its own. The member order matters: `conn` is
// opened from `source`, so `source` must be built first, and as members die in reverse order the
// session closes before the source it came from is destroyed.
class BothBackends : public ::testing::TestWithParam<Backend> {
protected:
    OdbcTestSource source;
    // GetParam() can be used in a member initializer because googletest sets the parameter before
    // it constructs the fixture.
    std::unique_ptr<Connection> conn = source.open(GetParam());
    const QString insert =
        QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
    // Arguments left out go as null values and store NULL. No transaction is begun here, so
    // outside one each call commits on its own and another session sees the row at once.
    void add(int id, const QVariant& nome, const QVariant& valor = QVariant(), const QVariant& data = QVariant()) {
        run(*conn, insert, {{"ID", id}, {"NOME", nome}, {"VALOR", valor}, {"DATA", data}});
    }
};

// The backend's name becomes the end of the test's name, so a failure shows which of the two paths
// broke. googletest requires these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, BothBackends, ::testing::Values(Backend::Embedded, Backend::Odbc),
                         [](const auto& info) { return std::string(backendName(info.param)); });

} // namespace

TEST_P(BothBackends, ExactDecimalsComeBackAsTheEngineGivesThem) {
    // Not round, six places, and sums whose doubles would drift.
    const struct {
        int id;
        const char* value;
    } cases[] = {{1, "1234567.123457"}, {2, "0.000001"}, {3, "-98765.432101"}, {4, "0.1"}, {5, "0.2"}, {6, "150"}};
    for (const auto& c : cases) add(c.id, QStringLiteral("n"), dec(c.value).toVariant());
    // Read back in a second loop, once the six rows are in. The values are compared as Decimal, so
    // the check does not depend on which QVariant type carries the number.
    for (const auto& c : cases) {
        const QVariant v =
            value(*conn, QStringLiteral("SELECT VALOR FROM ZELTA.ODBC_PROVA WHERE ID = :ID"), {{"ID", c.id}});
        EXPECT_EQ(core::Decimal::fromVariant(v), dec(c.value)) << c.value;
    }
    // As doubles 0.1 + 0.2 gives 0.30000000000000004, so equality with 0.3 holds only if the sum
    // is exact or is brought back to its decimal digits on the way.
    EXPECT_EQ(core::Decimal::fromVariant(
                  value(*conn, QStringLiteral("SELECT SUM(VALOR) FROM ZELTA.ODBC_PROVA WHERE ID IN (4, 5)"))),
              dec("0.3"));
    EXPECT_EQ(
        core::Decimal::fromVariant(value(*conn, QStringLiteral("SELECT VALOR * 3 FROM ZELTA.ODBC_PROVA WHERE ID = 1"))),
        dec("3703701.370371"));
    // A whole number comes back as an integer, as from the engine.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT ID FROM ZELTA.ODBC_PROVA WHERE ID = 6")).userType(),
              QMetaType::LongLong);
}

// Numbers of more digits than a double keeps come back as the exact decimals
// they are, through the engine and through the driver alike: never as bytes.
TEST_P(BothBackends, LongDecimalsComeBackAsTheirDigits) {
    {
        // The table is made by an embedded session even when the test runs through ODBC. That
        // session closes at the end of the block, before `conn` touches the table.
        auto maker = source.open(Backend::Embedded);
        run(*maker, QStringLiteral("CREATE TABLE ZELTA.ODBC_LONGO (ID NUMBER(4) NOT NULL, V NUMBER(38,6), L NUMBER)"));
    }
    // The digits stand in the statement's text, so this row tests literals apart from binds. V has
    // 20 significant digits and L has 21, where a double keeps 15 to 17.
    run(*conn,
        QStringLiteral("INSERT INTO ZELTA.ODBC_LONGO VALUES (1, -12345678901234.567891, -12345678901234567890.5)"));
    // Bound as the exact decimals they are (a dataset's parameters still go as doubles).
    Params exact{Param{QStringLiteral("V"), dec("-98765432109876.543219").toVariant()},
                 Param{QStringLiteral("L"), dec("12345678901234567890123456").toVariant()}};
    // execute() is called directly because run() would send the values through values::toBind
    // first. L has 26 digits here, too many for a 64-bit integer as well as for a double.
    conn->execute(QStringLiteral("INSERT INTO ZELTA.ODBC_LONGO VALUES (2, :V, :L)"), exact);
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_LONGO VALUES (3, 1.5, NULL)"));
    Params whole{Param{QStringLiteral("L"), dec("12345670000000001").toVariant()}};
    // A whole number that fits in 64 bits but not in a double: between 2^53 and 2^54 doubles hold
    // even integers only, so 12345670000000001 would come back ending in 0 or 2.
    conn->execute(QStringLiteral("INSERT INTO ZELTA.ODBC_LONGO VALUES (4, NULL, :L)"), whole);
    EXPECT_EQ(core::Decimal::fromVariant(value(*conn, QStringLiteral("SELECT L FROM ZELTA.ODBC_LONGO WHERE ID = 4"))),
              dec("12345670000000001"));
    // Row 4 was checked on its own above and is left out. V * 2 shows that arithmetic on the
    // server side keeps the digits too: -12345678901234.567891 doubled is -24691357802469.135782,
    // with no digit lost at the sixth place.
    const auto r = rows(*conn, QStringLiteral("SELECT V, L, V * 2 FROM ZELTA.ODBC_LONGO WHERE ID < 4 ORDER BY ID"));
    ASSERT_EQ(r.size(), 3);
    const char* expected[3][3] = {{"-12345678901234.567891", "-12345678901234567890.5", "-24691357802469.135782"},
                                  {"-98765432109876.543219", "12345678901234567890123456", "-197530864219753.086438"},
                                  {"1.5", nullptr, "3"}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "row " << i << " column " << k);
            const QVariant& v = r[i][k];
            EXPECT_NE(v.typeId(), QMetaType::QByteArray);
            // A null pointer in the table stands for an expected NULL, as for L in the third row.
            if (!expected[i][k])
                EXPECT_TRUE(v.isNull());
            else
                EXPECT_EQ(core::Decimal::fromVariant(v), dec(expected[i][k]));
        }
    // Compared and sorted by value, and found again by a bind.
    EXPECT_EQ(core::Decimal::fromVariant(value(*conn, QStringLiteral("SELECT MIN(V) FROM ZELTA.ODBC_LONGO"))),
              dec("-98765432109876.543219"));
    // The key is bound with its 21 digits. If it were rounded to a double on the way, the
    // comparison with the stored value could miss the row.
    Params key{Param{QStringLiteral("L"), dec("-12345678901234567890.5").toVariant()}};
    const auto found = conn->execute(QStringLiteral("SELECT ID FROM ZELTA.ODBC_LONGO WHERE L = :L"), key).rows;
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][0].toInt(), 1);
}

TEST_P(BothBackends, DatesAreDateTimesBothWays) {
    // Whole seconds on purpose: a value with milliseconds is tested further down, against a
    // TIMESTAMP column.
    const QDateTime when(QDate(2026, 3, 15), QTime(14, 7, 9));
    add(1, QStringLiteral("d"), QVariant(), when);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT DATA FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toDateTime(), when);
    // TRUNC cuts the time away and + 1 adds one day, so 15 March 14:07:09 becomes 16 March 00:00.
    // The result of the expression must still be read as a date, not as a number or a text.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT TRUNC(DATA) + 1 FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toDateTime(),
              QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
    // The date is a bind in the condition and a text in the result, so both directions are tested
    // in one statement. Midnight of the 15th is before 14:07:09, so the row qualifies.
    EXPECT_EQ(value(*conn,
                    QStringLiteral(
                        "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM ZELTA.ODBC_PROVA WHERE DATA >= :DESDE"),
                    {{"DESDE", QDateTime(QDate(2026, 3, 15), QTime(0, 0))}})
                  .toString(),
              QStringLiteral("15/03/2026 14:07:09"));
    // A QDate bound as a parameter stands for midnight of its day. The row is at 14:07:09 on that
    // same day, which is not before midnight, so the count is 0.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE DATA < :ATE"),
                    {{"ATE", QDate(2026, 3, 15)}})
                  .toInt(),
              0);
}

TEST_P(BothBackends, NullStaysApartFromTextAndEmptyTextIsNull) {
    // Qt tells a null QString from an empty one; the database must not. These two rows have to
    // read back the same, while the single space of the third stays text.
    add(1, QString());
    add(2, QStringLiteral(""));
    add(3, QStringLiteral(" "));
    // NVL makes the server itself say whether it holds NULL. Testing isNull() alone could not tell
    // a stored NULL from an empty text turned into NULL while it was read.
    const auto r = rows(*conn, QStringLiteral("SELECT ID, NOME, NVL(NOME, 'nulo') FROM ZELTA.ODBC_PROVA ORDER BY ID"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0][1].isNull());
    EXPECT_TRUE(r[1][1].isNull()); // '' is NULL, as on the server
    EXPECT_EQ(r[1][2].toString(), QStringLiteral("nulo"));
    EXPECT_EQ(r[2][1].toString(), QStringLiteral(" "));
}

TEST_P(BothBackends, HostileTextIsDataNeverSql) {
    // Each text attacks a different step: a quote that could end a literal, marks that look like
    // parameters or comments, characters of two to four bytes in UTF-8, quoted names with control
    // characters, and a long run of two-byte letters. The last is 200 characters but 400 bytes, so
    // a length counted in the wrong unit would cut it.
    const QString texts[] = {
        QStringLiteral("O'Brien'; DELETE FROM ZELTA.ODBC_PROVA; --"),
        QStringLiteral(":ID ? :1 /* */ -- fim"),
        QStringLiteral("Açougue São João — 🐂 “aspas”"),
        QStringLiteral("\"ZELTA\".\"ODBC_PROVA\"\\n\t\r"),
        QString(200, u'ç'),
    };
    int id = 1;
    for (const QString& t : texts) add(id++, t);
    // Back to 1 so that the second loop reads the rows in the order in which the first wrote them.
    // EXPECT_EQ evaluates its arguments once, so the id++ inside it advances by one for each text.
    id = 1;
    for (const QString& t : texts)
        EXPECT_EQ(
            value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = :ID"), {{"ID", id++}}).toString(),
            t.left(200))
            << t.left(40).toStdString();
    // Five rows after five inserts also shows that the DELETE inside the first text did not run.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 5);
    // Marks inside literals are not parameters.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT ':ID ?' || :X FROM DUAL"), {{"X", QStringLiteral("!")}}).toString(),
              QStringLiteral(":ID ?!"));
}

TEST_P(BothBackends, PositionalAndRepeatedBinds) {
    add(1, QStringLiteral("um"), dec("1.5").toVariant());
    add(2, QStringLiteral("dois"), dec("2.25").toVariant());
    // Names made of digits match :1 and :2, so numbered marks go the same way as named ones.
    Params p = binds({{"1", 1}, {"2", 2}});
    EXPECT_EQ(conn->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID IN (:1, :2)"), p)
                  .rows[0][0]
                  .toInt(),
              2);
    // One parameter serves two marks. ODBC's own marks are positional and have no names, so on
    // that path the value 2 has to be supplied for both places.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = :ID AND :ID > 1"), {{"ID", 2}})
                  .toString(),
              QStringLiteral("dois"));
    // No parameter is given for :NADA. Both backends must answer with the same Oracle code, and
    // left(9) keeps just that part, as "ORA-01008" has nine characters.
    EXPECT_EQ(
        errorOf([&] { value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = :NADA")); }).left(9),
        QStringLiteral("ORA-01008"));
}

TEST_P(BothBackends, TransactionsCommitAndRollBackAsTheSessionSays) {
    // A second session is needed as the witness: `conn` sees its own uncommitted rows, so only
    // another session can tell whether something was really committed.
    auto other = source.open(GetParam());
    conn->startTransaction();
    add(1, QStringLiteral("desfeito"));
    EXPECT_TRUE(conn->inTransaction());
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 0);

    conn->startTransaction();
    add(2, QStringLiteral("gravado"));
    add(3, QStringLiteral("gravado"));
    conn->commit();
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 2);

    // Outside a transaction each statement commits on its own.
    add(4, QStringLiteral("sozinho"));
    // Read by the other session with no commit() called after the insert. It also shows that
    // commit() put the session back to committing each statement.
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID = 4")).toInt(), 1);
}

TEST_P(BothBackends, ADatasetReadsAndWritesThroughTheConnection) {
    add(1, QStringLiteral("Frigorífico Boi Gordo"), dec("10.123456").toVariant(),
        QDateTime(QDate(2026, 1, 31), QTime(8, 0)));
    add(2, QStringLiteral("Laticínios Vale"), QVariant(), QVariant());
    // The queries find the database by this name, so both must use the same text. Only a raw
    // pointer is adopted: the fixture's unique_ptr still owns the connection, and the database is
    // closed at the end of the test while the connection is alive.
    Database database(QStringLiteral("Data_Base"));
    database.adopt(conn.get());
    Query q(QStringLiteral("Data_Base"));
    q.open(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM ZELTA.ODBC_PROVA WHERE ID >= :DESDE ORDER BY ID"),
           {{"DESDE", 1}});
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("NOME").asString(), QStringLiteral("Frigorífico Boi Gordo"));
    EXPECT_EQ(q.fieldByName("VALOR").asDecimal(), dec("10.123456"));
    EXPECT_EQ(q.fieldByName("DATA").asDateTime(), QDateTime(QDate(2026, 1, 31), QTime(8, 0)));
    // ORDER BY ID makes the second record the one with ID 2, whose VALOR and DATA were added as
    // NULL.
    q.next();
    EXPECT_TRUE(q.fieldByName("VALOR").isNull());
    EXPECT_TRUE(q.fieldByName("DATA").isNull());
    {
        // commit() is called inside the block, so the transaction is over before the plain SELECT
        // below reads the new value.
        Transaction t(database);
        Query upd(QStringLiteral("Data_Base"));
        upd.sql().add(QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET VALOR = :VALOR WHERE ID = :ID"));
        // One digit at the sixth place: rounding to fewer places would store 0.
        upd.paramByName(QStringLiteral("VALOR")).setAsDecimal(dec("0.000007"));
        upd.paramByName(QStringLiteral("ID")).setValue(2);
        upd.execSql();
        t.commit();
    }
    EXPECT_EQ(
        core::Decimal::fromVariant(value(*conn, QStringLiteral("SELECT VALOR FROM ZELTA.ODBC_PROVA WHERE ID = 2"))),
        dec("0.000007"));
    database.close();
}

// A list read on demand holds its first page after the open, reads the rest
// as it is asked for, and a write of the session meanwhile loses no row and
// repeats none; through the server connection the page costs one block.
TEST_P(BothBackends, AListReadOnDemandReadsItsPageThenTheRest) {
    // One transaction around the thousand inserts, as each would otherwise commit on its own.
    conn->startTransaction();
    for (int id = 1; id <= 1000; ++id) add(id, QStringLiteral("Cliente %1").arg(id), dec("17.31").toVariant());
    conn->commit();
    // Null for the embedded engine, which has no fetch count, so the checks on fetches run only
    // through ODBC.
    auto* odbc = dynamic_cast<OdbcConnection*>(conn.get());
    Database database(QStringLiteral("Data_Base"));
    database.adopt(conn.get());
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT ID, NOME, VALOR FROM ZELTA.ODBC_PROVA ORDER BY ID"));
    q.setFetchOnDemand(40);
    // Collects the ID of each row the list holds at this moment, by rowCount(). Compared with
    // ate(), which builds 1 to `ultimo`, one check finds a missing row, a repeated row and a wrong
    // order.
    auto ids = [&q] {
        QList<int> out;
        for (int r = 0; r < q.rowCount(); ++r) q.atRow(r, [&] { out << q.fieldByName("ID").asInteger(); });
        return out;
    };
    auto ate = [](int ultimo) {
        QList<int> out;
        for (int id = 1; id <= ultimo; ++id) out << id;
        return out;
    };
    // The counter runs over the connection's whole life, so the cost of the open is the difference
    // from this starting value.
    const qint64 idas = odbc ? odbc->fetches() : 0;
    q.open();
    EXPECT_EQ(q.rowCount(), 40);
    EXPECT_TRUE(q.canFetchMore());
    if (odbc) {
        EXPECT_EQ(odbc->fetches() - idas, 1);
    }
    EXPECT_EQ(q.fieldByName("VALOR").asDecimal(), dec("17.31"));
    // Going to record 333 makes the list read past its first 40 rows. IDs run from 1 without gaps
    // and the list is sorted by them, so record 333 must hold ID 333. The check on rowCount()
    // below shows that it still stopped short of the end.
    q.setRecNo(333);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 333);
    EXPECT_EQ(ids(), ate(int(q.rowCount())));
    EXPECT_LT(q.rowCount(), 1000);
    // Moves IDs 501 to 1000 to 5501 to 6000 while the list is part read. Rows not read yet must
    // still arrive with their old IDs. A list that read on from the changed table would show
    // numbers above 5000.
    run(*conn, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET ID = ID + 5000 WHERE ID > 500"));
    // recordCount() counts the whole list, so it brings in the rows still missing, where
    // rowCount() gives those already held. That is why ids() can be compared with all of 1 to 1000
    // on the next line.
    EXPECT_EQ(q.recordCount(), 1000);
    EXPECT_EQ(ids(), ate(1000));
    q.close();
    // Opened again, the list reads what the table now holds.
    q.open();
    // The old 1000 is now 1000 + 5000 = 6000 and sorts last. The number of rows has not changed.
    q.last();
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 6000);
    EXPECT_EQ(q.recordCount(), 1000);
    database.close();
}

TEST_P(BothBackends, ReturningIntoAndSequences) {
    // The first NEXTVAL of this sequence gives 100, as the CURRVAL check shows, so the insert with
    // RETURNING below must get 101.
    run(*conn,
        QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (ZELTA.SQ_ODBC_PROVA.NEXTVAL, 'primeiro')"));
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT ZELTA.SQ_ODBC_PROVA.CURRVAL FROM DUAL")).toLongLong(), 100);
    Params p = binds({{"NOME", QStringLiteral("novo")}, {"NOVO_ID", QVariant()}});
    // binds() makes input parameters. Position 1 is NOVO_ID, the second pair in the list above.
    p[1].direction = ParamDirection::Out;
    const QString sql = QStringLiteral(
        "INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (ZELTA.SQ_ODBC_PROVA.NEXTVAL, :NOME) RETURNING ID INTO "
        ":NOVO_ID");
    if (GetParam() == Backend::Odbc) {
        // The test driver gives no RETURNING row back: refused before anything is written.
        int code = 0;
        errorOf([&] { conn->execute(sql, p); }, &code);
        EXPECT_EQ(code, 3001);
        // The one row is 'primeiro', so the refused statement stored nothing. A refusal after the
        // insert had run would leave 2 here.
        EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 1);
        return;
    }
    // Called directly because the new ID is written into `p`, which run() would throw away.
    conn->execute(sql, p);
    EXPECT_EQ(p[1].value.toLongLong(), 101);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 101")).toString(),
              QStringLiteral("novo"));
}

TEST_P(BothBackends, ConstraintViolationsComeBackAsErrors) {
    add(1, QStringLiteral("primeiro"));
    int code = 0;
    // The same primary key twice. The two backends word the failure differently, so the texts are
    // checked apart below, and only the embedded engine is held to an Oracle code.
    const QString text = errorOf([&] { add(1, QStringLiteral("repetido")); }, &code);
    if (GetParam() == Backend::Embedded) {
        EXPECT_EQ(text, QStringLiteral("ORA-00001: unique constraint (ZELTA.PK_ODBC_PROVA) violated"));
        EXPECT_EQ(code, 1);
    } else {
        // The server's own words, only the driver's bracketed prefixes taken off.
        EXPECT_TRUE(text.startsWith(QStringLiteral("UNIQUE constraint failed: ZELTA.ODBC_PROVA.ID")))
            << text.toStdString();
    }
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toString(),
              QStringLiteral("primeiro"));
}

TEST_P(BothBackends, AMegabyteOfTextAndBytes) {
    QString big;
    big.reserve(1 << 20);
    // Whole lines are added until the text reaches 2^20 characters, so it ends a little above
    // that. The accented letters and the dash take more than one byte each, which makes the length
    // in bytes larger than the length in characters.
    for (int i = 0; big.size() < (1 << 20); ++i) big += QStringLiteral("Linha %1 — ação;'\n").arg(i);
    QByteArray bytes(1 << 20, '\0');
    // 131 is odd, so the pattern passes through all 256 byte values, zero included, before it
    // repeats: 0, 131, 6 and so on. Zeros inside the data would cut a value handled as a C string.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131) & 0xff);
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, TEXTO, ARQUIVO) VALUES (1, :TEXTO, :ARQUIVO)"),
        {{"TEXTO", big}, {"ARQUIVO", bytes}});
    const auto r = rows(*conn, QStringLiteral("SELECT TEXTO, ARQUIVO FROM ZELTA.ODBC_PROVA WHERE ID = 1"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), big);
    EXPECT_EQ(r[0][1].toByteArray(), bytes);
}

TEST_P(BothBackends, OneSessionHoldingALockMakesTheOtherFailNotHang) {
    add(1, QStringLiteral("livre"));
    // A short wait of 300 ms, so that the refused update comes back soon and the test shows an
    // error instead of a hang.
    auto other = source.open(GetParam(), 300);
    conn->startTransaction();
    run(*conn, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'preso' WHERE ID = 1"));
    const QString text =
        errorOf([&] { run(*other, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'outro' WHERE ID = 1")); });
    EXPECT_FALSE(text.isEmpty());
    conn->commit();
    // The same session and the same statement succeed once the lock is gone, so the failed wait
    // left the session usable.
    EXPECT_EQ(run(*other, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'outro' WHERE ID = 1")), 1);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toString(),
              QStringLiteral("outro"));
}

// A block that reads before it writes (most server packages do) waits for
// another session's transaction as a plain UPDATE does, and both succeed once
// it commits; before, the block failed at once with ORA-00054.
TEST_P(BothBackends, ABlockThatReadsFirstWaitsForTheLockAsAStatementDoes) {
    add(1, QStringLiteral("livre"));
    add(2, QStringLiteral("livre"));
    // The wait of 5000 ms must stay well above the 400 ms for which the holder keeps its lock;
    // otherwise the waiter could fail for lack of time, not for the reason under test.
    auto holder = source.openWithRoutines(GetParam(), 5000);
    auto waiter = source.openWithRoutines(GetParam(), 5000);
    struct Caso {
        const char* nome;
        QString sql;
        bool embeddedOnly;
    };
    // The order counts: each case writes to row 2, so the text left there at the end is that of
    // the last case that ran. The final check relies on it.
    const std::vector<Caso> casos{
        {"update", QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'comando' WHERE ID = 2"), false},
        {"procedure", QStringLiteral("BEGIN ZELTA.ODBC_PROVA_RENOMEIA(2, 'pacote'); END;"), false},
        {"procedure with commit", QStringLiteral("BEGIN ZELTA.ODBC_PROVA_RENOMEIA(2, 'pacote e commit'); COMMIT; END;"),
         false},
        {"select into", QStringLiteral("DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM ZELTA.ODBC_PROVA; "
                                       "UPDATE ZELTA.ODBC_PROVA SET NOME = 'bloco ' || n WHERE ID = 2; END;"),
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.embeddedOnly && GetParam() == Backend::Odbc) continue; // the driver runs calls of procedures only
        // The holder changes row 1 and the cases change row 2, so they compete for the right to
        // write to the database, not for the same row.
        holder->startTransaction();
        run(*holder, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'preso' WHERE ID = 1"));
        // From here until join() the holder belongs to this thread. The main thread must not use
        // it in between, as one session cannot be driven from two threads at once.
        std::thread commits([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            holder->commit();
        });
        const QString erro = errorOf([&] { run(*waiter, caso.sql); });
        // Joined before the result is checked, so the thread has ended even if the statement
        // failed, and the holder may be used again below.
        commits.join();
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(value(*holder, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toString(),
                  QStringLiteral("preso"));
    }
    // Through ODBC the last case is skipped and the procedure with commit leaves its text. The
    // embedded engine also runs the last block, where COUNT(*) is 2, so the text is 'bloco ' || 2.
    EXPECT_EQ(value(*holder, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 2")).toString(),
              GetParam() == Backend::Odbc ? QStringLiteral("pacote e commit") : QStringLiteral("bloco 2"));
}

// Three sessions calling the package at one instant: the losers wait their turn, none fails.
TEST_P(BothBackends, SessionsCallingAPackageAtOnceWaitTheirTurn) {
    add(1, QStringLiteral("livre"));
    std::vector<std::unique_ptr<Connection>> sessions;
    for (int i = 0; i < 3; ++i) sessions.push_back(source.openWithRoutines(GetParam(), 5000));
    std::atomic<int> ready{0};
    // One slot for each thread, sized before the threads start. Each thread writes only its own
    // slot and the main thread reads them after join(), so no lock is needed.
    std::vector<QString> erros(sessions.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < sessions.size(); ++i)
        threads.emplace_back([&, i] {
            // A simple starting line: each thread reports itself and spins until all three are
            // here, so that the first calls really meet. The comparison needs one thread for each
            // session, or the loop would not end.
            ++ready;
            while (ready.load() < int(sessions.size())) std::this_thread::yield();
            // Twenty rounds give many chances for a clash, 60 calls in all. A thread stops at its
            // first error so that a later success cannot overwrite the text.
            for (int vez = 0; vez < 20 && erros[i].isEmpty(); ++vez)
                erros[i] = errorOf([&] {
                    run(*sessions[i], QStringLiteral("BEGIN ZELTA.ODBC_PROVA_RENOMEIA(1, :NOME); END;"),
                        {{"NOME", QStringLiteral("sessão %1").arg(i)}});
                });
        });
    for (std::thread& t : threads) t.join();
    for (const QString& erro : erros) EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
}

// A block inside the caller's transaction commits nothing, COMMIT or not: the owner does.
TEST_P(BothBackends, ABlockInsideTheCallersTransactionLeavesTheCommitToIt) {
    add(1, QStringLiteral("antes"));
    auto clerk = source.openWithRoutines(GetParam(), 800);
    auto other = source.open(GetParam());
    // From here the caller owns the transaction. The block below has a COMMIT of its own, which
    // must not end it.
    clerk->startTransaction();
    run(*clerk, QStringLiteral("BEGIN ZELTA.ODBC_PROVA_RENOMEIA(1, 'no bloco'); COMMIT; END;"));
    EXPECT_TRUE(clerk->inTransaction());
    // Asked through the other session, as the clerk itself would already see its own change.
    EXPECT_EQ(value(*other, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toString(),
              QStringLiteral("antes"));
    // The rollback must undo what the block wrote. If the COMMIT inside the block had taken
    // effect, the new name would survive it.
    clerk->rollback();
    EXPECT_EQ(value(*other, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toString(),
              QStringLiteral("antes"));
    // Outside a transaction the block commits as it ends.
    run(*clerk, QStringLiteral("BEGIN ZELTA.ODBC_PROVA_RENOMEIA(1, 'sozinho'); COMMIT; END;"));
    EXPECT_EQ(value(*other, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toString(),
              QStringLiteral("sozinho"));
}

// A session's ON COMMIT DELETE ROWS table keeps its rows to the commit and is
// empty after it, also when each statement commits on its own.
TEST_P(BothBackends, OnCommitDeleteRowsTablesEmptyAtTheCommit) {
    {
        // Declared through the embedded engine for both backends, in a session that closes at the
        // end of the block.
        auto ddl = source.open(Backend::Embedded);
        ddl->execute(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ZELTA.ODBC_SELECAO (ID NUMBER(10)) "
                                    "ON COMMIT DELETE ROWS"));
    }
    // The new session is opened first and the assignment then closes the old one, so for a moment
    // both are open.
    conn = source.open(GetParam()); // a session opened after the table was declared
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_SELECAO");
    conn->startTransaction();
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_SELECAO (ID) VALUES (1)"));
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_SELECAO (ID) VALUES (2)"));
    // Still inside the transaction, so both rows are there. The commit that follows is what
    // empties the table.
    EXPECT_EQ(value(*conn, conta).toInt(), 2);
    conn->commit();
    EXPECT_EQ(value(*conn, conta).toInt(), 0);
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_SELECAO (ID) VALUES (3)"));
    // With no transaction open the insert commits by itself, and that commit already empties the
    // table, so the row is gone by the next statement.
    EXPECT_EQ(value(*conn, conta).toInt(), 0) << "committed as it ran";
}

TEST_P(BothBackends, ALongStatementEndsAsCancelled) {
    auto* odbc = dynamic_cast<OdbcConnection*>(conn.get());
    auto* embedded = dynamic_cast<oracompat::EmbeddedConnection*>(conn.get());
    // cancel() has to come from another thread, since this one is blocked inside the query. The
    // 300 ms count from here, so they also cover the forty inserts below, and the query must still
    // be running when they end.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        conn->cancel();
    });
    int code = 0;
    // A query of some seconds written through the rewriter: a cross join of a few thousand rows.
    for (int i = 1; i <= 40; ++i) add(i, QStringLiteral("x"));
    // Five copies of a table of 40 rows give 40^5 = 102,400,000 combinations, and 'xxxxx' never
    // equals 'y', so the engine has to go through them. Fewer rows or fewer copies could let the
    // query finish before the cancel arrives.
    const QString text = errorOf(
        [&] {
            value(*conn,
                  QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA A, ZELTA.ODBC_PROVA B, ZELTA.ODBC_PROVA C, "
                                 "ZELTA.ODBC_PROVA D, "
                                 "ZELTA.ODBC_PROVA E WHERE A.NOME || B.NOME || C.NOME || D.NOME || E.NOME = 'y'"));
        },
        &code);
    // Joined before the checks, and before the fixture closes the connection that the thread uses.
    stopper.join();
    EXPECT_EQ(code, 1013) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("ORA-01013"))) << text.toStdString();
    (void)odbc;
    (void)embedded;
}

// ---- the ODBC path alone --------------------------------------------------------

TEST(OdbcConnection, ServerErrorTextsPassThroughUnchanged) {
    OdbcTestSource source;
    auto conn = source.openOdbc();
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (99, 'faturada')"));
    int code = 0;
    const QString text =
        errorOf([&] { run(*conn, QStringLiteral("DELETE FROM ZELTA.ODBC_PROVA WHERE ID = 99")); }, &code);
    // Only the beginning is compared, so text after the server's message is allowed. The code is
    // expected to be the number in that message, 20001 from ORA-20001.
    EXPECT_TRUE(text.startsWith(QStringLiteral("ORA-20001: Nota já faturada, não pode ser excluída.")))
        << text.toStdString();
    EXPECT_EQ(code, 20001);
    // A block goes to the server as written: this one does not speak PL/SQL and says so in its own words.
    const QString block = errorOf([&] { run(*conn, QStringLiteral("BEGIN NULL; END;")); });
    EXPECT_FALSE(block.isEmpty());
    // The error must not be dressed with an Oracle code that the server did not give.
    EXPECT_FALSE(block.contains(QStringLiteral("ORA-"))) << block.toStdString();
}

TEST(OdbcConnection, ADroppedLinkMidTransactionLeavesNothingHalfWritten) {
    OdbcTestSource source;
    auto conn = source.openOdbc();
    auto other = source.openOdbc();
    conn->startTransaction();
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (1, 'cabeçalho')"));
    // The insert before this is still uncommitted, so what becomes of it is up to the server. The
    // last check asks the other session, which must count no row.
    conn->breakLink();
    int code = 0;
    const QString text = errorOf(
        [&] { run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (2, 'item')")); }, &code);
    EXPECT_EQ(code, 3114);
    EXPECT_EQ(text, QStringLiteral("ORA-03114: not connected to ORACLE"));
    EXPECT_FALSE(conn->connected());
    EXPECT_FALSE(conn->inTransaction());
    // A commit on a lost link must throw. Returning quietly would tell the caller that the first
    // insert was stored.
    EXPECT_THROW(conn->commit(), DatabaseError);
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 0);
}

// The descriptors of this process open on `file`.
int descritoresAbertos(const QString& file) {
    int n = 0;
    // The links under /proc/self/fd show resolved paths, so the file's own path is resolved as
    // well. With a symbolic link in the temporary directory's path the two would otherwise not
    // match.
    const QString alvo = QFileInfo(file).canonicalFilePath();
    // Linux only. The count covers the whole process, so any other connection open on the same
    // file is included, and a test that expects 0 must have closed its own first.
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System))
        if (fd.symLinkTarget() == alvo) ++n;
    return n;
}

// A connection whose last opening step fails after the driver connected is
// never handed out, so no destructor would end it: the constructor itself
// disconnects and frees its handles, and the database file is let go.
TEST(OdbcConnection, AnOpeningThatFailsAfterConnectingLetsTheLinkGo) {
    OdbcTestSource source;
    {
        // The control for the checks below: it shows that the count really rises while a
        // connection is open, so a 0 later means a closed file and not a search that finds
        // nothing.
        auto aberta = source.openOdbc();
        ASSERT_GT(descritoresAbertos(source.file()), 0) << "the driver keeps the file open while connected";
    }
    ASSERT_EQ(descritoresAbertos(source.file()), 0) << "and lets it go with the connection";
    // Arms a failure for one opening only: the next one throws and the one after it, at the end of
    // the test, succeeds.
    OdbcConnection::failNextOpeningAfterConnect();
    EXPECT_THROW(source.openOdbc(), DatabaseError);
    EXPECT_EQ(descritoresAbertos(source.file()), 0);
    auto outra = source.openOdbc();
    // A write shows that the failed opening left no lock on the database.
    run(*outra, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (1, 'depois')"));
}

// A rollback the driver refuses on a link still up never leaves the session writing into a transaction
// nobody will commit: the link is dropped, what it held is not kept, and the next write says the session
// is gone instead of being silently lost. A session whose rollback worked writes on in autocommit.
TEST(OdbcConnection, ARefusedRollbackDropsTheLinkAndNoLaterWriteIsSilentlyLost) {
    OdbcTestSource source;
    auto conn = source.openOdbc();
    auto other = source.openOdbc();
    conn->startTransaction();
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (1, 'desfeito')"));
    // First the normal course, a rollback that works, after which the session must commit each
    // statement again. Without this check the refusal below could not be told from a session that
    // loses writes in either case.
    conn->rollback();
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (2, 'depois')"));
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID = 2")).toInt(), 1)
        << "after a rollback that worked, a write is committed";

    conn->startTransaction();
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (3, 'recusado')"));
    // Makes the coming rollback() fail while the link itself is up, which is a different case from
    // breakLink().
    conn->failNextTransactionEnd();
    EXPECT_THROW(conn->rollback(), DatabaseError);
    EXPECT_FALSE(conn->connected());
    EXPECT_FALSE(conn->inTransaction());
    int code = 0;
    errorOf([&] { run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (4, 'perdido')")); }, &code);
    EXPECT_EQ(code, 3114);
    // Row 3 belonged to the transaction that could not be rolled back and row 4 was written after
    // it. Neither may be seen by another session.
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID IN (3, 4)")).toInt(), 0);
    // A new session can write at once, so the dropped link did not leave the file locked.
    auto again = source.openOdbc();
    run(*again, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (5, 'nova sessão')"));
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID = 5")).toInt(), 1);
}

TEST(OdbcConnection, ABadDataSourceSaysWhyAndKeepsThePasswordOut) {
    OdbcTestSource source;
    OdbcOptions o;
    o.dataSource = QStringLiteral("nao_existe");
    o.userName = QStringLiteral("OPERADOR");
    o.password = QStringLiteral("s3gr3d0-unico");
    o.loginTimeoutSeconds = 0;
    // Building the object is what connects, so the failure comes out of the constructor. The check
    // for non-empty text is needed as well: an empty message would pass the check on the password
    // without proving anything.
    const QString text = errorOf([&] { OdbcConnection c(o); });
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(o.password));
}

// A block is a block whatever comments come first, and a procedure call is read back as one.
TEST(OdbcText, BlocksAreToldPastLeadingComments) {
    const struct {
        const char* sql;
        bool block;
    } cases[] = {
        {"BEGIN :a := 1; END;", true},
        {"  declare v number; begin :a := v; end;", true},
        {"/* PRG#12 */ BEGIN :a := 1; END;", true},
        {"-- o pacote\n  -- de novo\nBEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:e); END;", true},
        {"CALL ZELTA.PKG_NOTA_SAIDA.FATURAMENTO(:p, :r)", true},
        {"SELECT 'BEGIN' FROM DUAL", false},
        {"/* BEGIN */ UPDATE T SET A = 1", false},
        {"BEGINNING", false},
        {"/* sem fim", false},
    };
    // Only the first word after blanks and comments decides, and it must be a whole word:
    // BEGINNING is no block, nor is a statement with BEGIN inside a literal or a comment. A
    // comment that is never closed leaves no word at all.
    for (const auto& c : cases) EXPECT_EQ(isBlock(QString::fromUtf8(c.sql)), c.block) << c.sql;
    EXPECT_TRUE(firstWordIs(QStringLiteral("/* lista */ SELECT 1 FROM DUAL"), {QLatin1StringView("SELECT")}));
}

TEST(OdbcText, PlaceholdersOutsideLiteralsAndComments) {
    // The names come out in upper case, one for each mark and in the order of the marks, so :X
    // used twice gives "X,X". Positional marks need that, since each ? takes a value of its own.
    // :NEW.ID is left alone because of the dot, while :NEWVALUE merely begins the same way and is
    // a bind.
    const struct {
        const char* sql;
        const char* written;
        const char* names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :a AND B = :B_2", "SELECT * FROM T WHERE A = ? AND B = ?", "A,B_2"},
        {"SELECT ':x', \":y\" FROM T WHERE C = :1 -- :z\n", "SELECT ':x', \":y\" FROM T WHERE C = ? -- :z\n", "1"},
        {"BEGIN v := :val; /* :no */ :out := v; END;", "BEGIN v := ?; /* :no */ ? := v; END;", "VAL,OUT"},
        {"SELECT 'it''s :q' FROM T WHERE X = :X AND Y = :X", "SELECT 'it''s :q' FROM T WHERE X = ? AND Y = ?", "X,X"},
        {"SELECT TO_CHAR(D, 'HH24:MI') FROM T", "SELECT TO_CHAR(D, 'HH24:MI') FROM T", ""},
        // Oracle's q-quoting holds colons and quotes as text; the bind after it is one.
        {"SELECT q'[it's :a]', Q'{:b}', nq'<:c>', q'!x':y!' FROM T WHERE Z = :z",
         "SELECT q'[it's :a]', Q'{:b}', nq'<:c>', q'!x':y!' FROM T WHERE Z = ?", "Z"},
        {"SELECT seq FROM T WHERE q = :q", "SELECT seq FROM T WHERE q = ?", "Q"},
        // A trigger's row values are no binds.
        {"CREATE TRIGGER T_BI BEFORE INSERT ON T FOR EACH ROW BEGIN :NEW.ID := :old.ID + 1; END;",
         "CREATE TRIGGER T_BI BEFORE INSERT ON T FOR EACH ROW BEGIN :NEW.ID := :old.ID + 1; END;", ""},
        {"BEGIN :NEWVALUE := 1; END;", "BEGIN ? := 1; END;", "NEWVALUE"},
    };
    for (const auto& c : cases) {
        // A fresh list for each statement, so that names of an earlier case cannot mix with those
        // of this one.
        QStringList names;
        EXPECT_EQ(odbcPlaceholders(QString::fromUtf8(c.sql), names), QString::fromUtf8(c.written)) << c.sql;
        EXPECT_EQ(names.join(u','), QString::fromUtf8(c.names)) << c.sql;
    }
}

// The steps a host's session starts with, told apart from statements that
// merely begin or mention the same words.
TEST(OdbcText, TheSessionStepsAreToldApart) {
    // Upper or lower case and leading blanks make no difference, but the name must match to its
    // end: SET_NLS_PARAMETERS_LOCAIS begins like a real step and is refused, as is SETTINGS beside
    // SET ROLE.
    const std::pair<const char*, bool> cases[] = {
        {"SET ROLE ZELTA_USER IDENTIFIED BY \"x\"", true},
        {"  \n set role zelta_user identified by x", true},
        {"BEGIN ZELTA.SET_NLS_PARAMETERS; END;", true},
        {"begin zelta.pkg_zelta.set_empresa(:empresa); end;", true},
        {"BEGIN ZELTA.SET_NLS_PARAMETERS_LOCAIS; END;", false},
        {"BEGIN ZELTA.PKG_ZELTA.SET_USUARIO(:u); END;", false},
        {"SELECT 'SET ROLE' FROM DUAL", false},
        {"SETTINGS", false},
        {"", false},
    };
    for (const auto& [sql, step] : cases)
        EXPECT_EQ(oracompat::OdbcSqliteRewriter::isSessionStep(QString::fromLatin1(sql)), step) << sql;
}

TEST(OdbcText, DriverPrefixesComeOffTheServerText) {
    // Only the bracketed parts at the very start are taken off. The brackets inside the second
    // message belong to the server's text and stay, as do its second line and a message without a
    // prefix.
    const struct {
        const char* diagnostic;
        const char* server;
    } cases[] = {
        {"[unixODBC][Oracle][ODBC][Ora]ORA-00001: unique constraint (ZELTA_VEN.PK_NOTA) violated",
         "ORA-00001: unique constraint (ZELTA_VEN.PK_NOTA) violated"},
        {"[Oracle][ODBC][Ora]ORA-20001: Pedido bloqueado [crédito]\nORA-06512: at line 3",
         "ORA-20001: Pedido bloqueado [crédito]\nORA-06512: at line 3"},
        {"ORA-01013: user requested cancel of current operation",
         "ORA-01013: user requested cancel of current operation"},
    };
    for (const auto& c : cases) EXPECT_EQ(odbcServerText(QString::fromUtf8(c.diagnostic)), QString::fromUtf8(c.server));
}

TEST(OdbcText, EveryValueOfTheConnectionStringIsBraced) {
    OdbcOptions o;
    o.dataSource = QStringLiteral("ZELTA");
    o.userName = QStringLiteral("ana");
    o.password = QStringLiteral("a;b}c");
    // Here the source and the user go as they are and only the value with special characters is
    // braced. A closing brace inside it is doubled, so }c is written as }}c; a single one would
    // end the value early.
    EXPECT_EQ(odbcConnectionString(o), QStringLiteral("DSN=ZELTA;UID=ana;PWD={a;b}}c};"));
    o.password = QStringLiteral("x;DSN=outro");
    // Inside the braces the semicolon is plain text, so a password cannot add a second DSN and
    // lead the connection elsewhere.
    EXPECT_EQ(odbcConnectionString(o), QStringLiteral("DSN=ZELTA;UID=ana;PWD={x;DSN=outro};"));
}

// ---- the driver alone: the binds and fetches a server takes ------------------------

namespace {

// A table as SQLite takes it: VALOR without a type keeps the digits it is given, as a NUMBER column of a server would.
class OdbcAsWritten : public ::testing::Test {
protected:
    OdbcTestSource source;
    std::unique_ptr<OdbcConnection> conn = source.openAsWritten();
    void SetUp() override {
        // The declared types are part of the test. SQLite turns digits stored in a NUMERIC column
        // into a number and leaves a column without a type as it was sent, and the driver reports
        // a column's type from its declaration, as with MOMENTO, which must read as a DateTime.
        run(*conn, QStringLiteral("CREATE TABLE BINDS (ID INTEGER PRIMARY KEY, VALOR, NUMERO NUMERIC, MOMENTO "
                                  "TIMESTAMP, NOME VARCHAR(40), DADOS BLOB, QTD INTEGER)"));
    }
    // Takes the list by value because execute() wants one it can write to. A temporary list can so
    // be passed straight in, and anything written back is dropped.
    Result query(const QString& sql, Params p = {}) { return conn->execute(sql, p); }
};

} // namespace

TEST_F(OdbcAsWritten, ExactDecimalsTravelAsTheirDigits) {
    // 18 digits, negative, six places: no double holds them.
    const char* exact[] = {"-123456789012.345678", "999999999999.999999", "0.000001", "-0.000007"};
    int id = 0;
    for (const char* text : exact) {
        Params p{Param{QStringLiteral("ID"), ++id}, Param{QStringLiteral("VALOR"), dec(text).toVariant()}};
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, VALOR) VALUES (:ID, :VALOR)"), p);
        // typeof() tells how the value arrived: a column without a type stores what it is sent, so
        // 'text' means that the digits travelled as characters, and 'real' would mean a double.
        const Result r = query(QStringLiteral("SELECT VALOR, typeof(VALOR) FROM BINDS WHERE ID = :ID"),
                               {Param{QStringLiteral("ID"), id}});
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows[0][0].toString(), QString::fromLatin1(text));
        EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("text")) << "sent as a double";
    }
    // A column the driver reports as a number comes back as one, its digits read as text.
    const char* numbers[] = {"1234567.123457", "-98765.432101", "0.000001"};
    // IDs go on from the first loop, 5 to 7, since both loops write to the same table.
    for (const char* text : numbers) {
        Params p{Param{QStringLiteral("ID"), ++id}, Param{QStringLiteral("NUMERO"), dec(text).toVariant()}};
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, NUMERO) VALUES (:ID, :NUMERO)"), p);
        const Result r =
            query(QStringLiteral("SELECT NUMERO FROM BINDS WHERE ID = :ID"), {Param{QStringLiteral("ID"), id}});
        ASSERT_EQ(r.columns.size(), 1);
        // The value reads back exactly although the column is reported as Float, so the type of
        // the column says nothing about digits lost.
        EXPECT_EQ(r.columns[0].type, FieldType::Float);
        EXPECT_EQ(core::Decimal::fromVariant(r.rows[0][0]), dec(text)) << text;
    }
}

// The digits SQLite writes for what a number column holds read back as the
// engine hands them: whole numbers as 64 bits, fractions as the nearest double,
// exponents as the double they write.
TEST_F(OdbcAsWritten, NumberColumnsReadAsTheirDigitsNeed) {
    // The cases sit at the borders of the choice between types. 1.0 goes in as a double and reads
    // back as the integer 1, since a NUMERIC column stores it so. 1e20 is whole but past 64 bits
    // and stays a double. -9223372036854775807 has 19 digits and still fits.
    struct Caso {
        QVariant gravado;
        const char* valor; // the exact value read back
        int tipo;          // the type it reads back as
    } casos[] = {
        {0.05, "0.05", QMetaType::Double},
        {-0.5, "-0.5", QMetaType::Double},
        {1234.5678, "1234.5678", QMetaType::Double},
        {1.0, "1", QMetaType::LongLong},
        {qlonglong(123456789012345), "123456789012345", QMetaType::LongLong},
        {qlonglong(999999999999999999), "999999999999999999", QMetaType::LongLong},
        {qlonglong(-9223372036854775807), "-9223372036854775807", QMetaType::LongLong},
        {1e20, "100000000000000000000", QMetaType::Double},
        {1.5e-7, "0.00000015", QMetaType::Double},
    };
    int id = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        Params p{Param{QStringLiteral("ID"), ++id}, Param{QStringLiteral("NUMERO"), c.gravado}};
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, NUMERO) VALUES (:ID, :NUMERO)"), p);
        const Result r =
            query(QStringLiteral("SELECT NUMERO FROM BINDS WHERE ID = :ID"), {Param{QStringLiteral("ID"), id}});
        ASSERT_EQ(r.rows.size(), 1);
        // The value and its type are checked apart: a whole number read as a double could compare
        // equal and still fail on the type.
        EXPECT_EQ(core::Decimal::fromVariant(r.rows[0][0]), dec(c.valor));
        EXPECT_EQ(r.rows[0][0].userType(), c.tipo) << r.rows[0][0].typeName();
    }
}

TEST_F(OdbcAsWritten, TimestampsKeepTheirMilliseconds) {
    const QDateTime cases[] = {
        QDateTime(QDate(2026, 3, 15), QTime(14, 7, 9, 250)), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0, 1)), QDateTime(QDate(2026, 3, 15), QTime(14, 7, 9))};
    int id = 0;
    // The cases include one millisecond on a leap day, which is easily lost as a leading zero of
    // the fraction, the last millisecond of a year, and a time with no fraction at all.
    for (const QDateTime& when : cases) {
        Params p{Param{QStringLiteral("ID"), ++id}, Param{QStringLiteral("MOMENTO"), when}};
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, MOMENTO) VALUES (:ID, :MOMENTO)"), p);
        const Result r =
            query(QStringLiteral("SELECT MOMENTO FROM BINDS WHERE ID = :ID"), {Param{QStringLiteral("ID"), id}});
        EXPECT_EQ(r.columns[0].type, FieldType::DateTime);
        EXPECT_EQ(r.rows[0][0].toDateTime(), when) << when.toString(Qt::ISODateWithMs).toStdString();
    }
    // The server holds what a clerk would read.
    EXPECT_EQ(query(QStringLiteral("SELECT MOMENTO || '' FROM BINDS WHERE ID = 1")).rows[0][0].toString(),
              QStringLiteral("2026-03-15 14:07:09.250"));
}

TEST_F(OdbcAsWritten, NullOfEveryTypeIsNull) {
    const struct {
        FieldType type;
        const char* column;
    } cases[] = {{FieldType::Integer, "QTD"},      {FieldType::Float, "NUMERO"}, {FieldType::Money, "VALOR"},
                 {FieldType::DateTime, "MOMENTO"}, {FieldType::String, "NOME"},  {FieldType::Memo, "NOME"},
                 {FieldType::Blob, "DADOS"},       {FieldType::Unknown, "NOME"}};
    int id = 0;
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        // The value is null, so the only hint at its type is the declared FieldType, and the bind
        // has to be chosen from that.
        Params p{Param{QStringLiteral("ID"), ++id}, Param{QStringLiteral("V"), QVariant(), c.type}};
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, %1) VALUES (:ID, :V)").arg(column), p);
        // typeof() is asked beside the value because an empty text could also look like nothing
        // once read. %1 stands twice and arg() fills both places.
        const Result r = query(QStringLiteral("SELECT %1, typeof(%1) FROM BINDS WHERE ID = :ID").arg(column),
                               {Param{QStringLiteral("ID"), id}});
        EXPECT_TRUE(r.rows[0][0].isNull()) << c.column << int(c.type);
        EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("null")) << c.column << int(c.type);
    }
}

TEST_F(OdbcAsWritten, OutParametersComeBackAsTheyWereBound) {
    // This driver writes nothing back into an OUT value: what comes back is what
    // went, read from the buffers a server would write into.
    run(*conn, QStringLiteral("INSERT INTO BINDS (ID) VALUES (1)"));
    const QDateTime when(QDate(2026, 3, 15), QTime(14, 7, 9, 250));
    Params p{Param{QStringLiteral("VALOR"), dec("-123456789012.345678").toVariant(), FieldType::Float,
                   ParamDirection::InOut},
             Param{QStringLiteral("MOMENTO"), when, FieldType::DateTime, ParamDirection::InOut},
             Param{QStringLiteral("NOME"), QStringLiteral("ação"), FieldType::String, ParamDirection::InOut},
             Param{QStringLiteral("QTD"), QVariant(), FieldType::Integer, ParamDirection::InOut},
             Param{QStringLiteral("ID"), 1}};
    // Called directly, as the point is what execute() leaves in `p`. The first four parameters are
    // InOut and the last, ID, is plain input.
    const Result r = conn->execute(QStringLiteral("UPDATE BINDS SET VALOR = :VALOR, MOMENTO = :MOMENTO, NOME = :NOME, "
                                                  "QTD = :QTD WHERE ID = :ID"),
                                   p);
    EXPECT_EQ(r.rowsAffected, 1);
    EXPECT_EQ(core::Decimal::fromVariant(p[0].value), dec("-123456789012.345678"));
    EXPECT_EQ(p[1].value.toDateTime(), when);
    EXPECT_EQ(p[2].value.toString(), QStringLiteral("ação"));
    EXPECT_TRUE(p[3].value.isNull());
    // The values in `p` prove only that they survived the call. The table is read as well, to show
    // that the same values reached the server.
    const Result back = query(QStringLiteral("SELECT VALOR, NOME, QTD FROM BINDS WHERE ID = 1"));
    EXPECT_EQ(back.rows[0][0].toString(), QStringLiteral("-123456789012.345678"));
    EXPECT_EQ(back.rows[0][1].toString(), QStringLiteral("ação"));
    EXPECT_TRUE(back.rows[0][2].isNull());
}

TEST_F(OdbcAsWritten, AStatementIsPreparedOnceAndRunsAgainWithNewValues) {
    // Counts from here, so that the CREATE TABLE of SetUp is left out.
    const qint64 before = conn->preparedStatements();
    for (int id = 1; id <= 20; ++id) {
        Params p{Param{QStringLiteral("ID"), id}, Param{QStringLiteral("NOME"), QStringLiteral("nome %1").arg(id)},
                 Param{QStringLiteral("MOMENTO"),
                       id % 2 ? QVariant(QDateTime(QDate(2026, 1, id), QTime(8, 0))) : QVariant()}};
        // MOMENTO is a date for odd IDs and NULL for even ones, so the same prepared statement
        // switches between value and NULL at each run. That is why ten NULLs are counted at the
        // end.
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, NOME, MOMENTO) VALUES (:ID, :NOME, :MOMENTO)"), p);
        const Result r =
            query(QStringLiteral("SELECT NOME FROM BINDS WHERE ID = :ID"), {Param{QStringLiteral("ID"), id}});
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("nome %1").arg(id));
    }
    // Forty runs of two different texts, the INSERT and the SELECT, so two statements are
    // prepared. One more would mean that changed values led to a new one.
    EXPECT_EQ(conn->preparedStatements() - before, 2);
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM BINDS WHERE MOMENTO IS NULL")).rows[0][0].toInt(), 10);
    // A statement that failed leaves nothing behind that would make the next one fail.
    EXPECT_FALSE(errorOf([&] { run(*conn, QStringLiteral("INSERT INTO BINDS (ID) VALUES (1)")); }).isEmpty());
    // ID 1 was refused just before as a duplicate. This insert must work on the same connection,
    // so the failed one may hold neither a lock nor a transaction.
    EXPECT_EQ(run(*conn, QStringLiteral("INSERT INTO BINDS (ID) VALUES (21)")), 1);
}

// A statement run again with values of the same type and length keeps its
// binds and takes the new values into them; bytes shared with the caller's
// array, changed by the caller after a run, reach the server as they now are.
TEST_F(OdbcAsWritten, ValuesOfTheSameShapeRunAfterRunEachReachTheServer) {
    QByteArray dados("\x01\x02\x03\x04", 4);
    const char* valores[] = {"-1234.567891", "9876.543210", "0000.000001"};
    for (int id = 1; id <= 6; ++id) {
        // The previous round's `p` is gone, so if nothing else shares the bytes this write happens
        // in place, at the same address. A connection that knew the array again by its pointer and
        // did not copy its contents would send the old first byte.
        dados[0] = char(id);
        Params p{Param{QStringLiteral("ID"), id}, Param{QStringLiteral("NOME"), QStringLiteral("nome-%1").arg(id)},
                 Param{QStringLiteral("VALOR"), dec(valores[id % 3]).toVariant()},
                 Param{QStringLiteral("DADOS"), dados}, Param{QStringLiteral("QTD"), id * 7}};
        conn->execute(
            QStringLiteral("INSERT INTO BINDS (ID, NOME, VALOR, DADOS, QTD) VALUES (:ID, :NOME, :VALOR, :DADOS, :QTD)"),
            p);
    }
    const Result r = query(QStringLiteral("SELECT ID, NOME, VALOR, DADOS, QTD FROM BINDS ORDER BY ID"));
    ASSERT_EQ(r.rows.size(), 6);
    for (int id = 1; id <= 6; ++id) {
        SCOPED_TRACE(id);
        const QVariantList& row = r.rows[id - 1];
        EXPECT_EQ(row[1].toString(), QStringLiteral("nome-%1").arg(id));
        // Compared as decimals, not as text, because 9876.543210 and 9876.54321 are the same
        // number. The index is id % 3, so ID 1 takes the second entry and ID 3 the first.
        EXPECT_EQ(core::Decimal::parse(row[2].toString()), dec(valores[id % 3]));
        EXPECT_EQ(row[3].toByteArray(), QByteArray(1, char(id)) + QByteArray("\x02\x03\x04", 3));
        EXPECT_EQ(row[4].toInt(), id * 7);
    }
}

TEST_F(OdbcAsWritten, RowsReadInBlocksAreTheRowsReadOneByOne) {
    const QString longText = QString(5000, u'x') + QStringLiteral("ção");
    const char* decimals[] = {"-123456789012.345678", "999999999999.999999", "0.000001", "-0.000007", "17.25"};
    // Different divisors put the special rows at different places inside the blocks. NULL wins
    // over the others: ID 99 divides by both 9 and 11 and is NULL. Otherwise multiples of 11 have
    // a 30-digit number and multiples of 13 a text longer than the column's 40 characters.
    auto ins = [&](int id) {
        const bool empty = id % 9 == 0; // a row of NULLs of every type
        const QVariant valor = empty          ? QVariant()
                               : id % 11 == 0 ? dec("123456789012345678901234567890").toVariant() // past 64 bits
                                              : dec(decimals[id % 5]).toVariant();
        Params p{
            Param{QStringLiteral("ID"), id},
            Param{QStringLiteral("VALOR"), valor},
            Param{QStringLiteral("NUMERO"), empty ? QVariant() : QVariant(qlonglong(id) * 1000003)},
            Param{QStringLiteral("MOMENTO"),
                  empty ? QVariant() : QVariant(QDateTime(QDate(2026, 3, 1 + id % 28), QTime(14, 7, 9, id % 1000)))},
            Param{QStringLiteral("NOME"), empty          ? QVariant()
                                          : id % 13 == 0 ? QVariant(longText)
                                                         : QVariant(QStringLiteral("nome %1").arg(id))},
            Param{QStringLiteral("QTD"), empty ? QVariant() : QVariant(-id)}};
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, VALOR, NUMERO, MOMENTO, NOME, QTD) "
                                     "VALUES (:ID, :VALOR, :NUMERO, :MOMENTO, :NOME, :QTD)"),
                      p);
    };
    conn->startTransaction();
    for (int id = 1; id <= 600; ++id) ins(id);
    conn->commit();

    // Blocks of one row serve as the reference: the same statement on the same data, with no block
    // logic that could hide a mistake. The two other connections are compared with it.
    OdbcOptions one;
    one.fetchBlockRows = 1;
    OdbcOptions seven;
    seven.fetchBlockRows = 7;
    // Opened after the commit, so that both see the 600 rows.
    auto byRow = source.openAsWritten(one);
    auto inSevens = source.openAsWritten(seven);
    // A value longer than its column is read apart: the list itself comes in blocks.
    const QString select = QStringLiteral(
        "SELECT ID, VALOR, NUMERO, MOMENTO, NOME, QTD FROM BINDS WHERE ID <= :N "
        "AND (NOME IS NULL OR LENGTH(NOME) <= 40) ORDER BY ID");
    // Whole blocks and a last partial one, of 7 and of the default size; a result smaller than one block.
    for (int n : {600, 23, 21, 3, 0}) {
        Params p{Param{QStringLiteral("N"), n}};
        const Result expected = byRow->execute(select, p);
        const qsizetype count = expected.rows.size();
        // Keeps the comparison from passing on nothing: if the reference itself came back empty,
        // the two loops below would check no value.
        ASSERT_EQ(count > 0, n > 0);
        for (OdbcConnection* c : {conn.get(), inSevens.get()}) {
            Params q{Param{QStringLiteral("N"), n}};
            const qint64 before = c->fetches();
            const Result got = c->execute(select, q);
            if (c == inSevens.get()) {
                // Rounds up to whole blocks and adds the fetch that finds the end. For n = 23 ID
                // 13 is left out, which gives 22 rows: (22 + 6) / 7 = 4 blocks, and 5 fetches. For
                // n = 0 only the last one remains.
                EXPECT_EQ(c->fetches() - before, (count + 6) / 7 + 1) << n; // the blocks and the end
            }
            ASSERT_EQ(got.rows.size(), count);
            ASSERT_EQ(got.columns.size(), expected.columns.size());
            for (qsizetype k = 0; k < got.columns.size(); ++k)
                EXPECT_EQ(got.columns[k].type, expected.columns[k].type) << k;
            for (qsizetype r = 0; r < count; ++r)
                for (qsizetype k = 0; k < got.columns.size(); ++k) {
                    const QVariant& a = got.rows[r][k];
                    const QVariant& b = expected.rows[r][k];
                    // Three checks because each one misses something: toString() alone gives the
                    // same for NULL and empty text, and for the number 1 and the text "1".
                    EXPECT_EQ(a.isNull(), b.isNull()) << r << "," << k;
                    EXPECT_EQ(a.userType(), b.userType()) << r << "," << k;
                    EXPECT_EQ(a.toString(), b.toString()) << r << "," << k;
                }
        }
    }
    // By the same count the four short lists take 2 + 2 + 2 + 1 = 7 fetches, which leaves 5 for
    // the long one. This must stay before the reads of `all` below, which add to the same counter.
    EXPECT_LE(conn->fetches(), 12); // five lists, up to 554 rows, in blocks of the default size
    // A value longer than its column said comes whole, in a block or not.
    const QString all = QStringLiteral("SELECT ID, VALOR, NUMERO, MOMENTO, NOME, QTD FROM BINDS ORDER BY ID");
    for (OdbcConnection* c : {conn.get(), inSevens.get(), byRow.get()}) {
        Params noValues;
        const Result rows = c->execute(all, noValues);
        ASSERT_EQ(rows.rows.size(), 600);
        EXPECT_EQ(rows.rows[12][4].toString(), longText); // id 13
        EXPECT_EQ(rows.rows[13][4].toString(), QStringLiteral("nome 14"));
    }
    // A statement read row by row between two runs of a block's statement leaves the block as it was.
    for (int vez = 0; vez < 2; ++vez) {
        Params p{Param{QStringLiteral("N"), 23}};
        // Taken in each round, as the read of `all` at the end of the loop also adds to the
        // counter.
        const qint64 before = inSevens->fetches();
        const Result again = inSevens->execute(select, p);
        EXPECT_EQ(inSevens->fetches() - before, 5) << vez; // four blocks of 7 (the last of one) and the end
        ASSERT_EQ(again.rows.size(), 22) << vez;           // id 13 is past its column
        EXPECT_EQ(again.rows[21][0].toInt(), 23) << vez;
        Params noValues;
        EXPECT_EQ(inSevens->execute(all, noValues).rows.size(), 600) << vez;
    }
    // What the server holds, as the clerk typed it, however it was read.
    Params none;
    // Rows are sorted by ID from 1, so an index is the ID less one. The expected values follow
    // from ins(): ID 250 has the day 1 + 250 % 28 = 27 and 250 milliseconds, and ID 10 takes entry
    // 10 % 5 = 0 of the decimals.
    const Result rows = conn->execute(all, none);
    EXPECT_EQ(rows.rows[0][1].toString(), QStringLiteral("999999999999.999999"));                   // id 1
    EXPECT_EQ(rows.rows[9][1].toString(), QStringLiteral("-123456789012.345678"));                  // id 10
    EXPECT_EQ(rows.rows[10][1].toString(), QStringLiteral("123456789012345678901234567890"));       // id 11
    EXPECT_EQ(rows.rows[249][3].toDateTime(), QDateTime(QDate(2026, 3, 27), QTime(14, 7, 9, 250))); // id 250
    EXPECT_EQ(rows.rows[12][4].toString(), longText); // id 13, longer than its column
    EXPECT_EQ(rows.rows[299][5].toLongLong(), -300);
    for (int k = 1; k < 6; ++k) EXPECT_TRUE(rows.rows[8][k].isNull()) << k; // id 9
}

TEST(OdbcConnection, StatementsThroughTheRewriterArePreparedOnce) {
    OdbcTestSource source;
    auto conn = source.openOdbc();
    const qint64 before = conn->preparedStatements();
    for (int id = 1; id <= 10; ++id) {
        run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)"),
            {{"ID", id}, {"NOME", QStringLiteral("n%1").arg(id)}, {"VALOR", dec("10.25").toVariant()}});
        EXPECT_EQ(
            value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = :ID"), {{"ID", id}}).toString(),
            QStringLiteral("n%1").arg(id));
    }
    // Twenty runs, two texts. Rewriting must give the same text each time for the same statement,
    // or the prepared one would not be found again.
    EXPECT_EQ(conn->preparedStatements() - before, 2);
}

TEST(OdbcConnection, ALinkTheServerReportsLostEndsTheSessionAndFreesItsHandles) {
    // How Oracle's driver reports them: the server's text, whatever the SQLSTATE.
    const char* lost[] = {"ORA-03113: end-of-file on communication channel", "ORA-03114: not connected to ORACLE",
                          "ORA-03135: connection lost contact", "ORA-12170: TNS:Connect timeout occurred"};
    for (const char* text : lost) {
        SCOPED_TRACE(text);
        OdbcTestSource source;
        // The counter belongs to the process, not to this connection, so the comparison is with
        // its value before the connection was opened.
        const int notFreed = odbcHandlesNotFreed();
        {
            auto conn = source.openAsWritten();
            run(*conn, QStringLiteral("CREATE TABLE ELO (ID INTEGER)"));
            // SQLite cannot really lose its link, so a trigger raises the text that Oracle would
            // send. It fires for ID 2 only, which leaves the insert of ID 1 free to prepare a
            // statement first.
            run(*conn, QStringLiteral("CREATE TRIGGER ELO_CAI BEFORE INSERT ON ELO WHEN new.ID = 2 BEGIN "
                                      "SELECT RAISE(ABORT, '%1'); END")
                           .arg(QString::fromLatin1(text)));
            // Prepared statements on the connection when the link goes.
            run(*conn, QStringLiteral("INSERT INTO ELO (ID) VALUES (1)"));
            EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM ELO")).toInt(), 1);
            conn->startTransaction();
            int code = 0;
            const QString message =
                errorOf([&] { run(*conn, QStringLiteral("INSERT INTO ELO (ID) VALUES (2)")); }, &code);
            // The four causes are reported as one: the code is 3113 and the message begins with
            // ORA-03113, whichever text came from the server. The original text must still be
            // found inside it.
            EXPECT_EQ(code, 3113);
            EXPECT_TRUE(message.startsWith(QStringLiteral("ORA-03113: end-of-file on communication channel")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromLatin1(text)));
            EXPECT_FALSE(conn->connected());
            EXPECT_FALSE(conn->inTransaction());
            code = 0;
            // The first error says that the link broke and the next ones that there is none, so
            // the code changes from 3113 to 3114.
            EXPECT_EQ(errorOf([&] { value(*conn, QStringLiteral("SELECT COUNT(*) FROM ELO")); }, &code),
                      QStringLiteral("ORA-03114: not connected to ORACLE"));
            EXPECT_EQ(code, 3114);
            EXPECT_THROW(conn->commit(), DatabaseError);
        }
        // Checked after the inner block, when the connection has been destroyed. That is the
        // moment when its handles are freed, with a statement prepared and a transaction open at
        // the time of the loss.
        EXPECT_EQ(odbcHandlesNotFreed(), notFreed) << "a connected handle was freed";
    }
}

TEST(OdbcText, LostLinksByStateOrOracleCode) {
    // Either sign is enough: the SQLSTATE, or an Oracle code in the text when the state is the
    // general HY000. The code must be matched as a whole number, since ORA-031130 contains 03113.
    // An expired time limit alone does not mean that the link is gone.
    const struct {
        const char* state;
        const char* text;
        bool lost;
    } cases[] = {{"08S01", "Communication link failure", true},
                 {"08003", "Connection not open", true},
                 {"HY000", "[Oracle][ODBC][Ora]ORA-03113: end-of-file on communication channel", true},
                 {"HY000", "ORA-03135: connection lost contact", true},
                 {"HY000", "ORA-12170: TNS:Connect timeout occurred", true},
                 {"HY000", "ORA-03114: not connected to ORACLE", true},
                 {"HY000", "ORA-00001: unique constraint (ZELTA.PK) violated", false},
                 {"HY000", "ORA-031130: not a code", false},
                 {"HYT00", "Timeout expired", false}};
    for (const auto& c : cases)
        EXPECT_EQ(odbcLinkLost(QString::fromLatin1(c.state), QString::fromLatin1(c.text)), c.lost) << c.text;
}

TEST(OdbcConnection, AStatementPastItsTimeOutEndsAsCancelledAndTheNextRuns) {
    // The SQLite driver ignores the statement time-out attribute: the connection keeps the time itself.
    OdbcTestSource source;
    OdbcOptions o;
    // Must stay far below the time the large join takes and far above that of the small
    // statements, which run under the same limit.
    o.statementTimeoutMs = 400;
    auto conn = source.openAsWritten(o);
    run(*conn, QStringLiteral("CREATE TABLE T (N TEXT)"));
    for (int i = 0; i < 40; ++i) run(*conn, QStringLiteral("INSERT INTO T VALUES ('x')"));
    int code = 0;
    const QString text = errorOf(
        [&] {
            // 40^5 = 102,400,000 combinations and no match, as in ALongStatementEndsAsCancelled.
            // Here nobody calls cancel(): the limit alone must end it, with the same error.
            value(*conn, QStringLiteral("SELECT COUNT(*) FROM T A, T B, T C, T D, T E WHERE A.N || B.N || C.N || "
                                        "D.N || E.N = 'y'"));
        },
        &code);
    EXPECT_EQ(code, 1013) << text.toStdString();
    EXPECT_EQ(text, QStringLiteral("ORA-01013: user requested cancel of current operation"));
    // A statement that ran out of time is not a lost link: the session stays open and the next
    // query uses it.
    EXPECT_TRUE(conn->connected());
    // A quick statement under the same limit is not touched.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 40);
}

// ---- the host's session lent to the libraries' own connections -------------------

TEST(ServerSession, OnlyTheSameSourceAndUserBorrowTheHostsPassword) {
    OdbcOptions host;
    host.dataSource = QStringLiteral("ZELTA_PROD");
    host.userName = QStringLiteral("ANA");
    host.password = QStringLiteral("Senha-Da-Ana");
    // Kept outside this object, for later calls of completeFromServerSession(). It lasts until
    // forgetServerSession(), so a test that remembers a session must also forget it, or tests run
    // after it would see the password.
    rememberServerSession(host);
    // Source and user must both match, without regard to upper or lower case, and the caller must
    // ask for the password with `take`. A password already given is never replaced, as the last
    // case shows.
    const struct {
        const char* source;
        const char* user;
        const char* password;
        bool take;
        const char* expected;
    } cases[] = {{"ZELTA_PROD", "ANA", "", true, "Senha-Da-Ana"},
                 {"zelta_prod", "ana", "", true, "Senha-Da-Ana"},
                 {"ZELTA_PROD", "ANA", "", false, ""},
                 {"ZELTA_PROD", "SUPERVISOR", "", true, ""},
                 {"ZELTA_TESTE", "ANA", "", true, ""},
                 {"ZELTA_PROD", "ANA", "Outra", true, "Outra"}};
    for (const auto& c : cases) {
        OdbcOptions o;
        o.dataSource = QString::fromLatin1(c.source);
        o.userName = QString::fromLatin1(c.user);
        o.password = QString::fromLatin1(c.password);
        completeFromServerSession(o, c.take);
        EXPECT_EQ(o.password, QString::fromLatin1(c.expected)) << c.source << " " << c.user << " " << c.take;
    }
    forgetServerSession();
    OdbcOptions depois;
    depois.dataSource = host.dataSource;
    depois.userName = host.userName;
    // The same source and user that matched above, with `take` set: once the session is forgotten
    // there is nothing left to lend.
    completeFromServerSession(depois, true);
    EXPECT_TRUE(depois.password.isEmpty());
}

TEST(ServerSession, TheRoleStepKeepsItsPasswordOutOfEveryError) {
    OdbcTestSource source;
    auto conn = source.openAsWritten();
    // The SQLite server knows no roles and quotes the statement back: the password never leaves.
    for (const char* password : {"Papel_2024", "s3nh@ forte"}) {
        const QString text =
            errorOf([&] { setSessionRole(*conn, QStringLiteral("ZELTA_USER"), QString::fromLatin1(password)); });
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QString::fromLatin1(password))) << text.toStdString();
    }
    // Masked where it was sent, not wherever its letters appear: the driver's own words stay readable.
    const QString curta = errorOf([&] { setSessionRole(*conn, QStringLiteral("ZELTA_USER"), QStringLiteral("y")); });
    EXPECT_TRUE(curta.contains(QStringLiteral("syntax error"))) << curta.toStdString();
    // A server that quotes the statement back: the password is masked there, plain or quoted.
    FakeConnection eco;
    for (const char* password : {"y", "s3nh@ forte"}) {
        // The fake server repeats the whole statement, then a lone y in round brackets, then the
        // bare password in square brackets. Those are three different places for the masking to
        // get right.
        eco.onExecute = [password](const QString& sql, Params&) -> Result {
            throw DatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role in \"%1\" (y)[%2]")
                                    .arg(sql, QString::fromLatin1(password)),
                                1979);
        };
        // With the password y all three places are masked, as the lone y is then the password
        // itself. With the other one the (y) is ordinary text and stays, while the password is
        // masked both in its quoted form inside the statement and bare at the end.
        const QString texto = errorOf([&] { setSessionRole(eco, QStringLiteral("ZELTA_USER"), QString::fromLatin1(password)); });
        const QString enviado = QString::fromLatin1(password) == QLatin1String("y") ? QStringLiteral("y")
                                                                                   : QStringLiteral("\"s3nh@ forte\"");
        // The statement's password and the one quoted alone are masked; the "y" of another word is not.
        EXPECT_EQ(texto, QStringLiteral("ORA-01979: missing or invalid password for role in \"SET ROLE ZELTA_USER "
                                        "IDENTIFIED BY ********\" (%1)[********]")
                             .arg(QString::fromLatin1(password) == QLatin1String("y") ? QStringLiteral("********")
                                                                                    : QStringLiteral("y")))
            << texto.toStdString() << " sent as " << enviado.toStdString();
    }
    // A statement whose text carries a password is never kept in the connection's cache: each run prepares
    // it anew, where any other statement is prepared once.
    const qint64 antes = conn->preparedStatements();
    for (int vez = 0; vez < 3; ++vez) {
        // Harmless as SQL, a literal that is only selected, but its text reads like a role
        // statement with a password, and the text is what decides whether it is kept.
        EXPECT_EQ(value(*conn, QStringLiteral("SELECT 'SET ROLE R IDENTIFIED BY segredo'")).toString(),
                  QStringLiteral("SET ROLE R IDENTIFIED BY segredo"));
        EXPECT_EQ(value(*conn, QStringLiteral("SELECT 'sem segredo'")).toString(), QStringLiteral("sem segredo"));
    }
    // Three for the statement with the password, one for each run, and one for the other, which is
    // found again in the second and third round.
    EXPECT_EQ(conn->preparedStatements() - antes, 3 + 1);
    // Refused here, before the server sees a statement a quote or a name could change.
    EXPECT_EQ(errorOf([&] { setSessionRole(*conn, QStringLiteral("ZELTA_USER"), QStringLiteral("a\"; DROP --")); }),
              QStringLiteral("A senha do papel ZELTA_USER contém caracteres não permitidos."));
    EXPECT_EQ(errorOf([&] { setSessionRole(*conn, QStringLiteral("ZELTA_USER; DROP"), QStringLiteral("x")); }),
              QStringLiteral("Nome de papel inválido: ZELTA_USER; DROP"));
}

TEST(OdbcConnection, AStatementWrittenBeforeATableChangedIsWrittenAgain) {
    OdbcTestSource source;
    auto conn = source.openOdbc();
    // A second session changes the table, so `conn` gets no word of it from a statement of its own
    // and has to notice by itself.
    auto engine = source.open(Backend::Embedded);
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (1, 'um')"));
    const QString sql = QStringLiteral("SELECT * FROM ZELTA.ODBC_PROVA WHERE ID = :ID");
    Params p = binds({{"ID", 1}});
    // This run makes `conn` write and prepare the statement for the table as it is now. Without it
    // there would be nothing outdated to replace.
    const int before = int(conn->execute(sql, p).columns.size());
    run(*engine, QStringLiteral("ALTER TABLE ZELTA.ODBC_PROVA ADD (OBS VARCHAR2(20) DEFAULT 'nova')"));
    // The same text and the same parameters as before. SELECT * has to be spread over the columns
    // anew, so one more is expected and it comes last.
    const Result r = conn->execute(sql, p);
    ASSERT_EQ(int(r.columns.size()), before + 1);
    EXPECT_EQ(r.columns.last().name, QStringLiteral("OBS"));
    EXPECT_EQ(r.rows.value(0).value(before).toString(), QStringLiteral("nova"));
}

// Every kind of column, each value or NULL by its row, read in blocks beside
// long texts and bytes that have no fixed room: the values are the ones
// written, whatever the block and however many rows the list has.
TEST_F(OdbcAsWritten, BlocksOfEveryTypeBesideLongTextsAndBytes) {
    run(*conn, QStringLiteral("CREATE TABLE MISTO (ID INTEGER PRIMARY KEY, QTD INTEGER, NUMERO NUMERIC, VALOR, "
                              "MOMENTO TIMESTAMP, NOME VARCHAR(40), TEXTO TEXT, DADOS BLOB)"));
    const char* decimais[] = {"-123456789012.345678", "0.000001", "17.25", "-0.07", "98765.4321"};
    const QString longo = QString(9000, u'y') + QStringLiteral("ção");
    // ID 1 has NULL in columns 3 and 7, ID 2 in columns 2 and 6, so the rows of one block differ
    // in which columns are NULL. A marker kept for the whole block, or taken over from the
    // previous row, would show at once.
    auto nulo = [](int id, int coluna) { return (id + coluna) % 4 == 0; }; // each column NULL on its own rows
    // Past the first 45 rows, texts and bytes longer than any block keeps.
    auto texto = [&](int id) { return id > 45 && id % 2 ? longo : QStringLiteral("obs %1 ação").arg(id); };
    auto bytes = [](int id) {
        // At least six bytes for the IDs used here, so b[0] on the next line exists. The length
        // grows with the ID, which would reveal a length taken from another row.
        QByteArray b(id > 45 && id % 3 == 0 ? 20000 : 5 + id, char(id));
        b[0] = '\0'; // bytes, not text
        return b;
    };
    // Days run from 1 to 28, so the date is valid in each of the twelve months.
    auto momento = [](int id) { return QDateTime(QDate(2026, 1 + id % 12, 1 + id % 28), QTime(id % 24, 7, 9, id % 1000)); };
    const int total = 52;
    conn->startTransaction();
    for (int id = 1; id <= total; ++id) {
        // `id` is the current row's, as the lambda is made anew in each round. The ID column does
        // not go through it and is never NULL, because the checks find their rows by it.
        auto v = [&](int coluna, const QVariant& value) { return nulo(id, coluna) ? QVariant() : value; };
        Params p{Param{QStringLiteral("ID"), id},
                 Param{QStringLiteral("QTD"), v(1, -id * 3)},
                 Param{QStringLiteral("NUMERO"), v(2, qlonglong(id) * 1000003)},
                 Param{QStringLiteral("VALOR"), v(3, dec(decimais[id % 5]).toVariant())},
                 Param{QStringLiteral("MOMENTO"), v(4, momento(id))},
                 Param{QStringLiteral("NOME"), v(5, QStringLiteral("nome %1").arg(id))},
                 Param{QStringLiteral("TEXTO"), v(6, texto(id)), FieldType::Memo},
                 Param{QStringLiteral("DADOS"), v(7, bytes(id)), FieldType::Blob}};
        conn->execute(QStringLiteral("INSERT INTO MISTO VALUES (:ID, :QTD, :NUMERO, :VALOR, :MOMENTO, :NOME, :TEXTO, "
                                     ":DADOS)"),
                      p);
    }
    conn->commit();

    OdbcOptions one;
    one.fetchBlockRows = 1;
    OdbcOptions seven;
    seven.fetchBlockRows = 7;
    auto byRow = source.openAsWritten(one);
    auto inSevens = source.openAsWritten(seven);
    const QString select =
        QStringLiteral("SELECT ID, QTD, NUMERO, VALOR, MOMENTO, NOME, TEXTO, DADOS FROM MISTO WHERE ID <= :N ORDER BY ID");
    // More than a block with a last partial one; exactly three blocks; one
    // block; less than one; none; and rows with long values, read whole.
    for (int n : {45, 21, 7, 3, 0, total}) {
        SCOPED_TRACE(n);
        for (OdbcConnection* c : {byRow.get(), inSevens.get(), conn.get()}) {
            Params q{Param{QStringLiteral("N"), n}};
            const qint64 before = c->fetches();
            const Result got = c->execute(select, q);
            // For 45 rows (45 + 6) / 7 = 7 blocks and the end make 8 fetches; for 21 exactly 3 and
            // the end. The count is not checked for the list with long values, which are read in
            // another way.
            if (c == inSevens.get() && n <= 45) {
                EXPECT_EQ(c->fetches() - before, (n + 6) / 7 + 1); // the blocks and the end
            }
            if (c == byRow.get()) {
                // One fetch for each row and one for the end, long values or not: 53 for the 52
                // rows.
                EXPECT_EQ(c->fetches() - before, n + 1);
            }
            ASSERT_EQ(got.columns.size(), 8);
            EXPECT_EQ(got.columns[6].type, FieldType::Memo);
            EXPECT_EQ(got.columns[7].type, FieldType::Blob);
            ASSERT_EQ(got.rows.size(), n);
            for (int id = 1; id <= n; ++id) {
                SCOPED_TRACE(id);
                const QVariantList& row = got.rows[id - 1];
                ASSERT_EQ(row.size(), 8);
                EXPECT_EQ(row[0].toInt(), id);
                // Checked for each column before the values, because the comparisons below are
                // skipped where NULL is expected and would miss a value that should not be there.
                for (int coluna = 1; coluna < 8; ++coluna) EXPECT_EQ(row[coluna].isNull(), nulo(id, coluna)) << coluna;
                if (!nulo(id, 1)) {
                    EXPECT_EQ(row[1].toInt(), -id * 3);
                }
                if (!nulo(id, 2)) {
                    EXPECT_EQ(row[2].toLongLong(), qlonglong(id) * 1000003);
                }
                if (!nulo(id, 3)) {
                    EXPECT_EQ(core::Decimal::parse(row[3].toString()), dec(decimais[id % 5]));
                }
                if (!nulo(id, 4)) {
                    EXPECT_EQ(row[4].toDateTime(), momento(id));
                }
                if (!nulo(id, 5)) {
                    EXPECT_EQ(row[5].toString(), QStringLiteral("nome %1").arg(id));
                }
                if (!nulo(id, 6)) {
                    EXPECT_EQ(row[6].toString(), texto(id));
                }
                if (!nulo(id, 7)) {
                    EXPECT_EQ(row[7].toByteArray(), bytes(id));
                }
            }
        }
    }
    // Empty text and empty bytes stay apart from NULL beside the block's columns.
    run(*conn, QStringLiteral("INSERT INTO MISTO (ID, NOME, TEXTO, DADOS) VALUES (100, 'x', '', X'')"));
    Params q{Param{QStringLiteral("N"), 100}};
    // Here '' is not NULL, unlike in the tests through the rewriter: the statement goes to SQLite
    // as written, and SQLite keeps the two apart. The reading side has to do the same when a value
    // has length 0.
    const Result vazios = inSevens->execute(
        QStringLiteral("SELECT ID, NOME, TEXTO, DADOS FROM MISTO WHERE ID = :N"), q);
    ASSERT_EQ(vazios.rows.size(), 1);
    EXPECT_FALSE(vazios.rows[0][2].isNull());
    EXPECT_EQ(vazios.rows[0][2].toString(), QString());
    EXPECT_FALSE(vazios.rows[0][3].isNull());
    EXPECT_TRUE(vazios.rows[0][3].toByteArray().isEmpty());
}

namespace {

// Takes rows until it has `stopAt`, then gives up on the rest as a reader that fails would.
class StopsEarly : public RowSink {
public:
    explicit StopsEarly(int stopAt) : stopAt_(stopAt) {}
    QList<int> ids;
    QList<Column> seen;
    void columns(const QList<Column>& columns) override { seen = columns; }
    void row(QVariant* values, qsizetype) override {
        // Thrown on the row after the last accepted one: with stopAt 0 on the very first, with
        // 1000 never for a list of 40. A result with fewer rows than the limit ends normally.
        if (ids.size() == stopAt_) throw std::runtime_error("reader gave up");
        // Reads the ID from the first column, so a SELECT used with this reader must name it
        // first.
        ids << values[0].toInt();
    }

private:
    int stopAt_;
};

} // namespace

// A query left half read (its reader gave up inside a block) closes its cursor:
// the same statement runs again whole, and a write on the connection goes through.
TEST_F(OdbcAsWritten, AQueryLeftHalfReadClosesItsCursorAndRunsAgainWhole) {
    conn->startTransaction();
    for (int id = 1; id <= 40; ++id) {
        Params p{Param{QStringLiteral("ID"), id}, Param{QStringLiteral("NOME"), QStringLiteral("nome %1").arg(id)},
                 Param{QStringLiteral("DADOS"), QByteArray(3, char(id))}};
        conn->execute(QStringLiteral("INSERT INTO BINDS (ID, NOME, DADOS) VALUES (:ID, :NOME, :DADOS)"), p);
    }
    conn->commit();
    OdbcOptions seven;
    seven.fetchBlockRows = 7;
    auto c = source.openAsWritten(seven);
    // Runs the UPDATE once before the counting starts. The same text is used inside the loop, and
    // as it is already prepared here it does not add to the count of statements checked at the
    // end.
    EXPECT_EQ(run(*c, QStringLiteral("UPDATE BINDS SET QTD = :Q WHERE ID = 1"), {{"Q", -1}}), 1);
    // Fixed columns only, and bytes beside them.
    for (const char* columns : {"ID, NOME", "ID, NOME, DADOS"}) {
        SCOPED_TRACE(columns);
        const QString select = QStringLiteral("SELECT %1 FROM BINDS WHERE ID > :DE ORDER BY ID").arg(QLatin1String(columns));
        const qint64 prepared = c->preparedStatements();
        // With blocks of 7 these stop on the first row, in the middle of the first block, on the
        // first row of the second block, and inside the second block.
        for (int stopAt : {0, 3, 7, 10}) {
            StopsEarly reader(stopAt);
            Params p{Param{QStringLiteral("DE"), 0}};
            EXPECT_THROW(c->query(select, p, reader), std::runtime_error) << stopAt;
            ASSERT_EQ(reader.ids.size(), stopAt);
            for (int k = 0; k < stopAt; ++k) EXPECT_EQ(reader.ids[k], k + 1);
            // The write waits for no open read.
            EXPECT_EQ(run(*c, QStringLiteral("UPDATE BINDS SET QTD = :Q WHERE ID = 1"), {{"Q", stopAt}}), 1);
            StopsEarly whole(1000);
            // The read starts again from the first row: the rows still waiting in the block of the
            // broken run must not turn up here.
            Params again{Param{QStringLiteral("DE"), 0}};
            EXPECT_TRUE(c->query(select, again, whole));
            ASSERT_EQ(whole.ids.size(), 40);
            EXPECT_EQ(whole.ids.last(), 40);
            // One side is a std::string, so the characters are compared; two plain const char*
            // would compare addresses.
            EXPECT_EQ(whole.seen.size(), columns == std::string("ID, NOME") ? 2 : 3);
        }
        EXPECT_EQ(c->preparedStatements() - prepared, 1); // the one statement, prepared once
    }
    // Read through the other connection, so the value is seen only if the last UPDATE was really
    // committed.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT QTD FROM BINDS WHERE ID = 1")).toInt(), 10);
}
