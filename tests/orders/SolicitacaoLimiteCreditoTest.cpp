// Credit-limit requests: who may use the list, what its filter lists, how a
// request is filed from the list and from the order window, and that only a
// pending request may be changed or deleted, also when the credit analysis
// takes it up while a clerk has it open.
#include "tests/orders/PedidosFixture.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "tests/uisupport/Clerk.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace zelta::test {

namespace {
// Expected both when the company's control is off and when the user has no row in
// PERMISSAO_ANALISE_CREDITO. The literal is UTF-8, so it goes through QString::fromUtf8 before it
// is compared.
const char* const kSemControle =
    "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de "
    "Crédito\" estiver marcado. Por favor, verifique!";
// Expected when the user's row exists but has SOLICITAR_CREDITO = 0.
const char* const kSemPermissao =
    "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros "
    "de Vendas, abas Crédito e Cobrança, Análise de Crédito.";
} // namespace

// Holds one list window at a time in `lista`. listadas() and vaiPara() work on that window, so a
// test calls abreLista() first; linha() reads the table through `db` and needs no window. The
// tests name the demo requests 3901 to 3904 by id and find a newly filed one by its id below 3900.
class SolicitacaoLimiteCreditoTest : public PedidosTest {
protected:
    SolicitacaoLimiteCreditoTest() = default;
    // Lets a derived fixture supply the clerk's session, as the two-session fixture does with one
    // opened on its shared file.
    explicit SolicitacaoLimiteCreditoTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : PedidosTest(std::move(sessao)) {}

    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("39_solicitacoes_credito.sql"));
    }
    void TearDown() override {
        // A failed ASSERT can end a test with the list still open, so it is freed here, before the
        // base takes its own things down. A test that frees the list itself must also null the
        // pointer, or it would be freed twice.
        if (lista) lista->free();
        lista = nullptr;
        PedidosTest::TearDown();
    }
    // The list as the clerk opens it: shown, its period `dias` back to today.
    TF_Solicita_Alteracao_Limite_Credito& abreLista(int dias = 0) {
        // The old pointer is overwritten, not freed: a test that opens the list again must free
        // the first one before.
        lista = new TF_Solicita_Alteracao_Limite_Credito(nullptr);
        // Set before the window is shown, because the tests use the rows without pressing
        // B_Localiza. With 3 days back the list has request 3904; with 0 it does not.
        lista->edtDataInicial->setDate(QDate::currentDate().addDays(-dias));
        showActive(*lista);
        return *lista;
    }
    // Returns the ids in the order of the list's rows, so comparing the result checks the sorting
    // as well as the filter.
    QStringList listadas() {
        QStringList ids;
        db::Query& q = lista->MainTable;
        for (int i = 0; i < q.rowCount(); ++i)
            ids << q.atRow(i, [&q] { return q.fieldByName("ID_LIMITE_SOLICITACAO").asString(); });
        return ids;
    }
    // B_Altera and B_Exclui act on the current row, so this chooses the request they take. A
    // failed ASSERT here returns from this helper, not from the test that called it.
    void vaiPara(int id) { ASSERT_TRUE(lista->MainTable.locate(QStringLiteral("ID_LIMITE_SOLICITACAO"), id)); }
    // Gives the stored row with "|" between the columns, such as "2002|27418.93|Feira de carnes do
    // bairro|P|MA". A request that no longer exists gives an empty string, which the deletion test
    // relies on.
    QString linha(int id) {
        return render(db.rows(QStringLiteral("SELECT CODIGO_CLIENTE, VALOR_SOLICITADO, MOTIVO, SITUACAO, ORIGEM "
                                             "FROM ZELTA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = %1")
                                  .arg(id)));
    }
    TF_Solicita_Alteracao_Limite_Credito* lista = nullptr;
};

// The company's analysis control and the user's permission decide; the
// window closes itself after the error.
TEST_F(SolicitacaoLimiteCreditoTest, PermissaoFechaALista) {
    // `preparo` changes one thing from the permitted state that the loop restores before each
    // case.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem; // null: the list stays open
    } casos[] = {
        {"controle desligado", "UPDATE ZELTA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 0", kSemControle},
        {"usuário sem cadastro", "DELETE FROM ZELTA_VEN.PERMISSAO_ANALISE_CREDITO", kSemControle},
        {"sem permissão", "UPDATE ZELTA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0", kSemPermissao},
        {"permitido", "UPDATE ZELTA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 1", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts from control on and one permitted row for
        // the user. Otherwise the first case would leave the control off for the rest, and the
        // third case's UPDATE would find no row after the second one's DELETE.
        db.exec(
            QStringLiteral("BEGIN UPDATE ZELTA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1; "
                           "DELETE FROM ZELTA_VEN.PERMISSAO_ANALISE_CREDITO; "
                           "INSERT INTO ZELTA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, "
                           "SOLICITAR_CREDITO) VALUES (10, USER, 1); END;"));
        db.exec(QString::fromUtf8(c.preparo));
        // Registered before the list opens, because the error comes up while it is opening.
        if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
        abreLista();
        dialogs.verify();
        // Runs the events still queued, so that a close waiting among them has taken effect before
        // visibility is read.
        QApplication::processEvents();
        EXPECT_EQ(lista->isVisible(), c.mensagem == nullptr);
        // Freed in each round since abreLista() replaces the pointer, and nulled so that TearDown
        // does not free it again.
        lista->free();
        lista = nullptr;
    }
}

