// The earlier incoming note's totals: its value, the ICMS a transfer note
// credits, the sums it takes from its items, and a discount or expenses typed
// on the header spread over the items (shares, residue, unit costs), with
// the refusals, the clerk's No and a failure half way.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "server/RotinasStandIn.h"

namespace zelta::test {
namespace {

using core::Decimal;
using Detalhe = TF_Nota_Entrada_Detalhe;

Decimal D(const char* s) { return Decimal::parse(QLatin1String(s)); }

class TotaisNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("59_notas_entrada_antigas_categorias.sql"));
        antesDoDesconto();
    }
    // The three equal items before the discount was typed.
    void antesDoDesconto() {
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 3703.71 WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = 0, VALOR_TOTAL = 3703.71 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
    }
    // The items' discount shares in cents, in item order.
    QString partes(const char* coluna = "DESCONTO_NOTA") {
        return render(db.rows(QStringLiteral("SELECT TO_CHAR(NVL(%1, 0) * 100) FROM ZELTA_MAT.ITEM_ENTRADA "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = 305902 ORDER BY SEQUENCIAL_ITEM_ENTRADA")
                                  .arg(QLatin1String(coluna))));
    }
    // The clerk types a value into one of the header's amounts and leaves it.
    static void digita(Detalhe& d, ui::DBEdit* edit, const Decimal& valor) {
        db::Query& n = d.Cabecalho();
        if (n.state() == db::State::Browse) n.edit();
        if (edit == d.DBEdit7) d.DBEdit7Enter(edit);
        if (edit == d.DBEdit9) d.DBEdit9Enter(edit);
        n.fieldByName(edit->dataField()).setAsDecimal(valor);
        if (edit == d.DBEdit7) d.DBEdit7Exit(edit);
        if (edit == d.DBEdit8) d.DBEdit8Exit(edit);
        if (edit == d.DBEdit9) d.DBEdit9Exit(edit);
    }
};

// 100,00 over three items of 1.234,57: 33,33 each and the cent left over on
// the largest, only while the items add up to the note's products; an item
// with a discount of its own takes the note's discount off every share. The
// unit costs come out net of the discount.
TEST_F(TotaisNotaEntradaAntiga, TheNotesDiscountIsSpreadOverItsItems) {
    const struct {
        const char* caso;
        const char* ajuste;
        const char* partes;
    } casos[] = {
        {"thirds", "", "3334;3333;3333"},
        {"products differ from the items",
         "UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 3703.72 WHERE "
         "SEQUENCIAL_NOTA_ENTRADA = 305902",
         "3333;3333;3333"},
        {"an item's own discount",
         "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 5.55 WHERE "
         "SEQUENCIAL_ITEM_ENTRADA = 3059022",
         "0;0;0"},
    };
    for (const auto& c : casos) {
        antesDoDesconto();
        if (*c.ajuste) db.exec(QString::fromLatin1(c.ajuste));
        altera(305902, [&](Detalhe& d) {
            digita(d, d.DBEdit8, D("100"));
            EXPECT_EQ(partes(), QString::fromLatin1(c.partes)) << c.caso;
            EXPECT_EQ(d.old_descontos, D("100")) << c.caso;
            d.Cabecalho().cancel();
        });
        F_Nota_Entrada->free();
    }
    // Thirds once more: the first item's 1.234,57 less its 33,33, over its 7 units.
    antesDoDesconto();
    altera(305902, [&](Detalhe& d) {
        digita(d, d.DBEdit8, D("100"));
        EXPECT_EQ(d.Cabecalho().fieldByName("VALOR_TOTAL").asDecimal(), D("3603.71"));
        d.Cabecalho().cancel();
    });
    EXPECT_EQ(Decimal::fromVariant(
                  db.value(QStringLiteral(
                      "SELECT VALOR_UNITARIO FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 3059021")))
                  .rounded(6),
              D("171.605714"));
}

