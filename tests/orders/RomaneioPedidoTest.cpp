// Loads built from the order browser: "&Gerar Romaneio", the load assembly
// window and its loading-order twin, driven as the clerk does, over the
// demo's pending orders of companies 10 and 11.
#include "tests/orders/PedidosFixture.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/ConsultaClienteSefazRomaneio.h"
#include "frame/U_Login_Confirmacao.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "frame/U_Erro.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include <QDate>
#include <QDialog>

namespace zelta::test {

namespace {

// The customers' registry check of a load as billing's window answers it:
// what the test sets, and the loads it was asked about.
struct RespostaSefaz {
    // With these defaults a send meets no obstacle: nobody is blocked and nobody was left
    // unconsulted. A test changes just the answer it is about, as
    // EnviarInverteAOrdemEFechaORomaneio does with a blocked customer.
    bool bloqueado = false;
    // A count held as double because the interface returns it as double. Any value above zero is
    // meant to bring up the question checked in ClientesNaoConsultadosNoEnvio.
    double naoConsultados = 0;
    QString detalhe;
    bool libera = true;
    // One entry per consultation, in call order, refused sends included. A test that sends twice
    // finds its second send at index 1.
    QList<double> romaneios;
};
// Global because the window under test creates the consultation form through a registered plain
// function, which leaves the test no object to hand its answers to. It outlives each test, so
// SetUp has to reset it.
RespostaSefaz g_sefaz;

// It is both a form, as the registered factory must return, and the interface the sending code
// questions. It holds no state of its own: answers come from g_sefaz and the loads asked about go
// back there.
class ConsultaSefazRomaneioFixa : public ui::Form, public IConsultaClienteSefaz {
public:
    explicit ConsultaSefazRomaneioFixa(QWidget* owner) : ui::Form(owner) {}
    // Nothing is looked up here; the load's number is noted and the answers stay as the test set
    // them. A test must therefore set g_sefaz before it clicks the send button.
    void gerenciaConsultaClienteSefaz(double romaneio) override { g_sefaz.romaneios << romaneio; }
    bool bloqueado() const override { return g_sefaz.bloqueado; }
    QString sMsg() const override { return g_sefaz.detalhe; }
    double qtdeNaoConsultado() const override { return g_sefaz.naoConsultados; }
    // Stands in for the user who may release unconsulted orders: true releases, false refuses, and
    // no window opens for it.
    bool validarPedidosSemConsulta() override { return g_sefaz.libera; }
};

// A free function, so that its address fits the registration call in SetUp.
ui::Form* criaConsultaFixa(QWidget* owner) { return new ConsultaSefazRomaneioFixa(owner); }

} // namespace

// Base fixture of the tests below. lista() opens the browser, monta() opens the assembly window
// over it, adiciona() selects orders and clicks, and ordens() reads the result from the database
// instead of from the window. The inherited constructors let the derived two-session fixtures pass
// in a connection of their own.
class RomaneioPedidoTest : public PedidosTest {
protected:
    using PedidosTest::PedidosTest;
    // The base fixture goes first, since the demo script and the updates below need its database.
    // Rights are changed here, before a browser or assembly window is opened.
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, {"67_romaneio_pedidos.sql"});
        // The clerk who may not alter orders always gets a new load, without the question.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'OPERADOR'"));
        // Answers and recorded loads of the preceding test would otherwise leak in, and index 1 of
        // the recorded list would no longer mean this test's second send.
        g_sefaz = RespostaSefaz{};
        // The previous factory is kept so that TearDown can put it back; the registration is
        // shared by the whole process, not owned by this fixture.
        anterior_ = RegistraConsultaClienteSefazRomaneio(&criaConsultaFixa);
        // The supervisor needs a stored password because ClienteInadimplente fills in the real
        // confirmation window and presses its OK button.
        CredenciaisEmbutidas(QStringLiteral("Data_Base"))
            .GravaSenha(QStringLiteral("supervisor"), QStringLiteral("Segredo#1"), 500);
    }
    void TearDown() override {
        // The assembly window goes while the browser, the database and the fixed consultation are
        // still in place; the base TearDown comes last.
        if (janela) janela->free();
        janela = nullptr;
        RegistraConsultaClienteSefazRomaneio(anterior_);
        PedidosTest::TearDown();
    }

    // The browser of company `empresa` over the last week, every situation.
    TF_DigitacaoPedido& lista(int empresa = 10) {
        // Each call replaces the browser, so a reference returned by an earlier call is dead
        // afterwards. Tests that call this twice go on through navegador, and tests that change a
        // setting call it again to get a browser opened under the new value.
        if (navegador) navegador->free();
        abreNavegador();
        navegador->ComboEmpresa->setKeyValue(empresa);
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        // EXPECT and not ASSERT, because a googletest ASSERT returns without a value and this
        // function must return a reference.
        EXPECT_TRUE(click(*navegador, QStringLiteral("B_Localiza")));
        return *navegador;
    }
    // The assembly window (or its twin) opened over the browser, as shown.
    TF_AdicionaPedidoRomaneio& monta(bool carregamento = false, int empresa = 10) {
        // An open browser is kept as it is, and `empresa` is then ignored. For company 11 the
        // tests therefore call lista(11) first, and ListaPorRegiaoEquipeEPedidoMinimo relies on
        // this to keep the team filter it set on the browser.
        if (!navegador) lista(empresa);
        // As with lista(), a reference from an earlier call dies here. A test that has freed the
        // window itself must have set janela to nullptr, or it would be freed twice.
        if (janela) janela->free();
        janela = carregamento ? new TF_AdicionaPedidoRomaneioCarregamento(nullptr) : new TF_AdicionaPedidoRomaneio(nullptr);
        // The filter letter has to be in place before the window is shown, because the list it
        // opens with depends on it: with "E" on the browser the window comes up with FIsEquipe
        // set.
        janela->vFiltro_digitacao_pedido = navegador->vFiltro_digitacao_pedido;
        showActive(*janela);
        return *janela;
    }
    // Reads one column of each row, in the query's own order, so a comparison with a fixed list
    // also checks the sorting. The column can be changed, as the title sort test does with
    // CODIGO_CLIENTE.
    static QStringList numeros(db::Query& q, const char* coluna = "NUMERO_PEDIDO") {
        QStringList l;
        // A query that was not opened gives an empty list, so the test fails on the comparison and
        // not on a read from a closed query.
        if (!q.active()) return l;
        for (int i = 0; i < q.rowCount(); ++i) l << q.atRow(i, [&] { return q.fieldByName(coluna).asString(); });
        return l;
    }
    // "number:loading order" of the load's orders as the database holds them.
    QString ordens(double romaneio) {
        // Columns are joined by "|" and rows by ";": order 4701 in place 1 and 4702 in place 2
        // read "4701|1;4702|2". The order number is the second sort key because places can be
        // equal, as in "4711|7;4712|7;4713|7", and the text would otherwise vary.
        return render(db.rows(QStringLiteral("SELECT NUMERO_PEDIDO, ORDEM_CARREGAMENTO FROM ZELTA_VEN.PEDIDO "
                                             " WHERE SEQUENCIAL_ROMANEIO = %1 ORDER BY ORDEM_CARREGAMENTO, NUMERO_PEDIDO")
                                  .arg(romaneio)));
    }
    // Selects the pending (or load) rows of these order numbers; the first becomes the current row.
    static void seleciona(ui::DataGrid* grade, db::Query& q, const QStringList& pedidos) {
        // The earlier selection is dropped, so what is selected afterwards depends on this call
        // alone. Rows are visited in the list's order, not in the order of `pedidos`: asking for
        // 4702 and 4701 selects the same rows as 4701 and 4702.
        grade->clearSelection();
        bool primeiro = true;
        for (int i = 0; i < q.rowCount(); ++i) {
            const QString n = q.atRow(i, [&] { return q.fieldByName("NUMERO_PEDIDO").asString(); });
            // A number in `pedidos` that the list does not hold is passed over silently. The test
            // then notices through the load's contents, not here.
            if (!pedidos.contains(n)) continue;
            // Moving the query makes this the current row, while selectRow below marks it in the
            // grid. Row i of the query is taken to be row i of the grid.
            if (primeiro) q.gotoBookmark(q.bookmarkAt(i));
            primeiro = false;
            grade->selectRow(i, true);
        }
    }
    // The whole addition, with its questions and dialogs, runs inside the click. Expected dialogs
    // and windows must be registered before this is called.
    void adiciona(TF_AdicionaPedidoRomaneio& j, const QStringList& pedidos) {
        seleciona(j.DBGrid1, j.Q_Pedidos, pedidos);
        ui::performClick(j.b_Adiciona);
    }
    // Used for counts and also for single flags such as EXPEDIDO. A null converts to 0, so it
    // can't be told from a stored zero.
    int conta(const QString& sql) { return db.value(sql).toInt(); }

    // The window opened by monta(), the twin included, since the twin derives from this type. It
    // must be null or alive at all times, because monta() and TearDown free whatever it points to.
    TF_AdicionaPedidoRomaneio* janela = nullptr;
    CriaConsultaClienteSefazRomaneio anterior_ = nullptr;
};

