// The order-entry window's set-up when shown, the defaults of a new order with
// its reminders, the reserved invoice number, and the later save rules
// (grouped platform order, billed order, export port, registry, origin,
// sales sector, active agent).
#include "tests/orders/PedidosFixture.h"

#include "platform/core/Exception.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/Application.h"
#include <QDialog>
#include <QPushButton>
#include "tests/uisupport/Clerk.h"

#include <functional>

namespace zelta::test {

namespace {

// Drives the order-entry window over orders listed by the browser, and checks what it shows, what
// a new order starts with and what a save accepts. Tests of an existing order go through
// janelaSobre(), which binds a window to the browser's own MainTable with the row in edit;
// mostra() also runs FormShow. Grava() then ends with the table in Browse, or raises an exception
// and leaves the row in edit. New orders come from inserting straight into MainTable. Expected
// dialogs are queued before the action that raises them, and janela has to be freed before the
// next window is created.
QString valorCampo(db::Query& q, const char* campo) { return q.fieldByName(campo).asString(); }

// Stored as UTF-8 bytes because of the accents, so its use converts it with QString::fromUtf8;
// fromLatin1 would garble the text and the dialog would not match.
const char* const kAvisoTransferencia =
    "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido visualizar os dados";

} // namespace

// Also the base of RegrasTardiasTest. It owns at most one window at a time through janela, which
// the tests free and null themselves when they need a second one.
class InicioPedidoTest : public PedidosTest {
protected:
    // The browser listing the last week's orders, MainTable open.
    void lista() {
        abreNavegador();
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        // ASSERT_TRUE returns from lista() alone, so a caller goes on after a failed search. It
        // also needs a function returning void, which is why janelaSobre() uses EXPECT_EQ for its
        // own check.
        ASSERT_TRUE(click(*navegador, QStringLiteral("B_Localiza")));
    }
    // The entry window over one listed order, in edit, not shown.
    TF_DigitacaoPedidoDetalhe& janelaSobre(int numeroPedido) {
        lista();
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        // The pointer is overwritten without freeing the earlier window, so a test that opens
        // several must free janela and set it to null between them.
        janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
        // Window and browser share one table: a field set through the window's MainTable changes
        // the browser's row, and a save or cancel changes the state of both.
        janela->MainTable = &navegador->MainTable;
        navegador->MainTable.edit();
        return *janela;
    }
    TF_DigitacaoPedidoDetalhe& mostra(int numeroPedido) {
        TF_DigitacaoPedidoDetalhe& j = janelaSobre(numeroPedido);
        // FormShow is called directly, so its set-up runs without the window having to appear on
        // screen.
        j.FormShow(&j);
        return j;
    }
    // Frees a window the test left open while the browser and its table still exist. Tests that
    // free their own window set janela to null, which keeps this from freeing it twice.
    void TearDown() override {
        if (janela) janela->free();
        janela = nullptr;
        PedidosTest::TearDown();
    }
    // A field can be closed in two ways, by disabling the control or by making its data link
    // read-only; it counts as editable if neither applies.
    static bool editavel(ui::DBEdit* e) { return e->isEnabled() && !e->dataLink().readOnly(); }
    TF_DigitacaoPedidoDetalhe* janela = nullptr;
};

TEST_F(InicioPedidoTest, PedidoDeOrdemDeTransferenciaSoSeMostra) {
    // An ordinary open order stays editable.
    {
        // The ordinary order comes first as a control: the same order 4101 is open here and locked
        // below, so the transfer row inserted in between is the one difference.
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        EXPECT_FALSE(j.v_gerado_automatico_ordem_transferencia);
        EXPECT_TRUE(editavel(j.DBEdit4));
        EXPECT_TRUE(j.B_Grava->isEnabled());
        dialogs.verify();
        janela->free();
        janela = nullptr;
    }
    // The link is by the order's internal number: 31101 is the SEQUENCIAL_PEDIDO of order 4101.
    db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) "
                           "VALUES (1, 31101)"));
    // Queued before mostra() because the message appears while FormShow runs, not at a later
    // click.
    dialogs.expect(QString::fromUtf8(kAvisoTransferencia));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    dialogs.verify();
    EXPECT_TRUE(j.v_gerado_automatico_ordem_transferencia);
    for (ui::DBEdit* e : {j.DBEdit1, j.DBEdit3, j.DBEdit4, j.DBEdit11, j.dbEquipeVenda, j.edtValorFrete}) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_FALSE(editavel(e));
    }
    EXPECT_FALSE(j.B_Grava->isEnabled());
    EXPECT_FALSE(j.B_Adiciona->isEnabled());
    EXPECT_FALSE(j.B_FecharPedido->isEnabled());
    EXPECT_FALSE(j.chkCobrarFrete->isEnabled());
    // The exit button has to survive the locking, or the clerk could not leave a window that is
    // there just for viewing.
    EXPECT_TRUE(j.B_Sair->isEnabled());
}