// Leaving the discount unchanged does nothing; expenses with neither products
// nor services are refused; No to the manual-taxation question puts the three
// amounts back exactly and leaves the items alone.
TEST_F(TotaisNotaEntradaAntiga, TheRefusalsAndTheClerksNoLeaveTheItemsAlone) {
    altera(305902, [&](Detalhe& d) {
        digita(d, d.DBEdit8, D("0"));
        EXPECT_EQ(partes(), QStringLiteral("0;0;0"));
        db::Query& n = d.Cabecalho();
        n.fieldByName("TOTAL_PRODUTOS").setAsDecimal(Decimal());
        d.new_total_produtos = Decimal();
        dialogs
            .expect(QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"))
            .type(ui::mtError);
        n.fieldByName("DESPESAS_ACESSORIAS").setAsDecimal(D("12.37"));
        EXPECT_THROW(d.DBEdit9Exit(d.DBEdit9), Abort);
        dialogs.verify();
        n.cancel();
    });
    F_Nota_Entrada->free();
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 3059023"));
    altera(305902, [&](Detalhe& d) {
        dialogs.expect(QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração as "
                                      "tributações serão reprocessadas e as alterações manuais serão perdidas, deseja "
                                      "continuar?"),
                       ui::mrNo);
        digita(d, d.DBEdit9, D("45.67"));
        dialogs.verify();
        db::Query& n = d.Cabecalho();
        EXPECT_EQ(n.fieldByName("DESPESAS_ACESSORIAS").asDecimal(), Decimal());
        EXPECT_EQ(n.fieldByName("DESCONTOS").asDecimal(), Decimal());
        EXPECT_EQ(n.fieldByName("TOTAL_PRODUTOS").asDecimal(), D("3703.71"));
        EXPECT_EQ(d.new_despesas_acessorias, Decimal());
        EXPECT_EQ(partes("DESPESAS_ACESSORIAS"), QStringLiteral("0;0;0"));
        n.cancel();
    });
}

// The server refuses the second item's financial distribution: no item keeps
// a new share, and the next exit tries again.
TEST_F(TotaisNotaEntradaAntiga, AFailureHalfWayWritesNothing) {
    db::oracompat::Routine r = server::procedimento(
        "ZELTA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC",
        {server::numero("P_ITEM"), server::numero("A"), server::numero("B"), server::numero("C"), server::numero("D")},
        [](db::oracompat::RoutineCall& call) {
            if (call.args.value(0).toInt() == 3059022)
                throw db::DatabaseError(QStringLiteral("ORA-20001: Distribuição financeira do item bloqueada"), 20001);
        });
    db.routines().add(r);
    altera(305902, [&](Detalhe& d) {
        db::Query& n = d.Cabecalho();
        n.edit();
        n.fieldByName("DESCONTOS").setAsDecimal(D("100"));
        EXPECT_THROW(d.DBEdit8Exit(d.DBEdit8), db::DatabaseError);
        EXPECT_EQ(partes(), QStringLiteral("0;0;0"));
        EXPECT_EQ(d.old_descontos, Decimal());
        n.cancel();
    });
}

// The note's value from its header, the sums it takes from its items, and the
// ICMS an ICMS-transfer note credits.
TEST_F(TotaisNotaEntradaAntiga, TheNotesValueAndWhatItTakesFromItsItems) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_ICMS_ST = SEQUENCIAL_ITEM_ENTRADA - 3059020 + 0.11, "
                       "VALOR_FRETE = 4.44, VALOR_IMPOSTO_IMPORTACAO = 0.07 WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
    for (const auto& [tipo, tributacao, creditado] :
         {std::tuple{1, 1, "150.50"}, std::tuple{1, 2, "99.99"}, std::tuple{2, 1, "10.01"}, std::tuple{1, 3, "0.27"}}) {
        static int id = 90000;
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO, ORIGEM) VALUES (%1, 305902, %2, "
                    "%3, %4, 'A')")
                    .arg(++id)
                    .arg(tipo)
                    .arg(tributacao)
                    .arg(QLatin1String(creditado)));
    }
    altera(305902, [&](Detalhe& d) {
        db::Query& n = d.Cabecalho();
        n.edit();
        for (const auto& [campo, valor] : {std::pair{"FRETE", "12.34"}, std::pair{"DESPESAS_ACESSORIAS", "5.55"},
                                           std::pair{"VALOR_IPI", "7.77"}, std::pair{"SUBSTITUICAO_ICMS", "8.88"},
                                           std::pair{"VALOR_SERVICO", "0.01"}, std::pair{"DESCONTOS", "100"}})
            n.fieldByName(campo).setAsDecimal(D(valor));
        d.Valor_Total();
        EXPECT_EQ(n.fieldByName("VALOR_TOTAL").asDecimal(), D("3638.26"));
        n.cancel();
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(305902), D("150.77"));
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(305901), Decimal());
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(0), Decimal());
        d.AtualizaValorNota();
    });
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT TO_CHAR(SUBSTITUICAO_ICMS * 100) || '|' || TO_CHAR(FRETE * 100) || '|' || "
                                 "TO_CHAR(VALOR_IMPOSTO_IMPORTACAO * 100) FROM ZELTA_MAT.NOTA_ENTRADA "
                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"))),
              QStringLiteral("633|1332|21"));
}

