// Transactions, two sessions on one database file, blocks and server routines.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include "platform/db/oracompat/RoutineRegistry.h"

#include <thread>

using namespace zelta;
using test::errorOf;
using test::params;

namespace {

// Looks only at the first column of the first row. No row gives a null QVariant, and toInt() turns
// that into 0, so a caller expecting 0 cannot tell a missing row from a stored zero. The binds are
// taken by value: callers can pass a temporary list, and nothing a statement writes into them
// comes back.
QVariant valueOf(db::Connection& c, const QString& sql, db::Params p = {}) {
    const db::Result r = c.execute(sql, p);
    return r.rows.isEmpty() ? QVariant() : r.rows[0][0];
}

} // namespace

// Neither session opens a transaction here, so b counting 0 rows comes from the table being
// private and not from work a has yet to commit.
TEST(Sessions, ClausulaInIsPrivateToEachConnection) {
    test::TestDatabaseFile file;
    auto a = file.open();
    auto b = file.open(QStringLiteral("SUPERVISOR"), 102);
    db::Params p = params({{"CHAVE", 1}, {"DADOS", "10"}});
    a->execute("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )", p);
    EXPECT_EQ(valueOf(*a, "select count(*) from zelta.clausula_in where chave = 1").toInt(), 1);
    EXPECT_EQ(valueOf(*b, "select count(*) from zelta.clausula_in where chave = 1").toInt(), 0);
    db::Params del = params({{"Chave", 1}});
    // Both sessions use key 1 on purpose: if the rows were shared, this delete would remove a's
    // row and the last count would be 0 instead of 1.
    b->execute("DELETE ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave", del);
    EXPECT_EQ(valueOf(*a, "select count(*) from zelta.clausula_in where chave = 1").toInt(), 1);
}

TEST(Sessions, AutocommitAndExplicitTransactions) {
    test::TestDatabaseFile file;
    auto a = file.open();
    auto b = file.open();
    // No startTransaction() came before, so the row is committed with its statement and b can read
    // it at once.
    a->execute("insert into zelta.parameters (name) values ('auto')");
    EXPECT_EQ(valueOf(*b, "select count(*) from zelta.parameters where name = 'auto'").toInt(), 1);

    a->startTransaction();
    EXPECT_TRUE(a->inTransaction());
    a->execute("insert into zelta.parameters (name) values ('tx')");
    EXPECT_EQ(valueOf(*a, "select count(*) from zelta.parameters where name = 'tx'").toInt(), 1);
    // b reads while a's insert is still pending: it neither sees the row nor fails on a's lock, it
    // just gets the last committed state.
    EXPECT_EQ(valueOf(*b, "select count(*) from zelta.parameters where name = 'tx'").toInt(), 0);
    a->rollback();
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(valueOf(*a, "select count(*) from zelta.parameters where name = 'tx'").toInt(), 0);

    // A COMMIT inside a statement commits; the client's transaction goes on.
    a->startTransaction();
    a->execute("insert into zelta.parameters (name) values ('one')");
    a->execute("COMMIT");
    EXPECT_TRUE(a->inTransaction());
    a->execute("insert into zelta.parameters (name) values ('two')");
    // The rollback reaches back only to the COMMIT: 'one' was already permanent, 'two' came after
    // it and goes, so b counts 1 of the 2 names.
    a->rollback();
    EXPECT_EQ(valueOf(*b, "select count(*) from zelta.parameters where name in ('one', 'two')").toInt(), 1);
}

