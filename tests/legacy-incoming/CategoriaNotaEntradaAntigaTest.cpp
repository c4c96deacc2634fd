// The entry category of an earlier-family note: what leaving its edit does
// to the detail window and the header, over the Umuarama branch's demo
// categories (purchases 1101, returns 1103, fixed assets 1104) and those of
// the category demo rows.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal.h"
#include "platform/db/oracompat/RoutineRegistry.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class CategoriaNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("59_notas_entrada_antigas_categorias.sql"));
    }
    // A new note of the list, with `acao` run on its window; nothing is saved.
    void nova(const std::function<void(Detalhe&)>& acao) {
        TF_Nota_Entrada& j = abreLista();
        runner.expectForm<Detalhe>([&](Detalhe& d) {
            ASSERT_EQ(d.Cabecalho().state(), db::State::Insert);
            acao(d);
            d.Cabecalho().cancel();
            if (d.isVisible()) d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
        runner.verify();
    }
    static void categoria(Detalhe& d, int codigo) {
        d.Cabecalho().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setValue(codigo);
        d.DBEdit28Exit(d.DBEdit28);
    }
    static QString texto(Detalhe& d, const char* campo) {
        const db::Field& f = d.Cabecalho().fieldByName(campo);
        return f.isNull() ? QStringLiteral("-") : f.asString();
    }
};

// A return is typed against a customer: the counterpart's label, code, CNPJ
// and name follow it there and back, each time dropping the other party.
TEST_F(CategoriaNotaEntradaAntiga, AReturnTakesACustomerAndBack) {
    nova([&](Detalhe& d) {
        db::Query& n = d.Cabecalho();
        n.fieldByName("CODIGO_FORNECEDOR").setValue(11101);
        categoria(d, 1103);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Cliente"));
        EXPECT_EQ(d.DBEdit1->dataField(), QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_EQ(d.DBEdtCNPJPessoa->dataField(), QStringLiteral("CGC_CLIENTE"));
        EXPECT_EQ(d.DBText1->dataField(), QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
        EXPECT_EQ(texto(d, "CODIGO_FORNECEDOR"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "NOME_CATEGORIA"), QStringLiteral("Devolução de venda de carne bovina"));
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Devolucao.png"));
        n.fieldByName("CODIGO_CLIENTE").setValue(11201);
        categoria(d, 1101);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Fornecedor"));
        EXPECT_EQ(d.DBEdit1->dataField(), QStringLiteral("CODIGO_FORNECEDOR"));
        EXPECT_EQ(d.DBEdtCNPJPessoa->dataField(), QStringLiteral("CGC_FORNECEDOR"));
        EXPECT_EQ(texto(d, "CODIGO_CLIENTE"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "ORIGEM"), QStringLiteral("M"));
    });
}

// A fixed-asset credit zeroes the five values and locks them with the
// titles' buttons; another category unlocks them without the old values.
TEST_F(CategoriaNotaEntradaAntiga, AssetCreditZeroesAndLocksTheValues) {
    nova([&](Detalhe& d) {
        db::Query& n = d.Cabecalho();
        const char* const valores[] = {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO",
                                       "VALOR_TOTAL"};
        for (const char* v : valores) n.fieldByName(v).setAsDecimal(core::Decimal::parse(QStringLiteral("1234.57")));
        categoria(d, 1104);
        EXPECT_EQ(d.v_credito_icms_ativo_permanente, 1);
        for (const char* v : valores) EXPECT_EQ(n.fieldByName(v).asDecimal(), core::Decimal(0)) << v;
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit29, d.DBEdit10,
                                             d.b_add_vencimento, d.b_modifica_vencimento, d.b_exclui_vencimento})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(d.Exclui2->isEnabled());
        EXPECT_TRUE(d.DBGrid2->isEnabled());
        categoria(d, 1101);
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit7, d.DBEdit10, d.b_add_vencimento})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(n.fieldByName("VALOR_TOTAL").asDecimal(), core::Decimal(0));
    });
}

// The groups of the Dados tab, the transport sub-tab and the taxes tab by
// the category's flags.
TEST_F(CategoriaNotaEntradaAntiga, GroupsAndTabsFollowTheFlags) {
    nova([&](Detalhe& d) {
        const struct {
            int categoria;
            bool boletim, ordens, animais, transporte, impostos, outros;
            int solicita;
        } casos[] = {
            // purchases: orders, no transport for model 55, the fiscal group only
            {1101, false, true, false, false, true, false, 0},
            // freight (model 57): transport; both tax groups
            {1102, false, true, false, true, true, true, 0},
            // bulletins: their group instead of the orders
            {1105, true, false, false, false, true, false, 1},
            // bulletins and animal orders: the animal orders win
            {1106, false, false, true, true, false, false, 0},
        };
        for (const auto& c : casos) {
            categoria(d, c.categoria);
            EXPECT_EQ(d.GroupBox6->isVisibleTo(&d), c.boletim) << c.categoria;
            EXPECT_EQ(d.GroupBox1->isVisibleTo(&d), c.ordens) << c.categoria;
            EXPECT_EQ(d.groupOrdemCompraAnimais->isVisibleTo(&d), c.animais) << c.categoria;
            EXPECT_EQ(d.solicita_boletim_ocorrencia, c.solicita) << c.categoria;
            EXPECT_EQ(d.SpeedButton8->isEnabled(), c.solicita == 1) << c.categoria;
            EXPECT_EQ(d.tbsTransporte->tabVisible(), c.transporte) << c.categoria;
            EXPECT_EQ(d.DBEditPlaca->editMask().isEmpty(), !c.transporte) << c.categoria;
            EXPECT_EQ(d.TabSheetImpostos->tabVisible(), c.impostos) << c.categoria;
            EXPECT_EQ(d.GrOutrosImpostos->isVisibleTo(d.TabSheetImpostos), c.outros) << c.categoria;
        }
        // The bulletin category's physical reception shows in quantities on its own tab.
        categoria(d, 1105);
        EXPECT_TRUE(d.TabSheetConferencia->tabVisible());
        EXPECT_TRUE(d.grpRecepcaoFisica->isVisibleTo(d.TabSheetConferencia));
        // An unknown category leaves the name empty and the rules as they were.
        categoria(d, 9999);
        EXPECT_EQ(texto(d, "NOME_CATEGORIA"), QStringLiteral("-"));
        EXPECT_TRUE(d.GroupBox6->isVisibleTo(&d));
    });
}

