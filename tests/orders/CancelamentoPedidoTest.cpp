// Cancelling an order from the order browser: what refuses it, the routing
// planner's question, the motive dialog, the card payment's say, and the
// order as the server leaves it.
#include "tests/orders/PedidosFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "frame/U_CheckoutPedido.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QDate>
#include <QScopeGuard>
#include <thread>

namespace zelta::test {

class CancelamentoPedidoTest : public PedidosTest {
protected:
    CancelamentoPedidoTest() = default;
    explicit CancelamentoPedidoTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : PedidosTest(std::move(sessao)) {}
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("64_pedido_cancelamento.sql"));
        db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1 WHERE USERNAME = 'OPERADOR'");
    }
    TF_DigitacaoPedido& lista(int numeroPedido) {
        if (navegador) navegador->free();
        abreNavegador();
        situacoes({QStringLiteral("cbIncompletos"), QStringLiteral("cbPendentes"), QStringLiteral("cbAprovados"),
                   QStringLiteral("cbEmExpedicao"), QStringLiteral("cbExpedidos"), QStringLiteral("cbCancelados"),
                   QStringLiteral("cbFaturados"), QStringLiteral("cbReprovados")});
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        return *navegador;
    }
    QString situacao(int sequencialPedido) {
        return render(db.rows(QStringLiteral("SELECT SITUACAO, SEQUENCIAL_MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO, "
                                             " CASE WHEN DATA_CANCELAMENTO IS NULL THEN 0 ELSE 1 END "
                                             " FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                                  .arg(sequencialPedido)));
    }
    // Picks the motive and confirms in the dialog the browser opens.
    void confirmaMotivo(int motivo) {
        runner.expectForm<TF_DigitacaoPedidoCancelamento>([motivo](TF_DigitacaoPedidoCancelamento& c) {
            c.cmbMotivo->setKeyValue(motivo);
            ui::performClick(c.btnConfirmar);
        });
    }
    const QString kPergunta = QStringLiteral("Deseja cancelar o pedido selecionado ?");
};

// An order of an occurrence bulletin, billed or not, and a billed order with a
// live invoice are refused; a clerk who says no at the first question changes
// nothing. None of them opens the motive dialog.
TEST_F(CancelamentoPedidoTest, RecusasAntesDoDialogo) {
    db.exec(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (99105, 31105, "
        "'A')");
    struct Caso {
        const char* nome;
        int pedido;
        const char* preparo;
        int resposta;
        const char* aviso; // "" without one
    };
    const Caso casos[] = {
        {"o clerk desiste", 4102, "", ui::mrNo, ""},
        {"pedido de boletim", 4102,
         "INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (4001, "
         "31102)",
         ui::mrYes, "Não é possivel Cancelar o Pedido 31102, ele esta vinculado ao Boletim de Ocorrencia 4001"},
        {"faturado com nota viva", 4105, "", ui::mrYes,
         "É necessário cancelar a(s) nota(s) referente(s) a este pedido! "},
        {"faturado de boletim", 4105,
         "INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (4002, "
         "31105)",
         ui::mrYes, "Não é possivel Cancelar o Pedido 31105, ele esta vinculado ao Boletim de Ocorrencia 4002"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_DigitacaoPedido& n = lista(c.pedido);
        ASSERT_TRUE(n.B_Cancela->isEnabled());
        dialogs.expect(kPergunta, c.resposta).type(ui::mtConfirmation);
        if (*c.aviso) dialogs.expect(QString::fromUtf8(c.aviso)).type(ui::mtWarning);
        ui::performClick(n.B_Cancela);
        dialogs.verify();
        EXPECT_EQ(runner.pending(), 0);
    }
    EXPECT_EQ(situacao(31102), QStringLiteral("E|NULL|NULL|0"));
    EXPECT_EQ(situacao(31105), QStringLiteral("F|NULL|NULL|0"));
}

// The motive dialog offers the clerk's motives (not the system's own) after a
// blank one and refuses the blank; with a motive the server cancels the
// order, and the list shows it cancelled on the same row.
TEST_F(CancelamentoPedidoTest, CancelaComOMotivo) {
    TF_DigitacaoPedido& n = lista(4102);
    dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
    runner.expectForm<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& c) {
        EXPECT_EQ(c.caption(), QStringLiteral("Motivo Cancelamento Pedido"));
        QStringList motivos;
        for (int i = 0; i < c.Q_Motivo.rowCount(); ++i)
            motivos << c.Q_Motivo.atRow(i, [&] { return c.Q_Motivo.fieldByName("DESCRICAO").asString(); });
        EXPECT_EQ(motivos,
                  QStringList({QStringLiteral(" "), QStringLiteral("Cliente desistiu da compra"),
                               QStringLiteral("Preço não aprovado"), QStringLiteral("Falta de produto em estoque")}));
        EXPECT_EQ(c.cmbMotivo->keyValue().toInt(), 0);
        dialogs.expect(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!")).type(ui::mtWarning);
        EXPECT_THROW(c.btnConfirmarClick(), Abort);
        EXPECT_TRUE(c.isVisible()) << "the dialog stays open";
        c.cmbMotivo->setKeyValue(3);
        EXPECT_TRUE(salvaArtefato(c, QStringLiteral("pedido_cancelamento_motivo.png")));
        ui::performClick(c.btnConfirmar);
        EXPECT_TRUE(c.Cancelou);
    });
    ui::performClick(n.B_Cancela);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(situacao(31102), QStringLiteral("C|3|OPERADOR|1"));
    EXPECT_EQ(n.MainTable.fieldByName("NUMERO_PEDIDO").asInteger(), 4102);
    EXPECT_EQ(n.MainTable.fieldByName("CONDICAO_PEDIDO").asString(), QStringLiteral("CANCELADO"));
    EXPECT_FALSE(n.B_Cancela->isEnabled()) << "a cancelled order cannot be cancelled again";
}

// A billed order whose invoices are all cancelled is cancelled after the
// second question; no at that question keeps it.
TEST_F(CancelamentoPedidoTest, FaturadoComNotasCanceladas) {
    db.exec(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (99105, 31105, "
        "'C')");
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        SCOPED_TRACE(resposta);
        TF_DigitacaoPedido& n = lista(4105);
        ASSERT_EQ(n.MainTable.fieldByName("CONDICAO_PEDIDO").asString(), QStringLiteral("FATURADO"));
        dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
        dialogs.expect(QStringLiteral("Confirma o cancelamento do pedido?"), resposta).type(ui::mtConfirmation);
        if (resposta == ui::mrYes) confirmaMotivo(2);
        ui::performClick(n.B_Cancela);
        runner.verify();
        dialogs.verify();
    }
    EXPECT_EQ(situacao(31105), QStringLiteral("C|2|OPERADOR|1"));
}

// An order the routing planner holds asks once more; no ends there. Leaving
// the motive dialog with its close button cancels nothing.
TEST_F(CancelamentoPedidoTest, RoteirizadorEFecharSemConfirmar) {
    const QString pergunta = QStringLiteral(
        "O pedido que está tentando cancelar está vinculado ao roteirizador 7301, deseja realmente cancelar o pedido?");
    TF_DigitacaoPedido& n = lista(4107);
    EXPECT_EQ(n.verificaPedidoTemRoteirizador(10, 31107).idRoteirizadorPedido, 730101);
    dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
    dialogs.expect(pergunta, ui::mrNo).type(ui::mtConfirmation);
    ui::performClick(n.B_Cancela);
    dialogs.verify();
    EXPECT_EQ(runner.pending(), 0);
    dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
    dialogs.expect(pergunta, ui::mrYes).type(ui::mtConfirmation);
    runner.expectForm<TF_DigitacaoPedidoCancelamento>(
        [](TF_DigitacaoPedidoCancelamento& c) { ui::performClick(c.B_Sair); });
    ui::performClick(n.B_Cancela);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(situacao(31107), QStringLiteral("E|NULL|NULL|0"));
    EXPECT_EQ(n.MainTable.fieldByName("NUMERO_PEDIDO").asInteger(), 4107) << "the list read again, on the order";
}

// The order's collection species: a card of another integration keeps the
// order and says why; a checkout card without a payment link is cancelled; one
// with a link keeps the order while no checkout can void its payment.
TEST_F(CancelamentoPedidoTest, EspecieCartao) {
    db.exec(
        "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
        "VALUES (5, 'Cartão de Crédito - Checkout', 'CT', 1)");
    db.exec(
        "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
        "VALUES (8, 'Cartão - Maquininha', 'CT', 2)");
    struct Caso {
        const char* nome;
        int especie;
        const char* link;
        const char* aviso; // "" without one
        const char* depois;
    };
    const Caso casos[] = {
        {"cartão de outra integração", 8, "",
         "O pedido não foi cancelado: a espécie de cobrança do pedido é um cartão de outra integração, cujo pagamento "
         "não pode ser estornado por aqui.",
         "E|NULL|NULL|0"},
        {"checkout com link e nenhum checkout", 5, "a4b7c9e1-link",
         "O checkout de cartão não está disponível; o pedido não foi cancelado.", "E|NULL|NULL|0"},
        {"checkout sem link", 5, "", "", "C|4|OPERADOR|1"},
    };
    const CriaCheckoutPedido anterior = RegistraCheckoutPedido({});
    const auto restaura = qScopeGuard([&] { RegistraCheckoutPedido(anterior); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = %1, ID_LINK = '%2' "
                               " WHERE SEQUENCIAL_PEDIDO = 31102")
                    .arg(c.especie)
                    .arg(QString::fromLatin1(c.link)));
        TF_DigitacaoPedido& n = lista(4102);
        dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
        if (*c.aviso) dialogs.expect(QString::fromUtf8(c.aviso));
        runner.expectForm<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& d) {
            d.cmbMotivo->setKeyValue(4);
            ui::performClick(d.btnConfirmar);
            EXPECT_FALSE(d.isVisible()) << "the dialog closes either way";
        });
        ui::performClick(n.B_Cancela);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(situacao(31102), QString::fromLatin1(c.depois));
    }
}

