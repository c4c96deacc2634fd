// The other-taxes dialog of the taxes tab: the tax type's fixed rate and
// withholding panel, the withholding-code check, the credited tax that
// follows rate x base unless released, the stored row and the read-only mode
// of a closed note.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>

namespace zelta::test {
namespace {

// Drives the dialog that adds or changes one extra tax row of an incoming note, checking what it
// shows and what reaches the database. Tests open a note through altera, register a handler with
// runner.expectForm, then call the add or modify button's handler; the dialog opens inside that
// call and the registered code runs there. The dialog's MainTable and the window's
// Q_Outra_Tributacao serve as one row, written through one and read through the other.
// Expectations for forms and messages must be set before the action that triggers them, and verify
// comes after it.
class OutrosImpostosDialogo : public DetalheAberto {
protected:
    // The base data must be in place first: the UPDATE changes an existing tax 20 and would
    // silently touch nothing without it. Both new taxes get a row for country 1058, so the country
    // never explains a refusal of 40 or 42.
    void SetUp() override {
        DetalheAberto::SetUp();
        for (const char* sql : {
                 // IRRF (20) asks for its withholding code; 40 has a fixed rate; 42 only for other categories.
                 "UPDATE ZELTA_FIS.TIPO_IMPOSTO SET INCLUIR_DIRF = 1, RETENCAO_FONTE = 1 WHERE CODIGO_TIPO_IMPOSTO = 20",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, TIPO_ALIQUOTA_IMP_RETENCAO, "
                 "ALIQUOTA_FIXA_IMP_RETENCAO) VALUES (40, 'ISS RETIDO', 1, 1, 'F', 1.5)",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, PERMITIR_TODAS_CATEGORIAS) "
                 "VALUES (42, 'CSLL RETIDA', 1, 0)",
                 "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 40)",
                 "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 42)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Writing the field does not move the focus, so the exit handler that reacts to a new tax is
    // called by hand. An Abort raised there passes through to the caller, which lets a test wrap
    // this call in EXPECT_THROW.
    static void tipo(TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f, const QVariant& codigo) {
        f.MainTable->fieldByName("CODIGO_TIPO_IMPOSTO").setValue(codigo);
        f.DBEdit4Exit(f.DBEdit4);
    }
    static double valor(TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f, const char* campo) {
        return f.MainTable->fieldByName(campo).asFloat();
    }
};

// One dialog session goes through the steps in sequence, each starting from the row the previous
// one left: fixed rate, withholding code, refused category, then computed and released tax. Moving
// a step changes what the later ones prove.
TEST_F(OutrosImpostosDialogo, TaxTypeWithholdingAndCreditedTaxFollowTheClerk) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsImpostos);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f) {
            db::Query& t = d.Q_Outra_Tributacao;
            EXPECT_TRUE(f.DBEdit4->isEnabled()) << "a new row takes its tax";
            // The row starts with 1 here, while the stored row at the end must hold 0, so the
            // value has to change between opening and storing a tax withheld at source.
            EXPECT_EQ(t.fieldByName("DESTACADO").asInteger(), 1);

            // A fixed-rate tax sets and locks the rate.
            tipo(f, 40);
            // The 1.5 comes from ALIQUOTA_FIXA_IMP_RETENCAO of the seeded tax 40, whose
            // TIPO_ALIQUOTA_IMP_RETENCAO is 'F'.
            EXPECT_DOUBLE_EQ(valor(f, "ALIQUOTA"), 1.5);
            EXPECT_FALSE(f.DBEdit2->isEnabled());
            EXPECT_EQ(t.fieldByName("NOME_IMPOSTO").asString(), QStringLiteral("ISS RETIDO"));
            // Tax 40 is withheld at source too, but its INSERT gives no INCLUIR_DIRF, so
            // RETENCAO_FONTE alone must not bring up the panel.
            EXPECT_FALSE(f.PanelCodigoRetencao->isVisibleTo(&f));

            // A DIRF tax asks for its withholding code; another one clears it.
            tipo(f, 20);
            // The rate lock belongs to the tax type: going from 40 to 20 has to open the edit
            // again.
            EXPECT_TRUE(f.DBEdit2->isEnabled());
            EXPECT_TRUE(f.PanelCodigoRetencao->isVisibleTo(&f));
            // Three outcomes of the code check: a code that is not found, one that exists but is
            // not allowed for tax 20, and an accepted one, marked by a null recusa. The accepted
            // code stays last, so the row still holds 8045 when the next step checks that a change
            // of tax clears it.
            const struct {
                const char* codigo;
                const char* recusa;
            } codigos[] = {{"0", "Atenção! Código Retenção não localizado. Por favor verifique."},
                           {"5952", "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"},
                           {"8045", nullptr}};
            for (const auto& c : codigos) {
                t.fieldByName("CODIGO_RETENCAO").setAsString(QString::fromLatin1(c.codigo));
                if (c.recusa) {
                    // The message is announced before the exit handler runs, because the handler
                    // shows it and then raises Abort; verify after each refusal ties the message
                    // to its own code.
                    dialogs.expect(QString::fromUtf8(c.recusa));
                    EXPECT_THROW(f.DBEdit5Exit(f.DBEdit5), Abort) << c.codigo;
                    dialogs.verify();
                } else {
                    f.DBEdit5Exit(f.DBEdit5);
                    EXPECT_FALSE(t.fieldByName("DESCRICAO_CODIGO_RETENCAO").asString().isEmpty());
                }
            }
            tipo(f, 40);
            EXPECT_TRUE(t.fieldByName("CODIGO_RETENCAO").isNull());
            EXPECT_FALSE(f.PanelCodigoRetencao->isVisibleTo(&f));

            dialogs.expect(QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro "
                                          "de Tipo Imposto!"));
            // Tax 42 has its country row and is an entry tax, so the refusal rests on the
            // category: it was seeded with PERMITIR_TODAS_CATEGORIAS at 0.
            EXPECT_THROW(tipo(f, 42), Abort);
            dialogs.verify();

