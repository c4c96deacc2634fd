/*
 * Opens the order entry window over demo orders and checks what its saving, reopening, registry
 * query and item buttons do to the window and to the stored rows. The window works on the
 * browser's own table through a pointer, so a fixture first searches one order in the browser and
 * then creates the window over that row. Tests prepare data by SQL, change fields, call handlers
 * directly and read the result back by SQL. Expected dialogs and forms are registered before the
 * call that raises them. Orders are searched by number, such as 4101, but addressed in SQL by
 * sequence, such as 31101.
 */
#include "tests/orders/PedidosFixture.h"

#include "platform/db/UpdateSQL.h"
#include "platform/core/Exception.h"
#include "frame/LibraryFrame.h"
#include "frame/U_Erro.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include <QPushButton>
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {

namespace {
// Reads from the row the query stands on, so the caller positions the query first. It takes a
// reference: the window's MainTable, a pointer, is passed dereferenced, while Q_ModalidadePadrao
// is passed as it is.
QString valorCampo(db::Query& q, const char* campo) { return q.fieldByName(campo).asString(); }
} // namespace

// The entry window over one order of the browser's list, not shown: the save
// rules run through its Grava as the clerk's "Grava" runs them.
class GravacaoPedidoTest : public PedidosTest {
protected:
    using PedidosTest::PedidosTest;
    // Searches the order in the browser over the last seven days, creates the window over the row
    // found and puts that row in edit, so a test can set fields at once. SQL that changes the
    // order itself belongs before this call, because the search reads the row here; a later change
    // leaves the window with the old values.
    TF_DigitacaoPedidoDetalhe& janelaSobre(int numeroPedido) {
        abreNavegador();
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only stand in a function
        // returning void and this one returns a reference. A search that finds nothing is
        // reported, but the steps below still run.
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
        // The window shares the browser's table and does not copy it: navegador->MainTable and
        // janela->MainTable are one object, with one current row and one state. That is why tests
        // may edit through one and look through the other.
        janela->MainTable = &navegador->MainTable;
        navegador->MainTable.edit();
        return *janela;
    }
    void TearDown() override {
        // The window goes before the base class tears down, because its MainTable points into the
        // browser. The null check covers tests that opened no window and those that already freed
        // theirs.
        if (janela) janela->free();
        janela = nullptr;
        PedidosTest::TearDown();
    }
    // The window under test, or null. A test that opens several in a loop frees each one and sets
    // this back to null, otherwise TearDown would free the last one a second time.
    TF_DigitacaoPedidoDetalhe* janela = nullptr;
};

// Billing's way into the window, without the browser fixture: EditaPedido opens the form and the
// registered handler inspects and closes it before the call returns. It must close the form
// itself, as no clerk is there to do so.
TEST_F(PedidosTest, EditarPedidoDoFaturamentoAbreAJanelaSobreOPedidoEGuardaSuaImagem) {
    bool mostrou = false;
    runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
        mostrou = true;
        EXPECT_TRUE(f.FEdicaoDoRomaneio);
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        EXPECT_EQ(valorCampo(*f.MainTable, "NUMERO_PEDIDO"), QStringLiteral("4104"));
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
        EXPECT_EQ(f.txtSituacaoConsultaSefaz->text(), QStringLiteral("Não foi possível consultar..."));
        EXPECT_EQ(f.Q_ModalidadePadrao.recordCount(), 6);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_detalhe_4104.png")));
        f.close();
    });
    // Takes company, sequence and date. Sequence 31104 is the order whose NUMERO_PEDIDO the
    // handler reads as 4104.
    EXPECT_TRUE(EditaPedido(10, 31104, QDate::currentDate()));
    // The checks on the form stand inside the handler, so a form that did not open would leave
    // them unrun; this flag turns that into a failure.
    EXPECT_TRUE(mostrou);
    runner.verify();
    // An order of another day is not found by billing's filter.
    EXPECT_FALSE(EditaPedido(10, 31104, QDate::currentDate().addDays(-1)));
}

// The same browser table passes through Edit for the change button and Insert for the new button,
// and is expected back in Browse once the second window has closed.
TEST_F(PedidosTest, AlterarENovoAbremAJanelaEmEdicaoEInsercao) {
    abreNavegador();
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QStringLiteral("4101"));
    // Both start as Browse, a value neither handler should record. If a handler did not run, its
    // variable would still hold Browse and the comparison with Edit or Insert below would fail.
    db::State alterando = db::State::Browse, inserindo = db::State::Browse;
    runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
        alterando = f.MainTable->state();
        EXPECT_EQ(f.realiza_consulta, 1);
        f.close();
    });
    click(*navegador, QStringLiteral("B_Altera"));
    EXPECT_TRUE(navegador->altera);
    runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
        inserindo = f.MainTable->state();
        EXPECT_FALSE(f.btnHabilitaPedido->isEnabled());
        // A new order starts approved; its display situation is "Incompleto" until it is closed.
        EXPECT_EQ(f.MainTable->fieldByName("SITUACAO").asString(), QStringLiteral("A"));
        EXPECT_EQ(f.MainTable->fieldByName("SITUACAO_PED").asString(), QStringLiteral("Incompleto"));
        f.close();
    });
    click(*navegador, QStringLiteral("B_Novo"));
    EXPECT_TRUE(navegador->novo);
    EXPECT_EQ(alterando, db::State::Edit);
    EXPECT_EQ(inserindo, db::State::Insert);
    EXPECT_EQ(navegador->MainTable.state(), db::State::Browse);
    runner.verify();
    dialogs.verify();
}

// The list of freight modes depends on the NF-e version in the company's parameters: six codes
// under 4.00, four under 3.10, where 3 and 4 drop out. One window serves both cases, so the search
// has to read the version anew at each call.
TEST_F(GravacaoPedidoTest, ModalidadesDeFretePelaVersaoDaNFe) {
    struct Caso {
        const char* versao;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"4.00", {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")}},
        {"3.10", {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}},
    };
    // The customer's own mode 3 is left out too under the older layout.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = 3, COBRAR_FRETE_VENDA = 1 WHERE CODIGO_CLIENTE = 2001"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.versao);
        // Changed while the window is open, which works because buscaModalidadeFretePadrao is
        // called again right after it. The version is bound as a parameter, so one statement
        // serves both cases.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET VERSAO_XML_NFE = :V WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("V"), QString::fromLatin1(c.versao)}}));
        f.buscaModalidadeFretePadrao();
        QStringList codigos;
        for (f.Q_ModalidadePadrao.first(); !f.Q_ModalidadePadrao.eof(); f.Q_ModalidadePadrao.next())
            codigos << f.Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").asString();
        // Sorted so that the set of codes is compared and not the order of the rows, which is
        // checked on its own at the end. Sorting as text is enough here because the codes are
        // single digits.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos);
    }
    // With 4.00 the customer's own mode and the company default both lead; the smaller code first.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00' WHERE CODIGO_EMPRESA = 10"));
    // The loop ended on version 3.10 with its cursor at the end, so the query is run again for
    // 4.00 and moved to its first row. The customer's own mode is 3 by the update above, yet 0 is
    // expected in front of it.
    f.buscaModalidadeFretePadrao();
    f.Q_ModalidadePadrao.first();
    EXPECT_EQ(valorCampo(f.Q_ModalidadePadrao, "CODIGO_MODALIDADE_FRETE"), QStringLiteral("0"));
}

