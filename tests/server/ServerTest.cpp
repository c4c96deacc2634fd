// The server stand-ins, the schema and seed of a new database, and the zelta-sql console.
#include "platform/core/Decimal.h"
#include "server/StandIns.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelta;
using test::params;

namespace {

bool validCnpj(QString cnpj) {
    cnpj.remove(QRegularExpression(QStringLiteral("\\D")));
    if (cnpj.size() != 14) return false;
    auto digit = [&](int len) {
        static const int w[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < len; ++i) sum += cnpj[i].digitValue() * w[13 - len + i];
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digit(12) == cnpj[12].digitValue() && digit(13) == cnpj[13].digitValue();
}

} // namespace

TEST(Schema, SeedHasConfigurationCompaniesAndUsers) {
    test::TestDatabase db;
    EXPECT_EQ(db.value("select count(*) from zelta.config_zelta").toInt(), 1);
    EXPECT_EQ(db.value("SELECT ativa_log_auditoria FROM ZELTA.CONFIG_ZELTA").toInt(), 0);
    const auto companies = db.rows("select codigo_empresa, cgc from zelta_fis.empresa order by 1");
    ASSERT_GE(companies.size(), 2);
    for (const auto& row : companies) EXPECT_TRUE(validCnpj(row[1].toString())) << row[1].toString().toStdString();
    EXPECT_EQ(db.value("SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO",
                       params({{"USUARIO", "OPERADOR"}}))
                  .toInt(),
              0);
}

TEST(Schema, SessionHandOverRowsArePrivate) {
    test::TestDatabaseFile file;
    auto host = file.open();
    auto other = file.open();
    db::Params p = params({{"n", "*BDE*LANGUAGE"}, {"v", "2"}, {"o", 1}});
    host->execute("insert into zelta.zelta_session (name, c_value, n_value) values (:n, :v, :o)", p);
    const auto count = [](db::Connection& c) {
        return c.execute("select * from zelta.zelta_session where name like '*BDE*%' order by n_value").rows.size();
    };
    EXPECT_EQ(count(*host), 1);
    EXPECT_EQ(count(*other), 0);
    host->execute("delete zelta.zelta_session where name like '*BDE*%'");
    EXPECT_EQ(count(*host), 0);
}

// A number the system issues is taken once, whatever road wrote the first copy:
// a second document under the same access key is refused by the database, and
// the clerk is told so in words. Documents not yet numbered (no key) stay free.
TEST(Schema, AnIssuedDocumentKeyIsTakenOnce) {
    struct Case {
        const char* insert;
        const char* constraint;
    };
    const Case cases[] = {
        {"INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO) VALUES (:id, 1, :chave)",
         "UK_NOTA_FISCAL_CHAVE_ACESSO"},
        {"INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO) VALUES (:id, 1, 4817, 1, :chave)",
         "UK_CTE_CHAVE_ACESSO"},
        {"INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO) VALUES (:id, 1, 4817, 1, :chave)",
         "UK_MDFE_CHAVE_ACESSO"},
    };
    const QString key = QStringLiteral("51261211222333000181570010000048171000048170");
    for (const Case& c : cases) {
        test::TestDatabaseFile file;
        auto clerkA = file.open();
        auto clerkB = file.open();
        const QString sql = QString::fromUtf8(c.insert);
        db::Params first = params({{"id", 7001}, {"chave", key}});
        clerkB->execute(sql, first);
        QString error;
        try {
            db::Params second = params({{"id", 7002}, {"chave", key}});
            clerkA->execute(sql, second);
        } catch (const db::DatabaseError& e) {
            error = e.message();
        }
        ASSERT_TRUE(error.contains(QStringLiteral("ORA-00001"))) << c.constraint << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.constraint))) << error.toStdString();
        test::TestDatabase shown(file.open());
        EXPECT_EQ(shown.value("select zelta.pkg_erro.mensagem_erro(:1) mensagem from dual", params({{"1", error}})).toString(),
                  QStringLiteral("Atenção! Já existe um registro gravado com estes dados (restrição %1). Por favor, verifique!")
                      .arg(QString::fromUtf8(c.constraint)));
        // Two documents typed but not numbered yet: no key on either.
        const QVariant noKey(QMetaType(QMetaType::QString));
        db::Params typedA = params({{"id", 7003}, {"chave", noKey}});
        db::Params typedB = params({{"id", 7004}, {"chave", noKey}});
        clerkA->execute(sql, typedA);
        clerkB->execute(sql, typedB);
    }
}

