// The rate difference (DIFAL) of an incoming item: the difference of the two
// rates, the calculation form by rule, classification or supplier, the base
// and value, the company's automatic "DIF (+)", and the DIFAL in the cost.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

// A value as an exact decimal's text, to compare the routines' results with.
QString dec(double v) { return core::Decimal::fromDouble(v).toString(); }
// Inputs and expected values go through the same fromDouble, so a comparison of texts is not upset
// by how a double such as 1060.24 is held.
core::Decimal D(double v) { return core::Decimal::fromDouble(v); }

// The fixture prepares one interstate item whose figures the tests can work out by hand. Tests
// that need other rates or amounts update the same row, 1100011, before they open the form.
class ItemDifal : public ItemNotaEntrada {
protected:
    // The base SetUp has to come first, because the statements here update rows that must already
    // be there. Quantity and unit value agree with the goods value, 175 × 25 = 4375, and the other
    // parts of the cost are zero, so a change in the unit cost can be traced to the DIFAL.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        // The salt item: 175 kg for 4375.00 bought from another state (CFOP 2102, so the DIFAL page
        // shows), without IPI or ST; the supplier works on a single base.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 2102, QUANTIDADE_UND = 175, "
                           "QUANTIDADE_CONVERSAO = 175, "
                           "VALOR_MERCADORIA = 4375, VALOR_UNITARIO_ITEM = 25, VALOR_IPI = 0, VALOR_ICMS_ST = 0, "
                           "VALOR_FRETE = 0, CREDITA_ICMS = 0, CREDITA_DIFERENCIAL_ALIQUOTA = 0 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'U' WHERE CODIGO_FORNECEDOR = 11101"));
    }
    // The handler for the item form is registered before the click that opens the form, and the
    // action runs while the form is open. An action must close the form itself, with B_Grava to
    // save or B_SairClick to leave; dialogs.verify() then checks the dialogs it announced.
    void altera(std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)> acao) {
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) { acao(d, f); });
            d.b_modifica_item->click();
        });
        dialogs.verify();
    }
    // Reads the row back from the database and not from the form's query, so it shows only what
    // was really saved. The columns come joined by "|" in the order of the SELECT, and an empty
    // one appears as NULL.
    QString difalGravado() {
        return render(db.rows(QStringLiteral("SELECT DIFERENCIAL_ALIQUOTA, BASE_DIFERENCIAL_ALIQUOTA, VALOR_DIFERENCIAL_ALIQUOTA, "
                                             "CREDITA_DIFERENCIAL_ALIQUOTA, FORMA_CALCULO_DIFAL FROM ZELTA_MAT.ITEM_ENTRADA "
                                             "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011")));
    }
};

TEST_F(ItemDifal, TheDifferenceIsAlwaysPositive) {
    // The first two cases swap the rates and must both give 5, so the sign is dropped. A null rate
    // counts as zero: null against 17 gives 17, and two nulls give 0, not null.
    const struct {
        QVariant origem, interna;
        double diferenca;
    } casos[] = {{12, 7, 5}, {7, 12, 5}, {QVariant(), 17, 17}, {4, QVariant(), 4}, {QVariant(), QVariant(), 0}};
    for (const auto& c : casos)
        EXPECT_EQ(item::CalcularDiferencialAliquota(c.origem, c.interna, QStringLiteral("Data_Base")).toString(),
                  dec(c.diferenca))
            << c.origem.toString().toStdString() << " " << c.interna.toString().toStdString();
}

TEST_F(ItemDifal, BaseAndValueByTheCalculationForm) {
    // The double base takes the origin's ICMS out and puts the internal one in: (1000 - 120) /
    // 0.83 = 1060.24, of which 17 % is 180.24, less 120 leaves 60.24. The released base replaces
    // the value altogether, 900 × 5 % = 45. Form "N" still returns the base of 1000 and only its
    // value is 0.
    const struct {
        const char* nome;
        const char* forma;
        double valor, diferencial, origem, interna;
        bool libera;
        double baseDigitada, base, difal;
    } casos[] = {
        {"single base", "U", 1000, 5, 12, 17, false, 0, 1000, 50},
        {"double base: the value without the origin's ICMS grossed up by the internal rate", "D", 1000, 5, 12, 17, false, 0, 1060.24,
         60.24},
        {"released base typed by the clerk", "U", 1000, 5, 12, 17, true, 900, 900, 45},
        {"not computed", "N", 1000, 5, 12, 17, false, 0, 1000, 0},
        {"an empty form works as a single base", "", 1000, 4, 7, 11, false, 0, 1000, 40},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const item::TDifal r =
            item::CalcularDifal(QString::fromLatin1(c.forma), D(c.valor), D(c.diferencial), D(c.origem), D(c.interna),
                                c.libera, D(c.baseDigitada), QStringLiteral("Data_Base"));
        // The texts are compared without a tolerance, so base and value must already come rounded
        // to cents.
        EXPECT_EQ(r.base.toString(), dec(c.base));
        EXPECT_EQ(r.valor.toString(), dec(c.difal));
    }
}

