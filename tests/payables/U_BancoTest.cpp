// The bank registry's list and editor: a new bank's defaults, the first
// remittance number, the key lock by slip homologation, the code and ISPB
// fields, the financial products and two clerks saving one bank.
#include "frame/C_PesquisaGlobal5.h"
#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/BancosFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>

namespace zelta::test {

namespace {

// Number columns that a new bank must start at 0. The three columns named in the test's second
// loop start null instead, so a column moved between the two groups changes what is expected of
// it.
const char* const kZeroNoNovoBanco[] = {
    "QUANTIDADE_CHEQUES", "QUANTIDADE_LINHAS",    "LARGURA",           "LINHA_VALOR",     "COLUNA_VALOR",
    "LINHA_EXTENSO1",     "COLUNA_EXTENSO1",      "LINHA_EXTENSO2",    "COLUNA_EXTENSO2", "LINHA_NOMINAL",
    "COLUNA_NOMINAL",     "LINHA_DATA",           "COLUNA_DATA",       "LINHA_ANO",       "COLUNA_ANO",
    "IMPRESSAO_OITAVOS",  "COLUNA_VALOR_CHEQUE2", "COLUNA_ANO_CHEQUE3"};

} // namespace

TEST_F(BancosTest, ANewBankStartsWithTheRegistryDefaultsAndIsStoredWithThem) {
    abre();
    runner.expectForm<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& d) {
        // The editor works on the list's own Q_Banco, so the new record's state and defaults can
        // be read from the list while the window is open.
        db::Query& b = lista->Q_Banco;
        EXPECT_EQ(b.state(), db::State::Insert);
        EXPECT_EQ(d.DBComboBox_Leiaute->currentText(), QStringLiteral("CNAB 240"));
        EXPECT_EQ(d.DBEdit_NumeroInicial->text(), QStringLiteral("1"));
        EXPECT_EQ(b.fieldByName("ANO_QUANTIDADE_CASAS").asInteger(), 4);
        EXPECT_EQ(b.fieldByName("DESCRICAO_VENCIMENTO").asString(), QStringLiteral("BOM PARA "));
        EXPECT_EQ(b.fieldByName("BANCO_CORRESPONDENTE").asString(), QStringLiteral("0"));
        EXPECT_EQ(b.fieldByName("TIPO_NUMERACAO_BOLETO").asString(), QStringLiteral("B"));
        EXPECT_EQ(b.fieldByName("NUMERO_DOCUMENTO_BOLETO").asString(), QStringLiteral("T"));
        for (const char* c : kZeroNoNovoBanco) EXPECT_EQ(b.fieldByName(c).value(), QVariant(0)) << c;
        for (const char* c : {"LINHA_VENCIMENTO", "COLUNA_VENCIMENTO", "DIGITO_IMPRESSORA_CHEQUE"})
            EXPECT_TRUE(b.fieldByName(c).isNull()) << c;
        // A new bank's key is the clerk's to type.
        EXPECT_FALSE(d.DBEdit1->isReadOnly());
        EXPECT_TRUE(d.DBCheckBox1->isEnabled());
        typeInto(d, QStringLiteral("DBEdit1"), QStringLiteral("707"));
        typeInto(d, QStringLiteral("DBEdit2"), QStringLiteral("BANCO DAYCOVAL S.A."));
        click(d, QStringLiteral("B_Grava"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
    // From here the values come from the database and no longer from the open record, which shows
    // that the defaults were stored and not merely displayed.
    EXPECT_EQ(coluna(707, "NOME").toString(), QStringLiteral("BANCO DAYCOVAL S.A."));
    EXPECT_EQ(coluna(707, "LEIAUTE_PAGFOR").toString(), QStringLiteral("CNAB 240"));
    EXPECT_EQ(coluna(707, "DESCRICAO_VENCIMENTO").toString(), QStringLiteral("BOM PARA "));
    EXPECT_EQ(coluna(707, "NUMERO_INICIAL_REMESSA_PAGFOR").toInt(), 1);
    EXPECT_EQ(coluna(707, "COLUNA_EXTENSO2_CHEQUE3").toInt(), 0);
    EXPECT_TRUE(coluna(707, "LINHA_VENCIMENTO").isNull());
}

// Saves bank 341 five times, each save starting from the number the one before left. An emptied
// field, \"0\" and \"00\" are all stored as 1, while 58 and 10427 are stored as typed.
TEST_F(BancosTest, TheFirstRemittanceNumberIsNeverStoredBelowOne) {
    const struct {
        const char* digitado;
        int gravado;
    } casos[] = {{"", 1}, {"0", 1}, {"00", 1}, {"58", 58}, {"10427", 10427}};
    for (const auto& c : casos) {
        altera(341, [&](TF_Banco_Detalhe& d) {
            typeInto(d, QStringLiteral("DBEdit_NumeroInicial"), QString::fromLatin1(c.digitado));
            click(d, QStringLiteral("B_Grava"));
        });
        EXPECT_EQ(coluna(341, "NUMERO_INICIAL_REMESSA_PAGFOR").toInt(), c.gravado) << "typed '" << c.digitado << "'";
    }
}

TEST_F(BancosTest, TheKeyIsLockedWhileTheBankHasAHomologatedSlipAccount) {
    // 901: own account homologated; 902: its account is the correspondent of
    // 903's homologated account; 903 itself has no account of its own; 904:
    // an account without homologation.
    for (int banco : {901, 902, 903, 904})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE) "
                               "VALUES (:B, 'BANCO ' || :B, 0)"),
                {{QStringLiteral("B"), banco}});
    // Agency 9031 is stored under code 905, not 903. So account 90311 leads to bank 902 only
    // through its correspondent account, and bank 903 is left without any account.
    for (const auto& [agencia, banco] : {std::pair{9011, 901}, {9021, 902}, {9031, 905}, {9041, 904}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES (:A, :B)"),
                {{QStringLiteral("A"), agencia}, {QStringLiteral("B"), banco}});
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) "
                       "VALUES (90111, 9011)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) "
                       "VALUES (90211, 9021)"));
    // The chain under test: account 90311 names 90211 as its correspondent, 90211 is at agency
    // 9021, and that agency belongs to bank 902.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, "
                       "SEQ_CONTA_CORRESPONDENTE) VALUES (90311, 9031, 90211)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) "
                       "VALUES (90411, 9041)"));
    // Only 90111 and 90311 are homologated. Account 90211 gets no row of its own, so bank 902 can
    // be locked only through the correspondent link, and 90411 gets none, so bank 904 stays open.
    for (int conta : {90111, 90311})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                               "SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (:C, 1, :C, 1)"),
                {{QStringLiteral("C"), conta}});
    // 901 is locked by its own account and 902 by way of 90311. 903 and 904 stay editable, the
    // first for want of an account and the second for want of a homologation.
    const struct {
        int banco;
        bool travado;
    } casos[] = {{901, true}, {902, true}, {903, false}, {904, false}};
    for (const auto& c : casos) {
        altera(c.banco, [&](TF_Banco_Detalhe& d) {
            EXPECT_EQ(d.DBEdit1->isReadOnly(), c.travado) << c.banco;
            EXPECT_EQ(d.DBEdit2->isReadOnly(), c.travado) << c.banco;
            EXPECT_EQ(d.DBCheckBox1->isEnabled(), !c.travado) << c.banco;
            // The static check is asked about the same bank while its editor is open, so the lock
            // on the fields and the answer of the function must agree.
            EXPECT_EQ(TF_Banco_Detalhe::BancoPossuiHomologacaoBoleto(c.banco), c.travado) << c.banco;
            click(d, QStringLiteral("B_Sair"));
        });
    }
    // A bank locked before does not lock the next new one.
    runner.expectForm<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1->isReadOnly());
        EXPECT_TRUE(d.DBCheckBox1->isEnabled());
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
}