// The period takes the whole last day; customer 0 lists all, another code only its own.
TEST_F(SolicitacaoLimiteCreditoTest, FiltroDePeriodoECliente) {
    // TRUNC(SYSDATE) + 18 / 24 is today at 18:00. A period that ended at today's midnight would
    // miss this row, so finding 3905 shows that the last day counts in full.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, "
                       "USUARIO, VALOR_SOLICITADO, SITUACAO, ORIGEM) VALUES (3905, 2001, TRUNC(SYSDATE) + 18 / 24, "
                       "'VENDAS1', 1234.56, 'P', 'MA')"));
    TF_Solicita_Alteracao_Limite_Credito& l = abreLista();
    // The period starts today here, which leaves out the older 3904.
    EXPECT_EQ(listadas(), (QStringList{"3903", "3902", "3901", "3905"}));
    EXPECT_EQ(l.lblCliente->text(), QStringLiteral("< Todos >"));
    l.edtCliente->setText(QStringLiteral("2001"));
    l.edtDataInicial->setDate(QDate::currentDate().addDays(-3));
    // The new code and start date are applied by this click. The wider period now takes in 3904
    // too, but it belongs to another customer and must stay out.
    ui::performClick(l.B_Localiza);
    EXPECT_EQ(listadas(), (QStringList{"3901", "3905"}));
    EXPECT_EQ(
        l.lblCliente->text(),
        db.value(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2001")).toString());
    // The current row after the search is 3901, stored as 95750.38; 3905 would show 1.234,56.
    EXPECT_EQ(l.MainTable.fieldByName("VALOR_SOLICITADO").displayText(), QStringLiteral("95.750,38"));
    // An unknown customer is refused and emptied.
    l.edtCliente->setText(QStringLiteral("98765"));
    dialogs.expect(QStringLiteral("Cliente não Cadastrado no Sistema!")).type(ui::mtWarning);
    // The exit handler is called directly instead of moving the focus, so its warning has to be
    // expected beforehand.
    l.edtClienteExit();
    dialogs.verify();
    EXPECT_TRUE(l.edtCliente->text().isEmpty());
}

// "Novo" files a manual, pending request of the clerk with the value typed to the cent.
TEST_F(SolicitacaoLimiteCreditoTest, NovaSolicitacaoPelaLista) {
    TF_Solicita_Alteracao_Limite_Credito& l = abreLista();
    // The steps are handed over before the click, because the detail window opens and is worked
    // through during it; verify() then checks that it came.
    runner.expectForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
        [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
            EXPECT_TRUE(d.DBE_Codigo->isEnabled());
            typeInto(d, QStringLiteral("DBE_Codigo"), QStringLiteral("2002"));
            // Leaving the code field is what brings in the customer's name, checked next against
            // the record's own RAZAO_SOCIAL.
            d.DBE_CodigoExit();
            EXPECT_EQ(d.DBT_RazaoSocial->text(), d.MainTable->fieldByName("RAZAO_SOCIAL").asString());
            EXPECT_EQ(d.LBL_CNPJ->text(), QStringLiteral("CNPJ "));
            typeInto(d, QStringLiteral("DBE_LimiteSolicitado"), QStringLiteral("27.418,93"));
            d.DBM_Motivo->setFocus();
            d.DBM_Motivo->setPlainText(QStringLiteral("Feira de carnes do bairro"));
            ui::performClick(d.B_Grava);
        });
    ui::performClick(l.B_Novo);
    runner.verify();
    // The demo requests used here are numbered from 3901, while a new one gets a lower id, so the
    // highest below 3900 is the one just filed. If nothing was saved, MAX is null and the text
    // empty, which the ASSERT catches before the id is used.
    const QString id = db.value(QStringLiteral("SELECT MAX(ID_LIMITE_SOLICITACAO) FROM ZELTA_FIN.LIMITE_SOLICITACAO "
                                               " WHERE ID_LIMITE_SOLICITACAO < 3900"))
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(linha(id.toInt()), QStringLiteral("2002|27418.93|Feira de carnes do bairro|P|MA"));
    // linha() does not read USUARIO, so the database compares it with its own session user here.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.LIMITE_SOLICITACAO "
                                      " WHERE ID_LIMITE_SOLICITACAO = %1 AND USUARIO = USER")
                           .arg(id))
                  .toInt(),
              1);
    // B_Localiza is not pressed again: the list must show the new request by itself once the
    // detail window has closed.
    EXPECT_TRUE(listadas().contains(id));
}