// --- The browser's button ------------------------------------------------------------------------

TEST_F(RomaneioPedidoTest, BotaoSegueOPedidoFocado) {
    TF_DigitacaoPedido& n = lista();
    // isVisibleTo asks whether the button would show if the browser did, so the result does not
    // depend on the browser itself being on screen.
    EXPECT_TRUE(n.B_Carregamento->isVisibleTo(&n));
    struct Caso {
        const char* pedido;
        bool habilitado;
    } const casos[] = {{"4701", true}, {"4106", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        // Moving to the order is what refreshes the button; the test calls nothing else. ASSERT
        // stops here if the order is not listed, since the button would then reflect some other
        // row.
        ASSERT_TRUE(n.MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), QString::fromLatin1(c.pedido)));
        EXPECT_EQ(n.B_Carregamento->isEnabled(), c.habilitado);
    }
    // An order whose load went to shipping starts no load.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ROMANEIO = 36790"));
    // Opened anew so that the browser reads the load as shipped. Order 4707 is the one on load
    // 36790. From here on the test uses navegador, because `n` referred to the browser just freed.
    lista();
    ASSERT_TRUE(navegador->MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("4707")));
    EXPECT_FALSE(navegador->B_Carregamento->isEnabled());
    // Off in the configuration, the button is not there at all.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERAR_ROMANEIO_PEDIDO = 0"));
    lista();
    // The row focused no longer matters here: the whole button is gone, where the cases above only
    // had it disabled.
    EXPECT_FALSE(navegador->B_Carregamento->isVisibleTo(navegador));
}

TEST_F(RomaneioPedidoTest, SemDireitoRecusaEAbreNada) {
    // The right is taken away before the browser opens. The button itself is still clicked
    // normally; the refusal comes as a warning on the click.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 0 WHERE USERNAME = 'OPERADOR'"));
    TF_DigitacaoPedido& n = lista();
    ASSERT_TRUE(n.MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("4701")));
    dialogs.expect(QStringLiteral("Atenção! Usuário sem permissão para gerar romaneio! Verifique!")).type(ui::mtWarning);
    ui::performClick(n.B_Carregamento);
    dialogs.verify();
    EXPECT_EQ(runner.pending(), 0);
}

// The orders the browser's grid shows, after its own filter, are the only
// ones the window lists, whatever their date.
TEST_F(RomaneioPedidoTest, ChaveDoisRecebeAsLinhasDaGrade) {
    TF_DigitacaoPedido& n = lista();
    ui::GridColumn* cliente = n.grd_Pedido->columnByField(QStringLiteral("CODIGO_CLIENTE"));
    ASSERT_NE(cliente, nullptr);
    // The filter is set on the grid's column and not in the search, so the browser's query still
    // holds the other customers' orders. What the window receives has to come from the rows the
    // grid shows.
    cliente->setFilterValues({QStringLiteral("2002")});
    QStringList listados, filtrados;
    // This body runs inside the click further down, while the window is open, and fills the two
    // lists by reference. They are compared after the click, when the window is gone.
    runner.expect(QStringLiteral("F_AdicionaPedidoRomaneio"), [&](QDialog& d) {
        auto& j = static_cast<TF_AdicionaPedidoRomaneio&>(d);
        listados = numeros(j.Q_Pedidos);
        // The delivery-date filter no longer keeps to the handed-over orders.
        j.CHK_FiltroData->setChecked(true);
        j.CHK_FiltroDataClick();
        // Both ends are the same day, so the range is that one day. Orders 4702 and 4703 are due
        // then, and 4703 was not among the rows handed over by the browser.
        j.EDT_DataInicial->setDate(QDate::currentDate().addDays(2));
        j.EDT_DataFinal->setDate(QDate::currentDate().addDays(2));
        ui::performClick(j.B_Filtrar);
        filtrados = numeros(j.Q_Pedidos);
        // Closing ends the modal window and lets the click return; without it the test would wait
        // there.
        d.close();
    });
    // 4702 is focused first because the button follows the focused order and a disabled one would
    // open nothing.
    ASSERT_TRUE(n.MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("4702")));
    ui::performClick(n.B_Carregamento);
    runner.verify();
    // Joins the id list stored under key 2 to the orders. Its exact contents are not compared,
    // just that the list has been filled again after the window closed.
    const QStringList chave = [&] {
        QStringList l;
        for (const QVariantList& r : db.rows(QStringLiteral(
                 "SELECT P.NUMERO_PEDIDO FROM ZELTA.CLAUSULA_IN C, ZELTA_VEN.PEDIDO P WHERE C.CHAVE = 2 "
                 "AND P.SEQUENCIAL_PEDIDO = C.NUMERO ORDER BY 1")))
            l << r.value(0).toString();
        return l;
    }();
    // Key 2 holds the browser's orders again after its refresh; the window saw the customer's pending ones only.
    EXPECT_FALSE(chave.isEmpty());
    EXPECT_EQ(listados, (QStringList{QStringLiteral("4702")}));
    // The second list is wider than the first: the date filter replaced the handed-over orders as
    // the criterion instead of narrowing them.
    EXPECT_EQ(filtrados, (QStringList{QStringLiteral("4702"), QStringLiteral("4703")}));
}

TEST_F(RomaneioPedidoTest, EmpresaPorOrdemDeCarregamentoAbreAJanelaGemea) {
    TF_DigitacaoPedido& n = lista(11);
    // With an empty browser there would be no focused order, and the failure would look like the
    // wrong window being opened.
    ASSERT_GT(n.MainTable.recordCount(), 0);
    QString aberta;
    QStringList listados;
    // The window is expected by its object name, so opening the plain one for company 11 would not
    // satisfy this.
    runner.expect(QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"), [&](QDialog& d) {
        aberta = d.objectName();
        // The cast goes to the base window, which holds Q_Pedidos; the twin derives from it.
        listados = numeros(static_cast<TF_AdicionaPedidoRomaneio&>(d).Q_Pedidos);
        d.close();
    });
    ui::performClick(n.B_Carregamento);
    runner.verify();
    EXPECT_EQ(aberta, QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"));
    // Open orders of any typist are listed by the twin; the cancelled ones are not.
    EXPECT_EQ(listados, (QStringList{QStringLiteral("4711"), QStringLiteral("4712"), QStringLiteral("4713")}));
}

// --- The two checks ------------------------------------------------------------------------------