// Choosing mode 9 on an order that charges freight has three effects at once: the charge box is
// disabled, charge and value become 0, and the value field turns read-only.
TEST_F(GravacaoPedidoTest, ModalidadeForaDeZeroETresZeraCobrancaEValorDoFrete) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4104);   // open, mode 0, freight charged: 250
    // Runs the check box handler on the unchanged order first, so that the value field is known to
    // be writable. Without this starting point the read-only check at the end could pass without
    // the mode having changed anything.
    f.cxDBCheckBox1PropertiesChange();
    EXPECT_FALSE(f.edtValorFrete->dataLink().readOnly());
    f.MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").setValue(9);
    // Setting the field only changes the row; the close-up handler, called here as if the clerk
    // had just picked 9 from the list, is what the effects below are expected from.
    f.dblkModalidadeFreteCloseUp();
    EXPECT_FALSE(f.chkCobrarFrete->isEnabled());
    EXPECT_EQ(valorCampo(*f.MainTable, "COBRAR_FRETE_VENDA"), QStringLiteral("0"));
    EXPECT_EQ(valorCampo(*f.MainTable, "VALOR_FRETE"), QStringLiteral("0"));
    EXPECT_TRUE(f.edtValorFrete->dataLink().readOnly());
}

// Walks down the fallbacks of the default collection species. Customer 2001 gets its own, 1;
// customer 2004 gets 2 from its latest billed order; customer 2002 has neither and gets the
// company's 1, then 0 once that is removed.
TEST_F(GravacaoPedidoTest, EspeciePadraoCaiParaOUltimoPedidoFaturadoEDepoisParaAEmpresa) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    // The customer's own default species first.
    EXPECT_EQ(f.buscaEspecieCobrancaPadrao(10, 2001, 3101, 3101), 1);
    // No species of its own: the species of its latest billed order of the category.
    EXPECT_EQ(f.buscaEspecieCobrancaPadrao(10, 2004, 3101, 3101), 2);
    // Species rows none of which the condition permits: the latest billed order again.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE) VALUES (99, 2004)"));
    // Customer 2004 now has a row of its own, for species 99, but the answer has to stay 2. A
    // lookup that stopped at the mere presence of a row would give something else here.
    EXPECT_EQ(f.buscaEspecieCobrancaPadrao(10, 2004, 3101, 3101), 2);
    // Neither: the company's default; without one, 0.
    EXPECT_EQ(f.buscaEspecieCobrancaPadrao(10, 2002, 3101, 3101), 1);
    // Read at each call: the same window that answered 1 for customer 2002 must answer 0 after
    // this update, without being opened again.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET ID_ESPECIE_COBRANCA_PADRAO = NULL WHERE CODIGO_EMPRESA = 10"));
    EXPECT_EQ(f.buscaEspecieCobrancaPadrao(10, 2002, 3101, 3101), 0);
}

// Activating the window checks the species against customer and representative. A refusal shows
// the message and throws Abort, but leaves the species button enabled so that another one can be
// chosen.
TEST_F(GravacaoPedidoTest, AtivacaoRecusaEspecieQueOAgenteNaoTem) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 8 WHERE SEQUENCIAL_PEDIDO = 31102"));
    // Selecting from DUAL under NOT EXISTS inserts one row or none, so the statement leaves an
    // already present species 8 as it is and does not add it twice.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
                           "SELECT 8, 'Duplicata mercantil', 'CA' FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 8)"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4102);
    f.DBEdit4->setText(QStringLiteral("2002"));
    f.DBEdit1->setText(QStringLiteral("3101"));
    f.DBEdit11->setText(QStringLiteral("8"));
    dialogs.expect(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"));
    EXPECT_THROW(f.FormActivate(&f), Abort);
    EXPECT_TRUE(f.B_EspecieCobranca->isEnabled());
    f.DBEdit11->setText(QStringLiteral("2"));
    // The same handler on the same window, now with species 2 in the field: it has to pass, which
    // shows that the refusal came from species 8 and left nothing behind that blocks a second try.
    EXPECT_NO_THROW(f.FormActivate(&f));
    dialogs.verify();
}

// Whether the registry box is used depends on the category: yes for 3101, no for 3102. Code 0
// answers yes while 999 answers no, so zero must not be handled like a category that was not
// found.
TEST_F(GravacaoPedidoTest, CaixaDaSefazPelaCategoria) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    EXPECT_TRUE(f.ativaConsultaSEFAZ(0));
    EXPECT_TRUE(f.ativaConsultaSEFAZ(3101));
    EXPECT_FALSE(f.ativaConsultaSEFAZ(3102));
    EXPECT_FALSE(f.ativaConsultaSEFAZ(999));
}

// Maps the registry's answer to the letter kept for the customer. Results 0 and 2 give H and one
// occurrence row; 1 gives B, the occurrence and a block. Answers outside these, -1 and 9, give N
// and write nothing.
TEST_F(GravacaoPedidoTest, SituacaoNoCadastroPorResultadoDaConsulta) {
    // The returned window is not used: the call is made because it opens the browser, whose
    // SituacaoCadastroSefaz is the method under test.
    janelaSobre(4101);
    struct Caso {
        int resultado;
        // A failed query outranks its result: the last case has result 0, which alone would give
        // H, but with this flag set N is expected and no row may be written.
        bool falha;
        const char* letra;
        int ocorrencias, bloqueios;
    };
    const Caso casos[] = {
        {0, false, "H", 1, 0}, {1, false, "B", 1, 1}, {2, false, "H", 1, 0},
        {-1, false, "N", 0, 0}, {9, false, "N", 0, 0}, {0, true, "N", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        // Both tables are emptied for each case, so the counts below belong to one query alone.
        // Without it the third case would count three occurrences where one is expected, and would
        // find the second case's block.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.OCORRENCIA_CLIENTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE"));
        sefaz.resultado = c.resultado;
        sefaz.falha = c.falha;
        EXPECT_EQ(navegador->SituacaoCadastroSefaz(2001, 10), QString::fromLatin1(c.letra));
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 2001 "
                                          "AND TIPO_CONSULTA = 'Z' AND HISTORICO = 'Consulta Automática Sefaz'")).toInt(),
                  c.ocorrencias);
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 2001 "
                                          "AND TIPO = 'B' AND TIPO_MOTIVO = 7")).toInt(),
                  c.bloqueios);
    }
    // An individual is enabled without asking.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 2002"));
    // The counter is kept from before the call and compared after it, because the cases above have
    // already raised it. The letter H alone would not show whether the registry was asked, since
    // results 0 and 2 give it too.
    const int chamadas = sefaz.chamadas;
    EXPECT_EQ(navegador->SituacaoCadastroSefaz(2002, 10), QStringLiteral("H"));
    EXPECT_EQ(sefaz.chamadas, chamadas);
}

