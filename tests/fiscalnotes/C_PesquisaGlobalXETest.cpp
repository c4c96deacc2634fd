#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

class PesquisaXE : public NotasFiscaisTest {
protected:
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        const char* const clientes[][2] = {{"1", "Açougue D'Ávila"}, {"2", "Casa de Carnes D'Oeste"},
                                           {"3", "Mercado Oeste"}, {"4", "Frigorífico Sul"}};
        for (const auto& c : clientes)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, UF) VALUES (:C, :N, 'MS')"),
                    params({{QStringLiteral("C"), QString::fromLatin1(c[0]).toInt()},
                            {QStringLiteral("N"), QString::fromUtf8(c[1])}}));
        ASSERT_TRUE(F_PesquisaGlobalXE);
    }
    static QString sql() { return QStringLiteral("SELECT ROWID, CODIGO_CLIENTE, NOME FROM ZELTA_FIN.CLIENTE"); }
    // Chooses the field and operator, types the word and presses Localizar.
    static void pesquisa(TF_PesquisaGlobalXE& d, const QString& campo, const QString& operador, const QString& palavra) {
        d.ComboBox1->setCurrentText(campo);
        d.ComboBox2->setCurrentText(operador);
        d.Word_Search->setText(palavra);   // typed text with accents, which key simulation cannot type
        ASSERT_TRUE(click(d, QStringLiteral("B_Localiza")));
    }
    static QStringList nomes(TF_PesquisaGlobalXE& d) {
        QStringList n;
        for (int i = 0; i < d.cdsMain.rowCount(); ++i)
            n << d.cdsMain.atRow(i, [&] { return d.cdsMain.fieldByName("NOME").asString(); });
        return n;
    }
};

TEST_F(PesquisaXE, RowIdIsHiddenAndNotOfferedTheDefaultFieldCountingIt) {
    runner.expect(QStringLiteral("F_PesquisaGlobalXE"), [](QDialog& dlg) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(dlg);
        EXPECT_EQ(d.caption(), QStringLiteral("Pesquisa "));
        QStringList campos;
        for (int i = 0; i < d.ComboBox1->count(); ++i) campos << d.ComboBox1->itemText(i);
        EXPECT_EQ(campos, (QStringList{QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("NOME")}));
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("NOME"));   // third column counted with ROWID
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_FALSE(d.DBGrid1->columnByField(QStringLiteral("ROWID"))->visible());
        EXPECT_TRUE(d.DBGrid1->columnByField(QStringLiteral("NOME"))->visible());
        EXPECT_FALSE(d.B_Localiza->isEnabled());   // nothing typed yet
        EXPECT_EQ(d.cdsMain.recordCount(), 4);
        EXPECT_EQ(nomes(d).first(), QStringLiteral("Açougue D'Ávila"));   // ordered by the order field
        d.B_Cancela->click();
    });
    EXPECT_TRUE(F_PesquisaGlobalXE->Open(sql(), 2, 3, 3, pgWordSearch, QStringLiteral("NOME")).isNull());
}

TEST_F(PesquisaXE, AWordWithAQuoteIsBoundAndOneRowFoundConfirmsAtOnce) {
    runner.expect(QStringLiteral("F_PesquisaGlobalXE"), [](QDialog& dlg) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(dlg);
        pesquisa(d, QStringLiteral("NOME"), QStringLiteral("Iniciado"), QStringLiteral("açougue d'"));
        EXPECT_TRUE(d.query.sql().text().contains(QStringLiteral(":PALAVRA")));
        EXPECT_FALSE(d.query.sql().text().contains(QStringLiteral("D'")));
    });
    EXPECT_EQ(F_PesquisaGlobalXE->Open(sql(), 2, 3, 1, pgWordSearch, QString()).toInt(), 1);
}

