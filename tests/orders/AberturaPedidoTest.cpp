// Opening the order-entry window: the observation boxes by the company's
// parameters, the observations saved with the order, and the credit-request
// button by the company's control and the user's right.
#include "tests/orders/PedidosFixture.h"

#include "platform/core/Exception.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QPushButton>

namespace zelta::test {

// The order and shipping boxes share the panel in every case, and each parameter that is set adds
// one more box, so the divisor is 2 + corpo + faturamento: 2 with neither, 3 with one, 4 with
// both.
TEST_F(PedidosTest, CaixasDeObservacaoDividemALarguraDoPainel) {
    struct Caso {
        int corpo, faturamento;
        int divisor;
    };
    for (const Caso c : {Caso{0, 0, 2}, Caso{1, 0, 3}, Caso{0, 1, 3}, Caso{1, 1, 4}}) {
        // The two flags read as digits in a failure message: 10 is the invoice-body box alone, 1
        // the billing box alone, 11 both.
        SCOPED_TRACE(c.corpo * 10 + c.faturamento);
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PED_EXIBIR_OBS_CORPO = :C, PED_EXIBIR_OBS_FATURAMENTO = :F "
                           " WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("C"), c.corpo}, {QStringLiteral("F"), c.faturamento}}));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101, {}, true);
        // The tab widget accepts only one of its own pages here, and the group box sits two levels
        // below its page, hence the double parentWidget(). The page must be current because
        // isVisible() below is false for a widget on a page that is not showing.
        j.PageControl1->setCurrentWidget(j.gbObservacaoPedido->parentWidget()->parentWidget());
        j.AjustaObservacoes();
        // Pending resize and layout events must be delivered before the widths are read, or the
        // boxes could still have their earlier geometry.
        QCoreApplication::processEvents();
        // Integer division drops the remainder, which the tolerance of 1 below absorbs: a
        // 1000-pixel panel split in three gives 333, and a box of 334 still passes.
        const int largura = j.pnObervacao->width() / c.divisor;
        // Without this floor, a panel that was never laid out could satisfy the comparisons with
        // widths close to zero.
        EXPECT_GT(largura, 200);
        EXPECT_NEAR(j.gbObservacaoPedido->width(), largura, 1);
        EXPECT_NEAR(j.gbObservacaoExpedicao->width(), largura, 1);
        if (c.corpo) {
            EXPECT_NEAR(j.gbObservacaoCorpoNota->width(), largura, 1);
        }
        EXPECT_EQ(j.gbObservacaoCorpoNota->isVisible(), c.corpo == 1);
        EXPECT_EQ(j.gbObservacaoFaturamento->isVisible(), c.faturamento == 1);
        // Only the case with all four boxes is worth a picture, so the single file name is written
        // once.
        if (c.corpo && c.faturamento) {
            EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_observacoes.png")));
        }
    }
}

// The observations typed reach the order in its save; a deletion posts none.
TEST_F(PedidosTest, ObservacoesGravadasComOPedido) {
    // The window is opened by order number 4101, while the queries below find the same order by
    // its key, 31101.
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101, {}, true);
    j.PageControl1->setCurrentWidget(j.gbObservacaoPedido->parentWidget()->parentWidget());
    typeInto(j, QStringLiteral("DBMemo_OBSERVACAO_PEDIDO"), QStringLiteral("Descarregar pela doca 3, após as 14h."));
    typeInto(j, QStringLiteral("DBMemo_OBSERVACAO_FRETE"), QStringLiteral("Caminhão refrigerado a -18 °C."));
    // This is the deletion path, and it has to be tried before Grava(): once the save has stored
    // the typed text, the inequality below could no longer hold.
    j.GravaObservacoesPedido(true);
    EXPECT_NE(db.value(QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101"))
                  .toString(),
              QStringLiteral("Descarregar pela doca 3, após as 14h."));
    j.Grava();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT OBSERVACAO_PEDIDO, OBSERVACAO_FRETE FROM ZELTA_VEN.PEDIDO "
                                            " WHERE SEQUENCIAL_PEDIDO = 31101"))),
              QStringLiteral("Descarregar pela doca 3, após as 14h.|Caminhão refrigerado a -18 °C."));
}