TEST_F(RomaneioPedidoTest, ModalidadesDeFreteDoRomaneio) {
    TF_DigitacaoPedido& n = lista();
    // The cases build on each other, since the database is not reset between them. The first
    // empties load 36790, the second puts two orders with modality 1 on it, and the third adds one
    // with modality 0, so the load holds 1, 1 and 0 and is refused. Reordering them changes their
    // meaning.
    struct Caso {
        const char* nome;
        const char* preparo;
        bool valido;
    } const casos[] = {
        {"vazio", "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_ROMANEIO = 36790", true},
        {"todos 1", "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 36790, CODIGO_MODALIDADE_FRETE = 1 "
                    " WHERE SEQUENCIAL_PEDIDO IN (36702, 36703)", true},
        {"0 e 1", "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 36790, CODIGO_MODALIDADE_FRETE = 0 "
                  " WHERE SEQUENCIAL_PEDIDO = 36701", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromLatin1(c.preparo));
        // The dialog is expected just for the mixed load; the verify below closes each case on its
        // own.
        if (!c.valido)
            dialogs.expect(QStringLiteral("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com "
                                          "Modalidades de Frete diferentes. Verifique!"));
        EXPECT_EQ(n.ValidaTipoFretePedidoRomaneio(36790), c.valido);
        dialogs.verify();
    }
    // The company that does not ask for one modality lets them mix.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 10"));
    // The load still mixes 0 and 1 from the last case, so true can come only from the company's
    // parameter.
    EXPECT_TRUE(n.ValidaTipoFretePedidoRomaneio(36790));
}

TEST_F(RomaneioPedidoTest, ClienteInadimplente) {
    // The check is called directly on the browser here. The assembly window meets the same
    // question when it adds an order, as RecusaNoMeioNaoDeixaRomaneioVazio shows.
    TF_DigitacaoPedido& n = lista();
    // %1 is the due date quoted to the clerk. It is filled in once the oldest title is known.
    const QString pergunta = QStringLiteral("O cliente \"2003 - Rede Carnes Nobres S.A.\" possui título vencido desde %1. "
                                            "Confirma a inclusão deste pedido no Romaneio?");
    // A title due today, or of a species neither bank slip nor trade bill, is no debt.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 367001"));
    // No dialog is expected before this call: the title falls due today, and a title counts as
    // overdue from the day after.
    EXPECT_TRUE(n.validaClienteInadimplenteRomaneio(10, 2003));
    // When nothing needs releasing, the name kept for the inclusion is the clerk's own. Further
    // down the same field holds the supervisor who released the order.
    EXPECT_EQ(n.usuarioInclusaoRomaneio, QStringLiteral("OPERADOR"));
    // A species of another type is created so that a title twelve days overdue can be shown not to
    // count. What decides is the species' TIPO, not the date alone.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3679, 'Cartão', 'CT')"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TRUNC(SYSDATE) - 12, ID_ESPECIE_COBRANCA = 3679 "
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 367001"));
    EXPECT_TRUE(n.validaClienteInadimplenteRomaneio(10, 2003));
    // Two overdue titles: the question quotes the oldest; "No" keeps the order out.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 367001"));
    // The first title is 12 days overdue and this one 31, so the question must quote today minus
    // 31 days. The new title has the higher id, so picking by id would give the wrong date.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                           "CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL) "
                           "VALUES (367002, 10, '4690-1', 2003, 911.08, TRUNC(SYSDATE) - 50, TRUNC(SYSDATE) - 31, 2, 10)"));
    // Written in the same day/month/year form as the question, because the expected text is
    // compared with the date inside it.
    const QString maisAntigo = QDate::currentDate().addDays(-31).toString(QStringLiteral("dd/MM/yyyy"));
    dialogs.expect(pergunta.arg(maisAntigo), ui::mrNo);
    // No login window is expected: "No" ends the check before a supervisor is asked for.
    EXPECT_FALSE(n.validaClienteInadimplenteRomaneio(10, 2003));
    // "Yes", then the supervisor with the right releases it under his name.
    dialogs.expect(pergunta.arg(maisAntigo), ui::mrYes);
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& l) {
        l.Usuario->setText(QStringLiteral("supervisor"));
        // The exit handler is called by hand because setText doesn't move the focus, so leaving
        // the field would not be noticed.
        l.UsuarioExit(l.Usuario);
        l.Senha->setText(QStringLiteral("Segredo#1"));
        click(l, QStringLiteral("B_OK"));
    });
    EXPECT_TRUE(n.validaClienteInadimplenteRomaneio(10, 2003));
    // The name was typed in lower case, and the comparison accepts either spelling.
    EXPECT_EQ(n.usuarioInclusaoRomaneio.toUpper(), QStringLiteral("SUPERVISOR"));
    // Without the right the supervisor is refused.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_CLIENTE_DEV_ROMANEIO = 0 WHERE USERNAME = 'SUPERVISOR'"));
    dialogs.expect(pergunta.arg(maisAntigo), ui::mrYes);
    // The same login with the same password is entered again. Only the right differs, so the
    // refusal can't be blamed on the credentials.
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& l) {
        l.Usuario->setText(QStringLiteral("supervisor"));
        l.UsuarioExit(l.Usuario);
        l.Senha->setText(QStringLiteral("Segredo#1"));
        click(l, QStringLiteral("B_OK"));
    });
    dialogs.expect(QStringLiteral("O usuário informado não possue permissão para incluir Cliente Inadimplente na "
                                  "Montagem de Romaneio!"));
    // The order stays out although the clerk said yes and the login was accepted; the right has
    // the last word.
    EXPECT_FALSE(n.validaClienteInadimplenteRomaneio(10, 2003));
    runner.verify();
    dialogs.verify();
}

// --- The window's list ---------------------------------------------------------------------------

