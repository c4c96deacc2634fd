// The statement reconciliation entries of a bank: a new entry's defaults, the
// required description, the credit and debit histories by movement species,
// and the bank saved before an entry names it.
#include "frame/C_PesquisaGlobal.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/BancosFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>

namespace zelta::test {

namespace {

const QString kSalvar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

} // namespace

TEST_F(BancosTest, TheStatementTabOpensFirstAndANewEntryNeedsItsDescription) {
    altera(237, [&](TF_Banco_Detalhe& d) {
        EXPECT_EQ(d.PageControl1->activePage(), d.TabSheet_Extrato);
        EXPECT_EQ(d.Q_HistConcBanco.recordCount(), 4);
        runner.expectForm<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
            // The entry editor works on the query of the bank's editor, so the new entry can be
            // inspected through `d` while `e` is open.
            db::Query& q = d.Q_HistConcBanco;
            EXPECT_EQ(q.state(), db::State::Insert);
            EXPECT_EQ(e.DBRadioGroup_FormaBusca->value(), QStringLiteral("0"));
            EXPECT_TRUE(e.DBCheckBox_Atualiza->isChecked());
            EXPECT_EQ(q.fieldByName("CODIGO_BANCO").asInteger(), 237);
            EXPECT_EQ(focusedName(), QStringLiteral("DBEdit1"));
            // A refused save both shows the message and throws. The record stays in Insert, so the
            // same entry can be completed and saved afterwards.
            dialogs.expect(QStringLiteral("Campo descrição precisa ser preenchido.")).type(ui::mtInformation);
            EXPECT_THROW(e.Grava(), Exception);
            EXPECT_EQ(q.state(), db::State::Insert);
            // Typed in upper case; the entry needs no history.
            typeInto(e, QStringLiteral("DBEdit1"), QStringLiteral("pix recebido"));
            click(e, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_adiciona"));
        click(d, QStringLiteral("B_Sair"));
    });
    // Leaving out the four demo entries leaves only the new one. The dash stands for its null
    // history, and 1 and 0 are the defaults seen in the editor.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT HISTORICO_CORRESPONDENTE, NVL(TO_CHAR(CODIGO_HISTORICO_BANCARIO), '-'), ATUALIZA_EXTRATO, "
                  "FORMA_BUSCA_HIST_BANCARIO FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                  " WHERE CODIGO_BANCO = 237 AND ID_HISTOR_CONCILIACAO_EXTRATO NOT IN (5601, 5602, 5603, 5604)"))),
              QStringLiteral("PIX RECEBIDO|-|1|0"));
}

TEST_F(BancosTest, AHistoryMustExistAndBeOfItsFieldsKind) {
    // DBEdit2 takes credit histories and DBEdit3 debit ones. 201 is refused in the first and 101
    // in the second for being of the other kind, 999 and 998 because they do not exist. 102 and
    // 204 are accepted and show their description, and an emptied field clears it.
    const struct {
        const char* campo;
        const char* codigo;
        const char* mensagem; // null: accepted
        const char* descricao;
    } casos[] = {{"DBEdit2", "201", "Histórico Bancário não é do tipo 'Crédito'.", nullptr},
                 {"DBEdit3", "101", "Histórico Bancário não é do tipo 'Débito'.", nullptr},
                 {"DBEdit2", "999", "Histórico Bancário Inexistente.", nullptr},
                 {"DBEdit3", "998", "Histórico Bancário Inexistente.", nullptr},
                 {"DBEdit2", "102", nullptr, "DEPÓSITO EM DINHEIRO"},
                 {"DBEdit3", "204", nullptr, "APLICAÇÃO FINANCEIRA"},
                 {"DBEdit2", "", nullptr, ""}};
    altera(1, [&](TF_Banco_Detalhe& d) {
        // The position chosen here decides which entry b_modifica opens.
        ASSERT_TRUE(d.Q_HistConcBanco.locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), 5612));
        runner.expectForm<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
            EXPECT_EQ(e.DBText_Credito->text(), QStringLiteral("RESGATE DE APLICAÇÃO"));
            for (const auto& c : casos) {
                const QString campo = QString::fromLatin1(c.campo);
                typeInto(e, campo, QString::fromLatin1(c.codigo));
                // The message is expected before the focus moves, because leaving the field is
                // what runs the check.
                if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtInformation);
                e.DBCheckBox_Atualiza->setFocus(Qt::TabFocusReason);
                dialogs.verify();
                if (c.mensagem) {
                    // Kept in the field until the code is mended.
                    EXPECT_EQ(focusedName(), campo) << c.codigo;
                    // Emptied so that the refused code does not hold the focus again when the next
                    // case is typed, perhaps in the other field.
                    typeInto(e, campo, QString());
                    continue;
                }
                ui::DBText* rotulo = campo == QLatin1String("DBEdit2") ? e.DBText_Credito : e.DBText_Debito;
                EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.descricao)) << c.codigo;
            }
            // Saving with a history of the wrong kind still in the field stores nothing.
            typeInto(e, QStringLiteral("DBEdit2"), QStringLiteral("203"));
            dialogs.expect(QStringLiteral("Histórico Bancário não é do tipo 'Crédito'."));
            EXPECT_THROW(e.Grava(), Exception);
            EXPECT_EQ(coluna(1, "CODIGO_BANCO").toInt(), 1);
            // Still the history the entry had on opening. The 102 accepted earlier was only in the
            // open record and had not been saved.
            EXPECT_EQ(
                db.value(QStringLiteral("SELECT CODIGO_HISTORICO_BANCARIO FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = 5612"))
                    .toInt(),
                104);
            // With the wrong code removed the save goes through. The credit history is stored as
            // null and the debit one keeps the 204 accepted in the cases, hence \"-|204\" below.
            typeInto(e, QStringLiteral("DBEdit2"), QString());
            click(e, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_modifica"));
        click(d, QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT NVL(TO_CHAR(CODIGO_HISTORICO_BANCARIO), '-'), CODIGO_HISTORICO_BANCARIO_DEB "
                  "  FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE ID_HISTOR_CONCILIACAO_EXTRATO = 5612"))),
              QStringLiteral("-|204"));
}