// Each case differs from the first in one column, so the sub-operation EXP and the state EX are
// each shown to be enough to bring up the export page.
TEST_F(InicioPedidoTest, PaginaDeExportacaoPelaSubOperacaoOuClienteEstrangeiro) {
    struct Caso {
        const char* nome;
        const char* subOperacao;
        const char* uf;
        bool mostra;
    };
    const Caso casos[] = {
        {"venda interna", "VEN", "MS", false},
        {"sub-operacao de exportacao", "EXP", "MS", true},
        {"cliente estrangeiro", "VEN", "EX", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both columns are written in each round, so nothing set by the case before carries over.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = :S WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"),
                params({{QStringLiteral("S"), QString::fromLatin1(c.subOperacao)}}));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET UF = :U WHERE CODIGO_CLIENTE = 2001"),
                params({{QStringLiteral("U"), QString::fromLatin1(c.uf)}}));
        // The port is set to 5 before the window opens, so a null found afterwards can only come
        // from ConfiguraAbasCategoria() clearing it.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_PORTO = 5 WHERE SEQUENCIAL_PEDIDO = 31101"));
        TF_DigitacaoPedidoDetalhe& j = janelaSobre(4101);
        // Called by itself, without FormShow, so the page and the port are the work of this method
        // alone.
        j.ConfiguraAbasCategoria();
        EXPECT_EQ(j.PageControl1->isTabVisible(j.PageControl1->indexOf(j.Tab_Exp)), c.mostra);
        // The port only means something while the export page is there.
        EXPECT_EQ(j.MainTable->fieldByName("SEQUENCIAL_PORTO").isNull(), !c.mostra);
        janela->free();
        janela = nullptr;
    }
}

TEST_F(InicioPedidoTest, ClienteComSecoesMostraOPainelETravaATabelaNoPedidoNovo) {
    // One section row for customer 2001, the customer of order 4101, is enough to make the panel
    // appear and to lock the price table of a new order.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (1, 2001)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1 WHERE CODIGO_CLIENTE = 2001"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    EXPECT_FALSE(j.Panel_Secao->isHidden());
    EXPECT_TRUE(j.vExigeInfPedidoCompraXML);
    // A new order: the customer's section dictates the table; without sections the clerk picks it.
    j.MainTable->cancel();
    j.MainTable->insert();
    // Q_Cliente is opened by entity code, so the customer number is translated first; the entity's
    // own id takes over when it has no code.
    const QString entidade = db.value(QStringLiteral("SELECT NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) FROM ZELTA_VEN.ENTIDADE E, "
                                                     "ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C AND E.ID_ENTIDADE = C.ID_ENTIDADE"),
                                      {db::Param{QStringLiteral("C"), 2001}})
                                 .toString();
    // Opening the customer query is what sets the state of the table field and its button: the
    // checks follow with no other call in between.
    j.Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), entidade}, {QStringLiteral("CODIGO_EMPRESA"), 10}});
    EXPECT_FALSE(j.DBEdit5->isEnabled());
    EXPECT_FALSE(j.B_TabelaPreco->isEnabled());
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE"));
    // The query has to be opened again, since deleting the section row does not by itself touch
    // the controls.
    j.Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), entidade}, {QStringLiteral("CODIGO_EMPRESA"), 10}});
    EXPECT_TRUE(j.DBEdit5->isEnabled());
    EXPECT_TRUE(j.B_TabelaPreco->isEnabled());
    EXPECT_TRUE(j.Panel_Secao->isHidden());
    // The button opens the list of the customer's or agent's tables.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) { d.reject(); });
    // The click brings up a modal dialog, so its handler is queued beforehand; it rejects the list
    // at once and lets the click return.
    ui::performClick(j.B_TabelaPreco);
    runner.verify();
    // The new row was there just to try the controls and is given up unsaved.
    j.MainTable->cancel();
}

// The default exists only while it is unambiguous: one team gives its code, none or several give
// an empty string.
TEST_F(InicioPedidoTest, EquipePadraoSoQuandoOUsuarioTemUmaSoEquipeDoAgente) {
    TF_DigitacaoPedidoDetalhe& j = janelaSobre(4101);
    EXPECT_EQ(j.EquipeVendaPadrao(3101), QStringLiteral("12"));
    // Agent 0 does not narrow the choice, so the user's single team 12 still comes back, whereas
    // the agent 9999 below shares no team with the user and gives nothing.
    EXPECT_EQ(j.EquipeVendaPadrao(0), QStringLiteral("12"));
    EXPECT_EQ(j.EquipeVendaPadrao(9999), QString());
    // The second team needs both the user and agent 3101 as members. With teams 12 and 14 both
    // fitting, the answer for 3101 turns from 12 to empty.
    db.exec(QStringLiteral("BEGIN INSERT INTO ZELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
                           "VALUES (3102, 14, 'Equipe Interior'); "
                           "INSERT INTO ZELTA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (3102, 'OPERADOR'); "
                           "INSERT INTO ZELTA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (3102, 3101); END;"));
    EXPECT_EQ(j.EquipeVendaPadrao(3101), QString());
    // The exit fills the typed team's id and description, and clears them for a team of nobody's.
    j.MainTable->fieldByName("CODIGO_EQUIPE_VENDA").setValue(QStringLiteral("14"));
    // Setting the field from code does not move the focus, so the exit handler is called by hand.
    // It turns the typed code 14 into the id 3102 and the description.
    j.dbEquipeVendaExit();
    EXPECT_EQ(valorCampo(*j.MainTable, "ID_EQUIPE_VENDA"), QStringLiteral("3102"));
    EXPECT_EQ(valorCampo(*j.MainTable, "DESCRICAO_EQUIPE_VENDA"), QStringLiteral("Equipe Interior"));
    j.MainTable->fieldByName("CODIGO_EQUIPE_VENDA").setValue(QStringLiteral("99"));
    // Code 99 matches no team, and both derived fields must become null; otherwise the order would
    // keep the id of team 14 under another code.
    j.dbEquipeVendaExit();
    EXPECT_TRUE(j.MainTable->fieldByName("ID_EQUIPE_VENDA").isNull());
    EXPECT_TRUE(j.MainTable->fieldByName("DESCRICAO_EQUIPE_VENDA").isNull());
}