TEST_F(RomaneioPedidoTest, ListaPorRegiaoEquipeEPedidoMinimo) {
    TF_AdicionaPedidoRomaneio& j = monta();
    const QStringList regiao = numeros(j.Q_Pedidos);
    // Nothing was chosen in the browser's filter, and the window then lists by region.
    EXPECT_TRUE(j.FIsRegiao);
    // 4706 is below its agent's minimum and its customer pays by two species; 4707 is on a load; 4713 is of company 11.
    for (const char* fora : {"4706", "4707", "4713", "4101"}) EXPECT_FALSE(regiao.contains(QString::fromLatin1(fora))) << fora;
    // The counterpart of the loop above: without it an empty list would pass all the exclusions.
    for (const char* dentro : {"4701", "4702", "4703", "4704", "4705"})
        EXPECT_TRUE(regiao.contains(QString::fromLatin1(dentro))) << dentro;
    // With one species the same order is listed.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 2001 AND ID_ESPECIE_COBRANCA = 2"));
    // The handler is called without changing the check box; it reads the list again, so the
    // customer's deleted species takes effect.
    j.chkMeusPedidosClick();
    EXPECT_TRUE(numeros(j.Q_Pedidos).contains(QStringLiteral("4706")));
    // By team: team 13 ("Equipe Interior") only.
    j.free();
    // Cleared because monta() below frees a non-null janela.
    janela = nullptr;
    navegador->ComboCampo->setCurrentText(QStringLiteral("Equipe de Venda"));
    navegador->Word_Search->setText(QStringLiteral("13"));
    // The letter is set by hand because the browser's search is not run again. The window takes it
    // over in monta(), together with the browser's search field and word still on screen.
    navegador->vFiltro_digitacao_pedido = QStringLiteral("E");
    TF_AdicionaPedidoRomaneio& e = monta();
    EXPECT_TRUE(e.FIsEquipe);
    EXPECT_EQ(numeros(e.Q_Pedidos), (QStringList{QStringLiteral("4702"), QStringLiteral("4703")}));
    // Customers by legal name: the sixth column of both grids.
    e.rdgRazaoSocial->click();
    // Both grids are checked, because the pending orders and the load's orders have their own
    // columns and one switch has to change the two.
    for (ui::DataGrid* g : {e.DBGrid1, e.DBGrid2}) {
        EXPECT_EQ(g->columns().value(5)->caption(), QStringLiteral("Razão Social"));
        EXPECT_EQ(g->columns().value(5)->fieldName(), QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    }
    EXPECT_EQ(e.DBGrid1->displayText(0, e.DBGrid1->columns().value(5)), QStringLiteral("Açougue Central de Dourados"));
}

TEST_F(RomaneioPedidoTest, MeusPedidosTravadoParaQuemSoVeOsSeus) {
    // Must come before monta(), which opens the browser and the window; the check box is set while
    // the window opens.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 1 WHERE USERNAME = 'OPERADOR'"));
    TF_AdicionaPedidoRomaneio& j = monta();
    EXPECT_TRUE(j.chkMeusPedidos->isChecked());
    EXPECT_FALSE(j.chkMeusPedidos->isEnabled());
    // 4703 was typed by another clerk: not shown, from the first opening on.
    EXPECT_FALSE(numeros(j.Q_Pedidos).contains(QStringLiteral("4703")));
    // Shows that the list was narrowed and not simply empty.
    EXPECT_TRUE(numeros(j.Q_Pedidos).contains(QStringLiteral("4702")));
}

TEST_F(RomaneioPedidoTest, FiltroDeEntregaETituloOrdenado) {
    TF_AdicionaPedidoRomaneio& j = monta();
    j.CHK_FiltroData->setChecked(true);
    // Called by hand after setChecked: a Qt button emits clicked when the user presses it, not
    // when code changes its state.
    j.CHK_FiltroDataClick();
    j.EDT_DataInicial->setDate(QDate::currentDate().addDays(2));
    j.EDT_DataFinal->setDate(QDate::currentDate().addDays(2));
    ui::performClick(j.B_Filtrar);
    EXPECT_EQ(numeros(j.Q_Pedidos), (QStringList{QStringLiteral("4702"), QStringLiteral("4703")}));
    // Switching the filter off brings the whole list back.
    j.CHK_FiltroData->setChecked(false);
    j.CHK_FiltroDataClick();
    // More than the two orders of the filtered day is enough; the exact list is the subject of
    // another test.
    EXPECT_GT(j.Q_Pedidos.recordCount(), 2);
    // Two title clicks in turn: only the second sort stays.
    j.CliqueTitulo(j.DBGrid1->columnByField(QStringLiteral("VALOR_TOTAL")));
    j.CliqueTitulo(j.DBGrid1->columnByField(QStringLiteral("CODIGO_CLIENTE")));
    const QString sql = j.Q_Pedidos.sql().text();
    // The sort clause carries a marker comment in the SQL. One marker after two clicks means the
    // second clause replaced the first; two markers would mean it was appended, which is not valid
    // SQL.
    EXPECT_EQ(sql.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    EXPECT_TRUE(sql.contains(QStringLiteral("ORDER BY \"CODIGO_CLIENTE\"")));
    EXPECT_FALSE(sql.contains(QStringLiteral("ORDER BY \"VALOR_TOTAL\"")));
    const QStringList clientes = numeros(j.Q_Pedidos, "CODIGO_CLIENTE");
    QStringList ordenados = clientes;
    // Compared as numbers, because as text "10000" would come before "2002". The sort need not be
    // stable: the list holds the codes alone, so equal ones can't be told apart.
    std::sort(ordenados.begin(), ordenados.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(clientes, ordenados);
}

// --- Adding, numbering and removing ---------------------------------------------------------------

TEST_F(RomaneioPedidoTest, NovoRomaneioNumeradoENovosPedidosAoFim) {
    TF_AdicionaPedidoRomaneio& j = monta();
    // No question about a new load is expected, because SetUp took the right to alter orders from
    // the clerk. The numbers are given in reverse to show that the places follow the list and not
    // the order of asking.
    adiciona(j, {QStringLiteral("4702"), QStringLiteral("4701")});
    // An empty number would convert to 0, and the checks below would then look at load 0.
    ASSERT_FALSE(j.sequencial_romaneio.isEmpty());
    const double r = j.sequencial_romaneio.toDouble();
    EXPECT_EQ(ordens(r), QStringLiteral("4701|1;4702|2"));
    // In column order: company 10, the clerk who built it, not shipped, freight modality 0 and
    // region 1.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_EMPRESA, USUARIO_VISTO, EXPEDIDO, CODIGO_MODALIDADE_FRETE, "
                                            "SEQUENCIAL_REGIAO_VENDA FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                                  .arg(r))),
              QStringLiteral("10|OPERADOR|0|0|1"));
    EXPECT_EQ(j.GroupBox2->title(), QStringLiteral(" Romaneio Número - ") + j.sequencial_romaneio);
    EXPECT_EQ(j.Label4->text(), QStringLiteral("2"));
    // 182,5 + 96,35 + 415,8 kg.
    EXPECT_EQ(j.Label5->text(), QStringLiteral("694,650 KG"));
    // While a load is in assembly the way out is shut and sending is open.
    // EnviarInverteAOrdemEFechaORomaneio checks the reverse once it has been sent.
    EXPECT_FALSE(j.B_Sair->isEnabled());
    EXPECT_TRUE(j.b_enviar->isEnabled());
    // Two more while it is shown: the whole load is numbered again, the new one last; the
    // marchant order never enters a load already shown, and the clerk is told so.
    dialogs.expect(QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os "
                                  "pedidos: 36705, não serão incluidos no romaneio!"));
    // The dialog names the internal id 36705, while the list is searched by the order number 4705.
    // The refused order takes no place, so 4703 becomes 3 and not 4.
    adiciona(j, {QStringLiteral("4705"), QStringLiteral("4703")});
    dialogs.verify();
    EXPECT_EQ(ordens(r), QStringLiteral("4701|1;4702|2;4703|3"));
}

TEST_F(RomaneioPedidoTest, Marchant) {
    // Makes 36704 a second marchant order. Its customer changes too, since customer 2003 has an
    // overdue title and would bring in the debtor's question.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 3681, CODIGO_CLIENTE = 3681 WHERE SEQUENCIAL_PEDIDO = 36704"));
    TF_AdicionaPedidoRomaneio& j = monta();
    // Counted before the refusal: two marchant orders alone must leave no empty load behind.
    const int romaneios = conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO"));
    const QString erro = QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");
    dialogs.expect(erro).type(ui::mtError);
    adiciona(j, {QStringLiteral("4704"), QStringLiteral("4705")});
    dialogs.verify();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO")), romaneios);
    // Marchant and normal: the marchant ids are named, each followed by ", ", and only the normal ones go.
    dialogs.expect(QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os "
                                  "pedidos: 36704, 36705, não serão incluidos no romaneio!"))
        .type(ui::mtInformation);
    adiciona(j, {QStringLiteral("4704"), QStringLiteral("4705"), QStringLiteral("4701")});
    dialogs.verify();
    // The normal order gets place 1 as if the two marchant ones had not been selected.
    EXPECT_EQ(ordens(j.sequencial_romaneio.toDouble()), QStringLiteral("4701|1"));
    // One marchant order alone makes a load of its own.
    j.free();
    // The window is freed, not closed: closing with a load in assembly would ask whether to send
    // it, and no such dialog is expected here.
    janela = nullptr;
    // 4705 was refused twice above and is still pending, so the new window lists it again.
    TF_AdicionaPedidoRomaneio& k = monta();
    adiciona(k, {QStringLiteral("4705")});
    EXPECT_EQ(ordens(k.sequencial_romaneio.toDouble()), QStringLiteral("4705|1"));
}

