// Instalments of a payable title: their numbers, due dates and values worked
// out by hand, and the dialog driven from the detail window as a clerk would:
// one transaction, every number checked before the first write.
#include "payables/titles/U_GerarParcelasContasPagar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_Erro.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QLineEdit>

namespace zelta::test {
namespace {

using core::Decimal;
using namespace titulos_pagar;

// Parsed from text so that the cents are exact; a double literal could bring in a binary fraction.
Decimal D(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }
// A text that is not an ISO date gives an invalid QDate, which would then differ from any real due
// date.
QDate Dia(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The parcel is the part after the first separator, which is written back as a hyphen; what
// follows the next one is kept behind a slash, so "CT-7-2026/B" gives "CT-8/2026/B". With no
// separator the whole number is the parcel and the prefix is empty: "4521" gives "-4522". A parcel
// that is not a number counts as 0, so the first new one is 1; in a contract, or when the parcel
// is empty, it counts as 1 and the first new one is 2.
TEST(NumerosParcelas, FollowTheModelsNumber) {
    const struct {
        const char* modelo;
        bool contrato;
        QStringList esperados;
    } casos[] = {
        {"A-1/3", false, {"A-2/3", "A-3/3"}},
        {"A/1/3", false, {"A-2/3", "A-3/3"}},
        {"4521/1", false, {"4521-2", "4521-3"}},
        {"4521", false, {"-4522", "-4523"}},
        {"NF-X", false, {"NF-1", "NF-2"}},
        {"NF-X", true, {"NF-2", "NF-3"}},
        {"NF-", false, {"NF-2", "NF-3"}},
        {"CT-7-2026/B", false, {"CT-8/2026/B", "CT-9/2026/B"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumerosParcelas(QString::fromLatin1(c.modelo), 2, c.contrato), c.esperados) << c.modelo;
}

// Two rules meet here. A day the target month lacks is cut to its last day (30 January to 28
// February), and a date on the last day of its month stays on the last day (28 February to 31
// March, 30 April to 31 May). QDate::addMonths() keeps the first rule only and would give 28 March
// and 30 May.
TEST(NumerosParcelas, MonthsAddAsOraclesAddMonths) {
    const struct {
        const char* de;
        int meses;
        const char* ate;
    } casos[] = {{"2027-01-31", 1, "2027-02-28"}, {"2027-01-30", 1, "2027-02-28"}, {"2027-02-28", 1, "2027-03-31"},
                 {"2028-01-31", 1, "2028-02-29"}, {"2027-04-30", 1, "2027-05-31"}, {"2027-01-15", 13, "2028-02-15"},
                 {"2027-01-31", 3, "2027-04-30"}};
    for (const auto& c : casos) EXPECT_EQ(SomaMeses(Dia(c.de), c.meses), Dia(c.ate)) << c.de << " + " << c.meses;
}

TEST(PlanejaParcelas, ValuesDatesAndRemainders) {
    // One instalment 30 days after the first due date, at the model's value.
    PedidoParcelas um{.quantidade = 1, .prazo = PrazoParcelas::ProjecaoDias, .dataBase = Dia("2027-01-10"), .dias = 30,
                      .valorModelo = D("1234.57"), .numeroModelo = QStringLiteral("88/1")};
    QList<Parcela> p = PlanejaParcelas(um);
    ASSERT_EQ(p.size(), 1);
    // 10 January plus 30 days is 9 February: the first new title falls one interval after the base
    // date, not on it, since the base belongs to the model.
    EXPECT_EQ(p[0].vencimento, Dia("2027-02-09"));
    EXPECT_EQ(p[0].valor, D("1234.57"));
    EXPECT_EQ(p[0].numero, QStringLiteral("88-2"));

    // An invoice of 1000 with only the model (300) stored: 300, 300 and the rest, 100.
    PedidoParcelas nota{.quantidade = 3, .prazo = PrazoParcelas::ProjecaoDias, .dataBase = Dia("2027-01-10"), .dias = 30,
                        .valorModelo = D("300"), .numeroModelo = QStringLiteral("N-1"), .restanteNota = D("700")};
    p = PlanejaParcelas(nota);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].valor, D("300"));
    EXPECT_EQ(p[1].valor, D("300"));
    EXPECT_EQ(p[2].valor, D("100"));
    // Days are counted, not months: three steps of 30 from 10 January end on 10 April.
    EXPECT_EQ(p[2].vencimento, Dia("2027-04-10"));
    // Forecasts keep the model's value.
    nota.previsao = true;
    EXPECT_EQ(PlanejaParcelas(nota)[2].valor, D("300"));
    // An invoice already covered: the last keeps the model's value too.
    nota.previsao = false;
    // With 600 open, the first two instalments use it all and nothing is left for the last. A
    // remainder of 0 is not used as a value; the model's 300 is.
    nota.restanteNota = D("600");
    EXPECT_EQ(PlanejaParcelas(nota)[2].valor, D("300"));

    // A contract of 10000 on a model of 3000: count 3, two new titles of 3000 and 4000.
    PedidoParcelas contrato{.quantidade = 3, .prazo = PrazoParcelas::DiaFixo, .dataBase = Dia("2027-01-31"),
                            .contrato = true, .valorContrato = D("10000"), .valorModelo = D("3000"),
                            .numeroModelo = QStringLiteral("CT-1")};
    p = PlanejaParcelas(contrato);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].valor, D("3000"));
    EXPECT_EQ(p[1].valor, D("4000"));
    EXPECT_EQ(p[0].vencimento, Dia("2027-02-28"));
    EXPECT_EQ(p[1].vencimento, Dia("2027-03-31"));
    EXPECT_EQ(p[0].numero, QStringLiteral("CT-2"));