// The remittance query works on the row being edited and also shows or hides a panel of the
// window. Without a remittance customer it clears the situation and hides the panel; with customer
// 2003 and a remittance category it stores the registry's letter and shows it.
TEST_F(GravacaoPedidoTest, RemessaSemClienteOuSemCategoriaLimpaASituacao) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.MainTable->fieldByName("SITUACAO_SEFAZ_REMESSA").setValue(QStringLiteral("H"));
    f.MainTable->fieldByName("CODIGO_CLIENTE_REMESSA").setValue(0);
    // Shown beforehand, and the situation filled with H, so that the hidden panel and the null
    // field below are the doing of the call and not the state the window began with.
    f.tabRemessaContaOrdemPanelSituacaoSEFAZ->show();
    navegador->ConsultaClienteNotaRemessaSituacaoSEFAZ();
    EXPECT_TRUE(f.MainTable->fieldByName("SITUACAO_SEFAZ_REMESSA").isNull());
    // isHidden reads the widget's own flag. isVisible would also be false for a panel that is
    // meant to be seen while its parent window is not on screen.
    EXPECT_TRUE(f.tabRemessaContaOrdemPanelSituacaoSEFAZ->isHidden());
    // A remittance category asks the registry for the remittance customer.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    // Result 1 is the answer that gives the letter B, as in the table of registry results; H was
    // the value before, so the two cannot be confused.
    sefaz.resultado = 1;
    f.MainTable->fieldByName("CODIGO_CLIENTE_REMESSA").setValue(2003);
    navegador->ConsultaClienteNotaRemessaSituacaoSEFAZ();
    EXPECT_EQ(valorCampo(*f.MainTable, "SITUACAO_SEFAZ_REMESSA"), QStringLiteral("B"));
    EXPECT_FALSE(f.tabRemessaContaOrdemPanelSituacaoSEFAZ->isHidden());
}

// Grava fills in columns the test did not set. Freight mode 1 gives TIPO_FRETE F, whereas the test
// that saves mode 0 expects C; price table and payment condition are expected as 3101.
TEST_F(GravacaoPedidoTest, PedidoValidoGravaComOsValoresDerivados) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").setValue(1);
    f.Grava();
    // Read back from the table and not from the window, so the values are those the save wrote.
    // The columns come out joined by a bar, in the order of the SELECT.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT TIPO_FRETE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                                            "CODIGO_MODALIDADE_FRETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101"))),
              QStringLiteral("F|3101|3101|1"));
}

// Saving an existing order leaves no nulls in these columns: the numbers become 0, a missing
// customer order number becomes S/N and the market becomes I.
TEST_F(GravacaoPedidoTest, AtualizacaoGravaNulosComoZeroSemNumeroComoSNEMercadoInterno) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4102);
    // An invalid QVariant makes the field null. The commission is emptied here so that its 0 in
    // the result has to come from the save.
    f.MainTable->fieldByName("COMISSAO").setValue(QVariant());
    f.Grava();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COMISSAO, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, "
                                            "DESCONTO_ESPECIAL, PEDIDO_CLIENTE, MERCADO, PEDIDO_PLATAFORMA, REENTREGA "
                                            "FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31102"))),
              QStringLiteral("0|0|0|0|0|S/N|I|0|0"));
}

// The rule hangs on the panel: no field of the order is changed, and showing the panel is enough
// for the save to demand the return invoice. Code that shows this panel therefore also switches
// the rule on.
TEST_F(GravacaoPedidoTest, NotaDeDevolucaoExigidaQuandoOPainelAparece) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.pnlNotaDevolucao->show();
    dialogs.expect(QStringLiteral("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!"));
    EXPECT_THROW(f.Grava(), Abort);
    dialogs.verify();
}

// Item 3110101 belongs to order 31101 and item 3110201 to order 31102. Saving the first order with
// network distribution turned off removes row 1 and must leave row 2.
TEST_F(GravacaoPedidoTest, DesligarADistribuicaoEmRedeApagaAsLinhasDosItens) {
    // Set before the window reads the order, so that the 0 given below is a real change from 1 to
    // 0.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 31101"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) "
                           "VALUES (1, 3110101)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) "
                           "VALUES (2, 3110201)"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.MainTable->fieldByName("DISTRIBUICAO_REDE").setValue(0);
    f.Grava();
    // Only the rows of this order's items go.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"))),
              QStringLiteral("3110201"));
}

// Without the representative rows a normal save of this order is refused, as the rule
// ClienteDeOutroRepresentante shows. With vSelecao set, the same table posts the SELECIONA mark
// and that rule must stay silent.
TEST_F(GravacaoPedidoTest, PostagemDeSelecaoNaoPassaPelasRegras) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.CLIENTE_REPRESENTANTE"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    navegador->vSelecao = true;
    f.MainTable->fieldByName("SELECIONA").setValue(1);
    // Posts the table directly and not through Grava, because marking a row in the browser's list
    // is not a save from the window.
    EXPECT_NO_THROW(f.MainTable->post());
    dialogs.verify();
}

// A refused save must take back what earlier rules wrote. The new customer makes the save ask the
// registry, whose answer 1 brings an occurrence and a block; the missing delivery date then stops
// it, and neither row may remain.
TEST_F(GravacaoPedidoTest, GravacaoRecusadaNaoDeixaNenhumaEscritaDasRegras) {
    // The registry blocks the new customer (rows written), then the delivery date stops the save.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3 WHERE CODIGO_EMPRESA = 10"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4107);
    sefaz.resultado = 1;
    // The stored customer is 2003. Changing it to 2001 is what sends the save to the registry, and
    // the last query checks that 2003 is still the stored one.
    f.MainTable->fieldByName("CODIGO_CLIENTE").setValue(2001);
    dialogs.expect(QStringLiteral("É necessário informar a data de entrega!"));
    EXPECT_THROW(f.Grava(), Abort);
    // The row stays in edit after the refusal, so what the clerk typed is still there to be
    // corrected and saved again.
    EXPECT_EQ(f.MainTable->state(), db::State::Edit);
    EXPECT_TRUE(f.CheckBox1->isChecked());
    // One call shows that the save got as far as the registry before it stopped. Without this
    // check the zero counts below would also hold for a save refused before anything was written.
    EXPECT_EQ(sefaz.chamadas, 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE")).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE")).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_CLIENTE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31107")).toInt(), 2003);
    dialogs.verify();
}