// Altering from billing ("CA"): a hand-shipped order needs ALTERAR_PEDIDOS and
// an approved order of a category that needs approval ALTERA_PEDIDO_APROVADO;
// a refusal disables "Altera". Elsewhere neither right is consulted.
TEST_F(CancelamentoPedidoTest, DireitosDeAlteracaoVindoDoFaturamento) {
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_PEDIDO = 31102");
    db.exec("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S'");
    // Order 4103 approved and nothing of it shipped yet.
    db.exec(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0, EXPEDIDO = 0 "
        " WHERE SEQUENCIAL_PEDIDO = 31103");
    struct Caso {
        const char* nome;
        const char* origem;
        int pedido;
        int alterarPedidos, alteraAprovado;
        const char* aviso; // "" when the order window opens
    };
    const Caso casos[] = {
        {"expedido sem direito", "CA", 4102, 0, 1,
         "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do funcionário!"},
        {"expedido com direito", "CA", 4102, 1, 0, ""},
        {"aprovado sem direito", "CA", 4103, 1, 0,
         "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do funcionário!"},
        {"aprovado com direito", "CA", 4103, 0, 1, ""},
        {"fora do faturamento nada consulta", "", 4103, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = %1, ALTERA_PEDIDO_APROVADO = %2 "
                               " WHERE USERNAME = 'OPERADOR'")
                    .arg(c.alterarPedidos)
                    .arg(c.alteraAprovado));
        TF_DigitacaoPedido& n = lista(c.pedido);
        n.origem = QString::fromLatin1(c.origem);
        bool abriu = false;
        if (*c.aviso) {
            dialogs.expect(QString::fromUtf8(c.aviso)).type(ui::mtWarning);
        } else {
            runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
                abriu = true;
                f.MainTable->cancel();
                f.close();
            });
        }
        n.B_AlteraClick(&n);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(abriu, !*c.aviso);
        EXPECT_EQ(n.B_Altera->isEnabled(), !*c.aviso);
    }
}