TEST_F(InicioPedidoTest, ObservacoesDePedidoFaturadoNaoSeAlteram) {
    // Order 4101 is still open and 4105 is billed, so the same two memos are expected enabled in
    // the first round and disabled in the second.
    for (const auto& [numero, abertas] : {std::pair{4101, true}, std::pair{4105, false}}) {
        SCOPED_TRACE(numero);
        TF_DigitacaoPedidoDetalhe& j = janelaSobre(numero);
        j.PageControl1->setCurrentWidget(j.TabFretes);
        for (const char* nome : {"DBMemo_OBSERVACAO_PEDIDO", "DBMemo_OBSERVACAO_CORPO_NOTA"})
            EXPECT_EQ(j.findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(), abertas) << nome;
        // The shipping and billing notes are not the invoice's.
        EXPECT_TRUE(j.findChild<QWidget*>(QStringLiteral("DBMemo_OBSERVACAO_FRETE"))->isEnabled());
        janela->free();
        janela = nullptr;
    }
}

// --- A new order --------------------------------------------------------------

TEST_F(InicioPedidoTest, PedidoNovoRecebeOsPadroesEONumeroDaSequenciaDaEmpresa) {
    // Two settings are at work: SQ_PEDIDO names the sequence that numbers the company's orders,
    // and CONTROLA_NUMERACAO_PEDIDO turns on the numbering log. The sequence chosen here has not
    // been used yet, which is why the new order can be expected to get exactly 1.
    db.exec(QStringLiteral("BEGIN UPDATE ZELTA_VEN.PARAMETROS SET FRETE_PADRAO = 2, SQ_PEDIDO = 'ZELTA_VEN.SQ_OCORRENCIA_PEDIDO' "
                           " WHERE CODIGO_EMPRESA = 10; UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_NUMERACAO_PEDIDO = 1; END;"));
    lista();
    db::Query& q = navegador->MainTable;
    q.insert();
    const QVariant sequencial = q.fieldByName("SEQUENCIAL_PEDIDO").value();
    // The company's own sequence numbers the order (it also numbers the log row after it).
    EXPECT_EQ(sequencial.toInt(), 1);
    // The visible order number is taken from the same value as the internal one, so both read 1.
    EXPECT_EQ(valorCampo(q, "NUMERO_PEDIDO"), QStringLiteral("1"));
    // The values are compared as text, so numeric defaults appear as strings such as "0"; the
    // converted literal goes through fromUtf8 because the last one has accents.
    const std::pair<const char*, const char*> esperados[] = {
        {"CODIGO_EMPRESA", "10"}, {"SITUACAO", "A"},          {"MERCADO", "I"},           {"TIPO_FRETE", "C"},
        {"FECHADO", "0"},         {"COBRAR_FRETE_VENDA", "0"}, {"VALOR_FRETE", "0"},      {"DISTRIBUICAO_REDE", "0"},
        {"PEDIDO_PLATAFORMA", "0"}, {"REENTREGA", "0"},        {"DESCONTO_PROMOCIONAL", "0"}, {"ORDEM_CARREGAMENTO", "0"},
        {"SITUACAO_PED", "Incompleto"}, {"CODIGO_MODALIDADE_FRETE", "2"}, {"USUARIO_DIGITACAO", "OPERADOR"},
        {"SEQUENCIAL_REGIAO_VENDA", "0"}, {"DESCRICAO_CARTAO_SITUACAO", "Aguardando geração do link."},
    };
    for (const auto& [campo, valor] : esperados) EXPECT_EQ(valorCampo(q, campo), QString::fromUtf8(valor)) << campo;
    // The browser's period starts a week ago, yet the new order is dated today; the next test
    // covers a period that starts in the future.
    EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(q.fieldByName("DATA_CHEGADA").asDateTime().date(), QDate::currentDate());
    // ORIGEM stays null when the browser was opened normally; a later test sets the browser's
    // origem and gets a value here.
    EXPECT_TRUE(q.fieldByName("ORIGEM").isNull());
    // The numbering log is written at once and stays when the new order is given up.
    q.cancel();
    // The log is read after the cancel on purpose: the row with number 1 is still there although
    // no order with that number was saved.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, "
                                            "STATUS_FATURAMENTO FROM ZELTA_VEN.OCORRENCIA_PEDIDO"))),
              QStringLiteral("1|10|0|OPERADOR|0"));
}

// The issue date is the later of today and the period's first day: a start 7 days ago gives today,
// and a start in 5 days gives that day.
TEST_F(InicioPedidoTest, PedidoNovoDeUmPeriodoFuturoNasceNaDataDoPeriodo) {
    lista();
    struct Caso {
        int inicio;   // days from today of the period's first day
        int emissao;  // days from today of the new order's issue date
    };
    for (const Caso c : {Caso{-7, 0}, Caso{0, 0}, Caso{5, 5}}) {
        SCOPED_TRACE(c.inicio);
        // The insert reads the date control as it stands, so the period can change here without a
        // new search.
        navegador->Data->setDate(QDate::currentDate().addDays(c.inicio));
        navegador->MainTable.insert();
        EXPECT_EQ(navegador->MainTable.fieldByName("DATA_EMISSAO").asDateTime().date(),
                  QDate::currentDate().addDays(c.emissao));
        // Returns the table to Browse, so the next round's insert starts from a clean state.
        navegador->MainTable.cancel();
    }
}

