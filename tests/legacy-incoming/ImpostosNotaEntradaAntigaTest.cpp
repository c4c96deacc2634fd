// The earlier incoming note's taxes tab: the operation nature chosen for its
// tax rows checked against the note's states (the current family's rule),
// and "Processar" rebuilding the generated rows from the clicked button.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal5.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>
#include <set>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class ImpostosNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("59_notas_entrada_antigas_categorias.sql"));
        for (const auto& [cfop, tipo, nome] : {std::tuple{1949, "DE", "OUTRA ENTRADA NÃO ESPECIFICADA"},
                                               std::tuple{2949, "FE", "OUTRA ENTRADA DE FORA DO ESTADO"},
                                               std::tuple{3949, "EI", "OUTRA ENTRADA DO EXTERIOR"}})
            db.exec(
                QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, "
                               "OPERACAO, TIPO_NATUREZA) VALUES (%1, '%3', '%3', 'E', '%2')")
                    .arg(cfop)
                    .arg(QLatin1String(tipo))
                    .arg(QString::fromUtf8(nome)));
    }
};

// In-state notes take an in-state CFOP, notes from abroad an import one,
// the others an out-of-state one; a freight note takes any; an unknown code
// is refused.
TEST_F(ImpostosNotaEntradaAntiga, TheOperationNatureMustSuitTheNotesStates) {
    const struct {
        const char* caso;
        const char *ufEmpresa, *ufParceiro;
        int frete;
        const char* cfop;
        const char* recusa;
    } casos[] = {
        {"in state", "PR", "PR", 0, "1949", nullptr},
        {"in state, out-of-state CFOP", "PR", "PR", 0, "2949",
         "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},
        {"from abroad", "PR", "EX", 0, "1949", "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
        {"from abroad, import CFOP", "PR", "EX", 0, "3949", nullptr},
        {"other state", "PR", "SP", 0, "1949", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
        {"freight note", "PR", "PR", 1, "2949", nullptr},
        {"unknown", "PR", "PR", 0, "9998", "CFOP inexistente !"},
        {"not a number", "PR", "PR", 0, "19A9", "CFOP inexistente !"},
    };
    altera(305902, [&](Detalhe& d) {
        db::Query& n = d.Cabecalho();
        for (const auto& c : casos) {
            if (n.state() == db::State::Browse) n.edit();
            n.fieldByName("UF_EMPRESA").setAsString(QString::fromLatin1(c.ufEmpresa));
            n.fieldByName("UF_CLIENTE_FORNECEDOR").setAsString(QString::fromLatin1(c.ufParceiro));
            n.fieldByName("EH_FRETE").setAsInteger(c.frete);
            d.Edit1->setEditText(QString::fromLatin1(c.cfop));
            if (c.recusa) {
                dialogs.expect(QString::fromUtf8(c.recusa)).type(ui::mtError);
                EXPECT_THROW(d.Edit1Exit(d.Edit1), Abort) << c.caso;
                dialogs.verify();
            } else {
                d.Edit1Exit(d.Edit1);
                EXPECT_FALSE(d.Label32->text().isEmpty()) << c.caso;
            }
            EXPECT_TRUE(d.b_gera_tributacao->isEnabled()) << c.caso;
        }
        d.Edit1->setEditText(QStringLiteral("0"));
        dialogs.expect(QStringLiteral("CFOP inexistente !")).type(ui::mtError);
        EXPECT_THROW(d.Edit1Exit(d.Edit1), Abort);
        EXPECT_FALSE(d.b_gera_tributacao->isEnabled());
        n.cancel();
    });
}

// "Processar" on the tab of the note from Campo Grande: the header saved, the
// generated rows replaced, the typed row kept, the combo on the first row's
// out-of-state nature.
TEST_F(ImpostosNotaEntradaAntiga, ProcessarRebuildsTheGeneratedRowsOnTheTab) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, IMPOSTO_CREDITADO, ORIGEM) "
        "VALUES (91002, 305902, 4, 1, 2101, 2.22, 'M')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = 0, VALOR_TOTAL = 3703.71 WHERE "
                       "SEQUENCIAL_NOTA_ENTRADA = 305902"));
    altera(305902, [&](Detalhe& d) {
        ASSERT_TRUE(d.TabSheetImpostos->tabVisible());
        escolhe(d, d.TabSheetImpostos);
        d.Edit1->setEditText(QStringLiteral("2101"));
        ASSERT_TRUE(d.b_gera_tributacao->isEnabled());
        ui::performClick(d.b_gera_tributacao);
        EXPECT_EQ(render(db.rows(QStringLiteral(
                      "SELECT ORIGEM || ':' || CODIGO_TIPO_IMPOSTO || ':' || TO_CHAR(IMPOSTO_CREDITADO * 100) FROM "
                      "ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 305902 ORDER BY ORIGEM, "
                      "CODIGO_TIPO_IMPOSTO"))),
                  QStringLiteral("A:1:44445;A:2:0;M:4:222"));
        EXPECT_EQ(d.Q_Grid_Tributacao.recordCount(), 3);
        EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("2101"));
        EXPECT_EQ(d.Label32->text(), QStringLiteral("COMPRA PARA INDUSTRIALIZACAO FORA DO ESTADO"));
        salvaImagem(d, QStringLiteral("nota_entrada_antiga_impostos.png"));
    });
}