// Two stand-ins of one routine would leave only the body registered last, and
// the callers of the first would silently get the other's writes.
TEST(StandIns, EachRoutineIsRegisteredOnce) {
    db::oracompat::RoutineRegistry registry;
    server::registerStandIns(registry);
    EXPECT_FALSE(registry.names().isEmpty());
    EXPECT_EQ(registry.replaced().join(QStringLiteral(", ")).toStdString(), "");
}

TEST(StandIns, PackageStateAndRights) {
    test::TestDatabase db;
    db.exec("BEGIN ZELTA.PKG_ZELTA.SET_USUARIO(USER); END;");
    EXPECT_EQ(db.value("select zelta.pkg_zelta.get_usuario from dual").toString(), "OPERADOR");
    db.session().packageState.insert(server::kNoDelete, 1);
    EXPECT_EQ(db.value("SELECT NVL(zelta.pkg_zelta.get_NO_DELETE,0) NO_DELETE from DUAL").toInt(), 1);
    EXPECT_EQ(db.value("SELECT NVL(zelta.pkg_zelta.get_NO_INSERT,0) NO_INSERT from DUAL").toInt(), 0);
}

TEST(StandIns, ErrorMessagesForTheClerk) {
    test::TestDatabase db;
    const char* sql = "select zelta.pkg_erro.mensagem_erro(:1) mensagem from dual";
    struct Case {
        const char* message;
        const char* shown;
    };
    for (const Case& c :
         {Case{"ORA-20001: Título já baixado", "Título já baixado"},
          Case{"ORA-20999: Falha\nORA-06512: em \"ZELTA.PKG\", line 10", "Falha"},
          Case{"ORA-00001: unique constraint (ZELTA.PK_X) violated",
               "Atenção! Já existe um registro gravado com estes dados (restrição PK_X). Por favor, verifique!"},
          Case{"Mensagem comum", "Mensagem comum"}}) {
        EXPECT_EQ(db.value(sql, params({{"1", QString::fromUtf8(c.message)}})).toString(), QString::fromUtf8(c.shown)) << c.message;
    }
    EXPECT_TRUE(db.value(sql, params({{"1", QString()}})).isNull());
}

TEST(StandIns, ConnectionFactoryOpensFromParameterLines) {
    server::installConnectionFactory();
    QTemporaryDir dir;
    const QString path = dir.filePath("factory.db");
    auto c = db::openConnection({"SERVER NAME=dev", "DATABASE FILE=" + path, "USER NAME=operador", "PASSWORD=x"});
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(c->execute("select user from dual").rows[0][0].toString(), "OPERADOR");
    db::Params company = params({{"empresa", 2}});
    c->execute("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;", company);
    EXPECT_EQ(c->execute("select zelta.pkg_zelta.get_empresa from dual").rows[0][0].toInt(), 2);
    auto memory = db::openConnection({"USER NAME=X"});
    EXPECT_EQ(memory->execute("select count(*) from zelta_fis.empresa").rows[0][0].toInt(), 3);
    EXPECT_THROW(db::openConnection({"DATABASE FILE=" + dir.filePath("missing/dir/x.db")}), db::DatabaseError);
}