// A bank stored without the correspondent flag (older rows) opens and closes
// untouched without asking to save, and stays without it.
TEST_F(BancosTest, ABankWithoutTheCorrespondentFlagClosesUntouchedWithoutAsking) {
    // NULL is written out instead of leaving the column out, so that no column default can fill it
    // in.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE) VALUES (9185, 'BANCO "
                       "SEM MARCA', NULL)"));
    altera(9185, [&](TF_Banco_Detalhe& d) {
        // The box looks the same for null as for a stored 0. The query at the end of the test
        // tells the two apart.
        EXPECT_FALSE(d.DBCheckBox1->isChecked());
        click(d, QStringLiteral("B_Sair"));
    });
    // Passing through the flag without clicking it changes nothing either.
    altera(9185, [&](TF_Banco_Detalhe& d) {
        d.DBCheckBox1->setFocus();
        d.DBEdit2->setFocus();
        d.DBCheckBox1->setFocus();
        click(d, QStringLiteral("B_Sair"));
    });
    dialogs.verify();
    // NVL turns the null into the word 'nulo', so a 0 written on closing would show up as \"0\"
    // and fail the comparison.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NVL(TO_CHAR(BANCO_CORRESPONDENTE), 'nulo') FROM ZELTA_FIN.BANCO "
                                            "WHERE CODIGO_BANCO = 9185"))),
              QStringLiteral("nulo"));
}

