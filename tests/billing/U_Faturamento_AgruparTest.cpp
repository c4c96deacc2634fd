// Grouping billed and authorised loads: the checks every ticked load must
// pass (nothing opens and nothing changes on a refusal), and the grouping
// proper, which moves the other loads' orders and invoices onto the lowest load.
#include "tests/billing/FaturamentoFixture.h"

#include "shipping/U_Faturamento_Agrupar_Romaneios.h"
#include "frame/C_Form.h"
#include "platform/ui/DataGrid.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

// Loads 5105 and 5106 travel on 5104's truck today and are authorised like it.
const char* const kCargasIrmas[] = {
    "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, SEQUENCIAL_REGIAO_VENDA, "
    " CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, LOCAL_EXPEDICAO) "
    "VALUES (5105, 10, TRUNC(SYSDATE) + 10/24, 'A', 1, 9, 'QAB1C23', 'MS', '0045875', 'E')",
    "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, SEQUENCIAL_REGIAO_VENDA, "
    " CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, LOCAL_EXPEDICAO) "
    "VALUES (5106, 10, TRUNC(SYSDATE) + 11/24, 'A', 1, 9, 'QAB1C23', 'MS', '0045876', 'E')",
    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
    " SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) VALUES (8161, 10, 31061, 5105, 2, 'F', 2002, 1, 1, 0)",
    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
    " SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) VALUES (8160, 10, 31060, 5105, 1, 'F', 2001, 1, 1, 0)",
    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
    " SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) VALUES (8162, 10, 31062, 5106, 1, 'F', 2003, 1, 1, 0)",
    "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
    " SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, EXPEDIDO, REENTREGA) VALUES (8163, 10, 31063, 5106, 2, 'C', 2004, 1, 1, 0)",
    "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_PESO, "
    " QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, EXPEDIDO, MODO_EMBARQUE) "
    "SELECT SEQUENCIAL_PEDIDO * 10 + 1, SEQUENCIAL_PEDIDO, 7002, 120, 120, 120, 1, 'M' FROM ZELTA_VEN.PEDIDO "
    " WHERE SEQUENCIAL_PEDIDO IN (8160, 8161, 8162, 8163)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
    " SITUACAO, DATA_SAIDA, ORIGEM) VALUES (91060, 10, 12470, 5105, 8160, 'I', TRUNC(SYSDATE), 'A')",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
    " SITUACAO, DATA_SAIDA, ORIGEM) VALUES (91061, 10, 12471, 5105, 8161, 'I', TRUNC(SYSDATE), 'A')",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
    " SITUACAO, DATA_SAIDA, ORIGEM) VALUES (91062, 10, 12472, 5106, 8162, 'I', TRUNC(SYSDATE), 'A')",
};

class Agrupar : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        for (const char* sql : kCargasIrmas) db.exec(QString::fromUtf8(sql));
    }

    // Orders and invoices of the four loads, as one comparable text.
    QString estado() {
        QStringList partes;
        for (const auto& l : db.rows(QStringLiteral(
                 "SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SEQUENCIAL_ROMANEIO_ANTERIOR "
                 "  FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (8106, 8107, 8160, 8161, 8162, 8163) ORDER BY 1")))
            partes << QStringLiteral("%1:%2:%3:%4").arg(l.value(0).toInt()).arg(l.value(1).toInt()).arg(l.value(2).toInt())
                          .arg(l.value(3).isNull() ? QStringLiteral("-") : l.value(3).toString());
        for (const auto& l : db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA "
                                                    " WHERE SEQUENCIAL_NOTA_SAIDA IN (91003, 91004, 91060, 91061, 91062) ORDER BY 1")))
            partes << QStringLiteral("%1@%2").arg(l.value(0).toInt()).arg(l.value(1).toInt());
        return partes.join(u' ');
    }

    TF_Faturamento& abreTodas() {
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        return f;
    }
};

TEST_F(Agrupar, MovesTheOtherLoadsOrdersAndInvoicesOntoTheLowestLoad) {
    TF_Faturamento& f = abreTodas();
    for (int r : {5106, 5104, 5105}) marca(r);
    dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrYes)
        .type(ui::mtConfirmation);
    QStringList listadas;
    QList<double> chave14;
    runner.expectForm<TF_Faturamento_Agrupar_Romaneios>([&](TF_Faturamento_Agrupar_Romaneios& g) {
        EXPECT_EQ(g.windowTitle(), QStringLiteral("Agrupar Romaneios"));
        EXPECT_TRUE(g.B_Novo->isHidden());
        for (const auto& l : db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14 ORDER BY NUMERO")))
            chave14 << l.value(0).toDouble();
        db::DataSet& t = f.Q_AgruparRomaneios;
        for (t.first(); !t.eof(); t.next())
            listadas << t.fieldByName("SEQUENCIAL_ROMANEIO").asString() + u'/' +
                            t.fieldByName("PLACA_VEICULO").asString();
        dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrYes)
            .type(ui::mtConfirmation);
        ui::performClick(g.B_Grava);
    });
    click(f, QStringLiteral("b_Agrupar"));
    dialogs.verify();
    EXPECT_EQ(chave14, (QList<double>{5104, 5105, 5106}));
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("5104/QAB1C23"), QStringLiteral("5105/QAB1C23"), QStringLiteral("5106/QAB1C23")}));
    // 5104 keeps its orders; 5105's follow in loading order, then 5106's; the
    // cancelled order starts its own sequence.
    EXPECT_EQ(estado(), QStringLiteral("8106:5104:1:- 8107:5104:2:- 8160:5104:3:5105 8161:5104:4:5105 8162:5104:5:5106 "
                                       "8163:5104:1:5106 91003@5104 91004@5104 91060@5104 91061@5104 91062@5104"));
}

