// Opening the order-entry window by the set-up of the installation, the
// company and the user (price-table columns, cuts, freight, price release,
// the item commission update), by the connected agent and by the origin
// (bulletin panel, view-only menus, closing); the delivery address and the
// delivery date.
#include "tests/orders/PedidosFixture.h"

#include "platform/db/Transaction.h"
#include "tests/uisupport/Clerk.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

namespace zelta::test {

class AberturaConfiguracaoTest : public PedidosTest {
protected:
    void exec(const char* sql) { db.exec(QString::fromUtf8(sql)); }
    QString valor(const char* sql) { return db.value(QString::fromUtf8(sql)).toString(); }
    // Looks the field up through detalhe at the moment of the call, so a detail window must be
    // open. After another opening, call it again instead of keeping the reference.
    db::Field& campo(const char* nome) { return detalhe->MainTable->fieldByName(nome); }
};

TEST_F(AberturaConfiguracaoTest, ColunasDeTabelaDePrecoPelaConfiguracao) {
    // The flag is written before the window opens, because it is the opening that turns it into
    // visible columns. Running both values also shows that the columns come back after a pass that
    // hid them.
    for (const int multi : {0, 1}) {
        SCOPED_TRACE(multi);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET MULTI_TABELA_APP_PEDIDO = :M"),
                params({{QStringLiteral("M"), multi}}));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        // This loop variable hides the fixture's campo helper inside the loop.
        for (const char* campo : {"NUMERO_TABELA", "DESCRICAO_TABELA"})
            EXPECT_EQ(j.cxGridItens->columnByField(QString::fromLatin1(campo))->visible(), multi == 1) << campo;
        // Without the table columns the others share the grid's width.
        EXPECT_EQ(j.cxGridItens->view()->header()->sectionResizeMode(0),
                  multi == 1 ? QHeaderView::Interactive : QHeaderView::Stretch);
    }
}

TEST_F(AberturaConfiguracaoTest, CortesFreteELiberacaoDePrecoPelaEmpresaEPeloUsuario) {
    // The first four members are the flags written to the database, then comes the order to open,
    // and the last four are what the window must show.
    struct Caso {
        int corte, utilizaFrete, visualizaFrete, liberaPreco;
        int pedido;
        bool cortes, frete, liberacaoVisivel, liberacaoHabilitada;
    };
    // Freight needs both sides: with the company's flag at 0 and the user's at 1 it stays hidden,
    // as it does with 1 and 0, and 1 and 1 shows it. The cuts follow the company's flag alone. The
    // release button's visibility follows the user's flag, while its enabling follows the order,
    // so the first row expects it hidden yet enabled.
    const Caso casos[] = {
        {0, 0, 1, 0, 4101, false, false, false, true},
        {1, 1, 0, 1, 4101, true, false, true, true},
        {1, 1, 1, 1, 4101, true, true, true, true},
        {0, 0, 0, 1, 4102, false, false, true, false}, // closed: the button reads "&Reabrir"
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2%3%4 pedido %5")
                         .arg(c.corte)
                         .arg(c.utilizaFrete)
                         .arg(c.visualizaFrete)
                         .arg(c.liberaPreco)
                         .arg(c.pedido)
                         .toStdString());
        // Cuts and freight use are parameters of the company; seeing freight and releasing prices
        // are permissions of the user, in the next statement. Both must be written before the
        // detail opens.
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = :C, UTILIZA_FRETE_PEDIDO = :F "
                           " WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("C"), c.corte}, {QStringLiteral("F"), c.utilizaFrete}}));
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = :V, "
                               " PERMITE_LIBERAR_PRECO_VENDA = :L WHERE USERNAME = 'OPERADOR'"),
                params({{QStringLiteral("V"), c.visualizaFrete}, {QStringLiteral("L"), c.liberaPreco}}));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(c.pedido);
        // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
        // widget on a page that isn't the current one, whatever the configuration says.
        EXPECT_EQ(!j.btnListaCortesProdutos->isHidden(), c.cortes);
        EXPECT_EQ(!j.btnCortarProdutoPedido->isHidden(), c.cortes);
        // The menu entries are checked beside the buttons, so that a cut can't stay reachable
        // through one route when the other is gone.
        EXPECT_EQ(j.ListaCortes2->itemVisible(), c.cortes);
        EXPECT_EQ(j.CortarProduto2->itemVisible(), c.cortes);
        for (QWidget* w : {static_cast<QWidget*>(j.chkCobrarFrete), static_cast<QWidget*>(j.lblValorFrete),
                           static_cast<QWidget*>(j.edtValorFrete)})
            EXPECT_EQ(!w->isHidden(), c.frete) << w->objectName().toStdString();
        EXPECT_EQ(!j.btnLiberarPrecoVenda->isHidden(), c.liberacaoVisivel);
        EXPECT_EQ(j.btnLiberarPrecoVenda->isEnabled(), c.liberacaoHabilitada);
    }
}

