// Name resolution across schemas, DML with Oracle's conversions and errors, DDL, sequences.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

using namespace zelta;
using test::errorOf;
using test::params;
using test::runCases;

namespace {
struct Engine : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override { db.setClock(test::fixedNow()); }
};
} // namespace

TEST_F(Engine, SchemaResolution) {
    runCases(db, {
        // Unqualified names that exist in one schema only resolve.
        {"select descricao from modalidade_frete_nfe where codigo_modalidade_frete = 9", "Sem Ocorrência de Transporte"},
        // TABLE.COLUMN works when FROM names the table without alias.
        {"select EMPRESA.UF from ZELTA_FIS.EMPRESA where EMPRESA.CODIGO_EMPRESA = 2", "GO"},
        // SCHEMA.TABLE.COLUMN.
        {"select ZELTA_FIS.EMPRESA.UF from ZELTA_FIS.EMPRESA where ZELTA_FIS.EMPRESA.CODIGO_EMPRESA = 3", "SP"},
        // Unquoted names are case-insensitive.
        {"Select Uf From Zelta_Fis.Empresa Where Codigo_Empresa = 1", "MT"},
    });
}

TEST_F(Engine, SchemaResolutionErrors) {
    db.exec("create table zelta_mat.empresa (codigo_empresa number(4))");
    EXPECT_TRUE(errorOf(db, "select * from empresa").startsWith("ORA-00942: table or view does not exist"));
    EXPECT_TRUE(errorOf(db, "select * from zelta.nada").startsWith("ORA-00942: table or view does not exist: ZELTA.NADA"));
    EXPECT_EQ(errorOf(db, "select nada from zelta_fis.empresa"), "ORA-00904: \"NADA\": invalid identifier");
    EXPECT_EQ(errorOf(db, "select e.nada from zelta_fis.empresa e"), "ORA-00904: \"E\".\"NADA\": invalid identifier");
    EXPECT_TRUE(errorOf(db, "select codigo_empresa from zelta_fis.empresa a, zelta_fis.empresa b").startsWith("ORA-00918"));
    EXPECT_EQ(errorOf(db, "select nada(1) from dual"), "ORA-00904: \"NADA\": invalid identifier");
    EXPECT_TRUE(errorOf(db, "selec 1 from dual").startsWith("ORA-00900: invalid SQL statement"));
    EXPECT_TRUE(errorOf(db, "select 1 from dual connect by level < 3").startsWith("ORA-03001: unimplemented feature: CONNECT BY"));
}

TEST_F(Engine, ConstraintErrorsCarryOracleTexts) {
    EXPECT_EQ(errorOf(db, "insert into zelta_fis.empresa (codigo_empresa, razao_social) values (1, 'Outra')"),
              "ORA-00001: unique constraint (ZELTA_FIS.PK_EMPRESA) violated");
    EXPECT_EQ(errorOf(db, "insert into zelta_fis.empresa (codigo_empresa) values (9)"),
              "ORA-01400: cannot insert NULL into (\"ZELTA_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\")");
    // '' is NULL, also when bound.
    EXPECT_EQ(errorOf(db, "insert into zelta_fis.empresa (codigo_empresa, razao_social) values (9, :r)", params({{"r", QString("")}})),
              "ORA-01400: cannot insert NULL into (\"ZELTA_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\")");
    EXPECT_EQ(errorOf(db, "update zelta_fis.empresa set razao_social = '' where codigo_empresa = 1"),
              "ORA-01407: cannot update (\"ZELTA_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\") to NULL");
    EXPECT_EQ(errorOf(db, "update zelta_fis.empresa set uf = 'ABC' where codigo_empresa = 1"),
              "ORA-12899: value too large for column \"ZELTA_FIS\".\"EMPRESA\".\"UF\" (actual: 3, maximum: 2)");
    EXPECT_TRUE(errorOf(db, "update zelta_fis.empresa set codigo_empresa = 12345 where codigo_empresa = 1").startsWith("ORA-01438"));
    EXPECT_EQ(errorOf(db, "select 1/0 from dual"), "ORA-01476: divisor is equal to zero");
    EXPECT_EQ(errorOf(db, "select to_number('1.5') from dual"), "ORA-01722: invalid number");
    EXPECT_TRUE(errorOf(db, "insert into zelta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) values (1, 99, 'x')").startsWith("ORA-02291"));
    EXPECT_TRUE(errorOf(db, "select 1 from dual where :a = 1").startsWith("ORA-01008: not all variables bound"));
    // Nothing of a failed statement stays.
    EXPECT_EQ(db.value("select count(*) from zelta_fis.empresa").toInt(), 3);
}