    // "Data Fixa": every instalment on the base date.
    contrato.prazo = PrazoParcelas::DataFixa;
    for (const Parcela& x : PlanejaParcelas(contrato)) EXPECT_EQ(x.vencimento, Dia("2027-01-31"));
}

TEST(PlanejaParcelas, CostLinesFollowEachInstalmentAndNeverGoNegative) {
    // The model's lines add up to 1000.50, so the first has 60%: 199.998, cut to 199.99 and not
    // rounded to 200.00. The last line takes what is left, 333.33 - 199.99 = 133.34, so the lines
    // match the instalment to the cent.
    EXPECT_EQ(RateiaCusto({D("600.30"), D("400.20")}, D("333.33")), (QList<Decimal>{D("199.99"), D("133.34")}));
    EXPECT_EQ(RateiaCusto({D("48750")}, D("12345.67")), (QList<Decimal>{D("12345.67")}));
    // A smaller instalment than the model: no line goes below zero, they add up.
    const QList<Decimal> r = RateiaCusto({D("0.01"), D("0.01"), D("0.01"), D("999.97")}, D("0.05"));
    EXPECT_EQ(Decimal::sum(r), D("0.05"));
    for (const Decimal& x : r) EXPECT_GE(x, Decimal());
    // A model without cost lines gives instalments without them, with no division by a total of
    // zero.
    EXPECT_TRUE(RateiaCusto({}, D("10")).isEmpty());
}

// The cattle title 13001 (48.750,00, number 4521/1, fully distributed to
// commitment 4101 / cost object 310) generates its instalments.
class GerarParcelasTest : public TitulosPagarTest {
protected:
    using TitulosPagarTest::TitulosPagarTest;
    // The base fixture prepares the data first; the script loaded after it adds the distribution
    // that novos() adds up.
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar_distribuicao.sql"));
    }
    // One text for all the new titles, in the order of their keys: number, days from today to the
    // due date, value, origin, supplier and the sum of the cost lines. Counting days from SYSDATE
    // keeps the expected texts valid on any day. The model, 4521/1, does not match the pattern,
    // and 13099 is left out because a test plants it. With no new title the text is empty.
    QString novos() {
        return render(db.rows(QStringLiteral(
            "SELECT T.NUMERO_TITULO, TO_CHAR(T.DATA_VENCIMENTO - TRUNC(SYSDATE)), T.VALOR, T.ORIGEM, T.CODIGO_FORNECEDOR, "
            "       (SELECT SUM(C.VALOR) FROM ZELTA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
            "  FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.NUMERO_TITULO LIKE '4521-%' AND T.SEQUENCIAL_TITULO_PAGAR <> 13099 ORDER BY T.SEQUENCIAL_TITULO_PAGAR")));
    }
    // Opens 13001, presses "G&erar Parcelas" and runs `acao` in the dialog.
    // `depois` sees the detail window once the dialog closed.
    void gera(const std::function<void(TF_GerarParcelasContasPagar&)>& acao,
              const std::function<void(TF_Titulo_Pagar_Detalhe&)>& depois = {}, int modelo = 13001) {
        abre();
        posiciona(modelo);
        // The two handlers are nested as the windows are: the detail window opens from the list
        // and the instalment dialog from the detail. Each is registered before the click that
        // opens its window.
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            runner.expectForm<TF_GerarParcelasContasPagar>([&](TF_GerarParcelasContasPagar& g) {
                acao(g);
                // "Sair" is pressed here for every test, so `acao` must leave the dialog open.
                click(g, QStringLiteral("B_Sair"));
            });
            click(d, QStringLiteral("b_parcela"));
            if (depois) depois(d);
            // `depois` may have closed the window, or the window may have closed itself.
            if (d.isVisible()) {
                // After a successful run the window stays in edit on the last instalment, and the
                // save question comes only if something changed. It is expected under the same
                // condition; "No" leaves the database as the dialog wrote it.
                if (d.MainTable->modified()) dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                click(d, QStringLiteral("B_Sair"));
            }
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
};

TEST_F(GerarParcelasTest, ThreeInstalmentsThirtyDaysApartWithTheirDistribution) {
    gera([&](TF_GerarParcelasContasPagar& g) {
        EXPECT_EQ(g.Edit1->text(), QStringLiteral("1"));
        EXPECT_TRUE(g.Edit2->isVisible()) << "Projeção Dias";
        EXPECT_EQ(g.Label7->text(), QStringLiteral("48.750,00"));
        EXPECT_TRUE(salvaArtefato(g, QStringLiteral("TF_GerarParcelasContasPagar.png")));
        g.Edit1->setText(QStringLiteral("3"));
        // Both answers are queued before the click, in the order in which the questions come up,
        // because the whole generation runs inside it.
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        click(g, QStringLiteral("B_OK"));
        EXPECT_NE(g.v_new_sequencial, 0);
    }, [&](TF_Titulo_Pagar_Detalhe& d) {
        // The window goes on with the last instalment, in edit.
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_TITULO").asString(), QStringLiteral("4521-4"));
        // Edit state on 4521-4, not on the model the window was opened with: the new key reached
        // the detail window.
        EXPECT_EQ(d.MainTable->state(), db::State::Edit);
        EXPECT_EQ(d.gerou_parcela, 1);
    });
    // The days 42, 72 and 102 are 30 apart, the first being 30 after the model's due date. There
    // is no invoice or contract to close, so each instalment repeats the 48750, and the equal last
    // column shows that its cost lines were copied in full.
    EXPECT_EQ(novos(), QStringLiteral("4521-2|42|48750|D|13101|48750;4521-3|72|48750|D|13101|48750;4521-4|102|48750|D|13101|48750"));
}

TEST_F(GerarParcelasTest, ARepeatedNumberWritesNoInstalment) {
    // Plants the number of the third instalment, with the same company, species and supplier.
    // Checking each number just before its own write would find it only after 4521-2 and 4521-3
    // were stored.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                           "SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, VALOR, ORIGEM) "
                           "VALUES (13099, 10, '4521-4', 1301, 13101, 10, 'M')"));
    gera([&](TF_GerarParcelasContasPagar& g) {
        g.Edit1->setText(QStringLiteral("3"));
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                                      "espécie e empresa!"));
        click(g, QStringLiteral("B_OK"));
        // The key stays 0 when nothing was written, which tells the caller that there is no new
        // title to go on with.
        EXPECT_EQ(g.v_new_sequencial, 0);
    });
    EXPECT_EQ(novos(), QString()) << "the first two are not left behind";
}

