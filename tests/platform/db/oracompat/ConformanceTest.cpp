// Conformance of the embedded engine with Oracle's documented behaviour, one
// table of statements and expected rows per construct.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

using namespace zelta;
using test::runCases;

namespace {
struct Conformance : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override { db.setClock(test::fixedNow()); }
};
} // namespace

TEST_F(Conformance, NullRules) {
    runCases(db, {
        {"select nvl(null, 'x') from dual", "x"},
        {"select case when '' is null then 'Y' else 'N' end from dual", "Y"},
        {"select 'a' || null || 'b' from dual", "ab"},
        {"select null || '' from dual", "NULL"},
        {"select length('') from dual", "NULL"},
        {"select nvl2(null, 1, 2), nvl2('a', 1, 2) from dual", "2|1"},
        {"select coalesce(null, null, 3) from dual", "3"},
        {"select count(*) from dual where null = null", "0"},
        {"select count(*) from dual where null <> 1", "0"},
        {"select count(*) from dual where 1 not in (2, null)", "0"},
        {"select nvl(sum(n), 0) from (select 1 n from dual where 1 = 0)", "0"},
        {"select 1 + null from dual", "NULL"},
    });
}

TEST_F(Conformance, Decode) {
    runCases(db, {
        {"select decode(null, null, 'match', 'no') from dual", "match"},
        {"select decode(1, 2, 'a', 'b') from dual", "b"},
        {"select decode(3, 1, 'a', 2, 'b') from dual", "NULL"},
        {"select decode('S', 'S', 'Sim', 'N', 'Não') from dual", "Sim"},
        {"select decode(2, 1, 'um', 2, 'dois', 'outro') from dual", "dois"},
        {"select decode(0, 0, 99, 5) from dual", "99"},
    });
}

TEST_F(Conformance, TextComparisonIsCaseSensitive) {
    runCases(db, {
        {"select count(*) from dual where 'a' = 'A'", "0"},
        {"select count(*) from dual where 'abc' like 'A%'", "0"},
        {"select count(*) from dual where 'abc' like 'a_c'", "1"},
        {"select count(*) from dual where 'B' > 'A'", "1"},
    });
}

TEST_F(Conformance, DateArithmetic) {
    runCases(db, {
        {"select sysdate from dual", "2024-03-15 10:30:00"},
        {"select sysdate + 1 from dual", "2024-03-16 10:30:00"},
        {"select sysdate - 0.5 from dual", "2024-03-14 22:30:00"},
        {"select trunc(sysdate) from dual", "2024-03-15 00:00:00"},
        {"select to_date('31/01/2024','DD/MM/YYYY') - to_date('01/01/2024','DD/MM/YYYY') from dual", "30"},
        {"select trunc(sysdate) - to_date('14/03/2024 18:00:00','DD/MM/YYYY HH24:MI:SS') from dual", "0.25"},
        {"select count(*) from dual where sysdate > to_date('15/03/2024','DD/MM/YYYY')", "1"},
        {"select trunc(sysdate, 'MM'), trunc(sysdate, 'YYYY') from dual", "2024-03-01 00:00:00|2024-01-01 00:00:00"},
        {"select trunc(sysdate, 'HH'), trunc(sysdate, 'Q') from dual", "2024-03-15 10:00:00|2024-01-01 00:00:00"},
        {"select round(to_date('16/03/2024','DD/MM/YYYY'), 'MM') from dual", "2024-04-01 00:00:00"},
        {"select round(to_date('15/03/2024 12:00:00','DD/MM/YYYY HH24:MI:SS')) from dual", "2024-03-16 00:00:00"},
        {"select round(to_date('01/07/2024','DD/MM/YYYY'), 'YYYY') from dual", "2025-01-01 00:00:00"},
        {"select extract(year from sysdate), extract(month from sysdate) from dual", "2024|3"},
        {"select date '2024-02-29' from dual", "2024-02-29 00:00:00"},
    });
}

