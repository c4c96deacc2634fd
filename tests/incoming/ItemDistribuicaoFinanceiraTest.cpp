// An item's financial distribution: the share editor reached from the
// item's "Distribuição Financeira" page, its new-share default, the share
// rules (balance to the cent, assets, the unified chart, fuel, maintenance
// orders), the allocation table and the trip expenses of a carrier.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace zelta::test {
namespace {

// The set-up statements and several queries spell these two keys out as literals (110001,
// 1100011), so changing a constant here without changing the SQL text would make the tests prepare
// one note and open another.
constexpr int kNota = 110001;
constexpr int kItem = 1100011;
using Partilha = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
using Despesas = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;

// Going through Decimal keeps the typed digits exact. 2916.634 must reach the field with its third
// decimal intact, because the balance cases turn on a few thousandths. The text uses a point as
// separator, unlike the formatted labels, which use a comma.
QVariant dec(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)).toVariant(); }

class ItemDistribuicao : public ItemNotaEntrada {
protected:
    using ItemNotaEntrada::ItemNotaEntrada;
    // Every test starts from the same arithmetic: the item is worth 4375.00, share 9001 takes
    // 1458.37, and 2916.63 remains. The classic chart is in force, so tests of the unified one
    // switch the flag themselves. The statements run in list order, with groups, commitments and
    // cost objects before the rows that name them, and the inherited set-up runs first because the
    // note, the item and its category are only updated or read here.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 0",
                 "INSERT INTO ZELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (41, 'DESPESAS', 'D')",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO, "
                 "CODIGO_CONTA_CONTABIL) VALUES (4101, 'INSUMOS DA SALGA', 1, 1, 41, 7101)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO, "
                 "CODIGO_CONTA_CONTABIL) VALUES (4102, 'COMBUSTÍVEIS E LUBRIFICANTES', 1, 1, 41, 7102)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (320, 'CHARQUEADA', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (321, 'FROTA PRÓPRIA', 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4101, 10, 320)",
                 "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4102, 10, 321)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) SELECT O.CODIGO_OBJETO_CUSTO, "
                 "F.CODIGO_FUNCIONARIO FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_RH.FUNCIONARIO F WHERE F.USERNAME = USER "
                 "AND O.CODIGO_OBJETO_CUSTO IN (320, 321)",
                 // The unified chart: 7101 has a cost centre and one cost object, 7102 none.
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
                 "CODIGO_GRUPO_EMPENHO) VALUES (7101, 4101, 'INSUMOS DA SALGA', 10, 1, 41)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
                 "CODIGO_GRUPO_EMPENHO) VALUES (7102, 4102, 'COMBUSTÍVEIS', 10, 0, 41)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7101, 320)",
                 // One share already typed.
                 "INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (9001, 110001, 11001, "
                 "1190, 4101, 320, 1458.37)",
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 0, VALOR_MERCADORIA = 4375, VALOR_TOTAL = 4375 "
                 "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011",
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE CODIGO_CATEGORIA = "
                 "(SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The category's code belongs to the inherited note data, so it is read from the note and not
    // repeated here as a constant.
    QVariant categoria() {
        return db.value(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                            .arg(kNota));
    }
    // The text goes into the SET clause as it stands, so one call can change several columns
    // separated by commas. Both arguments are handed over in a single arg call, which keeps a
    // percent sign in the first text from being taken for a placeholder. Call it before opening
    // the item's window, as the tests here do.
    void categoriaPoe(const QString& atribuicao) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET %1 WHERE CODIGO_CATEGORIA = %2")
                    .arg(atribuicao, categoria().toString()));
    }
    // The DECODE puts share 9001 at index 0 whatever keys the new shares receive, so index 1 is
    // the first share a test added. Callers read the columns by position: 0 key, 1 commitment, 2
    // cost object, 3 amount, 4 asset key, 5 fuel quantity. The rows are those of the whole note,
    // read from the table and not from the window's dataset.
    QList<QVariantList> partilhas() {
        return db.rows(QStringLiteral("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ID_BEM, "
                                      "QUANTIDADE_COMBUSTIVEL FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1 "
                                      "ORDER BY DECODE(ID_OBJETO_CUSTO_ITEM_ENTRADA, 9001, 0, 1), ID_OBJETO_CUSTO_ITEM_ENTRADA")
                           .arg(kNota));
    }
    // "Modifica" on the salt item, `acao` on its window.
    void modifica(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)>& acao) {
        // The handler for the item's window has to be registered before the click that opens it. A
        // failing ASSERT inside these lambdas leaves only the lambda, so the statements of the
        // test after modifica still run and may report further failures.
        detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_Item_Entrada.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), kItem));
            runner.expectForm<Item>([&](Item& f) {
                acao(d, f);
                // A test may leave the item in edit or insert state. Cancelling drops that unsaved
                // change before the window closes, so only what a test saved explicitly counts in
                // the checks that follow.
                if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
                f.close();
            });
            d.b_modifica_item->click();
        });
    }
    // "Adiciona" on the page; `acao` on the share editor, which saves.
    void adicionaPartilha(Item& f, const std::function<void(Partilha&)>& acao) {
        // A save that succeeds closes the editor, so a window still visible after `acao` means the
        // share was refused or never saved. In that case the pending record is cancelled before
        // closing, which is why a refused case later finds one share in the grid and not two.
        runner.expectForm<Partilha>([&](Partilha& p) {
            acao(p);
            if (p.isVisible()) {
                if (f.Q_Objeto_Custo_Empenho.state() != db::State::Browse) f.Q_Objeto_Custo_Empenho.cancel();
                p.close();
            }
        });
        f.b_add_obj_custo_empenho->click();
        runner.verify();
    }
    // The pictures go to an "artifacts" folder beside the test program. mkpath also succeeds when
    // the folder is already there, and a picture that cannot be written fails the test without
    // stopping it.
    static void salvaPicture(QWidget& w, const char* nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(w.grab().save(pasta + QLatin1Char('/') + QString::fromLatin1(nome)));
    }
};