namespace {

// The checkout as the cancellation sees it: each call answers what the case says
// ("OK", the service's error text, or the client's time-out) and is counted;
// it records on the order what the real reply steps record (a void taken, a
// link deleted, a payment the checkout reports voided).
struct CheckoutRoteirizado : ICheckoutPedido {
    static QStringList& chamadas() {
        static QStringList c;
        return c;
    }
    static QMap<QString, QString>& respostas() {
        static QMap<QString, QString> r;
        return r;
    }
    static QString& jsonConsulta() {
        static QString j;
        return j;
    }
    // The payment is voided at the checkout (a void it took though its answer was lost).
    static bool& estornadoNaCielo() {
        static bool e = false;
        return e;
    }
    static std::function<void(const QString&)>& grava() {
        static std::function<void(const QString&)> g;
        return g;
    }
    QString responde(const QString& operacao, QString& json) {
        chamadas() << operacao;
        json = operacao == u"ConsultarPagamentoIDLink" ? jsonConsulta() : QString();
        return respostas().value(operacao, QStringLiteral("OK"));
    }
    QString CriarLinkPagamento(const QString&, QString& json) override {
        return responde(QStringLiteral("CriarLinkPagamento"), json);
    }
    QString ExcluirLinkPagamento(const QString& pedido, QString& json) override {
        const QString r = responde(QStringLiteral("ExcluirLinkPagamento"), json);
        if (r == u"OK")
            grava()(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = NULL, CARTAO_SITUACAO = 'C' "
                                   "WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
        return r;
    }
    QString ConsultarPagamentoIDLink(const QString& pedido, QString& json) override {
        const QString r = responde(QStringLiteral("ConsultarPagamentoIDLink"), json);
        if (r == u"OK" && estornadoNaCielo())
            grava()(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CARTAO_SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = %1")
                        .arg(pedido));
        return r;
    }
    QString CancelarTransacao(const QString& pedido, QString& json) override {
        const QString r = responde(QStringLiteral("CancelarTransacao"), json);
        if (r == u"OK")
            grava()(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CARTAO_SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = %1")
                        .arg(pedido));
        return r;
    }
    void MostraHistoricoTransacoes(QWidget*, double) override {}
};

const char* const kEstornado =
    "Pedido cancelado. O pagamento no cartão foi estornado e o link de pagamento excluído na Cielo.";
const char* const kSemPagamento =
    "Pedido cancelado. Não havia pagamento no cartão a estornar; o link de pagamento foi excluído na Cielo.";
QString pendente(const QString& etapa, const QString& resposta) {
    return QStringLiteral("O pedido está cancelado, mas o estorno do pagamento no cartão não foi concluído na Cielo (") +
           etapa + QStringLiteral("):\r") + resposta +
           QStringLiteral("\rO estorno ficou pendente: confirme de novo para concluí-lo.");
}

} // namespace

class CancelamentoCartaoTest : public CancelamentoPedidoTest {
protected:
    CancelamentoCartaoTest() = default;
    explicit CancelamentoCartaoTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : CancelamentoPedidoTest(std::move(sessao)) {}
    void SetUp() override {
        CancelamentoPedidoTest::SetUp();
        db.exec(
            "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
            "VALUES (5, 'Cartão de Crédito - Checkout', 'CT', 1)");
        anterior = RegistraCheckoutPedido([] { return std::make_unique<CheckoutRoteirizado>(); });
        CheckoutRoteirizado::grava() = [this](const QString& sql) { db.exec(sql); };
        prepara("");
    }
    void TearDown() override {
        RegistraCheckoutPedido(anterior);
        CheckoutRoteirizado::grava() = {};
        CancelamentoPedidoTest::TearDown();
    }
    // Order 4102 open, paid through a checkout link, with that checkout number.
    void prepara(const char* numeroPedidoLink) {
        db.exec(
            "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E', SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, "
            " USUARIO_CANCELAMENTO = NULL, DATA_CANCELAMENTO = NULL, CARTAO_SITUACAO = 'A', ESTORNO_CARTAO = NULL "
            " WHERE SEQUENCIAL_PEDIDO = 31102");
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 5, ID_LINK = 'a4b7c9e1-link', "
                               " ORDER_NUMBER_LINK = '%1' WHERE SEQUENCIAL_PEDIDO = 31102")
                    .arg(QString::fromLatin1(numeroPedidoLink)));
        CheckoutRoteirizado::chamadas().clear();
        CheckoutRoteirizado::respostas().clear();
        CheckoutRoteirizado::jsonConsulta().clear();
        CheckoutRoteirizado::estornadoNaCielo() = false;
    }
    // The order's situation and motive, and the void it owes.
    QString estado() {
        return situacao(31102) + u'|' +
               render(db.rows(QStringLiteral(
                   "SELECT ESTORNO_CARTAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31102")));
    }
    QString chamadas() const { return CheckoutRoteirizado::chamadas().join(u','); }
    // Order 4102 cancelled from the list, its void refused by the checkout and
    // the dialog closed: the void stays owed. The list, on that order.
    TF_DigitacaoPedido& cancelaComEstornoPendente() {
        prepara("77ab01");
        CheckoutRoteirizado::jsonConsulta() = QStringLiteral(R"({"orderNumber":"77ab01"})");
        CheckoutRoteirizado::respostas()[QStringLiteral("CancelarTransacao")] = QStringLiteral("Falha de comunicação");
        TF_DigitacaoPedido& n = lista(4102);
        dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
        dialogs.expect(pendente(QStringLiteral("CancelarTransacao"), QStringLiteral("Falha de comunicação")))
            .type(ui::mtError);
        runner.expectForm<TF_DigitacaoPedidoCancelamento>([](TF_DigitacaoPedidoCancelamento& d) {
            d.cmbMotivo->setKeyValue(4);
            ui::performClick(d.btnConfirmar);
            ui::performClick(d.B_Sair);
        });
        ui::performClick(n.B_Cancela);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(estado(), QStringLiteral("C|4|OPERADOR|1|P"));
        return n;
    }
    CriaCheckoutPedido anterior;
};