TEST(Sessions, WriterWaitsForTheOtherInsteadOfFailing) {
    test::TestDatabaseFile file;
    auto a = file.open();
    auto b = file.open();
    a->startTransaction();
    // From this insert until its commit, a keeps other sessions from writing, which is what c runs
    // into below.
    a->execute("insert into zelta.parameters (name) values ('a')");
    // b waits up to its busy timeout; a short one shows the Oracle-style error instead of a hang.
    db::oracompat::ConnectionOptions quick;
    // The time-out belongs to the connection and is handed over when it is opened, so c is opened
    // directly with its own options rather than through file.open().
    quick.busyTimeoutMs = 50;
    auto c = db::oracompat::EmbeddedConnection::openFile(file.path(), db::oracompat::DatabaseSetup{}, quick);
    try {
        c->execute("insert into zelta.parameters (name) values ('c')");
        // Reached only if the insert returns normally, so a write that slips past a's transaction
        // fails the test instead of passing unnoticed.
        ADD_FAILURE() << "a write during another session's transaction should wait and then fail";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith("ORA-00054")) << e.message().toStdString();
    }
    // The commit has to come before b's insert: both run on this one thread, so b would wait for a
    // lock that nobody could release meanwhile.
    a->commit();
    b->execute("insert into zelta.parameters (name) values ('b')");
    EXPECT_EQ(valueOf(*b, "select count(*) from zelta.parameters where name in ('a', 'b')").toInt(), 2);
}

// The sequence is shared but CURRVAL is not. Both sessions draw first (a gets 1, b gets 2) and
// only then ask for CURRVAL; a common "last value" would answer 2 to a as well.
TEST(Sessions, CurrvalIsPerSession) {
    test::TestDatabaseFile file;
    auto a = file.open();
    auto b = file.open();
    a->execute("create sequence zelta.sq_sessao");
    EXPECT_EQ(valueOf(*a, "select zelta.sq_sessao.nextval from dual").toInt(), 1);
    EXPECT_EQ(valueOf(*b, "select zelta.sq_sessao.nextval from dual").toInt(), 2);
    EXPECT_EQ(valueOf(*a, "select zelta.sq_sessao.currval from dual").toInt(), 1);
    EXPECT_EQ(valueOf(*b, "select zelta.sq_sessao.currval from dual").toInt(), 2);
}