TEST_F(Conformance, AddMonthsLastDayMonthsBetween) {
    runCases(db, {
        {"select add_months(to_date('31/01/2024','DD/MM/YYYY'), 1) from dual", "2024-02-29 00:00:00"},
        {"select add_months(to_date('29/02/2024','DD/MM/YYYY'), 12) from dual", "2025-02-28 00:00:00"},
        // The last day of a month goes to the last day of the target month.
        {"select add_months(to_date('30/04/2024','DD/MM/YYYY'), 1) from dual", "2024-05-31 00:00:00"},
        {"select add_months(to_date('15/03/2024 08:00','DD/MM/YYYY HH24:MI'), -3) from dual", "2023-12-15 08:00:00"},
        {"select last_day(to_date('15/02/2023','DD/MM/YYYY')) from dual", "2023-02-28 00:00:00"},
        {"select months_between(to_date('31/03/2024','DD/MM/YYYY'), to_date('29/02/2024','DD/MM/YYYY')) from dual", "1"},
        {"select months_between(to_date('15/03/2024','DD/MM/YYYY'), to_date('15/01/2024','DD/MM/YYYY')) from dual", "2"},
        {"select round(months_between(to_date('15/03/2024','DD/MM/YYYY'), to_date('01/02/2024','DD/MM/YYYY')), 6) from dual", "1.451613"},
        {"select months_between(to_date('01/01/2024','DD/MM/YYYY'), to_date('01/03/2024','DD/MM/YYYY')) from dual", "-2"},
    });
}

TEST_F(Conformance, DateMasks) {
    runCases(db, {
        {"select to_char(sysdate, 'DD/MM/YYYY HH24:MI:SS') from dual", "15/03/2024 10:30:00"},
        {"select to_char(sysdate, 'HH24:MI:SS'), to_char(sysdate, 'HH24:MI') from dual", "10:30:00|10:30"},
        {"select to_char(sysdate, 'YYYYMMDD'), to_char(sysdate, 'MM/YYYY'), to_char(sysdate, 'YY') from dual", "20240315|03/2024|24"},
        {"select to_char(sysdate, 'RRRR-MM-DD') || 'T' || to_char(sysdate, 'HH24:MI:SS') from dual", "2024-03-15T10:30:00"},
        {"select to_char(sysdate, 'DD-MM-YYYY'), to_char(sysdate, 'MM') from dual", "15-03-2024|03"},
        {"select to_char(sysdate, 'FMDD \"de\" Month \"de\" YYYY') from dual", "15 de Março de 2024"},
        // FM toggles: the second one turns the padding back on.
        {"select to_char(sysdate, 'FMMonth FMMonth') from dual", "Março Março    "},
        {"select to_char(sysdate, 'DY'), to_char(sysdate, 'D') from dual", "SEX|6"},
        {"select to_char(to_date('05/01/2020 13:45:00','DD/MM/YYYY HH24:MI:SS'), 'HH:MI AM') from dual", "01:45 PM"},
        {"select to_date('05/01/2020', 'DD/MM/YYYY HH24:MI:SS') from dual", "2020-01-05 00:00:00"},
        {"select to_date('05-01-2020', 'DD/MM/YYYY') from dual", "2020-01-05 00:00:00"},
        {"select to_date('20200105', 'YYYYMMDD') from dual", "2020-01-05 00:00:00"},
        {"select to_date('05/01/99', 'DD/MM/RR'), to_date('05/01/20', 'DD/MM/RR') from dual", "1999-01-05 00:00:00|2020-01-05 00:00:00"},
        {"select to_date('2023', 'YYYY') from dual", "2023-03-01 00:00:00"},
        {"select to_char(null, 'DD/MM/YYYY') from dual", "NULL"},
    });
}

