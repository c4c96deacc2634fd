// Stand-in table functions read in FROM with TABLE(pkg.fn(args)): rows joined,
// filtered and ordered like a table's, arguments from binds, columns of other
// tables and block variables, and the errors of what is not a table function.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include "platform/db/oracompat/RoutineRegistry.h"

using namespace zelta;
using namespace zelta::db::oracompat;
using test::errorOf;
using test::params;
using test::render;

namespace {

// ZELTA_MAT.PKG_TESTE_TF.DIVERGENCIAS(P_NOTA, P_MINIMO): the divergences of a
// note (one row per product, two products per note), each with the company of
// the note, its difference and the date it was found. It counts its calls.
struct TableFunctions : ::testing::Test {
    test::TestDatabase db;
    int calls = 0;
    QList<QVariantList> lastArgs;

    void SetUp() override {
        db.setClock(test::fixedNow());
        Routine r;
        r.name = QStringLiteral("ZELTA_MAT.PKG_TESTE_TF.DIVERGENCIAS");
        r.kind = Routine::TableFunction;
        r.params = {{QStringLiteral("P_NOTA"), db::ParamDirection::In, SqlType::number()},
                    {QStringLiteral("P_MINIMO"), db::ParamDirection::In, SqlType::number()}};
        r.columns = {{QStringLiteral("PRODUTO"), SqlType::text(20)},
                     {QStringLiteral("CODIGO_EMPRESA"), SqlType::number(4, 0, true)},
                     {QStringLiteral("DIFERENCA_AJUSTE_MANUAL"), SqlType::number(12, 3)},
                     {QStringLiteral("DATA_APURACAO"), SqlType::of(SqlType::Date)}};
        r.rows = [this](RoutineCall& call) {
            ++calls;
            lastArgs.append(call.args);
            const int nota = call.args[0].toInt();
            const double minimo = call.args[1].isNull() ? 0 : call.args[1].toDouble();
            QList<QVariantList> rows;
            const QDateTime when(QDate(2024, 3, nota % 28 + 1), QTime(8, 0));
            for (const auto& [produto, diferenca] : {std::pair{QStringLiteral("Picanha"), 1.5}, std::pair{QStringLiteral("Acém"), 0.25}})
                if (diferenca >= minimo) rows.append({QStringLiteral("%1 %2").arg(produto).arg(nota), nota % 3 + 1, diferenca * nota, when});
            return rows;
        };
        db.routines().add(r);
    }
};

} // namespace