TEST_F(BancosTest, TheCreditSearchOffersOnlyCreditHistoriesAndRunsTheExit) {
    altera(237, [&](TF_Banco_Detalhe& d) {
        runner.expectForm<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
            typeInto(e, QStringLiteral("DBEdit1"), QStringLiteral("CREDITO PIX"));
            runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& p) {
                auto& pesquisa = static_cast<TF_PesquisaGlobal&>(p);
                QStringList oferecidos;
                // The code is the second column of this search, so it is read from field 1.
                for (pesquisa.Query.first(); !pesquisa.Query.eof(); pesquisa.Query.next())
                    oferecidos << pesquisa.Query.fields().at(1)->asString();
                // The order is checked as well as the content: 101 comes last, so the search does
                // not sort by code. No debit history such as 201 may appear.
                EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("104"),
                                                   QStringLiteral("101")}));
                ASSERT_TRUE(pesquisa.Query.locate(QStringLiteral("Código"), 101));
                click(p, QStringLiteral("B_OK"));
            });
            click(e, QStringLiteral("b_banco"));
            // The description appears without the test leaving the field, so choosing in the
            // search has to run the same lookup as the field's exit.
            EXPECT_EQ(e.DBText_Credito->text(), QStringLiteral("TED RECEBIDA"));
            click(e, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_adiciona"));
        click(d, QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_HISTORICO_BANCARIO FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                      " WHERE HISTORICO_CORRESPONDENTE = 'CREDITO PIX'"))
                  .toInt(),
              101);
}

TEST_F(BancosTest, ANewBankIsStoredWhenAnEntryIsAddedSoTheEntryNamesIt) {
    abre();
    runner.expectForm<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& d) {
        typeInto(d, QStringLiteral("DBEdit1"), QStringLiteral("136"));
        typeInto(d, QStringLiteral("DBEdit2"), QStringLiteral("UNICRED DO BRASIL"));
        runner.expectForm<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
            // The bank must already be in the database when the entry's window opens, because the
            // entry carries its code. Nobody has clicked B_Grava in the bank's editor.
            EXPECT_EQ(coluna(136, "NOME").toString(), QStringLiteral("UNICRED DO BRASIL"));
            EXPECT_EQ(d.Q_HistConcBanco.fieldByName("CODIGO_BANCO").asInteger(), 136);
            typeInto(e, QStringLiteral("DBEdit1"), QStringLiteral("TARIFA PACOTE"));
            typeInto(e, QStringLiteral("DBEdit3"), QStringLiteral("201"));
            click(e, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_adiciona"));
        // Storing the bank has moved it from Insert to Edit. That is why B_Sair can close the
        // editor without a save question and bank 136 remains.
        EXPECT_EQ(lista->Q_Banco.state(), db::State::Edit);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO_DEB "
                                      "  FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 136"))),
        QStringLiteral("TARIFA PACOTE|201"));
}

TEST_F(BancosTest, StatementTabAndEntryEditorPictures) {
    altera(237, [&](TF_Banco_Detalhe& d) {
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Banco_Detalhe_Extrato.png")));
        ASSERT_TRUE(d.Q_HistConcBanco.locate(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"), 5601));
        runner.expectForm<TF_Banco_Detalhe_Extrato_Bancario>([&](TF_Banco_Detalhe_Extrato_Bancario& e) {
            // Entry 5601 has a debit history and search form 1, where a new entry starts at 0, so
            // the picture shows a filled editor.
            EXPECT_EQ(e.DBText_Debito->text(), QStringLiteral("TED ENVIADA"));
            EXPECT_EQ(e.DBRadioGroup_FormaBusca->value(), QStringLiteral("1"));
            EXPECT_TRUE(salvaArtefato(e, QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario.png")));
            click(e, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_modifica"));
        click(d, QStringLiteral("B_Sair"));
    });
}

} // namespace zelta::test
