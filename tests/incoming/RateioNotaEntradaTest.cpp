// The header's discount and accessory expenses of an incoming note spread over
// its items (shares, ICMS, rounding residue, cost objects, unit values), the
// note's weights, the freight note's date question and the taxation grids'
// buttons.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "platform/core/Exception.h"
#include "server/RotinasStandIn.h"

namespace zelta::core {
// Exact values read in the failure messages.
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString().toStdString(); }
} // namespace zelta::core

namespace zelta::test {
namespace {

using core::Decimal;

// Parses the text into an exact decimal, so expected cents are not blurred by binary fractions as
// a double literal would be.
Decimal D(const char* s) { return Decimal::parse(QLatin1String(s)); }

// Most tests work on note 110002: change a header amount as the clerk would, let the exit handler
// spread it, then read the items back from the database. The note's two items from the demo rows
// are 1100021 (bags) and 1100022 (boxes); tresItens adds a third.
class RateioNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        // As the item window writes them: the goods value and the quantity in units.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = VALOR_TOTAL, QUANTIDADE_UND = QUANTIDADE, "
            "TRIBUTACAO_ALTERADA_MANUAL = 0"));
        // Inserted just when the code is missing, so the set-up works whether or not the demo rows
        // already bring it.
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO) SELECT '000', 'Tributada integralmente', 1 FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '000')"));
    }
    // Reads one column of an item from the database, not from the window. NVL turns an empty
    // column into zero, so a check against "0" does not tell the two apart.
    Decimal item(int id, const char* coluna) {
        return Decimal::fromVariant(
            db.value(QStringLiteral("SELECT NVL(%1, 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %2")
                         .arg(QLatin1String(coluna))
                         .arg(id)));
    }
    // Note 110002 with three items of 30,10, 40,20 and 29,70 (100,00).
    void tresItens() {
        // The item 1100023 is inserted each time, so a test that calls this twice must delete it
        // in between. The item 1100022 also gets warehouse 1105, which the cost object rows of the
        // residue test use to find it.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 30.10, VALOR_MERCADORIA = 30.10 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100021"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 40.20, VALOR_MERCADORIA = 40.20, "
                           "CODIGO_ALMOXARIFADO = 1105 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL, VALOR_MERCADORIA, TRIBUTACAO_ALTERADA_MANUAL) "
            "VALUES (1100023, 110002, 11001, 1, 1, 29.70, 29.70, 29.70, 0)"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 100, VALOR_TOTAL = 100 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    }
    // The clerk types a value into one of the header's amounts and leaves it.
    static void digita(TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n, ui::DBEdit* edit, const Decimal& valor) {
        // Repeats by hand what leaving a field does: edit state, enter handler for the two amounts
        // where one is called, value, exit handler. The order matters, since the exit handler
        // works on the value already in the field. The value goes in as a decimal, without being
        // formatted and parsed as text.
        if (n.state() != db::State::Edit) n.edit();
        if (edit == d.DBEdit7) d.DBEdit7Enter(edit);
        if (edit == d.DBEdit9) d.DBEdit9Enter(edit);
        n.fieldByName(edit->dataField()).setAsDecimal(valor);
        if (edit == d.DBEdit7) d.DBEdit7Exit(edit);
        if (edit == d.DBEdit8) d.DBEdit8Exit(edit);
        if (edit == d.DBEdit9) d.DBEdit9Exit(edit);
    }
};

TEST_F(RateioNotaEntrada, Spread_SharesByGoodsValueIcmsRecomputedAndUnitValuesNetOfTheDiscount) {
    // Bags 8400 and boxes 4440 (12840), ICMS 12 % on both, taxes released by hand before.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET ICMS = 12, CODIGO_SITUACAO_TRIBUTARIA = '000', "
        "LIBERADO_VALOR_ICMS_NFE = 1, LIBERADO_VALOR_PIS_NFE = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // Each call runs a spread of its own, so the discount is already on the items when the
        // expenses are spread. The final values must reflect both.
        digita(d, n, d.DBEdit8, D("100"));
        digita(d, n, d.DBEdit9, D("33.33"));
        // After a successful spread the old values equal the amounts just spread; they are the
        // reference by which a later exit knows whether there is anything to do.
        EXPECT_EQ(d.old_descontos, D("100"));
        EXPECT_EQ(d.old_despesas_acessorias, D("33.33"));
        EXPECT_GT(
            db.value(QStringLiteral(
                         "SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002 "
                         "AND NVL(ORIGEM, 'A') = 'A'"))
                .toInt(),
            0)
            << "the taxation rows are generated again";
    });
    // The second item is traced the same way: 4440 / 12840 of 100 is 34,58 and of 33,33 is 11,53;
    // 4440 + 11,53 - 34,58 gives the base 4416,95, and 12 % of it 530,03. The unit value takes off
    // the discount but does not include the expenses. Both release flags started at 1 and must be
    // back at 0.
    const struct {
        int item;
        const char* coluna;
        const char* valor;
    } esperado[] = {
        // 8400/12840 of 100 and of 33,33.
        {1100021, "DESCONTO_NOTA", "65.42"},
        {1100022, "DESCONTO_NOTA", "34.58"},
        {1100021, "DESPESAS_ACESSORIAS", "21.80"},
        {1100021, "ACRESCIMO_NOTA", "21.80"},
        {1100022, "DESPESAS_ACESSORIAS", "11.53"},
        // 8400 + 21,80 - 65,42 and its 12 %.
        {1100021, "BASE_CALCULO_ICMS", "8356.38"},
        {1100021, "VALOR_ICMS_NFE", "1002.77"},
        {1100022, "BASE_CALCULO_ICMS", "4416.95"},
        {1100022, "VALOR_ICMS_NFE", "530.03"},
        {1100021, "LIBERADO_VALOR_ICMS_NFE", "0"},
        {1100022, "LIBERADO_VALOR_PIS_NFE", "0"},
        // (8400 - 65,42) / 20000 bags.
        {1100021, "VALOR_UNITARIO", "0.416729"},
    };
    for (const auto& e : esperado) EXPECT_EQ(item(e.item, e.coluna), D(e.valor)) << e.item << " " << e.coluna;
}

