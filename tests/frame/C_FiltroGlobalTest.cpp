/*
 * Checks both filter dialogs by running the queries they produce against a handful of known rows.
 * A fixture inserts the rows and opens a list on one key; a test then hands over a criterion,
 * compares the SQL text that comes back, and often runs it to see which codes remain. The first
 * group covers the dialog that writes criteria as SQL text, the second the one that turns rows of
 * criteria into bound parameters. Input answers, messages and form clicks are queued before the
 * call that uses them, so the scripting lines come before the action they belong to.
 */
#include "frame/C_FiltroGlobal.h"
#include "frame/C_FiltroGlobal2.h"
#include "platform/db/Field.h"
#include "tests/frame/FrameFixture.h"
#include "tests/uisupport/Clerk.h"

#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace zelta::test {
namespace {

// Compared as std::string so that a failed expectation prints readable SQL.
std::string s(const QString& t) { return t.toStdString(); }

// Criteria must use the aliases CODIGO and NOME: once this query is wrapped as a subquery, NUMERO
// and CARACTER are no longer visible outside it. The :CHAVE parameter has to survive the wrapping
// with its value.
const QString kBase = QStringLiteral("SELECT NUMERO CODIGO, DATA, CARACTER NOME FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :CHAVE");
const QString kErroFiltro = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

// Rows to filter under key 77 (and one under key 78 that the list never shows).
class FiltroTest : public FrameTest {
protected:
    // The rows must be in place before the list opens, and CHAVE needs its value between setting
    // the text and opening.
    void SetUp() override {
        FrameTest::SetUp();
        // The dates rise with the numbers under key 77, so sorting by date descending gives 4, 3,
        // 2, 1. Row 2 holds an apostrophe and row 4 SQL punctuation, to test how values are
        // written. Row 5 repeats the date of row 1 under another key, so it would turn up if the
        // CHAVE condition were lost.
        const struct { int id; const char* data; const char* nome; int chave; } linhas[] = {
            {1, "2020-01-05", "ALFA LTDA", 77}, {2, "2020-02-10", "BETA D'OURO", 77},
            {3, "2021-03-15", "GAMA ALIMENTOS", 77}, {4, "2021-04-20", "DELTA -- ; DROP", 77}, {5, "2020-01-05", "OUTRA", 78}};
        // The values are bound, so the apostrophe in BETA D'OURO needs no doubling here. The
        // explicit date format keeps the insert independent of the session's date setting.
        for (const auto& l : linhas)
            db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) "
                                   "VALUES (:k, :n, TO_DATE(:d, 'YYYY-MM-DD'), :c)"),
                    params({{QStringLiteral("k"), l.chave}, {QStringLiteral("n"), l.id},
                            {QStringLiteral("d"), QString::fromLatin1(l.data)}, {QStringLiteral("c"), QString::fromUtf8(l.nome)}}));
        lista.sql().setText(kBase);
        lista.paramByName(QStringLiteral("CHAVE")).setAsInteger(77);
        lista.open();
    }

    // The list's codes after applying a filter answer as the list window does.
    QList<int> aplica(const RespostaFiltroGlobal& r) {
        lista.close();
        lista.sql().setText(r.SQL);
        // The new text still contains :CHAVE, so the parameters carried by the answer are put back
        // by name before the list opens.
        for (const db::Param& p : r.Parametros) {
            lista.paramByName(p.name).setDataType(p.type);
            lista.paramByName(p.name).setValue(p.value);
        }
        lista.open();
        return codigos();
    }
    // Keeps the order in which the query returns the rows, so an expected list such as {4, 3, 2,
    // 1} also checks the sorting. The list is left at its end.
    QList<int> codigos() {
        QList<int> c;
        for (lista.first(); !lista.eof(); lista.next()) c << int(lista.fieldByName("CODIGO").asInteger());
        return c;
    }
    // The function must return void because ASSERT_EQ returns from it on failure. That ends only
    // this helper: the calling test goes on, with the selection unchanged.
    static void seleciona(TF_FiltroGlobal& f, const QString& campo) {
        const auto itens = f.ListFieldWhere->findItems(campo, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1);
        f.ListFieldWhere->setCurrentItem(itens.first());
    }

    db::Query lista{QStringLiteral("Data_Base")};
};