// Each of the two faults made here has a message of its own in the table of rules further down.
// With both present the first failing rule throws Abort, so the later one is not reached.
TEST_F(GravacaoPedidoTest, DuasRegrasFalhandoMostraSoADaPrimeiraDaLista) {
    // The entity's address is checked before the customer's representative, and the
    // blocked customer before the blocked price table: only the earlier one is told.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 2001"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 2001"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    dialogs.expect(QStringLiteral("Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!"));
    EXPECT_THROW(f.Grava(), Abort);
    dialogs.verify();
}

// Second half of the order described above: customer 2001 and price table 3101 are both blocked,
// and the message about the customer is the one that has to appear.
TEST_F(GravacaoPedidoTest, ClienteBloqueadoAntesDaTabelaBloqueada) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
        "VALUES (1, 2001, SYSDATE, 'B')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
                       "VALUES (3101, SYSDATE, 'B')"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    dialogs.expect(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    EXPECT_THROW(f.Grava(), Abort);
    dialogs.verify();
}

// One failing rule per row: what the case changes, and the one message the save shows.
struct RegraRecusada {
    // Becomes the last part of the test's name, so it has to be unique within the table and made
    // of ASCII letters, digits or underscores, as GoogleTest demands.
    const char* nome;
    const char* preparo;   // SQL run before the window opens (may be empty)
    const char* campo;     // field changed on the row (may be empty)
    // Value given to campo, and ignored when campo is empty. An empty QVariant with a field name
    // is not ignored: it clears the field, which is how the delivery date goes missing in the last
    // row.
    QVariant valor;
    // The complete text with its line breaks and blanks, some of them at the start or end. A
    // change to the wording in the window has to be repeated here.
    const char* mensagem;
};

// The parameter comes in through WithParamInterface because the fixture already derives from a
// GoogleTest class; TestWithParam would bring in a second Test base.
class RegrasDeGravacaoTest : public GravacaoPedidoTest, public ::testing::WithParamInterface<RegraRecusada> {};

// Each row runs as a test with its own fixture object: prepare the data, open order 4101, change
// at most one field, save. The refusal has to show the row's message, throw Abort and leave the
// table in edit.
TEST_P(RegrasDeGravacaoTest, RecusaComAMensagemDaRegra) {
    const RegraRecusada& r = GetParam();
    // Looks at the first character, so a row without preparation needs an empty string; a null
    // pointer would be dereferenced. The text goes to the database in one call, which is why rows
    // with several statements wrap them in a BEGIN and END block.
    if (*r.preparo) db.exec(QString::fromUtf8(r.preparo));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    if (*r.campo) f.MainTable->fieldByName(r.campo).setValue(r.valor);
    // Decoded as UTF-8 because the messages carry accents, which a Latin-1 reading would turn into
    // other characters that no longer match the dialog.
    dialogs.expect(QString::fromUtf8(r.mensagem));
    EXPECT_THROW(f.Grava(), Abort);
    EXPECT_EQ(f.MainTable->state(), db::State::Edit);
    dialogs.verify();
}

// Each row has to fail its own rule while passing those checked before it. The three team rows
// show this under filter E: no team gives the mandatory message, team 99 is refused for the user,
// and team 12 gets past that check but fails on the representative because the members were
// deleted.
INSTANTIATE_TEST_SUITE_P(
    Regras, RegrasDeGravacaoTest,
    ::testing::Values(
        RegraRecusada{"CategoriaInativa", "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3102",
                      "SEQUENCIAL_CATEGORIA_PEDIDO", 3102, "Atenção! Esta categoria está desativada!"},
        RegraRecusada{"RegiaoDoUsuario",
                      "BEGIN UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = 'OPERADOR'; "
                      "DELETE FROM ZELTA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 2; END;",
                      "SEQUENCIAL_REGIAO_VENDA", 2, "Região de Venda não permitida para o usuário! "},
        RegraRecusada{"EquipeObrigatoria", "UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 10",
                      "", {}, "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."},
        RegraRecusada{"EquipeDeOutroUsuario", "UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 10",
                      "CODIGO_EQUIPE_VENDA", 99,
                      "O usuário \"OPERADOR\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!"},
        RegraRecusada{"AgenteForaDaEquipe",
                      "BEGIN UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 10; "
                      "DELETE FROM ZELTA_VEN.EQUIPE_VENDA_MEMBRO; END;",
                      "CODIGO_EQUIPE_VENDA", 12,
                      "Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !"},
        RegraRecusada{"CepDaEntidade", "UPDATE ZELTA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 2001", "", {},
                      "Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!"},
        RegraRecusada{"ClienteSemRegiao", "UPDATE ZELTA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 2001",
                      "SEQUENCIAL_REGIAO_VENDA", 0,
                      " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou informe uma região \n na tela de seleção de pedidos."},
        RegraRecusada{"ClienteBloqueado",
                      "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                      "VALUES (1, 2001, SYSDATE, 'B')",
                      "", {}, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        RegraRecusada{"ClienteDeOutroRepresentante", "DELETE FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 2001", "", {},
                      "Esse Cliente não é deste Representante!"},
        RegraRecusada{"TabelaBloqueada",
                      "INSERT INTO ZELTA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (3101, SYSDATE, 'B')",
                      "", {}, "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        RegraRecusada{"CondicaoDaSituacao", "DELETE FROM ZELTA_FIN.CONDICAO_SITUACAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 3101", "", {},
                      "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        RegraRecusada{"CondicaoDaTabela", "DELETE FROM ZELTA_VEN.TABELA_PRECO_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 3101", "", {},
                      "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        RegraRecusada{"EspecieDoRepresentante", "DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = 1", "", {},
                      "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"},
        RegraRecusada{"AgenteDaRegiao", "DELETE FROM ZELTA_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = 1", "", {},
                      "Este agente não é permitido para a região do cliente!"},
        RegraRecusada{"CategoriaDoAgente", "DELETE FROM ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101",
                      "", {}, "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        RegraRecusada{"LimitePorPedido", "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 1000 WHERE CODIGO_CLIENTE = 2001", "", {},
                      "Valor do Pedido Ultrapassou o limite por pedido do Cliente !"},
        RegraRecusada{"SecaoDoCliente",
                      "INSERT INTO ZELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (1, 2001)",
                      "ID_SECAO_COMERCIAL", 2, "Seção inválida para o cliente informado !"},
        RegraRecusada{"SuframaVencida",
                      "BEGIN UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101; "
                      "UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200112345', DATA_VALIDADE_SUFRAMA = TO_DATE('01/02/2020', 'DD/MM/YYYY') "
                      "WHERE CODIGO_CLIENTE = 2001; END;",
                      "", {},
                      "A data de validade SUFRAMA deste cliente venceu dia 01/02/2020!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa."},
        RegraRecusada{"ClienteInativo", "UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2001", "", {},
                      "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        RegraRecusada{"DataDeEntregaExigida",
                      "UPDATE ZELTA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 5 WHERE CODIGO_EMPRESA = 10",
                      "DATA_ENTREGA", QVariant(), "É necessário informar a data de entrega!"}),
    [](const ::testing::TestParamInfo<RegraRecusada>& info) { return std::string(info.param.nome); });

// Moving an order to category 3102 needs an ICMS group for its items there. The message names the
// category, the destination, the group and both items, whose descriptions appear with 20
// characters each.
TEST_F(GravacaoPedidoTest, TrocaDeCategoriaExigeGrupoDeIcmsDosItens) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4104);
    f.MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(3102);
    dialogs.expect(QStringLiteral("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 3102 "
                                  "e destino 5\nGrupo ICMS: CARNE\nProdutos: \n20031 Picanha bovina resfr\n20045 Costela bovina em ti"));
    EXPECT_THROW(f.Grava(), Abort);
    // Editing without changing the category skips both this check and the active-category one.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    // The refused save left the row in edit, so the category can be put back to the 3101 it was
    // stored with. That category has just been made inactive, and still the save has to pass.
    f.MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(3101);
    EXPECT_NO_THROW(f.Grava());
    dialogs.verify();
}