TEST_F(Engine, BindsConvertTextUnderNls) {
    // InsereClausulaIn binds its values as text in the client's formats.
    db.exec("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )", params({{"CHAVE", 7}, {"DADOS", "1,5"}}));
    db.exec("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , DATA )VALUES ( :CHAVE , :DADOS )", params({{"CHAVE", 7}, {"DADOS", "15/03/2024"}}));
    db.exec("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , DATA )VALUES ( :CHAVE , :DADOS )", params({{"CHAVE", 7}, {"DADOS", "16/03/2024 08:30:00"}}));
    db.exec("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :CHAVE , :DADOS )", params({{"CHAVE", 7}, {"DADOS", "abc"}}));
    runCases(db, {
        {"select numero, data, caracter from zelta.clausula_in where chave = 7 order by data, numero",
         "NULL|2024-03-15 00:00:00|NULL;NULL|2024-03-16 08:30:00|NULL;1.5|NULL|NULL;NULL|NULL|abc"},
    });
    EXPECT_EQ(db.value("select count(*) from zelta.clausula_in where data = :d", params({{"d", "15/03/2024"}})).toInt(), 1);
    EXPECT_EQ(db.value("select count(*) from zelta.clausula_in where data >= :d", params({{"d", QDateTime(QDate(2024, 3, 16), QTime())}})).toInt(), 1);
    EXPECT_EQ(db.value("select count(*) from zelta.clausula_in where numero = :n", params({{"n", 1.5}})).toInt(), 1);
    EXPECT_TRUE(errorOf(db, "insert into zelta.clausula_in (chave, data) values (1, :d)", params({{"d", "31/02/2024"}})).startsWith("ORA-01839"));
}

TEST_F(Engine, DateColumnsComeBackAsDateTimes) {
    db.exec("insert into zelta.log_zelta (usuario, data, form, action, observacao) values (USER, sysdate, :f, :a, :o)",
            params({{"f", "TF_Teste"}, {"a", "Inclusão"}, {"o", "ok"}}));
    const db::Result r = db.connection().execute("select usuario, data, data + 1 amanha, form from zelta.log_zelta");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.columns[1].type, db::FieldType::DateTime);
    EXPECT_EQ(r.columns[2].type, db::FieldType::DateTime);
    EXPECT_EQ(r.rows[0][0].toString(), "OPERADOR");
    EXPECT_EQ(r.rows[0][1].toDateTime(), test::fixedNow());
    EXPECT_EQ(r.rows[0][2].toDateTime(), test::fixedNow().addDays(1));
}

TEST_F(Engine, NumberColumnsRoundToTheirScale) {
    db.exec("create table zelta.t_num (id integer, valor number(10,2), qtd number(5))");
    db.exec("insert into zelta.t_num values (1, 10.005, 2.5)");
    db.exec("insert into zelta.t_num (id, valor) values (:id, :v)", params({{"id", 2}, {"v", 1.0 / 3.0}}));
    runCases(db, {{"select id, valor, qtd from zelta.t_num order by id", "1|10.01|3;2|0.33|NULL"}});
    const db::Result r = db.connection().execute("select id, valor, qtd from zelta.t_num");
    EXPECT_EQ(r.columns[0].type, db::FieldType::Integer);
    EXPECT_EQ(r.columns[1].type, db::FieldType::Float);
    EXPECT_EQ(r.columns[2].type, db::FieldType::Integer);
}

TEST_F(Engine, DdlWithDefaultsViewsAndIndexes) {
    db.exec("CREATE TABLE ZELTA.T_DDL (ID NUMBER(10) NOT NULL, NOME VARCHAR2(20) DEFAULT 'sem nome', "
            "CRIADO DATE DEFAULT SYSDATE, ATIVO CHAR(1) DEFAULT 'S' CHECK (ATIVO IN ('S','N')), TEXTO CLOB, ARQUIVO BLOB, "
            "CONSTRAINT PK_T_DDL PRIMARY KEY (ID)) TABLESPACE USERS");
    db.exec("CREATE UNIQUE INDEX ZELTA.UK_T_DDL_NOME ON ZELTA.T_DDL (NOME)");
    db.exec("CREATE OR REPLACE VIEW ZELTA.V_DDL AS SELECT ID, NOME, CRIADO + 1 DEPOIS FROM ZELTA.T_DDL");
    db.exec("insert into zelta.t_ddl (id) values (1)");
    runCases(db, {
        {"select id, nome, criado, ativo from zelta.t_ddl", "1|sem nome|2024-03-15 10:30:00|S"},
        {"select nome, depois from v_ddl", "sem nome|2024-03-16 10:30:00"},
    });
    EXPECT_EQ(errorOf(db, "insert into zelta.t_ddl (id, nome) values (2, 'sem nome')"), "ORA-00001: unique constraint (ZELTA.UK_T_DDL_NOME) violated");
    EXPECT_TRUE(errorOf(db, "insert into zelta.t_ddl (id, ativo) values (3, 'X')").startsWith("ORA-02290: check constraint"));
    EXPECT_TRUE(errorOf(db, "create table zelta.t_ddl (x number)").startsWith("ORA-00955"));
    db.exec("drop view zelta.v_ddl");
    db.exec("truncate table zelta.t_ddl");
    EXPECT_EQ(db.value("select count(*) from zelta.t_ddl").toInt(), 0);
}