TEST_F(RateioNotaEntrada, Residue_GoesToTheLargestItemOnlyWhenTheItemsAddUpToTheNote) {
    // Shares are taken over the products total of the note, not over the sum of the items. With
    // 100,50 they are 10,01 x 30,10 / 100,50 = 3,00, then 4,00 and 2,96: 9,96 in all. The 0,05
    // left over stays unassigned.
    const struct {
        const char* caso;
        const char* totalNota;
        const char* descontos[3]; // items 1100021, 1100022, 1100023
    } casos[] = {
        // 3,01 + 4,02 + 2,97 leave a cent, taken by the 40,20 item.
        {"items add up", "100.00", {"3.01", "4.03", "2.97"}},
        // The note says 100,50: the difference is not rounding, nobody takes it.
        {"items do not add up", "100.50", {"3.00", "4.00", "2.96"}},
    };
    for (const auto& c : casos) {
        // The items are set up again in each round, and the discounts of items and header go back
        // to zero, so that the second case does not start from shares of the first.
        tresItens();
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = %1, DESCONTOS = 0 WHERE "
                               "SEQUENCIAL_NOTA_ENTRADA = 110002")
                    .arg(QLatin1String(c.totalNota)));
        // The same 10,01 is typed in both cases; just the products total stored before the window
        // opens is different.
        altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) { digita(d, n, d.DBEdit8, D("10.01")); });
        const int itens[] = {1100021, 1100022, 1100023};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(item(itens[i], "DESCONTO_NOTA"), D(c.descontos[i])) << c.caso << " " << itens[i];
        // Removed so that tresItens can insert the item with the same key in the next round.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100023"));
    }
}

TEST_F(RateioNotaEntrada, Residue_TheCorrectedItemsLargestCostObjectAbsorbsItsChange) {
    tresItens();
    // Two cost objects of 20,10 make up the 40,20 of item 1100022. They are tied to it by material
    // and warehouse, and the row's number serves as the cost object's code as well.
    for (const auto& [id, valor] : {std::pair{5001, "20.10"}, std::pair{5002, "20.10"}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (%1, 110002, "
                               "11003, 1105, %1, %2)")
                    .arg(id)
                    .arg(QLatin1String(valor)));
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) { digita(d, n, d.DBEdit8, D("10.01")); });
    const auto custo = [&](int id) {
        return Decimal::fromVariant(db.value(
            QStringLiteral(
                "SELECT VALOR FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = %1")
                .arg(id)));
    };
    // The share 4,02 came off both rows (2,01 each); the residue's cent off the largest row.
    EXPECT_EQ(custo(5001), D("18.09"));
    // Both rows stand at 18,09 once the share is off, so the cent falls on one of two equals; the
    // expected one is 5002.
    EXPECT_EQ(custo(5002), D("18.08"));
    // The rule behind the numbers: the cost objects must add up to the item's value less its
    // discount, here 36,17 = 40,20 - 4,03.
    EXPECT_EQ(custo(5001) + custo(5002), D("40.20") - item(1100022, "DESCONTO_NOTA"));
}