// A checkout card with a payment link: the order is cancelled and the void it
// owes marked in one commit, and only then is the checkout called: the payment
// looked up by the link when the order has no checkout number yet, voided, and
// the link deleted. A call that fails leaves the order cancelled with the void
// owed, the clerk told so, and the dialog open to finish it.
TEST_F(CancelamentoCartaoTest, CancelaPrimeiroEEstornaDepoisDoCommit) {
    const QString tempoEsgotado = QStringLiteral("Falha ao consultar 127.0.0.1: tempo de resposta esgotado (30000 ms)");
    struct Caso {
        const char* nome;
        const char* numeroPedidoLink; // ORDER_NUMBER_LINK already on the order
        const char* consulta;         // the query's reply
        const char* operacaoComFalha;
        const char* falha;
        const char* chamadas;
        QString aviso;
        const char* depois;
    };
    const QString ilegivel = QStringLiteral(
        "JSON do pagamento do link inválido: esperava-se um objeto JSON, veio uma lista");
    const Caso casos[] = {
        {"tudo OK pela consulta", "", R"({"orderNumber":"9c2f4e7a31"})", "", "",
         "ConsultarPagamentoIDLink,CancelarTransacao,ExcluirLinkPagamento", QString::fromUtf8(kEstornado),
         "C|4|OPERADOR|1|E"},
        {"número já no pedido", "77ab01", "", "", "", "CancelarTransacao,ExcluirLinkPagamento",
         QString::fromUtf8(kEstornado), "C|4|OPERADOR|1|E"},
        {"pagamento sem número: só o link", "", R"({"links":[]})", "", "",
         "ConsultarPagamentoIDLink,ExcluirLinkPagamento", QString::fromUtf8(kSemPagamento), "C|4|OPERADOR|1|E"},
        // An answer the cancellation cannot read voids nothing: read as "no
        // payment", it would delete the link and leave the payment taken.
        {"consulta ilegível", "", R"(["9c2f4e7a31"])", "", "", "ConsultarPagamentoIDLink",
         pendente(QStringLiteral("ConsultarPagamentoIDLink"), ilegivel), "C|4|OPERADOR|1|P"},
        {"estorno recusado", "77ab01", "", "CancelarTransacao", "Transação não encontrada", "CancelarTransacao",
         pendente(QStringLiteral("CancelarTransacao"), QStringLiteral("Transação não encontrada")),
         "C|4|OPERADOR|1|P"},
        {"consulta sem resposta", "", "", "ConsultarPagamentoIDLink", "<tempo>", "ConsultarPagamentoIDLink",
         pendente(QStringLiteral("ConsultarPagamentoIDLink"), tempoEsgotado), "C|4|OPERADOR|1|P"},
        {"link não excluído", "77ab01", "", "ExcluirLinkPagamento", "Link not found",
         "CancelarTransacao,ExcluirLinkPagamento",
         pendente(QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("Link not found")), "C|4|OPERADOR|1|P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.numeroPedidoLink);
        CheckoutRoteirizado::jsonConsulta() = QString::fromUtf8(c.consulta);
        if (*c.operacaoComFalha)
            CheckoutRoteirizado::respostas()[QString::fromLatin1(c.operacaoComFalha)] =
                QString::fromUtf8(c.falha).replace(QStringLiteral("<tempo>"), tempoEsgotado);
        const bool falha = QString::fromLatin1(c.depois).endsWith(u'P');
        TF_DigitacaoPedido& n = lista(4102);
        dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
        dialogs.expect(c.aviso).type(falha ? ui::mtError : ui::mtInformation);
        runner.expectForm<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& d) {
            d.cmbMotivo->setKeyValue(4);
            ui::performClick(d.btnConfirmar);
            EXPECT_TRUE(d.Cancelou);
            EXPECT_EQ(d.isVisible(), falha) << "a void left owed keeps the dialog open";
            if (falha) ui::performClick(d.B_Sair);
        });
        ui::performClick(n.B_Cancela);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(chamadas(), QString::fromLatin1(c.chamadas));
        EXPECT_EQ(estado(), QString::fromLatin1(c.depois));
    }
}