TEST_F(BancosTest, LeavingTheCodeFillsNameAndHomePageOfAKnownBankAndClearsThemForAnUnknownOne) {
    abre();
    runner.expectForm<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& d) {
        db::Query& b = lista->Q_Banco;
        typeInto(d, QStringLiteral("DBEdit1"), QStringLiteral("237"));
        // The name and home page are looked up when the code field is left, so the focus moves on
        // to DBEdit3 before the fields are read.
        d.DBEdit3->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(b.fieldByName("NOME").asString(), QStringLiteral("BANCO BRADESCO S.A."));
        EXPECT_EQ(b.fieldByName("HOME_PAGE").asString(), QStringLiteral("https://www.bradesco.com.br"));
        EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("BANCO BRADESCO S.A."));
        // Typed after 237 on purpose: the name and home page now hold Bradesco's values, so
        // finding them null proves that they were cleared and not just never filled.
        typeInto(d, QStringLiteral("DBEdit1"), QStringLiteral("9876"));
        d.DBEdit3->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(b.fieldByName("NOME").isNull());
        EXPECT_TRUE(b.fieldByName("HOME_PAGE").isNull());
        // The new record has a typed code, so closing asks whether to save. No drops the record
        // and nothing is stored under 9876.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Novo"));
    runner.verify();
    EXPECT_TRUE(coluna(9876, "NOME").isNull());
}

TEST_F(BancosTest, TheIspbCodeTakesOnlyDigitsAndAtMostEight) {
    altera(237, [&](TF_Banco_Detalhe& d) {
        // Typed characters are filtered one at a time: \"6074a69-48\" loses the letter and the
        // dash and becomes 60746948, the ninth digit of \"607469481\" is dropped, and \"ISPB\"
        // leaves the field empty.
        const struct {
            const char* digitado;
            const char* fica;
        } casos[] = {{"60746948", "60746948"}, {"6074a69-48", "60746948"}, {"607469481", "60746948"}, {"ISPB", ""}};
        for (const auto& c : casos) {
            typeInto(d, QStringLiteral("edtCodigoISPB"), QString::fromLatin1(c.digitado));
            EXPECT_EQ(d.edtCodigoISPB->text(), QString::fromLatin1(c.fica)) << c.digitado;
        }
        // A pasted text is held to the same rule.
        d.edtCodigoISPB->clear();
        // insert() puts the text in as one piece, as pasting does. One letter makes the whole
        // piece unacceptable, so \"12B45\" leaves the field empty instead of leaving 1245.
        d.edtCodigoISPB->insert(QStringLiteral("12B45"));
        EXPECT_EQ(d.edtCodigoISPB->text(), QString());
        // The field ends empty while the bank still has its stored code, so leaving asks to save.
        // No keeps 60746948 in the database.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(coluna(237, "CODIGO_ISPB").toString(), QStringLiteral("60746948"));
}

TEST_F(BancosTest, TheProductSearchOffersOnlyUnlinkedProductsAndLinksAreWrittenAtOnce) {
    altera(237, [&](TF_Banco_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet_Produtos);
        EXPECT_EQ(d.Q_ProdutoFinanceiro.recordCount(), 3);
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            // The runner hands over a plain QDialog. The cast relies on the window expected by
            // this name being a TF_PesquisaGlobal5.
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            QList<int> oferecidos;
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                oferecidos << int(p.Query.fields().at(0)->asInteger());
            // Bank 237 starts with 5602, 5603 and 5606, so these three are what remains. 5601 and
            // 5605 are linked to bank 1, which shows that another bank's link does not hide a
            // product.
            EXPECT_EQ(oferecidos, (QList<int>{5601, 5604, 5605}));
            EXPECT_EQ(p.ComboBox2->currentText(), QStringLiteral("Contendo"));
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 5604));
            click(dlg, QStringLiteral("B_OK"));
        });
        click(d, QStringLiteral("SpeedButton2"));
        // Linked before the bank is saved, and the bank back in editing.
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.BANCO_PRODUTO_FINANCEIRO "
                                          " WHERE CODIGO_BANCO = 237 AND ID_PRODUTO_FINANCEIRO = 5604"))
                      .toInt(),
                  1);
        // The product list has been read again and stands on the product just linked.
        EXPECT_EQ(d.Q_ProdutoFinanceiro.fieldByName("DESCRICAO").asString(), QStringLiteral("APLICAÇÃO AUTOMÁTICA"));
        EXPECT_EQ(lista->Q_Banco.state(), db::State::Edit);
        // An empty search changes nothing.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"),
                      [](QDialog& dlg) { click(dlg, QStringLiteral("B_Cancela")); });
        click(d, QStringLiteral("SpeedButton2"));
        // Three links from the demo and the one just added; the cancelled search left the count
        // alone.
        EXPECT_EQ(d.Q_ProdutoFinanceiro.recordCount(), 4);
        // Removing asks; No keeps the link, Yes removes it at once.
        ASSERT_TRUE(d.Q_ProdutoFinanceiro.locate(QStringLiteral("ID_PRODUTO_FINANCEIRO"), 5603));
        // The current row is still 5603 after No, so the second click asks about the same product.
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), ui::mrNo);
        click(d, QStringLiteral("SpeedButton4"));
        EXPECT_EQ(d.Q_ProdutoFinanceiro.recordCount(), 4);
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), ui::mrYes);
        click(d, QStringLiteral("SpeedButton4"));
        // No save question is expected here: the links are already in the database and none of the
        // bank's own fields was edited.
        click(d, QStringLiteral("B_Sair"));
    });
    // The demo's 5602, 5603 and 5606, with 5604 added and 5603 removed.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_PRODUTO_FINANCEIRO FROM ZELTA_FIN.BANCO_PRODUTO_FINANCEIRO "
                                            " WHERE CODIGO_BANCO = 237 ORDER BY 1"))),
              QStringLiteral("5602;5604;5606"));
    // Reopened, the bank shows what is stored.
    altera(237, [&](TF_Banco_Detalhe& d) {
        EXPECT_FALSE(d.Q_ProdutoFinanceiro.locate(QStringLiteral("ID_PRODUTO_FINANCEIRO"), 5603));
        EXPECT_EQ(d.Q_ProdutoFinanceiro.recordCount(), 3);
        click(d, QStringLiteral("B_Sair"));
    });
}