// The commission form of the item update writes the commission and the
// original quantity and leaves the observation as the database has it.
TEST_F(AberturaConfiguracaoTest, AtualizacaoDoItemComOuSemComissao) {
    struct Caso {
        int alteraComissao;
        const char* esperado; // COMISSAO|QUANTIDADE|QUANTIDADE_ORIGINAL|OBSERVACAO
    };
    // Both passes type commission 2.35, quantity 130.5 and an observation. With the flag at 0 the
    // commission stays NULL, the original quantity stays 120 and the observation is written. With
    // 1 the commission is written, the original quantity follows to 130.5 and the typed
    // observation doesn't reach the row.
    for (const Caso c : {Caso{0, "NULL|130.5|120|Cortar em bifes de 1,5 cm"}, Caso{1, "2.35|130.5|130.5|NULL"}}) {
        SCOPED_TRACE(c.alteraComissao);
        // Puts the row back before each pass. Without this the second pass would find the
        // observation saved by the first, and its expected NULL would fail.
        exec(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO SET COMISSAO = NULL, QUANTIDADE = 120, QUANTIDADE_ORIGINAL = 120, "
            " OBSERVACAO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = :A WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("A"), c.alteraComissao}}));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        db::Query& item = j.Q_Item_Pedido;
        // Stops here when the order came without items, since there would be no row to edit.
        ASSERT_FALSE(item.isEmpty());
        item.edit();
        item.fieldByName("COMISSAO").setAsDecimal(core::Decimal::parse(QStringLiteral("2.35")));
        item.fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse(QStringLiteral("130.5")));
        item.fieldByName("OBSERVACAO").setValue(QStringLiteral("Cortar em bifes de 1,5 cm"));
        item.post();
        // The update is applied and committed in a transaction on the query's own database, and
        // commitUpdates follows only after the commit, so the query doesn't count the change as
        // settled before the database does.
        db::Transaction t(item.database());
        item.applyUpdates();
        t.commit();
        item.commitUpdates();
        // Reads the row back with a separate query, so the comparison is with what was stored and
        // not with the values still held by the window's query.
        EXPECT_EQ(
            render(db.rows(QStringLiteral("SELECT COMISSAO, QUANTIDADE, QUANTIDADE_ORIGINAL, OBSERVACAO "
                                          "  FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"))),
            QString::fromUtf8(c.esperado));
    }
}