TEST_F(ItemDifal, TheFormComesFromTheRuleTheClassificationOrTheSupplier) {
    // This classification and the next both name form 'D'; what sets them apart is the exception
    // flag. Only the one with the flag set may impose its form, the other leaves the choice to the
    // supplier.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
                           "POSSUI_EXCECAO_REGRA_DIFAL, FORMA_CALCULO_DIFAL) VALUES (9201, '8423.82.00', 'Balanças', 1, 'D')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
                           "POSSUI_EXCECAO_REGRA_DIFAL, FORMA_CALCULO_DIFAL) VALUES (9202, '2501.00.19', 'Sal', 0, 'D')"));
    const QString banco = QStringLiteral("Data_Base");
    // One key serves all the cases. The entry date matters only later, when it has to fall after
    // the start of the ICMS rule, thirty days back.
    item::TChaveFormaDifal chave;
    chave.categoria = 1101;
    chave.fornecedor = 11101;
    chave.dataEntrada = QDateTime::currentDateTime();
    // An empty form and a missing supplier are not the same: the first gives an empty text, which
    // CalcularDifal treats as a single base, and the second gives "U" outright.
    const struct {
        const char* nome;
        QVariant classificacao, fornecedor;
        const char* sql;
        const char* forma;
    } casos[] = {
        {"a classification with its own form", 9201, 11101, nullptr, "D"},
        {"a classification without an exception: the supplier's", 9202, 11101, nullptr, "U"},
        {"the supplier's form empty", 9202, 11101,
         "UPDATE ZELTA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = NULL WHERE CODIGO_FORNECEDOR = 11101", ""},
        {"no supplier row", 9202, 99999, nullptr, "U"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The update of a case stays in force for those after it. Emptying the supplier's form
        // does no harm to the last case, which looks for supplier 99999, but a new case for 11101
        // would have to come before it or restore the form.
        if (c.sql) db.exec(QString::fromUtf8(c.sql));
        chave.classificacaoFiscal = c.classificacao;
        chave.fornecedor = c.fornecedor;
        EXPECT_EQ(item::RetornaFormaCalculoDifal(chave, banco), QString::fromLatin1(c.forma));
    }
    // With the automatic entry taxes of the unified note, the ICMS rule's form; no rule: single base.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 30, "
                           "ATIVA_NOTA_ENTRADA_UNIFICADA = 1"));
    // The loop left the key on supplier 99999, so it is put back, and the two states are added
    // because the ICMS rule is recorded by origin and destination.
    chave.fornecedor = 11101;
    chave.ufOrigem = QStringLiteral("SP");
    chave.ufDestino = QStringLiteral("MS");
    chave.classificacaoFiscal = 9201;
    // Classification 9201 still has its exception with form 'D', yet the answer is "U": once the
    // automatic taxes of the unified note are on, a missing rule means a single base and not a
    // return to the classification.
    EXPECT_EQ(item::RetornaFormaCalculoDifal(chave, banco), QStringLiteral("U"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                           "UF_ORIGEM, UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, "
                           "DIFAL_FORMA_CALCULO) VALUES (61, 1101, 'SP', 'MS', TRUNC(SYSDATE) - 30, 2556, '00', 12, 'D')"));
    // The classification is turned to 'U' so that the 'D' expected next can come only from the
    // rule.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CLASSIFICACAO_FISCAL SET FORMA_CALCULO_DIFAL = 'U' WHERE ID_CLASSIFICACAO_FISCAL = 9201"));
    EXPECT_EQ(item::RetornaFormaCalculoDifal(chave, banco), QStringLiteral("D"));
}