// This rule asks where others refuse. Answering no aborts the save and leaves the row in edit, so
// the same window can save again and, with yes, go through; the question is asked both times.
TEST_F(GravacaoPedidoTest, PedidoDuplicadoParaOMesmoDiaPerguntaAntes) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET VALIDAR_DUPLICIDADE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 10"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);   // 4104 has the same customer and delivery day
    // Worked out from today's date, since the day the message names is two days ahead of the day
    // the test runs. A fixed date would match on one day only.
    const QString data = QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy"));
    const QString pergunta = QStringLiteral("Esse cliente já possui pedido para a entrega no dia ") + data +
                             QStringLiteral(". Este pedido foi digitado em ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral("! Deseja continuar?");
    dialogs.expect(pergunta, ui::mrNo);
    EXPECT_THROW(f.Grava(), Abort);
    dialogs.expect(pergunta, ui::mrYes);
    EXPECT_NO_THROW(f.Grava());
    dialogs.verify();
}

// The limit itself is allowed: with a ceiling of 5, a discount of 6 is refused and 5 is saved.
TEST_F(GravacaoPedidoTest, DescontoAcimaDoTetoDaJanela) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    // The ceiling is a member of the window and is set directly, so the test does not depend on
    // where the window would otherwise take it from.
    f.promocional_ate = 5;
    f.MainTable->fieldByName("DESCONTO_PROMOCIONAL").setValue(6);
    dialogs.expect(QStringLiteral("O desconto promocional informado é maior que o desconto promocional máximo permitido."));
    EXPECT_THROW(f.Grava(), Abort);
    f.MainTable->fieldByName("DESCONTO_PROMOCIONAL").setValue(5);
    EXPECT_NO_THROW(f.Grava());
    dialogs.verify();
}

// Customer 2001 is tied to 2003 by its head office number, which equals the other's CGC. With no
// agreement of its own it gets that of 2003, 3 and 1, which is marked to include the network. Once
// it has its own, 2 and 0.5 are expected in its place.
TEST_F(GravacaoPedidoTest, AcordoComercialDaRedeDepoisDoProprio) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC_MATRIZ = '71.239.845/0001-82' WHERE CODIGO_CLIENTE = 2001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC = '71.239.845/0001-82' WHERE CODIGO_CLIENTE = 2003"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, INCLUIR_REDE, "
                           "DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ACRESCIDO) VALUES (1, 2003, 1, 3, 1)"));
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.MainTable->fieldByName("ID_ESPECIE_COBRANCA").setValue(2);   // a change asks the agreements again
    f.Grava();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CONDICAO_DESCONTO_VALOR, CONDICAO_DESCONTO_ACRESCER FROM ZELTA_VEN.PEDIDO "
                                            "WHERE SEQUENCIAL_PEDIDO = 31101"))),
              QStringLiteral("3|1"));
    // The customer's own agreement comes first; its instruction discount when there is no financial one.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_INSTRUCAO, "
                           "DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (2, 2001, 2, 0.5)"));
    // The first save ended the edit, so the row is put in edit again before a field is set. Tests
    // that go on after a refused save don't need this, because the row is still in edit.
    navegador->MainTable.edit();
    // Back from 2 to 1, again a change of species. Without one the second save would not ask the
    // agreements again and the new row would go unnoticed.
    f.MainTable->fieldByName("ID_ESPECIE_COBRANCA").setValue(1);
    f.Grava();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CONDICAO_DESCONTO_VALOR, CONDICAO_DESCONTO_ACRESCER FROM ZELTA_VEN.PEDIDO "
                                            "WHERE SEQUENCIAL_PEDIDO = 31101"))),
              QStringLiteral("2|0.5"));
}

// The search is set up by hand and not run, because the Enter key has to do both steps: search,
// and open the window when a single order is found.
TEST_F(PedidosTest, EnterNoNumeroDoPedidoAbreOUnicoPedidoEncontrado) {
    abreNavegador();
    navegador->ComboCampo->setCurrentText(QStringLiteral("Número Pedido"));
    navegador->ComboOperador->setCurrentText(QStringLiteral("="));
    navegador->Word_Search->setText(QStringLiteral("4102"));
    bool abriu = false;
    runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
        abriu = true;
        EXPECT_EQ(f.MainTable->fieldByName("NUMERO_PEDIDO").asString(), QStringLiteral("4102"));
        f.close();
    });
    // Calls the key handler with Return directly. The window opens, is checked and closes within
    // this call, so the flag can be read right after it.
    navegador->Word_SearchKeyDown(Qt::Key_Return);
    EXPECT_TRUE(abriu);
    runner.verify();
}

