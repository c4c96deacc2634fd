// The barcode layout types of a bank: the default type, the field lines'
// order and column names, deleting a type with its fields, and copying a
// type to another bank.
#include "frame/C_PesquisaGlobal.h"
#include "frame/LibraryFrame.h"
#include "payables/banks/U_Config_Boleto.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/BancosFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zelta::test {

namespace {

const QString kOutroPadrao =
    QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.");
// Expected on closing an editor that still holds typed changes. The tests answer it with No, so
// the pending record must not reach the table.
const QString kSalvar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

} // namespace

// The two counters query the tables through db instead of reading the editors' datasets, so an
// expectation built on them checks what was stored, not what the screen shows.
class TiposCodBarTest : public BancosTest {
protected:
    int tipos(int banco) {
        return db
            .value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :B"),
                   {{QStringLiteral("B"), banco}})
            .toInt();
    }
    // Fields are counted by the type's key alone, without a join to TIPO_CODBAR, so fields left
    // behind by a deleted type would still be counted.
    int campos(const QVariant& tipo) {
        return db
            .value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :T"),
                   {{QStringLiteral("T"), tipo}})
            .toInt();
    }
    // Opens the bank's types tab and plays `acao` on the editor.
    void naAbaTipos(int banco, std::function<void(TF_Banco_Detalhe&)> acao) {
        altera(banco, [&](TF_Banco_Detalhe& d) {
            // The tab is brought to the front before acao runs, so the callbacks can go straight
            // to the type buttons.
            d.PageControl1->setActivePage(d.TabSheet_Tipos);
            acao(d);
            // acao may have closed the editor itself, in which case there is nothing left to
            // leave.
            if (d.isVisible()) {
                // Work on the types can leave the bank record in Edit, as the delete test shows.
                // Cancelling that edit first lets B_Sair close without a pending bank change.
                // Types and fields already stored are not undone by this: callers count them after
                // the editor has closed.
                if (lista->Q_Banco.state() != db::State::Browse) lista->Q_Banco.cancel();
                click(d, QStringLiteral("B_Sair"));
            }
        });
    }
};