TEST_F(RomaneioPedidoTest, RemoverFaturadoRecusadoEVazioApagadoSoOProprio) {
    TF_AdicionaPedidoRomaneio& j = monta();
    adiciona(j, {QStringLiteral("4701"), QStringLiteral("4702")});
    const double r = j.sequencial_romaneio.toDouble();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 36702"));
    // Called after each change made straight in the database and before the next click, so that
    // the window works with the rows as they now stand.
    j.ReposicionaRegistro();
    dialogs.expect(QStringLiteral("Operação não Permitida! O Pedido (36702), está Faturado!")).type(ui::mtError);
    // One billed and one unbilled order are selected together. The billed one refuses the whole
    // removal, so 4701 stays as well.
    seleciona(j.DBGrid2, j.Q_Pedido_Romaneio, {QStringLiteral("4701"), QStringLiteral("4702")});
    ui::performClick(j.b_Remove);
    dialogs.verify();
    EXPECT_EQ(ordens(r), QStringLiteral("4701|1;4702|2"));
    // The unbilled one leaves; the one left is numbered 1.
    seleciona(j.DBGrid2, j.Q_Pedido_Romaneio, {QStringLiteral("4701")});
    ui::performClick(j.b_Remove);
    EXPECT_EQ(ordens(r), QStringLiteral("4702|1"));
    // The removed order keeps no place from its old load. A null would also read as 0 here.
    EXPECT_EQ(db.value(QStringLiteral("SELECT ORDEM_CARREGAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 36701")).toInt(), 0);
    // Emptied, a load of another clerk's stays; one's own goes.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 36702"));
    // The load now belongs to another clerk. USUARIO_VISTO is what decides whether the emptied
    // load is deleted or left standing.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET USUARIO_VISTO = 'VENDAS2' WHERE SEQUENCIAL_ROMANEIO = %1").arg(r));
    j.ReposicionaRegistro();
    seleciona(j.DBGrid2, j.Q_Pedido_Romaneio, {QStringLiteral("4702")});
    ui::performClick(j.b_Remove);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)), 1);
    // The window lets go of the load in either case, though the row is still in the database.
    EXPECT_EQ(j.GroupBox2->title(), QStringLiteral("Romaneio"));
    // With no load shown, this addition creates a new one in the clerk's own name, the counterpart
    // of the load just emptied.
    adiciona(j, {QStringLiteral("4703")});
    const double s = j.sequencial_romaneio.toDouble();
    ui::performClick(j.b_Remove_Todos);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(s)), 0);
}

TEST_F(RomaneioPedidoTest, SobeDesceEBotoesDasPontas) {
    TF_AdicionaPedidoRomaneio& j = monta();
    adiciona(j, {QStringLiteral("4701"), QStringLiteral("4702"), QStringLiteral("4703")});
    const double r = j.sequencial_romaneio.toDouble();
    // Moving to a row refreshes the two buttons: the first order can't go up and the last can't go
    // down.
    j.Q_Pedido_Romaneio.first();
    EXPECT_FALSE(j.b_Sobe->isEnabled());
    EXPECT_TRUE(j.b_Desce->isEnabled());
    j.Q_Pedido_Romaneio.last();
    EXPECT_TRUE(j.b_Sobe->isEnabled());
    EXPECT_FALSE(j.b_Desce->isEnabled());
    // The current row is the last, 4703 in place 3. It changes places with 4702, and 4701 is not
    // touched.
    ui::performClick(j.b_Sobe);
    EXPECT_EQ(ordens(r), QStringLiteral("4701|1;4703|2;4702|3"));
    // The current row follows the order that moved, not the position, so repeated clicks keep
    // carrying the same order.
    EXPECT_EQ(j.Q_Pedido_Romaneio.fieldByName("NUMERO_PEDIDO").asString(), QStringLiteral("4703"));
    j.Q_Pedido_Romaneio.first();
    // 4701 goes from 1 to 2 and 4703 from 2 to 1, which gives 4703, 4701, 4702.
    ui::performClick(j.b_Desce);
    EXPECT_EQ(ordens(r), QStringLiteral("4703|1;4701|2;4702|3"));
    // Picked lots on any order of the load keep both remove buttons off.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (36799, 3670201)"));
    j.ReposicionaRegistro();
    // Each row is visited because the buttons are set again on every move; a check of the current
    // order alone would turn them on at a row without lots.
    for (int i = 0; i < j.Q_Pedido_Romaneio.rowCount(); ++i) {
        j.Q_Pedido_Romaneio.gotoBookmark(j.Q_Pedido_Romaneio.bookmarkAt(i));
        EXPECT_FALSE(j.b_Remove->isEnabled());
        EXPECT_FALSE(j.b_Remove_Todos->isEnabled());
    }
}

TEST_F(RomaneioPedidoTest, EnviarInverteAOrdemEFechaORomaneio) {
    TF_AdicionaPedidoRomaneio& j = monta();
    adiciona(j, {QStringLiteral("4702"), QStringLiteral("4703")});
    // Added in a second step so that the lowest number stands last. The places then differ from
    // the numerical order, and the reversal below can't be mistaken for a new sort.
    adiciona(j, {QStringLiteral("4701")});
    // Orders of different freight modalities can't share a load, so these two are set to one value
    // before the send.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 0 WHERE SEQUENCIAL_PEDIDO IN (36702, 36703)"));
    const double r = j.sequencial_romaneio.toDouble();
    EXPECT_EQ(ordens(r), QStringLiteral("4702|1;4703|2;4701|3"));
    j.Edit1->setText(QStringLiteral("Doca 2 — sair até 5h"));
    // Blocked customers refuse it and the load stays open.
    g_sefaz.bloqueado = true;
    // The form's text is quoted at the end of the refusal, after a carriage return.
    g_sefaz.detalhe = QStringLiteral("2002 - IE suspensa");
    dialogs.expect(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (%1) possui Cliente(s) Bloqueado(s). \r2002 - IE suspensa")
                       .arg(r))
        .type(ui::mtError);
    ui::performClick(j.b_enviar);
    dialogs.verify();
    EXPECT_EQ(conta(QStringLiteral("SELECT EXPEDIDO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)), 0);
    g_sefaz.bloqueado = false;
    ui::performClick(j.b_enviar);
    // With three orders, place k becomes 4 - k: 4702 goes from 1 to 3, 4703 stays at 2 and 4701
    // goes from 3 to 1. The refused send above must not have reversed anything, or a second
    // reversal would show the old order.
    EXPECT_EQ(ordens(r), QStringLiteral("4701|1;4703|2;4702|3"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT EXPEDIDO, OBSERVACOES FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r))),
              QStringLiteral("1|Doca 2 — sair até 5h"));
    // Index 0 is the blocked attempt and index 1 this one, so the customers are consulted again on
    // each send. value() gives 0 when there is no such entry, which fails the comparison without a
    // crash.
    EXPECT_EQ(g_sefaz.romaneios.value(1), r);
    // After sending, the window is ready for the next load: no number in the title, exit open,
    // send off and the observations cleared.
    EXPECT_EQ(j.GroupBox2->title(), QStringLiteral("Romaneio"));
    EXPECT_TRUE(j.B_Sair->isEnabled());
    EXPECT_FALSE(j.b_enviar->isEnabled());
    EXPECT_TRUE(j.Edit1->text().isEmpty());
}

// A second station, on a session of its own, on the same loads.
class RomaneioPedidoDuasEstacoes : private ArquivoCompartilhado, public RomaneioPedidoTest {
protected:
    // ArquivoCompartilhado must stay first among the bases. C++ builds bases in the order they are
    // listed, and `arquivo` has to exist before its open() can supply the connection for the
    // test's own session.
    RomaneioPedidoDuasEstacoes() : RomaneioPedidoTest(arquivo.open()) {}
    // Opened after both bases and released before them, so the second session never outlives the
    // shared file.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// While the clerk assembles a load (in either window), another station sends
// it with its own observations: the clerk's send is told, the other's
// observations stay, and the loading order is left as it was.
TEST_F(RomaneioPedidoDuasEstacoes, EnviarUmRomaneioQueOutraEstacaoJaEnviouEAvisado) {
    const struct {
        const char* caso;
        bool gemea;
        int empresa;
        QStringList pedidos;
        const char* ordens;
    } casos[] = {
        {"montagem", false, 10, {QStringLiteral("4702"), QStringLiteral("4703")}, "4702|1;4703|2"},
        {"gemea", true, 11, {QStringLiteral("4711"), QStringLiteral("4712")}, "4711|1;4712|2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Called for each case because monta() would otherwise keep the browser of the preceding
        // company.
        lista(c.empresa);
        TF_AdicionaPedidoRomaneio& j = monta(c.gemea, c.empresa);
        adiciona(j, c.pedidos);
        const double r = j.sequencial_romaneio.toDouble();
        ASSERT_EQ(ordens(r), QString::fromLatin1(c.ordens));
        // Done through the other session after this window has read the load, so the window still
        // believes it to be open.
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET EXPEDIDO = 1, OBSERVACOES = 'Doca 1 - saiu às 4h' "
                                      "WHERE SEQUENCIAL_ROMANEIO = %1")
                           .arg(r));
        // Different from the other station's text, so that the check below can tell whose
        // observations were kept.
        j.Edit1->setText(QStringLiteral("Doca 2 — sair até 5h"));
        // Registered before the click, since the error window opens during it. The text must be
        // the general "record changed" message of UpdateSQL.
        runner.expectForm<TF_Erro>([&](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        ui::performClick(j.b_enviar);
        runner.verify();
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT EXPEDIDO, OBSERVACOES FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                                     .arg(r))),
                  QStringLiteral("1|Doca 1 - saiu às 4h"));
        // In the plain window a completed send would have reversed the load to "4703|1;4702|2".
        // Unchanged places show that nothing of the failed send remained.
        EXPECT_EQ(ordens(r), QString::fromLatin1(c.ordens));
    }
}

