// Values, net cost and average unit cost of an incoming item, and the
// automatic entry-tax mode that decides whether rules fill its taxes.
#include "tests/incoming/NotaEntradaFixture.h"

#include "incoming/item/U_MsgRegraNaoLocalizada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_ImpostoAuto.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using item::LeCampo;

LeCampo linha(const QVariantMap& m) {
    return [m](const QString& c) { return m.value(c.toUpper()); };
}

core::Decimal D(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)); }
// A value as an exact decimal's text.
QString dec(double v) { return core::Decimal::fromDouble(v).toString(); }

TEST(ItemValores, Roundings) {
    const struct {
        const char* valor;
        int casas;
        const char *redondaValores, *redonda; // halves to even; halves away from zero
    } casos[] = {
        {"0.125", 2, "0.12", "0.13"},
        {"0.135", 2, "0.14", "0.14"},
        {"-0.125", 2, "-0.12", "-0.13"},
        {"2.675", 2, "2.68", "2.68"},
        {"-1.005", 2, "-1", "-1.01"},
        {"1.23456", 4, "1.2346", "1.2346"},
        {"1.2345", 3, "1.234", "1.235"},
        {"1.2355", 3, "1.236", "1.236"},
        {"7.5", 0, "8", "8"},
        {"6.5", 0, "6", "7"},
        {"1000000.005", 2, "1000000", "1000000.01"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(item::RedondaValores(D(c.valor), c.casas).toString(), QString::fromLatin1(c.redondaValores))
            << c.valor;
        EXPECT_EQ(item::Redonda(D(c.valor), c.casas).toString(), QString::fromLatin1(c.redonda)) << c.valor;
        if (c.casas == 2) {
            EXPECT_EQ(item::r2(D(c.valor)).toString(), QString::fromLatin1(c.redonda)) << c.valor;
        }
    }
}

TEST(ItemValores, UnitPriceFromTheGoodsValue) {
    struct Caso {
        const char* nome;
        QVariantMap item;
        QVariant esperado;   // Null: the unit price is left alone
    } casos[] = {
        {"10 % on 90.00 for 3",
         {{"VALOR_MERCADORIA", 90.0}, {"PERCENTUAL_DESCONTO_ITEM", 10.0}, {"QUANTIDADE_CONVERSAO", 3.0}},
         QStringLiteral("33.333333333333")},
        {"discount value added back",
         {{"VALOR_MERCADORIA", 90.0}, {"VALOR_DESCONTO_ITEM", 10.0}, {"QUANTIDADE_CONVERSAO", 4.0}},
         25.0},
        // 100,10 + 0,30 over 4: exactly 25,10, where binary sums gave 25,099999…
        {"cents added back exactly",
         {{"VALOR_MERCADORIA", 100.1}, {"VALOR_DESCONTO_ITEM", 0.3}, {"QUANTIDADE_CONVERSAO", 4.0}},
         QStringLiteral("25.1")},
        {"price already typed",
         {{"VALOR_MERCADORIA", 90.0}, {"VALOR_UNITARIO_ITEM", 1.0}, {"QUANTIDADE_CONVERSAO", 3.0}},
         {}},
        {"no goods value", {{"VALOR_MERCADORIA", 0.0}, {"QUANTIDADE_CONVERSAO", 3.0}}, {}},
        {"quantity 0", {{"VALOR_MERCADORIA", 90.0}, {"QUANTIDADE_CONVERSAO", 0.0}}, {}},
        {"100 % discount",
         {{"VALOR_MERCADORIA", 90.0}, {"PERCENTUAL_DESCONTO_ITEM", 100.0}, {"QUANTIDADE_CONVERSAO", 3.0}},
         {}},
    };
    for (const Caso& c : casos) {
        const auto r = item::ValorUnitarioItem(linha(c.item));
        ASSERT_EQ(!r, c.esperado.isNull()) << c.nome;
        if (r) {
            EXPECT_EQ(r->rounded(12).toString(), core::Decimal::fromVariant(c.esperado).rounded(12).toString())
                << c.nome;
        }
    }
}

TEST(ItemValores, GoodsValueAndTotal) {
    struct Caso {
        const char* nome;
        QVariantMap item;
        QVariant mercadoria;
        bool aviso;
    } casos[] = {
        {"percentage wins over value",
         {{"QUANTIDADE_CONVERSAO", 3.0},
          {"VALOR_UNITARIO_ITEM", 33.335},
          {"PERCENTUAL_DESCONTO_ITEM", 10.0},
          {"VALOR_DESCONTO_ITEM", 5.0}},
         QStringLiteral("90.009"),
         false},
        // 3 × 33,35 = 100,05 less 10 %: 90,045 exactly, so the goods value rounds to 90,05.
        {"a percentage leaves the exact half cent",
         {{"QUANTIDADE_CONVERSAO", 3.0}, {"VALOR_UNITARIO_ITEM", 33.35}, {"PERCENTUAL_DESCONTO_ITEM", 10.0}},
         QStringLiteral("90.045"),
         false},
        // 3545,5829 × 3646,6924 is 12.929.650,21499996: read to 15 digits it became ...,215 and rounded to ,22.
        {"a gross of millions rounds its exact product",
         {{"QUANTIDADE_CONVERSAO", QStringLiteral("3545.5829")}, {"VALOR_UNITARIO_ITEM", QStringLiteral("3646.6924")}},
         QStringLiteral("12929650.21"),
         false},
        // The discount equal to the gross is not above it.
        {"discount equal to a gross of 0,1 + 0,2",
         {{"QUANTIDADE_CONVERSAO", 3.0}, {"VALOR_UNITARIO_ITEM", 0.1}, {"VALOR_DESCONTO_ITEM", 0.3}},
         QStringLiteral("0"),
         false},
        {"value discount",
         {{"QUANTIDADE_CONVERSAO", 2.0}, {"VALOR_UNITARIO_ITEM", 10.0}, {"VALOR_DESCONTO_ITEM", 5.0}},
         15.0,
         false},
        {"discount above gross",
         {{"QUANTIDADE_CONVERSAO", 2.0}, {"VALOR_UNITARIO_ITEM", 10.0}, {"VALOR_DESCONTO_ITEM", 25.0}},
         20.0,
         true},
        {"gross 0 keeps the goods value", {{"QUANTIDADE_CONVERSAO", 0.0}, {"VALOR_UNITARIO_ITEM", 10.0}}, {}, false},
    };
    for (const Caso& c : casos) {
        const item::TValorMercadoria r = item::ValorTotalItem(linha(c.item));
        EXPECT_EQ(r.descontoAcimaDoBruto, c.aviso) << c.nome;
        ASSERT_EQ(!r.valorMercadoria, c.mercadoria.isNull()) << c.nome;
        if (r.valorMercadoria) {
            EXPECT_EQ(r.valorMercadoria->toString(), core::Decimal::fromVariant(c.mercadoria).toString()) << c.nome;
        }
    }
    EXPECT_EQ(
        item::ValorTotal(linha({{"VALOR_MERCADORIA", 100.0}, {"VALOR_IPI", 5.5}, {"VALOR_ICMS_ST", 2.25}})).toString(),
        QStringLiteral("107.75"));
    // 100,10 + 0,30 is 100,40, not 100,39999999999999.
    EXPECT_EQ(item::ValorTotal(linha({{"VALOR_MERCADORIA", 100.1}, {"VALOR_IPI", 0.3}})).toString(),
              QStringLiteral("100.4"));
}

// One item of 100.00 in a note of 200.00 with 20.00 of discounts and 10.00 of
// expenses: shares of 10.00 and 5.00; its own freight 3.00; stock quantity 4.
QVariantMap base() {
    return {{"VALOR_MERCADORIA", 100.0}, {"VALOR_IPI", 10.0}, {"IPI", 10.0}, {"ICMS", 18.0}, {"REDUCAO_ICMS", 0.0},
            {"VALOR_PIS_NFE", 1.65}, {"VALOR_COFINS_NFE", 7.6}, {"VALOR_FRETE", 3.0}, {"QUANTIDADE_UND", 4.0},
            {"TOTAL_PRODUTOS_NOTA", 200.0}, {"DESCONTOS_NOTA", 20.0}, {"DESPESAS_ACESSORIAS_NOTA", 10.0}};
}

TEST(ItemValores, NetCostOfTheItemInItsNote) {
    struct Caso {
        const char* nome;
        QVariantMap muda;
        double custo;
    } casos[] = {
        // 100 + 10 − 10 + 5 + 3
        {"no credits", {}, 108.0},
        // ICMS on (100 − 10) × 18 % = 16.20; IPI 10 % of 100 = 10; PIS 1.65; COFINS 7.60
        {"every credit", {{"CREDITA_ICMS", 1}, {"CREDITA_IPI", 1}, {"CREDITA_PIS", 1}, {"CREDITA_COFINS", 1}}, 108.0 - 16.2 - 10 - 1.65 - 7.6},
        // reduced base 0: the rate is credited on the unreduced 90.00
        {"100 % reduction", {{"CREDITA_ICMS", 1}, {"REDUCAO_ICMS", 100.0}}, 108.0 - 16.2},
        {"50 % reduction", {{"CREDITA_ICMS", 1}, {"REDUCAO_ICMS", 50.0}}, 108.0 - 8.1},
        {"ST entering the cost", {{"CREDITA_ICMS_ST", 1}, {"VALOR_ICMS_ST", 4.0}, {"VALOR_ICMS_ST_RETIDO", 9.0}}, 112.0},
        {"retained ST without own ST", {{"CREDITA_ICMS_ST", 1}, {"VALOR_ICMS_ST_RETIDO", 9.0}}, 117.0},
        {"retained ST with the box off", {{"VALOR_ICMS_ST_RETIDO", 9.0}}, 108.0},
        {"rate difference always enters", {{"VALOR_DIFERENCIAL_ALIQUOTA", 2.5}, {"CREDITA_DIFERENCIAL_ALIQUOTA", 0}}, 110.5},
        {"note without products total", {{"TOTAL_PRODUTOS_NOTA", 0.0}}, 113.0},
    };
    for (const Caso& c : casos) {
        QVariantMap m = base();
        for (auto it = c.muda.begin(); it != c.muda.end(); ++it) m.insert(it.key(), it.value());
        core::Decimal quantidade = -1;
        EXPECT_EQ(item::CustoLiquidoItemNota(linha(m), quantidade).toString(), dec(c.custo)) << c.nome;
        EXPECT_EQ(quantidade, core::Decimal(4)) << c.nome;
    }
}

// Notes of supplier 11101 in company 10: 501 (number 900), its complement
// 502 (number 901 complementing 900), and a note of another supplier naming
// 900 too, which is not part of the chain.
class CadeiaComplemento : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, DEVOLUCAO) VALUES (91, 'Compra', 0)",
                 "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, CODIGO_FORNECEDOR, "
                 "SEQUENCIAL_CATEGORIA_ENTRADA, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS, FRETE) "
                 "VALUES (501, 10, 900, '1', 11101, 91, 200, 0, 0, 0)",
                 "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, CODIGO_FORNECEDOR, "
                 "SEQUENCIAL_CATEGORIA_ENTRADA, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS, FRETE, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) "
                 "VALUES (502, 10, 901, '1', 11101, 91, 30, 0, 0, 0, 900, '1')",
                 "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, CODIGO_FORNECEDOR, "
                 "SEQUENCIAL_CATEGORIA_ENTRADA, TOTAL_PRODUTOS, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) "
                 "VALUES (503, 10, 77, '1', 99999, 91, 1000, 900, '1')",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
                 "QUANTIDADE_UND) VALUES (5011, 501, 7001, 200, 10)",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
                 "QUANTIDADE_UND) VALUES (5021, 502, 7001, 30, 0)",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
                 "QUANTIDADE_UND) VALUES (5031, 503, 7001, 1000, 1)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The form's row for the stored item of `nota`, as the item form holds it.
    QVariantMap itemDe(int nota) { return cadeia.item(nota, 7001); }
    double custo(int nota, QVariantMap atual) {
        return item::CustoMedioUnitario(cadeia, nota, 7001, linha(atual)).toDouble();
    }
    item::TCadeiaComplemento cadeia;
};

