// The server connection through unixODBC, run beside the embedded engine on
// the same statements: a real driver (Debian's SQLite ODBC) with the engine's
// rewriter in front, and a data source the fixture writes.
#include "OdbcBackend.h"

#include "platform/core/Decimal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <thread>

using namespace zelta;
using namespace zelta::db;
using namespace zelta::db::test;

namespace {

Params binds(std::initializer_list<std::pair<QString, QVariant>> values) {
    Params out;
    // As a dataset hands its parameters over: decimals as the numbers the connection takes.
    for (const auto& [name, value] : values) out.append(Param{name, values::toBind(value, FieldType::Unknown)});
    return out;
}

qint64 run(Connection& c, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {}) {
    Params p = binds(values);
    return c.execute(sql, p).rowsAffected;
}

QList<QVariantList> rows(Connection& c, const QString& sql,
                         std::initializer_list<std::pair<QString, QVariant>> values = {}) {
    Params p = binds(values);
    return c.execute(sql, p).rows;
}

QVariant value(Connection& c, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {}) {
    const auto r = rows(c, sql, values);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

core::Decimal dec(const char* text) { return core::Decimal::parse(QString::fromLatin1(text)); }

QString errorOf(const std::function<void()>& f, int* code = nullptr) {
    try {
        f();
    } catch (const DatabaseError& e) {
        if (code) *code = e.oraCode();
        return e.message();
    }
    return QString();
}

class BothBackends : public ::testing::TestWithParam<Backend> {
protected:
    OdbcTestSource source;
    std::unique_ptr<Connection> conn = source.open(GetParam());
    const QString insert =
        QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)");
    void add(int id, const QVariant& nome, const QVariant& valor = QVariant(), const QVariant& data = QVariant()) {
        run(*conn, insert, {{"ID", id}, {"NOME", nome}, {"VALOR", valor}, {"DATA", data}});
    }
};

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
    for (const auto& c : cases) {
        const QVariant v =
            value(*conn, QStringLiteral("SELECT VALOR FROM ZELTA.ODBC_PROVA WHERE ID = :ID"), {{"ID", c.id}});
        EXPECT_EQ(core::Decimal::fromVariant(v), dec(c.value)) << c.value;
    }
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

TEST_P(BothBackends, DatesAreDateTimesBothWays) {
    const QDateTime when(QDate(2026, 3, 15), QTime(14, 7, 9));
    add(1, QStringLiteral("d"), QVariant(), when);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT DATA FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toDateTime(), when);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT TRUNC(DATA) + 1 FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toDateTime(),
              QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
    EXPECT_EQ(value(*conn,
                    QStringLiteral(
                        "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') FROM ZELTA.ODBC_PROVA WHERE DATA >= :DESDE"),
                    {{"DESDE", QDateTime(QDate(2026, 3, 15), QTime(0, 0))}})
                  .toString(),
              QStringLiteral("15/03/2026 14:07:09"));
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE DATA < :ATE"),
                    {{"ATE", QDate(2026, 3, 15)}})
                  .toInt(),
              0);
}

TEST_P(BothBackends, NullStaysApartFromTextAndEmptyTextIsNull) {
    add(1, QString());
    add(2, QStringLiteral(""));
    add(3, QStringLiteral(" "));
    const auto r = rows(*conn, QStringLiteral("SELECT ID, NOME, NVL(NOME, 'nulo') FROM ZELTA.ODBC_PROVA ORDER BY ID"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0][1].isNull());
    EXPECT_TRUE(r[1][1].isNull()); // '' is NULL, as on the server
    EXPECT_EQ(r[1][2].toString(), QStringLiteral("nulo"));
    EXPECT_EQ(r[2][1].toString(), QStringLiteral(" "));
}

TEST_P(BothBackends, HostileTextIsDataNeverSql) {
    const QString texts[] = {
        QStringLiteral("O'Brien'; DELETE FROM ZELTA.ODBC_PROVA; --"),
        QStringLiteral(":ID ? :1 /* */ -- fim"),
        QStringLiteral("Açougue São João — 🐂 “aspas”"),
        QStringLiteral("\"ZELTA\".\"ODBC_PROVA\"\\n\t\r"),
        QString(200, u'ç'),
    };
    int id = 1;
    for (const QString& t : texts) add(id++, t);
    id = 1;
    for (const QString& t : texts)
        EXPECT_EQ(
            value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = :ID"), {{"ID", id++}}).toString(),
            t.left(200))
            << t.left(40).toStdString();
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 5);
    // Marks inside literals are not parameters.
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT ':ID ?' || :X FROM DUAL"), {{"X", QStringLiteral("!")}}).toString(),
              QStringLiteral(":ID ?!"));
}

