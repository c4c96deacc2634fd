#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/Application.h"
#include "tests/frame/FrameFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QRadioButton>

namespace zelta::test {
namespace {

// Rows to search: ids and names in the selection work table under key 77.
class PesquisaTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        const QList<std::pair<int, QString>> linhas{{1, QStringLiteral("ALFA LTDA")},
                                                   {2, QStringLiteral("BETA D'OURO")},
                                                   {3, QStringLiteral("GAMA ALIMENTOS")},
                                                   {4, QStringLiteral("DELTA -- ; DROP")}};
        for (const auto& [id, nome] : linhas)
            db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (77, :n, :c)"),
                    params({{QStringLiteral("n"), id}, {QStringLiteral("c"), nome}}));
    }

    static QString sqlNomes() {
        return QStringLiteral("SELECT NUMERO CODIGO, CARACTER NOME FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 77");
    }
};

TEST_F(PesquisaTest, StartUpCreatesTheThreeDialogsAndLibExitFreesThem) {
    ASSERT_TRUE(F_PesquisaGlobal);
    ASSERT_TRUE(F_PesquisaGlobal2);
    ASSERT_TRUE(F_PesquisaGlobal5);
    EXPECT_TRUE(Application->forms().contains(F_PesquisaGlobal.data()));
    EXPECT_EQ(F_PesquisaGlobal->caption(), QStringLiteral("Pesquisa "));
    BibliotecaLibExit();
    EXPECT_FALSE(F_PesquisaGlobal);
    EXPECT_FALSE(F_PesquisaGlobal2);
    EXPECT_FALSE(F_PesquisaGlobal5);
}

TEST_F(PesquisaTest, PredicadoQuotesTheValueAndBuildsPatterns) {
    struct Caso {
        const char* operador;
        QString valor;
        QString esperado;
    };
    const QList<Caso> casos{
        {"Contendo", QStringLiteral(" ab "), QStringLiteral("LIKE '%ab%' ")},
        {"Iniciado", QStringLiteral("ab"), QStringLiteral("LIKE 'ab%' ")},
        {"Finalizado", QStringLiteral("ab"), QStringLiteral("LIKE '%ab' ")},
        {"=", QStringLiteral("D'OURO"), QStringLiteral("= 'D''OURO' ")},
        {"<>", QStringLiteral("x'; DROP TABLE T --"), QStringLiteral("<> 'x''; DROP TABLE T --' ")},
        {">=", QStringLiteral("10"), QStringLiteral(">= '10' ")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(F_PesquisaGlobal5->Predicado(QString::fromUtf8(c.operador), c.valor), c.esperado) << c.operador;
    EXPECT_ANY_THROW(F_PesquisaGlobal5->Predicado(QStringLiteral("; DELETE"), QStringLiteral("x")));
}

TEST_F(PesquisaTest, DefaultOperatorOneIsContendoInTheSecondAndIniciadoInTheFifth) {
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal2&>(d);
        EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("NOME"));
        click(f, QStringLiteral("B_Cancela"));
    });
    EXPECT_TRUE(F_PesquisaGlobal2->Open(sqlNomes(), 1, 2, 1, pgWordSearch).isNull());
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        click(f, QStringLiteral("B_Cancela"));
    });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(sqlNomes(), 1, 2, 1, pgWordSearch, QString()).isNull());
    EXPECT_FALSE(F_PesquisaGlobal5->Query.active());
}

TEST_F(PesquisaTest, FifthWithOneMatchChoosesItAndCloses) {
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("gama"));
        click(d, QStringLiteral("B_Localiza"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(sqlNomes(), 1, 2, 3, pgWordSearch, QStringLiteral("NOME")).toInt(), 3);
}

TEST_F(PesquisaTest, FifthWithSeveralMatchesStaysOnTheFirstRowUntilChosen) {
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("al"));
        click(d, QStringLiteral("B_Localiza"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(f.Query.recordCount(), 2);
        EXPECT_EQ(f.Query.recNo(), 1);
        f.Query.next();
        click(d, QStringLiteral("B_OK"));
    });
    // Ordered by NOME: "ALFA LTDA", then "GAMA ALIMENTOS".
    EXPECT_EQ(F_PesquisaGlobal5->Open(sqlNomes(), 1, 2, 3, pgWordSearch, QStringLiteral("NOME")).toInt(), 3);
    EXPECT_TRUE(F_PesquisaGlobal5->Query.sql().text().contains(QStringLiteral("WHERE Upper(\"NOME\") LIKE '%AL%' ")));
}

TEST_F(PesquisaTest, FifthWithNoMatchKeepsTheDialogOpenWithAnEmptyGrid) {
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("ZZZ"));
        click(d, QStringLiteral("B_Localiza"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(f.Query.isEmpty());
        click(d, QStringLiteral("B_Cancela"));
    });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(sqlNomes(), 1, 2, 3, pgWordSearch, QString()).isNull());
}