TEST_F(InicioPedidoTest, PedidoNovoDaEquipeEDoBoletimDeOcorrencia) {
    lista();
    // The new order takes its team from the browser's search: with filter E and the field "Equipe
    // de Venda", the typed 12 becomes the team code and is resolved to the id 3101.
    navegador->setFiltroDigitacaoPedido(QStringLiteral("E"));
    navegador->ComboCampo->setCurrentText(QStringLiteral("Equipe de Venda"));
    navegador->Word_Search->setText(QStringLiteral("12"));
    navegador->lbEquipeVendas->setText(QStringLiteral("Equipe Varejo Capital"));
    // The browser's origin BO is stored on the order as R, and the customer given for rebilling,
    // 2002, becomes the order's customer entity.
    navegador->origem = QStringLiteral("BO");
    navegador->CODIGO_CLIENTE_REFATURAMENTO = 2002;
    db::Query& q = navegador->MainTable;
    q.insert();
    EXPECT_EQ(valorCampo(q, "CODIGO_EQUIPE_VENDA"), QStringLiteral("12"));
    EXPECT_EQ(valorCampo(q, "ID_EQUIPE_VENDA"), QStringLiteral("3101"));
    EXPECT_EQ(valorCampo(q, "DESCRICAO_EQUIPE_VENDA"), QStringLiteral("Equipe Varejo Capital"));
    EXPECT_EQ(valorCampo(q, "ORIGEM"), QStringLiteral("R"));
    EXPECT_EQ(valorCampo(q, "CODIGO_ENTIDADE_CLIENTE"), QStringLiteral("2002"));
    // The default sequence numbers it; no numbering log without its setting.
    EXPECT_GE(q.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 900000);
    q.cancel();
    // CONTROLA_NUMERACAO_PEDIDO was not switched on in this test, so the same kind of insert
    // leaves the log empty.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.OCORRENCIA_PEDIDO")).toInt(), 0);
}

// The missing sequence is noticed when the order is inserted, not at the save, so the clerk never
// fills in an order that has no number.
TEST_F(InicioPedidoTest, SequenciaInexistenteImpedeOPedidoNovo) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET SQ_PEDIDO = 'ZELTA_VEN.SQ_NAO_HA' WHERE CODIGO_EMPRESA = 10"));
    lista();
    // A try block is used instead of EXPECT_THROW because the message is checked too; ADD_FAILURE
    // covers the case where the insert raises nothing.
    try {
        navegador->MainTable.insert();
        ADD_FAILURE() << "the new order was numbered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sequence ZELTA_VEN.SQ_NAO_HA não existe!"));
    }
    // The failed insert may or may not have left a row open, so the cancel depends on the state.
    if (navegador->MainTable.state() != db::State::Browse) navegador->MainTable.cancel();
}

// The reminders appear when a new order is begun, and concern the orders of the agent who is the
// logged-in user; that is why the operator is first tied to agent 3101.
TEST_F(InicioPedidoTest, LembretesDePedidosPendentesEDeEntregaFutura) {
    // The operator is the agent of the orders; 4103 is approved, issued yesterday, delivered tomorrow.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ID_ENTIDADE = (SELECT ID_ENTIDADE FROM ZELTA_VEN.REPRESENTANTE "
                           " WHERE CODIGO_REPRESENTANTE = 3101) WHERE USERNAME = 'OPERADOR'"));
    const QString pendentes =
        QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    const QString futura = QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, "
                                          "verifique os pedidos para evitar futuros problemas!");
    // A case holds the SQL that changes the settings and the messages the insert must then show,
    // in order; an empty list means that any message is a failure.
    struct Caso {
        const char* nome;
        const char* preparo;
        QStringList avisos;
    };
    // The cases build on each other and must keep their order. Days left are the delivery date
    // plus the allowed days, counted from today. Delivery tomorrow with 10 days gives 11; the
    // agent's exception of 3 days replaces the 10 and gives 4. A delivery 9 days ago with 3 days
    // would give -6, and 0 is shown. The future-delivery case puts the delivery back to tomorrow
    // and switches the pending alert off. In the last case that alert is still on, but the user is
    // no agent, so nothing appears.
    const Caso casos[] = {
        {"sem alertas", "UPDATE ZELTA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0 WHERE CODIGO_EMPRESA = 10", {}},
        {"pendentes", "UPDATE ZELTA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 1 WHERE CODIGO_EMPRESA = 10", {pendentes}},
        {"cancelamento pela empresa",
         "UPDATE ZELTA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1, DIAS_CANCELAMENTO_PEDIDO = 10 WHERE CODIGO_EMPRESA = 10",
         {pendentes + QStringLiteral(" Não havendo atualizações o pedido será cancelado em 11 dias!")}},
        {"excecao do agente",
         "INSERT INTO ZELTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (CODIGO_EMPRESA, CODIGO_REPRESENTANTE, DIAS_CANCELAMENTO) "
         "VALUES (10, 3101, 3)",
         {pendentes + QStringLiteral(" Não havendo atualizações o pedido será cancelado em 4 dias!")}},
        {"prazo vencido conta zero", "UPDATE ZELTA_VEN.PEDIDO SET DATA_ENTREGA = TRUNC(SYSDATE) - 9 WHERE SEQUENCIAL_PEDIDO = 31103",
         {pendentes + QStringLiteral(" Não havendo atualizações o pedido será cancelado em 0 dias!")}},
        {"entrega futura",
         "BEGIN UPDATE ZELTA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 1 "
         " WHERE CODIGO_EMPRESA = 10; UPDATE ZELTA_VEN.PEDIDO SET DATA_ENTREGA = TRUNC(SYSDATE) + 1 WHERE SEQUENCIAL_PEDIDO = 31103; END;",
         {futura}},
        {"usuario que nao e agente", "UPDATE ZELTA_RH.FUNCIONARIO SET ID_ENTIDADE = NULL WHERE USERNAME = 'OPERADOR'", {}},
    };
    lista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.preparo));
        // The whole list is queued before the insert, which raises the dialogs while it runs.
        for (const QString& aviso : c.avisos) dialogs.expect(aviso);
        navegador->MainTable.insert();
        dialogs.verify();
        // Each insert is given up, so no new order of this test is saved and adds to the pending
        // ones.
        navegador->MainTable.cancel();
    }
}