// The connected user who is an agent types its own orders; in sales-team mode
// only supervisors ("S") and managers ("G") may pick another agent.
TEST_F(AberturaConfiguracaoTest, AgenteDoUsuarioConectado) {
    exec("UPDATE ZELTA_VEN.ENTIDADE SET FANTASIA = 'Paulo Representações' WHERE ID_ENTIDADE = 3101");
    struct Caso {
        const char* nome;
        bool agente;
        const char* tipo;
        const char* filtro;
        bool escolheOutro;
    };
    // The choice is closed in one row alone: an agent of type "V" under filter "E". Changing the
    // type to "S" or "G", or the filter to "R", opens it again, and so does a user without an
    // agent.
    const Caso casos[] = {
        {"usuario sem agente", false, "", "E", true},   {"vendedor na equipe", true, "V", "E", false},
        {"supervisor na equipe", true, "S", "E", true}, {"gerente na equipe", true, "G", "E", true},
        {"vendedor por regiao", true, "V", "R", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Entity 3101 links the user to the agent set up below. 999999 is the link for the passes
        // that must find no agent.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ID_ENTIDADE = :E WHERE USERNAME = 'OPERADOR'"),
                params({{QStringLiteral("E"), c.agente ? QVariant(3101) : QVariant(999999)}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.REPRESENTANTE SET TIPO_AGENTE = :T, VENDA_PADRAO = 'T' "
                               " WHERE CODIGO_REPRESENTANTE = 3101"),
                params({{QStringLiteral("T"), QString::fromLatin1(c.tipo)}}));
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = :F WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("F"), QString::fromLatin1(c.filtro)}}));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        // For the seller in the team these give true, 3101 and "V"; for the user without an agent,
        // false, 0 and an empty type.
        EXPECT_EQ(j.vRepresentanteDigitando, c.agente);
        EXPECT_EQ(j.vCodigoRepresentanteConectado, c.agente ? 3101 : 0);
        EXPECT_EQ(j.vTipoRepresentante, QString::fromLatin1(c.agente ? c.tipo : ""));
        // The lock is read from the edit's data link, not from the widget's enabled state.
        EXPECT_EQ(!j.DBEdit1->dataLink().readOnly(), c.escolheOutro);
        // An order being altered keeps its agent whoever types.
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE").asString(), QStringLiteral("3101"));
    }
}

// A new order typed by an agent starts with the agent's code, name and order form.
TEST_F(AberturaConfiguracaoTest, PedidoNovoDoAgenteConectado) {
    exec("UPDATE ZELTA_VEN.ENTIDADE SET FANTASIA = 'Paulo Representações' WHERE ID_ENTIDADE = 3101");
    exec("UPDATE ZELTA_VEN.REPRESENTANTE SET TIPO_AGENTE = 'V', VENDA_PADRAO = 'T' WHERE CODIGO_REPRESENTANTE = 3101");
    struct Caso {
        bool agente;
        const char* esperado; // agent entity|agent code|name|order form
    };
    // Four empty fields joined by bars give "|||", not an empty string. An obtido left untouched
    // because the form never opened therefore can't pass for the case without an agent.
    for (const Caso c : {Caso{true, "3101|3101|Paulo Representações|T"}, Caso{false, "|||"}}) {
        SCOPED_TRACE(c.agente);
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ID_ENTIDADE = :E WHERE USERNAME = 'OPERADOR'"),
                params({{QStringLiteral("E"), c.agente ? QVariant(3101) : QVariant(999999)}}));
        abreNavegador();
        QString obtido;
        // The handler must be registered before the click that opens the form. It copies the
        // values into obtido while the form is open, and they are compared after the click has
        // returned.
        runner.expectForm<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
            showActive(f);
            QStringList v;
            for (const char* nome : {"CODIGO_ENTIDADE_REPRESENTANTE", "CODIGO_REPRESENTANTE",
                                     "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
                v << f.MainTable->fieldByName(nome).asString();
            obtido = v.join(QLatin1Char('|'));
            // Cancels the new record before closing, so the pass leaves no half-typed order
            // behind.
            f.MainTable->cancel();
            f.close();
        });
        click(*navegador, QStringLiteral("B_Novo"));
        runner.verify();
        EXPECT_EQ(obtido, QString::fromUtf8(c.esperado));
        // Each pass opens its own browser, after the user's link has changed. The pointer is
        // cleared so that nothing reaches the freed one later.
        navegador->free();
        navegador = nullptr;
    }
}

