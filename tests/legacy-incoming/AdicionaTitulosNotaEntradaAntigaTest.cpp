// "Adiciona" on the earlier incoming note's payable titles: a freight note of
// a carrier with an instalment rule gets its titles at once, split by the
// rule's percentages with the last one taking the cents; and each refusal
// tells the clerk why and writes nothing.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "platform/ui/Guard.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class AdicionaTitulosNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        // The salt note billed by the carrier of the 30/30/40 rule, under the
        // freight category, open and without titles.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11104, SEQUENCIAL_CATEGORIA_ENTRADA = 1102, "
            "SITUACAO = 'A', VALOR_TOTAL = 1234.57 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    }
    static void adiciona(Detalhe& d) {
        escolhe(d, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        ui::performClick(d.b_add_vencimento);
    }
    // The note's titles as "value in cents|days after entry|approval", by due date.
    QStringList titulos() {
        QStringList r;
        for (const QVariantList& linha : db.rows(QStringLiteral(
                 "SELECT TO_CHAR(T.VALOR * 100) || '|' || TO_CHAR(T.DATA_VENCIMENTO - N.DATA_ENTRADA) || '|' || "
                 "NVL(T.SITUACAO_APROVACAO, '-') L FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_MAT.NOTA_ENTRADA N "
                 "WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND T.SEQUENCIAL_NOTA_ENTRADA = 300001 "
                 "ORDER BY T.DATA_VENCIMENTO")))
            r << linha.value(0).toString();
        return r;
    }
};

// 30 % of 1.234,57 is 370,371: 370,37 twice, and the last instalment takes
// 1.234,57 - 740,74 = 493,83. Under criterion "S" only the first is approved.
// With 33,33/33,33/33,34 % over 100,00 the last is 33,34 whatever its rate.
TEST_F(AdicionaTitulosNotaEntradaAntiga, TheCarrierInstalmentsAddUpToTheNote) {
    const struct {
        const char* caso;
        const char* total;
        const char* percentuais[3];
        QStringList esperado;
    } casos[] = {
        {"30/30/40", "1234.57", {"30", "30", "40"}, {"37037|30|A", "37037|60|N", "49383|90|N"}},
        {"thirds", "100", {"33.33", "33.33", "33.34"}, {"3333|30|A", "3333|60|N", "3334|90|N"}},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                .arg(QLatin1String(c.total)));
        for (int i = 0; i < 3; ++i)
            db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS SET PERCENTUAL = %1 "
                                   "WHERE ID_TRANSP_PARAMETROS_REGRAS = 1101 AND NUMERO = %2")
                        .arg(QLatin1String(c.percentuais[i]))
                        .arg(i + 1));
        altera(300001, [&](Detalhe& d) {
            adiciona(d);
            EXPECT_EQ(d.flag, QStringLiteral("Adiciona")) << c.caso;
            EXPECT_EQ(d.Q_Titulo_Pagar.recordCount(), 3) << c.caso;
            if (QLatin1String(c.caso) == QLatin1String("30/30/40"))
                salvaImagem(d, QStringLiteral("nota_entrada_antiga_financeiro_parcelas.png"));
        });
        EXPECT_EQ(titulos(), c.esperado) << c.caso;
    }
}

// A second "Adiciona" on a note whose instalments already cover it writes
// nothing more: the note's own titles count as what is already there.
TEST_F(AdicionaTitulosNotaEntradaAntiga, ASecondAddOnACoveredNoteWritesNoMoreTitles) {
    altera(300001, [](Detalhe& d) { adiciona(d); });
    const QStringList primeira = titulos();
    ASSERT_EQ(primeira.size(), 3);
    altera(300001, [](Detalhe& d) {
        adiciona(d);
        EXPECT_EQ(d.Q_Titulo_Pagar.recordCount(), 3);
    });
    EXPECT_EQ(titulos(), primeira);
}

// The withheld income tax makes no title of its own and comes off the
// carrier's: 1.234,57 - 18,52 = 1.216,05, whose 30 % is 364,815, rounded half
// to even to 364,82; the last takes 1.216,05 - 729,64 = 486,41. Withheld as
// much as is left, no title is written and nothing is said.
TEST_F(AdicionaTitulosNotaEntradaAntiga, TheWithheldIncomeTaxComesOffTheInstalments) {
    const struct {
        const char* retido;
        QStringList esperado;
    } casos[] = {
        {"18.52", {"36482|30|A", "36482|60|N", "48641|90|N"}},
        {"1234.57", {}},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 301902"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM, "
                               "DESTACADO, ID_TIPO_RETENCAO_IRRF) VALUES (301902, 300001, 20, 1, 1234.57, 1.5, %1, 'M', 0, 1101)")
                    .arg(QLatin1String(c.retido)));
        altera(300001, [&](Detalhe& d) { adiciona(d); });
        EXPECT_EQ(titulos(), c.esperado) << c.retido;
    }
}

// Each refusal shows its text and writes no title.
TEST_F(AdicionaTitulosNotaEntradaAntiga, RefusalsTellWhyAndWriteNothing) {
    const struct {
        const char* caso;
        std::vector<const char*> preparo;
        const char* mensagem;
    } casos[] = {
        {"zero total, nothing linked",
         {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"},
         "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"},
        {"linked above the total",
         {"INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
          "NUMERO_TITULO, "
          "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES (93101, 11, 11104, 'ADT-91', TRUNC(SYSDATE) - 5, "
          "TRUNC(SYSDATE) - 1, 1500.00, 'A')",
          "INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
          "CODIGO_FORNECEDOR, "
          "VALOR_PAGO) VALUES (300001, 93101, 11104, 1234.58)"},
         "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"},
        {"species not allowed for the user",
         {"DELETE FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1105"},
         "Espécie de Título não permitida para o usuário! Por favor, verifique!"},
        {"withheld INSS without its title setup for company 11",
         {"INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
          "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM, DESTACADO) "
          "VALUES (301901, 300001, 21, 1, 1234.57, 11, 135.80, 'M', 0)"},
         "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\rTipo Imposto: "
         "\r21-INSS RETIDO"},
        {"a title the clerk completes, no species allowed for the user",
         {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11101 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
          "DELETE FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'OPERADOR'"},
         "Espécie de Título não permitida para o usuário! Verifique!"},
    };
    for (const auto& c : casos) {
        // Each case starts from the open note of SetUp.
        for (const char* sql : {
                 "DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
                 "DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 93101",
                 "DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 301901",
                 "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11104, VALOR_TOTAL = 1234.57 "
                 "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
                 "INSERT INTO ZELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 1105, 'OPERADOR' "
                 "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = "
                 "1105)",
             })
            db.exec(QString::fromUtf8(sql));
        for (const char* sql : c.preparo) db.exec(QString::fromUtf8(sql));
        altera(300001, [&](Detalhe& d) {
            dialogs.expect(QString::fromUtf8(c.mensagem));
            adiciona(d);
            dialogs.verify();
        });
        EXPECT_EQ(
            valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                .toInt(),
            0)
            << c.caso;
    }
}

} // namespace
} // namespace zelta::test