TEST_F(Engine, SequencesNextvalAndCurrval) {
    db.exec("CREATE SEQUENCE ZELTA.SQ_TESTE START WITH 10 INCREMENT BY 5");
    EXPECT_EQ(errorOf(db, "select zelta.sq_teste.currval from dual"),
              "ORA-08002: sequence ZELTA.SQ_TESTE.CURRVAL is not yet defined in this session");
    runCases(db, {
        {"SELECT ZELTA.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL", "10"},
        {"select sq_teste.nextval, sq_teste.currval from dual", "15|15"},
    });
    db.exec("create table zelta.t_seq (id number(10), ref number(10))");
    db.exec("insert into zelta.t_seq (id) values (zelta.sq_teste.nextval)");
    db.exec("update zelta.t_seq set ref = sq_teste.currval");
    runCases(db, {{"select id, ref from zelta.t_seq", "20|20"}});
    EXPECT_TRUE(errorOf(db, "select zelta.sq_nada.nextval from dual").startsWith("ORA-02289: sequence does not exist"));
    db.exec("create sequence zelta.sq_curto maxvalue 2");
    db.value("select zelta.sq_curto.nextval from dual");
    db.value("select zelta.sq_curto.nextval from dual");
    EXPECT_TRUE(errorOf(db, "select zelta.sq_curto.nextval from dual").startsWith("ORA-08004"));
}

TEST_F(Engine, RepeatedStatementIsRewrittenOnce) {
    const QString sql = "select razao_social from zelta_fis.empresa where codigo_empresa = :c";
    const int before = db.engine().rewriteCount();
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(db.value(sql, params({{"c", i}})).isNull());
    EXPECT_EQ(db.engine().rewriteCount() - before, 1);
}

TEST_F(Engine, AlterSessionChangesNls) {
    db.exec("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'");
    db.exec("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'");
    runCases(db, {{"select to_char(date '2024-01-02'), to_char(1.5), to_number('2.5') from dual", "2024-01-02|1.5|2.5"}});
}

TEST_F(Engine, ForeignKeyAndBlockErrorTexts) {
    db.exec("insert into zelta_mat.integracao_api (id_integracao_api, nome) values (1, 'API')");
    db.exec("insert into zelta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) values (1, 1, 'clientes')");
    EXPECT_EQ(errorOf(db, "insert into zelta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) values (2, 2, 'x')"),
              "ORA-02291: integrity constraint (ZELTA_MAT.FK_INTEGRACAO_RECURSO_API) violated - parent key not found");
    EXPECT_EQ(errorOf(db, "delete zelta_mat.integracao_api where id_integracao_api = 1"),
              "ORA-02292: integrity constraint (ZELTA_MAT.FK_INTEGRACAO_RECURSO_API) violated - child record found");
    EXPECT_TRUE(errorOf(db, "BEGIN\n  NULL\nEND;").startsWith("ORA-06550: line 3"));
}