TEST_F(TiposCodBarTest, ABankWithoutTypesWarnsOnDeleteAndCopyAndChangesNothing) {
    naAbaTipos(33, [&](TF_Banco_Detalhe& d) {
        EXPECT_TRUE(d.Q_TipoCodBar.isEmpty());
        // A message is announced before the click that raises it, because the click does not
        // return until the dialog has been answered. Each of the two buttons has its own wording,
        // so swapping them would be noticed.
        dialogs.expect(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"));
        click(d, QStringLiteral("bt_ExcluirTpCodBar"));
        dialogs.expect(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"));
        click(d, QStringLiteral("b_copiaTpCodBar"));
    });
    // The count covers the types of every bank, not only bank 33, so a copy that landed under
    // another bank would show up too.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TIPO_CODBAR")).toInt(), 4);
}

TEST_F(TiposCodBarTest, ASecondDefaultTypeIsRefusedAndUncheckingItSaves) {
    naAbaTipos(237, [&](TF_Banco_Detalhe& d) {
        // The form's script is registered before bt_AdicionaTpCodBar is clicked below, since it
        // has to run while that click is still in progress.
        runner.expectForm<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            // The type editor has no query of its own for the type: it edits the record of the
            // bank editor's Q_TipoCodBar, so the insert state is watched there.
            db::Query& q = d.Q_TipoCodBar;
            EXPECT_EQ(q.state(), db::State::Insert);
            EXPECT_FALSE(t.DBCheckBox_Padrao->isChecked());
            EXPECT_EQ(q.fieldByName("CODIGO_BANCO").asInteger(), 237);
            typeInto(t, QStringLiteral("DBEdit_Descricao"), QStringLiteral("BRADESCO TRIBUTOS"));
            // Bank 237 already has type 5602 as its default, so checking the box here makes a
            // second one and the save has to be refused.
            t.DBCheckBox_Padrao->click();
            dialogs.expect(kOutroPadrao).type(ui::mtInformation);
            click(t, QStringLiteral("B_Grava"));
            // Still in Insert: the refusal posts nothing and keeps what was typed. That is why
            // clearing the box and saving again is enough, with no need to retype the description.
            EXPECT_EQ(q.state(), db::State::Insert);
            t.DBCheckBox_Padrao->click();
            click(t, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("bt_AdicionaTpCodBar"));
    });
    EXPECT_EQ(
        db.value(QStringLiteral(
                     "SELECT CODIGO_BARRA_PADRAO FROM ZELTA_FIN.TIPO_CODBAR WHERE DESCRICAO = 'BRADESCO TRIBUTOS'"))
            .toInt(),
        0);
    // The default type itself saves as default; moving the default takes clearing it first.
    naAbaTipos(237, [&](TF_Banco_Detalhe& d) {
        // 5602 is the bank's default type. Saving it again must not trip over its own row, so the
        // search for another default has to leave out the type being edited.
        ASSERT_TRUE(d.Q_TipoCodBar.locate(QStringLiteral("ID_TIPO_CODBAR"), 5602));
        runner.expectForm<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            EXPECT_TRUE(t.DBCheckBox_Padrao->isChecked());
            typeInto(t, QStringLiteral("DBEdit_Descricao"), QStringLiteral("BOLETO BRADESCO PADRÃO"));
            click(t, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("bt_ModificaTpCodBar"));
    });
    // Flag and description are joined into one value, so a single comparison shows that the new
    // text was stored and that the type is still the default: 1 followed by the description.
    EXPECT_EQ(
        db.value(QStringLiteral(
                     "SELECT CODIGO_BARRA_PADRAO || DESCRICAO FROM ZELTA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 5602"))
            .toString(),
        QStringLiteral("1BOLETO BRADESCO PADRÃO"));
}

// The new line's order is the highest ORDEM among the type's TIPO 0 lines plus one. Here that is 8
// + 1 = 9. A maximum taken over both kinds of line would find the planted 15 and give 16.
TEST_F(TiposCodBarTest, ANewFieldLineComesAfterTheLastBarcodeLineWhateverTheTypedLineHolds) {
    // Type 5604 (Itaú): barcode lines up to ORDEM 8, typed-line lines 1 to 4.
    // A typed-line line far ahead must not move the next barcode line.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, DESCRICAO, "
        "NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (56499, 5604, 15, 'Linha', 'LINHA_DIGITAVEL_BOLETO', 1, 47, 1)"));
    naAbaTipos(341, [&](TF_Banco_Detalhe& d) {
        runner.expectForm<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            // Eight barcode lines, four typed-line lines and the planted one make 13.
            EXPECT_EQ(t.Q_Config_Boleto.recordCount(), 13);
            runner.expectForm<TF_Config_Boleto>([&](TF_Config_Boleto& c) {
                // These values are set as soon as the line is inserted, before the clerk types
                // anything.
                EXPECT_EQ(t.Q_Config_Boleto.fieldByName("ORDEM").asInteger(), 9);
                EXPECT_EQ(t.Q_Config_Boleto.fieldByName("TIPO").asInteger(), 0);
                EXPECT_EQ(c.DBRadioGroup_Tipo->itemIndex(), 0);
                typeInto(c, QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_BARRA_BOLETO"));
                // The column name is checked when DBEdit2 loses the focus, so the focus must move
                // before the description is read.
                c.DBEdit_Posicao->setFocus(Qt::TabFocusReason);
                // A known column becomes the new line's description.
                EXPECT_EQ(c.DBEdit_Descricao->text(), QStringLiteral("CODIGO_BARRA_BOLETO"));
                typeInto(c, QStringLiteral("DBEdit_Posicao"), QStringLiteral("1"));
                typeInto(c, QStringLiteral("DBEdit_Tamanho"), QStringLiteral("44"));
                // The button is picked by its caption. Switching the kind now turns TIPO from 0 to
                // 1 but does not renumber the line, so it keeps the 9 it got as a barcode line.
                for (QRadioButton* r : c.DBRadioGroup_Tipo->findChildren<QRadioButton*>())
                    if (r->text() == QStringLiteral("Linha Digitável")) r->click();
                click(c, QStringLiteral("B_Grava"));
            });
            click(t, QStringLiteral("B_Adiciona"));
            EXPECT_EQ(t.Q_Config_Boleto.recordCount(), 14);
            click(t, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("bt_ModificaTpCodBar"));
    });
    // Read as order, kind, position and size: 9|1|1|44. The order is still 9 although the
    // typed-line lines already reach 15.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ORDEM, TIPO, POSICAO, TAMANHO FROM ZELTA_FIN.CONFIG_BOLETO "
                                            " WHERE ID_TIPO_CODBAR = 5604 AND NOME_CAMPO = 'CODIGO_BARRA_BOLETO'"))),
              QStringLiteral("9|1|1|44"));
    // The first line of a new type is barcode line 1.
    naAbaTipos(33, [&](TF_Banco_Detalhe& d) {
        runner.expectForm<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            typeInto(t, QStringLiteral("DBEdit_Descricao"), QStringLiteral("BOLETO SANTANDER"));
            runner.expectForm<TF_Config_Boleto>([&](TF_Config_Boleto& c) {
                // With no barcode line to continue from, the numbering starts at 0 + 1 = 1.
                EXPECT_EQ(t.Q_Config_Boleto.fieldByName("ORDEM").asInteger(), 1);
                EXPECT_EQ(t.Q_Config_Boleto.fieldByName("TIPO").asInteger(), 0);
                // Nothing was typed in the new line, so no save question is announced for leaving
                // it.
                click(c, QStringLiteral("B_Sair"));
            });
            click(t, QStringLiteral("B_Adiciona"));
            // B_Grava is not clicked in this editor. The type counted afterwards can therefore
            // only have been stored by B_Adiciona, which needs the type in place before a line can
            // belong to it.
            click(t, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("bt_AdicionaTpCodBar"));
    });
    // The type was stored before its first line.
    EXPECT_EQ(tipos(33), 1);
}