TEST_F(Agrupar, AnswersOfNoLeaveEverythingAsItWas) {
    const QString antes = estado();
    TF_Faturamento& f = abreTodas();
    marca(5104);
    marca(5105);
    dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrNo);
    click(f, QStringLiteral("b_Agrupar"));
    runner.expectForm<TF_Faturamento_Agrupar_Romaneios>([&](TF_Faturamento_Agrupar_Romaneios& g) {
        dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrNo);
        ui::performClick(g.B_Grava);
        ui::performClick(g.B_Sair);
    });
    dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrYes);
    click(f, QStringLiteral("b_Agrupar"));
    dialogs.verify();
    EXPECT_EQ(estado(), antes);
}

struct RecusaAgrupar {
    const char* nome;
    const char* preparo;
    std::vector<int> marcados;
    const char* mensagem;
};

class AgruparRecusa : public Agrupar, public ::testing::WithParamInterface<RecusaAgrupar> {};

TEST_P(AgruparRecusa, StopsBeforeTheGroupingWindowAndChangesNothing) {
    const RecusaAgrupar& c = GetParam();
    if (c.preparo) db.exec(QString::fromUtf8(c.preparo));
    const QString antes = estado();
    TF_Faturamento& f = abreTodas();
    for (int r : c.marcados) marca(r);
    if (!c.marcados.empty())
        dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrYes);
    dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
    click(f, QStringLiteral("b_Agrupar"));
    dialogs.verify();
    EXPECT_EQ(estado(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AgruparRecusa,
    ::testing::Values(
        RecusaAgrupar{"NenhumMarcado", nullptr, {}, "Selecione um romaneio para continuar."},
        RecusaAgrupar{"OutroDiaDeFaturamento",
                      "UPDATE ZELTA_MAT.NOTA_SAIDA SET DATA_SAIDA = TRUNC(SYSDATE) - 1 WHERE SEQUENCIAL_ROMANEIO = 5105",
                      {5104, 5105}, "Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\"."},
        RecusaAgrupar{"OutraPlaca", "UPDATE ZELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'RFT4E56' WHERE SEQUENCIAL_ROMANEIO = 5105",
                      {5104, 5105}, "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
        RecusaAgrupar{"OutroVeiculo", "UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_VEICULO = 401 WHERE SEQUENCIAL_ROMANEIO = 5105",
                      {5104, 5105}, "Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\"."},
        RecusaAgrupar{"OutraTransportadora",
                      "UPDATE ZELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 301 WHERE SEQUENCIAL_ROMANEIO = 5105",
                      {5104, 5105}, "Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\"."},
        RecusaAgrupar{"OutroMotorista", "UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 11 WHERE SEQUENCIAL_ROMANEIO = 5105",
                      {5104, 5105}, "Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."},
        RecusaAgrupar{"NaoAutorizado", "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 91061",
                      {5104, 5105}, "Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\"."},
        RecusaAgrupar{"ComMdfe",
                      "INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (701, 10, 'A', 5105)",
                      {5104, 5105}, "Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado."},
        RecusaAgrupar{"EhMestre", "UPDATE ZELTA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 5105 WHERE SEQUENCIAL_ROMANEIO = 5106",
                      {5104, 5105}, "Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\"."}),
    [](const auto& info) { return std::string(info.param.nome); });

// The demo's loads 5104 and 5152 share the truck: grouping them from the
// billing tab moves 5152's order and invoice into 5104.
TEST_F(FaturamentoTest, GroupingTheDemoLoadsOfOneTruckKeepsTheWindowsPicture) {
    carregaDemo(db, QStringLiteral("20_cobranca_caixa.sql"));
    carregaDemo(db, QStringLiteral("23_faturamento_carga.sql"));
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5104);
    marca(5152);
    dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrYes);
    int linhas = 0;
    runner.expectForm<TF_Faturamento_Agrupar_Romaneios>([&](TF_Faturamento_Agrupar_Romaneios& g) {
        linhas = f.Q_AgruparRomaneios.recordCount();
        EXPECT_TRUE(salvaArtefato(g, QStringLiteral("TF_Faturamento_Agrupar_Romaneios.png")));
        dialogs.expect(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), ui::mrYes);
        ui::performClick(g.B_Grava);
    });
    click(f, QStringLiteral("b_Agrupar"));
    dialogs.verify();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO || '/' || ORDEM_CARREGAMENTO || '/' || SEQUENCIAL_ROMANEIO_ANTERIOR "
                                      "  FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8152")).toString(),
              QStringLiteral("5104/3/5152"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91052")).toInt(),
              5104);
    EXPECT_FALSE(classes().contains(QStringLiteral("5152:I"))) << "the emptied load leaves the list";
}

} // namespace
} // namespace zelta::test