TEST_F(BancosTest, DeletingABankAsksAndRemovesItOnlyOnYes) {
    abre();
    posiciona(756);
    // The refusal comes first because it must leave both the stored bank and the list's position
    // alone. The second click then deletes bank 756 without moving to it again.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
    click(*lista, QStringLiteral("B_Exclui"));
    EXPECT_EQ(coluna(756, "NOME").toString(), QStringLiteral("BANCO COOPERATIVO SICOOB S.A."));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    click(*lista, QStringLiteral("B_Exclui"));
    EXPECT_TRUE(coluna(756, "NOME").isNull());
    // Twelve demo banks less the deleted one: the open list drops the row too, not only the table.
    EXPECT_EQ(lista->Q_Banco.recordCount(), 11);
}

// A deleted bank takes what hangs off it: its barcode types with their
// fields, its product links and its statement entries; another bank's stay.
TEST_F(BancosTest, DeletingABankTakesItsTypesLinksAndStatementEntries) {
    // One row in each dependent table. CONFIG_BOLETO does not name the bank itself but hangs off
    // the barcode type 9185901, so the delete has to reach two levels down.
    for (const char* sql :
         {"INSERT INTO ZELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
          "VALUES (9185901, 756, 'BOLETO SICOOB', 1)",
          "INSERT INTO ZELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, DESCRICAO, "
          "NOME_CAMPO, "
          "POSICAO, TAMANHO, TIPO) VALUES (9185902, 9185901, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 0)",
          "INSERT INTO ZELTA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, "
          "CODIGO_BANCO) "
          "VALUES (9185903, 1, 756)",
          "INSERT INTO ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, "
          "HISTORICO_CORRESPONDENTE) VALUES (9185904, 756, 'TARIFA PIX')"})
        db.exec(QString::fromLatin1(sql));
    // Gives one row with four counts for a bank: barcode types, their fields, product links and
    // statement entries. arg() replaces every %1, so a single call sets the bank in all four.
    const QString restantes = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = %1), "
        "(SELECT COUNT(*) FROM ZELTA_FIN.CONFIG_BOLETO C, ZELTA_FIN.TIPO_CODBAR T "
        "  WHERE T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR AND T.CODIGO_BANCO = %1), "
        "(SELECT COUNT(*) FROM ZELTA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = %1), "
        "(SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = %1) FROM DUAL");
    // Taken before the delete, so that bank 1 is compared with its own earlier counts and the test
    // does not depend on how many rows the demo gives it.
    const QString doBrasil = render(db.rows(restantes.arg(1)));
    // Makes sure that all four rows are there, since the zeros after the delete would prove
    // nothing otherwise.
    EXPECT_EQ(render(db.rows(restantes.arg(756))), QStringLiteral("1|1|1|1"));
    abre();
    posiciona(756);
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    click(*lista, QStringLiteral("B_Exclui"));
    dialogs.verify();
    EXPECT_TRUE(coluna(756, "NOME").isNull());
    // Counted by the type's key and without the join. Once the type is gone, the joined count is 0
    // even if its fields were left behind.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 9185901"))),
        QStringLiteral("0"));
    EXPECT_EQ(render(db.rows(restantes.arg(756))), QStringLiteral("0|0|0|0"));
    EXPECT_EQ(render(db.rows(restantes.arg(1))), doBrasil);
}