// The titles' unique key refuses a second copy of a number on any road, as a
// real server would; another supplier's number or another species is free.
TEST_F(GerarParcelasTest, TheDatabaseRefusesASecondTitleOfTheSameNumber) {
    // Company and number are fixed, and the key differs in each call, so a refusal can come only
    // from the combination of number, species and supplier.
    const auto insere = [&](int chave, int especie, int fornecedor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                               "SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, VALOR, ORIGEM) "
                               "VALUES (:C, 10, '4521-2', :E, :F, 48750, 'D')"),
                params({{QStringLiteral("C"), chave}, {QStringLiteral("E"), especie}, {QStringLiteral("F"), fornecedor}}));
    };
    insere(13091, 1301, 13101);
    try {
        insere(13092, 1301, 13101);
        ADD_FAILURE() << "the second copy was stored";
    } catch (const db::DatabaseError& e) {
        // Oracle's error 1, the unique constraint. Checking the code keeps another failure of the
        // INSERT from passing for the expected refusal.
        EXPECT_EQ(e.oraCode(), 1) << e.message().toStdString();
    }
    // One part of the key is changed at a time, the supplier here and the species next, so each is
    // shown to count.
    EXPECT_NO_THROW(insere(13093, 1301, 13102));
    EXPECT_NO_THROW(insere(13094, 1302, 13101));
}