// Only a pending request may change: one in evaluation, approved or refused
// opens with value, reason and save disabled; the customer never changes.
TEST_F(SolicitacaoLimiteCreditoTest, SoPendenteSeAltera) {
    // Three days back, since 3904 is not in today's period.
    TF_Solicita_Alteracao_Limite_Credito& l = abreLista(3);
    for (const auto& [id, pendente] :
         {std::pair{3901, true}, std::pair{3902, false}, std::pair{3903, false}, std::pair{3904, false}}) {
        SCOPED_TRACE(id);
        vaiPara(id);
        // `pendente` is a structured binding, so it is captured by an explicit copy; C++17 does
        // not allow such a name to be captured directly.
        runner.expectForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
            [&, pendente = pendente](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
                EXPECT_FALSE(d.DBE_Codigo->isEnabled());
                EXPECT_FALSE(d.B_ProcuraCliente->isEnabled());
                EXPECT_FALSE(d.B_Novo->isEnabled());
                EXPECT_EQ(d.DBE_LimiteSolicitado->isEnabled(), pendente);
                EXPECT_EQ(d.DBM_Motivo->isEnabled(), pendente);
                EXPECT_EQ(d.B_Grava->isEnabled(), pendente);
                d.close();
            });
        ui::performClick(l.B_Altera);
        runner.verify();
    }
    // The pending one saves its new value; the others stay as the analysis left them.
    vaiPara(3901);
    runner.expectForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
        [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
            typeInto(d, QStringLiteral("DBE_LimiteSolicitado"), QStringLiteral("101.333,07"));
            ui::performClick(d.B_Grava);
        });
    ui::performClick(l.B_Altera);
    runner.verify();
    // The value alone changes, typed as 101.333,07 and stored as 101333.07; reason, situation and
    // origin are as before.
    EXPECT_EQ(linha(3901), QStringLiteral("2001|101333.07|Pedidos de fim de ano acima do limite atual|P|PD"));
}

TEST_F(SolicitacaoLimiteCreditoTest, SoPendenteSeExclui) {
    TF_Solicita_Alteracao_Limite_Credito& l = abreLista(3);
    vaiPara(3903);
    // A request that is not pending gets this warning and no confirmation question.
    dialogs.expect(QStringLiteral("Atenção! Somente solicitações pendentes podem ser excluídas.")).type(ui::mtWarning);
    ui::performClick(l.B_Exclui);
    dialogs.verify();
    EXPECT_FALSE(linha(3903).isEmpty());
    vaiPara(3901);
    // mrYes is the answer given to the question, so the deletion goes ahead.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    ui::performClick(l.B_Exclui);
    dialogs.verify();
    EXPECT_TRUE(linha(3901).isEmpty());
}

// The credit box reads the customer's figures; the network column shows only
// for a customer with a head office. The picture of the editor is kept.
TEST_F(SolicitacaoLimiteCreditoTest, SituacaoDoClienteERede) {
    // The two limits differ in their cents as well, so a label bound to the wrong column would
    // show.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 80000.37, LIMITE_PEDIDO = 30000.41 "
                       " WHERE CODIGO_CLIENTE = 2001"));
    // Carnes Nobres buys as a branch of its network's head office.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC_MATRIZ = '71.239.845/0001-82' WHERE CODIGO_CLIENTE = 2003"));
    // Debt and pending orders are asked of the database package instead of being written as fixed
    // figures, so the expected balance follows the demo data.
    const core::Decimal debito = core::Decimal::fromVariant(
        db.value(QStringLiteral("SELECT ZELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(2001) FROM DUAL")));
    const core::Decimal pedidos = core::Decimal::fromVariant(
        db.value(QStringLiteral("SELECT ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(2001, 0, 0) FROM DUAL")));
    TF_Solicita_Alteracao_Limite_Credito& l = abreLista(3);
    // 3901 belongs to customer 2001, who has no head office; 3903 belongs to 2003, who was just
    // given one.
    for (const auto& [id, rede] : {std::pair{3901, false}, std::pair{3903, true}}) {
        SCOPED_TRACE(id);
        vaiPara(id);
        runner.expectForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
            [&, id = id, rede = rede](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
                // isHidden() tells whether the widget itself was hidden, whatever the state of its
                // parents.
                EXPECT_EQ(!d.ColunaRede.first()->isHidden(), rede);
                if (id == 3901) {
                    auto* saldo = find<QLabel>(d, QStringLiteral("DBT_Cliente1"));
                    auto* limite = find<QLabel>(d, QStringLiteral("DBT_Cliente3"));
                    auto* porPedido = find<QLabel>(d, QStringLiteral("DBT_Cliente5"));
                    ASSERT_TRUE(saldo && limite && porPedido);
                    EXPECT_EQ(limite->text(), QStringLiteral("80.000,37"));
                    EXPECT_EQ(porPedido->text(), QStringLiteral("30.000,41"));
                    // The balance is limit less debt less pending orders, 80000.37 - debito -
                    // pedidos, worked out in Decimal so that the cents stay exact.
                    EXPECT_EQ(saldo->text(),
                              core::formatFloat(QStringLiteral("#,###,###,##0.00"),
                                                core::Decimal::parse(QStringLiteral("80000.37")) - debito - pedidos));
                    EXPECT_TRUE(salvaArtefato(d, QStringLiteral("solicitacao_limite_credito.png")));
                }
                d.close();
            });
        ui::performClick(l.B_Altera);
        runner.verify();
    }
}