// A new share starts with what remains (the item's value less the typed
// share and its part of the note's discount); the balance is kept to the
// cent: less than half a cent over is accepted, a cent is refused, and the
// note's discount does not count in the balance.
TEST_F(ItemDistribuicao, ANewShareTakesTheRemainderAndTheBalanceIsKeptToTheCent) {
    // The remainder offered is 4375.00 - 1458.37 = 2916.63, and with a discount of 87.50 it is
    // 2829.13. The save compares with the undiscounted balance, so 2916.63 passes even when
    // 2829.13 was offered. 2916.634 is only 0.004 over and passes, while 2916.64 is 0.01 over and
    // is refused.
    const struct {
        const char* caso;
        const char* valor;
        const char* desconto;
        const char* resta;
        bool aceita;
    } casos[] = {
        {"the remainder", "2916.63", "0", "2.916,63", true},
        {"less than half a cent over", "2916.634", "0", "2.916,63", true},
        {"a cent over", "2916.64", "0", "2.916,63", false},
        {"the note's discount is not in the balance", "2916.63", "87.50", "2.829,13", true},
        // Below zero it would let the other shares pass the item's value.
        {"below zero", "-1000.00", "0", "2.916,63", false},
        {"a cent below zero", "-0.01", "0", "2.916,63", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The previous case may have saved its share. Left in place it would use up the balance,
        // and the next case would start from a remainder of 0.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA <> 9001"));
        // The discount is written for each case, zero included, so the 87.50 of one case does not
        // carry over to those after it.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                    .arg(QLatin1String(c.desconto))
                    .arg(kNota));
        modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            f.PageControl1->setActivePage(f.TabSheet2);
            adicionaPartilha(f, [&](Partilha& p) {
                db::Query& o = f.Q_Objeto_Custo_Empenho;
                EXPECT_EQ(o.state(), db::State::Insert);
                // The proposed amount is compared as formatted text, in the same form as the label
                // on the next line, so the field and the label are held to the same two decimals.
                EXPECT_EQ(core::formatFloat(QStringLiteral(",0.00"), o.fieldByName("VALOR").asDecimal()), QString::fromLatin1(c.resta));
                EXPECT_EQ(p.lblADistribuir->text(), QString::fromLatin1(c.resta));
                o.fieldByName("CODIGO_EMPENHO").setValue(4101);
                o.fieldByName("CODIGO_OBJETO_CUSTO").setValue(320);
                o.fieldByName("VALOR").setValue(dec(c.valor));
                // A negative amount has a message of its own, an error that quotes the amount,
                // while an amount over the balance gets a plain warning. The expectation must be
                // in place before the click on B_Grava, because the message comes up during that
                // click.
                if (c.valor[0] == '-')
                    dialogs
                        .expect(QStringLiteral(
                                    "Atenção! O valor da distribuição não pode ser negativo. Valor informado: ") +
                                core::formatFloat(QStringLiteral(",0.00"),
                                                  core::Decimal::parse(QString::fromLatin1(c.valor))) +
                                QStringLiteral(". Por favor verifique!"))
                        .type(ui::mtError);
                else if (!c.aceita)
                    dialogs.expect(QStringLiteral("Valor maior que saldo a ser Distribuído!!!")).type(ui::mtWarning);
                // The comparison goes through std::string because comparing two char pointers
                // would compare addresses. The picture is taken before the save, since a
                // successful save closes the editor.
                if (std::string(c.caso) == "the remainder") salvaPicture(p, "incoming-item-share-editor.png");
                p.B_Grava->click();
                dialogs.verify();
                EXPECT_EQ(p.isVisible(), !c.aceita);
            });
            // The window's own dataset is checked here and the table itself after the window has
            // closed. A refused share must be missing from both, and an accepted one must be
            // present in both.
            EXPECT_EQ(f.Q_Objeto_Custo_Empenho.recordCount(), c.aceita ? 2 : 1);
        });
        EXPECT_EQ(partilhas().size(), c.aceita ? 2 : 1);
    }
}

// The editor's totals routine: the distributed amount with a value more and
// what remains of the item's value less its part of the note's discount.
TEST_F(ItemDistribuicao, TheEditorsTotalsTakeTheNotesDiscountShare) {
    // Second case: 1458.37 + 1000.005 = 2458.375, which becomes 2458.38, and the remainder is
    // 1916.62, so the two still add up to 4375.00. Third case: 4287.50 - 1458.37 = 2829.13, while
    // the distributed amount stays the same, because the discount touches only what remains.
    const struct {
        const char* desconto;
        const char* valor;
        const char* distribuido;
        const char* resta;
    } casos[] = {
        {"0", "0", "1458.37", "2916.63"},
        {"0", "1000.005", "2458.38", "1916.62"},
        // 87.50 of 4375.00 is 2 %: the item keeps 4287.50.
        {"87.50", "0", "1458.37", "2829.13"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desconto);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                    .arg(QLatin1String(c.desconto))
                    .arg(kNota));
        modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            // The routine is called on the item window's own editor object without showing the
            // editor. The value passed in is counted on top of the shares already stored, so a
            // value of 0 gives the present state.
            const Partilha::TTotais t = f.F_ObjetoCusto->CalculaTotais(core::Decimal::parse(QString::fromLatin1(c.valor)));
            EXPECT_EQ(t.distribuido, core::Decimal::parse(QString::fromLatin1(c.distribuido)));
            EXPECT_EQ(t.aDistribuir, core::Decimal::parse(QString::fromLatin1(c.resta)));
        });
    }
}

