// The billing window's shipping tab on the distributor of the simplified
// manual process (company 12): which orders load, the shipped figures
// written at once, their refusals, a change another clerk made meanwhile,
// the conclusion (button and F5), the order edit and the tab's picture.
#include "tests/billing/FaturamentoFixture.h"

#include "frame/U_Erro.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/uisupport/Clerk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <thread>
#include <QTest>
#include <QTreeView>

namespace zelta::test {
namespace {

class Expedicao : public FaturamentoTest {
protected:
    // Another clerk's session of a shared database file, for the lost-update case.
    Expedicao() = default;
    explicit Expedicao(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}

    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, "66_expedicao_manual.sql");
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(12); END;"));
        RegistraEdicaoPedido(nullptr);
    }
    void TearDown() override {
        RegistraEdicaoPedido(nullptr);
        FaturamentoTest::TearDown();
    }

    TF_Faturamento& abreExpedicao() {
        TF_Faturamento& f = abre();
        EXPECT_EQ(f.pgcPrincipal->activePage(), f.tbsExpedicao);
        return f;
    }

    // Types the order into the box and presses Enter.
    void localiza(const QString& pedido) {
        janela->edtPedidoExpedicao->setFocus();
        janela->edtPedidoExpedicao->setText(pedido);
        pressKey(*janela, Qt::Key_Return);
    }

    // Types into a cell of the shipping grid and closes its editor.
    void digita(int item, const char* coluna, const QString& texto) {
        ui::DataGrid* g = janela->viewPedidoExpedicao;
        QAbstractItemModel* m = g->view()->model();
        const int col = g->column(QString::fromLatin1(coluna))->index();
        for (int r = 0; r < m->rowCount(); ++r) {
            const int linha = janela->Q_Item_Pedido.atRow(
                r, [this] { return int(janela->Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asInteger()); });
            if (linha != item) continue;
            const QModelIndex idx = m->index(r, col);
            g->view()->setCurrentIndex(idx);
            // What the cell's editor does when the clerk presses Enter.
            m->setData(idx, texto, Qt::EditRole);
            emit g->view()->itemDelegate()->closeEditor(nullptr, QAbstractItemDelegate::SubmitModelCache);
            return;
        }
        ADD_FAILURE() << "item " << item << " is not in the grid";
    }