TEST_F(PesquisaXE, SeveralRowsStayOnTheFirstAndSortingKeepsTheSearch) {
    runner.expect(QStringLiteral("F_PesquisaGlobalXE"), [](QDialog& dlg) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(dlg);
        pesquisa(d, QStringLiteral("NOME"), QStringLiteral("Contendo"), QStringLiteral("oeste"));
        EXPECT_EQ(nomes(d), (QStringList{QStringLiteral("Casa de Carnes D'Oeste"), QStringLiteral("Mercado Oeste")}));
        EXPECT_EQ(d.cdsMain.recNo(), 1);
        d.DBGrid1TitleClick(d.DBGrid1, d.DBGrid1->columnByField(QStringLiteral("CODIGO_CLIENTE")));
        EXPECT_EQ(d.cdsMain.recordCount(), 2);
        d.DBGrid1TitleClick(d.DBGrid1, d.DBGrid1->columnByField(QStringLiteral("NOME")));
        EXPECT_EQ(nomes(d), (QStringList{QStringLiteral("Casa de Carnes D'Oeste"), QStringLiteral("Mercado Oeste")}));
        // A second search replaces the first instead of adding to it.
        pesquisa(d, QStringLiteral("CODIGO_CLIENTE"), QStringLiteral(">="), QStringLiteral("3"));
        EXPECT_EQ(nomes(d), (QStringList{QStringLiteral("Frigorífico Sul"), QStringLiteral("Mercado Oeste")}));
        d.cdsMain.last();
        d.B_OK->click();
    });
    EXPECT_EQ(F_PesquisaGlobalXE->Open(sql(), 3, 3, 3, pgWordSearch, QString()).toString(), QStringLiteral("Mercado Oeste"));
}

TEST_F(PesquisaXE, CaseChoices_IdenticalComparesTheWordUnchanged) {
    runner.expect(QStringLiteral("F_PesquisaGlobalXE"), [](QDialog& dlg) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(dlg);
        d.RadioIdentico->setChecked(true);
        pesquisa(d, QStringLiteral("NOME"), QStringLiteral("Contendo"), QStringLiteral("OESTE"));
        EXPECT_TRUE(d.cdsMain.isEmpty());
        d.RadioMinuscula->setChecked(true);
        pesquisa(d, QStringLiteral("NOME"), QStringLiteral("Finalizado"), QStringLiteral("SUL "));
        // One row: the dialog closed with it.
    });
    EXPECT_EQ(F_PesquisaGlobalXE->Open(sql(), 2, 3, 3, pgWordSearch, QString()).toInt(), 4);
}

TEST_F(PesquisaXE, PlainListHidesThePanelAndDoubleClickConfirms) {
    runner.expect(QStringLiteral("F_PesquisaGlobalXE"), [](QDialog& dlg) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(dlg);
        EXPECT_TRUE(d.Panel1->isHidden());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        d.cdsMain.locate(QStringLiteral("CODIGO_CLIENTE"), 3);
        d.DBGrid1->onDblClick(d.DBGrid1);
    });
    EXPECT_EQ(F_PesquisaGlobalXE->Open(sql(), 3, 1, 1, pgSingle, QStringLiteral("CODIGO_CLIENTE")).toString(),
              QStringLiteral("Mercado Oeste"));
}

TEST_F(PesquisaXE, PredicadoTakesOnlyItsOwnOperatorsAndAddsTheWildcardsToTheBoundValue) {
    TF_PesquisaGlobalXE& d = *F_PesquisaGlobalXE;
    EXPECT_EQ(d.Predicado(QStringLiteral("Contendo"), QStringLiteral("x")), QStringLiteral("LIKE :PALAVRA"));
    EXPECT_EQ(d.Predicado(QStringLiteral("<>"), QStringLiteral("x")), QStringLiteral("<> :PALAVRA"));
    EXPECT_EQ(d.ValorPredicado(QStringLiteral("Contendo"), QStringLiteral(" o'x ")), QStringLiteral("%o'x%"));
    EXPECT_EQ(d.ValorPredicado(QStringLiteral("Iniciado"), QStringLiteral("a")), QStringLiteral("a%"));
    EXPECT_EQ(d.ValorPredicado(QStringLiteral("Finalizado"), QStringLiteral("a")), QStringLiteral("%a"));
    EXPECT_EQ(d.ValorPredicado(QStringLiteral("="), QStringLiteral(" a ")), QStringLiteral("a"));
    EXPECT_THROW(d.Predicado(QStringLiteral("OR 1=1 --"), QStringLiteral("x")), Exception);
}

TEST_F(PesquisaXE, AQueryThatFailsLeavesTheDialogOnItsRows) {
    runner.expect(QStringLiteral("F_PesquisaGlobalXE"), [](QDialog& dlg) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(dlg);
        const QString antes = d.query.sql().text();
        // Text compared as a number: the engine refuses it.
        d.RadioIdentico->setChecked(true);
        d.ComboBox1->setCurrentText(QStringLiteral("CODIGO_CLIENTE"));
        d.ComboBox2->setCurrentText(QStringLiteral("="));
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("abc"));
        try {
            d.B_LocalizaClick(d.B_Localiza);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(d.cdsMain.recordCount(), 4);
        EXPECT_EQ(d.query.sql().text(), antes);
        d.B_Cancela->click();
    });
    F_PesquisaGlobalXE->Open(sql(), 2, 2, 4, pgWordSearch, QString());
}

} // namespace
} // namespace zelta::test