// Fully distributed: "Adiciona" and the editor's "Novo" refuse; with nothing
// distributed yet an item whose remainder is 0 is never refused by that rule.
TEST_F(ItemDistribuicao, AFullyDistributedItemTakesNoMoreShares) {
    // Share 9001 now covers the item's whole 4375, which leaves a remainder of exactly 0.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 4375 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 9001"));
    modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        // No handler for the editor is registered at this point: the click must end at the
        // warning, before any share window opens.
        dialogs.expect(QStringLiteral("Não há mais Saldo a ser Distribuído!!!")).type(ui::mtWarning);
        f.b_add_obj_custo_empenho->click();
        dialogs.verify();
        runner.expectForm<Partilha>([&](Partilha& p) {
            dialogs.expect(QStringLiteral("Não há mais Saldo a ser Distribuído!!!")).type(ui::mtWarning);
            p.B_Novo->click();
            dialogs.verify();
            // The refused "Novo" must leave the user on the share being edited. An Insert state
            // here would mean that a new record had been started in spite of the warning.
            EXPECT_EQ(f.Q_Objeto_Custo_Empenho.state(), db::State::Edit);
            p.close();
        });
        f.b_modify_obj_custo_empenho->click();
        runner.verify();
    });
}

// With the unified chart the account behind the commitment decides the cost
// object: one linked cost object under a cost centre fills and locks it; an
// account without cost centre, or none of the company's, clears and locks it.
TEST_F(ItemDistribuicao, TheUnifiedChartsAccountLocksTheCostObject) {
    // Commitment 4199 is inserted without an accounting account, unlike 4101 and 4102, so the
    // unified chart has nothing to look up for it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
                           "CODIGO_GRUPO_EMPENHO) VALUES (4199, 'SEM CONTA', 1, 1, 41)"));
    // Traced through the set-up: 4101 leads to account 7101, which has a cost centre and the
    // single cost object 320, so 320 is filled in and locked. 4102 leads to 7102, which has no
    // cost centre, so the field is emptied and locked. In the classic case the check is not
    // called, and the 321 typed beforehand must stay editable.
    const struct {
        const char* caso;
        int unificado;
        int empenho;
        QVariant objeto;
        bool travado;
    } casos[] = {
        {"cost centre with one cost object", 1, 4101, 320, true},
        {"account without cost centre", 1, 4102, QVariant(), true},
        {"no account of the company", 1, 4199, QVariant(), true},
        {"classic commitments never lock", 0, 4102, 321, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = %1").arg(c.unificado));
        modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            runner.expectForm<Partilha>([&](Partilha& p) {
                db::Query& o = f.Q_Objeto_Custo_Empenho;
                // The starting value 321 is neither empty nor the 320 that the account would fill
                // in, so both filling and clearing show up as a change.
                o.fieldByName("CODIGO_OBJETO_CUSTO").setValue(321);
                if (c.unificado == 1) p.verifica_conta_contabil(c.empenho);
                EXPECT_EQ(o.fieldByName("CODIGO_OBJETO_CUSTO").value().isNull(), c.objeto.isNull());
                if (!c.objeto.isNull()) {
                    EXPECT_EQ(o.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), c.objeto.toInt());
                }
                // The lock has two halves, the read-only edit and the disabled lookup button. With
                // only one of them set, the cost object could still be changed by the other way.
                EXPECT_EQ(p.DBEdit1->isReadOnly(), c.travado);
                EXPECT_EQ(p.b_objeto_custo->isEnabled(), !c.travado);
                // Cancelling throws away the cost object set above, so share 9001 keeps its stored
                // 320 for the next case.
                o.cancel();
                p.close();
            });
            f.b_modify_obj_custo_empenho->click();
            runner.verify();
        });
    }
}

// The commitment's check in each mode, and the "referenciada" limits: 1 keeps
// the accounts of the referenced notes' cost lines, 2 the stock-expense
// account of the material's group.
TEST_F(ItemDistribuicao, TheReferencedNotesLimitTheAccounts) {
    // The two limits are set up to give opposite answers. Note 110001 refers to note 110002, whose
    // only cost line inserted here is on account 7102, so limit 1 lets through commitment 4102.
    // The material's group 5/7 has 7101 as its stock-expense account, so limit 2 lets through
    // 4101.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.MATERIAL SET CODIGO_FAMILIA = 5, CODIGO_GRUPO = 7 WHERE CODIGO_MATERIAL = 11001",
             "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, PERMITE_TODAS_CONTAS_CONSUMO) VALUES (5, 7, 'SAL', 1)",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
             "NOTA_ENTRADA_RELACIONADA) VALUES (1, 110001, 110002)",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_CONTA_CONTABIL, VALOR) "
             "VALUES (1, 110002, 7102, 10)",
             "INSERT INTO ZELTA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_DESPESA_ESTOQUE) "
             "VALUES (10, 5, 7, 7101)",
         })
        db.exec(QString::fromUtf8(sql));
    // This runs the statement behind the check directly, with no window involved. A commitment
    // counts as accepted when the query returns at least one row.
    const auto aceita = [&](int modo, int referenciada, int empenho) {
        db::Query q(DataBaseName());
        q.sql().setText(SqlEmpenhoObjetoCusto(modo, referenciada, false));
        // The statement's text depends on the mode and the limit, so not every parameter need
        // occur in it. findParam gives null for an absent one, and only those present are set.
        for (const auto& [n, v] : {std::pair{"material", QVariant(11001)}, {"empresa", QVariant(10)}, {"nota", QVariant(kNota)},
                                   {"empenho", QVariant(empenho)}})
            if (db::Parameter* p = q.findParam(QString::fromLatin1(n))) p->setValue(v);
        q.open();
        return !q.isEmpty();
    };
    // Modes 0 and 1 are each tried with both commitments under limits 1 and 2. For limit 1, 4101
    // fails and 4102 passes; for limit 2 it is the other way round. Commitment 4199 is inserted
    // neither in this test nor in the set-up of this class, so the last case asks for a commitment
    // that must find no row.
    const struct {
        int modo, referenciada, empenho;
        bool aceita;
    } casos[] = {
        {1, 0, 4101, true}, {1, 0, 4102, true},  {1, 1, 4101, false}, {1, 1, 4102, true},  {1, 2, 4101, true},
        {1, 2, 4102, false}, {0, 0, 4101, true}, {0, 1, 4101, false}, {0, 1, 4102, true},  {0, 2, 4101, true},
        {0, 2, 4102, false}, {2, 0, 4101, true}, {2, 0, 4199, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("mode %1, referenciada %2, commitment %3").arg(c.modo).arg(c.referenciada).arg(c.empenho).toStdString());
        EXPECT_EQ(aceita(c.modo, c.referenciada, c.empenho), c.aceita);
    }
}