TEST(ZeltaSql, JsonLinesPerStatement) {
    const QString exe = QCoreApplication::applicationDirPath() + "/../../host/zelta-sql";
    if (!QFileInfo::exists(exe)) GTEST_SKIP() << "zelta-sql is not built";
    QTemporaryDir dir;
    QProcess p;
    p.start(exe, {"--db", dir.filePath("z.db"), "--json", "-c",
                  "select codigo_empresa, uf, to_date('01/02/2024 10:00:00','DD/MM/YYYY HH24:MI:SS') d, null n, 1.5 f "
                  "from zelta_fis.empresa where codigo_empresa = 1",
                  "-c", "update zelta.parameters set name = 'x'", "-c", "select nada from dual"});
    ASSERT_TRUE(p.waitForFinished(180000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], R"({"columns":["CODIGO_EMPRESA","UF","D","N","F"],"rows":[[1,"MT","2024-02-01 10:00:00",null,1.5]]})");
    EXPECT_EQ(lines[1], R"({"rowcount":1})");
    EXPECT_EQ(lines[2], R"({"error":"ORA-00904: \"NADA\": invalid identifier"})");
    EXPECT_EQ(p.exitCode(), 1);

    // A script with a block ended by "/" and a second run on the same file.
    QFile script(dir.filePath("s.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("select name from zelta.parameters;\nBEGIN\n  ZELTA.PKG_ZELTA.SET_EMPRESA(2);\nEND;\n/\n"
                 "select zelta.pkg_zelta.get_empresa e from dual;\n");
    script.close();
    p.start(exe, {"--db", dir.filePath("z.db"), "--json", script.fileName()});
    ASSERT_TRUE(p.waitForFinished(180000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              "{\"columns\":[\"NAME\"],\"rows\":[[\"x\"]]}\n{\"rowcount\":0}\n{\"columns\":[\"E\"],\"rows\":[[2]]}\n");
    EXPECT_EQ(p.exitCode(), 0);
}

// The plan command runs nothing and shows whether SQLite searches by an index
// or scans: the same query before and after the index is made.
TEST(ZeltaSql, PlanShowsTheIndexThatServesAStatement) {
    const QString exe = QCoreApplication::applicationDirPath() + "/../../host/zelta-sql";
    if (!QFileInfo::exists(exe)) GTEST_SKIP() << "zelta-sql is not built";
    QTemporaryDir dir;
    const QString file = dir.filePath("z.db");
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(exe, QStringList{"--db", file} + args);
        EXPECT_TRUE(p.waitForFinished(180000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    auto plan = [&](const QString& sql) {
        const QStringList lines = run({"--plan", "--json", "-c", sql}).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 1);
        const QJsonObject o = QJsonDocument::fromJson(lines.value(0).toUtf8()).object();
        QStringList steps;
        for (const QJsonValue& v : o.value("plan").toArray()) steps.append(v.toString());
        return std::pair{o.value("rewritten").toString(), steps.join('\n')};
    };
    // Rows of a dozen companies: a session's close gathers statistics, and on a
    // table of one row the planner rightly prefers reading it whole.
    QStringList criacao{"-c", "CREATE TABLE ZELTA.PLANO_TESTE (ID NUMBER(10), EMPRESA NUMBER(5), DATA DATE)"};
    for (int i = 1; i <= 60; ++i)
        criacao << "-c" << QStringLiteral("INSERT INTO ZELTA.PLANO_TESTE VALUES (%1, %2, SYSDATE - %1)").arg(i).arg(i % 12);
    run(criacao);
    const QString query = "SELECT ID FROM ZELTA.PLANO_TESTE WHERE EMPRESA = :EMPRESA AND DATA >= TRUNC(SYSDATE) - 30";

    const auto [rewritten, scan] = plan(query);
    EXPECT_TRUE(rewritten.contains("PLANO_TESTE", Qt::CaseInsensitive)) << rewritten.toStdString();
    EXPECT_TRUE(scan.contains("SCAN")) << scan.toStdString();
    EXPECT_FALSE(scan.contains("INDEX")) << scan.toStdString();

    run({"-c", "CREATE INDEX ZELTA.PLANO_TESTE_EMPRESA_DATA ON ZELTA.PLANO_TESTE (EMPRESA, DATA)"});
    const QString search = plan(query).second;
    EXPECT_TRUE(search.contains("SEARCH")) << search.toStdString();
    EXPECT_TRUE(search.contains("PLANO_TESTE_EMPRESA_DATA", Qt::CaseInsensitive)) << search.toStdString();

    // A change is planned, never made; a statement that does not parse fails as it would run.
    EXPECT_TRUE(plan("DELETE FROM ZELTA.PLANO_TESTE WHERE EMPRESA = 2")
                    .second.contains("PLANO_TESTE_EMPRESA_DATA", Qt::CaseInsensitive));
    EXPECT_EQ(run({"--json", "-c", "SELECT COUNT(*) N FROM ZELTA.PLANO_TESTE"}),
              "{\"columns\":[\"N\"],\"rows\":[[60]]}\n");
    QProcess bad;
    bad.start(exe, {"--db", file, "--plan", "--json", "-c", "SELECT NADA FROM ZELTA.PLANO_TESTE"});
    ASSERT_TRUE(bad.waitForFinished(180000));
    EXPECT_EQ(bad.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(bad.readAllStandardOutput()).contains("ORA-00904"));
}

// The company check a list calls for every row asks the user-company table
// once per company, and again only when the user, the current company or the
// rows changed.
TEST(StandIns, CompanyPermissionIsCachedUntilTheUserTheCompanyOrTheRowsChange) {
    test::TestDatabase db;
    db.exec("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)");
    int consultas = 0;
    db.engine().setStatementHook([&](const QString& sql, bool nested) {
        if (nested && sql.contains("ZELTA.USUARIO_EMPRESA")) ++consultas;
    });
    const QString sql =
        "SELECT ZELTA.PERMISSAO_EMPRESA(10) A, ZELTA.PERMISSAO_EMPRESA(12) B "
        "FROM ZELTA_FIS.EMPRESA, ZELTA_FIS.EMPRESA E2";
    auto respostas = [&] {
        const db::Result r = db.engine().execute(sql);
        EXPECT_GT(r.rows.size(), 1);
        QSet<QString> vistas;
        for (const QVariantList& linha : r.rows) vistas.insert(linha[0].toString() + linha[1].toString());
        EXPECT_EQ(vistas.size(), 1) << "one answer for every row";
        return vistas.isEmpty() ? QString() : *vistas.begin();
    };
    EXPECT_EQ(respostas(), "10");
    EXPECT_EQ(consultas, 2);
    EXPECT_EQ(respostas(), "10");
    EXPECT_EQ(consultas, 2) << "kept between statements of the session";

    db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(12); END;");
    EXPECT_EQ(respostas(), "10");
    EXPECT_EQ(consultas, 4) << "the current company changed";

    // Another user, listed for no company, sees every one.
    db.session().packageState.insert(QString::fromLatin1(server::kUsuario), "gerente");
    EXPECT_EQ(respostas(), "11");
    EXPECT_EQ(consultas, 6) << "the user changed";

    db.exec("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('GERENTE', 12)");
    EXPECT_EQ(respostas(), "01") << "a row written since is seen";
    db.session().packageState.insert(QString::fromLatin1(server::kUsuario), "OPERADOR");
    EXPECT_EQ(respostas(), "10");
    db.engine().setStatementHook({});
}

// A row another workstation commits is seen by the next statement of this one.
TEST(StandIns, CompanyPermissionSeesAnotherSessionsCommit) {
    QTemporaryDir dir;
    const QString file = dir.filePath("z.db");
    auto a = db::oracompat::EmbeddedConnection::openFile(file, server::databaseSetup(), {QStringLiteral("OPERADOR")});
    auto b = db::oracompat::EmbeddedConnection::openFile(file, server::databaseSetup(), {QStringLiteral("OPERADOR")});
    const QString sql = "SELECT ZELTA.PERMISSAO_EMPRESA(12) FROM DUAL";
    EXPECT_EQ(a->execute(sql).rows[0][0].toInt(), 1);
    b->execute("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)");
    EXPECT_EQ(a->execute(sql).rows[0][0].toInt(), 0);
}

TEST(StandIns, ReplicationModeIsASessionFlag) {
    test::TestDatabase db;
    db.exec("BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    EXPECT_EQ(db.session().packageState.value(server::kReplicationMode).toInt(), 1);
    db.exec("BEGIN ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; COMMIT; END;");
    EXPECT_EQ(db.session().packageState.value(server::kReplicationMode).toInt(), 0);
}

TEST(StandIns, AccountingInconsistenciesAreRecordedAndCleared) {
    test::TestDatabase db;
    QVariantMap row{{"CODIGO_EMPRESA", 1}, {"DATA", QDateTime(QDate(2024, 3, 1), QTime())}, {"CHAVE", "NF 10"},
                    {"ESPECIE", "NF"}, {"DOCUMENTO", "10"}, {"DESCRICAO_ERRO", "Conta contábil não informada"}};
    db.session().packageState.insert(server::kInconsistencias, QVariantList{row});
    db.exec("BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(db.value("SELECT substr(DESCRICAO_ERRO, 1, 250) DESCRICAO FROM ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY DATA, ESPECIE")
                  .toString(),
              QString::fromUtf8("Conta contábil não informada"));
    db.exec("BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(db.value("select count(*) from zelta_fis.inconsistencia_contabilizacao").toInt(), 0);
    EXPECT_FALSE(db.session().packageState.contains(server::kInconsistencias));
}

TEST(Catalogue, DictionaryViewsDescribeTheSchema) {
    test::TestDatabase db;
    EXPECT_EQ(test::render(db.rows("select data_type, data_length, nullable from all_tab_columns where owner = 'ZELTA_FIS' "
                                   "and table_name = 'EMPRESA' and column_name = :c",
                                   params({{"c", "RAZAO_SOCIAL"}}))),
              "VARCHAR2|60|N");
    EXPECT_EQ(test::render(db.rows("select data_precision, data_scale from all_tab_columns where table_name = 'EMPRESA' and owner = 'ZELTA_FIS' "
                                   "and column_name = 'CODIGO_EMPRESA'")),
              "4|0");
    EXPECT_EQ(db.value("select count(*) from all_tables where owner = 'ZELTA_RH' and table_name = 'FUNCIONARIO'").toInt(), 1);
    EXPECT_EQ(db.value("select count(*) from all_sequences where sequence_owner = 'ZELTA' and sequence_name = 'SQ_PREFERENCIA_USUARIO'").toInt(), 1);
    EXPECT_EQ(db.value("select object_type from all_objects where object_name = 'SQ_USUARIO_PREFERENCIAS'").toString(), "SEQUENCE");
}

TEST(StandIns, NoteSendingRoutinesDenyValidateAndDescribe) {
    test::TestDatabase db;
    db.exec("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (7, 1, 'P')");
    db.exec("BEGIN ZELTA_NFE.pkg_nota_fiscal.validaregratransportadora(7); END;");
    EXPECT_THROW(db.exec("BEGIN ZELTA_NFE.pkg_nota_fiscal.validaregratransportadora(8); END;"), db::DatabaseError);
    db.exec("BEGIN ZELTA_NFE.pkg_nota_fiscal.denegar_nfe_facade(7); END;");
    EXPECT_EQ(db.value("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7").toString(), "G");
    EXPECT_THROW(db.exec("BEGIN ZELTA_NFE.pkg_nota_fiscal.denegar_nfe_facade(8); END;"), db::DatabaseError);
    EXPECT_EQ(db.value("SELECT ZELTA_NFE.DESCRICAO_SITUACAO('G') FROM DUAL").toString(), QString::fromUtf8("Denegada"));
    EXPECT_EQ(db.value("SELECT ZELTA_NFE.DESCRICAO_SITUACAO('D') FROM DUAL").toString(), QString::fromUtf8("Em Digitação"));
    EXPECT_EQ(db.value("SELECT ZELTA_NFE.DESCRICAO_SITUACAO('Z') FROM DUAL").toString(), "Z");
}

TEST(StandIns, ValorRecebidoTodosSumsEveryKindOfReceiptOfTheTitle) {
    test::TestDatabase db;
    const char* soma = "SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(:T) FROM DUAL";
    EXPECT_DOUBLE_EQ(db.value(soma, params({{"T", 1}})).toDouble(), 0.0);
    db.exec("INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
            "VALUES (10, 1, 100.25)");
    db.exec("INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
            "VALUES (11, 1, NULL)");
    db.exec("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
            "VALUES (1, 1, 50)");
    db.exec("INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
            "VALUES (1, 1, 9.75)");
    db.exec("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) "
            "VALUES (2, 2, 70)");
    EXPECT_DOUBLE_EQ(db.value(soma, params({{"T", 1}})).toDouble(), 160.0);
    EXPECT_DOUBLE_EQ(db.value(soma, params({{"T", 2}})).toDouble(), 70.0);
    EXPECT_DOUBLE_EQ(db.value(soma, params({{"T", 3}})).toDouble(), 0.0);
    // Callable from a block as the cancellation checks call it.
    db.exec("DECLARE V NUMBER; BEGIN V := ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(2); "
            "UPDATE ZELTA_FIN.RECEBIMENTO_FATURA SET VALOR_LIQUIDO = V + 1 WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 2; END;");
    EXPECT_DOUBLE_EQ(db.value(soma, params({{"T", 2}})).toDouble(), 71.0);
}

TEST(StandIns, CouponFormattingAndPaymentIndicator) {
    test::TestDatabase db;
    const struct {
        const char* sql;
        QVariant esperado;
    } casos[] = {
        {"SELECT ZELTA_PDV.FORMAT_VALOR_NFCE(64.9, 2) FROM DUAL", QStringLiteral("64.90")},
        {"SELECT ZELTA_PDV.FORMAT_VALOR_NFCE(1.5, 4) FROM DUAL", QStringLiteral("1.5000")},
        // Halves away from zero, on the exact value (2.675 and 1.005 as doubles lie just below).
        {"SELECT ZELTA_PDV.FORMAT_VALOR_NFCE(2.675, 2) FROM DUAL", QStringLiteral("2.68")},
        {"SELECT ZELTA_PDV.FORMAT_VALOR_NFCE(1.005, 2) FROM DUAL", QStringLiteral("1.01")},
        {"SELECT ZELTA_PDV.FORMAT_VALOR_NFCE(-2.675, 2) FROM DUAL", QStringLiteral("-2.68")},
        {"SELECT ZELTA_PDV.FORMAT_VALOR_NFCE(1234.56785, 4) FROM DUAL", QStringLiteral("1234.5679")},
        {"SELECT ZELTA_PDV.FORMAT_VALOR_NFCE(NULL, 2) FROM DUAL", QVariant()},
        {"SELECT ZELTA_PDV.FORMAT_DATE_NFCE(NULL) FROM DUAL", QVariant()},
    };
    for (const auto& c : casos) {
        const QVariant v = db.value(QString::fromLatin1(c.sql));
        EXPECT_EQ(v.isNull(), c.esperado.isNull()) << c.sql;
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.sql;
        }
    }
    EXPECT_TRUE(db.value("SELECT ZELTA_PDV.FORMAT_DATE_NFCE(TO_DATE('01/12/2026 10:15:00', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL")
                    .toString()
                    .contains(QRegularExpression(QStringLiteral("^2026-12-01T10:15:00[+-]\\d\\d:\\d\\d$"))));

    // Cash and debit card: at sight; a credit card makes it on credit.
    db.exec("INSERT INTO ZELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (1, '01')");
    db.exec("INSERT INTO ZELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (2, '04')");
    db.exec("INSERT INTO ZELTA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (3, '03')");
    db.exec("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) VALUES (1, 7, 1, 10)");
    db.exec("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) VALUES (2, 7, 2, 10)");
    EXPECT_EQ(db.value("SELECT ZELTA_PDV.RETORNA_FORMA_PGTO_NFCE(7) FROM DUAL").toString(), QStringLiteral("0"));
    db.exec("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) VALUES (3, 7, 3, 10)");
    EXPECT_EQ(db.value("SELECT ZELTA_PDV.RETORNA_FORMA_PGTO_NFCE(7) FROM DUAL").toString(), QStringLiteral("1"));
}

// Gross weights and credit figures are exact: non-round packaging weights and
// titles that a binary double would leave a hair off.
TEST(StandIns, GrossWeightCreditAndItemValueFiguresAreExact) {
    test::TestDatabase db;
    db.exec(
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, PESO_EMBALAGEM) VALUES (9701, '9701', "
        "0.137)");
    db.exec(
        "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, LIMITE_CREDITO) VALUES (9702, 'CLIENTE EXATO', 1000.3)");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (9703, 9702, "
        "0.1)");
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (9704, 9702, "
        "0.2)");
    const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"SELECT ZELTA_VEN.PESO_BRUTO_PRODUTO(9701, 12.345, 0, 3) FROM DUAL", "12.756"},
        {"SELECT ZELTA_VEN.PESO_BRUTO_PRODUTO(9701, 0.1, 0.2, 7) FROM DUAL", "1.259"},
        {"SELECT ZELTA_VEN.PESO_BRUTO_PRODUTO(9999, 4.321, 0, 2) FROM DUAL", "4.321"}, // no product: no packaging
        {"SELECT ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(9702) FROM DUAL", "1000.3"},
        {"SELECT ZELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(9702) FROM DUAL", "0.3"},
        {"SELECT ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(9702, 0, 0) FROM DUAL", "0"},
        // An item's value: by its quantity until shipped, then by the weighed weight (or shipped units).
        {"SELECT ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(0, 'U', 0, 1.005, 0, 1, 0, 'UN', 'KG', 0, 1058, 1, NULL, 2) FROM DUAL", "1.01"},
        {"SELECT ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(0, 'P', 0, 2.675, 0, 1, 0, 'KG', 'KG', 0, 1058, 1, NULL, 2) FROM DUAL", "2.68"},
        {"SELECT ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(1, 'P', 12.345, 10.1, 0, 12, 0, 'KG', 'KG', 0, 1058, 1, NULL, 2) FROM DUAL", "124.68"},
        {"SELECT ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(1, 'U', 0, 3.3333, 7, 9, 0, 'UN', 'KG', 0, 1058, 1, NULL, 2) FROM DUAL", "23.33"},
    };
    for (const auto& c : casos) {
        const QVariant v = db.value(QString::fromLatin1(c.sql));
        // The value itself, not a reading of it to 15 digits, which would hide a double's error.
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.esperado)) << c.sql << " " << v.typeName();
    }
    db.exec("DECLARE V NUMBER; BEGIN ZELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(9702, V, 1); END;");
    const auto hist = db.rows(
        "SELECT VALOR_DISPONIVEL, VALOR_DEBITO_TOTAL FROM ZELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL "
        " WHERE CODIGO_CLIENTE = 9702");
    ASSERT_EQ(hist.size(), 1);
    EXPECT_EQ(hist[0][0].toString(), QStringLiteral("1000"));
    EXPECT_EQ(hist[0][1].toString(), QStringLiteral("0.3"));
}