TEST_F(Conformance, NumberMasks) {
    runCases(db, {
        {"select to_char(1234.5, 'FM999G999G990D00') from dual", "1.234,50"},
        {"select to_char(-1234.5, 'FM999G999G999D90') from dual", "-1.234,50"},
        {"select to_char(1234567.891, 'FM999G999G990D90') from dual", "1.234.567,89"},
        {"select to_char(5, '09') from dual", " 05"},
        {"select to_char(12, '0009'), to_char(7, '000009') from dual", " 0012| 000007"},
        {"select to_char(5, 'FM00000000'), to_char(123, 'FM000000000') from dual", "00000005|000000123"},
        {"select to_char(1.5, 'FM9999.9'), to_char(2, 'FM9999.9') from dual", "1.5|2."},
        {"select to_char(12.345, 'FM990D00'), to_char(0.5, 'FM990D00') from dual", "12,35|0,50"},
        {"select to_char(1234, '9999'), to_char(12345, '9999') from dual", " 1234|#####"},
        {"select to_char(3, '990.00'), to_char(-3, '990.00') from dual", "   3.00|  -3.00"},
        {"select to_char(0, 'FM9999'), to_char(0.25, 'FM9999.99') from dual", "0|.25"},
        {"select to_char(1234.5, '999G999G999G990D00') from dual", "           1.234,50"},
        {"select to_char(0, 'FM9999990D0000') from dual", "0,0000"},
        {"select to_char(1.5), to_char(0.5), to_char(-0.25), to_char(100) from dual", "1,5|,5|-,25|100"},
        {"select to_char(99.999, 'FM999999999999990.00') from dual", "100.00"},
        {"select to_char(7, '9999999') from dual", "       7"},
        {"select to_number('1,5'), to_number(' 42 ') from dual", "1.5|42"},
        {"select to_number('1.234,56', '9G999D99') from dual", "1234.56"},
        {"select 'Nota ' || 12 || ' de ' || 1.5 from dual", "Nota 12 de 1,5"},
    });
}

TEST_F(Conformance, NumberFunctions) {
    runCases(db, {
        {"select trunc(15.79, 1), round(15.75, 1) from dual", "15.7|15.8"},
        {"select round(2.675, 2), round(1.005, 2) from dual", "2.68|1.01"},
        {"select round(-2.5), trunc(-2.5), round(2.5) from dual", "-3|-2|3"},
        {"select round(1234.5678, -2), trunc(1299, -2) from dual", "1200|1200"},
        // A BINARY_DOUBLE rounds half to even; NUMBER half away from zero (above).
        {"select round(cast(2.5 as binary_double)), round(cast(3.5 as binary_double)), round(cast(-2.5 as binary_double)) from dual", "2|4|-2"},
        {"select round(cast(0.125 as binary_double), 2), round(cast(125 as binary_double), -1) from dual", "0.12|120"},
        {"select trunc(cast(2.5 as binary_double)), round(cast(2.5 as number)) from dual", "2|3"},
        {"select mod(11, 4), mod(-11, 4), mod(11, 0), mod(5.5, 2) from dual", "3|-3|11|1.5"},
        {"select floor(-1.5), ceil(1.2), sign(-3), abs(-5) from dual", "-2|2|-1|5"},
        {"select power(2, 10), 7 / 2, 0.1 + 0.2 from dual", "1024|3.5|0.3"},
        {"select greatest(1, 3, 2), least('b', 'a'), greatest(1, null) from dual", "3|a|NULL"},
    });
}

// SUM and AVG of decimals are exact, whether the total stays short or grows past 64-bit units, and
// as a running total.
TEST_F(Conformance, SumAndAverageOfDecimalsAreExact) {
#define ZELTA_DEZ_DECIMOS                                                                                         \
    "select 0.1 v from dual union all select 0.1 from dual union all select 0.1 from dual union all "             \
    "select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual union all "               \
    "select 0.1 from dual union all select 0.1 from dual union all select 0.1 from dual union all "               \
    "select 0.1 from dual"
    runCases(db, {
        {"select sum(v), avg(v), count(v) from (" ZELTA_DEZ_DECIMOS ")", "1|0.1|10"},
        {"select sum(v), avg(v) from (select 48750.05 v from dual union all select -4875.01 from dual union all "
         "select 0.005 from dual)", "43875.045|14625.015"},
        {"select sum(v), avg(v) from (select 1.5 v from dual union all select 2 from dual union all select null from dual)",
         "3.5|1.75"},
        {"select to_char(sum(v)) from (select 9223372036854775807 v from dual union all select 0.5 from dual "
         "union all select 1 from dual)", "9223372036854775808,5"},
        {"select to_char(sum(v)) from (select 0.123456789012345678 v from dual union all select 12345678901.5 from dual)",
         "12345678901,623456789012345678"},
        {"select v, sum(v) over (order by v) from (select 0.7 v from dual union all select 1.15 from dual "
         "union all select 2.05 from dual) order by v", "0.7|0.7;1.15|1.85;2.05|3.9"},
    });
#undef ZELTA_DEZ_DECIMOS
}

