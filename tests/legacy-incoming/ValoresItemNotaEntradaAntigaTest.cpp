// The earlier item form's values: the cost of one row of a note, its
// truncated share of the note, and the average unit cost over a complement
// chain, with values that are not round.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"

#include "frame/U_ZELTA.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/ui/ControlEvents.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

using core::Decimal;
using Item = TF_Nota_Entrada_Detalhe_Item;

Decimal d(const char* texto) { return Decimal::parse(QString::fromLatin1(texto)); }

item::LeCampo le(const QVariantMap& m) {
    return [m](const QString& c) { return m.value(c); };
}

TEST(ValoresItemNotaEntradaAntiga, TwoDecimalsAreCutAndAValueJustUnderACentStaysOnIt) {
    for (const auto& [valor, esperado] :
         {std::pair{"0.29", "0.29"}, std::pair{"12.3456", "12.34"}, std::pair{"0.289999", "0.29"},
          std::pair{"0.2899", "0.28"}, std::pair{"-1.239", "-1.23"}, std::pair{"7", "7"}})
        EXPECT_EQ(Item::TruncaDuasCasas(d(valor)), d(esperado)) << valor;
}

// The cost of a row: goods before the item discount, IPI, the note's shares by
// the truncated percentage, freight, credited taxes out, ICMS ST in.
TEST(ValoresItemNotaEntradaAntiga, CostOfARow) {
    const QVariantMap base{{QStringLiteral("QUANTIDADE_UND"), 40},
                           {QStringLiteral("VALOR_MERCADORIA"), 1000.00},
                           {QStringLiteral("TOTAL_PRODUTOS_NOTA"), 4000.00},
                           {QStringLiteral("DESCONTOS_NOTA"), 123.45},
                           {QStringLiteral("DESPESAS_ACESSORIAS_NOTA"), 80.10},
                           {QStringLiteral("VALOR_FRETE"), 12.345},
                           {QStringLiteral("VALOR_IPI"), 50.00},
                           {QStringLiteral("IPI"), 5},
                           {QStringLiteral("CREDITA_IPI"), 1},
                           {QStringLiteral("ICMS"), 12},
                           {QStringLiteral("CREDITA_ICMS"), 1}};
    const struct {
        const char* caso;
        QVariantMap muda;
        const char* custo;
    } casos[] = {
        // 25 % of the note: discount 30.86, expenses 20.03 (half away), freight 12.35, ICMS on 969.14 = 116.30.
        {"shares and credits", {}, "885.22"},
        // 0.29 % of the note stays 0.29 %: a discount of 1000.00 gives 2.90.
        {"a truncated share of 0.29",
         {{QStringLiteral("VALOR_MERCADORIA"), 29},
          {QStringLiteral("TOTAL_PRODUTOS_NOTA"), 10000},
          {QStringLiteral("DESCONTOS_NOTA"), 1000},
          {QStringLiteral("DESPESAS_ACESSORIAS_NOTA"), 0},
          {QStringLiteral("VALOR_FRETE"), 0},
          {QStringLiteral("VALOR_IPI"), 0},
          {QStringLiteral("CREDITA_IPI"), 0},
          {QStringLiteral("CREDITA_ICMS"), 0}},
         "26.10"},
        // A full base reduction leaves no base: the credit is taken on the whole goods.
        {"reduction 100",
         {{QStringLiteral("VALOR_MERCADORIA"), 500},
          {QStringLiteral("TOTAL_PRODUTOS_NOTA"), 500},
          {QStringLiteral("DESCONTOS_NOTA"), 0},
          {QStringLiteral("DESPESAS_ACESSORIAS_NOTA"), 0},
          {QStringLiteral("VALOR_FRETE"), 0},
          {QStringLiteral("VALOR_IPI"), 0},
          {QStringLiteral("CREDITA_IPI"), 0},
          {QStringLiteral("REDUCAO_ICMS"), 100},
          {QStringLiteral("ICMS"), 7}},
         "465.00"},
        // The item discount is added back to the goods and not taken again.
        {"goods before the item discount",
         {{QStringLiteral("VALOR_MERCADORIA"), 90},
          {QStringLiteral("VALOR_DESCONTO_ITEM"), 10},
          {QStringLiteral("TOTAL_PRODUTOS_NOTA"), 100},
          {QStringLiteral("DESCONTOS_NOTA"), 5},
          {QStringLiteral("DESPESAS_ACESSORIAS_NOTA"), 0},
          {QStringLiteral("VALOR_FRETE"), 0},
          {QStringLiteral("VALOR_IPI"), 0},
          {QStringLiteral("CREDITA_IPI"), 0},
          {QStringLiteral("CREDITA_ICMS"), 0}},
         "95.00"},
    };
    for (const auto& c : casos) {
        QVariantMap linha = base;
        for (auto it = c.muda.begin(); it != c.muda.end(); ++it) linha.insert(it.key(), it.value());
        Decimal quantidade;
        EXPECT_EQ(Item::CustoItemNota(le(linha), quantidade), d(c.custo)) << c.caso;
        EXPECT_EQ(quantidade, Decimal(40)) << c.caso;
    }
    // ICMS ST enters the cost when credited; the retained ST only without a new one.
    QVariantMap st{{QStringLiteral("VALOR_MERCADORIA"), 200},
                   {QStringLiteral("CREDITA_ICMS_ST"), 1},
                   {QStringLiteral("VALOR_ICMS_ST_RETIDO"), 7.77}};
    Decimal q;
    EXPECT_EQ(Item::CustoItemNota(le(st), q), d("207.77"));
    st.insert(QStringLiteral("VALOR_ICMS_ST"), 15.55);
    EXPECT_EQ(Item::CustoItemNota(le(st), q), d("215.55"));
    st.insert(QStringLiteral("CREDITA_ICMS_ST"), 0);
    EXPECT_EQ(Item::CustoItemNota(le(st), q), d("200"));
}

