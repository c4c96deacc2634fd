// ICMS/IPI rows typed by hand on the taxes tab: what the taxation dialog lets
// the clerk change, and the rows the tab's add button stores.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "platform/ui/DataControls.h"

#include <QRadioButton>

namespace zelta::test {
namespace {

// Seeds the tax rows and observations that the tests below rely on, then lets them open a note
// through altera and drive the taxation dialog. The dialog works on the current record of
// Q_Grid_Tributacao, so the tests read and set fields on that query while the dialog is open, and
// must post or cancel the record before going on.
class TributacaoDigitada : public DetalheAberto {
protected:
    // The base SetUp runs first because the UPDATE needs note 110004 to exist. The three
    // observations share operation 1101 and tax type 1: treatment 3 has a text for company 10 and
    // a general one, treatment 2 just a general one. A test can therefore tell the company's text
    // from the fallback.
    void SetUp() override {
        DetalheAberto::SetUp();
        for (const char* sql : {
                 // The freight CT-e still open, so the list shows it.
                 "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004",
                 "INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (1, 1101, 1, 3, 10, "
                 "'ICMS outras: empresa 10')",
                 "INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (2, 1101, 1, 3, "
                 "NULL, 'ICMS outras: geral')",
                 "INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (3, 1101, 1, 2, "
                 "NULL, 'ICMS isento: geral')",
                 // A generated row and a typed one on the goods note and on the freight CT-e.
                 "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, "
                 "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                 "VALUES (900501, 110001, 1, 1, 1101, 4375, 12, 525, 'A')",
                 "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, "
                 "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                 "VALUES (900502, 110001, 2, 3, 1101, 100, 0, 0, 'M')",
                 "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, "
                 "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                 "VALUES (900503, 110004, 1, 2, 1101, 50, 0, 0, 'M')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Returns the enabled state of the treatment buttons in the order findChildren yields them.
    // Comparing the whole list with an expected one also checks how many buttons there are.
    static QList<bool> opcoes(TF_Nota_Entrada_Detalhe_Tributacao_Novo& f) {
        QList<bool> o;
        for (QRadioButton* r : f.cx->findChildren<QRadioButton*>()) o << r->isEnabled();
        return o;
    }
};

// Crosses the kind of note with the origin of the row. Editing is open on goods note 110001 for a
// new row or one of origin 'M', and closed for origin 'A' and for both rows of freight note
// 110004.
TEST_F(TributacaoDigitada, DialogOpensOnlyTypedRowsOfGoodsNotesAsExemptOrOther) {
    // Positions follow opcoes, counted from 0. Index 2 is the button that the next test clicks to
    // get treatment 3.
    const QList<bool> isentasOutras{false, true, true, false, false};
    const struct {
        const char* caso;
        int nota;
        int linha;  // 0: a new row
        bool aberta;
    } casos[] = {
        {"new row of a goods note", 110001, 0, true},
        {"typed row of a goods note", 110001, 900502, true},
        {"generated row of a goods note", 110001, 900501, false},
        {"new row of a freight note", 110004, 0, false},
        {"typed row of a freight note", 110004, 900503, false},
    };
    for (const auto& c : casos) {
        altera(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            db::Query& t = d.Q_Grid_Tributacao;
            // The rows must be loaded before locate can find 900501 to 900503.
            d.abreGridTributacao();
            // The expectations on the form sit in a callback, so they would be skipped silently if
            // the dialog did not open. This flag turns that into a failure.
            bool mostrou = false;
            // Registered before NovoRegistro or AlteraRegistro is called, because the dialog opens
            // and the callback runs inside those calls.
            runner.expectForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& f) {
                mostrou = true;
                EXPECT_EQ(f.DBEdit1->isEnabled(), c.aberta) << c.caso;
                EXPECT_EQ(f.cx->isEnabled(), c.aberta) << c.caso;
                EXPECT_EQ(f.rtipoimposto->isEnabled(), c.aberta) << c.caso;
                EXPECT_EQ(f.DBEdit4->isEnabled(), c.aberta) << c.caso;
                // Rate and credited tax are never typed here.
                EXPECT_FALSE(f.DBEdit2->isEnabled()) << c.caso;
                EXPECT_FALSE(f.DBEdit3->isEnabled()) << c.caso;
                // With the group disabled as a whole, the state of its single buttons is not
                // compared.
                if (c.aberta) {
                    EXPECT_EQ(opcoes(f), isentasOutras) << c.caso;
                }
                if (c.linha == 0) {
                    // A new row starts as ICMS; exempt on a goods note.
                    EXPECT_EQ(t.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger(), 1) << c.caso;
                    // The starting treatment depends on the note: 2 on the goods note, 1 on the
                    // freight note, where the clerk cannot change it.
                    EXPECT_EQ(t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), c.aberta ? 2 : 1) << c.caso;
                    EXPECT_EQ(t.fieldByName("ORIGEM").asString(), QStringLiteral("M")) << c.caso;
                }
                // Drops the insert or edit still pending on the shared record before the form
                // closes, so the case stores nothing.
                t.cancel();
                f.close();
            });
            if (c.linha == 0) {
                d.F_Tributacao->NovoRegistro(t);
            } else {
                // A failed ASSERT returns from this lambda, not from the test, so the remaining
                // cases still run.
                ASSERT_TRUE(t.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), c.linha)) << c.caso;
                d.F_Tributacao->AlteraRegistro(t);
            }
            EXPECT_TRUE(mostrou) << c.caso;
            runner.verify();
        });
    }
}