// Charging freight with mode 9 is refused. The same order with mode 0 is saved, and TIPO_FRETE
// becomes C.
TEST_F(GravacaoPedidoTest, FreteCobradoSoNasModalidadesZeroETres) {
    TF_DigitacaoPedidoDetalhe& f = janelaSobre(4101);
    f.MainTable->fieldByName("COBRAR_FRETE_VENDA").setValue(1);
    f.MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").setValue(9);
    dialogs.expect(QStringLiteral("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "));
    EXPECT_THROW(f.Grava(), Abort);
    f.MainTable->fieldByName("CODIGO_MODALIDADE_FRETE").setValue(0);
    EXPECT_NO_THROW(f.Grava());
    EXPECT_EQ(db.value(QStringLiteral("SELECT TIPO_FRETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toString(),
              QStringLiteral("C"));
    dialogs.verify();
}


// Item buttons, the close/reopen button and reopening, on the window as shown.
class SituacaoPedidoTest : public GravacaoPedidoTest {
protected:
    using GravacaoPedidoTest::GravacaoPedidoTest;
    // FormShow is called directly on top of the window in edit, and the captions, enabled buttons
    // and situation label are examined after it. Tests that only need Grava use janelaSobre and
    // skip this step.
    TF_DigitacaoPedidoDetalhe& mostra(int numeroPedido) {
        TF_DigitacaoPedidoDetalhe& j = janelaSobre(numeroPedido);
        j.FormShow(&j);
        return j;
    }
    // Reads the closed flag from the stored row, by sequence and not by order number, so it tells
    // what the reopening wrote and not what the window shows.
    QVariant fechado(int sequencial) {
        return db.value(QStringLiteral("SELECT FECHADO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :S"),
                        {db::Param{QStringLiteral("S"), sequencial}});
    }
};

// A closed order lets its items be looked at through the change button but not added, removed or
// cut. After reopening, the label goes from Pendente in blue to Incompleto in red, and the add and
// save buttons come back.
TEST_F(SituacaoPedidoTest, PedidoFechadoSoDeixaAlterarEReabreMarcandoARevalidacao) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4102);
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Reabrir"));
    EXPECT_TRUE(j.B_FecharPedido->isEnabled());
    EXPECT_FALSE(j.B_Adiciona->isEnabled());
    EXPECT_TRUE(j.B_Altera->isEnabled());
    EXPECT_FALSE(j.B_Exclui->isEnabled());
    EXPECT_FALSE(j.btnCortarProdutoPedido->isEnabled());
    EXPECT_TRUE(j.B_Sair->isEnabled());
    EXPECT_FALSE(j.B_Grava->isEnabled());
    EXPECT_TRUE(j.btnSituacaoPagamento->isEnabled());
    EXPECT_EQ(j.txtSituacaoPedido->text(), QStringLiteral("Pendente"));
    EXPECT_TRUE(j.txtSituacaoPedido->styleSheet().contains(QStringLiteral("#1e90ff")));

    ui::performClick(j.B_FecharPedido);
    EXPECT_EQ(fechado(31102).toInt(), 0);
    // Reopening does more than clear the closed flag: it also marks the order for validation. The
    // test where another clerk steps in relies on this pair, as 1 and 0 there mean that nothing
    // was written.
    EXPECT_EQ(db.value(QStringLiteral("SELECT REVALIDAR_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31102")).toInt(), 1);
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(j.txtSituacaoPedido->text(), QStringLiteral("Incompleto"));
    EXPECT_TRUE(j.txtSituacaoPedido->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(j.exibeMensagem);
    EXPECT_TRUE(j.B_Adiciona->isEnabled());
    EXPECT_TRUE(j.B_Grava->isEnabled());
    // The table is in edit again after the reopening, so the clerk can go on changing the order
    // without leaving the window.
    EXPECT_EQ(j.MainTable->state(), db::State::Edit);
}

// In each case one obstacle stops the reopening. Afterwards the stored flag must still be 1 and
// the window must still offer to reopen, with adding items locked.
TEST_F(SituacaoPedidoTest, ReaberturaRecusadaNaoEscreveNada) {
    struct Caso {
        const char* nome;
        const char* preparo;
        // Takes back what preparo did, so the next case meets its own obstacle and no other. A
        // permission left at 0, for instance, could answer in place of the card rule.
        const char* desfaz;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem permissao", "UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0 WHERE USERNAME = 'OPERADOR'",
         "UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'OPERADOR'",
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        {"permissao nula", "UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = NULL WHERE USERNAME = 'OPERADOR'",
         "UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'OPERADOR'",
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        {"cartao pre-autorizado", "UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT' WHERE ID_ESPECIE_COBRANCA = 2",
         "UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO = NULL WHERE ID_ESPECIE_COBRANCA = 2",
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
         "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!"},
        {"transferencia",
         "INSERT INTO ZELTA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 31102)",
         "DELETE FROM ZELTA_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 1",
         "Operação não permitida! O Pedido 4102 é proveniente de uma transferência e não pode ser alterado nesta tela."},
    };
    // Holds for all the cases, but matters in the card one: there the species also becomes type
    // CT. The first two cases have the same mark with another type and are refused for the missing
    // permission.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 31102"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.preparo));
        // A transfer order is only shown: its buttons are locked, and the reopening refuses it by itself too.
        const bool transferencia = QByteArray(c.nome) == "transferencia";
        // The notice about the transfer comes while the window is being shown, so it is registered
        // before mostra; the refusal itself is registered after it.
        if (transferencia)
            dialogs.expect(QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. "
                                          "Somente é permitido visualizar os dados"));
        TF_DigitacaoPedidoDetalhe& j = mostra(4102);
        dialogs.expect(QString::fromUtf8(c.mensagem));
        if (transferencia) {
            EXPECT_FALSE(j.B_FecharPedido->isEnabled());
            // The button is disabled for a transfer order and a click could not reach the method.
            // Calling it directly checks that the refusal does not depend on the button's state.
            j.reabrirPedido();
        } else {
            ui::performClick(j.B_FecharPedido);
        }
        dialogs.verify();
        EXPECT_EQ(fechado(31102).toInt(), 1);
        EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Reabrir"));
        EXPECT_FALSE(j.B_Adiciona->isEnabled());
        // The window is freed before the obstacle is removed and the next one opened, so that each
        // case reads the order afresh. The null keeps TearDown from freeing it again.
        janela->free();
        janela = nullptr;
        db.exec(QString::fromUtf8(c.desfaz));
    }
}

// Order 4106 is cancelled, and cancelled orders normally stay shut. The two updates turn it into a
// network order with 4107 generated from it, which makes the button available.
TEST_F(SituacaoPedidoTest, RedeCanceladaComPedidosGeradosReabreAprovadaEDesfazOsGerados) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 31106"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 31106 WHERE SEQUENCIAL_PEDIDO = 31107"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4106);
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Reabrir"));
    EXPECT_TRUE(j.B_FecharPedido->isEnabled());
    ui::performClick(j.B_FecharPedido);
    // Three results in one string: situation A, closed flag 0, and x for a cancellation date that
    // is now null. A date left in place would show instead of the x.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO || FECHADO || NVL(TO_CHAR(DATA_CANCELAMENTO), 'x') "
                                      "FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31106")).toString(),
              QStringLiteral("A0x"));
    // No order may still name 31106 as its origin, otherwise 4107 would remain tied to a network
    // order that is open for changes again.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 31106")).toInt(), 0);
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Fechar"));
}

