// The server side of cancelling a note records where its goods went: a closed
// reception of the returned boxes, or the approved order of a load billed
// instead. A reception or order the cancellation dialog could not have offered
// for the note is refused and nothing of the cancellation is written.
#include "platform/db/Connection.h"
#include "server/StandIns.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

// Note 8101 of company 11 bills order 501 of load 7; orders and receptions
// of the company and of company 12 around it.
struct CancelarNFe : ::testing::Test {
    test::TestDatabase db;

    void SetUp() override {
        db.exec(
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, TIPO_DOCUMENTO, "
            "SEQUENCIAL_PEDIDO) "
            "VALUES (8101, 11, 'P', 1, 501)");
        db.exec("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (11, 1)");
        // Invoice 9101 is the note's; reception 606 received the goods of another invoice.
        db.exec(
            "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (9101, "
            "11, 8101)");
        for (const char* pedido : {"(501, 11, 7, 'A')", "(502, 11, 7, 'A')", "(503, 11, 7, 'F')",
                                   "(504, 11, NULL, 'A')", "(505, 12, 8, 'A')"})
            db.exec(
                QStringLiteral(
                    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) "
                    "VALUES %1")
                    .arg(QLatin1String(pedido)));
        for (const char* recepcao : {"(601, 11, 'N', SYSDATE - 1, 9101)", "(602, 11, 'N', NULL, 9101)",
                                     "(603, 12, 'N', SYSDATE - 1, 9101)", "(604, 11, 'N', SYSDATE - 1, 9101)",
                                     "(605, 11, 'D', SYSDATE - 1, 9101)", "(606, 11, 'N', SYSDATE - 1, 9102)"})
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                        "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES %1")
                        .arg(QLatin1String(recepcao)));
        for (int recepcao : {601, 602, 603, 605, 606})
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                        "QUANTIDADE, PESO) VALUES (%1, %1, 12, 286.415)")
                        .arg(recepcao));
    }

    void cancela(const QVariant& recepcao, const QVariant& pedido, const QString& motivo = QStringLiteral("D")) {
        db.exec(QStringLiteral(
                    "BEGIN ZELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(8101, 0, 'Cliente desistiu da compra na entrega',"
                    " SYSDATE, :MOTIVO, :RECEPCAO, :PEDIDO); END;"),
                test::params({{"MOTIVO", motivo}, {"RECEPCAO", recepcao}, {"PEDIDO", pedido}}));
    }
    // Reason, reception, destination order and whether a cancellation date was written.
    QString gravado() {
        return test::render(
            db.rows("SELECT MOTIVO_CANCELAMENTO, RECEPCAO_CANCELAMENTO, PEDIDO_DESTINO_CANCELAMENTO,"
                    "       NVL2(DATA_CANCELAMENTO, 1, 0) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 8101"));
    }
};

} // namespace

TEST_F(CancelarNFe, RecordsTheReceptionOrTheDestinationItWasGiven) {
    const struct {
        const char* caso;
        QVariant recepcao, pedido;
        const char* motivo;
        const char* esperado;
    } casos[] = {
        {"closed reception with items", 601, QVariant(), "D", "D|601|NULL|1"},
        {"approved order of a load", QVariant(), 502, "N", "N|NULL|502|1"},
        {"zeros name nothing", 0, 0, "D", "D|NULL|NULL|1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(
            "UPDATE ZELTA_NFE.NOTA_FISCAL SET MOTIVO_CANCELAMENTO = NULL, RECEPCAO_CANCELAMENTO = NULL,"
            " PEDIDO_DESTINO_CANCELAMENTO = NULL, DATA_CANCELAMENTO = NULL WHERE ID_NOTA_FISCAL = 8101");
        cancela(c.recepcao, c.pedido, QString::fromLatin1(c.motivo));
        EXPECT_EQ(gravado(), QString::fromLatin1(c.esperado));
    }
    // The second call of a confirmed cancellation, without the dialog's values, keeps them.
    db.exec("UPDATE ZELTA_NFE.NOTA_FISCAL SET RECEPCAO_CANCELAMENTO = 601 WHERE ID_NOTA_FISCAL = 8101");
    cancela(QVariant(), QVariant(), QStringLiteral("N"));
    EXPECT_EQ(gravado(), QStringLiteral("N|601|NULL|1"));
}

TEST_F(CancelarNFe, RefusesAReceptionOrOrderTheDialogCouldNotOffer) {
    const struct {
        const char* caso;
        QVariant recepcao, pedido;
        const char* mensagem;
    } casos[] = {
        {"open reception", 602, QVariant(), "Recepção Física 602 não está encerrada"},
        {"reception of another company", 603, QVariant(), "Recepção Física 603"},
        {"reception without items", 604, QVariant(), "Recepção Física 604"},
        {"reception of another kind", 605, QVariant(), "Recepção Física 605"},
        {"reception of another invoice's goods", 606, QVariant(), "Recepção Física 606"},
        {"unknown reception", 699, QVariant(), "Recepção Física 699"},
        {"the note's own order", QVariant(), 501, "Pedido de Destino 501"},
        {"an order already billed", QVariant(), 503, "Pedido de Destino 503"},
        {"an order without a load", QVariant(), 504, "Pedido de Destino 504"},
        {"an order of another company", QVariant(), 505, "Pedido de Destino 505"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            cancela(c.recepcao, c.pedido);
            ADD_FAILURE() << "accepted";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-20001: "))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
        EXPECT_EQ(gravado(), QStringLiteral("NULL|NULL|NULL|0"));
    }
}
