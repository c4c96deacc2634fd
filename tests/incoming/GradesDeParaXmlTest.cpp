// The XML mapping windows' shared grids and memory tables: what each family
// shows, column by column, and what each generation leaves out.
#include "incoming/xmlimport/GradesDeParaXml.h"
#include "incoming/xmlimport/LinhaDeParaXml.h"
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "platform/core/Exception.h"
#include "platform/db/MemDataset.h"

#include <gtest/gtest.h>

namespace zelta::test {

namespace {

using deparaxml::FamiliaDePara;

// "band|caption|field|width" of each column, in order.
QStringList descreve(const std::vector<ui::ColumnSpec>& colunas) {
    // Turns each column into one text, so that a failed comparison names the band, caption, field
    // or width that differs.
    QStringList l;
    const auto bandas = deparaxml::BandasItens();
    // A negative band means the column has none and leaves the first part empty; other values
    // index BandasItens. The width is filled in by a second arg call, which leaves the caption "%
    // Redução" alone because no digit follows its percent sign.
    for (const ui::ColumnSpec& c : colunas)
        l << QStringLiteral("%1|%2|%3|%4")
                 .arg(c.band >= 0 ? QString::fromUtf8(bandas[size_t(c.band)]) : QString(), QString::fromUtf8(c.caption),
                      QString::fromLatin1(c.field))
                 .arg(c.width);
    return l;
}

// The columns both families show alike, before and after the ones that differ.
const QStringList kItensMaterial = {
    "Itens|Código|ProdutoDe|70",          "Itens|Descrição|ProdutoDescricao|200",
    "Itens|Qtde|ProdutoQtde|70",          "Itens|Unitário|ProdutoUnitario|80",
    "Itens|Valor Bruto|ProdutoValor|85",  "Itens|Valor Líquido|ProdutoValorLiquido|85",
    "Itens|Und|UnidadeMedida|40",         "Material|Código|ProdutoPara|70",
    "Material|Descrição|DescricaoProdutoPara|180", "Material|Nota Remessa|NotaRemessa|80",
    "Material|Und|UnidadeMaterial|45",    "Material|Qtde Cx/Pç|QtdeCxPc|70",
    "Material|Qtde Compra|QuantidadeCompra|75",
};
// The tax columns close the list in both families, after the ICMS ST ones.
const QStringList kImpostos = {
    "IPI|DE|IpiDe|45",          "IPI|PARA|IpiPara|50",          "IPI|Alíq.|AliquotaIPI|50",
    "PIS/COFINS|DE|CofinsDe|45", "PIS/COFINS|PARA|CofinsPara|50", "PIS/COFINS|Alíq.PIS|AliquotaPis|55",
    "PIS/COFINS|Alíq.COF|AliquotaCofins|55",
};

// Builds a family's full list from the common parts and the three places where families differ:
// the factor after the purchase quantity, the warehouse to ICMS columns after direct application,
// and the ST columns before the taxes.
QStringList itens(const QStringList& fator, const QStringList& icms, const QStringList& st) {
    return kItensMaterial + fator +
           QStringList{"Material|Und Estoque|UnidadeEstoque|70", "Material|Qtde Estoque|QuantidadeConvertida|80",
                       "Material|Ap.D|AplicacaoDireta|40"} +
           icms + st + kImpostos;
}

} // namespace

TEST(GradesDeParaXml, EachFamilyKeepsItsOwnCaptionsWidthsAndOrder) {
    // These five are the same in both families; the new one adds the reduction column right after
    // them.
    const QStringList cfopIcms = {"CFOP|DE|CfopDe|50", "CFOP|PARA|CfopPara|55", "ICMS|DE|IcmsDe|45",
                                  "ICMS|PARA|IcmsPara|50", "ICMS|Alíq.|AliquotaIcms|50"};
    // The differences are small and easy to lose in a merge: the factor is 60 wide or 55, the
    // warehouse caption is "Almox" or "Almox.", and the ST value comes before the reduced rate in
    // the new family but after it in the earlier one.
    const struct {
        const char* familia;
        const FamiliaDePara& f;
        QStringList esperado;
    } casos[] = {
        {"nova", deparaxml::kFamiliaNova,
         itens({"Material|Fator|FatorConversao|60"},
               QStringList{"Material|Almox|CodigoAlmoxarifado|55", "Material|Agrupar Qtde*|AgruparMaterial|80"} +
                   cfopIcms + QStringList{"ICMS|% Redução|ReducaoIcms|65"},
               {"ICMS ST|Formato|FORMATO_ICMS_ST_RETIDO|90", "ICMS ST|Base Cálculo|BASE_CALCULO_ICMS_ST_RETIDO|80",
                "ICMS ST|Alíq.|ALIQUOTA_ICMS_ST_RETIDO|50", "ICMS ST|Valor|VALOR_ICMS_ST_RETIDO|70",
                "ICMS ST|Alíq Red.|ALIQUOTA_RED_ICMS_ST_RETIDO|60"})},
        {"anterior", deparaxml::kFamiliaAnterior,
         itens({"Material|Fator|FatorConversao|55"},
               QStringList{"Material|Almox.|CodigoAlmoxarifado|55", "Material|Agrupar Qtde*|AgruparMaterial|80"} +
                   cfopIcms,
               {"ICMS ST|Descrição|FORMATO_ICMS_ST_RETIDO|120", "ICMS ST|Base Cálculo|BASE_CALCULO_ICMS_ST_RETIDO|80",
                "ICMS ST|Alíq.|ALIQUOTA_ICMS_ST_RETIDO|50", "ICMS ST|Alíq Red.|ALIQUOTA_RED_ICMS_ST_RETIDO|60",
                "ICMS ST|Valor|VALOR_ICMS_ST_RETIDO|70"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        // Whole lists are compared, so a column that is added, missing or moved fails as surely as
        // a wrong width.
        EXPECT_EQ(descreve(deparaxml::ColunasItens(c.f)), c.esperado);
    }
}

TEST(GradesDeParaXml, TheEarlierGenerationsLoseTheStBandTheRemittanceBoxesAndReduction) {
    // Gathers, in grid order, the columns SoGeracaoAtual marks as belonging to the current
    // generation alone, for both families.
    for (const FamiliaDePara* f : {&deparaxml::kFamiliaNova, &deparaxml::kFamiliaAnterior}) {
        QStringList so;
        for (const ui::ColumnSpec& c : deparaxml::ColunasItens(*f))
            if (deparaxml::SoGeracaoAtual(c)) so << QString::fromLatin1(c.field);
        QStringList esperado = {"NotaRemessa", "QtdeCxPc"};
        // Only a family that has the reduction column can lose it: the expected list has eight
        // fields with it and seven without.
        if (f->colunaReducaoIcms) esperado << "ReducaoIcms";
        esperado << "FORMATO_ICMS_ST_RETIDO" << "BASE_CALCULO_ICMS_ST_RETIDO" << "ALIQUOTA_ICMS_ST_RETIDO";
        // The last two swap places with the family's ST layout, because the list follows the order
        // of the grid.
        esperado << (f->formatoStDescricao ? QStringList{"ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"}
                                           : QStringList{"VALOR_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"});
        EXPECT_EQ(so, esperado);
    }
}

TEST(GradesDeParaXml, TitlesAndDocumentsGridsByFamily) {
    // Like descreve but without the band, which these two grids are not checked for.
    auto campos = [](const std::vector<ui::ColumnSpec>& colunas) {
        QStringList l;
        for (const ui::ColumnSpec& c : colunas)
            l << QStringLiteral("%1|%2|%3").arg(QString::fromUtf8(c.caption), QString::fromLatin1(c.field)).arg(c.width);
        return l;
    };
    const QStringList titulos = {"Fornecedor|Fornecedor|70", "Razão Social|RazaoSocial|180",
                                 "Data Vencimento|DataVencimento|95", "Valor|Valor|90"};
    // The new family shows the four common columns and one more for the remark; the earlier family
    // shows the four alone.
    EXPECT_EQ(campos(deparaxml::ColunasTitulos(deparaxml::kFamiliaNova)),
              titulos + QStringList{"Observação|AdiantamentoDescricao|90"});
    EXPECT_EQ(campos(deparaxml::ColunasTitulos(deparaxml::kFamiliaAnterior)), titulos);
    const QStringList documentos = {"Modelo|Mod|50", "Nota|Nota|70", "Data Emissão|DataEmissao|85",
                                    "Espécie|especie|55", "Série|serie|45"};
    // The parentheses round the list are needed: EXPECT_EQ is a macro, and the comma between the
    // two texts would otherwise split its arguments.
    EXPECT_EQ(campos(deparaxml::ColunasDocumentos(deparaxml::kFamiliaNova)),
              documentos + QStringList({"Chave Acesso|chaveacesso|320", "Tipo Doc.|tipo_doc|75"}));
    EXPECT_EQ(campos(deparaxml::ColunasDocumentos(deparaxml::kFamiliaAnterior)),
              documentos + QStringList{"Chave Acesso|chaveacesso|300"});
}

TEST(GradesDeParaXml, ItemTableFieldsByFamilyGenerationAndWorkingCopy) {
    // Reads the names from the built table in field order, so the checks see what DefineCampos
    // created and not the specification it started from.
    auto nomes = [](const db::MemDataset& t) {
        QStringList l;
        for (int i = 0; i < t.fieldCount(); ++i) l << t.field(i).fieldName();
        return l;
    };
    // campos is the number of fields and descricao the size of DescricaoProdutoPara; the four
    // flags tell whether a field standing for its group is there. A working copy has two fields
    // fewer, 58 to 56 and 55 to 53, which are NotaRemessa and AgruparMaterial.
    const struct {
        const char* caso;
        const FamiliaDePara& f;
        bool geracaoAtual, copia;
        int campos, descricao;
        bool remessa, agrupar, regras, st;
    } casos[] = {
        {"nova", deparaxml::kFamiliaNova, true, false, 58, 60, true, true, true, true},
        {"nova, copia", deparaxml::kFamiliaNova, true, true, 56, 60, false, false, true, true},
        {"anterior V3", deparaxml::kFamiliaAnterior, true, false, 55, 60, true, true, false, true},
        {"anterior V3, copia", deparaxml::kFamiliaAnterior, true, true, 53, 40, false, false, false, true},
        {"anterior V2", deparaxml::kFamiliaAnterior, false, false, 46, 60, false, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case defines its fields in a new table, so none are carried over from the case
        // before.
        db::MemDataset t(QStringLiteral("t"));
        deparaxml::DefineCampos(t, deparaxml::CamposItens(), c.f, c.geracaoAtual, c.copia);
        const QStringList l = nomes(t);
        // The total catches a field gained or lost that none of the named checks below looks for.
        // Adding a field to CamposItens means updating these numbers.
        EXPECT_EQ(l.size(), c.campos);
        EXPECT_EQ(l.first(), QStringLiteral("ProdutoDe"));
        EXPECT_EQ(t.fieldByName("DescricaoProdutoPara").size(), c.descricao);
        EXPECT_EQ(l.contains(QStringLiteral("NotaRemessa")), c.remessa);
        EXPECT_EQ(l.contains(QStringLiteral("AgruparMaterial")), c.agrupar);
        EXPECT_EQ(l.contains(QStringLiteral("id_parametro_imp_ent_ICMS")), c.regras);
        EXPECT_EQ(l.contains(QStringLiteral("VALOR_ICMS_ST_RETIDO")), c.st);
        EXPECT_TRUE(l.contains(QStringLiteral("ReducaoIcms"))); // kept by every table, shown by the new grid only
        EXPECT_TRUE(l.contains(QStringLiteral("FatorConversaoLido"))); // the catalog's factor the save states
    }
}

// A row's numbers from the document's texts: the decimal point whatever the
// locale, nothing for an empty text, a refusal naming a text that is no number.
TEST(LinhaDeParaXml, NumbersNetValueAndKeys) {
    // One row is enough for all the number checks; the later steps overwrite its values, so their
    // order matters.
    db::MemDataset r(QStringLiteral("r"));
    deparaxml::DefineCampos(r, deparaxml::CamposItens(), deparaxml::kFamiliaNova, true);
    r.append();
    // The blanks round the number are accepted and do not reach the value.
    deparaxml::CopiaNumero(r, "ProdutoValor", QStringLiteral(" 1234.57 "));
    deparaxml::CopiaNumero(r, "DescontoItem", QStringLiteral("3.11"));
    deparaxml::CopiaNumero(r, "DespesasAcessorias", QStringLiteral("1.05"));
    // An empty text leaves the field null rather than zero, and the net value below still comes
    // out with the freight missing.
    deparaxml::CopiaNumero(r, "ValorFrete", QString());
    EXPECT_TRUE(r.fieldByName("ValorFrete").isNull());
    deparaxml::CalculaValorLiquido(r);
    // The discount is subtracted and the expenses are added: 1234.57 - 3.11 + 1.05 = 1232.51.
    EXPECT_EQ(r.fieldByName("ProdutoValorLiquido").asDecimal().toString(2), QStringLiteral("1232.51"));
    // A negative discount or expense does not count.
    deparaxml::CopiaNumero(r, "DescontoItem", QStringLiteral("-0.10"));
    deparaxml::CopiaNumero(r, "DespesasAcessorias", QStringLiteral("-0.20"));
    deparaxml::CalculaValorLiquido(r);
    // Counting the negative amounts would give 1234.57 + 0.10 - 0.20 = 1234.47; the net value
    // equals the gross one instead.
    EXPECT_EQ(r.fieldByName("ProdutoValorLiquido").asDecimal().toString(2), QStringLiteral("1234.57"));
    // A second decimal point, a letter after the digits and a text with a quote of its own: each
    // is refused whole, with no leading number taken from it.
    for (const char* texto : {"1.234.5", "12a", "'; DROP TABLE X --"}) {
        try {
            deparaxml::CopiaNumero(r, "ProdutoQtde", QString::fromLatin1(texto));
            // Reached only when CopiaNumero accepts the text without throwing.
            ADD_FAILURE() << texto;
        } catch (const Exception& e) {
            // The message repeats the text unchanged between quotes, so the user can find it in
            // the document.
            EXPECT_EQ(e.message(), QStringLiteral("'") + QString::fromLatin1(texto) +
                                       QStringLiteral("' não é um valor numérico válido"));
        }
    }
    // The point is dropped and zeros are added on the left up to three digits: "5.0" becomes 50
    // and then 050, and "99" becomes 099.
    EXPECT_EQ(deparaxml::ChaveIpi(QStringLiteral("5.0")), QStringLiteral("050"));
    EXPECT_EQ(deparaxml::ChaveIpi(QStringLiteral("99")), QStringLiteral("099"));
    // Only the text "-1" turns into an empty one. "020" keeps its leading zero because it is
    // handled as text and not as a number.
    EXPECT_EQ(deparaxml::SemMenosUm(QStringLiteral("-1")), QString());
    EXPECT_EQ(deparaxml::SemMenosUm(QStringLiteral("020")), QStringLiteral("020"));
}

// The window shows the shared table as its family and generation choose: the
// bands, captions and fields in the table's order, each column at least as
// wide as the table says (the grid widens a column to its caption).
TEST_F(ImportacaoXmlTeste, TheItemGridIsTheFamilysTable) {
    // The window is built without a parent and lives on the stack, so it and its grid go away when
    // the test ends.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo j(nullptr);
    const std::vector<ui::ColumnSpec> tabela = deparaxml::ColunasItens(deparaxml::kFamiliaNova);
    const QList<ui::GridColumn*> colunas = j.cxGrid1->columns();
    // Must stop the test on a mismatch, because the loop runs over the table's size and uses the
    // same index for the grid's columns.
    ASSERT_EQ(size_t(colunas.size()), tabela.size());
    const auto bandas = deparaxml::BandasItens();
    for (size_t i = 0; i < tabela.size(); ++i) {
        const ui::ColumnSpec& t = tabela[i];
        const ui::GridColumn* c = colunas[qsizetype(i)];
        SCOPED_TRACE(t.field);
        // The band is compared by its title, looked up on each side by that side's own index; a
        // column without a band is expected to give an empty title.
        EXPECT_EQ(j.cxGrid1->bands().value(c->band()),
                  t.band >= 0 ? QString::fromUtf8(bandas[size_t(t.band)]) : QString());
        EXPECT_EQ(c->caption(), QString::fromUtf8(t.caption));
        EXPECT_EQ(c->fieldName(), QString::fromLatin1(t.field));
        EXPECT_GE(c->width(), t.width);
    }
}

} // namespace zelta::test