// The goods value of 2 at 10.005 less 25 %: the gross to the cent, the discount exact.
TEST(ValoresItemNotaEntradaAntiga, GoodsValueKeepsTheExactDiscount) {
    const item::TValorMercadoria v = item::ValorTotalItem(le({{QStringLiteral("QUANTIDADE_CONVERSAO"), 2},
                                                              {QStringLiteral("VALOR_UNITARIO_ITEM"), 10.005},
                                                              {QStringLiteral("PERCENTUAL_DESCONTO_ITEM"), 25}}));
    ASSERT_TRUE(v.valorMercadoria.has_value());
    EXPECT_EQ(*v.valorMercadoria, d("15.0075"));
}

class CadeiaNotaEntradaAntiga : public NotaEntradaAntigaTest {};

// A note and its complement: the material's costs of both over the first
// note's stock quantity (0 counts as 1); notes naming each other end the walk.
TEST_F(CadeiaNotaEntradaAntiga, AverageCostOverTheChain) {
    const struct {
        int seq, numero;
        const char* complemento;
        const char* mercadoria;
        int quantidade;
    } notas[] = {{590101, 8001, "NULL", "1234.57", 0}, {590102, 8002, "8001", "98.76", 5}};
    for (const auto& n : notas) {
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                    "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE, ORIGEM, SITUACAO, CODIGO_INDICE, "
                    "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, TOTAL_PRODUTOS) VALUES (%1, 11, 11101, 1101, %2, '1', 'NFe', "
                    "'M', 'A', 1, %3, '1', %4)")
                    .arg(n.seq)
                    .arg(n.numero)
                    .arg(QLatin1String(n.complemento), QLatin1String(n.mercadoria)));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, QUANTIDADE_UND, VALOR_TOTAL) "
                               "VALUES (%1, %1, 11001, 1101, %2, %3, %2)")
                    .arg(n.seq)
                    .arg(QLatin1String(n.mercadoria))
                    .arg(n.quantidade));
    }
    const item::TCadeiaComplemento cadeia(DataBaseName());
    // The complement being edited: its row as the form holds it.
    const QVariantMap atual{{QStringLiteral("VALOR_MERCADORIA"), 98.76},
                            {QStringLiteral("QUANTIDADE_UND"), 5},
                            {QStringLiteral("TOTAL_PRODUTOS_NOTA"), 98.76}};
    const auto custo = [&] { return item::CustoMedioUnitario(cadeia, 590102, 11001, le(atual), &Item::CustoItemNota); };
    // 1234.57 + 98.76 over the first note's quantity 0, taken as 1.
    EXPECT_EQ(custo(), d("1333.33"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 590101"));
    EXPECT_EQ(custo(), d("1333.33").divided(3));
    // The first note also names the second as its origin: the walk ends,
    // each note counted once, the chain now starting at the edited note.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 8002 WHERE SEQUENCIAL_NOTA_ENTRADA = 590101"));
    EXPECT_EQ(custo(), d("1333.33").divided(5));
}

// Which taxes a value exit has recalculated: the price, discount and goods
// exits (set A) refresh every base that the value changes and every tax whose
// value was not typed; the IPI exit (set B) only ICMS and IPI.
TEST(ValoresItemNotaEntradaAntiga, TheTaxesAValueExitRecalculates) {
    using A = Item::TAtualizacao;
    Item::TLiberados nenhum, icmsEPis;
    icmsEPis.icms = true;
    icmsEPis.pis = true;
    const struct {
        const char* caso;
        A obtido, esperado;
    } casos[] = {
        {"A, changed, nothing typed", Item::AtualizacaoConjuntoA(true, nenhum),
         A{true, true, true, true, true, true, true, true, true}},
        {"A, unchanged, nothing typed", Item::AtualizacaoConjuntoA(false, nenhum),
         A{true, true, false, true, false, false, true, true, true}},
        {"A, unchanged, ICMS and PIS typed", Item::AtualizacaoConjuntoA(false, icmsEPis),
         A{true, false, false, true, false, false, false, true, true}},
        {"B, changed, nothing typed", Item::AtualizacaoConjuntoB(true, nenhum),
         A{true, true, true, true, false, false, false, false, false}},
        {"B, unchanged, ICMS typed", Item::AtualizacaoConjuntoB(false, icmsEPis),
         A{true, false, false, true, false, false, false, false, false}},
    };
    for (const auto& c : casos) EXPECT_TRUE(c.obtido == c.esperado) << c.caso;
}

class SaidasValoresNotaEntradaAntiga : public NotaEntradaAntigaTest {};

// Leaving the unit price recomputes goods value and total; leaving a changed
// discount value also moves the invoice's discount to the items.
TEST_F(SaidasValoresNotaEntradaAntiga, LeavingAValueEditRecomputesWhatFollowsFromIt) {
    altera(300001, [&](TF_Nota_Entrada_Detalhe& det) {
        runner.expectForm<Item>([&](Item& item) {
            db::Query& i = det.Q_Item_Entrada;
            ASSERT_EQ(i.state(), db::State::Edit);
            ui::ControlEvents::of(item.DBEdit3)->onEnter();
            i.fieldByName("VALOR_UNITARIO_ITEM").setAsDecimal(d("25.37"));
            item.DBEdit3Exit(nullptr);
            EXPECT_EQ(i.fieldByName("VALOR_MERCADORIA").asDecimal(), d("5200.85")); // 205 x 25.37
            EXPECT_EQ(i.fieldByName("VALOR_TOTAL").asDecimal(), d("5200.85"));
            ui::ControlEvents::of(item.DBEdit17)->onEnter();
            i.fieldByName("VALOR_DESCONTO_ITEM").setAsDecimal(d("12.34"));
            item.DBEdit17Exit(nullptr);
            EXPECT_EQ(i.fieldByName("VALOR_MERCADORIA").asDecimal(), d("5188.51"));
            EXPECT_EQ(det.Cabecalho().fieldByName("DESCONTOS").asDecimal(), d("12.34"));
            i.cancel();
            if (det.Cabecalho().state() != db::State::Browse) det.Cabecalho().cancel();
            item.Cancela();
            item.close();
        });
        det.DBGrid3->clearSelection();
        ui::performClick(det.b_modifica_item);
        if (det.Cabecalho().state() != db::State::Browse) det.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
