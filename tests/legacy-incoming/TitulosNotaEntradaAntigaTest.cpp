// The earlier incoming note's payable titles: which the clerk may change or
// delete, the category's rule over the buttons, and an advance title only
// unlinked from the note (never over another clerk's change).
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"

#include <QAction>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class TitulosNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        // The salt note's own title, the title of its withheld INSS, and an
        // advance of 812,37 of which the note uses 412,37.
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES "
                 "(93001, 11, 11101, '50211', TRUNC(SYSDATE), TRUNC(SYSDATE) + 28, 4631.27, 'M', 300001)",
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, "
                 "SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES (93002, 11, 11101, '50211-INSS', TRUNC(SYSDATE), "
                 "TRUNC(SYSDATE) + 20, 81.36, 'M', 300001, 110401)",
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES "
                 "(93003, 11, 11101, 'ADT-77', TRUNC(SYSDATE) - 9, TRUNC(SYSDATE) - 2, 812.37, 'A', 300001)",
                 "INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                 "CODIGO_FORNECEDOR, VALOR_PAGO) VALUES (300001, 93003, 11101, 412.37)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    static void naLinha(Detalhe& d, int titulo) {
        ASSERT_TRUE(d.Q_Titulo_Pagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo)) << titulo;
    }
};

// A withheld tax's title changes but is not deleted; a note crediting fixed
// assets touches none; a category that forbids titles leaves no button, an
// expense contract's only Modifica.
TEST_F(TitulosNotaEntradaAntiga, TheButtonsFollowTheTitleAndTheCategory) {
    altera(300001, [&](Detalhe& d) {
        escolhe(d, d.TabSheetCusto);
        EXPECT_EQ(d.Q_Titulo_Pagar.recordCount(), 3);
        // The advance shows at the part this note uses.
        naLinha(d, 93003);
        EXPECT_EQ(d.Q_Titulo_Pagar.fieldByName("VALOR_TITULO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("412.37")));
        const struct {
            const char* caso;
            int titulo, ativo;
            bool modifica, exclui;
        } linhas[] = {
            {"own title", 93001, 0, true, true},
            {"withheld tax's title", 93002, 0, true, false},
            {"fixed-asset credit", 93001, 1, false, false},
        };
        for (const auto& c : linhas) {
            d.v_credito_icms_ativo_permanente = c.ativo;
            naLinha(d, c.titulo);
            d.Q_Titulo_PagarAfterScroll();
            EXPECT_EQ(d.b_modifica_vencimento->isEnabled(), c.modifica) << c.caso;
            EXPECT_EQ(d.Modifica2->isEnabled(), c.modifica) << c.caso;
            EXPECT_EQ(d.b_exclui_vencimento->isEnabled(), c.exclui) << c.caso;
            EXPECT_EQ(d.Exclui2->isEnabled(), c.exclui) << c.caso;
        }
        d.v_credito_icms_ativo_permanente = 0;
        const struct {
            const char* caso;
            int obrigatorio, contrato;
            bool adiciona, modifica, exclui;
        } categorias[] = {
            {"titles not allowed", 2, 0, false, false, false},
            {"expense contract", 0, 1, false, true, false},
        };
        for (const auto& c : categorias) {
            for (ui::SpeedButton* b : {d.b_add_vencimento, d.b_modifica_vencimento, d.b_exclui_vencimento})
                b->setEnabled(true);
            d.vObrigatorioTituloPagar = c.obrigatorio;
            d.contrato_despesa = c.contrato;
            d.controlaBotoesTitulosPagar();
            EXPECT_EQ(d.b_add_vencimento->isEnabled(), c.adiciona) << c.caso;
            EXPECT_EQ(d.b_modifica_vencimento->isEnabled(), c.modifica) << c.caso;
            EXPECT_EQ(d.b_exclui_vencimento->isEnabled(), c.exclui) << c.caso;
        }
    });
}

// Exclui on the advance unlinks it and drops the part this note used; the
// title itself stays. The note's own title waits for the payable-title
// windows and says so.
TEST_F(TitulosNotaEntradaAntiga, ExcluiUnlinksAnAdvanceAndKeepsIt) {
    altera(300001, [&](Detalhe& d) {
        escolhe(d, d.TabSheetCusto);
        naLinha(d, 93003);
        ui::performClick(d.b_exclui_vencimento);
        EXPECT_EQ(valor(QStringLiteral("SELECT NVL(SEQUENCIAL_NOTA_ENTRADA, 0) || '|' || TO_CHAR(VALOR * 100) FROM "
                                       "ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 93003"))
                      .toString(),
                  QStringLiteral("0|81237"));
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT COUNT(*) FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 93003"))
                      .toInt(),
                  0);
        EXPECT_FALSE(d.Q_Titulo_Pagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 93003));
        EXPECT_EQ(d.Q_Titulo_Pagar.recordCount(), 2);

        naLinha(d, 93001);
        d.Q_Titulo_PagarAfterScroll();
        // The note's own title goes through the payable-title windows, whose
        // rights hide a title of no species the user may use: it stays.
        dialogs.expect(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
        ui::performClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(
            valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 93001"))
                .toInt(),
            1);
        salvaImagem(d, QStringLiteral("nota_entrada_antiga_financeiro.png"));
    });
}

// Another clerk moved the advance to another note after the grid was read:
// the unlink refuses and writes nothing, so that note keeps it.
TEST_F(TitulosNotaEntradaAntiga, AnAdvanceAnotherClerkMovedIsNotUnlinked) {
    altera(300001, [&](Detalhe& d) {
        escolhe(d, d.TabSheetCusto);
        naLinha(d, 93003);
        db.exec(
            QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 305902 WHERE "
                           "SEQUENCIAL_TITULO_PAGAR = 93003"));
        EXPECT_THROW(d.b_exclui_vencimentoClick(d.b_exclui_vencimento), db::DatabaseError);
        EXPECT_EQ(valor(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE "
                                       "SEQUENCIAL_TITULO_PAGAR = 93003"))
                      .toInt(),
                  305902);
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT COUNT(*) FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 93003"))
                      .toInt(),
                  1);
    });
}

} // namespace
} // namespace zelta::test