// The bulletin's items panel, its pop-up entries and the shipped-units column belong to origin "BO".
TEST_F(AberturaConfiguracaoTest, PainelDoBoletimPelaOrigem) {
    struct Caso {
        const char* origem;
        int pedido;
        bool visivel, habilitado;
    };
    // Origin decides what is seen and the order decides what can be used: under "BO" both orders
    // show the panel, but 4105 keeps its two buttons disabled.
    const Caso casos[] = {{"CA", 4101, false, false}, {"BO", 4101, true, true}, {"BO", 4105, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.origem) + QString::number(c.pedido)).toStdString());
        // The origin is set in the callback passed to the opening. Setting it after
        // detalheEmEdicao returns would be too late for what the opening decides.
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(
            c.pedido, [&](TF_DigitacaoPedidoDetalhe& f) { f.Navegador->origem = QString::fromLatin1(c.origem); });
        EXPECT_EQ(!j.gbAdicionaItensBO->isHidden(), c.visivel);
        EXPECT_EQ(j.IncluirBoletim2->itemVisible(), c.visivel);
        EXPECT_EQ(j.IncluirComposicao2->itemVisible(), c.visivel);
        EXPECT_EQ(j.cxGridItens->columnByField(QStringLiteral("QUANTIDADE_EXPEDIDO"))->visible(), c.visivel);
        EXPECT_EQ(j.B_AdicionaItens->isEnabled(), c.habilitado);
        EXPECT_EQ(j.b_Composicao->isEnabled(), c.habilitado);
        if (c.habilitado) {
            // Brings the items page to the front first, so that the saved picture shows the panel.
            j.PageControl1->setCurrentWidget(j.Tab_Produto);
            showActive(j);
            EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_itens_boletim.png")));
            // The pop-up entry runs the button's copy, which needs the bulletin the browser was given.
            dialogs.expect(QStringLiteral("Nenhum boletim de ocorrência foi informado para o refaturamento."))
                .type(ui::mtError);
            j.IncluirBoletim2->click();
            dialogs.verify();
        }
    }
}

// A consultation (origin "CO") only shows the order: leaving stays possible,
// new, save and the item entries are off.
TEST_F(AberturaConfiguracaoTest, ConsultaDesligaOsMenusDeGravacaoEItens) {
    // "CA" is the counterpart: the same entries must be enabled there, so the check can't pass
    // merely because they are off everywhere.
    for (const char* origem : {"CA", "CO"}) {
        SCOPED_TRACE(origem);
        // QByteArray compares the text; comparing the two char pointers with == would compare
        // addresses.
        const bool consulta = QByteArray(origem) == "CO";
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(
            4101, [&](TF_DigitacaoPedidoDetalhe& f) { f.Navegador->origem = QString::fromLatin1(origem); });
        EXPECT_TRUE(j.B_Sair->isEnabled());
        for (ui::MenuItem* m : {j.Novo1, j.Grava1, j.Adiciona2, j.Exclui2})
            EXPECT_EQ(m->isEnabled(), !consulta) << m->objectName().toStdString();
    }
}

// Closing by origin: typing frees agent and customer again, a consultation ends with the cancel result.
TEST_F(AberturaConfiguracaoTest, FechamentoPelaOrigem) {
    for (const char* origem : {"CA", "BO", "CO"}) {
        SCOPED_TRACE(origem);
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(
            4101, [&](TF_DigitacaoPedidoDetalhe& f) { f.Navegador->origem = QString::fromLatin1(origem); });
        // Disables both edits by hand and clears sair, so that whatever is found changed
        // afterwards was done by FormClose.
        for (QWidget* w : {static_cast<QWidget*>(j.DBEdit1), static_cast<QWidget*>(j.DBEdit4)}) w->setEnabled(false);
        j.sair = false;
        ui::CloseAction acao = ui::CloseAction::Hide;
        // Calls the handler directly instead of closing the window, so its widgets and result can
        // still be read.
        j.FormClose(&j, acao);
        const QByteArray o(origem);
        // "BO" shares one half with each of the others: it sets sair as "CA" does, but leaves
        // agent and customer disabled as "CO" does.
        EXPECT_EQ(j.sair, o != "CO");
        EXPECT_EQ(j.DBEdit1->isEnabled(), o == "CA");
        EXPECT_EQ(j.DBEdit4->isEnabled(), o == "CA");
        EXPECT_EQ(j.modalResult(), o == "CO" ? ui::mrCancel : ui::mrNone);
    }
}