TEST_F(CadeiaComplemento, ComplementAndComplementedNoteShareTheFirstNotesQuantity) {
    // (200 + 30) / 10 from either end of the chain.
    EXPECT_DOUBLE_EQ(custo(501, itemDe(501)), 23.0);
    EXPECT_DOUBLE_EQ(custo(502, itemDe(502)), 23.0);
    // The form's unsaved values count for the current note, not the stored ones.
    QVariantMap editado = itemDe(502);
    editado.insert(QStringLiteral("VALOR_MERCADORIA"), 50.0);
    editado.insert(QStringLiteral("TOTAL_PRODUTOS_NOTA"), 50.0);
    EXPECT_DOUBLE_EQ(custo(502, editado), 25.0);
}

TEST_F(CadeiaComplemento, AChainNoteWithoutTheMaterialAddsNothingAndQuantity0CountsAs1) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 7002 WHERE SEQUENCIAL_ITEM_ENTRADA = 5011"));
    // Only the complement has the material, with stock quantity 0: divisor 1.
    EXPECT_DOUBLE_EQ(custo(502, itemDe(502)), 30.0);
    // A note outside any chain divides by its own quantity.
    QVariantMap solto{{"VALOR_MERCADORIA", 60.0}, {"TOTAL_PRODUTOS_NOTA", 60.0}, {"QUANTIDADE_UND", 4.0}};
    EXPECT_DOUBLE_EQ(custo(9999, solto), 15.0);
}