// "Confirmar" again finishes a void left owed, and never sends a void twice:
// one recorded is not sent again, and one the checkout took though its answer
// was lost is found by asking the checkout first.
TEST_F(CancelamentoCartaoTest, ConfirmarDeNovoConcluiSemEstornarDuasVezes) {
    struct Caso {
        const char* nome;
        const char* operacaoComFalha;
        bool cieloEstornou; // the failed call's void went through at the checkout
        const char* chamadas;
    };
    const Caso casos[] = {
        {"link não excluído", "ExcluirLinkPagamento", false,
         "CancelarTransacao,ExcluirLinkPagamento,ConsultarPagamentoIDLink,ExcluirLinkPagamento"},
        {"resposta do estorno perdida", "CancelarTransacao", true,
         "CancelarTransacao,ConsultarPagamentoIDLink,ExcluirLinkPagamento"},
        {"estorno recusado", "CancelarTransacao", false,
         "CancelarTransacao,ConsultarPagamentoIDLink,CancelarTransacao,ExcluirLinkPagamento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara("77ab01");
        CheckoutRoteirizado::jsonConsulta() = QStringLiteral(R"({"orderNumber":"77ab01"})");
        const QString operacao = QString::fromLatin1(c.operacaoComFalha);
        CheckoutRoteirizado::respostas()[operacao] = QStringLiteral("Falha de comunicação");
        TF_DigitacaoPedido& n = lista(4102);
        dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
        dialogs.expect(pendente(operacao, QStringLiteral("Falha de comunicação"))).type(ui::mtError);
        dialogs.expect(QString::fromUtf8(kEstornado)).type(ui::mtInformation);
        runner.expectForm<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& d) {
            d.cmbMotivo->setKeyValue(4);
            ui::performClick(d.btnConfirmar);
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(estado(), QStringLiteral("C|4|OPERADOR|1|P"));
            CheckoutRoteirizado::respostas().clear();
            CheckoutRoteirizado::estornadoNaCielo() = c.cieloEstornou;
            ui::performClick(d.btnConfirmar);
            EXPECT_FALSE(d.isVisible());
        });
        ui::performClick(n.B_Cancela);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(chamadas(), QString::fromLatin1(c.chamadas));
        EXPECT_EQ(estado(), QStringLiteral("C|4|OPERADOR|1|E"));
    }
}