TEST_F(TableFunctions, RowsReadLikeATable) {
    db::Params p = params({{"SEQUENCIAL_NOTA", 2}});
    const db::Result r = db.run(QStringLiteral("SELECT * FROM TABLE(ZELTA_MAT.PKG_TESTE_TF.DIVERGENCIAS(:SEQUENCIAL_NOTA, 0))"), p);
    ASSERT_EQ(r.columns.size(), 4);
    EXPECT_EQ(r.columns[0].name, "PRODUTO");
    EXPECT_EQ(r.columns[0].type, db::FieldType::String);
    EXPECT_EQ(r.columns[1].type, db::FieldType::Integer);
    EXPECT_EQ(r.columns[2].type, db::FieldType::Float);
    EXPECT_EQ(r.columns[3].type, db::FieldType::DateTime);
    EXPECT_EQ(render(r.rows), "Picanha 2|3|3|2024-03-03 08:00:00;Acém 2|3|0.5|2024-03-03 08:00:00");
    EXPECT_EQ(r.rows[0][3].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(calls, 1);
}

TEST_F(TableFunctions, JoinedFilteredAndOrderedWithAnAlias) {
    test::runCases(db, {
        // The system's form: is there a row at or above a difference?
        {"select 1 from table(zelta_mat.pkg_teste_tf.divergencias(4, null)) where diferenca_ajuste_manual >= 1", "1;1"},
        {"select count(*) from table(zelta_mat.pkg_teste_tf.divergencias(4, 0.5))", "1"},
        // Joined with a table, filtered and ordered through the alias.
        {"select d.produto, e.uf from table(pkg_teste_tf.divergencias(4, 0)) d, zelta_fis.empresa e "
         "where e.codigo_empresa = d.codigo_empresa and d.diferenca_ajuste_manual < 5 order by d.diferenca_ajuste_manual desc",
         "Acém 4|GO"},
        {"select d.produto from zelta_fis.empresa e join table(zelta_mat.pkg_teste_tf.divergencias(5, 0)) d "
         "on d.codigo_empresa = e.codigo_empresa order by 1",
         "Acém 5;Picanha 5"},
        // An old-style outer join keeps the companies without divergences.
        {"select e.codigo_empresa, d.produto from zelta_fis.empresa e, table(zelta_mat.pkg_teste_tf.divergencias(5, 1)) d "
         "where e.codigo_empresa = d.codigo_empresa(+) order by 1",
         "1|NULL;2|NULL;3|Picanha 5"},
        // Aggregates and dates from the function's rows.
        {"select sum(diferenca_ajuste_manual), to_char(max(data_apuracao), 'DD/MM/YYYY') from table(zelta_mat.pkg_teste_tf.divergencias(10, 0))",
         "17.5|11/03/2024"},
        // In a subquery of a condition.
        {"select razao_social from zelta_fis.empresa where codigo_empresa in "
         "(select codigo_empresa from table(zelta_mat.pkg_teste_tf.divergencias(2, 0)))",
         "Serra Azul Distribuidora Ltda"},
    });
}

TEST_F(TableFunctions, ArgumentsByNameFromBindsAndConverted) {
    EXPECT_EQ(render(db.rows("select produto from table(zelta_mat.pkg_teste_tf.divergencias(p_minimo => 1, p_nota => :n))",
                             params({{"n", "7"}}))),
              "Picanha 7");
    ASSERT_FALSE(lastArgs.isEmpty());
    // Text bound to a number parameter arrives as a number, a missing argument as NULL.
    EXPECT_EQ(lastArgs.last()[0].toInt(), 7);
    EXPECT_EQ(render(db.rows("select count(*) from table(zelta_mat.pkg_teste_tf.divergencias(p_nota => 3))")), "2");
    EXPECT_TRUE(lastArgs.last()[1].isNull());
}

TEST_F(TableFunctions, ArgumentsFromTheRowsOfAnotherTable) {
    // Each company's code is a note number here: the function runs once per company.
    EXPECT_EQ(render(db.rows("select e.codigo_empresa, d.produto from zelta_fis.empresa e, "
                             "table(zelta_mat.pkg_teste_tf.divergencias(e.codigo_empresa, 1)) d order by 1")),
              "1|Picanha 1;2|Picanha 2;3|Picanha 3");
    EXPECT_EQ(calls, 3);
}

TEST_F(TableFunctions, InsideBlocksWithBlockVariables) {
    db.exec("create table zelta.t_tf_soma (nota number, total number)");
    db.exec("DECLARE\n"
            "  v_total NUMBER := 0;\n"
            "BEGIN\n"
            "  FOR n IN 1..3 LOOP\n"
            "    FOR r IN (SELECT DIFERENCA_AJUSTE_MANUAL FROM TABLE(ZELTA_MAT.PKG_TESTE_TF.DIVERGENCIAS(n, 0))) LOOP\n"
            "      v_total := v_total + r.DIFERENCA_AJUSTE_MANUAL;\n"
            "    END LOOP;\n"
            "  END LOOP;\n"
            "  INSERT INTO ZELTA.T_TF_SOMA (NOTA, TOTAL) VALUES (3, v_total);\n"
            "END;");
    EXPECT_EQ(render(db.rows("select total from zelta.t_tf_soma")), "10.5");
}

TEST_F(TableFunctions, AReplacedStandInAnswersTheNextRun) {
    const QString sql = QStringLiteral("select * from table(zelta_mat.pkg_teste_tf.divergencias(1, 0))");
    EXPECT_EQ(db.rows(sql).size(), 2);
    // A test's own version, with other columns: the same statement reads them.
    Routine r;
    r.name = QStringLiteral("zelta_mat.pkg_teste_tf.divergencias");
    r.kind = Routine::TableFunction;
    r.params = {{QStringLiteral("p_nota"), db::ParamDirection::In, SqlType::number()},
                {QStringLiteral("p_minimo"), db::ParamDirection::In, SqlType::number()}};
    r.columns = {{QStringLiteral("situacao"), SqlType::text(1)}};
    r.rows = [](RoutineCall&) { return QList<QVariantList>{{QStringLiteral("F")}}; };
    db.routines().add(r);
    db::Params p;
    const db::Result result = db.run(sql, p);
    ASSERT_EQ(result.columns.size(), 1);
    EXPECT_EQ(result.columns[0].name, "SITUACAO");
    EXPECT_EQ(render(result.rows), "F");
}

TEST_F(TableFunctions, AStandInRunsSqlOfItsOwnOnTheSession) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIS.PKG_TESTE_TF.EMPRESAS_DA_UF");
    r.kind = Routine::TableFunction;
    r.params = {{QStringLiteral("P_UF"), db::ParamDirection::In, SqlType::text(2)}};
    r.columns = {{QStringLiteral("CODIGO_EMPRESA"), SqlType::number(4, 0, true)}, {QStringLiteral("NOME"), SqlType::text(60)}};
    r.rows = [](RoutineCall& call) {
        db::Params p{{QStringLiteral("UF"), call.args[0]}};
        return call.connection.execute(QStringLiteral("select codigo_empresa, razao_social from zelta_fis.empresa where uf = :uf"), p).rows;
    };
    db.routines().add(r);
    EXPECT_EQ(render(db.rows("select t.codigo_empresa from table(zelta_fis.pkg_teste_tf.empresas_da_uf('MT')) t")), "1");
}

