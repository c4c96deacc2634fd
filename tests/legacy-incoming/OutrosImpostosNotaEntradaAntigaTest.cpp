// The earlier incoming note's other taxes: a withheld income tax typed in
// the "Detalhes Imposto" dialog, the post checks of the row (the current
// family's rules), the regeneration of the note's taxes and which rows the
// buttons may change.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Dialogo = TF_Nota_Entrada_Detalhe_Outra_Tributacao;

class OutrosImpostosNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("59_notas_entrada_antigas_categorias.sql"));
        for (const char* sql : {
                 // Brazil by the code the tax rules know it by, so the ICMS/IPI
                 // grid keeps its own rows.
                 "UPDATE ZELTA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1058",
                 // The purchase category books the other taxes too.
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTA_DEBITO = 1 WHERE CODIGO_CATEGORIA = 1101",
                 // IRRF is reported in the withholding declaration, with its code.
                 "UPDATE ZELTA_FIS.TIPO_IMPOSTO SET INCLUIR_DIRF = 1 WHERE CODIGO_TIPO_IMPOSTO = 20",
                 // A contribution whose base accumulates over the month, and a tax of no country.
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, "
                 "BASE_CALCULO_CUMULATIVA) VALUES (44, 'CONTRIBUIÇÃO RETIDA ACUMULADA', 1, 1, 1)",
                 "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 44)",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (45, 'TAXA SEM "
                 "PAÍS', 1)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    static void tipo(Dialogo& f, int codigo) {
        f.MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").setValue(codigo);
        f.DBEdit4Exit(f.DBEdit4);
    }
    static void valores(Dialogo& f, const char* base, const char* aliquota) {
        db::Query& t = *f.MainTable;
        t.fieldByName("BASE_CALCULO").setAsDecimal(core::Decimal::parse(QString::fromLatin1(base)));
        f.DBEdit1Exit(f.DBEdit1);
        t.fieldByName("ALIQUOTA").setAsDecimal(core::Decimal::parse(QString::fromLatin1(aliquota)));
        f.DBEdit2Exit(f.DBEdit2);
        // The clerk leaves the rate last.
        f.DBEdit2->setFocus();
    }
};

// The IRRF withheld from the note from Campo Grande: its code asked for, the
// value rate x base (unrounded on the row, to the cent in the table), not
// shown on the invoice, and the note's
// generated taxes rebuilt once the row is stored.
TEST_F(OutrosImpostosNotaEntradaAntiga, AWithheldIncomeTaxIsStoredAndTheTaxesRegenerated) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
    altera(305902, [&](Detalhe& d) {
        escolhe(d, d.TabSheetImpostos);
        ASSERT_TRUE(d.GrOutrosImpostos->isVisible());
        int chave = 0;
        runner.expectForm<Dialogo>([&](Dialogo& f) {
            db::Query& t = *f.MainTable;
            chave = int(t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").asInteger());
            EXPECT_EQ(f.caption(), QStringLiteral("Detalhes Imposto"));
            tipo(f, 20);
            EXPECT_TRUE(f.PanelCodigoRetencao->isVisibleTo(&f));
            t.fieldByName("CODIGO_RETENCAO").setAsString(QStringLiteral("8045"));
            f.DBEdit5Exit(f.DBEdit5);
            valores(f, "1234.57", "1.5");
            EXPECT_EQ(t.fieldByName("IMPOSTO_CREDITADO").asDecimal(), core::Decimal::parse(QStringLiteral("18.51855")));
            click(f, QStringLiteral("B_Grava"));
        });
        ui::performClick(d.b_add_tributacao);
        runner.verify();
        ASSERT_GT(chave, 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO || '|' || "
                                       "CODIGO_NATUREZA_OPERACAO || '|' || TO_CHAR(BASE_CALCULO * 100) || '|' || "
                                       "TO_CHAR(IMPOSTO_CREDITADO * 100) || '|' || DESTACADO || '|' || "
                                       "ID_TIPO_RETENCAO_IRRF || '|' || ORIGEM FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                       "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = %1")
                            .arg(chave))
                      .toString(),
                  QStringLiteral("20|1|2101|123457|1852|0|1101|M"));
        // The server made the ICMS/IPI rows from the items again.
        EXPECT_GT(
            valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                 "305902 AND ORIGEM = 'A'"))
                .toInt(),
            0);
        ASSERT_TRUE(d.Q_Outra_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), chave));
        EXPECT_EQ(d.Q_Outra_Tributacao.fieldByName("NOME_IMPOSTO").asString(),
                  QStringLiteral("IMPOSTO DE RENDA RETIDO NA FONTE"));
        salvaImagem(d, QStringLiteral("nota_entrada_antiga_outros_impostos.png"));
    });
}

