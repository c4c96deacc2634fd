// The order browser's grid: every listed order's items read at once and shown
// under the order, the footer, the situation colours, the buttons that follow
// the focused order (a contract order is never altered), the selection column
// and the audit line of an alteration.
#include "tests/orders/PedidosFixture.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "tests/uisupport/Clerk.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

namespace zelta::test {

class GradeNavegadorPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("66_pedido_navegador.sql"));
        db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1 WHERE USERNAME = 'OPERADOR'");
    }
    // The orders of the last week in every situation; `numero` narrows to one order.
    TF_DigitacaoPedido& lista(const QString& numero = QString()) {
        if (navegador) navegador->free();
        abreNavegador();
        situacoes({QStringLiteral("cbIncompletos"), QStringLiteral("cbPendentes"), QStringLiteral("cbAprovados"),
                   QStringLiteral("cbEmExpedicao"), QStringLiteral("cbExpedidos"), QStringLiteral("cbCancelados"),
                   QStringLiteral("cbFaturados"), QStringLiteral("cbReprovados")});
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), numero);
        return *navegador;
    }
    int linhaDoPedido(TF_DigitacaoPedido& n, int numero) {
        for (int linha = 0; linha < n.MainTable.rowCount(); ++linha)
            if (n.MainTable.atRow(linha, [&] { return n.MainTable.fieldByName("NUMERO_PEDIDO").asInteger(); }) ==
                numero)
                return linha;
        ADD_FAILURE() << "pedido " << numero << " fora da lista";
        return -1;
    }
    void focaPedido(TF_DigitacaoPedido& n, int numero) {
        ASSERT_TRUE(n.MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), numero));
    }
    QString rodape(TF_DigitacaoPedido& n, const char* coluna) {
        return n.grd_Pedido->footerText(n.grd_Pedido->column(QString::fromLatin1(coluna)));
    }
};

// Key 2 holds exactly the listed orders, one query brings all their items and
// each order shows its own under it with the sums line; an order with no item
// has no second level.
TEST_F(GradeNavegadorPedidoTest, ItensDeTodosOsPedidosSobCadaPedido) {
    db.exec(
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, "
        "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, USUARIO_DIGITACAO, "
        "SITUACAO_SINTEGRA, TIPO_FRETE) VALUES (38902, 10, 4892, 'E', 0, 2001, 3101, 3101, 3101, 3101, 1, 1, "
        "TRUNC(SYSDATE), 'OPERADOR', 'H', 'C')");
    TF_DigitacaoPedido& n = lista();
    QStringList listados;
    for (int linha = 0; linha < n.MainTable.rowCount(); ++linha)
        listados << n.MainTable.atRow(linha, [&] { return n.MainTable.fieldByName("SEQUENCIAL_PEDIDO").asString(); });
    listados.sort();
    QStringList chave2 = render(db.rows("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO"))
                             .split(QRegularExpression(QStringLiteral("[;\n]")), Qt::SkipEmptyParts);
    EXPECT_EQ(chave2, listados);

    ui::DataGrid* g = n.grd_Pedido;
    const int contrato = linhaDoPedido(n, 4891);
    const QList<int> itens = g->detailRows(contrato);
    ASSERT_EQ(itens.size(), 2);
    // Produto, Descrição, Quantidade, Peso, Und., Unitário, Total, Qtde Original; quantities by their rule
    // (two places, a third when the value has it).
    EXPECT_EQ(g->detailText(itens[0], 2), QStringLiteral("215,35"));
    EXPECT_EQ(g->detailText(itens[1], 2), QStringLiteral("87,65"));
    EXPECT_EQ(g->detailText(itens[1], 4), QStringLiteral("Peso"));
    EXPECT_EQ(g->detailText(itens[0], 6), QStringLiteral("4.263,93"));
    EXPECT_EQ(g->detailText(itens[1], 6), QStringLiteral("2.401,61"));
    EXPECT_EQ(g->detailSummaryText(contrato, 2), QStringLiteral("303,00"));
    EXPECT_EQ(g->detailSummaryText(contrato, 6), QStringLiteral("6.665,54"));
    EXPECT_EQ(g->detailSummaryText(contrato, 7), QStringLiteral("305,35"));
    EXPECT_EQ(g->detailSummaryText(contrato, 5), QString()); // unit prices are not added up
    EXPECT_EQ(g->detailRows(linhaDoPedido(n, 4103)).size(), 2);
    EXPECT_TRUE(g->detailRows(linhaDoPedido(n, 4892)).isEmpty());

    const QModelIndex semItens = g->view()->model()->index(linhaDoPedido(n, 4892), 0);
    EXPECT_EQ(g->view()->model()->rowCount(semItens), 0);
    ASSERT_TRUE(click(n, QStringLiteral("b_Expandir")));
    EXPECT_TRUE(g->isExpanded(contrato));
    EXPECT_TRUE(salvaArtefato(n, QStringLiteral("pedido_navegador_expandido.png")));
    ASSERT_TRUE(click(n, QStringLiteral("b_Retrair")));
    EXPECT_FALSE(g->isExpanded(contrato));
}

