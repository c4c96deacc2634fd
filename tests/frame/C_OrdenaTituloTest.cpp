#include "frame/C_Consult_Form5.h"
#include "frame/C_OrdenaTitulo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "tests/frame/BaseFormsDemo.h"
#include "tests/uisupport/Clerk.h"

#include <QHeaderView>
#include <QTest>
#include <optional>

namespace zelta::test {
namespace {

// --- The rewrite of every member, click by click ---------------------------------

using Linhas = QStringList;

struct Clique {
    const char* campo;
    std::optional<Qt::SortOrder> naGrade;   // how the grid shows the column before the click
    Linhas esperado;
    Qt::SortOrder ordem;
};

struct Sequencia {
    const char* membro;
    std::function<SQLOrdenado(const Linhas&, const QString&, std::optional<Qt::SortOrder>)> ordena;
    Linhas inicial;
    std::vector<Clique> cliques;
};

std::function<SQLOrdenado(const Linhas&, const QString&, std::optional<Qt::SortOrder>)> pela(const RegraOrdenacao& regra) {
    return [regra](const Linhas& l, const QString& campo, std::optional<Qt::SortOrder> grade) {
        return OrdenaSQL(l, campo, regra, grade);
    };
}

const Linhas base{"SELECT UF, NOME", "  FROM ZELTA_MAT.ESTADO"};
const Linhas embrulhada{"SELECT * FROM (SELECT UF, NOME", "  FROM ZELTA_MAT.ESTADO", ") X"};
const Linhas filtrada{"SELECT UF, NOME", "  FROM ZELTA_MAT.ESTADO", "/* Clausula WHERE */", "WHERE UF <> 'AC'"};
const QString where = "/* Clausula WHERE */";
const QString orderBy = "/* Clausula ORDER BY */";

Linhas mais(Linhas a, const Linhas& b) {
    a << b;
    return a;
}

std::vector<Sequencia> sequencias() {
    const auto asc = Qt::AscendingOrder;
    const auto desc = Qt::DescendingOrder;
    return {
        {"OnCliqueTitulo: wraps once, then alternates ASC and DESC on the same title",
         pela(ordenacao::CliqueTituloLista2),
         base,
         {{"NOME", {}, mais(embrulhada, {orderBy, "ORDER BY \"NOME\" ASC /* ORDER ASC */"}), asc},
          {"NOME", {}, mais(embrulhada, {orderBy, "ORDER BY \"NOME\" DESC /* ORDER DESC */"}), desc},
          {"NOME", {}, mais(embrulhada, {orderBy, "ORDER BY \"NOME\" ASC /* ORDER ASC */"}), asc},
          {"UF", {}, mais(embrulhada, {orderBy, "ORDER BY \"UF\" ASC /* ORDER ASC */"}), asc}}},
        {"OnCliqueTitulo: cuts a filter dialog's one-line text at its marker",
         pela(ordenacao::CliqueTituloLista2),
         {"SELECT * FROM ( SELECT UF, NOME FROM ZELTA_MAT.ESTADO) X where (UF <> 'AC')/* Clausula ORDER BY */ order by NOME"},
         {{"NOME", {}, {"SELECT * FROM ( SELECT UF, NOME FROM ZELTA_MAT.ESTADO) X where (UF <> 'AC')", orderBy,
                         "ORDER BY \"NOME\" ASC /* ORDER ASC */"}, asc}}},
        {"OrdenaPorColuna: wraps once, always ascending without a direction",
         pela(ordenacao::PorColuna),
         base,
         {{"NOME", {}, mais(embrulhada, {orderBy, "ORDER BY \"NOME\""}), asc},
          {"NOME", {}, mais(embrulhada, {orderBy, "ORDER BY \"NOME\""}), asc},
          {"UF", {}, mais(embrulhada, {orderBy, "ORDER BY \"UF\""}), asc}}},
        {"CliqueTitulo of TF_EntryGrid5: adds the WHERE marker only when the text has none",
         pela(ordenacao::CliqueTituloLista5),
         base,
         {{"NOME", {}, mais(base, {where, orderBy, "ORDER BY \"NOME\""}), asc},
          {"UF", {}, mais(base, {where, orderBy, "ORDER BY \"UF\""}), asc}}},
        {"CliqueTitulo of TF_EntryGrid5 on a filtered list",
         pela(ordenacao::CliqueTituloLista5),
         filtrada,
         {{"NOME", {}, mais(filtrada, {orderBy, "ORDER BY \"NOME\""}), asc}}},
        {"OrdenarTitulos of the instruction window: the filter's own markers stay inside the wrap, a second sort replaces the first",
         pela(ordenacao::TitulosInstrucao),
         {"SELECT T.TITULO FROM ZELTA_FIN.TITULO_RECEBER T /* Clausula WHERE */ /* Clausula ORDER BY */"},
         {{"TITULO", {},
           {"SELECT * FROM (SELECT T.TITULO FROM ZELTA_FIN.TITULO_RECEBER T /* Clausula WHERE */ /* Clausula ORDER BY */",
            ") X", "/* Clausula ORDER BY T */", "ORDER BY \"TITULO\""}, asc},
          {"VALOR", {},
           {"SELECT * FROM (SELECT T.TITULO FROM ZELTA_FIN.TITULO_RECEBER T /* Clausula WHERE */ /* Clausula ORDER BY */",
            ") X", "/* Clausula ORDER BY T */", "ORDER BY \"VALOR\""}, asc}}},
        {"CliqueTitulo of TF_DetailGrid5 and TF_Consult_Form5: adds the WHERE marker whenever no ORDER BY marker was found",
         pela(ordenacao::CliqueTituloEditor5),
         filtrada,
         {{"NOME", {}, mais(filtrada, {where, orderBy, "ORDER BY \"NOME\""}), asc},
          {"UF", {}, mais(filtrada, {where, orderBy, "ORDER BY \"UF\""}), asc}}},
        {"CliqueTituloCxGrid: the opposite of what the grid view shows",
         pela(ordenacao::CliqueTituloCxGrid),
         base,
         {{"NOME", {}, mais(base, {where, orderBy, "ORDER BY \"NOME\" ASC"}), asc},
          {"NOME", asc, mais(base, {where, orderBy, "ORDER BY \"NOME\" DESC"}), desc},
          {"NOME", desc, mais(base, {where, orderBy, "ORDER BY \"NOME\" ASC"}), asc}}},
        {"Search dialogs: the marker and the field, nothing else",
         pela(ordenacao::TituloPesquisa),
         {"SELECT * FROM (SELECT UF, NOME FROM ZELTA_MAT.ESTADO)"},
         {{"NOME", {}, {"SELECT * FROM (SELECT UF, NOME FROM ZELTA_MAT.ESTADO)", orderBy, "ORDER BY \"NOME\""}, asc},
          {"UF", {}, {"SELECT * FROM (SELECT UF, NOME FROM ZELTA_MAT.ESTADO)", orderBy, "ORDER BY \"UF\""}, asc}}},
        // The base keeps the blank before "where", so each click adds one.
        {"OrdenaGridPorTitulo: keeps the condition, replaces the order, alternates in lower case",
         [](const Linhas& l, const QString& campo, std::optional<Qt::SortOrder>) {
             return OrdenaSQLPorTitulo(l.join(u'\n') + u'\n', campo);
         },
         {"SELECT UF, NOME FROM ZELTA_MAT.ESTADO WHERE UF <> 'XX' ORDER BY UF"},
         {{"NOME", {}, {"SELECT UF, NOME FROM ZELTA_MAT.ESTADO  where UF <> 'XX' order by \"NOME\" ASC /* ORDER ASC */"}, asc},
          {"NOME", {}, {"SELECT UF, NOME FROM ZELTA_MAT.ESTADO   where UF <> 'XX' order by \"NOME\" DESC /* ORDER DESC */"}, desc},
          {"NOME", {}, {"SELECT UF, NOME FROM ZELTA_MAT.ESTADO    where UF <> 'XX' order by \"NOME\" ASC /* ORDER ASC */"}, asc}}},
        {"OrdenaGridPorTitulo: a text without condition or order gets the order after its last line",
         [](const Linhas& l, const QString& campo, std::optional<Qt::SortOrder>) {
             return OrdenaSQLPorTitulo(l.join(u'\n') + u'\n', campo);
         },
         base,
         {{"UF", {}, {"SELECT UF, NOME\n  FROM ZELTA_MAT.ESTADO\n order by \"UF\" ASC /* ORDER ASC */"}, asc}}},
    };
}

TEST(OrdenaTitulo, EveryMemberRewritesTheSqlClickByClick) {
    for (const Sequencia& s : sequencias()) {
        SCOPED_TRACE(s.membro);
        Linhas atual = s.inicial;
        int n = 0;
        for (const Clique& c : s.cliques) {
            SCOPED_TRACE(QStringLiteral("click %1 on %2").arg(++n).arg(QString::fromLatin1(c.campo)).toStdString());
            const SQLOrdenado r = s.ordena(atual, QString::fromLatin1(c.campo), c.naGrade);
            EXPECT_EQ(r.linhas.join(u'\n').toStdString(), c.esperado.join(u'\n').toStdString());
            EXPECT_EQ(r.linhas.size(), c.esperado.size());
            EXPECT_EQ(r.ordem, c.ordem);
            atual = r.linhas;
        }
    }
}

TEST(OrdenaTitulo, FieldNamesAreQuotedIdentifiers) {
    EXPECT_EQ(CampoCitado("NOME"), "\"NOME\"");
    EXPECT_EQ(CampoCitado("NO\"ME"), "\"NO\"\"ME\"");
    // A name that tries to close the quote stays inside it.
    const SQLOrdenado r = OrdenaSQL(base, "X\" DESC, (SELECT 1 FROM DUAL) \"", ordenacao::CliqueTituloLista5);
    EXPECT_EQ(r.linhas.last(), "ORDER BY \"X\"\" DESC, (SELECT 1 FROM DUAL) \"\"\"");
}

// --- Title clicks on real windows ---------------------------------------------------

class TitleSort : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        insereEstados(db);
    }
    void clicaTitulo(ui::DataGrid& grade, int coluna) {
        QHeaderView* cabecalho = grade.view()->header();
        const QPoint ponto(cabecalho->sectionViewportPosition(coluna) + 5, cabecalho->height() / 2);
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, ponto);
    }
    static int linhasOrderBy(const QStringList& sql) {
        int n = 0;
        for (const QString& l : sql) n += l.startsWith("ORDER BY ") ? 1 : 0;
        return n;
    }
};