// Two clerks on one database file: while the first is asked to confirm, the
// other writes the same instalments (4521-2 and 4521-3) or deletes the model.
// The first writes none and is told why, never "sucesso".
class GerarParcelasDuasEstacoes : private ArquivoCompartilhado, public GerarParcelasTest {
protected:
    // The order of the bases matters: ArquivoCompartilhado comes first in the class, so `arquivo`
    // already exists when GerarParcelasTest receives a connection opened on it. With the bases
    // swapped, open() would be called on an object not yet built.
    GerarParcelasDuasEstacoes() : GerarParcelasTest(arquivo.open()) {}
    // The second clerk's own connection to the same file, opened after the first. As a member of
    // the derived class it is destroyed before the bases, and so before the file it uses.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(GerarParcelasDuasEstacoes, InstalmentsTheOtherClerkWroteMeanwhileAreNotWrittenTwice) {
    gera([&](TF_GerarParcelasContasPagar& g) {
        g.Edit1->setText(QStringLiteral("2"));
        // The lambda given to meanwhile() runs while the question is on screen, before the "Yes"
        // is returned. What it writes is therefore new to the dialog, which had already loaded the
        // model.
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes).meanwhile([&] {
            for (const char* numero : {"4521-2", "4521-3"})
                outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                                              "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, VALOR, ORIGEM) "
                                              "SELECT ZELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL, CODIGO_EMPRESA, '%1', "
                                              "SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, VALOR, ORIGEM "
                                              "FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13001")
                                   .arg(QLatin1String(numero)));
        });
        dialogs.expect(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                                      "espécie e empresa!"));
        click(g, QStringLiteral("B_OK"));
        // Confirms that the question and the refusal both came up before the key is read.
        dialogs.verify();
        EXPECT_EQ(g.v_new_sequencial, 0);
    });
    // Grouped by number, without the filters of novos(): a second copy would show as a count of 2
    // and a sum of 97500.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_TITULO, COUNT(*), SUM(VALOR) FROM ZELTA_FIN.TITULO_PAGAR "
                                            " WHERE NUMERO_TITULO LIKE '4521-%' GROUP BY NUMERO_TITULO ORDER BY 1"))),
              QStringLiteral("4521-2|1|48750;4521-3|1|48750"));
}