// A category that names the equipment wants an asset that is not written
// off, and a cost object of no written-off asset; a fuel material wants the
// quantity and the odometer.
TEST_F(ItemDistribuicao, AssetsAndFuelAreChecked) {
    // Asset 501 (code 9501) is in use and tied to cost object 321, while asset 502 (code 9502) was
    // written off thirty days ago and is tied to 320. The fleet parameter names family 5 with
    // group 7 as the company's fuel, and the loop below moves the material in and out of that
    // family.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO) "
             "VALUES (501, 9501, 10, 'CAMINHÃO VOLVO FH 540', 321)",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO, DATA_BAIXA) "
             "VALUES (502, 9502, 10, 'CAMINHÃO MB 1620', 320, SYSDATE - 30)",
             "INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, ID_BEM) "
             "VALUES (61, 'VOLVO FH 540', 'RST4E21', 'A', 501)",
             "INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, ID_BEM) "
             "VALUES (62, 'MB 1620', 'IJK3B07', 'I', 502)",
             "INSERT INTO ZELTA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_GRUPO_COMBUSTIVEL, CODIGO_FAMILIA_COMBUSTIVEL) "
             "VALUES (10, 7, 5)",
         })
        db.exec(QString::fromUtf8(sql));
    categoriaPoe(QStringLiteral("INFORMAR_EQUIPAMENTO_ITEM = 1"));
    // Each refused case breaks one rule and keeps the earlier ones. In the third, asset 9501
    // itself is in use, but cost object 320 belongs to the written-off 9502. In the fourth the
    // quantity is there and only the odometer is missing, which is enough to refuse the save.
    const struct {
        const char* caso;
        bool combustivel;
        QVariant bem;
        QVariant objeto;
        const char* quantidade;
        QVariant km;
        const char* mensagem;
    } casos[] = {
        {"no asset", false, QVariant(), 321, nullptr, QVariant(), "É obrigatório a escolha um patrimônio.!"},
        {"written-off asset", false, 9502, 321, nullptr, QVariant(),
         "OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."},
        {"cost object of a written-off asset", false, 9501, 320, nullptr, QVariant(),
         "OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. Por favor verifique."},
        {"fuel without odometer", true, 9501, 321, "312.45", QVariant(),
         "O Material pertence a um Grupo da Família combustível. \nOs campos Quantidade e KM Atual são obrigatórios!"},
        {"fuel with both", true, 9501, 321, "312.45", 184233, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Only the family changes, 5 for fuel and 6 otherwise, while the group stays 7. A check
        // that looked at the group alone would treat every case as fuel and fail the gbFrotas
        // expectation below.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_FAMILIA = %1, CODIGO_GRUPO = 7 WHERE CODIGO_MATERIAL = 11001")
                    .arg(c.combustivel ? 5 : 6));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA <> 9001"));
        modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            adicionaPartilha(f, [&](Partilha& p) {
                EXPECT_TRUE(p.DBEdit4->isVisible());
                EXPECT_EQ(p.gbFrotas->isVisible(), c.combustivel);
                db::Query& o = f.Q_Objeto_Custo_Empenho;
                o.fieldByName("CODIGO_EMPENHO").setValue(4102);
                // The user types the asset's code, not its key. The last line of the test shows
                // the translation: code 9501 is stored as ID_BEM 501.
                o.fieldByName("CODIGO_BEM").setValue(c.bem);
                o.fieldByName("CODIGO_OBJETO_CUSTO").setValue(c.objeto);
                // The amount stays well under the remaining 2916.63, so the balance rule cannot be
                // what refuses the save.
                o.fieldByName("VALOR").setValue(dec("1000.01"));
                if (c.quantidade) o.fieldByName("QUANTIDADE_COMBUSTIVEL").setValue(dec(c.quantidade));
                o.fieldByName("KM_ATUAL").setValue(c.km);
                if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem));
                if (c.km.isValid() && c.combustivel) salvaPicture(p, "incoming-item-share-fuel.png");
                p.B_Grava->click();
                dialogs.verify();
                // A case without a message is the accepted one: the editor must have closed, and
                // one line further down in the loop the table must hold a second share.
                EXPECT_EQ(p.isVisible(), c.mensagem != nullptr);
            });
        });
        EXPECT_EQ(partilhas().size(), c.mensagem ? 1 : 2);
    }
    // The share saved by the last case is still there, because the clean-up runs at the start of
    // each round and not at the end. QList::value returns an empty value when the row is missing,
    // so a missing share fails the comparison and does not read out of range.
    EXPECT_EQ(partilhas().value(1).value(4).toInt(), 501);
}