// "Quantidade->", the number of orders followed by " Pedidos" (nothing for an
// empty list), and exact sums of weight, discounts and value.
TEST_F(GradeNavegadorPedidoTest, Rodape) {
    db.exec(
        "UPDATE ZELTA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 12.35, DESCONTO_DUPLICATA = 0.1 "
        " WHERE SEQUENCIAL_PEDIDO = 38901");
    db.exec("UPDATE ZELTA_VEN.PEDIDO SET DESCONTO_ESPECIAL = 7.27 WHERE SEQUENCIAL_PEDIDO = 31103");
    struct Caso {
        const char* nome;
        const char* numero;
        const char* pedidos;
        const char* peso;
        const char* desconto;
        const char* valor;
    };
    const Caso casos[] = {
        {"um pedido", "4891", "1 Pedidos", "303,000", "12,45", "6.665,54"},
        {"nenhum pedido", "9999", "", "0,000", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_DigitacaoPedido& n = lista(QString::fromLatin1(c.numero));
        EXPECT_EQ(rodape(n, "view_PedidoCODIGO_EMPRESA"), QStringLiteral("Quantidade->"));
        EXPECT_EQ(rodape(n, "view_PedidoNUMERO_PEDIDO"), QString::fromUtf8(c.pedidos));
        EXPECT_EQ(rodape(n, "view_PedidoPESO"), QString::fromUtf8(c.peso));
        EXPECT_EQ(rodape(n, "view_PedidoTOTAL_DESCONTOS"), QString::fromUtf8(c.desconto));
        EXPECT_EQ(rodape(n, "view_PedidoVALOR_TOTAL_GRID"), QString::fromUtf8(c.valor));
    }
    TF_DigitacaoPedido& todos = lista();
    const QString quantos = QString::number(todos.MainTable.recordCount()) + QStringLiteral(" Pedidos");
    EXPECT_EQ(rodape(todos, "view_PedidoNUMERO_PEDIDO"), quantos);
    EXPECT_EQ(rodape(todos, "view_PedidoTOTAL_DESCONTOS"), QStringLiteral("19,72"));
}

// Each order's text has its situation's colour, the one its situation box
// shows; odd rows are light grey.
TEST_F(GradeNavegadorPedidoTest, CoresDaSituacao) {
    TF_DigitacaoPedido& n = lista();
    n.grd_Pedido->view()->clearSelection();
    QAbstractItemModel* m = n.grd_Pedido->view()->model();
    struct Caso {
        int numero;
        const char* situacao;
        QColor cor;
        const char* caixa;
    };
    const Caso casos[] = {
        {4101, "Incompleto", QColor(255, 0, 0), "cbIncompletos"},
        {4102, "Pendente", QColor(30, 144, 255), "cbPendentes"},
        {4891, "Aprovado", QColor(0, 0, 255), "cbAprovados"},
        {4106, "Cancelado", QColor(140, 0, 140), "cbCancelados"},
        {4105, "Faturado", QColor(128, 128, 128), "cbFaturados"},
    };
    // The focused row is drawn selected; leave it on an order not in the table.
    ASSERT_TRUE(n.MainTable.locate(QStringLiteral("NUMERO_PEDIDO"), 4107));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const int linha = linhaDoPedido(n, c.numero);
        EXPECT_EQ(n.MainTable.atRow(linha, [&] { return n.MainTable.fieldByName("SITUACAO_PED").asString(); }),
                  QString::fromLatin1(c.situacao));
        const QModelIndex i = m->index(linha, 5);
        EXPECT_EQ(m->data(i, Qt::ForegroundRole).value<QColor>(), c.cor);
        EXPECT_EQ(m->data(i, Qt::BackgroundRole).value<QColor>(),
                  linha % 2 == 1 ? QColor(244, 244, 244) : n.grd_Pedido->styles().content);
        auto* caixa = n.findChild<QCheckBox*>(QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->palette().color(QPalette::WindowText), c.cor);
    }
}