// The incoming item's rate-difference figures and CIAP instalments, to the
// cent as the database rounds (halves away from zero) on the exact values.
TEST(StandIns, IncomingRateDifferenceAndCiapInstalmentsAreExact) {
    test::TestDatabase db;
    const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        // Base by the "D" form: (value - origin ICMS) / (1 - internal rate).
        {"SELECT ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA('D', 1000, 11, 7, 18, 0, NULL) FROM DUAL", "1134.15"},
        {"SELECT ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA('S', 333.335, 11, 7, 18, 0, NULL) FROM DUAL", "333.34"},
        {"SELECT ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA('D', 1000, 11, 7, 18, 1, 250.125) FROM DUAL", "250.13"},
        {"SELECT ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('D', 1000, 1134.15, 11, 18, 7) FROM DUAL", "134.15"},
        {"SELECT ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('S', 0, 100.25, 18, 0, 0) FROM DUAL", "18.05"},
        {"SELECT ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('D', 1000, 100, 11, 7, 12) FROM DUAL", "0"},
        {"SELECT ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('N', 1000, 1134.15, 11, 18, 7) FROM DUAL", "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db.value(QString::fromLatin1(c.sql)).toString(), QString::fromLatin1(c.esperado)) << c.sql;

    // 100.01 of credit over three instalments of 33.335: two of 33.34, the last takes the rest.
    db.exec("BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(9801, 3, 100.01, 33.335); END;");
    const auto parcelas = db.rows(
        "SELECT VALOR FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 9801 ORDER BY NUMERO_PARCELA");
    ASSERT_EQ(parcelas.size(), 3);
    EXPECT_EQ(parcelas[0][0].toString(), QStringLiteral("33.34"));
    EXPECT_EQ(parcelas[1][0].toString(), QStringLiteral("33.34"));
    EXPECT_EQ(parcelas[2][0].toString(), QStringLiteral("33.33"));
}

TEST(StandIns, EntityTelephoneAsTyped) {
    test::TestDatabase db;
    db.exec("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FONE) VALUES (94001, 'Casa de Carnes Pantanal', ' (67) 3321-4455 ')");
    db.exec("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FONE) VALUES (94002, 'Frigorífico Sem Fone', '  ')");
    EXPECT_EQ(db.value("SELECT ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(94001) FROM DUAL").toString(),
              QStringLiteral("(67) 3321-4455"));
    EXPECT_EQ(db.value("SELECT ZELTA.SO_NUMERO(ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(94001)) FROM DUAL").toString(),
              QStringLiteral("6733214455"));
    for (const char* sql : {"SELECT ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(94002) FROM DUAL",
                            "SELECT ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(99999) FROM DUAL",
                            "SELECT ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(NULL) FROM DUAL"}) {
        SCOPED_TRACE(sql);
        EXPECT_TRUE(db.value(sql).isNull());
    }
}