// What the post refuses on the note of 3.603,71, and a cumulative base that
// may exceed it.
TEST_F(OutrosImpostosNotaEntradaAntiga, ThePostRefusesWhatTheRulesForbid) {
    const struct {
        const char* caso;
        int tipo;
        const char* codigo;
        const char* base;
        const char* recusa; // a pattern; none: stored
        bool deixaCodigoVazio = false;
    } casos[] = {
        // Leaving the empty code warns, and the save refuses the row.
        {"IRRF without its code", 20, nullptr, "100.00",
         "^Atenção! É obrigatório informar o Código de Retenção\\. Por favor verifique\\.$", true},
        {"a base above the note's total", 20, "8045", "3603.72",
         "^ATENÇÃO: a base de cálculo informada \\(3603[,.]72\\) está maior que o total da nota \\(3603[,.]71\\)$"},
        {"a tax of no country", 45, nullptr, "10.00", "^Tipo imposto inválido !$"},
        {"a cumulative base above the total", 44, nullptr, "4817.39", nullptr},
        {"the base equal to the total", 20, "8045", "3603.71", nullptr},
    };
    altera(305902, [&](Detalhe& d) {
        escolhe(d, d.TabSheetImpostos);
        for (const auto& c : casos) {
            bool gravou = false;
            runner.expectForm<Dialogo>([&](Dialogo& f) {
                db::Query& t = *f.MainTable;
                tipo(f, c.tipo);
                if (c.codigo) t.fieldByName("CODIGO_RETENCAO").setAsString(QString::fromLatin1(c.codigo));
                if (c.deixaCodigoVazio)
                    dialogs.expect(QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."));
                valores(f, c.base, "2");
                if (c.recusa) dialogs.expectMatch(QString::fromUtf8(c.recusa));
                click(f, QStringLiteral("B_Grava"));
                dialogs.verify();
                gravou = !f.isVisible();
                if (f.isVisible()) {
                    t.cancel();
                    f.close();
                }
            });
            ui::performClick(d.b_add_tributacao);
            runner.verify();
            EXPECT_EQ(gravou, c.recusa == nullptr) << c.caso;
        }
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT LISTAGG(CODIGO_TIPO_IMPOSTO || ':' || TO_CHAR(BASE_CALCULO * 100), ',') "
                                   "WITHIN GROUP (ORDER BY CODIGO_TIPO_IMPOSTO) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 305902 AND CODIGO_TIPO_IMPOSTO >= 20"))
                  .toString(),
              QStringLiteral("20:360371,44:481739"));
}