TEST_F(ItemDifal, TheRatesGiveTheDifferenceTheDifalEntersTheCostAndTheCompanyMayTickDif) {
    // Both settings of the company's parameter are run on the same item, to show that it changes
    // the tick and nothing else: difference, value and cost have to agree in the two passes.
    for (const int marcaAuto : {0, 1}) {
        SCOPED_TRACE(marcaAuto);
        // The first pass leaves its row behind, so it is deleted before the next is inserted and
        // the company has a single setting.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 10"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, MARCAR_AUTO_NOTA_ENTRADA_DIFAL) "
                               "VALUES (10, :M)"),
                params({{"M", marcaAuto}}));
        // The first pass saves its rates and DIFAL. Emptying them makes the second start from the
        // same state, so that its values come from the typing and not from what was already
        // stored.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_ESTADO_ORIGEM = NULL, ALIQUOTA_ICMS_INTERNO = NULL, "
                               "DIFERENCIAL_ALIQUOTA = NULL, VALOR_DIFERENCIAL_ALIQUOTA = NULL, BASE_DIFERENCIAL_ALIQUOTA = NULL "
                               "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
        double custoAntes = 0;
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The unit cost is worked out once before any rate is typed, so that the difference
            // measured later holds the DIFAL alone and not some other correction of the stored
            // value.
            f.Valor_Unitario(nullptr);
            custoAntes = it.fieldByName("VALOR_UNITARIO").asFloat();
            digita(f, f.edtAliquotaEstadoOrigem, 12);
            // The internal rate is entered before it is typed: its exit compares with what it was.
            f.edtAliquotaICMSInterno->setFocus();
            digita(f, f.edtAliquotaICMSInterno, 17);
            // The exit from the second rate computes the difference, |12 - 17| = 5, without the
            // clerk touching the difference field.
            EXPECT_DOUBLE_EQ(it.fieldByName("DIFERENCIAL_ALIQUOTA").asFloat(), 5.0);
            EXPECT_EQ(f.cbxDifAliquota->isChecked(), marcaAuto == 1);
            // 5 % of 4375.00 over 175 kg: 1.25 more per kilo.
            EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_DIFERENCIAL_ALIQUOTA").asFloat(), 218.75);
            // The cost rises in both passes, so it does not depend on the "DIF (+)" tick. The
            // tolerance is there because two doubles are subtracted.
            EXPECT_NEAR(it.fieldByName("VALOR_UNITARIO").asFloat() - custoAntes, 1.25, 1e-9);
            EXPECT_FALSE(f.edtValorDiferencial->isEnabled());
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        // The tick is the only part that follows the parameter. The form "U" comes from the
        // supplier prepared in SetUp and is saved with the item.
        EXPECT_EQ(difalGravado(), QStringLiteral("5|4375|218.75|%1|U").arg(marcaAuto));
    }
}

TEST_F(ItemDifal, AReleasedBaseIsTypedAndUsed) {
    // Only the two rates are stored, not their difference, so the 5 % behind the values below has
    // to come from the form: 4000 × 5 % = 200, and 4375 × 5 % = 218.75.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_ESTADO_ORIGEM = 12, ALIQUOTA_ICMS_INTERNO = 17 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        EXPECT_TRUE(f.DBEditBASEDIFERENCIAL->isReadOnly());
        f.CKLIBERABASEDIF->click();
        EXPECT_FALSE(f.DBEditBASEDIFERENCIAL->isReadOnly());
        // The typed base differs from the goods value of 4375, so the result shows which of the
        // two was used.
        digita(f, f.DBEditBASEDIFERENCIAL, 4000);
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_DIFERENCIAL_ALIQUOTA").asFloat(), 200.0);
        // Locking it again works the base out from the goods value.
        f.CKLIBERABASEDIF->click();
        EXPECT_TRUE(f.DBEditBASEDIFERENCIAL->isReadOnly());
        EXPECT_DOUBLE_EQ(it.fieldByName("BASE_DIFERENCIAL_ALIQUOTA").asFloat(), 4375.0);
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_DIFERENCIAL_ALIQUOTA").asFloat(), 218.75);
        // The answer must be registered before B_SairClick, which asks the question at once.
        // Answering No leaves the changes out of the database.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        f.B_SairClick(nullptr);
    });
}