TEST_F(TitleSort, ThreeClicksOnOneTitleOfTheOlderListSortAscendingDescendingAscending) {
    ListaEstados2 lista;
    lista.show();
    const char* ordens[] = {"AM|Amazonas;RS|Rio Grande do Sul;SP|São Paulo",
                            "SP|São Paulo;RS|Rio Grande do Sul;AM|Amazonas",
                            "AM|Amazonas;RS|Rio Grande do Sul;SP|São Paulo"};
    const Qt::SortOrder indicadores[] = {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder};
    for (int i = 0; i < 3; ++i) {
        clicaTitulo(*lista.DBGrid1, 1);
        EXPECT_EQ(linhas(lista.Q_Estado, {"UF", "NOME"}), QString::fromUtf8(ordens[i])) << "click " << i + 1;
        EXPECT_EQ(lista.Q_Estado.sql().lines().count(orderBy), 1);
        EXPECT_EQ(linhasOrderBy(lista.Q_Estado.sql().lines()), 1);
        EXPECT_EQ(lista.DBGrid1->columns()[1]->sortOrder(), indicadores[i]);
    }
    EXPECT_EQ(lista.Q_Estado.sql().lines().first(), "SELECT * FROM (SELECT UF, NOME, FUSO_HORARIO") << "wrapped once";
    // The parameter kept its value through the rewrites: AC is still left out.
    EXPECT_EQ(lista.Q_Estado.recordCount(), 3);
    // The next filter dialog starts with the sort field.
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
}