TEST_F(TableFunctions, WhatIsNotATableFunctionIsRefusedByName) {
    Routine failing;
    failing.name = QStringLiteral("ZELTA_MAT.PKG_TESTE_TF.FALHA");
    failing.kind = Routine::TableFunction;
    failing.columns = {{QStringLiteral("X"), SqlType::number()}};
    failing.rows = [](RoutineCall&) -> QList<QVariantList> { throw db::DatabaseError(QStringLiteral("ORA-20001: Nota sem recepção física"), 20001); };
    db.routines().add(failing);
    Routine wide = failing;
    wide.name = QStringLiteral("ZELTA_MAT.PKG_TESTE_TF.LARGA");
    wide.rows = [](RoutineCall&) { return QList<QVariantList>{{1, 2}}; };
    db.routines().add(wide);

    struct Case {
        const char* sql;
        const char* error;
    };
    const Case cases[] = {
        {"select * from table(zelta_mat.pkg_teste_tf.falha)", "ORA-20001: Nota sem recepção física"},
        {"select * from table(zelta_mat.pkg_teste_tf.larga())", "ORA-00600: internal error: table function ZELTA_MAT.PKG_TESTE_TF.LARGA gave a row of 2 values for 1 columns"},
        {"select * from table(zelta_mat.pkg_teste_tf.nada(1))", "ORA-00904: \"ZELTA_MAT\".\"PKG_TESTE_TF\".\"NADA\": invalid identifier"},
        {"select * from table(zelta.pkg_erro.mensagem_erro(1))", "ORA-22905: cannot access rows from a non-nested table item: ZELTA.PKG_ERRO.MENSAGEM_ERRO is not a table function"},
        {"select zelta_mat.pkg_teste_tf.divergencias(1, 0) from dual", "ORA-00932: inconsistent datatypes: ZELTA_MAT.PKG_TESTE_TF.DIVERGENCIAS returns rows, read them with TABLE(...) in FROM"},
        {"select * from table(zelta_mat.pkg_teste_tf.divergencias(1, 2, 3))", "ORA-06553: PLS-00306: wrong number or types of arguments in call to ZELTA_MAT.PKG_TESTE_TF.DIVERGENCIAS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(errorOf(db, QString::fromUtf8(c.sql)), QString::fromUtf8(c.error));
    }
    EXPECT_TRUE(errorOf(db, "select * from table(1 + 2)").startsWith("ORA-03001: unimplemented feature: TABLE() of anything but a table function call"));
    EXPECT_TRUE(errorOf(db, "create view zelta.v_tf as select * from table(zelta_mat.pkg_teste_tf.divergencias(1, 0))")
                    .startsWith("ORA-03001: unimplemented feature: TABLE(ZELTA_MAT.PKG_TESTE_TF.DIVERGENCIAS) here"));
    // Nothing failed for good: the function still answers.
    EXPECT_EQ(render(db.rows("select count(*) from table(zelta_mat.pkg_teste_tf.divergencias(1, 0))")), "2");
}