            // Rate x base, until the clerk releases the credited tax; a new base takes the release back.
            tipo(f, 20);
            // The change to tax 40 emptied the code, so it is entered again. No exit handler is
            // called for it this time, and the stored row must still carry the matching id 1101.
            t.fieldByName("CODIGO_RETENCAO").setAsString(QStringLiteral("8045"));
            t.fieldByName("ALIQUOTA").setValue(10);
            f.DBEdit2Exit(f.DBEdit2);
            t.fieldByName("BASE_CALCULO").setValue(100);
            f.DBEdit1Exit(f.DBEdit1);
            // 100 x 10 % = 10. While the amount is computed its edit stays locked.
            EXPECT_DOUBLE_EQ(valor(f, "IMPOSTO_CREDITADO"), 10);
            EXPECT_FALSE(f.DBEdit3->isEnabled());
            // A click() emits clicked as well as toggled, as a user's click does; setChecked would
            // not emit clicked.
            f.chkLiberadoImposto->click();
            EXPECT_TRUE(f.DBEdit3->isEnabled());
            EXPECT_EQ(f.DBEdit3->palette().color(QPalette::Base), QColor(255, 255, 128));
            EXPECT_EQ(t.fieldByName("LIBERADO_IMPOSTO_CREDITADO").asInteger(), 1);
            // The 7 differs from the computed 10 on purpose. When the base becomes 200, the exit
            // must untick the release and write 200 x 10 % = 20; a result of 7 would mean the
            // typed amount had survived.
            t.fieldByName("IMPOSTO_CREDITADO").setValue(7);
            t.fieldByName("BASE_CALCULO").setValue(200);
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_FALSE(f.chkLiberadoImposto->isChecked());
            EXPECT_DOUBLE_EQ(valor(f, "IMPOSTO_CREDITADO"), 20);
            guardaImagem(f, QStringLiteral("nota_entrada_outro_imposto.png"));
            click(f, QStringLiteral("B_Grava"));
        });
        // The button is enabled by hand, so the test does not depend on when the window itself
        // allows adding a row.
        d.b_add_tributacao->setEnabled(true);
        // The whole dialog session registered above runs inside this call; when it returns, the
        // dialog has been dealt with and the grid's row can be counted.
        d.b_add_tributacaoClick(d.b_add_tributacao);
        runner.verify();
        EXPECT_EQ(d.Q_Outra_Tributacao.rowCount(), 1);
        guardaImagem(d, QStringLiteral("nota_entrada_outros_impostos.png"));
    });
    // Withheld at source: stored without highlight, with the withholding code's id.
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO || '|' || BASE_CALCULO || '|' || "
                                      "ALIQUOTA || '|' || IMPOSTO_CREDITADO || '|' || DESTACADO || '|' || ID_TIPO_RETENCAO_IRRF || '|' || "
                                      "LIBERADO_IMPOSTO_CREDITADO || '|' || ORIGEM FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 AND CODIGO_TIPO_IMPOSTO = 20"))
                  .toString(),
              QStringLiteral("20|1|200|10|20|0|1101|0|M"));
}