// The header's discount is typed only while no stored item carries one. With
// item discounts, a deleted item takes its own discount off the header's sum
// (12,00 less 5,17), and the edit stays closed.
TEST_F(TotaisNotaEntradaAntiga, TheHeadersDiscountFollowsTheItemsDiscounts) {
    for (const auto& [caso_, descontos, aberto_] : {std::tuple{"none", "NULL;0;NULL", true},
                                                  std::tuple{"one", "NULL;5;NULL", false}}) {
        // Plain copies: a lambda below reads them.
        const auto caso = caso_;
        const auto aberto = aberto_;
        const QStringList v = QString::fromLatin1(descontos).split(QLatin1Char(';'));
        for (int n = 0; n < 3; ++n)
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = %1 WHERE SEQUENCIAL_ITEM_ENTRADA = %2")
                        .arg(v.at(n))
                        .arg(3059021 + n));
        altera(305902, [&](Detalhe& d) {
            EXPECT_EQ(d.DBEdit8->isEnabled(), aberto) << caso;
            d.Cabecalho().cancel();
        });
        F_Nota_Entrada->free();
    }

    for (const auto& [item, desconto] : {std::pair{3059021, "5.17"}, std::pair{3059022, "4.46"}, std::pair{3059023, "2.37"}})
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = %1 WHERE SEQUENCIAL_ITEM_ENTRADA = %2")
                    .arg(QLatin1String(desconto))
                    .arg(item));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = 12.00 WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"));
    altera(305902, [&](Detalhe& d) {
        ASSERT_FALSE(d.DBEdit8->isEnabled());
        escolhe(d, d.TabSheetItens);
        ASSERT_EQ(d.Q_Item_Entrada.fieldByName("SEQUENCIAL_ITEM_ENTRADA").asInteger(), 3059021);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.b_exclui_item);
        dialogs.verify();
        EXPECT_EQ(d.Cabecalho().fieldByName("DESCONTOS").asDecimal(), D("6.83"));
        EXPECT_FALSE(d.DBEdit8->isEnabled());
        // The clerk leaves and keeps the new sum.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrYes);
        d.close();
        dialogs.verify();
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 3059021")).toInt(), 0);
    EXPECT_EQ(Decimal::fromVariant(valor(QStringLiteral("SELECT DESCONTOS FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 305902"))),
              D("6.83"));
}

// "Processar" replaces the generated tax rows and keeps the typed ones; a
// generation the server refuses leaves the rows as they were.
class ProcessarNotaEntradaAntiga : public TotaisNotaEntradaAntiga {
protected:
    void SetUp() override {
        TotaisNotaEntradaAntiga::SetUp();
        for (const auto& [id, origem, valor] : {std::tuple{91001, "A", "1.11"}, std::tuple{91002, "M", "2.22"}})
            db.exec(
                QStringLiteral(
                    "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                    "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
                    "CODIGO_NATUREZA_OPERACAO, IMPOSTO_CREDITADO, ORIGEM) VALUES (%1, 305902, 1, 1, 2101, %2, '%3')")
                    .arg(id)
                    .arg(QLatin1String(valor))
                    .arg(QLatin1String(origem)));
    }
    QString linhas() {
        return render(db.rows(QStringLiteral(
            "SELECT ORIGEM || ':' || CODIGO_TIPO_IMPOSTO || ':' || TO_CHAR(IMPOSTO_CREDITADO * 100) FROM "
            "ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 305902 "
            "ORDER BY ORIGEM, CODIGO_TIPO_IMPOSTO, SEQUENCIAL_TRIBUTACAO_ENTRADA")));
    }
};

TEST_F(ProcessarNotaEntradaAntiga, TheGeneratedRowsAreReplacedAndTheTypedOnesStay) {
    altera(305902, [&](Detalhe& d) { d.b_gera_tributacaoClick(nullptr); });
    // ICMS 3 × 148,15 and an IPI row of nothing, generated; the typed row stays.
    EXPECT_EQ(linhas(), QStringLiteral("A:1:44445;A:2:0;M:1:222"));
}

TEST_F(ProcessarNotaEntradaAntiga, ARefusedGenerationLeavesTheRowsAsTheyWere) {
    db.routines().add(server::procedimento("ZELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM",
                                           {server::numero("P_NOTA")}, [](db::oracompat::RoutineCall&) {
                                               throw db::DatabaseError(
                                                   QStringLiteral("ORA-20010: Item sem situação tributária"), 20010);
                                           }));
    altera(305902, [&](Detalhe& d) { EXPECT_THROW(d.b_gera_tributacaoClick(nullptr), db::DatabaseError); });
    EXPECT_EQ(linhas(), QStringLiteral("A:1:111;M:1:222"));
}

} // namespace
} // namespace zelta::test