TEST_F(ItemDifal, AClosedNoteKeepsItsItemsDifal) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, MARCAR_AUTO_NOTA_ENTRADA_DIFAL) VALUES (10, 1)"));
    // The stored figures contradict the rates on purpose: 12 and 17 would give a difference of 5,
    // not 3, and the value 99 fits neither. Any recalculation would therefore show at once.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_ESTADO_ORIGEM = 12, ALIQUOTA_ICMS_INTERNO = 17, "
                           "DIFERENCIAL_ALIQUOTA = 3, VALOR_DIFERENCIAL_ALIQUOTA = 99 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    for (const char* situacao : {"F", "C"}) {
        SCOPED_TRACE(situacao);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"),
                params({{"S", QString::fromLatin1(situacao)}}));
        // Both routines are called directly, since they are the ones that must respect the note's
        // state whoever calls them. No dialog is announced before leaving, because an item that
        // nothing has changed has nothing to ask about.
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            f.CalculaDiferencialAliquota();
            f.RecalculaDifalItem();
            EXPECT_DOUBLE_EQ(d.Q_Item_Entrada.fieldByName("DIFERENCIAL_ALIQUOTA").asFloat(), 3.0);
            EXPECT_FALSE(f.cbxDifAliquota->isChecked());
            f.B_SairClick(nullptr);
        });
        // The base and the form are still NULL and the tick is 0, although the company's parameter
        // asks for an automatic tick. Opening the item did not fill them in either.
        EXPECT_EQ(difalGravado(), QStringLiteral("3|NULL|99|0|NULL"));
    }
}

TEST_F(ItemDifal, AnAutomaticRuleBringsTheRatesOfTheDifferenceAndLocksThem) {
    // The ICMS rule takes its states from the supplier and the company themselves, so it fits them
    // whatever they are. It also carries a ready difference of 3, which is not the one expected:
    // the form must show 5, from the rule's rates of 7 and 12. IPI and PIS/COFINS get rules of
    // their own for the same category.
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 30",
             "INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, MARCAR_AUTO_NOTA_ENTRADA_DIFAL) VALUES (10, 1)",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
             "UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, "
             "PERC_ST_MVA, PERC_ST_REDUCAO, ALIQUOTA_DIFERENCIAL, CREDITA_ICMS, ALIQUOTA_ORIGEM, ALIQUOTA_ICMS_INTERNO) "
             "SELECT 41, 1101, F.UF, E.UF, TRUNC(SYSDATE) - 30, '2102', '00', 12, 0, 18, 10, 3, 1, 7, 12 "
             "FROM ZELTA_MAT.FORNECEDOR F, ZELTA_FIS.EMPRESA E WHERE F.CODIGO_FORNECEDOR = 11101 AND E.CODIGO_EMPRESA = 10",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (42, 1101, TRUNC(SYSDATE) - 30, '03', 0)",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (43, 1101, TRUNC(SYSDATE) - 30, '50', 1.65, 7.6)",
         })
        db.exec(QString::fromUtf8(sql));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // Typing the product code is what brings the rule in; no rate is typed in this test.
            digita(f, f.DBEdit1, 11001);
            // The rule's rates, then the difference of the two rates (|12 - 7|), ticked by the company.
            EXPECT_EQ(render({{it.fieldByName("ALIQUOTA_ESTADO_ORIGEM").value(),
                               it.fieldByName("ALIQUOTA_ICMS_INTERNO").value(),
                               it.fieldByName("DIFERENCIAL_ALIQUOTA").value(),
                               it.fieldByName("ALIQUOTA_ICMS_ST").value(),
                               it.fieldByName("ALIQUOTA_REDUCAO_ICMS_ST").value(),
                               it.fieldByName("CREDITA_DIFERENCIAL_ALIQUOTA").value()}}),
                      QStringLiteral("7|12|5|18|10|1"));
            // What a rule fills in is not left to the clerk, and that includes the tick set by the
            // company's parameter. The casts give the list one element type, as the widgets are of
            // different classes.
            for (QWidget* w : {static_cast<QWidget*>(f.edtAliquotaEstadoOrigem), static_cast<QWidget*>(f.edtAliquotaICMSInterno),
                               static_cast<QWidget*>(f.edtDiferencialAliquota), static_cast<QWidget*>(f.edtAliquotaICMSST),
                               static_cast<QWidget*>(f.edtReducaoICMSST), static_cast<QWidget*>(f.cbxDifAliquota)})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