TEST_F(GerarParcelasDuasEstacoes, AModelDeletedMeanwhileWritesNoneAndSaysSo) {
    gera([&](TF_GerarParcelasContasPagar& g) {
        g.Edit1->setText(QStringLiteral("3"));
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes).meanwhile([&] {
            // The cost lines go before the title they refer to.
            outro->execute(QStringLiteral("DELETE FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13001"));
            outro->execute(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13001"));
        });
        // The failure arrives in the error window and not as a plain message, so it is awaited
        // through `runner`. The handler has to close it for the click on B_OK to return.
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroExcluido);
            e.close();
        });
        click(g, QStringLiteral("B_OK"));
        dialogs.verify();
        EXPECT_EQ(g.v_new_sequencial, 0);
    });
    EXPECT_EQ(novos(), QString());
}

// The freight title 13011 (4.350,00) of note 5520, raised to 9.876,54: one
// instalment takes the note's remainder. While the first clerk is asked to
// confirm, the other stores a title of 5.526,54 on the same note; the
// remainder read after is nothing, so the instalment would copy the model's
// 4.350,00 past the note. The write's own transaction refuses it.
TEST_F(GerarParcelasDuasEstacoes, ATitleTheOtherClerkAddedToTheNoteMeanwhileKeepsTheInstalmentsWithinIt) {
    // Raises the note's total so that it has 9876.54 - 4350 = 5526.54 open beside the model,
    // exactly the value the other clerk will use.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 9876.54 WHERE SEQUENCIAL_NOTA_ENTRADA = 13621"));
    const QString daNota = QStringLiteral("SELECT NUMERO_TITULO, VALOR FROM ZELTA_FIN.TITULO_PAGAR "
                                          " WHERE SEQUENCIAL_NOTA_ENTRADA = 13621 ORDER BY NUMERO_TITULO");
    // Declared outside because the error window lives only inside the handler; its text is copied
    // here and compared once all the windows are closed.
    QString erro;
    gera([&](TF_GerarParcelasContasPagar& g) {
        EXPECT_EQ(g.Label7->text(), QStringLiteral("4.350,00"));
        g.Edit1->setText(QStringLiteral("1"));
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes).meanwhile([&] {
            outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                                          "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, VALOR, ORIGEM, "
                                          "SEQUENCIAL_NOTA_ENTRADA) "
                                          "VALUES (ZELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL, 10, '5520-B', 1302, 13102, 5526.54, 'M', 13621)"));
        });
        runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
            erro = e.Memo1->toPlainText().trimmed();
            e.close();
        });
        click(g, QStringLiteral("B_OK"));
        dialogs.verify();
        EXPECT_EQ(g.v_new_sequencial, 0);
    }, {}, 13011);
    // The sum in the message is the one the note would have reached: 4.350,00 + 5.526,54 +
    // 4.350,00 = 14.226,54.
    EXPECT_EQ(erro, QStringLiteral("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota "
                                   "(14.226,54) é superior ao valor total da nota (9.876,54)!"));
    EXPECT_EQ(render(db.rows(daNota)), QStringLiteral("5520|4350;5520-B|5526.54")) << "no instalment is left behind";
}

// Without the other clerk the one instalment closes the note to the cent.
TEST_F(GerarParcelasTest, OneInstalmentTakesTheNotesRemainderToTheCent) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 9876.54 WHERE SEQUENCIAL_NOTA_ENTRADA = 13621"));
    gera([&](TF_GerarParcelasContasPagar& g) {
        g.Edit1->setText(QStringLiteral("1"));
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        click(g, QStringLiteral("B_OK"));
        // After the run the label shows the value given to the instalment, the 5.526,54 still
        // open, and no longer the model's 4.350,00.
        EXPECT_EQ(g.Label7->text(), QStringLiteral("5.526,54"));
    }, {}, 13011);
    // Selected by the note, as novos() sees only numbers that begin with 4521-. The two values add
    // up to 9876.54.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 13621 "
                                            " ORDER BY VALOR"))),
              QStringLiteral("4350;5526.54"));
}