TEST_F(CadeiaComplemento, TwoNotesNamingEachOtherEndTheWalk) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 901, SERIE_COMPLEMENTO = '1' "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 501"));
    // Each note counted once: the walk ends on meeting a note already seen.
    // The chain then starts at the other note, whose quantity divides.
    EXPECT_DOUBLE_EQ(custo(501, itemDe(501)), 23.0);    // (200 + 30) / 10
    EXPECT_DOUBLE_EQ(custo(502, itemDe(502)), 230.0);   // (30 + 200) / 1 (quantity 0)
}

TEST_F(CadeiaComplemento, AutomaticModeByCategoryAndEntryDay) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, DEVOLUCAO) "
                           "VALUES (92, 'Devolução de venda', 1)"));
    const QDateTime inicio(QDate(2026, 3, 10), QTime(15, 30));
    struct Caso {
        const char* nome;
        QVariant inicioRegras;
        int categoria;
        QDateTime entrada;
        bool esperado;
    } casos[] = {
        {"start day, earlier hour", inicio, 91, QDateTime(QDate(2026, 3, 10), QTime(8, 0)), true},
        {"day before, late hour", inicio, 91, QDateTime(QDate(2026, 3, 9), QTime(23, 59)), false},
        {"later day", inicio, 91, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), true},
        {"return category", inicio, 92, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), false},
        {"category without a row", inicio, 12345, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), true},
        {"rules switched off", QVariant(), 91, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), false},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = :INICIO"),
                params({{"INICIO", c.inicioRegras}}));
        EXPECT_EQ(item::VerificaImpostoEntradaAutomatico(c.categoria, c.entrada), c.esperado) << c.nome;
    }
}