// --- The reserved invoice number ---------------------------------------------------

TEST_F(InicioPedidoTest, NumeroDeNotaReservadoPeloPedido) {
    // The reservation of number 555, series 1, belongs to order 31104, while the window opens
    // order 31101. The row is found by series and number, so the collision below needs both.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
                           "MOTIVO, SEQUENCIAL_PEDIDO) VALUES (900, '1', 555, 555, 'Numeração Reservada para o Pedido 31104', 31104)"));
    TF_DigitacaoPedidoDetalhe& j = janelaSobre(4101);
    j.pnlNumeroReservado->show();
    db::Query& q = *j.MainTable;
    // A number without its series is refused before anything is reserved.
    q.fieldByName("NUMERO_RESERVADO_NOTA").setValue(555);
    dialogs.expect(QStringLiteral("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"));
    // The refusal leaves the row in edit, so the series can be filled in below without another
    // edit().
    EXPECT_THROW(j.Grava(), Abort);
    // Another order holds the number.
    q.fieldByName("SERIE_RESERVADO_NOTA").setValue(QStringLiteral("1"));
    // The message repeats the text that the holding row has in MOTIVO, so the clerk learns which
    // order has the number.
    dialogs.expect(QStringLiteral("Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 31104! Verifique!"));
    EXPECT_THROW(j.Grava(), Abort);
    dialogs.verify();
    // Neither refusal may leave a reservation behind for this order.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 31101")).toInt(), 0);
    // A free number is reserved; saving again keeps one row, and a cleared number frees it.
    q.fieldByName("NUMERO_RESERVADO_NOTA").setValue(556);
    j.Grava();
    // A save that goes through leaves the table in Browse, so edit() is needed before the next
    // one. This second save changes nothing and must not add a second reservation row.
    q.edit();
    j.Grava();
    // A single number is stored as a range whose two ends are equal, 556 to 556, and the reason
    // names the internal number 31101 rather than 4101. One rendered row also proves that the
    // repeated save did not duplicate it.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, USUARIO_CRIACAO, CODIGO_EMPRESA "
                                            "FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 31101"))),
              QStringLiteral("1|556|556|Numeração Reservada para o Pedido 31101|OPERADOR|10"));
    q.edit();
    // Zero counts as a cleared number: the save deletes this order's reservation.
    q.fieldByName("NUMERO_RESERVADO_NOTA").setValue(0);
    j.Grava();
    // The one row left is the reservation of order 31104, which freeing the other must not touch.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INUTILIZACAO_NFE")).toInt(), 1);
    dialogs.verify();
}

// --- Later save rules ----------------------------------------------------------------

struct RegraTardia {
    // Becomes the test's name through the function at the end of the instantiation, so it must be
    // unique and made of letters, digits or underscores.
    const char* nome;
    const char* preparo;   // SQL run before the window opens (may be empty)
    const char* campo;     // field changed on the row (may be empty)
    // Used only when campo is given. An invalid QVariant there empties the field, as in
    // PortoVazio.
    QVariant valor;
    const char* mensagem;  // empty: the save goes through
    // Optional change to the window, run after it opens and before campo is set; the default is an
    // empty function, which the test skips.
    std::function<void(TF_DigitacaoPedidoDetalhe&)> ajuste = {};
};

// Combines the window helpers with the table of rules, so that each rule runs as a test of its own
// on a fresh fixture.
class RegrasTardiasTest : public InicioPedidoTest, public ::testing::WithParamInterface<RegraTardia> {};

// One body serves both outcomes: with a message the save must abort and stay in edit, without one
// it must post and return to Browse.
TEST_P(RegrasTardiasTest, RecusaOuGrava) {
    const RegraTardia& r = GetParam();
    // Must run before janelaSobre(): the window works on the row as the browser read it, so a
    // later change of PEDIDO would not be seen there.
    if (*r.preparo) db.exec(QString::fromUtf8(r.preparo));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    if (r.ajuste) r.ajuste(f);
    if (*r.campo) f.MainTable->fieldByName(r.campo).setValue(r.valor);
    if (*r.mensagem) {
        dialogs.expect(QString::fromUtf8(r.mensagem));
        EXPECT_THROW(f.Grava(), Abort);
        // Still in edit means that the clerk can correct the order and save again without losing
        // what was typed.
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
    } else {
        EXPECT_NO_THROW(f.Grava());
        EXPECT_EQ(f.MainTable->state(), db::State::Browse);
    }
    // In the cases without a message this also fails if a dialog was expected and never came, so
    // both branches end here.
    dialogs.verify();
}