// The criterion and the extra condition each get their own parentheses, so an OR inside one cannot
// change the meaning of the other. With both given, G% leaves row 3 and CODIGO > 1 leaves 2, 3 and
// 4, so only 3 remains. The last case shows that blanks count as no condition at all.
TEST_F(FiltroTest, CriterionAndExtraConditionGiveTheWrappedQuery) {
    const QString criterio = QStringLiteral(" \"NOME\" like 'G%'");
    const QString extra = QStringLiteral("CODIGO > 1");
    const QString envolta = QStringLiteral("SELECT * FROM ( ") + kBase + QStringLiteral(") X");
    const struct { QString criterio, extra, sql; QList<int> codigos; } casos[] = {
        {QString(), QString(), envolta, {1, 2, 3, 4}},
        {criterio, QString(), envolta + QStringLiteral(" where ( \"NOME\" like 'G%')"), {3}},
        {QString(), extra, envolta + QStringLiteral(" where (CODIGO > 1)"), {2, 3, 4}},
        {criterio, extra, envolta + QStringLiteral(" where ( \"NOME\" like 'G%') AND (CODIGO > 1)"), {3}},
        {QStringLiteral("  "), QStringLiteral(" "), envolta, {1, 2, 3, 4}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        // With the last member true no form is scripted for the call; the tests that pass false
        // script the form's clicks first.
        const RespostaFiltroGlobal r = ExecutaFiltroGlobal(lista, {kBase, c.criterio, c.extra, QString(), true});
        EXPECT_EQ(s(r.SQL), s(c.sql));
        ASSERT_EQ(r.Parametros.size(), 1);
        EXPECT_EQ(r.Parametros[0].name, QStringLiteral("CHAVE"));
        EXPECT_EQ(r.Parametros[0].value.toInt(), 77);
        // This leaves the wrapped text in the list, yet the next case still expects a single
        // wrapper, because each request starts again from kBase.
        EXPECT_EQ(aplica(r), c.codigos);
    }
}

// In comma text an item containing a blank is quoted as a whole, "DATA desc", while SQL needs the
// quotes around the field name alone, "DATA" desc. The conversion moves them, and leaves a plain
// NOME unquoted.
TEST_F(FiltroTest, OrderPutsDescendingFieldsInQuotes) {
    EXPECT_EQ(FormataOrdenacao(CommaText({QStringLiteral("NOME"), QStringLiteral("DATA desc")})),
              QStringLiteral("NOME,\"DATA\" desc"));
    EXPECT_EQ(LeCommaText(QStringLiteral("NOME,\"DATA desc\"")), (QStringList{QStringLiteral("NOME"), QStringLiteral("DATA desc")}));
    EXPECT_EQ(LeCommaText(QStringLiteral("\"NOME\"")), QStringList{QStringLiteral("NOME")});

    // The answer holds the order in two forms: ready for SQL inside the query text, and unchanged
    // as comma text in Ordem.
    const RespostaFiltroGlobal r =
        ExecutaFiltroGlobal(lista, {kBase, QString(), QString(), QStringLiteral("\"DATA desc\",CODIGO"), true});
    EXPECT_EQ(s(r.SQL), s(QStringLiteral("SELECT * FROM ( ") + kBase + QStringLiteral(") X/* Clausula ORDER BY */ order by \"DATA\" desc,CODIGO")));
    EXPECT_EQ(s(r.Ordem), "\"DATA desc\",CODIGO");
    EXPECT_EQ(aplica(r), (QList<int>{4, 3, 2, 1}));
}

// This dialog writes values into the expression as literals, so each field kind needs its own
// form. Text has its apostrophes doubled, 5/1/2020 is read day first and padded to 05/01/2020, and
// a number stands bare. The operator may come with or without blanks around it: "=" and " >= "
// both end up with one on each side.
TEST_F(FiltroTest, ComparisonsWriteValuesByFieldKind) {
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    // Has to run before seleciona, which expects to find each field of the query exactly once in
    // ListFieldWhere.
    f.Filtro(lista, true);
    const struct { QString campo, op, valor, texto; } casos[] = {
        {QStringLiteral("NOME"), QStringLiteral("="), QStringLiteral("BETA D'OURO"), QStringLiteral(" \"NOME\" = 'BETA D''OURO'")},
        {QStringLiteral("DATA"), QStringLiteral("="), QStringLiteral("5/1/2020"),
         QStringLiteral(" \"DATA\" = TO_DATE('05/01/2020', 'DD-MM-YYYY')")},
        {QStringLiteral("CODIGO"), QStringLiteral(" >= "), QStringLiteral("2.5"), QStringLiteral(" \"CODIGO\" >= 2.5")},
    };
    for (const auto& c : casos) {
        seleciona(f, c.campo);
        // Expressao asks for the value while it runs, so the answer must already be queued.
        dialogs.expectInput(QString(), c.valor);
        EXPECT_EQ(s(f.Expressao(QStringLiteral("Valor igual a"), c.op)), s(c.texto));
    }
    seleciona(f, QStringLiteral("NOME"));
    dialogs.expectInput(QString(), QStringLiteral("D'O"));
    // Mode 2 puts the wildcard on both sides, and the apostrophe is still doubled: D'O becomes
    // '%D''O%'.
    EXPECT_EQ(s(f.ExpressaoLike(2)), " \"NOME\" like '%D''O%'");
}

// A refused value shows a message and gives an empty string, so nothing is added to the criterion.
// 31/02/2020 has the right shape but is no real day, and "1 OR 1=1" begins with a digit but is not
// a number as a whole.
TEST_F(FiltroTest, BadValuesAndMissingFieldAppendNothing) {
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = kBase;
    f.Filtro(lista, true);
    seleciona(f, QStringLiteral("DATA"));
    dialogs.expectInput(QString(), QStringLiteral("31/02/2020"));
    dialogs.expect(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
    EXPECT_EQ(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), QString());
    seleciona(f, QStringLiteral("CODIGO"));
    dialogs.expectInput(QString(), QStringLiteral("1 OR 1=1"));
    dialogs.expectMatch(QStringLiteral("^Valor numérico inválido!"));
    EXPECT_EQ(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), QString());

    // A list widget keeps its selection and its current item separately, so both are cleared to
    // leave no field chosen.
    f.ListFieldWhere->clearSelection();
    f.ListFieldWhere->setCurrentItem(nullptr);
    dialogs.expectInput(QString(), QStringLiteral("X"));
    dialogs.expect(QStringLiteral("Selecione um campo disponível!"));
    EXPECT_EQ(f.Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")), QString());
    // Without a field the two functions differ: Expressao shows a message and returns an empty
    // string, while ExpressaoLike throws.
    EXPECT_THROW(f.ExpressaoLike(1), Exception);
}

TEST_F(FiltroTest, ButtonsBuildTheCriterionAndOkAppliesIt) {
    // These clicks run later, inside ExecutaFiltroGlobal, when the form opens. The captured
    // objects must therefore still be alive at that point.
    runner.expectForm<TF_FiltroGlobal>([&](TF_FiltroGlobal& f) {
        seleciona(f, QStringLiteral("DATA"));
        dialogs.expectInput(QString(), QStringLiteral("01/01/2020"));
        dialogs.expectInput(QString(), QStringLiteral("31/12/2020"));
        // The button for BETWEEN uses up both queued dates, the first as the lower bound. The next
        // button adds the AND that must stand between two expressions.
        click(f, QStringLiteral("SpeedButton12"));
        click(f, QStringLiteral("SpeedButton9"));
        seleciona(f, QStringLiteral("NOME"));
        dialogs.expectInput(QString(), QStringLiteral("ALFA LTDA"));
        click(f, QStringLiteral("SpeedButton6"));
        f.PageControl1->setCurrentIndex(1);
        f.ListFieldOrder->setCurrentItem(f.ListFieldOrder->findItems(QStringLiteral("CODIGO"), Qt::MatchExactly).first());
        // The box must be ticked before the field is added, since it decides whether the item
        // reads CODIGO or "CODIGO desc".
        f.ckDesc->setChecked(true);
        click(f, QStringLiteral("B_adiciona"));
        click(f, QStringLiteral("B_OK"));
    });
    const RespostaFiltroGlobal r = ExecutaFiltroGlobal(lista, {kBase, QString(), QString(), QString(), false});
    // The two blanks after the second AND are expected: the connector ends with one and every
    // expression begins with one.
    EXPECT_EQ(s(r.Criterio), s(QStringLiteral(" \"DATA\" BETWEEN TO_DATE('01/01/2020', 'DD-MM-YYYY') AND "
                                         "TO_DATE('31/12/2020', 'DD-MM-YYYY') AND  \"NOME\" <> 'ALFA LTDA'")));
    EXPECT_EQ(s(r.Ordem), "\"CODIGO desc\"");
    // Rows 1 and 2 fall in 2020, and <> 'ALFA LTDA' drops row 1.
    EXPECT_EQ(aplica(r), QList<int>{2});
}

// The criterion passed in is not applied after a cancel: the answer carries the text the list
// already has, so a caller can apply it without a special case.
TEST_F(FiltroTest, CancelGivesTheCurrentTextBack) {
    runner.expectForm<TF_FiltroGlobal>([&](TF_FiltroGlobal& f) { click(f, QStringLiteral("B_Cancela")); });
    const RespostaFiltroGlobal r = ExecutaFiltroGlobal(lista, {kBase, QStringLiteral("CODIGO = 1"), QString(), QString(), false});
    EXPECT_EQ(s(r.SQL), s(lista.sql().text()));
}

TEST_F(FiltroTest, HostileCriterionNeverReachesTheDatabase) {
    // Each text breaks one rule: a statement separator, a line comment, a block comment, a
    // subquery, an unclosed literal, an unclosed parenthesis, and a field the query does not have.
    const QString casos[] = {
        QStringLiteral("\"NOME\" = 'X'; DELETE FROM ZELTA.CLAUSULA_IN"),
        QStringLiteral("\"NOME\" = 'X' -- resto"),
        QStringLiteral("\"NOME\" = 'X' /* */"),
        QStringLiteral("CODIGO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN)"),
        QStringLiteral("\"NOME\" = 'aberto"),
        QStringLiteral("(CODIGO = 1"),
        QStringLiteral("\"SENHA\" = 'x'"),
    };
    for (const QString& criterio : casos) {
        SCOPED_TRACE(criterio.toStdString());
        dialogs.expectMatch(QStringLiteral("^Erro no filtro!"));
        const RespostaFiltroGlobal r = ExecutaFiltroGlobal(lista, {kBase, criterio, QString(), QString(), true});
        EXPECT_EQ(s(r.SQL), s(lista.sql().text()));
    }
    // The sort order is checked as well, and its message differs from the one for the criterion.
    dialogs.expectMatch(QStringLiteral("^Erro no filtro!.*classifica"));
    ExecutaFiltroGlobal(lista, {kBase, QString(), QString(), QStringLiteral("\"NOME; DROP\""), true});
    // Five is the full count, including the row under key 78, so no row was removed by the calls
    // above.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN")).toInt(), 5);
    // Dangerous characters inside a literal are only text.
    const RespostaFiltroGlobal r =
        ExecutaFiltroGlobal(lista, {kBase, QStringLiteral("NOME like '%-- ; DROP%'"), QString(), QString(), true});
    EXPECT_EQ(aplica(r), QList<int>{4});
}

// Here the parentheses balance and the field exists, so the fault only appears when the database
// parses the doubled equals sign. The answer is again the list's own text.
TEST_F(FiltroTest, CriterionTheDatabaseRefusesKeepsTheDialogOpen) {
    dialogs.expectMatch(QStringLiteral("^Erro no filtro!\rVerifique"));
    const RespostaFiltroGlobal r = ExecutaFiltroGlobal(lista, {kBase, QStringLiteral("CODIGO = = 1"), QString(), QString(), true});
    EXPECT_EQ(s(r.SQL), s(lista.sql().text()));
}

// ---- the criteria-grid dialog

class Filtro2Test : public FiltroTest {
protected:
    void SetUp() override {
        FiltroTest::SetUp();
        lista.close();
        // The ORDER BY part follows a marker comment, which lets a WHERE part be placed before it
        // later. The list reopens with the key value given by the base SetUp.
        lista.sql().setLines(base2() + QStringList{QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral(" ORDER BY CODIGO")});
        lista.open();
    }
    // Already a subquery, so a WHERE placed after it can use the aliases. It must stay two lines
    // long, because the tests below pick out the filter lines by position.
    static QStringList base2() {
        return {QStringLiteral("SELECT * FROM (SELECT NUMERO CODIGO, DATA, CARACTER NOME"),
                QStringLiteral("  FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :CHAVE) T")};
    }
    // Adds one row of criteria straight to the form's dataset. This is done before Filtro opens
    // the form, and post is needed to complete the row.
    static void criterio(TF_FiltroGlobal2& f, const QString& conector, const QString& campo, const QString& op,
                         const QString& v1, const QString& v2 = QString()) {
        db::DataSet& c = f.Criterios();
        c.append();
        c.fieldByName("CONECTOR").setAsString(conector);
        c.fieldByName("CAMPO").setAsString(campo);
        c.fieldByName("OPERADOR").setAsString(op);
        c.fieldByName("VALOR1").setAsString(v1);
        c.fieldByName("VALOR2").setAsString(v2);
        c.post();
    }
    // Queues a single press of OK, so it has to be called once before each Filtro.
    void confirma() {
        runner.expectForm<TF_FiltroGlobal2>([](TF_FiltroGlobal2& f) { click(f, QStringLiteral("B_OK")); });
    }
};

// Values never appear in the SQL text, only parameters named after the criterion row. An operator
// that takes several values adds a second number: "1, 3" in row 1 becomes :PFILTRO_1_1 and
// :PFILTRO_1_2. NULO takes no value and so has no parameter; it finds nothing because every row
// has a date.
TEST_F(Filtro2Test, EachOperatorBecomesItsClauseWithBoundValues) {
    const struct { QString campo, op, v1, v2, linha; QList<int> codigos; } casos[] = {
        {QStringLiteral("NOME"), QStringLiteral("IGUAL"), QStringLiteral("BETA D'OURO"), {}, QStringLiteral("  \"NOME\" = :PFILTRO_1"), {2}},
        {QStringLiteral("CODIGO"), QStringLiteral("DIFERENTE"), QStringLiteral("2"), {}, QStringLiteral("  \"CODIGO\" <> :PFILTRO_1"), {1, 3, 4}},
        {QStringLiteral("CODIGO"), QStringLiteral("MAIOR"), QStringLiteral("2"), {}, QStringLiteral("  \"CODIGO\" > :PFILTRO_1"), {3, 4}},
        {QStringLiteral("CODIGO"), QStringLiteral("MAIOR IGUAL"), QStringLiteral("2"), {}, QStringLiteral("  \"CODIGO\" >= :PFILTRO_1"), {2, 3, 4}},
        {QStringLiteral("CODIGO"), QStringLiteral("MENOR"), QStringLiteral("2"), {}, QStringLiteral("  \"CODIGO\" < :PFILTRO_1"), {1}},
        {QStringLiteral("DATA"), QStringLiteral("MENOR IGUAL"), QStringLiteral("10/02/2020"), {}, QStringLiteral("  \"DATA\" <= :PFILTRO_1"), {1, 2}},
        {QStringLiteral("NOME"), QStringLiteral("INICIADO"), QStringLiteral("GA"), {}, QStringLiteral("  \"NOME\" LIKE :PFILTRO_1"), {3}},
        {QStringLiteral("NOME"), QStringLiteral("FINALIZADO"), QStringLiteral("LTDA"), {}, QStringLiteral("  \"NOME\" LIKE :PFILTRO_1"), {1}},
        {QStringLiteral("NOME"), QStringLiteral("CONTENDO"), QStringLiteral("-- ;"), {}, QStringLiteral("  \"NOME\" LIKE :PFILTRO_1"), {4}},
        {QStringLiteral("DATA"), QStringLiteral("ENTRE"), QStringLiteral("1/1/2021"), QStringLiteral("31/3/2021"),
         QStringLiteral("  \"DATA\" BETWEEN :PFILTRO_1_1 AND :PFILTRO_1_2"), {3}},
        {QStringLiteral("CODIGO"), QStringLiteral("DENTRO"), QStringLiteral("1, 3"), {},
         QStringLiteral("  \"CODIGO\" IN (:PFILTRO_1_1, :PFILTRO_1_2)"), {1, 3}},
        {QStringLiteral("NOME"), QStringLiteral("DENTRO"), QStringLiteral("'ALFA LTDA','BETA D''OURO'"), {},
         QStringLiteral("  \"NOME\" IN (:PFILTRO_1_1, :PFILTRO_1_2)"), {1, 2}},
        {QStringLiteral("DATA"), QStringLiteral("NULO"), {}, {}, QStringLiteral("  \"DATA\" IS NULL "), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.op + QLatin1Char(' ') + c.v1).toStdString());
        // A new form for each case, so that criteria from the former one do not pile up.
        TF_FiltroGlobal2 f;
        criterio(f, QStringLiteral("E"), c.campo, c.op, c.v1, c.v2);
        confirma();
        f.Filtro(lista);
        ASSERT_TRUE(f.OK());
        // With one criterion there are seven lines: 0 and 1 the base, 2 and 3 the WHERE heading, 4
        // the clause, 5 and 6 the order. The connector of the only row is not written; two blanks
        // take its place.
        const QStringList linhas = lista.sql().lines();
        EXPECT_EQ(s(linhas.join(QLatin1Char('\n'))),
                  s((base2() + QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "), c.linha,
                                           QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral(" ORDER BY CODIGO")})
                        .join(QLatin1Char('\n'))));
        EXPECT_EQ(lista.paramByName(QStringLiteral("CHAVE")).asInteger(), 77);
        // The list is read without being opened here, so Filtro itself must leave it open on the
        // filtered rows.
        EXPECT_EQ(codigos(), c.codigos);
        // The next filter replaces this one instead of adding to it.
        lista.sql().setLines(QStringList{linhas[0], linhas[1], linhas[5], linhas[6]});
        // The key goes in again after the text is replaced and before the list opens, so the next
        // case starts from the full set of rows.
        lista.paramByName(QStringLiteral("CHAVE")).setAsInteger(77);
        lista.open();
    }
}