TEST_F(TiposCodBarTest, AFieldLineNamesOnlyAPaymentModeColumnOtherThanItsKeyAndTitle) {
    // The match is exact. Lower case is refused, and so is a known name with one letter added, so
    // neither a case-blind nor a prefix comparison would pass. The two key columns are refused by
    // rule, and an empty name does not count as a column.
    const struct {
        const char* nome;
        bool aceito;
    } casos[] = {{"VALOR_DOCUMENTO", true},
                 {"valor_documento", false},
                 {"VALOR_DOCUMENTOS", false},
                 {"NOME_CLIENTE", false},
                 {"ID_TITULO_PAGAR_MODALIDADE", false},
                 {"SEQUENCIAL_TITULO_PAGAR", false},
                 {"", false}};
    // The name is added to the failure message, because otherwise a failing row of the table could
    // not be told from the others.
    for (const auto& c : casos) EXPECT_EQ(CampoConfigBoletoValido(QString::fromLatin1(c.nome)), c.aceito) << c.nome;
    naAbaTipos(237, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar.locate(QStringLiteral("ID_TIPO_CODBAR"), 5603));
        runner.expectForm<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            runner.expectForm<TF_Config_Boleto>([&](TF_Config_Boleto& f) {
                // Leaving the field tells at once; the clerk may go on.
                typeInto(f, QStringLiteral("DBEdit2"), QStringLiteral("sequencial_titulo_pagar"));
                // Only a message at this point: the focus still moves on and the line stays open.
                // The refusal that blocks comes at saving, below.
                dialogs.expect(QStringLiteral("Nome de Campo Inválido!")).type(ui::mtError);
                f.DBEdit_Posicao->setFocus(Qt::TabFocusReason);
                // A refused name is not carried into the description, unlike a known column, which
                // fills it.
                EXPECT_TRUE(f.DBEdit_Descricao->text().isEmpty());
                for (const char* nome :
                     {"SEQUENCIAL_TITULO_PAGAR", "ID_TITULO_PAGAR_MODALIDADE", "NOSSO_NUMEROX", ""}) {
                    // The name is written straight into the dataset, which skips the check made on
                    // leaving the edit. Whatever refuses it now is the check in Grava itself.
                    t.Q_Config_Boleto.fieldByName("NOME_CAMPO").setAsString(QString::fromLatin1(nome));
                    dialogs.expect(QStringLiteral("Nome de Campo Inválido!")).type(ui::mtError);
                    // Grava shows the message and then throws, so a caller cannot go on as if the
                    // line had been saved. It is called directly here so that the exception can be
                    // caught.
                    EXPECT_THROW(f.Grava(), Exception);
                    // The line stays in Insert after each refusal, which lets the loop try the
                    // next name on the same record.
                    EXPECT_EQ(t.Q_Config_Boleto.state(), db::State::Insert) << nome;
                }
                // The line now holds changes, so leaving asks whether to save. Answering No drops
                // it, and the type keeps its 3 fields.
                dialogs.expect(kSalvar, ui::mrNo);
                click(f, QStringLiteral("B_Sair"));
            });
            click(t, QStringLiteral("B_Adiciona"));
            click(t, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("bt_ModificaTpCodBar"));
    });
    EXPECT_EQ(campos(5603), 3);
}