TEST_F(TitleSort, SortByColumnOfTheOlderUnitSortsAnyQueryAscending) {
    ListaEstados2 lista;
    lista.show();
    OrdenaPorColuna(lista.DBGrid1->columns()[2]);
    EXPECT_EQ(lista.Q_Estado.sql().lines().last(), "ORDER BY \"FUSO_HORARIO\"");
    EXPECT_EQ(linhas(lista.Q_Estado, {"FUSO_HORARIO"}), "-03:00;-03:00;-04:00");
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, "\"FUSO_HORARIO\"");
}

TEST_F(TitleSort, ColumnsOfEveryNewerWindowSortTheirQuery) {
    ListaEstados5 lista;
    lista.show();
    clicaTitulo(*lista.DBGrid1, 0);
    EXPECT_EQ(lista.MainTable.sql().lines().mid(3), QStringList({where, orderBy, "ORDER BY \"UF\""}));
    EXPECT_EQ(linhas(lista.MainTable, {"UF"}), "AM;RS;SP");

    lista.CliqueTituloCxGrid(lista.DBGrid1, lista.DBGrid1->columns()[0]);
    EXPECT_EQ(lista.MainTable.sql().lines().last(), "ORDER BY \"UF\" DESC");
    EXPECT_EQ(linhas(lista.MainTable, {"UF"}), "SP;RS;AM");

    TF_Consult_Form5 consulta;
    db::Query q(DataBaseName());
    q.sql().setLines({"SELECT UF, NOME FROM ZELTA_MAT.ESTADO"});
    db::DataSource ds("DS", &q);
    auto* grade = new ui::DataGrid("DBGrid1", &consulta);
    grade->setDataSource(&ds);
    grade->addColumn("C1", "NOME");
    q.open();
    consulta.LigaCliqueTitulo(grade);
    grade->onTitleClick(grade, grade->columns()[0]);
    EXPECT_EQ(linhas(q, {"UF"}), "AC;AM;RS;SP");
    EXPECT_EQ(grade->columns()[0]->sortOrder(), Qt::AscendingOrder);
    delete grade;
}