TEST_F(GerarParcelasTest, AForecastNeedsItsCollectionPlaceAndEmissionDate) {
    gera([&](TF_GerarParcelasContasPagar& g) {
        // The second choice of origin, the forecast; it brings up the panel with the collection
        // company, already filled with 10.
        g.origem->button(1)->click();
        EXPECT_TRUE(g.Panel2->isVisible());
        EXPECT_EQ(g.EditEmpresaLocal->text(), QStringLiteral("10"));
        g.EditEmpresaLocal->clear();
        // The confirmation comes before the fields are checked, so a refused attempt asks it too
        // and the second attempt asks it again. The dialog stays open in between, with the other
        // entries as they were.
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
        dialogs.expect(QStringLiteral("É necessário informar a Empresa Local!  "));
        click(g, QStringLiteral("B_OK"));
        g.EditEmpresaLocal->setText(QStringLiteral("10"));
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        click(g, QStringLiteral("B_OK"));
    });
    // Origin P, where the other runs store D. Number, due date, value and cost lines follow the
    // same rules as for a real title.
    EXPECT_EQ(novos(), QStringLiteral("4521-2|42|48750|P|13101|48750"));
}

// Contract registration: a contract of 10.000,00 on a first instalment of
// 3.000,00 ("CT-0044/1") counts three instalments, writes two (3.000,00 and
// 4.000,00, numbered on from the parcel 0044) on the last day of the next
// months, and the detail window closes after.
TEST_F(GerarParcelasTest, AContractMakesUpItsValueAndTheWindowCloses) {
    carregaDemo(db, QStringLiteral("13_titulos_pagar_encargos.sql"));
    abre();
    // Set on the list before the detail window opens, since the dialog takes its contract mode and
    // value from there. This setup between abre() and the click is why the test does not go
    // through gera().
    lista->v_CadastroContrato = true;
    lista->v_ValorContrato = Decimal(10000);
    posiciona(13034);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        runner.expectForm<TF_GerarParcelasContasPagar>([&](TF_GerarParcelasContasPagar& g) {
            // 10.000,00 holds 3.000,00 three times, with 1.000,00 over. The count stays 3 and the
            // last title takes the rest: 3.000,00 + 1.000,00 = 4.000,00.
            EXPECT_EQ(g.Edit1->text(), QStringLiteral("3"));
            EXPECT_TRUE(g.ModoContrato());
            EXPECT_TRUE(g.cxDateEdit1->isVisible()) << "Data Fixa";
            g.prazo->button(1)->click(); // Dia Fixo
            // Called directly, as if the clerk had left the count field, so that the totals are
            // worked out again for the new kind of due date.
            g.Edit1Exit();
            EXPECT_EQ(g.Label8->text(), QStringLiteral("10.000,00"));
            dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
            dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
            click(g, QStringLiteral("B_OK"));
            click(g, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_parcela"));
        EXPECT_FALSE(d.isVisible()) << "contract registration closes the window";
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
    // The expected dates are derived from the model's stored due date, so they hold on whatever
    // day the demo data is loaded.
    const QDate primeiro = db.value(QStringLiteral("SELECT DATA_VENCIMENTO_ORIGINAL FROM ZELTA_FIN.TITULO_PAGAR "
                                                   " WHERE SEQUENCIAL_TITULO_PAGAR = 13034")).toDateTime().date();
    // The pattern leaves out the model, whose number goes on with "CT-0". The new numbers lose the
    // leading zeros because 0044 is counted as a number: 44 becomes 45 and 46, and "/1" is kept.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_TITULO, VALOR, TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') FROM ZELTA_FIN.TITULO_PAGAR "
                                            " WHERE NUMERO_TITULO LIKE 'CT-4%' "
                                            " ORDER BY SEQUENCIAL_TITULO_PAGAR"))),
              QStringLiteral("CT-45/1|3000|%1;CT-46/1|4000|%2")
                  .arg(titulos_pagar::SomaMeses(primeiro, 1).toString(Qt::ISODate),
                       titulos_pagar::SomaMeses(primeiro, 2).toString(Qt::ISODate)));
}

TEST_F(GerarParcelasTest, ANoAnswerWritesNothing) {
    gera([&](TF_GerarParcelasContasPagar& g) {
        // No further message is expected after "No": neither a success nor a refusal.
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), ui::mrNo);
        click(g, QStringLiteral("B_OK"));
    });
    EXPECT_EQ(novos(), QString());
}

} // namespace
} // namespace zelta::test