// From the order window: a "PD" request for the order's customer, which the
// clerk cannot change, filed also by a user who may not use the list.
TEST_F(SolicitacaoLimiteCreditoTest, PedidoSolicitaCreditoDoSeuCliente) {
    // Takes away the right that the list demands; the order window's button must still open the
    // request.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    const QString cliente = j.MainTable->fieldByName("CODIGO_CLIENTE").asString();
    runner.expectForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
        [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
            EXPECT_FALSE(d.DBE_Codigo->isEnabled());
            EXPECT_FALSE(d.B_ProcuraCliente->isEnabled());
            // The origin is already set when the window opens, before anything is saved.
            EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("PD"));
            EXPECT_FALSE(d.DBT_RazaoSocial->text().isEmpty());
            typeInto(d, QStringLiteral("DBE_LimiteSolicitado"), QStringLiteral("15.250,49"));
            ui::performClick(d.B_Grava);
        });
    ui::performClick(j.B_SolicitaCredito);
    runner.verify();
    // No id is given, so the query takes every request below 3900; matching a single row also
    // shows that the click filed just one.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_CLIENTE, VALOR_SOLICITADO, SITUACAO, ORIGEM "
                                            "FROM ZELTA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO < 3900"))),
              cliente + QStringLiteral("|15250.49|P|PD"));
}

// The credit analyst takes the request up on his own session while the
// clerk has it open: the clerk's save is refused and the analyst's situation
// and the value stand.
class SolicitacaoLimiteDuasEstacoes : private ArquivoCompartilhado, public SolicitacaoLimiteCreditoTest {
protected:
    // ArquivoCompartilhado must stay the first base: bases are built in the order declared, and
    // `arquivo` has to exist before it can open the session passed to the test fixture.
    SolicitacaoLimiteDuasEstacoes() : SolicitacaoLimiteCreditoTest(arquivo.open()) {}
    // A second session on the same shared file, built after both bases and closed before they are
    // destroyed.
    std::unique_ptr<db::oracompat::EmbeddedConnection> analista = arquivo.open(QStringLiteral("CREDITO"), 104);
};

TEST_F(SolicitacaoLimiteDuasEstacoes, AnaliseIniciadaRecusaAAlteracaoDoVendedor) {
    TF_Solicita_Alteracao_Limite_Credito& l = abreLista();
    vaiPara(3901);
    runner.expectForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
        [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
            // Done from inside the open window: the clerk's form has already loaded 3901 as
            // pending and left its fields enabled, so the refusal has to come from a check made at
            // saving.
            analista->execute(
                QStringLiteral("UPDATE ZELTA_FIN.LIMITE_SOLICITACAO SET SITUACAO = 'E' "
                               " WHERE ID_LIMITE_SOLICITACAO = 3901"));
            typeInto(d, QStringLiteral("DBE_LimiteSolicitado"), QStringLiteral("120.000,01"));
            dialogs.expect(QStringLiteral("Atenção! Somente solicitações pendentes podem ser alteradas."))
                .type(ui::mtWarning);
            ui::performClick(d.B_Grava);
            dialogs.verify();
            EXPECT_TRUE(d.isVisible()) << "the clerk's typing is still there to see";
            // Drops the refused edit first, so that the window closes with no change pending.
            d.MainTable->cancel();
            d.close();
        });
    ui::performClick(l.B_Altera);
    runner.verify();
    // Situation E is the analyst's, and 95750.38 is the value from before the clerk typed
    // 120.000,01, so neither session's data was overwritten by the refused save.
    EXPECT_EQ(linha(3901), QStringLiteral("2001|95750.38|Pedidos de fim de ano acima do limite atual|E|PD"));
}

} // namespace zelta::test