// The dialog closed with the void still owed: the list keeps "Cancela" on
// that cancelled order (and only on it), asks, and finishes the void with the
// checkout, asked first so that a void it took is never sent again; a clerk
// who says no changes nothing, and the order keeps the road open.
TEST_F(CancelamentoCartaoTest, CancelaNaListaConcluiOEstornoPendenteDepoisDoDialogoFechado) {
    const QString pergunta = QStringLiteral("O pedido 31102 está cancelado, mas o estorno do pagamento no cartão ficou "
                                            "pendente na Cielo. Deseja concluir o estorno agora?");
    struct Caso {
        const char* nome;
        int resposta;
        bool cieloEstornou; // the lost void went through at the checkout
        const char* falhaDepois; // the operation that fails again on the road back ("" for none)
        const char* chamadas;    // on the road back
        const char* depois;
        bool cancelaDepois; // "Cancela" still offered afterwards
    };
    const Caso casos[] = {
        {"resposta do estorno perdida", ui::mrYes, true, "", "ConsultarPagamentoIDLink,ExcluirLinkPagamento",
         "C|4|OPERADOR|1|E", false},
        {"estorno recusado antes", ui::mrYes, false, "",
         "ConsultarPagamentoIDLink,CancelarTransacao,ExcluirLinkPagamento", "C|4|OPERADOR|1|E", false},
        {"falha de novo", ui::mrYes, false, "CancelarTransacao", "ConsultarPagamentoIDLink,CancelarTransacao",
         "C|4|OPERADOR|1|P", true},
        {"o clerk desiste", ui::mrNo, false, "", "", "C|4|OPERADOR|1|P", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_DigitacaoPedido& n = cancelaComEstornoPendente();
        ASSERT_TRUE(n.B_Cancela->isEnabled()) << "the cancelled order with its void owed keeps the road back";

        CheckoutRoteirizado::chamadas().clear();
        CheckoutRoteirizado::respostas().clear();
        if (*c.falhaDepois)
            CheckoutRoteirizado::respostas()[QString::fromLatin1(c.falhaDepois)] =
                QStringLiteral("Falha de comunicação");
        CheckoutRoteirizado::estornadoNaCielo() = c.cieloEstornou;
        dialogs.expect(pergunta, c.resposta).type(ui::mtConfirmation);
        if (c.resposta == ui::mrYes) {
            if (*c.falhaDepois)
                dialogs.expect(pendente(QString::fromLatin1(c.falhaDepois), QStringLiteral("Falha de comunicação")))
                    .type(ui::mtError);
            else
                dialogs.expect(QString::fromUtf8(kEstornado)).type(ui::mtInformation);
        }
        ui::performClick(n.B_Cancela);
        dialogs.verify();
        EXPECT_EQ(runner.pending(), 0) << "the road back shows no motive dialog";
        EXPECT_EQ(chamadas(), QString::fromLatin1(c.chamadas));
        EXPECT_EQ(estado(), QString::fromLatin1(c.depois));
        EXPECT_EQ(n.MainTable.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 31102) << "the list stays on the order";
        EXPECT_EQ(n.B_Cancela->isEnabled(), c.cancelaDepois);
    }
}

// Another station finished the owed void after this list was read: "Cancela"
// says nothing is left, calls nothing and reads the list again.
TEST_F(CancelamentoCartaoTest, CancelaNaListaDepoisQueOutraEstacaoConcluiuOEstornoNaoChamaNada) {
    TF_DigitacaoPedido& n = cancelaComEstornoPendente();
    ASSERT_TRUE(n.B_Cancela->isEnabled());
    db.exec("UPDATE ZELTA_VEN.PEDIDO SET ESTORNO_CARTAO = 'E', CARTAO_SITUACAO = 'C', ID_LINK = NULL "
            " WHERE SEQUENCIAL_PEDIDO = 31102");
    CheckoutRoteirizado::chamadas().clear();
    dialogs.expect(QStringLiteral("O pedido já está cancelado e não há estorno de cartão pendente."))
        .type(ui::mtInformation);
    ui::performClick(n.B_Cancela);
    dialogs.verify();
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(chamadas(), QString());
    EXPECT_EQ(estado(), QStringLiteral("C|4|OPERADOR|1|E"));
    EXPECT_FALSE(n.B_Cancela->isEnabled());
}

// Another clerk holds a transaction across the click. Committed within the
// wait, the order is cancelled and voided; held past it, neither: the order
// stays open, nothing is owed and the checkout is never called.
class CancelamentoDuasEstacoes : private ArquivoCompartilhado, public CancelamentoCartaoTest {
protected:
    static db::oracompat::ConnectionOptions espera() {
        db::oracompat::ConnectionOptions o;
        o.userName = QStringLiteral("OPERADOR");
        o.userId = 101;
        o.busyTimeoutMs = 1500;
        return o;
    }
    CancelamentoDuasEstacoes() : CancelamentoCartaoTest(arquivo.open(espera())) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> colega = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(CancelamentoDuasEstacoes, OutraTransacaoAbertaCancelaEEstornaOuNenhumDosDois) {
    for (const bool colegaConclui : {true, false}) {
        SCOPED_TRACE(colegaConclui ? "o colega conclui a tempo" : "o colega segura a transação");
        prepara("77ab01");
        TF_DigitacaoPedido& n = lista(4102);
        dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
        if (colegaConclui)
            dialogs.expect(QString::fromUtf8(kEstornado)).type(ui::mtInformation);
        else
            dialogs
                .expect(QStringLiteral("O pedido não foi cancelado e nenhum estorno foi pedido à Cielo:\r"
                                       "Atenção! O registro está em uso por outro usuário. Aguarde um instante e "
                                       "tente novamente."))
                .type(ui::mtError);
        std::thread termina;
        runner.expectForm<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& d) {
            d.cmbMotivo->setKeyValue(4);
            colega->startTransaction();
            db::Params p;
            colega->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = SITUACAO "
                                           " WHERE SEQUENCIAL_PEDIDO = 31103"),
                            p);
            if (colegaConclui)
                termina = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    colega->commit();
                });
            ui::performClick(d.btnConfirmar);
            if (termina.joinable()) termina.join();
            if (colega->inTransaction()) colega->rollback();
        });
        ui::performClick(n.B_Cancela);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(chamadas(), colegaConclui ? QStringLiteral("CancelarTransacao,ExcluirLinkPagamento") : QString());
        EXPECT_EQ(estado(), colegaConclui ? QStringLiteral("C|4|OPERADOR|1|E") : QStringLiteral("E|NULL|NULL|0|NULL"));
    }
}

} // namespace zelta::test