// A category that asks for industrial orders: a new share takes the note's
// order and the item's quantity; an order outside the note's is refused,
// and a closed note is not held to it.
TEST_F(ItemDistribuicao, IndustrialOrdersFollowTheNotesPurchaseOrders) {
    // The note reaches its maintenance order through a chain: note 110001 received purchase order
    // 2026/91, that order came from process 2026/15, and the purchase request of that process for
    // material 11001 names order 7001. Order 7002 exists, but no request leads to it. Removing one
    // link of the chain would leave 7001 unrelated to the note as well.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO, DATA_ABERTURA) VALUES (7001, "
             "'TROCA DO ROLAMENTO DA SERRA DE CARCAÇA', SYSDATE - 3)",
             "INSERT INTO ZELTA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO, DATA_ABERTURA) VALUES (7002, "
             "'REVISÃO DA CÂMARA FRIA 2', SYSDATE - 9)",
             "INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, ANO_PROCESSO, "
             "NUMERO_PROCESSO) VALUES (2026, 91, 10, 2026, 15)",
             "INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
             "VALUES (110001, 2026, 91)",
             "INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ANO_PROCESSO, NUMERO_PROCESSO, CODIGO_MATERIAL, "
             "SEQUENCIAL_ORDEM_SERVICO) VALUES (1501, 2026, 15, 11001, 7001)",
         })
        db.exec(QString::fromUtf8(sql));
    // The type 'M' decides which group of fields the editor shows: the industrial one appears and
    // the fleet one stays hidden.
    categoriaPoe(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA = 1, TIPO_OS_APLICACAO_DIRETA = 'M'"));
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        adicionaPartilha(f, [&](Partilha& p) {
            db::Query& o = f.Q_Objeto_Custo_Empenho;
            EXPECT_TRUE(p.gbManutencaoIndustrial->isVisible());
            EXPECT_FALSE(p.gbOrdemServicoFrotas->isVisible());
            // The order and its quantity are already filled in when the editor opens, and the
            // description comes from the order itself. The quantity is compared with the item's
            // converted quantity, not with a number fixed in the test.
            EXPECT_EQ(o.fieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").asInteger(), 7001);
            EXPECT_EQ(o.fieldByName("QUANTIDADE_OS_MANUTENCAO").asDecimal(),
                      d.Q_Item_Entrada.fieldByName("QUANTIDADE_CONVERSAO").asDecimal());
            EXPECT_EQ(o.fieldByName("DESC_ORDEM_SERVICO").asString(), QStringLiteral("TROCA DO ROLAMENTO DA SERRA DE CARCAÇA"));
            o.fieldByName("CODIGO_EMPENHO").setValue(4101);
            // Another open order, not raised for the note's purchases.
            o.fieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").setValue(7002);
            dialogs.expect(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira "
                                          "do item que esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!"));
            p.B_Grava->click();
            dialogs.verify();
            // An order number of no order is cleared without a message, and then missing.
            o.fieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").setValue(123456);
            // Setting the field from code moves no focus, so the field's exit handler is called by
            // hand. It is this handler that looks the number up and clears it. The next save then
            // meets an empty order and gives the "must be informed" message, not the one about an
            // unrelated order.
            p.DBEditNROSExit(nullptr);
            EXPECT_TRUE(o.fieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").isNull());
            dialogs.expect(
                QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!"));
            p.B_Grava->click();
            dialogs.verify();
            o.fieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").setValue(7001);
            // The odd amount 377.77 serves as a marker: the query at the end of the test finds the
            // new share by it, without knowing its key. The two refused saves left the record
            // open, so this third save completes the same insert.
            o.fieldByName("VALOR").setValue(dec("377.77"));
            p.B_Grava->click();
            EXPECT_FALSE(p.isVisible());
        });
    });
    ASSERT_EQ(partilhas().size(), 2);
    // The stored row is read back to make sure that the corrected order was saved and neither of
    // the two numbers refused before it.
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUM_OS_MANUTENCAO_INDUSTRIAL FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE VALOR = 377.77"))
                  .toInt(),
              7001);
}

// The allocation table: an empty edit only saves the item; a table asks
// first and the server writes the item's shares by its lines.
TEST_F(ItemDistribuicao, TheAllocationTableSplitsWhatRemains) {
    // The two lines add up to 100 %, so applying the table must use up the whole remainder. Each
    // line carries its own commitment and cost object, and the server copies a share from each.
    for (const char* sql : {
             "INSERT INTO ZELTA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (31, 'RATEIO SALGA E EXPEDIÇÃO')",
             "INSERT INTO ZELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
             "PERCENTUAL) VALUES (311, 31, 4101, 320, 60)",
             "INSERT INTO ZELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
             "PERCENTUAL) VALUES (312, 31, 4102, 321, 40)",
         })
        db.exec(QString::fromUtf8(sql));
    modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        // Empty: the item is saved, nothing asked.
        f.SpeedButton2->click();
        EXPECT_EQ(partilhas().size(), 1);
        f.Edit2->setText(QStringLiteral("31"));
        // The exit handler is called directly, as with typed input that loses focus. It loads the
        // table's description into Label29, and the question asked afterwards quotes that
        // description.
        f.Edit2Exit(f.Edit2);
        EXPECT_EQ(f.Label29->text(), QStringLiteral("RATEIO SALGA E EXPEDIÇÃO"));
        // Answering no must leave the shares as they were. The same question is then answered with
        // yes, so both ways out are covered with the table still chosen.
        dialogs.expect(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela RATEIO SALGA E EXPEDIÇÃO?"), ui::mrNo);
        f.SpeedButton2->click();
        dialogs.verify();
        EXPECT_EQ(partilhas().size(), 1);
        dialogs.expect(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela RATEIO SALGA E EXPEDIÇÃO?"), ui::mrYes);
        f.SpeedButton2->click();
        dialogs.verify();
        // Three shares: the existing 9001 and one for each of the table's two lines. The table
        // adds to the shares already typed and does not replace them.
        EXPECT_EQ(f.Q_Objeto_Custo_Empenho.recordCount(), 3);
        f.AbreObjetosCusto();
        EXPECT_EQ(f.lblADistribuir->text(), QStringLiteral("0,00"));
        salvaPicture(f, "incoming-item-distribution-table.png");
    });
    // 2916.63 of what remains: 60 % and 40 %.
    core::Decimal soma;
    // 60 % of 2916.63 is 1749.978 and 40 % is 1166.652, neither of them a whole number of cents.
    // The test fixes only the sum: with the 1458.37 already there it must be exactly 4375, so no
    // cent may be lost or gained in rounding.
    for (const QVariantList& r : partilhas()) soma += core::Decimal::fromVariant(r.value(3));
    EXPECT_EQ(soma, core::Decimal(4375));
}