// The destination state's statement: base, the two states' shares and the poverty fund.
TEST_F(ItemDifal, TheDestinationStatesShareAndPovertyFund) {
    // The fund is taken out of the difference. With the base reduced to 900 it is 18, which leaves
    // 60 - 18 = 42. On the double base the fund joins the internal rate, 880 / (1 - 0.20) = 1100;
    // the difference is then 100, the fund 2 % of 1000 = 20, and 80 remain. A share of 40 % splits
    // 60 into 24 for the destination and 36 for the origin.
    const struct {
        const char* nome;
        const char* forma;
        double base, destino, interestadual, partilha, reducao, pobreza;
        double difalBase, difalValor;
        double baseDestino, inicio, destinoValor, fundo;
    } casos[] = {
        {"single base, all to the destination", "U", 1000, 18, 12, 100, 0, 0, 1000, 60, 1000, 0, 60, 0},
        {"single base, 40 % to the destination", "U", 1000, 18, 12, 40, 0, 0, 1000, 60, 1000, 36, 24, 0},
        {"single base reduced by 10 %, with a fund of 2 %", "U", 1000, 18, 12, 100, 10, 2, 1000, 60, 1000, 0, 42, 18},
        {"double base with a fund of 2 %", "D", 1000, 18, 12, 100, 0, 2, 1060.24, 60.24, 1100, 0, 80, 20},
        {"double base without reduction or fund keeps the database's", "D", 1000, 18, 12, 100, 0, 0, 1060.24, 60.24,
         1060.24, 0, 60.24, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The last argument is the DIFAL already worked out. Without reduction or fund it is kept
        // as given: 880 / 0.82 would be 1073.17, but 1060.24 comes back. With a fund the same
        // input is replaced by 1100.
        const item::TPartilhaDifal r =
            item::CalculaPartilha(QString::fromLatin1(c.forma), D(c.base), D(c.destino), D(c.interestadual),
                                  D(c.partilha), D(c.reducao), D(c.pobreza), {D(c.difalBase), D(c.difalValor)});
        EXPECT_EQ(r.baseDestino.toString(), dec(c.baseDestino));
        EXPECT_EQ(r.valorInicio.toString(), dec(c.inicio));
        EXPECT_EQ(r.valorDestino.toString(), dec(c.destinoValor));
        EXPECT_EQ(r.valorPobreza.toString(), dec(c.fundo));
    }
}

TEST_F(ItemDifal, CalcularFillsTheStatementOrClearsItWithoutTheRates) {
    // The share and the fund start out null and the destination's value holds a stale 7, so the
    // test shows both the defaults and that old contents are overwritten.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS = 1000, DIFAL_PERCENTUAL_PARTILHA = NULL, "
                           "DIFAL_ALIQUOTA_ICMS_DESTINO = 18, DIFAL_ALIQUOTA_INTERESTADUAL = 12, DIFAL_PERCENTUAL_POBREZA = NULL, "
                           "DIFAL_VALOR_ICMS_DESTINO = 7 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        const auto v = [&it](const char* c) { return it.fieldByName(c).asFloat(); };
        // 18 % less 12 % on the base of 1000 gives 60, and with the whole share at the destination
        // nothing is left for the origin.
        f.btnCalculoDifal->click();
        // An empty share computes, and stays, as the destination's whole.
        EXPECT_DOUBLE_EQ(v("DIFAL_PERCENTUAL_PARTILHA"), 100);
        EXPECT_DOUBLE_EQ(v("DIFAL_BASE_ICMS_DESTINO"), 1000);
        EXPECT_DOUBLE_EQ(v("DIFAL_VALOR_ICMS_DESTINO"), 60);
        EXPECT_DOUBLE_EQ(v("DIFAL_VALOR_ICMS_INICIO"), 0);
        // Without the destination's rate everything is cleared and the clerk is told.
        it.fieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO").setAsFloat(0);
        // The message must be announced before the click, since the button opens it while the
        // click is being handled.
        dialogs.expect(QStringLiteral("A Alíquota UF Término não foi informada.\nPor Favor Verifique!"), ui::mrOk);
        f.btnCalculoDifal->click();
        EXPECT_DOUBLE_EQ(v("DIFAL_BASE_ICMS_DESTINO"), 0);
        EXPECT_DOUBLE_EQ(v("DIFAL_VALOR_ICMS_DESTINO"), 0);
        // Without the interstate rate alone they are cleared silently.
        it.fieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO").setAsFloat(18);
        it.fieldByName("DIFAL_ALIQUOTA_INTERESTADUAL").setAsFloat(0);
        // The previous step left a zero here. A value of 5 is put back so that the clearing can be
        // seen, and no dialog is announced because this path must not show one.
        it.fieldByName("DIFAL_VALOR_ICMS_DESTINO").setAsFloat(5);
        f.btnCalculoDifal->click();
        EXPECT_DOUBLE_EQ(v("DIFAL_VALOR_ICMS_DESTINO"), 0);
        // The rate is restored and the statement computed once more, since what is saved must be
        // the filled statement and not the cleared one.
        it.fieldByName("DIFAL_ALIQUOTA_INTERESTADUAL").setAsFloat(12);
        f.btnCalculoDifal->click();
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT DIFAL_BASE_ICMS_DESTINO, DIFAL_VALOR_ICMS_DESTINO, DIFAL_PERCENTUAL_PARTILHA, "
                                            "FORMA_CALCULO_DIFAL FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"))),
              QStringLiteral("1000|60|100|U"));
}