TEST_F(TiposCodBarTest, DeletingATypeWithFieldsRemovesBothOrNeither) {
    naAbaTipos(237, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar.locate(QStringLiteral("ID_TIPO_CODBAR"), 5603));
        const QString pergunta = QStringLiteral(
            "Existem registros de campos para esse tipo de CodBar.\n"
            "Deseja excluir eles para poder continuar?");
        // No must leave everything as it was: the 3 stored fields and both types in the list.
        dialogs.expect(pergunta, ui::mrNo);
        click(d, QStringLiteral("bt_ExcluirTpCodBar"));
        EXPECT_EQ(campos(5603), 3);
        EXPECT_EQ(d.Q_TipoCodBar.recordCount(), 2);
        // One question: Yes removes the fields and the type together.
        dialogs.expect(pergunta, ui::mrYes);
        click(d, QStringLiteral("bt_ExcluirTpCodBar"));
        EXPECT_EQ(d.Q_TipoCodBar.recordCount(), 1);
        // Deleting a type puts the bank record itself into Edit. This is the state that naAbaTipos
        // cancels before it leaves.
        EXPECT_EQ(lista->Q_Banco.state(), db::State::Edit);
    });
    // Read after the bank edit was cancelled and the editor closed, so the deletion does not
    // depend on saving the bank.
    EXPECT_EQ(campos(5603), 0);
    EXPECT_EQ(tipos(237), 1);
    // A type without fields takes the base question.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
        "VALUES (5690, 237, 'SEM CAMPOS', 0)"));
    // The editor is opened again so that its list includes type 5690, inserted just above behind
    // its back.
    naAbaTipos(237, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar.locate(QStringLiteral("ID_TIPO_CODBAR"), 5690));
        // With no fields to lose, only the plain question appears, not the one about existing
        // fields.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        click(d, QStringLiteral("bt_ExcluirTpCodBar"));
    });
    EXPECT_EQ(tipos(237), 1);
}

TEST_F(TiposCodBarTest, ACopyGoesToAnExistingBankAsANonDefaultTypeWithTheSameFields) {
    // An unknown bank: warned, nothing copied, the dialog closed.
    naAbaTipos(237, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar.locate(QStringLiteral("ID_TIPO_CODBAR"), 5602));
        runner.expectForm<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto& c) {
            EXPECT_EQ(c.lblBancoOrigem->text(), QStringLiteral("237 - BANCO BRADESCO S.A."));
            EXPECT_EQ(c.lblTipoCodBarOrigem->text(), QStringLiteral("5602 - BOLETO BRADESCO"));
            typeInto(c, QStringLiteral("edtBanco"), QStringLiteral("998"));
            dialogs.expect(QStringLiteral("Banco Destino informado (998) não encontrado !\nInforme um Banco válido!"));
            click(c, QStringLiteral("B_OK"));
            // After the warning the dialog closes instead of waiting for another code, so the next
            // attempt has to start from b_copiaTpCodBar again.
            EXPECT_FALSE(c.isVisible());
        });
        click(d, QStringLiteral("b_copiaTpCodBar"));
        // The same bank: a second type with the same description and fields, not default.
        runner.expectForm<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto& c) {
            typeInto(c, QStringLiteral("edtBanco"), QStringLiteral("237"));
            // The destination's name is looked up on leaving edtBanco, so the focus moves away
            // before the label is read.
            c.B_OK->setFocus();
            EXPECT_EQ(c.lblBancoDestino->text(), QStringLiteral("BANCO BRADESCO S.A."));
            click(c, QStringLiteral("B_OK"));
        });
        click(d, QStringLiteral("b_copiaTpCodBar"));
        EXPECT_EQ(d.Q_TipoCodBar.recordCount(), 3);
        // The list now shows the copy as a third type, yet the cursor is still on the source.
        EXPECT_EQ(d.Q_TipoCodBar.fieldByName("ID_TIPO_CODBAR").asInteger(), 5602);
    });
    EXPECT_EQ(tipos(237), 3);
    // The copy's key is not known beforehand. Leaving out the two types the bank had before, 5602
    // and 5603, leaves exactly one row, which the count of 3 above confirms.
    const QVariant copia =
        db.value(QStringLiteral("SELECT ID_TIPO_CODBAR FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237 AND "
                                "ID_TIPO_CODBAR NOT IN (5602, 5603)"));
    // The source is the bank's default, but the copy gets 0. Carrying the flag over would give
    // bank 237 two defaults.
    EXPECT_EQ(render(db.rows(
                  QStringLiteral(
                      "SELECT DESCRICAO, CODIGO_BARRA_PADRAO FROM ZELTA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :T"),
                  {{QStringLiteral("T"), copia}})),
              QStringLiteral("BOLETO BRADESCO|0"));
    // The field's own key and the type's key are left out, as they must differ between source and
    // copy. The fixed order makes the two rendered texts comparable line by line.
    const QString camposSql = QStringLiteral(
        "SELECT TIPO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO FROM ZELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR "
        "= :T "
        "ORDER BY TIPO, ORDEM");
    EXPECT_EQ(render(db.rows(camposSql, {{QStringLiteral("T"), copia}})),
              render(db.rows(camposSql, {{QStringLiteral("T"), 5602}})));
    // Two empty lists would also have compared equal above; the count of 10 rules that out. It
    // also shows that the copied fields carry the destination bank's code.
    EXPECT_EQ(
        db.value(QStringLiteral(
                     "SELECT COUNT(*) FROM ZELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :T AND CODIGO_BANCO = 237"),
                 {{QStringLiteral("T"), copia}})
            .toInt(),
        10);
}