// --- Trip expenses -----------------------------------------------------------------

class ItemDespesasViagem : public ItemDistribuicao {
protected:
    using ItemDistribuicao::ItemDistribuicao;
    // The trip expenses come on top of the distribution data, whose accounts, cost objects and
    // share 9001 they use. The vehicle's name contains an apostrophe on purpose, doubled in the
    // SQL, because the filter test searches for it.
    void SetUp() override {
        ItemDistribuicao::SetUp();
        // The expenses must carry the note's own supplier or the import window would not list
        // them, so the supplier is read from the note.
        const QVariant fornecedor =
            db.value(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(kNota));
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (501, 9501, 10, "
                                "'CAMINHÃO D''ÁVILA 01')"),
                 QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
                                "VALUES (7199, 4199, 'OUTRA EMPRESA', 11)"),
                 QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM) VALUES (801)"),
             })
            db.exec(sql);
        // Diesel twice, a toll, one already imported and one of another company's account.
        const struct {
            // Of these five, 8011, 8012 and 8013 can be imported. 8014 is already linked to share
            // 9001, and 8015 is on account 7199 of company 11. The link is kept as text because it
            // goes into the statement unquoted, as either the word NULL or a key.
            int id, bem, conta;
            const char* quantidade;
            const char* valor;
            const char* ligada;
        } despesas[] = {
            {8011, 501, 7102, "312.450", "1874.39", "NULL"}, {8012, 501, 7102, "120.000", "719.88", "NULL"},
            {8013, 501, 7101, "0", "86.40", "NULL"},          {8014, 501, 7102, "50", "300.00", "9001"},
            {8015, 501, 7199, "10", "60.00", "NULL"},
        };
        for (const auto& d : despesas)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, "
                                   "ID_BEM, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, QUANTIDADE, DESPESA_VALOR, "
                                   "ID_OBJETO_CUSTO_ITEM_ENTRADA) VALUES (%1, 801, %2, %3, %4, 321, %5, %6, %7)")
                        .arg(d.id)
                        .arg(fornecedor.toString())
                        .arg(d.bem)
                        .arg(d.conta)
                        .arg(QLatin1String(d.quantidade), QLatin1String(d.valor), QLatin1String(d.ligada)));
    }
    // Saving closes the import window by itself, so it is closed here only when `acao` left it
    // open. The surrounding modifica then closes the item's window.
    void importa(const std::function<void(Despesas&)>& acao) {
        modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            runner.expectForm<Despesas>([&](Despesas& p) {
                acao(p);
                if (p.isVisible()) p.close();
            });
            f.btnDespesa->click();
            runner.verify();
        });
    }
    // This looks only at the link and not at the account's company, so 8015 counts as free
    // although the import never lists it. Before an import the result has four rows, while the
    // window shows three.
    QList<QVariantList> livres() {
        return db.rows(QStringLiteral("SELECT ID_CTE_VIAGEM_DESPESA FROM ZELTA_FIS.CTE_VIAGEM_DESPESA WHERE "
                                      "ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL ORDER BY 1"));
    }
};