// The focused order sets the buttons: a cancelled order cannot be cancelled
// again, a clerk without the right cancels nothing, and a contract order is not
// altered by the button, the menu, a double click or Enter on its number.
TEST_F(GradeNavegadorPedidoTest, BotoesDoPedidoEmFoco) {
    struct Caso {
        const char* nome;
        int numero;
        int cancelarPedido;
        bool cancela, altera;
    };
    const Caso casos[] = {
        {"aberto", 4101, 1, true, true},
        {"cancelado", 4106, 1, false, true},
        {"sem direito de cancelar", 4101, 0, false, true},
        {"de contrato", 4891, 1, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = %1 WHERE USERNAME = 'OPERADOR'")
                    .arg(c.cancelarPedido));
        TF_DigitacaoPedido& n = lista();
        focaPedido(n, c.numero);
        EXPECT_EQ(n.B_Cancela->isEnabled(), c.cancela);
        EXPECT_EQ(n.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(n.Altera1->isEnabled(), c.altera);
    }

    // Every road to the contract order opens nothing (the runner fails on any form).
    TF_DigitacaoPedido& n = lista();
    focaPedido(n, 4891);
    n.B_AlteraClick(&n);
    n.Altera1->click();
    if (n.grd_Pedido->onDblClick) n.grd_Pedido->onDblClick(n.grd_Pedido);
    emit n.grd_Pedido->view()->doubleClicked(n.grd_Pedido->view()->currentIndex());
    n.ComboCampo->setCurrentText(QStringLiteral("Número Pedido"));
    n.ComboOperador->setCurrentText(QStringLiteral("="));
    n.Word_Search->setText(QStringLiteral("4891"));
    n.Word_SearchKeyDown(Qt::Key_Return);
    EXPECT_EQ(n.MainTable.recordCount(), 1);
    runner.verify();
    dialogs.verify();
    // Moving on to another order gives the button back.
    TF_DigitacaoPedido& outra = lista();
    focaPedido(outra, 4101);
    EXPECT_TRUE(outra.B_Altera->isEnabled());
}

// Ticking a row changes only the list: no rule runs, nothing is left to write,
// the order row is unchanged in the database. All, none, and inverting twice.
TEST_F(GradeNavegadorPedidoTest, ColunaDeSelecao) {
    TF_DigitacaoPedido& n = lista();
    const int total = n.MainTable.recordCount();
    ASSERT_GT(total, 3);
    const QString antes = render(db.rows("SELECT * FROM ZELTA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
    QAbstractItemModel* m = n.grd_Pedido->view()->model();
    const int coluna = n.grd_Pedido->column(QStringLiteral("view_PedidoSELECIONA"))->index();
    // The clerk ticks 4101 (incomplete: its save rules would refuse it) and 4891.
    for (int numero : {4101, 4891})
        ASSERT_TRUE(m->setData(m->index(linhaDoPedido(n, numero), coluna), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(n.QuantidadeSelecionados(), 2);
    EXPECT_FALSE(n.MainTable.updatesPending());
    EXPECT_FALSE(n.vSelecao);

    const auto marcados = [&] {
        QStringList r;
        for (int linha = 0; linha < n.MainTable.rowCount(); ++linha)
            n.MainTable.atRow(linha, [&] {
                if (n.MainTable.fieldByName("SELECIONA").asInteger() == 1)
                    r << n.MainTable.fieldByName("NUMERO_PEDIDO").asString();
            });
        r.sort();
        return r;
    };
    const QStringList escolhidos = marcados();
    EXPECT_EQ(escolhidos, QStringList({QStringLiteral("4101"), QStringLiteral("4891")}));
    focaPedido(n, 4103);
    ASSERT_TRUE(click(n, QStringLiteral("b_InverterSelecao")));
    EXPECT_EQ(n.QuantidadeSelecionados(), total - 2);
    EXPECT_EQ(n.MainTable.fieldByName("NUMERO_PEDIDO").asInteger(), 4103); // the focus stays
    ASSERT_TRUE(click(n, QStringLiteral("b_InverterSelecao")));
    EXPECT_EQ(marcados(), escolhidos);
    ASSERT_TRUE(click(n, QStringLiteral("b_SelecionarTodos")));
    EXPECT_EQ(n.QuantidadeSelecionados(), total);
    ASSERT_TRUE(click(n, QStringLiteral("b_DesmarcarTodos")));
    EXPECT_EQ(n.QuantidadeSelecionados(), 0);
    EXPECT_FALSE(n.MainTable.updatesPending());
    dialogs.verify();
    EXPECT_EQ(render(db.rows("SELECT * FROM ZELTA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO")), antes);
    // A new search starts with nothing ticked.
    ASSERT_TRUE(click(n, QStringLiteral("b_SelecionarTodos")));
    ASSERT_TRUE(click(n, QStringLiteral("B_Localiza")));
    EXPECT_EQ(n.QuantidadeSelecionados(), 0);
}

// An alteration writes its audit line only while auditing is on (1), with the
// texts as values: the customer's apostrophe is kept, not a fault of the statement.
TEST_F(GradeNavegadorPedidoTest, LogDeAlteracaoComAuditoriaLigada) {
    db.exec("UPDATE ZELTA_FIN.CLIENTE SET NOME_FANTAZIA = 'Açougue D''Ávila' WHERE CODIGO_CLIENTE = 2001");
    for (int ativa : {0, 1}) {
        SCOPED_TRACE(ativa);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_LOG_AUDITORIA = %1").arg(ativa));
        db.exec("DELETE FROM ZELTA.LOG_ZELTA");
        TF_DigitacaoPedido& n = lista(QStringLiteral("4101"));
        runner.expectForm<TF_DigitacaoPedidoDetalhe>([](TF_DigitacaoPedidoDetalhe& f) {
            f.MainTable->cancel();
            f.close();
        });
        n.B_AlteraClick(&n);
        runner.verify();
        const QString log = render(db.rows("SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM ZELTA.LOG_ZELTA"));
        if (ativa == 0) {
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
            continue;
        }
        EXPECT_TRUE(
            log.startsWith(QStringLiteral("OPERADOR|F_DigitacaoPedido|update|(Alteração): Pedido: 4101 - "
                                          "Usuário: OPERADOR; Data: ")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("; Cliente: 2001-Açougue D'Ávila; Agente: 3101-")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("; Qtde Itens: 1; Categoria Pedido: 3101"))) << log.toStdString();
    }
}

// "Exportar para Excel" writes the listed orders to the chosen spreadsheet.
TEST_F(GradeNavegadorPedidoTest, ExportaParaExcel) {
    TF_DigitacaoPedido& n = lista();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pedidos.xlsx"));
    dialogs.expectDialog(ui::DialogKind::SaveFile, arquivo);
    dialogs.expect(QStringLiteral("Exportação do grid concluída.")).type(ui::mtInformation);
    ASSERT_TRUE(click(n, QStringLiteral("btnExportaExcel")));
    dialogs.verify();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");
}

// The popup item "Estoque" opens the stock query as the button does.
TEST_F(GradeNavegadorPedidoTest, MenuEstoqueAbreAConsulta) {
    TF_DigitacaoPedido& n = lista();
    bool abriu = false;
    runner.expect(QStringLiteral("F_DigitacaoPedidoConsultaSaldo"), [&](QDialog& d) {
        abriu = true;
        d.close();
    });
    n.Estoque1->click();
    runner.verify();
    EXPECT_TRUE(abriu);
}

} // namespace zelta::test
