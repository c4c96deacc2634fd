#include "edoc/U_eDoc_NFCePDV.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeService.h"

#include <QImage>
#include <QPushButton>
#include <QTableWidget>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;
using netdoubles::FakeService;
using netdoubles::RecordedRequest;

const QString kChaveVenda = QStringLiteral("CFe50261227415863000186599000040190002148888888");

// The demo meat shop's PDV 81 with its SAT answered by a double: it accepts
// every coupon and every cancellation.
class CuponsPDVDemo : public EdocDemo {
protected:
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(200);
        carregaArquivoDemo(db, QStringLiteral("08_cupons_pdv.sql"));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("P"), QString::number(service.port())}}));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET SAT_PORTA = :P WHERE SEQUENCIAL_PDV = 81"),
                params({{QStringLiteral("P"), QString::number(sat.port())}}));
        sat.onPrefix(QStringLiteral("*"), QStringLiteral("/ManagerAPIWeb/nfce/"), [this](const RecordedRequest& r) {
            const QString op = r.path.section(u'/', -1);
            if (op == u"envia") {
                enviado = true;
                return FakeReply::text(QStringLiteral("06000|Emitido com sucesso"));
            }
            if (op == u"consultaoffline")
                return FakeReply::text(enviado ? QStringLiteral("06000|%1|214|900004019|Autorizado").arg(kChaveVenda)
                                               : QStringLiteral("Nenhum registro foi encontrado"));
            if (op == u"cancela") return FakeReply::text(QStringLiteral("07000|Cupom cancelado com sucesso"));
            return FakeReply::text(QStringLiteral("OK"));
        });
    }

    QString situacao(double id) {
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :ID"),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }

    FakeService sat;
    bool enviado = false;
};

TEST_F(CuponsPDVDemo, TapeAfterASendAndACancellation) {
    TF_CuponsPDV janela(10, 81);
    janela.show();
    ASSERT_EQ(janela.gridCupons->rowCount(), 3);
    EXPECT_FALSE(janela.B_EnviarNFCe->isEnabled());   // its feature is still to come

    ASSERT_TRUE(janela.selecionarCupom(8101));
    janela.B_EnviarCFe->click();
    EXPECT_EQ(situacao(8101), QStringLiteral("A"));
    EXPECT_TRUE(janela.mmFita->lines().contains(QStringLiteral("      Autorizado o uso da CFe")));
    EXPECT_EQ(janela.cupomSelecionado(), 8101);
    EXPECT_EQ(janela.gridCupons->item(janela.gridCupons->currentRow(), 3)->text(), QStringLiteral("Autorizada"));
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_pdv_envio.png")));

    ASSERT_TRUE(janela.selecionarCupom(8102));
    dialogs.expectInput(QStringLiteral("Motivo do cancelamento:"), QStringLiteral("Cliente trocou o corte"));
    janela.B_CancelarCFe->click();
    dialogs.verify();
    EXPECT_EQ(situacao(8102), QStringLiteral("C"));
    EXPECT_TRUE(janela.mmFita->lines().contains(QStringLiteral("      Evento Registrado e Vinculado a CFe!")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT CANCELAMENTO_MOTIVO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 8102")).toString(),
              QStringLiteral("Cliente trocou o corte"));
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_pdv_cancelamento.png")));
}

TEST_F(CuponsPDVDemo, CancellingWithoutAMotiveChangesNothing) {
    TF_CuponsPDV janela(10, 81);
    ASSERT_TRUE(janela.selecionarCupom(8102));
    dialogs.expectInput(QStringLiteral("Motivo do cancelamento:"), std::nullopt);
    janela.B_CancelarCFe->click();
    dialogs.verify();
    EXPECT_EQ(situacao(8102), QStringLiteral("A"));
    EXPECT_TRUE(sat.requests().isEmpty());
}

} // namespace
} // namespace zelta::test