TEST_F(RateioNotaEntrada, Refusals_NothingToSpreadExpensesWithoutProductsAndManualTaxesKept) {
    // The 5 on one item is a marker: the sum of the discounts stays at 5 as long as no spread has
    // touched the items, and it is compared after each refusal.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 1, DESCONTO_NOTA = 5 "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"));
    const QString descontos = QStringLiteral(
        "SELECT SUM(NVL(DESCONTO_NOTA, 0)) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002");
    // Only the products value changes on a note without discount and expenses: nothing to spread, nothing asked.
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // The item with manual taxes is present here too, yet no question may appear: the question
        // belongs to a spread, and without discount and expenses none takes place.
        digita(d, n, d.DBEdit7, D("12840.37"));
        EXPECT_TRUE(dialogs.shownTexts().isEmpty());
        EXPECT_EQ(Decimal::fromVariant(db.value(descontos)), Decimal(5));
    });
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // Taxes typed by hand: the clerk keeps them, and the header goes back.
        dialogs
            .expect(
                QStringLiteral(
                    "Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações serão "
                    "reprocessadas e as alterações manuais serão perdidas, deseja continuar?"),
                ui::mrNo)
            .type(ui::mtWarning);
        // The answer "no" has to undo the header as well as skip the items: the discount returns
        // to 0, the total to 12840,00, and new_descontos to 0, so that the refused amount is not
        // kept for a later spread.
        digita(d, n, d.DBEdit8, D("100.37"));
        dialogs.verify();
        EXPECT_EQ(Decimal::fromVariant(db.value(descontos)), Decimal(5));
        EXPECT_EQ(n.fieldByName("DESCONTOS").asDecimal(), Decimal(0));
        EXPECT_EQ(n.fieldByName("VALOR_TOTAL").asDecimal(), D("12840.00"));
        EXPECT_EQ(d.new_descontos, Decimal(0));
        // Expenses with neither products nor services.
        digita(d, n, d.DBEdit7, Decimal(0));
        // The field is filled directly and the exit called separately, because digita would let
        // the exception out before it could be checked.
        n.fieldByName("DESPESAS_ACESSORIAS").setAsDecimal(D("10.00"));
        dialogs
            .expect(QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"))
            .type(ui::mtError);
        EXPECT_THROW(d.DBEdit9Exit(d.DBEdit9), Abort);
        dialogs.verify();
        EXPECT_EQ(Decimal::fromVariant(db.value(descontos)), Decimal(5));
    });
}

TEST_F(RateioNotaEntrada, Spread_AFailureHalfWayLeavesEveryItemAsItWas) {
    // The server refuses the second item's financial distribution.
    db::oracompat::Routine r = server::procedimento(
        "ZELTA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC",
        {server::numero("P_ITEM"), server::numero("A"), server::numero("B"), server::numero("C"), server::numero("D")},
        [](db::oracompat::RoutineCall& call) {
            // The first argument is the item's key. Other items pass without error, so the failure
            // comes with part of the note possibly already changed, which is the situation under
            // test.
            if (call.args.value(0).toInt() == 1100022)
                throw db::DatabaseError(QStringLiteral("ORA-20001: Distribuição financeira do item bloqueada"), 20001);
        });
    db.routines().add(r);
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // Done without digita so that the check surrounds the exit handler alone: an error while
        // setting the field would not be mistaken for the expected one.
        if (n.state() != db::State::Edit) n.edit();
        n.fieldByName("DESCONTOS").setAsDecimal(D("100"));
        EXPECT_THROW(d.DBEdit8Exit(d.DBEdit8), db::DatabaseError);
        // Read while the window is still open, so the restored value has to come from undoing the
        // spread itself and not from closing the window.
        EXPECT_EQ(item(1100021, "DESCONTO_NOTA"), Decimal(0)) << "the first item keeps its old share";
        EXPECT_EQ(d.old_descontos, Decimal(0)) << "a later exit repeats the spread";
    });
}

TEST_F(RateioNotaEntrada, Weight_NetAndGrossFromProductsAndPackaging) {
    // The packaging's weight is the middle term of the tare; the product inserted next refers to
    // it by its key 11.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (11, 'Caixa 18 kg', 0.350)"));
    // Boxes of 3 individual packages each.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, PESO_LIQUIDO, "
        "SEQUENCIAL_EMBALAGEM, QUANTIDADE_EMBALAGEM, EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA, "
        "APURACAO_QUANTIDADE_EXPEDIDA) VALUES (1101003, 'CX-18', 'CAIXA DE PAPELÃO 18 KG', 11003, 0.415, 11, 3, "
        "0.012, 0.2, 0)"));
    // This product has no packaging at all, so the bags add to the net weight and nothing to the
    // tare.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, PESO_LIQUIDO) "
        "VALUES (1101002, 'EMB-VAC', 'EMBALAGEM A VÁCUO', 11002, 0.013)"));
    // Bags in kilograms, boxes counted by unit.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET UNIDADE_ENTRADA = 'KG', QUANTIDADE = 260.375 "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100021"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET UNIDADE_ENTRADA = 'UN' WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"));
    // An item in KG brings its quantity as weight, 260,375, and its product's 0,013 is not used.
    // An item in UN is multiplied by the product's net weight: 2000 x 0,415 = 830. The tare of
    // 0,586 is then added to 1090,375 to give the gross weight.
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        d.PesoNota();
        // 260,375 + 2000 x 0,415; tare of the boxes 3 x 0,012 + 0,350 + 0,2 (the bags have no packaging).
        EXPECT_EQ(n.fieldByName("PESO_LIQUIDO").asDecimal(), D("1090.375"));
        EXPECT_EQ(n.fieldByName("PESO_BRUTO").asDecimal(), D("1090.961"));
    });
    // No item with a product: both weights are empty.
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        d.PesoNota();
        // Null and not zero: a weight that could not be worked out stays distinct from a weight of
        // nothing.
        EXPECT_TRUE(n.fieldByName("PESO_LIQUIDO").isNull());
        EXPECT_TRUE(n.fieldByName("PESO_BRUTO").isNull());
    });
}