TEST_F(PesquisaTest, HostileWordsStayDataAndFindTheirRows) {
    for (const QString& palavra : {QStringLiteral("D'OURO"), QStringLiteral("-- ; DROP")}) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [palavra](QDialog& d) {
            typeInto(d, QStringLiteral("Word_Search"), palavra);
            click(d, QStringLiteral("B_Localiza"));
        });
        const QVariant codigo = F_PesquisaGlobal5->Open(sqlNomes(), 1, 2, 3, pgWordSearch, QString());
        EXPECT_EQ(codigo.toInt(), palavra.startsWith(u'D') ? 2 : 4) << palavra.toStdString();
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 77")).toInt(), 4);
}

TEST_F(PesquisaTest, FifthHidesRowidFromGridAndFieldList) {
    const QString sql = QStringLiteral("SELECT ROWID, NUMERO CODIGO, CARACTER NOME FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 77");
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        ASSERT_TRUE(f.DBGrid1->columnByField(QStringLiteral("ROWID")));
        EXPECT_FALSE(f.DBGrid1->columnByField(QStringLiteral("ROWID"))->visible());
        EXPECT_TRUE(f.DBGrid1->columnByField(QStringLiteral("NOME"))->visible());
        EXPECT_EQ(f.ComboBox1->findText(QStringLiteral("ROWID")), -1);
        EXPECT_EQ(f.ComboBox1->count(), 2);
        click(f, QStringLiteral("B_OK"));
    });
    EXPECT_FALSE(F_PesquisaGlobal5->Open(sql, 2, 3, 3, pgWordSearch, QStringLiteral("CODIGO")).isNull());
}

TEST_F(PesquisaTest, SecondSearchesByCaseChoiceAndReturnsTheChosenColumn) {
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal2&>(d);
        f.RadioIdentico->setChecked(true);
        f.ComboBox2->setCurrentText(QStringLiteral("="));
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("BETA D'OURO"));
        click(d, QStringLiteral("B_Pesquisa"));
        EXPECT_TRUE(d.isVisible());  // the second never chooses by itself
        EXPECT_EQ(f.Query.recordCount(), 1);
        click(d, QStringLiteral("B_OK"));
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(sqlNomes(), 2, 2, 1, pgWordSearch).toString(), QStringLiteral("BETA D'OURO"));
    EXPECT_TRUE(F_PesquisaGlobal2->Query.sql().text().contains(QStringLiteral("WHERE \"NOME\" = 'BETA D''OURO' ")));
}

TEST_F(PesquisaTest, SingleStyleHidesThePanel) {
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal2&>(d);
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        click(f, QStringLiteral("B_OK"));
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(sqlNomes() + QStringLiteral(" AND NUMERO = 3"), 2, 1, 1, pgSingle).toString(),
              QStringLiteral("GAMA ALIMENTOS"));
}

TEST_F(PesquisaTest, FirstSearchesThroughItsBindAndKeepsResultsAfterCancel) {
    TF_PesquisaGlobal& f = *F_PesquisaGlobal;
    f.Query.sql().setText(QStringLiteral("SELECT NUMERO CODIGO, CARACTER NOME FROM ZELTA.CLAUSULA_IN "
                                         "WHERE CHAVE = 77 AND UPPER(CARACTER) LIKE :WordSearch"));
    f.ResultField = 1;
    f.WordSearch = true;
    runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        EXPECT_TRUE(p.Word_Search->text().isEmpty());
        EXPECT_EQ(p.Query.recordCount(), 4);  // an empty word lists every row
        p.RadioButton2->setChecked(true);
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("beta d'"));
        click(d, QStringLiteral("B_Pesquisa"));
        EXPECT_EQ(p.Query.recordCount(), 1);
        click(d, QStringLiteral("B_OK"));
    });
    EXPECT_EQ(f.Open().toInt(), 2);
    EXPECT_EQ(f.GetResults(2).toString(), QStringLiteral("BETA D'OURO"));

    runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& d) { click(d, QStringLiteral("B_Cancela")); });
    EXPECT_TRUE(f.Open().isNull());
    EXPECT_EQ(f.GetResults(1).toInt(), 2);
    EXPECT_FALSE(f.Query.active());
}

TEST_F(PesquisaTest, FailingCallerSqlReachesTheCallerWithoutShowing) {
    EXPECT_ANY_THROW(F_PesquisaGlobal5->Open(QStringLiteral("SELECT * FROM ZELTA.NAO_EXISTE"), 1, 1, 1, pgSingle, QString()));
    EXPECT_EQ(runner.shown().size(), 0);
}

} // namespace
} // namespace zelta::test