namespace {
// Makes order 31101 a platform order that was grouped: its item 3110101 belongs to distribution 1,
// whose order 31199 has one invoice in situation N. This is the combination that blocks the save;
// the variants below change one part of it.
const char* const kPlataforma =
    "BEGIN UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_PEDIDO_PLATAFORMA = '1'; "
    "UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 31101; "
    "INSERT INTO ZELTA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 31199); "
    "INSERT INTO ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 3110101); "
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (91, 31199, 'N'); END;";
const char* const kAgrupado = "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!";
const char* const kFaturado = "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!";
const char* const kPorto =
    "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor verifique.";

// Prepares what the port rule needs in a window that never ran FormShow: the export page visible
// and the items loaded. The order number is fixed, so it suits windows over order 4101 only.
void exportacao(TF_DigitacaoPedidoDetalhe& f) {
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.Tab_Exp), true);
    f.Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), 31101}});
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Regras, RegrasTardiasTest,
    ::testing::Values(
        RegraTardia{"AgrupadoComUmaNota", kPlataforma, "", {}, kAgrupado},
        RegraTardia{"AgrupadoComItemEmAlteracao", kPlataforma, "", {}, "",
                    [](TF_DigitacaoPedidoDetalhe& f) { f.modifica_item = true; }},
        RegraTardia{"AgrupadoComDuasNotas",
                    "BEGIN UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_PEDIDO_PLATAFORMA = '1'; "
                    "UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 31101; "
                    "INSERT INTO ZELTA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 31199); "
                    "INSERT INTO ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 3110101); "
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (91, 31199, 'N'); "
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (92, 31199, 'N'); END;",
                    "", {}, ""},
        RegraTardia{"AgrupadoComNotaCancelada",
                    "BEGIN UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_PEDIDO_PLATAFORMA = '1'; "
                    "UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 31101; "
                    "INSERT INTO ZELTA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 31199); "
                    "INSERT INTO ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 3110101); "
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (91, 31199, 'C'); END;",
                    "", {}, ""},
        RegraTardia{"FaturadoComNotaTransmitida",
                    "BEGIN INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (91, 'I'); "
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL) VALUES (91, 31101, 91); END;",
                    "SITUACAO", QStringLiteral("F"), kFaturado},
        RegraTardia{"FaturadoComNotaDenegada",
                    "BEGIN INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (91, 'D'); "
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL) VALUES (91, 31101, 91); END;",
                    "SITUACAO", QStringLiteral("F"), ""},
        RegraTardia{"PortoInexistente", "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 1",
                    "SEQUENCIAL_PORTO", 999, kPorto, exportacao},
        RegraTardia{"PortoVazio", "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 1",
                    "SEQUENCIAL_PORTO", QVariant(), "", exportacao},
        RegraTardia{"AgenteInativo",
                    "UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = "
                    "(SELECT ID_ENTIDADE FROM ZELTA_VEN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 3101)",
                    "", {}, "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}),
    [](const ::testing::TestParamInfo<RegraTardia>& info) { return std::string(info.param.nome); });

// The table of rules checks the message; this test checks where the clerk ends up. The export page
// must be visible beforehand, which exportacao() sees to, for the save to be able to select it.
TEST_F(InicioPedidoTest, PortoInvalidoLevaAPaginaDeExportacao) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 1"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    exportacao(f);
    f.MainTable->fieldByName("SEQUENCIAL_PORTO").setValue(999);
    dialogs.expect(QString::fromUtf8(kPorto));
    EXPECT_THROW(f.Grava(), Abort);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tab_Exp);
    dialogs.verify();
}

// Changing the customer makes the save consult the registry. The answer is stored on the order as
// a letter and shown in the window as text: result 0 gives H and leaves the button disabled,
// result 9 gives N and enables it.
TEST_F(InicioPedidoTest, SituacaoNoCadastroAoTrocarOClienteAparecaNaJanela) {
    struct Caso {
        int resultado;
        const char* letra;
        const char* texto;
        bool habilita;
    };
    const Caso casos[] = {
        {0, "H", "HABILITADO", false},
        {9, "N", "Não foi possível consultar...", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        // The answer is set before the save, because the consultation takes place inside Grava().
        sefaz.resultado = c.resultado;
        TF_DigitacaoPedidoDetalhe& f = janelaSobre(4107);
        f.MainTable->fieldByName("CODIGO_CLIENTE").setValue(2001);
        f.Grava();
        EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_SINTEGRA FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31107")).toString(),
                  QString::fromLatin1(c.letra));
        EXPECT_EQ(f.txtSituacaoConsultaSefaz->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.btnHabilitaPedido->isEnabled(), c.habilita);
        janela->free();
        janela = nullptr;
        // Gives the order back its customer 2003. Otherwise the second round would set 2001 over
        // 2001, which is no change, and the registry would not be consulted.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 2003 WHERE SEQUENCIAL_PEDIDO = 31107"));
    }
    // Saving without changing customer or category asks nothing.
    const int chamadas = sefaz.chamadas;
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.Grava();
    EXPECT_EQ(sefaz.chamadas, chamadas);
}

TEST_F(InicioPedidoTest, RemessaTrocadaNaGravacaoConsultaOCadastro) {
    // The category has to generate a shipment invoice for the shipment customer to matter.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    sefaz.resultado = 0;
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.MainTable->fieldByName("CODIGO_CLIENTE_REMESSA").setValue(2003);
    f.Grava();
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_SEFAZ_REMESSA FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toString(),
              QStringLiteral("H"));
    // Exactly one call: the shipment customer is consulted, and the main customer, which did not
    // change, is not.
    EXPECT_EQ(sefaz.chamadas, 1);
}

TEST_F(InicioPedidoTest, BoletimMarcaAOrigemESetorVemDaRegiao) {
    // The sector is not set on the order itself: the save takes 77 from the order's sales region.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.REGIAO_VENDA SET SEQUENCIAL_SETOR_VENDA = 77 WHERE SEQUENCIAL_REGIAO_VENDA = 1"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    // Set after the window opened, which shows that the save reads the browser's origin at that
    // moment and not when the order was loaded.
    navegador->origem = QStringLiteral("BO");
    f.Grava();
    EXPECT_EQ(valorCampo(*f.MainTable, "ORIGEM"), QStringLiteral("R"));
    EXPECT_EQ(valorCampo(*f.MainTable, "SEQUENCIAL_SETOR_VENDA"), QStringLiteral("77"));
}

} // namespace zelta::test