TEST_F(CadeiaComplemento, ClearingTheTaxFieldsKeepsTheCreditFlags) {
    db::Query q(QStringLiteral("Data_Base"));
    q.setCachedUpdates(true);
    q.open(QStringLiteral("SELECT 5102 CODIGO_NATUREZA_OPERACAO, '000' CODIGO_SITUACAO_TRIBUTARIA, 18 ICMS, '50' SITUACAO_TRIBUTARIA_PIS, "
                          "'Compra' DESCRICAO_NATUREZA_OPERACAO, 1 CREDITA_ICMS, 1 CREDITA_IPI FROM DUAL"));
    q.edit();
    item::LimpaCamposTributacao(q);
    for (const char* c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS", "SITUACAO_TRIBUTARIA_PIS",
                          "DESCRICAO_NATUREZA_OPERACAO"})
        EXPECT_TRUE(q.fieldByName(c).isNull()) << c;
    EXPECT_EQ(q.fieldByName("CREDITA_ICMS").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("CREDITA_IPI").asInteger(), 1);
}

TEST_F(CadeiaComplemento, MissingRuleDialogShowsOnlyTheMissingGroups) {
    db::Query itemQ(QStringLiteral("Data_Base")), notaQ(QStringLiteral("Data_Base"));
    itemQ.open(QStringLiteral("SELECT 7001 CODIGO_MATERIAL, 'Sal grosso' NOME_MATERIAL, '25010020' CODIGO_NCM FROM DUAL"));
    notaQ.open(QStringLiteral("SELECT 91 SEQUENCIAL_CATEGORIA_ENTRADA, 'Compra' NOME_CATEGORIA, "
                              "TO_DATE('10/03/2026', 'DD/MM/YYYY') DATA_ENTRADA, 'SP' UF_CLIENTE_FORNECEDOR, 'MS' UF_EMPRESA, "
                              "3 NATUREZA_ESTABELECIMENTO, 2 ENQUADRAMENTO, 11101 CODIGO_FORNECEDOR, "
                              "'Salinas do Norte Ltda' RAZAO_SOCIAL_FORNECEDOR FROM DUAL"));
    TF_MsgRegraNaoLocalizada janela(&itemQ, &notaQ);
    struct Caso {
        bool icms, ipi, pis;
    } casos[] = {{false, true, false}, {true, true, true}};
    for (const Caso& c : casos) {
        runner.expect(QStringLiteral("MsgRegraNaoLocalizada"), [&](QDialog&) {
            EXPECT_EQ(janela.windowTitle(), QStringLiteral("ATENÇÃO"));
            EXPECT_EQ(janela.gbICMS->isVisible(), c.icms);
            EXPECT_EQ(janela.gbIPI->isVisible(), c.ipi);
            EXPECT_EQ(janela.gbPISCOFINS->isVisible(), c.pis);
            EXPECT_EQ(janela.edtProduto->text(), QStringLiteral("7001"));
            EXPECT_EQ(janela.edtDataEntrada->text(), QStringLiteral("10/03/2026"));
            EXPECT_EQ(janela.edtNcmIPI->text(), QStringLiteral("25010020"));
            EXPECT_EQ(janela.edtFornecedorIPI->text(), QStringLiteral("11101"));
            EXPECT_EQ(janela.DBEdit6->text(), QStringLiteral("Operador Logístico"));
            EXPECT_EQ(janela.DBEdit7->text(), QStringLiteral("Simples Nacional"));
            EXPECT_EQ(janela.DBEdit15->text(), QStringLiteral("Simples Nacional"));
            EXPECT_EQ(janela.minimumHeight(), janela.maximumHeight());   // no resizing
            if (c.icms) {
                const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
                QDir().mkpath(pasta);
                EXPECT_TRUE(janela.grab().save(pasta + QStringLiteral("/TF_MsgRegraNaoLocalizada.png")));
            }
            janela.cxButton1->click();
        });
        janela.ChamaTela(c.icms, c.ipi, c.pis);
        runner.verify();
    }
    const std::pair<int, const char*> naturezas[] = {{1, "Distribuidor"}, {2, "Fabricante"}, {4, "Importador"}, {9, ""}};
    for (const auto& [n, t] : naturezas)
        EXPECT_EQ(TF_MsgRegraNaoLocalizada::TextoNatureza(n), QString::fromUtf8(t));
    EXPECT_EQ(TF_MsgRegraNaoLocalizada::TextoEnquadramento(1), QStringLiteral("Consumidor"));
    EXPECT_EQ(TF_MsgRegraNaoLocalizada::TextoEnquadramento(QVariant()), QString());
}

} // namespace
} // namespace zelta::test