    QString item(int sequencial) {
        return render(
            db.rows(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR, EXPEDIDO "
                                   "  FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                        .arg(sequencial)));
    }
};

TEST_F(Expedicao, OrdersThatCannotBeShippedAreRefusedAndTheTabStaysEmpty) {
    TF_Faturamento& f = abreExpedicao();
    struct Caso {
        const char* pedido;
        const char* mensagem;
        int resposta;
    } casos[] = {
        {"", "Informe o número do pedido!", ui::mrOk},
        {"  ", "Informe o número do pedido!", ui::mrOk},
        {"99999", "Pedido não encontrado!", ui::mrOk},
        // An order of company 10 is not found from company 12.
        {"8101", "Pedido não encontrado!", ui::mrOk},
        {"8203", "Pedido já faturado. Nenhuma alteração será permitida.", ui::mrOk},
        {"8204", "Pedido deve estar com situação \"Aprovado\".", ui::mrOk},
        {"8202", "Pedido já foi expedido. Deseja alterar os dados de expedição?", ui::mrNo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        dialogs.expect(QString::fromUtf8(c.mensagem), c.resposta).type(ui::mtWarning);
        localiza(QString::fromLatin1(c.pedido));
        dialogs.verify();
        EXPECT_FALSE(f.Q_Pedido.active());
        EXPECT_FALSE(f.Q_Item_Pedido.active());
        EXPECT_EQ(focusedName(), QStringLiteral("edtPedidoExpedicao"));
    }
    // Yes to the question on a shipped order opens it for changes.
    dialogs.expect(QStringLiteral("Pedido já foi expedido. Deseja alterar os dados de expedição?"), ui::mrYes);
    localiza(QStringLiteral("8202"));
    EXPECT_EQ(f.Q_Item_Pedido.rowCount(), 1);
}

TEST_F(Expedicao, AnApprovedOrderLoadsItsHandReadItemsWithTheOrderedFiguresAsDefaults) {
    TF_Faturamento& f = abreExpedicao();
    localiza(QStringLiteral("8201"));
    EXPECT_EQ(f.Q_Pedido.fieldByName("NOME_CLIENTE").asString(), QStringLiteral("Mercearia Vila Carvalho Ltda"));
    EXPECT_EQ(f.Q_Pedido.fieldByName("RAZAO_SOCIAL_REPRESENTANTE").asString(),
              QStringLiteral("Tavares Representações Comerciais Ltda"));
    // The header shows the order: each name with its code beside it.
    for (const auto& [codigo, nome] : {std::pair{"DBTextCliente", "DBTextNomeCliente"},
                                       std::pair{"DBTextRepresentante", "DBTextNomeRepresentante"},
                                       std::pair{"DBTextCategoria", "DBTextDescricaoCategoria"}}) {
        auto* c = find<QLabel>(f, QString::fromLatin1(codigo));
        auto* n = find<QLabel>(f, QString::fromLatin1(nome));
        ASSERT_TRUE(c && n) << codigo;
        EXPECT_FALSE(c->text().isEmpty()) << codigo;
        EXPECT_EQ(c->parentWidget(), n->parentWidget()) << codigo;
        EXPECT_LT(c->geometry().right(), n->geometry().left()) << codigo;
        EXPECT_EQ(c->geometry().top(), n->geometry().top()) << codigo;
    }
    EXPECT_EQ(find<QLabel>(f, QStringLiteral("DBTextNomeCliente"))->text(), QStringLiteral("Mercearia Vila Carvalho Ltda"));
    EXPECT_EQ(find<QLabel>(f, QStringLiteral("DBTextNomeRepresentante"))->text(),
              QStringLiteral("Tavares Representações Comerciais Ltda"));
    EXPECT_FALSE(find<QLabel>(f, QStringLiteral("DBTextDataEmissao"))->text().isEmpty());
    // 8 boxes of 12.5 kg; 96.35 kg of a weight item; the scanner's item is not shown.
    QStringList linhas;
    for (int r = 0; r < f.Q_Item_Pedido.rowCount(); ++r)
        linhas << f.Q_Item_Pedido.atRow(r, [&f] {
            auto d = [&f](const char* c) { return f.Q_Item_Pedido.fieldByName(c).asDecimal().toString(); };
            return d("SEQUENCIAL_ITEM_PEDIDO") + u'|' + d("QUANTIDADE_EXPEDIDO") + u'|' + d("QUANTIDADE_PESO") + u'|' +
                   d("QUANTIDADE_UND_PEDIDO") + u'|' + d("QUANTIDADE_PESO_PEDIDO") + u'|' +
                   d("VALOR_ITEM_PEDIDO_FECHAMENTO");
        });
    // 100 kg x 187.43 is not the value: a box item is priced by box (8 x 187.43);
    // the weight item by its kilos (96.35 x 38.79 = 3737.4165).
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("820101|8|100|8|100|1499.44"),
                                   QStringLiteral("820102|96.35|96.35|96.35|96.35|3737.42")}));
    EXPECT_EQ(f.Q_Item_Pedido.fieldByName("VALOR_TOTAL").asDecimal().toString(), QStringLiteral("5236.86"));
    EXPECT_EQ(f.Q_Item_Pedido.fieldByName("QUANTIDADE_QUILOS").asDecimal().toString(), QStringLiteral("196.35"));
    // The first item is current, its weight in the grid's format; the grid has the focus.
    EXPECT_EQ(f.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").displayText(), QStringLiteral("100,000"));
    EXPECT_EQ(focusedName(), QStringLiteral("viewPedidoExpedicao_View"));
}

TEST_F(Expedicao, ATypedFigureIsWrittenAtOnceAndClearsTheItemsShippedFlag) {
    TF_Faturamento& f = abreExpedicao();
    dialogs.expect(QStringLiteral("Pedido já foi expedido. Deseja alterar os dados de expedição?"), ui::mrYes);
    localiza(QStringLiteral("8202"));
    digita(820201, "viewPedidoExpedicaoQUANTIDADE_EXPEDIDO", QStringLiteral("3"));
    EXPECT_EQ(item(820201), QStringLiteral("3|50.35|3|0"));
    digita(820201, "viewPedidoExpedicaoQUANTIDADE_PESO", QStringLiteral("37,815"));
    EXPECT_EQ(item(820201), QStringLiteral("3|37.815|3|0"));
    EXPECT_FALSE(f.Q_Item_Pedido.updatesPending());
}

TEST_F(Expedicao, NegativeOrBlankFiguresAreRefusedAndNothingIsWritten) {
    TF_Faturamento& f = abreExpedicao();
    localiza(QStringLiteral("8201"));
    struct Caso {
        const char* coluna;
        const char* texto;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"viewPedidoExpedicaoQUANTIDADE_EXPEDIDO", "", "A \"quantidade\" não pode ser menor que zero!",
         "viewPedidoExpedicaoQUANTIDADE_EXPEDIDO"},
        {"viewPedidoExpedicaoQUANTIDADE_EXPEDIDO", "-0,5", "A \"quantidade\" não pode ser menor que zero!",
         "viewPedidoExpedicaoQUANTIDADE_EXPEDIDO"},
        {"viewPedidoExpedicaoQUANTIDADE_PESO", "-12,5", "O \"peso\" não pode ser menor zero!",
         "viewPedidoExpedicaoQUANTIDADE_PESO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
        digita(820101, c.coluna, QString::fromLatin1(c.texto));
        dialogs.verify();
        EXPECT_EQ(f.viewPedidoExpedicao->selectedColumn()->objectName(), QString::fromLatin1(c.foco));
        EXPECT_EQ(item(820101), QStringLiteral("0|0|0|0"));
        f.Q_Item_Pedido.cancel();
    }
}

TEST_F(Expedicao, ConcludingFlagsEveryItemOfTheOrderAndClearsTheTab) {
    TF_Faturamento& f = abreExpedicao();
    for (int tecla : {0, int(Qt::Key_F5)}) {
        SCOPED_TRACE(tecla);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 8201"));
        localiza(QStringLiteral("8201"));
        // No leaves everything as it was.
        dialogs.expect(QStringLiteral("Deseja concluir a expedição do pedido?"), ui::mrNo);
        tecla ? pressKey(f, tecla) : (void)click(f, QStringLiteral("btnConcluirExpedicao"));
        EXPECT_TRUE(f.Q_Item_Pedido.active());
        dialogs.expect(QStringLiteral("Deseja concluir a expedição do pedido?"), ui::mrYes);
        tecla ? pressKey(f, tecla) : (void)click(f, QStringLiteral("btnConcluirExpedicao"));
        dialogs.verify();
        // The scanner's item (mode "M") is flagged too; other orders are not touched.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                                " WHERE SEQUENCIAL_PEDIDO IN (8201, 8204) ORDER BY 1"))),
                  QStringLiteral("820101|1;820102|1;820103|1;820401|0"));
        EXPECT_FALSE(f.Q_Pedido.active());
        EXPECT_TRUE(f.edtPedidoExpedicao->text().isEmpty());
        EXPECT_EQ(focusedName(), QStringLiteral("edtPedidoExpedicao"));
    }
}