// Orders whose customers could not be consulted: the clerk is asked, then a
// user entitled to release them; either refusal keeps the load open.
TEST_F(RomaneioPedidoTest, ClientesNaoConsultadosNoEnvio) {
    const QString pergunta = QStringLiteral(
        "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?");
    // One load serves all three cases, so the one that sends it must be last. In the first case
    // `libera` is true, which proves that the clerk's "No" is enough by itself.
    struct Caso {
        const char* nome;
        int resposta;
        bool libera;
        int expedido;
    } const casos[] = {{"o clerk diz não", ui::mrNo, true, 0},
                       {"sem quem libere", ui::mrYes, false, 0},
                       {"liberado", ui::mrYes, true, 1}};
    TF_AdicionaPedidoRomaneio& j = monta();
    adiciona(j, {QStringLiteral("4701")});
    const double r = j.sequencial_romaneio.toDouble();
    g_sefaz.naoConsultados = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        g_sefaz.libera = c.libera;
        dialogs.expect(pergunta, c.resposta).type(ui::mtConfirmation);
        ui::performClick(j.b_enviar);
        dialogs.verify();
        EXPECT_EQ(conta(QStringLiteral("SELECT EXPEDIDO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)),
                  c.expedido);
        // The send button stays on as long as the load is open, so the clerk can try again after a
        // refusal.
        EXPECT_EQ(j.b_enviar->isEnabled(), c.expedido == 0);
    }
}

// Closing with a load in assembly: "No" takes every order out (the clerk's
// own emptied load goes), "Yes" sends it.
TEST_F(RomaneioPedidoTest, FecharComRomaneioEnviaOuEsvazia) {
    TF_AdicionaPedidoRomaneio& j = monta();
    adiciona(j, {QStringLiteral("4701")});
    const double r = j.sequencial_romaneio.toDouble();
    dialogs.expect(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"), ui::mrNo).type(ui::mtConfirmation);
    // close() reaches the question even though the exit button is disabled while a load is in
    // assembly.
    j.close();
    dialogs.verify();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)), 0);
    TF_AdicionaPedidoRomaneio& k = monta();
    // 4701 can be added again because the "No" above took it off the first load.
    adiciona(k, {QStringLiteral("4701")});
    const double s = k.sequencial_romaneio.toDouble();
    dialogs.expect(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"), ui::mrYes);
    k.close();
    dialogs.verify();
    EXPECT_EQ(conta(QStringLiteral("SELECT EXPEDIDO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(s)), 1);
}

// A refusal midway leaves no load and no link: the only order's customer is overdue and the clerk says no.
TEST_F(RomaneioPedidoTest, RecusaNoMeioNaoDeixaRomaneioVazio) {
    TF_AdicionaPedidoRomaneio& j = monta();
    // Counted before the attempt, because a load created and then left empty would show up as one
    // more row.
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO"));
    // Matched by its beginning alone, since the rest of the question contains a due date that
    // changes from day to day.
    dialogs.expectMatch(QStringLiteral("^O cliente \"2003 - "), ui::mrNo);
    adiciona(j, {QStringLiteral("4704")});
    dialogs.verify();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO")), antes);
    EXPECT_TRUE(j.sequencial_romaneio.isEmpty());
    EXPECT_EQ(j.GroupBox2->title(), QStringLiteral("Romaneio"));
    EXPECT_TRUE(numeros(j.Q_Pedidos).contains(QStringLiteral("4704")));
    // With another order the refused one stays out, with no loading order of the load.
    dialogs.expectMatch(QStringLiteral("^O cliente \"2003 - "), ui::mrNo);
    adiciona(j, {QStringLiteral("4704"), QStringLiteral("4701")});
    // The place is counted over the orders that got in: 4701 has 1, although the refused 4704 was
    // selected with it.
    EXPECT_EQ(ordens(j.sequencial_romaneio.toDouble()), QStringLiteral("4701|1"));
    // NVL makes "no place" and 0 the same, so either counts as having none.
    EXPECT_EQ(db.value(QStringLiteral("SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 36704")).toInt(), 0);
}

// 1001 is one more than the 1000 literals Oracle accepts in an IN list. Adding them all at once
// shows that the ids don't travel in one such list.
TEST_F(RomaneioPedidoTest, MilEUmPedidosNumaVez) {
    // 1001 copies of order 4701 waiting for a load.
    db.exec(QStringLiteral(
        "BEGIN FOR I IN 1 .. 1001 LOOP "
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, CODIGO_CLIENTE, "
        " CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        " ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, USUARIO_DIGITACAO, CODIGO_MODALIDADE_FRETE, SITUACAO_SINTEGRA) "
        "VALUES (400000 + I, 10, 50000 + I, 'A', 1, 2002, 3101, 3101, 3102, 3101, 1, 2, TRUNC(SYSDATE), 'OPERADOR', 1, 'H'); "
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (4000000 + I, 400000 + I, 7001, 10, 19.8, 'P'); "
        "END LOOP; END;"));
    // Takes the demo's own orders off the pending list, so that the count of exactly 1001 below
    // holds.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO IN (36701, 36702, 36703, 36704, 36705, 36706, 31103, 31105)"));
    TF_AdicionaPedidoRomaneio& j = monta();
    ASSERT_EQ(j.Q_Pedidos.recordCount(), 1001);
    ui::performClick(j.b_Adiciona_Todos);
    const double r = j.sequencial_romaneio.toDouble();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)), 1001);
    // Together with the count above: if the orders were numbered in portions that each began at 1,
    // the highest place would be lower than 1001.
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(ORDEM_CARREGAMENTO) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)), 1001);
    EXPECT_EQ(j.Label4->text(), QStringLiteral("1001"));
    // The ids written to the helper table under key 0 must be gone once the addition is over.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0")), 0);
}

// --- The load selection dialog --------------------------------------------------------------------