// Checks that the note's status, read each time the dialog opens, decides whether a stored row can
// be edited.
TEST_F(OutrosImpostosDialogo, AClosedNoteShowsItsRowsReadOnly) {
    // Inserted before the window opens, bypassing the dialog. It uses the fixed-rate tax 40, so
    // the rate edit has a reason of its own to stay locked even on an open note; the amounts
    // agree: 1000 x 1.5 % = 15.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                           "VALUES (900701, 110001, 40, 1, 1000, 1.5, 15, 'M')"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        d.AtualizaGridsTributacao();
        // The modify button needs a row to work on, so a wrong count stops here. ASSERT leaves
        // just this lambda, not the whole test.
        ASSERT_EQ(d.Q_Outra_Tributacao.rowCount(), 1);
        // The open status A comes last, which also shows that the lock of the earlier passes does
        // not stick.
        const struct {
            const char* situacao;
            bool editavel;
        } casos[] = {{"F", false}, {"C", false}, {"A", true}};
        for (const auto& c : casos) {
            // The status is changed in the open window's dataset, not in the database, so one
            // window serves the three cases.
            n.fieldByName("SITUACAO").setAsString(QString::fromLatin1(c.situacao));
            runner.expectForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f) {
                EXPECT_EQ(f.B_Grava->isEnabled(), c.editavel) << c.situacao;
                EXPECT_EQ(f.DBEdit1->isEnabled(), c.editavel) << c.situacao;
                EXPECT_EQ(f.chkLiberadoImposto->isEnabled(), c.editavel) << c.situacao;
                // Changing a stored row never changes its tax.
                EXPECT_FALSE(f.DBEdit4->isEnabled()) << c.situacao;
                EXPECT_FALSE(f.DBEdit2->isEnabled()) << c.situacao << ": a fixed rate";
                // Cancelling before closing drops any pending edit, so the next pass starts from
                // the stored row again.
                d.Q_Outra_Tributacao.cancel();
                f.close();
            });
            d.b_modifica_tributacao->setEnabled(true);
            d.b_modifica_tributacaoClick(d.b_modifica_tributacao);
            runner.verify();
        }
    });
}