// Only the supplier's free expenses on the company's accounts are listed; the
// ticked ones become shares with their commitment, cost object, vehicle,
// amount and quantity, each linked to its expense; deleting a share frees it.
TEST_F(ItemDespesasViagem, ImportLinksEachShareAndDeleteFreesIt) {
    importa([&](Despesas& p) {
        ASSERT_EQ(p.Q_ViagemDespesa.recordCount(), 3);
        EXPECT_EQ(p.cbCampo->currentText(), QStringLiteral("Cód. Veiculo"));
        EXPECT_EQ(p.cbOperador->currentText(), QStringLiteral("Contendo"));
        // The vehicle, the account and the cost object sit under their bands.
        EXPECT_EQ(p.cxGrid1->bands(),
                  (QStringList{QStringLiteral("Veículo"), QStringLiteral("Conta contábil"), QStringLiteral("Objeto de Custo")}));
        // Each column becomes "band:caption", with a dash for a column outside the bands (negative
        // band index). One list comparison then covers the order of the columns, their captions
        // and their bands together.
        QStringList sobBanda;
        for (ui::GridColumn* c : p.cxGrid1->columns())
            sobBanda << (c->band() < 0 ? QStringLiteral("-") : p.cxGrid1->bands().at(c->band())) + QLatin1Char(':') + c->caption();
        EXPECT_EQ(sobBanda, (QStringList{QStringLiteral("-:Selecionado"), QStringLiteral("-:Viagem"),
                                         QStringLiteral("Veículo:Cód. Veiculo"), QStringLiteral("Veículo:Descrição Veiculo"),
                                         QStringLiteral("Conta contábil:Conta"), QStringLiteral("Conta contábil:Descrição Conta"),
                                         QStringLiteral("Objeto de Custo:Cód. Obj. Custo"),
                                         QStringLiteral("Objeto de Custo:Descrição Objeto Custo"),
                                         QStringLiteral("-:Valor Despesa")}));
        ASSERT_TRUE(p.Q_ViagemDespesa.locate(QStringLiteral("ID_CTE_VIAGEM_DESPESA"), 8011));
        // A tick is an ordinary edit of the SELECIONADO column, and it has to be posted before
        // moving to the next row. The total label then shows the sum of the ticked rows: 1874.39 +
        // 719.88 = 2594.27.
        p.Q_ViagemDespesa.edit();
        p.Q_ViagemDespesa.fieldByName("SELECIONADO").setValue(1);
        p.Q_ViagemDespesa.post();
        ASSERT_TRUE(p.Q_ViagemDespesa.locate(QStringLiteral("ID_CTE_VIAGEM_DESPESA"), 8012));
        p.Q_ViagemDespesa.edit();
        p.Q_ViagemDespesa.fieldByName("SELECIONADO").setValue(1);
        p.Q_ViagemDespesa.post();
        EXPECT_EQ(p.lblTotalSelecionado->text(), QStringLiteral("2.594,27"));
        salvaPicture(p, "incoming-item-trip-expenses.png");
        p.btnGravar->click();
        EXPECT_FALSE(p.isVisible());
    });
    // Index 0 is the share from the set-up. The imported ones follow in key order, so index 1
    // belongs to expense 8011 and index 2 to 8012, which the amount and link checks below confirm.
    const QList<QVariantList> s = partilhas();
    ASSERT_EQ(s.size(), 3);
    for (int i : {1, 2}) {
        // The expense holds account 7102 and no commitment. The import has to find the commitment
        // that uses that account, which is 4102.
        EXPECT_EQ(s.at(i).value(1).toInt(), 4102);
        EXPECT_EQ(s.at(i).value(2).toInt(), 321);
        EXPECT_EQ(s.at(i).value(4).toInt(), 501);
    }
    EXPECT_EQ(core::Decimal::fromVariant(s.at(1).value(3)), core::Decimal::parse(QStringLiteral("1874.39")));
    EXPECT_EQ(core::Decimal::fromVariant(s.at(1).value(5)), core::Decimal::parse(QStringLiteral("312.45")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM ZELTA_FIS.CTE_VIAGEM_DESPESA WHERE "
                                      "ID_CTE_VIAGEM_DESPESA = 8012")),
              s.at(2).value(0));
    // Four expenses were free and two have been imported, so 8013 and 8015 are left.
    EXPECT_EQ(livres().size(), 2);
    // The imported share opens locked, and deleting it frees its expense.
    modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        ASSERT_TRUE(f.Q_Objeto_Custo_Empenho.locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), s.at(2).value(0)));
        runner.expectForm<Partilha>([&](Partilha& p) {
            // These are the controls for what came from the expense. If they could be edited, the
            // share could drift away from the expense it is linked to.
            for (QWidget* w : std::initializer_list<QWidget*>{p.DBEdit2, p.DBEdit1, p.DBEdit3, p.DBEdit4, p.b_empenho})
                EXPECT_FALSE(w->isEnabled());
            p.close();
        });
        f.b_modify_obj_custo_empenho->click();
        runner.verify();
        // The share is located again before the delete, because the button acts on the current
        // record and the current record must not depend on what closing the editor did.
        ASSERT_TRUE(f.Q_Objeto_Custo_Empenho.locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), s.at(2).value(0)));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        f.b_exc_obj_custo_empenho->click();
        dialogs.verify();
    });
    EXPECT_EQ(partilhas().size(), 2);
    EXPECT_EQ(livres().size(), 3);
}

// A second clerk, on a session of his own, on the same trip expenses.
class ItemDespesasViagemDuasEstacoes : private ArquivoCompartilhado, public ItemDespesasViagem {
protected:
    // The base classes are built in the order of their declaration, so the shared database file
    // exists before its connection is handed to ItemDespesasViagem. Swapping the two bases would
    // use `arquivo` before it is constructed.
    ItemDespesasViagemDuasEstacoes() : ItemDespesasViagem(arquivo.open()) {}
    // The second session is opened after both bases are complete and is closed before either of
    // them is destroyed, so it never outlives the shared file.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Expense 8014 came in with share 9001. While clerk A's question to delete
// that share is up, clerk B moves the expense to a share of his own: A's share
// goes, and B's expense stays with B's share.
TEST_F(ItemDespesasViagemDuasEstacoes, DeletingAShareLeavesAnExpenseTheOtherClerkMovedMeanwhile) {
    modifica([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        ASSERT_TRUE(f.Q_Objeto_Custo_Empenho.locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), 9001));
        // The update runs while the question is on screen, which is after the share was chosen and
        // before the yes is carried out. No share row 9777 is inserted: the changed link alone is
        // enough to tell whether the delete releases by the present link or by what was read
        // earlier.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).meanwhile([this] {
            outro->execute(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = 9777 "
                                          "WHERE ID_CTE_VIAGEM_DESPESA = 8014"));
        });
        f.b_exc_obj_custo_empenho->click();
        dialogs.verify();
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 9001"))
                  .toInt(),
              0);
    // Releasing must touch only expenses whose link still names 9001 at that moment. Clearing 8014
    // by its own key would give null here and lose the other clerk's link.
    EXPECT_EQ(db.value(QStringLiteral("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM ZELTA_FIS.CTE_VIAGEM_DESPESA WHERE "
                                      "ID_CTE_VIAGEM_DESPESA = 8014"))
                  .toInt(),
              9777);
}

