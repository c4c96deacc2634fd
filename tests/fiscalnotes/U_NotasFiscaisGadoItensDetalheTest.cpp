// The cattle-items form as a fiscal clerk opens it from the cattle list's
// "Modifica" of a return note: who may change quantity and price, the total,
// the unit, situation and nature lookups, and the save that carries the row
// into the note's service item.
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisGadoItensDetalhe.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_Erro.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

using core::Decimal;
using Janela = TF_NotasFiscaisGadoItensDetalhe;

// Fixture for the tests on the cattle item form. SetUp prepares the data, direito() sets the
// clerk's permission and item() drives the list and the form, while campo() reads the open form's
// row and linhas() reads what the database really holds.
class ItensGadoTest : public NotasFiscaisTest {
protected:
    using NotasFiscaisTest::NotasFiscaisTest;
    // The base SetUp runs first because the scripts and updates below work on the database it
    // leaves ready. The tests find cattle rows 106041 and 106042 on note 12478 through these
    // loads.
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        RegistraDetalheNotaFiscalNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("53_notas_fiscais_detalhe.sql"));
        carregaDemo(db, QStringLiteral("72_notas_fiscais_itens_gado.sql"));
        // Returned cattle are listed for a meat-packer of business line FRIG.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 10"));
        // Each test starts with the clerk allowed to change values; the rights test calls
        // direito() again before each opening.
        direito(1);
    }
    void direito(int alterarValor) {
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_VALOR_NOTA = %1 WHERE USERNAME = 'OPERADOR'")
                    .arg(alterarValor));
    }
    // Opens return note 12478 of company 10, moves to cattle row `item` and runs the clerk's work on its form.
    void item(int item, const std::function<void(Janela&)>& acao) {
        // The first lambda runs on the note's form and leaves the list on the wanted row, since
        // the button named below modifies the current row. Only then does acao receive the item
        // form.
        modificaItem<Janela>(
            12478,
            [item](TF_NotasFiscaisDetalhe& f) {
                // A failed ASSERT inside a lambda leaves only the lambda, so the steps after it
                // here are skipped but the test method itself is not ended.
                ASSERT_TRUE(f.tbItensGado->tabVisible());
                f.PageControl1->setActivePage(f.tbItensGado);
                EXPECT_TRUE(f.Q_Item_Gado.locate(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"), item)) << item;
            },
            "b_modifica_item_gado", acao);
    }
    // Null comes back as the text NULL, so a field that was cleared can be told from one holding
    // an empty string. The unknown unit test depends on this.
    static QString campo(Janela& w, const char* nome) {
        const db::Field& f = w.MainTable->fieldByName(nome);
        return f.isNull() ? QStringLiteral("NULL") : f.asString();
    }
    // Reads from the database, not from the form's dataset, so it shows stored values. Columns are
    // joined by a bar, as in "106052|4" for a number and a quantity.
    QString linhas(const char* sql) { return render(db.rows(QString::fromLatin1(sql))); }
};

TEST_F(ItensGadoTest, Rights_QuantityAndPriceOpenOnlyToAClerkAllowedToChangeNoteValues) {
    for (int permitido : {1, 0}) {
        SCOPED_TRACE(permitido);
        direito(permitido);
        item(106041, [permitido](Janela& w) {
            EXPECT_EQ(w.caption(), QStringLiteral("Detalhes Item"));
            EXPECT_EQ(w.MainTable->state(), db::State::Edit);
            EXPECT_EQ(campo(w, "NOTA_ENTRADA"), QStringLiteral("4417"));
            // Both properties are checked because they are set separately: with permission 1 the
            // edits are enabled and writable, with 0 they are disabled and read-only.
            for (ui::DBEdit* e : {w.edtQuantidade, w.edtValorUnitario}) {
                EXPECT_EQ(e->isEnabled(), permitido == 1) << e->objectName().toStdString();
                EXPECT_EQ(e->isReadOnly(), permitido == 0) << e->objectName().toStdString();
            }
            // The total stays closed even with permission, as it is derived from quantity and
            // price when either edit is left.
            EXPECT_TRUE(w.edtValorTotal->isReadOnly());
            if (permitido == 0) {
                EXPECT_TRUE(salvaArtefato(w, QStringLiteral("TF_NotasFiscaisGadoItensDetalhe_sem_direito.png")));
            }
            // Nothing was changed on this form, so no question about saving is announced
            // beforehand, unlike in the two-station test.
            saiSemGravar(w);
        });
    }
}

TEST_F(ItensGadoTest, Save_TotalUnroundedNatureCheckedAndTheServiceRowFollows) {
    item(106041, [this](Janela& w) {
        db::DataSet& t = *w.MainTable;
        // Eight steers at a price with four decimals: the total keeps every digit.
        t.fieldByName("QUANTIDADE").setAsDecimal(Decimal(8));
        // Setting the field from code does not move the focus, so the exit handler is called by
        // hand. The row's price is still the loaded one: 19898.68 / 8 = 2487.335.
        w.edtValoresExit(w.edtQuantidade);
        EXPECT_EQ(t.fieldByName("VALOR_TOTAL").asDecimal().toString(), QStringLiteral("19898.68"));
        // 8 x 2487.3357 = 19898.6856; a total rounded to cents in the form would read 19898.69
        // here and fail.
        t.fieldByName("VALOR_UNITARIO").setAsDecimal(Decimal::parse(QStringLiteral("2487.3357")));
        w.edtValoresExit(w.edtValorUnitario);
        EXPECT_EQ(t.fieldByName("VALOR_TOTAL").asDecimal().toString(), QStringLiteral("19898.6856"));
        // An unknown nature is refused and the focus goes back; a purchase return takes its name.
        t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(9999);
        dialogs.expect(QStringLiteral("Natureza de Operação inexistente !"));
        // The refusal travels as an Abort after the message, which is why the message must be
        // announced to dialogs before the handler is called.
        EXPECT_THROW(w.edtNaturezaExit(w.edtNatureza), Abort);
        t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5202);
        w.edtNaturezaExit(w.edtNatureza);
        EXPECT_EQ(campo(w, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("Devolução de compra para comercialização"));
        // The description is changed before saving so that the service row has to be matched by
        // the old text, not by the one now in the form.
        t.fieldByName("DESCRICAO").setAsString(QStringLiteral("Boi nelore para abate (lote 7)"));
        EXPECT_TRUE(salvaArtefato(w, QStringLiteral("TF_NotasFiscaisGadoItensDetalhe.png")));
        click(w, QStringLiteral("B_Grava"));
        EXPECT_FALSE(w.isVisible());
    });
    // The price keeps its four decimals in the table while the total 19898.6856 is stored as
    // 19898.69.
    EXPECT_EQ(linhas("SELECT DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL FROM ZELTA_PEC.ITEM_NOTA_DEVOLUCAO "
                     "WHERE ID_ITEM_NOTA_DEVOLUCAO = 106041"),
              QStringLiteral("Boi nelore para abate (lote 7)|8|2487.3357|19898.69"));
    // The columns keep cents. The service row was found by the description the row had when listed, and takes the new nature.
    EXPECT_EQ(linhas("SELECT DESCRICAO, QUANTIDADE, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_ICMS "
                     "FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106051"),
              QStringLiteral("Boi nelore para abate (lote 7)|8|19898.69|5202|041"));
    // The neighbouring service row must keep its 4 head: the save may touch only the row that
    // matches the cattle row.
    EXPECT_EQ(linhas("SELECT QUANTIDADE FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106052"),
              QStringLiteral("4"));
}

TEST_F(ItensGadoTest, Lookups_DescriptionsFollowTheCodes_OnlyWhileEditing_AndAnUnknownUnitClearsIt) {
    item(106042, [this](Janela& w) {
        db::DataSet& t = *w.MainTable;
        EXPECT_EQ(campo(w, "UNIDADE_MEDIDA"), QStringLiteral("Cabeça"));
        t.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("KG"));
        w.edtUnidadeExit(w.edtUnidade);
        EXPECT_EQ(campo(w, "UNIDADE_MEDIDA"), QStringLiteral("Quilograma"));
        t.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("ZZ"));
        // Unlike an unknown nature, an unknown unit neither shows a message nor aborts; the name
        // of the former unit is replaced by null.
        w.edtUnidadeExit(w.edtUnidade);
        EXPECT_EQ(campo(w, "UNIDADE_MEDIDA"), QStringLiteral("NULL"));
        // The unit search returns the code; a cancelled search changes nothing.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
            // The cast relies on the expectation's name: the dialog answered here is the one
            // announced as F_PesquisaGlobal5.
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), QStringLiteral("CB")));
            click(d, QStringLiteral("B_OK"));
        });
        // No exit handler is called after this click, so the search itself must fill in both the
        // code and the name.
        click(w, QStringLiteral("btnUnidade"));
        EXPECT_EQ(campo(w, "CODIGO_UNIDADE_MEDIDA"), QStringLiteral("CB"));
        EXPECT_EQ(campo(w, "UNIDADE_MEDIDA"), QStringLiteral("Cabeça"));
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) { d.reject(); });
        click(w, QStringLiteral("btnSituacaoIpi"));
        EXPECT_EQ(campo(w, "SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("53"));
        // Situation descriptions while editing; outside an edit the exits leave them as they are.
        t.fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("000"));
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
        EXPECT_EQ(campo(w, "DESCRICAO_SITUACAO_ICMS"), QStringLiteral("Tributada integralmente"));
        t.cancel();
        // The values to compare are read after the cancel, so whatever the cancel puts back is not
        // mistaken for an effect of the exit handlers.
        const QString icms = campo(w, "DESCRICAO_SITUACAO_ICMS");
        const QString ipi = campo(w, "DESCRICAO_SITUACAO_IPI");
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
        w.edtSituacaoIpiExit(w.edtSituacaoIpi);
        EXPECT_EQ(campo(w, "DESCRICAO_SITUACAO_ICMS"), icms);
        EXPECT_EQ(campo(w, "DESCRICAO_SITUACAO_IPI"), ipi);
        click(w, QStringLiteral("B_Sair"));
    });
}