TEST_F(Conformance, TextFunctions) {
    runCases(db, {
        {"select substr('ABCDEF', -3), substr('ABCDEF', -3, 2) from dual", "DEF|DE"},
        {"select substr('ABC', 0, 2), substr('ABC', 5), substr('ABC', 2, 0) from dual", "AB|NULL|NULL"},
        {"select instr('CORPORATE FLOOR', 'OR', 3, 2) from dual", "14"},
        {"select instr('CORPORATE FLOOR', 'OR', -3, 2) from dual", "2"},
        {"select instr('abc', 'z'), instr('abc', 'c') from dual", "0|3"},
        {"select lpad('7', 3, '0'), lpad('ABCDE', 3), rpad('A', 3, '*'), lpad('x', 0) from dual", "007|ABC|A**|NULL"},
        {"select initcap('the SOAP opera'), upper('ção'), lower('ÁB') from dual", "The Soap Opera|ÇÃO|áb"},
        {"select trim('  x  '), ltrim('xxAyy', 'x'), rtrim('xxAyy', 'y') from dual", "x|Ayy|xxA"},
        {"select trim(leading '0' from '0012'), trim(trailing 'x' from 'axx'), trim('  ') from dual", "12|a|NULL"},
        {"select replace('abcabc', 'b'), replace('abc', 'b', 'XY'), replace('aa', 'a') from dual", "acac|aXYc|NULL"},
        {"select translate('abc-123', 'abc-', 'ABC'), translate('abc', '', 'x') from dual", "ABC123|NULL"},
        {"select length('ação'), chr(65), ascii('A'), concat('a', null) from dual", "4|A|65|a"},
    });
}

TEST_F(Conformance, ColumnNamesFollowOracle) {
    const db::Result r = db.connection().execute(
        "select sysdate \"Data\", USER, count(*), 1+1, nvl(null, 'x') as Apelido, e.razao_social from zelta_fis.empresa e where e.codigo_empresa = 1 "
        "group by e.razao_social");
    ASSERT_EQ(r.columns.size(), 6);
    EXPECT_EQ(r.columns[0].name, "Data");
    EXPECT_EQ(r.columns[0].type, db::FieldType::DateTime);
    EXPECT_EQ(r.columns[1].name, "USER");
    EXPECT_EQ(r.columns[2].name, "COUNT(*)");
    EXPECT_EQ(r.columns[2].type, db::FieldType::Integer);
    EXPECT_EQ(r.columns[3].name, "1+1");
    EXPECT_EQ(r.columns[4].name, "APELIDO");
    EXPECT_EQ(r.columns[5].name, "RAZAO_SOCIAL");
    EXPECT_EQ(r.columns[5].type, db::FieldType::String);
    EXPECT_EQ(r.columns[5].size, 60);
}

TEST_F(Conformance, SessionValues) {
    runCases(db, {
        {"select USER from dual", "OPERADOR"},
        {"select UID CODIGO_USER from dual", "101"},
        {"select UPPER(min(name)) NAME from ZELTA.parameters", "ZELTA"},
        {"select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual", "1"},
        {"SELECT NVL(zelta.pkg_zelta.get_NO_INSERT,0) NO_INSERT, NVL(zelta.pkg_zelta.get_NO_UPDATE,0) NO_UPDATE, "
         "NVL(zelta.pkg_zelta.get_NO_DELETE,0) NO_DELETE from DUAL",
         "0|0|0"},
        {"select * from dual", "X"},
    });
}