TEST(Blocks, AfterConnectStatementsOfTheDataModule) {
    test::TestDatabase db;
    // Drops whatever settings the test session was opened with, so that they cannot satisfy the
    // date format check below in place of SET_NLS_PARAMETERS.
    db.session().nls = db::NlsSettings{};
    db.exec("SET ROLE ZELTA_USER IDENTIFIED BY s3cr3t");
    db.exec("BEGIN ZELTA.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(db.session().nls.dateFormat, "DD/MM/YYYY");
    db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;", params({{"empresa", 3}}));
    // Read in a statement of its own, so the 3 must have outlived the block that set it.
    EXPECT_EQ(db.value("select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual").toInt(), 3);
    // Package state belongs to the session: a new database session starts without it.
    test::TestDatabase other;
    // With package state common to the process this would give the 3 set above; a session nobody
    // has told a company answers 1.
    EXPECT_EQ(other.value("select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual").toInt(), 1);
}

TEST(Blocks, SetRolePasswordNeverShowsInErrors) {
    test::TestDatabase db;
    // Each text goes wrong at a different place: after a complete quoted password, at an odd
    // character on the end of an unquoted one, and in a quote that is never closed. A message that
    // cites the statement near the point of failure would carry the password along.
    for (const char* sql : {"SET ROLE ZELTA_USER IDENTIFIED BY 's3cr3t' garbage (", "set role zelta_user identified by s3cr3t\u00a7!",
                            "SET ROLE ZELTA_USER IDENTIFIED BY 's3cr3t"}) {
        const QString err = errorOf(db, QString::fromUtf8(sql));
        EXPECT_FALSE(err.contains("s3cr3t")) << err.toStdString();
    }
}

TEST(Blocks, ErrorTranslation) {
    test::TestDatabase db;
    // The bind is named "1" to match the placeholder :1. Its value is an error stack of two lines,
    // from which the routine must keep only the first line's text, without the "ORA-20001: " in
    // front and without the ORA-06512 line.
    db::Params p = params({{"1", "ORA-20001: Cliente bloqueado para faturamento\nORA-06512: at line 5"}});
    const db::Result r = db.run("select zelta.pkg_erro.mensagem_erro(:1) mensagem from dual", p);
    // The alias is written in lower case without quotes, so it comes back in upper case, as in
    // Oracle.
    EXPECT_EQ(r.columns[0].name, "MENSAGEM");
    EXPECT_EQ(r.rows[0][0].toString(), "Cliente bloqueado para faturamento");
    // A text with no ORA- code in it passes through unchanged.
    EXPECT_EQ(db.value("select zelta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", params({{"mensagem", "Falha qualquer"}})).toString(),
              "Falha qualquer");
}

TEST(Blocks, ATestCanReplaceAStandIn) {
    test::TestDatabase db;
    db::oracompat::Routine r;
    r.name = "ZELTA.PKG_ZELTA.GET_NO_UPDATE";
    r.returnType = db::oracompat::SqlType::number(1, 0, true);
    r.body = [](db::oracompat::RoutineCall&) { return QVariant(1); };
    // Adding a routine under a name already in use takes the place of the earlier one. The name is
    // registered in upper case, yet the mixed case of the query finds it. NVL would turn a null
    // into 0, so the 1 can only come from this body.
    db.routines().add(r);
    EXPECT_EQ(db.value("SELECT NVL(zelta.pkg_zelta.get_NO_UPDATE,0) NO_UPDATE from DUAL").toInt(), 1);
}

TEST(Blocks, AuditBlockRunsVerbatim) {
    test::TestDatabase db;
    // SYSDATE follows this clock, which lets the DATA column be compared to the second.
    db.setClock(test::fixedNow());
    const QString block = QStringList{"begin", " begin", "  insert into ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)",
                                      "    values (USER, sysdate, :form, :action, :log ); ", "  commit;", " EXCEPTION WHEN others THEN",
                                      "   null;", " end;", "end;"}
                              .join('\n');
    // The block commits by itself, inside its inner BEGIN. The accented value in :action also
    // checks that text gets through the bind and the table intact.
    db.exec(block, params({{"form", "TF_Teste"}, {"action", "Alteração"}, {"log", "campo X"}}));
    EXPECT_EQ(test::render(db.rows("select usuario, data, form, action, observacao from zelta.log_zelta")),
              "OPERADOR|2024-03-15 10:30:00|TF_Teste|Alteração|campo X");
    // A failing insert inside is swallowed by the block's handler.
    db.exec(block, params({{"form", QString(200, 'x')}, {"action", "a"}, {"log", "b"}}));
    // The 200-character form makes the insert fail, the handler does nothing, and exec() sees no
    // error. The count stays at the 1 row of the first run.
    EXPECT_EQ(db.value("select count(*) from zelta.log_zelta").toInt(), 1);
}

TEST(Blocks, PreferenceBlockUpdatesOrInserts) {
    test::TestDatabase db;
    // :FORM and :PREFERENCIA each occur twice in the block but are supplied once, since binds are
    // matched by name. SQL%NOTFOUND must refer to the UPDATE just before it; that is what decides
    // between changing the row and inserting one.
    const QString block = QStringList{"BEGIN ", "  UPDATE ZELTA.PREFERENCIA_USUARIO ", "     SET PREFERENCIA = :PREFERENCIA ",
                                      "   WHERE USERNAME = USER ", "     AND FORM = :FORM; ", " IF SQL%NOTFOUND THEN ",
                                      "   INSERT INTO ZELTA.PREFERENCIA_USUARIO ( ", "     ID_PREFERENCIA_USUARIO, ", "     USERNAME, ",
                                      "     FORM, ", "     PREFERENCIA) ", "   VALUES ( ", "     ZELTA.SQ_PREFERENCIA_USUARIO.NEXTVAL, ",
                                      "     USER, ", "     :FORM, ", "     :PREFERENCIA ", "   ); ", " END IF; ", "END; "}
                              .join('\n');
    db.exec(block, params({{"FORM", "TF_A"}, {"PREFERENCIA", QByteArray("[CheckBox1]\nChecked=True\n")}}));
    // The first run updates nothing and inserts with number 1. This one finds the row, so it
    // changes the text and skips the insert: one row remains, still numbered 1, holding
    // Checked=False.
    db.exec(block, params({{"FORM", "TF_A"}, {"PREFERENCIA", QByteArray("[CheckBox1]\nChecked=False\n")}}));
    const auto rows = db.rows("SELECT P.PREFERENCIA, P.ID_PREFERENCIA_USUARIO FROM ZELTA.PREFERENCIA_USUARIO P WHERE P.USERNAME = USER AND P.FORM = :FORM ",
                              params({{"FORM", "TF_A"}}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toByteArray(), QByteArray("[CheckBox1]\nChecked=False\n"));
    EXPECT_EQ(rows[0][1].toInt(), 1);
}

// The first insert succeeds and the second breaks a unique key, as company 1 already exists. The
// block counts as one statement, so its failure undoes the first insert too, although no
// transaction was opened.
TEST(Blocks, FailingBlockLeavesNoTrace) {
    test::TestDatabase db;
    const QString err = errorOf(db, "begin insert into zelta.parameters (name) values ('x'); "
                                    "insert into zelta_fis.empresa (codigo_empresa, razao_social) values (1, 'dup'); end;");
    EXPECT_TRUE(err.startsWith("ORA-00001")) << err.toStdString();
    EXPECT_EQ(db.value("select count(*) from zelta.parameters where name = 'x'").toInt(), 0);
}

TEST(Blocks, PlSqlSubset) {
    test::TestDatabase db;
    // Both binds start out null and are filled by the block; run() leaves the results in p, in the
    // order given here: total at 0, msg at 1.
    db::Params p = params({{"total", QVariant()}, {"msg", QVariant()}});
    // The first loop gives 1+2+3+4 = 10 and the second adds the company codes 1, 2 and 3, so
    // v_total is 16. That is not over 100, so the ELSIF branch puts the name of company 2 in :msg.
    // Company 99 does not exist, and the inner handler appends ' (sem 99)' and lets the outer
    // block end normally.
    db.run("DECLARE\n  v_total NUMBER := 0;\n  v_nome VARCHAR2(60);\nBEGIN\n"
           "  FOR i IN 1..4 LOOP v_total := v_total + i; END LOOP;\n"
           "  FOR r IN (SELECT codigo_empresa FROM zelta_fis.empresa ORDER BY 1) LOOP v_total := v_total + r.codigo_empresa; END LOOP;\n"
           "  SELECT razao_social INTO v_nome FROM zelta_fis.empresa WHERE codigo_empresa = 2;\n"
           "  IF v_total > 100 THEN :msg := 'grande'; ELSIF v_total = 16 THEN :msg := v_nome; ELSE :msg := 'outro'; END IF;\n"
           "  :total := v_total;\n"
           "  BEGIN SELECT razao_social INTO v_nome FROM zelta_fis.empresa WHERE codigo_empresa = 99;\n"
           "  EXCEPTION WHEN NO_DATA_FOUND THEN :msg := :msg || ' (sem 99)'; END;\n"
           "END;",
           p);
    EXPECT_EQ(p[0].value.toInt(), 16);
    EXPECT_EQ(p[1].value.toString(), "Serra Azul Alimentos S/A (sem 99)");
    // Compared whole, not by its start: an error raised by the application reaches the caller with
    // its code and text and no stack lines after it.
    EXPECT_EQ(errorOf(db, "BEGIN RAISE_APPLICATION_ERROR(-20005, 'Nota já faturada'); END;"), "ORA-20005: Nota já faturada");
}

TEST(Blocks, BindsInsideBlocksConvertByTheirKind) {
    test::TestDatabase db;
    const QString block = "BEGIN INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, DATA) VALUES (5, :d); END;";
    // The same block is given a string and then a QDateTime. The string is read day first and,
    // having no time, becomes midnight; the QDateTime keeps its 08:00.
    db.exec(block, params({{"d", "15/03/2024"}}));
    db.exec(block, params({{"d", QDateTime(QDate(2024, 3, 16), QTime(8, 0))}}));
    EXPECT_EQ(test::render(db.rows("select data from zelta.clausula_in where chave = 5 order by data")),
              "2024-03-15 00:00:00;2024-03-16 08:00:00");
}

TEST(Sessions, TwoConnectionsNumberInvoicesWithoutDuplicates) {
    test::TestDatabaseFile file;
    {
        auto setup = file.open();
        setup->execute("create table zelta.numeracao (serie varchar2(3), ultimo number(10))");
        setup->execute("create table zelta.nota (serie varchar2(3), numero number(10), constraint pk_nota primary key (serie, numero))");
        setup->execute("insert into zelta.numeracao values ('1', 0)");
    }
    // Runs on its own thread with a connection opened there, and writes only to the error list it
    // was given, so the two threads share nothing but the database file. Errors are collected and
    // checked after the join, because an exception leaving a std::thread ends the process.
    auto worker = [&](int count, QStringList* errors) {
        auto c = file.open();
        for (int i = 0; i < count; ++i) {
            try {
                c->startTransaction();
                // The lock has to come before the read. Without it both sessions could read ultimo
                // = 0, both work out 1, and the second insert into zelta.nota would break pk_nota.
                // It is held until the commit, so the other session reads the updated number.
                c->execute("LOCK TABLE ZELTA.NUMERACAO IN EXCLUSIVE MODE");
                db::Params p = params({{"serie", "1"}});
                const qlonglong next = c->execute("select ultimo + 1 from zelta.numeracao where serie = :serie", p).rows[0][0].toLongLong();
                db::Params q = params({{"serie", "1"}, {"numero", next}});
                c->execute("update zelta.numeracao set ultimo = :numero where serie = :serie", q);
                c->execute("insert into zelta.nota (serie, numero) values (:serie, :numero)", q);
                c->commit();
            } catch (const db::DatabaseError& e) {
                errors->append(e.message());
                // Ends the failed round's transaction, so its lock does not block the other worker
                // and the next round can start a new one.
                if (c->inTransaction()) c->rollback();
            }
        }
    };
    QStringList errorsA, errorsB;
    std::thread a(worker, 40, &errorsA), b(worker, 40, &errorsB);
    a.join();
    b.join();
    EXPECT_TRUE(errorsA.isEmpty()) << errorsA.join('\n').toStdString();
    EXPECT_TRUE(errorsB.isEmpty()) << errorsB.join('\n').toStdString();
    auto check = file.open();
    // Two workers with 40 rounds each make 80 notes. 80 distinct numbers with 80 as the highest,
    // counting up from 1, means there is neither a duplicate nor a gap.
    EXPECT_EQ(valueOf(*check, "select count(distinct numero) from zelta.nota").toInt(), 80);
    EXPECT_EQ(valueOf(*check, "select max(numero) from zelta.nota").toInt(), 80);
}

TEST(Blocks, CursorsLoopsAndOutParameters) {
    test::TestDatabase db;
    db::oracompat::Routine split;
    split.name = "ZELTA.PKG_TESTE.DIVIDE";
    split.kind = db::oracompat::Routine::Procedure;
    split.params = {{"P_VALOR", db::ParamDirection::In, db::oracompat::SqlType::number()},
                    {"P_PARTES", db::ParamDirection::In, db::oracompat::SqlType::number()},
                    {"P_PARCELA", db::ParamDirection::Out, db::oracompat::SqlType::number()}};
    // args follows the order of the declared params, not that of the call, and an Out parameter is
    // returned by assigning to its place. The call below names p_partes => 4 before p_valor => 10
    // and still gets 10 / 4 = 2.5; matched by position it would be 0.4.
    split.body = [](db::oracompat::RoutineCall& call) {
        call.args[2] = call.args[0].toDouble() / call.args[1].toDouble();
        return QVariant();
    };
    db.routines().add(split);
    db::Params p = params({{"nomes", QVariant()}, {"parcela", QVariant()}, {"voltas", QVariant()}});
    // c_emp(2) leaves out company 1, so two names are fetched and cut to 'Serr'. The EXIT stands
    // between FETCH and the concatenation because the fetch that finds nothing must not add the
    // previous name again.
    db.run("DECLARE\n"
           "  CURSOR c_emp(p_min NUMBER) IS SELECT razao_social FROM zelta_fis.empresa WHERE codigo_empresa >= p_min ORDER BY codigo_empresa;\n"
           "  v_nome VARCHAR2(60);\n  v_lista VARCHAR2(400);\n  i INTEGER := 0;\n  v_parcela NUMBER;\n"
           "BEGIN\n"
           "  OPEN c_emp(2);\n"
           "  LOOP\n    FETCH c_emp INTO v_nome;\n    EXIT WHEN c_emp%NOTFOUND;\n    v_lista := v_lista || substr(v_nome, 1, 4) || ';';\n  END LOOP;\n"
           "  CLOSE c_emp;\n"
           "  WHILE i < 5 LOOP i := i + 1; END LOOP;\n"
           "  ZELTA.PKG_TESTE.DIVIDE(p_partes => 4, p_valor => 10, p_parcela => v_parcela);\n"
           "  :nomes := v_lista; :parcela := v_parcela; :voltas := i;\n"
           "END;",
           p);
    EXPECT_EQ(p[0].value.toString(), "Serr;Serr;");
    EXPECT_DOUBLE_EQ(p[1].value.toDouble(), 2.5);
    EXPECT_EQ(p[2].value.toInt(), 5);
}

TEST(Blocks, HandlersAndErrors) {
    test::TestDatabase db;
    db::Params p = params({{"r", QVariant()}});
    // Each error is caught in an inner block of its own, so the outer one carries on and :r
    // collects a word per handler, in order. The first SELECT has no WHERE and meets several
    // companies, hence 'muitas'; company 1 already exists, hence 'dup'. In the OTHERS handler
    // SQLERRM holds the code as well as the text.
    db.run("DECLARE e_meu EXCEPTION; v NUMBER; BEGIN\n"
           "  BEGIN SELECT codigo_empresa INTO v FROM zelta_fis.empresa; EXCEPTION WHEN TOO_MANY_ROWS THEN :r := 'muitas'; END;\n"
           "  BEGIN RAISE e_meu; EXCEPTION WHEN e_meu THEN :r := :r || ',meu'; END;\n"
           "  BEGIN v := 1 / 0; EXCEPTION WHEN ZERO_DIVIDE THEN :r := :r || ',zero'; END;\n"
           "  BEGIN INSERT INTO zelta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'x');\n"
           "  EXCEPTION WHEN DUP_VAL_ON_INDEX THEN :r := :r || ',dup'; END;\n"
           "  BEGIN RAISE_APPLICATION_ERROR(-20002, 'falhou'); EXCEPTION WHEN OTHERS THEN :r := :r || ',' || SQLERRM; END;\n"
           "END;",
           p);
    EXPECT_EQ(p[0].value.toString(), "muitas,meu,zero,dup,ORA-20002: falhou");
    // With no handler the error reaches the caller: an unknown procedure as ORA-06550, a SELECT
    // INTO without a row as ORA-01403.
    EXPECT_TRUE(errorOf(db, "BEGIN NADA.FAZ; END;").startsWith("ORA-06550"));
    EXPECT_TRUE(errorOf(db, "DECLARE v NUMBER; BEGIN SELECT 1 INTO v FROM dual WHERE 1 = 0; END;").startsWith("ORA-01403: no data found"));
}

// What a routine may keep for the rows of one query: each query has its own
// number for every row it reads, a change or a block none (what they read
// next may be what they just wrote), and what was kept goes with the
// outermost statement.
TEST(Blocks, ARoutineSeesTheQueryItServesAndWhatItKeptGoesWithIt) {
    test::TestDatabase db;
    db.exec("CREATE TABLE ZELTA.ESCOPO_TESTE (N NUMBER(4), Q NUMBER(12))");
    for (int n = 1; n <= 3; ++n) db.exec(QStringLiteral("INSERT INTO ZELTA.ESCOPO_TESTE (N) VALUES (%1)").arg(n));
    QList<quint64> vistos;
    db::oracompat::Routine r;
    r.name = "ZELTA.CONSULTA_ATUAL";
    r.returnType = db::oracompat::SqlType::number(12, 0);
    // Records the query number at each call and returns it, so the tests can compare what the
    // routine saw with what the rows hold. vistos is captured by reference and must outlive the
    // calls.
    r.body = [&vistos](db::oracompat::RoutineCall& call) {
        db::SessionState& s = call.session;
        vistos << s.runningQuery;
        s.queryCache[QStringLiteral("x")] = std::make_shared<int>(1);
        // A statement of its own is a query of its own and leaves the cache be.
        call.connection.execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.ESCOPO_TESTE"));
        // The nested SELECT runs under a number of its own, so the outer query's must be put back
        // when it ends, and the end of an inner statement must not empty the cache.
        EXPECT_EQ(s.runningQuery, vistos.last());
        EXPECT_TRUE(s.queryCache.contains(QStringLiteral("x")));
        return QVariant(qlonglong(s.runningQuery));
    };
    db.routines().add(r);

    const QList<QVariantList> a = db.rows("SELECT ZELTA.CONSULTA_ATUAL FROM ZELTA.ESCOPO_TESTE");
    const QList<QVariantList> b = db.rows("SELECT ZELTA.CONSULTA_ATUAL FROM ZELTA.ESCOPO_TESTE");
    ASSERT_EQ(a.size(), 3);
    ASSERT_EQ(b.size(), 3);
    // 0 means that no query is being served, so a real query must have another number.
    EXPECT_NE(vistos.first(), 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i][0], a[0][0]);
        EXPECT_EQ(b[i][0], b[0][0]);
    }
    // The same SQL text run twice is still two queries; a shared number would let the second use
    // what the first had kept.
    EXPECT_NE(a[0][0], b[0][0]);
    EXPECT_TRUE(db.session().queryCache.isEmpty());
    EXPECT_EQ(db.session().runningQuery, 0u);

    // Forgets the six calls made by the two queries above, so that the count below covers only the
    // changes and the block.
    vistos.clear();
    db.exec("UPDATE ZELTA.ESCOPO_TESTE SET Q = ZELTA.CONSULTA_ATUAL");
    db.exec("DECLARE X NUMBER; BEGIN X := ZELTA.CONSULTA_ATUAL; END;");
    db.exec("INSERT INTO ZELTA.ESCOPO_TESTE (N, Q) SELECT 9, ZELTA.CONSULTA_ATUAL FROM DUAL");
    // Three rows updated, one call in the block and one in the INSERT make 5. The INSERT counts as
    // a change although its value comes from a SELECT, so it too sees 0.
    ASSERT_EQ(vistos.size(), 5);
    for (quint64 v : vistos) EXPECT_EQ(v, 0u);
    // The routine stored its entry in these calls as well, without a query number, and it still
    // had to go when each statement ended.
    EXPECT_TRUE(db.session().queryCache.isEmpty());
}