TEST_F(TiposCodBarTest, AFailingCopyIsRolledBackWholeAndTold) {
    // A field key the sequence is about to give is taken: the copy fails
    // after its type was inserted, and nothing of it stays.
    const qlonglong proximo =
        db.value(QStringLiteral("SELECT ZELTA_FIN.SQ_CONFIG_BOLETO.NEXTVAL FROM DUAL")).toLongLong() + 1;
    // The clash is placed a few keys ahead so that the copy is well under way when it fails. If
    // NEXTVAL gave 100, proximo is 101 and the planted key is 103: the copy's fields take 101 and
    // 102, and the third one breaks the primary key.
    db.exec(QStringLiteral(
                "INSERT INTO ZELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, NOME_CAMPO, "
                "POSICAO, TAMANHO, TIPO) VALUES (:S, 5601, 9, 'NOSSO_NUMERO', 26, 11, 0)"),
            {{QStringLiteral("S"), proximo + 2}});
    naAbaTipos(1, [&](TF_Banco_Detalhe& d) {
        runner.expectForm<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto& c) {
            typeInto(c, QStringLiteral("edtBanco"), QStringLiteral("756"));
            // The server's refusal reads in Portuguese, naming its constraint.
            dialogs.expect(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\n\nAtenção! Já existe um registro "
                                          "gravado com estes dados (restrição PK_CONFIG_BOLETO). Por favor, verifique!"));
            click(c, QStringLiteral("B_OK"));
            // The dialog closes after a failure as well, so nothing is left open to retry from.
            EXPECT_FALSE(c.isVisible());
        });
        click(d, QStringLiteral("b_copiaTpCodBar"));
    });
    // The type goes in before its fields, so finding none here means that its insert was undone
    // along with the fields that had already succeeded.
    EXPECT_EQ(tipos(756), 0);
    // The fields are searched by bank code because the key of the undone type is unknown. This
    // works since copied fields carry the destination's code, as the copy test checks.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 756")).toInt(),
              0);
}