TEST_F(BancosTest, ListAndElectronicPaymentPictures) {
    abre();
    EXPECT_EQ(lista->Q_Banco.recordCount(), 12);
    // The list prints its grid.
    runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) {
        EXPECT_GE(static_cast<print::PreviewWindow&>(d).pageCount(), 1);
        // Closes the preview, so that the click on B_Print can return.
        d.reject();
    });
    click(*lista, QStringLiteral("B_Print"));
    runner.verify();
    EXPECT_TRUE(salvaArtefato(*lista, QStringLiteral("TF_Banco.png")));
    altera(237, [&](TF_Banco_Detalhe& d) {
        // Each tab is brought to the front before its picture is taken, so the picture shows that
        // page.
        d.PageControl1->setActivePage(d.TabSheet_Pagamento);
        EXPECT_EQ(d.DBComboBox_Leiaute->currentText(), QStringLiteral("CNAB 240"));
        EXPECT_EQ(d.edtCodigoISPB->text(), QStringLiteral("60746948"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Banco_Detalhe_Pagamento.png")));
        d.PageControl1->setActivePage(d.TabSheet_Produtos);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Banco_Detalhe_Produtos.png")));
        click(d, QStringLiteral("B_Sair"));
    });
}

// Two clerks on one database file: a save never overwrites what the other
// clerk stored after the bank was read.
class BancosDuasEstacoes : private ArquivoCompartilhado, public BancosTest {
protected:
    // ArquivoCompartilhado is the first base, so the shared file exists before BancosTest is built
    // with a session on it. Swapping the two bases would use `arquivo` before its construction.
    BancosDuasEstacoes() : BancosTest(arquivo.open()) {}
    // The second clerk's session on the same file. As a member it is opened after the bases are
    // built, and so after the first clerk's session.
    std::unique_ptr<db::oracompat::EmbeddedConnection> b = arquivo.open();
};

TEST_F(BancosDuasEstacoes, ASaveOverABankChangedMeanwhileIsRefusedAndKeepsTheOtherClerksWork) {
    {
        abre();
        ASSERT_TRUE(lista->Q_Banco.locate(QStringLiteral("CODIGO_BANCO"), 341));
        runner.expectForm<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& d) {
            // Runs once the editor is open, so the bank has already been read with its old name
            // when the other clerk changes it.
            b->execute(QStringLiteral(
                "UPDATE ZELTA_FIN.BANCO SET NOME = 'ITAU UNIBANCO HOLDING S.A.' WHERE CODIGO_BANCO = 341"));
            typeInto(d, QStringLiteral("DBEdit3"), QStringLiteral("https://www.itau.com.br/empresas"));
            try {
                // Called directly and not through B_Grava, so that the exception reaches the catch
                // below and its text can be compared.
                d.Grava();
                ADD_FAILURE() << "the save went through over the other clerk's change";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
            }
            // The refused save leaves the typed home page pending, so closing still asks. No
            // discards it.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    // Read over the second clerk's session. The name is the one that clerk stored, and the home
    // page lacks the typed \"/empresas\", so no part of the refused save was written.
    const db::Result r =
        b->execute(QStringLiteral("SELECT NOME, HOME_PAGE FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = 341"));
    EXPECT_EQ(r.rows.value(0).value(0).toString(), QStringLiteral("ITAU UNIBANCO HOLDING S.A."));
    EXPECT_EQ(r.rows.value(0).value(1).toString(), QStringLiteral("https://www.itau.com.br"));
}

} // namespace zelta::test