// The grid names the first tax by the company's country.
TEST_F(ImpostosNotaEntradaAntiga, TheFirstTaxIsIvaForTheParaguayanCompany) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, IMPOSTO_CREDITADO, ORIGEM) "
        "VALUES (91003, 305902, 1, 1, 2101, 37.41, 'M')"));
    for (const auto& [pais, nome] : {std::pair{1058, "ICMS"}, std::pair{5860, "IVA"}}) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = %1").arg(pais));
        altera(305902, [&](Detalhe& d) {
            d.Q_Grid_Tributacao.close();
            d.Q_Grid_Tributacao.open();
            ASSERT_TRUE(d.Q_Grid_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 91003)) << pais;
            EXPECT_EQ(d.Q_Grid_Tributacao.fieldByName("TIPO_IMPOSTO").asString(), QLatin1String(nome)) << pais;
        });
    }
}

// The standard remark of a tax row: the company's own before the one for any
// company, an empty text where there is none.
TEST_F(ImpostosNotaEntradaAntiga, TheStandardRemarkOfATaxRow) {
    for (const auto& [id, empresa, texto] : {std::tuple{1, "NULL", "Crédito conforme art. 23 do RICMS."},
                                             std::tuple{2, "11", "Crédito da filial Umuarama, art. 23."}})
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) "
                    "VALUES (%1, 2101, 1, 1, %2, '%3')")
                    .arg(id)
                    .arg(QLatin1String(empresa))
                    .arg(QString::fromUtf8(texto)));
    altera(305902, [&](Detalhe& d) {
        EXPECT_EQ(d.Observacao_Imposto(2101, 1, 1, 11).toString(),
                  QStringLiteral("Crédito da filial Umuarama, art. 23."));
        EXPECT_EQ(d.Observacao_Imposto(2101, 1, 1, 10).toString(),
                  QStringLiteral("Crédito conforme art. 23 do RICMS."));
        const QVariant nenhuma = d.Observacao_Imposto(2101, 2, 1, 11);
        EXPECT_FALSE(nenhuma.isNull());
        EXPECT_EQ(nenhuma.toString(), QString());
    });
}