namespace zelta::test {

TEST_F(InicioPedidoTest, DataDeEntregaDentroDoLimiteDoParametro) {
    // 17/12/2026 is a Thursday: three business days after it end on Tuesday 22/12.
    const QDate quinta(2026, 12, 17);
    struct Caso {
        const char* nome;
        int dias;
        const char* tipo;
        bool marcada;   // the "Data Entrega" box
        int entrega;    // days after the issue date
        // Empty when the save must pass; otherwise the two parts of the message, the number of
        // days and the suffix, separated by a bar.
        const char* mensagem;
    };
    const QString aviso = QStringLiteral("Data de Entrega ultrapassou o limite permitido de %1 dias%2! Verificar o Parametro "
                                         "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
    // Calendar days (C) and business days (U) meet here: a limit of 3 business days reaches
    // Tuesday 22/12, 5 calendar days after the issue, so 5 passes and 6 is refused. A delivery
    // before the issue date gets the same refusal as one that is too late. With the box unmarked
    // the limit is not applied, so 30 days pass against a limit of 0.
    const Caso casos[] = {
        {"zero dias no proprio dia", 0, "C", true, 0, ""},
        {"zero dias no dia seguinte", 0, "C", true, 1, "0|"},
        {"corridos no limite", 5, "C", true, 5, ""},
        {"corridos alem do limite", 5, "C", true, 6, "5|"},
        {"antes da emissao", 5, "C", true, -1, "5|"},
        {"uteis no limite", 3, "U", true, 5, ""},
        {"uteis alem do limite", 3, "U", true, 6, "3| úteis"},
        {"caixa desmarcada", 0, "C", false, 30, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = :D, TIPO_DIAS_MAXIMO_ENTREGA = :T "
                               " WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("D"), c.dias}, {QStringLiteral("T"), QString::fromLatin1(c.tipo)}}));
        TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
        f.CheckBox1->setChecked(c.marcada);
        f.MainTable->fieldByName("DATA_EMISSAO").setValue(QDateTime(quinta, QTime()));
        f.MainTable->fieldByName("DATA_ENTREGA").setValue(QDateTime(quinta.addDays(c.entrega), QTime()));
        // Read before the save, so the refused case can prove that the stored date did not move.
        const QString antes = db.value(QStringLiteral("SELECT TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY') FROM ZELTA_VEN.PEDIDO "
                                                      " WHERE SEQUENCIAL_PEDIDO = 31101")).toString();
        if (*c.mensagem) {
            // The bar is needed even without a suffix: "0|" splits into "0" and an empty string,
            // and partes[1] is read in either case.
            const QStringList partes = QString::fromUtf8(c.mensagem).split(QLatin1Char('|'));
            dialogs.expect(aviso.arg(partes[0], partes[1]));
            EXPECT_THROW(f.Grava(), Abort);
            // The save is undone: the order keeps its delivery date and stays in edit.
            EXPECT_EQ(db.value(QStringLiteral("SELECT TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY') FROM ZELTA_VEN.PEDIDO "
                                              " WHERE SEQUENCIAL_PEDIDO = 31101")).toString(), antes);
            EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        } else {
            EXPECT_NO_THROW(f.Grava());
            EXPECT_EQ(db.value(QStringLiteral("SELECT DATA_ENTREGA FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101"))
                          .toDateTime().date(),
                      quinta.addDays(c.entrega));
            // A saved order keeps its price table.
            EXPECT_FALSE(f.DBEdit5->isEnabled());
            EXPECT_FALSE(f.B_TabelaPreco->isEnabled());
        }
        dialogs.verify();
        janela->free();
        janela = nullptr;
        // A round that saved has stored the 2026 dates on the order, so they are put back relative
        // to today and each round begins from the same order.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET DATA_EMISSAO = TRUNC(SYSDATE), DATA_ENTREGA = TRUNC(SYSDATE) + 2 "
                               " WHERE SEQUENCIAL_PEDIDO = 31101"));
    }
}

} // namespace zelta::test

namespace zelta::test {

TEST_F(InicioPedidoTest, PaginaDeComissaoListaOsLancamentosDoPedidoComOTotal) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4105);
    // FormShow leaves the commission query closed; selecting the page is what opens it, so orders
    // opened without a look at that page do not run it.
    EXPECT_FALSE(j.Q_ItemComissao.active());
    j.PageControl1->setCurrentWidget(j.tabComissao);
    ASSERT_TRUE(j.Q_ItemComissao.active());
    QStringList linhas;
    for (j.Q_ItemComissao.first(); !j.Q_ItemComissao.eof(); j.Q_ItemComissao.next())
        linhas << QStringList{j.Q_ItemComissao.fieldByName("NOME").asString(),
                              j.Q_ItemComissao.fieldByName("OPERACAO").asString(),
                              j.Q_ItemComissao.fieldByName("VALOR_BASE").displayText(),
                              j.Q_ItemComissao.fieldByName("VALOR_COMISSAO").displayText()}
                      .join(QLatin1Char('|'));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Comissão sobre Venda|Crédito|6.983,46|209,50"),
                                   QStringLiteral("Estorno de Comissão|Débito|396,00|11,88")}));
    // Credits add, reversals subtract.
    EXPECT_EQ(j.lblTotalComissao->text(), QStringLiteral("Total Comissão: 197,62"));
    j.resize(1150, 720);
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_comissao.png")));
    // An order without entries shows an empty page.
    janela->free();
    janela = nullptr;
    TF_DigitacaoPedidoDetalhe& outro = mostra(4101);
    outro.PageControl1->setCurrentWidget(outro.tabComissao);
    // The query has been opened but holds no rows, and the total must then read 0,00 rather than
    // keep a blank label.
    EXPECT_TRUE(outro.Q_ItemComissao.isEmpty());
    EXPECT_EQ(outro.lblTotalComissao->text(), QStringLiteral("Total Comissão: 0,00"));
}

} // namespace zelta::test