TEST(PisCofinsLiminar, TheBasesLeaveOutWhatTheirDeductionsName) {
    // The four flags are the ICMS out of the PIS, the ICMS out of the COFINS, then the fund out of
    // each in the same order. With {true, false, false, true} the PIS loses 120 and the COFINS 20,
    // giving 880 and 980. A base never goes below zero, as the ICMS of 1100 shows, and {} deducts
    // nothing.
    const struct {
        const char* nome;
        double g, icms, pobreza;
        item::TDeducoesPisCofins deduz;
        double pis, cofins;
    } casos[] = {
        {"both deductions in both bases", 1000, 120, 20, {true, true, true, true}, 860, 860},
        {"an ICMS above the base leaves nothing", 1000, 1100, 20, {true, true, true, true}, 0, 0},
        {"the ICMS alone", 1000, 120, 20, {true, true, false, false}, 880, 880},
        {"the PIS without the ICMS, the COFINS without the fund", 1000, 120, 20, {true, false, false, true}, 880, 980},
        {"no deduction", 1000, 120, 20, {}, 1000, 1000},
    };
    for (const auto& c : casos) {
        const item::TBasesPisCofins b = item::BasesPisCofinsLiminar(D(c.g), D(c.icms), D(c.pobreza), c.deduz);
        EXPECT_EQ(b.pis.toString(), dec(c.pis)) << c.nome;
        EXPECT_EQ(b.cofins.toString(), dec(c.cofins)) << c.nome;
    }
}