TEST_F(TiposCodBarTest, TypesTabTypeEditorFieldEditorAndCopyPictures) {
    naAbaTipos(237, [&](TF_Banco_Detalhe& d) {
        EXPECT_EQ(d.Q_TipoCodBar.recordCount(), 2);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Banco_Detalhe_Tipos.png")));
        runner.expectForm<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
            // The lines are grouped by the text of their kind, which keeps barcode lines and
            // typed-line lines apart in the grid.
            EXPECT_EQ(t.DBGrid_Config->groupColumn()->fieldName(), QStringLiteral("DESCRICAO_TIPO"));
            EXPECT_EQ(t.Q_Config_Boleto.recordCount(), 10);
            EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_TipoCodBar.png")));
            runner.expectForm<TF_Config_Boleto>([&](TF_Config_Boleto& c) {
                // B_Modifica opens the line the grid stands on. No row was chosen, so this is the
                // first one.
                EXPECT_EQ(c.DBEdit2->text(), QStringLiteral("CODIGO_BANCO"));
                EXPECT_TRUE(salvaArtefato(c, QStringLiteral("TF_Config_Boleto.png")));
                click(c, QStringLiteral("B_Sair"));
            });
            click(t, QStringLiteral("B_Modifica"));
            click(t, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("bt_ModificaTpCodBar"));
        runner.expectForm<TF_Copia_Config_Boleto>([&](TF_Copia_Config_Boleto& c) {
            typeInto(c, QStringLiteral("edtBanco"), QStringLiteral("341"));
            // Moving the focus off edtBanco lets the destination's name appear before the picture
            // is taken.
            c.B_Cancela->setFocus();
            EXPECT_TRUE(salvaArtefato(c, QStringLiteral("TF_Copia_Config_Boleto.png")));
            click(c, QStringLiteral("B_Cancela"));
        });
        click(d, QStringLiteral("b_copiaTpCodBar"));
    });
    // Bank 341 had been typed as the destination, but cancelling copies nothing and it keeps its
    // single type.
    EXPECT_EQ(tipos(341), 1);
}

} // namespace zelta::test

namespace zelta::test {

// Two clerks on one database file: a default type the other clerk stored
// after this one opened the type editor still refuses a second default.
class TiposCodBarDuasEstacoes : private ArquivoCompartilhado, public BancosTest {
protected:
    // The order of the bases matters. They are built in the order declared, so the shared file
    // exists by the time its connection is opened for BancosTest. With the two swapped, arquivo
    // would be used before it was constructed.
    TiposCodBarDuasEstacoes() : BancosTest(arquivo.open()) {}
    // The other clerk's connection to the same file. As a member it is opened after both bases are
    // complete and closed before they are destroyed.
    std::unique_ptr<db::oracompat::EmbeddedConnection> b = arquivo.open();
};

TEST_F(TiposCodBarDuasEstacoes, ADefaultStoredMeanwhileByAnotherClerkRefusesTheSecond) {
    {
        // This fixture derives from BancosTest and does not have naAbaTipos, so the list, the bank
        // and the tab are opened step by step.
        abre();
        ASSERT_TRUE(lista->Q_Banco.locate(QStringLiteral("CODIGO_BANCO"), 33));
        runner.expectForm<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet_Tipos);
            runner.expectForm<TF_TipoCodBar>([&](TF_TipoCodBar& t) {
                typeInto(t, QStringLiteral("DBEdit_Descricao"), QStringLiteral("BOLETO SANTANDER"));
                t.DBCheckBox_Padrao->click();
                // The moment is what counts: the type editor is already open and its save has not
                // started. The list loaded earlier cannot contain this row, so the refusal has to
                // come from a fresh look at the table during B_Grava.
                b->execute(
                    QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, "
                                   "CODIGO_BARRA_PADRAO) VALUES (5633, 33, 'SANTANDER COBRANÇA', 1)"));
                dialogs.expect(QStringLiteral(
                    "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
                click(t, QStringLiteral("B_Grava"));
                EXPECT_EQ(d.Q_TipoCodBar.state(), db::State::Insert);
                // The refused type is still pending, so leaving asks about it, and No discards it.
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                click(t, QStringLiteral("B_Sair"));
            });
            click(d, QStringLiteral("bt_AdicionaTpCodBar"));
            click(d, QStringLiteral("B_Sair"));
        });
        // This one click plays all of the above: it opens the bank editor, whose script opens the
        // type editor in turn, and it returns once both are closed.
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    // Read through the other clerk's connection, which sees only what reached the shared file. One
    // row with a flag sum of 1 is that clerk's own default. Had the second type been stored, the
    // count would be 2, whether or not its flag had been cleared.
    const db::Result r = b->execute(
        QStringLiteral("SELECT COUNT(*), SUM(CODIGO_BARRA_PADRAO) FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 33"));
    EXPECT_EQ(r.rows.value(0).value(0).toInt(), 1);
    EXPECT_EQ(r.rows.value(0).value(1).toInt(), 1);
}

} // namespace zelta::test