// "Adiciona" needs a nature; then the current family's taxation dialog opens
// on a new ICMS row of the grid, and its save stores the row typed by hand on
// the chosen nature with its standard remark.
TEST_F(ImpostosNotaEntradaAntiga, AddStoresARowTypedInTheTaxationDialog) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                       "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) "
                       "VALUES (7, 2101, 1, 3, NULL, 'Outras: crédito presumido, art. 31.')"));
    altera(305902, [&](Detalhe& d) {
        escolhe(d, d.TabSheetImpostos);
        EXPECT_FALSE(d.Panel13->isVisible());
        ASSERT_TRUE(d.b_adiciona_tributacao->isEnabled());
        d.Edit1->setEditText(QString());
        dialogs.expect(QStringLiteral("Informe a Natureza de Operação!")).type(ui::mtError);
        d.MenuItem1->trigger();
        dialogs.verify();
        runner.verify();

        d.Edit1->setEditText(QStringLiteral("2101"));
        d.Edit1Exit(d.Edit1);
        int chave = 0;
        runner.expectForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& f) {
            db::Query& t = d.Q_Grid_Tributacao;
            EXPECT_EQ(t.state(), db::State::Insert);
            chave = int(t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").asInteger());
            EXPECT_TRUE(f.rtipoimposto->isEnabled());
            EXPECT_EQ(f.rtipoimposto->value(), QStringLiteral("1"));
            f.cx->findChildren<QRadioButton*>().at(2)->click();
            t.fieldByName("BASE_CALCULO").setAsDecimal(core::Decimal::parse(QStringLiteral("318.47")));
            click(f, QStringLiteral("B_Grava"));
        });
        d.MenuItem1->trigger();
        runner.verify();
        ASSERT_GT(chave, 0);
        EXPECT_EQ(
            valor(QStringLiteral(
                      "SELECT SEQUENCIAL_NOTA_ENTRADA || '|' || CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO "
                      "|| '|' || CODIGO_NATUREZA_OPERACAO || '|' || TO_CHAR(BASE_CALCULO * 100) || '|' || "
                      "IMPOSTO_CREDITADO || '|' || ORIGEM || '|' || OBSERVACOES FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                      "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = %1")
                      .arg(chave))
                .toString(),
            QStringLiteral("305902|1|3|2101|31847|0|M|Outras: crédito presumido, art. 31."));
        ASSERT_TRUE(d.Q_Grid_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), chave));
        EXPECT_EQ(d.Q_Grid_Tributacao.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(),
                  QStringLiteral("COMPRA PARA INDUSTRIALIZACAO FORA DO ESTADO"));
        salvaImagem(d, QStringLiteral("nota_entrada_antiga_impostos_digitados.png"));
    });
}

// Which rows "Exclui" may take: with the items tab only rows typed by hand
// (generated ones go with "Processar"); without it any, and an empty grid
// lets rows be added; a closed note neither adds nor deletes.
TEST_F(ImpostosNotaEntradaAntiga, DeleteAndAddFollowTheRowsOriginAndTheItemsTab) {
    for (const auto& [id, origem] : {std::pair{91011, "A"}, std::pair{91012, "M"}})
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                    "IMPOSTO_CREDITADO, ORIGEM) VALUES (%1, 305902, 2, 3, 2101, 417.23, 0, '%2')")
                    .arg(id)
                    .arg(QLatin1String(origem)));
    const struct {
        const char* caso;
        bool abaItens;
        int linha;
        bool exclui;
    } casos[] = {
        {"items tab, generated row", true, 91011, false},
        {"items tab, typed row", true, 91012, true},
        {"no items tab, generated row", false, 91011, true},
        {"no items tab, typed row", false, 91012, true},
    };
    altera(305902, [&](Detalhe& d) {
        d.ReabreGradeTributacao();
        for (const auto& c : casos) {
            d.TabSheetItens->setTabVisible(c.abaItens);
            ASSERT_TRUE(d.Q_Grid_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), c.linha)) << c.caso;
            d.ds_grid_tributacaoDataChange();
            EXPECT_EQ(d.b_exclui_tributacao->isEnabled(), c.exclui) << c.caso;
            EXPECT_EQ(d.MenuItem3->isEnabled(), c.exclui) << c.caso;
        }
        // The typed row goes after the confirmation; the generated one stays.
        d.TabSheetItens->setTabVisible(true);
        ASSERT_TRUE(d.Q_Grid_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 91012));
        d.ds_grid_tributacaoDataChange();
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.b_exclui_tributacao);
        dialogs.verify();
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT LISTAGG(SEQUENCIAL_TRIBUTACAO_ENTRADA, ',') WITHIN GROUP (ORDER BY 1) "
                            "FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA IN (91011, 91012)"))
                      .toString(),
                  QStringLiteral("91011"));

        // No rows at all.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
        d.TabSheetItens->setTabVisible(false);
        d.b_adiciona_tributacao->setEnabled(false);
        d.ReabreGradeTributacao();
        EXPECT_TRUE(d.b_adiciona_tributacao->isEnabled());
        EXPECT_TRUE(d.b_exclui_tributacao->isEnabled());
        dialogs.expect(QStringLiteral("Não existe Tributação gerada para ser removida!"));
        ui::performClick(d.b_exclui_tributacao);
        dialogs.verify();
    });
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
    altera(305902, [&](Detalhe& d) {
        d.TabSheetItens->setTabVisible(false);
        d.ReabreGradeTributacao();
        EXPECT_FALSE(d.b_adiciona_tributacao->isEnabled());
        EXPECT_FALSE(d.b_exclui_tributacao->isEnabled());
        EXPECT_FALSE(d.MenuItem1->isEnabled());
    });
}