// Compares the codes each search lists with the expected ones, then checks what a cancelled and a
// confirmed search leave in the row.
TEST_F(OutrosImpostosDialogo, SearchesOfferTheNotesTaxesAndThenTheTaxsWithholdingCodes) {
    // Each tax left out fails on a single condition: 43 has its country row but ENTRADA 0, 44 is
    // an entry tax without a country row, and 42 lacks just the category. A filter that stops
    // working therefore shows up as one extra code.
    for (const char* sql : {
             // PIS and ISS go to the ICMS/IPI grid of a goods note only; 43 is not an entry tax; 44 belongs to no
             // country.
             "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (3, 'PIS', 1)",
             "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (11, 'ISS', 1)",
             "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (43, 'IOF SAIDA', 0)",
             "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (44, 'IVA EXTERIOR', "
             "1)",
             "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 3)",
             "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 11)",
             "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 43)",
             // A second code for the income tax, and one of the INSS only.
             "INSERT INTO ZELTA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) "
             "VALUES (1102, '1708', 'Remuneração de serviços profissionais')",
             "INSERT INTO ZELTA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) "
             "VALUES (1103, '2631', 'Contribuição sobre serviços de terceiros')",
             "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO_RET_PERMITIDO (ID_TIPO_RETENCAO_IRRF, CODIGO_TIPO_IMPOSTO) VALUES "
             "(1102, 20)",
             "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO_RET_PERMITIDO (ID_TIPO_RETENCAO_IRRF, CODIGO_TIPO_IMPOSTO) VALUES "
             "(1103, 21)",
             // The freight CT-e open again.
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004",
         })
        db.exec(QString::fromUtf8(sql));
    const struct {
        const char* caso;
        int nota;
        bool categoriaCom42; // 42 is listed for the note's category
        // The order counts as well, since the lists are compared element by element. In the
        // freight case 3 stands before 11, so the codes sort as numbers; sorted as text, 3 would
        // come last.
        QStringList oferecidos;
        int escolhido;
        const char* nome;
    } casos[] = {
        {"goods note",
         110001,
         false,
         {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("40")},
         20,
         "IMPOSTO DE RENDA RETIDO NA FONTE"},
        {"a category that takes 42",
         110001,
         true,
         {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("40"), QStringLiteral("42")},
         42,
         "CSLL RETIDA"},
        {"freight note",
         110004,
         false,
         {QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("40")},
         11,
         "ISS"},
    };
    // Registers the next search window: its handler appends the listed codes to codigos, then
    // cancels when escolha is null or picks that value and confirms. The list is captured by
    // reference, so it must outlive the search, and callers clear it before using it again.
    const auto oferece = [this](const char* coluna, QStringList& codigos, const QVariant& escolha) {
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [&codigos, coluna, escolha](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                codigos << p.Query.fieldByName(QString::fromUtf8(coluna)).asString();
            if (escolha.isNull()) {
                click(d, QStringLiteral("B_Cancela"));
                return;
            }
            // Reading the list left the query at its end, so the wanted row has to be located
            // before confirming.
            ASSERT_TRUE(p.Query.locate(QString::fromUtf8(coluna), escolha));
            click(d, QStringLiteral("B_OK"));
        });
    };
    for (const auto& c : casos) {
        // Runs before the note is opened, once per case. The DELETE undoes the row of the case
        // before, otherwise 42 would also be offered for the freight note.
        db.exec(
            c.categoriaCom42
                ? QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, "
                                 "CODIGO_TIPO_IMPOSTO) VALUES (1101, 42)")
                : QStringLiteral("DELETE FROM ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA"));
        altera(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            clickTab(*d.PageControl1, d.tbsImpostos);
            runner.expectForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(
                [&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f) {
                    db::Query& t = d.Q_Outra_Tributacao;
                    // Cancelled (through F3 in the tax code): nothing changes.
                    QStringList codigos;
                    oferece("Código", codigos, QVariant());
                    // The same F3 key opens the tax search from this edit and the withholding
                    // search from DBEdit5, so the focus decides which one is meant.
                    f.DBEdit4->setFocus(Qt::OtherFocusReason);
                    pressKey(f, Qt::Key_F3);
                    // Confirms that the search really opened before its result is judged.
                    runner.verify();
                    EXPECT_EQ(codigos, c.oferecidos) << c.caso;
                    EXPECT_TRUE(t.fieldByName("CODIGO_TIPO_IMPOSTO").isNull()) << c.caso;

                    codigos.clear();
                    oferece("Código", codigos, c.escolhido);
                    click(f, QStringLiteral("b_imposto"));
                    runner.verify();
                    EXPECT_EQ(t.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger(), c.escolhido) << c.caso;
                    EXPECT_EQ(t.fieldByName("NOME_IMPOSTO").asString(), QString::fromUtf8(c.nome))
                        << c.caso;
                    // Only the income tax declares its withholding: its codes, in order, and the one chosen.
                    EXPECT_EQ(f.PanelCodigoRetencao->isVisibleTo(&f), c.escolhido == 20) << c.caso;
                    // Reached by the goods note, the case that picks tax 20.
                    if (c.escolhido == 20) {
                        QStringList retencoes;
                        oferece("Código Retenção", retencoes, QStringLiteral("1708"));
                        click(f, QStringLiteral("b_CodigoRetencao"));
                        runner.verify();
                        // Code 2631 is missing because it was allowed for tax 21 alone; 1708 was
                        // listed for tax 20 by this test.
                        EXPECT_EQ(retencoes, (QStringList{QStringLiteral("1708"), QStringLiteral("8045")}));
                        EXPECT_EQ(t.fieldByName("CODIGO_RETENCAO").asString(), QStringLiteral("1708"));
                        EXPECT_EQ(t.fieldByName("DESCRICAO_CODIGO_RETENCAO").asString(),
                                  QStringLiteral("Remuneração de serviços profissionais"));
                        retencoes.clear();
                        // Cancelling is tried again now that a code is chosen: 1708 must remain,
                        // whereas the first cancelled search could just show that an empty field
                        // stayed empty.
                        oferece("Código Retenção", retencoes, QVariant());
                        f.DBEdit5->setFocus(Qt::OtherFocusReason);
                        pressKey(f, Qt::Key_F3);
                        runner.verify();
                        EXPECT_EQ(t.fieldByName("CODIGO_RETENCAO").asString(), QStringLiteral("1708"))
                            << "kept on cancel";
                    }
                    // Drops the new row before closing, so the case adds no tax to the note.
                    t.cancel();
                    f.close();
                });
            d.b_add_tributacao->setEnabled(true);
            d.b_add_tributacaoClick(d.b_add_tributacao);
            runner.verify();
        });
    }
}

} // namespace
} // namespace zelta::test