TEST_F(Conformance, QueriesJoinsAndSets) {
    runCases(db, {
        {"select codigo_empresa from zelta_fis.empresa order by codigo_empresa desc", "3;2;1"},
        {"select e.uf from zelta_fis.empresa e where e.codigo_empresa in (select 1 from dual union select 2 from dual) order by 1",
         "GO;MT"},
        {"select codigo_empresa from zelta_fis.empresa minus select 2 from dual order by 1", "1;3"},
        {"select count(*) from zelta_fis.empresa a join zelta_fis.empresa b on a.codigo_empresa = b.codigo_empresa", "3"},
        {"select a.codigo_empresa, b.codigo_empresa from zelta_fis.empresa a left join zelta_fis.empresa b "
         "on b.codigo_empresa = a.codigo_empresa + 1 order by a.codigo_empresa",
         "1|2;2|3;3|NULL"},
        {"select uf, count(*) from zelta_fis.empresa group by uf having count(*) > 0 order by uf", "GO|1;MT|1;SP|1"},
        {"select x.n from (select codigo_empresa * 10 n from zelta_fis.empresa) x where x.n > 10 order by x.n", "20;30"},
        {"select case when codigo_empresa = 1 then 'um' else 'outro' end from zelta_fis.empresa order by codigo_empresa",
         "um;outro;outro"},
        {"select (select max(codigo_empresa) from zelta_fis.empresa) from dual", "3"},
        {"select count(*) from zelta_fis.empresa e where exists (select 1 from zelta_rh.funcionario f where f.codigo_funcionario = e.codigo_empresa)",
         "2"},
        {"select codigo_empresa, sum(codigo_empresa) over (order by codigo_empresa) from zelta_fis.empresa order by 1", "1|1;2|3;3|6"},
    });
}

TEST_F(Conformance, NullsSortLastAscendingFirstDescending) {
    db.exec("insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, 'b')");
    db.exec("insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, null)");
    db.exec("insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, 'a')");
    runCases(db, {
        {"select chave from zelta_fis.inconsistencia_contabilizacao order by chave", "a;b;NULL"},
        {"select chave from zelta_fis.inconsistencia_contabilizacao order by chave desc", "NULL;b;a"},
        {"select chave from zelta_fis.inconsistencia_contabilizacao order by chave nulls first", "NULL;a;b"},
    });
}

// A built-in called with too few or too many arguments is refused by name
// before anything runs; the optional ones take their documented defaults.
TEST_F(Conformance, BuiltInArgumentCounts) {
    for (const char* sql : {"select lpad('7') from dual", "select substr('abc', 1, 2, 3) from dual",
                            "select upper('a', 'b') from dual", "select add_months(sysdate) from dual",
                            "select nvl(1) from dual", "select to_char() from dual"}) {
        SCOPED_TRACE(sql);
        const QString error = test::errorOf(db, QString::fromLatin1(sql));
        EXPECT_TRUE(error.contains(QLatin1String("ORA-00909")) || error.contains(QLatin1String("invalid number of arguments"))) << error.toStdString();
    }
    runCases(db, {
        {"select instr('banana', 'a'), instr('banana', 'a', 3), instr('banana', 'a', 1, 3) from dual", "2|4|6"},
        {"select rpad('ab', 4) || '|', ltrim('  a'), rtrim('a  ') || '|' from dual", "ab  ||a|a|"},
        {"select abs(-2.5), abs(-3) + 1 from dual", "2.5|4"},
    });
}

TEST_F(Conformance, ListaggJoinsInItsOrderAndDropsRepeatsWithDistinct) {
    for (const char* sql : {"insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, 'b')",
                            "insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, null)",
                            "insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, 'a')",
                            "insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, 'b')",
                            "insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (2, 'c')"})
        db.exec(sql);
    runCases(db, {
        {"select listagg(chave, ',') within group (order by chave) from zelta_fis.inconsistencia_contabilizacao where codigo_empresa = 1",
         "a,b,b"},
        {"select listagg(distinct chave, ', ') within group (order by chave desc) from zelta_fis.inconsistencia_contabilizacao "
         "where codigo_empresa = 1",
         "b, a"},
        {"select codigo_empresa, listagg(chave) within group (order by chave) from zelta_fis.inconsistencia_contabilizacao "
         "group by codigo_empresa order by 1",
         "1|abb;2|c"},
        // Numbers in numeric order, not text order; a group of nulls gives null.
        {"select listagg(codigo_empresa, '-') within group (order by codigo_empresa) from zelta_fis.empresa", "1-2-3"},
        {"select listagg(chave, ',') within group (order by chave) from zelta_fis.inconsistencia_contabilizacao where chave is null",
         "NULL"},
    });
}