// The quick filter binds its content: a quote is a character, a number column
// refuses text and keeps the list, and "tick all" ticks only the rows shown.
TEST_F(ItemDespesasViagem, TheQuickFilterBindsItsContent) {
    importa([&](Despesas& p) {
        // The filter works on the column whose caption is chosen here, with the preset operator
        // "Contendo". All three listed expenses belong to the same vehicle, so a part of its
        // description must find all of them.
        p.cbCampo->setCurrentText(QStringLiteral("Descrição Veiculo"));
        p.edtConteudo->setText(QStringLiteral("D'ÁVILA"));
        p.btnLocalizar->click();
        EXPECT_EQ(p.Q_ViagemDespesa.recordCount(), 3);
        // Taken as plain text, this content occurs in no description and the list must be empty.
        // Rows would appear only if its quotes had become part of the statement.
        p.edtConteudo->setText(QStringLiteral("X' OR '1'='1"));
        p.btnLocalizar->click();
        EXPECT_EQ(p.Q_ViagemDespesa.recordCount(), 0);
        p.cbCampo->setCurrentText(QStringLiteral("Valor Despesa"));
        p.edtConteudo->setText(QStringLiteral("muito"));
        dialogs.expect(QStringLiteral("Valor Inválido!")).type(ui::mtError);
        p.btnLocalizar->click();
        dialogs.verify();
        // The refused content starts no new search, so the list still shows the empty result of
        // the search before it.
        EXPECT_EQ(p.Q_ViagemDespesa.recordCount(), 0);
        // The column "Conta" shows the account's number and not its key, so 4102 finds the
        // expenses on account 7102, which are 8011 and 8012. The toll 8013 is on number 4101 and
        // drops out.
        p.cbCampo->setCurrentText(QStringLiteral("Conta"));
        p.cbOperador->setCurrentText(QStringLiteral("="));
        p.edtConteudo->setText(QStringLiteral("4102"));
        p.btnLocalizar->click();
        ASSERT_EQ(p.Q_ViagemDespesa.recordCount(), 2);
        p.btnMarcarTodosImportar->click();
        p.edtConteudo->clear();
        p.btnLocalizar->click();
        // The whole list again: the ticks were on the shown rows, which a new list forgets.
        EXPECT_EQ(p.Q_ViagemDespesa.recordCount(), 3);
        p.edtConteudo->setText(QStringLiteral("4102"));
        p.btnLocalizar->click();
        // The rows have to be ticked again, because the search before this one fetched a new list
        // without ticks. With the filter still on, only the two rows shown are saved.
        p.btnMarcarTodosImportar->click();
        p.btnGravar->click();
    });
    EXPECT_EQ(partilhas().size(), 3);
    ASSERT_EQ(livres().size(), 2);
    // The toll 8013 was on the full list but not on the filtered one. It must still be free, which
    // shows that rows hidden by the filter were not imported.
    EXPECT_EQ(livres().at(0).value(0).toInt(), 8013);
}

// A failure in the middle of an import leaves no share and no link.
TEST_F(ItemDespesasViagem, AFailureMidImportLeavesNothing) {
    // The second expense's share would take a key already used.
    importa([&](Despesas& p) {
        p.btnMarcarTodosImportar->click();
        // Reading NEXTVAL uses up that number, so the import's first share gets proxima + 1 and
        // the second proxima + 2. If 5000 is read, the keys are 5001 and 5002, and 5002 is the one
        // occupied below. The first share is thus already written when the second fails, which is
        // the situation the test needs.
        const double proxima = db.value(QStringLiteral("SELECT ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL FROM DUAL")).toDouble();
        // The occupying row is put on note 110002, so partilhas(), which looks at note 110001,
        // does not count it.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (%1, 110002, 11001, 1190, 4101, 1)")
                    .arg(proxima + 2));
        // The handler is called directly and not through a click, because Qt does not support
        // exceptions that travel out through its signal delivery. The window must have closed even
        // though the import failed.
        EXPECT_THROW(p.btnGravarClick(nullptr), std::exception);
        EXPECT_FALSE(p.isVisible());
    });
    EXPECT_EQ(partilhas().size(), 1);
    // All four free expenses are free again, including the one whose share had already been
    // written before the failure.
    EXPECT_EQ(livres().size(), 4);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The list's backing array lives as long as this namespace-level variable does, so it can be
// passed to modificaItem at any time during the run.
const std::initializer_list<const char*> kDemoFrota = {"10_faturamento.sql", "13_titulos_pagar_distribuicao.sql",
                                                       "24_itens_entrada.sql", "76_notas_entrada_antigas_previdencia.sql",
                                                       "83_distribuicao_frota.sql"};

// The demo's diesel from the plant's carrier: the distribution page offers
// the two trip expenses, imports them as the trucks' shares, and the whole
// value is then distributed.
TEST_F(ItemNotaEntradaDemo, TheCarriersDieselIsSharedByItsTripExpenses) {
    modificaItem(118301, kDemoFrota, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        // A failed locate is accepted when the grid already stands on the wanted item. What
        // matters is that item 1183011 is the current record.
        ASSERT_TRUE(d.Q_Item_Entrada.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 1183011) ||
                    d.Q_Item_Entrada.fieldByName("SEQUENCIAL_ITEM_ENTRADA").asInteger() == 1183011);
        EXPECT_TRUE(f.TabSheet2->tabVisible());
        EXPECT_TRUE(f.MaterialFamiliaCombustivel());
        runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Despesa_Novo& p) {
            EXPECT_EQ(p.Q_ViagemDespesa.recordCount(), 2);
            p.btnMarcarTodosImportar->click();
            EXPECT_EQ(p.lblTotalSelecionado->text(), QStringLiteral("2.717,28"));
            p.btnGravar->click();
        });
        f.btnDespesa->click();
        runner.verify();
        // The shares are opened again after the import, so the record count and the two labels
        // checked next describe what was stored.
        f.AbreObjetosCusto();
        // Two shares for two expenses: the item had none before the import, and the amount
        // distributed equals the total ticked, which leaves 0,00 to distribute.
        EXPECT_EQ(f.Q_Objeto_Custo_Empenho.recordCount(), 2);
        EXPECT_EQ(f.lblValorDistribuido->text(), QStringLiteral("2.717,28"));
        EXPECT_EQ(f.lblADistribuir->text(), QStringLiteral("0,00"));
        f.PageControl1->setActivePage(f.TabSheet2);
        // The page's show handler is called explicitly, so the page is filled in before the
        // picture is taken, whether or not switching the page has already triggered it.
        f.TabSheet2Show(f.TabSheet2);
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/incoming-item-distribution-tab.png")));
        // This test does not go through modifica, so it repeats the same ending itself: cancel an
        // unfinished edit of the item, then close the window.
        if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
        f.close();
    });
}

} // namespace
} // namespace zelta::test
