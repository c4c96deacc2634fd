// The dialog that shows the entry-tax rules applied to one item.
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Artefatos.h"

#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_Detalhe_Item_RegrasImposto;

// Shows the tax rules dialog for chosen rule ids and reads back its captions, texts and widths.
// SetUp stores one or two rules per tax, with values picked to exercise the formats, the code
// descriptions and the empty cases. The checks sit in a callback registered with runner before
// ChamaTela, and run while the window is open; clicking B_Sair ends the showing.
class RegrasImpostoDialogo : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        // The rules below refer to category 1101 and supplier 11101, which come from the demo
        // notes, so those are loaded first.
        carregaNotasDemo();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (7, '25010020', 'Sal')",
                 "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
                 "UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, DIFAL_FORMA_CALCULO, "
                 "DATA_CRIACAO) VALUES (11, 1101, 'SP', 'MS', 2, 2, 7, TO_DATE('01/03/2026', 'DD/MM/YYYY'), '2101', '00', "
                 "17.5, 0, NULL, TO_DATE('02/03/2026 14:35:50', 'DD/MM/YYYY HH24:MI:SS'))",
                 "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
                 "UF_DESTINO, NATUREZA_ESTABELECIMENTO, DIFAL_FORMA_CALCULO) VALUES (12, 1101, 'PR', 'MS', 5, 'D')",
                 "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, "
                 "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) SELECT 21, 1101, ID_ENTIDADE, '00', 5 FROM ZELTA_MAT.FORNECEDOR "
                 "WHERE CODIGO_FORNECEDOR = 11101",
                 "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                 "ENQUADRAMENTO_ESTABELECIMENTO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
                 "VALUES (31, 1101, 0, '50', 1.65, 7.6)",
                 // A rule of a category that no longer exists is not shown.
                 "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA) "
                 "VALUES (32, 9999)",
             })
            db.exec(QString::fromUtf8(sql));
    }
};

TEST_F(RegrasImpostoDialogo, ShowsTheThreeRulesWithTheirCaptionsAndFormats) {
    Janela janela;
    // Registered before ChamaTela, because the callback has to be waiting when the window appears.
    runner.expect(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](QDialog&) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Regras de Impostos de Entrada"));
        const QStringList icms = janela.cxDBVerticalGrid1->visibleCaptions();
        EXPECT_EQ(icms.size(), 26);
        EXPECT_EQ(icms.first(), QStringLiteral("Código Regra"));
        EXPECT_EQ(icms.last(), QStringLiteral("Forma Cálculo"));
        EXPECT_FALSE(icms.contains(QString()));   // hidden rows carry no caption
        // The grid numbers do not follow the order of the ids in ChamaTela: grid 1 shows ICMS,
        // grid 3 IPI and grid 2 PIS/COFINS.
        EXPECT_EQ(janela.cxDBVerticalGrid3->visibleCaptions().size(), 15);
        EXPECT_EQ(janela.cxDBVerticalGrid2->visibleCaptions().size(), 20);
        EXPECT_EQ(janela.cxDBVerticalGrid1->headerWidth(), 136);
        EXPECT_EQ(janela.cxDBVerticalGrid2->headerWidth(), 110);

        // Texts expected from the raw values of rule 11: 17.5 becomes 17,50, a date without time
        // shows 00:00, and 14:35:50 is cut to 14:35 rather than rounded up. Nature 2 and regime 2
        // are shown as words, and a null DIFAL form reads as the single base.
        const std::pair<const char*, QString> icmsTextos[] = {
            {"ID_PARAMETRO_IMP_ENT_ICMS", QStringLiteral("11")},
            {"DESCRICAO_CATEGORIA_ENTRADA", QStringLiteral("Compra de insumos de produção")},
            {"DESCRICAO_NATUREZA", QStringLiteral("Fabricante")},
            {"DESCRICAO_ENQUADRAMENTO", QStringLiteral("Simples Nacional")},
            {"CODIGO_NCM", QStringLiteral("25010020")},
            {"ALIQUOTA", QStringLiteral("17,50")},
            {"ALIQUOTA_REDUCAO", QStringLiteral("0,00")},
            {"DATA_INICIAL", QStringLiteral("01/03/2026 00:00")},
            {"DATA_CRIACAO", QStringLiteral("02/03/2026 14:35")},
            {"DESCRICAO_DIFAL_FORMA_CALCULO", QStringLiteral("Base Única (Por Fora)")},
        };
        for (const auto& [campo, texto] : icmsTextos)
            EXPECT_EQ(janela.cxDBVerticalGrid1->textOf(QString::fromLatin1(campo)), texto) << campo;
        EXPECT_EQ(janela.cxDBVerticalGrid3->textOf(QStringLiteral("ALIQUOTA")), QStringLiteral("5,00"));
        // The IPI rule stores only the supplier's entity id, so a name here proves that the entity
        // was looked up.
        EXPECT_FALSE(janela.cxDBVerticalGrid3->textOf(QStringLiteral("RAZAO_SOCIAL")).isEmpty());
        EXPECT_EQ(janela.cxDBVerticalGrid2->textOf(QStringLiteral("ALIQUOTA_COFINS")), QStringLiteral("7,60"));
        // Regime 0 has no description and leaves the cell blank. Comparing with QString() accepts
        // a null or an empty string, as Qt treats them as equal.
        EXPECT_EQ(janela.cxDBVerticalGrid2->textOf(QStringLiteral("DESCRICAO_ENQUADRAMENTO")), QString());
        // The picture is taken before the click, while the window is still filled and open.
        EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto.png")));
        janela.B_Sair->click();
    });
    janela.ChamaTela(11, 21, 31);
    runner.verify();
}