TEST_F(Engine, CharColumnsKeepBlankPaddedValues) {
    db.exec("create table zelta.t_char (codigo char(3), outro char(5), texto varchar2(5), padrao char(2) default 'S')");
    db.exec("insert into zelta.t_char (codigo, outro, texto) values ('A', 'A', 'A')");
    db.exec("insert into zelta.t_char (codigo, outro, texto) values (:c, :c, :c)", params({{"c", "B"}}));
    db.exec("insert into zelta.t_char (codigo, texto) select 'C', texto from zelta.t_char where texto = 'A'");
    db.exec("update zelta.t_char set outro = 'CC' where codigo = 'C'");
    db.exec("insert into zelta.t_char (codigo, texto) values (:c, 'vazio')", params({{"c", QString("")}}));
    runCases(db, {
        // Stored and read padded to the column's size; LENGTH counts the blanks.
        {"select '[' || codigo || ']', length(codigo), '[' || padrao || ']' from zelta.t_char where texto = 'A' order by 1",
         "[A  ]|3|[S ];[C  ]|3|[S ]"},
        {"select '[' || outro || ']' from zelta.t_char where codigo = 'C'", "[CC   ]"},
        // Against literals and IN lists the comparison is blank-padded, as Oracle's.
        {"select count(*) from zelta.t_char where codigo = 'A'", "1"},
        {"select count(*) from zelta.t_char where 'A' = codigo", "1"},
        {"select count(*) from zelta.t_char where codigo = 'A  '", "1"},
        {"select count(*) from zelta.t_char where codigo in ('A', 'B')", "2"},
        {"select count(*) from zelta.t_char where codigo not in ('A', 'B')", "1"},
        {"select count(*) from zelta.t_char where codigo > 'A'", "2"},
        // Two CHAR columns of different sizes compare without their trailing blanks.
        {"select count(*) from zelta.t_char where codigo = outro", "2"},
        // VARCHAR2 compares as written.
        {"select count(*) from zelta.t_char where texto = 'A  '", "0"},
        // '' is NULL for CHAR too.
        {"select count(*) from zelta.t_char where codigo is null", "1"},
    });
    // A bound value is VARCHAR2 to Oracle: compared without padding.
    EXPECT_EQ(db.value("select count(*) from zelta.t_char where codigo = :c", params({{"c", "B"}})).toInt(), 0);
    EXPECT_EQ(db.value("select count(*) from zelta.t_char where codigo = :c", params({{"c", "B  "}})).toInt(), 1);
    EXPECT_EQ(db.value("select count(*) from zelta.t_char where trim(codigo) = :c", params({{"c", "B"}})).toInt(), 1);
    EXPECT_TRUE(errorOf(db, "insert into zelta.t_char (codigo) values ('ABCD')").startsWith("ORA-12899"));
    EXPECT_TRUE(errorOf(db, "insert into zelta.t_char (codigo) values (:c)", params({{"c", "ABCD"}})).startsWith("ORA-12899"));
    EXPECT_TRUE(errorOf(db, "update zelta.t_char set codigo = texto || 'XYZ'").startsWith("ORA-12899"));
}

// A new database creates its views after every table of every schema, so a
// view over "*" sees the columns added further down, whether or not comments
// head the view.
TEST(SchemaSetup, ViewsAreCreatedAfterEveryTableEvenUnderComments) {
    db::oracompat::DatabaseSetup setup;
    setup.schema.append(
        {QStringLiteral("ZELTA"),
         QStringLiteral(
             "CREATE TABLE BASE (A NUMBER(2));\n"
             "-- Every column of the base.\n"
             "CREATE VIEW V_BASE_COMENTADA AS SELECT B.* FROM ZELTA.BASE B;\n"
             "/* the same, under a block comment */ CREATE VIEW V_BASE_BLOCO AS SELECT B.* FROM ZELTA.BASE B;\n"
             "CREATE VIEW V_BASE AS SELECT B.* FROM ZELTA.BASE B;\n"
             "ALTER TABLE ZELTA.BASE ADD (C VARCHAR2(5));\n"),
         QStringLiteral("t")});
    setup.schema.append({QStringLiteral("ZELTA_FIS"), QStringLiteral("ALTER TABLE ZELTA.BASE ADD (D NUMBER(1));\n"),
                         QStringLiteral("u")});
    const auto image = db::oracompat::EmbeddedConnection::buildImage(setup);
    auto c = db::oracompat::EmbeddedConnection::openImage(*image);
    c->execute(QStringLiteral("INSERT INTO ZELTA.BASE (A, C, D) VALUES (1, 'x', 2)"));
    for (const char* view : {"V_BASE_COMENTADA", "V_BASE_BLOCO", "V_BASE"}) {
        db::Params p;
        const auto r = c->execute(QStringLiteral("SELECT A, C, D FROM ZELTA.%1").arg(QString::fromLatin1(view)), p);
        ASSERT_EQ(r.rows.size(), 1) << view;
        EXPECT_EQ(r.rows[0].value(1).toString(), QStringLiteral("x")) << view;
        EXPECT_EQ(r.rows[0].value(2).toInt(), 2) << view;
    }
}