// Visibility and enabling are checked separately because they differ: with the control off the
// button is hidden yet enabled, with a right of 0 it is shown but disabled, and with no row for
// the user it is both hidden and disabled.
TEST_F(PedidosTest, BotaoDeSolicitarCreditoPeloControleEPelaPermissao) {
    struct Caso {
        int controle;
        int permissao; // -1: no row for the user
        bool visivel, habilitado;
        const char* dica;
    };
    const Caso casos[] = {
        {0, 1, false, true, "Criar Solicitação de Crédito"},
        {1, 1, true, true, "Criar Solicitação de Crédito"},
        {1, 0, true, false, "Você não possui permissão para Solicitar Crédito!"},
        {1, -1, false, false, "Você não possui permissão para Solicitar Crédito!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controle * 10 + c.permissao);
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = :C WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("C"), c.controle}}));
        // Rows from the previous case are removed first, so the insert never adds to them and the
        // -1 case really runs with an empty table.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PERMISSAO_ANALISE_CREDITO"));
        if (c.permissao >= 0)
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) "
                        "VALUES (10, 'OPERADOR', :P)"),
                    params({{QStringLiteral("P"), c.permissao}}));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        // isHidden() reflects the button's own hidden state, whereas isVisible() would also depend
        // on the window and the page around it being shown.
        EXPECT_EQ(!j.B_SolicitaCredito->isHidden(), c.visivel);
        EXPECT_EQ(j.B_SolicitaCredito->isEnabled(), c.habilitado);
        EXPECT_EQ(j.B_SolicitaCredito->toolTip(), QString::fromUtf8(c.dica));
    }
}

} // namespace zelta::test