// Another clerk, on a session of his own, changes the closed order while
// the window has it open: the reopening writes nothing over it.
class SituacaoPedidoDuasEstacoes : private ArquivoCompartilhado, public SituacaoPedidoTest {
protected:
    // The shared file has to exist before the fixture receives a connection to it. C++ builds base
    // classes in the order they are declared, so ArquivoCompartilhado stands first in the base
    // list; the order written in this initialiser would not change that.
    SituacaoPedidoDuasEstacoes() : SituacaoPedidoTest(arquivo.open()) {}
    // The other clerk's own session on the same file. As a member it is created after both bases
    // and destroyed before them, so it is gone before the shared file is.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(SituacaoPedidoDuasEstacoes, ReaberturaNaoEscreveSobreOPedidoMudadoPorOutro) {
    struct Caso {
        const char* nome;
        int numero;
        // Also puts back what the case before changed: the first leaves the order billed and the
        // second cancelled, and the next one starts again from E without a cancellation date.
        // Deletion comes last for order 4102, as no later case could open it.
        const char* preparo; // before the window reads the order
        const char* outro;   // what the other clerk writes meanwhile
        // Refers to one of the UpdateSQL constants and keeps no copy, so what is bound here has to
        // outlive the table; a temporary string would not be suitable.
        const QString& mensagem;
        const char* final; // SITUACAO|FECHADO|REVALIDAR_PEDIDO afterwards (none: the order is gone)
        int gerados;       // orders the network order still has
    } casos[] = {
        {"faturado por outro", 4102,
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E', DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 31102",
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 31102", db::UpdateSQL::kRegistroAlterado,
         "F|1|0", 0},
        {"cancelado por outro", 4102,
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E', DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 31102",
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = DATE '2026-12-18' WHERE SEQUENCIAL_PEDIDO = "
         "31102",
         db::UpdateSQL::kRegistroAlterado, "C|1|0", 0},
        {"excluído por outro", 4102,
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E', DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 31102",
         "BEGIN DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31102; "
         "DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31102; END;",
         db::UpdateSQL::kRegistroExcluido, "", 0},
        {"rede já reaberta por outro", 4106,
         "UPDATE ZELTA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 31106; "
         "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 31106 WHERE SEQUENCIAL_PEDIDO = 31107",
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 0, DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = "
         "31106",
         db::UpdateSQL::kRegistroAlterado, "A|0|0", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The text may hold several statements split by semicolons, and blank pieces are skipped.
        // This works as long as no semicolon stands inside a literal or a block. The other clerk's
        // text is not split, so its two deletions are wrapped in a block.
        for (const QString& comando : QString::fromUtf8(c.preparo).split(u';', Qt::SkipEmptyParts))
            if (!comando.trimmed().isEmpty()) db.exec(comando);
        TF_DigitacaoPedidoDetalhe& j = mostra(c.numero);
        ASSERT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Reabrir"));
        // The moment matters: after the window has read the order and before the click. Earlier,
        // the window would already know the new values; later, there would be nothing for the
        // reopening to run into.
        outro->execute(QString::fromUtf8(c.outro));
        // This refusal arrives in the error form and not in a message dialog, so it is expected
        // through runner. The handler reads the text and closes the form.
        runner.expectForm<TF_Erro>([&](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), c.mensagem);
            e.close();
        });
        ui::performClick(j.B_FecharPedido);
        runner.verify();
        const int sequencial = c.numero == 4102 ? 31102 : 31106;
        // Expects the other clerk's row untouched. F|1|0 is his situation F with the order still
        // closed and not marked for validation, where a reopening would have left 0 and 1. For the
        // deleted order no row comes back and the text is empty.
        EXPECT_EQ(
            render(db.rows(QStringLiteral("SELECT SITUACAO, FECHADO, NVL(REVALIDAR_PEDIDO, 0) FROM ZELTA_VEN.PEDIDO "
                                          "WHERE SEQUENCIAL_PEDIDO = :S"),
                           params({{QStringLiteral("S"), sequencial}}))),
            QString::fromUtf8(c.final));
        // In the network case 4107 must still point to 31106, so the count is 1: a refused
        // reopening may not have undone the generated orders first. The cases before it run while
        // that link is not yet set, hence 0.
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 31106"))
                .toInt(),
            c.gerados);
        EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Reabrir"));
        janela->free();
        janela = nullptr;
    }
}

// Order 4107 was made from network order 4106 and has no authorised NF-e, so
// leaving its customer-order field writes the number at once. While clerk A
// types it, clerk B gives the order another number, or deletes it: A is told
// and B's row stays as B left it. Nobody in between: the number is written.
// (The deletion comes last: it takes the order away.)
TEST_F(SituacaoPedidoDuasEstacoes, NumeroDoPedidoDoClienteNaoEscreveSobreOQueOutroGravou) {
    struct Caso {
        const char* nome;
        const char* outro; // what the other clerk writes meanwhile (none: nothing)
        // Null when nobody steps in. In that case no error form is registered, and the number is
        // expected to be written.
        const QString* mensagem;
        const char* final; // PEDIDO_CLIENTE afterwards (none: the order is gone)
    } casos[] = {
        {"ninguem no meio", nullptr, nullptr, "OC-5520"},
        {"numero dado por outro", "UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'OC-7781' WHERE SEQUENCIAL_PEDIDO = 31107",
         &db::UpdateSQL::kRegistroAlterado, "OC-7781"},
        {"excluido por outro",
         "BEGIN DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31107; "
         "DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31107; END;",
         &db::UpdateSQL::kRegistroExcluido, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the order back to OC-1200 for each case, because the first one ends with OC-6610
        // stored. It runs before mostra, so the window reads OC-1200 as the number it starts from.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 31106, PEDIDO_CLIENTE = 'OC-1200' "
                               "WHERE SEQUENCIAL_PEDIDO = 31107"));
        TF_DigitacaoPedidoDetalhe& j = mostra(4107);
        ASSERT_EQ(j.MainTable->fieldByName("PEDIDO_CLIENTE").asString(), QStringLiteral("OC-1200"));
        // Typed into the row but not yet stored. The other clerk's statement runs between this
        // line and the leaving of the field.
        j.MainTable->fieldByName("PEDIDO_CLIENTE").setAsString(QStringLiteral("OC-5520"));
        if (c.outro) outro->execute(QString::fromUtf8(c.outro));
        if (c.mensagem)
            runner.expectForm<TF_Erro>([&](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), *c.mensagem);
                e.close();
            });
        // Runs the field's exit event directly, with no need for the window to have the keyboard
        // focus.
        ui::ControlEvents::of(j.DBEdit12)->onExit();
        runner.verify();
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT PEDIDO_CLIENTE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31107"))),
                  QString::fromUtf8(c.final));
        // After its own write the window has to take OC-5520 as the stored number. If it still
        // compared with the OC-1200 it first read, its own change would look like another clerk's
        // and the error form would open.
        if (!c.outro) {
            // Leaving the field again, or with the number typed anew, is not taken for another clerk's change.
            ui::ControlEvents::of(j.DBEdit12)->onExit();
            j.MainTable->fieldByName("PEDIDO_CLIENTE").setAsString(QStringLiteral("OC-6610"));
            ui::ControlEvents::of(j.DBEdit12)->onExit();
            runner.verify();
            EXPECT_EQ(db.value(QStringLiteral("SELECT PEDIDO_CLIENTE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31107")).toString(),
                      QStringLiteral("OC-6610"));
        }
        janela->free();
        janela = nullptr;
    }
}