// "Calcular" on the DIFAL page of a supplier with the injunction: 1000.00 of
// goods with 120.00 of highlighted ICMS and a poverty fund of 2 % (20.00).
class ItemPisCofinsLiminar : public ItemDifal {
protected:
    // ItemDifal's SetUp runs first and its goods value of 4375 is then replaced by 1000. The bases
    // of 555 and the values of 9.99 match no result of the formulas, so finding them later means
    // that nothing was recalculated. The company deducts both ICMS and fund from both bases unless
    // a case says otherwise.
    void SetUp() override {
        ItemDifal::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO) SELECT 'T50', 'TRIBUTADA COM CREDITO', 'E', 1 FROM DUAL",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('T00', 'TRIBUTADA INTEGRALMENTE', 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('T40', 'ISENTA', 2)",
                 "UPDATE ZELTA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 11101",
                 "UPDATE ZELTA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1, DEDUZ_FECP_BASE_PIS = 1, "
                 "DEDUZ_FECP_BASE_COFINS = 1 WHERE CODIGO_EMPRESA = 10",
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 1000, DESPESAS_ACESSORIAS = 0, DESCONTO_NOTA = "
                 "0, VALOR_FRETE = 0, "
                 "BASE_CALCULO_ICMS = 1000, VALOR_ICMS_NFE = 120, VALOR_ICMS_DESTACADO_NFE = 120, "
                 "CODIGO_SITUACAO_TRIBUTARIA = 'T00', "
                 "DIFAL_ALIQUOTA_ICMS_DESTINO = 18, DIFAL_ALIQUOTA_INTERESTADUAL = 12, DIFAL_PERCENTUAL_PARTILHA = "
                 "100, "
                 "DIFAL_PERCENTUAL_POBREZA = 2, SITUACAO_TRIBUTARIA_PIS = 'T50', SITUACAO_TRIBUTARIA_COFINS = 'T50', "
                 "ALIQUOTA_PERCENTUAL_PIS = 1.65, ALIQUOTA_PERCENTUAL_COFINS = 7.6, BASE_CALCULO_PIS = 555, "
                 "BASE_CALCULO_COFINS = 555, "
                 "VALOR_PIS_NFE = 9.99, VALOR_COFINS_NFE = 9.99, LIBERADO_VALOR_PIS_NFE = 0, LIBERADO_VALOR_COFINS_NFE "
                 "= 0 "
                 "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Reads the open query and not the table, because these tests leave without saving. The fixed
    // two places keep the comparison free of the noise of doubles.
    static QString pisCofins(db::Query& it) {
        QStringList v;
        for (const char* c : {"BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
            v << QString::number(it.fieldByName(c).asFloat(), 'f', 2);
        return v.join(u'|');
    }
};

TEST_F(ItemPisCofinsLiminar, CalcularWorksTheBasesOutWithoutTheHighlightedIcmsAndTheFund) {
    // 1000 - 120 - 20 leaves 860, of which 1.65 % is 14.19 and 7.6 % is 65.36. The item's own
    // exception overrides the company's flags: the PIS loses only the ICMS, 880, and the COFINS
    // nothing. In the last case only the PIS situation changes, yet both values become zero while
    // the bases are still worked out.
    const struct {
        const char* nome;
        const char* prepara;
        const char* esperado;
    } casos[] = {
        {"nothing released", "", "860.00|860.00|14.19|65.36"},
        {"the PIS value released stays as typed", "LIBERADO_VALOR_PIS_NFE = 1", "860.00|860.00|9.99|65.36"},
        {"an ICMS above the goods leaves no base", "VALOR_ICMS_DESTACADO_NFE = 1100", "0.00|0.00|0.00|0.00"},
        {"the item's situation deducts the ICMS from the PIS alone",
         "POSSUI_EXCECAO_BASE_PIS_COFINS = 1, DEDUZ_ICMS_BASE_PIS = 1, DEDUZ_ICMS_BASE_COFINS = 0, DEDUZ_FECP_BASE_PIS "
         "= 0, "
         "DEDUZ_FECP_BASE_COFINS = 0",
         "880.00|1000.00|14.52|76.00"},
        {"no highlighted ICMS: nothing is worked out again", "VALOR_ICMS_DESTACADO_NFE = 0", "555.00|555.00|9.99|9.99"},
        {"a supplier without the injunction", "", "555.00|555.00|9.99|9.99"},
        {"a situation that is not taxed zeroes the values", "SITUACAO_TRIBUTARIA_PIS = '98'",
         "860.00|860.00|0.00|0.00"},
    };
    // The situation may already be among the base data, so it is inserted only when it is missing.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO) SELECT '98', 'OUTRAS', 'E', 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
        "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '98')"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty preparation is skipped, as an UPDATE with nothing after SET would not be valid
        // SQL.
        if (*c.prepara)
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET %1 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011")
                        .arg(QString::fromUtf8(c.prepara)));
        // The injunction belongs to the supplier and not to the item, so this case cannot use its
        // "prepara" text and is recognised by its name. Renaming it in the table without changing
        // it here would leave the injunction on and break the expected 555.
        if (std::string(c.nome) == "a supplier without the injunction")
            db.exec(QStringLiteral(
                "UPDATE ZELTA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 0 WHERE CODIGO_FORNECEDOR = 11101"));
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            f.btnCalculoDifal->click();
            // The fund is 2 % of 1000 in every case: neither the injunction nor the situations of
            // PIS and COFINS take part in the statement itself.
            EXPECT_DOUBLE_EQ(d.Q_Item_Entrada.fieldByName("DIFAL_VALOR_COMBATE_POBREZA").asFloat(), 20);
            EXPECT_EQ(pisCofins(d.Q_Item_Entrada), QString::fromUtf8(c.esperado));
            // Leaving without saving keeps the 555 and 9.99 in the table, which the next case
            // needs as its starting point.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.B_SairClick(nullptr);
        });
        // Undoes what the cases wrote directly to the table. The item's own deduction flags are
        // not reset; with the exception back at 0 they no longer count, and the last case gets 860
        // from the company's flags.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_ICMS_DESTACADO_NFE = 120, POSSUI_EXCECAO_BASE_PIS_COFINS = 0, "
            "LIBERADO_VALOR_PIS_NFE = 0, SITUACAO_TRIBUTARIA_PIS = 'T50' WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 11101"));
    }
}