// F3 on the nature searches the natures of entry that suit the note's
// states (any on a freight note); the chosen one goes through the checks.
TEST_F(ImpostosNotaEntradaAntiga, TheNatureSearchOffersTheNaturesOfTheNotesStates) {
    const struct {
        const char* caso;
        const char* ufParceiro;
        int frete;
        std::set<QString> tipos;
        const char* escolhe;
    } casos[] = {
        {"in state", "PR", 0, {QStringLiteral("DE")}, "1949"},
        {"from abroad", "EX", 0, {QStringLiteral("EI")}, "3949"},
        {"other state", "SP", 0, {QStringLiteral("FE")}, "2949"},
        {"freight note", "PR", 1, {QStringLiteral("DE"), QStringLiteral("EI"), QStringLiteral("FE")}, "2949"},
    };
    altera(305902, [&](Detalhe& d) {
        db::Query& n = d.Cabecalho();
        for (const auto& c : casos) {
            if (n.state() == db::State::Browse) n.edit();
            n.fieldByName("UF_EMPRESA").setAsString(QStringLiteral("PR"));
            n.fieldByName("UF_CLIENTE_FORNECEDOR").setAsString(QString::fromLatin1(c.ufParceiro));
            n.fieldByName("EH_FRETE").setAsInteger(c.frete);
            std::set<QString> tipos;
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
                auto& f = static_cast<TF_PesquisaGlobal5&>(dlg);
                typeInto(dlg, QStringLiteral("Word_Search"), QStringLiteral("OUTRA ENTRADA"));
                click(dlg, QStringLiteral("B_Localiza"));
                for (f.Query.first(); !f.Query.eof(); f.Query.next())
                    tipos.insert(valor(QStringLiteral("SELECT TIPO_NATUREZA FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                                      "WHERE OPERACAO = 'E' AND CODIGO_NATUREZA_OPERACAO = %1")
                                           .arg(f.Query.fieldByName("Código").asString()))
                                     .toString());
                ASSERT_TRUE(f.Query.locate(QStringLiteral("Código"), QString::fromLatin1(c.escolhe).toInt())) << c.caso;
                // A single match is chosen at once.
                if (dlg.isVisible()) click(dlg, QStringLiteral("B_OK"));
            });
            QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
            QCoreApplication::sendEvent(d.Edit1, &f3);
            runner.verify();
            EXPECT_EQ(tipos, c.tipos) << c.caso;
            EXPECT_EQ(d.Edit1->currentText(), QString::fromLatin1(c.escolhe)) << c.caso;
            EXPECT_FALSE(d.Label32->text().isEmpty()) << c.caso;
        }
        n.cancel();
    });
}

} // namespace
} // namespace zelta::test