// The cases build on one another and nothing is undone between them, so their order matters.
// Fourth case: E gives Pendente although the items are still marked as dispatched with weight.
// Fifth: clearing the closed flag gives Incompleto while E stays. The sixth closes the order
// again.
TEST_F(SituacaoPedidoTest, SituacaoECondicaoCalculadasDasLinhasDoPedido) {
    TF_DigitacaoPedidoDetalhe& j = janelaSobre(4101);
    // Starts from an approved and closed order with nothing dispatched. The closed flag is needed
    // because an open order shows Incompleto, which would hide the situations the first cases look
    // for.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 31101"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0 "
                           "WHERE SEQUENCIAL_PEDIDO = 31101"));
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* situacao;
        const char* condicao;
    };
    const Caso casos[] = {
        {"aprovado sem expedir", "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 31101", "Aprovado", "ABERTO"},
        {"todos os itens expedidos sem peso", "UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 31101",
         "Expedido", "ABERTO"},
        {"expedidos com peso", "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 118.5 WHERE SEQUENCIAL_PEDIDO = 31101",
         "Em Expedição", "ABERTO"},
        {"fechado aguardando aprovacao",
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 31101", "Pendente", "ABERTO"},
        {"reaberto", "UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 31101", "Incompleto", "ABERTO"},
        {"reprovado", "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'R', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 31101",
         "Reprovado", "ABERTO"},
        {"faturado com desconto total",
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F', DESCONTO_ESPECIAL = 100 WHERE SEQUENCIAL_PEDIDO = 31101", "Faturado",
         "FATURADO"},
        {"cancelado", "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 31101", "Cancelado", "CANCELADO"},
    };
    for (const Caso& c : casos) {
        db.exec(QString::fromUtf8(c.preparo));
        // Works out both texts again from the stored rows. The SQL above changed the database
        // behind the window's back, so without this call the fields would keep the values of the
        // case before.
        j.atualizaSituacao();
        EXPECT_EQ(j.MainTable->fieldByName("SITUACAO_PED").asString(), QString::fromUtf8(c.situacao)) << c.nome;
        EXPECT_EQ(j.MainTable->fieldByName("CONDICAO_PEDIDO").asString(), QString::fromUtf8(c.condicao)) << c.nome;
    }
    // Without a price table there is no row: both become empty and the label keeps its colour.
    const QString cor = j.txtSituacaoPedido->styleSheet();
    // The style was kept just before this update, when the order was cancelled, so the last check
    // compares with that colour and not with a default one.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = NULL WHERE SEQUENCIAL_PEDIDO = 31101"));
    j.atualizaSituacao();
    EXPECT_TRUE(j.MainTable->fieldByName("SITUACAO_PED").isNull());
    EXPECT_TRUE(j.MainTable->fieldByName("CONDICAO_PEDIDO").isNull());
    EXPECT_EQ(j.txtSituacaoPedido->styleSheet(), cor);
}

// The counterpart of the network test: the same order 4106 without the distribution flag and
// without generated orders. The caption still says reopen, but the button is disabled.
TEST_F(SituacaoPedidoTest, CanceladoComumNaoReabre) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4106);
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Reabrir"));
    EXPECT_FALSE(j.B_FecharPedido->isEnabled());
}

// Once the question is answered with yes, the item is removed from the table at once and does not
// wait for the order to be saved.
TEST_F(SituacaoPedidoTest, ExclusaoDeItemChegaAoBancoNaHora) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Fechar"));
    EXPECT_TRUE(j.B_Exclui->isEnabled());
    // Matches on a part of the question, so the rest of its wording may change without breaking
    // the test.
    dialogs.expectMatch(QStringLiteral("excluir"), ui::mrYes);
    ui::performClick(j.B_Exclui);
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toInt(), 0);
    // Complements the count of 0 in the table: the item query must not keep a pending change that
    // a later save would try to apply again.
    EXPECT_FALSE(j.Q_Item_Pedido.updatesPending());
}

// The letter B on the order stops the adding of items: the click on an otherwise usable button
// brings the message and no item form is expected.
TEST_F(SituacaoPedidoTest, ItemRecusadoComClienteBloqueadoNaSefaz) {
    // Set before mostra, because the window works with the situation it read along with the order.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'B' WHERE SEQUENCIAL_PEDIDO = 31101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    dialogs.expect(QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"));
    ui::performClick(j.B_Adiciona);
    dialogs.verify();
}

} // namespace zelta::test

namespace zelta::test {

// Company 10's order 4104 on the whole demo, as billing's "Editar Pedido"
// opens it: the discounts page clears the special discount the customer may
// not have, which the demo stores empty.
class PedidoDemoCompleta : public LibraryTest {
protected:
    PedidoDemoCompleta() : LibraryTest(LibraryLoad{QStringLiteral("faturex")}) {}
    // The order is fixed: the base class prepares the database, the demo rows are loaded into it,
    // and then the session is set to company 10, the company whose order the tests open.
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemoCompleta(db);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    }
    // One line with the three values the tests compare before and after. NVL writes a word for a
    // null discount, so an empty value and a stored 0 can be told apart; turning one into the
    // other is just the kind of change these tests look for.
    QString pedido() {
        return render(db.rows(QStringLiteral("SELECT NVL(TO_CHAR(DESCONTO_ESPECIAL), 'vazio'), PEDIDO_CLIENTE, "
                                             "VALOR_FRETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31104")));
    }
};

// The window alters the row itself while opening, and this must not count as a change by the
// clerk. No question is registered, the window has to close at the first request and the stored
// row must be as it was.
TEST_F(PedidoDemoCompleta, AnOrderOnlyLookedAtClosesWithoutAQuestionAndWritesNothing) {
    const QString antes = pedido();
    // Makes sure the discount is empty in the stored row. If the demo held 0 there, the opening
    // would have nothing to clear and the test would prove nothing.
    ASSERT_EQ(antes, QStringLiteral("vazio|OC-88419|250"));
    runner.expectForm<TF_DigitacaoPedidoDetalhe>([](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.MainTable->fieldByName("NUMERO_PEDIDO").asString(), QStringLiteral("4104"));
        f.close();
        // Checked inside the handler, right after the close request: a window held back by a
        // question or a refusal would still be visible here.
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(EditaPedido(10, 31104, QDate::currentDate()));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(pedido(), antes);
}

// The other side of the rule: a number typed by the clerk does bring up the question. Answering no
// closes the window without saving, and OC-88419 has to remain stored.
TEST_F(PedidoDemoCompleta, AChangeTypedAfterTheOpenStillAsksBeforeItIsLost) {
    runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
        f.MainTable->fieldByName("PEDIDO_CLIENTE").setAsString(QStringLiteral("OC-90017"));
        // Registered before close because the question appears inside that call and is answered
        // there.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        f.close();
    });
    EXPECT_TRUE(EditaPedido(10, 31104, QDate::currentDate()));
    dialogs.verify();
    EXPECT_EQ(pedido(), QStringLiteral("vazio|OC-88419|250"));
}

} // namespace zelta::test