// The save question on closing comes only while the window still owes it.
TEST_F(AberturaConfiguracaoTest, FechamentoPerguntaSoQuandoExibeMensagem) {
    for (const bool exibe : {false, true}) {
        SCOPED_TRACE(exibe);
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        // Changes the order in both passes, so that exibeMensagem is the one difference between
        // them.
        campo("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-90522"));
        j.exibeMensagem = exibe;
        // The pattern "." accepts whatever non-empty text the question has; what matters is the
        // cancel answer.
        if (exibe) dialogs.expectMatch(QStringLiteral("."), ui::mrCancel);
        ui::CloseAction acao = ui::CloseAction::Hide;
        j.FormClose(&j, acao);
        dialogs.verify();
        // Cancelling the question turns the action into None, which keeps the window open. Without
        // the question the Hide passed in comes back unchanged.
        EXPECT_EQ(acao, exibe ? ui::CloseAction::None : ui::CloseAction::Hide);
    }
}

TEST_F(AberturaConfiguracaoTest, PrecoPorTabelaPelaConfiguracao) {
    struct Caso {
        const char* valor;
        bool esperado;
    };
    // Nothing but 1 turns the price tables on: NULL, 0 and 2 all count as off.
    for (const Caso c : {Caso{"NULL", false}, Caso{"1", true}, Caso{"0", false}, Caso{"2", false}}) {
        SCOPED_TRACE(c.valor);
        // The value is joined into the statement as text so that the same line can write the
        // keyword NULL as well as a number.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_TABELA_PRECO = ") + QString::fromLatin1(c.valor));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        EXPECT_EQ(j.ValidaTabelaPreco(), c.esperado);
    }
    // A configuration that cannot be read means no price tables.
    exec("DELETE FROM ZELTA.CONFIG_ZELTA");
    EXPECT_FALSE(detalhe->ValidaTabelaPreco());
}

// The delivery date edit follows its box; unticking clears the date.
TEST_F(AberturaConfiguracaoTest, DataDeEntregaPelaCaixa) {
    struct Caso {
        int pedido;
        bool marcada;
    };
    // Order 4101 opens with a delivery date and so with the box ticked; 4107 has none and opens
    // unticked.
    for (const Caso c : {Caso{4101, true}, Caso{4107, false}}) {
        SCOPED_TRACE(c.pedido);
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(c.pedido);
        EXPECT_EQ(j.CheckBox1->isChecked(), c.marcada);
        EXPECT_EQ(j.ZozazoDBDateTimeEdit1->isEnabled(), c.marcada);
        if (!c.marcada) {
            EXPECT_TRUE(campo("DATA_ENTREGA").isNull());
            continue;
        }
        // setChecked changes the box without emitting clicked, so the click handler is called by
        // hand after it, here and for the ticking below.
        j.CheckBox1->setChecked(false);
        j.CheckBox1Click();
        EXPECT_TRUE(campo("DATA_ENTREGA").isNull());
        EXPECT_FALSE(j.ZozazoDBDateTimeEdit1->isEnabled());
        j.CheckBox1->setChecked(true);
        j.CheckBox1Click();
        EXPECT_TRUE(j.ZozazoDBDateTimeEdit1->isEnabled());
    }
}