TEST_P(BothBackends, PositionalAndRepeatedBinds) {
    add(1, QStringLiteral("um"), dec("1.5").toVariant());
    add(2, QStringLiteral("dois"), dec("2.25").toVariant());
    Params p = binds({{"1", 1}, {"2", 2}});
    EXPECT_EQ(conn->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID IN (:1, :2)"), p)
                  .rows[0][0]
                  .toInt(),
              2);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = :ID AND :ID > 1"), {{"ID", 2}})
                  .toString(),
              QStringLiteral("dois"));
    EXPECT_EQ(
        errorOf([&] { value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = :NADA")); }).left(9),
        QStringLiteral("ORA-01008"));
}

TEST_P(BothBackends, TransactionsCommitAndRollBackAsTheSessionSays) {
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
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA WHERE ID = 4")).toInt(), 1);
}

TEST_P(BothBackends, ADatasetReadsAndWritesThroughTheConnection) {
    add(1, QStringLiteral("Frigorífico Boi Gordo"), dec("10.123456").toVariant(),
        QDateTime(QDate(2026, 1, 31), QTime(8, 0)));
    add(2, QStringLiteral("Laticínios Vale"), QVariant(), QVariant());
    Database database(QStringLiteral("Data_Base"));
    database.adopt(conn.get());
    Query q(QStringLiteral("Data_Base"));
    q.open(QStringLiteral("SELECT ID, NOME, VALOR, DATA FROM ZELTA.ODBC_PROVA WHERE ID >= :DESDE ORDER BY ID"),
           {{"DESDE", 1}});
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("NOME").asString(), QStringLiteral("Frigorífico Boi Gordo"));
    EXPECT_EQ(q.fieldByName("VALOR").asDecimal(), dec("10.123456"));
    EXPECT_EQ(q.fieldByName("DATA").asDateTime(), QDateTime(QDate(2026, 1, 31), QTime(8, 0)));
    q.next();
    EXPECT_TRUE(q.fieldByName("VALOR").isNull());
    EXPECT_TRUE(q.fieldByName("DATA").isNull());
    {
        Transaction t(database);
        Query upd(QStringLiteral("Data_Base"));
        upd.sql().add(QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET VALOR = :VALOR WHERE ID = :ID"));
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

TEST_P(BothBackends, ReturningIntoAndSequences) {
    run(*conn,
        QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (ZELTA.SQ_ODBC_PROVA.NEXTVAL, 'primeiro')"));
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT ZELTA.SQ_ODBC_PROVA.CURRVAL FROM DUAL")).toLongLong(), 100);
    Params p = binds({{"NOME", QStringLiteral("novo")}, {"NOVO_ID", QVariant()}});
    p[1].direction = ParamDirection::Out;
    const QString sql = QStringLiteral(
        "INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (ZELTA.SQ_ODBC_PROVA.NEXTVAL, :NOME) RETURNING ID INTO "
        ":NOVO_ID");
    if (GetParam() == Backend::Odbc) {
        // The test driver gives no RETURNING row back: refused before anything is written.
        int code = 0;
        errorOf([&] { conn->execute(sql, p); }, &code);
        EXPECT_EQ(code, 3001);
        EXPECT_EQ(value(*conn, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 1);
        return;
    }
    conn->execute(sql, p);
    EXPECT_EQ(p[1].value.toLongLong(), 101);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 101")).toString(),
              QStringLiteral("novo"));
}

TEST_P(BothBackends, ConstraintViolationsComeBackAsErrors) {
    add(1, QStringLiteral("primeiro"));
    int code = 0;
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
    for (int i = 0; big.size() < (1 << 20); ++i) big += QStringLiteral("Linha %1 — ação;'\n").arg(i);
    QByteArray bytes(1 << 20, '\0');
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
    auto other = source.open(GetParam(), 300);
    conn->startTransaction();
    run(*conn, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'preso' WHERE ID = 1"));
    const QString text =
        errorOf([&] { run(*other, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'outro' WHERE ID = 1")); });
    EXPECT_FALSE(text.isEmpty());
    conn->commit();
    EXPECT_EQ(run(*other, QStringLiteral("UPDATE ZELTA.ODBC_PROVA SET NOME = 'outro' WHERE ID = 1")), 1);
    EXPECT_EQ(value(*conn, QStringLiteral("SELECT NOME FROM ZELTA.ODBC_PROVA WHERE ID = 1")).toString(),
              QStringLiteral("outro"));
}

TEST_P(BothBackends, ALongStatementEndsAsCancelled) {
    auto* odbc = dynamic_cast<OdbcConnection*>(conn.get());
    auto* embedded = dynamic_cast<oracompat::EmbeddedConnection*>(conn.get());
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        conn->cancel();
    });
    int code = 0;
    // A query of some seconds written through the rewriter: a cross join of a few thousand rows.
    for (int i = 1; i <= 40; ++i) add(i, QStringLiteral("x"));
    const QString text = errorOf(
        [&] {
            value(*conn,
                  QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA A, ZELTA.ODBC_PROVA B, ZELTA.ODBC_PROVA C, "
                                 "ZELTA.ODBC_PROVA D, "
                                 "ZELTA.ODBC_PROVA E WHERE A.NOME || B.NOME || C.NOME || D.NOME || E.NOME = 'y'"));
        },
        &code);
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
    EXPECT_TRUE(text.startsWith(QStringLiteral("ORA-20001: Nota já faturada, não pode ser excluída.")))
        << text.toStdString();
    EXPECT_EQ(code, 20001);
    // A block goes to the server as written: this one does not speak PL/SQL and says so in its own words.
    const QString block = errorOf([&] { run(*conn, QStringLiteral("BEGIN NULL; END;")); });
    EXPECT_FALSE(block.isEmpty());
    EXPECT_FALSE(block.contains(QStringLiteral("ORA-"))) << block.toStdString();
}

TEST(OdbcConnection, ADroppedLinkMidTransactionLeavesNothingHalfWritten) {
    OdbcTestSource source;
    auto conn = source.openOdbc();
    auto other = source.openOdbc();
    conn->startTransaction();
    run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (1, 'cabeçalho')"));
    conn->breakLink();
    int code = 0;
    const QString text = errorOf(
        [&] { run(*conn, QStringLiteral("INSERT INTO ZELTA.ODBC_PROVA (ID, NOME) VALUES (2, 'item')")); }, &code);
    EXPECT_EQ(code, 3114);
    EXPECT_EQ(text, QStringLiteral("ORA-03114: not connected to ORACLE"));
    EXPECT_FALSE(conn->connected());
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_THROW(conn->commit(), DatabaseError);
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM ZELTA.ODBC_PROVA")).toInt(), 0);
}

TEST(OdbcConnection, ABadDataSourceSaysWhyAndKeepsThePasswordOut) {
    OdbcTestSource source;
    OdbcOptions o;
    o.dataSource = QStringLiteral("nao_existe");
    o.userName = QStringLiteral("OPERADOR");
    o.password = QStringLiteral("s3gr3d0-unico");
    const QString text = errorOf([&] { OdbcConnection c(o); });
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(o.password));
}

TEST(OdbcText, PlaceholdersOutsideLiteralsAndComments) {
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
    };
    for (const auto& c : cases) {
        QStringList names;
        EXPECT_EQ(odbcPlaceholders(QString::fromUtf8(c.sql), names), QString::fromUtf8(c.written)) << c.sql;
        EXPECT_EQ(names.join(u','), QString::fromUtf8(c.names)) << c.sql;
    }
}

TEST(OdbcText, DriverPrefixesComeOffTheServerText) {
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
    EXPECT_EQ(odbcConnectionString(o), QStringLiteral("DSN=ZELTA;UID=ana;PWD={a;b}}c};"));
    o.password = QStringLiteral("x;DSN=outro");
    EXPECT_EQ(odbcConnectionString(o), QStringLiteral("DSN=ZELTA;UID=ana;PWD={x;DSN=outro};"));
}