TEST_F(TitleSort, AFailingSortPutsTheFormerSqlBackAndKeepsTheRows) {
    ListaEstados5 lista;
    lista.MainTable.sql().setLines({"SELECT UF, NOME, FUSO_HORARIO FROM ZELTA_MAT.ESTADO", "ORDER BY UF"});
    const QStringList antes = lista.MainTable.sql().lines();
    lista.show();
    lista.DBGrid1->columns()[0]->setSortOrder(Qt::DescendingOrder);
    QString erro;
    esperaErro(runner, &erro);
    clicaTitulo(*lista.DBGrid1, 1);
    EXPECT_TRUE(erro.startsWith("ORA-00933")) << erro.toStdString();
    EXPECT_EQ(lista.MainTable.sql().lines(), antes);
    EXPECT_TRUE(lista.MainTable.active());
    EXPECT_EQ(linhas(lista.MainTable, {"UF"}), "AC;AM;RS;SP");
    EXPECT_EQ(lista.DBGrid1->columns()[0]->sortOrder(), Qt::DescendingOrder) << "the title shows the order in force";
    EXPECT_FALSE(lista.DBGrid1->columns()[1]->sortOrder().has_value());
}

TEST_F(TitleSort, OrdenaGridPorTituloReportsAFailureAndPutsTheTextBack) {
    db::Query q(DataBaseName());
    q.sql().setLines({"SELECT UF, NOME SOMEWHERE_NOME FROM ZELTA_MAT.ESTADO"});
    db::DataSource ds("DS", &q);
    ui::DataGrid grade("DBGrid1", nullptr);
    grade.setDataSource(&ds);
    grade.addColumn("C1", "SOMEWHERE_NOME");
    q.open();
    dialogs.expect("Erro no filtro!").type(ui::mtError);
    EXPECT_THROW(OrdenaGridPorTitulo(&grade, grade.columns()[0]), Abort);
    EXPECT_EQ(q.sql().lines(), QStringList({"SELECT UF, NOME SOMEWHERE_NOME FROM ZELTA_MAT.ESTADO"}));
    EXPECT_TRUE(q.active());
    EXPECT_EQ(q.recordCount(), 4);
}

TEST_F(TitleSort, OrdenaGridPorTituloSortsAQueryWithoutMarkers) {
    db::Query q(DataBaseName());
    q.sql().setLines({"SELECT UF, NOME FROM ZELTA_MAT.ESTADO WHERE UF <> :UF"});
    q.paramByName("UF").setAsString("SP");
    db::DataSource ds("DS", &q);
    ui::DataGrid grade("DBGrid1", nullptr);
    grade.setDataSource(&ds);
    grade.addColumn("C1", "NOME");
    q.open();
    OrdenaGridPorTitulo(&grade, grade.columns()[0]);
    OrdenaGridPorTitulo(&grade, grade.columns()[0]);
    EXPECT_EQ(linhas(q, {"UF"}), "RS;AM;AC");
    EXPECT_EQ(grade.columns()[0]->sortOrder(), Qt::DescendingOrder);
}

TEST_F(TitleSort, AColumnOfAnotherGridOrWithoutAQueryFieldSortsNothing) {
    ListaEstados5 lista;
    lista.show();
    const QStringList antes = lista.MainTable.sql().lines();
    ui::DataGrid outra("Outra", nullptr);
    auto* estranha = outra.addColumn("C1", "NOME");
    EXPECT_FALSE(OrdenaColuna(lista.DBGrid1, estranha, ordenacao::CliqueTituloLista5));
    auto* semCampo = lista.DBGrid1->addColumn("C9", "NAO_EXISTE");
    EXPECT_FALSE(OrdenaColuna(lista.DBGrid1, semCampo, ordenacao::CliqueTituloLista5));
    EXPECT_EQ(lista.MainTable.sql().lines(), antes);
}

} // namespace
} // namespace zelta::test