// OU and E become OR and AND, and the connector of the first row is dropped even when it is OU.
// Row 1 passes by its code; row 3 passes by name and date together. Were the OR grouped first, the
// date condition would also remove row 1.
TEST_F(Filtro2Test, RowsJoinWithTheirConnectorsAndReplaceTheFormerFilter) {
    TF_FiltroGlobal2 f;
    criterio(f, QStringLiteral("OU"), QStringLiteral("CODIGO"), QStringLiteral("IGUAL"), QStringLiteral("1"));
    criterio(f, QStringLiteral("OU"), QStringLiteral("NOME"), QStringLiteral("INICIADO"), QStringLiteral("GAMA"));
    criterio(f, QStringLiteral("E"), QStringLiteral("DATA"), QStringLiteral("MAIOR"), QStringLiteral("01/01/2021"));
    confirma();
    f.Filtro(lista);
    ASSERT_TRUE(f.OK());
    EXPECT_EQ(lista.sql().lines().mid(2, 5),
              (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "), QStringLiteral("  \"CODIGO\" = :PFILTRO_1"),
                           QStringLiteral("OR  \"NOME\" LIKE :PFILTRO_2"), QStringLiteral("AND  \"DATA\" > :PFILTRO_3")}));
    // The wildcard is part of the bound value, not of the SQL text.
    EXPECT_EQ(lista.paramByName(QStringLiteral("PFILTRO_2")).asString(), QStringLiteral("GAMA%"));
    // AND binds before OR, as in any SQL.
    EXPECT_EQ(codigos(), (QList<int>{1, 3}));

    // No rows: the WHERE part goes, the ORDER BY part stays.
    TF_FiltroGlobal2 vazio;
    confirma();
    vazio.Filtro(lista);
    // Confirming with no criteria counts as accepted, which is how a user removes a filter.
    EXPECT_TRUE(vazio.OK());
    EXPECT_EQ(lista.sql().lines(), (base2() + QStringList{QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral(" ORDER BY CODIGO")}));
    EXPECT_EQ(codigos(), (QList<int>{1, 2, 3, 4}));
}