// Two clerks on one database file.
class ItensGadoDuasEstacoes : private ArquivoCompartilhado, public ItensGadoTest {
protected:
    // The order of the bases matters: ArquivoCompartilhado is constructed first, so its file can
    // already be opened for the connection handed to ItensGadoTest.
    ItensGadoDuasEstacoes() : ItensGadoTest(ArquivoCompartilhado::arquivo.open()) {}
    // The second clerk's own connection. As a member it is created after both bases and destroyed
    // before them, so it never outlives the shared file's base.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro =
        ArquivoCompartilhado::arquivo.open(QStringLiteral("FISCAL2"), 102);
};

// While the first clerk edits cattle row 106041, the other changes the note's
// service row beside it and commits: the save is refused as changed
// meanwhile, neither row takes the first clerk's figures and the other's stand.
TEST_F(ItensGadoDuasEstacoes, AServiceRowChangedMeanwhileRefusesTheCattleSave) {
    const struct {
        const char* caso;
        // SQL run by the second clerk, reached as c.outro; the connection that runs it is the
        // fixture's outro.
        const char* outro;
        const char* descricao; // the service row's afterwards, null: as read
        // Same rule as for the description: null means the nature read before the cases is still
        // expected.
        const char* natureza;
    } casos[] = {
        {"described anew", "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'Boi para abate (lote 9)' "
                           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106051",
         "Boi para abate (lote 9)", nullptr},
        {"another nature", "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_NATUREZA_OPERACAO = 5202 "
                           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106051",
         nullptr, "5202"},
    };
    const QList<QVariantList> servico = db.rows(QStringLiteral(
        "SELECT DESCRICAO, QUANTIDADE, CODIGO_NATUREZA_OPERACAO FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
        "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106051"));
    // The later reads of servico[0] need this row, so the test ends here if it is missing.
    ASSERT_EQ(servico.size(), 1);
    const QString gado = linhas("SELECT DESCRICAO, QUANTIDADE, VALOR_TOTAL FROM ZELTA_PEC.ITEM_NOTA_DEVOLUCAO "
                                "WHERE ID_ITEM_NOTA_DEVOLUCAO = 106041");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case first puts the service row back as it was read, otherwise the second case
        // would still carry the description written by the first.
        db::Params antes = params({{QStringLiteral("D"), servico[0][0]},
                                   {QStringLiteral("Q"), servico[0][1]},
                                   {QStringLiteral("N"), servico[0][2]}});
        outro->execute(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = :D, QUANTIDADE = :Q, "
                                      "CODIGO_NATUREZA_OPERACAO = :N WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106051"),
                       antes);
        item(106041, [&](Janela& w) {
            db::DataSet& t = *w.MainTable;
            t.fieldByName("QUANTIDADE").setAsDecimal(Decimal(7));
            w.edtValoresExit(w.edtQuantidade);
            t.fieldByName("DESCRICAO").setAsString(QStringLiteral("Boi nelore para abate (lote 7)"));
            db::Params nada;
            // The change has to fall between the opening of the form and B_Grava. Made earlier,
            // the form would read the new values and have no conflict to report.
            outro->execute(QString::fromLatin1(c.outro), nada);
            runner.expectForm<TF_Erro>([](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                e.close();
            });
            click(w, QStringLiteral("B_Grava"));
            // Checking right after the click ties the error form to this save and not to the
            // leaving below.
            runner.verify();
            // The refused save leaves the clerk's edits pending, so leaving asks about them;
            // answering No discards them.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            saiSemGravar(w);
        });
        EXPECT_EQ(linhas("SELECT DESCRICAO, QUANTIDADE, VALOR_TOTAL FROM ZELTA_PEC.ITEM_NOTA_DEVOLUCAO "
                         "WHERE ID_ITEM_NOTA_DEVOLUCAO = 106041"),
                  gado);
        // Only the column changed by the second clerk differs from the first reading. In the
        // second case the row is the old description, the old quantity and 5202; a 7 in the middle
        // would mean the first clerk's save got through in part.
        EXPECT_EQ(linhas("SELECT DESCRICAO, QUANTIDADE, CODIGO_NATUREZA_OPERACAO FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                         "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106051"),
                  (c.descricao ? QString::fromUtf8(c.descricao) : servico[0][0].toString()) + u'|' +
                      servico[0][1].toString() + u'|' +
                      (c.natureza ? QString::fromLatin1(c.natureza) : servico[0][2].toString()));
        // A refused save has to end its transaction as well, or the next case would begin inside
        // it.
        EXPECT_FALSE(db.connection().inTransaction());
    }
}

} // namespace
} // namespace zelta::test
