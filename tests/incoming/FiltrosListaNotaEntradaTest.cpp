// The incoming list's date and company filters, each a statement of its own,
// list on the demo's notes exactly the rows the statement with the "OR" of a
// parameter listed, for every combination of the filters; and the engine
// reads the date range by index instead of walking the whole date index.
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Consultas.h"
#include "platform/db/Query.h"
#include "tests/support/DemoRows.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

using namespace zelta;
using namespace zelta::test;

namespace {

// The list as it was: both filters one text, told apart by their parameters.
QString sqlAntigo() {
    // Starts from the current text and swaps its two marked filter blocks for the OR conditions,
    // so the rest of the statement is the same on both sides of the comparison.
    QString sql = QString::fromUtf8(notaentrada::kSqlNotaEntrada);
    // Both blocks must match the source text to the last space and line break, markers included,
    // so a change of layout in kSqlNotaEntrada has to be repeated here.
    const QString empresa = QStringLiteral("   /*EMPRESA(R) AND N.CODIGO_EMPRESA = ::CODIGO_EMPRESA EMPRESA(R)*/\n"
                                           "   /*TODAS(I)*/ AND :CODIGO_EMPRESA = 0 /*TODAS(F)*/\n");
    const QString data = QStringLiteral("   /*DATA(I)*/ AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL /*DATA(F)*/\n"
                                        "   /*SEMDATA(R) AND ::ELIMINAR_FILTRO_DATA = 1 SEMDATA(R)*/\n");
    // QString::replace does nothing when the text is absent. Without these two checks a changed
    // block would stay as it is, and the list would be compared with itself.
    EXPECT_TRUE(sql.contains(empresa));
    EXPECT_TRUE(sql.contains(data));
    // With :CODIGO_EMPRESA = 0 the first half is true for every row and no company is filtered
    // out; with 3 only the rows of company 3 pass.
    sql.replace(empresa, QStringLiteral("   AND (:CODIGO_EMPRESA = 0 OR N.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"));
    sql.replace(data, QStringLiteral("   /*DATA(I)*/ AND (N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL "
                                     "OR :ELIMINAR_FILTRO_DATA = 1) /*DATA(F)*/\n"));
    return sql;
}

// The statement the list opens for the filters, and its parameters.
struct Forma {
    // The text after the filters were applied. The parameters beside it serve the old statement
    // too, so both run on the same values.
    QString sql;
    db::Params params;
};

Forma forma(bool semData, double empresa, const QDate& de, const QDate& ate, bool soAbertas) {
    // This query is never opened. It only carries the text and the parameters that
    // FiltrosListaNotaEntrada works on, and the results are read back from it.
    db::Query q;
    q.sql().setText(QString::fromUtf8(notaentrada::kSqlNotaEntrada));
    notaentrada::FiltrosListaNotaEntrada(q, semData, empresa);
    // ELIMINAR_FILTRO_DATA and CODIGO_EMPRESA are taken from the query after the filter call, not
    // from the arguments, so the test runs with the values the list's own code has set.
    db::Params p{{QStringLiteral("CHAVE"), 0},
                 {QStringLiteral("DATA_INICIAL"), QDateTime(de, QTime())},
                 {QStringLiteral("DATA_FINAL"), QDateTime(ate, QTime())},
                 {QStringLiteral("ELIMINAR_FILTRO_DATA"), q.paramByName(QStringLiteral("ELIMINAR_FILTRO_DATA")).value()},
                 {QStringLiteral("CODIGO_EMPRESA"), q.paramByName(QStringLiteral("CODIGO_EMPRESA")).value()},
                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QVariant()}};
    // Each status box gets S or N. With soAbertas false all eight are S; with it true ABERTA stays
    // S and the other seven become N.
    for (const char* caixa :
         {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE", "ANALISADO", "FECHADA"})
        p.append({QString::fromLatin1(caixa),
                  !soAbertas || QByteArray(caixa) == "ABERTA" ? QStringLiteral("S") : QStringLiteral("N")});
    return {q.sql().text(), p};
}

QStringList notas(TestDatabase& db, const QString& sql, const db::Params& params) {
    // Keeps the rows in the order they arrive and keeps repeated ones, so comparing two results
    // also finds a changed order or a doubled note.
    QStringList r;
    for (const QVariantList& linha : db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM (") + sql +
                                                 QStringLiteral(")"),
                                             params))
        r << linha.value(0).toString();
    return r;
}

class FiltrosListaNotaEntrada : public ::testing::Test {
protected:
    // The full demo is loaded once for the whole suite. That holds as long as the tests only read;
    // one that writes would change the rows the others see.
    static void SetUpTestSuite() {
        db_ = new TestDatabase;
        carregaDemoCompleta(*db_);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static TestDatabase* db_;
};
TestDatabase* FiltrosListaNotaEntrada::db_ = nullptr;

TEST_F(FiltrosListaNotaEntrada, EveryCombinationListsTheRowsTheOrStatementListed) {
    TestDatabase& db = *db_;
    const QDate seculo(2000, 1, 1), fim(2100, 1, 1);
    // The company with the most notes the list shows, and its last entry date.
    const QList<QVariantList> porEmpresa = db.rows(
        QStringLiteral("SELECT CODIGO_EMPRESA, MAX(DATA_ENTRADA) FROM (") + sqlAntigo() +
            QStringLiteral(") GROUP BY CODIGO_EMPRESA ORDER BY COUNT(*) DESC, CODIGO_EMPRESA"),
        forma(false, 0, seculo, fim, false).params);
    // The company and the date come from the old statement, so the cases do not rest on the one
    // being tested. Ties in the number of notes go to the lowest code, which keeps the choice
    // stable.
    ASSERT_FALSE(porEmpresa.isEmpty());
    const double empresa = porEmpresa.first().value(0).toDouble();
    const QDate dia = porEmpresa.first().value(1).toDate();
    // Zero stands for all companies in the filter, so a company coded 0 would turn the one-company
    // cases into repeats of the others.
    ASSERT_GT(empresa, 0);
    ASSERT_TRUE(dia.isValid());
    struct Caso {
        const char* nome;
        bool semData;
        double empresa;
        QDate de, ate;
        bool soAbertas;
    };
    // A reversed period matches nothing under BETWEEN while the date filter is on. The cases
    // without date use empty or reversed periods on purpose: if the dates still counted, the lists
    // would come out short.
    const Caso casos[] = {
        {"todas, todo o periodo", false, 0, seculo, fim, false},
        {"todas, o mes da ultima nota", false, 0, dia.addDays(-30), dia, false},
        {"todas, o dia exato", false, 0, dia, dia, false},
        {"todas, so abertas", false, 0, seculo, fim, true},
        {"uma empresa, todo o periodo", false, empresa, seculo, fim, false},
        {"uma empresa, o mes", false, empresa, dia.addDays(-30), dia, false},
        {"uma empresa, periodo invertido", false, empresa, dia, dia.addDays(-30), false},
        {"empresa sem notas", false, 987, seculo, fim, false},
        {"sem data, todas, periodo vazio", true, 0, fim, fim, false},
        {"sem data, uma empresa, periodo invertido", true, empresa, dia, seculo, false},
        {"sem data, uma empresa, so abertas", true, empresa, fim, fim, true},
        {"sem data, empresa sem notas", true, 987, fim, fim, false},
    };
    const QString antigo = sqlAntigo();
    int comLinhas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Forma f = forma(c.semData, c.empresa, c.de, c.ate, c.soAbertas);
        // Both statements run on the same parameters, and the old one gives the expected list.
        const QStringList esperadas = notas(db, antigo, f.params);
        EXPECT_EQ(notas(db, f.sql, f.params), esperadas);
        if (!esperadas.isEmpty()) ++comLinhas;
    }
    // The fixture shows a difference: most cases list notes, and not all the same ones.
    EXPECT_GE(comLinhas, 8);
    // Every company over the whole period against one company on one day: if the two were equal,
    // the filters would make no difference on this data.
    EXPECT_NE(notas(db, antigo, forma(false, 0, seculo, fim, false).params),
              notas(db, antigo, forma(false, empresa, dia, dia, false).params));
}

TEST_F(FiltrosListaNotaEntrada, ThePlanReadsTheDateRangeByIndex) {
    const QDate de(2026, 1, 1), ate(2026, 1, 31);
    struct Caso {
        double empresa;
        const char* passo;
    };
    // Each pattern accepts any index name but fixes the columns used. Company 0 needs a search
    // bounded on both sides by date; company 3 needs equality on the company first and then the
    // date range.
    for (const Caso& c : {Caso{0, R"(^\s*SEARCH N USING INDEX \S+ \(DATA_ENTRADA>\? AND DATA_ENTRADA<\?\))"},
                          Caso{3, R"(^\s*SEARCH N USING INDEX \S+ \(CODIGO_EMPRESA=\? AND DATA_ENTRADA>\? AND DATA_ENTRADA<\?\))"}}) {
        SCOPED_TRACE(c.empresa);
        const Forma f = forma(false, c.empresa, de, ate, false);
        const QStringList passos = db_->engine().explain(f.sql, f.params).steps;
        const QRegularExpression esperado(QString::fromLatin1(c.passo));
        // One matching step is enough, since the plan may hold steps for other tables. The whole
        // plan is printed on failure.
        EXPECT_TRUE(std::any_of(passos.begin(), passos.end(), [&](const QString& p) { return esperado.match(p).hasMatch(); }))
            << passos.join(u'\n').toStdString();
        // The statement as it was walks the date index whole.
        const QStringList antes = db_->engine().explain(sqlAntigo(), f.params).steps;
        // The old statement must not reach the same step. This also shows that the pattern is not
        // so loose that it fits either plan.
        EXPECT_FALSE(std::any_of(antes.begin(), antes.end(), [&](const QString& p) { return esperado.match(p).hasMatch(); }));
    }
}

} // namespace