// Numbers and dates must parse, and for DENTRO this holds for each item of the list. Field names
// and operators cannot be bound, so they have to match known ones. A refusal leaves OK() false and
// the query text as it was.
TEST_F(Filtro2Test, HostileValuesStayDataOrAreRefused) {
    const QStringList original = lista.sql().lines();
    const struct { QString campo, op, v1, mensagem; } recusados[] = {
        {QStringLiteral("CODIGO"), QStringLiteral("IGUAL"), QStringLiteral("1 OR 1=1"), QStringLiteral("^Valor numérico inválido!")},
        {QStringLiteral("CODIGO"), QStringLiteral("DENTRO"), QStringLiteral("1) OR (1=1"), QStringLiteral("^Valor numérico inválido!")},
        {QStringLiteral("DATA"), QStringLiteral("IGUAL"), QStringLiteral("SYSDATE"), QStringLiteral("^Data Inválida!\n\rFormato válido")},
        {QStringLiteral("NOME\" = 'x' --"), QStringLiteral("IGUAL"), QStringLiteral("x"), QStringLiteral("^Erro no Critério de Seleção!$")},
        {QStringLiteral("NOME"), QStringLiteral("; DROP"), QStringLiteral("x"), QStringLiteral("^Erro no Critério de Seleção!$")},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.v1.toStdString());
        TF_FiltroGlobal2 f;
        criterio(f, QStringLiteral("E"), c.campo, c.op, c.v1);
        confirma();
        dialogs.expectMatch(c.mensagem);
        f.Filtro(lista);
        EXPECT_FALSE(f.OK());
        EXPECT_EQ(lista.sql().lines(), original);
    }
    TF_FiltroGlobal2 f;
    // Being bound, the whole string is compared with the names as one value. No name equals it, so
    // the filter is accepted and the list is empty.
    criterio(f, QStringLiteral("E"), QStringLiteral("NOME"), QStringLiteral("IGUAL"), QStringLiteral("x' OR '1'='1"));
    confirma();
    f.Filtro(lista);
    ASSERT_TRUE(f.OK());
    EXPECT_TRUE(codigos().isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN")).toInt(), 5);
}