TEST_F(ItemPisCofinsLiminar, TheFundAndTheIcmsValueCarryIntoTheBases) {
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // A fund typed by the clerk is left out on leaving it.
        it.fieldByName("DIFAL_VALOR_COMBATE_POBREZA").setAsFloat(40);
        // The exit handler is called directly, with the edit as its sender, because setting the
        // field by code does not pass through the edit. The typed 40 replaces the computed 20:
        // 1000 - 120 - 40 = 840.
        f.edtDifaValorCombatePobrezaExit(f.edtDifaValorCombatePobreza);
        EXPECT_EQ(pisCofins(it), QStringLiteral("840.00|840.00|13.86|63.84"));
        // A new ICMS value of a taxed item is the highlighted one, and the bases follow it.
        it.fieldByName("VALOR_ICMS_NFE").setAsFloat(160);
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_ICMS_DESTACADO_NFE").asFloat(), 160);
        // No button or exit is involved here: the change of the field alone carries the new ICMS
        // on. The typed fund still counts, so 1000 - 160 - 40 = 800.
        EXPECT_EQ(pisCofins(it), QStringLiteral("800.00|800.00|13.20|60.80"));
        // An exempt item keeps the highlighted ICMS of its supplier's note.
        it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("T40"));
        // The situation is changed first, because it decides whether the new ICMS value is copied
        // to the highlighted one. In the other order the item would still be taxed and the 160
        // would be overwritten with 0.
        it.fieldByName("VALOR_ICMS_NFE").setAsFloat(0);
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_ICMS_DESTACADO_NFE").asFloat(), 160);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        f.B_SairClick(nullptr);
    });
}

// The demo's seasoning from São Paulo: two lots of the maker and the DIFAL of
// the interstate purchase, kept as a picture and saved with the same cost.
using ItemDifalDemo = ItemNotaEntradaDemo;

TEST_F(ItemDifalDemo, TheDemoSeasoningShowsItsLotsAndItsDifal) {
    // The two scripts load the demo data that this note needs. The DIFAL shown is already stored:
    // 5 % of 1120.00 is 56.00.
    modificaItem(240001, {"18_importacao_xml.sql", "24_itens_entrada.sql"},
                 [&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
                     EXPECT_EQ(f.DBEdit1->text(), QStringLiteral("11091"));
                     ASSERT_TRUE(f.TabLoteValidade->tabVisible());
                     EXPECT_EQ(f.Q_LoteValidade.recordCount(), 2);
                     EXPECT_EQ(f.lblTotalLote->text(), QStringLiteral("Total do Lote: 50,00 KG"));
                     EXPECT_EQ(f.edtDiferencialAliquota->text(), QStringLiteral("5,00"));
                     EXPECT_EQ(f.edtValorDiferencial->text(), QStringLiteral("56,00"));
                     // Both page controls are turned before the picture is taken, so that lots and
                     // DIFAL appear together in it.
                     f.PageControl1->setActivePage(f.TabLoteValidade);
                     f.pcTributacao->setActivePage(f.tsDIFAL);
                     const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
                     // The folder must exist before the picture is saved, since QPixmap::save does
                     // not create it and would return false.
                     QDir().mkpath(pasta);
                     EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/TF_Nota_Entrada_Detalhe_Item_Novo_Lotes.png")));
                     // Saving an item whose figures were not touched must give the same cost
                     // again: 1120.00 - 134.40 + 56.00 = 1041.60, over 50 kg is 20.832.
                     f.B_Grava->click();
                     EXPECT_FALSE(f.isVisible());
                 });
    // (1120.00 - 12 % ICMS credit + 56.00 DIFAL) / 50 kg.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ROUND(VALOR_UNITARIO, 4), VALOR_DIFERENCIAL_ALIQUOTA, FORMA_CALCULO_DIFAL "
                                            "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 2400011"))),
              QStringLiteral("20.832|56|U"));
}

// The seasoning house holds the injunction: "Calcular" states the fund and
// works the PIS/COFINS bases out without the highlighted ICMS and the fund.
TEST_F(ItemDifalDemo, TheDemoSeasoningsBasesLeaveOutTheIcmsAndTheFund) {
    modificaItem(
        240001, {"18_importacao_xml.sql", "24_itens_entrada.sql"}, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The PIS base starts at the full goods value, so the 963.20 read afterwards can only
            // come from the click.
            it.fieldByName("BASE_CALCULO_PIS").setAsFloat(1120);
            f.pcTributacao->setActivePage(f.tsDIFAL);
            f.btnCalculoDifal->click();
            QStringList v;
            for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA",
                                  "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
                v << QString::number(it.fieldByName(c).asFloat(), 'f', 2);
            // The highlighted ICMS is 12 % of 1120.00 and the fund 2 %: 1120.00 - 134.40 - 22.40 =
            // 963.20. From that base 1.65 % is 15.89 and 7.6 % is 73.20, both rounded to cents.
            EXPECT_EQ(v.join(u'|'), QStringLiteral("1120.00|56.00|22.40|963.20|963.20|15.89|73.20"));
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.B_SairClick(nullptr);
            EXPECT_FALSE(f.isVisible());
        });
    // This test does not go through altera(), which would do this check, so it is made here.
    dialogs.verify();
}

} // namespace
} // namespace zelta::test