// A withheld tax of fixed rate (the social contributions' 4,65 %) takes its
// rate and locks the edit, on a new row and on a stored one: 2.317,46 x 4,65 %
// = 107,76189 on the row, 107,76 in the table; a rate typed over it is not
// what the clerk can change.
TEST_F(OutrosImpostosNotaEntradaAntiga, AFixedRateTaxTakesItsRateAndLocksTheEdit) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, "
             "TIPO_ALIQUOTA_IMP_RETENCAO, ALIQUOTA_FIXA_IMP_RETENCAO) VALUES (46, 'PIS/COFINS/CSLL RETIDOS', 1, 1, "
             "'F', 4.65)",
             "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 46)",
             "DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 305902",
         })
        db.exec(QString::fromUtf8(sql));
    int chave = 0;
    altera(305902, [&](Detalhe& d) {
        escolhe(d, d.TabSheetImpostos);
        runner.expectForm<Dialogo>([&](Dialogo& f) {
            db::Query& t = *f.MainTable;
            chave = int(t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").asInteger());
            EXPECT_TRUE(f.DBEdit2->isEnabled());
            tipo(f, 46);
            EXPECT_FALSE(f.DBEdit2->isEnabled());
            EXPECT_EQ(t.fieldByName("ALIQUOTA").asDecimal(), core::Decimal::parse(QStringLiteral("4.65")));
            EXPECT_FALSE(f.PanelCodigoRetencao->isVisibleTo(&f));
            t.fieldByName("BASE_CALCULO").setAsDecimal(core::Decimal::parse(QStringLiteral("2317.46")));
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(t.fieldByName("IMPOSTO_CREDITADO").asDecimal(),
                      core::Decimal::parse(QStringLiteral("107.76189")));
            click(f, QStringLiteral("B_Grava"));
        });
        ui::performClick(d.b_add_tributacao);
        runner.verify();
        ASSERT_GT(chave, 0);
        // Opened again, the stored row keeps the rate locked.
        ASSERT_TRUE(d.Q_Outra_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), chave));
        runner.expectForm<Dialogo>([&](Dialogo& f) {
            EXPECT_FALSE(f.DBEdit2->isEnabled());
            EXPECT_FALSE(f.DBEdit4->isEnabled());
            EXPECT_TRUE(f.DBEdit1->isEnabled());
            f.MainTable->cancel();
            f.close();
        });
        ui::performClick(d.b_modifica_tributacao);
        runner.verify();
    });
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT TO_CHAR(ALIQUOTA * 100) || '|' || TO_CHAR(IMPOSTO_CREDITADO * 100) || '|' || DESTACADO "
                        "FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = %1")
                        .arg(chave))
                  .toString(),
              QStringLiteral("465|10776|0"));
}

// Generated rows are not changed here; a closed note's rows are only read.
TEST_F(OutrosImpostosNotaEntradaAntiga, OnlyTypedRowsOfAnOpenNoteChange) {
    for (const auto& [id, origem] : {std::pair{91021, "A"}, std::pair{91022, "M"}})
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, "
                    "ORIGEM, DESTACADO) VALUES (%1, 305902, 21, 1, 713.29, 11, 78.4619, '%2', 0)")
                    .arg(id)
                    .arg(QLatin1String(origem)));
    const struct {
        const char* caso;
        const char* situacao;
        int linha;
        bool modifica, exclui;
    } casos[] = {
        {"open, generated", "A", 91021, false, false},
        {"open, typed", "A", 91022, true, true},
        {"closed, typed", "F", 91022, true, false},
    };
    for (const auto& c : casos) {
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 305902")
                .arg(QLatin1String(c.situacao)));
        altera(305902, [&](Detalhe& d) {
            escolhe(d, d.TabSheetImpostos);
            ASSERT_TRUE(d.Q_Outra_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), c.linha))
                << c.caso;
            EXPECT_EQ(d.b_modifica_tributacao->isEnabled(), c.modifica) << c.caso;
            EXPECT_EQ(d.Modifica5->isEnabled(), c.modifica) << c.caso;
            EXPECT_EQ(d.b_del_tributacao->isEnabled(), c.exclui) << c.caso;
            EXPECT_EQ(d.Exclui5->isEnabled(), c.exclui) << c.caso;
            if (QLatin1String(c.situacao) == QLatin1String("F")) {
                EXPECT_FALSE(d.b_add_tributacao->isEnabled()) << c.caso;
                runner.expectForm<Dialogo>([&](Dialogo& f) {
                    EXPECT_FALSE(f.DBEdit1->isEnabled()) << c.caso;
                    EXPECT_FALSE(f.B_Grava->isEnabled()) << c.caso;
                    f.MainTable->cancel();
                    f.close();
                });
                ui::performClick(d.b_modifica_tributacao);
                runner.verify();
            }
        });
    }
}

} // namespace
} // namespace zelta::test