// Clicks the add button first without a CFOP, which ends in a message, then with 1101 for two
// rows. The saved row is read back from the database, not from the grid.
TEST_F(TributacaoDigitada, AddButtonNeedsACfopAndStoresTheTypedRowsWithTheirObservation) {
    const struct {
        const char* caso;
        bool outras;        // the clerk picks "Outras" (else the "Isentas" it starts with)
        bool saiDoGrupo;    // and leaves the treatment group
        double base;
        int tributacao;
        const char* observacao;
    } casos[] = {
        {"other, leaving the group: the company's observation", true, true, 250, 3, "ICMS outras: empresa 10"},
        {"exempt, observation on save", false, false, 80, 2, "ICMS isento: geral"},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsImpostos);
        d.b_adiciona_tributacao->setEnabled(true);
        // A Qt combo box accepts setEditText only while it is editable, so this has to come before
        // the text is set.
        d.Edit1->setEditable(true);
        d.Edit1->setEditText(QString());
        dialogs.expect(QStringLiteral("Informe a Natureza de Operação!"));
        d.b_adiciona_tributacaoClick(d.b_adiciona_tributacao);
        dialogs.verify();
        runner.verify();

        for (const auto& c : casos) {
            d.Edit1->setEditable(true);
            d.Edit1->setEditText(QStringLiteral("1101"));
            // Reset for each case and filled in the callback. If the dialog does not open, the key
            // stays 0 and the ASSERT_GT below stops the test body before it looks up a row.
            int chave = 0;
            runner.expectForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& f) {
                db::Query& t = d.Q_Grid_Tributacao;
                // The new record already has its key while the dialog is open. It is kept here
                // because the row is looked up by that key after saving.
                chave = int(t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").asInteger());
                EXPECT_EQ(f.rtipoimposto->value(), QStringLiteral("1")) << c.caso;
                EXPECT_EQ(f.cx->value(), QStringLiteral("2")) << c.caso;
                // Index 2 moves the treatment from the initial 2 to 3.
                if (c.outras) f.cx->findChildren<QRadioButton*>().at(2)->click();
                // Calls the group's exit handler directly. The exempt case skips it, so its
                // observation can come from nowhere but the save.
                if (c.saiDoGrupo) f.cxExit();
                t.fieldByName("BASE_CALCULO").setValue(c.base);
                click(f, QStringLiteral("B_Grava"));
            });
            d.b_adiciona_tributacaoClick(d.b_adiciona_tributacao);
            runner.verify();
            ASSERT_GT(chave, 0) << c.caso;
            // The columns are joined into one text so that a single comparison covers the row. The
            // first case gives 110001|1|3|1101|250|0|M|ICMS outras: empresa 10, which shows the
            // company's observation winning over the general one. The second gives treatment 2,
            // base 80 and the general exempt text.
            EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA || '|' || CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO "
                                              "|| '|' || CODIGO_NATUREZA_OPERACAO || '|' || BASE_CALCULO || '|' || IMPOSTO_CREDITADO || '|' "
                                              "|| ORIGEM || '|' || OBSERVACOES FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                              "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = %1")
                                   .arg(chave))
                          .toString(),
                      QStringLiteral("110001|1|%1|1101|%2|0|M|%3")
                          .arg(c.tributacao)
                          .arg(c.base)
                          .arg(QString::fromUtf8(c.observacao)))
                << c.caso;
        }
        guardaImagem(d, QStringLiteral("nota_entrada_impostos_digitados.png"));
    });
}

// Leaving the observation forwards, by Enter or Tab, saves and closes. Tab on the base or
// Shift+Tab on the observation keeps the dialog open and stores nothing.
TEST_F(TributacaoDigitada, GoingOnPastTheLastValueSavesTheRowAndCloses) {
    const struct {
        const char* caso;
        const char* campo; // where the clerk is
        int tecla;
        bool grava;
    } casos[] = {
        {"Enter on the observation", "DBEdit5", Qt::Key_Return, true},
        {"Tab on the observation", "DBEdit5", Qt::Key_Tab, true},
        {"Tab on the base goes on to the next value", "DBEdit1", Qt::Key_Tab, false},
        {"Shift+Tab on the observation goes back", "DBEdit5", Qt::Key_Backtab, false},
    };
    // The base 321 marks the rows typed by this test, so the seeded rows of the note are not
    // counted.
    const auto linhas = [this] {
        return conta(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 "
                           "AND BASE_CALCULO = 321"));
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsImpostos);
        d.b_adiciona_tributacao->setEnabled(true);
        for (const auto& c : casos) {
            d.Edit1->setEditable(true);
            d.Edit1->setEditText(QStringLiteral("1101"));
            // Taken again for each case because saved rows pile up: the counts after the four
            // cases are 1, 2, 2 and 2.
            const int antes = linhas();
            runner.expectForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& f) {
                typeInto(f, QStringLiteral("DBEdit1"), QStringLiteral("321"));
                find<QWidget>(f, QString::fromLatin1(c.campo))->setFocus(Qt::OtherFocusReason);
                // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier set.
                pressKey(f, c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                EXPECT_EQ(f.isVisible(), !c.grava) << c.caso;
                if (f.isVisible()) {
                    // Checks that focus is still on a named widget, without fixing which one.
                    EXPECT_NE(focusedName(), QString()) << c.caso;
                    // The dialog did not save, so its pending row is dropped here; otherwise the
                    // next click would start with it still open.
                    d.Q_Grid_Tributacao.cancel();
                    f.close();
                }
            });
            d.b_adiciona_tributacaoClick(d.b_adiciona_tributacao);
            runner.verify();
            EXPECT_EQ(linhas(), antes + (c.grava ? 1 : 0)) << c.caso;
        }
    });
}

} // namespace
} // namespace zelta::test