TEST_F(RomaneioPedidoTest, RomaneioEscolhidoNoDialogoRecebeDepoisDoMaior) {
    // The first right undoes what SetUp did and brings back the question about a new load. The
    // second is needed because load 36790 counts as already integrated, which
    // RomaneioIntegradoExigeODireito shows.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1, PERMITE_ALTERAR_ROM_INTEGRADO = 1 WHERE USERNAME = 'OPERADOR'"));
    // Place 4 on a load with a single order tells the two ways of counting apart: going on from
    // the highest place gives 5 and 6, going on from the number of orders would give 2 and 3.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 4 WHERE SEQUENCIAL_PEDIDO = 36707"));
    TF_AdicionaPedidoRomaneio& j = monta();
    dialogs.expect(QStringLiteral("Deseja gerar um novo romaneio? "), ui::mrNo).type(ui::mtConfirmation);
    runner.expectForm<TF_DigitacaoPedidoSelecionaRomaneio>([&](TF_DigitacaoPedidoSelecionaRomaneio& s) {
        EXPECT_EQ(s.caption(), QStringLiteral("Selecione o Romaneio"));
        s.NumEdit1->setText(QStringLiteral("99999"));
        // Registered inside the handler, just before the click that raises it, because the message
        // belongs to this step of the dialog.
        dialogs.expect(QStringLiteral("Atenção! Romaneio não encontrado.")).type(ui::mtInformation);
        // In this dialog B_Sair confirms the number typed; SpeedButton3 is the one that cancels.
        // An unknown load leaves the dialog open for another try.
        click(s, QStringLiteral("B_Sair"));
        EXPECT_TRUE(s.isVisible());
        s.NumEdit1->setText(QStringLiteral("36790"));
        click(s, QStringLiteral("B_Sair"));
    });
    adiciona(j, {QStringLiteral("4702"), QStringLiteral("4703")});
    runner.verify();
    dialogs.verify();
    // Marks a load chosen through this dialog. New orders then go after its highest place and 4707
    // keeps its 4.
    EXPECT_TRUE(j.existe_romaneio);
    EXPECT_EQ(ordens(36790), QStringLiteral("4707|4;4702|5;4703|6"));
    // Cancelling the dialog adds nothing.
    j.free();
    janela = nullptr;
    TF_AdicionaPedidoRomaneio& k = monta();
    dialogs.expect(QStringLiteral("Deseja gerar um novo romaneio? "), ui::mrNo);
    runner.expectForm<TF_DigitacaoPedidoSelecionaRomaneio>([](TF_DigitacaoPedidoSelecionaRomaneio& s) {
        click(s, QStringLiteral("SpeedButton3"));
    });
    adiciona(k, {QStringLiteral("4701")});
    runner.verify();
    EXPECT_TRUE(k.sequencial_romaneio.isEmpty());
    // The order must still be free, not just absent from the window.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 36701 AND SEQUENCIAL_ROMANEIO IS NOT NULL")), 0);
}

TEST_F(RomaneioPedidoTest, RomaneioIntegradoExigeODireito) {
    TF_AdicionaPedidoRomaneio& j = monta();
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("36790"));
        click(d, QStringLiteral("B_Localiza"));
        // The search may already have accepted the result and closed the window, so OK is pressed
        // only if it is still open.
        if (d.isVisible()) click(d, QStringLiteral("B_OK"));
    });
    // Registered before the button is clicked: the refusal comes once the load has been picked,
    // inside the same click.
    dialogs.expect(QStringLiteral("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado "
                                  "no Pathfind! Verifique!"))
        .type(ui::mtWarning);
    ui::performClick(j.b_Romaneio);
    runner.verify();
    dialogs.verify();
    EXPECT_TRUE(j.sequencial_romaneio.isEmpty());
    // With the right it is picked and shown, and the next addition numbers the whole load again.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 1 WHERE USERNAME = 'OPERADOR'"));
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("36790"));
        click(d, QStringLiteral("B_Localiza"));
        if (d.isVisible()) click(d, QStringLiteral("B_OK"));
    });
    ui::performClick(j.b_Romaneio);
    runner.verify();
    EXPECT_EQ(j.sequencial_romaneio, QStringLiteral("36790"));
    EXPECT_EQ(j.GroupBox2->title(), QStringLiteral(" Romaneio Número - 36790"));
    EXPECT_TRUE(j.b_Adiciona->isEnabled());
    EXPECT_TRUE(j.b_enviar->isEnabled());
    // Unlike a load chosen in the selection dialog, one opened with this button does not set the
    // flag. The next addition therefore numbers the whole load from 1.
    EXPECT_FALSE(j.existe_romaneio);
    adiciona(j, {QStringLiteral("4702")});
    EXPECT_EQ(ordens(36790), QStringLiteral("4707|1;4702|2"));
}

// Every pending order to a load the twin shows: each its own place after the load's last.
TEST_F(RomaneioPedidoTest, GemeaTodosNoRomaneioMostrado) {
    lista(11);
    TF_AdicionaPedidoRomaneio& j = monta(true, 11);
    adiciona(j, {QStringLiteral("4711")});
    const double r = j.sequencial_romaneio.toDouble();
    EXPECT_EQ(ordens(r), QStringLiteral("4711|1"));
    // 4711 is already on the load and no longer pending, so two orders are left. They get 2 and 3,
    // not one place in common as in GemeaEmRomaneioEscolhidoTodosRecebemAMesmaOrdem.
    ui::performClick(j.b_Adiciona_Todos);
    EXPECT_EQ(ordens(r), QStringLiteral("4711|1;4712|2;4713|3"));
    EXPECT_EQ(j.Label4->text(), QStringLiteral("3"));
}

// --- Deletion routines and the item log -----------------------------------------------------------

TEST_F(RomaneioPedidoTest, ExclusoesDoPedido) {
    TF_DigitacaoPedido& n = lista();
    // Removes the integration row of the order and is called on its own, without deleting the
    // order.
    n.excluiIntegracao(10, 36707);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = 36707")), 0);
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (36702, 36702, 10)"));
    // An order of another company is not deleted, its items neither: nothing of it goes.
    EXPECT_THROW(
        {
            db::Transaction t(n.MainTable.database());
            n.excluiPedido(10, 36702);
            throw Exception(QStringLiteral("falha depois"));
        },
        Exception);
    // excluiPedido ran inside the test's transaction and the exception ended it without a commit,
    // so the item is there again. The deletion has to join a transaction already open and must not
    // commit by itself.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 36702")), 1);
    n.excluiPedido(10, 36702);
    // Counts can't be negative, so a sum of zero means that the order, its items and its
    // integration rows are all gone.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 36702")) +
                  conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 36702")) +
                  conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = 36702")),
              0);
}

