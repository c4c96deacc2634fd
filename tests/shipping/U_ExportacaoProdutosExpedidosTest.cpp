#include "shipping/U_ExportacaoProdutosExpedidos.h"

#include "platform/db/Query.h"
#include "tests/billing/FaturamentoFixture.h"
#include "frame/U_Erro.h"
#include "server/StandIns.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace zelta::test {
namespace {

// Two open local orders of one load: 96001 holds boxes B1 and B2 of picanha,
// 96002 (whose category keeps the reception consistency) has an item of it.
class TransferenciaLocal : public FaturamentoTest {
protected:
    TransferenciaLocal() = default;
    explicit TransferenciaLocal(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : FaturamentoTest(std::move(sessao)) {}
    void SetUp() override {
        FaturamentoTest::SetUp();
        const char* const linhas[] = {
            "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, GERA_CONSISTENCIA_ENTRADA) "
            "VALUES (9601, 'Venda com conferência na recepção', 1, 1)",
            "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) "
            "VALUES (96001, 10, 5101, 'A', 2001)",
            "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, "
            " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (96002, 10, 5101, 'A', 2002, 9601)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (960011, 96001, 7002)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (960021, 96002, 7002)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
            " QUANTIDADE) VALUES (96101, 960011, 'B1', 7002, 12.47, 1)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
            " QUANTIDADE) VALUES (96102, 960011, 'B2', 7002, 12.93, 1)",
        };
        for (const char* l : linhas) db.exec(QString::fromUtf8(l));
    }
};

// Each re-pointed box is recorded in the reception consistency of the order it
// went to, in the move's own transaction.
TEST_F(TransferenciaLocal, EachMovedBoxIsRecordedInTheDestinationsReceptionConsistency) {
    auto* j = new TF_ExportacaoProdutosExpedidos(nullptr);
    const auto libera = qScopeGuard([j] { j->free(); });
    showActive(*j);
    j->nedtPedOrigem->setText(QStringLiteral("96001"));
    ASSERT_TRUE(j->nedtPedOrigemExit());
    ASSERT_TRUE(j->nedtItemOrigemExit());
    j->nedtPedDestino->setText(QStringLiteral("96002"));
    ASSERT_TRUE(j->nedtPedDestinoExit());
    ASSERT_TRUE(j->nedtItemDestinoExit());
    dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                   ui::mrYes);
    click(*j, QStringLiteral("btnOrigemDestinoTodos"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 960021"))
                  .toInt(),
              2);
    db::Query q(QStringLiteral("Data_Base"));
    q.open(QStringLiteral("SELECT SEQUENCIAL_PEDIDO || ':' || NUMERO_CAIXA L FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY NUMERO_CAIXA"));
    QStringList registros;
    for (q.first(); !q.eof(); q.next()) registros << q.fieldByName("L").asString();
    EXPECT_EQ(registros, (QStringList{QStringLiteral("96002:B1"), QStringLiteral("96002:B2")}));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// A replicated installation: the library's database (the shared file, with the
// two local orders above) and the master database file, attached as the link
// MASTER. On the master, 97001 has an item of picanha and 97002 holds box M1.
class TransferenciaMaster : private ArquivoCompartilhado, public TransferenciaLocal {
protected:
    TransferenciaMaster() : TransferenciaLocal(arquivo.open()) {}
    void SetUp() override {
        TransferenciaLocal::SetUp();
        master = masterArquivo.open();
        db.engine().attachDatabaseLink(QStringLiteral("MASTER"), masterArquivo.path());
        const char* const linhas[] = {
            "INSERT INTO ZELTA_VEN.PRODUTO@MASTER SELECT * FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 7002",
            "UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = NOME WHERE CODIGO_CLIENTE IN (2001, 2002)",
            "INSERT INTO ZELTA_FIN.CLIENTE@MASTER SELECT * FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE IN (2001, 2002)",
            "INSERT INTO ZELTA_VEN.PEDIDO@MASTER (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, CODIGO_CLIENTE) VALUES (97001, 10, 'A', 2002)",
            "INSERT INTO ZELTA_VEN.PEDIDO@MASTER (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, CODIGO_CLIENTE) VALUES (97002, 10, 'A', 2001)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO@MASTER (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO)"
            " VALUES (970011, 97001, 7002, 0)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO@MASTER (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (970021, 97002, 7002)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO,"
            " PESO, QUANTIDADE, SEQUENCIAL_CONTA_CORRENTE, LIBERADO) VALUES (97101, 970021, 'M1', 7002, 13.07, 1, 555, 0)",
        };
        for (const char* l : linhas) db.exec(QString::fromUtf8(l));
        // What replication mode each side is in, as the server's triggers see it.
        db::oracompat::Routine modo;
        modo.name = QStringLiteral("ZELTA.PKG_RPL.MODO_TESTE");
        modo.returnType = db::oracompat::SqlType::number(1, 0);
        modo.body = [](db::oracompat::RoutineCall& call) {
            return call.session.packageState.value(QString::fromLatin1(server::kReplicationMode), 0);
        };
        db.routines().add(modo);
    }
    void TearDown() override {
        if (janela) janela->free();
        TransferenciaLocal::TearDown();
    }
    // The window with both orders chosen and both lists loaded.
    TF_ExportacaoProdutosExpedidos& abreJanela(int origem, int destino) {
        janela = new TF_ExportacaoProdutosExpedidos(nullptr);
        showActive(*janela);
        janela->nedtPedOrigem->setText(QString::number(origem));
        EXPECT_TRUE(janela->nedtPedOrigemExit());
        EXPECT_TRUE(janela->nedtItemOrigemExit());
        janela->nedtPedDestino->setText(QString::number(destino));
        EXPECT_TRUE(janela->nedtPedDestinoExit());
        EXPECT_TRUE(janela->nedtItemDestinoExit());
        return *janela;
    }
    void moveTudo() {
        dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                       ui::mrYes);
        click(*janela, QStringLiteral("btnOrigemDestinoTodos"));
    }
    QString linhas(const QString& sql) { return render(db.rows(sql)); }
    QString modos() { return linhas("SELECT ZELTA.PKG_RPL.MODO_TESTE, ZELTA.PKG_RPL.MODO_TESTE@MASTER FROM DUAL"); }

    TestDatabaseFile masterArquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> master;
    TF_ExportacaoProdutosExpedidos* janela = nullptr;
};

constexpr const char* kCaixasMaster =
    "SELECT NUMERO_CAIXA, SEQUENCIAL_ITEM_PEDIDO, LIBERADO, NVL(TO_CHAR(SEQUENCIAL_CONTA_CORRENTE), '-'), USUARIO_CRIACAO, PESO"
    "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER ORDER BY NUMERO_CAIXA";

// Orders found only on the master are looked up there; the lists read the master's boxes.
TEST_F(TransferenciaMaster, OrdersOnlyOnTheMasterAreFoundThere) {
    auto& j = abreJanela(96001, 97001);
    EXPECT_EQ(j.link_PedidoOrigem, QStringLiteral("LOCAL"));
    EXPECT_EQ(j.link_PedidoDestino, QStringLiteral("REMOTO"));
    EXPECT_EQ(j.lblClienteOrigem->text(), QStringLiteral("Supermercados Bom Preço Ltda"));
    EXPECT_EQ(j.lblClienteDestino->text(), QStringLiteral("Açougue Central de Dourados"));
    EXPECT_EQ(j.Q_Destino.recordCount(), 0);
    j.nedtPedDestino->setText(QStringLiteral("97002"));
    ASSERT_TRUE(j.nedtPedDestinoExit());
    ASSERT_TRUE(j.nedtItemDestinoExit());
    EXPECT_EQ(j.Q_Destino.fieldByName("NUMERO_CAIXA").asString(), QStringLiteral("M1"));
    // Neither side has it.
    j.nedtPedDestino->setText(QStringLiteral("97999"));
    dialogs.expect(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"), ui::mrOk);
    EXPECT_FALSE(j.nedtPedDestinoExit());
    // A billed order of the master is no destination.
    master->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 97001"));
    j.nedtPedDestino->setText(QStringLiteral("97001"));
    dialogs.expect(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"), ui::mrOk);
    EXPECT_FALSE(j.nedtPedDestinoExit());
    j.nedtPedDestino->setText(QStringLiteral("97002"));
    EXPECT_TRUE(j.nedtPedDestinoExit());
}

// Local to master: each box is copied under the master's item with a key of
// the master's sequence, released and created by this user; the local box goes.
TEST_F(TransferenciaMaster, LocalBoxesGoToAMasterOrderAsCopiesWithNewKeys) {
    abreJanela(96001, 97001);
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("TF_ExportacaoProdutosExpedidos_Master.png")));
    moveTudo();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA IN ('B1', 'B2')"), "0");
    EXPECT_EQ(linhas(kCaixasMaster), "B1|970011|1|-|OPERADOR|12.47;B2|970011|1|-|OPERADOR|12.93;M1|970021|0|555|NULL|13.07");
    const QList<QVariantList> chaves =
        db.rows("SELECT ID_ITEM_PEDIDO_LOTE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE NUMERO_CAIXA IN ('B1', 'B2')");
    for (const QVariantList& c : chaves) EXPECT_GE(c.value(0).toInt(), 1000);
    EXPECT_NE(chaves.value(0).value(0), chaves.value(1).value(0));
    for (const QVariantList& c : chaves) EXPECT_FALSE(c.value(0).toInt() == 96101 || c.value(0).toInt() == 96102);
    // The master's item is shipped; the move is recorded locally; replication is off on both sides.
    EXPECT_EQ(linhas("SELECT EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO@MASTER WHERE SEQUENCIAL_ITEM_PEDIDO = 970011"), "1");
    EXPECT_EQ(linhas("SELECT NUMERO_CAIXA || ':' || SEQUENCIAL_PEDIDO_ORIGEM || '>' || SEQUENCIAL_PEDIDO_DESTINO"
                     "  FROM ZELTA_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA"),
              "B1:96001>97001;B2:96001>97001");
    EXPECT_EQ(modos(), "0|0");
    // The master's own session sees the copies once the move committed.
    EXPECT_EQ(render(master->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE LIBERADO = 1")).rows), "2");
}

// Master to local: the copy takes a key of the local sequence; the master's box goes.
TEST_F(TransferenciaMaster, AMasterBoxComesToALocalOrder) {
    auto& j = abreJanela(97002, 96002);
    EXPECT_EQ(j.link_PedidoOrigem, QStringLiteral("REMOTO"));
    moveTudo();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE NUMERO_CAIXA = 'M1'"), "0");
    EXPECT_EQ(linhas("SELECT SEQUENCIAL_ITEM_PEDIDO, LIBERADO, NVL(TO_CHAR(SEQUENCIAL_CONTA_CORRENTE), '-'), PESO"
                     "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'M1'"),
              "960021|1|-|13.07");
    EXPECT_GE(db.value("SELECT ID_ITEM_PEDIDO_LOTE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'M1'").toInt(), 1000);
    EXPECT_EQ(linhas("SELECT EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 960021"), "1");
    EXPECT_EQ(modos(), "0|0");
    EXPECT_EQ(j.Q_Origem.recordCount(), 0);
    EXPECT_EQ(j.Q_Destino.recordCount(), 1);
}

// Master to master: the box is re-pointed on the master, keeps its key, and
// the master records it in its reception consistency call.
TEST_F(TransferenciaMaster, ABoxMovesBetweenTwoMasterOrdersInPlace) {
    master->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 9601 WHERE SEQUENCIAL_PEDIDO = 97001"));
    db.exec("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO@MASTER SELECT * FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 9601");
    abreJanela(97002, 97001);
    moveTudo();
    EXPECT_EQ(linhas("SELECT ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, LIBERADO FROM ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER"), "97101|970011|0");
    EXPECT_EQ(linhas("SELECT SEQUENCIAL_PEDIDO || ':' || NUMERO_CAIXA FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO@MASTER"), "97001:M1");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO"), "0");
    EXPECT_EQ(linhas("SELECT EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO@MASTER WHERE SEQUENCIAL_ITEM_PEDIDO = 970011"), "1");
    EXPECT_EQ(modos(), "0|0");
}

// A write on the master that fails undoes the whole move on both sides, and
// leaves replication mode off on both.
TEST_F(TransferenciaMaster, AFailingMasterWriteRollsBothSidesBack) {
    // The master's next key is already taken there.
    const int proxima = render(master->execute(QStringLiteral("SELECT ZELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL")).rows).toInt();
    master->execute(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA)"
                                   " VALUES (%1, 970011, 'X9')").arg(proxima + 1));
    abreJanela(96001, 97001);
    dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                   ui::mrYes);
    // The error reaches the clerk in the error window, with the server's text behind it.
    runner.expectForm<TF_Erro>([](TF_Erro& erro) {
        EXPECT_TRUE(erro.Memo1->toPlainText().contains(QStringLiteral("PK_ITEM_PEDIDO_LOTE"))) << erro.Memo1->toPlainText().toStdString();
        EXPECT_TRUE(erro.sMensagemTecnica.contains(QStringLiteral("ORA-00001"))) << erro.sMensagemTecnica.toStdString();
        click(erro, QStringLiteral("SpeedButton1"));
    });
    click(*janela, QStringLiteral("btnOrigemDestinoTodos"));
    EXPECT_EQ(linhas("SELECT NUMERO_CAIXA, SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA IN ('B1', 'B2')"
                     " ORDER BY 1"),
              "B1|960011;B2|960011");
    EXPECT_EQ(linhas("SELECT NUMERO_CAIXA FROM ZELTA_VEN.ITEM_PEDIDO_LOTE@MASTER ORDER BY 1"), "M1;X9");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM ZELTA_VEN.CONTROLE_ETIQUETA"), "0");
    EXPECT_EQ(linhas("SELECT EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO@MASTER WHERE SEQUENCIAL_ITEM_PEDIDO = 970011"), "0");
    EXPECT_EQ(modos(), "0|0");
    EXPECT_EQ(janela->Q_Origem.recordCount(), 2);
}

} // namespace
} // namespace zelta::test
