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

namespace zelta::test {

class CancelamentoPedidoTest : public PedidosTest {
protected:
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
// ("OK", the service's error text, or the client's time-out) and is counted.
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
    QString responde(const QString& operacao, QString& json) {
        chamadas() << operacao;
        json = operacao == u"ConsultarPagamentoIDLink" ? jsonConsulta() : QString();
        return respostas().value(operacao, QStringLiteral("OK"));
    }
    QString CriarLinkPagamento(const QString&, QString& json) override {
        return responde(QStringLiteral("CriarLinkPagamento"), json);
    }
    QString ExcluirLinkPagamento(const QString&, QString& json) override {
        return responde(QStringLiteral("ExcluirLinkPagamento"), json);
    }
    QString ConsultarPagamentoIDLink(const QString&, QString& json) override {
        return responde(QStringLiteral("ConsultarPagamentoIDLink"), json);
    }
    QString CancelarTransacao(const QString&, QString& json) override {
        return responde(QStringLiteral("CancelarTransacao"), json);
    }
    void MostraHistoricoTransacoes(QWidget*, double) override {}
};

} // namespace

// A checkout card with a payment link: the payment is looked up by the link
// when the order has no checkout number yet, voided, and the link deleted; the
// order is cancelled only when the void and the deletion both answer "OK".
TEST_F(CancelamentoPedidoTest, CartaoComLinkSoCancelaComEstornoEExclusao) {
    db.exec(
        "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
        "VALUES (5, 'Cartão de Crédito - Checkout', 'CT', 1)");
    const CriaCheckoutPedido anterior = RegistraCheckoutPedido([] { return std::make_unique<CheckoutRoteirizado>(); });
    const auto restaura = qScopeGuard([&] { RegistraCheckoutPedido(anterior); });
    const QString tempoEsgotado = QStringLiteral("Falha ao consultar 127.0.0.1: tempo de resposta esgotado (30000 ms)");
    struct Caso {
        const char* nome;
        const char* numeroPedidoLink; // ORDER_NUMBER_LINK already on the order
        const char* consulta;         // the query's reply
        const char* operacaoComFalha;
        const char* falha;
        const char* chamadas;
        const char* aviso;
        const char* depois;
    };
    const Caso casos[] = {
        {"tudo OK pela consulta", "", R"({"orderNumber":"9c2f4e7a31"})", "", "",
         "ConsultarPagamentoIDLink,CancelarTransacao,ExcluirLinkPagamento", "", "C|4|OPERADOR|1"},
        {"número já no pedido", "77ab01", "", "", "", "CancelarTransacao,ExcluirLinkPagamento", "", "C|4|OPERADOR|1"},
        {"pagamento sem número: só o link", "", R"({"links":[]})", "", "",
         "ConsultarPagamentoIDLink,ExcluirLinkPagamento", "", "C|4|OPERADOR|1"},
        // An answer the cancellation cannot read keeps the order: read as "no payment",
        // it would delete the link and leave the payment taken.
        {"consulta ilegível", "", R"(["9c2f4e7a31"])", "", "", "ConsultarPagamentoIDLink",
         "Erro cancelamento Cielo (ConsultarPagamentoIDLink) \rJSON do pagamento do link inválido: esperava-se um objeto "
         "JSON, veio uma lista",
         "E|NULL|NULL|0"},
        {"estorno recusado", "77ab01", "", "CancelarTransacao", "Transação não encontrada", "CancelarTransacao",
         "Erro cancelamento Cielo (CancelarTransacao) \rTransação não encontrada", "E|NULL|NULL|0"},
        {"consulta sem resposta", "", "", "ConsultarPagamentoIDLink", "<tempo>", "ConsultarPagamentoIDLink",
         "Erro cancelamento Cielo (ConsultarPagamentoIDLink) \r<tempo>", "E|NULL|NULL|0"},
        {"link não excluído", "77ab01", "", "ExcluirLinkPagamento", "Link not found",
         "CancelarTransacao,ExcluirLinkPagamento", "Erro cancelamento Cielo(ExcluirLinkPagamento) \rLink not found",
         "E|NULL|NULL|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E', SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, "
            " USUARIO_CANCELAMENTO = NULL, DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 31102");
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 5, ID_LINK = 'a4b7c9e1-link', "
                               " ORDER_NUMBER_LINK = '%1' WHERE SEQUENCIAL_PEDIDO = 31102")
                    .arg(QString::fromLatin1(c.numeroPedidoLink)));
        const auto troca = [&](const char* texto) {
            return QString::fromUtf8(texto).replace(QStringLiteral("<tempo>"), tempoEsgotado);
        };
        CheckoutRoteirizado::chamadas().clear();
        CheckoutRoteirizado::respostas().clear();
        CheckoutRoteirizado::jsonConsulta() = QString::fromUtf8(c.consulta);
        if (*c.operacaoComFalha)
            CheckoutRoteirizado::respostas()[QString::fromLatin1(c.operacaoComFalha)] = troca(c.falha);
        TF_DigitacaoPedido& n = lista(4102);
        dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
        if (*c.aviso) dialogs.expect(troca(c.aviso)).type(ui::mtError);
        runner.expectForm<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& d) {
            d.cmbMotivo->setKeyValue(4);
            ui::performClick(d.btnConfirmar);
        });
        ui::performClick(n.B_Cancela);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(CheckoutRoteirizado::chamadas().join(u','), QString::fromLatin1(c.chamadas));
        EXPECT_EQ(situacao(31102), QString::fromLatin1(c.depois));
    }
}

} // namespace zelta::test