namespace zelta::test {

// The re-delivery history page: only for an order marked re-delivered that has occurrences, newest first.
TEST_F(PedidosTest, HistoricoDeReentregaDoPedido) {
    carregaDemo(db, QStringLiteral("36_pedidos_cliente.sql"));
    struct Caso {
        int pedido;
        const char* preparo;
        const char* linhas; // nullptr: the page stays hidden
    };
    // The cases run in order on the same database, and the update of the second one stays in
    // force. Order 4101 is tried first unmarked, then marked but without occurrences, and both
    // must keep the page hidden.
    const Caso casos[] = {
        {4101, "", nullptr},
        {4101, "UPDATE ZELTA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 31101", nullptr},
        {4103, "",
         "5102|3602|12 - Recebimento fora do horário|Doca ocupada até as 16h|MOTORISTA2;"
         "5101|3601|07 - Cliente fechado|Portão fechado às 7h40|MOTORISTA1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(c.pedido);
        const bool visivel = j.PgC_LocalEntrega->isTabVisible(j.PgC_LocalEntrega->indexOf(j.TbS_HistoricoReentrega));
        EXPECT_EQ(visivel, c.linhas != nullptr);
        // The window must open on the delivery place even when the history page is available, as
        // it is for 4103.
        EXPECT_EQ(j.PgC_LocalEntrega->currentWidget(), j.TbS_Local);
        if (!c.linhas) continue;
        QStringList linhas;
        db::Query& q = j.Q_HistoricoReentrega;
        // Rows are collected in the order the query returns them, so the joined text also checks
        // the sorting: 5102 has to come before 5101.
        for (q.first(); !q.eof(); q.next())
            linhas << QStringList{q.fieldByName("ROMANEIO").asString(),
                                  q.fieldByName("BOLETIM").asString(),
                                  q.fieldByName("MOTIVO_OCORRENCIA").asString(),
                                  q.fieldByName("OBSERVACAO").asString(),
                                  q.fieldByName("USUARIO").asString()}
                          .join(QLatin1Char('|'));
        EXPECT_EQ(linhas.join(QLatin1Char(';')), QString::fromUtf8(c.linhas));
        j.PageControl1->setCurrentWidget(j.Tab_LocalEntrega);
        j.PgC_LocalEntrega->setCurrentWidget(j.TbS_HistoricoReentrega);
        showActive(j);
        // Selecting the page again after the window is shown keeps the picture on the history,
        // whatever page showing it leaves current.
        j.PgC_LocalEntrega->setCurrentWidget(j.TbS_HistoricoReentrega);
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_historico_reentrega.png")));
    }
}

} // namespace zelta::test

namespace zelta::test {

// The save asks the tax registry again when the category changes, and tells
// the clerk the answer in the registry box.
TEST_F(PedidosTest, GravacaoMostraASituacaoDoCadastroSefaz) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE "
                       "SEQUENCIAL_CATEGORIA_PEDIDO = 3102"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
        " ALIQUOTA, REDUCAO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (3101, 3102, 5, 12, 0, '000')"));
    struct Caso {
        int resultado;
        const char* texto;
        bool habilitar;
    };
    const Caso casos[] = {
        {0, "HABILITADO", false},
        {-1, "Não foi possível consultar...", true},
        {1, "NÃO HABILITADO - VENDA BLOQUEADA!", false},
    };
    // One window serves all three cases, so each starts from the state the previous save left
    // behind.
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    int categoria = 3102;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        sefaz.resultado = c.resultado;
        // A completed save can leave the dataset in Browse, where a field cannot be changed, while
        // a refused one may still be in edit; edit() is therefore called only when needed.
        if (j.MainTable->state() == db::State::Browse) j.MainTable->edit();
        j.MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(categoria);
        // The category goes 3102, 3101, 3102 over the three passes. Each save thus sees a changed
        // category, without which the registry would not be asked again and the box could keep the
        // previous answer.
        categoria = categoria == 3102 ? 3101 : 3102;
        try {
            j.Grava();
        } catch (const std::exception&) {
            // A blocked customer may be refused further on; the box shows the answer all the same.
        }
        EXPECT_EQ(j.txtSituacaoConsultaSefaz->text(), QString::fromUtf8(c.texto));
        // Only the failed consultation (-1) enables the button; a definite answer, favourable or
        // not, leaves it disabled.
        EXPECT_EQ(j.btnHabilitaPedido->isEnabled(), c.habilitar);
    }
}

// A re-billed order typed in sales-team mode needs its team: the team rule,
// which comes first, refuses it; with its team it is saved marked re-billed.
TEST_F(PedidosTest, PedidoRefaturadoExigeEquipeDeVenda) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 10"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    navegador->origem = QStringLiteral("BO");
    j.MainTable->fieldByName("CODIGO_EQUIPE_VENDA").clear();
    // This value marks the save: finding it absent from the table after the refusal shows that
    // nothing was written before the team rule stopped it.
    j.MainTable->fieldByName("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-77120"));
    dialogs.expect(QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."));
    EXPECT_THROW(j.Grava(), Abort);
    dialogs.verify();
    EXPECT_NE(db.value(QStringLiteral("SELECT PEDIDO_CLIENTE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101"))
                  .toString(),
              QStringLiteral("OC-77120"));
    // Assigning the field does not trigger the control's exit, so the handler is called by hand,
    // as when the clerk leaves the box. The saved row must then carry team id 3101 for the typed
    // code 12.
    j.MainTable->fieldByName("CODIGO_EQUIPE_VENDA").setValue(12);
    j.dbEquipeVendaExit();
    EXPECT_NO_THROW(j.Grava());
    dialogs.verify();
    // The row is marked re-billed (an altered order's update leaves its stored origin as it was).
    EXPECT_EQ(j.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("R"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT PEDIDO_CLIENTE, ID_EQUIPE_VENDA FROM ZELTA_VEN.PEDIDO "
                                            " WHERE SEQUENCIAL_PEDIDO = 31101"))),
              QStringLiteral("OC-77120|3101"));
}

} // namespace zelta::test