TEST_F(RegrasImpostoDialogo, EachShowingReadsOnlyItsOwnRulesAndMissingOnesLeaveTheColumnEmpty) {
    Janela janela;
    // The first showing checks nothing; it only fills all three grids, so that anything left over
    // would be visible in the second showing of the same window.
    runner.expect(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](QDialog&) { janela.B_Sair->click(); });
    janela.ChamaTela(11, 21, 31);
    runner.expect(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](QDialog&) {
        EXPECT_EQ(janela.cxDBVerticalGrid1->textOf(QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS")), QStringLiteral("12"));
        EXPECT_EQ(janela.cxDBVerticalGrid1->textOf(QStringLiteral("DESCRICAO_NATUREZA")), QString());   // nature 5 has no text
        // Rule 12 stores D, shown as the double base, the counterpart of the null in rule 11.
        EXPECT_EQ(janela.cxDBVerticalGrid1->textOf(QStringLiteral("DESCRICAO_DIFAL_FORMA_CALCULO")),
                  QStringLiteral("Base Dupla (Por Dentro)"));
        EXPECT_TRUE(janela.Q_IPI.isEmpty());
        EXPECT_EQ(janela.cxDBVerticalGrid3->textOf(QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI")), QString());
        EXPECT_TRUE(janela.Q_PISCOFINS.isEmpty());   // its category is gone
        janela.B_Sair->click();
    });
    // Id 0 matches no IPI rule, and rule 32 exists but points to category 9999, which does not.
    // Both leave an empty query and still let the window open.
    janela.ChamaTela(12, 0, 32);
    runner.verify();
}

TEST_F(RegrasImpostoDialogo, BoxesShareTheWidthLeftAfterAHundredPixels) {
    Janela janela;
    // Each box gets a third of the width less 100, rounded down: (400 - 100) / 3 is 100, and (1008
    // - 100) / 3 is 302.67, giving 302.
    for (const auto& [largura, caixa] : {std::pair{400, 100}, std::pair{1008, 302}}) {
        janela.resize(largura, 561);
        // Called by hand because the window is never shown here, and Qt holds back the resize
        // event of a hidden widget until it is shown.
        janela.FormResize();
        EXPECT_EQ(janela.GroupBoxICMS->maximumWidth(), caixa);
        EXPECT_EQ(janela.GroupBoxPISCOFINS->maximumWidth(), caixa);
    }
}

} // namespace
} // namespace zelta::test