TEST_F(Expedicao, EditingTheOrderOpensTheOrderWindowsAndReloadsIt) {
    TF_Faturamento& f = abreExpedicao();
    localiza(QStringLiteral("8201"));
    // Without the order windows the button says so.
    dialogs.expect(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
    click(f, QStringLiteral("btnEditarPedido"));
    dialogs.verify();

    static QString chamada;
    chamada.clear();
    RegistraEdicaoPedido([](double empresa, double pedido, const QDate& emissao) {
        chamada = QStringLiteral("%1|%2|%3").arg(empresa).arg(pedido).arg(emissao.toString(Qt::ISODate));
        return true;
    });
    // What the clerk changes in the order window shows when the order is read again.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 9 WHERE SEQUENCIAL_ITEM_PEDIDO = 820101"));
    click(f, QStringLiteral("btnEditarPedido"));
    EXPECT_EQ(chamada, QStringLiteral("12|8201|") + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(f.Q_Item_Pedido.fieldByName("QUANTIDADE_UND_PEDIDO").asDecimal().toString(), QStringLiteral("9"));
    EXPECT_EQ(f.viewPedidoExpedicao->selectedColumn()->objectName(),
              QStringLiteral("viewPedidoExpedicaoQUANTIDADE_EXPEDIDO"));
}

TEST_F(Expedicao, PicturesTheShippingTab) {
    TF_Faturamento& f = abreExpedicao();
    f.resize(1280, 780);
    localiza(QStringLiteral("8201"));
    EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Faturamento_expedicao.png")));
    // What was sold and what is shipped, each under its band; nothing cut.
    EXPECT_EQ(f.viewPedidoExpedicao->bands(),
              (QStringList{QString(), QStringLiteral("Vendido"), QStringLiteral("Expedido")}));
    EXPECT_EQ(textosCortados(f).toStdString(), "");
}

// Two clerks on one database file: the figure the other typed after this
// window read the item is not overwritten.
class ExpedicaoDuasEstacoes : private ArquivoCompartilhado, public Expedicao {
protected:
    ExpedicaoDuasEstacoes() : Expedicao(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(ExpedicaoDuasEstacoes, AFigureAnotherClerkWroteMeanwhileIsNotOverwritten) {
    abreExpedicao();
    localiza(QStringLiteral("8201"));
    outro->execute(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 7, QUANTIDADE_PESO = 87.65 "
                       " WHERE SEQUENCIAL_ITEM_PEDIDO = 820101"));
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
        e.close();
    });
    digita(820101, "viewPedidoExpedicaoQUANTIDADE_EXPEDIDO", QStringLiteral("6"));
    runner.verify();
    EXPECT_EQ(item(820101), QStringLiteral("7|87.65|0|0"));
}

// The other clerk holds a transaction that changes the item across this
// clerk's Enter: the save waits for it and, once it commits, is refused; the
// other's figures stand. Without the save's check of the row it read, the
// write would wait as well and then overwrite them.
TEST_F(ExpedicaoDuasEstacoes, AFigureChangedInATransactionHeldAcrossTheClickIsNotOverwritten) {
    abreExpedicao();
    localiza(QStringLiteral("8201"));
    const QString antes = item(820101);
    outro->startTransaction();
    db::Params nada;
    outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 7, QUANTIDADE_PESO = 87.65 "
                                  " WHERE SEQUENCIAL_ITEM_PEDIDO = 820101"),
                   nada);
    std::thread conclui([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        outro->commit();
    });
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
        e.close();
    });
    digita(820101, "viewPedidoExpedicaoQUANTIDADE_EXPEDIDO", QStringLiteral("6"));
    conclui.join();
    runner.verify();
    EXPECT_NE(item(820101), antes);
    EXPECT_EQ(item(820101), QStringLiteral("7|87.65|0|0"));
}