TEST_F(RateioNotaEntrada, FreightNote_AnotherEntryDayAsksFirst) {
    abreLista().CkbFechadas->setChecked(true);
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        const QDate entrada = n.fieldByName("DATA_ENTRADA").asDateTime().date();
        // Note 110003 receives the freight note's own entry date by subquery, so the case holds
        // whatever day the demo rows give.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = (SELECT DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA "
            "WHERE SEQUENCIAL_NOTA_ENTRADA = 110004) WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
        EXPECT_TRUE(d.ConfirmaDataNotaRateioFrete(110003)) << "same day: no question";
        // Built from the freight note's dates instead of fixed ones, as the demo dates may move
        // with the current day. The entry date of note 110001 lies 18 days after that of the
        // freight note; the second date in the text is the freight note's issue date.
        const QString pergunta =
            QStringLiteral(
                "A nota entrada 48215 a qual irá fazer o rateio possui data entrada %1 diferente da nota do frete %2, "
                "deseja prosseguir ?")
                .arg(entrada.addDays(18).toString(QStringLiteral("dd/MM/yyyy")),
                     n.fieldByName("DATA_EMISSAO")
                         .asDateTime()
                         .date()
                         .toString(QStringLiteral("dd/MM/yyyy")));
        // Both answers are tried with the same question: the method returns true for "yes" and
        // false for "no", leaving it to the caller to go on or stop.
        for (const int resposta : {ui::mrNo, ui::mrYes}) {
            dialogs.expect(pergunta, resposta).buttons(ui::mbYesNo);
            EXPECT_EQ(d.ConfirmaDataNotaRateioFrete(110001), resposta == ui::mrYes);
            dialogs.verify();
        }
    });
}

TEST_F(RateioNotaEntrada, Grids_GeneratedTaxRowsAreNeitherChangedNorDeletedAndAClosedNoteKeepsItsRows) {
    // Origin and situation decide together. A generated row ('A') allows neither button even on an
    // open note; a manual one ('M') allows both while the note is open, and on a closed note ('F')
    // keeps the change button but loses the deletion.
    const struct {
        const char* origem;
        const char* situacao;
        bool modifica, exclui;
    } casos[] = {{"A", "A", false, false}, {"M", "A", true, true}, {"M", "F", true, false}};
    for (const auto& c : casos) {
        // The note's rows are cleared first, so the one inserted below is the only row the grid
        // can show and its key 9101 can be used again in each round.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                    "VALUES (9101, 110001, 20, 1, 4375, 1.5, 65.63, '%1')")
                    .arg(QLatin1String(c.origem)));
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")
                .arg(QLatin1String(c.situacao)));
        // The list window is released before the next round, so that abreLista builds a new one
        // and the note's changed situation is read afresh. In the first round there may be no
        // window yet, hence the test for null.
        if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->free();
        abreLista().CkbFechadas->setChecked(true);
        altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            // Both buttons are enabled by hand first, so a button found disabled below was
            // switched off by the calls under test and not by the way the window opened.
            d.b_modifica_tributacao->setEnabled(true);
            d.b_del_tributacao->setEnabled(true);
            d.AtualizaGridsTributacao();
            // ADD_FAILURE with return leaves just this lambda: the missing row is reported, and
            // the loop goes on with the next case.
            if (d.Q_Outra_Tributacao.isEmpty()) return ADD_FAILURE() << "no other-tax row for " << c.origem;
            d.Q_Outra_Tributacao.first();
            // Called after the cursor is placed on the row, because the decision depends on the
            // origin of the current row.
            d.HabilitaBotoesOutraTributacao();
            EXPECT_EQ(d.b_modifica_tributacao->isEnabled(), c.modifica) << c.origem << c.situacao;
            EXPECT_EQ(d.b_del_tributacao->isEnabled(), c.exclui) << c.origem << c.situacao;
        });
    }
}

} // namespace
} // namespace zelta::test