// A return the firm prints without electronic notes: its number is one past
// the highest of the species and series, 1 for the first, and the note keeps
// the series it was numbered in (the model's default series is "1").
TEST_F(CategoriaNotaEntradaAntiga, AReturnsOwnNumberIsOnePastTheHighest) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE_MATERIA_PRIMA = '7', "
                       "ESPECIE_MATERIA_PRIMA = 'NFe' WHERE CODIGO_EMPRESA = 11"));
    for (const auto& [antes, esperado] : {std::pair{0, 1}, std::pair{41, 42}}) {
        if (antes)
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, "
                        "SERIE, ESPECIE, ORIGEM, SITUACAO, CODIGO_INDICE, SEQUENCIAL_CATEGORIA_ENTRADA) "
                        "VALUES (590041, 11, %1, '7', 'NFe', 'D', 'F', 1, 1103)")
                        .arg(antes));
        nova([&](Detalhe& d) {
            d.lista()->utiliza_nfe = 0;
            d.Cabecalho().fieldByName("CODIGO_EMPRESA").setValue(11);
            categoria(d, 1103);
            EXPECT_EQ(texto(d, "SERIE") + u'|' + texto(d, "ESPECIE") + u'|' + texto(d, "NOTA_ENTRADA"),
                      QStringLiteral("7|NFe|%1").arg(esperado));
        });
    }
}

// With electronic notes the number comes from the server, which spends one
// at every request: a new note asks once however often the category is left.
TEST_F(CategoriaNotaEntradaAntiga, TheElectronicNumberIsAskedOnce) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET SERIE_DEVOLUCAO_SAIDA = '3', ESPECIE_DEVOLUCAO_SAIDA = 'NFe' "
                       "WHERE CODIGO_EMPRESA = 11"));
    int pedidos = 0;
    db::oracompat::Routine gera;
    gera.name = QStringLiteral("ZELTA_MAT.GERAR_NUMERO_NFE");
    gera.kind = db::oracompat::Routine::Function;
    gera.variadic = true;
    gera.returnType = db::oracompat::SqlType::number(9, 0);
    gera.body = [&pedidos](db::oracompat::RoutineCall&) -> QVariant { return 88100 + ++pedidos; };
    db.routines().add(gera);
    nova([&](Detalhe& d) {
        d.lista()->utiliza_nfe = 1;
        d.Cabecalho().fieldByName("CODIGO_EMPRESA").setValue(11);
        for (int vez = 0; vez < 3; ++vez) categoria(d, 1103);
        EXPECT_EQ(pedidos, 1);
        EXPECT_EQ(texto(d, "NOTA_ENTRADA") + u'|' + texto(d, "SERIE") + u'|' + texto(d, "ORIGEM"),
                  QStringLiteral("88101|3|D"));
        EXPECT_FALSE(d.DBEdit4->isEnabled());
        // Another kind of note is another sequence.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 0 WHERE CODIGO_CATEGORIA = 1103"));
        categoria(d, 1103);
        EXPECT_EQ(pedidos, 2);
    });
}

// The search offers the active categories the user may use; its choice is
// taken and left as the edit's exit leaves it.
TEST_F(CategoriaNotaEntradaAntiga, TheSearchOffersTheUsersActiveCategories) {
    nova([&](Detalhe& d) {
        QStringList codigos;
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [&codigos](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) codigos << p.Query.fieldByName("Código").asString();
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 1103));
            p.B_OK->click();
        });
        d.DBEdit28->setEnabled(true);
        ui::performClick(d.b_categoria);
        runner.verify();
        EXPECT_TRUE(codigos.contains(QStringLiteral("1101")));
        EXPECT_FALSE(codigos.contains(QStringLiteral("1107"))); // inactive
        EXPECT_FALSE(codigos.contains(QStringLiteral("1108"))); // for other users only
        EXPECT_EQ(texto(d, "SEQUENCIAL_CATEGORIA_ENTRADA"), QStringLiteral("1103"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Cliente"));
        // Typed, an inactive category is not named but its rules apply.
        categoria(d, 1107);
        EXPECT_EQ(texto(d, "NOME_CATEGORIA"), QStringLiteral("-"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Fornecedor"));
    });
}

// The model's default series completes a new note; a stored note keeps the
// series its supplier printed when it is opened (the model's default is "1").
TEST_F(CategoriaNotaEntradaAntiga, TheModelsSeriesCompletesANewNoteAndSparesAStoredOne) {
    nova([&](Detalhe& d) {
        categoria(d, 1101);
        EXPECT_EQ(texto(d, "SERIE"), QStringLiteral("1"));
    });
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SERIE = '2' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    altera(300001, [&](Detalhe& d) {
        EXPECT_EQ(texto(d, "SERIE"), QStringLiteral("2"));
        categoria(d, 1101);
        EXPECT_EQ(texto(d, "SERIE"), QStringLiteral("2"));
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