TEST_F(Filtro2Test, CancelLeavesTheQueryAlone) {
    const QStringList original = lista.sql().lines();
    TF_FiltroGlobal2 f;
    criterio(f, QStringLiteral("E"), QStringLiteral("CODIGO"), QStringLiteral("IGUAL"), QStringLiteral("1"));
    runner.expectForm<TF_FiltroGlobal2>([](TF_FiltroGlobal2& d) { click(d, QStringLiteral("B_Cancela")); });
    f.Filtro(lista);
    EXPECT_FALSE(f.OK());
    EXPECT_EQ(lista.sql().lines(), original);
    // All four rows of the key are still there, so the list is also left open after a cancel.
    EXPECT_EQ(codigos().size(), 4);
}

TEST_F(Filtro2Test, NewRowTakesDefaultsAndOperatorClearsValues) {
    TF_FiltroGlobal2 f;
    // The row is appended while the form is open, unlike in criterio, so the defaults can be read
    // before anything is typed.
    runner.expectForm<TF_FiltroGlobal2>([](TF_FiltroGlobal2& d) {
        db::DataSet& c = d.Criterios();
        c.append();
        EXPECT_EQ(c.fieldByName("CONECTOR").asString(), QStringLiteral("E"));
        EXPECT_EQ(c.fieldByName("OPERADOR").asString(), QStringLiteral("IGUAL"));
        c.fieldByName("VALOR1").setAsString(QStringLiteral("A"));
        c.fieldByName("VALOR2").setAsString(QStringLiteral("B"));
        d.DBComboBox2->setCurrentText(QStringLiteral("NULO"));
        // Called directly, after the new operator is in the box. Both values must go because NULO
        // takes none, and this has to work on a row that is not posted yet.
        d.DBComboBox2Change(d.DBComboBox2);
        EXPECT_TRUE(c.fieldByName("VALOR1").asString().isEmpty());
        EXPECT_TRUE(c.fieldByName("VALOR2").asString().isEmpty());
        click(d, QStringLiteral("B_Cancela"));
    });
    f.Filtro(lista);
}

} // namespace
} // namespace zelta::test