// A second clerk, on a session of his own, on the same orders.
class RomaneioPedidoDuasSessoes : private ArquivoCompartilhado, public RomaneioPedidoTest {
protected:
    // The test's own window works on the first session, given to the inherited constructor; the
    // second session below plays the other clerk.
    RomaneioPedidoDuasSessoes() : RomaneioPedidoTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Clerk A's list shows order 36702 of company 10; clerk B moves it to
// company 11, or deletes it, before A's deletion runs. A's deletion is
// refused and takes nothing: the order keeps its item and integration row.
TEST_F(RomaneioPedidoDuasSessoes, DeletingAnOrderTheOtherClerkMovedOrDeletedTakesNothing) {
    struct Caso {
        const char* nome;
        const char* outraSessao;
        const QString& erro;
        const char* resta; // order | items | integration rows
    };
    // The deletion last: it is not undone.
    const Caso casos[] = {
        {"de outra empresa", "UPDATE ZELTA_VEN.PEDIDO SET CODIGO_EMPRESA = 11 WHERE SEQUENCIAL_PEDIDO = 36702",
         db::UpdateSQL::kRegistroAlterado, "1|1|1"},
        {"excluído", "DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 36702", db::UpdateSQL::kRegistroExcluido, "0|1|1"},
    };
    // Opened before the other session changes anything, so the browser holds the order as it was.
    TF_DigitacaoPedido& n = lista();
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) "
                           "VALUES (36702, 36702, 10)"));
    // The three counts are joined into one text, "1|1|1" when all is in place, to be compared with
    // the case's `resta`.
    const QString resta = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 36702) || '|' || "
        "(SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 36702) || '|' || "
        "(SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = 36702) FROM DUAL");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Params p;
        // Brings the order back to company 10 after the first case, so that each case starts from
        // the same state; the ASSERT confirms it.
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_EMPRESA = 10 WHERE SEQUENCIAL_PEDIDO = 36702"), p);
        ASSERT_EQ(db.value(resta).toString(), QStringLiteral("1|1|1"));
        outro->execute(QString::fromUtf8(c.outraSessao), p);
        // Stays empty if nothing is thrown, and then fails against the expected message.
        QString erro;
        try {
            n.excluiPedido(10, 36702);
        } catch (const Exception& e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, c.erro);
        // In the second case the other clerk deleted the order row alone, hence "0|1|1". Had this
        // deletion removed the items before finding the order gone, and kept that change, the
        // middle figure would be 0.
        EXPECT_EQ(db.value(resta).toString(), QString::fromUtf8(c.resta));
    }
}

TEST_F(RomaneioPedidoTest, ItensMostramALiberacaoDePreco) {
    TF_DigitacaoPedido& n = lista();
    ASSERT_TRUE(n.Q_ItemPedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3670201));
    EXPECT_EQ(n.Q_ItemPedido.fieldByName("LIBERADO").asInteger(), 1);
    // A second item without a release, so that both values of the flag are read and a constant
    // could not pass.
    ASSERT_TRUE(n.Q_ItemPedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3670101));
    EXPECT_EQ(n.Q_ItemPedido.fieldByName("LIBERADO").asInteger(), 0);
}

// --- The twin -------------------------------------------------------------------------------------

TEST_F(RomaneioPedidoTest, GemeaUmaOrdemPorInclusaoEObjetoDeCusto) {
    lista(11);
    TF_AdicionaPedidoRomaneio& j = monta(true, 11);
    EXPECT_EQ(j.caption(), QStringLiteral("-"));
    adiciona(j, {QStringLiteral("4711"), QStringLiteral("4712")});
    const double r = j.sequencial_romaneio.toDouble();
    // Created now: numbered 1..n.
    EXPECT_EQ(ordens(r), QStringLiteral("4711|1;4712|2"));
    // The window stays while the load has orders.
    j.close();
    // No dialog is expected either. The plain window would ask whether to send the load, while the
    // twin just stays open.
    EXPECT_TRUE(j.isVisible());
    // A category with another cost object refuses the addition; nothing of it stays.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 77 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3102"));
    // The order moves to the category that has just been given a cost object, so it no longer
    // matches the load built from the other two.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 3102 WHERE SEQUENCIAL_PEDIDO = 36713"));
    dialogs.expect(QStringLiteral("A categoria do pedido (36713) não possui o mesmo objeto de custo do romaneio!")).type(ui::mtError);
    adiciona(j, {QStringLiteral("4713")});
    dialogs.verify();
    EXPECT_EQ(ordens(r), QStringLiteral("4711|1;4712|2"));
    // Same cost object: added to the shown load, it takes the load's order count.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = NULL WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3102"));
    adiciona(j, {QStringLiteral("4713")});
    EXPECT_EQ(ordens(r), QStringLiteral("4711|1;4712|2;4713|3"));
    // Sending keeps the loading order as it is.
    ui::performClick(j.b_enviar);
    // The plain window would have reversed these places; for the twin they must come out of the
    // send unchanged.
    EXPECT_EQ(ordens(r), QStringLiteral("4711|1;4712|2;4713|3"));
    EXPECT_EQ(conta(QStringLiteral("SELECT EXPEDIDO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(r)), 1);
    EXPECT_TRUE(j.B_Sair->isEnabled());
}

TEST_F(RomaneioPedidoTest, GemeaEmRomaneioEscolhidoTodosRecebemAMesmaOrdem) {
    // Gives the clerk the question about a new load, whose "No" leads to the selection dialog.
    // Load 36791 is made here with one order at place 4.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'OPERADOR'"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA, "
                           "USUARIO_VISTO, EXPEDIDO) VALUES (36791, 11, TRUNC(SYSDATE), 2, 'OPERADOR', 0)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, "
                           "CODIGO_CLIENTE, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) "
                           "VALUES (36719, 11, 4719, 'A', 1, 2002, 2, TRUNC(SYSDATE), 36791, 4)"));
    lista(11);
    TF_AdicionaPedidoRomaneio& j = monta(true, 11);
    dialogs.expect(QStringLiteral("Deseja gerar um novo romaneio? "), ui::mrNo);
    runner.expectForm<TF_DigitacaoPedidoSelecionaRomaneio>([](TF_DigitacaoPedidoSelecionaRomaneio& s) {
        s.NumEdit1->setText(QStringLiteral("36791"));
        click(s, QStringLiteral("B_Sair"));
    });
    adiciona(j, {QStringLiteral("4711"), QStringLiteral("4712"), QStringLiteral("4713")});
    runner.verify();
    // Going on from 4, three orders would get 5, 6 and 7. The twin gives the last of these to each
    // one, so 4711, 4712 and 4713 all stand at 7.
    EXPECT_EQ(ordens(36791), QStringLiteral("4719|4;4711|7;4712|7;4713|7"));
}

// --- Two clerks -----------------------------------------------------------------------------------

class RomaneioDuasEstacoes : private ArquivoCompartilhado, public RomaneioPedidoTest {
protected:
    RomaneioDuasEstacoes() : RomaneioPedidoTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> b = arquivo.open();
};

// The other clerk put 4702 on his load after this list was read: his link
// stands, the clerk is told, and the rest goes on.
TEST_F(RomaneioDuasEstacoes, PedidoLigadoPorOutroNaoEhTomado) {
    TF_AdicionaPedidoRomaneio& j = monta();
    // Runs after monta() has read the list, so 4702 is still shown as pending and can be selected
    // although it is already on load 36790.
    b->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 36790 WHERE SEQUENCIAL_PEDIDO = 36702"));
    dialogs.expect(QStringLiteral("Os pedidos 4702 já foram incluídos em outro romaneio e ficaram fora deste."))
        .type(ui::mtInformation);
    // This message quotes the order number 4702, not the internal id 36702 as the marchant
    // messages do.
    adiciona(j, {QStringLiteral("4701"), QStringLiteral("4702")});
    dialogs.verify();
    EXPECT_EQ(ordens(j.sequencial_romaneio.toDouble()), QStringLiteral("4701|1"));
    // Read through the other clerk's session, to see that the link he made still stands on his
    // side.
    const db::Result r = b->execute(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 36702"));
    EXPECT_EQ(r.rows.value(0).value(0).toInt(), 36790);
}

// --- Pictures -------------------------------------------------------------------------------------

TEST_F(RomaneioPedidoTest, RetratosDasDuasJanelasComRomaneioEmMontagem) {
    TF_AdicionaPedidoRomaneio& j = monta();
    adiciona(j, {QStringLiteral("4701"), QStringLiteral("4702")});
    // What is checked is that the picture could be saved; its contents are not compared with
    // anything.
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("romaneio_montagem.png")));
    j.free();
    janela = nullptr;
    lista(11);
    TF_AdicionaPedidoRomaneio& k = monta(true, 11);
    adiciona(k, {QStringLiteral("4711"), QStringLiteral("4712")});
    EXPECT_TRUE(salvaArtefato(k, QStringLiteral("romaneio_montagem_carregamento.png")));
}

} // namespace zelta::test