// The customer's own address, or one of its delivery places with its lines.
TEST_F(AberturaConfiguracaoTest, EnderecoPrincipalOuOutroLocalDeEntrega) {
    // Loads the delivery places that the cases refer to, before an order is opened.
    carregaDemo(db, QStringLiteral("37_pedidos_entrega.sql"));
    struct Caso {
        int pedido;
        const char* preparo;
        bool principal, aberto;
        const char* linhas;    // bairro|cidade|cep|uf of the place
        const char* descricao; // the place in one line
        int locais;            // the customer's places offered under "Outro"
    };
    // The order of the rows matters. The second gives order 4101 the place 3702 through its
    // preparo, and nothing here resets it in the database, so the row expecting the main address
    // for the same order has to run first.
    const Caso casos[] = {
        {4101, "", true, true, "|||", "", 2},
        {4101, "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 3702 WHERE SEQUENCIAL_PEDIDO = 31101", false,
         true, "Bairro: Tiradentes|Cidade: CAMPO GRANDE|Cep: 79041000|UF: MS",
         "Loja Tiradentes - Av. Tiradentes - Tiradentes - CAMPO GRANDE/MS", 2},
        // A closed order shows its place and lets nothing change.
        {4103, "", false, false, "Bairro: Nova Lima|Cidade: CAMPO GRANDE|Cep: 79017010|UF: MS",
         "Câmara Fria Nova Lima - Rua Ceará, 3410 - Nova Lima - CAMPO GRANDE/MS", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(c.pedido);
        EXPECT_EQ(j.check_enderecoprincipal->isChecked(), c.principal);
        EXPECT_EQ(j.check_outro->isChecked(), !c.principal);
        // The list of places needs another place chosen and an open order, while the main address
        // box is enabled when it is the one ticked. For 4101 with place 3702 the list is on and
        // the box off; for the closed 4103 both are off.
        EXPECT_EQ(j.DBLookupComboBox2->isEnabled(), !c.principal && c.aberto);
        EXPECT_EQ(j.check_enderecoprincipal->isEnabled(), c.principal && c.aberto);
        // The customer's own address is the same in all three cases, whichever delivery place the
        // order has.
        EXPECT_EQ(j.Q_LocalEntrega.fieldByName("ENDERECO_CLIENTE").asString(),
                  QStringLiteral("Endereço: Av. Afonso Pena, 1200"));
        EXPECT_EQ(j.Q_LocalEntrega.fieldByName("BAIRRO_CLIENTE").asString(),
                  QStringLiteral("Bairro: Centro"));
        // Joins the four labels for one comparison; with the main address they are all empty,
        // which gives "|||".
        const QString linhas = QStringList{j.lb_bairro_local_entrega->text(), j.lb_cidade_local_entrega->text(),
                                           j.lb_cep_local_entrega->text(), j.lb_uf_local_entrega->text()}
                                   .join(QLatin1Char('|'));
        EXPECT_EQ(linhas, QString::fromUtf8(c.linhas));
        EXPECT_EQ(j.Q_LocalEntrega.fieldByName("DESCRICAO_LOCAL_ENTREGA").asString(),
                  QString::fromUtf8(c.descricao));
        // The closed order stops here, after its picture is saved, because the steps below change
        // the delivery place.
        if (!c.aberto) {
            j.PageControl1->setCurrentWidget(j.Tab_LocalEntrega);
            showActive(j);
            EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_local_entrega.png")));
            continue;
        }
        if (!c.principal) {
            // Back to the main address: the place goes and its lines are cleared.
            j.check_enderecoprincipal->setChecked(true);
            // The handler has to clear the order's field, untick the other box, disable the list
            // and empty the labels. The test itself sets nothing but the main address box.
            j.check_enderecoprincipalClick();
            EXPECT_TRUE(campo("SEQUENCIAL_LOCAL_ENTREGA").isNull());
            EXPECT_FALSE(j.check_outro->isChecked());
            EXPECT_FALSE(j.DBLookupComboBox2->isEnabled());
            EXPECT_TRUE(j.lb_bairro_local_entrega->text().isEmpty());
        }
        // "Outro" offers every place of the customer.
        j.check_outro->setChecked(true);
        j.check_outroClick();
        // For 4101 the count is 2 both when starting from the main address and after coming back
        // from place 3702, so an earlier choice doesn't narrow the list.
        EXPECT_EQ(j.Q_LocalEntrega.recordCount(), c.locais);
        EXPECT_TRUE(j.DBLookupComboBox2->isEnabled());
        EXPECT_FALSE(j.check_enderecoprincipal->isChecked());
    }
}

// The items are priced for the payment condition: it may change only while the order has none.
TEST_F(AberturaConfiguracaoTest, CondicaoDePagamentoSoSemItens) {
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // Found by object name and asserted, since a missing edit would otherwise be a null pointer in
    // the checks below.
    auto* condicao = j.findChild<ui::DBEdit*>(QStringLiteral("DBEdit6"));
    ASSERT_TRUE(condicao);
    EXPECT_EQ(j.QuantidadeItensPedido(31101), 1);
    EXPECT_TRUE(condicao->isReadOnly());
    // The last item goes: the condition is free again.
    exec("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101");
    j.HabilitaCondicaoPagamento();
    EXPECT_EQ(j.QuantidadeItensPedido(31101), 0);
    EXPECT_FALSE(condicao->isReadOnly());
}

} // namespace zelta::test