namespace zelta::test {

TEST_F(InicioPedidoTest, ToleranciaDaCategoriaAlargaOCreditoDoCliente) {
    // The block needs the customer's flag as well as the category's, set next. LIMITE_PEDIDO is
    // emptied so that the limit per order plays no part in the refusals below.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_PEDIDO = NULL WHERE CODIGO_CLIENTE = 2001"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    // Loads the credit query once before the limit is known, since the limit is worked out from
    // the debts it returns.
    f.AtualizaSituacaoCliente();
    db::Query& credito = f.Q_Credito_Cliente;
    auto valor = [&](const char* campo) { return credito.fieldByName(campo).asDecimal(); };
    // What the customer owes, this order's saved items among its open orders.
    const core::Decimal comprometido = valor("VALOR_DEBITO_FINANCEIRO") + valor("VALOR_DEBITO_PED_EXIBICAO");
    ASSERT_GT(comprometido, 0);
    // A limit 100,37 short of what is owed: refused without tolerance, passes with 10 % of it.
    const core::Decimal limite = comprometido - core::Decimal::parse(QStringLiteral("100.37"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = :L WHERE CODIGO_CLIENTE = 2001"),
            params({{QStringLiteral("L"), limite.toVariant()}}));
    struct Caso {
        int tolerancia;
        bool ultrapassa;
    };
    for (const Caso c : {Caso{0, true}, Caso{10, false}}) {
        SCOPED_TRACE(c.tolerancia);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = :T WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"),
                params({{QStringLiteral("T"), c.tolerancia}}));
        // The credit query keeps the values it has read, so it is refreshed after each change of
        // the tolerance and before any check.
        f.AtualizaSituacaoCliente();
        EXPECT_EQ(f.UltrapassouLimiteCredito(0, 0), c.ultrapassa);
        const core::Decimal tolerancia = limite * c.tolerancia / 100;
        EXPECT_EQ(valor("VALOR_TOLERANCIA_CTG").rounded(2), tolerancia.rounded(2));
        // Available is limit plus tolerance minus what is owed, and goes negative when the limit
        // is passed. Both sides are rounded to cents before they are compared.
        EXPECT_EQ(valor("VALOR_DISPONIVEL").rounded(2), (limite + tolerancia - comprometido).rounded(2));
    }
    // The save checks the credit when the order's total changed, and refuses beyond the tolerance only.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    f.AtualizaSituacaoCliente();
    // Raising the total by 50 is what makes the save look at the credit; with an unchanged total
    // the refusal expected below would not come.
    f.MainTable->fieldByName("VALOR_TOTAL")
        .setAsDecimal(f.MainTable->fieldByName("VALOR_TOTAL").asDecimal() + 50);
    dialogs.expect(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
    EXPECT_THROW(f.Grava(), Abort);
    dialogs.verify();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 10 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    f.AtualizaSituacaoCliente();
    // The row is still in edit with the raised total after the refusal, so the same change is
    // saved here and the tolerance alone makes the difference.
    EXPECT_NO_THROW(f.Grava());
}

} // namespace zelta::test

namespace zelta::test {

TEST_F(InicioPedidoTest, VencimentosDasParcelasContadosDaEntrega) {
    // Adds the second instalment of the payment condition; the first, at 30 days, is already
    // there, hence two dates in the result.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, "
                           "PERCENTUAL) VALUES (3101, 2, 60, 50)"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);   // delivered in two days, 30 and 60 days
    const QDate entrega = QDate::currentDate().addDays(2);
    // Counted from the delivery and not from today: delivery in 2 days gives due dates 32 and 62
    // days from now, joined by a comma and a space.
    EXPECT_EQ(j.Q_Credito_Cliente.fieldByName("VENCIMENTOS").asString(),
              entrega.addDays(30).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
                  entrega.addDays(60).toString(QStringLiteral("dd/MM/yyyy")));
    // Without a delivery date there is nothing to foresee.
    janela->free();
    janela = nullptr;
    TF_DigitacaoPedidoDetalhe& semData = mostra(4107);
    // Order 4107 has no delivery date, and the field must be null rather than show dates counted
    // from some other day.
    EXPECT_TRUE(semData.Q_Credito_Cliente.fieldByName("VENCIMENTOS").isNull());
}

} // namespace zelta::test

namespace zelta::test {

TEST_F(InicioPedidoTest, LimitePorPedidoDaRedeVemDaMatriz) {
    // Customer 2002 becomes the head office of 2001 because the branch's CGC_MATRIZ equals its
    // CGC; the two values must match exactly for the limit of 40000 to be found.
    db.exec(QStringLiteral("BEGIN UPDATE ZELTA_FIN.CLIENTE SET CGC = '01234567000100', LIMITE_PEDIDO = 40000 "
                           " WHERE CODIGO_CLIENTE = 2002; "
                           "UPDATE ZELTA_FIN.CLIENTE SET CGC_MATRIZ = '01234567000100' WHERE CODIGO_CLIENTE = 2001; END;"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    EXPECT_EQ(j.Q_Credito_Cliente.fieldByName("VALOR_LIMITE_PEDIDO_REDE").displayText(), QStringLiteral("40.000,00"));
    // A head office has no network above it: its network limit reads 0.
    janela->free();
    janela = nullptr;
    // Order 4102 belongs to customer 2002, the head office itself. Its own limit of 40000 must not
    // be reported as a limit of the network above it.
    TF_DigitacaoPedidoDetalhe& matriz = mostra(4102);
    EXPECT_TRUE(matriz.Q_Credito_Cliente.fieldByName("VALOR_LIMITE_PEDIDO_REDE").asDecimal().isZero());
}

} // namespace zelta::test