// The conclusion flags the order's items only while the order is as read:
// billed or cancelled by another clerk, or given an item, while the question
// is up, it is refused and no item is flagged.
TEST_F(ExpedicaoDuasEstacoes, ConcludingAnOrderChangedMeanwhileFlagsNothing) {
    const struct {
        const char* caso;
        const char* outro; // committed by the other clerk while the question is up ("" nothing)
        const char* depois;
    } casos[] = {
        {"como lido", "", "820101|1;820102|1;820103|1"},
        {"faturado por outro", "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8201",
         "820101|0;820102|0;820103|0"},
        {"cancelado por outro", "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 8201",
         "820101|0;820102|0;820103|0"},
        {"item mudado de pedido por outro",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PEDIDO = 8201 WHERE SEQUENCIAL_ITEM_PEDIDO = 820401",
         "820101|0;820102|0;820103|0;820401|0"},
    };
    TF_Faturamento& f = abreExpedicao();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO IN (8201, 8204)"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PEDIDO = 8204 WHERE SEQUENCIAL_ITEM_PEDIDO = 820401"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 8201"));
        localiza(QStringLiteral("8201"));
        const QString outroSql = QString::fromLatin1(c.outro);
        auto& pergunta = dialogs.expect(QStringLiteral("Deseja concluir a expedição do pedido?"), ui::mrYes);
        if (!outroSql.isEmpty()) {
            pergunta.meanwhile([&] { outro->execute(outroSql); });
            runner.expectForm<TF_Erro>([](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                e.close();
            });
        }
        click(f, QStringLiteral("btnConcluirExpedicao"));
        dialogs.verify();
        runner.verify();
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                                " WHERE SEQUENCIAL_PEDIDO = 8201 ORDER BY 1"))),
                  QString::fromLatin1(c.depois));
    }
}

} // namespace
} // namespace zelta::test
